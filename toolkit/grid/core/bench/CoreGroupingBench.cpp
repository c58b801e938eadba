// Grouping at 100,000 and 1,000,000 rows: sub-grouping on a column of
// distinct values and taking it apart, grouping into as many groups as rows
// while rows are hidden under a suppressing filter type, and the row edits a
// program runs one at a time on a grouped grid: swapping rows, moving a row
// (second argument 1), and inserting and removing a row at the top with row
// heights set.
// Each must grow with the rows, not with their square.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Integer SingleEdits = 2000;

// Column 1 holds a value per row, column 2 one per 1,000 rows, column 3 the
// row's number.
TZirOvararIzazCore* NewGrid(Integer Rows) {
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetCells(1, r, u"v" + IntToStr(r));
        Grid->SetCells(2, r, u"g" + IntToStr(r / 1000));
        Grid->SetCells(3, r, IntToStr(r));
    }
    return Grid;
}

void SubGroupDistinctValues(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Grid->Group(2);
        const Integer Before = Grid->RowCount();
        State.ResumeTiming();

        Grid->SubGroup(1);

        State.PauseTiming();
        if (Grid->RowCount() != Before + Rows) State.SkipWithError("a sub-group header is missing");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(SubGroupDistinctValues)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void SubUnGroupDistinctValues(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Grid->Group(2);
        const Integer Before = Grid->RowCount();
        Grid->SubGroup(1);
        State.ResumeTiming();

        Grid->SubUnGroup(1);

        State.PauseTiming();
        if (Grid->RowCount() != Before) State.SkipWithError("a sub-group header stayed");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(SubUnGroupDistinctValues)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every tenth row hidden by HideRows under a suppressing filter type, which
// grouping leaves hidden; then grouped on the column of distinct values, and
// ungrouped.
void GroupAndUnGroupAmongHiddenRows(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Grid->SetFilterType(ftSuppress);
        for (Integer r = Rows - Rows % 10; r >= 10; r -= 10)
            Grid->HideRows(r, r);
        const Integer Hidden = Grid->NumHiddenRows();
        State.ResumeTiming();

        Grid->Group(1);
        Grid->UnGroup();

        State.PauseTiming();
        if (Grid->NumHiddenRows() != Hidden || Grid->RowCount() != Rows + 1 - Hidden)
            State.SkipWithError("the rows did not come back as they were");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(GroupAndUnGroupAmongHiddenRows)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A grouped and sub-grouped grid (whose sub-grouped column keeps every
// row's own text): rows near the top swapped with rows near the end, or
// moved to the end, one at a time.
void SwapOrMoveRowsOfASubGroupedGrid(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    const bool Move = State.range(1) == 1;
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        Grid->Group(2);
        Grid->SubGroup(1);
        const Integer Last = Grid->RowCount() - 1;
        State.ResumeTiming();

        for (Integer k = 0; k < SingleEdits; ++k)
            if (Move)
                Grid->MoveRow(3, Last);
            else
                Grid->SwapRows(3 + k, Last - k);

        State.PauseTiming();
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * SingleEdits);
}
BENCHMARK(SwapOrMoveRowsOfASubGroupedGrid)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Rows with heights of their own: a row inserted at the top and removed
// again, one at a time.
void InsertAndRemoveTopRowWithRowHeights(benchmark::State& State) {
    const Integer Rows = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Rows);
        for (Integer r = 1; r <= Rows; r += 2)
            Grid->SetRowHeights(r, 30);
        State.ResumeTiming();

        for (Integer k = 0; k < SingleEdits; ++k)
            Grid->InsertRows(1, 1);
        for (Integer k = 0; k < SingleEdits; ++k)
            Grid->RemoveRows(1, 1);

        State.PauseTiming();
        if (Grid->RowHeights(1) != 30 || Grid->Cells(3, Rows) != IntToStr(Rows))
            State.SkipWithError("the rows did not keep their heights");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * 2 * SingleEdits);
}
BENCHMARK(InsertAndRemoveTopRowWithRowHeights)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
