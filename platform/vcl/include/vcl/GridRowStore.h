#pragma once
// The rows of a string grid's cells: the store behind TStringGrid.

#include "rtl/ChunkStarts.h"
#include "rtl/Types.h"
#include "vcl/GridCellRow.h"

#include <vector>

// The rows of cells, each behind one pointer (null for a row never
// written), held in chunks of at most a few thousand pointers, with
// running totals of their sizes. Inserting or deleting a row shifts the
// pointers of one chunk and updates the totals; no cell moves and no
// chunk after it is renumbered. Rows at or past Size() are blank.
class TGridRowStore {
public:
    TGridRowStore() = default;
    TGridRowStore(const TGridRowStore&) = delete;
    TGridRowStore& operator=(const TGridRowStore&) = delete;
    ~TGridRowStore();

    Integer Size() const { return FSize; }
    // The row at Index, or null when nothing is stored there. Reads row
    // by row stay in the chunk found last without a call.
    TGridCellRow* Find(Integer Index) const {
        if (FLast < FChunks.size() && Index >= FLastStart) {
            const std::vector<TGridCellRow*>& Rows = FChunks[FLast].Rows;
            if (size_t(Index - FLastStart) < Rows.size()) return Rows[size_t(Index - FLastStart)];
        }
        return FindElsewhere(Index);
    }
    // The row at Index, created when missing (the store grows to hold it)
    // with room for Reserve cells.
    TGridCellRow& Get(Integer Index, Integer Reserve);
    // Count blank rows at Index; nothing happens at or past Size().
    void Insert(Integer Index, Integer Count);
    // Frees the rows Index .. Index + Count - 1 (those stored) and closes the gap.
    void Erase(Integer Index, Integer Count);
    // Frees the listed rows (ascending) and closes the gaps in one pass.
    void EraseList(const std::vector<Integer>& Rows);
    // Frees the row at Index, which stays as a blank row.
    void Clear(Integer Index);
    // Hands the row at Index over to the caller (null when none is
    // stored); the row stays blank.
    TGridCellRow* Release(Integer Index);
    // Stores Row at Index (growing to hold it) and frees the one it replaces.
    void Reset(Integer Index, TGridCellRow* Row);
    // Grows to at least Count rows.
    void Grow(Integer Count);
    // Moves rows From .. From + Count - 1 to start at To (counted after
    // they left), all below Size(). A block within one chunk leaves it
    // for the chunk at its new place, the rows between keeping theirs:
    // the move costs the block and two chunks, however far it goes.
    // Answers false, moving nothing, for a block reaching over more than
    // one chunk.
    bool MoveWithinChunks(Integer From, Integer Count, Integer To);
    // The pointers of rows First .. First + Count - 1 (all below Size()),
    // and writing them back in another order.
    std::vector<TGridCellRow*> Take(Integer First, Integer Count) const;
    void Put(Integer First, const std::vector<TGridCellRow*>& Rows);
    // Calls F(row) for every stored row.
    template <class F>
    void ForEach(F&& Fn) {
        for (auto& Chunk : FChunks)
            for (TGridCellRow* Row : Chunk.Rows)
                if (Row) Fn(*Row);
    }

private:
    struct TChunk {
        std::vector<TGridCellRow*> Rows;
    };
    TGridCellRow* FindElsewhere(Integer Index) const;
    // The chunk holding row Index (< Size()), and the first row of a
    // chunk (of the one found last at no cost).
    size_t Locate(Integer Index) const;
    Integer StartOf(size_t Chunk) const;
    // Makes a chunk start at row Index (<= Size()) and returns it
    // (FChunks.size() for Size()).
    size_t SplitAt(Integer Index);
    // Joins chunk Index with the one before when both are small.
    void MergeSmall(size_t Index);
    // Drops empty chunks and joins small neighbours.
    void JoinSmallChunks();
    // The running totals afresh, after chunks came or went (room for
    // them is reserved before, so this cannot fail).
    void Recount();

    static constexpr size_t NoChunk = size_t(-1);
    std::vector<TChunk> FChunks;
    TChunkStarts FStarts; // where each chunk starts
    Integer FSize = 0;
    // The chunk found last and its first row: cell reads go row by row.
    mutable size_t FLast = NoChunk;
    mutable Integer FLastStart = 0;
};
