// Runs many seeded random editing chains on the headless backend and prints
// each failed chain (seed, step, what was expected and seen) and the count.
//   editing_chains [first seed] [number of seeds] [steps per chain]
// Every seed runs with AlwaysEdit off and on.

#include "EditingChains.h"

#include <cstdio>
#include <cstdlib>

// Fontconfig keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    const unsigned long First = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const unsigned long Count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200;
    const int Steps = argc > 3 ? std::atoi(argv[3]) : 40;
    TChainResult Result;
    for (unsigned long Seed = First; Seed < First + Count; ++Seed) {
        for (bool AlwaysEdit : {false, true}) {
            const size_t Before = Result.Failures.size();
            RunEditingChain(uint32_t(Seed), AlwaysEdit, Steps, Result);
            if (Result.Failures.size() > Before) std::printf("%s\n", Result.Failures.back().c_str());
        }
        std::fflush(stdout);
    }
    std::printf("chains %d, steps %d, failed chains %zu\n", Result.Chains, Result.Steps,
                Result.Failures.size());
    return Result.Failures.empty() ? 0 : 1;
}
