/*
 * Flattens a grid into one text so that two grids can be compared with a single string comparison,
 * first the cells of hidden and shown rows alike, then the shown rows' attributes and records,
 * last the current cell and controls.
 */
#include "GroupedGridState.h"

#include "rtl/Convert.h"

String GroupedState(TTestCore* G) {
    // The value -1 equals no row index, so without a floating footer no row's records are skipped.
    const Integer FloatingFooterRow =
        G->FloatingFooter()->Visible() && G->FixedFooters() == 0 ? G->RowCount() - 1 : -1;
    String S = u"rows " + IntToStr(G->RowCount()) + u"/" + IntToStr(G->TotalRowCount());
    for (Integer r = 0; r < G->TotalRowCount(); ++r) {
        S += (G->IsHiddenRow(r) ? u"\n~" : u"\n");
        for (Integer c = 0; c < G->AllColCount(); ++c)
            S += G->AllCells(c, r) + u",";
    }
    for (Integer r = 0; r < G->RowCount(); ++r) {
        S += u"\n" + IntToStr(r) + u": h" + IntToStr(G->RowHeights(r)) + u" l" + IntToStr(G->GetNodeLevel(r));
        // A node of span 3 whose state is true adds " node3-".
        if (G->IsNode(r)) S += u" node" + IntToStr(G->GetNodeSpan(r)) + (G->GetNodeState(r) ? u"-" : u"+");
        if (G->IsSummary(r)) S += u" sum";
        if (G->RowModified(r)) S += u" mod";
        if (G->RowSelect(r)) S += u" sel";
        for (Integer c = 0; c < G->TotalColCount() && r != FloatingFooterRow; ++c)
            if (const TCellProperties* P = G->GetRawObject(c, r)) {
                S += u" [" + IntToStr(c) + u" " + IntToStr(P->BrushColor()) + u"/" +
                     IntToStr(P->FontColor()) + u"/" + IntToStr(P->CellSpanX()) + u"x" +
                     IntToStr(P->CellSpanY()) + u"]";
                if (P->OwnerCol() != c || P->OwnerRow() != r) S += u" misnumbered";
            }
    }
    S += u"\ncell " + IntToStr(G->Col()) + u"," + IntToStr(G->Row()) + u" controls";
    // Written in list order, so the same controls listed differently give another text.
    for (Integer i = 0; i < G->ControlList()->Count(); ++i)
        S += u" " + IntToStr(G->ControlList()->GetControl(i)->X) + u"," +
             IntToStr(G->ControlList()->GetControl(i)->Y);
    return S;
}
