/*
 * Keeps the state of a GDI-style device context over a cairo surface and offers it through the
 * winapi functions. Coordinates pass through three spaces: logical units, device units after the
 * window and viewport origins and the map mode, and surface pixels after the device origin is
 * added. The clip is combined from the visible region, the surface's bounds and the selected clip
 * region, and reaches cairo only when Context is called. Whatever changes one of those inputs must
 * therefore run RecomputeClip. The winapi functions check for a null context and then forward to
 * the class or to its state.
 */
#include "graphics/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Resolution given to memory contexts made without a reference context; changing it does not
// affect contexts that already exist.
Integer GScreenPixelsPerInch = 96;

// Rounds to the nearest integer, halves away from zero, as the mapping does.
Integer RoundAway(double value) { return Integer(std::lround(value)); }

// A size passed in wins over the surface's own. A surface that is neither an image nor a bounded
// recording gives 0 x 0, which leaves an empty clip, so such surfaces need an explicit size.
TSize SurfaceSize(cairo_surface_t* surface, std::optional<TSize> size) {
    if (size) return *size;
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        return {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    }
    cairo_rectangle_t extents;
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_RECORDING &&
        cairo_recording_surface_get_extents(surface, &extents)) {
        return {Integer(extents.width), Integer(extents.height)};
    }
    return {};
}

TLogFont DefaultFont() {
    auto* stock = static_cast<TGdiFont*>(winapi::GetStockObject(SYSTEM_FONT));
    return stock->Font;
}

} // namespace

Integer ScreenPixelsPerInch() { return GScreenPixelsPerInch; }
void SetScreenPixelsPerInch(Integer pixelsPerInch) { GScreenPixelsPerInch = pixelsPerInch; }

// Takes its own reference to the surface, so the caller keeps and releases its own. FVisible is
// built from FSize and FEffectiveClip from FVisible, so the class must declare them in that order.
TDeviceContext::TDeviceContext(cairo_surface_t* surface, TDeviceTechnology technology, Integer pixelsPerInch,
                               std::optional<TSize> size)
    : FSurface(cairo_surface_reference(surface)), FContext(cairo_create(surface)), FTechnology(technology),
      FPixelsPerInch(pixelsPerInch), FSize(SurfaceSize(surface, size)),
      FVisible(TRect{0, 0, FSize.cx, FSize.cy}), FEffectiveClip(FVisible) {
    // Without antialiasing a pixel is either painted or left alone, as in GDI. It is a setting of
    // the cairo context, so each place that creates a new one repeats it.
    cairo_set_antialias(FContext, CAIRO_ANTIALIAS_NONE);
    FState.Font = DefaultFont();
    FState.PenHandle = winapi::GetStockObject(BLACK_PEN);
    FState.BrushHandle = winapi::GetStockObject(WHITE_BRUSH);
    FState.FontHandle = winapi::GetStockObject(SYSTEM_FONT);
}

TDeviceContext::~TDeviceContext() {
    // Frees the bitmap for selection into another context; the bitmap itself is not deleted here.
    if (FBitmap) FBitmap->SelectedInto = nullptr;
    cairo_destroy(FContext);
    cairo_surface_destroy(FSurface);
}

// ---- Memory contexts ------------------------------------------------------------

namespace {
// The bitmap of a memory context before the caller selects one: shared by
// all memory contexts, never deleted.
winapi::HBITMAP DefaultBitmap() {
    static winapi::HBITMAP bitmap = [] {
        cairo_surface_t* pixel = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(pixel)) = 0xFF000000u; // opaque black
        // Cairo has to be told about pixels written directly into the surface's memory.
        cairo_surface_mark_dirty(pixel);
        auto* b = new TGdiBitmap(pixel);
        // The stock mark keeps SelectBitmap from recording an owner, which is what lets many
        // contexts hold this bitmap at once.
        b->MarkStock();
        return b;
    }();
    return bitmap;
}
} // namespace

// The new context is one pixel in size until a bitmap is selected. It takes technology and
// resolution from the reference, or acts as a display at the screen's resolution when there is
// none.
TDeviceContext* TDeviceContext::NewMemoryDC(const TDeviceContext* reference) {
    winapi::HBITMAP bitmap = DefaultBitmap();
    auto* dc = new TDeviceContext(bitmap->Surface(), reference ? reference->Technology() : TDeviceTechnology::Display,
                                  reference ? reference->PixelsPerInchX() : ScreenPixelsPerInch());
    // SelectBitmap reads the previous bitmap from here without a null test, so it has to be set
    // before the context is handed out.
    dc->FBitmap = bitmap;
    return dc;
}

// Returns the bitmap that was selected before, or null with nothing changed when this is no memory
// context, the bitmap is null, or another context holds it.
winapi::HBITMAP TDeviceContext::SelectBitmap(winapi::HBITMAP bitmap) {
    if (!IsMemoryDC() || bitmap == nullptr) return nullptr;
    if (bitmap->SelectedInto && bitmap->SelectedInto != this) return nullptr;
    winapi::HBITMAP previous = FBitmap;
    // Releasing the old bitmap before claiming the new one keeps the mark right when the same
    // bitmap is selected again.
    if (!previous->IsStock()) previous->SelectedInto = nullptr;
    if (!bitmap->IsStock()) bitmap->SelectedInto = this;
    FBitmap = bitmap;
    ReplaceSurface(bitmap->Surface());
    return previous;
}

// Moves drawing to another surface. The old one is released last, so passing the current surface
// again cannot free it midway. The visible region becomes the whole new surface, while a selected
// clip region stays in force.
void TDeviceContext::ReplaceSurface(cairo_surface_t* surface) {
    cairo_surface_t* old = FSurface;
    cairo_destroy(FContext);
    FSurface = cairo_surface_reference(surface);
    FContext = cairo_create(FSurface);
    cairo_set_antialias(FContext, CAIRO_ANTIALIAS_NONE);
    cairo_surface_destroy(old);
    FSize = SurfaceSize(FSurface, {});
    FVisible = TPixelRegion(TRect{0, 0, FSize.cx, FSize.cy});
    RecomputeClip();
}

// Returns the cairo context with the current clip in place; drawing code must fetch it here after
// a clip change. The rectangles are in surface pixels, so no transform may be left on the context
// when the clip is rebuilt.
cairo_t* TDeviceContext::Context() {
    RenewBrokenContext();
    if (!FClipApplied) {
        // Clipping in cairo can only shrink the current clip, so the old one is removed first, and
        // a leftover path is dropped so that it does not join the new clip. With no rectangles the
        // path is empty and nothing can be drawn.
        cairo_reset_clip(FContext);
        cairo_new_path(FContext);
        for (Integer i = 0; i < FEffectiveClip.RectCount(); ++i) {
            TRect r = FEffectiveClip.RectAt(i);
            cairo_rectangle(FContext, r.Left, r.Top, r.Width(), r.Height());
        }
        cairo_clip(FContext);
        FClipApplied = true;
    }
    return FContext;
}

// An error in a cairo context is permanent and makes it ignore later drawing, so a failed one is
// replaced. The new context has no clip, hence the cleared flag.
void TDeviceContext::RenewBrokenContext() {
    if (cairo_status(FContext) == CAIRO_STATUS_SUCCESS) return;
    cairo_destroy(FContext);
    FContext = cairo_create(FSurface);
    cairo_set_antialias(FContext, CAIRO_ANTIALIAS_NONE);
    FClipApplied = false;
}

// The same mapping as LogicalToSurface, as a matrix and without rounding. With scale 1, window
// origin 10, viewport origin 5 and device origin 100 the x offset is 95, so logical 10 lands on
// 105.
cairo_matrix_t TDeviceContext::Transform() const {
    double sx = ScaleX(), sy = ScaleY();
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, FDeviceOrigin.X + FState.ViewportOrg.X - FState.WindowOrg.X * sx,
                      FDeviceOrigin.Y + FState.ViewportOrg.Y - FState.WindowOrg.Y * sy);
    return m;
}

bool TDeviceContext::IsImageSurface() const { return cairo_surface_get_type(FSurface) == CAIRO_SURFACE_TYPE_IMAGE; }

void TDeviceContext::SetDeviceOrigin(TPoint origin) {
    FDeviceOrigin = origin;
    RecomputeClip();
}

void TDeviceContext::SetVisibleRegion(const TPixelRegion& region) {
    FVisible = region;
    RecomputeClip();
}

// The visible region is in surface pixels, but the selected clip region is relative to the device
// origin, so a copy is shifted before they are intersected. Cairo gets the result at the next
// Context call.
void TDeviceContext::RecomputeClip() {
    FEffectiveClip = FVisible;
    FEffectiveClip.Intersect(TPixelRegion(TRect{0, 0, FSize.cx, FSize.cy}));
    if (FState.ClipRegion) {
        TPixelRegion clip = *FState.ClipRegion;
        clip.Offset(FDeviceOrigin.X, FDeviceOrigin.Y);
        FEffectiveClip.Intersect(clip);
    }
    FClipApplied = false;
}

void TDeviceContext::ClipChanged() { RecomputeClip(); }

// ---- Save stack ---------------------------------------------------------------

Integer TDeviceContext::SaveDC() {
    // The returned level counts from 1. Bitmap, visible region and device origin are not part of
    // FState and so are not saved.
    FSaved.push_back(FState);
    return Integer(FSaved.size());
}

bool TDeviceContext::RestoreDC(Integer savedDC) {
    // A negative number counts back from the newest: with three saved states, -1 gives level 3 and
    // -3 gives level 1. Zero and levels beyond the stack are refused.
    Integer level = savedDC < 0 ? Integer(FSaved.size()) + 1 + savedDC : savedDC;
    if (level < 1 || level > Integer(FSaved.size())) return false;
    FState = FSaved[level - 1];
    // The restored level is dropped together with those saved after it, so it cannot be restored
    // twice.
    FSaved.resize(level - 1);
    RecomputeClip();
    return true;
}

// ---- Clipping -----------------------------------------------------------------

namespace {
Integer RegionKind(const TPixelRegion& region) {
    if (region.IsEmpty()) return NULLREGION;
    return region.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

// The region is copied and taken in device units, so the mapping does not apply to it. Null
// removes the clip region; the visible region still limits drawing.
Integer TDeviceContext::SelectClipRgn(const TPixelRegion* region) {
    if (region == nullptr) {
        FState.ClipRegion.reset();
    } else {
        FState.ClipRegion = *region;
    }
    RecomputeClip();
    return RegionKind(FEffectiveClip);
}

Integer TDeviceContext::IntersectClipRect(const TRect& rect) {
    // The logical rectangle becomes surface pixels and then loses the device origin, the form in
    // which ClipRegion is kept. An inverted rectangle becomes empty and so clips everything away.
    TRect device = AreaOnSurface(rect);
    winapi::OffsetRect(device, -FDeviceOrigin.X, -FDeviceOrigin.Y);
    if (FState.ClipRegion) {
        FState.ClipRegion->Intersect(TPixelRegion(device));
    } else {
        FState.ClipRegion = TPixelRegion(device);
    }
    RecomputeClip();
    return RegionKind(FEffectiveClip);
}

Integer TDeviceContext::ExcludeClipRect(const TRect& rect) {
    TRect device = AreaOnSurface(rect);
    winapi::OffsetRect(device, -FDeviceOrigin.X, -FDeviceOrigin.Y);
    // Subtracting needs something to subtract from, so without a clip region the visible region,
    // shifted to device units, is the start.
    if (!FState.ClipRegion) {
        TPixelRegion whole = FVisible;
        whole.Offset(-FDeviceOrigin.X, -FDeviceOrigin.Y);
        FState.ClipRegion = whole;
    }
    FState.ClipRegion->Subtract(TPixelRegion(device));
    RecomputeClip();
    return RegionKind(FEffectiveClip);
}

Integer TDeviceContext::GetClipBox(TRect& rect) const {
    TRect box = FEffectiveClip.Box();
    if (box.IsEmpty()) {
        rect = {};
        return NULLREGION;
    }
    // The box goes back to logical units. Under MM_LOMETRIC the y axis is flipped, so the corners
    // are sorted again.
    TPoint a = DPtoLP({box.Left - FDeviceOrigin.X, box.Top - FDeviceOrigin.Y});
    TPoint b = DPtoLP({box.Right - FDeviceOrigin.X, box.Bottom - FDeviceOrigin.Y});
    rect = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    return RegionKind(FEffectiveClip);
}

// ---- Mapping ------------------------------------------------------------------

Integer TDeviceContext::SetMapMode(Integer mode) {
    // Other modes are refused with 0 and the current one stays. The clip needs no update because
    // it is kept in device units.
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    Integer previous = FState.MapMode;
    FState.MapMode = mode;
    return previous;
}

// A unit of MM_LOMETRIC is a tenth of a millimetre, 254 to the inch: at 300 pixels per inch, 254
// units make 300 pixels. The vertical scale is negative because y grows upwards in that mode.
double TDeviceContext::ScaleX() const { return FState.MapMode == MM_LOMETRIC ? FPixelsPerInch / 254.0 : 1.0; }
double TDeviceContext::ScaleY() const { return FState.MapMode == MM_LOMETRIC ? -FPixelsPerInch / 254.0 : 1.0; }

// At 300 pixels per inch in MM_LOMETRIC with zero origins, the point (100, 100) becomes (118,
// -118), rounded from 118.11.
TPoint TDeviceContext::LPtoDP(TPoint p) const {
    return {RoundAway((p.X - FState.WindowOrg.X) * ScaleX()) + FState.ViewportOrg.X,
            RoundAway((p.Y - FState.WindowOrg.Y) * ScaleY()) + FState.ViewportOrg.Y};
}

// Reverses LPtoDP up to rounding: 118 pixels in the same setting give 99.9, which rounds to 100.
TPoint TDeviceContext::DPtoLP(TPoint p) const {
    return {RoundAway((p.X - FState.ViewportOrg.X) / ScaleX()) + FState.WindowOrg.X,
            RoundAway((p.Y - FState.ViewportOrg.Y) / ScaleY()) + FState.WindowOrg.Y};
}

void TDeviceContext::LogicalToSurface(double& x, double& y) const {
    x = (x - FState.WindowOrg.X) * ScaleX() + FState.ViewportOrg.X + FDeviceOrigin.X;
    y = (y - FState.WindowOrg.Y) * ScaleY() + FState.ViewportOrg.Y + FDeviceOrigin.Y;
}

// Corners are rounded to whole pixels and then sorted, so the result has no negative width or
// height whichever way the mapping runs.
TRect TDeviceContext::LogicalToSurface(const TRect& rect) const {
    TPoint a = LPtoDP(rect.TopLeft());
    TPoint b = LPtoDP(rect.BottomRight());
    return {std::min(a.X, b.X) + FDeviceOrigin.X, std::min(a.Y, b.Y) + FDeviceOrigin.Y,
            std::max(a.X, b.X) + FDeviceOrigin.X, std::max(a.Y, b.Y) + FDeviceOrigin.Y};
}

bool TDeviceContext::IsInvertedOnSurface(const TRect& rect) const {
    const TPoint a = LPtoDP(rect.TopLeft());
    const TPoint b = LPtoDP(rect.BottomRight());
    // The test is made after mapping, so under MM_LOMETRIC a rectangle whose Bottom is clearly
    // greater than its Top counts as inverted. Equal edges do not.
    return b.X < a.X || b.Y < a.Y;
}

TRect TDeviceContext::AreaOnSurface(const TRect& rect) const {
    return IsInvertedOnSurface(rect) ? TRect() : LogicalToSurface(rect);
}

Integer TDeviceContext::GetDeviceCaps(Integer index) const {
    const bool printer = FTechnology == TDeviceTechnology::Printer;
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres from pixels: 2480 pixels at 300 per inch give 209.97, reported as 210.
    case HORZSIZE: return RoundAway(FSize.cx * 25.4 / FPixelsPerInch);
    case VERTSIZE: return RoundAway(FSize.cy * 25.4 / FPixelsPerInch);
    case HORZRES: return FSize.cx;
    case VERTRES: return FSize.cy;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return FPixelsPerInch;
    case PHYSICALWIDTH: return printer ? FSize.cx : 0;
    case PHYSICALHEIGHT: return printer ? FSize.cy : 0;
    case PHYSICALOFFSETX:
    // No unprintable margin is reported, which fits the physical size being equal to the
    // resolution above.
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

// ---- winapi forwarders ----------------------------------------------------------

namespace winapi {

HDC CreateCompatibleDC(HDC reference) { return TDeviceContext::NewMemoryDC(reference); }

bool DeleteDC(HDC dc) {
    // Contexts that are not memory contexts are left alone. Deleting one releases its selected
    // bitmap but does not destroy it.
    if (dc == nullptr || !dc->IsMemoryDC()) return false;
    delete dc;
    return true;
}

Integer SaveDC(HDC dc) { return dc ? dc->SaveDC() : 0; }
bool RestoreDC(HDC dc, Integer savedDC) { return dc && dc->RestoreDC(savedDC); }

// For pens, brushes and fonts the attributes are copied into the state beside the handle, and the
// former handle is returned so the caller can put it back. Null means failure, except for a
// region, where it is the normal answer.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr) return nullptr;
    auto& s = dc->State();
    HGDIOBJ previous = nullptr;
    switch (object->Kind()) {
    case TGdiObjectKind::Pen:
        previous = s.PenHandle;
        s.Pen = static_cast<TGdiPen*>(object)->Pen;
        s.PenHandle = object;
        break;
    case TGdiObjectKind::Brush:
        previous = s.BrushHandle;
        s.Brush = static_cast<TGdiBrush*>(object)->Brush;
        s.BrushHandle = object;
        break;
    case TGdiObjectKind::Font:
        previous = s.FontHandle;
        s.Font = static_cast<TGdiFont*>(object)->Font;
        s.FontHandle = object;
        break;
    case TGdiObjectKind::Region:
        // A region is copied in as the clip; there is no previous object.
        dc->SelectClipRgn(&static_cast<TGdiRegion*>(object)->Region);
        break;
    case TGdiObjectKind::Bitmap:
        previous = dc->SelectBitmap(static_cast<HBITMAP>(object));
        break;
    }
    return previous;
}

Integer SelectClipRgn(HDC dc, HRGN region) {
    if (dc == nullptr) return RGN_ERROR;
    return dc->SelectClipRgn(region ? &region->Region : nullptr);
}

Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
    return dc ? dc->IntersectClipRect({left, top, right, bottom}) : RGN_ERROR;
}

Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
    return dc ? dc->ExcludeClipRect({left, top, right, bottom}) : RGN_ERROR;
}

Integer GetClipBox(HDC dc, TRect& rect) { return dc ? dc->GetClipBox(rect) : RGN_ERROR; }

// Answers -1 for a null argument, 0 when no clip region is selected and 1 after copying it out.
// The visible region is not included.
Integer GetClipRgn(HDC dc, HRGN region) {
    if (dc == nullptr || region == nullptr) return -1;
    if (!dc->State().ClipRegion) return 0;
    region->Region = *dc->State().ClipRegion;
    return 1;
}

Integer SetMapMode(HDC dc, Integer mode) { return dc ? dc->SetMapMode(mode) : 0; }
Integer GetMapMode(HDC dc) { return dc ? dc->State().MapMode : 0; }

namespace {
bool SetOrigin(TPoint& origin, Integer x, Integer y, TPoint* previous) {
    // The old origin is handed out before it is overwritten; previous may be null when the caller
    // does not want it.
    if (previous) *previous = origin;
    origin = {x, y};
    return true;
}
} // namespace

bool SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint* previous) {
    return dc && SetOrigin(dc->State().ViewportOrg, x, y, previous);
}
bool GetViewportOrgEx(HDC dc, TPoint* origin) {
    if (!dc || !origin) return false;
    *origin = dc->State().ViewportOrg;
    return true;
}
bool SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint* previous) {
    return dc && SetOrigin(dc->State().WindowOrg, x, y, previous);
}
bool GetWindowOrgEx(HDC dc, TPoint* origin) {
    if (!dc || !origin) return false;
    *origin = dc->State().WindowOrg;
    return true;
}
bool OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint* previous) {
    if (!dc) return false;
    TPoint o = dc->State().ViewportOrg;
    return SetOrigin(dc->State().ViewportOrg, o.X + dx, o.Y + dy, previous);
}

bool LPtoDP(HDC dc, TPoint* points, Integer count) {
    if (!dc || !points) return false;
    for (Integer i = 0; i < count; ++i) points[i] = dc->LPtoDP(points[i]);
    return true;
}

bool DPtoLP(HDC dc, TPoint* points, Integer count) {
    if (!dc || !points) return false;
    for (Integer i = 0; i < count; ++i) points[i] = dc->DPtoLP(points[i]);
    return true;
}

Integer GetDeviceCaps(HDC dc, Integer index) { return dc ? dc->GetDeviceCaps(index) : 0; }

namespace {
// Stores the new value and returns the old one, the answer the setters below give. Both arguments
// must have the same type, since T is deduced from each.
template <class T>
T Exchange(T& field, T value) {
    T old = field;
    field = value;
    return old;
}
} // namespace

TColor SetTextColor(HDC dc, TColor color) { return dc ? Exchange(dc->State().TextColor, color) : CLR_INVALID; }
TColor GetTextColor(HDC dc) { return dc ? dc->State().TextColor : CLR_INVALID; }
TColor SetBkColor(HDC dc, TColor color) { return dc ? Exchange(dc->State().BkColor, color) : CLR_INVALID; }
TColor GetBkColor(HDC dc) { return dc ? dc->State().BkColor : CLR_INVALID; }
Integer SetBkMode(HDC dc, Integer mode) {
    // An unknown mode changes nothing and returns 0, which neither valid mode uses, so callers can
    // tell failure from a previous value.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return Exchange(dc->State().BkMode, mode);
}
Integer GetBkMode(HDC dc) { return dc ? dc->State().BkMode : 0; }
Cardinal SetTextAlign(HDC dc, Cardinal align) { return dc ? Exchange(dc->State().TextAlign, align) : 0; }
Cardinal GetTextAlign(HDC dc) { return dc ? dc->State().TextAlign : 0; }
Integer SetROP2(HDC dc, Integer rop) {
    // The raster operations form one unbroken range from R2_BLACK to R2_WHITE, so two comparisons
    // are enough.
    if (!dc || rop < R2_BLACK || rop > R2_WHITE) return 0;
    return Exchange(dc->State().Rop2, rop);
}
Integer GetROP2(HDC dc) { return dc ? dc->State().Rop2 : 0; }
Integer SetPolyFillMode(HDC dc, Integer mode) {
    if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
    return Exchange(dc->State().PolyFillMode, mode);
}
Integer SetStretchBltMode(HDC dc, Integer mode) { return dc ? Exchange(dc->State().StretchMode, mode) : 0; }
bool GetCurrentPositionEx(HDC dc, TPoint* position) {
    if (!dc || !position) return false;
    *position = dc->State().CurrentPos;
    return true;
}

} // namespace winapi
