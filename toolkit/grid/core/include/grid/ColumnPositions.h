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

    // Carries columns coming in or going into Order, a list whose entry p
    // names the first place of the column at p: Count columns come in at
    // First (Count > 0), their first places being where they come in (the
    // first places from First on move up), or the columns at First on go
    // (Count < 0, as many as are listed), the first places after theirs
    // closing up. First is at most Order's count. Only a list naming each of
    // its places once is carried, in steps for the entries the edit touches
    // (the places from First on and the first places from the least one
    // gone or come in on), the map following in step; for any other list
    // the answer is false and Order stays as it is.
    bool FollowEdit(TIntList& Order, Integer First, Integer Count);

private:
    // Maps the first Limit entries of Order.
    void Build(const TIntList& Order, Integer Limit) const;
    void FollowInsert(TIntList& Order, Integer First, Integer Count);
    void FollowRemoval(TIntList& Order, Integer First, Integer Count);

    // What the map was built from: the list, its revision and the limit.
    mutable const TIntList* FOrder = nullptr;
    mutable std::uint64_t FRevision = 0;
    mutable Integer FLimit = -1;
    // By column 0 .. FLimit - 1: its first entry, or -1.
    mutable std::vector<Integer> FPositions;
    // The list holds FLimit entries naming 0 .. FLimit - 1 once each.
    mutable bool FNamesEachOnce = false;
};
