// The grid's key-down step, run once the key-down message has had the key:
// where Home and End go, arrows that step over hidden columns and rows and
// mirror right to left, Ctrl+Up/Down moving the selected rows, wrap-around
// at the grid's edges, skipping of disabled rows, and the synchronised grid.

#include "grid/ZirOvararIzazInput.h"
#include "windowing/Input.h"

#include <algorithm>

using namespace winapi;

void TZirOvararIzazInput::HandleKeyDown(Word& Key, TShiftState Shift) {
    const TNavigationSettings& Nav = Navigation()->Settings();
    const Integer R0 = Row();
    const Integer C0 = Col();
    Integer TC = -1, TR = -1;
    const bool RightToLeft = BiDiMode() == bdRightToLeft;
    if (Shift.Empty()) {
        switch (Key) {
        case VK_END:
            if (Nav.HomeEndKey == heFirstLastColumn) TC = LastVisibleCol();
            if (Nav.HomeEndKey == heFirstLastRow) TR = LastVisibleRow();
            break;
        case VK_HOME:
            if (Nav.HomeEndKey == heFirstLastColumn) TC = FirstVisibleCol();
            if (Nav.HomeEndKey == heFirstLastRow) TR = FirstVisibleRow();
            break;
        case VK_LEFT:
            TC = RightToLeft ? NextVisibleCol(C0 + 1, true) : NextVisibleCol(C0 - 1, false);
            break;
        case VK_RIGHT:
            TC = RightToLeft ? NextVisibleCol(C0 - 1, false) : NextVisibleCol(C0 + 1, true);
            break;
        default:
            break;
        }
    }
    // Up and Down, plain or extending the selection, step over the rows out
    // of view; with no normal row in view that way they move nothing.
    const bool Extend = Shift.Contains(ssShift) && Options().Contains(goRangeSelect);
    const bool NoOtherModifier = !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    bool NoRowThatWay = false;
    if ((Key == VK_UP || Key == VK_DOWN) && NoOtherModifier) {
        TR = RowStepTarget(Key == VK_DOWN);
        NoRowThatWay = TR < 0;
    }
    FLastKeyCell = TPoint(Col(), Row());
    if ((Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU) && SearchFooter()->Visible() &&
        Row() == RowCount() - 1) {
        Key = 0;
        return;
    }

    const bool MoveRows = Nav.CursorMoveRows && Shift.Contains(ssCtrl) && (Key == VK_UP || Key == VK_DOWN);
    if (MoveRows || NoRowThatWay)
        // The rows move below, or there is no row to go to; the key only
        // reaches the application.
        TCustomControl::KeyDown(Key, Shift);
    else
        TZirOvararIzazCore::KeyDown(Key, Shift);

    if (TC != -1 && Col() != TC) SetCol(TC);
    // The row target corrects the platform grid's own step (which may land
    // on a row of no height). When the step went elsewhere, a row-changing
    // or cell-selection handler chose that row: it stays, and the handler is
    // not asked again for a move back.
    const bool PlainStep = (Key != VK_UP && Key != VK_DOWN) || Row() == R0 ||
                           Row() == R0 + (Key == VK_DOWN ? 1 : -1);
    if (TR != -1 && Row() != TR && TR > 0 && TR < RowCount() - 1 && PlainStep) {
        if (Extend)
            FocusCell(Col(), TR, false);
        else
            SetRow(TR);
    }

    if (MoveRows && Key != 0) MoveSelectedRowsOnePlace(Key == VK_DOWN);

    // A row move leaves the current row on its record: no wrap-around and
    // no step past disabled rows follows it.
    if (!MoveRows && Nav.CursorAdvance != caDefault) {
        const bool Snake = Nav.CursorAdvance == caSnake;
        const Integer LastNormalRow = RowCount() - FixedFooters() - 1;
        const Integer LastNormalCol = ColCount() - FixedRightCols() - 1;
        if (Key == VK_LEFT && FLastKeyCell.X == FixedCols()) {
            SetCol(LastNormalCol);
            if (Snake && Row() > FixedRows()) SetRow(Row() - 1);
        } else if (Key == VK_UP && FLastKeyCell.Y == FixedRows()) {
            SetRow(LastNormalRow);
            if (Snake && Col() > FixedCols()) SetCol(Col() - 1);
        } else if (Key == VK_RIGHT && FLastKeyCell.X == ColCount() - 1) {
            SetCol(FixedCols());
            if (Snake && Row() < LastNormalRow) SetRow(Row() + 1);
        } else if (Key == VK_DOWN && FLastKeyCell.Y == RowCount() - 1) {
            SetRow(FixedRows());
            if (Snake && Col() < LastNormalCol) SetCol(Col() + 1);
        }
    }

    if (!MoveRows && UseEnabledRows() && Nav.SkipDisabledRows && Row() == R0) {
        auto Enabled = [this](Integer R) { return RowEnabled(RealRowIndex(R)); };
        if (Key == VK_UP && R0 > FixedRows()) {
            Integer R = R0 - 1;
            while (R > FixedRows() && !Enabled(R)) --R;
            if (R >= FixedRows() && Enabled(R)) SetRow(R);
        } else if (Key == VK_DOWN && R0 < RowCount() - 1) {
            Integer R = R0 + 1;
            while (R < RowCount() - 1 && !Enabled(R)) ++R;
            if (R <= RowCount() - 1 && Enabled(R)) SetRow(R);
        }
    }

    if (TStringGrid* Other = SyncGrid()->Grid()) {
        // The other grid's click handler does not see the follow-up.
        TNotifyEvent Click = Other->OnClick;
        Other->OnClick = nullptr;
        if (SyncGrid()->SelectionColumn() && Col() < Other->ColCount()) Other->SetCol(Col());
        if (SyncGrid()->SelectionRow() && Row() < Other->RowCount()) Other->SetRow(Row());
        Other->OnClick = Click;
    }
}

void TZirOvararIzazInput::MoveSelectedRowsOnePlace(bool Down) {
    // The selected rows in view pass the row in view above or below them,
    // whatever keeps the rows between out of view; nothing moves into the
    // header or the footer rows.
    const TGridRect S = Selection();
    Integer Top = std::min(S.Top, S.Bottom), Bottom = std::max(S.Top, S.Bottom);
    if (!NarrowToNormalRows(Top, Bottom)) return;
    Top = NormalRowInView(Top, 1);
    if (Top < 0 || Top > Bottom) return;
    Bottom = NormalRowInView(Bottom, -1);
    const Integer Target = Down ? NormalRowInView(MovingRowsEnd(Top, Bottom), 1) : NormalRowInView(Top - 1, -1);
    if (Target >= 0) MoveRowsWithSelection(RowsLandingOnto(Top, Bottom, Target));
}

void TZirOvararIzazInput::MoveRowsWithSelection(const TRowsLanding& Landing) {
    const TGridRect S = Selection();
    const Integer First = Landing.First, Last = Landing.Last;
    const Integer Landed = MoveRowsTo(Landing);
    if (Landed == First) return;
    // The current row followed its record in the move. A selection of
    // several rows goes with them when they were the ones moved, and stays
    // only on the current cell when another row moved.
    if (S.Top == S.Bottom) return;
    const Integer NewTop = Landed, NewBottom = Landed + (Last - First);
    if (Row() < NewTop || Row() > NewBottom) {
        PlaceSelection(TGridCoord{Col(), Row()}, TGridCoord{Col(), Row()});
        return;
    }
    const Integer AnchorCol = Col() == S.Left ? S.Right : S.Left;
    const Integer AnchorRow = Row() == NewBottom ? NewTop : NewBottom;
    PlaceSelection(TGridCoord{AnchorCol, AnchorRow}, TGridCoord{Col(), Row()});
}
