#pragma once
// The undo and redo of cell edits: a linear history of cell-text changes and
// check-box toggles of one grid, where a sequence framed by a start and a
// stop marker undoes and redoes as one step.

#include "gridbase/GridTypes.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "vcl/StdCtrls.h"

#include <functional>
#include <vector>

class TBaseGrid;

class TUndoRedoItem : public TCollectionItem {
    RTL_CLASS(TUndoRedoItem)
public:
    explicit TUndoRedoItem(TCollection* ACollection) : TCollectionItem(ACollection) {}

    Integer Row() const { return FRow; }
    void SetRow(Integer Value) { FRow = Value; }
    Integer Col() const { return FCol; }
    void SetCol(Integer Value) { FCol = Value; }
    // The text after the change (written by redo) and before it (by undo).
    const String& Value() const { return FValue; }
    void SetValue(const String& Value) { FValue = Value; }
    const String& OrigValue() const { return FOrigValue; }
    void SetOrigValue(const String& Value) { FOrigValue = Value; }
    bool SequenceStart() const { return FSequenceStart; }
    void SetSequenceStart(bool Value) { FSequenceStart = Value; }
    bool SequenceStop() const { return FSequenceStop; }
    void SetSequenceStop(bool Value) { FSequenceStop = Value; }
    // A change whose column is out of the grid for a while (TKelGridUndoRedo::
    // ParkColumn): it follows no column edit, and undo and redo wait for it.
    bool Parked() const { return FParked; }
    void SetParked(bool Value) { FParked = Value; }
    // Parked while its column stays in the grid with its cells emptied (a
    // sub-grouped column): it follows the column's edits all the same.
    bool Held() const { return FHeld; }
    void SetHeld(bool Value) { FHeld = Value; }
    bool IsMarker() const { return FSequenceStart || FSequenceStop; }
    // A toggle of the cell's check box: undo and redo set the box to
    // OrigCheckState / CheckState and leave the cell's text alone (Value and
    // OrigValue then only name the states for the events).
    bool CheckBox() const { return FCheckBox; }
    void SetCheckBox(bool Value) { FCheckBox = Value; }
    TCheckBoxState CheckState() const { return FCheckState; }
    void SetCheckState(TCheckBoxState Value) { FCheckState = Value; }
    TCheckBoxState OrigCheckState() const { return FOrigCheckState; }
    void SetOrigCheckState(TCheckBoxState Value) { FOrigCheckState = Value; }

private:
    Integer FRow = -1;
    Integer FCol = -1;
    String FValue;
    String FOrigValue;
    bool FSequenceStart = false;
    bool FSequenceStop = false;
    bool FParked = false;
    bool FHeld = false;
    bool FCheckBox = false;
    TCheckBoxState FCheckState = cbUnchecked;
    TCheckBoxState FOrigCheckState = cbUnchecked;
};

class TUndoRedoCollection : public TCollection {
    RTL_CLASS(TUndoRedoCollection)
public:
    TUndoRedoCollection();
    TUndoRedoItem* Items(Integer Index) const { return static_cast<TUndoRedoItem*>(TCollection::Items(Index)); }
    TUndoRedoItem* Add() { return static_cast<TUndoRedoItem*>(TCollection::Add()); }
};

class TKelGridUndoRedo : public TComponent {
    RTL_CLASS(TKelGridUndoRedo)
public:
    explicit TKelGridUndoRedo(TComponent* AOwner);
    ~TKelGridUndoRedo() override;

    TUndoRedoCollection* Items() const { return FItems.get(); }
    TBaseGrid* Grid() const { return FGrid; }
    void SetGrid(TBaseGrid* Value);
    // How many items are in effect; those from Level on are undone.
    Integer Level() const { return FLevel; }
    // The longest history kept (0: no bound); the oldest whole step goes
    // first.
    Integer MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(Integer Value) { FMaxLevel = Value; }

    // A change is kept by record: ACol is a real column, ARow a real row
    // (hidden rows counted). A change after an undo drops the undone items:
    // the history stays linear.
    virtual void RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue);
    // A check-box toggle, kept by record like a text change; OldText and
    // NewText name the states for the OnUndo and OnRedo events.
    void RegisterCheckBoxChange(Integer ACol, Integer ARow, TCheckBoxState OldState, TCheckBoxState NewState,
                                const String& OldText, const String& NewText);
    virtual void StartSequence();
    virtual void StopSequence();

    // ---- Following the grid's structure ----
    // Where a row (a column) stands after an edit of the grid: its new index,
    // -1 when it went.
    using TLineFollow = std::function<Integer(Integer)>;
    // Every change follows its row (its real row) or its column through an
    // edit of the grid's rows or columns, so that undo and redo write into
    // the record the change was made in. A change whose row or column went
    // leaves the history (never written into another record); a sequence
    // left without changes goes with it.
    void FollowRows(const TLineFollow& NewRow);
    void FollowCols(const TLineFollow& NewCol);
    // The cells of column Col alone changed rows (a sort of one column):
    // its changes go with them, the other columns' stay.
    void FollowColumnCells(Integer Col, const TLineFollow& NewRow);
    // The changes in column Col wait while the column is out of the grid
    // (the grouped column): no column edit moves them, and an undo or redo
    // of a step holding one does nothing until ReturnColumn puts them in
    // column Col again.
    void ParkColumn(Integer Col);
    void ReturnColumn(Integer Col);
    // The changes in column Col wait the same way while its cells are
    // emptied in the grid (a sub-grouped column), following its edits,
    // until ReleaseColumn for the column it then is.
    void HoldColumn(Integer Col);
    void ReleaseColumn(Integer Col);
    // The column the parked changes wait for left the grid for good (a
    // grouping that ended without UnGroup): they leave the history, and
    // the sequences left without changes with them.
    void DropParked();
    // The columns whose changes are held (HoldColumn), in ascending order.
    std::vector<Integer> HeldColumns() const;

    // Undo and redo do nothing while their step holds a parked change.
    void Undo();
    void Redo();
    bool CanUndo() const { return FLevel > 0; }
    bool CanRedo() const { return FLevel < FItems->Count(); }
    void Reset();

    // The whole history and its level, to put back when a change that
    // registered steps is taken back as a whole (a failed paste).
    struct TEntry {
        Integer Col, Row;
        String Value, OrigValue;
        bool SequenceStart, SequenceStop;
        bool Parked = false;
        bool Held = false;
        bool CheckBox = false;
        TCheckBoxState CheckState = cbUnchecked, OrigCheckState = cbUnchecked;
    };
    struct THistory {
        std::vector<TEntry> Entries;
        Integer Level = 0;
    };
    THistory History() const;
    void RestoreHistory(const THistory& History);

    TKelGridUndoRedoEvent OnUndo;
    TKelGridUndoRedoEvent OnRedo;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TUndoRedoItem* Append();
    void TrimToMaxLevel();
    // Drops the changes Gone answers true for, then the sequences left
    // without changes, keeping Level on the same step.
    void DropChanges(const std::function<bool(const TUndoRedoItem&)>& Gone);
    // The changes Moves answers true for take their new rows.
    void MoveChanges(const std::function<bool(const TUndoRedoItem&)>& Moves, const TLineFollow& NewRow);
    // Whether the step the next undo (redo) replays holds a parked change.
    bool StepWaits(bool Undoing) const;
    // Takes back (Undoing) or repeats one change in its record, a single one
    // or one of a sequence alike, and moves the current cell to it.
    void Apply(TUndoRedoItem* Item, bool Undoing);

    std::unique_ptr<TUndoRedoCollection> FItems;
    TBaseGrid* FGrid = nullptr;
    Integer FLevel = 0;
    Integer FMaxLevel = 0;
};
