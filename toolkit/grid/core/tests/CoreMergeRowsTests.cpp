// Merges keep the real rows they were laid on: through rows hidden and shown
// again (by HideRows, filters of either way and their levels, narrowing
// down, nodes contracted and expanded, spans crossing each other), through
// rows becoming footer rows (cut back to the body rows), and SplitAllCells
// reaches every merge, whatever is out of view.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class MergeRowsTest : public CoreTest {
protected:
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }
    // Column 1 of real row r holds r (row 0 "H"), column 2 "a"+r on odd
    // rows and "b"+r on even ones, column 3 "c"+r.
    void Fill(Integer Rows) {
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetGridCells(1, r, r == 0 ? String(u"H") : IntToStr(r));
            Grid->SetGridCells(2, r, (r % 2 ? u"a" : u"b") + IntToStr(r));
            Grid->SetGridCells(3, r, u"c" + IntToStr(r));
        }
    }
    // Column Col down the displayed rows.
    std::string Column(Integer Col) {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) S += (r ? "," : "") + Utf8(Grid->Cells(Col, r));
        return S;
    }
    // Each displayed merge by its first cell and its last: "c,r-c,r".
    std::string Merges() {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            for (Integer c = 0; c < Grid->ColCount(); ++c)
                if (Grid->IsMergedCell(c, r) && Grid->BaseCell(c, r) == TPoint(c, r)) {
                    const TPoint Span = Grid->CellSpan(c, r);
                    S += (S.empty() ? "" : " ") + std::to_string(c) + "," + std::to_string(r) + "-" +
                         std::to_string(c + Span.X) + "," + std::to_string(r + Span.Y);
                }
        return S;
    }
};

// A merge laid beside rows that a contraction, a narrowing down and a filter
// take out of view keeps its two rows when they all come back: it never
// grows over the rows given back below it, nor into the footer row.
TEST_F(MergeRowsTest, AMergeKeepsItsRowsWhenFilterLevelsAndANodeGiveRowsBack) {
    NewGrid();
    Fill(14);
    Grid->SetGridCells(1, 13, u"F");
    Grid->SetFixedFooters(1);
    Grid->InsertRows(3, 1);
    Grid->SetCells(1, 3, u"100");
    Grid->SetCells(2, 3, u"b");
    Grid->SetCells(3, 3, u"a");
    Grid->RemoveRows(5, 1);
    Grid->MergeCells(3, 6, 1, 2); // column 3, rows 6..7 ("c5", "c6")
    Grid->InsertRows(5, 1);       // the merge now on rows 7..8
    Grid->SetCells(1, 5, u"101");
    Grid->SetCells(2, 5, u"b");
    Grid->SetCells(3, 5, u"a");
    Grid->AddNode(7, 4);
    Grid->ContractNode(7);
    Grid->NarrowDown(u"8", 1);
    Grid->Filter()->Clear();
    Grid->Filter()->Add(2, u"a*", foNONE);
    Grid->ApplyFilter();
    Grid->ExpandNode(7);
    Grid->RemoveLastFilter();
    const Integer Footer = Grid->RowCount() - 1;
    EXPECT_FALSE(Grid->IsMergedCell(3, Footer));
    EXPECT_EQ(Utf8(Grid->Cells(3, Footer)), "c13");
    Grid->RemoveAllFilters();
    Grid->UnHideRowsAll();
    EXPECT_EQ(Merges(), "3,7-3,8");
    EXPECT_EQ(Column(3), "c0,c1,c2,a,c3,a,c5,c6,c6,c8,c9,c10,c11,c12,c13");
    EXPECT_FALSE(Grid->IsMergedCell(3, Grid->RowCount() - 1));
    Grid->SplitAllCells();
    EXPECT_EQ(Column(3), "c0,c1,c2,a,c3,a,c5,c6,c7,c8,c9,c10,c11,c12,c13");
}

// SplitAllCells ends every merge, also one whose first row (or every row) is
// out of view, whichever way it went: every cell reads its own text when
// the rows come back.
TEST_F(MergeRowsTest, SplitAllCellsReachesMergesWhoseRowsAreOutOfView) {
    struct TCase {
        const char* Name;
        std::function<void(TTestCore*)> Hide;
    };
    const TCase Cases[] = {
        {"the first row hidden", [](TTestCore* G) { G->HideRows(3, 3); }},
        {"the whole merge hidden", [](TTestCore* G) { G->HideRows(3, 5); }},
        {"the last row hidden", [](TTestCore* G) { G->HideRows(5, 5); }},
        {"the first row filtered out",
         [](TTestCore* G) {
             G->Filter()->Clear();
             G->Filter()->Add(2, u"b*", foNONE);
             G->SetFilterActive(true);
         }},
        {"the first row suppressed by a filter",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->Filter()->Clear();
             G->Filter()->Add(2, u"b*", foNONE);
             G->SetFilterActive(true);
         }},
        {"the rows under a contracted node",
         [](TTestCore* G) {
             G->AddNode(2, 3);
             G->ContractNode(2);
         }},
        {"the rows under a node contracted by suppressing",
         [](TTestCore* G) {
             G->SetFilterType(ftSuppress);
             G->AddNode(2, 3);
             G->ContractNode(2);
         }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewGrid();
        Fill(8);
        Grid->MergeCells(3, 3, 1, 3); // rows 3..5
        Grid->MergeCells(1, 6, 2, 1); // columns 1..2 of row 6
        C.Hide(Grid);
        Grid->SplitAllCells();
        Grid->RemoveAllFilters();
        Grid->ExpandAll();
        Grid->UnHideRowsAll();
        EXPECT_EQ(Merges(), "");
        EXPECT_EQ(Column(1), "H,1,2,3,4,5,6,7");
        EXPECT_EQ(Column(2), "b0,a1,b2,a3,b4,a5,b6,a7");
        EXPECT_EQ(Column(3), "c0,c1,c2,c3,c4,c5,c6,c7");
    }
}

// Rows that become footer rows take no part in a merge laid over body rows
// before: it is cut back to its body rows (one left a single cell is no
// merge), every cell reading its own text, whichever way the footer grows.
TEST_F(MergeRowsTest, RowsBecomingFooterRowsLeaveTheMergesOverThem) {
    struct TCase {
        const char* Name;
        Integer Rows;
        Integer Row, SpanY; // the merge, in column 2
        std::function<void(TTestCore*)> Edit;
        const char* MergesAfter;
        const char* Column2;
    };
    const TCase Cases[] = {
        {"a fixed footer row set", 8, 5, 3, [](TTestCore* G) { G->SetFixedFooters(1); }, "2,5-2,6",
         "b0,a1,b2,a3,b4,a5,a5,a7"},
        {"three fixed footer rows set", 9, 3, 4, [](TTestCore* G) { G->SetFixedFooters(3); }, "2,3-2,5",
         "b0,a1,b2,a3,a3,a3,b6,a7,b8"},
        {"every row of it a footer row, where it stays", 8, 6, 2, [](TTestCore* G) { G->SetFixedFooters(2); },
         "2,6-2,7", "b0,a1,b2,a3,b4,a5,b6,b6"},
        {"the floating footer shown", 8, 5, 3, [](TTestCore* G) { G->FloatingFooter()->SetVisible(true); },
         "2,5-2,6", "b0,a1,b2,a3,b4,a5,a5,a7"},
        {"a row inserted at the footer start", 8, 5, 2,
         [](TTestCore* G) {
             G->SetFixedFooters(1);
             G->InsertRows(7, 1);
         },
         "2,5-2,6", "b0,a1,b2,a3,b4,a5,a5,,a7"},
        {"a row added before the footer", 8, 5, 2,
         [](TTestCore* G) {
             G->SetFixedFooters(1);
             G->AddRow();
         },
         "2,5-2,6", "b0,a1,b2,a3,b4,a5,a5,,a7"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewGrid();
        Fill(C.Rows);
        Grid->MergeCells(2, C.Row, 1, C.SpanY);
        C.Edit(Grid);
        EXPECT_EQ(Merges(), C.MergesAfter);
        EXPECT_EQ(Column(2), C.Column2);
        const Integer Footers =
            Grid->FixedFooters() > 0 ? Grid->FixedFooters() : Grid->FloatingFooter()->Visible() ? 1 : 0;
        const Integer FooterStart = Grid->RowCount() - Footers;
        for (Integer r = FooterStart; r < Grid->RowCount(); ++r)
            if (Grid->IsMergedCell(2, r)) {
                EXPECT_GE(Grid->BaseCell(2, r).Y, FooterStart) << "footer row " << r;
            }
        Grid->SplitAllCells();
        EXPECT_EQ(Merges(), "");
    }
}

// Nodes whose spans cross, contracted one after the other and opened again:
// a merge on their rows comes back on the rows it was laid on.
TEST_F(MergeRowsTest, AMergeOnRowsOfCrossingNodeSpansStaysOnItsRows) {
    struct TCase {
        const char* Name;
        Integer Col, Row, SpanX, SpanY;
        const char* Column1;
        const char* Column2;
    };
    // The nodes at 3 (rows 3..5) and at 4 (rows 4..6).
    const TCase Cases[] = {
        {"across the inner node row", 2, 4, 2, 1, "H,1,2,3,4,5,6,7,8,9", "b0,a1,b2,a3,b4,a5,b6,a7,b8,a9"},
        {"down from the inner node row", 1, 4, 1, 2, "H,1,2,3,4,4,6,7,8,9", "b0,a1,b2,a3,b4,a5,b6,a7,b8,a9"},
        {"down over both spans' last rows", 1, 5, 1, 2, "H,1,2,3,4,5,5,7,8,9", "b0,a1,b2,a3,b4,a5,b6,a7,b8,a9"},
        {"down from past the spans", 2, 6, 1, 2, "H,1,2,3,4,5,6,7,8,9", "b0,a1,b2,a3,b4,a5,b6,b6,b8,a9"},
    };
    for (const TGridFilterType Way : {ftHide, ftSuppress})
        for (const TCase& C : Cases) {
            SCOPED_TRACE(std::string(Way == ftHide ? "hiding, " : "suppressing, ") + C.Name);
            NewGrid();
            Fill(10);
            Grid->SetFilterType(Way);
            Grid->AddNode(3, 3);
            Grid->AddNode(4, 3);
            Grid->MergeCells(C.Col, C.Row, C.SpanX, C.SpanY);
            const std::string Laid = Merges();
            Grid->ContractNode(4);
            Grid->ContractNode(3);
            Grid->ExpandAll();
            EXPECT_EQ(Merges(), Laid);
            EXPECT_EQ(Column(1), C.Column1);
            EXPECT_EQ(Column(2), C.Column2);
            Grid->SplitAllCells();
            EXPECT_EQ(Column(1), "H,1,2,3,4,5,6,7,8,9");
            EXPECT_EQ(Column(2), "b0,a1,b2,a3,b4,a5,b6,a7,b8,a9");
        }
}

// Every way rows leave the display and come back, over merges with their
// first row, their last row or all their rows leaving, and a merge beside
// the footer row: while the rows are out no merge reaches into the footer
// row, and back, every merge covers the rows it was laid on, showing its
// text, and SplitAllCells leaves every cell its own text.
TEST_F(MergeRowsTest, MergesCoverTheirOwnRowsAfterRowsLeaveAndComeBackEveryWay) {
    struct TShape {
        const char* Name;
        Integer Row, SpanY; // the merge, in column 3
        Integer OutFirst, OutLast;
    };
    // Nine rows, the last a footer row.
    const TShape Shapes[] = {
        {"its first row out", 3, 3, 3, 3},
        {"its last row out", 3, 3, 5, 5},
        {"all its rows out", 3, 3, 3, 5},
        {"beside the footer row, its last row out", 6, 2, 7, 7},
    };
    struct TWay {
        const char* Name;
        std::function<void(TTestCore*, Integer, Integer)> Leave;
        std::function<void(TTestCore*, Integer)> Back;
    };
    // Column 2 reads "out" on the rows that leave, "in" and the row number
    // on the others; a node leaving rows stands on the row before them.
    const auto FilterOut = [](TTestCore* G) {
        G->Filter()->Clear();
        G->Filter()->Add(2, u"!out", foNONE);
        G->SetFilterActive(true);
    };
    const TWay Ways[] = {
        {"HideRows, UnHideRowsAll", [](TTestCore* G, Integer F, Integer L) { G->HideRows(F, L); },
         [](TTestCore* G, Integer) { G->UnHideRowsAll(); }},
        {"a hiding filter, RemoveLastFilter", [&](TTestCore* G, Integer, Integer) { FilterOut(G); },
         [](TTestCore* G, Integer) { G->RemoveLastFilter(); }},
        {"a suppressing filter, RemoveAllFilters",
         [&](TTestCore* G, Integer, Integer) {
             G->SetFilterType(ftSuppress);
             FilterOut(G);
         },
         [](TTestCore* G, Integer) { G->RemoveAllFilters(); }},
        {"NarrowDown, emptied", [](TTestCore* G, Integer, Integer) { G->NarrowDown(u"in", 2); },
         [](TTestCore* G, Integer) { G->NarrowDown(u"", 2); }},
        {"a node contracted, expanded",
         [](TTestCore* G, Integer F, Integer L) {
             G->AddNode(F - 1, L - F + 2);
             G->ContractNode(F - 1);
         },
         [](TTestCore* G, Integer Node) { G->ExpandNode(Node); }},
        {"a node contracted by suppressing, expanded",
         [](TTestCore* G, Integer F, Integer L) {
             G->SetFilterType(ftSuppress);
             G->AddNode(F - 1, L - F + 2);
             G->ContractNode(F - 1);
         },
         [](TTestCore* G, Integer Node) { G->ExpandNode(Node); }},
        {"a node contracted under a filter, expanded, the filter removed",
         [&](TTestCore* G, Integer F, Integer L) {
             G->AddNode(F - 1, L - F + 2);
             G->ContractNode(F - 1);
             FilterOut(G);
         },
         [](TTestCore* G, Integer Node) {
             G->ExpandNode(Node);
             G->RemoveLastFilter();
         }},
    };
    for (const TWay& W : Ways)
        for (const TShape& Sh : Shapes) {
            SCOPED_TRACE(std::string(W.Name) + ", " + Sh.Name);
            NewGrid();
            Fill(9);
            std::string Own3 = "c0", Own2 = "b0";
            for (Integer r = 1; r < 9; ++r) {
                const bool Out = r >= Sh.OutFirst && r <= Sh.OutLast;
                Grid->SetGridCells(2, r, Out ? String(u"out") : u"in" + IntToStr(r));
                Own2 += "," + (Out ? std::string("out") : "in" + std::to_string(r));
                Own3 += ",c" + std::to_string(r);
            }
            Grid->SetFixedFooters(1);
            Grid->MergeCells(3, Sh.Row, 1, Sh.SpanY);
            Grid->MergeCells(1, 1, 1, 2); // rows 1..2, never out
            const std::string Laid = Merges(), Shown3 = Column(3), Shown1 = Column(1);
            W.Leave(Grid, Sh.OutFirst, Sh.OutLast);
            EXPECT_EQ(Utf8(Grid->Cells(3, Grid->RowCount() - 1)), "c8");
            EXPECT_FALSE(Grid->IsMergedCell(3, Grid->RowCount() - 1));
            W.Back(Grid, Sh.OutFirst - 1);
            EXPECT_EQ(Merges(), Laid);
            EXPECT_EQ(Column(3), Shown3);
            EXPECT_EQ(Column(1), Shown1);
            Grid->SplitAllCells();
            Grid->RemoveAllFilters();
            Grid->ExpandAll();
            Grid->UnHideRowsAll();
            EXPECT_EQ(Merges(), "");
            EXPECT_EQ(Column(3), Own3);
            EXPECT_EQ(Column(2), Own2);
            EXPECT_EQ(Column(1), "H,1,2,3,4,5,6,7,8");
        }
}

} // namespace

namespace {

// An outer node contracted over a contracted inner node whose span reaches
// past its own opens the inner one first: the merge in the inner node's
// rows, its first row hidden with the outer node's rows, shows its own text
// in the row standing in for it, and is the same merge once all is open.
TEST_F(MergeRowsTest, AnOuterNodeContractedOverACrossingInnerOneKeepsTheMergeInItsRows) {
    for (const TGridFilterType Way : {ftHide, ftSuppress}) {
        SCOPED_TRACE(Way == ftHide ? "hiding" : "suppressing");
        NewGrid();
        Fill(10);
        Grid->SetFilterType(Way);
        Grid->AddNode(3, 4);           // rows 3..6
        Grid->AddNode(5, 4);           // rows 5..8
        Grid->MergeCells(3, 5, 1, 3);  // column 3, rows 5..7
        const std::string Laid = Merges(), LaidColumn = Column(3);
        Grid->ContractNode(5);
        Grid->ContractNode(3);
        if (Way == ftHide) {
            EXPECT_EQ(Column(1), "H,1,2,3,7,8,9");
            EXPECT_EQ(Column(3), "c0,c1,c2,c3,c5,c8,c9");
        }
        Grid->ExpandAll();
        EXPECT_EQ(Merges(), Laid);
        EXPECT_EQ(Column(3), LaidColumn);
        EXPECT_EQ(Column(1), "H,1,2,3,4,5,6,7,8,9");
    }
}

} // namespace
