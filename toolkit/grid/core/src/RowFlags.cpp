// The row flags kept by real row, and the one renumbering every edit of the
// real row space goes through.

#include "grid/RowFlags.h"

#include <algorithm>

bool TRowFlags::Set(TKind Kind, Integer Real, bool Value, bool Listed) {
    if (Real < 0 || Get(Kind, Real) == Value) return false;
    auto& Flags = FFlags[Kind];
    if (Real >= Integer(Flags.size())) Flags.resize(size_t(Real) + 1, 0);
    Flags[size_t(Real)] = Value ? 1 : 0;
    if (Kind == rfSelected) {
        if (Value && Listed) {
            FSelectionOrder.push_back(Real);
            if (!FOrderIndex.empty()) {
                if (Real >= Integer(FOrderIndex.size())) FOrderIndex.resize(size_t(Real) + 1, -1);
                FOrderIndex[size_t(Real)] = Integer(FSelectionOrder.size()) - 1;
            }
        } else if (!Value) {
            DropFromOrder(Real);
        }
    }
    return true;
}

void TRowFlags::DropFromOrder(Integer Real) {
    if (FOrderIndex.empty()) {
        CloseOrderHoles();
        Integer Largest = -1;
        for (const Integer R : FSelectionOrder)
            Largest = std::max(Largest, R);
        FOrderIndex.assign(size_t(Largest) + 1, -1);
        for (size_t i = 0; i < FSelectionOrder.size(); ++i)
            FOrderIndex[size_t(FSelectionOrder[i])] = Integer(i);
    }
    if (Real >= Integer(FOrderIndex.size()) || FOrderIndex[size_t(Real)] < 0) return;
    FSelectionOrder[size_t(FOrderIndex[size_t(Real)])] = -1;
    FOrderIndex[size_t(Real)] = -1;
    ++FOrderHoles;
    if (FOrderHoles * 2 > Integer(FSelectionOrder.size())) CloseOrderHoles();
}

void TRowFlags::CloseOrderHoles() const {
    if (FOrderHoles == 0) return;
    std::erase(FSelectionOrder, -1);
    FOrderHoles = 0;
    DiscardOrderIndex();
}

const std::vector<Integer>& TRowFlags::SelectionOrder() const {
    CloseOrderHoles();
    return FSelectionOrder;
}

Integer TRowFlags::Count(TKind Kind, Integer Limit) const {
    const auto& Flags = FFlags[Kind];
    const size_t N = std::min(Flags.size(), size_t(std::max(Limit, 0)));
    return Integer(std::count(Flags.begin(), Flags.begin() + std::ptrdiff_t(N), uint8_t(1)));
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
    if (Kind == rfSelected) {
        FSelectionOrder.clear();
        FOrderHoles = 0;
        DiscardOrderIndex();
    }
}

void TRowFlags::Reset(TKind Kind, const std::vector<Integer>& Reals) {
    auto& Flags = FFlags[Kind];
    for (const Integer Real : Reals)
        if (Real >= 0 && Real < Integer(Flags.size())) Flags[size_t(Real)] = 0;
    if (Kind == rfSelected) {
        CloseOrderHoles();
        std::erase_if(FSelectionOrder,
                      [&](Integer Real) { return std::binary_search(Reals.begin(), Reals.end(), Real); });
        DiscardOrderIndex();
    }
}

void TRowFlags::Swap(Integer Real1, Integer Real2) {
    if (Real1 < 0 || Real2 < 0 || Real1 == Real2) return;
    for (const TKind Kind : {rfSelected, rfModified, rfDisabled, rfFiltered}) {
        const bool Flag1 = Get(Kind, Real1), Flag2 = Get(Kind, Real2);
        if (Flag1 == Flag2) continue;
        auto& Flags = FFlags[Kind];
        Flags.resize(std::max(Flags.size(), size_t(std::max(Real1, Real2)) + 1), 0);
        Flags[size_t(Real1)] = Flag2;
        Flags[size_t(Real2)] = Flag1;
    }
    CloseOrderHoles();
    DiscardOrderIndex();
    for (Integer& Real : FSelectionOrder)
        if (Real == Real1)
            Real = Real2;
        else if (Real == Real2)
            Real = Real1;
    if (FOnRenumber)
        FOnRenumber(std::min(Real1, Real2), false, [&](Integer i) {
            return i == Real1 ? Real2 : i == Real2 ? Real1 : i;
        });
}

template <class F>
void TRowFlags::Remap(Integer From, F NewIndex) {
    From = std::max(From, 0);
    for (auto& Flags : FFlags) {
        if (Integer(Flags.size()) <= From) continue;
        std::vector<uint8_t> Moved(Flags.begin(), Flags.begin() + From);
        for (Integer i = From; i < Integer(Flags.size()); ++i) {
            if (!Flags[size_t(i)]) continue;
            const Integer To = NewIndex(i);
            if (To < 0) continue;
            if (To >= Integer(Moved.size())) Moved.resize(size_t(To) + 1, 0);
            Moved[size_t(To)] = 1;
        }
        Flags = std::move(Moved);
    }
    RenumberOrder(From, false, NewIndex);
}

template <class F>
void TRowFlags::RenumberOrder(Integer From, bool Removal, F NewIndex) {
    CloseOrderHoles();
    DiscardOrderIndex();
    std::vector<Integer> Order;
    Order.reserve(FSelectionOrder.size());
    for (Integer Real : FSelectionOrder) {
        const Integer To = Real < From ? Real : NewIndex(Real);
        if (To >= 0) Order.push_back(To);
    }
    FSelectionOrder = std::move(Order);
    if (FOnRenumber) FOnRenumber(From, Removal, [&](Integer i) { return i < From ? i : NewIndex(i); });
}

// Rows put in or taken out leave the other rows their flags: each
// kind moves its flags after the edit within its own store, without a copy.
void TRowFlags::Insert(Integer Real, Integer Count) {
    if (Count <= 0 || Real < 0) return;
    for (auto& Flags : FFlags)
        if (Integer(Flags.size()) > Real) Flags.insert(Flags.begin() + Real, size_t(Count), 0);
    RenumberOrder(Real, false, [&](Integer i) { return i + Count; });
}

void TRowFlags::Remove(const std::vector<Integer>& Reals) {
    if (Reals.empty()) return;
    for (auto& Flags : FFlags) {
        // The flags between two removed rows close up behind the first.
        const size_t Size = Flags.size();
        if (size_t(Reals.front()) >= Size) continue;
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
    RenumberOrder(Reals.front(), true, [&](Integer i) {
        const auto It = std::lower_bound(Reals.begin(), Reals.end(), i);
        if (It != Reals.end() && *It == i) return -1;
        return i - Integer(It - Reals.begin());
    });
}

void TRowFlags::Move(const std::vector<Integer>& Reals, Integer NewStart) {
    if (Reals.empty()) return;
    const Integer Count = Integer(Reals.size());
    Remap(std::min(Reals.front(), NewStart), [&](Integer i) {
        const auto It = std::lower_bound(Reals.begin(), Reals.end(), i);
        const Integer Below = Integer(It - Reals.begin());
        if (It != Reals.end() && *It == i) return NewStart + Below;
        const Integer Left = i - Below;
        return Left >= NewStart ? Left + Count : Left;
    });
}

void TRowFlags::Permute(const std::vector<Integer>& Positions, const std::vector<Integer>& Order) {
    if (Positions.empty()) return;
    std::vector<Integer> NewPos(Order.size());
    for (size_t i = 0; i < Order.size(); ++i)
        NewPos[size_t(Order[i])] = Integer(i);
    Remap(Positions.front(), [&](Integer i) {
        const auto It = std::lower_bound(Positions.begin(), Positions.end(), i);
        if (It == Positions.end() || *It != i) return i;
        return Positions[size_t(NewPos[size_t(It - Positions.begin())])];
    });
}
