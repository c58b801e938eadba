// The cell-edit history: registering, trimming, undo and redo.

#include "gridbase/UndoRedo.h"

#include "gridbase/BaseGrid.h"
#include "rtl/ClassBuilder.h"

#include <algorithm>

// Records cell edits in one list and replays them on the grid backwards or forwards. FLevel
// divides the list: entries below it are done and can be undone, entries from it upwards can be
// redone, and a new entry discards the latter. Start and stop markers bracket entries that count
// as one step. When rows or columns move or vanish, the entries are renumbered or dropped along
// with them. Entries of a column that is away are parked, and a step that touches one waits until
// the column returns or its entries are dropped.
const TClassInfo& TUndoRedoItem::StaticClassInfo() {
    using I = TUndoRedoItem;
    static const TClassInfo Info = TClassBuilder<I, TCollectionItem>()
                                       .Property(u"Row", &I::Row, &I::SetRow)
                                       .Property(u"Col", &I::Col, &I::SetCol)
                                       .Property(u"Value", &I::Value, &I::SetValue)
                                       .Property(u"OrigValue", &I::OrigValue, &I::SetOrigValue)
                                       .Property(u"SequenceStart", &I::SequenceStart, &I::SetSequenceStart)
                                       .Default(false)
                                       .Property(u"SequenceStop", &I::SequenceStop, &I::SetSequenceStop)
                                       .Default(false)
                                       .Build();
    return Info;
}

const TClassInfo& TUndoRedoCollection::StaticClassInfo() {
    // The collection publishes no properties of its own.
    static const TClassInfo Info = TClassBuilder<TUndoRedoCollection, TCollection>().Build();
    return Info;
}

// The item class handed to the base decides what Add creates, so that new entries are
// TUndoRedoItem objects.
TUndoRedoCollection::TUndoRedoCollection() : TCollection(TUndoRedoItem::StaticClassInfo()) {}

const TClassInfo& TKelGridUndoRedo::StaticClassInfo() {
    using U = TKelGridUndoRedo;
    // The two events are plain members without accessors, so a lambda stores the handler. The
    // default MaxLevel of 0 means no limit, as TrimToMaxLevel shows.
    static const TClassInfo Info =
        TClassBuilder<U, TComponent>()
            .Property(u"MaxLevel", &U::MaxLevel, &U::SetMaxLevel)
            .Default(0)
            .Property(u"OnUndo", &U::OnUndo, [](U& O, TKelGridUndoRedoEvent E) { O.OnUndo = std::move(E); })
            .Property(u"OnRedo", &U::OnRedo, [](U& O, TKelGridUndoRedoEvent E) { O.OnRedo = std::move(E); })
            .Build();
    return Info;
}

TKelGridUndoRedo::TKelGridUndoRedo(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TUndoRedoCollection>()) {}

TKelGridUndoRedo::~TKelGridUndoRedo() {
    // The grid is cleared only if it still refers to this history; it may have been given another
    // one in the meantime.
    if (FGrid && FGrid->UndoRedo() == this) FGrid->SetUndoRedo(nullptr);
}

void TKelGridUndoRedo::SetGrid(TBaseGrid* Value) {
    if (FGrid == Value) return;
    // The old grid's notification is withdrawn before the pointer changes, so that its later end
    // no longer concerns this object. The new grid is asked to report its destruction, which
    // Notification handles.
    if (FGrid) FGrid->RemoveFreeNotification(this);
    FGrid = Value;
    if (FGrid) FGrid->FreeNotification(this);
}

void TKelGridUndoRedo::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Without this the pointer would outlive the grid. Undo and Redo do nothing while it is null.
    if (Operation == opRemove && AComponent == FGrid) FGrid = nullptr;
}

TUndoRedoItem* TKelGridUndoRedo::Append() {
    // What was undone is no longer redoable once something new happens.
    while (FItems->Count() > FLevel)
        FItems->Delete(FItems->Count() - 1);
    return FItems->Add();
}

// Drops the oldest whole step (a change, or a sequence with its markers),
// never a sequence that is still open.
void TKelGridUndoRedo::TrimToMaxLevel() {
    // The comparison is >= because room is made for an entry about to be added: with a limit of 3
    // and 3 entries, one goes and the new one brings the count back to 3. Markers count as entries
    // too.
    while (FMaxLevel > 0 && FItems->Count() >= FMaxLevel) {
        Integer Remove = 1;
        if (FItems->Items(0)->SequenceStart()) {
            Remove = 0;
            for (Integer I = 1; I < FItems->Count(); ++I)
                if (FItems->Items(I)->SequenceStop()) {
                    // The whole sequence goes, markers included: start, A, B, stop has its stop at
                    // index 3, so 4 entries are removed. Removing only part would leave a marker
                    // without its partner.
                    Remove = I + 1;
                    break;
                }
            // The oldest sequence has no stop yet, so nothing is removed and the history may
            // exceed the limit for now.
            if (Remove == 0) return;
        }
        for (Integer I = 0; I < Remove; ++I)
            FItems->Delete(0);
        FLevel = std::max(FLevel - Remove, 0);
    }
}

void TKelGridUndoRedo::RegisterChange(Integer ACol, Integer ARow, const String& OldValue, const String& NewValue) {
    // Redoable entries go before the trimming, so that they do not count towards the limit and
    // push out older steps that can still be undone. Append then finds nothing left to delete.
    while (FItems->Count() > FLevel)
        FItems->Delete(FItems->Count() - 1);
    TrimToMaxLevel();
    TUndoRedoItem* Item = Append();
    Item->SetCol(ACol);
    Item->SetRow(ARow);
    Item->SetValue(NewValue);
    Item->SetOrigValue(OldValue);
    FLevel = FItems->Count();
}

void TKelGridUndoRedo::RegisterCheckBoxChange(Integer ACol, Integer ARow, TCheckBoxState OldState,
                                              TCheckBoxState NewState, const String& OldText,
                                              const String& NewText) {
    RegisterChange(ACol, ARow, OldText, NewText);
    // RegisterChange leaves its entry at the end of the list, so the last item is the one to
    // complete. Apply then sets the check state in the cell, and the text only goes to the event.
    TUndoRedoItem* Item = FItems->Items(FItems->Count() - 1);
    Item->SetCheckBox(true);
    Item->SetCheckState(NewState);
    Item->SetOrigCheckState(OldState);
}

void TKelGridUndoRedo::StartSequence() {
    // Markers are entries and raise FLevel like changes, but they do not trigger trimming; that
    // happens with the next registered change.
    Append()->SetSequenceStart(true);
    FLevel = FItems->Count();
}

void TKelGridUndoRedo::StopSequence() {
    Append()->SetSequenceStop(true);
    FLevel = FItems->Count();
}

void TKelGridUndoRedo::Reset() {
    FItems->Clear();
    FLevel = 0;
}

TKelGridUndoRedo::THistory TKelGridUndoRedo::History() const {
    THistory Kept;
    Kept.Level = FLevel;
    Kept.Entries.reserve(size_t(FItems->Count()));
    for (Integer I = 0; I < FItems->Count(); ++I) {
        const TUndoRedoItem* Item = FItems->Items(I);
        // The values are listed by position, so their order must match the fields of TEntry.
        // Redoable entries are copied too, and Level tells where they begin.
        Kept.Entries.push_back({Item->Col(), Item->Row(), Item->Value(), Item->OrigValue(),
                                Item->SequenceStart(), Item->SequenceStop(), Item->Parked(), Item->Held(),
                                Item->CheckBox(), Item->CheckState(), Item->OrigCheckState()});
    }
    return Kept;
}

void TKelGridUndoRedo::RestoreHistory(const THistory& Kept) {
    FItems->Clear();
    for (const TEntry& Entry : Kept.Entries) {
        // Entries are added directly and not through Append, which would delete by the current
        // FLevel. The level is taken over last and must belong to the same saved entries.
        TUndoRedoItem* Item = FItems->Add();
        Item->SetCol(Entry.Col);
        Item->SetRow(Entry.Row);
        Item->SetValue(Entry.Value);
        Item->SetOrigValue(Entry.OrigValue);
        Item->SetSequenceStart(Entry.SequenceStart);
        Item->SetSequenceStop(Entry.SequenceStop);
        Item->SetParked(Entry.Parked);
        Item->SetHeld(Entry.Held);
        Item->SetCheckBox(Entry.CheckBox);
        Item->SetCheckState(Entry.CheckState);
        Item->SetOrigCheckState(Entry.OrigCheckState);
    }
    FLevel = Kept.Level;
}

void TKelGridUndoRedo::DropChanges(const std::function<bool(const TUndoRedoItem&)>& Gone) {
    const auto Drop = [&](Integer I) {
        FItems->Delete(I);
        // Only an entry below the level shifts it. With level 3, removing index 1 gives level 2,
        // while removing index 4 leaves 3.
        if (I < FLevel) --FLevel;
    };
    // Going backwards keeps the indices still to be visited valid. Markers are spared here; the
    // second pass removes the pairs left empty.
    for (Integer I = FItems->Count() - 1; I >= 0; --I) {
        const TUndoRedoItem* Item = FItems->Items(I);
        if (!Item->IsMarker() && Gone(*Item)) Drop(I);
    }
    // A sequence whose changes all went would undo as a step doing nothing.
    for (Integer I = FItems->Count() - 2; I >= 0; --I)
        if (I + 1 < FItems->Count() && FItems->Items(I)->SequenceStart() &&
            FItems->Items(I + 1)->SequenceStop()) {
            Drop(I + 1);
            Drop(I);
        }
}

void TKelGridUndoRedo::MoveChanges(const std::function<bool(const TUndoRedoItem&)>& Moves,
                                   const TLineFollow& NewRow) {
    const auto Follows = [&](const TUndoRedoItem& Item) {
        return !Item.IsMarker() && Item.Row() >= 0 && Moves(Item);
    };
    // A negative new row means the row is gone. Dropping must come before renumbering, since both
    // look up the old row. NewRow is asked twice for an entry that stays, so it must give the same
    // answer both times.
    DropChanges([&](const TUndoRedoItem& Item) { return Follows(Item) && NewRow(Item.Row()) < 0; });
    for (Integer I = 0; I < FItems->Count(); ++I) {
        TUndoRedoItem* Item = FItems->Items(I);
        if (Follows(*Item)) Item->SetRow(NewRow(Item->Row()));
    }
}

void TKelGridUndoRedo::FollowRows(const TLineFollow& NewRow) {
    // Parked entries follow too, because rows move in all columns, including one that is away.
    MoveChanges([](const TUndoRedoItem&) { return true; }, NewRow);
}

void TKelGridUndoRedo::FollowColumnCells(Integer Col, const TLineFollow& NewRow) {
    MoveChanges(
        [&](const TUndoRedoItem& Item) { return (!Item.Parked() || Item.Held()) && Item.Col() == Col; },
        NewRow);
}

void TKelGridUndoRedo::FollowCols(const TLineFollow& NewCol) {
    // Plainly parked entries are left out, because ReturnColumn gives them a new number later.
    // Held ones must follow, because ReleaseColumn finds them by their column.
    const auto Follows = [](const TUndoRedoItem& Item) {
        return !Item.IsMarker() && (!Item.Parked() || Item.Held()) && Item.Col() >= 0;
    };
    DropChanges([&](const TUndoRedoItem& Item) { return Follows(Item) && NewCol(Item.Col()) < 0; });
    for (Integer I = 0; I < FItems->Count(); ++I) {
        TUndoRedoItem* Item = FItems->Items(I);
        if (Follows(*Item)) Item->SetCol(NewCol(Item->Col()));
    }
}

void TKelGridUndoRedo::ParkColumn(Integer Col) {
    for (Integer I = 0; I < FItems->Count(); ++I) {
        TUndoRedoItem* Item = FItems->Items(I);
        // The entry stays at its place in the history, so the order of steps is kept; StepWaits
        // blocks a step that reaches it.
        if (!Item->IsMarker() && !Item->Parked() && Item->Col() == Col) Item->SetParked(true);
    }
}

void TKelGridUndoRedo::ReturnColumn(Integer Col) {
    for (Integer I = 0; I < FItems->Count(); ++I) {
        TUndoRedoItem* Item = FItems->Items(I);
        // Parked entries are not told apart by their old column: all that are not held go to Col.
        // So one column must be returned or dropped before another is parked this way.
        if (Item->Parked() && !Item->Held()) {
            Item->SetParked(false);
            Item->SetCol(Col);
        }
    }
}

void TKelGridUndoRedo::HoldColumn(Integer Col) {
    for (Integer I = 0; I < FItems->Count(); ++I) {
        TUndoRedoItem* Item = FItems->Items(I);
        // Entries already parked are skipped, so a column that is away does not become held by
        // mistake of an equal, outdated number.
        if (!Item->IsMarker() && !Item->Parked() && Item->Col() == Col) {
            Item->SetParked(true);
            Item->SetHeld(true);
        }
    }
}

void TKelGridUndoRedo::ReleaseColumn(Integer Col) {
    for (Integer I = 0; I < FItems->Count(); ++I) {
        TUndoRedoItem* Item = FItems->Items(I);
        // The column number needs no change here, since FollowCols has kept it current while the
        // column was held.
        if (Item->Held() && Item->Col() == Col) {
            Item->SetHeld(false);
            Item->SetParked(false);
        }
    }
}

void TKelGridUndoRedo::DropParked() {
    // For a column that does not come back. Held entries stay, and DropChanges clears sequences
    // that become empty.
    DropChanges([](const TUndoRedoItem& Item) { return Item.Parked() && !Item.Held(); });
}

std::vector<Integer> TKelGridUndoRedo::HeldColumns() const {
    std::vector<Integer> Columns;
    for (Integer I = 0; I < FItems->Count(); ++I)
        if (const TUndoRedoItem* Item = FItems->Items(I); Item->Held()) Columns.push_back(Item->Col());
    // std::unique removes only neighbouring duplicates, so the list must be sorted first. The
    // result is ascending, with one number per column.
    std::sort(Columns.begin(), Columns.end());
    Columns.erase(std::unique(Columns.begin(), Columns.end()), Columns.end());
    return Columns;
}

bool TKelGridUndoRedo::StepWaits(bool Undoing) const {
    const auto Parked = [&](Integer I) { return FItems->Items(I)->Parked(); };
    if (Undoing) {
        Integer I = FLevel - 1;
        // Open sequences on top are stepped over, as Undo does.
        while (I >= 0 && FItems->Items(I)->SequenceStart())
            --I;
        if (I < 0) return false;
        if (!FItems->Items(I)->SequenceStop()) return Parked(I);
        // The whole sequence is searched before anything is applied, so that a sequence with one
        // parked change is not undone halfway.
        for (--I; I >= 0 && !FItems->Items(I)->SequenceStart(); --I)
            if (Parked(I)) return true;
        return false;
    }
    Integer I = FLevel;
    // The mirror image of the undo side: stray stop markers are passed over as Redo does, then the
    // single change or the whole sequence ahead is checked.
    while (I < FItems->Count() && FItems->Items(I)->SequenceStop())
        ++I;
    if (I >= FItems->Count()) return false;
    if (!FItems->Items(I)->SequenceStart()) return Parked(I);
    for (++I; I < FItems->Count() && !FItems->Items(I)->SequenceStop(); ++I)
        if (Parked(I)) return true;
    return false;
}

void TKelGridUndoRedo::Apply(TUndoRedoItem* Item, bool Undoing) {
    // Items keep real rows: a hidden record gets its text all the same, in
    // the copy it is hidden with.
    const Integer C = Item->Col(), R = Item->Row();
    const String& Target = Undoing ? Item->OrigValue() : Item->Value();
    const TKelGridUndoRedoEvent& Event = Undoing ? OnUndo : OnRedo;
    // The handler runs before the cell is written, so it gets the present text from the grid and
    // the text about to replace it.
    if (Event) Event(this, FGrid, C, R, FGrid->RecordCells(C, R), Target);
    if (Item->CheckBox())
        FGrid->SetCellCheckState(C, R, Undoing ? Item->OrigCheckState() : Item->CheckState());
    else
        FGrid->SetRecordCells(C, R, Target);
    // The current cell follows the change, where it can go.
    const Integer DC = FGrid->DisplColIndex(C), DR = FGrid->ShownRowOfRecord(R);
    // Column and row are first translated to displayed positions. If the cell is in the fixed area
    // or outside the shown range, the current cell stays where it is.
    if (DC >= FGrid->FixedCols() && DC < FGrid->ColCount() && DR >= FGrid->FixedRows() &&
        DR < FGrid->RowCount()) {
        FGrid->SetCol(DC);
        FGrid->SetRow(DR);
    }
}

void TKelGridUndoRedo::Undo() {
    // Both guards come before any change, so a step that has to wait leaves level and grid
    // untouched.
    if (!FGrid || FLevel <= 0 || FLevel > FItems->Count() || StepWaits(true)) return;
    TUndoRedoItem* Top = FItems->Items(FLevel - 1);
    if (Top->SequenceStop()) {
        --FLevel;
        // The changes are taken back in reverse order. For start, A, B, stop at level 4, the level
        // drops to 3, B and A are undone, and it ends at 0 once the start marker is passed.
        while (FLevel > 0 && !FItems->Items(FLevel - 1)->SequenceStart()) {
            TUndoRedoItem* Item = FItems->Items(FLevel - 1);
            if (!Item->SequenceStop()) Apply(Item, true);
            --FLevel;
        }
        if (FLevel > 0) --FLevel; // the start marker
        FGrid->Invalidate();
    } else if (Top->SequenceStart()) {
        // A sequence left open: its marker is stepped over.
        --FLevel;
        // The call repeats all checks for the entry below and ends at the latest when the level
        // reaches 0.
        Undo();
    } else {
        Apply(Top, true);
        FGrid->RepaintCell(FGrid->Col(), FGrid->Row());
        --FLevel;
    }
}

void TKelGridUndoRedo::Redo() {
    if (!FGrid || FLevel < 0 || FLevel >= FItems->Count() || StepWaits(false)) return;
    TUndoRedoItem* Item = FItems->Items(FLevel);
    // The level is raised before the entry is looked at, so the call made for a stray stop marker
    // goes on with the following entry.
    ++FLevel;
    if (Item->SequenceStart()) {
        // Changes are applied in their original order, so a cell changed twice ends with its
        // latest value. For start, A, B, stop the level runs from 0 to 4, back to where Undo
        // began.
        while (FLevel < FItems->Count() && !FItems->Items(FLevel)->SequenceStop()) {
            TUndoRedoItem* Change = FItems->Items(FLevel);
            if (!Change->SequenceStart()) Apply(Change, false);
            ++FLevel;
        }
        if (FLevel < FItems->Count()) ++FLevel; // the stop marker
        FGrid->Invalidate();
    } else if (Item->SequenceStop()) {
        // A stop marker without its start: stepped over.
        Redo();
    } else {
        Apply(Item, false);
        FGrid->RepaintCell(FGrid->Col(), FGrid->Row());
    }
}
