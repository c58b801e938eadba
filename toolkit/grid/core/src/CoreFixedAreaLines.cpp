// The hidden lines kept out of the fixed areas: a fixed count that grows
// over the place of a hidden row or column takes the lines shown there, and
// the hidden ones move to the edge of the normal area nearest their places,
// so that they come back as the normal lines they were. A row a filter
// keeps in the grid 0 high counts as a hidden one. In a tree the rows move
// in whole items, so that no row leaves its node nor a group its summary
// row.

#include "grid/ZirOvararIzazCore.h"

#include <algorithm>
#include <vector>

void TZirOvararIzazCore::KeepHiddenRowsOutOfFixedAreas() {
    if (HasNodes())
        KeepTreeRowsOutOfFixedAreas();
    else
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

TZirOvararIzazCore::TTreeItem TZirOvararIzazCore::TreeItemAt(Integer D) {
    // A node goes with its unit (NodeBlockEnd); the shown rows of a node
    // whose own row is hidden go with it, and are no whole unit.
    const Integer UnderHiddenNode = HiddenNodeSpanEnd(D, -1);
    TTreeItem Item{D, NodeObject(D) || UnderHiddenNode >= 0 ? NodeBlockEnd(D, 1, true) : D + 1, UnderHiddenNode < 0};
    Item.End = std::max(Item.End, UnderHiddenNode);
    for (Integer r = D; r < Item.End && Item.Whole; ++r)
        Item.Whole = !IsRowOutOfView(r);
    // No row of the unit is hidden: none between its shown rows, none of its
    // span past the last of them.
    if (Item.Whole) {
        const Integer FirstReal = RealRowIndex(D), LastReal = RealRowIndex(Item.End - 1);
        Item.Whole = LastReal - FirstReal == Item.End - 1 - D && NodeReach(FirstReal) <= LastReal;
    }
    return Item;
}

Integer TZirOvararIzazCore::TreeItemStartAt(Integer D) {
    const auto Outermost = [this](Integer Row) {
        const Integer Holder = OutermostNodeHolding(Row, -1, [](Integer) { return true; });
        return Holder < 0 && NodeObject(Row) ? RealRowIndex(Row) : Holder;
    };
    Integer Holder = OutermostNodeHolding(D, -1, [](Integer) { return true; });
    // A group's summary row goes with the group it closes.
    if (Holder < 0 && D > 0 && IsSummary(D))
        if (const Integer Group = Outermost(D - 1);
            Group >= 0 && ClosingSummaryRows(Group, RealRowIndex(D), TotalRowCount()) > 0)
            Holder = Group;
    // A hidden node row's first shown row stands for it.
    return Holder < 0 ? D : std::min(D, DisplRowIndex(Holder));
}

void TZirOvararIzazCore::MoveTreeItem(const TTreeItem& Item, Integer D, Integer RealStart) {
    const Integer Current = Row(), Count = Item.End - Item.First;
    RelocateRows(Item.First, Count, D, RealStart);
    CurrentRowFollowsMove(Current, Item.First, Count, D);
}

void TZirOvararIzazCore::KeepTreeRowsOutOfFixedAreas() {
    const Integer Header = std::min(FixedRows(), RowCount());
    const Integer Footers = std::min(FooterRowCount(), RowCount() - Header);
    const auto PlainAndShown = [this](Integer First, Integer End) {
        for (Integer d = First; d < End; ++d)
            if (NodeObject(d) || IsRowOutOfView(d)) return false;
        return true;
    };
    // (A node's span stops at the footer rows: whether one reaches into
    // them is seen once they are lifted.)
    if ((Header == 0 || (RealRowIndex(Header - 1) == Header - 1 && PlainAndShown(0, Header))) && Footers == 0) return;
    // While they are arranged, all rows are normal rows: the node spans and
    // the hidden node rows are looked up as for any move.
    const Integer BaseFixed = TBaseGrid::FixedRows(), MinFixed = FMinFixedRows, FixedFooters = FFixedFooters;
    const Integer Top = TopRow();
    TBaseGrid::SetFixedRows(0);
    FMinFixedRows = 0;
    FFixedFooters = 0;
    const Integer HeaderTaken = GatherTreeHeader(Header, RowCount() - Footers);
    const Integer FootersTaken = GatherTreeFooters(Footers, HeaderTaken);
    // Fewer whole rows than asked: the areas hold those, and no row of a
    // tree stays fixed.
    const bool Lowered = HeaderTaken < Header;
    TBaseGrid::SetFixedRows(Lowered ? HeaderTaken : BaseFixed);
    FMinFixedRows = Lowered ? HeaderTaken : MinFixed;
    FFixedFooters = FootersTaken < Footers ? std::min(FixedFooters, FootersTaken) : FixedFooters;
    TBaseGrid::SetTrailingFixedRows(FFixedFooters);
    if (TopRow() != Top) SetTopRow(std::max(Top, FixedRows()));
}

Integer TZirOvararIzazCore::GatherTreeHeader(Integer Count, Integer BodyEnd) {
    // The whole items in view, from the top, take the header's places in
    // their order, each just after the one before it and before the hidden
    // rows there; the rest stay after them in theirs.
    Integer Taken = 0;
    for (Integer d = 0; d < BodyEnd && Taken < Count;) {
        const TTreeItem Item = TreeItemAt(d);
        const Integer Size = Item.End - Item.First;
        if (Item.Whole && Item.End <= BodyEnd && Taken + Size <= Count) {
            if (Item.First != Taken) MoveTreeItem(Item, Taken, Taken == 0 ? 0 : RealRowIndex(Taken - 1) + 1);
            Taken += Size;
        }
        d = Item.End;
    }
    return Taken;
}

Integer TZirOvararIzazCore::GatherTreeFooters(Integer Count, Integer BodyStart) {
    // The whole items in view, from the bottom, take the footer's places;
    // the rest stay before them in their order.
    Integer Taken = 0;
    for (Integer End = RowCount(); End > BodyStart && Taken < Count;) {
        const Integer First = std::max(TreeItemStartAt(End - 1), BodyStart);
        const TTreeItem Item = TreeItemAt(First);
        const Integer Size = End - First;
        if (Item.Whole && Item.End == End && Taken + Size <= Count) {
            const Integer D = RowCount() - Taken - Size;
            if (First != D) MoveTreeItem(Item, D, -1);
            Taken += Size;
        }
        End = First;
    }
    return Taken;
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
    FNodeRows.Forget();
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
