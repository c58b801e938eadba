// The hidden-row store when memory runs out: every edit is tried with its
// first, second, third ... allocation failing until none is left to fail.
// An edit that raises leaves the store holding exactly the entries it held
// before, each with its row; one that does not (a shrink of the store's
// blocks put off) is whole. The sanitizer build also reports a row lost or
// leaked.
// The global allocation functions of this program count and fail on
// request (the failing allocator), which is why these tests are a program
// of their own.

#include "grid/HiddenRowStore.h"
#include "rtl/Convert.h"
#include "rtltesting/FailingAllocator.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

// A store of Count entries of real indexes 0, 2, 4, ..., each row holding
// its index as text, put in one by one so that its chunks fill up.
void Fill(THiddenRowStore& Store, Integer Count) {
    for (Integer p = 0; p < Count; ++p) {
        TGridItem* Item = Store.Insert(p);
        Item->SetIdx(2 * p);
        Item->SetCells(std::make_unique<TGridCellRow>(1, TGridCell{IntToStr(2 * p), nullptr}));
    }
}

std::vector<String> Contents(const THiddenRowStore& Store) {
    std::vector<String> All;
    for (Integer p = 0; p < Store.Count(); ++p) {
        const TGridItem* Item = Store.Items(p);
        // An entry just made holds no row.
        const TStrings* Row = Item->Items();
        All.push_back(IntToStr(Item->Idx()) + u":" + (Row->Count() ? Row->Strings(0) : String(u"-")));
    }
    return All;
}

TEST(HiddenRowStoreAllocTest, AnEditThatRunsOutOfMemoryLeavesTheStoreAsItWas) {
    struct TEdit {
        const char* Name;
        Integer Size; // entries before the edit
        void (*Act)(THiddenRowStore&);
    };
    const TEdit Edits[] = {
        {"insert into an empty store", 0, [](THiddenRowStore& S) { S.Insert(0)->SetIdx(1); }},
        {"insert that splits a chunk", 2048, [](THiddenRowStore& S) { S.Insert(700)->SetIdx(1399); }},
        {"insert that opens a block", 1024, [](THiddenRowStore& S) { S.Insert(1024)->SetIdx(5000); }},
        {"insert at the end", 3000, [](THiddenRowStore& S) { S.Insert(3000)->SetIdx(9000); }},
        {"bulk insert", 3000,
         [](THiddenRowStore& S) {
             const auto Made = S.InsertItems({0, 1500, 3001});
             Made[0]->SetIdx(-1);
             Made[1]->SetIdx(2 * 1499 + 1);
             Made[2]->SetIdx(9000);
         }},
        {"insert of a few among many", 9000,
         [](THiddenRowStore& S) {
             const auto Made = S.InsertItems({0, 4500, 9002});
             Made[0]->SetIdx(-1);
             Made[1]->SetIdx(2 * 4499 + 1);
             Made[2]->SetIdx(20000);
         }},
        {"bulk delete", 3000,
         [](THiddenRowStore& S) {
             S.DeleteItems({0, 5, 2999});
         }},
        {"bulk delete of most", 3000,
         [](THiddenRowStore& S) {
             std::vector<Integer> Positions;
             for (Integer p = 0; p < 2990; ++p)
                 Positions.push_back(p);
             S.DeleteItems(Positions);
         }},
        {"delete", 3000, [](THiddenRowStore& S) { S.Delete(1234); }},
        {"delete down to a few", 600,
         [](THiddenRowStore& S) {
             for (Integer p = 0; p < 590; ++p)
                 S.Delete(0);
         }},
    };
    for (const TEdit& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        // The edit done without failure, for the result it must give.
        THiddenRowStore Plain;
        Fill(Plain, Edit.Size);
        Edit.Act(Plain);
        const std::vector<String> After = Contents(Plain);
        for (long Failing = 1;; ++Failing) {
            ASSERT_LT(Failing, 100000);
            THiddenRowStore Store;
            Fill(Store, Edit.Size);
            const std::vector<String> Before = Contents(Store);
            bool Failed = false;
            AllocationsBeforeFailure = Failing;
            try {
                Edit.Act(Store);
            } catch (const std::bad_alloc&) {
                Failed = true;
            }
            const bool Reached = AllocationsBeforeFailure == 0;
            AllocationsBeforeFailure = 0;
            if (!Failed) {
                // A failure the store got over (a shrink it left for later),
                // or none met: the edit is whole.
                EXPECT_EQ(Contents(Store), After) << "allocation " << Failing << " failed";
                if (!Reached) break;
                continue;
            }
            ASSERT_EQ(Contents(Store), Before) << "allocation " << Failing << " failed";
            // And the store goes on.
            Edit.Act(Store);
            ASSERT_EQ(Contents(Store), After) << "after allocation " << Failing << " failed";
        }
    }
}

} // namespace
