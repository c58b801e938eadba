// Saving and loading a filter file of 100,000 and 1,000,000 conditions (the
// conditions of every value of a column of a million rows): the time grows
// with the file, and the memory a load takes at its peak ("PeakMiB", above
// what the process held before it) stays a small multiple of the file's size
// ("FileMiB").

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "rtltesting/TestFiles.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>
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

// Resident memory in bytes: the peak since it was last set back, or now.
long long StatusBytes(const char* Field) {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    const std::string Prefix = std::string(Field) + ":";
    while (std::getline(Status, Line))
        if (Line.rfind(Prefix, 0) == 0) return std::stoll(Line.substr(Prefix.size())) * 1024;
    return 0;
}

// Sets the peak back to what is resident now.
void ResetPeak() {
    if (FILE* ClearRefs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", ClearRefs);
        std::fclose(ClearRefs);
    }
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
    long long Peak = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Grid->Filter()->Clear();
        const long long Before = StatusBytes("VmRSS");
        ResetPeak();
        State.ResumeTiming();
        Grid->LoadFilter(File);
        State.PauseTiming();
        Peak = std::max(Peak, StatusBytes("VmHWM") - Before);
        if (Grid->Filter()->Count() != Count ||
            Grid->Filter()->Items(Count - 1)->Condition() != u"value " + IntToStr(Count - 1))
            State.SkipWithError("the filter did not load back");
        State.ResumeTiming();
    }
    struct stat Info {};
    ::stat(Utf8(File).c_str(), &Info);
    State.counters["FileMiB"] = MiB(Info.st_size);
    State.counters["PeakMiB"] = MiB(Peak);
    Free(Grid);
}
BENCHMARK(LoadFilterFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
