// The rows of a string grid's cells, in chunks of row pointers.

#include "vcl/GridRowStore.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

// Chunks hold between one and 2 * ChunkRows row pointers; a chunk that grows
// past that is halved, and a small chunk left by a deletion joins the one
// before it.

namespace {
// Keeps pointers to a string grid's cell rows in a list of chunks, so that a small insertion or
// deletion shifts the pointers of one chunk and not those of the whole grid. The store owns the
// rows, and a null pointer stands for a row with no cells stored. Locate turns a row index into a
// chunk through FStarts, which mirrors the chunk sizes, and remembers its last hit in FLast and
// FLastStart. An edit therefore has to bring FStarts, FSize and that remembered hit back in step
// with FChunks before the next lookup.
constexpr Integer ChunkRows = 1024;
}

TGridRowStore::~TGridRowStore() {
    for (auto& Chunk : FChunks)
        for (TGridCellRow* Row : Chunk.Rows)
            delete Row;
}

// Index must lie within the store. The remembered chunk is tried first, then the one after it, and
// FStarts is searched when both miss.
size_t TGridRowStore::Locate(Integer Index) const {
    if (FLast < FChunks.size()) {
        const Integer End = FLastStart + Integer(FChunks[FLast].Rows.size());
        if (FLastStart <= Index && Index < End) return FLast;
        // Makes a walk down the rows cheap: with chunks starting at 0 and 1024 and the first one
        // remembered, index 1024 moves on to the second without a search.
        if (Index >= End && FLast + 1 < FChunks.size() &&
            Index < End + Integer(FChunks[FLast + 1].Rows.size())) {
            FLastStart = End;
            return ++FLast;
        }
    }
    FLast = FStarts.Find(Index);
    FLastStart = FStarts.Start(FLast);
    return FLast;
}

// Right after Locate this reads the remembered start, so the pair costs a single lookup.
Integer TGridRowStore::StartOf(size_t Chunk) const {
    return Chunk == FLast ? FLastStart : FStarts.Start(Chunk);
}

// Needed whenever chunks are added, removed or renumbered, since FStarts and FLast refer to them
// by position. A change of size alone can use FStarts.Add instead.
void TGridRowStore::Recount() {
    FStarts.Reset(FChunks.size(), [this](size_t C) { return FChunks[C].Rows.size(); });
    FLast = NoChunk;
}

// Makes Index the first row of a chunk and returns that chunk's number, or the number of chunks
// when Index is at or past the end. Row indexes and FSize stay the same.
size_t TGridRowStore::SplitAt(Integer Index) {
    if (Index >= FSize) return FChunks.size();
    const size_t C = Locate(Index);
    const Integer Offset = Index - StartOf(C);
    if (Offset == 0) return C;
    FStarts.Reserve(FChunks.size() + 1);
    TChunk Tail;
    // The tail is copied and put in place before the old chunk is cut, so an allocation that fails
    // here loses no row.
    Tail.Rows.assign(FChunks[C].Rows.begin() + Offset, FChunks[C].Rows.end());
    FChunks.insert(FChunks.begin() + std::ptrdiff_t(C) + 1, std::move(Tail));
    FChunks[C].Rows.resize(size_t(Offset));
    Recount();
    return C + 1;
}

void TGridRowStore::MergeSmall(size_t Index) {
    if (Index == 0 || Index >= FChunks.size()) return;
    auto& Before = FChunks[Index - 1].Rows;
    auto& After = FChunks[Index].Rows;
    // The limit is half of what a chunk may hold. A joined chunk of 1024 rows can take an
    // insertion of another 1024 and still not pass 2048, so joining does not lead straight to a
    // new split.
    if (Integer(Before.size() + After.size()) > ChunkRows) return;
    try {
        Before.insert(Before.end(), After.begin(), After.end());
    } catch (const std::bad_alloc&) {
        // Joining is tidying only: without the room, the chunks stay apart,
        // each whole, and the edit that asked is done all the same.
        return;
    }
    FChunks.erase(FChunks.begin() + std::ptrdiff_t(Index));
    Recount();
}

// Null means either an index outside the store or a row with no cells stored; callers can't tell
// the two apart.
TGridCellRow* TGridRowStore::FindElsewhere(Integer Index) const {
    if (Index < 0 || Index >= FSize) return nullptr;
    const size_t C = Locate(Index);
    return FChunks[C].Rows[size_t(Index - StartOf(C))];
}

TGridCellRow& TGridRowStore::Get(Integer Index, Integer Reserve) {
    if (TGridCellRow* Row = Find(Index)) return *Row;
    // The row is made before the store grows and stays with the unique_ptr until its pointer is in
    // place, so it is freed if Grow throws.
    auto Fresh = std::make_unique<TGridCellRow>();
    Fresh->reserve(size_t(Reserve));
    Grow(Index + 1);
    const size_t C = Locate(Index);
    FChunks[C].Rows[size_t(Index - StartOf(C))] = Fresh.get();
    return *Fresh.release();
}

void TGridRowStore::Grow(Integer Count) {
    if (FSize >= Count) return;
    // The new chunks and room for them first: should anything fail, the
    // store keeps its size.
    const Integer IntoLast =
        FChunks.empty() ? 0 : std::clamp(ChunkRows - Integer(FChunks.back().Rows.size()), 0, Count - FSize);
    const Integer Rest = Count - FSize - IntoLast;
    std::vector<TChunk> Fresh(size_t((Rest + ChunkRows - 1) / ChunkRows));
    for (size_t B = 0; B < Fresh.size(); ++B) {
        // Full room even for a short last chunk, so that later growth can fill it up without
        // moving its pointers.
        Fresh[B].Rows.reserve(size_t(ChunkRows));
        Fresh[B].Rows.assign(size_t(std::min(ChunkRows, Rest - Integer(B) * ChunkRows)), nullptr);
    }
    FChunks.reserve(FChunks.size() + Fresh.size());
    FStarts.Reserve(FChunks.size() + Fresh.size());
    if (IntoLast > 0) {
        auto& Rows = FChunks.back().Rows;
        Rows.insert(Rows.end(), size_t(IntoLast), nullptr);
        FStarts.Add(FChunks.size() - 1, IntoLast);
    }
    for (TChunk& Chunk : Fresh) {
        FStarts.Append(Integer(Chunk.Rows.size()));
        FChunks.push_back(std::move(Chunk));
    }
    FSize = Count;
}

// An insertion at or past the end does nothing: rows there exist only once Grow reaches them. The
// new rows are null pointers.
void TGridRowStore::Insert(Integer Index, Integer Count) {
    if (Count <= 0 || Index >= FSize) return;
    // Everything that allocates comes first: once the store changes nothing
    // can fail, and a failure before leaves it as it was.
    if (Count <= ChunkRows) {
        const size_t C = Locate(Index);
        const Integer Offset = Index - StartOf(C);
        const size_t Grown = FChunks[C].Rows.size() + size_t(Count);
        const bool Halve = Integer(Grown) > 2 * ChunkRows;
        TChunk Tail;
        if (Halve) {
            // Also has to come before the reference to Rows is taken, because reserving may move
            // the chunks in memory.
            FChunks.reserve(FChunks.size() + 1);
            FStarts.Reserve(FChunks.size() + 1);
            Tail.Rows.reserve(Grown - Grown / 2);
        }
        // The insert itself changes nothing should it fail.
        auto& Rows = FChunks[C].Rows;
        Rows.insert(Rows.begin() + Offset, size_t(Count), nullptr);
        if (Halve) {
            // With 2000 rows and 100 more, the 2100 are cut into two chunks of 1050. An odd row
            // goes to the tail, as the room reserved for it allows.
            Tail.Rows.assign(Rows.begin() + std::ptrdiff_t(Grown / 2), Rows.end());
            Rows.resize(Grown / 2);
            FChunks.insert(FChunks.begin() + std::ptrdiff_t(C) + 1, std::move(Tail));
            Recount();
        } else {
            FStarts.Add(C, Count);
        }
    } else {
        // Large insertions get chunks of their own: 2500 rows make 1024, 1024 and 452. They go in
        // front of the chunk that SplitAt returns.
        std::vector<TChunk> Blank(size_t((Count + ChunkRows - 1) / ChunkRows));
        for (size_t B = 0; B < Blank.size(); ++B)
            Blank[B].Rows.assign(size_t(std::min(ChunkRows, Count - Integer(B) * ChunkRows)), nullptr);
        // Room for the chunk a split adds too; the split itself keeps every
        // row where it is, so the store is whole should it fail.
        FChunks.reserve(FChunks.size() + Blank.size() + 1);
        FStarts.Reserve(FChunks.size() + Blank.size() + 1);
        const size_t C = SplitAt(Index);
        FChunks.insert(FChunks.begin() + std::ptrdiff_t(C), std::make_move_iterator(Blank.begin()),
                       std::make_move_iterator(Blank.end()));
        Recount();
    }
    FSize += Count;
    FLast = NoChunk;
}

void TGridRowStore::Erase(Integer Index, Integer Count) {
    // Cuts the range at the end of the store: 5 rows from index 10 of 12 become 2. An index past
    // the end gives a negative count and returns.
    Count = std::min(Count, FSize - Index);
    if (Count <= 0) return;
    const size_t C = Locate(Index);
    const Integer Start = StartOf(C);
    if (Index + Count <= Start + Integer(FChunks[C].Rows.size())) {
        // Within one chunk: shift its pointers.
        auto& Rows = FChunks[C].Rows;
        auto First = Rows.begin() + (Index - Start);
        for (auto It = First; It != First + Count; ++It)
            delete *It;
        Rows.erase(First, First + Count);
        if (Rows.empty()) {
            // A chunk must hold at least one row, so an emptied one goes.
            FChunks.erase(FChunks.begin() + std::ptrdiff_t(C));
            Recount();
        } else {
            FStarts.Add(C, -Count);
            if (Integer(Rows.size()) < ChunkRows / 4) {
                // The following chunk is joined first. Joining chunk C to the one before it
                // removes C from the list, and C + 1 would then name a different chunk.
                MergeSmall(C + 1);
                MergeSmall(C);
            }
        }
    } else {
        // Across chunks: cut the range out as whole chunks.
        const size_t From = SplitAt(Index);
        // This second split adds a chunk after From at the earliest, so From stays valid. Erasing
        // 100 rows at 1000 from two chunks of 1024 gives 1000, 24, 76 and 948, of which the middle
        // two go.
        const size_t End = SplitAt(Index + Count);
        for (size_t K = From; K < End; ++K)
            for (TGridCellRow* Row : FChunks[K].Rows)
                delete Row;
        FChunks.erase(FChunks.begin() + std::ptrdiff_t(From), FChunks.begin() + std::ptrdiff_t(End));
        Recount();
        MergeSmall(From);
    }
    FSize -= Count;
    FLast = NoChunk;
}

// Rows must be ascending and free of repeats, since Next moves on only when the walk meets its
// index. Indexes past the end are ignored.
void TGridRowStore::EraseList(const std::vector<Integer>& Rows) {
    if (Rows.empty() || Rows.front() >= FSize) return;
    size_t Next = 0;
    Integer Removed = 0;
    size_t C = Locate(Rows.front());
    // Start keeps counting in the numbering from before the deletion, which is the one Rows uses.
    // FStarts is out of date during the walk and is rebuilt by JoinSmallChunks.
    for (Integer Start = StartOf(C); C < FChunks.size() && Next < Rows.size(); ++C) {
        auto& Line = FChunks[C].Rows;
        const Integer End = Start + Integer(Line.size());
        if (Rows[Next] >= End) {
            Start = End;
            continue;
        }
        // Rows before the first hit stay put, and later ones close up over the gaps. In a chunk
        // starting at 1024 with 1025 and 1027 to go, Kept starts at 1, row 1026 moves to slot 1
        // and row 1028 to slot 2.
        size_t Kept = size_t(Rows[Next] - Start);
        for (size_t i = Kept; i < Line.size(); ++i)
            if (Next < Rows.size() && Rows[Next] == Start + Integer(i)) {
                delete Line[i];
                ++Next;
            } else {
                Line[Kept++] = Line[i];
            }
        Removed += Integer(Line.size() - Kept);
        Line.resize(Kept);
        Start = End;
    }
    FSize -= Removed;
    JoinSmallChunks();
}

void TGridRowStore::JoinSmallChunks() {
    // Empty chunks go and small neighbours join, so that the chunks stay
    // few after most rows went. The room for the joined chunks comes first;
    // without it only the empty chunks go (joining is tidying only).
    std::vector<TChunk> Joined;
    try {
        size_t Kept = 0;
        // A trial run of the joining below, with the same test, to reserve room in each leading
        // chunk. Sizes 600, 0, 300 and 200 give 900 and 200, since 1100 would pass 1024, and Kept
        // ends at 2.
        for (size_t C = 0, Lead = 0, LeadSize = 0; C < FChunks.size(); ++C) {
            const size_t Size = FChunks[C].Rows.size();
            if (Size == 0) continue;
            if (Kept > 0 && Integer(LeadSize + Size) <= ChunkRows) {
                LeadSize += Size;
                FChunks[Lead].Rows.reserve(LeadSize);
            } else {
                Lead = C, LeadSize = Size;
                ++Kept;
            }
        }
        Joined.reserve(Kept);
    } catch (const std::bad_alloc&) {
        std::erase_if(FChunks, [](const TChunk& Chunk) { return Chunk.Rows.empty(); });
        Recount();
        return;
    }
    for (TChunk& Chunk : FChunks) {
        if (Chunk.Rows.empty()) continue;
        // Must decide exactly as the trial run did; otherwise the reserved room would not match
        // and the insertion could allocate halfway through.
        if (!Joined.empty() && Integer(Joined.back().Rows.size() + Chunk.Rows.size()) <= ChunkRows)
            Joined.back().Rows.insert(Joined.back().Rows.end(), Chunk.Rows.begin(), Chunk.Rows.end());
        else
            Joined.push_back(std::move(Chunk));
    }
    FChunks = std::move(Joined);
    Recount();
}

// Frees the row's cells but keeps its slot, so the rows after it keep their indexes.
void TGridRowStore::Clear(Integer Index) {
    if (Index >= FSize) return;
    const size_t C = Locate(Index);
    TGridCellRow*& Row = FChunks[C].Rows[size_t(Index - StartOf(C))];
    delete Row;
    Row = nullptr;
}

// Hands the row over to the caller, who must delete it or give it back; the slot stays, holding
// null.
TGridCellRow* TGridRowStore::Release(Integer Index) {
    if (Index >= FSize) return nullptr;
    const size_t C = Locate(Index);
    return std::exchange(FChunks[C].Rows[size_t(Index - StartOf(C))], nullptr);
}

// The store takes ownership of Row and deletes the one it replaces. A null past the end is dropped
// rather than growing the store for an empty row.
void TGridRowStore::Reset(Integer Index, TGridCellRow* Row) {
    if (!Row && Index >= FSize) return;
    Grow(Index + 1);
    const size_t C = Locate(Index);
    delete std::exchange(FChunks[C].Rows[size_t(Index - StartOf(C))], Row);
}

// Moves a block that lies in one chunk, and returns false with the rows untouched when it spans
// several. To is the index the block's first row has after the move.
bool TGridRowStore::MoveWithinChunks(Integer From, Integer Count, Integer To) {
    const size_t C = Locate(From);
    const Integer SourceStart = StartOf(C);
    if (From + Count > SourceStart + Integer(FChunks[C].Rows.size())) return false;
    // The block goes before the row that now stands at Target (or last).
    const Integer Target = To < From ? To : To + Count;
    const size_t D = Target < FSize ? Locate(Target) : FChunks.size() - 1;
    const Integer Offset = Target < FSize ? Target - StartOf(D) : Integer(FChunks[D].Rows.size());
    FLast = NoChunk;
    if (D == C) {
        auto& Rows = FChunks[C].Rows;
        const auto First = Rows.begin() + (From - SourceStart), At = Rows.begin() + Offset;
        if (At < First)
            std::rotate(At, First, First + Count);
        else
            std::rotate(First, First + Count, At);
        return true;
    }
    // Everything that allocates comes first, so that the move cannot fail
    // halfway: room for the halves of the chunk the block joins when it grows
    // too large, the block's pointers and room in that chunk.
    const Integer Joining = Integer(FChunks[D].Rows.size()) + Count;
    const bool Halve = Joining > 2 * ChunkRows;
    TChunk Tail;
    if (Halve) {
        FChunks.reserve(FChunks.size() + 1);
        FStarts.Reserve(FChunks.size() + 1);
        Tail.Rows.reserve(size_t(Joining + 1) / 2);
    }
    // The references to both chunks are taken after FChunks.reserve, which may move the chunks.
    auto& Source = FChunks[C].Rows;
    const auto First = Source.begin() + (From - SourceStart);
    const std::vector<TGridCellRow*> Block(First, First + Count);
    auto& Dest = FChunks[D].Rows;
    Dest.reserve(size_t(Joining));
    Source.erase(First, First + Count);
    Dest.insert(Dest.begin() + Offset, Block.begin(), Block.end());
    FStarts.Add(C, -Count);
    FStarts.Add(D, Count);
    size_t Joined = D;
    const bool SourceGone = Source.empty();
    if (SourceGone) {
        FChunks.erase(FChunks.begin() + std::ptrdiff_t(C));
        // Removing an emptied source chunk shifts the later ones down by one, the destination
        // among them when it came after.
        if (C < D) --Joined;
    }
    if (Halve) {
        auto& Rows = FChunks[Joined].Rows;
        const size_t Half = Rows.size() / 2;
        Tail.Rows.assign(Rows.begin() + std::ptrdiff_t(Half), Rows.end());
        Rows.resize(Half);
        FChunks.insert(FChunks.begin() + std::ptrdiff_t(Joined) + 1, std::move(Tail));
    }
    // The two FStarts.Add calls are enough unless a chunk was added or removed.
    if (SourceGone || Halve) Recount();
    return true;
}

// Copies the pointers, nulls included, and leaves the store as their owner. The whole range must
// lie within the store, as the walk stops on Count and not on the last chunk.
std::vector<TGridCellRow*> TGridRowStore::Take(Integer First, Integer Count) const {
    std::vector<TGridCellRow*> Rows;
    Rows.reserve(size_t(Count));
    if (Count <= 0) return Rows;
    size_t C = Locate(First);
    for (Integer Start = StartOf(C); Integer(Rows.size()) < Count;
         Start += Integer(FChunks[C++].Rows.size())) {
        const TChunk& Chunk = FChunks[C];
        // Above 0 in the first chunk alone; the later ones are read from their beginning.
        const Integer From = std::max<Integer>(First - Start, 0);
        const Integer To = std::min<Integer>(Integer(Chunk.Rows.size()), From + Count - Integer(Rows.size()));
        Rows.insert(Rows.end(), Chunk.Rows.begin() + From, Chunk.Rows.begin() + To);
    }
    return Rows;
}

// Writes over the pointers without deleting the old ones, so the caller must still account for
// those. The same pointers from Take in a new order meet that rule. The range must lie within the
// store.
void TGridRowStore::Put(Integer First, const std::vector<TGridCellRow*>& Rows) {
    if (Rows.empty()) return;
    size_t Done = 0;
    size_t C = Locate(First);
    for (Integer Start = StartOf(C); Done < Rows.size(); Start += Integer(FChunks[C++].Rows.size())) {
        TChunk& Chunk = FChunks[C];
        const Integer From = std::max<Integer>(First - Start, 0);
        const size_t N = std::min(Chunk.Rows.size() - size_t(From), Rows.size() - Done);
        std::copy_n(Rows.begin() + std::ptrdiff_t(Done), N, Chunk.Rows.begin() + From);
        Done += N;
    }
}
