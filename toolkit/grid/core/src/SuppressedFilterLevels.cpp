#include "grid/SuppressedFilterLevels.h"

#include <algorithm>
#include <utility>

void TSuppressedFilterLevels::PopNewest() {
    if (FLevelsAt.empty()) return;
    const Integer Newest = Count() - 1;
    std::erase_if(FLevelOfRow, [Newest](const auto& Entry) { return Entry.second >= Newest; });
    FLevelsAt.pop_back();
}

void TSuppressedFilterLevels::Clear() {
    FLevelsAt.clear();
    FLevelOfRow.clear();
}

void TSuppressedFilterLevels::ClampTo(Integer Level) {
    for (Integer& At : FLevelsAt)
        At = std::min(At, Level);
}

void TSuppressedFilterLevels::Take(Integer Real, Integer At) {
    if (FLevelsAt.empty()) Push(At);
    FLevelOfRow[Real] = Count() - 1;
}

Integer TSuppressedFilterLevels::LevelOf(Integer Real) const {
    const auto It = FLevelOfRow.find(Real);
    return It == FLevelOfRow.end() || It->second >= Count() ? -1 : It->second;
}

std::vector<Integer> TSuppressedFilterLevels::NewestRows() const {
    std::vector<Integer> Rows;
    const Integer Newest = Count() - 1;
    for (const auto& [Real, Level] : FLevelOfRow)
        if (Level == Newest) Rows.push_back(Real);
    return Rows;
}

void TSuppressedFilterLevels::Renumber(Integer From, Integer Past, TRowFlags::TRenumberKind Kind,
                                       const TRowFlags::TRenumbering& NewRow) {
    if (FLevelOfRow.empty()) return;
    const auto First = FLevelOfRow.lower_bound(From);
    const auto Last =
        Kind == TRowFlags::TRenumberKind::Reorder ? FLevelOfRow.lower_bound(Past) : FLevelOfRow.end();
    std::vector<std::pair<Integer, Integer>> Moved;
    for (auto It = First; It != Last; ++It)
        if (const Integer To = NewRow(It->first); To >= 0) Moved.emplace_back(To, It->second);
    FLevelOfRow.erase(First, Last);
    for (const auto& Entry : Moved)
        FLevelOfRow.insert_or_assign(Entry.first, Entry.second);
}
