// The pointer's movement over the grid: hover feedback, the cell scroll
// bar, the hover buttons, the selection's resize handle, the start of a
// drag of the selection, column and row moves, anchors of rich cells with
// their events, the hint and balloon of a cell the pointer left, the held
// left column, the sizing events and the sizing hint.

#include "grid/HTMLHintWindow.h"
#include "grid/HoverButtons.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "grid/GridUnit.h"
#include "rtl/Convert.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "vcl/Buttons.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/PopupStacking.h"
#include "windowing/SystemMetrics.h"
#include "windowing/ToolTips.h"

#include "InputMouseShared.h"
#include "InputMouseTrack.h"

#include <algorithm>
#include <cstdlib>

using namespace winapi;

namespace {

// The primary button is down now (the right one when the buttons are swapped).
bool PrimaryButtonDown() {
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

bool SameGridRect(const TGridRect& A, const TGridRect& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

} // namespace


TPopupMenu* TZirOvararIzazInput::FilterTypeMenu() const {
    return FMouseTrack->FilterTypeMenu;
}
Integer TZirOvararIzazInput::FilterListColumn() const {
    return FilterCol();
}
TRect TZirOvararIzazInput::HoverButtonFormPlace(Integer HRow) {
    TForm* F = FMouseTrack->HoverButtonForm;
    const THoverButtons* HB = HoverButtons();
    const Integer H = RoundToInt(22 * DPIScale());
    Integer W = 0;
    for (Integer i = 0; i < F->ControlCount(); ++i) W += F->Controls(i)->Width();
    if (W <= 0) W = F->Width();
    const TRect R = CellRect(HB->Column(), HRow);
    // The buttons stand at their column's cell: none while it is not shown.
    if (R.IsEmpty()) return TRect();
    Integer Left = R.Left;
    switch (HB->Position()) {
    case hbLeftFromColumnLeft: Left = R.Left - W; break;
    case hbRightFromColumnLeft: Left = R.Left; break;
    case hbLeftFromColumnRight: Left = R.Right - W; break;
    case hbRightFromColumnRight: Left = R.Right; break;
    }
    // They never cover the cell being edited: none while they would.
    if (FEditMode && HRow == Row()) {
        const TRect Edited = CellRect(Col(), Row());
        if (Left < Edited.Right && Left + W > Edited.Left && R.Top < Edited.Bottom && R.Top + H > Edited.Top)
            return TRect();
    }
    const TPoint P = ClientToScreen(TPoint(Left, R.Top));
    return TRect(P.X, P.Y, P.X + W, P.Y + H);
}

void TZirOvararIzazInput::PlaceHoverButtonForm(Integer HRow) {
    TForm* F = FMouseTrack->HoverButtonForm;
    const TRect R = HoverButtonFormPlace(HRow);
    // Their column scrolled out of view (or sized to nothing): the buttons go
    // rather than stand beside the grid, over whatever lies there.
    if (R.IsEmpty()) {
        if (F->HandleAllocated()) ShowWindow(F->Handle(), SW_HIDE);
        return;
    }
    F->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    // The buttons belong to the grid's form: stacked directly above it, not
    // above every window.
    KeepPopupWithForm(F->Handle(), Handle());
    SetWindowPos(F->Handle(), HWND_TOP, R.Left, R.Top, R.Width(), R.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TZirOvararIzazInput::FollowHoverButtons() {
    TGridMouseTrack& T = *FMouseTrack;
    TForm* F = T.HoverButtonForm;
    if (T.FollowingHoverButtons || !F || !F->HandleAllocated() || !IsWindowVisible(F->Handle())) return;
    TFlagScope Following(T.FollowingHoverButtons, true);
    const Integer Row = T.HoverButtonRow;
    const bool RowShows = Row < FixedRows() || (Row >= TopRow() && Row < TopRow() + VisibleRowCount());
    // A minimised or hidden form takes its hover buttons along.
    if (!ShowsOnDesktop() || !RowShows) {
        ShowWindow(F->Handle(), SW_HIDE);
        return;
    }
    // Only a real change moves them: every window's move comes here, and
    // placing them raises them.
    TRect Shown;
    GetWindowRect(F->Handle(), Shown);
    if (Shown != HoverButtonFormPlace(Row)) PlaceHoverButtonForm(Row);
}

bool TZirOvararIzazInput::ShowsOnDesktop() {
    const HWND Root = HandleAllocated() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
    return Root && !IsIconic(Root) && IsWindowVisible(Root) && IsWindowVisible(Handle());
}

void TZirOvararIzazInput::ShowHoverButtons(Integer X, Integer Y, Integer HCol, Integer HRow, bool Follow) {
    TGridMouseTrack& T = *FMouseTrack;
    THoverButtons* HB = HoverButtons();
    if (!HB->Enabled() || HB->Buttons()->Count() == 0) return;
    if (HB->Rows() == hrNormal && (HRow < FixedRows() || !Focused())) return;
    bool Allow = true;
    DoHoverButtonsShow(X, Y, Allow);
    TForm* F = T.HoverButtonForm;
    if (!Allow) {
        if (F && F->HandleAllocated()) ShowWindow(F->Handle(), SW_HIDE);
        return;
    }
    T.HoverButtonRow = HRow;
    // The current cell follows the pointer only where a cell can be current:
    // over a fixed row (the header) it stays, over a fixed column only its
    // row follows. It follows in one move and without a scroll, so the cell
    // made current is the one under the pointer and the grid never slides
    // under a pointer that is still moving (over a partly shown cell too).
    // An open editor stays where the user types: the pointer on its way to
    // the buttons would otherwise take the edit under them and hide them.
    if (HB->MoveActiveRow() && Follow && !FEditMode) {
        const bool RowFollows = HRow >= FixedRows() && HRow <= LastNormalRow();
        const bool ColFollows = !Options().Contains(goRowSelect) && HCol >= FixedCols() && HCol <= LastNormalCol();
        if (RowFollows || ColFollows) MoveCurrentCellInPlace(ColFollows ? HCol : Col(), RowFollows ? HRow : Row());
    }
    if (!F) {
        auto* Form = Create<TNoActiveForm>(this, 0);
        Form->SetEnabledForm(true);
        Form->OnMouseLeave = [this](TObject*) { HoverButtonsLeft(); };
        F = T.HoverButtonForm = Form;
    }
    if (HB->Buttons()->Updated()) {
        while (F->ControlCount() > 0)
            Free(F->Controls(0));
        HB->Buttons()->SetUpdated(false);
    }
    const Integer H = RoundToInt(22 * DPIScale());
    if (F->ControlCount() == 0) {
        Integer Left = 0;
        for (Integer i = 0; i < HB->Buttons()->Count(); ++i) {
            const THoverButtonsCollectionItem* Item = HB->Buttons()->Items(i);
            auto* B = Create<TSpeedButton>(F);
            B->SetParent(F);
            B->SetImages(GridImages());
            B->SetImageIndex(Item->ImageIndex());
            if (Item->Picture() && Item->Picture()->Graphic()) B->Glyph()->Assign(Item->Picture()->Graphic());
            B->SetHint(Item->Hint());
            B->SetShowHint(!Item->Hint().empty());
            B->SetFlat(Item->Flat());
            B->SetEnabled(Item->Enabled());
            B->SetCaption(Item->Caption());
            B->SetTag(i);
            B->OnMouseLeave = [this](TObject*) { HoverButtonsLeft(); };
            const Integer W = Item->Width() > 0 ? RoundToInt(Item->Width() * DPIScale()) : B->Width();
            B->SetBounds(Left, 0, W, H);
            Left += W;
            B->OnClick = [this, i](TObject*) {
                DoHoverButtonClick(HoverButtons()->Column(), FMouseTrack->HoverButtonRow, i);
            };
        }
    }
    PlaceHoverButtonForm(HRow);
    SetHoverButtonsGrid(this);
}

bool TZirOvararIzazInput::CellUnderPointer(bool OverButtons, TPoint& Client, Integer& ACol, Integer& ARow) {
    ACol = ARow = -1;
    if (!HandleAllocated() || IsDesigning() || ComponentState().Contains(csDestroying) || !ShowsOnDesktop())
        return false;
    TPoint P;
    GetCursorPos(P);
    // Another window over the grid there has the pointer (the editor may
    // still show while its edit ends).
    const HWND Under = WindowFromPoint(P);
    TForm* F = FMouseTrack->HoverButtonForm;
    const bool OnButtons =
        OverButtons && Under && F && F->HandleAllocated() && (Under == F->Handle() || IsChild(F->Handle(), Under));
    if (!OnButtons && Under != Handle() && !IsChild(Handle(), Under)) return false;
    Client = ScreenToClient(P);
    MouseToCell(Client.X, Client.Y, ACol, ARow);
    return ACol >= 0 && ARow >= 0;
}

void TZirOvararIzazInput::ShowHoverButtonsUnderPointer() {
    if (!FMouseTrack->HoverButtonForm || !HoverButtons()->Enabled()) return;
    TPoint Client;
    Integer ACol = -1, ARow = -1;
    if (CellUnderPointer(false, Client, ACol, ARow)) ShowHoverButtons(Client.X, Client.Y, ACol, ARow, false);
}

void TZirOvararIzazInput::HoverButtonsToRowUnderPointer() {
    TGridMouseTrack& T = *FMouseTrack;
    TForm* F = T.HoverButtonForm;
    if (T.FollowingHoverButtons || !F || !F->HandleAllocated()) return;
    if (!HoverButtons()->Enabled()) return;
    // The buttons serve the row under the pointer; after a scroll that is
    // another row, though the pointer did not move. Showing them there is
    // no move of the pointer: the current cell stays where the scroll left it.
    // Hidden ones come back too: an earlier scroll may have taken their
    // column out of view, and this one brought it back under the pointer.
    TPoint Client;
    Integer ACol = -1, ARow = -1;
    if (CellUnderPointer(true, Client, ACol, ARow)) {
        TFlagScope Following(T.FollowingHoverButtons, true);
        ShowHoverButtons(Client.X, Client.Y, ACol, ARow, false);
    }
    // Not shown for that row (none under the pointer, or the row takes no
    // buttons): they go rather than stay on a row the pointer has left.
    if (F->HandleAllocated() && IsWindowVisible(F->Handle()) && (ARow < 0 || T.HoverButtonRow != ARow))
        ShowWindow(F->Handle(), SW_HIDE);
}

void TZirOvararIzazInput::HintToCellUnderPointer() {
    if (FLastHintCell.X < 0 || !Application || !Application->HintWindow()) return;
    TPoint Client;
    Integer ACol = -1, ARow = -1;
    const bool OverCell = CellUnderPointer(false, Client, ACol, ARow);
    Integer BaseCol = ACol, BaseRow = ARow;
    if (OverCell) ResolveBaseCell(ACol, ARow, BaseCol, BaseRow);
    if (OverCell && TPoint(BaseCol, BaseRow) == FLastHintCell) return;
    Application->CancelHint();
    FLastHintCell = TPoint(-2, -2);
    if (OverCell) Application->ActivateHint(ClientToScreen(Client));
}

void TZirOvararIzazInput::HoverButtonsLeft() {
    TForm* F = FMouseTrack->HoverButtonForm;
    if (!F || !F->HandleAllocated() || !IsWindowVisible(F->Handle())) return;
    TPoint P;
    GetCursorPos(P);
    const HWND Under = WindowFromPoint(P);
    const bool OnThem = Under && (Under == F->Handle() || IsChild(F->Handle(), Under));
    const bool OnGrid = Under && HandleAllocated() && (Under == Handle() || IsChild(Handle(), Under));
    if (!OnThem && !OnGrid) ShowWindow(F->Handle(), SW_HIDE);
}

TPoint TZirOvararIzazInput::HoverButtonCell() const {
    return FMouseTrack->HoverButtonCell;
}
Integer TZirOvararIzazInput::HoverButtonRow() const {
    return FMouseTrack->HoverButtonRow;
}
TForm* TZirOvararIzazInput::HoverButtonForm() const {
    return FMouseTrack->HoverButtonForm;
}
TForm* TZirOvararIzazInput::MoveForm() const {
    return FMouseTrack->MoveForm;
}
TArrowWindow* TZirOvararIzazInput::MoveArrow(Integer Index) const {
    return Index >= 0 && Index < 4 ? FMouseTrack->Arrows[Index] : nullptr;
}

void TZirOvararIzazInput::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    HandleMouseMove(Shift, X, Y);
}

void TZirOvararIzazInput::HandleMouseMove(TShiftState Shift, Integer X, Integer Y) {
    TGridMouseTrack& T = *FMouseTrack;
    TGridRect SelAtStart = Selection();
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    const bool Designing = IsDesigning();

    // A press held with range select and edit drags a range: editing goes
    // off while no editor is open.
    if (FMouseDownMove && MA.RangeSelectAndEdit && Options().Contains(goEditing) && !FEditMode)
        SetOptions(WithOption(Options(), goEditing, false));

    // Touch panning from the press point (no step without a default size).
    if (FScrollStart) {
        const Integer DX = FPtDown.X - X, DY = FPtDown.Y - Y;
        if (std::abs(DY) >= std::abs(DX)) {
            if (FixedRows() + VisibleRowCount() < RowCount() && DefaultRowHeight() > 0) {
                const Integer Last = std::max(FixedRows(), RowCount() - VisibleRowCount());
                SetTopRow(std::clamp(DY / DefaultRowHeight() + FTopDown, FixedRows(), Last));
            }
        } else if (FixedCols() + VisibleColCount() < ColCount() && DefaultColWidth() > 0) {
            const Integer Last = std::max(FixedCols(), ColCount() - VisibleColCount());
            SetLeftCol(std::clamp(DX / DefaultColWidth() + FLeftRight, FixedCols(), Last));
        }
    }

    // The desktop reports a resting pointer when the form was restored,
    // moved or sized under it: no move of the pointer, which the current
    // cell could follow. The desktop's pointer, not the client point: the
    // form's place may not be known yet when the move is told.
    TPoint OnScreen;
    GetCursorPos(OnScreen);
    const bool PointerMoved = OnScreen != T.LastMovePoint;
    T.LastMovePoint = OnScreen;

    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool OverCell = ACol >= 0 && ARow >= 0;
    const Integer RealCol = OverCell ? RealColIndex(ACol) : -1;
    bool CursorDecided = false;

    if (!Designing) PopupToolBarFollow(ACol, ARow);

    if (!Designing && OverCell) {
        // The hovered row.
        if (HoverRow() && HoverRowIdx() != ARow) {
            const Integer Old = HoverRowIdx();
            SetHoverRowIdx(ARow);
            RepaintRow(ARow);
            if (Old >= 0 && Old < RowCount()) RepaintRow(Old);
        }
        FollowCellScrollBar(ACol, ARow);
        // A move with a button held drags (a range, a selection): the
        // current cell is the drag's, not the pointer's.
        const bool ButtonHeld = Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
        ShowHoverButtons(X, Y, ACol, ARow, PointerMoved && !ButtonHeld);
        // The current cell following the pointer told its own move.
        SelAtStart = Selection();
    } else if (T.HoverButtonForm && HoverButtons()->Enabled() && T.HoverButtonForm->HandleAllocated()) {
        ShowWindow(T.HoverButtonForm->Handle(), SW_HIDE);
    }

    // The highlighted fixed cell.
    if (HoverFixedCells() != hfNone && !FNoMouseLeave && (ACol != FHoverFixedX || ARow != FHoverFixedY)) {
        const Integer OldC = FHoverFixedX, OldR = FHoverFixedY;
        const bool Now = OverCell && IsFixedHoverCell(ACol, ARow);
        FHoverFixedX = Now ? ACol : -1;
        FHoverFixedY = Now ? ARow : -1;
        SetFixedHover(FHoverFixedX, FHoverFixedY, false, false);
        auto InHeader = [&](Integer C, Integer R) { return C >= 0 && R >= 0 && (R <= FixedRows() || C <= FixedCols()); };
        if (InHeader(OldC, OldR)) RepaintCell(OldC, OldR);
        if (Now && InHeader(ACol, ARow)) RepaintCell(ACol, ARow);
    }

    // The hot fixed cell of the list-view look.
    if (Look() == glListView && TPoint(ACol, ARow) != T.HotFixedCell) {
        const TPoint Old = T.HotFixedCell;
        T.HotFixedCell = TPoint(ACol, ARow);
        if (Old.X >= 0 && Old.Y >= 0 && (Old.X < FixedCols() || Old.Y < FixedRows())) RepaintCell(Old.X, Old.Y);
        if (OverCell && (ACol < FixedCols() || ARow < FixedRows())) RepaintCell(ACol, ARow);
    }

    // A cell button or expand button under the pointer lights up.
    {
        const bool OnButton =
            OverCell && ((HasButton(RealCol, ARow) && grid_mouse::InRect(GetCellGraphicRect(ACol, ARow), X, Y)) ||
                         (HasExpand(RealCol, ARow) && grid_mouse::InRect(GetExpandRect(ACol, ARow), X, Y)));
        const TPoint Old = T.HoverButtonCell;
        if (OnButton && Old != TPoint(ACol, ARow)) {
            T.HoverButtonCell = TPoint(ACol, ARow);
            if (Old.X >= 0) RepaintCell(Old.X, Old.Y);
            RepaintCell(ACol, ARow);
        } else if (!OnButton && Old.X >= 0) {
            T.HoverButtonCell = TPoint(-1, -1);
            RepaintCell(Old.X, Old.Y);
        }
    }

    // Rows selected by dragging in a fixed column, columns in a fixed row.
    if (FMouseSelectStart >= 0 && MA.RowSelect && FMouseSelectMode == msRow && ARow >= FixedRows() &&
        ARow <= RowCount() - FixedFooters()) {
        const Integer To = std::max(FixedRows(), std::min(ARow, RowCount() - 1));
        const TGridRect Was = Selection();
        SetSelection(TGridRect{FixedCols(), std::min(FMouseSelectStart, To), ColCount() - 1,
                               std::max(FMouseSelectStart, To)});
        if (SelectionRectangle() && !SameGridRect(Was, Selection())) Invalidate();
        if (Y > Height() - 4 && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
        if (FixedRows() > 0 && Y < RowHeights(0) && TopRow() > FixedRows()) {
            SetTopRow(TopRow() - 1);
            T.ScrolledUp = true;
        }
    } else if (FMouseSelectStart >= 0 && MA.ColSelect && FMouseSelectMode == msColumn && ACol >= 0) {
        const Integer To = std::max(FixedCols(), ACol);
        const TGridRect Was = Selection();
        SetSelection(TGridRect{std::min(FMouseSelectStart, To), FixedRows(), std::max(FMouseSelectStart, To),
                               RowCount() - 1});
        if (SelectionRectangle() && !SameGridRect(Was, Selection())) Invalidate();
    }

    // Sizing edges of fixed columns and rows.
    if (OverCell && !Designing) {
        FSizeFixed = false;
        if (Options().Contains(goColSizing)) {
            Integer Edge = 0;
            for (Integer c = 0; c < FixedCols(); ++c) {
                Edge += ColWidths(c) + (c > 0 ? 1 : 0);
                if (std::abs(X - Edge) < 3) {
                    bool Allow = MA.SizeFixedCol;
                    if (Allow) DoColumnSize(c + 1, Allow);
                    FSizeFixed = Allow;
                    break;
                }
            }
        }
        FSizeFixedR = false;
        Integer Edge = 0;
        for (Integer r = 0; r < FixedRows(); ++r) {
            Edge += RowHeights(r) + (r > 0 ? 1 : 0);
            if (std::abs(Y - Edge) < 3) {
                FSizeFixedR = MA.SizeFixedRow;
                break;
            }
        }
    }
    if (FSizingFixed) DrawColDragLine(X);
    if (FSizingFixedR) DrawRowDragLine(Y);

    // The selection's resize handle: a square in the bottom right corner of
    // the selection's last cell (bottom left right to left), left of an
    // always-visible drop-down button.
    T.OverResizeHandle = false;
    if (SelectionResizer() && SelectionRectangle()) {
        const TGridRect S = Selection();
        TRect R = CellRect(S.Right, S.Bottom);
        if (ControlLook()->DropDownAlwaysVisible() && DoHasComboBox(RealColIndex(S.Right), S.Bottom, edNone))
            R.Right -= RoundToInt(ControlLook()->DropDownButtonWidth() * DPIScale());
        const Integer Side = RoundToInt(6 * DPIScale());
        const TRect Zone = BiDiMode() == bdLeftToRight ? TRect(R.Right - Side, R.Bottom - Side, R.Right, R.Bottom)
                                                       : TRect(R.Left, R.Bottom - Side, R.Left + Side, R.Bottom);
        T.OverResizeHandle = grid_mouse::InRect(Zone, X, Y);
    }

    // A press inside the selection dragged more than 3 pixels starts a drag
    // of the selection; a refused drag selects instead.
    if (FSelectionClick && OverCell && PrimaryButtonDown() &&
        (std::abs(X - FClickPos.X) > 3 || std::abs(Y - FClickPos.Y) > 3) && DragDropSettings()->OleDropSource() &&
        GridState() != gsColSizing && !T.OverResizeHandle) {
        FSelectionClick = false;
        if (!OleDragStart(ACol, ARow) && GridState() == gsNormal) SetGridState(gsSelecting);
    }

    // Moves: a column dragged over the filter-edit row's header is refused,
    // otherwise OnColumnMove (OnRowMove) decides. A refused move takes its
    // pictures and cursor along.
    if (!Designing) {
        if (GridState() == gsColSizing) FColSizeFlg = true;
        bool Refused = false;
        if (GridState() == gsColMoving) {
            bool Allow = !(FilterEdit()->Enabled() && ARow == 0 && FilterEdit()->Row() == 0);
            if (Allow && OnColumnMove) OnColumnMove(this, FMoveCell, Allow);
            Refused = !Allow;
        } else if (GridState() == gsRowMoving) {
            bool Allow = true;
            if (OnRowMove) OnRowMove(this, FMoveCell, Allow);
            Refused = !Allow;
        }
        if (Refused) {
            SetGridState(gsNormal);
            if (T.MoveRunning) {
                Screen->SetCursor(T.CursorBeforeMove);
                HideMoveVisuals();
            }
        }
    }

    // The enhanced move follows the pointer once it left the press point.
    if (EnhRowColMove() && (GridState() == gsRowMoving || GridState() == gsColMoving) && RowCount() > 1 &&
        TPoint(X, Y) != FClickPos && !FSizingFixed && !FSizingFixedR)
        FollowEnhancedMove(X, Y, ACol, ARow);

    // What a press here would select, as the cursor shows it.
    FMouseSelectMode = T.OverResizeHandle ? msResize : msNormal;
    if (OverCell && !Designing) {
        const bool OnEdge = IsOnSizingEdge(X, Y);
        const TRect R = CellRect(ACol, ARow);
        if (ARow < FixedRows() && MA.AllSelect && (ACol == 0 || (MA.AllSelectAllFixedColumns && ACol < FixedCols()))) {
            const bool FilterRow = FilterDropDownAuto() && ARow == FilterDropDownRow();
            if (!FilterRow || (DoGetColumnFilter(RealCol) && X < R.Right - 18)) {
                FMouseSelectMode = msAll;
                CursorDecided = true;
            }
        } else if (ARow < FixedRows() && ACol >= FixedCols() && MA.ColSelect && !OnEdge) {
            FMouseSelectMode = msColumn;
            CursorDecided = true;
        } else if (ACol < FixedCols() && MA.RowSelect && !OnEdge) {
            const bool FooterShows = FloatingFooter()->Visible() && FloatingFooter()->FooterStyle() == fsFixedLastRow;
            const Integer LastRow = RowCount() - (FooterShows ? 2 : 1);
            const bool NodeButton = IsNode(ARow) && IsInNodeButton(ARow, X);
            if (ARow <= LastRow && (ARow >= FixedRows() || T.ScrolledUp) && !NodeButton) {
                FMouseSelectMode = msRow;
                CursorDecided = true;
            }
        }
    }

    // Anchors: entering one fires OnAnchorEnter, leaving it (for another
    // text or another cell) OnAnchorExit.
    auto ShowHand = [&] {
        if (!T.HandShown) T.SavedCursor = Cursor();
        SetCursor(crHandPoint);
        CursorDecided = T.HandShown = true;
    };
    if (OverCell && !IsDesigning()) {
        String Anchor, CtrlID, CtrlType, CtrlValue, Title;
        const bool Rich = GetCellTextKind(GridCells(RealCol, ARow), EnableHTML()) == ctHTML;
        if (!Rich && URLShow() && IsURLText(GridCells(RealCol, ARow))) ShowHand();
        if (Rich && AnchorAt(ACol, ARow, X, Y, Anchor, CtrlID, CtrlType, CtrlValue, &Title)) {
            ShowHand();
            String HintText = Title.empty() ? Anchor : Title;
            if (OnAnchorHint) OnAnchorHint(this, ARow, ACol, HintText);
            if (!FLastAnchorHint.empty() && HintText != FLastAnchorHint && Anchor != FLastAnchor) {
                FLastAnchorHint = HintText;
                if (Application) Application->CancelHint();
            }
            if (Anchor != FLastAnchor) {
                if (!FLastAnchor.empty() && OnAnchorExit) OnAnchorExit(this, ARow, ACol, FLastAnchor);
                FLastAnchor = Anchor;
                if (OnAnchorEnter) OnAnchorEnter(this, ARow, ACol, Anchor);
            }
        } else if (!FLastAnchor.empty()) {
            const String Left = FLastAnchor;
            FLastAnchor.clear();
            if (OnAnchorExit) OnAnchorExit(this, ARow, ACol, Left);
        }
    }

    // The hand goes when nothing under the pointer asks for it.
    if (!CursorDecided && T.HandShown) {
        T.HandShown = false;
        SetCursor(T.SavedCursor);
    }

    // The hint and the balloon belong to one cell: another cell cancels them.
    if (OverCell) {
        Integer BaseCol = ACol, BaseRow = ARow;
        ResolveBaseCell(ACol, ARow, BaseCol, BaseRow);
        const TPoint Base(BaseCol, BaseRow);
        if (FLastHintCell.X >= 0 && Base != FLastHintCell) {
            // A pointer at rest (its window moved under it) waits for no
            // pause: the hint shown goes on with the cell now under it.
            if (!PointerMoved && Application && Application->HintWindow()) {
                HintToCellUnderPointer();
            } else {
                if (Application) Application->CancelHint();
                FLastHintCell = TPoint(-2, -2);
            }
        }
        if (Balloon()->Enable() && FLastBalloonCell.X >= 0 && Base != FLastBalloonCell) {
            FLastBalloonCell = TPoint(-2, -2);
            if (FHToolTip) SendMessage(FHToolTip, TTM_POP, 0, 0);
        }
    }

    // A selection dragged with the selection rectangle is repainted as it grows.
    if (GridState() == gsSelecting && SelectionRectangle()) {
        const TGridRect S = Selection();
        if (!SameGridRect(S, T.MovedSelection)) {
            if (T.MovedSelection.Left >= 0) InvalidateGridRect(T.MovedSelection);
            InvalidateGridRect(S);
            T.MovedSelection = S;
        }
    }

    TZirOvararIzazCore::MouseMove(Shift, X, Y);

    // A press that holds the horizontal position puts the left column back
    // after the platform grid's move scrolled it.
    if (FMouseDownMove && T.HoldLeftCol && Navigation()->Settings().KeepHorizScroll && GridState() != gsColMoving &&
        LeftCol() != FPressLeftCol) {
        BeginUpdate();
        SetLeftCol(FPressLeftCol);
        EndUpdate();
    }

    // The size of a column or row being sized, told and shown in bold at
    // the sized cell (at the top left cell while a fixed one is sized).
    const bool ColSizing = GridState() == gsColSizing && FClickedCol >= 0;
    const bool RowSizing = GridState() == gsRowSizing && FClickedRow >= 0;
    if (ColSizing || FSizingFixed) {
        const Integer W = FSizingFixed ? X : FClickedColWidth + X - FPressPoint.X;
        const Integer C = FSizingFixed ? 0 : FClickedCol;
        if (OnColumnSizing) OnColumnSizing(this, C, W);
        if (IsDesigning() || HintShowSizing()) {
            const TRect R = CellRect(C, 0);
            ShowSizingHint(u"cw=<b>" + IntToStr(W) + u"</b>", TPoint(R.Left, R.Top));
        }
    } else if (RowSizing || FSizingFixedR) {
        const Integer H = FSizingFixedR ? Y : FClickedRowHeight + Y - FPressPoint.Y;
        const Integer R0 = FSizingFixedR ? 0 : FClickedRow;
        if (OnRowSizing) OnRowSizing(this, R0, H);
        if (IsDesigning() || HintShowSizing()) {
            const TRect R = CellRect(0, R0);
            ShowSizingHint(u"rh=<b>" + IntToStr(H) + u"</b>", TPoint(R.Left, R.Top));
        }
    }

    if (EnhRowColMove()) Update();
    const TGridRect Now = Selection();
    if (!SameGridRect(Now, SelAtStart)) SelectionChanged(Now.Left, Now.Top, Now.Right, Now.Bottom);
}

void TZirOvararIzazInput::FollowCellScrollBar(Integer ACol, Integer ARow) {
    const Integer RealCol = RealColIndex(ACol);
    const TScrollProp Prop = HasScrollBar(RealCol, ARow) ? GetScrollProp(RealCol, ARow) : TScrollProp{-1, -1};
    // Nothing to scroll (no bar, or the page takes the whole range): no bar.
    if (Prop.Range <= 0 || Prop.PageSize >= Prop.Range) {
        if (FCellScrollBar && FCellScrollBar->Visible()) FCellScrollBar->SetVisible(false);
        return;
    }
    TScrollBar* Bar = CellScrollBar();
    SetScrollCell(RealCol, ARow);
    const TRect R = CellRect(ACol, ARow);
    const Integer Line = GridLineWidth();
    const TRect Place(R.Right - 17 - Line, R.Top + Line, R.Right - Line, R.Bottom - Line);
    if (!Bar->Visible() || Bar->BoundsRect() != Place) {
        Bar->SetParams(0, 0, Prop.Range);
        Bar->SetPageSize(Prop.PageSize);
        Bar->SetBoundsRect(Place);
        Bar->SetVisible(true);
    }
    Bar->SetPosition(std::max(GetScrollPosition(RealCol, ARow), 0));
}

void TZirOvararIzazInput::ShowSizingHint(const String& Text, TPoint At) {
    if (!FSizingHint) FSizingHint = Create<THTMLHintWindow>(this);
    const TRect Size = FSizingHint->CalcHintRect(200, Text, nullptr);
    const TPoint P = ClientToScreen(At);
    FSizingHint->SetColor(HintColor());
    FSizingHint->ActivateHint(Rect(P.X, P.Y, P.X + Size.Width(), P.Y + Size.Height()), Text);
}

void TZirOvararIzazInput::SetFixedDropDownMenu(TPopupMenu* Value) {
    if (FFixedDropDownMenu == Value) return;
    if (FFixedDropDownMenu) FFixedDropDownMenu->RemoveFreeNotification(this);
    FFixedDropDownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

// ---- Hover buttons --------------------------------------------------------------

void TZirOvararIzazInput::DoHoverButtonClick(Integer, Integer ARow, Integer AButton) {
    THoverButtonsCollection* Buttons = HoverButtons()->Buttons();
    if (OnHoverButtonClick && AButton >= 0 && AButton < Buttons->Count())
        OnHoverButtonClick(this, ARow, Buttons->Items(AButton));
}
