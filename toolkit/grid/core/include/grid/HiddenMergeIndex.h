#pragma once
// A lookup from a merge's tag to the hidden rows whose cells carry it, kept
// by the hidden-row store, so that a merge's hidden cells are found without
// walking every hidden row's cells: contracting or expanding a node over a
// merge, or laying a merge again, costs the merge's own hidden rows.
// The lookup is kept lazily. It starts at its first use, from every entry of
// the store. From then on an entry whose cells were reached for a change (its
// watcher told) waits to be looked into again, and is at the next use; an
// entry the store frees is forgotten at once. Entries the store moves, or
// more waiting than a share of the store, have it start afresh at its next
// use: a pass over the store, paid for by the changes that caused it.
// An entry may stay listed under a tag its cells no longer carry; a use
// looks at the cells themselves, so it sees only cells carrying the tag.

#include "grid/GridItem.h"
#include "gridbase/BaseGrid.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

class THiddenRowStore;

class THiddenMergeIndex : public TGridItemWatcher {
public:
    explicit THiddenMergeIndex(const THiddenRowStore& Store) : FStore(Store) {}
    THiddenMergeIndex(const THiddenMergeIndex&) = delete;
    THiddenMergeIndex& operator=(const THiddenMergeIndex&) = delete;

    // Calls Visit(Record, Col) for every hidden cell whose record carries
    // Tag (not 0), in no particular order, until Visit returns true; true
    // when it did.
    template <class F>
    bool AnyCell(Integer Tag, F Visit) const;

    // The entries listed under Tag (not 0), in no particular order: every
    // hidden row whose cells carry it, and maybe some that no longer do.
    std::vector<const TGridItem*> EntriesOf(Integer Tag) const;

    void CellsTouched(const TGridItem* Item) noexcept override;
    // The entry is about to be freed.
    void Forget(const TGridItem* Item) noexcept;
    // Every entry is looked into afresh at the next use (the entries moved,
    // or the store emptied).
    void StartAfresh() noexcept;

private:
    using TEntries = std::unordered_set<const TGridItem*>;
    // Brings the lookup up to date with the store; on a failure it starts
    // afresh at the next use.
    void CatchUp() const;
    void Unlist(const TGridItem* Item) const noexcept;
    void List(const TGridItem* Item) const;
    const TEntries* EntriesCarrying(Integer Tag) const;

    const THiddenRowStore& FStore;
    // Off until the first use: a grid never asking keeps no lookup.
    mutable bool FInUse = false;
    mutable bool FAfresh = true;
    mutable TEntries FWaiting;
    mutable std::unordered_map<Integer, TEntries> FByTag;
    mutable std::unordered_map<const TGridItem*, std::vector<Integer>> FTagsOf;
};

template <class F>
bool THiddenMergeIndex::AnyCell(Integer Tag, F Visit) const {
    if (Tag == 0) return false;
    const TEntries* Entries = EntriesCarrying(Tag);
    if (!Entries) return false;
    for (const TGridItem* Item : *Entries) {
        const TGridCellRow* Row = Item->StoredCells();
        if (!Row) continue;
        for (size_t c = 0; c < Row->size(); ++c)
            if (const auto* P = static_cast<const TCellProperties*>((*Row)[c].Object);
                P && P->MergeTag() == Tag && Visit(*P, Integer(c)))
                return true;
    }
    return false;
}
