#include "grid/GroupedColumnCells.h"

#include <vector>

void TGroupedColumnCells::Renumber(Integer From, const std::function<Integer(Integer)>& NewRow) {
    if (FCells.empty()) return;
    std::vector<std::pair<Integer, TCell>> Moving;
    for (auto It = FCells.lower_bound(From); It != FCells.end(); It = FCells.erase(It))
        Moving.emplace_back(It->first, std::move(It->second));
    for (size_t i = 0; i < Moving.size(); ++i) {
        auto& [Old, Cell] = Moving[i];
        if (const Integer New = NewRow(Old); New >= 0) {
            FCells[New] = std::move(Cell);
            continue;
        }
        if (!Cell.First || Cell.Tag == 0) continue;
        // The merge's cells after the first are kept in real order after it.
        for (size_t j = i + 1; j < Moving.size(); ++j)
            if (TCell& Next = Moving[j].second; Next.Tag == Cell.Tag) {
                Next.First = true;
                Next.Shown = Cell.Shown;
                break;
            }
    }
}
