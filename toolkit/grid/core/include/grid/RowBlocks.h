#pragma once
// Values kept by real row that follow their rows through every renumbering
// of the rows (inserts, removals, moves, swaps, sorts). A grid may keep a
// value for each of a million rows while a program inserts or removes rows
// near the top one at a time: the values lie in blocks of rows, each
// numbered from an offset of its own, so that rows coming in or leaving
// before a block move it by changing its offset alone.

#include "rtl/Types.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

template <class T>
class TRowBlocks {
public:
    bool Empty() const { return FBlocks.empty(); }
    void Clear() { FBlocks.clear(); }

    // The value kept for a real row, null when none is.
    const T* Find(Integer Real) const {
        const size_t b = BlockAtOrAfter(Real);
        if (b == FBlocks.size()) return nullptr;
        const TBlock& B = FBlocks[b];
        const auto It = LowerBound(B, Real - B.Offset);
        return It != B.Entries.end() && It->Row == Real - B.Offset ? &It->Value : nullptr;
    }
    // Whether a value kept for some row answers Pred.
    template <class TPred>
    bool Any(TPred Pred) const {
        for (const TBlock& B : FBlocks)
            for (const TEntry& E : B.Entries)
                if (Pred(E.Value)) return true;
        return false;
    }
    // Keeps a value for a real row; one kept already is replaced when
    // Replace, else it stays.
    void Keep(Integer Real, T Value, bool Replace = true) {
        if (FBlocks.empty()) {
            FBlocks.emplace_back().Entries.push_back({Real, std::move(Value)});
            return;
        }
        // Into the block holding the row's place, or the last one.
        const size_t b = std::min(BlockAtOrAfter(Real), FBlocks.size() - 1);
        TBlock& B = FBlocks[b];
        const Integer Row = Real - B.Offset;
        const auto It = LowerBound(B, Row);
        if (It != B.Entries.end() && It->Row == Row) {
            if (Replace) It->Value = std::move(Value);
            return;
        }
        B.Entries.insert(It, TEntry{Row, std::move(Value)});
        if (B.Entries.size() <= 2 * BlockRows) return;
        TBlock Back;
        Back.Offset = B.Offset;
        Back.Entries.assign(std::make_move_iterator(B.Entries.begin() + BlockRows),
                            std::make_move_iterator(B.Entries.end()));
        B.Entries.resize(BlockRows);
        FBlocks.insert(FBlocks.begin() + std::ptrdiff_t(b) + 1, std::move(Back));
    }

    // Every row from From up to Past - 1 goes to NewRow(row), or leaves
    // with its value when that is negative; the rows from Past on stay (a
    // swap or a move reorders the rows between the first and the last it
    // touches). KeepsOrder tells that the rows keep their order (rows only
    // came in or only left); else Moving lists the rows that change their
    // order (ascending: those of a swap or a move, every other row keeping
    // its order), and none listed means any row may (a sort). A block none
    // of whose rows left or change their order, and whose rows all move by
    // the same step, then only changes its offset.
    // Visit(value, leaves) is told of the values from From up to Past - 1 in
    // real order, before they go: all of them in a block renumbered row by
    // row, those of a block moved whole only while Watching() answers true.
    template <class TWatching, class TVisit>
    void Renumber(Integer From, Integer Past, const std::function<Integer(Integer)>& NewRow, bool KeepsOrder,
                  const std::vector<Integer>& Moving, TWatching Watching, TVisit Visit) {
        const bool AnyMoves = !KeepsOrder && Moving.empty();
        const auto Changes = [&](Integer Real) {
            return std::binary_search(Moving.begin(), Moving.end(), Real);
        };
        const auto ChangeWithin = [&](Integer First, Integer Last) {
            const auto It = std::lower_bound(Moving.begin(), Moving.end(), First);
            return It != Moving.end() && *It <= Last;
        };
        // The rows that change their order come out and go in again.
        std::vector<std::pair<Integer, T>> Moved;
        for (size_t b = BlockAtOrAfter(From); b < FBlocks.size() && FBlocks[b].First() < Past; ++b) {
            TBlock& B = FBlocks[b];
            // Rows keeping their order among themselves with no row changing
            // its order among them: when the first and the last move by the
            // same step, so do those between.
            if (!AnyMoves && B.First() >= From && B.Last() < Past && !ChangeWithin(B.First(), B.Last())) {
                const Integer First = B.First(), Last = B.Last();
                const Integer NewFirst = NewRow(First), NewLast = NewRow(Last);
                // In order, the rows between the two moved by the same step:
                // none came in or left among them.
                if (NewFirst >= 0 && NewLast >= 0 && NewLast - NewFirst == Last - First) {
                    B.Offset += NewFirst - First;
                    if (Watching())
                        for (TEntry& E : B.Entries)
                            Visit(E.Value, false);
                    continue;
                }
            }
            std::vector<TEntry> Staying;
            for (TEntry& E : B.Entries) {
                const Integer Real = B.Offset + E.Row;
                const bool Renumbered = Real >= From && Real < Past;
                const Integer New = Renumbered ? NewRow(Real) : Real;
                if (Renumbered) Visit(E.Value, New < 0);
                if (New < 0) continue;
                if (KeepsOrder || New == Real || (!AnyMoves && !Changes(Real)))
                    Staying.push_back({New - B.Offset, std::move(E.Value)});
                else
                    Moved.emplace_back(New, std::move(E.Value));
            }
            B.Entries = std::move(Staying);
        }
        std::erase_if(FBlocks, [](const TBlock& B) { return B.Entries.empty(); });
        if (Moved.empty()) return;
        // Few rows changed places (a swap, a short move): each goes in
        // again; many (a sort): every block is laid out again.
        if (Moved.size() <= 2 * BlockRows) {
            for (auto& [Real, Value] : Moved)
                Keep(Real, std::move(Value));
            return;
        }
        for (TBlock& B : FBlocks)
            for (TEntry& E : B.Entries)
                Moved.emplace_back(B.Offset + E.Row, std::move(E.Value));
        std::sort(Moved.begin(), Moved.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
        FBlocks.clear();
        for (size_t i = 0; i < Moved.size(); i += BlockRows) {
            TBlock B;
            for (size_t k = i; k < std::min(i + BlockRows, Moved.size()); ++k)
                B.Entries.push_back({Moved[k].first, std::move(Moved[k].second)});
            FBlocks.push_back(std::move(B));
        }
    }
    void Renumber(Integer From, Integer Past, const std::function<Integer(Integer)>& NewRow, bool KeepsOrder,
                  const std::vector<Integer>& Moving) {
        Renumber(
            From, Past, NewRow, KeepsOrder, Moving, [] { return false; }, [](T&, bool) {});
    }

private:
    // A block is split in two when it grows past twice this.
    static constexpr size_t BlockRows = 256;
    struct TEntry {
        Integer Row; // counted from the block's offset
        T Value;
    };
    struct TBlock {
        Integer Offset = 0;
        std::vector<TEntry> Entries; // ascending rows
        Integer First() const { return Offset + Entries.front().Row; }
        Integer Last() const { return Offset + Entries.back().Row; }
    };
    // The first block whose last row is at or after Real (FBlocks.size()
    // when none is).
    size_t BlockAtOrAfter(Integer Real) const {
        return size_t(std::partition_point(FBlocks.begin(), FBlocks.end(),
                                           [Real](const TBlock& B) { return B.Last() < Real; }) -
                      FBlocks.begin());
    }
    template <class TB>
    static auto LowerBound(TB& B, Integer Row) {
        return std::lower_bound(B.Entries.begin(), B.Entries.end(), Row,
                                [](const TEntry& E, Integer R) { return E.Row < R; });
    }

    std::vector<TBlock> FBlocks; // ascending, none empty
};
