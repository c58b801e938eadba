// The disjunct row, column and cell selections, the row flags, the distinct
// values, the swap of two cells, the hidden selection and the repaint
// ranges.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"
#include "vcl/StdCtrls.h"
#include "windowing/Paint.h"

#include <functional>
#include <limits>
#include <sys/resource.h>
#include <vector>

namespace {

class SelectionTest : public CoreTest {
protected:
    // Row r holds "r<r>" in every column.
    void Fill(Integer Rows, Integer Cols = 5) {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetGridCells(c, r, u"r" + IntToStr(r));
    }
    std::vector<Integer> Selected() {
        std::vector<Integer> Rows;
        for (Integer i = 0; i < Grid->SelectedRowCount(); ++i) Rows.push_back(Grid->SelectedRow(i));
        return Rows;
    }
    // A disjunct selection over Rows rows of three columns: the rows selected
    // from the last up, a cell of each (alternately columns 2 and 1) from the
    // first down.
    void SelectEveryRowUpAndACellOfEachDown(Integer Rows) {
        Grid->SetColCount(3);
        Grid->SetRowCount(Rows + 1);
        Grid->MouseActions()->SetDisjunctCellSelect(true);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        for (Integer r = 1; r <= Rows; ++r) {
            Grid->SetRowSelect(Rows + 1 - r, true);
            Grid->SetSelectedCells(1 + r % 2, r, true);
        }
    }
    String ErrorOf(const std::function<void()>& Action) {
        try {
            Action();
        } catch (const EKelGridError& E) {
            return E.Message();
        }
        return u"(none)";
    }
};

TEST_F(SelectionTest, DisjunctRowsAreSelectedOnceAndAskTheApplicationOnlyOnAChange) {
    Fill(20);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    std::vector<std::pair<Integer, bool>> Asked;
    std::vector<Integer> Told;
    bool Allow = true;
    Grid->OnRowDisjunctSelect = [&](TObject*, Integer ARow, bool AState, bool& A) {
        Asked.push_back({ARow, AState});
        A = Allow;
    };
    Grid->OnRowDisjunctSelected = [&](TObject*, Integer ARow) { Told.push_back(ARow); };

    Grid->SetRowSelect(5, true);
    EXPECT_EQ(Grid->SelectedRowCount(), 1);
    EXPECT_EQ(Grid->SelectedRow(0), 5);
    EXPECT_EQ(Grid->SelectedRow(1), -1);
    EXPECT_TRUE(Grid->RowSelectChanged());
    Grid->SetRowSelect(5, true);
    EXPECT_FALSE(Grid->RowSelectChanged()) << "the same state is no change";
    Grid->SetRowSelect(9, false);
    EXPECT_FALSE(Grid->RowSelectChanged()) << "a row the list does not hold yet is unselected";
    Grid->SetRowSelect(12, true);
    EXPECT_EQ(Selected(), (std::vector<Integer>{5, 12}));
    EXPECT_EQ(Grid->RowSelectCount(), 2);

    Allow = false;
    Grid->SetRowSelect(5, false);
    EXPECT_TRUE(Grid->RowSelect(5)) << "a refused write leaves the row";
    Allow = true;
    Grid->SetRowSelect(5, false);
    EXPECT_FALSE(Grid->RowSelect(5));
    EXPECT_EQ(Selected(), (std::vector<Integer>{12}));
    EXPECT_EQ(Asked, (std::vector<std::pair<Integer, bool>>{{5, true}, {12, true}, {5, false}, {5, false}}));
    EXPECT_EQ(Told, (std::vector<Integer>{5, 12, 5}));

    Grid->ClearRowSelect();
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
    EXPECT_EQ(Told.back(), 12);
}

TEST_F(SelectionTest, RowAndColumnFlagsRefuseIndexesOutsideTheGridWithTheirTexts) {
    Fill(10);
    Grid->HideColumn(4);
    Grid->HideRows(7, 8);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->MouseActions()->SetDisjunctColSelect(true);
    struct Case {
        const char* Name;
        std::function<void()> Action;
        String Message;
    } Cases[] = {
        {"read a negative row", [&] { Grid->RowSelect(-1); }, u"Invalid row -1 accessed"},
        {"read past the hidden rows", [&] { Grid->RowSelect(10); }, u"Invalid row 10 accessed"},
        {"write a negative row", [&] { Grid->SetRowSelect(-1, true); }, u"Invalid row accessed"},
        {"write past the hidden rows", [&] { Grid->SetRowSelect(10, true); }, u"Invalid row accessed"},
        {"read past the hidden column", [&] { Grid->ColSelect(5); }, u"Invalid column accessed"},
        {"write a hidden column's index", [&] { Grid->SetColSelect(4, true); }, u"Invalid column accessed"},
        {"write a negative column", [&] { Grid->SetColSelect(-1, false); }, u"Invalid column accessed"},
        {"read a hidden row's index", [&] { EXPECT_FALSE(Grid->RowSelect(9)); }, u"(none)"},
        {"read a hidden column's index", [&] { EXPECT_FALSE(Grid->ColSelect(4)); }, u"(none)"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ErrorOf(C.Action), C.Message) << C.Name;

    // With RowSelectPersistent a read past the list answers False.
    Grid->MouseActions()->PlainSettings().RowSelectPersistent = true;
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(Grid->RowSelect(500)); }), u"(none)");
}

TEST_F(SelectionTest, PersistentRowFlagsFollowTheRealRowThroughHiding) {
    Fill(12);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->MouseActions()->PlainSettings().RowSelectPersistent = true;
    Grid->HideRows(3, 4);
    Grid->SelectRows(3, 2); // displayed 3, 4 = real 5, 6
    EXPECT_EQ(Selected(), (std::vector<Integer>{5, 6}));
    EXPECT_FALSE(Grid->RowSelect(3)) << "the hidden row keeps its own, unselected flag";
    Grid->UnHideRows(3, 4);
    EXPECT_EQ(Grid->GridCells(1, 5), u"r5");
    EXPECT_TRUE(Grid->RowSelect(5));
    EXPECT_FALSE(Grid->RowSelect(3));
}

TEST_F(SelectionTest, ARowSelectionComesBackWithItsRowByEveryHidingRoute) {
    // Rows r2 and r6 are selected; each route hides r2 (with others) and
    // shows it again. Whether the selection is persistent or not, the rows
    // come back selected, and only they.
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*)> Hide, Show;
    };
    const TRoute Routes[] = {
        {"HideRows", [](TTestCore* G) { G->HideRows(2, 3); }, [](TTestCore* G) { G->UnHideRows(2, 3); }},
        {"HideRowList",
         [](TTestCore* G) {
             TIntList List(0, 0);
             List.Add(2);
             List.Add(3);
             G->HideRowList(&List);
         },
         [](TTestCore* G) { G->UnHideRowList(); }},
        {"filter",
         [](TTestCore* G) {
             G->Filter()->Add(2, u"a", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"suppressing filter",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->Filter()->Add(2, u"a", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) { G->SetFilterActive(false); }},
        {"node", [](TTestCore* G) { G->ContractNode(1); }, [](TTestCore* G) { G->ExpandNode(1); }},
        {"node under a suppressing filter",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->ContractNode(1);
         },
         [](TTestCore* G) { G->ExpandNode(1); }},
        {"ToggleNode", [](TTestCore* G) { G->ToggleNode(1); }, [](TTestCore* G) { G->ToggleNode(1); }},
        {"ContractAll", [](TTestCore* G) { G->ContractAll(); }, [](TTestCore* G) { G->ExpandAll(); }},
        {"filter over a contracted node",
         [](TTestCore* G) {
             G->ContractNode(1);
             G->Filter()->Add(2, u"a", foNONE);
             G->SetFilterActive(true);
         },
         [](TTestCore* G) {
             G->SetFilterActive(false);
             G->ExpandNode(1);
         }},
        {"HideRows, UnHideRowsAll", [](TTestCore* G) { G->HideRows(1, 3); },
         [](TTestCore* G) { G->UnHideRowsAll(); }},
    };
    for (const bool Persistent : {false, true})
        for (const bool ShowAll : {false, true})
            for (const TRoute& Route : Routes) {
                SCOPED_TRACE(std::string(Route.Name) + (Persistent ? ", persistent" : "") +
                             (ShowAll ? ", shown by UnHideRowsAll" : ""));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
                Grid->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
                Fill(9, 3);
                for (Integer r = 1; r < 9; ++r)
                    Grid->SetGridCells(2, r, r % 2 ? u"a" : u"b");
                Grid->AddNode(1, 3);
                Grid->SetRowSelect(2, true);
                Grid->SetRowSelect(6, true);
                Route.Hide(Grid);
                EXPECT_LT(Grid->RowCount() - Grid->NumSuppressedRows(), 9) << "r2 is out of view";
                // A hidden row, or one kept out of view, is out of a
                // selection that names displayed rows.
                const auto InView = [&](Integer Real) {
                    return Integer(!Grid->IsHiddenRow(Real) && !Grid->IsRowOutOfView(Grid->DisplRowIndex(Real)));
                };
                EXPECT_EQ(Grid->SelectedRowCount(), Persistent ? 2 : InView(2) + InView(6));
                // UnHideRowsAll brings back what hides rows, not what suppresses them.
                if (ShowAll && Grid->NumHiddenRows() == 0) continue;
                if (ShowAll) {
                    // An active filter keeps its rows out of UnHideRowsAll:
                    // they come back when it goes.
                    const bool Filtered = Grid->FilterActive();
                    Grid->UnHideRowsAll();
                    if (Filtered) Route.Show(Grid);
                } else {
                    Route.Show(Grid);
                }
                ASSERT_EQ(Grid->RowCount(), 9);
                String Selected;
                for (Integer r = 1; r < Grid->RowCount(); ++r)
                    if (Grid->RowSelect(Grid->RowSelectIndex(r))) Selected += Grid->GridCells(1, r) + u" ";
                EXPECT_EQ(Selected, u"r2 r6 ");
                EXPECT_EQ(Grid->SelectedRowCount(), 2);
                Grid->RemoveSelectedRows();
                String Left;
                for (Integer r = 1; r < Grid->RowCount(); ++r)
                    Left += Grid->GridCells(1, r) + u" ";
                EXPECT_EQ(Left, u"r1 r3 r4 r5 r7 r8 ");
            }
}

TEST_F(SelectionTest, HideSelectedRowsReadsTheFlagWhereItIsKeptAndListsDisplayedRows) {
    for (bool Persistent : {false, true}) {
        SCOPED_TRACE(Persistent ? "persistent" : "displayed");
        Grid->MouseActions()->SetDisjunctRowSelect(true);
        Grid->MouseActions()->PlainSettings().RowSelectPersistent = Persistent;
        Grid->UnHideRowsAll();
        Grid->SetFilterLevel(0);
        Grid->ClearRowSelect();
        Fill(12);
        Grid->HideRow(2);
        // Displayed rows 4 and 6 are real rows 5 and 7.
        Grid->SetRowSelect(Persistent ? 5 : 4, true);
        Grid->SetRowSelect(Persistent ? 7 : 6, true);
        Grid->HideSelectedRows();
        EXPECT_EQ(Grid->RowCount(), 9);
        EXPECT_TRUE(Grid->IsHiddenRow(5));
        EXPECT_TRUE(Grid->IsHiddenRow(7));
        EXPECT_FALSE(Grid->IsHiddenRow(6));
        EXPECT_EQ(Grid->GridCells(1, 4), u"r6");
    }
    Grid->HideUnSelectedRows();
    EXPECT_EQ(Grid->RowCount(), 1) << "every normal row is unselected: only the fixed row stays";
}

TEST_F(SelectionTest, DisjunctCellsHoldEachPairOnceAtAnyRow) {
    Fill(5);
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->SetSelectedCells(1, 70000, true);
    Grid->SetSelectedCells(1, 70000, true);
    Grid->SetSelectedCells(2, 3, true);
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    EXPECT_TRUE(Grid->SelectedCells(1, 70000));
    EXPECT_FALSE(Grid->SelectedCells(1, 70000 - 65536)) << "rows past 65,535 do not alias";
    EXPECT_FALSE(Grid->SelectedCells(70000, 1));
    EXPECT_EQ(Grid->SelectedCell(0), (TGridCoord{1, 70000}));
    EXPECT_EQ(Grid->SelectedCell(1), (TGridCoord{2, 3}));
    EXPECT_THROW(Grid->SelectedCell(2), EListError);
    Grid->SetSelectedCells(4, 4, false);
    Grid->SetSelectedCells(1, 70000, false);
    EXPECT_EQ(Grid->SelectedCellsCount(), 1);
    Grid->ClearSelectedCells();
    EXPECT_EQ(Grid->SelectedCellsCount(), 0);
}

// Large disjunct selections of rows (kept by real row) and cells: rows
// removed and hidden one at a time below them, and the cells unselected one
// at a time in the order they were selected, load in a child whose
// processor-time limit only catches work that goes over a whole selection at
// each step. The rows and cells that went leave; the others stay, in their
// order.
// A cell selected at a row index far past the grid moves along with the
// rows put in before it, and leaves when it would pass the last index a row
// can have.
TEST_F(SelectionTest, ACellSelectedAtTheLastRowIndexLeavesWhenRowsComeInBeforeIt) {
    Fill(5);
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    const Integer Last = std::numeric_limits<Integer>::max();
    Grid->SetSelectedCells(1, Last - 1, true);
    Grid->SetSelectedCells(1, Last - 3, true);
    Grid->SetSelectedCells(2, 3, true);
    Grid->InsertRows(1, 2);
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    EXPECT_EQ(Grid->SelectedCell(0), (TGridCoord{1, Last - 1}));
    EXPECT_EQ(Grid->SelectedCell(1), (TGridCoord{2, 5}));
}

TEST_F(SelectionTest, DisjunctSelectionsFollowRowEditsAndUnselectingOneAtATimeLoads) {
    constexpr Integer Rows = 200000, Edits = 2000;
    Grid->SetColCount(3);
    Grid->SetRowCount(Rows + 1);
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
    Grid->MouseActions()->PlainSettings().RowSelectPersistent = true;
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetSelectedCells(1, r, true);
        if (r % 3 == 0) Grid->SetSelectedCells(2, r, true);
        if (r % 2 == 0) Grid->SetRowSelect(Rows + 2 - r, true);
    }
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer k = 0; k < Edits; ++k) {
                Grid->RemoveRows(Grid->RowCount() - 1, 1);
                Grid->HideRow(Grid->RealRowIndex(Grid->RowCount() - 1));
            }
            const Integer Left = Rows - 2 * Edits;
            for (Integer r = 1; r <= Left; ++r)
                Grid->SetSelectedCells(1, r, false);
            if (Grid->SelectedCellsCount() != Left / 3) return 1;
            for (Integer i = 0; i < Left / 3; i += 991)
                if (Grid->SelectedCell(i) != TGridCoord{2, 3 * (i + 1)}) return 2;
            // The selected rows, the even ones selected from the end: those
            // removed went, the others stay in their order.
            if (Grid->SelectedRowCount() != Left / 2) return 3;
            for (Integer i = 0; i < Left / 2; i += 997)
                if (Grid->SelectedRow(i) != Left - 2 * i) return 4;
            // The hidden rows were out of view, their cells still selected:
            // they come back selected.
            Grid->UnHideRowsAll();
            if (!Grid->SelectedCells(1, Left + 1) || !Grid->SelectedCells(1, Left + Edits)) return 5;
            if (Grid->SelectedCellsCount() < Left / 3 + Edits) return 6;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// A program that unselects a big selection entry by entry, each time the
// first or the last one it reads from the selecting order, costs each entry
// a few steps, not a pass over the selection.
TEST_F(SelectionTest, UnselectingEntryByEntryReadFromTheSelectingOrderLoads) {
    constexpr Integer Rows = 200000;
    SelectEveryRowUpAndACellOfEachDown(Rows);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            // The first half from the front of the order, the rest from its end.
            for (Integer k = 0; k < Rows / 2; ++k) {
                if (Grid->SelectedRow(0) != Rows - k) return 1;
                Grid->SetRowSelect(Rows - k, false);
                const TGridCoord Cell = Grid->SelectedCell(0);
                if (Cell != TGridCoord{1 + (k + 1) % 2, k + 1}) return 2;
                Grid->SetSelectedCells(Cell.X, Cell.Y, false);
            }
            for (Integer k = 0; k < Rows / 2; ++k) {
                const Integer Count = Grid->SelectedRowCount();
                if (Count != Rows / 2 - k || Grid->SelectedRow(Count - 1) != 1 + k) return 3;
                Grid->SetRowSelect(1 + k, false);
                const TGridCoord Cell = Grid->SelectedCell(Grid->SelectedCellsCount() - 1);
                if (Cell != TGridCoord{1 + (Rows - k) % 2, Rows - k}) return 4;
                Grid->SetSelectedCells(Cell.X, Cell.Y, false);
            }
            return Grid->SelectedRowCount() == 0 && Grid->SelectedCellsCount() == 0 ? 0 : 5;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Rows put in, taken out and moved near the top while every row and a cell
// of every row are selected: each edit renumbers the rows after it without
// visiting every selected entry, and the selecting orders and the cells'
// rows follow.
TEST_F(SelectionTest, EditingRowsNearTheTopOfABigDisjunctSelectionLoads) {
    constexpr Integer Rows = 200000, Edits = 3000;
    SelectEveryRowUpAndACellOfEachDown(Rows);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            // Each round puts a row in at 2 and moves row 3 below row 5 and
            // back; every other round takes the new row out again.
            Integer Extra = 0;
            for (Integer k = 0; k < Edits; ++k) {
                Grid->InsertRows(2, 1);
                ++Extra;
                Grid->MoveRow(3, 5);
                Grid->MoveRow(5, 3);
                if (k % 2 == 1) {
                    Grid->RemoveRows(2, 1);
                    --Extra;
                }
            }
            if (Grid->SelectedRowCount() != Rows || Grid->SelectedCellsCount() != Rows) return 1;
            // Row r (r >= 2) now stands at r + Extra.
            const auto Moved = [&](Integer r) { return r < 2 ? r : r + Extra; };
            for (const Integer i : {0, 1, Rows / 2, Rows - 2, Rows - 1}) {
                if (Grid->SelectedRow(i) != Moved(Rows - i)) return 2;
                if (Grid->SelectedCell(i) != TGridCoord{1 + (i + 1) % 2, Moved(i + 1)}) return 3;
            }
            return Grid->RowSelect(2) || !Grid->RowSelect(2 + Extra) || !Grid->SelectedCells(1, 2 + Extra)
                       ? 4
                       : 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Columns put in, taken out and moved at the end of a grid of 100,000
// columns with a selected column and a selected cell in every other column:
// the selected cells follow without a walk over every column or cell.
TEST_F(SelectionTest, ColumnEditsOfAWideGridWithSelectedColumnsAndCellsLoad) {
    constexpr Integer Cols = 100000, Edits = 1000;
    Grid->SetRowCount(3);
    Grid->SetColCount(Cols);
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    for (Integer c = 1; c < Cols; c += 2)
        Grid->SetSelectedCells(c, 1, true);
    Grid->SetColSelect(2, true);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            const Integer Cells = Cols / 2, LastCell = Cells - 1;
            // Columns come in before the last one, which moves on.
            for (Integer k = 0; k < Edits; ++k)
                Grid->InsertCols(Grid->ColCount() - 1, 1);
            if (Grid->SelectedCellsCount() != Cells ||
                Grid->SelectedCell(LastCell) != TGridCoord{Cols - 1 + Edits, 1})
                return 1;
            // They leave again.
            for (Integer k = 0; k < Edits; ++k)
                Grid->RemoveCols(Grid->ColCount() - 2, 1);
            if (Grid->SelectedCellsCount() != Cells ||
                Grid->SelectedCell(LastCell) != TGridCoord{Cols - 1, 1})
                return 2;
            // The last column moves before the one before it and back.
            for (Integer k = 0; k < Edits; ++k) {
                const Integer Last = Grid->ColCount() - 1;
                Grid->MoveColumn(k % 2 ? Last - 1 : Last, k % 2 ? Last : Last - 1);
                const TGridCoord Expected{k % 2 ? Cols - 1 : Cols - 2, 1};
                if (Grid->SelectedCell(LastCell) != Expected ||
                    Grid->SelectedCells(k % 2 ? Cols - 2 : Cols - 1, 1))
                    return 3;
            }
            for (Integer c = 1; c < 4; ++c)
                if (Grid->SelectedCells(c, 1) != (c % 2 == 1) || Grid->ColSelect(c) != (c == 2)) return 4;
            return Grid->SelectedCell(0) == TGridCoord{1, 1} ? 0 : 5;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Outside the disjunct cell selection the list of selected cells is made
// from the selection: a loop that asks for the count before reading each
// cell makes it once, and every change that gives another list (the
// selection, the current cell, rows hidden or shown inside or above it,
// rows put in or taken out, cells written into the list) makes it again.
TEST_F(SelectionTest, TheCellsOfTheSelectionAreListedOnceForALoopAndAgainAfterEveryChange) {
    Fill(40, 6);
    auto Listed = [&] {
        std::vector<TGridCoord> Cells;
        for (Integer i = 0; i < Grid->SelectedCellsCount(); ++i)
            Cells.push_back(Grid->SelectedCell(i));
        return Cells;
    };
    // The cells of the selection (a list kept from before a change names
    // cells at rows that now show others).
    auto Expected = [&] {
        const TGridRect S = Grid->Selection();
        std::vector<TGridCoord> Cells;
        if (S.Left == S.Right && S.Top == S.Bottom)
            return std::vector<TGridCoord>{{Grid->Col(), Grid->Row()}};
        for (Integer r = S.Top; r <= S.Bottom; ++r)
            for (Integer c = S.Left; c <= S.Right; ++c)
                Cells.push_back(TGridCoord{c, r});
        return Cells;
    };
    const struct {
        const char* Name;
        std::function<void()> Change;
    } Changes[] = {
        {"the same selection", [] {}},
        {"another selection",
         [&] {
             Grid->SetSelection(TGridRect{2, 6, 3, 9});
         }},
        {"one cell", [&] { Grid->FocusCell(3, 7); }},
        {"another current cell", [&] { Grid->FocusCell(4, 8); }},
        {"a row hidden inside", [&] { Grid->HideRow(Grid->RealRowIndex(7)); }},
        {"one hidden inside, one shown",
         [&] {
             Grid->HideRow(Grid->RealRowIndex(8));
             Grid->UnHideRowsAll();
             Grid->HideRow(Grid->RealRowIndex(7));
         }},
        {"a row hidden above", [&] { Grid->HideRow(Grid->RealRowIndex(2)); }},
        {"rows put in above", [&] { Grid->InsertRows(1, 2); }},
        {"a row taken out inside", [&] { Grid->RemoveRows(7, 1); }},
        {"a cell written into the list", [&] { Grid->SetSelectedCells(5, 30, true); }},
        {"the list emptied", [&] { Grid->ClearSelectedCells(); }},
    };
    for (const auto& Case : Changes) {
        SCOPED_TRACE(Case.Name);
        Grid->UnHideRowsAll();
        Grid->SetSelection(TGridRect{1, 5, 4, 12});
        ASSERT_EQ(Listed(), Expected());
        Case.Change();
        EXPECT_EQ(Listed(), Expected());
    }

    // 60,000 cells read the way such a loop reads them.
    Fill(20001, 4);
    Grid->SetSelection(TGridRect{1, 1, 3, 20000});
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer i = 0; i < Grid->SelectedCellsCount(); ++i)
                if (Grid->SelectedCell(i) != TGridCoord{1 + i % 3, 1 + i / 3}) return 1;
            return Grid->SelectedCellsCount() == 60000 ? 0 : 2;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

TEST_F(SelectionTest, RectangleModeCountsRowsColumnsAndCells) {
    Fill(10, 6);
    Grid->SelectAll();
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 5, 9})) << "the normal columns of every row from FixedRows";
    EXPECT_EQ(Grid->SelectedRowCount(), 9);
    EXPECT_EQ(Grid->SelectedRow(8), 9);
    EXPECT_EQ(Grid->SelectedRow(9), -1);
    EXPECT_EQ(Grid->SelectedColCount(), 5);
    EXPECT_EQ(Grid->SelectedCellsCount(), 45);
    EXPECT_TRUE(Grid->SelectedCells(5, 9));
    EXPECT_FALSE(Grid->SelectedCells(0, 3));
    EXPECT_EQ(Grid->RowSelectCount(), 0) << "without goRowSelect";
    EXPECT_TRUE(Grid->RowSelect(4));
    EXPECT_FALSE(Grid->RowSelect(0));

    Grid->SetFixedFooters(1);
    EXPECT_EQ(Grid->SelectedRowCount(), 8) << "the footer row is not counted";
    Grid->SetFixedFooters(0);

    // The right edge is the base of a merged cell three columns wide.
    Grid->SetColCount(10);
    Grid->MergeCells(3, 2, 3, 1);
    Grid->SelectRange(1, 3, 2, 2);
    EXPECT_EQ(Grid->SelectedColCount(), 5);
    EXPECT_EQ(Grid->SelectedCellsCount(), 3);

    Grid->SelectCols(2, 3);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 1, 4, 9}));
    Grid->FocusCell(3, 4);
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 4, 3, 4}));
    EXPECT_EQ(Grid->SelectedCellsCount(), 1);
    EXPECT_EQ(Grid->SelectedCell(0), (TGridCoord{3, 4}));
}

TEST_F(SelectionTest, SelectionRectangleConvertsToDisjunctRowsAndColumns) {
    Fill(10);
    Grid->SelectRange(1, 2, 3, 5);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    EXPECT_TRUE(Grid->SelectionToRowSelect(false));
    EXPECT_EQ(Selected(), (std::vector<Integer>{3, 4, 5}));
    EXPECT_FALSE(Grid->SelectionToRowSelect(true)) << "the same top as last time changes nothing";

    Grid->MouseActions()->SetDisjunctColSelect(true);
    std::vector<Integer> Told;
    Grid->OnColDisjunctSelected = [&](TObject*, Integer ACol) { Told.push_back(ACol); };
    Grid->SelectionToColSelect(false);
    EXPECT_EQ(Grid->SelectedColCount(), 2);
    EXPECT_EQ(Grid->ColSelectCount(), 2);
    Grid->SelectCols(4, 10);
    EXPECT_TRUE(Grid->ColSelect(4));
    Grid->UnSelectCols(1, 1);
    EXPECT_EQ(Grid->SelectedColCount(), 2);
    Grid->ClearColSelect();
    EXPECT_EQ(Grid->SelectedColCount(), 0);
    EXPECT_EQ(Told, (std::vector<Integer>{1, 2, 4, 1, 2, 4}));

    // Moving the current row copies the new selection into the row flags.
    Grid->SetRow(8);
    EXPECT_TRUE(Grid->RowSelect(8));
}

// The disjunct column selection stays on its columns through every column
// edit, so that removing the selected columns afterwards removes those the
// user selected. A column that is removed leaves the selection; a hidden
// one is out of view, selected again when it shows.
TEST_F(SelectionTest, SelectedColumnsStayWithTheirColumnsThroughColumnEdits) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
        const char16_t* Selected; // after the edit
        const char16_t* Left;     // every column after RemoveSelectedCols, hidden ones included
    } Cases[] = {
        {"InsertCols before", [](TTestCore* G) { G->InsertCols(1, 1); }, u"c2,c4", u"c0,,c1,c3,c5"},
        {"InsertCols between", [](TTestCore* G) { G->InsertCols(3, 2); }, u"c2,c4", u"c0,c1,,,c3,c5"},
        {"AddColumn", [](TTestCore* G) { G->AddColumn(); }, u"c2,c4", u"c0,c1,c3,c5,"},
        {"RemoveCols before", [](TTestCore* G) { G->RemoveCols(1, 1); }, u"c2,c4", u"c0,c3,c5"},
        {"RemoveCols of a selected one", [](TTestCore* G) { G->RemoveCols(2, 1); }, u"c4", u"c0,c1,c3,c5"},
        {"MoveColumn over them", [](TTestCore* G) { G->MoveColumn(5, 1); }, u"c2,c4", u"c0,c5,c1,c3"},
        {"MoveColumn of a selected one", [](TTestCore* G) { G->MoveColumn(2, 5); }, u"c4,c2", u"c0,c1,c3,c5"},
        {"SwapColumns", [](TTestCore* G) { G->SwapColumns(1, 2); }, u"c2,c4", u"c0,c1,c3,c5"},
        {"SwapColumns of a selected one", [](TTestCore* G) { G->SwapColumns(4, 5); }, u"c2,c4",
         u"c0,c1,c3,c5"},
        {"HideColumn before", [](TTestCore* G) { G->HideColumn(1); }, u"c2,c4", u"c0,c1,c3,c5"},
        {"HideColumn of a selected one, shown again",
         [](TTestCore* G) {
             G->HideColumn(2);
             G->UnHideColumn(2);
         },
         u"c2,c4", u"c0,c1,c3,c5"},
        {"UnHideColumn before",
         [](TTestCore* G) {
             G->SetColSelect(2, false);
             G->HideColumn(1);
             G->SetColSelect(1, true);
             G->UnHideColumn(1);
         },
         u"c2,c4", u"c0,c1,c3,c5"},
        {"SetColCount cutting one", [](TTestCore* G) { G->SetColCount(3); }, u"c2", u"c0,c1"},
        {"SetColCount growing", [](TTestCore* G) { G->SetColCount(8); }, u"c2,c4", u"c0,c1,c3,c5,,"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(3);
        for (Integer c = 0; c < 6; ++c)
            G->SetCells(c, 0, u"c" + IntToStr(c));
        G->MouseActions()->SetDisjunctColSelect(true);
        G->SetColSelect(2, true);
        G->SetColSelect(4, true);
        Case.Edit(G);
        String Selected, Left;
        for (Integer d = 0; d < G->ColCount(); ++d)
            if (G->ColSelect(d))
                Selected += (Selected.empty() ? u"" : u",") + G->Cells(G->RealColIndex(d), 0);
        EXPECT_EQ(Selected, Case.Selected);
        G->RemoveSelectedCols();
        for (Integer c = 0; c < G->AllColCount(); ++c)
            Left += (c ? u"," : u"") + G->Cells(c, 0);
        EXPECT_EQ(Left, Case.Left);
        Free(G);
    }
}

// The disjunct cells stay with their cells (named here by their texts, in
// the order they were selected) through every kind of row and column edit;
// cells that are removed leave, hidden ones are out of view until they show.
TEST_F(SelectionTest, SelectedCellsStayWithTheirCellsThroughRowAndColumnEdits) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
        const char16_t* Selected; // after the edit
    } Cases[] = {
        {"nothing", [](TTestCore*) {}, u"r2c2,r5c4,r6c1"},
        {"InsertRows before", [](TTestCore* G) { G->InsertRows(1, 2); }, u"r2c2,r5c4,r6c1"},
        {"RemoveRows of a selected cell's row", [](TTestCore* G) { G->RemoveRows(2, 1); }, u"r5c4,r6c1"},
        {"MoveRow over them", [](TTestCore* G) { G->MoveRow(6, 1); }, u"r2c2,r5c4,r6c1"},
        {"MoveRows", [](TTestCore* G) { G->MoveRows(1, 7, 2); }, u"r2c2,r5c4,r6c1"},
        {"SwapRows", [](TTestCore* G) { G->SwapRows(2, 6); }, u"r2c2,r5c4,r6c1"},
        {"RowCount cut", [](TTestCore* G) { G->SetRowCount(6); }, u"r2c2,r5c4"},
        {"HideRow before", [](TTestCore* G) { G->HideRow(1); }, u"r2c2,r5c4,r6c1"},
        {"HideRow of a selected cell's row, shown again",
         [](TTestCore* G) {
             G->HideRow(5);
             G->UnHideRow(5);
         },
         u"r2c2,r5c4,r6c1"},
        {"a sort", [](TTestCore* G) { G->SortByColumn(3); }, u"r2c2,r5c4,r6c1"},
        {"a node contracted and expanded",
         [](TTestCore* G) {
             G->AddNode(1, 3);
             G->ContractNode(1);
             G->ExpandNode(1);
         },
         u"r2c2,r5c4,r6c1"},
        {"InsertCols before", [](TTestCore* G) { G->InsertCols(1, 2); }, u"r2c2,r5c4,r6c1"},
        {"RemoveCols of a selected cell's column", [](TTestCore* G) { G->RemoveCols(2, 1); }, u"r5c4,r6c1"},
        {"MoveColumn over them", [](TTestCore* G) { G->MoveColumn(5, 1); }, u"r2c2,r5c4,r6c1"},
        {"MoveColumn of the fixed column (refused)", [](TTestCore* G) { G->MoveColumn(0, 3); },
         u"r2c2,r5c4,r6c1"},
        {"SwapColumns", [](TTestCore* G) { G->SwapColumns(2, 4); }, u"r2c2,r5c4,r6c1"},
        // A hidden cell is out of view, selected again when it shows.
        {"HideColumn before", [](TTestCore* G) { G->HideColumn(1); }, u"r2c2,r5c4"},
        {"HideColumn of a selected cell's column, shown again",
         [](TTestCore* G) {
             G->HideColumn(4);
             G->UnHideColumn(4);
         },
         u"r2c2,r5c4,r6c1"},
        {"ColCount cut", [](TTestCore* G) { G->SetColCount(4); }, u"r2c2,r6c1"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(8);
        // Sorting on column 3 turns the rows upside down.
        for (Integer r = 0; r < 8; ++r)
            for (Integer c = 0; c < 6; ++c)
                G->SetCells(c, r,
                            c == 3 && r > 0 ? IntToStr(100 - r) : u"r" + IntToStr(r) + u"c" + IntToStr(c));
        G->MouseActions()->SetDisjunctCellSelect(true);
        G->SetSelectedCells(2, 2, true);
        G->SetSelectedCells(4, 5, true);
        G->SetSelectedCells(1, 6, true);
        Case.Edit(G);
        String Selected;
        for (Integer i = 0; i < G->SelectedCellsCount(); ++i) {
            const TGridCoord C = G->SelectedCell(i);
            EXPECT_TRUE(G->SelectedCells(C.X, C.Y)) << C.X << "," << C.Y;
            Selected += (i ? u"," : u"") + G->Cells(G->RealColIndex(C.X), C.Y);
        }
        EXPECT_EQ(Selected, Case.Selected);
        Free(G);
    }
}

TEST_F(SelectionTest, ModifiedAndEnabledRowsByRealIndex) {
    Fill(10);
    Grid->SetRowModified(3, true);
    Grid->SetRowModified(6, true);
    Grid->SetRowModified(6, false);
    EXPECT_TRUE(Grid->RowModified(3));
    EXPECT_FALSE(Grid->RowModified(6));
    EXPECT_FALSE(Grid->RowModified(500));
    EXPECT_EQ(Grid->ModifiedRowCount(), 1);
    Grid->ClearModifiedRows();
    EXPECT_EQ(Grid->ModifiedRowCount(), 0);

    EXPECT_TRUE(Grid->RowEnabled(4));
    EXPECT_FALSE(Grid->EnabledRowsInUse());
    Grid->SetRow(1);
    Grid->SetRowEnabled(2, false);
    Grid->SetRowEnabled(1, false);
    EXPECT_EQ(Grid->Row(), 3) << "the current row moves to the first enabled other row";
    EXPECT_FALSE(Grid->RowEnabled(1));
    EXPECT_TRUE(Grid->RowEnabled(3));
    EXPECT_TRUE(Grid->EnabledRowsInUse());
}

TEST_F(SelectionTest, DistinctValuesKeepTheFirstTextOfEachKeyAlsoFromHiddenRows) {
    Fill(7, 2);
    const String Texts[] = {u"", u"a", u"A", u"b", u"a", u" c ", u"B"};
    for (Integer r = 0; r < 7; ++r) Grid->SetGridCells(1, r, Texts[r]);
    Grid->HideRow(5);
    auto Values = [&](bool CaseSensitive) {
        TStringList* List = Grid->DistinctValues(1, CaseSensitive);
        String S = List->CommaText();
        Free(List);
        return S;
    };
    EXPECT_EQ(Values(false), u"a,b,c");
    EXPECT_EQ(Values(true), u"a,A,b,B,c");
    // Letters past ASCII fold too: of "É" and "é" the first met stays.
    Grid->SetRowCount(9);
    Grid->SetGridCells(1, 6, u"\u00C9");
    Grid->SetGridCells(1, 7, u"d");
    Grid->SetGridCells(1, 8, u"\u00E9");
    EXPECT_EQ(Values(false), u"a,b,c,d,\u00C9");
    EXPECT_EQ(Values(true), u"a,A,b,B,c,d,\u00E9,\u00C9");
}

TEST_F(SelectionTest, SwapCellsExchangesTextsAndRecords) {
    Fill(5);
    Grid->CellProperties(1, 1)->SetBrushColor(0x0000FF);
    Grid->SwapCells(TGridCoord{1, 1}, TGridCoord{3, 4});
    EXPECT_EQ(Grid->GridCells(1, 1), u"r4");
    EXPECT_EQ(Grid->GridCells(3, 4), u"r1");
    EXPECT_FALSE(Grid->HasCellProperties(1, 1));
    ASSERT_TRUE(Grid->HasCellProperties(3, 4));
    EXPECT_EQ(Grid->CellProperties(3, 4)->BrushColor(), 0x0000FF);
    EXPECT_EQ(Grid->CellProperties(3, 4)->OwnerCol(), 3);
    EXPECT_EQ(Grid->CellProperties(3, 4)->OwnerRow(), 4);
}

TEST_F(SelectionTest, HiddenSelectionIsParkedOutsideTheGridAndComesBack) {
    Fill(10);
    Grid->SelectRange(2, 3, 4, 6);
    Grid->HideSelection();
    EXPECT_TRUE(Grid->IsSelectionHidden());
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
    Grid->UnHideSelection();
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 4, 3, 6}));

    Grid->HideSelection();
    Grid->SetRowCount(4);
    Grid->UnHideSelection();
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 1})) << "the remembered top is gone: the first normal cell";

    // Setting the row while the column is outside the grid focuses the first
    // normal column of the new row.
    Grid->HideSelection();
    Grid->SetRow(2);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_FALSE(Grid->IsSelectionHidden());
}

TEST_F(SelectionTest, RepaintRangesInvalidateOnlyShownCells) {
    Fill(100);
    Show();
    TRect R;
    auto Pending = [&] {
        const bool Any = winapi::GetUpdateRect(Grid->Handle(), &R, false);
        Grid->Update();
        return Any;
    };
    Grid->Update();
    ASSERT_FALSE(Pending());
    Grid->RepaintRect(Rect(-1, 2, 3, 4));
    EXPECT_FALSE(Pending()) << "a negative coordinate does nothing";
    Grid->RepaintCell(1, 90);
    EXPECT_FALSE(Pending()) << "a row scrolled out";
    Grid->RepaintCell(2, 3);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(R, Grid->CellRect(2, 3));
    Grid->RepaintRow(3);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(R.Left, Grid->CellRect(0, 3).Left);
    EXPECT_EQ(R.Top, Grid->CellRect(0, 3).Top);
    Grid->RepaintCol(2);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(R.Top, Grid->CellRect(2, Grid->TopRow()).Top);
    Grid->InvalidateGridRect(TGridRect{1, 2, 3, 4});
    ASSERT_TRUE(Pending());
    EXPECT_EQ(R, Rect(Grid->CellRect(1, 2).Left, Grid->CellRect(1, 2).Top, Grid->CellRect(3, 4).Right,
                      Grid->CellRect(3, 4).Bottom));
}

TEST_F(SelectionTest, HiddenRowsTakeTheirCellControlsAlongAndKeepTheirModifiedFlags) {
    Fill(12);
    Show();
    Grid->ShowModified()->SetEnabled(true);
    Grid->SetRowModified(8, true);
    auto* Edit = Create<TEdit>(Form);
    Edit->SetParent(Grid);
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Grid);
    Grid->ControlList()->AddControl(1, 4, Edit);
    Grid->ControlList()->AddControl(1, 9, Other);

    Grid->HideRows(3, 5);
    EXPECT_FALSE(Edit->Visible()) << "the control of a hidden row hides with it";
    EXPECT_TRUE(Other->Visible());
    Grid->UnHideRows(3, 5);
    EXPECT_TRUE(Edit->Visible());
    const TRect Cell = Grid->CellRect(1, 4);
    EXPECT_EQ(Edit->BoundsRect(), Rect(Cell.Left, Cell.Top, Cell.Right, Cell.Bottom - 1));
    EXPECT_TRUE(Grid->ShowModified()->Enabled());
    EXPECT_TRUE(Grid->RowModified(8)) << "showing rows shifts no flag of a real row";
    EXPECT_EQ(Grid->ModifiedRowCount(), 1);
}

} // namespace
