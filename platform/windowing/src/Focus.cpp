// Keyboard focus and activation of top-level windows.

#include "windowing/Focus.h"

#include "WindowSystem.h"

#include <algorithm>

using namespace winapi;

namespace {

// A null window counts as outside the subtree, so callers can pass an empty Focus or Capture as it
// is.
bool InSubtree(HWND root, HWND window) {
    return window && (window == root || IsChild(root, window));
}

bool CanTakeActivation(HWND window) {
    return Record(window) && IsTopLevel(*window) && (window->Style & WS_VISIBLE) && !window->RedrawOff &&
           !(window->Style & WS_DISABLED) && !(window->ExStyle & WS_EX_NOACTIVATE);
}

// Tells the active window it lost activation (to `next`, null: to another program).
void Deactivate(HWND old, HWND next) {
    if (!Record(old)) return;
    Send(old, WM_NCACTIVATE, 0, 0);
    // A handler of WM_NCACTIVATE may destroy the window, so it is looked up again before the
    // second message.
    if (Record(old)) Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), HandleToLParam(next));
}

void SendActivateApp(bool active) {
    // Walks a copy, because handlers may create, destroy or reorder top-level windows during the
    // loop; Record then skips those that have gone since the copy was made.
    for (HWND window : std::vector<HWND>(System().TopLevels))
        if (Record(window)) Send(window, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

// The window that takes activation when `leaving` goes: its owner, else the
// frontmost other window that may be activated.
HWND Successor(HWND leaving) {
    if (CanTakeActivation(leaving->Owner)) return leaving->Owner;
    // TopLevels runs front to back, so the first match is the frontmost. Windows owned by the
    // leaving one are passed over.
    for (HWND window : System().TopLevels)
        if (window != leaving && CanTakeActivation(window) && window->Owner != leaving) return window;
    return nullptr;
}

} // namespace

namespace winapi {

// Returns the window that had the focus before, or null when there was none or when the window is
// refused as unknown or disabled, itself or through a parent. A refusal leaves the focus where it
// was.
HWND SetFocus(HWND window) {
    auto& system = System();
    HWND old = Record(system.Focus);
    if (!window) {
        system.Focus = nullptr;
        if (old) Send(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    if (!Record(window) || !IsEnabledChain(window)) return nullptr;
    if (window == system.Focus) return window;
    HWND top = TopLevelOf(window);
    // The top-level window must be active before the focus moves into it. The activation messages
    // may destroy the window or move the focus, so both are checked again and the old focus is
    // read anew; otherwise WM_KILLFOCUS could go to a window that no longer has it.
    if (top != system.Active) {
        detail::ActivateTopLevel(top, WA_ACTIVE);
        if (!Record(window)) return old;
        old = Record(system.Focus);
        if (window == system.Focus) return old;
    }
    // Stored before any message goes out, so a handler that asks for the focus sees the new
    // window, and one that moves it on is not overwritten. In that case the check below drops the
    // WM_SETFOCUS.
    system.Focus = window;
    if (old) Send(old, WM_KILLFOCUS, HandleToWParam(window), 0);
    if (Record(window) && system.Focus == window) Send(window, WM_SETFOCUS, HandleToWParam(old), 0);
    return old;
}

HWND GetFocus() {
    return Record(System().Focus);
}

HWND SetActiveWindow(HWND window) {
    auto& system = System();
    HWND old = Record(system.Active);
    if (!Record(window)) return nullptr;
    detail::ActivateTopLevel(TopLevelOf(window), WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return Record(System().Active);
}

bool SetForegroundWindow(HWND window) {
    if (!Record(window)) return false;
    HWND top = TopLevelOf(window);
    // Read before the activation below changes both values. ActivateTopLevel returns at once for a
    // window that is already active, so neither its raise nor its call to the backend would
    // happen; this function does both itself.
    bool wasActive = System().Active == top && System().AppActive;
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    detail::ActivateTopLevel(top, WA_ACTIVE);
    // Already active in the program, it may still be behind another program.
    if (wasActive && Record(top)) System().BackendPtr->WindowActivated(top);
    return true;
}

HWND GetForegroundWindow() {
    auto& system = System();
    // DeactivateApp leaves Active set, so AppActive must be asked too; GetActiveWindow still names
    // the window while another program is in front.
    return system.AppActive ? Record(system.Active) : nullptr;
}

} // namespace winapi

namespace detail {

void ActivateTopLevel(HWND window, Integer how) {
    auto& system = System();
    if (!Record(window)) return;
    // When the program itself was inactive, the same window goes on from here: it gets no
    // deactivation, but it does get WM_ACTIVATEAPP and WM_ACTIVATE.
    if (window == system.Active && system.AppActive) return;
    HWND old = Record(system.Active);
    // Stored before the first message, so a handler that activates another window can be noticed:
    // the checks below find Active changed and stop, leaving the rest to that nested call.
    system.Active = window;
    if (old != window) Deactivate(old, window);
    if (!system.AppActive) {
        system.AppActive = true;
        SendActivateApp(true);
    }
    if (!Record(window) || system.Active != window) return;
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (Record(window) && system.Active == window) system.BackendPtr->WindowActivated(window);
    if (!Record(window) || system.Active != window) return;
    Send(window, WM_NCACTIVATE, 1, 0);
    if (Record(window)) Send(window, WM_ACTIVATE, MAKEWPARAM(how, 0), HandleToLParam(old));
    // A focus left in a window that is no longer active goes.
    if (system.Focus && TopLevelOf(system.Focus) != system.Active) SetFocus(nullptr);
}

// Keeps Active, so the same window can be activated again when the desktop returns to the program.
// A second call in a row does nothing.
void DeactivateApp() {
    auto& system = System();
    if (!system.AppActive) return;
    HWND old = Record(system.Active);
    Deactivate(old, nullptr);
    system.AppActive = false;
    SendActivateApp(false);
    if (system.Focus) SetFocus(nullptr);
}

void WindowHidden(HWND window) {
    auto& system = System();
    if (InSubtree(window, system.Capture)) ReleaseCapture();
    // A window tracked for leaving hears the pointer leave it (see PollPointerWindow).
    PointerWindowMayChange();
    if (!IsTopLevel(*window)) {
        if (InSubtree(window, system.Focus)) {
            HWND parent = window->Parent;
            SetFocus(IsShownChain(parent) ? parent : nullptr);
        }
        return;
    }
    if (window == system.Active) {
        if (HWND next = Successor(window)) {
            ActivateTopLevel(next, WA_ACTIVE);
        } else {
            // Cleared first, so handlers of the deactivation messages find no active window.
            // AppActive stays set, as the program has not lost the desktop to another one.
            system.Active = nullptr;
            Deactivate(window, nullptr);
            if (system.Focus) SetFocus(nullptr);
        }
    } else if (InSubtree(window, system.Focus)) {
        SetFocus(nullptr);
    }
}

// Sends no messages, unlike WindowHidden; it just drops the references, so that no later lookup or
// comparison meets a window that has gone. A new field of the window system that holds a window
// needs its line here.
void ForgetWindow(HWND window) {
    auto& system = System();
    if (system.Focus == window) system.Focus = nullptr;
    if (system.Active == window) system.Active = nullptr;
    if (system.Capture == window) system.Capture = nullptr;
    if (system.MouseWindow == window) system.MouseWindow = nullptr;
    if (system.TrackLeave == window) system.TrackLeave = nullptr;
    if (system.TrackNonClientLeave == window) system.TrackNonClientLeave = nullptr;
    PointerWindowMayChange();
    if (system.TrackHover == window) system.TrackHover = nullptr;
    // Clearing Valid is enough, because RouteButton tests it before comparing the window. Without
    // this, a new window at the same address could turn its first press into a double click.
    if (system.LastClick.Window == window) system.LastClick.Valid = false;
    if (system.ScrollTrackWindow == window) system.ScrollTrackWindow = nullptr;
    if (system.SizeMoveWindow == window) system.SizeMoveWindow = nullptr;
    if (system.Caret.Window == window) system.Caret = TCaretState();
    if (system.LastKeyDown && system.LastKeyDown->hwnd == window) system.LastKeyDown.reset();
}

} // namespace detail
