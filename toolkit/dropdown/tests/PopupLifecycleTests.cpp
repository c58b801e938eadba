// Every picker kind with its pop-up open (by F4, or by the program while
// another edit holds the focus) while its owner changes under it: the
// picker or its form freed, hidden, disabled, moved, minimised or closed,
// the pop-up itself asked to close, a press outside the program or another
// program activated. The pop-up must go, both
// closing events fire once as a cancel, and the value of the opening is
// what the events and the program see afterwards. Run under ASan, this also
// shows that nothing reads freed memory on the way.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "dropdown/KelColorPickerDropDown.h"
#include "dropdown/KelDetailDropDown.h"
#include "dropdown/KelDropDown.h"
#include "dropdown/KelImagePickerDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "windowing/Backend.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"

#include <functional>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// One picker kind: how it is made with a value, and the keys that change
// that value while the pop-up is open.
struct TLifecyclePicker {
    // The name is more than a label: the tests compare it with literals such as "colour cube",
    // "detail" or "time with its time field" to skip a kind or a check. Renaming an entry silently
    // changes what runs for it, so change the comparisons along with it.
    const char* Name;
    // Builds the picker on the given form and gives it its opening value. The form is passed as
    // the owner, so the tests normally free just the form and let the picker go with it.
    std::function<TKelCustomDropDown*(TForm*)> Make;
    // Receives the base fixture, but the entries cast it down to PopupLifecycle without a check,
    // so it may be called just from a test of that fixture. It is written to be run while the
    // pop-up is open and must leave it open.
    std::function<void(class DropDownTest&)> Change;
    // The value the program reads (text and index or colour where the kind
    // has one).
    std::function<std::string(TKelCustomDropDown*)> Value;
};

// The common part of each kind's value, as a UTF-8 std::string so that two values compare with ==
// and print readably in a failure message.
std::string ValueText(TKelCustomDropDown* E) {
    return Utf8(E->Text());
}

// Every kind sits at the same place, from y 20 to 41, which leaves the second edit that one test
// puts at y 250 uncovered by the picker itself.
template <typename T>
T* PlacedPicker(TForm* F) {
    auto* E = Create<T>(F);
    E->SetParent(F);
    E->SetBounds(20, 20, 200, 21);
    return E;
}

// A plain cast with no range check. The caller passes 0 to 3, and the order of the enumerators has
// to match the names listed beside that loop.
TColorSelectionStyle LifecycleColourStyle(int I) {
    return TColorSelectionStyle(I);
}

std::vector<TLifecyclePicker> LifecyclePickers();

// The owner changes a pop-up must survive.
enum class TOwnerChange {
    FreePicker,
    HidePicker,
    DisablePicker,
    MovePicker,
    HideForm,
    MoveForm,
    MinimiseForm,
    CloseForm,
    FreeForm,
    // From here on the owner itself is left alone: this one sends WM_CLOSE to the pop-up's own
    // window, and the two after it arrive as queued input events.
    CloseRequest,
    PressElsewhere,
    AppDeactivated
};

// Text for the failure trace. The switch has no default, so a compiler that checks enum switches
// can warn when an enumerator is added without its text.
const char* ChangeName(TOwnerChange C) {
    switch (C) {
    case TOwnerChange::FreePicker:
        return "free the picker";
    case TOwnerChange::HidePicker:
        return "hide the picker";
    case TOwnerChange::DisablePicker:
        return "disable the picker";
    case TOwnerChange::MovePicker:
        return "move the picker";
    case TOwnerChange::HideForm:
        return "hide the form";
    case TOwnerChange::MoveForm:
        return "move the form";
    case TOwnerChange::MinimiseForm:
        return "minimise the form";
    case TOwnerChange::CloseForm:
        return "close the form";
    case TOwnerChange::FreeForm:
        return "free the form";
    case TOwnerChange::CloseRequest:
        return "close request to the pop-up";
    case TOwnerChange::PressElsewhere:
        return "a press outside every window of the program";
    case TOwnerChange::AppDeactivated:
        return "another program activated";
    }
    // Reached just for a value that is none of the enumerators; it gives every path a valid
    // string.
    return "";
}

// The table's change lambdas are not members of the fixture, so they reach its key and typing
// helpers through these public forwarders.
class PopupLifecycle : public DropDownTest {
public:
    // Sends the keys one after the other, each as a press of its own, so {VK_RIGHT, VK_RIGHT} is
    // two steps and not a chord.
    void Keys(std::initializer_list<Integer> VirtualKeys) {
        for (Integer K : VirtualKeys)
            Key(K);
    }
    void Chars(const String& Text) { Type(Text); }
};

// Builds the table anew on each call, so no state passes from one test to the next. It has 14
// entries: seven added singly, four colour styles from the loop, two time pickers and the
// multi-column list. Three tests check their row totals against that 14, so a new kind means
// changing those totals too.
std::vector<TLifecyclePicker> LifecyclePickers() {
    using K = PopupLifecycle;
    std::vector<TLifecyclePicker> List;
    List.push_back({"plain",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelDropDown>(F);
                        // A bare panel is enough content for the pop-up. The typed "z" still has
                        // to end up in the picker's own text, since the first test checks that the
                        // value differs from "original" afterwards.
                        auto* Panel = Create<TPanel>(F);
                        Panel->SetParent(F);
                        Panel->SetBounds(0, 0, 150, 100);
                        E->SetControl(Panel);
                        E->SetText(u"original");
                        return E;
                    },
                    [](DropDownTest& T) { static_cast<K&>(T).Chars(u"z"); }, ValueText});
    // Set up exactly like the plain kind, so a failure in one of the two points at the class and
    // not at the hosted content.
    List.push_back({"control",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelControlDropDown>(F);
                        auto* Panel = Create<TPanel>(F);
                        Panel->SetParent(F);
                        Panel->SetBounds(0, 0, 150, 100);
                        E->SetControl(Panel);
                        E->SetText(u"original");
                        return E;
                    },
                    [](DropDownTest& T) { static_cast<K&>(T).Chars(u"z"); }, ValueText});
    List.push_back({"calculator",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelCalculatorDropdown>(F);
                        E->SetText(u"12");
                        return E;
                    },
                    [](DropDownTest& T) { static_cast<K&>(T).Chars(u"7+8"); },
                    [](TKelCustomDropDown* E) {
                        auto* C = static_cast<TKelCalculatorDropdown*>(E);
                        // The text alone could look restored while an operator still waits for its
                        // second operand. Nothing in "7+8" asks for the result, so including the
                        // pending operator shows whether a cancel puts that back as well.
                        return ValueText(E) + " pending " + std::to_string(C->PendingOperator());
                    }});
    List.push_back({"track bar",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelTrackBarDropDown>(F);
                        // The maximum is set before the text. The opening value 7 lies well below
                        // 20, which leaves the two presses of the right key room to change it.
                        E->SetMax(20);
                        E->SetTextUnformatted(u"7");
                        return E;
                    },
                    [](DropDownTest& T) {
                        static_cast<K&>(T).Keys({VK_RIGHT, VK_RIGHT});
                    },
                    ValueText});
    List.push_back({"memo",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelMemoDropDown>(F);
                        E->SetText(u"first line");
                        return E;
                    },
                    [](DropDownTest& T) { static_cast<K&>(T).Chars(u"more"); }, ValueText});
    List.push_back({"detail",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelDetailDropDown>(F);
                        for (const char16_t* C : {u"Apple", u"Apricot", u"Banana", u"Cherry"})
                            E->Items()->Add()->SetCaption(C);
                        // Starts on the second of four items. Where the change runs twice and each
                        // press moves by one, the index goes 1, 2, 3 and ends on the last item, so
                        // the list never runs out and the result is neither the opening item nor
                        // the first.
                        E->SetItemIndex(1);
                        return E;
                    },
                    [](DropDownTest& T) { static_cast<K&>(T).Keys({VK_DOWN}); },
                    [](TKelCustomDropDown* E) {
                        // Text and index are compared together, for example "Apricot #1", so a
                        // close that restores one but not the other is noticed.
                        return ValueText(E) + " #" +
                               std::to_string(static_cast<TKelDetailDropDown*>(E)->ItemIndex());
                    }});
    List.push_back({"image",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelImagePickerDropDown>(F);
                        for (const char16_t* C : {u"A", u"B", u"C", u"D"})
                            E->Items()->Add()->SetCaption(C);
                        // As in the detail list, index 1 of four leaves room for two steps, here
                        // with the right key.
                        E->SetItemIndex(1);
                        return E;
                    },
                    [](DropDownTest& T) { static_cast<K&>(T).Keys({VK_RIGHT}); },
                    [](TKelCustomDropDown* E) {
                        return ValueText(E) + " #" +
                               std::to_string(static_cast<TKelImagePickerDropDown*>(E)->ItemIndex());
                    }});
    for (int Style = 0; Style < 4; ++Style) {
        static const char* Names[] = {"colour list", "colour palette", "colour cube", "colour spectrum"};
        // The style is captured by value because the lambda runs long after the loop variable is
        // gone; a reference would dangle.
        List.push_back({Names[Style],
                        [Style](TForm* F) {
                            auto* E = PlacedPicker<TKelColorPickerDropDown>(F);
                            E->SetColorSelectionStyle(LifecycleColourStyle(Style));
                            E->AddDefaultColors();
                            // Red, as TColor keeps red in the lowest byte; the value string below
                            // shows it as "colour 255".
                            E->SetSelectedColor(0x0000FF);
                            return E;
                        },
                        [](DropDownTest& T) { static_cast<K&>(T).Keys({VK_DOWN}); },
                        [](TKelCustomDropDown* E) {
                            auto* C = static_cast<TKelColorPickerDropDown*>(E);
                            // Three views of one choice: the text, the colour and the item index.
                            // A cancel has to bring all three back together.
                            return ValueText(E) + " colour " + std::to_string(C->SelectedColor()) + " #" +
                                   std::to_string(C->ItemIndex());
                        }});
    }
    List.push_back({"time",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelTimePickerDropDown>(F);
                        // The tests of this fixture never advance the clock, so animation is
                        // switched off and no result depends on one that is half-way.
                        E->SetAnimation(false);
                        E->SetTime(EncodeTime(10, 20, 30, 0));
                        return E;
                    },
                    [](DropDownTest& T) {
                        static_cast<K&>(T).Keys({VK_RIGHT, VK_RIGHT});
                    },
                    [](TKelCustomDropDown* E) {
                        auto* P = static_cast<TKelTimePickerDropDown*>(E);
                        // In FormatDateTime "nn" stands for minutes, so the opening reads
                        // 10:20:30. The time is compared beside the text because the two are
                        // separate properties.
                        return ValueText(E) + " time " + Utf8(FormatDateTime(u"hh:nn:ss", P->Time()));
                    }});
    List.push_back({"time with its time field",
                    [](TForm* F) {
                        auto* E = PlacedPicker<TKelTimePickerDropDown>(F);
                        E->SetAnimation(false);
                        E->SetShowTimePicker(true);
                        E->SetTime(EncodeTime(10, 20, 30, 0));
                        return E;
                    },
                    [](DropDownTest& T) {
                        // Tab first takes the focus from the watch to the docked time field; the
                        // digits are then typed there. Without the Tab this entry would not
                        // exercise the field.
                        static_cast<K&>(T).Keys({VK_TAB});
                        static_cast<K&>(T).Chars(u"09");
                    },
                    [](TKelCustomDropDown* E) {
                        auto* P = static_cast<TKelTimePickerDropDown*>(E);
                        return ValueText(E) + " time " + Utf8(FormatDateTime(u"hh:nn:ss", P->Time()));
                    }});
    List.push_back(
        {"multi-column",
         [](TForm* F) {
             using namespace ZuvEdiraRareriVavuRaze;
             auto* E = PlacedPicker<TZuvEdiraRareriVavuRaze>(F);
             E->Columns()->Add()->SetHeader(u"Fruit");
             E->Columns()->Add()->SetHeader(u"Notes");
             for (const char16_t* C : {u"Apple", u"Apricot", u"Banana", u"Cherry"}) {
                 // Each item gets one text per column, in the order the columns were added: the
                 // fruit first, then the note.
                 TDropDownItem* Item = E->Items()->Add();
                 Item->Text()->Add(C);
                 Item->Text()->Add(u"notes");
             }
             E->EndUpdate();
             E->SetItemIndex(1);
             return E;
         },
         [](DropDownTest& T) { static_cast<K&>(T).Keys({VK_DOWN}); },
         [](TKelCustomDropDown* E) {
             return ValueText(E) + " #" +
                    std::to_string(
                        static_cast<ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze*>(E)->ItemIndex());
         }});
    return List;
}

} // namespace

// Runs each kind through both ways of opening and all twelve changes, each round on a fresh form.
// A round opens the pop-up, changes the value by keys, works out what must remain, applies the
// owner change and pumps. It then compares the window, the event counts, the value seen by
// OnDropUp and, if the picker still exists, its state.
TEST_F(PopupLifecycle, EveryPickerClosesAsACancelWhateverHappensToItsOwner) {
    const TOwnerChange Changes[] = {
        TOwnerChange::FreePicker,   TOwnerChange::HidePicker,     TOwnerChange::DisablePicker,
        TOwnerChange::MovePicker,   TOwnerChange::HideForm,       TOwnerChange::MoveForm,
        TOwnerChange::MinimiseForm, TOwnerChange::CloseForm,      TOwnerChange::FreeForm,
        TOwnerChange::CloseRequest, TOwnerChange::PressElsewhere, TOwnerChange::AppDeactivated};
    int Rows = 0;
    for (const TLifecyclePicker& Kind : LifecyclePickers())
        for (const bool ByProgram : {false, true})
            for (TOwnerChange Change : Changes) {
                SCOPED_TRACE(std::string(Kind.Name) +
                             (ByProgram ? ", opened by the program, the edit focused" : ", opened by F4") +
                             ", " + ChangeName(Change));
                TForm* F = NewForm();
                TKelCustomDropDown* E = Kind.Make(F);
                // Present in both ways of opening so that the forms are alike; it takes the focus
                // just when the program opens the pop-up.
                auto* Other = Create<TEdit>(F);
                Other->SetParent(F);
                Other->SetBounds(20, 250, 100, 21);
                E->SetFocus();
                Pump();
                // Read after the focus has settled, so whatever gaining the focus does to the
                // value belongs to the baseline and is not taken for a failed cancel.
                const std::string Opening = Kind.Value(E);
                int BeforeDropUps = 0, DropUps = 0;
                bool Cancelled = false;
                std::string SeenAtDropUp;
                E->OnBeforeDropUp = [&](TObject*) { ++BeforeDropUps; };
                // When the picker or its form is freed, this handler still reads the picker while
                // the pop-up closes. The event therefore has to fire before the picker's memory
                // goes, otherwise ASan reports the read. The value is taken here, not after the
                // close, to show what a program would see inside the event.
                E->OnDropUp = [&, E](TObject*, bool C) {
                    ++DropUps;
                    Cancelled = C;
                    SeenAtDropUp = Kind.Value(E);
                };

                if (ByProgram) {
                    // With the focus in the other edit, the pop-up opens for a picker that does
                    // not have the focus, a state F4 cannot produce.
                    Other->SetFocus();
                    Pump();
                    E->ShowDropDown();
                    Pump();
                } else {
                    Key(VK_F4);
                }
                ASSERT_TRUE(E->DroppedDown());
                // The handle is kept because after a free neither the picker nor its pop-up form
                // may be asked for it, while a stale handle can still be given to IsWindow.
                const HWND Popup = E->DropDownForm()->Handle();
                ASSERT_TRUE(IsWindowVisible(Popup));
                Kind.Change(*this);
                ASSERT_TRUE(E->DroppedDown()) << "the change closed the pop-up";
                // For these two styles a press of the down key is not required to alter the value,
                // so the check is left out. The rest of the round still applies to them.
                if (Kind.Name != std::string("colour cube") && Kind.Name != std::string("colour spectrum")) {
                    EXPECT_NE(Kind.Value(E), Opening) << "the keys changed nothing";
                }
                // Losing the program's activation closes as the kind asks: a
                // cancel, or keeping what the keys chose; every other change cancels.
                const bool Deactivates =
                    Change == TOwnerChange::PressElsewhere || Change == TOwnerChange::AppDeactivated;
                // This and the expected value have to be worked out before the switch, because two
                // of its cases destroy the picker that both are read from. For a detail list
                // opened on item 1 and moved to item 2, a cancel expects item 1, while a
                // deactivation that does not cancel expects item 2.
                const bool Cancels = !Deactivates || E->DropDownForm()->CancelOnDeActivate();
                const std::string Stays = Cancels ? Opening : Kind.Value(E);

                bool PickerGone = false, FormGone = false;
                switch (Change) {
                case TOwnerChange::FreePicker:
                    Free(E);
                    // From here the picker pointer dangles; the flag keeps the later checks away
                    // from it.
                    PickerGone = true;
                    break;
                case TOwnerChange::HidePicker:
                    E->Hide();
                    break;
                case TOwnerChange::DisablePicker:
                    E->SetEnabled(false);
                    break;
                case TOwnerChange::MovePicker:
                    // Moves the picker within its form at an unchanged size, so the position alone
                    // has to make the pop-up close.
                    E->SetBounds(40, 60, E->Width(), E->Height());
                    break;
                case TOwnerChange::HideForm:
                    F->Hide();
                    break;
                case TOwnerChange::MoveForm:
                    F->SetBounds(400, 300, F->Width(), F->Height());
                    break;
                case TOwnerChange::MinimiseForm:
                    F->SetWindowState(wsMinimized);
                    break;
                case TOwnerChange::CloseForm:
                    // Close leaves the form object alive, so unlike the next case no flag is set
                    // and the form is freed at the end of the round.
                    F->Close();
                    break;
                case TOwnerChange::FreeForm:
                    Free(F);
                    // The form owns the picker, so both are gone: the picker may not be read and
                    // the form may not be freed a second time.
                    PickerGone = FormGone = true;
                    break;
                case TOwnerChange::CloseRequest:
                    // SendMessage returns after the window has handled the request, so this close
                    // does not wait for the queue as the two input events below do.
                    SendMessage(Popup, WM_CLOSE, 0, 0);
                    break;
                case TOwnerChange::PressElsewhere:
                case TOwnerChange::AppDeactivated: {
                    // The event is just queued here. It takes effect in the pump after the switch,
                    // so nothing may be checked before that.
                    TInputEvent Input;
                    Input.Kind = Change == TOwnerChange::PressElsewhere ? TInputEvent::TKind::PressElsewhere
                                                                        : TInputEvent::TKind::AppDeactivated;
                    QueueInput(Input);
                    break;
                }
                }
                Pump();

                // The window may have been destroyed with its owner or merely hidden for a later
                // opening; either counts as gone.
                EXPECT_TRUE(!IsWindow(Popup) || !IsWindowVisible(Popup)) << "the pop-up is still shown";
                EXPECT_EQ(BeforeDropUps, 1);
                EXPECT_EQ(DropUps, 1);
                EXPECT_EQ(Cancelled, Cancels);
                // The value has to be back by the time the event fires, not just after the close
                // has finished.
                EXPECT_EQ(SeenAtDropUp, Stays);
                if (!PickerGone) {
                    EXPECT_FALSE(E->DroppedDown());
                    EXPECT_EQ(Kind.Value(E), Stays);
                    // Nothing comes late: the events stay at one each.
                    Pump();
                    EXPECT_EQ(DropUps, 1);
                }
                if (!FormGone) Free(F);
                ++Rows;
            }
    // 14 kinds x 2 ways of opening x 12 changes make 336 rounds. The total catches a kind or a
    // change that drops out of the loops unnoticed.
    EXPECT_EQ(Rows, 14 * 2 * 12);
}

// A resting pointer over another item never decides what Enter takes, and
// Escape after a change gives back the item of the opening, in every list
// the keys walk.
TEST_F(PopupLifecycle, EnterTakesTheKeyboardsItemAndEscapeTheOpeningsInEveryList) {
    for (const TLifecyclePicker& Kind : LifecyclePickers()) {
        const std::string Name = Kind.Name;
        // The kinds whose keys step through items and so can disagree with the item under the
        // pointer. The others have no such list and are skipped.
        const bool ListLike = Name == "detail" || Name == "image" || Name == "colour list" ||
                              Name == "colour palette" || Name == "multi-column";
        if (!ListLike) continue;
        for (const bool Confirm : {true, false}) {
            SCOPED_TRACE(Name + (Confirm ? ", Enter" : ", Escape"));
            TForm* F = NewForm();
            TKelCustomDropDown* E = Kind.Make(F);
            E->SetFocus();
            Pump();
            const std::string Opening = Kind.Value(E);
            std::string SeenAtDropUp;
            E->OnDropUp = [&, E](TObject*, bool) { SeenAtDropUp = Kind.Value(E); };
            Key(VK_F4);
            ASSERT_TRUE(E->DroppedDown());
            // The pointer rests on the first item of the list, without a click.
            TControl* List = E->Control();
            ASSERT_NE(List, nullptr);
            const TPoint Rest = List->ClientToScreen({12, 12});
            // The pointer moves before the keys do, so the keys have the last word. If hovering
            // decided, Enter would take the first item, which is neither the opening one nor the
            // one reached by the keys.
            Backend->MoveMouse(Rest.X, Rest.Y);
            Pump();
            Kind.Change(*this);
            Kind.Change(*this);
            // Already changed while the pop-up is open: the picker follows the keys at once, Enter
            // just keeps that and Escape has to undo it.
            const std::string Chosen = Kind.Value(E);
            ASSERT_NE(Chosen, Opening);
            Key(Confirm ? VK_RETURN : VK_ESCAPE);
            EXPECT_FALSE(E->DroppedDown());
            EXPECT_EQ(Kind.Value(E), Confirm ? Chosen : Opening);
            // The event and the program must agree, so a value put right after OnDropUp would fail
            // here.
            EXPECT_EQ(SeenAtDropUp, Confirm ? Chosen : Opening);
            Free(F);
        }
    }
}

// The program's own opening events may take the owner away: hide or disable
// the picker, or hide its form, before the pop-up shows (OnDropDown) or
// right after (OnAfterDropDown). The pop-up must not stay open over an
// owner that cannot take it back; an opening already made closes as a
// cancel with both events once.
TEST_F(PopupLifecycle, OpeningEventsThatTakeTheOwnerAwayLeaveNoPopup) {
    enum TMoment { InDropDown, InAfterDropDown };
    // The order must match the names below, as the enumerator is used as their index.
    enum TAction { HidePicker, DisablePicker, HideForm };
    const char* ActionNames[] = {"hide the picker", "disable the picker", "hide the form"};
    int Rows = 0;
    for (const TLifecyclePicker& Kind : LifecyclePickers()) {
        for (const TMoment Moment : {InDropDown, InAfterDropDown}) {
            for (const TAction Action : {HidePicker, DisablePicker, HideForm}) {
                SCOPED_TRACE(std::string(Kind.Name) + ", " + ActionNames[Action] +
                             (Moment == InDropDown ? " in OnDropDown" : " in OnAfterDropDown"));
                TForm* F = NewForm();
                TKelCustomDropDown* E = Kind.Make(F);
                E->SetFocus();
                Pump();
                const std::string Opening = Kind.Value(E);
                int DropUps = 0, BeforeDropUps = 0;
                bool Cancelled = false;
                E->OnBeforeDropUp = [&](TObject*) { ++BeforeDropUps; };
                E->OnDropUp = [&](TObject*, bool C) {
                    ++DropUps;
                    Cancelled = C;
                };
                // Shared by both events. The picker and the form are captured by value, the action
                // by reference, which is enough because the handlers run within the same round.
                const auto TakeAway = [&, E, F] {
                    if (Action == HidePicker) E->Hide();
                    if (Action == DisablePicker) E->SetEnabled(false);
                    if (Action == HideForm) F->Hide();
                };
                // The OnDropDown handler leaves its bool parameter alone, so the program does not
                // refuse the opening. The pop-up has to stay away purely because its owner can no
                // longer take it.
                if (Moment == InDropDown)
                    E->OnDropDown = [&](TObject*, bool&) { TakeAway(); };
                else
                    E->OnAfterDropDown = [&](TObject*) { TakeAway(); };
                E->ShowDropDown();
                Pump();
                EXPECT_FALSE(E->DroppedDown());
                EXPECT_FALSE(IsWindowVisible(E->DropDownForm()->Handle())) << "the pop-up is still shown";
                EXPECT_EQ(Kind.Value(E), Opening);
                // Both closing events or neither: one without the other would leave a program with
                // an unmatched notification.
                EXPECT_EQ(BeforeDropUps, DropUps);
                // Taken away in OnDropDown, the pop-up never opened, so there is nothing to close
                // and no event. Taken away in OnAfterDropDown, it was open and closes once.
                EXPECT_EQ(DropUps, Moment == InDropDown ? 0 : 1);
                // Without a closing event the flag still has its initial false, so it says
                // something just when the event has fired.
                if (DropUps) {
                    EXPECT_TRUE(Cancelled);
                }
                Free(F);
                ++Rows;
            }
        }
    }
    // 14 kinds x 2 moments x 3 actions, 84 rounds.
    EXPECT_EQ(Rows, 14 * 6);
}

// The keys that close without cancelling (Alt+Up, Alt+Down, F4, and Tab
// where the pop-up has no second field to go to), pressed wherever the keys
// of the change left the focus in the pop-up (a list, the watch, a docked
// time field, a slider): the pop-up closes once, OnDropUp sees the changed
// value, nothing moves it after that, and the edit has the focus.
TEST_F(PopupLifecycle, ClosingKeysKeepTheChangedValueAndNothingMovesItAfterwards) {
    const struct {
        const char* Name;
        Integer Key;
        // Whether Alt is held; the arrow keys close the pop-up just in combination with it, as
        // alone they would move within a list.
        bool Alt;
    } Routes[] = {
        {"Alt+Up", VK_UP, true}, {"Alt+Down", VK_DOWN, true}, {"F4", VK_F4, false}, {"Tab", VK_TAB, false}};
    int Rows = 0;
    for (const TLifecyclePicker& Kind : LifecyclePickers()) {
        for (const auto& Route : Routes) {
            // Tab walks between the watch and its time field.
            if (Route.Key == VK_TAB && Kind.Name == std::string("time with its time field")) continue;
            SCOPED_TRACE(std::string(Kind.Name) + ", " + Route.Name);
            TForm* F = NewForm();
            TKelCustomDropDown* E = Kind.Make(F);
            E->SetFocus();
            Pump();
            int DropUps = 0;
            // Starts as true, the opposite of what is expected, so the check below passes just
            // when the handler has run and reported no cancel.
            bool Cancelled = true;
            std::string SeenAtDropUp;
            E->OnDropUp = [&, E](TObject*, bool C) {
                ++DropUps;
                Cancelled = C;
                SeenAtDropUp = Kind.Value(E);
            };
            Key(VK_F4);
            ASSERT_TRUE(E->DroppedDown());
            Kind.Change(*this);
            // Read before the closing key, so a key that closes the pop-up and also moves the
            // selection shows up as a difference.
            const std::string Changed = Kind.Value(E);
            if (Route.Alt) {
                // Alt goes down before the key and comes up after it, so the arrow is typed while
                // Alt is held. Key sends a single key and cannot express that.
                Backend->PressKey(VK_MENU);
                Backend->TypeKey(Route.Key);
                Backend->ReleaseKey(VK_MENU);
                Pump();
            } else {
                Key(Route.Key);
            }
            // One more round of the queue, so a message left behind by the closing key gets its
            // chance to reopen the pop-up or move the value before the checks.
            Pump();
            EXPECT_FALSE(E->DroppedDown());
            EXPECT_EQ(DropUps, 1);
            EXPECT_FALSE(Cancelled);
            EXPECT_EQ(SeenAtDropUp, Changed);
            EXPECT_EQ(Kind.Value(E), Changed);
            EXPECT_TRUE(E->Focused());
            Free(F);
            ++Rows;
        }
    }
    // Four routes for each of the 14 kinds, less the one skipped pair of Tab and the docked time
    // field: 55.
    EXPECT_EQ(Rows, 14 * 4 - 1);
}
