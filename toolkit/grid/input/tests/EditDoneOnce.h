#pragma once
// One edit of a cell, ended by each way the user or the program can end it:
// a key that leaves the cell (or one the editor keeps), the wheel, a click
// elsewhere, another control, another form, or the program moving the
// current cell by any of its setters. Whatever the editor kind and the way,
// the typed text lands in the edited cell once, no other cell changes, and
// the edit reports that it is done exactly once, for its own cell. Shared by
// the string grid's and the column grid's tests.

#include "EditingDriver.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "vcl/StdCtrls.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace edit_done_once {

struct EditedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
};

// The kinds the grid's own text editor serves: it stays with the grid and
// is loaded anew for each cell it edits.
inline const EditedKind TextKinds[] = {
    {edNormal, u"abc", u"q"},        {edNumeric, u"12", u"3"},    {edPositiveNumeric, u"12", u"3"},
    {edFloat, u"1.5", u"9"},         {edPositiveFloat, u"1.5", u"9"}, {edCapital, u"abc", u"q"},
    {edMixedCase, u"abc", u"q"},     {edPassword, u"abc", u"q"},  {edLowerCase, u"abc", u"Q"},
    {edUpperCase, u"abc", u"q"},     {edValidChars, u"abc", u"a"},
};

inline bool IsTextKind(TEditorType Kind) {
    return std::any_of(std::begin(TextKinds), std::end(TextKinds),
                       [Kind](const EditedKind& Text) { return Text.Kind == Kind; });
}

enum class Route {
    Enter, Tab, ShiftTab, Down, Up, PageDown, PageUp, Home, End, CtrlHome, CtrlEnd, Wheel,
    ClickOtherRow, ClickSameRow, OtherControl, Deactivate, HoverThenClick,
    RowThenCol, ColThenRow, GotoCell, MoveToCell, FocusCell, SetSelection, SelectRows, SelectRange, EditCell
};
struct RouteCase {
    Route R;
    const char* Name;
    Integer Key;  // the key of a key route, 0 for the others
    Integer Held; // the modifier held around it, 0 for none
};
inline const RouteCase Routes[] = {
    {Route::Enter, "Enter", winapi::VK_RETURN, 0},
    {Route::Tab, "Tab", winapi::VK_TAB, 0},
    {Route::ShiftTab, "Shift+Tab", winapi::VK_TAB, winapi::VK_SHIFT},
    {Route::Down, "Down", winapi::VK_DOWN, 0},
    {Route::Up, "Up", winapi::VK_UP, 0},
    {Route::PageDown, "PageDown", winapi::VK_NEXT, 0},
    {Route::PageUp, "PageUp", winapi::VK_PRIOR, 0},
    {Route::Home, "Home", winapi::VK_HOME, 0},
    {Route::End, "End", winapi::VK_END, 0},
    {Route::CtrlHome, "Ctrl+Home", winapi::VK_HOME, winapi::VK_CONTROL},
    {Route::CtrlEnd, "Ctrl+End", winapi::VK_END, winapi::VK_CONTROL},
    {Route::Wheel, "a wheel notch down", 0, 0},
    {Route::ClickOtherRow, "a click on 2,10", 0, 0},
    {Route::ClickSameRow, "a click on 3,12", 0, 0},
    {Route::OtherControl, "a click on another control", 0, 0},
    {Route::Deactivate, "another form activated", 0, 0},
    {Route::HoverThenClick, "the pointer over 2,11 then a click there", 0, 0},
    {Route::RowThenCol, "SetRow then SetCol", 0, 0},
    {Route::ColThenRow, "SetCol then SetRow", 0, 0},
    {Route::GotoCell, "GotoCell", 0, 0},
    {Route::MoveToCell, "MoveToCell", 0, 0},
    {Route::FocusCell, "FocusCell", 0, 0},
    {Route::SetSelection, "SetSelection", 0, 0},
    {Route::SelectRows, "SelectRows", 0, 0},
    {Route::SelectRange, "SelectRange", 0, 0},
    {Route::EditCell, "EditCell", 0, 0},
};

// What an editor does with a route it keeps for itself, the edit going on
// in its cell: a spin editor steps its value with the page keys, the combo
// with the wheel; the text editor moves its caret with Home and End, with
// Ctrl too.
enum class Kept { No, Caret, Value };
inline Kept EditorKeeps(TEditorType Kind, Route R) {
    if (Kind == edSpinEdit || Kind == edFloatSpinEdit)
        return R == Route::PageDown || R == Route::PageUp ? Kept::Value : Kept::No;
    if (Kind == edComboEdit || Kind == edComboList) return R == Route::Wheel ? Kept::Value : Kept::No;
    const bool CaretKey = R == Route::Home || R == Route::End || R == Route::CtrlHome || R == Route::CtrlEnd;
    return IsTextKind(Kind) && CaretKey ? Kept::Caret : Kept::No;
}

// Routes that go on to edit the cell they reach, as they do from a cell not
// edited: Tab (with goTabs) and EditCell.
inline bool OpensNextEdit(Route R) {
    return R == Route::Tab || R == Route::ShiftTab || R == Route::EditCell;
}

using TCell = std::pair<Integer, Integer>;

inline std::string CellList(const std::vector<TCell>& List) {
    std::string Out;
    for (const auto& [C, R] : List)
        Out += " (" + std::to_string(C) + "," + std::to_string(R) + ")";
    return Out;
}

// The edited cell stands mid-grid, so every key has somewhere to go; the
// program moves the current cell to (3,16).
constexpr Integer EditCol = 1, EditRow = 12, ProgramCol = 3, ProgramRow = 16;

// One run on a shown grid of 5 columns and 40 rows (column 1 edited with the
// kind under test): fills it, records its done events, takes a route.
class TEditDoneRun {
public:
    TEditDoneRun(TZirOvararIzazInput& Grid, TForm& Form, THeadlessBackend& Backend)
        : FGrid(Grid), FForm(Form), FDrive(Backend, Grid) {}

    // Before the form shows: the cells, the events and another control.
    void Prepare(const EditedKind& Edited) {
        FGrid.SetBounds(0, 0, 560, 300);
        FGrid.SetColCount(5);
        FGrid.SetRowCount(40);
        for (Integer R = 1; R < 40; ++R)
            for (Integer C = 1; C < 5; ++C) {
                const String Text = C == EditCol ? String(Edited.Start) : IntToStr(C * 100 + R);
                FGrid.SetCells(C, R, Text);
                FModel[{C, R}] = Text;
            }
        FGrid.OnEditingDone = [this](TObject*) { Done.push_back({FGrid.Col(), FGrid.Row()}); };
        FGrid.OnEditCellDone = [this](TObject*, Integer C, Integer R) { CellDone.push_back({C, R}); };
        // The characters the valid-characters kind takes.
        FGrid.SetValidChars(u"abcq");
        TGridOptions O = FGrid.Options();
        O.Include(goEditing);
        O.Include(goTabs);
        FGrid.SetOptions(O);
        FOther = Create<TEdit>(&FForm);
        FOther->SetParent(&FForm);
        FOther->SetBounds(0, 320, 200, 24);
    }

    // The edit of (EditCol, EditRow) ended by Way, then whatever still edits
    // ended in its cell: checks every cell and every done event. EnterStored
    // is what Enter stored for this kind (set by the first route, Enter).
    void Check(const EditedKind& Edited, const RouteCase& Way, std::optional<String>& EnterStored) {
        const std::string Case =
            Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) + " by " + Way.Name;
        const Kept Keeps = EditorKeeps(Edited.Kind, Way.R);
        std::optional<TCell> KeyTarget;
        if (Way.Key && Way.R != Route::Enter && Keeps == Kept::No) KeyTarget = KeyTargetWithoutEditor(Way);

        FGrid.FocusCell(EditCol, EditRow);
        FDrive.Pump();
        FDrive.Key(winapi::VK_F2);
        ASSERT_TRUE(FGrid.EditMode()) << Case << ": no editor";
        FDrive.Type(Edited.Typed);
        ASSERT_EQ(CellList(Done), "") << Case << ": done while typing";
        Take(Way);
        const TCell Reached{FGrid.Col(), FGrid.Row()};
        const bool Left = Reached != TCell{EditCol, EditRow};
        if (KeyTarget) {
            EXPECT_EQ(CellList({Reached}), CellList({*KeyTarget})) << Case;
        }
        if (Keeps != Kept::No) {
            EXPECT_TRUE(FGrid.EditMode() && !Left) << Case << ": the editor gave up what it keeps";
        }
        // An edit whose cell the current cell left is over, reported once,
        // for that cell; only a route that edits the cell it reaches opens
        // an editor there, with that cell's own text.
        const bool NextEdit = Left && OpensNextEdit(Way.R) && FGrid.EditMode();
        if (Left) {
            if (!OpensNextEdit(Way.R)) {
                EXPECT_FALSE(FGrid.EditMode()) << Case << ": an editor open at" << CellList({Reached});
            }
            if (NextEdit && FGrid.InplaceEditor() && FGrid.InplaceEditor()->Visible()) {
                EXPECT_EQ(Utf8(FGrid.InplaceEditor()->Text()), Utf8(FModel[Reached])) << Case;
            }
            EXPECT_EQ(Done.size(), 1u) << Case << ": done at" << CellList(Done);
            EXPECT_EQ(CellList(CellDone), CellList({{EditCol, EditRow}})) << Case;
        }
        if (FGrid.EditMode() && !Left) FDrive.Key(winapi::VK_RETURN);
        for (int i = 0; i < 3 && FGrid.EditMode(); ++i)
            FDrive.Key(winapi::VK_ESCAPE);
        FDrive.Pump();
        std::vector<TCell> Edits{{EditCol, EditRow}};
        if (NextEdit) Edits.push_back(Reached);
        EXPECT_EQ(Done.size(), Edits.size()) << Case << ": done at" << CellList(Done);
        EXPECT_EQ(CellList(CellDone), CellList(Edits)) << Case;
        const String Stored = FGrid.Cells(EditCol, EditRow);
        if (Keeps != Kept::Value) {
            if (!EnterStored) {
                EnterStored = Stored;
                EXPECT_NE(Utf8(Stored), Utf8(Edited.Start)) << Case << ": the typed text is not in its cell";
            }
            EXPECT_EQ(Utf8(Stored), Utf8(*EnterStored)) << Case << ": stored unlike Enter";
        }
        EXPECT_EQ(ChangedCells(), "") << Case;
    }

    TEditingDriver& Drive() { return FDrive; }

    std::vector<TCell> Done, CellDone;

private:
    void Press(const RouteCase& Way) {
        if (Way.Held)
            FDrive.Key(Way.Key, {Way.Held});
        else
            FDrive.Key(Way.Key);
    }

    void Take(const RouteCase& Way) {
        if (Way.Key) Press(Way);
        switch (Way.R) {
        case Route::Wheel: FDrive.WheelOverGrid(-120); break;
        case Route::ClickOtherRow: FDrive.ClickCell(2, 10); break;
        case Route::ClickSameRow: FDrive.ClickCell(3, EditRow); break;
        case Route::OtherControl: FDrive.ClickAt(FOther->ClientToScreen(TPoint(10, 10))); break;
        case Route::Deactivate: {
            TForm* Second = Create<TForm>(nullptr);
            Second->SetBounds(700, 100, 200, 200);
            Second->Show();
            FDrive.Pump();
            Second->SetFocus();
            FDrive.Pump();
            Free(Second);
            FDrive.Pump();
            FForm.SetFocus();
            break;
        }
        case Route::HoverThenClick: {
            const TRect Rc = FGrid.CellRect(2, 11);
            const TPoint P = FGrid.ClientToScreen(TPoint((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
            FDrive.Backend().MoveMouse(P.X, P.Y);
            FDrive.Pump();
            FDrive.ClickAt(P);
            break;
        }
        case Route::RowThenCol:
            FGrid.SetRow(ProgramRow);
            FDrive.Pump();
            FGrid.SetCol(ProgramCol);
            break;
        case Route::ColThenRow:
            FGrid.SetCol(ProgramCol);
            FDrive.Pump();
            FGrid.SetRow(ProgramRow);
            break;
        case Route::GotoCell: FGrid.GotoCell(ProgramCol, ProgramRow); break;
        case Route::MoveToCell: FGrid.MoveToCell(ProgramCol, ProgramRow); break;
        case Route::FocusCell: FGrid.FocusCell(ProgramCol, ProgramRow); break;
        case Route::SetSelection:
            FGrid.SetSelection(TGridRect{ProgramCol, ProgramRow, ProgramCol, ProgramRow});
            break;
        case Route::SelectRows: FGrid.SelectRows(ProgramRow, 1); break;
        case Route::SelectRange: FGrid.SelectRange(ProgramCol, ProgramCol, ProgramRow, ProgramRow); break;
        case Route::EditCell: FGrid.EditCell(ProgramCol, ProgramRow); break;
        default: break;
        }
        FDrive.Pump();
    }

    // Where a key takes the current cell from the edited cell with no editor open.
    TCell KeyTargetWithoutEditor(const RouteCase& Way) {
        FGrid.FocusCell(EditCol, EditRow);
        FDrive.Pump();
        Press(Way);
        const TCell Reached{FGrid.Col(), FGrid.Row()};
        if (FGrid.EditMode()) FDrive.Key(winapi::VK_ESCAPE);
        FDrive.Pump();
        Done.clear();
        CellDone.clear();
        return Reached;
    }

    std::string ChangedCells() {
        std::string Out;
        for (const auto& [Cell, Text] : FModel)
            if (Cell != TCell{EditCol, EditRow} && FGrid.Cells(Cell.first, Cell.second) != Text)
                Out += " " + std::to_string(Cell.first) + "," + std::to_string(Cell.second) + " has '" +
                       Utf8(FGrid.Cells(Cell.first, Cell.second)) + "'";
        return Out;
    }

    TZirOvararIzazInput& FGrid;
    TForm& FForm;
    TEditingDriver FDrive;
    TEdit* FOther = nullptr;
    std::map<TCell, String> FModel;
};

} // namespace edit_done_once
