#include "grid/ColumnPositions.h"

#include <algorithm>

Integer TColumnPositions::PositionOf(const TIntList& Order, Integer Limit, Integer Column) const {
    const Integer Entries = std::min(Order.Count(), Limit);
    // Only columns 0 .. Limit - 1 are mapped; any other number is looked up
    // in the list itself.
    if (Column < 0 || Column >= Limit) {
        for (Integer i = 0; i < Entries; ++i)
            if (Order.Items(i) == Column) return i;
        return -1;
    }
    if (FOrder != &Order || FRevision != Order.Revision() || FLimit != Limit) Build(Order, Limit);
    return FPositions[size_t(Column)];
}

void TColumnPositions::Build(const TIntList& Order, Integer Limit) const {
    const Integer Entries = std::min(Order.Count(), Limit);
    FPositions.assign(size_t(Limit), -1);
    Integer Named = 0;
    for (Integer i = Entries - 1; i >= 0; --i) {
        const Integer Entry = Order.Items(i);
        if (Entry < 0 || Entry >= Limit) continue;
        if (FPositions[size_t(Entry)] < 0) ++Named;
        FPositions[size_t(Entry)] = i;
    }
    FOrder = &Order;
    FRevision = Order.Revision();
    FLimit = Limit;
    FNamesEachOnce = Order.Count() == Limit && Named == Limit;
}

bool TColumnPositions::FollowEdit(TIntList& Order, Integer First, Integer Count) {
    const Integer Listed = Order.Count();
    if (FOrder != &Order || FRevision != Order.Revision() || FLimit != Listed) Build(Order, Listed);
    if (!FNamesEachOnce) return false;
    if (Count > 0)
        FollowInsert(Order, First, Count);
    else if (Count < 0)
        FollowRemoval(Order, First, std::min(-Count, Listed - First));
    FRevision = Order.Revision();
    FLimit = Order.Count();
    return true;
}

void TColumnPositions::FollowInsert(TIntList& Order, Integer First, Integer Count) {
    const Integer Listed = Order.Count();
    // The first places from First on move up: those of entries before First
    // in place, the others as their entries move up.
    for (Integer Place = First; Place < Listed; ++Place)
        if (const Integer p = FPositions[size_t(Place)]; p < First) Order.SetItems(p, Place + Count);
    Order.SetCount(Listed + Count);
    for (Integer p = Listed - 1; p >= First; --p) {
        const Integer Entry = Order.Items(p);
        Order.SetItems(p + Count, Entry >= First ? Entry + Count : Entry);
    }
    for (Integer k = 0; k < Count; ++k)
        Order.SetItems(First + k, First + k);
    // The map: the first places from First on move up with their entries'
    // positions as they were; those entries that moved are written again.
    FPositions.resize(size_t(Listed + Count));
    std::move_backward(FPositions.begin() + First, FPositions.begin() + Listed, FPositions.end());
    for (Integer p = First; p < Listed + Count; ++p)
        FPositions[size_t(Order.Items(p))] = p;
}

void TColumnPositions::FollowRemoval(TIntList& Order, Integer First, Integer Count) {
    if (Count <= 0) return;
    const Integer Listed = Order.Count();
    std::vector<Integer> Gone(static_cast<size_t>(Count));
    for (Integer k = 0; k < Count; ++k)
        Gone[size_t(k)] = Order.Items(First + k);
    std::sort(Gone.begin(), Gone.end());
    const Integer Least = Gone.front();
    // The first places after the least one gone close up (each moves down by
    // the number of places gone below it): the map in place, as a place only
    // moves down, and the entries before First where they stand.
    Integer Below = 0;
    for (Integer Place = Least; Place < Listed; ++Place) {
        if (Below < Count && Gone[size_t(Below)] == Place) {
            ++Below;
            continue;
        }
        const Integer p = FPositions[size_t(Place)];
        FPositions[size_t(Place - Below)] = p < First ? p : p - Count;
        if (p < First) Order.SetItems(p, Place - Below);
    }
    // The entries after the removed ones move down; the map already knows
    // where those naming a place after the least one gone stand.
    for (Integer p = First + Count; p < Listed; ++p) {
        const Integer Entry = Order.Items(p);
        if (Entry < Least) {
            FPositions[size_t(Entry)] = p - Count;
            Order.SetItems(p - Count, Entry);
        } else {
            const auto GoneBelow = std::lower_bound(Gone.begin(), Gone.end(), Entry) - Gone.begin();
            Order.SetItems(p - Count, Entry - Integer(GoneBelow));
        }
    }
    Order.SetCount(Listed - Count);
    FPositions.resize(size_t(Listed - Count));
}
