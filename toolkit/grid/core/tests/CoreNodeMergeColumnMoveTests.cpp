// A merge inside a contracted node's rows travels with its columns when a
// column moves past it, and comes back whole when the node opens: the grid
// equals one that took the same move with the node open throughout, beside
// another merge, a hidden column and footer rows or without them.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <string>

namespace {

class NodeMergeColumnMoveTest : public CoreTest {};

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
            TTestCore* G = Create<TTestCore>(Form);
            G->SetParent(Form);
            G->SetColCount(10);
            G->SetRowCount(7);
            G->SetFixedRows(1);
            G->SetFixedCols(0);
            if (Case.Footer) G->SetFixedFooters(1);
            for (Integer r = 0; r < G->RowCount(); ++r)
                for (Integer c = 0; c < G->ColCount(); ++c)
                    G->SetCells(c, r, u"r" + IntToStr(r) + u"c" + IntToStr(c));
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

} // namespace
