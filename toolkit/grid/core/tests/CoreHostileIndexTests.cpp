// Indexes and counts at the integer limits, negative or past the grid: every
// public operation either acts on what the grid has or refuses before
// anything changes; none overflows (the sanitizer build stops on that), and
// none allocates for rows or columns the grid does not have.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using HostileTest = CoreTest;

// What an operation may change: the counts, every cell, the row flags with
// the room their lists take.
struct TState {
    // These are counts, not lists of rows: a flag that moved from one row to another would leave
    // them equal. StateOf fills them by position, so a new field has to be added at the same place
    // in both.
    Integer Rows, Cols, Total, HiddenCols, Fixed, FixedCols, Modified, Disabled, Selected;
    // The room the flag lists take is compared as well, because a write past the grid could
    // lengthen a list without changing any count.
    size_t FlagEntries;
    // The defaulted comparison below includes this vector, so two states are equal only if their
    // cell texts match in number, order and content.
    std::vector<String> Texts;
    bool operator==(const TState&) const = default;
};

// Takes a snapshot through the grid's public queries, to be compared with a later one. Rows are
// walked up to TotalRowCount, so the disabled flags and texts of hidden rows are part of it. Row
// heights, column widths, pictures and search settings are not, so an operation may change those
// and still count as leaving the grid as it was.
TState StateOf(TTestCore* G) {
    Integer Disabled = 0;
    for (Integer r = 0; r < G->TotalRowCount(); ++r)
        Disabled += G->RowEnabled(r) ? 0 : 1;
    // The initialiser follows the declaration order of TState. Texts starts empty and is filled by
    // the loops below.
    TState S{G->RowCount(),
             G->ColCount(),
             G->TotalRowCount(),
             G->NumHiddenColumns(),
             G->FixedRows(),
             G->FixedCols(),
             G->ModifiedRowCount(),
             Disabled,
             G->SelectedRowCount(),
             G->FlagEntriesHeld(),
             {}};
    // The texts are stored row by row, so with C columns shown the text of column c in row r sits
    // at r * C + c.
    for (Integer r = 0; r < G->TotalRowCount(); ++r)
        for (Integer c = 0; c < G->ColCount(); ++c)
            S.Texts.push_back(G->AllCells(c, r));
    return S;
}

// Gives failure messages a readable state. The texts are not printed, so two states that print
// alike can still differ in a cell; the selection test adds the texts to its answers itself for
// that reason.
std::ostream& operator<<(std::ostream& Out, const TState& S) {
    return Out << "rows " << S.Rows << " cols " << S.Cols << " total " << S.Total << " hidden cols "
               << S.HiddenCols << " fixed " << S.Fixed << "/" << S.FixedCols << " modified " << S.Modified
               << " disabled " << S.Disabled << " selected " << S.Selected << " flag entries "
               << S.FlagEntries;
}

// The set-ups the tables run on: a plain grid of 11 rows and 5 columns, one
// with hidden rows and a hidden column, one with a contracted node and a
// footer row, and one with a persistent disjunct row selection.
constexpr int SetupCount = 4;
// Builds the same grid each time for a given Setup, which lets a test compare two separately made
// grids. Setup 0 gets only the common part. The form owns the grid, and the tests free it after
// each run so that grids do not pile up on the form.
TTestCore* MakeGrid(TForm* Form, int Setup) {
    auto* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(5);
    G->SetRowCount(11);
    // Each text names its own cell, such as "3:7" for column 3, row 7. No two cells are alike, so
    // a row or column that is moved, lost or doubled shows in the snapshot.
    for (Integer r = 0; r < 11; ++r)
        for (Integer c = 0; c < 5; ++c)
            G->SetCells(c, r, IntToStr(c) + u":" + IntToStr(r));
    // One modified and one disabled row give the flag counts a value other than zero, so a flag
    // that gets lost shows up as well as one that is added.
    G->SetRowModified(2, true);
    G->SetRowEnabled(3, false);
    // Hides the disabled row 3 with row 4, so a hidden row carries a flag and the shown row
    // indexes no longer match the real ones from row 3 on. Hiding column 3 does the same for the
    // columns.
    if (Setup == 1) {
        G->HideRows(3, 4);
        G->HideColumns(3, 3);
    }
    // The node spans three rows from row 2, which is also the modified row. Contracting it takes
    // rows out of view by another route than HideRows.
    if (Setup == 2) {
        G->AddNode(2, 3);
        G->ContractNode(2);
        G->SetFixedFooters(1);
    }
    // Row 4 is selected before rows 5 and 6 right below it are hidden, so a list of selected rows
    // and hidden rows exist side by side.
    if (Setup == 3) {
        G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        G->MouseActions()->PlainSettings().RowSelectPersistent = true;
        G->SetRowSelect(4, true);
        G->HideRows(5, 6);
    }
    return G;
}

// Every call either completes or raises and leaves the grid as it was.
TEST_F(HostileTest, EveryOperationOnHostileIndexesCompletesOrRefusesWithoutAChange) {
    // For the 11 rows MakeGrid sets, 10 is the last index, so 11 is the first one past the end and
    // 12 the next. INT_MAX - 1 still allows adding 1 but not 2, which catches sums that INT_MAX
    // alone would not tell apart. The same values also serve as counts, sizes and paddings,
    // depending on the operation.
    const std::vector<Integer> Bad = {INT_MAX, INT_MIN, -1, -2, 12, 11, INT_MAX - 1};
    using Op = std::function<void(TTestCore*, Integer)>;
    // Each entry pairs a name for the failure message with a call that puts i in the place the
    // name shows; the other arguments are ordinary values. The list is not const because the
    // search routes are added to it further down.
    std::vector<std::pair<std::string, Op>> Ops = {
        {"InsertRows(i,1)", [](TTestCore* G, Integer i) { G->InsertRows(i, 1); }},
        {"InsertRows(1,i)", [](TTestCore* G, Integer i) { G->InsertRows(1, i); }},
        {"RemoveRows(i,1)", [](TTestCore* G, Integer i) { G->RemoveRows(i, 1); }},
        {"RemoveRows(1,i)", [](TTestCore* G, Integer i) { G->RemoveRows(1, i); }},
        {"InsertCols(i,1)", [](TTestCore* G, Integer i) { G->InsertCols(i, 1); }},
        {"InsertCols(1,i)", [](TTestCore* G, Integer i) { G->InsertCols(1, i); }},
        {"RemoveCols(i,1)", [](TTestCore* G, Integer i) { G->RemoveCols(i, 1); }},
        {"RemoveCols(1,i)", [](TTestCore* G, Integer i) { G->RemoveCols(1, i); }},
        {"MoveRow(i,2)", [](TTestCore* G, Integer i) { G->MoveRow(i, 2); }},
        {"MoveRow(2,i)", [](TTestCore* G, Integer i) { G->MoveRow(2, i); }},
        {"MoveRows(2,i,1)", [](TTestCore* G, Integer i) { G->MoveRows(2, i, 1); }},
        {"MoveRows(2,3,i)", [](TTestCore* G, Integer i) { G->MoveRows(2, 3, i); }},
        {"MoveRows(i,3,1)", [](TTestCore* G, Integer i) { G->MoveRows(i, 3, 1); }},
        {"SwapRows(i,2)", [](TTestCore* G, Integer i) { G->SwapRows(i, 2); }},
        {"SwapColumns(i,2)", [](TTestCore* G, Integer i) { G->SwapColumns(i, 2); }},
        {"MoveColumn(i,2)", [](TTestCore* G, Integer i) { G->MoveColumn(i, 2); }},
        {"MoveColumn(2,i)", [](TTestCore* G, Integer i) { G->MoveColumn(2, i); }},
        {"HideRows(i,i)", [](TTestCore* G, Integer i) { G->HideRows(i, i); }},
        {"HideRows(2,i)", [](TTestCore* G, Integer i) { G->HideRows(2, i); }},
        {"HideRows(i,3)", [](TTestCore* G, Integer i) { G->HideRows(i, 3); }},
        {"UnHideRows(i,i)", [](TTestCore* G, Integer i) { G->UnHideRows(i, i); }},
        {"UnHideRows(0,i)", [](TTestCore* G, Integer i) { G->UnHideRows(0, i); }},
        {"HideColumns(i,i)", [](TTestCore* G, Integer i) { G->HideColumns(i, i); }},
        {"HideColumns(2,i)", [](TTestCore* G, Integer i) { G->HideColumns(2, i); }},
        {"UnHideColumns(0,i)", [](TTestCore* G, Integer i) { G->UnHideColumns(0, i); }},
        {"AddNode(i,2)", [](TTestCore* G, Integer i) { G->AddNode(i, 2); }},
        {"AddNode(2,i)", [](TTestCore* G, Integer i) { G->AddNode(2, i); }},
        {"ContractNode(i)", [](TTestCore* G, Integer i) { G->ContractNode(i); }},
        {"ExpandNode(i)", [](TTestCore* G, Integer i) { G->ExpandNode(i); }},
        {"Group(i)", [](TTestCore* G, Integer i) { G->Group(i); }},
        {"SubGroup(i)", [](TTestCore* G, Integer i) { G->SubGroup(i); }},
        {"SubUnGroup(i)", [](TTestCore* G, Integer i) { G->SubUnGroup(i); }},
        {"Sort(i)", [](TTestCore* G, Integer i) { G->Sort(i, sdAscending); }},
        {"SortByColumn(i)", [](TTestCore* G, Integer i) { G->SortByColumn(i); }},
        {"SetRowSelect(i)", [](TTestCore* G, Integer i) { G->SetRowSelect(i, true); }},
        {"SetColSelect(i)", [](TTestCore* G, Integer i) { G->SetColSelect(i, true); }},
        {"SetRowModified(i)", [](TTestCore* G, Integer i) { G->SetRowModified(i, true); }},
        {"SetRowEnabled(i)", [](TTestCore* G, Integer i) { G->SetRowEnabled(i, false); }},
        {"SelectRows(i,2)", [](TTestCore* G, Integer i) { G->SelectRows(i, 2); }},
        {"SelectRows(2,i)", [](TTestCore* G, Integer i) { G->SelectRows(2, i); }},
        {"SelectCols(2,i)", [](TTestCore* G, Integer i) { G->SelectCols(2, i); }},
        {"SelectRange(1,2,1,i)", [](TTestCore* G, Integer i) { G->SelectRange(1, 2, 1, i); }},
        {"SelectRange(i,2,1,3)", [](TTestCore* G, Integer i) { G->SelectRange(i, 2, 1, 3); }},
        {"MergeCells(1,1,i,1)", [](TTestCore* G, Integer i) { G->MergeCells(1, 1, i, 1); }},
        {"MergeCells(1,1,1,i)", [](TTestCore* G, Integer i) { G->MergeCells(1, 1, 1, i); }},
        {"MergeCells(i,1,2,2)", [](TTestCore* G, Integer i) { G->MergeCells(i, 1, 2, 2); }},
        {"SplitCells(i,1)", [](TTestCore* G, Integer i) { G->SplitCells(i, 1); }},
        {"ClearRows(i,1)", [](TTestCore* G, Integer i) { G->ClearRows(i, 1); }},
        {"ClearRows(1,i)", [](TTestCore* G, Integer i) { G->ClearRows(1, i); }},
        {"ClearCols(1,i)", [](TTestCore* G, Integer i) { G->ClearCols(1, i); }},
        {"ClearNormalRows(1,i)", [](TTestCore* G, Integer i) { G->ClearNormalRows(1, i); }},
        {"MergeCols(i,2)", [](TTestCore* G, Integer i) { G->MergeCols(i, 2, u"-"); }},
        {"MergeColumnCells(i)", [](TTestCore* G, Integer i) { G->MergeColumnCells(i, true); }},
        {"MergeRowCells(i)", [](TTestCore* G, Integer i) { G->MergeRowCells(i, true); }},
        {"SplitColumnCells(i)", [](TTestCore* G, Integer i) { G->SplitColumnCells(i); }},
        {"RemoveDuplicates(i)", [](TTestCore* G, Integer i) { G->RemoveDuplicates(i, true); }},
        {"RemoveCheckedRows(i)", [](TTestCore* G, Integer i) { G->RemoveCheckedRows(i, true); }},
        {"AddCheckBox(i,1)", [](TTestCore* G, Integer i) { G->AddCheckBox(i, 1, true, false); }},
        {"AddCheckBox(1,i)", [](TTestCore* G, Integer i) { G->AddCheckBox(1, i, true, false); }},
        {"AddCheckBoxColumn(i)", [](TTestCore* G, Integer i) { G->AddCheckBoxColumn(i); }},
        {"SwapCells", [](TTestCore* G, Integer i) { G->SwapCells(TGridCoord{1, 1}, TGridCoord{i, i}); }},
        {"SetRowHeights(i)", [](TTestCore* G, Integer i) { G->SetRowHeights(i, 30); }},
        {"SetRowHeights(1,i)", [](TTestCore* G, Integer i) { G->SetRowHeights(1, i); }},
        {"ColumnSum(i)", [](TTestCore* G, Integer i) { (void)G->ColumnSum(i, 1, 5); }},
        {"ColumnSum(1,0,i)", [](TTestCore* G, Integer i) { (void)G->ColumnSum(1, 0, i); }},
        {"ColumnSum(1,i,3)", [](TTestCore* G, Integer i) { (void)G->ColumnSum(1, i, 3); }},
        {"SetFixedFooters(i)", [](TTestCore* G, Integer i) { G->SetFixedFooters(i); }},
        {"SetFixedRightCols(i)", [](TTestCore* G, Integer i) { G->SetFixedRightCols(i); }},
        {"SetFixedRows(i)", [](TTestCore* G, Integer i) { G->SetFixedRows(i); }},
        {"SetFixedCols(i)", [](TTestCore* G, Integer i) { G->SetFixedCols(i); }},
        {"AllCells(i,i)", [](TTestCore* G, Integer i) { (void)G->AllCells(i, i); }},
        {"SetAllCells(1,i)", [](TTestCore* G, Integer i) { G->SetAllCells(1, i, u"X"); }},
        {"RealRowIndex(i)", [](TTestCore* G, Integer i) { (void)G->RealRowIndex(i); }},
        {"DisplRowIndex(i)", [](TTestCore* G, Integer i) { (void)G->DisplRowIndex(i); }},
        {"SetRowCount(i)", [](TTestCore* G, Integer i) { G->SetRowCount(i); }},
        {"SetColCount(i)", [](TTestCore* G, Integer i) { G->SetColCount(i); }},
        {"IsNode(i)", [](TTestCore* G, Integer i) { (void)G->IsNode(i); }},
        {"GetNodeLevel(i)", [](TTestCore* G, Integer i) { (void)G->GetNodeLevel(i); }},
        {"RowSelect(i)", [](TTestCore* G, Integer i) { (void)G->RowSelect(i); }},
        {"SelectedRow(i)", [](TTestCore* G, Integer i) { (void)G->SelectedRow(i); }},
        {"RowModified(i)", [](TTestCore* G, Integer i) { (void)G->RowModified(i); }},
        {"RowEnabled(i)", [](TTestCore* G, Integer i) { (void)G->RowEnabled(i); }},
        {"MoveToCell(i,1)", [](TTestCore* G, Integer i) { G->MoveToCell(i, 1); }},
        {"MoveToCell(1,i)", [](TTestCore* G, Integer i) { G->MoveToCell(1, i); }},
        // Paddings and sizes added to the measured ones, rows wrapped or
        // sized by their lines, and an object sized into what is left of
        // its cell.
        {"AutoSizeRows(false,i)", [](TTestCore* G, Integer i) { G->AutoSizeRows(false, i); }},
        {"AutoSizeRows(true,i) by lines",
         [](TTestCore* G, Integer i) {
             // Word wrap is changed on this run's grid only. Each run makes a new grid, so the
             // setting does not reach another operation.
             G->SetWordWrap(false);
             G->AutoSizeRows(true, i);
         }},
        {"AutoSizeRow(1,i)", [](TTestCore* G, Integer i) { G->AutoSizeRow(1, i); }},
        {"AutoSizeRow(i,0)", [](TTestCore* G, Integer i) { G->AutoSizeRow(i, 0); }},
        {"AutoSizeColumns(false,i)", [](TTestCore* G, Integer i) { G->AutoSizeColumns(false, i); }},
        {"AutoGrowColumns(true,i)", [](TTestCore* G, Integer i) { G->AutoGrowColumns(true, i); }},
        {"AutoSizeCol(1,i)", [](TTestCore* G, Integer i) { G->AutoSizeCol(1, i); }},
        {"AutoSizeCol(i,0)", [](TTestCore* G, Integer i) { G->AutoSizeCol(i, 0); }},
        {"AutoGrowCol(0,i)", [](TTestCore* G, Integer i) { G->AutoGrowCol(0, i); }},
        {"AutoSizeCells(false,i,0)", [](TTestCore* G, Integer i) { G->AutoSizeCells(false, i, 0); }},
        {"AutoSizeCells(true,0,i)", [](TTestCore* G, Integer i) { G->AutoSizeCells(true, 0, i); }},
        {"AutoSizeRow(1,i) with a stretched picture",
         [](TTestCore* G, Integer i) {
             // The picture has padding 0 here and i is the extra size of the row. AutoSizeCells
             // then measures again with ordinary arguments, on whatever row height the call with i
             // has left.
             G->CreatePicture(1, 1, false, Stretch, 0, haLeft, vaTop);
             G->AutoSizeRow(1, i);
             G->AutoSizeCells(true, 0, 0);
         }},
        {"AutoSizeRow(1,0) with a picture padded by i",
         [](TTestCore* G, Integer i) {
             // Here i is the padding stored with the picture, and the sizing calls get 0. The
             // value therefore reaches the size sums through the cell's object and not through an
             // argument.
             G->CreatePicture(1, 1, false, Stretch, i, haLeft, vaTop);
             G->AutoSizeRow(1, 0);
             G->AutoSizeCol(1, 0);
         }},
    };
    // Every search route that reads a start cell, a preset line or the
    // selection, in each direction and order over the normal cells, and
    // with the hidden or the fixed lines, the selection or the current lines
    // each in one of the directions in turn.
    const std::pair<const char*, TFindParams> Directions[] = {
        {"", {}},
        {" back", {fnBackward}},
        {" by row", {fnDirectionLeftRight}},
        {" back by row", {fnBackward, fnDirectionLeftRight}}};
    const std::pair<const char*, TFindParams> Scopes[] = {
        {"", {}},
        {" hidden", {fnIncludeHiddenRows, fnIncludeHiddenColumns}},
        {" fixed", {fnIncludeFixed}},
        {" selected", {fnSelectedCells}},
        {" current", {fnFindInCurrentRow, fnFindInCurrentCol}}};
    using Route = std::function<void(TTestCore*, Integer, TFindParams)>;
    // P is taken by reference so that the option is added to the route's own copy of the options.
    // The column in FindCol and the option go together: the option is what makes a search use the
    // preset column.
    const auto PresetCol = [](TTestCore* G, Integer i, TFindParams& P) {
        G->FindCol = i;
        P.Include(fnFindInPresetCol);
    };
    const auto PresetRow = [](TTestCore* G, Integer i, TFindParams& P) {
        G->FindRow = i;
        P.Include(fnFindInPresetRow);
    };
    // A route receives the options by value and may add to them. Several lambdas hold PresetCol or
    // PresetRow by reference; that works because the operations made from them run inside this
    // same test function, while both still exist.
    const std::pair<const char*, Route> Routes[] = {
        {"Find((i,1))",
         [](TTestCore* G, Integer i, TFindParams P) {
             G->Find(TPoint{i, 1}, u"1", P);
         }},
        {"Find((1,i))",
         [](TTestCore* G, Integer i, TFindParams P) {
             G->Find(TPoint{1, i}, u"1", P);
         }},
        {"Find((i,i))",
         [](TTestCore* G, Integer i, TFindParams P) {
             G->Find(TPoint{i, i}, u"1", P);
         }},
        {"FindWide((i,2))",
         [](TTestCore* G, Integer i, TFindParams P) {
             G->FindWide(TPoint{i, 2}, u"1", P);
         }},
        {"Find(column i)",
         [&](TTestCore* G, Integer i, TFindParams P) {
             PresetCol(G, i, P);
             // The start cell (-1, -1) is the same for each value tried, so i reaches this search
             // only through the preset column.
             G->Find(TPoint{-1, -1}, u"1", P);
         }},
        {"Find(row i)",
         [&](TTestCore* G, Integer i, TFindParams P) {
             PresetRow(G, i, P);
             G->Find(TPoint{2, 2}, u"1", P);
         }},
        {"FindAll(column i)",
         [&](TTestCore* G, Integer i, TFindParams P) {
             PresetCol(G, i, P);
             Integer Count = 0;
             G->FindAll(u"1", P, Count);
         }},
        {"FindFirst/FindNext(row i)",
         [&](TTestCore* G, Integer i, TFindParams P) {
             PresetRow(G, i, P);
             // A result with X equal to -1 means that there is no further match. FindNext takes no
             // arguments and goes on from what FindFirst set up, so the loop ends only if the
             // search moves forward with each call.
             for (TPoint At = G->FindFirst(u"1", P); At.X != -1;)
                 At = G->FindNext();
         }},
        {"Find(selection to (i,i))",
         [](TTestCore* G, Integer i, TFindParams P) {
             // Here i is a corner of the selection. fnSelectedCells then makes the search take its
             // bounds from that rectangle.
             G->PlaceSelection(TGridRect{1, 1, i, i});
             P.Include(fnSelectedCells);
             G->Find(TPoint{-1, -1}, u"1", P);
         }},
        {"Replace(column i)",
         [&](TTestCore* G, Integer i, TFindParams P) {
             PresetCol(G, i, P);
             // The new text "one" does not contain "1", so a cell that has been replaced cannot
             // match a second time.
             G->Replace(u"1", u"one", P);
         }},
        {"Replace(row i)",
         [&](TTestCore* G, Integer i, TFindParams P) {
             PresetRow(G, i, P);
             G->Replace(u"1", u"one", P);
         }},
    };
    // Each of the 11 routes gives 8 operations, not the 20 that 4 directions times 5 scopes would
    // make: the empty scope runs in all 4 directions, and each of the other 4 scopes in one
    // direction.
    for (const auto& [Name, Run] : Routes)
        for (size_t d = 0; d < std::size(Directions); ++d)
            for (size_t k = 0; k < std::size(Scopes); ++k) {
                // For k from 1 to 4 the remainder by 4 is 1, 2, 3, 0. So hidden lines are searched
                // backwards, fixed lines by row, the selection backwards by row, and the current
                // lines in the plain direction. A scope added at the end takes the next direction
                // in turn.
                if (k != 0 && k % std::size(Directions) != d) continue;
                const auto& [DirectionName, Direction] = Directions[d];
                const auto& [ScopeName, Scope] = Scopes[k];
                // The name joins route, direction and scope, for example "Find((i,1)) back
                // hidden". The lambda keeps its own copy of the route and of the combined options,
                // so it does not depend on the loop variables.
                Ops.emplace_back(
                    std::string(Name) + DirectionName + ScopeName,
                    [Run, Options = Direction + Scope](TTestCore* G, Integer i) { Run(G, i, Options); });
            }
    // The order is operation, value, set-up, and each combination gets a grid of its own. An
    // operation that is accepted may change its grid freely without affecting the next run.
    for (const auto& [Name, Do] : Ops)
        for (const Integer i : Bad)
            for (int Setup = 0; Setup < SetupCount; ++Setup) {
                TTestCore* G = MakeGrid(Form, Setup);
                const TState Before = StateOf(G);
                // Nothing is checked when the call completes, since accepting a value may rightly
                // change the grid. Only a raised Exception leads to a comparison. Anything else
                // that is thrown is not caught here and fails the test.
                try {
                    Do(G, i);
                } catch (const Exception& E) {
                    // An operation made of several calls is judged as a whole. Calls placed before
                    // the one that may raise must therefore leave alone what TState holds, as
                    // setting word wrap, a picture or a preset search line does.
                    const TState After = StateOf(G);
                    EXPECT_EQ(Before, After)
                        << Name << " i=" << i << " setup " << Setup << " raised \"" << E.what()
                        << "\" and left a changed grid:\n  before " << Before << "\n  after  " << After;
                }
                Free(G);
            }
}

// A row flag written for a row the grid does not have changes nothing: no
// count, no entry in any per-row list, and no flag that a row added later
// would take over. Reading one answers the state of a row without flags.
TEST_F(HostileTest, AFlagWrittenPastTheRowsChangesNothingAndNoAddedRowTakesItOver) {
    // Four ways to write a flag. The selection has two, one row at a time and as a range of one
    // row, because both have to refuse such an index.
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Write;
    } Writers[] = {
        {"modified", [](TTestCore* G, Integer r) { G->SetRowModified(r, true); }},
        {"disabled", [](TTestCore* G, Integer r) { G->SetRowEnabled(r, false); }},
        {"selected", [](TTestCore* G, Integer r) { G->SetRowSelect(r, true); }},
        {"selected by SelectRows", [](TTestCore* G, Integer r) { G->SelectRows(r, 1); }},
    };
    for (int Setup = 0; Setup < SetupCount; ++Setup)
        for (const auto& W : Writers) {
            // The row total is read from a grid of the same set-up, so the indexes stay right if
            // MakeGrid changes. With 11 rows they are -1, 11, 12 and the two integer limits.
            TTestCore* Probe = MakeGrid(Form, Setup);
            // Past the rows, hidden ones included (a grid without hidden
            // rows: its RowCount).
            const std::vector<Integer> Indexes = {-1, Probe->TotalRowCount(), Probe->TotalRowCount() + 1,
                                                  INT_MAX, INT_MIN};
            Free(Probe);
            for (const Integer r : Indexes) {
                SCOPED_TRACE(testing::Message() << W.Name << " row " << r << " setup " << Setup);
                TTestCore* G = MakeGrid(Form, Setup);
                // Disjunct row selection is switched on for all set-ups, as the selection writers
                // store flags per row. It comes before the snapshot so that it is not taken for an
                // effect of the write.
                G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
                const TState Before = StateOf(G);
                // Ignoring the write and raising are both accepted, so there is no failure after
                // the call. If it raises, the error has to be EKelGridError with this message; the
                // checks below apply in both cases.
                try {
                    W.Write(G, r);
                } catch (const EKelGridError& E) {
                    EXPECT_EQ(E.Message(), u"Invalid row accessed");
                }
                EXPECT_EQ(StateOf(G), Before);
                // Reading the index just refused must not raise either. The answers are those of
                // an untouched row: not modified, and enabled.
                EXPECT_FALSE(G->RowModified(r));
                EXPECT_TRUE(G->RowEnabled(r));
                // The rows added after it are rows without flags.
                const Integer Total = G->TotalRowCount();
                // The rows are added one at a time at the end. With 11 rows before, the new ones
                // are real rows 11, 12 and 13, which include the indexes 11 and 12 written above.
                // A flag left behind there would now belong to a real row.
                for (int k = 0; k < 3; ++k)
                    G->InsertRows(G->RowCount(), 1);
                for (Integer Real = Total; Real < G->TotalRowCount(); ++Real) {
                    EXPECT_FALSE(G->RowModified(Real)) << Real;
                    EXPECT_TRUE(G->RowEnabled(Real)) << Real;
                }
                // Counting again after the insertions catches a stale entry that only starts to
                // count once its row exists.
                EXPECT_EQ(G->ModifiedRowCount(), Before.Modified);
                EXPECT_EQ(G->SelectedRowCount(), Before.Selected);
                Free(G);
            }
        }
}

// The grid of fixed rows only takes a selection write for any row without
// an error, and a row it does not have stays unselected.
TEST_F(HostileTest, ASelectionWrittenPastTheRowsOfAGridOfFixedRowsChangesNothing) {
    // One fixed row and one data row are set up first, and the data row is then removed, which
    // leaves a grid of the header row alone. The assertion on FixedRows stops the test if that
    // state is not reached, since the rest would then prove nothing.
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    Grid->SetFixedRows(1);
    Grid->RemoveRows(1, 1);
    Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    ASSERT_EQ(Grid->FixedRows(), Grid->RowCount());
    Integer Fired = 0;
    // No row is really selected, so the selection event must not fire for any of the three writes.
    Grid->OnRowDisjunctSelected = [&](TObject*, Integer) { ++Fired; };
    const size_t Held = Grid->FlagEntriesHeld();
    // RowCount is the first index past the single row, 1000 is far past it, and INT_MAX is the
    // limit. No try block is used, so an error raised here would fail the test.
    for (const Integer r : {Grid->RowCount(), Integer(1000), INT_MAX})
        Grid->SetRowSelect(r, true);
    EXPECT_EQ(Fired, 0);
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
    EXPECT_EQ(Grid->FlagEntriesHeld(), Held);
}

// SelectedRow of the rectangle counts from its top row and answers -1 for
// any index past its bottom row, also at the integer limits.
TEST_F(HostileTest, SelectedRowOfTheRectanglePastItsRowsIsMinusOne) {
    Grid->SetColCount(3);
    Grid->SetRowCount(10);
    // The rows are given the wrong way round, 7 to 4. The first case shows that counting still
    // starts at the upper row: index 0 is row 4 and index 3 is row 7.
    Grid->SelectRange(1, 2, 7, 4);
    // The rectangle has 4 rows, so 4 is the first index without one. Adding the top row 4 to
    // INT_MAX or INT_MAX - 2 would overflow, so the range has to be checked before that sum is
    // made.
    const struct {
        Integer Index, Row;
    } Cases[] = {{0, 4}, {3, 7}, {4, -1}, {-1, -1}, {INT_MAX, -1}, {INT_MAX - 2, -1}, {INT_MIN, -1}};
    for (const auto& C : Cases)
        EXPECT_EQ(Grid->SelectedRow(C.Index), C.Row) << C.Index;
}

// A count the grid cannot hold (more than TCustomGrid::MaxCount rows or
// columns, hidden ones included) is refused with the class library's
// out-of-memory error before anything changes, on every route a count takes;
// no count or a negative one is the platform grid's index error.
TEST_F(HostileTest, ACountTheGridCannotHoldIsRefusedBeforeAnythingChanges) {
    // The limit applies to the total with hidden rows or columns, so the routes below aim at a
    // total and work out their argument from it.
    constexpr Integer Max = TCustomGrid::MaxCount;
    // ArgFor subtracts what the grid already has. In set-up 1, with 2 of 11 rows hidden,
    // SetRowCount gets the total less 2 and InsertRows the total less 11. For a total of Max + 1
    // the InsertRows argument is then Max - 10, which is within the limit by itself; only the sum
    // goes over.
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Set;
        // The value that makes the count Value, on the grid set up.
        std::function<Integer(TTestCore*, Integer)> ArgFor;
    } Routes[] = {
        {"SetRowCount", [](TTestCore* G, Integer V) { G->SetRowCount(V); },
         [](TTestCore* G, Integer Total) { return Total - (G->TotalRowCount() - G->RowCount()); }},
        {"InsertRows", [](TTestCore* G, Integer V) { G->InsertRows(1, V); },
         [](TTestCore* G, Integer Total) { return Total - G->TotalRowCount(); }},
        {"SetColCount", [](TTestCore* G, Integer V) { G->SetColCount(V); },
         [](TTestCore* G, Integer Total) { return Total - G->NumHiddenColumns(); }},
        {"InsertCols", [](TTestCore* G, Integer V) { G->InsertCols(1, V); },
         [](TTestCore* G, Integer Total) { return Total - G->AllColCount(); }},
    };
    // One over the limit tests the exact border, and INT_MAX the largest total an Integer can
    // name. The totals are formed in 64 bits so that adding to Max cannot overflow, and are then
    // capped at INT_MAX before the conversion back.
    for (int Setup = 0; Setup < SetupCount; ++Setup)
        for (const auto& R : Routes)
            for (const Int64 Total : {Int64(Max) + 1, Int64(Max) + 1000, Int64(INT_MAX)}) {
                TTestCore* G = MakeGrid(Form, Setup);
                const Integer Arg = R.ArgFor(G, Integer(std::min<Int64>(Total, INT_MAX)));
                SCOPED_TRACE(testing::Message() << R.Name << "(" << Arg << ") setup " << Setup);
                // A handler that is told of a new row count would act on rows that never come, so
                // the refusal has to come before the event: Told must stay 0.
                Integer Told = 0;
                G->OnRowCountChange = [&](TObject*, Integer, Integer) { ++Told; };
                const TState Before = StateOf(G);
                try {
                    // Here completing is a failure, unlike in the table of operations above.
                    // ADD_FAILURE does not end the test, so the state is still compared
                    // afterwards. Only EOutOfMemory is caught, so another error also fails the
                    // test.
                    R.Set(G, Arg);
                    ADD_FAILURE() << "no exception";
                } catch (const EOutOfMemory& E) {
                    EXPECT_EQ(E.Message(), u"Out of memory");
                }
                EXPECT_EQ(StateOf(G), Before);
                EXPECT_EQ(Told, 0);
                Free(G);
            }
    // Zero is refused like the negative values, with an error class and a message other than those
    // for too large a count.
    for (int Setup = 0; Setup < SetupCount; ++Setup)
        for (const Integer Value : {0, -1, INT_MIN}) {
            TTestCore* G = MakeGrid(Form, Setup);
            SCOPED_TRACE(testing::Message() << Value << " setup " << Setup);
            const TState Before = StateOf(G);
            // Both setters run on the same grid, one after the other. That is sound because the
            // state is compared after each, so the second starts from a grid shown to be
            // unchanged. Wrapping both lambdas in std::function gives the list a single element
            // type.
            for (const auto& Set : {std::function<void()>([&] { G->SetRowCount(Value); }),
                                    std::function<void()>([&] { G->SetColCount(Value); })}) {
                try {
                    Set();
                    ADD_FAILURE() << "no exception";
                } catch (const EInvalidGridOperation& E) {
                    EXPECT_EQ(E.Message(), u"Grid index out of range");
                }
                EXPECT_EQ(StateOf(G), Before);
            }
            Free(G);
        }
}

} // namespace

// A selection placed with corners anywhere (negative, past the grid, at the
// integer limits, either way round) is held at column and row 0 and at the
// park line one past the last column and row. Every reader of it (the
// counts, the sums, the copied text, clearing and removing by it, hiding by
// it, a search and a replace in it, hiding and showing it) answers as for
// the held rectangle placed as it is, and touches no cell the grid does not
// have.
TEST_F(HostileTest, ASelectionPlacedAnywhereIsHeldAtTheParkLineForEveryReader) {
    // Corners named by the counts of the grid the rectangle is placed on.
    const auto RectsFor = [](Integer C, Integer R) -> std::vector<std::pair<const char*, TGridRect>> {
        // Each rectangle is given as left, top, right, bottom. C and R are counts, so they name
        // the park line itself, one past the last index. The list has rectangles that cross the
        // grid, lie wholly outside on either side, or have one or both directions reversed.
        return {
            {"to the integer limits", {1, 1, INT_MAX, INT_MAX}},
            {"from the integer limits", {INT_MIN, INT_MIN, 2, 3}},
            {"the whole integer range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
            {"the whole range reversed", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
            {"crossed corners", {INT_MIN, INT_MAX, INT_MAX, INT_MIN}},
            {"wholly past the grid", {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}},
            {"wholly before the grid", {INT_MIN, INT_MIN, -1, -1}},
            {"one past the park line", {2, 2, C + 1, R + 1}},
            {"to the park line", {1, 1, C, R}},
            {"on the park line only", {C, R, C, R}},
        };
    };
    // The test's own model of the rule: hold each corner in range first, then put the corners in
    // order. On 5 columns and 11 rows, {2, 2, 6, 12} becomes {2, 2, 5, 11}, a rectangle wholly
    // past the grid becomes {5, 11, 5, 11}, and one wholly before it {0, 0, 0, 0}. It only
    // compares values and adds nothing, so the integer limits cannot overflow here.
    const auto Held = [](const TGridRect& R, Integer Cols, Integer Rows) {
        // The upper bound is Cols and not Cols - 1, because the park line is a permitted position.
        const auto Col = [&](Integer V) { return std::clamp(V, 0, Cols); };
        const auto Row = [&](Integer V) { return std::clamp(V, 0, Rows); };
        return TGridRect{std::min(Col(R.Left), Col(R.Right)), std::min(Row(R.Top), Row(R.Bottom)),
                         std::max(Col(R.Left), Col(R.Right)), std::max(Row(R.Top), Row(R.Bottom))};
    };
    const auto Text = [](Integer V) { return std::to_string(V); };
    // Sums are compared as text with the six decimals std::to_string gives. Both grids are
    // formatted in the same way, so equal values give equal text.
    const auto Num = [](Double V) { return std::to_string(V); };
    using TReader = std::function<std::string(TTestCore*)>;
    // Each reader turns its result into a string, so that one loop can compare them all. Readers
    // that only change the grid return an empty string; Answer adds the state and texts of the
    // grid afterwards, and that is where their effect shows. A new reader must not put anything
    // into its text that differs between two equal grids, such as an address.
    const struct {
        const char* Name;
        TReader Read;
    } Readers[] = {
        {"RowSelectCount with goRowSelect",
         [&](TTestCore* G) {
             // The option is switched on only after the selection has been placed. The second grid
             // goes through the same steps, so whatever the switch does to the selection happens
             // to both.
             TGridOptions Options = G->Options();
             Options.Include(goRowSelect);
             G->SetOptions(Options);
             return Text(G->RowSelectCount());
         }},
        {"ColSelectCount", [&](TTestCore* G) { return Text(G->ColSelectCount()); }},
        {"SelectedRowCount", [&](TTestCore* G) { return Text(G->SelectedRowCount()); }},
        {"SelectedColCount", [&](TTestCore* G) { return Text(G->SelectedColCount()); }},
        {"SelectedCellsCount and its cells",
         [&](TTestCore* G) {
             std::string S = Text(G->SelectedCellsCount()) + ":";
             for (Integer i = 0; i < G->SelectedCellsCount(); ++i) {
                 const TGridCoord C = G->SelectedCell(i);
                 // Comparing two grids would miss a mistake they share, so the cells are also
                 // checked against the real bounds. The park line is part of the rectangle but not
                 // of the grid, so none of its cells may be listed.
                 EXPECT_TRUE(C.X >= 0 && C.X < G->ColCount() && C.Y >= 0 && C.Y < G->RowCount())
                     << "cell " << C.X << "," << C.Y << " of a grid of " << G->ColCount() << " x "
                     << G->RowCount();
                 S += " " + Text(C.X) + "," + Text(C.Y);
             }
             return S;
         }},
        {"SelectedRow",
         [&](TTestCore* G) {
             // Asks for the first selected row, for the largest index, where adding the top row
             // could overflow, and for an index equal to the row count.
             return Text(G->SelectedRow(0)) + " " + Text(G->SelectedRow(INT_MAX)) + " " +
                    Text(G->SelectedRow(G->RowCount()));
         }},
        {"SelectionSum/Avg/Min/Max",
         [&](TTestCore* G) {
             return Num(G->SelectionSum()) + " " + Num(G->SelectionAvg()) + " " + Num(G->SelectionMin()) +
                    " " + Num(G->SelectionMax());
         }},
        {"SelectedText", [&](TTestCore* G) { return Utf8(G->SelectedText()); }},
        {"IsSelected and IsSelectionHidden",
         [&](TTestCore* G) {
             // Builds a map of the grid row by row, with x for a selected cell and a dot for the
             // others, so a difference in the answer shows where it lies.
             std::string S = G->IsSelectionHidden() ? "hidden:" : "shown:";
             for (Integer r = 0; r < G->RowCount(); ++r)
                 for (Integer c = 0; c < G->ColCount(); ++c)
                     S += G->IsSelected(c, r) ? "x" : ".";
             return S;
         }},
        {"ClearSelection",
         [&](TTestCore* G) {
             G->ClearSelection();
             return std::string();
         }},
        {"RemoveSelectedRows",
         [&](TTestCore* G) {
             G->RemoveSelectedRows();
             return std::string();
         }},
        {"RemoveUnSelectedRows",
         [&](TTestCore* G) {
             G->RemoveUnSelectedRows();
             return std::string();
         }},
        {"RemoveSelectedCols",
         [&](TTestCore* G) {
             G->RemoveSelectedCols();
             return std::string();
         }},
        {"RemoveUnSelectedCols",
         [&](TTestCore* G) {
             G->RemoveUnSelectedCols();
             return std::string();
         }},
        {"HideSelectedRows",
         [&](TTestCore* G) {
             G->HideSelectedRows();
             return std::string();
         }},
        {"HideUnSelectedRows",
         [&](TTestCore* G) {
             G->HideUnSelectedRows();
             return std::string();
         }},
        {"SelectionToRowSelect",
         [&](TTestCore* G) {
             // The rectangle is turned into a list of selected rows, so disjunct row selection is
             // switched on first. The count returned is then that of the list; the reader for
             // columns works in the same way.
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SelectionToRowSelect(true);
             return Text(G->RowSelectCount());
         }},
        {"SelectionToColSelect",
         [&](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctColSelect = true;
             G->SelectionToColSelect(true);
             return Text(G->ColSelectCount());
         }},
        {"FindAll in the selection",
         [&](TTestCore* G) {
             Integer Count = 0;
             // The search is a statement of its own because it fills Count. Inside the return
             // expression, Count could be read before the call has set it.
             const TPoint First = G->FindAll(u"1", {fnSelectedCells}, Count);
             return Text(Count) + " at " + Text(First.X) + "," + Text(First.Y);
         }},
        {"Replace in the selection",
         [&](TTestCore* G) {
             // Returns the number Replace reports, while the changed texts are compared through
             // Answer. Hidden rows are included so that rows out of view within the rectangle are
             // covered too.
             return Text(G->Replace(u"1", u"one", {fnSelectedCells, fnIncludeHiddenRows}));
         }},
        {"HideSelection and UnHideSelection",
         [&](TTestCore* G) {
             // Hiding and showing again has to bring back the held rectangle, so the reader
             // returns the four edges afterwards and not a count.
             G->HideSelection();
             G->UnHideSelection();
             const TGridRect S = G->Selection();
             return Text(S.Left) + "," + Text(S.Top) + "," + Text(S.Right) + "," + Text(S.Bottom);
         }},
    };
    // The grids of MakeGrid, and one with no normal row or column.
    const auto Make = [&](int Setup) {
        // The index SetupCount stands for one more grid: 4 % 4 is 0, so it starts as the plain
        // grid and is then cut down to its fixed rows and columns. There the park line comes
        // directly after the fixed cells.
        TTestCore* G = MakeGrid(Form, Setup % SetupCount);
        if (Setup == SetupCount) {
            G->SetRowCount(G->FixedRows());
            G->SetColCount(G->FixedCols());
        }
        return G;
    };
    // Runs a reader and describes everything it did in one string: its result, the counts and
    // every text. The state is taken after the reader has run, so changes it made are part of the
    // answer.
    const auto Answer = [&](TTestCore* G, const TReader& Read) {
        std::string S;
        try {
            // An error becomes part of the answer and does not end the test. A reader may raise,
            // as long as it raises the same message for the held rectangle and leaves the same
            // grid behind.
            S = Read(G);
        } catch (const Exception& E) {
            S = "raised " + Utf8(E.Message());
        }
        std::ostringstream Out;
        Out << S << " | " << StateOf(G);
        // The texts are added here because printing a TState leaves them out. The loop binds
        // directly to a member of the returned state, which keeps that temporary alive until the
        // loop ends.
        for (const String& T : StateOf(G).Texts)
            Out << " " << Utf8(T);
        return Out.str();
    };
    // The bound is inclusive on purpose: the last pass, with Setup equal to SetupCount, is the
    // grid without normal cells.
    for (int Setup = 0; Setup <= SetupCount; ++Setup) {
        // The rectangles depend on the counts shown, which differ between set-ups because of
        // hidden rows and columns. They are therefore read from a grid of the same kind before the
        // loops start.
        TTestCore* Probe = Make(Setup);
        const auto Rects = RectsFor(Probe->ColCount(), Probe->RowCount());
        Free(Probe);
        for (const auto& [RectName, Given] : Rects)
            for (const auto& Reader : Readers) {
                SCOPED_TRACE(testing::Message() << RectName << ", " << Reader.Name << ", setup " << Setup);
                TTestCore* G = Make(Setup);
                // Worked out before the selection is placed and before the reader runs, because
                // several readers remove or hide rows and columns and so change the counts.
                const TGridRect Expected = Held(Given, G->ColCount(), G->RowCount());
                G->PlaceSelection(Given);
                // A fatal check: if the rectangle is not held as expected, the comparison of the
                // two answers would say nothing about the reader.
                ASSERT_EQ(G->Selection(), Expected);
                const std::string Read = Answer(G, Reader.Read);
                // The second grid is built in the same way and gets the rectangle that is already
                // held, which placing leaves as it is. The two runs differ only in the corners
                // given, so a different answer means that something of the original corners got
                // through to the reader.
                TTestCore* Twin = Make(Setup);
                Twin->PlaceSelection(Expected);
                EXPECT_EQ(Read, Answer(Twin, Reader.Read));
                Free(Twin);
                Free(G);
            }
    }
}
