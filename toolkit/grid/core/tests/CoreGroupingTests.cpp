// Grouping: header rows as nodes, summary rows, captions, ungrouping,
// sub-groups and the group calculations.

#include "CoreTestSupport.h"
#include "GroupedColumnChains.h"
#include "GroupedGridState.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sys/resource.h>
#include <vector>

namespace {

class GroupingTest : public CoreTest {
protected:
    // Columns: 0 fixed, 1 a name, 2 the group value, 3 a sub-group value,
    // 4 a number. Row 0 holds the captions.
    void Fill() {
        Grid->SetColCount(5);
        Grid->SetRowCount(7);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        const char16_t* Groups[] = {u"A", u"A", u"B", u"B", u"B", u"C"};
        const char16_t* Subs[] = {u"x", u"x", u"x", u"y", u"y", u"z"};
        Grid->SetGridCells(1, 0, u"Name");
        Grid->SetGridCells(2, 0, u"Grp");
        Grid->SetGridCells(3, 0, u"Sub");
        Grid->SetGridCells(4, 0, u"Num");
        for (Integer r = 1; r <= 6; ++r) {
            Grid->SetGridCells(1, r, u"n" + IntToStr(r));
            Grid->SetGridCells(2, r, Groups[r - 1]);
            Grid->SetGridCells(3, r, Subs[r - 1]);
            Grid->SetGridCells(4, r, IntToStr(r));
        }
        Grid->SetColWidths(2, 77);
    }
    String Column(Integer ACol) {
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            const String T = Grid->GridCells(ACol, r);
            S += (r ? u"," : u"") + (T.empty() ? String(u"-") : T);
        }
        return S;
    }
    // "row:span" of every node row, then "s<row>" of every summary row.
    String Shape() {
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            if (Grid->IsNode(r)) S += IntToStr(r) + u":" + IntToStr(Grid->GetNodeSpan(r)) + u" ";
            if (Grid->IsSummary(r)) S += u"s" + IntToStr(r) + u" ";
        }
        return S;
    }
};

TEST_F(GroupingTest, GroupingWithAndWithoutSummaryRows) {
    struct TCase {
        bool Summary;
        const char16_t* Shape;
        const char16_t* Captions;
        const char16_t* Sums; // column 3 (the numbers) after GroupSum
    };
    const TCase Cases[] = {
        {false, u"1:3 4:4 8:2 ", u"Name,A,n1,n2,B,n3,n4,n5,C,n6", u"Num,3.00,1,2,12.00,3,4,5,6.00,6"},
        {true, u"1:3 s4 5:4 s9 10:2 s12 ", u"Name,A,n1,n2,-,B,n3,n4,n5,-,C,n6,-",
         u"Num,-,1,2,3.00,-,3,4,5,12.00,-,6,6.00"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Summary ? "with summary rows" : "without summary rows");
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill();
        Grid->Grouping()->SetSummary(Case.Summary);
        Grid->Group(2);
        EXPECT_EQ(Grid->GroupColumn(), 2);
        EXPECT_EQ(Shape(), Case.Shape);
        EXPECT_EQ(Column(1), Case.Captions);
        EXPECT_EQ(Grid->ColCount(), 4) << "the grouped column leaves the grid";
        EXPECT_EQ(Grid->GridCells(2, 0), u"Sub");
        Grid->GroupSum(3);
        EXPECT_EQ(Column(3), Case.Sums);
    }
}

TEST_F(GroupingTest, UnGroupRestoresTheColumnAndRemovesHeadersAndSummaries) {
    for (bool Summary : {false, true}) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill();
        const String Before = Column(1) + Column(2) + Column(3) + Column(4);
        Grid->Grouping()->SetSummary(Summary);
        Grid->SetGroupColumn(0);
        EXPECT_EQ(Grid->GroupColumn(), -1) << "0 does nothing";
        Grid->SetGroupColumn(2);
        Grid->ContractNode(4 + Summary);
        Grid->SetGroupColumn(-1);
        EXPECT_EQ(Grid->GroupColumn(), -1);
        EXPECT_EQ(Grid->RowCount(), 7);
        EXPECT_EQ(Grid->NumNodes(), 0);
        EXPECT_EQ(Column(1) + Column(2) + Column(3) + Column(4), Before);
        EXPECT_EQ(Grid->ColWidths(2), 77);
        for (Integer r = 0; r < 7; ++r) EXPECT_FALSE(Grid->IsSummary(r));
    }
}

TEST_F(GroupingTest, GroupingOnTheFirstNormalColumnPutsTheCaptionsBesideIt) {
    Fill();
    // Column 1 holds the group values; its captions go to column 2, which
    // becomes column 1 when the grouped column leaves.
    for (Integer r = 1; r <= 6; ++r) Grid->SetGridCells(1, r, Grid->GridCells(2, r));
    Grid->SetGridCells(2, 1, u"first");
    Grid->SortSettings()->SetAutoSortForGrouping(false);
    Grid->Group(1);
    EXPECT_EQ(Column(1), u"Grp,A,first,A,B,B,B,B,C,C");
    Grid->UnGroup();
    EXPECT_EQ(Column(1), u"Name,A,A,B,B,B,C");
    EXPECT_EQ(Column(2), u"Grp,first,A,B,B,B,C");
}

// The captions in the header rows are all that is left of the grouped
// column: a group calculation on their column writes into the summary rows
// only, never over a caption, so UnGroup and a second Group find every value.
TEST_F(GroupingTest, GroupCalculationsOnTheCaptionColumnKeepTheCaptions) {
    using TCalc = std::function<void(TTestCore*, Integer)>;
    const std::pair<const char*, TCalc> Calcs[] = {
        {"sum", [](TTestCore* G, Integer C) { G->GroupSum(C); }},
        {"average", [](TTestCore* G, Integer C) { G->GroupAvg(C); }},
        {"minimum", [](TTestCore* G, Integer C) { G->GroupMin(C); }},
        {"maximum", [](TTestCore* G, Integer C) { G->GroupMax(C); }},
        {"count", [](TTestCore* G, Integer C) { G->GroupCount(C); }},
        {"custom", [](TTestCore* G, Integer C) { G->GroupCustomCalc(C); }},
        {"distinct", [](TTestCore* G, Integer C) { G->GroupDistinct(C); }},
        {"deviation", [](TTestCore* G, Integer C) { G->GroupStdDev(C); }},
    };
    for (const auto& [Name, Calc] : Calcs)
        for (bool Summary : {false, true})
            for (bool OnFirstColumn : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << Name << (Summary ? ", summary rows" : "")
                             << (OnFirstColumn ? ", grouped on column 1" : ", grouped on column 2"));
                Free(Grid);
                Grid = Create<TTestCore>(Form);
                Grid->SetParent(Form);
                Fill();
                // Grouped on column 1 its captions go over column 2, here the numbers.
                if (OnFirstColumn)
                    for (Integer r = 1; r <= 6; ++r) {
                        Grid->SetGridCells(1, r, Grid->GridCells(2, r));
                        Grid->SetGridCells(2, r, IntToStr(r * r));
                    }
                Grid->OnGroupCalc = [](TObject*, Integer, Integer, Integer, Double& Res) { Res = 7; };
                const String Plain = Column(1) + u"|" + Column(2) + u"|" + Column(3) + u"|" + Column(4);
                Grid->Grouping()->SetSummary(Summary);
                Grid->Group(OnFirstColumn ? 1 : 2);
                const String Grouped = Column(1);
                const String Numbers = Column(3);
                Calc(Grid, 1);
                Calc(Grid, 3);
                String Captions;
                for (Integer r = 0; r < Grid->RowCount(); ++r) {
                    const String T = Grid->GridCells(1, r);
                    Captions += (r ? u"," : u"") + (Grid->IsSummary(r) || T.empty() ? String(u"-") : T);
                    // Summary rows take every result; header rows those of
                    // the other columns.
                    if (Grid->IsSummary(r)) {
                        EXPECT_NE(T, u"") << "summary row " << r;
                    }
                    if (Grid->IsSummary(r) || (!Summary && Grid->IsNode(r))) {
                        EXPECT_NE(Grid->GridCells(3, r), u"") << "row " << r;
                    }
                }
                EXPECT_EQ(Captions, Grouped);
                EXPECT_NE(Column(3), Numbers);
                Grid->UnGroup();
                EXPECT_EQ(Column(1) + u"|" + Column(2) + u"|" + Column(3) + u"|" + Column(4), Plain);
                Grid->Group(OnFirstColumn ? 1 : 2);
                EXPECT_EQ(Column(1), Grouped) << "grouped again";
            }
}

// A group sum goes into the summary row, or without one into the header
// row's cell of its column, but never into the merge of a merged header row
// that shows the caption: in every layout the captions stay, and UnGroup
// gives every record its own value and number back.
TEST_F(GroupingTest, GroupSumsNeverGoIntoTheCaptionInAnyLayout) {
    struct TLayout {
        const char* Name;
        const char16_t* Titles[4]; // the normal columns' titles, left to right
    };
    const TLayout Layouts[] = {
        {"the sums right of the grouped column", {u"Name", u"Grp", u"Num", u"Other"}},
        {"the sums left of the grouped column", {u"Name", u"Num", u"Grp", u"Other"}},
        {"the sums in the captions' column", {u"Num", u"Grp", u"Name", u"Other"}},
    };
    const char16_t* const Groups[] = {u"A", u"A", u"B", u"B"};
    const char16_t* const Sums[] = {u"30.00", u"70.00"};
    for (const TLayout& L : Layouts)
        for (const bool Merge : {false, true})
            for (const bool Summary : {false, true})
                for (const Integer Fixed : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << L.Name << (Merge ? ", merged headers" : "")
                                                    << (Summary ? ", summary rows" : "") << ", fixed columns "
                                                    << Fixed);
                    Free(Grid);
                    Grid = Create<TTestCore>(Form);
                    Grid->SetParent(Form);
                    // Column 0 holds the nodes, fixed or not.
                    Grid->SetColCount(5);
                    Grid->SetRowCount(5);
                    Grid->SetFixedRows(1);
                    Grid->SetFixedCols(Fixed);
                    Integer GrpCol = -1;
                    for (Integer k = 0; k < 4; ++k) {
                        const Integer c = 1 + k;
                        const String Title = L.Titles[k];
                        Grid->SetGridCells(c, 0, Title);
                        if (Title == u"Grp") GrpCol = c;
                        for (Integer r = 1; r <= 4; ++r)
                            Grid->SetGridCells(c, r, Title == u"Grp"   ? String(Groups[r - 1])
                                                     : Title == u"Num" ? IntToStr(10 * r)
                                                                       : Title.substr(0, 1) + IntToStr(r));
                    }
                    Grid->Grouping()->SetMergeHeader(Merge);
                    Grid->Grouping()->SetSummary(Summary);
                    Grid->Group(GrpCol);
                    Integer NumCol = -1;
                    for (Integer c = 0; c < Grid->ColCount(); ++c)
                        if (Grid->GridCells(c, 0) == u"Num") NumCol = c;
                    ASSERT_GE(NumCol, 0);
                    const Integer CaptionCol = 1; // the first normal column once the grouped one left
                    Grid->GroupSum(NumCol);
                    Integer Group = 0;
                    for (Integer r = 1; r < Grid->RowCount(); ++r) {
                        if (Grid->IsNode(r)) {
                            EXPECT_EQ(Utf8(Grid->GridCells(CaptionCol, r)), Utf8(String(Groups[2 * Group])))
                                << "the caption of header row " << r;
                            const bool Covered = Merge && NumCol > CaptionCol;
                            if (!Summary && !Covered && NumCol != CaptionCol) {
                                EXPECT_EQ(Utf8(Grid->GridCells(NumCol, r)), Utf8(String(Sums[Group])))
                                    << "header row " << r;
                            }
                            ++Group;
                        } else if (Grid->IsSummary(r)) {
                            EXPECT_EQ(Utf8(Grid->Cells(NumCol, r)), Utf8(String(Sums[Group - 1])))
                                << "summary row " << r;
                        }
                    }
                    EXPECT_EQ(Group, 2);
                    Grid->UnGroup();
                    ASSERT_EQ(Grid->RowCount(), 5);
                    for (Integer r = 1; r <= 4; ++r)
                        for (Integer k = 0; k < 4; ++k) {
                            const Integer c = 1 + k;
                            const String Title = L.Titles[k];
                            const String Want = Title == u"Grp"   ? String(Groups[r - 1])
                                                : Title == u"Num" ? IntToStr(10 * r)
                                                                  : Title.substr(0, 1) + IntToStr(r);
                            EXPECT_EQ(Utf8(Grid->GridCells(c, r)), Utf8(Want)) << "row " << r << ", column " << c;
                        }
                }
}

TEST_F(GroupingTest, GroupCountExpandOneAndContractedGroups) {
    Fill();
    Grid->Group(2);
    Grid->GroupCount(3);
    EXPECT_EQ(Column(3), u"Num,2,1,2,3,3,4,5,1,6") << "the header row not counted";
    Grid->ContractNode(4);
    Grid->GroupSum(3);
    EXPECT_EQ(Column(3), u"Num,3.00,1,2,3,6.00,6") << "a contracted group is skipped";

    Free(Grid);
    Grid = Create<TTestCore>(Form);
    Grid->SetParent(Form);
    Fill();
    Grid->CellNode()->SetExpandOne(true);
    Grid->Group(2);
    EXPECT_FALSE(Grid->GetNodeState(1));
    EXPECT_TRUE(Grid->GetNodeState(4));
    EXPECT_TRUE(Grid->GetNodeState(5));
    EXPECT_EQ(Column(1), u"Name,A,n1,n2,B,C");
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GroupingTest, GroupingProcessesNoWindowMessages) {
    Fill();
    Show();
    Grid->Paints = 0;
    Grid->Invalidate();
    Grid->Group(2);
    EXPECT_EQ(Grid->Paints, 0) << "nothing ran from the message queue meanwhile";
    Pump();
    EXPECT_GT(Grid->Paints, 0);
}

TEST_F(GroupingTest, SubGroupsAndBack) {
    Fill();
    Grid->Grouping()->SetShowGroupCount(true);
    Grid->Group(2);
    const String Grouped = Column(1) + Column(2) + Column(3);
    Grid->SubGroup(2);
    EXPECT_EQ(Shape(), u"1:4 2:3 5:6 6:2 8:3 11:3 12:2 ");
    EXPECT_EQ(Column(3), u"Num,-,x,1,2,-,x,3,y,4,5,-,z,6");
    EXPECT_EQ(Column(2), u"Sub,-,-,-,-,-,-,-,-,-,-,-,-,-");
    EXPECT_EQ(Grid->GetSubNodeCount(5), 2);
    EXPECT_EQ(Grid->GetNodeLevel(6), 2);
    String Caption = Grid->GridCells(1, 5);
    Grid->GetDisplText(1, 5, Caption);
    EXPECT_EQ(Caption, u"B (3)") << "sub-group headers are not counted";

    Grid->SubUnGroup(2);
    EXPECT_EQ(Column(1) + Column(2) + Column(3), Grouped);
    EXPECT_EQ(Shape(), u"1:3 4:4 8:2 ");

    Grid->SubGroup(2);
    Grid->UnGroup();
    EXPECT_EQ(Column(2), u"Grp,A,A,B,B,B,C");
    EXPECT_EQ(Column(3), u"Sub,x,x,x,y,y,z") << "ungrouping undoes the sub-groups first";
}

// Rows hidden while grouped, whichever they are (a header, a sub-group
// header, a summary row, data rows, several together), under either filter
// type: ungrouping gives every data row its own group's value back and
// leaves no header or summary row behind, hidden or shown.
TEST_F(GroupingTest, UnGroupingWithRowsHiddenWhileGroupedGivesEveryRowItsValue) {
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool Summary : {false, true})
            for (const bool Sub : {false, true})
                for (Integer Count = 1; Count <= 2; ++Count)
                    for (Integer First = 1;; ++First) {
                        Free(Grid);
                        Grid = Create<TTestCore>(Form);
                        Grid->SetParent(Form);
                        Fill();
                        Grid->SetFilterType(Type);
                        Grid->Grouping()->SetSummary(Summary);
                        Grid->Group(2);
                        if (Sub) Grid->SubGroup(2);
                        if (First + Count > Grid->RowCount()) break;
                        const std::string Case = "type " + std::to_string(Type) + " summary " +
                                                 std::to_string(Summary) + " sub " + std::to_string(Sub) +
                                                 " hiding rows " + std::to_string(First) + ".." +
                                                 std::to_string(First + Count - 1);
                        Grid->HideRows(Grid->RealRowIndex(First), Grid->RealRowIndex(First + Count - 1));
                        Grid->UnGroup();
                        EXPECT_EQ(Grid->TotalRowCount(), 7) << Case;
                        for (Integer r = 0; r < Grid->TotalRowCount(); ++r) {
                            const String Name = Grid->AllCells(1, r);
                            const Integer n = r == 0 ? 0 : StrToIntDef(Name.substr(Name.empty() ? 0 : 1), -1);
                            const char16_t* Groups[] = {u"Grp", u"A", u"A", u"B", u"B", u"B", u"C"};
                            ASSERT_TRUE(n >= 0 && n <= 6)
                                << Case << ": real row " << r << " reads " << Utf8(Name);
                            EXPECT_EQ(Grid->AllCells(2, r), Groups[n]) << Case << ": " << Utf8(Name);
                        }
                        Grid->UnHideRowsAll();
                        EXPECT_EQ(Column(1), u"Name,n1,n2,n3,n4,n5,n6") << Case;
                        EXPECT_EQ(Column(3), u"Sub,x,x,x,y,y,z") << Case;
                    }
}

TEST_F(GroupingTest, SummaryRowsMergedAndFooterCalculation) {
    Fill();
    Grid->Grouping()->SetSummary(true);
    Grid->Grouping()->SetMergeSummary(true);
    Grid->Grouping()->SetMergeHeader(true);
    Grid->Grouping()->SetHeaderColor(0x00FF00);
    Grid->Group(2);
    EXPECT_EQ(Grid->CellSpan(1, 1).X, 2) << "headers merged over the normal columns";
    EXPECT_EQ(Grid->CellSpan(1, 4).X, 2) << "summary rows too";
    EXPECT_EQ(Grid->Colors(1, 1), TColor(0x00FF00));
    Grid->UnGroup();
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->CellSpan(1, 1).X, 0);
}

TEST_F(GroupingTest, ColumnZeroAndSubGroupsBesideSummaryRows) {
    Fill();
    Grid->SetFixedCols(0);
    for (Integer r = 1; r <= 6; ++r) Grid->SetGridCells(0, r, r <= 3 ? u"k" : u"m");
    const String Before = Column(0) + Column(1) + Column(2) + Column(3) + Column(4);
    Grid->Grouping()->SetSummary(true);
    Grid->Group(2);
    Grid->SubGroup(2);
    Grid->SubUnGroup(2);
    for (Integer r = 0; r < Grid->RowCount(); ++r) {
        if (Grid->IsSummary(r)) {
            EXPECT_EQ(Grid->GridCells(2, r), u"") << "no sub value in summary row " << r;
        }
    }
    Grid->UnGroup();
    EXPECT_EQ(Column(0) + Column(1) + Column(2) + Column(3) + Column(4), Before);

    Grid->Group(0);
    EXPECT_EQ(Grid->GroupColumn(), -1) << "the node column is not grouped away";
    EXPECT_EQ(Column(0) + Column(1) + Column(2) + Column(3) + Column(4), Before);
    Grid->CellNode()->SetNodeColumn(1);
    Grid->Group(1);
    EXPECT_EQ(Grid->GroupColumn(), -1) << "nor the columns before it";
}

TEST_F(GroupingTest, GroupingAFilteredGridGroupsEveryRowAndKeepsTheConditions) {
    // The filter hides rows 1, 4 and 6; grouping shows them first, so none of
    // them loses its group value or takes another group's, and hides them
    // again in their groups. Row 2, hidden by HideRows, stays hidden all
    // along, its group's header shown.
    Fill();
    Grid->Filter()->Add(4, u"!1", foNONE);
    Grid->Filter()->Add(4, u"!4", foAND);
    Grid->Filter()->Add(4, u"!6", foAND);
    Grid->SetFilterActive(true);
    ASSERT_EQ(Grid->RowCount(), 4);
    Grid->HideRows(2, 2);
    Grid->Group(2);
    EXPECT_TRUE(Grid->FilterActive());
    EXPECT_EQ(Grid->NumHiddenRows(), 4);
    EXPECT_EQ(Grid->Filter()->Count(), 3) << "the conditions stay";
    EXPECT_EQ(Column(1), u"Name,A,B,n3,n5,C");
    Grid->UnGroup();
    EXPECT_TRUE(Grid->FilterActive());
    EXPECT_EQ(Column(1), u"Name,n3,n5");
    Grid->SetFilterActive(false);
    EXPECT_EQ(Column(1), u"Name,n1,n3,n4,n5,n6");
    EXPECT_EQ(Column(2), u"Grp,A,B,B,B,C");
    Grid->SetFilterActive(true);
    EXPECT_EQ(Column(1), u"Name,n3,n5");
    Grid->SetFilterActive(false);
    Grid->UnHideRowsAll();
    EXPECT_EQ(Column(1), u"Name,n1,n2,n3,n4,n5,n6");
    EXPECT_EQ(Column(2), u"Grp,A,A,B,B,B,C");
}

// A handler that raises on the row count, or refuses the move of the
// current row, leaves groups and nodes as they were: no half-grouped grid,
// no node marked contracted over shown rows or expanded over hidden ones.
TEST_F(GroupingTest, AHandlerThatRaisesOrRefusesLeavesGroupsAndNodesAsTheyWere) {
    struct TBoom {};
    const auto Raise = [](TObject*, Integer, Integer) { throw TBoom(); };
    // Rows, nodes with their states, hidden rows, the group column, the
    // columns and the row-select option.
    const auto State = [&] {
        String S = Column(1) + u" " + Shape();
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r)) S += Grid->GetNodeState(r) ? u"-" : u"+";
        return S + u" hidden " + IntToStr(Grid->NumHiddenRows()) + u" group " +
               IntToStr(Grid->GroupColumn()) + u" cols " + IntToStr(Grid->ColCount()) + u" sorted by " +
               IntToStr(Grid->SortSettings()->Column()) +
               (Grid->Options().Contains(goRowSelect) ? u" rowselect" : u"");
    };
    // A tree whose group values the grouping's sort reorders: a node over
    // rows 1..3, its rows out of order too.
    const auto Tree = [](TTestCore* G) {
        const char16_t* Values[] = {u"C", u"B", u"A", u"C", u"A", u"B"};
        for (Integer r = 1; r <= 6; ++r)
            G->SetGridCells(2, r, Values[r - 1]);
        G->AddNode(1, 3);
    };
    // Lets rows come back (a node opened, hidden rows shown) but refuses
    // the header rows.
    const auto RefuseHeaders = [](TObject*, Integer Old, Integer New) {
        if (New > Old + 2) throw TBoom();
    };
    // Lets the rows under contracted nodes come back but refuses any row
    // going.
    const auto RefuseFewer = [](TObject*, Integer Old, Integer New) {
        if (New < Old) throw TBoom();
    };
    const struct {
        const char* Name;
        bool Summary;
        std::function<void(TTestCore*)> Before; // brings the grid to the state tried
        std::function<void(TTestCore*)> Arm;    // the handler that raises or refuses
        std::function<void(TTestCore*)> Act;
    } Cases[] = {
        {"Group", false, [](TTestCore*) {}, [&](TTestCore* G) { G->OnRowCountChange = Raise; },
         [](TTestCore* G) { G->Group(2); }},
        {"Group with summary rows", true, [](TTestCore*) {},
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->Group(2); }},
        {"UnGroup", false, [](TTestCore* G) { G->Group(2); },
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->UnGroup(); }},
        {"UnGroup with summary rows", true, [](TTestCore* G) { G->Group(2); },
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->UnGroup(); }},
        {"ContractNode", false, [](TTestCore* G) { G->Group(2); },
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->ContractNode(4); }},
        {"ContractNode refused", false,
         [](TTestCore* G) {
             G->Group(2);
             G->SetRow(G->RowCount() - 1);
         },
         [](TTestCore* G) {
             G->OnRowChanging = [](TObject*, Integer, Integer, bool& Allow) { Allow = false; };
         },
         [](TTestCore* G) { G->ContractNode(8); }},
        {"ExpandNode with rows selected whole", false,
         [](TTestCore* G) {
             G->Group(2);
             G->ContractNode(4);
             TGridOptions O = G->Options();
             O.Include(goRowSelect);
             G->SetOptions(O);
         },
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->ExpandNode(4); }},
        // The row order the tree sort gave is put back, and the nodes the
        // grouping opened are contracted again.
        {"Group of a tree it sorts", false, Tree, [&](TTestCore* G) { G->OnRowCountChange = Raise; },
         [](TTestCore* G) { G->Group(2); }},
        {"Group of a tree it sorts, a node contracted", false,
         [&](TTestCore* G) {
             Tree(G);
             G->ContractNode(1);
         },
         [&](TTestCore* G) { G->OnRowCountChange = RefuseHeaders; }, [](TTestCore* G) { G->Group(2); }},
        {"Group of a tree it sorts, a node contracted and a row hidden, suppressing", true,
         [&](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             Tree(G);
             G->ContractNode(1);
             G->HideRow(5);
         },
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->Group(2); }},
        {"UnGroup of contracted groups, suppressing", true,
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->Group(2);
             G->ContractNode(1);
         },
         [&](TTestCore* G) { G->OnRowCountChange = Raise; }, [](TTestCore* G) { G->UnGroup(); }},
        {"UnGroup of contracted groups and sub-groups", false,
         [](TTestCore* G) {
             G->Group(2);
             G->SubGroup(2);
             G->ContractNode(1);
         },
         [&](TTestCore* G) { G->OnRowCountChange = RefuseFewer; }, [](TTestCore* G) { G->UnGroup(); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill();
        Grid->Grouping()->SetSummary(Case.Summary);
        Case.Before(Grid);
        const String Was = State();
        Case.Arm(Grid);
        try {
            Case.Act(Grid);
        } catch (const TBoom&) {
        }
        Grid->OnRowCountChange = nullptr;
        Grid->OnRowChanging = nullptr;
        EXPECT_EQ(State(), Was);
    }
}

// Grouping in one pass ends as putting its rows in one at a time: texts,
// records, heights, flags, nodes, summary rows, merged and coloured header
// rows, footers, the current cell, cell controls and the row-count and
// row-change events, over random grids (some with nodes, contracted or
// not, and hidden rows, which grouping shows first, or under a suppressing
// filter type keeps hidden among the new rows).
TEST_F(GroupingTest, GroupingInOnePassEndsAsPuttingEachRowInTurn) {
    std::mt19937 Random(1312);
    auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    for (Integer Round = 0; Round < 120; ++Round) {
        const TGridFilterType Type = Round < 60 ? ftHide : ftSuppress;
        SCOPED_TRACE("round " + std::to_string(Round));
        const Integer Seed = Pick(0, 1 << 30);
        std::vector<String> Events[2];
        auto Make = [&](TTestCore* G, std::vector<String>& Log) {
            std::mt19937 R(Seed);
            auto P = [&](Integer Lo, Integer Hi) {
                return std::uniform_int_distribution<Integer>(Lo, Hi)(R);
            };
            const Integer Rows = P(2, 30);
            G->SetParent(Form);
            G->SetFilterType(Type);
            G->SetColCount(5);
            G->SetRowCount(Rows);
            G->SetFixedRows(std::min(P(0, 1), Rows - 1));
            G->SetFixedCols(P(0, 1));
            G->ShowModified()->SetEnabled(true);
            G->Grouping()->SetSummary(P(0, 1) == 1);
            G->Grouping()->SetMergeHeader(P(0, 2) == 0);
            G->Grouping()->SetMergeSummary(P(0, 2) == 0);
            if (P(0, 1)) G->Grouping()->SetHeaderColor(0x00A0B0);
            if (P(0, 1)) G->Grouping()->SetSummaryColor(0x0000C0);
            G->SortSettings()->SetAutoSortForGrouping(P(0, 2) > 0);
            const char16_t* Keys[] = {u"a", u"b", u"c"};
            for (Integer r = 0; r < Rows; ++r) {
                G->SetCells(1, r, u"n" + IntToStr(r));
                G->SetCells(2, r, Keys[P(0, 2)]);
                G->SetCells(3, r, IntToStr(P(0, 9)));
                G->SetRowHeights(r, 18 + P(0, 6));
                if (P(0, 3) == 0) G->CellProperties(P(0, 4), r)->SetBrushColor(0x010101 * P(1, 200));
                if (P(0, 4) == 0) G->SetRowModified(r, true);
                if (P(0, 4) == 0) G->SetRowSelect(r, true);
                if (P(0, 6) == 0) G->ControlList()->AddControl(P(0, 4), r, nullptr);
            }
            if (Rows > 6 && P(0, 1)) G->MergeCells(3, P(G->FixedRows(), Rows - 3), 1, 2);
            if (Rows > 8 && P(0, 1)) {
                const Integer Node = P(G->FixedRows(), Rows - 4);
                G->AddNode(Node, 3);
                if (P(0, 1)) G->ContractNode(Node);
            }
            if (P(0, 2) == 0 && G->RowCount() > 3) {
                const Integer h = P(G->FixedRows(), G->RowCount() - 2);
                G->HideRows(G->RealRowIndex(h), G->RealRowIndex(h));
            }
            switch (P(0, 3)) {
            case 0:
                G->SetFixedFooters(1);
                break;
            case 1:
                G->FloatingFooter()->SetVisible(true);
                break;
            default:
                break;
            }
            if (G->RowCount() > 1) G->FocusCell(P(0, 4), P(0, G->RowCount() - 1));
            G->OnRowCountChange = [&Log](TObject*, Integer Old, Integer New) {
                Log.push_back(u"count " + IntToStr(Old) + u">" + IntToStr(New));
            };
            G->OnRowChanging = [&Log](TObject*, Integer Old, Integer New, bool&) {
                Log.push_back(u"row " + IntToStr(Old) + u">" + IntToStr(New));
            };
        };
        TTestCore* Each = Create<TOneByOneGroupingCore>(Form);
        TTestCore* Once = Create<TTestCore>(Form);
        Make(Each, Events[0]);
        Make(Once, Events[1]);
        Each->Group(2);
        Once->Group(2);
        EXPECT_EQ(GroupedState(Once), GroupedState(Each));
        EXPECT_EQ(Events[1], Events[0]);
        EXPECT_EQ(Once->NumNodes(), Each->NumNodes());
        // Ungrouping gives both grids the same rows back.
        Each->UnGroup();
        Once->UnGroup();
        EXPECT_EQ(GroupedState(Once), GroupedState(Each));
        Each->OnRowCountChange = Once->OnRowCountChange = nullptr;
        Each->OnRowChanging = Once->OnRowChanging = nullptr;
        Free(Each);
        Free(Once);
    }
}

// A thousand groups over 200,000 rows group and ungroup in a child whose
// processor-time limit only catches work that grows with the square of the
// rows (a header row put in at a time, each moving every row below it).
TEST_F(GroupingTest, AThousandGroupsOfManyRowsGroupAndUngroupLoads) {
    constexpr Integer Rows = 200000;
    Grid->SetColCount(4);
    Grid->SetRowCount(Rows + 1);
    Grid->SetFixedRows(1);
    Grid->Grouping()->SetSummary(true);
    for (Integer r = 1; r <= Rows; ++r) {
        Grid->SetGridCells(1, r, IntToStr(r * 7919 % 1000));
        Grid->SetGridCells(2, r, IntToStr(r));
        Grid->CellProperties(3, r)->SetFontSize(9);
    }
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->Group(1);
            if (Grid->RowCount() != Rows + 1 + 2000 || Grid->NumNodes() != 1000) return 1;
            Grid->UnGroup();
            if (Grid->RowCount() != Rows + 1 || Grid->NumNodes() != 0) return 2;
            return Grid->GetRawObject(3, Rows)->OwnerRow() == Rows ? 0 : 3;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// A grouping takes the grouped column out and shows its captions in another
// normal column: with no other normal column (displayed, or hidden and
// taking them meanwhile) the grid stays ungrouped, and every cell after
// Group and UnGroup is what it was.
TEST_F(GroupingTest, GroupAndUnGroupKeepEveryCellWhateverTheColumns) {
    struct TLayout {
        const char* Name;
        Integer Cols, FixedCols, FixedRight;
        std::vector<Integer> Hidden;
        Integer Grouped;
        bool Groups;
    };
    const std::vector<TLayout> Layouts = {
        {"one normal column", 2, 1, 0, {}, 1, false},
        {"two normal columns, the first grouped", 3, 1, 0, {}, 1, true},
        {"two normal columns, the second grouped", 3, 1, 0, {}, 2, true},
        {"the other normal column hidden", 3, 1, 0, {2}, 1, true},
        {"one normal column and a fixed right column", 3, 1, 1, {}, 1, false},
        {"two normal columns and a fixed right column", 4, 1, 1, {}, 2, true},
        {"the other normal column hidden and a fixed right column", 4, 1, 1, {2}, 1, true},
        {"two fixed columns and one normal column", 3, 2, 0, {}, 2, false},
    };
    for (const TLayout& L : Layouts) {
        SCOPED_TRACE(L.Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SortSettings()->SetAutoSortForGrouping(false);
        Grid->SetColCount(L.Cols);
        Grid->SetRowCount(5);
        Grid->SetFixedCols(L.FixedCols);
        Grid->SetFixedRightCols(L.FixedRight);
        for (Integer c = 0; c < L.Cols; ++c)
            for (Integer r = 0; r < 5; ++r)
                Grid->SetCells(c, r,
                               c == L.Grouped && r > 0 ? u"g" + IntToStr(r % 2)
                                                       : u"c" + IntToStr(c) + u"r" + IntToStr(r));
        for (const Integer c : L.Hidden)
            Grid->HideColumn(c);
        const auto Cells = [&] {
            std::vector<String> All;
            for (Integer c = 0; c < Grid->TotalColCount(); ++c)
                for (Integer r = 0; r < Grid->RowCount(); ++r)
                    All.push_back(Grid->GridCells(c, r));
            return All;
        };
        const std::vector<String> Start = Cells();
        const Integer Shown = Grid->ColCount();
        Grid->Group(L.Grouped);
        EXPECT_EQ(Grid->GroupColumn() >= 0, L.Groups);
        if (L.Groups) {
            // Every header row shows its group's caption somewhere.
            Integer Headers = 0;
            for (Integer r = 1; r < Grid->RowCount(); ++r) {
                if (!Grid->IsNode(r)) continue;
                ++Headers;
                String Row;
                for (Integer c = 0; c < Grid->TotalColCount(); ++c)
                    Row += Grid->GridCells(c, r);
                EXPECT_NE(Row.find(u"g"), String::npos) << "header row " << r;
            }
            EXPECT_EQ(Headers, 4);
        } else {
            EXPECT_EQ(Grid->ColCount(), Shown);
            EXPECT_EQ(Grid->RowCount(), 5);
        }
        Grid->UnGroup();
        EXPECT_EQ(Grid->ColCount(), Shown);
        EXPECT_EQ(Grid->FixedCols(), L.FixedCols);
        EXPECT_EQ(Grid->FixedRightCols(), L.FixedRight);
        EXPECT_EQ(Cells(), Start);
    }
}

// Every column comes back from grouping and sub-grouping in the state it
// had: the grouped column, the column showing the captions and the others
// keep being hidden or suppressed, their widths, their place among the right
// fixed columns and their place in the column settings.
TEST_F(GroupingTest, EveryColumnKeepsItsStateThroughGroupingAndSubGrouping) {
    struct TState {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Set;
    };
    const std::vector<TState> States = {
        {"shown at a width of its own",
         [](TTestCore* G, Integer c) { G->SetColWidths(G->DisplColIndex(c), 55); }},
        {"hidden",
         [](TTestCore* G, Integer c) {
             G->SetColWidths(G->DisplColIndex(c), 55);
             G->HideColumn(c);
         }},
        {"suppressed",
         [](TTestCore* G, Integer c) {
             G->SetColWidths(G->DisplColIndex(c), 55);
             G->SuppressColumn(G->DisplColIndex(c));
         }},
        {"suppressed, then hidden",
         [](TTestCore* G, Integer c) {
             G->SetColWidths(G->DisplColIndex(c), 55);
             G->SuppressColumn(G->DisplColIndex(c));
             G->HideColumn(c);
         }},
        {"a right fixed column", [](TTestCore* G, Integer) { G->SetFixedRightCols(1); }},
        {"ignored", [](TTestCore* G, Integer c) { G->IgnoreColumns()->Add(c); }},
        {"sorted on", [](TTestCore* G, Integer c) { G->SortSettings()->SetColumn(c); }},
        {"filtered", [](TTestCore* G, Integer c) { G->Filter()->Add(c, u"*", foNONE); }},
        {"searched", [](TTestCore* G, Integer c) { G->SearchFooter()->SetSearchColumn(c); }},
    };
    struct TRoute {
        const char* Name;
        Integer Target; // the real column given the state
        std::function<void(TTestCore*)> There, Back;
    };
    // Columns: 1 names, 2 group values, 3 sub-group values, 4 numbers. The
    // sub-grouped column stands at 2 while column 2 is out of the grid.
    const auto Group = [](TTestCore* G) { G->Group(2); };
    const auto UnGroup = [](TTestCore* G) { G->UnGroup(); };
    const auto GroupAndSub = [](TTestCore* G) {
        G->Group(2);
        G->SubGroup(2);
    };
    const auto SubUnGroupAndUnGroup = [](TTestCore* G) {
        G->SubUnGroup(2);
        G->UnGroup();
    };
    const std::vector<TRoute> Routes = {
        {"the grouped column", 2, Group, UnGroup},
        {"the column of the captions", 1, Group, UnGroup},
        {"a column beside the grouped one", 3, Group, UnGroup},
        {"the last column", 4, Group, UnGroup},
        {"the last column, grouped", 4, [](TTestCore* G) { G->Group(4); }, UnGroup},
        {"the sub-grouped column", 3, GroupAndSub, SubUnGroupAndUnGroup},
        {"the column of the sub-group captions", 4, GroupAndSub, SubUnGroupAndUnGroup},
        {"the grouped column, ungrouped with its sub-groups", 2, GroupAndSub, UnGroup},
    };
    // Every column's state, by real index, and the grid's column settings.
    const auto Columns = [](TTestCore* G) {
        std::vector<std::string> All;
        for (Integer c = 0; c < G->TotalColCount(); ++c) {
            const bool Hidden = G->IsHiddenColumn(c);
            std::string S = "column " + std::to_string(c) + (Hidden ? " hidden" : " shown") + " width " +
                            std::to_string(G->AllColWidths(c));
            if (!Hidden && G->IsSuppressedColumn(G->DisplColIndex(c))) S += " suppressed";
            if (G->IgnoreColumns()->HasValue(c)) S += " ignored";
            if (G->Filter()->HasFilter(c))
                S += " filtered " + Utf8(G->Filter()->ColumnFilter(c)->Condition());
            for (Integer r = 0; r < G->RowCount(); ++r)
                S += " " + Utf8(G->GridCells(c, r));
            All.push_back(S);
        }
        All.push_back("fixed " + std::to_string(G->FixedCols()) + " right fixed " +
                      std::to_string(G->FixedRightCols()) + " shown " + std::to_string(G->ColCount()));
        All.push_back("sorted on " + std::to_string(G->SortSettings()->Column()) + " searched " +
                      std::to_string(G->SearchFooter()->SearchColumn()));
        return All;
    };
    const auto Make = [&](const TState& State, Integer Target) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SortSettings()->SetAutoSortForGrouping(false);
        std::swap(G, Grid);
        Fill();
        std::swap(G, Grid);
        State.Set(G, Target);
        return G;
    };
    for (const TRoute& Route : Routes)
        for (const TState& State : States) {
            SCOPED_TRACE(std::string(Route.Name) + " " + State.Name);
            // A grid that took the way there and back, beside one that did not.
            TTestCore* Went = Make(State, Route.Target);
            TTestCore* Stayed = Make(State, Route.Target);
            Route.There(Went);
            EXPECT_GE(Went->GroupColumn(), 2);
            Route.Back(Went);
            EXPECT_EQ(Went->GroupColumn(), -1);
            EXPECT_EQ(Columns(Went), Columns(Stayed));
            // The widths they come back with when shown again.
            for (TTestCore* G : {Went, Stayed}) {
                G->UnHideColumnsAll();
                G->UnSuppressAllColumns();
            }
            EXPECT_EQ(Columns(Went), Columns(Stayed)) << "shown again";
            Free(Went);
            Free(Stayed);
        }
}

} // namespace

// Columns coming in, going or moving while the rows are grouped leave the
// grouped column its place between its neighbours, the group captions (its
// values) stay where UnGroup finds them, and its filter conditions and sort
// state come back with it.
TEST_F(GroupingTest, ColumnEditsWhileGroupedLeaveTheGroupedColumnItsPlace) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit; // on the grouped grid (Name, Sub, Num)
        const char16_t* Headers;              // row 0 after UnGroup
    } Cases[] = {
        {"nothing", [](TTestCore*) {}, u"-,Name,Grp,Sub,Num"},
        {"a column in before", [](TTestCore* G) { G->InsertCols(1, 1); }, u"-,-,Name,Grp,Sub,Num"},
        {"a column in at its place", [](TTestCore* G) { G->InsertCols(2, 1); }, u"-,Name,Grp,-,Sub,Num"},
        {"a column in after", [](TTestCore* G) { G->InsertCols(3, 1); }, u"-,Name,Grp,Sub,-,Num"},
        {"the column before out", [](TTestCore* G) { G->RemoveCols(1, 1); }, u"-,Grp,Sub,Num"},
        {"the column after out", [](TTestCore* G) { G->RemoveCols(2, 1); }, u"-,Name,Grp,Num"},
        {"both neighbours out", [](TTestCore* G) { G->RemoveCols(1, 2); }, u"-,Grp,Num"},
        {"a column in before, then every column from the captions on cut off",
         [](TTestCore* G) {
             G->InsertCols(1, 1);
             G->SetColCount(2);
         },
         u"-,-,Grp"},
        // A column moving past the grouped column's place carries it, as it
        // would carry a hidden column: the others keep their neighbours.
        {"the caption column moved away", [](TTestCore* G) { G->MoveColumn(1, 3); }, u"-,Grp,Sub,Num,Name"},
        {"a column moved onto the captions' place", [](TTestCore* G) { G->MoveColumn(3, 1); },
         u"-,Num,Name,Grp,Sub"},
        {"columns in before and out again",
         [](TTestCore* G) {
             G->InsertCols(1, 2);
             G->RemoveCols(1, 1);
         },
         u"-,-,Name,Grp,Sub,Num"},
        {"columns in at its place and out before it",
         [](TTestCore* G) {
             G->InsertCols(1, 1);
             G->InsertCols(3, 2);
             G->RemoveCols(1, 1);
         },
         u"-,Name,Grp,-,-,Sub,Num"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Fill();
        Grid->Filter()->Clear();
        Grid->Filter()->Add(4, u"!1", foNONE);
        Grid->Filter()->Add(2, u"!C", foAND);
        Grid->Filter()->Add(4, u"!3", foAND);
        Grid->Group(2);
        ASSERT_EQ(Grid->GroupColumn(), 2);
        Case.Edit(Grid);
        Grid->UnGroup();
        String Headers;
        for (Integer c = 0; c < Grid->AllColCount(); ++c) {
            const String T = Grid->GridCells(c, 0);
            Headers += (c ? u"," : u"") + (T.empty() ? String(u"-") : T);
        }
        EXPECT_EQ(Headers, Case.Headers);
        const Integer Grp = Grid->ColumnByHeader(u"Grp");
        EXPECT_EQ(Column(Grp), u"Grp,A,A,B,B,B,C");
        EXPECT_EQ(Grid->SortSettings()->Column(), Grp);
        // The conditions on Num go when Num goes.
        const Integer Num = Grid->ColumnByHeader(u"Num");
        ASSERT_EQ(Grid->Filter()->Count(), Num >= 0 ? 3 : 1);
        const Integer Own = Num >= 0 ? 1 : 0;
        EXPECT_EQ(Grid->Filter()->Items(Own)->Column(), Grp);
        EXPECT_EQ(Grid->Filter()->Items(Own)->Condition(), u"!C");
        if (Num >= 0) {
            for (const Integer i : {0, 2})
                EXPECT_EQ(Grid->Filter()->Items(i)->Column(), Num);
        }
        Grid->SetFilterActive(true);
        EXPECT_EQ(Column(Grp), Num >= 0 ? u"Grp,A,B,B" : u"Grp,A,A,B,B,B");
        Grid->SetFilterActive(false);
    }
}

// Random chains of columns coming in and going while grouped (the caption
// column among them): after UnGroup every column stands where a plain list
// of the columns says, the grouped column back between its neighbours, each
// with its own texts in every row.
TEST_F(GroupingTest, ChainsOfColumnEditsWhileGroupedEndInThePlainListsOrder) {
    std::mt19937 Random(3);
    const auto Pick = [&](Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    Integer Named = 0;
    for (int Round = 0; Round < 30; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        if (Grid->GroupColumn() >= 0) Grid->UnGroup();
        Fill();
        // Every column's header names it; its cells repeat the header with the
        // row, but for the grouped column's own values.
        const Integer Grouped = Pick(2, 4);
        for (Integer c = 1; c < Grid->ColCount(); ++c)
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                if (c != Grouped) Grid->SetGridCells(c, r, Grid->GridCells(c, 0) + IntToStr(r));
        std::vector<String> Full; // the columns in order, the grouped one included
        for (Integer c = 0; c < Grid->ColCount(); ++c)
            Full.push_back(Grid->GridCells(c, 0));
        const String GroupedName = Full[size_t(Grouped)];
        const String Values = Column(Grouped);
        Grid->Group(Grouped);
        ASSERT_EQ(Grid->GroupColumn(), Grouped);
        // A column of the grouped grid at i stands at i, or i + 1 from the
        // grouped column's place on (columns that come in there go after it).
        const auto FullIndex = [&](Integer i) {
            const Integer g = Integer(std::find(Full.begin(), Full.end(), GroupedName) - Full.begin());
            return i < g ? i : i + 1;
        };
        for (int Step = 0; Step < 6; ++Step) {
            const Integer All = Grid->AllColCount();
            if (Pick(0, 1) == 0 && All < 10) {
                const Integer At = Pick(1, All), N = Pick(1, 2);
                Grid->InsertCols(At, N);
                for (Integer k = 0; k < N; ++k) {
                    const String Name = u"new" + IntToStr(Named++);
                    Full.insert(Full.begin() + FullIndex(At) + k, Name);
                    for (Integer r = 0; r < Grid->RowCount(); ++r)
                        if (!Grid->IsNode(r))
                            Grid->SetGridCells(At + k, r, r == 0 ? Name : Name + IntToStr(r));
                }
            } else if (All > 4) {
                const Integer At = Pick(1, All - 1), N = std::min(Pick(1, 2), All - At);
                std::vector<String> Going;
                for (Integer k = 0; k < N; ++k)
                    Going.push_back(Full[size_t(FullIndex(At + k))]);
                Grid->RemoveCols(At, N);
                for (const String& Name : Going)
                    std::erase(Full, Name);
            }
        }
        Grid->UnGroup();
        ASSERT_EQ(Grid->AllColCount(), Integer(Full.size()));
        for (Integer c = 0; c < Grid->AllColCount(); ++c) {
            EXPECT_EQ(Grid->GridCells(c, 0), Full[size_t(c)]) << c;
            if (c == 0) continue;
            if (Full[size_t(c)] == GroupedName) {
                EXPECT_EQ(Column(c), Values);
                continue;
            }
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                EXPECT_EQ(Grid->GridCells(c, r).substr(0, Full[size_t(c)].size()), Full[size_t(c)])
                    << c << "," << r;
        }
    }
}

// The group captions are the grouped column's only copy of its values: they
// stay at their column's place through swaps and moves (hidden columns lying
// among the moved ones), and a merged header row starts at them, so they show
// and no edit of the columns before them takes them along. UnGroup gives
// every column its values back.
TEST_F(GroupingTest, TheGroupCaptionsStayAtTheirPlaceThroughSwapsMovesAndHiddenColumns) {
    const struct {
        const char* Name;
        bool MergeHeader;
        Integer Hidden;                       // a column hidden before grouping, -1 for none
        std::function<void(TTestCore*)> Edit; // on the grouped grid (Name, Sub, Num)
    } Cases[] = {
        {"the captions' column swapped, then a move", false, -1,
         [](TTestCore* G) {
             G->SwapColumns(2, 1);
             G->MoveColumn(2, 3);
         }},
        {"the captions' column swapped away and back", false, -1,
         [](TTestCore* G) {
             G->SwapColumns(1, 3);
             G->SwapColumns(3, 1);
             G->MoveColumn(1, 2);
         }},
        {"moves over a hidden column after the captions", false, 3,
         [](TTestCore* G) {
             G->MoveColumn(1, 2);
             G->MoveColumn(2, 1);
         }},
        {"a swap over a hidden column after the captions", false, 3,
         [](TTestCore* G) {
             G->SwapColumns(1, 2);
             G->MoveColumn(2, 1);
         }},
        {"merged headers: a column in before the captions, a move, the column out", true, -1,
         [](TTestCore* G) {
             G->InsertCols(1, 1);
             G->MoveColumn(2, 3);
             G->RemoveCols(1, 1);
         }},
        {"merged headers: a column in before the captions, a swap", true, -1,
         [](TTestCore* G) {
             G->InsertCols(1, 1);
             G->SwapColumns(3, 4);
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Grid->GroupColumn() >= 0) Grid->UnGroup();
        Grid->UnHideColumnsAll();
        Fill();
        Grid->Grouping()->SetMergeHeader(Case.MergeHeader);
        std::map<String, String> Texts;
        for (Integer c = 1; c < 5; ++c)
            Texts[Grid->GridCells(c, 0)] = Column(c);
        if (Case.Hidden >= 0) Grid->HideColumn(Case.Hidden);
        Grid->Group(2);
        Case.Edit(Grid);
        // Every header row shows its group's value.
        for (Integer r = 1; r < Grid->RowCount(); ++r) {
            if (!Grid->IsNode(r)) continue;
            String Shown;
            for (Integer c = 1; c < Grid->AllColCount(); ++c)
                Shown += Grid->Cells(c, r);
            EXPECT_NE(Shown, u"") << "header row " << r;
        }
        Grid->UnGroup();
        Grid->UnHideColumnsAll();
        for (const auto& [Header, Cells] : Texts)
            EXPECT_EQ(Column(Grid->ColumnByHeader(Header)), Cells) << Utf8(Header);
    }
    Grid->Grouping()->SetMergeHeader(false);
}

// Seeded chains on grids with merged cells (each holding one text): a
// grouping (headers and summaries merged or not), column moves, swaps,
// columns coming in, rows hidden, each undone in reverse order, the
// grouping last. Every merge stays whole after every step, and the grid
// ends with every row's cells under their own columns as it began.
TEST_F(GroupingTest, ChainsOfColumnMovesSwapsAndEditsWhileGroupedGiveEveryCellBack) {
    for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Lo, Integer Hi) {
            return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
        };
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        const Integer Rows = Pick(3, 9), Cols = Pick(3, 8);
        G->SetColCount(Cols);
        G->SetRowCount(Rows);
        G->SetFixedRows(1);
        G->SetFixedCols(1);
        // Row 0 names the columns; the other rows repeat few values, so that
        // groups form.
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c)
                G->SetCells(c, r,
                            r == 0 ? u"H" + IntToStr(c) : u"v" + IntToStr(Pick(0, 2)) + u"_" + IntToStr(c));
        for (int m = 0; m < 3; ++m) {
            const Integer D = Pick(1, Rows - 1), H = std::min(Pick(1, 3), Rows - D);
            const Integer C = Pick(1, Cols - 1), W = std::min(Pick(1, 3), Cols - C);
            bool Free = H * W > 1;
            for (Integer y = D; y < D + H; ++y)
                for (Integer x = C; x < C + W; ++x)
                    Free = Free && !G->IsMergedCell(x, y);
            if (!Free) continue;
            const String Text = u"M" + IntToStr(m);
            for (Integer y = D; y < D + H; ++y)
                for (Integer x = C; x < C + W; ++x)
                    G->SetCells(x, y, Text);
            G->MergeCells(C, D, W, H);
        }
        G->Grouping()->SetMergeHeader(Pick(0, 1) == 1);
        G->Grouping()->SetSummary(Pick(0, 1) == 1);
        G->Grouping()->SetMergeSummary(Pick(0, 1) == 1);
        // Each row as its cells by their columns' names.
        const auto Texts = [&] {
            std::multiset<std::map<String, String>> All;
            for (Integer r = 0; r < G->RowCount(); ++r) {
                std::map<String, String> Row;
                for (Integer c = 0; c < G->AllColCount(); ++c)
                    Row[G->GridCells(c, 0)] = G->GridCells(c, r);
                All.insert(Row);
            }
            return All;
        };
        const auto Before = Texts();
        std::vector<std::function<void()>> Undo;
        std::string Steps;
        bool Grouped = false;
        for (int Step = 0; Step < 12; ++Step) {
            const Integer Shown = G->ColCount();
            switch (Pick(0, 4)) {
            case 0: // group
                if (Grouped || Shown < 3) continue;
                {
                    const Integer C = Pick(1, Shown - 1);
                    G->Group(C);
                    Grouped = true;
                    Steps += "Group " + std::to_string(C) + "; ";
                    Undo.push_back([&] { G->UnGroup(); });
                }
                break;
            case 1: // move
            case 2: // swap
                if (Shown < 3) continue;
                {
                    const Integer A = Pick(1, Shown - 1), B = Pick(1, Shown - 1);
                    const bool Move = Pick(0, 1) == 0;
                    Steps += (Move ? "MoveColumn " : "SwapColumns ") + std::to_string(A) + " " +
                             std::to_string(B) + "; ";
                    if (Move) {
                        G->MoveColumn(A, B);
                        Undo.push_back([G, A, B] { G->MoveColumn(B, A); });
                    } else {
                        G->SwapColumns(A, B);
                        Undo.push_back([G, A, B] { G->SwapColumns(A, B); });
                    }
                }
                break;
            case 3: { // a column in, named; it goes again by its name
                const Integer C = Pick(1, Shown);
                G->InsertCols(C, 1);
                const String Name = u"I" + IntToStr(Step);
                for (Integer c = 0; c < G->AllColCount(); ++c)
                    if (G->GridCells(c, 0).empty()) G->SetGridCells(c, 0, Name);
                Steps += "InsertCols " + std::to_string(C) + " 1; ";
                Undo.push_back([G, Name] {
                    for (Integer c = 0; c < G->AllColCount(); ++c)
                        if (G->GridCells(c, 0) == Name) {
                            G->RemoveCols(c, 1);
                            break;
                        }
                });
                break;
            }
            case 4: // a row hidden (while not grouped)
                if (Grouped || G->RowCount() < 3) continue;
                {
                    const Integer R = Pick(1, G->RowCount() - 1);
                    G->HideRow(R);
                    Steps += "HideRow " + std::to_string(R) + "; ";
                    Undo.push_back([G] { G->UnHideRowsAll(); });
                }
                break;
            }
            ASSERT_EQ(FirstTornMerge(G), "") << Steps;
        }
        while (!Undo.empty()) {
            Undo.back()();
            Undo.pop_back();
            ASSERT_EQ(FirstTornMerge(G), "") << Steps << " undone down to " << Undo.size();
        }
        ASSERT_EQ(G->RowCount(), Rows) << Steps;
        ASSERT_EQ(G->AllColCount(), Cols) << Steps;
        EXPECT_TRUE(Texts() == Before) << Steps;
        Free(G);
    }
}

// Columns coming in or going before a sub-grouped column leave the
// sub-groups naming their own column: UnGroup gives every column its values
// back.
// A sub-group's values live only in its captions. Columns that come in
// between the sub-grouped column and the column of its captions leave the
// captions where they are, and a sub-group whose column or captions' column
// goes is taken apart first: taking the grouping apart (the sub-group by
// itself or with the group) gives every cell that stays its text back and
// the columns their order. Moves take the sub-group along.
TEST_F(GroupingTest, ColumnEditsAroundASubGroupAndItsCaptionsKeepItsValues) {
    // On the grouped grid: 1 Name, 2 Sub, 3 Num, the sub-group's captions in 3.
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
        const char16_t* Headers; // after ungrouping, "-" for a column that came in
    } Edits[] = {
        {"a column in between", [](TTestCore* G) { G->InsertCols(3, 1); }, u"-,Name,Grp,Sub,-,Num"},
        {"two columns in between", [](TTestCore* G) { G->InsertCols(3, 2); }, u"-,Name,Grp,Sub,-,-,Num"},
        {"the captions' column out", [](TTestCore* G) { G->RemoveCols(3, 1); }, u"-,Name,Grp,Sub"},
        {"the sub-grouped column out", [](TTestCore* G) { G->RemoveCols(2, 1); }, u"-,Name,Grp,Num"},
        {"the count cut at the captions", [](TTestCore* G) { G->SetColCount(3); }, u"-,Name,Grp,Sub"},
        {"the sub-grouped column moved last", [](TTestCore* G) { G->MoveColumn(2, 3); },
         u"-,Name,Grp,Num,Sub"},
        // Name moves past the grouped column's place, which stays before Sub.
        {"a column moved in between", [](TTestCore* G) { G->MoveColumn(1, 2); }, u"-,Grp,Sub,Name,Num"},
        {"the captions' column moved first", [](TTestCore* G) { G->MoveColumn(3, 1); },
         u"-,Num,Name,Grp,Sub"},
    };
    for (const auto& Edit : Edits)
        for (const bool MergeHeader : {false, true})
            for (const bool ByItself : {false, true}) {
                SCOPED_TRACE(std::string(Edit.Name) + (MergeHeader ? ", merged headers" : "") +
                             (ByItself ? ", sub-group taken apart first" : ", ungrouped at once"));
                if (Grid->GroupColumn() >= 0) Grid->UnGroup();
                Fill();
                Grid->Grouping()->SetMergeHeader(MergeHeader);
                std::map<String, String> Texts;
                for (Integer c = 1; c < 5; ++c)
                    Texts[Grid->GridCells(c, 0)] = Column(c);
                Grid->Group(2);
                Grid->SubGroup(2);
                Edit.Edit(Grid);
                if (ByItself) Grid->SubUnGroup(2);
                Grid->UnGroup();
                String Headers;
                for (Integer c = 0; c < Grid->AllColCount(); ++c) {
                    const String H = Grid->GridCells(c, 0);
                    Headers += (c ? u"," : u"") + (H.empty() ? String(u"-") : H);
                    if (c > 0) {
                        EXPECT_EQ(Column(c), H.empty() ? u"-,-,-,-,-,-,-" : Texts[H]) << "column " << c;
                    }
                }
                EXPECT_EQ(Headers, Edit.Headers);
                EXPECT_EQ(Shape(), u"");
            }
    Grid->Grouping()->SetMergeHeader(false);
}

TEST_F(GroupingTest, ColumnEditsBeforeASubGroupLeaveItsValues) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit; // on the grouped grid (Name, Sub, Num)
    } Cases[] = {
        {"a column in before", [](TTestCore* G) { G->InsertCols(1, 2); }},
        {"a column in at the end", [](TTestCore* G) { G->InsertCols(4, 1); }},
        {"the column before out", [](TTestCore* G) { G->RemoveCols(1, 1); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Grid->GroupColumn() >= 0) Grid->UnGroup();
        Fill();
        const String Name = Column(1), Sub = Column(3), Num = Column(4);
        Grid->Group(2);
        Grid->SubGroup(2);
        Case.Edit(Grid);
        Grid->UnGroup();
        EXPECT_EQ(Column(Grid->ColumnByHeader(u"Grp")), u"Grp,A,A,B,B,B,C");
        EXPECT_EQ(Column(Grid->ColumnByHeader(u"Sub")), Sub);
        EXPECT_EQ(Column(Grid->ColumnByHeader(u"Num")), Num);
        if (const Integer c = Grid->ColumnByHeader(u"Name"); c >= 0) {
            EXPECT_EQ(Column(c), Name);
        }
    }
}

namespace {

// Grouping with the sort ignoring case: texts equal but for case form one
// group, captioned with its first row's text, and the grouping sort keeps
// them together; without it each spelling is a group of all its rows. The
// case rule is the sort's (letters a to z): accented capitals stay apart.
// Each row gets its own text back with UnGroup, and a sub-group follows the
// same rule.
TEST_F(GroupingTest, GroupingIgnoringCaseGroupsTextsEqualButForCase) {
    struct TCase {
        const char* Name;
        bool IgnoreCase, Sorted;
        std::vector<const char16_t*> Texts; // rows r1, r2, ...
        std::string Captions, Order;        // the header rows' captions, the rows by name
    };
    const std::vector<TCase> Cases = {
        {"b B b, ignoring case", true, true, {u"b", u"B", u"b"}, "b ", "r1 r2 r3 "},
        {"b B b", false, true, {u"b", u"B", u"b"}, "B b ", "r2 r1 r3 "},
        {"B a b A, ignoring case", true, true, {u"B", u"a", u"b", u"A"}, "a B ", "r2 r4 r1 r3 "},
        {"B a b A", false, true, {u"B", u"a", u"b", u"A"}, "A B a b ", "r4 r1 r2 r3 "},
        {"b B a A b unsorted, ignoring case",
         true,
         false,
         {u"b", u"B", u"a", u"A", u"b"},
         "b a b ",
         "r1 r2 r3 r4 r5 "},
        {"b B a A b unsorted", false, false, {u"b", u"B", u"a", u"A", u"b"}, "b B a A b ", "r1 r2 r3 r4 r5 "},
        {"Ab aB AB, ignoring case", true, true, {u"Ab", u"aB", u"AB"}, "Ab ", "r1 r2 r3 "},
        {"\u00e9 \u00c9 e E, ignoring case",
         true,
         true,
         {u"\u00e9", u"\u00c9", u"e", u"E"},
         "e \u00c9 \u00e9 ",
         "r3 r4 r2 r1 "},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        const Integer Rows = Integer(C.Texts.size());
        Grid->SetColCount(5);
        Grid->SetRowCount(Rows + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        Grid->SortSettings()->SetAutoSortForGrouping(C.Sorted);
        Grid->SortSettings()->SetIgnoreCase(C.IgnoreCase);
        for (Integer r = 1; r <= Rows; ++r) {
            Grid->SetGridCells(1, r, u"r" + IntToStr(r));
            Grid->SetGridCells(2, r, C.Texts[size_t(r - 1)]);
            Grid->SetGridCells(3, r, C.Texts[size_t(r - 1)]);
        }
        Grid->Group(2);
        ASSERT_EQ(Grid->GroupColumn(), 2);
        std::string Captions, Order;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            if (Grid->IsNode(r))
                Captions += Utf8(Grid->GridCells(1, r)) + " ";
            else
                Order += Utf8(Grid->GridCells(1, r)) + " ";
        EXPECT_EQ(Captions, C.Captions);
        EXPECT_EQ(Order, C.Order);
        // Sub-grouped on a column of the same texts (column 3, in 2 while
        // grouped): one sub-group in each group.
        const auto Nodes = [&] {
            Integer N = 0;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                N += Grid->IsNode(r) ? 1 : 0;
            return N;
        };
        const Integer Groups = Nodes();
        Grid->SubGroup(2);
        EXPECT_EQ(Nodes(), 2 * Groups);
        Grid->SubUnGroup(2);
        Grid->UnGroup();
        ASSERT_EQ(Grid->RowCount(), Rows + 1);
        for (Integer r = 1; r <= Rows; ++r) {
            const Integer Named = StrToInt(Grid->GridCells(1, r).substr(1));
            EXPECT_EQ(Utf8(Grid->GridCells(2, r)), Utf8(C.Texts[size_t(Named - 1)])) << "r" << Named;
            EXPECT_EQ(Utf8(Grid->GridCells(3, r)), Utf8(C.Texts[size_t(Named - 1)])) << "r" << Named;
        }
    }
}

} // namespace
