#pragma once
// Layered top-level windows shown by pixels of their own: each pixel with its
// own alpha over whatever lies beneath, where the desktop composes windows (a
// compositing manager runs). Without one the window shows its painting with
// the constant opacity asked for.

#include "graphics/GdiBlit.h"
#include "windowing/Window.h"

namespace winapi {

enum : DWORD { ULW_COLORKEY = 0x1, ULW_ALPHA = 0x2, ULW_OPAQUE = 0x4 };

// Moves and sizes a WS_EX_LAYERED top-level window (when `position` or
// `size` is given) and shows it by the pixels of `source` from
// `sourcePosition` (premultiplied alpha: ULW_ALPHA with a blend whose format
// is AC_SRC_ALPHA), each pixel also scaled by the blend's constant alpha.
// Where the desktop cannot compose them, and for any other blend, the window
// shows its painting with the blend's constant alpha. A colour key is not
// available: it is refused, as are windows that are not layered top-level
// windows.
bool UpdateLayeredWindow(HWND window, HDC screen, const TPoint* position, const TSize* size, HDC source,
                         const TPoint* sourcePosition, TColor colorKey, const TBlendFunction* blend, DWORD flags);

} // namespace winapi
