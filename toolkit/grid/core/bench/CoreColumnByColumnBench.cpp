// Operations a program runs one column at a time, at 10,000 and 100,000
// columns: hiding every other column one by one and showing them again one
// by one, adding the columns one at a time, and single column edits at the
// end of a wide grid (an insert, a removal, a move and a swap). Each must
// cost what it changes: the time per column stays about the same at both
// sizes, but for the remembered sizes after a hidden or shown column, which
// move up or down in one copy.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Integer Rows = 3;

TZirOvararIzazCore* NewGrid(Integer Columns) {
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetRowCount(Rows);
    Grid->SetColCount(Columns);
    return Grid;
}

void HideEveryOtherColumnOneByOne(benchmark::State& State) {
    const Integer Columns = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Columns);
        State.ResumeTiming();

        for (Integer c = 1; c < Columns; c += 2)
            Grid->HideColumn(c);

        State.PauseTiming();
        if (Grid->NumHiddenColumns() != Columns / 2) State.SkipWithError("the columns did not hide");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Columns / 2);
}
BENCHMARK(HideEveryOtherColumnOneByOne)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void ShowEveryOtherColumnOneByOne(benchmark::State& State) {
    const Integer Columns = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Columns);
        for (Integer c = 1; c < Columns; c += 2)
            Grid->HideColumn(c);
        State.ResumeTiming();

        for (Integer c = 1; c < Columns; c += 2)
            Grid->UnHideColumn(c);

        State.PauseTiming();
        if (Grid->NumHiddenColumns() != 0) State.SkipWithError("the columns did not come back");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Columns / 2);
}
BENCHMARK(ShowEveryOtherColumnOneByOne)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void AddColumnsOneAtATime(benchmark::State& State) {
    const Integer Columns = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(1);
        State.ResumeTiming();

        for (Integer c = 1; c < Columns; ++c) {
            Grid->AddColumn();
            Grid->SetCells(c, 1, IntToStr(c));
        }

        State.PauseTiming();
        if (Grid->ColCount() != Columns || Grid->Cells(Columns - 1, 1) != IntToStr(Columns - 1))
            State.SkipWithError("the columns did not come in");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Columns);
}
BENCHMARK(AddColumnsOneAtATime)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 single column edits of one kind at the end of a grid of the given
// width.
constexpr Integer EditsAtTheEnd = 1000;

template <class TEditAt, class TPrepare>
void EditAtTheEnd(benchmark::State& State, TEditAt&& Edit, TPrepare&& Prepare) {
    const Integer Columns = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = NewGrid(Columns);
        Prepare(*Grid);
        State.ResumeTiming();

        for (Integer i = 0; i < EditsAtTheEnd; ++i)
            Edit(*Grid, i);

        State.PauseTiming();
        if (Grid->ColCount() < Columns - EditsAtTheEnd) State.SkipWithError("the grid lost its columns");
        Free(Grid);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * EditsAtTheEnd);
}

template <class TEditAt>
void EditAtTheEnd(benchmark::State& State, TEditAt&& Edit) {
    EditAtTheEnd(State, Edit, [](TZirOvararIzazCore&) {});
}

void InsertColsAtTheEnd(benchmark::State& State) {
    EditAtTheEnd(State, [](TZirOvararIzazCore& Grid, Integer) { Grid.InsertCols(Grid.ColCount() - 1, 1); });
}
BENCHMARK(InsertColsAtTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void RemoveColsAtTheEnd(benchmark::State& State) {
    EditAtTheEnd(State, [](TZirOvararIzazCore& Grid, Integer) { Grid.RemoveCols(Grid.ColCount() - 2, 1); });
}
BENCHMARK(RemoveColsAtTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void MoveColumnAtTheEnd(benchmark::State& State) {
    EditAtTheEnd(State, [](TZirOvararIzazCore& Grid, Integer i) {
        const Integer Last = Grid.ColCount() - 1;
        Grid.MoveColumn(i % 2 ? Last : Last - 1, i % 2 ? Last - 1 : Last);
    });
}
BENCHMARK(MoveColumnAtTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void SwapColumnsAtTheEnd(benchmark::State& State) {
    EditAtTheEnd(State, [](TZirOvararIzazCore& Grid, Integer) {
        Grid.SwapColumns(Grid.ColCount() - 2, Grid.ColCount() - 1);
    });
}
BENCHMARK(SwapColumnsAtTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same edits with a column and a cell of every other column selected, the
// column order list filled by a first move: they still cost what they change.
template <class TEditAt>
void EditAtTheEndWithSelectedColumnsAndCells(benchmark::State& State, TEditAt&& Edit) {
    EditAtTheEnd(State, Edit, [](TZirOvararIzazCore& Grid) {
        Grid.MouseActions()->SetDisjunctCellSelect(true);
        for (Integer c = 1; c < Grid.ColCount(); c += 2)
            Grid.SetSelectedCells(c, 1, true);
        Grid.SetColSelect(1, true);
        Grid.MoveColumn(1, 2);
        Grid.MoveColumn(2, 1);
    });
}

void InsertColsAtTheEndWithASelection(benchmark::State& State) {
    EditAtTheEndWithSelectedColumnsAndCells(
        State, [](TZirOvararIzazCore& Grid, Integer) { Grid.InsertCols(Grid.ColCount() - 1, 1); });
}
BENCHMARK(InsertColsAtTheEndWithASelection)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void RemoveColsAtTheEndWithASelection(benchmark::State& State) {
    EditAtTheEndWithSelectedColumnsAndCells(
        State, [](TZirOvararIzazCore& Grid, Integer) { Grid.RemoveCols(Grid.ColCount() - 2, 1); });
}
BENCHMARK(RemoveColsAtTheEndWithASelection)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void MoveColumnAtTheEndWithASelection(benchmark::State& State) {
    EditAtTheEndWithSelectedColumnsAndCells(State, [](TZirOvararIzazCore& Grid, Integer i) {
        const Integer Last = Grid.ColCount() - 1;
        Grid.MoveColumn(i % 2 ? Last : Last - 1, i % 2 ? Last - 1 : Last);
    });
}
BENCHMARK(MoveColumnAtTheEndWithASelection)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A column moved across a square grid of 2,000 filled rows and columns: the
// cells of each row move once.
void MoveColumnAcrossASquareGrid(benchmark::State& State) {
    const Integer Size = Integer(State.range(0));
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetRowCount(Size);
    Grid->SetColCount(Size);
    for (Integer r = 0; r < Size; ++r)
        for (Integer c = 0; c < Size; ++c)
            Grid->SetCells(c, r, IntToStr(c));
    Integer Moves = 0;
    for (auto _ : State) {
        Grid->MoveColumn(1, Size - 2);
        ++Moves;
    }
    // The column moved last stands at the end of the moved ones.
    if (Moves > 0 && Grid->Cells(Size - 2, Size - 1) != IntToStr(1 + (Moves - 1) % (Size - 2)))
        State.SkipWithError("the cells did not move");
    Free(Grid);
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(MoveColumnAcrossASquareGrid)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
