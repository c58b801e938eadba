// The SDL2 backend: each top-level window is an SDL window showing the
// window's surface; SDL's mouse, key, text, window and focus events become
// input of the window system. A window with a caption shows only its menu
// bar and client area, the desktop drawing the frame; every other window
// shows all of it.

#include "ForeignDragData.h"
#include "SdlX11Desktop.h"
#include "SdlX11Errors.h"
#include "WindowSystem.h"
#include "XdndBridge.h"
#include "windowing/Focus.h"
#include "windowing/PopupStacking.h"
#include "windowing/ToolTips.h"
#include "rtl/Encoding.h"
#include "rtl/TextCompare.h"

#include <SDL.h>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace winapi;

namespace {

struct TNativeWindow {
    SDL_Window* Window = nullptr;
    Byte Alpha = 255;
    bool Decorated = false;
    TRect Inner;  // the part of the window shown, in window coordinates
    TRect Shown;  // the screen rectangle the native window was given
    TPoint Origin; // where its top-left stands on the screen, as last learnt from the desktop
    // The window manager's frame around it (an X id; 0: none known), whose
    // own moves are followed: a manager may move the frame alone, telling
    // the window nothing (the end of an animated restore).
    unsigned long Frame = 0;
    // Places the desktop gave the window (a drag, a resize) that the window
    // system has yet to take, oldest first: taking one moves nothing back.
    std::vector<TRect> FromDesktop;
    Uint32 Flags = 0;
    std::string Title;
    bool EverShown = false;
    // Mapped and exposed since it was last unmapped: what is drawn into it
    // reaches the screen (an X server keeps nothing of an unmapped window).
    bool Exposed = false;
    bool Minimized = false; // an icon, made by the program or the desktop (SDL's own flag also follows unmapping)
    bool Maximized = false; // maximised by the desktop, as the window system last learnt
    // A layered window's own pixels (premultiplied ARGB), shown in place of
    // its painting on a window of a visual with alpha.
    std::shared_ptr<cairo_surface_t> Pixels;
    std::string AlphaVisual;                 // the visual the window is made with; empty: the default one
    std::optional<std::vector<TRect>> Shape; // the part that shows (window coordinates); none: all
};

// A window that never takes the keyboard focus: one that must not activate
// (a drop-down list, a menu, a tip, a hint) or a disabled pop-up (a frame
// drawn around a control).
bool NeverTakesFocus(HWND window) {
    return NeverActivated(*window);
}

// A pop-up out of the window manager's hands (a list, a tip, the frame a
// grid draws around the cell it edits, a hint, a menu), top-most or not: it
// stands directly above the form it serves in the desktop's stack, so
// another program's window raised over the form covers it as well (see
// PopupStacking.h).
bool StaysWithForm(HWND window) {
    return NeverTakesFocus(window) && Record(FormToStackWith(window));
}

// A top-most window kept above every window of the desktop: a form the
// program made stay-on-top, framed or not. Not a frameless pop-up of a form
// (see PopupStacking.h): one that never takes the keyboard, or a drop-down
// (its class asks for a drop-down's shadow), which the window manager keeps
// above its owner only.
bool AboveEveryWindow(HWND window, DWORD style, DWORD exStyle) {
    const bool formsPopup = Record(window->Owner) && (style & WS_POPUP) &&
                            (style & WS_CAPTION) != WS_CAPTION &&
                            (NeverTakesFocus(window) || (window->Class->Info.style & CS_DROPSHADOW));
    return (exStyle & WS_EX_TOPMOST) && !formsPopup;
}

Integer VirtualKeyOf(SDL_Keycode key, SDL_Scancode scan) {
    if (key >= SDLK_a && key <= SDLK_z) return Integer('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return Integer('0' + (key - SDLK_0));
    if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12) return VK_F1 + (scan - SDL_SCANCODE_F1);
    if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD1 + (scan - SDL_SCANCODE_KP_1);
    switch (scan) {
    case SDL_SCANCODE_KP_0:
        return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD:
        return VK_DECIMAL;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_APPLICATION:
        return VK_APPS;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
        return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    default:
        return 0;
    }
}

// Keys whose characters SDL delivers as text input of their own.
bool TypesText(Integer key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE ||
           (key >= VK_NUMPAD0 && key <= VK_DIVIDE && key != VK_SEPARATOR) ||
           (key >= VK_OEM_1 && key <= VK_OEM_3) || (key >= VK_OEM_4 && key <= VK_OEM_7);
}

SDL_SystemCursor SystemCursorOf(Integer shape) {
    switch (shape) {
    case IDC_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_APPSTARTING:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case IDC_CROSS:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO:
        return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class TSdlBackend : public TWindowBackend {
public:
    TSdlBackend() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Window surfaces go to the X server as they are (shared memory
        // where it is offered), never through a texture of an OpenGL
        // renderer: without a graphics card that renderer is Mesa's software
        // one, and every update would draw the whole window twice over.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Before SDL starts: SDL keeps the handler it finds and puts it back
        // when it ends, while its own connections still report errors.
        LetVanishedXWindowsPass();
        EndWhenTheDisplayIsLost();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            StopWatchingTheDisplay();
            throw EWindowingError(u"SDL cannot start: " + FromUtf8(SDL_GetError()));
        }
        // A display server that ends while SDL starts makes SDL take a video
        // driver that shows nothing (offscreen): that is no display.
        const std::string Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (Driver != "x11" && Driver != "wayland") {
            SDL_Quit();
            StopWatchingTheDisplay();
            throw EWindowingError(u"SDL found no display, only the video driver \"" + FromUtf8(Driver) + u"\"");
        }
        // SDL may have put a handler of its own in front for its connection.
        EndWhenTheDisplayIsLost();
        FWakeEvent = SDL_RegisterEvents(1);
        // The desktop's own messages: a window manager's frame moving.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "x11") == 0) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        StartDragBridge();
    }

    ~TSdlBackend() override {
        StopDragBridge();
        for (auto& [window, native] : FWindows)
            if (native.Window) SDL_DestroyWindow(native.Window);
        for (auto& [shape, cursor] : FCursors)
            SDL_FreeCursor(cursor);
        SDL_Quit();
        StopWatchingTheDisplay();
    }

    String Name() const override { return u"sdl"; }

    std::vector<MONITORINFO> Monitors() const override {
        std::vector<MONITORINFO> monitors;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds, usable;
            if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
            if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = bounds;
            MONITORINFO info;
            info.rcMonitor = Bounds(bounds.x, bounds.y, bounds.w, bounds.h);
            info.rcWork = Bounds(usable.x, usable.y, usable.w, usable.h);
            info.dwFlags = i == 0 ? DWORD(MONITORINFOF_PRIMARY) : DWORD(0);
            monitors.push_back(info);
        }
        if (monitors.empty()) {
            MONITORINFO info;
            info.rcMonitor = info.rcWork = Rect(0, 0, 1920, 1080);
            info.dwFlags = MONITORINFOF_PRIMARY;
            monitors.push_back(info);
        }
        return monitors;
    }

    // The native window is made when the window is first placed, right where
    // it belongs: a desktop without a window manager keeps a window where it
    // was made until it is first shown, whatever it is told meanwhile. So a
    // hidden window that never showed is made again where it moves to.
    void WindowCreated(HWND window) override {
        DWORD style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
        DWORD exStyle = DWORD(GetWindowLongPtr(window, GWL_EXSTYLE));
        TNativeWindow native;
        native.Decorated = (style & WS_CAPTION) == WS_CAPTION;
        native.Flags = SDL_WINDOW_HIDDEN;
        if (!native.Decorated) native.Flags |= SDL_WINDOW_BORDERLESS;
        if ((exStyle & WS_EX_TOOLWINDOW) || (style & WS_POPUP)) native.Flags |= SDL_WINDOW_SKIP_TASKBAR;
        if (AboveEveryWindow(window, style, exStyle)) native.Flags |= SDL_WINDOW_ALWAYS_ON_TOP;
        if (style & WS_THICKFRAME) native.Flags |= SDL_WINDOW_RESIZABLE;
        // Out of the window manager's hands (override-redirect): it neither
        // focuses, frames nor stacks them. Tips and disabled frames are
        // tooltips to the desktop, the others pop-up menus.
        if (NeverTakesFocus(window))
            native.Flags |= SameText(window->Class->Info.lpszClassName, TOOLTIPS_CLASS) || (style & WS_DISABLED)
                                ? SDL_WINDOW_TOOLTIP
                                : SDL_WINDOW_POPUP_MENU;
        native.Title = Utf8(window->Text);
        FWindows[window] = native;
    }

    void WindowDestroyed(HWND window) override {
        auto found = FWindows.find(window);
        if (found == FWindows.end()) return;
        if (found->second.Window) SDL_DestroyWindow(found->second.Window);
        FWindows.erase(found);
        if (FReportedFocus == window) FReportedFocus = nullptr;
    }

    void WindowShown(HWND window, bool visible, bool activate) override {
        TNativeWindow* native = Find(window);
        if (!native || !native->Window) return;
        if (visible) {
            // Already an icon (the desktop made it one, and the program
            // followed): mapping it would bring it back at once.
            if (IsIconic(window) && native->Minimized) return;
            native->EverShown = true;
            TNativeWindow* owner = Find(window->Owner);
            if (owner && owner->Window && (SDL_GetWindowFlags(owner->Window) & SDL_WINDOW_SHOWN) &&
                !NeverTakesFocus(window)) {
                // Kept above its owner and handed back to it by the window manager.
                SDL_SetWindowModalFor(native->Window, owner->Window);
                // A frameless one is typed a drop-down list only when its
                // class asks for a pop-up's shadow (a drop-down's own list):
                // the others (the pictures a column drag shows) stay
                // ordinary, or a manager would hand them the keyboard.
                if (native->Decorated)
                    x11desktop::MarkAsDialog(native->Window);
                else if (window->Class->Info.style & CS_DROPSHADOW)
                    x11desktop::MarkAsDropDown(native->Window);
            }
            // A window mapped now without activation leaves the focus where
            // it is: a desktop without a window manager gives the focus to
            // every window mapped, and a manager focuses by its own rules (a
            // drag's arrows shown again under openbox took it from the form,
            // ending the drag). A window already shown is not mapped again:
            // its focus is the manager's, and the program's activation of
            // another window (a drop-down's pop-up shown twice, or a tip
            // shown beside it) is not undone.
            // Another program's window that has the focus keeps it too.
            const bool mapsNow = !(SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN);
            if (!activate && mapsNow)
                x11desktop::ShowKeepingFocus(native->Window);
            else
                SDL_ShowWindow(native->Window);
            // A desktop without a window manager may forget the place of a
            // hidden window, and a manager places a window it frames anew.
            // A framed window's place is the manager's, and the program
            // follows it (FollowPlace): one coming back from an icon is
            // brought back where it was, its frame animated on the way, and
            // moving it to a place read meanwhile would leave it there.
            if (!native->Decorated || !x11desktop::Framed(native->Window)) Place(*native);
            // The window system taking an icon the desktop has taken back
            // since (its return waits in the queue), or a return the desktop
            // has undone since, asks nothing of the desktop: the window would
            // go down, or come up, once more.
            const bool desktopMovedOn =
                Waiting(window, IsIconic(window) ? TInputEvent::TKind::Restored : TInputEvent::TKind::Minimized);
            if (desktopMovedOn) {
            } else if (IsIconic(window) && !native->Minimized) {
                native->Minimized = true;
                SDL_MinimizeWindow(native->Window);
            } else if (!IsIconic(window) && native->Minimized) {
                native->Minimized = false;
                SDL_RestoreWindow(native->Window);
                if (x11desktop::WindowManagerRuns(native->Window)) x11desktop::RequestActivation(native->Window);
            }
            if (activate) SDL_RaiseWindow(native->Window);
            if (StaysWithForm(window)) StackAmongFormsPopups(window);
            StackOwnedPopups(window);
            detail::PresentExposed(window);
        } else {
            // The focus goes on to the active window (or the owner, when this
            // one is active) before the window goes: left on an unmapped
            // window it would fall to nothing.
            if (x11desktop::HasInputFocus(native->Window)) {
                HWND next = GetActiveWindow() == window ? window->Owner : GetActiveWindow();
                if (Record(next) && next != window && IsWindowEnabled(next)) GiveFocus(next, false);
            }
            // An icon of the manager's is not mapped, and SDL leaves it be.
            const bool icon = x11desktop::IconifiedByDesktop(native->Window);
            SDL_HideWindow(native->Window);
            native->Exposed = false;
            if (icon) {
                // Shown again, it is made an icon anew if it is still one.
                x11desktop::Withdraw(native->Window);
                native->Minimized = false;
            }
        }
    }

    void WindowMoved(HWND window, const TRect& bounds, const TRect& /*client*/) override {
        TNativeWindow* native = Find(window);
        if (!native) return;
        // A framed window shows all it draws inside its own frame and
        // caption (the manager's frame stands in for them): the menu bar, the
        // edges and its own scroll bars too, whatever its client area is.
        const TRect frame = detail::FrameInsets(window->Style);
        TRect inner(frame.Left, frame.Top, std::max(frame.Left, bounds.Width() - frame.Right),
                    std::max(frame.Top, bounds.Height() - frame.Bottom));
        native->Inner = inner;
        TRect shown = native->Decorated ? Bounds(bounds.Left + inner.Left, bounds.Top + inner.Top,
                                                 inner.Width(), inner.Height())
                                        : bounds;
        if (native->Window && !native->EverShown && shown.TopLeft() != native->Shown.TopLeft()) {
            SDL_DestroyWindow(native->Window);
            native->Window = nullptr;
        }
        // The window system taking a place the desktop gave: the window is
        // there already, or has gone on since (a drag goes on while its
        // steps wait in the queue); moving it would undo the user's move.
        const auto reported = std::find(native->FromDesktop.begin(), native->FromDesktop.end(), shown);
        if (native->Window && reported != native->FromDesktop.end()) {
            native->FromDesktop.erase(native->FromDesktop.begin(), reported + 1);
            native->Shown = shown;
            return;
        }
        native->Shown = shown;
        if (!native->Window) MakeWindow(*native);
        // The program taking back a maximised state the desktop gave: the
        // desktop is told, or it would keep the window maximised, sizes and all.
        if (native->Maximized && !IsZoomed(window) && !IsIconic(window)) {
            native->Maximized = false;
            SDL_RestoreWindow(native->Window);
        }
        Place(*native);
    }

    bool WindowPixelsChanged(HWND window, cairo_surface_t* pixels) override {
        TNativeWindow* native = Find(window);
        if (!native) return false;
        native->Pixels.reset();
        // Any window of the program tells about the desktop.
        SDL_Window* probe = native->Window;
        for (auto it = FWindows.begin(); !probe && it != FWindows.end(); ++it) probe = it->second.Window;
        if (!pixels || !probe || !x11desktop::CompositorRuns(probe)) {
            PresentAll(window);
            return false;
        }
        if (native->AlphaVisual.empty()) {
            // The visual of an X window is chosen when it is made.
            native->AlphaVisual = x11desktop::AlphaVisual(probe);
            if (native->AlphaVisual.empty()) return false;
        }
        if (native->Window && !x11desktop::HasAlpha(native->Window)) {
            const bool shown = SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN;
            SDL_DestroyWindow(native->Window);
            MakeWindow(*native);
            Place(*native);
            if (shown) WindowShown(window, true, false);
        }
        native->Pixels.reset(cairo_surface_reference(pixels), cairo_surface_destroy);
        PresentAll(window);
        return true;
    }

    void WindowShapeChanged(HWND window, const std::optional<std::vector<TRect>>& shape) override {
        TNativeWindow* native = Find(window);
        if (!native) return;
        native->Shape = shape;
        ApplyShape(*native);
    }

    void WindowActivated(HWND window) override { GiveFocus(window, true); }

    void WindowRaised(HWND window) override {
        TNativeWindow* native = Find(window);
        if (!native || !native->Window) return;
        // Made stay-on-top, or no longer, after its window was made.
        const bool above = AboveEveryWindow(window, window->Style, window->ExStyle);
        if (above != bool(native->Flags & SDL_WINDOW_ALWAYS_ON_TOP)) {
            native->Flags ^= SDL_WINDOW_ALWAYS_ON_TOP;
            SDL_SetWindowAlwaysOnTop(native->Window, above ? SDL_TRUE : SDL_FALSE);
        }
        if (!(SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN)) return;
        if (StaysWithForm(window)) {
            StackAmongFormsPopups(window);
            return;
        }
        // Only the stacking changes: an activation comes as one of its own
        // (WindowActivated). SDL's raise would ask a window manager to
        // activate the window as well, and a pop-up put in front without
        // activation (a column drag's button) would take the focus from its
        // form, ending the drag.
        x11desktop::RaiseAlone(native->Window);
        // A window manager restacks the form later: its frame's move brings
        // the pop-ups along again (see FollowFrames).
        StackOwnedPopups(window);
        // The pop-ups out of the window manager's hands that stay on top of
        // every window (a drag's picture) are kept above it, in their own order.
        if (window->ExStyle & WS_EX_TOPMOST) return;
        RaiseTopmostPopups(window);
    }

    // Raises the shown pop-ups out of the window manager's hands that stay
    // on top of every window (a drag's picture), but `except`, in their
    // own order.
    void RaiseTopmostPopups(HWND except) {
        const std::vector<HWND> frontFirst = System().TopLevels;
        for (auto it = frontFirst.rbegin(); it != frontFirst.rend(); ++it) {
            TNativeWindow* above = Find(*it);
            if (above && above->Window && *it != except && ((*it)->ExStyle & WS_EX_TOPMOST) &&
                NeverTakesFocus(*it) && !StaysWithForm(*it) &&
                (SDL_GetWindowFlags(above->Window) & SDL_WINDOW_SHOWN))
                x11desktop::RaiseAlone(above->Window);
        }
    }

    // Without a window manager nothing keeps a stay-on-top form above a
    // window another program maps or raises, or above a form of ours raised
    // by someone else. Each such restack of the screen's windows puts the
    // stay-on-top forms (with the pop-ups that stay with them) back above
    // every ordinary window, in their own order. They are marked as staying
    // above, so that another program doing the same leaves them be, as they
    // leave its own: neither raises over the other, and no restack answers
    // a restack for ever.
    void KeepStayOnTopFormsAbove() {
        std::vector<HWND> kept;
        const std::vector<HWND> frontFirst = System().TopLevels;
        for (auto it = frontFirst.rbegin(); it != frontFirst.rend(); ++it) {
            const TNativeWindow* native = Find(*it);
            // Pop-ups (a hint among them) stack as they do with a manager.
            if (native && native->Window && (SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN) &&
                !NeverTakesFocus(*it) && AboveEveryWindow(*it, (*it)->Style, (*it)->ExStyle))
                kept.push_back(*it);
        }
        if (kept.empty() || WindowManagerRuns()) return;
        std::vector<unsigned long> ids;
        for (HWND window : kept) {
            SDL_Window* sdl = Find(window)->Window;
            x11desktop::MarkKeptAbove(sdl);
            ids.push_back(x11desktop::SettledXWindowId(sdl));
        }
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](HWND window) {
            return x11desktop::OrdinaryWindowAbove(Find(window)->Window, ids);
        });
        if (!covered) return;
        for (HWND window : kept) {
            x11desktop::RaiseAlone(Find(window)->Window);
            StackOwnedPopups(window);
        }
        RaiseTopmostPopups(nullptr);
    }

    void WindowOpacityChanged(HWND window, Byte alpha) override {
        TNativeWindow* native = Find(window);
        if (!native) return;
        native->Alpha = alpha;
        if (native->Window) SDL_SetWindowOpacity(native->Window, float(alpha) / 255.0f);
    }

    void WindowTitleChanged(HWND window, const String& title) override {
        TNativeWindow* native = Find(window);
        if (!native) return;
        native->Title = Utf8(title);
        if (native->Window) SDL_SetWindowTitle(native->Window, native->Title.c_str());
    }

    bool ShowsPresents(HWND window) override {
        const TNativeWindow* native = Find(window);
        return native && native->Window && native->Exposed;
    }

    void Present(HWND window, cairo_surface_t* surface, const TRect& area) override {
        TNativeWindow* native = Find(window);
        if (!native || !native->Window || !(SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN)) return;
        SDL_Surface* target = SDL_GetWindowSurface(native->Window);
        if (!target) return;
        // A window shown by its own pixels shows them whole, alpha and all.
        const bool ownPixels = native->Pixels != nullptr;
        if (ownPixels) surface = native->Pixels.get();
        TPoint offset = native->Decorated && !ownPixels ? native->Inner.TopLeft() : TPoint{};
        TRect part = ownPixels ? Rect(0, 0, cairo_image_surface_get_width(surface),
                                      cairo_image_surface_get_height(surface))
                               : area;
        OffsetRect(part, -offset.X, -offset.Y);
        TRect limit = Rect(0, 0, target->w, target->h);
        TRect source = Rect(0, 0, cairo_image_surface_get_width(surface) - offset.X,
                            cairo_image_surface_get_height(surface) - offset.Y);
        IntersectRect(part, part, limit);
        IntersectRect(part, part, source);
        if (part.IsEmpty()) return;
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* from = pixels + (part.Top + offset.Y) * stride + (part.Left + offset.X) * 4;
        unsigned char* to = static_cast<unsigned char*>(target->pixels) + part.Top * target->pitch +
                            part.Left * target->format->BytesPerPixel;
        SDL_ConvertPixels(part.Width(), part.Height(), ownPixels ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                          from, stride, target->format->format, to, target->pitch);
        SDL_Rect dirty{part.Left, part.Top, part.Width(), part.Height()};
        SDL_UpdateWindowSurfaceRects(native->Window, &dirty, 1);
    }

    void CursorChanged(HCURSOR cursor) override {
        Integer shape = CursorShape(cursor);
        auto& slot = FCursors[shape];
        if (!slot) slot = SDL_CreateSystemCursor(SystemCursorOf(shape));
        if (slot) SDL_SetCursor(slot);
    }

    bool WaitForEvents(Integer timeout) override {
        // Drag messages read along with a reply on the bridge's connection
        // wait in its queue, where the watcher cannot see them.
        if (ReadDragBridge()) return true;
        // During a drag of ours the pointer is also read from the desktop:
        // a window of ours under it (a picture dragged along) may take
        // SDL's hold of the pointer away, and the moves and the release
        // over another program's window would then be lost.
        if (FOutgoing) timeout = timeout < 0 ? DragPointerMilliseconds : std::min(timeout, DragPointerMilliseconds);
        // While a button is held the desktop is asked now and then whether
        // it still is: see FollowLostRelease.
        else if (FButtonsHeld)
            timeout = timeout < 0 ? HeldButtonMilliseconds : std::min(timeout, HeldButtonMilliseconds);
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, timeout < 0 ? -1 : timeout)) {
            // All are read, whatever the first found.
            const bool bridged = ReadDragBridge();
            const bool followed = FollowDragPointer();
            const bool released = FollowLostRelease();
            return bridged || followed || released;
        }
        ReadDragBridge();
        bool lostFocus = false, gainedFocus = false;
        FDesktopFocusEvent = false;
        FFocusPresses.clear();
        FAfterFocusGained = false;
        do {
            Translate(event, lostFocus, gainedFocus);
        } while (SDL_PollEvent(&event));
        GiveSwallowedPress();
        PlaceFocusPresses();
        FollowDragPointer();
        // A program that keeps getting events (paints, its own wake-ups) may
        // never be quiet long enough for the timed check.
        FollowLostRelease();
        if (lostFocus || gainedFocus || FDesktopFocusEvent) FollowDesktopFocus();
        return true;
    }

    void Wake() override {
        SDL_Event event{};
        event.type = FWakeEvent;
        SDL_PushEvent(&event);
    }

    std::optional<String> DesktopClipboardText() override {
        // Another program's text is read with the bridge's own X code, which
        // waits for a large text as long as it keeps coming and never takes
        // the clipboard over (SDL's reader gives up on a slow transfer and
        // then empties the desktop clipboard). Our own text SDL keeps.
        if (FBridge && FBridge->ClipboardOwner() != FOwnClipboard) {
            const std::optional<std::string> text = FBridge->ClipboardText();
            if (!text) return std::nullopt;
            return FromUtf8(*text);
        }
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        String result = FromUtf8(text);
        SDL_free(text);
        return result;
    }

    void SetDesktopClipboardText(const String& text) override {
        SDL_SetClipboardText(Utf8(text).c_str());
        if (!FBridge) return;
        // The bridge asks on a connection of its own: SDL's taking of the
        // clipboard must reach the server first, or the owner read is the
        // one before, and reading our own text later would wait for an
        // answer SDL cannot give while we wait.
        for (const auto& [window, native] : FWindows)
            if (native.Window && x11desktop::SettledXWindowId(native.Window)) break;
        FOwnClipboard = FBridge->ClipboardOwner();
    }

    void ForeignDragAnswered(DWORD effect) override {
        if (FBridge) FBridge->AnswerPosition(effect != DROPEFFECT_NONE);
    }

    void ForeignDropDone(DWORD effect) override {
        if (FBridge) FBridge->FinishDrop(effect != DROPEFFECT_NONE);
        FIncoming.reset();
    }

    bool ForeignDragOver(TPoint point, IDataObject& data, DWORD allowed, DWORD& effect) override {
        if (!FBridge) return false;
        if (FOutgoing != &data) {
            FOutgoing = &data;
            FOutgoingTypes = foreigndrag::ExportedTypes(data);
            // SDL passes on the pointer's moves outside our windows only
            // while it holds the pointer.
            SDL_CaptureMouse(SDL_TRUE);
        }
        // A move is proposed only when a copy is not allowed; a target that
        // takes a move makes the data ours to remove.
        const char* action = (allowed & DROPEFFECT_COPY) || !(allowed & DROPEFFECT_MOVE) ? "XdndActionCopy"
                                                                                           : "XdndActionMove";
        const auto taken = FBridge->SourceOver(
            point.X, point.Y, FOutgoingTypes,
            [&data](const std::string& type) { return foreigndrag::ExportedBytes(data, type); }, action);
        if (!taken) return false;
        effect = EffectOfAction(*taken) & allowed;
        return true;
    }

    DWORD ForeignDrop() override {
        EndOutgoingDrag();
        return FBridge ? EffectOfAction(FBridge->SourceDrop()) : DWORD(DROPEFFECT_NONE);
    }

    void ForeignDragLeave() override {
        EndOutgoingDrag();
        if (FBridge) FBridge->SourceLeave(true);
    }

private:
    // The pointer as the desktop has it, during a drag of ours: a move and
    // the release of a button held become input. Answers whether any did.
    bool FollowDragPointer() {
        if (!FOutgoing || !FBridge) return false;
        int x = 0, y = 0;
        const Uint32 buttons = DesktopPointer(x, y);
        bool queued = false;
        if (TPoint{x, y} != System().CursorPos) {
            Move({x, y});
            queued = true;
        }
        // SDL's report of each release is still to come, or never (see
        // GiveSwallowedPress).
        return ReleaseLetGo(buttons) || queued;
    }

    // Where the desktop has the pointer, and the buttons it holds (SDL's masks).
    Uint32 DesktopPointer(int& x, int& y) {
        unsigned held = 0;
        FBridge->Pointer(x, y, held);
        return ((held & 1) ? SDL_BUTTON_LMASK : 0) | ((held & 2) ? SDL_BUTTON_MMASK : 0) |
               ((held & 4) ? SDL_BUTTON_RMASK : 0);
    }

    // Releases each button held that `buttons` no longer holds, marking it
    // released ahead of SDL's report. Answers whether any was.
    bool ReleaseLetGo(Uint32 buttons) {
        const std::pair<Uint8, TMouseButton> pressable[] = {
            {SDL_BUTTON_LEFT, mbLeft}, {SDL_BUTTON_RIGHT, mbRight}, {SDL_BUTTON_MIDDLE, mbMiddle}};
        bool queued = false;
        for (const auto& [button, which] : pressable) {
            const Uint32 bit = SDL_BUTTON(button);
            if (!(FButtonsHeld & bit) || (buttons & bit)) continue;
            TInputEvent input;
            input.Kind = TInputEvent::TKind::ButtonUp;
            input.Button = which;
            QueueInput(input);
            FButtonsHeld &= ~bit;
            FReleasedUnreported |= bit;
            queued = true;
        }
        return queued;
    }

    // A button SDL reports held that the desktop has let go of, with no
    // release on its way: SDL's hold of the pointer ended while the button
    // was down (the desktop then reports the pointer crossing into other
    // windows, a busy program's drag falls behind, and the release goes to
    // no window of ours). The release is given where the pointer is now, so
    // that a drag (a pop-up's grip, a window's frame, a scroll box, a
    // column) ends there and keys go where they belong, not to the drag.
    // Asked once SDL's events read so far are taken and after SDL has been
    // quiet a while, when a release the desktop sent is read already; and
    // before each key, when only a release still to be read (`awaited`)
    // comes in its own turn.
    bool FollowLostRelease(Uint32 awaitedFirst = SDL_FIRSTEVENT, Uint32 awaitedLast = SDL_LASTEVENT) {
        if (!FButtonsHeld || FOutgoing || !FBridge) return false;
        int x = 0, y = 0;
        const Uint32 buttons = DesktopPointer(x, y);
        if (!(FButtonsHeld & ~buttons)) return false;
        // The desktop answered after it sent every event before: one read
        // now finds a release that was still on its way.
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, awaitedFirst, awaitedLast) > 0) return false;
        if (TPoint{x, y} != System().CursorPos) Move({x, y});
        // SDL never reads these releases: it still counts the buttons held
        // and drops the press of the next click (see GiveSwallowedPress).
        return ReleaseLetGo(buttons);
    }

    // A press the desktop sent a window of ours that SDL did not report: SDL
    // still counts the button held, as its release went to no window of ours
    // (SDL's hold of the pointer ended while the button was down; the
    // release was read from the desktop by FollowLostRelease, or during a
    // drag of ours by FollowDragPointer). The desktop's message stands in
    // for SDL's report, so that the click or the drag it starts is not lost;
    // SDL reports its release again. SDL's report of a press follows the
    // desktop's message in the same read, so the press is given when the
    // next desktop message or the end of the read comes first.
    // SDL reports nothing either about a window of ours gone by the time its
    // press is read (a busy program: the picture of a drag it has ended
    // stood under the pointer when the next press came): the press is given
    // where the desktop had the pointer, and goes to the window the program
    // shows there now; its release is read from the desktop (FollowLostRelease).
    void GiveSwallowedPress() {
        if (!FAwaitedPress) return;
        const x11desktop::TButtonPlace press = *FAwaitedPress;
        FAwaitedPress.reset();
        SDL_Window* window = NativeOfXWindow(press.Window);
        const Uint32 bit = SDL_BUTTON(press.Button);
        TInputEvent input;
        input.Button = ButtonOf(Uint8(press.Button));
        if (FButtonsHeld & bit) {
            // Its release went unread too, not yet found by FollowLostRelease:
            // it ends the earlier press where the pointer was last seen, not
            // at this press.
            input.Kind = TInputEvent::TKind::ButtonUp;
            QueueInput(input);
        }
        Move(PlacePoint(window, press));
        FReleasedUnreported &= ~bit;
        FButtonsHeld |= bit;
        input.Kind = TInputEvent::TKind::ButtonDown;
        QueueInput(input);
    }

    // Our native window with the X window `id`, if any.
    SDL_Window* NativeOfXWindow(unsigned long id) {
        for (const auto& [handle, native] : FWindows)
            if (native.Window && x11desktop::IsXWindowOf(native.Window, id)) return native.Window;
        return nullptr;
    }

    void EndOutgoingDrag() {
        if (FOutgoing) SDL_CaptureMouse(SDL_FALSE);
        FOutgoing = nullptr;
    }

    static DWORD EffectOfAction(const std::string& action) {
        if (action.empty()) return DROPEFFECT_NONE;
        if (action == "XdndActionMove") return DROPEFFECT_MOVE;
        if (action == "XdndActionLink") return DROPEFFECT_LINK;
        return DROPEFFECT_COPY; // copy, or an action of the other program's own
    }

    // Drags with other programs go through a bridge on an X connection of
    // its own (SDL's answers to them would take every drag without asking
    // our drop targets). A watcher thread wakes the event wait when the
    // bridge's connection has messages, then waits until they are read.
    void StartDragBridge() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0) return;
        for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
            SDL_EventState(type, SDL_DISABLE);
        FBridge = xdnd::TBridge::Open();
        if (!FBridge || pipe(FStopPipe) != 0) {
            FBridge.reset();
            return;
        }
        FWatcher = std::thread([this] { WatchDragBridge(); });
    }

    void StopDragBridge() {
        if (!FWatcher.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(FWatchMutex);
            FStopping = true;
        }
        FWatchCondition.notify_all();
        const char stop = 0;
        [[maybe_unused]] const auto written = write(FStopPipe[1], &stop, 1);
        FWatcher.join();
        close(FStopPipe[0]);
        close(FStopPipe[1]);
        FBridge.reset();
    }

    void WatchDragBridge() {
        for (;;) {
            pollfd watched[2] = {{FBridge->Descriptor(), POLLIN, 0}, {FStopPipe[0], POLLIN, 0}};
            if (poll(watched, 2, -1) < 0) continue;
            if (watched[1].revents) return;
            std::unique_lock<std::mutex> lock(FWatchMutex);
            const UInt64 seen = FBridgeReads;
            Wake();
            FWatchCondition.wait(lock, [&] { return FStopping || FBridgeReads != seen; });
            if (FStopping) return;
        }
    }

    // Reads the bridge's messages and queues the steps of another program's
    // drag as input; answers whether there were any.
    bool ReadDragBridge() {
        if (!FBridge) return false;
        const std::vector<xdnd::TIncomingStep> steps = FBridge->Read();
        {
            std::lock_guard<std::mutex> lock(FWatchMutex);
            ++FBridgeReads;
        }
        FWatchCondition.notify_all();
        const bool pressedElsewhere = PressedElsewhere();
        if (pressedElsewhere) {
            // SDL's reports of the pointer's way out to the press may still
            // be unread: the press brings where the pointer is.
            TInputEvent input;
            input.Kind = TInputEvent::TKind::PressElsewhere;
            int x = 0, y = 0;
            DesktopPointer(x, y);
            input.Point = {x, y};
            QueueInput(input);
        }
        for (const xdnd::TIncomingStep& step : steps) {
            TInputEvent input;
            switch (step.Kind) {
            case xdnd::TIncomingStep::TKind::Enter:
                FIncoming = foreigndrag::ImportedData(
                    step.Types, [bridge = FBridge.get()](const std::string& type) { return bridge->Fetch(type); });
                continue;
            case xdnd::TIncomingStep::TKind::Position:
                if (!FIncoming) continue;
                FIncomingPoint = {step.X, step.Y};
                input.Kind = TInputEvent::TKind::DragOver;
                break;
            case xdnd::TIncomingStep::TKind::Leave:
                input.Kind = TInputEvent::TKind::DragLeave;
                FIncoming.reset();
                break;
            case xdnd::TIncomingStep::TKind::Drop:
                if (!FIncoming) {
                    FBridge->FinishDrop(false);
                    continue;
                }
                input.Kind = TInputEvent::TKind::Drop;
                break;
            }
            input.Point = FIncomingPoint;
            input.Data = FIncoming;
            QueueInput(input);
        }
        return !steps.empty() || pressedElsewhere;
    }

    // Whether a press the bridge saw reached no window of ours. Ours are
    // told by their time, not by where the pointer is when the bridge's
    // report is read: by then a quick drag from a window of ours may have
    // left it. A window manager makes a press on another program's window
    // move the focus, which closes pop-ups by itself; a press on its frame
    // around a window of ours (the title bar, the border) or on the bare
    // desktop moves none, and without a manager no press does: there the
    // press is all there is.
    bool PressedElsewhere() {
        const std::vector<xdnd::TBridge::TPress> presses = FBridge->TakePresses();
        if (presses.empty()) return false;
        // The desktop sends a window of ours its press along with the raw
        // report, but on SDL's own connection, which the bridge's may have
        // overtaken: a round trip there first makes sure the press has
        // arrived, and one read of it finds it, if SDL has not yet.
        for (auto& [window, native] : FWindows)
            if (native.Window) {
                x11desktop::SettledXWindowId(native.Window);
                break;
            }
        SDL_PumpEvents();
        std::vector<unsigned long> ours(FOurPresses.begin(), FOurPresses.end());
        std::vector<SDL_Event> queued(
            std::max(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT)));
        queued.resize(std::max(0, SDL_PeepEvents(queued.data(), int(queued.size()), SDL_PEEKEVENT,
                                                 SDL_SYSWMEVENT, SDL_SYSWMEVENT)));
        for (const SDL_Event& event : queued)
            if (unsigned long time = 0; x11desktop::PressTime(*event.syswm.msg, time)) ours.push_back(time);
        const bool managed = WindowManagerRuns();
        return std::any_of(presses.begin(), presses.end(), [&](const xdnd::TBridge::TPress& press) {
            return std::find(ours.begin(), ours.end(), press.Time) == ours.end() &&
                   (!managed || !press.TopLevel ||
                    (HoldsTopLevel(press.TopLevel) && !InsideOurWindow({press.X, press.Y})));
        });
    }

    // Whether a point of the screen lies in one of our windows shown. A
    // manager may hold a press on them until it has seen it (to focus on a
    // click), so their own report of it can still be on its way.
    bool InsideOurWindow(TPoint point) {
        for (const auto& [window, native] : FWindows)
            if (native.Window && native.EverShown && !native.Minimized &&
                (SDL_GetWindowFlags(native.Window) & SDL_WINDOW_SHOWN) && PtInRect(native.Shown, point))
                return true;
        return false;
    }

    // Whether the top-level X window `id` is one of our windows or the
    // window manager's frame around one.
    bool HoldsTopLevel(unsigned long id) {
        for (const auto& [window, native] : FWindows)
            if (native.Window && x11desktop::TopLevelOf(native.Window) == id) return true;
        return false;
    }

    bool WindowManagerRuns() {
        for (auto& [window, native] : FWindows)
            if (native.Window) return x11desktop::WindowManagerRuns(native.Window);
        return false;
    }

    // Puts the native window where it was given. A window already there
    // is not asked to move: a window manager's move read back and given
    // again would otherwise go round once more.
    static void Place(TNativeWindow& native) {
        const TPoint at = native.Shown.TopLeft();
        int x = 0, y = 0;
        const bool there = x11desktop::ScreenOrigin(native.Window, x, y) && TPoint{x, y} == at;
        if (!there && !x11desktop::MoveTo(native.Window, at.X, at.Y))
            SDL_SetWindowPosition(native.Window, at.X, at.Y);
        native.Origin = at;
        int w = 0, h = 0;
        SDL_GetWindowSize(native.Window, &w, &h);
        const int width = std::max(native.Shown.Width(), 1), height = std::max(native.Shown.Height(), 1);
        if (w != width || h != height) SDL_SetWindowSize(native.Window, width, height);
    }

    // The desktop moved or sized a framed window (a drag of its title bar
    // or frame, a restore): the window system learns its true place, read
    // from the desktop itself. SDL's own idea of it may be a frame off. An
    // icon has no place of its own; the one it had before stays. A place
    // read while the manager animates a restore is a passing one: the
    // frame's own moves (see FollowFrames) bring the last.
    void FollowPlace(HWND window, TNativeWindow& native) {
        if (!native.Window || !native.Decorated || native.Minimized ||
            x11desktop::IconifiedByDesktop(native.Window))
            return;
        if (!native.Frame) native.Frame = x11desktop::WatchFrame(native.Window);
        int x = 0, y = 0, w = 0, h = 0;
        if (!x11desktop::ScreenOrigin(native.Window, x, y)) return;
        SDL_GetWindowSize(native.Window, &w, &h);
        const bool maximized = x11desktop::MaximizedByDesktop(native.Window);
        // Told twice (by the window and by its frame): nothing new.
        if (native.Origin == TPoint{x, y} && native.Shown == Bounds(x, y, w, h) && native.Maximized == maximized)
            return;
        native.Origin = {x, y};
        native.Shown = Bounds(x, y, w, h);
        TRect bounds;
        GetWindowRect(window, bounds);
        TInputEvent input;
        input.Kind = TInputEvent::TKind::Moved;
        input.Window = window;
        if (native.Maximized != maximized) input.Maximized = maximized;
        native.Maximized = maximized;
        input.Bounds =
            Bounds(x - native.Inner.Left, y - native.Inner.Top, w + bounds.Width() - native.Inner.Width(),
                   h + bounds.Height() - native.Inner.Height());
        // Taken against the place the window system has once it has taken
        // the reports still waiting in its queue: a place read while the
        // manager animated a restore may wait there, and the window's return
        // to where the window system has it now must follow it, or the
        // passing place stays (and clicks land by it).
        if (const TInputEvent* waiting = Waiting(window, TInputEvent::TKind::Moved)) bounds = waiting->Bounds;
        if (input.Bounds == bounds && !input.Maximized) return;
        // A report the window system never takes (the program moved the
        // window there itself meanwhile) is forgotten in time.
        if (native.FromDesktop.size() >= 16) native.FromDesktop.erase(native.FromDesktop.begin());
        native.FromDesktop.push_back(native.Shown);
        QueueInput(input);
    }

    // A frame of the window manager's moved or sized, a window of ours went
    // into a frame or out of one, or the manager made one an icon or
    // brought it back: the windows framed learn their place and state.
    void FollowFrames(const SDL_SysWMmsg& message) {
        const unsigned long configured = x11desktop::FrameConfigured(message);
        // A window restacked (raised by a manager, another program or the
        // user) takes the pop-ups that stay with it along.
        if (configured)
            for (auto& [window, native] : FWindows)
                if (native.Window &&
                    (configured == native.Frame || x11desktop::IsXWindowOf(native.Window, configured)))
                    StackOwnedPopups(window);
        for (auto& [window, native] : FWindows) {
            if (!native.Window || !native.Decorated) continue;
            if (x11desktop::Reparented(native.Window, message)) {
                native.Frame = 0;
                FollowPlace(window, native);
            } else if (x11desktop::StateChanged(native.Window, message)) {
                // Only a change of state read here tells the place anew: a
                // place read while the frame is on its way back is a passing one.
                const bool iconicChanged = FollowIconicState(window, native);
                if (iconicChanged || x11desktop::MaximizedByDesktop(native.Window) != native.Maximized)
                    FollowPlace(window, native);
            } else if (configured && configured == native.Frame) {
                FollowPlace(window, native);
            }
        }
    }

    // The last report of `kind` about `window` still waiting for the window
    // system to take it (null: none).
    static const TInputEvent* Waiting(HWND window, TInputEvent::TKind kind) {
        const TInputEvent* last = nullptr;
        for (const TInputEvent& input : System().Input)
            if (input.Kind == kind && input.Window == window) last = &input;
        return last;
    }

    // Puts the pop-ups that stay with its form (see StaysWithForm) above
    // the form together with the form's other such pop-ups, in the window
    // system's order: stacked directly above the form alone, a pop-up shown
    // or raised now would go below those shown before it (a list opened from
    // a cell below the frame around that cell).
    void StackAmongFormsPopups(HWND window) { StackOwnedPopups(FormToStackWith(window)); }

    // Puts the shown pop-ups that stay with `form` above it in the window
    // system's order, each with its own such pop-ups right above it.
    void StackOwnedPopups(HWND form) { StackPopupsAbove(form, form); }

    // Stacks the pop-ups that stay with `form` above `below`, back to front,
    // each right above the one stacked before it; answers the window the
    // next one goes above (the front one stacked, `below` when none was).
    // A pop-up already in its place is left there: restacking windows that
    // are in order changes nothing on the screen, and the desktop tells of
    // no pointer leaving one of them. Stacked front first, each right above
    // the form, every pop-up would pass below the others for a moment: a
    // pointer resting where two of them overlap would leave one for the
    // other and come back, and that move shows the hover buttons again,
    // which restacks them again, for ever.
    HWND StackPopupsAbove(HWND form, HWND below) {
        const std::vector<HWND> frontFirst = System().TopLevels;
        for (auto it = frontFirst.rbegin(); it != frontFirst.rend(); ++it) {
            const HWND window = *it;
            if (!Record(window) || window == form || !StaysWithForm(window) || FormToStackWith(window) != form)
                continue;
            TNativeWindow* native = Find(window);
            TNativeWindow* anchor = Find(below);
            if (!native || !native->Window || !anchor || !anchor->Window ||
                !(SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN))
                continue;
            x11desktop::StackAbove(native->Window, anchor->Window);
            below = StackPopupsAbove(window, window);
        }
        return below;
    }

    TNativeWindow* Find(HWND window) {
        auto found = FWindows.find(window);
        return found == FWindows.end() ? nullptr : &found->second;
    }

    // Gives the desktop's keyboard focus to a shown window: through the
    // window manager when one runs and `activate` (it also raises the
    // window), else straight (it stays where it is in the stack).
    void GiveFocus(HWND window, bool activate) {
        TNativeWindow* native = Find(window);
        if (!native || !native->Window || !(SDL_GetWindowFlags(native->Window) & SDL_WINDOW_SHOWN) ||
            x11desktop::HasInputFocus(native->Window))
            return;
        if (activate && x11desktop::WindowManagerRuns(native->Window))
            x11desktop::RequestActivation(native->Window);
        else
            x11desktop::FocusWithoutRaise(native->Window);
    }

    // The window of ours that has the desktop's keyboard focus (null: none).
    HWND FocusedWindow() {
        for (auto& [window, native] : FWindows)
            if (native.Window && (SDL_GetWindowFlags(native.Window) & SDL_WINDOW_SHOWN) &&
                x11desktop::HasInputFocus(native.Window))
                return window;
        return nullptr;
    }

    // The program's idea of where the desktop's focus is ends as the X
    // server has it, after the focus events of a batch in whatever order
    // they came and were read: a gain read once the focus had gone on is
    // dropped (FocusMovedOn), a loss may be read after the focus came back,
    // and SDL reports no gain for a focus that comes back during a grab.
    // Focus moving between two of our windows is no deactivation of the
    // program, nor is a focus handed on and back (a pop-up shown without
    // activation) by the time the events are read.
    void FollowDesktopFocus() {
        const HWND focused = FocusedWindow();
        if (focused == FReportedFocus) return;
        FReportedFocus = focused;
        if (!focused) {
            Queue(TInputEvent::TKind::AppDeactivated);
            return;
        }
        Queue(TInputEvent::TKind::AppActivated, focused);
        HandFocusOn(focused);
    }

    // A window that may not take activation got the desktop's focus anyway
    // (a desktop without a window manager focuses every window it maps; a
    // window manager focuses the owner of a modal form that is clicked):
    // the active window gets it back, keys go there, and the focus is not
    // left on nothing when a pop-up goes. A pop-up stays in front of it.
    void HandFocusOn(HWND window) {
        if (!Record(window) || (!NeverTakesFocus(window) && IsWindowEnabled(window))) return;
        HWND active = GetActiveWindow();
        if (Record(active) && active != window) GiveFocus(active, !NeverTakesFocus(window));
    }

    // The window manager made a shown window an icon or brought it back (a
    // window the program hides is neither).
    // Answers whether the state changed.
    bool FollowIconicState(HWND window, TNativeWindow& native) {
        if (!native.Window || !native.Decorated || !Record(window) || !(window->Style & WS_VISIBLE)) return false;
        // Without a window manager nothing makes a window an icon, but
        // another program may unmap it: shown by the program and taken off
        // the screen all the same, it is one until it is mapped again.
        const bool iconic = x11desktop::WindowManagerRuns(native.Window)
                                ? x11desktop::IconifiedByDesktop(native.Window)
                                : !(SDL_GetWindowFlags(native.Window) & SDL_WINDOW_SHOWN);
        if (iconic == native.Minimized) return false;
        native.Minimized = iconic;
        Queue(iconic ? TInputEvent::TKind::Minimized : TInputEvent::TKind::Restored, window);
        return true;
    }

    // The native window shows only its shape; a framed window shows its
    // inner part, so the shape moves with it.
    static void ApplyShape(const TNativeWindow& native) {
        if (!native.Window) return;
        if (!native.Shape) {
            x11desktop::Shape(native.Window, nullptr);
            return;
        }
        std::vector<TRect> rects = *native.Shape;
        const TPoint offset = native.Decorated ? native.Inner.TopLeft() : TPoint{};
        for (TRect& r : rects)
            OffsetRect(r, -offset.X, -offset.Y);
        x11desktop::Shape(native.Window, &rects);
    }

    // Makes the SDL window of a native window where it was last shown.
    void MakeWindow(TNativeWindow& native) {
        if (!native.AlphaVisual.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, native.AlphaVisual.c_str());
        native.Exposed = false;
        native.Window = SDL_CreateWindow(native.Title.c_str(), native.Shown.Left, native.Shown.Top,
                                         std::max(native.Shown.Width(), 1), std::max(native.Shown.Height(), 1),
                                         native.Flags);
        if (!native.AlphaVisual.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
        if (!native.Window) throw EWindowingError(u"SDL cannot make a window: " + FromUtf8(SDL_GetError()));
        native.Origin = native.Shown.TopLeft();
        if (native.Shape) ApplyShape(native);
        if (native.Alpha != 255) SDL_SetWindowOpacity(native.Window, float(native.Alpha) / 255.0f);
        if (native.Decorated) x11desktop::KeepPlaceWhenFramed(native.Window);
        // SDL selects its own events on the root window as it makes one.
        x11desktop::WatchTopLevels(native.Window);
        if (FBridge) FBridge->AcceptDropsOn(x11desktop::SettledXWindowId(native.Window));
    }

    HWND WindowOf(Uint32 id) {
        SDL_Window* sdl = SDL_GetWindowFromID(id);
        for (auto& [window, native] : FWindows)
            if (native.Window && native.Window == sdl) return window;
        return nullptr;
    }

    void PresentAll(HWND window) {
        if (cairo_surface_t* surface = WindowSurface(window))
            Present(
                window, surface,
                Rect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
    }

    // A point of a native window's own on the screen, by where the desktop
    // last put the window.
    TPoint ScreenPoint(Uint32 id, int x, int y) {
        if (TNativeWindow* native = Find(WindowOf(id))) return {native->Origin.X + x, native->Origin.Y + y};
        SDL_Window* sdl = SDL_GetWindowFromID(id);
        int wx = 0, wy = 0;
        if (sdl) SDL_GetWindowPosition(sdl, &wx, &wy);
        return {wx + x, wy + y};
    }

    // Where a button went down or up: where the desktop says the pointer
    // was. SDL gives the last place it saw inside the window, which is stale
    // when the pointer left the window before SDL held it (a drag to
    // another program's window read late on a busy machine). SDL names no
    // window at all when the pointer left ours without SDL's hold (a drag
    // of a program without the keyboard): the desktop's window counts then.
    TPoint ButtonPoint(const SDL_MouseButtonEvent& button) {
        const std::optional<x11desktop::TButtonPlace> place = FButtonPlace;
        FButtonPlace.reset();
        SDL_Window* window = SDL_GetWindowFromID(button.windowID);
        if (place && !window) window = NativeOfXWindow(place->Window);
        if (!place || !window || !x11desktop::IsXWindowOf(window, place->Window))
            return ScreenPoint(button.windowID, button.x, button.y);
        return PlacePoint(window, *place);
    }

    // The screen point of the desktop's message about a button on `window`
    // (null: a window of ours gone since). A framed window's place is the
    // desktop's, which the program learns late: the point in the window
    // counts. A window the program places itself (a pop-up, a drag's
    // picture following the pointer) may stand elsewhere by now than when
    // the button went, or be gone: the desktop's own screen point counts.
    TPoint PlacePoint(SDL_Window* window, const x11desktop::TButtonPlace& place) {
        const TNativeWindow* native = window ? Find(WindowOf(SDL_GetWindowID(window))) : nullptr;
        if (native && native->Decorated) return ScreenPoint(SDL_GetWindowID(window), place.X, place.Y);
        return {place.RootX, place.RootY};
    }

    static TMouseButton ButtonOf(Uint8 button) {
        return button == SDL_BUTTON_RIGHT ? mbRight : (button == SDL_BUTTON_MIDDLE ? mbMiddle : mbLeft);
    }

    void Queue(TInputEvent::TKind kind, HWND window = nullptr) {
        TInputEvent input;
        input.Kind = kind;
        input.Window = window;
        QueueInput(input);
    }

    void Move(TPoint point, bool elsewhere = false) {
        FQueuedPoint = point;
        TInputEvent input;
        input.Kind = TInputEvent::TKind::MouseMove;
        input.Point = point;
        input.Elsewhere = elsewhere;
        QueueInput(input);
    }

    // The pointer left `native`: for another window of ours (whose entry
    // SDL reports next), another program's window or the bare desktop.
    void PointerLeft(const TNativeWindow& native) {
        std::vector<SDL_Window*> ours;
        for (const auto& [window, each] : FWindows)
            if (each.Window) ours.push_back(each.Window);
        int x = 0, y = 0;
        bool onOurs = true;
        if (!x11desktop::PointerPlace(native.Window, ours, x, y, onOurs)) SDL_GetGlobalMouseState(&x, &y);
        Move({x, y}, !onOurs);
    }

    // SDL reads the keyboard's state when a window of ours gets the focus and
    // reports a modifier found held as pressed right then, ahead of the keys
    // still on their way to it that were pressed before the modifier (read
    // late, "Page Up, Alt+Up" came as Alt, Page Up, Alt, Up, and Page Up went
    // with Alt). Such a press is held back to the end of the batch: when the
    // modifier's own press (a repeat to SDL) follows in it, the press counts
    // there; else the modifier was held before the focus came, and the press
    // goes where SDL reported it.
    bool HoldFocusPress(const SDL_Event& event, TInputEvent& input) {
        const SDL_Scancode scan = event.key.keysym.scancode;
        const bool modifier = scan >= SDL_SCANCODE_LCTRL && scan <= SDL_SCANCODE_RGUI;
        if (event.type != SDL_KEYDOWN) return false;
        if (modifier && FAfterFocusGained && !event.key.repeat) {
            input.Time = detail::Now();
            FFocusPresses.push_back({scan, System().Input.size(), input});
            return true;
        }
        FAfterFocusGained = false;
        auto held = std::find_if(FFocusPresses.begin(), FFocusPresses.end(),
                                 [&](const TFocusPress& press) { return press.Scancode == scan; });
        if (held != FFocusPresses.end() && event.key.repeat) FFocusPresses.erase(held);
        return false;
    }

    void PlaceFocusPresses() {
        auto& queue = System().Input;
        for (auto press = FFocusPresses.rbegin(); press != FFocusPresses.rend(); ++press)
            queue.insert(queue.begin() + std::ptrdiff_t(press->Position), press->Input);
        FFocusPresses.clear();
    }

    void Translate(const SDL_Event& event, bool& lostFocus, bool& gainedFocus) {
        // The desktop's own copy of each message (a key's too) comes just
        // before SDL's: it is no input of its own.
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP && event.type != SDL_WINDOWEVENT &&
            event.type != SDL_SYSWMEVENT)
            FAfterFocusGained = false;
        // The desktop's message about a button comes just before SDL's report of it.
        if (event.type != SDL_SYSWMEVENT && event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
            FButtonPlace.reset();
        switch (event.type) {
        case SDL_MOUSEMOTION:
            Move(ScreenPoint(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A press starts SDL's report of the button afresh; a release
            // already read from the desktop is not given twice.
            const Uint32 bit = SDL_BUTTON(event.button.button);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                if (FAwaitedPress && FAwaitedPress->Button == event.button.button) FAwaitedPress.reset();
                FReleasedUnreported &= ~bit;
                FButtonsHeld |= bit;
            } else {
                FButtonsHeld &= ~bit;
                if (FReleasedUnreported & bit) {
                    FReleasedUnreported &= ~bit;
                    break;
                }
            }
            // The pointer goes where the button went only when it is not
            // there yet: a move to where it already is would reach the
            // window under it as a drag with the button held (a click on a
            // cell that scrolled into view on the press would select the
            // cell scrolled under the pointer on the release).
            if (const TPoint At = ButtonPoint(event.button); FQueuedPoint != At) Move(At);
            TInputEvent input;
            input.Kind = event.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::TKind::ButtonDown
                                                           : TInputEvent::TKind::ButtonUp;
            input.Button = ButtonOf(event.button.button);
            QueueInput(input);
            break;
        }
        case SDL_MOUSEWHEEL: {
            TInputEvent input;
            input.Kind = TInputEvent::TKind::Wheel;
            input.Horizontal = event.wheel.x != 0 && event.wheel.y == 0;
            Integer steps = input.Horizontal ? event.wheel.x : event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            input.Delta = steps * WHEEL_DELTA;
            QueueInput(input);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Integer key = VirtualKeyOf(event.key.keysym.sym, event.key.keysym.scancode);
            if (!key) break;
            TInputEvent input;
            input.Kind = event.type == SDL_KEYDOWN ? TInputEvent::TKind::KeyDown : TInputEvent::TKind::KeyUp;
            input.VirtualKey = key;
            input.Extended = event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
            // Printable characters arrive as text input; with Ctrl or Alt held they do not.
            bool chord = event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT);
            if (TypesText(key) && !chord) input.Text = String();
            // A drag whose release went to no window of ours ends before
            // the key: Escape typed after it must not cancel it (a pop-up's
            // grip would put the old size back and keep the pop-up open).
            FollowLostRelease(SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP);
            if (!HoldFocusPress(event, input)) QueueInput(input);
            break;
        }
        case SDL_TEXTINPUT: {
            TInputEvent input;
            input.Kind = TInputEvent::TKind::Text;
            input.Text = FromUtf8(event.text.text);
            QueueInput(input);
            break;
        }
        case SDL_SYSWMEVENT:
            // SDL did not report the press of the desktop's last message.
            GiveSwallowedPress();
            if (x11desktop::FocusChanged(*event.syswm.msg)) FDesktopFocusEvent = true;
            FollowFrames(*event.syswm.msg);
            if (x11desktop::TopLevelRestacked(*event.syswm.msg)) KeepStayOnTopFormsAbove();
            if (x11desktop::TButtonPlace place; x11desktop::ButtonPlace(*event.syswm.msg, place)) {
                FButtonPlace = place;
                if (place.Pressed && place.Button >= 1 && place.Button <= 3) FAwaitedPress = place;
            }
            if (unsigned long time = 0; x11desktop::PressTime(*event.syswm.msg, time)) {
                if (FOurPresses.size() == OurPressesKept) FOurPresses.pop_front();
                FOurPresses.push_back(time);
            }
            break;
        case SDL_WINDOWEVENT: {
            HWND window = WindowOf(event.window.windowID);
            if (!window) break;
            TNativeWindow& native = FWindows[window];
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                Queue(TInputEvent::TKind::Close, window);
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Only the desktop's own frame moves or sizes a window; the
                // others are placed by the program alone, and reports about
                // them may be stale.
                FollowPlace(window, native);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                native.Exposed = true;
                detail::PresentExposed(window);
                break;
            case SDL_WINDOWEVENT_LEAVE:
                // SDL's last report before the pointer left puts it on the
                // window's edge (it keeps its reports inside the window):
                // the program would think it rests there, over whatever the
                // edge holds. Where it really is, as the X server has it:
                // SDL's global state may be an old one, from before a
                // minimise. A held button keeps its window's reports (a
                // drag goes on outside).
                if (FButtonsHeld == 0) PointerLeft(native);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_SHOWN:
                // Unmapped (hidden, or an icon): nothing drawn shows until
                // the desktop exposes it again.
                if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    native.Exposed = false;
                FollowIconicState(window, native);
                FollowPlace(window, native);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                FAfterFocusGained = true;
                // Read late, after the focus went on: acting on it would
                // take the focus back, and the two windows would pass it to
                // and fro for ever.
                if (x11desktop::FocusMovedOn(native.Window)) break;
                gainedFocus = true;
                FReportedFocus = window;
                Queue(TInputEvent::TKind::AppActivated, window);
                HandFocusOn(window);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A pop-up handing the focus on is no deactivation.
                if (!Record(window) || !NeverTakesFocus(window)) lostFocus = true;
                break;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }

    std::map<HWND, TNativeWindow> FWindows;
    // Modifier presses reported on the focus's arrival, held back in this
    // batch, each with its place in the input queue.
    struct TFocusPress {
        SDL_Scancode Scancode;
        size_t Position;
        TInputEvent Input;
    };
    std::vector<TFocusPress> FFocusPresses;
    bool FAfterFocusGained = false; // only such presses read since a window got the focus
    // The window the program was last told has the desktop's focus (an
    // activation queued), null after a deactivation; see FollowDesktopFocus.
    HWND FReportedFocus = nullptr;
    bool FDesktopFocusEvent = false; // the X server's focus moved in this batch, whether SDL says so or not
    std::map<Integer, SDL_Cursor*> FCursors;
    Uint32 FWakeEvent = 0;

    // Drags with other programs.
    std::unique_ptr<xdnd::TBridge> FBridge;
    // The window SDL owns the desktop clipboard with, since we last set it.
    unsigned long FOwnClipboard = 0;
    std::thread FWatcher;
    int FStopPipe[2] = {-1, -1};
    std::mutex FWatchMutex;
    std::condition_variable FWatchCondition;
    bool FStopping = false;
    UInt64 FBridgeReads = 0;
    std::shared_ptr<IDataObject> FIncoming; // what another program's drag over us offers
    TPoint FIncomingPoint;                  // where it was last
    IDataObject* FOutgoing = nullptr;       // our drag over other programs' windows
    static constexpr Integer DragPointerMilliseconds = 40;
    static constexpr Integer HeldButtonMilliseconds = 100;
    Uint32 FButtonsHeld = 0;        // as SDL reported them (and the desktop, during a drag)
    Uint32 FReleasedUnreported = 0; // buttons released as read from the desktop, SDL's report to come
    // The desktop's message of a press, until SDL reports the press.
    std::optional<x11desktop::TButtonPlace> FAwaitedPress;
    // The desktop's message about the button SDL reports next.
    std::optional<x11desktop::TButtonPlace> FButtonPlace;
    // Where the last pointer move queued put the pointer.
    std::optional<TPoint> FQueuedPoint;
    // The server times of the last presses our windows had (see PressedElsewhere).
    std::deque<unsigned long> FOurPresses;
    static constexpr std::size_t OurPressesKept = 16;
    std::vector<std::string> FOutgoingTypes;
};

} // namespace

std::unique_ptr<TWindowBackend> CreateSdlBackend() {
    return std::make_unique<TSdlBackend>();
}
