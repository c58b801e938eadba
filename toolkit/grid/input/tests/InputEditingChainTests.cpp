// A few seeded random editing chains (see EditingChains.h); the program
// editing_chains runs many more (scripts/editing-chains.sh).

#include "EditingChains.h"

#include <gtest/gtest.h>

namespace {

TEST(EditingChains, EveryCellHoldsWhatWasTypedOrChosenInIt) {
    TChainResult Result;
    for (bool AlwaysEdit : {false, true}) {
        for (uint32_t Seed = 1; Seed <= 10; ++Seed)
            RunEditingChain(Seed, AlwaysEdit, 30, Result);
    }
    for (const std::string& Failure : Result.Failures)
        ADD_FAILURE() << Failure;
    EXPECT_EQ(Result.Chains, 20);
}

// Chains that once found a fault, each run to the step it failed at and a
// little past it: typed text written into the neighbouring cell as the first
// edit under AlwaysEdit scrolled, keys reaching the grid behind an editor shown
// before the grid had the focus, a move after F2 on a cell without an editor
// opening one, a spin editor's text, a time mask left half typed, the rich
// edit's commit as the focus comes back, a click on a check box leaving a
// refused value.
TEST(EditingChains, ChainsThatOnceFoundAFaultKeepEveryCell) {
    struct TCase {
        uint32_t Seed;
        bool AlwaysEdit;
        int Steps;
    };
    const TCase Cases[] = {{33, true, 3},   {48, true, 3},   {73, true, 3},   {75, true, 3},   {154, true, 3},
                           {180, true, 3},  {181, true, 3},  {194, true, 3},  {41, false, 12}, {40, false, 5},
                           {57, false, 20}, {23, false, 17}, {238, false, 10}};
    TChainResult Result;
    for (const TCase& Case : Cases)
        RunEditingChain(Case.Seed, Case.AlwaysEdit, Case.Steps, Result);
    for (const std::string& Failure : Result.Failures)
        ADD_FAILURE() << Failure;
    EXPECT_EQ(Result.Chains, int(std::size(Cases)));
}

} // namespace
