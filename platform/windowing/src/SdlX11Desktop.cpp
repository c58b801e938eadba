/*
 * Reaches past SDL to the X server for the focus, stacking, framing, state and shape of SDL
 * windows. A window is first resolved to its X connection and id; for one that is not an X11
 * window the calls do nothing or give an empty answer, save showing it and asking its position,
 * which fall back to SDL. Nothing is remembered here between calls: what lasts sits in the server
 * as properties and event masks. The two watch calls choose which events arrive, and the functions
 * taking an SDL_SysWMmsg interpret them, which needs SDL_SYSWMEVENT enabled (off by default). Xlib
 * buffers requests, so changes end in a flush or sync.
 */
#include "SdlX11Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <algorithm>

namespace {

// The connection is borrowed from SDL and must not be closed here. An empty value stands for "not
// an X11 window", which callers test before any Xlib call.
struct TXWindow {
    Display* Connection = nullptr;
    Window Id = 0;
    explicit operator bool() const { return Connection && Id; }
};

TXWindow XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the query.
    SDL_VERSION(&info.version);
    // The subsystem is checked before the x11 member of the union is read; under Wayland, for one,
    // those bytes mean something else.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

Atom Named(Display* connection, const char* name) {
    // False creates a missing atom instead of returning None, so a comparison with the result
    // cannot match an empty atom field by accident.
    return XInternAtom(connection, name, False);
}

// The window-valued property `name` of `window` (0: none).
Window WindowProperty(Display* connection, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window value = 0;
    // An absent property also reports Success, with type None and no items, hence the checks on
    // type, format and count. Format 32 arrives as an array of long, 8 bytes each on 64-bit Linux,
    // which is the size of Window.
    if (XGetWindowProperty(connection, window, Named(connection, name), 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        value = *reinterpret_cast<Window*>(data);
    // Xlib may hand out a buffer even when the type or count is wrong, so it is freed whatever the
    // checks said.
    if (data) XFree(data);
    return value;
}

bool Viewable(const TXWindow& window) {
    XWindowAttributes attributes;
    // IsViewable requires the ancestors to be mapped too; a mapped window inside an unmapped frame
    // is IsUnviewable and fails here.
    return XGetWindowAttributes(window.Connection, window.Id, &attributes) &&
           attributes.map_state == IsViewable;
}

// The focus events (and the key maps following them) the X server made for
// either of two windows from a request on.
struct TFocusPass {
    Window Shown = 0, Focused = 0;
    unsigned long FirstRequest = 0;
};

// Runs inside XCheckIfEvent, so it must not call Xlib itself. The serial is that of the last
// request the server had handled when it made the event: with FirstRequest 500, an event of serial
// 499 stays queued and one of 500 is taken.
Bool MadeByFocusPass(Display*, XEvent* event, XPointer data) {
    const auto& pass = *reinterpret_cast<const TFocusPass*>(data);
    const int type = event->type;
    const Window window = event->xany.window;
    return (type == FocusIn || type == FocusOut || type == KeymapNotify) &&
           (window == pass.Shown || window == pass.Focused) && event->xany.serial >= pass.FirstRequest;
}

} // namespace

namespace x11desktop {

bool WindowManagerRuns(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return false;
    // The manager's check window names itself with the same property.
    Window root = DefaultRootWindow(x.Connection);
    Window check = WindowProperty(x.Connection, root, "_NET_SUPPORTING_WM_CHECK");
    // The root has to name a window and that window has to name itself. The test for 0 comes first
    // so that no property is asked of window 0.
    return check && WindowProperty(x.Connection, check, "_NET_SUPPORTING_WM_CHECK") == check;
}

bool HasInputFocus(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return false;
    Window focus = 0;
    int revert = 0;
    // Asks the server instead of SDL's own record, so focus changes whose events are still unread
    // already count. The match is exact: focus on a child or on the root gives false.
    XGetInputFocus(x.Connection, &focus, &revert);
    return focus == x.Id;
}

// With static gravity the contents stay where they were and the frame grows around them. Under the
// usual north-west gravity, contents at y 100 would move to 124 beneath a title bar of 24.
void KeepPlaceWhenFramed(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // Existing hints are read first so that size limits already set survive the write. If there
    // are none, the struct is still all zero from its allocation and only the gravity is added.
    XGetWMNormalHints(x.Connection, x.Id, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(x.Connection, x.Id, hints);
    XFree(hints);
    XFlush(x.Connection);
}

// Not simply the opposite of HasInputFocus: a window that is not an X11 one gives false in both,
// since nothing is known of its focus.
bool FocusMovedOn(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    return x && !HasInputFocus(window);
}

void FocusWithoutRaise(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    // Only a viewable window can take the focus (BadMatch otherwise).
    if (!x || !Viewable(x)) return;
    // RevertToParent hands the focus to the nearest viewable ancestor if this window later
    // disappears. The request leaves the stacking order alone.
    XSetInputFocus(x.Connection, x.Id, RevertToParent, CurrentTime);
    XFlush(x.Connection);
}

// Two ways, by who decides the focus. A running manager is asked beforehand not to give it;
// without one, the show may move the focus and it is handed back afterwards under a server grab.
// The manager's branch must return before the grab: SDL's show waits for the mapping, which a
// manager on its own connection could not carry out while the server is held.
void ShowKeepingFocus(SDL_Window* window) {
    const TXWindow shown = XWindowOf(window);
    if (!shown) {
        SDL_ShowWindow(window);
        return;
    }
    if (WindowManagerRuns(window)) {
        // A manager focuses by its own rules a window it maps (openbox a
        // pop-up of the active form, mapped again); a user time of 0 asks
        // it not to focus this one as it maps it (EWMH). SDL's show waits
        // until the manager has mapped it: the property then goes, so a
        // later map with activation follows the usual rules.
        const Atom userTime = Named(shown.Connection, "_NET_WM_USER_TIME");
        // Xlib takes format 32 data as an array of long whatever its size, so a 32-bit integer
        // here would be read past its end on 64-bit systems.
        const long never = 0;
        XChangeProperty(shown.Connection, shown.Id, userTime, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&never), 1);
        SDL_ShowWindow(window);
        XDeleteProperty(shown.Connection, shown.Id, userTime);
        XFlush(shown.Connection);
        return;
    }
    // Held alone, the server carries out no other client's request (a key
    // pressed) until the focus is back; the events of the pass are then
    // taken out of the queue before SDL reads it.
    Display* connection = shown.Connection;
    // SDL shows the window over this same connection, so the grab does not block it. Every path
    // from here must reach the ungrab, so no early return belongs in between.
    XGrabServer(connection);
    // The window that has the focus keeps it: one of the program's, or
    // another program's (a user activating it in the middle of a drag).
    Window before = None;
    int revert = 0;
    XGetInputFocus(connection, &before, &revert);
    // PointerRoot and the root window mean that no particular window holds the focus, so there is
    // none to hand it back to.
    const bool held = before != PointerRoot && before != DefaultRootWindow(connection);
    const TXWindow holder{connection, held ? before : Window(None)};
    // NextRequest has to be read before the show: it marks where the pass begins, and focus events
    // from earlier requests then stay in the queue for SDL.
    const TFocusPass pass{shown.Id, holder.Id, NextRequest(connection)};
    SDL_ShowWindow(window);
    // The grab keeps other clients' requests from unmapping the holder between this check and the
    // focus request.
    if (holder && holder.Id != shown.Id && Viewable(holder))
        XSetInputFocus(connection, holder.Id, RevertToParent, CurrentTime);
    // Waits until the server has handled the whole pass, so its events are in the queue before the
    // loop looks. XCheckIfEvent does not wait, and later arrivals would reach SDL.
    XSync(connection, False);
    XEvent event;
    // The body is empty because the call itself removes each matching event; the others keep their
    // order.
    while (XCheckIfEvent(connection, &event, MadeByFocusPass, XPointer(&pass))) {
    }
    XUngrabServer(connection);
    // The ungrab is only buffered until this flush, and other programs stay frozen until the
    // server receives it.
    XFlush(connection);
}

void RaiseAlone(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return;
    XRaiseWindow(x.Connection, x.Id);
    XFlush(x.Connection);
}

void WatchTopLevels(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return;
    const Window root = DefaultRootWindow(x.Connection);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.Connection, root, &attributes)) return;
    // The events this connection already takes from the root stay.
    XSelectInput(x.Connection, root, attributes.your_event_mask | SubstructureNotifyMask);
    XFlush(x.Connection);
}

// The event field names the window the report was selected on, the window field the one that
// changed. A map of window 7 reported through root 1 counts; window 7's own report, with 7 in both
// fields, does not. ConfigureNotify also covers plain moves and resizes, so true means the
// stacking may have changed, not that it did.
bool TopLevelRestacked(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type == MapNotify) return event.xmap.event != event.xmap.window;
    return event.type == ConfigureNotify && event.xconfigure.event != event.xconfigure.window;
}

namespace {

// Whether `window` carries _NET_WM_STATE_ABOVE.
bool MarkedAbove(Display* connection, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool above = false;
    if (XGetWindowProperty(connection, window, Named(connection, "_NET_WM_STATE"), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom wanted = Named(connection, "_NET_WM_STATE_ABOVE");
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            if (atoms[i] == wanted) above = true;
    }
    if (data) XFree(data);
    return above;
}

} // namespace

// Walks the root's children from bottom to top. With [A, ours, B, C], A is ignored, B is skipped
// if listed in keptAbove, and C decides unless it is hidden, override-redirect or marked above.
// Both our window and the ids in keptAbove are compared with direct children of the root, so a
// window inside a manager's frame is not met and the answer is false.
bool OrdinaryWindowAbove(SDL_Window* window, const std::vector<unsigned long>& keptAbove) {
    TXWindow x = XWindowOf(window);
    if (!x) return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.Connection, DefaultRootWindow(x.Connection), &root, &parent, &children, &count))
        return false;
    bool found = false;
    // Bottom first: the windows after ours stand above it.
    bool passed = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        const Window child = children[i];
        if (child == x.Id) {
            passed = true;
            continue;
        }
        if (!passed || std::find(keptAbove.begin(), keptAbove.end(), child) != keptAbove.end()) continue;
        XWindowAttributes attributes;
        // The attributes query also fails for a window destroyed since the list was taken.
        // Override-redirect windows are typically menus and tooltips, which do not count as
        // ordinary.
        if (!XGetWindowAttributes(x.Connection, child, &attributes) || attributes.map_state != IsViewable ||
            attributes.override_redirect)
            continue;
        found = !MarkedAbove(x.Connection, child);
    }
    if (children) XFree(children);
    return found;
}

void MarkKeptAbove(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    // Leaving early when the mark is there keeps repeated calls from appending duplicates;
    // appending rather than replacing keeps the other states.
    if (!x || MarkedAbove(x.Connection, x.Id)) return;
    const Atom above = Named(x.Connection, "_NET_WM_STATE_ABOVE");
    XChangeProperty(x.Connection, x.Id, Named(x.Connection, "_NET_WM_STATE"), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&above), 1);
    XFlush(x.Connection);
}

void RequestActivation(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return;
    // Zeroed so that the unused data fields are 0; the third one then says that the requester
    // names no active window of its own.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.Id;
    event.xclient.message_type = Named(x.Connection, "_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    // Asked for on the user's behalf (a second start, a closed box), so the
    // manager's focus-stealing rules for programs do not apply.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks because that is where a manager listens. It is
    // only a request: the focus changes when, and if, the manager grants it.
    XSendEvent(x.Connection, DefaultRootWindow(x.Connection), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x.Connection);
}

namespace {

// Replaces any earlier type, so the last call wins. EWMH wants the type set before the window is
// mapped.
void MarkType(SDL_Window* window, const char* typeName) {
    TXWindow x = XWindowOf(window);
    if (!x) return;
    Atom type = Named(x.Connection, typeName);
    XChangeProperty(x.Connection, x.Id, Named(x.Connection, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
    XFlush(x.Connection);
}

} // namespace

void MarkAsDialog(SDL_Window* window) {
    MarkType(window, "_NET_WM_WINDOW_TYPE_DIALOG");
}

void MarkAsDropDown(SDL_Window* window) {
    MarkType(window, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
}

void Withdraw(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return;
    // Besides unmapping, this sends the root a synthetic UnmapNotify, so a manager lets go of the
    // window even if it was iconified and thus already unmapped.
    XWithdrawWindow(x.Connection, x.Id, DefaultScreen(x.Connection));
    XFlush(x.Connection);
}

namespace {

// The states the window manager keeps of `x` (_NET_WM_STATE).
std::vector<Atom> NetStates(const TXWindow& x) {
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 32 atoms. They are copied out so that Xlib's buffer can be freed here; an
    // absent property gives an empty list.
    if (XGetWindowProperty(x.Connection, x.Id, Named(x.Connection, "_NET_WM_STATE"), 0, 32, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32)
        states.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
    if (data) XFree(data);
    return states;
}

bool HasNetState(const std::vector<Atom>& states, Atom state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

} // namespace

// Accepts either of two signs, since managers differ in what they set: the older WM_STATE or the
// hidden state of EWMH.
bool IconifiedByDesktop(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return false;
    bool iconic = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom wmState = Named(x.Connection, "WM_STATE");
    // WM_STATE uses its own atom as its type. Its first long is the state: a value of 3 equals
    // IconicState, while 1 is a normal window.
    if (XGetWindowProperty(x.Connection, x.Id, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                           &data) == Success &&
        type == wmState && format == 32 && count >= 1)
        iconic = reinterpret_cast<long*>(data)[0] == IconicState;
    if (data) XFree(data);
    return iconic || HasNetState(NetStates(x), Named(x.Connection, "_NET_WM_STATE_HIDDEN"));
}

bool MaximizedByDesktop(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return false;
    const std::vector<Atom> states = NetStates(x);
    // Both directions are required; a window stretched only in height is not maximized.
    return HasNetState(states, Named(x.Connection, "_NET_WM_STATE_MAXIMIZED_VERT")) &&
           HasNetState(states, Named(x.Connection, "_NET_WM_STATE_MAXIMIZED_HORZ"));
}

// Gives the root position of the contents, without the frame. On an X11 window that is not
// viewable it returns false and leaves x and y as they were.
bool ScreenOrigin(SDL_Window* window, int& x, int& y) {
    TXWindow w = XWindowOf(window);
    if (!w) {
        if (!window) return false;
        SDL_GetWindowPosition(window, &x, &y);
        return true;
    }
    if (!Viewable(w)) return false;
    Window child = 0;
    return XTranslateCoordinates(w.Connection, w.Id, DefaultRootWindow(w.Connection), 0, 0, &x, &y, &child);
}

// True means that the request was sent, not that the window has moved; a manager may place it
// differently or later.
bool MoveTo(SDL_Window* window, int x, int y) {
    TXWindow w = XWindowOf(window);
    if (!w) return false;
    XMoveWindow(w.Connection, w.Id, x, y);
    XFlush(w.Connection);
    return true;
}

bool Framed(SDL_Window* window) {
    TXWindow w = XWindowOf(window);
    if (!w) return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(w.Connection, w.Id, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    // A manager that frames a window makes it a child of its own, so any parent other than the
    // root tells of a frame.
    return parent && parent != root;
}

namespace {

// The ancestor of `window` that is a child of the root window (the window
// itself when it is one, a manager's frame around it otherwise); 0 when the
// server no longer knows it.
Window TopOfTree(const TXWindow& window) {
    const Window root = DefaultRootWindow(window.Connection);
    Window at = window.Id;
    // Climbs one parent per round trip: for window 50 inside 40 inside 30, with 30 on the root,
    // the result is 30. The list of children is unwanted but allocated each time, hence the free
    // at every step.
    for (;;) {
        Window rootOf = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(window.Connection, at, &rootOf, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (!parent || parent == root) return at;
        at = parent;
    }
}

} // namespace

// The pointer query names only the root's child beneath the pointer, or 0 over the bare root.
// Under a manager that child is a frame, so each of our windows is compared by the top of its tree
// and not by its own id. When the result is false, onOurs is not set.
bool PointerPlace(SDL_Window* window, const std::vector<SDL_Window*>& ours, int& x, int& y, bool& onOurs) {
    const TXWindow w = XWindowOf(window);
    if (!w) return false;
    Window root = 0, child = 0;
    int childX = 0, childY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(w.Connection, DefaultRootWindow(w.Connection), &root, &child, &x, &y, &childX, &childY,
                       &mask))
        return false; // on another screen
    onOurs = false;
    for (SDL_Window* mine : ours) {
        const TXWindow m = XWindowOf(mine);
        if (child && m && m.Connection == w.Connection && TopOfTree(m) == child) onOurs = true;
    }
    return true;
}

void StackAbove(SDL_Window* window, SDL_Window* anchor) {
    const TXWindow w = XWindowOf(window), a = XWindowOf(anchor);
    if (!w || !a || w.Connection != a.Connection) return;
    // Siblings only (BadMatch otherwise): both stand in the root window.
    const Window top = TopOfTree(a);
    // A framed anchor is represented by its frame. The window must stand in the root itself and
    // must not be the anchor's own top, as it cannot be its own sibling.
    if (!top || top == w.Id || TopOfTree(w) != w.Id) return;
    XWindowChanges changes{};
    changes.sibling = top;
    changes.stack_mode = Above;
    XConfigureWindow(w.Connection, w.Id, CWSibling | CWStackMode, &changes);
    XFlush(w.Connection);
}

// The kind of id OrdinaryWindowAbove expects in keptAbove: the frame if there is one, otherwise
// the window.
unsigned long TopLevelOf(SDL_Window* window) {
    const TXWindow w = XWindowOf(window);
    return w ? TopOfTree(w) : 0;
}

// Returns the frame's id for comparison with FrameConfigured, or 0 while there is no frame. The
// watch belongs to that one frame, so it has to be set again once Reparented reports a move to
// another parent.
unsigned long WatchFrame(SDL_Window* window) {
    TXWindow w = XWindowOf(window);
    if (!w) return 0;
    const Window at = TopOfTree(w);
    if (!at || at == w.Id) return 0;
    // The mask is kept per client, so the manager's own selection on its frame is not disturbed.
    XSelectInput(w.Connection, at, StructureNotifyMask);
    XFlush(w.Connection);
    return at;
}

// Any window's own report passes, including those of the program's windows, so the caller must
// compare the id with the one it watches.
unsigned long FrameConfigured(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& event = message.msg.x11.event;
    // Its own report, not one about a child of it.
    return event.type == ConfigureNotify && event.xconfigure.event == event.xconfigure.window
               ? event.xconfigure.window
               : 0;
}

bool Reparented(SDL_Window* window, const SDL_SysWMmsg& message) {
    // The type is checked before xreparent is read, because the event is a union.
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ReparentNotify) return false;
    TXWindow w = XWindowOf(window);
    return w && message.msg.x11.event.xreparent.window == w.Id;
}

// Tells that IconifiedByDesktop or MaximizedByDesktop may now answer differently; it does not tell
// which state changed.
bool StateChanged(SDL_Window* window, const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != PropertyNotify) return false;
    const XPropertyEvent& event = message.msg.x11.event.xproperty;
    TXWindow w = XWindowOf(window);
    return w && event.window == w.Id &&
           (event.atom == Named(w.Connection, "WM_STATE") ||
            event.atom == Named(w.Connection, "_NET_WM_STATE"));
}

bool ButtonPlace(const SDL_SysWMmsg& message, TButtonPlace& place) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = message.msg.x11.event;
    if (event.type != ButtonPress && event.type != ButtonRelease) return false;
    // Filled by position, so the order must follow the fields of TButtonPlace. X reports wheel
    // turns as buttons 4 and 5, so they pass as well.
    place = {event.xbutton.window, event.xbutton.x,      event.xbutton.y,          event.xbutton.x_root,
             event.xbutton.y_root, event.xbutton.button, event.type == ButtonPress};
    return true;
}

bool FocusChanged(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return false;
    const int type = message.msg.x11.event.type;
    return type == FocusIn || type == FocusOut;
}

// The time is the server's clock in milliseconds, which wraps after about 49.7 days. It is left
// untouched when the result is false.
bool PressTime(const SDL_SysWMmsg& message, unsigned long& time) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ButtonPress) return false;
    time = message.msg.x11.event.xbutton.time;
    return true;
}

bool IsXWindowOf(SDL_Window* window, unsigned long id) {
    TXWindow w = XWindowOf(window);
    return w && w.Id == id;
}

// Null and empty differ: null removes the shape and restores the full rectangle, while an empty
// list leaves no visible part. The rectangles are in window coordinates and may overlap.
void Shape(SDL_Window* window, const std::vector<TRect>* rects) {
    TXWindow w = XWindowOf(window);
    int event = 0, error = 0;
    if (!w || !XShapeQueryExtension(w.Connection, &event, &error)) return;
    if (!rects) {
        XShapeCombineMask(w.Connection, w.Id, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> parts;
        // X carries 16-bit values here: positions must lie within -32768 to 32767 and sizes within
        // 0 to 65535, or the casts wrap.
        for (const TRect& r : *rects)
            parts.push_back({short(r.Left), short(r.Top), static_cast<unsigned short>(r.Width()),
                             static_cast<unsigned short>(r.Height())});
        XShapeCombineRectangles(w.Connection, w.Id, ShapeBounding, 0, 0, parts.data(), int(parts.size()),
                                ShapeSet, Unsorted);
    }
    XFlush(w.Connection);
}

unsigned long SettledXWindowId(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return 0;
    // Once this returns the server has handled the window's creation, so the id can be used from
    // another connection.
    XSync(x.Connection, False);
    return x.Id;
}

bool CompositorRuns(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    if (!x) return false;
    // A compositor owns a selection named after its screen, such as _NET_WM_CM_S0 for screen 0;
    // without an owner none is running.
    const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(x.Connection));
    return XGetSelectionOwner(x.Connection, Named(x.Connection, selection.c_str())) != None;
}

// The id is returned as decimal text, so visual 0x5c gives "92"; empty means that the screen has
// no 32-bit TrueColor visual.
std::string AlphaVisual(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    XVisualInfo visual;
    if (!x || !XMatchVisualInfo(x.Connection, DefaultScreen(x.Connection), 32, TrueColor, &visual)) return {};
    return std::to_string(visual.visualid);
}

bool HasAlpha(SDL_Window* window) {
    TXWindow x = XWindowOf(window);
    XWindowAttributes attributes;
    // Depth is fixed when a window is created, so the answer holds for the life of the X window.
    return x && XGetWindowAttributes(x.Connection, x.Id, &attributes) && attributes.depth == 32;
}

} // namespace x11desktop
