// The current cell after a fixed count is lowered: when lowering the header
// rows or fixed columns makes normal lines again, the current cell comes
// back onto a normal row and column, whichever way the normal area had gone.

#include "CoreTestSupport.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A grid whose normal rows or columns all went keeps its fixed ones; when
// lowering a fixed count makes a normal row or column again, the current
// cell is a cell of the grid again, on a normal row and column.
TEST_F(CoreTest, TheCurrentCellComesBackWhenALoweredFixedCountLeavesNormalLines) {
    // Empty runs first and leaves one axis without a normal line, then Lower cuts a fixed count so
    // that at least one line there becomes normal again.
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*)> Empty, Lower;
    };
    // The loop below gives each route 9 rows and 6 columns, with 2 header rows and 2 fixed
    // columns, and the numbers here rest on that. A row count of 2 leaves just the header; one
    // header row then makes row 1 normal.
    const TRoute Routes[] = {
        {"row count to the header, header rows lowered", [](TTestCore* G) { G->SetRowCount(2); },
         [](TTestCore* G) { G->SetFixedRows(1); }},
        {"normal rows removed, header rows lowered", [](TTestCore* G) { G->RemoveRows(2, 7); },
         [](TTestCore* G) { G->SetFixedRows(1); }},
        {"row count to the footer, footer rows lowered",
         [](TTestCore* G) {
             // The footer is set while the grid still has 9 rows. Cut to 4, the 2 header and 2
             // footer rows use up every row, and a footer of 1 then frees row 2.
             G->SetFixedFooters(2);
             G->SetRowCount(4);
         },
         [](TTestCore* G) { G->SetFixedFooters(1); }},
        {"column count to the fixed columns, fixed columns lowered", [](TTestCore* G) { G->SetColCount(2); },
         [](TTestCore* G) { G->SetFixedCols(1); }},
        {"normal columns removed, fixed columns lowered", [](TTestCore* G) { G->RemoveCols(2, 4); },
         [](TTestCore* G) { G->SetFixedCols(1); }},
        {"column count to the right columns, right columns lowered",
         [](TTestCore* G) {
             // The same sum across: 2 fixed columns and 2 right ones fill the 4 columns, and
             // column 2 becomes normal once a single right column is left.
             G->SetFixedRightCols(2);
             G->SetColCount(4);
         },
         [](TTestCore* G) { G->SetFixedRightCols(1); }},
        {"header rows raised over the normal rows above a footer, then lowered",
         [](TTestCore* G) {
             // No row is removed here: 8 header rows and 1 footer row cover all 9. Going back to 2
             // header rows makes rows 2 to 7 normal.
             G->SetFixedFooters(1);
             G->SetFixedRows(8);
         },
         [](TTestCore* G) { G->SetFixedRows(2); }},
        {"fixed columns raised over the normal columns beside a right column, then lowered",
         [](TTestCore* G) {
             // 5 fixed columns and 1 right column cover all 6, and going back to 2 makes columns 2
             // to 4 normal.
             G->SetFixedRightCols(1);
             G->SetFixedCols(5);
         },
         [](TTestCore* G) { G->SetFixedCols(2); }},
    };
    for (const TRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(9);
        G->SetFixedRows(2);
        G->SetFixedCols(2);
        // Column 3, row 4 is a normal cell before the route runs, so a wrong position at the end
        // comes from Empty or Lower.
        G->FocusCell(3, 4);
        Route.Empty(G);
        Route.Lower(G);
        const Integer LastRow = G->RowCount() - G->FixedFooters() - 1;
        const Integer LastCol = G->ColCount() - G->FixedRightCols() - 1;
        // The range checks below could not hold without a normal row and column, so a route that
        // fails to bring one back stops the test here instead of showing up as a misplaced cell.
        ASSERT_LE(G->FixedRows(), LastRow);
        ASSERT_LE(G->FixedCols(), LastCol);
        EXPECT_TRUE(G->Row() >= G->FixedRows() && G->Row() <= LastRow)
            << "row " << G->Row() << " of " << G->RowCount() << ", fixed " << G->FixedRows() << "/"
            << G->FixedFooters();
        EXPECT_TRUE(G->Col() >= G->FixedCols() && G->Col() <= LastCol)
            << "column " << G->Col() << " of " << G->ColCount() << ", fixed " << G->FixedCols() << "/"
            << G->FixedRightCols();
    }
}

// Seeded chains of fixed-area and structure changes: while a normal row and
// a normal column are left, the current cell is a normal one.
TEST_F(CoreTest, TheCurrentCellStaysNormalThroughFixedAreaChains) {
    // The standard fixes the output of mt19937 for a seed, and the plain remainders below keep the
    // draws the same on every platform, so a failing seed can be run again.
    for (unsigned Seed = 1; Seed <= 150; ++Seed) {
        std::mt19937 Rng(Seed);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(9);
        for (Integer r = 0; r < 9; ++r)
            for (Integer c = 0; c < 6; ++c)
                G->SetCells(c, r, IntToStr(c) + u":" + IntToStr(r));
        std::string Log;
        for (int Step = 0; Step < 25; ++Step) {
            // Taken before the operation, so that the indexes below are cut to the size the grid
            // has at the start of the step.
            const Integer Rows = G->RowCount(), Cols = G->ColCount();
            const Integer Op = Integer(Rng() % 14);
            // Each step draws three numbers whether its operation uses them or not, so changing
            // what one case does leaves the later draws of a seed as they were.
            const Integer A = Integer(Rng() % 10), B = Integer(Rng() % 10);
            try {
                switch (Op) {
                case 0:
                    // The draw gives 0 to 3 and the limit keeps one row out of the header: with 2
                    // rows, a 3 becomes 1.
                    G->SetFixedRows(std::min(A % 4, Rows - 1));
                    break;
                case 1:
                    G->SetFixedCols(std::min(A % 3, Cols - 1));
                    break;
                case 2:
                    // Not limited by the row count, so header and footer together may cover every
                    // row; the check at the end of the step is then passed over.
                    G->SetFixedFooters(A % 3);
                    break;
                case 3:
                    G->SetFixedRightCols(A % 2);
                    break;
                case 4:
                    if (Rows > 1) G->RemoveRows(A % Rows, 1 + B % 2);
                    break;
                case 5:
                    // The remainder is by Rows + 1, so the index may equal the row count, which
                    // inserts after the last row.
                    G->InsertRows(A % (Rows + 1), 1 + B % 2);
                    break;
                case 6:
                    if (Cols > 1) G->RemoveCols(A % Cols, 1);
                    break;
                case 7:
                    G->InsertCols(A % (Cols + 1), 1);
                    break;
                case 8:
                    if (Rows > 1) G->HideRow(A % Rows);
                    break;
                case 9:
                    if (Cols > 1) G->HideColumn(A % Cols);
                    break;
                case 10:
                    G->SetRowCount(1 + A);
                    break;
                case 11:
                    G->SetColCount(1 + A % 7);
                    break;
                case 12:
                    G->UnHideRowsAll();
                    G->UnHideColumnsAll();
                    break;
                case 13:
                    G->FocusCell(A % Cols, B % Rows);
                    break;
                }
            } catch (const std::exception& E) {
                // A step that throws does not end the chain: the current cell is checked after it
                // as after any other. The message is logged before the step's own name, so in the
                // log it stands in front of the call that raised it.
                Log += " (" + std::string(E.what()) + ")";
            }
            // Indexed by Op, so the order must match the case numbers above, and a new case needs
            // a name here and a larger remainder for Op.
            static const char* const Names[] = {"FixedRows",  "FixedCols",  "FixedFooters", "FixedRightCols",
                                                "RemoveRows", "InsertRows", "RemoveCols",   "InsertCols",
                                                "HideRow",    "HideColumn", "RowCount",     "ColCount",
                                                "UnHideAll",  "FocusCell"};
            Log += std::string(" ") + Names[Op] + "(" + std::to_string(A) + "," + std::to_string(B) + ")";
            // Read again after the step, since the operation may have changed the counts as well
            // as the fixed areas.
            const Integer FirstRow = G->FixedRows(), LastRow = G->RowCount() - G->FixedFooters() - 1;
            const Integer FirstCol = G->FixedCols(), LastCol = G->ColCount() - G->FixedRightCols() - 1;
            const std::string At = "seed " + std::to_string(Seed) + Log + " -> rows " +
                                   std::to_string(G->RowCount()) + " fixed " + std::to_string(FirstRow) +
                                   "/" + std::to_string(G->FixedFooters()) + " cols " +
                                   std::to_string(G->ColCount()) + " fixed " + std::to_string(FirstCol) +
                                   "/" + std::to_string(G->FixedRightCols()) + " at " +
                                   std::to_string(G->Col()) + "," + std::to_string(G->Row());
            // With no normal row or no normal column there is no normal cell to stand on. With 3
            // rows that are all header, for example, FirstRow is 3 and LastRow is 2, and nothing
            // is checked.
            if (FirstRow <= LastRow && FirstCol <= LastCol) {
                EXPECT_TRUE(G->Row() >= FirstRow && G->Row() <= LastRow) << At;
                EXPECT_TRUE(G->Col() >= FirstCol && G->Col() <= LastCol) << At;
            }
            // Ends the whole test at the first bad step, whose message holds the full chain; later
            // steps would start from a state that is already wrong.
            if (HasFailure()) return;
        }
    }
}
