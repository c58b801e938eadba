// The disjunct cell selection: the cells in selecting order with holes, and
// by row and column (handles of the line trees) for looking them up.

#include "grid/CellSelection.h"

#include "rtl/Exception.h"
#include "rtl/Format.h"

#include <algorithm>
#include <limits>

namespace {

// The lowest set bit of a positive number.
Integer LowBit(Integer p) {
    // In two's complement this keeps just the lowest set bit: 12 & -12 is 4. Zero would give 0,
    // and a loop stepping by it would not move on, so p stays positive.
    return p & -p;
}

} // namespace

// Index counts live cells in selecting order, holes left out. The stored handles are turned into
// indexes at each call, so a cell follows its row and column when they shift, without FOrder being
// touched.
TGridCoord TCellSelection::Item(Integer Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(Format(u"List index out of bounds (%d)", {Index}));
    const TCell& Cell = FOrder[size_t(FHoles == 0 ? Index : PlaceOfEntry(Index))];
    return TGridCoord{FCols.IndexOf(Cell.Col), FRows.IndexOf(Cell.Row)};
}

bool TCellSelection::Contains(Integer ACol, Integer ARow) const {
    const TRow Row = FRows.Find(ARow);
    const TCol Col = Row == TLineTree::None ? TLineTree::None : FCols.Find(ACol);
    return Col != TLineTree::None && FPlaces.count({Row, Col}) != 0;
}

// With five places of which place 1 is a hole, the nodes hold 1, 1, 1, 3, 1. For Index 1, step 4
// fails (3 > 1), step 2 is taken (1 <= 1, Index becomes 0) and step 1 fails, which gives place 2,
// the second live cell. Taking a node that holds exactly Index cells is what carries the walk past
// holes.
Integer TCellSelection::PlaceOfEntry(Integer Index) const {
    // Down the tree: the last place with at most Index cells before it.
    Integer Place = 0, Top = 1;
    while (Top <= Integer(FOrder.size()) / 2)
        Top *= 2;
    for (Integer Step = Top; Step > 0; Step /= 2)
        if (Place + Step <= Integer(FOrder.size()) && FCellsUpTo[size_t(Place + Step - 1)] <= Index) {
            Place += Step;
            Index -= FCellsUpTo[size_t(Place - 1)];
        }
    return Place;
}

TCellSelection::TCol TCellSelection::ColumnAt(Integer ACol) {
    const TCol Col = FCols.Find(ACol);
    return Col != TLineTree::None ? Col : FCols.Insert(ACol);
}

// Gives false for a cell already selected, which keeps its place in the order. Such a cell has
// both handles already, so the early return leaves no line without cells in the trees.
bool TCellSelection::Add(Integer ACol, Integer ARow) {
    ++FRevision;
    TRow Row = FRows.Find(ARow);
    const TCol Col = ColumnAt(ACol);
    if (Row == TLineTree::None)
        Row = FRows.Insert(ARow);
    else if (FPlaces.count({Row, Col}) != 0)
        return false;
    // Rows selected one after the other get handles one after the other.
    FPlaces.emplace_hint(FPlaces.end(), std::pair{Row, Col}, Integer(FOrder.size()));
    FByColumn.emplace(Col, Row);
    FOrder.push_back(TCell{Col, Row});
    // The new node covers the places after the one its low bit takes off:
    // the new cell and the cells the nodes below it count.
    const Integer Node = Integer(FOrder.size());
    // For node 6, whose low bit is 2, the loop adds node 5; for node 4 it adds nodes 3 and 2.
    Integer Cells = 1;
    for (Integer p = Node - 1; p > Node - LowBit(Node); p -= LowBit(p))
        Cells += FCellsUpTo[size_t(p - 1)];
    FCellsUpTo.push_back(Cells);
    return true;
}

bool TCellSelection::Remove(Integer ACol, Integer ARow) {
    ++FRevision;
    const TRow Row = FRows.Find(ARow);
    const TCol Col = FCols.Find(ACol);
    if (Row == TLineTree::None || Col == TLineTree::None) return false;
    const auto It = FPlaces.find({Row, Col});
    if (It == FPlaces.end()) return false;
    const Integer At = It->second;
    FPlaces.erase(It);
    FByColumn.erase({Col, Row});
    Vacate(At);
    // The release checks look into FPlaces and FByColumn, so the cell has to be gone from both
    // before its lines are tested for being empty.
    ReleaseIfEmpty(Row);
    ReleaseColumnIfEmpty(Col);
    CloseHolesWhenMany();
    return true;
}

void TCellSelection::Clear() {
    ++FRevision;
    FOrder.clear();
    FPlaces.clear();
    FCellsUpTo.clear();
    FRows.Clear();
    FCols.Clear();
    FByColumn.clear();
    FHoles = 0;
}

// Turns a live place into a hole and takes it out of the counts; a place vacated twice would be
// subtracted twice. Keeping FPlaces and FByColumn in step is left to the caller. No place moves
// here, so callers can go on using stored places while they loop and close the holes afterwards.
void TCellSelection::Vacate(Integer At) {
    FOrder[size_t(At)].Row = TLineTree::None;
    ++FHoles;
    // Climbs through the nodes whose range holds the place: for place 2 of 8 these are nodes 3, 4
    // and 8.
    for (Integer p = At + 1; p <= Integer(FCellsUpTo.size()); p += LowBit(p))
        --FCellsUpTo[size_t(p - 1)];
}

void TCellSelection::CloseHolesWhenMany() {
    // Closing walks the whole order, so it waits until more than half the places are holes: 4 of 8
    // stay, 5 of 8 are closed.
    if (FHoles * 2 > Integer(FOrder.size())) CloseHoles();
}

void TCellSelection::CloseHoles() {
    if (FHoles == 0) return;
    std::vector<Integer> NewPlace(FOrder.size(), -1);
    size_t Kept = 0;
    for (size_t p = 0; p < FOrder.size(); ++p)
        if (FOrder[p].Row != TLineTree::None) {
            NewPlace[p] = Integer(Kept);
            FOrder[Kept++] = FOrder[p];
        }
    FOrder.resize(Kept);
    for (auto& Entry : FPlaces)
        Entry.second = NewPlace[size_t(Entry.second)];
    FCellsUpTo.resize(Kept);
    // Without holes a node counts its full range: node 6 covers places 4 and 5 and holds 2.
    for (Integer p = 1; p <= Integer(Kept); ++p)
        FCellsUpTo[size_t(p - 1)] = LowBit(p);
    FHoles = 0;
}

// Takes out the row's cells and the columns left empty by that. The row's own handle stays, for
// the caller to erase or release.
void TCellSelection::DropCellsOf(TRow Row) {
    auto It = FPlaces.lower_bound({Row, std::numeric_limits<TCol>::min()});
    while (It != FPlaces.end() && It->first.first == Row) {
        const TCol Col = It->first.second;
        Vacate(It->second);
        It = FPlaces.erase(It);
        FByColumn.erase({Col, Row});
        ReleaseColumnIfEmpty(Col);
    }
}

void TCellSelection::DropCellsOfColumn(TCol Col) {
    auto It = FByColumn.lower_bound({Col, std::numeric_limits<TRow>::min()});
    while (It != FByColumn.end() && It->first == Col) {
        const TRow Row = It->second;
        const auto Cell = FPlaces.find({Row, Col});
        Vacate(Cell->second);
        FPlaces.erase(Cell);
        It = FByColumn.erase(It);
        ReleaseIfEmpty(Row);
    }
}

// Cells outside the columns have to go before a shift, or they could slide into range: with 5
// columns, a cell in column 7 would land in column 4 once three columns before it are removed.
void TCellSelection::DropCellsOutside(Integer ColCount) {
    for (TCol Col; (Col = FCols.FirstFrom(std::numeric_limits<Integer>::min())) != TLineTree::None &&
                   FCols.IndexOf(Col) < 0;) {
        DropCellsOfColumn(Col);
        FCols.Erase(Col);
    }
    for (TCol Col; (Col = FCols.FirstFrom(std::max(ColCount, 0))) != TLineTree::None;) {
        DropCellsOfColumn(Col);
        FCols.Erase(Col);
    }
}

void TCellSelection::JoinCells(TRow From, TRow To) {
    auto It = FPlaces.lower_bound({From, std::numeric_limits<TCol>::min()});
    while (It != FPlaces.end() && It->first.first == From) {
        // The iterator moves on before its node is taken out; the node then goes back under To,
        // outside the run being walked.
        auto Cell = FPlaces.extract(It++);
        const Integer At = Cell.mapped();
        const TCol Col = Cell.key().second;
        Cell.key().first = To;
        FByColumn.erase({Col, From});
        FByColumn.emplace(Col, To);
        const auto Placed = FPlaces.insert(std::move(Cell));
        if (!Placed.inserted) {
            // Of two cells meeting, the one selected first stays.
            if (Placed.position->second < At) {
                Vacate(At);
                continue;
            }
            // When From's cell at place 2 meets To's at place 5, place 5 becomes a hole and To's
            // entry takes over place 2.
            Vacate(Placed.position->second);
            Placed.position->second = At;
        }
        FOrder[size_t(At)].Row = To;
    }
}

void TCellSelection::ReleaseIfEmpty(TRow Row) {
    const auto It = FPlaces.lower_bound({Row, std::numeric_limits<TCol>::min()});
    if (It == FPlaces.end() || It->first.first != Row) FRows.Erase(Row);
}

void TCellSelection::ReleaseColumnIfEmpty(TCol Col) {
    const auto It = FByColumn.lower_bound({Col, std::numeric_limits<TRow>::min()});
    if (It == FByColumn.end() || It->first != Col) FCols.Erase(Col);
}

void TCellSelection::Renumber(const TRenumbering& NewCol, const TRenumbering& NewRow) {
    ++FRevision;
    if (FPlaces.empty()) return;
    // With the holes closed, no entry in FOrder carries the None row, so each can be asked for its
    // index. That has to happen before Clear empties the trees the handles belong to.
    CloseHoles();
    std::vector<TGridCoord> Cells;
    Cells.reserve(FOrder.size());
    for (const TCell& C : FOrder)
        Cells.push_back(TGridCoord{FCols.IndexOf(C.Col), FRows.IndexOf(C.Row)});
    Clear();
    for (const TGridCoord& C : Cells) {
        const Integer Col = NewCol(C.X), Row = NewRow(C.Y);
        // A negative new index drops the cell. Where two cells land on one place, Add refuses the
        // second, so the one selected first stays.
        if (Col >= 0 && Row >= 0) Add(Col, Row);
    }
}

void TCellSelection::RenumberRows(Integer From, const TRenumbering& NewRow) {
    ++FRevision;
    // The rows that change leave the row order and come back at their new
    // indexes; the cells keep their rows' handles, a row meeting another
    // hands its cells over.
    std::vector<std::pair<TRow, Integer>> Moving;
    for (TRow Row = FRows.FirstFrom(From); Row != TLineTree::None; Row = FRows.Next(Row)) {
        const Integer Index = FRows.IndexOf(Row), To = NewRow(Index);
        if (To != Index) Moving.emplace_back(Row, To);
    }
    // The changing rows are all detached before the first comes back. If rows 3 and 4 trade
    // indexes, neither then finds the other at its target and gets joined to it.
    for (const auto& [Row, To] : Moving)
        FRows.Detach(Row);
    for (const auto& [Row, To] : Moving) {
        if (To < 0) {
            DropCellsOf(Row);
        } else if (const TRow There = FRows.Find(To); There != TLineTree::None) {
            JoinCells(Row, There);
        } else {
            FRows.Attach(Row, To);
            continue;
        }
        FRows.Release(Row);
    }
    CloseHolesWhenMany();
}

void TCellSelection::DropRows(const std::vector<Integer>& Rows) {
    ++FRevision;
    for (const Integer Index : Rows)
        if (const TRow Row = FRows.Find(Index); Row != TLineTree::None) {
            DropCellsOf(Row);
            FRows.Erase(Row);
        }
    CloseHolesWhenMany();
}

void TCellSelection::SwapRows(Integer Row1, Integer Row2) {
    ++FRevision;
    if (Row1 == Row2) return;
    const TRow Line1 = FRows.Find(Row1), Line2 = FRows.Find(Row2);
    for (const TRow Line : {Line1, Line2})
        if (Line != TLineTree::None) FRows.Detach(Line);
    if (Line1 != TLineTree::None) FRows.Attach(Line1, Row2);
    if (Line2 != TLineTree::None) FRows.Attach(Line2, Row1);
}

void TCellSelection::InsertRows(Integer Row, Integer Count) {
    ++FRevision;
    if (Count <= 0) return;
    // The rows pushed past the last possible index leave.
    const Integer Last = std::numeric_limits<Integer>::max() - Count;
    // A row past Last would overflow when Count is added: with Count 1, that is a row at the
    // largest Integer.
    for (TRow Line; (Line = FRows.FirstFrom(std::max(Row, Last + 1))) != TLineTree::None;) {
        DropCellsOf(Line);
        FRows.Erase(Line);
    }
    FRows.Shift(Row, Count);
    CloseHolesWhenMany();
}

// Rows has to be ascending. For rows 2 and 5, a row at 7 moves to 6 and then to 5.
void TCellSelection::RemoveRows(const std::vector<Integer>& Rows) {
    ++FRevision;
    // From the last on, so that the rows before stay where they are listed.
    for (auto It = Rows.rbegin(); It != Rows.rend(); ++It) {
        if (const TRow Line = FRows.Find(*It); Line != TLineTree::None) {
            DropCellsOf(Line);
            FRows.Erase(Line);
        }
        FRows.Shift(*It, -1);
    }
    CloseHolesWhenMany();
}

// NewStart counts in the rows as they stand after the moving ones have left, and Rows has to be
// ascending. Moving rows 1 and 2 to 3 takes row 5 to 3 and then back to 5, while the two come in
// at 3 and 4.
void TCellSelection::MoveRows(const std::vector<Integer>& Rows, Integer NewStart) {
    ++FRevision;
    // The moving rows leave, from the last on, the others closing up; room is
    // made at NewStart and they come back there in their order.
    std::vector<std::pair<TRow, Integer>> Moving;
    for (Integer k = Integer(Rows.size()) - 1; k >= 0; --k) {
        if (const TRow Line = FRows.Find(Rows[size_t(k)]); Line != TLineTree::None) {
            FRows.Detach(Line);
            Moving.emplace_back(Line, NewStart + k);
        }
        FRows.Shift(Rows[size_t(k)], -1);
    }
    FRows.Shift(NewStart, Integer(Rows.size()));
    for (const auto& [Line, To] : Moving)
        FRows.Attach(Line, To);
}

void TCellSelection::InsertCols(Integer ColCount, Integer Col, Integer Count) {
    ++FRevision;
    DropCellsOutside(ColCount);
    if (Count > 0) FCols.Shift(Col, Count);
    CloseHolesWhenMany();
}

void TCellSelection::RemoveCols(Integer ColCount, Integer Col, Integer Count) {
    ++FRevision;
    DropCellsOutside(ColCount);
    if (Count <= 0) return;
    for (TCol Line; (Line = FCols.FirstFrom(Col)) != TLineTree::None && FCols.IndexOf(Line) < Col + Count;) {
        DropCellsOfColumn(Line);
        FCols.Erase(Line);
    }
    FCols.Shift(Col + Count, -Count);
    CloseHolesWhenMany();
}

void TCellSelection::MoveCol(Integer ColCount, Integer From, Integer To) {
    ++FRevision;
    DropCellsOutside(ColCount);
    if (From < 0 || To < 0 || std::max(From, To) >= ColCount || From == To) return;
    const TCol Moving = FCols.Find(From);
    if (Moving != TLineTree::None) FCols.Detach(Moving);
    // The columns between close up over From and open To.
    if (From < To) {
        // From 1 to 3: columns 2 and 3 become 1 and 2, column 4 becomes 3 and then 4 again, which
        // leaves 3 free. The shifts run even if the moving column holds no cell, as the others
        // still change index.
        FCols.Shift(From + 1, -1);
        FCols.Shift(To, 1);
    } else {
        FCols.Shift(To, 1);
        FCols.Shift(From + 1, -1);
    }
    if (Moving != TLineTree::None) FCols.Attach(Moving, To);
}
