#include "grid/GroupedColumnCells.h"

#include <map>

void TGroupedColumnCells::Renumber(Integer From, Integer Past, const std::function<Integer(Integer)>& NewRow,
                                   bool KeepsOrder, const std::vector<Integer>& Moving) {
    // The text of a merge whose first cell left, by the merge's tag, for
    // the next cell of the merge (in real order) that stays.
    std::map<Integer, String> HandedOn;
    FCells.Renumber(
        From, Past, NewRow, KeepsOrder, Moving, [&HandedOn] { return !HandedOn.empty(); },
        [&HandedOn](TCell& Cell, bool Leaves) {
            if (Cell.Tag == 0) return;
            if (const auto It = HandedOn.find(Cell.Tag); It != HandedOn.end()) {
                Cell.First = true;
                Cell.StandsIn = false;
                // Showing the merge's text, it holds its own aside.
                Cell.HeldOwn = true;
                Cell.Shown = It->second;
                HandedOn.erase(It);
            }
            if (Leaves && Cell.First) HandedOn[Cell.Tag] = Cell.Shown;
        });
}
