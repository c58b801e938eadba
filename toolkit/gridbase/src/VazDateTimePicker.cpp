// The flat date-time picker: border, button and flat-frame painting.

#include "gridbase/VazDateTimePicker.h"

#include "FlatBorders.h"

#include "graphics/GdiControls.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"

using namespace winapi;

using detail::MouseButtonDown;
using detail::TWindowCanvas;

// Paints a flat border, a drop button and a plain frame over the platform's date-time picker. The
// metro style, which is never active in the designer, is the main switch: DrawControl does nothing
// without it. Property changes go through Invalidate or Repaint3D, and the painting then happens
// in Paint for the client area and in HandleWMNCPaint for the frame, each after the base class has
// drawn. Mouse and focus handlers update their flags first and then call DrawControl for an
// immediate redraw.
const TClassInfo& TVazDateTimePicker::StaticClassInfo() {
    using C = TVazDateTimePicker;
    // Version is computed from the version number on each read, so it is marked as not stored and
    // stays out of the form stream.
    static const TClassInfo Info = TClassBuilder<C, TDateTimePicker>()
                                       .Property(u"Version", &C::Version, &C::SetVersion)
                                       .Stored(false)
                                       .Build();
    return Info;
}

TVazDateTimePicker::TVazDateTimePicker(TComponent* AOwner) : TDateTimePicker(AOwner) {
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    SetDoubleBuffered(true);
    SetParentCtl3D(false);
    // The border style is stored as single and then left as none: the
    // picker draws no frame of its own beyond the flat frame.
    FBorderStyle = bsSingle;
    FBorderStyle = bsNone;
    SetCtl3D(true);
    // Windows 10 is 5.1 or later; its common controls are of version 6.
    FIsWinXP = true;
    FIsThemed = true;
}

String TVazDateTimePicker::Version() const {
    // Takes the number apart byte by byte, highest first: 0x01020304 becomes 1.2.3.4.
    const Integer V = GetVersionNr();
    return IntToStr((V >> 24) & 0xFF) + u"." + IntToStr((V >> 16) & 0xFF) + u"." + IntToStr((V >> 8) & 0xFF) +
           u"." + IntToStr(V & 0xFF);
}

// Invalidate covers the client area, and the frame flag adds WM_NCPAINT, so border and content are
// both redrawn. Without a window the second step is left out.
void TVazDateTimePicker::Repaint3D() {
    Invalidate();
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TVazDateTimePicker::SetAndRepaint(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
}

void TVazDateTimePicker::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Repaint3D();
}

void TVazDateTimePicker::WriteBorderColor(TColor Value) {
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    Repaint3D();
}

void TVazDateTimePicker::WriteMetroStyle(bool Value) {
    if (FMetroStyle == Value) return;
    FMetroStyle = Value;
    Repaint3D();
}

bool TVazDateTimePicker::MetroActive() const { return FMetroStyle && !Designing(); }

// Visual styles are never active on this platform.
bool TVazDateTimePicker::Themed() const { return FIsThemed && false; }

bool TVazDateTimePicker::Border3DWanted() const {
    const bool Active = Focused() || (Screen && Screen->ActiveControl() == this);
    return !Designing() && FFocusBorder && (FMouseInControl || Active);
}

bool TVazDateTimePicker::Button3DWanted() const {
    if (Designing()) return Enabled();
    return FMouseInControl || Focused() || (Screen && Screen->ActiveControl() == this);
}

void TVazDateTimePicker::DrawControl() {
    if (!MetroActive()) return;
    // An enabled picker without border colours keeps the platform's look, while a disabled one is
    // drawn even when neither colour is set.
    if (Enabled() && FBorderColor == clNone && FFocusBorderColor == clNone) return;
    if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
    TWindowCanvas WC(Handle());
    DrawBorders(WC.Canvas());
    if (!(FIsWinXP && Themed())) DrawButton(WC.Canvas());
}

void TVazDateTimePicker::DrawBorders(TCanvas* C) {
    DrawBordersIn(C, {0, 0, Width(), Height()}, Focused(), FBorderColor);
}

// Focus and border colour come in as parameters, so a caller can draw a state other than the
// current one; the remaining values are read from the picker.
void TVazDateTimePicker::DrawBordersIn(TCanvas* C, const TRect& R, bool AFocused, TColor ABorderColor) {
    detail::TFlatBorderState S;
    S.Enabled = Enabled();
    // The disabled frame asks only whether the common controls support
    // styles, as the picker always did.
    S.Themed = FIsThemed;
    S.DisabledBorder = FDisabledBorder;
    S.Focused = AFocused;
    S.Border3D = Border3DWanted();
    S.BorderColor = ABorderColor;
    S.FocusBorderColor = FFocusBorderColor;
    S.ParentColor = Parent() ? Parent()->Brush()->Color() : clBtnFace;
    S.Color = Color();
    S.ButtonWidth = FButtonWidth;
    detail::DrawFlatBorders(C, R, S);
}

void TVazDateTimePicker::DrawButton(TCanvas* C) {
    const Integer CW = ClientWidth(), CH = ClientHeight();
    // Protects the inside of the button, so the edge or fill that follows shows only around it.
    ExcludeClipRect(C->Handle(), CW - FButtonWidth + 4, 4, CW - 4, CH - 4);
    TRect R{CW - FButtonWidth - 2, 0, Width(), Height()};
    InflateRect(R, -2, -2);
    if (Button3DWanted()) {
        // The edge is drawn from a copy, so R keeps its bounds for the clip exclusion at the end.
        // An open calendar turns the raised edge flat.
        TRect E = R;
        DrawEdge(C->Handle(), E, EDGE_RAISED, BF_RECT | (DroppedDown() ? Cardinal(BF_FLAT) : 0u));
    } else {
        R.Top += 1;
        R.Bottom -= 1;
        R.Right -= 1;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(R);
    }
    ExcludeClipRect(C->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TVazDateTimePicker::DrawButtonFace(TCanvas* C) {
    const Integer CW = ClientWidth(), CH = ClientHeight();
    // With window and client both 100 wide, a height of 21 and a button width of 19, this shrinks
    // to 84,1,99,20. The coloured face then starts at 86, the border line stands at 84, and the
    // arrow runs from 89,8 to 95,8 with its tip at 92,11.
    TRect R{CW - FButtonWidth + 2, 0, Width(), Height()};
    InflateRect(R, -1, -1);
    const bool Down = MouseButtonDown();
    if (FButtonColor != clNone) {
        TColor Face = FButtonColor;
        // Hovering picks the pressed colour, then the hot one, and clNone falls back to the plain
        // colour.
        if (FButtonHover) Face = Down && FButtonColorDown != clNone ? FButtonColorDown
                                 : FButtonColorHot != clNone    ? FButtonColorHot
                                                                : FButtonColor;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Face);
        C->Pen()->SetColor(Face);
        C->Rectangle(R.Left + 2, R.Top, R.Right, R.Bottom);
        if (FButtonBorderColor != clNone) {
            C->Pen()->SetColor(FButtonBorderColor);
            C->MoveTo(R.Left, R.Top);
            C->LineTo(R.Left, R.Bottom);
        }
        TColor Arrow = Down && FButtonTextColorDown != clNone ? FButtonTextColorDown : FButtonTextColor;
        if (Arrow == clNone) Arrow = clBlack;
        C->Pen()->SetColor(Arrow);
        C->Brush()->SetColor(Arrow);
        C->Polygon({{R.Left + 5, R.Top + 7}, {R.Left + 11, R.Top + 7}, {R.Left + 8, R.Top + 10}});
    } else {
        DrawFrameControl(C->Handle(), R, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (Enabled() ? Cardinal(DFCS_FLAT) : Cardinal(DFCS_INACTIVE)));
    }
    ExcludeClipRect(C->Handle(), CW - FButtonWidth - 4, 0, CW + 2, CH);
}

TColor TVazDateTimePicker::FlatFramePenColor() const {
    // Without a border style the frame takes the parent's colour and so disappears into the
    // background. Otherwise FIsThemed, set in the constructor, selects the fixed frame colour over
    // FBorderColor.
    if (FBorderStyle == bsNone && Parent()) return Parent()->Color();
    return FIsThemed ? detail::DisabledThemedFrame : FBorderColor;
}

void TVazDateTimePicker::DrawFlatFrame(TCanvas* C) {
    const Integer W = Width(), H = Height();
    C->Pen()->SetColor(FlatFramePenColor());
    // Starts at the lower left, goes once round the outer edge and ends by closing the bottom
    // side.
    C->Polyline({{0, H}, {0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    if (Parent() && (FBorderStyle == bsNone || FBorderStyle == bsSingle)) {
        // A second line lies one pixel further in, along the left and top only. With bsNone the
        // pen already has the parent's colour, so only bsSingle has to change it.
        if (FBorderStyle == bsSingle) C->Pen()->SetColor(Parent()->Color());
        C->Polyline({{1, H - 2}, {1, 1}, {W - 1, 1}});
    }
}

void TVazDateTimePicker::HandleWMNCPaint(TMessage& Message) {
    // The platform's frame comes first, so that the own lines end up on top of it.
    TDateTimePicker::WndProc(Message);
    // The constructor turns Ctl3D on, so the plain frame appears only after it has been turned off
    // and a border colour given.
    if (!Ctl3D() && FBorderColor != clNone && HandleAllocated()) {
        TWindowCanvas WC(Handle());
        DrawFlatFrame(WC.Canvas());
    }
    if (!Enabled() && Themed() && !FDisabledBorder) DrawControl();
    if ((FFocusBorderColor != clNone && HandleAllocated() && GetFocus() == Handle()) || FBorderColor != clNone)
        DrawControl();
    Message.Result = 0;
}

void TVazDateTimePicker::HandleWindowMessage(TMessage& Message) {
    if (Message.Msg == WM_NCPAINT) {
        // The handler has already called the base class, so returning here keeps the message from
        // being processed twice.
        HandleWMNCPaint(Message);
        return;
    }
    if (Message.Msg == CM_CTL3DCHANGED) Repaint3D();
    TDateTimePicker::WndProc(Message);
}

void TVazDateTimePicker::Paint() {
    TDateTimePicker::Paint();
    // With the 3D look and no metro style, the platform's picture stays as it is.
    if (Ctl3D() && !MetroActive()) return;
    // (The platform is Windows 10, so the Vista-or-later test passes.)
    TCanvas* C = Canvas();
    // A picker for times shows up-down arrows instead of a drop button, so no button face is
    // painted over them.
    if (MetroActive() && Kind() != dtkTime) {
        // Common controls 6 without active visual styles.
        const TRect CR = ClientRect();
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        // Wipes the platform's button with the picker's own colour before the new face is drawn.
        // With a client width of 100 and a button width of 19 this covers 79 to 98, leaving four
        // pixels free at top and bottom.
        C->FillRect({CR.Right - FButtonWidth - 2, 4, CR.Right - 2, Height() - 4});
        DrawButtonFace(C);
    }
    DrawControl();
}

void TVazDateTimePicker::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TDateTimePicker::MouseMove(Shift, X, Y);
    const bool Hover = X > Width() - FButtonWidth && X < Width();
    // Repaints only when the pointer enters or leaves the button strip, not on every move.
    if (Hover != FButtonHover) {
        FButtonHover = Hover;
        Invalidate();
    }
}

void TVazDateTimePicker::MouseEnter() {
    TDateTimePicker::MouseEnter();
    if (Designing()) return;
    // Set before DrawControl, which reads it to choose between the raised and the plain button.
    if (Enabled()) FMouseInControl = true;
    DrawControl();
    if (FIsWinXP) Invalidate();
}

void TVazDateTimePicker::MouseLeave() {
    TDateTimePicker::MouseLeave();
    if (Designing()) return;
    // Both flags are reset before drawing, so the redraw already shows the picker without the
    // mouse.
    if (Enabled()) FMouseInControl = false;
    FButtonHover = false;
    DrawControl();
    if (FIsWinXP) Invalidate();
}

void TVazDateTimePicker::DoEnter() {
    if (!Designing()) {
        FHasFocus = true;
        // Drawn before the base call, so the new look is in place when an OnEnter handler runs.
        DrawControl();
    }
    TDateTimePicker::DoEnter();
}

void TVazDateTimePicker::DoExit() {
    if (!Designing()) {
        FHasFocus = false;
        // Repaints on leaving as well, ahead of the base call that raises OnExit.
        DrawControl();
    }
    TDateTimePicker::DoExit();
}
