#pragma once
// The disjunct cell selection of the string grid: (column, row) pairs in the
// order they were selected, each at most once. The cells are also kept
// ordered by row, so that a renumbering of the rows touches only the cells of
// the rows it moves, and taking one cell out leaves a hole in the order
// instead of closing it up at once: selecting, unselecting and editing rows
// one at a time stay apart from the size of the selection.

#include "rtl/Types.h"
#include "vcl/Grids.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TCellSelection {
public:
    Integer Count() const { return Integer(FPlaces.size()); }
    // Entry Index in selecting order; out of range raises EListError.
    TGridCoord Item(Integer Index) const;
    bool Contains(Integer ACol, Integer ARow) const { return FPlaces.count({ARow, ACol}) != 0; }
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
    // Moves on with every change of the cells or their order.
    std::uint64_t Revision() const { return FRevision; }

private:
    // (row, column) -> place in the order.
    using TPlaces = std::map<std::pair<Integer, Integer>, Integer>;
    // A cell taken out of the row order goes to (Col, Row) unless another
    // cell selected before it is there already; then it leaves.
    void Place(TPlaces::node_type Cell, Integer Col, Integer Row);
    // Takes the cell at place At out of the order (a hole until they close).
    void Vacate(Integer At);
    // The holes close when they outnumber the cells, so that each costs its
    // share of one pass.
    void CloseHolesWhenMany();
    void CloseHoles();
    // The place in the order of the entry at Index, the holes skipped.
    Integer PlaceOfEntry(Integer Index) const;

    // The cells by place in the selecting order, with holes.
    std::vector<TGridCoord> FOrder;
    Integer FHoles = 0;
    TPlaces FPlaces;
    // How many cells (not holes) the places hold, as a binary indexed tree
    // over the places (its node p covers the places p - lowbit(p) to p - 1):
    // the entry at an index is found in a logarithmic number of steps, also
    // while a selection is unselected entry by entry read from the order.
    std::vector<Integer> FCellsUpTo;
    std::uint64_t FRevision = 0;
};
