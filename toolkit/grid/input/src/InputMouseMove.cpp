// The pointer's movement over the grid: the selection's resize handle, the
// start of a drag of the selection, anchors of rich cells with their
// events, the hint and balloon of a cell the pointer left, the sizing
// events and the sizing hint while a column or row is sized.

#include "grid/HTMLHintWindow.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/SystemMetrics.h"
#include "windowing/ToolTips.h"

#include "InputMouseShared.h"
#include "InputMouseTrack.h"

#include <cstdlib>

using namespace winapi;

namespace {

// The primary button is down now (the right one when the buttons are swapped).
bool PrimaryButtonDown() {
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

} // namespace

TPopupMenu* TZirOvararIzazInput::FilterTypeMenu() const {
    return FMouseTrack->FilterTypeMenu;
}
Integer TZirOvararIzazInput::FilterListColumn() const {
    return FMouseTrack->FilterListCol;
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
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool OverCell = ACol >= 0 && ARow >= 0;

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

    // Anchors: entering one fires OnAnchorEnter, leaving it (for another
    // text or another cell) OnAnchorExit.
    if (OverCell && !IsDesigning()) {
        const Integer RealCol = RealColIndex(ACol);
        String Anchor, CtrlID, CtrlType, CtrlValue, Title;
        const bool Rich = GetCellTextKind(GridCells(RealCol, ARow), EnableHTML()) == ctHTML;
        if (Rich && AnchorAt(ACol, ARow, X, Y, Anchor, CtrlID, CtrlType, CtrlValue, &Title)) {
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

    // The hint and the balloon belong to one cell: another cell cancels them.
    if (OverCell) {
        Integer BaseCol = ACol, BaseRow = ARow;
        ResolveBaseCell(ACol, ARow, BaseCol, BaseRow);
        const TPoint Base(BaseCol, BaseRow);
        if (FLastHintCell.X >= 0 && Base != FLastHintCell) {
            if (Application) Application->CancelHint();
            FLastHintCell = TPoint(-2, -2);
        }
        if (Balloon()->Enable() && FLastBalloonCell.X >= 0 && Base != FLastBalloonCell) {
            FLastBalloonCell = TPoint(-2, -2);
            if (FHToolTip) SendMessage(FHToolTip, TTM_POP, 0, 0);
        }
    }

    TZirOvararIzazCore::MouseMove(Shift, X, Y);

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
