// The row flags kept by real row, and the one renumbering every edit of the
// real row space goes through.

#include "grid/RowFlags.h"

#include <algorithm>
#include <iterator>
#include <limits>

bool TRowFlags::Set(TKind Kind, Integer Real, bool Value, bool Listed) {
    if (Real < 0 || Get(Kind, Real) == Value) return false;
    auto& Flags = FFlags[Kind];
    if (Real >= Integer(Flags.size())) Flags.resize(size_t(Real) + 1, 0);
    Flags[size_t(Real)] = Value ? 1 : 0;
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
    const auto& Flags = FFlags[Kind];
    const size_t N = std::min(Flags.size(), size_t(std::max(Limit, 0)));
    return FCounts[Kind] - Integer(std::count(Flags.begin() + std::ptrdiff_t(N), Flags.end(), uint8_t(1)));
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
    const auto& Flags = FFlags[Kind];
    for (size_t i = 0; i < Flags.size(); ++i)
        if (Flags[i]) Result.push_back(Integer(i));
    return Result;
}

void TRowFlags::Clear(TKind Kind) {
    FFlags[Kind].clear();
    FCounts[Kind] = 0;
    ForgetFlaggedRuns();
    if (Kind == rfSelected) FSelectionOrder.Clear();
}

void TRowFlags::Reset(TKind Kind, const std::vector<Integer>& Reals) {
    ForgetFlaggedRuns();
    auto& Flags = FFlags[Kind];
    for (const Integer Real : Reals)
        if (Real >= 0 && Real < Integer(Flags.size()) && Flags[size_t(Real)]) {
            Flags[size_t(Real)] = 0;
            --FCounts[Kind];
        }
    if (Kind == rfSelected) FSelectionOrder.DropRows(Reals);
}

void TRowFlags::Swap(Integer Real1, Integer Real2) {
    if (Real1 < 0 || Real2 < 0 || Real1 == Real2) return;
    ForgetFlaggedRuns();
    for (const TKind Kind : {rfSelected, rfModified, rfDisabled, rfFiltered}) {
        const bool Flag1 = Get(Kind, Real1), Flag2 = Get(Kind, Real2);
        if (Flag1 == Flag2) continue;
        auto& Flags = FFlags[Kind];
        Flags.resize(std::max(Flags.size(), size_t(std::max(Real1, Real2)) + 1), 0);
        Flags[size_t(Real1)] = Flag2;
        Flags[size_t(Real2)] = Flag1;
    }
    EditSelections([&](TCellSelection& Cells) { Cells.SwapRows(Real1, Real2); });
    if (FOnRenumber)
        FOnRenumber(std::min(Real1, Real2), std::max(Real1, Real2) + 1, TRenumberKind::Reorder,
                    [&](Integer i) { return i == Real1   ? Real2
                                            : i == Real2 ? Real1
                                                         : i; },
                    {std::min(Real1, Real2), std::max(Real1, Real2)});
}

template <class F>
void TRowFlags::Remap(Integer From, F NewIndex) {
    From = std::max(From, 0);
    for (size_t Kind = 0; Kind < std::size(FFlags); ++Kind) {
        auto& Flags = FFlags[Kind];
        if (Integer(Flags.size()) <= From) continue;
        std::vector<uint8_t> Moved(Flags.begin(), Flags.begin() + From);
        for (Integer i = From; i < Integer(Flags.size()); ++i) {
            if (!Flags[size_t(i)]) continue;
            const Integer To = NewIndex(i);
            // A row whose flag is dropped leaves the count; two rows landing
            // on one place leave one flag there.
            if (To < 0 || (To < Integer(Moved.size()) && Moved[size_t(To)])) {
                --FCounts[Kind];
                continue;
            }
            if (To >= Integer(Moved.size())) Moved.resize(size_t(To) + 1, 0);
            Moved[size_t(To)] = 1;
        }
        Flags = std::move(Moved);
    }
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
    for (auto& Flags : FFlags)
        if (Integer(Flags.size()) > Real) Flags.insert(Flags.begin() + Real, size_t(Count), 0);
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
    for (auto& Flags : FFlags) {
        if (Integer(Flags.size()) <= Before.front()) continue;
        std::vector<uint8_t> Grown;
        Grown.reserve(Flags.size() + Before.size());
        size_t Old = 0;
        for (const Integer Real : Before) {
            if (size_t(Real) >= Flags.size()) break;
            for (; Old < size_t(Real); ++Old)
                Grown.push_back(Flags[Old]);
            Grown.push_back(0);
        }
        Grown.insert(Grown.end(), Flags.begin() + std::ptrdiff_t(Old), Flags.end());
        Flags = std::move(Grown);
    }
    const Integer From = std::max(Before.front(), 0);
    EditSelections([&](TCellSelection& Cells) { Cells.RenumberRows(From, NewIndex); });
    TellRenumbered(From, std::numeric_limits<Integer>::max(), TRenumberKind::Insertion, NewIndex);
}

void TRowFlags::Remove(const std::vector<Integer>& Reals) {
    if (Reals.empty()) return;
    for (size_t Kind = 0; Kind < std::size(FFlags); ++Kind) {
        auto& Flags = FFlags[Kind];
        // The flags between two removed rows close up behind the first.
        const size_t Size = Flags.size();
        if (size_t(Reals.front()) >= Size) continue;
        for (const Integer Real : Reals)
            if (size_t(Real) < Size && Flags[size_t(Real)]) --FCounts[Kind];
        auto Out = Flags.begin() + Reals.front();
        for (size_t k = 0; k < Reals.size() && size_t(Reals[k]) < Size; ++k) {
            const size_t From = size_t(Reals[k]) + 1;
            const size_t Past = k + 1 < Reals.size() ? std::min(size_t(Reals[k + 1]), Size) : Size;
            if (From < Past)
                Out = std::move(Flags.begin() + std::ptrdiff_t(From), Flags.begin() + std::ptrdiff_t(Past),
                                Out);
        }
        Flags.erase(Out, Flags.end());
    }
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
    const auto NewIndex = [&](Integer i) {
        const auto It = std::lower_bound(Reals.begin(), Reals.end(), i);
        const Integer Below = Integer(It - Reals.begin());
        if (It != Reals.end() && *It == i) return NewStart + Below;
        const Integer Left = i - Below;
        return Left >= NewStart ? Left + Count : Left;
    };
    // Only the rows from the first moving one or the target on, up to the
    // last of them, change places: the flags outside that span stay.
    const Integer From = std::max(std::min(Reals.front(), NewStart), 0);
    const Integer Past = std::max(Reals.back() + 1, NewStart + Count);
    for (auto& Flags : FFlags) {
        if (Integer(Flags.size()) <= From) continue;
        if (Integer(Flags.size()) < Past) Flags.resize(size_t(Past), 0);
        std::vector<uint8_t> Span(size_t(Past - From), 0);
        for (Integer i = From; i < Past; ++i)
            Span[size_t(NewIndex(i) - From)] = Flags[size_t(i)];
        std::copy(Span.begin(), Span.end(), Flags.begin() + From);
    }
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
    const Integer From = std::max(Positions.front(), 0);
    Remap(From, NewIndex);
    RenumberOrder(From, Positions.back() + 1, TRenumberKind::Reorder, NewIndex, Positions);
}
