/*
 * Keeps a shown flag per column and converts between real column indexes and the indexes the shown
 * columns are displayed at. The conversions rest on a binary indexed tree of shown counts, built
 * on the first count asked for and then kept in step as flags are flipped, appended, moved or cut
 * from the end. Insertions and removals further in hand the flags to Edit instead. Columns beyond
 * the recorded flags count as shown, so the record may be shorter than the grid.
 */
#include "grid/ColumnVisibility.h"

#include <algorithm>

namespace {

Integer LowBit(Integer i) {
    return i & -i;
}

} // namespace

void TColumnVisibility::Build() const {
    const Integer N = Integer(FShown.size());
    FTree.assign(size_t(N) + 1, 0);
    for (Integer i = 1; i <= N; ++i) {
        FTree[size_t(i)] += FShown[size_t(i - 1)] ? 1 : 0;
        // A node's count is complete when its turn comes, so passing it on once to the next node
        // covering it builds the tree in one pass: 1 goes into 2, then 2 and 3 go into 4.
        if (const Integer Up = i + LowBit(i); Up <= N) FTree[size_t(Up)] += FTree[size_t(i)];
    }
    FTreeKnown = true;
}

Integer TColumnVisibility::ShownBefore(Integer Count) const {
    if (!FTreeKnown) Build();
    const Integer N = Integer(FShown.size());
    // Columns past the record are shown.
    Integer Shown = std::max(Count - N, 0);
    // For the first 6 columns this adds nodes 6 and 4. A negative Count adds nothing and gives 0.
    for (Integer i = std::min(Count, N); i > 0; i -= LowBit(i))
        Shown += FTree[size_t(i)];
    return Shown;
}

// The reverse of ShownBefore: the real index of the shown column with Rank shown ones before it.
// With flags shown, hidden, shown, Rank 1 takes step 2 (its count 1 <= 1, Rank becomes 0), refuses
// step 1 and gives column 2. Rank has to be below the recorded shown count, or the result is the
// record's length.
Integer TColumnVisibility::ShownAt(Integer Rank) const {
    if (!FTreeKnown) Build();
    const Integer N = Integer(FShown.size());
    Integer Step = 1;
    while (Step * 2 <= N)
        Step *= 2;
    // The last position whose prefix holds at most Rank shown columns.
    Integer Position = 0;
    for (; Step > 0; Step /= 2)
        if (Position + Step <= N && FTree[size_t(Position + Step)] <= Rank) {
            Position += Step;
            Rank -= FTree[size_t(Position)];
        }
    return Position;
}

void TColumnVisibility::Add(Integer Real, Integer Delta) {
    const Integer N = Integer(FShown.size());
    for (Integer i = Real + 1; i <= N; i += LowBit(i))
        FTree[size_t(i)] += Delta;
}

void TColumnVisibility::Append(bool Value) {
    FShown.push_back(Value);
    if (!FTreeKnown) return;
    // The new entry counts the columns its range covers: the ones before it
    // in the range, and itself.
    const Integer i = Integer(FShown.size());
    // FShown already holds the new flag, but both sums read nodes before i, so the node still to
    // be pushed is not touched.
    FTree.push_back(ShownBefore(i - 1) - ShownBefore(i - LowBit(i)) + (Value ? 1 : 0));
}

void TColumnVisibility::SetShown(Integer Real, bool Value) {
    // An unchanged flag has to stop here, as Add would otherwise count the column a second time.
    if (Real < 0 || Real >= Integer(FShown.size()) || FShown[size_t(Real)] == Value) return;
    FShown[size_t(Real)] = Value;
    if (FTreeKnown) Add(Real, Value ? 1 : -1);
}

void TColumnVisibility::Insert(Integer At, Integer Count) {
    if (Count <= 0) return;
    if (At >= Integer(FShown.size())) {
        for (Integer k = 0; k < Count; ++k)
            Append(true);
        return;
    }
    Edit([&](std::vector<bool>& Shown) {
        Shown.insert(Shown.begin() + std::max(At, 0), size_t(Count), true);
    });
}

void TColumnVisibility::Erase(Integer At, Integer Count) {
    const Integer N = Integer(FShown.size());
    At = std::clamp(At, 0, N);
    Count = std::clamp(Count, 0, N - At);
    if (Count == 0) return;
    // Taken from the end, the entries before keep their counts.
    if (At + Count == N) {
        Resize(At);
        return;
    }
    Edit([&](std::vector<bool>& Shown) { Shown.erase(Shown.begin() + At, Shown.begin() + At + Count); });
}

void TColumnVisibility::Resize(Integer Length) {
    Length = std::max(Length, 0);
    while (Integer(FShown.size()) < Length)
        Append(true);
    if (Integer(FShown.size()) > Length) {
        FShown.resize(size_t(Length));
        // A node covers positions up to its own index and none after it, so cutting the tail
        // leaves the remaining counts right.
        if (FTreeKnown) FTree.resize(size_t(Length) + 1);
    }
}

void TColumnVisibility::Move(Integer From, Integer To) {
    const Integer N = Integer(FShown.size());
    if (From < 0 || To < 0 || std::max(From, To) >= N || From == To) return;
    // Only the places between the two change their flags.
    const Integer Low = std::min(From, To), High = std::max(From, To);
    std::vector<bool> Before(FShown.begin() + Low, FShown.begin() + High + 1);
    const bool Moving = FShown[size_t(From)];
    if (From < To)
        for (Integer c = From; c < To; ++c)
            FShown[size_t(c)] = FShown[size_t(c + 1)];
    else
        for (Integer c = From; c > To; --c)
            FShown[size_t(c)] = FShown[size_t(c - 1)];
    FShown[size_t(To)] = Moving;
    if (!FTreeKnown) return;
    for (Integer c = Low; c <= High; ++c)
        if (const bool Now = FShown[size_t(c)]; Now != Before[size_t(c - Low)]) Add(c, Now ? 1 : -1);
}

Integer TColumnVisibility::RealIndex(Integer Displayed, Integer All) const {
    if (Displayed < 0 || Displayed >= All) return Displayed;
    if (Displayed >= ShownBefore(All)) return Displayed;
    const Integer Recorded = ShownBefore(Integer(FShown.size()));
    if (Displayed < Recorded) return ShownAt(Displayed);
    // With 4 recorded columns, one of them hidden, 3 are shown; displayed column 5 is then real
    // column 4 + (5 - 3) = 6.
    return Integer(FShown.size()) + (Displayed - Recorded);
}

Integer TColumnVisibility::DisplayedIndex(Integer Real, Integer All) const {
    if (Real < 0 || Real >= All) return Real;
    // A hidden column gets the displayed index of the next shown column after it.
    return ShownBefore(Real);
}
