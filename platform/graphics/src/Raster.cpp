/*
 * Draws figures, paths and regions in surface pixels with the pen, brush, raster operation and
 * background mode held in the device context's state. Stroke picks by pen width between lines
 * gathered pixel by pixel and strokes made by cairo. On image surfaces, whole-pixel work ends in
 * ApplyRop, which clips for itself and writes the surface's memory directly; other surfaces, and
 * shapes that need cairo's own filling, go through the device context's cairo context. Direct
 * access to the memory has to sit between a flush and a dirty mark, or cairo and the pixels
 * disagree.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

#include "graphics/Colors.h"

namespace detail {

void SetSourceColor(cairo_t* cr, TColor color) {
    TColor rgb = ColorToRGB(color);
    cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

namespace {

// Dash patterns of one-pixel pens, in pixels: on, off, on, off ...
const std::vector<int>& PatternOf(Cardinal style) {
    // Entries at even positions are drawn and those at odd positions are gaps. Each pattern has an
    // even number of entries, so wrapping round to the start keeps that parity. An empty pattern
    // means a solid line, which callers test for with empty().
    static const std::vector<int> solid, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3}, alternate{1, 1};
    switch (style & PS_STYLE_MASK) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    case PS_ALTERNATE: return alternate;
    default: return solid;
    }
}

// Visits the pixels of the segment a→b without b, in order.
template <class Visit>
void StepLine(TPoint a, TPoint b, Visit visit) {
    // Bresenham's algorithm, with dy held negative so that one error term serves both axes. From
    // (0,0) to (3,1) the error starts at 2 and the pixels visited are (0,0), (1,0) and (2,1).
    // Leaving out b lets the next segment begin there without counting the shared vertex twice in
    // a dash pattern; equal ends visit nothing.
    int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    int x = a.X, y = a.Y;
    while (x != b.X || y != b.Y) {
        visit(x, y);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The segments of a figure: consecutive points, plus the closing segment.
template <class Visit>
void ForEachSegment(const TFigure& figure, Visit visit) {
    const auto& p = figure.Points;
    for (size_t i = 1; i < p.size(); ++i) visit(p[i - 1], p[i]);
    // No closing segment is added when the figure already ends at its start, or when it has just
    // two points and closing would only retrace the line.
    if (figure.Closed && p.size() > 2 && !(p.back() == p.front())) visit(p.back(), p.front());
}

// A binary raster operation (R2_BLACK 1 … R2_WHITE 16): the operation's
// number less one is the truth table of pen bit P and destination bit D.
uint32_t CombineRop2(Integer rop2, uint32_t pen, uint32_t dest) {
    // R2_XORPEN is 7, so the table is 6: bits 2 and 4 select the pixels' bits where exactly one of
    // pen and destination is set. R2_COPYPEN is 13, giving 12, which is the pen alone. The top
    // byte is combined as well, so the caller has to mask it off.
    const uint32_t table = uint32_t(rop2 - 1);
    uint32_t result = 0;
    if (table & 1) result |= ~pen & ~dest;
    if (table & 2) result |= ~pen & dest;
    if (table & 4) result |= pen & ~dest;
    if (table & 8) result |= pen & dest;
    return result;
}

void PaintRegion(cairo_t* cr, const TPixelRegion& region, TColor color) {
    if (region.IsEmpty()) return;
    cairo_new_path(cr);
    for (Integer i = 0; i < region.RectCount(); ++i) {
        TRect r = region.RectAt(i);
        cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    }
    SetSourceColor(cr, color);
    cairo_fill(cr);
}

} // namespace

TPixelRegion TPixelCollector::Region() const {
    TPixelRegion region;
    if (FRuns.empty()) return region;
    // Cairo merges overlapping and touching runs here in a single pass. The cast lets the result
    // be written into the local region, which nobody else holds yet.
    cairo_region_t* built = cairo_region_create_rectangles(FRuns.data(), int(FRuns.size()));
    cairo_region_union(const_cast<cairo_region_t*>(region.Native()), built);
    cairo_region_destroy(built);
    return region;
}

double TRaster::PenWidth() const {
    const TLogPen& pen = FDC.State().Pen;
    const double thinnest = FDC.ThinnestLine();
    // An alternate cosmetic pen ignores its width. Other pens are scaled and rounded, with
    // anything below 1.5 drawn as 1: a width of 3 becomes 1 at a scale of 0.4 and 8 at a scale of
    // 2.5.
    if ((pen.Style & PS_TYPE_MASK) == PS_COSMETIC && (pen.Style & PS_STYLE_MASK) == PS_ALTERNATE) return thinnest;
    double w = std::abs(pen.Width * FDC.ScaleX());
    return std::max(w < 1.5 ? 1 : std::round(w), thinnest);
}

bool TRaster::PenVisible() const { return (FDC.State().Pen.Style & PS_STYLE_MASK) != PS_NULL; }
bool TRaster::BrushVisible() const { return FDC.State().Brush.Style != BS_NULL; }

void TRaster::Stroke(const std::vector<TFigure>& figures) {
    if (!PenVisible() || figures.empty()) return;
    // Where the device's thinnest line is wider than one pixel, even a one-pixel pen takes the
    // wide route.
    if (PenWidth() <= 1) {
        StrokeThin(figures);
    } else {
        StrokeWide(figures);
    }
}

void TRaster::StrokeThin(const std::vector<TFigure>& figures) {
    const auto& state = FDC.State();
    const std::vector<int>& pattern = PatternOf(state.Pen.Style);
    // Only what the clip shows is gathered; the pattern still counts every
    // pixel of the line.
    const TRect limit = FDC.EffectiveClip().Box();
    TPixelCollector onPixels(limit), offPixels(limit);

    // The position in the pattern is kept outside the loop over figures, so dashes run on across
    // vertices and from one figure into the next.
    size_t patternIndex = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    auto visit = [&](int x, int y) {
        if (pattern.empty()) {
            onPixels.Add(x, y);
            return;
        }
        (patternIndex % 2 == 0 ? onPixels : offPixels).Add(x, y);
        // For the pattern {3, 3}, three pixels go to onPixels, the next three to offPixels, and
        // then the index wraps to 0.
        if (--left == 0) {
            patternIndex = (patternIndex + 1) % pattern.size();
            left = pattern[patternIndex];
        }
    };

    for (const TFigure& figure : figures) {
        if (figure.Points.empty()) continue;
        ForEachSegment(figure, [&](TPoint a, TPoint b) {
            if (pattern.empty() && (a.X == b.X || a.Y == b.Y)) {
                // Straight runs of a solid pen in one step.
                TRect r;
                // These boxes leave out b just as StepLine does. Going left from (5,2) to (1,2),
                // the box spans x from 2 up to but not including 6, so pixel 1 is left for the
                // next segment. When both ends are equal the box is empty.
                if (a.X == b.X) {
                    r = a.Y < b.Y ? TRect{a.X, a.Y, a.X + 1, b.Y} : TRect{a.X, b.Y + 1, a.X + 1, a.Y + 1};
                } else {
                    r = a.X < b.X ? TRect{a.X, a.Y, b.X, a.Y + 1} : TRect{b.X + 1, a.Y, a.X + 1, a.Y + 1};
                }
                if (!r.IsEmpty()) onPixels.Add(r);
                return;
            }
            StepLine(a, b, visit);
        });
        const TPoint last = figure.Points.back();
        // The segments stop short of their end, so an open figure's last pixel is added on
        // request. A single point has no segments and would otherwise draw nothing.
        if (figure.IncludeLast || figure.Points.size() == 1) visit(last.X, last.Y);
    }

    const TPixelRegion on = onPixels.Region(), off = offPixels.Region();
    // Gaps are painted in the background colour only for dashed styles in opaque mode; an
    // alternate pen leaves its gaps untouched.
    const bool styledBackground = !pattern.empty() && (state.Pen.Style & PS_STYLE_MASK) != PS_ALTERNATE &&
                                  state.BkMode == OPAQUE;
    if (FDC.IsImageSurface()) {
        // Whole pixels straight into the surface, the plain copy too: grids
        // and frames draw thousands of short lines a paint.
        ApplyRop(on, state.Rop2, state.Pen.Color);
        if (styledBackground) ApplyRop(off, state.Rop2, state.BkColor);
        return;
    }
    cairo_t* cr = FDC.Context();
    cairo_save(cr);
    // The gaps go first, so a pixel that is both dash and gap where lines cross ends up in the
    // pen's colour.
    if (styledBackground) PaintRegion(cr, off, state.BkColor);
    PaintRegion(cr, on, state.Pen.Color);
    cairo_restore(cr);
}

void TRaster::StrokeWide(const std::vector<TFigure>& figures) {
    const auto& state = FDC.State();
    const Cardinal style = state.Pen.Style;
    const double width = PenWidth();
    // A styled pen keeps its pattern, each dash and gap as many pixels long
    // as the line is wide, as a one-pixel line's are one pixel per step.
    std::vector<double> dashes;
    for (int length : PatternOf(style)) dashes.push_back(length * width);
    const bool styledBackground = !dashes.empty() && (style & PS_STYLE_MASK) != PS_ALTERNATE &&
                                  state.BkMode == OPAQUE;
    // Sets the line attributes and lays out the path, leaving the stroking to the caller. With
    // dashed false it does not clear a dash set earlier, so on a shared context the undashed call
    // has to come first, as it does below.
    auto build = [&](cairo_t* cr, bool dashed) {
        cairo_set_line_width(cr, width);
        if (dashed && !dashes.empty()) {
            cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
            // Dashes end square at their length, not one width beyond it.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        } else {
            switch (style & PS_ENDCAP_MASK) {
            case PS_ENDCAP_SQUARE: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
            case PS_ENDCAP_FLAT: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
            default: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
            }
        }
        switch (style & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
        case PS_JOIN_MITER: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
        default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
        }
        cairo_new_path(cr);
        for (const TFigure& figure : figures) {
            if (figure.Points.empty()) continue;
            cairo_move_to(cr, figure.Points[0].X + 0.5, figure.Points[0].Y + 0.5);
            for (size_t i = 1; i < figure.Points.size(); ++i) {
                cairo_line_to(cr, figure.Points[i].X + 0.5, figure.Points[i].Y + 0.5);
            }
            if (figure.Closed) cairo_close_path(cr);
        }
    };
    // A raster operation needs whole pixels to combine, so the stroke is first turned into a
    // region no larger than the clip's box.
    if (state.Rop2 != R2_COPYPEN && FDC.IsImageSurface()) {
        const TRect box = FDC.EffectiveClip().Box();
        auto regionOf = [&](bool dashed) {
            return TPixelRegion::FromPath(
                box,
                [&](cairo_t* cr) {
                    build(cr, dashed);
                    cairo_stroke(cr);
                },
                CAIRO_FILL_RULE_WINDING);
        };
        const TPixelRegion on = regionOf(true);
        if (styledBackground) {
            TPixelRegion gaps = regionOf(false);
            // Without the subtraction the dashes would be combined twice, first with the
            // background colour and then with the pen.
            gaps.Subtract(on);
            ApplyRop(gaps, state.Rop2, state.BkColor);
        }
        ApplyRop(on, state.Rop2, state.Pen.Color);
        return;
    }
    cairo_t* cr = FDC.Context();
    cairo_save(cr);
    // The full line is laid down in the background colour and the dashes are drawn over it, so the
    // gaps are what remains visible.
    if (styledBackground) {
        build(cr, false);
        SetSourceColor(cr, state.BkColor);
        cairo_stroke(cr);
    }
    build(cr, true);
    SetSourceColor(cr, state.Pen.Color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void TRaster::SetBrushSource(cairo_t* cr, const TLogBrush& brush) {
    if (brush.Style != BS_HATCHED) {
        SetSourceColor(cr, brush.Color);
        return;
    }
    // An 8×8 hatch tile, anchored at the surface's origin.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* t = cairo_create(tile);
    cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
    // In transparent mode the tile keeps its initial clear pixels, and what lies under the hatch
    // shows through between its lines.
    if (FDC.State().BkMode == OPAQUE) {
        SetSourceColor(t, FDC.State().BkColor);
        cairo_paint(t);
    }
    SetSourceColor(t, brush.Color);
    // Each turn adds one pixel per line, so eight turns cross the whole tile. Straight lines sit
    // in the last row or column, and repeating the tile puts them eight pixels apart.
    for (int i = 0; i < 8; ++i) {
        switch (brush.Hatch) {
        case HS_HORIZONTAL: cairo_rectangle(t, i, 7, 1, 1); break;
        case HS_VERTICAL: cairo_rectangle(t, 7, i, 1, 1); break;
        case HS_FDIAGONAL: cairo_rectangle(t, i, i, 1, 1); break;
        case HS_BDIAGONAL: cairo_rectangle(t, 7 - i, i, 1, 1); break;
        case HS_CROSS:
            cairo_rectangle(t, i, 7, 1, 1);
            cairo_rectangle(t, 7, i, 1, 1);
            break;
        default:
            cairo_rectangle(t, i, i, 1, 1);
            cairo_rectangle(t, 7 - i, i, 1, 1);
            break;
        }
    }
    cairo_fill(t);
    cairo_destroy(t);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, and the pattern holds one to the tile,
    // so both local references can be dropped here.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
}

void TRaster::Fill(const TPathBuilder& path, cairo_fill_rule_t rule) {
    const auto& state = FDC.State();
    if (!BrushVisible()) return;
    // The raster operation is applied for solid brushes on image surfaces; in the other cases
    // cairo paints the brush over what is there.
    if (state.Rop2 != R2_COPYPEN && FDC.IsImageSurface() && state.Brush.Style == BS_SOLID) {
        FillWithColor(path, rule, state.Brush.Color, true);
        return;
    }
    cairo_t* cr = FDC.Context();
    cairo_save(cr);
    // cairo_save does not cover the current path, so anything left over from earlier drawing has
    // to be cleared, or it would be filled too.
    cairo_new_path(cr);
    path(cr);
    cairo_set_fill_rule(cr, rule);
    SetBrushSource(cr, state.Brush);
    cairo_fill(cr);
    cairo_restore(cr);
}

// With useRop false the colour is painted as it is, whatever raster operation the state holds.
void TRaster::FillWithColor(const TPathBuilder& path, cairo_fill_rule_t rule, TColor color, bool useRop) {
    const Integer rop = FDC.State().Rop2;
    if (useRop && rop != R2_COPYPEN && FDC.IsImageSurface()) {
        ApplyRop(TPixelRegion::FromPath(FDC.EffectiveClip().Box(), path, rule), rop, color);
        return;
    }
    cairo_t* cr = FDC.Context();
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_fill_rule(cr, rule);
    SetSourceColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void TRaster::FillBox(const TRect& box) {
    if (!BrushVisible() || box.IsEmpty()) return;
    // A solid box needs no path at all: ApplyRop writes its pixels directly, for a plain copy as
    // well.
    if (FDC.State().Brush.Style == BS_SOLID && FDC.IsImageSurface()) {
        ApplyRop(box, FDC.State().Rop2, FDC.State().Brush.Color);
        return;
    }
    Fill([box](cairo_t* cr) { cairo_rectangle(cr, box.Left, box.Top, box.Width(), box.Height()); },
         CAIRO_FILL_RULE_WINDING);
}

void TRaster::FillRegion(const TPixelRegion& region, const TLogBrush& brush) {
    if (brush.Style == BS_NULL || region.IsEmpty()) return;
    if (brush.Style == BS_SOLID && FDC.IsImageSurface()) {
        ApplyRop(region, R2_COPYPEN, brush.Color);
        return;
    }
    cairo_t* cr = FDC.Context();
    cairo_save(cr);
    cairo_new_path(cr);
    for (Integer i = 0; i < region.RectCount(); ++i) {
        TRect r = region.RectAt(i);
        cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    }
    SetBrushSource(cr, brush);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Changes the pixels of `r` (inside the surface) with the raster operation.
void RopPixels(unsigned char* data, int stride, const TRect& r, Integer rop2, uint32_t pen) {
    // There is no bounds check here, so callers must clip `r` first. Every pixel written gets a
    // full alpha byte, whatever the operation made of the top bits.
    for (int y = r.Top; y < r.Bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        if (rop2 == R2_COPYPEN) {
            std::fill(row + r.Left, row + r.Right, 0xFF000000u | pen);
            continue;
        }
        for (int x = r.Left; x < r.Right; ++x) {
            row[x] = 0xFF000000u | (CombineRop2(rop2, pen, row[x]) & 0xFFFFFF);
        }
    }
}

} // namespace

void TRaster::ApplyRop(const TPixelRegion& region, Integer rop2, TColor color) {
    // A grid paints thousands of single boxes (cell fills, line runs) into
    // a clip of one rectangle: those need no region arithmetic.
    if (FDC.IsImageSurface() && region.RectCount() == 1 && FDC.EffectiveClip().RectCount() <= 1) {
        ApplyRop(region.Box(), rop2, color);
        return;
    }
    if (!FDC.IsImageSurface()) {
        // Vector surfaces keep no pixels to combine with: draw the colour.
        cairo_t* cr = FDC.Context();
        cairo_save(cr);
        // Black and white do not depend on the pen, so these two operations still come out right
        // without reading the destination.
        PaintRegion(cr, region, rop2 == R2_BLACK ? clBlack : rop2 == R2_WHITE ? clWhite : color);
        cairo_restore(cr);
        return;
    }
    TPixelRegion target = region;
    // Writing to memory bypasses cairo's clip, so the clip has to be applied here.
    target.Intersect(FDC.EffectiveClip());
    if (target.IsEmpty()) return;
    cairo_surface_t* surface = FDC.Surface();
    // The flush completes cairo's pending drawing before the pixels are read and changed; the
    // dirty mark at the end tells cairo that its view of them is out of date.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // TColor keeps red in the low byte and the surface keeps blue there, so red 0x0000FF becomes
    // 0xFF0000. The alpha byte is masked off because RopPixels sets it itself.
    const uint32_t pen = OpaquePixel(ColorToRGB(color)) & 0xFFFFFF;
    for (Integer i = 0; i < target.RectCount(); ++i)
        RopPixels(data, stride, target.RectAt(i), rop2, pen);
    const TRect box = target.Box();
    cairo_surface_mark_dirty_rectangle(surface, box.Left, box.Top, box.Width(), box.Height());
}

void TRaster::ApplyRop(const TRect& box, Integer rop2, TColor color) {
    const TPixelRegion& clip = FDC.EffectiveClip();
    // The two overloads hand work to each other under opposite conditions: the region version
    // passes on only for an image surface with at most one clip box, and this one passes back only
    // when that does not hold. Changing one test without the other could make them call each other
    // endlessly.
    if (clip.RectCount() > 1 || !FDC.IsImageSurface()) {
        ApplyRop(TPixelRegion(box), rop2, color);
        return;
    }
    TRect r = box;
    if (!winapi::IntersectRect(r, r, clip.Box())) return;
    cairo_surface_t* surface = FDC.Surface();
    cairo_surface_flush(surface);
    RopPixels(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), r, rop2,
              OpaquePixel(ColorToRGB(color)) & 0xFFFFFF);
    cairo_surface_mark_dirty_rectangle(surface, r.Left, r.Top, r.Width(), r.Height());
}

TColor TRaster::ReadPixel(Integer x, Integer y) const {
    if (!FDC.IsImageSurface()) return CLR_INVALID;
    cairo_surface_t* surface = FDC.Surface();
    // The limits are the surface's own and not the clip's, so a pixel outside the clip can still
    // be read.
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface))
        return CLR_INVALID;
    cairo_surface_flush(surface);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                        y * cairo_image_surface_get_stride(surface));
    uint32_t p = row[x];
    // The alpha byte is dropped: 0xFFFF8000 is returned as red 255, green 128, blue 0.
    return RGB(Byte(p >> 16), Byte(p >> 8), Byte(p));
}

void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    auto corner = [&](double cx, double cy, double a1, double a2) {
        // Each corner is a quarter of a unit circle stretched to rx by ry. Undoing the
        // transformation before the path is drawn leaves the arc in place and keeps the stretch
        // away from a later stroke's line width.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a1, a2);
        cairo_restore(cr);
    };
    // Starting a new subpath stops the first arc from being joined to an earlier current point.
    // With y pointing down the corners run clockwise from the top right, and cairo_arc adds the
    // straight edges between them.
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -M_PI / 2, 0);
    corner(r - rx, b - ry, 0, M_PI / 2);
    corner(l + rx, b - ry, M_PI / 2, M_PI);
    corner(l + rx, t + ry, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

} // namespace detail
