// Window classes and records: creation, destruction, the tree, styles,
// visibility, placement and z-order.

#include "WindowSystem.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"
#include "windowing/Focus.h"
#include "windowing/SystemMetrics.h"
#include "windowing/ToolTips.h"

#include <algorithm>

using namespace winapi;

namespace {

// The list that holds the window's place in the z-order, its front being the top. A child must
// still have its Parent, so this may not be called once DestroyPhaseTwo has cleared it.
std::vector<HWND>& SiblingList(HWND window) {
    return IsTopLevel(*window) ? System().TopLevels : window->Parent->Children;
}

void Unlink(HWND window) {
    auto& list = SiblingList(window);
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// Inserts a top-level window at the front of its band (topmost or not).
void InsertTopLevelAtFront(HWND window) {
    // Topmost windows form the front part of TopLevels, and others go in just behind them:
    // inserting B into T1, T2, A gives T1, T2, B, A. The band is read from ExStyle, so that must
    // be right before the call.
    auto& list = System().TopLevels;
    bool topmost = window->ExStyle & WS_EX_TOPMOST;
    auto at = list.begin();
    if (!topmost)
        while (at != list.end() && ((*at)->ExStyle & WS_EX_TOPMOST))
            ++at;
    list.insert(at, window);
}

void InsertTopLevelAtBack(HWND window) {
    auto& list = System().TopLevels;
    if (window->ExStyle & WS_EX_TOPMOST) {
        auto at = list.begin();
        while (at != list.end() && ((*at)->ExStyle & WS_EX_TOPMOST))
            ++at;
        list.insert(at, window);
    } else {
        list.push_back(window);
    }
}

// Puts owned windows back above their owners after the owner moved up.
void RaiseOwnedAbove(HWND owner) {
    auto& list = System().TopLevels;
    std::vector<HWND> owned;
    for (HWND w : list)
        if (w->Owner == owner) owned.push_back(w);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        HWND w = *it;
        auto ownerAt = std::find(list.begin(), list.end(), owner);
        auto at = std::find(list.begin(), list.end(), w);
        if (at > ownerAt) {
            // Erasing invalidates iterators into the vector, so the owner is looked up again
            // before inserting.
            list.erase(at);
            // Not above topmost windows unless topmost itself.
            ownerAt = std::find(list.begin(), list.end(), owner);
            list.insert(ownerAt, w);
        }
        RaiseOwnedAbove(w);
    }
}

void ApplyZOrder(HWND window, HWND insertAfter) {
    bool top = IsTopLevel(*window);
    if (top) {
        // The style bit changes before the window is inserted, since the insert helpers choose the
        // band by it. Child windows have no bands and keep their bits.
        if (insertAfter == HWND_TOPMOST)
            window->ExStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST)
            window->ExStyle &= ~WS_EX_TOPMOST;
    }
    auto& list = SiblingList(window);
    Unlink(window);
    if (insertAfter == HWND_BOTTOM) {
        if (top)
            InsertTopLevelAtBack(window);
        else
            list.push_back(window);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
               !Record(insertAfter) || insertAfter == window) {
        // An unknown handle or the window itself as reference also leads here, to the front of the
        // band.
        if (top)
            InsertTopLevelAtFront(window);
        else
            list.insert(list.begin(), window);
    } else {
        // Directly below the reference: with A, B, C, placing C after A gives A, C, B. A reference
        // that is no sibling sends the window to the end.
        auto at = std::find(list.begin(), list.end(), insertAfter);
        list.insert(at == list.end() ? list.end() : at + 1, window);
    }
    if (top) {
        RaiseOwnedAbove(window);
        Backend().WindowRaised(window);
    }
}

void DestroyPhaseOne(HWND window) {
    // Set before WM_DESTROY goes out, so a handler that calls DestroyWindow on the same window
    // gets true at once and does not start a second round.
    window->Destroying = true;
    Send(window, WM_DESTROY);
    // Parents hear WM_DESTROY before their children. The copy and the Record check are needed
    // because handlers may destroy or move children while the loop runs.
    for (HWND child : std::vector<HWND>(window->Children))
        if (Record(child)) DestroyPhaseOne(child);
}

void DestroyPhaseTwo(HWND window) {
    // Here the children go first, so a window gets WM_NCDESTROY when its children are already
    // gone. Each child takes itself out of Children, hence the copy.
    for (HWND child : std::vector<HWND>(window->Children))
        if (Record(child)) DestroyPhaseTwo(child);
    Send(window, WM_NCDESTROY);
    auto& system = System();
    detail::DropWindowTimers(window);
    system.DropTargets.erase(window);
    detail::ForgetClipboardWindow(window);
    detail::ForgetWindow(window);
    if (IsTopLevel(*window)) system.BackendPtr->WindowDestroyed(window);
    // Needs Parent to find the list, so it has to come before Parent is cleared.
    Unlink(window);
    if (!IsTopLevel(*window))
        window->Parent = nullptr; // the record stays until collected; keep no link into the tree
    detail::ReleaseSurface(*window);
    system.Live.erase(window);
    // The record only moves to the graveyard, because callers further up the stack may still hold
    // the handle; DestroyWindow calls CollectGarbage once it is done.
    system.Graveyard.emplace_back(window);
}

} // namespace

namespace winapi {

ATOM RegisterClass(const WNDCLASS& windowClass) {
    if (windowClass.lpszClassName.empty() || !windowClass.lpfnWndProc) return 0;
    auto& system = System();
    // Class names are compared without regard to case, so each lookup goes through the upper-case
    // key. A name already taken gives 0 and leaves the existing class unchanged.
    String key = UpperCase(windowClass.lpszClassName);
    if (system.Classes.count(key)) return 0;
    auto record = std::make_shared<TWindowClassRecord>();
    record->Info = windowClass;
    record->Atom = ATOM(detail::RegisterAtom(windowClass.lpszClassName));
    system.Classes.emplace(key, record);
    return record->Atom;
}

bool UnregisterClass(const String& className) {
    auto& system = System();
    String key = UpperCase(className);
    auto found = system.Classes.find(key);
    if (found == system.Classes.end()) return false;
    for (HWND window : system.Live)
        if (window->Class == found->second) return false; // windows of the class still exist
    system.Classes.erase(found);
    return true;
}

bool GetClassInfo(const String& className, WNDCLASS& windowClass) {
    auto& system = System();
    auto found = system.Classes.find(UpperCase(className));
    if (found == system.Classes.end()) return false;
    windowClass = found->second->Info;
    return true;
}

Integer GetClassName(HWND window, String& className) {
    if (!Record(window)) return 0;
    className = window->Class->Info.lpszClassName;
    return Integer(className.size());
}

DWORD GetClassLong(HWND window, Integer index) {
    if (!Record(window) || index != GCL_STYLE) return 0;
    return window->Class->Info.style;
}

DWORD SetClassLong(HWND window, Integer index, DWORD value) {
    if (!Record(window) || index != GCL_STYLE) return 0;
    DWORD old = window->Class->Info.style;
    // The record is shared by the windows of the class, so the new style applies to them all.
    window->Class->Info.style = value;
    return old;
}

HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style, Integer x,
                    Integer y, Integer width, Integer height, HWND parent, NativeInt id, void* param) {
    auto& system = System();
    auto found = system.Classes.find(UpperCase(className));
    // The common controls' classes are there without being registered.
    if (found == system.Classes.end() && SameText(className, TOOLTIPS_CLASS)) {
        InitCommonControls();
        found = system.Classes.find(UpperCase(className));
    }
    if (found == system.Classes.end()) return nullptr;
    // A tip is a topmost tool window that never takes activation, whatever
    // its maker asked for.
    if (SameText(className, TOOLTIPS_CLASS)) exStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    bool child = style & WS_CHILD;
    if (parent && !Record(parent)) return nullptr;
    if (child && !parent) return nullptr;

    auto* window = new TWindowRecord;
    window->Class = found->second;
    window->Text = windowName;
    // Visibility is held back until creation has finished, so ShowWindow at the end finds a hidden
    // window and sends WM_SHOWWINDOW. The CREATESTRUCT still carries the style as asked for.
    window->Style = style & ~WS_VISIBLE;
    window->ExStyle = exStyle;
    window->Proc = found->second->Info.lpfnWndProc;
    window->Id = id;
    window->Rect = Bounds(x, y, std::max(width, 0), std::max(height, 0));
    if (child) {
        window->Parent = parent;
        parent->Children.insert(parent->Children.begin(), window);
    } else {
        // An owner is a top-level window: if a child is passed as parent, the root above it
        // becomes the owner.
        window->Owner = parent ? TopLevelOf(parent) : nullptr;
        InsertTopLevelAtFront(window);
    }
    // The window is linked and live before its first message, so a WM_NCCREATE handler can already
    // use the handle with the other functions.
    system.Live.insert(window);
    if (!child) system.BackendPtr->WindowCreated(window);

    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.id = id;
    create.hwndParent = parent;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = style;
    create.dwExStyle = exStyle;
    create.lpszName = windowName;
    create.lpszClass = className;
    // Zero from WM_NCCREATE refuses the window, whereas WM_CREATE below refuses with -1. Either
    // way DestroyWindow takes it apart and the caller gets null.
    if (!Send(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        DestroyWindow(window);
        return nullptr;
    }
    detail::RecalcClient(window);
    // Only now is the client area known, so the backend is told the placement after WindowCreated.
    if (!child && Record(window)) system.BackendPtr->WindowMoved(window, window->Rect, window->Client);
    if (Send(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (!Record(window)) return nullptr; // destroyed by its own creation handler
    window->Created = true;
    Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(window->Client.Width(), window->Client.Height()));
    Send(window, WM_MOVE, 0,
         MAKELPARAM(window->Rect.Left + window->Client.Left, window->Rect.Top + window->Client.Top));
    if (Record(window) && (style & WS_VISIBLE)) ShowWindow(window, child ? SW_SHOWNA : SW_SHOW);
    return Record(window);
}

bool DestroyWindow(HWND window) {
    if (!Record(window)) return false;
    if (window->Destroying) return true;
    auto& system = System();
    ++system.DispatchDepth; // keep records of the tree alive until the end
    // Owned windows go first, as on the platform.
    for (HWND other : std::vector<HWND>(system.TopLevels))
        if (Record(other) && other->Owner == window) DestroyWindow(other);
    // Hiding first lets SetWindowPos invalidate the uncovered area and call WindowHidden while the
    // window is still in the tree.
    if (Record(window) && (window->Style & WS_VISIBLE))
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (Record(window)) {
        DestroyPhaseOne(window);
        DestroyPhaseTwo(window);
    }
    --system.DispatchDepth;
    CollectGarbage();
    return true;
}

bool IsWindow(HWND window) {
    return Record(window) != nullptr;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!procedure) return 0;
    return procedure(window, message, wParam, lParam);
}

LONG_PTR GetWindowLongPtr(HWND window, Integer index) {
    if (!Record(window)) return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->Proc);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(IsTopLevel(*window) ? window->Owner : window->Parent);
    case GWLP_ID:
        return window->Id;
    case GWL_STYLE:
        return LONG_PTR(window->Style);
    case GWL_EXSTYLE:
        return LONG_PTR(window->ExStyle);
    case GWLP_USERDATA:
        return window->UserData;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, Integer index, LONG_PTR value) {
    if (!Record(window)) return 0;
    LONG_PTR old = GetWindowLongPtr(window, index);
    switch (index) {
    case GWLP_WNDPROC:
        // Zero is ignored, so this call cannot leave a window without a procedure.
        if (value) window->Proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HWNDPARENT:
        if (IsTopLevel(*window)) {
            HWND owner = reinterpret_cast<HWND>(value);
            window->Owner = Record(owner) ? TopLevelOf(owner) : nullptr;
        }
        break;
    case GWLP_ID:
        window->Id = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        STYLESTRUCT change{DWORD(old), DWORD(value)};
        if (index == GWL_STYLE) {
            // Whether a window is a child is fixed at creation.
            change.styleNew = (change.styleNew & ~WS_CHILD) | (window->Style & WS_CHILD);
        } else {
            // Topmost follows SetWindowPos only.
            change.styleNew = (change.styleNew & ~WS_EX_TOPMOST) | (window->ExStyle & WS_EX_TOPMOST);
        }
        // The handler may edit styleNew, and what it leaves there is stored. Nothing is laid out
        // again here: a change of frame styles needs a SetWindowPos with SWP_FRAMECHANGED to reach
        // the client area.
        Send(window, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&change));
        if (!Record(window)) return old;
        (index == GWL_STYLE ? window->Style : window->ExStyle) = change.styleNew;
        Send(window, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&change));
        break;
    }
    case GWLP_USERDATA:
        window->UserData = value;
        break;
    default:
        return 0;
    }
    return old;
}

bool SetWindowText(HWND window, const String& text) {
    if (!Record(window)) return false;
    // lParam carries the address of a String, not of a character array, so a procedure handling
    // WM_SETTEXT or WM_GETTEXT must read it as such.
    return Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text)) != 0;
}

String GetWindowText(HWND window) {
    if (!Record(window)) return String();
    String text;
    Send(window, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
    return text;
}

HWND GetParent(HWND window) {
    if (!Record(window)) return nullptr;
    return IsTopLevel(*window) ? window->Owner : window->Parent;
}

HWND SetParent(HWND window, HWND newParent) {
    if (!Record(window) || !Record(newParent) || IsTopLevel(*window)) return nullptr;
    // Refuses a parent inside the window's own subtree, which would close the tree into a loop.
    if (newParent == window || IsChild(window, newParent)) return nullptr;
    HWND old = window->Parent;
    if (old == newParent) return old;
    bool visible = IsShownChain(window);
    // Must run before Unlink and the change of Parent, since the root to repaint is found through
    // the old parent.
    if (visible) detail::InvalidateExposedArea(TopLevelOf(window), SurfaceRect(window));
    Unlink(window);
    window->Parent = newParent;
    newParent->Children.insert(newParent->Children.begin(), window);
    // The focus stays where it is; capture and tracking follow the window.
    if (IsShownChain(window)) detail::InvalidateAfterShow(window);
    return old;
}

HWND GetAncestor(HWND window, UINT kind) {
    if (!Record(window)) return nullptr;
    switch (kind) {
    case GA_PARENT:
        return IsTopLevel(*window) ? GetDesktopWindow() : window->Parent;
    case GA_ROOT:
        return TopLevelOf(window);
    case GA_ROOTOWNER: {
        HWND root = TopLevelOf(window);
        while (root->Owner)
            root = root->Owner;
        return root;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND window, UINT relation) {
    if (!Record(window)) return nullptr;
    if (relation == GW_OWNER) return IsTopLevel(*window) ? window->Owner : nullptr;
    if (relation == GW_CHILD) return window->Children.empty() ? nullptr : window->Children.front();
    auto& list = SiblingList(window);
    auto at = std::find(list.begin(), list.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        // The front of the list is the top, so the next window is the one below and the previous
        // one the one above.
        return at + 1 < list.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
        return at == list.begin() ? nullptr : *(at - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND window) {
    if (!window) {
        auto& list = System().TopLevels;
        return list.empty() ? nullptr : list.front();
    }
    return GetWindow(window, GW_CHILD);
}

bool IsChild(HWND parent, HWND window) {
    if (!Record(parent) || !Record(window)) return false;
    // Climbs from the window to its root, so descendants at any depth count, but a window is not
    // its own child.
    for (HWND w = window; !IsTopLevel(*w); w = w->Parent)
        if (w->Parent == parent) return true;
    return false;
}

HWND GetDesktopWindow() {
    return nullptr;
}

HWND FindWindow(const String* className, const String* windowName) {
    // Goes through the top-level windows from the top down and returns the first that fits. A null
    // criterion fits any window; the class is compared without case, the title exactly.
    for (HWND window : System().TopLevels) {
        if (className && !SameText(window->Class->Info.lpszClassName, *className)) continue;
        if (windowName && window->Text != *windowName) continue;
        return window;
    }
    return nullptr;
}

HWND GetDlgItem(HWND parent, NativeInt id) {
    if (!Record(parent)) return nullptr;
    // Direct children only; if two share an id, the upper one is found.
    for (HWND child : parent->Children)
        if (child->Id == id) return child;
    return nullptr;
}

NativeInt GetDlgCtrlID(HWND window) {
    return Record(window) ? window->Id : 0;
}

// Turns a show command into flags and a place for SetWindowPos. The result is whether the window
// was visible before, not whether the call worked.
bool ShowWindow(HWND window, Integer command) {
    if (!Record(window)) return false;
    bool wasVisible = window->Style & WS_VISIBLE;
    bool top = IsTopLevel(*window);
    if (command == SW_HIDE) {
        if (!wasVisible) return false;
        Send(window, WM_SHOWWINDOW, 0, 0);
        if (Record(window))
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wasVisible;
    }
    // Children are shown without activation or a change in z-order, whatever the command.
    bool activate = top && !(command == SW_SHOWNOACTIVATE || command == SW_SHOWNA ||
                             command == SW_SHOWMINNOACTIVE || command == SW_MINIMIZE);
    if (!wasVisible) Send(window, WM_SHOWWINDOW, 1, 0);
    if (!Record(window)) return wasVisible;
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
    if (!activate) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (command == SW_SHOWNA || wasVisible) flags |= SWP_NOZORDER;
    // A top-level window maximised fills the work area of its monitor with
    // its client width, its frame lying just outside, and remembers where it
    // was; restored (or shown normally) it goes back there.
    TRect place = window->Rect;
    const TRect placeBefore = window->Rect;
    const DWORD stateBefore = window->Style & (WS_MINIMIZE | WS_MAXIMIZE);
    bool zoomed = window->Style & WS_MAXIMIZE;
    // A minimised top-level window stays visible and keeps its place and its
    // maximised state; the backend shows it as an icon. Restoring it gives
    // back the window as it was, maximised or not.
    bool wasIconic = window->Style & WS_MINIMIZE;
    if (top && (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)) {
        window->Style |= WS_MINIMIZE;
    } else if (top && wasIconic &&
               (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED)) {
        window->Style &= ~WS_MINIMIZE;
        // With SW_RESTORE changed to SW_SHOW, the branch below does not also clear WS_MAXIMIZE:
        // one restore undoes one step, from icon to maximised and then to normal. SW_SHOWNORMAL
        // keeps its value and undoes both.
        if (command == SW_RESTORE) command = SW_SHOW;
    }
    if (top && command == SW_SHOWMAXIMIZED) {
        MONITORINFO monitor;
        if (GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), monitor)) {
            // Kept from the first maximising; a repeat would otherwise save the maximised place as
            // the normal one.
            if (!zoomed || window->NormalRect.IsEmpty()) window->NormalRect = window->Rect;
            window->Style |= WS_MAXIMIZE;
            const Integer frame = detail::FrameWidth(window->Style);
            place = monitor.rcWork;
            // With WS_THICKFRAME the frame is 4, so a work area of 0, 0, 1920, 1040 gives the
            // window -4, -4, 1924, 1044.
            InflateRect(place, frame, frame);
            flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
        }
    } else if (top && zoomed && (command == SW_RESTORE || command == SW_SHOWNORMAL)) {
        window->Style &= ~WS_MAXIMIZE;
        if (!window->NormalRect.IsEmpty()) place = window->NormalRect;
        flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    }
    SetWindowPos(window, HWND_TOP, place.Left, place.Top, place.Width(), place.Height(), flags);
    // Minimising leaves the rectangle as it was, so the change of state has to be reported
    // separately.
    if (top) detail::ReportStateChange(window, stateBefore, placeBefore);
    return wasVisible;
}

bool IsWindowVisible(HWND window) {
    return Record(window) && IsShownChain(window);
}

bool EnableWindow(HWND window, bool enable) {
    if (!Record(window)) return false;
    bool wasDisabled = window->Style & WS_DISABLED;
    // Nothing changes, for example when enabling a window that is not disabled (false equals
    // false), so no WM_ENABLE is sent.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        window->Style &= ~WS_DISABLED;
    } else {
        window->Style |= WS_DISABLED;
        // A disabled window keeps neither the focus nor the capture.
        auto& system = System();
        if (system.Focus && (system.Focus == window || IsChild(window, system.Focus))) SetFocus(nullptr);
        if (system.Capture && (system.Capture == window || IsChild(window, system.Capture))) ReleaseCapture();
    }
    Send(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
    return Record(window) && !(window->Style & WS_DISABLED);
}
bool IsIconic(HWND window) {
    return Record(window) && (window->Style & WS_MINIMIZE);
}
bool IsZoomed(HWND window) {
    return Record(window) && (window->Style & WS_MAXIMIZE);
}

// ShowWindow, MoveWindow, BringWindowToTop and DestroyWindow rely on this. The order is: ask the
// program, change the record, tell the backend, invalidate, activate, and last report with
// WM_WINDOWPOSCHANGED. Handlers may destroy the window on the way, so Record is checked again at
// several points.
bool SetWindowPos(HWND window, HWND insertAfter, Integer x, Integer y, Integer width, Integer height,
                  UINT flags) {
    if (!Record(window)) return false;
    WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
    // Under SWP_NOMOVE and SWP_NOSIZE the current values stand in for the arguments. Afterwards
    // only pos counts, so a WM_WINDOWPOSCHANGING handler that writes new coordinates has its way
    // even with these flags set.
    if (flags & SWP_NOMOVE) {
        pos.x = window->Rect.Left;
        pos.y = window->Rect.Top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = window->Rect.Width();
        pos.cy = window->Rect.Height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!Record(window)) return false;
    }
    flags = pos.flags;
    bool top = IsTopLevel(*window);
    bool wasShown = IsShownChain(window);
    TRect oldSurfaceRect = SurfaceRect(window);
    TRect oldRect = window->Rect;
    TRect newRect = Bounds(pos.x, pos.y, std::max(pos.cx, 0), std::max(pos.cy, 0));
    bool moved = newRect.TopLeft() != oldRect.TopLeft();
    bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();

    if (!(flags & SWP_NOZORDER)) ApplyZOrder(window, pos.hwndInsertAfter);
    window->Rect = newRect;
    // Sends WM_NCCALCSIZE. A plain move can skip it, as the client area is stored relative to the
    // window.
    if (sized || (flags & SWP_FRAMECHANGED)) detail::RecalcClient(window);
    if (!Record(window)) return false;
    if (flags & SWP_SHOWWINDOW) window->Style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) window->Style &= ~WS_VISIBLE;
    bool shown = IsShownChain(window);

    auto& backend = Backend();
    // The backend gets the new placement before the window is shown, so it does not appear at the
    // old one.
    if (top && (moved || sized || (flags & SWP_FRAMECHANGED)))
        backend.WindowMoved(window, window->Rect, window->Client);
    if (top && (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
        backend.WindowShown(window, window->Style & WS_VISIBLE, !(flags & SWP_NOACTIVATE));

    // What has to be painted again.
    if (!(flags & SWP_NOREDRAW)) {
        // A child that moved, changed size or vanished leaves its old area to be painted again
        // within the root window.
        if (!top && wasShown && (!shown || moved || sized))
            detail::InvalidateExposedArea(TopLevelOf(window), oldSurfaceRect);
        if (shown && (!wasShown || sized || (flags & SWP_FRAMECHANGED) || (!top && moved)))
            detail::InvalidateAfterShow(window);
        else if (shown && !top && !(flags & SWP_NOZORDER))
            detail::InvalidateAfterShow(window);
    }
    if (wasShown && !shown) detail::WindowHidden(window);
    if (moved || sized || wasShown != shown || !(flags & SWP_NOZORDER) || (flags & SWP_SHOWWINDOW))
        detail::PointerWindowMayChange();

    // Activation happens even if the call only moved a visible top-level window, unless the flags
    // or its styles forbid it; MoveWindow passes SWP_NOACTIVATE for that reason.
    if (top && !(flags & SWP_NOACTIVATE) && (window->Style & WS_VISIBLE) &&
        !(window->ExStyle & WS_EX_NOACTIVATE) && !(window->Style & WS_DISABLED)) {
        window->NoActivateShow = false;
        detail::ActivateTopLevel(window, WA_ACTIVE);
    } else if (top && (flags & SWP_SHOWWINDOW)) {
        window->NoActivateShow = true;
    }
    // Activation may have led to the window's destruction, but the positioning took place, so the
    // result is true.
    if (!Record(window)) return true;

    // Rect is read again because handlers may have moved the window further; the added flags tell
    // the receiver which parts of this call changed nothing.
    WINDOWPOS changed = pos;
    changed.x = window->Rect.Left;
    changed.y = window->Rect.Top;
    changed.cx = window->Rect.Width();
    changed.cy = window->Rect.Height();
    if (!moved) changed.flags |= SWP_NOMOVE;
    if (!sized) changed.flags |= SWP_NOSIZE;
    Send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    return true;
}

bool MoveWindow(HWND window, Integer x, Integer y, Integer width, Integer height, bool repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? UINT(0) : UINT(SWP_NOREDRAW)));
}

bool BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool SetLayeredWindowAttributes(HWND window, TColor /*key*/, Byte alpha, DWORD flags) {
    if (!Record(window) || !IsTopLevel(*window) || !(window->ExStyle & WS_EX_LAYERED)) return false;
    if (flags & LWA_COLORKEY) return false; // colour-keyed transparency is not available
    Byte value = (flags & LWA_ALPHA) ? alpha : 255;
    if (value == window->Alpha) return true;
    window->Alpha = value;
    System().BackendPtr->WindowOpacityChanged(window, value);
    return true;
}

bool GetLayeredWindowAttributes(HWND window, TColor* key, Byte* alpha, DWORD* flags) {
    if (!Record(window) || !IsTopLevel(*window) || !(window->ExStyle & WS_EX_LAYERED)) return false;
    if (key) *key = 0;
    if (alpha) *alpha = window->Alpha;
    if (flags) *flags = LWA_ALPHA;
    return true;
}

bool AdjustWindowRectEx(TRect& rect, DWORD style, bool menu, DWORD exStyle) {
    // Turns a wanted client rectangle into the window rectangle around it. With WS_CAPTION and
    // WS_THICKFRAME the insets are 4, 27, 4, 4, so 0, 0, 200, 100 becomes -4, -27, 204, 104.
    TRect insets = detail::ClientInsets(style, exStyle, menu);
    rect.Left -= insets.Left;
    rect.Top -= insets.Top;
    rect.Right += insets.Right;
    rect.Bottom += insets.Bottom;
    return true;
}

} // namespace winapi

namespace detail {

Integer FrameWidth(DWORD style) {
    // The widths do not add up: the widest matching style wins, so a caption window with
    // WS_THICKFRAME has 4 and not 8.
    return (style & WS_THICKFRAME) ? 4 : (style & WS_DLGFRAME) ? 3 : (style & WS_BORDER) ? 1 : 0;
}

TRect FrameInsets(DWORD style) {
    const Integer frame = FrameWidth(style);
    TRect insets(frame, frame, frame, frame);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; comparing with the full mask
    // keeps a window with only one of them from getting a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) insets.Top += 23;
    return insets;
}

TRect ClientInsets(DWORD style, DWORD exStyle, bool menu) {
    TRect insets = FrameInsets(style);
    auto add = [&](Integer n) {
        insets.Left += n;
        insets.Top += n;
        insets.Right += n;
        insets.Bottom += n;
    };
    // A child window has no menu bar, so the flag is ignored for it.
    if (menu && !(style & WS_CHILD)) insets.Top += GetSystemMetrics(SM_CYMENU);
    if (exStyle & WS_EX_CLIENTEDGE) add(2);
    if (exStyle & WS_EX_STATICEDGE) add(1);
    if (style & WS_VSCROLL) insets.Right += 17;
    if (style & WS_HSCROLL) insets.Bottom += 17;
    return insets;
}

TRect DefaultClientInsets(const TWindowRecord& record) {
    return ClientInsets(record.Style, record.ExStyle, record.Menu != nullptr);
}

Integer SizeType(const TWindowRecord& record) {
    // Both bits can be set at once, since a minimised window keeps its maximised state; minimised
    // is then the answer.
    return (record.Style & WS_MINIMIZE) ? SIZE_MINIMIZED : (record.Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

void ReportStateChange(HWND window, DWORD stateBefore, const TRect& placeBefore) {
    if (!Record(window) || (window->Style & (WS_MINIMIZE | WS_MAXIMIZE)) == stateBefore) return;
    // A new size has told it already (WM_WINDOWPOSCHANGED).
    if (window->Rect.Width() != placeBefore.Width() || window->Rect.Height() != placeBefore.Height()) return;
    Send(window, WM_SIZE, WPARAM(SizeType(*window)), MAKELPARAM(window->Client.Width(), window->Client.Height()));
}

void TakeDesktopPlace(HWND window, const TRect& bounds, std::optional<bool> maximized) {
    if (!Record(window)) return;
    const TRect placeBefore = window->Rect;
    const DWORD stateBefore = window->Style & (WS_MINIMIZE | WS_MAXIMIZE);
    // Maximised there, it remembers where it was, as when the program
    // maximises it; taken back there, the desktop's place is the one it gets.
    if (maximized && *maximized && !(window->Style & WS_MAXIMIZE)) {
        window->NormalRect = window->Rect;
        window->Style |= WS_MAXIMIZE;
    } else if (maximized && !*maximized) {
        window->Style &= ~WS_MAXIMIZE;
    }
    // The state bits are already set, so handlers called from here see the new state. An empty
    // maximized leaves them alone.
    SetWindowPos(window, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ReportStateChange(window, stateBefore, placeBefore);
}

void RecalcClient(HWND window) {
    NCCALCSIZE_PARAMS params;
    // The procedure gets the window rectangle and shrinks it in place to the client area, in the
    // same coordinates. For 100, 100, 300, 200 with insets 4, 27, 4, 4 it leaves 104, 127, 296,
    // 196, and the offset makes that 4, 27, 196, 96.
    params.rgrc[0] = window->Rect;
    Send(window, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
    if (!Record(window)) return;
    TRect client = params.rgrc[0];
    winapi::OffsetRect(client, -window->Rect.Left, -window->Rect.Top);
    // Keeps 0 <= Left <= Right <= Width, and likewise from top to bottom, whatever the procedure
    // answered. std::clamp needs a lower bound not above the upper, so Left comes before Right and
    // Rect may not have a negative size.
    client.Left = std::clamp(client.Left, 0, window->Rect.Width());
    client.Top = std::clamp(client.Top, 0, window->Rect.Height());
    client.Right = std::clamp(client.Right, client.Left, window->Rect.Width());
    client.Bottom = std::clamp(client.Bottom, client.Top, window->Rect.Height());
    window->Client = client;
    if (IsTopLevel(*window)) EnsureSurface(window);
}

} // namespace detail
