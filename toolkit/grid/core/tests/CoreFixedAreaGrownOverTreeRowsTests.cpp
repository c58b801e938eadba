// Header or footer rows grown over rows of a tree that are out of view
// (children of a contracted node, a group's records, an open node's child
// hidden or filtered out) and lowered again: every row stays in its node,
// every node keeps its span and every record its own cells.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <string>

namespace {

class FixedAreaOverTreeRowsTest : public CoreTest {
protected:
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
    }
    // Columns 0..3, one fixed row and column; column 1 of row r holds "r".
    void Fill(Integer Rows = 10) {
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        for (Integer r = 0; r < Rows; ++r) Grid->SetCells(1, r, IntToStr(r));
    }
    // Column 1 down the displayed rows.
    std::string Shown() {
        std::string S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) S += (r ? "," : "") + Utf8(Grid->Cells(1, r));
        return S;
    }
    Integer RowOf(const String& Text) {
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(1, r) == Text) return r;
        return -1;
    }
    // Node Node spans Span rows (its own included) and the row after them
    // is no child of it.
    void ExpectTree(const char* Node, Integer Span) {
        const Integer N = RowOf(FromUtf8(Node));
        ASSERT_GE(N, 0);
        EXPECT_EQ(Shown(), "0,1,2,3,4,5,6,7,8,9");
        EXPECT_EQ(Grid->GetNodeSpan(N), Span);
        EXPECT_EQ(Grid->GetParentRow(N + Span - 1), N);
        EXPECT_EQ(Grid->GetParentRow(N + Span), -1);
        if (N > 1) {
            EXPECT_EQ(Grid->GetParentRow(N - 1), -1);
        }
    }
};

// The header grown over a contracted node (hidden children): with 2 and 3
// fixed rows the tree comes back whole; with 4 (node 2 and row 5 shown
// fixed) row 5 takes the place of the first child: the rows come back as
// 0,1,2,5,3,4 and node 2 holds 5 and 3 instead of 3 and 4.
TEST_F(FixedAreaOverTreeRowsTest, AContractedNodeUnderTheHeaderKeepsItsChildren) {
    for (const bool Suppressing : {false, true})
        for (const Integer Fixed : {2, 3, 4}) {
            SCOPED_TRACE(std::string(Suppressing ? "suppressing" : "hiding") + ", fixed rows " +
                         std::to_string(Fixed));
            NewGrid();
            Fill();
            if (Suppressing) Grid->SetFilterType(ftSuppress);
            Grid->AddNode(2, 3); // 2 with children 3, 4
            Grid->ContractNode(2);
            Grid->SetFixedRows(Fixed);
            Grid->SetFixedRows(1);
            Grid->ExpandAll();
            ExpectTree("2", 3);
        }
}

// A hidden row before a contracted node, the header grown over the node:
// the hidden row 2 goes into the node's span and child 5 out of it.
TEST_F(FixedAreaOverTreeRowsTest, AContractedNodeAfterAHiddenRowKeepsItsChildren) {
    Fill();
    Grid->AddNode(3, 3); // 3 with children 4, 5
    Grid->ContractNode(3);
    Grid->HideRow(2);
    Grid->SetFixedRows(3); // 0, 1 and node 3 shown fixed
    Grid->SetFixedRows(1);
    Grid->ExpandAll();
    Grid->UnHideRowsAll();
    ExpectTree("3", 3);
}

// The footer rows grown over a contracted node: the node row goes after its
// children (0..5,7,8,6,9) and 9 becomes its child.
TEST_F(FixedAreaOverTreeRowsTest, AContractedNodeInTheFooterRowsKeepsItsChildren) {
    for (const bool Suppressing : {false, true}) {
        SCOPED_TRACE(Suppressing ? "suppressing" : "hiding");
        NewGrid();
        Fill();
        if (Suppressing) Grid->SetFilterType(ftSuppress);
        Grid->AddNode(6, 3); // 6 with children 7, 8
        Grid->ContractNode(6);
        Grid->SetFixedFooters(2); // node 6 and row 9 shown as footers
        Grid->SetFixedFooters(0);
        Grid->ExpandAll();
        ExpectTree("6", 3);
    }
}

// An open node's child out of view where the header grew goes past the
// first row shown after the header, out of its node: row 4 becomes the
// node's child and 3 comes back after it, outside the node; every way the
// child can be out of view.
TEST_F(FixedAreaOverTreeRowsTest, AnOpenNodesChildOutOfViewStaysItsChild) {
    for (const Integer Way : {0, 1, 2}) {
        SCOPED_TRACE(Way == 0 ? "HideRows" : Way == 1 ? "hiding filter" : "suppressing filter");
        NewGrid();
        Fill();
        Grid->AddNode(2, 2); // 2 with child 3
        if (Way == 0) {
            Grid->HideRow(3);
        } else {
            Grid->SetFilterType(Way == 2 ? ftSuppress : ftHide);
            Grid->Filter()->Add(1, u"!3", foNONE);
            Grid->SetFilterActive(true);
        }
        Grid->SetFixedRows(4); // 0, 1, node 2 and row 4 shown fixed
        Grid->SetFixedRows(1);
        if (Way == 0)
            Grid->UnHideRowsAll();
        else
            Grid->SetFilterActive(false);
        ExpectTree("2", 2);
    }
}

// A grouped grid, every group contracted, the header grown over the first
// two group rows: the records of group "a" come back under group "b", and
// ungrouping writes "b" into their grouped column.
TEST_F(FixedAreaOverTreeRowsTest, GroupedRecordsKeepTheirGroupValues) {
    for (const bool Suppressing : {false, true})
        for (const bool Grow : {false, true}) {
            SCOPED_TRACE(std::string(Suppressing ? "suppressing" : "hiding") + (Grow ? ", header grown" : ""));
            NewGrid();
            Grid->SortSettings()->SetAutoSortForGrouping(false);
            Fill(9);
            if (Suppressing) Grid->SetFilterType(ftSuppress);
            const char16_t* Keys[] = {u"", u"a", u"a", u"b", u"b", u"b", u"c", u"c", u"c"};
            for (Integer r = 1; r < 9; ++r) Grid->SetCells(3, r, Keys[r]);
            Grid->Group(3);
            Grid->ContractAll();
            if (Grow) {
                Grid->SetFixedRows(3); // the header row and the group rows of "a" and "b"
                Grid->SetFixedRows(1);
            }
            Grid->ExpandAll();
            Grid->UnGroup();
            std::string S;
            for (Integer r = 1; r < Grid->RowCount(); ++r)
                S += Utf8(Grid->Cells(1, r)) + Utf8(Grid->Cells(3, r)) + ",";
            EXPECT_EQ(S, "1a,2a,3b,4b,5b,6c,7c,8c,");
        }
}

} // namespace
