#include "HiddenMergeCellsCheck.h"

#include "grid/HiddenRowStore.h"

#include <map>
#include <set>
#include <utility>

std::string HiddenMergeCellsDisagreement(const THiddenRowStore& Store) {
    using TCells = std::multiset<std::pair<Integer, const TCellProperties*>>; // column, record
    // The walk reads the cells without reaching them for a change, so that
    // it leaves the lookup as the edits left it.
    std::map<Integer, TCells> Walked;
    Store.ForEachEntry([&Walked](const TGridItem* Item) {
        if (const TGridCellRow* Row = Item->StoredCells())
            for (size_t c = 0; c < Row->size(); ++c)
                if (const auto* P = static_cast<const TCellProperties*>((*Row)[c].Object);
                    P && P->MergeTag() != 0)
                    Walked[P->MergeTag()].insert({Integer(c), P});
    });
    for (const auto& [Tag, Cells] : Walked) {
        TCells Found;
        Store.Merges().AnyCell(Tag, [&Found](const TCellProperties& P, Integer Col) {
            Found.insert({Col, &P});
            return false;
        });
        if (Found != Cells)
            return "the lookup of merge " + std::to_string(Tag) + "'s hidden cells finds " +
                   std::to_string(Found.size()) + " of its " + std::to_string(Cells.size());
    }
    return "";
}
