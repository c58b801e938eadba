// The string grid's row store when memory runs out: every edit is tried with
// its first, second, third ... allocation failing until none is left to
// fail. An edit that raises leaves the store holding exactly the rows it
// held before, at their places; one that does not is done in full (a join of
// small chunks may be put off). The sanitizer build also reports a row lost
// or leaked.
// The global allocation functions of this program count and fail on
// request (the failing allocator), which is why these tests are a program
// of their own.

#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtltesting/FailingAllocator.h"
#include "vcl/GridRowStore.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// The rows as a plain list: a row's text, empty for a row not stored.
using TPlainRows = std::vector<String>;

std::unique_ptr<TGridCellRow> RowOf(const String& Text) {
    return std::make_unique<TGridCellRow>(1, TGridCell{Text, nullptr});
}

// A store of Size rows, every third one stored and holding its index.
void Fill(TGridRowStore& Store, TPlainRows& Plain, Integer Size) {
    Store.Grow(Size);
    Plain.assign(size_t(Size), String());
    for (Integer r = 0; r < Size; r += 3) {
        Store.Get(r, 1).push_back({IntToStr(r), nullptr});
        Plain[size_t(r)] = IntToStr(r);
    }
}

// The store's rows, read through its chunk totals, against the plain list.
void ExpectHolds(const TGridRowStore& Store, const TPlainRows& Plain, const std::string& What) {
    ASSERT_EQ(Store.Size(), Integer(Plain.size())) << What;
    for (Integer r = 0; r < Integer(Plain.size()) + 3; ++r) {
        const TGridCellRow* Row = Store.Find(r);
        const String Text = Row && !Row->empty() ? (*Row)[0].Text : String();
        ASSERT_EQ(Utf8(Text), Utf8(r < Integer(Plain.size()) ? Plain[size_t(r)] : String()))
            << What << ", row " << r;
    }
    // Read from the end back too: each row found through the totals alone.
    for (Integer r = Integer(Plain.size()); r-- > 0;) {
        const TGridCellRow* Row = Store.Find(r);
        ASSERT_EQ(Row != nullptr, !Plain[size_t(r)].empty()) << What << ", row " << r << " read backwards";
    }
}

struct TEdit {
    const char* Name;
    Integer Rows;  // before the edit, the store holds this many rows ...
    Integer Grown; // ... with this many more put in at row 10
    std::function<void(TGridRowStore&)> Act;
    std::function<void(TPlainRows&)> Plain; // what the edit does, done plainly
};

void Insert(TPlainRows& Plain, Integer Index, Integer Count) {
    if (Index < Integer(Plain.size())) Plain.insert(Plain.begin() + Index, size_t(Count), String());
}

void Erase(TPlainRows& Plain, Integer Index, Integer Count) {
    Count = std::min(Count, Integer(Plain.size()) - Index);
    if (Count > 0) Plain.erase(Plain.begin() + Index, Plain.begin() + Index + Count);
}

const TEdit Edits[] = {
    // 3000 rows lie in chunks of 1024, 1024 and 952; 1000 rows put in make
    // the first one 2024 long, and 30 more halve it.
    {"insert halving a chunk", 3000, 1000, [](TGridRowStore& S) { S.Insert(10, 30); },
     [](TPlainRows& P) { Insert(P, 10, 30); }},
    {"insert into a chunk", 3000, 0, [](TGridRowStore& S) { S.Insert(1500, 7); },
     [](TPlainRows& P) { Insert(P, 1500, 7); }},
    {"insert of more rows than a chunk holds", 3000, 0, [](TGridRowStore& S) { S.Insert(1500, 2500); },
     [](TPlainRows& P) { Insert(P, 1500, 2500); }},
    {"erase within a chunk, joining", 3000, 0, [](TGridRowStore& S) { S.Erase(1030, 900); },
     [](TPlainRows& P) { Erase(P, 1030, 900); }},
    {"erase across chunks", 3000, 0, [](TGridRowStore& S) { S.Erase(500, 1800); },
     [](TPlainRows& P) { Erase(P, 500, 1800); }},
    {"erase of a list", 3000, 0,
     [](TGridRowStore& S) {
         std::vector<Integer> Rows;
         for (Integer r = 5; r < 2900; r += 2)
             Rows.push_back(r);
         S.EraseList(Rows);
     },
     [](TPlainRows& P) {
         TPlainRows Kept;
         for (Integer r = 0; r < Integer(P.size()); ++r)
             if (r < 5 || r >= 2900 || r % 2 == 0) Kept.push_back(P[size_t(r)]);
         P = Kept;
     }},
    {"a new row past the end", 3000, 0,
     [](TGridRowStore& S) {
         S.Get(5000, 4).push_back({u"new", nullptr});
     },
     [](TPlainRows& P) {
         P.resize(5001);
         P[5000] = u"new";
     }},
    {"a row put in place of another", 3000, 0,
     [](TGridRowStore& S) {
         auto Row = RowOf(u"put");
         S.Reset(4200, Row.get());
         Row.release();
     },
     [](TPlainRows& P) {
         P.resize(4201);
         P[4200] = u"put";
     }},
    {"growth", 3000, 0, [](TGridRowStore& S) { S.Grow(6000); }, [](TPlainRows& P) { P.resize(6000); }},
    {"a move to another chunk", 3000, 0,
     [](TGridRowStore& S) { ASSERT_TRUE(S.MoveWithinChunks(100, 50, 2500)); },
     [](TPlainRows& P) { std::rotate(P.begin() + 100, P.begin() + 150, P.begin() + 2550); }},
};

} // namespace

TEST(GridRowStoreAllocTest, AnEditThatRunsOutOfMemoryLeavesTheRowsAsTheyWere) {
    for (const TEdit& Edit : Edits) {
        SCOPED_TRACE(Edit.Name);
        bool Done = false;
        for (long Fail = 1; !Done && Fail < 100; ++Fail) {
            TGridRowStore Store;
            TPlainRows Plain;
            Fill(Store, Plain, Edit.Rows);
            Store.Insert(10, Edit.Grown);
            Insert(Plain, 10, Edit.Grown);
            TPlainRows After = Plain;
            Edit.Plain(After);
            AllocationsBeforeFailure = Fail;
            bool Raised = false;
            try {
                Edit.Act(Store);
            } catch (const std::bad_alloc&) {
                Raised = true;
            }
            AllocationsBeforeFailure = 0;
            const std::string What = "allocation " + std::to_string(Fail) + (Raised ? " failing" : " passed");
            ExpectHolds(Store, Raised ? Plain : After, What);
            Done = !Raised;
        }
        EXPECT_TRUE(Done) << "the edit never completed";
    }
}
