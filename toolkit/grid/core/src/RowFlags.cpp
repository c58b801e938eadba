// The row flags kept by real row, and the one renumbering every edit of the
// real row space goes through.

#include "grid/RowFlags.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

namespace {

// The type of the entries of a store kept by real row.
template <class TStore>
using TEntryOf = std::decay_t<decltype(std::declval<const TStore&>().Get(0))>;

// The entry of row Real, or none past the store's end.
template <class TStore>
TEntryOf<TStore> EntryOf(const TStore& Store, Integer Real) {
    return Real >= 0 && size_t(Real) < Store.Size() ? Store.Get(size_t(Real)) : TEntryOf<TStore>{};
}

} // namespace

bool TRowFlags::Set(TKind Kind, Integer Real, bool Value, bool Listed) {
    if (Real < 0 || Get(Kind, Real) == Value) return false;
    auto& Flags = FFlags[Kind];
    if (size_t(Real) >= Flags.Size()) Flags.Resize(size_t(Real) + 1);
    Flags.Set(size_t(Real), Value ? 1 : 0);
    FCounts[Kind] += Value ? 1 : -1;
    if (TFlaggedRun& Run = FFlaggedRuns[Kind]; !Value && Real >= Run.Start && Real < Run.End) Run.End = Real;
    if (Kind == rfSelected) {
        if (Value && Listed)
            FSelectionOrder.Add(0, Real);
        else if (!Value)
            FSelectionOrder.Remove(0, Real);
    }
    return true;
}

Integer TRowFlags::SelectionCount() const {
    return FSelectionOrder.Count();
}

Integer TRowFlags::SelectedInOrder(Integer Index) const {
    return FSelectionOrder.Item(Index).Y;
}

Integer TRowFlags::Count(TKind Kind, Integer Limit) const {
    Integer Past = 0;
    FFlags[Kind].ForEachSet(size_t(std::max(Limit, 0)), [&](size_t, uint8_t) { ++Past; });
    return FCounts[Kind] - Past;
}

Integer TRowFlags::FirstWithout(TKind Kind, Integer Real) const {
    TFlaggedRun& Run = FFlaggedRuns[Kind];
    const bool Known = Run.Start < Run.End;
    Real = std::max(Real, 0);
    const bool Inside = Known && Real >= Run.Start && Real <= Run.End;
    Integer Next = Inside ? Run.End : Real;
    // A walk reaching the kept run goes on from its end.
    while (Get(Kind, Next))
        Next = Known && Next == Run.Start ? Run.End : Next + 1;
    // A walk from past the kept run leaves it: the rows after a run are
    // looked at once each, the run's own rows once.
    if (Inside)
        Run.End = Next;
    else if (!Known || Real < Run.Start)
        Run = {Real, Next};
    return Next;
}

std::vector<Integer> TRowFlags::Rows(TKind Kind) const {
    std::vector<Integer> Result;
    FFlags[Kind].ForEachSet(0, [&](size_t Real, uint8_t) { Result.push_back(Integer(Real)); });
    return Result;
}

void TRowFlags::Clear(TKind Kind) {
    FFlags[Kind].Clear();
    FCounts[Kind] = 0;
    ForgetFlaggedRuns();
    if (Kind == rfSelected) FSelectionOrder.Clear();
}

void TRowFlags::Reset(TKind Kind, const std::vector<Integer>& Reals) {
    ForgetFlaggedRuns();
    auto& Flags = FFlags[Kind];
    for (const Integer Real : Reals)
        if (Get(Kind, Real)) {
            Flags.Set(size_t(Real), 0);
            --FCounts[Kind];
        }
    if (Kind == rfSelected) FSelectionOrder.DropRows(Reals);
}

void TRowFlags::Swap(Integer Real1, Integer Real2) {
    if (Real1 < 0 || Real2 < 0 || Real1 == Real2) return;
    ForgetFlaggedRuns();
    EditStores([&](auto& Store) {
        const auto Entry1 = EntryOf(Store, Real1), Entry2 = EntryOf(Store, Real2);
        if (Entry1 == Entry2) return;
        Store.Resize(std::max(Store.Size(), size_t(std::max(Real1, Real2)) + 1));
        Store.Set(size_t(Real1), Entry2);
        Store.Set(size_t(Real2), Entry1);
    });
    EditSelections([&](TCellSelection& Cells) { Cells.SwapRows(Real1, Real2); });
    if (FOnRenumber)
        FOnRenumber(std::min(Real1, Real2), std::max(Real1, Real2) + 1, TRenumberKind::Reorder,
                    [&](Integer i) { return i == Real1   ? Real2
                                            : i == Real2 ? Real1
                                                         : i; },
                    {std::min(Real1, Real2), std::max(Real1, Real2)});
}

template <class F>
void TRowFlags::RenumberOrder(Integer From, Integer Past, TRenumberKind Kind, F NewIndex,
                              const std::vector<Integer>& Moving) {
    ForgetFlaggedRuns();
    const auto NewRow = [&](Integer i) { return i < From ? i : NewIndex(i); };
    EditSelections([&](TCellSelection& Cells) { Cells.RenumberRows(From, NewRow); });
    if (FOnRenumber) FOnRenumber(From, Past, Kind, NewRow, Moving);
}

template <class F>
void TRowFlags::TellRenumbered(Integer From, Integer Past, TRenumberKind Kind, F NewIndex,
                               const std::vector<Integer>& Moving) {
    ForgetFlaggedRuns();
    if (FOnRenumber)
        FOnRenumber(
            From, Past, Kind, [&](Integer i) { return i < From ? i : NewIndex(i); }, Moving);
}

// Rows put in or taken out leave the other rows their flags: each
// kind moves its flags after the edit within its own store, without a copy.
void TRowFlags::Insert(Integer Real, Integer Count) {
    if (Count <= 0 || Real < 0) return;
    EditStores([&](auto& Store) {
        if (Store.Size() > size_t(Real)) Store.Insert(size_t(Real), size_t(Count));
    });
    // A row (a selected cell may name any) pushed past the last index a row
    // can have leaves.
    EditSelections([&](TCellSelection& Cells) { Cells.InsertRows(Real, Count); });
    TellRenumbered(Real, std::numeric_limits<Integer>::max(), TRenumberKind::Insertion, [&](Integer i) {
        return i > std::numeric_limits<Integer>::max() - Count ? -1 : i + Count;
    });
}

void TRowFlags::InsertBefore(const std::vector<Integer>& Before) {
    if (Before.empty()) return;
    const auto NewIndex = [&](Integer i) {
        const auto Below = Integer(std::upper_bound(Before.begin(), Before.end(), i) - Before.begin());
        return i > std::numeric_limits<Integer>::max() - Below ? -1 : i + Below;
    };
    // The flags laid afresh at their new places: a batch of rows going in
    // all over the grid costs one pass, not a chunk per row.
    EditStores([&](auto& Store) {
        if (Store.Size() <= size_t(std::max(Before.front(), 0))) return;
        const auto Within = size_t(std::lower_bound(Before.begin(), Before.end(), Integer(Store.Size())) -
                                   Before.begin());
        std::remove_reference_t<decltype(Store)> Grown;
        Grown.Resize(Store.Size() + Within);
        Store.ForEachSet(0, [&](size_t Real, TEntryOf<decltype(Store)> Entry) {
            if (const Integer To = NewIndex(Integer(Real)); To >= 0) Grown.Set(size_t(To), Entry);
        });
        Store = std::move(Grown);
    });
    const Integer From = std::max(Before.front(), 0);
    EditSelections([&](TCellSelection& Cells) { Cells.RenumberRows(From, NewIndex); });
    TellRenumbered(From, std::numeric_limits<Integer>::max(), TRenumberKind::Insertion, NewIndex);
}

void TRowFlags::Remove(const std::vector<Integer>& Reals) {
    if (Reals.empty()) return;
    for (size_t Kind = 0; Kind < std::size(FFlags); ++Kind)
        for (const Integer Real : Reals)
            if (Get(TKind(Kind), Real)) --FCounts[Kind];
    EditStores([&](auto& Store) { Store.EraseList(Reals); });
    EditSelections([&](TCellSelection& Cells) { Cells.RemoveRows(Reals); });
    TellRenumbered(Reals.front(), std::numeric_limits<Integer>::max(), TRenumberKind::Removal,
                   [&](Integer i) {
                       const auto It = std::lower_bound(Reals.begin(), Reals.end(), i);
                       if (It != Reals.end() && *It == i) return -1;
                       return i - Integer(It - Reals.begin());
                   });
}

void TRowFlags::Move(const std::vector<Integer>& Reals, Integer NewStart) {
    if (Reals.empty()) return;
    const Integer Count = Integer(Reals.size());
    // Every row of the span is renumbered: for a block of neighbouring rows
    // (the usual move) the rows of it before a row follow from the row
    // alone, with no search in the list.
    const bool Neighbours = Reals.back() - Reals.front() + 1 == Count;
    const auto NewIndex = [&](Integer i) {
        const Integer Below =
            Neighbours ? std::clamp(i - Reals.front(), 0, Count)
                       : Integer(std::lower_bound(Reals.begin(), Reals.end(), i) - Reals.begin());
        if (Below < Count && Reals[size_t(Below)] == i) return NewStart + Below;
        const Integer Left = i - Below;
        return Left >= NewStart ? Left + Count : Left;
    };
    // Only the rows from the first moving one or the target on, up to the
    // last of them, change places: the flags outside that span stay.
    const Integer From = std::max(std::min(Reals.front(), NewStart), 0);
    const Integer Past = std::max(Reals.back() + 1, NewStart + Count);
    EditStores([&](auto& Store) {
        if (Store.Size() <= size_t(From)) return;
        if (Store.Size() < size_t(Past)) Store.Resize(size_t(Past));
        std::vector<TEntryOf<decltype(Store)>> Span(size_t(Past - From));
        for (Integer i = From; i < Past; ++i)
            Span[size_t(NewIndex(i) - From)] = Store.Get(size_t(i));
        for (Integer i = From; i < Past; ++i)
            Store.Set(size_t(i), Span[size_t(i - From)]);
    });
    EditSelections([&](TCellSelection& Cells) { Cells.MoveRows(Reals, NewStart); });
    TellRenumbered(From, Past, TRenumberKind::Reorder, NewIndex, Reals);
}

void TRowFlags::Permute(const std::vector<Integer>& Positions, const std::vector<Integer>& Order) {
    if (Positions.empty()) return;
    std::vector<Integer> NewPos(Order.size());
    for (size_t i = 0; i < Order.size(); ++i)
        NewPos[size_t(Order[i])] = Integer(i);
    const auto NewIndex = [&](Integer i) {
        const auto It = std::lower_bound(Positions.begin(), Positions.end(), i);
        if (It == Positions.end() || *It != i) return i;
        return Positions[size_t(NewPos[size_t(It - Positions.begin())])];
    };
    // Only the listed positions change their flags: each takes the flag of
    // the position its row came from.
    EditStores([&](auto& Store) {
        using TEntry = TEntryOf<decltype(Store)>;
        std::vector<TEntry> Taken(Positions.size());
        bool AnyEntry = false;
        for (size_t i = 0; i < Positions.size(); ++i) {
            Taken[i] = EntryOf(Store, Positions[size_t(Order[i])]);
            AnyEntry = AnyEntry || Taken[i] != TEntry{};
        }
        if (AnyEntry && Store.Size() <= size_t(Positions.back())) Store.Resize(size_t(Positions.back()) + 1);
        for (size_t i = 0; i < Positions.size(); ++i)
            if (Positions[i] >= 0 && size_t(Positions[i]) < Store.Size()) Store.Set(size_t(Positions[i]), Taken[i]);
    });
    const Integer From = std::max(Positions.front(), 0);
    RenumberOrder(From, Positions.back() + 1, TRenumberKind::Reorder, NewIndex, Positions);
}
