// What every row and column keeps through edits at the edges: the fixed
// rows and columns with no normal one left, rows added under a fixed footer,
// the last normal column hidden, the row count shrunk over hidden rows, nodes
// over hidden rows, suppressed rows' heights, tree sorts, numbers in both
// separator locales, check boxes among texts, and the selection order.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/FormatSettings.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Puts grids into edge states (no normal row or column left, rows hidden, suppressed, filtered or
// under a node), runs one edit or a short series and reads the outcome back as text, counts and
// the current cell. The simpler tests work on the fixture's Grid; those that try many cases mostly
// create a fresh TTestCore on Form for each case, so that no state leaks between them, and free it
// at its end. Where the right outcome is hard to write down, the same edit also runs on a plain
// list and the two are compared. Fixed counts are often asked for twice, of the grid and of its
// TBaseGrid part, because both must agree. The shared FormatSettings is saved and restored around
// each test.
class RowStateTest : public CoreTest {
protected:
    // The copy is taken after the base set-up, so it holds whatever settings that leaves in force,
    // and TearDown returns to exactly those.
    void SetUp() override {
        CoreTest::SetUp();
        Saved = FormatSettings;
    }
    // Runs even when an ASSERT ends a test early, so separators changed in the sorting test cannot
    // reach later tests. The settings go back before the base tears down, the reverse of the order
    // in SetUp.
    void TearDown() override {
        FormatSettings = Saved;
        CoreTest::TearDown();
    }
    // Column Col of every displayed row, joined with "|".
    String ColumnText(Integer Col) {
        // The bar stands before each row except the first, so an empty cell still shows: rows "H",
        // "" and "TOTAL" read "H||TOTAL". Hidden rows are missing from the text because the loop
        // ends at the displayed row count.
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            S += (r ? u"|" : u"") + Grid->Cells(Col, r);
        return S;
    }
    // The displayed row whose column 1 reads Text, or -1.
    Integer RowHolding(const String& Text) {
        // The search starts at the header row and the first match wins, so texts should be unique
        // in the column. The result is a displayed index; a caller that needs a real one converts
        // it with RealRowIndex.
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(1, r) == Text) return r;
        return -1;
    }
    // The qualified TBaseGrid calls read the base grid's own counts, past anything TTestCore
    // answers under the same name, so a mismatch between the two shows up. Fits only grids with
    // one fixed row and one fixed column. The last two checks keep the current cell out of the
    // header even when no normal cell exists.
    void ExpectFixedKept() {
        EXPECT_EQ(Grid->FixedRows(), 1);
        EXPECT_EQ(Grid->TBaseGrid::FixedRows(), 1);
        EXPECT_EQ(Grid->FixedCols(), 1);
        EXPECT_EQ(Grid->TBaseGrid::FixedCols(), 1);
        EXPECT_GE(Grid->Row(), Grid->TBaseGrid::FixedRows());
        EXPECT_GE(Grid->Col(), Grid->TBaseGrid::FixedCols());
    }
    TFormatSettings Saved;
};

// Columns 1 and 3 are hidden and column 2 is grouped, which together leave only the fixed column
// on display. The indexes are real ones: after column 1 is hidden only three columns are
// displayed, yet 3 still names the last.
TEST_F(RowStateTest, RowHeaderColumnStaysFixedWhenNoNormalColumnIsShown) {
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (Integer r = 0; r < 6; ++r)
        Grid->SetCells(0, r, u"r" + IntToStr(r));
    Grid->HideColumns(1, 1);
    Grid->HideColumns(3, 3);
    Grid->Group(2);
    ExpectFixedKept();
    Grid->UnGroup();
    ExpectFixedKept();
    // Only column 0 was ever given text, so a count above 0 could come from nowhere but the fixed
    // column. Its six cells all hold an "r", which makes a wrongly included column easy to notice.
    EXPECT_EQ(Grid->Replace(u"r", u"R", TFindParams{fnIncludeHiddenColumns}), 0);
    EXPECT_EQ(Grid->Cells(0, 3), u"r3");
}

// Column 1 is the only normal one of the two. After it goes the count equals the fixed count, and
// the column added next must arrive as a normal one beside the fixed column, not as a second fixed
// one.
TEST_F(RowStateTest, RemovingTheLastNormalColumnKeepsTheFixedColumn) {
    Grid->SetColCount(2);
    Grid->RemoveCols(1, 1);
    ExpectFixedKept();
    Grid->AddColumn();
    ExpectFixedKept();
    EXPECT_EQ(Grid->ColCount(), 2);
}

// Every way of leaving no normal row keeps the header fixed in the grid
// itself, and the current row out of it; the rows come back normal.
TEST_F(RowStateTest, HeaderRowStaysFixedWhileNoNormalRowIsLeft) {
    // The bounds suit a grid of seven rows with one header. HideRows takes the first and last row,
    // RemoveRows the first row and a number of rows; with six normal rows starting at 1 both
    // happen to read (1, 6).
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Ways = {
        {"filter",
         [](TTestCore* G) {
             G->Filter()->Add(1, u"zzz", foNONE);
             G->SetFilterActive(true);
         }},
        {"HideRows", [](TTestCore* G) { G->HideRows(1, 6); }},
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(1, 6); }},
        {"RowCount", [](TTestCore* G) { G->SetRowCount(1); }},
    };
    for (const auto& [Name, Way] : Ways) {
        SCOPED_TRACE(Name);
        // Two fixed rows (a filter-edit row under the header) stay fixed too.
        {
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(4);
            G->SetRowCount(8);
            G->SetFixedRows(2);
            for (Integer r = 2; r < 8; ++r)
                G->SetCells(1, r, u"r" + IntToStr(r));
            // The steps in Ways assume one fixed row, so with two the bounds are given anew: rows
            // 2 to 7 are hidden, or six rows removed from row 2 on. Only the filter has no bounds
            // and can be used as it is. Name is a char pointer, so it is wrapped in a std::string
            // to compare the text and not the address.
            if (std::string(Name) == "RowCount")
                G->SetRowCount(2);
            else if (std::string(Name) == "filter")
                Way(G);
            else if (std::string(Name) == "HideRows")
                G->HideRows(2, 7);
            else
                G->RemoveRows(2, 6);
            EXPECT_EQ(G->RowCount(), 2);
            EXPECT_EQ(G->TBaseGrid::FixedRows(), 2);
            // With rows 0 and 1 fixed and nothing below them, the current row is 2, equal to the
            // row count: it stands one past the last row and not on a header.
            EXPECT_EQ(G->Row(), 2);
            Free(G);
        }
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(4);
        G->SetRowCount(7);
        for (Integer c = 1; c < 4; ++c)
            G->SetCells(c, 0, u"Head" + IntToStr(c));
        for (Integer r = 1; r < 7; ++r)
            G->SetCells(1, r, u"r" + IntToStr(r));
        Way(G);
        EXPECT_EQ(G->RowCount(), 1);
        EXPECT_EQ(G->FixedRows(), 1);
        EXPECT_EQ(G->TBaseGrid::FixedRows(), 1);
        EXPECT_NE(G->Row(), 0);
        EXPECT_EQ(G->Cells(1, 0), u"Head1");
        // The added row must become normal row 1 and take the current row, with the header text
        // still above it. This checks that the fixed count was really kept and not merely reported
        // while the grid was empty.
        G->AddRow();
        EXPECT_EQ(G->TBaseGrid::FixedRows(), 1);
        EXPECT_EQ(G->Row(), 1);
        EXPECT_EQ(G->Cells(1, 0), u"Head1");
        Free(G);
    }
}

// With no normal row or no normal column there is no cell to select: every
// way of selecting rows, columns or all of it does nothing and throws nothing,
// with and without whole-row selection.
TEST_F(RowStateTest, SelectingWithNoNormalRowOrColumnSelectsNothing) {
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Edges = {
        {"no normal row", [](TTestCore* G) { G->HideRows(1, 5); }},
        {"no normal column", [](TTestCore* G) { G->RemoveCols(1, 2); }},
        {"no normal column, hidden", [](TTestCore* G) { G->HideColumns(1, 2); }},
    };
    // Rows and columns are asked for from the fixed count on, which is index 1 here. In the
    // matching edge state that index lies past the last row or column, so the request names a cell
    // that does not exist.
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Selects = {
        {"SelectRows", [](TTestCore* G) { G->SelectRows(G->FixedRows(), 1); }},
        {"SelectCols", [](TTestCore* G) { G->SelectCols(G->FixedCols(), 1); }},
        {"SelectAll", [](TTestCore* G) { G->SelectAll(); }},
    };
    for (const bool RowSelect : {false, true})
        for (const auto& [EdgeName, Edge] : Edges)
            for (const auto& [SelectName, Select] : Selects) {
                SCOPED_TRACE(std::string(EdgeName) + ", " + SelectName + (RowSelect ? ", whole rows" : ""));
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(3);
                G->SetRowCount(6);
                if (RowSelect) {
                    // O is a copy, so including the option changes nothing until SetOptions hands
                    // the whole set back.
                    auto O = G->Options();
                    O.Include(goRowSelect);
                    G->SetOptions(O);
                }
                Edge(G);
                EXPECT_NO_THROW(Select(G));
                EXPECT_EQ(G->TBaseGrid::FixedRows(), 1);
                EXPECT_EQ(G->TBaseGrid::FixedCols(), 1);
                // In the state without normal rows the row count is 1, so a current row of at
                // least 1 stands outside the grid. That is the expected resting place, and the
                // same holds for the column.
                EXPECT_GE(G->Row(), 1);
                EXPECT_GE(G->Col(), 1);
                Free(G);
            }
}

// A selection brought back while no normal row or column is left stays out
// of the fixed ones, also under FixedRowAlways and FixedColAlways.
TEST_F(RowStateTest, SelectionBroughtBackStaysOutOfTheFixedCells) {
    for (const bool Always : {false, true}) {
        SCOPED_TRACE(Always ? "always fixed" : "plain");
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        // Both switches are set before the counts, so they are already in force when rows and
        // columns are taken away below.
        G->SetFixedRowAlways(Always);
        G->SetFixedColAlways(Always);
        G->SetColCount(3);
        G->SetRowCount(6);
        G->HideRows(1, 5);
        G->RemoveCols(1, 2);
        // The rows and columns are gone before the selection is hidden, so what is put away and
        // brought back is a selection with no normal cell under it.
        G->HideSelection();
        G->UnHideSelection();
        EXPECT_GE(G->Row(), 1);
        EXPECT_GE(G->Col(), 1);
        Free(G);
    }
}

// While no normal column is left, every route that brings rows back or
// changes the row count keeps the current cell out of the fixed cells: the
// column just past the fixed one, the row among the normal rows (past the
// last row while none is left), from every way of losing the normal columns,
// with and without rows gone first, a footer row and a selection hidden
// earlier.
TEST_F(RowStateTest, RowsComingBackWithNoNormalColumnKeepTheCurrentCellOutOfTheFixedCells) {
    using TStep = std::function<void(TTestCore*)>;
    const std::vector<std::pair<const char*, TStep>> NoNormalColumn = {
        {"SetColCount", [](TTestCore* G) { G->SetColCount(1); }},
        {"RemoveCols", [](TTestCore* G) { G->RemoveCols(1, 2); }},
        {"HideColumns", [](TTestCore* G) { G->HideColumns(1, 2); }},
    };
    // Filters work on column 0 because the normal columns are about to go and it is the only
    // column given text. "zzz" matches neither "a" nor "b", so all six rows leave. The node spans
    // 6 rows counting itself, so contracting it hides rows 2 to 6 and leaves row 1 shown.
    const std::vector<std::pair<const char*, TStep>> RowsBefore = {
        {"rows shown", [](TTestCore*) {}},
        {"rows hidden", [](TTestCore* G) { G->HideRows(1, 6); }},
        {"rows filtered",
         [](TTestCore* G) {
             G->Filter()->Add(0, u"zzz", foNONE);
             G->SetFilterActive(true);
         }},
        // A filter level that hid no row, under rows hidden by hand.
        {"rows kept by a filter, then hidden",
         [](TTestCore* G) {
             G->Filter()->Add(0, u"!zzz", foNONE);
             G->SetFilterActive(true);
             G->HideRows(1, 6);
         }},
        {"node contracted",
         [](TTestCore* G) {
             G->AddNode(1, 6);
             G->ContractNode(1);
         }},
    };
    // A route that works on displayed row 1 is taken only while it is shown.
    struct TRoute {
        const char* Name;
        bool OnRowOne;
        TStep Step;
    };
    // UnHideRows names real rows 2 to 4, so after all rows were hidden only part of them return.
    // The route to the fixed rows adds the footers to the header, giving a count of 1 or 2, which
    // leaves no normal row in between.
    const std::vector<TRoute> Routes = {
        {"UnHideRowsAll", false, [](TTestCore* G) { G->UnHideRowsAll(); }},
        {"UnHideRows", false, [](TTestCore* G) { G->UnHideRows(2, 4); }},
        {"RemoveAllFilters", false, [](TTestCore* G) { G->RemoveAllFilters(); }},
        {"RemoveLastFilter", false, [](TTestCore* G) { G->RemoveLastFilter(); }},
        {"SetFilterActive off", false, [](TTestCore* G) { G->SetFilterActive(false); }},
        {"ExpandNode", true, [](TTestCore* G) { G->ExpandNode(1); }},
        {"SetRowCount up", false, [](TTestCore* G) { G->SetRowCount(G->RowCount() + 2); }},
        {"SetRowCount to the fixed rows", false, [](TTestCore* G) { G->SetRowCount(1 + G->FixedFooters()); }},
        {"InsertRows", false, [](TTestCore* G) { G->InsertRows(1, 2); }},
        {"AddRow", false, [](TTestCore* G) { G->AddRow(); }},
        {"RemoveRows", true, [](TTestCore* G) { G->RemoveRows(1, 1); }},
    };
    // Two footer counts, two selection states, three ways of losing columns, five row states and
    // eleven routes make 660 combinations. The trace below names all five choices, as a failure
    // could not be placed otherwise.
    for (const Integer Footers : {0, 1})
        for (const bool HiddenSelection : {false, true})
            for (const auto& [LossName, Loss] : NoNormalColumn)
                for (const auto& [BeforeName, Before] : RowsBefore)
                    for (const TRoute& Route : Routes) {
                        SCOPED_TRACE(std::string(LossName) + ", " + BeforeName + ", " + Route.Name +
                                     (Footers ? ", a footer" : "") +
                                     (HiddenSelection ? ", hidden selection" : ""));
                        TTestCore* G = Create<TTestCore>(Form);
                        G->SetParent(Form);
                        G->SetColCount(3);
                        // The footer comes on top of the seven rows, so the normal rows are 1 to 6
                        // with and without it and the bounds in the steps hold for both.
                        G->SetRowCount(7 + Footers);
                        G->SetFixedFooters(Footers);
                        for (Integer r = 1; r < 7; ++r)
                            G->SetCells(0, r, r % 2 ? u"a" : u"b");
                        // The current cell starts in column 2, a column that each loss takes away,
                        // so the grid has to find it a new place. It is set before the rows and
                        // columns go, while the cell still exists.
                        G->FocusCell(2, 3);
                        if (HiddenSelection) G->HideSelection();
                        Before(G);
                        Loss(G);
                        // What remains after taking off the footers is the header plus the normal
                        // rows, so more than 1 means row 1 is shown and normal. With all rows
                        // hidden under one footer, 2 - 1 gives 1, and the ExpandNode and
                        // RemoveRows routes are skipped because row 1 would be the footer.
                        if (!Route.OnRowOne || G->RowCount() - Footers > 1) {
                            EXPECT_NO_THROW(Route.Step(G));
                            EXPECT_EQ(G->TBaseGrid::FixedRows(), 1);
                            EXPECT_EQ(G->TBaseGrid::FixedCols(), 1);
                            // Only the fixed column is displayed, so the column count is 1 and the
                            // current column is 1 too, just past it.
                            EXPECT_EQ(G->Col(), G->ColCount());
                            // The footer rows come last, so the last normal row lies that many
                            // rows further up: 8 rows with one footer give 8 - 1 - 1 = 6. A value
                            // of 0 means only the header and the footer are left, and the current
                            // row then equals the row count, past the footer as well.
                            const Integer LastNormal = G->RowCount() - Footers - 1;
                            if (LastNormal >= 1) {
                                EXPECT_GE(G->Row(), 1);
                                EXPECT_LE(G->Row(), LastNormal);
                                EXPECT_GE(G->Selection().Top, 1);
                                EXPECT_LE(G->Selection().Bottom, LastNormal);
                            } else {
                                EXPECT_EQ(G->Row(), G->RowCount());
                            }
                        }
                        Free(G);
                    }
}

// A grid set up with only its header row under FixedRowAlways reports the
// header fixed, and rows added later come under it and sort under it.
TEST_F(RowStateTest, HeaderOnlyGridUnderFixedRowAlwaysKeepsTheHeaderFixed) {
    Grid->SetFixedRowAlways(true);
    Grid->SetColCount(2);
    // The grid is brought to a single row before one fixed row is asked for, so the fixed count
    // equals the row count from the start, with no normal row ever set up under it.
    Grid->SetRowCount(1);
    Grid->SetFixedRows(1);
    Grid->SetCells(1, 0, u"Head");
    EXPECT_EQ(Grid->FixedRows(), 1);
    for (const char16_t* T : {u"c", u"a", u"b"}) {
        Grid->AddRow();
        Grid->SetCells(1, Grid->RowCount() - 1, T);
    }
    EXPECT_EQ(Grid->TBaseGrid::FixedRows(), 1);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(1), u"Head|a|b|c");
}

// However a grid comes to hold its fixed rows (columns) only under
// FixedRowAlways (FixedColAlways), the platform grid holds them all fixed,
// every cell reads fixed, the current cell stands past them, and growing
// brings back the fixed count asked for.
TEST_F(RowStateTest, FixedOnlyGridsUnderTheAlwaysSwitchesHoldEveryFixedRowAndColumn) {
    struct TRoute {
        const char* Name;
        // Asked may exceed Count. In that case the grid holds as many fixed rows as it has and
        // must still remember the larger number for when it grows.
        Integer Count, Asked; // the count set first, then the fixed count asked for
        bool ShrinkAfter;     // the count falls to the fixed count afterwards
    };
    const TRoute Routes[] = {
        {"one header on a grid of one", 1, 1, false},     {"two headers on a grid of two", 2, 2, false},
        {"three asked on a grid of two", 2, 3, false},    {"a grid shrunk to its header", 6, 1, true},
        {"a grid shrunk to its two headers", 6, 2, true},
    };
    for (const bool Columns : {false, true})
        for (const TRoute& R : Routes) {
            SCOPED_TRACE(std::string(R.Name) + (Columns ? ", columns" : ", rows"));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetFixedRowAlways(true);
            G->SetFixedColAlways(true);
            // These three lambdas choose rows or columns by the Columns flag, so one sequence of
            // steps covers both directions. They read the grid on each call, so Count() follows
            // the later changes.
            const auto Count = [&] { return Columns ? G->ColCount() : G->RowCount(); };
            const auto SetCount = [&](Integer N) { Columns ? G->SetColCount(N) : G->SetRowCount(N); };
            const auto Platform = [&] {
                return Columns ? G->TBaseGrid::FixedCols() : G->TBaseGrid::FixedRows();
            };
            SetCount(R.Count);
            Columns ? G->SetFixedCols(R.Asked) : G->SetFixedRows(R.Asked);
            if (R.ShrinkAfter) SetCount(R.Asked);
            // Three fixed rows asked of a grid of two give min(3, 2) = 2 held. The current row
            // must then be 2, one past the last row.
            const Integer Held = std::min(R.Asked, Count());
            EXPECT_EQ(Platform(), Held);
            EXPECT_EQ(Columns ? G->FixedCols() : G->FixedRows(), Held);
            EXPECT_EQ(Columns ? G->Col() : G->Row(), Held);
            for (Integer i = 0; i < Count(); ++i)
                EXPECT_TRUE(Columns ? G->IsFixed(i, 1) : G->IsFixed(1, i)) << "index " << i;
            // Eight is more than any fixed count asked for, so the limit by the grid's size falls
            // away. In the case of three asked on two, the platform count must now rise from 2 to
            // 3 and the current cell move on to 3.
            SetCount(8);
            EXPECT_EQ(Platform(), R.Asked);
            EXPECT_EQ(Columns ? G->Col() : G->Row(), R.Asked);
            Free(G);
        }
}

// The footer rows and the right fixed columns are fixed cells, painted and
// skipped as such, whatever the fixed-cell hook answers.
TEST_F(RowStateTest, FooterRowsAndRightFixedColumnsAreFixedCells) {
    Grid->SetColCount(6);
    Grid->SetRowCount(8);
    Grid->SetFixedFooters(2);
    Grid->SetFixedRightCols(1);
    // The hook answers false for every cell. Any fixed cell that let the hook decide would
    // therefore read as normal and fail the check below.
    Grid->OnIsFixedCell = [](TObject*, Integer, Integer, bool& IsFixed) { IsFixed = false; };
    // With 8 rows and 2 footers the footer rows are 6 and 7; with 6 columns and one right fixed
    // column that column is 5. Together with row 0 and column 0 they frame the normal cells,
    // columns 1 to 4 of rows 1 to 5.
    for (Integer r = 0; r < 8; ++r)
        for (Integer c = 0; c < 6; ++c)
            EXPECT_EQ(Grid->IsFixed(c, r), r == 0 || c == 0 || r >= 6 || c == 5) << c << "," << r;
    // An index before the first column belongs to no cell, so it must not count as fixed merely
    // for being below the fixed count.
    EXPECT_FALSE(Grid->IsFixed(-1, 3));
}

// The double bar in the expected text is the new, still empty row at index 4, between "a" and
// "TOTAL". There are six rows then, so RowCount() - 2 addresses that row and fills it before the
// sort, which must leave both the header and the footer where they are.
TEST_F(RowStateTest, AddRowGoesAboveTheFixedFooter) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    const char16_t* Texts[] = {u"H", u"b", u"c", u"a", u"TOTAL"};
    for (Integer r = 0; r < 5; ++r)
        Grid->SetCells(1, r, Texts[r]);
    Grid->SetFixedFooters(1);
    Grid->AddRow();
    EXPECT_EQ(ColumnText(1), u"H|b|c|a||TOTAL");
    Grid->SetCells(1, Grid->RowCount() - 2, u"d");
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(1), u"H|a|b|c|d|TOTAL");
}

TEST_F(RowStateTest, HidingTheLastNormalColumnKeepsTheColumnCount) {
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->HideColumns(1, 1);
    EXPECT_NO_THROW(Grid->HideColumns(2, 2));
    // Hiding only moves columns from the displayed count to the hidden one, so the sum stays 3:
    // here the fixed column displayed and two hidden.
    EXPECT_EQ(Grid->ColCount() + Grid->NumHiddenColumns(), 3);
    ExpectFixedKept();
    Grid->UnHideColumnsAll();
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->NumHiddenColumns(), 0);
}

TEST_F(RowStateTest, ShrinkingRowCountKeepsHiddenRowsInRange) {
    Grid->SetColCount(3);
    Grid->SetRowCount(11);
    for (Integer r = 1; r <= 10; ++r)
        Grid->SetCells(1, r, u"r" + IntToStr(r));
    Grid->HideRows(8, 9);
    // Hiding rows 8 and 9 left nine displayed. A count of 5 keeps the header and r1 to r4 and
    // drops the displayed r5, r6, r7 and r10. The hidden r8 and r9 stay although they lay past the
    // cut, so 5 + 2 = 7 rows remain. Columns behave differently: there, hidden ones past the cut
    // go too.
    Grid->SetRowCount(5);
    EXPECT_EQ(Grid->TotalRowCount(), 7);
    EXPECT_EQ(Grid->AllCells(1, 5), u"r8");
    EXPECT_EQ(Grid->AllCells(1, 6), u"r9");
    Integer N = 0;
    Grid->FindAll(u"r", TFindParams{fnIncludeHiddenRows}, N);
    // The matches are r1 to r4 and the hidden r8 and r9; the header cell is empty. A count other
    // than 6 would mean that hidden rows were missed or that dropped ones were still searched.
    EXPECT_EQ(N, 6);
    EXPECT_EQ(Grid->Replace(u"r", u"R", TFindParams{fnIncludeHiddenRows, fnMatchCase}), 6);
    Grid->UnHideRowsAll();
    EXPECT_EQ(ColumnText(1), u"|R1|R2|R3|R4|R8|R9");
}

// Every set of hidden columns among five normal ones, and every new count:
// the grid is cut after the last displayed column kept, so hidden columns
// past it go with the displayed ones, those before it stay hidden, and no
// column is left both visible and beyond the displayed count. Cells of a
// hidden row go alike.
TEST_F(RowStateTest, TheColumnCountCutsAfterTheLastDisplayedColumnKept) {
    constexpr Integer Cols = 6;
    // Bit c - 1 of the mask stands for column c, so five bits cover the normal columns. Mask 5
    // hides columns 1 and 3 and leaves 0, 2, 4 and 5 shown. Counts run to 7, one more than the
    // grid has.
    for (unsigned Hidden = 0; Hidden < 32; ++Hidden)
        for (Integer Value = 1; Value <= Cols + 1; ++Value) {
            std::vector<Integer> Shown; // real columns shown
            for (Integer c = 0; c < Cols; ++c)
                if (c == 0 || !(Hidden >> (c - 1) & 1)) Shown.push_back(c);
            if (Shown.size() < 2) continue; // a normal column stays shown
            SCOPED_TRACE("hidden mask " + std::to_string(Hidden) + ", count " + std::to_string(Value));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(Cols);
            G->SetRowCount(4);
            for (Integer c = 0; c < Cols; ++c)
                for (Integer r = 0; r < 4; ++r)
                    G->SetCells(c, r, IntToStr(c) + u":" + IntToStr(r));
            G->HideRows(3, 3);
            for (Integer c = 1; c < Cols; ++c)
                if (Hidden >> (c - 1) & 1) G->HideColumn(c);
            const Integer OldShown = Integer(Shown.size());
            // Shown[Value] is the first displayed column to go, and all real columns from there on
            // go with it. With mask 5 and a count of 2 that is column 4: columns 0 to 3 stay,
            // including hidden column 3, which follows the last displayed one kept. A count not
            // below the displayed one cuts nothing.
            const Integer Cut = Value < OldShown ? Shown[size_t(Value)] : Cols;
            G->SetColCount(Value);
            // Added columns come after the old ones, one for each displayed column still wanted.
            // Mask 5 has four shown, so a count of 7 adds three: 6 + 3 = 9 columns in all, of
            // which two are hidden and seven displayed.
            const Integer All = Cut + std::max<Integer>(Value - OldShown, 0);
            EXPECT_EQ(G->ColCount(), Value);
            EXPECT_EQ(G->AllColCount(), All);
            Integer HiddenKept = 0;
            for (Integer c = 0; c < All; ++c) {
                const bool WasHidden = c > 0 && c < Cols && (Hidden >> (c - 1) & 1);
                HiddenKept += WasHidden;
                EXPECT_EQ(G->IsHiddenColumn(c), WasHidden) << "column " << c;
                // AllCells takes real indexes, so hidden columns and hidden row 3 are read as
                // well. Kept columns must hold their own "column:row" text, and added ones must be
                // empty with nothing left over from a dropped column.
                for (Integer r = 0; r < 4; ++r)
                    EXPECT_EQ(G->AllCells(c, r), c < Cut ? IntToStr(c) + u":" + IntToStr(r) : String())
                        << "column " << c << ", row " << r;
            }
            EXPECT_EQ(G->NumHiddenColumns(), HiddenKept);
            G->UnHideColumnsAll();
            EXPECT_EQ(G->ColCount(), All);
            EXPECT_EQ(G->NumHiddenColumns(), 0);
            Free(G);
        }
}

// A count the grid cannot take is refused before anything changes: the
// remembered width of a suppressed column stays.
TEST_F(RowStateTest, ARefusedColumnCountChangesNothing) {
    Grid->SetColCount(4);
    Grid->SetColWidths(2, 70);
    Grid->SuppressColumn(2);
    for (const Integer Value : {0, -1, std::numeric_limits<Integer>::min()}) {
        SCOPED_TRACE(Value);
        // Written out instead of using a throw macro because the message is checked too. The
        // failure line is reached only if SetColCount returns, and the count is read after each
        // refusal to show that it is still 4.
        try {
            Grid->SetColCount(Value);
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGridOperation& E) {
            EXPECT_EQ(E.Message(), u"Grid index out of range");
        }
        EXPECT_EQ(Grid->ColCount(), 4);
    }
    // The width reads 70 again only if the refused calls left the remembered value alone. Reading
    // the count would not reveal its loss.
    Grid->UnSuppressColumn(2);
    EXPECT_EQ(Grid->ColWidths(2), 70);
}

TEST_F(RowStateTest, ExpandingANodeLeavesHiddenRowsHidden) {
    struct TCase {
        Integer Hide, Node, Span;
    };
    // In the first case the hidden row lies further down inside the node; in the second it
    // directly follows the node row, where it is the row the contraction would meet first.
    for (const TCase& Case : {TCase{4, 2, 5}, TCase{3, 2, 2}}) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(11);
        for (Integer r = 1; r <= 10; ++r)
            G->SetCells(1, r, u"r" + IntToStr(r));
        G->HideRows(Case.Hide, Case.Hide);
        G->AddNode(Case.Node, Case.Span);
        // Contracting and expanding must undo only each other. Row Case.Hide was hidden by hand
        // before the node existed, so after the round trip it is still hidden and is the only
        // hidden row.
        G->ContractNode(Case.Node);
        G->ExpandNode(Case.Node);
        EXPECT_TRUE(G->IsHiddenRow(Case.Hide)) << Case.Hide;
        EXPECT_EQ(G->NumHiddenRows(), 1);
        Free(G);
    }
}

TEST_F(RowStateTest, SuppressedRowsComeBackWithTheirOwnHeights) {
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Edits = {
        {"InsertRows", [](TTestCore* G) { G->InsertRows(2, 1); }},
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(1, 1); }},
        {"MoveRow", [](TTestCore* G) { G->MoveRow(1, 8); }},
        {"SwapRows", [](TTestCore* G) { G->SwapRows(3, 5); }},
        {"HideRows", [](TTestCore* G) { G->HideRows(1, 2); }},
    };
    for (const auto& [Name, Edit] : Edits) {
        SCOPED_TRACE(Name);
        TTestCore* G = GridSuppressingR3AndR6(Form);
        Edit(G);
        G->SetFilterActive(false);
        // The edits shift rows, so r3 and r6 are looked up by their text once the filter is off.
        // Each row is expected at 20 plus its number, so a height given to the wrong row shows up.
        // The ASSERT stops before -1 could be used as a row index.
        for (const Integer r : {3, 6}) {
            Integer At = -1;
            for (Integer d = 0; d < G->RowCount(); ++d)
                if (G->Cells(1, d) == u"r" + IntToStr(r)) At = d;
            ASSERT_GE(At, 0);
            EXPECT_EQ(G->RowHeights(At), 20 + r) << r;
        }
        Free(G);
    }
}

TEST_F(RowStateTest, SortingATreeOrdersEveryLevel) {
    Grid->SetColCount(2);
    Grid->SetRowCount(11);
    Grid->SetCells(1, 0, u"h");
    for (Integer r = 1; r <= 10; ++r)
        Grid->SetCells(1, r, IntToStr(11 - r)); // 10, 9, ..., 1
    // The span counts the node row itself, so 3 means "10" and the two rows below it. Children are
    // ordered among themselves and follow their node: ascending, "10" comes after "7" and brings
    // "8" and "9" behind it. Descending, the result looks like a flat list, so the ascending check
    // is the one that shows the tree.
    Grid->AddNode(1, 3);                        // node "10" over "9" and "8"
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(1), u"h|1|2|3|4|5|6|7|10|8|9");
    Grid->Sort(1, sdDescending);
    EXPECT_EQ(ColumnText(1), u"h|10|9|8|7|6|5|4|3|2|1");
}

TEST_F(RowStateTest, ContractedNodesMoveWithTheirChildren) {
    Grid->SetColCount(2);
    Grid->SetRowCount(10);
    const char16_t* Texts[] = {u"h", u"9", u"2", u"1", u"8", u"5", u"4", u"3", u"6", u"7"};
    for (Integer r = 0; r < 10; ++r)
        Grid->SetCells(1, r, Texts[r]);
    Grid->AddNode(1, 3);   // "9" over "2", "1"
    Grid->AddNode(5, 3);   // "5" over "4", "3"
    // Two reasons for being hidden are in play at once: "3" by hand inside an expanded node, "2"
    // and "1" by a contraction. The sort has to carry both along, and the later expansion may
    // release only the second kind.
    Grid->HideRows(7, 7);  // "3" hidden by the program, inside the node
    Grid->ContractNode(1); // "2" and "1" hidden by the contraction
    Grid->Sort(1, sdAscending);
    // ExpandNode needs the real index. After the sort "9" is displayed at 6, but the hidden "3"
    // lies before it, so its real row is 7.
    Grid->ExpandNode(Grid->RealRowIndex(RowHolding(u"9")));
    // The contraction's rows come back under their node, ordered too; "3"
    // stays hidden, after the row it followed.
    EXPECT_EQ(ColumnText(1), u"h|5|4|6|7|8|9|1|2");
    // "3" is not displayed and cannot be found by its text here, so its place is checked through
    // its neighbour: the real row after "4" must be a hidden one.
    EXPECT_TRUE(Grid->IsHiddenRow(Grid->RealRowIndex(RowHolding(u"4")) + 1));
    Grid->UnHideRowsAll();
    EXPECT_EQ(ColumnText(1), u"h|5|4|3|6|7|8|9|1|2");
}

TEST_F(RowStateTest, SortReadsNumbersTheWayFloatsReadsThem) {
    struct TCase {
        Char Decimal, Thousand;
        std::vector<String> Texts;
        String Sorted;
    };
    // The texts are chosen so that a misread separator changes the order. "2,000" read as 2 would
    // come before "30", and "7,5" read as 75 would come after it. In the last case "(12)" sorts
    // below "-" and "5", so it counts as negative, and the blank before 42 does not matter.
    const TCase Cases[] = {
        {u'.', u',', {u"2,000", u"1,234.5", u"30"}, u"h|30|1,234.5|2,000"},
        {u',', u'.', {u"2.000", u"1.234,5", u"30", u"7,5"}, u"h|7,5|30|1.234,5|2.000"},
        {u'.', u',', {u"5", u" 42", u"(12)", u"-"}, u"h|(12)|-|5| 42"},
    };
    for (const TSortStyle Style : {ssAutomatic, ssNumeric, ssAlphaNumeric}) {
        for (const TCase& Case : Cases) {
            FormatSettings.DecimalSeparator = Case.Decimal;
            FormatSettings.ThousandSeparator = Case.Thousand;
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(2);
            G->SetRowCount(Integer(Case.Texts.size()) + 1);
            G->SetCells(1, 0, u"h");
            for (Integer r = 1; r <= Integer(Case.Texts.size()); ++r)
                G->SetCells(1, r, Case.Texts[size_t(r - 1)]);
            // Automatic format detection is on only for ssAutomatic; for the other two styles it
            // is switched off so that the default format decides. All three must give the same
            // order for these texts.
            G->SortSettings()->SetAutoFormat(Style == ssAutomatic);
            G->SortSettings()->SetDefaultFormat(Style);
            G->Sort(1, sdAscending);
            String S;
            for (Integer r = 0; r < G->RowCount(); ++r)
                S += (r ? u"|" : u"") + G->Cells(1, r);
            EXPECT_EQ(S, Case.Sorted) << int(Style);
            Free(G);
        }
    }
}

TEST_F(RowStateTest, CheckBoxesAmongTextsSortOneWay) {
    struct TItem {
        const char16_t* Text;
        int Box; // -1 none, 0 unchecked, 1 checked
        const char16_t* Id;
    };
    // Id goes into column 2 and travels with its row, which tells apart the rows whose column 1
    // holds no text: U unchecked, K checked, E empty without a box.
    std::vector<TItem> Items = {{u"a", -1, u"a"}, {u"b", -1, u"b"},  {u"c", -1, u"c"}, {u"", 0, u"U"},
                                {u"", 1, u"K"},   {u"12", -1, u"N"}, {u"", -1, u"E"}};
    // A fixed seed gives the same series of shuffles on each run with a given standard library, so
    // a failing order can be reproduced.
    std::mt19937 Random(1);
    std::set<String> Orders;
    for (int i = 0; i < 60; ++i) {
        std::shuffle(Items.begin(), Items.end(), Random);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(Integer(Items.size()) + 1);
        for (Integer r = 1; r <= Integer(Items.size()); ++r) {
            const TItem& It = Items[size_t(r - 1)];
            G->SetCells(1, r, It.Text);
            G->SetCells(2, r, It.Id);
            if (It.Box >= 0) G->AddCheckBox(1, r, It.Box == 1, false);
        }
        G->Sort(1, i % 2 ? sdDescending : sdAscending);
        String Order;
        for (Integer r = 1; r < G->RowCount(); ++r)
            Order += G->Cells(2, r);
        // Odd rounds sort descending. Each Id is a single character, so reversing the string
        // reverses the rows, and both directions can be held against one expected order.
        if (i % 2) std::reverse(Order.begin(), Order.end());
        Orders.insert(Order);
        Free(G);
    }
    // The order may not depend on the starting arrangement, so all 60 rounds must collapse into
    // one string. That string puts the empty cell first, then the number, the texts, the unchecked
    // box and the checked one.
    EXPECT_EQ(Orders.size(), 1u);
    EXPECT_EQ(*Orders.begin(), u"ENabcUK");
}

TEST_F(RowStateTest, UnselectingRowsKeepsTheSelectionOrder) {
    Grid->SetColCount(2);
    Grid->SetRowCount(40);
    Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    const std::vector<Integer> Picks = {5, 9, 2, 30, 17, 8, 22, 11, 3};
    for (const Integer r : Picks)
        Grid->SetRowSelect(r, true);
    // The model removes a row from wherever it stands and appends new picks at the end. After the
    // loop it reads 2, 17, 8, 11, 10, 31, 4, 6, 23. Row 30, picked again afterwards, must come
    // last and not return to its old fourth place.
    std::vector<Integer> Model = Picks;
    for (const Integer r : {9, 30, 3, 5, 22}) {
        Grid->SetRowSelect(r, false);
        std::erase(Model, r);
        Grid->SetRowSelect(r + 1, true);
        if (std::find(Model.begin(), Model.end(), r + 1) == Model.end()) Model.push_back(r + 1);
    }
    Grid->SetRowSelect(30, true);
    Model.push_back(30);
    // An ASSERT, because the loop below asks for SelectedRow by the model's indexes and a shorter
    // selection would be read past its end.
    ASSERT_EQ(Grid->SelectedRowCount(), Integer(Model.size()));
    for (Integer i = 0; i < Integer(Model.size()); ++i)
        EXPECT_EQ(Grid->SelectedRow(i), Model[size_t(i)]) << i;
}

} // namespace

// Making a row current while no normal row or column is left does nothing
// and throws nothing, whether a program asks for it or grouping on the last
// normal column does, and whichever row was current before.
TEST_F(RowStateTest, MakingARowCurrentWithNoNormalCellDoesNothing) {
    const std::vector<std::pair<const char*, std::function<void(TTestCore*)>>> Edges = {
        {"the only normal column grouped", [](TTestCore* G) { G->Group(1); }},
        {"no normal column", [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"no normal column, hidden", [](TTestCore* G) { G->HideColumns(1, 1); }},
        {"no normal row", [](TTestCore* G) { G->HideRows(1, 5); }},
    };
    for (const bool Disjunct : {false, true})
        for (const auto& [Name, Edge] : Edges)
            for (Integer Current = 1; Current <= 5; Current += 2) {
                SCOPED_TRACE(std::string(Name) + ", row " + std::to_string(Current) + (Disjunct ? ", disjunct" : ""));
                TTestCore* G = Create<TTestCore>(Form);
                G->SetParent(Form);
                G->SetColCount(2);
                G->SetRowCount(6);
                for (Integer r = 1; r < 6; ++r) G->SetCells(1, r, r % 2 ? u"a" : u"b");
                G->MouseActions()->PlainSettings().DisjunctRowSelect = Disjunct;
                G->FocusCell(1, Current);
                EXPECT_NO_THROW(Edge(G));
                EXPECT_NO_THROW(G->SetRow(1));
                // Without normal rows RowCount() - 1 is 0, so this asks for the header itself,
                // which must not become current. In the cases without normal columns it asks for
                // the last row.
                EXPECT_NO_THROW(G->SetRow(G->RowCount() - 1));
                EXPECT_EQ(G->TBaseGrid::FixedRows(), 1);
                EXPECT_EQ(G->TBaseGrid::FixedCols(), 1);
                EXPECT_GE(G->Row(), 1);
                EXPECT_GE(G->Col(), 1);
                Free(G);
            }
}

// Every way of inserting at or past the footer rows puts the new rows above
// them; the footer rows stay the last rows and out of the sort.
TEST_F(RowStateTest, RowsInsertedAmongOrPastTheFooterRowsGoAboveThem) {
    struct TCase {
        const char* Name;
        void (*Insert)(TTestCore*);
    };
    // RowCount() - 2 is the first footer row only with two footers. With one footer it is the last
    // normal row, "SUM", and the new row goes in front of that.
    const TCase Cases[] = {
        {"AddRow", [](TTestCore* G) { G->AddRow(); }},
        {"InsertRows at the end", [](TTestCore* G) { G->InsertRows(G->RowCount(), 1); }},
        {"InsertRows past the end", [](TTestCore* G) { G->InsertRows(G->RowCount() + 7, 1); }},
        {"InsertRows on the last footer row", [](TTestCore* G) { G->InsertRows(G->RowCount() - 1, 1); }},
        {"InsertRows on the first footer row", [](TTestCore* G) { G->InsertRows(G->RowCount() - 2, 1); }},
    };
    for (const Integer Footers : {1, 2, 9})
        for (const TCase& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + ", footers " + std::to_string(Footers));
            // One Grid serves all cases, so the footers of the round before are taken off first.
            // The count then resets to six and all texts in column 1 are written again.
            Grid->SetFixedFooters(0);
            Grid->SetColCount(3);
            Grid->SetRowCount(6);
            const char16_t* Texts[] = {u"H", u"b", u"c", u"a", u"SUM", u"AVG"};
            for (Integer r = 0; r < 6; ++r)
                Grid->SetCells(1, r, Texts[r]);
            Grid->SetFixedFooters(Footers);
            Case.Insert(Grid);
            if (Footers == 9) {
                // More footer rows than the grid has: the header stays first.
                EXPECT_EQ(Grid->Cells(1, 0), u"H");
                continue;
            }
            ASSERT_EQ(Grid->RowCount(), 7);
            EXPECT_EQ(Grid->Cells(1, 6), u"AVG");
            if (Footers == 2) {
                EXPECT_EQ(Grid->Cells(1, 5), u"SUM");
            }
            // Where the new row landed depends on the case and the footer count, so it is found by
            // being empty. Naming it "d" gives the sort a known value to place.
            for (Integer r = 1; r < 7; ++r)
                if (Grid->Cells(1, r).empty()) Grid->SetCells(1, r, u"d");
            Grid->Sort(1, sdDescending);
            // With two footers "SUM" is fixed and stays put. With one it is a normal row and does
            // take part, but capitals compare below the lower-case letters here, so a descending
            // sort also leaves it last and one expected text fits both.
            EXPECT_EQ(ColumnText(1), u"H|d|c|b|a|SUM|AVG");
        }
}

// Every way of inserting columns at or past the right fixed columns puts
// the new ones before them, hidden columns among the others or not; the
// right fixed columns stay the last columns.
TEST_F(RowStateTest, ColumnsInsertedAmongOrPastTheRightFixedColumnsGoBeforeThem) {
    struct TCase {
        const char* Name;
        void (*Insert)(TTestCore*);
    };
    // Places are counted with AllColCount because InsertCols takes real indexes. With column 2
    // hidden ColCount() is 5, which would name the last column instead of the end.
    const TCase Cases[] = {
        {"AddColumn", [](TTestCore* G) { G->AddColumn(); }},
        {"InsertCols at the end", [](TTestCore* G) { G->InsertCols(G->AllColCount(), 1); }},
        {"InsertCols past the end", [](TTestCore* G) { G->InsertCols(G->AllColCount() + 5, 1); }},
        {"InsertCols on the last column", [](TTestCore* G) { G->InsertCols(G->AllColCount() - 1, 1); }},
    };
    for (const bool Hidden : {false, true})
        for (const Integer Right : {1, 2, 9})
            for (const TCase& Case : Cases) {
                SCOPED_TRACE(std::string(Case.Name) + ", right fixed " + std::to_string(Right) +
                             (Hidden ? ", a column hidden" : ""));
                // The same Grid is used in each round, so hidden columns and right fixed columns
                // left by the round before are cleared before the count and the texts are set
                // again.
                Grid->UnHideColumnsAll();
                Grid->SetFixedRightCols(0);
                Grid->SetColCount(6);
                Grid->SetRowCount(3);
                const char16_t* Texts[] = {u"F", u"b", u"c", u"a", u"SUM", u"AVG"};
                for (Integer c = 0; c < 6; ++c)
                    Grid->SetCells(c, 0, Texts[c]);
                if (Hidden) Grid->HideColumn(2);
                Grid->SetFixedRightCols(Right);
                Case.Insert(Grid);
                ASSERT_EQ(Grid->AllColCount(), 7);
                // Everything is shown before reading, so the header texts appear in real order and
                // one expected string serves with and without the hidden column.
                Grid->UnHideColumnsAll();
                String Row;
                for (Integer c = 0; c < 7; ++c)
                    Row += (c ? u"|" : u"") + Grid->Cells(c, 0);
                if (Right == 9) {
                    // More right fixed columns than the grid has: the fixed
                    // column stays first.
                    EXPECT_EQ(Grid->Cells(0, 0), u"F");
                    continue;
                }
                // With one right fixed column "SUM" is a normal column and the new one follows it;
                // with two it is fixed and the new one has to go before it.
                EXPECT_EQ(Row, Right == 1 ? u"F|b|c|a|SUM||AVG" : u"F|b|c|a||SUM|AVG");
            }
}

// A negative footer or right fixed column count counts as none: every
// normal row sorts, and nothing reaches past the last row.
TEST_F(RowStateTest, NegativeFooterAndRightColumnCountsCountAsNone) {
    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    const char16_t* Texts[] = {u"H", u"b", u"c", u"a", u"d"};
    for (Integer r = 0; r < 5; ++r)
        Grid->SetCells(1, r, Texts[r]);
    // Taken as it stands, -3 would place the end of the normal rows at 5 + 3 = 8, past the last
    // row. Reading 0 back, sorting all four rows and adding one at the very end show that it is
    // counted as 0.
    Grid->SetFixedFooters(-3);
    Grid->SetFixedRightCols(-2);
    EXPECT_EQ(Grid->FixedFooters(), 0);
    EXPECT_EQ(Grid->FixedRightCols(), 0);
    Grid->Sort(1, sdAscending);
    EXPECT_EQ(ColumnText(1), u"H|a|b|c|d");
    Grid->AddRow();
    EXPECT_EQ(ColumnText(1), u"H|a|b|c|d|");
}

TEST_F(RowStateTest, SuppressedColumnsComeBackWithTheirOwnWidthsThroughEveryColumnEdit) {
    // Six columns 30..35 wide, one suppressed at S; each edit runs on the grid
    // and on a plain list of widths in column order. Afterwards the columns
    // read the list's widths (0 for the suppressed one), and after
    // UnSuppressAllColumns the suppressed one is back at its own width.
    struct TWidth {
        // Holds the column's own width even while Suppressed is set; that is the value the grid
        // has to give back later, although it reads 0 in the meantime.
        Integer Width;
        bool Suppressed;
    };
    using TModel = std::vector<TWidth>;
    struct TEdit {
        const char* Name;
        std::function<void(TTestCore*, Integer)> OnGrid;
        std::function<void(TModel&, Integer, Integer)> OnModel; // model, S, default width
    };
    // These helpers build the model's side of an edit. The returned lambdas capture by value
    // because they are stored in Edits and run long after the helper's arguments are gone.
    const auto Insert = [](Integer At, Integer N) {
        return [=](TModel& M, Integer, Integer Default) {
            M.insert(M.begin() + At, size_t(N), TWidth{Default, false});
        };
    };
    const auto Erase = [](Integer At, Integer N) {
        return [=](TModel& M, Integer, Integer) { M.erase(M.begin() + At, M.begin() + At + N); };
    };
    // To is the index the column has afterwards, as it is inserted after the removal. Move(1, 5)
    // on six columns therefore puts column 1 last.
    const auto Move = [](Integer From, Integer To) {
        return [=](TModel& M, Integer, Integer) {
            const TWidth W = M[size_t(From)];
            M.erase(M.begin() + From);
            M.insert(M.begin() + To, W);
        };
    };
    const auto Resize = [](Integer N) {
        return [=](TModel& M, Integer, Integer Default) { M.resize(size_t(N), TWidth{Default, false}); };
    };
    const std::vector<TEdit> Edits = {
        {"InsertCols before", [](TTestCore* G, Integer) { G->InsertCols(1, 1); }, Insert(1, 1)},
        {"InsertCols two inside", [](TTestCore* G, Integer) { G->InsertCols(4, 2); }, Insert(4, 2)},
        {"InsertCols at the end", [](TTestCore* G, Integer) { G->InsertCols(6, 1); }, Insert(6, 1)},
        {"RemoveCols before", [](TTestCore* G, Integer) { G->RemoveCols(1, 1); }, Erase(1, 1)},
        {"RemoveCols two", [](TTestCore* G, Integer) { G->RemoveCols(2, 2); }, Erase(2, 2)},
        {"RemoveCols the suppressed one", [](TTestCore* G, Integer S) { G->RemoveCols(S, 1); },
         [](TModel& M, Integer S, Integer) { M.erase(M.begin() + S); }},
        {"MoveColumn right", [](TTestCore* G, Integer) { G->MoveColumn(1, 5); }, Move(1, 5)},
        {"MoveColumn left", [](TTestCore* G, Integer) { G->MoveColumn(5, 2); }, Move(5, 2)},
        {"MoveColumn the suppressed one", [](TTestCore* G, Integer S) { G->MoveColumn(S, S == 1 ? 4 : 1); },
         [](TModel& M, Integer S, Integer) {
             const TWidth W = M[size_t(S)];
             M.erase(M.begin() + S);
             M.insert(M.begin() + (S == 1 ? 4 : 1), W);
         }},
        {"SwapColumns", [](TTestCore* G, Integer) { G->SwapColumns(1, 5); },
         [](TModel& M, Integer, Integer) { std::swap(M[1], M[5]); }},
        {"SwapColumns beside", [](TTestCore* G, Integer) { G->SwapColumns(2, 3); },
         [](TModel& M, Integer, Integer) { std::swap(M[2], M[3]); }},
        {"ColCount shrinks", [](TTestCore* G, Integer) { G->SetColCount(4); }, Resize(4)},
        {"ColCount grows", [](TTestCore* G, Integer) { G->SetColCount(8); }, Resize(8)},
        {"ColCount shrinks and grows",
         [](TTestCore* G, Integer) {
             // With column 3 or 5 suppressed, the shrink drops it and the growth creates a new
             // column at the same index. That one must have the default width and not be
             // suppressed, so nothing remembered for the old column may survive the cut.
             G->SetColCount(3);
             G->SetColCount(7);
         },
         [](TModel& M, Integer, Integer Default) {
             M.resize(3);
             M.resize(7, TWidth{Default, false});
         }},
        {"ClearCols", [](TTestCore* G, Integer) { G->ClearCols(1, 5); }, [](TModel&, Integer, Integer) {}},
        {"a column beside hidden, then InsertCols",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S - 1);
             G->InsertCols(1, 1);
             G->UnHideColumnsAll();
         },
         Insert(1, 1)},
        {"a column beside hidden, then RemoveCols",
         [](TTestCore* G, Integer S) {
             // Hides the right neighbour where there is one. For S = 5 there is no column 6, so
             // column 4 is hidden instead.
             G->HideColumn(S + 1 < 6 ? S + 1 : S - 1);
             G->RemoveCols(1, 1);
             G->UnHideColumnsAll();
         },
         Erase(1, 1)},
        {"a column beside hidden, then SwapColumns and MoveColumn",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S - 1);
             G->SwapColumns(1, 2);
             G->MoveColumn(3, 1);
             G->UnHideColumnsAll();
         },
         [](TModel& M, Integer S, Integer) {
             // Displayed indexes skip the hidden column at S - 1.
             std::vector<Integer> Shown;
             for (Integer c = 0; c < Integer(M.size()); ++c)
                 if (c != S - 1) Shown.push_back(c);
             // With S = 3 column 2 is hidden and Shown is 0, 1, 3, 4, 5. The swap exchanges real
             // columns 1 and 3, then real column 4 moves to 1, so the widths read 30, 34, 33, 32,
             // 31, 35 with the suppressed 33 now at index 2.
             std::swap(M[size_t(Shown[1])], M[size_t(Shown[2])]);
             const TWidth W = M[size_t(Shown[3])];
             M.erase(M.begin() + Shown[3]);
             M.insert(M.begin() + Shown[1], W);
         }},
        // The suppressed column hidden and shown again, with edits between.
        {"the suppressed one hidden and shown",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S);
             G->UnHideColumn(S);
         },
         [](TModel&, Integer, Integer) {}},
        {"the suppressed one hidden, an InsertCols before it, all shown",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S);
             G->InsertCols(1, 1);
             G->UnHideColumnsAll();
         },
         Insert(1, 1)},
        {"the suppressed one hidden, a RemoveCols before it, shown",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S);
             G->RemoveCols(1, 1);
             // The removal before it shifted the hidden column one place to the left, so it has to
             // be shown again under S - 1.
             G->UnHideColumn(S - 1);
         },
         Erase(1, 1)},
        {"the suppressed one hidden, moved past, shown",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S);
             G->MoveColumn(1, 4);
             G->UnHideColumnsAll();
         },
         [](TModel& M, Integer S, Integer) {
             std::vector<Integer> Shown;
             for (Integer c = 0; c < Integer(M.size()); ++c)
                 if (c != S) Shown.push_back(c);
             // In real order the column goes where the fifth shown one was.
             const TWidth W = M[size_t(Shown[1])];
             M.erase(M.begin() + Shown[1]);
             // With S = 2 Shown[4] is 5 and the moved column ends last: 30, 32, 33, 34, 35, 31.
             // With S = 5 it is 4, and the column stops before the hidden one: 30, 32, 33, 34, 31,
             // 35.
             M.insert(M.begin() + Shown[4], W);
         }},
        {"the suppressed one hidden, UnSuppressAllColumns, shown",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S);
             G->UnSuppressAllColumns();
             G->UnHideColumn(S);
         },
         [](TModel& M, Integer S, Integer) { M[size_t(S)].Suppressed = false; }},
        {"the suppressed one hidden, a width set while hidden, shown",
         [](TTestCore* G, Integer S) {
             G->HideColumn(S);
             G->SetAllColWidths(S, 57);
             G->UnHideColumn(S);
         },
         [](TModel& M, Integer S, Integer) {
             // Giving the column a width also ends its suppression, even while it is hidden: once
             // shown it reads 57 and the old width is forgotten.
             M[size_t(S)] = TWidth{57, false};
         }},
    };
    // Two neighbouring columns inside and the last one. Starting at 2 keeps S - 1 a normal column,
    // so the edits that hide the left neighbour do not touch the fixed one.
    for (const Integer S : {2, 3, 5})
        for (const auto& Edit : Edits) {
            SCOPED_TRACE(std::string(Edit.Name) + ", suppressed column " + std::to_string(S));
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(6);
            G->SetRowCount(3);
            TModel Model;
            for (Integer c = 0; c < 6; ++c) {
                // Each width is different, so it identifies its column after any move. The widths
                // are set before the suppression, which makes 30 + S the one to be remembered.
                G->SetColWidths(c, 30 + c);
                Model.push_back({30 + c, c == S});
            }
            G->SuppressColumn(S);
            Edit.OnGrid(G, S);
            Edit.OnModel(Model, S, G->DefaultColWidth());
            // Compares grid and model twice: first with suppressed columns reading 0, then, after
            // UnSuppressAllColumns, with all widths as in the model. The ASSERT on the count
            // leaves only this lambda, before the model could be indexed past its end.
            auto Expect = [&](bool Unsuppressed) {
                ASSERT_EQ(G->ColCount(), Integer(Model.size()));
                for (Integer c = 0; c < G->ColCount(); ++c) {
                    const TWidth& W = Model[size_t(c)];
                    EXPECT_EQ(G->ColWidths(c), W.Suppressed && !Unsuppressed ? 0 : W.Width) << "column " << c;
                    EXPECT_EQ(G->IsSuppressedColumn(c), W.Suppressed && !Unsuppressed) << "column " << c;
                }
            };
            Expect(false);
            G->UnSuppressAllColumns();
            Expect(true);
            Free(G);
        }
}

// Moves and swaps change places among the rows between the header and the
// footer rows only: a header or footer row never moves, and a move towards
// or past the footer rows ends just above them, whatever routine moves (the
// keyboard's row moves go through MoveRow and MoveRows too).
TEST_F(RowStateTest, MovesAndSwapsKeepTheHeaderAndFooterRowsInPlace) {
    // The two routines read their target differently. MoveRow names the row to end on: footer row
    // 6 becomes 5, while 7 lies outside the grid and does nothing. MoveRows names the place before
    // which the block lands, so 6 and 7 both end above the footer. A block of five from row 4 is
    // cut to rows 4 and 5, but a block that starts on a fixed row does not move at all.
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Act;
        const char16_t* Rows; // column 1 afterwards
    } Cases[] = {
        {"MoveRow to the footer", [](TTestCore* G) { G->MoveRow(1, 6); }, u"H,2,3,4,5,1,F"},
        {"MoveRow to the row count", [](TTestCore* G) { G->MoveRow(1, 7); }, u"H,1,2,3,4,5,F"},
        {"MoveRow of the footer", [](TTestCore* G) { G->MoveRow(6, 1); }, u"H,1,2,3,4,5,F"},
        {"MoveRow of the header", [](TTestCore* G) { G->MoveRow(0, 3); }, u"H,1,2,3,4,5,F"},
        {"MoveRows past the footer", [](TTestCore* G) { G->MoveRows(1, 7, 2); }, u"H,3,4,5,1,2,F"},
        {"MoveRows to the footer", [](TTestCore* G) { G->MoveRows(1, 6, 1); }, u"H,2,3,4,5,1,F"},
        {"MoveRows into the block's end", [](TTestCore* G) { G->MoveRows(4, 6, 2); }, u"H,1,2,3,4,5,F"},
        {"MoveRows of a block reaching the footer", [](TTestCore* G) { G->MoveRows(4, 1, 5); },
         u"H,4,5,1,2,3,F"},
        {"MoveRows of the header", [](TTestCore* G) { G->MoveRows(0, 3, 2); }, u"H,1,2,3,4,5,F"},
        {"MoveRows of the footer", [](TTestCore* G) { G->MoveRows(6, 1, 1); }, u"H,1,2,3,4,5,F"},
        {"SwapRows with the footer", [](TTestCore* G) { G->SwapRows(1, 6); }, u"H,1,2,3,4,5,F"},
        {"SwapRows with the header", [](TTestCore* G) { G->SwapRows(0, 3); }, u"H,1,2,3,4,5,F"},
        {"SwapRows in the body", [](TTestCore* G) { G->SwapRows(5, 1); }, u"H,5,2,3,4,1,F"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(7);
        G->SetFixedFooters(1);
        for (Integer r = 0; r < 7; ++r)
            G->SetCells(1, r, r == 0 ? String(u"H") : r == 6 ? String(u"F") : IntToStr(r));
        Case.Act(G);
        String Rows;
        for (Integer r = 0; r < G->RowCount(); ++r)
            Rows += (r ? u"," : u"") + G->Cells(1, r);
        EXPECT_EQ(Rows, Case.Rows);
        Free(G);
    }
}

// Every move and swap between every two columns, with fixed columns on
// either side (a hidden normal column too): a normal column moves as in a
// plain list; anything touching a fixed one changes nothing.
TEST_F(RowStateTest, ColumnMovesAndSwapsKeepTheFixedColumnsInPlace) {
    constexpr Integer Columns = 7, Rows = 3;
    const struct {
        Integer Left, Right;
        bool HideOne;
    } Kinds[] = {{1, 0, false}, {1, 1, false}, {2, 2, false}, {0, 2, false}, {1, 1, true}};
    Integer Checked = 0;
    for (const auto& Kind : Kinds)
        for (const bool Swap : {false, true})
            for (Integer From = -1; From <= Columns; ++From)
                for (Integer To = -1; To <= Columns; ++To) {
                    TTestCore* G = Create<TTestCore>(Form);
                    G->SetParent(Form);
                    G->SetColCount(Columns);
                    G->SetRowCount(Rows);
                    G->SetFixedCols(Kind.Left);
                    G->SetFixedRightCols(Kind.Right);
                    std::vector<String> Model;
                    for (Integer c = 0; c < Columns; ++c) {
                        // Each column gets a letter, cells made of that letter and the row number,
                        // and a width of its own. Texts and widths can then be checked separately
                        // for having moved together.
                        Model.push_back(String(1, Char(u'A' + c)));
                        G->SetColWidths(c, 20 + c);
                        for (Integer r = 0; r < Rows; ++r)
                            G->SetCells(c, r, Model.back() + IntToStr(r));
                    }
                    if (Kind.HideOne) {
                        G->HideColumn(3);
                        // The model lists displayed columns only. With column 3 hidden the letter
                        // D leaves it, and From and To count displayed columns from then on.
                        Model.erase(Model.begin() + 3);
                    }
                    const Integer Shown = G->ColCount();
                    SCOPED_TRACE(std::string(Swap ? "SwapColumns " : "MoveColumn ") + std::to_string(From) +
                                 " " + std::to_string(To) + " fixed " + std::to_string(Kind.Left) + "+" +
                                 std::to_string(Kind.Right) + (Kind.HideOne ? " one hidden" : ""));
                    // Works on displayed indexes, so the right edge follows the shown count. With
                    // one column hidden and one fixed on each side, six are shown and 1 to 4 are
                    // normal.
                    auto Normal = [&](Integer c) { return c >= Kind.Left && c < Shown - Kind.Right; };
                    if (Normal(From) && Normal(To) && From != To) {
                        if (Swap)
                            std::swap(Model[size_t(From)], Model[size_t(To)]);
                        else {
                            const String Moved = Model[size_t(From)];
                            Model.erase(Model.begin() + From);
                            Model.insert(Model.begin() + To, Moved);
                        }
                    }
                    if (Swap)
                        G->SwapColumns(From, To);
                    else
                        G->MoveColumn(From, To);
                    ASSERT_EQ(G->ColCount(), Shown);
                    for (Integer c = 0; c < Shown; ++c) {
                        const String& Name = Model[size_t(c)];
                        // Cells is asked by real column index and ColWidths by displayed one. With
                        // column 3 hidden, displayed column 3 is real column 4, which is why only
                        // the texts go through RealColIndex.
                        for (Integer r = 0; r < Rows; ++r)
                            EXPECT_EQ(G->Cells(G->RealColIndex(c), r), Name + IntToStr(r)) << c;
                        // The expected width follows from the letter: "C" is two past "A", so the
                        // column must be 22 wide wherever it now stands.
                        EXPECT_EQ(G->ColWidths(c), 20 + (Name[0] - u'A')) << c;
                    }
                    if (Kind.HideOne) {
                        G->UnHideColumnsAll();
                        EXPECT_EQ(G->ColCount(), Columns);
                    }
                    ++Checked;
                    Free(G);
                }
    // Five kinds, two operations and 9 by 9 index pairs make 810. The count proves that the loops
    // ran in full, as the checks inside them would pass unnoticed if a loop were empty.
    EXPECT_EQ(Checked, 5 * 2 * 9 * 9);
}

TEST_F(RowStateTest, MovesToATargetOutsideTheGridOrAmongTheFixedRowsChangeNothing) {
    // The extreme values show whether adding to or subtracting from a target can overflow and slip
    // through a range check.
    constexpr Integer Min = std::numeric_limits<Integer>::min(), Max = std::numeric_limits<Integer>::max();
    Grid->SetColCount(4);
    Grid->SetRowCount(6);
    for (Integer r = 0; r < 6; ++r)
        for (Integer c = 0; c < 4; ++c)
            Grid->SetCells(c, r, IntToStr(c) + u"," + IntToStr(r));
    // Takes in all cell texts together with the column widths, so that a move which shifted only
    // one of the two would still be noticed.
    auto Snapshot = [&] {
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                S += Grid->Cells(c, r) + u"|" + IntToStr(Grid->ColWidths(c)) + u";";
        return S;
    };
    const String Before = Snapshot();
    const std::vector<std::pair<const char*, std::function<void(Integer)>>> Routines = {
        {"MoveRows", [&](Integer To) { Grid->MoveRows(2, To, 2); }},
        {"MoveRow", [&](Integer To) { Grid->MoveRow(2, To); }},
    };
    for (const auto& [Name, Move] : Routines)
        for (const Integer To : {Min, -1, 0, Name == std::string("MoveRows") ? 7 : 6, Max}) {
            SCOPED_TRACE(std::string(Name) + " to " + std::to_string(To));
            Move(To);
            EXPECT_EQ(Snapshot(), Before);
        }
    // Four is the first index past the columns. MoveColumn has no target meaning "after the last",
    // unlike MoveRows.
    for (const Integer To : {Min, -1, 4, Max}) {
        SCOPED_TRACE("MoveColumn to " + std::to_string(To));
        Grid->MoveColumn(2, To);
        EXPECT_EQ(Snapshot(), Before);
    }
    // The row count itself is a target for a block: after the last row.
    Grid->MoveRows(2, 6, 2);
    EXPECT_EQ(ColumnText(0), u"0,0|0,1|0,4|0,5|0,2|0,3");
    // The block now stands at rows 4 and 5 and goes in front of row 1. Row 1 is the first normal
    // row, so it is the lowest target that still moves something.
    Grid->MoveRows(4, 1, 2);
    EXPECT_EQ(ColumnText(0), u"0,0|0,2|0,3|0,1|0,4|0,5");
}
