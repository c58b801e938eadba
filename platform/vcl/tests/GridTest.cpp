// The grids: layout and scrolling, hit tests, keyboard and mouse navigation
// with the select-cell query, painting states, the in-place editor and the
// string grid's cell store.

#include "VclTestSupport.h"
#include "graphics/GdiDraw.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"
#include "rtltesting/ChildRun.h"
#include "vcl/Grids.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"
#include "windowing/ScrollBar.h"

#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

using namespace winapi;

namespace {

// A grid of 200 x 100 client pixels without border or scroll bars: columns
// 50 wide and rows 20 high, each followed by a one-pixel grid line, so
// column c of the first page starts at 51 c and row r at 21 r.
class GridTest : public VclTest {
protected:
    // The order matters at the end: the form is shown before the grid takes the focus, and the
    // queue is pumped last, so a test's first key or click reaches a grid that is laid out and
    // focused. Tests that give no fixed counts count on the grid's own one fixed column and one
    // fixed row, with cell (1, 1) current.
    void SetUp() override {
        VclTest::SetUp();
        Form = NewForm();
        Grid = new TStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        // With no border and no scroll bars the client area is the whole 200 x 100, and the pixel
        // positions written out in the tests depend on it. Columns 0 to 2 fit in full and column
        // 3, from 153 to 203, in part.
        Grid->SetBounds(0, 0, 200, 100);
        Grid->SetColCount(10);
        Grid->SetRowCount(10);
        Form->Show();
        Grid->SetFocus();
        Pump();
    }

    // Types one key with the modifiers in Held down, then pumps, so the grid has acted on the key
    // when this returns. The held keys are let go before the pump; one left down would change the
    // meaning of the next step's key.
    void Key(Word VirtualKey, const std::vector<Word>& Held = {}) {
        for (Word K : Held)
            headless::PressKey(K);
        headless::TypeKey(VirtualKey);
        for (Word K : Held)
            headless::ReleaseKey(K);
        Pump();
    }

    // The mouse calls take screen positions while the tests reckon in client pixels of the grid,
    // so points given to MoveMouse or Click pass through here first.
    TPoint Screen(Integer X, Integer Y) const { return Grid->ClientToScreen({X, Y}); }

    TForm* Form = nullptr;
    TStringGrid* Grid = nullptr;
};

// The column goes first and the row second, as in the coordinate pairs the tests compare it with.
TGridCoord Current(const TCustomGrid* Grid) {
    return {Grid->Col(), Grid->Row()};
}

// Runs the action and gives the message of the Exception it raises, or "no error". Another kind of
// exception, such as a plain std::bad_alloc, is not caught here and fails the test, so a check for
// "Out of memory" also checks that the error is one of the library's own.
template <class F>
std::string ErrorOf(F&& Action) {
    try {
        Action();
    } catch (const Exception& E) {
        return Narrow(E.Message());
    }
    return "no error";
}

} // namespace

// ---- Layout and scrolling ----

TEST_F(GridTest, VisibleCountsAndTopRowClampFollowFixedRowsAndPartialRows) {
    // With one fixed row the others start at 21, 42, 63 and 84. The fourth would end at 104, so a
    // height of 100 counts three and a height of 104 counts four. Asking for row 100 gives 7,
    // because rows 7, 8 and 9 are the last three that fit. At height 30 only 9 pixels are left
    // below the fixed row, yet one row counts, so the last top row is 9.
    struct Case {
        Integer RowCount, FixedRows, Height, AskedTopRow, TopRow, VisibleRows;
    } Cases[] = {
        {10, 1, 100, 1, 1, 3},   // the fourth row shows only in part
        {10, 1, 100, 100, 7, 3}, // scrolled as far as the last row shown in full
        {10, 0, 100, 0, 0, 4},   // no fixed row: one more row fits
        {10, 0, 100, 9, 6, 4},   {10, 2, 100, 2, 2, 2},
        {10, 1, 30, 1, 1, 1},                          // no row fits in full: one still counts
        {10, 1, 30, 50, 9, 1},   {3, 1, 100, 2, 1, 2}, // everything fits: no scrolling
        {10, 1, 104, 1, 1, 4},                         // the fourth row ends exactly at the client's edge
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << C.RowCount << " rows, " << C.FixedRows << " fixed, height " << C.Height);
        // Scrolling back to the first normal row keeps the position of the previous case out of
        // this one. The asked row is set last because its limit follows from the counts and the
        // height set before it.
        Grid->SetTopRow(Grid->FixedRows());
        Grid->SetRowCount(C.RowCount);
        Grid->SetFixedRows(C.FixedRows);
        Grid->SetHeight(C.Height);
        Grid->SetTopRow(C.AskedTopRow);
        EXPECT_EQ(Grid->TopRow(), C.TopRow);
        EXPECT_EQ(Grid->VisibleRowCount(), C.VisibleRows);
    }
}

TEST_F(GridTest, ColumnWidthsOfZeroTakeNoRoomAndSetTheLeftColumnLimit) {
    EXPECT_EQ(Grid->VisibleColCount(), 2); // 51 + 51 + 51 > 200 - 51 would need 203
    // Columns 1 and 3 now end at 101 and 152, and column 4 would end at 203, past the client. The
    // count of 3 therefore includes the hidden column 2, which adds neither width nor a grid line.
    Grid->SetColWidths(2, 0);
    EXPECT_EQ(Grid->VisibleColCount(), 3);
    // The fixed column leaves 149 pixels. Columns 8 and 9 need 101 of them and a third one 152, so
    // 8 is as far as the left column goes.
    Grid->SetLeftCol(100);
    EXPECT_EQ(Grid->LeftCol(), 8); // columns 8 and 9 fill the scrollable room
    // Nine of the ten columns have a width, each counted with its grid line: 9 * 51 = 459.
    EXPECT_EQ(Grid->GridWidth(), 9 * 51);
}

TEST_F(GridTest, CellRectIsClippedAtTheClientAndEmptyForHiddenCells) {
    // The rectangles leave out the grid line, so a cell of column 1 ends at 101 while column 2
    // starts at 102. Row 4 would reach from 84 to 104 and is cut at 100; column 4 would start at
    // 204, past the client's 200, and gives the empty rectangle, as indexes outside the grid do.
    struct Case {
        Integer Col, Row;
        TRect Expected;
    } Cases[] = {
        {0, 0, {0, 0, 50, 20}},
        {3, 1, {153, 21, 200, 41}}, // clipped on the right
        {1, 4, {51, 84, 101, 100}}, // clipped at the bottom
        {4, 1, {}},                 // starts past the client
        {-1, 0, {}},
        {10, 1, {}}, // outside the grid
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Grid->CellRect(C.Col, C.Row), C.Expected) << C.Col << "," << C.Row;
    // Column 3 now takes the first place after the fixed column, from 51 to 101, while columns 1
    // and 2 have no place on the client and column 0 keeps its own.
    Grid->SetLeftCol(3);
    EXPECT_EQ(Grid->CellRect(1, 1), TRect()) << "scrolled off";
    EXPECT_EQ(Grid->CellRect(0, 1), TRect(0, 21, 50, 41)) << "fixed columns stay";
    EXPECT_EQ(Grid->CellRect(3, 1), TRect(51, 21, 101, 41));
}

TEST_F(GridTest, MouseCoordMapsPointsToCellsAndOutsidePointsToMinusOne) {
    // Point (199, 99) falls in column 3, which starts at 153, and row 4, which starts at 84,
    // though both are shown in part. A point outside on one axis gives -1 for both: (250, 50) lies
    // at the height of row 2 and still yields no row.
    struct Case {
        Integer X, Y, Col, Row;
    } Cases[] = {
        {10, 10, 0, 0},  {60, 30, 1, 1},    {50, 10, 0, 0}, // the grid line belongs to the cell before it
        {199, 99, 3, 4}, {250, 50, -1, -1}, {-1, 5, -1, -1},
    };
    for (const Case& C : Cases) {
        // Starting from 0 rather than -1 makes the outside points fail if MouseToCell leaves its
        // results unwritten.
        Integer Col = 0, Row = 0;
        Grid->MouseToCell(C.X, C.Y, Col, Row);
        EXPECT_EQ(Col, C.Col) << C.X << "," << C.Y;
        EXPECT_EQ(Row, C.Row) << C.X << "," << C.Y;
    }
    // Three columns end at 153, so x = 170 is inside the client but right of the grid's cells. The
    // row is -1 as well, although y = 10 is within row 0.
    Grid->SetColCount(3);
    EXPECT_EQ(Grid->MouseCoord(170, 10), TGridCoord({-1, -1})) << "right of the last column";
}

TEST_F(GridTest, CountErrorsAndShrinkingBelowTheFixedCount) {
    // A fixed count equal to the line count is refused, since one normal line has to remain; a
    // negative one gets the index error instead.
    EXPECT_EQ(ErrorOf([&] { Grid->SetFixedRows(10); }), "Fixed row count must be less than row count");
    EXPECT_EQ(ErrorOf([&] { Grid->SetFixedCols(10); }), "Fixed column count must be less than column count");
    EXPECT_EQ(ErrorOf([&] { Grid->SetFixedCols(-1); }), "Grid index out of range");
    EXPECT_EQ(ErrorOf([&] { Grid->SetRowCount(0); }), "Grid index out of range");
    EXPECT_EQ(ErrorOf([&] { Grid->SetCol(0); }), "Grid index out of range")
        << "fixed cells are never current";
    EXPECT_EQ(ErrorOf([&] { Grid->SetRow(10); }), "Grid index out of range");
    EXPECT_EQ(ErrorOf([&] { Grid->SetColWidths(10, 5); }), "Grid index out of range");

    // Shrinking works the other way round from setting a fixed count: two columns cannot hold
    // three fixed ones, so the fixed count drops to 1 without an error and the current cell lands
    // on the one normal column left, 1.
    Grid->SetFixedCols(3);
    Grid->SetColCount(2);
    EXPECT_EQ(Grid->FixedCols(), 1);
    EXPECT_EQ(Grid->Col(), 1);
}

// A count past MaxCount, given whole or as a block put in, is refused with
// the out-of-memory error before the grid changes; a block's index and count
// are checked without adding them.
TEST_F(GridTest, ACountPastTheGridsLimitOrABlockPastItsRowsIsRefusedUnchanged) {
    constexpr Integer Max = TCustomGrid::MaxCount;
    // The text is a witness that a refused edit has touched neither the counts nor the stored
    // cells.
    Grid->SetCells(2, 3, u"kept");
    // The block of Max - 9 rows would bring the ten rows to Max + 1, one past the limit. For the
    // blocks at the integer limit, index 2 plus the count would overflow, so a check that added
    // the two could let them through. The smallest Integer as a row count gets the index error,
    // not the out-of-memory one, as it is below one row and not above the limit.
    const struct {
        const char* Name;
        std::function<void()> Act;
        const char* Error;
    } Cases[] = {
        {"rows past the limit", [&] { Grid->SetRowCount(Max + 1); }, "Out of memory"},
        {"rows at the integer limit", [&] { Grid->SetRowCount(std::numeric_limits<Integer>::max()); },
         "Out of memory"},
        {"columns past the limit", [&] { Grid->SetColCount(Max + 1); }, "Out of memory"},
        {"columns at the integer limit", [&] { Grid->SetColCount(std::numeric_limits<Integer>::max()); },
         "Out of memory"},
        {"a block reaching past the limit", [&] { Grid->InsertRowBlock(2, Max - 9); }, "Out of memory"},
        {"a block at the integer limit",
         [&] { Grid->InsertRowBlock(2, std::numeric_limits<Integer>::max()); }, "Out of memory"},
        {"a removal past the rows", [&] { Grid->DeleteRowBlock(2, std::numeric_limits<Integer>::max()); },
         "Grid index out of range"},
        {"a move past the rows", [&] { Grid->MoveRowBlock(2, std::numeric_limits<Integer>::max(), 1); },
         "Grid index out of range"},
        {"a move to past the rows", [&] { Grid->MoveRowBlock(2, 2, std::numeric_limits<Integer>::max()); },
         "Grid index out of range"},
        {"no rows", [&] { Grid->SetRowCount(std::numeric_limits<Integer>::min()); },
         "Grid index out of range"},
    };
    // The cases share one grid, so each must leave it at 10 x 10 for the next; the counts are
    // checked after each step for that reason too.
    for (const auto& C : Cases) {
        EXPECT_EQ(ErrorOf(C.Act), C.Error) << C.Name;
        EXPECT_EQ(Grid->RowCount(), 10) << C.Name;
        EXPECT_EQ(Grid->ColCount(), 10) << C.Name;
        EXPECT_EQ(Grid->Cells(2, 3), u"kept") << C.Name;
    }
}

TEST_F(GridTest, ScrollBarsRunOnTheFixedScaleAndScrollMessagesMoveTheTopRow) {
    // The vertical bar takes width and no height, so three rows still fit below the fixed one and
    // the top row runs from 1 to 7.
    Grid->SetScrollBars(ssVertical);
    Pump();
    Integer Changes = 0;
    Grid->OnTopLeftChanged = [&](TObject*) { ++Changes; };
    SCROLLINFO Info;
    // The mask asks for the range and the position; the page size is left out and is not checked.
    Info.fMask = SIF_RANGE | SIF_POS;
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, Info));
    // The bar's range is 0 to 127 whatever the row count is. Top row 1 stands at 0 and the last
    // one, 7, at 127.
    EXPECT_EQ(Info.nMax, 127);
    EXPECT_EQ(Info.nPos, 0);

    // A page is the three rows shown in full, so the top row goes from 1 to 4, and a line up takes
    // it to 3.
    Grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Grid->TopRow(), 4);
    Grid->Perform(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(Grid->TopRow(), 3);
    // MAKEWPARAM puts the request in the low word and the thumb's position in the high word.
    // Tracking is ignored here, while the final position below scrolls to the last top row.
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 127), 0);
    EXPECT_EQ(Grid->TopRow(), 3) << "no thumb tracking without goThumbTracking";
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 127), 0);
    EXPECT_EQ(Grid->TopRow(), 7);
    EXPECT_EQ(GetScrollPos(Grid->Handle(), SB_VERT), 127);
    // The page, the line and the dropped thumb each moved the top row once; the ignored tracking
    // message reports no change.
    EXPECT_EQ(Changes, 3);
}

// ---- Keyboard ----

TEST_F(GridTest, KeyboardNavigationMovesTheCurrentCellAndScrollsItIntoView) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    // Each step starts from the cell and top row the one before left, so a step cannot be taken
    // out or moved alone. Page Down goes from row 2 to 5 and takes the top row from 1 to 4. Rows 4
    // to 6 then show in full, so row 7 needs top row 5. Page Up takes both back by three, to row 4
    // and top row 2.
    struct Step {
        Word Key;
        std::vector<Word> Held;
        TGridCoord Expected;
        Integer TopRow;
    } Steps[] = {
        {VK_DOWN, {}, {1, 2}, 1},
        {VK_RIGHT, {}, {2, 2}, 1},
        {VK_END, {}, {9, 2}, 1},
        {VK_TAB, {}, {1, 3}, 1},         // Tab wraps to the next row
        {VK_TAB, {VK_SHIFT}, {9, 2}, 1}, // and back
        {VK_HOME, {}, {1, 2}, 1},
        {VK_NEXT, {}, {1, 5}, 4}, // a page is VisibleRowCount rows
        {VK_DOWN, {}, {1, 6}, 4},
        {VK_DOWN, {}, {1, 7}, 5}, // scrolled to show the row in full
        {VK_PRIOR, {}, {1, 4}, 2},
        {VK_END, {VK_CONTROL}, {9, 9}, 7},
        {VK_DOWN, {}, {9, 9}, 7}, // nothing below the last row
        {VK_HOME, {VK_CONTROL}, {1, 1}, 1},
        {VK_UP, {}, {1, 1}, 1}, // fixed rows are never current
    };
    for (const Step& S : Steps) {
        Key(S.Key, S.Held);
        EXPECT_EQ(Current(Grid), S.Expected) << "key " << S.Key;
        EXPECT_EQ(Grid->TopRow(), S.TopRow) << "key " << S.Key;
    }
}

TEST_F(GridTest, TrailingFixedRowsAndColumnsAreNeverCurrent) {
    // Row 9 and column 9 are fixed at the far ends: no key, click, setter or
    // count change makes one of them current.
    Grid->SetOptions(Grid->Options() + TGridOptions{goTabs});
    Grid->SetTrailingFixedRows(1);
    Grid->SetTrailingFixedCols(1);
    // Clicks the middle of the part of the cell that is shown. A cell out of view has an empty
    // rectangle whose middle would be some other place, so that is checked first; the check leaves
    // only this lambda, and the test goes on to compare the current cell.
    auto ClickOn = [&](Integer ACol, Integer ARow) {
        const TRect R = Grid->CellRect(ACol, ARow);
        ASSERT_FALSE(R.IsEmpty());
        const TPoint P = Screen((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
        headless::AdvanceClock(1000); // no double click
        headless::Click(P.X, P.Y);
        Pump();
    };
    // The steps build on each other. With rows and columns 1 to 8 normal, the far corner is (8,
    // 8), and the setters asked for 9 end on 8 without an error. Cutting the rows to 5 makes row 4
    // the trailing one and 3 the last normal one; three trailing columns of ten leave column 6 as
    // the last. One leading and four trailing rows use up all five, and the current row is then 5,
    // the row count.
    const struct {
        const char* Name;
        std::function<void()> Act;
        TGridCoord Expected;
    } Steps[] = {
        {"Ctrl+End", [&] { Key(VK_END, {VK_CONTROL}); }, {8, 8}},
        {"Down", [&] { Key(VK_DOWN); }, {8, 8}},
        {"Right", [&] { Key(VK_RIGHT); }, {8, 8}},
        {"Tab on the last normal cell", [&] { Key(VK_TAB); }, {8, 8}},
        {"Shift+Tab", [&] { Key(VK_TAB, {VK_SHIFT}); }, {7, 8}},
        {"Home", [&] { Key(VK_HOME); }, {1, 8}},
        {"Shift+Tab wraps to the last normal column", [&] { Key(VK_TAB, {VK_SHIFT}); }, {8, 7}},
        {"Tab wraps to the next row", [&] { Key(VK_TAB); }, {1, 8}},
        {"End", [&] { Key(VK_END); }, {8, 8}},
        {"Page Down", [&] { Key(VK_NEXT); }, {8, 8}},
        {"SetRow onto the trailing row", [&] { Grid->SetRow(9); }, {8, 8}},
        {"SetCol onto the trailing column", [&] { Grid->SetCol(9); }, {8, 8}},
        {"a click on the trailing row",
         [&] {
             // Ten columns of 51 pixels take 510 and ten rows of 21 take 210, so at this size the
             // trailing row and column are in view and can be clicked.
             Grid->SetBounds(0, 0, 520, 220);
             Pump();
             ClickOn(3, 9);
         },
         {8, 8}},
        {"a click on the trailing column", [&] { ClickOn(9, 4); }, {8, 8}},
        {"a click on a normal cell", [&] { ClickOn(3, 4); }, {3, 4}},
        {"a selection reaching onto the trailing row and column",
         [&] {
             // The corner at (9, 9) is pulled back to (8, 8) while the one at (3, 4) stays.
             Grid->SetSelection(TGridRect{3, 4, 9, 9});
             EXPECT_TRUE(Grid->Selection() == (TGridRect{3, 4, 8, 8}));
         },
         {8, 8}},
        {"a selection on the trailing row and column alone",
         [&] {
             // Here both corners are on trailing lines, and the selection shrinks to the nearest
             // normal cell instead of becoming empty.
             Grid->SetSelection(TGridRect{9, 9, 9, 9});
             EXPECT_TRUE(Grid->Selection() == (TGridRect{8, 8, 8, 8}));
         },
         {8, 8}},
        {"Ctrl+End again", [&] { Key(VK_END, {VK_CONTROL}); }, {8, 8}},
        {"the row count cut", [&] { Grid->SetRowCount(5); }, {8, 3}},
        {"three trailing columns", [&] { Grid->SetTrailingFixedCols(3); }, {6, 3}},
        {"no normal row left: past the last row", [&] { Grid->SetTrailingFixedRows(4); }, {6, 5}},
        {"no key moves then", [&] { Key(VK_UP); }, {6, 5}},
        {"a normal row again", [&] { Grid->SetTrailingFixedRows(1); }, {6, 3}},
    };
    for (const auto& S : Steps) {
        S.Act();
        EXPECT_EQ(Current(Grid), S.Expected) << S.Name;
    }
}

// A move or a new order of the columns that takes the current cell's column
// (row) to a fixed place at either end leaves the current cell, and the
// selection with it, on the nearest normal cell.
TEST_F(GridTest, MovesAndOrdersKeepTheCurrentCellInTheNormalCells) {
    Grid->SetTrailingFixedRows(1);
    Grid->SetTrailingFixedCols(1);
    // Column k of the new order takes the column now at Order[k].
    auto Putting = [](Integer From, Integer To) {
        // Lists the columns without From and then puts From in at To. Putting(1, 9) gives 0, 2, 3
        // ... 9, 1 and Putting(8, 0) gives 8, 0, 1 ... 7, 9. Nine entries are left before the
        // insertion, so a To of 9 appends.
        std::vector<Integer> Order;
        for (Integer c = 0; c < 10; ++c)
            if (c != From) Order.push_back(c);
        Order.insert(Order.begin() + To, From);
        return Order;
    };
    // The current cell would follow its data, and these moves take the data to place 9 or 0. From
    // (4, 3) the column moved to 9 leaves the current cell on 8, the row moved to 9 does the same,
    // and the moves to 0 then bring it to column 1 and row 1.
    const struct {
        const char* Name;
        std::function<void()> Act;
        TGridCoord Expected;
    } Steps[] = {
        {"the current column moved onto the trailing one", [&] { Grid->MoveColumn(4, 9); }, {8, 3}},
        {"the current row moved onto the trailing one", [&] { Grid->MoveRow(3, 9); }, {8, 8}},
        {"the current column moved onto the leading one", [&] { Grid->MoveColumn(8, 0); }, {1, 8}},
        {"the current row moved onto the leading one", [&] { Grid->MoveRow(8, 0); }, {1, 1}},
        {"an order putting the current column last", [&] { Grid->ArrangeColumns(Putting(1, 9)); }, {8, 1}},
        {"an order putting the current column first", [&] { Grid->ArrangeColumns(Putting(8, 0)); }, {1, 1}},
    };
    // The steps above run only in the loop below, so this start cell holds for the first of them;
    // the trailing lines are set already and (4, 3) is a normal cell.
    Grid->SetCol(4);
    Grid->SetRow(3);
    for (const auto& S : Steps) {
        S.Act();
        EXPECT_EQ(Current(Grid), S.Expected) << S.Name;
        const TGridCoord C = S.Expected;
        // The selection must be the one current cell: no corner may be left behind at the place
        // the cell had before it was pushed back.
        EXPECT_EQ(Grid->Selection(), TGridRect({C.X, C.Y, C.X, C.Y})) << S.Name;
    }
}

// A new order of the columns moves the cells each row stores and grows no
// row past the last place one of them lands on: the rows of a wide grid
// that hold a few cells stay short, whatever the order does past them.
TEST_F(GridTest, AnOrderGrowsNoRowPastItsLastStoredCell) {
    // Opens the store's length of a row to the test and inherits the constructors; it adds no
    // behaviour, so the grid under test acts as a plain string grid.
    struct TStoreGrid : TStringGrid {
        using TStringGrid::StoredColCount;
        using TStringGrid::TStringGrid;
    };
    auto* Wide = new TStoreGrid(Form);
    Wide->SetParent(Form);
    constexpr Integer N = 1000;
    Wide->SetColCount(N);
    // Two cells per row are stored, in columns 0 and 1, out of a thousand.
    for (Integer r = 0; r < 5; ++r) {
        Wide->SetCells(0, r, u"a" + IntToStr(r));
        Wide->SetCells(1, r, u"b" + IntToStr(r));
    }
    std::vector<Integer> Order(static_cast<size_t>(N));
    std::iota(Order.begin(), Order.end(), 0);
    // Swapping columns 998 and 999 moves no stored cell, so the rows must still be two cells long.
    // A store that wrote the whole order out would have grown each of them to 1000.
    std::swap(Order[N - 2], Order[N - 1]);
    Wide->ArrangeColumns(Order);
    for (Integer r = 0; r < 5; ++r)
        EXPECT_EQ(Wide->StoredColCount(r), 2) << "row " << r << " after the last two columns swapped";
    // Column 0 to place 3, the two after it one to the left.
    std::iota(Order.begin(), Order.end(), 0);
    // The text of column 0 lands on place 3, so a row needs exactly four cells. Place 0 takes the
    // text of column 1, and place 1 takes column 2, which held nothing and so reads empty.
    Order[0] = 1, Order[1] = 2, Order[2] = 3, Order[3] = 0;
    Wide->ArrangeColumns(Order);
    for (Integer r = 0; r < 5; ++r) {
        EXPECT_EQ(Wide->StoredColCount(r), 4) << "row " << r;
        EXPECT_EQ(Wide->Cells(0, r), u"b" + IntToStr(r));
        EXPECT_EQ(Wide->Cells(1, r), u"");
        EXPECT_EQ(Wide->Cells(3, r), u"a" + IntToStr(r));
        EXPECT_EQ(Wide->Cells(4, r), u"");
    }
}

// The read-ahead of a scan takes any column, row and step, the integer
// limits too, and changes nothing.
TEST_F(GridTest, ReadAheadTakesAnyRowAndStepAndChangesNothing) {
    struct TStoreGrid : TStringGrid {
        using TStringGrid::PrefetchAhead;
        using TStringGrid::StoredColCount;
        using TStringGrid::StoredRowCount;
        using TStringGrid::TStringGrid;
    };
    auto* Store = new TStoreGrid(Form);
    Store->SetParent(Form);
    for (Integer r = 0; r < 40; ++r)
        Store->SetCells(r % 3, r, u"t" + IntToStr(r));
    // The numbers are taken before the read-ahead, because a lookup that made a missing row or
    // cell would show as a larger count without changing a text.
    const Integer Rows = Store->StoredRowCount();
    std::vector<Integer> Cols;
    for (Integer r = 0; r < 40; ++r)
        Cols.push_back(Store->StoredColCount(r));
    // Rows close to either limit together with the largest steps would overflow if the row ahead
    // were worked out by plain addition or multiplication.
    constexpr Integer Lo = std::numeric_limits<Integer>::min(), Hi = std::numeric_limits<Integer>::max();
    // 5 columns, 9 rows and 7 steps make 315 calls. The calls have no result to check here; the
    // counts and texts after the loop show that nothing was stored or lost.
    for (const Integer Col : {Lo, -1, 0, 2, Hi})
        for (const Integer Row : {Lo, Lo + 15, -17, -1, 0, 20, 39, Hi - 15, Hi})
            for (const Integer Step : {Lo, -2, -1, 0, 1, 2, Hi})
                Store->PrefetchAhead(Col, Row, Step);
    EXPECT_EQ(Store->StoredRowCount(), Rows);
    for (Integer r = 0; r < 40; ++r) {
        EXPECT_EQ(Store->StoredColCount(r), Cols[size_t(r)]) << r;
        EXPECT_EQ(Store->Cells(r % 3, r), u"t" + IntToStr(r));
    }
}

TEST_F(GridTest, SelectCellVetoKeepsTheCurrentCellAndShiftExtendsTheSelection) {
    std::vector<TGridCoord> Asked;
    // The handler notes each cell it is asked about and refuses column 2, whatever the row.
    Grid->OnSelectCell = [&](TObject*, Integer ACol, Integer ARow, bool& CanSelect) {
        Asked.push_back({ACol, ARow});
        CanSelect = ACol != 2;
    };
    Key(VK_RIGHT);
    EXPECT_EQ(Current(Grid), TGridCoord({1, 1}));
    // One question for one key, with the target cell and not the current one.
    EXPECT_EQ(Asked, std::vector<TGridCoord>({{2, 1}}));
    // A veto is not an error: the setter returns quietly and leaves the column at 1, unlike a
    // column out of range, which raises.
    EXPECT_EQ(ErrorOf([&] { Grid->SetCol(2); }), "no error");
    EXPECT_EQ(Grid->Col(), 1) << "the setter asks too";

    // The anchor stays at (1, 1) while the current cell goes down two rows. The plain Down that
    // follows drops the range and selects the single cell (1, 4).
    Key(VK_DOWN, {VK_SHIFT});
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(Grid->Selection(), TGridRect({1, 1, 1, 3}));
    EXPECT_EQ(Current(Grid), TGridCoord({1, 3}));
    Key(VK_DOWN);
    EXPECT_EQ(Grid->Selection(), TGridRect({1, 4, 1, 4}));

    // Row selection widens the selection to the normal columns, 1 to 9, at once; the fixed column
    // 0 stays out of it.
    Grid->SetOptions(Grid->Options() + TGridOptions{goRowSelect});
    EXPECT_EQ(Grid->Selection(), TGridRect({1, 4, 9, 4}));
    // The key scrolls the left column from 1 to 2 and leaves the current column alone, so the
    // handler's veto on column 2 plays no part.
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->LeftCol(), 2) << "with row selection the side keys scroll";
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(GridTest, TabLeavesTheGridWithoutGoTabs) {
    // The control stands below the grid and is a tab stop, so Tab has somewhere to go; without
    // goTabs the current cell stays where it was.
    auto* Other = new TLogControl(Form, Log, u"other", Form, Bounds(0, 150, 50, 20));
    Other->SetTabStop(true);
    Key(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Current(Grid), TGridCoord({1, 1}));
}

// ---- Mouse ----

TEST_F(GridTest, ClickDragAndShiftClickSelectCells) {
    // Clicks a point of the grid given in client pixels. The clock moves on first, because two
    // clicks close together in time could count as one double click.
    auto ClickAt = [&](Integer X, Integer Y) {
        headless::AdvanceClock(1000); // no double click
        headless::Click(Screen(X, Y).X, Screen(X, Y).Y);
        Pump();
    };
    ClickAt(110, 30); // cell (2, 1)
    EXPECT_EQ(Current(Grid), TGridCoord({2, 1}));
    // The button goes down on (1, 2), which becomes the anchor, and moves to (2, 3), which becomes
    // the current cell. The queue is pumped with the button still down, as the selecting state
    // lasts only until the release.
    headless::AdvanceClock(1000);
    headless::MoveMouse(Screen(60, 50).X, Screen(60, 50).Y); // cell (1, 2)
    headless::Press();
    headless::MoveMouse(Screen(110, 70).X, Screen(110, 70).Y); // cell (2, 3)
    Pump();
    EXPECT_EQ(Grid->GridState(), gsSelecting);
    headless::Release();
    Pump();
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_EQ(Grid->Selection(), TGridRect({1, 2, 2, 3}));
    EXPECT_EQ(Current(Grid), TGridCoord({2, 3}));

    // The anchor is still (1, 2) from the drag, so the click on (1, 1) selects upward from it,
    // giving rows 1 to 2 of column 1.
    headless::PressKey(VK_SHIFT);
    ClickAt(60, 30);
    headless::ReleaseKey(VK_SHIFT);
    EXPECT_EQ(Grid->Selection(), TGridRect({1, 1, 1, 2})) << "the anchor stays";

    ClickAt(10, 30); // a fixed cell selects nothing
    EXPECT_EQ(Current(Grid), TGridCoord({1, 1}));

    // Column 3 reaches from 153 to 203, past the client's 200. Scrolling by one column puts it at
    // 102 to 152, in full, which makes the left column 2.
    ClickAt(160, 30); // the partly shown column scrolls into view
    EXPECT_EQ(Current(Grid), TGridCoord({3, 1}));
    EXPECT_EQ(Grid->LeftCol(), 2);
}

TEST_F(GridTest, DraggingAColumnEdgeSizesItAndDraggingAHeaderMovesTheColumn) {
    // With both options on, the place of the press decides: near a column's edge in the header it
    // sizes, elsewhere in the header it moves.
    Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing, goColMoving});
    std::vector<std::pair<Integer, Integer>> Moves;
    Grid->OnColumnMoved = [&](TObject*, Integer From, Integer To) { Moves.emplace_back(From, To); };
    for (Integer C = 0; C < 5; ++C)
        Grid->SetCells(C, 1, String(1, Char(u'a' + C)));

    // The pointer goes to From before the press, so that the press lands there, and the queue is
    // pumped once the button is up again.
    auto Drag = [&](TPoint From, TPoint To) {
        headless::MoveMouse(Screen(From.X, From.Y).X, Screen(From.X, From.Y).Y);
        headless::Press();
        headless::MoveMouse(Screen(To.X, To.Y).X, Screen(To.X, To.Y).Y);
        headless::Release();
        Pump();
    };
    // The edge of column 1 is at 51 + 50 = 101. Dragging it 21 pixels to the left leaves 29, which
    // puts the edge at 80 for the next drag; going 40 further would give -11 and is held at 0.
    Drag({101, 10}, {80, 10}); // the right edge of column 1
    EXPECT_EQ(Grid->ColWidths(1), 29);
    Drag({80, 10}, {40, 10}); // past the column's left edge
    EXPECT_EQ(Grid->ColWidths(1), 0) << "never negative";

    // The width is put back so that the header positions hold again: 70 lies within column 1 and
    // 170 within column 3.
    Grid->SetColWidths(1, 50);
    Drag({70, 10}, {170, 10}); // header of column 1 onto column 3
    EXPECT_EQ(Moves, (std::vector<std::pair<Integer, Integer>>{{1, 3}}));
    // Columns 2 and 3 close up to the left and the moved column takes place 3. The five commas at
    // the end stand for the five empty cells of the ten columns.
    EXPECT_EQ(Grid->Rows(1)->CommaText(), u"a,c,d,b,e,,,,,");
    EXPECT_EQ(Grid->Col(), 3) << "the current column follows its data";
}

TEST_F(GridTest, WheelMovesTheCurrentRow) {
    // The pointer is put over the grid first, so that the wheel turns reach it.
    headless::MoveMouse(Screen(60, 30).X, Screen(60, 30).Y);
    headless::Wheel(-WHEEL_DELTA);
    Pump();
    EXPECT_EQ(Grid->Row(), 2);
    // One notch is one row. The second notch up finds row 1 current already and stays there, since
    // row 0 is fixed.
    headless::Wheel(WHEEL_DELTA);
    headless::Wheel(WHEEL_DELTA);
    Pump();
    EXPECT_EQ(Grid->Row(), 1);
}

// ---- Painting ----

TEST_F(GridTest, DrawCellVisitsEveryShownCellWithItsState) {
    // Without the default drawing a cell's look is left to the handler, which here only records
    // what it is given.
    Grid->SetDefaultDrawing(false);
    // A row without height gives up its line too, so rows 3, 4 and 5 start at 42, 63 and 84, and
    // row 5 is the one cut at the bottom.
    Grid->SetRowHeights(2, 0);
    Grid->SetSelection({1, 1, 2, 3});
    std::map<std::pair<Integer, Integer>, std::pair<TRect, TGridDrawState>> Drawn;
    Grid->OnDrawCell = [&](TObject*, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State) {
        // The insertion fails when the cell is in the map already, so a cell painted twice in one
        // repaint is caught.
        EXPECT_TRUE(Drawn.emplace(std::make_pair(ACol, ARow), std::make_pair(Rect, State)).second) << "twice";
    };
    Grid->Repaint();
    // Columns 0-3 (3 in part) and rows 0, 1, 3, 4, 5 (row 2 has no height, 5 in part).
    EXPECT_EQ(Drawn.size(), 4u * 5u);
    EXPECT_EQ(Drawn.count({1, 2}), 0u);
    EXPECT_EQ(Drawn.at({0, 0}).second, TGridDrawState({gdFixed}));
    EXPECT_EQ(Drawn.at({1, 0}).second, TGridDrawState({gdFixed}));
    // The current cell (2, 3) is inside the selection but is reported as focused alone; gdSelected
    // joins it only with goDrawFocusSelected, as the second repaint shows.
    EXPECT_EQ(Drawn.at({2, 3}).second, TGridDrawState({gdFocused}));
    EXPECT_EQ(Drawn.at({1, 1}).second, TGridDrawState({gdSelected}));
    EXPECT_EQ(Drawn.at({3, 1}).second, TGridDrawState());
    EXPECT_EQ(Drawn.at({3, 5}).first, TRect(153, 84, 203, 104)) << "the full cell, the canvas clips";

    Grid->SetOptions(Grid->Options() + TGridOptions{goDrawFocusSelected});
    // The map must be emptied before the second repaint, or each cell would count as painted
    // twice.
    Drawn.clear();
    Grid->Repaint();
    EXPECT_EQ(Drawn.at({2, 3}).second, TGridDrawState({gdFocused, gdSelected}));
}

TEST_F(GridTest, DefaultDrawingShowsCellTextsAndTheSelection) {
    Grid->SetCells(2, 2, u"ABC");
    // The selection's last corner becomes the current cell, so (2, 3) is the focused cell and (1,
    // 3) a selected one that is not focused.
    Grid->SetSelection({1, 3, 2, 3});
    Grid->Repaint();
    HDC DC = GetDC(Grid->Handle());
    // Cell (2, 2) covers 102 to 151 across and 42 to 61 down. The loop counts the pixels that
    // differ from the window colour; a low threshold is enough, so the test does not depend on the
    // font's exact shape.
    Integer TextPixels = 0;
    for (Integer X = 102; X < 152; ++X)
        for (Integer Y = 42; Y < 62; ++Y)
            TextPixels += GetPixel(DC, X, Y) != ColorToRGB(clWindow);
    EXPECT_GT(TextPixels, 10) << "the text of cell (2, 2)";
    // Row 3 reaches from 63 to 83, so y = 75 passes through it: x = 70 is in column 1, 120 in
    // column 2 and 40 in the fixed column. x = 101 is the line between columns 1 and 2.
    EXPECT_EQ(GetPixel(DC, 70, 75), ColorToRGB(clHighlight)) << "the selected cell (1, 3)";
    EXPECT_EQ(GetPixel(DC, 120, 75), ColorToRGB(clWindow)) << "the focused cell is not filled";
    EXPECT_EQ(GetPixel(DC, 40, 75), ColorToRGB(clBtnFace)) << "a fixed cell";
    EXPECT_EQ(GetPixel(DC, 101, 60), ColorToRGB(clSilver)) << "a grid line";
    // A device context taken with GetDC has to be given back for the same window.
    ReleaseDC(Grid->Handle(), DC);
}

// ---- In-place editor ----

TEST_F(GridTest, EditorLoadsTheCellAndStoresItsTextWhenTheCellChanges) {
    Grid->SetOptions(Grid->Options() + TGridOptions{goEditing});
    Grid->SetCells(1, 1, u"one");
    Grid->SetCells(1, 2, u"two");
    // F2 opens the editor on the current cell, which is (1, 1) from the start.
    Key(VK_F2);
    TInplaceEdit* Editor = Grid->InplaceEditor();
    // An assertion and not an expectation, because the lines below use the editor and could not go
    // on without one.
    ASSERT_NE(Editor, nullptr);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_TRUE(Editor->Visible());
    EXPECT_EQ(Editor->Text(), u"one");
    EXPECT_EQ(Editor->BoundsRect(), Grid->CellRect(1, 1));

    // The new text is in the editor alone until the row changes; leaving the cell stores it, and
    // the same step loads the text of the cell arrived at.
    Editor->SetText(u"changed");
    Grid->SetRow(2);
    EXPECT_EQ(Grid->Cells(1, 1), u"changed");
    EXPECT_EQ(Editor->Text(), u"two");
    Grid->HideEditor();
    EXPECT_FALSE(Editor->Visible());
    EXPECT_FALSE(Grid->EditorMode());
}

// ---- String grid store ----

TEST_F(GridTest, CellsAndObjectsAreKeptBeyondTheCountsAndReappearWhenTheGridGrows) {
    TObject Marker;
    // Column 12 is past the ten columns. The store takes it all the same; the counts limit what is
    // shown, not what may be kept.
    Grid->SetCells(12, 3, u"hidden column");
    Grid->SetObjects(12, 3, &Marker);
    EXPECT_EQ(Grid->Cells(12, 3), u"hidden column");
    EXPECT_EQ(Grid->Objects(12, 3), &Marker);
    // Reading a place that was never written gives an empty text and no object instead of an
    // error. A negative index is the case that raises.
    EXPECT_EQ(Grid->Cells(500, 500), u"");
    EXPECT_EQ(Grid->Objects(500, 500), nullptr);
    EXPECT_EQ(ErrorOf([&] { Grid->Cells(-1, 0); }), "Grid index out of range");

    // Cutting the row count hides row 8 and leaves its cells stored, so they are back when the
    // count grows. Deleting a row is what drops its cells.
    Grid->SetCells(2, 8, u"stale");
    Grid->SetRowCount(4);
    Grid->SetRowCount(10);
    EXPECT_EQ(Grid->Cells(2, 8), u"stale");
}

TEST_F(GridTest, RowsAndColsAreLinesOverTheCurrentCount) {
    TStringList Source;
    Source.SetCommaText(u"a,b");
    Grid->SetCells(4, 1, u"old");
    Grid->SetCells(12, 1, u"beyond");
    Grid->SetColCount(5);
    // The source has two texts for five columns, so the other three cells are blanked, "old" in
    // column 4 among them. Column 12 lies past the count and keeps its text.
    Grid->SetRows(1, &Source);
    EXPECT_EQ(Grid->Rows(1)->CommaText(), u"a,b,,,");
    EXPECT_EQ(Grid->Cells(12, 1), u"beyond") << "cells past the count are not touched";
    EXPECT_EQ(Grid->Cols(0)->Count(), 10);
    EXPECT_EQ(Grid->Cols(0)->Strings(1), u"a");
    // The lines are a view of the cells and no copy: a text set through column 3's lines is read
    // back from the grid.
    Grid->Cols(3)->SetStrings(9, u"x");
    EXPECT_EQ(Grid->Cells(3, 9), u"x");
    // The valid indexes are 0 to 4, as many as there are columns, even though the row has a cell
    // stored at 12.
    EXPECT_EQ(ErrorOf([&] { Grid->Rows(1)->Strings(5); }), "List index out of bounds (5)");
}

TEST_F(GridTest, DeleteRowShiftsTheRowsBelowUp) {
    for (Integer R = 0; R < 10; ++R)
        Grid->SetCells(1, R, String(1, Char(u'0' + R)));
    // The odd height marks row 3, so the test sees that heights move up together with the texts:
    // after row 2 is gone it belongs to row 2.
    Grid->SetRowHeights(3, 33);
    Grid->DeleteRow(2);
    EXPECT_EQ(Grid->RowCount(), 9);
    EXPECT_EQ(Grid->Cells(1, 2), u"3");
    EXPECT_EQ(Grid->RowHeights(2), 33);
    // Row 9 is past the nine rows left. Its text moved up to row 8 and must not stay behind as a
    // second copy.
    EXPECT_EQ(Grid->Cells(1, 9), u"") << "the deleted row's cells are gone";
}

TEST_F(GridTest, DeletedRowsAndColumnsDoNotShowAgainWhenTheGridGrows) {
    Grid->SetCells(9, 9, u"corner");
    Grid->SetObjects(9, 9, Grid);
    // Row 12 is past the ten rows. Deleting row 9 shifts only rows within the count, so this text
    // is still in row 12 at the end and not in row 11.
    Grid->SetCells(3, 12, u"beyond");
    Grid->DeleteRow(9);
    Grid->DeleteColumn(4);
    Grid->SetRowCount(13);
    Grid->SetColCount(10);
    // One loop reads both the whole of row 9 and the whole of column 9, the places that the
    // deletions freed and the growing counts show again.
    for (Integer C = 0; C < 10; ++C) {
        EXPECT_EQ(Grid->Cells(C, 9), u"") << C;
        EXPECT_EQ(Grid->Cells(9, C), u"") << C;
        EXPECT_EQ(Grid->Objects(C, 9), nullptr) << C;
    }
    EXPECT_EQ(Grid->Cells(3, 12), u"beyond") << "cells stored past the counts keep their place";
}

// The block operations move whole rows with their heights in one step; the
// rows' text is the row number they started at.
TEST_F(GridTest, RowBlocksMoveTextsObjectsAndHeightsAsOneUnit) {
    TObject Marker;
    // Sets up ten rows that hold their own number as text and 20 plus that number as height, with
    // the object in row 3. The default height comes before the single ones, so nothing is left of
    // the heights of the case before.
    auto Fill = [&] {
        Grid->SetRowCount(10);
        Grid->SetDefaultRowHeight(20);
        for (Integer R = 0; R < 10; ++R) {
            Grid->SetCells(1, R, IntToStr(R));
            Grid->SetRowHeights(R, 20 + R);
        }
        Grid->SetObjects(4, 3, &Marker);
    };
    auto Texts = [&] {
        String S;
        for (Integer R = 0; R < Grid->RowCount(); ++R) S += (R ? u"," : u"") + Grid->Cells(1, R);
        return S;
    };
    // The 20 is taken off again, so a row that moved with its height gives the same number here as
    // in its text, and a fresh row of the default height gives 0.
    auto Heights = [&] {
        String S;
        for (Integer R = 0; R < Grid->RowCount(); ++R) S += (R ? u"," : u"") + IntToStr(Grid->RowHeights(R) - 20);
        return S;
    };
    struct Case {
        const char* Name;
        std::function<void()> Step;
        const char16_t* Texts;
        const char16_t* Heights;
        Integer MarkerRow;
    };
    // The target of a move counts the rows with the block taken out: rows 1 to 3 out of ten leave
    // 0, 4, 5, 6, 7, 8, 9, and place 5 is then between 7 and 8. In the permutation from row 2, {2,
    // 0, 1} says which old row each place takes, so row 4 comes first, then 2 and 3. A marker row
    // of -1 means that the object went with the deleted rows.
    const Case Cases[] = {
        {"insert", [&] { Grid->InsertRowBlock(2, 2); }, u"0,1,,,2,3,4,5,6,7,8,9", u"0,1,0,0,2,3,4,5,6,7,8,9", 5},
        {"append", [&] { Grid->InsertRowBlock(10, 1); }, u"0,1,2,3,4,5,6,7,8,9,", u"0,1,2,3,4,5,6,7,8,9,0", 3},
        {"delete", [&] { Grid->DeleteRowBlock(2, 3); }, u"0,1,5,6,7,8,9", u"0,1,5,6,7,8,9", -1},
        {"move down", [&] { Grid->MoveRowBlock(1, 3, 5); }, u"0,4,5,6,7,1,2,3,8,9", u"0,4,5,6,7,1,2,3,8,9", 7},
        {"move up", [&] { Grid->MoveRowBlock(6, 2, 1); }, u"0,6,7,1,2,3,4,5,8,9", u"0,6,7,1,2,3,4,5,8,9", 5},
        {"permute", [&] { Grid->PermuteRows(2, {2, 0, 1}); }, u"0,1,4,2,3,5,6,7,8,9", u"0,1,4,2,3,5,6,7,8,9", 4},
        {"delete list", [&] { Grid->DeleteRowList({1, 4, 5, 9}); }, u"0,2,3,6,7,8", u"0,2,3,6,7,8", 2},
        {"exchange", [&] { Grid->ExchangeRows(8, 3); }, u"0,1,2,8,4,5,6,7,3,9", u"0,1,2,8,4,5,6,7,3,9", 8},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fill();
        C.Step();
        EXPECT_EQ(Texts(), C.Texts);
        EXPECT_EQ(Heights(), C.Heights);
        for (Integer R = 0; R < Grid->RowCount(); ++R)
            EXPECT_EQ(Grid->Objects(4, R) == &Marker, R == C.MarkerRow) << R;
        // Cutting the row count does not empty the store, so the marker and the texts are cleared
        // by hand. For a deleted marker (-1) row 0 is cleared, which changes nothing. Twelve rows
        // are blanked because the insert case grows the grid to twelve.
        Grid->SetObjects(4, std::max(C.MarkerRow, 0), nullptr);
        Grid->SetRowCount(1);
        // Start each case from an empty store.
        for (Integer R = 0; R < 12; ++R) Grid->SetCells(1, R, String());
    }
    // The loop has left the grid with a single row, so deleting row 0 would empty it, and rows 1
    // and 3 do not exist for the calls below.
    EXPECT_EQ(ErrorOf([&] { Grid->DeleteRowBlock(0, 1); }), "A grid keeps at least one row");
    EXPECT_EQ(ErrorOf([&] { Grid->InsertRowBlock(3, 1); }), "Grid index out of range");
    EXPECT_EQ(ErrorOf([&] { Grid->DeleteRowList({0}); }), "A grid keeps at least one row");
    EXPECT_EQ(ErrorOf([&] { Grid->ExchangeRows(0, 1); }), "Grid index out of range");
    Grid->SetRowCount(4);
    // A list names each row once and within the rows. In {1, 4} the first entry is valid and the
    // second is not, and the whole list is refused: the four rows are still there.
    EXPECT_EQ(ErrorOf([&] { Grid->DeleteRowList({2, 2}); }), "Grid index out of range");
    EXPECT_EQ(ErrorOf([&] { Grid->DeleteRowList({-1}); }), "Grid index out of range");
    EXPECT_EQ(ErrorOf([&] { Grid->DeleteRowList({1, 4}); }), "Grid index out of range");
    EXPECT_EQ(Grid->RowCount(), 4);
}

// A selection parked outside the grid (the string grid's hidden selection)
// is taken as given, without the select-cell query; SetSelection refuses it.
// Corners past the park line or before the first line are held there.
TEST_F(GridTest, PlacedSelectionMayLieOutsideTheGrid) {
    Integer Asked = 0;
    Grid->OnSelectCell = [&](TObject*, Integer, Integer, bool&) { ++Asked; };
    // The park line is one past the last column and row, (10, 10) here, so the parked selection
    // touches no cell.
    const TGridRect Outside{Grid->ColCount(), Grid->RowCount(), Grid->ColCount(), Grid->RowCount()};
    EXPECT_THROW(Grid->SetSelection(Outside), EInvalidGridOperation);
    Grid->PlaceSelection(Outside);
    EXPECT_EQ(Grid->Selection(), Outside);
    EXPECT_EQ(Grid->Col(), Grid->ColCount());
    // The corners may come in either order. They are sorted to {1, 2, 3, 4}, and the current cell
    // is the lower right one, not the corner named last.
    Grid->PlaceSelection(TGridRect{3, 4, 1, 2});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 4})) << "normalised";
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Asked, 0);
    // Farther out than the park line, or before the first line, a corner is
    // held at the park line or at 0, whichever way round it is given.
    const Integer C = Grid->ColCount(), R = Grid->RowCount();
    // Each coordinate is held between 0 and the park line by itself, and the corners are sorted.
    // INT_MAX becomes 10 and INT_MIN becomes 0, so the second and third entries both come out as
    // the whole range, although their corners are given in different order.
    const struct {
        TGridRect Given, Held;
    } Far[] = {
        {{1, 2, INT_MAX, INT_MAX}, {1, 2, C, R}},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {0, 0, C, R}},
        {{INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {0, 0, C, R}},
        {{C + 1, R + 1, C + 1, R + 1}, {C, R, C, R}},
        {{-1, -1, -1, -1}, {0, 0, 0, 0}},
    };
    for (const auto& F : Far) {
        Grid->PlaceSelection(F.Given);
        EXPECT_EQ(Grid->Selection(), F.Held) << F.Given.Left << "," << F.Given.Top;
        EXPECT_EQ(Grid->Col(), F.Held.Right);
        EXPECT_EQ(Grid->Row(), F.Held.Bottom);
    }
    // Given as two points, the second one is the current cell. It is held at (0, 10) and stays at
    // that lower left corner of the selection, where the rectangle form would have made it the
    // lower right.
    Grid->PlaceSelection(TGridCoord{INT_MAX, INT_MIN}, TGridCoord{INT_MIN, INT_MAX});
    EXPECT_EQ(Grid->Selection(), (TGridRect{0, 0, C, R}));
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{0, R}))
        << "the current cell at its own corner";
    EXPECT_EQ(Asked, 0);
}

// The row store keeps rows in chunks of pointers; seeded single-row and
// block edits over thousands of rows (crossing, splitting and joining
// chunks) must agree with a plain list of the rows' texts.
TEST_F(GridTest, RowStoreEditsAgreeWithAPlainListAcrossChunks) {
    Grid->SetColCount(2);
    Grid->SetRowCount(6000);
    std::vector<String> Model;
    for (Integer R = 0; R < 6000; ++R) {
        Model.push_back(IntToStr(R));
        // One row in seven is left unwritten, with an empty text in the model, so the edits also
        // pass over rows that the store holds nothing for.
        if (R % 7 != 3) Grid->SetCells(1, R, Model.back()); // some rows are never written
        else Model.back().clear();
    }
    uint64_t Seed = 20261211;
    // A small generator of its own with a fixed seed, so the edits are the same in each run and a
    // failing step can be repeated. The unsigned product may wrap, which is well defined. It gives
    // 0 to Bound - 1, and Bound must be above 0 because it is a divisor.
    auto Next = [&](Integer Bound) {
        Seed = Seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return Integer((Seed >> 33) % uint64_t(Bound));
    };
    for (Integer Step = 0; Step < 200; ++Step) {
        const Integer N = Grid->RowCount();
        // About half the steps edit a single row, the others up to 3000 at once, which is enough
        // to reach over whole chunks.
        const Integer Big = Next(2) ? 1 + Next(3000) : 1;
        const Integer At = Next(N);
        switch (Next(7)) {
        case 0: {
            // N + 1 places and not N: the last one appends after the final row.
            const Integer Index = Next(N + 1);
            Grid->InsertRowBlock(Index, Big);
            Model.insert(Model.begin() + Index, size_t(Big), String());
            break;
        }
        case 1: {
            const Integer Count = std::min(Big, N - At);
            // A grid refuses to give up its last row, so a block as long as the grid is skipped.
            // The step still goes on to the comparison below.
            if (Count >= N) break;
            Grid->DeleteRowBlock(At, Count);
            Model.erase(Model.begin() + At, Model.begin() + At + Count);
            break;
        }
        case 2: {
            const Integer Count = std::min(Big, N - At);
            // The place is counted with the block already out, so it runs from 0 to N - Count. The
            // model does the same: it erases the block first and inserts it afterwards.
            const Integer To = Next(N - Count + 1);
            Grid->MoveRowBlock(At, Count, To);
            std::vector<String> Block(Model.begin() + At, Model.begin() + At + Count);
            Model.erase(Model.begin() + At, Model.begin() + At + Count);
            Model.insert(Model.begin() + To, Block.begin(), Block.end());
            break;
        }
        case 3: {
            const Integer Count = std::min(Big, N - At);
            std::vector<Integer> Order(static_cast<size_t>(Count));
            for (Integer I = 0; I < Count; ++I) Order[size_t(I)] = I;
            // Shuffles the order by swapping each place, from the last down, with one at or before
            // it. The result holds each index once, as a permutation must.
            for (Integer I = Count - 1; I > 0; --I) std::swap(Order[size_t(I)], Order[size_t(Next(I + 1))]);
            Grid->PermuteRows(At, Order);
            // The block is copied first, since the places written are the same ones that are read.
            std::vector<String> Old(Model.begin() + At, Model.begin() + At + Count);
            for (Integer I = 0; I < Count; ++I) Model[size_t(At + I)] = Old[size_t(Order[size_t(I)])];
            break;
        }
        case 4:
            if (N > 1) {
                Grid->DeleteRow(At);
                Model.erase(Model.begin() + At);
            }
            break;
        case 5: {
            // Every other or every third row of a range, as a filter leaves.
            const Integer Count = std::min(Big, N - At);
            std::vector<Integer> Rows;
            // Steps of two rows on even steps and of three on odd ones, so the list stays
            // ascending and without duplicates, as DeleteRowList needs it.
            for (Integer R = At; R < At + Count; R += 2 + Step % 2) Rows.push_back(R);
            if (Integer(Rows.size()) >= N) break;
            Grid->DeleteRowList(Rows);
            // From the last index to the first, so that an erased row does not shift the ones
            // still to be erased.
            for (size_t I = Rows.size(); I-- > 0;) Model.erase(Model.begin() + Rows[I]);
            break;
        }
        default: {
            // The row hit may be one that was never written or was just inserted, so this also
            // stores rows in places that were empty.
            const String Text = u"s" + IntToStr(Step);
            Grid->SetCells(1, At, Text);
            Model[size_t(At)] = Text;
        }
        }
        ASSERT_EQ(Grid->RowCount(), Integer(Model.size())) << Step;
        for (Integer R = 0; R < Grid->RowCount(); ++R)
            ASSERT_EQ(Grid->Cells(1, R), Model[size_t(R)]) << "step " << Step << ", row " << R;
        // The row just past the end must read empty: a row taken out may not be left behind there.
        ASSERT_EQ(Grid->Cells(1, Grid->RowCount()), u"") << Step;
    }
}

// Small blocks moved far, one at a time, leave their chunk for the chunk at
// their new place: rows taken from the top to the end until the first
// chunks empty and the last ones halve, back again, and seeded moves of up
// to two chunks' rows in between (a block reaching over two chunks moves as
// before) agree with a plain list of the rows' texts.
TEST_F(GridTest, SmallBlocksMovedFarOneAtATimeAgreeWithAPlainList) {
    constexpr Integer Rows = 5000;
    Grid->SetColCount(2);
    Grid->SetRowCount(Rows);
    std::vector<String> Model;
    for (Integer R = 0; R < Rows; ++R) {
        Model.push_back(R % 5 == 2 ? String() : IntToStr(R)); // some rows are never written
        if (!Model.back().empty()) Grid->SetCells(1, R, Model.back());
    }
    uint64_t Seed = 20261214;
    auto Next = [&](Integer Bound) {
        Seed = Seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return Integer((Seed >> 33) % uint64_t(Bound));
    };
    // Does the same move in the grid and in the list. To is the block's first row once the block
    // is in its new place, so it may be at most Rows - Count.
    auto Move = [&](Integer At, Integer Count, Integer To) {
        Grid->MoveRowBlock(At, Count, To);
        std::vector<String> Block(Model.begin() + At, Model.begin() + At + Count);
        Model.erase(Model.begin() + At, Model.begin() + At + Count);
        Model.insert(Model.begin() + To, Block.begin(), Block.end());
    };
    for (Integer Step = 0; Step < 3600; ++Step) {
        // Takes one, two and three rows in turn from row 1 to the end; Rows - 1 - Step % 3 equals
        // Rows - Count, the last possible place. That is 2400 rows in 1200 steps. The second
        // stretch brings two rows a step, 2400 again, back from the end to one of the first seven
        // places.
        if (Step < 1200)
            Move(1, 1 + Step % 3, Rows - 1 - Step % 3);
        else if (Step < 2400)
            Move(Rows - 2, 2, Step % 7);
        else {
            // Three moves in four have one to three rows, and the fourth up to 2100.
            const Integer Count = 1 + Next(Next(4) == 0 ? 2100 : 3);
            // Which of the two places is drawn first is unspecified in C++. Both have the same
            // range, so the move is valid either way, but the sequence may differ between builds.
            Move(Next(Rows - Count + 1), Count, Next(Rows - Count + 1));
        }
        // The 5000 rows are compared after each fortieth step, 90 times in all, to keep the test
        // short. The step named in a failure is therefore the last of up to 40 moves that may have
        // caused it.
        if (Step % 40 != 39) continue;
        for (Integer R = 0; R < Rows; ++R)
            ASSERT_EQ(Grid->Cells(1, R), Model[size_t(R)]) << "step " << Step << ", row " << R;
    }
}

namespace {

// Counts the size reports a grid gets.
class TCountingGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    int WidthReports = 0, HeightReports = 0;

protected:
    // Counts and then passes the call on: the grid still has to do its own work on a change, or
    // the places checked after a batch would not be up to date.
    void ColWidthsChanged() override {
        ++WidthReports;
        TStringGrid::ColWidthsChanged();
    }
    void RowHeightsChanged() override {
        ++HeightReports;
        TStringGrid::RowHeightsChanged();
    }
};

} // namespace

// Inside a batch of widths or of heights (nested ones too, the default size
// among them, a failure ending the batch) sizes are only stored; the end of
// the outermost batch reports once, and the cells then stand where the new
// sizes put them. A batch that changes nothing reports nothing.
TEST_F(GridTest, SizeBatchesReportOnceWhenTheOutermostEnds) {
    // The two axes go through the same checks, so whatever differs between widths and heights is
    // held here as functions.
    struct TAxis {
        const char* Name;
        std::function<void(TCountingGrid&, Integer, Integer)> Set;
        std::function<void(TCountingGrid&, Integer)> SetDefault;
        std::function<int(const TCountingGrid&)> Reports;
        // The two batch classes have no type in common. A shared_ptr to void holds either one and
        // still destroys it as what it was made, which is what ends the batch.
        std::function<std::shared_ptr<void>(TCountingGrid&)> Open;
        std::function<Integer(TCountingGrid&)> SecondStart; // where cell 1 starts on this axis
    };
    const std::vector<TAxis> Axes = {
        {"widths", [](TCountingGrid& G, Integer I, Integer V) { G.SetColWidths(I, V); },
         [](TCountingGrid& G, Integer V) { G.SetDefaultColWidth(V); },
         [](const TCountingGrid& G) { return G.WidthReports; },
         [](TCountingGrid& G) { return std::make_shared<TCustomGrid::TColWidthsBatch>(G); },
         [](TCountingGrid& G) { return G.CellRect(1, 0).Left; }},
        {"heights", [](TCountingGrid& G, Integer I, Integer V) { G.SetRowHeights(I, V); },
         [](TCountingGrid& G, Integer V) { G.SetDefaultRowHeight(V); },
         [](const TCountingGrid& G) { return G.HeightReports; },
         [](TCountingGrid& G) { return std::make_shared<TCustomGrid::TRowHeightsBatch>(G); },
         [](TCountingGrid& G) { return G.CellRect(0, 1).Top; }},
    };
    for (const TAxis& Axis : Axes) {
        SCOPED_TRACE(Axis.Name);
        auto* G = new TCountingGrid(Form);
        G->SetParent(Form);
        G->SetBorderStyle(bsNone);
        G->SetScrollBars(ssNone);
        // Without fixed lines cell 1 stands right behind cell 0, so its start is the size of cell
        // 0 plus the one-pixel grid line.
        G->SetFixedCols(0);
        G->SetFixedRows(0);
        G->SetBounds(0, 0, 400, 400);
        G->SetColCount(50);
        G->SetRowCount(50);
        Pump();
        // Setting the grid up may have reported already, so the checks compare with this number
        // and not with zero.
        const int Before = Axis.Reports(*G);
        {
            auto Outer = Axis.Open(*G);
            for (Integer i = 0; i < 50; ++i) Axis.Set(*G, i, 30 + i);
            {
                auto Inner = Axis.Open(*G);
                // The inner batch sets the default and then cell 0 to 7. When it ends the outer
                // one is still open, so the count has not moved, though 52 sizes were set by then.
                Axis.SetDefault(*G, 12);
                Axis.Set(*G, 0, 7);
            }
            EXPECT_EQ(Axis.Reports(*G), Before) << "nothing reported before the outermost batch ends";
        }
        EXPECT_EQ(Axis.Reports(*G), Before + 1);
        // 7 for cell 0 and 1 for the grid line.
        EXPECT_EQ(Axis.SecondStart(*G), 8) << "the cells stand where the stored sizes put them";
        {
            auto Same = Axis.Open(*G);
            Axis.Set(*G, 0, 7);
        }
        EXPECT_EQ(Axis.Reports(*G), Before + 1) << "an unchanged size reports nothing";
        try {
            // The batch is a local of the try block, so it has ended by the time the handler runs,
            // and the size of 9 is reported and in place: 9 + 1 = 10.
            auto Failing = Axis.Open(*G);
            Axis.Set(*G, 0, 9);
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Axis.Reports(*G), Before + 2) << "a failure inside still reports what was stored";
        EXPECT_EQ(Axis.SecondStart(*G), 10);
        // The grid is freed before the next axis makes its own, with its counts back at zero.
        Free(G);
    }
}

// The sums of column widths and row heights a painter asks for come from
// sums kept between edits: after every edit of the sizes, by every route
// that changes them, each sum is what a walk over the sizes gives.
TEST_F(GridTest, SizeSumsAgreeWithAWalkAfterEveryEditOfTheSizes) {
    // The plain way to the sum, from First up to but not including Last. It gives 0 when Last is
    // not above First, and adds in 64 bits so that the check itself cannot overflow.
    const auto Walk = [](const std::function<Integer(Integer)>& Size, Integer First, Integer Last) {
        Int64 Sum = 0;
        for (Integer i = First; i < Last; ++i)
            Sum += Size(i);
        return Sum;
    };
    for (unsigned Seed = 0; Seed < 30; ++Seed) {
        std::mt19937 Random(Seed);
        // Gives 0 to N - 1, and 0 when N is below 1. With a single row left, Rows / 2 is 0 and the
        // block case still gets a count of 1.
        const auto Pick = [&](Integer N) { return Integer(Random() % unsigned(std::max(N, 1))); };
        // Each seed starts from the same grid, so a failure depends on its own seed's edits and
        // not on the seeds before it.
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        Grid->SetColCount(10);
        Grid->SetRowCount(10);
        // Keeps the edits made so far for the failure message, since a wrong sum can come from an
        // edit some steps back.
        std::string Trail;
        for (int Step = 0; Step < 80; ++Step) {
            // Taken before the edit, as the bounds of its arguments. The counts are read afresh
            // for the sums further down, because the edit may change them.
            const Integer Cols = Grid->ColCount(), Rows = Grid->RowCount();
            switch (Random() % 15) {
            case 0:
                Grid->SetColWidths(Pick(Cols), 5 + Pick(90));
                Trail += "width; ";
                break;
            case 1:
                Grid->SetRowHeights(Pick(Rows), 5 + Pick(40));
                Trail += "height; ";
                break;
            case 2:
                Grid->SetDefaultColWidth(10 + Pick(60));
                Trail += "default width; ";
                break;
            case 3:
                Grid->SetDefaultRowHeight(10 + Pick(30));
                Trail += "default height; ";
                break;
            case 4:
                Grid->SetColCount(2 + Pick(20));
                Trail += "cols; ";
                break;
            case 5:
                Grid->SetRowCount(2 + Pick(20));
                Trail += "rows; ";
                break;
            case 6:
                Grid->MoveColumn(Pick(Cols), Pick(Cols));
                Trail += "move col; ";
                break;
            case 7: {
                std::vector<Integer> Order(static_cast<size_t>(Cols));
                std::iota(Order.begin(), Order.end(), 0);
                std::shuffle(Order.begin(), Order.end(), Random);
                Grid->ArrangeColumns(Order);
                Trail += "arrange; ";
                break;
            }
            case 8:
                Grid->MoveRow(Pick(Rows), Pick(Rows));
                Trail += "move row; ";
                break;
            case 9:
                Grid->InsertRowBlock(Pick(Rows + 1), 1 + Pick(3));
                Trail += "insert rows; ";
                break;
            case 10:
                // With two rows or fewer the deletion is skipped, yet the trail names it. Picking
                // below Rows - 1 leaves the last row out.
                if (Rows > 2) Grid->DeleteRowBlock(Pick(Rows - 1), 1);
                Trail += "delete rows; ";
                break;
            case 11: {
                const Integer Count = 1 + Pick(Rows / 2);
                Grid->MoveRowBlock(Pick(Rows - Count + 1), Count, Pick(Rows - Count + 1));
                Trail += "move block; ";
                break;
            }
            case 12: {
                const Integer First = Pick(Rows);
                // The length is drawn from what is left after First, so the permuted block ends
                // within the rows.
                std::vector<Integer> Order(static_cast<size_t>(1 + Pick(Rows - First)));
                std::iota(Order.begin(), Order.end(), 0);
                std::shuffle(Order.begin(), Order.end(), Random);
                Grid->PermuteRows(First, Order);
                Trail += "permute rows; ";
                break;
            }
            case 13: {
                std::vector<Integer> Gone;
                // Picks about a quarter of the rows in ascending order and stops one short of all
                // of them, so at least one row is left. An empty list is not passed on.
                for (Integer r = 0; r < Rows; ++r)
                    if (Random() % 4 == 0 && Integer(Gone.size()) + 1 < Rows) Gone.push_back(r);
                if (!Gone.empty()) Grid->DeleteRowList(Gone);
                Trail += "delete row list; ";
                break;
            }
            default:
                // Scales by 3/4, 4/4 or 5/4, which changes the sizes by a route that names no
                // column or row.
                Grid->ScaleBy(3 + Pick(3), 4);
                Trail += "scale; ";
                break;
            }
            const Integer C = Grid->ColCount() + 3, R = Grid->RowCount() + 3;
            for (int Ask = 0; Ask < 6; ++Ask) {
                // The bounds run from -1 to one past the count, and the first may lie above the
                // second. The sums have to agree with the walk there too, so they take indexes
                // outside the grid and reversed ranges.
                const Integer A = Pick(C) - 1, B = Pick(C) - 1, P = Pick(R) - 1, Q = Pick(R) - 1;
                ASSERT_EQ(Grid->ColWidthsSum(A, B), Walk([&](Integer i) { return Grid->ColWidths(i); }, A, B))
                    << "seed " << Seed << ", columns " << A << " .. " << B << " after " << Trail;
                ASSERT_EQ(Grid->RowHeightsSum(P, Q),
                          Walk([&](Integer i) { return Grid->RowHeights(i); }, P, Q))
                    << "seed " << Seed << ", rows " << P << " .. " << Q << " after " << Trail;
            }
        }
    }
}

// Sizes past any screen, given by every route that sets one, are taken as
// the largest size the grid keeps; painting, scrolling to the last cell,
// hit tests and the grid's extent then stay within an Integer (each case
// in a child, so that a sanitizer's report fails the case alone).
TEST_F(GridTest, SizesPastAnyScreenAreTakenAsTheLargestTheGridKeeps) {
    const struct {
        const char* Route;
        std::function<void(TStringGrid*, Integer)> Set;
        std::function<Integer(TStringGrid*)> Get;
    } Routes[] = {
        {"a column's width", [](TStringGrid* G, Integer V) { G->SetColWidths(2, V); },
         [](TStringGrid* G) { return G->ColWidths(2); }},
        {"a fixed column's width", [](TStringGrid* G, Integer V) { G->SetColWidths(0, V); },
         [](TStringGrid* G) { return G->ColWidths(0); }},
        {"a row's height", [](TStringGrid* G, Integer V) { G->SetRowHeights(2, V); },
         [](TStringGrid* G) { return G->RowHeights(2); }},
        {"a fixed row's height", [](TStringGrid* G, Integer V) { G->SetRowHeights(0, V); },
         [](TStringGrid* G) { return G->RowHeights(0); }},
        {"the default width", [](TStringGrid* G, Integer V) { G->SetDefaultColWidth(V); },
         [](TStringGrid* G) { return G->ColWidths(5); }},
        {"the default height", [](TStringGrid* G, Integer V) { G->SetDefaultRowHeight(V); },
         [](TStringGrid* G) { return G->RowHeights(5); }},
        {"the grid lines", [](TStringGrid* G, Integer V) { G->SetGridLineWidth(V); },
         [](TStringGrid* G) { return G->GridLineWidth(); }},
    };
    for (const auto& R : Routes)
        for (Integer Size :
             {TCustomGrid::MaxSize, TCustomGrid::MaxSize + 1, 1 << 30, std::numeric_limits<Integer>::max()}) {
            const TChildRun Run = RunInChild(
                [&] {
                    Grid->SetCells(9, 9, u"last");
                    R.Set(Grid, Size);
                    // MaxSize itself is kept whole, while MaxSize + 1 and the larger ones read
                    // back as MaxSize. The exit codes 10, 11 and 12 tell which check failed in the
                    // child.
                    if (R.Get(Grid) != std::min(Size, TCustomGrid::MaxSize)) return 10;
                    Grid->Repaint();
                    Pump();
                    // Going to the last cell makes the grid add up sizes on the way to it, and the
                    // repaint after it lays the grid out from the new scroll position.
                    Key(VK_END, {VK_CONTROL});
                    Grid->Repaint();
                    Pump();
                    // The cells found are not compared: with sizes this large the point is that
                    // looking them up does not overflow.
                    for (TPoint P : {TPoint(0, 0), TPoint(199, 99), TPoint(100, 50)})
                        (void)Grid->MouseCoord(P.X, P.Y);
                    // A position that wrapped around would show as a right side left of the left
                    // one, or a bottom above the top. The extents below are checked for the same
                    // reason: a wrapped sum can turn out negative.
                    const TRect Last = Grid->CellRect(Grid->Col(), Grid->Row());
                    if (Last.Right < Last.Left || Last.Bottom < Last.Top) return 11;
                    if (Grid->GridWidth() <= 0 || Grid->GridHeight() <= 0) return 12;
                    return 0;
                },
                60);
            EXPECT_EQ(Run.ExitCode, 0) << R.Route << " " << Size;
        }
}

// Many fixed columns and rows of the largest size sum past an Integer:
// painting, the last cell, hit tests and a press on a header's edge (which
// looks for an edge within the fixed lines) stay within one.
TEST_F(GridTest, ManyFixedLinesOfTheLargestSizeStayWithinAnInteger) {
    const TChildRun Run = RunInChild(
        [&] {
            Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing, goRowSizing});
            // The counts come before the fixed counts, since 69990 is accepted only when there are
            // more columns and rows than that. Ten of each stay normal.
            Grid->SetColCount(70000);
            Grid->SetRowCount(70000);
            Grid->SetFixedCols(69990);
            Grid->SetFixedRows(69990);
            Grid->SetDefaultColWidth(TCustomGrid::MaxSize);
            Grid->SetDefaultRowHeight(TCustomGrid::MaxSize);
            Grid->Repaint();
            Pump();
            Key(VK_END, {VK_CONTROL});
            Grid->Repaint();
            Pump();
            for (TPoint P : {TPoint(0, 0), TPoint(199, 99), TPoint(100, 50)}) {
                (void)Grid->MouseCoord(P.X, P.Y);
                // The clicks land on fixed cells, which select nothing, so the last cell reached
                // with Ctrl+End must still be current at the end.
                headless::Click(Screen(P.X, P.Y).X, Screen(P.X, P.Y).Y);
                Pump();
            }
            return Grid->Row() == 69999 && Grid->Col() == 69999 ? 0 : 10;
        },
        60);
    EXPECT_EQ(Run.ExitCode, 0);
}

// A press on a header looks for the edge of a shown column (or row) to
// size: on a grid of many empty columns and rows (suppressed ones) it walks
// them once, not once for each of them.
TEST_F(GridTest, APressOnTheHeadersOfManyEmptyColumnsOrRowsEnds) {
    const TChildRun Run = RunInChild(
        [&] {
            // The limit counts seconds of processor time, so a busy machine does not fail the test
            // but an endless walk does. It is set inside the child and so leaves the test program
            // itself alone.
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->SetOptions(Grid->Options() + TGridOptions{goColSizing, goRowSizing});
            // Walking 100000 columns once is quick; walking them again for each of them would take
            // 10,000,000,000 steps and run into the limit.
            Grid->SetColCount(100000);
            Grid->SetRowCount(100000);
            // The default sizes go first, as they apply to the lines at large; the four single
            // sizes after them would otherwise be lost. The empty columns take no room, so column
            // 50000 stands right after the fixed one, from 51 to 101, and row 50000 from 21 to 41.
            Grid->SetDefaultColWidth(0);
            Grid->SetDefaultRowHeight(0);
            Grid->SetColWidths(0, 50);
            Grid->SetColWidths(50000, 50);
            Grid->SetRowHeights(0, 20);
            Grid->SetRowHeights(50000, 20);
            Pump();
            // The header's cell past the last edge, the fixed column's
            // below it, and the edge of the shown column.
            for (TPoint P : {TPoint(150, 10), TPoint(20, 80), TPoint(101, 10)}) {
                headless::Click(Screen(P.X, P.Y).X, Screen(P.X, P.Y).Y);
                Pump();
            }
            // The edge at 101 belongs to column 50000, although thousands of empty columns end at
            // or near the same place. Dragging it 30 pixels to the right makes the width 50 + 30 =
            // 80, which shows that the search found the shown column and not an empty neighbour.
            headless::MoveMouse(Screen(101, 10).X, Screen(101, 10).Y);
            headless::Press();
            headless::MoveMouse(Screen(131, 10).X, Screen(131, 10).Y);
            headless::Release();
            Pump();
            return Grid->ColWidths(50000) == 80 ? 0 : 10;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}
