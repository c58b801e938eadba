// The hidden lines kept out of the fixed areas: a fixed count that grows
// over the place of a hidden row or column takes the lines shown there, and
// the hidden ones move to the edge of the normal area nearest their places,
// so that they come back as the normal lines they were. A row a filter
// keeps in the grid 0 high counts as a hidden one.

#include "grid/ZirOvararIzazCore.h"

#include <algorithm>
#include <vector>

void TZirOvararIzazCore::KeepHiddenRowsOutOfFixedAreas() {
    // In a tree the rows out of view belong to nodes, whose spans count
    // the rows after them: moving rows past the fixed area would take
    // children out of their nodes and put others in. A tree's rows keep
    // their places.
    if (HasNodes()) return;
    KeepFilteredRowsOutOfFixedAreas();
    if (NumHiddenRows() == 0) return;
    // A hidden row before the last header row, or after the first footer
    // row, would come back among them.
    const Integer Header = std::min(FixedRows(), RowCount());
    if (Header > 0 && RealRowIndex(Header - 1) != Header - 1) GiveRowsRealPlaces(0, Header, 0);
    const Integer Footers = std::min(FooterRowCount(), RowCount() - Header);
    const Integer FooterStart = RowCount() - Footers;
    if (Footers > 0 && RealRowIndex(FooterStart) != TotalRowCount() - Footers)
        GiveRowsRealPlaces(FooterStart, Footers, TotalRowCount() - Footers);
}

void TZirOvararIzazCore::KeepFilteredRowsOutOfFixedAreas() {
    // A row a filter keeps 0 high in the grid is no more shown than a hidden
    // one: the first rows in view take the header's places, and every row
    // out of view before the last of them goes just past them, in its order
    // (the footer mirrors it). (A row a contraction keeps 0 high stays under
    // its node, which alone gives it back.)
    const Integer Header = std::min(FixedRows(), RowCount()), BodyEnd = FooterRowsStart();
    for (Integer d = 0, To = 0, Shown = 0; d < BodyEnd && Shown < Header; ++d)
        if (!IsRowOutOfView(d)) {
            MoveRowBlockTo(d, 1, To++);
            ++Shown;
        }
    const Integer Footers = std::min(FooterRowCount(), RowCount() - Header);
    for (Integer d = RowCount() - 1, To = d, Shown = 0; d >= Header && Shown < Footers; --d)
        if (!IsRowOutOfView(d)) {
            MoveRowBlockTo(d, 1, To--);
            ++Shown;
        }
}

void TZirOvararIzazCore::GiveRowsRealPlaces(Integer D, Integer Count, Integer RealStart) {
    // The displayed rows keep their order and their cells; the hidden rows
    // among them keep their order and close up around them. The row flags,
    // and all that follows them (selections, controls, levels, nodes), go
    // with their rows.
    const std::vector<Integer> Reals = RealRowsOf(D, Count);
    FHiddenRows->CloseUp(Reals);
    FHiddenRows->ShiftFrom(RealStart, Count);
    FRowFlags.Move(Reals, RealStart);
    // The order QUnSort restores would put the hidden rows back among them.
    FSortRowsChanged = true;
}

void TZirOvararIzazCore::KeepHiddenColumnsOutOfFixedAreas() {
    if (FNumHidden == 0) return;
    // Each hidden column moves on its own, with everything it carries; the
    // one nearest the edge goes first, to stand nearest it.
    if (const Integer Fixed = std::min(FixedCols(), ColCount()); Fixed > 0) {
        Integer To = RealColIndex(Fixed - 1);
        for (Integer c = To - 1; c >= 0; --c)
            if (!VisibleCol(c)) ArrangeRealColumn(c, To--);
    }
    const Integer Right = std::min(FFixedRightCols, ColCount() - std::min(FixedCols(), ColCount()));
    if (Right > 0) {
        Integer To = RealColIndex(ColCount() - Right);
        for (Integer c = To + 1; c < AllColCount(); ++c)
            if (!VisibleCol(c)) ArrangeRealColumn(c, To++);
    }
}
