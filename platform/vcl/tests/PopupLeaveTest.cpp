// The drop-downs' pop-ups (a combo's list in both dropping styles, a date
// picker's calendar) against every way the user leaves them, however they
// were opened: by the button, by a key, or by the program while another
// control keeps the focus. Each closes once, choosing nothing.

#include "VclTestSupport.h"
#include "rtl/DateTime.h"
#include "vcl/DateTimePicker.h"
#include "vcl/StdCtrls.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <functional>
#include <string>

using namespace winapi;

namespace {

enum class TKind { EditableCombo, ListCombo, Calendar };
enum class TOpening { Button, Key, ProgramWithFocusElsewhere };

// Every drop-down, and every way it opens.
const struct {
    const char* Name;
    TKind Kind;
} Kinds[] = {{"the editable combo's list", TKind::EditableCombo},
             {"the list-only combo's list", TKind::ListCombo},
             {"the date picker's calendar", TKind::Calendar}};
const struct {
    const char* Name;
    TOpening How;
} Openings[] = {{"opened by its button", TOpening::Button},
                {"opened by Alt+Down", TOpening::Key},
                {"dropped by the program, the edit beside focused", TOpening::ProgramWithFocusElsewhere}};

class PopupLeaveTest : public VclTest {
public:
    // A form with the drop-down and an edit beside it, and a second form.
    void Make(TKind Kind) {
        Form = NewForm();
        Beside = new TEdit(Form);
        Beside->SetParent(Form);
        Beside->SetBounds(10, 200, 150, 21);
        if (Kind == TKind::Calendar) {
            Picker = new TDateTimePicker(Form);
            Picker->SetParent(Form);
            Picker->SetBounds(10, 10, 150, 21);
            Picker->SetDate(EncodeDate(2026, 3, 5));
            Picker->OnCloseUp = [this](TObject*) { Log.push_back("closeup"); };
            Control = Picker;
        } else {
            Combo = new TComboBox(Form);
            Combo->SetParent(Form);
            Combo->SetBounds(10, 10, 150, 21);
            Combo->SetStyle(Kind == TKind::EditableCombo ? csDropDown : csDropDownList);
            Combo->Items()->SetCommaText(u"Apple,Banana,Cherry");
            Combo->SetItemIndex(1);
            Combo->OnCloseUp = [this](TObject*) { Log.push_back("closeup"); };
            Control = Combo;
        }
        Second = NewForm(u"Second");
        Second->SetBounds(700, 100, 200, 150);
        Second->Show();
        Form->Show();
        Pump();
    }
    bool Dropped() const { return Combo ? Combo->DroppedDown() : Picker->DroppedDown(); }
    std::string Value() const { return Narrow(Combo ? Combo->Text() : DateToStr(Picker->Date())); }
    TPoint Middle(TControl* C) const { return C->ClientToScreen({C->Width() / 2, C->Height() / 2}); }
    void Open(TOpening How) {
        switch (How) {
        case TOpening::Button: {
            const TPoint P = Control->ClientToScreen({Control->Width() - 6, Control->Height() / 2});
            headless::Click(P.X, P.Y);
            break;
        }
        case TOpening::Key:
            Control->SetFocus();
            Pump();
            headless::PressKey(VK_MENU);
            headless::TypeKey(VK_DOWN);
            headless::ReleaseKey(VK_MENU);
            break;
        case TOpening::ProgramWithFocusElsewhere:
            Beside->SetFocus();
            Pump();
            if (Combo)
                Combo->SetDroppedDown(true);
            else
                Picker->SetDroppedDown(true);
            break;
        }
        Pump();
    }

    TForm* Form = nullptr;
    TForm* Second = nullptr;
    TEdit* Beside = nullptr;
    TComboBox* Combo = nullptr;
    TDateTimePicker* Picker = nullptr;
    TWinControl* Control = nullptr;
};

void Desktop(TInputEvent::TKind Kind, TPoint At = {1500, 900}) {
    TInputEvent Input;
    Input.Kind = Kind;
    Input.Point = At;
    QueueInput(Input);
}

TEST_F(PopupLeaveTest, EachPopupClosesOnceOnEveryWayOutHoweverItWasOpened) {
    struct TLeave {
        const char* Name;
        std::function<void(PopupLeaveTest&)> Do;
    };
    const TLeave Leaves[] = {
        {"a press outside the program", [](PopupLeaveTest&) { Desktop(TInputEvent::TKind::PressElsewhere); }},
        {"another program activated", [](PopupLeaveTest&) { Desktop(TInputEvent::TKind::AppDeactivated); }},
        {"a click on the second form",
         [](PopupLeaveTest& T) {
             const TPoint P = T.Middle(T.Second);
             headless::Click(P.X, P.Y);
         }},
        {"a click on the edit beside",
         [](PopupLeaveTest& T) {
             const TPoint P = T.Middle(T.Beside);
             headless::Click(P.X, P.Y);
         }},
        {"a click on the bare form",
         [](PopupLeaveTest& T) {
             const TPoint P = T.Form->ClientToScreen({300, 150});
             headless::Click(P.X, P.Y);
         }},
    };
    for (const auto& K : Kinds)
        for (const auto& O : Openings)
            for (const TLeave& L : Leaves) {
                SCOPED_TRACE(std::string(K.Name) + ", " + O.Name + ", left by " + L.Name);
                Make(K.Kind);
                Open(O.How);
                ASSERT_TRUE(Dropped());
                const std::string Before = Value();
                Log.clear();
                L.Do(*this);
                Pump();
                EXPECT_FALSE(Dropped());
                EXPECT_EQ(Log, TLog{"closeup"});
                EXPECT_EQ(Value(), Before);
                // Nothing closes late either.
                Pump();
                EXPECT_EQ(Log, TLog{"closeup"});
                while (Screen->CustomFormCount() > 0)
                    Free(Screen->CustomForms(0));
                Combo = nullptr;
                Picker = nullptr;
                Desktop(TInputEvent::TKind::AppActivated);
                Pump();
            }
}

// Escape closes an open pop-up choosing nothing and Enter takes what it
// highlights, whichever control has the focus: the pop-up's control when the
// user opened it, the edit beside when the program dropped it there. The
// edit beside keeps the focus and never sees the key.
TEST_F(PopupLeaveTest, EscapeAndEnterCloseEachPopupHoweverItWasOpened) {
    for (const auto& K : Kinds)
        for (const auto& O : Openings)
            for (const Integer Key : {Integer(VK_ESCAPE), Integer(VK_RETURN)}) {
                SCOPED_TRACE(std::string(K.Name) + ", " + O.Name + (Key == VK_ESCAPE ? ", Escape" : ", Enter"));
                Make(K.Kind);
                Beside->SetText(u"beside");
                Beside->OnKeyDown = [this](TObject*, Word& Pressed, TShiftState) {
                    if (Pressed == VK_ESCAPE || Pressed == VK_RETURN) Log.push_back("beside took the key");
                };
                Open(O.How);
                ASSERT_TRUE(Dropped());
                const HWND Focus = GetFocus();
                // The pointer rests on the list's third row: it is the one
                // highlighted. The calendar highlights the date shown.
                std::string Highlighted = Value();
                if (Combo) {
                    TRect Window;
                    GetWindowRect(Combo->Handle(), Window);
                    headless::MoveMouse(Window.Left + Window.Width() / 2,
                                        Window.Bottom + 1 + 2 * Combo->ItemHeight() + Combo->ItemHeight() / 2);
                    Pump();
                    Highlighted = "Cherry";
                }
                const std::string Before = Value();
                Log.clear();
                headless::TypeKey(Key);
                Pump();
                EXPECT_FALSE(Dropped());
                EXPECT_EQ(Log, TLog{"closeup"});
                EXPECT_EQ(Value(), Key == VK_ESCAPE ? Before : Highlighted);
                EXPECT_EQ(GetFocus(), Focus);
                EXPECT_EQ(Beside->Text(), u"beside");
                while (Screen->CustomFormCount() > 0)
                    Free(Screen->CustomForms(0));
                Combo = nullptr;
                Picker = nullptr;
                Pump();
            }
}

// The keys that move in an open pop-up (Up, Down, Page Up, Page Down, Home,
// End) move in it whichever control has the focus: a pop-up the program
// dropped while the edit beside kept the focus answers each as one the user
// opened, and Enter then takes where it moved. The edit beside keeps the
// focus and never sees the key.
TEST_F(PopupLeaveTest, KeysThatMoveInAnOpenPopupReachItHoweverItWasOpened) {
    const struct {
        const char* Name;
        Integer Key;
        const char* ComboTakes; // the combo's item after it and Enter, from Banana
    } Keys[] = {{"Up", VK_UP, "Apple"},        {"Down", VK_DOWN, "Cherry"}, {"Page Up", VK_PRIOR, "Apple"},
                {"Page Down", VK_NEXT, "Cherry"}, {"Home", VK_HOME, "Apple"}, {"End", VK_END, "Cherry"}};
    for (const auto& K : Kinds)
        for (const auto& Pressed : Keys) {
            std::string ByTheUser;
            for (const auto& O : Openings) {
                SCOPED_TRACE(std::string(K.Name) + ", " + O.Name + ", " + Pressed.Name);
                Make(K.Kind);
                Beside->SetText(u"beside");
                Beside->SetSelStart(3);
                Beside->OnKeyDown = [this](TObject*, Word&, TShiftState) { Log.push_back("beside took a key"); };
                Open(O.How);
                ASSERT_TRUE(Dropped());
                const HWND Focus = GetFocus();
                const std::string Before = Value();
                Log.clear();
                headless::TypeKey(Pressed.Key);
                Pump();
                EXPECT_TRUE(Dropped());
                // In a combo's list only Enter changes the value.
                if (Combo) {
                    EXPECT_EQ(Value(), Before);
                }
                headless::TypeKey(VK_RETURN);
                Pump();
                EXPECT_FALSE(Dropped());
                EXPECT_EQ(Log, TLog{"closeup"});
                if (Combo) {
                    EXPECT_EQ(Value(), Pressed.ComboTakes);
                }
                // The calendar moves as it does for the user.
                if (O.How == TOpening::Button)
                    ByTheUser = Value();
                else
                    EXPECT_EQ(Value(), ByTheUser);
                EXPECT_EQ(GetFocus(), Focus);
                EXPECT_EQ(Beside->Text(), u"beside");
                EXPECT_EQ(Beside->SelStart(), 3);
                while (Screen->CustomFormCount() > 0)
                    Free(Screen->CustomForms(0));
                Combo = nullptr;
                Picker = nullptr;
                Pump();
            }
        }
}

} // namespace
