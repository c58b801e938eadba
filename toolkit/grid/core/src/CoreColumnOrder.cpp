// Column order and column and row moves: a moved column takes its cells
// (the parked cells of hidden rows included), width, visibility, filter
// conditions, controls placed in cells and its column-order entry along; a
// moved row takes the hidden rows after it along and keeps the hidden rows'
// real indexes and the cell records in step.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/Permutation.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <unordered_set>

namespace {

// Moves element From to To, the ones between closing up.
template <class T>
void Rotate(std::vector<T>& Items, Integer From, Integer To) {
    if (From < 0 || To < 0 || std::max(From, To) >= Integer(Items.size()) || From == To) return;
    auto First = Items.begin();
    if (From < To)
        std::rotate(First + From, First + From + 1, First + To + 1);
    else
        std::rotate(First + To, First + From, First + From + 1);
}

// Where an index tied to the moved item ends up.
Integer MovedIndex(Integer Index, Integer From, Integer To) {
    if (Index == From) return To;
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (From > To && Index >= To && Index < From) return Index + 1;
    return Index;
}

} // namespace

// ---- Column moves ----

bool TZirOvararIzazCore::IsMovableColumn(Integer ACol) const {
    return ACol >= FixedCols() && ACol < ColCount() - FFixedRightCols;
}

bool TZirOvararIzazCore::IsMovableRow(Integer ARow) const {
    Integer First = ARow, Last = ARow;
    return NarrowToNormalRows(First, Last);
}

void TZirOvararIzazCore::MoveColumn(Integer FromIndex, Integer ToIndex) {
    if (IsMovableColumn(FromIndex) && IsMovableColumn(ToIndex)) ArrangeColumn(FromIndex, ToIndex);
}

void TZirOvararIzazCore::ArrangeColumn(Integer FromIndex, Integer ToIndex) {
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount() || FromIndex == ToIndex)
        return;
    // The cells move between real columns: hidden ones lie among them.
    MoveColumnBetween(FromIndex, ToIndex, RealColIndex(FromIndex), RealColIndex(ToIndex));
}

void TZirOvararIzazCore::ArrangeRealColumn(Integer FromReal, Integer ToReal) {
    const Integer All = AllColCount();
    if (FromReal < 0 || ToReal < 0 || FromReal >= All || ToReal >= All || FromReal == ToReal) return;
    if (VisibleCol(FromReal) && VisibleCol(ToReal))
        return ArrangeColumn(DisplColIndex(FromReal), DisplColIndex(ToReal));
    // The shown columns keep their order, but for a shown column that
    // passes shown ones on its way to a hidden one's place: it is then
    // shown after those standing before that place.
    Integer From = 0, To = 0;
    if (VisibleCol(FromReal)) {
        From = DisplColIndex(FromReal);
        const Integer Before = FromReal < ToReal ? ToReal + 1 : ToReal;
        for (Integer c = 0; c < Before; ++c)
            if (c != FromReal && VisibleCol(c)) ++To;
    }
    FRealColumnMove = {FromReal, ToReal};
    try {
        MoveColumnBetween(From, To, FromReal, ToReal);
    } catch (...) {
        FRealColumnMove.reset();
        throw;
    }
    FRealColumnMove.reset();
}

std::pair<Integer, Integer> TZirOvararIzazCore::RealColumnsOfMove(Integer FromIndex, Integer ToIndex) const {
    if (FRealColumnMove) return *FRealColumnMove;
    return {RealColIndex(FromIndex), RealColIndex(ToIndex)};
}

void TZirOvararIzazCore::MoveColumnBetween(Integer FromIndex, Integer ToIndex, Integer F, Integer T) {
    TShownColumnsEdit ShownColumns(*this);
    const bool WasEnhanced = EnhRowColMove();
    SetEnhRowColMove(true);
    const bool Merged = FGroupColumn != -1 && (FGrouping->MergeHeader() || FGrouping->MergeSummary());
    try {
        if (FColumnOrder->Count() == 0) SetColumnOrder();
        if (Merged) SplitGroupRows();
        // The column that will stand at the group captions' place.
        const Integer Place = FGroupCaptionColumn;
        Integer Comes = Place;
        if (Place == T)
            Comes = F;
        else if (F < T && Place >= F && Place < T)
            Comes = Place + 1;
        else if (F > T && Place > T && Place <= F)
            Comes = Place - 1;
        HandGroupCaptionsTo(Comes);
        // A hidden column moving alone leaves the platform grid's shown
        // columns as they are.
        if (FromIndex != ToIndex)
            TStringGrid::MoveColumn(FromIndex, ToIndex);
        else
            ColumnMoved(FromIndex, ToIndex);
        if (Merged) MergeGroupRows();
        // A hidden column moved into the captions' place hands them on.
        KeepGroupCaptionsShown({});
    } catch (...) {
        SetEnhRowColMove(WasEnhanced);
        throw;
    }
    SetEnhRowColMove(WasEnhanced);
    ShownColumns.End();
}

TZirOvararIzazCore::TColumnMoveTelling::TColumnMoveTelling(TZirOvararIzazCore& Grid) : FGrid(Grid) {
    ++FGrid.FColumnMoveTellings;
}

TZirOvararIzazCore::TColumnMoveTelling::~TColumnMoveTelling() {
    if (FEnded) return;
    if (--FGrid.FColumnMoveTellings == 0) FGrid.FColumnMoveToTell.reset();
}

void TZirOvararIzazCore::TColumnMoveTelling::End() {
    FEnded = true;
    if (--FGrid.FColumnMoveTellings > 0 || !FGrid.FColumnMoveToTell) return;
    // The handler's own moves are its own.
    FGrid.FRealColumnMove.reset();
    const auto [From, To] = *FGrid.FColumnMoveToTell;
    FGrid.FColumnMoveToTell.reset();
    FGrid.TDrawGrid::ColumnMoved(From, To);
}

void TZirOvararIzazCore::ColumnMoved(Integer FromIndex, Integer ToIndex) {
    // The platform grid has moved the displayed widths and the current
    // column; the cells live at real columns.
    TColumnMoveTelling Telling(*this);
    TShownColumnsEdit ShownColumns(*this);
    const auto [F, T] = RealColumnsOfMove(FromIndex, ToIndex);
    // The grouped column keeps its place among the others as a hidden
    // column keeps its own: a column moving past it carries it along. (A
    // series of moves putting every column in an order keeps it instead, as
    // the one-step arrangement does.)
    if (FGroupColumn >= 0 && !FColumnSeries) {
        const Integer G = FGroupColumn;
        FGroupColumn = MovedIndex(G, F + (F >= G ? 1 : 0), T + (T >= G ? 1 : 0));
    }
    if (FColumnSeries) FColumnSeries->Move(F, T);
    if (F < FColumnOrder->Count() && T < FColumnOrder->Count()) FColumnOrder->Move(F, T);
    MoveSuppressedSizes(TSizesOf::Cols, FromIndex, 1, ToIndex);
    ColumnSelectionMove(F, T);
    if (FNumHidden > 0) {
        FVisibleCol.Move(F, T);
        Rotate(FAllColWidths, F, T);
        Rotate(FHiddenSuppressedWidths, F, T);
    }
    // A contracted node's merges open over its hidden rows while those rows'
    // cells still stand in the columns the displayed rows' cells do.
    UnfoldNodeMerges();
    const Integer All = AllColCount();
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TStrings* Items = HiddenItem(i)->Items();
        if (Items->Count() <= std::min(F, T)) continue;
        while (Items->Count() < std::max({F, T, All - 1}) + 1) Items->Add(String());
        Items->Move(F, T);
    }
    FollowColumnLists([F, T](Integer c) { return MovedIndex(c, F, T); });
    const TLineEdit Move = TLineEdit::Move(false, F, 1, T);
    const std::vector<TMergeArea> Merges = MergesTouching(Move);
    if (FColumnSeries) NoteMergesBeforeSeries(Merges, TLineMap(Move));
    MoveColumnCells(F, T);
    FollowMerges(Move, Merges);
    FollowColumnHeaderLines([F, T](Integer c) { return MovedIndex(c, F, T); }, std::min(F, T),
                            std::max(F, T) + 1);
    ReownRows(0, RowCount() - 1);
    CellsChanged(Rect(std::min(FromIndex, ToIndex), 0, std::max(FromIndex, ToIndex), RowCount() - 1));
    ShownColumns.End();
    FColumnMoveToTell = {F, T};
    Telling.End();
}

void TZirOvararIzazCore::ColumnSelectionMove(Integer From, Integer To) {
    EditColumnFlags([&](std::vector<bool>& Flags) { Rotate(Flags, From, To); });
    if (FSelectedCells->Count() > 0) FSelectedCells->MoveCol(TotalColCount(), From, To);
}

std::vector<Integer> TZirOvararIzazCore::RealColumnArrangement(const std::vector<Integer>& Order) const {
    if (FNumHidden == 0) return Order;
    std::vector<Integer> Real(static_cast<size_t>(AllColCount()));
    for (Integer c = 0; c < AllColCount(); ++c)
        Real[size_t(c)] = c;
    for (Integer k = 0; k < Integer(Order.size()); ++k)
        Real[size_t(RealColIndex(k))] = RealColIndex(Order[size_t(k)]);
    return Real;
}

void TZirOvararIzazCore::ColumnsArranged(const std::vector<Integer>& Order) {
    // Widths kept aside go by displayed column; the selection, the
    // cells, the order list, the parked cells and the lists of
    // FollowColumnLists (the controls placed in cells among them) by real
    // column.
    TShownColumnsEdit ShownColumns(*this);
    const std::vector<Integer> Real = RealColumnArrangement(Order);
    const std::vector<Integer> RealPlaces = permutation::NewPlaces(Real);
    const Integer N = Integer(Real.size());
    if (FColumnOrder->Count() >= N) {
        std::vector<Integer> Entries(static_cast<size_t>(N));
        for (Integer k = 0; k < N; ++k) Entries[size_t(k)] = FColumnOrder->Items(k);
        permutation::Apply(Entries, Real);
        for (Integer k = 0; k < N; ++k) FColumnOrder->SetItems(k, Entries[size_t(k)]);
    }
    EditSuppressedSizes(TSizesOf::Cols, [&](std::vector<Integer>& Sizes) {
        if (Sizes.size() >= Order.size()) permutation::Apply(Sizes, Order);
    });
    EditColumnSelection([&](auto& List) { permutation::Apply(List, Real); });
    if (FNumHidden > 0) {
        permutation::Apply(FAllColWidths, Real);
        permutation::Apply(FHiddenSuppressedWidths, Real);
    }
    UnfoldNodeMerges(); // before the hidden rows' cells take their new places
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TGridItem* Item = HiddenItem(i);
        const Integer Lines = Item->Items()->Count();
        std::unique_ptr<TGridCellRow> Row = Item->TakeCells();
        if (Row && !Row->empty()) permutation::ApplyToStored(*Row, RealPlaces);
        Item->SetCells(std::move(Row), Lines);
    }
    FollowColumnLists([&RealPlaces](Integer c) { return permutation::Follow(RealPlaces, c); });
    EditLines({false, 0, N, Real}, [&] { TStringGrid::ColumnsArranged(Real); });
    FollowColumnHeaderLines([&RealPlaces](Integer c) { return permutation::Follow(RealPlaces, c); }, 0, N);
    ReownRows(0, RowCount() - 1);
    CellsChanged(Rect(0, 0, ColCount() - 1, RowCount() - 1));
    ShownColumns.End();
}

void TZirOvararIzazCore::HandGroupCaptionsTo(Integer Comes) {
    // Group captions stand in their column's place and stay there: the
    // column that will stand there takes them before it comes (moved away
    // with their column, UnGroup would find no group values).
    const Integer Place = FGroupCaptionColumn;
    if (FGroupColumn < FixedCols() || Comes == Place) return;
    // A sub-group's captions stay in their own column, which they follow.
    for (Integer r = FixedRows(); r < FooterRowsStart(); ++r)
        if (IsGroupingNode(NodeObject(r)) && SubGroupCaptionColumn(r) < 0) {
            SetGridCells(Comes, r, GridCells(Place, r));
            SetGridCells(Place, r, String());
        }
}

bool TZirOvararIzazCore::CanArrangeColumnsAtOnce() const {
    return FNumHidden == 0 && !OnColumnMoved;
}

// ---- Row moves ----

TNodeRowIndex TZirOvararIzazCore::RenumberForMove(Integer From, Integer Count, Integer D, Integer RealStart) {
    FSortRowsChanged = true;
    std::vector<Integer> Reals = RealRowsOf(From, Count);
    // The hidden rows after each row of the block, up to the next displayed
    // row, travel with it, as the children of a contracted node do: they
    // leave the store and come back at their new places. The hidden rows
    // after the row the block lands behind stay with that one, so that a
    // move undone gives the real order back. Rows swapping places take only
    // the hidden rows of a node's span along, with its group's hidden
    // summary row.
    // A block moving among a node's children stays inside the node's span,
    // which counts real rows: the hidden rows after the node's last row stay
    // behind, and the block lands before them (Reach: the node's last real
    // row, -1 for none).
    Integer Reach = -1;
    if (const Integer Holder = FSwappingRows ? -1 : NodeHolding(From); Holder >= 0)
        if (NodeObjectOfReal(Holder)->CellIndex() > 0) Reach = NodeReach(Holder);
    std::vector<Integer> Children;
    if (FSwappingRows) {
        std::vector<Integer> Rows(size_t(std::max(Count, 0)));
        for (Integer k = 0; k < Count; ++k)
            Rows[size_t(k)] = From + k;
        Children = HiddenChildrenOf(Rows, THiddenChildren::InUnit);
    } else {
        const Integer After = RealRowIndex(From + Count);
        const Integer End = HiddenInsertPos(Reach >= 0 ? std::min(After, Reach + 1) : After);
        // A node row hidden by HideRows after the block's last row, outside
        // the spans the block takes along, holds the rows after it: it stays
        // with them, and so does every hidden row from it on.
        Integer Covered = RealRowIndex(From + Count - 1);
        for (Integer d = From; FNodeCount > 0 && d < From + Count; ++d)
            Covered = std::max(Covered, NodeReach(RealRowIndex(d)));
        for (Integer p = HiddenInsertPos(RealRowIndex(From)); p < End; ++p) {
            const Integer R = HiddenItem(p)->Idx();
            if (R > Covered && NodeObjectOfReal(R)) break;
            Covered = std::max(Covered, NodeReach(R));
            Children.push_back(R);
        }
    }
    struct TCarried {
        Integer Level, Height, SuppressedHeight, Columns;
        std::unique_ptr<TGridCellRow> Cells;
    };
    std::vector<TCarried> Carried;
    if (!Children.empty()) {
        std::vector<Integer> Positions;
        for (const Integer r : Children) {
            Positions.push_back(HiddenInsertPos(r));
            TGridItem* Item = HiddenItem(Positions.back());
            const Integer Columns = Item->Items()->Count();
            Carried.push_back(
                {Item->Level(), Item->Height(), Item->SuppressedHeight(), Columns, Item->TakeCells()});
        }
        FHiddenRows->DeleteItems(Positions);
        std::vector<Integer> Moving;
        std::merge(Reals.begin(), Reals.end(), Children.begin(), Children.end(), std::back_inserter(Moving));
        Reals.swap(Moving);
    }
    // In the real space the moving rows leave their places and enter before
    // the real row of D: hidden rows renumber as for a removal, then an insert.
    auto Below = [&Reals](Integer Real) {
        return Integer(std::lower_bound(Reals.begin(), Reals.end(), Real) - Reals.begin());
    };
    FHiddenRows->CloseUp(Reals);
    const Integer Start = RealStart >= 0 ? RealStart
                          : Reach >= 0   ? std::min(RealRowIndex(D), Reach + 1 - Integer(Reals.size()))
                                         : RealRowIndex(D);
    TNodeRowIndex Nodes = NodesFollowingMove(Reals, Start);
    FHiddenRows->ShiftFrom(Start, Integer(Reals.size()));
    if (!Children.empty()) {
        std::vector<Integer> NewIdx, Positions;
        for (size_t k = 0; k < Children.size(); ++k) {
            NewIdx.push_back(Start + Below(Children[k]));
            Positions.push_back(HiddenInsertPos(NewIdx.back()) + Integer(k));
        }
        const std::vector<TGridItem*> Made = FHiddenRows->InsertItems(Positions);
        for (size_t k = 0; k < Made.size(); ++k) {
            Made[k]->SetIdx(NewIdx[k]);
            Made[k]->SetLevel(Carried[k].Level);
            Made[k]->SetHeight(Carried[k].Height);
            Made[k]->SetSuppressedHeight(Carried[k].SuppressedHeight);
            Made[k]->SetCells(std::move(Carried[k].Cells), Carried[k].Columns);
        }
    }
    FRowFlags.Move(Reals, Start);
    return Nodes;
}

TNodeRowIndex TZirOvararIzazCore::NodesFollowingMove(const std::vector<Integer>& Reals, Integer Start) {
    TNodeRowIndex Nodes = std::move(FNodeRows);
    FNodeRows.Forget();
    // The block moves among its siblings whole: it and the rows it passes
    // are two neighbouring sibling blocks changing places.
    const Integer First = Reals.empty() ? 0 : Reals.front(), Length = Integer(Reals.size());
    if (!Nodes.Known() || Length == 0 || Reals.back() - First + 1 != Length) {
        Nodes.Forget();
    } else if (Start > First) {
        Nodes.BlocksExchanged(First, Length, First + Length, Start - First);
    } else if (Start < First) {
        Nodes.BlocksExchanged(Start, First - Start, First, Length);
    }
    return Nodes;
}

Integer TZirOvararIzazCore::MoveRow(Integer FromIndex, Integer ToIndex) {
    // Nothing moves into or out of the fixed rows, nor out of the footer
    // rows; a target among the footer rows is the last row above them.
    const Integer BodyEnd = FooterRowsStart();
    if (!IsMovableRow(FromIndex) || ToIndex < FixedRows() || ToIndex >= RowCount()) return FromIndex;
    ToIndex = std::min(ToIndex, BodyEnd - 1);
    if (FromIndex == ToIndex) return FromIndex;
    // A suppressed child moves only with its node, a group's summary row
    // only with its group. A node moves with the
    // displayed rows of its span (an open node's children, a suppressing
    // one's 0 high children), and a row with the rows out of view after it,
    // as with the hidden rows after it; nothing lands among another node's
    // children.
    if (MovesOnlyWithItsNode(FromIndex)) return FromIndex;
    const Integer SiblingsEnd = FSwappingRows ? BodyEnd : SiblingRowsOf(FromIndex).End;
    const Integer End = MovingBlockEnd(FromIndex, 1, SiblingsEnd), Count = End - FromIndex;
    // Moving up, the block lands before the row at ToIndex; moving down, its
    // first row lands at ToIndex counted among the rows in view, as a row
    // whose neighbours are hidden does: past as many rows in view after the
    // block as lie after FromIndex up to the target. A target out of view
    // stands for the next row in view, as the index of a hidden row names
    // the row displayed after it. Past the block, that is after the target
    // and as many rows in view as the block holds after its first row: no
    // walk over the rows between.
    Integer Before = ToIndex;
    if (ToIndex > FromIndex) {
        const Integer Target = std::min(RowInViewFrom(ToIndex, BodyEnd), BodyEnd - 1);
        Before = Target < End ? RowsInViewPast(End, RowsInViewBetween(FromIndex + 1, Target + 1), BodyEnd)
                              : RowsInViewPast(Target + 1, RowsInViewBetween(FromIndex + 1, End), BodyEnd);
    }
    return MoveRowBlockBefore(FromIndex, Count, Before);
}

Integer TZirOvararIzazCore::MoveRowBlockBefore(Integer From, Integer Count, Integer Before) {
    return MoveRowBlockTo(From, Count, LandingAmongSiblings(From, Count, Before));
}

Integer TZirOvararIzazCore::MoveRowBlockTo(Integer From, Integer Count, Integer D) {
    if (D == From) return From;
    const Integer Current = Row();
    if (Count > 1) {
        RelocateRows(From, Count, D);
    } else {
        TStringGrid::MoveRow(From, D);
        // The controls moved with their real rows.
        if (FControlList->Count() > 0) CellControlsUpdate(false);
    }
    CurrentRowFollowsMove(Current, From, Count, D);
    return D;
}

TZirOvararIzazCore::TRowsLanding TZirOvararIzazCore::RowsLandingOnto(Integer First, Integer Last, Integer Target) {
    const TRowsLanding Stays{First, Last, 0, First};
    const Integer BodyEnd = FooterRowsStart();
    if (!IsMovableRow(First) || Last < First || Last >= BodyEnd || Target < FixedRows() || Target >= RowCount())
        return Stays;
    if (Target >= BodyEnd) Target = NormalRowInView(BodyEnd - 1, -1);
    if (Target < 0 || MovesOnlyWithItsNode(First)) return Stays;
    const TSiblingRows Siblings = FSwappingRows ? TSiblingRows{-1, FixedRows(), BodyEnd} : SiblingRowsOf(First);
    const Integer End = MovingRowsEnd(First, Last);
    if (Target >= First && Target < End) return Stays;
    // Landing before the row after Target, the block passes Target with the
    // rows out of view after it, and the whole span of a sibling node
    // holding it (LandingAmongSiblings). Moving up it lands before that
    // sibling: before the outermost node after the block's parent holding
    // Target, when its row is shown.
    Integer Before = Target + 1;
    // Dropped up onto a group's summary row, the rows land before the group.
    if (Target < First && Target > FixedRows() && IsSummary(Target)) --Target;
    if (Target < First) {
        const Integer Node = OutermostNodeHolding(Target, Siblings.Parent, [](Integer) { return true; });
        Before = Node >= 0 && !HiddenEntryOf(Node) ? DisplRowIndex(Node) : Target;
    }
    const Integer At = LandingAmongSiblings(First, End - First, Before);
    return At == First ? Stays : TRowsLanding{First, Last, End - First, At};
}

Integer TZirOvararIzazCore::MoveRowsTo(const TRowsLanding& Landing) {
    return Landing.Moves() ? MoveRowBlockTo(Landing.First, Landing.Count, Landing.At) : Landing.First;
}

Integer TZirOvararIzazCore::NormalRowInView(Integer Row, Integer Step) {
    for (const Integer End = FooterRowsStart(); Row >= FixedRows() && Row < End; Row += Step)
        if (RowHeights(Row) > 0) return Row;
    return -1;
}

void TZirOvararIzazCore::RowMoved(Integer FromIndex, Integer ToIndex) {
    TNodeRowIndex Nodes = RenumberForMove(FromIndex, 1, ToIndex);
    MoveSuppressedSizes(TSizesOf::Rows, FromIndex, 1, ToIndex);
    EditLines(TLineEdit::Move(true, FromIndex, 1, ToIndex),
              [&] { TStringGrid::RowMoved(FromIndex, ToIndex); });
    FNodeRows = std::move(Nodes);
    ReownRows(std::min(FromIndex, ToIndex), std::max(FromIndex, ToIndex));
    CellsChanged(Rect(0, std::min(FromIndex, ToIndex), ColCount() - 1, std::max(FromIndex, ToIndex)));
}

// ---- Column order ----

void TZirOvararIzazCore::SetColumnOrder() {
    // Hidden columns have their places too: a list of the shown ones alone
    // could not follow a move past its end.
    FColumnOrder->Clear();
    for (Integer c = 0; c < AllColCount(); ++c) FColumnOrder->Add(c);
    // A suppressed column keeps the width it comes back with.
    EditSuppressedSizes(TSizesOf::Cols, [&](std::vector<Integer>& Sizes) {
        Sizes.resize(size_t(ColCount()));
        for (Integer c = 0; c < ColCount(); ++c)
            if (ColWidths(c) != 0) Sizes[size_t(c)] = ColWidths(c);
    });
}

void TZirOvararIzazCore::CheckColumnOrder() const {
    // Entries past the columns are never read.
    std::unordered_set<Integer> Named;
    for (Integer i = 0; i < std::min(FColumnOrder->Count(), AllColCount()); ++i) {
        const Integer Entry = FColumnOrder->Items(i);
        if (Entry < 0 || !Named.insert(Entry).second)
            throw EListError(Format(u"List index out of bounds (%d)", {Entry}));
    }
}

void TZirOvararIzazCore::ResetColumnOrder() {
    // Each move below takes an entry to the position it names, and only a
    // smaller entry moving in front displaces it again: with distinct
    // entries the moves end. A repeated or negative one would be moved for
    // ever.
    CheckColumnOrder();
    UnHideColumnsAll();
    if (FColumnOrder->Count() == 0) {
        SetColumnOrder();
        return;
    }
    // A list naming each column once puts them back in one step.
    if (FColumnOrder->Count() == ColCount()) {
        std::vector<Integer> Initial(static_cast<size_t>(ColCount()));
        for (Integer c = 0; c < ColCount(); ++c) Initial[size_t(c)] = FColumnOrder->Items(c);
        if (permutation::IsPermutation(Initial) && ArrangeColumnsAtOnce(permutation::NewPlaces(Initial)))
            return;
    }
    // Each move takes a column left to its initial position; the entries
    // follow through the column-moved handling.
    MoveColumnsOneByOne([this] {
        bool Moved = true;
        while (Moved) {
            Moved = false;
            for (Integer i = 0; i < ColCount() && i < FColumnOrder->Count(); ++i)
                if (FColumnOrder->Items(i) < i) {
                    ArrangeColumn(i, FColumnOrder->Items(i));
                    Moved = true;
                }
        }
    });
}

void TZirOvararIzazCore::MoveColumnsOneByOne(const std::function<void()>& Moves) {
    // Moves a handler makes inside an outer series belong to that series.
    if (FColumnSeries) {
        Moves();
        return;
    }
    const Integer N = TotalColCount();
    TSeriesPlaces Arrangement;
    const Integer Place = FGroupColumn;
    FColumnSeries = &Arrangement;
    FSeriesEdits = {};
    FSeriesMerges = {};
    try {
        Moves();
    } catch (...) {
        FColumnSeries = nullptr;
        FSeriesEdits = {};
        FSeriesMerges = {};
        throw;
    }
    FColumnSeries = nullptr;
    const TSeriesEdits Edits = std::move(FSeriesEdits);
    std::vector<TMergeArea> Merges = std::move(FSeriesMerges.Merges);
    FSeriesEdits = {};
    FSeriesMerges = {};
    // The group rows are split and merged again by each move itself.
    if (FGroupColumn != -1)
        std::erase_if(Merges, [this](const TMergeArea& M) { return IsGroupingRow(M.Row); });
    // A handler that grouped, ungrouped or changed the columns in between
    // leaves an arrangement that no longer describes the grid.
    if (TotalColCount() != N || FGroupColumn != Place) return;
    // What a handler did to a merge in between stays: a merge it split,
    // made over or wrote apart is not laid again, and one it wrote into
    // shows that text.
    std::erase_if(Merges, [&Edits](const TMergeArea& M) {
        for (Integer c = M.Col; c <= M.Col + M.SpanX; ++c)
            for (Integer r = M.Row; r <= M.Row + M.SpanY; ++r)
                if (Edits.LeftAsMade.count({c, r})) return true;
        return false;
    });
    FollowMerges(Arrangement.Edit(false), Merges, Edits.MergeTexts);
}

void TZirOvararIzazCore::NoteMergesBeforeSeries(const std::vector<TMergeArea>& Merges, const TLineMap& Map) {
    // A merge no move touched yet stands where it stood before the series,
    // its columns side by side: its first cell's place then tells it.
    for (const TMergeArea& M : Merges) {
        const auto Before = PlaceBeforeSeries(Map.NewOf(M.Col), M.Row);
        if (FSeriesMerges.FirstCells.count(Before) || (M.Tag != 0 && FSeriesMerges.Tags.count(M.Tag)))
            continue;
        FSeriesMerges.FirstCells.insert(Before);
        if (M.Tag != 0) FSeriesMerges.Tags.insert(M.Tag);
        TMergeArea Stood = M;
        Stood.Col = Before.first;
        FSeriesMerges.Merges.push_back(std::move(Stood));
    }
}

bool TZirOvararIzazCore::ArrangeColumnsAtOnce(const std::vector<Integer>& Order) {
    if (Integer(Order.size()) != ColCount() || !permutation::IsPermutation(Order) ||
        !CanArrangeColumnsAtOnce())
        return false;
    if (std::is_sorted(Order.begin(), Order.end())) return true;
    // The list tells the initial places after, as after a single move.
    if (FColumnOrder->Count() == 0) SetColumnOrder();
    // A grouped grid keeps what each single move keeps: the group rows
    // merged again after, the captions at their place, and the grouped
    // column's place (which no arrangement of all columns moves).
    const bool Merged = FGroupColumn != -1 && (FGrouping->MergeHeader() || FGrouping->MergeSummary());
    if (Merged) SplitGroupRows();
    if (FGroupCaptionColumn >= 0 && FGroupCaptionColumn < ColCount())
        HandGroupCaptionsTo(Order[size_t(FGroupCaptionColumn)]);
    ArrangeColumns(Order);
    if (Merged) MergeGroupRows();
    return true;
}

Integer TZirOvararIzazCore::ColumnPosition(Integer ACol) const {
    if (FColumnOrder->Count() == 0) return ACol;
    const Integer Found = FColumnPositions.PositionOf(*FColumnOrder, AllColCount(), ACol);
    const Integer P = Found < 0 ? ACol : Found;
    return FGroupColumn != -1 && ACol >= FGroupColumn ? P - 1 : P;
}

Integer TZirOvararIzazCore::ColumnAtPosition(Integer ACol) {
    if (FColumnOrder->Count() == 0) SetColumnOrder();
    if (FColumnOrder->Count() == 0 || ACol < 0 || ACol >= FColumnOrder->Count()) return ACol;
    const Integer A = FColumnOrder->Items(ACol);
    return FGroupColumn != -1 && A >= FGroupColumn ? A + 1 : A;
}

Integer TZirOvararIzazCore::ColumnByHeader(const String& AValue) {
    for (Integer c = 0; c < TotalColCount(); ++c)
        if (AllCells(c, 0) == AValue) return c;
    return -1;
}

// ---- Group rows ----

void TZirOvararIzazCore::MergeGroupRows() {
    // A group's header row starts at the group captions' column (a column
    // that came in before them stays outside the merge, as when it came in),
    // a sub-group's at its own captions' column: the merge shows them.
    // Real columns: the merges reach over hidden columns to the last one.
    const Integer GroupCaptions = FGroupCaptionColumn >= FixedCols() && FGroupCaptionColumn < TotalColCount()
                                      ? FGroupCaptionColumn
                                      : FixedCols();
    // A node of the user's is a record: its cells and its own merges stay.
    for (Integer r = FixedRows(); r < RowCount(); ++r) {
        const bool Header = IsGroupingNode(NodeObject(r));
        if ((Header && FGrouping->MergeHeader()) ||
            (!IsNode(r) && IsSummary(r) && FGrouping->MergeSummary())) {
            const Integer Captions = Header ? SubGroupCaptionColumn(r) : -1;
            const Integer From = Captions >= 0 ? Captions : Header ? GroupCaptions : FixedCols();
            if (From < TotalColCount()) MergeCells(From, r, TotalColCount() - From, 1);
        }
    }
}

Integer TZirOvararIzazCore::SubGroupCaptionColumn(Integer ARow) const {
    const TCellGraphic* Node = NodeObject(ARow);
    if (!Node || Node->CellVar() < 0) return -1;
    return Node->CaptionColumn() >= 0 ? Node->CaptionColumn() : Node->CellVar() + 1;
}

void TZirOvararIzazCore::SplitGroupRows() {
    for (Integer r = FixedRows(); r < RowCount(); ++r)
        if ((IsGroupingNode(NodeObject(r)) && FGrouping->MergeHeader()) ||
            (IsSummary(r) && FGrouping->MergeSummary()))
            SplitRowCells(r);
}
