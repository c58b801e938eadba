// Mouse routing, double clicks, capture, leave tracking and the keyboard.

#include "windowing/Input.h"

#include "WindowingTestSupport.h"
#include "windowing/Focus.h"

#include <functional>
#include <optional>

using namespace winapi;
using Strings = std::vector<std::string>;

namespace {
const std::vector<UINT> Buttons = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
}

TEST_F(WindowingTest, ClickAndDoubleClickOrder) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(100, 100, 300, 200));
    Create("child", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 50), form);
    Pump();
    ClearLog();
    Headless->Click(120, 120);
    Clock->Advance(200);
    Headless->Click(121, 121);
    Pump();
    EXPECT_EQ(Log(Buttons), Strings({"child:WM_LBUTTONDOWN", "child:WM_LBUTTONUP", "child:WM_LBUTTONDBLCLK",
                                     "child:WM_LBUTTONUP"}));
    for (const auto& e : Entries())
        if (e.Message == WM_LBUTTONDOWN) {
            EXPECT_EQ(GET_X_LPARAM(e.LParam), 10); // client coordinates of the child
            EXPECT_EQ(GET_Y_LPARAM(e.LParam), 10);
            EXPECT_EQ(e.WParam, WPARAM(MK_LBUTTON));
        }
}

TEST_F(WindowingTest, SecondPressBecomesADoubleClickOnlyCloseInTimeAndPlace) {
    struct TCase {
        Integer Wait;
        Integer Dx;
        bool Double;
    };
    const TCase cases[] = {{500, 0, true}, {501, 0, false}, {0, 2, true}, {0, 3, false}};
    HWND w = Create("w", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    for (const auto& c : cases) {
        Clock->Advance(1000);
        Pump();
        ClearLog();
        Headless->Click(50, 50);
        Clock->Advance(c.Wait);
        Headless->Click(50 + c.Dx, 50);
        Pump();
        auto log = Log(Buttons);
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(log[2], c.Double ? "w:WM_LBUTTONDBLCLK" : "w:WM_LBUTTONDOWN")
            << c.Wait << " ms, " << c.Dx << " px";
    }
    (void)w;
}

TEST_F(WindowingTest, CaptureRoutesTheMouseToTheCaptureWindow) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    HWND a = Create("a", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), form);
    HWND b = Create("b", WS_CHILD | WS_VISIBLE, Bounds(100, 10, 50, 50), form);
    Pump();
    EXPECT_EQ(SetCapture(a), nullptr);
    ClearLog();
    Headless->MoveMouse(120, 20); // over b
    Headless->ReleaseButton();
    Pump();
    EXPECT_EQ(Log({WM_MOUSEMOVE, WM_LBUTTONUP}), Strings({"a:WM_MOUSEMOVE", "a:WM_LBUTTONUP"}));
    EXPECT_EQ(GET_X_LPARAM(Entries().back().LParam), 110);
    ClearLog();
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(Log(), Strings({"a:WM_CAPTURECHANGED"}));
    EXPECT_EQ(LParamToHandle(Entries()[0].LParam), b);
    ClearLog();
    ReleaseCapture();
    EXPECT_EQ(Log(), Strings({"b:WM_CAPTURECHANGED"}));
    EXPECT_EQ(GetCapture(), nullptr);
    Headless->MoveMouse(20, 20);
    Pump();
    EXPECT_EQ(Log({WM_MOUSEMOVE}), Strings({"a:WM_MOUSEMOVE"}));
}

TEST_F(WindowingTest, LeaveIsPostedOnceWhenTheCursorLeaves) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    HWND a = Create("a", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), form);
    Headless->MoveMouse(20, 20);
    Pump();
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = a;
    ASSERT_TRUE(TrackMouseEvent(track));
    ClearLog();
    Headless->MoveMouse(25, 25);
    Headless->MoveMouse(200, 100);
    Headless->MoveMouse(20, 20);
    Headless->MoveMouse(200, 100);
    Pump();
    EXPECT_EQ(Log({WM_MOUSELEAVE}), Strings({"a:WM_MOUSELEAVE"}));
}

// A control whose frame (a border) the pointer crosses hears it leave the
// client area and then, tracked from the frame, leave the frame: for the
// client again, for the bare desktop, for another program's window (the
// pointer last seen on the edge, as a jump off the form leaves it).
TEST_F(WindowingTest, APointerLeavingAControlFromItsFrameIsHeardLeavingTheFrame) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 10, 200, 100), form);
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            TRACKMOUSEEVENT track;
            track.dwFlags = message == WM_MOUSEMOVE ? TME_LEAVE : TME_LEAVE | TME_NONCLIENT;
            track.hwndTrack = grid;
            TrackMouseEvent(track);
        }
        return std::nullopt;
    });
    TRect gridRect;
    GetWindowRect(grid, gridRect);
    const TPoint inside{gridRect.Left + 50, gridRect.Top + 40};
    const TPoint onBorder{gridRect.Left, gridRect.Top + 40};
    auto Elsewhere = [](TPoint point) {
        TInputEvent input;
        input.Kind = TInputEvent::TKind::MouseMove;
        input.Point = point;
        input.Elsewhere = true;
        QueueInput(input);
    };
    struct TCase {
        const char* Name;
        std::function<void()> Off;
        Strings Heard;
    };
    const TCase Cases[] = {
        {"back into the client", [&] { Headless->MoveMouse(inside.X, inside.Y); }, {"grid:WM_NCMOUSELEAVE"}},
        {"onto the bare desktop", [&] { Headless->MoveMouse(1500, 900); }, {"grid:WM_NCMOUSELEAVE"}},
        {"onto another program's window", [&] { Elsewhere({900, 700}); }, {"grid:WM_NCMOUSELEAVE"}},
        {"along the border", [&] { Headless->MoveMouse(onBorder.X, onBorder.Y + 5); }, {}},
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        Headless->MoveMouse(inside.X, inside.Y);
        Pump();
        ClearLog();
        Headless->MoveMouse(onBorder.X, onBorder.Y);
        Pump();
        EXPECT_EQ(Log({WM_MOUSELEAVE, WM_NCMOUSELEAVE}), Strings({"grid:WM_MOUSELEAVE"})) << "onto the border";
        ClearLog();
        c.Off();
        Pump();
        EXPECT_EQ(Log({WM_MOUSELEAVE, WM_NCMOUSELEAVE}), c.Heard);
    }
}

// A control tracks leaving on every move over it. Whatever takes the pointer
// from it hears the same leave: a move off our windows, the desktop telling
// of the pointer on another program's window lying over it, or the window
// going from under a pointer at rest (hidden, made an icon, moved away,
// covered by another of ours, destroyed). The next entry arms the tracking
// again, and the next leave comes again.
TEST_F(WindowingTest, EveryWayThePointerLeavesAWindowPostsOneLeaveAndTheNextEntryTracksAgain) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 200, 100), form);
    HWND other = Create("other", WS_POPUP, Bounds(500, 500, 100, 50));
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = grid;
            TrackMouseEvent(track);
        }
        return std::nullopt;
    });
    TRect gridRect;
    GetWindowRect(grid, gridRect);
    const TPoint onGrid{gridRect.Left + 50, gridRect.Top + 40};
    auto Desktop = [](TInputEvent::TKind kind, HWND window = nullptr, TPoint point = {},
                      bool elsewhere = false) {
        TInputEvent input;
        input.Kind = kind;
        input.Window = window;
        input.Point = point;
        input.Elsewhere = elsewhere;
        QueueInput(input);
    };
    using K = TInputEvent::TKind;
    struct TCase {
        const char* Name;
        std::function<void()> Leave;
        bool Leaves;
    };
    const TCase Cases[] = {
        {"a move to the bare desktop", [&] { Headless->MoveMouse(1500, 900); }, true},
        {"the pointer on another program's window over the grid",
         [&] { Desktop(K::MouseMove, nullptr, onGrid, true); }, true},
        {"the desktop makes the form an icon", [&] { Desktop(K::Minimized, form); }, true},
        {"the program makes the form an icon", [&] { ShowWindow(form, SW_MINIMIZE); }, true},
        {"the form hidden", [&] { ShowWindow(form, SW_HIDE); }, true},
        {"the grid hidden", [&] { ShowWindow(grid, SW_HIDE); }, true},
        {"the form moved from under the pointer",
         [&] { SetWindowPos(form, nullptr, 600, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, true},
        {"another window of ours shown over the grid",
         [&] {
             SetWindowPos(other, HWND_TOP, onGrid.X - 10, onGrid.Y - 10, 100, 50,
                          SWP_SHOWWINDOW | SWP_NOACTIVATE);
         },
         true},
        {"another window of ours shown elsewhere", [&] { ShowWindow(other, SW_SHOWNOACTIVATE); }, false},
        {"another program activated", [&] { Desktop(K::AppDeactivated); }, false},
        {"a move within the grid", [&] { Headless->MoveMouse(onGrid.X + 5, onGrid.Y); }, false},
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first entry" : "entered again");
            SetWindowPos(other, nullptr, 500, 500, 100, 50, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
            ShowWindow(form, SW_RESTORE);
            ShowWindow(form, SW_SHOW);
            ShowWindow(grid, SW_SHOW);
            SetWindowPos(form, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            SetActiveWindow(form);
            Headless->MoveMouse(onGrid.X, onGrid.Y);
            Headless->MoveMouse(onGrid.X + 1, onGrid.Y);
            Pump();
            ClearLog();
            c.Leave();
            Pump();
            EXPECT_EQ(Log({WM_MOUSELEAVE}), c.Leaves ? Strings({"grid:WM_MOUSELEAVE"}) : Strings());
            if (c.Leaves) {
                TPoint at;
                GetCursorPos(at);
                EXPECT_NE(WindowFromPoint(at), grid) << "the pointer's window after the leave";
            }
        }
    }
    // Destroyed under the pointer, the grid hears nothing more; the form,
    // tracked in its place, hears the pointer leave it.
    ShowWindow(other, SW_HIDE);
    Headless->MoveMouse(onGrid.X, onGrid.Y);
    Pump();
    DestroyWindow(grid);
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = form;
    Pump();
    EXPECT_TRUE(TrackMouseEvent(track));
    ClearLog();
    ShowWindow(form, SW_MINIMIZE);
    Pump();
    EXPECT_EQ(Log({WM_MOUSELEAVE}), Strings({"form:WM_MOUSELEAVE"}));
}

// What the program shows under a pointer at rest takes it from the window
// beneath only when it is a form: a pop-up that never takes the activation
// (a drop-down list, a tip, a hint, buttons over a row), a disabled frame
// around a cell and an editor opened in the window itself let the pointer
// be, also when the desktop tells of the pointer where it already was. A
// move onto what was shown is a leave where a click would reach it.
TEST_F(WindowingTest, OnlyAFormShownUnderARestingPointerTakesItFromTheWindowBeneath) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 200, 100), form);
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = grid;
            TrackMouseEvent(track);
        }
        return std::nullopt;
    });
    TRect gridRect;
    GetWindowRect(grid, gridRect);
    const TPoint onGrid{gridRect.Left + 50, gridRect.Top + 40};
    const TRect over = Bounds(onGrid.X - 10, onGrid.Y - 10, 60, 40);
    struct TCase {
        const char* Name;
        DWORD Style, ExStyle;
        bool Child;         // a child window of the grid
        bool LeavesAtRest;  // shown under the resting pointer
        bool LeavesOnAMove; // then the pointer moves onto it
    };
    const TCase Cases[] = {
        {"a drop-down list", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, false, false, true},
        {"a disabled frame around the cell", WS_POPUP | WS_DISABLED, WS_EX_TOOLWINDOW, false, false, false},
        {"an editor opened in the grid", WS_CHILD, 0, true, false, true},
        {"another form of ours", WS_POPUP | WS_CAPTION, 0, false, true, true},
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        for (bool desktopTells : {false, true}) {
            SCOPED_TRACE(desktopTells ? "the desktop tells of the pointer where it was" : "nothing more");
            SetActiveWindow(form);
            Headless->MoveMouse(onGrid.X, onGrid.Y);
            Headless->MoveMouse(onGrid.X + 1, onGrid.Y);
            Pump();
            TPoint origin{over.Left, over.Top};
            if (c.Child) ScreenToClient(grid, origin);
            HWND shown = Create("shown", c.Style, Bounds(origin.X, origin.Y, over.Width(), over.Height()),
                                c.Child ? grid : nullptr, c.ExStyle);
            ClearLog();
            SetWindowPos(shown, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
            if (desktopTells) Headless->MoveMouse(onGrid.X + 1, onGrid.Y);
            Pump();
            Pump();
            EXPECT_EQ(Log({WM_MOUSELEAVE}), c.LeavesAtRest ? Strings({"grid:WM_MOUSELEAVE"}) : Strings());
            if (!c.LeavesAtRest) {
                Headless->MoveMouse(onGrid.X + 2, onGrid.Y);
                Pump();
                Pump();
                EXPECT_EQ(Log({WM_MOUSELEAVE}), c.LeavesOnAMove ? Strings({"grid:WM_MOUSELEAVE"}) : Strings())
                    << "after a move onto it";
            }
            DestroyWindow(shown);
            Pump();
        }
    }
}

// A window moved or sized under the pointer at rest, by the program or by
// the desktop, hears one move at the pointer's new place in it (no move of
// the pointer: its screen point stays). Nothing else that changes windows
// makes a move: not a window placed the same, one shown or moved elsewhere,
// nor one that answers the move by placing a pop-up of its own; a window
// held by the capture hears only the pointer's own moves.
TEST_F(WindowingTest, AWindowMovedUnderARestingPointerHearsOneMoveAtItsNewPlaceInIt) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 200, 100), form);
    HWND popup = Create("popup", WS_POPUP, Bounds(500, 500, 60, 20), nullptr, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
    std::vector<TPoint> heard;
    bool placesPopup = false;
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_MOUSEMOVE) return std::nullopt;
        heard.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Like buttons shown over the row under the pointer, beside it.
        if (placesPopup) {
            TRect r;
            GetWindowRect(grid, r);
            SetWindowPos(popup, HWND_TOP, r.Right + 5, r.Top + GET_Y_LPARAM(lParam), 60, 20,
                         SWP_SHOWWINDOW | SWP_NOACTIVATE);
        }
        return std::nullopt;
    });
    auto DesktopPlace = [&](TRect bounds) {
        TInputEvent input;
        input.Kind = TInputEvent::TKind::Moved;
        input.Window = form;
        input.Bounds = bounds;
        QueueInput(input);
    };
    const TPoint pointer{200, 190};
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        std::optional<TPoint> Shift; // how far the grid moved on the screen: one move; none: no move
        bool PlacesPopup = false, Captured = false, Held = false;
    };
    const TCase Cases[] = {
        {"the program moves the form", [&] { SetWindowPos(form, nullptr, 130, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         TPoint{30, -20}},
        {"the desktop moves the form", [&] { DesktopPlace(Bounds(90, 115, 300, 200)); }, TPoint{-10, 15}},
        {"the desktop sizes the form from its top left", [&] { DesktopPlace(Bounds(95, 90, 305, 210)); },
         TPoint{-5, -10}},
        {"the grid moved in the form", [&] { SetWindowPos(grid, nullptr, 30, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         TPoint{20, -5}},
        {"the form moved and its answer places a pop-up",
         [&] { SetWindowPos(form, nullptr, 100, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, TPoint{0, 30}, true},
        {"the form sized at its bottom right", [&] { SetWindowPos(form, nullptr, 0, 0, 350, 260, SWP_NOMOVE | SWP_NOZORDER); },
         std::nullopt},
        {"the form placed where it is", [&] { SetWindowPos(form, nullptr, 100, 100, 300, 200, SWP_NOZORDER); },
         std::nullopt},
        {"a pop-up shown elsewhere",
         [&] { SetWindowPos(popup, HWND_TOP, 600, 600, 60, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE); }, std::nullopt},
        {"the form moved while the grid holds the capture",
         [&] { SetWindowPos(form, nullptr, 130, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, std::nullopt, false, true},
        {"the form moved while the left button is held",
         [&] { SetWindowPos(form, nullptr, 130, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, std::nullopt, false, false,
         true},
        {"the desktop moves the form while the left button is held", [&] { DesktopPlace(Bounds(90, 115, 300, 200)); },
         std::nullopt, false, false, true},
    };
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        ShowWindow(popup, SW_HIDE);
        SetWindowPos(form, nullptr, 100, 100, 300, 200, SWP_NOZORDER);
        SetWindowPos(grid, nullptr, 10, 10, 200, 100, SWP_NOZORDER);
        SetActiveWindow(form);
        Headless->MoveMouse(pointer.X + 1, pointer.Y);
        Headless->MoveMouse(pointer.X, pointer.Y);
        Pump();
        TPoint before = pointer;
        ScreenToClient(grid, before);
        ASSERT_EQ(heard.back(), before);
        if (c.Captured) SetCapture(grid);
        if (c.Held) {
            Headless->PressButton();
            Pump();
            ReleaseCapture(); // what a press leaves held is the button alone
        }
        placesPopup = c.PlacesPopup;
        heard.clear();
        c.Change();
        Pump();
        Pump();
        placesPopup = false;
        if (c.Captured) ReleaseCapture();
        if (c.Held) {
            const std::vector<TPoint> heldHeard = heard;
            Headless->ReleaseButton();
            Pump();
            heard = heldHeard; // the release itself is heard where the pointer is
        }
        const std::vector<TPoint> expected =
            c.Shift ? std::vector<TPoint>{TPoint(before.X - c.Shift->X, before.Y - c.Shift->Y)} : std::vector<TPoint>();
        EXPECT_EQ(heard, expected);
        TPoint at;
        GetCursorPos(at);
        EXPECT_EQ(at, pointer) << "the pointer itself moved";
    }
}

// A window that answers a pointer move by moving itself (the pointer
// staying inside) hears no endless moves: one move is made for a change
// between two inputs from the desktop.
TEST_F(WindowingTest, AWindowThatMovesItselfOnAPointerMoveHearsNoEndlessMoves) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 200, 100), form);
    int moves = 0;
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_MOUSEMOVE) return std::nullopt;
        if (++moves > 100) return std::nullopt; // ends the test if it fails
        TRect r;
        GetWindowRect(form, r);
        SetWindowPos(form, nullptr, r.Left == 100 ? 101 : 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return std::nullopt;
    });
    Headless->MoveMouse(200, 190);
    Pump();
    Pump();
    EXPECT_EQ(moves, 2) << "the pointer's move, and one for the place it moved to";
    Headless->MoveMouse(201, 190);
    Pump();
    Pump();
    EXPECT_EQ(moves, 4) << "the same for the next move";
}

// A button held while the window moves under the pointer: no move then (the
// press owns it), but after the release, or once the capture the press took
// is released, the window hears where the pointer lies in it now.
TEST_F(WindowingTest, AfterTheButtonOrCaptureIsReleasedTheMovedWindowHearsWhereThePointerIs) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 200, 100), form);
    std::vector<TPoint> heard;
    bool captures = false;
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE) heard.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (message == WM_LBUTTONDOWN && captures) SetCapture(grid);
        if (message == WM_LBUTTONUP && captures) ReleaseCapture();
        return std::nullopt;
    });
    for (bool capturing : {false, true}) {
        SCOPED_TRACE(capturing ? "the press takes the capture" : "the button alone");
        captures = capturing;
        SetWindowPos(form, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Headless->MoveMouse(201, 190);
        Headless->MoveMouse(200, 190);
        Pump();
        Headless->PressButton();
        Pump();
        heard.clear();
        SetWindowPos(form, nullptr, 130, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump();
        Pump();
        EXPECT_EQ(heard, std::vector<TPoint>()) << "while the button is held";
        Headless->ReleaseButton();
        Pump();
        Pump();
        TPoint now{200, 190};
        ScreenToClient(grid, now);
        EXPECT_EQ(heard, std::vector<TPoint>({now}));
    }
}

TEST_F(WindowingTest, KeysGoToTheFocusWithCharactersAndKeypadFlag) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    HWND edit = Create("edit", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 20), form);
    SetFocus(edit);
    ClearLog();
    Headless->PressKey(VK_SHIFT);
    Headless->TypeKey('A');
    Headless->ReleaseKey(VK_SHIFT);
    Headless->TypeKey(VK_DECIMAL);
    Headless->TypeKey(VK_OEM_PERIOD);
    Pump();
    std::vector<std::pair<UINT, WPARAM>> chars;
    std::vector<LPARAM> charData;
    for (const auto& e : Entries())
        if (e.Message == WM_CHAR) {
            chars.emplace_back(e.Message, e.WParam);
            charData.push_back(e.LParam);
        }
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].second, WPARAM(u'A'));
    EXPECT_EQ(chars[1].second, WPARAM(u'.'));
    EXPECT_EQ(chars[2].second, WPARAM(u'.'));
    EXPECT_TRUE(charData[1] & (LPARAM(1) << 22)) << "the keypad's decimal key";
    EXPECT_FALSE(charData[2] & (LPARAM(1) << 22));
    EXPECT_EQ(Log({WM_KEYDOWN, WM_CHAR, WM_KEYUP})[0], "edit:WM_KEYDOWN");
}

TEST_F(WindowingTest, KeyStateKnowsLeftAndRightModifiersAndAltMakesSystemKeys) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    SetFocus(form);
    Headless->PressKey(VK_MENU, std::nullopt, true); // right Alt
    EXPECT_LT(GetAsyncKeyState(VK_RMENU), 0) << "queued input has happened on the device";
    EXPECT_GE(GetKeyState(VK_MENU), 0) << "but not for the messages taken so far";
    Headless->TypeKey('X');
    ClearLog();
    Pump();
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_LT(GetKeyState(VK_RMENU), 0);
    EXPECT_GE(GetKeyState(VK_LMENU), 0);
    EXPECT_EQ(Log({WM_SYSKEYDOWN, WM_SYSCHAR, WM_KEYDOWN}),
              Strings({"form:WM_SYSKEYDOWN", "form:WM_SYSKEYDOWN", "form:WM_SYSCHAR"}));
    Headless->ReleaseKey(VK_MENU, true);
    Headless->TypeKey(VK_CAPITAL);
    Pump();
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
}

TEST_F(WindowingTest, WheelGoesToTheFocusAndUpTheParents) {
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    HWND list = Create("list", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 20), form);
    SetFocus(list);
    ClearLog();
    Headless->Wheel(-WHEEL_DELTA);
    Pump();
    EXPECT_EQ(Log({WM_MOUSEWHEEL}), Strings({"list:WM_MOUSEWHEEL", "form:WM_MOUSEWHEEL"}));
    for (const auto& e : Entries()) {
        if (e.Message == WM_MOUSEWHEEL) {
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(e.WParam), -WHEEL_DELTA);
        }
    }
}

TEST_F(WindowingTest, ATextOfSeveralCharactersFollowsTheFocusOneCharacterAtATime) {
    // An input method commits "2.5" at once; the first character moves the
    // focus (as a grid opens its editor on it): the rest follow, in order.
    // A pair of UTF-16 halves stays together.
    HWND form = Create("form", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 300, 200));
    HWND grid = Create("grid", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 50), form);
    HWND editor = Create("editor", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 20), grid);
    Handle(grid, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CHAR) SetFocus(editor);
        return std::nullopt;
    });
    SetFocus(grid);
    ClearLog();
    Headless->TypeText(u"2.5\U0001F600!");
    Headless->TypeText(u"7");
    Pump();
    std::vector<std::string> chars;
    for (const auto& e : Entries())
        if (e.Message == WM_CHAR) chars.push_back(e.Window + ":" + std::to_string(e.WParam));
    EXPECT_EQ(chars, (Strings{"grid:50", "editor:46", "editor:53", "editor:55357", "editor:56832", "editor:33",
                              "editor:55"}));
}

// A press that brings up another of the program's windows, or the manager
// activating it, ends the modes of the window it leaves once, at its focus;
// what activates nothing new ends none.
TEST_F(WindowingTest, APressOnAnotherOfTheProgramsWindowsEndsTheModesOfTheOneItLeaves) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND list = Create("list", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 50), form);
    Create("edit", WS_CHILD | WS_VISIBLE, Bounds(150, 10, 100, 20), form);
    HWND second = Create("second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(500, 100, 200, 150));
    HWND calendar = Create("calendar", WS_POPUP | WS_VISIBLE, Bounds(100, 400, 100, 80));
    SetWindowLongPtr(calendar, GWL_EXSTYLE, WS_EX_NOACTIVATE);
    auto Press = [&](int X, int Y) { return [&, X, Y] { Headless->Click(X, Y); }; };
    auto Activated = [&](HWND Window) {
        return [Window] {
            TInputEvent input;
            input.Kind = TInputEvent::TKind::AppActivated;
            input.Window = Window;
            QueueInput(input);
        };
    };
    struct TCase {
        const char* Name;
        std::function<void()> Do;
        Strings Expected;
        HWND Active; // after it
    };
    const TCase Cases[] = {
        {"a press on the program's second window", Press(600, 175), {"list:0x001F"}, second}, // WM_CANCELMODE
        {"the manager activating the second window", Activated(second), {"list:0x001F"}, second},
        {"a press on another control of the window", Press(300, 125), {}, form},
        {"a press on the list itself", Press(150, 125), {}, form},
        {"a press on a pop-up shown without activation", Press(150, 440), {}, form},
        {"the manager activating the window again", Activated(form), {}, form},
        {"the manager activating the pop-up", Activated(calendar), {}, form},
    };
    for (const TCase& c : Cases) {
        SetActiveWindow(form);
        SetFocus(list);
        Pump();
        ClearLog();
        c.Do();
        Pump();
        EXPECT_EQ(Log({WM_CANCELMODE}), c.Expected) << c.Name;
        EXPECT_EQ(GetActiveWindow(), c.Active) << c.Name;
    }
}

// A pop-up shown without activation closes on cancel mode; the desktop tells
// of the program losing it, or of a frame dragged, in ways other than a
// press beside the pop-up: each ends the modes once, at the focus and at the
// capture.
TEST_F(WindowingTest, CancelModeReachesFocusAndCaptureWhenTheProgramLosesThePointer) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND list = Create("list", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 50), form);
    HWND drag = Create("drag", WS_CHILD | WS_VISIBLE, Bounds(10, 80, 100, 50), form);
    HWND tip = Create("tip", WS_POPUP | WS_VISIBLE, Bounds(500, 100, 50, 20));
    auto Desktop = [](TInputEvent::TKind Kind, HWND Window = nullptr, TRect Place = TRect()) {
        TInputEvent input;
        input.Kind = Kind;
        input.Window = Window;
        input.Bounds = Place;
        QueueInput(input);
    };
    using K = TInputEvent::TKind;
    struct TCase {
        const char* Name;
        std::function<void()> Do;
        Strings Expected;
    };
    const Strings Both{"list:0x001F", "drag:0x001F"}; // WM_CANCELMODE
    const TCase Cases[] = {
        {"a press on another program", [&] { Desktop(K::PressElsewhere); }, Both},
        {"another program activated", [&] { Desktop(K::AppDeactivated); }, Both},
        {"the frame dragged to a new place", [&] { Desktop(K::Moved, form, Bounds(140, 130, 300, 200)); },
         Both},
        {"the frame reported where the window is",
         [&] { Desktop(K::Moved, form, Bounds(100, 100, 300, 200)); },
         {}},
        {"a frameless window placed anew", [&] { Desktop(K::Moved, tip, Bounds(520, 100, 50, 20)); }, {}},
    };
    for (const TCase& c : Cases) {
        SetWindowPos(form, nullptr, 100, 100, 300, 200, SWP_NOZORDER);
        SetActiveWindow(form);
        SetFocus(list);
        SetCapture(drag);
        Pump();
        ClearLog();
        c.Do();
        Pump();
        EXPECT_EQ(Log({WM_CANCELMODE}), c.Expected) << c.Name;
        ReleaseCapture();
        Desktop(K::AppActivated, form);
        Pump();
    }
}

// The desktop's report of a press on another program can overtake the
// pointer's moves out to it: the modes end with the cursor where the button
// went down, so a pop-up that asks finds it away from itself, and a window
// tracking the pointer's leave learns it left.
TEST_F(WindowingTest, APressElsewhereEndsTheModesWithTheCursorWhereItWentDown) {
    HWND form = Create("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(100, 100, 300, 200));
    HWND list = Create("list", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 50), form);
    TPoint Seen{-1, -1};
    Handle(list, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CANCELMODE) GetCursorPos(Seen);
        return std::nullopt;
    });
    SetActiveWindow(form);
    SetFocus(list);
    Headless->MoveMouse(130, 130);
    Pump();
    TRACKMOUSEEVENT Track;
    Track.dwFlags = TME_LEAVE;
    Track.hwndTrack = list;
    ASSERT_TRUE(TrackMouseEvent(Track));
    ClearLog();
    Headless->PressElsewhere(700, 500);
    Pump();
    EXPECT_EQ(Seen, TPoint(700, 500));
    EXPECT_EQ(Log({WM_CANCELMODE, WM_MOUSELEAVE, WM_MOUSEMOVE}),
              Strings({"list:WM_MOUSELEAVE", "list:0x001F"}));
    TPoint Now;
    GetCursorPos(Now);
    EXPECT_EQ(Now, TPoint(700, 500));
}
