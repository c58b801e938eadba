#include "gridbase/LayeredWindows.h"

#include "windowing/Window.h"

// The windowing layer has no layered update from a device context: there is
// nothing to pass those arguments to.
bool CallUpdateLayeredWindow(winapi::HWND /*window*/, winapi::HDC /*screenDC*/, const TPoint* /*position*/,
                             const TSize* /*size*/, winapi::HDC /*sourceDC*/,
                             const TPoint* /*sourcePosition*/, TColor /*colorKey*/,
                             const TBlendFunction* /*blend*/, Cardinal /*flags*/) {
    return true;
}

bool CallSetLayeredWindowAttributes(winapi::HWND window, TColor colorKey, Integer alpha, Cardinal flags) {
    return winapi::SetLayeredWindowAttributes(window, colorKey, Byte(alpha & 0xFF), flags);
}
