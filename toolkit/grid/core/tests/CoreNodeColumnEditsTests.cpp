// Column edits at and around the nodes' column while nodes are contracted:
// the nodes belong to their rows and go where their column goes, so every
// row a contraction hid comes back whole when the nodes open, as if they had
// been open throughout.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class NodeColumnEditsTest : public CoreTest {
protected:
    static constexpr Integer Rows = 10;

    void NewGrid() {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetColCount(4);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < 4; ++c) Grid->SetGridCells(c, r, IntToStr(c * 100 + r));
    }
    // Every displayed row: its cells, and for a node row its level, span
    // and state; then the nodes' column.
    std::string View() {
        std::string S = "rows " + std::to_string(Grid->RowCount()) + " hidden " +
                        std::to_string(Grid->NumHiddenRows()) + ":";
        for (Integer r = 0; r < Grid->RowCount(); ++r) {
            S += "\n";
            for (Integer c = 0; c < Grid->TotalColCount(); ++c) {
                const String T = Grid->GridCells(c, r);
                S += (c ? "," : "") + (T.empty() ? std::string("-") : Utf8(T));
            }
            if (Grid->IsNode(r))
                S += " node " + std::to_string(Grid->GetNodeLevel(r)) + "/" + std::to_string(Grid->GetNodeSpan(r)) +
                     (Grid->GetNodeState(r) ? " shut" : " open");
        }
        return S + "\nnode column " + std::to_string(Grid->CellNode()->NodeColumn());
    }
};

// Node shapes × column edits × ways of opening, against the same steps with
// the nodes open throughout; then the nodes shut and open again.
TEST_F(NodeColumnEditsTest, ContractedNodesOpenWholeWhateverColumnEditsHappened) {
    struct TShape {
        const char* Name;
        std::vector<std::pair<Integer, Integer>> Nodes; // real row, span
        std::vector<Integer> Contract;                   // in this order
    };
    const std::vector<TShape> Shapes = {
        {"single", {{2, 4}}, {2}},
        {"nested, inner shut", {{2, 6}, {4, 3}}, {4}},
        {"nested, outer shut", {{2, 6}, {4, 3}}, {2}},
        {"nested, both shut", {{2, 6}, {4, 3}}, {4, 2}},
    };
    struct TEdit {
        const char* Name;
        std::function<void(TTestCore*)> Apply;
        bool NodesStay = true; // false: the nodes' column goes, the nodes open and go with it
    };
    const std::vector<TEdit> Edits = {
        {"MoveColumn 0 2", [](TTestCore* G) { G->MoveColumn(0, 2); }},
        {"MoveColumn 3 0", [](TTestCore* G) { G->MoveColumn(3, 0); }},
        {"MoveColumn 1 3", [](TTestCore* G) { G->MoveColumn(1, 3); }},
        {"SwapColumns 0 2", [](TTestCore* G) { G->SwapColumns(0, 2); }},
        {"SwapColumns 1 2", [](TTestCore* G) { G->SwapColumns(1, 2); }},
        {"InsertCols 0", [](TTestCore* G) { G->InsertCols(0, 1); }},
        {"InsertCols 1", [](TTestCore* G) { G->InsertCols(1, 1); }},
        {"RemoveCols 0", [](TTestCore* G) { G->RemoveCols(0, 1); }, false},
        {"RemoveCols 1", [](TTestCore* G) { G->RemoveCols(1, 1); }},
        {"MoveColumn 0 3, MoveColumn 3 1", [](TTestCore* G) {
             G->MoveColumn(0, 3);
             G->MoveColumn(3, 1);
         }},
    };
    struct TRoute {
        const char* Name;
        std::function<void(TTestCore*, const TShape&)> Open;
    };
    const std::vector<TRoute> Routes = {
        {"ExpandNode outer first",
         [](TTestCore* G, const TShape& S) {
             for (const auto& [Row, Span] : S.Nodes) G->ExpandNode(Row);
         }},
        {"ExpandNode inner first",
         [](TTestCore* G, const TShape& S) {
             for (auto It = S.Nodes.rbegin(); It != S.Nodes.rend(); ++It) G->ExpandNode(It->first);
         }},
        {"ExpandAll", [](TTestCore* G, const TShape&) { G->ExpandAll(); }},
    };
    for (const TShape& Shape : Shapes)
        for (const TEdit& Edit : Edits)
            for (const TRoute& Route : Routes) {
                SCOPED_TRACE(std::string(Shape.Name) + ", " + Edit.Name + ", " + Route.Name);
                NewGrid();
                for (const auto& [Row, Span] : Shape.Nodes) Grid->AddNode(Row, Span);
                Edit.Apply(Grid);
                const std::string Open = View();
                ASSERT_NE(Open.find("rows 10 hidden 0:"), std::string::npos) << Open;
                Integer Nodes = 0;
                for (Integer r = 0; r < Grid->RowCount(); ++r) Nodes += Grid->IsNode(r) ? 1 : 0;
                EXPECT_EQ(Nodes, Edit.NodesStay ? Integer(Shape.Nodes.size()) : 0);

                NewGrid();
                for (const auto& [Row, Span] : Shape.Nodes) Grid->AddNode(Row, Span);
                for (const Integer Row : Shape.Contract) Grid->ContractNode(Row);
                ASSERT_GT(Grid->NumHiddenRows(), 0);
                Edit.Apply(Grid);
                Route.Open(Grid, Shape);
                EXPECT_EQ(View(), Open);

                // The nodes still work in their column.
                Grid->ContractAll();
                Grid->ExpandAll();
                EXPECT_EQ(View(), Open);
            }
}

} // namespace
