#include "grid/GroupedColumnCells.h"

#include <algorithm>
#include <map>

namespace {

// A block is split in two when it grows past twice this.
constexpr size_t BlockRows = 256;

} // namespace

size_t TGroupedColumnCells::BlockAtOrAfter(Integer Real) const {
    return size_t(std::partition_point(FBlocks.begin(), FBlocks.end(),
                                       [Real](const TBlock& B) { return B.Last() < Real; }) -
                  FBlocks.begin());
}

const TGroupedColumnCells::TCell* TGroupedColumnCells::Find(Integer Real) const {
    const size_t b = BlockAtOrAfter(Real);
    if (b == FBlocks.size()) return nullptr;
    const TBlock& B = FBlocks[b];
    const Integer Row = Real - B.Offset;
    const auto It = std::lower_bound(B.Entries.begin(), B.Entries.end(), Row,
                                     [](const TEntry& E, Integer R) { return E.Row < R; });
    return It != B.Entries.end() && It->Row == Row ? &It->Cell : nullptr;
}

void TGroupedColumnCells::Keep(Integer Real, TCell Cell) {
    if (FBlocks.empty()) {
        FBlocks.emplace_back().Entries.push_back({Real, std::move(Cell)});
        return;
    }
    // Into the block holding the row's place, or the last one.
    const size_t b = std::min(BlockAtOrAfter(Real), FBlocks.size() - 1);
    TBlock& B = FBlocks[b];
    const Integer Row = Real - B.Offset;
    const auto It = std::lower_bound(B.Entries.begin(), B.Entries.end(), Row,
                                     [](const TEntry& E, Integer R) { return E.Row < R; });
    if (It != B.Entries.end() && It->Row == Row) {
        It->Cell = std::move(Cell);
        return;
    }
    B.Entries.insert(It, TEntry{Row, std::move(Cell)});
    if (B.Entries.size() <= 2 * BlockRows) return;
    TBlock Back;
    Back.Offset = B.Offset;
    Back.Entries.assign(std::make_move_iterator(B.Entries.begin() + BlockRows),
                        std::make_move_iterator(B.Entries.end()));
    B.Entries.resize(BlockRows);
    FBlocks.insert(FBlocks.begin() + std::ptrdiff_t(b) + 1, std::move(Back));
}

void TGroupedColumnCells::Renumber(Integer From, const std::function<Integer(Integer)>& NewRow,
                                   bool KeepsOrder) {
    // The rows that change their order come out and go in again.
    std::vector<std::pair<Integer, TCell>> Moved;
    // The text of a merge whose first cell left, by the merge's tag, for
    // the next cell of the merge (in real order) that stays.
    std::map<Integer, String> HandedOn;
    auto TakeHandedOn = [&HandedOn](TCell& Cell) {
        if (Cell.Tag == 0) return;
        if (const auto It = HandedOn.find(Cell.Tag); It != HandedOn.end()) {
            Cell.First = true;
            Cell.Shown = It->second;
            HandedOn.erase(It);
        }
    };
    for (size_t b = BlockAtOrAfter(From); b < FBlocks.size(); ++b) {
        TBlock& B = FBlocks[b];
        if (KeepsOrder && B.First() >= From) {
            const Integer First = B.First(), Last = B.Last();
            const Integer NewFirst = NewRow(First), NewLast = NewRow(Last);
            // In order, the rows between the two moved by the same step:
            // none came in or left among them.
            if (NewFirst >= 0 && NewLast >= 0 && NewLast - NewFirst == Last - First) {
                B.Offset += NewFirst - First;
                if (!HandedOn.empty())
                    for (TEntry& E : B.Entries)
                        TakeHandedOn(E.Cell);
                continue;
            }
        }
        std::vector<TEntry> Staying;
        for (TEntry& E : B.Entries) {
            const Integer Real = B.Offset + E.Row;
            const Integer New = Real < From ? Real : NewRow(Real);
            if (Real >= From) TakeHandedOn(E.Cell);
            if (New < 0) {
                if (E.Cell.First && E.Cell.Tag != 0) HandedOn[E.Cell.Tag] = E.Cell.Shown;
                continue;
            }
            if (KeepsOrder || New == Real)
                Staying.push_back({New - B.Offset, std::move(E.Cell)});
            else
                Moved.emplace_back(New, std::move(E.Cell));
        }
        B.Entries = std::move(Staying);
    }
    std::erase_if(FBlocks, [](const TBlock& B) { return B.Entries.empty(); });
    if (Moved.empty()) return;
    // Few rows changed places (a swap, a short move): each goes in again;
    // many (a sort): every block is laid out again.
    if (Moved.size() <= 2 * BlockRows) {
        for (auto& [Real, Cell] : Moved)
            Keep(Real, std::move(Cell));
        return;
    }
    for (TBlock& B : FBlocks)
        for (TEntry& E : B.Entries)
            Moved.emplace_back(B.Offset + E.Row, std::move(E.Cell));
    std::sort(Moved.begin(), Moved.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    Lay(std::move(Moved));
}

void TGroupedColumnCells::Lay(std::vector<std::pair<Integer, TCell>> Cells) {
    FBlocks.clear();
    for (size_t i = 0; i < Cells.size(); i += BlockRows) {
        TBlock B;
        for (size_t k = i; k < std::min(i + BlockRows, Cells.size()); ++k)
            B.Entries.push_back({Cells[k].first, std::move(Cells[k].second)});
        FBlocks.push_back(std::move(B));
    }
}
