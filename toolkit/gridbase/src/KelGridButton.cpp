// The grid button: states, groups, colour schemes, painting and layout.

#include "gridbase/KelGridButton.h"

#include "graphics/GdiBlit.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "rtl/ClassBuilder.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Messages.h"

#include <cmath>

using namespace winapi;

namespace {

// Width in pixels of the strip at the right edge that opens the menu. The hit test in MouseDown
// and the drawing in Paint share it, so they must change together.
constexpr Integer DropDownWidth = 12;

// One colour scheme. The colours come in pairs, start and end of a gradient; an end of clNone asks
// for a plain fill. SetLook copies a row into the button's fields.
struct TLook {
    TColor Color, ColorTo, ColorHot, ColorHotTo, ColorDown, ColorDownTo, ColorChecked, ColorCheckedTo, BorderDown,
        BorderHot;
};

// Indexed by SetLook, whose range check of 0 to 6 must follow the number of rows. Row 0 is the one
// drawn with rounded corners, and AdaptToTheme picks from rows 1 to 4, so the order is fixed.
constexpr TLook Looks[7] = {
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080},
};

// A TColor keeps red in the lowest byte, then green, then blue, so shifts 0, 8 and 16 pick them in
// that order. For 0xFDEADA the red channel is 0xDA.
Integer Channel(TColor C, Integer Shift) { return (C >> Shift) & 0xFF; }

// A filled rectangle, framed in Frame (in the fill colour when none).
void SolidBox(TCanvas* C, const TRect& R, TColor Fill, TColor Frame) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    // Rectangle always outlines with the pen, so a box without a frame needs the pen in the fill
    // colour; otherwise the pen's previous colour would show.
    C->Pen()->SetColor(Frame == clNone ? Fill : Frame);
    C->Rectangle(R);
}

// Every flat background goes through here: a plain box when there is no end colour, otherwise
// sixteen bands running from top to bottom.
void Fill(TCanvas* C, const TRect& R, TColor From, TColor To, TColor Frame) {
    if (To == clNone)
        SolidBox(C, R, From, Frame);
    else
        DrawButtonGradient(C, From, To, false, R, 16, Frame);
}

} // namespace

void DrawButtonGradient(TCanvas* Canvas, TColor From, TColor To, bool Horizontal, const TRect& Rect, Integer Steps,
                        TColor Border) {
    // Keeps the divisions below from dividing by zero.
    if (Steps <= 0) Steps = 1;
    // System colours such as clBtnFace are indexes, not RGB values, and must be resolved before
    // their channels can be mixed.
    const TColor F = ColorToRGB(From), T = ColorToRGB(To);
    const Integer Span = Horizontal ? Rect.Width() : Rect.Height();
    // Each band is one pixel larger than its rounded share, so rounding leaves no gaps; the next
    // band paints over the surplus. A height of 23 in 16 steps gives bands of 1 + 1 = 2 pixels
    // starting at 0, 1, 3, 4, 6 and so on. The last starts at 22 and is cut off at the edge by
    // std::min.
    const Integer Band = Integer(std::lround(Double(Span) / Steps)) + 1;
    Canvas->Brush()->SetStyle(bsSolid);
    for (Integer I = 0; I < Steps; ++I) {
        auto Mix = [&](Integer Shift) {
            const Integer A = Channel(F, Shift), B = Channel(T, Shift);
            // The mix starts exactly at From and stops one step short of To: from 0 to 160 in 16
            // steps, the last band gets 150. B - A is signed, so a channel may also fall.
            return A + Integer(std::lround(Double(I) * (B - A) / Steps));
        };
        Canvas->Brush()->SetColor(Mix(0) | (Mix(8) << 8) | (Mix(16) << 16));
        const Integer Start = Integer(std::lround(Double(I) * Span / Steps));
        TRect Band_ = Horizontal ? TRect{Rect.Left + Start, Rect.Top, std::min(Rect.Left + Start + Band, Rect.Right),
                                         Rect.Bottom}
                                 : TRect{Rect.Left, Rect.Top + Start, Rect.Right,
                                         std::min(Rect.Top + Start + Band, Rect.Bottom)};
        Canvas->FillRect(Band_);
    }
    if (Border != clNone) {
        // The clear brush makes Rectangle draw just the outline and leaves the bands visible.
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Pen()->SetColor(Border);
        Canvas->Rectangle(Rect);
    }
}

// ---- TKelGridButton -----------------------------------------------------------------------------------

const TClassInfo& TKelGridButton::StaticClassInfo() {
    using C = TKelGridButton;
    // Default does not set a property; it names the value that streaming may leave out. Each one
    // therefore has to equal what a new button starts with, or a saved form would load
    // differently.
    static const TClassInfo Info = TClassBuilder<C, TGraphicControl>()
                                       .Property(u"Flat", &C::Flat, &C::SetFlat)
                                       .Default(true)
                                       .Property(u"Shaded", &C::Shaded, &C::SetShaded)
                                       .Default(true)
                                       .Property(u"ShowCaption", &C::ShowCaption, &C::SetShowCaption)
                                       .Default(true)
                                       .Property(u"Spacing", &C::Spacing, &C::SetSpacing)
                                       .Default(4)
                                       .Property(u"Margin", &C::Margin, &C::SetMargin)
                                       .Default(-1)
                                       .Property(u"Style", &C::Style, &C::SetStyle)
                                       .Default(tasButton)
                                       .Property(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
                                       .Default(0)
                                       .Property(u"Down", &C::Down, &C::SetDown)
                                       .Default(false)
                                       .Property(u"AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
                                       .Default(false)
                                       .Property(u"Rounded", &C::Rounded, &C::SetRounded)
                                       .Default(false)
                                       .Property(u"DropDownButton", &C::DropDownButton, &C::SetDropDownButton)
                                       .Default(false)
                                       .Property(u"AutoThemeAdapt", &C::AutoThemeAdapt, &C::SetAutoThemeAdapt)
                                       .Default(false)
                                       .Property(u"AutoXPStyle", &C::AutoXPStyle, &C::SetAutoXPStyle)
                                       .Default(false)
                                       .Property(u"OnDropDown", &C::OnDropDown,
                                                 [](auto& O, TNotifyEvent E) { O.OnDropDown = std::move(E); })
                                       .Property(u"ColorTo", TypeInfo_TColor(), &C::ColorTo, &C::SetColorTo)
                                       .Default(clNone)
                                       .Property(u"ColorHot", TypeInfo_TColor(), &C::ColorHot, &C::SetColorHot)
                                       .Default(0xCAC7C7)
                                       .Property(u"ColorHotTo", TypeInfo_TColor(), &C::ColorHotTo, &C::SetColorHotTo)
                                       .Default(clNone)
                                       .Property(u"ColorDown", TypeInfo_TColor(), &C::ColorDown, &C::SetColorDown)
                                       .Default(0xD8D3D2)
                                       .Property(u"ColorDownTo", TypeInfo_TColor(), &C::ColorDownTo,
                                                 &C::SetColorDownTo)
                                       .Default(clNone)
                                       .Property(u"ColorChecked", TypeInfo_TColor(), &C::ColorChecked,
                                                 &C::SetColorChecked)
                                       .Default(0x808080)
                                       .Property(u"ColorCheckedTo", TypeInfo_TColor(), &C::ColorCheckedTo,
                                                 &C::SetColorCheckedTo)
                                       .Default(clNone)
                                       .Property(u"BorderColor", TypeInfo_TColor(), &C::BorderColor,
                                                 &C::SetBorderColor)
                                       .Default(clNone)
                                       .Property(u"BorderDownColor", TypeInfo_TColor(), &C::BorderDownColor,
                                                 &C::SetBorderDownColor)
                                       .Default(clNone)
                                       .Property(u"BorderHotColor", TypeInfo_TColor(), &C::BorderHotColor,
                                                 &C::SetBorderHotColor)
                                       .Default(clNone)
                                       .Property(u"Layout", &C::Layout, &C::SetLayout)
                                       .Default(blGlyphLeft)
                                       .Property(u"DropDownMenu", &C::DropDownMenu, &C::SetDropDownMenu)
                                       .Property(u"Glyph", &C::Glyph, &C::SetGlyph)
                                       .Property(u"GlyphHot", &C::GlyphHot, &C::SetGlyphHot)
                                       .Property(u"GlyphDown", &C::GlyphDown, &C::SetGlyphDown)
                                       .Property(u"GlyphDisabled", &C::GlyphDisabled, &C::SetGlyphDisabled)
                                       .Property(u"OnMouseEnter", [](const C& O) { return O.OnMouseEnter; },
                                                 [](C& O, TNotifyEvent E) { O.OnMouseEnter = std::move(E); })
                                       .Property(u"OnMouseLeave", [](const C& O) { return O.OnMouseLeave; },
                                                 [](C& O, TNotifyEvent E) { O.OnMouseLeave = std::move(E); })
                                       .Build();
    return Info;
}

// All five bitmaps exist from the start, so the rest of the class tests them with Empty() and
// needs no null checks.
TKelGridButton::TKelGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()), FGlyphDisabled(std::make_unique<TBitmap>()),
      FGlyphHot(std::make_unique<TBitmap>()), FGlyphDown(std::make_unique<TBitmap>()),
      FGlyphShade(std::make_unique<TBitmap>()) {
    SetBounds(Left(), Top(), 22, 23);
    // It clicks itself (a press on the drop-down part is no click).
    SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks});
    SetColor(clBtnFace);
    SetParentFont(true);
    // A glyph edited in place, without going through SetGlyph, repaints the button as well.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

// The handler captures this. It is detached before the members are destroyed, so a late change of
// the bitmap cannot call into a button that is going away.
TKelGridButton::~TKelGridButton() { FGlyph->OnChange = nullptr; }

void TKelGridButton::SetLayout(TButtonLayout Value) { SetAndInvalidate(FLayout, Value); }

void TKelGridButton::SetMargin(Integer Value) {
    // -1 is the lowest value with a meaning: CalcButtonLayout then centres the content. Anything
    // below is ignored.
    if (Value < -1) return;
    SetAndInvalidate(FMargin, Value);
}

void TKelGridButton::SetStyle(TKelGridButtonStyle Value) {
    FStyle = Value;
    Invalidate();
}

void TKelGridButton::SetGroupIndex(Integer Value) {
    if (FGroupIndex == Value) return;
    FGroupIndex = Value;
    // Announces the button to its new group: if it is down, a sibling that is also down comes up,
    // and the siblings take over its AllowAllUp.
    UpdateExclusive();
}

void TKelGridButton::SetAllowAllUp(bool Value) {
    if (FAllowAllUp == Value) return;
    FAllowAllUp = Value;
    // The setting belongs to the whole group, so the broadcast carries it to the siblings.
    UpdateExclusive();
}

void TKelGridButton::SetDown(bool Value) {
    // A plain button outside any group has no lasting down state, so a request for one becomes a
    // request for up.
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    if (FStyle == tasCheck) {
        // The check style bypasses the group rules below and keeps its state in FDown alone; Paint
        // derives the pressed look from that.
        FDown = Value;
        Repaint();
        return;
    }
    // A button that is down in a group without AllowAllUp refuses to come up here. It rises only
    // when a sibling goes down, through CM_BUTTONPRESSED, which writes FDown directly.
    if (Value == FDown || (FDown && !FAllowAllUp)) return;
    FDown = Value;
    if (Value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
        // FDown must be set before this, because the siblings ask the sender's Down() while they
        // handle the message.
        UpdateExclusive();
    } else {
        FState = bsUp;
        Repaint();
    }
}

void TKelGridButton::SetShaded(bool Value) {
    FShaded = Value;
    // During loading the glyph may not have been read yet, so the shade is left to Loaded.
    if (Value && !ComponentState().Contains(csLoading)) GenerateShade();
}

void TKelGridButton::SetAutoThemeAdapt(bool Value) {
    FAutoThemeAdapt = Value;
    if (Value) AdaptToTheme();
}

void TKelGridButton::SetDropDownMenu(TPopupMenu* Value) {
    if (FDropDownMenu == Value) return;
    // The menu is not owned by the button. Free notification lets Notification clear the pointer
    // when the menu is destroyed, and the old menu must be released from it before the pointer
    // changes.
    if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TKelGridButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // Without this, the next press on the drop-down strip would use a destroyed menu.
    if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

void TKelGridButton::SetLook(Integer Value) {
    // An unknown index leaves the present colours alone.
    if (Value < 0 || Value > 6) return;
    FLook = Value;
    const TLook& L = Looks[Value];
    SetColor(L.Color);
    // These fields are written directly rather than through their setters, with a single
    // Invalidate at the end for the lot.
    FColorTo = L.ColorTo;
    FColorHot = L.ColorHot;
    FColorHotTo = L.ColorHotTo;
    FColorDown = L.ColorDown;
    FColorDownTo = L.ColorDownTo;
    FColorChecked = L.ColorChecked;
    FColorCheckedTo = L.ColorCheckedTo;
    FBorderDownColor = L.BorderDown;
    FBorderHotColor = L.BorderHot;
    FBorderColor = clNone;
    FRounded = Value == 0;
    // The gradient and hot colours are used only by the flat branch of Paint, so choosing a look
    // also makes the button flat.
    FFlat = true;
    Invalidate();
}

// The themes' colour scheme names ("NormalColor", "HomeStead", "Metallic")
// would pick 1 to 3; no theme is ever active here.
Integer TKelGridButton::ThemeLookIndex() { return 0; }

// Maps schemes 1 to 3 to rows 2 to 4. ThemeLookIndex returns 0, so the default branch runs and row
// 1, based on the system's button face, is applied.
void TKelGridButton::AdaptToTheme() {
    switch (ThemeLookIndex()) {
    case 1: SetLook(2); break;
    case 2: SetLook(3); break;
    case 3: SetLook(4); break;
    default: SetLook(1); break;
    }
}

void TKelGridButton::SetGlyph(const TBitmap* Value) {
    FGlyph->Assign(Value);
    // A disabled picture that was set explicitly is kept; one is derived from the glyph only when
    // there is none.
    if (FGlyphDisabled->Empty() && !FGlyph->Empty()) {
        // Grey from the brightness: (round((R + G + B) / 3) div 2) + 96.
        FGlyphDisabled->Assign(FGlyph.get());
        TCanvas* C = FGlyphDisabled->Canvas();
        for (Integer Y = 0; Y < FGlyphDisabled->Height(); ++Y)
            for (Integer X = 0; X < FGlyphDisabled->Width(); ++X) {
                const TColor P = ColorToRGB(C->Pixels(X, Y));
                // Red 200, green 100 and blue 60 average 120, and 120 / 2 + 96 = 156, or 0x9C in
                // all three channels. Black gives 96 and white 127 + 96 = 223, so the result
                // always fits a byte and the picture loses contrast at both ends.
                const Integer G = Integer(std::lround((Channel(P, 0) + Channel(P, 8) + Channel(P, 16)) / 3.0)) / 2 + 96;
                C->SetPixels(X, Y, G | (G << 8) | (G << 16));
            }
    }
    Invalidate();
}

// A grey silhouette of the glyph: every pixel that is not the glyph's
// transparent colour (its bottom-left pixel) becomes $808080.
void TKelGridButton::GenerateShade() {
    // An empty glyph has no bottom-left pixel to take the transparent colour from.
    if (FGlyph->Empty()) return;
    const Integer W = FGlyph->Width(), H = FGlyph->Height();
    FGlyphShade->SetSize(W, H);
    TCanvas* Src = FGlyph->Canvas();
    TCanvas* Dst = FGlyphShade->Canvas();
    const TColor Transparent = Src->Pixels(0, H - 1);
    for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X)
            Dst->SetPixels(X, Y, Src->Pixels(X, Y) == Transparent ? clBlack : TColor(0x808080));
    // Black marks the background and the silhouette is grey, so black can be declared transparent
    // without making holes in the shape.
    FGlyphShade->SetTransparentColor(clBlack);
    FGlyphShade->SetTransparent(true);
}

void TKelGridButton::Loaded() {
    TGraphicControl::Loaded();
    // The glyph has been read by now, which SetShaded could not rely on during loading.
    if (FShaded) GenerateShade();
    // Applied again after loading, since colours read after the AutoThemeAdapt property would have
    // replaced those of the look.
    if (FAutoThemeAdapt) AdaptToTheme();
}

std::unique_ptr<TControlActionLink> TKelGridButton::CreateActionLink() {
    // The plain control link knows nothing of Down and GroupIndex; this one carries an action's
    // Checked and GroupIndex over to the button.
    return std::make_unique<TKelGridButtonActionLink>(this);
}

// The message carries the sending button as a TObject; receivers check its
// type, so buttons of other kinds in the same parent never misread it.
void TKelGridButton::UpdateExclusive() {
    // Group 0 means the button stands alone, and without a parent there are no siblings to tell.
    if (FGroupIndex == 0 || !Parent()) return;
    // The cast to TObject* matters: the receiver turns LParam back into a TObject*, so the address
    // sent must be that of the same base.
    TMessage Message{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(static_cast<TObject*>(this)), 0};
    Parent()->Broadcast(Message);
}

// Asks where the cursor really is and brings the hot state into line. This is needed because
// leaving is ignored during a drag and entering is ignored while any control holds the capture.
void TKelGridButton::UpdateTracking() {
    if (!FFlat || !Enabled()) return;
    TPoint P;
    GetCursorPos(P);
    TControl* Under = FindDragTarget(P, true);
    if (Under == this)
        DoMouseEnter();
    else
        DoMouseLeave();
}

void TKelGridButton::DoMouseEnter() {
    // While a control has the mouse captured, buttons the pointer passes over must not light up.
    if (FMouseInControl || !Enabled() || GetCaptureControl()) return;
    FMouseInControl = true;
    Repaint();
}

void TKelGridButton::DoMouseLeave() {
    // A button being pressed stays hot even with the pointer outside; MouseUp settles it through
    // UpdateTracking once the drag is over.
    if (!FMouseInControl || !Enabled() || FDragging) return;
    FMouseInControl = false;
    Invalidate();
}

void TKelGridButton::Click() { TGraphicControl::Click(); }

void TKelGridButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    // With a width of 22 the strip covers X from 10 upwards.
    if (FDropDownButton && X >= Width() - DropDownWidth) {
        FState = bsUp;
        // The event comes before the menu opens, so a handler can still fill or change the menu.
        if (OnDropDown) OnDropDown(this);
        if (FDropDownMenu) {
            const TPoint At = ClientToScreen({0, Height()});
            FDropDownMenu->Popup(At.X, At.Y);
        }
        // FDragging stays false, so the matching MouseUp returns early and the strip causes no
        // Click.
        return;
    }
    // A group button that is already down keeps its exclusive look while it is pressed.
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = bsDown;
        Repaint();
    }
    // Marks a press that began on the button proper; MouseMove and MouseUp act on it.
    FDragging = true;
}

void TKelGridButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (FDragging) {
        const bool Inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
        // Away from the button, the look returns to its resting state, exclusive when down and up
        // otherwise, which shows that a release there will not click. A check button that is down
        // keeps the pressed look throughout.
        TButtonState NewState = FDown ? bsExclusive : bsUp;
        if (!FDown && Inside) NewState = bsDown;
        if (FStyle == tasCheck && FDown) NewState = bsDown;
        // Repaints on a change of state, not on every mouse move.
        if (NewState != FState) {
            FState = NewState;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        // Picks up the hot state when no enter message took effect, for instance because a control
        // held the capture at that moment.
        UpdateTracking();
    }
}

void TKelGridButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // Ignores releases whose press began elsewhere, on the drop-down strip, or with another mouse
    // button.
    if (!FDragging) return;
    // Must be cleared before UpdateTracking below, as DoMouseLeave does nothing during a drag.
    FDragging = false;
    const bool Inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (FStyle == tasCheck) {
            FDown = !FDown;
            FState = bsUp;
        }
        if (Inside) Invalidate();
    } else if (Inside) {
        // SetDown may refuse, when the button is the one down in a group without AllowAllUp; it
        // then stays down, but Click still follows.
        SetDown(!FDown);
        if (FDown) Repaint();
    } else {
        if (FDown) FState = bsExclusive;
        Repaint();
    }
    // Comes after the state change, so an OnClick handler reads the new Down.
    if (Inside) Click();
    UpdateTracking();
}

void TKelGridButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_BUTTONPRESSED: {
        auto* Sender = dynamic_cast<TKelGridButton*>(reinterpret_cast<TObject*>(Message.LParam));
        // Compares group numbers because the broadcast reaches all of the parent's controls, the
        // sender included.
        if (!Sender || Sender == this || Integer(Message.WParam) != FGroupIndex) return;
        if (Sender->Down() && FDown) {
            // Written directly: SetDown would refuse to raise this button when AllowAllUp is off.
            FDown = false;
            FState = bsUp;
            if (auto* Link = dynamic_cast<TKelGridButtonActionLink*>(ActionLink()))
                if (auto* Action = dynamic_cast<TCustomAction*>(Link->Action())) Action->SetChecked(false);
            Invalidate();
        }
        // Assigned to the field, not through SetAllowAllUp, which would broadcast again in reply
        // to a broadcast.
        FAllowAllUp = Sender->AllowAllUp();
        return;
    }
    case CM_MOUSEENTER:
        TGraphicControl::WndProc(Message);
        // A nonzero LParam names a child control the message is about; zero means this button
        // itself. The other conditions match those of DoMouseEnter.
        if (Message.LParam == 0 && !FMouseInControl && Enabled() && !GetCaptureControl()) {
            FMouseInControl = true;
            Repaint();
        }
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::WndProc(Message);
        if (Message.LParam == 0 && FMouseInControl && Enabled() && !FDragging) {
            FMouseInControl = false;
            Invalidate();
        }
        return;
    case CM_ENABLEDCHANGED:
        TGraphicControl::WndProc(Message);
        // Does nothing while the button is disabled, but on enabling it finds the pointer that may
        // already rest on the button.
        UpdateTracking();
        Repaint();
        return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_SYSCOLORCHANGE:
        TGraphicControl::WndProc(Message);
        Invalidate();
        return;
    case WM_LBUTTONDBLCLK:
        TGraphicControl::WndProc(Message);
        if (FDown && OnDblClick) OnDblClick(this);
        return;
    case CM_DIALOGCHAR:
        // The parent must be showing too, so a button on a hidden page does not answer to its
        // accelerator.
        if (IsAccel(Word(Message.WParam), Caption()) && Enabled() && Visible() && Parent() && Parent()->Showing()) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(Message);
}

// ---- Painting -----------------------------------------------------------------------------------------

void TKelGridButton::CalcButtonLayout(const TRect& Client, TPoint& GlyphPos, TRect& TextBounds) {
    // Right-to-left reading swaps the two sideways layouts; glyph above or below the text is
    // unaffected.
    TButtonLayout Layout = FLayout;
    if (UseRightToLeftReading()) {
        if (Layout == blGlyphLeft)
            Layout = blGlyphRight;
        else if (Layout == blGlyphRight)
            Layout = blGlyphLeft;
    }
    const String Text = FShowCaption ? Caption() : String();
    TSize TextSize{0, 0};
    if (!Text.empty()) {
        TRect R{0, 0, Client.Width(), 0};
        Canvas()->Font()->Assign(Font());
        // DT_CALCRECT measures without drawing and writes the size into R. The font has to be on
        // the canvas first, or the wrong one would be measured.
        DrawText(Canvas()->Handle(), Text, R, DT_CALCRECT | DT_SINGLELINE);
        TextSize = {R.Width(), R.Height()};
    }
    const TSize GlyphSize{FGlyph->Empty() ? 0 : FGlyph->Width(), FGlyph->Empty() ? 0 : FGlyph->Height()};
    // The sums below run along one axis, the one on which glyph and text follow each other: the
    // width for left and right, the height for top and bottom.
    const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    const Integer ClientSize = Horizontal ? Client.Width() : Client.Height();
    const Integer GlyphMain = Horizontal ? GlyphSize.cx : GlyphSize.cy;
    const Integer TextMain = Horizontal ? TextSize.cx : TextSize.cy;
    Integer Spacing = FSpacing, Margin = FMargin;
    // With only a glyph or only a text there is nothing to separate.
    if (Text.empty() || GlyphMain == 0) Spacing = 0;
    const Integer Free = ClientSize - GlyphMain - TextMain;
    // Shares out the free space. In a width of 80, a glyph of 16 and a text of 30 leave 34. With
    // spacing 4 the margin is (34 - 4 + 1) / 2 = 15, so the glyph starts at 15 and the text at 35.
    // With both set to -1 each becomes 34 / 3 = 11. A margin of 5 with spacing -1 gives (34 - 5) /
    // 2 = 14.
    if (Margin == -1) {
        if (Spacing == -1)
            Margin = Spacing = Free / 3;
        else
            Margin = (Free - Spacing + 1) / 2;
    } else if (Spacing == -1) {
        Spacing = (Free - Margin) / 2;
    }
    // Centred across.
    GlyphPos = {(Client.Width() - GlyphSize.cx + 1) / 2, (Client.Height() - GlyphSize.cy + 1) / 2};
    TPoint TextPos{(Client.Width() - TextSize.cx + 1) / 2, (Client.Height() - TextSize.cy + 1) / 2};
    // Replaces the coordinate along the main axis and leaves the other one centred. The text is
    // placed from the glyph, so the glyph's position must be set first; right and bottom count
    // back from the far edge.
    switch (Layout) {
    case blGlyphLeft:
        GlyphPos.X = Margin;
        TextPos.X = GlyphPos.X + GlyphSize.cx + Spacing;
        break;
    case blGlyphRight:
        GlyphPos.X = Client.Width() - Margin - GlyphSize.cx;
        TextPos.X = GlyphPos.X - Spacing - TextSize.cx;
        break;
    case blGlyphTop:
        GlyphPos.Y = Margin;
        TextPos.Y = GlyphPos.Y + GlyphSize.cy + Spacing;
        break;
    case blGlyphBottom:
        GlyphPos.Y = Client.Height() - Margin - GlyphSize.cy;
        TextPos.Y = GlyphPos.Y - Spacing - TextSize.cy;
        break;
    }
    // A glyph alone is centred both ways, whatever the layout and margin say.
    if (Text.empty()) GlyphPos = {(Client.Width() - GlyphSize.cx) / 2, (Client.Height() - GlyphSize.cy) / 2};
    // Up to here the positions are relative to the client rectangle's corner; Paint passes
    // rectangles that do not start at zero.
    GlyphPos.X += Client.Left;
    GlyphPos.Y += Client.Top;
    TextBounds = {TextPos.X + Client.Left, TextPos.Y + Client.Top, TextPos.X + Client.Left + TextSize.cx,
                  TextPos.Y + Client.Top + TextSize.cy};
}

void TKelGridButton::DrawContent(TCanvas* C, TRect R, bool Hot, bool Pressed) {
    TPoint GlyphPos;
    TRect TextBounds;
    CalcButtonLayout(R, GlyphPos, TextBounds);
    TBitmap* G = FGlyph.get();
    // Later tests override earlier ones: disabled wins over pressed, and pressed over hot. A
    // picture that is missing leaves the previous choice in place.
    if (Hot && !Pressed && !Designing() && !FGlyphHot->Empty()) G = FGlyphHot.get();
    if (Pressed && !FGlyphDown->Empty()) G = FGlyphDown.get();
    if (!Enabled() && !FGlyphDisabled->Empty()) G = FGlyphDisabled.get();
    if (!G->Empty()) {
        if (Hot && FShaded && Enabled() && FState != bsDown && !FGlyphShade->Empty()) {
            // Two pixels down and right, so the glyph seems to float above its shadow. Without a
            // caption the offset is 0 and the glyph covers the shade.
            const Integer Off = Caption().empty() || !FShowCaption ? 0 : 2;
            C->Draw(GlyphPos.X + Off, GlyphPos.Y + Off, FGlyphShade.get());
        }
        G->SetTransparent(true);
        C->Draw(GlyphPos.X, GlyphPos.Y, G);
    }
    if (!FShowCaption || Caption().empty()) return;
    // Paint moves the whole content up and left by one pixel on a hot, unpressed button; this
    // moves the caption back, so the glyph alone is lifted.
    if (Hot && FShaded && FFlat) OffsetRect(TextBounds, 1, 1);
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsClear);
    if (!Enabled()) {
        // The highlight copy goes first, one pixel down and right, so that the shadow-coloured
        // text lies on top and looks engraved.
        TRect Shadow = TextBounds;
        OffsetRect(Shadow, 1, 1);
        C->Font()->SetColor(clBtnHighlight);
        DrawText(C->Handle(), Caption(), Shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        C->Font()->SetColor(clBtnShadow);
    }
    DrawText(C->Handle(), Caption(), TextBounds, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TKelGridButton::Paint() {
    TCanvas* C = Canvas();
    // Leaves the disabled state after re-enabling and recovers the look from FDown, which was kept
    // meanwhile.
    if (Enabled() && FState == bsDisabled) FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    if (!Enabled()) {
        FState = bsDisabled;
        // A button disabled in mid-press must not click when the mouse is released.
        FDragging = false;
    }
    TButtonState PaintState = FState;
    // A check button keeps its state in FDown while FState goes back to bsUp, so the pressed look
    // is restored here for painting only.
    if (FStyle == tasCheck && FDown) PaintState = bsDown;
    const bool Hot = FMouseInControl && Enabled() && !Designing();
    const bool CheckedDown = FStyle == tasCheck && FDown;
    TRect R = ClientRect();
    if (FFlat) {
        // Leaves a one pixel rim, in which the rounded frame is drawn further down.
        if (FBorderDownColor == clNone || FRounded) InflateRect(R, -1, -1);
        if (!Hot) {
            if (CheckedDown) {
                Fill(C, R, FColorChecked, FColorCheckedTo, FBorderDownColor);
            } else {
                // A rounded button gets no square frame from the fill; RoundRect draws its frame
                // afterwards.
                const TColor Frame = FRounded ? clNone : (FDown ? FBorderDownColor : FBorderColor);
                Fill(C, R, Color(), FColorTo, Frame);
            }
            if (FBorderColor != clNone) {
                C->Brush()->SetStyle(bsClear);
                C->Pen()->SetColor(FBorderColor);
                if (FRounded)
                    C->RoundRect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1, 8, 8);
                else
                    C->Rectangle(R);
            }
        } else {
            TColor From = FColorHot, To = FColorHotTo, Frame = FBorderHotColor;
            // Down colours are for a button being pressed. A check button that is merely checked
            // takes the checked colours below, until the mouse presses it and FState becomes
            // bsDown.
            if (PaintState == bsDown && !(CheckedDown && FState != bsDown)) {
                From = FColorDown;
                To = FColorDownTo;
                Frame = FBorderDownColor;
            }
            if (CheckedDown && FState != bsDown) {
                From = FColorChecked;
                To = FColorCheckedTo;
                Frame = FBorderDownColor;
            }
            Fill(C, R, From, To, FRounded ? clNone : Frame);
            if (FRounded && Frame != clNone) {
                C->Brush()->SetStyle(bsClear);
                C->Pen()->SetColor(Frame);
                C->RoundRect(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1, 8, 8);
            }
            if (FDropDownButton && Frame != clNone) {
                C->Pen()->SetColor(Frame);
                // The dividing line stands at the left edge of the drop-down strip and appears
                // only while the button is hot.
                C->MoveTo(R.Right - DropDownWidth, R.Top);
                C->LineTo(R.Right - DropDownWidth, R.Bottom);
            }
        }
        // Keeps the content off the frame.
        InflateRect(R, -1, -1);
    } else {
        // (Styled and themed push buttons would come first; neither is ever
        // active on this platform.)
        DrawFrameControl(C->Handle(), R, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT |
                             (PaintState == bsDown || PaintState == bsExclusive ? Cardinal(DFCS_PUSHED) : 0u));
    }
    // Paints the checked colours over the background of a group button that is down. A hot flat
    // button is left out, because this fill would hide its hot colours. Inflating by one undoes
    // the shrinking above, so the flat background is covered completely.
    if (FState == bsExclusive && !(FFlat && Hot)) {
        TRect E = R;
        InflateRect(E, 1, 1);
        Fill(C, E, FColorChecked, FColorCheckedTo, FDown ? FBorderDownColor : FBorderColor);
    }
    const bool Pressed = PaintState == bsDown;
    // A raised push button moves its content with the press; a flat one instead lifts it while
    // hot.
    if (Pressed && !FFlat) OffsetRect(R, 1, 1);
    if (Hot && FShaded && FFlat && !Pressed) OffsetRect(R, -1, -1);
    if (FDropDownButton) {
        const Integer Mid = Height() / 2;
        C->Pen()->SetColor(Font()->Color());
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Font()->Color());
        // A small triangle pointing down in the middle of the strip. At 22 by 23 its corners are
        // (14, 10), (18, 10) and (16, 12).
        C->Polygon({{Width() - 8, Mid - 1}, {Width() - 4, Mid - 1}, {Width() - 6, Mid + 1}});
        // Taken off before DrawContent, so glyph and caption are laid out beside the strip and not
        // under it.
        R.Right -= DropDownWidth;
    }
    // A group button that is down also uses its pressed glyph, though its state is bsExclusive and
    // not bsDown.
    DrawContent(C, R, Hot, Pressed || (FGroupIndex != 0 && FDown));
}

// ---- TKelGridButtonActionLink -------------------------------------------------------------------------

const TClassInfo& TKelGridButtonActionLink::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelGridButtonActionLink, TControlActionLink>().Build();
    return Info;
}

// The caption counts as linked only while both texts are equal, so a caption set by hand on the
// button is not overwritten by the action.
bool TKelGridButtonActionLink::IsCaptionLinked() const {
    return TControlActionLink::IsCaptionLinked() && CustomAction() &&
           FClient->Caption() == CustomAction()->Caption();
}

// A group with AllowAllUp is required because SetDown ignores Down in group 0 for a plain button
// and otherwise refuses to come up; the action and the button would then drift apart.
bool TKelGridButtonActionLink::IsCheckedLinked() const {
    return TControlActionLink::IsCheckedLinked() && FClient->GroupIndex() != 0 && FClient->AllowAllUp() &&
           CustomAction() && FClient->Down() == CustomAction()->Checked();
}

bool TKelGridButtonActionLink::IsGroupIndexLinked() const {
    return CustomAction() && FClient->GroupIndex() == CustomAction()->GroupIndex();
}

void TKelGridButtonActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) FClient->SetDown(Value);
}

void TKelGridButtonActionLink::SetGroupIndex(Integer Value) {
    // Goes through the setter, so joining the new group is announced to the siblings.
    if (IsGroupIndexLinked()) FClient->SetGroupIndex(Value);
}
