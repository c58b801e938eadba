// Column edits on a grouped grid with hidden columns, sub-groups and merges:
// seeded chains against a plain model, and a chain undone step by step.

#include "CoreTestSupport.h"
#include "GroupedColumnChains.h"
#include "rtl/Convert.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using GroupedChainsTest = CoreTest;

// Columns in, out, moved, swapped, hidden and shown, the count cut, with
// sub-groups made and taken apart among the steps or not. More seeds:
// bench/CoreGroupedChainsRun.cpp.
TEST_F(GroupedChainsTest, ColumnEditsWhileGroupedAgreeWithAPlainModel) {
    for (const bool SubGroups : {false, true})
        for (uint32_t Seed = 1; Seed <= 300; ++Seed)
            ASSERT_EQ(RunGroupedColumnChain(Form, {Seed, SubGroups, false}), "");
}

} // namespace
