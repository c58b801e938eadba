// The node rows of a grid with their enclosing nodes, followed over the rows
// taken out.

#include "grid/NodeRowIndex.h"

#include <algorithm>

void TNodeRowIndex::Forget() {
    FKnown = false;
    FColumn = -1;
    FRows.clear();
    FEnclosing.clear();
}

void TNodeRowIndex::Make(std::vector<Integer> Rows, Integer Column) {
    FRows = std::move(Rows);
    FEnclosing.assign(FRows.size(), Unknown);
    FColumn = Column;
    FKnown = true;
}

void TNodeRowIndex::RowsLeft(Integer From, const std::function<Integer(Integer)>& NewRow) {
    if (!FKnown) return;
    const Integer First = Integer(std::lower_bound(FRows.begin(), FRows.end(), From) - FRows.begin());
    const Integer Count = Integer(FRows.size());
    // Where each entry from First on went, -1 when its row left.
    std::vector<Integer> NewPos(size_t(Count - First), -1);
    Integer Kept = First;
    Integer Last = First > 0 ? FRows[size_t(First - 1)] : -1;
    for (Integer i = First; i < Count; ++i) {
        const Integer Row = FRows[size_t(i)];
        const Integer To = NewRow(Row);
        if (To < 0) continue;
        // Rows that only left keep the others in order.
        if (To > Row || To <= Last) return Forget();
        FRows[size_t(Kept)] = To;
        FEnclosing[size_t(Kept)] = FEnclosing[size_t(i)];
        NewPos[size_t(i - First)] = Kept++;
        Last = To;
    }
    FRows.resize(size_t(Kept));
    FEnclosing.resize(size_t(Kept));
    // An entry whose enclosing node left has it found again when asked.
    for (Integer i = First; i < Kept; ++i)
        if (Integer& E = FEnclosing[size_t(i)]; E >= First)
            E = NewPos[size_t(E - First)] >= 0 ? NewPos[size_t(E - First)] : Unknown;
}

void TNodeRowIndex::RowsCameIn(Integer From, const std::function<Integer(Integer)>& NewRow) {
    if (!FKnown) return;
    for (auto Pos = size_t(std::lower_bound(FRows.begin(), FRows.end(), From) - FRows.begin());
         Pos < FRows.size(); ++Pos) {
        FRows[Pos] = NewRow(FRows[Pos]);
        FEnclosing[Pos] = Unknown;
    }
}

void TNodeRowIndex::BlocksExchanged(Integer First, Integer FirstCount, Integer Second, Integer SecondCount) {
    if (!FKnown) return;
    const auto PosOf = [this](Integer Row) {
        return Integer(std::lower_bound(FRows.begin(), FRows.end(), Row) - FRows.begin());
    };
    const Integer A0 = PosOf(First), A1 = PosOf(First + FirstCount);
    const Integer B0 = PosOf(Second), B1 = PosOf(Second + SecondCount);
    const Integer FirstNodes = A1 - A0, SecondNodes = B1 - B0;
    // Each region's entries take their new rows where they stand; an
    // enclosing entry in the same region moves with it (an enclosing entry
    // comes before the entry, so one at or after the region's start is in
    // it), one before the range stays (none lies in another region).
    // Plain pointers: a block moving far passes many entries, each looked
    // at once without a call.
    Integer* const Rows = FRows.data();
    Integer* const Enclosing = FEnclosing.data();
    const auto Shift = [Rows, Enclosing](Integer From, Integer Past, Integer RowShift, Integer PosShift) {
        for (Integer p = From; p < Past; ++p) {
            Rows[p] += RowShift;
            if (Enclosing[p] >= From) Enclosing[p] += PosShift;
        }
    };
    Shift(A0, A1, Second + SecondCount - FirstCount - First, B1 - A1);
    if (FirstCount != SecondCount || FirstNodes != SecondNodes)
        Shift(A1, B0, SecondCount - FirstCount, SecondNodes - FirstNodes);
    Shift(B0, B1, First - Second, A0 - B0);
    // Then the regions change places as blocks: the second block's entries,
    // those between, the first block's.
    const auto Reorder = [&](Integer* Entries) {
        if (FirstNodes == SecondNodes) {
            std::swap_ranges(Entries + A0, Entries + A1, Entries + B0);
        } else {
            std::rotate(Entries + A0, Entries + B0, Entries + B1);
            std::rotate(Entries + A0 + SecondNodes, Entries + A0 + SecondNodes + FirstNodes, Entries + B1);
        }
    };
    Reorder(Rows);
    Reorder(Enclosing);
}

Integer TNodeRowIndex::EnclosingPos(Integer Pos, const TReach& Reach) {
    if (FEnclosing[size_t(Pos)] != Unknown) return FEnclosing[size_t(Pos)];
    // An entry that does not cover the row is passed by way of its own
    // enclosing entry: the entries between them cover neither. The entries
    // whose enclosing one is still unknown wait on a stack, not in calls.
    std::vector<Integer> Pending{Pos};
    while (!Pending.empty()) {
        const Integer Entry = Pending.back();
        const Integer Row = FRows[size_t(Entry)];
        Integer Before = Entry - 1;
        bool Waiting = false;
        while (Before >= 0 && Reach(FRows[size_t(Before)]) < Row) {
            if (FEnclosing[size_t(Before)] == Unknown) {
                Pending.push_back(Before);
                Waiting = true;
                break;
            }
            Before = FEnclosing[size_t(Before)];
        }
        if (Waiting) continue;
        FEnclosing[size_t(Entry)] = Before;
        Pending.pop_back();
    }
    return FEnclosing[size_t(Pos)];
}

void TNodeRowIndex::ForEachEnclosing(Integer Real, const TReach& Reach,
                                     const std::function<bool(Integer)>& Visit) {
    Integer Pos = Integer(std::lower_bound(FRows.begin(), FRows.end(), Real) - FRows.begin()) - 1;
    while (Pos >= 0) {
        const Integer Row = FRows[size_t(Pos)];
        if (Reach(Row) >= Real && !Visit(Row)) return;
        Pos = EnclosingPos(Pos, Reach);
    }
}
