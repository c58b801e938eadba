// Row and column counts, the current column, fixed areas, default sizes,
// alignment and word wrap, with the side tables kept in step.

#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazCore.h"

#include <algorithm>

void TZirOvararIzazCore::SetRowCount(Integer Value) {
    // Refused before anything changes (and before any sum with the count):
    // no rows, or more rows, hidden ones included, than a grid holds.
    if (Value < 1) throw EInvalidGridOperation(u"Grid index out of range");
    CheckCount(Int64(TotalRowCount()) - RowCount() + Value);
    // The fixed footer rows stay the last rows: rows come in and go just
    // above them, as InsertRows and RemoveRows place them; the rows that go
    // are the last normal rows, so a group cut there goes whole, as at the
    // grid's end. A count that
    // leaves no room for the footer rows below the header rows cuts at the
    // end, as without footer rows.
    const Integer Body = RowCount() - FFixedFooters;
    // A count with no room for every footer row below the header rows keeps
    // the last footer rows that fit: the normal rows go first, then the
    // footer rows from the top of the footer area, where rows leave; the
    // footer count follows, so that no header row becomes a footer row.
    if (FFixedFooters > 0 && Value < RowCount() && Body >= FixedRows() && Value - FFixedFooters < FixedRows()) {
        const Integer Header = FixedRows();
        SetFixedFooters(std::max(Value - Header, 0));
        if (Value >= Header) {
            RemoveNormalRows(Header, RowCount() - Value, THiddenChildren::InSpan);
            return;
        }
    }
    // The floating footer's row is a footer row too: the rows that come and
    // go are those just above it, which then stands last with its texts,
    // records, height and flags, and the rows cut with their nodes are the
    // rows that leave.
    const Integer Footers = FooterRowCount();
    if (Footers > 0 && Value != RowCount() && RowCount() - Footers >= FixedRows() &&
        Value - Footers >= FixedRows()) {
        if (Value > RowCount())
            InsertRows(RowCount() - Footers, Value - RowCount());
        else
            RemoveNormalRows(Value - Footers, RowCount() - Value, THiddenChildren::InSpan);
        if (FFloatingFooter->Visible()) CalcFooter(-1);
        return;
    }
    // A cut into the header rows under a floating footer takes the normal
    // rows first, as above; the footer row then moves onto the last header
    // row kept, below.
    if (FFixedFooters == 0 && FFloatingFooter->Visible() && Value < RowCount() && RowCount() - 1 > FixedRows())
        RemoveNormalRows(FixedRows(), RowCount() - 1 - FixedRows(), THiddenChildren::InSpan);
    const Integer OldCount = RowCount();
    if (OnRowCountChange && Value != OldCount && !FRowCountTold) OnRowCountChange(this, OldCount, Value);
    if (OldCount == FixedRows() && FFixedRowAlways && !FShowSelection) FShowSelection = true;
    if ((Col() == ColCount() || Row() == RowCount()) && TBaseGrid::FixedCols() < ColCount() &&
        TBaseGrid::FixedRows() < RowCount())
        FocusCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows(), true);

    // With a floating footer the last row is the footer row: it moves to the
    // new last row with its objects, growing or shrinking alike; the row it
    // leaves is emptied without freeing the objects it handed on.
    const bool MoveFooter = FFloatingFooter->Visible() && Value != OldCount && OldCount > 0 && Value > 0;
    std::vector<std::pair<String, TObject*>> FooterRow;
    if (MoveFooter) {
        FFreeCellObjects = false;
        for (Integer c = 0; c < TotalColCount(); ++c) {
            FooterRow.emplace_back(TStringGrid::Cells(c, OldCount - 1),
                                   TStringGrid::Objects(c, OldCount - 1));
            TStringGrid::SetObjects(c, OldCount - 1, nullptr);
            TStringGrid::SetCells(c, OldCount - 1, String());
        }
    }

    // The displayed rows that leave take their flags along; the hidden rows
    // stay, renumbered to follow the last row kept.
    if (Value < OldCount && Value > 0) {
        std::vector<Integer> LeavingRows;
        for (Integer d = Value; d < OldCount; ++d)
            LeavingRows.push_back(d);
        if (FNodeCount > 0) {
            // A node that leaves, cut with every shown row after it, takes
            // the hidden rows its span covers along (a group goes whole:
            // none of its hidden rows is left behind outside every group),
            // and leaves the node count; the nodes that stay lose the rows
            // that go from their spans.
            ShrinkSpansForRemoval(LeavingRows, THiddenChildren::InSpan);
            RemoveHiddenChildren(LeavingRows, THiddenChildren::InSpan);
            for (const Integer d : LeavingRows)
                if (IsNode(d)) --FNodeCount;
            FNodeCount = std::max<Integer>(FNodeCount, 0);
        }
        HandStandInTextsBack(LeavingRows);
        HandMergesOnToHiddenRows(LeavingRows);
        const std::vector<Integer> Leaving = RealRowsOf(Value, OldCount - Value);
        FRowFlags.Remove(Leaving);
        FHiddenRows->CloseUp(Leaving);
    }
    // Merges over rows that leave shrink to the rows that stay.
    EditLines({true, std::clamp(Value, 0, OldCount), OldCount, {}}, [&] { TBaseGrid::SetRowCount(Value); });
    // Displayed rows that leave the grid take their cells along (the parked
    // cells of hidden rows stay with their rows).
    if (RowCount() < OldCount) EmptyCellsLeaving(TotalColCount(), RowCount(), TotalColCount(), OldCount);
    if (RowCount() != OldCount) FSortRowsChanged = true;
    // New rows take their own heights, also over entries left by rows that
    // went in a shrink.
    for (Integer r = OldCount; r < std::min(RowCount(), FSuppressRowSizes->Count()); ++r)
        FSuppressRowSizes->SetItems(r, RowHeightToRemember(r));
    for (Integer r = FSuppressRowSizes->Count(); r < RowCount(); ++r)
        FSuppressRowSizes->Add(RowHeightToRemember(r));
    RestoreFixedRows();
    FMaxRowCount = std::max(FMaxRowCount, Value);
    SetNormalRowCount(Value);
    ApplyScrollBarAlways(false);

    if (MoveFooter) {
        const Integer To = RowCount() - 1;
        for (Integer c = 0; c < Integer(FooterRow.size()); ++c) {
            if (HasCellProperties(c, To)) ClearCellProps(c, To);
            TStringGrid::SetCells(c, To, FooterRow[size_t(c)].first);
            TStringGrid::SetObjects(c, To, FooterRow[size_t(c)].second);
        }
        CalcFooter(-1);
        FFreeCellObjects = true;
    }
    if (RowCount() < OldCount) EndGroupingsLeftWithoutHeaders();
    KeepFootersBelowHeader();
}

void TZirOvararIzazCore::SetColCount(Integer Value) {
    // Refused before anything changes.
    if (Value < 1) throw EInvalidGridOperation(u"Grid index out of range");
    CheckCount(Int64(TotalColCount()) - ColCount() + Value);
    // The fixed right columns stay the last columns: columns come in and go
    // just left of them, as InsertCols places them. A count that leaves no
    // room for them right of the fixed columns cuts at the end, as without
    // fixed right columns. (InsertCols grows the count through here.)
    const Integer Body = ColCount() - FFixedRightCols;
    if (FFixedRightCols > 0 && !FInsertingCols && Value != ColCount() && Body >= FixedCols() &&
        Value - FFixedRightCols >= FixedCols()) {
        if (Value > ColCount()) {
            InsertCols(TotalColCount(), Value - ColCount());
        } else {
            // Hidden columns past the last normal column kept go with the
            // displayed ones, as at the end of a grid without them.
            const Integer From = RealColIndex(Value - FFixedRightCols);
            RemoveCols(From, RealColIndex(Body) - From);
        }
        return;
    }
    TShownColumnsEdit ShownColumns(*this);
    // The grid is cut after the last displayed column kept: hidden columns
    // past it go with the displayed ones, so that no column is left both
    // visible and beyond the displayed count.
    const Integer Cut = Value < ColCount() ? RealColIndex(Value) : TotalColCount();
    TakeApartSubGroupsOfLeavingColumns(Cut, TotalColCount());
    OpenNodesOfLeavingColumns(Cut, TotalColCount());
    KeepGroupCaptionsOutOf(Cut, TotalColCount());
    const Integer OldTotal = TotalColCount();
    if (Value < ColCount() && FNumHidden > 0) {
        for (Integer c = Cut; c < OldTotal; ++c)
            if (!VisibleCol(c)) --FNumHidden;
        FNumHidden = std::max<Integer>(FNumHidden, 0);
    }
    // Columns that leave take their remembered widths along.
    if (Value < ColCount())
        EditSuppressedSizes(
            TSizesOf::Cols, [](std::vector<Integer>& Sizes) { Sizes.clear(); }, Value);
    // The selections of the real columns cut go with them.
    if (Value < ColCount() && Integer(FColSelectFlags.size()) > Cut)
        FColSelectFlags.resize(size_t(std::max<Integer>(Cut, 0)));
    if (Cut < OldTotal && FSelectedCells->Count() > 0)
        FSelectedCells->RemoveCols(OldTotal, Cut, OldTotal - Cut);
    // Merges over columns that leave shrink to the columns that stay, in
    // hidden rows too: the parked cells of the columns cut go first.
    if (Cut < OldTotal) {
        UnfoldNodeMerges();
        EmptyParkedCellsPast(Cut);
    }
    EditLines({false, std::clamp(Cut, 0, OldTotal), OldTotal, {}}, [&] { TBaseGrid::SetColCount(Value); });
    // Real columns that leave the grid take their cells along.
    if (TotalColCount() < OldTotal) {
        EmptyCellsLeaving(TotalColCount(), RowCount(), OldTotal, RowCount());
        // The grouped column is in none of the columns cut: it keeps its
        // values and comes back after the last one left.
        FGroupColumn = std::min(FGroupColumn, TotalColCount());
    }
    const size_t Length = size_t(ColCount() + FNumHidden);
    // Columns cut, or new ones after the last.
    if (!FInsertingCols) FollowColumnEdit(Cut, TotalColCount() - OldTotal);
    FVisibleCol.Resize(Integer(Length));
    FAllColWidths.resize(Length, 0);
    FHiddenSuppressedWidths.resize(Length, 0);
    RestoreFixedCols();
    FMaxColCount = std::max(FMaxColCount, Value);
    for (Integer c = FSuppressColSizes->Count(); c < ColCount(); ++c)
        FSuppressColSizes->Add(ColWidths(c));
    UpdateSearchPanel();
    SetBounds(Left(), Top(), Width(), Height());
    ApplyScrollBarAlways(false);
    ShownColumns.End();
}

void TZirOvararIzazCore::SetCol(Integer Value) {
    // With no normal row there is no cell to make current (as SetRow);
    // the platform grid moves to no right fixed column.
    if (TBaseGrid::FixedRows() > LastNormalRow()) return;
    const Integer OldCol = Col();
    TBaseGrid::SetCol(Value);
    AfterCurrentColSet(OldCol);
}

void TZirOvararIzazCore::AfterCurrentColSet(Integer OldCol) {
    if (!FFollowingPointer) FDisjunctSelection = Selection();
    FAutoEditCol = -1;
    FAutoEditRow = -1;
    if (Col() != OldCol && FSyncGrid->Grid() && FSyncGrid->SelectionColumn()) {
        if (auto* Other = dynamic_cast<TZirOvararIzazCore*>(FSyncGrid->Grid())) {
            TNotifyEvent Click = std::move(Other->OnClick);
            Other->OnClick = nullptr;
            Other->SetCol(Col());
            Other->OnClick = std::move(Click);
        } else {
            FSyncGrid->Grid()->SetCol(Col());
        }
    }
}

// The platform grid keeps its fixed rows and columns while no normal one is
// left (the grid turns that on at creation), so the fixed areas stay fixed on
// screen and the current cell never stands in them. A count that fell below
// the fixed count asked for gets it back as soon as the rows (columns) return.
Integer TZirOvararIzazCore::FixedRows() const {
    // With FixedRowAlways every row of a grid smaller than the fixed rows
    // asked for is fixed.
    const Integer Value =
        std::max(TBaseGrid::FixedRows(), FFixedRowAlways ? std::min(FMinFixedRows, RowCount()) : 0);
    return Value == 0 && FFixedRowAlways ? 1 : Value;
}

void TZirOvararIzazCore::RestoreFixedRows() {
    const Integer Wanted = std::min(FMinFixedRows, FFixedRowAlways ? RowCount() : RowCount() - 1);
    if (TBaseGrid::FixedRows() >= Wanted) return;
    TBaseGrid::SetFixedRows(Wanted);
    KeepHiddenRowsOutOfFixedAreas();
}

Integer TZirOvararIzazCore::FixedCols() const {
    const Integer Value = TBaseGrid::FixedCols();
    return Value == 0 && FFixedColAlways ? 1 : Value;
}

void TZirOvararIzazCore::RestoreFixedCols() {
    const Integer Wanted = std::min(FMinFixedCols, FFixedColAlways ? ColCount() : ColCount() - 1);
    if (TBaseGrid::FixedCols() >= Wanted) return;
    TBaseGrid::SetFixedCols(Wanted);
    KeepHiddenColumnsOutOfFixedAreas();
}

void TZirOvararIzazCore::SetFixedRows(Integer Value) {
    // A grid of header rows only keeps them all fixed.
    if (Value >= RowCount() && FFixedRowAlways)
        TBaseGrid::SetFixedRows(RowCount());
    else
        TBaseGrid::SetFixedRows(Value);
    if (!IsLoading()) FMinFixedRows = Value;
    KeepFootersBelowHeader();
    KeepHiddenRowsOutOfFixedAreas();
}

void TZirOvararIzazCore::SetFixedCols(Integer Value) {
    if (Value >= ColCount() && FFixedColAlways)
        TBaseGrid::SetFixedCols(ColCount());
    else
        TBaseGrid::SetFixedCols(Value);
    if (!IsLoading()) FMinFixedCols = Value;
    KeepHiddenColumnsOutOfFixedAreas();
}

// A count below 0 is no count: it would reach past the last row; nor does
// the footer area reach into the header rows.
void TZirOvararIzazCore::SetFixedFooters(Integer Value) {
    FFixedFooters = std::clamp(Value, 0, std::max(RowCount() - FixedRows(), 0));
    // The platform grid keeps the current cell out of them.
    TBaseGrid::SetTrailingFixedRows(FFixedFooters);
    KeepHiddenRowsOutOfFixedAreas();
    CutMergesAtFooterRows();
    Invalidate();
}

void TZirOvararIzazCore::KeepFootersBelowHeader() {
    // Rows that became header rows are footer rows no more.
    if (FFixedFooters > std::max(RowCount() - FixedRows(), 0)) SetFixedFooters(FFixedFooters);
}

Integer TZirOvararIzazCore::FooterRowCount() const {
    if (FFixedFooters > 0) return FFixedFooters;
    return FFloatingFooter->Visible() ? 1 : 0;
}

void TZirOvararIzazCore::SetFixedRightCols(Integer Value) {
    FFixedRightCols = std::max(Value, 0);
    TBaseGrid::SetTrailingFixedCols(FFixedRightCols);
    KeepHiddenColumnsOutOfFixedAreas();
    Invalidate();
}

void TZirOvararIzazCore::AppendRow() {
    SetRowCount(RowCount() + 1);
}

void TZirOvararIzazCore::WriteDefaultRowHeight(Integer Value) {
    // Every row takes the new height but the suppressed ones (height 0),
    // which stay out of view with the heights they are remembered at. The
    // others follow the default now: none is remembered for them.
    std::vector<Integer> Suppressed;
    for (Integer r = 0; r < RowCount(); ++r)
        if (RowHeights(r) == 0) Suppressed.push_back(r);
    TBaseGrid::SetDefaultRowHeight(Value);
    if (!Suppressed.empty()) {
        TRowHeightsBatch Batch(*this);
        for (const Integer r : Suppressed)
            SetRowHeights(r, 0);
    }
    for (Integer r = 0, Next = 0; r < FSuppressRowSizes->Count() && r < RowCount(); ++r)
        if (Next < Integer(Suppressed.size()) && Suppressed[size_t(Next)] == r)
            ++Next;
        else
            FSuppressRowSizes->SetItems(r, NoRememberedHeight);
    if (IsDesigning() && !IsLoading()) SetFixedRowHeight(Value);
    // The floating footer's height follows; the grid sizes the bar from it.
    if (FFloatingFooter) FFloatingFooter->SetHeight(Value);
}

void TZirOvararIzazCore::SetFixedRowHeight(Integer Value) {
    FFixedRowHeight = Value;
    if (IsLoading()) return;
    for (Integer r = 0; r < TBaseGrid::FixedRows() && r < RowCount(); ++r)
        SetRowHeights(r, Value);
}

void TZirOvararIzazCore::SetFixedColWidth(Integer Value) {
    if (IsLoading() || Value == DefaultColWidth()) return;
    TColWidthsBatch Batch(*this);
    for (Integer c = 0; c < TBaseGrid::FixedCols() && c < ColCount(); ++c)
        SetColWidths(c, Value);
}

void TZirOvararIzazCore::SetDefaultAlignment(TAlignment Value) {
    if (FDefaultAlignment == Value) return;
    FDefaultAlignment = Value;
    Invalidate();
}

void TZirOvararIzazCore::SetWordWrap(bool Value) {
    TBaseGrid::SetWordWrap(Value);
    FExtendedWordWrap = Value;
    if (FUpdateCount == 0) Invalidate();
}

Integer TZirOvararIzazCore::FixedColumnsWidth() const {
    Integer Sum = 0;
    for (Integer c = 0; c < TBaseGrid::FixedCols() && c < ColCount(); ++c)
        Sum += ColWidths(c);
    for (Integer c = std::max(0, ColCount() - FFixedRightCols); c < ColCount(); ++c)
        Sum += ColWidths(c);
    return Sum;
}
