/*
 * Draws on a device context through a font, a pen and a brush that are selected into it only when
 * a drawing call needs them. FState holds one bit for the handle and one for each of the three
 * objects; a change to an object clears its bit, and RequiredState restores the bits a call asks
 * for before the winapi function runs. Calls that draw put that work between Changing and Changed,
 * so listeners hear of it before and after, while queries raise neither.
 */
#include "graphics/Canvas.h"

#include "graphics/GdiBlit.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiDraw.h"
#include "graphics/GdiText.h"
#include "graphics/Graphic.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"

const TClassInfo& TCanvas::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCanvas, TPersistent>().Build();
    return Info;
}

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()),
      FCopyMode(Integer(SRCCOPY)) {
    // A change only clears the bit; the new font reaches the context at the next call that
    // requires it, so several changes in a row cost one selection.
    FFont->OnChange = [this](TObject*) { FState &= ~csFontValid; };
    FPen->OnChange = [this](TObject*) { FState &= ~csPenValid; };
    FBrush->OnChange = [this](TObject*) { FState &= ~csBrushValid; };
}

TCanvas::~TCanvas() {
    // The context may outlive the canvas: take our objects out of it first.
    if (FHandle) Refresh();
}

winapi::HDC TCanvas::Handle() {
    // Drawing straight on the context uses the canvas's font, pen and brush.
    RequiredState(csHandleValid | csFontValid | csPenValid | csBrushValid);
    return FHandle;
}

// The old context gets stock objects back before it is let go, so it does not keep handles this
// canvas owns. For the new one only the handle bit is set, which makes font, pen and brush be
// selected afresh.
void TCanvas::SetHandle(winapi::HDC value) {
    if (value == FHandle) return;
    if (FHandle) Refresh();
    FHandle = value;
    FState = value ? unsigned(csHandleValid) : 0u;
}

// Brings the context up to date for the bits in required and leaves other stale bits alone. Raises
// EInvalidOperation when no context can be had.
void TCanvas::RequiredState(unsigned required) {
    unsigned missing = required & ~FState;
    if (!missing) return;
    // CreateHandle must leave its context in FHandle; a canvas that still has none cannot be drawn
    // on. The handle comes first because the steps below select into it.
    if ((missing & csHandleValid) || !FHandle) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation(u"Canvas does not allow drawing");
        FState |= csHandleValid;
    }
    if (missing & csFontValid) {
        winapi::SelectObject(FHandle, FFont->Handle());
        winapi::SetTextColor(FHandle, ColorToRGB(FFont->Color()));
        FState |= csFontValid;
    }
    if (missing & csPenValid) {
        winapi::SelectObject(FHandle, FPen->Handle());
        // The pen's mode travels with the pen bit, so a change of mode also has to go through the
        // pen's OnChange to reach the context.
        winapi::SetROP2(FHandle, PenModeToRop2(FPen->Mode()));
        FState |= csPenValid;
    }
    if (missing & csBrushValid) {
        winapi::SelectObject(FHandle, FBrush->Handle());
        TColor rgb = ColorToRGB(FBrush->Color());
        // A solid brush also paints text and pattern backgrounds; others leave them.
        if (FBrush->Style() == bsSolid) {
            winapi::SetBkColor(FHandle, rgb);
            winapi::SetBkMode(FHandle, OPAQUE);
        } else {
            // Background colour for a brush that is not solid is the inverse of its colour, kept
            // to 24 bits: white 0xFFFFFF gives 0, red 0x0000FF gives 0xFFFF00.
            winapi::SetBkColor(FHandle, ~rgb & 0xFFFFFF);
            winapi::SetBkMode(FHandle, TRANSPARENT);
        }
        FState |= csBrushValid;
    }
}

// Puts stock objects in place of the canvas's own and forgets that those were selected; the next
// drawing call selects them again. The context itself stays.
void TCanvas::Refresh() {
    if (FHandle) {
        winapi::SelectObject(FHandle, winapi::GetStockObject(BLACK_PEN));
        winapi::SelectObject(FHandle, winapi::GetStockObject(WHITE_BRUSH));
        winapi::SelectObject(FHandle, winapi::GetStockObject(SYSTEM_FONT));
    }
    FState &= csHandleValid;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// The position lives in the context, not in the canvas, so giving the canvas another handle also
// changes what this returns.
TPoint TCanvas::PenPos() {
    RequiredState(csHandleValid);
    TPoint p;
    winapi::GetCurrentPositionEx(FHandle, &p);
    return p;
}

TRect TCanvas::ClipRect() {
    RequiredState(csHandleValid);
    TRect r;
    winapi::GetClipBox(FHandle, r);
    return r;
}

TColor TCanvas::Pixels(Integer x, Integer y) {
    RequiredState(csHandleValid);
    return winapi::GetPixel(FHandle, x, y);
}

void TCanvas::SetPixels(Integer x, Integer y, TColor value) {
    Changing();
    RequiredState(csHandleValid | csPenValid);
    winapi::SetPixel(FHandle, x, y, ColorToRGB(value));
    Changed();
}

void TCanvas::MoveTo(Integer x, Integer y) {
    RequiredState(csHandleValid);
    winapi::MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(Integer x, Integer y) {
    Changing();
    // The brush is required for a line too, as it sets the background colour and mode that the
    // gaps of a broken pen use.
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::LineTo(FHandle, x, y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::Polyline(FHandle, points.data(), Integer(points.size()));
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::Polygon(FHandle, points.data(), Integer(points.size()));
    Changed();
}

void TCanvas::Rectangle(Integer x1, Integer y1, Integer x2, Integer y2) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::Rectangle(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::RoundRect(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::RoundRect(FHandle, x1, y1, x2, y2, x3, y3);
    Changed();
}

void TCanvas::Ellipse(Integer x1, Integer y1, Integer x2, Integer y2) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::Ellipse(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::Arc(Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4) {
    Changing();
    RequiredState(csHandleValid | csPenValid | csBrushValid);
    winapi::Arc(FHandle, x1, y1, x2, y2, x3, y3, x4, y4);
    Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    Changing();
    // The brush is handed over directly and no outline is drawn, so a stale pen can stay stale.
    RequiredState(csHandleValid | csBrushValid);
    winapi::FillRect(FHandle, rect, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    winapi::FrameRect(FHandle, rect, FBrush->Handle());
    Changed();
}

void TCanvas::FloodFill(Integer x, Integer y, TColor color, TFillStyle fillStyle) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    // With fsSurface the fill spreads over pixels of the given colour; otherwise it spreads until
    // it meets that colour.
    winapi::ExtFloodFill(FHandle, x, y, ColorToRGB(color),
                         fillStyle == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER);
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    Changing();
    RequiredState(csHandleValid | csBrushValid);
    winapi::DrawFocusRect(FHandle, rect);
    Changed();
}

void TCanvas::Draw(Integer x, Integer y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    // The handle must exist before the test below reads it. Changing comes after both tests, so a
    // call that draws nothing raises no events.
    RequiredState(csHandleValid);
    // An inverted rectangle is no room for a picture; the blit would mirror it.
    if (FHandle->IsInvertedOnSurface(rect)) return;
    Changing();
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    // Asking the source for its Handle creates its context if needed and selects its objects;
    // source must not be null.
    winapi::HDC sourceDC = source->Handle();
    winapi::StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), sourceDC, sourceRect.Left,
                       sourceRect.Top, sourceRect.Width(), sourceRect.Height(), Cardinal(FCopyMode));
    Changed();
}

// Builds the DT_ flags by using each enumerator's ordinal as the index into the table, so a member
// added to TTextFormats needs its flag at the same place, and the loop's end must follow the last
// member.
Cardinal TextFormatFlags(TTextFormat format) {
    // In the order of TTextFormats.
    static const Cardinal flags[] = {
        DT_BOTTOM,    DT_CALCRECT,   DT_CENTER,     DT_EDITCONTROL,  DT_END_ELLIPSIS,         DT_PATH_ELLIPSIS,
        DT_EXPANDTABS, DT_EXTERNALLEADING, DT_LEFT, DT_MODIFYSTRING, DT_NOCLIP,               DT_NOPREFIX,
        DT_RIGHT,     DT_RTLREADING, DT_SINGLELINE, DT_TOP,          DT_VCENTER,              DT_WORDBREAK,
        DT_HIDEPREFIX, DT_NOFULLWIDTHCHARBREAK, DT_PREFIXONLY, DT_TABSTOP, DT_WORD_ELLIPSIS, DT_COMPOSITED};
    Cardinal result = 0;
    for (int i = 0; i <= tfComposited; ++i) {
        if (format.Contains(TTextFormats(i))) result |= flags[i];
    }
    return result;
}

void TCanvas::TextOut(Integer x, Integer y, const String& text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    winapi::TextOut(FHandle, x, y, text);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, Integer x, Integer y, const String& text) {
    Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    Cardinal options = ETO_CLIPPED;
    // Unless the brush is clear, the rectangle is filled with the background colour before the
    // text. For a patterned brush that is the inverse colour set in RequiredState.
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    winapi::ExtTextOut(FHandle, x, y, options, &rect, text);
    Changed();
}

void TCanvas::TextRect(TRect& rect, const String& text, TTextFormat format) {
    // With tfCalcRect the text is measured into rect and nothing is painted, so the change events
    // are left out.
    const bool measuring = format.Contains(tfCalcRect);
    if (!measuring) Changing();
    RequiredState(csHandleValid | csFontValid | csBrushValid);
    winapi::DrawText(FHandle, text, rect, TextFormatFlags(format));
    if (!measuring) Changed();
}

TSize TCanvas::TextExtent(const String& text) {
    // Measuring depends on the font alone, so the brush is not brought up to date here.
    RequiredState(csHandleValid | csFontValid);
    TSize size;
    winapi::GetTextExtentPoint32(FHandle, text, size);
    return size;
}

Integer TCanvas::TextWidth(const String& text) { return TextExtent(text).cx; }
Integer TCanvas::TextHeight(const String& text) { return TextExtent(text).cy; }
