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

// With the header rows merged, the column edits that split and merge the
// grouping's rows again leave a node of the user's as any record: its row
// keeps its cells and its own merge (or none), exactly as a record beside it
// that took the same merge, while every header row is merged again from the
// captions over the rest of the row; so after UnGroup.
TEST_F(GroupedNodesTest, ColumnEditsWithMergedHeadersLeaveTheUsersNodeRowsAsRecords) {
    // Records r1..r8: the id in column 0, "k" A for r1..r4 and B for the
    // others, then "a".."d" holding a1.., b1.. and so on. Grouped on "k":
    // the captions stand in column 1 ("a"), and r6 is the record compared.
    const auto Make = [this] {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(6);
        G->SetRowCount(9);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        G->SortSettings()->SetAutoSortForGrouping(false);
        G->Grouping()->SetMergeHeader(true);
        const char16_t* Heads[] = {u"", u"k", u"a", u"b", u"c", u"d"};
        for (Integer c = 0; c < 6; ++c)
            G->SetCells(c, 0, Heads[c]);
        for (Integer r = 1; r <= 8; ++r) {
            G->SetCells(0, r, u"r" + IntToStr(r));
            G->SetCells(1, r, r <= 4 ? u"A" : u"B");
            for (Integer c = 2; c < 6; ++c)
                G->SetCells(c, r, Heads[c] + IntToStr(r));
        }
        return G;
    };
    const auto Row = [](TTestCore* G, const String& Id) {
        for (Integer r = 1; r < G->RowCount(); ++r)
            if (G->GridCells(0, r) == Id) return r;
        return Integer(-1);
    };
    // Every cell's merge state in a row, its first cell's row told relative.
    const auto Merges = [](TTestCore* G, Integer R) {
        std::string Out;
        for (Integer c = 0; c < G->ColCount(); ++c) {
            const TPoint B = G->BaseCell(c, R), S = G->CellSpan(c, R);
            Out += std::to_string(B.X) + "," + std::to_string(B.Y - R) + ":" + std::to_string(S.X) + "," +
                   std::to_string(S.Y) + " ";
        }
        return Out;
    };
    const struct {
        const char* Name;
        const char16_t* Id;
        Integer Span;
        bool Contracted;
    } Nodes[] = {
        {"a node inside a group", u"r2", 2, false},
        {"a node over its group's last rows", u"r3", 2, false},
        {"a contracted node", u"r2", 2, true},
    };
    // On the grouped grid's displayed columns: 0 the ids, 1 "a" with the
    // captions, 2 "b", 3 "c", 4 "d".
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
        Integer Added = 0; // columns added past the header rows' merges
    } Edits[] = {
        {"nothing", [](TTestCore*) {}},
        {"a column moved onto the captions", [](TTestCore* G) { G->MoveColumn(3, 1); }},
        {"the captions' column moved away", [](TTestCore* G) { G->MoveColumn(1, 4); }},
        {"a column moved among the others", [](TTestCore* G) { G->MoveColumn(4, 2); }},
        {"the captions' column swapped", [](TTestCore* G) { G->SwapColumns(1, 4); }},
        {"the merge's columns swapped", [](TTestCore* G) { G->SwapColumns(2, 3); }},
        {"a column inserted before the captions", [](TTestCore* G) { G->InsertCols(1, 1); }},
        {"a column inserted among the merge's", [](TTestCore* G) { G->InsertCols(3, 1); }},
        {"the captions' column removed", [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"the merge's last column removed", [](TTestCore* G) { G->RemoveCols(3, 1); }},
        {"the captions' column hidden and shown",
         [](TTestCore* G) {
             G->HideColumns(1, 1);
             G->UnHideColumnsAll();
         }},
        {"the merge's last column hidden and shown",
         [](TTestCore* G) {
             G->HideColumns(3, 3);
             G->UnHideColumnsAll();
         }},
        {"a column added at the end", [](TTestCore* G) { G->SetColCount(G->ColCount() + 1); }, 1},
        {"the last column taken off", [](TTestCore* G) { G->SetColCount(G->ColCount() - 1); }},
    };
    // Never grouped, the same nodes and edits: a node row's merge follows
    // the columns as a record's does, also while the node is contracted.
    for (const bool Grouping : {true, false})
        for (const bool OwnMerge : {false, true})
            for (const auto& Node : Nodes)
                for (const auto& Edit : Edits) {
                    SCOPED_TRACE(std::string(Node.Name) + (OwnMerge ? " with a merge of its own, " : ", ") +
                                 Edit.Name + (Grouping ? "" : ", never grouped"));
                    TTestCore* G = Make();
                    if (Grouping) G->Group(1);
                    ASSERT_EQ(G->GroupColumn(), Grouping ? 1 : -1);
                    G->AddNode(G->RealRowIndex(Row(G, Node.Id)), Node.Span);
                    ASSERT_TRUE(G->IsNode(Row(G, Node.Id)));
                    if (OwnMerge)
                        for (const char16_t* Id : {Node.Id, u"r6"})
                            G->MergeCells(2, Row(G, Id), 2, 1);
                    if (Node.Contracted) G->ContractNode(G->RealRowIndex(Row(G, Node.Id)));
                    Edit.Edit(G);
                    for (const bool Grouped : {true, false}) {
                        SCOPED_TRACE(Grouped ? "grouped" : "ungrouped");
                        if (!Grouped) {
                            G->UnGroup();
                            ASSERT_EQ(G->GroupColumn(), -1);
                        }
                        const Integer N = Row(G, Node.Id), Beside = Row(G, u"r6");
                        ASSERT_GE(N, 0);
                        ASSERT_GE(Beside, 0);
                        for (Integer r = 1; r < G->RowCount(); ++r) {
                            const String Id = G->GridCells(0, r);
                            if (r == N || r == Beside) {
                                EXPECT_EQ(Merges(G, r), Merges(G, Beside)) << "row " << Utf8(Id);
                            } else if (Id.empty()) {
                                // A header row: merged from its caption on.
                                ASSERT_TRUE(Grouped);
                                Integer Cap = 1;
                                while (Cap < G->ColCount() && G->GridCells(Cap, r).empty())
                                    ++Cap;
                                ASSERT_LT(Cap, G->ColCount()) << "header row " << r << " shows no caption";
                                const Integer Last = G->ColCount() - 1 - Edit.Added;
                                for (Integer c = 0; c < G->ColCount(); ++c)
                                    EXPECT_EQ(G->BaseCell(c, r),
                                              c >= Cap && c <= Last ? TPoint(Cap, r) : TPoint(c, r))
                                        << "header row " << r << ", column " << c;
                                EXPECT_EQ(G->CellSpan(Cap, r), TPoint(Last - Cap, 0)) << "header row " << r;
                            } else {
                                for (Integer c = 0; c < G->ColCount(); ++c)
                                    EXPECT_FALSE(G->IsMergedCell(c, r))
                                        << "row " << Utf8(Id) << ", column " << c;
                            }
                            // Every record's cells stand under their headers.
                            if (Id.empty()) continue;
                            for (Integer c = 1; c < G->ColCount(); ++c) {
                                const String Head = G->GridCells(c, 0);
                                const String Want = Head.empty() ? String()
                                                    : Head == u"k"
                                                        ? String(StrToInt(Id.substr(1)) <= 4 ? u"A" : u"B")
                                                        : Head + Id.substr(1);
                                EXPECT_EQ(Utf8(G->GridCells(c, r)), Utf8(Want))
                                    << "row " << Utf8(Id) << ", column " << c;
                            }
                        }
                    }
                    Free(G);
                }
}

} // namespace
