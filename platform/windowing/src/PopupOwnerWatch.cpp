#include "windowing/PopupOwnerWatch.h"

#include "WindowSystem.h"
#include "rtl/NeverDestroyed.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"

#include <algorithm>
#include <vector>

using namespace winapi;

namespace {

struct TWatched {
    HWND Control;
    Cardinal Opening;
    HWND InactivePopup; // closed by a press beside it too (none: by activation)
};

std::vector<TWatched>& Watched() {
    // Never destroyed: pop-ups may go with their windows at the program's exit.
    static TNeverDestroyed<std::vector<TWatched>> List;
    return List.Get();
}

HHOOK& Hook() {
    static HHOOK Installed = nullptr;
    return Installed;
}

// Whether a message tells that its window left its place or can no longer
// be used.
bool OwnerChanges(const CWPSTRUCT& Call) {
    switch (Call.message) {
    case WM_SHOWWINDOW:
    case WM_ENABLE:
        return Call.wParam == 0;
    case WM_SIZE:
        return Call.wParam == SIZE_MINIMIZED;
    case WM_DESTROY:
        return true;
    case WM_WINDOWPOSCHANGED: {
        const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Call.lParam);
        return Pos && ((Pos->flags & SWP_HIDEWINDOW) || !(Pos->flags & SWP_NOMOVE) ||
                       !(Pos->flags & SWP_NOSIZE) || IsIconic(Call.hwnd));
    }
    default:
        return false;
    }
}

// Whether a message tells of a button going down over its window: every
// press asks the window under it for the cursor, the press named with it.
bool Pressed(const CWPSTRUCT& Call) {
    if (Call.message != WM_SETCURSOR) return false;
    switch (HIWORD(Call.lParam)) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool Within(HWND Window, HWND Outer) {
    return Window == Outer || IsChild(Outer, Window);
}

LRESULT WatchProc(Integer Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HC_ACTION) {
        const auto* Call = reinterpret_cast<const CWPSTRUCT*>(LParam);
        const bool Changes = Call && OwnerChanges(*Call);
        const bool Press = Call && Pressed(*Call);
        for (const TWatched& W : Watched()) {
            const bool Owner = Changes && (Call->hwnd == W.Control || IsChild(Call->hwnd, W.Control));
            const bool Beside = Press && W.InactivePopup && !Within(Call->hwnd, W.Control) &&
                                !Within(Call->hwnd, W.InactivePopup);
            if (Owner || Beside) PostMessage(W.Control, PopupOwnerChangedMessage(), W.Opening, 0);
        }
    }
    return CallNextHookEx(Hook(), Code, WParam, LParam);
}

// The keys an open pop-up takes: those that close it and those that move
// in it.
bool PopupKey(Integer key) {
    switch (key) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace winapi {

UINT PopupOwnerChangedMessage() {
    static const UINT Message = RegisterWindowMessage(u"PopupOwnerChanged");
    return Message;
}

void WatchPopupOwner(HWND Control, Cardinal Opening, HWND InactivePopup) {
    if (!Control) return;
    // Windows gone without being unwatched (a window system replaced under
    // them) leave; with them goes a hook that system no longer has.
    auto& List = Watched();
    std::erase_if(List, [](const TWatched& W) { return !IsWindow(W.Control); });
    if (List.empty() && Hook()) {
        UnhookWindowsHookEx(Hook());
        Hook() = nullptr;
    }
    StopWatchingPopupOwner(Control);
    Watched().push_back({Control, Opening, InactivePopup});
    if (!Hook()) Hook() = SetWindowsHookEx(WH_CALLWNDPROC, WatchProc);
}

void StopWatchingPopupOwner(HWND Control) {
    auto& List = Watched();
    List.erase(std::remove_if(List.begin(), List.end(),
                              [Control](const TWatched& W) { return W.Control == Control; }),
               List.end());
    if (List.empty() && Hook()) {
        UnhookWindowsHookEx(Hook());
        Hook() = nullptr;
    }
}

} // namespace winapi

namespace detail {

void CancelWatchedPopups(HWND toldFocus, HWND toldCapture) {
    // Each closing unwatches its control: the controls open now are told.
    const std::vector<TWatched> Open = Watched();
    for (const TWatched& W : Open)
        if (W.Control != toldFocus && W.Control != toldCapture && IsWindow(W.Control))
            SendMessage(W.Control, WM_CANCELMODE, 0, 0);
}

HWND PopupKeyTarget(HWND focus, Integer key) {
    if (!PopupKey(key)) return nullptr;
    const auto& List = Watched();
    for (auto W = List.rbegin(); W != List.rend(); ++W) {
        if (!IsWindow(W->Control)) continue;
        // The control or its pop-up holds the focus: the key is theirs.
        if (!focus || Within(focus, W->Control) || (W->InactivePopup && Within(focus, W->InactivePopup)))
            return nullptr;
        // A pop-up that took the focus into a window of its own handles its
        // keys there; another of the control's window's controls has the
        // focus only when the program dropped the pop-up over it.
        if (GetAncestor(focus, GA_ROOT) != GetAncestor(W->Control, GA_ROOT)) return nullptr;
        return W->Control;
    }
    return nullptr;
}

} // namespace detail
