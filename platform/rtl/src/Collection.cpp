/*
 * Keeps an ordered list of items that belong to a collection, each pointing back to it through
 * FCollection. An item enters and leaves through its own SetCollection, which calls InsertItem and
 * RemoveItem so that list, back pointer and notifications stay in step. Changes are reported
 * through Update, but not while FUpdateCount is above zero; the outermost EndUpdate then sends one
 * report for all of them. Code that clears FCollection before Free does so on purpose: the item
 * then goes without touching the list again.
 */
#include "rtl/Collection.h"

#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/Permutation.h"

const TClassInfo& TCollectionItem::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCollectionItem, TPersistent>().Build();
    return Info;
}

const TClassInfo& TCollection::StaticClassInfo() {
    // A collection is created by its owner with its item class, never by name.
    static const TClassInfo Info = [] {
        TClassInfo Built = TClassBuilder<TCollection, TPersistent>().Build();
        Built.Factory = nullptr;
        return Built;
    }();
    return Info;
}

const TClassInfo& TOwnedCollection::StaticClassInfo() {
    static const TClassInfo Info = [] {
        TClassInfo Built = TClassBuilder<TOwnedCollection, TCollection>().Build();
        Built.Factory = nullptr;
        return Built;
    }();
    return Info;
}

// ---- TCollectionItem ---------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* ACollection) {
    // Joining happens in the base constructor, so Notify with cnAdded runs before a derived item's
    // own constructor body.
    SetCollection(ACollection);
}

TCollectionItem::~TCollectionItem() {
    // Deleted without Free: leave the collection without notifications,
    // which would reach a half-destroyed item.
    if (FCollection) FCollection->DropItem(this);
}

// The item leaves while it is still whole, so handlers can use it; the destructor then finds
// FCollection null and does nothing more.
void TCollectionItem::BeforeDestruction() {
    TPersistent::BeforeDestruction();
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* ACollection) {
    if (FCollection == ACollection) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (ACollection) ACollection->InsertItem(this);
}

Integer TCollectionItem::Index() const {
    return FCollection ? FCollection->ItemIndex(this) : -1;
}

void TCollectionItem::SetIndex(Integer Value) {
    if (FCollection && Value != Index()) FCollection->MoveItem(this, Value);
}

String TCollectionItem::DisplayName() const {
    return ClassName();
}

TPersistent* TCollectionItem::GetOwner() const {
    return FCollection;
}

String TCollectionItem::GetNamePath() const {
    if (!FCollection) return ClassName();
    return Format(u"%s[%d]", {FCollection->GetNamePath(), Index()});
}

// Update receives null for "anything may have changed" and the item itself for a change to that
// item alone. Inside an update block the item is not remembered: EndUpdate later reports null.
void TCollectionItem::Changed(bool AllItems) {
    if (!FCollection || FCollection->FUpdateCount > 0) return;
    FCollection->Update(AllItems ? nullptr : this);
}

// ---- TCollection ---------------------------------------------------------------

TCollection::TCollection(const TClassInfo& ItemClass) : FItemClass(&ItemClass) {
    // Add casts whatever the factory makes to TCollectionItem without a check, so the class is
    // checked here once.
    if (!ItemClass.InheritsFrom(TCollectionItem::StaticClassInfo()) || !ItemClass.ItemFactory)
        throw EInvalidOperation(Format(u"%s is no collection item class", {ItemClass.Name}));
}

TCollection::~TCollection() {
    // Freed without Free: free the items quietly.
    while (Count() > 0) {
        TCollectionItem* Item = Items(Count() - 1);
        FItems.Delete(Count() - 1);
        // With the back pointer cleared, the item's SetCollection(nullptr) returns at once and
        // calls no virtual method of a collection already being destroyed.
        Item->FCollection = nullptr;
        Free(Item);
    }
}

void TCollection::BeforeDestruction() {
    TPersistent::BeforeDestruction();
    // No change reports while the collection goes.
    FUpdateCount = 1;
    // Clear nests its own update block, which ends at a count of 1 and not 0, so Update is not
    // called. The items' cnExtracting notifications still go out.
    Clear();
}

// The item puts itself at the end of the list when its constructor receives this collection, so
// nothing is inserted here.
TCollectionItem* TCollection::Add() {
    TObject* Made = FItemClass->ItemFactory(this);
    return static_cast<TCollectionItem*>(Made);
}

TCollectionItem* TCollection::Insert(Integer Index) {
    // Checked first, so that a bad index adds no item.
    if (Index < 0 || Index > Count()) throw EListError(Format(u"List index out of bounds (%d)", {Index}));
    TCollectionItem* Item = Add();
    Item->SetIndex(Index);
    return Item;
}

// Order[k] is the old index of the item that moves to slot k: A B C with {2, 0, 1} becomes C A B.
// Anything but a full permutation is refused, since it would list one item twice and lose another.
void TCollection::Rearrange(const std::vector<Integer>& Order) {
    if (Integer(Order.size()) != Count() || !permutation::IsPermutation(Order))
        throw EListError(Format(u"List index out of bounds (%d)", {Integer(Order.size())}));
    // A copy is needed because SetItems overwrites slots that later steps still have to read.
    std::vector<void*> Old(static_cast<size_t>(Count()));
    for (Integer i = 0; i < Count(); ++i) Old[size_t(i)] = FItems.Items(i);
    for (size_t k = 0; k < Order.size(); ++k) FItems.SetItems(Integer(k), Old[size_t(Order[k])]);
    Changed();
}

// Free takes the item out of the list through RemoveItem, so handlers see cnDeleting first and
// cnExtracting after it.
void TCollection::Delete(Integer Index) {
    TCollectionItem* Item = Items(Index);
    Notify(Item, cnDeleting);
    Free(Item);
}

namespace {

// Raises the list error for the first index that does not ascend within
// 0 .. Limit - 1.
void CheckAscending(const std::vector<Integer>& Indexes, Integer Limit) {
    // An index equal to the one before is refused too, so duplicates such as {1, 1} raise the
    // error.
    for (size_t I = 0; I < Indexes.size(); ++I)
        if (Indexes[I] < 0 || Indexes[I] >= Limit || (I > 0 && Indexes[I] <= Indexes[I - 1]))
            throw EListError(Format(u"List index out of bounds (%d)", {Indexes[I]}));
}

} // namespace

// The indexes are places in the finished list, not in the old one: A B with new items X Y at {0,
// 2} becomes X A Y B.
std::vector<TCollectionItem*> TCollection::InsertItems(const std::vector<Integer>& Indexes) {
    const Integer Old = Count();
    const Integer Added = Integer(Indexes.size());
    CheckAscending(Indexes, Old + Added);
    std::vector<TCollectionItem*> Made;
    // Reserved ahead so that push_back cannot fail after Add has made an item, which the clean-up
    // below would then miss.
    Made.reserve(Indexes.size());
    BeginUpdate();
    try {
        FItems.SetCapacity(Old + Added);
        // The new items join at the end, as Add makes them.
        for (Integer I = 0; I < Added; ++I) Made.push_back(Add());
    } catch (...) {
        for (TCollectionItem* Item : Made) Free(Item);
        EndUpdate();
        throw;
    }
    // One merge from the back puts every item at its place: slot W takes the
    // next new item when it is that item's index, else the next old item.
    Integer NextOld = Old - 1;
    // W stays above NextOld while new items remain, so no old item is overwritten before it has
    // moved. Once the new items are used up, the remaining old ones already stand in their places.
    for (Integer W = Old + Added - 1, NextNew = Added - 1; NextNew >= 0; --W)
        if (Indexes[size_t(NextNew)] == W)
            FItems.SetItems(W, Made[size_t(NextNew--)]);
        else
            FItems.SetItems(W, FItems.Items(NextOld--));
    EndUpdate();
    return Made;
}

void TCollection::DeleteItems(const std::vector<Integer>& Indexes) {
    CheckAscending(Indexes, Count());
    if (Indexes.empty()) return;
    std::vector<TCollectionItem*> Gone;
    Gone.reserve(Indexes.size());
    for (Integer Index : Indexes) Gone.push_back(Items(Index));
    BeginUpdate();
    try {
        // All notifications go out before the list changes, so handlers still find the items at
        // their old indexes, and an exception from one of them leaves the items in place.
        for (TCollectionItem* Item : Gone) Notify(Item, cnDeleting);
        for (TCollectionItem* Item : Gone) Notify(Item, cnExtracting);
    } catch (...) {
        EndUpdate();
        throw;
    }
    // One pass closes every gap; the items then leave without searching for
    // their places.
    Integer W = Indexes.front();
    // For A B C D and {1, 2}, W starts at 1, B and C are skipped, D moves to slot 1 and the count
    // becomes 2.
    size_t Next = 0;
    for (Integer R = Indexes.front(); R < Count(); ++R)
        if (Next < Indexes.size() && Indexes[Next] == R)
            ++Next;
        else
            FItems.SetItems(W++, FItems.Items(R));
    FItems.SetCount(W);
    for (TCollectionItem* Item : Gone) {
        Item->FCollection = nullptr;
        Free(Item);
    }
    EndUpdate();
}

void TCollection::Clear() {
    if (Count() == 0) return;
    BeginUpdate();
    try {
        // Each Free shortens the list through RemoveItem, which is what ends this loop. Unlike
        // Delete, it sends no cnDeleting.
        while (Count() > 0)
            Free(Items(Count() - 1));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
    for (Integer I = 0; I < Count(); ++I)
        if (Items(I)->FID == ID) return Items(I);
    return nullptr;
}

void TCollection::EndUpdate() {
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(const TPersistent* Source) {
    auto* Other = dynamic_cast<const TCollection*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    // Emptying the collection first would empty the source too.
    if (Other == this) return;
    BeginUpdate();
    try {
        Clear();
        for (Integer I = 0; I < Other->Count(); ++I)
            Add()->Assign(Other->Items(I));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// An owner path "Grid" and a property "Columns" give "Grid.Columns", and an item in it
// "Grid.Columns[2]". If either part is unknown, the class name stands in.
String TCollection::GetNamePath() const {
    const TPersistent* TheOwner = GetOwner();
    if (!TheOwner) return ClassName();
    const String OwnerPath = TheOwner->GetNamePath();
    const String Property = PropName();
    if (OwnerPath.empty() || Property.empty()) return ClassName();
    return OwnerPath + u"." + Property;
}

String TCollection::PropName() const {
    const TPersistent* TheOwner = GetOwner();
    for (const TPropInfo* Prop : GetPropList(TheOwner))
        if (Prop->Kind() == tkClass && GetObjectProp(TheOwner, *Prop) == this) return Prop->Name;
    return String();
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Update(TCollectionItem*) {}

void TCollection::InsertItem(TCollectionItem* Item) {
    FItems.Add(Item);
    // Back pointer and ID are set before Notify, so that a handler sees a complete member.
    Item->FCollection = this;
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    // Sent while the item is still listed, so a handler can ask for its Index.
    Notify(Item, cnExtracting);
    DropItem(Item);
    Item->FCollection = nullptr;
    Changed();
}

void TCollection::DropItem(const TCollectionItem* Item) {
    const Integer Index = ItemIndex(Item);
    if (Index >= 0) FItems.Delete(Index);
}

void TCollection::MoveItem(TCollectionItem* Item, Integer NewIndex) {
    FItems.Move(Item->Index(), NewIndex);
    // A move shifts the indexes of other items as well, hence the report for the whole collection.
    Item->Changed(true);
}
