// Rows, columns and their records through edits, sorts and searches on
// grids whose rows are partly out of view.

#include "CoreTestSupport.h"
#include "OutOfViewRecordsTest.h"
#include "RecordGridsSupport.h"
#include "rtl/Convert.h"
#include "rtl/FormatSettings.h"
#include "rtl/Stream.h"
#include "rtltesting/ChildRun.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <vector>

class RecordsKeptTest : public CoreTest {
protected:
    // Column Col of every displayed row, joined with "|".
    static String ColumnText(TTestCore* G, Integer Col) {
        String S;
        for (Integer r = 0; r < G->RowCount(); ++r) S += (r ? u"|" : u"") + G->Cells(Col, r);
        return S;
    }
    // Column Col of every real row, joined with "|".
    static String AllColumnText(TTestCore* G, Integer Col) {
        String S;
        for (Integer r = 0; r < G->TotalRowCount(); ++r) S += (r ? u"|" : u"") + G->AllCells(Col, r);
        return S;
    }
};

// --- Rows out of view by either filter type fare alike ---

// A sort leaves the rows kept out by a filter where they were, whichever way
// the filter keeps them out.
TEST_F(RecordsKeptTest, SortingAFilteredGridGivesOneOrderForBothFilterTypes) {
    TTestCore* H = TenRecordsGrid(Form, ftHide, true);
    TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
    H->Sort(2, sdDescending);
    S->Sort(2, sdDescending);
    ShowEverything(H);
    ShowEverything(S);
    EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1));
}

// Calculations over a column count only the rows in view, whichever way the
// others are kept out.
TEST_F(RecordsKeptTest, ColumnCalculationsLeaveSuppressedRowsOutLikeHiddenOnes) {
    TTestCore* H = TenRecordsGrid(Form, ftHide, true);
    TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
    EXPECT_EQ(S->ColumnSum(2), H->ColumnSum(2));
    EXPECT_EQ(S->ColumnMin(2), H->ColumnMin(2));
    EXPECT_EQ(S->ColumnMax(2), H->ColumnMax(2));
    EXPECT_EQ(S->ColumnAvg(2), H->ColumnAvg(2));
}

// A search without fnIncludeHiddenRows finds only the rows in view.
TEST_F(RecordsKeptTest, SearchLeavesSuppressedRowsOutLikeHiddenOnes) {
    TTestCore* H = TenRecordsGrid(Form, ftHide, true);
    TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
    Integer NH = 0, NS = 0;
    H->FindAll(u"r", TFindParams{}, NH);
    S->FindAll(u"r", TFindParams{}, NS);
    EXPECT_EQ(NS, NH);
    EXPECT_EQ(S->Replace(u"r", u"R", TFindParams{fnMatchCase}), H->Replace(u"r", u"R", TFindParams{fnMatchCase}));
    ShowEverything(H);
    ShowEverything(S);
    EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1));
}

TEST_F(RecordsKeptTest, RemovingDuplicatesLeavesSuppressedRowsLikeHiddenOnes) {
    TTestCore* H = TenRecordsGrid(Form, ftHide, true);
    TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
    H->RemoveDuplicates(2, false);
    S->RemoveDuplicates(2, false);
    ShowEverything(H);
    ShowEverything(S);
    EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1));
}

TEST_F(RecordsKeptTest, SelectAllAndRemoveSelectedLeaveSuppressedRowsLikeHiddenOnes) {
    for (bool Disjunct : {false, true}) {
        TTestCore* H = TenRecordsGrid(Form, ftHide, true);
        TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
        for (TTestCore* G : {H, S}) {
            G->MouseActions()->PlainSettings().DisjunctRowSelect = Disjunct;
            if (Disjunct)
                for (Integer r = 1; r < G->RowCount(); ++r) G->SetRowSelect(G->RowSelectIndex(r), true);
            else
                G->SelectAll();
        }
        EXPECT_EQ(S->SelectedRowCount(), H->SelectedRowCount()) << Disjunct;
        H->RemoveSelectedRows();
        S->RemoveSelectedRows();
        ShowEverything(H);
        ShowEverything(S);
        EXPECT_EQ(ColumnText(S, 1), ColumnText(H, 1)) << Disjunct;
        EXPECT_EQ(ColumnText(H, 1), u"|r3|r6|r9") << Disjunct;
    }
}

// Shrinking the row count under a suppressing filter keeps the rows that stay
// with their own heights.
TEST_F(RecordsKeptTest, ShrinkingRowCountUnderASuppressingFilterKeepsHeights) {
    TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
    S->SetRowCount(8);
    ShowEverything(S);
    std::vector<Integer> Heights;
    for (Integer r = 1; r < S->RowCount(); ++r) Heights.push_back(S->RowHeights(r));
    TTestCore* H = TenRecordsGrid(Form, ftHide, true);
    H->SetRowCount(6);   // six displayed rows under the hide filter: r1 r2 r4 r5 r7, the x rows r3 r6 kept
    ShowEverything(H);
    EXPECT_EQ(ColumnText(S, 1), u"|r1|r2|r3|r4|r5|r6|r7");
    EXPECT_EQ(Heights, (std::vector<Integer>{21, 22, 23, 24, 25, 26, 27}));
}

// Moving and swapping columns carries the cells of hidden and suppressed
// rows with them.
TEST_F(RecordsKeptTest, ColumnMovesCarryRowsOutOfView) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = TenRecordsGrid(Form, Type, true);
        G->HideRows(1, 1);
        G->MoveColumn(1, 2);
        G->SwapColumns(1, 3);
        ShowEverything(G);
        EXPECT_EQ(ColumnText(G, 2), u"|r1|r2|r3|r4|r5|r6|r7|r8|r9|r10") << int(Type);
        EXPECT_EQ(ColumnText(G, 3), u"|5|3|9|1|7|3|8|2|6|4") << int(Type);
        EXPECT_EQ(ColumnText(G, 1), u"|o|o|x|o|o|x|o|o|x|o") << int(Type);
    }
}

// A row hidden with HideRows inside a contracted node stays hidden and under
// its node through a sort, and comes back there.
TEST_F(RecordsKeptTest, HiddenChildOfAContractedNodeStaysUnderItThroughASort) {
    TTestCore* G = TenRecordsGrid(Form, ftHide, false);
    G->AddNode(7, 4);         // r7 over r8 r9 r10
    G->HideRows(9, 9);        // r9
    G->ContractNode(7);
    G->Sort(2, sdAscending);
    G->ExpandNode(RowHolding(G, u"r7"));
    EXPECT_EQ(RowHolding(G, u"r9"), -1);
    const Integer N = RowHolding(G, u"r7");
    EXPECT_EQ(G->Cells(1, N + 1) + G->Cells(1, N + 2), u"r8r10");
    G->UnHideRowsAll();
    const Integer M = RowHolding(G, u"r7");
    std::set<String> Under{G->Cells(1, M + 1), G->Cells(1, M + 2), G->Cells(1, M + 3)};
    EXPECT_EQ(Under, (std::set<String>{u"r8", u"r9", u"r10"}));
    EXPECT_EQ(G->RowHeights(RowHolding(G, u"r9")), 29);
}

// Rows put in right after a contracted node go after its children; its
// children come back under it.
TEST_F(RecordsKeptTest, InsertingBelowAContractedNodeKeepsItsChildren) {
    TTestCore* G = TenRecordsGrid(Form, ftHide, false);
    G->AddNode(2, 3);         // r2 over r3 r4
    G->ContractNode(2);
    G->InsertRows(3, 1);      // displayed row 3 is r5
    G->SetCells(1, 3, u"new");
    G->ExpandNode(2);
    EXPECT_EQ(ColumnText(G, 1), u"|r1|r2|r3|r4|new|r5|r6|r7|r8|r9|r10");
}

// A tree contracted the suppressing way, sorted as a whole: every row comes
// back under its node at its own height.
TEST_F(RecordsKeptTest, SortingATreeContractedTheSuppressingWayKeepsHeights) {
    TTestCore* G = TenRecordsGrid(Form, ftSuppress, false);
    G->SetFilterType(ftSuppress);
    G->AddNode(2, 3);         // r2 over r3 r4
    G->AddNode(6, 3);         // r6 over r7 r8
    G->ContractNode(2);
    G->ContractNode(6);
    G->Sort(2, sdDescending);
    G->ExpandAll();
    for (Integer r = 1; r <= 10; ++r)
        EXPECT_EQ(G->RowHeights(RowHolding(G, u"r" + IntToStr(r))), 20 + r) << r;
    const Integer A = RowHolding(G, u"r2"), B = RowHolding(G, u"r6");
    EXPECT_EQ((std::set<String>{G->Cells(1, A + 1), G->Cells(1, A + 2)}), (std::set<String>{u"r3", u"r4"}));
    EXPECT_EQ((std::set<String>{G->Cells(1, B + 1), G->Cells(1, B + 2)}), (std::set<String>{u"r7", u"r8"}));
}

// Taking out two rows in view under a suppressing filter leaves the 0 high row
// between them, as the hiding filter leaves its hidden row and as clearing the
// same rows leaves it.
TEST_F(RecordsKeptTest, RemovingRowsUnderASuppressingFilterLeavesTheRowsOutOfView) {
    TTestCore* S = TenRecordsGrid(Form, ftSuppress, true);
    S->RemoveRows(RowHolding(S, u"r2"), 2);    // r2, then r3 out of view
    ShowEverything(S);
    EXPECT_NE(RowHolding(S, u"r3"), -1);
    EXPECT_EQ(RowHolding(S, u"r2"), -1);
}

// Column edits while a filter is active: the condition follows its column,
// so applying the filter again keeps the same rows out.
TEST_F(RecordsKeptTest, FilterConditionFollowsItsColumnThroughColumnEdits) {
    struct TEdit { const char* Name; std::function<void(TTestCore*)> Run; };
    const std::vector<TEdit> Edits = {
        {"RemoveCols", [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"InsertCols", [](TTestCore* G) { G->InsertCols(1, 1); }},
        {"MoveColumn", [](TTestCore* G) { G->MoveColumn(3, 1); }},
        {"SwapColumns", [](TTestCore* G) { G->SwapColumns(3, 2); }},
        {"HideColumns", [](TTestCore* G) { G->HideColumns(1, 1); }},
    };
    for (TGridFilterType Type : {ftHide, ftSuppress})
        for (const TEdit& E : Edits) {
            TTestCore* G = TenRecordsGrid(Form, Type, true);
            E.Run(G);
            G->SetFilterActive(false);
            G->SetFilterActive(true);
            Integer Shown = 0;
            for (Integer r = 1; r < G->RowCount(); ++r)
                if (G->RowHeights(r) > 0) ++Shown;
            EXPECT_EQ(Shown, 7) << E.Name << " " << int(Type);
            Free(G);
        }
}

// A sort of a grid with a fixed footer and a suppressing filter leaves the
// footer last and the rows kept out where the hiding filter leaves them.
TEST_F(RecordsKeptTest, SortWithFooterAndSuppressedRowsKeepsTheFooterLast) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = TenRecordsGrid(Form, Type, false);
        G->SetCells(1, 10, u"TOTAL");
        G->SetCells(2, 10, u"0");
        G->SetFixedFooters(1);
        G->SetFilterType(Type);
        G->Filter()->Add(3, u"o", foNONE);
        G->SetFilterActive(true);
        G->Sort(2, sdAscending);
        ShowEverything(G);
        EXPECT_EQ(G->Cells(1, G->RowCount() - 1), u"TOTAL") << int(Type);
        EXPECT_EQ(ColumnText(G, 1), u"|r4|r8|r3|r2|r1|r6|r5|r7|r9|TOTAL") << int(Type);
    }
}

// Saving and loading a grid whose rows are partly out of view gives every
// row back by real index.
TEST_F(RecordsKeptTest, StreamOfAGridPartlyOutOfViewHoldsEveryRow) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = TenRecordsGrid(Form, Type, true);
        G->SetFilterType(Type);
        G->AddNode(1, 2);
        G->ContractNode(1);
        G->HideRows(4, 4);
        TMemoryStream Stream;
        G->SaveToStream(&Stream);
        Stream.SetPosition(0);
        TTestCore* L = Create<TTestCore>(Form);
        L->SetParent(Form);
        L->LoadFromStream(&Stream);
        EXPECT_EQ(ColumnText(L, 1), u"|r1|r2|r3|r4|r5|r6|r7|r8|r9|r10") << int(Type);
        EXPECT_EQ(ColumnText(L, 3), u"|o|o|x|o|o|x|o|o|x|o") << int(Type);
    }
}

// Clear takes every node away and empties every cell: those of hidden
// columns, and those of rows filtered out or under a contracted node; only
// the row HideRows hid keeps its cells.
TEST_F(RecordsKeptTest, ClearEmptiesEveryCellOfRowsOutOfView) {
    for (TGridFilterType Type : {ftHide, ftSuppress}) {
        TTestCore* G = TenRecordsGrid(Form, Type, true);
        G->SetFilterType(Type);
        G->AddNode(1, 3);
        G->ContractNode(1);
        G->HideRows(5, 5);   // by its real row
        G->HideColumns(2, 2);
        G->Clear();
        ShowEverything(G);
        EXPECT_EQ(G->RowCount(), 11) << int(Type);
        const char16_t* Kept[] = {u"||||||||||", u"|||||r5|||||", u"|||||7|||||", u"|||||o|||||"};
        for (Integer c = 0; c < G->ColCount(); ++c)
            EXPECT_EQ(AllColumnText(G, c), Kept[c]) << c << " " << int(Type);
        for (Integer r = 0; r < G->RowCount(); ++r) EXPECT_FALSE(G->IsNode(r)) << r;
    }
}

// Clearing whole rows clears their hidden-column cells too.
TEST_F(RecordsKeptTest, ClearRowsEmptiesTheHiddenColumnsOfThoseRows) {
    TTestCore* G = TenRecordsGrid(Form, ftHide, false);
    G->HideColumns(2, 2);
    G->ClearRows(2, 2);
    G->UnHideColumnsAll();
    EXPECT_EQ(ColumnText(G, 2), u"|5|||1|7|3|8|2|6|4");
    EXPECT_EQ(ColumnText(G, 1), u"|r1|||r4|r5|r6|r7|r8|r9|r10");
}

// Clear on a grid with nodes shows the rows a filter or a contraction kept
// out and empties them, while the row HideRows hid keeps its cells and stays
// hidden: it is that row that stays, not another one.
TEST_F(RecordsKeptTest, ClearWithNodesKeepsTheRowHideRowsHidAndNoOther) {
    TTestCore* G = TenRecordsGrid(Form, ftHide, true);   // r3 r6 r9 filtered out
    G->AddNode(1, 3);                                 // r1 over r2 and filtered r3
    G->ContractNode(1);
    G->HideRows(5, 5);   // by its real row
    G->Clear();
    EXPECT_EQ(G->RowCount(), 10);
    EXPECT_EQ(G->AllCells(1, 5), u"r5");
    EXPECT_EQ(G->AllCells(1, 3), u"");
    G->UnHideRowsAll();
    EXPECT_EQ(ColumnText(G, 1), u"|||||r5|||||");
    EXPECT_EQ(ColumnText(G, 3), u"|||||o|||||");
}

// Grouping a grid with a filter, a contracted node and a row HideRows hid
// keeps that row hidden, and only that row.
TEST_F(RecordsKeptTest, GroupingKeepsTheRowHideRowsHidAndNoOther) {
    TTestCore* G = TenRecordsGrid(Form, ftHide, true);   // r3 r6 r9 filtered out
    for (Integer r = 1; r <= 10; ++r) G->SetAllCells(2, r, r <= 5 ? u"A" : u"B");
    G->AddNode(1, 3);                                 // r1 over r2 and filtered r3
    G->ContractNode(1);
    G->HideRows(5, 5);   // by its real row
    G->Group(2);
    G->SetFilterActive(false);
    G->ExpandAll();
    EXPECT_EQ(RowHolding(G, u"r5"), -1);
    EXPECT_NE(RowHolding(G, u"r3"), -1);
}

// The smallest case: a contracted node above the row HideRows hid. Clear
// keeps that row hidden with its cells; the node's children are shown and
// emptied.
TEST_F(RecordsKeptTest, ClearKeepsTheRowHideRowsHidBelowAContractedNode) {
    TTestCore* G = TenRecordsGrid(Form, ftHide, false);
    G->AddNode(1, 3);                                 // r1 over r2 r3
    G->ContractNode(1);
    G->HideRows(5, 5);   // by its real row
    G->Clear();
    EXPECT_TRUE(G->IsHiddenRow(5));
    EXPECT_FALSE(G->IsHiddenRow(3));
    EXPECT_EQ(G->AllCells(1, 5), u"r5");
    EXPECT_EQ(G->AllCells(1, 3), u"");
}


// --- The rows HideRows hid, through the operations that lay out every row ---

namespace {

class HideRowsKeptTest : public OutOfViewRecordsTest {
protected:
    // The record a real row holds: its "r<n>" cell and its "x"/"o" cell, in
    // whatever columns they now stand; empty for a row holding neither (a
    // group's header row, an emptied row).
    static String RecordOf(TTestCore* G, Integer Real) {
        String Name, Mark;
        for (Integer c = 0; c < G->AllColCount(); ++c) {
            const String Text = G->AllCells(c, Real);
            if (Text.size() > 1 && Text[0] == u'r') Name = Text;
            if (Text == u"x" || Text == u"o") Mark = Text;
        }
        return Name.empty() && Mark.empty() ? String() : Name + u"/" + Mark;
    }
    static bool RowIsEmpty(TTestCore* G, Integer Real) {
        for (Integer c = 0; c < G->AllColCount(); ++c)
            if (!G->AllCells(c, Real).empty()) return false;
        return true;
    }
    static String Record(Integer r) { return u"r" + IntToStr(r) + (GoesOut(r) ? u"/x" : u"/o"); }

    struct TLayingOut {
        const char* Name;
        std::function<void(TTestCore*)> Run;
        bool Clears = false;
    };
    static const std::vector<TLayingOut>& LayingOuts() {
        static const std::vector<TLayingOut> All{
            {"Clear", [](TTestCore* G) { G->Clear(); }, true},
            {"Group", [](TTestCore* G) { G->Group(3); }},
            {"Group, UnGroup",
             [](TTestCore* G) {
                 G->Group(3);
                 G->UnGroup();
             }},
            {"Group, SubGroup",
             [](TTestCore* G) {
                 G->Group(3);
                 G->SubGroup(3);   // column 4 once the grouped column left
             }},
            {"Group, SubGroup, SubUnGroup, UnGroup",
             [](TTestCore* G) {
                 G->Group(3);
                 G->SubGroup(3);
                 G->SubUnGroup(3);
                 G->UnGroup();
             }},
            {"RemoveCols of the node column", [](TTestCore* G) { G->RemoveCols(0, 1); }},
        };
        return All;
    }
};

}  // namespace

// The row HideRows hid stays hidden with its cells, and no other row takes
// its place, through each operation that shows every row for a while: with
// rows out of view above it by every way, the row itself above a node, under
// one or below every node.
TEST_F(HideRowsKeptTest, TheRowsHideRowsHidAreTheOnesKeptHidden) {
    const TWay Ways[] = {TWay::None,          TWay::HideRows,   TWay::FilterHiding,
                         TWay::FilterSuppressing, TWay::NodesHiding, TWay::NodesSuppressing};
    // r3 stands between the nodes over r1 and r4, r7 under the node r4, r11
    // after every node.
    for (const TLayingOut& Op : LayingOuts())
        for (const TWay Way : Ways)
            for (const Integer Hid : {3, 7, 11}) {
                SCOPED_TRACE(testing::Message() << Op.Name << ", " << Name(Way) << ", r" << Hid << " hidden");
                TTestCore* G = MakeRecords(Suppressing(Way) ? ftSuppress : ftHide, [](Integer c, Integer r) {
                    return c == 1 ? u"r" + IntToStr(r) : String(r <= 6 ? u"A" : u"B");
                });
                G->SetColCount(5);
                for (Integer r = 1; r <= Records; ++r) G->SetCells(4, r, r % 2 ? u"odd" : u"even");
                for (const auto& [Row, Span] : {std::pair{1, 2}, {4, 4}, {8, 2}})
                    G->AddNode(Row, Span);
                G->HideRows(Hid, Hid);   // HideRows takes real rows
                PutOutOfView(G, Way);
                std::set<String> Hidden{Record(Hid)};
                for (Integer r = 1; r <= Records; ++r)
                    if (Way == TWay::HideRows && GoesOut(r)) Hidden.insert(Record(r));
                Op.Run(G);
                // Everything shown but what HideRows hid: those rows, and
                // only those, stay hidden.
                G->SetFilterActive(false);
                G->ExpandAll();
                std::set<String> StillHidden;
                for (Integer r = 0; r < G->TotalRowCount(); ++r)
                    if (G->IsHiddenRow(r)) StillHidden.insert(RecordOf(G, r));
                EXPECT_EQ(StillHidden, Hidden);
                G->UnHideRowsAll();
                std::multiset<String> Kept;
                for (Integer r = 0; r < G->TotalRowCount(); ++r)
                    if (const String Rec = RecordOf(G, r); !Rec.empty()) Kept.insert(Rec);
                if (Op.Clears) {
                    EXPECT_EQ(Kept, std::multiset<String>(Hidden.begin(), Hidden.end())) << "Clear empties every other row";
                    for (Integer r = 0; r < G->TotalRowCount(); ++r)
                        EXPECT_TRUE(Hidden.count(RecordOf(G, r)) || RowIsEmpty(G, r)) << "real row " << r;
                } else {
                    std::multiset<String> Every;
                    for (Integer r = 1; r <= Records; ++r) Every.insert(Record(r));
                    EXPECT_EQ(Kept, Every);
                }
            }
}

// --- Row edits by a count of rows, with rows out of view among them ---

namespace {

class CountedRowEditsTest : public OutOfViewRecordsTest {
protected:
    struct TEdit {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Run;   // given the displayed row of the record named
        Integer From;
    };
    // The edits, from a record in view by every way (r2, r5, r6 and r9 go
    // out of view), counting rows past records out of view among the rows
    // counted, or ending right before one.
    static const std::vector<TEdit>& Edits() {
        static const std::vector<TEdit> All{
            {"RemoveRows 2 from r1", [](TTestCore* G, Integer d) { G->RemoveRows(d, 2); }, 1},
            {"RemoveRows 3 from r3", [](TTestCore* G, Integer d) { G->RemoveRows(d, 3); }, 3},
            {"RemoveRows 1 from r1", [](TTestCore* G, Integer d) { G->RemoveRows(d, 1); }, 1},
            {"RemoveRows 2 from r7", [](TTestCore* G, Integer d) { G->RemoveRows(d, 2); }, 7},
            {"RemoveRows 2 from r8", [](TTestCore* G, Integer d) { G->RemoveRows(d, 2); }, 8},
            {"RemoveRows past the end from r10", [](TTestCore* G, Integer d) { G->RemoveRows(d, 9); }, 10},
            {"DeleteRows 3 from r3", [](TTestCore* G, Integer d) { G->DeleteRows(d, 3); }, 3},
            {"DeleteRows 1 from r4", [](TTestCore* G, Integer d) { G->DeleteRows(d, 1); }, 4},
            {"RemoveRowsEx 2 from r1", [](TTestCore* G, Integer d) { G->RemoveRowsEx(d, 2); }, 1},
            {"RemoveRowsEx 3 from r7", [](TTestCore* G, Integer d) { G->RemoveRowsEx(d, 3); }, 7},
            {"ClearRows 3 from r3", [](TTestCore* G, Integer d) { G->ClearRows(d, 3); }, 3},
            {"ClearRows 2 from r8", [](TTestCore* G, Integer d) { G->ClearRows(d, 2); }, 8},
            {"ClearNormalRows 2 from r1", [](TTestCore* G, Integer d) { G->ClearNormalRows(d, 2); }, 1},
            {"ClearNormalRows 1 from r4", [](TTestCore* G, Integer d) { G->ClearNormalRows(d, 1); }, 4},
            {"ClearNormalRows past the end from r8", [](TTestCore* G, Integer d) { G->ClearNormalRows(d, 20); }, 8},
            {"RemoveSelectedRows of r4 alone", [](TTestCore* G, Integer d) { SelectAndRemove(G, d); }, 4},
            {"RemoveSelectedRows of r8 alone", [](TTestCore* G, Integer d) { SelectAndRemove(G, d); }, 8},
            {"RemoveSelectedRows of r7 alone", [](TTestCore* G, Integer d) { SelectAndRemove(G, d); }, 7},
            {"InsertRows 2 at r3", [](TTestCore* G, Integer d) { G->InsertRows(d, 2); }, 3},
            {"InsertRows 1 at r7", [](TTestCore* G, Integer d) { G->InsertRows(d, 1); }, 7},
            {"InsertRows 1 at r10", [](TTestCore* G, Integer d) { G->InsertRows(d, 1); }, 10},
        };
        return All;
    }
    static void SelectAndRemove(TTestCore* G, Integer d) {
        G->SetSelection(TGridRect{1, d, 3, d});
        G->RemoveSelectedRows();
    }
    // Every row once the filter is off, every node open and every row shown.
    static std::string Records(TTestCore* G) {
        G->SetFilterActive(false);
        G->ExpandAll();
        G->UnHideRowsAll();
        std::string Out;
        for (Integer r = 0; r < G->RowCount(); ++r)
            Out += Utf8(G->Cells(1, r)) + "/" + Utf8(G->Cells(3, r)) + (G->IsNode(r) ? "*" : "") + " ";
        return Out;
    }
    std::string After(TWay Way, const TEdit& Edit) {
        TTestCore* G = MakeRecords(Suppressing(Way) ? ftSuppress : ftHide,
                                   [](Integer c, Integer r) { return (c == 1 ? u"r" : u"t") + IntToStr(r); });
        if (ByNodes(Way)) AddNodes(G);
        PutOutOfView(G, Way);
        Edit.Run(G, RowFrom(G, Edit.From, 1));
        return Records(G);
    }
};

}  // namespace

// An edit given a displayed row and a count of rows takes that many rows in
// view: the rows a suppressing filter or contraction keeps out of view among
// them fare as hidden rows, so both filter types and both ways of
// contracting leave the same records, and HideRows leaves what a hiding
// filter leaves.
TEST_F(CountedRowEditsTest, RowsOutOfViewAmongCountedRowsFareAsHiddenRows) {
    for (const TEdit& Edit : Edits()) {
        SCOPED_TRACE(Edit.Name);
        const std::string Filtered = After(TWay::FilterHiding, Edit);
        EXPECT_EQ(After(TWay::FilterSuppressing, Edit), Filtered) << "suppressing filter";
        EXPECT_EQ(After(TWay::HideRows, Edit), Filtered) << "HideRows";
        EXPECT_EQ(After(TWay::NodesSuppressing, Edit), After(TWay::NodesHiding, Edit)) << "contractions";
    }
    // What the hiding ways leave, spelled out for two of them.
    EXPECT_EQ(After(TWay::FilterHiding, Edits()[0]),
              "/ r2/t2 r4/t4 r5/t5 r6/t6 r7/t7 r8/t8 r9/t9 r10/t10 r11/t11 r12/t12 ");
    EXPECT_EQ(After(TWay::NodesHiding, Edits()[1]), "/ r1/t1* r2/t2 r8/t8* r9/t9 r10/t10 r11/t11 r12/t12 ");
    // With every row in view the count is of rows as they stand.
    EXPECT_EQ(After(TWay::None, Edits()[0]), "/ r3/t3 r4/t4 r5/t5 r6/t6 r7/t7 r8/t8 r9/t9 r10/t10 r11/t11 r12/t12 ");
}

// A row named that is itself kept out of view 0 high (only the suppressing
// ways can name one) is taken, and the count goes on over rows in view.
TEST_F(CountedRowEditsTest, ARowNamedOutOfViewIsTakenAndTheCountGoesOnInView) {
    struct TCase {
        const char* Name;
        std::function<void(TTestCore*, Integer)> Run;
        Integer From;
        const char* Left;   // every record afterwards
    };
    const std::vector<TCase> Cases{
        {"RemoveRows 2 from r2", [](TTestCore* G, Integer d) { G->RemoveRows(d, 2); }, 2,
         "/ r1/t1 r4/t4 r5/t5 r6/t6 r7/t7 r8/t8 r9/t9 r10/t10 r11/t11 r12/t12 "},
        {"DeleteRows 2 from r5", [](TTestCore* G, Integer d) { G->DeleteRows(d, 2); }, 5,
         "/ r1/t1 r2/t2 r3/t3 r4/t4 r6/t6 r8/t8 r9/t9 r10/t10 r11/t11 r12/t12 "},
        {"RemoveRowsEx 1 from r9", [](TTestCore* G, Integer d) { G->RemoveRowsEx(d, 1); }, 9,
         "/ r1/t1 r2/t2 r3/t3 r4/t4 r5/t5 r6/t6 r7/t7 r8/t8 r10/t10 r11/t11 r12/t12 "},
        {"ClearRows 2 from r6", [](TTestCore* G, Integer d) { G->ClearRows(d, 2); }, 6,
         "/ r1/t1 r2/t2 r3/t3 r4/t4 r5/t5 / / r8/t8 r9/t9 r10/t10 r11/t11 r12/t12 "},
        {"ClearNormalRows 1 from r2", [](TTestCore* G, Integer d) { G->ClearNormalRows(d, 1); }, 2,
         "/ r1/t1 / r3/t3 r4/t4 r5/t5 r6/t6 r7/t7 r8/t8 r9/t9 r10/t10 r11/t11 r12/t12 "},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TTestCore* G = MakeRecords(ftSuppress, [](Integer c, Integer r) { return (c == 1 ? u"r" : u"t") + IntToStr(r); });
        PutOutOfView(G, TWay::FilterSuppressing);
        ASSERT_TRUE(G->IsRowOutOfView(C.From));
        C.Run(G, C.From);
        EXPECT_EQ(Records(G), C.Left);
    }
}

// --- Row-by-row work on long grids ---

namespace {

struct TRowByRowWork {
    const char* Name;
    std::function<void(TTestCore*, Integer)> Run;
    // 0 when the grid is as the work leaves it.
    std::function<int(TTestCore*, Integer)> Check;
};

}  // namespace

// Work done a row at a time on a long grid costs each row a few steps: each
// runs in a child whose processor-time limit only catches work that goes
// over the rows at every step.
TEST_F(RecordsKeptTest, RowByRowWorkOnALongGridLoads) {
    constexpr Integer Rows = 100000;
    const std::vector<TRowByRowWork> Works{
        {"hiding every third row and showing every other one, one at a time",
         [](TTestCore* G, Integer N) {
             for (Integer r = N - 2; r >= 1; r -= 3) G->HideRows(r, r);
             for (Integer r = 1; r < G->RowCount(); r += 2) G->UnHideRows(r, r);
         },
         [](TTestCore* G, Integer N) { return G->TotalRowCount() == N + 1 && G->NumHiddenRows() > 0 ? 0 : 1; }},
        {"removing the first row in view under a filter, one at a time",
         [](TTestCore* G, Integer) {
             G->Filter()->Add(1, u"<50", foNONE);
             G->SetFilterActive(true);
             while (G->RowCount() > 2) G->RemoveRows(1, 1);
         },
         [](TTestCore* G, Integer N) {
             // Left: the last row in view and every row the filter keeps out.
             Integer Out = 0;
             for (Integer r = 1; r <= N; ++r) Out += r % 97 >= 50;
             return G->NumHiddenRows() == Out ? 0 : 1;
         }},
        {"swapping neighbouring rows down the grid",
         [](TTestCore* G, Integer) {
             for (Integer r = 1; r + 1 < G->RowCount(); ++r) G->SwapRows(r, r + 1);
         },
         [](TTestCore* G, Integer N) {
             return G->Cells(1, N) == u"1" && G->Cells(1, 1) == u"2" ? 0 : 1;
         }},
    };
    for (const TRowByRowWork& Work : Works) {
        SCOPED_TRACE(Work.Name);
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(3);
        G->SetRowCount(Rows + 1);
        for (Integer r = 1; r <= Rows; ++r) G->SetCells(1, r, IntToStr(r % 97));
        const TChildRun Run = RunInChild(
            [&] {
                const rlimit Limit{60, 60};
                setrlimit(RLIMIT_CPU, &Limit);
                Work.Run(G, Rows);
                return Work.Check(G, Rows);
            },
            600);
        EXPECT_EQ(Run.ExitCode, 0);
        Free(G);
    }
}
