#include "grid/GridItem.h"

#include "rtl/ClassBuilder.h"

#include <utility>

// ---- TGridItemCells ----

const TClassInfo& TGridItemCells::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridItemCells, TStrings>().Build();
    return Info;
}

const TGridCell* TGridItemCells::Stored(Integer Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FRow && Index < Integer(FRow->size()) ? &(*FRow)[size_t(Index)] : nullptr;
}

TGridCellRow& TGridItemCells::Whole() {
    if (!FRow) FRow = std::make_unique<TGridCellRow>();
    if (Integer(FRow->size()) < FColumns) FRow->resize(size_t(FColumns));
    FColumns = 0;
    return *FRow;
}

String TGridItemCells::Get(Integer Index) const {
    const TGridCell* Cell = Stored(Index);
    return Cell ? Cell->Text : String();
}

void TGridItemCells::Put(Integer Index, const String& S) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    Whole()[size_t(Index)].Text = S;
}

TObject* TGridItemCells::GetObject(Integer Index) const {
    const TGridCell* Cell = Stored(Index);
    return Cell ? Cell->Object : nullptr;
}

void TGridItemCells::PutObject(Integer Index, TObject* AObject) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    Whole()[size_t(Index)].Object = AObject;
}

void TGridItemCells::Clear() {
    if (FRow) FRow->clear();
    FColumns = 0;
}

void TGridItemCells::Delete(Integer Index) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    TGridCellRow& Row = Whole();
    Row.erase(Row.begin() + Index);
}

void TGridItemCells::Insert(Integer Index, const String& S) {
    InsertObject(Index, S, nullptr);
}

void TGridItemCells::InsertObject(Integer Index, const String& S, TObject* AObject) {
    if (Index < 0 || Index > Count()) IndexError(Index);
    TGridCellRow& Row = Whole();
    Row.insert(Row.begin() + Index, TGridCell{S, AObject});
}

void TGridItemCells::Exchange(Integer Index1, Integer Index2) {
    if (Index1 < 0 || Index1 >= Count()) IndexError(Index1);
    if (Index2 < 0 || Index2 >= Count()) IndexError(Index2);
    TGridCellRow& Row = Whole();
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
