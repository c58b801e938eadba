#pragma once
// The disjunct cell selection of the string grid: (column, row) pairs in the
// order they were selected, each at most once. The cells name their rows and
// columns by the handles of two line trees, so that rows or columns put in,
// taken out or moved renumber the ones after them in a logarithmic number of
// steps, touching only the cells of the lines that leave; and taking one cell
// out leaves a hole in the order instead of closing it up at once: selecting,
// unselecting and editing lines one at a time stay apart from the size of the
// selection.

#include "grid/LineTree.h"
#include "rtl/Types.h"
#include "vcl/Grids.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class TCellSelection {
public:
    Integer Count() const { return Integer(FPlaces.size()); }
    // Entry Index in selecting order; out of range raises EListError.
    TGridCoord Item(Integer Index) const;
    bool Contains(Integer ACol, Integer ARow) const;
    // False when the cell was there already.
    bool Add(Integer ACol, Integer ARow);
    // False when the cell was not there.
    bool Remove(Integer ACol, Integer ARow);
    void Clear();
    // Every cell moves to (NewCol(column), NewRow(row)), keeping the order;
    // a cell sent to a negative index leaves, and of two sent to the same
    // place the one selected first stays.
    using TRenumbering = std::function<Integer(Integer)>;
    void Renumber(const TRenumbering& NewCol, const TRenumbering& NewRow);
    // The same for the cells of the rows from From on, their columns kept;
    // the cells of the rows before From stay.
    void RenumberRows(Integer From, const TRenumbering& NewRow);
    // The cells of the listed rows leave.
    void DropRows(const std::vector<Integer>& Rows);
    // The cells of two rows change rows, keeping their places in the order.
    void SwapRows(Integer Row1, Integer Row2);
    // The edits of the rows, each renumbering as RenumberRows would: Count
    // rows come in at Row (a cell pushed past the last possible row index
    // leaves); the listed rows (ascending, each once) leave with their cells
    // and the rows after them close up; the listed rows leave their places
    // and stand together from NewStart on, NewStart counted after they left.
    void InsertRows(Integer Row, Integer Count);
    void RemoveRows(const std::vector<Integer>& Rows);
    void MoveRows(const std::vector<Integer>& Rows, Integer NewStart);
    // The edits of the columns, each as Renumber would do it with the rows
    // kept, for a grid of ColCount columns: a cell outside the columns (a
    // negative one or one from ColCount on) leaves at every column edit.
    // Count columns come in at Col; Count columns leave from Col on, the
    // ones after closing up; column From moves to To, the ones between
    // closing up (nothing moves when either is outside).
    void InsertCols(Integer ColCount, Integer Col, Integer Count);
    void RemoveCols(Integer ColCount, Integer Col, Integer Count);
    void MoveCol(Integer ColCount, Integer From, Integer To);
    // Moves on with every change of the cells or their order.
    std::uint64_t Revision() const { return FRevision; }

private:
    using TRow = TLineTree::THandle;
    using TCol = TLineTree::THandle;
    // A cell as the order keeps it: a hole has no row.
    struct TCell {
        TCol Col;
        TRow Row;
    };
    // (row's handle, column's handle) -> place in the order.
    using TPlaces = std::map<std::pair<TRow, TCol>, Integer>;
    // The cell's column's line, made when missing.
    TCol ColumnAt(Integer ACol);
    // The cells of a row or column taken out of its tree leave.
    void DropCellsOf(TRow Row);
    void DropCellsOfColumn(TCol Col);
    // The cells outside the columns of a grid of ColCount columns leave.
    void DropCellsOutside(Integer ColCount);
    // The cells of row From join row To; of two cells meeting, the one
    // selected first stays.
    void JoinCells(TRow From, TRow To);
    // A line leaves when no cell names it any more.
    void ReleaseIfEmpty(TRow Row);
    void ReleaseColumnIfEmpty(TCol Col);
    // Takes the cell at place At out of the order (a hole until they close).
    void Vacate(Integer At);
    // The holes close when they outnumber the cells, so that each costs its
    // share of one pass.
    void CloseHolesWhenMany();
    void CloseHoles();
    // The place in the order of the entry at Index, the holes skipped.
    Integer PlaceOfEntry(Integer Index) const;

    // The rows and the columns holding cells.
    TLineTree FRows, FCols;
    // The cells by column: (column's handle, row's handle).
    std::set<std::pair<TCol, TRow>> FByColumn;
    // The cells by place in the selecting order, with holes.
    std::vector<TCell> FOrder;
    Integer FHoles = 0;
    TPlaces FPlaces;
    // How many cells (not holes) the places hold, as a binary indexed tree
    // over the places (its node p covers the places p - lowbit(p) to p - 1):
    // the entry at an index is found in a logarithmic number of steps, also
    // while a selection is unselected entry by entry read from the order.
    std::vector<Integer> FCellsUpTo;
    std::uint64_t FRevision = 0;
};
