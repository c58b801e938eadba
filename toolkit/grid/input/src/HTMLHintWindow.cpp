// The markup hint window and the non-activating pop-up form.

#include "grid/HTMLHintWindow.h"

#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/BaseGrid.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/RarEvad.h"
#include "rtl/ClassBuilder.h"
#include "vcl/ControlMessages.h"

using namespace winapi;

// Shows a hint whose text is either markup or encoded wide text, and supplies a pop-up form that
// does not take activation. For a hint, ActivateHintData takes the images from the grid,
// ActivateHint measures the text, sizes the window and keeps it on the monitor, and Paint draws
// the text from the stored results. Measure must therefore have run for the current text before
// Paint, as it leaves the decoded wide text in FWideCaption and ActivateHint leaves the size and
// kind beside it.
const TClassInfo& THTMLHintWindow::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<THTMLHintWindow, TCustomHintWindow>().Build();
    return Info;
}

const TClassInfo& TNoActiveForm::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TNoActiveForm, TForm>().Build();
    return Info;
}

// ---- THTMLHintWindow --------------------------------------------------------------------

THTMLHintWindow::THTMLHintWindow(TComponent* AOwner) : TCustomHintWindow(AOwner) {}

void THTMLHintWindow::CreateParams(TCreateParams& Params) {
    TCustomHintWindow::CreateParams(Params);
    // The frame is painted; the shadow is a class style a backend may ignore.
    Params.Style &= ~DWORD(WS_BORDER);
    Params.WindowClass.style |= CS_DROPSHADOW;
}

void THTMLHintWindow::WndProc(TMessage& Message) {
    TCustomHintWindow::WndProc(Message);
    // The base class handles the message first, so the repaint already shows the new caption.
    if (Message.Msg == CM_TEXTCHANGED) Invalidate();
}

// Returns the size of the text alone, without margins. Wide text is measured as a single line,
// markup is laid out within Width. The canvas font is changed on the way, and for wide text
// FWideCaption is replaced.
TSize THTMLHintWindow::Measure(const String& AHint, Integer Width, bool& Wide) {
    Wide = GetCellTextKind(AHint, true) == ctWideText;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    if (Wide) {
        C->Font()->SetName(HintFontName());
        FWideCaption = DecodeWideCellText(AHint);
        TRect Area = Rect(0, 0, Width, 0);
        // With tfCalcRect nothing is drawn; Area is resized to the text, which is why it can start
        // with a height of 0.
        C->TextRect(Area, FWideCaption, {tfCalcRect, tfSingleLine, tfNoPrefix, tfLeft});
        return {Area.Width(), Area.Height()};
    }
    TMarkupDrawParams P;
    P.Canvas = C;
    P.Text = AHint;
    P.Rect = Rect(0, 0, Width, 4096);
    P.Images = FImages;
    P.PictureContainer = FPictureContainer;
    P.MeasureOnly = true;
    P.BiDiMode = BiDiMode() == bdLeftToRight ? 0 : Byte(BiDiMode());
    TMarkupDrawResult R;
    DrawMarkupOnCanvas(P, R);
    return {R.Width, R.Height};
}

TRect THTMLHintWindow::CalcHintRect(Integer MaxWidth, const String& AHint, void*) {
    bool Wide = false;
    const TSize S = Measure(AHint, MaxWidth, Wide);
    return Rect(0, 0, S.cx, S.cy);
}

// Only the left and top of ARect count. The size comes from a new measurement at LayoutWidth plus
// the margins, whatever CalcHintRect returned before.
void THTMLHintWindow::ActivateHint(const TRect& ARect, const String& AHint) {
    SetCaption(AHint);
    bool Wide = false;
    const TSize S = Measure(AHint, LayoutWidth, Wide);
    FWide = Wide;
    const Integer Margin = Wide ? WideHorzMargin : HorzMargin;
    FTextWidth = S.cx;
    FTextHeight = S.cy;
    TRect R = Rect(ARect.Left, ARect.Top, ARect.Left + FTextWidth + Margin, ARect.Top + FTextHeight + VertMargin);
    // Inside the nearest monitor: 2 pixels before its right and bottom edges,
    // and not before its left and top ones (a cell's hint starts at a cell
    // that may lie partly past the left edge); one wider than the monitor
    // starts at its left edge.
    MONITORINFO Info;
    if (GetMonitorInfo(MonitorFromPoint(TPoint(R.Left, R.Top), MONITOR_DEFAULTTONEAREST), Info)) {
        const TRect& M = Info.rcMonitor;
        // On a monitor from 0 to 1920, a window from 1900 to 2000 moves by 1920 - 2 - 2000 = -82
        // to 1818..1918. One that ends exactly at 1920 is not moved.
        if (R.Right > M.Right) OffsetRect(R, M.Right - 2 - R.Right, 0);
        if (R.Bottom > M.Bottom) OffsetRect(R, 0, M.Bottom - 2 - R.Bottom);
        // The left and top tests come last so that they win: a window 2000 wide at 0 is first
        // moved to -82 and then back to 0.
        if (R.Left < M.Left) OffsetRect(R, M.Left - R.Left, 0);
        if (R.Top < M.Top) OffsetRect(R, 0, M.Top - R.Top);
    }
    SetBoundsRect(R);
    // SWP_NOACTIVATE shows the window without taking the focus from the control the user works in.
    SetWindowPos(Handle(), HWND_TOPMOST, R.Left, R.Top, R.Width(), R.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
}

void THTMLHintWindow::ActivateHintData(const TRect& ARect, const String& AHint, void* AData) {
    // AData must be null or have been passed as a TObject pointer, since the cast from void* can't
    // check it. For an object other than a grid the images stay as they were.
    if (auto* Grid = dynamic_cast<TZirOvararIzazCore*>(static_cast<TObject*>(AData))) {
        FImages = Grid->GridImages();
        FPictureContainer = Grid->PictureContainer();
    }
    TCustomHintWindow::ActivateHintData(ARect, AHint, AData);
}

void THTMLHintWindow::Paint() {
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(Client);
    // The frame: light at the left and top, dark shadow at the bottom and right.
    C->Pen()->SetColor(cl3DLight);
    // One continuous line, with the pen changed halfway at the top right corner. Right and bottom
    // are exclusive bounds, hence the - 1.
    C->MoveTo(Client.Left, Client.Bottom - 1);
    C->LineTo(Client.Left, Client.Top);
    C->LineTo(Client.Right - 1, Client.Top);
    C->Pen()->SetColor(cl3DDkShadow);
    C->LineTo(Client.Right - 1, Client.Bottom - 1);
    C->LineTo(Client.Left, Client.Bottom - 1);

    TRect R = Client;
    R.Left += 4;
    R.Right -= 4;
    // Centres the text vertically: a client height of 30 and a text height of 20 give a top of 5
    // and, with the extra 8, a bottom of 33.
    R.Top = (Client.Height() - FTextHeight) / 2;
    R.Bottom = R.Top + FTextHeight + 8;
    C->SetFont(Font());
    C->Font()->SetColor(clInfoText);
    C->Brush()->SetStyle(bsClear);
    if (FWide) {
        // Has to be the font name Measure used, or the text would not fit the measured size.
        C->Font()->SetName(HintFontName());
        C->TextRect(R, FWideCaption, {tfSingleLine, tfNoPrefix, tfLeft});
        return;
    }
    TMarkupDrawParams P;
    P.Canvas = C;
    P.Text = Caption();
    P.Rect = R;
    P.Images = FImages;
    P.PictureContainer = FPictureContainer;
    P.AnchorColor = clBlue;
    P.ShadowColor = clGray;
    P.BiDiMode = BiDiMode() == bdLeftToRight ? 0 : Byte(BiDiMode());
    TMarkupDrawResult Result;
    DrawMarkupOnCanvas(P, Result);
}

// ---- TNoActiveForm ----------------------------------------------------------------------

TNoActiveForm::TNoActiveForm(TComponent* AOwner, Integer Dummy) : TForm(AOwner, Dummy) {}

void TNoActiveForm::CreateParams(TCreateParams& Params) {
    TForm::CreateParams(Params);
    // Replaces the style of the base class instead of adding to it, so a form with FEnabled set
    // has no border or caption.
    Params.Style = FEnabled ? DWORD(WS_POPUP) : DWORD(WS_POPUP | WS_DISABLED | WS_BORDER);
    Params.ExStyle |= WS_EX_NOACTIVATE;
    Params.WindowClass.style |= CS_SAVEBITS;
    // For a pop-up window this handle names the owner window, above which the form then stays.
    if (auto* Owner = dynamic_cast<TWinControl*>(this->Owner()); Owner && Owner->HandleAllocated())
        Params.WndParent = Owner->Handle();
}

void TNoActiveForm::WndProc(TMessage& Message) {
    TForm::WndProc(Message);
    // Both results are set after the base class ran, so they override its answer. MA_NOACTIVATE
    // keeps a click from activating the form but still delivers the click.
    if (Message.Msg == WM_ACTIVATE) Message.Result = 1;
    if (Message.Msg == WM_MOUSEACTIVATE) Message.Result = MA_NOACTIVATE;
}
