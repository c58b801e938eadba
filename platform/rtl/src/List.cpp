/*
 * Keeps untyped pointers in a vector and reports content changes through Notify. Mutators update
 * FItems and raise FRevision before notifying, so a handler sees the list in its new state. Null
 * entries may be stored but are not reported, and reordering raises the revision without a
 * notification. TObjectList builds ownership on that hook: a deletion frees the object, while an
 * extraction leaves it to the caller.
 */
#include "rtl/List.h"

#include "ListErrors.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <limits>

void TList::CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(detail::ListIndexErrorText(Index));
}

Integer TList::Add(void* Item) {
    FItems.push_back(Item);
    ++FRevision;
    if (Item) Notify(Item, lnAdded);
    return Count() - 1;
}

void TList::Insert(Integer Index, void* Item) {
    // Index may equal Count(), which appends; CheckIndex would refuse that position.
    if (Index < 0 || Index > Count()) throw EListError(detail::ListIndexErrorText(Index));
    FItems.insert(FItems.begin() + Index, Item);
    ++FRevision;
    if (Item) Notify(Item, lnAdded);
}

void TList::Delete(Integer Index) {
    CheckIndex(Index);
    void* Item = FItems[static_cast<size_t>(Index)];
    FItems.erase(FItems.begin() + Index);
    ++FRevision;
    if (Item) Notify(Item, lnDeleted);
}

Integer TList::Remove(void* Item) {
    const Integer Index = IndexOf(Item);
    if (Index >= 0) Delete(Index);
    return Index;
}

void* TList::Extract(void* Item) {
    const Integer Index = IndexOf(Item);
    if (Index < 0) return nullptr;
    FItems.erase(FItems.begin() + Index);
    ++FRevision;
    if (Item) Notify(Item, lnExtracted);
    return Item;
}

void TList::Clear() {
    // The items must go first, because SetCapacity(0) throws while Count() is above zero.
    SetCount(0);
    SetCapacity(0);
}

void TList::Exchange(Integer Index1, Integer Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
    ++FRevision;
}

void TList::Move(Integer CurIndex, Integer NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    void* Item = FItems[static_cast<size_t>(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex is the final position, counted after the removal: moving 0 to 2 in a, b, c, d
    // leaves b, c, d and then b, c, a, d.
    FItems.insert(FItems.begin() + NewIndex, Item);
    ++FRevision;
}

Integer TList::IndexOf(const void* Item) const {
    const auto Found = std::find(FItems.begin(), FItems.end(), Item);
    return Found == FItems.end() ? -1 : static_cast<Integer>(Found - FItems.begin());
}

Integer TList::LastIndexOf(const void* Item) const {
    const auto Found = std::find(FItems.rbegin(), FItems.rend(), Item);
    // The distance to rend() is the match's one-based position from the front: with five items and
    // a match at index 3 it is 4, so one is subtracted.
    return Found == FItems.rend() ? -1 : static_cast<Integer>(FItems.rend() - Found) - 1;
}

void TList::Pack() {
    if (std::erase(FItems, nullptr) > 0) ++FRevision;
}

void TList::Sort(const TListSortCompare& Compare) {
    // Stable, so items that compare equal keep their relative order.
    std::stable_sort(FItems.begin(), FItems.end(), [&](void* A, void* B) { return Compare(A, B) < 0; });
    ++FRevision;
}

void* TList::Items(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TList::SetItems(Integer Index, void* Item) {
    CheckIndex(Index);
    void*& Slot = FItems[static_cast<size_t>(Index)];
    if (Slot == Item) return;
    void* Old = Slot;
    Slot = Item;
    ++FRevision;
    // Both notifications come after the slot is written, and they use the saved pointers rather
    // than Slot, which a handler that resizes the list could invalidate.
    if (Old) Notify(Old, lnDeleted);
    if (Item) Notify(Item, lnAdded);
}

void TList::SetCount(Integer NewCount) {
    if (NewCount < 0) throw EListError(detail::ListErrorText(u"List count out of bounds (%d)", NewCount));
    if (NewCount >= Count()) {
        if (NewCount > Count()) ++FRevision;
        FItems.resize(static_cast<size_t>(NewCount), nullptr);
        return;
    }
    // Going through Delete from the end notifies for each non-null item and shifts nothing;
    // cutting three items to one deletes index 2, then 1.
    while (Count() > NewCount)
        Delete(Count() - 1);
}

void TList::SetCapacity(Integer NewCapacity) {
    if (NewCapacity < Count())
        throw EListError(detail::ListErrorText(u"List capacity out of bounds (%d)", NewCapacity));
    // A nonzero value between Count() and the present capacity is accepted and changes nothing.
    if (NewCapacity > Capacity()) {
        FItems.reserve(static_cast<size_t>(NewCapacity));
    } else if (NewCapacity == 0) {
        FItems.shrink_to_fit();
    }
}

void TList::BeforeDestruction() {
    // Emptying the list before the destructors run lets a derived class's Notify still handle the
    // deletions.
    Clear();
    TObject::BeforeDestruction();
}

// ------------------------------------------------------------ TObjectList

TObjectList::~TObjectList() {
    // Free already emptied the list; a list destroyed without Free still
    // releases what it owns.
    if (!FOwnsObjects) return;
    for (Integer I = 0; I < Count(); ++I)
        Free(Items(I));
}

void TObjectList::Notify(void* Ptr, TListNotification Action) {
    if (FOwnsObjects && Action == lnDeleted) Free(static_cast<TObject*>(Ptr));
    TList::Notify(Ptr, Action);
}

const TClassInfo& TList::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TList, TObject>().Build();
    return Info;
}

const TClassInfo& TObjectList::StaticClassInfo() {
    static const TClassInfo Info = [] {
        TClassInfo Built = TClassBuilder<TObjectList, TList>().Build();
        // Made by name, a list owns its objects (the builder would take the
        // owner argument for the ownership flag).
        Built.Factory = [](TComponent*) -> TObject* { return Create<TObjectList>(); };
        return Built;
    }();
    return Info;
}
