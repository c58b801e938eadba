#include "SdlX11Errors.h"

#include <X11/Xlib.h>

namespace {

XErrorHandler PreviousHandler = nullptr;

int LetBadWindowPass(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return PreviousHandler ? PreviousHandler(display, error) : 0;
}

} // namespace

void LetVanishedXWindowsPass() {
    // The handler found is the one before ours, unless ours is there
    // already (SDL put it back when it last ended).
    const XErrorHandler Found = XSetErrorHandler(LetBadWindowPass);
    if (Found != LetBadWindowPass) PreviousHandler = Found;
}
