/*
 * Draws the classic two-tone edges and the dotted focus rectangle. DrawEdge maps a logical
 * rectangle to surface pixels and hands it to PaintEdge, which paints the outer border, the inner
 * border and the middle from the outside in, with PaintPixels filling the strips. The frame
 * controls use PaintEdge and PaintPixels directly, with rectangles already in surface pixels.
 * DrawFocusRect collects single pixels and inverts them in one raster operation.
 */
#include "graphics/GdiControls.h"

#include "Edges.h"
#include "Raster.h"
#include "graphics/Colors.h"

#include <algorithm>

namespace detail {

void PaintPixels(TDeviceContext& dc, const TRect& rect, TColor color) {
    if (rect.IsEmpty()) return;
    TRaster(dc).FillRegion(TPixelRegion(rect), TLogBrush{BS_SOLID, ColorToRGB(color), 0});
}

namespace {

struct TBorderColors {
    TColor TopLeft;
    TColor BottomRight;
};

// Mono wins over flat, and flat over soft. Soft exchanges the two light shades of a raised edge,
// or the two dark shades of a sunken one, between the outer and inner border.
TBorderColors OuterColors(Cardinal edge, Cardinal flags) {
    if (flags & BF_MONO) return {clWindowFrame, clWindowFrame};
    if (flags & BF_FLAT) return {clBtnShadow, clBtnShadow};
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER) return {soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    return {soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
}

TBorderColors InnerColors(Cardinal edge, Cardinal flags) {
    if (flags & BF_MONO) return {clWindow, clWindow};
    if (flags & BF_FLAT) return {clBtnFace, clBtnFace};
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDINNER) return {soft ? cl3DLight : clBtnHighlight, clBtnShadow};
    return {soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
}

// One one-pixel border on the sides of `flags`; the rectangle shrinks on them.
void PaintBorder(TDeviceContext& dc, TRect& r, const TBorderColors& colors, Cardinal flags) {
    if (flags & BF_LEFT) PaintPixels(dc, {r.Left, r.Top, r.Left + 1, r.Bottom}, colors.TopLeft);
    if (flags & BF_TOP) PaintPixels(dc, {r.Left, r.Top, r.Right, r.Top + 1}, colors.TopLeft);
    // Right and bottom come after left and top, so the top-right and bottom-left corner pixels end
    // in the bottom-right colour.
    if (flags & BF_RIGHT) PaintPixels(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, colors.BottomRight);
    if (flags & BF_BOTTOM) PaintPixels(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, colors.BottomRight);
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_RIGHT) --r.Right;
    if (flags & BF_BOTTOM) --r.Bottom;
}

} // namespace

// Answers what is left inside the borders: 0..10 with both borders on all sides becomes 2..8.
TRect PaintEdge(TDeviceContext& dc, const TRect& rect, Cardinal edge, Cardinal flags) {
    TRect r = rect;
    if (edge & BDR_OUTER) PaintBorder(dc, r, OuterColors(edge, flags), flags);
    if (edge & BDR_INNER) PaintBorder(dc, r, InnerColors(edge, flags), flags);
    if (flags & BF_MIDDLE) PaintPixels(dc, r, (flags & BF_MONO) ? clWindow : clBtnFace);
    return r;
}

} // namespace detail

namespace winapi {

bool DrawFocusRect(HDC dc, const TRect& rect) {
    if (!dc) return false;
    TRect r = dc->AreaOnSurface(rect);
    if (r.IsEmpty()) return true;
    // Every other pixel of the outline, only where the clip shows it; the
    // corners, met twice, invert once.
    const TRect limit = dc->EffectiveClip().Box();
    detail::TPixelCollector dots(limit);
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) dots.Add(x, y);
    };
    // Limiting the loops to the clip, with one pixel to spare, keeps a huge rectangle from costing
    // more than the visible part.
    const int fromX = std::max(r.Left, limit.Left - 1), toX = std::min(r.Right, limit.Right + 1);
    const int fromY = std::max(r.Top, limit.Top - 1), toY = std::min(r.Bottom, limit.Bottom + 1);
    for (int x = fromX; x < toX; ++x) {
        dot(x, r.Top);
        dot(x, r.Bottom - 1);
    }
    for (int y = fromY; y < toY; ++y) {
        dot(r.Left, y);
        dot(r.Right - 1, y);
    }
    // Inverting means that a second call with the same rectangle and clip restores the pixels.
    detail::TRaster(*dc).ApplyRop(dots.Region(), R2_NOT, 0);
    return true;
}

bool DrawEdge(HDC dc, TRect& rect, Cardinal edge, Cardinal flags) {
    if (!dc || (flags & BF_DIAGONAL)) return false;
    const TRect area = dc->AreaOnSurface(rect);
    if (!area.IsEmpty()) detail::PaintEdge(*dc, area, edge, flags);
    // The caller's rectangle is in logical units, so the surface rectangle PaintEdge returns
    // cannot be used here. Both borders on all sides move each side by 2.
    if (flags & BF_ADJUST) {
        // One unit per border drawn, on the sides drawn.
        const Integer width = ((edge & BDR_OUTER) ? 1 : 0) + ((edge & BDR_INNER) ? 1 : 0);
        if (flags & BF_LEFT) rect.Left += width;
        if (flags & BF_TOP) rect.Top += width;
        if (flags & BF_RIGHT) rect.Right -= width;
        if (flags & BF_BOTTOM) rect.Bottom -= width;
    }
    return true;
}

} // namespace winapi
