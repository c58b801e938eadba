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

LRESULT WatchProc(Integer Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HC_ACTION) {
        const auto* Call = reinterpret_cast<const CWPSTRUCT*>(LParam);
        if (Call && OwnerChanges(*Call))
            for (const TWatched& W : Watched())
                if (Call->hwnd == W.Edit || IsChild(Call->hwnd, W.Edit))
                    PostMessage(W.Edit, dropdown_detail::OwnerChangedMessage(), W.Opening, 0);
    }
    return CallNextHookEx(Hook(), Code, WParam, LParam);
}

} // namespace

namespace dropdown_detail {

UINT OwnerChangedMessage() {
    static const UINT Message = RegisterWindowMessage(u"KelDropDownOwnerChanged");
    return Message;
}

void WatchOwnerWhileOpen(HWND Edit, Cardinal Opening) {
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
    Watched().push_back({Edit, Opening});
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
