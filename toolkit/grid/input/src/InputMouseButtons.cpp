// The grid's side of the control's mouse path, after the button messages'
// own handling: a press decides range editing, a fixed cell's drop-down
// menu, the pressed look, fixed-cell editing and the synchronised grid; a
// release the filter-type menu, the column filter list, a sizing dropped
// outside the grid and the disjunct cell selection; the pointer entering
// and leaving the grid.

#include "grid/HTMLHintWindow.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "vcl/Grids.h"
#include "vcl/Menus.h"
#include "windowing/Input.h"

#include "InputMouseShared.h"
#include "InputMouseTrack.h"

#include <algorithm>

using namespace winapi;

using grid_mouse::InRect;

namespace {

// Turns presses, releases and the pointer's coming and going into grid actions around the
// inherited mouse handling. A press first tries the cases that must change options or open a menu
// beforehand, then runs the inherited press, and last starts fixed-cell editors or moves the
// linked grid; several branches return early and skip what follows. What a press notes in
// FMouseTrack, such as the filter glyph's column, is read again by the release. The release
// compares selections before and after the inherited handling to decide when SelectionChanged is
// told. Leaving the grid clears the hover state that pointer moves have built up.
TRect Shrunk(TRect R, Integer By) {
    return TRect(R.Left + By, R.Top + By, R.Right - By, R.Bottom - By);
}

// Compares the corners as they are stored, so the same cells with Left and Right exchanged count
// as a different selection.
bool SameRect(const TGridRect& A, const TGridRect& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

} // namespace

void TZirOvararIzazInput::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    HandleMouseDown(Button, Shift, X, Y);
}

void TZirOvararIzazInput::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    HandleMouseUp(Button, Shift, X, Y);
    // Runs after HandleMouseUp whichever way that returned, so the hint closes even when a sizing
    // was dropped. Just the window handle goes; the hint object stays for ShowSizingHint to use
    // again.
    if (FSizingHint && FSizingHint->HandleAllocated()) FSizingHint->ReleaseHandle();
}

// The filter-type glyph at the top left of a filter-edit cell.
static bool InFilterTypeGlyph(const TRect& R, Integer X, Integer Y, Single Scale) {
    // With R.Left 100, R.Top 20 and a scale of 1.5, G is 24: X from 101 to 123 and Y below 44 hit
    // the glyph. Y has no lower bound here, so the point must already be known to lie in the cell.
    const Integer G = RoundToInt(16 * Scale);
    return X > R.Left && Y < R.Top + G && X < R.Left + G;
}

void TZirOvararIzazInput::HandleMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TGridMouseTrack& T = *FMouseTrack;
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    // HandleMouseMove measures a sizing from this point: a column 80 wide, pressed at X 200 with
    // the pointer now at 230, is told as 110.
    FPressPoint = TPoint(X, Y);
    // The ways out of this method that run the inherited press share this lambda, so FEditStart is
    // set in the early returns as well as on the normal path.
    auto BaseMouseDown = [&] {
        // The editor's text does not go to the cell while the press runs.
        TFlagScope Pressing(FEditStart, true);
        TZirOvararIzazCore::MouseDown(Button, Shift, X, Y);
    };

    // Forgets the glyph of an earlier press. The release compares this with a column of at least
    // 0, so -1 matches none.
    T.FilterGlyphCol = -1;
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    T.PressCell = TPoint(ACol, ARow);
    const bool OverCell = ACol >= 0 && ARow >= 0;

    // Range select and edit: a click on the current cell edits it at once,
    // a Shift+click elsewhere selects a range without editing.
    if (Button == mbLeft && MA.RangeSelectAndEdit && !MA.EditOnDblClickOnly && OverCell) {
        const bool Current = ACol == Col() && ARow == Row();
        if (Current && !Options().Contains(goEditing) && IsEditable(RealColIndex(ACol), ARow)) {
            // goEditing has to be on before the inherited press runs and the editor is shown. It
            // was off because a Shift+click or a drag in this mode takes it out; with it already
            // on, the click goes the normal way below.
            SetOptions(WithOption(Options(), goEditing, true));
            BaseMouseDown();
            ShowInplaceEdit();
            return;
        }
        if (!Current && Shift.Contains(ssShift) && Options().Contains(goEditing)) {
            // The option stays off after the press, so extending the range opens no editor; the
            // next click on the current cell turns it on again.
            SetOptions(WithOption(Options(), goEditing, false));
            BaseMouseDown();
            return;
        }
    }

    // The drop-down part at a fixed cell's right edge (clear of the sizing
    // border with goColSizing).
    if (OverCell && IsFixedHoverCell(ACol, ARow) && ControlLook()->FixedDropDownButton()) {
        const TRect R = CellRect(ACol, ARow);
        // For a cell whose right edge is 200, the part covers X 185 to 199, or 185 to 197 when the
        // sizing border needs its room.
        const Integer Margin = Options().Contains(goColSizing) ? 2 : 0;
        if (X > R.Right - 16 && X < R.Right - Margin) {
            T.DropDownPressed = true;
            if (DoCanShowFixedDropDown(RealColIndex(ACol), ARow) && (FFixedDropDownMenu || OnFixedDropDownClick)) {
                // While this is set, HandleMouseMove and HandleMouseLeave leave the highlighted
                // fixed cell alone, so it keeps its look under the open menu. The handler's Keep
                // decides whether that lasts after the menu.
                FNoMouseLeave = true;
                TPopupMenu* Menu = FFixedDropDownMenu;
                // The tag carries the column as shown, not the real column, unlike the filter-type
                // menu's tag.
                if (Menu) Menu->SetTag(ACol);
                bool Keep = false;
                if (OnFixedDropDownClick) OnFixedDropDownClick(this, ACol, ARow, Menu, Keep);
                if (Menu) {
                    FHoverFixedX = ACol;
                    FHoverFixedY = ARow;
                    SetFixedHover(ACol, ARow, false, true);
                    RepaintCell(ACol, ARow);
                    const TPoint P = ClientToScreen(TPoint(R.Right - 16, R.Bottom));
                    Menu->Popup(P.X, P.Y);
                    FHoverFixedX = FHoverFixedY = -1;
                    SetFixedHover(-1, -1, false, false);
                    RepaintCell(ACol, ARow);
                }
                FNoMouseLeave = Keep;
                return;
            }
        }
    }

    // The pressed look of a header cell.
    if (OverCell && IsFixedHoverCell(ACol, ARow) && ARow == FixedRows() - 1 &&
        ControlLook()->FixedGradientDownTo() != clNone) {
        // The look is limited to the last fixed row, and HandleMouseUp applies the same tests to
        // take it off again.
        SetFixedHover(ACol, ARow, true, T.DropDownPressed);
        RepaintCell(ACol, ARow);
    }

    // A current cell outside the grid moves to the pressed cell when
    // OnCellChanging consents.
    if (OverCell && (Col() >= ColCount() || Row() >= RowCount()) &&
        (Button == mbLeft || (Button == mbRight && MA.SelectOnRightClick)) && OnCellChanging) {
        // Consent is the default: the move is made unless the handler clears Allow. Without a
        // handler the whole block is skipped and the inherited press deals with the cell.
        bool Allow = true;
        DoCellChanging(Row(), Col(), ARow, ACol, Allow);
        if (Allow) FocusCell(ACol, ARow);
    }

    BaseMouseDown();

    if (Shift.Contains(ssShift) && SelectionRectangle()) InvalidateGridRect(Selection());

    // Fixed cells: the filter-edit row and fixed-cell editing by a click.
    if (OverCell && (ACol < FixedCols() || ARow < FixedRows())) {
        const TRect R = CellRect(ACol, ARow);
        if (DoHasFilterEdit(RealColIndex(ACol), ARow)) {
            // The glyph press is just noted here; the menu opens on release, and then only if that
            // is on the same column's glyph.
            if (InFilterTypeGlyph(R, X, Y, DPIScale())) T.FilterGlyphCol = ACol;
            // At scale 1 a cell from 100 to 200 gives an edit area from 122 to 196, clear of the
            // glyph's 101 to 115, so one press cannot both note the glyph and start the editor.
            // The return applies wherever in the cell the press fell.
            TRect Edit = Shrunk(R, 4);
            Edit.Left += RoundToInt(18 * DPIScale());
            if (InRect(Edit, X, Y)) StartFixedCellEdit(ACol, ARow, true);
            return;
        }
        if ((MA.FixedRowsEdit == fceLeftClick && Button == mbLeft) ||
            (MA.FixedRowsEdit == fceRightClick && Button == mbRight && ARow < FixedRows())) {
            // With column sizing on, a press within 4 pixels of the cell's edge starts no editor,
            // since it may be meant for the sizing border.
            if (!Options().Contains(goColSizing) || InRect(Shrunk(R, 4), X, Y)) StartFixedCellEdit(ACol, ARow, false);
            return;
        }
        if ((MA.FixedColsEdit == fceLeftClick && Button == mbLeft) ||
            (MA.FixedColsEdit == fceRightClick && Button == mbRight && ACol < FixedCols())) {
            if (!Options().Contains(goRowSizing) || InRect(Shrunk(R, 4), X, Y)) StartFixedCellEdit(ACol, ARow, false);
            return;
        }
    }

    // The synchronised grid follows (its click handler does not see it).
    if (TStringGrid* Other = SyncGrid()->Grid()) {
        TNotifyEvent Click = Other->OnClick;
        Other->OnClick = nullptr;
        // A column or row the other grid does not have is skipped: with row 12 current here and 10
        // rows there, the other grid keeps its own row.
        if (SyncGrid()->SelectionColumn() && FUpdateCount == 0 && Col() < Other->ColCount()) Other->SetCol(Col());
        if (SyncGrid()->SelectionRow() && Row() < Other->RowCount()) Other->SetRow(Row());
        Other->OnClick = Click;
    }
}

void TZirOvararIzazInput::PopupFilterTypeMenu(Integer ACol, Integer ARow) {
    TGridMouseTrack& T = *FMouseTrack;
    TStringList* Names = FilterEdit()->TypeNames();
    // At most nine types are offered: twelve names give nine items, five names give five.
    const Integer Count = std::min<Integer>(9, Names->Count());
    // The menu is built at its first opening, owned by the grid, and reused for later columns;
    // captions, pictures and visibility are refreshed at each opening further down.
    if (!T.FilterTypeMenu) {
        T.FilterTypeMenu = Create<TPopupMenu>(this);
        T.FilterTypeMenu->SetImages(FilterGlyphs());
        T.FilterTypeMenu->SetAutoHotkeys(FilterEdit()->AutoHotKey() ? maAutomatic : maManual);
        for (Integer i = 0; i < Count; ++i) {
            auto* Item = Create<TMenuItem>(T.FilterTypeMenu);
            Item->SetCaption(Names->Strings(i));
            Item->SetImageIndex(i);
            Item->SetTag(i);
            Item->OnClick = [this](TObject* Sender) {
                auto* It = static_cast<TMenuItem*>(Sender);
                // The column is read from the menu's tag at the click, which lets one set of items
                // serve whichever column opened it. The item's index is cast to TFilterType, so
                // the order of TypeNames has to follow that enumeration.
                ApplyFilterEdit(Integer(FMouseTrack->FilterTypeMenu->Tag()), static_cast<TFilterType>(It->Tag()));
            };
            T.FilterTypeMenu->Items()->Add(Item);
        }
    }
    TPopupMenu* Menu = T.FilterTypeMenu;
    const Integer RealCol = RealColIndex(ACol);
    Menu->SetTag(RealCol);
    for (Integer i = 0; i < Menu->Items()->Count() && i < Count; ++i) {
        TMenuItem* Item = Menu->Items()->Items(i);
        Item->SetCaption(Names->Strings(i));
        Item->SetImageIndex(i);
        // Starts from true each time, so a type hidden for one column comes back for the next
        // unless the handler hides it again.
        bool Show = true;
        if (OnShowFilterEdit) OnShowFilterEdit(this, RealCol, i, Show);
        Item->SetVisible(Show);
    }
    const TRect R = CellRect(ACol, ARow);
    const TPoint P = ClientToScreen(TPoint(R.Left, R.Bottom));
    Menu->Popup(P.X, P.Y);
}

void TZirOvararIzazInput::HandleMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TGridMouseTrack& T = *FMouseTrack;
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    if (IsDesigning()) {
        TZirOvararIzazCore::MouseUp(Button, Shift, X, Y);
        DesignHelperClick();
        return;
    }

    bool SelChanged = false;
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool OverCell = ACol >= 0 && ARow >= 0;
    if (!SameRect(Selection(), T.PressSelection)) {
        if (Button == mbLeft) SelChanged = true;
        if (Button == mbRight && MA.SelectOnRightClick && OverCell && !IsFixed(ACol, ARow)) SelChanged = true;
    }
    // Kept from before the inherited release, so the end of this method can tell whether that
    // release changed the selection itself.
    const TGridRect OldSel = Selection();
    const Integer RealCol = OverCell ? RealColIndex(ACol) : -1;
    const bool Sizing = GridState() == gsColSizing;

    // The filter-type menu of a filter-edit cell pressed and released on
    // its glyph.
    if (OverCell && !Sizing && DoHasFilterEdit(RealCol, ARow) &&
        InFilterTypeGlyph(CellRect(ACol, ARow), X, Y, DPIScale()) && T.FilterGlyphCol == ACol) {
        PopupFilterTypeMenu(ACol, ARow);
        // This path returns without the inherited release, so the grid state and the mouse capture
        // taken by the press must be ended here.
        SetGridState(gsNormal);
        SetMouseCapture(false);
        return;
    }

    // The column filter list opens by its glyph in FilterDropDownRow; any
    // other release (or one on the open column's glyph) closes it.
    if (ARow != FilterDropDownRow() || (OverCell && FilterCol() == RealCol) || Sizing) {
        CloseFilterDropDown();
    } else if (OverCell) {
        const TRect R = CellRect(ACol, ARow);
        // The zone is 15 pixels wide: X 182 to 196 for a right edge of 200, or, mirrored for right
        // to left, 104 to 118 for a left edge of 100.
        const bool InZone = (BiDiMode() == bdLeftToRight ? X > R.Right - 19 && X < R.Right - 3
                                                         : X > R.Left + 3 && X < R.Left + 19) &&
                            Y < R.Top + 19;
        if (InZone && DoGetColumnFilter(RealCol)) {
            CloseFilterDropDown();
            // The column is recorded so that a second release on the same glyph finds FilterCol
            // equal to RealCol and closes the list instead of opening it anew.
            SetFilterCol(RealCol);
            BuildFilterDropDown(ACol, ARow);
        } else {
            CloseFilterDropDown();
        }
    }

    T.DropDownPressed = false;

    // A sizing released outside the grid is dropped.
    if ((Sizing && X > Width()) || (GridState() == gsRowSizing && Y > Height())) {
        // The inherited release is not run, so it cannot apply the new size; state and capture are
        // reset by hand instead.
        SetGridState(gsNormal);
        SetMouseCapture(false);
        return;
    }

    // The disjunct cell selection.
    if (Button == mbLeft && OverCell && MA.DisjunctCellSelect && FSelectedCells) {
        // The selection is kept on the base cell, which may differ from the cell under the
        // pointer; the tests below therefore look at both.
        const TPoint Base = ShownBaseCell(ACol, ARow);
        const Integer BCol = Base.X, BRow = Base.Y;
        const bool Ctrl = Shift.Contains(ssCtrl), ShiftHeld = Shift.Contains(ssShift);
        if (IsFixed(BCol, BRow) || BCol < FixedCols() || BRow < FixedRows()) {
            // A base cell in the fixed area is not selected itself. Without Ctrl, a click on a
            // normal cell that leads to such a base empties the set.
            if (!Ctrl && !(IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows())) {
                FSelectedCells->Clear();
                SelChanged = true;
                Invalidate();
            }
        } else {
            bool CanSelect = true;
            if (OnSelectCell) OnSelectCell(this, BCol, BRow, CanSelect);
            if (!CanSelect) return;
            if (ShiftHeld) {
                SetSelectedCells(ACol, ARow, true);
            } else if (Ctrl) {
                // Ctrl toggles the base cell and leaves the other selected cells as they are.
                SetSelectedCells(BCol, BRow, !SelectedCells(BCol, BRow));
            } else {
                // The cells are repainted before Clear, because afterwards their coordinates are
                // gone and they would keep the selected look.
                for (Integer i = 0; i < FSelectedCells->Count(); ++i) {
                    const TGridCoord C = SelectedCell(i);
                    RepaintCell(C.X, C.Y);
                }
                FSelectedCells->Clear();
                SetSelectedCells(BCol, BRow, true);
            }
            SelChanged = true;
            const TGridRect S = Selection();
            if (S.Left == S.Right && S.Top == S.Bottom) {
                RepaintCell(ACol, ARow);
            } else {
                // A dragged range joins the set as a whole, its corners taken in either order. The
                // base cell is left out because Ctrl may just have switched it off, and setting it
                // here would undo that. Columns 2 to 4 by rows 5 to 6 with the base at 4, 6 set
                // five of the six cells.
                for (Integer r = std::min(S.Top, S.Bottom); r <= std::max(S.Top, S.Bottom); ++r)
                    for (Integer c = std::min(S.Left, S.Right); c <= std::max(S.Left, S.Right); ++c)
                        if (!(c == BCol && r == BRow)) SetSelectedCells(c, r, true);
                for (Integer i = 0; i < FSelectedCells->Count(); ++i) {
                    const TGridCoord C = SelectedCell(i);
                    RepaintCell(C.X, C.Y);
                }
                RepaintCell(ACol, ARow);
            }
        }
    }

    if (SelChanged && !FCellChangingBlocked) SelectionChanged(OldSel.Left, OldSel.Top, OldSel.Right, OldSel.Bottom);

    if (!(GridState() == gsColMoving && Button == mbRight)) {
        TZirOvararIzazCore::MouseUp(Button, Shift, X, Y);
        // Uses the highlighted cell, not the one under the pointer, since the button may have been
        // released somewhere else.
        if (FHoverFixedX >= 0 && FHoverFixedY == FixedRows() - 1 && IsFixedHoverCell(FHoverFixedX, FHoverFixedY) &&
            ControlLook()->FixedGradientDownTo() != clNone) {
            SetFixedHover(FHoverFixedX, FHoverFixedY, false, false);
            RepaintCell(FHoverFixedX, FHoverFixedY);
        }
        const TGridRect Now = Selection();
        // Tells only a change made during the inherited release; one made earlier was reported
        // above with OldSel, so it is not told twice.
        if (!SameRect(Now, OldSel)) SelectionChanged(Now.Left, Now.Top, Now.Right, Now.Bottom);
    }
}

void TZirOvararIzazInput::HandleMouseEnter() {
    // CanFocus is asked first because a disabled or hidden grid cannot take the focus.
    if (MouseActions()->Settings().AutoFocus && !Focused() && CanFocus()) SetFocus();
}

void TZirOvararIzazInput::HandleMouseLeave() {
    TGridMouseTrack& T = *FMouseTrack;
    PopupToolBarLeave();
    FMouseSelectMode = msNormal;
    FSizeFixed = FSizeFixedR = false;
    // The hint and the balloon of a cell go as the pointer leaves the grid
    // (the application and the tool tip see the leave too): coming back,
    // the pointer's cell has its own again.
    FLastHintCell = FLastBalloonCell = TPoint(-2, -2);
    if (!FNoMouseLeave && HoverFixedCells() != hfNone && (FHoverFixedX != -1 || FHoverFixedY != -1)) {
        // The position is copied and the fields cleared before the repaint, so the cell is drawn
        // without its highlight.
        const Integer C = FHoverFixedX, R = FHoverFixedY;
        FHoverFixedX = FHoverFixedY = -1;
        SetFixedHover(-1, -1, false, false);
        if (C >= 0 && R >= 0) RepaintCell(C, R);
    }
    if (Look() == glListView && T.HotFixedCell.X >= 0) {
        const TPoint H = T.HotFixedCell;
        T.HotFixedCell = TPoint(-1, -1);
        // HotFixedCell follows the pointer over normal cells too, but only a fixed cell has a hot
        // look to remove.
        if (H.X < FixedCols() || H.Y < FixedRows()) RepaintCell(H.X, H.Y);
    }
    if (HoverRow() && HoverRowIdx() >= 0) {
        const Integer R = HoverRowIdx();
        SetHoverRowIdx(-1);
        // The row may have been deleted while it was hovered, so its index is checked against the
        // current count.
        if (R < RowCount()) RepaintRow(R);
    }
    // The buttons are shown by placing their window (their form's Visible
    // stays off): whether they show is the window's.
    TForm* F = T.HoverButtonForm;
    if (HoverButtons()->Enabled() && F && F->HandleAllocated() && IsWindowVisible(F->Handle())) {
        // Moving onto the buttons also leaves the grid, so the pointer is tested against their
        // form, both in screen coordinates, and they stay while it is over them. HoverButtonsLeft
        // hides them later.
        TPoint P;
        GetCursorPos(P);
        if (!InRect(F->BoundsRect(), P.X, P.Y)) ShowWindow(F->Handle(), SW_HIDE);
    }
}

void TZirOvararIzazInput::HandleStyleChanged() {
    ApplyStyleServicesColors(true);
}
