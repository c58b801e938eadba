#pragma once
// A set of line indexes (the rows holding selected cells) that lines put in
// or taken out before them renumber in a logarithmic number of steps. Each
// line is known by a handle that stays while its index changes; the lines
// stand in a tree (a treap) in index order, each holding only its distance
// from the line before it, so that moving every line from an index on
// changes one distance instead of every index after it.

#include "rtl/Types.h"

#include <cstdint>
#include <vector>

class TLineTree {
public:
    using THandle = Integer;
    static constexpr THandle None = -1;

    // The line at Index, or None.
    THandle Find(Integer Index) const;
    // The first line at or after Index, or None.
    THandle FirstFrom(Integer Index) const;
    // The line after Line in index order, or None.
    THandle Next(THandle Line) const;
    Integer IndexOf(THandle Line) const;
    // A new line at Index, where none stands.
    THandle Insert(Integer Index);
    // The line leaves; its handle may be given out again.
    void Erase(THandle Line);
    // The line leaves the order, keeping its handle, to be attached again at
    // another index (where none stands) or released.
    void Detach(THandle Line);
    void Attach(THandle Line, Integer Index);
    void Release(THandle Line);
    // Every line at or after From moves by Delta. Moving down, the lines
    // moved must stay after the others: the first of them must lie at least
    // -Delta indexes after the last line before it.
    void Shift(Integer From, Integer Delta);
    void Clear();

private:
    struct TNode {
        THandle Left = None, Right = None, Parent = None;
        std::uint32_t Priority = 0;
        // The distance from the line before (the first line: its index), and
        // the distances of the lines under this node, itself included.
        Int64 Gap = 0, Sum = 0;
    };
    Int64 SumOf(THandle Line) const { return Line == None ? 0 : FNodes[size_t(Line)].Sum; }
    void Update(THandle Line);
    // Splits the tree Root, whose lines count from Base, into the lines
    // before Index and the others.
    void Split(THandle Root, Int64 Index, Int64 Base, THandle& Before, THandle& From);
    THandle Merge(THandle Before, THandle After);
    THandle Leftmost(THandle Root) const;
    // The line's distance from the one before it grows by Delta, its tree's
    // sums along.
    void AddToGap(THandle Line, Int64 Delta);

    std::vector<TNode> FNodes;
    std::vector<THandle> FFree;
    THandle FRoot = None;
    std::uint32_t FSeed = 2463534242u;
};
