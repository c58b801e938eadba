#include "SdlX11Errors.h"

#include "windowing/EndSignals.h"

#include <X11/Xlib.h>
#include <cstring>
#include <unistd.h>

namespace {

XErrorHandler PreviousHandler = nullptr;

int LetBadWindowPass(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return PreviousHandler ? PreviousHandler(display, error) : 0;
}

int EndForLostDisplay(Display*) {
    constexpr const char* Line = "The connection to the display was lost; the program ends.\n";
    [[maybe_unused]] auto Written = write(STDERR_FILENO, Line, std::strlen(Line));
    EndForTheSession(1);
}

} // namespace

void LetVanishedXWindowsPass() {
    // The handler found is the one before ours, unless ours is there
    // already (SDL put it back when it last ended).
    const XErrorHandler Found = XSetErrorHandler(LetBadWindowPass);
    if (Found != LetBadWindowPass) PreviousHandler = Found;
}

void EndWhenTheDisplayIsLost() {
    XSetIOErrorHandler(EndForLostDisplay);
}
