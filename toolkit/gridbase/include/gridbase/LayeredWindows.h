#pragma once
// Layered windows for the grid's floating windows: pixels with their own
// alpha where the desktop composes windows, else a constant alpha; colour
// keys are not available on this platform.

#include "graphics/GdiBlit.h"
#include "graphics/Rect.h"
#include "windowing/Messages.h"

// UpdateLayeredWindow, passed through to the platform's.
bool CallUpdateLayeredWindow(winapi::HWND window, winapi::HDC screenDC, const TPoint* position,
                             const TSize* size, winapi::HDC sourceDC, const TPoint* sourcePosition,
                             TColor colorKey, const TBlendFunction* blend, Cardinal flags);
// SetLayeredWindowAttributes with the alpha's low byte: the platform's answer
// (false for a window that is not layered and top-level, or a colour key).
bool CallSetLayeredWindowAttributes(winapi::HWND window, TColor colorKey, Integer alpha, Cardinal flags);
