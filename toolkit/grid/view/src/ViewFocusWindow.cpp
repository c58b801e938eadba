// The focus window: a separate translucent pop-up that frames the cell
// being edited. Its window region is the frame with the cell cut out; it
// follows the cell when the grid scrolls and the form when it moves (the
// grid unit's window hook calls UpdateFocusWindow), and goes when the edit
// ends, the cell scrolls out of view or the form is minimised or hidden.
// It belongs to the grid's form: stacked right above it, it goes behind
// whatever window covers the form.

#include "grid/ZirOvararIzaz.h"

#include "graphics/GdiObjects.h"
#include "grid/GridUnit.h"
#include "gridbase/AlphaMask.h"
#include "gridbase/GridOptions.h"
#include "gridbase/LayeredWindows.h"
#include "rtl/FlagScope.h"
#include "windowing/LayeredWindow.h"
#include "windowing/PopupStacking.h"
#include "windowing/Window.h"

#include <algorithm>

namespace {

constexpr TColor FocusFrameColor = 0xFDD397;
constexpr Byte FocusFrameOpacity = 230;

} // namespace

TGridFocusWindow* TZirOvararIzaz::FocusWindow() {
    if (!FFocusWindow) {
        FFocusWindow = Create<TGridFocusWindow>(this);
        FFocusWindow->SetColor(FocusFrameColor);
    }
    return FFocusWindow;
}

bool TZirOvararIzaz::FocusWindowShown() const {
    return FFocusWindow && FFocusWindow->HandleAllocated() && winapi::IsWindowVisible(FFocusWindow->Handle());
}

bool TZirOvararIzaz::CurrentCellVisible() const {
    return Col() >= LeftCol() && Row() >= TopRow() && Col() < LeftCol() + VisibleColCount() &&
           Row() < TopRow() + VisibleRowCount();
}

void TZirOvararIzaz::ApplyFocusWindowMask(TWinControl* Window, TGridAlphaMask* Mask) {
    const winapi::HWND H = Window->Handle();
    winapi::SetWindowLongPtr(H, winapi::GWL_EXSTYLE,
                             winapi::GetWindowLongPtr(H, winapi::GWL_EXSTYLE) | winapi::WS_EX_LAYERED);
    // The blurred frame with its alpha per pixel where the desktop composes
    // windows; elsewhere the frame shows in its colour with the mask's
    // opacity, shaped by the window region.
    const TSize Size{Mask->Width(), Mask->Height()};
    const TPoint Origin{0, 0};
    const TBlendFunction Blend{AC_SRC_OVER, 0, Mask->Opacity(), AC_SRC_ALPHA};
    CallUpdateLayeredWindow(H, nullptr, nullptr, &Size, Mask->Canvas()->Handle(), &Origin, clNone, &Blend,
                            winapi::ULW_ALPHA);
}

TRect TZirOvararIzaz::FocusFrameShown(const TRect& R) const {
    // The whole frame is the cell + 9 (4 pixels at the left and top, 5 at the
    // right and bottom). Only what lies within the client area and that
    // border can be seen: the rest is left out, so a cell larger than the
    // grid costs what the grid shows, not the cell.
    return TRect(std::max(R.Left - 4, -4), std::max(R.Top - 4, -4), std::min(R.Right + 5, ClientWidth() + 5),
                 std::min(R.Bottom + 5, ClientHeight() + 5));
}

namespace {

// The whole frame around cell rectangle R, in the coordinates of the part
// Shown of it.
TRect WholeFrameIn(const TRect& Shown, const TRect& R) {
    return TRect(R.Left - 4 - Shown.Left, R.Top - 4 - Shown.Top, R.Right + 5 - Shown.Left,
                 R.Bottom + 5 - Shown.Top);
}

} // namespace

void TZirOvararIzaz::ShowFocusWindow(TRect R) {
    if (!HandleAllocated()) return;
    const TRect Shown = FocusFrameShown(R);
    if (Shown.Width() <= 0 || Shown.Height() <= 0) {
        HideFocusWindow();
        return;
    }
    TFlagScope Moving(FMovingFocusWindow, true);
    const Integer W = Shown.Width(), H = Shown.Height();
    const TRect Whole = WholeFrameIn(Shown, R);
    TGridFocusWindow* FW = FocusWindow();
    const winapi::HWND FH = FW->Handle();
    winapi::ShowWindow(FH, winapi::SW_HIDE);
    FFocusFrameWhole = TRect();
    KeepPopupWithForm(FH, Handle());
    winapi::SetWindowPos(FH, nullptr, 0, 0, W, H, winapi::SWP_NOMOVE | winapi::SWP_NOZORDER | winapi::SWP_NOACTIVATE);

    TBitmap Mask;
    MakeRoundRectMaskPart(&Mask, Whole.Width(), Whole.Height(),
                          TRect(-Whole.Left, -Whole.Top, W - Whole.Left, H - Whole.Top), 4, 5, 3);
    TBitmap Picture;
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(W, H);
    Picture.Canvas()->Brush()->SetColor(FocusFrameColor);
    Picture.Canvas()->FillRect(TRect(0, 0, W, H));
    TGridAlphaMask Alpha;
    Alpha.MergeMask(&Mask, &Picture, FocusFrameColor);
    Alpha.SetOpacity(FocusFrameOpacity);
    ApplyFocusWindowMask(FW, &Alpha);

    // The frame is the window with the cell cut out.
    winapi::HRGN Frame = winapi::CreateRectRgn(0, 0, W, H);
    winapi::HRGN Hole = winapi::CreateRectRgn(std::max(Whole.Left + 4, 0), std::max(Whole.Top + 4, 0),
                                              std::min(Whole.Right - 5, W), std::min(Whole.Bottom - 5, H));
    winapi::CombineRgn(Frame, Frame, Hole, RGN_DIFF);
    winapi::DeleteObject(Hole);
    winapi::SetWindowRgn(FH, Frame, true); // the window owns the region now

    TPoint P(Shown.Left, Shown.Top);
    winapi::ClientToScreen(Handle(), P);
    winapi::SetWindowPos(FH, winapi::HWND_TOP, P.X, P.Y, W, H,
                         winapi::SWP_NOACTIVATE | winapi::SWP_SHOWWINDOW);
    FFocusFrameWhole = Whole;
    SetActiveFocusGrid(this);
}

void TZirOvararIzaz::UpdateFocusWindow() {
    // Moving the focus window sends window-position messages of its own,
    // which bring the hook back here.
    if (FMovingFocusWindow) return;
    if (!HandleAllocated() || !FocusHelper()->Enabled() || !EditMode() || !CurrentCellVisible()) {
        HideFocusWindow();
        return;
    }
    // A minimised or hidden form takes the frame along. The grid still
    // hears the form's moves, so shown again the frame comes back around
    // the cell where the form then is.
    if (!ShowsOnDesktop()) {
        HideFocusWindow();
        SetActiveFocusGrid(this);
        return;
    }
    const TRect R = CellRect(Col(), Row());
    const TRect Shown = FocusFrameShown(R);
    // A cell of another size, or another part of it in view, needs a frame
    // and a cut-out of its own: the old ones would cover part of the editor
    // or leave a gap around it.
    TRect Now;
    if (FocusWindowShown()) winapi::GetWindowRect(FFocusWindow->Handle(), Now);
    if (!FocusWindowShown() || Now.Width() != Shown.Width() || Now.Height() != Shown.Height() ||
        WholeFrameIn(Shown, R) != FFocusFrameWhole) {
        ShowFocusWindow(R);
        return;
    }
    TFlagScope Moving(FMovingFocusWindow, true);
    TPoint P(Shown.Left, Shown.Top);
    winapi::ClientToScreen(Handle(), P);
    winapi::SetWindowPos(FFocusWindow->Handle(), nullptr, P.X, P.Y, Shown.Width(), Shown.Height(),
                         winapi::SWP_NOZORDER | winapi::SWP_NOACTIVATE);
    FFocusWindow->Invalidate();
}

void TZirOvararIzaz::HideFocusWindow() {
    if (ActiveFocusGrid() == this) SetActiveFocusGrid(nullptr);
    if (FFocusWindow && FFocusWindow->HandleAllocated()) {
        TFlagScope Moving(FMovingFocusWindow, true);
        winapi::ShowWindow(FFocusWindow->Handle(), winapi::SW_HIDE);
    }
}

void TZirOvararIzaz::HideInplaceEdit() {
    TZirOvararIzazInput::HideInplaceEdit();
    HideFocusWindow();
}

void TZirOvararIzaz::TopLeftChanged() {
    TZirOvararIzazInput::TopLeftChanged();
    if (FFocusWindow) UpdateFocusWindow();
}
