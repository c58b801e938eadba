/*
 * Keeps the settings of solid, linear gradient and path gradient brushes in a GpBrush and turns a
 * brush into a cairo pattern when something is drawn. The public classes check arguments and store
 * values, while CreatePattern reads them afresh on each call. A linear gradient is reduced at
 * construction to a matrix from brush to gradient coordinates, which LinearPattern joins with the
 * brush transform and the context's matrix. A path gradient stores a flattened boundary from which
 * a mesh is built. Blend factors and preset colours are alternatives, and both gradients read them
 * through Stops.
 */
#include "graphics/GdiPlusBrush.h"

#include "GdiPlusNative.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using detail::GpBrush;
using detail::GpPen;

namespace detail {

namespace {} // namespace

cairo_extend_t Extend(WrapMode mode) {
    switch (mode) {
    case WrapModeTile:
        return CAIRO_EXTEND_REPEAT;
    case WrapModeClamp:
        return CAIRO_EXTEND_PAD;
    default:
        // Each flip mode ends up mirrored in both directions, since cairo has no extend mode that
        // mirrors one axis alone.
        return CAIRO_EXTEND_REFLECT;
    }
}

namespace {

// One step of a gradient: at `Position`, either a colour of its own
// (interpolation colours) or `Factor` of the way from the first colour (or
// surround colour) to the second (or centre colour).
struct TStop {
    double Position;
    // Selects which of the two is meaningful: Color when true, Factor when false. The unused one
    // is left at 0.
    bool Fixed;
    ARGB Color;
    double Factor;
    // With gamma correction: the span between two stops this ring lies in,
    // and how far along it.
    std::size_t Span = 0;
    double Along = 0;
};

// Preset colours win over blend factors, and a list with fewer than two factors counts as no
// blend. With the setters' check of at least two positions, the result has at least two stops,
// which PathGradientPattern depends on when it works out its last span.
std::vector<TStop> Stops(const GpBrush& brush) {
    std::vector<TStop> stops;
    if (!brush.PresetColors.empty()) {
        for (std::size_t i = 0; i < brush.PresetColors.size(); ++i)
            stops.push_back({brush.PresetPositions[i], true, brush.PresetColors[i], 0});
    } else if (brush.BlendFactors.size() >= 2) {
        for (std::size_t i = 0; i < brush.BlendFactors.size(); ++i)
            stops.push_back({brush.BlendPositions[i], false, 0, brush.BlendFactors[i]});
    } else {
        // Without either list the gradient is a plain ramp from the first colour to the second.
        stops = {{0, false, 0, 0}, {1, false, 0, 1}};
    }
    return stops;
}

double ToLinear(double c) {
    // The sRGB transfer curve for a channel in 0..1: a straight piece near black, a power curve
    // above it. FromLinear is its inverse.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double FromLinear(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// `t` of the way from a to b, channel by channel, in sRGB or in linear light.
ARGB Mix(ARGB a, ARGB b, double t, bool gamma) {
    auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) / 255.0, y = ((b >> shift) & 0xFF) / 255.0;
        double v = x + (y - x) * t;
        // Alpha (shift 24) is a coverage and not a light value, so it is mixed linearly even with
        // gamma. Halfway from black to white gives 128 in sRGB but 188 in linear light.
        if (gamma && shift != 24) v = FromLinear(ToLinear(x) + (ToLinear(y) - ToLinear(x)) * t);
        // Blend factors are not limited to 0..1 when they are set. The clamp keeps an overshooting
        // channel from spilling into its neighbour.
        return ARGB(std::clamp(std::lround(v * 255), 0L, 255L)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

ARGB StopColor(const TStop& stop, ARGB from, ARGB to, bool gamma) {
    return stop.Fixed ? stop.Color : Mix(from, to, stop.Factor, gamma);
}

// Cairo blends stops in sRGB; with gamma correction each span between two
// stops is cut into pieces whose ends are blended in linear light.
constexpr int GammaPieces = 16;

// The rasteriser reads pattern coordinates as 16.16 fixed point: a point
// whose coordinates pass 32767 is not painted at all, and the matrix entries
// lose their digits below 1/65536. So the pattern runs along the gradient in
// device pixels (entries near 1, exact to far less than a pixel across any
// target), and is moved to the drawn area: by whole periods along the
// gradient when it repeats, and across it freely (the colour depends only on
// the position along it).
cairo_matrix_t PixelAxis(const GpBrush& brush, const cairo_matrix_t& userToGradient, cairo_t* cr,
                         double& length) {
    // Returns the matrix from user space to the pattern and sets length to the gradient's length
    // in device pixels. A horizontal gradient spanning 200 pixels has a slope of 1/200 per pixel,
    // so length is 200 and one pattern unit is one pixel. The early returns leave length at 1 and
    // the matrix unscaled, so the two always fit together.
    cairo_matrix_t m = userToGradient;
    length = 1;
    if (!cr) return m;
    cairo_matrix_t deviceToUser;
    cairo_get_matrix(cr, &deviceToUser);
    if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS) return m;
    const cairo_matrix_t deviceToGradient = Then(deviceToUser, userToGradient);
    // xx and xy tell how much the gradient position changes per device pixel in x and y. Their
    // hypotenuse is the steepest change, whatever the rotation.
    const double slope = std::hypot(deviceToGradient.xx, deviceToGradient.xy);
    // The negated test also catches NaN, so no division by a useless slope follows.
    if (!(slope > 0) || !std::isfinite(slope)) return m;
    length = 1 / slope;

    double x1, y1, x2, y2;
    // The clip extents come in user space, which is what m takes, so their centre can be
    // transformed directly.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    cairo_matrix_transform_point(&m, &cx, &cy); // now the centre's (t, v)
    if (std::isfinite(cx) && std::isfinite(cy)) {
        // The distance after which the colours repeat: 1 for tiling, 2 for mirroring (there and
        // back). A clamped gradient does not repeat, so it must not be moved along its axis.
        const double period = brush.Wrap == WrapModeClamp ? 0 : brush.Wrap == WrapModeTile ? 1 : 2;
        // Only whole periods are taken off, which keeps the colours in place. With mirroring, a
        // centre at 7.3 gives floor(3.65) = 3, so 6 is subtracted and the centre lands at 1.3,
        // still on a forward run.
        if (period > 0) m.x0 -= period * std::floor(cx / period);
        m.y0 -= cy;
    }
    // Scaling has to follow the shift above, because the period is counted in gradient units and
    // not in pixels.
    m.xx *= length, m.xy *= length, m.x0 *= length;
    // The colour does not depend on the row across the gradient; kept in
    // device pixels too, so that a gradient a fraction of a pixel long does
    // not put it beyond pixman's 16.16 range.
    const double across = std::hypot(deviceToGradient.yx, deviceToGradient.yy);
    if (across > 0 && std::isfinite(across)) m.yx /= across, m.yy /= across, m.y0 /= across;
    return m;
}

cairo_pattern_t* LinearPattern(const GpBrush& brush, cairo_t* cr) {
    cairo_matrix_t userToBrush = brush.Transform;
    // A transform that cannot be inverted, such as a scale by zero, is treated as no transform.
    if (cairo_matrix_invert(&userToBrush) != CAIRO_STATUS_SUCCESS) cairo_matrix_init_identity(&userToBrush);
    double length = 1;
    const cairo_matrix_t userToPattern = PixelAxis(brush, Then(userToBrush, brush.ToGradient), cr, length);
    // An axis beyond the coordinates cairo can hold on the device would fail
    // the surface itself for good: such a brush paints nothing.
    cairo_matrix_t patternToDevice = userToPattern, userToDevice;
    // Without a context there is no device to measure against, and the range test is skipped.
    if (cr) {
        cairo_get_matrix(cr, &userToDevice);
        // The inversion takes place inside the condition: only if it succeeds does the second half
        // map the axis from pattern to user to device and test both of its ends.
        if (cairo_matrix_invert(&patternToDevice) != CAIRO_STATUS_SUCCESS ||
            !WithinDeviceRange(Then(patternToDevice, userToDevice), {{0, 0}, {Single(length), 0}}))
            return cairo_pattern_create_rgba(0, 0, 0, 0);
    }
    // The axis runs from 0 to length along x, matching the scale PixelAxis put into the matrix.
    // Using one without the other would stretch the gradient.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, length, 0);
    const auto stops = Stops(brush);
    const ARGB from = brush.Colors[0], to = brush.Colors[1];
    const bool gamma = brush.GammaCorrection;
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const ARGB color = StopColor(stops[k], from, to, gamma);
        AddColorStop(pattern, stops[k].Position, color);
        if (gamma && k + 1 < stops.size()) {
            const ARGB next = StopColor(stops[k + 1], from, to, gamma);
            // Starts at 1 because the stop itself was just added, and ends before the last piece
            // because the next pass adds the next stop. Each span thus gains 15 stops in between.
            for (int i = 1; i < GammaPieces; ++i) {
                const double t = double(i) / GammaPieces;
                AddColorStop(pattern, stops[k].Position + (stops[k + 1].Position - stops[k].Position) * t,
                             Mix(color, next, t, true));
            }
        }
    }
    cairo_pattern_set_extend(pattern, Extend(brush.Wrap));
    // Cairo wants the matrix from user space to pattern space, the opposite direction of a drawing
    // transform; hence the inverted brush transform above.
    cairo_pattern_set_matrix(pattern, &userToPattern);
    return pattern;
}

// A mesh of one patch per boundary edge and colour ring: rings run from the
// boundary (position 0) to the focus outline (position 1), which is the
// boundary scaled about the centre by the focus scales; inside it the
// centre's colour holds.
cairo_pattern_t* PathGradientPattern(const GpBrush& brush) {
    cairo_pattern_t* pattern = cairo_pattern_create_mesh();
    auto stops = Stops(brush);
    const bool gamma = brush.GammaCorrection;
    // Kept aside because the list may be refined below, while Span still indexes the stops as they
    // were set.
    const auto original = stops;
    if (gamma) {
        // Rings in between, their colours blended in linear light below.
        std::vector<TStop> fine;
        for (std::size_t k = 0; k + 1 < original.size(); ++k)
            for (int i = 0; i < GammaPieces; ++i) {
                // The copy brings the stop's colour data along, but a refined ring gets its colour
                // from Span and Along, through ringColor.
                TStop piece = original[k];
                piece.Span = k;
                piece.Along = double(i) / GammaPieces;
                piece.Position += (original[k + 1].Position - original[k].Position) * piece.Along;
                fine.push_back(piece);
            }
        fine.push_back(original.back());
        // The last ring is the far end of the last span. Numbering it that way lets ringColor read
        // Span + 1 without passing the end of the list.
        fine.back().Span = original.size() - 2;
        fine.back().Along = 1;
        stops.swap(fine);
    }
    const TGPPointF c = brush.Center;
    // The stored focus scales may hold any value and are limited only here. Above 1 the focus
    // outline would lie outside the boundary.
    const double fx = std::clamp<double>(brush.FocusScales.X, 0, 1),
                 fy = std::clamp<double>(brush.FocusScales.Y, 0, 1);
    auto scaled = [&](TGPPointF p, double position) {
        // Shrinks a point towards the centre as the position grows. With a focus scale of 0.25,
        // position 0 gives 1, position 0.5 gives 0.625 and position 1 gives 0.25.
        const double sx = 1 - position * (1 - fx), sy = 1 - position * (1 - fy);
        return TGPPointF{Single(c.X + (p.X - c.X) * sx), Single(c.Y + (p.Y - c.Y) * sy)};
    };
    auto setCorner = [&](int corner, ARGB color) {
        cairo_mesh_pattern_set_corner_color_rgba(pattern, corner, ARGBRed(color) / 255.0,
                                                 ARGBGreen(color) / 255.0, ARGBBlue(color) / 255.0,
                                                 ARGBAlpha(color) / 255.0);
    };
    // The colour of a ring at a boundary point of that surround colour.
    auto ringColor = [&](const TStop& ring, ARGB surround) {
        if (!gamma) return StopColor(ring, surround, brush.CenterColor, false);
        // Both ends of the span get their finished colours first, then the ring is blended between
        // them. This gives the same curve as the extra stops in LinearPattern.
        const ARGB a = StopColor(original[ring.Span], surround, brush.CenterColor, true);
        const ARGB b = StopColor(original[ring.Span + 1], surround, brush.CenterColor, true);
        return Mix(a, b, ring.Along, true);
    };
    // The four points must go round the patch in order, as the colours are attached to corners 0
    // to 3 in the order of the move and the three lines. Cairo adds the closing side itself.
    auto patch = [&](TGPPointF a, TGPPointF b, TGPPointF e, TGPPointF d, ARGB ca, ARGB cb, ARGB ce, ARGB cd) {
        cairo_mesh_pattern_begin_patch(pattern);
        cairo_mesh_pattern_move_to(pattern, a.X, a.Y);
        cairo_mesh_pattern_line_to(pattern, b.X, b.Y);
        cairo_mesh_pattern_line_to(pattern, e.X, e.Y);
        cairo_mesh_pattern_line_to(pattern, d.X, d.Y);
        setCorner(0, ca);
        setCorner(1, cb);
        setCorner(2, ce);
        setCorner(3, cd);
        cairo_mesh_pattern_end_patch(pattern);
    };
    for (const auto& figure : brush.Boundary) {
        const std::size_t n = figure.size();
        // A single point has no edge to build a patch on.
        if (n < 2) continue;
        auto surround = [&](std::size_t i) {
            // When there are fewer colours than points, the last colour serves the remaining ones:
            // two colours on four points give 0, 1, 1, 1. The index restarts for each figure. The
            // list must hold at least one colour, or the subtraction would wrap round.
            return brush.SurroundColors[std::min(i, brush.SurroundColors.size() - 1)];
        };
        for (std::size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so an open figure is filled as if
            // closed.
            const std::size_t j = (i + 1) % n;
            for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
                const double outer = stops[k].Position, inner = stops[k + 1].Position;
                // One four-sided piece of the band between two rings: along the outer edge from i
                // to j, then back along the inner edge from j to i.
                patch(scaled(figure[i], outer), scaled(figure[j], outer), scaled(figure[j], inner),
                      scaled(figure[i], inner), ringColor(stops[k], surround(i)),
                      ringColor(stops[k], surround(j)), ringColor(stops[k + 1], surround(j)),
                      ringColor(stops[k + 1], surround(i)));
            }
            // With both focus scales at 0 the last ring has already shrunk to the centre and
            // nothing is left to fill. Otherwise a patch with two corners on the centre acts as a
            // triangle and holds the innermost colour throughout.
            if (fx > 0 || fy > 0) {
                const ARGB ci = ringColor(stops.back(), surround(i)),
                           cj = ringColor(stops.back(), surround(j));
                patch(scaled(figure[i], 1), scaled(figure[j], 1), c, c, ci, cj, cj, ci);
            }
        }
    }
    cairo_matrix_t userToBrush = brush.Transform;
    // If the transform cannot be inverted, the mesh keeps its identity matrix, as in
    // LinearPattern.
    if (cairo_matrix_invert(&userToBrush) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(pattern, &userToBrush);
    return pattern;
}

} // namespace

namespace {

cairo_pattern_t* Transparent() {
    return cairo_pattern_create_rgba(0, 0, 0, 0);
}

// True when the path gradient's patches land within the coordinates cairo
// can hold on the device; beyond them, cairo fails the surface itself for good.
bool PathGradientWithinDeviceRange(const GpBrush& brush, cairo_t* cr) {
    if (!cr) return true; // not drawn on a device yet
    cairo_matrix_t userToDevice;
    cairo_get_matrix(cr, &userToDevice);
    // The order matters: brush space goes to user space through the brush's transform, and from
    // there to the device.
    const cairo_matrix_t brushToDevice = Then(brush.Transform, userToDevice);
    // The rings are boundary points drawn in towards the centre, so the centre and the boundary
    // are what gets tested.
    if (!WithinDeviceRange(brushToDevice, {brush.Center})) return false;
    for (const auto& figure : brush.Boundary)
        if (!WithinDeviceRange(brushToDevice, figure)) return false;
    return true;
}

cairo_pattern_t* BrushPattern(const GpBrush& brush, cairo_t* cr, TGPPoint origin) {
    // The origin is used for hatches only; the gradient and texture cases are given just the
    // context.
    switch (brush.Type) {
    case BrushTypeLinearGradient:
        return LinearPattern(brush, cr);
    case BrushTypePathGradient:
        return PathGradientWithinDeviceRange(brush, cr) ? PathGradientPattern(brush) : Transparent();
    case BrushTypeHatchFill:
        return HatchPattern(brush, cr, origin);
    case BrushTypeTextureFill:
        return TexturePattern(brush, cr);
    // Solid brushes come here, as does any type without a case of its own. Colour channels go to
    // cairo as straight values in 0..1, not premultiplied.
    default:
        return cairo_pattern_create_rgba(ARGBRed(brush.Color) / 255.0, ARGBGreen(brush.Color) / 255.0,
                                         ARGBBlue(brush.Color) / 255.0, ARGBAlpha(brush.Color) / 255.0);
    }
}

} // namespace

cairo_pattern_t* CreatePattern(const GpBrush& brush, cairo_t* cr, TGPPoint origin) {
    // The caller owns the returned pattern and has to destroy it.
    cairo_pattern_t* pattern = BrushPattern(brush, cr, origin);
    if (cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS) return pattern;
    // A brush whose geometry is not a number or out of range paints
    // nothing. Its broken pattern, set as a source, would leave the context
    // (which the device context shares) unable to draw anything more.
    cairo_pattern_destroy(pattern);
    return Transparent();
}

} // namespace detail

// ---- TGPBrush ----

TGPBrush::TGPBrush() {
    // The derived classes use the constructors below, so this status is found only on a plain
    // TGPBrush, which has no native brush behind it.
    lastResult = NotImplemented;
}
// Takes ownership of native, which may be null; the destructor deletes it.
TGPBrush::TGPBrush(GpBrush* native, Status status) : nativeBrush(native) {
    lastResult = status;
}
TGPBrush::TGPBrush(GpBrush* native) : nativeBrush(native) {}
TGPBrush::~TGPBrush() {
    delete nativeBrush;
}

TGPBrush* TGPBrush::Clone() {
    if (!nativeBrush) {
        SetStatus(InvalidParameter);
        // Even a failed clone gives a new object, which has no native brush and carries the error.
        // Callers must look at the status and not test for null.
        return new TGPBrush(nullptr, lastResult);
    }
    // The GpBrush is copied, so each object deletes its own. The result is a plain TGPBrush
    // whatever class the original had, which rules out casting it to a derived one.
    return new TGPBrush(new GpBrush(*nativeBrush), lastResult);
}

BrushType TGPBrush::GetType() {
    // The error is recorded and -1 returned, a value that matches none of the brush types.
    if (!nativeBrush) return SetStatus(InvalidParameter), BrushType(-1);
    return nativeBrush->Type;
}

// ---- TGPSolidBrush ----

TGPSolidBrush::TGPSolidBrush() : TGPBrush(nullptr, Ok) {}

TGPSolidBrush::TGPSolidBrush(ARGB color) : TGPBrush(new GpBrush, Ok) {
    // The type is left at what a new GpBrush starts with; the gradient helpers set theirs
    // explicitly.
    nativeBrush->Color = color;
}

Status TGPSolidBrush::GetColor(ARGB& color) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    color = nativeBrush->Color;
    return Ok;
}

Status TGPSolidBrush::SetColor(ARGB color) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    nativeBrush->Color = color;
    return Ok;
}

// ---- TGPLinearGradientBrush ----

namespace {

GpBrush* NewLinear(const TGPRectF& rect, ARGB color1, ARGB color2, const cairo_matrix_t& toGradient) {
    auto* brush = new GpBrush;
    brush->Type = BrushTypeLinearGradient;
    brush->Colors[0] = color1, brush->Colors[1] = color2;
    // Painting a linear gradient follows toGradient alone. The rectangle is kept so that
    // GetRectangle can report it.
    brush->Rect = rect;
    brush->ToGradient = toGradient;
    return brush;
}

// Gradient coordinate x = projection on p1->p2, 0 at p1 and 1 at p2; y the
// distance across that line from p1, in the same unit (see PixelAxis for
// why both must stay small).
bool AxisMatrix(double x1, double y1, double x2, double y2, cairo_matrix_t& m) {
    const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
    // Two equal points have no direction and would divide by zero below. On false, m is left unset
    // and must not be used.
    if (length2 == 0) return false;
    // Dividing by the squared length normalises direction and distance at once. From (10, 0) to
    // (110, 0), xx is 100 / 10000 = 0.01 and x0 is -0.1, so a point at x = 60 lands on 0.5.
    cairo_matrix_init(&m, dx / length2, -dy / length2, dy / length2, dx / length2,
                      -(dx * x1 + dy * y1) / length2, (dy * x1 - dx * y1) / length2);
    return true;
}

} // namespace

TGPLinearGradientBrush::TGPLinearGradientBrush() : TGPBrush(nullptr, Ok) {}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& p1, const TGPPointF& p2, ARGB color1,
                                               ARGB color2)
    : TGPBrush(nullptr, Ok) {
    cairo_matrix_t m;
    if (!AxisMatrix(p1.X, p1.Y, p2.X, p2.Y, m)) {
        lastResult = OutOfMemory; // what GDI+ answers for two equal points
        return;
    }
    // The rectangle reported is the box around the two points, whichever comes first. It has no
    // width or height when the points line up vertically or horizontally.
    const TGPRectF rect{std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), std::fabs(p2.X - p1.X),
                        std::fabs(p2.Y - p1.Y)};
    nativeBrush = NewLinear(rect, color1, color2, m);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint& p1, const TGPPoint& p2, ARGB color1,
                                               ARGB color2)
    : TGPLinearGradientBrush(TGPPointF{Single(p1.X), Single(p1.Y)}, TGPPointF{Single(p2.X), Single(p2.Y)},
                             color1, color2) {}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& r, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPBrush(nullptr, Ok) {
    if (r.Width <= 0 || r.Height <= 0) {
        lastResult = OutOfMemory; // GDI+ refuses an empty rectangle this way
        return;
    }
    cairo_matrix_t m;
    // Twice the size, because in the diagonal modes x and y each contribute half of the position.
    // In a 100 by 50 rectangle at the origin the middle (50, 25) gives 0.25 + 0.25 = 0.5, and so
    // do the two corners off the diagonal.
    const double w2 = 2.0 * r.Width, h2 = 2.0 * r.Height;
    switch (mode) {
    case LinearGradientModeVertical:
        AxisMatrix(r.X, r.Y, r.X, r.Y + r.Height, m);
        break;
    case LinearGradientModeForwardDiagonal:
        // Half the sum of the relative x and y: 0 top left, 1 bottom right;
        // across, half their difference (kept small as in AxisMatrix).
        cairo_matrix_init(&m, 1 / w2, 1 / w2, 1 / h2, -1 / h2, -r.X / w2 - r.Y / h2, -r.X / w2 + r.Y / h2);
        break;
    case LinearGradientModeBackwardDiagonal:
        // 0 top right, 1 bottom left.
        cairo_matrix_init(&m, -1 / w2, 1 / w2, 1 / h2, 1 / h2, 0.5 + r.X / w2 - r.Y / h2,
                          -r.X / w2 - r.Y / h2);
        break;
    // Horizontal, which also takes in any mode value not listed above.
    default:
        AxisMatrix(r.X, r.Y, r.X + r.Width, r.Y, m);
        break;
    }
    nativeBrush = NewLinear(r, color1, color2, m);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& r, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPLinearGradientBrush(TGPRectF{Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height)}, color1,
                             color2, mode) {}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& r, ARGB color1, ARGB color2, Single angle,
                                               bool isAngleScalable)
    : TGPLinearGradientBrush(TGPRectF{Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height)}, color1,
                             color2, angle, isAngleScalable) {}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& r, ARGB color1, ARGB color2, Single angle,
                                               bool)
    : TGPBrush(nullptr, Ok) {
    if (r.Width <= 0 || r.Height <= 0) {
        lastResult = OutOfMemory;
        return;
    }
    // The axis at the angle; the rectangle's corners project onto 0 and 1.
    const double a = angle * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    // Start values far outside any projection, so that the first corner replaces both.
    double low = 1e300, high = -1e300;
    for (double x : {double(r.X), double(r.X) + r.Width})
        for (double y : {double(r.Y), double(r.Y) + r.Height}) {
            // A corner's projection on the direction (c, s). For a 100 by 50 rectangle at the
            // origin, 90 degrees gives 0 to 50 and 45 degrees gives 0 to about 106.
            low = std::min(low, x * c + y * s);
            high = std::max(high, x * c + y * s);
        }
    cairo_matrix_t m;
    // The axis passes through the coordinate origin and not through the rectangle. That does no
    // harm, because the colour depends only on the projection.
    AxisMatrix(c * low, s * low, c * high, s * high, m);
    nativeBrush = NewLinear(r, color1, color2, m);
}

Status TGPLinearGradientBrush::SetLinearColors(ARGB color1, ARGB color2) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    nativeBrush->Colors[0] = color1, nativeBrush->Colors[1] = color2;
    return Ok;
}

Status TGPLinearGradientBrush::GetLinearColors(ARGB* colors) {
    if (!nativeBrush || !colors) return SetStatus(InvalidParameter);
    colors[0] = nativeBrush->Colors[0], colors[1] = nativeBrush->Colors[1];
    return Ok;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRectF& rect) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    rect = nativeBrush->Rect;
    return Ok;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRect& rect) {
    TGPRectF r;
    const Status status = GetRectangle(r);
    // The caller's rectangle is written on success only. In the default rounding mode halves go to
    // the even number: 2.5 becomes 2 and 3.5 becomes 4.
    if (status == Ok)
        rect = {Integer(std::nearbyint(r.X)), Integer(std::nearbyint(r.Y)), Integer(std::nearbyint(r.Width)),
                Integer(std::nearbyint(r.Height))};
    return status;
}

namespace {

// At least two positions, the first at 0 and the last at 1.
bool PositionsValid(const Single* positions, Integer count) {
    // The count is tested first, which keeps both index accesses inside the array. The comparisons
    // are exact, so computed end positions have to be set to 0 and 1 outright, as SetBell does.
    return count >= 2 && positions[0] == 0 && positions[count - 1] == 1;
}

Status SetPreset(GpBrush* brush, const ARGB* colors, const Single* positions, Integer count) {
    // Everything is tested before the first assignment, so a refused call leaves the brush as it
    // was.
    if (!brush || !colors || !positions || !PositionsValid(positions, count)) return InvalidParameter;
    brush->PresetColors.assign(colors, colors + count);
    brush->PresetPositions.assign(positions, positions + count);
    // A single factor stands for no blend. GetBlendCount answers 1 from then on, and Stops uses
    // the preset colours anyway.
    brush->BlendFactors = {1};
    brush->BlendPositions = {0};
    return Ok;
}

Status SetBlendOf(GpBrush* brush, const Single* factors, const Single* positions, Integer count) {
    if (!brush || !factors || !positions || !PositionsValid(positions, count)) return InvalidParameter;
    brush->BlendFactors.assign(factors, factors + count);
    brush->BlendPositions.assign(positions, positions + count);
    // Stops prefers preset colours, so they have to go or the new blend would not be seen.
    brush->PresetColors.clear();
    brush->PresetPositions.clear();
    return Ok;
}

Status GetBlendOf(const GpBrush* brush, Single* factors, Single* positions, Integer count) {
    if (!brush || count <= 0 || !factors || !positions) return InvalidParameter;
    const Integer n = Integer(brush->BlendFactors.size());
    // The buffers may be larger than needed. If they are too small nothing is copied, so a caller
    // should ask for the count first.
    if (count < n) return InsufficientBuffer;
    std::copy(brush->BlendFactors.begin(), brush->BlendFactors.end(), factors);
    std::copy(brush->BlendPositions.begin(), brush->BlendPositions.end(), positions);
    return Ok;
}

Status GetPresetOf(const GpBrush* brush, ARGB* colors, Single* positions, Integer count) {
    if (!brush || count <= 0 || !colors) return InvalidParameter;
    const Integer n = Integer(brush->PresetColors.size());
    // No preset colours were set, or a later blend removed them.
    if (n == 0) return WrongState;
    if (count < n) return InsufficientBuffer;
    std::copy(brush->PresetColors.begin(), brush->PresetColors.end(), colors);
    // The positions are optional here, while GetBlendOf insists on both arrays.
    if (positions) std::copy(brush->PresetPositions.begin(), brush->PresetPositions.end(), positions);
    return Ok;
}

// A triangle: none at the ends, `scale` at the focus.
Status SetTriangle(GpBrush* brush, Single focus, Single scale) {
    // The tests are written in the positive and negated, so NaN fails them too.
    if (!brush || !(focus >= 0 && focus <= 1) || !(scale >= 0 && scale <= 1)) return InvalidParameter;
    std::vector<Single> factors, positions;
    // A focus at either end drops the ramp on that side. Focus 0.25 with scale 1 gives (0, 0),
    // (0.25, 1), (1, 0); focus 0 gives (0, 1), (1, 0). That leaves at least two positions with
    // ends at exactly 0 and 1, as SetBlendOf demands.
    if (focus > 0) factors.push_back(0), positions.push_back(0);
    factors.push_back(scale), positions.push_back(focus);
    if (focus < 1) factors.push_back(0), positions.push_back(1);
    return SetBlendOf(brush, factors.data(), positions.data(), Integer(factors.size()));
}

// A bell: the normal distribution's integral rising from the start to
// `scale` at the focus and falling again to the end, sampled finely.
Status SetBell(GpBrush* brush, Single focus, Single scale) {
    if (!brush || !(focus >= 0 && focus <= 1) || !(scale >= 0 && scale <= 1)) return InvalidParameter;
    // Steps on each side of the focus. A focus inside the range gives 32 + 1 + 32 = 65 factors,
    // one at either end gives 33.
    constexpr int Samples = 32;
    // 0 at t = 0, 1 at t = 1, steepest halfway.
    auto rise = [](double t) {
        const double spread = 2.0, lo = std::erf(-spread), hi = std::erf(spread);
        // Shifting and scaling by the two outer values makes the curve hit 0 and 1 exactly at its
        // ends; halfway, erf(0) = 0 gives 0.5.
        return (std::erf(spread * (2 * t - 1)) - lo) / (hi - lo);
    };
    std::vector<Single> factors, positions;
    if (focus > 0)
        for (int i = 0; i < Samples; ++i) {
            const double t = double(i) / Samples;
            positions.push_back(Single(focus * t));
            factors.push_back(Single(scale * rise(t)));
        }
    positions.push_back(focus);
    factors.push_back(scale);
    if (focus < 1)
        for (int i = Samples - 1; i >= 0; --i) {
            const double t = double(i) / Samples;
            positions.push_back(Single(1 - (1 - focus) * t));
            factors.push_back(Single(scale * rise(t)));
        }
    // Rounding to Single must not move the ends, since PositionsValid compares them exactly.
    positions.front() = 0, positions.back() = 1;
    return SetBlendOf(brush, factors.data(), positions.data(), Integer(factors.size()));
}

Status CombineTransform(GpBrush* brush, const cairo_matrix_t& change, MatrixOrder order) {
    if (!brush) return InvalidParameter;
    // Changes the stored transform in place; order decides on which side the change is applied.
    // The null test above serves the callers, which pass their native brush unchecked.
    detail::Combine(brush->Transform, change, order);
    return Ok;
}

cairo_matrix_t Translation(Single dx, Single dy) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    return m;
}
cairo_matrix_t Scaling(Single sx, Single sy) {
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    return m;
}
cairo_matrix_t Rotation(Single angle) {
    cairo_matrix_t m;
    // Angles arrive in degrees, while cairo takes radians.
    cairo_matrix_init_rotate(&m, angle * std::numbers::pi / 180.0);
    return m;
}

} // namespace

Status TGPLinearGradientBrush::SetGammaCorrection(bool useGammaCorrection) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    // Takes effect at the next CreatePattern, where each span between stops is cut into 16 pieces.
    nativeBrush->GammaCorrection = useGammaCorrection;
    return Ok;
}

bool TGPLinearGradientBrush::GetGammaCorrection() {
    if (!nativeBrush) return SetStatus(InvalidParameter), false;
    return nativeBrush->GammaCorrection;
}

Integer TGPLinearGradientBrush::GetBlendCount() {
    if (!nativeBrush) return SetStatus(InvalidParameter), 0;
    return Integer(nativeBrush->BlendFactors.size());
}

Status TGPLinearGradientBrush::SetBlend(const Single* blendFactors, const Single* blendPositions,
                                        Integer count) {
    return SetStatus(SetBlendOf(nativeBrush, blendFactors, blendPositions, count));
}

Status TGPLinearGradientBrush::GetBlend(Single* blendFactors, Single* blendPositions, Integer count) {
    return SetStatus(GetBlendOf(nativeBrush, blendFactors, blendPositions, count));
}

Integer TGPLinearGradientBrush::GetInterpolationColorCount() {
    if (!nativeBrush) return SetStatus(InvalidParameter), 0;
    // 0 means no preset colours are set, in which case GetInterpolationColors answers WrongState.
    return Integer(nativeBrush->PresetColors.size());
}

Status TGPLinearGradientBrush::GetInterpolationColors(ARGB* presetColors, Single* blendPositions,
                                                      Integer count) {
    return SetStatus(GetPresetOf(nativeBrush, presetColors, blendPositions, count));
}

Status TGPLinearGradientBrush::SetBlendBellShape(Single focus, Single scale) {
    return SetStatus(SetBell(nativeBrush, focus, scale));
}

Status TGPLinearGradientBrush::SetBlendTriangularShape(Single focus, Single scale) {
    return SetStatus(SetTriangle(nativeBrush, focus, scale));
}

Status TGPLinearGradientBrush::ResetTransform() {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    cairo_matrix_init_identity(&nativeBrush->Transform);
    return Ok;
}

Status TGPLinearGradientBrush::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order) {
    // The matrix is tested here because its value is read before CombineTransform gets to test the
    // brush.
    if (!matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    return SetStatus(CombineTransform(nativeBrush, matrix->nativeMatrix->Value, order));
}

Status TGPLinearGradientBrush::TranslateTransform(Single dx, Single dy, MatrixOrder order) {
    return SetStatus(CombineTransform(nativeBrush, Translation(dx, dy), order));
}

Status TGPLinearGradientBrush::ScaleTransform(Single sx, Single sy, MatrixOrder order) {
    return SetStatus(CombineTransform(nativeBrush, Scaling(sx, sy), order));
}

Status TGPLinearGradientBrush::RotateTransform(Single angle, MatrixOrder order) {
    return SetStatus(CombineTransform(nativeBrush, Rotation(angle), order));
}

Status TGPLinearGradientBrush::SetInterpolationColors(const ARGB* presetColors, const Single* blendPositions,
                                                      Integer count) {
    if (count <= 0) return SetStatus(InvalidParameter);
    return SetStatus(SetPreset(nativeBrush, presetColors, blendPositions, count));
}

Status TGPLinearGradientBrush::SetTransform(const TGPMatrix* matrix) {
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // Replaces the transform, where the calls above combine with it. A matrix without an inverse
    // is accepted here too, but LinearPattern then paints as if there were none.
    nativeBrush->Transform = matrix->nativeMatrix->Value;
    return Ok;
}

Status TGPLinearGradientBrush::GetTransform(TGPMatrix* matrix) {
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // Writes into the native matrix the caller's object already has, which is why that one must
    // exist.
    matrix->nativeMatrix->Value = nativeBrush->Transform;
    return Ok;
}

Status TGPLinearGradientBrush::SetWrapMode(WrapMode wrapMode) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    nativeBrush->Wrap = wrapMode;
    return Ok;
}

WrapMode TGPLinearGradientBrush::GetWrapMode() {
    // The return value carries no error, so a missing brush gives tiling and the status tells the
    // difference.
    if (!nativeBrush) return SetStatus(InvalidParameter), WrapModeTile;
    return nativeBrush->Wrap;
}

// ---- TGPPathGradientBrush ----

namespace {

// The boundary and the centre (at the centroid) of a path gradient.
void SetBoundary(GpBrush* brush, const detail::GpPath& path) {
    // The same outline is kept in three forms: the path itself for GetGraphicsPath, flattened
    // figures for painting and for the centre, and the path's own points for the point count and
    // the rectangle.
    brush->BoundaryPath = path;
    brush->Boundary = detail::FlattenedFigures(path);
    brush->BoundaryPoints = path.Points;
    // The centre starts at the centroid of the area the path encloses (of
    // its points, when it encloses none).
    double area = 0, cx = 0, cy = 0;
    for (const auto& figure : brush->Boundary)
        for (std::size_t i = 0; i < figure.size(); ++i) {
            // Each edge runs to the following point, and the modulo closes the figure.
            const TGPPointF a = figure[i], b = figure[(i + 1) % figure.size()];
            // The cross product is twice the signed area of the triangle from the origin to this
            // edge, calculated in double to limit cancellation at large coordinates.
            const double cross = double(a.X) * b.Y - double(b.X) * a.Y;
            area += cross;
            cx += (a.X + b.X) * cross;
            cy += (a.Y + b.Y) * cross;
        }
    // area holds twice the enclosed area, so the divisor is 3 and not 6. A square from (0, 0) to
    // (10, 10) gives area 200 and cx 3000, and 3000 / 600 = 5. The sign cancels out, so the
    // direction of the outline does not matter.
    if (std::fabs(area) > 1e-9) {
        brush->Center = {Single(cx / (3 * area)), Single(cy / (3 * area))};
    } else if (!path.Points.empty()) {
        // Points on a line enclose nothing and would divide by nearly zero, so their average is
        // taken.
        double x = 0, y = 0;
        for (auto p : path.Points)
            x += p.X, y += p.Y;
        brush->Center = {Single(x / path.Points.size()), Single(y / path.Points.size())};
    }
}

GpBrush* NewPathGradient(const detail::GpPath& path) {
    auto* brush = new GpBrush;
    brush->Type = BrushTypePathGradient;
    // The start value for a brush made from a path; the constructors that take points overwrite it
    // with their own argument.
    brush->Wrap = WrapModeClamp;
    SetBoundary(brush, path);
    return brush;
}

} // namespace

TGPPathGradientBrush::TGPPathGradientBrush() : TGPBrush(nullptr, Ok) {}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPoint* points, Integer count, WrapMode wrapMode)
    : TGPBrush(nullptr, Ok) {
    // A missing array and too few points give the same status here, whereas the constructor taking
    // a path tells a null path apart.
    if (!points || count < 2) {
        lastResult = OutOfMemory;
        return;
    }
    std::vector<TGPPointF> floats;
    for (Integer i = 0; i < count; ++i)
        floats.push_back({Single(points[i].X), Single(points[i].Y)});
    TGPGraphicsPath path;
    path.AddPolygon(floats.data(), count);
    // The path is a local object. SetBoundary copies what it needs, so nothing refers to it after
    // the constructor ends.
    nativeBrush = NewPathGradient(*path.nativePath);
    nativeBrush->Wrap = wrapMode;
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPointF* points, Integer count, WrapMode wrapMode)
    : TGPBrush(nullptr, Ok) {
    if (!points || count < 2) {
        lastResult = OutOfMemory;
        return;
    }
    TGPGraphicsPath path;
    path.AddPolygon(points, count);
    nativeBrush = NewPathGradient(*path.nativePath);
    nativeBrush->Wrap = wrapMode;
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath* path) : TGPBrush(nullptr, Ok) {
    if (!path || !path->nativePath || path->nativePath->Points.empty()) {
        // A null path is a wrong argument; a path object without points is reported as
        // OutOfMemory.
        lastResult = path ? OutOfMemory : InvalidParameter;
        return;
    }
    nativeBrush = NewPathGradient(*path->nativePath);
}

Status TGPPathGradientBrush::GetCenterColor(ARGB& color) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    color = nativeBrush->CenterColor;
    return Ok;
}

Status TGPPathGradientBrush::SetCenterColor(ARGB color) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    nativeBrush->CenterColor = color;
    return Ok;
}

Integer TGPPathGradientBrush::GetPointCount() {
    if (!nativeBrush) return SetStatus(InvalidParameter), 0;
    // Counts the points of the path as given, not those of the flattened outline. It is also the
    // upper limit for SetSurroundColors.
    return Integer(nativeBrush->BoundaryPoints.size());
}

Integer TGPPathGradientBrush::GetSurroundColorCount() {
    if (!nativeBrush) return SetStatus(InvalidParameter), 0;
    return Integer(nativeBrush->SurroundColors.size());
}

Status TGPPathGradientBrush::GetSurroundColors(ARGB* colors, Integer& count) {
    if (!colors) return SetStatus(InvalidParameter);
    if (!nativeBrush) return SetStatus(InvalidParameter);
    const Integer n = Integer(nativeBrush->SurroundColors.size());
    // On entry count is the room in the array, on success it becomes the number of colours
    // written. When the room is too small it stays unchanged.
    if (count < n || n < 1) return SetStatus(InsufficientBuffer);
    std::copy(nativeBrush->SurroundColors.begin(), nativeBrush->SurroundColors.end(), colors);
    count = n;
    return Ok;
}

Status TGPPathGradientBrush::SetSurroundColors(const ARGB* colors, Integer& count) {
    const Integer points = GetPointCount();
    // GetPointCount answers 0 for a missing brush, so the test on points also guards the access
    // below. Refusing a count of 0 keeps the list from becoming empty, which the mesh building
    // relies on.
    if (!colors || points <= 0 || count > points || count <= 0) return SetStatus(InvalidParameter);
    nativeBrush->SurroundColors.assign(colors, colors + count);
    return Ok;
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPointF& point) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    point = nativeBrush->Center;
    return Ok;
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPoint& point) {
    TGPPointF p;
    const Status s = GetCenterPoint(p);
    // Halves are rounded away from zero here, so 2.5 becomes 3, unlike in GetRectangle.
    if (s == Ok) point = {Integer(std::lround(p.X)), Integer(std::lround(p.Y))};
    return s;
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF& point) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    // Holds until SetGraphicsPath is called, which works out the centre anew. The point may lie
    // outside the boundary; that is not tested.
    nativeBrush->Center = point;
    return Ok;
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPoint& point) {
    return SetCenterPoint(TGPPointF{Single(point.X), Single(point.Y)});
}

Status TGPPathGradientBrush::SetInterpolationColors(const ARGB* presetColors, const Single* blendPositions,
                                                    Integer count) {
    if (count <= 0 || !presetColors) return SetStatus(InvalidParameter);
    return SetStatus(SetPreset(nativeBrush, presetColors, blendPositions, count));
}

Status TGPPathGradientBrush::GetGraphicsPath(TGPGraphicsPath* path) {
    if (!nativeBrush || !path || !path->nativePath) return SetStatus(InvalidParameter);
    *path->nativePath = nativeBrush->BoundaryPath;
    return Ok;
}

Status TGPPathGradientBrush::SetGraphicsPath(const TGPGraphicsPath* path) {
    if (!nativeBrush || !path || !path->nativePath || path->nativePath->Points.size() < 2)
        return SetStatus(InvalidParameter);
    // This also moves the centre to the new centroid, so a centre set earlier has to be set again.
    SetBoundary(nativeBrush, *path->nativePath);
    auto& surround = nativeBrush->SurroundColors;
    // Keeps the rule of SetSurroundColors that there are no more colours than points. A shorter
    // list stays as it is, and its last colour covers the rest.
    if (surround.size() > nativeBrush->BoundaryPoints.size())
        surround.resize(nativeBrush->BoundaryPoints.size());
    return Ok;
}

Status TGPPathGradientBrush::GetRectangle(TGPRectF& rect) {
    if (!nativeBrush || nativeBrush->BoundaryPoints.empty()) return SetStatus(InvalidParameter);
    // The box starts at the first point and not at zero, so that the origin is not drawn into it.
    // Points (10, 5) and (30, 25) give left 10, top 5, width 20 and height 20.
    Single left = nativeBrush->BoundaryPoints[0].X, top = nativeBrush->BoundaryPoints[0].Y;
    Single right = left, bottom = top;
    for (auto p : nativeBrush->BoundaryPoints) {
        left = std::min(left, p.X), right = std::max(right, p.X);
        top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    }
    rect = {left, top, right - left, bottom - top};
    return Ok;
}

Status TGPPathGradientBrush::GetRectangle(TGPRect& rect) {
    TGPRectF r;
    const Status status = GetRectangle(r);
    // Position and size are rounded separately, so the rounded right edge may differ from the
    // rounding of the exact one.
    if (status == Ok)
        rect = {Integer(std::nearbyint(r.X)), Integer(std::nearbyint(r.Y)), Integer(std::nearbyint(r.Width)),
                Integer(std::nearbyint(r.Height))};
    return status;
}

Status TGPPathGradientBrush::SetGammaCorrection(bool useGammaCorrection) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    // When painting, this turns each span into 16 rings, so the mesh has 16 times as many patches
    // between boundary and focus.
    nativeBrush->GammaCorrection = useGammaCorrection;
    return Ok;
}

bool TGPPathGradientBrush::GetGammaCorrection() {
    if (!nativeBrush) return SetStatus(InvalidParameter), false;
    return nativeBrush->GammaCorrection;
}

Integer TGPPathGradientBrush::GetBlendCount() {
    if (!nativeBrush) return SetStatus(InvalidParameter), 0;
    return Integer(nativeBrush->BlendFactors.size());
}

Status TGPPathGradientBrush::SetBlend(const Single* blendFactors, const Single* blendPositions,
                                      Integer count) {
    return SetStatus(SetBlendOf(nativeBrush, blendFactors, blendPositions, count));
}

Status TGPPathGradientBrush::GetBlend(Single* blendFactors, Single* blendPositions, Integer count) {
    return SetStatus(GetBlendOf(nativeBrush, blendFactors, blendPositions, count));
}

Integer TGPPathGradientBrush::GetInterpolationColorCount() {
    if (!nativeBrush) return SetStatus(InvalidParameter), 0;
    return Integer(nativeBrush->PresetColors.size());
}

Status TGPPathGradientBrush::GetInterpolationColors(ARGB* presetColors, Single* blendPositions,
                                                    Integer count) {
    return SetStatus(GetPresetOf(nativeBrush, presetColors, blendPositions, count));
}

Status TGPPathGradientBrush::SetBlendBellShape(Single focus, Single scale) {
    // Positions run from the boundary at 0 to the centre at 1, so focus 1 puts the peak of the
    // centre colour at the centre and a smaller focus moves it outwards.
    return SetStatus(SetBell(nativeBrush, focus, scale));
}

Status TGPPathGradientBrush::SetBlendTriangularShape(Single focus, Single scale) {
    return SetStatus(SetTriangle(nativeBrush, focus, scale));
}

Status TGPPathGradientBrush::ResetTransform() {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    cairo_matrix_init_identity(&nativeBrush->Transform);
    return Ok;
}

Status TGPPathGradientBrush::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order) {
    if (!matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    return SetStatus(CombineTransform(nativeBrush, matrix->nativeMatrix->Value, order));
}

Status TGPPathGradientBrush::TranslateTransform(Single dx, Single dy, MatrixOrder order) {
    return SetStatus(CombineTransform(nativeBrush, Translation(dx, dy), order));
}

Status TGPPathGradientBrush::ScaleTransform(Single sx, Single sy, MatrixOrder order) {
    return SetStatus(CombineTransform(nativeBrush, Scaling(sx, sy), order));
}

Status TGPPathGradientBrush::RotateTransform(Single angle, MatrixOrder order) {
    return SetStatus(CombineTransform(nativeBrush, Rotation(angle), order));
}

Status TGPPathGradientBrush::GetFocusScales(Single& xScale, Single& yScale) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    xScale = nativeBrush->FocusScales.X, yScale = nativeBrush->FocusScales.Y;
    return Ok;
}

Status TGPPathGradientBrush::SetFocusScales(Single xScale, Single yScale) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    // Stored as given, so GetFocusScales returns the same numbers; PathGradientPattern limits them
    // to 0..1 when painting.
    nativeBrush->FocusScales = {xScale, yScale};
    return Ok;
}

WrapMode TGPPathGradientBrush::GetWrapMode() {
    // The fallback is the wrap mode a path gradient starts with, whereas the linear brush answers
    // tiling.
    if (!nativeBrush) return SetStatus(InvalidParameter), WrapModeClamp;
    return nativeBrush->Wrap;
}

Status TGPPathGradientBrush::SetWrapMode(WrapMode wrapMode) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    nativeBrush->Wrap = wrapMode;
    return Ok;
}

Status TGPPathGradientBrush::SetTransform(const TGPMatrix* matrix) {
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // The boundary and centre stay in brush space; the transform is applied only when the pattern
    // is made, so GetRectangle and GetCenterPoint do not reflect it.
    nativeBrush->Transform = matrix->nativeMatrix->Value;
    return Ok;
}

Status TGPPathGradientBrush::GetTransform(TGPMatrix* matrix) {
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    matrix->nativeMatrix->Value = nativeBrush->Transform;
    return Ok;
}
