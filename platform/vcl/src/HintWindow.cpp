// TCustomHintWindow: a borderless pop-up that shows a hint text without
// taking activation from the window under it.

#include "rtl/ClassBuilder.h"
#include "vcl/Forms.h"
#include "windowing/Paint.h"
#include "windowing/PopupPlacement.h"

using namespace winapi;

// Shows a hint in a pop-up window that neither takes the activation nor catches the mouse. A
// caller gets a size for the text from CalcHintRect, places it and passes it to ActivateHint,
// which stores the text as the caption and shows the window; Paint then draws that caption.
const TClassInfo& TCustomHintWindow::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCustomHintWindow, TCustomControl>().Build();
    return Info;
}

const TClassInfo& THintWindow::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<THintWindow, TCustomHintWindow>().Build();
    return Info;
}

TCustomHintWindow::TCustomHintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    InitAppearance(false, clInfoBk, true);
    Brush()->SetColor(clInfoBk);
}

void TCustomHintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Set after the base class has filled in Params, replacing its styles altogether. Without a
    // parent the window is not confined to another one's area.
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
}

void TCustomHintWindow::WndProc(TMessage& Message) {
    if (Message.Msg == WM_NCHITTEST) {
        // Lets mouse messages through to a window of the same thread below the hint.
        Message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(Message);
}

TRect TCustomHintWindow::CalcHintRect(Integer MaxWidth, const String& AHint, void*) {
    Canvas()->SetFont(Font());
    TRect Area = Rect(0, 0, MaxWidth, 0);
    // Wraps the text at MaxWidth and fits Area to the result. Paint uses the same font and
    // wrapping flags; if the two differed, lines could break elsewhere than measured. A text of
    // 100 by 13 gives a hint of 106 by 15.
    Canvas()->TextRect(Area, AHint, {tfCalcRect, tfLeft, tfWordBreak, tfNoPrefix});
    // Room for the border and a little space around the text.
    return Rect(0, 0, Area.Width() + 6, Area.Height() + 2);
}

void TCustomHintWindow::ActivateHint(const TRect& Rect, const String& AHint) {
    SetCaption(AHint);
    // Whole on the screen, however near an edge its point is.
    const TRect Shown = MovedInto(Rect, PopupArea({Rect.Left, Rect.Top}));
    SetBoundsRect(Shown);
    // Shows the window above the others, with SWP_NOACTIVATE to leave the focus where it is.
    SetWindowPos(Handle(), HWND_TOPMOST, Shown.Left, Shown.Top, Shown.Width(), Shown.Height(),
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // A hint already showing in the same place would otherwise keep its old text.
    Invalidate();
}

void TCustomHintWindow::ActivateHintData(const TRect& Rect, const String& AHint, void*) {
    ActivateHint(Rect, AHint);
}

void TCustomHintWindow::ReleaseHandle() {
    DestroyHandle();
}

void TCustomHintWindow::Paint() {
    TRect Area = ClientRect();
    InflateRect(Area, -2, -1);
    Canvas()->SetFont(Font());
    Canvas()->Font()->SetColor(clInfoText);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextRect(Area, Caption(), {tfLeft, tfWordBreak, tfNoPrefix});
}
