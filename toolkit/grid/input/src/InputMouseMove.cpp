// The pointer's movement over the grid: anchors of rich cells with their
// events, the hint and balloon of a cell the pointer left, and the sizing
// hint while a column or row is sized.

#include "grid/HTMLHintWindow.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"
#include "windowing/MessageQueue.h"
#include "windowing/ToolTips.h"

using namespace winapi;

void TZirOvararIzazInput::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool OverCell = ACol >= 0 && ARow >= 0;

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

    // The sizing hint: the new width or height in bold at the sized cell.
    if (IsDesigning() || HintShowSizing()) {
        if (GridState() == gsColSizing && FClickedCol >= 0) {
            const Integer W = FClickedColWidth + X - FPressPoint.X;
            const TRect R = CellRect(FClickedCol, 0);
            ShowSizingHint(u"cw=<b>" + IntToStr(W) + u"</b>", TPoint(R.Left, R.Top));
        } else if (GridState() == gsRowSizing && FClickedRow >= 0) {
            const Integer H = FClickedRowHeight + Y - FPressPoint.Y;
            const TRect R = CellRect(0, FClickedRow);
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

void TZirOvararIzazInput::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TZirOvararIzazCore::MouseUp(Button, Shift, X, Y);
    if (FSizingHint && FSizingHint->HandleAllocated()) FSizingHint->ReleaseHandle();
}
