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
    // SDL puts in a handler of its own each time it starts (and may put
    // back Xlib's when it ends): the one before ours is the one found now.
    const XErrorHandler Found = XSetErrorHandler(LetBadWindowPass);
    if (Found != LetBadWindowPass) PreviousHandler = Found;
}
