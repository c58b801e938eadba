#pragma once
// Layered windows (whole-window alpha and colour keys) for the grid's
// floating windows. The platform has a constant alpha for layered top-level
// windows but no layered update from a device context: that call does
// nothing and reports success.

#include "graphics/GdiBlit.h"
#include "graphics/Rect.h"
#include "windowing/Messages.h"

// UpdateLayeredWindow's arguments, passed through where the platform has it;
// true when it does not.
bool CallUpdateLayeredWindow(winapi::HWND window, winapi::HDC screenDC, const TPoint* position,
                             const TSize* size, winapi::HDC sourceDC, const TPoint* sourcePosition,
                             TColor colorKey, const TBlendFunction* blend, Cardinal flags);
// SetLayeredWindowAttributes with the alpha's low byte: the platform's answer
// (false for a window that is not layered and top-level, or a colour key).
bool CallSetLayeredWindowAttributes(winapi::HWND window, TColor colorKey, Integer alpha, Cardinal flags);
