// Routing of mouse and key input to windows, capture, leave and hover
// tracking, double clicks, the keyboard state and cursors.

#include "WindowSystem.h"
#include "windowing/Focus.h"
#include "windowing/SystemMetrics.h"

#include <cstdlib>

using namespace winapi;

namespace {

constexpr Byte KeyDownBit = 0x80;
constexpr Byte KeyToggledBit = 0x01;

Integer ButtonKey(TMouseButton button) {
    switch (button) {
    case mbRight:
        return VK_RBUTTON;
    case mbMiddle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

bool Down(const std::array<Byte, 256>& state, Integer key) {
    return state[Byte(key)] & KeyDownBit;
}

WPARAM MouseKeyFlags() {
    auto& state = System().KeyState;
    WPARAM flags = 0;
    if (Down(state, VK_LBUTTON)) flags |= MK_LBUTTON;
    if (Down(state, VK_RBUTTON)) flags |= MK_RBUTTON;
    if (Down(state, VK_MBUTTON)) flags |= MK_MBUTTON;
    if (Down(state, VK_SHIFT)) flags |= MK_SHIFT;
    if (Down(state, VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

void Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
             std::optional<String> text = std::nullopt) {
    auto& system = System();
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = DWORD(system.InputTime);
    msg.pt = system.CursorPos;
    system.ReadyInput.push_back({msg, std::move(text)});
}

void PostLeave(HWND window) {
    auto& system = System();
    system.TrackLeave = nullptr;
    PostMessage(window, WM_MOUSELEAVE, 0, 0);
}

void PostNonClientLeave(HWND window) {
    auto& system = System();
    system.TrackNonClientLeave = nullptr;
    PostMessage(window, WM_NCMOUSELEAVE, 0, 0);
}

bool OverNonClient(Integer hitTest) {
    return hitTest != HTCLIENT && hitTest != HTNOWHERE;
}

// The window that gets the mouse at `screen` and the hit-test code; see
// HitWindow for `restingOn`.
HWND MouseTarget(TPoint screen, Integer& hitTest, HWND restingOn = nullptr) {
    auto& system = System();
    if (Record(system.Capture)) {
        hitTest = HTCLIENT;
        return system.Capture;
    }
    return detail::HitWindow(screen, hitTest, restingOn);
}

// Sets key and its left/right form, and the combined form of Shift, Ctrl and Alt.
void SetKey(std::array<Byte, 256>& state, Integer key, bool down) {
    auto apply = [&](Integer k) {
        if (down) {
            if (!(state[Byte(k)] & KeyDownBit)) state[Byte(k)] ^= KeyToggledBit;
            state[Byte(k)] |= KeyDownBit;
        } else {
            state[Byte(k)] &= Byte(~KeyDownBit);
        }
    };
    apply(key);
    auto combine = [&](Integer generic, Integer left, Integer right) {
        bool any = (state[Byte(left)] & KeyDownBit) || (state[Byte(right)] & KeyDownBit);
        if (any)
            state[Byte(generic)] |= KeyDownBit;
        else
            state[Byte(generic)] &= Byte(~KeyDownBit);
    };
    combine(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    combine(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    combine(VK_MENU, VK_LMENU, VK_RMENU);
}

// The left/right key a generic modifier stands for, and the generic key
// messages carry.
Integer SpecificKey(Integer key, bool extended) {
    switch (key) {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
        return extended ? VK_RMENU : VK_LMENU;
    default:
        return key;
    }
}

Integer GenericKey(Integer key) {
    switch (key) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return key;
    }
}

// Finds the window under the pointer (the capture takes it all); the one
// tracked for leaving hears it when the pointer is no longer in its client
// area. Every way the pointer leaves a window comes here: a move, or the
// window going from under a pointer at rest. At rest, the pointer stays on
// its window when what was shown over it takes no pointer (see HitWindow).
HWND FindPointerWindow(Integer& hitTest, bool atRest) {
    auto& system = System();
    system.PointerWindowStale = false;
    HWND target = MouseTarget(system.CursorPos, hitTest, atRest ? system.MouseWindow : nullptr);
    if (system.TrackLeave && (target != system.TrackLeave || hitTest != HTCLIENT))
        PostLeave(system.TrackLeave);
    if (system.TrackNonClientLeave && (target != system.TrackNonClientLeave || !OverNonClient(hitTest)))
        PostNonClientLeave(system.TrackNonClientLeave);
    system.MouseWindow = target;
    system.MouseOverOurs = target != nullptr;
    system.MouseHitTest = hitTest;
    return target;
}

// A move of the pointer at `point` (on the screen) to `target`, which has
// it over the part `hitTest`.
void DeliverMouseMove(HWND target, Integer hitTest, TPoint point) {
    auto& system = System();
    if (hitTest == HTCLIENT) {
        TPoint client = point;
        ScreenToClient(target, client);
        system.ClientMoveWindow = target;
        system.ClientMovePoint = client;
        Deliver(target, WM_MOUSEMOVE, MouseKeyFlags(), MAKELPARAM(client.X, client.Y));
    } else {
        system.ClientMoveWindow = nullptr;
        Deliver(target, WM_NCMOUSEMOVE, WPARAM(hitTest), MAKELPARAM(point.X, point.Y));
    }
}

// The pointer at `point` (on no window of ours when `elsewhere`), which
// moved unless `atRest`: the window under it hears so.
void MovePointer(TPoint point, bool elsewhere, bool atRest) {
    auto& system = System();
    system.CursorPos = point;
    system.PointerElsewhere = elsewhere;
    if (system.ScrollTrackWindow && detail::ScrollBarTrackMove(point)) return;
    if (system.SizeMoveWindow && detail::SizeMoveTrack(point)) return;
    if (system.TrackHover) system.HoverStart = detail::Now();
    Integer hitTest = HTNOWHERE;
    HWND target = FindPointerWindow(hitTest, atRest);
    if (!target) return;
    if (!system.Capture) {
        SendMessage(target, WM_SETCURSOR, HandleToWParam(target), MAKELPARAM(hitTest, WM_MOUSEMOVE));
        if (!Record(target)) return;
    }
    DeliverMouseMove(target, hitTest, point);
}

void RouteMouseMove(TPoint point, bool elsewhere) {
    auto& system = System();
    // The desktop tells of the pointer where it already was when a window
    // was shown or went from under it: that is no move.
    MovePointer(point, elsewhere, point == system.CursorPos && elsewhere == system.PointerElsewhere);
}

void CancelModes();

void RouteButton(TMouseButton button, bool down) {
    auto& system = System();
    Integer key = ButtonKey(button);
    SetKey(system.KeyState, key, down);
    // Windows moved under the pointer while the button was held heard no
    // move then (see PollPointerWindow): they hear it once it is released.
    if (!down) detail::PointerWindowMayChange();
    TPoint point = system.CursorPos;
    if (!down && system.ScrollTrackWindow && key == VK_LBUTTON && detail::ScrollBarTrackRelease()) return;
    if (!down && system.SizeMoveWindow && key == VK_LBUTTON && detail::SizeMoveRelease()) return;
    Integer hitTest = HTNOWHERE;
    HWND target = MouseTarget(point, hitTest);
    if (!target) return;
    UINT base = button == mbLeft
                    ? WM_LBUTTONDOWN
                    : (button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN);
    UINT ncBase = button == mbLeft
                      ? WM_NCLBUTTONDOWN
                      : (button == mbRight ? WM_NCRBUTTONDOWN : WM_NCMBUTTONDOWN);
    bool client = hitTest == HTCLIENT;
    UINT message = (client ? base : ncBase) + (down ? 0 : 1);
    if (down) {
        HWND top = TopLevelOf(target);
        if (!system.Capture && (top != system.Active || !system.AppActive)) {
            LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, HandleToWParam(top),
                                         MAKELPARAM(hitTest, Integer(message)));
            if (!Record(target)) return;
            bool activate = answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT;
            if (activate && !(top->ExStyle & WS_EX_NOACTIVATE)) {
                // A press bringing up another of the program's windows ends
                // the modes of the one it leaves, as a press beside them,
                // while they still have their focus.
                if (system.AppActive && Record(system.Active) && top != system.Active) {
                    CancelModes();
                    if (!Record(target)) return;
                }
                detail::ActivateTopLevel(top, WA_CLICKACTIVE);
            }
            if (!Record(target)) return;
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
        }
        if (!system.Capture) {
            SendMessage(target, WM_SETCURSOR, HandleToWParam(target), MAKELPARAM(hitTest, Integer(message)));
            if (!Record(target)) return;
        }
        // A second press close in time and place becomes a double click.
        UInt64 now = system.InputTime;
        auto& last = system.LastClick;
        bool wantsDouble = !client || (target->Class->Info.style & CS_DBLCLKS);
        if (wantsDouble && last.Valid && last.Window == target && last.Button == button &&
            now - last.Time <= system.DoubleClickTime &&
            std::abs(point.X - last.Point.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
            std::abs(point.Y - last.Point.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
            message += 2; // WM_xBUTTONDBLCLK
            last.Valid = false;
        } else {
            last = {target, button, now, point, true};
        }
    }
    if (client) {
        TPoint p = point;
        ScreenToClient(target, p);
        Deliver(target, message, MouseKeyFlags(), MAKELPARAM(p.X, p.Y));
    } else {
        Deliver(target, message, WPARAM(hitTest), MAKELPARAM(point.X, point.Y));
    }
}

void RouteWheel(const TInputEvent& event) {
    auto& system = System();
    HWND target = Record(system.Focus) ? system.Focus : Record(system.Active);
    if (!target) return;
    Deliver(target, event.Horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
            MAKEWPARAM(Integer(MouseKeyFlags()), event.Delta),
            MAKELPARAM(system.CursorPos.X, system.CursorPos.Y));
}

void RouteKey(const TInputEvent& event, bool down) {
    auto& system = System();
    bool extended = event.Extended;
    Integer scan = event.ScanCode;
    if (scan == 0) {
        bool standardExtended = false;
        scan = detail::StandardScanCode(event.VirtualKey, standardExtended);
        extended = extended || standardExtended;
    }
    Integer specific = SpecificKey(event.VirtualKey, extended);
    Integer key = GenericKey(event.VirtualKey);
    if (down && key == VK_ESCAPE && system.SizeMoveWindow && detail::SizeMoveCancel()) return;
    bool wasDown = Down(system.KeyState, specific);
    SetKey(system.KeyState, specific, down);
    bool alt = Down(system.KeyState, VK_MENU);
    bool ctrl = Down(system.KeyState, VK_CONTROL);
    bool system_ = (alt && !ctrl) || key == VK_F10 || (key == VK_MENU && !ctrl);
    HWND target = Record(system.Focus);
    if (!target) {
        target = Record(system.Active);
        system_ = true;
    }
    // An open pop-up takes the keys that close it or move in it when the
    // program dropped it while another control kept the focus: a user who
    // sees it open expects them to work in it, not to reach that control.
    if (HWND dropped = detail::PopupKeyTarget(target, key)) target = dropped;
    // An open menu takes the keyboard whatever has the focus.
    if (IsMenuTracking() && Record(system.Capture)) target = system.Capture;
    if (!target) return;
    LPARAM lParam = 1 | (LPARAM(scan & 0xFF) << 16);
    if (extended) lParam |= LPARAM(1) << 24;
    if (alt) lParam |= LPARAM(1) << 29;
    if (down && wasDown) lParam |= LPARAM(1) << 30;
    if (!down) lParam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    lParam = LPARAM(Cardinal(lParam));
    UINT message = down ? (system_ ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system_ ? WM_SYSKEYUP : WM_KEYUP);
    Deliver(target, message, WPARAM(key), lParam, down ? event.Text : std::nullopt);
}

// A text of several characters (an input method's commit) goes one
// character at a time, each to the window focused once the one before was
// handled: a character may move the focus (the first typed into a grid
// opens its editor), and the rest follow it there, in order.
void RouteText(const String& text, UInt64 time) {
    auto& system = System();
    HWND target = Record(system.Focus) ? system.Focus : Record(system.Active);
    if (IsMenuTracking() && Record(system.Capture)) target = system.Capture;
    if (!target || text.empty()) return;
    // A UTF-16 pair stays together.
    const bool pair = text.size() > 1 && (text[0] & 0xFC00) == 0xD800 && (text[1] & 0xFC00) == 0xDC00;
    const std::size_t first = pair ? 2 : 1;
    for (std::size_t i = 0; i < first; ++i)
        Deliver(target, WM_CHAR, WPARAM(text[i]), 1);
    if (text.size() > first) {
        TInputEvent rest;
        rest.Kind = TInputEvent::TKind::Text;
        rest.Text = text.substr(first);
        rest.Time = time;
        system.Input.push_front(std::move(rest));
    }
}

// A mode that keeps the activation (a calendar or list shown without it, a
// menu, a drag) ends as on a press beside it: the focus window, the capture
// and every control with an open pop-up (which need not hold the focus) are
// told, each once.
void CancelModes() {
    auto& system = System();
    HWND focus = Record(system.Focus);
    if (focus) SendMessage(focus, WM_CANCELMODE, 0, 0);
    HWND capture = Record(system.Capture);
    if (capture && capture != focus) SendMessage(capture, WM_CANCELMODE, 0, 0);
    detail::CancelWatchedPopups(focus, capture);
}

} // namespace

namespace detail {

void RouteInput(const TInputEvent& event) {
    auto& system = System();
    using K = TInputEvent::TKind;
    system.InputTime = event.Time;
    system.RestingMoveSent = false;
    switch (event.Kind) {
    case K::MouseMove:
        RouteMouseMove(event.Point, event.Elsewhere);
        break;
    case K::ButtonDown:
    case K::ButtonUp:
        RouteButton(event.Button, event.Kind == K::ButtonDown);
        break;
    case K::Wheel:
        RouteWheel(event);
        break;
    case K::KeyDown:
    case K::KeyUp:
        RouteKey(event, event.Kind == K::KeyDown);
        break;
    case K::Text:
        RouteText(event.Text.value_or(String()), event.Time);
        break;
    case K::Close:
        // A disabled window (the owner of a modal form) refuses to close.
        if (Record(event.Window) && IsWindowEnabled(event.Window))
            SendMessage(event.Window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case K::Minimized:
        if (Record(event.Window) && !IsIconic(event.Window)) SendMessage(event.Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case K::Restored:
        if (Record(event.Window) && IsIconic(event.Window)) SendMessage(event.Window, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    case K::Moved:
        if (Record(event.Window)) {
            // The window manager moving a framed window of ours (its title
            // bar dragged) ends the modes as a press beside them would.
            TRect now;
            if ((event.Window->Style & WS_CAPTION) == WS_CAPTION && GetWindowRect(event.Window, now) &&
                now.TopLeft() != event.Bounds.TopLeft())
                CancelModes();
        }
        detail::TakeDesktopPlace(event.Window, event.Bounds, event.Maximized);
        break;
    case K::AppActivated: {
        // A pop-up that must not take activation (a drop-down list or
        // calendar, a menu, a tip) may still get the desktop's focus, which a
        // desktop without a window manager gives every window it maps: the
        // window active before stays active, and its focus stays.
        // A disabled window (the owner of a modal form) refuses activation
        // the same way.
        HWND window = Record(event.Window) ? TopLevelOf(event.Window) : nullptr;
        if (window && ((window->ExStyle & WS_EX_NOACTIVATE) || !IsWindowEnabled(window))) window = nullptr;
        if (!window) window = Record(system.Active);
        // The manager bringing up another of the program's windows (on a
        // press there) ends the modes of the one it leaves, as the press
        // itself would.
        if (window && system.AppActive && Record(system.Active) && window != system.Active) {
            CancelModes();
            if (!Record(window)) break;
        }
        if (window) ActivateTopLevel(window, WA_ACTIVE);
        break;
    }
    case K::AppDeactivated:
        // Another program taking the desktop ends the modes first, while
        // the pop-ups still have their focus.
        if (System().AppActive) CancelModes();
        DeactivateApp();
        break;
    case K::PressElsewhere: {
        // The pointer is where the button went down first: a pop-up that
        // asks where it is when its mode ends finds it away from itself.
        RouteMouseMove(event.Point, true);
        // An open pop-up closes as on a press on its owner: the owner
        // (an enabled one: not a modal form's) becomes active again.
        HWND active = Record(system.Active);
        HWND owner = active;
        while (owner && (owner->Style & WS_POPUP) && (owner->Style & WS_CAPTION) != WS_CAPTION &&
               Record(owner->Owner) && IsWindowEnabled(owner->Owner))
            owner = owner->Owner;
        if (owner && owner != active) ActivateTopLevel(owner, WA_CLICKACTIVE);
        CancelModes();
        break;
    }
    case K::DragOver:
    case K::DragLeave:
    case K::Drop:
        RouteForeignDrag(event);
        break;
    }
}

void TakeWindowPlaceStep(const TInputEvent& event) {
    System().InputTime = event.Time;
    // A move by the manager ends no mode here: the drag that runs is one.
    if (event.Kind == TInputEvent::TKind::Moved)
        detail::TakeDesktopPlace(event.Window, event.Bounds, event.Maximized);
    else
        RouteInput(event);
}

void TrackInputState(const TInputEvent& event) {
    auto& system = System();
    using K = TInputEvent::TKind;
    if (event.Kind == K::ButtonDown || event.Kind == K::ButtonUp) {
        SetKey(system.KeyState, ButtonKey(event.Button), event.Kind == K::ButtonDown);
    } else if (event.Kind == K::KeyDown || event.Kind == K::KeyUp) {
        bool extended = event.Extended;
        if (event.ScanCode == 0) {
            bool standard = false;
            StandardScanCode(event.VirtualKey, standard);
            extended = extended || standard;
        }
        SetKey(system.KeyState, SpecificKey(event.VirtualKey, extended), event.Kind == K::KeyDown);
    } else if (event.Kind == K::MouseMove) {
        system.CursorPos = event.Point;
        system.PointerElsewhere = event.Elsewhere;
    }
}

void PointerWindowMayChange() {
    System().PointerWindowStale = true;
    System().DragTargetStale = true;
}

void PointerMovedForADrag() {
    auto& system = System();
    system.RestingMoveSent = false;
    MovePointer(system.CursorPos, system.PointerElsewhere, false);
}

// A pointer at rest over a window that was hidden, made an icon, moved or
// destroyed is no longer over it: looked for again, the window it left
// hears it as it would on a move. Only a pointer seen over one of our
// windows can leave it.
void PollPointerWindow() {
    auto& system = System();
    if (!system.PointerWindowStale) return;
    system.PointerWindowStale = false;
    if (!system.MouseOverOurs || system.ScrollTrackWindow || system.SizeMoveWindow) return;
    Integer hitTest = HTNOWHERE;
    HWND target = FindPointerWindow(hitTest, true);
    // The window under the pointer at rest was moved or sized (by the
    // program, the window manager, another program): the pointer lies
    // elsewhere in it now, and it hears so as a move, once. Only such a
    // change makes a move: a window that answers a move by showing or
    // placing windows of its own hears no more of it, so no move comes
    // round again, nor one that answers it by moving itself: one move is
    // made between two inputs from the desktop. A window held by the
    // capture follows the pointer's own moves alone, and so does one under
    // a held button (until it is released) or a drag: their windows change
    // under the pointer as part of what the pointer does.
    if (!target || target != system.ClientMoveWindow || hitTest != HTCLIENT || Record(system.Capture)) return;
    if (system.RestingMoveSent || system.Dragging || (MouseKeyFlags() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        return;
    TPoint client = system.CursorPos;
    ScreenToClient(target, client);
    if (client == system.ClientMovePoint) return;
    system.RestingMoveSent = true;
    SendMessage(target, WM_SETCURSOR, HandleToWParam(target), MAKELPARAM(hitTest, WM_MOUSEMOVE));
    if (Record(target)) DeliverMouseMove(target, hitTest, system.CursorPos);
}

void PollHover() {
    auto& system = System();
    if (!system.TrackHover) return;
    if (!Record(system.TrackHover)) {
        system.TrackHover = nullptr;
        return;
    }
    if (Now() - system.HoverStart < system.HoverTime) return;
    if (system.MouseWindow != system.TrackHover || system.MouseHitTest != HTCLIENT) return;
    HWND window = system.TrackHover;
    system.TrackHover = nullptr;
    TPoint p = system.CursorPos;
    ScreenToClient(window, p);
    PostMessage(window, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM(p.X, p.Y));
}

} // namespace detail

namespace winapi {

SmallInt GetKeyState(Integer virtualKey) {
    Byte state = System().KeyState[Byte(virtualKey)];
    return SmallInt(((state & KeyDownBit) ? 0x8000 : 0) | (state & KeyToggledBit));
}

SmallInt GetAsyncKeyState(Integer virtualKey) {
    auto& system = System();
    // Input still waiting in the queue has already happened on the device.
    std::array<Byte, 256> state = system.KeyState;
    for (const auto& event : system.Input) {
        if (event.Kind == TInputEvent::TKind::KeyDown || event.Kind == TInputEvent::TKind::KeyUp) {
            bool extended = event.Extended;
            if (event.ScanCode == 0) detail::StandardScanCode(event.VirtualKey, extended);
            SetKey(state, SpecificKey(event.VirtualKey, extended || event.Extended),
                   event.Kind == TInputEvent::TKind::KeyDown);
        } else if (event.Kind == TInputEvent::TKind::ButtonDown ||
                   event.Kind == TInputEvent::TKind::ButtonUp) {
            SetKey(state, ButtonKey(event.Button), event.Kind == TInputEvent::TKind::ButtonDown);
        }
    }
    return SmallInt((state[Byte(virtualKey)] & KeyDownBit) ? 0x8000 : 0);
}

bool GetKeyboardState(Byte (&state)[256]) {
    auto& keys = System().KeyState;
    for (size_t i = 0; i < 256; ++i)
        state[i] = keys[i];
    return true;
}

HWND SetCapture(HWND window) {
    auto& system = System();
    HWND old = Record(system.Capture);
    if (!Record(window)) return old;
    system.Capture = window;
    if (old && old != window) SendMessage(old, WM_CAPTURECHANGED, 0, HandleToLParam(window));
    return old;
}

bool ReleaseCapture() {
    auto& system = System();
    HWND old = Record(system.Capture);
    system.Capture = nullptr;
    if (old) detail::PointerWindowMayChange();
    if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() {
    return Record(System().Capture);
}

bool TrackMouseEvent(TRACKMOUSEEVENT& request) {
    auto& system = System();
    HWND window = request.hwndTrack;
    if (!Record(window)) return false;
    bool cancel = request.dwFlags & TME_CANCEL;
    if ((request.dwFlags & TME_LEAVE) && (request.dwFlags & TME_NONCLIENT)) {
        if (cancel) {
            if (system.TrackNonClientLeave == window) system.TrackNonClientLeave = nullptr;
        } else if (system.MouseWindow == window && OverNonClient(system.MouseHitTest)) {
            system.TrackNonClientLeave = window;
        } else {
            PostMessage(window, WM_NCMOUSELEAVE, 0, 0); // not over its frame: it has left already
        }
    } else if (request.dwFlags & TME_LEAVE) {
        if (cancel) {
            if (system.TrackLeave == window) system.TrackLeave = nullptr;
        } else if (system.MouseWindow == window && system.MouseHitTest == HTCLIENT) {
            system.TrackLeave = window;
        } else {
            PostMessage(window, WM_MOUSELEAVE, 0, 0); // not over it: it has left already
        }
    }
    if (request.dwFlags & TME_HOVER) {
        if (cancel) {
            if (system.TrackHover == window) system.TrackHover = nullptr;
        } else {
            system.TrackHover = window;
            system.HoverTime = request.dwHoverTime == HOVER_DEFAULT ? 400 : request.dwHoverTime;
            system.HoverStart = detail::Now();
        }
    }
    return true;
}

UINT GetDoubleClickTime() {
    return System().DoubleClickTime;
}

bool SetDoubleClickTime(UINT milliseconds) {
    System().DoubleClickTime = milliseconds == 0 ? 500 : milliseconds;
    return true;
}

HCURSOR LoadCursor(Integer id) {
    switch (id) {
    case IDC_ARROW:
    case IDC_IBEAM:
    case IDC_WAIT:
    case IDC_CROSS:
    case IDC_UPARROW:
    case IDC_SIZENWSE:
    case IDC_SIZENESW:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_SIZEALL:
    case IDC_NO:
    case IDC_HAND:
    case IDC_APPSTARTING:
    case IDC_HELP:
        break;
    default:
        return nullptr;
    }
    auto& cursors = System().SharedCursors;
    auto& slot = cursors[id];
    if (!slot) {
        slot = std::make_unique<TCursorRecord>();
        slot->Shape = id;
        slot->Shared = true;
    }
    return slot.get();
}

HCURSOR CreateCursorFromImage(Integer width, Integer height, const Cardinal* pixels, TPoint hotSpot) {
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    auto* cursor = new TCursorRecord;
    cursor->Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(cursor->Image);
    unsigned char* data = cairo_image_surface_get_data(cursor->Image);
    Integer stride = cairo_image_surface_get_stride(cursor->Image);
    for (Integer y = 0; y < height; ++y)
        for (Integer x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = pixels[y * width + x];
    cairo_surface_mark_dirty(cursor->Image);
    cursor->HotSpot = hotSpot;
    return cursor;
}

bool DestroyCursor(HCURSOR cursor) {
    if (!cursor || cursor->Shared) return cursor != nullptr;
    auto& system = System();
    if (system.Cursor == cursor) SetCursor(LoadCursor(IDC_ARROW));
    if (cursor->Image) cairo_surface_destroy(cursor->Image);
    delete cursor;
    return true;
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& system = System();
    HCURSOR old = system.Cursor;
    if (cursor != old) {
        system.Cursor = cursor;
        system.BackendPtr->CursorChanged(cursor);
    }
    return old;
}

HCURSOR GetCursor() {
    return System().Cursor;
}
Integer CursorShape(HCURSOR cursor) {
    return cursor ? cursor->Shape : 0;
}

bool GetCursorPos(TPoint& point) {
    point = System().CursorPos;
    return true;
}

bool SetCursorPos(Integer x, Integer y) {
    TInputEvent move;
    move.Kind = TInputEvent::TKind::MouseMove;
    move.Point = {x, y};
    QueueInput(move);
    return true;
}

} // namespace winapi
