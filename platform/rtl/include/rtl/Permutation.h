#pragma once
// Reordering per-column (or per-row) lists in one pass: an order names, for
// each new position k, the position Order[k] whose item goes there.

#include "rtl/Types.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace permutation {

// Whether Order names every position 0 .. Order.size() - 1 exactly once.
inline bool IsPermutation(const std::vector<Integer>& Order) {
    std::vector<bool> Seen(Order.size(), false);
    for (const Integer From : Order) {
        if (From < 0 || From >= Integer(Order.size()) || Seen[size_t(From)]) return false;
        Seen[size_t(From)] = true;
    }
    return true;
}

// Entry c is the new position of the item that stood at c.
inline std::vector<Integer> NewPlaces(const std::vector<Integer>& Order) {
    std::vector<Integer> Places(Order.size());
    for (size_t k = 0; k < Order.size(); ++k)
        Places[size_t(Order[k])] = Integer(k);
    return Places;
}

// Where an index tied to an item ends up; indexes past the order keep theirs.
inline Integer Follow(const std::vector<Integer>& Places, Integer Index) {
    return Index >= 0 && Index < Integer(Places.size()) ? Places[size_t(Index)] : Index;
}

// Reorders the first Order.size() items of Items, growing it with Filler
// first when it is shorter; the items past the order stay.
template <class T>
void Apply(std::vector<T>& Items, const std::vector<Integer>& Order, const T& Filler = T()) {
    if (Items.size() < Order.size()) Items.resize(Order.size(), Filler);
    std::vector<T> Old(Items.begin(), Items.begin() + Integer(Order.size()));
    for (size_t k = 0; k < Order.size(); ++k)
        Items[k] = std::move(Old[size_t(Order[k])]);
}

// Reorders a list kept only as far as its last stored item (an item past
// the end counts as blank), Places being NewPlaces of the order: each stored
// item goes to its new place, and the list grows no further than the last
// place one lands on, so a walk over every stored list costs what they hold.
// Items past the order keep their places.
template <class T>
void ApplyToStored(std::vector<T>& Items, const std::vector<Integer>& Places) {
    const size_t Moving = std::min(Items.size(), Places.size());
    size_t Length = Items.size() > Places.size() ? Items.size() : 0;
    for (size_t j = 0; j < Moving; ++j)
        Length = std::max(Length, size_t(Places[j]) + 1);
    std::vector<T> Placed(Length);
    for (size_t j = 0; j < Moving; ++j)
        Placed[size_t(Places[j])] = std::move(Items[j]);
    for (size_t j = Moving; j < Items.size(); ++j)
        Placed[j] = std::move(Items[j]);
    Items.swap(Placed);
}

} // namespace permutation
