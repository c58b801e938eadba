// What an edit leaves in its cell, whichever way it ends: masks with and
// without saved literals, empty masked cells, refusals by a click, Space on
// control cells, the unit editor after a refusal, the date editor's open
// calendar, AlwaysEdit after a check box, and a kind whose editor no one
// registered. Keys and clicks go through the headless backend.

#include "EditingDriver.h"
#include "InputTestSupport.h"
#include "grid/EditLink.h"
#include "grid/GridDropDownEditors.h"
#include "grid/GridPickerEditors.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/TypeInfo.h"
#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/SystemMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace winapi;

namespace {

class EditKeepingTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Drive = std::make_unique<TEditingDriver>(static_cast<THeadlessBackend&>(Backend()), *Grid);
        Grid->SetColCount(6);
        Grid->SetRowCount(6);
    }
    void Open(Integer C, Integer R, bool AlwaysEdit = false) {
        Grid->SetBounds(0, 0, 560, 300);
        TGridOptions O = Grid->Options();
        O.Include(goEditing);
        if (AlwaysEdit) O.Include(goAlwaysShowEditor);
        Grid->SetOptions(O);
        Grid->Loaded();
        Show();
        Grid->SetFocus();
        Pump();
        Grid->FocusCell(C, R);
        Pump();
    }
    // Another control on the form below the grid, and goTabs: the set-up
    // of the tables that leave an edit by every route.
    TEdit* AnotherControlAndTabs() {
        auto* Other = Create<TEdit>(Form);
        Other->SetParent(Form);
        Other->SetBounds(0, 320, 100, 24);
        TGridOptions O = Grid->Options();
        O.Include(goTabs);
        Grid->SetOptions(O);
        return Other;
    }
    void Key(Integer Vk, std::initializer_list<Integer> Held = {}) { Drive->Key(Vk, Held); }
    void Type(const String& S) { Drive->Type(S); }
    void ClickCell(Integer C, Integer R) { Drive->ClickCell(C, R); }
    static void RefuseNegative(TObject*, Integer, Integer, String& V, bool& Valid) {
        Valid = V.empty() || V[0] != u'-';
    }
    std::unique_ptr<TEditingDriver> Drive;
};

// ---- Masks: an unchanged edit keeps the cell byte for byte -------------------------

struct MaskCase {
    const char16_t* Mask;
    const char16_t* Value;
};

TEST_F(EditKeepingTest, AnUnchangedMaskedCellIsKeptByEveryEndingKey) {
    const MaskCase Cases[] = {
        {u"(000) 000-0000;0;_", u"5551234567"},
        {u"(000) 000-0000;1;_", u"(555) 123-4567"},
        {u"90-LLL-0000", u"12-JAN-2020"},
        {u"90-LLL-0000;0; ", u"12JAN2020"},
        {u"00:00;1;_", u""},
        {u"!99/99/0000;1; ", u""},
        {u"90-LLL-0000", u""},
        {u"(000) 000-0000;0;_", u""},
        {u">LL-000;0;*", u"AB123"},
        // Texts the mask cannot show as they are: partial, too long, of
        // other characters, of another case, or holding the blank.
        {u"000-000;0;_", u"12"},
        {u"000-000;1;_", u"12-3"},
        {u"000-000;0;_", u"abc"},
        {u"(000) 000-0000;0;_", u"555123456789"},
        {u"!999;0;_", u"12"},
        {u">CCC;0;_", u"abc"},
        {u"LLL;0; ", u"AB"},
        {u"CCC;1;_", u"x_y"},
    };
    const Integer Endings[] = {VK_ESCAPE, VK_RETURN, VK_TAB, VK_UP, VK_DOWN};
    Open(1, 2);
    for (const MaskCase& M : Cases) {
        for (Integer Ending : Endings) {
            SCOPED_TRACE(Utf8(M.Mask) + " '" + Utf8(M.Value) + "' key " + std::to_string(Ending));
            const String Mask = M.Mask;
            Grid->OnGetEditMask = [Mask](TObject*, Integer C, Integer, String& Out) {
                if (C == 1) Out = Mask;
            };
            Grid->SetCells(1, 2, M.Value);
            Grid->FocusCell(1, 2);
            Pump();
            for (int Round = 0; Round < 2; ++Round) {
                Key(VK_F2);
                ASSERT_TRUE(Grid->EditMode());
                Key(Ending);
                EXPECT_EQ(Grid->Cells(1, 2), String(M.Value));
                if (Grid->EditMode()) Key(VK_ESCAPE);
                Grid->FocusCell(1, 2);
                Pump();
            }
        }
    }
}

TEST_F(EditKeepingTest, AMaskedCellLeftByAClickOrAnotherControlIsKept) {
    Grid->OnGetEditMask = [](TObject*, Integer C, Integer, String& Out) {
        if (C == 1) Out = u"(000) 000-0000;0;_";
        if (C == 2) Out = u"90-LLL-0000";
        if (C == 3) Out = u"000-000;0;_";
    };
    Grid->SetCells(1, 1, u"5551234567");
    Grid->SetCells(3, 1, u"abc"); // a text the mask cannot show
    Open(1, 1);
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 320, 100, 24);
    Pump();
    for (Integer C : {1, 2, 3}) {
        Grid->SetFocus();
        Grid->FocusCell(C, 1);
        Pump();
        const String Before = Grid->Cells(C, 1);
        Key(VK_F2);
        ClickCell(4, 3);
        EXPECT_EQ(Grid->Cells(C, 1), Before) << "click, column " << C;
        Grid->FocusCell(C, 1);
        Pump();
        Key(VK_F2);
        Drive->ClickAt(Other->ClientToScreen(TPoint(5, 5)));
        EXPECT_EQ(Grid->Cells(C, 1), Before) << "other control, column " << C;
    }
}

TEST_F(EditKeepingTest, AMaskWithoutSavedLiteralsStoresWhatWasTyped) {
    Grid->OnGetEditMask = [](TObject*, Integer C, Integer, String& Out) {
        if (C == 1) Out = u"(000) 000-0000;0;_";
    };
    Open(1, 1);
    Key(VK_F2);
    Type(u"5551234567");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"5551234567");
    Key(VK_F2);
    Key(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 1), u"5551234567");
}

// ---- Refusal by a click on another cell ---------------------------------------------

TEST_F(EditKeepingTest, AValueRefusedByAClickOrTheWheelStaysInItsEditorAndIsNotStored) {
    const TEditorType Kinds[] = {edNormal, edFloat, edComboEdit, edEditBtn, edUnitEditBtn};
    enum { ClickOnACell, Wheel, ClickOnACheckBox };
    const char* RouteNames[] = {" click", " wheel", " click on a check box"};
    Grid->AddCheckBox(4, 3, false, false);
    for (int Case = 0; Case < 6; ++Case) {
        const bool Title = Case % 2;
        const int Route = Case / 2;
        for (TEditorType Kind : Kinds) {
            SCOPED_TRACE(std::to_string(int(Kind)) + (Title ? " with title" : "") + RouteNames[Route]);
            Grid->SetInvalidEntryTitle(Title ? u"Not below zero" : u"");
            Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& K) {
                if (C == 1) K = Kind;
            };
            Grid->OnCellValidate = RefuseNegative;
            Grid->SetCells(1, 1, u"1.5");
            if (!Grid->Visible() || !Form->Visible()) Open(1, 1);
            Grid->SetFocus();
            Grid->FocusCell(1, 1);
            Pump();
            Key(VK_F2);
            ASSERT_TRUE(Grid->EditMode());
            Key(u'A', {VK_CONTROL});
            if (Kind == edUnitEditBtn) Grid->BtnUnitEdit()->SelectAll();
            Type(u"-8");
            if (Route == Wheel)
                Drive->WheelOverGrid(-120);
            else
                ClickCell(Route == ClickOnACheckBox ? 4 : 5, 3);
            Pump();
            bool Checked = true;
            Grid->GetCheckBoxState(4, 3, Checked);
            EXPECT_FALSE(Checked);
            EXPECT_EQ(Grid->Col(), 1);
            EXPECT_EQ(Grid->Row(), 1);
            EXPECT_TRUE(Grid->EditMode());
            EXPECT_EQ(Grid->Cells(1, 1), u"1.5");
            TWinControl* Editor = Kind == edNormal || Kind == edFloat ? Grid->NormalEdit() : Grid->EditCtrl();
            ASSERT_NE(Editor, nullptr);
            EXPECT_TRUE(Editor->Visible());
            EXPECT_EQ(Editor->Text().substr(0, 2), u"-8");
            Key(VK_ESCAPE);
            EXPECT_EQ(Grid->Cells(1, 1), u"1.5");
            if (Grid->EditMode()) Key(VK_ESCAPE);
        }
    }
}

// ---- Space on control cells ---------------------------------------------------------

TEST_F(EditKeepingTest, SpaceOnAControlCellStartsNoEditAnywhere) {
    enum { CheckBox, RadioList, RadioButton };
    for (int Control : {CheckBox, RadioList, RadioButton}) {
        for (bool ByClick : {false, true}) {
            SCOPED_TRACE(std::to_string(Control) + (ByClick ? " click" : " right"));
            Grid->SetColCount(1);
            Grid->SetColCount(6);
            if (Control == CheckBox) Grid->AddCheckBox(1, 1, false, false);
            if (Control == RadioList) Grid->CreateRadio(1, 1, 1, 0)->Add(u"S");
            if (Control == RadioButton) Grid->AddRadioButton(1, 1);
            Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
                if (C == 2) K = edUnitEditBtn;
            };
            Grid->BtnUnitEdit()->Units()->Clear();
            Grid->BtnUnitEdit()->Units()->Add(u"kg");
            Grid->SetCells(2, 1, u"5kg");
            Grid->SetCells(3, 1, u"abc");
            Open(1, 1);
            Type(u" ");
            EXPECT_FALSE(Grid->EditMode());
            if (ByClick)
                ClickCell(2, 1);
            else
                Key(VK_RIGHT);
            EXPECT_FALSE(Grid->EditMode());
            ClickCell(3, 2);
            EXPECT_EQ(Grid->Cells(2, 1), u"5kg");
            EXPECT_EQ(Grid->Cells(3, 1), u"abc");
            EXPECT_TRUE(Grid->Focused());
            Key(VK_UP);
            EXPECT_EQ(Grid->Row(), 1);
        }
    }
}

// Under AlwaysEdit the text editor was open on another cell when a click
// toggled a control cell: that cell becomes current, so Space toggles it
// again and reaches neither the cell edited before nor the control cell's
// text.
TEST_F(EditKeepingTest, UnderAlwaysEditSpaceAfterAClickOnAControlCellLeavesTheCellEditedBeforeAlone) {
    enum { CheckBox, RadioButton };
    for (int Control : {CheckBox, RadioButton}) {
        SCOPED_TRACE(Control == CheckBox ? "check box" : "radio button");
        Grid->SetColCount(1);
        Grid->SetColCount(6);
        if (Control == CheckBox) Grid->AddCheckBox(3, 1, false, false);
        if (Control == RadioButton) Grid->AddRadioButton(3, 1);
        Grid->SetCells(2, 1, u"abc");
        Grid->SetCells(2, 2, u"xyz");
        Open(2, 2, true);
        ClickCell(2, 1);
        ASSERT_TRUE(Grid->EditMode());
        ClickCell(3, 1);
        EXPECT_EQ(Grid->Col(), 3);
        EXPECT_EQ(Grid->Row(), 1);
        EXPECT_FALSE(Grid->EditMode());
        const String Text = Grid->Cells(3, 1);
        Type(u" ");
        EXPECT_FALSE(Grid->EditMode());
        Key(VK_DOWN);
        EXPECT_EQ(Grid->Cells(2, 1), u"abc");
        EXPECT_EQ(Grid->Cells(2, 2), u"xyz");
        EXPECT_EQ(Grid->Cells(3, 1), Text);
        EXPECT_EQ(Grid->Row(), 2);
        EXPECT_TRUE(Grid->Focused() || Grid->EditMode());
        if (Grid->EditMode()) Key(VK_ESCAPE);
    }
}

// ---- AlwaysEdit: the cell current when the grid takes the keyboard -------------------

// Under AlwaysEdit the grid shows the editor of its current cell as the
// option is set (before its form shows) and as it takes the keyboard; a click on another cell (or a wheel
// notch, which moves the current cell) and an edit there leave that first cell as it was, whatever its kind.
TEST_F(EditKeepingTest, UnderAlwaysEditTheFirstCurrentCellIsKeptWhenAClickOrTheWheelLeavesIt) {
    struct KindCase {
        TEditorType Kind;
        const char16_t* Value;
    };
    const KindCase Cases[] = {
        {edMemoDropDown, u"memo"},    {edMemoDropDown, u""},        {edComboList, u"Durian"},
        {edComboList, u""},           {edDetailDropDown, u""},      {edDetailDropDown, u"Apple"},
        {edDateEdit, u"3/5/2026"},    {edControlDropDown, u"abc"},  {edPassword, u"secret"},
        {edNormal, u"abc"},           {edCalculatorDropDown, u"5"}, {edTimePickerDropDown, u"10:15:00"},
        {edColorPickerDropDown, u""}, {edSpinEdit, u"7"},           {edRichEdit, u"rich"},
    };
    for (bool ByWheel : {false, true}) {
        for (const KindCase& K : Cases) {
            SCOPED_TRACE(Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K.Kind)) + " '" +
                         Utf8(K.Value) + (ByWheel ? "' wheel" : "' click"));
            TearDown();
            SetUp();
            const TEditorType Kind = K.Kind;
            Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& Out) {
                if (C == 1) Out = Kind;
            };
            Grid->OnGetEditorProp = [this](TObject*, Integer C, Integer, TObject*) {
                if (C != 1) return;
                Grid->ClearComboString();
                Grid->AddComboString(u"Apple");
                Grid->AddComboString(u"Banana");
            };
            Grid->SetCells(1, 1, K.Value);
            Grid->SetCells(1, 2, u"abc");
            Grid->SetCells(3, 3, u"abc");
            Open(1, 1, true);
            if (!Grid->EditMode()) Key(VK_F2);
            if (ByWheel)
                Drive->WheelOverGrid(-120);
            else
                ClickCell(3, 3);
            EXPECT_EQ(Grid->Cells(1, 1), String(K.Value)) << "after the move";
            if (ByWheel) continue;
            if (!Grid->EditMode()) Key(VK_F2);
            Type(u"5");
            Key(VK_DOWN);
            EXPECT_EQ(Grid->Cells(1, 1), String(K.Value));
            EXPECT_EQ(Grid->Cells(3, 3), u"5");
        }
    }
}

// ---- Unchanged special edits --------------------------------------------------------

// A special editor opened and left without a change keeps its cell byte for
// byte, whatever way it is left.
TEST_F(EditKeepingTest, AnUnchangedSpecialEditKeepsItsCellByEveryRoute) {
    struct KindCase {
        TEditorType Kind;
        const char16_t* Value;
    };
    const KindCase Cases[] = {
        {edTrackbarDropDown, u""},
        {edTrackbarDropDown, u"5"},
        {edDateTimeEdit, u"3/5/2026 10:15:00"},
        {edTimeEdit, u"10:15:00"},
        {edDateEdit, u"3/5/2026"},
        {edMemoDropDown, u"memo"},
        {edCalculatorDropDown, u""},
        {edCalculatorDropDown, u"5"},
        {edTimePickerDropDown, u"10:15:00"},
        {edSpinEdit, u"7"},
        {edFloatSpinEdit, u"1.5"},
        {edTimeSpinEdit, u"10:15:00"},
        {edUnitEditBtn, u"5kg"},
        {edControlDropDown, u"abc"},
        // Dates and times written otherwise than the editors write them.
        {edDateEdit, u"12/04/2026"},
        {edDateEditUpDown, u"12/04/2026"},
        {edDateTimeEdit, u"12/04/2026 09:05"},
        {edTimeEdit, u"9:05"},
        {edDateSpinEdit, u"12/04/2026"},
        {edTimeSpinEdit, u"09:05"},
        {edTimePickerDropDown, u"9:05"},
    };
    enum { ByEnter, ByTab, ByShiftTab, ByUp, ByDown, ByClick, ByOther, ByEscape, Routes };
    for (const KindCase& K : Cases) {
        for (int Route = 0; Route < Routes; ++Route) {
            SCOPED_TRACE(Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K.Kind)) + " '" +
                         Utf8(K.Value) + "' route " + std::to_string(Route));
            TearDown();
            SetUp();
            const TEditorType Kind = K.Kind;
            Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& Out) {
                if (C == 2) Out = Kind;
            };
            Grid->BtnUnitEdit()->Units()->Add(u"kg");
            TEdit* Other = AnotherControlAndTabs();
            Grid->SetCells(2, 2, K.Value);
            Open(2, 2);
            Key(VK_F2);
            ASSERT_TRUE(Grid->EditMode());
            switch (Route) {
            case ByEnter:
                Key(VK_RETURN);
                break;
            case ByTab:
                Key(VK_TAB);
                break;
            case ByShiftTab:
                Key(VK_TAB, {VK_SHIFT});
                break;
            case ByUp:
                Key(VK_UP);
                break;
            case ByDown:
                Key(VK_DOWN);
                break;
            case ByClick:
                ClickCell(4, 4);
                break;
            case ByOther:
                Drive->ClickAt(Other->ClientToScreen(TPoint(5, 5)));
                break;
            default:
                Key(VK_ESCAPE);
                break;
            }
            EXPECT_EQ(Grid->Cells(2, 2), String(K.Value));
        }
    }
}

// A date or time editor the user types nothing into writes nothing back,
// whatever form its cell's text has (the editor's own, another it reads, one
// it cannot read, none), whether it opens on demand or always shows
// (goAlwaysShowEditor set by the program on a loaded grid, or
// Navigation.AlwaysEdit, whose editor opens as the grid takes the focus),
// and whichever way the current cell leaves it. Every cell of the column
// holds the text, so the editor opened on the cell reached is checked as it
// closes too; an editor that always shows, left as it opened, reports no
// edit done.
TEST_F(EditKeepingTest, AnUntouchedDateOrTimeEditorWritesNothingBackWhateverItsTextAndWayOut) {
    struct KindTexts {
        TEditorType Kind;
        std::vector<String> Texts;
        bool StepsWithUpDown = false; // a picker steps its field with Up and Down: no way out
    };
    const std::vector<String> Dates = {u"02/01/2020", u"2/1/2020", u"2020-01-02", u"", u"abc"};
    const std::vector<String> Times = {u"09:05:00", u"9:05", u"", u"abc"};
    const KindTexts Kinds[] = {
        {edDateSpinEdit, Dates},
        {edDateEdit, Dates, true},
        {edDateEditUpDown, Dates, true},
        {edTimeSpinEdit, Times},
        {edTimeEdit, Times, true},
        {edDateTimeEdit, {u"02/01/2020 09:05", u"2/1/2020 9:05:00", u"", u"abc"}, true},
    };
    // What an editor shows of a cell in its own form (the first text of its
    // kind): the cell's date or time, not today.
    const TDateTime OwnDate = EncodeDate(2020, 2, 1), OwnTime = EncodeTime(9, 5, 0, 0);
    auto ShowsCellsValue = [&](TEditorType Kind) {
        switch (Kind) {
        case edDateSpinEdit: return Grid->SpinEdit()->DateValue() == OwnDate;
        case edDateEdit:
        case edDateEditUpDown: return std::floor(Grid->DateTimePicker()->DateTime()) == OwnDate;
        case edTimeEdit: {
            const TDateTime Shown = Grid->DateTimePicker()->DateTime();
            return std::abs(Shown - std::floor(Shown) - OwnTime) < 1e-6;
        }
        case edDateTimeEdit: return std::abs(Grid->DateAndTimePicker()->DateTime() - (OwnDate + OwnTime)) < 1e-6;
        default: return Utf8(Grid->SpinEdit()->Text()) == "09:05:00";
        }
    };
    enum { OnDemand, AlwaysShowEditor, AlwaysEdit };
    const char* const ShowingNames[] = {"editor on demand", "goAlwaysShowEditor", "Navigation.AlwaysEdit"};
    enum { ByTab, ByShiftTab, ByEnter, ByDown, ByUp, ByClick, ByOtherControl, ByProgram, ByEscape, Routes };
    const char* const RouteNames[] = {"Tab",          "Shift+Tab", "Enter", "Down", "Up", "a click on 3,3",
                                      "a click on another control", "FocusCell(3,4)", "Escape"};
    constexpr Integer Col = 1, Rows = 6;
    for (const KindTexts& K : Kinds)
        for (const String& Text : K.Texts)
            for (const int Shows : {OnDemand, AlwaysShowEditor, AlwaysEdit})
                for (int Route = 0; Route < Routes; ++Route) {
                    if ((Route == ByDown || Route == ByUp) && K.StepsWithUpDown) continue;
                    const std::string Case =
                        Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K.Kind)) + " '" +
                        Utf8(Text) + "' (" + ShowingNames[Shows] + ") by " + RouteNames[Route];
                    TearDown();
                    SetUp();
                    const TEditorType Kind = K.Kind;
                    Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& Out) {
                        if (C == Col) Out = Kind;
                    };
                    std::vector<TPoint> Done;
                    Grid->OnEditCellDone = [&Done](TObject*, Integer C, Integer R) { Done.push_back({C, R}); };
                    TEdit* Other = AnotherControlAndTabs();
                    for (Integer R = 1; R < Rows; ++R)
                        Grid->SetCells(Col, R, Text);
                    // (Up from the first row goes nowhere: the edit starts
                    // on the second.)
                    Open(Col, 2, Shows == AlwaysEdit);
                    if (Shows == AlwaysShowEditor) {
                        TGridOptions O = Grid->Options();
                        O.Include(goAlwaysShowEditor);
                        Grid->SetOptions(O);
                        Pump();
                    }
                    if (!Grid->EditMode()) Key(VK_F2);
                    ASSERT_TRUE(Grid->EditMode()) << Case;
                    if (Text == K.Texts[0]) {
                        EXPECT_TRUE(ShowsCellsValue(Kind)) << Case << ": shows another value than the cell's";
                    }
                    switch (Route) {
                    case ByEscape: Key(VK_ESCAPE); break;
                    case ByTab: Key(VK_TAB); break;
                    case ByShiftTab: Key(VK_TAB, {VK_SHIFT}); break;
                    case ByEnter: Key(VK_RETURN); break;
                    case ByDown: Key(VK_DOWN); break;
                    case ByUp: Key(VK_UP); break;
                    case ByClick: ClickCell(3, 3); break;
                    case ByOtherControl: Drive->ClickAt(Other->ClientToScreen(TPoint(5, 5))); break;
                    default: Grid->FocusCell(3, 4); break;
                    }
                    Pump();
                    // Whatever edit is open now ends by the focus leaving.
                    Drive->ClickAt(Other->ClientToScreen(TPoint(5, 5)));
                    Pump();
                    for (Integer R = 1; R < Rows; ++R)
                        EXPECT_EQ(Utf8(Grid->Cells(Col, R)), Utf8(Text)) << Case << ": row " << R;
                    if (Shows != OnDemand) {
                        std::string At;
                        for (const TPoint& P : Done)
                            At += " " + std::to_string(P.X) + "," + std::to_string(P.Y);
                        EXPECT_EQ(At, "") << Case << ": an unchanged edit reported done";
                    }
                }
}

// A date left as it was through its calendar, opened by key or at once and
// closed by a key, keeps its cell as written.
TEST_F(EditKeepingTest, AnUnchangedDateKeepsItsCellThroughItsCalendar) {
    struct DateCase {
        TEditorType Kind;
        const char16_t* Value;
    };
    const DateCase Cases[] = {{edDateEdit, u"12/04/2026"}, {edDateEdit, u"1/2/2026 00:00"}};
    enum { EnterInCalendar, EscapeInCalendar, DroppedAtOnce, Routes };
    for (const DateCase& K : Cases) {
        for (int Route = 0; Route < Routes; ++Route) {
            SCOPED_TRACE("'" + Utf8(K.Value) + "' route " + std::to_string(Route));
            TearDown();
            SetUp();
            const TEditorType Kind = K.Kind;
            Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& Out) {
                if (C == 2) Out = Kind;
            };
            Grid->MouseActions()->PlainSettings().DirectDateDrop = Route == DroppedAtOnce;
            Grid->SetCells(2, 2, K.Value);
            Open(2, 2);
            Key(VK_F2);
            ASSERT_TRUE(Grid->EditMode());
            if (Route != DroppedAtOnce) Key(VK_F4);
            ASSERT_TRUE(Grid->MadeDatePicker()->DroppedDown());
            switch (Route) {
            case EnterInCalendar:
            case DroppedAtOnce:
                Key(VK_RETURN);
                Key(VK_RETURN);
                break;
            default:
                Key(VK_ESCAPE);
                Key(VK_RETURN);
                break;
            }
            EXPECT_FALSE(Grid->EditMode());
            EXPECT_EQ(Grid->Cells(2, 2), String(K.Value));
        }
    }
}

// Under AlwaysEdit every date and time editor opens as the current cell
// comes to it and closes as it leaves: passing through changes no cell.
TEST_F(EditKeepingTest, UnderAlwaysEditPassingThroughDateAndTimeCellsChangesNone) {
    struct KindCase {
        TEditorType Kind;
        const char16_t* Value;
    };
    const KindCase Cases[] = {
        {edDateEdit, u"12/04/2026"},          {edDateEditUpDown, u"12/04/2026"}, {edTimeEdit, u"9:05"},
        {edDateTimeEdit, u"12/04/2026 9:05"}, {edDateSpinEdit, u"12/04/2026"},   {edTimeSpinEdit, u"09:05"},
        {edTimePickerDropDown, u"9:05"},
    };
    for (const KindCase& K : Cases) {
        SCOPED_TRACE(Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K.Kind)));
        TearDown();
        SetUp();
        const TEditorType Kind = K.Kind;
        Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& Out) {
            if (C == 2) Out = Kind;
        };
        for (Integer R = 1; R < 5; ++R)
            Grid->SetCells(2, R, K.Value);
        Open(1, 1, true);
        Key(VK_RIGHT);
        for (Integer R = 1; R < 4; ++R)
            Key(VK_DOWN);
        Key(VK_RIGHT);
        for (Integer R = 1; R < 5; ++R)
            EXPECT_EQ(Grid->Cells(2, R), String(K.Value)) << "row " << R;
    }
}

// ---- Unit editor after a refusal -----------------------------------------------------

TEST_F(EditKeepingTest, AUnitValueRefusedOnceIsNeverStoredDoubled) {
    for (bool Title : {false, true}) {
        SCOPED_TRACE(Title);
        Grid->SetInvalidEntryTitle(Title ? u"Not below zero" : u"");
        Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == 1) K = edUnitEditBtn;
        };
        Grid->BtnUnitEdit()->Units()->Clear();
        Grid->BtnUnitEdit()->Units()->Add(u"kg");
        Grid->SetCells(1, 1, u"5kg");
        Grid->OnCellValidate = RefuseNegative;
        Open(1, 1);
        Key(VK_F2);
        Grid->BtnUnitEdit()->SelectAll();
        Type(u"-2");
        Key(VK_RETURN);
        EXPECT_EQ(Grid->BtnUnitEdit()->Text(), u"-2");
        EXPECT_EQ(Grid->BtnUnitEdit()->UnitID(), u"kg");
        EXPECT_EQ(Grid->Cells(1, 1), u"5kg");
        Key(VK_RETURN);
        EXPECT_EQ(Grid->Cells(1, 1), u"5kg");
        Grid->BtnUnitEdit()->SelectAll();
        Type(u"7");
        Key(VK_RETURN);
        EXPECT_EQ(Grid->Cells(1, 1), u"7kg");
        if (Grid->EditMode()) Key(VK_ESCAPE);
    }
}

// ---- The date editor's calendar -------------------------------------------------------

TEST_F(EditKeepingTest, TheOpenCalendarTakesEnterAndEscape) {
    Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 1) K = edDateEdit;
    };
    Grid->SetCells(1, 1, u"3/5/2026");
    Open(1, 1);
    Key(VK_F2);
    Key(VK_F4);
    ASSERT_TRUE(Grid->MadeDatePicker()->DroppedDown());
    Key(VK_RIGHT);
    Key(VK_RETURN);
    EXPECT_FALSE(Grid->MadeDatePicker()->DroppedDown());
    EXPECT_EQ(Grid->Cells(1, 1), u"3/5/2026");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"3/6/2026");

    Grid->FocusCell(1, 1);
    Pump();
    Key(VK_F2);
    Key(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(Grid->MadeDatePicker()->DroppedDown());
    Key(VK_RIGHT);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->MadeDatePicker()->DroppedDown());
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"3/6/2026");
}

// ---- AlwaysEdit from a check-box cell ---------------------------------------------------

TEST_F(EditKeepingTest, UnderAlwaysEditEnterFromACheckBoxOpensTheNextCellsEditor) {
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 1) K = edCheckBox;
    };
    Grid->SetCells(1, 1, u"N");
    Grid->SetCells(2, 1, u"abc");
    Grid->SetCells(1, 2, u"N");
    Open(1, 2, true);
    // Up into the check-box cell: its editor opens there with the keyboard.
    Key(VK_UP);
    ASSERT_EQ(Grid->Row(), 1);
    ASSERT_TRUE(Grid->EditMode());
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_TRUE(Grid->EditMode());
    ASSERT_NE(Grid->NormalEdit(), nullptr);
    EXPECT_TRUE(Grid->NormalEdit()->Visible());
    EXPECT_TRUE(Grid->NormalEdit()->Focused());
    EXPECT_EQ(Grid->Cells(1, 1), u"N");
    EXPECT_EQ(Grid->Cells(2, 1), u"abc");
}

// Every editor kind ended by Enter under AlwaysEdit: the next cell opens its
// own editor with the keyboard, and neither cell changes.
TEST_F(EditKeepingTest, UnderAlwaysEditEnterFromEveryEditorKindOpensTheNextCellsEditor) {
    struct KindCase {
        TEditorType Kind;
        const char16_t* Value;
    };
    const KindCase Cases[] = {
        {edNormal, u"abc"},
        {edComboList, u"Apple"},
        {edComboEdit, u"Apple"},
        {edSpinEdit, u"5"},
        {edFloatSpinEdit, u"1.50"},
        {edDateEdit, u"3/5/2026"},
        {edTimeEdit, u"10:15:00"},
        {edDateTimeEdit, u"3/5/2026 10:15:00"},
        {edCheckBox, u"N"},
        {edUnitEditBtn, u"5kg"},
        {edNumericUnitEditBtn, u"5kg"},
        {edFloatUnitEditBtn, u"1.5kg"},
        {edMemoDropDown, u"memo"},
        {edEditBtn, u"abc"},
    };
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->BtnUnitEdit()->Units()->Add(u"kg");
    Grid->OnGetEditorProp = [this](TObject*, Integer C, Integer, TObject*) {
        if (C != 1) return;
        Grid->ClearComboString();
        Grid->AddComboString(u"Apple");
    };
    for (const KindCase& K : Cases) {
        SCOPED_TRACE(Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K.Kind)));
        const TEditorType Kind = K.Kind;
        Grid->OnGetEditorType = [Kind](TObject*, Integer C, Integer, TEditorType& Out) {
            if (C == 1) Out = Kind;
        };
        Grid->SetCells(1, 2, K.Value);
        Grid->SetCells(2, 2, u"xyz");
        Open(1, 2, true);
        if (!Grid->EditMode()) Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        Key(VK_RETURN);
        if (Grid->Col() == 1 && Grid->EditMode()) Key(VK_RETURN); // a pop-up or calculation took the first
        EXPECT_EQ(Grid->Col(), 2);
        EXPECT_TRUE(Grid->EditMode());
        ASSERT_NE(Grid->NormalEdit(), nullptr);
        EXPECT_TRUE(Grid->NormalEdit()->Visible());
        EXPECT_TRUE(Grid->NormalEdit()->Focused());
        EXPECT_EQ(Grid->Cells(1, 2), String(K.Value));
        EXPECT_EQ(Grid->Cells(2, 2), u"xyz");
        for (int i = 0; i < 2 && Grid->EditMode(); ++i)
            Key(VK_ESCAPE);
    }
}

// ---- An edit started on a cell out of view -------------------------------------------

TEST_F(EditKeepingTest, AnEditStartedOnACellOutOfViewBringsItIntoView) {
    Grid->SetColCount(20);
    Grid->SetRowCount(60);
    Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 2) K = edComboList;
        if (C == 3) K = edSpinEdit;
    };
    Grid->OnGetEditorProp = [this](TObject*, Integer C, Integer, TObject*) {
        if (C != 2) return;
        Grid->ClearComboString();
        Grid->AddComboString(u"Apple");
    };
    Grid->SetCells(1, 1, u"abc");
    Grid->SetCells(3, 1, u"4");
    Open(1, 1);
    for (Integer C : {1, 2, 3}) {
        for (bool Sideways : {false, true}) {
            SCOPED_TRACE(std::to_string(C) + (Sideways ? " left col 10" : " top row 20"));
            Grid->FocusCell(C, 1);
            Pump();
            if (Sideways)
                Grid->SetLeftCol(10);
            else
                Grid->SetTopRow(20);
            Pump();
            Key(VK_F2);
            ASSERT_TRUE(Grid->EditMode());
            EXPECT_EQ(Grid->TopRow(), 1);
            EXPECT_LE(Grid->LeftCol(), C);
            TWinControl* Editor = Grid->EditCtrl() ? static_cast<TWinControl*>(Grid->EditCtrl())
                                                   : static_cast<TWinControl*>(Grid->NormalEdit());
            if (C == 1) Editor = Grid->NormalEdit();
            ASSERT_NE(Editor, nullptr);
            EXPECT_TRUE(Editor->Visible());
            EXPECT_TRUE(Editor->Focused());
            const TRect Cell = Grid->CellRect(C, 1);
            EXPECT_GE(Editor->Left(), Cell.Left - 1);
            EXPECT_GE(Editor->Top(), Cell.Top - 1);
            Key(VK_ESCAPE);
        }
    }
    Grid->FocusCell(1, 1);
    Grid->SetTopRow(20);
    Pump();
    Key(VK_F2);
    Type(u"x");
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), u"x");
}

// A window made smaller while a cell is edited: the grid scrolls to the
// edited cell, the editor stays on it inside the client area, and what is
// typed next goes on into that edit — for every editor kind, whichever
// side the window shrinks from, by the grid's own size or its form's.
TEST_F(EditKeepingTest, AnEditedCellStaysInViewWhenTheWindowShrinks) {
    Grid->SetColCount(12);
    Grid->SetRowCount(40);
    Grid->SetDefaultColWidth(70);
    TEditorType Kind = edNormal;
    Grid->OnGetEditorType = [&Kind](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 9) K = Kind;
    };
    Grid->OnGetEditorProp = [this](TObject*, Integer C, Integer, TObject*) {
        if (C != 9) return;
        Grid->ClearComboString();
        Grid->AddComboString(u"Apple");
    };
    struct Shrink {
        const char* Name;
        Integer Width, Height;
        bool ByForm;
    };
    const Shrink Shrinks[] = {
        {"narrower", 250, 300, false},
        {"lower", 560, 90, false},
        {"both", 200, 90, false},
        {"form narrower", 250, 300, true},
    };
    // The editor that shows for the edit: a special kind's own control, a
    // linked one's, or the text editor.
    auto ShownEditor = [this]() -> TWinControl* {
        if (Grid->EditCtrl()) return Grid->EditCtrl();
        if (Grid->EditLink() && Grid->EditLink()->GetEditControl()) return Grid->EditLink()->GetEditControl();
        return Grid->NormalEdit();
    };
    auto HasKeyboard = [](TWinControl* Editor) {
        const HWND Focus = GetFocus();
        return Editor->HandleAllocated() && Focus &&
               (Focus == Editor->Handle() || IsChild(Editor->Handle(), Focus));
    };
    // Kinds whose typed "2" and "3" land in the cell as they are.
    const std::vector<TEditorType> TypedAsIs = {edNormal, edComboEdit, edSpinEdit};
    Open(1, 1);
    std::vector<TEditorType> Followed;
    for (Integer k = edNormal; k <= edMaskEditBtn; ++k) {
        Kind = TEditorType(k);
        const std::string Name = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), k));
        bool Opened = false;
        for (const Shrink& S : Shrinks) {
            SCOPED_TRACE(Name + " " + S.Name);
            Grid->SetAlign(alNone);
            Form->SetBounds(100, 100, 600, 400);
            Grid->SetBounds(0, 0, 560, 300);
            Grid->SetLeftCol(1);
            Grid->SetTopRow(1);
            Grid->SetCells(9, 12, u"");
            Grid->SetFocus();
            Grid->FocusCell(9, 12);
            Pump();
            Key(VK_F2);
            TWinControl* Editor = Grid->EditMode() ? ShownEditor() : nullptr;
            // A kind that shows no editor of its own here (one needing a link
            // or a maker, a button, none) has nothing to follow.
            if (!Editor || !Editor->Visible()) {
                if (Grid->EditMode()) Key(VK_ESCAPE);
                Grid->HideInplaceEdit();
                break;
            }
            Opened = true;
            Type(u"2");
            const TRect Before = Grid->CellRect(9, 12);
            const TRect Placed(Editor->Left() - Before.Left, Editor->Top() - Before.Top,
                               Editor->Left() + Editor->Width() - Before.Right,
                               Editor->Top() + Editor->Height() - Before.Bottom);
            const String Typed = Editor->Text();
            if (S.ByForm) {
                Grid->SetAlign(alClient);
                Pump();
                Form->SetClientWidth(S.Width);
            } else {
                Grid->SetBounds(0, 0, S.Width, S.Height);
            }
            Pump();
            const TRect Cell = Grid->CellRect(9, 12);
            ASSERT_FALSE(Cell.IsEmpty());
            EXPECT_LE(Cell.Right, Grid->ClientWidth());
            EXPECT_LE(Cell.Bottom, Grid->ClientHeight());
            EXPECT_FALSE(Cell == Before) << "the shrink scrolled";
            // The edit goes on in the same editor, over its cell as it was
            // placed there, with what was typed and the keyboard.
            ASSERT_TRUE(Grid->EditMode());
            ASSERT_EQ(ShownEditor(), Editor);
            EXPECT_TRUE(Editor->Visible());
            EXPECT_EQ(TRect(Editor->Left() - Cell.Left, Editor->Top() - Cell.Top,
                            Editor->Left() + Editor->Width() - Cell.Right,
                            Editor->Top() + Editor->Height() - Cell.Bottom),
                      Placed);
            EXPECT_EQ(Editor->Text(), Typed);
            EXPECT_TRUE(HasKeyboard(Editor));
            if (std::find(TypedAsIs.begin(), TypedAsIs.end(), Kind) != TypedAsIs.end()) {
                Type(u"3");
                Key(VK_RETURN);
                EXPECT_FALSE(Grid->EditMode());
                EXPECT_EQ(Grid->Cells(9, 12), u"23") << "the whole edit lands in its cell";
            }
            if (Grid->EditMode()) Key(VK_ESCAPE);
            Grid->HideInplaceEdit();
        }
        if (Opened) Followed.push_back(Kind);
    }
    // Every kind with an editor of its own here was followed.
    for (TEditorType K :
         {edNormal, edSpinEdit, edComboEdit, edComboList, edDateEdit, edTimeEdit, edDateTimeEdit,
          edUnitEditBtn, edFloatSpinEdit, edMemoDropDown, edColorPickerDropDown, edTrackbarDropDown})
        EXPECT_NE(std::find(Followed.begin(), Followed.end(), K), Followed.end())
            << Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), K)) << " showed no editor";
}

// An edit whose cell the scroll bar scrolled out of view goes on out of
// sight; Escape then cancels it: the cell gets its text back, whether the
// edit ran in its own editor or a special one.
TEST_F(EditKeepingTest, EscapeAfterTheEditedCellScrolledAwayRestoresIt) {
    Grid->SetRowCount(60);
    Grid->OnGetEditMask = [](TObject*, Integer C, Integer, String& Out) {
        if (C == 2) Out = u"000-000;0;_";
    };
    Grid->SetCells(1, 2, u"abc");
    Grid->SetCells(2, 2, u"123456");
    Open(1, 2);
    for (Integer C : {1, 2}) {
        SCOPED_TRACE(C == 1 ? "plain" : "masked");
        const String Before = Grid->Cells(C, 2);
        Grid->SetTopRow(1);
        Grid->FocusCell(C, 2);
        Pump();
        Key(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        Key(u'A', {VK_CONTROL});
        Type(u"654321");
        const TPoint Org = Grid->ClientToScreen(TPoint(0, 0));
        const TPoint Down(Org.X + Grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2,
                          Org.Y + Grid->ClientHeight() - GetSystemMetrics(SM_CYVSCROLL) / 2);
        for (int i = 0; i < 12; ++i)
            Drive->ClickAt(Down);
        ASSERT_GT(Grid->TopRow(), 2);
        Key(VK_ESCAPE);
        if (Grid->EditMode()) Key(VK_ESCAPE);
        EXPECT_EQ(Grid->Cells(C, 2), Before);
        EXPECT_FALSE(Grid->EditMode());
    }
}

// ---- A kind whose editor comes from a library no one registered -------------------------

TEST_F(EditKeepingTest, AGridDropDownKindWithoutItsMakerSaysSo) {
    RegisterKelGridDropDownFactory(nullptr);
    Grid->OnGetEditorType = [](TObject*, Integer C, Integer, TEditorType& K) {
        if (C == 1) K = edKelGridDropDown;
    };
    Grid->SetCells(1, 1, u"Banana");
    String Said;
    Application->OnException = [&Said](TObject*, Exception* E) { Said = E->Message(); };
    Open(1, 1);
    Key(VK_F2);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_NE(Said.find(u"edKelGridDropDown"), String::npos) << Utf8(Said);
    EXPECT_NE(Said.find(u"RegisterGridKelGridDropDown()"), String::npos) << Utf8(Said);
    EXPECT_EQ(Grid->Cells(1, 1), u"Banana");
    EXPECT_TRUE(Grid->Focused());
}

} // namespace
