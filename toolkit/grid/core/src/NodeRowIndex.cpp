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
    // The entries between keep their rows and places when the blocks are of
    // one size and hold as many nodes.
    const bool BetweenStay = FirstCount == SecondCount && A1 - A0 == B1 - B0;
    // The entries of the range as they come: the second block's, those
    // between, the first block's. An enclosing entry in the same region
    // moves with it; one before the range stays (none lies in another
    // region or after it).
    std::vector<Integer> Rows, Enclosing;
    const auto Take = [&](Integer From, Integer Past, Integer RowShift, Integer PosShift) {
        for (Integer p = From; p < Past; ++p) {
            Rows.push_back(FRows[size_t(p)] + RowShift);
            const Integer E = FEnclosing[size_t(p)];
            Enclosing.push_back(E >= From && E < Past ? E + PosShift : E);
        }
    };
    const Integer SecondAt = A0, BetweenAt = A0 + (B1 - B0), FirstAt = BetweenAt + (B0 - A1);
    Take(B0, B1, First - Second, SecondAt - B0);
    if (!BetweenStay) Take(A1, B0, SecondCount - FirstCount, BetweenAt - A1);
    Take(A0, A1, Second + SecondCount - FirstCount - First, FirstAt - A0);
    const auto Put = [&](size_t From, size_t Count, Integer At) {
        std::copy_n(Rows.begin() + std::ptrdiff_t(From), Count, FRows.begin() + At);
        std::copy_n(Enclosing.begin() + std::ptrdiff_t(From), Count, FEnclosing.begin() + At);
    };
    if (BetweenStay) {
        Put(0, size_t(B1 - B0), SecondAt);
        Put(size_t(B1 - B0), size_t(A1 - A0), FirstAt);
    } else {
        Put(0, Rows.size(), A0);
    }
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
