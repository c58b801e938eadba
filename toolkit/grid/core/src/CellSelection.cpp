// The disjunct cell selection: the cells in selecting order with holes, and
// by row for the renumberings.

#include "grid/CellSelection.h"

#include "rtl/Exception.h"
#include "rtl/Format.h"

#include <limits>

namespace {

// The row a hole in the order holds.
constexpr Integer HoleRow = std::numeric_limits<Integer>::min();

// The lowest set bit of a positive number.
Integer LowBit(Integer p) {
    return p & -p;
}

} // namespace

TGridCoord TCellSelection::Item(Integer Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(Format(u"List index out of bounds (%d)", {Index}));
    return FOrder[size_t(FHoles == 0 ? Index : PlaceOfEntry(Index))];
}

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

bool TCellSelection::Add(Integer ACol, Integer ARow) {
    ++FRevision;
    // Cells selected down the rows go in at the end of the row order.
    const size_t Before = FPlaces.size();
    FPlaces.try_emplace(FPlaces.end(), {ARow, ACol}, Integer(FOrder.size()));
    if (FPlaces.size() == Before) return false;
    FOrder.push_back(TGridCoord{ACol, ARow});
    // The new node covers the places after the one its low bit takes off:
    // the new cell and the cells the nodes below it count.
    const Integer Node = Integer(FOrder.size());
    Integer Cells = 1;
    for (Integer p = Node - 1; p > Node - LowBit(Node); p -= LowBit(p))
        Cells += FCellsUpTo[size_t(p - 1)];
    FCellsUpTo.push_back(Cells);
    return true;
}

bool TCellSelection::Remove(Integer ACol, Integer ARow) {
    ++FRevision;
    const auto It = FPlaces.find({ARow, ACol});
    if (It == FPlaces.end()) return false;
    const Integer At = It->second;
    FPlaces.erase(It);
    Vacate(At);
    CloseHolesWhenMany();
    return true;
}

void TCellSelection::Clear() {
    ++FRevision;
    FOrder.clear();
    FPlaces.clear();
    FCellsUpTo.clear();
    FHoles = 0;
}

void TCellSelection::Vacate(Integer At) {
    FOrder[size_t(At)].Y = HoleRow;
    ++FHoles;
    for (Integer p = At + 1; p <= Integer(FCellsUpTo.size()); p += LowBit(p))
        --FCellsUpTo[size_t(p - 1)];
}

void TCellSelection::CloseHolesWhenMany() {
    if (FHoles * 2 > Integer(FOrder.size())) CloseHoles();
}

void TCellSelection::CloseHoles() {
    if (FHoles == 0) return;
    std::vector<Integer> NewPlace(FOrder.size(), -1);
    size_t Kept = 0;
    for (size_t p = 0; p < FOrder.size(); ++p)
        if (FOrder[p].Y != HoleRow) {
            NewPlace[p] = Integer(Kept);
            FOrder[Kept++] = FOrder[p];
        }
    FOrder.resize(Kept);
    for (auto& Entry : FPlaces)
        Entry.second = NewPlace[size_t(Entry.second)];
    FCellsUpTo.resize(Kept);
    for (Integer p = 1; p <= Integer(Kept); ++p)
        FCellsUpTo[size_t(p - 1)] = LowBit(p);
    FHoles = 0;
}

void TCellSelection::Place(TPlaces::node_type Cell, Integer Col, Integer Row) {
    const Integer At = Cell.mapped();
    if (Col < 0 || Row < 0) return Vacate(At);
    Cell.key() = {Row, Col};
    const auto Placed = FPlaces.insert(std::move(Cell));
    if (!Placed.inserted) {
        // Of two cells sent to one place, the one selected first stays.
        if (Placed.position->second < At) return Vacate(At);
        Vacate(Placed.position->second);
        Placed.position->second = At;
    }
    FOrder[size_t(At)] = TGridCoord{Col, Row};
}

void TCellSelection::Renumber(const TRenumbering& NewCol, const TRenumbering& NewRow) {
    ++FRevision;
    if (FPlaces.empty()) return;
    CloseHoles();
    std::vector<TGridCoord> Cells;
    Cells.swap(FOrder);
    FPlaces.clear();
    FCellsUpTo.clear();
    for (const TGridCoord& C : Cells) {
        const Integer Col = NewCol(C.X), Row = NewRow(C.Y);
        if (Col >= 0 && Row >= 0) Add(Col, Row);
    }
}

void TCellSelection::RenumberRows(Integer From, const TRenumbering& NewRow) {
    ++FRevision;
    // The cells whose rows change leave the row order and come back at their
    // new rows; the order of selecting keeps their places in it.
    std::vector<TPlaces::node_type> Moving;
    for (auto It = FPlaces.lower_bound({From, std::numeric_limits<Integer>::min()}); It != FPlaces.end();)
        if (NewRow(It->first.first) == It->first.first)
            ++It;
        else
            Moving.push_back(FPlaces.extract(It++));
    for (TPlaces::node_type& Cell : Moving) {
        const auto [Row, Col] = Cell.key();
        Place(std::move(Cell), Col, NewRow(Row));
    }
    CloseHolesWhenMany();
}

void TCellSelection::DropRows(const std::vector<Integer>& Rows) {
    ++FRevision;
    for (const Integer Row : Rows) {
        auto It = FPlaces.lower_bound({Row, std::numeric_limits<Integer>::min()});
        while (It != FPlaces.end() && It->first.first == Row) {
            const Integer At = It->second;
            It = FPlaces.erase(It);
            Vacate(At);
        }
    }
    CloseHolesWhenMany();
}

void TCellSelection::SwapRows(Integer Row1, Integer Row2) {
    ++FRevision;
    std::vector<TPlaces::node_type> Moving;
    for (const Integer Row : {Row1, Row2})
        for (auto It = FPlaces.lower_bound({Row, std::numeric_limits<Integer>::min()});
             It != FPlaces.end() && It->first.first == Row;)
            Moving.push_back(FPlaces.extract(It++));
    for (TPlaces::node_type& Cell : Moving) {
        const auto [Row, Col] = Cell.key();
        Place(std::move(Cell), Col, Row == Row1 ? Row2 : Row1);
    }
}
