// Maximising and restoring a top-level window.

#include "windowing/Window.h"

#include "WindowingTestSupport.h"

using namespace winapi;

namespace {

TRect WindowRect(HWND window) {
    TRect rect;
    GetWindowRect(window, rect);
    return rect;
}

// GetClientRect always starts at 0, 0, so the rectangle is moved by the screen position of the
// client origin to be comparable with WindowRect.
TRect ClientOnScreen(HWND window) {
    TRect rect;
    GetClientRect(window, rect);
    TPoint origin{0, 0};
    ClientToScreen(window, origin);
    OffsetRect(rect, origin.X, origin.Y);
    return rect;
}

// Gives the kind in the last WM_SIZE of the log, since one command may send several. Without any
// it stays at WPARAM(-1), which equals none of the kinds the tests expect.
WPARAM LastSizeKind(const std::vector<TLoggedMessage>& log) {
    WPARAM kind = WPARAM(-1);
    for (const TLoggedMessage& entry : log)
        if (entry.Message == WM_SIZE) kind = entry.WParam;
    return kind;
}

} // namespace

TEST_F(WindowingTest, AMaximisedWindowFillsTheWorkAreaBelowItsCaptionAndIsRestoredToItsPlace) {
    // The screen is 1920 x 1080; the frame lies outside the screen, the
    // caption (23) below the top frame stays on it.
    struct TCase {
        DWORD Style;
        // The frame width expected for the style: 4 with the sizing border of WS_OVERLAPPEDWINDOW,
        // 3 without it.
        Integer Frame;
    };
    for (const TCase& c : {TCase{WS_OVERLAPPEDWINDOW, 4}, TCase{WS_CAPTION | WS_SYSMENU, 3}}) {
        SCOPED_TRACE(c.Frame);
        const TRect normal = Bounds(100, 50, 400, 300);
        HWND form = Create("form", c.Style, normal);
        ClearLog();
        ShowWindow(form, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(IsZoomed(form));
        EXPECT_TRUE(IsWindowVisible(form));
        // With a frame of 4 this is -4, -4, 1924, 1084, so the client area begins at -4 + 4 + 23 =
        // 23 and reaches the other three screen edges exactly.
        EXPECT_EQ(WindowRect(form), Rect(-c.Frame, -c.Frame, 1920 + c.Frame, 1080 + c.Frame));
        EXPECT_EQ(ClientOnScreen(form), Rect(0, 23, 1920, 1080));
        EXPECT_EQ(LastSizeKind(Entries()), WPARAM(SIZE_MAXIMIZED));
        ShowWindow(form, SW_SHOWMAXIMIZED); // again: the place to go back to stays
        // Empties the log so that the WM_SIZE found below can only come from the restore.
        ClearLog();
        ShowWindow(form, SW_RESTORE);
        EXPECT_FALSE(IsZoomed(form));
        EXPECT_EQ(WindowRect(form), normal);
        EXPECT_EQ(LastSizeKind(Entries()), WPARAM(SIZE_RESTORED));
        // SW_SHOWNORMAL has to lead back to the same place as SW_RESTORE, also on a second round.
        ShowWindow(form, SW_SHOWMAXIMIZED);
        ShowWindow(form, SW_SHOWNORMAL);
        EXPECT_FALSE(IsZoomed(form));
        EXPECT_EQ(WindowRect(form), normal);
        DestroyWindow(form);
    }
}

TEST_F(WindowingTest, AChildWindowIsNotMaximised) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    HWND child = Create("child", WS_CHILD, Bounds(10, 10, 50, 20), form);
    ShowWindow(child, SW_SHOWMAXIMIZED);
    EXPECT_FALSE(IsZoomed(child));
    // The parent is a popup without frame at 0, 0, so the child's coordinates in its parent are
    // also its screen coordinates.
    EXPECT_EQ(WindowRect(child), Bounds(10, 10, 50, 20));
}

TEST_F(WindowingTest, AMinimisedWindowIsAnIconUntilRestoredAsItWas) {
    const TRect normal = Bounds(100, 50, 400, 300);
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, normal);
    // The three commands must all give the same icon state; each round ends restored, so the next
    // one starts from the normal place.
    for (Integer command : {Integer(SW_MINIMIZE), Integer(SW_SHOWMINIMIZED), Integer(SW_SHOWMINNOACTIVE)}) {
        SCOPED_TRACE(command);
        ShowWindow(form, command);
        EXPECT_TRUE(IsIconic(form));
        // An icon still counts as visible: minimising is a state of its own and does not hide the
        // window.
        EXPECT_TRUE(IsWindowVisible(form));
        ShowWindow(form, SW_SHOW); // showing an icon leaves it an icon
        EXPECT_TRUE(IsIconic(form));
        ShowWindow(form, SW_RESTORE);
        EXPECT_FALSE(IsIconic(form));
        EXPECT_EQ(WindowRect(form), normal);
    }
    // The system menu's commands, and a maximised window comes back maximised.
    ShowWindow(form, SW_SHOWMAXIMIZED);
    // The logging procedure has no handler for this window, so the command reaches DefWindowProc,
    // which carries it out.
    SendMessage(form, WM_SYSCOMMAND, 0xF020 /* SC_MINIMIZE */, 0);
    EXPECT_TRUE(IsIconic(form));
    SendMessage(form, WM_SYSCOMMAND, 0xF120 /* SC_RESTORE */, 0);
    EXPECT_FALSE(IsIconic(form));
    // Leaving the icon state returns to the state before it, here maximised; only the second
    // restore below goes back to the normal rectangle.
    EXPECT_TRUE(IsZoomed(form));
    ShowWindow(form, SW_RESTORE);
    EXPECT_EQ(WindowRect(form), normal);

    HWND child = Create("child", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 20), form);
    // As with maximising, a child window does not take the state.
    ShowWindow(child, SW_MINIMIZE);
    EXPECT_FALSE(IsIconic(child));
    DestroyWindow(form);
}
