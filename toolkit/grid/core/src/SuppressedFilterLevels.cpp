/*
 * Keeps a stack of filter levels and, for real rows, the number of the level that took them. Take
 * notes a row under the newest level, PopNewest drops that level with its rows' notes, and LevelOf
 * reads a note back as an index.
 */
#include "grid/SuppressedFilterLevels.h"

#include <algorithm>

void TSuppressedFilterLevels::PopNewest() {
    if (FLevelsAt.empty()) return;
    const Integer Newest = Count() - 1;
    std::vector<size_t> Held;
    // The rows are gathered first, so no note is written during the walk.
    FLevelOfRow.ForEachSet(0, [&](size_t Real, Integer Noted) {
        if (Noted - 1 >= Newest) Held.push_back(Real);
    });
    for (const size_t Real : Held) FLevelOfRow.Set(Real, 0);
    FLevelsAt.pop_back();
}

void TSuppressedFilterLevels::Clear() {
    FLevelsAt.clear();
    FLevelOfRow.Clear();
}

void TSuppressedFilterLevels::ClampTo(Integer Level) {
    for (Integer& At : FLevelsAt)
        At = std::min(At, Level);
}

void TSuppressedFilterLevels::Take(Integer Real, Integer At) {
    if (Real < 0) return;
    if (FLevelsAt.empty()) Push(At);
    if (FLevelOfRow.Size() <= size_t(Real)) FLevelOfRow.Resize(size_t(Real) + 1);
    // Notes are one-based: with two levels the row gets 2, read back as 1; zero means none.
    FLevelOfRow.Set(size_t(Real), Count());
}

Integer TSuppressedFilterLevels::LevelOf(Integer Real) const {
    if (Real < 0 || size_t(Real) >= FLevelOfRow.Size()) return -1;
    const Integer Level = FLevelOfRow.Get(size_t(Real)) - 1;
    return Level >= Count() ? -1 : Level;
}

std::vector<Integer> TSuppressedFilterLevels::NewestRows() const {
    std::vector<Integer> Rows;
    const Integer Newest = Count() - 1;
    FLevelOfRow.ForEachSet(0, [&](size_t Real, Integer Noted) {
        if (Noted - 1 == Newest) Rows.push_back(Integer(Real));
    });
    return Rows;
}
