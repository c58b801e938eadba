// What a window manager sends a program, and what a compositing manager
// announces, straight through Xlib (its header takes names the other sources
// use, so this file is compiled apart).

#include <X11/Xlib.h>
#include <string>

namespace xvfb::detail {

bool SendDeleteWindow(const std::string& display, unsigned long window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(connection, window, False, NoEventMask, &event) != 0;
    XSync(connection, False);
    XCloseDisplay(connection);
    return sent;
}

bool CompositorOwnsScreen(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    const bool owned = XGetSelectionOwner(connection, XInternAtom(connection, "_NET_WM_CM_S0", False)) != None;
    XCloseDisplay(connection);
    return owned;
}

} // namespace xvfb::detail
