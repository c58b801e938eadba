#pragma once
// A sequence of small values cut into chunks of a few thousand, so that
// putting entries in or taking them out anywhere moves the entries of one
// chunk and updates the chunks' running totals, not every entry after the
// edit. Reading entry by entry stays in the chunk found last. Each chunk
// counts its entries other than T{}, so that walking those passes over the
// chunks that hold none.

#include "rtl/ChunkStarts.h"
#include "rtl/Types.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

template <class T>
class TChunkedVector {
    static_assert(std::is_trivially_copyable_v<T>, "entries are moved as plain values");

public:
    // Chunks grow to twice ChunkSize before they are cut back to ChunkSize.
    explicit TChunkedVector(size_t ChunkSize = 4096) : FChunkSize(std::max<size_t>(ChunkSize, 1)) {}

    size_t Size() const { return FSize; }

    // The entry at Index (< Size()).
    T Get(size_t Index) const {
        const size_t Chunk = Locate(Index);
        return FChunks[Chunk][Index - FLastStart];
    }
    void Set(size_t Index, T Value) {
        const size_t Chunk = Locate(Index);
        T& Entry = FChunks[Chunk][Index - FLastStart];
        FSetCounts[Chunk] += size_t(Value != T{}) - size_t(Entry != T{});
        Entry = Value;
    }

    void Clear() {
        FChunks.clear();
        FSetCounts.clear();
        FStarts.Clear();
        FSize = 0;
        Forget();
    }
    // Grows with T{} entries, or drops the entries from Count on.
    void Resize(size_t Count) {
        if (Count >= FSize) {
            Insert(FSize, Count - FSize);
            return;
        }
        const size_t Chunk = Locate(Count);
        const size_t Kept = Count - FLastStart;
        FChunks[Chunk].resize(Kept);
        FChunks.resize(Kept ? Chunk + 1 : Chunk);
        FSetCounts.resize(FChunks.size());
        if (Kept) FSetCounts[Chunk] = CountSet(FChunks[Chunk]);
        FSize = Count;
        Recount();
    }
    // Count T{} entries at Index (<= Size()).
    void Insert(size_t Index, size_t Count) {
        if (Count == 0) return;
        if (FChunks.empty()) {
            FChunks.emplace_back();
            FSetCounts.push_back(0);
            FStarts.Reset(1, [](size_t) { return 0; });
        }
        const size_t Chunk = Index == FSize ? FChunks.size() - 1 : Locate(Index);
        const size_t Start = size_t(FStarts.Start(Chunk));
        std::vector<T>& Entries = FChunks[Chunk];
        Entries.insert(Entries.begin() + std::ptrdiff_t(Index - Start), Count, T{});
        FSize += Count;
        FStarts.Add(Chunk, Integer(Count));
        Forget();
        if (Entries.size() > 2 * FChunkSize) Cut(Chunk);
    }
    // The entries at the listed indexes (ascending, each once) leave; indexes
    // outside 0 .. Size() - 1 are passed over.
    void EraseList(const std::vector<Integer>& Indexes) {
        const size_t Size = FSize;
        bool ChunkEmptied = false;
        size_t k = size_t(std::lower_bound(Indexes.begin(), Indexes.end(), 0) - Indexes.begin());
        // Chunk by chunk; the chunks before have lost Gone entries, so an
        // index of the list stands Gone places lower now.
        size_t Gone = 0;
        while (k < Indexes.size() && size_t(Indexes[k]) < Size) {
            const size_t Chunk = Locate(size_t(Indexes[k]) - Gone);
            std::vector<T>& Entries = FChunks[Chunk];
            const size_t Start = FLastStart + Gone; // in the list's numbering
            const size_t End = Start + Entries.size();
            // The entries between two leaving ones close up behind the first.
            size_t Out = size_t(Indexes[k]) - Start;
            size_t Left = 0;
            for (; k < Indexes.size() && size_t(Indexes[k]) < End; ++k, ++Left) {
                FSetCounts[Chunk] -= size_t(Entries[size_t(Indexes[k]) - Start] != T{});
                const size_t From = size_t(Indexes[k]) - Start + 1;
                const size_t Past =
                    k + 1 < Indexes.size() ? std::min(size_t(Indexes[k + 1]), End) - Start : Entries.size();
                for (size_t i = From; i < Past; ++i)
                    Entries[Out++] = Entries[i];
            }
            Entries.resize(Entries.size() - Left);
            FSize -= Left;
            FStarts.Add(Chunk, -Integer(Left));
            Gone += Left;
            ChunkEmptied = ChunkEmptied || Entries.empty();
            Forget();
        }
        // Chunks left empty go; so do chunks left small once they are many.
        if (ChunkEmptied || FChunks.size() > 2 * (FSize / FChunkSize) + 4) Rechunk();
    }
    // Calls Fn(index, entry) for every entry other than T{} from From on,
    // ascending.
    template <class F>
    void ForEachSet(size_t From, F&& Fn) const {
        if (From >= FSize) return;
        size_t Chunk = Locate(From);
        size_t Start = FLastStart;
        for (; Chunk < FChunks.size(); Start += FChunks[Chunk].size(), ++Chunk) {
            if (FSetCounts[Chunk] == 0) continue;
            const std::vector<T>& Entries = FChunks[Chunk];
            for (size_t i = From > Start ? From - Start : 0; i < Entries.size(); ++i)
                if (Entries[i] != T{}) Fn(Start + i, Entries[i]);
        }
    }

private:
    static constexpr size_t NoChunk = size_t(-1);

    // The chunk holding Index (< Size()); FLastStart is its first index.
    size_t Locate(size_t Index) const {
        if (FLast != NoChunk && Index >= FLastStart && Index - FLastStart < FChunks[FLast].size())
            return FLast;
        FLast = FStarts.Find(Integer(Index));
        FLastStart = size_t(FStarts.Start(FLast));
        return FLast;
    }
    void Forget() const { FLast = NoChunk; }
    static size_t CountSet(const std::vector<T>& Entries) {
        return size_t(
            std::count_if(Entries.begin(), Entries.end(), [](const T& Entry) { return Entry != T{}; }));
    }
    // The chunks' starts afresh after chunks came or went (their counts of
    // set entries are kept by the edit itself).
    void Recount() {
        FStarts.Reset(FChunks.size(), [&](size_t i) { return FChunks[i].size(); });
        Forget();
    }
    // An oversized chunk is cut into chunks of ChunkSize.
    void Cut(size_t Chunk) {
        std::vector<std::vector<T>> Pieces;
        const std::vector<T>& Entries = FChunks[Chunk];
        for (size_t At = 0; At < Entries.size(); At += FChunkSize)
            Pieces.emplace_back(Entries.begin() + std::ptrdiff_t(At),
                                Entries.begin() + std::ptrdiff_t(std::min(At + FChunkSize, Entries.size())));
        FChunks.reserve(FChunks.size() + Pieces.size());
        std::vector<size_t> Counts;
        for (const std::vector<T>& Piece : Pieces)
            Counts.push_back(CountSet(Piece));
        FChunks[Chunk] = std::move(Pieces.front());
        FChunks.insert(FChunks.begin() + std::ptrdiff_t(Chunk) + 1,
                       std::make_move_iterator(Pieces.begin() + 1), std::make_move_iterator(Pieces.end()));
        FSetCounts[Chunk] = Counts.front();
        FSetCounts.insert(FSetCounts.begin() + std::ptrdiff_t(Chunk) + 1, Counts.begin() + 1, Counts.end());
        Recount();
    }
    // Every entry afresh in full chunks.
    void Rechunk() {
        std::vector<std::vector<T>> Chunks;
        std::vector<T> Piece;
        for (const std::vector<T>& Entries : FChunks)
            for (const T& Entry : Entries) {
                if (Piece.empty()) Piece.reserve(FChunkSize);
                Piece.push_back(Entry);
                if (Piece.size() == FChunkSize) {
                    Chunks.push_back(std::move(Piece));
                    Piece = {};
                }
            }
        if (!Piece.empty()) Chunks.push_back(std::move(Piece));
        FChunks = std::move(Chunks);
        FSetCounts.clear();
        for (const std::vector<T>& Entries : FChunks)
            FSetCounts.push_back(CountSet(Entries));
        Recount();
    }

    size_t FChunkSize;
    std::vector<std::vector<T>> FChunks;
    std::vector<size_t> FSetCounts; // per chunk: its entries other than T{}
    TChunkStarts FStarts;           // where each chunk starts
    size_t FSize = 0;
    mutable size_t FLast = NoChunk;
    mutable size_t FLastStart = 0;
};
