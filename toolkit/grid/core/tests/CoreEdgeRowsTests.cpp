// Merges, nodes and footer rows where they meet: a merge whose first cell is
// hidden written out and read back, node spans crossing each other under a
// contraction of either way, rows moved beside a contracted node next to
// the footer rows, and merges reaching into the footer rows.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/Stream.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class EdgeRowsTest : public CoreTest {
protected:
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }
    // Column 1 of real row r holds "r", column 2 "x"+r.
    void Fill(Integer Rows) {
        Grid->SetColCount(3);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetGridCells(1, r, IntToStr(r));
            Grid->SetGridCells(2, r, u"x" + IntToStr(r));
        }
    }
    // Column Col down the displayed rows.
    std::string Column(Integer Col) {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) S += (r ? "," : "") + Utf8(Grid->GridCells(Col, r));
        return S;
    }
    std::string Heights() {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) S += (r ? "," : "") + std::to_string(Grid->RowHeights(r));
        return S;
    }
    std::string AllShownAtDefault() {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            S += (r ? "," : "") + std::to_string(Grid->DefaultRowHeight());
        return S;
    }
    void SaveAndLoad() {
        TMemoryStream Stream;
        Grid->SaveToStream(&Stream);
        Stream.SetPosition(0);
        Grid->LoadFromStream(&Stream);
    }
};

// A merge whose first cell is hidden has its text kept there; the cells
// standing in for it keep their own texts aside, and those are the ones
// written out.
TEST_F(EdgeRowsTest, SavingAMergeWithItsFirstCellHiddenKeepsEveryCellsOwnText) {
    struct TCase {
        const char* Name;
        Integer Col, Row, SpanX, SpanY, HideFrom, HideTo;
        const char* Column1;
        const char* Column2;
    };
    const TCase Cases[] = {
        {"two rows, the first hidden", 1, 1, 1, 2, 1, 1, "0,M,O,3,4,5", "x0,x1,x2,x3,x4,x5"},
        {"three rows, the first two hidden", 1, 1, 1, 3, 1, 2, "0,M,O,O3,4,5", "x0,x1,x2,x3,x4,x5"},
        {"two columns, two rows, the first hidden", 1, 2, 2, 2, 2, 2, "0,1,M,O3,4,5", "x0,x1,x2,x3,x4,x5"},
        {"two rows, both shown", 1, 1, 1, 2, 4, 4, "0,M,O,3,4,5", "x0,x1,x2,x3,x4,x5"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewGrid();
        Fill(6);
        Grid->SetGridCells(C.Col, C.Row, u"M");
        for (Integer r = C.Row + 1; r < C.Row + C.SpanY; ++r) Grid->SetGridCells(C.Col, r, r == 2 ? u"O" : u"O3");
        Grid->MergeCells(C.Col, C.Row, C.SpanX, C.SpanY);
        Grid->HideRows(C.HideFrom, C.HideTo);
        SaveAndLoad();
        Grid->UnHideRowsAll();
        Grid->SplitAllCells();
        EXPECT_EQ(Column(1), C.Column1);
        EXPECT_EQ(Column(2), C.Column2);
        // A second round trip writes the same texts again.
        SaveAndLoad();
        EXPECT_EQ(Column(1), C.Column1);
    }
}

// Two nodes whose spans cross (2..4 and 3..5), contracted either way, and
// every way of opening them: each row shows again at its height, both nodes
// open, and every text in its place.
TEST_F(EdgeRowsTest, CrossingNodeSpansOpenEveryRowWhicheverWayTheyOpen) {
    struct TOpen {
        const char* Name;
        std::function<void(TTestCore*)> Open;
        bool NodesStay;
    };
    const TOpen Opens[] = {
        {"ExpandAll", [](TTestCore* G) { G->ExpandAll(); }, true},
        {"ExpandNode outer, inner", [](TTestCore* G) { G->ExpandNode(2), G->ExpandNode(3); }, true},
        {"ExpandNode inner, outer", [](TTestCore* G) { G->ExpandNode(3), G->ExpandNode(2); }, true},
        {"ExpandNode outer alone", [](TTestCore* G) { G->ExpandNode(2); }, true},
        {"RemoveAllNodes", [](TTestCore* G) { G->RemoveAllNodes(); }, false},
        {"RemoveNode outer, inner", [](TTestCore* G) { G->RemoveNode(2), G->RemoveNode(3); }, false},
    };
    struct TContract {
        const char* Name;
        std::function<void(TTestCore*)> Contract;
    };
    const TContract Contracts[] = {
        {"ContractAll", [](TTestCore* G) { G->ContractAll(); }},
        {"ContractNode inner, outer", [](TTestCore* G) { G->ContractNode(3), G->ContractNode(2); }},
        {"ContractNode outer, inner", [](TTestCore* G) { G->ContractNode(2), G->ContractNode(3); }},
    };
    for (const bool Suppressing : {true, false})
        for (const TContract& C : Contracts)
            for (const TOpen& O : Opens) {
                SCOPED_TRACE(std::string(Suppressing ? "suppressing, " : "hiding, ") + C.Name + ", " + O.Name);
                NewGrid();
                Fill(8);
                if (Suppressing) Grid->SetFilterType(ftSuppress);
                Grid->AddNode(2, 3);
                Grid->AddNode(3, 3);
                C.Contract(Grid);
                O.Open(Grid);
                EXPECT_EQ(Grid->RowCount(), 8);
                EXPECT_EQ(Column(2), "x0,x1,x2,x3,x4,x5,x6,x7");
                EXPECT_EQ(Heights(), AllShownAtDefault());
                EXPECT_EQ(Grid->NumNodes(), O.NodesStay ? 2 : 0);
                if (O.NodesStay) {
                    EXPECT_FALSE(Grid->GetNodeState(2));
                    EXPECT_FALSE(Grid->GetNodeState(3));
                }
            }
}

// A row moved to beside a contracted node whose span reaches the footer
// rows lands above them; the footer rows stay the last ones, unmoved.
TEST_F(EdgeRowsTest, ARowMovedBesideAContractedNodeLandsAboveTheFooterRows) {
    struct TCase {
        const char* Name;
        Integer FixedFooters;
        bool Floating;
        Integer From, To;
        const char* Column2;
    };
    const TCase Cases[] = {
        {"one fixed footer row, down past the node", 1, false, 2, 5, "x0,x1,x3,x4,x5,x6,x2,x7"},
        {"one fixed footer row, to the last body row", 1, false, 2, 6, "x0,x1,x3,x4,x5,x6,x2,x7"},
        {"one fixed footer row, onto the footer row", 1, false, 2, 7, "x0,x1,x3,x4,x5,x6,x2,x7"},
        {"floating footer, down past the node", 0, true, 2, 5, "x0,x1,x3,x4,x5,x6,x2,x7"},
        {"two fixed footer rows, down past the node", 2, false, 1, 4, "x0,x2,x3,x4,x5,x1,x6,x7"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewGrid();
        Fill(8);
        Grid->SetFixedFooters(C.FixedFooters);
        Grid->FloatingFooter()->SetVisible(C.Floating);
        Grid->SetFilterType(ftSuppress);
        const Integer Node = C.FixedFooters == 2 ? 3 : 4;
        Grid->AddNode(Node, 4); // reaching into the footer rows
        Grid->ContractNode(Node);
        Grid->MoveRow(C.From, C.To);
        EXPECT_EQ(Column(2), C.Column2);
        const Integer Footers = C.Floating ? 1 : C.FixedFooters;
        for (Integer f = 0; f < Footers; ++f) {
            const Integer r = Grid->RowCount() - Footers + f;
            EXPECT_EQ(Utf8(Grid->GridCells(2, r)), "x" + std::to_string(8 - Footers + f));
            EXPECT_EQ(Grid->RowHeights(r), Grid->DefaultRowHeight()) << r;
        }
        EXPECT_TRUE(Grid->GetNodeState(Node - 1)) << "the node moved up a row, contracted";
        Grid->ExpandNode(Node - 1);
        EXPECT_EQ(Heights(), AllShownAtDefault());
    }
}

// A merge reaching from the normal rows into the footer rows changes
// nothing; merges among the normal rows, or among the footer rows alone, are
// made.
TEST_F(EdgeRowsTest, AMergeReachingIntoTheFooterRowsIsRefused) {
    struct TCase {
        const char* Name;
        Integer FixedFooters;
        bool Floating;
        Integer Col, Row, SpanX, SpanY;
        bool Made;
    };
    const TCase Cases[] = {
        {"last body row and the fixed footer row", 1, false, 1, 6, 1, 2, false},
        {"body rows and the floating footer's row", 0, true, 1, 5, 2, 3, false},
        {"a block reaching past the last row", 2, false, 0, 4, 3, 9, false},
        {"body rows above the fixed footer row", 1, false, 1, 5, 2, 2, true},
        {"the two fixed footer rows alone", 2, false, 1, 6, 2, 2, true},
        {"body rows with no footer", 0, false, 1, 6, 1, 2, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewGrid();
        Fill(8);
        Grid->SetFixedFooters(C.FixedFooters);
        Grid->FloatingFooter()->SetVisible(C.Floating);
        Grid->MergeCells(C.Col, C.Row, C.SpanX, C.SpanY);
        Integer Merged = 0;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c) Merged += Grid->IsMergedCell(c, r);
        EXPECT_EQ(Merged, C.Made ? C.SpanX * C.SpanY : 0);
        EXPECT_EQ(Column(1), "0,1,2,3,4,5,6,7");
        EXPECT_EQ(Column(2), "x0,x1,x2,x3,x4,x5,x6,x7");
    }
}

// Rows inserted among the children of nodes contracted by suppressing are
// the children of every node around them: the spans grow, the new rows stay
// out of view with their neighbours and come back when the nodes open.
TEST_F(EdgeRowsTest, RowsInsertedUnderASuppressingContractionGrowTheSpansAroundThem) {
    struct TCase {
        const char* Name;
        Integer At, Count;
        Integer OuterSpan, InnerSpan; // after the insertion
    };
    // The outer node at 2 spans 2..7, the inner one at 3 spans 3..5.
    const TCase Cases[] = {
        {"one row under both", 4, 1, 7, 4},
        {"two rows under both", 5, 2, 8, 5},
        {"one row under the outer node alone", 7, 1, 7, 3},
        {"one row before the inner node's last child", 5, 1, 7, 4},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewGrid();
        Fill(10);
        Grid->SetFilterType(ftSuppress);
        Grid->AddNode(2, 6);
        Grid->AddNode(3, 3);
        Grid->ContractAll();
        Grid->InsertRows(C.At, C.Count);
        EXPECT_EQ(Grid->GetNodeSpan(2), C.OuterSpan);
        EXPECT_EQ(Grid->GetNodeSpan(3), C.InnerSpan);
        for (Integer r = C.At; r < C.At + C.Count; ++r) EXPECT_EQ(Grid->RowHeights(r), 0) << r;
        Grid->ExpandAll();
        EXPECT_EQ(Grid->RowCount(), 10 + C.Count);
        EXPECT_EQ(Heights(), AllShownAtDefault());
    }
}

// A merge's first cell and the cell that stood in for it, both hidden: a
// text written into the first cell is the merge's, and it is the one the
// merge shows when they meet again, whichever way the rows come back.
TEST_F(EdgeRowsTest, ATextWrittenIntoAHiddenFirstCellOutlivesTheCellThatStoodInForIt) {
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
        Integer Col; // the merge's column after the edit
    };
    const TRoute Routes[] = {
        {"rows shown again", [](TTestCore*) {}, 1},
        {"a column before it removed", [](TTestCore* G) { G->RemoveCols(0, 1); }, 0},
        {"the node column removed, nodes over the rows below",
         [](TTestCore* G) {
             G->AddNode(3, 2);
             G->RemoveCols(0, 1);
         },
         0},
        {"a column inserted before it", [](TTestCore* G) { G->InsertCols(0, 1); }, 2},
    };
    for (const TRoute& R : Routes) {
        SCOPED_TRACE(R.Name);
        NewGrid();
        Fill(6);
        Grid->SetGridCells(1, 1, u"M");
        Grid->SetGridCells(1, 2, u"O");
        Grid->MergeCells(1, 1, 1, 2);
        Grid->HideRows(1, 1); // row 2 stands in, showing "M"
        EXPECT_EQ(Utf8(Grid->GridCells(1, 1)), "M");
        Grid->HideRows(2, 2);
        Grid->SetAllCells(1, 1, u"N");
        EXPECT_EQ(Utf8(Grid->AllCells(1, 1)), "N");
        EXPECT_EQ(Utf8(Grid->AllCells(1, 2)), "O");
        R.Edit(Grid);
        Grid->UnHideRowsAll();
        EXPECT_EQ(Utf8(Grid->GridCells(R.Col, 1)), "N") << "the merge's text";
        Grid->SplitAllCells();
        EXPECT_EQ(Column(R.Col), "0,N,O,3,4,5");
    }
}

} // namespace

// Loading another grid's cells (from its stream, or assigned) over a grid
// with merges: every cell reads what was loaded, and no old merge is left
// over them.
TEST_F(EdgeRowsTest, LoadedCellsReadWhatWasLoadedWithNoOldMergeOverThem) {
    for (const bool Assigned : {false, true}) {
        SCOPED_TRACE(Assigned ? "assigned" : "loaded from a stream");
        NewGrid();
        Fill(6);
        Grid->MergeCells(2, 1, 1, 3); // down column 2
        Grid->MergeCells(0, 4, 2, 1); // across columns 0 and 1
        auto* Source = Create<TTestCore>(Form);
        Source->SetParent(Form);
        Source->SetColCount(3);
        Source->SetRowCount(6);
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 3; ++c) Source->SetGridCells(c, r, u"s" + IntToStr(c) + IntToStr(r));
        if (Assigned) {
            Grid->AssignCells(Source);
        } else {
            TMemoryStream Stream;
            Source->SaveToStream(&Stream);
            Stream.SetPosition(0);
            Grid->LoadFromStream(&Stream);
        }
        for (Integer r = 0; r < 6; ++r)
            for (Integer c = 0; c < 3; ++c) {
                EXPECT_EQ(Utf8(Grid->Cells(c, r)), Utf8(Source->Cells(c, r))) << c << "," << r;
                EXPECT_FALSE(Grid->IsMergedCell(c, r)) << c << "," << r;
            }
        Free(Source);
    }
}
