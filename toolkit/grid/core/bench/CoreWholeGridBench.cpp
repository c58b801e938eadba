// Operations that walk every row once, at 100,000 and 1,000,000 rows:
// contracting every node, removing the checked rows, the distinct values of
// a column, grouping and ungrouping, a sort of a tree with rows filtered
// out, and contracting or expanding the nodes of a grid whose cells carry
// records one node after the other, or over merges with hidden cells; and
// chains of single rows put in and taken out among contracted nodes, where
// every tenth row stays displayed and the others are hidden, and among
// suppressed, selected and modified rows; and every row the program hid
// shown again beside merges whose first cells a filter hides. Each must
// grow with the rows, not with their square: the time per row stays about
// the same at every size.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Column 1 holds a key with 1,000 values, column 2 the row's number.
TZirOvararIzazCore* NewGrid(Integer Rows) {
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetCells(1, r, IntToStr(Integer(Int64(r) * 7919 % 1000)));
        Grid->SetCells(2, r, IntToStr(r));
    }
    return Grid;
}

// A node over every ten rows.
void AddNodes(TZirOvararIzazCore* Grid, Integer Rows) {
    for (Integer r = 1; r + 9 <= Rows; r += 10)
        Grid->AddNode(r, 10);
}

// Runs Setup untimed, Act timed, Check untimed (an error text when wrong).
template <class TSetup, class TAct, class TCheck>
void Measure(benchmark::State& State, TSetup Setup, TAct Act, TCheck Check) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Setup(Grid, Rows);
        State.ResumeTiming();
        Act(Grid);
        State.PauseTiming();
        const char* Error = Check(Grid, Rows);
        Free(Grid);
        // A skipped run ends here: the timer must not run on after it.
        if (Error) {
            State.SkipWithError(Error);
            break;
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}

void ContractAll(benchmark::State& State) {
    Measure(
        State, AddNodes, [](TZirOvararIzazCore* G) { G->ContractAll(); },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == 1 + Rows / 10 ? nullptr : "not every node closed";
        });
}
BENCHMARK(ContractAll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void RemoveCheckedRows(benchmark::State& State) {
    Measure(
        State,
        [](TZirOvararIzazCore* G, Integer Rows) {
            G->AddCheckBoxColumn(3, false, false);
            for (Integer r = 1; r <= Rows; r += 2)
                G->SetCheckBoxState(3, r, true);
        },
        [](TZirOvararIzazCore* G) { G->RemoveCheckedRows(3, true); },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == 1 + Rows / 2 && G->Cells(2, 1) == u"2" ? nullptr : "wrong rows left";
        });
}
BENCHMARK(RemoveCheckedRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void DistinctValues(benchmark::State& State) {
    Measure(
        State, [](TZirOvararIzazCore*, Integer) {},
        [](TZirOvararIzazCore* G) {
            std::unique_ptr<TStringList> List(G->DistinctValues(2, true));
            benchmark::DoNotOptimize(List->Count());
        },
        [](TZirOvararIzazCore*, Integer) -> const char* { return nullptr; });
}
BENCHMARK(DistinctValues)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void UnGroup(benchmark::State& State) {
    Measure(
        State, [](TZirOvararIzazCore* G, Integer) { G->Group(1); },
        [](TZirOvararIzazCore* G) { G->UnGroup(); },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == Rows + 1 && G->NumNodes() == 0 ? nullptr : "the groups did not go";
        });
}
BENCHMARK(UnGroup)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Arg(800000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 1,000 groups: a header row goes in before every run of equal keys.
void Group(benchmark::State& State) {
    Measure(
        State, [](TZirOvararIzazCore*, Integer) {}, [](TZirOvararIzazCore* G) { G->Group(1); },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == Rows + 1 + 1000 && G->NumNodes() == 1000 ? nullptr
                                                                             : "not every group made";
        });
}
BENCHMARK(Group)->Arg(100000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A node over every ten rows, and a record in every cell of the two data
// columns, so that a row moving carries records along.
void AddNodesWithRecords(TZirOvararIzazCore* Grid, Integer Rows) {
    AddNodes(Grid, Rows);
    for (Integer r = 1; r <= Rows; ++r)
        for (Integer c = 1; c <= 2; ++c)
            Grid->CellProperties(c, r)->SetFontSize(9);
}

void ContractNodeByNode(benchmark::State& State) {
    Measure(
        State, AddNodesWithRecords,
        [](TZirOvararIzazCore* G) {
            for (Integer r = 1; r < G->TotalRowCount(); r += 10)
                G->ContractNode(r);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == 1 + Rows / 10 ? nullptr : "not every node closed";
        });
}
BENCHMARK(ContractNodeByNode)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void ExpandNodeByNode(benchmark::State& State) {
    Measure(
        State,
        [](TZirOvararIzazCore* G, Integer Rows) {
            AddNodesWithRecords(G, Rows);
            G->ContractAll();
        },
        [](TZirOvararIzazCore* G) {
            for (Integer r = 1; r < G->TotalRowCount(); r += 10)
                G->ExpandNode(r);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == 1 + Rows && G->CellProperties(2, Rows)->OwnerRow() == Rows
                       ? nullptr
                       : "not every node opened";
        });
}
BENCHMARK(ExpandNodeByNode)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// In every block of 100 rows: a merge over its first three rows whose third
// row is hidden, nine more rows hidden further down, and a node over its
// first ten rows (a tenth of the rows hidden, a merge with a hidden cell on
// every node row).
void AddNodesOverMergesWithHiddenCells(TZirOvararIzazCore* Grid, Integer Rows) {
    for (Integer b = 1; b + 99 <= Rows; b += 100)
        Grid->MergeCells(3, b, 1, 3);
    TIntList Hidden(0, 0);
    for (Integer b = 1; b + 99 <= Rows; b += 100) {
        Hidden.Add(b + 2);
        for (Integer r = b + 50; r <= b + 58; ++r) Hidden.Add(r);
    }
    Grid->HideRowList(&Hidden);
    for (Integer b = 1; b + 99 <= Rows; b += 100)
        Grid->AddNode(b, 10);
}

void ContractAndExpandNodesOverMergesWithHiddenCells(benchmark::State& State) {
    Measure(
        State, AddNodesOverMergesWithHiddenCells,
        [](TZirOvararIzazCore* G) {
            for (Integer b = 1; b < G->TotalRowCount(); b += 100)
                G->ContractNode(b);
            for (Integer b = 1; b < G->TotalRowCount(); b += 100)
                G->ExpandNode(b);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            const Integer Last = G->DisplRowIndex(1 + (Rows / 100 - 1) * 100);
            return G->RowCount() == 1 + Rows - Rows / 10 && G->IsMergedCell(3, 1) && G->IsMergedCell(3, Last + 1)
                       ? nullptr
                       : "a node or a merge not as before";
        });
}
BENCHMARK(ContractAndExpandNodesOverMergesWithHiddenCells)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Merges over row pairs; the program hides each second row, and a hiding
// filter then takes out each first row: every row the program hid comes
// back beside its merge's hidden first cell.
void MergesWithFirstCellsFilteredOut(TZirOvararIzazCore* Grid, Integer Rows) {
    for (Integer r = 1; r + 1 <= Rows; r += 2) {
        Grid->MergeCells(3, r, 1, 2);
        Grid->SetCells(1, r, u"x");
        Grid->SetCells(1, r + 1, u"y");
    }
    for (Integer r = Rows - Rows % 2; r >= 2; r -= 2)
        Grid->HideRows(r, r);
    Grid->SetFilterType(ftHide);
    Grid->Filter()->Clear();
    Grid->Filter()->Add(1, u"y", foNONE);
    Grid->SetFilterActive(true);
}

void UnHideRowsAllBesideFilteredMerges(benchmark::State& State) {
    Measure(
        State, MergesWithFirstCellsFilteredOut, [](TZirOvararIzazCore* G) { G->UnHideRowsAll(); },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->RowCount() == 1 + Rows / 2 && G->NumHiddenRows() == Rows / 2 && G->Cells(1, 1) == u"y"
                       ? nullptr
                       : "not the second row of every pair shown";
        });
}
BENCHMARK(UnHideRowsAllBesideFilteredMerges)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void SortTreeWithHiddenRows(benchmark::State& State) {
    Measure(
        State,
        [](TZirOvararIzazCore* G, Integer Rows) {
            AddNodes(G, Rows);
            // Every seventh row filtered out.
            for (Integer r = 1; r <= Rows; ++r)
                G->SetCells(3, r, r % 7 ? u"o" : u"x");
            G->Filter()->Add(3, u"o", foNONE);
            G->ApplyFilter();
        },
        [](TZirOvararIzazCore* G) { G->Sort(1, sdAscending); },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->TotalRowCount() == Rows + 1 ? nullptr : "rows were lost";
        });
}
BENCHMARK(SortTreeWithHiddenRows)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Single-row edits among contracted nodes: each costs the hidden rows it
// moves past, not all of them, so 2,000 edits cost about the same at every
// size (the time per row falls as the rows grow).
void AddNodesContracted(TZirOvararIzazCore* Grid, Integer Rows) {
    AddNodes(Grid, Rows);
    Grid->ContractAll();
}

constexpr Integer SingleRowEdits = 2000;

void InsertRowAmongContractedNodes(benchmark::State& State) {
    Measure(
        State, AddNodesContracted,
        [](TZirOvararIzazCore* G) {
            for (Integer k = 0; k < SingleRowEdits; ++k)
                G->InsertRows(1, 1);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->TotalRowCount() == 1 + Rows + SingleRowEdits && G->Cells(2, 1 + SingleRowEdits) == u"1"
                       ? nullptr
                       : "the rows are not where they belong";
        });
}
BENCHMARK(InsertRowAmongContractedNodes)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A contracted node goes with the rows hidden under it.
void RemoveContractedNodeByNode(benchmark::State& State) {
    Measure(
        State, AddNodesContracted,
        [](TZirOvararIzazCore* G) {
            for (Integer k = 0; k < SingleRowEdits; ++k)
                G->RemoveRows(1, 1);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->TotalRowCount() == 1 + Rows - 10 * SingleRowEdits &&
                           G->Cells(2, 1) == IntToStr(1 + 10 * SingleRowEdits)
                       ? nullptr
                       : "the rows are not where they belong";
        });
}
BENCHMARK(RemoveContractedNodeByNode)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same at the end of the grid: the last node with the rows under it.
// The nodes whose spans may reach the removed rows are looked for only as
// far back as the longest span, not over every row before them.
void RemoveContractedNodeByNodeFromTheEnd(benchmark::State& State) {
    Measure(
        State, AddNodesContracted,
        [](TZirOvararIzazCore* G) {
            for (Integer k = 0; k < SingleRowEdits; ++k)
                G->RemoveRows(G->RowCount() - 1, 1);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->TotalRowCount() == 1 + Rows - 10 * SingleRowEdits
                       ? nullptr
                       : "the rows are not where they belong";
        });
}
BENCHMARK(RemoveContractedNodeByNodeFromTheEnd)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The same under one node that spans the grid (a tree with a root): the
// nodes around the removed rows are found by walking up from the nearest
// node before them, not over the rows under the spanning node.
void RemoveContractedNodeByNodeFromTheEndUnderOneNode(benchmark::State& State) {
    Measure(
        State,
        [](TZirOvararIzazCore* G, Integer Rows) {
            G->AddNode(1, Rows);
            for (Integer n = Rows - 9; n >= 2; n -= 10)
                G->AddNode(n, 10);
            for (Integer n = Rows - 9; n >= 2; n -= 10)
                G->ContractNode(n);
        },
        [](TZirOvararIzazCore* G) {
            for (Integer k = 0; k < SingleRowEdits; ++k)
                G->RemoveRows(G->RowCount() - 1, 1);
        },
        [](TZirOvararIzazCore* G, Integer Rows) {
            return G->TotalRowCount() == 1 + Rows - 10 * SingleRowEdits &&
                           G->GetNodeSpan(1) == Rows - 10 * SingleRowEdits
                       ? nullptr
                       : "the rows are not where they belong";
        });
}
BENCHMARK(RemoveContractedNodeByNodeFromTheEndUnderOneNode)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Every third row suppressed, every fifth selected and every seventh
// modified: single rows put in and taken out again near the top.
void InsertAndRemoveAmongSuppressedAndFlaggedRows(benchmark::State& State) {
    Measure(
        State,
        [](TZirOvararIzazCore* G, Integer Rows) {
            G->MouseActions()->SetDisjunctRowSelect(true);
            for (Integer r = 1; r <= Rows; ++r) {
                if (r % 3 == 0) G->SuppressRow(r);
                if (r % 5 == 0) G->SetRowSelect(r, true);
                if (r % 7 == 0) G->SetRowModified(r, true);
            }
        },
        [](TZirOvararIzazCore* G) {
            for (Integer k = 0; k < SingleRowEdits; ++k)
                G->InsertRows(2, 1);
            for (Integer k = 0; k < SingleRowEdits; ++k)
                G->RemoveRows(2, 1);
        },
        [](TZirOvararIzazCore* G, Integer Rows) -> const char* {
            if (G->RowCount() != 1 + Rows) return "rows were lost";
            if (G->RowHeights(3) != 0) return "row 3 not suppressed";
            if (!G->RowSelect(5)) return "row 5 not selected";
            if (!G->RowModified(7)) return "row 7 not modified";
            return nullptr;
        });
}
BENCHMARK(InsertAndRemoveAmongSuppressedAndFlaggedRows)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
