// Header or footer rows grown over rows of a tree, some of them out of view
// (a hidden child or node row, a contracted node, a child filtered out,
// grouped records): the items shown whole take the grown area's places, a
// node with its span and summary row stays whole past the area, and every
// row comes back once, in its own node, as a normal row.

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
    Integer RowOf(const char* Text) {
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (Grid->Cells(1, r) == FromUtf8(Text)) return r;
        return -1;
    }
    // No fixed row is a node or a node's child, and the current cell goes
    // to the first and last normal rows and never onto a fixed one.
    void ExpectFixedRowsPlainAndCurrentCellNormal() {
        const Integer Header = Grid->FixedRows(), BodyEnd = Grid->RowCount() - Grid->FixedFooters();
        for (Integer r = 0; r < Grid->RowCount(); ++r)
            if (r < Header || r >= BodyEnd) {
                EXPECT_FALSE(Grid->IsNode(r)) << "fixed row " << r;
                EXPECT_EQ(Grid->GetParentRow(r), -1) << "fixed row " << r;
            }
        for (const Integer Normal : {Header, BodyEnd - 1}) {
            Grid->FocusCell(2, Normal);
            EXPECT_EQ(Grid->Row(), Normal);
            EXPECT_EQ(Grid->Col(), 2);
        }
        Grid->FocusCell(0, 0);
        EXPECT_GE(Grid->Row(), Header);
        EXPECT_LT(Grid->Row(), BodyEnd);
        EXPECT_GE(Grid->Col(), Grid->FixedCols());
    }
};

enum class TWay { HiddenChild, HiddenNodeRow, ContractedHiding, ContractedSuppressing, HidingFilter, SuppressingFilter };

// Nodes 2 (children 3, 4) and 6 (children 7, 8). The header grows to 3 rows
// over node 2, the footer to 2 over node 6: each node goes past the area
// with its children, and the next plain row takes its place there, whether
// the node's row was out of view before the area grew or after.
TEST_F(FixedAreaOverTreeRowsTest, ANodeTheAreaGrewOverStaysWholePastIt) {
    struct TEdge {
        const char* Name;
        bool Footer;
        const char *Node, *Child, *Shown;
    };
    const TEdge Edges[] = {{"header", false, "2", "3", "0,1,5,2,3,4,6,7,8,9"},
                           {"footer", true, "6", "7", "0,1,2,3,4,6,7,8,5,9"}};
    const char* WayNames[] = {"hidden child",          "hidden node row", "node contracted", "node contracted suppressing",
                              "child filtered hidden", "child filtered suppressed"};
    for (const TEdge& E : Edges)
        for (const TWay Way : {TWay::HiddenChild, TWay::HiddenNodeRow, TWay::ContractedHiding,
                               TWay::ContractedSuppressing, TWay::HidingFilter, TWay::SuppressingFilter})
            for (const bool HideFirst : {true, false}) {
                SCOPED_TRACE(std::string(E.Name) + ", " + WayNames[int(Way)] +
                             (HideFirst ? ", then grown" : ", after the grow"));
                NewGrid();
                Fill();
                if (Way == TWay::ContractedSuppressing || Way == TWay::SuppressingFilter)
                    Grid->SetFilterType(ftSuppress);
                Grid->AddNode(2, 3);
                Grid->AddNode(6, 3);
                const auto Grow = [&] {
                    if (E.Footer)
                        Grid->SetFixedFooters(2);
                    else
                        Grid->SetFixedRows(3);
                };
                const auto TakeOutOfView = [&] {
                    switch (Way) {
                    case TWay::HiddenChild: Grid->HideRow(RowOf(E.Child)); break;
                    case TWay::HiddenNodeRow: Grid->HideRow(RowOf(E.Node)); break;
                    case TWay::ContractedHiding:
                    case TWay::ContractedSuppressing: Grid->ContractNode(RowOf(E.Node)); break;
                    case TWay::HidingFilter:
                    case TWay::SuppressingFilter:
                        Grid->Filter()->Add(1, FromUtf8(std::string("!") + E.Child), foNONE);
                        Grid->SetFilterActive(true);
                        break;
                    }
                };
                if (HideFirst) {
                    TakeOutOfView();
                    Grow();
                } else {
                    Grow();
                    TakeOutOfView();
                }
                Grid->UnHideRowsAll();
                Grid->ExpandAll();
                Grid->SetFilterActive(false);
                EXPECT_EQ(Shown(), E.Shown);
                EXPECT_EQ(Grid->NumHiddenRows(), 0);
                EXPECT_EQ(Grid->FixedRows(), E.Footer ? 1 : 3);
                EXPECT_EQ(Grid->FixedFooters(), E.Footer ? 2 : 0);
                for (const char* Node : {"2", "6"}) {
                    const Integer N = RowOf(Node);
                    EXPECT_EQ(Grid->GetNodeSpan(N), 3) << Node;
                    EXPECT_EQ(Grid->GetParentRow(N + 1), N) << Node;
                    EXPECT_EQ(Grid->GetParentRow(N + 2), N) << Node;
                    EXPECT_EQ(Grid->GetParentRow(N + 3), -1) << Node;
                }
                ExpectFixedRowsPlainAndCurrentCellNormal();
            }
}

// A hidden row before a contracted node, the header grown over the node:
// the next plain row takes the node's place, and the hidden row and the
// node with its children come back after it in their order.
TEST_F(FixedAreaOverTreeRowsTest, AContractedNodeAfterAHiddenRowKeepsItsChildren) {
    Fill();
    Grid->AddNode(3, 3); // 3 with children 4, 5
    Grid->ContractNode(3);
    Grid->HideRow(2);
    Grid->SetFixedRows(3); // 0, 1 and node 3 shown there
    EXPECT_EQ(Grid->FixedRows(), 3);
    Grid->ExpandAll();
    Grid->UnHideRowsAll();
    EXPECT_EQ(Shown(), "0,1,6,2,3,4,5,7,8,9");
    const Integer N = RowOf("3");
    EXPECT_EQ(Grid->GetNodeSpan(N), 3);
    EXPECT_EQ(Grid->GetParentRow(N + 2), N);
    EXPECT_EQ(Grid->GetParentRow(N + 3), -1);
    ExpectFixedRowsPlainAndCurrentCellNormal();
}

// A grouped grid with summary rows: 0, group a (1, 2, summary), group b
// (3, 4, 5, summary), group c (6, 7, 8, summary). A fixed area grown over
// groups holds only what fills it whole: no row but row 0 is plain and no
// group fits, so the header holds row 0 alone and the footer none. Every
// group keeps its records and summary row, and every record its group
// value through UnGroup.
TEST_F(FixedAreaOverTreeRowsTest, GroupedRecordsKeepTheirGroupsAndValues) {
    enum class TGroupWay { Contracted, HiddenRecord, None };
    struct TCase {
        const char* Name;
        TGroupWay Way;
        bool Footer;
        Integer Asked, Fixed;
    };
    const TCase Cases[] = {
        {"header over contracted groups", TGroupWay::Contracted, false, 3, 1},
        {"header over a group with a hidden record", TGroupWay::HiddenRecord, false, 3, 1},
        {"header past a whole group", TGroupWay::None, false, 3, 1},
        {"footer over contracted groups", TGroupWay::Contracted, true, 2, 0},
        {"footer over a group with a hidden record", TGroupWay::HiddenRecord, true, 2, 0},
    };
    for (const TCase& C : Cases)
        for (const bool Suppressing : {false, true})
            for (const bool HideFirst : {true, false}) {
                SCOPED_TRACE(std::string(C.Name) + (Suppressing ? ", suppressing" : ", hiding") +
                             (HideFirst ? ", then grown" : ", after the grow"));
                NewGrid();
                Grid->SortSettings()->SetAutoSortForGrouping(false);
                Fill(9);
                if (Suppressing) Grid->SetFilterType(ftSuppress);
                const char16_t* Keys[] = {u"", u"a", u"a", u"b", u"b", u"b", u"c", u"c", u"c"};
                for (Integer r = 1; r < 9; ++r) Grid->SetCells(3, r, Keys[r]);
                Grid->Grouping()->SetSummary(true);
                Grid->Group(3);
                const Integer Rows = Grid->RowCount();
                const auto TakeOutOfView = [&] {
                    if (C.Way == TGroupWay::Contracted) Grid->ContractAll();
                    if (C.Way == TGroupWay::HiddenRecord) Grid->HideRow(RowOf(C.Footer ? "7" : "1"));
                };
                const auto Grow = [&] {
                    if (C.Footer)
                        Grid->SetFixedFooters(C.Asked);
                    else
                        Grid->SetFixedRows(C.Asked);
                };
                if (HideFirst) {
                    TakeOutOfView();
                    Grow();
                } else {
                    Grow();
                    TakeOutOfView();
                }
                EXPECT_EQ(C.Footer ? Grid->FixedFooters() : Grid->FixedRows(), C.Fixed);
                Grid->ExpandAll();
                Grid->UnHideRowsAll();
                EXPECT_EQ(Grid->RowCount(), Rows);
                EXPECT_EQ(Grid->NumHiddenRows(), 0);
                // Each group's records, then its summary row.
                std::string Groups;
                for (Integer r = 0; r < Grid->RowCount(); ++r)
                    Groups += Grid->IsNode(r) ? "[" : Grid->IsSummary(r) ? "]" : Utf8(Grid->Cells(1, r));
                EXPECT_EQ(Groups, "0[12][345][678]");
                ExpectFixedRowsPlainAndCurrentCellNormal();
                Grid->SetFixedRows(1);
                Grid->SetFixedFooters(0);
                Grid->UnGroup();
                std::string S;
                for (Integer r = 0; r < Grid->RowCount(); ++r)
                    S += Utf8(Grid->Cells(1, r)) + Utf8(Grid->Cells(3, r)) + ",";
                EXPECT_EQ(S, "0,1a,2a,3b,4b,5b,6c,7c,8c,");
            }
}

} // namespace
