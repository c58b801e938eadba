#include "windowing/PopupStacking.h"

#include "graphics/Rect.h"
#include "windowing/Focus.h"

using namespace winapi;

void KeepPopupWithForm(HWND popup, HWND anyWindowOfForm) {
    if (!IsWindow(popup) || !IsWindow(anyWindowOfForm)) return;
    const HWND form = GetAncestor(anyWindowOfForm, GA_ROOT);
    if (!form || form == popup) return;
    if (HWND(GetWindowLongPtr(popup, GWLP_HWNDPARENT)) != form)
        SetWindowLongPtr(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(form));
}

namespace {

// A shown window the user can work in: not a pop-up that never takes the
// keyboard (a tip, a menu, a frame), nor an icon.
bool ShownForm(HWND window) {
    if (!IsWindow(window) || !IsWindowVisible(window) || IsIconic(window)) return false;
    const auto style = DWORD(GetWindowLongPtr(window, GWL_STYLE));
    const auto exStyle = DWORD(GetWindowLongPtr(window, GWL_EXSTYLE));
    return !(exStyle & WS_EX_NOACTIVATE) && !((style & WS_DISABLED) && (style & WS_POPUP));
}

bool Overlap(HWND a, HWND b) {
    TRect ra, rb, both;
    return GetWindowRect(a, ra) && GetWindowRect(b, rb) && IntersectRect(both, ra, rb);
}

} // namespace

HWND FormToStackWith(HWND popup) {
    if (!IsWindow(popup)) return nullptr;
    // An owner that never shows (a window of the program's own that owns
    // its pop-up menus) is no form to stand with.
    const HWND owner = HWND(GetWindowLongPtr(popup, GWLP_HWNDPARENT));
    if (owner && IsWindowVisible(owner)) return owner;
    HWND active = GetActiveWindow();
    if (active) active = GetAncestor(active, GA_ROOT);
    if (active == popup || !ShownForm(active)) active = nullptr;
    if (active && Overlap(popup, active)) return active;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        if (window != popup && ShownForm(window) && Overlap(popup, window)) return window;
    return active;
}
