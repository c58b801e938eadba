// The borderless fixed-cell editors: ending the edit with validation, the
// cell store and, for the filter-edit row, the column's filter; the
// balloon tip of a refused text; the combo's dropped width.

#include "grid/GridTransEditors.h"

#include "grid/GridCombo.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/ClassBuilder.h"
#include "rtl/FlagScope.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <utility>

using namespace winapi;

// Lets the user edit a cell in the fixed rows or columns with one reusable edit and one reusable
// combo, which the grid creates when first needed. StartFixedCellEdit ends a pending edit, picks
// the editor kind, places the control over the cell, fills it with OnChange detached and then
// shows and focuses it. StopEdit is the way out that stores. It is reached through Enter in the
// edit, through loss of focus or through StopFixedCellEdit. Because hiding and refocusing move the
// focus and so call StopEdit again, FStopping marks an ending in progress and makes the nested
// call return at once.
const TClassInfo& TGridTransEdit::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridTransEdit, TCustomEdit>().Build();
    return Info;
}

const TClassInfo& TGridTransCombo::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridTransCombo, TCustomComboBox>().Build();
    return Info;
}

namespace {

// Validation of a fixed-cell text through the grid's OnCellValidate, which
// may change the text.
bool ValidateFixedText(TZirOvararIzazInput* Grid, Integer ACol, Integer ARow, String& Value) {
    // Starts as true, so a grid without an OnCellValidate handler accepts every text. Value goes
    // in by reference, and the callers store what comes back rather than the typed text.
    bool Valid = true;
    if (Grid->OnCellValidate) Grid->OnCellValidate(Grid, ACol, ARow, Value, Valid);
    return Valid;
}

void ShowRefusal(HWND Target, TZirOvararIzazInput* Grid) {
    if (!Target) return;
    // Both strings are held in locals because Tip carries only their c_str pointers, which must
    // stay valid until SendMessage returns.
    const String Title = Grid->InvalidEntryTitle(), Text = Grid->InvalidEntryText();
    EDITBALLOONTIP Tip;
    Tip.pszTitle = Title.c_str();
    Tip.pszText = Text.c_str();
    Tip.ttiIcon = Integer(Grid->InvalidEntryIcon());
    SendMessage(Target, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&Tip));
}

// A refused text: the grid's current cell goes to the edited cell when it
// can hold the current cell, and the editor takes the focus again.
void KeepEditing(TWinControl* Editor, TZirOvararIzazInput* Grid, Integer ACol, Integer ARow) {
    if (ACol >= Grid->FixedCols() && ARow >= Grid->FixedRows()) Grid->FocusCell(ACol, ARow);
    if (Editor->CanFocus()) Editor->SetFocus();
}

// After an accepted text the grid takes the focus the editor had.
void HideEditor(TWinControl* Editor, TZirOvararIzazInput* Grid) {
    // Has to be read before the editor is hidden, since a hidden window no longer holds the focus
    // and the grid would then not get it.
    const bool HadFocus = Editor->Focused();
    Editor->SetVisible(false);
    if (HadFocus && Grid->CanFocus()) Grid->SetFocus();
}

// Escape: the editor goes without storing; its exit then stores nothing.
void CancelFixedEdit(TWinControl* Editor, TZirOvararIzazInput* Grid, bool& Stopping) {
    if (!Editor->Visible()) return;
    // Hiding a focused editor runs its DoExit, which calls StopEdit. With the flag set that call
    // returns before it validates or stores.
    TFlagScope StoppingScope(Stopping, true);
    if (Grid)
        HideEditor(Editor, Grid);
    else
        Editor->SetVisible(false);
}

} // namespace

// ---- The edit ---------------------------------------------------------------------------

TGridTransEdit::TGridTransEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FGrid(dynamic_cast<TZirOvararIzazInput*>(AOwner)) {
    // FGrid is null when the owner is not a TZirOvararIzazInput, so the methods test it before
    // they use the grid.
    SetBorderStyle(bsNone);
    SetVisible(false);
}

// Validates, stores and hides, in that order, and returns false only for a refused text, in which
// case the editor stays open with its text. StopFixedCellEdit uses the result to decide whether to
// go on to the combo.
bool TGridTransEdit::StopEdit() {
    if (!FGrid || !Visible()) {
        SetVisible(false);
        return true;
    }
    // A nested call, caused by the focus moving while the outer call runs, reports success and
    // leaves the work to the outer one.
    if (FStopping) return true;
    TFlagScope Stopping(FStopping, true);
    String Value = Text();
    if (!ValidateFixedText(FGrid, FCol, FRow, Value)) {
        // A title or a text alone is enough for the tip. Without a window handle ShowRefusal gets
        // null and shows nothing.
        if (!FGrid->InvalidEntryText().empty() || !FGrid->InvalidEntryTitle().empty())
            ShowRefusal(HandleAllocated() ? Handle() : nullptr, FGrid);
        KeepEditing(this, FGrid, FCol, FRow);
        return false;
    }
    // Fires before the store, so a handler that reads the cell still finds the old text there.
    if (FGrid->OnEditingDone) FGrid->OnEditingDone(FGrid);
    FGrid->SetCells(FCol, FRow, Value);
    // A filter edit applies the column's filter in place of OnEditCellDone, and the editor is
    // already hidden when that starts.
    if (FFilterEdit) {
        HideEditor(this, FGrid);
        FGrid->ApplyFilterEdit(FCol, ftNone);
    } else if (FGrid->OnEditCellDone) {
        FGrid->OnEditCellDone(FGrid, FCol, FRow);
    }
    HideEditor(this, FGrid);
    return true;
}

// The result of StopEdit is not needed here: after a refusal KeepEditing has already asked for the
// focus back.
void TGridTransEdit::DoExit() {
    TCustomEdit::DoExit();
    StopEdit();
}

void TGridTransEdit::CancelEdit() {
    CancelFixedEdit(this, FGrid, FStopping);
}

// Enter and Escape are set to 0 and not passed to the base class. Enter counts as handled even
// when StopEdit refuses the text.
void TGridTransEdit::KeyPress(Char& Key) {
    if (Key == Char(VK_RETURN)) {
        Key = 0;
        StopEdit();
        return;
    }
    if (Key == Char(VK_ESCAPE)) {
        Key = 0;
        CancelEdit();
        return;
    }
    TCustomEdit::KeyPress(Key);
}

// ---- The combo --------------------------------------------------------------------------

TGridTransCombo::TGridTransCombo(TComponent* AOwner)
    : TCustomComboBox(AOwner), FGrid(dynamic_cast<TZirOvararIzazInput*>(AOwner)) {
    SetBorderStyle(bsNone);
    SetVisible(false);
}

// Works like the edit's StopEdit, but has no filter branch and does not fire OnEditCellDone.
bool TGridTransCombo::StopEdit() {
    if (!FGrid || FStopping) return true;
    TFlagScope Stopping(FStopping, true);
    String Value = Text();
    if (!ValidateFixedText(FGrid, FCol, FRow, Value)) {
        const bool HasText = !FGrid->InvalidEntryText().empty();
        const bool HasTitle = !FGrid->InvalidEntryTitle().empty();
        // A title without a text is enough only where the combo has an edit field; a
        // csDropDownList combo needs a text for the tip.
        if (HasText || (HasTitle && Style() != csDropDownList)) {
            COMBOBOXINFO Info;
            HWND Target = nullptr;
            // EM_SHOWBALLOONTIP is a message for edit controls, so it goes to the combo's inner
            // window, or to the combo itself when that window can't be found.
            if (HandleAllocated()) Target = GetComboBoxInfo(Handle(), &Info) && Info.hwndItem ? Info.hwndItem : Handle();
            ShowRefusal(Target, FGrid);
        }
        KeepEditing(this, FGrid, FCol, FRow);
        return false;
    }
    if (FGrid->OnEditingDone) FGrid->OnEditingDone(FGrid);
    FGrid->SetCells(FCol, FRow, Value);
    HideEditor(this, FGrid);
    return true;
}

void TGridTransCombo::SizeDropDownWidth() {
    if (FGrid) SizeComboDropDownWidth(this, FGrid);
}

void TGridTransCombo::DoExit() {
    TCustomComboBox::DoExit();
    // Leaving for the combo's own list is no end of the edit.
    if (!DroppedDown()) StopEdit();
}

void TGridTransCombo::CancelEdit() {
    CancelFixedEdit(this, FGrid, FStopping);
}

void TGridTransCombo::KeyPress(Char& Key) {
    // Enter is consumed without ending the edit, unlike in TGridTransEdit; the text is stored when
    // the combo loses the focus or the grid stops the edit.
    if (Key == Char(VK_RETURN)) {
        Key = 0;
        return;
    }
    // Escape closes a dropped list first, as in any combo box.
    if (Key == Char(VK_ESCAPE) && !DroppedDown()) {
        Key = 0;
        CancelEdit();
        return;
    }
    TCustomComboBox::KeyPress(Key);
}

// ---- The grid's side ----------------------------------------------------------------------

TGridTransEdit* TZirOvararIzazInput::EditTrans() {
    // Created on first use and then kept. The grid is the owner, which the constructor's cast
    // relies on, and also the parent, so bounds are in the grid's client coordinates.
    if (!FEditTrans) {
        FEditTrans = Create<TGridTransEdit>(this);
        FEditTrans->SetParent(this);
        FEditTrans->OnChange = [this](TObject* Sender) { FixedEditChanged(Sender); };
    }
    return FEditTrans;
}

TGridTransCombo* TZirOvararIzazInput::ComboTrans() {
    if (!FComboTrans) {
        FComboTrans = Create<TGridTransCombo>(this);
        FComboTrans->SetParent(this);
        // A chosen item reports through OnChange too (the platform's
        // selection change runs OnChange, then OnSelect).
        FComboTrans->OnChange = [this](TObject* Sender) { FixedComboChanged(Sender); };
    }
    return FComboTrans;
}

void TZirOvararIzazInput::StartFixedCellEdit(Integer ACol, Integer ARow, bool FilterRow) {
    StopFixedCellEdit();
    const TMouseActionsSettings& Mouse = MouseActions()->Settings();
    if (Mouse.HotmailRowSelect && ACol == 0) return;
    bool Allow = true;
    // This event takes the row before the column, while OnCellValidate and OnEditCellDone take the
    // column first.
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, Allow);
    if (!Allow) return;
    FFixedColEdit = ACol;
    FFixedRowEdit = ARow;
    // Column 0 uses the column setting even where it crosses a fixed row; every other column uses
    // the row setting.
    TGridFixedCellEditor Kind = ACol == 0 ? Mouse.FixedColsEditor : Mouse.FixedRowsEditor;
    TStringList Values;
    Values.Assign(MouseActions()->FixedComboValues());
    DoFixedEdit(ACol, ARow, Kind, &Values);

    TRect R = CellRect(ACol, ARow);
    // A cell at (0, 0, 100, 20) gives (1, 3, 99, 19), an edit 98 wide and 16 high. In the filter
    // row Left becomes 20 and the width 79.
    R = TRect(R.Left + 1, R.Top + 1 + 2, R.Right - 1, R.Bottom - 1);
    if (FilterRow) {
        R.Left += 19; // room for the filter glyph
        Kind = fceEdit;
    }
    // CellRect and FFixedColEdit use the displayed column, but Cells and the editor's Col use the
    // real one, which differs when columns are hidden.
    const Integer RealCol = RealColIndex(ACol);
    if (Kind == fceComboEdit || Kind == fceComboList) {
        TGridTransCombo* Combo = ComboTrans();
        Combo->SetBounds(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top);
        Combo->SetStyle(Kind == fceComboList ? csDropDownList : csDropDown);
        Combo->SetDropDownCount(ControlLook()->DropDownCount());
        Combo->SetCol(RealCol);
        Combo->SetRow(ARow);
        {
            // Filling is no change the application hears of.
            const TNotifyEvent Changed = std::exchange(Combo->OnChange, nullptr);
            Combo->Items()->Assign(&Values);
            const String Text = Cells(RealCol, ARow);
            // A pure list has no free text, so the matching item is selected; IndexOf gives -1 for
            // a text not in the list, which leaves nothing selected.
            if (Kind == fceComboList)
                Combo->SetItemIndex(Combo->Items()->IndexOf(Text));
            else
                Combo->SetText(Text);
            Combo->OnChange = Changed;
        }
        if (Navigation()->Settings().AutoComboDropSize) Combo->SizeDropDownWidth();
        // Shown before the focus is asked for, because a hidden control can't take it.
        Combo->SetVisible(true);
        if (Combo->CanFocus()) Combo->SetFocus();
        return;
    }
    TGridTransEdit* Edit = EditTrans();
    Edit->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    if (FilterRow) Edit->SetColor(FilterEdit()->Color());
    Edit->SetCol(RealCol);
    Edit->SetRow(ARow);
    // Set on every start because the same edit serves both uses; a flag left from the filter row
    // would make StopEdit filter after a plain cell.
    Edit->SetFilterEdit(FilterRow);
    {
        const TNotifyEvent Changed = std::exchange(Edit->OnChange, nullptr);
        Edit->SetText(Cells(RealCol, ARow));
        Edit->OnChange = Changed;
    }
    Edit->SetVisible(true);
    if (Edit->CanFocus()) Edit->SetFocus();
}

// When the edit refuses its text, the combo is left as it is.
void TZirOvararIzazInput::StopFixedCellEdit() {
    bool Accepted = true;
    if (FEditTrans && FEditTrans->Visible()) Accepted = FEditTrans->StopEdit();
    if (Accepted && FComboTrans && FComboTrans->Visible()) FComboTrans->StopEdit();
}

void TZirOvararIzazInput::FixedEditChanged(TObject*) {
    if (OnEditChange && FEditTrans) OnEditChange(this, FEditTrans->Col(), FEditTrans->Row(), FEditTrans->Text());
}

void TZirOvararIzazInput::FixedComboChanged(TObject*) {
    if (!OnComboChange || !FComboTrans) return;
    const Integer Index = FComboTrans->ItemIndex();
    // A text typed into the combo that matches no chosen item reports index -1 with an empty
    // selection.
    const String Selection = Index >= 0 ? FComboTrans->Items()->Get(Index) : String();
    OnComboChange(this, FComboTrans->Col(), FComboTrans->Row(), Index, Selection);
}
