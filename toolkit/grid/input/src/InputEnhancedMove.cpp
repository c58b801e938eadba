// The pictures of an enhanced column or row move: the image of the moved
// column (row) or the move button following the pointer, the drop arrows
// at the target column's border or where the drop puts the moved rows,
// scrolling at the grid's edges and the drag cursor; and the end of those
// pictures when the move ends.

#include "grid/HeaderDragButton.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/KelCheckBox.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Timers.h"
#include "windowing/Window.h"

#include "InputMouseTrack.h"

#include <algorithm>

using namespace winapi;

namespace {

// The drop arrows' windows are cut to their shape inside this square.
constexpr Integer MoveArrowSize = 11;

// The move timer of the grid's window.
constexpr NativeUInt EnhancedMoveTimerID = 1;

// Places a pop-up at the screen point At and shows it above every other
// window without taking the activation.
void ShowMovePictureTopMost(TWinControl* Picture, TPoint At) {
    Picture->SetBounds(At.X, At.Y, Picture->Width(), Picture->Height());
    SetWindowPos(Picture->Handle(), HWND_TOPMOST, At.X, At.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace

TWinControl* TZirOvararIzazInput::DropArrow(Integer Direction) {
    return Direction >= arrUp && Direction <= arrRight ? FMouseTrack->Arrows[Direction] : nullptr;
}

void TZirOvararIzazInput::FollowEnhancedMove(Integer X, Integer Y, Integer ACol, Integer ARow) {
    TGridMouseTrack& T = *FMouseTrack;
    const bool Columns = GridState() == gsColMoving;
    const bool ShowCells = DragDropSettings()->ShowCells();
    bool Allow = true;
    DoStartBlockFocus();
    if (!T.MoveRunning) {
        T.MoveRunning = true;
        T.CursorBeforeMove = Screen->Cursor();
    }

    // The arrow of one direction, made beside the grid on first use.
    auto Arrow = [&](TArrowDirection Direction) -> TArrowWindow* {
        TArrowWindow*& A = T.Arrows[Direction];
        if (!A && Parent()) {
            const TColor Color = ArrowColor();
            A = Create<TArrowWindow>(static_cast<TWinControl*>(Parent()), Direction);
            A->FreeNotification(this);
            A->SetColor(Color);
        }
        return A;
    };
    auto PlaceArrow = [&](TArrowDirection Direction, TPoint ClientAt, bool Visible) {
        TArrowWindow* A = Visible ? Arrow(Direction) : T.Arrows[Direction];
        if (!A) return;
        if (Visible) {
            const TPoint At = ClientToScreen(ClientAt);
            A->SetBounds(At.X, At.Y, MoveArrowSize, MoveArrowSize);
        }
        A->SetVisible(Visible);
    };

    // The moved column (row) must be known; without it the move ends.
    const bool Known = Columns ? FMoveCell >= FixedCols() && FMoveCell < ColCount()
                               : FMoveCell >= FixedRows() && FMoveCell < RowCount();
    THeaderDragButton* Button = MoveButton();
    if (Known) {
        if (Columns) {
            if (ShowCells && !T.MoveForm) {
                const Integer Last = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
                T.MoveForm = SelectionToForm(TGridRect{FMoveCell, 0, FMoveCell, std::max(Last, 0)});
            }
            Button->SetCaption(Cells(FMoveCell, 0));
            Button->SetBounds(Button->Left(), Button->Top(), ColWidths(FMoveCell), RowHeights(std::max(ARow, 0)));
        } else {
            if (ShowCells && !T.MoveForm) {
                const Integer Last = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
                T.MoveForm = SelectionToForm(TGridRect{0, FMoveCell, std::max(Last, 0), FMoveCell});
            }
            Button->SetCaption(Cells(0, FMoveCell));
            Button->SetBounds(Button->Left(), Button->Top(), ColWidths(std::max(ACol, 0)), RowHeights(FMoveCell));
        }
    }

    // The picture (or the button) keeps the pointer where the press took
    // the header cell.
    const TPoint At = ClientToScreen(TPoint(X - FMoveOfs.X, Y - FMoveOfs.Y));
    if (!Known || (ShowCells && !T.MoveForm)) {
        SetGridState(gsNormal);
        Allow = false;
    } else if (ShowCells) {
        ShowMovePictureTopMost(T.MoveForm, At);
    } else {
        Button->SetBounds(At.X, At.Y, Button->Width(), Button->Height());
    }

    if (GridState() == gsColMoving) {
        // Arrows above and below the header at the border the previous
        // move event chose: the target's left border when it lies before
        // the moved column, its right border otherwise.
        const Integer Target = FMoveColInd;
        bool Visible = false;
        TRect Cell, Header;
        if (Target >= FixedCols() && Target < ColCount()) {
            Cell = CellRect(Target, 0);
            Header = CellRect(Target, std::max(FixedRows() - 1, 0));
            Visible = Target >= LeftCol() && Cell.Right > Cell.Left;
        }
        const Integer Edge = (Target < FMoveCell ? Cell.Left : Cell.Right) - 5;
        PlaceArrow(arrDown, TPoint(Edge, Cell.Top - 8), Visible);
        PlaceArrow(arrUp, TPoint(Edge, Header.Bottom), Visible);
        FMoveColInd = ACol;
        FMoveRowInd = 0;
        if (OnColumnMoving) OnColumnMoving(this, ACol, Allow);
    } else if (GridState() == gsRowMoving) {
        // Arrows left and right of the rows at the border where a drop on
        // the target the previous move event chose puts the moved rows (the
        // landing the drop performs): above the row they land before going
        // up, below the last row in view they pass going down; none when
        // that drop moves nothing.
        const TRowsLanding Landing = DroppedRowsLanding(FMoveCell, FMoveRowInd);
        const Integer Border = !Landing.Moves() ? -1
                               : Landing.Up()   ? Landing.Before()
                                                : NormalRowInView(Landing.Before() - 1, -1);
        bool Visible = false;
        TRect Row;
        if (Border >= TopRow()) {
            const TRect First = CellRect(0, Border);
            const Integer LastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
            Row = TRect(First.Left, First.Top, std::max(CellRect(std::max(LastCol, 0), Border).Right, First.Right),
                        First.Bottom);
            Visible = Row.Bottom > Row.Top;
        }
        const Integer Edge = (Landing.Up() ? Row.Top : Row.Bottom) - 5;
        PlaceArrow(arrLeft, TPoint(Row.Left - 10, Edge), Visible);
        PlaceArrow(arrRight, TPoint(Row.Right, Edge), Visible);
        FMoveRowInd = ARow;
        FMoveColInd = 0;
        if (OnRowMoving) OnRowMoving(this, ARow, Allow);
    }

    // Beyond the grid's edges the view scrolls one column (row) a step.
    if (GridState() == gsColMoving && FixedCols() + VisibleColCount() < ColCount()) {
        Integer FixedWidth = 0;
        for (Integer c = 0; c < FixedCols(); ++c) FixedWidth += ColWidths(c) + GridLineWidth();
        const Integer LastLeft = std::max(FixedCols(), ColCount() - VisibleColCount());
        if (X < FixedWidth && LeftCol() > FixedCols()) {
            SetLeftCol(LeftCol() - 1);
            Repaint();
        } else if (X > Width() && LeftCol() < LastLeft) {
            SetLeftCol(LeftCol() + 1);
            Repaint();
        }
    } else if (GridState() == gsRowMoving && FixedRows() + VisibleRowCount() < RowCount()) {
        Integer FixedHeight = 0;
        for (Integer r = 0; r < FixedRows(); ++r) FixedHeight += RowHeights(r) + GridLineWidth();
        const Integer LastTop = std::max(FixedRows(), RowCount() - VisibleRowCount());
        if (Y < FixedHeight && TopRow() > FixedRows()) {
            SetTopRow(TopRow() - 1);
            Repaint();
        } else if (Y > Height() && TopRow() < LastTop) {
            SetTopRow(TopRow() + 1);
            Repaint();
        }
    }

    if (GridState() == gsNormal) {
        // The move ended here: nothing of it stays on the screen.
        HideMoveVisuals();
        Screen->SetCursor(T.CursorBeforeMove);
        return;
    }
    if (!ShowCells && !Button->Visible()) {
        // A pop-up owned by the grid's window; the keys stay where they were.
        const HWND Focus = GetFocus();
        Button->SetParentWindow(Handle());
        Button->SetVisible(true);
        ShowMovePictureTopMost(Button, TPoint(Button->Left(), Button->Top()));
        if (GetFocus() != Focus && Focus) winapi::SetFocus(Focus);
    }
    if (!Button->Enabled()) Button->SetEnabled(true);
    Screen->SetCursor(Allow ? crDrag : crNoDrop);
}

void TZirOvararIzazInput::HideMoveVisuals() {
    TGridMouseTrack& T = *FMouseTrack;
    if (FMoveButton) {
        FMoveButton->SetEnabled(false);
        FMoveButton->SetVisible(false);
    }
    if (T.MoveForm) {
        TForm* Form = T.MoveForm;
        T.MoveForm = nullptr;
        Free(Form);
    }
    for (TArrowWindow* A : T.Arrows)
        if (A) A->SetVisible(false);
    if (HandleAllocated()) KillTimer(Handle(), EnhancedMoveTimerID);
    T.MoveRunning = false;
}
