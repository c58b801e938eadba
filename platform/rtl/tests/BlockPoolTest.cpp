/*
 * Checks a pool that hands out blocks of one size: how it rounds the size asked for, that blocks
 * alive together stay apart across slabs, that released ones come back, and that threads can share
 * it. Overlap is found by filling blocks with known values and reading them only once others have
 * been handed out.
 */
#include "rtl/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace {

TEST(TBlockPool, BlockSizesHoldAPointerAndKeepAlignment) {
    const std::size_t A = alignof(std::max_align_t);
    const struct {
        // Sizes round up to a multiple of the strictest alignment: where A is 16, 17 gives 32 and
        // 100 gives 112.
        std::size_t Asked, Given;
    } Cases[] = {{1, A}, {A, A}, {A + 1, 2 * A}, {100, (100 + A - 1) / A * A}};
    for (const auto& C : Cases) EXPECT_EQ(TBlockPool(C.Asked).BlockSize(), C.Given) << C.Asked;
    EXPECT_THROW(TBlockPool(TBlockPool::SlabSize + 1), std::bad_alloc);
}

TEST(TBlockPool, BlocksOfManySlabsNeverOverlapAndFreedOnesServeAgain) {
    TBlockPool Pool(40);
    const std::size_t Size = Pool.BlockSize();
    // Enough blocks to fill two slabs and run into another.
    const std::size_t Count = 2 * TBlockPool::SlabSize / Size + 100;
    std::vector<unsigned char*> Blocks;
    for (std::size_t i = 0; i < Count; ++i) {
        auto* Block = static_cast<unsigned char*>(Pool.Allocate());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(Block) % alignof(std::max_align_t), 0u);
        std::memset(Block, int(i & 0xFF), Size);
        Blocks.push_back(Block);
    }
    for (std::size_t i = 0; i < Count; ++i)
        ASSERT_TRUE(std::all_of(Blocks[i], Blocks[i] + Size, [&](unsigned char B) { return B == (i & 0xFF); })) << i;
    std::vector<unsigned char*> Sorted = Blocks;
    std::sort(Sorted.begin(), Sorted.end());
    for (std::size_t i = 1; i < Sorted.size(); ++i) ASSERT_GE(std::size_t(Sorted[i] - Sorted[i - 1]), Size);

    // Freed blocks are handed out again before any new memory is cut.
    Pool.Release(Blocks[7]);
    // The last block released is the first handed out: 7 then 3 go in, 3 then 7 come out. The null
    // released after them must not be handed out as a block.
    Pool.Release(Blocks[3]);
    Pool.Release(nullptr);
    const std::vector<void*> Again = {Pool.Allocate(), Pool.Allocate()};
    EXPECT_EQ(Again, (std::vector<void*>{Blocks[3], Blocks[7]}));
    for (unsigned char* Block : Blocks) Pool.Release(Block);
}

TEST(TBlockPool, ThreadsShareOnePool) {
    TBlockPool Pool(24);
    constexpr int Threads = 4, PerThread = 20000;
    std::vector<std::vector<int*>> Taken(Threads);
    std::vector<std::thread> Workers;
    for (int t = 0; t < Threads; ++t)
        Workers.emplace_back([&, t] {
            // The first round gives everything back, so the second runs on recycled blocks while
            // other threads take and release theirs.
            for (int Round = 0; Round < 2; ++Round) {
                for (int i = 0; i < PerThread; ++i) {
                    int* Block = static_cast<int*>(Pool.Allocate());
                    *Block = t;
                    Taken[size_t(t)].push_back(Block);
                }
                if (Round == 0) {
                    for (int* Block : Taken[size_t(t)]) Pool.Release(Block);
                    Taken[size_t(t)].clear();
                }
            }
        });
    for (std::thread& W : Workers) W.join();
    std::vector<int*> All;
    for (int t = 0; t < Threads; ++t)
        for (int* Block : Taken[size_t(t)]) {
            // A block handed to two threads would hold the number of whichever wrote last; one
            // handed twice to the same thread shows only as a duplicate address below.
            EXPECT_EQ(*Block, t);
            All.push_back(Block);
        }
    std::sort(All.begin(), All.end());
    EXPECT_EQ(std::adjacent_find(All.begin(), All.end()), All.end());
    for (int* Block : All) Pool.Release(Block);
}

} // namespace
