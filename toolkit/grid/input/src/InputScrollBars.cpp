// The grid's scroll bars: their look (normal, flat, painted), the
// proportional thumbs on the platform grid's 0 to 127 scale, the horizontal
// and vertical scroll messages with the thumb-drag hint, live scrolling and
// the cell scroll bar, scrolling while a drag stands near an edge, the short
// scroll after a flick, and the removal notification.

#include "InputMouseTrack.h"
#include "grid/EditLink.h"
#include "grid/GridCombo.h"
#include "grid/HTMLHintWindow.h"
#include "grid/KelRichEdit.h"
#include "grid/ZirOvararIzazInput.h"
#include "gridbase/KelCheckBox.h"
#include "rtl/Convert.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"
#include "windowing/Input.h"
#include "windowing/ScrollBar.h"
#include "windowing/SystemMetrics.h"

#include <algorithm>
#include <cmath>

using namespace winapi;

namespace {

// Turns scroll bar messages, drags and flicks into changes of TopRow and LeftCol, and keeps
// thumbs, hints and the open cell editor in step with the view. The two scroll handlers translate
// a thumb position on this scale into a row or column, then hand the message to the core grid.
// Proportional thumbs are worked out again after a scroll, a resize or a bar update, because the
// core sets its own. Timers drive the drag and flick scrolling step by step. Notification clears
// pointers to components being removed, which the null tests elsewhere rely on.
constexpr Integer ScrollScale = 127;
constexpr Integer HintMaxWidth = 100;
// Milliseconds between two steps of the smooth scroll.
constexpr Cardinal SmoothInterval = 10;

bool HasVerticalBar(TScrollStyle S) {
    return S == ssVertical || S == ssBoth;
}

bool HasHorizontalBar(TScrollStyle S) {
    return S == ssHorizontal || S == ssBoth;
}

} // namespace

// ---- Settings -----------------------------------------------------------------------------------------

void TZirOvararIzazInput::SetScrollType(TScrollType Value) {
    if (Value == ScrollType()) return;
    TZirOvararIzazCore::SetScrollType(Value);
    // The flat scroll-bar functions are not available: the flat types keep
    // the normal bars, and no type leaves flat bars active.
    FFlatScrollActive = false;
    // Without a window the new type is merely stored, as the steps below change live bars.
    if (!HandleAllocated()) return;
    // The metro type draws its own scroll controls, so the window's bars are switched off to avoid
    // a double set.
    if (Value == ssMetro) {
        CreateScrollControls();
        SetScrollBars(ssNone);
    } else if (VScrollControl() || HScrollControl()) {
        // Leaving the metro type brings back both bars, whatever style was in use before it. A
        // change between two other types has no such controls and skips this.
        FreeScrollControls();
        SetScrollBars(ssBoth);
    }
}

void TZirOvararIzazInput::SetScrollHints(TScrollHintType Value) {
    if (Value == ScrollHints()) return;
    TZirOvararIzazCore::SetScrollHints(Value);
    // Without a window the hint is left for CreateWnd to make.
    if (Value != shNone && !FScrollHint && HandleAllocated()) FScrollHint = CreateScrollHintWindow();
}

void TZirOvararIzazInput::SetScrollProportional(bool Value) {
    TZirOvararIzazCore::SetScrollProportional(Value);
    // Turning the setting off only stores it; no thumb is recalculated here.
    if (!Value) return;
    UpdateProportionalVScroll();
    UpdateProportionalHScroll();
}

TCustomHintWindow* TZirOvararIzazInput::CreateScrollHintWindow() {
    return Create<THTMLHintWindow>(this);
}

void TZirOvararIzazInput::CreateWnd() {
    TZirOvararIzazCore::CreateWnd();
    // Catches hints that were switched on before the window existed. A hint window made earlier is
    // kept when the grid's window is created again.
    if (ScrollHints() != shNone && !FScrollHint) FScrollHint = CreateScrollHintWindow();
    if (Balloon()->Enable() && !IsLoading()) BalloonInit();
}

void TZirOvararIzazInput::TopLeftChanged() {
    // The grid's own steps after a scroll, the thin scroll controls among them.
    HandleTopLeftChanged();
    // Another cell lies under the resting pointer now: the buttons and the
    // hint serve it.
    HoverButtonsToRowUnderPointer();
    HintToCellUnderPointer();
    // The platform grid has just put its own thumb back.
    if (ScrollProportional()) {
        UpdateProportionalVScroll();
        UpdateProportionalHScroll();
    }
}

bool TZirOvararIzazInput::EditorShows() const {
    // For a special editor the control in FEditCtrl decides, and it may be absent or hidden even
    // in edit mode. Other editors are left to the core's answer.
    if (FEditMode && FSpecialEditor) return FEditCtrl && FEditCtrl->Visible();
    return TZirOvararIzazCore::EditorShows();
}

void TZirOvararIzazInput::Resize() {
    {
        // The flag covers the core's part of the resize and is released at the closing brace,
        // before the editor is moved.
        TFlagScope Following(FFollowingLayout, true);
        TZirOvararIzazCore::Resize();
    }
    // Passing false keeps the edit open if the cell is out of view at this step, as a later step
    // of the same layout may show it again.
    FollowSpecialEditor(false);
    if (ScrollProportional()) {
        UpdateProportionalVScroll();
        UpdateProportionalHScroll();
    }
}

void TZirOvararIzazInput::AlignControls(TControl* AControl, TRect& Rect) {
    {
        TFlagScope Following(FFollowingLayout, true);
        TZirOvararIzazCore::AlignControls(AControl, Rect);
    }
    FollowSpecialEditor(false);
}

void TZirOvararIzazInput::FollowSpecialEditor(bool EndOutOfView) {
    // Nothing to move without a special editor in use and a cell noted for it.
    if (!FEditMode || !FSpecialEditor || FSpecialCol < 0 || FSpecialRow < 0) return;
    // Rows or columns may have been removed during the edit, leaving the noted cell outside the
    // grid.
    if (FSpecialCol >= ColCount() || FSpecialRow >= RowCount()) return;
    const TRect Now = CellRect(FSpecialCol, FSpecialRow);
    if (Now.IsEmpty()) {
        // A cell out of view for now (the client changes in steps: a scroll
        // bar that comes or goes resizes it again) waits for the step that
        // shows it. One the program's change left out of view ends its
        // editor as a scroll does, the value written into its own cell: no
        // editor stays over a cell it does not belong to.
        if (EndOutOfView) HideInplaceEdit();
        return;
    }
    if (Now == FSpecialCellRect) return;
    // Stored before any control moves. Moving a child can lead back here through AlignControls,
    // and the nested call then finds the rectangle unchanged and returns.
    FSpecialCellRect = Now;
    // Each control the kind placed over the cell in the grid goes where a
    // fresh edit of the cell would put it now (a pop-up form of its own
    // stays where it is). Never the last size plus the cell's change: an
    // editor's own minimum height can have stopped a shrink.
    const TSpecialEditorPlace Place = SpecialEditorCellPlace(FSpecialCol, FSpecialRow);
    if (FEditControl == edCustom) {
        // The control of a custom editor belongs to its link, so the link is told the new
        // rectangle instead of the control being moved directly.
        TWinControl* Control = FEditLink ? FEditLink->GetEditControl() : nullptr;
        if (Control && Control->Parent() == this) FEditLink->SetRect(Place.R);
        return;
    }
    // The check box is a second control beside FEditCtrl and counts for its own kind alone; the
    // loop skips empty entries.
    TControl* const Placed[] = {FEditCtrl, FEditControl == edCheckBox ? FEditCheck : nullptr};
    for (TControl* C : Placed)
        if (C && C->Parent() == this) C->SetBoundsRect(SpecialEditorBounds(C, Place));
}

// ---- Proportional thumbs ------------------------------------------------------------------------------

void TZirOvararIzazInput::ScrollBarsUpdated() {
    TZirOvararIzazCore::ScrollBarsUpdated();
    // Only marked here. HandleWMPaint does the work once, however many updates arrive before the
    // next paint.
    if (ScrollProportional()) FProportionalThumbsStale = true;
}

void TZirOvararIzazInput::HandleWMPaint(TMessage& Message) {
    if (FProportionalThumbsStale) {
        // Cleared before the updates, so a bar change they set off marks the thumbs again and is
        // not lost.
        FProportionalThumbsStale = false;
        UpdateProportionalVScroll();
        UpdateProportionalHScroll();
    }
    TZirOvararIzazCore::HandleWMPaint(Message);
}

void TZirOvararIzazInput::UpdateProportionalVScroll() {
    if (IsLoading() || IsDesigning() || !ScrollProportional() || ScrollType() == ssMetro) return;
    if (!HasVerticalBar(ScrollBars()) || !HandleAllocated()) return;
    // With all rows in view there is nothing to scroll, and the bar is left as it is.
    if (VisibleRowCount() + FixedRows() >= RowCount()) return;
    SCROLLINFO Info;
    Info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, Info);
    const Integer L = GridLineWidth();
    Integer H = Height();
    // Height includes the strip taken by the horizontal bar, which is there when the columns do
    // not all fit. Its thickness is asked for at the grid's own scale, 96 dots per inch being 1.
    if (VisibleColCount() + FixedCols() < ColCount())
        H -= GetSystemMetricsForDpi(SM_CYHSCROLL, UINT(std::lround(96 * DPIScale())));
    // F adds up the fixed rows, T the scrolling rows and B those scrolled off above TopRow. Each
    // row counts with its grid line, and each sum starts with one line more.
    Int64 F = L, T = L, B = L;
    for (Integer R = 0; R < FixedRows(); ++R) F += RowHeights(R) + L;
    for (Integer R = FixedRows(); R < RowCount(); ++R) {
        T += RowHeights(R) + L;
        if (R < TopRow()) B += RowHeights(R) + L;
    }
    if (T == 0) return;
    // The share of the scrolling rows that fits below the fixed ones. Near 1 the division for Max
    // would grow without bound, and from 1 on it would fail or turn negative, so such ratios are
    // left alone.
    const Single Ratio = Single(H - F) / Single(T);
    if (std::isnan(Ratio) || Ratio >= 0.9999f) return;
    // Max and page are chosen so that the thumb's last position, Max - page + 1, is always 127,
    // the end of the scale. With H - F = 400 and T = 800 the ratio is 0.5, Max is 255 and the page
    // 129, so the thumb fills about half of the bar.
    const Integer Max = Integer(Trunc((Ratio + 127) / (1 - Ratio)));
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMax = Max;
    Info.nPage = UINT(Max - 126);
    // With H = 422, T = 800 and B = 189 the position is 189 / 378 * 128 = 64. A result above 127
    // is brought back to 127 by SetScrollInfo. When H is not below T, which the fixed rows can
    // cause, the division would be by zero or negative, so the end is used.
    Info.nPos = H < T ? Integer(Trunc(Double(B) / (T - H) * 128)) : 127;
    SetScrollInfo(Handle(), SB_VERT, Info, true);
}

void TZirOvararIzazInput::UpdateProportionalHScroll() {
    // Placed before the returns below, so the search panel is brought up to date even when the
    // thumb is left alone.
    if (HandleAllocated() && SearchFooter()->Visible()) UpdateSearchPanel();
    if (IsLoading() || IsDesigning() || !ScrollProportional() || ScrollType() == ssMetro) return;
    if (!HasHorizontalBar(ScrollBars()) || !HandleAllocated()) return;
    SCROLLINFO Info;
    Info.fMask = SIF_ALL;
    // The position read here is the one kept further down when W is not below T.
    GetScrollInfo(Handle(), SB_HORZ, Info);
    const Integer L = GridLineWidth();
    Integer W = Width();
    if (VisibleRowCount() + FixedRows() < RowCount())
        W -= GetSystemMetricsForDpi(SM_CXVSCROLL, UINT(std::lround(96 * DPIScale())));
    // Widths a screen's coordinates hold each can sum beyond them.
    Int64 F = L, T = L, B = L;
    // The same three sums as for the rows: fixed columns in F, scrolling ones in T, those left of
    // LeftCol in B.
    for (Integer C = 0; C < FixedCols(); ++C) F += ColWidths(C) + L;
    for (Integer C = FixedCols(); C < ColCount(); ++C) {
        T += ColWidths(C) + L;
        if (C < LeftCol()) B += ColWidths(C) + L;
    }
    // Columns without width give no ratio.
    const Single Ratio = Single(W - F) / Single(T);
    if (std::isnan(Ratio) || std::isinf(Ratio) || Ratio >= 0.99999f) return;
    if (T + F - W < 0) return;
    // As for the vertical bar, this ties the last thumb position to 127.
    const Integer Max = Integer(Trunc((Ratio + 127) / (1 - Ratio)));
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMax = Max;
    Info.nPage = UINT(Max - 126);
    if (W < T) Info.nPos = Integer(Trunc(Double(B) / (T - W) * 128));
    // The page is unsigned, so a negative value from a view narrower than its fixed columns turns
    // into a huge one and fails this test. Ratios above roughly 0.987 fail it too, and the bar
    // then keeps its old state.
    if (Info.nPage < 10000) SetScrollInfo(Handle(), SB_HORZ, Info, true);
}

// ---- Scroll messages ----------------------------------------------------------------------------------

void TZirOvararIzazInput::ShowScrollHint(bool Vertical, Integer Index) {
    String Text = (Vertical ? u"Row : " : u"Col : ") + IntToStr(Index);
    // Asked before the size is worked out, so a text replaced by the handler is the one measured
    // and shown.
    if (OnScrollHint) OnScrollHint(this, Index, Text);
    TRect R = FScrollHint->CalcHintRect(HintMaxWidth, Text, nullptr);
    TPoint Mouse;
    // The offset to the right keeps the hint out from under the pointer.
    GetCursorPos(Mouse);
    OffsetRect(R, Mouse.X + 10, Mouse.Y);
    FScrollHint->SetColor(HintColor());
    FScrollHint->ActivateHint(R, Text);
    FScrollHintShowing = true;
}

void TZirOvararIzazInput::HideScrollHint() {
    // Takes the hint off the screen but keeps the object for the next drag. Callers test
    // FScrollHint before they come here.
    FScrollHint->ReleaseHandle();
    FScrollHintShowing = false;
}

bool TZirOvararIzazInput::FixedBackGround() const {
    // BackGroundCells uses the bitmap without testing it, so it may be called only when this
    // returns true.
    const TBackGround* Back = BackGround();
    return Back->Display() == bdFixed && Back->Bitmap() && !Back->Bitmap()->Empty();
}

TRect TZirOvararIzazInput::BackGroundCells() const {
    const TBackGround* Back = BackGround();
    // Holds cell indexes, not pixels: Left and Top are the column and row under the picture's
    // upper left corner, Right and Bottom those under its lower right.
    TRect Cells;
    MouseToCell(Back->Left(), Back->Top(), Cells.Left, Cells.Top);
    MouseToCell(Back->Left() + Back->Bitmap()->Width(), Back->Top() + Back->Bitmap()->Height(), Cells.Right,
                Cells.Bottom);
    return Cells;
}

void TZirOvararIzazInput::HandleWMHScroll(TMessage& Message) {
    const Integer Code = LOWORD(Message.WParam);
    const Integer Pos = HIWORD(Message.WParam);
    // The number of columns the view can move by. With 50 columns, 10 visible and 2 fixed it is
    // 38, so position 127 gives column 40 and position 64 gives 19 + 2 = 21.
    const Integer Range = ColCount() - VisibleColCount() - FixedCols();
    if ((ScrollHints() == shHorizontal || ScrollHints() == shBoth) && FScrollHint) {
        if (Code == SB_ENDSCROLL) HideScrollHint();
        if (Code == SB_THUMBTRACK) ShowScrollHint(false, MulDiv(Pos, Range, ScrollScale) + FixedCols());
    }
    // With AlwaysEdit an editor is normally open; it is closed before the cells move under it.
    if (Navigation()->Settings().AlwaysEdit && FEditMode) HideInplaceEdit();
    const Integer C = MulDiv(Pos, Range, ScrollScale) + FixedCols();
    // With ScrollSynch the view follows the thumb during the drag.
    if (Code == SB_THUMBTRACK && ScrollSynch()) SetLeftCol(C);
    const bool Fixed = FixedBackGround();
    // Noted before the core scrolls, to be compared with the cells under the picture afterwards.
    const TRect Before = Fixed ? BackGroundCells() : TRect{};
    if (FixedCols() == 0 && C >= Col()) HideInplaceEdit();
    TZirOvararIzazCore::WndProc(Message);
    if (Fixed && Code != SB_THUMBTRACK) {
        const TRect After = BackGroundCells();
        // The picture stays in place while the cells move, so once other cells lie under its
        // corners, the old corner cells are painted again.
        if (After != Before) {
            RepaintCell(Before.Left, Before.Top);
            RepaintCell(Before.Right, Before.Bottom);
        }
    }
    if (Code == SB_ENDSCROLL && ColCount() == 1) Repaint();
    if (HasCheckBox(Col(), Row()) && EditorMode()) SetEditorMode(false);
    // The footer's columns move with the horizontal scroll; the vertical handler has no such step.
    UpdateFooter();
}

void TZirOvararIzazInput::HandleWMVScroll(TMessage& Message) {
    const Integer Code = LOWORD(Message.WParam);
    const Integer Pos = HIWORD(Message.WParam);
    // A scroll bar control puts its own handle in LParam, and that is how its messages are told
    // from those of the grid's own bar.
    if (FCellScrollBar && FCellScrollBar->HandleAllocated() &&
        Message.LParam == reinterpret_cast<LPARAM>(FCellScrollBar->Handle())) {
        // A cell scroll bar moved: the cell keeps the new position.
        TScrollBar* Bar = FCellScrollBar;
        // Kept for the comparison below. Line and page steps stop at the ends: with Max at 105, a
        // line down from 98 gives 105.
        const Integer P = Bar->Position();
        switch (Code) {
        case SB_LINEUP:
            Bar->SetPosition(std::max(Bar->Min(), P - 10));
            break;
        case SB_LINEDOWN:
            Bar->SetPosition(std::min(Bar->Max(), P + 10));
            break;
        case SB_PAGEUP:
            Bar->SetPosition(std::max(Bar->Min(), P - 100));
            break;
        case SB_PAGEDOWN:
            Bar->SetPosition(std::min(Bar->Max(), P + 100));
            break;
        case SB_THUMBTRACK:
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp does not permit.
            Bar->SetPosition(std::clamp(Pos, Bar->Min(), std::max(Bar->Min(), Bar->Max())));
            break;
        default:
            break;
        }
        if (Bar->Position() != P) {
            Message.Result = 1;
            // The position is stored before the repaint so that the cell is drawn with it.
            // FScrollCol goes through DisplColIndex for the repaint alone; storing and the event
            // take it as it is.
            SetScrollPosition(FScrollCol, FScrollRow, Bar->Position());
            RepaintCell(DisplColIndex(FScrollCol), FScrollRow);
            DoScrollCell(FScrollCol, FScrollRow, Bar->Position(), Bar->Min(), Bar->Max());
        }
        // The message belonged to the cell's bar, so the grid itself must not scroll.
        return;
    }
    // The rows follow the same rule as the columns: 100 rows with 20 visible and 1 fixed give 79,
    // so position 127 leads to row 80, the top of the last full view.
    const Integer Range = RowCount() - VisibleRowCount() - FixedRows();
    const Integer R = MulDiv(Pos, Range, ScrollScale) + FixedRows();
    if ((ScrollHints() == shVertical || ScrollHints() == shBoth) && FScrollHint) {
        if (Code == SB_ENDSCROLL) HideScrollHint();
        if (Code == SB_THUMBTRACK) ShowScrollHint(true, R);
    }
    if (Navigation()->Settings().AlwaysEdit && FEditMode) HideInplaceEdit();
    if (Code == SB_THUMBTRACK && ScrollSynch()) SetTopRow(R);
    const bool Fixed = FixedBackGround();
    const TRect Before = Fixed ? BackGroundCells() : TRect{};
    TZirOvararIzazCore::WndProc(Message);
    if (Fixed && Code != SB_THUMBTRACK) {
        const TRect After = BackGroundCells();
        if (After != Before) {
            RepaintCell(Before.Left, Before.Top);
            RepaintCell(Before.Right, Before.Bottom);
        }
    }
    if (HasCheckBox(Col(), Row()) && EditorMode()) SetEditorMode(false);
}

// ---- The cell scroll bar ------------------------------------------------------------------------------

TScrollBar* TZirOvararIzazInput::CellScrollBar() {
    // One bar serves all cells. It is created hidden and hides itself again when the pointer
    // leaves it.
    if (!FCellScrollBar) {
        FCellScrollBar = Create<TScrollBar>(this);
        FCellScrollBar->SetKind(sbVertical);
        FCellScrollBar->SetVisible(false);
        FCellScrollBar->SetParent(this);
        FCellScrollBar->OnMouseLeave = [this](TObject* Sender) { ScrollBarMouseLeave(Sender); };
    }
    return FCellScrollBar;
}

void TZirOvararIzazInput::ScrollBarMouseLeave(TObject*) {
    if (FCellScrollBar) FCellScrollBar->SetVisible(false);
}

void TZirOvararIzazInput::SetScrollCell(Integer ACol, Integer ARow) {
    // HandleWMVScroll stores the bar's position in this cell, so the cell has to be set before the
    // bar is used for it.
    FScrollCol = ACol;
    FScrollRow = ARow;
}

// ---- Drag scrolling -----------------------------------------------------------------------------------

void TZirOvararIzazInput::StopDragScroll() {
    // Does nothing without a timer, so callers need not test for one.
    if (!FDragScrollTimer) return;
    FDragScrollTimer->SetEnabled(false);
    Free(FDragScrollTimer);
    FDragScrollTimer = nullptr;
}

void TZirOvararIzazInput::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
    TDragScrollOptions* Options = DragScrollOptions();
    if (!Options->Active()) {
        // The option may have been switched off while a timer was still running.
        StopDragScroll();
        TZirOvararIzazCore::DragOver(Source, X, Y, State, Accept);
        return;
    }
    const bool WasEmpty = FDragScrollDir.Empty();
    // Worked out afresh for each message. The vertical and horizontal tests are separate, so a
    // pointer in a corner scrolls both ways.
    FDragScrollDir = {};
    if (State == dsDragEnter || State == dsDragMove) {
        const TDragScrollMargins* M = Options->Margins();
        // Near the lower edge, a height of 300 with a margin of 20 starts scrolling at 281; 280 is
        // still outside the zone.
        if (Y < M->TopMargin())
            FDragScrollDir.Include(dsdUp);
        else if (Y > Height() - M->BottomMargin())
            FDragScrollDir.Include(dsdDown);
        if (X < M->LeftMargin())
            FDragScrollDir.Include(dsdLeft);
        else if (X > Width() - M->RightMargin())
            FDragScrollDir.Include(dsdRight);
        if (FDragScrollDir.Empty())
            StopDragScroll();
        else if (!FDragScrollTimer) {
            // The timer belongs to the grid's parent, as a drag may end with the grid gone.
            FDragScrollTimer = Create<TTimer>(Parent() ? static_cast<TComponent*>(Parent()) : this);
            // The first step waits for the initial delay, and DragScrollTick then changes to the
            // repeat delay. A further move inside the margins sets the initial delay again.
            FDragScrollTimer->SetInterval(Cardinal(Options->Delays()->InitialDelay()));
            FDragScrollTimer->OnTimer = [this](TObject* Sender) { DragScrollTick(Sender); };
            FDragScrollTimer->SetEnabled(true);
        } else if (!WasEmpty)
            FDragScrollTimer->SetInterval(Cardinal(Options->Delays()->InitialDelay()));
    } else if (State == dsDragLeave)
        StopDragScroll();
    TZirOvararIzazCore::DragOver(Source, X, Y, State, Accept);
}

void TZirOvararIzazInput::DragScrollTick(TObject*) {
    TDragScrollOptions* Options = DragScrollOptions();
    if (!Options->Active()) {
        StopDragScroll();
        return;
    }
    FDragScrollTimer->SetInterval(Cardinal(Options->Delays()->RepeatDelay()));
    // A copy, so whatever the handler does with it leaves the direction set by DragOver as it was.
    TDragScrollDirection D = FDragScrollDir;
    if (OnDragScroll) {
        bool CanScroll = true;
        OnDragScroll(this, TopRow(), LeftCol(), D, CanScroll);
        if (!CanScroll) return;
    }
    // Each test stops the view at its end. With 100 rows and 20 visible, scrolling down goes on
    // until TopRow is 80, since 80 + 20 is no longer below 100.
    if (D.Contains(dsdUp) && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    if (D.Contains(dsdDown) && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
    if (D.Contains(dsdLeft) && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    if (D.Contains(dsdRight) && VisibleColCount() + LeftCol() < ColCount()) SetLeftCol(LeftCol() + 1);
}

// ---- Smooth scroll ------------------------------------------------------------------------------------

void TZirOvararIzazInput::StartSmoothScroll(Integer Steps, Integer Step, bool Rows) {
    if (!FSmoothTimer) {
        FSmoothTimer = Create<TTimer>(this);
        FSmoothTimer->SetEnabled(false);
        FSmoothTimer->OnTimer = [this](TObject* Sender) { SmoothScrollTick(Sender); };
    }
    // A new call replaces a run still under way instead of adding to it. Steps counts the ticks
    // and Step the lines moved at each: 5 and 2 move ten lines in all, and a negative Step moves
    // back.
    FSmoothSteps = Steps;
    FSmoothStep = Step;
    FSmoothRows = Rows;
    FSmoothTimer->SetInterval(SmoothInterval);
    // With no steps to make, this also stops a run in progress.
    FSmoothTimer->SetEnabled(Steps > 0);
}

void TZirOvararIzazInput::SmoothScrollTick(TObject*) {
    if (FSmoothSteps > 0) {
        // The view stops at the first normal line and at the last view that
        // is still full.
        if (FSmoothRows) {
            // The max keeps Last from falling below the first normal row, as std::clamp needs its
            // bounds in order. With 100 rows, 20 visible and a step of 5, a TopRow of 78 goes to
            // 80 and not to 83.
            const Integer Last = std::max(FixedRows(), RowCount() - VisibleRowCount());
            SetTopRow(std::clamp(TopRow() + FSmoothStep, FixedRows(), Last));
        } else {
            const Integer Last = std::max(FixedCols(), ColCount() - VisibleColCount());
            SetLeftCol(std::clamp(LeftCol() + FSmoothStep, FixedCols(), Last));
        }
        // Counts down even when the view already stands at its end, so the run always finishes.
        --FSmoothSteps;
        FScrollEnd = false;
    }
    FSmoothTimer->SetEnabled(FSmoothSteps > 0);
}

// ---- Removal ------------------------------------------------------------------------------------------

void TZirOvararIzazInput::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent == FSizingHint) FSizingHint = nullptr;
    // The core forgets the image list, the picture container and the cell
    // checker.
    TZirOvararIzazCore::Notification(AComponent, Operation);
    // The clearing below applies to removals; other notifications end with the core's handling.
    if (Operation != opRemove) return;
    if (AComponent == FCellScrollBar) FCellScrollBar = nullptr;
    // The drop arrows live on the grid's parent and go with it.
    if (FMouseTrack) {
        // Taken by reference, so the entry in the array itself is cleared.
        for (TArrowWindow*& Arrow : FMouseTrack->Arrows)
            if (AComponent == Arrow) Arrow = nullptr;
        if (AComponent == FMouseTrack->MoveForm) FMouseTrack->MoveForm = nullptr;
    }
    // Clearing these lets the null tests and the create-on-demand code work again after a
    // component has been freed from outside.
    if (AComponent == FScrollHint) FScrollHint = nullptr;
    if (AComponent == FDragScrollTimer) FDragScrollTimer = nullptr;
    if (AComponent == FSmoothTimer) FSmoothTimer = nullptr;
    if (AComponent == FEditLink) FEditLink = nullptr;
    if (AComponent == FInplaceRichEdit) FInplaceRichEdit = nullptr;
    if (AComponent == FFixedDropDownMenu) FFixedDropDownMenu = nullptr;
    // When the grid it is synchronised with goes, the link to it is dropped, unless this grid is
    // itself being destroyed.
    if (!IsDestroying() && SyncGrid() && AComponent && SyncGrid()->Grid() == AComponent) SyncGrid()->SetGrid(nullptr);
}
