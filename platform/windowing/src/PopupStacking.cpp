#include "windowing/PopupStacking.h"

using namespace winapi;

void KeepPopupWithForm(HWND popup, HWND anyWindowOfForm) {
    if (!IsWindow(popup) || !IsWindow(anyWindowOfForm)) return;
    const HWND form = GetAncestor(anyWindowOfForm, GA_ROOT);
    if (!form || form == popup) return;
    if (HWND(GetWindowLongPtr(popup, GWLP_HWNDPARENT)) != form)
        SetWindowLongPtr(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(form));
}
