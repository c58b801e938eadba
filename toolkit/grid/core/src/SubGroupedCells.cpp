/*
 * Keeps optional texts by column and real row: a map gives each written column its own row blocks,
 * and renumbering rows or columns works through that map.
 */
#include "grid/SubGroupedCells.h"

#include <utility>
#include <vector>

void TSubGroupedCells::Keep(Integer Col, Integer Real, std::optional<String> Own) {
    FCells[Col].Keep(Real, std::move(Own), false);
}

void TSubGroupedCells::Replace(Integer Col, Integer Real, String Own) {
    FCells[Col].Keep(Real, std::move(Own), true);
}

const std::optional<String>* TSubGroupedCells::Find(Integer Col, Integer Real) const {
    const auto Column = FCells.find(Col);
    // A column without an entry gives null, and the lookup adds none.
    if (Column == FCells.end()) return nullptr;
    return Column->second.Find(Real);
}

void TSubGroupedCells::RenumberRows(Integer From, Integer Past, const std::function<Integer(Integer)>& NewRow,
                                    bool KeepsOrder, const std::vector<Integer>& Moving) {
    for (auto& [Col, Cells] : FCells)
        Cells.Renumber(From, Past, NewRow, KeepsOrder, Moving);
}

void TSubGroupedCells::FollowColumns(const std::function<Integer(Integer)>& Follow) {
    if (FCells.empty()) return;
    std::map<Integer, TRowBlocks<std::optional<String>>> Followed;
    // A second map keeps a moved column from overwriting one not yet visited; a negative number
    // drops the column.
    for (auto& [Col, Cells] : FCells)
        if (const Integer New = Follow(Col); New >= 0) Followed[New] = std::move(Cells);
    FCells = std::move(Followed);
}
