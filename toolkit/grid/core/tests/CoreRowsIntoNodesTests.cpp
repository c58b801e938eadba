// Rows put in inside a node's span join it and every node around it: after
// the node's row up to its last row, open or contracted, grouped or plain. A
// row put in at a node's row or after its last row stays outside. Every
// insertion place is tried against a model of the spans; grouped grids are
// then sorted and ungrouped and compared record by record.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class RowsIntoNodesTest : public CoreTest {
protected:
    TTestCore* Fresh() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        return Grid;
    }
    // The node rows by the record name in column 1 of their real row, with
    // their spans.
    static std::map<std::string, Integer> Spans(TTestCore* G) {
        std::map<std::string, Integer> Out;
        for (Integer r = 0; r < G->RowCount(); ++r)
            if (G->IsNode(r)) Out[Utf8(G->Cells(1, r))] = G->GetNodeSpan(r);
        return Out;
    }
};

// A grouped grid: every place a row can go in, with and without summary
// rows. The new row joins the group whose span holds the place; Sort and
// UnGroup give every record its own group's value and the new row that of
// its group.
TEST_F(RowsIntoNodesTest, RowsPutInInsideAGroupJoinItThroughSortAndUnGroup) {
    const std::vector<std::pair<const char16_t*, const char16_t*>> Records{
        {u"n1", u"A"}, {u"n2", u"A"}, {u"n3", u"B"}, {u"n4", u"B"}, {u"n5", u"B"}, {u"n6", u"C"}};
    for (const bool Summary : {false, true}) {
        const auto Make = [&] {
            TTestCore* G = Fresh();
            G->SetColCount(4);
            G->SetRowCount(Integer(Records.size()) + 1);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            for (Integer r = 1; r <= Integer(Records.size()); ++r) {
                G->SetCells(1, r, Records[size_t(r - 1)].first);
                G->SetCells(2, r, Records[size_t(r - 1)].second);
                G->SetCells(3, r, IntToStr(10 * r));
            }
            G->Grouping()->SetSummary(Summary);
            G->Group(2);
            return G;
        };
        const Integer Rows = Make()->RowCount();
        for (Integer At = 1; At <= Rows; ++At) {
            SCOPED_TRACE(testing::Message() << (Summary ? "with" : "without") << " summary rows, row put in at " << At);
            TTestCore* G = Make();
            // The model: the header rows with their spans and captions.
            struct THeader {
                Integer Row, Span;
                String Caption;
            };
            std::vector<THeader> Headers;
            for (Integer r = 1; r < G->RowCount(); ++r)
                if (G->IsNode(r)) Headers.push_back({r, G->GetNodeSpan(r), G->Cells(1, r)});
            String Joins; // the caption of the group the new row joins
            for (THeader& H : Headers) {
                // A row put in at a group's summary row goes in before it.
                if (H.Row < At && At < H.Row + H.Span + (Summary ? 1 : 0)) {
                    Joins = H.Caption;
                    ++H.Span;
                }
                if (H.Row >= At) ++H.Row;
            }
            G->InsertRows(At, 1);
            G->SetCells(1, At, u"new");
            G->SetCells(3, At, u"5");
            for (const THeader& H : Headers) {
                EXPECT_TRUE(G->IsNode(H.Row)) << "header " << Utf8(H.Caption);
                EXPECT_EQ(G->GetNodeSpan(H.Row), H.Span) << "header " << Utf8(H.Caption);
            }
            EXPECT_EQ(G->GetParentRow(At) >= 0, !Joins.empty());
            G->SortSettings()->SetColumn(1);
            G->QSort();
            G->UnGroup();
            std::map<String, String> Values;
            for (Integer r = 1; r < G->RowCount(); ++r) Values[G->Cells(1, r)] = G->Cells(2, r);
            for (const auto& [Name, Value] : Records) EXPECT_EQ(Utf8(Values[Name]), Utf8(Value)) << Utf8(Name);
            if (!Joins.empty()) {
                EXPECT_EQ(Utf8(Values[u"new"]), Utf8(Joins)) << "the new row's group value";
            }
            EXPECT_EQ(G->RowCount(), Integer(Records.size()) + 2) << "only the header and summary rows left";
        }
    }
}

// A grouped grid with summary rows, groups open or contracted (hiding or
// suppressing), a record put in at every place: it joins the group whose
// rows or summary row stand there, the summary rows stay each group's last
// row, and the group sums go into them alone, never into a record. UnGroup
// gives every record its own group's value and number.
TEST_F(RowsIntoNodesTest, RowsPutInAtASummaryRowJoinItsGroupAndTheSumsStayInTheSummaryRows) {
    const std::vector<std::pair<const char16_t*, const char16_t*>> Records{
        {u"n1", u"A"}, {u"n2", u"A"}, {u"n3", u"B"}, {u"n4", u"B"}, {u"n5", u"B"}};
    // Grouped: 1 A, 2 n1, 3 n2, 4 sum, 5 B, 6 n3, 7 n4, 8 n5, 9 sum.
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool Shut : {false, true}) // group A contracted
            for (Integer At = 1; At <= 10; ++At) {
                SCOPED_TRACE(testing::Message() << (Type == ftHide ? "hiding" : "suppressing")
                                                << (Shut ? ", A contracted" : ", open") << ", record put in at " << At);
                TTestCore* G = Fresh();
                G->SetFilterType(Type);
                G->SetColCount(4);
                G->SetRowCount(Integer(Records.size()) + 1);
                G->SetFixedRows(1);
                G->SetFixedCols(1);
                std::map<String, Integer> Numbers;
                for (Integer r = 1; r <= Integer(Records.size()); ++r) {
                    G->SetCells(1, r, Records[size_t(r - 1)].first);
                    G->SetCells(2, r, Records[size_t(r - 1)].second);
                    G->SetCells(3, r, IntToStr(10 * r));
                    Numbers[Records[size_t(r - 1)].first] = 10 * r;
                }
                G->Grouping()->SetSummary(true);
                G->Group(2);
                ASSERT_EQ(G->RowCount(), 10);
                if (Shut) G->ContractNode(1);
                // The model, by the displayed rows: the group whose rows or
                // summary row stand at the place takes the record in.
                // (Rows a contraction hid have no place; suppressed ones do.)
                String Joins;
                const Integer SumA = Shut && Type == ftHide ? 2 : 4, HeaderB = SumA + 1, SumB = HeaderB + 4;
                if (At > 1 && At <= SumA) Joins = u"A";
                if (At > HeaderB && At <= SumB) Joins = u"B";
                // A record joining a group whose contraction hid its rows is
                // hidden with them; opened, it stands before the summary row.
                const bool Compressed = Shut && Type == ftHide;
                const Integer Shown = G->RowCount(), D = std::min(At, Shown);
                G->InsertRows(At, 1);
                EXPECT_EQ(G->RowCount(), Shown + (Compressed && Joins == u"A" ? 0 : 1));
                G->ExpandAll();
                const Integer Place = !Compressed ? D : D == 1 ? 1 : Joins == u"A" ? 4 : D + 2;
                G->SetCells(1, Place, u"new");
                G->SetCells(2, Place, u"100"); // the numbers' column once the grouped one left
                Numbers[u"new"] = 100;
                G->GroupSum(2);
                // Each group's records, then its summary row with their sum.
                std::map<String, Integer> Sums;
                String Group;
                std::string Shape;
                for (Integer r = 1; r < G->RowCount(); ++r) {
                    const String Name = G->Cells(1, r);
                    if (G->IsNode(r)) {
                        Group = Name;
                        Shape += "[" + Utf8(Name) + "] ";
                    } else if (G->IsSummary(r)) {
                        Shape += "(" + Utf8(G->Cells(2, r)) + ") ";
                        EXPECT_EQ(Utf8(G->Cells(2, r)), std::to_string(Sums[Group]) + ".00") << "summary row " << r;
                        Group = String();
                    } else {
                        Shape += Utf8(Name) + " ";
                        EXPECT_EQ(Utf8(G->Cells(2, r)), std::to_string(Numbers[Name])) << "the number of " << Utf8(Name);
                        if (!Group.empty()) Sums[Group] += Numbers[Name];
                    }
                }
                SCOPED_TRACE(Shape);
                EXPECT_EQ(Sums[u"A"] + Sums[u"B"], 150 + (Joins.empty() ? 0 : 100));
                G->UnGroup();
                ASSERT_EQ(G->RowCount(), 7);
                std::map<String, String> Values;
                for (Integer r = 1; r < G->RowCount(); ++r) {
                    Values[G->Cells(1, r)] = G->Cells(2, r);
                    EXPECT_EQ(G->Cells(3, r), IntToStr(Numbers[G->Cells(1, r)])) << Utf8(G->Cells(1, r));
                }
                for (const auto& [Name, Value] : Records) EXPECT_EQ(Utf8(Values[Name]), Utf8(Value)) << Utf8(Name);
                if (!Joins.empty()) {
                    EXPECT_EQ(Utf8(Values[u"new"]), Utf8(Joins));
                }
            }
}

// Plain nested nodes, some contracted (hiding or suppressing their rows):
// every displayed place. The nodes whose spans hold the place grow, the new
// row sits under the nearest of them, and contracting each node afterwards
// takes exactly its span's rows out of view.
TEST_F(RowsIntoNodesTest, RowsPutInInsideOpenAndContractedNestedNodesJoinEveryNodeAroundThem) {
    // Real rows 1 .. 14: a1 spans 6 (a1..a6) with b1 spanning 3 inside it;
    // c1 spans 5 (c1..c5) with d1 spanning 2 inside it, contracted; e1
    // spans 2, contracted.
    const std::vector<std::string> Names{"a1", "b1", "b2", "b3", "a5", "a6", "x", "c1",
                                         "c2", "d1", "d2", "c5", "e1", "e2"};
    const std::vector<std::pair<Integer, Integer>> Nodes{{1, 6}, {2, 3}, {8, 5}, {10, 2}, {13, 2}};
    for (const TGridFilterType Type : {ftHide, ftSuppress}) {
        const auto Make = [&] {
            TTestCore* G = Fresh();
            G->SetFilterType(Type);
            G->SetColCount(3);
            G->SetRowCount(Integer(Names.size()) + 1);
            G->SetFixedRows(1);
            G->SetFixedCols(1);
            for (Integer r = 1; r <= Integer(Names.size()); ++r) G->SetCells(1, r, FromUtf8(Names[size_t(r - 1)]));
            for (const auto& [Row, Span] : Nodes) G->AddNode(Row, Span);
            G->ContractNode(10);
            G->ContractNode(13);
            return G;
        };
        const Integer Rows = Make()->RowCount();
        for (Integer At = 1; At <= Rows; ++At) {
            SCOPED_TRACE(testing::Message() << (Type == ftHide ? "hiding" : "suppressing") << ", row put in at "
                                            << At);
            TTestCore* G = Make();
            if (Type == ftSuppress && At < G->RowCount() && G->RowHeights(At) == 0) continue; // not a place in view
            const Integer From = G->RealRowIndex(At);
            std::map<std::string, Integer> Want;
            std::string Nearest; // the nearest node around the new row
            Integer NearestRow = -1;
            for (const auto& [Row, Span] : Nodes) {
                const std::string Name = Names[size_t(Row - 1)];
                const bool Around = Row < From && From < Row + Span;
                Want[Name] = Span + (Around ? 1 : 0);
                if (Around && Row > NearestRow) Nearest = Name, NearestRow = Row;
            }
            G->InsertRows(At, 1);
            G->SetCells(1, At, u"new");
            EXPECT_EQ(Spans(G), Want);
            EXPECT_EQ(G->RowHeights(At) > 0, true) << "a row put in where a row is in view is in view";
            const Integer Parent = G->GetParentRow(At);
            EXPECT_EQ(Parent < 0 ? std::string("none") : Utf8(G->Cells(1, Parent)), Nearest.empty() ? "none" : Nearest);
            // Every node, contracted alone, takes its span's rows out of view.
            G->ExpandAll();
            std::vector<std::string> Order;
            for (Integer r = 1; r < G->RowCount(); ++r) Order.push_back(Utf8(G->Cells(1, r)));
            for (const auto& [Name, Span] : Want) {
                SCOPED_TRACE(Name);
                Integer Row = -1;
                for (Integer r = 1; r < G->RowCount(); ++r)
                    if (Utf8(G->Cells(1, r)) == Name) Row = r;
                ASSERT_GE(Row, 0);
                const Integer Shown = G->RowCount();
                G->ContractNode(G->RealRowIndex(Row));
                Integer OutOfView = Shown - G->RowCount();
                for (Integer r = 0; r < G->RowCount(); ++r) OutOfView += G->RowHeights(r) == 0;
                EXPECT_EQ(OutOfView, Span - 1);
                G->ExpandNode(G->RealRowIndex(Row));
                std::vector<std::string> Now;
                for (Integer r = 1; r < G->RowCount(); ++r) Now.push_back(Utf8(G->Cells(1, r)));
                EXPECT_EQ(Now, Order);
            }
        }
    }
}

} // namespace
