// Tree nodes: spans and levels, contracting and expanding (nested, span 0,
// ExpandOne, suppression), the tree queries, child rows, and a random walk
// over node operations checked against a plain model.

#include "CoreTestSupport.h"
#include "grid/GridError.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"
#include "vcl/ExtCtrls.h"

#include <functional>
#include <map>
#include <random>
#include <set>
#include <sys/resource.h>

namespace {

class NodesTest : public CoreTest {
protected:
    // A fresh grid in place of the fixture's, for each case of a table.
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }
    // One fixed row, no fixed column; column 1 of real row r holds "r".
    void Fill(Integer Rows = 10) {
        Grid->SetColCount(3);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (Integer r = 0; r < Rows; ++r) Grid->SetGridCells(1, r, IntToStr(r));
    }
    // Column 1 down the displayed rows, blank cells as "-".
    String Shown() {
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            const String T = Grid->GridCells(1, r);
            S += (r ? u"," : u"") + (T.empty() ? String(u"-") : T);
        }
        return S;
    }
    Integer Level(Integer ARow) {
        const TCellProperties* P = Grid->GetRawObject(0, ARow);
        return P ? P->NodeLevel() : 0;
    }
};

TEST_F(NodesTest, AddNodeContractAndExpand) {
    Fill();
    Grid->SetCol(0);
    Grid->AddNode(1, 4);
    EXPECT_EQ(Grid->NumNodes(), 1);
    EXPECT_TRUE(Grid->HasNodes());
    EXPECT_EQ(Grid->Col(), 1) << "the current column leaves the node column";
    for (Integer r = 1; r <= 4; ++r) EXPECT_EQ(Level(r), 1) << r;
    EXPECT_EQ(Level(5), 0);
    EXPECT_EQ(Grid->GetNodeLevel(1), 1);
    EXPECT_EQ(Grid->GetNodeLevel(2), -1) << "not a node";
    EXPECT_EQ(Grid->GetNodeSpan(1), 4);
    EXPECT_EQ(Grid->GetNodeSpan(2), -1);
    EXPECT_TRUE(Grid->IsNode(1));
    EXPECT_FALSE(Grid->IsNode(-1));

    Grid->CellProperties(1, 1);
    Grid->ContractNode(1);
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_TRUE(Grid->GetNodeState(1));
    EXPECT_EQ(Grid->RealRowIndex(2), 5);
    EXPECT_EQ(Shown(), u"0,1,5,6,7,8,9");
    EXPECT_TRUE(Grid->CellProperties(1, 1)->MergeCollaps());

    Grid->ExpandNode(1);
    EXPECT_FALSE(Grid->GetNodeState(1));
    EXPECT_EQ(Shown(), u"0,1,2,3,4,5,6,7,8,9");
    EXPECT_FALSE(Grid->CellProperties(1, 1)->MergeCollaps());
    for (Integer r = 1; r <= 4; ++r) EXPECT_EQ(Level(r), 1) << "levels come back with the rows";

    Grid->RemoveNode(1);
    EXPECT_EQ(Grid->NumNodes(), 0);
    EXPECT_FALSE(Grid->IsNode(1));
    for (Integer r = 1; r <= 4; ++r) EXPECT_EQ(Level(r), 0);
}

TEST_F(NodesTest, RemovingANodeRowLowersTheNodeCount) {
    Fill();
    Grid->AddNode(2, 3);
    Grid->AddNode(6, 2);
    ASSERT_EQ(Grid->NumNodes(), 2);
    Grid->RemoveRows(6, 1);
    EXPECT_EQ(Grid->NumNodes(), 1);
    Grid->RemoveRows(1, 3); // a normal row, the node row and a child
    EXPECT_EQ(Grid->NumNodes(), 0);
    EXPECT_FALSE(Grid->GridHasNodes());
}

TEST_F(NodesTest, RemovingAContractedNodeRemovesTheRowsHiddenUnderIt) {
    // Node 2..6 holds the contracted node 4..5 and row 6 hidden on its own;
    // row 9 is hidden outside it. Real rows 3 and 8 are marked modified.
    const struct {
        const char* Name;
        std::function<void(TZirOvararIzazCore*)> Remove;
        const char16_t* Shown; // after the removal
        const char16_t* All;   // after UnHideRowsAll
    } Cases[] = {
        {"RemoveRows", [](TZirOvararIzazCore* G) { G->RemoveRows(2, 1); }, u"0,1,7,8,10,11",
         u"0,1,7,8,9,10,11"},
        {"RemoveRowsEx", [](TZirOvararIzazCore* G) { G->RemoveRowsEx(2, 1); }, u"0,1,7,8,10,11",
         u"0,1,7,8,9,10,11"},
        {"RemoveRowList", [](TZirOvararIzazCore* G) { G->RemoveRowList(std::vector<Integer>{2}); },
         u"0,1,7,8,10,11", u"0,1,7,8,9,10,11"},
        {"RemoveRows with the row after", [](TZirOvararIzazCore* G) { G->RemoveRows(2, 2); }, u"0,1,8,10,11",
         u"0,1,8,9,10,11"},
        {"the row count cut at the node", [](TZirOvararIzazCore* G) { G->SetRowCount(2); }, u"0,1", u"0,1,9"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        NewGrid();
        Fill(12);
        Grid->AddNode(2, 5);
        Grid->AddNode(4, 2);
        Grid->ContractNode(4);
        Grid->HideRows(6, 6);
        Grid->ContractNode(2);
        Grid->HideRows(9, 9);
        Grid->SetRowModified(3, true);
        Grid->SetRowModified(8, true);
        ASSERT_EQ(Shown(), u"0,1,2,7,8,10,11");
        ASSERT_EQ(Grid->NumNodes(), 2);

        Case.Remove(Grid);
        EXPECT_EQ(Shown(), Case.Shown);
        EXPECT_EQ(Grid->NumNodes(), 0) << "the nested node went with its row";
        EXPECT_EQ(Grid->NumHiddenRows(), 1);
        Grid->UnHideRowsAll();
        EXPECT_EQ(Shown(), Case.All) << "no child comes back";
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            EXPECT_EQ(Grid->RowModified(r), Grid->GridCells(1, r) == u"8")
                << "the flags follow their rows: " << r;
    }
}

// Under a suppressing filter a contracted node's children stay rows of the
// grid, only suppressed: every route that removes the node removes them too,
// so no row is left suppressed without a node to open it.
TEST_F(NodesTest, UnderASuppressingFilterEveryRemovalRouteTakesAContractedNodesChildren) {
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Remove; // of displayed row 2
    } Routes[] = {
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(2, 1); }},
        {"DeleteRows", [](TTestCore* G) { G->DeleteRows(2, 1); }},
        {"RemoveRowList",
         [](TTestCore* G) {
             G->RemoveRowList(std::vector<Integer>{2, 3});
         }},
        {"RemoveSelectedRows",
         [](TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(2, true);
             G->RemoveSelectedRows();
         }},
        {"RemoveCheckedRows",
         [](TTestCore* G) {
             G->AddCheckBox(2, 2, true, false);
             G->RemoveCheckedRows(2, true);
         }},
        {"RemoveDuplicates",
         [](TTestCore* G) {
             G->SetGridCells(1, 2, u"1");
             G->RemoveDuplicates(1, true);
         }},
    };
    for (const auto& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        NewGrid();
        Fill(8);
        Grid->SetFilterType(ftSuppress);
        Grid->AddNode(2, 3);
        Grid->ContractNode(2);
        ASSERT_EQ(Grid->RowHeights(3), 0);
        Route.Remove(Grid);
        EXPECT_EQ(Shown(), u"0,1,5,6,7");
        EXPECT_EQ(Grid->NumNodes(), 0);
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            EXPECT_GT(Grid->RowHeights(r), 0) << "row " << r;
    }
}

// A filter removed while a node is contracted shows only the rows outside
// contracted nodes: the rows it hid under a contracted node stay hidden by
// the contraction and come back with their node, every route of removing it
// alike, nested nodes too.
TEST_F(NodesTest, RowsAFilterHidUnderAContractedNodeComeBackWithTheNode) {
    const struct {
        const char* Name;
        bool Switched; // applied by switching the filter on
        std::function<void(TZirOvararIzazCore*)> Remove;
    } Routes[] = {
        {"RemoveLastFilter", false, [](TZirOvararIzazCore* G) { G->RemoveLastFilter(); }},
        {"RemoveAllFilters", false, [](TZirOvararIzazCore* G) { G->RemoveAllFilters(); }},
        {"the filter switched off", true, [](TZirOvararIzazCore* G) { G->SetFilterActive(false); }},
    };
    for (const auto& Route : Routes)
        for (const bool Nested : {false, true}) {
            SCOPED_TRACE(std::string(Route.Name) + (Nested ? ", nested" : ""));
            NewGrid();
            Fill(12);
            // Column 2 reads "x" on rows 4, 6 and 10, which the filter hides.
            for (Integer r = 1; r < 12; ++r)
                Grid->SetGridCells(2, r, r == 4 || r == 6 || r == 10 ? u"x" : u"o");
            Grid->AddNode(2, 6);             // rows 2 .. 7
            if (Nested) Grid->AddNode(5, 3); // rows 5 .. 7
            Grid->Filter()->Add(2, u"o", foNONE);
            if (Route.Switched)
                Grid->SetFilterActive(true);
            else
                Grid->ApplyFilter();
            if (Nested) Grid->ContractNode(5);
            Grid->ContractNode(2);
            ASSERT_EQ(Shown(), u"0,1,2,8,9,11");
            Route.Remove(Grid);
            EXPECT_EQ(Shown(), u"0,1,2,8,9,10,11");
            // A nested contracted node opens with its parent.
            Grid->ExpandNode(2);
            EXPECT_EQ(Shown(), u"0,1,2,3,4,5,6,7,8,9,10,11");
            EXPECT_EQ(Grid->NumHiddenRows(), 0);
        }
}

TEST_F(NodesTest, AFilterJudgesTheRowsUnderContractedNodesWhicheverOrderNodesAndFilterComeIn) {
    // Real rows 1 .. 11; column 2 reads "x" on rows 4, 6 and 10 (the filter
    // keeps "o"). Node A covers rows 2 .. 7, nested node B rows 5 .. 7.
    // Steps: a/b contract A/B, A/B expand them, f the filter, e edits rows 3
    // ("o" to "x") and 4 ("x" to "o"), r takes the filter off. A row is seen
    // when the filter (as judged when it was applied) keeps it and no
    // contracted node covers it; rows edited after filtering keep their state.
    const char* const Orders[] = {"afA",  "afeA", "eafA", "afAr", "afrA",  "afArAfA", "farA",  "fAaeA",
                                  "bafA", "bfaA", "bfB",  "bfeB", "abAfB", "bfarA",   "bafAr", "bfBr"};
    const struct {
        const char* Name;
        bool Switched; // applied by switching the filter on
        std::function<void(TZirOvararIzazCore*)> Remove;
    } Routes[] = {
        {"RemoveLastFilter", false, [](TZirOvararIzazCore* G) { G->RemoveLastFilter(); }},
        {"RemoveAllFilters", false, [](TZirOvararIzazCore* G) { G->RemoveAllFilters(); }},
        {"the filter switched off", true, [](TZirOvararIzazCore* G) { G->SetFilterActive(false); }},
    };
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const auto& Route : Routes)
            for (const std::string Order : Orders) {
                SCOPED_TRACE(std::string(Type == ftHide ? "hiding, " : "suppressing, ") + Route.Name + ", " +
                             Order);
                NewGrid();
                Fill(12);
                Grid->SetFilterType(Type);
                std::map<Integer, String> Texts;
                for (Integer r = 1; r < 12; ++r)
                    Texts[r] = r == 4 || r == 6 || r == 10 ? u"x" : u"o";
                for (const auto& [r, T] : Texts)
                    Grid->SetGridCells(2, r, T);
                Grid->AddNode(2, 6);
                Grid->AddNode(5, 3);
                bool ContractedA = false, ContractedB = false;
                std::set<Integer> Failed;
                for (const char Step : Order) {
                    switch (Step) {
                    case 'a':
                        Grid->ContractNode(2);
                        ContractedA = true;
                        ContractedB = false; // a nested node opens with its parent
                        break;
                    case 'b':
                        // Not while it is hidden under A.
                        Grid->ContractNode(5);
                        ContractedB = !ContractedA;
                        break;
                    case 'A':
                        Grid->ExpandNode(2);
                        ContractedA = false;
                        break;
                    case 'B':
                        Grid->ExpandNode(5);
                        ContractedB = false;
                        break;
                    case 'f':
                        // Taking the last level off takes its condition too.
                        Grid->Filter()->Clear();
                        Grid->Filter()->Add(2, u"o", foNONE);
                        if (Route.Switched)
                            Grid->SetFilterActive(true);
                        else
                            Grid->ApplyFilter();
                        for (const auto& [r, T] : Texts)
                            if (T != u"o") Failed.insert(r);
                        break;
                    case 'e':
                        Texts[3] = u"x";
                        Texts[4] = u"o";
                        for (const Integer r : {3, 4})
                            Grid->SetAllCells(2, r, Texts[r]);
                        break;
                    case 'r':
                        Route.Remove(Grid);
                        Failed.clear();
                        break;
                    }
                    String Expected = u"0";
                    for (Integer r = 1; r < 12; ++r)
                        if (!Failed.count(r) && !(ContractedA && r >= 3 && r <= 7) &&
                            !(ContractedB && r >= 6 && r <= 7))
                            Expected += u"," + IntToStr(r);
                    String Seen;
                    for (Integer r = 0; r < Grid->RowCount(); ++r)
                        if (Grid->RowHeights(r) > 0)
                            Seen += (Seen.empty() ? u"" : u",") + Grid->GridCells(1, r);
                    ASSERT_EQ(Seen, Expected) << "after step " << Step;
                    // Every row keeps its texts, hidden or shown.
                    for (const auto& [r, T] : Texts)
                        ASSERT_EQ(Grid->AllCells(2, r), T) << r;
                }
            }
}

TEST_F(NodesTest, CellControlsOnRemovedRowsLeaveTheGridByEveryRemovalRoutine) {
    // Controls on real rows 3 (a child hidden under the contracted node
    // 2..4), 6 and 9; the removal takes the node (with its children) or row 6.
    const struct {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Remove;
    } Routes[] = {
        {"RemoveRows", [](TTestCore* G, Integer D) { G->RemoveRows(D, 1); }},
        {"RemoveRowsEx", [](TTestCore* G, Integer D) { G->RemoveRowsEx(D, 1); }},
        {"DeleteRows", [](TTestCore* G, Integer D) { G->DeleteRows(D, 1); }},
        {"RemoveRowList", [](TTestCore* G, Integer D) { G->RemoveRowList(std::vector<Integer>{D}); }},
        {"RemoveSelectedRows",
         [](TTestCore* G, Integer D) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(G->RowSelectIndex(D), true);
             G->RemoveSelectedRows();
         }},
    };
    for (const auto& Route : Routes)
        for (const Integer Gone : {2, 6}) {
            SCOPED_TRACE(std::string(Route.Name) + " of real row " + std::to_string(Gone));
            NewGrid();
            Fill(12);
            std::map<Integer, TPanel*> Panels; // by the text of the row it was placed on
            for (const Integer Real : {3, 6, 9}) {
                Panels[Real] = Create<TPanel>(Grid);
                Grid->SetCellControls(2, Real, Panels[Real]);
            }
            Grid->AddNode(2, 3);
            Grid->ContractNode(2);
            ASSERT_EQ(Shown(), u"0,1,2,5,6,7,8,9,10,11");

            Route.Remove(Grid, Grid->DisplRowIndex(Gone));
            const std::set<Integer> Removed = Gone == 2 ? std::set<Integer>{3} : std::set<Integer>{6};
            EXPECT_EQ(Grid->ControlList()->Count(), 2);
            EXPECT_EQ(Grid->NumCellControls(), 2);
            for (Integer i = 0; i < Grid->ControlList()->Count(); ++i) {
                const TControlItem* Item = Grid->ControlList()->GetControl(i);
                const Integer Placed = StrToInt(Grid->AllCells(1, Item->Y));
                EXPECT_FALSE(Removed.count(Placed)) << "a removed row's control is left";
                EXPECT_EQ(Item->Control(), Panels[Placed]) << "the control names its own row";
            }
            for (const Integer Real : Removed)
                EXPECT_FALSE(Panels[Real]->Visible());
            EXPECT_TRUE(Panels[9]->Visible());
            EXPECT_EQ(Grid->CellControls(2, Grid->DisplRowIndex(Grid->TotalRowCount() - 3)), Panels[9]);
        }
}

TEST_F(NodesTest, MovingAContractedNodeTakesTheRowsHiddenUnderIt) {
    // The contracted node 2..4; row 8 hidden on its own; child 3 modified.
    const struct {
        const char* Name;
        std::function<void(TZirOvararIzazCore*)> Move;
        const char16_t* Expanded;
        const char16_t* All;
    } Cases[] = {
        {"MoveRow down", [](TZirOvararIzazCore* G) { G->MoveRow(2, 5); }, u"0,1,5,6,7,2,3,4,9,10,11",
         u"0,1,5,6,7,8,2,3,4,9,10,11"},
        {"MoveRows down", [](TZirOvararIzazCore* G) { G->MoveRows(2, 6, 1); }, u"0,1,5,6,7,2,3,4,9,10,11",
         u"0,1,5,6,7,8,2,3,4,9,10,11"},
        {"MoveRow up", [](TZirOvararIzazCore* G) { G->MoveRow(2, 1); }, u"0,2,3,4,1,5,6,7,9,10,11",
         u"0,2,3,4,1,5,6,7,8,9,10,11"},
        {"MoveRows of two up", [](TZirOvararIzazCore* G) { G->MoveRows(2, 1, 2); },
         u"0,2,3,4,5,1,6,7,9,10,11", u"0,2,3,4,5,1,6,7,8,9,10,11"},
        // Row 8, hidden on its own after the row swapped, keeps its place.
        {"SwapRows", [](TZirOvararIzazCore* G) { G->SwapRows(5, 2); }, u"0,1,7,5,6,2,3,4,9,10,11",
         u"0,1,7,5,6,2,3,4,8,9,10,11"},
        {"SwapRows with the next row", [](TZirOvararIzazCore* G) { G->SwapRows(2, 3); },
         u"0,1,5,2,3,4,6,7,9,10,11", u"0,1,5,2,3,4,6,7,8,9,10,11"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        NewGrid();
        Fill(12);
        Grid->AddNode(2, 3);
        Grid->ContractNode(2);
        Grid->HideRows(8, 8);
        Grid->SetRowModified(3, true);
        ASSERT_EQ(Shown(), u"0,1,2,5,6,7,9,10,11");

        Case.Move(Grid);
        Integer Node = -1;
        for (Integer d = 0; d < Grid->RowCount(); ++d)
            if (Grid->GridCells(1, d) == u"2") Node = d;
        ASSERT_TRUE(Grid->GetNodeState(Node));
        Grid->ExpandNode(Grid->RealRowIndex(Node));
        EXPECT_EQ(Shown(), Case.Expanded);
        EXPECT_EQ(Grid->NumHiddenRows(), 1);
        Grid->UnHideRowsAll();
        EXPECT_EQ(Shown(), Case.All);
        String Flagged;
        for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
            if (Grid->RowModified(r)) Flagged += Grid->GridCells(1, r) + u" ";
        EXPECT_EQ(Flagged, u"3 ") << "the flags follow their rows";
    }
}

TEST_F(NodesTest, ContractAndExpandCases) {
    // A covers 1..6 with B (3..5) nested; C covers 7..8.
    struct TCase {
        const char* Name;
        std::function<void(TTestCore*)> Steps;
        const char* Rows;
        const char* Contracted; // node rows (displayed) that are contracted
    };
    const TCase Cases[] = {
        {"nested contract", [](TTestCore* G) { G->ContractNode(3); }, "0,1,2,3,6,7,8,9", "3"},
        {"parent over a contracted nested node",
         [](TTestCore* G) {
             G->ContractNode(3);
             G->ContractNode(1);
         },
         "0,1,7,8,9", "1"},
        {"expanding the parent shows both, the nested one open",
         [](TTestCore* G) {
             G->ContractNode(3);
             G->ContractNode(1);
             G->ExpandNode(1);
         },
         "0,1,2,3,4,5,6,7,8,9", ""},
        {"toggle twice", [](TTestCore* G) { G->ToggleNode(7), G->ToggleNode(7); }, "0,1,2,3,4,5,6,7,8,9", ""},
        {"a hidden node row is left alone",
         [](TTestCore* G) {
             G->ContractNode(1);
             G->ContractNode(3);
             G->ToggleNode(3);
         },
         "0,1,7,8,9", "1"},
        {"span 0 reaches the next node row",
         [](TTestCore* G) {
             G->SetNodeSpan(1, 0);
             G->ContractNode(1);
         },
         "0,1,3,4,5,6,7,8,9", "1"},
        {"ExpandOne contracts every other node",
         [](TTestCore* G) {
             G->ContractAll();
             G->CellNode()->SetExpandOne(true);
             G->ExpandNode(7);
             G->ExpandNode(1);
         },
         "0,1,2,3,4,5,6,7,9", "7"},
        {"ContractAll leaves nested nodes open inside", [](TTestCore* G) { G->ContractAll(); }, "0,1,7,9", "1,2"},
        {"ContractAll then ExpandAll",
         [](TTestCore* G) {
             G->ContractAll();
             G->ExpandAll();
         },
         "0,1,2,3,4,5,6,7,8,9", ""},
        {"SetNodeState", [](TTestCore* G) { G->SetNodeState(7, true), G->SetNodeState(3, true), G->SetNodeState(3, false); },
         "0,1,2,3,4,5,6,7,9", "7"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Fill();
        Grid->AddNode(1, 6);
        Grid->AddNode(3, 3);
        Grid->AddNode(7, 2);
        Case.Steps(Grid);
        EXPECT_EQ(Shown(), String(Case.Rows, Case.Rows + strlen(Case.Rows)));
        String Contracted;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->GetNodeState(r)) Contracted += (Contracted.empty() ? u"" : u",") + IntToStr(r);
        EXPECT_EQ(Contracted, String(Case.Contracted, Case.Contracted + strlen(Case.Contracted)));
    }
}

TEST_F(NodesTest, TreeQueries) {
    Fill();
    EXPECT_EQ(Grid->GetParentRow(2), -1) << "no nodes";
    Grid->AddNode(1, 6);
    Grid->AddNode(3, 3);
    EXPECT_EQ(Grid->GetParentRow(1), -1) << "a top-level node has no parent";
    EXPECT_EQ(Grid->GetParentRow(2), 1);
    EXPECT_EQ(Grid->GetParentRow(3), 1) << "a nested node's parent";
    EXPECT_EQ(Grid->GetParentRow(4), 3);
    EXPECT_EQ(Grid->GetParentRow(6), 1);
    EXPECT_EQ(Grid->GetParentRow(7), -1);
    EXPECT_EQ(Grid->GetNodeLevel(3), 2);
    Grid->ContractNode(3);
    EXPECT_EQ(Grid->GetParentRow(4), 1) << "row 6 now shows at 4";
    EXPECT_EQ(Grid->GetParentRow(5), -1);
    Grid->ExpandNode(3);

    const Integer SpanTypes[] = {2, 0, 2, 0, 2, 1, 1, 1};
    for (Integer r = 0; r < 8; ++r) EXPECT_EQ(Grid->GetNodeSpanType(r), SpanTypes[r]) << r;

    Grid->UpdateSubNodeCount(1, 2);
    Grid->UpdateSubNodeCount(1, -5);
    EXPECT_EQ(Grid->GetSubNodeCount(1), 0) << "never below 0";
    EXPECT_EQ(Grid->GetSubNodeCount(2), 0);

    try {
        Grid->CellNode()->SetNodeColumn(2);
        ADD_FAILURE() << "no exception";
    } catch (const EKelGridError& E) {
        EXPECT_EQ(E.Message(), u"Cannot change node column when grid has nodes");
    }
    EXPECT_EQ(Grid->CellNode()->NodeColumn(), 0);

    Grid->MouseActions()->PlainSettings().PreciseNodeClick = false;
    EXPECT_TRUE(Grid->IsInNodeButton(1, 500));
    Grid->MouseActions()->PlainSettings().PreciseNodeClick = true;
    const Integer x0 = Grid->CellRect(0, 0).Left;
    EXPECT_TRUE(Grid->IsInNodeButton(1, x0 + 8)) << "level 1, cnXP: between 4 and 16";
    EXPECT_FALSE(Grid->IsInNodeButton(1, x0 + 40));
    EXPECT_TRUE(Grid->IsInNodeButton(3, x0 + 20)) << "level 2: between 16 and 28";
    EXPECT_FALSE(Grid->IsInNodeButton(3, x0 + 8));
}

TEST_F(NodesTest, SuppressedChildrenAndUnSuppressAllOpenRows) {
    Fill();
    Grid->SetFilterType(ftSuppress);
    Grid->AddNode(1, 4);
    Grid->SuppressRow(7);
    Grid->ContractNode(1);
    EXPECT_EQ(Grid->RowCount(), 10) << "suppressed, not hidden";
    for (Integer r = 2; r <= 4; ++r) EXPECT_EQ(Grid->RowHeights(r), 0) << r;
    Grid->UnSuppressAllOpenRows();
    EXPECT_EQ(Grid->RowHeights(7), Grid->DefaultRowHeight()) << "outside any contracted node";
    for (Integer r = 2; r <= 4; ++r) EXPECT_EQ(Grid->RowHeights(r), 0) << "inside the contracted node";
    Grid->ExpandNode(1);
    for (Integer r = 2; r <= 4; ++r) EXPECT_EQ(Grid->RowHeights(r), Grid->DefaultRowHeight()) << r;
}

TEST_F(NodesTest, ExpandingAndContractingNodesShowOnlyTheRowsTheContractionsHid) {
    // A covers 1..6 with B (3..5) nested, C covers 7..8. The filter on
    // column 2 fails rows 5 and 8. Every route that opens or closes nodes
    // shows or hides only the children of nodes: a row hidden by HideRows or
    // by the filter stays hidden, and the filter stays on.
    const std::map<Integer, Integer> Spans{{1, 6}, {3, 3}, {7, 2}};
    const std::set<Integer> Failing{5, 8};
    struct TModel {
        const std::map<Integer, Integer>* Spans;
        const std::set<Integer>* Failing;
        Integer HiddenRow = -1;
        bool Filtered = false;
        std::set<Integer> Contracted;
        bool Covered(Integer r) const {
            for (const Integer n : Contracted)
                if (n < r && r < n + Spans->at(n)) return true;
            return false;
        }
        bool Shown(Integer r) const {
            return r != HiddenRow && !(Filtered && Failing->count(r)) && !Covered(r);
        }
        void Contract(Integer n) {
            if (!Shown(n) || Contracted.count(n)) return;
            // Nested nodes in view go with their children, open.
            for (Integer b = n + 1; b < n + Spans->at(n); ++b)
                if (Shown(b)) Contracted.erase(b);
            Contracted.insert(n);
        }
        void Expand(Integer n) {
            if (Shown(n)) Contracted.erase(n);
        }
        void ExpandAll() {
            std::vector<Integer> Open;
            for (const auto& [n, Span] : *Spans)
                if (Shown(n)) Open.push_back(n);
            for (const Integer n : Open)
                Contracted.erase(n);
        }
        void ContractAll() {
            ExpandAll();
            // The outermost nodes in view close.
            std::vector<Integer> Heads;
            for (const auto& [n, Span] : *Spans) {
                bool Inside = false;
                for (const Integer h : Heads)
                    Inside = Inside || n < h + Spans->at(h);
                if (Shown(n) && !Inside) Heads.push_back(n);
            }
            for (const Integer h : Heads)
                Contract(h);
        }
        void ExpandOne(Integer n) {
            for (const auto& [m, Span] : *Spans)
                if (m != n && !(m < n && n < m + Span) && Shown(m) && !Contracted.count(m)) Contract(m);
            Expand(n);
        }
    };
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*, TModel&)> Act;
    };
    const auto Displ = [](TTestCore* G, Integer Real) { return G->DisplRowIndex(Real); };
    const TRoute Routes[] = {
        {"ContractAll",
         [](TTestCore* G, TModel& M) {
             G->ContractAll();
             M.ContractAll();
         }},
        {"ExpandAll",
         [](TTestCore* G, TModel& M) {
             G->ExpandAll();
             M.ExpandAll();
         }},
        {"ContractAll, ExpandAll",
         [](TTestCore* G, TModel& M) {
             G->ContractAll();
             M.ContractAll();
             G->ExpandAll();
             M.ExpandAll();
         }},
        {"ContractNode, ExpandNode of the outer node",
         [](TTestCore* G, TModel& M) {
             G->ContractNode(1);
             M.Contract(1);
             G->ExpandNode(1);
             M.Expand(1);
         }},
        {"ContractNode of the outer node, ContractAll, ExpandNode of the nested one",
         [](TTestCore* G, TModel& M) {
             G->ContractNode(1);
             M.Contract(1);
             G->ContractAll();
             M.ContractAll();
             G->ExpandNode(1);
             M.Expand(1);
             G->ExpandNode(3);
             M.Expand(3);
         }},
        {"ToggleNode twice on each node",
         [](TTestCore* G, TModel& M) {
             for (const Integer n : {7, 3, 1}) {
                 G->ToggleNode(n);
                 M.Shown(n) && !M.Contracted.count(n) ? M.Contract(n) : M.Expand(n);
             }
             for (const Integer n : {1, 3, 7}) {
                 G->ToggleNode(n);
                 M.Shown(n) && !M.Contracted.count(n) ? M.Contract(n) : M.Expand(n);
             }
         }},
        {"SetNodeState",
         [Displ](TTestCore* G, TModel& M) {
             for (const Integer n : {3, 7, 1})
                 if (M.Shown(n)) {
                     G->SetNodeState(Displ(G, n), true);
                     M.Contract(n);
                 }
             if (M.Shown(1)) {
                 G->SetNodeState(Displ(G, 1), false);
                 M.Expand(1);
             }
         }},
        {"ContractAll, then ExpandNode with ExpandOne",
         [](TTestCore* G, TModel& M) {
             G->ContractAll();
             M.ContractAll();
             G->CellNode()->SetExpandOne(true);
             G->ExpandNode(7);
             M.ExpandOne(7);
             G->ExpandNode(1);
             M.ExpandOne(1);
         }},
    };
    for (const TRoute& Route : Routes)
        for (const Integer HiddenRow : {-1, 2, 4, 6, 9, 3})
            for (const bool NestedContracted : {false, true})
                for (const bool Filtered : {false, true}) {
                    SCOPED_TRACE(std::string(Route.Name) + ", HideRows " + std::to_string(HiddenRow) +
                                 (NestedContracted ? ", nested node contracted" : "") +
                                 (Filtered ? ", filtered" : ""));
                    NewGrid();
                    Fill();
                    for (Integer r = 1; r < 10; ++r)
                        Grid->SetGridCells(2, r, Failing.count(r) ? u"n" : u"y");
                    for (const auto& [n, Span] : Spans)
                        Grid->AddNode(n, Span);
                    TModel M{&Spans, &Failing, -1, false, {}};
                    if (HiddenRow >= 0) Grid->HideRows(HiddenRow, HiddenRow);
                    M.HiddenRow = HiddenRow;
                    if (NestedContracted) {
                        Grid->ContractNode(3);
                        M.Contract(3);
                    }
                    if (Filtered) {
                        Grid->Filter()->Add(2, u"y", foNONE);
                        Grid->SetFilterActive(true);
                        M.Filtered = true;
                    }
                    Route.Act(Grid, M);
                    const auto Expected = [&] {
                        String S = u"0";
                        Integer Hidden = 0;
                        for (Integer r = 1; r < 10; ++r)
                            if (M.Shown(r))
                                S += u"," + IntToStr(r);
                            else
                                ++Hidden;
                        return std::make_pair(S, Hidden);
                    };
                    EXPECT_EQ(Shown(), Expected().first);
                    EXPECT_EQ(Grid->NumHiddenRows(), Expected().second);
                    EXPECT_EQ(Grid->FilterActive(), Filtered);
                    for (const auto& [n, Span] : Spans) {
                        if (!M.Shown(n)) continue;
                        EXPECT_EQ(Grid->GetNodeState(Grid->DisplRowIndex(n)), M.Contracted.count(n) == 1)
                            << "node " << n;
                    }
                    // The filter's rows are still its own: switched off, it
                    // shows just those (the ones outside contracted nodes).
                    Grid->SetFilterActive(false);
                    M.Filtered = false;
                    EXPECT_EQ(Shown(), Expected().first);
                }
}

TEST_F(NodesTest, ChildRowsGrowAndShrinkTheirAncestors) {
    Fill();
    Grid->AddNode(1, 6);
    Grid->AddNode(3, 3);
    Grid->ContractNode(3);
    // Under the nested node: it opens, it and its parent grow.
    Grid->InsertChildRow(3, 1);
    EXPECT_EQ(Shown(), u"0,1,2,3,-,4,5,6,7,8,9");
    EXPECT_EQ(Grid->GetNodeSpan(3), 4);
    EXPECT_EQ(Grid->GetNodeSpan(1), 7);
    EXPECT_EQ(Grid->GetSubNodeCount(3), 1);
    EXPECT_EQ(Grid->GetSubNodeCount(1), 1);
    EXPECT_EQ(Level(4), 2);
    // At a node row with InsertAt 0 its texts move into the new row.
    Grid->SetGridCells(2, 1, u"x");
    Grid->InsertChildRow(1, 0);
    EXPECT_EQ(Shown(), u"0,-,1,2,3,-,4,5,6,7,8,9");
    EXPECT_EQ(Grid->GridCells(2, 2), u"x");
    EXPECT_TRUE(Grid->IsNode(1));
    EXPECT_EQ(Grid->GetNodeSpan(1), 8);

    Grid->RemoveChildRow(5);
    EXPECT_EQ(Shown(), u"0,-,1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(Grid->GetNodeSpan(4), 3);
    EXPECT_EQ(Grid->GetNodeSpan(1), 7);
    EXPECT_EQ(Grid->GetSubNodeCount(4), 0);

    Grid->InsertNormalRow(1);
    EXPECT_EQ(Grid->GetNodeSpan(2), 7) << "a normal row leaves the spans alone";
    Grid->RemoveNormalRow(1);
    EXPECT_EQ(Shown(), u"0,-,1,2,3,4,5,6,7,8,9");

    Grid->ClearAll();
    EXPECT_EQ(Grid->NumNodes(), 0);
    EXPECT_FALSE(Grid->IsNode(1));
}

// A grid grouped on a column without the grouping step.
class TGroupedNodes : public TTestCore {
public:
    using TTestCore::TTestCore;
    void GroupBy(Integer ACol) { FGroupColumn = ACol; }
};

TEST_F(NodesTest, AutoCheckGroupPropagatesThroughTheGroup) {
    auto* G = Create<TGroupedNodes>(Form);
    G->SetParent(Form);
    G->SetColCount(3);
    G->SetRowCount(8);
    G->SetFixedRows(1);
    G->AddNode(1, 4);
    G->AddNode(5, 3);
    G->GroupBy(2);
    G->Grouping()->SetAutoCheckGroup(true);
    G->AddCheckBoxColumn(1);
    TCheckBoxState Header = cbGrayed;
    ASSERT_TRUE(G->GetCheckBoxState(1, 1, Header));
    EXPECT_EQ(Header, cbUnchecked) << "a header gets a three-state box";

    EXPECT_TRUE(G->ToggleCheckBox(1, 1));
    for (Integer r = 2; r <= 4; ++r) EXPECT_TRUE(G->IsChecked(1, r)) << r;
    EXPECT_FALSE(G->IsChecked(1, 6)) << "the other group stays";
    EXPECT_TRUE(G->ToggleCheckBox(1, 3));
    G->GetCheckBoxState(1, 1, Header);
    EXPECT_EQ(Header, cbGrayed);
    EXPECT_TRUE(G->ToggleCheckBox(1, 3));
    G->GetCheckBoxState(1, 1, Header);
    EXPECT_EQ(Header, cbChecked);

    G->ContractNode(1);
    EXPECT_TRUE(G->ToggleCheckBox(1, 1)) << "a contracted header reaches its hidden rows";
    bool State = true;
    G->GetCheckBoxState(1, 3, State);
    EXPECT_FALSE(State);
    Free(G);
}

// ---- The model: rows in real order, node data riding on the rows ----

struct TNodeRow {
    Integer Id;
    Integer Span = 0; // 0: no node
    bool Contracted = false;
    Integer Sub = 0;
};

TEST_F(NodesTest, RandomNodeOperationsAgreeWithAPlainModel) {
    std::mt19937 Random(20261211);
    auto Pick = [&](Integer Lo, Integer Hi) { return std::uniform_int_distribution<Integer>(Lo, Hi)(Random); };
    Grid->SetColCount(2);
    Grid->SetRowCount(24);
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(0);
    std::vector<TNodeRow> Rows;
    Integer NextId = 0;
    for (Integer r = 0; r < 24; ++r) {
        Rows.push_back({NextId});
        Grid->SetGridCells(1, r, IntToStr(NextId++));
    }
    auto Covers = [&](Integer n, Integer r) { return Rows[size_t(n)].Span > 0 && n <= r && r < n + Rows[size_t(n)].Span; };
    auto Hidden = [&](Integer r) {
        for (Integer n = 0; n < r; ++n)
            if (Rows[size_t(n)].Contracted && Covers(n, r)) return true;
        return false;
    };
    auto LevelOf = [&](Integer r) {
        Integer L = 0;
        for (Integer n = 0; n <= r; ++n) L += Covers(n, r);
        return L;
    };
    // The innermost node other than r itself that covers r.
    auto Parent = [&](Integer r) {
        for (Integer n = r - 1; n >= 0; --n)
            if (Covers(n, r)) return n;
        return Integer(-1);
    };
    auto Displayed = [&] {
        std::vector<Integer> S;
        for (Integer r = 0; r < Integer(Rows.size()); ++r)
            if (!Hidden(r)) S.push_back(r);
        return S;
    };

    for (Integer Step = 0; Step < 3000; ++Step) {
        const auto S = Displayed();
        const Integer N = Integer(S.size()), Total = Integer(Rows.size());
        const Integer r = S[size_t(Pick(0, N - 1))];
        std::string What;
        switch (Pick(0, 7)) {
        case 0: { // a new node that nests with every other one
            if (Rows[size_t(r)].Span > 0) continue;
            const Integer Span = Pick(1, std::min(5, Total - r));
            bool Fits = true;
            for (Integer n = 0; n < Total && Fits; ++n) {
                const Integer s = Rows[size_t(n)].Span;
                if (s == 0) continue;
                const bool Disjoint = n + s <= r || r + Span <= n;
                const bool Inside = n < r && r + Span <= n + s;
                const bool Around = r < n && n + s <= r + Span;
                Fits = Disjoint || Inside || Around;
            }
            if (!Fits) continue;
            What = "AddNode " + std::to_string(r) + " " + std::to_string(Span);
            Grid->AddNode(r, Span);
            Rows[size_t(r)].Span = Span;
            break;
        }
        case 1:
        case 2: { // contract or expand
            if (Rows[size_t(r)].Span == 0) continue;
            What = "ToggleNode " + std::to_string(r);
            Grid->ToggleNode(r);
            Rows[size_t(r)].Contracted = !Rows[size_t(r)].Contracted;
            if (Rows[size_t(r)].Contracted)
                for (Integer n = r + 1; n < r + Rows[size_t(r)].Span; ++n) Rows[size_t(n)].Contracted = false;
            break;
        }
        case 3: { // remove a node
            if (Rows[size_t(r)].Span == 0) continue;
            What = "RemoveNode " + std::to_string(r);
            Grid->RemoveNode(r);
            Rows[size_t(r)] = {Rows[size_t(r)].Id};
            break;
        }
        case 4: { // a child row
            if (Total > 60) continue;
            const bool IsNode = Rows[size_t(r)].Span > 0;
            const Integer P = IsNode ? r : Parent(r);
            if (P < 0) continue;
            const Integer At = IsNode ? Pick(0, 1) : Pick(0, 1);
            What = "InsertChildRow " + std::to_string(r) + " " + std::to_string(At);
            Grid->InsertChildRow(r, At);
            for (Integer n = P; n >= 0; n = Parent(n)) {
                ++Rows[size_t(n)].Span;
                ++Rows[size_t(n)].Sub;
                Rows[size_t(n)].Contracted = false;
            }
            if (IsNode) {
                Rows.insert(Rows.begin() + r + 1, TNodeRow{Rows[size_t(r)].Id});
                if (At == 0)
                    Rows[size_t(r)].Id = -1; // the texts moved down
                else
                    Rows[size_t(r + 1)].Id = -1;
            } else {
                Rows.insert(Rows.begin() + r + At, TNodeRow{-1});
            }
            break;
        }
        case 5: { // remove a child row
            if (Rows[size_t(r)].Span > 0 || Parent(r) < 0 || Total < 8) continue;
            What = "RemoveChildRow " + std::to_string(r);
            Grid->RemoveChildRow(r);
            for (Integer n = Parent(r); n >= 0; n = Parent(n)) {
                --Rows[size_t(n)].Span;
                Rows[size_t(n)].Sub = std::max(0, Rows[size_t(n)].Sub - 1);
                Rows[size_t(n)].Contracted = false;
            }
            Rows.erase(Rows.begin() + r);
            break;
        }
        case 7: { // displayed rows removed by every removal routine, inside nodes or not
            if (Total < 16) continue;
            // An expanded node row keeps its children (their levels are not
            // the sequence's concern); leaves and contracted nodes go whole.
            auto Removable = [&](Integer d) {
                const TNodeRow& R = Rows[size_t(S[size_t(d)])];
                return R.Span == 0 || R.Contracted;
            };
            const Integer D = Pick(0, N - 1), K = Pick(1, std::min<Integer>(3, N - D));
            std::vector<Integer> Gone; // displayed rows
            for (Integer d = D; d < D + K && Removable(d); ++d)
                Gone.push_back(d);
            if (Gone.empty() || Integer(Gone.size()) >= N) continue;
            const Integer Count = Integer(Gone.size());
            Integer Route = Pick(0, 5);
            // The row count cuts the rows from D to the end.
            if (Route == 5 && (D == 0 || D + Count != N)) Route = 0;
            const char* Names[] = {"RemoveRows",    "RemoveRowsEx",       "DeleteRows",
                                   "RemoveRowList", "RemoveSelectedRows", "SetRowCount"};
            What = std::string(Names[Route]) + " " + std::to_string(D) + " " + std::to_string(Gone.size());
            switch (Route) {
            case 0:
                Grid->RemoveRows(D, Count);
                break;
            case 1:
                Grid->RemoveRowsEx(D, Count);
                break;
            case 2:
                Grid->DeleteRows(D, Count);
                break;
            case 3:
                Grid->RemoveRowList(Gone);
                break;
            case 5:
                Grid->SetRowCount(D);
                break;
            default: {
                auto& Disjunct = Grid->MouseActions()->PlainSettings().DisjunctRowSelect;
                Disjunct = true;
                for (const Integer d : Gone)
                    Grid->SetRowSelect(Grid->RowSelectIndex(d), true);
                Grid->RemoveSelectedRows();
                Disjunct = false;
                break;
            }
            }
            // The real rows that go: each removed row, with the rows under it
            // when it is a contracted node.
            std::vector<bool> Goes(Rows.size(), false);
            for (const Integer d : Gone) {
                const Integer Real = S[size_t(d)];
                const Integer Reach = Rows[size_t(Real)].Contracted ? Rows[size_t(Real)].Span : 1;
                for (Integer r = Real; r < Real + Reach; ++r)
                    Goes[size_t(r)] = true;
            }
            for (Integer n = 0; n < Total; ++n) {
                if (Goes[size_t(n)] || Rows[size_t(n)].Span == 0) continue;
                Integer Lost = 0;
                for (Integer r = n + 1; r < n + Rows[size_t(n)].Span; ++r)
                    Lost += Goes[size_t(r)];
                Rows[size_t(n)].Span -= Lost;
            }
            std::vector<TNodeRow> Kept;
            for (Integer r = 0; r < Total; ++r)
                if (!Goes[size_t(r)]) Kept.push_back(Rows[size_t(r)]);
            Rows = std::move(Kept);
            break;
        }
        case 6: { // everything open or shut
            const bool Open = Pick(0, 1) == 0;
            What = Open ? "ExpandAll" : "ContractAll";
            if (Open) {
                Grid->ExpandAll();
                for (auto& R : Rows) R.Contracted = false;
            } else {
                bool AnyOpen = false;
                for (Integer d : S) AnyOpen |= Rows[size_t(d)].Span > 0 && !Rows[size_t(d)].Contracted;
                Grid->ContractAll();
                if (AnyOpen)
                    for (Integer n = 0; n < Total; ++n) Rows[size_t(n)].Contracted = Rows[size_t(n)].Span > 0 && Parent(n) < 0;
            }
            break;
        }
        }

        SCOPED_TRACE("step " + std::to_string(Step) + ": " + What);
        const auto S2 = Displayed();
        ASSERT_EQ(Grid->RowCount(), Integer(S2.size()));
        ASSERT_EQ(Grid->TotalRowCount(), Integer(Rows.size()));
        Integer Nodes = 0;
        for (const auto& R : Rows) Nodes += R.Span > 0;
        ASSERT_EQ(Grid->NumNodes(), Nodes);
        for (Integer d = 0; d < Integer(S2.size()); ++d) {
            const Integer Real = S2[size_t(d)];
            const TNodeRow& R = Rows[size_t(Real)];
            ASSERT_EQ(Grid->RealRowIndex(d), Real) << d;
            ASSERT_EQ(Grid->GridCells(1, d), R.Id < 0 ? String() : IntToStr(R.Id)) << d;
            ASSERT_EQ(Grid->IsNode(d), R.Span > 0) << d;
            ASSERT_EQ(Grid->GetNodeSpan(d), R.Span > 0 ? R.Span : -1) << d;
            ASSERT_EQ(Grid->GetNodeState(d), R.Contracted) << d;
            ASSERT_EQ(Grid->GetSubNodeCount(d), R.Sub) << d;
            ASSERT_EQ(Level(d), LevelOf(Real)) << d;
            const Integer P = Parent(Real);
            ASSERT_EQ(Grid->GetParentRow(d), P < 0 ? -1 : Grid->DisplRowIndex(P)) << d;
        }
    }
}

TEST_F(NodesTest, ExpandingANodeLeavesFilteredRowsHidden) {
    Fill(10);
    for (Integer r = 1; r < 10; ++r) Grid->SetGridCells(2, r, r == 5 ? u"x" : u"o");
    Grid->AddNode(2, 6);
    Grid->Filter()->Add(2, u"o", foNONE);
    Grid->SetFilterActive(true);
    ASSERT_EQ(Shown(), u"0,1,2,3,4,6,7,8,9");
    Grid->ContractNode(2);
    EXPECT_EQ(Shown(), u"0,1,2,8,9");
    Grid->ExpandNode(2);
    EXPECT_EQ(Shown(), u"0,1,2,3,4,6,7,8,9");
    EXPECT_TRUE(Grid->FilterActive());
    Grid->SetFilterActive(false);
    EXPECT_EQ(Shown(), u"0,1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
}

// Random trees with rows hidden every way (contracted nodes, HideRows over
// leaves and node rows, a filter) sorted up or down: once everything is
// shown again every row is under the node it was under, every node spans
// the rows it spanned, and the rows the sort saw are ordered on every level.
TEST_F(NodesTest, SortingATreeKeepsEveryRowUnderItsNodeWhateverIsHidden) {
    std::mt19937 Random(20261213);
    auto Pick = [&](Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    };
    for (Integer Round = 0; Round < 150; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        NewGrid();
        const Integer Rows = Pick(8, 22);
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        // Column 1 names the row, column 2 is the sort key (with ties),
        // column 3 what the filter reads.
        for (Integer r = 1; r < Rows; ++r) {
            Grid->SetGridCells(1, r, IntToStr(r));
            Grid->SetGridCells(2, r, String(1, Char(u'a' + Pick(0, 5))));
            Grid->SetGridCells(3, r, Pick(0, 4) == 0 ? u"x" : u"o");
        }
        std::vector<Integer> Span(static_cast<size_t>(Rows), 0); // by real row, before anything is hidden
        for (Integer k = Pick(1, 5); k > 0; --k) {
            const Integer r = Pick(1, Rows - 2), S = Pick(2, std::min(7, Rows - r));
            bool Fits = Span[size_t(r)] == 0;
            for (Integer n = 1; n < Rows && Fits; ++n) {
                const Integer s = Span[size_t(n)];
                Fits = s == 0 || n + s <= r || r + S <= n || (n < r && r + S <= n + s) ||
                       (r < n && n + s <= r + S);
            }
            if (!Fits) continue;
            Grid->AddNode(r, S);
            Span[size_t(r)] = S;
        }
        auto ParentOf = [&](Integer r) {
            for (Integer n = r - 1; n >= 1; --n)
                if (Span[size_t(n)] > 0 && r < n + Span[size_t(n)]) return n;
            return Integer(0);
        };
        // The rows the sort sees: every row but those hidden by HideRows or
        // by the filter; the rows a contraction hid are sorted under their
        // node as if it were open (nested contractions too).
        const auto Displayed = [&] {
            std::set<String> Names;
            for (Integer d = 1; d < Grid->RowCount(); ++d)
                Names.insert(Grid->GridCells(1, d));
            return Names;
        };
        std::set<String> Unseen;
        std::string Hides;
        for (Integer k = Pick(0, 5); k > 0; --k) {
            const Integer Kind = Pick(0, 2), N = Grid->RowCount();
            if (N < 3) break;
            const Integer d = Pick(1, N - 1);
            const std::set<String> Before = Displayed();
            if (Kind == 0 && Grid->IsNode(d)) {
                Grid->ContractNode(d);
                Hides += " contract " + std::to_string(d);
            } else if (Kind == 1) {
                const Integer e = std::min(N - 1, d + Pick(0, 2));
                Grid->HideRows(Grid->RealRowIndex(d), Grid->RealRowIndex(e));
                Hides += " hide " + std::to_string(d) + ".." + std::to_string(e);
                const std::set<String> After = Displayed();
                for (const String& Name : Before)
                    if (!After.count(Name)) Unseen.insert(Name);
            } else if (Kind == 2 && !Grid->FilterActive()) {
                Grid->Filter()->Add(3, u"o", foNONE);
                Grid->ApplyFilter();
                Hides += " filter";
                // The filter judges the rows under contracted nodes too.
                for (Integer r = 1; r < Rows; ++r)
                    if (Grid->AllCells(3, r) == u"x") Unseen.insert(Grid->AllCells(1, r));
            }
        }
        const bool Down = Pick(0, 1) == 1;
        SCOPED_TRACE(Hides + (Down ? " sorted down" : " sorted up"));
        std::set<String> Seen;
        for (Integer r = 1; r < Rows; ++r)
            if (!Unseen.count(Grid->AllCells(1, r))) Seen.insert(Grid->AllCells(1, r));
        const std::set<String> ShownBefore = Displayed();
        Grid->Sort(2, Down ? sdDescending : sdAscending);
        ASSERT_EQ(Displayed(), ShownBefore);

        Grid->ExpandAll();
        Grid->UnHideRowsAll();
        ASSERT_EQ(Grid->RowCount(), Rows);
        std::vector<Integer> Id(static_cast<size_t>(Rows)), At(static_cast<size_t>(Rows));
        for (Integer d = 1; d < Rows; ++d) {
            Id[size_t(d)] = StrToInt(Grid->GridCells(1, d));
            At[size_t(Id[size_t(d)])] = d;
        }
        for (Integer r = 1; r < Rows; ++r) {
            const Integer d = At[size_t(r)], P = ParentOf(r);
            EXPECT_EQ(Grid->GetNodeSpan(d), Span[size_t(r)] > 0 ? Span[size_t(r)] : -1) << "row " << r;
            EXPECT_EQ(Grid->GetParentRow(d), P > 0 ? At[size_t(P)] : -1) << "row " << r;
        }
        // The siblings the sort saw come in key order.
        std::map<Integer, String> Last; // by parent
        for (Integer d = 1; d < Rows; ++d) {
            if (!Seen.count(Grid->GridCells(1, d))) continue;
            const Integer P = ParentOf(Id[size_t(d)]);
            const String Key = Grid->GridCells(2, d);
            if (Last.count(P)) {
                EXPECT_TRUE(Down ? Last[P] >= Key : Last[P] <= Key) << "row " << Id[size_t(d)];
            }
            Last[P] = Key;
        }
    }
}

// Contracting and then expanding 10,000 nodes one after the other, in a grid
// whose every cell carries a record, loads in a child whose processor-time
// limit only catches work that grows with the square of the rows (every
// record below renumbered, or every hidden row walked, at each node).
TEST_F(NodesTest, ContractingAndExpandingManyNodesOneByOneInAGridWithRecordsLoads) {
    constexpr Integer Rows = 100000;
    Grid->SetColCount(3);
    Grid->SetRowCount(Rows + 1);
    for (Integer r = 1; r <= Rows; ++r)
        for (Integer c = 0; c < 3; ++c) {
            Grid->SetGridCells(c, r, IntToStr(r));
            Grid->CellProperties(c, r)->SetFontSize(9);
        }
    for (Integer r = 1; r <= Rows; r += 10)
        Grid->AddNode(r, 10);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer r = 1; r <= Rows; r += 10)
                Grid->ContractNode(r);
            if (Grid->RowCount() != 1 + Rows / 10) return 1;
            for (Integer r = 1; r <= Rows; r += 10)
                Grid->ExpandNode(r);
            if (Grid->RowCount() != 1 + Rows) return 2;
            for (Integer r = 1; r <= Rows; r += 997)
                if (Grid->GridCells(1, r) != IntToStr(r) || Grid->GetRawObject(1, r)->OwnerRow() != r)
                    return 3;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Rows put in and taken out one at a time among 10,000 contracted nodes load
// in a child whose processor-time limit only catches work that walks every
// hidden row at each edit; the hidden rows come back in their places.
TEST_F(NodesTest, SingleRowEditsAmongManyContractedNodesLoad) {
    constexpr Integer Rows = 100000, Edits = 3000;
    Grid->SetColCount(2);
    Grid->SetRowCount(Rows + 1);
    for (Integer r = 1; r <= Rows; ++r)
        Grid->SetGridCells(1, r, IntToStr(r));
    for (Integer r = 1; r <= Rows; r += 10)
        Grid->AddNode(r, 10);
    Grid->ContractAll();
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{120, 120};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer k = 0; k < Edits; ++k)
                Grid->InsertRows(1, 1);
            if (Grid->TotalRowCount() != 1 + Rows + Edits || Grid->RealRowIndex(Edits + 2) != Edits + 11)
                return 1;
            // The new rows, then as many nodes with the rows under them.
            for (Integer k = 0; k < 2 * Edits; ++k)
                Grid->RemoveRows(1, 1);
            if (Grid->TotalRowCount() != 1 + Rows - 10 * Edits) return 2;
            Grid->ExpandAll();
            if (Grid->RowCount() != 1 + Rows - 10 * Edits) return 3;
            for (Integer r = 1; r < Grid->RowCount(); r += 997)
                if (Grid->GridCells(1, r) != IntToStr(r + 10 * Edits)) return 4;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);
}

// Every route that removes the last displayed row.
struct TRemoveLastRoute {
    const char* Name;
    void (*RemoveLast)(TTestCore*);
};
const TRemoveLastRoute RemoveLastRoutes[] = {
    {"RemoveRows", [](TTestCore* G) { G->RemoveRows(G->RowCount() - 1, 1); }},
    {"RemoveRowsEx", [](TTestCore* G) { G->RemoveRowsEx(G->RowCount() - 1, 1); }},
    {"DeleteRows", [](TTestCore* G) { G->DeleteRows(G->RowCount() - 1, 1); }},
    {"RemoveRowList", [](TTestCore* G) { G->RemoveRowList(std::vector<Integer>{G->RowCount() - 1}); }},
    {"SetRowCount", [](TTestCore* G) { G->SetRowCount(G->RowCount() - 1); }},
    {"RemoveNormalRow", [](TTestCore* G) { G->RemoveNormalRow(G->RowCount() - 1); }},
    {"RemoveChildRow", [](TTestCore* G) { G->RemoveChildRow(G->RealRowIndex(G->RowCount() - 1)); }},
    {"RemoveSelectedRows",
     [](TTestCore* G) {
         G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
         G->SetRowSelect(G->RowCount() - 1, true);
         G->RemoveSelectedRows();
     }},
};

// Removes the last displayed row Removals times by Route in a child whose
// processor-time limit only catches work that walks the rows before each
// removal; the child ends with Check's answer (0 when the grid is right).
int RemoveLastRowsInChild(TTestCore* Grid, const TRemoveLastRoute& Route, Integer Removals,
                          const std::function<int()>& Check) {
    return RunInChild(
               [&] {
                   const rlimit Limit{60, 60};
                   setrlimit(RLIMIT_CPU, &Limit);
                   for (Integer k = 0; k < Removals; ++k)
                       Route.RemoveLast(Grid);
                   return Check();
               },
               600)
        .ExitCode;
}

// Rows taken one at a time from the end of a grid of 1,000 open nodes, each
// holding ten contracted ones, load by every route that removes rows, in a
// child whose processor-time limit only catches work that walks the rows
// before each removal; the open node the removals reach loses them from its
// span, and every other keeps its span.
TEST_F(NodesTest, RemovingContractedNodesOneByOneFromTheEndLoads) {
    const auto& Routes = RemoveLastRoutes;
    // Each block: an open node over 101 rows, then ten nodes of ten rows.
    constexpr Integer Blocks = 1000, Block = 101, Removals = 2000;
    // 181 whole blocks go, then nine contracted nodes of the next one.
    constexpr Integer WholeGone = Removals / 11, LastSpan = Block - 10 * (Removals % 11);
    for (const TRemoveLastRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        Grid->RemoveAllNodes();
        Grid->SetColCount(2);
        Grid->SetRowCount(1 + Blocks * Block);
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            Grid->SetGridCells(1, r, IntToStr(r));
        for (Integer b = 1; b < Grid->RowCount(); b += Block) {
            Grid->AddNode(b, Block);
            for (Integer n = b + 1; n < b + Block; n += 10)
                Grid->AddNode(n, 10);
        }
        for (Integer b = 1; b < Grid->TotalRowCount(); b += Block)
            for (Integer n = b + 1; n < b + Block; n += 10)
                Grid->ContractNode(n);
        ASSERT_EQ(Grid->RowCount(), 1 + Blocks * 11);
        const auto Check = [&] {
            const Integer LastOpen = 1 + (Blocks - WholeGone - 1) * Block;
            if (Grid->TotalRowCount() != LastOpen + LastSpan) return 1;
            if (Grid->GetNodeSpan(Grid->DisplRowIndex(LastOpen)) != LastSpan) return 2;
            for (Integer b = 1; b < LastOpen; b += 37 * Block)
                if (Grid->GetNodeSpan(Grid->DisplRowIndex(b)) != Block) return 3;
            Grid->ExpandAll();
            if (Grid->RowCount() != LastOpen + LastSpan) return 4;
            for (Integer r = 1; r < Grid->RowCount(); r += 997)
                if (Grid->GridCells(1, r) != IntToStr(r)) return 5;
            return 0;
        };
        EXPECT_EQ(RemoveLastRowsInChild(Grid, Route, Removals, Check), 0);
    }
}

// Rows taken one at a time from the end of a grid under one node that spans
// it all load by every route that removes rows, in a child whose
// processor-time limit only catches work that walks the rows before each
// removal: under the node, either contracted nodes of ten rows each (a tree
// with a root) or plain rows only (a group of a column with few values).
// The node loses the removed rows from its span; the rows that stay keep
// their texts.
TEST_F(NodesTest, RemovingRowsOneByOneFromTheEndUnderOneNodeLoads) {
    constexpr Integer Rows = 100000, Removals = 2000;
    for (const bool Nested : {true, false})
        for (const TRemoveLastRoute& Route : RemoveLastRoutes) {
            SCOPED_TRACE(std::string(Route.Name) + (Nested ? " over contracted nodes" : " over plain rows"));
            NewGrid();
            Grid->SetColCount(2);
            Grid->SetRowCount(1 + Rows);
            for (Integer r = 1; r <= Rows; ++r)
                Grid->SetGridCells(1, r, IntToStr(r));
            Grid->AddNode(1, Rows);
            // The nested nodes end with the grid: each removal takes one.
            const Integer Gone = Nested ? 10 * Removals : Removals;
            if (Nested) {
                for (Integer n = Rows - 9; n >= 2; n -= 10)
                    Grid->AddNode(n, 10);
                for (Integer n = Rows - 9; n >= 2; n -= 10)
                    Grid->ContractNode(n);
            }
            const auto Check = [&] {
                if (Grid->TotalRowCount() != 1 + Rows - Gone) return 1;
                if (Grid->GetNodeSpan(1) != Rows - Gone) return 2;
                Grid->ExpandAll();
                if (Grid->RowCount() != 1 + Rows - Gone) return 3;
                for (Integer r = 1; r < Grid->RowCount(); r += 997)
                    if (Grid->GridCells(1, r) != IntToStr(r)) return 4;
                return 0;
            };
            EXPECT_EQ(RemoveLastRowsInChild(Grid, Route, Removals, Check), 0);
        }
}

// A tree grown one child at a time under a node deep in a long one (a root
// over 200,000 rows, sections of 1,000 under it, children added to the last
// section) loads in a child whose processor-time limit only catches work
// that goes over every row for each child: the root and the section take
// each child in, and each child's parent is the section. Then seeded chains
// of inserts, children added (some past their node's rows), nodes added
// (some crossing others), contracted and expanded, and removals run on two
// grids alike, one finding the nodes around a row over
// the rows before it and one through the node index: parents, spans and
// texts agree after every step.
TEST_F(NodesTest, ATreeGrownOneChildAtATimeUnderADeepNodeLoadsAndKeepsItsParents) {
    constexpr Integer Rows = 200000, Section = 1000, Children = 2000;
    Grid->SetColCount(2);
    Grid->SetRowCount(1 + Rows);
    Grid->AddNode(1, Rows);
    Integer Last = 0;
    for (Integer r = 2; r + Section - 1 <= Rows; r += Section)
        Grid->AddNode(Last = r, Section);
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            for (Integer k = 0; k < Children; ++k) {
                const Integer At = Last + Grid->GetNodeSpan(Last);
                Grid->InsertChildRow(Last, Grid->GetNodeSpan(Last));
                Grid->SetGridCells(1, At, u"child");
            }
            if (Grid->GetNodeSpan(1) != Rows + Children || Grid->GetNodeSpan(Last) != Section + Children)
                return 1;
            for (Integer d = Last + Section; d < Last + Section + Children; d += 97)
                if (Grid->GetParentRow(d) != Last || Grid->GridCells(1, d) != u"child") return 2;
            if (Grid->GetParentRow(Last + Section + Children) != 1) return 3;
            return 0;
        },
        600);
    EXPECT_EQ(Run.ExitCode, 0);

    for (Integer Seed = 1; Seed <= 30; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        const auto Pick = [&](Integer Lo, Integer Hi) {
            return std::uniform_int_distribution<Integer>(Lo, std::max(Lo, Hi))(Random);
        };
        NewGrid();
        const std::unique_ptr<TTestCore, void (*)(TTestCore*)> ByIndexGrid(Create<TTestCore>(Form),
                                                                           [](TTestCore* G) { Free(G); });
        TTestCore* ByIndex = ByIndexGrid.get();
        ByIndex->SetParent(Form);
        ByIndex->SetShortNodeSpans(0);
        for (TTestCore* G : {Grid, ByIndex}) {
            G->SetColCount(2);
            G->SetRowCount(60);
            for (Integer r = 0; r < 60; ++r)
                G->SetGridCells(1, r, IntToStr(r));
            G->AddNode(1, 50);
            for (Integer r = 3; r + 8 < 50; r += 9)
                G->AddNode(r, 8);
        }
        Integer Next = 1000;
        for (Integer Step = 0; Step < 100; ++Step) {
            const Integer d = Pick(1, Grid->RowCount() - 1), Real = Grid->RealRowIndex(d);
            const Integer Kind = Pick(0, 6), Span = Pick(1, 12), Extra = Pick(0, 3);
            for (TTestCore* G : {Grid, ByIndex}) {
                switch (Kind) {
                case 0:
                    G->InsertRows(d, 1 + Extra % 2);
                    break;
                case 1:
                case 2:
                    // Up to a few rows past the node's span too.
                    G->InsertChildRow(Real, G->IsNode(d) ? std::min(G->GetNodeSpan(d) + 3, Span) : 1 + Extra);
                    break;
                case 3:
                    if (!G->IsNode(d)) G->AddNode(Real, Span);
                    break;
                case 4:
                    if (G->IsNode(d)) G->SetNodeState(d, !G->GetNodeState(d));
                    break;
                default:
                    if (G->RowCount() > 10) G->RemoveRows(d, 1 + Extra % 2);
                }
                for (Integer r = 0; r < G->RowCount(); ++r)
                    if (G->GridCells(1, r).empty()) G->SetGridCells(1, r, IntToStr(Next + r));
            }
            Next += 1000;
            ASSERT_EQ(Grid->RowCount(), ByIndex->RowCount()) << "step " << Step;
            for (Integer r = 0; r < Grid->RowCount(); ++r) {
                ASSERT_EQ(Grid->GridCells(1, r), ByIndex->GridCells(1, r))
                    << "step " << Step << ", row " << r;
                ASSERT_EQ(Grid->GetParentRow(r), ByIndex->GetParentRow(r))
                    << "step " << Step << ", row " << r;
                ASSERT_EQ(Grid->GetNodeSpan(r), ByIndex->GetNodeSpan(r)) << "step " << Step << ", row " << r;
            }
        }
    }
}

// Seeded chains of removals, by every route and of one or more rows, from a
// tree of nested nodes, some contracted: after each removal every shown
// node's span holds its own row and the rows under it that stay, and every
// shown row's parent is the nearest node before it whose rows hold it; at
// the end, with every node open, the same holds for every row.
TEST_F(NodesTest, RemovalChainsKeepSpansAndParentsOfANodeTree) {
    using TRemove = std::function<void(std::mt19937&, TTestCore*)>;
    const auto Pick = [](std::mt19937& R, Integer Lo, Integer Hi) {
        return std::uniform_int_distribution<Integer>(Lo, Hi)(R);
    };
    const std::pair<const char*, TRemove> Routes[] = {
        {"RemoveRows",
         [&](std::mt19937& R, TTestCore* G) {
             const Integer D = Pick(R, 0, G->RowCount() - 2);
             G->RemoveRows(D, Pick(R, 1, std::min(3, G->RowCount() - 1 - D)));
         }},
        {"RemoveRowsEx",
         [&](std::mt19937& R, TTestCore* G) { G->RemoveRowsEx(Pick(R, 0, G->RowCount() - 1), 1); }},
        {"DeleteRows",
         [&](std::mt19937& R, TTestCore* G) { G->DeleteRows(Pick(R, 0, G->RowCount() - 1), 1); }},
        {"RemoveRowList",
         [&](std::mt19937& R, TTestCore* G) {
             std::vector<Integer> Gone;
             for (Integer d = 0; d < G->RowCount(); ++d)
                 if (Pick(R, 0, 9) == 0) Gone.push_back(d);
             if (Integer(Gone.size()) < G->RowCount()) G->RemoveRowList(Gone);
         }},
        {"SetRowCount",
         [&](std::mt19937& R, TTestCore* G) { G->SetRowCount(G->RowCount() - Pick(R, 1, 2)); }},
        {"RemoveNormalRow",
         [&](std::mt19937& R, TTestCore* G) { G->RemoveNormalRow(Pick(R, 0, G->RowCount() - 1)); }},
        {"RemoveChildRow",
         [&](std::mt19937& R, TTestCore* G) {
             G->RemoveChildRow(G->RealRowIndex(Pick(R, 0, G->RowCount() - 1)));
         }},
        {"RemoveSelectedRows",
         [&](std::mt19937& R, TTestCore* G) {
             G->MouseActions()->PlainSettings().DisjunctRowSelect = true;
             G->SetRowSelect(Pick(R, 0, G->RowCount() - 1), true);
             G->SetRowSelect(Pick(R, 0, G->RowCount() - 1), true);
             G->RemoveSelectedRows();
             G->MouseActions()->PlainSettings().DisjunctRowSelect = false;
         }},
    };
    constexpr Integer Rows = 120;
    // The spans here are short: the nodes around a row are found over the
    // rows before it, and once more through the node index.
    for (const bool ByIndex : {false, true})
        for (Integer Seed = 1; Seed <= 12; ++Seed) {
            SCOPED_TRACE("seed " + std::to_string(Seed) + (ByIndex ? ", by the node index" : ""));
            std::mt19937 Random(Seed);
            NewGrid();
            if (ByIndex) Grid->SetShortNodeSpans(0);
            Grid->SetColCount(2);
            Grid->SetRowCount(Rows);
            Grid->SetFixedRows(0);
            Grid->SetFixedCols(0);
            for (Integer r = 0; r < Rows; ++r)
                Grid->SetGridCells(1, r, IntToStr(r));
            // Nested nodes: each ends no later than every node around it. A
            // node's rows are the ids after it that its span first covered.
            std::map<Integer, std::set<Integer>> Under;
            std::vector<Integer> Ends;
            for (Integer r = 0; r + 1 < Rows; ++r) {
                while (!Ends.empty() && Ends.back() < r)
                    Ends.pop_back();
                const Integer Limit = Ends.empty() ? Rows - 1 : Ends.back();
                if (r >= Limit || Pick(Random, 0, 2) != 0) continue;
                const Integer Span = 1 + Pick(Random, 1, std::min(Limit - r, 30));
                Grid->AddNode(r, Span);
                for (Integer c = r + 1; c < r + Span; ++c)
                    Under[r].insert(c);
                Ends.push_back(r + Span - 1);
            }
            for (auto It = Under.rbegin(); It != Under.rend(); ++It)
                if (Pick(Random, 0, 2) == 0) Grid->ContractNode(It->first);
            // Every row's id, shown or hidden, by real row.
            const auto Ids = [&] {
                std::vector<Integer> V;
                for (Integer r = 0; r < Grid->TotalRowCount(); ++r)
                    V.push_back(StrToInt(Grid->AllGridCells(1, r)));
                return V;
            };
            const auto Check = [&](const char* Route) {
                SCOPED_TRACE(Route);
                const std::vector<Integer> Real = Ids();
                const std::set<Integer> Staying(Real.begin(), Real.end());
                std::map<Integer, Integer> RealOf;
                for (Integer r = 0; r < Integer(Real.size()); ++r)
                    RealOf[Real[size_t(r)]] = r;
                for (Integer d = 0; d < Grid->RowCount(); ++d) {
                    const Integer Id = StrToInt(Grid->GridCells(1, d));
                    Integer Expected = 0;
                    if (const auto It = Under.find(Id); It != Under.end() && Grid->IsNode(d)) {
                        Expected = 1;
                        for (const Integer c : It->second)
                            Expected += Staying.count(c) ? 1 : 0;
                        ASSERT_EQ(Grid->GetNodeSpan(d), Expected) << "node " << Id;
                    }
                    // The nearest staying node before the row that holds it.
                    Integer Parent = -1;
                    for (auto It = Under.begin(); It != Under.end(); ++It)
                        if (It->first < Id && Staying.count(It->first) && It->second.count(Id))
                            Parent = It->first;
                    ASSERT_EQ(Grid->GetParentRow(d), Parent < 0 ? -1 : Grid->DisplRowIndex(RealOf[Parent]))
                        << "row " << Id;
                }
            };
            for (Integer Step = 0; Step < 40 && Grid->RowCount() > 6; ++Step) {
                const auto& Route = Routes[size_t(Pick(Random, 0, Integer(std::size(Routes)) - 1))];
                Route.second(Random, Grid);
                ASSERT_NO_FATAL_FAILURE(Check(Route.first));
            }
            Grid->ExpandAll();
            ASSERT_NO_FATAL_FAILURE(Check("every node open"));
        }
}

} // namespace

// Under a suppressing filter a contracted node's children stay suppressed
// whichever way the filter goes off, and expanding a node leaves the rows
// the filter suppresses suppressed.
TEST_F(NodesTest, ASuppressingFilterAndContractedNodesKeepTheirOwnRows) {
    struct TWay {
        const char* Name;
        void (*Off)(TTestCore*);
    };
    const TWay Ways[] = {
        {"FilterActive off", [](TTestCore* G) { G->SetFilterActive(false); }},
        {"RemoveAllFilters", [](TTestCore* G) { G->RemoveAllFilters(); }},
    };
    // Heights of the displayed rows 1.., "0" for a suppressed row.
    const auto Heights = [&] {
        String S;
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            S += (r > 1 ? u"," : u"") + IntToStr(Grid->RowHeights(r));
        return S;
    };
    for (const TWay& Way : Ways)
        for (const bool FilterFirst : {false, true}) {
            SCOPED_TRACE(std::string(Way.Name) + (FilterFirst ? ", filtered before contracting" : ""));
            Grid->SetFilterActive(false);
            Grid->Filter()->Clear();
            Grid->RemoveAllNodes();
            Grid->SetFilterType(ftSuppress);
            Fill(9);
            for (Integer r = 1; r < 9; ++r) {
                Grid->SetRowHeights(r, 20 + r);
                Grid->SetGridCells(2, r, r == 3 || r == 7 ? u"x" : u"o");
            }
            Grid->AddNode(2, 4); // rows 2..5, row 3 filtered out
            auto Filter = [&] {
                Grid->Filter()->Add(2, u"o", foNONE);
                Grid->SetFilterActive(true);
            };
            if (FilterFirst) Filter();
            Grid->ContractNode(2);
            if (!FilterFirst) Filter();
            EXPECT_EQ(Heights(), u"21,22,0,0,0,26,0,28");
            // Expanding under the filter: row 3 stays suppressed.
            Grid->ExpandNode(2);
            EXPECT_EQ(Heights(), u"21,22,0,24,25,26,0,28");
            Grid->ContractNode(2);
            Way.Off(Grid);
            EXPECT_TRUE(Grid->GetNodeState(2));
            EXPECT_EQ(Heights(), u"21,22,0,0,0,26,27,28");
            Grid->ExpandNode(2);
            EXPECT_EQ(Heights(), u"21,22,23,24,25,26,27,28");
        }
}

// Expanding a node under a suppressing filter gives back the heights of its
// suppressed rows only: a row given a height since keeps it.
TEST_F(NodesTest, ExpandingUnderASuppressingFilterKeepsTheHeightsOfShownRows) {
    Grid->SetFilterType(ftSuppress);
    Fill(9);
    for (Integer r = 1; r < 9; ++r)
        Grid->SetRowHeights(r, 20 + r);
    Grid->AddNode(2, 4);
    Grid->ContractNode(2);
    Grid->SetRowHeights(4, 40);
    Grid->ExpandNode(2);
    EXPECT_EQ(Grid->RowHeights(3), 23);
    EXPECT_EQ(Grid->RowHeights(4), 40);
    EXPECT_EQ(Grid->RowHeights(5), 25);
    EXPECT_EQ(Grid->RowHeights(6), 26);
}

// Under a suppressing filter a contracted node's children are displayed rows
// 0 high: moving, swapping or removing the node takes them along, so that
// expanding it shows them under it, with their own heights.
TEST_F(NodesTest, UnderASuppressingFilterAContractedNodeMovesAndGoesWithItsChildren) {
    struct TCase {
        const char* Name;
        void (*Act)(TTestCore*);
        const char16_t* Expanded; // column 1 down the rows once expanded
    };
    const TCase Cases[] = {
        {"SwapRows node, row", [](TTestCore* G) { G->SwapRows(2, 5); }, u"0,1,5,2,3,4,6,7"},
        {"SwapRows row, node", [](TTestCore* G) { G->SwapRows(1, 2); }, u"0,2,3,4,1,5,6,7"},
        {"SwapRows node, row after a gap", [](TTestCore* G) { G->SwapRows(2, 6); }, u"0,1,6,5,2,3,4,7"},
        {"MoveRow up", [](TTestCore* G) { G->MoveRow(2, 1); }, u"0,2,3,4,1,5,6,7"},
        {"MoveRow down", [](TTestCore* G) { G->MoveRow(2, 3); }, u"0,1,5,2,3,4,6,7"},
        {"MoveRows", [](TTestCore* G) { G->MoveRows(1, 7, 2); }, u"0,5,6,1,2,3,4,7"},
        {"RemoveRows", [](TTestCore* G) { G->RemoveRows(2, 1); }, u"0,1,5,6,7"},
        {"DeleteRows", [](TTestCore* G) { G->DeleteRows(2, 1); }, u"0,1,5,6,7"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->SetFilterType(ftSuppress);
        Grid->RemoveAllNodes();
        Fill(8);
        for (Integer r = 1; r < 8; ++r)
            Grid->SetRowHeights(r, 20 + r);
        Grid->AddNode(2, 3);
        Grid->ContractNode(2);
        Case.Act(Grid);
        Grid->ExpandAll();
        EXPECT_EQ(Shown(), Case.Expanded);
        for (Integer r = 1; r < Grid->RowCount(); ++r)
            EXPECT_EQ(Grid->RowHeights(r), 20 + StrToInt(Grid->GridCells(1, r))) << r;
    }
}

// Every move and swap under a suppressing filter against the same one where
// the children are hidden: the rows end in the same order, every node whole
// with its children right after it. A target among a contracted node's
// children stands for the row after them; a child moves only with its node.
TEST_F(NodesTest, UnderASuppressingFilterMovesKeepEveryNodeWholeAsWhereChildrenAreHidden) {
    // Nodes 2..4 and 7..9, both contracted, in 12 rows.
    auto Child = [](Integer r) { return r == 3 || r == 4 || r == 8 || r == 9; };
    auto AfterChildren = [&](Integer r) { return Child(r) ? (r < 5 ? 5 : 10) : r; };
    auto Hiding = [&](Integer r) { // the displayed index where children are hidden
        Integer d = 0;
        for (Integer k = 0; k < r; ++k)
            d += !Child(k);
        return d;
    };
    // The grid's rows in real order, a node marked with its span.
    auto Order = [](TTestCore* G) {
        String S;
        for (Integer r = 0; r < G->TotalRowCount(); ++r) {
            S += G->AllCells(1, r);
            const Integer d = G->DisplRowIndex(r);
            if (!G->IsHiddenRow(r) && G->IsNode(d)) S += u"[" + IntToStr(G->GetNodeSpan(d)) + u"]";
            S += u" ";
        }
        return S;
    };
    auto Build = [&](bool Suppress) {
        NewGrid();
        Fill(12);
        if (Suppress) Grid->SetFilterType(ftSuppress);
        Grid->AddNode(2, 3);
        Grid->AddNode(7, 3);
        Grid->ContractNode(2);
        Grid->ContractNode(7);
    };
    const String Start = [&] {
        Build(true);
        return Order(Grid);
    }();
    Integer Cases = 0;
    for (const char* Route : {"MoveRow", "MoveRows", "SwapRows"})
        for (Integer From = 1; From < 12; ++From)
            for (Integer To = 1; To <= 12; ++To) {
                const Integer Count = std::string(Route) == "MoveRows" ? 1 + (From + To) % 2 : 1;
                if (std::string(Route) != "MoveRows" && To == 12) continue;
                // A node's own MoveRow names where the node row ends, counted
                // with the children: its own table covers it.
                if (std::string(Route) == "MoveRow" && (From == 2 || From == 7)) continue;
                // The block as it moves: Count counts the rows in view, as
                // where the children are hidden, and a node takes its
                // children along.
                Integer End = From;
                for (Integer InView = 0; End < 12 && (InView < Count || Child(End)); ++End)
                    InView += !Child(End);
                // Targets inside the moving block keep their own meaning.
                if (To >= From && To <= End) continue;
                SCOPED_TRACE(std::string(Route) + " " + std::to_string(From) + " " + std::to_string(To));
                ++Cases;
                Build(true);
                const std::string R = Route;
                if (R == "MoveRow")
                    Grid->MoveRow(From, To);
                else if (R == "MoveRows")
                    Grid->MoveRows(From, To, Count);
                else
                    Grid->SwapRows(From, To);
                const String Suppressed = Order(Grid);
                // Suppressed are the rows under a contracted node, no others.
                for (Integer r = 1; r < 12; ++r) {
                    bool Under = false;
                    for (Integer n = std::max<Integer>(r - 2, 0); n < r; ++n)
                        Under |= Grid->IsNode(n) && Grid->GetNodeState(n) && r < n + Grid->GetNodeSpan(n);
                    EXPECT_EQ(Grid->RowHeights(r) == 0, Under) << "row " << r;
                }
                if (Child(From) || (R == "SwapRows" && Child(To))) {
                    EXPECT_EQ(Suppressed, Start) << "a child moves only with its node";
                    continue;
                }
                Build(false);
                // The same move where the children are hidden; a target among
                // children is the row after them, by every route, as the
                // index of a hidden row names the row displayed after it.
                const Integer HFrom = Hiding(From);
                const Integer HTo = Hiding(AfterChildren(To));
                if (R == "MoveRow")
                    Grid->MoveRow(HFrom, HTo);
                else if (R == "MoveRows")
                    Grid->MoveRows(HFrom, HTo, Hiding(End) - HFrom);
                else
                    Grid->SwapRows(HFrom, HTo);
                EXPECT_EQ(Suppressed, Order(Grid));
            }
    EXPECT_GT(Cases, 200);
}

TEST_F(NodesTest, TheCurrentRowKeepsItsRecordOrGoesToTheRowStandingForItByEveryRoute) {
    // Node 2 spans rows 2 to 5, node 3 rows 3 and 4; column 2 holds "a" on
    // odd rows. The current row is put on a record, rows leave or come back;
    // it then shows the record, or while that is out of view its node row,
    // else the nearest shown row after it, else before it.
    using TStep = std::function<void(TTestCore*)>;
    auto FilterOnA = [](TTestCore* G) {
        G->Filter()->Add(2, u"a", foNONE);
        G->SetFilterActive(true);
    };
    auto Suppressing = [](TTestCore* G) { G->SetFilterType(ftSuppress); };
    struct TCase {
        const char* Name;
        TStep Before;
        const char16_t* Current;
        TStep Act;
        Integer Row;
        const char16_t* Shows;
    };
    const TStep Nothing = [](TTestCore*) {};
    const TCase Cases[] = {
        {"ContractNode hides it", Nothing, u"4", [](TTestCore* G) { G->ContractNode(2); }, 2, u"2"},
        {"its own node contracts", Nothing, u"4", [](TTestCore* G) { G->ContractNode(3); }, 3, u"3"},
        {"an enclosing node contracts over a contracted one", [](TTestCore* G) { G->ContractNode(3); }, u"3",
         [](TTestCore* G) { G->ContractNode(2); }, 2, u"2"},
        {"ContractAll", Nothing, u"5", [](TTestCore* G) { G->ContractAll(); }, 2, u"2"},
        {"ToggleNode", Nothing, u"5", [](TTestCore* G) { G->ToggleNode(2); }, 2, u"2"},
        {"a contraction above it", Nothing, u"8", [](TTestCore* G) { G->ContractNode(2); }, 5, u"8"},
        {"ExpandNode above it", [](TTestCore* G) { G->ContractNode(2); }, u"8",
         [](TTestCore* G) { G->ExpandNode(2); }, 8, u"8"},
        {"ExpandAll above it", [](TTestCore* G) { G->ContractAll(); }, u"8",
         [](TTestCore* G) { G->ExpandAll(); }, 8, u"8"},
        {"HideRows hides it", Nothing, u"6", [](TTestCore* G) { G->HideRows(6, 7); }, 6, u"8"},
        {"HideRows hides it and every row after it", Nothing, u"11",
         [](TTestCore* G) { G->HideRows(10, 11); }, 9, u"9"},
        {"HideRows above it", Nothing, u"9", [](TTestCore* G) { G->HideRows(6, 7); }, 7, u"9"},
        {"UnHideRows above it", [](TTestCore* G) { G->HideRows(6, 7); }, u"9",
         [](TTestCore* G) { G->UnHideRows(6, 7); }, 9, u"9"},
        {"UnHideRowsAll above it", [](TTestCore* G) { G->HideRows(6, 7); }, u"9",
         [](TTestCore* G) { G->UnHideRowsAll(); }, 9, u"9"},
        {"a filter hides it", Nothing, u"6", FilterOnA, 5, u"7"},
        {"a filter hides it and the row after it is shown", Nothing, u"10", FilterOnA, 7, u"11"},
        {"a filter goes off", FilterOnA, u"9", [](TTestCore* G) { G->SetFilterActive(false); }, 9, u"9"},
        {"a suppressing filter suppresses it", Suppressing, u"6", FilterOnA, 7, u"7"},
        {"a suppressing contraction", Suppressing, u"4", [](TTestCore* G) { G->ContractNode(2); }, 2, u"2"},
        {"a suppressing node opens above it",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->ContractNode(2);
         },
         u"8", [](TTestCore* G) { G->ExpandNode(2); }, 8, u"8"},
        {"a suppressing filter goes off",
         [&](TTestCore* G) {
             Suppressing(G);
             FilterOnA(G);
         },
         u"7", [](TTestCore* G) { G->SetFilterActive(false); }, 7, u"7"},
        {"ExpandNode above it with row select",
         [](TTestCore* G) {
             TGridOptions Options = G->Options();
             Options.Include(goRowSelect);
             G->SetOptions(Options);
             G->ContractNode(2);
         },
         u"8", [](TTestCore* G) { G->ExpandNode(2); }, 8, u"8"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        NewGrid();
        Fill(12);
        for (Integer r = 1; r < 12; ++r)
            Grid->SetGridCells(2, r, r % 2 ? u"a" : u"b");
        Grid->AddNode(2, 4);
        Grid->AddNode(3, 2);
        Case.Before(Grid);
        Integer At = -1;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->GridCells(1, r) == Case.Current) At = r;
        ASSERT_GE(At, 1);
        Grid->MoveToCell(1, At);
        ASSERT_EQ(Grid->Row(), At);
        Case.Act(Grid);
        EXPECT_EQ(Grid->GridCells(1, Grid->Row()), String(Case.Shows)) << Utf8(Shown());
        EXPECT_EQ(Grid->Row(), Case.Row) << Utf8(Shown());
        EXPECT_EQ(Grid->Col(), 1) << "the current column stays";
    }
}
