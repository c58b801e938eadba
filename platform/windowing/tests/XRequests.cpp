/*
 * Plays other X clients and a window manager for the tests. Most requests go through Ask, which
 * opens a connection of its own, sends and waits for the server. Errors are counted by a handler
 * that holds for the whole process, and requests to iconify are counted on a separate connection
 * that stays open between calls.
 */
#include "XRequests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdlib>

namespace {

int Recorded = 0;

// Returning lets the program go on, whereas Xlib's default handler would end it.
int Record(::Display*, XErrorEvent*) {
    ++Recorded;
    return 0;
}

// Gives false only when the display cannot be opened; an X error raised by the request does not
// change the result and is seen by the error handler alone.
template <class TRequest>
bool Ask(const std::string& Name, TRequest Request) {
    ::Display* Connection = XOpenDisplay(Name.c_str());
    if (!Connection) return false;
    Request(Connection);
    // Requests are buffered and errors come back later; the round trip makes sure the handler has
    // run before the caller reads a count.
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

// Call it before the SDL backend is selected, as the X error test does, so that this handler is
// the one already in place when the backend starts.
void RecordXErrors() {
    Recorded = 0;
    XSetErrorHandler(Record);
}

int RecordedXErrors() {
    return Recorded;
}

bool AnnounceAWindowManager(const std::string& Display) {
    return Ask(Display, [](::Display* Connection) {
        // The check window outlives this connection.
        XSetCloseDownMode(Connection, RetainPermanent);
        const Window Root = DefaultRootWindow(Connection);
        Window Check = XCreateSimpleWindow(Connection, Root, -10, -10, 1, 1, 0, 0, 0);
        const Atom Name = XInternAtom(Connection, "_NET_SUPPORTING_WM_CHECK", False);
        // Both windows carry the property naming Check: clients follow it from the root and then
        // look for it on Check itself, to tell a live manager from a stale entry.
        for (Window On : {Root, Check})
            XChangeProperty(Connection, On, Name, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&Check), 1);
    });
}

// Window is the X id as decimal text; the state is written directly, as a window manager would
// record it.
bool SetManagedState(const std::string& Display, const std::string& Window, bool Iconic) {
    return Ask(Display, [&](::Display* Connection) {
        const Atom State = XInternAtom(Connection, "WM_STATE", False);
        // Xlib takes 32-bit property data as an array of long, even where long has 64 bits. The
        // second value is the icon window, here none.
        long Value[2] = {Iconic ? IconicState : NormalState, 0};
        XChangeProperty(Connection, std::strtoul(Window.c_str(), nullptr, 10), State, State, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(Value), 2);
    });
}

namespace {
::Display* IconifyWatch = nullptr;
int IconifyCount = 0;
} // namespace

bool WatchIconifyRequests(const std::string& Display) {
    // Drops an earlier watch and its count, so each watch starts from 0.
    StopWatchingIconifyRequests();
    IconifyWatch = XOpenDisplay(Display.c_str());
    if (!IconifyWatch) return false;
    // Programs ask for the icon state by a client message sent to the root window, which reaches
    // clients that selected this mask there.
    XSelectInput(IconifyWatch, DefaultRootWindow(IconifyWatch), SubstructureNotifyMask);
    // The selection must be in force before returning, or a request made right afterwards could be
    // missed.
    XSync(IconifyWatch, False);
    return true;
}

// The total since the watch began, not since the last call; without a watch it is 0.
int IconifyRequests() {
    if (!IconifyWatch) return 0;
    // Brings in the events the server has already sent, so the loop below need not wait.
    XSync(IconifyWatch, False);
    const Atom ChangeState = XInternAtom(IconifyWatch, "WM_CHANGE_STATE", False);
    while (XPending(IconifyWatch)) {
        XEvent Event;
        XNextEvent(IconifyWatch, &Event);
        // The mask also delivers events such as windows being mapped or moved; these are taken
        // from the queue and ignored.
        if (Event.type == ClientMessage && Event.xclient.message_type == ChangeState &&
            Event.xclient.data.l[0] == IconicState)
            ++IconifyCount;
    }
    return IconifyCount;
}

void StopWatchingIconifyRequests() {
    if (IconifyWatch) XCloseDisplay(IconifyWatch);
    IconifyWatch = nullptr;
    IconifyCount = 0;
}
