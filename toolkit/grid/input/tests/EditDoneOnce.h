#pragma once
// One edit of a cell, ended by each way the user or the program can end it:
// a key that leaves the cell (or one the editor keeps), the wheel, a click
// on another cell, on the fixed column, on another control, another form
// activated, or the program moving the current cell by any of its setters;
// for every editor kind, under every way the grid shows its editor, with
// and without the program refusing the moves or the typed value. Whatever
// the kind, the way and the setting, the typed text lands in the edited
// cell only, no other cell changes, and the edit reports that it is done
// exactly once, for its own cell; no done event names a cell not edited.
// Shared by the string grid's and the column grid's tests.

#include "EditingDriver.h"
#include "grid/GridPickerEditors.h"
#include "grid/HoverButtons.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/Convert.h"
#include "rtl/TypeInfo.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace edit_done_once {

enum class Route {
    Enter, Tab, ShiftTab, Down, Up, PageDown, PageUp, Home, End, CtrlHome, CtrlEnd, Wheel,
    ClickOtherRow, ClickSameRow, ClickFixedCol, OtherControl, Deactivate, HoverThenClick,
    RowThenCol, ColThenRow, GotoCell, MoveToCell, FocusCell, SetSelection, SelectRows, SelectRange, EditCell,
    // Ways out of an edit that the table above leaves to its own tests:
    // Escape, the program's SetRow, and the structure calls that take the
    // edited line out of view.
    Escape, SetRow, SuppressRow, SuppressColumn, HideRow, HideColumn, ZeroRowHeight, ZeroColWidth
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
    {Route::ClickFixedCol, "a click on the fixed cell 0,10", 0, 0},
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

// Every way an edit ends, for the edits the program writes under: the keys,
// a click, the program's moves and the structure calls.
inline const RouteCase EndingRoutes[] = {
    {Route::Enter, "Enter", winapi::VK_RETURN, 0},
    {Route::Tab, "Tab", winapi::VK_TAB, 0},
    {Route::ShiftTab, "Shift+Tab", winapi::VK_TAB, winapi::VK_SHIFT},
    {Route::Down, "Down", winapi::VK_DOWN, 0},
    {Route::Up, "Up", winapi::VK_UP, 0},
    {Route::PageDown, "PageDown", winapi::VK_NEXT, 0},
    {Route::PageUp, "PageUp", winapi::VK_PRIOR, 0},
    {Route::Escape, "Escape", winapi::VK_ESCAPE, 0},
    {Route::ClickOtherRow, "a click on 2,10", 0, 0},
    {Route::FocusCell, "FocusCell", 0, 0},
    {Route::SetRow, "SetRow", 0, 0},
    {Route::SuppressRow, "SuppressRow of the edited row", 0, 0},
    {Route::SuppressColumn, "SuppressColumn of the edited column", 0, 0},
    {Route::HideRow, "HideRow of the edited row", 0, 0},
    {Route::HideColumn, "HideColumn of the edited column", 0, 0},
    {Route::ZeroRowHeight, "the edited row's height set to 0", 0, 0},
    {Route::ZeroColWidth, "the edited column's width set to 0", 0, 0},
};
// The structure calls: the edited line goes out of view.
inline bool TakesLineAway(Route R) {
    return R >= Route::SuppressRow;
}

// (The ways out past the first 32 are none an editor keeps: no bit.)
constexpr unsigned Bit(Route R) {
    return unsigned(R) < 32 ? 1u << unsigned(R) : 0u;
}
constexpr unsigned UpDown = Bit(Route::Up) | Bit(Route::Down);
constexpr unsigned Pages = Bit(Route::PageUp) | Bit(Route::PageDown);
constexpr unsigned HomeKeys = Bit(Route::Home) | Bit(Route::CtrlHome);
constexpr unsigned EndKeys = Bit(Route::End) | Bit(Route::CtrlEnd);
constexpr unsigned Caret = HomeKeys | EndKeys;
// The routes by which the program moves the current cell.
constexpr unsigned ProgramMoves = Bit(Route::RowThenCol) | Bit(Route::ColThenRow) | Bit(Route::GotoCell) |
                                  Bit(Route::MoveToCell) | Bit(Route::FocusCell) | Bit(Route::SetSelection) |
                                  Bit(Route::SelectRows) | Bit(Route::SelectRange) | Bit(Route::EditCell);
// The program's selection setters (FocusCell places the selection), which
// no current-cell query can refuse.
constexpr unsigned SelectionSetters =
    Bit(Route::FocusCell) | Bit(Route::SetSelection) | Bit(Route::SelectRows) | Bit(Route::SelectRange);
// The routes that leave the focus in the grid, on the cell they reach.
constexpr unsigned StaysInGrid = ~(Bit(Route::OtherControl) | Bit(Route::Deactivate));
// Routes that go on to edit the cell they reach, as they do from a cell not
// edited: Tab (with goTabs) and the program's EditCell.
constexpr unsigned OpensNextEdit = Bit(Route::Tab) | Bit(Route::ShiftTab) | Bit(Route::EditCell);

inline bool Has(unsigned Set, Route R) {
    return (Set & Bit(R)) != 0;
}

struct EditedKind {
    TEditorType Kind;
    const char16_t* Start;
    const char16_t* Typed;
    unsigned Kept;                         // routes the editor keeps, the edit going on in its cell
    unsigned EndsInPlace = 0;              // routes whose key ends the edit where it is
    int TabStops = 0;                      // Tabs taken inside the editor before one leaves
    bool SumFinished = false;              // some ways finish a pending sum ("3" or "3.00")
    const char16_t* Unholdable = nullptr;  // a text the editor refuses to leave with
    const char* Variant = nullptr;         // a setting of the grid the kind is edited under
    void (*Tune)(TZirOvararIzazInput&) = nullptr;
};

inline void NoWrapping(TZirOvararIzazInput& G) {
    G.SetWordWrap(false);
}
inline void ListLeavesWithUpDown(TZirOvararIzazInput& G) {
    G.Navigation()->PlainSettings().ComboGetUpDown = false;
}

// The kinds the grid's own text editor serves: it stays with the grid and
// is loaded anew for each cell it edits; Home and End move its caret.
inline const EditedKind TextKinds[] = {
    {edNormal, u"abc", u"q", Caret},      {edNumeric, u"12", u"3", Caret},      {edPositiveNumeric, u"12", u"3", Caret},
    {edFloat, u"1.5", u"9", Caret},       {edPositiveFloat, u"1.5", u"9", Caret}, {edCapital, u"abc", u"q", Caret},
    {edMixedCase, u"abc", u"q", Caret},   {edPassword, u"abc", u"q", Caret},    {edLowerCase, u"abc", u"Q", Caret},
    {edUpperCase, u"abc", u"q", Caret},   {edValidChars, u"abc", u"a", Caret},
};

// Every kind a user types into that has an editor control of its own.
inline const EditedKind SpecialKinds[] = {
    // A spin editor steps its value with the page keys.
    {edSpinEdit, u"7", u"9", Pages | Caret},
    {edFloatSpinEdit, u"1.5", u"9", Pages | Caret},
    // The combo steps its item with the wheel.
    {edComboEdit, u"Apple", u"s", Caret | Bit(Route::Wheel)},
    {edEditBtn, u"abc", u"q", Caret},
    {edUnitEditBtn, u"5kg", u"1", Caret},
    {edMemoDropDown, u"memo", u"q", Caret},
    {edNumericEditBtn, u"12", u"3", Caret},
    {edFloatEditBtn, u"1.5", u"9", Caret},
    {edFloatUnitEditBtn, u"5kg", u"1", Caret},
    // A list picks its items with the cursor keys.
    {edComboList, u"Apples", u"A", UpDown | Pages | Caret | Bit(Route::Wheel)},
    {edComboList, u"Apples", u"A", Pages | Caret | Bit(Route::Wheel), 0, 0, false, nullptr,
     "without ComboGetUpDown", ListLeavesWithUpDown},
    // The pickers step the field under the caret with Up and Down; End is
    // one of their grid keys.
    {edDateEdit, u"02/01/2020", u"3", UpDown | HomeKeys, EndKeys},
    {edDateEditUpDown, u"02/01/2020", u"3", UpDown | HomeKeys, EndKeys},
    {edTimeEdit, u"10:20:30", u"1", UpDown | HomeKeys, EndKeys},
    // Tab from the date part goes to the time part first.
    {edDateTimeEdit, u"02/01/2020 10:20", u"3", UpDown | Caret, 0, 1},
    {edTimeSpinEdit, u"10:20:30", u"1", Caret},
    {edDateSpinEdit, u"02/01/2020", u"03/01/2020", Caret, 0, 0, false, u"3"},
    // Enter starts a new line of the rich text; wrapped text keeps the
    // vertical keys, one line of text leaves with them.
    {edRichEdit, u"rich", u"q", Caret | Bit(Route::Enter) | UpDown | Pages},
    {edRichEdit, u"rich", u"q", Caret | Bit(Route::Enter), 0, 0, false, nullptr, "on one line", NoWrapping},
    {edTrackbarDropDown, u"5", u"7", Caret},
    // Enter and a click elsewhere finish the pending sum.
    {edCalculatorDropDown, u"12", u"3", Caret, 0, 0, true},
    {edTimePickerDropDown, u"10:20", u"11:20", Caret, 0, 0, false, u"1"},
    {edDetailDropDown, u"abc", u"q", Caret},
    {edGridDropDown, u"abc", u"q", Caret},
    // Home is one of the colour picker's grid keys.
    {edColorPickerDropDown, u"clRed", u"b", EndKeys, HomeKeys},
    {edImagePickerDropDown, u"1", u"2", Caret},
    {edNumericUnitEditBtn, u"5kg", u"1", Caret},
    {edMaskEditBtn, u"abc", u"q", Caret},
};

// Kinds with an editor control of their own whose writes back are checked
// under a program writing the cell during the edit.
inline const EditedKind ProgramWrittenSpecialKinds[] = {
    {edSpinEdit, u"7", u"9", Pages | Caret},
    {edFloatSpinEdit, u"1.5", u"9", Pages | Caret},
    {edTimeSpinEdit, u"10:20:30", u"1", Caret},
    {edDateSpinEdit, u"02/01/2020", u"03/01/2020", Caret, 0, 0, false, u"3"},
    {edComboEdit, u"Apple", u"s", Caret | Bit(Route::Wheel)},
    {edDateEdit, u"02/01/2020", u"3", UpDown | HomeKeys, EndKeys},
    {edDateEditUpDown, u"02/01/2020", u"3", UpDown | HomeKeys, EndKeys},
    {edTimeEdit, u"10:20:30", u"1", UpDown | HomeKeys, EndKeys},
    {edDateTimeEdit, u"02/01/2020 10:20", u"3", UpDown | Caret, 0, 1},
    {edEditBtn, u"abc", u"q", Caret},
    {edUnitEditBtn, u"5kg", u"1", Caret},
    {edNumericEditBtn, u"12", u"3", Caret},
    {edFloatEditBtn, u"1.5", u"9", Caret},
    {edMaskEditBtn, u"abc", u"q", Caret},
};

// How the grid shows its editor.
enum class Showing {
    OnDemand,         // F2, typing or a click starts an edit
    AlwaysShown,      // goAlwaysShowEditor set on a loaded grid, as a program does
    AlwaysEdit,       // Navigation.AlwaysEdit (goAlwaysShowEditor read as the grid loads)
    FilledAfterShown, // the editor always shown, the cells filled after it first showed
};
inline const char* NameOf(Showing S) {
    switch (S) {
    case Showing::OnDemand: return "editor on demand";
    case Showing::AlwaysShown: return "goAlwaysShowEditor";
    case Showing::AlwaysEdit: return "Navigation.AlwaysEdit";
    case Showing::FilledAfterShown: return "cells filled after the editor showed";
    }
    return "";
}
inline bool AlwaysShows(Showing S) {
    return S != Showing::OnDemand;
}

// What the program refuses.
enum class Refusing { Nothing, EveryMove, TypedValue };
inline const char* NameOf(Refusing R) {
    switch (R) {
    case Refusing::Nothing: return "";
    case Refusing::EveryMove: return ", OnCellChanging refusing every move";
    case Refusing::TypedValue: return ", OnCellValidate refusing every change";
    }
    return "";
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
constexpr Integer Cols = 5, Rows = 40;

// One run on a grid of 5 columns and 40 rows (column 1 edited with the kind
// under test): sets it up, records its done events, takes a route, checks.
class TEditDoneRun {
public:
    TEditDoneRun(TZirOvararIzazInput& Grid, TForm& Form, THeadlessBackend& Backend, Showing Shows, Refusing Refuses,
                 bool AdvanceOnEnter = false)
        : FGrid(Grid), FForm(Form), FDrive(Backend, Grid), FShows(Shows), FRefuses(Refuses),
          FAdvanceOnEnter(AdvanceOnEnter) {}

    // Before the form shows: the cells, the editor kind, the events, the
    // refusals, the options and another control.
    void Prepare(const EditedKind& Edited) {
        FEdited = &Edited;
        FGrid.SetBounds(0, 0, 560, 300);
        FGrid.SetColCount(Cols);
        FGrid.SetRowCount(Rows);
        for (Integer R = 1; R < Rows; ++R)
            for (Integer C = 1; C < Cols; ++C)
                FModel[{C, R}] = C == EditCol ? String(Edited.Start) : IntToStr(C * 100 + R);
        if (FShows != Showing::FilledAfterShown) Fill();
        FGrid.OnGetEditorType = [Kind = Edited.Kind](TObject*, Integer C, Integer, TEditorType& K) {
            if (C == EditCol) K = Kind;
        };
        FGrid.OnGetEditorProp = [this](TObject*, Integer, Integer, TObject*) {
            FGrid.ClearComboString();
            FGrid.AddComboString(u"Apple");
            FGrid.AddComboString(u"Apples");
        };
        FGrid.BtnUnitEdit()->Units()->Add(u"kg");
        // The characters the valid-characters kind takes.
        FGrid.SetValidChars(u"abcq");
        if (Edited.Tune) Edited.Tune(FGrid);
        if (FAdvanceOnEnter) {
            TNavigationSettings& Nav = FGrid.Navigation()->PlainSettings();
            Nav.AdvanceOnEnter = true;
            Nav.AdvanceOnEnterLoop = false;
        }
        FGrid.OnEditingDone = [this](TObject*) { Done.push_back({FGrid.Col(), FGrid.Row()}); };
        FGrid.OnEditCellDone = [this](TObject*, Integer C, Integer R) { CellDone.push_back({C, R}); };
        if (FRefuses == Refusing::EveryMove)
            FGrid.OnCellChanging = [](TObject*, Integer, Integer, Integer, Integer, bool& Allow) { Allow = false; };
        else
            // A program that watches the moves of the current cell (and allows them).
            FGrid.OnCellChanging = [](TObject*, Integer, Integer, Integer, Integer, bool&) {};
        if (FRefuses == Refusing::TypedValue)
            FGrid.OnCellValidate = [](TObject*, Integer, Integer, String&, bool& Valid) { Valid = false; };
        THoverButtons* HB = FGrid.HoverButtons();
        HB->SetEnabled(true);
        HB->SetRows(hrAll);
        HB->SetColumn(0);
        HB->Buttons()->Add()->SetWidth(20);
        TGridOptions O = FGrid.Options();
        O.Include(goEditing);
        O.Include(goTabs);
        if (FShows == Showing::AlwaysEdit) O.Include(goAlwaysShowEditor);
        FGrid.SetOptions(O);
        FGrid.Loaded();
        if (AlwaysShows(FShows) && FShows != Showing::AlwaysEdit) {
            O = FGrid.Options();
            O.Include(goAlwaysShowEditor);
            FGrid.SetOptions(O);
        }
        FOther = Create<TEdit>(&FForm);
        FOther->SetParent(&FForm);
        FOther->SetBounds(0, 320, 200, 24);
    }

    // After the form shows and the grid has the focus.
    void Shown() {
        FDrive.Pump();
        if (FShows == Showing::FilledAfterShown) Fill();
    }

    // The edit of (EditCol, EditRow) ended by Way, then whatever still edits
    // ended in its cell: checks every cell and every done event. Stored is
    // what the first route (Enter) stored for this kind and setting.
    void Check(const RouteCase& Way, std::optional<String>& Stored) {
        const EditedKind& Edited = *FEdited;
        const std::string Case = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                                 (Edited.Variant ? std::string(" ") + Edited.Variant : "") + " (" +
                                 NameOf(FShows) + NameOf(FRefuses) + ") by " + Way.Name;
        const bool Kept = Has(Edited.Kept, Way.R);
        const bool InPlace = Has(Edited.EndsInPlace, Way.R);
        const bool TabEdits = Way.R == Route::Tab || Way.R == Route::ShiftTab;
        const bool Refused = FRefuses != Refusing::Nothing;
        std::optional<TCell> KeyTarget;
        if (Way.Key && !Kept && !Refused && !AlwaysShows(FShows))
            KeyTarget = InPlace || Way.R == Route::Enter ? TCell{EditCol, EditRow} : KeyTargetWithoutEditor(Way);

        FGrid.FocusCell(EditCol, EditRow);
        FDrive.Pump();
        // An editor that always shows is open already.
        if (!FGrid.EditMode()) FDrive.Key(winapi::VK_F2);
        ASSERT_TRUE(FGrid.EditMode()) << Case << ": no editor";
        ASSERT_EQ(CellList(CellDone), "") << Case << ": done before typing";
        FDrive.Type(Edited.Typed);
        ASSERT_EQ(CellList(CellDone), "") << Case << ": done while typing";
        if (Way.R == Route::Tab)
            for (int Stop = 0; Stop < Edited.TabStops; ++Stop) {
                FDrive.Key(winapi::VK_TAB);
                ASSERT_TRUE(FGrid.EditMode() && At() == TCell(EditCol, EditRow))
                    << Case << ": left at the editor's own stop " << Stop;
            }
        Take(Way);
        const TCell Reached = At();
        const bool Left = Reached != TCell{EditCol, EditRow};
        if (KeyTarget) {
            EXPECT_EQ(CellList({Reached}), CellList({*KeyTarget})) << Case;
        }
        if (Kept) {
            EXPECT_TRUE(FGrid.EditMode() && !Left) << Case << ": the editor gave up what it keeps";
            EXPECT_EQ(CellList(CellDone), "") << Case << ": done while the editor keeps the route";
        }
        if (InPlace && !Refused) {
            EXPECT_FALSE(FGrid.EditMode() && !AlwaysShows(FShows)) << Case << ": the key did not end the edit";
        }
        // A move the program refuses, or one that would take a refused value
        // away, leaves the current cell where it is (the selection setters
        // ask no question the program can refuse).
        const bool Moves = Way.Key || Has(ProgramMoves, Way.R) || Way.R == Route::Wheel ||
                           Way.R == Route::ClickOtherRow || Way.R == Route::ClickSameRow ||
                           Way.R == Route::HoverThenClick;
        if (Moves && (FRefuses == Refusing::TypedValue || (FRefuses == Refusing::EveryMove &&
                                                           !Has(SelectionSetters, Way.R)))) {
            EXPECT_EQ(CellList({Reached}), CellList({{EditCol, EditRow}})) << Case << ": the move went on";
        }
        if (FRefuses == Refusing::TypedValue && Moves && !Kept && Way.R != Route::Enter) {
            EXPECT_TRUE(FGrid.EditMode()) << Case << ": the refused edit closed";
            EXPECT_EQ(CellList(CellDone), "") << Case << ": a refused edit reported done";
        }
        // An edit whose cell the current cell left is over, reported once,
        // for that cell. An editor that always shows opens on the cell
        // reached, with that cell's own text; otherwise only a route that
        // edits the cell it reaches opens one there, as it does from a cell
        // not edited.
        const bool NextEdit = Left && !AlwaysShows(FShows) && Has(OpensNextEdit, Way.R) && FGrid.EditMode();
        if (Left) {
            // (No edit starts on a cell out of view: a selection setter does
            // not scroll it into view.)
            const bool ReachedShows = !FGrid.CellRect(Reached.first, Reached.second).IsEmpty();
            if (AlwaysShows(FShows) && Has(StaysInGrid, Way.R) && ReachedShows) {
                EXPECT_TRUE(FGrid.EditMode()) << Case << ": no editor open at" << CellList({Reached});
            } else if (TabEdits && !Refused) {
                EXPECT_EQ(FGrid.EditMode(), FTabOpensEditor) << Case << ": the editor of" << CellList({Reached});
            } else if (!Has(OpensNextEdit, Way.R) && !AlwaysShows(FShows)) {
                EXPECT_FALSE(FGrid.EditMode()) << Case << ": an editor open at" << CellList({Reached});
            }
            if (FGrid.EditMode() && IsTextKind(Edited.Kind) && FGrid.InplaceEditor() &&
                FGrid.InplaceEditor()->Visible()) {
                EXPECT_EQ(Utf8(FGrid.InplaceEditor()->Text()), Utf8(FModel[Reached])) << Case;
            }
            // (An editor that always shows reports nothing for an edit that
            // left its cell as it was: a picker the typed key does not move.)
            if (!LeftUnchanged()) {
                EXPECT_EQ(Done.size(), 1u) << Case << ": done at" << CellList(Done);
                EXPECT_EQ(CellList(CellDone), CellList({{EditCol, EditRow}})) << Case;
            }
        }
        // Whatever still edits in its own cell ends there: with Enter, or,
        // where Enter is the editor's own key, with a click on another
        // control; a refused value is cancelled; an editor opened on the
        // cell reached is cancelled.
        if (FGrid.EditMode() && !Left && FRefuses != Refusing::TypedValue) {
            if (Has(Edited.Kept, Route::Enter))
                Take(RouteOf(Route::OtherControl));
            else
                FDrive.Key(winapi::VK_RETURN);
        }
        // (An editor that always shows stays open, with nothing to report.)
        for (int i = 0; i < 3 && FGrid.EditMode(); ++i)
            FDrive.Key(winapi::VK_ESCAPE);
        FDrive.Pump();
        std::vector<TCell> Edits{{EditCol, EditRow}};
        if (NextEdit) Edits.push_back(Reached);
        // A refused edit cancelled in an editor that always shows (and so
        // stays) may end without a done event: it changed nothing.
        if (FRefuses == Refusing::TypedValue && AlwaysShows(FShows) && CellDone.empty()) Edits.clear();
        // So may one that left its cell as it was (a list stepped back to the
        // item it opened with, a picker the typed key does not move).
        if (LeftUnchanged()) Edits.clear();
        EXPECT_EQ(Done.size(), Edits.size()) << Case << ": done at" << CellList(Done);
        EXPECT_EQ(CellList(CellDone), CellList(Edits)) << Case;
        String Now = FGrid.Cells(EditCol, EditRow);
        if (FRefuses == Refusing::TypedValue) {
            EXPECT_EQ(Utf8(Now), Utf8(Edited.Start)) << Case << ": a refused value was stored";
        } else if (!Kept) {
            // Every way that ends the edit stores the same value, once it is
            // not the typed value stepped by a route the editor kept.
            if (Edited.SumFinished) Now = FloatToStr(StrToFloat(Now));
            if (!Stored) {
                Stored = Now;
                // (A picker takes no typed text.)
                if (IsTextKind(Edited.Kind)) {
                    EXPECT_NE(Utf8(Now), Utf8(Edited.Start)) << Case << ": the typed text is not in its cell";
                }
            }
            EXPECT_EQ(Utf8(Now), Utf8(*Stored)) << Case << ": stored unlike the other ways";
        }
        EXPECT_EQ(ChangedCells(), "") << Case;
    }

    // A text the editor cannot hold (a date or time left incomplete) keeps
    // the edit in its cell for a key that would leave it: nothing is stored,
    // nothing is done, the current cell stays.
    void CheckUnholdable(const RouteCase& Way) {
        const EditedKind& Edited = *FEdited;
        const std::string Case =
            Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) + " by " + Way.Name;
        FGrid.FocusCell(EditCol, EditRow);
        FDrive.Pump();
        if (!FGrid.EditMode()) FDrive.Key(winapi::VK_F2);
        FDrive.Type(Edited.Unholdable);
        Press(Way);
        EXPECT_TRUE(FGrid.EditMode()) << Case;
        EXPECT_EQ(CellList({At()}), CellList({{EditCol, EditRow}})) << Case;
        EXPECT_EQ(CellList(CellDone), "") << Case;
        FDrive.Key(winapi::VK_ESCAPE);
        EXPECT_FALSE(FGrid.EditMode()) << Case;
        EXPECT_EQ(Utf8(FGrid.Cells(EditCol, EditRow)), Utf8(Edited.Start)) << Case;
        EXPECT_EQ(ChangedCells(), "") << Case;
    }

    // An edit, typed into or left as it opened, the program writing the
    // edited cell meanwhile or not, ended by Way and then, whatever still
    // edits, by Enter and Escape. The cell holds the user's text where the
    // user typed and did not cancel, else the program's value where it wrote
    // one, else its own text: an edit left unchanged, or cancelled, never
    // writes its old text over the program's, and a typed edit kept stores
    // what it stores with no write of the program's (Unwritten: what the same
    // edit stored then). No other cell changes; the edit is done at most
    // once, once where the user changed it and went on, never where an
    // editor goAlwaysShowEditor shows was left unchanged; no line taken out
    // of view leaves an edit running without an editor. Returns the cell's
    // text.
    String CheckProgramValue(const RouteCase& Way, bool Typed, bool ProgramWrites,
                             const std::optional<String>& Unwritten = std::nullopt) {
        const EditedKind& Edited = *FEdited;
        const std::string Case = Utf8(GetEnumName(TypeInfoOf(static_cast<TEditorType*>(nullptr)), Edited.Kind)) +
                                 " (" + NameOf(FShows) + (FAdvanceOnEnter ? ", advance on Enter" : "") +
                                 NameOf(FRefuses) + ")" + (Typed ? ", typed" : ", unchanged") +
                                 (ProgramWrites ? ", the program writing the cell" : "") + ", by " + Way.Name;
        const String ProgramValue = u"new";
        FGrid.FocusCell(EditCol, EditRow);
        FDrive.Pump();
        if (!FGrid.EditMode()) FDrive.Key(winapi::VK_F2);
        EXPECT_TRUE(FGrid.EditMode()) << Case << ": no editor";
        if (!FGrid.EditMode()) return FGrid.Cells(EditCol, EditRow);
        Done.clear();
        CellDone.clear();
        if (Typed) FDrive.Type(Edited.Typed);
        const bool TextKind = IsTextKind(Edited.Kind);
        const String Shown = FGrid.InplaceEditor() ? FGrid.InplaceEditor()->Text() : String();
        if (ProgramWrites) FGrid.SetCells(EditCol, EditRow, ProgramValue);
        Take(Way);
        const TCell Reached = At();
        const bool Left = Reached != TCell{EditCol, EditRow};
        if (TakesLineAway(Way.R) && !AlwaysShows(FShows)) {
            EXPECT_FALSE(FGrid.EditMode()) << Case << ": an edit runs on a line out of view";
        }
        if (TakesLineAway(Way.R)) {
            FGrid.UnHideRowsAll();
            FGrid.UnHideColumnsAll();
            FGrid.UnSuppressAllRows();
            FGrid.UnSuppressAllColumns();
            if (Way.R == Route::ZeroRowHeight) FGrid.SetRowHeights(EditRow, FGrid.DefaultRowHeight());
            if (Way.R == Route::ZeroColWidth) FGrid.SetColWidths(EditCol, FGrid.DefaultColWidth());
            FDrive.Pump();
        }
        // An edit still running in its cell ends with Enter. What is done
        // is counted then: an edit opened on another cell since is not this
        // one, and is cancelled.
        if (FGrid.EditMode() && !Left && !TakesLineAway(Way.R)) FDrive.Key(winapi::VK_RETURN);
        FDrive.Pump();
        const std::vector<TCell> EditedDone = CellDone;
        const size_t DoneCount = Done.size();
        for (int i = 0; i < 3 && FGrid.EditMode(); ++i)
            FDrive.Key(winapi::VK_ESCAPE);
        FDrive.Pump();
        const bool Cancelled = Way.R == Route::Escape;
        const String Before = ProgramWrites ? ProgramValue : String(Edited.Start);
        const String Now = FGrid.Cells(EditCol, EditRow);
        if (!Typed || Cancelled) {
            EXPECT_EQ(Utf8(Now), Utf8(Before)) << Case;
        } else if (TextKind) {
            EXPECT_EQ(Utf8(Now), Utf8(Shown)) << Case << ": the typed text is not in its cell";
        } else {
            EXPECT_NE(Utf8(Now), Utf8(Before)) << Case << ": the typed value is not in its cell";
            if (Unwritten) {
                EXPECT_EQ(Utf8(Now), Utf8(*Unwritten))
                    << Case << ": stored unlike the edit the program left alone";
            }
        }
        EXPECT_LE(DoneCount, 1u) << Case << ": done at" << CellList(Done);
        EXPECT_LE(EditedDone.size(), 1u) << Case << ": done at" << CellList(EditedDone);
        // (An edit whose line leaves the view gives its text back and
        // closes, as the structure calls' own tests check.)
        if (Typed && !Cancelled && !TakesLineAway(Way.R)) {
            EXPECT_EQ(CellList(EditedDone), CellList({{EditCol, EditRow}})) << Case;
        }
        if (!Typed && FShows == Showing::AlwaysShown) {
            EXPECT_EQ(CellList(EditedDone), "") << Case << ": an unchanged edit reported done";
        }
        EXPECT_EQ(ChangedCells(), "") << Case;
        return Now;
    }

    static bool IsTextKind(TEditorType Kind) {
        for (const EditedKind& Text : TextKinds)
            if (Text.Kind == Kind) return true;
        return false;
    }

    static const RouteCase& RouteOf(Route R) {
        for (const RouteCase& Way : Routes)
            if (Way.R == R) return Way;
        return Routes[0];
    }

    TEditingDriver& Drive() { return FDrive; }

    std::vector<TCell> Done, CellDone;

private:
    void Fill() {
        for (const auto& [Cell, Text] : FModel)
            FGrid.SetCells(Cell.first, Cell.second, Text);
    }

    TCell At() const { return {FGrid.Col(), FGrid.Row()}; }

    // An edit under an editor that always shows that reported nothing and
    // left its cell's text as it opened.
    bool LeftUnchanged() const {
        return AlwaysShows(FShows) && CellDone.empty() && FGrid.Cells(EditCol, EditRow) == FEdited->Start;
    }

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
        case Route::ClickFixedCol: {
            // Clear of the hover button at the fixed cell's right edge.
            const TRect Rc = FGrid.CellRect(0, 10);
            FDrive.ClickAt(FGrid.ClientToScreen(TPoint(Rc.Left + 3, (Rc.Top + Rc.Bottom) / 2)));
            break;
        }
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
        case Route::SetRow: FGrid.SetRow(ProgramRow); break;
        case Route::SuppressRow: FGrid.SuppressRow(EditRow); break;
        case Route::SuppressColumn: FGrid.SuppressColumn(EditCol); break;
        case Route::HideRow: FGrid.HideRow(EditRow); break;
        case Route::HideColumn: FGrid.HideColumn(EditCol); break;
        case Route::ZeroRowHeight: FGrid.SetRowHeights(EditRow, 0); break;
        case Route::ZeroColWidth: FGrid.SetColWidths(EditCol, 0); break;
        default: break;
        }
        FDrive.Pump();
    }

    // Where a key takes the current cell from the edited cell with no
    // editor open, and whether it opens one there.
    TCell KeyTargetWithoutEditor(const RouteCase& Way) {
        FGrid.FocusCell(EditCol, EditRow);
        FDrive.Pump();
        Press(Way);
        const TCell Reached = At();
        FTabOpensEditor = FGrid.EditMode();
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
    Showing FShows;
    Refusing FRefuses;
    bool FAdvanceOnEnter = false;
    const EditedKind* FEdited = nullptr;
    TEdit* FOther = nullptr;
    bool FTabOpensEditor = false;
    std::map<TCell, String> FModel;
};

} // namespace edit_done_once
