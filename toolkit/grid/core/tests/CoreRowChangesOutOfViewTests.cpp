// Operations that remove, size or regroup rows, run while some rows are out
// of view: a suppressing filter or a suppressing contraction leaves the same
// rows in view, and the same records once everything is shown again, as a
// hiding filter or a hiding contraction does.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"

#include <functional>
#include <string>
#include <vector>

namespace {

enum class TOutOfView { Filter, Contraction };

class RowChangesOutOfViewTest : public CoreTest {
protected:
    // r1 .. r6 in column 1; column 2 "o"/"x" (r2, r4, r6 fail the filter);
    // column 3 a two-line word that repeats (apple, apple, pear, pear, plum,
    // plum); column 4 a check box, checked. Nodes on r1, r3 and r5 over the
    // row after each. Then r2, r4 and r6 go out of view by the filter or by
    // contracting every node, the grid's filter type being Type.
    TTestCore* Make(TGridFilterType Type, TOutOfView Way) {
        Free(Grid);
        Grid = Create<TTestCore>(Form);
        Grid->SetParent(Form);
        Grid->SetFilterType(Type);
        Grid->SetColCount(5);
        Grid->SetRowCount(7);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        const char16_t* Words[] = {u"apple", u"apple", u"pear", u"pear", u"plum", u"plum"};
        for (Integer r = 1; r <= 6; ++r) {
            Grid->SetCells(1, r, u"r" + IntToStr(r));
            Grid->SetCells(2, r, r % 2 == 0 ? u"x" : u"o");
            Grid->SetCells(3, r, String(Words[r - 1]) + u"\nsecond line");
            Grid->AddCheckBox(4, r, true, false);
        }
        for (const Integer r : {1, 3, 5}) Grid->AddNode(r, 2);
        Grid->Filter()->Add(2, u"o", foNONE);
        if (Way == TOutOfView::Filter)
            Grid->SetFilterActive(true);
        else
            Grid->ContractAll();
        return Grid;
    }

    // The records in view (height above 0), in displayed order.
    static std::string InView(TTestCore* G) {
        std::string Out;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            if (G->RowHeights(r) > 0) Out += Utf8(G->Cells(1, r)) + " ";
        return Out;
    }

    // Every record once the filter is off and every node open: its texts,
    // height, node and check box.
    static std::string Records(TTestCore* G) {
        G->SetFilterActive(false);
        G->ExpandAll();
        std::string Out = std::to_string(G->RowCount()) + " rows, " + std::to_string(G->NumNodes()) + " nodes:";
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
            bool Checked = false;
            G->GetCheckBoxState(4, r, Checked);
            Out += "\n" + Utf8(G->Cells(0, r)) + "|" + Utf8(G->Cells(1, r)) + "|" + Utf8(G->Cells(3, r)).substr(0, 5) +
                   " h" + std::to_string(G->RowHeights(r)) + (G->IsNode(r) ? " node" : "") + (Checked ? " v" : "");
        }
        return Out;
    }
};

struct TRowChange {
    const char* Name;
    std::function<void(TTestCore*)> Run;
};

const std::vector<TRowChange>& RowChanges() {
    static const std::vector<TRowChange> All{
        {"RemoveDuplicates", [](TTestCore* G) { G->RemoveDuplicates(3, false); }},
        {"RemoveDuplicates with case", [](TTestCore* G) { G->RemoveDuplicates(3, true); }},
        {"RemoveCheckedRows", [](TTestCore* G) { G->RemoveCheckedRows(4, true); }},
        {"RemoveCheckedRows unchecked", [](TTestCore* G) { G->RemoveCheckedRows(4, false); }},
        {"AutoSizeCells", [](TTestCore* G) { G->AutoSizeCells(false, 2, 2); }},
        {"AutoSizeCells with the fixed cells", [](TTestCore* G) { G->AutoSizeCells(true, 0, 0); }},
        {"AutoSizeRows", [](TTestCore* G) { G->AutoSizeRows(false, 2); }},
        {"AutoSizeRows word-wrapped",
         [](TTestCore* G) {
             G->SetWordWrap(true);
             G->AutoSizeRows(true, 0);
         }},
        {"AutoSizeRow of every row",
         [](TTestCore* G) {
             for (Integer r = 0; r < G->RowCount(); ++r) G->AutoSizeRow(r, 3);
         }},
        {"SetNodeSpan smaller", [](TTestCore* G) { G->SetNodeSpan(1, 1); }},
        {"SetNodeSpan larger", [](TTestCore* G) { G->SetNodeSpan(1, 4); }},
        {"UpdateNodeSpan -1", [](TTestCore* G) { G->UpdateNodeSpan(1, -1); }},
        {"UpdateNodeSpan +2", [](TTestCore* G) { G->UpdateNodeSpan(1, 2); }},
        {"RemoveChildRow of a row out of view", [](TTestCore* G) { G->RemoveChildRow(2); }},
        {"RemoveChildRow of a row in view", [](TTestCore* G) { G->RemoveChildRow(3); }},
        {"RemoveNode", [](TTestCore* G) { G->RemoveNode(3); }},
        {"ClearRows of a node row", [](TTestCore* G) { G->ClearRows(1, 1); }},
        {"ClearCols of the node column", [](TTestCore* G) { G->ClearCols(0, 1); }},
        {"ClearNormalCols of the node column", [](TTestCore* G) { G->ClearNormalCols(0, 1); }},
        {"ClearNormalRows of a node row", [](TTestCore* G) { G->ClearNormalRows(1, 1); }},
        {"ClearRect over a node cell", [](TTestCore* G) { G->ClearRect(0, 1, 0, 1); }},
        {"ClearSelection of disjunct rows",
         [](TTestCore* G) {
             G->MouseActions()->SetDisjunctRowSelect(true);
             G->SetRowSelect(1, true);
             G->ClearSelection();
         }},
    };
    return All;
}

TEST_F(RowChangesOutOfViewTest, SuppressedRowsFareAsHiddenRows) {
    for (const TOutOfView Way : {TOutOfView::Filter, TOutOfView::Contraction})
        for (const TRowChange& Op : RowChanges()) {
            SCOPED_TRACE(std::string(Op.Name) + (Way == TOutOfView::Filter ? ", filtered" : ", contracted"));
            std::string Seen[2], Back[2];
            for (const TGridFilterType Type : {ftHide, ftSuppress}) {
                TTestCore* G = Make(Type, Way);
                Op.Run(G);
                Seen[Type == ftSuppress] = InView(G);
                Back[Type == ftSuppress] = Records(G);
            }
            EXPECT_EQ(Seen[1], Seen[0]) << "rows in view";
            EXPECT_EQ(Back[1], Back[0]) << "records";
            EXPECT_EQ(Back[1].find(" h0"), std::string::npos) << "a row stays 0 high:\n" << Back[1];
        }
}

// What the operations leave of the records, for both filter types alike.
TEST_F(RowChangesOutOfViewTest, RowsOutOfViewAreNeitherRemovedNorSized) {
    for (const TGridFilterType Type : {ftHide, ftSuppress}) {
        SCOPED_TRACE(Type == ftHide ? "hiding" : "suppressing");
        TTestCore* G = Make(Type, TOutOfView::Filter);
        G->RemoveDuplicates(3, false);
        EXPECT_EQ(InView(G), "r1 r3 r5 ");
        G->RemoveCheckedRows(4, true);
        EXPECT_EQ(InView(G), "");
        G->SetFilterActive(false);
        EXPECT_EQ(InView(G), "r2 r4 r6 ") << "the rows the filter kept out of view stay";

        G = Make(Type, TOutOfView::Contraction);
        G->AutoSizeCells(false, 2, 2);
        EXPECT_EQ(InView(G), "r1 r3 r5 ") << "sizing brings no row into view";
        G->RemoveDuplicates(3, false);
        G->ExpandAll();
        EXPECT_EQ(InView(G), "r1 r2 r3 r4 r5 r6 ") << "each node row differs from the next";

        // Clearing a contracted node's cell takes the node: its rows come
        // back at once.
        G = Make(Type, TOutOfView::Contraction);
        G->ClearRows(1, 1);
        EXPECT_EQ(InView(G), " r2 r3 r5 ") << "r1's texts cleared";
        G->ExpandAll();
        EXPECT_EQ(InView(G), " r2 r3 r4 r5 r6 ") << "r1's texts cleared";

        // A child leaving a contracted node's span comes back.
        G = Make(Type, TOutOfView::Contraction);
        G->SetNodeSpan(3, 0);
        G->UpdateNodeSpan(1, -1);
        EXPECT_EQ(InView(G), "r1 r2 r3 r5 ") << "r4 goes on with r3's span of 0 (to the next node)";

        // A contracted node's child is reached by its real row; a row the
        // filter keeps out of view is not.
        G = Make(Type, TOutOfView::Contraction);
        G->RemoveChildRow(4);
        EXPECT_EQ(InView(G), "r1 r3 r5 ");
        G = Make(Type, TOutOfView::Filter);
        G->RemoveChildRow(4);
        G->SetFilterActive(false);
        EXPECT_EQ(InView(G), "r1 r2 r3 r4 r5 r6 ");
    }
}

} // namespace
