#include "grid/HiddenRowStore.h"

#include "rtl/Format.h"
#include "rtl/List.h"

#include <algorithm>

namespace {

void RaiseBadStorePosition(Integer Pos) {
    throw EListError(Format(u"List index out of bounds (%d)", {Pos}));
}

} // namespace

TGridItem* THiddenRowStore::Items(Integer Pos) const {
    if (Pos < 0 || Pos >= FCount) RaiseBadStorePosition(Pos);
    const TChunk& Chunk = FChunks[Locate(Pos)];
    return Chunk.Items[size_t(Pos - Chunk.Start)];
}

size_t THiddenRowStore::Locate(Integer Pos) const {
    const auto After = std::upper_bound(FChunks.begin(), FChunks.end(), Pos,
                                        [](Integer P, const TChunk& C) { return P < C.Start; });
    return size_t(After - FChunks.begin()) - 1;
}

void THiddenRowStore::Renumber(size_t From) {
    Integer Start = From == 0 ? 0 : FChunks[From - 1].Start + Integer(FChunks[From - 1].Items.size());
    for (size_t c = From; c < FChunks.size(); ++c) {
        FChunks[c].Start = Start;
        Start += Integer(FChunks[c].Items.size());
    }
    FCount = Start;
}

TGridItem* THiddenRowStore::Insert(Integer Pos) {
    if (Pos < 0 || Pos > FCount) RaiseBadStorePosition(Pos);
    auto* Item = new TGridItem(nullptr);
    if (FChunks.empty()) FChunks.emplace_back();
    // At the end the entry joins the last chunk.
    size_t c = Pos == FCount ? FChunks.size() - 1 : Locate(Pos);
    auto& Items = FChunks[c].Items;
    Items.insert(Items.begin() + (Pos - FChunks[c].Start), Item);
    if (Items.size() > ChunkLimit) {
        TChunk Upper;
        Upper.Items.assign(Items.begin() + ChunkLimit / 2, Items.end());
        Items.resize(ChunkLimit / 2);
        FChunks.insert(FChunks.begin() + std::ptrdiff_t(c) + 1, std::move(Upper));
    }
    Renumber(c);
    return Item;
}

void THiddenRowStore::Delete(Integer Pos) {
    if (Pos < 0 || Pos >= FCount) RaiseBadStorePosition(Pos);
    const size_t c = Locate(Pos);
    auto& Items = FChunks[c].Items;
    const auto At = Items.begin() + (Pos - FChunks[c].Start);
    delete *At;
    Items.erase(At);
    if (Items.empty()) FChunks.erase(FChunks.begin() + std::ptrdiff_t(c));
    Renumber(c);
}

std::vector<TGridItem*> THiddenRowStore::InsertItems(const std::vector<Integer>& Positions) {
    const Integer Grown = FCount + Integer(Positions.size());
    for (size_t i = 0; i < Positions.size(); ++i)
        if (Positions[i] < 0 || Positions[i] >= Grown || (i > 0 && Positions[i] <= Positions[i - 1]))
            RaiseBadStorePosition(Positions[i]);
    std::vector<TGridItem*> Made;
    Made.reserve(Positions.size());
    for (size_t i = 0; i < Positions.size(); ++i)
        Made.push_back(new TGridItem(nullptr));
    std::vector<TGridItem*> Flat;
    Flat.reserve(size_t(Grown));
    size_t Next = 0;
    auto PlaceNew = [&] {
        while (Next < Positions.size() && Positions[Next] == Integer(Flat.size()))
            Flat.push_back(Made[Next++]);
    };
    for (const TChunk& Chunk : FChunks)
        for (TGridItem* Item : Chunk.Items) {
            PlaceNew();
            Flat.push_back(Item);
        }
    PlaceNew();
    Rebuild(std::move(Flat));
    return Made;
}

void THiddenRowStore::DeleteItems(const std::vector<Integer>& Positions) {
    for (size_t i = 0; i < Positions.size(); ++i)
        if (Positions[i] < 0 || Positions[i] >= FCount || (i > 0 && Positions[i] <= Positions[i - 1]))
            RaiseBadStorePosition(Positions[i]);
    if (Positions.empty()) return;
    std::vector<TGridItem*> Flat;
    Flat.reserve(size_t(FCount) - Positions.size());
    Integer Pos = 0;
    size_t Next = 0;
    for (const TChunk& Chunk : FChunks)
        for (TGridItem* Item : Chunk.Items) {
            if (Next < Positions.size() && Positions[Next] == Pos) {
                delete Item;
                ++Next;
            } else {
                Flat.push_back(Item);
            }
            ++Pos;
        }
    Rebuild(std::move(Flat));
}

void THiddenRowStore::Clear() {
    for (const TChunk& Chunk : FChunks)
        for (TGridItem* Item : Chunk.Items)
            delete Item;
    FChunks.clear();
    FCount = 0;
}

void THiddenRowStore::Rebuild(std::vector<TGridItem*>&& Flat) {
    FChunks.clear();
    const size_t Size = ChunkLimit / 2;
    for (size_t i = 0; i < Flat.size(); i += Size) {
        TChunk Chunk;
        Chunk.Items.assign(Flat.begin() + std::ptrdiff_t(i),
                           Flat.begin() + std::ptrdiff_t(std::min(i + Size, Flat.size())));
        FChunks.push_back(std::move(Chunk));
    }
    Renumber(0);
}

template <class P>
Integer THiddenRowStore::PartitionPoint(P Before) const {
    // The first chunk whose last entry fails; within it, the first entry.
    const auto Chunk = std::partition_point(FChunks.begin(), FChunks.end(), [&](const TChunk& C) {
        return Before(C.Items.back(), C.Start + Integer(C.Items.size()) - 1);
    });
    if (Chunk == FChunks.end()) return FCount;
    Integer Lo = 0, Hi = Integer(Chunk->Items.size());
    while (Lo < Hi) {
        const Integer Mid = (Lo + Hi) / 2;
        if (Before(Chunk->Items[size_t(Mid)], Chunk->Start + Mid))
            Lo = Mid + 1;
        else
            Hi = Mid;
    }
    return Chunk->Start + Lo;
}

Integer THiddenRowStore::LowerBound(Integer Idx) const {
    return PartitionPoint([Idx](const TGridItem* Item, Integer) { return Item->Idx() < Idx; });
}

Integer THiddenRowStore::CountWithShownBefore(Integer ARow) const {
    return PartitionPoint([ARow](const TGridItem* Item, Integer Pos) { return Item->Idx() - Pos <= ARow; });
}
