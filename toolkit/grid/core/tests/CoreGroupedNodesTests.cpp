// The user's own nodes in a grouped grid are records: ungrouping takes out
// the header, sub-group header and summary rows that grouping made and no
// other row; every record keeps its values and flags, and a node of the
// user's stays a node over its records.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace {

class GroupedNodesTest : public CoreTest {
protected:
    // Records r1..r8 in column "id"; "k" A for the odd ones, B for the even
    // ones; "s" x for r1 r2 r3, y for the others; "v" v1..v8. r3 and r6
    // are modified, r5 disabled.
    void Fill(TTestCore* G) {
        G->SetColCount(5);
        G->SetRowCount(9);
        const char16_t* Heads[] = {u"", u"id", u"k", u"s", u"v"};
        for (Integer c = 0; c < 5; ++c)
            G->SetCells(c, 0, Heads[c]);
        for (Integer r = 1; r <= 8; ++r) {
            G->SetCells(1, r, u"r" + IntToStr(r));
            G->SetCells(2, r, r % 2 ? u"A" : u"B");
            G->SetCells(3, r, r <= 3 ? u"x" : u"y");
            G->SetCells(4, r, u"v" + IntToStr(r));
        }
        G->SetRowModified(3, true);
        G->SetRowModified(6, true);
        G->SetRowEnabled(5, false);
    }
    static Integer ColOf(TTestCore* G, const String& Head) {
        for (Integer c = 0; c < G->ColCount(); ++c)
            if (G->Cells(c, 0) == Head) return c;
        return -1;
    }
    // The displayed row of a record, -1 when it is not displayed.
    static Integer RowOf(TTestCore* G, const String& Id) {
        const Integer C = ColOf(G, u"id");
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->Cells(C, r) == Id) return r;
        return -1;
    }
    static Integer RealOf(TTestCore* G, const String& Id) { return G->RealRowIndex(RowOf(G, Id)); }
    // Every row's cells, by real row, and the flags of the displayed ones.
    using TRecord = std::tuple<String, String, String, bool, bool>;
    static std::map<String, TRecord> Records(TTestCore* G, Integer& Rows) {
        std::map<String, TRecord> All;
        Rows = G->TotalRowCount();
        for (Integer Real = 1; Real < G->TotalRowCount(); ++Real) {
            const Integer D = G->DisplRowIndex(Real);
            const bool Shown = D >= 0 && D < G->RowCount() && G->RealRowIndex(D) == Real;
            All[G->AllCells(1, Real)] = {G->AllCells(2, Real), G->AllCells(3, Real), G->AllCells(4, Real),
                                         Shown && G->RowModified(D), !Shown || G->RowEnabled(D)};
        }
        return All;
    }
    // The records a node's span covers, the node's own included.
    static std::set<String> Covered(TTestCore* G, const String& Id) {
        std::set<String> Ids;
        const Integer R = RowOf(G, Id), C = ColOf(G, u"id");
        if (R < 0 || !G->IsNode(R)) return Ids;
        for (Integer r = R; r < R + G->GetNodeSpan(R) && r < G->RowCount(); ++r)
            if (G->Cells(C, r).starts_with(u"r")) Ids.insert(G->Cells(C, r));
        return Ids;
    }
};

struct TNodeCase {
    const char* Name;
    bool Summary = false;
    // Runs on the grouped grid; names the user's node record.
    std::function<String(TTestCore*)> Edit;
    // The node reaches over records of two groups: grouped again, the next
    // group's header goes in at its end, and ungrouped the node holds its own
    // record at least.
    bool SpansGroups = false;
};

TEST_F(GroupedNodesTest, UnGroupKeepsEveryRecordAndTheUsersNodes) {
    using T = GroupedNodesTest;
    const auto Node = [](const char16_t* Id, Integer Span) {
        return [=](TTestCore* G) {
            G->AddNode(T::RealOf(G, Id), Span);
            return String(Id);
        };
    };
    const std::vector<TNodeCase> Cases = {
        {"inside a group", false, Node(u"r1", 2)},
        {"inside a group, with summaries", true, Node(u"r1", 2)},
        {"over the group's last rows", false, Node(u"r5", 2)},
        {"over the group's last rows, with summaries", true, Node(u"r5", 2)},
        {"on the last row of the last group", false, Node(u"r8", 1)},
        {"across two groups", false, Node(u"r7", 3), true},
        {"across two groups, with summaries", true, Node(u"r7", 4), true},
        {"contracted", false,
         [](TTestCore* G) {
             G->AddNode(T::RealOf(G, u"r3"), 3);
             G->ContractNode(T::RealOf(G, u"r3"));
             return String(u"r3");
         }},
        {"its group contracted", true,
         [](TTestCore* G) {
             G->AddNode(T::RealOf(G, u"r4"), 2);
             G->ContractNode(G->RealRowIndex(T::RowOf(G, u"r2") - 1));
             return String(u"r4");
         }},
        {"with a filter", false,
         [](TTestCore* G) {
             G->AddNode(T::RealOf(G, u"r1"), 2);
             G->Filter()->Add(T::ColOf(G, u"v"), u"<>v5", foNONE);
             G->SetFilterActive(true);
             return String(u"r1");
         }},
        {"a node made a node again", false,
         [](TTestCore* G) {
             G->AddNode(T::RealOf(G, u"r3"), 2);
             G->AddNode(T::RealOf(G, u"r3"), 3);
             G->AddNode(G->RealRowIndex(T::RowOf(G, u"r2") - 1), 5); // B's header
             return String(u"r3");
         }},
        {"sub-grouped, then a node", false,
         [](TTestCore* G) {
             G->SubGroup(T::ColOf(G, u"s"));
             G->AddNode(T::RealOf(G, u"r5"), 2);
             return String(u"r5");
         }},
        {"a node, then sub-grouped", true,
         [](TTestCore* G) {
             G->AddNode(T::RealOf(G, u"r4"), 2);
             G->SubGroup(T::ColOf(G, u"s"));
             return String(u"r4");
         }},
    };
    for (const TNodeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill(Grid);
        Integer Rows = 0;
        const std::map<String, TRecord> Want = Records(Grid, Rows);
        Grid->Grouping()->SetSummary(Case.Summary);
        Grid->Group(2);
        ASSERT_EQ(Grid->GroupColumn(), 2);
        const String Id = Case.Edit(Grid);
        // The records the node covers, its own included.
        std::set<String> Under;
        {
            Grid->ExpandAll();
            const Integer R = RowOf(Grid, Id);
            ASSERT_TRUE(Grid->IsNode(R));
            Under = Covered(Grid, Id);
            ASSERT_FALSE(Under.empty());
        }
        for (const char* Round : {"ungrouped", "grouped again and ungrouped"}) {
            SCOPED_TRACE(Round);
            if (Round[0] == 'g') Grid->Group(2);

            Grid->UnGroup();
            EXPECT_EQ(Grid->GroupColumn(), -1);
            // Every record displayed, for its flags.
            Grid->SetFilterActive(false);
            Integer Count = 0;
            EXPECT_EQ(Records(Grid, Count), Want);
            EXPECT_EQ(Count, Rows);
            Grid->ExpandAll();
            const std::set<String> Now = Covered(Grid, Id);
            if (Case.SpansGroups && Round[0] == 'g') {
                EXPECT_TRUE(Now.count(Id));
                EXPECT_TRUE(std::includes(Under.begin(), Under.end(), Now.begin(), Now.end()));
            } else
                EXPECT_EQ(Now, Under);
        }
    }
}

} // namespace
