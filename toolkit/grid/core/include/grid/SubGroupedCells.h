#pragma once
// The own texts of the cells a sub-grouping emptied (their values show in
// the sub-group captions), kept by column and real row until the sub-group
// is taken apart, which gives each row its own text back. Like the row flags
// they belong to their rows: every edit that renumbers the real rows
// renumbers them (a row that leaves takes its text along), hiding and
// showing rows leaves them alone, and they follow their column's edits. A
// row hidden when its column was sub-grouped kept its cell: it is kept
// without a text, its cell to be left as it is.

#include "grid/RowBlocks.h"
#include "rtl/Types.h"

#include <functional>
#include <map>
#include <optional>

class TSubGroupedCells {
public:
    // Keeps a cell's own text (none: the cell was not emptied); a cell kept
    // already keeps what it has.
    void Keep(Integer Col, Integer Real, std::optional<String> Own);
    // The own text kept for a cell becomes Own.
    void Replace(Integer Col, Integer Real, String Own);
    // The cell got its text back: it is kept without one, to be left as it
    // then stands.
    void Settle(Integer Col, Integer Real) { FCells[Col].Keep(Real, std::nullopt, true); }
    // What is kept for a cell, null when nothing is.
    const std::optional<String>* Find(Integer Col, Integer Real) const;
    void Forget(Integer Col) { FCells.erase(Col); }
    bool Empty() const { return FCells.empty(); }
    // The columns cells are kept for.
    std::vector<Integer> Columns() const {
        std::vector<Integer> Kept;
        for (const auto& Entry : FCells)
            Kept.push_back(Entry.first);
        return Kept;
    }
    // Every row from From up to Past - 1 goes to NewRow(row), or leaves
    // when that is negative; the rows from Past on stay. KeepsOrder: the
    // rows only came in or only left, keeping their order; else Moving
    // lists the rows that change their order (none: any row may).
    void RenumberRows(Integer From, Integer Past, const std::function<Integer(Integer)>& NewRow,
                      bool KeepsOrder, const std::vector<Integer>& Moving);
    // Every column goes to Follow(column), or leaves when that is negative.
    void FollowColumns(const std::function<Integer(Integer)>& Follow);

private:
    std::map<Integer, TRowBlocks<std::optional<String>>> FCells; // by column, then real row
};
