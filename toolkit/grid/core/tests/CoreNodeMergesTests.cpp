// Merges over a contracted node's rows follow column and row edits as they
// do while the node is open: a grid that takes an edit with the node
// contracted and opens it afterwards equals one that took it open
// throughout (texts, merges, records), whatever rows the merge covers,
// with nested nodes contracted in either order and opened either way.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class NodeMergesTest : public CoreTest {};

constexpr Integer Cols = 7, Rows = 11;

// Real row r, column c holds "r<r>c<c>"; an outer node over rows 2..6 holds
// an inner one over rows 3..4 (open while the outer one is contracted).
TTestCore* TreeGrid(TForm* Form) {
    TTestCore* G = Create<TTestCore>(Form);
    G->SetParent(Form);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetFixedRows(1);
    G->SetFixedCols(0);
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c)
            G->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
    G->AddNode(2, 5);
    G->AddNode(3, 2);
    return G;
}

TEST_F(NodeMergesTest, MergesOverAContractedNodesRowsFollowEditsAsWhileItIsOpen) {
    // The nodes contracted (in that order), the node whose rows the merges
    // are placed by (its row N and the last row L it hides), and a row
    // hidden before (-1: none).
    const struct {
        const char* Name;
        std::vector<Integer> Contract;
        Integer N, L, HiddenBefore;
    } Trees[] = {
        {"the outer node contracted", {2}, 2, 6, -1},
        {"the inner node contracted", {3}, 3, 4, -1},
        {"the inner node contracted, then the outer", {3, 2}, 3, 4, -1},
        {"the inner node contracted, then the outer, merges by the outer", {3, 2}, 2, 6, -1},
        {"the outer node contracted, then the inner", {2, 3}, 3, 4, -1},
        {"the outer node contracted, then the inner, merges by the outer", {2, 3}, 2, 6, -1},
        {"the outer node contracted over a row hidden before", {2}, 2, 6, 5},
        {"the inner node contracted, then the outer, over a row hidden before", {3, 2}, 2, 6, 5},
    };
    // The rows hidden while the nodes are contracted: an edit of one of them
    // is none a user can make there.
    const auto Hides = [](const auto& Tree, Integer Real) {
        const auto Has = [&](Integer Node) {
            return std::find(Tree.Contract.begin(), Tree.Contract.end(), Node) != Tree.Contract.end();
        };
        return (Has(2) && Real >= 3 && Real <= 6) || (Has(3) && Real == 4) || Real == Tree.HiddenBefore;
    };
    // Merges over columns 2..3, by their first row and last row.
    const struct {
        const char* Name;
        std::function<std::pair<Integer, Integer>(Integer N, Integer L)> Rows;
    } Shapes[] = {
        {"in the node's row only",
         [](Integer N, Integer) {
             return std::pair{N, N};
         }},
        {"from the node's row into its hidden rows",
         [](Integer N, Integer) {
             return std::pair{N, N + 1};
         }},
        {"over the node's row and all it hides",
         [](Integer N, Integer L) {
             return std::pair{N, L};
         }},
        {"wholly inside the hidden rows",
         [](Integer N, Integer L) {
             return std::pair{N + 1, L};
         }},
        {"from a row above into the hidden rows",
         [](Integer N, Integer) {
             return std::pair{N - 1, N + 1};
         }},
        {"from the node's row past its rows",
         [](Integer N, Integer L) {
             return std::pair{N, L + 1};
         }},
    };
    // Displayed rows of a contracted grid differ: row edits name real rows.
    const auto At = [](TTestCore* G, Integer Real) { return G->DisplRowIndex(Real); };
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Edit;
    } Edits[] = {
        {"nothing", [](TTestCore*) {}},
        {"RemoveCols before", [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"RemoveCols of the first column", [](TTestCore* G) { G->RemoveCols(2, 1); }},
        {"RemoveCols of the last column", [](TTestCore* G) { G->RemoveCols(3, 1); }},
        {"RemoveCols of both", [](TTestCore* G) { G->RemoveCols(2, 2); }},
        {"RemoveCols after", [](TTestCore* G) { G->RemoveCols(5, 1); }},
        {"InsertCols before", [](TTestCore* G) { G->InsertCols(1, 1); }},
        {"InsertCols after", [](TTestCore* G) { G->InsertCols(4, 1); }},
        {"MoveColumn in", [](TTestCore* G) { G->MoveColumn(5, 3); }},
        {"MoveColumn out", [](TTestCore* G) { G->MoveColumn(3, 5); }},
        {"MoveColumn of the merge's first column", [](TTestCore* G) { G->MoveColumn(2, 5); }},
        {"MoveColumn across", [](TTestCore* G) { G->MoveColumn(1, 5); }},
        {"SwapColumns of the merge's", [](TTestCore* G) { G->SwapColumns(2, 3); }},
        {"SwapColumns with one outside", [](TTestCore* G) { G->SwapColumns(3, 5); }},
        {"HideColumns before", [](TTestCore* G) { G->HideColumns(1, 1); }},
        {"HideColumns inside", [](TTestCore* G) { G->HideColumns(3, 3); }},
        {"HideColumns and UnHide",
         [](TTestCore* G) {
             G->HideColumns(2, 2);
             G->UnHideColumnsAll();
         }},
        {"ColCount down into the merge", [](TTestCore* G) { G->SetColCount(3); }},
        {"ColCount down past the merge", [](TTestCore* G) { G->SetColCount(2); }},
        {"ColCount up", [](TTestCore* G) { G->SetColCount(Cols + 2); }},
        {"InsertRows above the nodes", [At](TTestCore* G) { G->InsertRows(At(G, 1), 1); }},
        {"RemoveRows above the nodes", [At](TTestCore* G) { G->RemoveRows(At(G, 1), 1); }},
        {"InsertRows after the nodes", [At](TTestCore* G) { G->InsertRows(At(G, 7), 1); }},
        {"RemoveRows after the nodes", [At](TTestCore* G) { G->RemoveRows(At(G, 7), 1); }},
    };
    // The edits above, with those among the nodes' rows (by the real row
    // they name, -1 for none).
    struct TEdit {
        std::string Name;
        Integer Real;
        std::function<void(TTestCore*)> Edit;
    };
    std::vector<TEdit> AllEdits;
    for (const auto& Edit : Edits)
        AllEdits.push_back({Edit.Name, -1, Edit.Edit});
    const std::vector<TEdit> MoreEdits = {
        {"InsertCols at the first column", -1, [](TTestCore* G) { G->InsertCols(2, 1); }},
        {"InsertCols inside", -1, [](TTestCore* G) { G->InsertCols(3, 2); }},
        {"InsertCols and RemoveCols inside", -1,
         [](TTestCore* G) {
             G->InsertCols(3, 1);
             G->RemoveCols(2, 1);
         }},
        {"MoveColumn inside and out again", -1,
         [](TTestCore* G) {
             G->MoveColumn(3, 2);
             G->MoveColumn(2, 4);
         }},
        {"InsertRows inside the outer node", 5, [At](TTestCore* G) { G->InsertRows(At(G, 5), 1); }},
        {"RemoveRows inside the outer node", 5, [At](TTestCore* G) { G->RemoveRows(At(G, 5), 1); }},
        {"RemoveRows of the outer node's last row", 6, [At](TTestCore* G) { G->RemoveRows(At(G, 6), 1); }},
        {"InsertRows inside the inner node", 4, [At](TTestCore* G) { G->InsertRows(At(G, 4), 1); }},
        {"RemoveRows inside the inner node", 4, [At](TTestCore* G) { G->RemoveRows(At(G, 4), 1); }},
    };
    AllEdits.insert(AllEdits.end(), MoreEdits.begin(), MoreEdits.end());
    // The nodes opened all at once, or one by one from the outer one.
    const struct {
        const char* Name;
        std::function<void(TTestCore*)> Open;
    } Opens[] = {
        {"ExpandAll", [](TTestCore* G) { G->ExpandAll(); }},
        {"ExpandNode outer, then inner",
         [](TTestCore* G) {
             G->ExpandNode(2);
             G->ExpandNode(3);
         }},
    };
    for (const auto& Tree : Trees)
        for (const auto& Shape : Shapes)
            for (const auto& Edit : AllEdits)
                for (const auto& Open : Opens) {
                    if (Edit.Real >= 0 && Hides(Tree, Edit.Real)) continue;
                    SCOPED_TRACE(std::string(Tree.Name) + ", a merge " + Shape.Name + ", " + Edit.Name +
                                 ", " + Open.Name);
                    const auto [First, Last] = Shape.Rows(Tree.N, Tree.L);
                    std::string Want, Got;
                    for (const bool Contracted : {false, true}) {
                        TTestCore* G = TreeGrid(Form);
                        G->MergeCells(2, First, 2, Last - First + 1);
                        ASSERT_EQ(G->CellSpan(2, First), TPoint(1, Last - First));
                        G->SetCells(2, First, u"M");
                        if (Tree.HiddenBefore >= 0) G->HideRows(Tree.HiddenBefore, Tree.HiddenBefore);
                        if (Contracted)
                            for (const Integer Node : Tree.Contract) {
                                // A node hidden in a contracted one stays as it is.
                                const bool Hidden = G->IsHiddenRow(Node);
                                G->ContractNode(Node);
                                if (!Hidden) {
                                    ASSERT_TRUE(G->GetNodeState(G->DisplRowIndex(Node)));
                                }
                            }
                        Edit.Edit(G);
                        Open.Open(G);
                        G->UnHideRowsAll();
                        G->UnHideColumnsAll();
                        (Contracted ? Got : Want) = MergeSnapshot(G, false);
                        Free(G);
                    }
                    EXPECT_EQ(Got, Want);
                }
}

} // namespace
