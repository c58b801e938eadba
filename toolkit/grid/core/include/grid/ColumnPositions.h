#pragma once
// Where each column stands in a grid's column-order list: the first entry
// naming it. Worked out in one walk of the list and reused until the list
// changes (its revision moves) or the number of columns looked over does, so
// a loop that asks for every column walks the list once.

#include "gridbase/IntList.h"

#include <cstdint>
#include <vector>

class TColumnPositions {
public:
    // The index of the first of the first Limit entries of Order equal to
    // Column, or -1 when none is.
    Integer PositionOf(const TIntList& Order, Integer Limit, Integer Column) const;

private:
    // What the map was built from: the list, its revision and the limit.
    mutable const TIntList* FOrder = nullptr;
    mutable std::uint64_t FRevision = 0;
    mutable Integer FLimit = -1;
    // By column 0 .. FLimit - 1: its first entry, or -1.
    mutable std::vector<Integer> FPositions;
};
