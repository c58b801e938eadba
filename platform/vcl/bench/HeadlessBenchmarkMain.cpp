// The main of a benchmark program that times controls without a screen: the
// application made at start-up is replaced by one on the headless backend.

#include "vcl/Forms.h"
#include "windowing/HeadlessBackend.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    UseHeadlessBackend();
    Free(Application);
    Application = Create<TApplication>(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Free(Application);
    Application = nullptr;
    return 0;
}
