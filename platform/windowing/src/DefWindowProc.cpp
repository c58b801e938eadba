// The default window procedure: what a window does with a message its own
// procedure passes on.

#include "WindowSystem.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "windowing/Focus.h"
#include "windowing/Menu.h"
#include "windowing/SystemMetrics.h"

using namespace winapi;

namespace {

// Supplies the standard answers for messages that a window's own procedure leaves alone. The
// switch at the end is the entry point: it rejects an unknown handle, then answers from the
// window's record or turns the message into another one sent back through SendMessage, so the
// window's own procedure can still step in. Hit codes link the mouse parts: the hit test produces
// them, and the cursor choice and the non-client button presses act on them. Cursor, wheel and
// activation messages climb through the parent lookup, which yields null for a top-level window
// and so ends the climb. The menu keys share one flag, AltAlone, across separate messages.
HWND ParentOf(HWND window) {
    return IsTopLevel(*window) ? nullptr : window->Parent;
}

// A class brush of 1..31 names the system colour one below it, as on the platform.
bool EraseWithClassBrush(HWND window, HDC dc) {
    HBRUSH brush = window->Class->Info.hbrBackground;
    // False becomes a zero answer to WM_ERASEBKGND, meaning the background has not been erased.
    if (!brush || !dc) return false;
    TRect client;
    GetClientRect(window, client);
    auto value = reinterpret_cast<NativeUInt>(brush);
    if (value <= 31) {
        // A class value of 6 asks for GetSysColor(5). This brush is made for one fill and deleted
        // here, while a real class brush stays with its class and must not be deleted.
        HBRUSH system = CreateSolidBrush(GetSysColor(Integer(value) - 1));
        FillRect(dc, client, system);
        DeleteObject(system);
    } else {
        FillRect(dc, client, brush);
    }
    return true;
}

LRESULT DefaultSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    if (HWND parent = ParentOf(window))
        if (SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return 1;
    // The hit code is signed, so the low word is narrowed to 16 bits first: 0xFFFE becomes -2
    // (HTERROR) rather than 65534.
    Integer hitTest = SmallInt(LOWORD(NativeUInt(lParam)));
    Integer shape = IDC_ARROW;
    switch (hitTest) {
    case HTCLIENT:
        // Without a class cursor the shape is left as it is, and 0 reports that nothing was set.
        if (!window->Class->Info.hCursor) return 0;
        SetCursor(window->Class->Info.hCursor);
        return 1;
    case HTLEFT:
    case HTRIGHT:
        shape = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        shape = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        shape = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = IDC_SIZENESW;
        break;
    case HTERROR:
    case HTNOWHERE:
        break;
    default:
        break;
    }
    SetCursor(LoadCursor(shape));
    return 1;
}

} // namespace

namespace detail {

// Tests run from the inside out and the first match wins: client area, scroll bars, sizing frame,
// menu bar, caption, and HTBORDER for whatever remains. The point arrives in screen coordinates
// and is made relative to the window's corner, because Client is held that way.
Integer DefaultHitTest(HWND window, TPoint screen) {
    TRect bounds;
    GetWindowRect(window, bounds);
    if (!PtInRect(bounds, screen)) return HTNOWHERE;
    TPoint p{screen.X - bounds.Left, screen.Y - bounds.Top};
    if (PtInRect(window->Client, p)) return HTCLIENT;
    Integer bar = ScrollBarHitTest(window, p);
    if (bar != HTNOWHERE) return bar;
    TRect insets = DefaultClientInsets(*window);
    Integer frame = (window->Style & WS_THICKFRAME) ? 4 : 0;
    if (frame) {
        // In a window 200 wide the left band is x 0 to 3 and the right band x 196 to 199. Corners
        // are tested before edges, since a corner point lies in two bands and would otherwise be
        // taken for a plain edge.
        bool left = p.X < frame, right = p.X >= bounds.Width() - frame;
        bool top = p.Y < frame, bottom = p.Y >= bounds.Height() - frame;
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    TRect menuBar = MenuBarRect(window);
    if (!menuBar.IsEmpty() && PtInRect(menuBar, p)) return HTMENU;
    // The caption ends where the menu bar begins, or at the top inset when there is none. With an
    // inset of 27 and no menu, rows 4 to 26 count as caption.
    Integer captionBottom = menuBar.IsEmpty() ? insets.Top : menuBar.Top;
    // WS_CAPTION is made of more than one style bit, so the whole mask is compared; a window with
    // only a border has no caption.
    if ((window->Style & WS_CAPTION) == WS_CAPTION && p.Y < captionBottom && p.Y >= captionBottom - 23)
        return HTCAPTION;
    return HTBORDER;
}

} // namespace detail

namespace winapi {

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handle is checked before any case dereferences it.
    if (!Record(window)) return 0;
    switch (message) {
    case WM_NCCREATE:
        return 1;
    case WM_NCCALCSIZE: {
        // Either form of the message starts with the window's rectangle, which is shrunk in place
        // to become the client area.
        TRect* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                             : reinterpret_cast<TRect*>(lParam);
        TRect insets = detail::DefaultClientInsets(*window);
        rect->Left += insets.Left;
        rect->Top += insets.Top;
        rect->Right -= insets.Right;
        rect->Bottom -= insets.Bottom;
        return 0;
    }
    case WM_NCHITTEST:
        return detail::DefaultHitTest(window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        detail::DrawNonClient(window, reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_NCACTIVATE:
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
        return 1;
    case WM_ERASEBKGND:
        return EraseWithClassBrush(window, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Nothing is drawn, but the pair marks the update region as painted; otherwise WM_PAINT
        // would keep coming.
        BeginPaint(window, paint);
        EndPaint(window, paint);
        return 0;
    }
    case WM_SETREDRAW:
        window->RedrawOff = wParam == 0;
        return 0;
    case WM_SETTEXT: {
        const String* text = reinterpret_cast<const String*>(lParam);
        // A null pointer clears the text.
        window->Text = text ? *text : String();
        if (IsTopLevel(*window)) System().BackendPtr->WindowTitleChanged(window, window->Text);
        if ((window->Style & WS_CAPTION) == WS_CAPTION)
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
        return 1;
    }
    case WM_GETTEXT:
        // lParam points to a String, not a character buffer, so no length limit applies. With null
        // only the length is returned.
        if (auto* text = reinterpret_cast<String*>(lParam)) *text = window->Text;
        return LRESULT(window->Text.size());
    case WM_GETTEXTLENGTH:
        return LRESULT(window->Text.size());
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are not part of its code, so they are masked off:
        // 0xF063 still means SC_CLOSE (0xF060).
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(window, SW_MINIMIZE);
        if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(window, SW_RESTORE);
        if ((wParam & 0xFFF0) == SC_KEYMENU) detail::TrackMenuBar(window, -1, Char(lParam));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt pressed and released alone opens the menu bar; any other key in between does not.
        if (wParam == WPARAM(VK_MENU)) {
            // The shift moves KF_REPEAT to bit 30, set when the key was already down. Auto-repeat
            // of a held Alt therefore cannot set the flag again after another key has cleared it.
            if (!(lParam & (LPARAM(KF_REPEAT) << 16))) System().AltAlone = true;
        } else {
            System().AltAlone = false;
        }
        // Bit 29 says Alt is held, which matters because F10 also arrives as a system key without
        // Alt.
        if (wParam == WPARAM(VK_F4) && (lParam & (LPARAM(1) << 29)))
            SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
        if (wParam == WPARAM(VK_F10)) SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_KEYDOWN:
        System().AltAlone = false;
        return 0;
    case WM_SYSKEYUP:
        if (wParam == WPARAM(VK_MENU) && System().AltAlone) {
            // Cleared before the menu command is sent, so one press of Alt opens the menu at most
            // once.
            System().AltAlone = false;
            if (GetMenu(TopLevelOf(window))) SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt and a character: the menu bar item with that accelerator.
        System().AltAlone = false;
        if (GetMenu(TopLevelOf(window)))
            SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
        return 0;
    case WM_SETCURSOR:
        return DefaultSetCursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (HWND parent = ParentOf(window))
            if (LRESULT answer = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
        return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // An unhandled wheel turn climbs from parent to parent until a procedure keeps it or the
        // top-level window is reached.
        if (HWND parent = ParentOf(window)) return SendMessage(parent, message, wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // Only the low word holds the activation state; the high word tells whether the window is
        // minimised.
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // WM_MOVE and WM_SIZE originate here, so a procedure that keeps WM_WINDOWPOSCHANGED to
        // itself does not get them from this step. WM_MOVE carries the client corner: Rect.Left
        // 100 with Client.Left 4 gives 104.
        if (!(pos->flags & SWP_NOMOVE))
            SendMessage(
                window, WM_MOVE, 0,
                MAKELPARAM(window->Rect.Left + window->Client.Left, window->Rect.Top + window->Client.Top));
        // The WM_MOVE handler may have destroyed the window, so the handle is checked again before
        // its fields are read. A changed frame can alter the client size even under SWP_NOSIZE,
        // hence the second condition.
        if (Record(window) && (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)))
            SendMessage(window, WM_SIZE, WPARAM(detail::SizeType(*window)),
                        MAKELPARAM(window->Client.Width(), window->Client.Height()));
        return 0;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // A double click on a scroll bar counts as another press, so rapid clicks keep working. On
        // the menu bar, caption or frame only the plain press acts.
        if (wParam == WPARAM(HTHSCROLL) || wParam == WPARAM(HTVSCROLL))
            detail::ScrollBarPress(window, Integer(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        else if (wParam == WPARAM(HTMENU) && message == WM_NCLBUTTONDOWN) {
            Integer item = detail::MenuBarItemAt(window, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // A negative index means no item was hit, and no menu is opened.
            if (item >= 0) detail::TrackMenuBar(window, item, 0);
        } else if (message == WM_NCLBUTTONDOWN)
            detail::SizeMoveBegin(window, Integer(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CANCELMODE:
        // Each kind of tracking is released only if this window owns it. Capture is queried last,
        // so it is released only if the window still holds it by then.
        if (System().ScrollTrackWindow == window) detail::ScrollBarTrackRelease();
        if (System().SizeMoveWindow == window) detail::SizeMoveRelease();
        if (GetCapture() == window) ReleaseCapture();
        return 0;
    default:
        return 0;
    }
}

} // namespace winapi
