/*
 * Holds the state of a GDI+-style pen and draws with it on a Cairo context, together with the
 * custom line caps a pen can carry. The public pen and cap classes are thin handles: their setters
 * check arguments and store values in a native object, which the drawing code reads later. A
 * stroke runs from StrokeWithPen, which fixes the paint, applies the pen's transform, sets Cairo's
 * line state through ApplyPen, then strokes or fills the path already on the context. What Cairo
 * cannot draw itself, such as anchors, unequal caps and compound lines, is built as polygons from
 * the flattened path. WidenFigures uses the same cap and offset helpers to turn flattened figures
 * into an outline path.
 */
#include "graphics/GdiPlusBrush.h"

#include "GdiPlusNative.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using detail::GpBrush;
using detail::GpPen;

namespace detail {

// The brush is held by a unique_ptr, so it is copied deeply here, and a null brush stays null. The
// custom caps are shared between the copies instead; that works because the cap setters replace
// the pointer and do not alter the cap it points to. A field added to the pen must be added to
// this list too, or clones will lose it.
GpPen::GpPen(const GpPen& o)
    : Color(o.Color), Width(o.Width), Unit(o.Unit), StartCap(o.StartCap), EndCap(o.EndCap),
      DashCapStyle(o.DashCapStyle), Join(o.Join), MiterLimit(o.MiterLimit), Dash(o.Dash), DashOffset(o.DashOffset),
      DashPattern(o.DashPattern), Compound(o.Compound), Alignment(o.Alignment), Transform(o.Transform),
      CustomStart(o.CustomStart), CustomEnd(o.CustomEnd),
      Brush(o.Brush ? std::make_unique<GpBrush>(*o.Brush) : nullptr) {}

namespace {

// Takes a plain Integer so that line caps and dash caps can both pass through, which relies on the
// two enums using the same values for round and square. Anything else, such as a triangle or an
// anchor, becomes a butt end.
cairo_line_cap_t CairoCap(Integer cap) {
    return cap == LineCapRound ? CAIRO_LINE_CAP_ROUND : cap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT;
}

// The caps Cairo draws itself: the same simple cap at both ends.
bool CairoDrawsCaps(const GpPen& pen) {
    // Testing the start cap alone is enough, because the two caps have already been found equal. A
    // custom cap at either end rules Cairo out, whatever the simple caps say.
    auto simple = [](LineCap c) { return c == LineCapFlat || c == LineCapSquare || c == LineCapRound; };
    return pen.StartCap == pen.EndCap && simple(pen.StartCap) && !pen.CustomStart && !pen.CustomEnd;
}

// The stroke width in user units, at least one device pixel.
double StrokeWidth(cairo_t* cr, const GpPen& pen) {
    // The width is measured along the user x axis through the current matrix, so the pen's
    // transform must already be applied. With a scale of 0.5 and a width of 1, the device length
    // is 0.5, below one pixel; one device pixel maps back to 2 user units, so 2 is returned. A
    // zero width takes the same path.
    double width = pen.Width;
    double dx = width, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    if (std::hypot(dx, dy) < 1) {
        double ux = 1, uy = 0;
        cairo_device_to_user_distance(cr, &ux, &uy);
        width = std::hypot(ux, uy);
    }
    return width;
}

// Lengths of dashes and gaps in turn, counted in pen widths; ApplyPen scales them. An empty result
// means a solid line, which is also what a custom style without a pattern gives. The built-in
// patterns must agree with those in GetDashPattern and the counts in GetDashPatternCount.
std::vector<double> Dashes(const GpPen& pen) {
    switch (pen.Dash) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom:
        return {pen.DashPattern.begin(), pen.DashPattern.end()};
    default:
        return {};
    }
}

// The direction of a vector, with length 1. Two coincident points give the zero vector instead of
// a division by zero, and DrawEnds tests for that result.
TGPPointF Unit(double x, double y) {
    const double length = std::hypot(x, y);
    return length > 0 ? TGPPointF{Single(x / length), Single(y / length)} : TGPPointF{0, 0};
}

// The points shifted sideways by `d` (to the left of the direction of
// travel in y-down coordinates is negative d), corners mitred.
std::vector<TGPPointF> Offset(const std::vector<TGPPointF>& p, bool closed, double d) {
    const std::size_t n = p.size();
    std::vector<TGPPointF> out;
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // Indices wrap round, which matters for closed figures. In an open figure the wrapped
        // neighbour is fetched at the ends but not used, because hasPrev or hasNext is false
        // there.
        const TGPPointF a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        TGPPointF n1{0, 0}, n2{0, 0};
        if (hasPrev) {
            const TGPPointF u = Unit(b.X - a.X, b.Y - a.Y);
            n1 = {-u.Y, u.X};
        }
        if (hasNext) {
            const TGPPointF u = Unit(c.X - b.X, c.Y - b.Y);
            n2 = {-u.Y, u.X};
        }
        // An end point of an open figure has one neighbour, so its single normal stands in for
        // both and the point moves straight sideways.
        if (!hasPrev) n1 = n2;
        if (!hasNext) n2 = n1;
        // The corner moves along the bisector of the two normals, by d divided by the cosine of
        // half the turn, so that both shifted edges keep the distance d. For (0,0), (10,0),
        // (10,10) and d = 1, the normals are (0,1) and (-1,0), the cosine is about 0.707, and the
        // corner lands on (9,1).
        const TGPPointF m = Unit(n1.X + n2.X, n1.Y + n2.Y);
        // The floor of 0.25 keeps a sharp corner from running off to infinity: it moves at most 4
        // times d. On a full reversal the normals cancel, the bisector is zero and the point stays
        // where it is.
        const double cosine = std::max(0.25, double(m.X * n1.X + m.Y * n1.Y));
        out.push_back({Single(b.X + m.X * d / cosine), Single(b.Y + m.Y * d / cosine)});
    }
    return out;
}

// The shoelace sum, with the last point joined to the first. The square (0,0), (1,0), (1,1), (0,1)
// gives +1, and the same points in reverse order give -1. Products are taken in double to limit
// rounding.
double SignedArea(const std::vector<TGPPointF>& p) {
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TGPPointF a = p[i], b = p[(i + 1) % p.size()];
        area += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return area / 2;
}

// Appends a polygon to the path, turned so its signed area is positive.
void AddPolygonCcw(GpPath& path, std::vector<TGPPointF> polygon) {
    // Fewer than three points enclose nothing. This check also guards the Types.back() call below,
    // which needs at least one point to have been added.
    if (polygon.size() < 3) return;
    // One common orientation lets overlapping pieces add up under the winding rule; two pieces
    // turned opposite ways would cancel and leave a hole where they overlap.
    if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        path.Points.push_back(polygon[i]);
        path.Types.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
    }
    path.Types.back() |= PathPointTypeCloseSubpath;
}

std::vector<TGPPointF> Circle(TGPPointF c, double r) {
    std::vector<TGPPointF> points;
    // The number of sides grows with the radius, about four per unit, so that a side stays near
    // 1.6 units long: a radius of 10 gives 40 sides. Small circles still get 8.
    const int n = std::max(8, int(std::ceil(r * 4)));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        points.push_back({Single(c.X + r * std::cos(a)), Single(c.Y + r * std::sin(a))});
    }
    return points;
}

// A point of cap space (x across, y outwards along `dir`, in `scale`
// units) placed at the tip.
TGPPointF CapPoint(TGPPointF tip, TGPPointF dir, double scale, double x, double y) {
    const TGPPointF across{-dir.Y, dir.X};
    return {Single(tip.X + (across.X * x + dir.X * y) * scale), Single(tip.Y + (across.Y * x + dir.Y * y) * scale)};
}

// The shape of a line end as polygons: `dir` points away from the line.
std::vector<std::vector<TGPPointF>> CapShape(Integer cap, TGPPointF tip, TGPPointF dir, double w) {
    // Cap coordinates are in line widths: x from -0.5 to 0.5 spans the line, y = 0 is its end, and
    // positive y lies beyond it. The anchors reach to 1 on each side, so they come out twice as
    // wide as the line. A flat or unlisted cap gives no polygon.
    auto at = [&](double x, double y) { return CapPoint(tip, dir, w, x, y); };
    switch (cap) {
    case LineCapSquare:
        return {{at(-0.5, 0), at(0.5, 0), at(0.5, 0.5), at(-0.5, 0.5)}};
    case LineCapRound:
        return {Circle(tip, w / 2)};
    case LineCapTriangle:
        return {{at(-0.5, 0), at(0.5, 0), at(0, 0.5)}};
    case LineCapSquareAnchor:
        return {{at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)}};
    case LineCapRoundAnchor:
        return {Circle(tip, w)};
    case LineCapDiamondAnchor:
        return {{at(0, -1), at(1, 0), at(0, 1), at(-1, 0)}};
    case LineCapArrowAnchor:
        return {{at(0, 0), at(1, -2), at(-1, -2)}};
    default:
        return {};
    }
}

void FillPolygons(cairo_t* cr, const std::vector<std::vector<TGPPointF>>& polygons) {
    for (const auto& polygon : polygons) {
        // With no current point, Cairo treats the first line_to as a move, so the path must be
        // empty on entry. The fill below empties it again.
        for (const auto& p : polygon)
            cairo_line_to(cr, p.X, p.Y);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// Draws a custom cap at a line end, its path scaled by the line width times the cap's own scale
// and turned so that positive y points out of the line. The fill comes first and the stroke goes
// over it. The line state set here stays on the context until the caller restores it.
void DrawCustomCap(cairo_t* cr, const GpCustomLineCap& cap, TGPPointF tip, TGPPointF dir, double w) {
    const double scale = w * cap.WidthScale;
    auto place = [&](const GpPath& path) {
        // Works on a copy, since the cap may be shared by several pens and is drawn again at other
        // ends.
        GpPath placed = path;
        for (auto& p : placed.Points)
            p = CapPoint(tip, dir, scale, p.X, p.Y);
        return placed;
    };
    if (cap.HasFill) {
        const GpPath placed = place(cap.Fill);
        AppendPath(cr, placed);
        cairo_set_fill_rule(cr, FillRule(placed.Fill));
        cairo_fill(cr);
    }
    if (cap.HasStroke) {
        AppendPath(cr, place(cap.Stroke));
        cairo_set_line_cap(cr, CairoCap(cap.StrokeStartCap));
        cairo_set_line_join(cr, cap.StrokeJoin == LineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                                : cap.StrokeJoin == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                                  : CAIRO_LINE_JOIN_MITER);
        // ApplyPen may have left the pen's dashes on the context; the cap's outline has to be
        // solid, so they are cleared before stroking.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }
}

// Adds the caps to both ends of each open figure, after the line itself has been drawn. Points and
// width must be in the context's current user space, which holds because StrokeWithPen flattens
// the path after applying the pen's transform.
void DrawEnds(cairo_t* cr, const GpPen& pen, const std::vector<TFlatFigure>& figures, double w) {
    for (const auto& figure : figures) {
        const auto& p = figure.Points;
        // Closed figures have no ends, and a single point has no direction to aim a cap along.
        if (figure.Closed || p.size() < 2) continue;
        for (int end = 0; end < 2; ++end) {
            const TGPPointF tip = end ? p.back() : p.front();
            // The direction from the nearest distinct point.
            TGPPointF from = tip;
            for (std::size_t k = 1; k < p.size(); ++k) {
                // Steps inwards from the end in question, so a repeated end point does not hide
                // the line's direction. If no point differs from the tip, the direction is zero
                // and that end gets no cap.
                from = end ? p[p.size() - 1 - k] : p[k];
                if (from.X != tip.X || from.Y != tip.Y) break;
            }
            const TGPPointF dir = Unit(tip.X - from.X, tip.Y - from.Y);
            if (dir.X == 0 && dir.Y == 0) continue;
            const auto& custom = end ? pen.CustomEnd : pen.CustomStart;
            // A custom cap replaces the ordinary cap at its own end; the other end is decided
            // separately.
            if (custom) {
                DrawCustomCap(cr, *custom, tip, dir, w);
                continue;
            }
            const LineCap cap = end ? pen.EndCap : pen.StartCap;
            FillPolygons(cr, CapShape(cap, tip, dir, w));
        }
    }
}

} // namespace

// Turns the context's current path into lists of points, with curves broken into short lines. The
// path itself stays on the context, and the points are in the user space in force at the call.
// Repeated points are dropped after short figures are, so a figure can still end up with a single
// point, and callers check for that.
std::vector<TFlatFigure> FlatFigures(cairo_t* cr) {
    const double tolerance = cairo_get_tolerance(cr);
    // The tolerance belongs to the context, so it is lowered only for the copy and then put back.
    // A smaller value gives more, shorter lines along curves.
    cairo_set_tolerance(cr, 0.05);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_set_tolerance(cr, tolerance);
    std::vector<TFlatFigure> figures;
    // Each element is a header followed by its points, and header.length counts both, so it is the
    // step to the next element.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& d = flat->data[i];
        // A close element has no point after its header, so reading data[i + 1] for it would pick
        // up the next element or run past the end.
        const TGPPointF p = d.header.type == CAIRO_PATH_CLOSE_PATH
                                ? TGPPointF{}
                                : TGPPointF{Single(flat->data[i + 1].point.x), Single(flat->data[i + 1].point.y)};
        switch (d.header.type) {
        case CAIRO_PATH_MOVE_TO:
            figures.emplace_back();
            figures.back().Points.push_back(p);
            break;
        case CAIRO_PATH_LINE_TO:
            if (figures.empty()) figures.emplace_back();
            figures.back().Points.push_back(p);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (!figures.empty()) {
                figures.back().Closed = true;
                // Cairo starts a new figure at the same point after a close.
                const TGPPointF start = figures.back().Points.front();
                // A line that follows the close continues from this start point. If no line
                // follows, the one-point figure left behind is removed after the loop.
                figures.emplace_back();
                figures.back().Points.push_back(start);
            }
            break;
        default:
            break;
        }
    }
    cairo_path_destroy(flat);
    // Removes lone moves and the leftovers added after each close. A closed figure stays even with
    // one point.
    std::erase_if(figures, [](const TFlatFigure& f) { return f.Points.size() < 2 && !f.Closed; });
    // Drop repeated points.
    for (auto& f : figures) {
        auto last = std::unique(f.Points.begin(), f.Points.end(),
                                [](TGPPointF a, TGPPointF b) { return a.X == b.X && a.Y == b.Y; });
        f.Points.erase(last, f.Points.end());
        // The code that walks closed figures joins the last point to the first by itself. A square
        // listed as five points with the first repeated is cut to four, which avoids a closing
        // segment of zero length and no direction.
        if (f.Closed && f.Points.size() > 1 && f.Points.front().X == f.Points.back().X &&
            f.Points.front().Y == f.Points.back().Y)
            f.Points.pop_back();
    }
    return figures;
}

// Builds the outline as a heap of overlapping pieces: a rectangle for each segment, a disc or
// wedge at each join, and the end caps. The pieces are not merged; the winding fill and their
// common orientation make them read as one shape. From the pen it uses the width, join, mitre
// limit and ordinary caps. Figures must not be empty, as FlatFigures ensures, or the segment count
// of an open one would wrap round.
GpPath WidenFigures(const std::vector<TFlatFigure>& figures, const GpPen& pen) {
    GpPath out;
    out.Fill = FillModeWinding;
    // The small floor keeps a pen of zero width from producing pieces without area.
    const double w = std::max(1e-3, double(pen.Width)), r = w / 2;
    for (const auto& figure : figures) {
        const auto& p = figure.Points;
        if (p.size() == 1) continue;
        const std::size_t segments = figure.Closed ? p.size() : p.size() - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const TGPPointF a = p[i], b = p[(i + 1) % p.size()];
            const TGPPointF u = Unit(b.X - a.X, b.Y - a.Y);
            // Half the width along the segment's normal. From (0,0) to (10,0) with width 2 it is
            // (0,1), so the rectangle runs from y = -1 to y = 1.
            const TGPPointF n{Single(-u.Y * r), Single(u.X * r)};
            AddPolygonCcw(out, {{a.X + n.X, a.Y + n.Y}, {b.X + n.X, b.Y + n.Y}, {b.X - n.X, b.Y - n.Y},
                                {a.X - n.X, a.Y - n.Y}});
        }
        // Joins: round ones as discs, the others as the wedge between the
        // two segments' corners.
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The end points of an open figure take caps, not joins; in a closed figure each point
            // is a join.
            const bool inner = figure.Closed || (i > 0 && i + 1 < p.size());
            if (!inner) continue;
            if (pen.Join == LineJoinRound) {
                AddPolygonCcw(out, Circle(p[i], r));
                continue;
            }
            const TGPPointF a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            const TGPPointF u1 = Unit(b.X - a.X, b.Y - a.Y), u2 = Unit(c.X - b.X, c.Y - b.Y);
            // A wedge is built on both sides of the corner, so the direction of the turn need not
            // be worked out. Where a wedge overlaps the segments, the winding fill absorbs it.
            for (double side : {1.0, -1.0}) {
                const TGPPointF e1{Single(b.X - u1.Y * r * side), Single(b.Y + u1.X * r * side)};
                const TGPPointF e2{Single(b.X - u2.Y * r * side), Single(b.Y + u2.X * r * side)};
                std::vector<TGPPointF> wedge{b, e1, e2};
                if (pen.Join != LineJoinBevel) {
                    // Offsetting just the three points around the corner puts the mitre tip at
                    // index 1.
                    const std::vector<TGPPointF> mitre = Offset({a, b, c}, false, r * side);
                    const double reach = std::hypot(mitre[1].X - b.X, mitre[1].Y - b.Y);
                    // The mitre is kept only while its tip lies within MiterLimit half-widths of
                    // the corner. At a right angle with r = 1 the tip is about 1.41 away, so a
                    // limit of 1 leaves the bevel wedge and a limit of 2 adds the tip.
                    if (reach <= pen.MiterLimit * r) wedge = {b, e1, mitre[1], e2};
                }
                AddPolygonCcw(out, wedge);
            }
        }
        if (!figure.Closed) {
            // Both directions point away from the line, as CapShape expects. Neighbouring points
            // are distinct after FlatFigures, so neither is zero.
            const TGPPointF d0 = Unit(p[0].X - p[1].X, p[0].Y - p[1].Y);
            const std::size_t n = p.size();
            const TGPPointF d1 = Unit(p[n - 1].X - p[n - 2].X, p[n - 1].Y - p[n - 2].Y);
            for (auto& polygon : CapShape(pen.StartCap, p[0], d0, w))
                AddPolygonCcw(out, polygon);
            for (auto& polygon : CapShape(pen.EndCap, p[n - 1], d1, w))
                AddPolygonCcw(out, polygon);
        }
    }
    return out;
}

namespace {

// The pen's colour or brush as the context's source, locked to the
// context's user space as it stands.
void SetPenSource(cairo_t* cr, const GpPen& pen, TGPPoint origin) {
    if (pen.Brush) {
        cairo_pattern_t* pattern = CreatePattern(*pen.Brush, cr, origin);
        cairo_set_source(cr, pattern);
        // The context keeps its own reference to the pattern after cairo_set_source, so the one
        // held here has to be released.
        cairo_pattern_destroy(pattern);
    } else {
        SetSourceArgb(cr, pen.Color);
    }
}

} // namespace

// Copies width, caps, join, mitre limit and dashes into Cairo's line state. Call it with the pen's
// transform already on the context, because the minimum width is worked out from the current
// matrix. It draws nothing and saves nothing; a caller that wants the old state back must save it
// first.
void ApplyPen(cairo_t* cr, const GpPen& pen) {
    const double width = StrokeWidth(cr, pen);
    cairo_set_line_width(cr, width);
    std::vector<double> dashes = Dashes(pen);
    // Dashes end with the dash cap; lines with their own caps, drawn
    // separately unless Cairo can draw them.
    cairo_set_line_cap(cr, !dashes.empty()       ? CairoCap(pen.DashCapStyle)
                           : CairoDrawsCaps(pen) ? CairoCap(pen.StartCap)
                                                 : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, pen.Join == LineJoinBevel   ? CAIRO_LINE_JOIN_BEVEL
                            : pen.Join == LineJoinRound ? CAIRO_LINE_JOIN_ROUND
                                                        : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, pen.MiterLimit);
    // Pen dashes are in line widths and Cairo's in user units. At width 4 the pattern {3, 1}
    // becomes 12 on and 4 off, and an offset of 1 becomes 4. The adjusted width is used, so very
    // thin lines keep dashes in proportion. An empty list switches dashing off.
    for (double& d : dashes)
        d *= width;
    cairo_set_dash(cr, dashes.data(), int(dashes.size()), pen.DashOffset * width);
}

// Strokes the path already on the context and leaves the path empty, since cairo_save does not
// cover the path. Other drawing state is restored. A compound pen takes precedence over inset
// alignment, and an ordinary stroke is the last choice.
void StrokeWithPen(cairo_t* cr, const GpPen& pen, TGPPoint origin) {
    cairo_save(cr);
    // The pen's own transform shapes the line, not where it runs (the path
    // is already fixed in device space) nor its paint (the source is locked
    // to the graphics' space before the transform).
    SetPenSource(cr, pen, origin);
    cairo_transform(cr, &pen.Transform);
    ApplyPen(cr, pen);
    // Read back from the context because ApplyPen may have raised it to one device pixel.
    const double width = cairo_get_line_width(cr);
    const bool ownCaps = !CairoDrawsCaps(pen);
    std::vector<TFlatFigure> figures;
    // The points must be taken now: the stroke or fill below uses up the path, and DrawEnds needs
    // them afterwards.
    if (ownCaps || pen.Compound.size() >= 2) figures = FlatFigures(cr);
    if (pen.Compound.size() >= 2) {
        cairo_new_path(cr);
        for (std::size_t k = 0; k + 1 < pen.Compound.size(); k += 2) {
            // Compound entries are fractions across the line, from 0 at one edge to 1 at the
            // other; taking off 0.5 measures them from the centre. With width 10, {0, 0.2, 0.8, 1}
            // gives two bands, from -5 to -3 and from 3 to 5.
            const double s1 = width * (pen.Compound[k] - 0.5), s2 = width * (pen.Compound[k + 1] - 0.5);
            for (const auto& figure : figures) {
                if (figure.Points.size() < 2) continue;
                const auto one = Offset(figure.Points, figure.Closed, s1);
                const auto two = Offset(figure.Points, figure.Closed, s2);
                if (figure.Closed) {
                    for (const auto* ring : {&one, &two}) {
                        for (const auto& p : *ring)
                            cairo_line_to(cr, p.X, p.Y);
                        cairo_close_path(cr);
                    }
                } else {
                    for (const auto& p : one)
                        cairo_line_to(cr, p.X, p.Y);
                    // Going along one edge and back along the other makes a single outline round
                    // the band of an open figure.
                    for (auto it = two.rbegin(); it != two.rend(); ++it)
                        cairo_line_to(cr, it->X, it->Y);
                    cairo_close_path(cr);
                }
                // Clears the current point, so the next figure's first line_to starts afresh
                // instead of being joined to this one.
                cairo_new_sub_path(cr);
            }
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    } else if (pen.Alignment == PenAlignmentInset) {
        // Inside closed figures only: twice the width, clipped to the fill.
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 2 * width);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_path_destroy(path);
    } else {
        cairo_stroke(cr);
    }
    if (ownCaps) DrawEnds(cr, pen, figures, width);
    cairo_restore(cr);
}

} // namespace detail

// ---- TGPPen ----

TGPPen::TGPPen(ARGB color, Single width, Unit_ unit) : nativePen(new GpPen) {
    nativePen->Color = color;
    nativePen->Width = width;
    nativePen->Unit = unit;
    lastResult = Ok;
}

// A solid brush is reduced to its colour, so a pen with no Brush is by definition a solid one;
// GetPenType and SetPenSource rely on this. Other brushes are copied, so the caller's brush can
// change or be deleted later. A missing brush leaves only the error status and allocates no native
// pen.
TGPPen::TGPPen(const TGPBrush* brush, Single width, Unit_ unit) {
    if (!brush || !brush->nativeBrush) {
        lastResult = InvalidParameter;
        return;
    }
    nativePen = new GpPen;
    nativePen->Width = width;
    nativePen->Unit = unit;
    if (brush->nativeBrush->Type == BrushTypeSolidColor)
        nativePen->Color = brush->nativeBrush->Color;
    else
        nativePen->Brush = std::make_unique<GpBrush>(*brush->nativeBrush);
}

// Takes ownership of `native`, which the destructor deletes. Null is allowed, and the methods then
// report InvalidParameter or a fallback value.
TGPPen::TGPPen(GpPen* native, Status status) : nativePen(native) {
    lastResult = status;
}

TGPPen::~TGPPen() {
    delete nativePen;
}


TGPPen* TGPPen::Clone() {
    // The clone's status is stored unconditionally.
    if (!nativePen) return new TGPPen(nullptr, lastResult = InvalidParameter);
    lastResult = Ok;
    return new TGPPen(new GpPen(*nativePen), Ok);
}

// On success the setters return Ok directly and leave lastResult alone, so an error recorded
// earlier stays until something else replaces it. The width is stored as given; the one-pixel
// minimum is applied only when drawing.
Status TGPPen::SetWidth(Single width) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->Width = width;
    return Ok;
}

Single TGPPen::GetWidth() {
    // The comma records the error first and then supplies the fallback value. The other getters
    // use the same form.
    if (!nativePen) return SetStatus(InvalidParameter), 0;
    return nativePen->Width;
}

Status TGPPen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->StartCap = startCap, nativePen->EndCap = endCap, nativePen->DashCapStyle = dashCap;
    return Ok;
}

Status TGPPen::SetStartCap(LineCap startCap) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->StartCap = startCap;
    return Ok;
}

Status TGPPen::SetEndCap(LineCap endCap) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->EndCap = endCap;
    return Ok;
}

LineCap TGPPen::GetStartCap() {
    if (!nativePen) return SetStatus(InvalidParameter), LineCapFlat;
    return nativePen->StartCap;
}

LineCap TGPPen::GetEndCap() {
    if (!nativePen) return SetStatus(InvalidParameter), LineCapFlat;
    return nativePen->EndCap;
}

Status TGPPen::SetLineJoin(LineJoin lineJoin) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->Join = lineJoin;
    return Ok;
}

LineJoin TGPPen::GetLineJoin() {
    if (!nativePen) return SetStatus(InvalidParameter), LineJoinMiter;
    return nativePen->Join;
}

Status TGPPen::SetMiterLimit(Single miterLimit) {
    if (!nativePen) return SetStatus(InvalidParameter);
    // Limits below 1 are raised to 1, so 0.5 is stored as 1. The argument order also turns a NaN
    // into 1.
    nativePen->MiterLimit = std::max(1.0f, miterLimit);
    return Ok;
}

Single TGPPen::GetMiterLimit() {
    if (!nativePen) return SetStatus(InvalidParameter), 0;
    return nativePen->MiterLimit;
}

PenType TGPPen::GetPenType() {
    if (!nativePen) return SetStatus(InvalidParameter), PenTypeSolidColor;
    // The cast depends on the brush and pen type enums having matching values.
    return nativePen->Brush ? PenType(nativePen->Brush->Type) : PenTypeSolidColor;
}

Status TGPPen::SetColor(ARGB color) {
    if (!nativePen) return SetStatus(InvalidParameter);
    // The brush must go, since SetPenSource prefers it to the colour and the new colour would not
    // show.
    nativePen->Brush.reset();
    nativePen->Color = color;
    return Ok;
}

Status TGPPen::GetColor(ARGB& color) {
    // On failure `color` is left untouched. A pen without a native object passes the first test,
    // because GetPenType falls back to solid, and is caught by the second.
    if (GetPenType() != PenTypeSolidColor || !nativePen) return WrongState;
    color = nativePen->Color;
    return Ok;
}

// Follows the same rule as the constructor: a solid brush becomes a colour and clears Brush, and
// any other is copied. A bad argument leaves the pen's paint unchanged.
Status TGPPen::SetBrush(const TGPBrush* brush) {
    if (!nativePen || !brush || !brush->nativeBrush) return SetStatus(InvalidParameter);
    if (brush->nativeBrush->Type == BrushTypeSolidColor) {
        nativePen->Brush.reset();
        nativePen->Color = brush->nativeBrush->Color;
    } else {
        nativePen->Brush = std::make_unique<GpBrush>(*brush->nativeBrush);
    }
    return Ok;
}

namespace {

// Lets the pen hand a brush handle to a brush object of the right class.
template <class T>
class TBrushOf : public T {
public:
    explicit TBrushOf(GpBrush* native) : T(native) {}
};

// For the brush classes whose objects are made empty, then given a handle.
template <class T>
class TBrushFilled : public T {
public:
    explicit TBrushFilled(GpBrush* native) { this->nativeBrush = native; }
};

// Wraps a handle in the base class, for types that have no wrapper of their own in GetBrush.
class TAnyBrush : public TGPBrush {
public:
    explicit TAnyBrush(GpBrush* native) : TGPBrush(native, Ok) {}
};

} // namespace

// Returns a new object that the caller must delete. It owns a copy of the pen's brush, so changing
// it does not affect the pen until it is passed to SetBrush.
TGPBrush* TGPPen::GetBrush() {
    if (!nativePen) return SetStatus(InvalidParameter), nullptr;
    GpBrush* copy = nativePen->Brush ? new GpBrush(*nativePen->Brush) : new GpBrush;
    // A solid pen stores only a colour, so it is put into the fresh brush here.
    if (!nativePen->Brush) copy->Color = nativePen->Color;
    // A path-gradient pen gives a plain brush, as the original classes do.
    switch (copy->Type) {
    case BrushTypeSolidColor:
        return new TBrushOf<TGPSolidBrush>(copy);
    case BrushTypeLinearGradient:
        return new TBrushOf<TGPLinearGradientBrush>(copy);
    case BrushTypeHatchFill:
        return new TBrushFilled<TGPHatchBrush>(copy);
    case BrushTypeTextureFill:
        return new TBrushFilled<TGPTextureBrush>(copy);
    default:
        return new TAnyBrush(copy);
    }
}

// The custom pattern is kept when the style changes, so going back to the custom style brings it
// back. Choosing the custom style before any pattern is set draws a solid line.
Status TGPPen::SetDashStyle(DashStyle dashStyle) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->Dash = dashStyle;
    return Ok;
}

DashStyle TGPPen::GetDashStyle() {
    if (!nativePen) return SetStatus(InvalidParameter), DashStyleSolid;
    return nativePen->Dash;
}

Status TGPPen::SetDashOffset(Single dashOffset) {
    if (!nativePen) return SetStatus(InvalidParameter);
    // Measured in line widths, like the pattern; ApplyPen multiplies it by the width.
    nativePen->DashOffset = dashOffset;
    return Ok;
}

Single TGPPen::GetDashOffset() {
    if (!nativePen) return SetStatus(InvalidParameter), 0;
    return nativePen->DashOffset;
}

// Bounds live here because they need the pen's width.
Status TGPGraphicsPath::GetBounds(TGPRectF& bounds, const TGPMatrix* matrix, const TGPPen* pen) {
    if (!nativePath) return SetStatus(InvalidParameter);
    cairo_t* cr = detail::ScratchContext();
    detail::GpPath path = *nativePath;
    detail::AppendPath(cr, path);
    if (matrix && matrix->nativeMatrix) {
        // Drops the untransformed path first, or the extents would cover both. The transform is
        // applied to a copy, so this path object is not changed.
        cairo_new_path(cr);
        TGPGraphicsPath copy(FillModeAlternate);
        *copy.nativePath = path;
        copy.Transform(matrix);
        detail::AppendPath(cr, *copy.nativePath);
    }
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    // Extents cover the bare path, so half the pen width is added on each side: a path from 0 to
    // 10 with a width of 4 gives x = -2 and a width of 14. The width is not scaled by the matrix,
    // and mitres and caps are not counted.
    const double grow = pen && pen->nativePen ? pen->nativePen->Width / 2 : 0;
    bounds = {Single(x1 - grow), Single(y1 - grow), Single(x2 - x1 + 2 * grow), Single(y2 - y1 + 2 * grow)};
    return Ok;
}

Status TGPPen::SetDashCap(DashCap dashCap) {
    if (!nativePen) return SetStatus(InvalidParameter);
    nativePen->DashCapStyle = dashCap;
    return Ok;
}

DashCap TGPPen::GetDashCap() {
    if (!nativePen) return SetStatus(InvalidParameter), DashCapFlat;
    return nativePen->DashCapStyle;
}

// Checks the whole array before storing any of it, so a bad entry leaves the old pattern and style
// in place. Success also switches the pen to the custom style.
Status TGPPen::SetDashPattern(const Single* dashArray, Integer count) {
    if (!nativePen || !dashArray || count <= 0) return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i)
        if (!(dashArray[i] > 0)) return SetStatus(InvalidParameter);
    nativePen->DashPattern.assign(dashArray, dashArray + count);
    nativePen->Dash = DashStyleCustom;
    return Ok;
}

// The size a buffer must have for GetDashPattern: the custom pattern's length, a fixed count for
// the built-in styles, or 0 for a solid line.
Integer TGPPen::GetDashPatternCount() {
    if (!nativePen) return SetStatus(InvalidParameter), 0;
    switch (nativePen->Dash) {
    case DashStyleCustom:
        return Integer(nativePen->DashPattern.size());
    case DashStyleDash:
    case DashStyleDot:
        return 2;
    case DashStyleDashDot:
        return 4;
    case DashStyleDashDotDot:
        return 6;
    default:
        return 0;
    }
}

Status TGPPen::GetDashPattern(Single* dashArray, Integer count) {
    if (!nativePen || !dashArray || count <= 0) return SetStatus(InvalidParameter);
    static const Single dash[] = {3, 1}, dot[] = {1, 1}, dashDot[] = {3, 1, 1, 1}, dashDotDot[] = {3, 1, 1, 1, 1, 1};
    std::vector<Single> pattern;
    switch (nativePen->Dash) {
    case DashStyleCustom:
        pattern = nativePen->DashPattern;
        break;
    case DashStyleDash:
        pattern.assign(std::begin(dash), std::end(dash));
        break;
    case DashStyleDot:
        pattern.assign(std::begin(dot), std::end(dot));
        break;
    case DashStyleDashDot:
        pattern.assign(std::begin(dashDot), std::end(dashDot));
        break;
    case DashStyleDashDotDot:
        pattern.assign(std::begin(dashDotDot), std::end(dashDotDot));
        break;
    default:
        break;
    }
    // `count` is the buffer's capacity and may be larger than needed; only the pattern's own
    // entries are written. A solid line has no pattern to give and counts as an error.
    if (count < Integer(pattern.size()) || pattern.empty()) return SetStatus(InvalidParameter);
    std::copy(pattern.begin(), pattern.end(), dashArray);
    return Ok;
}

// Entries come in pairs, the start and end of each band as fractions of the width, so the count
// must be even. They must lie between 0 and 1 and not decrease: {0, 0.2, 0.8, 1} is accepted, {0,
// 0.5, 0.4, 1} is refused. A refused array leaves the old one in place.
Status TGPPen::SetCompoundArray(const Single* compoundArray, Integer count) {
    if (!nativePen || !compoundArray || count < 2 || count % 2 != 0) return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i)
        if (compoundArray[i] < 0 || compoundArray[i] > 1 || (i > 0 && compoundArray[i] < compoundArray[i - 1]))
            return SetStatus(InvalidParameter);
    nativePen->Compound.assign(compoundArray, compoundArray + count);
    return Ok;
}

Integer TGPPen::GetCompoundArrayCount() {
    if (!nativePen) return SetStatus(InvalidParameter), 0;
    return Integer(nativePen->Compound.size());
}

// A pen without compound bands succeeds and writes nothing, provided the buffer is given and
// `count` is positive.
Status TGPPen::GetCompoundArray(Single* compoundArray, Integer count) {
    if (count <= 0) return SetStatus(InvalidParameter);
    if (!nativePen || !compoundArray || count < Integer(nativePen->Compound.size()))
        return SetStatus(InvalidParameter);
    std::copy(nativePen->Compound.begin(), nativePen->Compound.end(), compoundArray);
    return Ok;
}

Status TGPPen::SetAlignment(PenAlignment penAlignment) {
    if (!nativePen) return SetStatus(InvalidParameter);
    // StrokeWithPen treats only the inset value specially; others are drawn centred on the path.
    nativePen->Alignment = penAlignment;
    return Ok;
}

PenAlignment TGPPen::GetAlignment() {
    if (!nativePen) return SetStatus(InvalidParameter), PenAlignmentCenter;
    return nativePen->Alignment;
}

Status TGPPen::SetTransform(const TGPMatrix* matrix) {
    if (!nativePen || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // Inverting works in place, so the test runs on a copy. A matrix without an inverse is refused
    // because cairo_transform would put the whole context into an error state when drawing.
    cairo_matrix_t check = matrix->nativeMatrix->Value;
    if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) return SetStatus(InvalidParameter);
    nativePen->Transform = matrix->nativeMatrix->Value;
    return Ok;
}

Status TGPPen::GetTransform(TGPMatrix* matrix) {
    if (!nativePen || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    matrix->nativeMatrix->Value = nativePen->Transform;
    return Ok;
}

Status TGPPen::ResetTransform() {
    if (!nativePen) return SetStatus(InvalidParameter);
    cairo_matrix_init_identity(&nativePen->Transform);
    return Ok;
}

Status TGPPen::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order) {
    if (!nativePen || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    detail::Combine(nativePen->Transform, matrix->nativeMatrix->Value, order);
    return Ok;
}

Status TGPPen::TranslateTransform(Single dx, Single dy, MatrixOrder order) {
    if (!nativePen) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    detail::Combine(nativePen->Transform, m, order);
    return Ok;
}

Status TGPPen::ScaleTransform(Single sx, Single sy, MatrixOrder order) {
    // A zero factor would flatten the matrix and leave it without an inverse, which Cairo does not
    // accept.
    if (!nativePen || sx == 0 || sy == 0) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    detail::Combine(nativePen->Transform, m, order);
    return Ok;
}

Status TGPPen::RotateTransform(Single angle, MatrixOrder order) {
    if (!nativePen) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    // Angles come in degrees and Cairo takes radians: 90 becomes pi / 2. A positive angle turns
    // the x axis towards the y axis, which is clockwise where y points down.
    cairo_matrix_init_rotate(&m, angle * std::numbers::pi / 180.0);
    detail::Combine(nativePen->Transform, m, order);
    return Ok;
}

// Stores a copy, so later changes to the caller's cap do not reach the pen. A null or empty cap is
// not an error: it removes the custom cap, and the ordinary start cap applies again. A new object
// is made each time, so pens cloned earlier keep the cap they share.
Status TGPPen::SetCustomStartCap(const TGPCustomLineCap* customCap) {
    if (!nativePen) return SetStatus(InvalidParameter);
    if (customCap && customCap->nativeCap)
        nativePen->CustomStart = std::make_shared<detail::GpCustomLineCap>(*customCap->nativeCap);
    else
        nativePen->CustomStart.reset();
    return Ok;
}

Status TGPPen::SetCustomEndCap(const TGPCustomLineCap* customCap) {
    if (!nativePen) return SetStatus(InvalidParameter);
    if (customCap && customCap->nativeCap)
        nativePen->CustomEnd = std::make_shared<detail::GpCustomLineCap>(*customCap->nativeCap);
    else
        nativePen->CustomEnd.reset();
    return Ok;
}

// Replaces whatever `customCap` held with its own copy of the pen's cap. The old handle is deleted
// only after both checks, so a failed call leaves it intact. If the pen has no custom cap, the
// object ends up empty and the result is still Ok.
Status TGPPen::GetCustomStartCap(TGPCustomLineCap* customCap) {
    if (!customCap) return SetStatus(InvalidParameter);
    if (!nativePen) return SetStatus(InvalidParameter);
    delete customCap->nativeCap;
    customCap->nativeCap = nativePen->CustomStart ? new detail::GpCustomLineCap(*nativePen->CustomStart) : nullptr;
    return Ok;
}

Status TGPPen::GetCustomEndCap(TGPCustomLineCap* customCap) {
    if (!customCap) return SetStatus(InvalidParameter);
    if (!nativePen) return SetStatus(InvalidParameter);
    delete customCap->nativeCap;
    customCap->nativeCap = nativePen->CustomEnd ? new detail::GpCustomLineCap(*nativePen->CustomEnd) : nullptr;
    return Ok;
}

// ---- TGPCustomLineCap ----

using detail::GpCustomLineCap;

// Rebuilds the arrow's path from its height, width, inset and fill flag, so it must run after each
// change to one of them. Exactly one of HasFill and HasStroke is set afterwards, which keeps
// DrawCustomCap from using a path left over from the other form.
void detail::GpCustomLineCap::MakeArrow() {
    // The tip sits on the line's end; the base lies `height` widths back.
    const Single h = ArrowHeight, w = ArrowWidth / 2;
    GpPath shape;
    shape.Points = {{-w, -h}, {0, 0}, {w, -h}};
    shape.Types = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine};
    if (ArrowFilled) {
        // The inset pulls the middle of the base towards the tip. With height 4, width 2 and inset
        // 1, the points are (-1,-4), (0,0), (1,-4) and (0,-3). An open arrow has no base, so the
        // inset has no effect on it.
        shape.Points.push_back({0, -h + MiddleInset});
        shape.Types.push_back(Byte(PathPointTypeLine | PathPointTypeCloseSubpath));
        Fill = shape;
        HasFill = true;
        HasStroke = false;
    } else {
        Stroke = shape;
        HasStroke = true;
        HasFill = false;
    }
}

TGPCustomLineCap::TGPCustomLineCap() = default;

// Either path may be missing, but not both. The paths are copied, so the caller keeps its own.
TGPCustomLineCap::TGPCustomLineCap(const TGPGraphicsPath* fillPath, const TGPGraphicsPath* strokePath,
                                   LineCap baseCap, Single baseInset) {
    const bool hasFill = fillPath && fillPath->nativePath, hasStroke = strokePath && strokePath->nativePath;
    if (!hasFill && !hasStroke) {
        lastResult = InvalidParameter;
        return;
    }
    nativeCap = new GpCustomLineCap;
    if (hasFill) nativeCap->Fill = *fillPath->nativePath, nativeCap->HasFill = true;
    if (hasStroke) nativeCap->Stroke = *strokePath->nativePath, nativeCap->HasStroke = true;
    nativeCap->BaseCap = baseCap;
    nativeCap->BaseInset = baseInset;
    lastResult = Ok;
}

TGPCustomLineCap::TGPCustomLineCap(GpCustomLineCap* native, Status status) : nativeCap(native) {
    lastResult = status;
}

TGPCustomLineCap::~TGPCustomLineCap() {
    delete nativeCap;
}

TGPCustomLineCap* TGPCustomLineCap::Clone() {
    if (!nativeCap) SetStatus(InvalidParameter);
    // An earlier failure still recorded here makes the clone fail too.
    if (lastResult != Ok) return nullptr;
    return new TGPCustomLineCap(new GpCustomLineCap(*nativeCap), lastResult);
}

Status TGPCustomLineCap::SetStrokeCap(LineCap strokeCap) {
    return SetStrokeCaps(strokeCap, strokeCap);
}

Status TGPCustomLineCap::SetStrokeCaps(LineCap startCap, LineCap endCap) {
    if (!nativeCap) return SetStatus(InvalidParameter);
    nativeCap->StrokeStartCap = startCap, nativeCap->StrokeEndCap = endCap;
    return Ok;
}

Status TGPCustomLineCap::GetStrokeCaps(LineCap& startCap, LineCap& endCap) {
    // Both outputs are given a value before the check, so the caller has defined caps even when
    // the call fails.
    startCap = LineCapFlat, endCap = LineCapFlat;
    if (!nativeCap) return SetStatus(InvalidParameter);
    startCap = nativeCap->StrokeStartCap, endCap = nativeCap->StrokeEndCap;
    return Ok;
}

// Generates a getter and setter pair for one field. `Zero` is what the getter returns when there
// is no native cap. Values are stored without a range check.
#define GP_CAP_ACCESSORS(Type, Name, Field, Zero)                                                            \
    Status TGPCustomLineCap::Set##Name(Type value) {                                                         \
        if (!nativeCap) return SetStatus(InvalidParameter);                                                  \
        nativeCap->Field = value;                                                                            \
        return Ok;                                                                                           \
    }                                                                                                        \
    Type TGPCustomLineCap::Get##Name() {                                                                     \
        if (!nativeCap) return SetStatus(InvalidParameter), Zero;                                            \
        return nativeCap->Field;                                                                             \
    }

// StrokeJoin and WidthScale are picked up by DrawCustomCap the next time the cap is drawn;
// WidthScale multiplies the size of the cap's path, not the thickness of its stroke.
GP_CAP_ACCESSORS(LineJoin, StrokeJoin, StrokeJoin, LineJoinMiter)
GP_CAP_ACCESSORS(LineCap, BaseCap, BaseCap, LineCapFlat)
GP_CAP_ACCESSORS(Single, BaseInset, BaseInset, 0)
GP_CAP_ACCESSORS(Single, WidthScale, WidthScale, 0)
#undef GP_CAP_ACCESSORS

TGPAdjustableArrowCap::TGPAdjustableArrowCap(Single height, Single width, bool isFilled) {
    nativeCap = new GpCustomLineCap;
    nativeCap->Type = CustomLineCapTypeAdjustableArrow;
    nativeCap->ArrowHeight = height, nativeCap->ArrowWidth = width, nativeCap->ArrowFilled = isFilled;
    nativeCap->BaseCap = LineCapTriangle;
    // Must come after the arrow fields are set, because it reads them to build the path.
    nativeCap->MakeArrow();
    lastResult = Ok;
}

// Unlike the plain cap accessors, each setter here rebuilds the path, as the drawing code sees
// only the finished path and not the arrow's measurements. Without a native cap the getters return
// zero or false.
#define GP_ARROW_ACCESSORS(Type, Set, Get, Field)                                                            \
    Status TGPAdjustableArrowCap::Set(Type value) {                                                          \
        if (!nativeCap) return SetStatus(InvalidParameter);                                                  \
        nativeCap->Field = value;                                                                            \
        nativeCap->MakeArrow();                                                                              \
        return Ok;                                                                                           \
    }                                                                                                        \
    Type TGPAdjustableArrowCap::Get() {                                                                      \
        if (!nativeCap) return SetStatus(InvalidParameter), Type{};                                          \
        return nativeCap->Field;                                                                             \
    }

GP_ARROW_ACCESSORS(Single, SetHeight, GetHeight, ArrowHeight)
GP_ARROW_ACCESSORS(Single, SetWidth, GetWidth, ArrowWidth)
GP_ARROW_ACCESSORS(Single, SetMiddleInset, GetMiddleInset, MiddleInset)
GP_ARROW_ACCESSORS(bool, SetFillState, IsFilled, ArrowFilled)
#undef GP_ARROW_ACCESSORS
