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
    Integer R0 = Row();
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
        case VK_UP:
            TR = NextVisibleRow(R0 - 1);
            if (TR == -1) TR = R0;
            break;
        case VK_DOWN:
            TR = NextVisibleRow(R0 + 1);
            if (TR == -1) TR = R0;
            break;
        default:
            break;
        }
    }
    FLastKeyCell = TPoint(Col(), Row());
    if ((Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU) && SearchFooter()->Visible() &&
        Row() == RowCount() - 1) {
        Key = 0;
        return;
    }

    const bool MoveRows = Nav.CursorMoveRows && Shift.Contains(ssCtrl) && (Key == VK_UP || Key == VK_DOWN);
    if (MoveRows)
        // The rows move below; the key only reaches the application.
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
    if (TR != -1 && Row() != TR && TR > 0 && TR < RowCount() - 1 && PlainStep) SetRow(TR);

    if (MoveRows && Key != 0) {
        TGridRect S = Selection();
        const Integer Top = std::min(S.Top, S.Bottom), Bottom = std::max(S.Top, S.Bottom);
        R0 = Row();
        if (Key == VK_DOWN && Bottom < RowCount() - 1) {
            if (Top == Bottom) {
                MoveRow(Top, Top + 1);
                SetRow(R0 + 1);
            } else {
                this->MoveRows(Top, Top + 1, Bottom - Top + 1);
                SetSelection(TGridRect{FixedCols(), Top + 1, ColCount() - 1, Bottom + 1});
            }
        } else if (Key == VK_UP && Top > FixedRows()) {
            if (Top == Bottom) {
                MoveRow(Top, Top - 1);
                SetRow(R0 - 1);
            } else {
                this->MoveRows(Top, Top - 1, Bottom - Top + 1);
                SetSelection(TGridRect{FixedCols(), Top - 1, ColCount() - 1, Bottom - 1});
            }
        }
    }

    if (Nav.CursorAdvance != caDefault) {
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

    if (UseEnabledRows() && Nav.SkipDisabledRows && Row() == R0) {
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
