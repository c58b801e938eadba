/*
 * Implements a GDI+ style graphics object on top of a cairo context. Setters mostly just record
 * state: world matrix, page unit and scale, drawing modes and clip. A drawing or hit test is
 * bracketed by Begin, which turns that state into cairo's clip, matrix and modes, and End, which
 * undoes it and replaces a context that failed. Clip regions are kept in surface pixels, so they
 * are converted from world units when set and back when read. Save pushes a copy of the state, and
 * containers use the same stack while folding the outer transform and clip into fields of their
 * own.
 */
#include "graphics/GdiPlusGraphics.h"

#include "GdiPlusConvert.h"
#include "GdiPlusNative.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using detail::GpGraphics;
using detail::GpRegionTree;

namespace detail {

namespace {

// Pixels per unit at a fixed 96 dpi, the same figure GetDpiX and GetDpiY report. A length of 72
// points gives 72 * 96 / 72 = 96 pixels, one inch.
double UnitPixels(Unit_ unit) {
    switch (unit) {
    case UnitPoint:
        return 96.0 / 72.0;
    case UnitInch:
        return 96.0;
    case UnitDocument:
        return 96.0 / 300.0;
    case UnitMillimeter:
        return 96.0 / 25.4;
    default:
        return 1; // world, display and pixel
    }
}

// A chain of intersections of shapes: Cairo clips to each in turn.
bool SimpleClip(const GpRegionNode& node) {
    switch (node.Kind) {
    // A cairo clip can only shrink, so intersection is the one mode that successive clips can
    // reproduce. A single union or exclusion anywhere in the tree makes the whole tree fail this
    // test.
    case GpRegionNode::TKind::Combine:
        return node.Mode == CombineModeIntersect && SimpleClip(*node.A) && SimpleClip(*node.B);
    default:
        return true;
    }
}

// Expects a tree that passed SimpleClip, since the Combine case does not look at the mode and
// treats it as an intersection. The caller must have set the identity matrix, because region
// coordinates are already surface pixels.
void ClipTo(cairo_t* cr, const GpRegionNode& node) {
    switch (node.Kind) {
    case GpRegionNode::TKind::Infinite:
        return;
    case GpRegionNode::TKind::Empty:
        // A rectangle without area leaves nothing visible. Returning early as for Infinite would
        // leave everything visible instead.
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    case GpRegionNode::TKind::Rect:
        cairo_rectangle(cr, node.Rect.X, node.Rect.Y, node.Rect.Width, node.Rect.Height);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        return;
    case GpRegionNode::TKind::Path:
        AppendPath(cr, node.Path);
        // cairo_clip reads the fill rule at the moment it is called, and an earlier node in the
        // chain may have left a different one behind, so each shape sets its own first.
        cairo_set_fill_rule(cr, FillRule(node.Path.Fill));
        cairo_clip(cr);
        return;
    case GpRegionNode::TKind::Combine:
        ClipTo(cr, *node.A);
        ClipTo(cr, *node.B);
        return;
    }
}

} // namespace

double UnitPixelsOf(Unit_ unit) {
    return UnitPixels(unit);
}

// Takes its own references to the context and the surface, so the caller may drop its own
// afterwards. The surface is held separately because a context in an error state no longer hands
// out its real target, and RenewBrokenContext needs it to create a new one.
GpGraphics::GpGraphics(cairo_t* cr, const cairo_matrix_t& base)
    : Cr(cairo_reference(cr)), Target(cairo_surface_reference(cairo_get_target(cr))), Base(base) {}

GpGraphics::~GpGraphics() {
    cairo_destroy(Cr);
    cairo_surface_destroy(Target);
}

void GpGraphics::RenewBrokenContext() {
    if (cairo_status(Cr) == CAIRO_STATUS_SUCCESS) return;
    // Cairo gives up on a whole context for good when one call on it fails.
    // What was drawn stays on the surface; the drawing after it goes on in
    // a fresh context, the device context's own where there is one. (A
    // failure that breaks the surface itself cannot be mended here: the
    // calls that could cause one are kept from cairo beforehand.)
    cairo_t* fresh = Dc ? cairo_reference(Dc->Context()) : cairo_create(Target);
    // The replacement is obtained before the old context is released. A fresh context has none of
    // the old one's saved levels, which is why Begin renews before its cairo_save and End after
    // its cairo_restore.
    cairo_destroy(Cr);
    Cr = fresh;
}

// Must be called exactly once for each Begin: a restore without a matching save puts a cairo
// context into an error state. Renewing afterwards keeps a failure during one drawing from
// silencing the next.
void GpGraphics::End() {
    cairo_restore(Cr);
    RenewBrokenContext();
}

bool Drawable(const cairo_matrix_t& m) {
    for (const double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
        if (!std::isfinite(v)) return false;
    // The inversion works in place, hence the copy. A matrix with a zero scale, such as xx = 0 and
    // yy = 1 without shear, has determinant 0 and is refused.
    cairo_matrix_t inverse = m;
    return cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
}

namespace {

// The margin is in device units and is added after the transform. A point landing at x = 7999990
// with a margin of 20 reaches 8000010 and is refused. The limit stays some 388000 below 2^23 =
// 8388608 to leave headroom.
bool PointWithinDeviceRange(const cairo_matrix_t& m, double x, double y, double margin = 0) {
    constexpr double Limit = 8e6; // cairo's 24.8 fixed point reaches 2^23
    cairo_matrix_transform_point(&m, &x, &y);
    return std::abs(x) + margin <= Limit && std::abs(y) + margin <= Limit; // false for NaN
}

} // namespace

bool WithinDeviceRange(const cairo_path_t* path, const cairo_matrix_t& m) {
    // Each element is a header followed by its points, and the header's length counts itself. A
    // curve has length 4, so p runs over 1 to 3; a close has length 1 and no points to test. An
    // empty path is within range.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        for (int p = 1; p < path->data[i].header.length; ++p)
            if (!PointWithinDeviceRange(m, path->data[i + p].point.x, path->data[i + p].point.y))
                return false;
    return true;
}

// Testing the corners is enough: an affine transform maps the rectangle to a parallelogram, which
// lies wholly between its corners.
bool WithinDeviceRange(const cairo_matrix_t& m, double x1, double y1, double x2, double y2) {
    return PointWithinDeviceRange(m, x1, y1) && PointWithinDeviceRange(m, x2, y1) &&
           PointWithinDeviceRange(m, x1, y2) && PointWithinDeviceRange(m, x2, y2);
}

bool WithinDeviceRange(const cairo_matrix_t& m, const std::vector<TGPPointF>& points, double margin) {
    for (const TGPPointF& p : points)
        if (!PointWithinDeviceRange(m, p.X, p.Y, margin)) return false;
    return true;
}

// This is a bound and not a scale factor: a plain scale by 2 gives 2 + 0 + 0 + 2 = 4, although
// lengths only double.
double DeviceScale(const cairo_matrix_t& m) {
    // The largest stretch of a unit length under `m` is at most this.
    return std::abs(m.xx) + std::abs(m.yx) + std::abs(m.xy) + std::abs(m.yy);
}

// The order matters: the world transform comes first, then the page scale, then the container.
// With page unit inch and page scale 0.5 the factor is 96 * 0.5 = 48, so a world translation of 2
// moves the drawing by 96 pixels.
cairo_matrix_t GpGraphics::WorldToDevice() const {
    cairo_matrix_t page;
    const double scale = UnitPixels(State.PageUnit) * State.PageScale;
    cairo_matrix_init_scale(&page, scale, scale);
    return Then(Then(State.World, page), State.Container);
}

cairo_matrix_t GpGraphics::WorldToSurface(bool withPixelOffset) const {
    cairo_matrix_t m = WorldToDevice();
    // With pixel offset None (and Default, HighSpeed) pixel centres sit on
    // integer coordinates; Half and HighQuality put them at +0.5.
    if (withPixelOffset && State.PixelOffset != PixelOffsetModeHalf &&
        State.PixelOffset != PixelOffsetModeHighQuality) {
        // The shift is appended after the world and page transforms, so it is half a pixel
        // whatever their scale. Under an identity transform, world point (3, 3) becomes (3.5,
        // 3.5), the centre of cairo's pixel 3.
        cairo_matrix_t half;
        cairo_matrix_init_translate(&half, 0.5, 0.5);
        m = Then(m, half);
    }
    return Then(m, Base);
}

// The clip set inside a container can narrow the container's own clip but never widen it, so the
// two are intersected. When one is infinite the other is already the answer, and no combined node
// is needed.
GpRegionTree GpGraphics::FullClip() const {
    if (RegionIsInfinite(*State.ContainerClip)) return State.Clip;
    if (RegionIsInfinite(*State.Clip)) return State.ContainerClip;
    return RegionCombine(State.ContainerClip, State.Clip, CombineModeIntersect);
}

void GpGraphics::Begin(bool withPixelOffset) {
    RenewBrokenContext(); // broken by a drawing on the device context
    cairo_save(Cr);
    // The clip is laid down under the identity matrix because regions are stored in surface
    // pixels. Cairo fixes a clip in place once it is set, so the world matrix installed further
    // down does not move it.
    cairo_identity_matrix(Cr);
    const GpRegionTree clip = FullClip();
    if (SimpleClip(*clip)) {
        ClipTo(Cr, *clip);
    } else {
        // Other combinations clip to their whole pixels, made once per clip.
        if (ClipCacheKey != clip) {
            // The window is the area the context still lets through, rounded outwards to whole
            // pixels and capped at 16384 each way so that an infinite region has a finite size.
            // Extents from 0.5 to 99.5 become 0 to 100.
            double x1, y1, x2, y2;
            cairo_clip_extents(Cr, &x1, &y1, &x2, &y2);
            const TRect window(
                Integer(std::floor(std::max(x1, -16384.0))), Integer(std::floor(std::max(y1, -16384.0))),
                Integer(std::ceil(std::min(x2, 16384.0))), Integer(std::ceil(std::min(y2, 16384.0))));
            cairo_matrix_t identity;
            cairo_matrix_init_identity(&identity);
            ClipCache = RegionPixels(*clip, identity, window);
            ClipCacheKey = clip;
        }
        AppendPixels(Cr, ClipCache);
        cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(Cr);
    }
    // cairo_save does not cover the current path, and an infinite clip consumes none, so any
    // leftover segments would otherwise join the first shape drawn.
    cairo_new_path(Cr);
    const cairo_matrix_t m = WorldToSurface(withPixelOffset);
    if (Drawable(m)) {
        cairo_set_matrix(Cr, &m);
    } else {
        // A world folded onto a line or a point (or out of range) shows
        // nothing. Its matrix would put the context, which the device
        // context shares, in an error state for good; the call draws into an
        // empty clip instead.
        cairo_rectangle(Cr, 0, 0, 0, 0);
        cairo_clip(Cr);
    }
    // Just these two modes turn antialiasing on; the remaining ones, default and high speed
    // included, draw with hard edges.
    const bool smooth =
        State.Smoothing == SmoothingModeAntiAlias || State.Smoothing == SmoothingModeHighQuality;
    cairo_set_antialias(Cr, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Set only now, because the clipping above changes the fill rule. This is the starting value
    // for the drawing that follows.
    cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Source copy overwrites the destination, alpha included, instead of blending over it.
    cairo_set_operator(Cr, State.CompositeMode == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                            : CAIRO_OPERATOR_OVER);
}

} // namespace detail

// ---- Construction ----

TGPGraphics::TGPGraphics(winapi::HDC dc) {
    if (!dc) {
        lastResult = OutOfMemory; // what GDI+ answers for a null context
        return;
    }
    // The device context's cairo context is shared, not copied, and its transform becomes the base
    // applied last. Recording the handle as well lets RenewBrokenContext return to that same
    // context and GetHDC give the handle back.
    nativeGraphics = new GpGraphics(dc->Context(), dc->Transform());
    nativeGraphics->Dc = dc;
}

// The device argument is ignored.
TGPGraphics::TGPGraphics(winapi::HDC dc, void*) : TGPGraphics(dc) {}

// Drawing on a window handle is not supported: no native object is created, so later calls that
// need one report InvalidParameter.
TGPGraphics::TGPGraphics(void*, bool) {
    lastResult = NotImplemented;
}

// The caller owns the returned object. It is not null even when construction failed; the failure
// shows only in its status.
TGPGraphics* TGPGraphics::FromHDC(winapi::HDC dc) {
    return new TGPGraphics(dc);
}

TGPGraphics* TGPGraphics::FromHDC(winapi::HDC dc, void* device) {
    return new TGPGraphics(dc, device);
}

TGPGraphics* TGPGraphics::FromHWND(void* hwnd, bool icm) {
    return new TGPGraphics(hwnd, icm);
}

// A graphics made from a device context returns that one. Otherwise a device context over the same
// surface is created on first use and kept, so repeated calls return the same handle. It belongs
// to this object and dies with it.
winapi::HDC TGPGraphics::GetHDC() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), nullptr;
    if (nativeGraphics->Dc) return nativeGraphics->Dc;
    if (!nativeGraphics->ImageDc)
        nativeGraphics->ImageDc = std::make_unique<TDeviceContext>(cairo_get_target(nativeGraphics->Cr));
    return nativeGraphics->ImageDc.get();
}

// Nothing is released here; the call only checks that the handle is the one GetHDC gives out.
void TGPGraphics::ReleaseHDC(winapi::HDC dc) {
    if (!nativeGraphics || dc != GetHDC()) SetStatus(InvalidParameter);
}

TGPGraphics::TGPGraphics(TGPImage* image) {
    if (!image) return; // a null handle, status Ok
    if (!image->nativeImage) {
        lastResult = InvalidParameter;
        return;
    }
    cairo_t* cr = cairo_create(image->nativeImage->Surface());
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    nativeGraphics = new GpGraphics(cr, identity);
    // The native object took its own reference, so the one from cairo_create is dropped here;
    // keeping it would leak the context.
    cairo_destroy(cr);
}

TGPGraphics::TGPGraphics(cairo_t* context, const cairo_matrix_t& base) {
    if (!context) {
        lastResult = InvalidParameter;
        return;
    }
    nativeGraphics = new GpGraphics(context, base);
}

TGPGraphics::~TGPGraphics() {
    delete FCachedFont;
    delete nativeGraphics;
}

TGPGraphics* TGPGraphics::FromImage(TGPImage* image) {
    return new TGPGraphics(image);
}

void TGPGraphics::Flush(FlushIntention) {
    if (nativeGraphics) cairo_surface_flush(cairo_get_target(nativeGraphics->Cr));
}

// Defines a setter and getter pair for one state field. The setter stores the value without
// checking its range, and Invalid is what the getter returns when there is no native object.
// Smoothing, pixel offset and compositing mode reach cairo at the next Begin.
#define GP_STATE_ACCESSORS(Type, Name, Field, Invalid)                                                       \
    Status TGPGraphics::Set##Name(Type value) {                                                              \
        if (!nativeGraphics) return SetStatus(InvalidParameter);                                             \
        nativeGraphics->State.Field = value;                                                                 \
        return Ok;                                                                                           \
    }                                                                                                        \
    Type TGPGraphics::Get##Name() {                                                                          \
        if (!nativeGraphics) return SetStatus(InvalidParameter), Invalid;                                    \
        return nativeGraphics->State.Field;                                                                  \
    }

GP_STATE_ACCESSORS(CompositingQuality, CompositingQuality, Compositing, CompositingQualityDefault)
GP_STATE_ACCESSORS(TextRenderingHint, TextRenderingHint, TextHint, TextRenderingHintSystemDefault)
GP_STATE_ACCESSORS(SmoothingMode, SmoothingMode, Smoothing, SmoothingModeInvalid)
GP_STATE_ACCESSORS(PixelOffsetMode, PixelOffsetMode, PixelOffset, PixelOffsetModeInvalid)
GP_STATE_ACCESSORS(InterpolationMode, InterpolationMode, Interpolation, InterpolationModeInvalid)
GP_STATE_ACCESSORS(CompositingMode, CompositingMode, CompositeMode, CompositingModeSourceOver)
#undef GP_STATE_ACCESSORS

Status TGPGraphics::SetTextContrast(Cardinal contrast) {
    // Values from 0 to 12 are accepted; 13 is refused and the earlier contrast stays.
    if (!nativeGraphics || contrast > 12) return SetStatus(InvalidParameter);
    nativeGraphics->State.TextContrast = contrast;
    return Ok;
}

Cardinal TGPGraphics::GetTextContrast() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), 0;
    return nativeGraphics->State.TextContrast;
}

Status TGPGraphics::SetRenderingOrigin(Integer x, Integer y) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    // Kept outside State, so Save, Restore and containers do not affect it.
    nativeGraphics->RenderingOrigin = {x, y};
    return Ok;
}

Status TGPGraphics::GetRenderingOrigin(Integer& x, Integer& y) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    x = nativeGraphics->RenderingOrigin.X, y = nativeGraphics->RenderingOrigin.Y;
    return Ok;
}

Status TGPGraphics::SetPageUnit(Unit_ unit) {
    // The world unit is no page unit.
    if (!nativeGraphics || unit <= UnitWorld || unit > UnitMillimeter) return SetStatus(InvalidParameter);
    nativeGraphics->State.PageUnit = unit;
    return Ok;
}

Unit_ TGPGraphics::GetPageUnit() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), UnitWorld;
    return nativeGraphics->State.PageUnit;
}

Status TGPGraphics::SetPageScale(Single scale) {
    // Written as a negated comparison so that NaN is refused too. A positive scale also keeps the
    // page matrix invertible.
    if (!nativeGraphics || !(scale > 0) || scale > 1e9f) return SetStatus(InvalidParameter);
    nativeGraphics->State.PageScale = scale;
    return Ok;
}

Single TGPGraphics::GetPageScale() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), 0;
    return nativeGraphics->State.PageScale;
}

Single TGPGraphics::GetDpiX() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), 0;
    return 96;
}

Single TGPGraphics::GetDpiY() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), 0;
    return 96;
}

// The colour is left as it came in; only the status depends on the object.
Status TGPGraphics::GetNearestColor(ARGB&) {
    return nativeGraphics ? Ok : SetStatus(InvalidParameter);
}

namespace {

// From one coordinate space to another: world -> page by the world
// transform, page -> device by the page unit, scale and containers.
bool SpaceMatrix(const GpGraphics& g, CoordinateSpace dest, CoordinateSpace src, cairo_matrix_t& m) {
    if (dest < CoordinateSpaceWorld || dest > CoordinateSpaceDevice || src < CoordinateSpaceWorld ||
        src > CoordinateSpaceDevice)
        return false;
    // Gives the matrix from a space to device, with device itself the identity. For page space the
    // world transform is undone before the full mapping is applied. With a world translation of 10
    // and page scale 2, page x = 11 goes back to world 1 and on to (1 + 10) * 2 = 22.
    auto toDevice = [&](CoordinateSpace space) {
        cairo_matrix_t r;
        cairo_matrix_init_identity(&r);
        if (space == CoordinateSpaceWorld) r = g.WorldToDevice();
        if (space == CoordinateSpacePage) {
            cairo_matrix_t world = g.State.World;
            cairo_matrix_invert(&world);
            r = detail::Then(world, g.WorldToDevice());
        }
        return r;
    };
    // The route goes from source to device and then back out to the destination, so the
    // destination's mapping must be invertible. Neither the half-pixel shift nor the base matrix
    // is part of it.
    cairo_matrix_t deviceToDest = toDevice(dest);
    if (cairo_matrix_invert(&deviceToDest) != CAIRO_STATUS_SUCCESS) return false;
    m = detail::Then(toDevice(src), deviceToDest);
    return true;
}

} // namespace

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF* pts,
                                    Integer count) {
    cairo_matrix_t m;
    // The matrix is computed last because it needs the native object, and m is filled only on
    // success. A count of zero is an error, not an empty success.
    if (!nativeGraphics || !pts || count <= 0 || !SpaceMatrix(*nativeGraphics, destSpace, srcSpace, m))
        return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        cairo_matrix_transform_point(&m, &x, &y);
        pts[i] = {Single(x), Single(y)};
    }
    return Ok;
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPoint* pts,
                                    Integer count) {
    cairo_matrix_t m;
    if (!nativeGraphics || !pts || count <= 0 || !SpaceMatrix(*nativeGraphics, destSpace, srcSpace, m))
        return SetStatus(InvalidParameter);
    for (Integer i = 0; i < count; ++i) {
        double x = pts[i].X, y = pts[i].Y;
        cairo_matrix_transform_point(&m, &x, &y);
        // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes
        // -3.
        pts[i] = {Integer(std::lround(x)), Integer(std::lround(y))};
    }
    return Ok;
}

// ---- Transform ----

Status TGPGraphics::SetTransform(const TGPMatrix* matrix) {
    if (!nativeGraphics || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // The value is copied, so later changes to the matrix object have no effect here. The clip
    // does not move either, being stored in surface pixels. A matrix that cannot be inverted is
    // accepted, and Begin then draws nothing.
    nativeGraphics->State.World = matrix->nativeMatrix->Value;
    return Ok;
}

Status TGPGraphics::GetTransform(TGPMatrix* matrix) {
    if (!nativeGraphics || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    matrix->nativeMatrix->Value = nativeGraphics->State.World;
    return Ok;
}

Status TGPGraphics::ResetTransform() {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    cairo_matrix_init_identity(&nativeGraphics->State.World);
    return Ok;
}

Status TGPGraphics::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order) {
    if (!nativeGraphics || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    detail::Combine(nativeGraphics->State.World, matrix->nativeMatrix->Value, order);
    return Ok;
}

Status TGPGraphics::TranslateTransform(Single dx, Single dy, MatrixOrder order) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    detail::Combine(nativeGraphics->State.World, m, order);
    return Ok;
}

Status TGPGraphics::ScaleTransform(Single sx, Single sy, MatrixOrder order) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    detail::Combine(nativeGraphics->State.World, m, order);
    return Ok;
}

Status TGPGraphics::RotateTransform(Single angle, MatrixOrder order) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    // The angle comes in degrees and cairo wants radians: 90 becomes pi / 2. With y pointing down,
    // positive angles turn clockwise.
    cairo_matrix_init_rotate(&m, angle * std::numbers::pi / 180.0);
    detail::Combine(nativeGraphics->State.World, m, order);
    return Ok;
}

// ---- Clip ----

namespace {

// A world-unit region fixed in surface pixels.
GpRegionTree ToSurface(const GpGraphics& g, const GpRegionTree& world) {
    // The transform in force at this moment is baked in, including the half-pixel shift. ToWorld
    // uses the same matrix, so the two cancel out as long as the transform has not changed in
    // between.
    return detail::RegionTransform(world, g.WorldToSurface(true));
}

GpRegionTree ToWorld(const GpGraphics& g, const GpRegionTree& surface) {
    cairo_matrix_t m = g.WorldToSurface(true);
    // A world folded onto a line or a point has no way back from the surface, so the answer is an
    // empty region.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return detail::RegionEmpty();
    return detail::RegionTransform(surface, m);
}

Status CombineClip(GpGraphics* g, const GpRegionTree& surface, CombineMode mode) {
    if (!g || mode < CombineModeReplace || mode > CombineModeComplement) return InvalidParameter;
    // The current clip is the first operand and the new region the second, which matters for
    // exclude and complement. Only the inner clip changes: even Replace inside a container stays
    // limited by ContainerClip.
    g->State.Clip = detail::RegionCombine(g->State.Clip, surface, mode);
    return Ok;
}

// The visible part of the surface (inside the context's own clip), in
// surface pixels.
TRect SurfaceWindow(GpGraphics& g) {
    // Cairo reports clip extents in user space, so the identity matrix is set for the query to get
    // surface pixels, and the save and restore leave the shared context as it was.
    cairo_save(g.Cr);
    cairo_identity_matrix(g.Cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(g.Cr, &x1, &y1, &x2, &y2);
    cairo_restore(g.Cr);
    return TRect(Integer(std::floor(std::max(x1, -16384.0))), Integer(std::floor(std::max(y1, -16384.0))),
                 Integer(std::ceil(std::min(x2, 16384.0))), Integer(std::ceil(std::min(y2, 16384.0))));
}

} // namespace

Status TGPGraphics::SetClip(const TGPGraphics* g, CombineMode combineMode) {
    if (!nativeGraphics || !g || !g->nativeGraphics) return SetStatus(InvalidParameter);
    // The other object's clip is already in surface pixels and is taken without a transform. Its
    // container clip is not included.
    return SetStatus(CombineClip(nativeGraphics, g->nativeGraphics->State.Clip, combineMode));
}

Status TGPGraphics::SetClip(const TGPRectF& r, CombineMode combineMode) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    return SetStatus(
        CombineClip(nativeGraphics, ToSurface(*nativeGraphics, detail::RegionRect(r)), combineMode));
}

Status TGPGraphics::SetClip(const TGPRect& r, CombineMode combineMode) {
    return SetClip(ToF(r), combineMode);
}

Status TGPGraphics::SetClip(const TGPGraphicsPath* path, CombineMode combineMode) {
    if (!nativeGraphics || !path || !path->nativePath) return SetStatus(InvalidParameter);
    return SetStatus(CombineClip(
        nativeGraphics, ToSurface(*nativeGraphics, detail::RegionPath(*path->nativePath)), combineMode));
}

Status TGPGraphics::SetClip(const TGPRegion* region, CombineMode combineMode) {
    if (!nativeGraphics || !region || !region->nativeRegion) return SetStatus(InvalidParameter);
    return SetStatus(
        CombineClip(nativeGraphics, ToSurface(*nativeGraphics, region->nativeRegion->Root), combineMode));
}

Status TGPGraphics::SetClip(winapi::HRGN hRgn, CombineMode combineMode) {
    if (!nativeGraphics || !hRgn) return SetStatus(InvalidParameter);
    // The handle's pixels are device pixels.
    TGPRegion region(hRgn);
    // The base matrix alone takes them to the surface; the world, page and half-pixel shift play
    // no part.
    return SetStatus(CombineClip(nativeGraphics,
                                 detail::RegionTransform(region.nativeRegion->Root, nativeGraphics->Base),
                                 combineMode));
}

Status TGPGraphics::IntersectClip(const TGPRectF& rect) {
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRect& rect) {
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRegion* region) {
    return SetClip(region, CombineModeIntersect);
}

Status TGPGraphics::ExcludeClip(const TGPRectF& rect) {
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRect& rect) {
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRegion* region) {
    return SetClip(region, CombineModeExclude);
}

Status TGPGraphics::ResetClip() {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    // A surrounding container's clip stays in force.
    nativeGraphics->State.Clip = detail::RegionInfinite();
    return Ok;
}

Status TGPGraphics::TranslateClip(Single dx, Single dy) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    double x = dx, y = dy;
    const cairo_matrix_t m = nativeGraphics->WorldToSurface(true);
    // The offset is transformed as a distance, so translations in the matrix do not count. With a
    // world scale of 2 and no other scaling, dx = 5 moves the clip by 10 surface pixels.
    cairo_matrix_transform_distance(&m, &x, &y);
    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, x, y);
    nativeGraphics->State.Clip = detail::RegionTransform(nativeGraphics->State.Clip, shift);
    return Ok;
}

Status TGPGraphics::TranslateClip(Integer dx, Integer dy) {
    return TranslateClip(Single(dx), Single(dy));
}

Status TGPGraphics::GetClip(TGPRegion* region) {
    if (!nativeGraphics || !region || !region->nativeRegion) return SetStatus(InvalidParameter);
    // Returns the inner clip only, expressed in the world units of the current transform, which
    // may differ from those it was set in.
    region->nativeRegion->Root = ToWorld(*nativeGraphics, nativeGraphics->State.Clip);
    return Ok;
}

Status TGPGraphics::GetClipBounds(TGPRectF& rect) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    TGPRectF bounds;
    const GpRegionTree world = ToWorld(*nativeGraphics, nativeGraphics->State.Clip);
    rect = detail::RegionBounds(*world, bounds) ? bounds : TGPRectF{};
    return Ok;
}

Status TGPGraphics::GetClipBounds(TGPRect& rect) {
    TGPRectF f;
    const Status status = GetClipBounds(f);
    if (status == Ok)
        rect = {Integer(std::floor(f.X)), Integer(std::floor(f.Y)), Integer(std::ceil(f.Width)),
                Integer(std::ceil(f.Height))};
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRectF& rect) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    const TRect window = SurfaceWindow(*nativeGraphics);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // Unlike GetClipBounds this includes the container's clip and the context's own limits, and is
    // measured in whole pixels.
    const TPixelRegion pixels = detail::RegionPixels(*nativeGraphics->FullClip(), identity, window);
    if (pixels.IsEmpty()) {
        rect = {};
        return Ok;
    }
    // The pixel box goes back to world units through the inverse transform: under a world scale of
    // 2 and no other scaling, a box 100 pixels wide gives a width of 50. Under a rotation the
    // result is the bounds of the turned box.
    const TRect box = pixels.Box();
    const GpRegionTree world = ToWorld(
        *nativeGraphics,
        detail::RegionRect({Single(box.Left), Single(box.Top), Single(box.Width()), Single(box.Height())}));
    TGPRectF bounds;
    rect = detail::RegionBounds(*world, bounds) ? bounds : TGPRectF{};
    return Ok;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRect& rect) {
    TGPRectF f;
    const Status status = GetVisibleClipBounds(f);
    if (status == Ok)
        rect = {Integer(std::lround(f.X)), Integer(std::lround(f.Y)), Integer(std::lround(f.Width)),
                Integer(std::lround(f.Height))};
    return status;
}

bool TGPGraphics::IsClipEmpty() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), false;
    const GpRegionTree& clip = nativeGraphics->State.Clip;
    // An infinite clip is never empty, and answering here avoids turning it into pixels. The
    // window below is taken from the clip itself and not from the surface; IsVisibleClipEmpty is
    // the one that asks what shows on the surface.
    if (detail::RegionIsInfinite(*clip)) return false;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    return detail::RegionPixels(*clip, identity, detail::RegionWindow(*clip, identity)).IsEmpty();
}

bool TGPGraphics::IsVisibleClipEmpty() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), false;
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    return detail::RegionPixels(*nativeGraphics->FullClip(), identity, SurfaceWindow(*nativeGraphics))
        .IsEmpty();
}

bool TGPGraphics::IsVisible(Single x, Single y) {
    if (!nativeGraphics) return SetStatus(InvalidParameter), false;
    // Begin installs both the clip and the world matrix, and cairo_in_clip takes user-space
    // coordinates, so the world point can be passed as it is. If the world is folded, Begin's
    // empty clip makes the answer false.
    nativeGraphics->Begin();
    const bool inside = cairo_in_clip(nativeGraphics->Cr, x, y);
    nativeGraphics->End();
    return inside;
}

bool TGPGraphics::IsVisible(const TGPPointF& p) {
    return IsVisible(p.X, p.Y);
}

bool TGPGraphics::IsVisible(Integer x, Integer y) {
    return IsVisible(Single(x), Single(y));
}

bool TGPGraphics::IsVisible(const TGPPoint& p) {
    return IsVisible(Single(p.X), Single(p.Y));
}

bool TGPGraphics::IsVisible(Single x, Single y, Single width, Single height) {
    if (!nativeGraphics) return SetStatus(InvalidParameter), true;
    // Intersects the rectangle with the full clip and looks for any pixel left within the visible
    // surface, so an overlap in part is enough.
    const GpRegionTree probe = detail::RegionCombine(
        nativeGraphics->FullClip(), ToSurface(*nativeGraphics, detail::RegionRect({x, y, width, height})),
        CombineModeIntersect);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    return !detail::RegionPixels(*probe, identity, SurfaceWindow(*nativeGraphics)).IsEmpty();
}

bool TGPGraphics::IsVisible(const TGPRectF& r) {
    return IsVisible(r.X, r.Y, r.Width, r.Height);
}

bool TGPGraphics::IsVisible(Integer x, Integer y, Integer width, Integer height) {
    return IsVisible(Single(x), Single(y), Single(width), Single(height));
}

bool TGPGraphics::IsVisible(const TGPRect& r) {
    return IsVisible(ToF(r));
}

// ---- Save, restore and containers ----

Cardinal TGPGraphics::Save() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), 0;
    // Plain saves and containers draw tokens from the same counter and share one stack.
    const Cardinal token = nativeGraphics->NextToken++;
    nativeGraphics->Saved.emplace_back(token, nativeGraphics->State);
    return token;
}

Status TGPGraphics::Restore(Cardinal state) {
    if (!nativeGraphics) return SetStatus(InvalidParameter);
    auto& saved = nativeGraphics->Saved;
    // Searches from the newest entry back; the decrement inside the condition lets the unsigned
    // index stop after 0.
    for (std::size_t i = saved.size(); i-- > 0;) {
        if (saved[i].first == state) {
            nativeGraphics->State = saved[i].second;
            // Drops the restored entry and everything saved after it. With tokens 5, 6 and 7 on
            // the stack, restoring 6 leaves only 5, and a later restore of 7 does nothing.
            saved.resize(i);
            return Ok;
        }
    }
    return Ok; // a token already restored or discarded is ignored
}

Cardinal TGPGraphics::BeginContainer(const TGPRectF& dst, const TGPRectF& src, Unit_ unit) {
    // A source side of zero would divide by zero below. A destination side of zero is allowed and
    // simply folds the container flat.
    if (!nativeGraphics || unit <= UnitWorld || unit > UnitMillimeter || src.Width == 0 || src.Height == 0)
        return SetStatus(InvalidParameter), 0;
    const Cardinal token = Save();
    detail::GpGraphicsState& s = nativeGraphics->State;
    // Inner pixels are source units (of `unit`); the source rectangle lands
    // on the destination, in the outer world units.
    const double f = detail::UnitPixelsOf(unit), sx = double(dst.Width) / src.Width,
                 sy = double(dst.Height) / src.Height;
    cairo_matrix_t place;
    // Maps inner pixels to outer world units. With inches, source x 1 and width 4, destination x
    // 10 and width 8: sx is 2 and the offset is 10 - 1 * 2 = 8. Inner pixel 96, which is inch 1,
    // lands on 96 * 2 / 96 + 8 = 10, the destination's left edge.
    cairo_matrix_init(&place, sx / f, 0, 0, sy / f, dst.X - src.X * sx, dst.Y - src.Y * sy);
    // The outer transform and clip must be captured before the resets below, because both
    // functions read the live state that s refers to. Modes such as smoothing are not reset and
    // carry over into the container.
    s.Container = detail::Then(place, nativeGraphics->WorldToDevice());
    s.ContainerClip = nativeGraphics->FullClip();
    s.Clip = detail::RegionInfinite();
    cairo_matrix_init_identity(&s.World);
    s.PageUnit = UnitDisplay;
    s.PageScale = 1;
    return token;
}

Cardinal TGPGraphics::BeginContainer(const TGPRect& dst, const TGPRect& src, Unit_ unit) {
    return BeginContainer(ToF(dst), ToF(src), unit);
}

Cardinal TGPGraphics::BeginContainer() {
    if (!nativeGraphics) return SetStatus(InvalidParameter), 0;
    const Cardinal token = Save();
    detail::GpGraphicsState& s = nativeGraphics->State;
    // Without rectangles there is no extra placement: an inner coordinate lands where the same
    // outer world coordinate did. As above, the capture has to come before the resets.
    s.Container = nativeGraphics->WorldToDevice();
    s.ContainerClip = nativeGraphics->FullClip();
    s.Clip = detail::RegionInfinite();
    cairo_matrix_init_identity(&s.World);
    s.PageUnit = UnitDisplay;
    s.PageScale = 1;
    return token;
}

Status TGPGraphics::EndContainer(Cardinal state) {
    // Containers are ordinary stack entries, so ending an outer one also discards those still open
    // inside it.
    return Restore(state);
}

Status TGPGraphics::AddMetafileComment(const Byte*, Cardinal) {
    return SetStatus(NotImplemented);
}
