// Merges over a contracted node's rows follow column and row edits as they
// do while the node is open: a grid that takes an edit with the node
// contracted and opens it afterwards equals one that took it open
// throughout (texts, merges, records), whatever rows the merge covers.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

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

// Every displayed cell: its text, its merge's first cell and span, and the
// node rows with their states.
std::string Snapshot(TTestCore* G) {
    std::string Out = std::to_string(G->ColCount()) + "x" + std::to_string(G->RowCount()) + "\n";
    for (Integer r = 0; r < G->RowCount(); ++r) {
        if (G->IsNode(r)) Out += G->GetNodeState(r) ? "[+] " : "[-] ";
        for (Integer c = 0; c < G->ColCount(); ++c) {
            const TPoint B = G->BaseCell(c, r), S = G->CellSpan(c, r);
            Out += Utf8(G->Cells(c, r));
            if (B != TPoint(c, r) || S != TPoint(0, 0))
                Out += "{" + std::to_string(B.X) + "," + std::to_string(B.Y) + " " + std::to_string(S.X) +
                       "," + std::to_string(S.Y) + "}";
            Out += " ";
        }
        Out += "\n";
    }
    return Out;
}

TEST_F(NodeMergesTest, MergesOverAContractedNodesRowsFollowEditsAsWhileItIsOpen) {
    // The nodes contracted (inner first), and the node whose rows the merges
    // are placed by: its row N and the last row L it hides.
    const struct {
        const char* Name;
        std::vector<Integer> Contract;
        Integer N, L;
    } Trees[] = {
        {"the outer node contracted", {2}, 2, 6},
        {"the inner node contracted", {3}, 3, 4},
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
    for (const auto& Tree : Trees)
        for (const auto& Shape : Shapes)
            for (const auto& Edit : Edits) {
                SCOPED_TRACE(std::string(Tree.Name) + ", a merge " + Shape.Name + ", " + Edit.Name);
                const auto [First, Last] = Shape.Rows(Tree.N, Tree.L);
                std::string Want, Got;
                for (const bool Contracted : {false, true}) {
                    TTestCore* G = TreeGrid(Form);
                    G->MergeCells(2, First, 2, Last - First + 1);
                    ASSERT_EQ(G->CellSpan(2, First), TPoint(1, Last - First));
                    G->SetCells(2, First, u"M");
                    if (Contracted)
                        for (const Integer Node : Tree.Contract) {
                            G->ContractNode(Node);
                            ASSERT_TRUE(G->GetNodeState(G->DisplRowIndex(Node)));
                        }
                    Edit.Edit(G);
                    G->ExpandAll();
                    G->UnHideColumnsAll();
                    (Contracted ? Got : Want) = Snapshot(G);
                    Free(G);
                }
                EXPECT_EQ(Got, Want);
            }
}

} // namespace
