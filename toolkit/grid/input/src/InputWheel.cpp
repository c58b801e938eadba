// The mouse wheel and wheel-button panning of the grid: a notch moves the
// current row (or scrolls the view), Ctrl zooms; the wheel button held
// down pans on the grid's pan timer with a cursor that shows the
// direction, until the next button or key press.

#include "grid/ZirOvararIzazInput.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Timers.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace winapi;

namespace {

// The pan cursors, drawn here: 8000 a ring with a centre dot (no move),
// 8001 .. 8008 the ring with an arrow down, left, right, up, up-right,
// up-left, down-right, down-left. Black with a white outline, made once.
HCURSOR DrawPanCursor(Integer Id) {
    // The handles stay in this array for the life of the program and are shared by all callers, so
    // a caller must not destroy one. A slot that is still null is drawn on this call, so a
    // creation that returned null is tried again on the next.
    static std::array<HCURSOR, 9> Cursors{};
    // An id out of range is clamped, not refused: anything below 8000 gives the plain ring,
    // anything above 8008 the last arrow.
    const size_t Index = size_t(std::clamp(Id - 8000, 0, 8));
    if (Cursors[Index]) return Cursors[Index];
    constexpr Integer N = 32;
    std::vector<Cardinal> Pixels(N * N, 0);
    auto Put = [&](Integer X, Integer Y) {
        if (X >= 0 && Y >= 0 && X < N && Y < N) Pixels[size_t(Y * N + X)] = 0xFF000000;
    };
    // The ring and the centre dot.
    for (Integer y = -6; y <= 6; ++y)
        for (Integer x = -6; x <= 6; ++x) {
            // D is the squared distance from the centre. 20 to 36 keeps points between about 4.5
            // and 6 pixels out, which is the ring; D <= 2 keeps the 3 by 3 block in the middle,
            // corners included (1 + 1 = 2).
            const Integer D = x * x + y * y;
            if ((D >= 20 && D <= 36) || D <= 2) Put(16 + x, 16 + y);
        }
    // Indexed by Id - 8000, so the order must match the ids used in PanStep. Y grows downwards:
    // {0, 1} is down.
    static const TPoint Directions[9] = {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    const TPoint D = Directions[Index];
    if (D.X != 0 || D.Y != 0) {
        // A shaft from the ring outwards and a head at its end.
        for (Integer i = 7; i < 14; ++i) Put(16 + D.X * i, 16 + D.Y * i);
        const Integer TipX = 16 + D.X * 14, TipY = 16 + D.Y * 14;
        for (Integer i = 1; i < 4; ++i) {
            Put(TipX - D.X * i + D.Y * i, TipY - D.Y * i + D.X * i);
            Put(TipX - D.X * i - D.Y * i, TipY - D.Y * i - D.X * i);
        }
    }
    // The outline is written to a copy while the neighbours are read from Pixels. Written in
    // place, each new white pixel would count as drawn for the next one and the white would spread
    // across the image.
    std::vector<Cardinal> Out = Pixels;
    for (Integer y = 0; y < N; ++y)
        for (Integer x = 0; x < N; ++x) {
            if (Pixels[size_t(y * N + x)]) continue;
            for (Integer dy = -1; dy <= 1; ++dy)
                for (Integer dx = -1; dx <= 1; ++dx) {
                    const Integer X = x + dx, Y = y + dy;
                    if (X >= 0 && Y >= 0 && X < N && Y < N && Pixels[size_t(Y * N + X)]) Out[size_t(y * N + x)] = 0xFFFFFFFF;
                }
        }
    // The hot spot is the centre of the 32 by 32 image, the middle of the dot.
    Cursors[Index] = CreateCursorFromImage(N, N, Out.data(), TPoint(16, 16));
    return Cursors[Index];
}

bool IsSpinKindOf(TEditorType Kind) {
    return Kind == edSpinEdit || Kind == edFloatSpinEdit || Kind == edTimeSpinEdit || Kind == edDateSpinEdit;
}

// The wheel message carries Shift and Ctrl in the low word of WParam but not Alt, so Alt is read
// from the key state, where a negative value means the key is down.
TShiftState WheelShift(WPARAM WParam) {
    TShiftState Shift;
    const Word Keys = LOWORD(WParam);
    if (Keys & MK_SHIFT) Shift.Include(ssShift);
    if (Keys & MK_CONTROL) Shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
    return Shift;
}

} // namespace

HCURSOR TZirOvararIzazInput::PanCursor(Integer Id) {
    return DrawPanCursor(Id);
}

// WheelStep asks this after the row or the view has moved, so the answer decides only whether
// Message.Result becomes 1; it does not hold back the move.
void TZirOvararIzazInput::CanWheelSelect(Integer Delta, bool& Allow) {
    (void)Delta;
    Allow = true;
}

// ---- Routing -----------------------------------------------------------------------

bool TZirOvararIzazInput::HandleWheelAndPan(TMessage& Message) {
    // True means the message is used up here, false leaves it to the caller. A WheelMessage() of 0
    // switches off panning as well as the wheel.
    if (WheelMessage() == 0) return false;
    const UINT Msg = Message.Msg;
    if (IntelliPan() != ipNone) {
        if (FWheelPan && Msg == WM_TIMER && Message.WParam == PanTimerID) {
            PanStep();
            return true;
        }
        // This test comes before the one that starts panning and returns at once, so the middle
        // press that ends a pan cannot start the next one.
        if (FWheelPan && (Msg == WM_MBUTTONDOWN || Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_KEYDOWN)) {
            EndPan();
            // The press that ends panning does nothing else.
            return Msg == WM_MBUTTONDOWN;
        }
        // Button messages carry client coordinates, the same space PanStep converts the pointer
        // to, so the point can serve as the anchor unchanged. A grid with only fixed rows does not
        // pan.
        if (!FWheelPan && Msg == WM_MBUTTONDOWN && RowCount() > FixedRows()) {
            StartPan(TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)));
            return true;
        }
    }
    if (Msg == WheelMessage() && !FWheelPan) return WheelStep(Message);
    return false;
}

// ---- The wheel ---------------------------------------------------------------------

bool TZirOvararIzazInput::WheelStep(TMessage& Message) {
    // Only the sign of Delta picks the direction; the distance comes from the settings, so a delta
    // of -240 moves the row as far as one of -120.
    const Integer Delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
    const TMouseActionsSettings& Mouse = MouseActions()->Settings();
    TPoint MousePos(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
    if (Mouse.WheelActive == waMouseOver) {
        // Unlike button messages, the wheel message carries screen coordinates. A notch outside
        // the client area is reported as handled although nothing moves.
        const TPoint P = ScreenToClient(MousePos);
        const TRect R = GetClientRect();
        if (P.X < R.Left || P.Y < R.Top || P.X >= R.Right || P.Y >= R.Bottom) return true;
    }
    // A grid without the focus offers the wheel to its parent first.
    if (Parent() && !Focused() && Parent()->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam) != 0) return true;
    const TShiftState Shift = WheelShift(Message.WParam);
    // Zooming is tested before EnableWheel, so Ctrl and the wheel zoom even when the wheel is
    // otherwise switched off.
    if (Shift.Contains(ssCtrl) && IntelliZoom()) {
        Zoom(Delta < 0 ? -WheelScrollLines() : WheelScrollLines());
        DoIntelliZoom();
        return true;
    }
    if (!EnableWheel()) return false;
    if (FixedRowAlways() && RowCount() == 1) return true;
    bool Handled = false;
    if (Delta < 0) {
        if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
    } else if (OnMouseWheelUp) {
        OnMouseWheelUp(this, Shift, MousePos, Handled);
    }
    if (Handled) {
        Message.Result = 1;
        return true;
    }

    TFlagScope NoRowFollow(Navigation()->PlainSettings().MoveRowOnScroll, false);
    // A WheelIncrement below 1 means no step of its own: WheelScrollLines() is used.
    Integer Step = Mouse.WheelIncrement >= 1 ? Mouse.WheelIncrement : WheelScrollLines();
    if (FEditMode && IsSpinKindOf(FEditControl) && CanFocus()) SetFocus();
    const bool Scroll = Mouse.WheelAction == waScroll;
    const bool Down = Delta < 0;
    if (Scroll) {
        if (Down) {
            // The top row stops where the last page is full. With 100 rows, 20 visible, top row 78
            // and a step of 3, min(81, 80) gives 80.
            if (TopRow() < RowCount() - VisibleRowCount())
                SetTopRow(std::min(TopRow() + Step, RowCount() - VisibleRowCount()));
        } else {
            // The step is cut to what is left above. With one fixed row, top row 3 and a step of
            // 3, it becomes 2 and the top row 1. At the top it is 0 or less, and the next test
            // skips the move.
            Step = std::min(Step, TopRow() - FixedRows());
            if (TopRow() > FixedRows()) SetTopRow(TopRow() - Step);
        }
    }

    const Integer FirstRow = FixedRows(), LastRow = RowCount() - FixedFooters() - 1;
    Integer Target = Row();
    if (!Scroll) {
        // Rows of height 0 are hidden and stepped over in the direction of travel. From row 5 with
        // a step of 3 the target is 8; if 8 and 9 are hidden it becomes 10. The walk may leave the
        // range, which the clamp below mends.
        Target = Down ? Row() + Step : Row() - Step;
        const Integer Dir = Down ? 1 : -1;
        while (Target >= FirstRow && Target <= LastRow && RowHeights(Target) == 0) Target += Dir;
    }
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // normal rows, as std::clamp requires. Target is then FirstRow, and the range test further
    // down skips the move.
    Target = std::clamp(Target, FirstRow, std::max(FirstRow, LastRow));
    // A current cell outside the columns is brought back before anything moves; when the row is
    // past the end too, both are set in one call.
    if (Col() > ColCount() - 1) {
        if (Row() > RowCount() - 1) FocusCell(ColCount() - 1, RowCount() - 1);
        SetCol(ColCount() - 1);
    }
    if (Col() < FixedCols()) SetCol(FixedCols());

    // A move of the current cell validates a running edit first, as a click
    // on another cell does: a refused value keeps its editor and its cell.
    if (!Scroll && Target != Row() && !ValidateEditBeforeMove()) {
        Message.Result = 1;
        return true;
    }
    if (Target >= FirstRow && Target <= LastRow && Target < RowCount()) {
        const bool KeepLeft = Options().Contains(goRowSelect) && Navigation()->Settings().KeepHorizScroll;
        const Integer SavedLeft = LeftCol();
        // The two ways of holding back updates end differently: BeginUpdate is paired with
        // EndUpdate, while after StartUpdate the saved count is simply put back. The second way
        // therefore asks for its own repaint below, and only when no outer update is still open.
        const Integer SavedCount = FUpdateCount;
        if (KeepLeft)
            BeginUpdate();
        else
            StartUpdate();
        const Integer Moved = Target - Row();
        if (Mouse.DisjunctRowSelect && !Scroll && Moved != 0) ClearRowSelect();
        if (!Scroll && Moved != 0) {
            SetRowEx(Target);
            // A row the selection rules refuse is passed over towards the end.
            const Integer Dir = Moved > 0 ? 1 : -1;
            // Row() differing from Try is the sign that SetRowEx was refused. Each retry goes one
            // row further the same way, never past FirstRow or LastRow.
            Integer Try = Target;
            while (Row() != Try && Try + Dir >= FirstRow && Try + Dir <= LastRow) {
                Try += Dir;
                SetRowEx(Try);
            }
            // Refused up to the grid's end: the row half-way there is taken
            // when it can be, and the view moves on by one row.
            if (Row() != Try) {
                // With the current row at 4 and the search ended at 10, row 7 is tried.
                const Integer Half = Integer(Round((Row() + Try) / 2.0));
                if (Half >= FirstRow && Half <= LastRow) SetRowEx(Half);
                if (Down && TopRow() < RowCount() - VisibleRowCount())
                    SetTopRow(TopRow() + 1);
                else if (!Down && TopRow() > FixedRows())
                    SetTopRow(TopRow() - 1);
            }
        }
        if (KeepLeft) {
            SetLeftCol(SavedLeft);
            EndUpdate();
        } else {
            FUpdateCount = SavedCount;
        }
        if (!KeepLeft && FUpdateCount == 0) Invalidate();
    }

    bool Allow = true;
    CanWheelSelect(Delta, Allow);
    if (Allow) Message.Result = 1;
    if (FUseScrollStyles) {
        // The styled scroll bars take the notch too; the current row stays.
        const Integer Kept = Row();
        // The dispatch may change the current row, hence the copy in Kept. The row is put back
        // only when WheelIncrement is above 0.
        DispatchGridMessage(Message);
        if (Mouse.WheelIncrement > 0) {
            if (Mouse.DisjunctRowSelect) ClearRowSelect();
            if (Row() != Kept) SetRowEx(Kept);
        }
    }
    // SelectionChanged is called only when the selection differs from FWindowSelection, so a notch
    // that leaves it alone reports nothing.
    const TGridRect Sel = Selection();
    if (!(Sel == FWindowSelection)) SelectionChanged(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);
    return true;
}

bool TZirOvararIzazInput::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    return HandleMouseWheelStep(true, Shift, MousePos);
}

bool TZirOvararIzazInput::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    return HandleMouseWheelStep(false, Shift, MousePos);
}

bool TZirOvararIzazInput::HandleMouseWheelStep(bool Down, TShiftState Shift, TPoint MousePos) {
    // A notch over an open filter list belongs to the list.
    if ((FilterDropList() && FilterDropList()->Visible()) ||
        (FilterDropCheckList() && FilterDropCheckList()->Visible()))
        return true;
    const TMouseActionsSettings& Mouse = MouseActions()->Settings();
    // In scroll mode, or with the wheel disabled, only the events run here and their Handled is
    // the result. Otherwise the inherited handler moves the row.
    if (Mouse.WheelAction == waScroll || !EnableWheel()) {
        bool Handled = false;
        if (Down && OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
        if (!Down && OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
        return Handled;
    }
    // The notch moves the current row: a running edit is validated first, as
    // for a click on another cell.
    if (!ValidateEditBeforeMove()) return true;
    TFlagScope NoDirectEdit(MouseActions()->PlainSettings().DirectEdit, false);
    if (Options().Contains(goRowSelect) && Navigation()->Settings().KeepHorizScroll) {
        // The row move can shift the columns, so LeftCol is saved and set again. The update count
        // goes back first, so the column is set outside the update opened here.
        const Integer SavedLeft = LeftCol();
        const Integer SavedCount = FUpdateCount;
        StartUpdate();
        const bool Result = Down ? TZirOvararIzazCore::DoMouseWheelDown(Shift, MousePos)
                                 : TZirOvararIzazCore::DoMouseWheelUp(Shift, MousePos);
        FUpdateCount = SavedCount;
        SetLeftCol(SavedLeft);
        return Result;
    }
    // Noted before the editor is hidden, because the focus test at the end must know whether an
    // edit was running when the notch came.
    const bool WasEditing = FEditMode;
    if (FEditMode && IsSpinKindOf(FEditControl)) HideInplaceEdit();
    bool Result = true;
    if (Down)
        Result = TZirOvararIzazCore::DoMouseWheelDown(Shift, MousePos);
    else if (Row() >= FixedRows() && Row() < RowCount())
        Result = TZirOvararIzazCore::DoMouseWheelUp(Shift, MousePos);
    // The keys stay with the grid, unless an editor that always shows
    // opened on the row reached and has them.
    if (WasEditing && !FEditMode && CanFocus()) SetFocus();
    return Result;
}

// ---- Panning -----------------------------------------------------------------------

void TZirOvararIzazInput::StartPan(TPoint At) {
    // Panning state is set up here and undone in EndPan: cursor, timer, capture and hint setting.
    // At is the anchor in client coordinates that PanStep measures from.
    FPanCursorId = 8000;
    FPrevCursor = winapi::SetCursor(PanCursor(8000));
    FWheelPan = true;
    if (HandleAllocated()) {
        // PanStep runs on each tick and moves at most one row and one column, so this interval of
        // 10 milliseconds sets the panning speed.
        SetTimer(Handle(), PanTimerID, 10, nullptr);
        // With the capture, mouse messages still reach the grid when the pointer is outside it.
        SetCapture(Handle());
    }
    FWheelPanPos = At;
    FPanHintKept = ShowHint();
    SetShowHint(false);
    SetPanPosition(TPoint(At.X - 16, At.Y - 16));
    DrawPanGlyph();
}

void TZirOvararIzazInput::EndPan() {
    // Without this test, a call with no pan running would put back an old cursor and hint setting
    // and release a capture that panning does not own.
    if (!FWheelPan) return;
    if (HandleAllocated()) {
        ReleaseCapture();
        KillTimer(Handle(), PanTimerID);
    }
    winapi::SetCursor(FPrevCursor);
    SetShowHint(FPanHintKept);
    FWheelPan = false;
    ErasePanGlyph();
}

void TZirOvararIzazInput::PanStep() {
    TPoint P;
    // A timer message carries no pointer position, so it is asked for here.
    GetCursorPos(P);
    P = ScreenToClient(P);
    const TIntelliPan Mode = IntelliPan();
    Integer DY = 0, DX = 0;
    // Five pixels either side of the anchor count as no movement. With the anchor at Y 100, 95 to
    // 105 gives 0, 106 gives 1 and 94 gives -1. A mode limited to one direction leaves the other
    // at 0.
    if (Mode != ipHorizontal) DY = P.Y > FWheelPanPos.Y + 5 ? 1 : P.Y < FWheelPanPos.Y - 5 ? -1 : 0;
    if (Mode != ipVertical) DX = P.X > FWheelPanPos.X + 5 ? 1 : P.X < FWheelPanPos.X - 5 ? -1 : 0;
    static const Integer Ids[3][3] = {
        // DY -1, 0, 1 by DX -1, 0, 1
        {8006, 8002, 8008},
        {8004, 8000, 8001},
        {8005, 8003, 8007},
    };
    // The outer index is DX, the inner DY. Right and up is DX 1, DY -1, so Ids[2][0], which is
    // 8005, the up-right arrow.
    FPanCursorId = Ids[DX + 1][DY + 1];

    const Integer LastRow = RowCount() - FixedFooters() - 1, LastCol = ColCount() - FixedRightCols() - 1;
    // The current cell is brought into the normal area first, in scroll mode too. The upper limits
    // apply only when such rows or columns exist, since otherwise they would lie inside the fixed
    // ones.
    if (Row() < FixedRows()) SetRow(FixedRows());
    if (Row() > LastRow && LastRow >= FixedRows()) SetRow(LastRow);
    if (Col() > LastCol && LastCol >= FixedCols()) SetCol(LastCol);
    if (Col() < FixedCols()) SetCol(FixedCols());

    // Scrolling moves the view and leaves the current cell. The glyph is erased before each move
    // and drawn again at the end of the step.
    if (MouseActions()->Settings().WheelAction == waScroll) {
        if (DX < 0 && LeftCol() > FixedCols()) {
            ErasePanGlyph();
            SetLeftCol(LeftCol() - 1);
        }
        if (DX > 0 && LeftCol() < ColCount() - VisibleColCount()) {
            ErasePanGlyph();
            SetLeftCol(LeftCol() + 1);
        }
        if (DY < 0 && TopRow() > FixedRows()) {
            ErasePanGlyph();
            SetTopRow(TopRow() - 1);
        }
        if (DY > 0 && TopRow() < RowCount() - VisibleRowCount()) {
            ErasePanGlyph();
            SetTopRow(TopRow() + 1);
        }
    } else {
        // Moving the current cell scrolls the view only sometimes, so the old position is compared
        // afterwards and the glyph is erased only if the view did move.
        const Integer Top = TopRow(), Left = LeftCol();
        if (DX < 0 && Col() > FixedCols()) SetCol(Col() - 1);
        if (DX > 0 && Col() < LastCol && Col() < ColCount() - 1) SetCol(Col() + 1);
        if (DY < 0 && Row() > FixedRows()) SetRow(Row() - 1);
        if (DY > 0 && Row() < LastRow && Row() < RowCount() - 1) SetRow(Row() + 1);
        if (Top != TopRow() || Left != LeftCol()) ErasePanGlyph();
    }
    winapi::SetCursor(PanCursor(FPanCursorId));
    DrawPanGlyph();
    const TGridRect Sel = Selection();
    if (!(Sel == FWindowSelection)) SelectionChanged(Sel.Left, Sel.Top, Sel.Right, Sel.Bottom);
}
