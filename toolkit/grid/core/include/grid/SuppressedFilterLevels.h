#pragma once
// The filter levels that suppressed their failing rows (kept in place, 0
// high) rather than hiding them. Each application is a level of its own,
// standing among the hiding levels where it was made: At is the number of
// hiding levels made before it. Each suppressed row belongs to the oldest
// level that took it out, by real row index; the row flags carry the levels
// along on every edit that moves rows (RowLevels), as they carry their own.

#include "rtl/ChunkedVector.h"
#include "rtl/Types.h"

#include <vector>

class TSuppressedFilterLevels {
public:
    bool Empty() const { return FLevelsAt.empty(); }
    Integer Count() const { return Integer(FLevelsAt.size()); }
    // Where the newest level stands among the hiding ones (-1 for none).
    Integer NewestAt() const { return FLevelsAt.empty() ? -1 : FLevelsAt.back(); }
    // Where each level stands, oldest first.
    const std::vector<Integer>& LevelsAt() const { return FLevelsAt; }
    void SetLevelAt(Integer Level, Integer At) { FLevelsAt[size_t(Level)] = At; }

    // A new, newest level, made after At hiding levels.
    void Push(Integer At) { FLevelsAt.push_back(At); }
    // The newest level goes; the rows it held are forgotten.
    void PopNewest();
    // Every level goes.
    void Clear();
    // The hiding levels fell to Level: no level stands higher.
    void ClampTo(Integer Level);

    // The row joins the newest level (one is made, after At hiding levels,
    // when there is none).
    void Take(Integer Real, Integer At);
    // The level noted for the row (-1 for none). The grid's own mark of a
    // row suppressed by a filter decides: a row it no longer marks may still
    // have a stale level noted here.
    Integer LevelOf(Integer Real) const;
    // The rows the newest level holds, ascending.
    std::vector<Integer> NewestRows() const;

    // Per real row its level plus one (0: none; none past the last row
    // noted): the store the row edits carry along.
    TChunkedVector<Integer>& RowLevels() { return FLevelOfRow; }

private:
    std::vector<Integer> FLevelsAt;
    TChunkedVector<Integer> FLevelOfRow;
};
