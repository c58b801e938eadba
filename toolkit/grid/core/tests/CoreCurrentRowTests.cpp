// The current row and the top row, ScrollInView, the hit tests, the used
// cells, the save range and the cell font; a selected range keeps the
// current cell in the normal cells.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <vector>

namespace {

class CurrentRowTest : public CoreTest {
protected:
    // Sets the size alone, so a test that needs certain fixed counts sets them after this call.
    void Fill(Integer Rows, Integer Cols = 5) {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
    }
};

TEST_F(CurrentRowTest, RowIsClampedToTheFirstNormalRowAndReportsEachChangeOnce) {
    Fill(20);
    Grid->SetFixedRows(2);
    std::vector<std::pair<Integer, Integer>> Updates;
    Grid->OnRowUpdate = [&](TObject*, Integer OldRow, Integer NewRow) { Updates.push_back({OldRow, NewRow}); };
    Grid->SetRow(7);
    // The same row again must not add an entry to Updates.
    Grid->SetRow(7);
    Grid->SetRow(0);
    EXPECT_EQ(Grid->Row(), 2) << "below FixedRows: the first normal row";
    // The first change reports -1 as the old row. The request for row 0 is reported as 2, the row
    // really taken, not as the value asked for.
    EXPECT_EQ(Updates, (std::vector<std::pair<Integer, Integer>>{{-1, 7}, {7, 2}}));
}

TEST_F(CurrentRowTest, ASynchronisedGridFollowsTheRowWithoutItsClick) {
    Fill(20);
    auto* Other = Create<TTestCore>(Form);
    Other->SetParent(Form);
    Other->SetRowCount(20);
    Integer Clicks = 0;
    Other->OnClick = [&](TObject*) { ++Clicks; };
    Grid->SyncGrid()->SetGrid(Other);
    Grid->SyncGrid()->SetSelectionRow(true);
    Grid->SetRow(12);
    EXPECT_EQ(Other->Row(), 12);
    // Only Other moves here. Grid has to stay on row 12, or the next call would be a real change
    // and would pull Other back to 12.
    Other->SetRow(3);
    Grid->SetRow(12);
    EXPECT_EQ(Other->Row(), 3) << "an unchanged row leaves the other grid alone";
    // Following the row neither calls Other's click handler nor leaves it unassigned afterwards.
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(static_cast<bool>(Other->OnClick));
}

TEST_F(CurrentRowTest, TopRowTakesOnlyRowsOfTheGrid) {
    Fill(100);
    Grid->SetFixedRows(2);
    // The cases run in order on one grid. The first sets the top row to 10, and the next three are
    // refused and must leave that 10: 1 and -3 lie above the first normal row, 100 is one past the
    // last row. Row 2, the first normal one, is taken.
    struct Case {
        Integer Value, Expected;
    } Cases[] = {{10, 10}, {1, 10}, {-3, 10}, {100, 10}, {2, 2}, {30, 30}};
    for (const Case& C : Cases) {
        Grid->SetTopRow(C.Value);
        EXPECT_EQ(Grid->TopRow(), C.Expected) << C.Value;
    }
}

TEST_F(CurrentRowTest, ScrollInViewPlacesTheCellByPosition) {
    Fill(200, 40);
    Show();
    // Measured on the shown grid, so the expected top rows below follow from the real window size.
    const Integer VR = Grid->VisibleRowCount();
    ASSERT_GT(VR, 4);
    // A cell already shown changes nothing.
    Grid->SetRow(3);
    // The current cell is put at column 2, row 3, apart from the cell scrolled to, so that a
    // wrongly moved current cell would show.
    Grid->SetCol(2);
    Grid->ScrollInView(3, 4, spMiddle);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Grid->LeftCol(), 1);

    // With 10 visible rows, for example, the top row would be 45 for the middle, 50 for leading
    // and 41 for trailing, where rows 41 to 50 are in view.
    struct Case {
        TScrollPosition Position;
        Integer Top;
    } Cases[] = {{spMiddle, 50 - VR / 2}, {spLeading, 50}, {spTrailing, 50 - VR + 1}};
    for (const Case& C : Cases) {
        // Moves row 50 out of view before each case; a cell already shown would leave the top row
        // alone.
        Grid->SetTopRow(150);
        Grid->ScrollInView(2, 50, C.Position);
        EXPECT_EQ(Grid->Row(), 50);
        EXPECT_EQ(Grid->TopRow(), C.Top) << Integer(C.Position);
    }
    Grid->ScrollInView(30, 50, spLeading);
    EXPECT_EQ(Grid->Col(), 30);
    // The left column cannot go so far that the last page is not full: with 5 visible columns the
    // limit is 35 and column 30 leads, with 12 it is 28.
    EXPECT_EQ(Grid->LeftCol(), std::min(30, 40 - Grid->VisibleColCount()));
}

TEST_F(CurrentRowTest, ScrollInViewWithTenVisibleRowsPutsRow50AtTop45) {
    Fill(200);
    Show();
    // Ten rows of 20 pixels (and a grid line) below a fixed row of 20.
    Grid->SetDefaultRowHeight(20);
    Grid->SetRowHeights(0, 20);
    // Grows the grid by 5 pixels at a time until exactly ten rows fit. The step is smaller than a
    // row, so the count cannot jump over ten; the assertion below catches a loop that ran out.
    for (Integer H = 150; H < 400 && Grid->VisibleRowCount() != 10; H += 5) Grid->SetBounds(0, 0, 500, H);
    ASSERT_EQ(Grid->VisibleRowCount(), 10);
    Grid->ScrollInView(1, 50, spMiddle);
    // Half of the ten visible rows go above the target: 50 - 10 / 2 = 45.
    EXPECT_EQ(Grid->TopRow(), 45);
}

TEST_F(CurrentRowTest, HitTestsFindCellsAndSizingEdges) {
    Fill(10);
    Show();
    Grid->SetOptions(Grid->Options().Include(goColSizing).Include(goRowSizing));
    // Column 2 of the header has a sizing edge on both sides: 3 pixels inside its right border
    // still count and 4 do not, and 3 pixels inside its left border count as well.
    const TRect Header = Grid->CellRect(2, 0);
    struct Case {
        Integer X, Y;
        bool OnEdge;
    } Cases[] = {
        {Header.Right - 3, Header.Top + 5, true},  {Header.Right - 4, Header.Top + 5, false},
        {Header.Left + 3, Header.Top + 5, true},   {Header.Left + 10, Header.Top + 5, false},
    };
    for (const Case& C : Cases) EXPECT_EQ(Grid->IsOnSizingEdge(C.X, C.Y), C.OnEdge) << C.X;
    // Rows are sized in the first column, at the bottom border of a cell: 2 pixels above it is on
    // the edge, 8 is not.
    const TRect Side = Grid->CellRect(0, 5);
    EXPECT_TRUE(Grid->IsOnSizingEdge(Side.Left + 5, Side.Bottom - 2));
    EXPECT_FALSE(Grid->IsOnSizingEdge(Side.Left + 5, Side.Bottom - 8));
    EXPECT_FALSE(Grid->IsOnSizingEdge(-5, -5));

    const TRect Cell = Grid->CellRect(3, 4);
    Integer ACol = 0, ARow = 0;
    Grid->ScreenToCell(Grid->ClientToScreen(TPoint(Cell.Left + 2, Cell.Top + 2)), ACol, ARow);
    EXPECT_EQ(ACol, 3);
    EXPECT_EQ(ARow, 4);
    // A point outside the grid gives column -1 and does not keep the 3 left in ACol by the call
    // before.
    Grid->ScreenToCell(Grid->ClientToScreen(TPoint(-10, -10)), ACol, ARow);
    EXPECT_EQ(ACol, -1);
}

TEST_F(CurrentRowTest, UsedCellsReadEachDisplayedColumnAtItsRealColumn) {
    Fill(10, 6);
    EXPECT_EQ(Grid->UsedCells(), (TGridRect{0, 0, 0, 0})) << "empty grid";
    Grid->SetGridCells(0, 0, u"x");
    // A lone text in cell 0, 0 gives the same rectangle as an empty grid, so the result alone does
    // not tell the two apart.
    EXPECT_EQ(Grid->UsedCells(), (TGridRect{0, 0, 0, 0}));
    Grid->SetGridCells(4, 7, u"y");
    Grid->SetGridCells(2, 3, u"z");
    EXPECT_EQ(Grid->UsedCells(), (TGridRect{0, 0, 4, 7}));
    // Emptying the corner shrinks the rectangle to the two texts left, at column 2, row 3 and
    // column 4, row 7.
    Grid->SetGridCells(0, 0, u"");
    EXPECT_EQ(Grid->UsedCells(), (TGridRect{2, 3, 4, 7}));
    // Real column 1 hidden: real column 4 is displayed column 3.
    Grid->HideColumn(1);
    EXPECT_EQ(Grid->UsedCells(), (TGridRect{1, 3, 3, 7}));
    // The column passed here is a real one: with column 1 hidden, real column 5 is displayed
    // column 4, which becomes the right edge, and row 1 becomes the top.
    Grid->SetGridCells(5, 1, u"w");
    EXPECT_EQ(Grid->UsedCells(), (TGridRect{1, 1, 4, 7}));
}

TEST_F(CurrentRowTest, SaveRangeFollowsTheFixedAreasAndTheSaveSwitches) {
    Fill(12, 8);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    Grid->SetFixedFooters(1);
    Grid->SetFixedRightCols(2);
    // Without any switch the range is the normal cells: columns 1 to 5 (8 less 1 left and 2 right)
    // and rows 1 to 10 (12 less header and footer). The rows switch widens only the rows, the
    // columns switch only the columns, and the cells switch both. Each count is end - start + 1.
    struct Case {
        bool Cells, Cols, Rows;
        Integer StartCol, EndCol, ColCount, StartRow, EndRow, RowCount;
    } Cases[] = {
        {false, false, false, 1, 5, 5, 1, 10, 10},
        {false, false, true, 1, 5, 5, 0, 11, 12},
        {false, true, false, 0, 7, 8, 1, 10, 10},
        {true, false, false, 0, 7, 8, 0, 11, 12},
    };
    for (const Case& C : Cases) {
        Grid->SaveFixedCells = C.Cells;
        Grid->SaveFixedCols = C.Cols;
        Grid->SaveFixedRows = C.Rows;
        EXPECT_EQ((std::vector<Integer>{Grid->SaveStartCol(), Grid->SaveEndCol(), Grid->SaveColCount(),
                                        Grid->SaveStartRow(), Grid->SaveEndRow(), Grid->SaveRowCount()}),
                  (std::vector<Integer>{C.StartCol, C.EndCol, C.ColCount, C.StartRow, C.EndRow, C.RowCount}))
            << C.Cells << C.Cols << C.Rows;
    }
}

TEST_F(CurrentRowTest, CellFontIsTheFixedFontOnlyForFixedCellsWithUseFixedFont) {
    Grid->Font()->SetName(u"Arial");
    Grid->FixedFont()->SetName(u"Courier New");
    Grid->FixedFont()->SetHeight(-20);
    // One font object takes the result of every call, so the second call has to replace the fixed
    // font's name left by the first. It is created without an owner and freed below.
    auto* Font = Create<TFont>();
    Grid->AssignCellFont(Font, true, true);
    EXPECT_EQ(Font->Name(), u"Courier New");
    EXPECT_EQ(Font->Height(), -20) << "a DPI scale of 1 keeps the height";
    Grid->AssignCellFont(Font, false, false);
    EXPECT_EQ(Font->Name(), u"Arial");
    Grid->SetUseFixedFont(false);
    Grid->AssignCellFont(Font, true, false);
    EXPECT_EQ(Font->Name(), u"Arial");
    Free(Font);
    Grid->IgnoreColumns()->Add(3);
    EXPECT_TRUE(Grid->IsIgnoredColumn(3));
    EXPECT_FALSE(Grid->IsIgnoredColumn(2));
}

// Every way of selecting a range that reaches onto the footer rows or the
// fixed columns at the right ends the range at the last normal row and
// column: the current cell never stands on a fixed line.
TEST_F(CurrentRowTest, ARangeReachingTheFixedLinesAtTheFarEndsEndsOnTheLastNormalCell) {
    // Normal cells are columns 1 to 6 and rows 1 to 7. TGridRect takes left, top, right, bottom,
    // while SelectRange takes left, right, top, bottom, so the first two routes ask for the same
    // range. The 20 in SelectRows and SelectCols reaches beyond the grid.
    const struct {
        const char* Name;
        std::function<void()> Select;
        TGridRect Expected;
    } Routes[] = {
        {"Selection", [&] { Grid->SetSelection(TGridRect{2, 3, 7, 9}); }, {2, 3, 6, 7}},
        {"SelectRange", [&] { Grid->SelectRange(2, 7, 3, 9); }, {2, 3, 6, 7}},
        {"SelectRows", [&] { Grid->SelectRows(3, 20); }, {1, 3, 6, 7}},
        {"SelectCols", [&] { Grid->SelectCols(2, 20); }, {2, 1, 6, 7}},
        {"SelectAll", [&] { Grid->SelectAll(); }, {1, 1, 6, 7}},
    };
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        Fill(10, 8);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SetFixedFooters(2);
        Grid->SetFixedRightCols(1);
        // The routes share one grid and all end at column 6, row 7. Starting again from 1, 1 keeps
        // a route that selects nothing from passing on the position the route before it left.
        Grid->FocusCell(1, 1);
        Route.Select();
        // The current cell is the bottom right corner of the range, so cutting the range back also
        // keeps the cell off the fixed lines.
        EXPECT_EQ(Grid->Row(), Route.Expected.Bottom);
        EXPECT_EQ(Grid->Col(), Route.Expected.Right);
        const TGridRect S = Grid->Selection();
        EXPECT_EQ((std::vector<Integer>{S.Left, S.Top, S.Right, S.Bottom}),
                  (std::vector<Integer>{Route.Expected.Left, Route.Expected.Top, Route.Expected.Right,
                                        Route.Expected.Bottom}));
    }
}

// A range over the only normal rows stands parked past the last row while a
// filter keeps them out of view, and a column moves meanwhile: when the
// rows come back the current cell stands on one of them, never past the
// last row.
TEST_F(CurrentRowTest, ARangeParkedWhileNoNormalRowIsLeftComesBackOntoANormalRow) {
    Fill(4, 6);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetFixedFooters(1);
    // Both normal rows hold a text that the filter on "blue" rejects, so only the header and the
    // footer stay in view.
    for (Integer r = 1; r <= 2; ++r) Grid->SetCells(2, r, u"red");
    Grid->FocusCell(3, 2);
    Grid->SetSelection(TGridRect{3, 1, 4, 2});
    Grid->Filter()->Add(2, u"blue", foNONE);
    Grid->ApplyFilter();
    ASSERT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->Row(), Grid->RowCount()) << "no normal row: past the last row";
    // Made while the current row is 2 in a grid of rows 0 and 1, so the move has to cope with a
    // position that is no cell of the grid.
    Grid->MoveColumn(0, 3);
    Grid->RemoveAllFilters();
    ASSERT_EQ(Grid->RowCount(), 4);
    // Either of the two normal rows will do; row 3 is the footer.
    EXPECT_GE(Grid->Row(), 1);
    EXPECT_LE(Grid->Row(), 2);
}

// The normal rows removed while one of them is hidden: the current cell
// stands past the last row, and a column edit afterwards leaves it there,
// never on a header or footer row; the hidden row, shown again, takes it.
TEST_F(CurrentRowTest, AColumnEditLeavesTheCurrentCellPastTheLastRowWhileNoNormalRowIsLeft) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
    } Edits[] = {
        {"UnHideColumn", [](TTestCore* G) { G->UnHideColumn(4); }},
        {"HideColumn", [](TTestCore* G) { G->HideColumn(1); }},
        {"SuppressColumn", [](TTestCore* G) { G->SuppressColumn(1); }},
        {"MoveColumn", [](TTestCore* G) { G->MoveColumn(1, 2); }},
    };
    for (const auto& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        // A new grid for each edit, since the edits and the removal change columns and rows for
        // good.
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill(6, 6); // the header, three normal rows, two footer rows
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        Grid->SetFixedFooters(2);
        // Hidden in advance so that the UnHideColumn edit has a column to bring back.
        Grid->HideColumn(4);
        Grid->HideRows(2, 2);
        Grid->FocusCell(2, 1);
        // With row 2 hidden, displayed rows 1 and 2 are real rows 1 and 3. Removing them leaves
        // the header and two footer rows in view, three in all, with the current row at 3.
        Grid->SetSelection(TGridRect{2, 1, 4, 2});
        Grid->RemoveSelectedRows();
        ASSERT_EQ(Grid->RowCount(), 3);
        ASSERT_EQ(Grid->Row(), Grid->RowCount()) << "no normal row: past the last row";
        Edit.Edit(Grid);
        EXPECT_EQ(Grid->Row(), Grid->RowCount());
        EXPECT_GE(Grid->Col(), Grid->FixedCols());
        // Row 2 was hidden and outside the removal, so it is the one row that comes back. It lands
        // right below the header, and the current cell moves onto it.
        Grid->UnHideRowsAll();
        ASSERT_EQ(Grid->RowCount(), 4);
        EXPECT_EQ(Grid->Row(), 1);
    }
}

} // namespace
