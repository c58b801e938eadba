#pragma once
// The hidden-row store: one TGridItem per hidden row, in ascending real
// index. The entries are held in chunks of at most a few thousand, with
// running totals of their sizes, so that putting an entry in, taking one out
// and looking one up by position or by real index cost a search over the
// chunks and a shift within one chunk, and no chunk after it is renumbered:
// showing or hiding rows one at a time stays linear in the rows however many
// are hidden.
// The entries live in blocks of the store's own, so that hiding a million
// rows costs a thousand allocations, not a million; the blocks go back to
// the heap when the store empties, and once it holds less than a quarter of
// what its blocks can, its entries move into as few blocks as they fill, so
// that a store that once held a million entries does not keep their memory
// for the few that stay. No entry pointer is kept over a deletion.
// Rows put in or taken out of the grid renumber the entries after them: a
// chunk wholly after the edit takes the change as a shift of its own, added
// to its entries' indexes only when one of them is handed out, so that a row
// edit costs a search and the entries of the chunk it falls in, not every
// entry after it. An entry handed out has its index written; no entry
// pointer is kept over a renumbering.

#include "grid/GridItem.h"
#include "grid/HiddenMergeIndex.h"
#include "rtl/ChunkStarts.h"

#include <memory>
#include <vector>

class THiddenRowStore {
public:
    THiddenRowStore() = default;
    THiddenRowStore(const THiddenRowStore&) = delete;
    THiddenRowStore& operator=(const THiddenRowStore&) = delete;
    ~THiddenRowStore() { Clear(); }

    Integer Count() const { return FCount; }
    // The entry at Pos (0 .. Count - 1).
    TGridItem* Items(Integer Pos) const;
    // A new empty entry at Pos (0 .. Count); the caller gives it its index,
    // which must keep the store ascending.
    TGridItem* Insert(Integer Pos);
    // One new entry per position, the i-th at Positions[i] of the grown store
    // (ascending): a few among many one at a time, more in one pass over the
    // store.
    std::vector<TGridItem*> InsertItems(const std::vector<Integer>& Positions);
    // Frees the entry at Pos, or those at Positions (ascending): a few among
    // many one at a time, more in one pass over the store.
    void Delete(Integer Pos);
    void DeleteItems(const std::vector<Integer>& Positions);
    void Clear();

    // Every entry at real index Idx or after moves By indexes: By rows were
    // put in (or, By < 0, taken out) before it.
    void ShiftFrom(Integer Idx, Integer By);
    // Every entry loses one index per index of Gone (ascending, none of them
    // an entry's) below its own: those rows left the grid.
    void CloseUp(const std::vector<Integer>& Gone);
    // One row came in before each index of Before (ascending, an index as
    // often as rows came in before it, none of them an entry's): every
    // entry gains one index per row that came in below it.
    void OpenUp(const std::vector<Integer>& Before);

    // The position of the first entry whose real index is Idx or more.
    Integer LowerBound(Integer Idx) const;
    // The number of entries with at most ARow shown rows before them: entry i
    // has Idx - i shown rows before it, which never falls along the store.
    Integer CountWithShownBefore(Integer ARow) const;
    // The entries the store's blocks can hold.
    size_t Capacity() const { return FBlocks.size() * BlockSlots; }

    // The hidden cells of each merge.
    const THiddenMergeIndex& Merges() const { return FMerges; }
    // Calls Visit(Entry) for every entry in order, its cells to be read
    // only and its index not to be relied on.
    template <class F>
    void ForEachEntry(F Visit) const {
        for (const TChunk& Chunk : FChunks)
            for (const TGridItem* Item : Chunk.Items)
                Visit(Item);
    }

private:
    struct TChunk {
        std::vector<TGridItem*> Items;
        // Added to the index of each entry, not yet written into them.
        mutable Integer Shift = 0;
    };
    static constexpr size_t ChunkLimit = 2048;

    // Whether Runs runs of entries put in or taken out one run at a time,
    // each a shift within the chunks it reaches, cost less than cutting the
    // whole store afresh.
    bool FewAmongMany(size_t Runs) const { return Runs * ChunkLimit < size_t(FCount); }
    // Length new entries from Pos (0 .. Count) on, and the Length entries
    // from Pos on freed: a shift within each chunk the run reaches.
    std::vector<TGridItem*> InsertRun(Integer Pos, Integer Length);
    void DeleteRun(Integer Pos, Integer Length);
    // The chunk holding position Pos (< Count).
    size_t Locate(Integer Pos) const;
    // The first position in chunk order for which Before(Idx, Pos), or
    // Before(Idx), fails (Idx the entry's real index); Before must hold for a prefix of the store.
    template <class P>
    Integer PartitionPoint(P Before) const;
    // The chunk's shift written into its entries.
    void Settle(const TChunk& Chunk) const;
    // The entries at positions From .. Past - 1 move By indexes.
    void ShiftPositions(Integer From, Integer Past, Integer By);
    // The running totals afresh, after a chunk came or went.
    void Recount();
    // Cuts the entries of Flat into chunks afresh; on a failure the store
    // is left as it was.
    void Rebuild(const std::vector<TGridItem*>& Flat);

    // An entry made in a free slot, and an entry destroyed and its slot
    // freed; once no entry is left every block is given back.
    TGridItem* NewItem();
    void FreeItem(TGridItem* Item) noexcept;
    void ReleaseSlot(void* Slot) noexcept;
    void ReleaseBlocksWhenEmpty() noexcept;
    // After a deletion: frees every block when the store is empty, and moves
    // the entries into fewer blocks when they fill less than a quarter.
    void ShrinkBlocks() noexcept;

    union TSlot {
        TSlot* Next;
        alignas(TGridItem) unsigned char Bytes[sizeof(TGridItem)];
    };
    static constexpr size_t BlockSlots = 512;

    std::vector<TChunk> FChunks;
    TChunkStarts FStarts; // where each chunk starts
    Integer FCount = 0;
    std::vector<std::unique_ptr<TSlot[]>> FBlocks;
    size_t FBlockUsed = 0; // slots of the newest block handed out
    TSlot* FFreeSlots = nullptr;
    THiddenMergeIndex FMerges{*this};
};
