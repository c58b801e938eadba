// Operations a program runs one row at a time, at 100,000 and 1,000,000
// rows: unselecting the rows of the disjunct selection one by one, selecting
// and unselecting them one by one while counting them, moving a row to the
// end one at a time across merged cells, hiding every third row one by one,
// and showing them again one by one; and moving a row one place at a time
// among hidden rows (at 25,000 and 100,000 rows); on a grid grouped in 20
// groups, hiding every third row one by one and showing an eighth of the
// rows again one by one, also while a filter is on and a group is
// contracted (at 10,000 and 40,000 rows); showing every third row again
// one by one on a grid of contracted and open groups of ten under a filter
// (at 25,000 and 100,000 rows). Each must grow with the
// rows, not with their square: the time per row stays about the same at both
// sizes.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

TZirOvararIzazCore* NewGrid(Integer Rows) {
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    for (Integer r = 1; r <= Rows; ++r)
        Grid->SetCells(1, r, IntToStr(r));
    return Grid;
}

void UnselectRowsOneByOne(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        for (Integer r = 1; r <= Rows; ++r)
            Grid->SetRowSelect(r, true);
        State.ResumeTiming();

        for (Integer r = 1; r <= Rows; ++r)
            Grid->SetRowSelect(r, false);

        State.PauseTiming();
        if (Grid->SelectedRowCount() != 0) State.SkipWithError("rows stayed selected");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(UnselectRowsOneByOne)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A program showing how many rows are selected as it selects each row, and
// again as it unselects each.
void SelectAndUnselectRowsOneByOneCountingThem(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Grid->MouseActions()->PlainSettings().DisjunctRowSelect = true;
        Integer Shown = 0;
        State.ResumeTiming();

        for (Integer r = 1; r <= Rows; ++r) {
            Grid->SetRowSelect(r, true);
            Shown += Grid->RowSelectCount() == r;
        }
        for (Integer r = 1; r <= Rows; ++r) {
            Grid->SetRowSelect(r, false);
            Shown += Grid->RowSelectCount() == Rows - r;
        }

        State.PauseTiming();
        if (Shown != 2 * Rows) State.SkipWithError("a count was wrong");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * 2 * Rows);
}
BENCHMARK(SelectAndUnselectRowsOneByOneCountingThem)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void HideRowsOneByOne(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        State.ResumeTiming();

        for (Integer r = 1; r <= Rows; r += 3)
            Grid->HideRows(r, r);

        State.PauseTiming();
        if (Grid->NumHiddenRows() != (Rows + 2) / 3 || Grid->Cells(1, 1) != IntToStr(2))
            State.SkipWithError("the rows did not leave in place");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(HideRowsOneByOne)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void UnHideRowsOneByOne(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        for (Integer r = 1; r <= Rows; r += 3)
            Grid->HideRows(r, r);
        State.ResumeTiming();

        for (Integer r = 1; r <= Rows; r += 3)
            Grid->UnHideRows(r, r);

        State.PauseTiming();
        if (Grid->NumHiddenRows() != 0 || Grid->Cells(1, Rows) != IntToStr(Rows))
            State.SkipWithError("the rows did not come back in place");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(UnHideRowsOneByOne)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A grid of Rows data rows grouped on column 1 (20 keys); column 3 holds
// "keep", column 2 once the grouped column has left.
TZirOvararIzazCore* NewGroupedGrid(Integer Rows) {
    auto* Grid = NewGrid(Rows);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetCells(1, r, String(1, char16_t(u'A' + r % 20)));
        Grid->SetCells(3, r, u"keep");
    }
    Grid->Group(1);
    return Grid;
}

std::vector<Integer> EveryThirdDataRow(TZirOvararIzazCore* Grid) {
    std::vector<Integer> Reals;
    for (Integer r = Grid->RowCount() - 1; r > 1; r -= 3)
        if (!Grid->IsNode(r)) Reals.push_back(Grid->RealRowIndex(r));
    return Reals;
}

void HideRowsOneByOneGrouped(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGroupedGrid(Rows);
        const std::vector<Integer> Reals = EveryThirdDataRow(Grid);
        State.ResumeTiming();

        for (const Integer Real : Reals)
            Grid->HideRows(Real, Real);

        State.PauseTiming();
        if (Grid->NumHiddenRows() != Integer(Reals.size())) State.SkipWithError("the rows did not leave");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(HideRowsOneByOneGrouped)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Showing them again, last first; with Arg 1 while a filter is on and the
// first group is contracted.
void UnHideRowsOneByOneGrouped(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    const bool FilteredAndContracted = State.range(1) != 0;
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGroupedGrid(Rows);
        for (const Integer Real : EveryThirdDataRow(Grid))
            Grid->HideRows(Real, Real);
        if (FilteredAndContracted) {
            Grid->Filter()->Add(2, u"keep", foNONE);
            Grid->SetFilterActive(true);
            Grid->ContractNode(Grid->RealRowIndex(1));
        }
        std::vector<Integer> Hidden;
        for (Integer r = 0; r < Grid->TotalRowCount() && Integer(Hidden.size()) < Rows / 8; ++r)
            if (Grid->IsHiddenRow(r) && !(FilteredAndContracted && r < Grid->RealRowIndex(2))) Hidden.push_back(r);
        const Integer Before = Grid->NumHiddenRows();
        State.ResumeTiming();

        for (auto It = Hidden.rbegin(); It != Hidden.rend(); ++It)
            Grid->UnHideRows(*It, *It);

        State.PauseTiming();
        const bool Back = Grid->NumHiddenRows() == Before - Integer(Hidden.size());
        Free(Grid);
        State.ResumeTiming();
        if (!Back) {
            State.SkipWithError("the rows did not come back");
            break;
        }
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(UnHideRowsOneByOneGrouped)
    ->Args({10000, 0})
    ->Args({40000, 0})
    ->Args({10000, 1})
    ->Args({40000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Groups of ten rows, every other group contracted, every third row hidden
// and a hiding filter on: the hidden rows shown again one by one, those
// under the contracted groups judged by the filter where they go back.
void UnHideRowsOneByOneUnderContractedGroupsFiltered(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        for (Integer r = 1; r <= Rows; ++r) {
            Grid->SetCells(1, r, IntToStr(100000 + (r - 1) / 10));
            Grid->SetCells(2, r, r % 5 ? u"keep" : u"drop");
        }
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Grid->Group(1);
        std::vector<Integer> Nodes;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) Nodes.push_back(Grid->RealRowIndex(r));
        for (size_t i = 0; i < Nodes.size(); i += 2)
            Grid->ContractNode(Nodes[i]);
        std::vector<Integer> Reals;
        for (Integer r = 2; r < Grid->TotalRowCount(); r += 3)
            Reals.push_back(r);
        for (const Integer Real : Reals)
            Grid->HideRows(Real, Real);
        Grid->Filter()->Add(1, u"keep", foNONE);
        Grid->SetFilterActive(true);
        State.ResumeTiming();

        for (const Integer Real : Reals)
            Grid->UnHideRows(Real, Real);

        State.PauseTiming();
        const bool StillFiltered = Grid->FilterActive();
        Free(Grid);
        State.ResumeTiming();
        if (!StillFiltered) {
            State.SkipWithError("the filter went off");
            break;
        }
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(UnHideRowsOneByOneUnderContractedGroupsFiltered)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A row near the top moved to the end, 2,000 times one at a time, across
// the merged cells of a grid with two rows merged in every ten: each move
// looks at the merges on the moved row and beside its two places only.
void MoveRowsAcrossMergedCells(benchmark::State& State) {
    constexpr Integer Moves = 2000;
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        for (Integer r = 10; r + 1 <= Rows; r += 10)
            Grid->MergeCells(2, r, 2, 2);
        const Integer Last = Grid->RowCount() - 1;
        State.ResumeTiming();

        for (Integer k = 0; k < Moves; ++k)
            Grid->MoveRow(3, Last);

        State.PauseTiming();
        if (Grid->Cells(1, Last) != IntToStr(Moves + 2)) State.SkipWithError("the rows did not move");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Moves);
}
BENCHMARK(MoveRowsAcrossMergedCells)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 edits near the top (a row put in, a row taken out, a row moved down
// and back) while every row, or a cell of every row, is selected.
constexpr Integer EditsNearTheTop = 1000;

template <class TSelect>
void EditNearTheTopWithEveryRowSelected(benchmark::State& State, TSelect&& Select) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Select(*Grid, Rows);
        State.ResumeTiming();

        for (Integer i = 0; i < EditsNearTheTop; ++i) {
            if (i % 3 == 0)
                Grid->InsertRows(2, 1);
            else if (i % 3 == 1)
                Grid->RemoveRows(2, 1);
            else {
                Grid->MoveRow(3, 5);
                Grid->MoveRow(5, 3);
            }
        }

        State.PauseTiming();
        if (Grid->Cells(1, Rows) != IntToStr(Rows - 1)) State.SkipWithError("the rows did not follow");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * EditsNearTheTop);
}

void EditRowsNearTheTopWithEveryRowSelected(benchmark::State& State) {
    EditNearTheTopWithEveryRowSelected(State, [](TZirOvararIzazCore& Grid, Integer Rows) {
        Grid.MouseActions()->PlainSettings().DisjunctRowSelect = true;
        for (Integer r = 1; r <= Rows; ++r)
            Grid.SetRowSelect(r, true);
    });
}
BENCHMARK(EditRowsNearTheTopWithEveryRowSelected)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void EditRowsNearTheTopWithACellOfEveryRowSelected(benchmark::State& State) {
    EditNearTheTopWithEveryRowSelected(State, [](TZirOvararIzazCore& Grid, Integer Rows) {
        Grid.MouseActions()->SetDisjunctCellSelect(true);
        for (Integer r = 1; r <= Rows; ++r)
            Grid.SetSelectedCells(1 + r % 3, r, true);
    });
}
BENCHMARK(EditRowsNearTheTopWithACellOfEveryRowSelected)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 1,000 moves of a row one place up near the end, with every other row
// hidden (at 25,000 and 100,000 rows): each move carries the hidden row
// after it along, and costs the hidden rows it carries, not all of them.
void MoveRowsOnePlaceAmongHiddenRows(benchmark::State& State) {
    constexpr Integer Moves = 1000;
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        for (Integer r = 1; r <= Rows; r += 2)
            Grid->HideRows(r, r);
        State.ResumeTiming();

        for (Integer k = 0; k < Moves; ++k)
            Grid->MoveRow(Grid->RowCount() - 2, Grid->RowCount() - 3);

        State.PauseTiming();
        if (Grid->NumHiddenRows() != Rows / 2 || Grid->TotalRowCount() != Rows + 1)
            State.SkipWithError("rows were lost on the way");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Moves);
}
BENCHMARK(MoveRowsOnePlaceAmongHiddenRows)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
