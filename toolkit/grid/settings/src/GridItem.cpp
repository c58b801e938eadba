/*
 * Presents the cells of one grid row as a string list and describes the row item's published
 * properties. Cells are stored only as far as something was written, so the list may have more
 * lines than FRow holds; the lines beyond read as empty text with a null object. Reads go through
 * Stored, which never grows the row, and writes go through Reach, which does.
 */
#include "grid/GridItem.h"

#include "rtl/ClassBuilder.h"

#include <algorithm>
#include <utility>

// ---- TGridItemCells ----

const TClassInfo& TGridItemCells::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridItemCells, TStrings>().Build();
    return Info;
}

// Null means a valid line without a stored cell, not a bad index. With 5 lines and 2 stored cells,
// index 3 gives null and index 5 goes to IndexError.
const TGridCell* TGridItemCells::Stored(Integer Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FRow && Index < Integer(FRow->size()) ? &(*FRow)[size_t(Index)] : nullptr;
}

// Makes the row on first use and only ever lengthens it. The reference stays good until Delete or
// Clear changes the row's content, but references to single cells may not survive a later growth.
TGridCellRow& TGridItemCells::Reach(Integer Lines) {
    if (!FRow) FRow = std::make_unique<TGridCellRow>();
    if (Integer(FRow->size()) < Lines) FRow->resize(size_t(Lines));
    return *FRow;
}

Integer TGridItemCells::StoredCount() const {
    return FRow ? Integer(FRow->size()) : 0;
}

String TGridItemCells::Get(Integer Index) const {
    const TGridCell* Cell = Stored(Index);
    return Cell ? Cell->Text : String();
}

void TGridItemCells::Put(Integer Index, const String& S) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    Reach(Index + 1)[size_t(Index)].Text = S;
}

TObject* TGridItemCells::GetObject(Integer Index) const {
    const TGridCell* Cell = Stored(Index);
    return Cell ? Cell->Object : nullptr;
}

void TGridItemCells::PutObject(Integer Index, TObject* AObject) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    Reach(Index + 1)[size_t(Index)].Object = AObject;
}

void TGridItemCells::Clear() {
    if (FRow) FRow->clear();
    FColumns = 0;
}

void TGridItemCells::Delete(Integer Index) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    // The lines seen past the stored cells are one fewer too.
    FColumns = std::max(FColumns - 1, 0);
    if (Index < StoredCount()) FRow->erase(FRow->begin() + Index);
}

void TGridItemCells::Insert(Integer Index, const String& S) {
    InsertObject(Index, S, nullptr);
}

void TGridItemCells::InsertObject(Integer Index, const String& S, TObject* AObject) {
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count()) IndexError(Index);
    if (FColumns > 0) ++FColumns;
    // A blank line past the stored cells needs no cell of its own.
    if (Index > StoredCount() && S.empty() && !AObject) return;
    // Fills the gap before Index so that the insert position exists: with 2 stored cells and Index
    // 4, the row grows to 4 and the insert makes it 5.
    TGridCellRow& Row = Reach(Index);
    Row.insert(Row.begin() + Index, TGridCell{S, AObject});
}

void TGridItemCells::Exchange(Integer Index1, Integer Index2) {
    if (Index1 < 0 || Index1 >= Count()) IndexError(Index1);
    if (Index2 < 0 || Index2 >= Count()) IndexError(Index2);
    // Two lines past the stored cells are both blank: nothing to store.
    if (std::min(Index1, Index2) >= StoredCount()) return;
    // At least one of the lines is stored here; the row grows to hold the other. Swapping 1 and 4
    // with 2 stored cells grows it to 5.
    TGridCellRow& Row = Reach(std::max(Index1, Index2) + 1);
    std::swap(Row[size_t(Index1)], Row[size_t(Index2)]);
}

// ---- TGridItem ----

const TClassInfo& TGridItem::StaticClassInfo() {
    using C = TGridItem;
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Idx", &C::Idx, &C::SetIdx)
                                       .Default(0)
                                       .Property(u"Height", &C::Height, &C::SetHeight)
                                       .Default(0)
                                       .Property(u"Level", &C::Level, &C::SetLevel)
                                       .Default(0)
                                       .Build();
    return Info;
}

TGridItem::TGridItem(TCollection* ACollection) : TCollectionItem(ACollection) {}

TGridItem::~TGridItem() = default;
