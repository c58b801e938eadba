// Key handling: the key-down message before the platform grid sees the key
// (scroll-only mode, edit start, check boxes and radio buttons, Home and
// End, Tab, skipping cells, row insertion and deletion, the clipboard
// short-cuts, select-all and the disjunct selections) and the key-up message.

#include "grid/ZirOvararIzazInput.h"
#include "grid/SearchPanel.h"
#include "rtl/FlagScope.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"

#include <algorithm>

using namespace winapi;

namespace {

bool IsNavigationKey(Word Key) {
    // The codes of Page Up, Page Down, End, Home and the four arrows follow one another, so one
    // range test covers them. Tab and Enter lie outside it.
    return Key >= VK_PRIOR && Key <= VK_DOWN;
}

} // namespace

// Works in three stages. First come the keys the grid deals with itself, most of which return
// early. Then the platform grid gets what is left, through Message.WParam, with the view held
// where it must not scroll. Last come the short-cuts and disjunct selections, which rely on the
// current cell having moved already. Key is a local copy throughout; setting it to 0 means the key
// is used up.
void TZirOvararIzazInput::HandleWMKeyDown(TMessage& Message) {
    Word Key = Word(Message.WParam);
    TShiftState Shift;
    if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
    if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
    // Only the left Alt key counts here, because AltGr is the right one and comes with a Ctrl of
    // its own on many layouts. AltDown below covers both keys.
    if (GetKeyState(VK_LMENU) < 0) Shift.Include(ssAlt);
    const bool Ctrl = Shift.Contains(ssCtrl), ShiftDown = Shift.Contains(ssShift);
    const bool AltDown = GetKeyState(VK_MENU) < 0;
    const Integer OrigCol = Col(), OrigRow = Row();
    const Integer RealCol = RealColIndex(Col());
    const Integer SavedLeftCol = LeftCol();
    const TNavigationSettings& Nav = Navigation()->Settings();
    const TMouseActionsSettings& Mouse = MouseActions()->Settings();
    const bool RowSelectOn = Options().Contains(goRowSelect);
    // In row selection a vertical move can bring the view back to the first column. When the grid
    // is scrolled sideways and the setting asks for it, the left column is saved above and
    // restored after the key.
    const bool KeepLeft = (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && RowSelectOn &&
                          LeftCol() != FixedCols() && Nav.KeepHorizScroll;
    // The selection before the key, against which CheckSelectionMoved() later decides whether to
    // report a change.
    FMoveSelection = Selection();
    auto FireKeyDown = [&]() {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
    };
    // These two only set the message's result; it is the return after them that keeps the key from
    // the platform grid.
    auto Swallow = [&]() { Message.Result = 1; };
    auto Consume = [&]() { Message.Result = 0; };

    // Scroll-only mode moves the view, never the current cell.
    if (Nav.MoveScrollOnly && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME ||
                               Key == VK_UP || Key == VK_DOWN)) {
        const Integer Top = TopRow(), Visible = VisibleRowCount();
        switch (Key) {
        case VK_PRIOR:
            // With 10 rows in view and one fixed row, a top row of 30 goes to 20, while a top row
            // of 8 goes straight to the first normal row, so the view never runs into the header.
            SetTopRow(Visible + FixedRows() < Top ? Top - Visible : FixedRows());
            break;
        case VK_NEXT:
            if (Top + Visible < RowCount()) SetTopRow(Top + Visible);
            break;
        case VK_END:
            SetTopRow(RowCount() - Visible);
            break;
        case VK_HOME:
            SetTopRow(FixedRows());
            break;
        case VK_UP:
            if (FixedRows() < Top) SetTopRow(Top - 1);
            break;
        default:
            if (Top + Visible < RowCount()) SetTopRow(Top + 1);
            break;
        }
        Swallow();
        return;
    }

    const bool EnterOrF2 = Key == VK_RETURN || Key == VK_F2;
    // In this mode goEditing is off until an edit is wanted. IsEditable() is asked with
    // RangeSelectAndEdit switched on for the moment, and the inner block ends that before the
    // options change.
    if (Mouse.EditOnDblClickOnly && EnterOrF2 && !Options().Contains(goEditing)) {
        bool Editable;
        {
            TFlagScope AsRangeEdit(MouseActions()->PlainSettings().RangeSelectAndEdit, true);
            Editable = IsEditable(RealCol, Row());
        }
        if (Editable) SetOptions(WithOption(Options(), goEditing, true));
    }
    // The cell takes no edit, so the application still hears of the key but the platform grid does
    // not.
    if (Mouse.RangeSelectAndEdit && !Options().Contains(goEditing) && EnterOrF2 && !IsEditable(RealCol, Row())) {
        FireKeyDown();
        Key = 0;
        Swallow();
        return;
    }
    // Ctrl+F goes to the search footer's edit; the key goes on.
    TSearchPanel* Footer = SearchFooter()->Visible() ? SearchPanel() : nullptr;
    if (Footer && Ctrl && Key == 'F' && Footer->Edit()->CanFocus()) Footer->Edit()->SetFocus();

    if (EnterOrF2) {
        if (Options().Contains(goEditing) && !IsEditable(RealCol, Row())) {
            FireKeyDown();
            Key = 0;
            Swallow();
            return;
        }
        // The search is in upper case, so the tag is found however it is written.
        if (EnableHTML() && UpperCase(Cells(RealCol, Row())).find(u"<CONTROL") != String::npos) {
            Swallow();
            return;
        }
    }
    if (Key == VK_RETURN && !IsEditable(RealCol, Row())) {
        TCustomForm* Form = GetParentForm(this);
        // With key preview on, the form must see Enter first, which the inherited handler takes
        // care of; otherwise only the grid's own event is fired.
        if (Form && Form->KeyPreview()) {
            TZirOvararIzazCore::HandleWMKeyDown(Message);
            return;
        }
        FireKeyDown();
        Key = 0;
        Swallow();
        return;
    }
    // The key is not used up by this: after the check box, radio button or button has reacted, it
    // goes on through the steps below.
    if ((Key == VK_RETURN || Key == VK_SPACE) && IsControlCell(RealCol, Row())) ToggleControlCell(Key);

    // HandleHomeEnd() fires OnKeyDown itself, so it is not fired again here. When it returns false
    // the key takes the normal way.
    if ((Key == VK_HOME || Key == VK_END) && HandleHomeEnd(Key, Shift)) {
        Consume();
        return;
    }

    // Node rows whose cell spans the displayed normal columns open and
    // close (hidden columns inside the merge count for nothing).
    if ((Key == VK_LEFT || Key == VK_RIGHT) && IsNode(Row()) &&
        std::max(DisplayedCellSpan(Col(), Row()).X, 0) == ColCount() - FixedCols() - 1) {
        if (Key == VK_RIGHT) {
            FireKeyDown();
            ExpandNode(RealRowIndex(Row()));
        } else {
            ContractNode(RealRowIndex(Row()));
        }
        Consume();
        return;
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && RowSelectOn && !IsNode(Row()) && VisibleColCount() < ColCount() &&
        (!Nav.LeftRightRowSelect || Ctrl)) {
        // A selected row has no cell to step to, so Left and Right scroll by one column instead.
        // If LeftRightRowSelect is set, this needs Ctrl and the key still goes on; if not, it ends
        // here.
        if (Key == VK_LEFT && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
        if (Key == VK_RIGHT && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
        if (!Nav.LeftRightRowSelect) {
            FireKeyDown();
            Consume();
            return;
        }
    }

    if (Key == VK_TAB && !Ctrl && Options().Contains(goTabs)) {
        // The selection is compared with the one noted at the start, so a Tab that moves nothing
        // reports nothing.
        NavigateByKey(ShiftDown);
        const TGridRect Sel = Selection();
        if (!(Sel == FMoveSelection)) SelectionChanged(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);
        return;
    }

    if ((Nav.SkipFixedCells || Nav.SkipReadOnly) && Key >= VK_LEFT && Key <= VK_DOWN) {
        Integer DX = 0, DY = 0;
        if (Key == VK_LEFT) DX = -1;
        if (Key == VK_RIGHT) DX = 1;
        if (Key == VK_UP) DY = -1;
        if (Key == VK_DOWN) DY = 1;
        // In a right-to-left grid the left arrow leads to the next higher column.
        if (UseRightToLeftAlignment()) DX = -DX;
        const Integer NC = Col() + DX, NR = Row() + DY;
        // The footer rows and right fixed columns are never stepped into
        // (the grid stops before them, or appends a row above them): no
        // skipping over them either.
        if (NC >= 0 && NR >= 0 && NC < ColCount() - FixedRightCols() && NR < RowCount() - FixedFooters() &&
            MustSkip(NC, NR)) {
            const Word Before = Key;
            FireKeyDown();
            // A handler that changes the key cancels the skipping, and the new key goes on as if
            // it had been pressed.
            if (Key == Before) {
                if (DY != 0 && RowSelectOn) {
                    // With whole rows selected the step goes to the neighbouring row at once,
                    // without looking for a cell that need not be skipped.
                    if (NR >= FixedRows() && NR < RowCount() - FixedFooters()) SetRow(NR);
                } else {
                    Integer C = NC, R = NR;
                    // Keeps going in the same direction until a cell may be entered or the normal
                    // cells end. With normal columns 1 to 5 and columns 3 and 4 to be skipped,
                    // Right from column 2 ends on 5. If 5 is to be skipped too, C reaches 6 and
                    // the current cell stays.
                    while (C >= FixedCols() && C < ColCount() - FixedRightCols() && R >= FixedRows() &&
                           R < RowCount() - FixedFooters() && MustSkip(C, R)) {
                        C += DX;
                        R += DY;
                    }
                    if (C >= FixedCols() && C < ColCount() - FixedRightCols() && R >= FixedRows() &&
                        R < RowCount() - FixedFooters())
                        MoveColRow(C, R, true, true);
                }
                // Used up even when no cell was found, or the platform grid would step into the
                // very cell to be skipped.
                Key = 0;
            }
        }
    }

    // The row is added before the platform grid gets the key, so that the Down step finds it
    // there.
    if (Key == VK_DOWN && IsAtLastRow() && Nav.AppendOnArrowDown) AutoAppendRow();

    if (!(Selection() == FMoveSelection) && SelectionRectangle()) {
        InvalidateGridRect(Selection());
        FMoveSelection = Selection();
    }

    // With the search footer shown and the grid scrolled to its end, the
    // last row must not slide under the footer: moves out of the last row's
    // ends stop, and the view is held while the key is processed.
    const bool AtEnd = Footer && TopRow() >= RowCount() - VisibleRowCount();
    const bool InLastRow = Row() == RowCount() - 1;
    const bool ModifierOrNavigation = Key == VK_SHIFT || Key == VK_MENU || IsNavigationKey(Key);
    const bool EndKey = Key == VK_NEXT || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DOWN;
    const Integer TopBefore = TopRow();
    bool FooterLock = false;
    if (AtEnd) {
        // These moves would leave the last row at one of its ends, so they stop here after the
        // application's event.
        if (InLastRow && ((Key == VK_DOWN) || (Key == VK_RIGHT && Col() == ColCount() - 1) ||
                          (Key == VK_LEFT && Col() == FixedCols()))) {
            FireKeyDown();
            Swallow();
            return;
        }
        // The view is held for moves from the last row and for other keys, such as typed
        // characters, that could scroll it.
        FooterLock = (InLastRow && EndKey) || !ModifierOrNavigation;
        // Each BeginUpdate() here and for KeepLeft needs its EndUpdate() on both the normal and
        // the exception path below.
        if (FooterLock) BeginUpdate();
    }

    if (KeepLeft) BeginUpdate();
    // A handler may set the key to 0 on its way, so the one handed over is kept for the footer
    // test afterwards.
    const Word PassedKey = Key;
    Message.WParam = Key;
    try {
        TZirOvararIzazCore::HandleWMKeyDown(Message);
    } catch (...) {
        // Without this an exception from a handler would leave the grid locked and no longer
        // painting.
        if (KeepLeft) EndUpdate();
        if (FooterLock) EndUpdate();
        throw;
    }
    // The inherited handler leaves its verdict in the message: 0 means that the key was used up.
    Key = Word(Message.WParam);
    if (Footer) {
        // Put back before the lock ends, so that no jump of the view is seen.
        if (AtEnd && !ModifierOrNavigation) SetTopRow(TopBefore);
        if (FooterLock) EndUpdate();
        const bool MovedToEnd = PassedKey == VK_NEXT || PassedKey == VK_END || PassedKey == VK_LEFT ||
                                PassedKey == VK_RIGHT || PassedKey == VK_DOWN;
        if (MovedToEnd && Row() == RowCount() - 1) KeepRowAboveSearchFooter();
    }
    if (KeepLeft) {
        // Restored while updates are still held, so the sideways jump never shows.
        SetLeftCol(SavedLeftCol);
        EndUpdate();
    }
    // A used-up key must not set off a short-cut or change the disjunct selections.
    if (Key == 0) return;

    // The short-cuts.
    if (Nav.AllowClipboardShortCuts) {
        // Taken before the clipboard work, so the done events name the cells that were cut or
        // copied even if the selection changes meanwhile.
        const TGridRect Sel = Selection();
        // Shift+Delete has to be caught here. The return, taken even when the handler refuses,
        // keeps it from the plain Delete steps further down, which would clear cells or remove the
        // row.
        if ((Ctrl && Key == 'X') || (ShiftDown && Key == VK_DELETE)) {
            bool Allow = true;
            if (OnClipboardCut) OnClipboardCut(this, Allow);
            if (Allow) {
                CutSelectionToClipboard();
                if (OnClipboardCutDone) OnClipboardCutDone(this, Sel);
            }
            return;
        }
        if ((Ctrl && Key == 'V') || (ShiftDown && Key == VK_INSERT)) {
            bool Allow = true;
            if (OnClipboardPaste) OnClipboardPaste(this, Allow);
            if (Allow) PasteSelectionFromClipboard();
            return;
        }
        if ((Ctrl && Key == 'C') || (Ctrl && Key == VK_INSERT)) {
            bool Allow = true;
            if (OnClipboardCopy) OnClipboardCopy(this, Allow);
            if (Allow) {
                CopySelectionToClipboard();
                if (OnClipboardCopyDone) OnClipboardCopyDone(this, Sel);
            }
            return;
        }
    }
    // A refused insertion ends the key here; after a successful one the closing steps still run.
    if (Key == VK_INSERT && Nav.AllowInsertRow && !Ctrl && !ShiftDown && !AltDown && !InsertRowByKey()) return;

    if (Ctrl && Key == 'A') {
        if (RowSelectOn || Options().Contains(goRangeSelect)) {
            // Covers the normal cells only: no header, footer or right fixed columns. In a grid
            // without normal rows Bottom is less than Top, which the test below catches.
            TGridRect R{FirstEditColumn(), FixedRows(), ColCount() - FixedRightCols() - 1,
                        RowCount() - FixedFooters() - 1};
            if (Mouse.DisjunctRowSelect)
                for (Integer r = FixedRows(); r < RowCount() - FixedFooters(); ++r)
                    SetDisplayedRowSelect(r, true);
            if (Mouse.DisjunctCellSelect) {
                SelectCells(FixedCols(), FixedRows(), R.Right, R.Bottom);
            } else if (R.Left <= R.Right && R.Top <= R.Bottom) {
                // The selection and its last cell are set directly: a click on
                // that cell could toggle a check box or press a button in it.
                ReservedCellHook(R);
                SetSelection(R);
                SelectionChanged(R.Left, R.Top, R.Right, R.Bottom);
            }
        }
        return;
    }
    // Up or Down that found no row to go to moved nothing: the disjunct
    // selections stay as they are too.
    const bool Stayed = (Key == VK_UP || Key == VK_DOWN) && Row() == OrigRow && Col() == OrigCol;
    if (IsNavigationKey(Key) && !Stayed) {
        // A plain move starts a new selection, Shift takes over the whole selected range, and Ctrl
        // adds the current row to those already chosen.
        if (Mouse.DisjunctRowSelect) {
            if (!ShiftDown && !Ctrl) ClearRowSelect();
            if (ShiftDown)
                SelectionToRowSelect(false);
            else
                SetDisplayedRowSelect(Row(), true);
            const TGridRect Sel = Selection();
            // Fired directly, because CheckSelectionMoved() reports nothing while disjunct row
            // selection is on.
            if (OnSelectionChanged) OnSelectionChanged(this, Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);
        }
        if (Mouse.DisjunctColSelect) {
            if (!ShiftDown && !Ctrl) ClearColSelect();
            if (ShiftDown)
                SelectionToColSelect(false);
            else
                SetColSelect(Col(), true);
        }
    }
    if (Key == VK_SPACE) {
        if (Mouse.DisjunctRowSelect) SetDisplayedRowSelect(Row(), !DisplayedRowSelect(Row()));
        if (Mouse.DisjunctColSelect) SetColSelect(Col(), !ColSelect(Col()));
    }
    if (Key == VK_DELETE && Nav.AllowDeleteCells && !AltDown) {
        const TGridRect Sel = Selection();
        // The columns are translated to real indices; the rows are passed as displayed.
        ClearRect(RealColIndex(Sel.Left), Sel.Top, RealColIndex(Sel.Right), Sel.Bottom);
    }
    // With both delete settings on, the cells are cleared first and the row is removed after that.
    // There must be at least one normal row left to delete.
    if (Key == VK_DELETE && Nav.AllowDeleteRow && !AltDown && RowCount() - FixedRows() - FixedFooters() > 0 &&
        !DeleteRowByKey())
        return;
    // Tests the column from before the key, as the platform grid may have moved since. Ctrl+Tab in
    // the last normal column goes on to the first editable column of the next row, and from the
    // last normal row back to the first one.
    if (Key == VK_TAB && Ctrl && Options().Contains(goTabs) && FixedRightCols() > 0 &&
        RealColIndex(OrigCol) == AllColCount() - FixedRightCols() - 1) {
        if (OrigRow == RowCount() - FixedFooters() - 1)
            SetRow(FixedRows());
        else if (Row() + 1 < RowCount())
            SetRow(Row() + 1);
        SetCol(FirstEditColumn());
    }
    if (EnterOrF2) {
        SaveOldCellText(Col(), Row());
        if (UpperCase(Cells(RealColIndex(Col()), Row())).find(u"<CONTROL") != String::npos)
            EditNextFormControl(Col(), Row(), String());
        if (Key == VK_F2) ReservedHook();
    }
    CheckSelectionMoved();
}

// Scrolls a row at a time until the current row's bottom edge lies above
// the search footer, the view stops moving or the row is passed.
void TZirOvararIzazInput::KeepRowAboveSearchFooter() {
    TSearchPanel* Footer = SearchPanel();
    if (!Footer || !Footer->Visible()) return;
    // Whichever comes first, the footer's top or the end of the client area, limits the row.
    const Integer Limit = std::min(ClientHeight(), Footer->Top());
    auto RowBottom = [this]() {
        // Adds up the fixed rows and those from the top row to the current one. With lines of 1,
        // rows of 20, one fixed row, top row 5 and current row 7 this is 21 + 63 - 1 = 83. Against
        // a limit of 70 one scroll step brings it to 62.
        const Integer Line = GridLineWidth();
        Integer Y = 0;
        for (Integer r = 0; r < FixedRows(); ++r) Y += RowHeights(r) + Line;
        for (Integer r = TopRow(); r <= Row(); ++r) Y += RowHeights(r) + Line;
        return Y - Line;
    };
    while (Row() >= TopRow() && RowBottom() > Limit) {
        const Integer Top = TopRow();
        SetTopRow(Top + 1);
        // The grid may refuse to scroll further; without this the loop would never end.
        if (TopRow() == Top) break;
    }
}

void TZirOvararIzazInput::ToggleControlCell(Word Key) {
    const Integer RealCol = RealColIndex(Col());
    // The options give only the starting value, and DoCanEdit() can change it for this cell. The
    // always-active settings let check boxes and radio buttons react even where editing is not
    // allowed.
    bool CanEdit = Options().Contains(goEditing) || MouseActions()->Settings().RangeSelectAndEdit;
    DoCanEdit(RealCol, Row(), CanEdit);
    if (Key == VK_SPACE) {
        if (HasCheckBox(RealCol, Row()) && (CanEdit || ControlLook()->CheckAlwaysActive())) {
            DoToggleCheckBox(RealCol, Row(), true);
            if (ShowModified()->Enabled()) {
                // The row is marked by its real index, and column 0 is repainted to match.
                SetRowModified(RealRowIndex(Row()), true);
                RepaintCell(0, Row());
            }
            // Read back after the toggle, so the click event reports the new state.
            bool State = false;
            GetCheckBoxState(RealCol, Row(), State);
            DoCheckBoxClick(Col(), Row(), State);
        } else if (IsRadio(RealCol, Row()) && (CanEdit || ControlLook()->RadioAlwaysActive())) {
            CycleRadio(RealCol, Row(), true);
            Integer Index = -1;
            GetRadioIdx(RealCol, Row(), Index);
            if (OnRadioClick) OnRadioClick(this, RealCol, Row(), Index);
        } else if (HasRadioButton(RealCol, Row()) && (CanEdit || ControlLook()->RadioAlwaysActive())) {
            DoToggleRadioButton(RealCol, Row(), false);
            if (OnRadioButtonClick) OnRadioButtonClick(this, RealCol, Row());
        }
    }
    // Stands outside the Space branch, so Enter presses a button as well. A button has no
    // always-active setting and needs CanEdit.
    if (HasButton(RealCol, Row()) && CanEdit) DoButtonClick(Col(), Row());
    RepaintCell(Col(), Row());
}

// Each branch serves one HomeEndKey setting with certain modifiers. A combination that no branch
// takes returns false and changes nothing, and the caller then passes the key on.
bool TZirOvararIzazInput::HandleHomeEnd(Word& Key, TShiftState Shift) {
    const THomeEndAction Action = Navigation()->Settings().HomeEndKey;
    const bool Ctrl = Shift.Contains(ssCtrl), ShiftDown = Shift.Contains(ssShift);
    const bool RowSelectOn = Options().Contains(goRowSelect);
    const bool Disjunct = MouseActions()->Settings().DisjunctRowSelect;
    const bool OneRowOnly = FixedRowAlways() && RowCount() == 1;
    // Noted before any move, since a Shift selection has to reach from the old row to the new one.
    const Integer OrigRow = Row();
    const bool Home = Key == VK_HOME;
    auto RowRange = [&](Integer From, Integer To) {
        // The ends are sorted, so Shift+Home from row 8 to row 1 selects rows 1 to 8 over all
        // columns.
        SetSelection(TGridRect{0, std::min(From, To), ColCount() - 1, std::max(From, To)});
        if (Disjunct) SelectionToRowSelect(false);
    };
    bool Moved = true;
    if (Action == heFirstLastCell && !Ctrl && (Home || !ShiftDown)) {
        if (Home) {
            SetCol(FixedCols());
            SetRow(FixedRows());
        } else {
            SetCol(ColCount() - 1);
            SetRow(RowCount() - 1);
        }
    } else if (Action == heFirstLastRow && !Ctrl && (Home || RowSelectOn || Disjunct) && !OneRowOnly) {
        SetRow(Home ? FixedRows() : LastVisibleRow());
        // With a footer the view is set to the last page, so that the last row is not left out of
        // sight behind it.
        if (!Home && (FixedFooters() > 0 || FloatingFooter()->Visible())) SetTopRow(RowCount() - VisibleRowCount());
        if (ShiftDown)
            RowRange(OrigRow, Row());
        else if (Disjunct)
            ClearRowSelect();
        if (Navigation()->Settings().KeepHorizScroll && RowSelectOn) SetLeftCol(LeftCol());
    } else if (Action == heFirstLastColumn && Home && Ctrl && !OneRowOnly) {
        // The row is set first, because FirstCellInRow() is then asked about the new row.
        SetRow(FixedRows());
        SetCol(std::max(FixedCols(), FirstCellInRow(Row())));
        SetLeftCol(FirstEditColumn());
    } else if (Action == heFirstLastColumn && !RowSelectOn && !Ctrl && !OneRowOnly) {
        if (ShiftDown) {
            const Integer Other = Home ? FixedCols() : ColCount() - FixedRightCols() - 1;
            // Extends from the current column to the end of the row: Home in column 4 with one
            // fixed column selects columns 1 to 4.
            SetSelection(TGridRect{std::min(Col(), Other), Row(), std::max(Col(), Other), Row()});
            RepaintRow(Row());
        } else if (Home) {
            SetCol(std::max(FixedCols(), FirstCellInRow(Row())));
            SetLeftCol(FirstEditColumn());
        } else {
            SetCol(LastVisibleCol());
            // If all columns fit, the difference falls below the first normal column, and the
            // maximum keeps the view off the fixed ones.
            SetLeftCol(std::max(FixedCols(), ColCount() - VisibleColCount()));
        }
    } else {
        Moved = false;
    }
    if (!Moved) return false;
    FocusBaseCell();
    // The event comes after the move, so a handler finds the new cell as the current one.
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    CheckSelectionMoved();
    return true;
}

bool TZirOvararIzazInput::InsertRowByKey() {
    bool Allow = true;
    // Asked before the filter is touched, so a refusal has nothing to restore.
    DoCanInsertRow(Row(), Allow);
    if (!Allow) return false;
    const Integer R = RealRowIndex(Row());
    // Row() counts displayed rows and R real ones. The filter is off during the insertion, so the
    // place is found by R, and NewRow is kept for the displayed row to return to.
    Integer NewRow = Row();
    const bool Filtered = FilterActive();
    SetFilterActive(false);
    if (R < RowCount()) SetRow(R);
    Integer At;
    if (Navigation()->Settings().InsertPosition == pInsertAfter) {
        // Only fixed rows exist, so there is no row to insert after: the new one goes in at the
        // current index and becomes row 1.
        if (FixedRowAlways() && FixedRows() == RowCount()) {
            At = RealRowIndex(Row());
            NewRow = 1;
        } else {
            At = RealRowIndex(Row()) + 1;
            if (NewRow + 1 < RowCount() + 1) ++NewRow;
        }
    } else {
        At = RealRowIndex(Row());
    }
    AutoInsertRow(At);
    if (OnAutoInsertRow) OnAutoInsertRow(this, At);
    SetModified(true);
    // The filter must be back before the row is set, because NewRow counts rows of the filtered
    // view.
    SetFilterActive(Filtered);
    SetRow(NewRow);
    CalcFooter(-1);
    return true;
}

bool TZirOvararIzazInput::DeleteRowByKey() {
    // The real index is taken while the filter still maps the rows; once it is off, the displayed
    // number could mean another record.
    const Integer R = RealRowIndex(Row());
    const bool Filtered = FilterActive();
    SetFilterActive(false);
    bool CanDelete = true;
    if (OnCanDeleteRow) OnCanDeleteRow(this, R, CanDelete);
    if (!CanDelete) {
        // The refusal must put the filter back as well, or asking alone would reveal the hidden
        // rows.
        SetFilterActive(Filtered);
        return false;
    }
    ClearRows(R, 1);
    DoAutoDeleteRow(R);
    SetFilterActive(Filtered);
    // After the deletion the current row may be the floating footer's: with 10 rows left, row 9 is
    // the footer's and the current row goes to 8.
    if (FloatingFooter()->Visible() && Row() == RowCount() - 1) SetRow(RowCount() - 2);
    SaveOldCellText(Col(), Row());
    SetModified(true);
    CalcFooter(-1);
    return true;
}

void TZirOvararIzazInput::HandleWMKeyUp(TMessage& Message) {
    TZirOvararIzazCore::HandleWMKeyUp(Message);
    const Word Key = Word(Message.WParam);
    // In this mode the edit starts when the key is released, with goEditing switched on only now.
    // If the option was on already, the key-down handling has dealt with the edit and this does
    // nothing.
    if (MouseActions()->Settings().RangeSelectAndEdit && !Options().Contains(goEditing) &&
        (Key == VK_RETURN || Key == VK_F2) && IsEditable(RealColIndex(Col()), Row())) {
        SetOptions(WithOption(Options(), goEditing, true));
        ShowInplaceEdit();
    }
}

void TZirOvararIzazInput::CheckSelectionMoved() {
    const TGridRect Sel = Selection();
    if (Sel == FMoveSelection) return;
    // In disjunct row mode the key handler fires its own event, so only the note is updated here.
    // Updating it also keeps a second call from reporting the same change again.
    if (!MouseActions()->DisjunctRowSelect()) SelectionChanged(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);
    FMoveSelection = Sel;
}
