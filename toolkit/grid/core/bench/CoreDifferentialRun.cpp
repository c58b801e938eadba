// Runs the seeded differential sequence of the core tests over many seeds:
//   toolkit_grid_core_differential [first seed] [number of seeds] [steps]
// (defaults 1, 100, 2000). Each seed runs once with the selection by
// displayed row and once by real row; the seed also picks the grid's kind
// (fixed column, hiding or suppressing filters, separators, footer rows), and
// now and then the grid is written out and read back and the selection's
// rows are removed or hidden. Prints every disagreement with the
// operations that led to it; the exit status is 1 when there was one.

#include "../tests/GridDifferential.h"
#include "HeadlessRunMain.h"
#include "grid/GridUnit.h"

#include <cstdio>

// Fontconfig keeps its configuration until the process ends, by design (the
// sequence paints the grid now and then).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    const unsigned long First = NumberArgument(argc, argv, 1, 1);
    const unsigned long Seeds = NumberArgument(argc, argv, 2, 100);
    const int Steps = int(NumberArgument(argc, argv, 3, 2000));
    return RunOnHeadlessForm([&](TForm* Form) {
        int Failures = 0;
        for (unsigned long Seed = First; Seed < First + Seeds; ++Seed)
            for (const bool Persistent : {false, true}) {
                auto* Grid = Create<TDifferentialGrid>(Form);
                Grid->SetParent(Form);
                const std::string Fault =
                    RunDifferential(Grid, {uint32_t(Seed), Steps, Persistent, true, true});
                Free(Grid);
                if (Fault.empty()) continue;
                ++Failures;
                std::printf("%s\n\n", Fault.c_str());
            }
        std::printf("%lu seeds x 2 selection kinds x %d steps: %d disagreement(s)\n", Seeds, Steps, Failures);
        return Failures == 0 ? 0 : 1;
    });
}
