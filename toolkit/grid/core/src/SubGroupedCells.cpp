#include "grid/SubGroupedCells.h"

#include <utility>
#include <vector>

void TSubGroupedCells::Keep(Integer Col, Integer Real, std::optional<String> Own) {
    FCells[Col].try_emplace(Real, std::move(Own));
}

const std::optional<String>* TSubGroupedCells::Find(Integer Col, Integer Real) const {
    const auto Column = FCells.find(Col);
    if (Column == FCells.end()) return nullptr;
    const auto It = Column->second.find(Real);
    return It == Column->second.end() ? nullptr : &It->second;
}

void TSubGroupedCells::RenumberRows(Integer From, const std::function<Integer(Integer)>& NewRow) {
    for (auto& [Col, Cells] : FCells) {
        std::vector<std::pair<Integer, std::optional<String>>> Moving;
        for (auto It = Cells.lower_bound(From); It != Cells.end(); It = Cells.erase(It))
            Moving.emplace_back(It->first, std::move(It->second));
        for (auto& [Old, Own] : Moving)
            if (const Integer New = NewRow(Old); New >= 0) Cells[New] = std::move(Own);
    }
}

void TSubGroupedCells::FollowColumns(const std::function<Integer(Integer)>& Follow) {
    if (FCells.empty()) return;
    std::map<Integer, std::map<Integer, std::optional<String>>> Followed;
    for (auto& [Col, Cells] : FCells)
        if (const Integer New = Follow(Col); New >= 0) Followed[New] = std::move(Cells);
    FCells = std::move(Followed);
}
