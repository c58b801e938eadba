// Images on a GDI+-style graphics.

#include "GdiPlusConvert.h"
#include "GdiPlusNative.h"
#include "graphics/GdiPlusGraphics.h"

#include <cmath>
#include <vector>

using detail::GpGraphics;

namespace {

// Gives image pixels per unit of a source size. World units count one to one, so they are answered
// here without asking UnitPixelsOf.
double UnitScale(Unit_ unit) {
    return unit == UnitWorld ? 1 : detail::UnitPixelsOf(unit);
}

// Draws the source part of the image onto the parallelogram whose corners
// are the destination's top left, top right and bottom left.
Status PaintImage(GpGraphics* g, cairo_surface_t* surface, const TGPPointF dest[3], double sx, double sy,
                  double sw, double sh, const TGPImageAttributes* attributes, bool pixelOffset = false) {
    // SurfaceOf hands over null for a missing image, so that case is refused here too. An empty
    // source part has to go before the divisions by sw and sh below.
    if (!g || !surface || sw <= 0 || sh <= 0) return InvalidParameter;
    const detail::GpImageAttributes* attrs = attributes ? attributes->nativeImageAttr : nullptr;
    // Holds a surface only when AdjustImage made one. That one is ours to destroy on both ways
    // out, while the surface passed in stays the caller's.
    cairo_surface_t* adjusted = nullptr;
    if (attrs && attrs->For(ColorAdjustTypeBitmap).Any())
        adjusted = surface = detail::AdjustImage(surface, *attrs, ColorAdjustTypeBitmap);
    // Images land on whole pixels: no half-pixel shift.
    g->Begin(pixelOffset);
    cairo_t* cr = g->Cr;
    // Unit square of the source part -> parallelogram.
    cairo_matrix_t place;
    // The unit x axis becomes the top edge and the unit y axis the left edge. With corners
    // (10,20), (110,20) and (10,70), the point (1,0) lands on (110,20) and (0,1) on (10,70).
    cairo_matrix_init(&place, dest[1].X - dest[0].X, dest[1].Y - dest[0].Y, dest[2].X - dest[0].X,
                      dest[2].Y - dest[0].Y, dest[0].X, dest[0].Y);
    cairo_matrix_t sourceToPlace;
    cairo_matrix_init_translate(&sourceToPlace, -sx, -sy);
    cairo_matrix_t unit;
    cairo_matrix_init_scale(&unit, 1 / sw, 1 / sh);
    // The order matters: move the source part to the origin, shrink it to the unit square, then
    // place it. With sx = 5 and sw = 10, source x = 15 becomes 10, then 1, which is the right edge
    // of the destination.
    sourceToPlace = detail::Then(detail::Then(sourceToPlace, unit), place);
    cairo_matrix_t whole;
    cairo_get_matrix(cr, &whole);
    // The fourth corner follows from the other three, which is why a fourth point given by a
    // caller has no effect.
    const std::vector<TGPPointF> corners = {
        dest[0], dest[1], dest[2], {dest[1].X + dest[2].X - dest[0].X, dest[1].Y + dest[2].Y - dest[0].Y}};
    // Has to be tested before cairo_transform: a matrix without an inverse would put the cairo
    // context into an error state that stays, and later drawing on it would be lost.
    if (!detail::Drawable(detail::Then(sourceToPlace, whole)) || !detail::WithinDeviceRange(whole, corners)) {
        // A destination folded onto a line or a point, or reaching beyond
        // the coordinates cairo can hold on the device, shows nothing.
        g->End();
        if (adjusted) cairo_surface_destroy(adjusted);
        return Ok;
    }
    // From here on user space is the source image's own pixels, so the rectangles below use sx,
    // sy, sw and sh directly.
    cairo_transform(cr, &sourceToPlace);
    // A source part reaching past the image: the attributes' wrap mode, or
    // the edge pixels stretched.
    cairo_surface_t* tile = nullptr;
    // Without attributes the edge pixels are stretched; attributes replace this by their wrap mode
    // even when they adjust no colours.
    cairo_extend_t extend = CAIRO_EXTEND_PAD;
    if (attrs) {
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const bool flipX = attrs->Wrap == WrapModeTileFlipX || attrs->Wrap == WrapModeTileFlipXY;
        const bool flipY = attrs->Wrap == WrapModeTileFlipY || attrs->Wrap == WrapModeTileFlipXY;
        // The wrap colour goes under the whole source part first. The image is then painted
        // without any extension, so the area outside it keeps that colour.
        if (attrs->Wrap == WrapModeClamp) {
            extend = CAIRO_EXTEND_NONE;
            cairo_rectangle(cr, sx, sy, sw, sh);
            detail::SetSourceArgb(cr, attrs->WrapColor);
            cairo_fill(cr);
        } else {
            extend = CAIRO_EXTEND_REPEAT;
            if (flipX || flipY) {
                // Cairo can repeat a surface but not mirror it, so the image and its mirrored
                // copies are drawn into one larger tile, which then repeats plainly.
                tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, flipX ? 2 * w : w, flipY ? 2 * h : h);
                cairo_t* t = cairo_create(tile);
                for (int i = 0; i < (flipX ? 2 : 1); ++i)
                    for (int j = 0; j < (flipY ? 2 : 1); ++j) {
                        cairo_save(t);
                        // Moving by twice the size and then scaling by -1 sends x to 2w - x. For w
                        // = 4 the mirrored copy runs from 8 back to 4, filling the right half of
                        // the tile.
                        cairo_translate(t, i ? 2.0 * w : 0, j ? 2.0 * h : 0);
                        cairo_scale(t, i ? -1 : 1, j ? -1 : 1);
                        cairo_set_source_surface(t, surface, 0, 0);
                        cairo_paint(t);
                        cairo_restore(t);
                    }
                cairo_destroy(t);
            }
        }
    }
    // A cairo source is fixed to the user space in force when it is set, so this must come after
    // the transform above. Pixel (0,0) of the tile is pixel (0,0) of the image, which keeps the
    // repeats aligned.
    cairo_set_source_surface(cr, tile ? tile : surface, 0, 0);
    const InterpolationMode mode = g->State.Interpolation;
    // Filter and extend belong to the pattern just created by setting the source, so they cannot
    // be set earlier. Modes other than nearest neighbour share the bilinear filter.
    cairo_pattern_set_filter(cairo_get_source(cr), mode == InterpolationModeNearestNeighbor
                                                       ? CAIRO_FILTER_NEAREST
                                                       : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), extend);
    cairo_rectangle(cr, sx, sy, sw, sh);
    cairo_fill(cr);
    g->End();
    // Cairo counts references, so a pattern still using the tile or the adjusted surface keeps it
    // alive after our own reference is dropped.
    if (tile) cairo_surface_destroy(tile);
    if (adjusted) cairo_surface_destroy(adjusted);
    return Ok;
}

cairo_surface_t* SurfaceOf(TGPImage* image) {
    return image && image->nativeImage ? image->nativeImage->Surface() : nullptr;
}

} // namespace

// Draws one world unit per image pixel. The image is tested here because its size is read before
// the next overload can look at it.
Status TGPGraphics::DrawImage(TGPImage* image, Single x, Single y) {
    if (!image || !image->nativeImage) return SetStatus(InvalidParameter);
    return DrawImage(image, x, y, Single(image->GetWidth()), Single(image->GetHeight()));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPointF& p) {
    return DrawImage(image, p.X, p.Y);
}

Status TGPGraphics::DrawImage(TGPImage* image, Integer x, Integer y) {
    return DrawImage(image, Single(x), Single(y));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPoint& p) {
    return DrawImage(image, Single(p.X), Single(p.Y));
}

// Turns the rectangle into three corners. A negative width puts the top right corner left of the
// top left one and so mirrors the image; a zero width folds the destination, which draws nothing
// and still returns Ok.
Status TGPGraphics::DrawImage(TGPImage* image, Single x, Single y, Single width, Single height) {
    if (!image || !image->nativeImage) return SetStatus(InvalidParameter);
    const TGPPointF dest[3] = {{x, y}, {x + width, y}, {x, y + height}};
    return SetStatus(PaintImage(nativeGraphics, SurfaceOf(image), dest, 0, 0, image->GetWidth(),
                                image->GetHeight(), nullptr));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPRectF& r) {
    return DrawImage(image, r.X, r.Y, r.Width, r.Height);
}

Status TGPGraphics::DrawImage(TGPImage* image, Integer x, Integer y, Integer width, Integer height) {
    return DrawImage(image, Single(x), Single(y), Single(width), Single(height));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPRect& r) {
    return DrawImage(image, Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height));
}

// Accepts three or four points, though PaintImage reads the first three. The whole image is the
// source part.
Status TGPGraphics::DrawImage(TGPImage* image, const TGPPointF* destPoints, Integer count) {
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    if (!image || !image->nativeImage) return SetStatus(InvalidParameter);
    return SetStatus(PaintImage(nativeGraphics, SurfaceOf(image), destPoints, 0, 0, image->GetWidth(),
                                image->GetHeight(), nullptr));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPoint* destPoints, Integer count) {
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    // The converted points are a temporary that lives until the call returns, long enough for the
    // pointer passed on.
    return DrawImage(image, ToF(destPoints, count).data(), count);
}

// The destination takes the source part's size in pixels: with s = 2, a 10 by 5 part covers 20 by
// 10. The source values go on unscaled, since the last overload in the chain applies the unit
// itself.
Status TGPGraphics::DrawImage(TGPImage* image, Single x, Single y, Single srcX, Single srcY, Single srcWidth,
                              Single srcHeight, Unit_ srcUnit) {
    const double s = UnitScale(srcUnit);
    return DrawImage(image, TGPRectF{x, y, Single(srcWidth * s), Single(srcHeight * s)}, srcX, srcY, srcWidth,
                     srcHeight, srcUnit);
}

Status TGPGraphics::DrawImage(TGPImage* image, Integer x, Integer y, Integer srcX, Integer srcY,
                              Integer srcWidth, Integer srcHeight, Unit_ srcUnit) {
    return DrawImage(image, Single(x), Single(y), Single(srcX), Single(srcY), Single(srcWidth),
                     Single(srcHeight), srcUnit);
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPRectF& d, Single srcX, Single srcY, Single srcWidth,
                              Single srcHeight, Unit_ srcUnit, const TGPImageAttributes* imageAttributes,
                              ImageAbort callback, void* callbackData) {
    const TGPPointF dest[3] = {{d.X, d.Y}, {d.X + d.Width, d.Y}, {d.X, d.Y + d.Height}};
    return DrawImage(image, dest, 3, srcX, srcY, srcWidth, srcHeight, srcUnit, imageAttributes, callback,
                     callbackData);
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPRect& d, Integer srcX, Integer srcY, Integer srcWidth,
                              Integer srcHeight, Unit_ srcUnit, const TGPImageAttributes* imageAttributes,
                              ImageAbort callback, void* callbackData) {
    return DrawImage(image, TGPRectF{Single(d.X), Single(d.Y), Single(d.Width), Single(d.Height)},
                     Single(srcX), Single(srcY), Single(srcWidth), Single(srcHeight), srcUnit,
                     imageAttributes, callback, callbackData);
}

// The other overloads that take a source part end here. The callback is asked once, before
// anything is drawn, and a true answer leaves the graphics untouched; a missing image is noticed
// after that, in PaintImage.
Status TGPGraphics::DrawImage(TGPImage* image, const TGPPointF* destPoints, Integer count, Single srcX,
                              Single srcY, Single srcWidth, Single srcHeight, Unit_ srcUnit,
                              const TGPImageAttributes* imageAttributes, ImageAbort callback,
                              void* callbackData) {
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    // Refused although UnitScale has an answer for world units, so the shorter overloads with a
    // source unit fail for these two units as well.
    if (srcUnit == UnitWorld || srcUnit == UnitDisplay) return SetStatus(InvalidParameter);
    if (callback && callback(callbackData)) return SetStatus(Aborted);
    // The source part in the image's pixels.
    const double s = UnitScale(srcUnit);
    return SetStatus(PaintImage(nativeGraphics, SurfaceOf(image), destPoints, srcX * s, srcY * s,
                                srcWidth * s, srcHeight * s, imageAttributes));
}

Status TGPGraphics::DrawImage(TGPImage* image, const TGPPoint* destPoints, Integer count, Integer srcX,
                              Integer srcY, Integer srcWidth, Integer srcHeight, Unit_ srcUnit,
                              const TGPImageAttributes* imageAttributes, ImageAbort callback,
                              void* callbackData) {
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    return DrawImage(image, ToF(destPoints, count).data(), count, Single(srcX), Single(srcY),
                     Single(srcWidth), Single(srcHeight), srcUnit, imageAttributes, callback, callbackData);
}

Status TGPGraphics::DrawImageRect(TGPImage* image, Integer x, Integer y, Integer w, Integer h) {
    return DrawImage(image, Single(x), Single(y), Single(w), Single(h));
}

Status TGPGraphics::DrawImageRect(TGPImage* image, const TGPRectF& r) {
    auto round = [](Single v) { return Integer(std::nearbyint(v)); }; // halves to even
    // Position and size are rounded separately, so the right edge may differ from the rounded sum:
    // X = 1.4 and Width = 1.4 end at 1 + 1 = 2, not at 3.
    return DrawImageRect(image, round(r.X), round(r.Y), round(r.Width), round(r.Height));
}

Status TGPGraphics::DrawCachedBitmap(TGPCachedBitmap* cb, Integer x, Integer y) {
    if (!nativeGraphics || !cb || !cb->nativeCachedBitmap) return SetStatus(InvalidParameter);
    const cairo_matrix_t& w = nativeGraphics->State.World;
    // Cached pixels are copied without scaling or turning, so a world transform with more than a
    // translation is an error of state, not of parameters.
    if (w.xx != 1 || w.yy != 1 || w.xy != 0 || w.yx != 0) return SetStatus(WrongState);
    // At device pixel (x, y) moved by the world translation only.
    cairo_surface_t* surface = cb->nativeCachedBitmap->Surface();
    // w refers to the live state, so its translation must be read before World is reset below.
    const double left = x + w.x0, top = y + w.y0;
    const TGPPointF dest[3] = {{Single(left), Single(top)},
                               {Single(left + cairo_image_surface_get_width(surface)), Single(top)},
                               {Single(left), Single(top + cairo_image_surface_get_height(surface))}};
    // World and page settings are neutralised so that the corners computed above count as device
    // pixels and the translation is not applied twice. The copy brings the state back whether or
    // not the painting succeeds.
    const detail::GpGraphicsState saved = nativeGraphics->State;
    cairo_matrix_init_identity(&nativeGraphics->State.World);
    nativeGraphics->State.PageUnit = UnitPixel;
    nativeGraphics->State.PageScale = 1;
    const Status status =
        PaintImage(nativeGraphics, surface, dest, 0, 0, cairo_image_surface_get_width(surface),
                   cairo_image_surface_get_height(surface), nullptr);
    nativeGraphics->State = saved;
    return SetStatus(status);
}
