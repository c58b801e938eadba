// The keys of every picker kind while its pop-up is open, pressed through
// the window system as a user presses them: F4 and Alt+Up/Down toggle, Enter
// keeps what was chosen in the pop-up, Escape gives back the value of the
// opening. Then each picker's own keys inside its pop-up.

#include "DropDownTestSupport.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "dropdown/KelColorPickerDropDown.h"
#include "dropdown/KelDetailDropDown.h"
#include "dropdown/KelImagePickerDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"

#include <functional>
#include <vector>

using namespace winapi;
using ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze;

namespace {

// A picker kind: how it is made with a first value, and the keys that change
// the value inside its open pop-up.
struct TPickerKind {
    // Becomes part of the test's name, so it must be different for each kind, even after spaces
    // and hyphens have turned into underscores.
    const char* Name;
    // Puts the picker on the given form, which owns it, and gives it its first value. Focusing and
    // pumping are left to the caller.
    std::function<TKelCustomDropDown*(TForm*)> Make;
    // Pressed one after the other, before ChangeText is typed; a kind can use either of the two
    // and leave the other empty.
    std::vector<Integer> ChangeKeys;
    String ChangeText;
    // The memo takes Enter as a new line.
    bool EnterCloses = true;
    // What Enter leaves when it is not the value before it (the
    // calculator's result).
    String AfterEnter;
    // The cube and the spectrum are chosen from with the mouse only.
    bool KeysChange = true;
};

// A free function and not a fixture member, because the makers in the table are plain lambdas
// without a fixture at hand.
template <typename T>
T* Place(TForm* Form) {
    auto* Edit = Create<T>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(20, 20, 200, 21);
    return Edit;
}

// The four colour kinds differ only in the style. The colours are added and the style is set
// before the first colour is selected, which is red, as the low byte of a colour value is its red
// part.
TKelColorPickerDropDown* ColorPicker(TForm* Form, TColorSelectionStyle Style) {
    auto* Edit = Place<TKelColorPickerDropDown>(Form);
    Edit->AddDefaultColors();
    Edit->SetColorSelectionStyle(Style);
    Edit->SetSelectedColor(0x0000FF);
    return Edit;
}

// Built on the first call, so it is ready even when the suite at the end of the file asks for its
// size during start-up. The index of a row is the test parameter. Each row gives the fields in the
// order of the struct, so a new field has to go into the same place in each row.
const std::vector<TPickerKind>& Kinds() {
    static const std::vector<TPickerKind> Table = {
        {"plain",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelDropDown>(F);
             E->SetText(u"old");
             return E;
         },
         {},
         u"z",
         true,
         u"",
         true},
        {"calculator",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelCalculatorDropdown>(F);
             // The 12 takes no part in the sum: the first typed digit replaces it, and 7+8 leaves
             // "15.00" after Enter.
             E->SetText(u"12");
             return E;
         },
         {},
         u"7+8",
         true,
         u"15.00",
         true},
        {"time",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelTimePickerDropDown>(F);
             E->SetAnimation(false);
             // Right moves the watch on by a minute, so the two keys of this row lead to 10:22:30.
             E->SetTime(EncodeTime(10, 20, 30, 0));
             return E;
         },
         {VK_RIGHT, VK_RIGHT},
         u"",
         true,
         u"",
         true},
        {"track bar",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelTrackBarDropDown>(F);
             // Leaves room above the start value: three steps to the right go from 7 to 10, and
             // the upper end does not get in the way.
             E->SetMax(20);
             E->SetTextUnformatted(u"7");
             return E;
         },
         {VK_RIGHT, VK_RIGHT, VK_RIGHT},
         u"",
         true,
         u"",
         true},
        {"memo",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelMemoDropDown>(F);
             E->SetText(u"first");
             return E;
         },
         {},
         u"x",
         false,
         u"",
         true},
        {"detail",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelDetailDropDown>(F);
             for (const char16_t* Caption : {u"Apple", u"Apricot", u"Banana"})
                 E->Items()->Add()->SetCaption(Caption);
             // Selects Apricot, the middle item, so Down has a neighbour to move to.
             E->SetItemIndex(1);
             return E;
         },
         {VK_DOWN},
         u"",
         true,
         u"",
         true},
        {"image",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelImagePickerDropDown>(F);
             for (const char16_t* Caption : {u"Item A", u"Item B", u"Item C", u"Item D"})
                 E->Items()->Add()->SetCaption(Caption);
             // The second of four items, so Right can move on without meeting the end of the list.
             E->SetItemIndex(1);
             return E;
         },
         {VK_RIGHT},
         u"",
         true,
         u"",
         true},
        {"colour list",
         [](TForm* F) -> TKelCustomDropDown* { return ColorPicker(F, csList); },
         {VK_DOWN},
         u"",
         true,
         u"",
         true},
        {"colour palette",
         [](TForm* F) -> TKelCustomDropDown* { return ColorPicker(F, csDiscrete); },
         {VK_RIGHT},
         u"",
         true,
         u"",
         true},
        {"colour cube",
         [](TForm* F) -> TKelCustomDropDown* { return ColorPicker(F, csColorCube); },
         {VK_DOWN},
         u"",
         true,
         u"",
         false},
        {"colour spectrum",
         [](TForm* F) -> TKelCustomDropDown* { return ColorPicker(F, csSpectrum); },
         {VK_DOWN},
         u"",
         true,
         u"",
         false},
        {"multi-column",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze>(F);
             E->Columns()->Add()->SetHeader(u"Name");
             for (Integer I = 0; I < 6; ++I)
                 E->Items()->Add()->Text()->Add(u"Item number " + IntToStr(I));
             E->EndUpdate();
             E->SetItemIndex(1);
             return E;
         },
         {VK_DOWN},
         u"",
         true,
         u"",
         true},
        {"control",
         [](TForm* F) -> TKelCustomDropDown* {
             auto* E = Place<TKelControlDropDown>(F);
             auto* Hosted = Create<TEdit>(F);
             Hosted->SetParent(F);
             // The hosted control is an edit too, yet the typed letter must change the picker's
             // own text, because Value reads only that.
             E->SetControl(Hosted);
             E->SetText(u"old");
             return E;
         },
         {},
         u"z",
         true,
         u"",
         true},
    };
    return Table;
}

// The value a user sees and the index behind it, where the picker has one.
String Value(TKelCustomDropDown* Edit) {
    // Stays empty for the other kinds, whose value then ends in the bare separator. The comparison
    // with AfterEnter adds the same ending, as in "15.00 | ".
    String Index;
    // The colour itself and not its place in the list: red gives 255. A change is seen this way
    // even if the text stays the same.
    if (auto* C = dynamic_cast<TKelColorPickerDropDown*>(Edit)) Index = IntToStr(C->SelectedColor());
    if (auto* I = dynamic_cast<TKelImagePickerDropDown*>(Edit)) Index = IntToStr(I->ItemIndex());
    return Edit->Text() + u" | " + Index;
}

// Runs each of its tests once for each row of Kinds(). Form holds the form made last; a test that
// makes several pickers frees the form and clears the pointer before it makes the next one.
class PopupKeys : public DropDownTest, public ::testing::WithParamInterface<size_t> {
protected:
    // The picker has the focus when this returns, so the next key pressed through the window
    // system goes to it.
    TKelCustomDropDown* NewPicker() {
        Form = NewForm();
        TKelCustomDropDown* Edit = Kinds()[GetParam()].Make(Form);
        Edit->SetFocus();
        Pump();
        return Edit;
    }
    // An edit beside the picker, for the focus to stand on.
    TEdit* NewEditBeside() {
        // Needs the form that NewPicker made, so it must be called after it. The edit stands at
        // 120, well below the picker, which ends at 41, and it does not take the focus by itself.
        auto* Beside = Create<TEdit>(Form);
        Beside->SetParent(Form);
        Beside->SetBounds(20, 120, 200, 21);
        Beside->SetText(u"beside");
        return Beside;
    }
    void AltKey(Integer VirtualKey) {
        // Alt goes down before the key and up after it, as on a real keyboard; the pump then lets
        // the whole combination take effect.
        Backend->PressKey(VK_MENU);
        Backend->TypeKey(VirtualKey);
        Backend->ReleaseKey(VK_MENU);
        Pump();
    }
    // Expects the pop-up to be open. From the same opening value the same keys give the same
    // change, which lets a test cancel the change first and then repeat it to keep it.
    void ChangeInPopup() {
        const TPickerKind& Kind = Kinds()[GetParam()];
        for (Integer K : Kind.ChangeKeys)
            Key(K);
        if (!Kind.ChangeText.empty()) Type(Kind.ChangeText);
    }

    TForm* Form = nullptr;
};

TEST_P(PopupKeys, F4AndAltArrowsToggleThePopup) {
    TKelCustomDropDown* Edit = NewPicker();
    // Each step starts from the state the one before it left, so the order matters. Alt+Down and
    // Alt+Up each open once and close once, which shows that both toggle whatever their direction.
    // The last step lets F4 close what Alt+Down opened.
    struct Step {
        Integer Key;
        bool Alt, Open;
    } Steps[] = {
        {VK_F4, false, true}, {VK_F4, false, false},  {VK_DOWN, true, true}, {VK_UP, true, false},
        {VK_UP, true, true},  {VK_DOWN, true, false}, {VK_DOWN, true, true}, {VK_F4, false, false},
    };
    for (const Step& S : Steps) {
        if (S.Alt)
            AltKey(S.Key);
        else
            Key(S.Key);
        EXPECT_EQ(Edit->DroppedDown(), S.Open) << (S.Alt ? "Alt+" : "") << S.Key;
    }
    // After all the opening and closing the focus must be back on the picker.
    EXPECT_TRUE(Edit->Focused());
}

TEST_P(PopupKeys, EnterKeepsTheChangeAndEscapeRestoresTheOpeningValue) {
    const TPickerKind& Kind = Kinds()[GetParam()];
    TKelCustomDropDown* Edit = NewPicker();
    // Taken before the pop-up opens, as the value Escape has to bring back.
    const String Before = Value(Edit);
    // Counts the closings of both rounds together, so an event that runs twice for one closing
    // would show at the end.
    Integer Ups = 0;
    bool Cancelled = false;
    Edit->OnDropUp = [&](TObject*, bool Cancel) {
        ++Ups;
        Cancelled = Cancel;
    };

    Key(VK_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    ChangeInPopup();
    // Kinds without keys of their own skip only this comparison; their Escape is still checked
    // below.
    if (Kind.KeysChange) {
        EXPECT_NE(Utf8(Value(Edit)), Utf8(Before));
    }
    Key(VK_ESCAPE);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_TRUE(Cancelled);
    EXPECT_EQ(Utf8(Value(Edit)), Utf8(Before));
    EXPECT_TRUE(Edit->Focused());

    // The same change again, kept this time.
    Key(VK_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    ChangeInPopup();
    // Read before Enter, so the comparison below shows whether closing altered the chosen value.
    const String Changed = Value(Edit);
    if (Kind.KeysChange) {
        EXPECT_NE(Utf8(Changed), Utf8(Before));
    }
    Key(VK_RETURN);
    // The memo must still be open after Enter. F4 then closes it, and that must count as keeping
    // the value and not as a cancel.
    if (!Kind.EnterCloses) {
        EXPECT_TRUE(Edit->DroppedDown());
        Key(VK_F4);
    }
    EXPECT_FALSE(Edit->DroppedDown());
    // The first closing set this to true, so the event of the second one has reset it.
    EXPECT_FALSE(Cancelled);
    EXPECT_EQ(Ups, 2);
    // (The memo's Enter made a new line before F4 closed it.)
    const String Kept = Kind.AfterEnter.empty() ? Changed : Kind.AfterEnter + u" | ";
    // The memo is left out because its Enter changed the text after Changed was read.
    if (Kind.EnterCloses) {
        EXPECT_EQ(Utf8(Value(Edit)), Utf8(Kept));
    }
    EXPECT_TRUE(Edit->Focused());
}

// A pop-up the program shows while another edit of the form keeps the
// focus closes as one the user opened: Escape gives back the opening value,
// Enter keeps it, a click outside closes it. The other edit keeps the focus
// and its text, and never sees the key.
TEST_P(PopupKeys, APopupTheProgramShowsClosesOnEscapeEnterAndAClickOutside) {
    enum class TWay { Escape, Enter, ClickOutside };
    const struct {
        const char* Name;
        TWay Way;
    } Ways[] = {{"Escape", TWay::Escape}, {"Enter", TWay::Enter}, {"a click outside", TWay::ClickOutside}};
    const TPickerKind& Kind = Kinds()[GetParam()];
    // Each way gets a form and a picker of its own, so nothing left over from one closing can
    // affect the next.
    for (const auto& W : Ways) {
        // (The memo takes Enter as a new line.)
        if (W.Way == TWay::Enter && !Kind.EnterCloses) continue;
        SCOPED_TRACE(W.Name);
        TKelCustomDropDown* Edit = NewPicker();
        TEdit* Beside = NewEditBeside();
        bool BesideTookKey = false;
        // Remembers whether either closing key ever reached the other edit. Both keys must be used
        // up by the pop-up.
        Beside->OnKeyDown = [&](TObject*, Word& Pressed, TShiftState) {
            BesideTookKey = BesideTookKey || Pressed == VK_ESCAPE || Pressed == VK_RETURN;
        };
        Beside->SetFocus();
        Pump();
        const String Before = Value(Edit);
        Integer Ups = 0;
        Edit->OnDropUp = [&](TObject*, bool) { ++Ups; };
        Edit->ShowDropDown();
        Pump();
        ASSERT_TRUE(Edit->DroppedDown());
        // Read and not assumed, since a pop-up may take the focus when it opens. The focus check
        // below applies only if the edit still had it here.
        const bool BesideFocused = Beside->Focused();
        switch (W.Way) {
        case TWay::Escape: Key(VK_ESCAPE); break;
        case TWay::Enter: Key(VK_RETURN); break;
        case TWay::ClickOutside:
            // A point 10 pixels in from the lower right corner of the form, away from both edits,
            // turned into screen coordinates for the click.
            ClickAt(Form->ClientToScreen({Form->ClientWidth() - 10, Form->ClientHeight() - 10}));
            break;
        }
        Pump();
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(Ups, 1);
        // (The calculator's Enter writes its result in its own format.)
        if (W.Way != TWay::Enter || Kind.AfterEnter.empty()) {
            EXPECT_EQ(Utf8(Value(Edit)), Utf8(Before));
        }
        EXPECT_FALSE(BesideTookKey);
        EXPECT_EQ(Beside->Text(), u"beside");
        // A click outside may move the focus, so only the two keys are held to leaving it where it
        // was.
        if (BesideFocused && W.Way != TWay::ClickOutside) {
            EXPECT_TRUE(Beside->Focused());
        }
        // Frees the picker with its form while the variables its handlers refer to still exist.
        // The pump then clears what is left in the queue before the next round.
        Free(Form);
        Form = nullptr;
        Pump();
    }
}

// Up, Down, Page Up, Page Down, Home and End in an open pop-up do the same
// whether the user opened it (F4, the picker focused) or the program showed
// it while another edit of the form kept the focus: that edit keeps the
// focus, its text and its caret, and never sees the key.
TEST_P(PopupKeys, KeysThatMoveInAnOpenPopupReachItHoweverItWasOpened) {
    const struct {
        const char* Name;
        Integer Key;
    } Keys[] = {{"Up", VK_UP},          {"Down", VK_DOWN}, {"Page Up", VK_PRIOR},
                {"Page Down", VK_NEXT}, {"Home", VK_HOME}, {"End", VK_END}};
    for (const auto& K : Keys) {
        // Holds the result of the F4 round for the second one, which is why the loop below must
        // take false before true.
        std::string ByTheUser;
        for (const bool ByProgram : {false, true}) {
            SCOPED_TRACE(std::string(K.Name) + (ByProgram ? ", shown by the program" : ", opened by F4"));
            TKelCustomDropDown* Edit = NewPicker();
            TEdit* Beside = NewEditBeside();
            bool BesideTookKey = false;
            // Stricter than a check for single keys: whatever key arrives here counts as a
            // failure.
            Beside->OnKeyDown = [&](TObject*, Word&, TShiftState) { BesideTookKey = true; };
            if (ByProgram) {
                Beside->SetFocus();
                Pump();
                // Set after the focus has settled, as gaining it can change the selection. The
                // caret stands in the middle of the six letters, so a Home that reached this edit
                // would move it to 0 and an End to 6.
                Beside->SetSelStart(3);
                Edit->ShowDropDown();
            } else {
                Key(VK_F4);
            }
            Pump();
            ASSERT_TRUE(Edit->DroppedDown());
            const bool BesideFocused = Beside->Focused();
            Key(K.Key);
            // These keys may move the choice but must not close the pop-up.
            EXPECT_TRUE(Edit->DroppedDown());
            const std::string Moved = Utf8(Value(Edit));
            // No fixed value is expected, as each kind moves in its own way. Only the two ways of
            // opening have to agree.
            if (ByProgram)
                EXPECT_EQ(Moved, ByTheUser);
            else
                ByTheUser = Moved;
            EXPECT_FALSE(BesideTookKey);
            EXPECT_EQ(Beside->Text(), u"beside");
            if (ByProgram) {
                // Compared with the state after opening, so a pop-up that took the focus then is
                // not counted as a failure here.
                EXPECT_EQ(Beside->Focused(), BesideFocused);
                if (BesideFocused) {
                    EXPECT_EQ(Beside->SelStart(), 3);
                }
            }
            // Closes the pop-up before its form is freed, so the next round starts with none open.
            Edit->HideDropDown(true);
            Free(Form);
            Form = nullptr;
            Pump();
        }
    }
}

// Tests single pickers by their own type, because they need methods that the common base does not
// offer in the shared table.
class PickerOwnKeys : public DropDownTest {
protected:
    template <typename T>
    T* NewEdit() {
        // Ends with the picker focused and its messages handled, so a test can press F4 at once.
        Form = NewForm();
        T* Edit = Place<T>(Form);
        Edit->SetFocus();
        Pump();
        return Edit;
    }

    TForm* Form = nullptr;
};

TEST_F(PickerOwnKeys, TheWatchInTheOpenPopupTakesTheHourKeysAndTheHalfDayLetters) {
    auto* Edit = NewEdit<TKelTimePickerDropDown>();
    Edit->SetAnimation(false);
    struct Case {
        Word FromHour;
        Integer Key;
        const char16_t* Shown;
    };
    // Page Up and Page Down move the hour by one and wrap round midnight: 23 goes to 00 and 0 to
    // 23. Home sets the hour to 12 and keeps the rest, while End keeps the hour and clears only
    // the minutes. A turns 14 into 02 and leaves 10 alone, P turns 10 into 22, and Right and Left
    // move one minute.
    const Case Cases[] = {
        {10, VK_PRIOR, u"11:20:30"}, {10, VK_NEXT, u"09:20:30"}, {23, VK_PRIOR, u"00:20:30"},
        {0, VK_NEXT, u"23:20:30"},   {10, VK_HOME, u"12:20:30"}, {10, VK_END, u"10:00:30"},
        {14, 'A', u"02:20:30"},      {10, 'A', u"10:20:30"},     {10, 'P', u"22:20:30"},
        {10, VK_RIGHT, u"10:21:30"}, {10, VK_LEFT, u"10:19:30"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(Utf8(C.Shown));
        // Only the hour differs from case to case; 20 minutes and 30 seconds show which parts a
        // key leaves alone.
        Edit->SetTime(EncodeTime(C.FromHour, 20, 30, 0));
        Key(VK_F4);
        ASSERT_TRUE(Edit->DroppedDown());
        Key(C.Key);
        // The new time has to show while the pop-up is still open, and Enter must then close it
        // without changing that time.
        EXPECT_TRUE(Edit->DroppedDown());
        EXPECT_EQ(Utf8(Edit->Text()), Utf8(C.Shown));
        Key(VK_RETURN);
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(Utf8(Edit->Text()), Utf8(C.Shown));
        // The value is checked beside the text, as the two could differ.
        EXPECT_EQ(Utf8(FormatDateTime(u"hh:nn:ss", Edit->Time())), Utf8(C.Shown));
    }
}

TEST_F(PickerOwnKeys, EnterInTheCalculatorAppliesTheOperationBeforeTheClosingEventsRun) {
    auto* Edit = NewEdit<TKelCalculatorDropdown>();
    String SeenBefore, SeenOnDropUp;
    // Both handlers copy the text at the moment they run. A result applied only after the closing
    // would leave an older text in them.
    Edit->OnBeforeDropUp = [&](TObject*) { SeenBefore = Edit->Text(); };
    Edit->OnDropUp = [&](TObject*, bool) { SeenOnDropUp = Edit->Text(); };
    Key(VK_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    Type(u"7+8");
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Utf8(Edit->Text()), "15.00");
    EXPECT_EQ(Utf8(SeenBefore), Utf8(Edit->Text()));
    EXPECT_EQ(Utf8(SeenOnDropUp), Utf8(Edit->Text()));
    // A second Enter on the closed edit keeps the result.
    Key(VK_RETURN);
    EXPECT_EQ(Utf8(Edit->Text()), "15.00");
}

// The upper end of the range is excluded, so each row of Kinds() runs once and a new row joins
// without a change here.
INSTANTIATE_TEST_SUITE_P(EveryPicker, PopupKeys, ::testing::Range<size_t>(0, Kinds().size()),
                         [](const ::testing::TestParamInfo<size_t>& Info) {
                             // A copy, because googletest takes only letters, digits and
                             // underscores in a name: "track bar" becomes "track_bar" and
                             // "multi-column" becomes "multi_column".
                             std::string Name = Kinds()[Info.param].Name;
                             for (char& C : Name)
                                 if (C == ' ' || C == '-') C = '_';
                             return Name;
                         });

} // namespace
