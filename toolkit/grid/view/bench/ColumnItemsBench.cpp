// Routines that make, copy or set every column item of a shown column grid,
// at 1,000 to 10,000 columns: adding the items one by one as a program does,
// alone and inside one collection update; setting every item's header or
// width one by one; assigning the items of one grid to another; saving and
// loading them as a column stream. All grow with the columns, not with their
// square: the time per column stays about the same at every size. And the
// loops over single items at the end of such a grid (the last deleted, one
// inserted, the last moved), whose time per step stays the same at every
// size. Every header set, and items added, on grids of 5,000 to 100,000
// columns whose row 0 holds merges or records grow with the columns too;
// the last item deleted or moved over and over on such a grid costs the
// same at every width, and so does a column moved over and over at the end
// of a grid of 5,000 to 100,000 columns, and an item edited after each of
// many merges and splits near the end of such a grid.

#include "ShownColumnGrid.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

// A shown column grid with a header row; with Cols > 0 it has that many
// columns, each item with a header, a width and a few settings of its own.
TShownColumnGrid ItemGrid(Integer Cols) {
    return TShownColumnGrid(Cols, [Cols](TVarErozidOvur& Grid) {
        {
            // Row 0 gives the headers, taken by the items in one step.
            TCustomGrid::TColWidthsBatch Batch(Grid);
            for (Integer c = 0; c < Cols; ++c) {
                Grid.SetCells(c, 0, u"Column " + IntToStr(c));
                TGridColumnItem* Item = Grid.Columns()->Items(c);
                Item->SetWidth(20 + c % 50);
                Item->SetAlignment(c % 3 ? taLeftJustify : taRightJustify);
                Item->ComboItems()->Add(IntToStr(c));
            }
        }
        Grid.SyncColumnHeaders();
    });
}

// Times Step on fresh shown grids: Source with State.range(0) columns,
// Target with the grid's first columns only.
void RunOnGrids(benchmark::State& State,
                const std::function<void(TVarErozidOvur& Source, TVarErozidOvur& Target)>& Step) {
    const Integer Cols = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        {
            TShownColumnGrid Source = ItemGrid(Cols);
            TShownColumnGrid Target = ItemGrid(0);
            State.ResumeTiming();
            Step(*Source.Grid, *Target.Grid);
            State.PauseTiming();
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Cols);
}

void AddColumnItemsOneByOne(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    RunOnGrids(State, [Cols](TVarErozidOvur&, TVarErozidOvur& Target) {
        while (Target.Columns()->Count() < Cols)
            Target.Columns()->Add();
        benchmark::DoNotOptimize(Target.ColCount());
    });
}

// The same inside the collection's BeginUpdate/EndUpdate: the grid follows
// once for all the items.
void AddColumnItemsInOneUpdate(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    RunOnGrids(State, [Cols](TVarErozidOvur&, TVarErozidOvur& Target) {
        Target.Columns()->BeginUpdate();
        while (Target.Columns()->Count() < Cols)
            Target.Columns()->Add();
        Target.Columns()->EndUpdate();
        benchmark::DoNotOptimize(Target.ColCount());
    });
}

// Every item's header, then every item's width, set one by one outside any
// update, as a program filling in its columns does.
void SetEveryItemsHeader(benchmark::State& State) {
    RunOnGrids(State, [](TVarErozidOvur& Source, TVarErozidOvur&) {
        for (Integer c = 0; c < Source.Columns()->Count(); ++c)
            Source.Columns()->Items(c)->SetHeader(u"Header " + IntToStr(c));
        benchmark::DoNotOptimize(Source.ColumnHeaders()->Count());
    });
}

// Every item's header set one by one, as above, on a grid whose row 0 a
// program gave merges or records first (Prepare, not timed).
void SetEveryItemsHeaderAfter(benchmark::State& State, const std::function<void(TVarErozidOvur&)>& Prepare) {
    const Integer Cols = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        {
            TShownColumnGrid Source = ItemGrid(Cols);
            Prepare(*Source.Grid);
            State.ResumeTiming();
            for (Integer c = 0; c < Cols; ++c)
                Source.Grid->Columns()->Items(c)->SetHeader(u"Header " + IntToStr(c));
            benchmark::DoNotOptimize(Source.Grid->ColumnHeaders()->Count());
            State.PauseTiming();
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Cols);
}

// Row 0 merged over every pair of columns.
void SetEveryItemsHeaderOverMergedPairs(benchmark::State& State) {
    SetEveryItemsHeaderAfter(State, [](TVarErozidOvur& Grid) {
        for (Integer c = 0; c + 1 < Grid.ColCount(); c += 2)
            Grid.MergeCells(c, 0, 2, 1);
    });
}

// One cell of row 0 given a record of its own, and another cell's text
// written.
void SetEveryItemsHeaderWithARowZeroRecord(benchmark::State& State) {
    SetEveryItemsHeaderAfter(State, [](TVarErozidOvur& Grid) {
        Grid.CellProperties(2, 0)->SetFontColor(clRed);
        Grid.SetCells(5, 0, u"x");
    });
}

// Items added one by one to a grid whose row 0 holds a merge reaching the
// row below.
void AddColumnItemsOneByOneUnderATallMerge(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    RunOnGrids(State, [Cols](TVarErozidOvur&, TVarErozidOvur& Target) {
        Target.MergeCells(1, 0, 2, 2);
        while (Target.Columns()->Count() < Cols)
            Target.Columns()->Add();
        benchmark::DoNotOptimize(Target.ColCount());
    });
}

void SetEveryItemsWidth(benchmark::State& State) {
    RunOnGrids(State, [](TVarErozidOvur& Source, TVarErozidOvur&) {
        for (Integer c = 0; c < Source.Columns()->Count(); ++c)
            Source.Columns()->Items(c)->SetWidth(30 + c % 40);
        benchmark::DoNotOptimize(Source.ColWidths(0));
    });
}

void AssignColumnItems(benchmark::State& State) {
    RunOnGrids(State, [](TVarErozidOvur& Source, TVarErozidOvur& Target) {
        Target.Columns()->Assign(Source.Columns());
        benchmark::DoNotOptimize(Target.ColCount());
    });
}

void SaveColumnsToStream(benchmark::State& State) {
    RunOnGrids(State, [](TVarErozidOvur& Source, TVarErozidOvur&) {
        TMemoryStream Stream;
        Source.SaveColumnsToStream(Stream);
        benchmark::DoNotOptimize(Stream.Size());
    });
}

void LoadColumnsFromStream(benchmark::State& State) {
    const Integer Cols = Integer(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        {
            TMemoryStream Stream;
            {
                TShownColumnGrid Source = ItemGrid(Cols);
                Source.Grid->SaveColumnsToStream(Stream);
            }
            TShownColumnGrid Target = ItemGrid(Cols);
            Stream.SetPosition(0);
            State.ResumeTiming();
            Target.Grid->LoadColumnsFromStream(Stream);
            State.PauseTiming();
        }
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * Cols);
}

// The loops a program runs over the items one at a time at the end of a
// wide grid, each step outside any update: 500 steps on a grid of the size,
// each costing what it touches, so the time stays about the same at every
// size.
constexpr Integer EndSteps = 500;

void RunEndSteps(benchmark::State& State, const std::function<void(TGridColumnCollection& Items)>& Step) {
    RunOnGrids(State, [&Step](TVarErozidOvur& Source, TVarErozidOvur&) {
        for (Integer i = 0; i < EndSteps; ++i)
            Step(*Source.Columns());
        benchmark::DoNotOptimize(Source.ColCount());
    });
    State.SetItemsProcessed(State.iterations() * EndSteps);
}

void DeleteTheLastItemOneByOne(benchmark::State& State) {
    RunEndSteps(State, [](TGridColumnCollection& Items) { Items.Delete(Items.Count() - 1); });
}

void InsertAnItemAtTheEndOneByOne(benchmark::State& State) {
    RunEndSteps(State, [](TGridColumnCollection& Items) { Items.Insert(Items.Count())->SetHeader(u"New"); });
}

void MoveTheLastItemOnePlace(benchmark::State& State) {
    RunEndSteps(State, [](TGridColumnCollection& Items) {
        Items.Items(Items.Count() - 1)->SetIndex(Items.Count() - 2);
    });
}

// The same loops over the end of a wide grid whose row 0 merges its second
// and third columns: 1,000 steps, each costing what it touches, whatever the
// width of the grid.
constexpr Integer StepsUnderAMerge = 1000;

void RunEndStepsUnderAMerge(benchmark::State& State,
                            const std::function<void(TGridColumnCollection& Items)>& Step) {
    RunOnGrids(State, [&Step](TVarErozidOvur& Source, TVarErozidOvur&) {
        Source.MergeCells(1, 0, 2, 1);
        for (Integer i = 0; i < StepsUnderAMerge; ++i)
            Step(*Source.Columns());
        benchmark::DoNotOptimize(Source.ColCount());
    });
    State.SetItemsProcessed(State.iterations() * StepsUnderAMerge);
}

void DeleteTheLastItemOneByOneWithAMergedRowZero(benchmark::State& State) {
    RunEndStepsUnderAMerge(State, [](TGridColumnCollection& Items) { Items.Delete(Items.Count() - 1); });
}

void MoveTheLastItemOnePlaceWithAMergedRowZero(benchmark::State& State) {
    RunEndStepsUnderAMerge(State, [](TGridColumnCollection& Items) {
        Items.Items(Items.Count() - 1)->SetIndex(Items.Count() - 2);
    });
}

// A column of a wide grid moved over and over between the last two places,
// as a user drags it: its item goes with it, and each move costs what it
// moves, whatever the width of the grid.
constexpr Integer ColumnMoves = 1000;

void MoveAColumnAtTheEnd(benchmark::State& State) {
    RunOnGrids(State, [](TVarErozidOvur& Source, TVarErozidOvur&) {
        const Integer Last = Source.ColCount() - 1;
        for (Integer i = 0; i < ColumnMoves; ++i)
            Source.MoveColumn(i % 2 ? Last : Last - 1, i % 2 ? Last - 1 : Last);
        benchmark::DoNotOptimize(Source.ColCount());
    });
    State.SetItemsProcessed(State.iterations() * ColumnMoves);
}

// A merge laid over row 0 near the end of a wide grid and split again,
// 1,000 times, an item of the last column edited after each (a setting that
// updates the collection): each edit reads again the headers from the
// merge's columns on, so the time stays about the same at every width.
constexpr Integer MergesNearTheEnd = 1000;

void EditAnItemAfterEachMergeNearTheEnd(benchmark::State& State) {
    RunOnGrids(State, [](TVarErozidOvur& Source, TVarErozidOvur&) {
        const Integer Last = Source.ColCount() - 1;
        for (Integer i = 0; i < MergesNearTheEnd; ++i) {
            if (i % 2)
                Source.SplitCells(Last - 3, 0);
            else
                Source.MergeCells(Last - 3, 0, 2, 1);
            Source.Columns()->Items(Last)->SetColor(i % 4 < 2 ? clRed : clBlue);
        }
        benchmark::DoNotOptimize(Source.ColumnHeaders()->Count());
    });
    State.SetItemsProcessed(State.iterations() * MergesNearTheEnd);
}

// Every routine at every size, timed once: the sizes are large enough.
void AtColumnCounts(benchmark::internal::Benchmark* Bench) {
    for (const int Cols : {1000, 2000, 4000, 10000})
        Bench->Arg(Cols);
    Bench->Unit(benchmark::kMillisecond)->Iterations(1);
}

// The header routines over merges and records at the sizes of a wide grid.
void AtWideColumnCounts(benchmark::internal::Benchmark* Bench) {
    for (const int Cols : {5000, 20000, 100000})
        Bench->Arg(Cols);
    Bench->Unit(benchmark::kMillisecond)->Iterations(1);
}

} // namespace

BENCHMARK(AddColumnItemsOneByOne)->Apply(AtColumnCounts);
BENCHMARK(AddColumnItemsInOneUpdate)->Apply(AtColumnCounts);
BENCHMARK(SetEveryItemsHeader)->Apply(AtColumnCounts);
BENCHMARK(SetEveryItemsWidth)->Apply(AtColumnCounts);
BENCHMARK(AssignColumnItems)->Apply(AtColumnCounts);
BENCHMARK(SaveColumnsToStream)->Apply(AtColumnCounts);
BENCHMARK(LoadColumnsFromStream)->Apply(AtColumnCounts);
BENCHMARK(DeleteTheLastItemOneByOne)->Apply(AtColumnCounts);
BENCHMARK(InsertAnItemAtTheEndOneByOne)->Apply(AtColumnCounts);
BENCHMARK(MoveTheLastItemOnePlace)->Apply(AtColumnCounts);
BENCHMARK(SetEveryItemsHeaderOverMergedPairs)->Apply(AtWideColumnCounts);
BENCHMARK(SetEveryItemsHeaderWithARowZeroRecord)->Apply(AtWideColumnCounts);
BENCHMARK(AddColumnItemsOneByOneUnderATallMerge)->Apply(AtWideColumnCounts);
BENCHMARK(DeleteTheLastItemOneByOneWithAMergedRowZero)->Apply(AtWideColumnCounts);
BENCHMARK(MoveTheLastItemOnePlaceWithAMergedRowZero)->Apply(AtWideColumnCounts);
BENCHMARK(MoveAColumnAtTheEnd)->Apply(AtWideColumnCounts);
BENCHMARK(EditAnItemAfterEachMergeNearTheEnd)->Apply(AtWideColumnCounts);
