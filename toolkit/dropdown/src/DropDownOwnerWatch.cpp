#include "DropDownOwnerWatch.h"

#include "windowing/MessageQueue.h"
#include "windowing/Window.h"

#include <algorithm>
#include <vector>

using namespace winapi;

namespace {

struct TWatched {
    HWND Edit;
    Cardinal Opening;
    HWND InactivePopup; // closed by a press beside it too (none: by activation)
};

std::vector<TWatched>& Watched() {
    static std::vector<TWatched> List;
    return List;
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
            const bool Owner = Changes && (Call->hwnd == W.Edit || IsChild(Call->hwnd, W.Edit));
            const bool Beside = Press && W.InactivePopup && !Within(Call->hwnd, W.Edit) &&
                                !Within(Call->hwnd, W.InactivePopup);
            if (Owner || Beside) PostMessage(W.Edit, dropdown_detail::OwnerChangedMessage(), W.Opening, 0);
        }
    }
    return CallNextHookEx(Hook(), Code, WParam, LParam);
}

} // namespace

namespace dropdown_detail {

UINT OwnerChangedMessage() {
    static const UINT Message = RegisterWindowMessage(u"KelDropDownOwnerChanged");
    return Message;
}

void WatchOwnerWhileOpen(HWND Edit, Cardinal Opening, HWND InactivePopup) {
    if (!Edit) return;
    // Windows gone without being unwatched (a window system replaced under
    // them) leave; with them goes a hook that system no longer has.
    auto& List = Watched();
    std::erase_if(List, [](const TWatched& W) { return !IsWindow(W.Edit); });
    if (List.empty() && Hook()) {
        UnhookWindowsHookEx(Hook());
        Hook() = nullptr;
    }
    StopWatchingOwner(Edit);
    Watched().push_back({Edit, Opening, InactivePopup});
    if (!Hook()) Hook() = SetWindowsHookEx(WH_CALLWNDPROC, WatchProc);
}

void StopWatchingOwner(HWND Edit) {
    auto& List = Watched();
    List.erase(std::remove_if(List.begin(), List.end(), [Edit](const TWatched& W) { return W.Edit == Edit; }),
               List.end());
    if (List.empty() && Hook()) {
        UnhookWindowsHookEx(Hook());
        Hook() = nullptr;
    }
}

} // namespace dropdown_detail
