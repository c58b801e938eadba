#include "grid/HiddenRowStore.h"

#include "rtl/Format.h"
#include "rtl/List.h"

#include <algorithm>
#include <new>
#include <type_traits>

// Under the address sanitizer a free slot is poisoned, so that an entry
// used after it is freed is reported as for memory from the heap.
#if defined(__SANITIZE_ADDRESS__)
#define STORE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORE_ASAN 1
#endif
#endif
#ifdef STORE_ASAN
#include <sanitizer/asan_interface.h>
#define SLOT_POISON(Address, Size) ASAN_POISON_MEMORY_REGION(Address, Size)
#define SLOT_UNPOISON(Address, Size) ASAN_UNPOISON_MEMORY_REGION(Address, Size)
#else
#define SLOT_POISON(Address, Size) ((void)(Address), (void)(Size))
#define SLOT_UNPOISON(Address, Size) ((void)(Address), (void)(Size))
#endif

namespace {

void RaiseBadStorePosition(Integer Pos) {
    throw EListError(Format(u"List index out of bounds (%d)", {Pos}));
}

} // namespace

TGridItem* THiddenRowStore::Items(Integer Pos) const {
    if (Pos < 0 || Pos >= FCount) RaiseBadStorePosition(Pos);
    const size_t c = Locate(Pos);
    Settle(FChunks[c]);
    return FChunks[c].Items[size_t(Pos - FStarts.Start(c))];
}

void THiddenRowStore::Settle(const TChunk& Chunk) const {
    if (Chunk.Shift == 0) return;
    for (TGridItem* Item : Chunk.Items)
        Item->SetIdx(Item->Idx() + Chunk.Shift);
    Chunk.Shift = 0;
}

void THiddenRowStore::ShiftPositions(Integer From, Integer Past, Integer By) {
    if (From >= Past || By == 0) return;
    // Entries of a chunk partly in the range move one by one, a chunk wholly
    // in it by its shift.
    size_t c = Locate(From);
    Integer Start = FStarts.Start(c);
    for (; c < FChunks.size() && Start < Past; ++c) {
        TChunk& Chunk = FChunks[c];
        const Integer Size = Integer(Chunk.Items.size());
        const Integer First = std::max(From - Start, 0), End = std::min(Past - Start, Size);
        if (First == 0 && End == Size)
            Chunk.Shift += By;
        else
            for (Integer i = First; i < End; ++i)
                Chunk.Items[size_t(i)]->SetIdx(Chunk.Items[size_t(i)]->Idx() + By);
        Start += Size;
    }
}

void THiddenRowStore::ShiftFrom(Integer Idx, Integer By) {
    ShiftPositions(LowerBound(Idx), FCount, By);
}

void THiddenRowStore::CloseUp(const std::vector<Integer>& Gone) {
    // The entries between two gone indexes lose as many as are below them.
    Integer From = Gone.empty() ? FCount : LowerBound(Gone.front());
    for (size_t k = 0; k < Gone.size() && From < FCount; ++k) {
        const Integer Past = k + 1 < Gone.size() ? LowerBound(Gone[k + 1]) : FCount;
        ShiftPositions(From, Past, -Integer(k + 1));
        From = Past;
    }
}

void THiddenRowStore::OpenUp(const std::vector<Integer>& Before) {
    if (FCount == 0 || Before.empty()) return;
    // Every bound is found before any entry moves up past the next index.
    std::vector<Integer> Bounds;
    Bounds.reserve(Before.size());
    for (const Integer Idx : Before)
        Bounds.push_back(LowerBound(Idx));
    for (size_t k = 0; k < Bounds.size(); ++k)
        ShiftPositions(Bounds[k], k + 1 < Bounds.size() ? Bounds[k + 1] : FCount, Integer(k + 1));
}

size_t THiddenRowStore::Locate(Integer Pos) const {
    return FStarts.Find(Pos);
}

void THiddenRowStore::Recount() {
    // Room for the totals was reserved before the chunks changed.
    FStarts.Reset(FChunks.size(), [this](size_t c) { return FChunks[c].Items.size(); });
    FCount = FStarts.Total();
}

TGridItem* THiddenRowStore::NewItem() {
    TSlot* Slot;
    if (FFreeSlots) {
        Slot = FFreeSlots;
        SLOT_UNPOISON(Slot, sizeof(TSlot));
        FFreeSlots = Slot->Next;
    } else {
        if (FBlocks.empty() || FBlockUsed == BlockSlots) {
            FBlocks.push_back(std::make_unique_for_overwrite<TSlot[]>(BlockSlots));
            SLOT_POISON(FBlocks.back().get(), BlockSlots * sizeof(TSlot));
            FBlockUsed = 0;
        }
        Slot = &FBlocks.back()[FBlockUsed++];
        SLOT_UNPOISON(Slot, sizeof(TSlot));
    }
    try {
        auto* Item = new (Slot->Bytes) TGridItem(nullptr);
        Item->SetWatcher(&FMerges);
        return Item;
    } catch (...) {
        ReleaseSlot(Slot);
        throw;
    }
}

void THiddenRowStore::ReleaseSlot(void* Slot) noexcept {
    auto* Free = static_cast<TSlot*>(Slot);
    Free->Next = FFreeSlots;
    FFreeSlots = Free;
    SLOT_POISON(Free, sizeof(TSlot));
}

void THiddenRowStore::FreeItem(TGridItem* Item) noexcept {
    FMerges.Forget(Item);
    Item->~TGridItem();
    ReleaseSlot(Item);
}

void THiddenRowStore::ReleaseBlocksWhenEmpty() noexcept {
    if (FCount > 0) return;
    for (auto& Block : FBlocks)
        SLOT_UNPOISON(Block.get(), BlockSlots * sizeof(TSlot));
    FBlocks.clear();
    FBlockUsed = 0;
    FFreeSlots = nullptr;
}

void THiddenRowStore::ShrinkBlocks() noexcept {
    if (FCount == 0) {
        ReleaseBlocksWhenEmpty();
        return;
    }
    const size_t Live = size_t(FCount);
    if (FBlocks.size() < 2 || Live * 4 > Capacity()) return;
    // New blocks and an entry in each slot first: a failure there leaves
    // the store as it is, only larger than it needs.
    const size_t Needed = (Live + BlockSlots - 1) / BlockSlots;
    std::vector<std::unique_ptr<TSlot[]>> Blocks;
    std::vector<TGridItem*> Fresh;
    try {
        Blocks.reserve(Needed);
        for (size_t b = 0; b < Needed; ++b)
            Blocks.push_back(std::make_unique_for_overwrite<TSlot[]>(BlockSlots));
        Fresh.reserve(Live);
        for (size_t i = 0; i < Live; ++i) {
            Fresh.push_back(new (Blocks[i / BlockSlots][i % BlockSlots].Bytes) TGridItem(nullptr));
            Fresh.back()->SetWatcher(&FMerges);
        }
    } catch (...) {
        for (TGridItem* Item : Fresh)
            Item->~TGridItem();
        return;
    }
    // The merges' lookup names entries by where they are.
    FMerges.StartAfresh();
    // Each entry hands its values and row over to its new place.
    size_t Next = 0;
    for (TChunk& Chunk : FChunks)
        for (TGridItem*& Item : Chunk.Items) {
            TGridItem* Moved = Fresh[Next++];
            Moved->SetIdx(Item->Idx());
            Moved->SetLevel(Item->Level());
            Moved->SetHeight(Item->Height());
            Moved->SetSuppressedHeight(Item->SuppressedHeight());
            const Integer Columns = Item->Items()->Count();
            Moved->SetCells(Item->TakeCells(), Columns);
            Item->~TGridItem();
            Item = Moved;
        }
    for (auto& Block : FBlocks)
        SLOT_UNPOISON(Block.get(), BlockSlots * sizeof(TSlot));
    FBlocks.swap(Blocks); // the old blocks go with Blocks
    FFreeSlots = nullptr;
    FBlockUsed = Live - (Needed - 1) * BlockSlots;
    SLOT_POISON(&FBlocks.back()[FBlockUsed], (BlockSlots - FBlockUsed) * sizeof(TSlot));
}

TGridItem* THiddenRowStore::Insert(Integer Pos) {
    return InsertRun(Pos, 1).front();
}

std::vector<TGridItem*> THiddenRowStore::InsertRun(Integer Pos, Integer Length) {
    if (Pos < 0 || Pos > FCount) RaiseBadStorePosition(Pos);
    std::vector<TGridItem*> Made;
    const auto FreeMade = [&] {
        for (TGridItem* Item : Made)
            FreeItem(Item);
        ReleaseBlocksWhenEmpty();
    };
    try {
        Made.reserve(size_t(Length));
        for (Integer k = 0; k < Length; ++k)
            Made.push_back(NewItem());
    } catch (...) {
        FreeMade();
        throw;
    }
    const size_t Half = ChunkLimit / 2;
    try {
        // Room for the chunks a split makes, so that the totals cannot fail
        // once the chunks changed.
        FStarts.Reserve(FChunks.size() + 2 + size_t(Length) / Half);
        if (FChunks.empty()) {
            FChunks.emplace_back();
            FStarts.Append(0);
        }
        // At the end the entries join the last chunk.
        const size_t c = Pos == FCount ? FChunks.size() - 1 : Locate(Pos);
        const Integer At = Pos - FStarts.Start(c);
        // The caller writes the entries' indexes as they are: the chunk's
        // shift goes into the others first (and so cannot reach a split-off
        // part).
        Settle(FChunks[c]);
        auto& Items = FChunks[c].Items;
        Items.insert(Items.begin() + At, Made.begin(), Made.end());
        if (Items.size() > ChunkLimit) {
            // The chunk keeps its first half; the rest goes into chunks
            // after it, of half the limit while more than the limit is left.
            std::vector<TChunk> Upper;
            try {
                for (size_t i = Half; i < Items.size();) {
                    const size_t End = Items.size() - i <= ChunkLimit ? Items.size() : i + Half;
                    TChunk Part;
                    Part.Items.assign(Items.begin() + std::ptrdiff_t(i), Items.begin() + std::ptrdiff_t(End));
                    Upper.push_back(std::move(Part));
                    i = End;
                }
                FChunks.insert(FChunks.begin() + std::ptrdiff_t(c) + 1, std::make_move_iterator(Upper.begin()),
                               std::make_move_iterator(Upper.end()));
            } catch (...) {
                // The entries leave the chunk they joined: the store is as before.
                Items.erase(Items.begin() + At, Items.begin() + At + Length);
                throw;
            }
            FChunks[c].Items.resize(Half);
            Recount();
        } else {
            FStarts.Add(c, Length);
            FCount += Length;
        }
    } catch (...) {
        if (FChunks.size() == 1 && FChunks[0].Items.empty()) {
            FChunks.clear();
            FStarts.Clear();
        }
        FreeMade();
        throw;
    }
    return Made;
}

void THiddenRowStore::Delete(Integer Pos) {
    if (Pos < 0 || Pos >= FCount) RaiseBadStorePosition(Pos);
    DeleteRun(Pos, 1);
}

void THiddenRowStore::DeleteRun(Integer Pos, Integer Length) {
    // Each chunk the run reaches loses its part of it in one erase; the
    // entries after the part close up to Pos.
    while (Length > 0) {
        const size_t c = Locate(Pos);
        auto& Items = FChunks[c].Items;
        const Integer At = Pos - FStarts.Start(c);
        const Integer Part = std::min(Length, Integer(Items.size()) - At);
        for (Integer i = At; i < At + Part; ++i)
            FreeItem(Items[size_t(i)]);
        Items.erase(Items.begin() + At, Items.begin() + At + Part);
        if (Items.empty()) {
            FChunks.erase(FChunks.begin() + std::ptrdiff_t(c));
            Recount();
        } else {
            FStarts.Add(c, -Part);
            FCount -= Part;
        }
        Length -= Part;
    }
    ShrinkBlocks();
}

namespace {

// The runs of consecutive positions in Positions (ascending), each as its
// first position and its length.
std::vector<std::pair<Integer, Integer>> RunsOf(const std::vector<Integer>& Positions) {
    std::vector<std::pair<Integer, Integer>> Runs;
    for (const Integer Pos : Positions)
        if (!Runs.empty() && Runs.back().first + Runs.back().second == Pos)
            ++Runs.back().second;
        else
            Runs.emplace_back(Pos, 1);
    return Runs;
}

} // namespace

std::vector<TGridItem*> THiddenRowStore::InsertItems(const std::vector<Integer>& Positions) {
    const Integer Grown = FCount + Integer(Positions.size());
    for (size_t i = 0; i < Positions.size(); ++i)
        if (Positions[i] < 0 || Positions[i] >= Grown || (i > 0 && Positions[i] <= Positions[i - 1]))
            RaiseBadStorePosition(Positions[i]);
    std::vector<TGridItem*> Made;
    Made.reserve(Positions.size());
    // A few runs of entries among many go in one run at a time, each a
    // shift within its chunk, where a rebuild would walk the whole store. In
    // ascending order each run lands at its own positions of the grown
    // store; a failure takes the runs already in out again.
    if (const auto Runs = RunsOf(Positions); FewAmongMany(Runs.size())) {
        size_t Done = 0;
        try {
            for (; Done < Runs.size(); ++Done) {
                const std::vector<TGridItem*> Run = InsertRun(Runs[Done].first, Runs[Done].second);
                Made.insert(Made.end(), Run.begin(), Run.end());
            }
        } catch (...) {
            while (Done-- > 0)
                DeleteRun(Runs[Done].first, Runs[Done].second);
            throw;
        }
        return Made;
    }
    try {
        for (size_t i = 0; i < Positions.size(); ++i)
            Made.push_back(NewItem());
        std::vector<TGridItem*> Flat;
        Flat.reserve(size_t(Grown));
        size_t Next = 0;
        auto PlaceNew = [&] {
            while (Next < Positions.size() && Positions[Next] == Integer(Flat.size()))
                Flat.push_back(Made[Next++]);
        };
        for (const TChunk& Chunk : FChunks) {
            Settle(Chunk);
            for (TGridItem* Item : Chunk.Items) {
                PlaceNew();
                Flat.push_back(Item);
            }
        }
        PlaceNew();
        Rebuild(Flat);
    } catch (...) {
        for (TGridItem* Item : Made)
            FreeItem(Item);
        ReleaseBlocksWhenEmpty();
        throw;
    }
    return Made;
}

void THiddenRowStore::DeleteItems(const std::vector<Integer>& Positions) {
    for (size_t i = 0; i < Positions.size(); ++i)
        if (Positions[i] < 0 || Positions[i] >= FCount || (i > 0 && Positions[i] <= Positions[i - 1]))
            RaiseBadStorePosition(Positions[i]);
    if (Positions.empty()) return;
    // A few runs of entries among many go one run at a time (see
    // InsertItems), the last first.
    if (const auto Runs = RunsOf(Positions); FewAmongMany(Runs.size())) {
        for (size_t i = Runs.size(); i-- > 0;)
            DeleteRun(Runs[i].first, Runs[i].second);
        return;
    }
    // The entries are freed only once the store holds the others: a
    // failure on the way leaves every entry in place.
    std::vector<TGridItem*> Flat, Gone;
    Flat.reserve(size_t(FCount) - Positions.size());
    Gone.reserve(Positions.size());
    Integer Pos = 0;
    size_t Next = 0;
    for (const TChunk& Chunk : FChunks) {
        Settle(Chunk);
        for (TGridItem* Item : Chunk.Items) {
            if (Next < Positions.size() && Positions[Next] == Pos) {
                Gone.push_back(Item);
                ++Next;
            } else {
                Flat.push_back(Item);
            }
            ++Pos;
        }
    }
    Rebuild(Flat);
    for (TGridItem* Item : Gone)
        FreeItem(Item);
    ShrinkBlocks();
}

void THiddenRowStore::Clear() {
    for (const TChunk& Chunk : FChunks)
        for (TGridItem* Item : Chunk.Items)
            FreeItem(Item);
    FChunks.clear();
    FStarts.Clear();
    FCount = 0;
    FMerges.StartAfresh();
    ReleaseBlocksWhenEmpty();
}

void THiddenRowStore::Rebuild(const std::vector<TGridItem*>& Flat) {
    const size_t Size = ChunkLimit / 2;
    std::vector<TChunk> Chunks;
    Chunks.reserve((Flat.size() + Size - 1) / Size);
    for (size_t i = 0; i < Flat.size(); i += Size) {
        TChunk Chunk;
        Chunk.Items.assign(Flat.begin() + std::ptrdiff_t(i),
                           Flat.begin() + std::ptrdiff_t(std::min(i + Size, Flat.size())));
        Chunks.push_back(std::move(Chunk));
    }
    FStarts.Reserve(Chunks.size());
    FChunks.swap(Chunks);
    Recount();
}

template <class P>
Integer THiddenRowStore::PartitionPoint(P Before) const {
    // The first chunk whose last entry fails; within it, the first entry.
    size_t First = 0, Past = FChunks.size();
    while (First < Past) {
        const size_t Mid = (First + Past) / 2;
        const TChunk& C = FChunks[Mid];
        // A search by real index alone skips the chunk's position.
        const Integer Idx = C.Items.back()->Idx() + C.Shift;
        bool Holds;
        if constexpr (std::is_invocable_v<P, Integer>)
            Holds = Before(Idx);
        else
            Holds = Before(Idx, FStarts.Start(Mid + 1) - 1);
        if (Holds)
            First = Mid + 1;
        else
            Past = Mid;
    }
    if (First == FChunks.size()) return FCount;
    const TChunk& Chunk = FChunks[First];
    const Integer Start = FStarts.Start(First);
    Integer Lo = 0, Hi = Integer(Chunk.Items.size());
    while (Lo < Hi) {
        const Integer Mid = (Lo + Hi) / 2;
        const Integer Idx = Chunk.Items[size_t(Mid)]->Idx() + Chunk.Shift;
        bool Holds;
        if constexpr (std::is_invocable_v<P, Integer>)
            Holds = Before(Idx);
        else
            Holds = Before(Idx, Start + Mid);
        if (Holds)
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    return Start + Lo;
}

Integer THiddenRowStore::LowerBound(Integer Idx) const {
    return PartitionPoint([Idx](Integer Entry) { return Entry < Idx; });
}

Integer THiddenRowStore::CountWithShownBefore(Integer ARow) const {
    return PartitionPoint([ARow](Integer Entry, Integer Pos) { return Entry - Pos <= ARow; });
}
