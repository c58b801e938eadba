#include "XRequests.h"

#include <X11/Xlib.h>

namespace {

int Recorded = 0;

int Record(::Display*, XErrorEvent*) {
    ++Recorded;
    return 0;
}

template <class TRequest>
bool Ask(const std::string& Name, TRequest Request) {
    ::Display* Connection = XOpenDisplay(Name.c_str());
    if (!Connection) return false;
    Request(Connection);
    XSync(Connection, False);
    XCloseDisplay(Connection);
    return true;
}

} // namespace

bool MapAVanishedWindow(const std::string& Display) {
    return Ask(Display, [](::Display* Connection) { XMapWindow(Connection, 0x3FFFFFF); });
}

bool NameAnUnknownAtom(const std::string& Display) {
    return Ask(Display, [](::Display* Connection) { XFree(XGetAtomName(Connection, 0x3FFFFFF)); });
}

void RecordXErrors() {
    Recorded = 0;
    XSetErrorHandler(Record);
}

int RecordedXErrors() {
    return Recorded;
}
