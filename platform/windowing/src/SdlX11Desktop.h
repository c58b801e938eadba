#pragma once
// What the SDL2 backend asks of an X desktop where SDL has no call for it:
// whether a window manager runs, the keyboard focus without raising, the
// manager's activation request, dialog windows, and the iconic state the
// desktop gave a window. On any other video driver every answer is "no"
// and every request does nothing.

#include "graphics/Rect.h"

#include <string>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace x11desktop {

// Whether a window manager manages the screen of `window`
// (_NET_SUPPORTING_WM_CHECK on the root window).
bool WindowManagerRuns(SDL_Window* window);
// Whether `window` has the X keyboard focus.
bool HasInputFocus(SDL_Window* window);
// Asks the window manager to frame `window` where it is (static gravity):
// its client area stays at the place the program gave it, the frame
// around it, so the program's idea of where its windows are stays true.
void KeepPlaceWhenFramed(SDL_Window* window);
// Whether the X keyboard focus is no longer on `window` (false when that
// cannot be told: not an X window).
bool FocusMovedOn(SDL_Window* window);
// Whether a desktop message says the X keyboard focus moved (FocusIn or
// FocusOut on any window, grabs too: SDL reports none of those).
bool FocusChanged(const SDL_SysWMmsg& message);
// Gives `window` the X keyboard focus without raising it (when it is mapped).
void FocusWithoutRaise(SDL_Window* window);
// Shows `window` (SDL_ShowWindow) while the window that has the X keyboard
// focus keeps it (one of the program's or another program's). Without a
// window manager, where SDL gives the focus to every window it maps, the
// focus never visibly leaves that window: no key pressed meanwhile reaches
// the shown window, and SDL never hears of the focus passing (it would let
// go of the keys held, an Alt among them). A window manager is asked not to
// focus the window as it maps it (_NET_WM_USER_TIME 0).
void ShowKeepingFocus(SDL_Window* window);
// Puts `window` above its siblings without asking the window manager to
// activate it (a window in the manager's hands is raised by the manager,
// which the request reaches instead).
void RaiseAlone(SDL_Window* window);
// Stacks `window` (one out of the window manager's hands) directly above
// `anchor`, or above the manager's frame around it: whatever covers the
// anchor then covers it too. Nothing when either is not an X window.
void StackAbove(SDL_Window* window, SDL_Window* anchor);
// Follows the top-level windows of the screen of `window`, every
// program's: their mapping and restacking come as desktop messages from
// now on (see TopLevelRestacked), until someone on the same connection
// selects other events of the root window.
void WatchTopLevels(SDL_Window* window);
// Whether a desktop message says a top-level window of the screen was
// mapped or restacked (reported to the root window).
bool TopLevelRestacked(const SDL_SysWMmsg& message);
// Whether a window of the ordinary layer stands above `window` among the
// top-level windows: one that shows, is in a window manager's hands
// (override-redirect pop-ups and menus are not), is not marked to stay
// above others (_NET_WM_STATE_ABOVE) and is not one of `keptAbove` (X ids
// of windows the caller keeps above the others).
bool OrdinaryWindowAbove(SDL_Window* window, const std::vector<unsigned long>& keptAbove);
// Marks `window`, shown on a desktop without a window manager, one that
// stays above ordinary windows (_NET_WM_STATE_ABOVE), so that another
// program keeping its own windows above the others leaves it be.
void MarkKeptAbove(SDL_Window* window);
// Asks the window manager to activate `window` (_NET_ACTIVE_WINDOW): it
// comes back from an icon, goes to the front and gets the focus.
void RequestActivation(SDL_Window* window);
// Marks `window` a dialog of the window it is transient for
// (_NET_WM_WINDOW_TYPE_DIALOG); takes effect when it is next mapped.
void MarkAsDialog(SDL_Window* window);
// Marks `window` the drop-down list of the window it is transient for
// (_NET_WM_WINDOW_TYPE_DROPDOWN_MENU), for the window manager and a
// compositor; it stays managed, so the manager still gives it the keyboard.
// Takes effect when it is next mapped.
void MarkAsDropDown(SDL_Window* window);
// Whether the desktop made `window` an icon (WM_STATE Iconic or
// _NET_WM_STATE_HIDDEN).
bool IconifiedByDesktop(SDL_Window* window);
// Whether the desktop maximised `window` (_NET_WM_STATE both ways).
bool MaximizedByDesktop(SDL_Window* window);
// Takes `window` off the desktop for good: a window the manager holds as an
// icon is not mapped, so unmapping it alone leaves it to come back when
// the manager restores its group (ICCCM: a synthetic unmap to the root).
void Withdraw(SDL_Window* window);

// Where the top-left of `window` stands on the screen, as the X server has
// it now (framed by a window manager or not; on another video driver, as
// SDL has it); false when an X window is not viewable (an icon, hidden).
bool ScreenOrigin(SDL_Window* window, int& x, int& y);
// Where the pointer is on the screen, as the X server has it now (SDL's
// own answer may be an old one), and whether it is on one of `ours` (on
// their top-level X windows or frames): not so over another program's
// window or the bare desktop, even where one of ours lies beneath. False
// when `window` is not an X window.
bool PointerPlace(SDL_Window* window, const std::vector<SDL_Window*>& ours, int& x, int& y, bool& onOurs);
// Moves `window` so that its own top-left (not its frame's) stands at x, y
// of the screen; false when it is not an X window. SDL's own move takes the
// frame off first, which puts a window that keeps its place when framed
// (see KeepPlaceWhenFramed) a frame too high and left.
bool MoveTo(SDL_Window* window, int x, int y);

// Whether a window manager holds `window` in a frame of its own (its X
// parent is not the root window): shown or an icon, the manager keeps its
// place. False when it is not an X window.
bool Framed(SDL_Window* window);
// The X id of the child of the root window that holds `window`: the window
// manager's frame around it, or the window itself when it is not framed;
// 0 when it is not an X window (or the server no longer knows it).
unsigned long TopLevelOf(SDL_Window* window);
// Follows the window manager's frame around `window` (its ancestor that is
// a child of the root window): its moves come as desktop messages from now
// on (see FrameConfigured). Answers the frame's X id; 0 when the window is
// not framed or not an X window.
unsigned long WatchFrame(SDL_Window* window);
// The X window a desktop message says was moved or sized itself (a
// ConfigureNotify); 0 for any other message.
unsigned long FrameConfigured(const SDL_SysWMmsg& message);
// Whether a desktop message says `window` was put into a frame or out of
// one (a ReparentNotify).
bool Reparented(SDL_Window* window, const SDL_SysWMmsg& message);
// Whether a desktop message says the window manager changed the state it
// keeps of `window` (WM_STATE or _NET_WM_STATE: an icon or not). A manager
// may change it after the window is mapped again, when SDL's report of the
// window shown has come and gone.
bool StateChanged(SDL_Window* window, const SDL_SysWMmsg& message);
// Where the pointer stood when a desktop message about a button's press or
// release was sent: the X window the message went to and the place in it
// (possibly outside it). SDL reports a button where it last saw the pointer
// inside the window, which is not where the button went up when the pointer
// left meanwhile without SDL's hold.
struct TButtonPlace {
    unsigned long Window = 0;
    int X = 0, Y = 0;         // in the window
    int RootX = 0, RootY = 0; // on the screen
    unsigned Button = 0; // X's number
    bool Pressed = false;
};
// False for any other message.
bool ButtonPlace(const SDL_SysWMmsg& message, TButtonPlace& place);
// The server time of a button press the message reports (the wheel's
// too); false for any other message.
bool PressTime(const SDL_SysWMmsg& message, unsigned long& time);
// Whether `id` is the X window of `window`.
bool IsXWindowOf(SDL_Window* window, unsigned long id);

// Shapes `window`: only `rects` (window coordinates) show and take the
// pointer; none shows all of it again. Nothing on another video driver.
void Shape(SDL_Window* window, const std::vector<TRect>* rects);

// The X id of `window` (0: not an X window), once every request SDL made
// about it has reached the server: another connection's changes to the
// window come after SDL's own (SDL removes the drag-protocol marks when it
// makes a window without drops).
unsigned long SettledXWindowId(SDL_Window* window);

// Whether a compositing manager composes the screen of `window`
// (_NET_WM_CM_S<screen> has an owner): windows of a visual with alpha then
// show each pixel with its own alpha over what lies beneath.
bool CompositorRuns(SDL_Window* window);
// A 32-bit TrueColor visual (one with alpha) of the screen of `window`, as
// SDL's visual hint takes it; empty when there is none.
std::string AlphaVisual(SDL_Window* window);
// Whether `window` was made with a visual with alpha.
bool HasAlpha(SDL_Window* window);

} // namespace x11desktop
