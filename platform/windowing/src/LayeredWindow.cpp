/*
 * Gives a layered top-level window its position, size and per-pixel picture in one call. The
 * source is copied into an ARGB surface and offered to the backend, and the window's overall alpha
 * is set last, depending on the backend's answer.
 */
#include "windowing/LayeredWindow.h"

#include "WindowSystem.h"
#include "graphics/Colors.h"
#include "graphics/DeviceContext.h"
#include "windowing/Backend.h"

namespace winapi {

bool UpdateLayeredWindow(HWND window, HDC /*screen*/, const TPoint* position, const TSize* size, HDC source,
                         const TPoint* sourcePosition, TColor /*colorKey*/, const TBlendFunction* blend,
                         DWORD flags) {
    TWindowRecord* record = Record(window);
    if (!record || !IsTopLevel(*record) || !(window->ExStyle & WS_EX_LAYERED) || (flags & ULW_COLORKEY))
        return false;
    TRect bounds;
    GetWindowRect(window, bounds);
    const TSize shown = size ? *size : TSize{bounds.Width(), bounds.Height()};
    // With neither a position nor a size the window stays where it is.
    if (position || size) {
        const TPoint at = position ? *position : bounds.TopLeft();
        SetWindowPos(window, nullptr, at.X, at.Y, shown.cx, shown.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const Byte alpha = blend ? blend->SourceConstantAlpha : 255;
    cairo_surface_t* pixels = nullptr;
    if ((flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA) && source && source->Surface() &&
        shown.cx > 0 && shown.cy > 0) {
        pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shown.cx, shown.cy);
        cairo_t* cr = cairo_create(pixels);
        const TPoint from = sourcePosition ? *sourcePosition : TPoint{};
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, source->Surface(), -from.X, -from.Y);
        // The constant alpha goes into the pixels here, for example 128 gives about 0.5. That is
        // why a composed window gets 255 as its overall alpha below; passing 128 again would fade
        // it twice.
        cairo_paint_with_alpha(cr, alpha / 255.0);
        cairo_destroy(cr);
    }
    // The backend keeps what it shows; without pixels it drops earlier ones.
    const bool composed = System().BackendPtr->WindowPixelsChanged(window, pixels);
    if (pixels) cairo_surface_destroy(pixels);
    return SetLayeredWindowAttributes(window, clNone, composed ? 255 : alpha, LWA_ALPHA);
}

} // namespace winapi
