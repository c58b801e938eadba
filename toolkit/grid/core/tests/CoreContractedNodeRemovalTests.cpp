// A contracted node removed with rows HideRows hid beside it: whichever way
// the node was contracted (its children hidden, or kept in place 0 high) and
// whichever way its row leaves the grid, the node takes every row of its
// span along, hidden ones included, and every hidden row outside the span
// stays hidden in its place.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class ContractedNodeRemovalTest : public CoreTest {
public:
    static constexpr Integer Rows = 12;  // the header, ten body rows, a fixed footer row
    static constexpr Integer NodeAt = 3; // the node's row, spanning 3 … 6
    static constexpr Integer NodeSpan = 4;
    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetColCount(3);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetCells(1, r, IntToStr(r));
            Grid->SetRowHeights(r, 20 + r);
        }
        Grid->SetFixedFooters(1);
    }
    // Every real row by its id, "h" after a hidden one, "z" after one shown
    // 0 high, then the node count.
    std::string RealRows() {
        std::string S;
        for (Integer Real = 0; Real < Grid->TotalRowCount(); ++Real) {
            S += Utf8(Grid->AllCells(1, Real));
            if (Grid->IsHiddenRow(Real))
                S += "h";
            else if (Grid->RowHeights(Grid->DisplRowIndex(Real)) == 0)
                S += "z";
            S += " ";
        }
        return S + "nodes " + std::to_string(Grid->NumNodes());
    }
};

struct TNodeRowRemoval {
    const char* Name;
    bool CutsToTheEnd; // every shown normal row from the node's on goes too
    std::function<void(TTestCore*, Integer D)> Remove; // D: the node's displayed row
};

const TNodeRowRemoval NodeRowRemovals[] = {
    {"RemoveRows", false, [](TTestCore* G, Integer D) { G->RemoveRows(D, 1); }},
    {"DeleteRows", false, [](TTestCore* G, Integer D) { G->DeleteRows(D, 1); }},
    {"RemoveRowList", false, [](TTestCore* G, Integer D) { G->RemoveRowList(std::vector<Integer>{D}); }},
    {"RemoveSelectedRows, disjunct", false,
     [](TTestCore* G, Integer D) {
         G->MouseActions()->SetDisjunctRowSelect(true);
         G->SetRowSelect(D, true);
         G->RemoveSelectedRows();
     }},
    {"RemoveSelectedRows, a range", false,
     [](TTestCore* G, Integer D) {
         G->SetSelection(TGridRect{1, D, 2, D});
         G->RemoveSelectedRows();
     }},
    {"SetRowCount cut at the node", true, [](TTestCore* G, Integer D) { G->SetRowCount(D + 1); }},
};

} // namespace

// The smallest case: every child of a node contracted the suppressing way
// was hidden before; removing the node row removes them with it.
TEST_F(ContractedNodeRemovalTest, ASuppressingNodeTakesTheHiddenChildrenOfItsSpanAlong) {
    NewGrid();
    Grid->HideRows(2, 3);
    Grid->SetFilterType(ftSuppress);
    Grid->AddNode(1, 3);
    Grid->ContractNode(1);
    Grid->RemoveRows(1, 1);
    EXPECT_EQ(Grid->NumHiddenRows(), 0);
    EXPECT_EQ(RealRows(), "0 4 5 6 7 8 9 10 11 nodes 0");
}

TEST_F(ContractedNodeRemovalTest, TheWholeSpanGoesAndOtherHiddenRowsStayThroughEveryRoute) {
    struct THidden {
        const char* Name;
        std::vector<std::pair<Integer, Integer>> Ranges; // real rows HideRows hides
    };
    const THidden HiddenSets[] = {
        {"nothing hidden", {}},
        {"a child hidden", {{5, 5}}},
        {"every child hidden", {{4, 6}}},
        {"rows before hidden", {{1, 2}}},
        {"rows after hidden", {{8, 9}}},
        {"the span's end and after", {{5, 8}}},
        {"the row above and the first child", {{4, 4}, {2, 2}}},
    };
    for (const bool Suppressing : {false, true})
        for (const THidden& Hidden : HiddenSets)
            for (const TNodeRowRemoval& Removal : NodeRowRemovals) {
                SCOPED_TRACE(std::string(Suppressing ? "suppressing, " : "hiding, ") + Hidden.Name + ", " +
                             Removal.Name);
                NewGrid();
                std::set<Integer> HiddenIds;
                for (const auto& [From, To] : Hidden.Ranges) { // rows after those hidden before
                    Grid->HideRows(From, To);
                    for (Integer r = From; r <= To; ++r)
                        HiddenIds.insert(r);
                }
                Grid->SetFilterType(Suppressing ? ftSuppress : ftHide);
                Grid->AddNode(NodeAt, NodeSpan);
                Grid->ContractNode(NodeAt);
                Removal.Remove(Grid, Grid->DisplRowIndex(NodeAt));
                // What stays: the rows outside the span (with a cut, only the
                // hidden ones after it), hidden as they were.
                std::string Want;
                Integer Kept = 0;
                for (Integer Id = 0; Id < Rows; ++Id) {
                    const bool InSpan = Id >= NodeAt && Id < NodeAt + NodeSpan;
                    const bool IsHidden = HiddenIds.count(Id) > 0;
                    const bool Cut = Removal.CutsToTheEnd && Id >= NodeAt && Id < Rows - 1 && !IsHidden;
                    if (InSpan || Cut) continue;
                    Want += std::to_string(Id) + (IsHidden ? "h " : " ");
                    Kept += IsHidden;
                }
                EXPECT_EQ(RealRows(), Want + "nodes 0");
                EXPECT_EQ(Grid->NumHiddenRows(), Kept);
                // The rows kept hidden come back where they were, at their heights.
                Grid->UnHideRowsAll();
                for (Integer r = 0; r < Grid->RowCount(); ++r)
                    EXPECT_EQ(Grid->RowHeights(r), 20 + StrToInt(Grid->Cells(1, r))) << "row " << r;
            }
}
