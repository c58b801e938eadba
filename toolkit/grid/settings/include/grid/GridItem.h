#pragma once
// TGridItem: one row taken out of the grid (hidden): its real index, its
// height when it was hidden, the filter level that hid it and its cells'
// texts with their objects. The cells are held in the grid's own row form,
// so that a row leaves the grid and comes back without a copy.

#include "rtl/Collection.h"
#include "rtl/StringList.h"
#include "vcl/GridCellRow.h"

#include <algorithm>
#include <memory>

// The cells of a held row seen as lines: line i is column i's text, and its
// object the cell's record. There are as many lines as the row has cells, or
// as the columns it was taken with when those are more: the lines past the
// row's stored cells read blank, and are stored when written.
class TGridItemCells : public TStrings {
    RTL_CLASS(TGridItemCells)
public:
    TGridItemCells() = default;

    Integer Count() const override { return std::max(FRow ? Integer(FRow->size()) : 0, FColumns); }
    String Get(Integer Index) const override;
    void Put(Integer Index, const String& S) override;
    TObject* GetObject(Integer Index) const override;
    void PutObject(Integer Index, TObject* AObject) override;
    void Clear() override;
    void Delete(Integer Index) override;
    void Insert(Integer Index, const String& S) override;
    void InsertObject(Integer Index, const String& S, TObject* AObject) override;
    void Exchange(Integer Index1, Integer Index2) override;

    // The row itself (null when it holds no cells); it may end before Count.
    const TGridCellRow* Row() const { return FRow.get(); }
    std::unique_ptr<TGridCellRow> TakeRow() {
        FColumns = 0;
        return std::move(FRow);
    }
    // Holds Value, seen as at least Columns lines.
    void SetRow(std::unique_ptr<TGridCellRow> Value, Integer Columns = 0) {
        FRow = std::move(Value);
        FColumns = Columns;
    }

private:
    // The stored cell of a line (null past the row's end).
    const TGridCell* Stored(Integer Index) const;
    // The row with at least Lines cells stored, for a change: a line written
    // past the row's end stores the cells up to it, not every line seen.
    TGridCellRow& Reach(Integer Lines);
    Integer StoredCount() const;

    std::unique_ptr<TGridCellRow> FRow;
    Integer FColumns = 0;
};

class TGridItem;

// Told before a held row's cells are handed out for a change, or are taken
// or replaced: a keeper of lookups into the rows looks into that row again.
class TGridItemWatcher {
public:
    virtual void CellsTouched(const TGridItem* Item) noexcept = 0;

protected:
    ~TGridItemWatcher() = default;
};

class TGridItem : public TCollectionItem {
    RTL_CLASS(TGridItem)
public:
    explicit TGridItem(TCollection* ACollection);
    ~TGridItem() override;

    Integer Idx() const { return FIdx; }
    void SetIdx(Integer Value) { FIdx = Value; }
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value) { FHeight = Value; }
    Integer Level() const { return FLevel; }
    void SetLevel(Integer Value) { FLevel = Value; }
    // The row's own height when it was taken out while suppressed (its
    // height then 0); 0 when it was not suppressed.
    Integer SuppressedHeight() const { return FSuppressedHeight; }
    void SetSuppressedHeight(Integer Value) { FSuppressedHeight = Value; }
    // The row's texts; the objects of the lines are the cells' records.
    TGridItemCells* Items() const {
        Touch();
        return &FItems;
    }
    // The cells the row stores, to be read only (the watcher is not told).
    const TGridCellRow* StoredCells() const { return FItems.Row(); }
    // Hands the row's cells over (the item then holds none; the row may be
    // null or shorter than the columns it was seen as), and takes a row's
    // cells over in place of the ones it holds, seen as at least Columns
    // cells.
    std::unique_ptr<TGridCellRow> TakeCells() {
        Touch();
        return FItems.TakeRow();
    }
    void SetCells(std::unique_ptr<TGridCellRow> Value, Integer Columns = 0) {
        Touch();
        FItems.SetRow(std::move(Value), Columns);
    }
    // The watcher told whenever the cells are reached for a change.
    void SetWatcher(TGridItemWatcher* Value) { FWatcher = Value; }

private:
    void Touch() const {
        if (FWatcher) FWatcher->CellsTouched(this);
    }

    TGridItemWatcher* FWatcher = nullptr;
    Integer FIdx = 0;
    Integer FHeight = 0;
    Integer FLevel = 0;
    Integer FSuppressedHeight = 0;
    mutable TGridItemCells FItems;
};
