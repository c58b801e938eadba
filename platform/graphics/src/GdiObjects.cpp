/*
 * Creates and deletes the drawing objects behind the handles: pens, brushes, fonts, bitmaps and
 * regions. TPixelRegion wraps a cairo region and does the set arithmetic, and the region functions
 * work on the one held inside a TGdiRegion and mostly answer what kind of region resulted. The
 * creation functions return new objects that the caller gives back through DeleteObject. Stock
 * objects are shared, built on first use and spared by DeleteObject.
 */
#include "graphics/GdiObjects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Raster.h"
#include "graphics/Colors.h"
#include "graphics/Fonts.h"

// ---- TPixelRegion -----------------------------------------------------------

TPixelRegion::TPixelRegion() : FRegion(cairo_region_create()) {}

TPixelRegion::TPixelRegion(const TRect& rect) : FRegion(nullptr) {
    // Both branches leave a cairo region in FRegion, which the other methods use without checking
    // for null.
    if (rect.IsEmpty()) {
        FRegion = cairo_region_create();
    } else {
        cairo_rectangle_int_t r{rect.Left, rect.Top, rect.Width(), rect.Height()};
        FRegion = cairo_region_create_rectangle(&r);
    }
}

TPixelRegion::TPixelRegion(const TPixelRegion& other) : FRegion(cairo_region_copy(other.FRegion)) {}

TPixelRegion& TPixelRegion::operator=(const TPixelRegion& other) {
    if (this != &other) {
        // A TPixelRegion owns its cairo region alone, so assignment copies it. The copy is made
        // before the old region is released.
        cairo_region_t* copy = cairo_region_copy(other.FRegion);
        cairo_region_destroy(FRegion);
        FRegion = copy;
    }
    return *this;
}

TPixelRegion::~TPixelRegion() { cairo_region_destroy(FRegion); }

bool TPixelRegion::IsEmpty() const { return cairo_region_is_empty(FRegion); }

TRect TPixelRegion::Box() const {
    if (IsEmpty()) return {};
    cairo_rectangle_int_t r;
    cairo_region_get_extents(FRegion, &r);
    // Cairo stores a size while TRect stores exclusive ends: x 3 with width 4 becomes 3..7.
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

Integer TPixelRegion::RectCount() const { return cairo_region_num_rectangles(FRegion); }

// The index must lie between 0 and RectCount() - 1.
TRect TPixelRegion::RectAt(Integer index) const {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(FRegion, index, &r);
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

bool TPixelRegion::Contains(Integer x, Integer y) const { return cairo_region_contains_point(FRegion, x, y); }
void TPixelRegion::Offset(Integer dx, Integer dy) { cairo_region_translate(FRegion, dx, dy); }
void TPixelRegion::Intersect(const TPixelRegion& other) { cairo_region_intersect(FRegion, other.FRegion); }
void TPixelRegion::Unite(const TPixelRegion& other) { cairo_region_union(FRegion, other.FRegion); }
void TPixelRegion::Subtract(const TPixelRegion& other) { cairo_region_subtract(FRegion, other.FRegion); }
void TPixelRegion::Xor(const TPixelRegion& other) { cairo_region_xor(FRegion, other.FRegion); }
bool TPixelRegion::operator==(const TPixelRegion& other) const {
    return cairo_region_equal(FRegion, other.FRegion);
}

// Expects a mask with one byte per pixel, at least as large as the bounds, whose first byte stands
// for the bounds' top-left corner. A nonzero byte counts as inside, however small its value.
TPixelRegion TPixelRegion::FromMask(cairo_surface_t* mask, const TRect& bounds) {
    TPixelRegion result;
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    // No mask could be made (a side past what the image surface allows):
    // the region stays empty.
    if (data == nullptr) return result;
    for (int y = 0; y < bounds.Height(); ++y) {
        const unsigned char* row = data + y * stride;
        int x = 0;
        while (x < bounds.Width()) {
            while (x < bounds.Width() && row[x] == 0) ++x;
            int start = x;
            while (x < bounds.Width() && row[x] != 0) ++x;
            if (x > start) {
                // A run becomes a rectangle one pixel high. With bounds starting at 10, the row 0
                // 0 255 255 0 gives columns 12..14. Cairo joins matching runs of neighbouring rows
                // as they are added, so a filled box ends as a single rectangle.
                cairo_rectangle_int_t r{bounds.Left + start, bounds.Top + y, x - start, 1};
                cairo_region_union_rectangle(result.FRegion, &r);
            }
        }
    }
    return result;
}

// ---- Object creation ----------------------------------------------------------

TSize TGdiBitmap::Size() const {
    return {cairo_image_surface_get_width(FSurface), cairo_image_surface_get_height(FSurface)};
}

namespace winapi {

HPEN CreatePen(Integer style, Integer width, TColor color) {
    // Drops style bits beyond the basic line style and turns a negative width into 0.
    return new TGdiPen(TLogPen{Cardinal(style) & PS_STYLE_MASK, std::max(width, 0), color});
}

HPEN ExtCreatePen(Cardinal style, Cardinal width, const TLogBrush& brush) {
    // A cosmetic pen is always one pixel wide; only PS_ALTERNATE needs it.
    if ((style & PS_TYPE_MASK) == PS_COSMETIC) width = 1;
    // Keeps the full style bits, unlike CreatePen, and takes nothing but the colour from the
    // brush.
    return new TGdiPen(TLogPen{style, Integer(width), brush.Color});
}

HBRUSH CreateSolidBrush(TColor color) { return new TGdiBrush(TLogBrush{BS_SOLID, color, 0}); }

HBRUSH CreateHatchBrush(Integer hatch, TColor color) {
    return new TGdiBrush(TLogBrush{BS_HATCHED, color, Cardinal(hatch)});
}

HBRUSH CreateBrushIndirect(const TLogBrush& brush) { return new TGdiBrush(brush); }

HFONT CreateFontIndirect(const TLogFont& font) {
    // A logical font keeps the start of a longer face name only, so a huge
    // name costs nothing each time the font is looked up.
    TLogFont held = font;
    if (held.FaceName.size() > MaxFaceNameLength) held.FaceName.resize(MaxFaceNameLength);
    return new TGdiFont(held);
}

namespace {

TGdiObject* MakeStock(TGdiObject* object) {
    object->MarkStock();
    return object;
}

// Follows the Windows convention for font heights: a positive value is the height of the whole
// cell, a negative one that of the characters without internal leading.
TLogFont StockFont(Integer height) {
    TLogFont font;
    font.Height = height;
    font.FaceName = u"Tahoma";
    return font;
}

} // namespace

HGDIOBJ GetStockObject(Integer index) {
    // The table is filled once, on the first call, and its objects last until the program ends.
    // Slots that are not assigned stay null, so an index within range can still answer null.
    static const std::array<TGdiObject*, 18> stock = [] {
        std::array<TGdiObject*, 18> s{};
        s[WHITE_BRUSH] = MakeStock(new TGdiBrush({BS_SOLID, clWhite, 0}));
        s[LTGRAY_BRUSH] = MakeStock(new TGdiBrush({BS_SOLID, clSilver, 0}));
        s[GRAY_BRUSH] = MakeStock(new TGdiBrush({BS_SOLID, clGray, 0}));
        s[DKGRAY_BRUSH] = MakeStock(new TGdiBrush({BS_SOLID, RGB(64, 64, 64), 0}));
        s[BLACK_BRUSH] = MakeStock(new TGdiBrush({BS_SOLID, clBlack, 0}));
        s[NULL_BRUSH] = MakeStock(new TGdiBrush({BS_NULL, clBlack, 0}));
        s[WHITE_PEN] = MakeStock(new TGdiPen({PS_SOLID, 0, clWhite}));
        s[BLACK_PEN] = MakeStock(new TGdiPen({PS_SOLID, 0, clBlack}));
        s[NULL_PEN] = MakeStock(new TGdiPen({PS_NULL, 0, clBlack}));
        s[SYSTEM_FONT] = MakeStock(new TGdiFont(StockFont(16)));
        s[DEFAULT_GUI_FONT] = MakeStock(new TGdiFont(StockFont(-11)));
        return s;
    }();
    if (index < 0 || index >= Integer(stock.size())) return nullptr;
    return stock[index];
}

// A bitmap selected into a context is refused. Deleting a stock object reports success but leaves
// it alive, because other users share it.
bool DeleteObject(HGDIOBJ object) {
    if (object == nullptr) return false;
    if (object->Kind() == TGdiObjectKind::Bitmap && static_cast<TGdiBitmap*>(object)->SelectedInto) return false;
    if (!object->IsStock()) delete object;
    return true;
}

HBITMAP CreateCompatibleBitmap(HDC dc, Integer width, Integer height) {
    if (dc == nullptr || width < 0 || height < 0) return nullptr;
    // A zero on either side gives a bitmap of one pixel, whatever the other side: 0 x 50 becomes 1
    // x 1.
    if (width == 0 || height == 0) width = height = 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status rather than a null pointer, and even a
    // failed surface has to be released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // A new ARGB32 surface starts fully transparent; painting it makes the bitmap opaque black.
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return new TGdiBitmap(surface);
}

// ---- Regions ------------------------------------------------------------------

namespace {

// Accepts corners in any order: left 10 and right 2 become 2..10.
TRect Normalized(Integer l, Integer t, Integer r, Integer b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// A shape made of several rectangles counts as complex even if its outline is simple, such as an
// L.
Integer KindOf(const TPixelRegion& region) {
    if (region.IsEmpty()) return NULLREGION;
    return region.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}


} // namespace

HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom) {
    return new TGdiRegion(TPixelRegion(Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect& r) { return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom); }

// An ellipse is a rounded rectangle whose corners take up the full width and height, leaving no
// straight sides.
HRGN CreateEllipticRgn(Integer left, Integer top, Integer right, Integer bottom) {
    TRect r = Normalized(left, top, right, bottom);
    return CreateRoundRectRgn(r.Left, r.Top, r.Right, r.Bottom, r.Width(), r.Height());
}

// Width and height are the full size of the corner ellipse, so half of each is the radius. They
// are capped at the rectangle's size: a corner 30 wide on a rectangle 20 wide gets radius 10.
HRGN CreateRoundRectRgn(Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height) {
    TRect r = Normalized(left, top, right, bottom);
    // In double: the most negative Integer has no Integer magnitude.
    double rx = std::min(std::fabs(double(width)), double(r.Width())) / 2.0;
    double ry = std::min(std::fabs(double(height)), double(r.Height())) / 2.0;
    return new TGdiRegion(
        TPixelRegion::FromPath(r, [&](cairo_t* cr) { detail::RoundRectPath(cr, r.Left, r.Top, r.Right, r.Bottom, rx, ry); }, CAIRO_FILL_RULE_WINDING));
}

// Too few points give a valid empty region rather than null, so the caller still has an object to
// delete.
HRGN CreatePolygonRgn(const TPoint* points, Integer count, Integer fillMode) {
    if (points == nullptr || count < 3) return new TGdiRegion(TPixelRegion());
    // The box grows over all the points. Straight edges between them cannot leave it, so it bounds
    // the whole shape.
    TRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (Integer i = 1; i < count; ++i) {
        box = {std::min(box.Left, points[i].X), std::min(box.Top, points[i].Y), std::max(box.Right, points[i].X),
               std::max(box.Bottom, points[i].Y)};
    }
    auto build = [&](cairo_t* cr) {
        cairo_move_to(cr, points[0].X, points[0].Y);
        for (Integer i = 1; i < count; ++i) cairo_line_to(cr, points[i].X, points[i].Y);
        cairo_close_path(cr);
    };
    // A fill mode other than WINDING counts as even-odd, which leaves out areas enclosed an even
    // number of times.
    return new TGdiRegion(TPixelRegion::FromPath(
        box, build, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD));
}

// The work is done on a copy, so the destination may be the same handle as either operand, and an
// unknown mode leaves it unchanged. The second operand may be null for RGN_COPY alone.
Integer CombineRgn(HRGN dest, HRGN a, HRGN b, Integer mode) {
    if (dest == nullptr || a == nullptr || (mode != RGN_COPY && b == nullptr)) return RGN_ERROR;
    TPixelRegion result = a->Region;
    switch (mode) {
    case RGN_AND: result.Intersect(b->Region); break;
    case RGN_OR: result.Unite(b->Region); break;
    case RGN_XOR: result.Xor(b->Region); break;
    case RGN_DIFF: result.Subtract(b->Region); break;
    case RGN_COPY: break;
    default: return RGN_ERROR;
    }
    dest->Region = std::move(result);
    return KindOf(dest->Region);
}

// Replaces the contents and keeps the object, so handles to the region stay valid.
bool SetRectRgn(HRGN region, Integer left, Integer top, Integer right, Integer bottom) {
    if (region == nullptr) return false;
    region->Region = TPixelRegion(Normalized(left, top, right, bottom));
    return true;
}

Integer OffsetRgn(HRGN region, Integer dx, Integer dy) {
    if (region == nullptr) return RGN_ERROR;
    region->Region.Offset(dx, dy);
    return KindOf(region->Region);
}

// An empty region answers NULLREGION and an empty box; a null handle leaves the box untouched.
Integer GetRgnBox(HRGN region, TRect& box) {
    if (region == nullptr) return RGN_ERROR;
    box = region->Region.Box();
    return KindOf(region->Region);
}

bool PtInRegion(HRGN region, Integer x, Integer y) { return region != nullptr && region->Region.Contains(x, y); }

bool EqualRgn(HRGN a, HRGN b) { return a != nullptr && b != nullptr && a->Region == b->Region; }

} // namespace winapi
