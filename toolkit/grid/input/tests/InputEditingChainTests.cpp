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

} // namespace
