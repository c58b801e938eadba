// The owner-drawn check box and the drag arrow window.

#include "gridbase/KelCheckBox.h"

#include "gridbase/ControlScale.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiObjects.h"
#include "graphics/GdiText.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"
#include "windowing/Window.h"

using namespace winapi;

// ---- TKelCheckBox --------------------------------------------------------------------------------------

const TClassInfo& TKelCheckBox::StaticClassInfo() {
    using C = TKelCheckBox;
    // Checked is not stored because State already carries the value, including the grayed one that
    // a bool cannot express.
    static const TClassInfo Info =
        TClassBuilder<C, TCustomControl>()
            .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
            .Default(taLeftJustify)
            .Property(u"ButtonVertAlign", &C::ButtonVertAlign, &C::SetButtonVertAlign)
            .Default(tlTop)
            .Property(u"Checked", &C::Checked, &C::SetChecked)
            .Stored(false)
            .Property(u"Ellipsis", &C::Ellipsis, &C::SetEllipsis)
            .Default(false)
            .Property(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property(u"ReturnIsTab", &C::ReturnIsTab, &C::SetReturnIsTab)
            .Default(false)
            .Property(u"State", &C::State, &C::SetState)
            .Default(cbUnchecked)
            .Property(u"Transparent", &C::Transparent, &C::SetTransparent)
            .Default(false)
            .Build();
    return Info;
}

TKelCheckBox::TKelCheckBox(TComponent* AOwner) : TCustomControl(AOwner) {
    // No automatic click: the check box fires OnClick itself.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetBounds(Left(), Top(), 98, 20);
    SetCaption(ClassName());
    SetTabStop(true);
}

TKelCheckBox::~TKelCheckBox() = default;

// The read-only flag is tested here, on the path that user input takes; SetChecked and SetState
// still work from code on a read-only box.
void TKelCheckBox::Toggle() {
    if (FReadOnly) return;
    SetChecked(!Checked());
}

void TKelCheckBox::SetChecked(bool Value) {
    FState = Value ? cbChecked : cbUnchecked;
    Invalidate();
}

void TKelCheckBox::SetState(TCheckBoxState Value) {
    if (FState == Value) return;
    FState = Value;
    // Without a window there is nothing to repaint, and asking for Handle() could create one too
    // early.
    if (HandleAllocated()) {
        // Just the strip on the box's side is repainted, since the caption looks the same in every
        // state.
        const TRect Box = FAlignment == taRightJustify ? TRect{Width() - 20, 0, Width(), Height()}
                                                       : TRect{0, 0, 20, Height()};
        InvalidateRect(Handle(), &Box, true);
    }
}

void TKelCheckBox::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TKelCheckBox::SetButtonVertAlign(TTextLayout Value) {
    if (FBtnVAlign == Value) return;
    FBtnVAlign = Value;
    Invalidate();
}

void TKelCheckBox::SetEllipsis(bool Value) {
    if (FEllipsis == Value) return;
    FEllipsis = Value;
    Invalidate();
}

void TKelCheckBox::SetTransparent(bool Value) {
    FTransparent = Value;
    Invalidate();
}

void TKelCheckBox::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A transparent box takes its background from the parent, so it is drawn afresh after a move.
    if (FTransparent) Invalidate();
}

// The box is 13 pixels wide at scale 1 and grows with the DPI scale of the control.
Integer TKelCheckBox::BoxSize() const {
    return Integer(Round(13 * GetControlDPIScale(this)));
}

// Paint and InvalidateBox both take the position from here, so drawing and repainting agree. At
// scale 1 in a 98 by 20 client, a right-justified box starts at X = 98 - 13 - 1 = 84; its top is 4
// for tlTop, 10 - 6 = 4 for tlCenter and 20 - 13 = 7 for tlBottom.
TRect TKelCheckBox::BoxRect() const {
    const Integer Size = BoxSize();
    const TRect Client = ClientRect();
    const Integer X = FAlignment == taRightJustify ? Client.Width() - Size - 1 : 0;
    Integer Y = 4;
    if (FBtnVAlign == tlCenter) Y = Client.Height() / 2 - 6;
    if (FBtnVAlign == tlBottom) Y = Client.Height() - Size;
    return {X, Y, X + Size, Y + Size};
}

void TKelCheckBox::InvalidateBox() {
    if (!HandleAllocated()) return;
    const TRect Box = BoxRect();
    const TRect Area{Box.Left, Box.Top, Box.Left + 16, Box.Top + 16};
    InvalidateRect(Handle(), &Area, true);
}

void TKelCheckBox::Paint() {
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    C->Brush()->SetStyle(bsSolid);
    // A transparent box shows its parent's background.
    C->Brush()->SetColor(FTransparent && Parent() ? Parent()->Color() : Color());
    C->FillRect(Client);

    TRect Box = BoxRect();
    Cardinal State = DFCS_BUTTONCHECK;
    if (!Enabled() || FState == cbGrayed) State |= DFCS_INACTIVE;
    // Grayed counts as checked here and as inactive above, so it shows a dimmed check mark.
    if (FState != cbUnchecked) State |= DFCS_CHECKED;
    if (FDown) State |= DFCS_PUSHED;
    if (FHot) State |= DFCS_HOT;
    DrawFrameControl(C->Handle(), Box, DFC_BUTTON, State);

    C->Font()->Assign(Font());
    // With a clear brush the text is drawn over the fill without a background block of its own.
    C->Brush()->SetStyle(bsClear);
    const Integer Scale10 = Integer(Round(10 * GetControlDPIScale(this)));
    TRect Text = Client;
    if (FAlignment == taRightJustify) {
        Text.Right -= 9;
    } else {
        // Leaves room for the box: at scale 1 the text starts at 9 + 10 = 19, past the 13 pixel
        // box.
        Text.Left += 9 + Scale10;
    }
    Text.Top += 4;
    Cardinal Format = DT_SINGLELINE | DT_LEFT;
    if (FEllipsis) Format |= DT_END_ELLIPSIS;
    if (!Enabled()) {
        // Disabled text is drawn twice, white one pixel down and right, then grey on top, which
        // gives the engraved look. The order matters, as the second pass must cover the first.
        TRect Shadow = Text;
        OffsetRect(Shadow, 1, 1);
        SetTextColor(C->Handle(), ColorToRGB(0xFFFFFF));
        DrawText(C->Handle(), Caption(), Shadow, Format);
        SetTextColor(C->Handle(), ColorToRGB(0x808080));
    } else {
        SetTextColor(C->Handle(), ColorToRGB(Font()->Color()));
    }
    DrawText(C->Handle(), Caption(), Text, Format);
    if (FFocused) {
        // The focus frame follows the measured caption, not the control's width, starting two
        // pixels left of the text.
        TSize Extent{};
        GetTextExtentPoint32(C->Handle(), Caption(), Extent);
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect({Text.Left - 2, Text.Top, Text.Left - 2 + Extent.cx + 1 + 2, Text.Top + Extent.cy + 1});
    }
}

void TKelCheckBox::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        if (FTransparent) {
            // Reports the background as erased. Paint fills the whole client area anyway, so a
            // separate erase would just add flicker.
            Message.Result = 1;
            return;
        }
        break;
    case WM_GETDLGCODE:
        // Asks for character input but not for arrows or Tab, so those keep moving the focus
        // within the form.
        Message.Result = DLGC_WANTCHARS;
        return;
    case CM_DIALOGCHAR:
        // The caption's accelerator toggles the box.
        if (IsAccel(Word(Message.WParam), Caption()) && CanFocus()) {
            Toggle();
            if (TabStop()) SetFocus();
            // A nonzero result marks the accelerator as handled.
            Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TKelCheckBox::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN && FReturnIsTab) {
        // Return becomes Tab for the handlers called below, and a Tab key press is posted to this
        // window so that it is processed as a key of its own after this one.
        Key = VK_TAB;
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (Key == VK_SPACE) {
        FDown = true;
        // Remembers that the press began here; KeyUp toggles only when this is set.
        FSpaceDown = true;
        InvalidateBox();
    }
    TCustomControl::KeyDown(Key, Shift);
}

// Space toggles when it is released where it was pressed, as a click does:
// a Space pressed on another control, which then moved the focus here, does not.
void TKelCheckBox::KeyUp(Word& Key, TShiftState Shift) {
    if (Key == VK_SPACE && FSpaceDown) {
        // Both flags are cleared before Click, because a handler may move the focus and so run
        // DoExit. Toggle comes before Click so that the handler sees the new state.
        FDown = false;
        FSpaceDown = false;
        Toggle();
        Click();
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TKelCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Set before anything else so that MouseUp can tell a press made here from a release that
    // merely ends over the box.
    FMouseDown = true;
    if (CanFocus() && !Focused()) SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // With the capture, moves and the release arrive even when the pointer has left the control.
    SetMouseCapture(true);
    FDown = true;
    InvalidateBox();
}

void TKelCheckBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // While the button is held, the box looks pressed only with the pointer over the control,
    // which shows whether a release would toggle it.
    if (MouseCapture()) {
        const bool Inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
        if (Inside != FDown) {
            FDown = Inside;
            InvalidateBox();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TKelCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // The capture goes first, so a Click handler that opens a window or moves the focus does not
    // run with the mouse still held by this control.
    SetMouseCapture(false);
    FDown = false;
    const bool Inside = X >= 0 && X <= Width() && Y >= 0 && Y <= Height();
    // Focused() is required because another control may have refused to give up the focus; such a
    // press must change nothing.
    if (Inside && Focused() && FMouseDown) {
        Toggle();
        Click();
    }
    FMouseDown = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    InvalidateBox();
}

void TKelCheckBox::MouseEnter() {
    FHot = true;
    InvalidateBox();
    TCustomControl::MouseEnter();
}

void TKelCheckBox::MouseLeave() {
    FHot = false;
    InvalidateBox();
    TCustomControl::MouseLeave();
}

void TKelCheckBox::DoEnter() {
    FFocused = true;
    // The focus frame lies around the caption, outside the area InvalidateBox covers, so the whole
    // control is repainted.
    Invalidate();
    TCustomControl::DoEnter();
}

void TKelCheckBox::DoExit() {
    // A Space held while the focus leaves presses nothing any more.
    if (FSpaceDown) {
        FSpaceDown = false;
        FDown = false;
    }
    FFocused = false;
    Invalidate();
    TCustomControl::DoExit();
}

// ---- TArrowWindow --------------------------------------------------------------------------------------

namespace {

// The arrow's corners per direction (up, down, left, right).
constexpr TPoint ArrowShapes[4][7] = {
    {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}},
    {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}},
    {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}},
    {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}},
};

} // namespace

const TClassInfo& TArrowWindow::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TArrowWindow, TPanel>().Build();
    return Info;
}

// An owner that is not a window control turns into null here, which leaves the arrow with neither
// owner nor parent.
TArrowWindow::TArrowWindow(TComponent* AOwner) : TArrowWindow(dynamic_cast<TWinControl*>(AOwner), arrUp) {}

TArrowWindow::TArrowWindow(TWinControl* AOwner, TArrowDirection Direction) : TPanel(AOwner), FDir(Direction) {
    // FDir picks the row, so TArrowDirection must number its values in the order of the table's
    // rows. The corners are copied now because CreateWnd needs them later.
    std::copy(std::begin(ArrowShapes[FDir]), std::end(ArrowShapes[FDir]), FArrow);
    SetColor(0x00FF00);
    SetVisible(false);
    if (AOwner) SetParent(AOwner);
}

void TArrowWindow::CreateParams(TCreateParams& Params) {
    TPanel::CreateParams(Params);
    // Assigned rather than combined, so the child style set by the base class is gone and the
    // arrow is a top-level window that its parent does not clip. The base call must come first or
    // it would overwrite this.
    Params.Style = WS_POPUP;
}

void TArrowWindow::CreateWnd() {
    TPanel::CreateWnd();
    // The region needs an existing window, and it is built anew each time the window is recreated.
    // The system owns it after the call, so it is not deleted here.
    SetWindowRgn(Handle(), CreatePolygonRgn(FArrow, 7, WINDING), true);
}

void TArrowWindow::Paint() {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    // Filling the whole rectangle is enough, as the window region cuts it to the arrow.
    Canvas()->FillRect(ClientRect());
}
