// What a window manager sends a program, and what a compositing manager
// announces, straight through Xlib (its header takes names the other sources
// use, so this file is compiled apart).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <string>
#include <thread>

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

bool PointerGrabbed(const std::string& display) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    // A grab of our own fails while another program holds the pointer.
    const int result = XGrabPointer(connection, DefaultRootWindow(connection), False, 0, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) XUngrabPointer(connection, CurrentTime);
    XSync(connection, False);
    XCloseDisplay(connection);
    return result == AlreadyGrabbed;
}

bool ManagerFramesAWindow(const std::string& display, int milliseconds) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return false;
    const Window root = DefaultRootWindow(connection);
    const Window probe = XCreateSimpleWindow(connection, root, 0, 0, 1, 1, 0, 0, 0);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint;
    hints->input = False; // the probe never takes the keyboard
    XSetWMHints(connection, probe, hints);
    XFree(hints);
    XMapWindow(connection, probe);
    // A request the manager answers for any window, sent again on every
    // look: each one wakes a manager whose earlier requests wait unread.
    XEvent nudge{};
    nudge.xclient.type = ClientMessage;
    nudge.xclient.window = probe;
    nudge.xclient.message_type = XInternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS", False);
    nudge.xclient.format = 32;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < deadline) {
        XSendEvent(connection, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &nudge);
        XSync(connection, False);
        Window rootOut = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(connection, probe, &rootOut, &parent, &children, &count)) framed = parent != root;
        if (children) XFree(children);
        if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XDestroyWindow(connection, probe);
    XSync(connection, False);
    XCloseDisplay(connection);
    return framed;
}

} // namespace xvfb::detail
