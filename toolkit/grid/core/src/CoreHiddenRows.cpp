// Hidden and suppressed rows and columns: the hidden-row store, the index
// maps between the displayed and the real spaces, hidden columns,
// suppression, and the two display-row steps on which hiding, showing,
// inserting and removing rows stand.
//
// The store is kept in ascending real index, so every map is a binary
// search over its entries and never walks the rows.
// Whole rows move through the platform grid's block operations: a row's
// texts, records and height move as one unit, in one shift.

#include "grid/ZirOvararIzazCore.h"
#include "NormalRealLines.h"
#include "rtl/FlagScope.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

// ---- The store and its lookup ----

Integer TZirOvararIzazCore::HiddenInsertPos(Integer Idx) const {
    return FHiddenRows->LowerBound(Idx);
}

bool TZirOvararIzazCore::IsHiddenRow(Integer RowIndex) const {
    return HiddenEntryOf(RowIndex) != nullptr;
}

Integer TZirOvararIzazCore::RealRowIndex(Integer ARow) const {
    if (NumHiddenRows() == 0 || ARow < 0) return ARow;
    // Every hidden row with at most ARow displayed rows before it lies
    // before the answer.
    return Integer(std::min<Int64>(Int64(ARow) + FHiddenRows->CountWithShownBefore(ARow),
                                   std::numeric_limits<Integer>::max()));
}

Integer TZirOvararIzazCore::DisplRowIndex(Integer ARow) const {
    if (NumHiddenRows() == 0) return ARow;
    return ARow - FHiddenRows->LowerBound(ARow);
}

void TZirOvararIzazCore::ReownRows(Integer FromRow, Integer ToRow) {
    if (!HasCellProps() || ToRow < FromRow) return;
    FOwnersStaleFrom = std::min(FOwnersStaleFrom, std::max(FromRow, 0));
}

void TZirOvararIzazCore::SettleCellOwners() {
    if (FOwnersStaleFrom == std::numeric_limits<Integer>::max()) return;
    const Integer From = FOwnersStaleFrom;
    FOwnersStaleFrom = std::numeric_limits<Integer>::max();
    NumberRecords(From, RowCount() - 1);
}

void TZirOvararIzazCore::NumberRecordsLeaving(Integer D) {
    if (D >= FOwnersStaleFrom) NumberRecords(D, D);
}

void TZirOvararIzazCore::NumberRecords(Integer FromRow, Integer ToRow) {
    if (!HasCellProps()) return;
    FromRow = std::max(FromRow, 0);
    // Only as far as the store reaches: a cell never written holds no record.
    ToRow = std::min({ToRow, RowCount() - 1, StoredRowCount() - 1});
    const Integer Cols = TotalColCount();
    for (Integer r = FromRow; r <= ToRow; ++r)
        for (Integer c = 0, Stored = std::min(Cols, StoredColCount(r)); c < Stored; ++c)
            if (auto* Props = static_cast<TCellProperties*>(TStringGrid::Objects(c, r))) {
                Props->SetOwnerCol(c);
                Props->SetOwnerRow(r);
            }
}

void TZirOvararIzazCore::BeforeRowCountBlock(Integer NewCount) {
    if (OnRowCountChange && NewCount != RowCount() && !FRowCountTold)
        OnRowCountChange(this, RowCount(), NewCount);
}

void TZirOvararIzazCore::AfterRowCountBlock(bool RowsChanged) {
    if (RowsChanged) FSortRowsChanged = true;
    RestoreFixedRows();
    for (Integer r = FSuppressRowSizes->Count(); r < RowCount(); ++r)
        FSuppressRowSizes->Add(RowHeightToRemember(r));
    FMaxRowCount = std::max(FMaxRowCount, RowCount());
    SetNormalRowCount(RowCount());
    ApplyScrollBarAlways(false);
}

void TZirOvararIzazCore::ParkRow(Integer D, Integer Idx, Integer Level) {
    const Integer Pos = HiddenInsertPos(Idx);
    TGridItem* Item = FHiddenRows->Insert(Pos);
    Item->SetIdx(Idx);
    Item->SetLevel(Level);
    Item->SetHeight(RowHeights(D));
    Item->SetSuppressedHeight(SuppressedSizeOf(D));
    NumberRecordsLeaving(D);
    const Integer Cols = TotalColCount();
    // The texts stay until the row is removed; the records go with the entry.
    // The entry holds the cells the row stores, seen as every column.
    LeaveMerges(D);
    const Integer Stored = std::min(Cols, StoredColCount(D));
    auto Cells = std::make_unique<TGridCellRow>();
    Cells->reserve(size_t(Stored));
    for (Integer c = 0; c < Stored; ++c) {
        Cells->push_back(TGridCell{TStringGrid::Cells(c, D), TStringGrid::Objects(c, D)});
        TStringGrid::SetObjects(c, D, nullptr);
    }
    Item->SetCells(std::move(Cells), Cols);
}

void TZirOvararIzazCore::ParkRowsWhole(const std::vector<Integer>& Rows, const std::vector<Integer>& Reals,
                                       Integer Level) {
    const size_t K = Rows.size();
    if (K == 0) return;
    // Each new entry's place in the store: the old entries of lower real
    // index before it, and the new ones before it.
    std::vector<Integer> Positions(K);
    for (size_t i = 0; i < K; ++i)
        Positions[i] = HiddenInsertPos(Reals[i]) + Integer(i);
    const std::vector<TGridItem*> Made = FHiddenRows->InsertItems(Positions);
    const Integer Cols = TotalColCount();
    HandMergeTextsOn(Rows);
    for (size_t i = 0; i < K; ++i) {
        TGridItem* Item = Made[i];
        Item->SetIdx(Reals[i]);
        Item->SetLevel(Level);
        Item->SetHeight(RowHeights(Rows[i]));
        Item->SetSuppressedHeight(SuppressedSizeOf(Rows[i]));
        NumberRecordsLeaving(Rows[i]);
        // The row moves without being looked into. An entry is seen as every
        // column of the grid, so that a hidden row's cell is there to be read
        // and written like a shown one's, even when the row stores fewer.
        LeaveMerges(Rows[i]);
        Item->SetCells(TakeRowCells(Rows[i]), Cols);
    }
}

void TZirOvararIzazCore::UnparkRowsWhole(const std::vector<Integer>& Rows,
                                         const std::vector<Integer>& Reals) {
    std::vector<Integer> Positions;
    Positions.reserve(Reals.size());
    // The rows take their places in the merges again.
    const Integer First = Rows.empty() ? 0 : *std::min_element(Rows.begin(), Rows.end());
    const Integer End = Rows.empty() ? 0 : *std::max_element(Rows.begin(), Rows.end()) + 1;
    EditLines(LinesInPlace(First, End), [&] {
        for (size_t i = 0; i < Rows.size(); ++i) {
            const Integer Pos = HiddenInsertPos(Reals[i]);
            PutRowCells(Rows[i], HiddenItem(Pos)->TakeCells());
            Positions.push_back(Pos);
        }
    });
    FHiddenRows->DeleteItems(Positions);
}

Integer TZirOvararIzazCore::SuppressedSizeOf(Integer D) const {
    if (!FRowsSuppressed || RowHeights(D) != 0 || D >= FSuppressRowSizes->Count()) return 0;
    return std::max(FSuppressRowSizes->Items(D), 0);
}

void TZirOvararIzazCore::GiveSuppressedSizesBack(const std::vector<TSuppressedReturn>& Rows) {
    for (const auto& [Real, Size, UnderContracted] : Rows) {
        const Integer D = DisplRowIndex(Real);
        // Still failing a suppressing filter, or under a node contracted the
        // suppressing way: it stays (or becomes) suppressed, its size
        // remembered at its new place. Otherwise the suppression was lifted
        // while it was hidden, and it comes back at its own height.
        const bool StillSuppressed =
            (FilterLevelSuppressed() && FRowFlags.Get(TRowFlags::rfFiltered, Real)) || UnderContracted;
        if (StillSuppressed) {
            FRowsSuppressed = true;
            CompleteSuppressedSizes(TSizesOf::Rows).SetItems(D, Size);
            if (RowHeights(D) != 0) TStringGrid::SetRowHeights(D, 0);
        } else {
            TStringGrid::SetRowHeights(D, Size);
        }
    }
}

void TZirOvararIzazCore::RestoreEntries(const std::vector<Integer>& Positions) {
    if (Positions.empty()) return;
    const Integer N = RowCount();
    const Integer K = Integer(Positions.size());
    const Integer Record = KeepRowPlaces();
    // The real index of every displayed row, walked once beside the lookup.
    std::vector<Integer> Restored; // real indexes of the entries, ascending
    Restored.reserve(size_t(K));
    for (Integer p : Positions)
        Restored.push_back(HiddenItem(p)->Idx());
    // The rows hidden while suppressed, with their own heights; also those
    // that come back under a node contracted by suppressing its rows.
    std::vector<TSuppressedReturn> SuppressedSizes;
    const std::vector<bool> Under = UnderContractedNodes(Restored, -1, true);
    for (size_t i = 0; i < Restored.size(); ++i) {
        const TGridItem* Item = HiddenItem(Positions[i]);
        if (const Integer Size = Item->SuppressedHeight(); Size > 0 || Under[i])
            SuppressedSizes.push_back({Restored[i], Size > 0 ? Size : Item->Height(), Under[i]});
    }

    // Restoring texts marks no row modified: ShowModified is off meanwhile.
    BeforeRowCountBlock(N + K);
    const bool ShowModifiedOn = FShowModified->Enabled();
    FShowModified->SetEnabled(false);
    const Integer OldFooter = FFloatingFooter->Visible() ? 1 : 0;
    if (K <= DirectRestoreLimit) {
        // A few entries go straight to their places: entry i has the
        // displayed rows before it that its real index leaves once the
        // hidden rows before it (those not restored with it) are counted
        // out. Showing rows one by one then costs no walk over the grid.
        std::vector<Integer> Places(static_cast<size_t>(K));
        for (Integer i = 0; i < K; ++i)
            Places[size_t(i)] = std::min(Restored[size_t(i)] - (Positions[size_t(i)] - i), N + i - OldFooter);
        const Integer First = Places.front();
        // Rows coming back side by side come back in one edit: a merge they
        // come into takes them all in once their cells are there.
        for (Integer i = 0, End = 0; i < K; i = End) {
            for (End = i + 1; End < K && Places[size_t(End)] == Places[size_t(End - 1)] + 1;)
                ++End;
            const Integer D = Places[size_t(i)], Count = End - i;
            const TLineEdit Back{true, D, D, std::vector<Integer>(size_t(Count), -1)};
            const std::vector<TMergeArea> Merges = MergesTouching(Back);
            {
                TFlagScope Held(FMergesHeld, true);
                InsertRowBlock(D, Count);
            }
            for (Integer k = 0; k < Count; ++k) {
                TGridItem* Item = HiddenItem(Positions[size_t(i + k)]);
                PutRowCells(D + k, Item->TakeCells());
                TStringGrid::SetRowHeights(D + k, Item->Height());
            }
            FollowMerges(Back, Merges);
        }
        // One by one from the last: each a single shift of the store.
        for (Integer i = K - 1; i >= 0; --i)
            FHiddenRows->Delete(Positions[size_t(i)]);
        ReownRows(First, RowCount() - 1);
        GiveSuppressedSizesBack(SuppressedSizes);
        FinishRestore(Restored, ShowModifiedOn);
        FollowRowPlaces(Record);
        SettleGroupSplitMergesAfterRestore();
        return;
    }
    // The entries come back as new rows before the first one's place, then
    // one permutation of the rows up to the last one's place puts every row
    // there in real order: entry i has the displayed rows before it that its
    // real index leaves once the hidden rows before it are counted out, and
    // a floating footer row stays the last row.
    const Integer Body = N - OldFooter;
    std::vector<Integer> Places;
    Places.reserve(size_t(K));
    for (Integer i = 0; i < K; ++i)
        Places.push_back(std::min(Restored[size_t(i)] - Positions[size_t(i)], Body) + i);
    const Integer First = Places.front();
    const std::vector<Integer> Order = OrderPlacingNewRows(Places);
    // The rows that came back join the merges they come into: new row
    // First + i holds old row First + Order[i] - K, or a restored one.
    TLineEdit Back{true, First, First + Integer(Order.size()) - K, {}};
    Back.OldOf.reserve(Order.size());
    for (const Integer From : Order)
        Back.OldOf.push_back(From < K ? -1 : First + From - K);
    const std::vector<TMergeArea> Merges = MergesTouching(Back);
    {
        TFlagScope Held(FMergesHeld, true);
        InsertRowBlock(First, K);
        for (Integer i = 0; i < K; ++i) {
            TGridItem* Item = HiddenItem(Positions[size_t(i)]);
            // The entry's cells become the row again as they are.
            PutRowCells(First + i, Item->TakeCells());
            TStringGrid::SetRowHeights(First + i, Item->Height());
        }
        FHiddenRows->DeleteItems(Positions);
        PermuteRows(First, Order);
    }
    FollowMerges(Back, Merges);
    ReownRows(First, RowCount() - 1);
    GiveSuppressedSizesBack(SuppressedSizes);
    FinishRestore(Restored, ShowModifiedOn);
    FollowRowPlaces(Record);
    SettleGroupSplitMergesAfterRestore();
}

void TZirOvararIzazCore::SettleGroupSplitMergesAfterRestore() {
    // A merge the grouping split stands whole over its displayed cells when
    // they stand together, and in pieces again when rows of it that came
    // back stand apart from them (header rows between), as a hide leaves it.
    if (FGroupColumn >= 0 && !FIsGrouping) LayTornMergesAgain(false);
}

std::vector<Integer> TZirOvararIzazCore::OrderPlacingNewRows(const std::vector<Integer>& Places) {
    // The new rows stand at offsets 0 .. K - 1 of the first place, the rows
    // that were there after them, in their order.
    const Integer K = Integer(Places.size());
    std::vector<Integer> Order;
    if (Places.empty()) return Order;
    Order.reserve(size_t(Places.back() - Places.front() + 1));
    Integer New = 0, Old = K;
    for (Integer d = Places.front(); d <= Places.back(); ++d)
        Order.push_back(New < K && Places[size_t(New)] == d ? New++ : Old++);
    return Order;
}

void TZirOvararIzazCore::FinishRestore(const std::vector<Integer>& Restored, bool ShowModifiedOn) {
    // The real indexes of the rows shown again are read before the fixed
    // rows come back, which may give the rows other real places (their flags
    // and controls go along).
    RowsComeIntoDisplay(Restored);
    std::vector<TControlItem*> Shown;
    for (Integer i = 0; i < ControlList()->Count(); ++i) {
        TControlItem* Item = ControlList()->GetControl(i);
        if (Item->Control() && std::binary_search(Restored.begin(), Restored.end(), Item->Y)) Shown.push_back(Item);
    }
    AfterRowCountBlock(false);
    FShowModified->SetEnabled(ShowModifiedOn);
    // The controls of the rows shown again cover their cells (one pixel less
    // high) and show.
    for (TControlItem* Item : Shown) {
        const TRect R = CellRect(DisplColIndex(Item->X), DisplRowIndex(Item->Y));
        if (!R.IsEmpty()) Item->Control()->SetBounds(R.Left, R.Top, R.Width(), R.Height() - 1);
        Item->Control()->SetVisible(true);
    }
    CellControlsUpdate(false);
}

std::vector<Integer> TZirOvararIzazCore::RealRowsOf(const std::vector<Integer>& Rows) const {
    std::vector<Integer> Reals;
    Reals.reserve(Rows.size());
    for (const Integer d : Rows)
        Reals.push_back(RealRowIndex(d));
    return Reals;
}

std::vector<Integer> TZirOvararIzazCore::RealRowsOf(Integer First, Integer Count) const {
    std::vector<Integer> Reals;
    Reals.reserve(size_t(std::max(Count, 0)));
    for (Integer d = First; d < First + Count; ++d)
        Reals.push_back(RealRowIndex(d));
    return Reals;
}

Integer TZirOvararIzazCore::RealRowsBetween(Integer From, Integer End) const {
    return RealRowIndex(End) - RealRowIndex(From);
}

void TZirOvararIzazCore::RowsLeaveDisplay(const std::vector<Integer>& Reals, bool Removed) {
    // The selected cells of a hidden row stay by its real row, out of view
    // until it shows again.
    ++FHiddenLinesStamp;
    if (Removed) {
        FRowFlags.Remove(Reals);
    } else if (!FMouseActions->Settings().RowSelectPersistent) {
        // Without a persistent selection, a row that leaves the view leaves
        // the selection too (the selection names displayed rows), to join it
        // again when it comes back, whatever hid it.
        for (const Integer Real : Reals)
            if (FRowFlags.Get(TRowFlags::rfSelected, Real))
                FRowFlags.Set(TRowFlags::rfSelectedWhileHidden, Real, true);
        FRowFlags.Reset(TRowFlags::rfSelected, Reals);
    }
}

void TZirOvararIzazCore::RowsComeIntoDisplay(const std::vector<Integer>& Reals) {
    ++FHiddenLinesStamp;
    if (FRowFlags.Count(TRowFlags::rfSelectedWhileHidden, std::numeric_limits<Integer>::max()) == 0) return;
    for (const Integer Real : Reals)
        if (FRowFlags.Get(TRowFlags::rfSelectedWhileHidden, Real)) {
            FRowFlags.Set(TRowFlags::rfSelectedWhileHidden, Real, false);
            FRowFlags.Set(TRowFlags::rfSelected, Real, true);
        }
}

Integer TZirOvararIzazCore::CurrentRecord() const {
    return Row() >= FixedRows() && Row() < RowCount() ? RealRowIndex(Row()) : -1;
}

void TZirOvararIzazCore::FollowCurrentRecord(Integer Real) {
    if (Real < 0 || FCurrentRowHeld || Real >= TotalRowCount()) return;
    const Integer First = FixedRows(), End = FooterRowsStart();
    Integer D = DisplRowIndex(Real);
    bool Back = false; // the row standing for it lies before it
    if (const TGridItem* Entry = HiddenEntryOf(Real)) {
        if (Entry->Level() == HiddenByNode) Back = true, --D;
    } else if (D < RowCount() && RowHeights(D) == 0 && D >= First && D < End) {
        // Suppressed: under a contracted node its node row stands for it.
        Back = UnderContractedNodes({Real}).front();
    } else {
        if (D != Row()) SetRowKeepingRowSelection(D);
        return;
    }
    // The nearest body row with a height, that way first, then the other.
    auto Walk = [&](Integer From, Integer Step) {
        for (Integer d = From; d >= First && d < End; d += Step)
            if (RowHeights(d) > 0) return d;
        return Integer(-1);
    };
    Integer Target = Back ? Walk(D, -1) : Walk(D, 1);
    if (Target < 0) Target = Back ? Walk(D + 1, 1) : Walk(D - 1, -1);
    if (Target >= 0 && Target != Row()) SetRowKeepingRowSelection(Target);
}

void TZirOvararIzazCore::CurrentRowFollowsMove(Integer Old, Integer From, Integer Count, Integer D) {
    Integer Now = Old;
    if (Old >= From && Old < From + Count)
        Now = D + (Old - From);
    else if (D > From && Old >= From + Count && Old < D + Count)
        Now -= Count;
    else if (D < From && Old >= D && Old < From)
        Now += Count;
    if (Now >= FixedRows() && Now < FooterRowsStart()) FollowCurrentRecord(RealRowIndex(Now));
}

void TZirOvararIzazCore::KeepCurrentRowInView() {
    if (Row() >= FixedRows() && Row() < FooterRowsStart() && IsRowOutOfView(Row()))
        FollowCurrentRecord(RealRowIndex(Row()));
}

void TZirOvararIzazCore::SetRowKeepingRowSelection(Integer D) {
    // Moving the current row must not select rows of the disjunct selection.
    TFlagScope Held(FMouseActions->PlainSettings().DisjunctRowSelect, false);
    SetRowEx(D);
}

void TZirOvararIzazCore::DropCellControls(const std::vector<Integer>& Reals) {
    FollowControlRows(Reals.empty() ? std::numeric_limits<Integer>::max() : Reals.front(), [&](Integer Real) {
        return std::binary_search(Reals.begin(), Reals.end(), Real) ? -1 : Real;
    });
}

void TZirOvararIzazCore::FollowControlRows(Integer From, const TRowFlags::TRenumbering& NewRow) {
    for (Integer i = ControlList()->Count() - 1; i >= 0; --i) {
        TControlItem* Item = ControlList()->GetControl(i);
        if (Item->Y < From) continue;
        if (const Integer New = NewRow(Item->Y); New >= 0) {
            Item->Y = New;
            continue;
        }
        // The control stays the program's; it no longer floats over
        // whichever row takes the place.
        if (TControl* Control = Item->Control()) {
            Control->SetVisible(false);
            FNumCellControls = std::max(0, FNumCellControls - 1);
        }
        ControlList()->RemoveControl(i);
    }
}

void TZirOvararIzazCore::ShrinkSpansForRemoval(const std::vector<Integer>& Rows, THiddenChildren Which) {
    if (FNodeCount <= 0 || Rows.empty()) return;
    // Read before the spans shrink: they tell the records of a header.
    KeepGroupValuesOfLeavingHeaders(Rows);
    std::vector<Integer> Reals = RealRowsOf(Rows);
    const std::vector<Integer> Children = HiddenChildrenOf(Rows, Which);
    if (!Children.empty()) {
        std::vector<Integer> All;
        std::merge(Reals.begin(), Reals.end(), Children.begin(), Children.end(), std::back_inserter(All));
        Reals.swap(All);
    }
    // A span counts real rows: a node that stays covers the rows after it up
    // to its last one, and loses those of them that go.
    auto Shrink = [&Reals](TCellGraphic* G, Integer Real) {
        if (!G || G->CellType() != ctNode || G->CellIndex() <= 1) return;
        if (std::binary_search(Reals.begin(), Reals.end(), Real)) return;
        const Int64 Last = Int64(Real) + G->CellIndex() - 1;
        const auto First = std::upper_bound(Reals.begin(), Reals.end(), Real);
        const auto End =
            std::upper_bound(First, Reals.end(), Last, [](Int64 L, Integer R) { return L < Int64(R); });
        G->SetCellIndex(G->CellIndex() - Integer(End - First));
    };
    // A node reaching a removed row lies among the removed rows, or at most
    // the longest span before the first of them and then encloses it. Where
    // every span is short those real rows are looked at, shown or hidden;
    // where one may be long, the nodes enclosing the first removed row are
    // found through the node index. Never the rows before them.
    if (FNodeSpanCeiling <= FShortNodeSpans) {
        const Integer From = Integer(std::max<Int64>(Int64(Reals.front()) - FNodeSpanCeiling + 1, 0));
        auto Removed = Reals.begin();
        for (Integer Real = From; Real < Reals.back(); ++Real) {
            if (Real == *Removed) {
                ++Removed;
                continue;
            }
            Shrink(NodeObjectOfReal(Real), Real);
        }
        return;
    }
    TNodeRowIndex& Nodes = NodeRows();
    std::vector<Integer> Around;
    Nodes.ForEachEnclosing(
        Reals.front(), [this](Integer R) { return NodeReach(R); },
        [&Around](Integer R) {
            Around.push_back(R);
            return true;
        });
    for (auto It = std::upper_bound(Nodes.Rows().begin(), Nodes.Rows().end(), Reals.front());
         It != Nodes.Rows().end() && *It < Reals.back(); ++It)
        Around.push_back(*It);
    // The spans change once every node is found: the walk reads them.
    for (const Integer Real : Around)
        Shrink(NodeObjectOfReal(Real), Real);
}

void TZirOvararIzazCore::ResetRowFlags(Integer Real) {
    for (Integer Kind = 0; Kind < TRowFlags::KindCount; ++Kind)
        FRowFlags.Reset(TRowFlags::TKind(Kind), {Real});
    DropSelectedCellsOfRows({Real});
}

void TZirOvararIzazCore::CloseUpRows(const std::vector<Integer>& Rows, bool Renumber) {
    if (Rows.empty()) return;
    if (Renumber) {
        const std::vector<Integer> Reals = RealRowsOf(Rows);
        RowsLeaveDisplay(Reals, true);
        // A hidden row loses one real index per removed row before it.
        FHiddenRows->CloseUp(Reals);
    }
    DeleteRowList(Rows);
    ReownRows(Rows.front(), RowCount() - 1);
    AfterRowCountBlock(Renumber);
}

void TZirOvararIzazCore::UnparkRows(Integer D, const std::vector<Integer>& Idx) {
    // The rows take their places in the merges again.
    EditLines(LinesInPlace(D, D + Integer(Idx.size())), [&] {
        for (size_t i = 0; i < Idx.size(); ++i) {
            const Integer Pos = HiddenInsertPos(Idx[i]);
            const TStrings* Items = HiddenItem(Pos)->Items();
            for (Integer c = 0; c < Items->Count(); ++c)
                TStringGrid::SetObjects(c, D + Integer(i), Items->Objects(c));
            FHiddenRows->Delete(Pos);
        }
    });
}

// ---- Hiding and showing rows ----

Integer TZirOvararIzazCore::RangeStart(Integer FromRow) const {
    return FromRow >= 0 ? FromRow : std::min(FixedRows(), RowCount());
}

void TZirOvararIzazCore::ForEachRowRunInView(Integer From, Integer To,
                                             const std::function<void(Integer, Integer)>& Visit) const {
    const Integer First = std::max(RangeStart(From), 0), Last = std::min(To, RowCount() - 1);
    if (RowsOutOfView(First, Last) == 0) {
        Visit(From, To);
        return;
    }
    // The runs are those in view when the walk starts: a visit that brings
    // rows into view (a contracted node cleared away) does not add them.
    std::vector<std::pair<Integer, Integer>> Runs;
    for (Integer r = First; r <= Last;) {
        if (IsRowOutOfView(r)) {
            ++r;
            continue;
        }
        Integer End = r;
        while (End < Last && !IsRowOutOfView(End + 1)) ++End;
        Runs.emplace_back(r, End);
        r = End + 1;
    }
    for (const auto& [RunFirst, RunLast] : Runs) Visit(RunFirst, RunLast);
}

Integer TZirOvararIzazCore::RealRangeStart(Integer FromRow) const {
    return FromRow >= 0 ? FromRow : RealRowIndex(RangeStart(FromRow));
}

Integer TZirOvararIzazCore::RectColumnStart(Integer FromCol) const {
    if (FromCol >= 0) return FromCol;
    const Integer Fixed = std::min(FixedCols(), ColCount());
    if (FSaveHiddenCells || Fixed == 0) return Fixed;
    // The real column after the last fixed one: a hidden normal column
    // before the first shown one is in the range too.
    return RealColIndex(Fixed - 1) + 1;
}

void TZirOvararIzazCore::HideRowsAtLevel(Integer FromRow, Integer ToRow, Integer Level) {
    FromRow = RealRangeStart(FromRow);
    if (!NarrowToNormalRealRows(FromRow, ToRow)) return;
    if (Level == HiddenByHideRows) KeepOutOfViewRowsHidden(FromRow, ToRow);
    // The shown rows of the range lie together in the displayed space.
    const Integer D = DisplRowIndex(FromRow);
    std::vector<Integer> Shown;
    for (Integer r = FromRow; r <= ToRow; ++r)
        if (!IsHiddenRow(r)) Shown.push_back(r);
    // At least one row stays displayed.
    if (Integer(Shown.size()) >= RowCount()) Shown.resize(size_t(RowCount() - 1));
    if (Shown.empty()) return;
    HideInplaceEdit();
    const Integer Record = KeepRowPlaces();
    for (Integer i = 0; i < Integer(Shown.size()); ++i)
        ParkRow(D + i, Shown[size_t(i)], Level);
    const Integer Before = RowCount();
    bool Closed = false;
    try {
        Closed = RemoveRowsCore(D, Integer(Shown.size()), false);
    } catch (...) {
        // An event that raised before the rows left: they stay shown, whole.
        if (RowCount() == Before) UnparkRows(D, Shown);
        throw;
    }
    if (!Closed) {
        UnparkRows(D, Shown);
    } else {
        RowsLeaveDisplay(Shown, false);
        // A merge the grouping split whose displayed cells stand together
        // again forms again over them.
        if (FGroupColumn >= 0 && !FIsGrouping) LayTornMergesAgain(false);
        FollowRowPlaces(Record);
        // A control placed in a hidden row does not float over another one.
        for (Integer i = 0; i < ControlList()->Count(); ++i) {
            TControlItem* Item = ControlList()->GetControl(i);
            if (Item->Control() && std::binary_search(Shown.begin(), Shown.end(), Item->Y))
                Item->Control()->SetVisible(false);
        }
    }
    CellControlsUpdate(false);
}

void TZirOvararIzazCore::KeepOutOfViewRowsHidden(Integer FromRow, Integer ToRow) {
    // A row already out of view under a contracted node or through a filter
    // is hidden by the program all the same: it stays hidden when its node
    // opens or the filter goes, until the program shows it again.
    for (Integer p = HiddenInsertPos(FromRow), Last = HiddenInsertPos(RowAfter(ToRow)); p < Last; ++p)
        HiddenItem(p)->SetLevel(HiddenByHideRows);
}

void TZirOvararIzazCore::HideRowsEx(Integer FromRow, Integer ToRow) {
    FromRow = RealRangeStart(FromRow);
    if (!NarrowToNormalRealRows(FromRow, ToRow) || IsHiddenRow(FromRow)) return;
    const Integer D = DisplRowIndex(FromRow);
    const Integer Record = KeepRowPlaces();
    Integer Count = 0;
    // The range holds no hidden row (the caller's promise), else it stops
    // at the first one; one row stays displayed.
    while (FromRow + Count <= ToRow && !IsHiddenRow(FromRow + Count) && Count < RowCount() - 1) {
        ParkRow(D + Count, FromRow + Count, HiddenByHideRows);
        ++Count;
    }
    if (Count == 0) return;
    const Integer Before = RowCount();
    FHidingRows = true;
    try {
        RemoveRowsEx(D, Count);
        std::vector<Integer> Parked;
        for (Integer i = 0; i < Count; ++i)
            Parked.push_back(FromRow + i);
        if (RowCount() == Before) {
            UnparkRows(D, Parked);
        } else {
            RowsLeaveDisplay(Parked, false);
            FollowRowPlaces(Record);
        }
    } catch (...) {
        FHidingRows = false;
        if (RowCount() == Before) {
            std::vector<Integer> Parked;
            for (Integer i = 0; i < Count; ++i)
                Parked.push_back(FromRow + i);
            UnparkRows(D, Parked);
        }
        throw;
    }
    FHidingRows = false;
    CellControlsUpdate(false);
}

void TZirOvararIzazCore::HideRowList(TIntList* RowList) {
    if (!RowList) return;
    std::vector<Integer> Listed;
    Listed.reserve(size_t(RowList->Count()));
    for (Integer i = 0; i < RowList->Count(); ++i)
        Listed.push_back(RowList->Items(i));
    HideListedRows(Listed);
}

void TZirOvararIzazCore::HideListedRows(const std::vector<Integer>& Listed) {
    if (FFilterType == ftSuppress) {
        // Its rows make a level of their own, now the newest.
        FSuppressedLevels.Push(FFilterLevel);
        const Integer Record = KeepRowPlaces();
        for (Integer d : Listed)
            if (IsMovableRow(d)) SuppressFilteredRow(d);
        FollowRowPlaces(Record);
        CellControlsUpdate(false);
        return;
    }
    const std::vector<Integer> Rows = RowsToHide(Listed);
    // Told before anything changes: a handler that raises leaves every row
    // as it was.
    if (!Rows.empty()) BeforeRowCountBlock(RowCount() - Integer(Rows.size()));
    const Integer Level = FFilterLevel;
    ++FFilterLevel;
    if (Rows.empty()) return;
    const Integer Before = RowCount();
    try {
        HideDisplayedRowsAtLevel(Rows, Level);
    } catch (...) {
        // A failure before the rows left: the filter level is not used.
        if (RowCount() == Before) DropFilterLevelsTo(Level);
        throw;
    }
}

std::vector<Integer> TZirOvararIzazCore::RowsToHide(const std::vector<Integer>& Listed) const {
    std::vector<Integer> Rows;
    Rows.reserve(Listed.size());
    // The header and footer rows stay.
    for (Integer d : Listed)
        if (IsMovableRow(d) && (Rows.empty() || d > Rows.back())) Rows.push_back(d);
    // Given every row, the first listed row stays shown.
    if (!Rows.empty() && Integer(Rows.size()) >= RowCount()) Rows.erase(Rows.begin());
    return Rows;
}

void TZirOvararIzazCore::HideDisplayedRowsAtLevel(const std::vector<Integer>& Listed, Integer Level) {
    // The header and footer rows stay (the rows are ascending).
    const std::vector<Integer> Rows(std::lower_bound(Listed.begin(), Listed.end(), FixedRows()),
                                    std::lower_bound(Listed.begin(), Listed.end(), FooterRowsStart()));
    if (Rows.empty()) return;
    HideInplaceEdit();
    // Real indexes before any row leaves, so that each entry keeps its own.
    std::vector<Integer> Reals;
    for (Integer d : Rows)
        Reals.push_back(RealRowIndex(d));
    const Integer Record = KeepRowPlaces();
    // The parked rows leave in the close-up right after, so their texts move.
    ParkRowsWhole(Rows, Reals, Level);
    const Integer Before = RowCount();
    try {
        CloseUpRows(Rows, false);
    } catch (...) {
        // A failure before the rows left: they take their cells back.
        if (RowCount() == Before) UnparkRowsWhole(Rows, Reals);
        throw;
    }
    RowsLeaveDisplay(Reals, false);
    // A merge the grouping split whose displayed cells stand together again
    // forms again over them.
    if (FGroupColumn >= 0 && !FIsGrouping) LayTornMergesAgain(false);
    FollowRowPlaces(Record);
    if (Row() >= RowCount()) SetRowKeepingRowSelection(RowCount() - 1);
    CellControlsUpdate(false);
    Invalidate();
}

// The real row after ARow, no further than the grid's end (so that the
// largest index does not wrap round).
Integer TZirOvararIzazCore::RowAfter(Integer ARow) const {
    return Integer(std::min<Int64>(Int64(ARow) + 1, TotalRowCount()));
}

void TZirOvararIzazCore::UnHideRows(Integer FromRow, Integer ToRow) {
    if (!IsHiddenRow(FromRow)) return;
    const Integer First = HiddenInsertPos(FromRow);
    const Integer Last = HiddenInsertPos(RowAfter(ToRow));
    std::vector<Integer> Positions, ByHideRows;
    for (Integer p = First; p < Last; ++p) {
        Positions.push_back(p);
        if (HiddenItem(p)->Level() == HiddenByHideRows) ByHideRows.push_back(HiddenItem(p)->Idx());
    }
    RestoreEntriesOutsideContractedNodes(Positions);
    Invalidate();
    FilterRowsShownAgain(ByHideRows);
}

void TZirOvararIzazCore::ShowRowsHiddenByNode(Integer Node, Integer LastRow) {
    std::vector<Integer> Positions, Reals;
    for (Integer p = HiddenInsertPos(Node + 1), Last = HiddenInsertPos(RowAfter(LastRow)); p < Last; ++p)
        if (HiddenItem(p)->Level() == HiddenByNode) {
            Positions.push_back(p);
            Reals.push_back(HiddenItem(p)->Idx());
        }
    const std::vector<bool> Under = UnderContractedNodes(Reals, Node);
    std::erase_if(Positions, [&, i = size_t(0)](Integer) mutable { return Under[i++]; });
    if (Positions.empty()) return;
    RestoreEntries(Positions);
    Invalidate();
}

void TZirOvararIzazCore::RestoreEntriesOutsideContractedNodes(const std::vector<Integer>& Positions) {
    // Under a node that suppressed its rows they come back suppressed; under
    // one that hid its rows they stay hidden with them.
    std::vector<Integer> Reals;
    Reals.reserve(Positions.size());
    for (const Integer p : Positions)
        Reals.push_back(HiddenItem(p)->Idx());
    const std::vector<bool> Under = UnderContractedNodes(Reals);
    const std::vector<bool> UnderSuppressing = UnderContractedNodes(Reals, -1, true);
    std::vector<Integer> Shown;
    Shown.reserve(Positions.size());
    for (size_t i = 0; i < Positions.size(); ++i)
        if (Under[i] && !UnderSuppressing[i])
            HiddenItem(Positions[i])->SetLevel(HiddenByNode);
        else
            Shown.push_back(Positions[i]);
    RestoreEntries(Shown);
}

void TZirOvararIzazCore::UnHideRowsAll() {
    // Every row hidden with HideRows comes back, and those a contraction hid
    // too: a node whose rows are in view again is open. Rows suppressed stay
    // so, and the nodes that suppressed them stay contracted. An active
    // filter stays applied: the rows its levels hide stay out, and a row
    // shown again that fails it goes out the way its newest level went, as
    // with UnHideRows. (Whatever the filter type now is.)
    const bool KeepFilterLevels = FFilterActive;
    std::vector<Integer> Positions, ByHideRows;
    for (Integer p = 0; p < NumHiddenRows(); ++p) {
        const TGridItem* Entry = HiddenItem(p);
        if (KeepFilterLevels && Entry->Level() >= 0) continue;
        Positions.push_back(p);
        if (Entry->Level() == HiddenByHideRows) ByHideRows.push_back(Entry->Idx());
    }
    RestoreEntries(Positions);
    Invalidate();
    OpenNodesOverShownRows();
    FilterRowsShownAgain(ByHideRows);
}

void TZirOvararIzazCore::RestoreEveryEntry() {
    std::vector<Integer> Positions;
    for (Integer p = 0; p < NumHiddenRows(); ++p)
        Positions.push_back(p);
    RestoreEntries(Positions);
    Invalidate();
}

TZirOvararIzazCore::THiddenRowsLayout TZirOvararIzazCore::ShowAllRowsForLoad() {
    THiddenRowsLayout Layout;
    Layout.Taken = true;
    Layout.FilterActive = FFilterActive;
    Layout.FilterLevel = FFilterLevel;
    Layout.SuppressedLevelsAt = FSuppressedLevels.LevelsAt();
    Layout.FilterSuppressedRows = FRowFlags.Rows(TRowFlags::rfFiltered);
    Layout.SuppressedLevels = FSuppressedLevels;
    bool AnySuppressed = false;
    for (Integer r = 0; r < RowCount() && !AnySuppressed; ++r)
        AnySuppressed = RowHeights(r) == 0;
    if (NumHiddenRows() > 0 || AnySuppressed) {
        for (Integer p = 0; p < NumHiddenRows(); ++p)
            Layout.Rows.emplace_back(HiddenItem(p)->Idx(), HiddenItem(p)->Level());
        // Hidden rows may hold nodes too: their states are read with every row shown.
        RestoreEveryEntry();
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (const TOutOfViewWay Way = ContractionWay(NodeObject(r)); Way != TOutOfViewWay::None)
                Layout.Contracted.emplace_back(RealRowIndex(r), Way);
        for (Integer r = 0; r < RowCount(); ++r)
            if (RowHeights(r) == 0) Layout.SuppressedRows.push_back(RealRowIndex(r));
        if (FNodeCount > 0) ShowEveryRowUnfiltered();
        RestoreEveryEntry();
    }
    // Rows a filter hid or suppressed are shown again at their heights, as
    // are rows suppressed otherwise: the grid is not filtered any more.
    FSuppressedLevels.Clear();
    FRowFlags.Clear(TRowFlags::rfFiltered);
    if (AnySuppressed) UnSuppressAllRows();
    FFilterActive = false;
    DropFilterLevelsTo(0);
    return Layout;
}

TZirOvararIzazCore::THiddenRowsLayout TZirOvararIzazCore::HiddenRowsLayout() {
    THiddenRowsLayout Layout;
    Layout.Taken = true;
    Layout.FilterActive = FFilterActive;
    Layout.FilterLevel = FFilterLevel;
    Layout.SuppressedLevelsAt = FSuppressedLevels.LevelsAt();
    if (FNarrowDownActive) Layout.NarrowDownLevels = std::max<Integer>(0, FFilterLevel - FNarrowDownBase);
    for (Integer p = 0; p < NumHiddenRows(); ++p)
        Layout.Rows.emplace_back(HiddenItem(p)->Idx(), HiddenItem(p)->Level());
    if (FNodeCount > 0)
        for (Integer r = 0; r < TotalRowCount(); ++r)
            if (const TOutOfViewWay Way = ContractionWay(NodeObjectOfReal(r)); Way != TOutOfViewWay::None)
                Layout.Contracted.emplace_back(r, Way);
    return Layout;
}

void TZirOvararIzazCore::RestoreHiddenRowsAfterLoad(const THiddenRowsLayout& Layout) {
    if (!Layout.Taken) return;
    // The rows a load gave their heights back are suppressed again first,
    // on the rows as they stand with every row shown.
    for (const Integer Real : Layout.SuppressedRows)
        if (Real < TotalRowCount() && !HiddenEntryOf(Real)) SuppressRow(DisplRowIndex(Real));
    for (const Integer Real : Layout.FilterSuppressedRows)
        if (Real < TotalRowCount()) FRowFlags.Set(TRowFlags::rfFiltered, Real, true);
    if (Layout.SuppressedLevels) FSuppressedLevels = *Layout.SuppressedLevels;
    // A filter that hid no row is active all the same.
    if (Layout.Rows.empty() && Layout.Contracted.empty()) {
        RestoreFilterLevels(Layout);
        return;
    }
    for (const auto& [Node, Way] : Layout.Contracted) {
        if (Node >= TotalRowCount() || IsHiddenRow(Node)) continue;
        const Integer D = DisplRowIndex(Node);
        if (!NodeObject(D) || GetNodeState(D)) continue;
        // Each node contracts again the way it had, whatever the filter
        // type now is.
        if (Way == TOutOfViewWay::Suppressed) {
            const TValueScope<TGridFilterType> Way(FFilterType, ftSuppress);
            ContractNode(Node);
        } else {
            SetNodeCollapsed(D, true); // its rows hide again below, at their level
            NodeObject(D)->SetContractedBySuppressing(false);
        }
    }
    // Runs of neighbouring shown rows of one level are hidden at once.
    std::vector<std::pair<Integer, Integer>> Rows;
    for (const auto& Hidden : Layout.Rows)
        if (Hidden.first < TotalRowCount() && !IsHiddenRow(Hidden.first)) Rows.push_back(Hidden);
    for (size_t i = 0; i < Rows.size();) {
        size_t j = i + 1;
        while (j < Rows.size() && Rows[j].first == Rows[j - 1].first + 1 && Rows[j].second == Rows[i].second)
            ++j;
        HideRowsAtLevel(Rows[i].first, Rows[j - 1].first, Rows[i].second);
        i = j;
    }
    RestoreFilterLevels(Layout);
    if (FFloatingFooter->Visible()) CalcFooter(-1);
    Invalidate();
}

void TZirOvararIzazCore::RestoreFilterLevels(const THiddenRowsLayout& Layout) {
    FFilterActive = Layout.FilterActive;
    FFilterLevel = Layout.FilterLevel;
    // The suppressed levels stayed in place: each stands where it stood.
    const std::vector<Integer>& At = Layout.SuppressedLevelsAt;
    for (Integer i = 0; i < FSuppressedLevels.Count() && i < Integer(At.size()); ++i)
        FSuppressedLevels.SetLevelAt(i, At[size_t(i)]);
}

void TZirOvararIzazCore::UnHideRowList() {
    if (FFilterLevel < 1) return;
    UnHideRowListsFrom(FFilterLevel - 1);
}

void TZirOvararIzazCore::UnHideRowListsFrom(Integer Level) {
    // A row of the levels under a contracted node stays hidden, now by the
    // contraction, and comes back when its node opens.
    std::vector<Integer> Positions;
    for (Integer p = 0; p < NumHiddenRows(); ++p)
        if (HiddenItem(p)->Level() >= std::max(Level, 0)) Positions.push_back(p);
    RestoreEntriesOutsideContractedNodes(Positions);
    Invalidate();
}

// ---- Display-row steps ----

bool TZirOvararIzazCore::RemoveRowsCore(Integer RowIndex, Integer RCount, bool Renumber, bool FreeRecords,
                                        THiddenChildren Which) {
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return false;
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (Renumber) RCount = SuppressedBlockEnd(RowIndex, RCount) - RowIndex;
    // The platform grid keeps one row: removing every row leaves the first
    // one, emptied.
    bool EmptyLast = false;
    if (RCount >= RowCount()) {
        RCount = RowCount() - 1;
        ++RowIndex;
        EmptyLast = true;
    }
    const Integer OldRow = Row(), OldTop = TopRow();
    if (OldRow == RowCount() - 1 && OnRowChanging && !FIsGrouping) {
        bool Allow = true;
        OnRowChanging(this, OldRow, OldRow - RCount, Allow);
        if (!Allow) return false;
    }
    // Told before anything changes: a handler that raises leaves every row
    // as it was.
    if (RCount > 0) BeforeRowCountBlock(RowCount() - RCount);
    std::vector<Integer> Removed; // the real rows of the block
    std::set<Integer> Split;      // the merges the grouping split with cells on them
    if (Renumber) {
        // A contracted node takes the rows hidden under it along (the first
        // row emptied in place too).
        std::vector<Integer> Rows;
        if (EmptyLast) Rows.push_back(0);
        for (Integer r = RowIndex; r < RowIndex + RCount; ++r) Rows.push_back(r);
        ShrinkSpansForRemoval(Rows, Which);
        RemoveHiddenChildren(Rows, Which);
        Split = HandSplitMergeTextsOn(Rows);
        if (FreeRecords) {
            std::vector<Integer> Leaving;
            for (Integer r = RowIndex; r < RowIndex + RCount; ++r)
                Leaving.push_back(r);
            ShowKeptMergeTextsOfLeavingRows(Leaving);
            HandStandInTextsBack(Leaving);
            HandMergesOnToHiddenRows(Rows);
        }
        Removed = RealRowsOf(RowIndex, RCount);
        RowsLeaveDisplay(Removed, true);
        if (EmptyLast) {
            ResetRowFlags(RealRowIndex(0));
            DropCellControls({RealRowIndex(0)});
        }
    }
    // Restoring the current row must not select rows of the disjunct
    // selection.
    bool& Disjunct = FMouseActions->PlainSettings().DisjunctRowSelect;
    const bool OldDisjunct = Disjunct;
    Disjunct = false;
    BeginUpdate();
    try {
        // A hidden row after the block loses the removed rows before it.
        if (Renumber) FHiddenRows->CloseUp(Removed);
        // The node objects of the removed (or emptied) rows go with their
        // records, and so leave the node count.
        if (FNodeCount > 0) {
            if (FreeRecords)
                for (Integer r = RowIndex; r < RowIndex + RCount; ++r)
                    if (IsNode(r)) --FNodeCount;
            if (EmptyLast && IsNode(0)) --FNodeCount;
            FNodeCount = std::max<Integer>(FNodeCount, 0);
        }
        if (FreeRecords && RCount > 0)
            ClearCellPropsRange(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
        if (EmptyLast) {
            ClearCellPropsRange(0, 0, TotalColCount() - 1, 0);
            for (Integer c = 0; c < TotalColCount(); ++c)
                TStringGrid::SetCells(c, 0, String());
        }
        if (RCount > 0) {
            DeleteRowBlock(RowIndex, RCount);
            ReownRows(RowIndex, RowCount() - 1);
            EndSplitMergesLeftInOneCell(Split);
            AfterRowCountBlock(Renumber);
        }
        if (EditHoldsCurrentCell()) {
            // The edit took the current cell along with its record.
            SetTopRow(std::min(OldTop, RowCount() - 1));
        } else if (OldRow >= FixedRows() && OldRow < RowCount()) {
            SetRowEx(OldRow);
            SetTopRow(std::min(OldTop, RowCount() - 1));
        } else if (FixedRows() < RowCount()) {
            SetRowEx(RowCount() - 1);
        }
    } catch (...) {
        Disjunct = OldDisjunct;
        EndUpdate();
        throw;
    }
    Disjunct = OldDisjunct;
    EndUpdate();
    CellsChanged(Rect(0, RowIndex, ColCount() - 1, RowIndex + RCount));
    if (ControlList()->Count() > 0) CellControlsUpdate(false);
    if (FreeRecords) EndGroupingsLeftWithoutHeaders();
    return true;
}

void TZirOvararIzazCore::InsertRowsCore(Integer RowIndex, Integer RCount, bool UpdateCellControls) {
    if (RCount <= 0) return;
    RowIndex = std::clamp(RowIndex, 0, RowCount());
    // A floating footer stays the last row.
    if (FFloatingFooter->Visible() && RowIndex == RowCount()) RowIndex = RowCount() - 1;
    const Integer OldLeft = LeftCol();
    InsertRowBlock(RowIndex, RCount);
    ReownRows(RowIndex + RCount, RowCount() - 1);
    AfterRowCountBlock(true);
    if (FNavigation->Settings().KeepHorizScroll) SetLeftCol(OldLeft);
    // The controls after the new rows moved along with the row flags.
    if (UpdateCellControls && ControlList()->Count() > 0) CellControlsUpdate(false);
    if (!IsDestroying()) CellsChanged(Rect(0, RowIndex, ColCount() - 1, RowIndex + RCount));
}

// ---- Hidden columns ----

Integer TZirOvararIzazCore::RealColIndex(Integer ACol) const {
    return FNumHidden == 0 ? ACol : FVisibleCol.RealIndex(ACol, ColCount() + FNumHidden);
}

Integer TZirOvararIzazCore::DisplColIndex(Integer ACol) const {
    return FNumHidden == 0 ? ACol : FVisibleCol.DisplayedIndex(ACol, ColCount() + FNumHidden);
}

bool TZirOvararIzazCore::VisibleCol(Integer Index) const {
    return FVisibleCol.Shown(Index);
}

void TZirOvararIzazCore::SetVisibleCol(Integer Index, bool Value) {
    if (Index >= 0 && Index < Integer(FVisibleCol.Size())) FVisibleCol.SetShown(Index, Value);
}

bool TZirOvararIzazCore::IsHiddenColumn(Integer ColIndex) const {
    return ColIndex >= 0 && ColIndex < ColCount() + FNumHidden && !VisibleCol(ColIndex);
}

std::pair<Integer, Integer> TZirOvararIzazCore::NormalRealColumns() const {
    return grid_lines::NormalRealLines(FixedCols(), ColCount() - FixedRightCols(), ColCount(),
                                       ColCount() + FNumHidden,
                                       [this](Integer ACol) { return RealColIndex(ACol); });
}

void TZirOvararIzazCore::HideColumns(Integer FromCol, Integer ToCol) {
    const auto [From, To] = NormalRealColumns();
    std::vector<Integer> Range;
    for (Integer c = std::max(FromCol, From); c <= ToCol && c < To; ++c) Range.push_back(c);
    HideRealColumns(std::move(Range));
}

void TZirOvararIzazCore::HideColumnSet(std::vector<Integer> RealCols) {
    const auto [From, To] = NormalRealColumns();
    std::erase_if(RealCols, [&](Integer c) { return c < From || c >= To; });
    HideRealColumns(std::move(RealCols));
}

void TZirOvararIzazCore::HideRealColumns(std::vector<Integer> RealCols) {
    TShownColumnsEdit ShownColumns(*this);
    HideInplaceEdit();
    TakeSelectionPlaces();
    const Integer All = ColCount() + FNumHidden;
    std::sort(RealCols.begin(), RealCols.end());
    RealCols.erase(std::unique(RealCols.begin(), RealCols.end()), RealCols.end());
    std::erase_if(RealCols, [&](Integer c) { return c < 0 || c >= All || !VisibleCol(c); });
    // The last displayed column stays.
    if (Integer(RealCols.size()) > ColCount() - 1) RealCols.resize(size_t(std::max(ColCount() - 1, 0)));
    if (RealCols.empty()) {
        Invalidate();
        ShownColumns.End();
        return;
    }
    // Display indexes of the hidden ones, ascending like their real ones.
    std::vector<Integer> Displayed;
    Displayed.reserve(RealCols.size());
    for (const Integer c : RealCols)
        Displayed.push_back(DisplColIndex(c));
    // The current cell steps left once per hidden column while it is the
    // last one and a normal cell is left to take it; else the count change
    // leaves it past the fixed columns.
    {
        Integer Current = Col();
        Integer Count = ColCount();
        const bool OnARow = Row() < RowCount();
        for (size_t k = 0; k < RealCols.size(); ++k, --Count)
            if (Current == Count - 1 && Current - 1 >= TBaseGrid::FixedCols() && OnARow) --Current;
        if (Current != Col()) SetCol(Current);
    }
    if (FHiddenSuppressedWidths.size() < FAllColWidths.size())
        FHiddenSuppressedWidths.resize(FAllColWidths.size(), 0);
    for (size_t k = 0; k < RealCols.size(); ++k) {
        const Integer c = RealCols[k];
        const Integer D = Displayed[k];
        FAllColWidths[size_t(c)] = Integer(uint16_t(LeavingColWidth(D)));
        // A suppressed column keeps, by its real index, the width it comes
        // back with when unsuppressed.
        FHiddenSuppressedWidths[size_t(c)] = IsSuppressedColumn(D) ? FSuppressColSizes->Items(D) : 0;
    }
    DeleteSuppressedSizes(TSizesOf::Cols, Displayed);
    // The disjunct selections keep a hidden column's flags by its real
    // column: it is out of view until it shows again, selected as before.
    ++FHiddenLinesStamp;
    for (const Integer c : RealCols)
        FVisibleCol.SetShown(c, false);
    FNumHidden += Integer(RealCols.size());
    {
        TColWidthsBatch Batch(*this);
        DeleteColWidths(Displayed);
        TBaseGrid::SetColCount(ColCount() - Integer(RealCols.size()));
    }
    KeepGroupCaptionsShown({});
    GiveSelectionPlaces();
    Invalidate();
    ShownColumns.End();
}

void TZirOvararIzazCore::UnHideColumns(Integer FromCol, Integer ToCol) {
    HideInplaceEdit();
    if (IsDestroying()) return;
    TShownColumnsEdit ShownColumns(*this);
    TakeSelectionPlaces();
    // One pass: the shown columns take their places among the displayed
    // ones with their remembered widths, as showing them one by one would.
    const Integer All = ColCount() + FNumHidden;
    std::vector<bool> Showing(size_t(std::max(All, 0)), false);
    Integer First = -1, Last = -1, Count = 0;
    for (Integer c = std::max(FromCol, 0); c <= ToCol && c < All; ++c)
        if (!VisibleCol(c)) {
            Showing[size_t(c)] = true;
            if (First < 0) First = c;
            Last = c;
            ++Count;
        }
    if (Count > 0) {
        auto Remembered = [&](Integer c) {
            return c < Integer(FHiddenSuppressedWidths.size()) ? FHiddenSuppressedWidths[size_t(c)] : 0;
        };
        ++FHiddenLinesStamp;
        // Each shown column comes back with its remembered size (the one it
        // had when suppressed, else its width).
        std::vector<Integer> Shown, Sizes;
        for (Integer c = First; c <= Last; ++c)
            if (Showing[size_t(c)]) {
                const Integer Width = Remembered(c) > 0 ? Remembered(c) : FAllColWidths[size_t(c)];
                Sizes.push_back(Width > 0 ? Width : DefaultColWidth());
                if (Remembered(c) > 0) FHiddenSuppressedWidths[size_t(c)] = 0;
                FVisibleCol.SetShown(c, true);
                Shown.push_back(c);
            }
        FNumHidden -= Count;
        // The shown columns come in at their displayed places (among all
        // the columns: the displayed count is not yet raised) with the
        // widths they had.
        std::vector<Integer> Places;
        Places.reserve(Shown.size());
        for (const Integer c : Shown)
            Places.push_back(FVisibleCol.DisplayedIndex(c, All));
        InsertSuppressedSizes(TSizesOf::Cols, Places, Sizes);
        TColWidthsBatch Batch(*this);
        TBaseGrid::SetColCount(ColCount() + Count);
        InsertColWidths(Places);
        for (size_t k = 0; k < Shown.size(); ++k)
            if (ColWidths(Places[k]) != FAllColWidths[size_t(Shown[k])])
                SetColWidths(Places[k], FAllColWidths[size_t(Shown[k])]);
    }
    RestoreFixedCols();
    if (Count > 0) KeepGroupCaptionsShown(Showing);
    GiveSelectionPlaces();
    Invalidate();
    ShownColumns.End();
}

// ---- Suppressed rows and columns ----

void TZirOvararIzazCore::EditSuppressedSizes(TSizesOf Of,
                                             const std::function<void(std::vector<Integer>&)>& Edit,
                                             Integer From, Integer Past) {
    const bool Rows = Of == TSizesOf::Rows;
    if (Rows && !FRowsSuppressed) return;
    TIntList& List = CompleteSuppressedSizes(Of);
    From = std::clamp(From, 0, List.Count());
    Past = std::clamp(Past, From, List.Count());
    std::vector<Integer> Sizes;
    Sizes.reserve(size_t(Past - From));
    for (Integer i = From; i < Past; ++i)
        Sizes.push_back(List.Items(i));
    Edit(Sizes);
    if (Past == List.Count()) List.SetCount(From + Integer(Sizes.size()));
    for (size_t i = 0; i < Sizes.size(); ++i)
        if (List.Items(From + Integer(i)) != Sizes[i]) List.SetItems(From + Integer(i), Sizes[i]);
}

TIntList& TZirOvararIzazCore::CompleteSuppressedSizes(TSizesOf Of) {
    const bool Rows = Of == TSizesOf::Rows;
    TIntList& List = Rows ? *FSuppressRowSizes : *FSuppressColSizes;
    const Integer Count = Rows ? RowCount() : ColCount();
    for (Integer i = List.Count(); i < Count; ++i)
        List.Add(Rows ? RowHeightToRemember(i) : ColWidths(i));
    return List;
}

Integer TZirOvararIzazCore::RememberedRowHeight(Integer D) const {
    const Integer Remembered = D >= 0 && D < FSuppressRowSizes->Count() ? FSuppressRowSizes->Items(D)
                                                                       : NoRememberedHeight;
    return Remembered >= 0 ? Remembered : DefaultRowHeight();
}

Integer TZirOvararIzazCore::RowHeightToRemember(Integer D) const {
    const Integer Height = RowHeights(D);
    return Height > 0 && Height != DefaultRowHeight() ? Height : NoRememberedHeight;
}

// A few lines put in or taken out move the remembered sizes after them
// within the list (a single-line edit copies no list); more are cut afresh
// from the first one on, in one pass.
namespace {
constexpr Integer FewLines = 8;
}

void TZirOvararIzazCore::InsertSuppressedSizes(TSizesOf Of, const std::vector<Integer>& Places,
                                               const std::vector<Integer>& Sizes) {
    if (Places.empty() || (Of == TSizesOf::Rows && !FRowsSuppressed)) return;
    // A place past the listed lines comes in after the last one.
    if (Integer(Places.size()) > FewLines) {
        const Integer First = Places.front();
        EditSuppressedSizes(
            Of,
            [&](std::vector<Integer>& Listed) {
                std::vector<Integer> Merged;
                Merged.reserve(Listed.size() + Places.size());
                size_t Old = 0;
                for (size_t k = 0; k < Places.size(); ++k) {
                    while (First + Integer(Merged.size()) < Places[k] && Old < Listed.size())
                        Merged.push_back(Listed[Old++]);
                    Merged.push_back(Sizes[k]);
                }
                Merged.insert(Merged.end(), Listed.begin() + std::ptrdiff_t(Old), Listed.end());
                Listed.swap(Merged);
            },
            First);
        return;
    }
    TIntList& Listed = CompleteSuppressedSizes(Of);
    for (size_t k = 0; k < Places.size(); ++k)
        Listed.Insert(std::clamp(Places[k], 0, Listed.Count()), Sizes[k]);
}

void TZirOvararIzazCore::DeleteSuppressedSizes(TSizesOf Of, const std::vector<Integer>& Lines) {
    if (Lines.empty() || (Of == TSizesOf::Rows && !FRowsSuppressed)) return;
    if (Integer(Lines.size()) > FewLines) {
        const Integer First = Lines.front();
        EditSuppressedSizes(
            Of,
            [&](std::vector<Integer>& Sizes) {
                size_t Kept = 0, Next = 0;
                for (size_t i = 0; i < Sizes.size(); ++i)
                    if (Next < Lines.size() && Lines[Next] == First + Integer(i))
                        ++Next;
                    else
                        Sizes[Kept++] = Sizes[i];
                Sizes.resize(Kept);
            },
            First);
        return;
    }
    TIntList& Sizes = CompleteSuppressedSizes(Of);
    for (auto Line = Lines.rbegin(); Line != Lines.rend(); ++Line)
        if (*Line >= 0 && *Line < Sizes.Count()) Sizes.Delete(*Line);
}

void TZirOvararIzazCore::InsertRowBlock(Integer Index, Integer Count) {
    if (FRowsSuppressed) {
        std::vector<Integer> Places(size_t(std::max(Count, 0)));
        std::iota(Places.begin(), Places.end(), Index);
        InsertSuppressedSizes(TSizesOf::Rows, Places, std::vector<Integer>(Places.size(), NoRememberedHeight));
    }
    EditLines({true, Index, Index, std::vector<Integer>(size_t(std::max(Count, 0)), -1)},
              [&] { TStringGrid::InsertRowBlock(Index, Count); });
}

void TZirOvararIzazCore::DeleteRowBlock(Integer Index, Integer Count) {
    if (FRowsSuppressed) {
        std::vector<Integer> Rows(size_t(std::max(Count, 0)));
        std::iota(Rows.begin(), Rows.end(), Index);
        DeleteSuppressedSizes(TSizesOf::Rows, Rows);
    }
    EditLines({true, Index, Index + Count, {}}, [&] { TStringGrid::DeleteRowBlock(Index, Count); });
}

void TZirOvararIzazCore::DeleteRowList(const std::vector<Integer>& Rows) {
    DeleteSuppressedSizes(TSizesOf::Rows, Rows);
    if (Rows.empty()) {
        TStringGrid::DeleteRowList(Rows);
        return;
    }
    TLineEdit Edit{true, Rows.front(), Rows.back() + 1, {}};
    for (Integer r = Edit.First, Next = 0; r < Edit.OldEnd; ++r)
        if (Rows[size_t(Next)] == r)
            ++Next;
        else
            Edit.OldOf.push_back(r);
    EditLines(Edit, [&] { TStringGrid::DeleteRowList(Rows); });
}

void TZirOvararIzazCore::MoveSuppressedSizes(TSizesOf Of, Integer From, Integer Count, Integer To) {
    // Only the entries from the first place the move touches on.
    const Integer Start = std::max(std::min(From, To), 0);
    EditSuppressedSizes(
        Of,
        [&](std::vector<Integer>& Sizes) {
            const Integer F = From - Start, T = To - Start;
            if (F + Count > Integer(Sizes.size()) || T + Count > Integer(Sizes.size()) || F == T) return;
            const auto First = Sizes.begin();
            if (F < T)
                std::rotate(First + F, First + F + Count, First + T + Count);
            else
                std::rotate(First + T, First + F, First + F + Count);
        },
        Start, std::max(From, To) + Count);
}

void TZirOvararIzazCore::MoveRowBlock(Integer From, Integer Count, Integer To) {
    MoveSuppressedSizes(TSizesOf::Rows, From, Count, To);
    EditLines(TLineEdit::Move(true, From, Count, To), [&] { TStringGrid::MoveRowBlock(From, Count, To); });
}

void TZirOvararIzazCore::PermuteRows(Integer First, const std::vector<Integer>& Order) {
    EditSuppressedSizes(TSizesOf::Rows, [&](std::vector<Integer>& Sizes) {
        if (First + Integer(Order.size()) > Integer(Sizes.size())) return;
        const std::vector<Integer> Old(Sizes.begin() + First, Sizes.begin() + First + Integer(Order.size()));
        for (size_t i = 0; i < Order.size(); ++i)
            Sizes[size_t(First) + i] = Old[size_t(Order[i])];
    });
    TLineEdit Edit{true, First, First + Integer(Order.size()), {}};
    for (const Integer k : Order)
        Edit.OldOf.push_back(First + k);
    EditLines(Edit, [&] { TStringGrid::PermuteRows(First, Order); });
}

void TZirOvararIzazCore::ExchangeRows(Integer Row1, Integer Row2) {
    if (Row1 == Row2) return;
    if (FRowsSuppressed) {
        TIntList& Sizes = CompleteSuppressedSizes(TSizesOf::Rows);
        if (std::max(Row1, Row2) < Sizes.Count()) {
            const Integer Size = Sizes.Items(Row1);
            Sizes.SetItems(Row1, Sizes.Items(Row2));
            Sizes.SetItems(Row2, Size);
        }
    }
    const Integer First = std::min(Row1, Row2), Last = std::max(Row1, Row2);
    EditLines({true, First, Last + 1, {}, {{Row1, Row2}, {Row2, Row1}}},
              [&] { TStringGrid::ExchangeRows(Row1, Row2); });
}

void TZirOvararIzazCore::SuppressRow(Integer RowIndex) {
    if (RowIndex < 0 || RowIndex >= RowCount() || RowHeights(RowIndex) < 0) return;
    // A row found at height 0 with none remembered (its height set so) is
    // remembered at 0: it comes back at 0. One remembered already keeps that.
    if (RowHeights(RowIndex) == 0) {
        if (RowIndex < FSuppressRowSizes->Count() && FSuppressRowSizes->Items(RowIndex) != NoRememberedHeight)
            return;
        FRowsSuppressed = true;
        CompleteSuppressedSizes(TSizesOf::Rows).SetItems(RowIndex, 0);
        return;
    }
    FRowsSuppressed = true;
    CompleteSuppressedSizes(TSizesOf::Rows).SetItems(RowIndex, RowHeights(RowIndex));
    SetRowHeights(RowIndex, 0);
}

void TZirOvararIzazCore::SuppressFilteredRow(Integer RowIndex) {
    if (RowIndex < 0 || RowIndex >= RowCount()) return;
    // Also a row already suppressed (under a contracted node) is marked: it
    // stays suppressed when its node opens.
    SuppressRow(RowIndex);
    // A row an older level holds out stays that level's.
    const Integer Real = RealRowIndex(RowIndex);
    if (!FRowFlags.Get(TRowFlags::rfFiltered, Real) || FSuppressedLevels.LevelOf(Real) < 0)
        FSuppressedLevels.Take(Real, FFilterLevel);
    FRowFlags.Set(TRowFlags::rfFiltered, Real, true);
}

void TZirOvararIzazCore::SuppressRows(Integer FromRow, Integer ToRow) {
    for (Integer r = RangeStart(FromRow); r <= ToRow && r < RowCount(); ++r)
        SuppressRow(r);
}

void TZirOvararIzazCore::UnSuppressRow(Integer RowIndex) {
    if (RowIndex < 0 || RowIndex >= RowCount()) return;
    FRowFlags.Set(TRowFlags::rfFiltered, RealRowIndex(RowIndex), false);
    SetRowHeights(RowIndex, RememberedRowHeight(RowIndex));
}

void TZirOvararIzazCore::UnSuppressRows(Integer FromRow, Integer ToRow) {
    for (Integer r = std::max(FromRow, 0); r <= ToRow && r < RowCount(); ++r)
        UnSuppressRow(r);
}

void TZirOvararIzazCore::UnSuppressAllRows() {
    {
        TRowHeightsBatch Batch(*this);
        for (Integer r = 0; r < RowCount(); ++r)
            if (RowHeights(r) == 0) SetRowHeights(r, RememberedRowHeight(r));
    }
    FSuppressRowSizes->Clear();
    for (Integer r = 0; r < RowCount(); ++r)
        FSuppressRowSizes->Add(RowHeightToRemember(r));
    FRowFlags.Clear(TRowFlags::rfFiltered);
    FRowsSuppressed = false;
    FSuppressedLevels.Clear();
}

bool TZirOvararIzazCore::IsRowOutOfView(Integer RowIndex) const {
    if (!IsSuppressedRow(RowIndex)) return false;
    const Integer Real = RealRowIndex(RowIndex);
    return FRowFlags.Get(TRowFlags::rfFiltered, Real) ||
           (FNodesMaySuppress && ContractedNodeOver(Real, -1, true) >= 0);
}

bool TZirOvararIzazCore::IsFilteredOutOfView(Integer RowIndex) const {
    return IsSuppressedRow(RowIndex) && FRowFlags.Get(TRowFlags::rfFiltered, RealRowIndex(RowIndex));
}

Integer TZirOvararIzazCore::RowsOutOfView(Integer From, Integer To) const {
    Integer N = 0;
    for (Integer r = std::max(From, Integer(0)); r <= To && r < RowCount(); ++r)
        N += IsRowOutOfView(r);
    return N;
}

Integer TZirOvararIzazCore::NumSuppressedRows() const {
    Integer Count = 0;
    for (Integer r = 0; r < RowCount(); ++r)
        if (RowHeights(r) == 0) ++Count;
    return Count;
}

void TZirOvararIzazCore::SuppressColumn(Integer ColIndex) {
    if (ColIndex < 0 || ColIndex >= ColCount() || ColWidths(ColIndex) <= 0) return;
    while (FSuppressColSizes->Count() <= ColIndex)
        FSuppressColSizes->Add(DefaultColWidth());
    FSuppressColSizes->SetItems(ColIndex, ColWidths(ColIndex));
    SetColWidths(ColIndex, 0);
}

void TZirOvararIzazCore::UnSuppressColumn(Integer ColIndex) {
    if (ColIndex < 0 || ColIndex >= ColCount() || ColIndex >= FSuppressColSizes->Count()) return;
    SetColWidths(ColIndex, FSuppressColSizes->Items(ColIndex));
}

void TZirOvararIzazCore::UnSuppressAllColumns() {
    TColWidthsBatch Batch(*this);
    for (Integer c = 0; c < ColCount() && c < FSuppressColSizes->Count(); ++c)
        if (ColWidths(c) == 0 && FSuppressColSizes->Items(c) > 0)
            SetColWidths(c, FSuppressColSizes->Items(c));
    // Hidden columns come back at their widths too.
    for (size_t c = 0; c < FHiddenSuppressedWidths.size() && c < FAllColWidths.size(); ++c)
        if (FHiddenSuppressedWidths[c] > 0) {
            FAllColWidths[c] = FHiddenSuppressedWidths[c];
            FHiddenSuppressedWidths[c] = 0;
        }
    FSuppressColSizes->Clear();
    for (Integer c = 0; c < ColCount(); ++c)
        FSuppressColSizes->Add(ColWidths(c));
}

bool TZirOvararIzazCore::IsSuppressedColumn(Integer ColIndex) const {
    return ColIndex >= 0 && ColIndex < ColCount() && ColWidths(ColIndex) == 0 &&
           ColIndex < FSuppressColSizes->Count() && FSuppressColSizes->Items(ColIndex) != 0;
}
