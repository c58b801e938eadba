#pragma once
// The cells of a grouped column that the group captions cannot give back,
// kept by real row while the column is out of the grid: those of merged
// cells, whose rows are grouped by the text their merge shows while each
// holds a text of its own. Like the row flags they belong to their rows, so
// every edit that renumbers the real rows renumbers them the way the rows go
// (a row that leaves takes its cell along, and a merge's first cell leaving
// hands the merge's text on to the next cell of the merge, as a removal does
// in the grid); hiding and showing rows leaves them alone. The rows hidden
// when the column leaves keep every cell here, merged or not: no group
// caption stands over them.
//
// A grid may keep a cell for each of a million rows, and a program may
// insert or remove rows near the top one at a time: the cells lie in blocks
// of rows, each numbered from an offset of its own, so that rows coming in
// or leaving before a block move it by changing its offset alone.

#include "rtl/Types.h"

#include <functional>
#include <vector>

class TGroupedColumnCells {
public:
    struct TCell {
        String Own;   // the cell's own text
        String Shown; // what it showed: its merge's text when it held its own aside
        Integer Tag = 0;
        bool First = false; // its merge's first cell
    };

    bool Empty() const { return FBlocks.empty(); }
    void Clear() { FBlocks.clear(); }
    void Keep(Integer Real, TCell Cell);
    // The cell kept for a real row, null when none is.
    const TCell* Find(Integer Real) const;
    // Every row from From on goes to NewRow(row), or leaves with its cell
    // when that is negative (a first cell leaving makes the next kept cell
    // of its merge the first, showing the merge's text). KeepsOrder tells
    // that the rows keep their order (rows only came in or only left): a
    // block none of whose rows left and whose rows all move by the same step
    // then only changes its offset.
    void Renumber(Integer From, const std::function<Integer(Integer)>& NewRow, bool KeepsOrder);

private:
    struct TEntry {
        Integer Row; // counted from the block's offset
        TCell Cell;
    };
    struct TBlock {
        Integer Offset = 0;
        std::vector<TEntry> Entries; // ascending rows
        Integer First() const { return Offset + Entries.front().Row; }
        Integer Last() const { return Offset + Entries.back().Row; }
    };
    // The first block whose last row is at or after Real (FBlocks.size()
    // when none is).
    size_t BlockAtOrAfter(Integer Real) const;
    // The entries (real rows, ascending) laid out in blocks again.
    void Lay(std::vector<std::pair<Integer, TCell>> Cells);

    std::vector<TBlock> FBlocks; // ascending, none empty
};
