#include "grid/HiddenMergeIndex.h"

#include "grid/HiddenRowStore.h"

#include <algorithm>

namespace {

// More entries waiting than this share of the store (and a few) cost more
// looked into one by one than a pass over the store.
bool TooManyWaiting(size_t Waiting, Integer Stored) {
    return Waiting > 64 && Waiting * 8 > size_t(Stored);
}

} // namespace

void THiddenMergeIndex::CellsTouched(const TGridItem* Item) noexcept {
    if (!FInUse || FAfresh) return;
    try {
        FWaiting.insert(Item);
    } catch (...) {
        // Not noted: the lookup starts afresh, which needs no note.
        FAfresh = true;
        return;
    }
    if (TooManyWaiting(FWaiting.size(), FStore.Count())) FAfresh = true;
}

void THiddenMergeIndex::Forget(const TGridItem* Item) noexcept {
    if (!FInUse || FAfresh) return;
    FWaiting.erase(Item);
    Unlist(Item);
}

void THiddenMergeIndex::StartAfresh() noexcept {
    FAfresh = true;
    FWaiting.clear();
    FByTag.clear();
    FTagsOf.clear();
}

void THiddenMergeIndex::Unlist(const TGridItem* Item) const noexcept {
    const auto Listed = FTagsOf.find(Item);
    if (Listed == FTagsOf.end()) return;
    for (const Integer Tag : Listed->second)
        if (const auto Entries = FByTag.find(Tag); Entries != FByTag.end()) {
            Entries->second.erase(Item);
            if (Entries->second.empty()) FByTag.erase(Entries);
        }
    FTagsOf.erase(Listed);
}

void THiddenMergeIndex::List(const TGridItem* Item) const {
    const TGridCellRow* Row = Item->StoredCells();
    if (!Row) return;
    std::vector<Integer> Tags;
    for (const TGridCell& Cell : *Row)
        if (const auto* P = static_cast<const TCellProperties*>(Cell.Object); P && P->MergeTag() != 0)
            Tags.push_back(P->MergeTag());
    if (Tags.empty()) return;
    std::sort(Tags.begin(), Tags.end());
    Tags.erase(std::unique(Tags.begin(), Tags.end()), Tags.end());
    // Listed under its tags before it names them, so that a failure on the
    // way leaves it under a tag it carries at worst, never unnamed.
    for (const Integer Tag : Tags)
        FByTag[Tag].insert(Item);
    FTagsOf[Item] = std::move(Tags);
}

void THiddenMergeIndex::CatchUp() const {
    try {
        if (!FInUse || FAfresh) {
            FInUse = true;
            FAfresh = false;
            FWaiting.clear();
            FByTag.clear();
            FTagsOf.clear();
            FStore.ForEachEntry([this](const TGridItem* Item) { List(Item); });
            return;
        }
        while (!FWaiting.empty()) {
            const TGridItem* Item = *FWaiting.begin();
            Unlist(Item);
            List(Item);
            FWaiting.erase(FWaiting.begin());
        }
    } catch (...) {
        FAfresh = true;
        throw;
    }
}

std::vector<const TGridItem*> THiddenMergeIndex::EntriesOf(Integer Tag) const {
    const TEntries* Entries = Tag != 0 ? EntriesCarrying(Tag) : nullptr;
    return Entries ? std::vector<const TGridItem*>(Entries->begin(), Entries->end())
                   : std::vector<const TGridItem*>{};
}

const THiddenMergeIndex::TEntries* THiddenMergeIndex::EntriesCarrying(Integer Tag) const {
    if (FStore.Count() == 0) return nullptr;
    CatchUp();
    const auto Found = FByTag.find(Tag);
    return Found != FByTag.end() ? &Found->second : nullptr;
}
