// Runs the seeded chains of column edits on a grouped grid over many seeds:
//   toolkit_grid_core_grouped_chains [first seed] [number of seeds]
// (defaults 1, 3000), each without and with sub-groups among
// the steps, without and with merged cells. Prints every disagreement with the steps that led to
// it; the exit status is 1 when there was one.

#include "../tests/GroupedColumnChains.h"
#include "HeadlessRunMain.h"
#include "grid/GridUnit.h"

#include <cstdio>

// Fontconfig keeps its configuration until the process ends, by design.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    const unsigned long First = NumberArgument(argc, argv, 1, 1);
    const unsigned long Seeds = NumberArgument(argc, argv, 2, 3000);
    return RunOnHeadlessForm([&](TForm* Form) {
        int Failures = 0;
        for (unsigned long Seed = First; Seed < First + Seeds; ++Seed)
            for (const bool SubGroups : {false, true})
                for (const bool Merges : {false, true}) {
                    const std::string Fault =
                        RunGroupedColumnChain(Form, {uint32_t(Seed), SubGroups, Merges});
                    if (Fault.empty()) continue;
                    ++Failures;
                    std::printf("%s\n\n", Fault.c_str());
                }
        std::printf("%lu seeds x without and with sub-groups x without and with merges: %d disagreement(s)\n",
                    Seeds, Failures);
        return Failures == 0 ? 0 : 1;
    });
}
