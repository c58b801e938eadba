/*
 * Provides the affine matrix and path objects of a GDI+-style interface on top of cairo, with the
 * helpers that feed them to a cairo context. Matrix changes are built as small cairo matrices and
 * merged by Combine, which settles the order. A path is two parallel lists, points and type bytes,
 * plus the NewFigure flag that makes the next added point open a figure; the adding methods keep
 * all three in step. AppendPath replays such a path into cairo, and FlattenedFigures reads it back
 * as polylines. Failures are mostly reported through SetStatus.
 */
#include "GdiPlusNative.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace detail {

// The arguments follow the GDI+ element order, which cairo's initialiser shares: x' = m11 * x +
// m21 * y + dx and y' = m12 * x + m22 * y + dy.
cairo_matrix_t ToCairo(Single m11, Single m12, Single m21, Single m22, Single dx, Single dy) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, m11, m12, m21, m22, dx, dy);
    return m;
}

// The result applies a first and b second. With a moving by 5 and b scaling by 2, x = 1 becomes
// 12.
cairo_matrix_t Then(const cairo_matrix_t& a, const cairo_matrix_t& b) {
    cairo_matrix_t result;
    cairo_matrix_multiply(&result, &a, &b);
    return result;
}

// Prepending makes the change act on points before the existing matrix does. With a target scaling
// by 2 and a change moving by 5, x = 1 gives (1 + 5) * 2 = 12 when prepended and 1 * 2 + 5 = 7
// when appended.
void Combine(cairo_matrix_t& target, const cairo_matrix_t& change, MatrixOrder order) {
    target = order == MatrixOrderPrepend ? Then(change, target) : Then(target, change);
}

// Cairo wants channels from 0 to 1 and colours not multiplied by their alpha, so the four bytes
// are only divided by 255.
void SetSourceArgb(cairo_t* cr, ARGB c) {
    cairo_set_source_rgba(cr, ARGBRed(c) / 255.0, ARGBGreen(c) / 255.0, ARGBBlue(c) / 255.0,
                          ARGBAlpha(c) / 255.0);
}

void AddColorStop(cairo_pattern_t* pattern, double offset, ARGB c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ARGBRed(c) / 255.0, ARGBGreen(c) / 255.0,
                                      ARGBBlue(c) / 255.0, ARGBAlpha(c) / 255.0);
}

// Any mode other than winding is filled even-odd.
cairo_fill_rule_t FillRule(FillMode mode) {
    return mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

// Adds to the context's current path without clearing it, so a caller wanting this path alone must
// start a new one first. Types must be as long as Points.
void AppendPath(cairo_t* cr, const GpPath& path) {
    const auto& p = path.Points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Byte type = path.Types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart) {
            cairo_move_to(cr, p[i].X, p[i].Y);
        } else if (type == PathPointTypeBezier && i + 2 < p.size()) {
            // The curve starts at cairo's current point, so the path stores three points per
            // segment. A Bezier point with fewer than two points after it falls to the line branch
            // instead of reading past the end.
            cairo_curve_to(cr, p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
            // Moves to the curve's last point, whose type byte carries the close flag tested
            // below; the loop's own step then goes on to the next segment.
            i += 2;
        } else {
            cairo_line_to(cr, p[i].X, p[i].Y);
        }
        if (path.Types[i] & PathPointTypeCloseSubpath) cairo_close_path(cr);
    }
}

// Hands out one shared context, made on the first call, for path work that needs no real target.
// Path and matrix are cleared here but the tolerance is not, and a caller must be done with it
// before the next one asks.
cairo_t* ScratchContext() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    return cr;
}

std::vector<std::vector<TGPPointF>> FlattenedFigures(const GpPath& path) {
    // Curves within 0.05 units of their course, or within a millionth of the
    // path's size for a large path: the number of lines a curve needs grows
    // with the square root of its size, so a huge one would otherwise take
    // without end.
    double extent = 0;
    // Takes the largest absolute coordinate, so a small path far from the origin counts as large
    // too.
    for (const TGPPointF& point : path.Points)
        extent = std::max({extent, std::abs(double(point.X)), std::abs(double(point.Y))});
    cairo_t* cr = ScratchContext();
    // The relative limit takes over above 50,000 units: an extent of 1,000,000 gives a tolerance
    // of 1. An infinite extent falls back to 0.05. It has to be set before the flat copy, which is
    // where cairo uses it.
    cairo_set_tolerance(cr, std::isfinite(extent) ? std::max(0.05, extent * 1e-6) : 0.05);
    AppendPath(cr, path);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    std::vector<std::vector<TGPPointF>> figures;
    // A header's length counts itself and the points after it, so adding it reaches the next
    // header and the element's point sits at i + 1.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& d = flat->data[i];
        if (d.header.type == CAIRO_PATH_MOVE_TO) {
            figures.emplace_back();
            figures.back().push_back({Single(flat->data[i + 1].point.x), Single(flat->data[i + 1].point.y)});
        } else if (d.header.type == CAIRO_PATH_LINE_TO && !figures.empty()) {
            // A close element matches neither branch, so the result does not tell closed figures
            // from open ones.
            figures.back().push_back({Single(flat->data[i + 1].point.x), Single(flat->data[i + 1].point.y)});
        }
    }
    cairo_path_destroy(flat);
    return figures;
}

} // namespace detail

using detail::GpMatrix;
using detail::GpPath;

// ---- TGPMatrix ----

TGPMatrix::TGPMatrix() : nativeMatrix(new GpMatrix) {
    cairo_matrix_init_identity(&nativeMatrix->Value);
}

TGPMatrix::TGPMatrix(Single m11, Single m12, Single m21, Single m22, Single dx, Single dy)
    : nativeMatrix(new GpMatrix{detail::ToCairo(m11, m12, m21, m22, dx, dy)}) {}

TGPMatrix::TGPMatrix(const TGPRectF& rect, const TGPPointF* dstplg) {
    // A zero width or height would be divided by below. Negative sizes are accepted and give a
    // mirrored mapping.
    if (!dstplg || !(rect.Width != 0) || !(rect.Height != 0)) {
        lastResult = InvalidParameter;
        return;
    }
    // The rectangle's top left, top right and bottom left corners go to the
    // three points.
    const double m11 = (double(dstplg[1].X) - dstplg[0].X) / rect.Width,
                 m12 = (double(dstplg[1].Y) - dstplg[0].Y) / rect.Width,
                 m21 = (double(dstplg[2].X) - dstplg[0].X) / rect.Height,
                 m22 = (double(dstplg[2].Y) - dstplg[0].Y) / rect.Height;
    nativeMatrix = new GpMatrix;
    // The offset is chosen so that the rectangle's own corner lands on the first point. For X =
    // 10, Width = 100 and points at x = 0, 200 and 0, m11 is 2 and the offset 0 - 2 * 10 = -20, so
    // 10 goes to 0 and 110 to 200.
    cairo_matrix_init(&nativeMatrix->Value, m11, m12, m21, m22, dstplg[0].X - m11 * rect.X - m21 * rect.Y,
                      dstplg[0].Y - m12 * rect.X - m22 * rect.Y);
}

TGPMatrix::TGPMatrix(const TGPRect& rect, const TGPPoint* dstplg) {
    if (!dstplg) {
        lastResult = InvalidParameter;
        return;
    }
    const TGPPointF points[3] = {{Single(dstplg[0].X), Single(dstplg[0].Y)},
                                 {Single(dstplg[1].X), Single(dstplg[1].Y)},
                                 {Single(dstplg[2].X), Single(dstplg[2].Y)}};
    // The float constructor does the work and the checks for an empty rectangle. Swapping the
    // pointers moves the matrix out of the temporary, whose destructor would otherwise delete it.
    TGPMatrix floats(TGPRectF{Single(rect.X), Single(rect.Y), Single(rect.Width), Single(rect.Height)}, points);
    std::swap(nativeMatrix, floats.nativeMatrix);
    lastResult = floats.lastResult;
}

// Takes over the native matrix, which the destructor deletes.
TGPMatrix::TGPMatrix(GpMatrix* native, Status status) : nativeMatrix(native) {
    lastResult = status;
}

TGPMatrix::~TGPMatrix() {
    delete nativeMatrix;
}

TGPMatrix* TGPMatrix::Clone() {
    if (!nativeMatrix) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    // An earlier failure still recorded here makes the clone fail too.
    if (lastResult != Ok) return nullptr;
    // The copy has its own native matrix, so changing one object leaves the other alone. The
    // caller owns the result.
    return new TGPMatrix(new GpMatrix(*nativeMatrix), Ok);
}

Status TGPMatrix::GetElements(Single* m) {
    if (!nativeMatrix || !m) return SetStatus(InvalidParameter);
    const cairo_matrix_t& v = nativeMatrix->Value;
    // The caller needs room for six values. Cairo's yx is the second element and xy the third;
    // swapping them would turn rotations the other way.
    m[0] = Single(v.xx), m[1] = Single(v.yx), m[2] = Single(v.xy), m[3] = Single(v.yy), m[4] = Single(v.x0),
    m[5] = Single(v.y0);
    return Ok;
}

Status TGPMatrix::SetElements(Single m11, Single m12, Single m21, Single m22, Single dx, Single dy) {
    if (!nativeMatrix) return SetStatus(InvalidParameter);
    nativeMatrix->Value = detail::ToCairo(m11, m12, m21, m22, dx, dy);
    return Ok;
}

Single TGPMatrix::OffsetX() {
    Single m[6];
    // The array is filled only on success, so it is not read after a failure; the error stays
    // recorded and 0 is returned.
    return GetElements(m) == Ok ? m[4] : 0;
}

Single TGPMatrix::OffsetY() {
    Single m[6];
    return GetElements(m) == Ok ? m[5] : 0;
}

Status TGPMatrix::Reset() {
    return SetElements(1, 0, 0, 1, 0, 0);
}

Status TGPMatrix::Multiply(const TGPMatrix* matrix, MatrixOrder order) {
    if (!nativeMatrix || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // The product is formed in a separate matrix before it is stored, so a matrix can be
    // multiplied by itself.
    detail::Combine(nativeMatrix->Value, matrix->nativeMatrix->Value, order);
    return Ok;
}

Status TGPMatrix::Translate(Single offsetX, Single offsetY, MatrixOrder order) {
    if (!nativeMatrix) return SetStatus(InvalidParameter);
    cairo_matrix_t t;
    cairo_matrix_init_translate(&t, offsetX, offsetY);
    detail::Combine(nativeMatrix->Value, t, order);
    return Ok;
}

Status TGPMatrix::Scale(Single scaleX, Single scaleY, MatrixOrder order) {
    if (!nativeMatrix) return SetStatus(InvalidParameter);
    cairo_matrix_t t;
    cairo_matrix_init_scale(&t, scaleX, scaleY);
    detail::Combine(nativeMatrix->Value, t, order);
    return Ok;
}

Status TGPMatrix::Rotate(Single angle, MatrixOrder order) {
    if (!nativeMatrix) return SetStatus(InvalidParameter);
    cairo_matrix_t t;
    // Angles come in degrees and cairo takes radians. A positive angle turns the x axis towards
    // the y axis, which is clockwise when y points down.
    cairo_matrix_init_rotate(&t, angle * std::numbers::pi / 180.0);
    detail::Combine(nativeMatrix->Value, t, order);
    return Ok;
}

Status TGPMatrix::RotateAt(Single angle, const TGPPointF& center, MatrixOrder order) {
    // Three calls through the status rule; the last status is the answer.
    if (order == MatrixOrderPrepend) {
        // Prepended steps reach a point in reverse order of the calls, so the move away from the
        // centre comes last here and first in the append case. With centre (10,0) and 90 degrees,
        // (11,0) goes to (1,0), (0,1) and finally (10,1).
        SetStatus(Translate(center.X, center.Y, order));
        SetStatus(Rotate(angle, order));
        return SetStatus(Translate(-center.X, -center.Y, order));
    }
    SetStatus(Translate(-center.X, -center.Y, order));
    SetStatus(Rotate(angle, order));
    return SetStatus(Translate(center.X, center.Y, order));
}

Status TGPMatrix::Shear(Single shearX, Single shearY, MatrixOrder order) {
    if (!nativeMatrix) return SetStatus(InvalidParameter);
    // Gives x' = x + shearX * y and y' = shearY * x + y: with shearX = 2 and shearY = 0, (1,3)
    // becomes (7,3).
    detail::Combine(nativeMatrix->Value, detail::ToCairo(1, shearY, shearX, 1, 0, 0), order);
    return Ok;
}

Status TGPMatrix::Invert() {
    if (!nativeMatrix) return SetStatus(InvalidParameter);
    // Inverts a copy, so a matrix without an inverse keeps its value when the call fails.
    cairo_matrix_t inverse = nativeMatrix->Value;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return SetStatus(InvalidParameter);
    nativeMatrix->Value = inverse;
    return Ok;
}

Status TGPMatrix::TransformPoints(TGPPointF* points, Integer count) {
    if (!nativeMatrix || !points || count <= 0) return SetStatus(InvalidParameter);
    // Points are replaced in place; the arithmetic runs in double and is narrowed at the end.
    for (Integer i = 0; i < count; ++i) {
        double x = points[i].X, y = points[i].Y;
        cairo_matrix_transform_point(&nativeMatrix->Value, &x, &y);
        points[i] = {Single(x), Single(y)};
    }
    return Ok;
}

Status TGPMatrix::TransformPoints(TGPPoint* points, Integer count) {
    if (!nativeMatrix || !points || count <= 0) return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i) {
        double x = points[i].X, y = points[i].Y;
        cairo_matrix_transform_point(&nativeMatrix->Value, &x, &y);
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        points[i] = {Integer(std::lround(x)), Integer(std::lround(y))};
    }
    return Ok;
}

// Uses the linear part alone: a vector is a difference between two points, so the translation must
// not move it.
Status TGPMatrix::TransformVectors(TGPPointF* points, Integer count) {
    if (!nativeMatrix || !points || count <= 0) return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i) {
        double x = points[i].X, y = points[i].Y;
        cairo_matrix_transform_distance(&nativeMatrix->Value, &x, &y);
        points[i] = {Single(x), Single(y)};
    }
    return Ok;
}

Status TGPMatrix::TransformVectors(TGPPoint* points, Integer count) {
    if (!nativeMatrix || !points || count <= 0) return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i) {
        double x = points[i].X, y = points[i].Y;
        cairo_matrix_transform_distance(&nativeMatrix->Value, &x, &y);
        points[i] = {Integer(std::lround(x)), Integer(std::lround(y))};
    }
    return Ok;
}

// Tries the inversion on a copy and leaves the matrix alone. Being singular is a plain false,
// while a missing matrix is also recorded as an error.
bool TGPMatrix::IsInvertible() {
    if (!nativeMatrix) return SetStatus(InvalidParameter), false;
    cairo_matrix_t inverse = nativeMatrix->Value;
    return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
}

bool TGPMatrix::IsIdentity() {
    if (!nativeMatrix) return SetStatus(InvalidParameter), false;
    const cairo_matrix_t& v = nativeMatrix->Value;
    // Allows for rounding, so a matrix rotated by 360 degrees still counts as identity although
    // its sine terms are not exactly zero.
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    return near(v.xx, 1) && near(v.yx, 0) && near(v.xy, 0) && near(v.yy, 1) && near(v.x0, 0) && near(v.y0, 0);
}

bool TGPMatrix::IsEqual(const TGPMatrix* matrix) {
    if (!nativeMatrix || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter), false;
    const cairo_matrix_t &a = nativeMatrix->Value, &b = matrix->nativeMatrix->Value;
    // Exact comparison, unlike IsIdentity: matrices reached by different steps may differ in the
    // last bits and then count as unequal.
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

// ---- TGPGraphicsPath ----

namespace {

// While NewFigure is set the requested type is overridden by a start, so callers can pass a line
// type without knowing whether a figure is open. Adding to both lists here keeps them the same
// length.
void AddPoint(GpPath& path, TGPPointF point, Byte type) {
    if (path.NewFigure) {
        type = PathPointTypeStart;
        path.NewFigure = false;
    }
    path.Points.push_back(point);
    path.Types.push_back(type);
}

void CloseCurrentFigure(GpPath& path) {
    // Closing is a flag on the last point, not an extra point. If no figure is open the previous
    // one is left as it was, and calling this twice does no harm.
    if (!path.Types.empty() && !path.NewFigure) path.Types.back() |= PathPointTypeCloseSubpath;
    path.NewFigure = true;
}

// Angle measured on the ellipse (from its centre, clockwise in y-down
// coordinates) to the parameter angle of the ellipse's equation.
double ParameterAngle(double degrees, double rx, double ry) {
    // With rx = 2, ry = 1 and 45 degrees this is atan2(2, 1), about 63.4 degrees, whose point
    // (0.89, 0.89) does lie on the 45 degree line. The result stays within half a turn either way,
    // so arcs have to unwind it.
    const double a = degrees * std::numbers::pi / 180.0;
    return std::atan2(rx * std::sin(a), ry * std::cos(a));
}

// Appends an elliptical arc as Bézier segments of at most 90 degrees; the
// first point connects to the open figure with a line.
void AppendArc(GpPath& path, double x, double y, double w, double h, double start, double sweep) {
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double t0, t1;
    // Sweeps beyond a full turn are cut to exactly one. They need their own case because both ends
    // of a full turn have the same angle and would give an empty arc.
    if (std::fabs(sweep) >= 360) {
        t0 = ParameterAngle(start, rx, ry);
        t1 = t0 + (sweep > 0 ? 2 : -2) * std::numbers::pi;
    } else {
        // On a circle, a start of 170 with a sweep of 20 ends at 190, which atan2 reports as -170.
        // The loop adds a full turn to get 190 back, so the arc goes the short way asked for.
        t0 = ParameterAngle(start, rx, ry);
        t1 = ParameterAngle(start + sweep, rx, ry);
        // Unwind so the parameter runs the same way and about as far as the sweep.
        if (sweep > 0)
            while (t1 < t0)
                t1 += 2 * std::numbers::pi;
        else
            while (t1 > t0)
                t1 -= 2 * std::numbers::pi;
    }
    // The small subtraction keeps a rounding error from adding a segment, such as two for an exact
    // quarter turn. A zero sweep still gets one segment.
    const int segments = std::max(1, int(std::ceil(std::fabs(t1 - t0) / (std::numbers::pi / 2) - 1e-9)));
    const double step = (t1 - t0) / segments;
    // The usual handle length for a circular arc, about 0.5523 for 90 degrees. It is negative for
    // a negative step, which turns the handles to the direction of travel.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t) {
        return TGPPointF{Single(cx + rx * std::cos(t)), Single(cy + ry * std::sin(t))};
    };
    AddPoint(path, at(t0), PathPointTypeLine);
    for (int i = 0; i < segments; ++i) {
        const double a = t0 + i * step, b = a + step;
        const TGPPointF p0 = at(a), p3 = at(b);
        // Each control point lies along the ellipse's tangent, (-rx sin, ry cos), forward from the
        // start and, in the next line, backward from the end.
        path.Points.push_back({Single(p0.X - k * rx * std::sin(a)), Single(p0.Y + k * ry * std::cos(a))});
        path.Points.push_back({Single(p3.X + k * rx * std::sin(b)), Single(p3.Y - k * ry * std::cos(b))});
        path.Points.push_back(p3);
        path.Types.insert(path.Types.end(), 3, PathPointTypeBezier);
    }
}

} // namespace

namespace detail {

void AppendCurve(GpPath& path, const TGPPointF* points, Integer count, Integer offset, Integer segments,
                 Single tension, bool closed) {
    // A cardinal spline: each segment a Bezier whose control points follow
    // the neighbours' chord, scaled by the tension.
    const Single t = tension / 3;
    // A closed curve wraps round; the second modulo handles negative indices, so -1 of 4 points is
    // point 3. An open curve repeats its end points, so the first and last segments have
    // neighbours too.
    auto at = [&](Integer i) {
        if (closed) return points[(i % count + count) % count];
        return points[std::clamp(i, Integer(0), count - 1)];
    };
    // A closed curve is a figure of its own, while an open one continues the current figure with a
    // line.
    if (closed) path.NewFigure = true;
    AddPoint(path, at(offset), PathPointTypeLine);
    for (Integer i = offset; i < offset + segments; ++i) {
        // For points (0,0), (3,0), (6,3) and tension 0.5, t is 1/6 and the first segment gets the
        // control points (0.5,0) and (2,-0.5). Zero tension puts them on the ends, giving straight
        // lines.
        const TGPPointF prev = at(i - 1), a = at(i), b = at(i + 1), next = at(i + 2);
        path.Points.push_back({a.X + t * (b.X - prev.X), a.Y + t * (b.Y - prev.Y)});
        path.Points.push_back({b.X - t * (next.X - a.X), b.Y - t * (next.Y - a.Y)});
        path.Points.push_back(b);
        path.Types.insert(path.Types.end(), 3, PathPointTypeBezier);
    }
    if (closed) CloseCurrentFigure(path);
}

// Makes the file-local AppendArc reachable from other sources; checking the size is left to the
// caller.
void AppendArcTo(GpPath& path, double x, double y, double w, double h, double start, double sweep) {
    AppendArc(path, x, y, w, h, start, sweep);
}

void AddPathPoint(GpPath& path, TGPPointF point, Byte type) {
    AddPoint(path, point, type);
}

} // namespace detail

TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode) : nativePath(new GpPath) {
    nativePath->Fill = fillMode;
}

TGPGraphicsPath::TGPGraphicsPath(const TGPPointF* points, const Byte* types, Integer count,
                                 FillMode fillMode) {
    if (!points || !types || count < 0) {
        lastResult = InvalidParameter;
        return;
    }
    nativePath = new GpPath;
    nativePath->Fill = fillMode;
    nativePath->Points.assign(points, points + count);
    nativePath->Types.assign(types, types + count);
    // Continues where the given data stops: after a closed last point, or with no points, the next
    // point added opens a figure.
    nativePath->NewFigure = count == 0 || (types[count - 1] & PathPointTypeCloseSubpath);
}

TGPGraphicsPath::TGPGraphicsPath(GpPath* native, Status status) : nativePath(native) {
    lastResult = status;
}

TGPGraphicsPath::~TGPGraphicsPath() {
    delete nativePath;
}

TGPGraphicsPath* TGPGraphicsPath::Clone() {
    // An earlier recorded failure does not stop the copy, unlike in TGPMatrix::Clone.
    if (!nativePath) return SetStatus(InvalidParameter), nullptr;
    return new TGPGraphicsPath(new GpPath(*nativePath), Ok);
}

Status TGPGraphicsPath::Reset() {
    if (!nativePath) return SetStatus(InvalidParameter);
    // The fill mode outlives the reset, while points, types and figure state go back to their
    // defaults.
    const FillMode fill = nativePath->Fill;
    *nativePath = GpPath{};
    nativePath->Fill = fill;
    return Ok;
}

FillMode TGPGraphicsPath::GetFillMode() {
    if (!nativePath) return SetStatus(InvalidParameter), FillModeAlternate;
    return nativePath->Fill;
}

Status TGPGraphicsPath::SetFillMode(FillMode fillMode) {
    if (!nativePath) return SetStatus(InvalidParameter);
    nativePath->Fill = fillMode;
    return Ok;
}

Status TGPGraphicsPath::StartFigure() {
    if (!nativePath) return SetStatus(InvalidParameter);
    // Adds nothing yet, so repeated calls leave no empty figures behind.
    nativePath->NewFigure = true;
    return Ok;
}

Status TGPGraphicsPath::CloseFigure() {
    if (!nativePath) return SetStatus(InvalidParameter);
    CloseCurrentFigure(*nativePath);
    return Ok;
}

Status TGPGraphicsPath::CloseAllFigures() {
    if (!nativePath) return SetStatus(InvalidParameter);
    auto& types = nativePath->Types;
    // A point ends its figure when it is the last one or a start follows. For start, line, start,
    // line, the points at index 1 and 3 get the flag.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (i + 1 == types.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart)
            types[i] |= PathPointTypeCloseSubpath;
    nativePath->NewFigure = true;
    return Ok;
}

Status TGPGraphicsPath::AddLine(Single x1, Single y1, Single x2, Single y2) {
    if (!nativePath) return SetStatus(InvalidParameter);
    // Joins an open figure by a line to the first point, or begins a figure there.
    AddPoint(*nativePath, {x1, y1}, PathPointTypeLine);
    AddPoint(*nativePath, {x2, y2}, PathPointTypeLine);
    return Ok;
}

Status TGPGraphicsPath::AddLine(const TGPPointF& pt1, const TGPPointF& pt2) {
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphicsPath::AddLine(Integer x1, Integer y1, Integer x2, Integer y2) {
    return AddLine(Single(x1), Single(y1), Single(x2), Single(y2));
}

Status TGPGraphicsPath::AddLine(const TGPPoint& pt1, const TGPPoint& pt2) {
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphicsPath::AddLines(const TGPPointF* points, Integer count) {
    // Neither opens a figure of its own nor closes one, unlike AddPolygon.
    if (!nativePath || !points || count <= 0) return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i)
        AddPoint(*nativePath, points[i], PathPointTypeLine);
    return Ok;
}

Status TGPGraphicsPath::AddLines(const TGPPoint* points, Integer count) {
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    std::vector<TGPPointF> f;
    for (Integer i = 0; i < count; ++i)
        f.push_back({Single(points[i].X), Single(points[i].Y)});
    return AddLines(f.data(), count);
}

Status TGPGraphicsPath::AddArc(Single x, Single y, Single width, Single height, Single startAngle,
                               Single sweepAngle) {
    // The ellipse needs a real extent: with a zero radius its angles could not be turned into
    // parameter angles.
    if (!nativePath || width <= 0 || height <= 0) return SetStatus(InvalidParameter);
    AppendArc(*nativePath, x, y, width, height, startAngle, sweepAngle);
    return Ok;
}

Status TGPGraphicsPath::AddArc(const TGPRectF& rect, Single startAngle, Single sweepAngle) {
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddBezier(Single x1, Single y1, Single x2, Single y2, Single x3, Single y3, Single x4,
                                  Single y4) {
    if (!nativePath) return SetStatus(InvalidParameter);
    // This point may become a start and clears NewFigure, so the three curve points can be
    // appended directly as Bezier types.
    AddPoint(*nativePath, {x1, y1}, PathPointTypeLine);
    for (TGPPointF p : {TGPPointF{x2, y2}, TGPPointF{x3, y3}, TGPPointF{x4, y4}}) {
        nativePath->Points.push_back(p);
        nativePath->Types.push_back(PathPointTypeBezier);
    }
    return Ok;
}

Status TGPGraphicsPath::AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3,
                                  const TGPPointF& pt4) {
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddCurve(const TGPPointF* points, Integer count, Single tension) {
    if (!nativePath || !points || count < 2) return SetStatus(InvalidParameter);
    // An open spline through all points has one segment fewer than points: 4 points give 3
    // segments and 1 + 3 * 3 = 10 stored points.
    AppendCurve(*nativePath, points, count, 0, count - 1, tension, false);
    return Ok;
}

Status TGPGraphicsPath::AddRectangle(const TGPRectF& r) {
    if (!nativePath) return SetStatus(InvalidParameter);
    // Keeps the rectangle apart from any figure still open, which is left unclosed. Four points
    // are enough, as the close flag supplies the left side.
    nativePath->NewFigure = true;
    AddPoint(*nativePath, {r.X, r.Y}, PathPointTypeStart);
    AddPoint(*nativePath, {r.X + r.Width, r.Y}, PathPointTypeLine);
    AddPoint(*nativePath, {r.X + r.Width, r.Y + r.Height}, PathPointTypeLine);
    AddPoint(*nativePath, {r.X, r.Y + r.Height}, PathPointTypeLine);
    CloseCurrentFigure(*nativePath);
    return Ok;
}

Status TGPGraphicsPath::AddRectangle(const TGPRect& r) {
    return AddRectangle(TGPRectF{Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height)});
}

Status TGPGraphicsPath::AddEllipse(Single x, Single y, Single width, Single height) {
    if (!nativePath) return SetStatus(InvalidParameter);
    nativePath->NewFigure = true;
    // A full turn from the rightmost point makes four curves, so 13 points are stored, the last
    // one falling on the first.
    AppendArc(*nativePath, x, y, width, height, 0, 360);
    CloseCurrentFigure(*nativePath);
    return Ok;
}

Status TGPGraphicsPath::AddEllipse(const TGPRectF& r) {
    return AddEllipse(r.X, r.Y, r.Width, r.Height);
}

Status TGPGraphicsPath::AddPie(Single x, Single y, Single width, Single height, Single startAngle,
                               Single sweepAngle) {
    if (!nativePath || width <= 0 || height <= 0) return SetStatus(InvalidParameter);
    nativePath->NewFigure = true;
    // Starting at the centre makes the arc's first point join it by one straight edge; closing the
    // figure draws the other.
    AddPoint(*nativePath, {x + width / 2, y + height / 2}, PathPointTypeStart);
    AppendArc(*nativePath, x, y, width, height, startAngle, sweepAngle);
    CloseCurrentFigure(*nativePath);
    return Ok;
}

Status TGPGraphicsPath::AddPolygon(const TGPPointF* points, Integer count) {
    if (!nativePath || !points || count < 3) return SetStatus(InvalidParameter);
    nativePath->NewFigure = true;
    for (Integer i = 0; i < count; ++i)
        AddPoint(*nativePath, points[i], PathPointTypeLine);
    CloseCurrentFigure(*nativePath);
    return Ok;
}

Status TGPGraphicsPath::AddPolygon(const TGPPoint* points, Integer count) {
    if (!points || count < 3) return SetStatus(InvalidParameter);
    std::vector<TGPPointF> f;
    for (Integer i = 0; i < count; ++i)
        f.push_back({Single(points[i].X), Single(points[i].Y)});
    return AddPolygon(f.data(), count);
}

Status TGPGraphicsPath::AddPath(const TGPGraphicsPath* addingPath, bool connect) {
    if (!nativePath || !addingPath || !addingPath->nativePath) return SetStatus(InvalidParameter);
    const GpPath& other = *addingPath->nativePath;
    for (std::size_t i = 0; i < other.Points.size(); ++i) {
        Byte type = other.Types[i];
        // Connecting works only if this path has an open figure. The other path's first point then
        // becomes a line point and keeps its flags; otherwise its start opens a new figure.
        if (i == 0 && connect && !nativePath->NewFigure)
            type = Byte((type & ~PathPointTypePathTypeMask) | 1);
        else if ((type & PathPointTypePathTypeMask) == PathPointTypeStart)
            nativePath->NewFigure = true;
        // A point that opens a figure must have the start type, which is zero in these bits,
        // whatever it was in the other path.
        if (nativePath->NewFigure) type &= Byte(~PathPointTypePathTypeMask);
        nativePath->NewFigure = false;
        nativePath->Points.push_back(other.Points[i]);
        nativePath->Types.push_back(type);
        if (type & PathPointTypeCloseSubpath) nativePath->NewFigure = true;
    }
    // A figure end pending in the other path carries over, so later points do not join its last
    // figure.
    nativePath->NewFigure = other.NewFigure || nativePath->NewFigure;
    return Ok;
}

Status TGPGraphicsPath::Transform(const TGPMatrix* matrix) {
    if (!matrix) return Ok; // nothing to apply
    if (!nativePath || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // Types stay as they are: an affine map of a Bezier's control points gives exactly the mapped
    // curve.
    for (auto& p : nativePath->Points) {
        double x = p.X, y = p.Y;
        cairo_matrix_transform_point(&matrix->nativeMatrix->Value, &x, &y);
        p = {Single(x), Single(y)};
    }
    return Ok;
}

// Tells how much room GetPathPoints and GetPathTypes need. A result of 0 can also mean failure,
// which the status tells apart.
Integer TGPGraphicsPath::GetPointCount() {
    if (!nativePath) return SetStatus(InvalidParameter), 0;
    return Integer(nativePath->Points.size());
}

Status TGPGraphicsPath::GetPathPoints(TGPPointF* points, Integer count) {
    // A buffer that is too small is refused before anything is written; in a larger one the rest
    // is left untouched.
    if (!nativePath || !points || count < Integer(nativePath->Points.size()))
        return SetStatus(InvalidParameter);
    std::copy(nativePath->Points.begin(), nativePath->Points.end(), points);
    return Ok;
}

Status TGPGraphicsPath::GetPathTypes(Byte* types, Integer count) {
    if (!nativePath || !types || count < Integer(nativePath->Types.size()))
        return SetStatus(InvalidParameter);
    std::copy(nativePath->Types.begin(), nativePath->Types.end(), types);
    return Ok;
}

Status TGPGraphicsPath::GetLastPoint(TGPPointF& lastPoint) {
    // The last stored point is given even when its figure is closed, not the point the closing
    // line returns to. On failure lastPoint keeps its value.
    if (!nativePath || nativePath->Points.empty()) return SetStatus(InvalidParameter);
    lastPoint = nativePath->Points.back();
    return Ok;
}
