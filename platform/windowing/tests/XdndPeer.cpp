// Another program for the drag-and-drop screen tests, in plain Xlib: a drag
// source or a drop target speaking X's drag protocol (version 5).
//
//   xdnd_peer target X Y W H [refuse] [prefer TYPE]
//     A window "Drop peer" at (X, Y), W x H, that takes drags (or refuses
//     them). Prints "ready <x> <y>" (where its top-left corner is on the
//     screen once shown), "enter <type> <type> …" when a drag comes,
//     "leave" when it goes, and on a drop "drop <type> <data>": the data
//     asked for in TYPE when offered, else in UTF8_STRING, else the first
//     type; "drop refused" when refusing.
//   xdnd_peer source X Y TYPE DATA [TYPE DATA …]
//     Drags the data (one item per type) to screen point (X, Y): prints
//     "status accept=<0|1>", then drops ("finished accepted=<0|1>") when
//     accepted or leaves ("left") when not; "no target" when nothing there
//     takes drags.
//
// Data is read and printed with tabs, line breaks and backslashes as \t,
// \r, \n and \\. A wait for the other side gives up after two minutes
// ("timeout", exit status 2).

#include "windowing_testing/ReportLines.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <poll.h>
#include <string>
#include <vector>

namespace {

using reportlines::Escaped;
using reportlines::Say;

Display* D = nullptr;

Atom A(const char* name) {
    return XInternAtom(D, name, False);
}

std::string Name(Atom atom) {
    char* name = XGetAtomName(D, atom);
    std::string result = name ? name : "";
    if (name) XFree(name);
    return result;
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        const char c = text[++i];
        out.push_back(c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c);
    }
    return out;
}

// Waits for the next event for which `wanted` holds, handling the others
// with `other`; exits with "timeout" after two minutes.
XEvent Next(const std::function<bool(const XEvent&)>& wanted, const std::function<void(const XEvent&)>& other) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        while (XPending(D)) {
            XEvent event;
            XNextEvent(D, &event);
            if (wanted(event)) return event;
            other(event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            Say("timeout");
            std::exit(2);
        }
        pollfd descriptor{ConnectionNumber(D), POLLIN, 0};
        poll(&descriptor, 1, int(left.count()));
    }
}

void Send(Window to, Window about, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    long values[] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = values[i];
    XSendEvent(D, to, False, NoEventMask, &event);
    XFlush(D);
}

std::vector<long> LongProperty(Window window, Atom name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(D, window, name, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        actual == type && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    return values;
}

int Target(int argc, char** argv) {
    if (argc < 6) return 64;
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), w = std::atoi(argv[4]), h = std::atoi(argv[5]);
    bool refuse = false;
    std::string prefer = "UTF8_STRING";
    for (int i = 6; i < argc; ++i) {
        if (std::strcmp(argv[i], "refuse") == 0) refuse = true;
        if (std::strcmp(argv[i], "prefer") == 0 && i + 1 < argc) prefer = argv[++i];
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0xFF8000;
    // The window is on the screen once it is viewable: a VisibilityNotify
    // says so in every case, an Expose only when some part of it shows (none
    // comes while another window covers it wholly).
    attributes.event_mask = StructureNotifyMask | VisibilityChangeMask;
    Window window = XCreateWindow(D, DefaultRootWindow(D), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                                  InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(D, window, "Drop peer");
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | USSize;
    size->x = x;
    size->y = y;
    size->width = w;
    size->height = h;
    XSetWMNormalHints(D, window, size);
    XFree(size);
    // It never takes the keyboard: the program under test keeps it.
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint;
    hints->input = False;
    XSetWMHints(D, window, hints);
    XFree(hints);
    const long version = 5;
    XChangeProperty(D, window, A("XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XMapWindow(D, window);
    XFlush(D);
    Next([](const XEvent& e) { return e.type == VisibilityNotify; }, [](const XEvent&) {});
    int rx = 0, ry = 0;
    Window child = None;
    XTranslateCoordinates(D, window, DefaultRootWindow(D), 0, 0, &rx, &ry, &child);
    Say("ready " + std::to_string(rx) + " " + std::to_string(ry));

    Window source = None;
    std::vector<Atom> offered;
    const auto isMessage = [](const XEvent& e) { return e.type == ClientMessage; };
    for (;;) {
        const XEvent event = Next(isMessage, [](const XEvent&) {});
        const XClientMessageEvent& m = event.xclient;
        if (m.message_type == A("XdndEnter")) {
            source = Window(m.data.l[0]);
            offered.clear();
            if (m.data.l[1] & 1) {
                for (long type : LongProperty(source, A("XdndTypeList"), XA_ATOM)) offered.push_back(Atom(type));
            } else {
                for (int i = 2; i < 5; ++i)
                    if (m.data.l[i]) offered.push_back(Atom(m.data.l[i]));
            }
            std::string line = "enter";
            for (Atom type : offered) line += " " + Name(type);
            Say(line);
        } else if (m.message_type == A("XdndPosition")) {
            Send(source, source, A("XdndStatus"), long(window), refuse ? 0 : 1, 0, 0,
                 refuse ? 0 : long(A("XdndActionCopy")));
        } else if (m.message_type == A("XdndLeave")) {
            Say("leave");
        } else if (m.message_type == A("XdndDrop")) {
            if (refuse) {
                Send(source, source, A("XdndFinished"), long(window), 0, 0, 0, 0);
                Say("drop refused");
                continue;
            }
            Atom type = offered.empty() ? None : offered.front();
            for (Atom candidate : offered)
                if (Name(candidate) == "UTF8_STRING") type = candidate;
            for (Atom candidate : offered)
                if (Name(candidate) == prefer) type = candidate;
            const Atom property = A("PEER_DATA");
            XConvertSelection(D, A("XdndSelection"), type, property, window, Time(m.data.l[2]));
            XFlush(D);
            const XEvent reply = Next([](const XEvent& e) { return e.type == SelectionNotify; }, [](const XEvent&) {});
            std::string data;
            if (reply.xselection.property != None) {
                Atom actual = None;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* bytes = nullptr;
                XGetWindowProperty(D, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &actual, &format,
                                   &count, &after, &bytes);
                if (bytes) data.assign(reinterpret_cast<char*>(bytes), count);
                if (bytes) XFree(bytes);
            }
            Say("drop " + Name(type) + " " + Escaped(data));
            Send(source, source, A("XdndFinished"), long(window), 1, long(A("XdndActionCopy")), 0, 0);
        }
    }
}

int Source(int argc, char** argv) {
    if (argc < 6 || (argc - 4) % 2) return 64;
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    std::map<Atom, std::string> items;
    std::vector<Atom> types;
    for (int i = 4; i + 1 < argc; i += 2) {
        types.push_back(A(argv[i]));
        items[types.back()] = Unescaped(argv[i + 1]);
    }
    const Window root = DefaultRootWindow(D);
    const Window own = XCreateSimpleWindow(D, root, -10, -10, 1, 1, 0, 0, 0);
    // The window that takes drags at the point, and where its messages go.
    Window target = None, receiver = None;
    for (Window at = root;;) {
        Window child = None;
        int cx = 0, cy = 0;
        if (!XTranslateCoordinates(D, root, at, x, y, &cx, &cy, &child) || child == None) break;
        at = child;
        if (LongProperty(at, A("XdndAware"), XA_ATOM).empty()) continue;
        target = receiver = at;
        const std::vector<long> proxy = LongProperty(at, A("XdndProxy"), XA_WINDOW);
        if (!proxy.empty()) receiver = Window(proxy.front());
        break;
    }
    if (!target) {
        Say("no target");
        return 1;
    }
    XChangeProperty(D, own, A("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()), int(types.size()));
    XSetSelectionOwner(D, A("XdndSelection"), own, CurrentTime);
    std::vector<Atom> first = types;
    first.resize(3, None);
    Send(receiver, target, A("XdndEnter"), long(own), (5L << 24) | (types.size() > 3 ? 1 : 0), long(first[0]),
         long(first[1]), long(first[2]));
    Send(receiver, target, A("XdndPosition"), long(own), 0, (long(x) << 16) | long(y), CurrentTime,
         long(A("XdndActionCopy")));
    const auto answer = [&](const XEvent& event) {
        if (event.type != SelectionRequest) return;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        auto item = items.find(request.target);
        if (item != items.end()) {
            XChangeProperty(D, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(item->second.data()), int(item->second.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(D, request.requestor, False, NoEventMask, &reply);
        XFlush(D);
    };
    const auto message = [](Atom type) {
        return [type](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == type; };
    };
    const XEvent status = Next(message(A("XdndStatus")), answer);
    const bool accepted = status.xclient.data.l[1] & 1;
    Say(std::string("status accept=") + (accepted ? "1" : "0"));
    if (!accepted) {
        Send(receiver, target, A("XdndLeave"), long(own), 0, 0, 0, 0);
        Say("left");
        return 0;
    }
    Send(receiver, target, A("XdndDrop"), long(own), 0, CurrentTime, 0, 0);
    const XEvent finished = Next(message(A("XdndFinished")), answer);
    Say(std::string("finished accepted=") + ((finished.xclient.data.l[1] & 1) ? "1" : "0"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    D = XOpenDisplay(nullptr);
    if (!D) {
        Say("cannot open the display");
        return 1;
    }
    if (std::strcmp(argv[1], "target") == 0) return Target(argc, argv);
    if (std::strcmp(argv[1], "source") == 0) return Source(argc, argv);
    return 64;
}
