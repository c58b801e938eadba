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

#include "grid/RowBlocks.h"
#include "rtl/Types.h"

#include <functional>

class TGroupedColumnCells {
public:
    struct TCell {
        String Own;   // the cell's own text
        String Shown; // what it showed: its merge's text when it held its own aside
        bool HeldOwn = false; // a first cell holding its own text aside, however alike the two texts
        Integer Tag = 0;
        bool First = false; // its merge's first cell
        bool StandsIn = false; // first only while the merge's own first cell is hidden
        double Rank = 0;       // its row's place in its merge's order
    };

    bool Empty() const { return FCells.Empty(); }
    void Clear() { FCells.Clear(); }
    void Keep(Integer Real, TCell Cell) { FCells.Keep(Real, std::move(Cell)); }
    // The cell kept for a real row, null when none is.
    const TCell* Find(Integer Real) const { return FCells.Find(Real); }
    // Whether a cell kept belongs to merge Tag.
    bool Carries(Integer Tag) const {
        return FCells.Any([Tag](const TCell& Cell) { return Cell.Tag == Tag; });
    }
    // Every row from From up to Past - 1 goes to NewRow(row), or leaves
    // with its cell when that is negative (a first cell leaving makes the
    // next kept cell of its merge the first, showing the merge's text); the
    // rows from Past on stay. KeepsOrder: the rows only came in or only
    // left, keeping their order; else Moving lists the rows that change
    // their order (none: any row may), as TRowBlocks takes them.
    void Renumber(Integer From, Integer Past, const std::function<Integer(Integer)>& NewRow, bool KeepsOrder,
                  const std::vector<Integer>& Moving = {});

private:
    TRowBlocks<TCell> FCells;
};
