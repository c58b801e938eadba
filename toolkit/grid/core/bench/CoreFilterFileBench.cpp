// Saving and loading a filter file of 100,000 and 1,000,000 conditions (the
// conditions of every value of a column of a million rows, "FileMiB" on
// disk): the time grows with the file. The memory a load takes is bounded
// by the filter file tests, which load a file at its bound in a child.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/stat.h>

namespace {

// A grid of four columns whose filter holds Count conditions, each on one
// value of column 1.
TZirOvararIzazCore* GridFilteringValues(Integer Count) {
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetColCount(4);
    Grid->SetRowCount(2);
    for (Integer i = 0; i < Count; ++i)
        Grid->Filter()->Add(1, u"value " + IntToStr(i), foOR);
    return Grid;
}

double MiB(long long Bytes) {
    return double(Bytes) / (1 << 20);
}

void SaveFilterFile(benchmark::State& State) {
    const Integer Count = Integer(State.range(0));
    TTempFolder Folder;
    const String File = Folder / u"filter.ini";
    TZirOvararIzazCore* Grid = GridFilteringValues(Count);
    for (auto _ : State) {
        State.PauseTiming();
        std::remove(Utf8(File).c_str());
        State.ResumeTiming();
        Grid->SaveFilter(File);
    }
    struct stat Info {};
    ::stat(Utf8(File).c_str(), &Info);
    State.counters["FileMiB"] = MiB(Info.st_size);
    Free(Grid);
}
BENCHMARK(SaveFilterFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

void LoadFilterFile(benchmark::State& State) {
    const Integer Count = Integer(State.range(0));
    TTempFolder Folder;
    const String File = Folder / u"filter.ini";
    TZirOvararIzazCore* Saved = GridFilteringValues(Count);
    Saved->SaveFilter(File);
    Free(Saved);
    auto* Grid = Create<TZirOvararIzazCore>(nullptr);
    Grid->SetColCount(4);
    Grid->SetRowCount(2);
    for (auto _ : State) {
        State.PauseTiming();
        Grid->Filter()->Clear();
        State.ResumeTiming();
        Grid->LoadFilter(File);
        State.PauseTiming();
        if (Grid->Filter()->Count() != Count ||
            Grid->Filter()->Items(Count - 1)->Condition() != u"value " + IntToStr(Count - 1))
            State.SkipWithError("the filter did not load back");
        State.ResumeTiming();
    }
    struct stat Info {};
    ::stat(Utf8(File).c_str(), &Info);
    State.counters["FileMiB"] = MiB(Info.st_size);
    Free(Grid);
}
BENCHMARK(LoadFilterFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
