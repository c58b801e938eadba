// A few seeded random editing chains (see EditingChains.h); the program
// editing_chains runs many more (scripts/editing-chains.sh).

#include "EditingChains.h"

#include <gtest/gtest.h>

namespace {

// AlwaysEdit off. With AlwaysEdit on the program still finds open faults
// (Space on a control cell, the memo drop-down), so it runs there only.
TEST(EditingChains, EveryCellHoldsWhatWasTypedOrChosenInIt) {
    TChainResult Result;
    for (uint32_t Seed = 1; Seed <= 10; ++Seed)
        RunEditingChain(Seed, false, 30, Result);
    for (const std::string& Failure : Result.Failures)
        ADD_FAILURE() << Failure;
    EXPECT_EQ(Result.Chains, 10);
}

} // namespace
