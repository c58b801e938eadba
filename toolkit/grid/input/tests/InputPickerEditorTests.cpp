// The typed in-place editors: spin, date and time pickers, date and time,
// edit with a button and value with a unit. Each is opened on a cell with
// F2, driven with keys through the headless backend, and written back.

#include "InputEditingSupport.h"

#include "grid/GridPickerEditors.h"
#include "gridbase/SpinEdit.h"
#include "rtl/DateTime.h"
#include "vcl/Clipbrd.h"
#include "windowing/Menu.h"

#include <cmath>
#include <deque>

using namespace winapi;

namespace {

// Runs one grid through whole edits: a cell gets its text and an editor kind, F2 opens the editor,
// keys or direct calls change it, and Enter, Escape, Tab, a click or a loss of focus ends it. The
// checks then compare the cell's text, the editor's state and the events the grid raised. The grid
// keeps its editor controls and uses them again, so limits, formats and units set for one edit
// still hold in the next. Tests with several edits therefore put the focus back on cell (1, 1) and
// reset what must not carry over.
std::string Narrow(const String& S) {
    return std::string(S.begin(), S.end());
}

class PickerTest : public EditingTest {
protected:
    // Opens the editor of Kind on cell (1, 1) holding Text.
    void Open(TEditorType Kind, const String& Text) {
        // The handler outlives this call, so Kind is captured by value. It gives the same kind for
        // whatever cell is asked about, which the test that walks into cell (2, 1) relies on.
        Grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& E) { E = Kind; };
        // The text must be in the cell before F2, because the editor sets itself up from the cell
        // as it opens.
        Grid->SetCells(1, 1, Text);
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
    }
    // Reads (1, 1) wherever the focus is, so it still shows the stored result after an edit has
    // moved on to another column.
    String Cell() { return Grid->Cells(1, 1); }
    static TDateTime Day(Word Y, Word M, Word D) { return EncodeDate(Y, M, D); }
    // A TDateTime counts days, with the time of day as the fraction; floor drops that fraction so
    // that dates compare exactly.
    static TDateTime Today() { return std::floor(Now()); }
};

// ---- One row per kind: set up from the cell, changed, written back ----------------

TEST_F(PickerTest, EachKindSetsUpChangesAndWritesBack) {
    struct Case {
        TEditorType Kind;
        const char16_t* Start;
        const char16_t* Typed; // typed after selecting all
        const char16_t* Stored;
    } Cases[] = {
        {edSpinEdit, u"7", u"42", u"42"},
        {edFloatSpinEdit, u"1.5", u"2.25", u"2.25"},
        {edTimeSpinEdit, u"10:15:00", nullptr, u"10:15:00"},
        {edEditBtn, u"abc", u"xyz", u"xyz"},
        {edNumericEditBtn, u"12", u"34", u"34"},
        {edFloatEditBtn, u"1.5", u"2.5", u"2.5"},
        {edUnitEditBtn, u"5", u"8", u"8"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(int(C.Kind));
        Open(C.Kind, C.Start);
        // TCustomEdit is the base the kinds in this table share. A control of another type gives
        // null, and the assertion stops the test before the pointer is used.
        auto* Edit = dynamic_cast<TCustomEdit*>(Grid->EditCtrl());
        ASSERT_NE(Edit, nullptr);
        EXPECT_TRUE(Edit->Visible());
        EXPECT_TRUE(Edit->Focused());
        // The time spin row types nothing: 10:15:00 has to come through opening and Enter
        // unchanged.
        if (C.Typed) {
            // With everything selected the typed text replaces the old one; without it, 42 would
            // be joined to the 7 already there.
            Edit->SelectAll();
            Type(C.Typed);
        }
        Key(VK_RETURN);
        EXPECT_FALSE(Grid->EditMode());
        // The pointer is still good after the edit: the control is hidden when the edit ends, not
        // destroyed.
        EXPECT_FALSE(Edit->Visible());
        EXPECT_EQ(Cell(), String(C.Stored));
        Grid->FocusCell(1, 1);
        Pump();
    }
}

TEST_F(PickerTest, DateAndTimeKindsSetUpFromTheCell) {
    // D is a whole number of days and T a fraction of one: 10:30 is 10.5 / 24 = 0.4375.
    const TDateTime D = Day(2024, 3, 5), T = EncodeTime(10, 30, 0, 0);
    Open(edDateSpinEdit, DateToStr(D));
    // Only the day is compared; floor takes away any time of day the spin may hold.
    EXPECT_EQ(std::floor(Grid->SpinEdit()->DateValue()), D);
    EXPECT_EQ(Grid->SpinEdit()->SpinType(), sptDate);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Dates(1, 1), D);

    Grid->FocusCell(1, 1);
    Open(edTimeEdit, TimeToStr(T));
    // One picker serves the time kind and the date kind, so P is fetched once and read again after
    // the next Open, which must have switched its kind and mode.
    TGridDatePicker* P = Grid->DateTimePicker();
    EXPECT_EQ(P->Kind(), dtkTime);
    // The time went through text and back, so it is compared with a tolerance: 1e-6 of a day is
    // about 0.09 seconds, well under one second.
    EXPECT_NEAR(P->Time(), T, 1e-6);
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), TimeToStr(T));

    Grid->FocusCell(1, 1);
    Open(edDateEditUpDown, DateToStr(D));
    EXPECT_EQ(P->Kind(), dtkDate);
    EXPECT_EQ(P->DateMode(), dmUpDown);
    EXPECT_EQ(P->Date(), D);
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), DateToStr(D));
}

TEST_F(PickerTest, DatePickersSetUpFromTheCellAndWriteBack) {
    const String Start = DateToStr(Day(2024, 3, 5));
    Open(edDateEdit, Start);
    TGridDatePicker* P = Grid->DateTimePicker();
    ASSERT_EQ(Grid->EditCtrl(), P);
    EXPECT_EQ(P->Date(), Day(2024, 3, 5));
    Key(VK_UP); // the field under the caret steps
    // No format is set in this test, so it doesn't assume which field steps, only that the date
    // differs.
    EXPECT_NE(P->Date(), Day(2024, 3, 5));
    // Taken before Enter, as this is the value the cell must receive.
    const TDateTime Changed = P->Date();
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Cell(), DateToStr(Changed));

    Grid->FocusCell(1, 1);
    Pump();
    // A date and time cell holds the date text, one space and the time text; the same form is
    // expected back after the edit.
    const String Both = DateToStr(Day(2024, 3, 5)) + u" " + TimeToStr(EncodeTime(10, 30, 0, 0));
    Open(edDateTimeEdit, Both);
    TGridDateTimePicker* DT = Grid->DateAndTimePicker();
    ASSERT_EQ(Grid->EditCtrl(), DT);
    EXPECT_EQ(DT->Date(), Day(2024, 3, 5));
    // Changes the date part alone, so the 10:30 read from the cell has to survive into the stored
    // text.
    DT->SetDate(Day(2024, 3, 6));
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Cell(), DateToStr(Day(2024, 3, 6)) + u" " + TimeToStr(EncodeTime(10, 30, 0, 0)));
}

// ---- Spin ----------------------------------------------------------------------------

TEST_F(PickerTest, SpinPageAndEndKeysKeepToTheLimits) {
    // Limits 0 to 100, step 1: End gives the minimum, Home the maximum.
    struct Case {
        // Page Up adds one step and Page Down takes one off: 99 becomes 100 and 5 becomes 4, while
        // 100 and 0 stay where they are. The test sets no limits itself and relies on those the
        // spin starts with.
        const char16_t* Start;
        Integer Key;
        Integer Value;
    } Cases[] = {
        {u"100", VK_PRIOR, 100}, {u"99", VK_PRIOR, 100}, {u"0", VK_NEXT, 0},
        {u"5", VK_NEXT, 4},      {u"50", VK_END, 0},     {u"50", VK_HOME, 100},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(Narrow(C.Start) + " key " + std::to_string(C.Key));
        Open(edSpinEdit, C.Start);
        Key(C.Key);
        // The spin uses these keys itself; none of them may end the edit or take the focus to
        // another cell.
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_EQ(Grid->SpinEdit()->Value(), C.Value);
        Key(VK_RETURN);
        EXPECT_EQ(Cell(), IntToStr(C.Value));
        Grid->FocusCell(1, 1);
        Pump();
    }
}

TEST_F(PickerTest, SpinClampsAtCommitAndWithAlwaysValidate) {
    // The limits are set before any edit is open and must still be in force once Open has set the
    // spin up from the cell.
    TGridSpin* S = Grid->SpinEdit();
    S->SetMinValue(10);
    S->SetMaxValue(20);
    Open(edSpinEdit, u"15");
    // SetText puts in a value beyond the maximum; the clamp is expected by the time Enter has
    // stored it, so 35 becomes 20.
    S->SetText(u"35");
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), u"20");

    // Equal limits mean no limit, unless AlwaysValidate asks for the clamp.
    Grid->FocusCell(1, 1);
    S->SetMinValue(0);
    S->SetMaxValue(0);
    Open(edSpinEdit, u"15");
    S->SetText(u"35");
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), u"35");

    Grid->FocusCell(1, 1);
    // Both limits are still 0 from the step above, so the clamp leaves 0 as the one possible value
    // and 35 is stored as 0.
    S->SetAlwaysValidate(true);
    Open(edSpinEdit, u"15");
    S->SetText(u"35");
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), u"0");
}

TEST_F(PickerTest, SpinClickEventsByType) {
    std::vector<std::string> Events;
    // V is the value after the step: Page Up on 5 is logged as "int 6 up".
    Grid->OnSpinClick = [&](TObject* Sender, Integer ACol, Integer ARow, Integer V, bool Up) {
        EXPECT_EQ(Sender, Grid);
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        Events.push_back("int " + std::to_string(V) + (Up ? " up" : " down"));
    };
    Grid->OnFloatSpinClick = [&](TObject*, Integer, Integer, Double V, bool Up) {
        // Ten times the value as a whole number keeps the log short: 1.6 is logged as 16.
        Events.push_back("float " + std::to_string(int(V * 10)) + (Up ? " up" : " down"));
    };
    Open(edSpinEdit, u"5");
    Key(VK_PRIOR);
    Key(VK_NEXT);
    // Calls the button's handler directly with no sender; the grid's event must still name the
    // grid as Sender, as it does for the keys.
    Grid->SpinEdit()->UpButtonClick(nullptr);
    Key(VK_ESCAPE);
    Grid->FocusCell(1, 1);
    Open(edFloatSpinEdit, u"1.5");
    Grid->SpinEdit()->UpButtonClick(nullptr);
    Grid->SpinEdit()->DownButtonClick(nullptr);
    Key(VK_ESCAPE);
    // The whole list is compared, so a missing, doubled or misordered event fails, as does a float
    // step reported through the integer event.
    EXPECT_EQ(Events, (std::vector<std::string>{"int 6 up", "int 5 down", "int 6 up", "float 16 up",
                                                "float 15 down"}));
}

TEST_F(PickerTest, EscapeLeavesTheCellAsItWas) {
    const TEditorType Kinds[] = {edSpinEdit, edFloatSpinEdit, edDateSpinEdit, edDateEdit, edTimeEdit,
                                 edDateTimeEdit};
    // An empty text, a word, and digits that form no date (there is no month 31): opening an
    // editor on text it can't read must not alter the cell.
    const char16_t* Texts[] = {u"", u"abc", u"31.31.31 99"};
    for (TEditorType Kind : Kinds) {
        for (const char16_t* Text : Texts) {
            SCOPED_TRACE(std::to_string(int(Kind)) + " '" + Narrow(Text) + "'");
            Open(Kind, Text);
            // Gives Escape a change to throw away in the spin kinds. For the pickers the cast
            // gives null and they are left as they opened.
            if (auto* S = dynamic_cast<TGridSpin*>(Grid->EditCtrl())) S->SetText(u"12");
            Key(VK_ESCAPE);
            EXPECT_FALSE(Grid->EditMode());
            EXPECT_EQ(Cell(), String(Text));
            Grid->FocusCell(1, 1);
            Pump();
        }
    }
}

// A refused value keeps the editor open on its cell (the Enter advance held
// back), and Esc then gives the cell its text from before the edit.
TEST_F(PickerTest, RefusedValueKeepsTheEditorAndEscapeRestoresTheCell) {
    Grid->Navigation()->SetAdvanceOnEnter(true);
    // Refuses whatever it is given, so Enter can't end an edit in this test.
    Grid->OnCellValidate = [](TObject*, Integer, Integer, String&, bool& Valid) { Valid = false; };
    struct Case {
        TEditorType Kind;
        const char16_t* Start;
        const char16_t* Typed;
    } Cases[] = {
        {edSpinEdit, u"7", u"42"},
        {edEditBtn, u"abc", u"xyz"},
        {edUnitEditBtn, u"5", u"8"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(int(C.Kind));
        Open(C.Kind, C.Start);
        auto* Edit = dynamic_cast<TCustomEdit*>(Grid->EditCtrl());
        ASSERT_NE(Edit, nullptr);
        Edit->SelectAll();
        Type(C.Typed);
        Key(VK_RETURN);
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_TRUE(Edit->Visible());
        EXPECT_EQ(Grid->Row(), 1);
        EXPECT_EQ(Grid->Col(), 1);
        // The handler still refuses here, yet the edit ends: Escape stores nothing, so it must not
        // depend on validation.
        Key(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Cell(), String(C.Start));
        Grid->FocusCell(1, 1);
        Pump();
    }
}

// A date spin holding no whole date (a day typed alone) ends no edit with a
// key: the editor stays with the text selected and the cell keeps its text;
// a whole date then ends it. Leaving the cell with a click keeps the cell's
// text too: a date that was not typed is never stored (least of all day 0).
TEST_F(PickerTest, ADateSpinWithoutAWholeDateStoresNoDate) {
    const String March = DateToStr(Day(2024, 3, 5)), April = DateToStr(Day(2024, 4, 9));
    const struct {
        const char* Name;
        String Start;
        Integer Key;
    } Cases[] = {
        {"a date, Enter", March, VK_RETURN},
        {"a date, Down", March, VK_DOWN},
        {"an empty cell, Enter", u"", VK_RETURN},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Open(edDateSpinEdit, Case.Start);
        TGridSpin* S = Grid->SpinEdit();
        S->SelectAll();
        // Replaces the selected date, or fills the empty cell's editor, with a lone day number.
        Type(u"7");
        Key(Case.Key);
        EXPECT_TRUE(Grid->EditMode());
        EXPECT_TRUE(S->Visible());
        EXPECT_TRUE(S->Focused());
        EXPECT_EQ(S->Text(), u"7");
        // One selected character is the whole text "7", so the next typing replaces it.
        EXPECT_EQ(S->SelLength(), 1);
        EXPECT_EQ(Cell(), Case.Start);
        EXPECT_EQ(Grid->Row(), 1);
        S->SetText(April);
        // The same key that was held back now ends the edit, which shows that the text decided it
        // and not the key.
        Key(Case.Key);
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Cell(), April);
        Grid->FocusCell(1, 1);
        Pump();
    }
    Open(edDateSpinEdit, March);
    Grid->SpinEdit()->SelectAll();
    Type(u"7");
    const TRect Other = Grid->CellRect(2, 2);
    // CellRect is in the grid's client coordinates while Click takes screen ones. The offset of 5
    // puts the point inside the cell rather than on its edge.
    const TPoint At = Grid->ClientToScreen({Other.Left + 5, Other.Top + 5});
    Input().Click(At.X, At.Y);
    Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Col(), 2);
    // A click is not held back as the keys are: the edit ends and the focus moves, but the lone 7
    // is dropped in favour of the old date.
    EXPECT_EQ(Cell(), March);
}

// ---- Date pickers --------------------------------------------------------------------

TEST_F(PickerTest, DatePickerStartsInsideItsLimits) {
    const TDateTime T = Today();
    struct Case {
        // A limit of 0 means no limit on that side.
        TDateTime Min, Max;
        TDateTime Cell; // 0: an empty cell
        TDateTime Start;
    } Cases[] = {
        {0, T - 10, 0, T - 10},            // a maximum before today
        {T + 10, 0, 0, T + 10},            // a minimum after today
        {T - 10, 0, 0, T},                 // a minimum before today
        {T - 10, T + 10, T - 10, T - 10},  // on the minimum: unchanged
        {T - 10, T + 10, T + 10, T + 10},  // on the maximum: unchanged
        {T - 10, T + 10, T - 20, T - 10},  // before the minimum
        {T - 10, T + 10, T + 20, T + 10},  // after the maximum
    };
    for (const Case& C : Cases) {
        // Dates print as days from today, T - 10 as -10; a limit of 0 shows up as a large negative
        // number.
        SCOPED_TRACE(std::to_string(C.Min - T) + " .. " + std::to_string(C.Max - T) + " cell " +
                     std::to_string(C.Cell ? C.Cell - T : 0));
        TGridDatePicker* P = Grid->DateTimePicker();
        // Last round's limits are lifted before the date is set, so they can't interfere with
        // today's date or with the new limits.
        P->SetMinDate(0);
        P->SetMaxDate(0);
        // Puts the picker back on today. Without this, an empty cell could start from the date the
        // previous round left, and the third case expects exactly today.
        P->SetDateTime(T);
        P->SetMinDate(C.Min);
        P->SetMaxDate(C.Max);
        Open(edDateEdit, C.Cell ? DateToStr(C.Cell) : String());
        EXPECT_EQ(P->Date(), C.Start);
        Key(VK_ESCAPE);
        Grid->FocusCell(1, 1);
        Pump();
    }
}

TEST_F(PickerTest, DatePickerMovesOnWhenADayOrMonthIsComplete) {
    // Fixes the order of the fields whatever the locale: 0 is the day, 1 the month, 2 the year.
    // The keys 05, 03 and 2027 then give 5 March 2027.
    Grid->DateTimePicker()->SetFormat(u"dd-MM-yyyy");
    // From 1 January 2026 each of the three fields has to change, so a digit landing in the wrong
    // field shows in the final date.
    Open(edDateEdit, DateToStr(Day(2026, 1, 1)));
    TGridDatePicker* P = Grid->DateTimePicker();
    ASSERT_EQ(P->CurrentField(), 0);
    Type(u"0");
    EXPECT_EQ(P->CurrentField(), 0); // nothing changed yet
    Type(u"5");
    EXPECT_EQ(P->CurrentField(), 1); // the day is complete
    Type(u"03");
    EXPECT_EQ(P->CurrentField(), 2); // the month is complete
    Type(u"2027");
    EXPECT_EQ(P->CurrentField(), 2); // the year is the last field
    EXPECT_EQ(P->Date(), Day(2027, 3, 5));
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), DateToStr(Day(2027, 3, 5)));
}

// A digit typed into a new edit goes to the first field, however the last
// edit left the picker (on its second field, by Enter or by Escape).
TEST_F(PickerTest, EachDateOrTimeEditStartsOnTheFirstField) {
    struct Case {
        TEditorType Kind;
        TDateTime Start;
        const char16_t* Typed;
        TDateTime Stored;
    } Cases[] = {
        {edDateEdit, Day(2026, 1, 1), u"5", Day(2026, 1, 5)},
        {edDateEditUpDown, Day(2026, 1, 1), u"5", Day(2026, 1, 5)},
        {edTimeEdit, EncodeTime(9, 30, 0, 0), u"8", EncodeTime(8, 30, 0, 0)},
    };
    for (const Case& C : Cases)
        for (Integer Leave : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(testing::Message() << int(C.Kind) << " after " << Leave);
            // The picker keeps its format from round to round, so each round sets its own. With
            // the day first, a 5 typed into the first field turns 1 January into 5 January.
            Grid->DateTimePicker()->SetFormat(C.Kind == edTimeEdit ? u"" : u"dd-MM-yyyy");
            const auto Text = [&](TDateTime V) { return C.Kind == edTimeEdit ? TimeToStr(V) : DateToStr(V); };
            Open(C.Kind, Text(C.Start));
            Key(VK_RIGHT);
            // A precondition: unless the edit is left on the second field, the check after
            // reopening would prove nothing.
            ASSERT_EQ(Grid->DateTimePicker()->CurrentField(), 1);
            Key(Leave);
            ASSERT_FALSE(Grid->EditMode());
            Grid->FocusCell(1, 1);
            Pump();
            Open(C.Kind, Text(C.Start));
            EXPECT_EQ(Grid->DateTimePicker()->CurrentField(), 0);
            Type(C.Typed);
            // Enter has to take a field with a single digit typed: 8 turns 9:30 into 8:30, with
            // the minutes kept.
            Key(VK_RETURN);
            EXPECT_EQ(Cell(), Text(C.Stored));
            Grid->FocusCell(1, 1);
            Pump();
        }
}

TEST_F(PickerTest, DatePickerOnAnEmptyCellWritesOnlyAChange) {
    Open(edDateEdit, u"");
    // Takes the focus off the editor, which ends the edit without a key. A picker shows some date
    // even for an empty cell, so this must not count as a choice.
    Grid->SetFocus();
    Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Cell(), u"");

    Grid->FocusCell(1, 1);
    Open(edDateEdit, u"");
    Key(VK_UP);
    const TDateTime Changed = Grid->DateTimePicker()->Date();
    Grid->SetFocus();
    Pump();
    EXPECT_EQ(Cell(), DateToStr(Changed));
}

TEST_F(PickerTest, DateAndTimeTabFromTheTimePartCommitsAndMovesOn) {
    TGridOptions Opts = Grid->Options();
    // With goTabs set, Tab goes from cell to cell, which the move to column 2 at the end depends
    // on.
    Opts.Include(goTabs);
    Grid->SetOptions(Opts);
    const TDateTime Start = Day(2024, 3, 5) + EncodeTime(10, 30, 0, 0);
    Open(edDateTimeEdit, DateToStr(Start) + u" " + TimeToStr(Start));
    TGridDateTimePicker* P = Grid->DateAndTimePicker();
    ASSERT_NE(P->TimePicker(), nullptr);
    Key(VK_TAB); // from the date part: on to the time part
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_TRUE(P->TimePicker()->Focused());
    // The date changes while the time part has the focus; the commit must still join both parts.
    P->SetDate(Day(2024, 3, 9));
    Key(VK_TAB);
    EXPECT_EQ(Cell(), DateToStr(Day(2024, 3, 9)) + u" " + TimeToStr(Start));
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(PickerTest, DateAndTimeEscapeRestoresTheCellsValue) {
    const TDateTime Start = Day(2024, 3, 5) + EncodeTime(10, 30, 0, 0);
    const String Text = DateToStr(Start) + u" " + TimeToStr(Start);
    Open(edDateTimeEdit, Text);
    TGridDateTimePicker* P = Grid->DateAndTimePicker();
    P->SetDateTime(Day(2025, 1, 1) + EncodeTime(8, 0, 0, 0));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Cell(), Text);
    // The picker's own value is checked after the edit as well as the cell: Escape has to undo
    // both parts there too.
    EXPECT_EQ(P->Date(), Day(2024, 3, 5));
    EXPECT_NEAR(P->Time(), EncodeTime(10, 30, 0, 0), 1e-6);
}

TEST_F(PickerTest, DateAndTimeEnterValidates) {
    // Captured by reference, so changing it between the two Enter presses changes the handler's
    // answer.
    bool Refuse = true;
    std::vector<String> Seen;
    Grid->OnCellValidate = [&](TObject*, Integer, Integer, String& Value, bool& Valid) {
        Seen.push_back(Value);
        Valid = !Refuse;
    };
    const TDateTime Start = Day(2024, 3, 5) + EncodeTime(10, 30, 0, 0);
    Open(edDateTimeEdit, DateToStr(Start) + u" " + TimeToStr(Start));
    Grid->DateAndTimePicker()->SetDate(Day(2024, 3, 7));
    const String Expected = DateToStr(Day(2024, 3, 7)) + u" " + TimeToStr(Start);
    Key(VK_RETURN);
    EXPECT_TRUE(Grid->EditMode());
    Refuse = false;
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    // Each Enter asks exactly once, and the second time with the same text: a refusal must not
    // reset what the editor holds.
    EXPECT_EQ(Seen, (std::vector<String>{Expected, Expected}));
    EXPECT_EQ(Cell(), Expected);
}

// ---- Edit with a button, value with a unit ------------------------------------------

TEST_F(PickerTest, NumericEditButtonTakesOneLeadingMinus) {
    // A minus is taken only at the start and only once: "12" with the caret at 0 becomes "-12",
    // but at 1, or in front of an existing minus, the text stays and the editor beeps.
    struct Case {
        const char16_t* Start;
        Integer Caret;
        char16_t Ch;
        const char16_t* Result;
        bool Beeps;
    } Cases[] = {
        {u"12", 1, u'-', u"12", true}, {u"12", 0, u'-', u"-12", false}, {u"-12", 0, u'-', u"-12", true},
        {u"12", 2, u'x', u"12", true}, {u"12", 2, u'3', u"123", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(Narrow(C.Start) + " at " + std::to_string(C.Caret));
        Open(edNumericEditBtn, C.Start);
        TGridEditBtn* E = Grid->BtnEdit();
        E->SetSelStart(C.Caret);
        // The counter is a running total, so each round compares the difference.
        const Integer Beeps = EditorBeepCount();
        // Sends the character straight to the editor's window, so the character filter is tested
        // without a key press before it.
        SendMessage(E->Handle(), WM_CHAR, WPARAM(C.Ch), 0);
        Pump();
        EXPECT_EQ(E->Text(), String(C.Result));
        EXPECT_EQ(EditorBeepCount() - Beeps, C.Beeps ? 1 : 0);
        Key(VK_ESCAPE);
        Grid->FocusCell(1, 1);
        Pump();
    }
}

TEST_F(PickerTest, PasteIntoEditButtonCutsOneTrailingLineBreak) {
    struct Case {
        const char16_t* Clip;
        bool Allow;
        const char16_t* Result;
    } Cases[] = {
        {u"abc\r\n", true, u"xabc"},
        {u"abc\n", true, u"xabc"},
        {u"a\r\nb", true, u"xa\r\nb"},
        {u"abc", false, u"x"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(Narrow(C.Clip));
        // Set anew each round so that its answer follows the current case; when it disallows the
        // paste, the text stays "x".
        Grid->OnClipboardPaste = [&](TObject*, bool& Allow) { Allow = C.Allow; };
        Clipboard()->SetAsText(C.Clip);
        Open(edEditBtn, u"x");
        TGridEditBtn* E = Grid->BtnEdit();
        // With the caret behind the x the clipboard text is appended, giving "xabc".
        E->SetSelStart(1);
        SendMessage(E->Handle(), WM_PASTE, 0, 0);
        EXPECT_EQ(E->Text(), String(C.Result));
        Key(VK_ESCAPE);
        Grid->FocusCell(1, 1);
        Pump();
    }
}

TEST_F(PickerTest, EditButtonClickTakesTheEllipsisTextAndMayStop) {
    Integer Clicks = 0;
    // S comes in with the editor's text and goes back changed: "a" becomes "picked a".
    Grid->OnEllipsClick = [&](TObject* Sender, Integer ACol, Integer ARow, String& S) {
        EXPECT_EQ(Sender, Grid);
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        ++Clicks;
        S = u"picked " + S;
    };
    Open(edEditBtn, u"a");
    TGridEditBtn* E = Grid->BtnEdit();
    E->DoClickBtn(E);
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_EQ(E->Text(), u"picked a");
    // All 8 characters of "picked a" are selected.
    EXPECT_EQ(E->SelLength(), 8);
    Key(VK_ESCAPE);
    EXPECT_EQ(Cell(), u"a");

    Grid->FocusCell(1, 1);
    // From here a button click also ends the edit, so "picked b" reaches the cell with no Enter.
    E->SetStopEditAfterClick(true);
    Open(edEditBtn, u"b");
    E->DoClickBtn(E);
    Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Cell(), u"picked b");
    EXPECT_EQ(Clicks, 2);
}

TEST_F(PickerTest, UnitEditSplitsTheCellAndEscapeRestoresIt) {
    TGridUnitEditBtn* U = Grid->BtnUnitEdit();
    // The units are listed before the editor opens, ready for the cell's text to be split into
    // number and unit.
    U->Units()->Add(u"kg");
    U->Units()->Add(u"g");
    Open(edUnitEditBtn, u"5kg");
    EXPECT_EQ(U->Text(), u"5");
    EXPECT_EQ(U->UnitID(), u"kg");
    U->SetText(u"7");
    U->SetUnitID(u"g");
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditMode());
    // Escape clears the unit in the editor, while the cell keeps number and unit as they were.
    EXPECT_EQ(U->UnitID(), u"");
    EXPECT_EQ(Cell(), u"5kg");

    Grid->FocusCell(1, 1);
    Open(edUnitEditBtn, u"5kg");
    U->SetText(u"7");
    U->SetUnitID(u"g");
    // Number and unit are joined with no space between them: 7 and g are stored as "7g".
    Key(VK_RETURN);
    EXPECT_EQ(Cell(), u"7g");
}

// A unit chosen in the unit editor with keys (F4 opens its unit menu, Down
// and Enter pick) reaches OnUnitChanged with the grid, the cell and the new
// unit; the cell takes the value with that unit as the edit ends.
TEST_F(PickerTest, AUnitChosenWithKeysReachesOnUnitChanged) {
    struct TChange {
        TObject* Sender;
        Integer Col, Row;
        String Unit;
    };
    std::vector<TChange> Changes;
    Grid->OnUnitChanged = [&](TObject* Sender, Integer ACol, Integer ARow, const String& NewUnit) {
        Changes.push_back({Sender, ACol, ARow, NewUnit});
    };
    // The order matters: kg is the third item, so three Downs reach it, the first of them landing
    // on m.
    for (const char16_t* Unit : {u"m", u"mm", u"kg"}) Grid->BtnUnitEdit()->Units()->Add(Unit);
    Open(edUnitEditBtn, u"12mm");
    TGridUnitEditBtn* U = Grid->BtnUnitEdit();
    ASSERT_EQ(Grid->EditCtrl(), U);
    EXPECT_EQ(U->UnitID(), u"mm");
    // The menu's third item, with keys while it tracks.
    std::deque<Integer> Keys{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
    // The menu is still tracking while Key(VK_F4) runs, so the keys that work it can't follow that
    // call; they are fed in whenever the input goes idle.
    Input().SetIdleHandler([&] {
        if (!IsMenuTracking() || Keys.empty()) return;
        const Integer K = Keys.front();
        // Taken off the queue before it is typed, so an idle call made during TypeKey goes on to
        // the next key and doesn't repeat this one.
        Keys.pop_front();
        Input().TypeKey(K);
    });
    Key(VK_F4);
    // The handler refers to the local Keys, so it must be gone before the test returns.
    Input().SetIdleHandler(nullptr);
    EXPECT_TRUE(Keys.empty());
    // Passing over m and mm reports nothing; only the pick does. The assertion also guards the
    // reads of Changes[0].
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0].Sender, Grid);
    EXPECT_EQ(Changes[0].Col, 1);
    EXPECT_EQ(Changes[0].Row, 1);
    EXPECT_EQ(Changes[0].Unit, u"kg");
    EXPECT_TRUE(Grid->EditMode());
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Cell(), u"12kg");
}

TEST_F(PickerTest, EditButtonWalksToTheNeighbourCellAtTheTextsEdges) {
    Grid->Navigation()->PlainSettings().CursorWalkEditor = true;
    // The neighbour cell is to be focused without opening its editor, hence the checks that edit
    // mode is off after each walk.
    Grid->Navigation()->PlainSettings().CursorWalkAlwaysEdit = false;
    Open(edEditBtn, u"ab");
    TGridEditBtn* E = Grid->BtnEdit();
    E->SetSelStart(0);
    // The text becomes "cab" with the caret at 1. The first Right takes it to 2, the second to 3,
    // the end, and that press already leaves the cell.
    Type(u"c");
    Key(VK_RIGHT); // not yet at the end
    EXPECT_TRUE(Grid->EditMode());
    Key(VK_RIGHT); // the caret reaches the end: on to the next cell
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Cell(), u"cab");

    Grid->FocusCell(2, 1);
    Pump();
    // Open works on cell (1, 1) only, so this cell is filled and opened by hand; the same editor
    // control E appears here.
    Grid->SetCells(2, 1, u"xy");
    Key(VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    // Leftwards the rule differs: the first Left goes from 1 to 0 and stays, and only a Left
    // pressed at 0 leaves the cell.
    E->SetSelStart(1);
    Key(VK_LEFT); // the caret was not at the start when the key went down
    EXPECT_TRUE(Grid->EditMode());
    Key(VK_LEFT);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(PickerTest, EditorsReportTheirChangesToTheGrid) {
    std::vector<String> Changes;
    Grid->OnEditChange = [&](TObject* Sender, Integer ACol, Integer ARow, const String& Value) {
        EXPECT_EQ(Sender, Grid);
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        Changes.push_back(Value);
    };
    Open(edSpinEdit, u"5");
    Key(VK_PRIOR);
    Key(VK_ESCAPE);
    Grid->FocusCell(1, 1);
    Open(edEditBtn, u"a");
    Type(u"b");
    Key(VK_ESCAPE);
    Grid->FocusCell(1, 1);
    Open(edDateEdit, DateToStr(Day(2024, 3, 5)));
    // Drops the reports of the edits above and of the opening, so that the list holds what the Up
    // key alone causes.
    Changes.clear();
    Key(VK_UP);
    EXPECT_EQ(Changes, std::vector<String>{DateToStr(Grid->DateTimePicker()->Date())});
    Key(VK_ESCAPE);

    std::vector<TDateTime> Times;
    Grid->OnDateTimeChange = [&](TObject*, Integer, Integer, TDateTime Value) { Times.push_back(Value); };
    Grid->FocusCell(1, 1);
    const TDateTime Start = Day(2024, 3, 5) + EncodeTime(10, 30, 0, 0);
    Open(edDateTimeEdit, DateToStr(Start) + u" " + TimeToStr(Start));
    // Puts the keyboard in the time part, so Up steps the time there.
    Grid->DateAndTimePicker()->TimePicker()->SetFocus();
    Pump();
    Key(VK_UP);
    ASSERT_EQ(Times.size(), 1u);
    EXPECT_NE(Times[0], Start);
    Key(VK_ESCAPE);
}

TEST_F(PickerTest, DirectDateCloseEndsTheEditWhenTheCalendarCloses) {
    std::vector<std::string> Events;
    // This handler takes the row before the column, unlike the other cell events here; the log
    // writes the column first.
    Grid->OnDatePickerDropDown = [&](TObject*, Integer ARow, Integer ACol) {
        Events.push_back("drop " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    Grid->OnDatePickerCloseUp = [&](TObject*, Integer, Integer) { Events.push_back("close"); };
    Grid->MouseActions()->PlainSettings().DirectDateClose = true;
    Open(edDateEdit, DateToStr(Day(2024, 3, 5)));
    TGridDatePicker* P = Grid->DateTimePicker();
    P->SetDroppedDown(true);
    Pump();
    EXPECT_TRUE(Grid->EditMode());
    // Closing the calendar is all that ends the edit: no key is pressed and the focus is not moved
    // by the test.
    P->SetDroppedDown(false);
    Pump();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Events, (std::vector<std::string>{"drop 1,1", "close"}));
}

} // namespace
