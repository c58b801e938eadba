// CSV export and import of 1,000,000 cells (20 columns x 50,000 rows of
// mixed texts: plain words, numbers, texts with commas, with quotes and with
// line breaks) through the final string grid; and freeing a large, sparsely
// filled grid, and freeing, clearing and moving rows of a large grid with
// one property record.

#include "grid/ZirOvararIzaz.h"
#include "rtl/Convert.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Integer Cols = 20;
constexpr Integer Rows = 50000;

String MixedText(Integer c, Integer r) {
    switch ((c + r) % 5) {
    case 0: return u"word" + IntToStr(r);
    case 1: return IntToStr(r * 31 + c) + u".25";
    case 2: return u"a, b and c " + IntToStr(c);
    case 3: return u"say \"" + IntToStr(r) + u"\" twice";
    default: return u"first line\r\nsecond " + IntToStr(r);
    }
}

TZirOvararIzaz* MakeGrid() {
    auto* Grid = Create<TZirOvararIzaz>(nullptr);
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    Grid->SetColCount(Cols);
    Grid->SetRowCount(Rows);
    Grid->SetMultilinecells(true);
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c) Grid->SetCells(c, r, MixedText(c, r));
    return Grid;
}

void BM_CSVExport(benchmark::State& State) {
    TTempFolder Folder;
    TZirOvararIzaz* Grid = MakeGrid();
    for (auto _ : State) Grid->SaveToCSV(Folder / u"bench.csv", true);
    State.SetItemsProcessed(State.iterations() * Cols * Rows);
    Free(Grid);
}
BENCHMARK(BM_CSVExport)->Unit(benchmark::kMillisecond);

void BM_CSVImport(benchmark::State& State) {
    TTempFolder Folder;
    TZirOvararIzaz* Source = MakeGrid();
    Source->SaveToCSV(Folder / u"bench.csv", true);
    Free(Source);
    // Each pass reads into a new grid (the previous one is freed first), as
    // a program opening a file does; a grid that already holds the same
    // texts would skip every store.
    TZirOvararIzaz* Grid = nullptr;
    for (auto _ : State) {
        Free(Grid);
        Grid = Create<TZirOvararIzaz>(nullptr);
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetMultilinecells(true);
        Grid->LoadFromCSV(Folder / u"bench.csv");
        if (Grid->RowCount() != Rows || Grid->Cells(4, 0) != MixedText(4, 0)) State.SkipWithError("read back differs");
    }
    State.SetItemsProcessed(State.iterations() * Cols * Rows);
    Free(Grid);
}
BENCHMARK(BM_CSVImport)->Unit(benchmark::kMillisecond);

// Freeing a grid of 1,000 columns and 10,000,000 rows that holds three
// cells (as a hostile file's size line once made): the cost follows the
// cells held, not the 10^10 cells the counts span.
void BM_FreeLargeSparseGrid(benchmark::State& State) {
    for (auto _ : State) {
        auto* Grid = Create<TZirOvararIzaz>(nullptr);
        Grid->SetColCount(1000);
        Grid->SetRowCount(10000000);
        Grid->SetCells(0, 0, u"a");
        Grid->SetCells(999, 9999999, u"z");
        Grid->CellProperties(500, 5000000)->SetBrushColor(clYellow);
        Free(Grid);
    }
}
BENCHMARK(BM_FreeLargeSparseGrid)->Unit(benchmark::kMillisecond);

// A grid of State.range(0) columns and State.range(1) rows whose only
// content is one cell's property record (a coloured cell).
TZirOvararIzaz* MakeGridWithOneProperty(const benchmark::State& State) {
    auto* Grid = Create<TZirOvararIzaz>(nullptr);
    Grid->SetColCount(Integer(State.range(0)));
    Grid->SetRowCount(Integer(State.range(1)));
    Grid->CellProperties(Grid->ColCount() / 2, Grid->RowCount() / 2)->SetBrushColor(clYellow);
    return Grid;
}

// Freeing, clearing and moving rows past a single property record: each
// costs what the grid holds, not its column count times its row count.
void BM_FreeGridWithOneProperty(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        auto* Grid = MakeGridWithOneProperty(State);
        State.ResumeTiming();
        Free(Grid);
    }
}
BENCHMARK(BM_FreeGridWithOneProperty)->Args({10, 1000000})->Args({1000, 1000000})->Unit(benchmark::kMillisecond);

void BM_ClearGridWithOneProperty(benchmark::State& State) {
    auto* Grid = MakeGridWithOneProperty(State);
    for (auto _ : State) {
        State.PauseTiming();
        Grid->CellProperties(Grid->ColCount() / 2, Grid->RowCount() / 2)->SetBrushColor(clYellow);
        State.ResumeTiming();
        Grid->ClearRect(0, 0, Grid->ColCount() - 1, Grid->RowCount() - 1);
    }
    Free(Grid);
}
BENCHMARK(BM_ClearGridWithOneProperty)->Args({10, 1000000})->Args({1000, 1000000})->Unit(benchmark::kMillisecond);

void BM_InsertRowAboveOneProperty(benchmark::State& State) {
    auto* Grid = MakeGridWithOneProperty(State);
    for (auto _ : State) Grid->InsertRows(0, 1);
    Free(Grid);
}
BENCHMARK(BM_InsertRowAboveOneProperty)->Args({10, 1000000})->Args({1000, 1000000})->Unit(benchmark::kMillisecond);

} // namespace
