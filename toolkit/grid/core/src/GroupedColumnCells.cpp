#include "grid/GroupedColumnCells.h"

#include <vector>

void TGroupedColumnCells::Renumber(Integer From, const std::function<Integer(Integer)>& NewRow) {
    if (FCells.empty()) return;
    std::vector<std::pair<Integer, TCell>> Moving;
    for (auto It = FCells.lower_bound(From); It != FCells.end(); It = FCells.erase(It))
        Moving.emplace_back(It->first, std::move(It->second));
    for (auto& [Old, Cell] : Moving)
        if (const Integer New = NewRow(Old); New >= 0) FCells[New] = std::move(Cell);
}
