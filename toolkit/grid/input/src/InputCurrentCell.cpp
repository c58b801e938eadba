// The current-cell query: every move of the current cell, by key, click or
// code, asks AllowSelectCell first. It keeps edit permission in step with
// the target cell, validates an edit running outside the normal editor,
// lets the application veto the move through the changing events, and
// tells the listeners. Also the small hooks of the same family.

#include "grid/GridPickerEditors.h"
#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "windowing/Focus.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

void TZirOvararIzazInput::DoCellChanging(Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol,
                                         bool& Allow) {
    if (FCellChangingBlocked) return;
    if (NewCol != OldCol && OnColChanging) OnColChanging(this, OldCol, NewCol, Allow);
    if (NewRow != OldRow && OnRowChanging) OnRowChanging(this, OldRow, NewRow, Allow);
    if ((NewCol != OldCol || NewRow != OldRow) && OnCellChanging && !FDisableChange)
        OnCellChanging(this, OldRow, OldCol, NewRow, NewCol, Allow);
}

void TZirOvararIzazInput::DoScrollCell(Integer ACol, Integer ARow, Integer ScrollPosition, Integer ScrollMin,
                                       Integer ScrollMax) {
    if (OnScrollCell) OnScrollCell(this, ACol, ARow, ScrollPosition, ScrollMin, ScrollMax);
}

bool TZirOvararIzazInput::DoCanShowFixedDropDown(Integer ACol, Integer ARow) {
    (void)ARow;
    bool CanShow = true;
    if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, ACol, CanShow);
    return CanShow;
}

void TZirOvararIzazInput::DoStartBlockFocus() {
    if (OnStartBlockFocus) OnStartBlockFocus(this);
}

void TZirOvararIzazInput::DoEndBlockFocus() {
    if (OnEndBlockFocus) OnEndBlockFocus(this);
}

bool TZirOvararIzazInput::IsSelectionVisible() {
    if (!ShowSelection() || SelectionColor() == clNone) return false;
    if (!AutoHideSelection()) return true;
    return HandleAllocated() && GetFocus() == Handle();
}

Integer TZirOvararIzazInput::FloatingFooterTop() {
    return ClientRect().Bottom - FloatingFooter()->Height() + 2;
}

bool TZirOvararIzazInput::CellShowsWithoutScroll(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return false;
    const bool RowShows = ARow < FixedRows() || (ARow >= TopRow() && ARow <= TopRow() + VisibleRowCount());
    const bool ColShows = ACol < FixedCols() || (ACol >= LeftCol() && ACol <= LeftCol() + VisibleColCount());
    if (!RowShows || !ColShows || CellRect(ACol, ARow).IsEmpty()) return false;
    if (!FloatingFooter()->Visible()) return true;
    if (FloatingFooter()->FooterStyle() == fsFixedLastRow && ARow == RowCount() - 1) return false;
    return CellRect(ACol, ARow).Bottom <= FloatingFooterTop();
}

bool TZirOvararIzazInput::AllowSelectCell(Integer ACol, Integer ARow) {
    const TGridRect OldSelection = Selection();
    if (ACol < 0 || ARow < 0) return false;
    const bool RowIndicatorShown = !RowIndicator()->Empty() && FixedCols() > 0;
    if (FForceSel) {
        if (RowIndicatorShown) {
            RepaintCell(0, Row());
            RepaintCell(0, ARow);
        }
        return true;
    }
    if (FInvalidSel) return false;
    if (!Parent()) return true;

    // The pointer alone makes a cell current only where it can be as the
    // grid stands: it never scrolls the grid.
    const bool Pointer = FollowingPointer();
    if (Pointer && !CellShowsWithoutScroll(ACol, ARow)) return false;

    bool Allow = true;
    bool Result = false;
    FEditText = GridCells(ACol, ARow);

    // A floating footer keeps the target out from under it (the pointer's
    // target is out from under it already).
    if (FloatingFooter()->Visible()) {
        const Integer FooterTop = FloatingFooterTop();
        if (FloatingFooter()->FooterStyle() == fsFixedLastRow) {
            if (!KeepTopRowOnSelect() && !Pointer) {
                if (ARow >= TopRow() + VisibleRowCount()) SetTopRow(ARow - VisibleRowCount() + FixedRows());
                if (CellRect(ACol, ARow).Bottom > FooterTop && ARow < RowCount() - 1) SetTopRow(TopRow() + 1);
                if (ARow == RowCount() - 1) return false;
            }
        } else {
            if (FooterPanel()) FooterPanel()->Invalidate();
            if (!Pointer && CellRect(ACol, ARow).Bottom > FooterTop && ARow < RowCount()) SetTopRow(TopRow() + 1);
        }
    }

    // A cell covered by a merged area hands the move to the cell standing
    // for the area as shown (the base cell, or the first shown cell when the
    // base cell's column is hidden): that cell selects as itself.
    const Integer TargetReal = RealColIndex(ACol);
    const TPoint Stand =
        ACol < ColCount() && ARow < RowCount() ? ShownBaseCell(ACol, ARow) : TPoint(ACol, ARow);
    // The pointer takes it there only when that cell shows, and opens no
    // editor on the way.
    if (Stand.X != ACol || Stand.Y != ARow) {
        if (Pointer && !CellShowsWithoutScroll(Stand.X, Stand.Y)) return false;
        MoveColRow(Stand.X, Stand.Y, true, !Pointer);
        RepaintCell(Stand.X, Stand.Y);
        if (!Pointer && (MouseActions()->Settings().DirectEdit ||
                         (ControlLook()->DropDownAlwaysVisible() && DoHasComboBox(ACol, ARow, edNone))))
            SetEditorMode(true);
        return false;
    }
    if (ACol == 0 && HasNodes() && !Options().Contains(goRowSelect)) return false;
    if (EnabledRowsInUse() && Navigation()->Settings().SkipDisabledRows && !RowEnabled(RealRowIndex(ARow)))
        return false;

    const Integer OldCol = Col(), OldRow = Row();
    const Integer RealCol = TargetReal;
    String NewText = GridCells(RealCol, ARow);
    const bool EditorFocused = InplaceEditor() && InplaceEditor()->HandleAllocated() &&
                               GetFocus() == InplaceEditor()->Handle();

    TGridOptions Opts = Options();
    const bool RangeSelectAndEdit = MouseActions()->Settings().RangeSelectAndEdit;
    auto SetOpts = [this](TGridOptions Value) {
        FEditChange = true;
        SetOptions(Value);
    };
    if (IsControlCell(RealCol, ARow)) {
        bool CanEdit = true;
        DoCanEdit(RealCol, ARow, CanEdit);
        if (!FEditDisable) FEditDisable = !CanEdit && (Opts.Contains(goEditing) || RangeSelectAndEdit);
        if (!Opts.Contains(goEditing) && !Opts.Contains(goRowSelect) && CanEdit) SetOpts(WithOption(Opts, goEditing, true));
    } else {
        bool CanEdit = Opts.Contains(goEditing) || FEditDisable;
        DoCanEdit(RealCol, ARow, CanEdit);
        if (CanEdit && MouseActions()->Settings().DirectEdit) {
            TEditorType Editor = DefaultEditor();
            if (DoIsNoEditorCell(RealCol, ARow, Editor)) CanEdit = false;
        }
        if (MouseActions()->EditOnDblClickOnly()) CanEdit = false;
        if (CanEdit) {
            FEditDisable = false;
            if (!Opts.Contains(goEditing)) {
                if (!FEditing) SaveOldCellText(ACol, ARow);
                if (Opts.Contains(goRowSelect) && RangeSelectAndEdit) Opts = WithOption(Opts, goRowSelect, false);
                SetOpts(WithOption(Opts, goEditing, true));
                if (FEditing) {
                    HideInplaceEdit();
                    NewText = GridCells(RealCol, ARow);
                }
            }
        } else {
            if (FEditing) {
                HideInplaceEdit();
                NewText = GridCells(RealCol, ARow);
            }
            if (Options().Contains(goEditing)) {
                FEditMode = false;
                FEditDisable = true;
                SetEditorMode(false);
                SetOpts(WithOption(Options(), goEditing, false));
            }
        }
    }

    if (FEditing && !EditorFocused) {
        // An edit runs outside the normal editor: its value is validated
        // before the cell may be left.
        const String Saved = FCellCache;
        // The value the user sees in a spin or edit-button editor (whose
        // text the cell follows as it changes), not the cell: the program
        // may have written that since. An editor the user did not change
        // stands for the cell's own text, not its reading of it (a date
        // shown in the editor's own form).
        const bool CellFollowsEditor = FSpecialEditor && FEditCtrl &&
                                       (FEditCtrl == FEditSpin || FEditCtrl == FEditBtn) &&
                                       !SpecialEditorUntouched();
        const String CurText = CellFollowsEditor ? FEditCtrl->Text() : CurrentCell();
        const bool Valid = IsWideCell(RealColIndex(Col()), Row()) ? ValidateCellWide(CurText) : ValidateCell(CurText);
        Allow = Valid;
        DoCellChanging(OldRow, OldCol, ARow, ACol, Allow);
        Result = Valid && Allow;
        if (Result) Result = TZirOvararIzazCore::SelectCell(ACol, ARow);
        if (!Result && !InvalidEntryTitle().empty()) {
            FInvalidCache = CurText;
            FInvalidSel = true;
            // The message names the cell whose value was refused: its
            // handler puts the refused text back there, not into the cell
            // the move aimed at.
            if (HandleAllocated()) PostMessage(Handle(), WM_GRIDEDITINVALID(), WPARAM(OldCol), LPARAM(OldRow));
        }
        if (!Result) NewText = Saved;
    } else {
        // An edit the move leaves reports its done itself, once, for its own
        // cell, as it ends (not here, for the cell asked for, before the
        // move is even allowed).
        DoCellChanging(OldRow, OldCol, ARow, ACol, Allow);
        if (IsFixed(ACol, ARow) || !Allow)
            Result = (Allow && Options().Contains(goRowSelect)) || (FixedRowAlways() && RowCount() == FixedRows());
        else
            Result = TZirOvararIzazCore::SelectCell(ACol, ARow);
    }

    // Repaints and notifications.
    if (RowIndicatorShown) {
        RepaintCell(0, OldRow);
        RepaintCell(0, ARow);
    }
    if (SelListener()) SelListener()->SelectionChange(Col(), ARow);
    if (ActiveCellShow()) {
        RepaintActiveHeaders(OldCol, OldRow, ACol, ARow);
        if (OldSelection.Left != OldCol && OldSelection.Top != OldRow)
            RepaintActiveHeaders(OldSelection.Left, OldSelection.Top, ACol, ARow);
    }
    if (ActiveRowShow()) {
        RepaintRow(ARow);
        RepaintRow(OldSelection.Top);
    }
    if (SelectionRectangle()) InvalidateGridRect(Selection());
    for (Integer c = 0; c < ColCount(); ++c) {
        if ((OldSelection.Top < RowCount() && IsYMergedCell(c, OldSelection.Top)) ||
            (ARow < RowCount() && IsYMergedCell(c, ARow))) {
            Invalidate();
            break;
        }
    }
    // Only a move that is accepted is reported as a row change.
    if (Result && !IsLoading() && FOldRowSel != ARow && OnRowUpdate) {
        const Integer Old = FOldRowSel;
        FOldRowSel = ARow;
        OnRowUpdate(this, Old, ARow);
    }
    if (HasCellBorders()) {
        const Integer Right = std::min(FixedCols() + VisibleColCount(), ColCount() - 1);
        InvalidateGridRect(TGridRect{FixedCols(), OldSelection.Top, Right, OldSelection.Bottom});
    }
    if (ScrollType() == ssMetro) {
        if (VScrollControl()) VScrollControl()->Invalidate();
        if (HScrollControl()) HScrollControl()->Invalidate();
    }
    // A refused move keeps the text a cancelled edit puts back.
    if (Result) FCellCache = NewText;
    return Result;
}
