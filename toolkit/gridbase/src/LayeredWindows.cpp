/*
 * Passes layered-window requests straight on to the winapi namespace and hands each call's result
 * back as a bool, keeping no state of its own.
 */
#include "gridbase/LayeredWindows.h"

#include "windowing/LayeredWindow.h"

bool CallUpdateLayeredWindow(winapi::HWND window, winapi::HDC screenDC, const TPoint* position, const TSize* size,
                             winapi::HDC sourceDC, const TPoint* sourcePosition, TColor colorKey,
                             const TBlendFunction* blend, Cardinal flags) {
    return winapi::UpdateLayeredWindow(window, screenDC, position, size, sourceDC, sourcePosition, colorKey, blend,
                                       flags);
}

bool CallSetLayeredWindowAttributes(winapi::HWND window, TColor colorKey, Integer alpha, Cardinal flags) {
    // Only the low eight bits of alpha get through: 255 stays 255, 256 becomes 0.
    return winapi::SetLayeredWindowAttributes(window, colorKey, Byte(alpha & 0xFF), flags);
}
