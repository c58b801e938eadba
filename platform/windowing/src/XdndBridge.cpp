/*
 * Exchanges drags with other X11 programs through a display connection and a small window of its
 * own, and also reads clipboard text and notes raw button presses. Events go through Handle,
 * called from both Read and WaitFor, which turns them into queued steps and presses or into the
 * flags the waiting methods look at. Steps that arrive during a wait therefore stay queued until
 * the next Read. An incoming drag runs from Read through AnswerPosition and Fetch to FinishDrop,
 * which forgets the source, so Fetch must come before it. An outgoing drag repeats SourceOver and
 * ends with SourceDrop or SourceLeave(true).
 */
#include "XdndBridge.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <poll.h>
#include <utility>

namespace {

// Announced on our windows and used as the upper limit when speaking to a target. It is a long
// because Xlib takes the items of 32-bit properties as longs.
constexpr long Version = 5;
// How long another program may take to answer a position, a drop or a
// request for data before it counts as gone.
constexpr int AnswerMilliseconds = 5000;

// Passing False makes the server create a name it does not know yet. Atoms are the same for every
// client of a server, so those in messages can be compared with these directly.
struct TAtoms {
    Atom Aware, Proxy, Enter, Position, StatusReply, Leave, Drop, Finished, Selection, TypeList, ActionCopy, Targets,
        Incr, Text, Utf8String, Data;
    explicit TAtoms(Display* d)
        : Aware(XInternAtom(d, "XdndAware", False)), Proxy(XInternAtom(d, "XdndProxy", False)),
          Enter(XInternAtom(d, "XdndEnter", False)), Position(XInternAtom(d, "XdndPosition", False)),
          StatusReply(XInternAtom(d, "XdndStatus", False)), Leave(XInternAtom(d, "XdndLeave", False)),
          Drop(XInternAtom(d, "XdndDrop", False)), Finished(XInternAtom(d, "XdndFinished", False)),
          Selection(XInternAtom(d, "XdndSelection", False)), TypeList(XInternAtom(d, "XdndTypeList", False)),
          ActionCopy(XInternAtom(d, "XdndActionCopy", False)), Targets(XInternAtom(d, "TARGETS", False)),
          Incr(XInternAtom(d, "INCR", False)), Text(XInternAtom(d, "TEXT", False)),
          Utf8String(XInternAtom(d, "UTF8_STRING", False)), Data(XInternAtom(d, "VANDREL_DROP_DATA", False)) {}
};

// A property's value: its type, format and items (32-bit items as longs).
struct TProperty {
    Atom Type = None;
    int Format = 0;
    // Format decides which of the two holders is filled: 8 fills Bytes, 32 fills Longs, and 16
    // leaves both empty.
    std::string Bytes;
    std::vector<long> Longs;
};

// Gives none when the read fails or the property does not exist. A property that exists but is
// empty still gives a value, which Convert relies on to see the end of a transfer in parts.
std::optional<TProperty> ReadProperty(Display* d, Window window, Atom name, bool remove) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length asks for the whole value at once. The server honours the delete only when nothing
    // is left unread, so a partial read would leave the property in place.
    if (XGetWindowProperty(d, window, name, 0, LONG_MAX / 4, remove ? True : False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success)
        return std::nullopt;
    TProperty property;
    property.Type = type;
    property.Format = format;
    if (data && format == 8) property.Bytes.assign(reinterpret_cast<char*>(data), count);
    // Xlib hands over 32-bit items as an array of C longs, even where a long has 8 bytes, so both
    // the cast and the count go by longs.
    if (data && format == 32) property.Longs.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    if (data) XFree(data);
    // Checked after the free, so that this way out releases Xlib's memory too.
    if (type == None) return std::nullopt;
    return property;
}

// None is not a valid atom to ask the server about and would raise an X error, so it gives an
// empty name at once. The name belongs to Xlib and is copied before it is freed.
std::string AtomName(Display* d, Atom atom) {
    if (atom == None) return {};
    char* name = XGetAtomName(d, atom);
    std::string result = name ? name : "";
    if (name) XFree(name);
    return result;
}

} // namespace

namespace xdnd {

// Holds at most one incoming and one outgoing drag. Both share the connection, the window and
// Handle, so a wait for one also takes in messages for the other.
struct TBridge::TState {
    Display* D = nullptr;
    Window Own = None; // our proxy, the requestor of dropped data and the owner of our drags' data
    TAtoms A;
    std::vector<TIncomingStep> Steps;
    int InputOpcode = -1;               // the input extension's, when its raw presses are watched
    std::vector<TPress> Presses; // the presses it reported since last asked

    // An incoming drag.
    Window InSource = None;
    Window InTarget = None; // the window the other program names as the target
    // The source's own time of the drop. Fetch sends it back with its request, so the owner can
    // match the request to the drag.
    Time DropTime = CurrentTime;
    // Handle fills it and Convert clears it before each request, so an earlier reply is not taken
    // for the new one. A reply whose property is None is a refusal.
    std::optional<XSelectionEvent> FetchReply;
    bool NewChunk = false;
    // Asks the owner of `selection` for its data in `type` and reads it
    // (in parts when it comes with INCR); none when it refuses or stops.
    std::optional<std::string> Convert(Atom selection, Atom type, Time time);

    // An outgoing drag.
    struct TTarget {
        Window Site = None;     // the window that takes drags
        Window Receiver = None; // where messages go: its proxy or itself
        long Version = 0;
        // Turned off when a position gets no answer in time. SourceOver then returns at once over
        // the same window instead of stalling for the full wait on each move; entering another
        // window starts afresh.
        bool Answers = true;
    } Out;
    bool Offered = false; // our data is the drag selection
    std::vector<std::string> Types;
    // Being set also means that Types already belong to the running drag: SourceOver fills both
    // once, and EndOutgoing clears them.
    TRender Render;
    // Stands in for the action when the target accepts without naming one.
    Atom ProposedAction = None;
    bool StatusCame = false, Accepted = false, FinishedCame = false, FinishedTaken = false;
    Atom AcceptedAction = None, FinishedAction = None;

    TState(Display* d, Window own) : D(d), Own(own), A(d) {}

    // `to` is the window that gets the event and `about` the one named in it; they differ when a
    // proxy receives for its window. With an empty event mask the server delivers to the client
    // that created `to`, whatever events it selected. The flush matters because the caller may not
    // touch this connection again for a while.
    void Send(Window to, Window about, Atom type, long l0, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = D;
        event.xclient.window = about;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = l0;
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(D, to, False, NoEventMask, &event);
        XFlush(D);
    }

    // The first item names our window as the source, which is where the target sends its status
    // and finished messages.
    void SendToTarget(Atom type, long l1, long l2, long l3, long l4) {
        Send(Out.Receiver, Out.Site, type, long(Own), l1, l2, l3, l4);
    }

    // Reads messages until `done` holds or the wait for another program runs out.
    bool WaitFor(const std::function<bool()>& done) {
        // Set once for the whole wait, so unrelated events cannot prolong it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerMilliseconds);
        for (;;) {
            // Xlib may already hold events it read from the socket earlier. They must be used up
            // before polling, since the descriptor would not show them.
            while (XPending(D)) {
                XEvent event;
                XNextEvent(D, &event);
                Handle(event);
                if (done()) return true;
            }
            if (done()) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd descriptor{ConnectionNumber(D), POLLIN, 0};
            // The result is not needed: after data, a timeout or an interruption the loop looks at
            // the queue and the deadline again.
            poll(&descriptor, 1, int(left.count()));
        }
    }

    // Requests for our data are answered here too, which lets SourceDrop serve the target simply
    // by waiting for its finished message.
    void Handle(const XEvent& event) {
        switch (event.type) {
        case ClientMessage:
            HandleMessage(event.xclient);
            break;
        case SelectionRequest:
            Answer(event.xselectionrequest);
            break;
        case SelectionNotify:
            if (event.xselection.requestor == Own) FetchReply = event.xselection;
            break;
        case SelectionClear:
            // Another client has taken the selection. Answer refuses from now on, and Offer may
            // claim it again.
            if (event.xselectionclear.selection == A.Selection) Offered = false;
            break;
        case PropertyNotify:
            // Deleting the property also raises this event, and Convert does so itself, so only
            // new values count as a part.
            if (event.xproperty.window == Own && event.xproperty.atom == A.Data &&
                event.xproperty.state == PropertyNewValue)
                NewChunk = true;
            break;
        case GenericEvent:
            if (event.xcookie.extension == InputOpcode) HandleRawPress(event);
            break;
        default:
            break;
        }
    }

    // Every press on the screen comes raw, wherever it lands: those of a
    // button (not the wheel's) are kept by their time. Version 2.1 on, the
    // server reports them during another client's grab too: a window
    // manager grabs the pointer on a press on its frames.
    void WatchRawPresses() {
        int event = 0, error = 0, major = 2, minor = 2;
        // The version must be agreed before events are selected. On failure the opcode goes back
        // to -1, which no extension uses, so Handle passes over generic events.
        if (!XQueryExtension(D, "XInputExtension", &InputOpcode, &event, &error) ||
            XIQueryVersion(D, &major, &minor) != Success) {
            InputOpcode = -1;
            return;
        }
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawButtonPress);
        XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
        XISelectEvents(D, DefaultRootWindow(D), &mask, 1);
        XFlush(D);
    }

    // XGetEventData writes into the cookie, hence the copy of the const event's one. The data
    // lives only until XFreeEventData, so button and time are taken out first.
    void HandleRawPress(const XEvent& event) {
        XGenericEventCookie cookie = event.xcookie;
        if (cookie.evtype != XI_RawButtonPress || !XGetEventData(D, &cookie)) return;
        const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
        const int button = raw->detail;
        const unsigned long time = raw->time;
        XFreeEventData(D, &cookie);
        if (button < 1 || button > 3) return;
        // The top-level window under the pointer, read as the press is:
        // the pointer has hardly moved on since.
        Window root = None, child = None;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        // When the pointer is on another screen the call returns False and the press is kept with
        // no window. Over the bare root the child is None as well.
        if (!XQueryPointer(D, DefaultRootWindow(D), &root, &child, &rootX, &rootY, &x, &y, &mask)) child = None;
        Presses.push_back({time, child, rootX, rootY});
    }

    // The first item names the sender. Position, leave and drop count only from the window that
    // last sent an enter, so stray messages from another source add no steps.
    void HandleMessage(const XClientMessageEvent& message) {
        const Window from = Window(message.data.l[0]);
        if (message.message_type == A.Enter) {
            InSource = from;
            InTarget = message.window;
            TIncomingStep step;
            step.Kind = TIncomingStep::TKind::Enter;
            std::vector<Atom> types;
            // Bit 0 means that the source has more than three types and lists them in a property
            // on its window. Otherwise they stand in items 2 to 4, with unused places zero.
            if (message.data.l[1] & 1) {
                if (auto list = ReadProperty(D, from, A.TypeList, false); list && list->Type == XA_ATOM)
                    types.assign(list->Longs.begin(), list->Longs.end());
            } else {
                for (int i = 2; i < 5; ++i)
                    if (message.data.l[i]) types.push_back(Atom(message.data.l[i]));
            }
            for (Atom type : types)
                if (std::string name = AtomName(D, type); !name.empty()) step.Types.push_back(name);
            Steps.push_back(step);
        } else if (message.message_type == A.Position && from == InSource) {
            InTarget = message.window;
            TIncomingStep step;
            step.Kind = TIncomingStep::TKind::Position;
            // Both coordinates share one item, x in the upper 16 bits: 0x01900064 gives x 400 and
            // y 100.
            step.X = int((message.data.l[2] >> 16) & 0xFFFF);
            step.Y = int(message.data.l[2] & 0xFFFF);
            Steps.push_back(step);
        } else if (message.message_type == A.Leave && from == InSource) {
            InSource = None;
            Steps.push_back({TIncomingStep::TKind::Leave, 0, 0, {}});
        } else if (message.message_type == A.Drop && from == InSource) {
            // The source is kept after a drop, because Fetch and FinishDrop still need it.
            DropTime = Time(message.data.l[2]);
            // The target may sign with its own window or with its proxy. A late answer from a
            // target already left matches neither and is dropped.
            Steps.push_back({TIncomingStep::TKind::Drop, 0, 0, {}});
        } else if (message.message_type == A.StatusReply && Out.Site && (from == Out.Site || from == Out.Receiver)) {
            StatusCame = true;
            Accepted = message.data.l[1] & 1;
            AcceptedAction = Out.Version >= 2 ? Atom(message.data.l[4]) : A.ActionCopy;
        } else if (message.message_type == A.Finished && Out.Site &&
                   (from == Out.Site || from == Out.Receiver)) {
            FinishedCame = true;
            // Only version 5 reports success and action here. With an older target the message
            // itself counts as success, and the action is the one from its last status.
            FinishedTaken = Out.Version < 5 || (message.data.l[1] & 1);
            FinishedAction = Out.Version >= 5 ? Atom(message.data.l[2]) : AcceptedAction;
        }
    }

    // Another program asks for our drag's data in a type.
    void Answer(const XSelectionRequestEvent& request) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = D;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // The reply starts as a refusal and gets a property only once the data is written. It is
        // sent in either case, since the requestor waits for it.
        reply.xselection.property = None;
        // Old clients may leave the property out; by convention the target's name then serves as
        // the property.
        const Atom property = request.property != None ? request.property : request.target;
        if (request.selection == A.Selection && Offered && Render) {
            if (request.target == A.Targets) {
                std::vector<Atom> targets{A.Targets};
                for (const std::string& type : Types) targets.push_back(XInternAtom(D, type.c_str(), False));
                XChangeProperty(D, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(targets.data()), int(targets.size()));
                reply.xselection.property = property;
            } else if (const std::string type = AtomName(D, request.target);
                       std::find(Types.begin(), Types.end(), type) != Types.end()) {
                // The data is made anew for each request, and none from the renderer leaves the
                // reply a refusal.
                const std::optional<std::string> bytes = Render(type);
                // One request carries it all: no incremental transfer.
                const long room = (XExtendedMaxRequestSize(D) ? XExtendedMaxRequestSize(D) : XMaxRequestSize(D)) * 4 - 64;
                // The limit counts units of 4 bytes, and 64 bytes are set aside for the request
                // itself: 65535 units leave 262076. Data of that size or more is refused, not cut
                // short.
                if (bytes && long(bytes->size()) < room) {
                    // TEXT leaves the encoding to the owner, so the property's type must name the
                    // one used.
                    const Atom as = request.target == A.Text ? A.Utf8String : request.target;
                    XChangeProperty(D, request.requestor, property, as, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(bytes->data()), int(bytes->size()));
                    reply.xselection.property = property;
                }
            }
        }
        XSendEvent(D, request.requestor, False, NoEventMask, &reply);
        XFlush(D);
    }

    // The window that takes drags at a screen point: found by going down
    // from the root through the windows there to the first marked aware.
    // `ours`: it is one of our windows (its proxy is ours).
    TTarget TargetAt(int x, int y, bool& ours) {
        ours = false;
        const Window root = DefaultRootWindow(D);
        Window window = root;
        for (;;) {
            Window child = None;
            int cx = 0, cy = 0;
            // Each turn goes one level down, to the child holding the point. No child means that
            // the innermost window was reached without finding one that is aware.
            if (!XTranslateCoordinates(D, root, window, x, y, &cx, &cy, &child) || child == None) return {};
            window = child;
            auto aware = ReadProperty(D, window, A.Aware, false);
            // A window manager's frame, for instance, is usually not marked while the program's
            // window inside it is, so the search goes on downwards.
            if (!aware || aware->Type != XA_ATOM || aware->Longs.empty()) continue;
            TTarget target;
            target.Site = window;
            target.Receiver = window;
            // Both sides speak the lower version: a target announcing 4 is spoken to in 4.
            target.Version = std::min(Version, aware->Longs.front());
            if (auto proxy = ReadProperty(D, window, A.Proxy, false);
                proxy && proxy->Type == XA_WINDOW && !proxy->Longs.empty()) {
                const Window named = Window(proxy->Longs.front());
                if (named == Own) {
                    ours = true;
                    return {};
                }
                // A proxy names itself; one that does not is stale.
                auto check = ReadProperty(D, named, A.Proxy, false);
                if (check && check->Type == XA_WINDOW && !check->Longs.empty() && Window(check->Longs.front()) == named)
                    target.Receiver = named;
            }
            if (target.Version < 3) return {}; // older versions are not spoken
            return target;
        }
    }

    void Offer() {
        // The selection is claimed once and kept while the drag moves between targets, unless
        // another client takes it.
        if (Offered) return;
        std::vector<Atom> atoms;
        for (const std::string& type : Types) atoms.push_back(XInternAtom(D, type.c_str(), False));
        // Written before any enter message goes out, because a target told of more than three
        // types reads them from here.
        XChangeProperty(D, Own, A.TypeList, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
        XSetSelectionOwner(D, A.Selection, Own, CurrentTime);
        // Setting an owner reports no result, so the server is asked who holds the selection now.
        Offered = XGetSelectionOwner(D, A.Selection) == Own;
    }

    void EndOutgoing() {
        // Given up only while still ours, so that a drag another program has begun since keeps its
        // selection.
        if (Offered && XGetSelectionOwner(D, A.Selection) == Own) XSetSelectionOwner(D, A.Selection, None, CurrentTime);
        XFlush(D);
        Offered = false;
        Render = nullptr;
        Types.clear();
        Out = {};
    }
};

TBridge::TBridge(std::unique_ptr<TState> state) : F(std::move(state)) {}

// Gives null when no display can be opened. The connection is separate, so its events reach only
// this code.
std::unique_ptr<TBridge> TBridge::Open() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    XSetWindowAttributes attributes{};
    // Without this mask no PropertyNotify would come, and Convert could not see the parts of large
    // data.
    attributes.event_mask = PropertyChangeMask;
    const Window own = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                     CopyFromParent, CWEventMask, &attributes);
    auto state = std::make_unique<TState>(d, own);
    // The proxy names itself, as the protocol asks, and takes drags.
    const long version = Version;
    XChangeProperty(d, own, state->A.Aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XChangeProperty(d, own, state->A.Proxy, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&own), 1);
    XFlush(d);
    state->WatchRawPresses();
    return std::unique_ptr<TBridge>(new TBridge(std::move(state)));
}

// The selection is given up while the window and the connection still exist; closing the display
// comes last.
TBridge::~TBridge() {
    F->EndOutgoing();
    XDestroyWindow(F->D, F->Own);
    XCloseDisplay(F->D);
}

// For polling by the caller. Xlib may have taken events off the socket during another call, so a
// quiet descriptor does not prove that Read has nothing to return.
int TBridge::Descriptor() const {
    return ConnectionNumber(F->D);
}

// Naming our window as proxy makes sources send their messages to it while still naming `window`
// as the target, even if that window was made on another connection. TargetAt knows our windows by
// the same property.
void TBridge::AcceptDropsOn(unsigned long window) {
    const long version = Version;
    const long proxy = long(F->Own);
    XChangeProperty(F->D, Window(window), F->A.Aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XChangeProperty(F->D, Window(window), F->A.Proxy, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&proxy), 1);
    XFlush(F->D);
}

// Does not wait: it handles what has arrived and hands over the steps in order, including those
// queued during earlier waits.
std::vector<TIncomingStep> TBridge::Read() {
    while (XPending(F->D)) {
        XEvent event;
        XNextEvent(F->D, &event);
        F->Handle(event);
    }
    return std::exchange(F->Steps, {});
}

// Does not read the connection itself; presses are gathered by Read and by the waits.
std::vector<TBridge::TPress> TBridge::TakePresses() {
    return std::exchange(F->Presses, {});
}

// A source may hold back its next position until this comes, so each position step needs an
// answer. It names the window the source aimed at, not the proxy. The flags are 3 when accepted
// and 2 when refused.
void TBridge::AnswerPosition(bool accepted) {
    if (!F->InSource) return;
    // Bit 1: positions inside the (empty) rectangle are wanted too.
    F->Send(F->InSource, F->InSource, F->A.StatusReply, long(F->InTarget), (accepted ? 1 : 0) | 2, 0, 0,
            accepted ? long(F->A.ActionCopy) : long(None));
}

// Blocks while the source answers, and works only until FinishDrop or a leave clears the source.
std::optional<std::string> TBridge::Fetch(const std::string& type) {
    if (!F->InSource) return std::nullopt;
    return F->Convert(F->A.Selection, XInternAtom(F->D, type.c_str(), False), F->DropTime);
}

unsigned long TBridge::ClipboardOwner() {
    return XGetSelectionOwner(F->D, XInternAtom(F->D, "CLIPBOARD", False));
}

// Asks for UTF-8 only. Only this connection is served during the wait, so an owner that depends on
// the calling thread cannot answer before the time runs out.
std::optional<std::string> TBridge::ClipboardText() {
    const Atom clipboard = XInternAtom(F->D, "CLIPBOARD", False);
    if (XGetSelectionOwner(F->D, clipboard) == None) return std::nullopt;
    return F->Convert(clipboard, F->A.Utf8String, CurrentTime);
}

std::optional<std::string> TBridge::TState::Convert(Atom selection, Atom type, Time time) {
    TState& s = *this;
    // Removes what an earlier transfer may have left, so that it cannot be read as the new data.
    XDeleteProperty(s.D, s.Own, s.A.Data);
    s.FetchReply.reset();
    XConvertSelection(s.D, selection, type, s.A.Data, s.Own, time);
    XFlush(s.D);
    if (!s.WaitFor([&] { return s.FetchReply.has_value(); }) || s.FetchReply->property == None) return std::nullopt;
    // Writing the INCR marker has already set this flag. It must be cleared before the read below,
    // whose delete tells the owner to send the first part; clearing it later could lose that part.
    s.NewChunk = false;
    auto first = ReadProperty(s.D, s.Own, s.A.Data, true);
    if (!first) return std::nullopt;
    if (first->Type != s.A.Incr) return first->Bytes;
    // Large data comes in parts, each a new value of the property, ended by an empty one.
    std::string data;
    for (;;) {
        // Each part gets the full wait anew, so a large transfer may take longer than that in all.
        if (!s.WaitFor([&] { return s.NewChunk; })) return std::nullopt;
        s.NewChunk = false;
        auto part = ReadProperty(s.D, s.Own, s.A.Data, true);
        if (!part) return std::nullopt;
        // Two parts of 1000 bytes and then an empty one give 2000 bytes. If the parts stop without
        // the empty one, everything is discarded.
        if (part->Bytes.empty()) return data;
        data += part->Bytes;
    }
}

// Tells the source that it may let go of the data, so it comes after the last Fetch. Clearing the
// source makes a second call do nothing.
void TBridge::FinishDrop(bool accepted) {
    if (!F->InSource) return;
    F->Send(F->InSource, F->InSource, F->A.Finished, long(F->InTarget), accepted ? 1 : 0,
            accepted ? long(F->A.ActionCopy) : long(None), 0, 0);
    F->InSource = None;
}

// Called as the pointer moves. Gives none over our own windows, an empty string where nothing
// takes the drag, and otherwise the name of the action the target would do. It may block while the
// target answers.
std::optional<std::string> TBridge::SourceOver(int x, int y, const std::vector<std::string>& types,
                                               const TRender& render, const std::string& action) {
    TState& s = *F;
    bool ours = false;
    const TState::TTarget target = s.TargetAt(x, y, ours);
    if (ours || !target.Site) {
        // Our window, or none that takes drags (the desktop, a program that does not).
        SourceLeave(false);
        if (ours) return std::nullopt;
        return std::string();
    }
    // Enter goes out only when the window changes; further moves over the same one send just
    // positions.
    if (target.Site != s.Out.Site) {
        SourceLeave(false);
        // Types and renderer are taken at the drag's first target. Later calls' arguments are
        // ignored until the drag ends.
        if (!s.Render) {
            s.Types = types;
            s.Render = render;
        }
        s.Offer();
        // No target is stored yet, so the next move tries to claim the selection again.
        if (!s.Offered) return std::string();
        s.Out = target;
        std::vector<Atom> atoms;
        for (const std::string& type : s.Types) atoms.push_back(XInternAtom(s.D, type.c_str(), False));
        // The message has three places for types: one type is padded with two Nones, while of five
        // only the first three go along and bit 0 sends the target to the full list.
        atoms.resize(std::max<size_t>(atoms.size(), 3), None);
        // The version sits in the top byte: version 5 with more than three types gives 0x05000001.
        s.SendToTarget(s.A.Enter, (s.Out.Version << 24) | (s.Types.size() > 3 ? 1 : 0), long(atoms[0]),
                       long(atoms[1]), long(atoms[2]));
    }
    if (!s.Out.Answers) return std::string();
    s.ProposedAction = XInternAtom(s.D, action.c_str(), False);
    s.StatusCame = false;
    // Packed as HandleMessage unpacks it. The mask on y keeps a negative value from spilling into
    // x.
    s.SendToTarget(s.A.Position, 0, (long(x) << 16) | (long(y) & 0xFFFF), CurrentTime, long(s.ProposedAction));
    // The next position may go only after the answer to this one.
    if (!s.WaitFor([&] { return s.StatusCame; })) {
        s.Out.Answers = false;
        return std::string();
    }
    return s.Accepted ? AtomName(s.D, s.AcceptedAction == None ? s.ProposedAction : s.AcceptedAction)
                      : std::string();
}

// Drops only where the last position was answered and accepted; elsewhere it ends as a leave.
// Gives the name of the action done, or an empty string when nothing was taken or no finish came
// in time.
std::string TBridge::SourceDrop() {
    TState& s = *F;
    std::string taken;
    if (s.Out.Site && s.Out.Answers && s.StatusCame && s.Accepted) {
        // Cleared before sending, so that only an answer to this drop ends the wait.
        s.FinishedCame = false;
        s.SendToTarget(s.A.Drop, 0, CurrentTime, 0, 0);
        // Its requests for the data are answered while it takes it.
        if (s.WaitFor([&] { return s.FinishedCame; }) && s.FinishedTaken)
            taken = AtomName(s.D, s.FinishedAction == None ? s.AcceptedAction : s.FinishedAction);
        // With the target forgotten, the call below sends no leave after the drop and only ends
        // the offer.
        s.Out = {};
    }
    SourceLeave(true);
    return taken;
}

void TBridge::Pointer(int& x, int& y, unsigned& buttons) {
    Window root = None, child = None;
    int wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(F->D, DefaultRootWindow(F->D), &root, &child, &x, &y, &wx, &wy, &mask);
    // One bit for each button, left 1, middle 2 and right 4: left and right held together give 5.
    buttons = ((mask & Button1Mask) ? 1u : 0u) | ((mask & Button2Mask) ? 2u : 0u) | ((mask & Button3Mask) ? 4u : 0u);
}

// Sends nothing when there is no target, so SourceOver can call it freely. Without `end` the
// selection, types and renderer stay for the next target; with it the whole drag is over.
void TBridge::SourceLeave(bool end) {
    TState& s = *F;
    if (s.Out.Site) s.SendToTarget(s.A.Leave, 0, 0, 0, 0);
    s.Out = {};
    if (end) s.EndOutgoing();
}

} // namespace xdnd
