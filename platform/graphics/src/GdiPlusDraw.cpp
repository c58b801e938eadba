// Lines, curves and shapes on a GDI+-style graphics.

#include "GdiPlusConvert.h"
#include "GdiPlusNative.h"
#include "graphics/GdiPlusGraphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

using detail::GpGraphics;

namespace {

// The points a drawing reaches, in world units: the hull of its path.
using Reach = std::vector<TGPPointF>;

// Copies the points by pointer range, so the callers test for null and for a too small count
// before they call it.
Reach PointsOf(const TGPPointF* points, Integer count) {
    return Reach(points, points + count);
}

// Takes all four corners because under a rotation or shear two opposite ones would no longer bound
// the shape. A rectangle at 10,20 sized 30 by 40 gives (10,20), (40,20), (10,60) and (40,60). A
// negative width or height still gives the right corners, only in another order.
Reach CornersOf(const TGPRectF* rects, Integer count) {
    Reach corners;
    // A negative count cast to size_t would become a huge number and make reserve throw, so it is
    // raised to 0 first; the loop then adds nothing.
    corners.reserve(size_t(std::max<Integer>(count, 0)) * 4);
    for (Integer i = 0; i < count; ++i) {
        const TGPRectF& r = rects[i];
        corners.push_back({r.X, r.Y});
        corners.push_back({r.X + r.Width, r.Y});
        corners.push_back({r.X, r.Y + r.Height});
        corners.push_back({r.X + r.Width, r.Y + r.Height});
    }
    return corners;
}

// True when the drawing, widened by `margin` device units, stays within the
// coordinates cairo can hold. Geometry beyond them is drawn nowhere: cairo
// would wrap it round, recurse without end, or fail the context for good.
bool Reachable(const GpGraphics& g, const Reach& reach, double margin) {
    // Reads the matrix in force on the context at this moment, so the test must run under the same
    // matrix that the path is built with. Stroke and Fill therefore call it after Begin.
    cairo_matrix_t m;
    cairo_get_matrix(g.Cr, &m);
    return detail::WithinDeviceRange(m, reach, margin);
}

// How far a stroke of the pen can spread from its path on the device: half
// the width, or the miter's length at sharp joins, and a pixel for hairlines.
double PenReach(const GpGraphics& g, const detail::GpPen& pen) {
    // The pen's own transform and the context's matrix both enlarge the stroke, so both scales are
    // multiplied in.
    cairo_matrix_t m;
    cairo_get_matrix(g.Cr, &m);
    // With width 4, miter limit 10 and both scales equal to 1, the margin is 4 * 10 + 2 = 42
    // device units. A miter limit below 1 counts as 1, so it cannot shrink the margin, and a pen
    // of width 0 still gets the fixed 2.
    return std::abs(double(pen.Width)) * detail::DeviceScale(pen.Transform) * detail::DeviceScale(m) *
               std::max(1.0, double(pen.MiterLimit)) +
           2;
}

// Shared frame of the stroked drawings: `build` only adds the outline to the context, and the pen
// is applied here. A drawing that is out of reach is skipped but still returns Ok. The status is
// only returned, so the methods wrap the call in SetStatus.
template <class Build>
Status Stroke(GpGraphics* g, const TGPPen* pen, const Reach& reach, Build build) {
    // Tested before Begin, so that an early return cannot leave a Begin without its End. The
    // methods above this helper can thus pass their graphics and pen on untested.
    if (!g || !pen || !pen->nativePen) return InvalidParameter;
    g->Begin();
    if (Reachable(*g, reach, PenReach(*g, *pen->nativePen))) {
        build(g->Cr);
        detail::StrokeWithPen(g->Cr, *pen->nativePen, g->RenderingOrigin);
        // Leaves no path behind on the context. Builders such as the one in DrawLines start with
        // cairo_line_to, which would otherwise connect their first point to the remains of this
        // drawing.
        cairo_new_path(g->Cr);
    }
    g->End();
    return Ok;
}

// The counterpart of Stroke for brushes, with the same order of checks, Begin, reach test and End,
// and the same Ok for a drawing that is out of reach.
template <class Build>
Status Fill(GpGraphics* g, const TGPBrush* brush, cairo_fill_rule_t rule, const Reach& reach, Build build) {
    if (!g || !brush || !brush->nativeBrush) return InvalidParameter;
    g->Begin();
    // The margin is 0 because a fill does not spread beyond its outline, as a stroke does.
    if (Reachable(*g, reach, 0)) {
        build(g->Cr);
        cairo_pattern_t* pattern = detail::CreatePattern(*brush->nativeBrush, g->Cr, g->RenderingOrigin);
        cairo_set_source(g->Cr, pattern);
        // cairo_set_source takes its own reference, so dropping ours here leaves the pattern alive
        // for the fill and avoids a leak.
        cairo_pattern_destroy(pattern);
        // Has to come before cairo_fill, which reads the rule when it runs. cairo_fill also clears
        // the path, so no cairo_new_path is needed as in Stroke.
        cairo_set_fill_rule(g->Cr, rule);
        cairo_fill(g->Cr);
    }
    g->End();
    return Ok;
}

// The lambda holds a reference to the path, not a copy, so it must be used while the path lives.
// DrawPath and FillPath use it up within the same statement.
auto PathOf(const detail::GpPath& path) {
    return [&path](cairo_t* cr) { detail::AppendPath(cr, path); };
}

} // namespace

Status TGPGraphics::Clear(ARGB color) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    nativeGraphics->Begin();
    // SOURCE replaces the pixels together with their alpha. With cairo's default OVER, clearing to
    // a fully transparent colour would leave the old picture in place.
    cairo_set_operator(nativeGraphics->Cr, CAIRO_OPERATOR_SOURCE);
    detail::SetSourceArgb(nativeGraphics->Cr, color);
    cairo_paint(nativeGraphics->Cr);
    nativeGraphics->End();
    return Ok;
}

// ---- Lines ----

Status TGPGraphics::DrawLine(const TGPPen* pen, Single x1, Single y1, Single x2, Single y2) {
    // The two end points are the whole reach of a straight line; the pen's spread is added
    // separately in Stroke.
    return SetStatus(Stroke(nativeGraphics, pen, Reach{{x1, y1}, {x2, y2}}, [&](cairo_t* cr) {
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    }));
}

Status TGPGraphics::DrawLine(const TGPPen* pen, Integer x1, Integer y1, Integer x2, Integer y2) {
    // The casts select the Single overload. Without them the call would match this Integer
    // overload again and recurse without end.
    return DrawLine(pen, Single(x1), Single(y1), Single(x2), Single(y2));
}

Status TGPGraphics::DrawLine(const TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2) {
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLine(const TGPPen* pen, const TGPPoint& pt1, const TGPPoint& pt2) {
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLines(const TGPPen* pen, const TGPPointF* points, Integer count) {
    // A line needs two points. The test also has to precede PointsOf, which reads through the
    // pointer before Stroke can check anything.
    if (!points || count < 2) return SetStatus(InvalidParameter);
    return SetStatus(Stroke(nativeGraphics, pen, PointsOf(points, count), [&](cairo_t* cr) {
        // With no current point, cairo_line_to acts as cairo_move_to, so the first point starts
        // the figure and needs no special case.
        for (Integer i = 0; i < count; ++i)
            cairo_line_to(cr, points[i].X, points[i].Y);
    }));
}

Status TGPGraphics::DrawLines(const TGPPen* pen, const TGPPoint* points, Integer count) {
    if (!points || count < 2) return SetStatus(InvalidParameter);
    // The temporary vector lives until the end of this full expression, so data() stays valid for
    // the whole inner call. The other integer array overloads rely on the same rule.
    return DrawLines(pen, ToF(points, count).data(), count);
}

Status TGPGraphics::DrawArc(const TGPPen* pen, Single x, Single y, Single width, Single height,
                            Single startAngle, Single sweepAngle) {
    // The arc is put into a temporary path and drawn by DrawPath, which takes both the outline and
    // the reach from it. The path can be local because the stroke is finished when DrawPath
    // returns.
    TGPGraphicsPath path;
    if (path.AddArc(x, y, width, height, startAngle, sweepAngle) != Ok) return SetStatus(InvalidParameter);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawArc(const TGPPen* pen, const TGPRectF& r, Single startAngle, Single sweepAngle) {
    return DrawArc(pen, r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawArc(const TGPPen* pen, Integer x, Integer y, Integer w, Integer h, Single start,
                            Single sweep) {
    return DrawArc(pen, Single(x), Single(y), Single(w), Single(h), start, sweep);
}

Status TGPGraphics::DrawArc(const TGPPen* pen, const TGPRect& r, Single start, Single sweep) {
    return DrawArc(pen, ToF(r), start, sweep);
}

Status TGPGraphics::DrawBezier(const TGPPen* pen, Single x1, Single y1, Single x2, Single y2, Single x3,
                               Single y3, Single x4, Single y4) {
    // A Bezier curve stays inside the convex hull of its four points, so including the two control
    // points covers the curve without computing its real extent.
    return SetStatus(
        Stroke(nativeGraphics, pen, Reach{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, [&](cairo_t* cr) {
            cairo_move_to(cr, x1, y1);
            cairo_curve_to(cr, x2, y2, x3, y3, x4, y4);
        }));
}

Status TGPGraphics::DrawBezier(const TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2,
                               const TGPPointF& pt3, const TGPPointF& pt4) {
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphics::DrawBezier(const TGPPen* pen, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3,
                               Integer y3, Integer x4, Integer y4) {
    return DrawBezier(pen, Single(x1), Single(y1), Single(x2), Single(y2), Single(x3), Single(y3), Single(x4),
                      Single(y4));
}

Status TGPGraphics::DrawBezier(const TGPPen* pen, const TGPPoint& a, const TGPPoint& b, const TGPPoint& c,
                               const TGPPoint& d) {
    return DrawBezier(pen, a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y);
}

Status TGPGraphics::DrawBeziers(const TGPPen* pen, const TGPPointF* points, Integer count) {
    TGPGraphicsPath path;
    // The pointer and count are passed on unchecked here, and a refusal by AddBeziers is reported
    // as InvalidParameter.
    if (path.AddBeziers(points, count) != Ok) return SetStatus(InvalidParameter);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawBeziers(const TGPPen* pen, const TGPPoint* points, Integer count) {
    // This overload needs its own test because ToF reads the points before AddBeziers sees them.
    // It only rules out null and empty input; whether the count suits a chain of curves is left to
    // the path.
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    return DrawBeziers(pen, ToF(points, count).data(), count);
}

Status TGPGraphics::DrawRectangle(const TGPPen* pen, Single x, Single y, Single width, Single height) {
    // Serves only to compute the corners for the reach test; the outline itself is built from the
    // separate arguments.
    const TGPRectF r{x, y, width, height};
    return SetStatus(Stroke(nativeGraphics, pen, CornersOf(&r, 1),
                            [&](cairo_t* cr) { cairo_rectangle(cr, x, y, width, height); }));
}

Status TGPGraphics::DrawRectangle(const TGPPen* pen, const TGPRectF& r) {
    return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height);
}

Status TGPGraphics::DrawRectangle(const TGPPen* pen, Integer x, Integer y, Integer width, Integer height) {
    return DrawRectangle(pen, Single(x), Single(y), Single(width), Single(height));
}

Status TGPGraphics::DrawRectangle(const TGPPen* pen, const TGPRect& r) {
    return DrawRectangle(pen, ToF(r));
}

Status TGPGraphics::DrawRectangles(const TGPPen* pen, const TGPRectF* rects, Integer count) {
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    // All rectangles form one path with one reach test, so a single rectangle beyond the device
    // range keeps the whole batch from being drawn.
    return SetStatus(Stroke(nativeGraphics, pen, CornersOf(rects, count), [&](cairo_t* cr) {
        for (Integer i = 0; i < count; ++i)
            cairo_rectangle(cr, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
    }));
}

Status TGPGraphics::DrawRectangles(const TGPPen* pen, const TGPRect* rects, Integer count) {
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    std::vector<TGPRectF> f;
    for (Integer i = 0; i < count; ++i)
        f.push_back(ToF(rects[i]));
    // The vector is a named local, so its data outlives the call that strokes it.
    return DrawRectangles(pen, f.data(), count);
}

Status TGPGraphics::DrawEllipse(const TGPPen* pen, Single x, Single y, Single width, Single height) {
    TGPGraphicsPath path;
    // The ellipse becomes a path as well, so its reach is judged from the points the path stores.
    path.AddEllipse(x, y, width, height);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawEllipse(const TGPPen* pen, const TGPRectF& r) {
    return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height);
}

Status TGPGraphics::DrawEllipse(const TGPPen* pen, Integer x, Integer y, Integer width, Integer height) {
    return DrawEllipse(pen, Single(x), Single(y), Single(width), Single(height));
}

Status TGPGraphics::DrawEllipse(const TGPPen* pen, const TGPRect& r) {
    return DrawEllipse(pen, ToF(r));
}

Status TGPGraphics::DrawPie(const TGPPen* pen, Single x, Single y, Single width, Single height,
                            Single startAngle, Single sweepAngle) {
    TGPGraphicsPath path;
    // A refused pie returns here, before the graphics is touched.
    if (path.AddPie(x, y, width, height, startAngle, sweepAngle) != Ok) return SetStatus(InvalidParameter);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawPie(const TGPPen* pen, const TGPRectF& r, Single start, Single sweep) {
    return DrawPie(pen, r.X, r.Y, r.Width, r.Height, start, sweep);
}

Status TGPGraphics::DrawPie(const TGPPen* pen, Integer x, Integer y, Integer w, Integer h, Single start,
                            Single sweep) {
    return DrawPie(pen, Single(x), Single(y), Single(w), Single(h), start, sweep);
}

Status TGPGraphics::DrawPie(const TGPPen* pen, const TGPRect& r, Single start, Single sweep) {
    return DrawPie(pen, ToF(r), start, sweep);
}

Status TGPGraphics::DrawPolygon(const TGPPen* pen, const TGPPointF* points, Integer count) {
    // Two points are enough for an outline, whereas FillPolygon asks for three because two enclose
    // no area.
    if (!points || count < 2) return SetStatus(InvalidParameter);
    return SetStatus(Stroke(nativeGraphics, pen, PointsOf(points, count), [&](cairo_t* cr) {
        for (Integer i = 0; i < count; ++i)
            cairo_line_to(cr, points[i].X, points[i].Y);
        // Closing draws the edge from the last point to the first and gives that corner a line
        // join; simply drawing back to the start would leave two line caps there.
        cairo_close_path(cr);
    }));
}

Status TGPGraphics::DrawPolygon(const TGPPen* pen, const TGPPoint* points, Integer count) {
    if (!points || count < 2) return SetStatus(InvalidParameter);
    return DrawPolygon(pen, ToF(points, count).data(), count);
}

Status TGPGraphics::DrawPath(const TGPPen* pen, const TGPGraphicsPath* path) {
    // Tests only the path, which is dereferenced in the next statement; graphics and pen are
    // tested in Stroke.
    if (!path || !path->nativePath) return SetStatus(InvalidParameter);
    // The stored points serve directly as the reach. The arc, pie, ellipse and curve methods all
    // end up here with a temporary path.
    return SetStatus(Stroke(nativeGraphics, pen, path->nativePath->Points, PathOf(*path->nativePath)));
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPointF* points, Integer count) {
    // Overloads without a tension use 0.5, here as well as in the closed and the filled curves.
    return DrawCurve(pen, points, count, 0.5f);
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPointF* points, Integer count, Single tension) {
    TGPGraphicsPath path;
    if (path.AddCurve(points, count, tension) != Ok) return SetStatus(InvalidParameter);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPointF* points, Integer count, Integer offset,
                              Integer numberOfSegments, Single tension) {
    TGPGraphicsPath path;
    // The offset and the number of segments are not checked against count here; AddCurve decides,
    // and its refusal becomes InvalidParameter.
    if (path.AddCurve(points, count, offset, numberOfSegments, tension) != Ok)
        return SetStatus(InvalidParameter);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPoint* points, Integer count) {
    // No null test is needed at this point, since the overload with a tension makes it before
    // converting the points.
    return DrawCurve(pen, points, count, 0.5f);
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPoint* points, Integer count, Single tension) {
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    return DrawCurve(pen, ToF(points, count).data(), count, tension);
}

Status TGPGraphics::DrawCurve(const TGPPen* pen, const TGPPoint* points, Integer count, Integer offset,
                              Integer numberOfSegments, Single tension) {
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    // The whole array is converted, not just the part to be drawn, so that offset still counts
    // from the same first point.
    return DrawCurve(pen, ToF(points, count).data(), count, offset, numberOfSegments, tension);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen* pen, const TGPPointF* points, Integer count) {
    return DrawClosedCurve(pen, points, count, 0.5f);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen* pen, const TGPPointF* points, Integer count,
                                    Single tension) {
    TGPGraphicsPath path;
    // The path joins the end of the curve to its start, so the points need not repeat the first
    // one at the end.
    if (path.AddClosedCurve(points, count, tension) != Ok) return SetStatus(InvalidParameter);
    return DrawPath(pen, &path);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen* pen, const TGPPoint* points, Integer count) {
    return DrawClosedCurve(pen, points, count, 0.5f);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen* pen, const TGPPoint* points, Integer count,
                                    Single tension) {
    // Guards the conversion only; a count that is positive but too small for a closed curve is for
    // AddClosedCurve to judge.
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    return DrawClosedCurve(pen, ToF(points, count).data(), count, tension);
}

// ---- Fills ----

Status TGPGraphics::FillRectangle(const TGPBrush* brush, Single x, Single y, Single width, Single height) {
    const TGPRectF r{x, y, width, height};
    // A single rectangle covers the same area under either fill rule, so the choice of winding has
    // no effect here.
    return SetStatus(Fill(nativeGraphics, brush, CAIRO_FILL_RULE_WINDING, CornersOf(&r, 1),
                          [&](cairo_t* cr) { cairo_rectangle(cr, x, y, width, height); }));
}

Status TGPGraphics::FillRectangle(const TGPBrush* brush, const TGPRectF& r) {
    return FillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}

Status TGPGraphics::FillRectangle(const TGPBrush* brush, Integer x, Integer y, Integer width,
                                  Integer height) {
    return FillRectangle(brush, Single(x), Single(y), Single(width), Single(height));
}

Status TGPGraphics::FillRectangle(const TGPBrush* brush, const TGPRect& r) {
    return FillRectangle(brush, Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height));
}

Status TGPGraphics::FillRectangles(const TGPBrush* brush, const TGPRectF* rects, Integer count) {
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    // The winding rule keeps overlaps filled: where two rectangles of positive size overlap, the
    // count is 2, which even-odd would leave as a hole. Being one fill, it also paints the overlap
    // once, so a translucent brush does not darken it.
    return SetStatus(
        Fill(nativeGraphics, brush, CAIRO_FILL_RULE_WINDING, CornersOf(rects, count), [&](cairo_t* cr) {
            for (Integer i = 0; i < count; ++i)
                cairo_rectangle(cr, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
        }));
}

Status TGPGraphics::FillRectangles(const TGPBrush* brush, const TGPRect* rects, Integer count) {
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    std::vector<TGPRectF> f;
    for (Integer i = 0; i < count; ++i)
        f.push_back(ToF(rects[i]));
    return FillRectangles(brush, f.data(), count);
}

Status TGPGraphics::FillEllipse(const TGPBrush* brush, Single x, Single y, Single width, Single height) {
    // The path keeps its default fill mode, which makes no difference because an ellipse does not
    // cross itself.
    TGPGraphicsPath path;
    path.AddEllipse(x, y, width, height);
    return FillPath(brush, &path);
}

Status TGPGraphics::FillEllipse(const TGPBrush* brush, const TGPRectF& r) {
    return FillEllipse(brush, r.X, r.Y, r.Width, r.Height);
}

Status TGPGraphics::FillEllipse(const TGPBrush* brush, Integer x, Integer y, Integer width, Integer height) {
    return FillEllipse(brush, Single(x), Single(y), Single(width), Single(height));
}

Status TGPGraphics::FillEllipse(const TGPBrush* brush, const TGPRect& r) {
    return FillEllipse(brush, ToF(r));
}

Status TGPGraphics::FillPie(const TGPBrush* brush, Single x, Single y, Single width, Single height,
                            Single startAngle, Single sweepAngle) {
    TGPGraphicsPath path;
    // As in DrawPie, a refused pie ends the call before any painting; otherwise FillPath fills the
    // finished path.
    if (path.AddPie(x, y, width, height, startAngle, sweepAngle) != Ok) return SetStatus(InvalidParameter);
    return FillPath(brush, &path);
}

Status TGPGraphics::FillPie(const TGPBrush* brush, const TGPRectF& r, Single start, Single sweep) {
    return FillPie(brush, r.X, r.Y, r.Width, r.Height, start, sweep);
}

Status TGPGraphics::FillPie(const TGPBrush* brush, Integer x, Integer y, Integer w, Integer h, Single start,
                            Single sweep) {
    return FillPie(brush, Single(x), Single(y), Single(w), Single(h), start, sweep);
}

Status TGPGraphics::FillPie(const TGPBrush* brush, const TGPRect& r, Single start, Single sweep) {
    return FillPie(brush, ToF(r), start, sweep);
}

Status TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPointF* points, Integer count) {
    // Alternate matters when edges cross: the middle of a five-pointed star drawn in one stroke is
    // enclosed twice, so it stays empty, while winding would fill it.
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPointF* points, Integer count,
                                FillMode fillMode) {
    if (!points || count < 3) return SetStatus(InvalidParameter);
    return SetStatus(
        Fill(nativeGraphics, brush, detail::FillRule(fillMode), PointsOf(points, count), [&](cairo_t* cr) {
            for (Integer i = 0; i < count; ++i)
                cairo_line_to(cr, points[i].X, points[i].Y);
            // cairo_fill closes open figures by itself, so this states the polygon's last edge
            // without changing the area.
            cairo_close_path(cr);
        }));
}

Status TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPoint* points, Integer count) {
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush* brush, const TGPPoint* points, Integer count,
                                FillMode fillMode) {
    // Repeats the test of the floating-point overload because the conversion reads the points
    // first.
    if (!points || count < 3) return SetStatus(InvalidParameter);
    return FillPolygon(brush, ToF(points, count).data(), count, fillMode);
}

Status TGPGraphics::FillPath(const TGPBrush* brush, const TGPGraphicsPath* path) {
    if (!path || !path->nativePath) return SetStatus(InvalidParameter);
    // The fill rule comes from the path, not from the caller, so a method that wants a particular
    // mode has to set it on the path it builds.
    return SetStatus(Fill(nativeGraphics, brush, detail::FillRule(path->nativePath->Fill),
                          path->nativePath->Points, PathOf(*path->nativePath)));
}

Status TGPGraphics::FillClosedCurve(const TGPBrush* brush, const TGPPointF* points, Integer count) {
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

Status TGPGraphics::FillClosedCurve(const TGPBrush* brush, const TGPPointF* points, Integer count,
                                    FillMode fillMode, Single tension) {
    // The mode is given to the constructor because FillPath takes no fill mode and reads it from
    // the path.
    TGPGraphicsPath path(fillMode);
    if (path.AddClosedCurve(points, count, tension) != Ok) return SetStatus(InvalidParameter);
    return FillPath(brush, &path);
}

Status TGPGraphics::FillClosedCurve(const TGPBrush* brush, const TGPPoint* points, Integer count) {
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

Status TGPGraphics::FillClosedCurve(const TGPBrush* brush, const TGPPoint* points, Integer count,
                                    FillMode fillMode, Single tension) {
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    return FillClosedCurve(brush, ToF(points, count).data(), count, fillMode, tension);
}

// Does not go through Fill, because a region is a tree of shapes and not one outline. The tree is
// moved to surface units, reduced to pixels inside a bounded window, and those pixels are filled
// with the brush. The window takes the place of the reach test.
Status TGPGraphics::FillRegion(const TGPBrush* brush, const TGPRegion* region) {
    // Everything dereferenced below is tested before Begin, so no early return can skip End.
    if (!nativeGraphics || !region || !region->nativeRegion || !brush || !brush->nativeBrush)
        return SetStatus(InvalidParameter);
    // Clip to the region's pixels and paint.
    const detail::GpRegionTree surface =
        detail::RegionTransform(region->nativeRegion->Root, nativeGraphics->WorldToSurface(true));
    detail::GpGraphics& g = *nativeGraphics;
    g.Begin();
    cairo_save(g.Cr);
    // From here to the restore, one unit is one surface pixel, so the clip extents and the
    // region's pixels are in the same units as the transformed tree.
    cairo_identity_matrix(g.Cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(g.Cr, &x1, &y1, &x2, &y2);
    // Rounds outwards so that partly covered pixels are included: a clip from 10.3 to 99.2 gives
    // 10 to 100. Limiting the values to 16384 either way before the cast keeps a huge clip from
    // overflowing Integer and bounds the work of RegionPixels.
    const TRect window(Integer(std::floor(std::max(x1, -16384.0))),
                       Integer(std::floor(std::max(y1, -16384.0))), Integer(std::ceil(std::min(x2, 16384.0))),
                       Integer(std::ceil(std::min(y2, 16384.0))));
    // The tree already carries the world-to-surface transform, so RegionPixels gets the identity;
    // any other matrix would move the region a second time.
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // The pixels become the current path, not a cairo clip; the fill at the end paints them.
    detail::AppendPixels(g.Cr, detail::RegionPixels(*surface, identity, window));
    // Brings the world matrix back before the pattern is made, so that the brush is set up under
    // the same matrix as in Fill. The path survives, because cairo does not keep it in the saved
    // state.
    cairo_restore(g.Cr);
    cairo_pattern_t* pattern = detail::CreatePattern(*brush->nativeBrush, g.Cr, g.RenderingOrigin);
    cairo_set_source(g.Cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_set_fill_rule(g.Cr, CAIRO_FILL_RULE_WINDING);
    // Also uses up the pixel path, so the next drawing starts with an empty one.
    cairo_fill(g.Cr);
    g.End();
    return Ok;
}
