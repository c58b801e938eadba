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

void TZirOvararIzaz::ShowFocusWindow(TRect R) {
    if (!HandleAllocated()) return;
    TFlagScope Moving(FMovingFocusWindow, true);
    const Integer W = R.Width() + 9, H = R.Height() + 9;
    TGridFocusWindow* FW = FocusWindow();
    const winapi::HWND FH = FW->Handle();
    winapi::ShowWindow(FH, winapi::SW_HIDE);
    KeepPopupWithForm(FH, Handle());
    winapi::SetWindowPos(FH, nullptr, 0, 0, W, H, winapi::SWP_NOMOVE | winapi::SWP_NOZORDER | winapi::SWP_NOACTIVATE);

    TBitmap Mask;
    MakeRoundRectMask(&Mask, W, H, 4, 5, 3);
    TBitmap Picture;
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(W, H);
    Picture.Canvas()->Brush()->SetColor(FocusFrameColor);
    Picture.Canvas()->FillRect(TRect(0, 0, W, H));
    TGridAlphaMask Alpha;
    Alpha.MergeMask(&Mask, &Picture, FocusFrameColor);
    Alpha.SetOpacity(FocusFrameOpacity);
    ApplyFocusWindowMask(FW, &Alpha);

    winapi::HRGN Frame = winapi::CreateRectRgn(0, 0, W, H);
    winapi::HRGN Hole = winapi::CreateRectRgn(4, 4, 4 + R.Width(), 4 + R.Height());
    winapi::CombineRgn(Frame, Frame, Hole, RGN_DIFF);
    winapi::DeleteObject(Hole);
    winapi::SetWindowRgn(FH, Frame, true); // the window owns the region now

    TPoint P(R.Left, R.Top);
    winapi::ClientToScreen(Handle(), P);
    winapi::SetWindowPos(FH, winapi::HWND_TOP, P.X - 4, P.Y - 4, W, H,
                         winapi::SWP_NOACTIVATE | winapi::SWP_SHOWWINDOW);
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
    const winapi::HWND FH = FFocusWindow ? FFocusWindow->Handle() : nullptr;
    TRect Shown;
    if (FocusWindowShown()) winapi::GetWindowRect(FH, Shown);
    // A cell of another size needs a frame and a cut-out of its own: the
    // old ones would cover part of the editor or leave a gap around it.
    if (!FocusWindowShown() || Shown.Width() != R.Width() + 9 || Shown.Height() != R.Height() + 9) {
        ShowFocusWindow(R);
        return;
    }
    TFlagScope Moving(FMovingFocusWindow, true);
    TPoint P(R.Left, R.Top);
    winapi::ClientToScreen(Handle(), P);
    winapi::SetWindowPos(FH, nullptr, P.X - 4, P.Y - 4, R.Width() + 9, R.Height() + 9,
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
