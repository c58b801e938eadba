#pragma once
// Where each chunk of a sequence cut into chunks starts: running totals over
// the chunk sizes (a Fenwick tree). A chunk growing or shrinking, a chunk's
// start and the chunk holding a position each cost O(log chunks), so that a
// store putting one entry in or taking one out does not renumber every chunk
// after it. Adding a chunk at the end costs as much; adding or removing one
// elsewhere rebuilds the totals in O(chunks).

#include "rtl/Types.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class TChunkStarts {
public:
    // Room for Count chunks: until the count passes it, Reset and Append
    // allocate nothing and so cannot fail.
    void Reserve(size_t Count) {
        if (Count + 1 > FTree.capacity()) FTree.reserve(std::max(Count + 1, 2 * FTree.capacity()));
    }
    // The totals afresh for Count chunks, chunk i holding SizeOf(i) entries.
    template <class F>
    void Reset(size_t Count, F SizeOf) {
        FTree.assign(Count + 1, 0);
        FTotal = 0;
        for (size_t i = 1; i <= Count; ++i) {
            const Integer Size = Integer(SizeOf(i - 1));
            FTotal += Size;
            FTree[i] += Size;
            if (const size_t Up = i + Low(i); Up <= Count) FTree[Up] += FTree[i];
        }
    }
    void Clear() {
        FTree.clear();
        FTotal = 0;
    }
    size_t Chunks() const { return FTree.empty() ? 0 : FTree.size() - 1; }
    Integer Total() const { return FTotal; }

    // A new last chunk of Size entries.
    void Append(Integer Size) {
        if (FTree.empty()) FTree.push_back(0);
        const size_t i = FTree.size();
        // Node i covers the chunks i - Low(i) + 1 .. i: the new one and the
        // totals of the older ones in that range.
        FTree.push_back(Size + Before(i - 1) - Before(i - Low(i)));
        FTotal += Size;
    }
    // Chunk Chunk grew (Delta > 0) or shrank.
    void Add(size_t Chunk, Integer Delta) {
        for (size_t i = Chunk + 1; i < FTree.size(); i += Low(i))
            FTree[i] += Delta;
        FTotal += Delta;
    }
    // The entries before chunk Chunk (Chunk <= Chunks()).
    Integer Start(size_t Chunk) const { return Before(Chunk); }
    // The chunk holding position Pos (0 <= Pos < Total()); empty chunks are
    // passed over.
    size_t Find(Integer Pos) const {
        size_t At = 0;
        size_t Step = 1;
        while (Step * 2 < FTree.size())
            Step *= 2;
        for (; Step > 0; Step /= 2)
            if (At + Step < FTree.size() && FTree[At + Step] <= Pos) {
                At += Step;
                Pos -= FTree[At];
            }
        return At;
    }

private:
    static size_t Low(size_t i) { return i & (~i + 1); }
    // The entries in the first Count chunks.
    Integer Before(size_t Count) const {
        Integer Sum = 0;
        for (size_t i = Count; i > 0; i -= Low(i))
            Sum += FTree[i];
        return Sum;
    }

    std::vector<Integer> FTree; // FTree[i] sums chunks i - Low(i) .. i - 1
    Integer FTotal = 0;
};
