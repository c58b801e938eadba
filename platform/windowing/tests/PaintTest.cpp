// Paint passes: order, clipping of children, WM_SETREDRAW, pixels on the surface.

#include "windowing/Paint.h"

#include "WindowSystem.h"
#include "WindowingTestSupport.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <filesystem>

using namespace winapi;
using Strings = std::vector<std::string>;

namespace {

// Paints the whole client (and far beyond) in one colour.
WindowingTest::THandler Painter(TColor color) {
    return [color](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, paint);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, Rect(-1000, -1000, 1000, 1000), brush);
        DeleteObject(brush);
        EndPaint(window, paint);
        return 0;
    };
}

} // namespace

TEST_F(WindowingTest, PaintGoesParentBeforeChildWithEraseFirst) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 100));
    HWND child = Create("child", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 20), form);
    ClearLog();
    Pump();
    EXPECT_EQ(Log({WM_PAINT, WM_ERASEBKGND, WM_NCPAINT}),
              Strings({"form:WM_PAINT", "form:WM_NCPAINT", "form:WM_ERASEBKGND", "child:WM_PAINT",
                       "child:WM_NCPAINT", "child:WM_ERASEBKGND"}));
    ClearLog();
    Pump();
    EXPECT_TRUE(Log().empty()) << "painted windows are valid";
    TRect area = Rect(0, 0, 5, 5);
    InvalidateRect(child, &area, false);
    ClearLog();
    UpdateWindow(form);
    EXPECT_EQ(Log(), Strings({"child:WM_PAINT"}));
}

TEST_F(WindowingTest, ChildPaintIsClippedToItsVisiblePart) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 100, 100));
    HWND panel = Create("panel", WS_CHILD | WS_VISIBLE, Bounds(0, 0, 60, 60), form);
    // Half the child lies outside its parent; a sibling above it covers a corner.
    HWND child = Create("child", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Bounds(30, 30, 60, 60), panel);
    HWND cover = Create("cover", WS_CHILD | WS_VISIBLE, Bounds(50, 50, 10, 10), panel);
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Handle(form, Painter(clBlue));
    Handle(panel, Painter(clLime));
    Handle(child, Painter(clRed));
    Handle(cover, Painter(clYellow));
    Pump();
    struct TProbe {
        Integer X, Y;
        TColor Color;
    };
    const TProbe probes[] = {
        {10, 10, clLime},   // panel
        {35, 35, clRed},    // the child's visible part
        {55, 55, clYellow}, // the sibling above the child
        {65, 35, clBlue},   // the child beyond its parent: not drawn
        {80, 80, clBlue},   // form, not overwritten by anything
    };
    for (const auto& p : probes)
        EXPECT_EQ(WindowPixel(form, p.X, p.Y), p.Color) << p.X << "," << p.Y;
    // The form's own painting leaves its children alone (WS_CLIPCHILDREN).
    InvalidateRect(form, nullptr, true);
    UpdateWindow(form);
    EXPECT_EQ(WindowPixel(form, 10, 10), clLime);
    EXPECT_EQ(WindowPixel(child, 5, 5), clRed);
}

TEST_F(WindowingTest, SetRedrawSuspendsPainting) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), form);
    Pump();
    SendMessage(grid, WM_SETREDRAW, 0, 0);
    EXPECT_FALSE(IsWindowVisible(grid));
    EXPECT_TRUE(GetWindowLong(grid, GWL_STYLE) & WS_VISIBLE) << "still shown, only not painting";
    InvalidateRect(grid, nullptr, true);
    ClearLog();
    Pump();
    EXPECT_TRUE(Log({WM_PAINT}).empty());
    SendMessage(grid, WM_SETREDRAW, 1, 0);
    InvalidateRect(grid, nullptr, true);
    Pump();
    EXPECT_EQ(Log({WM_PAINT}), Strings({"grid:WM_PAINT"}));
}

TEST_F(WindowingTest, HiddenChildUncoversWhatLiesBelow) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
    HWND child = Create("child", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 30, 30), form);
    Handle(form, Painter(clBlue));
    Handle(child, Painter(clRed));
    Pump();
    EXPECT_EQ(WindowPixel(form, 20, 20), clRed);
    ShowWindow(child, SW_HIDE);
    ClearLog();
    Pump();
    EXPECT_EQ(Log({WM_PAINT}), Strings({"form:WM_PAINT"}));
    EXPECT_EQ(WindowPixel(form, 20, 20), clBlue);
}

TEST_F(WindowingTest, WindowSavedAsPng) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 40, 30));
    Handle(form, Painter(clRed));
    Pump();
    auto file = std::filesystem::temp_directory_path() / "windowing-save-test.png";
    ASSERT_TRUE(SaveWindowToPng(form, FromUtf8(file.string())));
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(image), 40);
    EXPECT_EQ(cairo_image_surface_get_height(image), 30);
    cairo_surface_destroy(image);
    std::filesystem::remove(file);
    EXPECT_FALSE(SaveWindowToPng(form, u"/no/such/folder/x.png"));
}

// A window that answers WM_PAINT by validating itself (no BeginPaint) is
// painted once, also when its client area shrank after the invalidation or a
// frame repaint was asked for.
TEST_F(WindowingTest, ValidatingTheWholeWindowEndsItsPaintRequests) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 100));
    HWND edit = Create("edit", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 80, 20), form);
    Pump();
    Handle(edit, [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        ValidateRect(window, nullptr);
        return 0;
    });
    const std::function<void()> requests[] = {
        [&] {
            InvalidateRect(edit, nullptr, false);
            SetWindowPos(edit, nullptr, 0, 0, 40, 10, SWP_NOMOVE | SWP_NOZORDER);
        },
        [&] { RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME); },
    };
    for (const auto& request : requests) {
        request();
        ClearLog();
        MSG message;
        for (int i = 0; i < 50 && PeekMessage(message, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessage(message);
        Strings painted = Log({WM_PAINT});
        EXPECT_EQ(std::count(painted.begin(), painted.end(), "edit:WM_PAINT"), 1);
    }
}

namespace {

// A control's own border drawn on the window's device context at once, as a
// grid draws it.
void DrawFrameNow(HWND window) {
    HDC dc = GetWindowDC(window);
    HBRUSH brush = CreateSolidBrush(clRed);
    TRect frame;
    GetWindowRect(window, frame);
    FrameRect(dc, Rect(0, 0, frame.Width(), frame.Height()), brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

} // namespace

// A paint that draws frames first (the system's own, then a control's own
// border drawn on the window's device context, as a grid does) hands the
// window to the desktop once, not once per device context released.
TEST_F(WindowingTest, APaintWithItsFramesPresentsTheWindowOnce) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE | WS_BORDER, Bounds(0, 0, 200, 100));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, Bounds(10, 10, 120, 60), form);
    Handle(grid, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_NCPAINT) {
            DefWindowProc(window, message, wParam, lParam);
            DrawFrameNow(window);
            return 0;
        }
        return Painter(clBlue)(window, message, wParam, lParam);
    });
    Pump();
    for (const bool throughTheQueue : {false, true}) {
        RedrawWindow(grid, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        const Integer before = Headless->PresentCount();
        if (throughTheQueue)
            Pump();
        else
            UpdateWindow(grid);
        EXPECT_EQ(Headless->PresentCount() - before, 1) << (throughTheQueue ? "queue" : "UpdateWindow");
    }
}

// What reaches the desktop outside a paint while a paint of the same form is
// due (a frame drawn as a control is sized, a scroll, a window updated at
// once, the desktop asking for the window again) goes with that paint, and
// what waits for a paint that no longer comes goes when the program runs out
// of messages: each step presents the form once, all of what it changed.
TEST_F(WindowingTest, WhatIsDrawnOutsideAPaintGoesWithThePaintThatIsDue) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 200, 100));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 10, 120, 60), form);
    HWND side = Create("side", WS_CHILD | WS_VISIBLE, Bounds(140, 10, 50, 60), form);
    // The form lays its children out when sized; the grid draws its frame
    // at once when it is sized, and paints itself at once when the pointer
    // moves over it.
    Handle(form, [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SIZE) {
            TRect client;
            GetClientRect(window, client);
            SetWindowPos(grid, nullptr, 10, 10, client.Width() - 80, client.Height() - 40, SWP_NOZORDER);
            return 0;
        }
        return Painter(clWhite)(window, message, 0, 0);
    });
    Handle(grid, [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SIZE) {
            DrawFrameNow(window);
            return 0;
        }
        if (message == WM_MOUSEMOVE) {
            UpdateWindow(window);
            return 0;
        }
        return Painter(clBlue)(window, message, wParam, lParam);
    });
    Handle(side, Painter(clLime));
    Pump();
    const TRect Whole = Rect(0, 0, 200, 100);
    // The desktop's report of a new size for the form, as the backend queues it.
    const auto SizedByDesktop = [&](const TRect& Bounds) {
        TInputEvent moved;
        moved.Kind = TInputEvent::TKind::Moved;
        moved.Window = form;
        moved.Bounds = Bounds;
        QueueInput(moved);
    };
    struct Step {
        const char* Name;
        std::function<void()> Do;
        TRect Presented; // what the one present covers at least
    };
    const Step Steps[] = {
        {"the form sized by the program", [&] { SetWindowPos(form, nullptr, 0, 0, 220, 110, SWP_NOZORDER); },
         Rect(0, 0, 220, 110)},
        {"the form sized by the desktop", [&] { SizedByDesktop(Whole); }, Whole},
        {"the form sized by the desktop, the pointer coming over the grid",
         [&] {
             SizedByDesktop(Rect(0, 0, 240, 120));
             Headless->MoveMouse(60, 40);
         },
         Rect(0, 0, 240, 120)},
        {"a child updated at once while the form waits",
         [&] {
             RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
             UpdateWindow(grid);
         },
         Rect(0, 0, 240, 120)},
        {"a scroll of the grid",
         [&] { ScrollWindowEx(grid, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE); },
         Rect(11, 11, 169, 89)},
        {"the whole window asked for again by the desktop", [&] { detail::PresentExposed(form); },
         Rect(0, 0, 240, 120)},
        {"asked for again while a new size waits in the queue",
         [&] {
             SizedByDesktop(Whole);
             detail::PresentExposed(form);
         },
         Whole},
        {"a frame drawn while a window waits that then hides",
         [&] {
             InvalidateRect(side, nullptr, false);
             DrawFrameNow(grid);
             SetWindowPos(side, nullptr, 0, 0, 0, 0,
                          SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
         },
         Rect(10, 10, 130, 70)},
    };
    for (const Step& S : Steps) {
        const Integer before = Headless->PresentCount(form);
        S.Do();
        Pump();
        EXPECT_EQ(Headless->PresentCount(form) - before, 1) << S.Name;
        TRect covered;
        UnionRect(covered, Headless->LastPresented(), S.Presented);
        EXPECT_EQ(covered, Headless->LastPresented()) << S.Name;
    }
}
