// A merge inside a contracted node's rows travels with its columns when a
// column moves past it, and comes back whole when the node opens: the grid
// equals one that took the same move with the node open throughout, beside
// another merge, a hidden column and footer rows or without them.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>

namespace {

class NodeMergeColumnMoveTest : public CoreTest {
protected:
    // A grid of 10 columns and 7 rows, one fixed row and no fixed column,
    // every cell naming itself ("r3c5"), and a fixed footer row when asked.
    TTestCore* NamedGrid(bool Footer) {
        TTestCore* G = Create<TTestCore>(Form);
        G->SetParent(Form);
        G->SetColCount(10);
        G->SetRowCount(7);
        G->SetFixedRows(1);
        G->SetFixedCols(0);
        if (Footer) G->SetFixedFooters(1);
        for (Integer r = 0; r < G->RowCount(); ++r)
            for (Integer c = 0; c < G->ColCount(); ++c)
                G->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
        return G;
    }
};

TEST_F(NodeMergeColumnMoveTest, AMergeMovedWithItsColumnsWhileItsNodeIsContractedComesBackWhole) {
    const struct {
        const char* Name;
        bool HiddenColumn, Footer, MergeBefore;
        Integer MoveFrom, MoveTo;
    } Cases[] = {
        {"a column moved from the left past it, a column hidden, a footer", true, true, true, 5, 7},
        {"a column moved from the right past it, a column hidden, a footer", true, true, true, 8, 5},
        {"a column moved from the left past it, no column hidden", false, true, true, 5, 7},
        {"a column moved from the right past it, no column hidden", false, true, true, 8, 5},
        {"a column moved from the left past it, no footer", true, false, true, 5, 7},
        {"a column moved from the right past it, no footer", true, false, true, 8, 5},
        {"a column moved from the left past it, no merge before", true, true, false, 5, 7},
        {"a column moved to its left, a column hidden, a footer", true, true, true, 2, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const auto Run = [&](bool Contract) {
            TTestCore* G = NamedGrid(Case.Footer);
            if (Case.MergeBefore) {
                // Laid over nested nodes that took a column edit contracted.
                G->AddNode(2, 3);
                G->AddNode(3, 2);
                G->MergeCells(6, 3, 2, 3);
                G->ContractNode(3);
                G->ContractNode(2);
                G->InsertCols(G->ColCount() - 1, 1);
                G->ExpandNode(2);
                G->ExpandNode(3);
                G->RemoveNode(3);
                G->RemoveNode(2);
            }
            // Without the hidden column the same real columns stand one place further right.
            const Integer Shift = Case.HiddenColumn ? 0 : 1;
            if (Case.HiddenColumn) G->HideColumn(2);
            G->AddNode(1, 5);
            G->AddNode(3, 3);
            G->MergeCells(8, 3, 1, 2);
            if (Contract) G->ContractNode(3);
            G->MoveColumn(Case.MoveFrom + Shift, Case.MoveTo + Shift);
            if (Contract) G->ExpandNode(3);
            std::string Out = MergeSnapshot(G, true);
            return Out;
        };
        const std::string Open = Run(false);
        EXPECT_NE(Open.find("<m>"), std::string::npos) << Open;
        EXPECT_EQ(Run(true), Open);
    }
}

// Every column edit keeps a merge and every cell whatever the nodes around
// the merge do (none, open, nested, contracted) beside a hidden column and
// footer rows: opened again and with every column shown, the grid equals
// one that took the same edit without nodes.
TEST_F(NodeMergeColumnMoveTest, EveryColumnEditKeepsAMergeBesideNodesInAnyState) {
    struct TEdit {
        const char* Name;
        std::function<void(TTestCore*)> Apply;
    };
    const TEdit Edits[] = {
        {"a column moved from the right past it", [](TTestCore* G) { G->MoveColumn(8, 5); }},
        {"a column moved from the right onto it", [](TTestCore* G) { G->MoveColumn(8, 7); }},
        {"a column moved from the left past it", [](TTestCore* G) { G->MoveColumn(5, 8); }},
        {"a column moved to the left", [](TTestCore* G) { G->MoveColumn(7, 2); }},
        {"a column moved to the right", [](TTestCore* G) { G->MoveColumn(7, 8); }},
        {"a hidden column's neighbour moved past it", [](TTestCore* G) { G->MoveColumn(1, 8); }},
        {"columns swapped across it", [](TTestCore* G) { G->SwapColumns(8, 5); }},
        {"columns swapped before it", [](TTestCore* G) { G->SwapColumns(7, 3); }},
        {"a column inserted before it", [](TTestCore* G) { G->InsertCols(4, 1); }},
        {"a column removed before it", [](TTestCore* G) { G->RemoveCols(4, 1); }},
        {"the hidden column removed", [](TTestCore* G) { G->RemoveCols(2, 1); }},
        {"the column order reset after moves",
         [](TTestCore* G) {
             G->MoveColumn(8, 5);
             G->MoveColumn(3, 6);
             G->ResetColumnOrder();
         }},
    };
    enum TNodes { None, Open, NestedOpen, Contracted, NestedContracted, OuterContracted };
    for (const bool HiddenColumn : {true, false})
        for (const bool Footer : {true, false})
            for (const TEdit& Edit : Edits) {
                const auto Run = [&](TNodes Nodes) {
                    TTestCore* G = NamedGrid(Footer);
                    if (HiddenColumn) G->HideColumns(2, 2);
                    if (Nodes != None) G->AddNode(1, 5);
                    if (Nodes == NestedOpen || Nodes == NestedContracted || Nodes == OuterContracted)
                        G->AddNode(3, 3);
                    G->MergeCells(8, 3, 1, 2);
                    if (Nodes == Contracted || Nodes == OuterContracted) G->ContractNode(1);
                    if (Nodes == NestedContracted) G->ContractNode(3);
                    Edit.Apply(G);
                    // As the edit left it, and then opened with every column shown.
                    std::string Out = MergeSnapshot(G, true) + "then\n";
                    G->ExpandAll();
                    G->UnHideColumnsAll();
                    Out += MergeSnapshot(G, true);
                    for (const std::string Mark : {"[+] ", "[-] "})
                        for (size_t At; (At = Out.find(Mark)) != std::string::npos;) Out.erase(At, Mark.size());
                    return Out;
                };
                SCOPED_TRACE(std::string(Edit.Name) + (HiddenColumn ? ", a column hidden" : "") +
                             (Footer ? ", a footer" : ""));
                const std::string Plain = Run(None);
                const std::string Opened = Plain.substr(Plain.find("then\n"));
                size_t Cells = 0;
                for (size_t At = 0; (At = Opened.find("<m>", At)) != std::string::npos; ++At) ++Cells;
                EXPECT_EQ(Cells, 2u) << Plain;
                // Open nodes change nothing; contracted ones nothing once open.
                for (const TNodes Nodes : {Open, NestedOpen})
                    EXPECT_EQ(Run(Nodes), Plain) << "nodes " << int(Nodes);
                for (const TNodes Nodes : {Contracted, NestedContracted, OuterContracted}) {
                    const std::string Out = Run(Nodes);
                    EXPECT_EQ(Out.substr(Out.find("then\n")), Opened) << "nodes " << int(Nodes);
                }
            }
}

} // namespace
