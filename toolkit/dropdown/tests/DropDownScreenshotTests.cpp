// The drop-down demonstration on the SDL2 backend under Xvfb: a click on the
// button opens the pop-up under the edit (its X window's place read with
// xdotool, its hosted green panel seen in a screenshot); Escape closes it
// restoring the value; a click beside an open pop-up closes it. Dragging
// the footer's grip grows the pop-up's X window, which keeps that size.
// Each runs without a window manager and under openbox.

#include "windowing_testing/Xvfb.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using xvfb::TRgb;

namespace {

// What the pop-up tests share, over either fixture.
template <class TFixture>
class TPopupOnScreen : public TFixture {
protected:
    // The pop-up's window position and size as xdotool reports them, once
    // the pop-up is shown (empty when it never was in time).
    std::string PopupGeometry() {
        std::string Lines;
        xvfb::WaitUntil([&] {
            Lines = this->ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownPopup",
                                      "getwindowgeometry"});
            return !Lines.empty();
        });
        return Lines;
    }

    // Waits until the program's window is shown on the screen: under a
    // window manager it maps after the program reports that it is ready,
    // and a click before then finds nothing.
    bool ShownOnScreen(const xvfb::TChildProcess& Program) {
        const std::string Pid = std::to_string(Program.Pid());
        return xvfb::WaitUntil([&] {
            return !this->ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", Pid}).empty();
        });
    }

    // The size in an xdotool geometry report ("Geometry: WxH").
    static bool ParseSize(const std::string& Geometry, int& Width, int& Height) {
        const auto At = Geometry.find("Geometry: ");
        if (At == std::string::npos) return false;
        return std::sscanf(Geometry.c_str() + At, "Geometry: %dx%d", &Width, &Height) == 2;
    }

    bool WaitForSize(int Width, int Height) {
        auto Deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
        while (std::chrono::steady_clock::now() < Deadline) {
            int W = 0, H = 0;
            if (ParseSize(PopupGeometry(), W, H) && W == Width && H == Height) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    bool ShowsGreen(int Left, int Top, int Right, int Bottom) {
        auto Deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
        while (std::chrono::steady_clock::now() < Deadline) {
            auto Shot = this->Screenshot();
            if (!Shot->Valid()) return false;
            bool All = true;
            for (int Y = Top; Y < Bottom && All; Y += 5)
                for (int X = Left; X < Right && All; X += 5)
                    All = Shot->Pixel(X, Y) == TRgb{0, 255, 0};
            if (All) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
};

class DropDownScreenshot : public TPopupOnScreen<xvfb::TDesktopTest> {};

TEST_P(DropDownScreenshot, ButtonOpensThePopupUnderTheEditAndEscapeOrAClickBesideCloseIt) {
    auto Demo =
        StartOnDisplay({DROPDOWN_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));

    // The form at (40, 40), the edit at (60, 60) 200 x 21 with its client
    // area 2 pixels in; the button takes the last 16 pixels of it.
    ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    const std::string Geometry = PopupGeometry();
    EXPECT_NE(Geometry.find("Position: 60,80"), std::string::npos) << Geometry;
    // Border 1 and a 22-pixel header above the hosted panel.
    EXPECT_TRUE(ShowsGreen(70, 110, 230, 195));
    // The desktop (a window manager, a compositor) is told what it is.
    const std::string Popup =
        ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownPopup"});
    const std::string Type =
        ToolOutput({"xprop", "-id", Popup.substr(0, Popup.find('\n')), "_NET_WM_WINDOW_TYPE"});
    EXPECT_NE(Type.find("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"), std::string::npos) << Type;

    ASSERT_EQ(Tool({"xdotool", "key", "Escape"}), 0);
    EXPECT_EQ(Demo.ReadLine(), "closed 1 original");

    // The button ignores a click within 250 ms of its pop-up closing (the
    // click that closed it must not open it again): a user's next click.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    ASSERT_EQ(Tool({"xdotool", "mousemove", "350", "220", "click", "1"}), 0);
    EXPECT_EQ(Demo.ReadLine(), "closed 1 original");
    Demo.Stop();
}

TEST_P(DropDownScreenshot, DraggingTheFooterGripGrowsThePopupWhichKeepsThatSize) {
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "footer"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    int Width = 0, Height = 0;
    ASSERT_TRUE(ParseSize(PopupGeometry(), Width, Height));

    // The grip is in the footer's lower right corner; the pop-up is at (60, 80).
    const int X = 60 + Width - 5, Y = 80 + Height - 5;
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "mousedown", "1"}), 0);
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X + 20), std::to_string(Y + 15)}), 0);
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X + 40), std::to_string(Y + 30)}), 0);
    ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
    EXPECT_TRUE(WaitForSize(Width + 40, Height + 30));

    ASSERT_EQ(Tool({"xdotool", "key", "Escape"}), 0);
    EXPECT_EQ(Demo.ReadLine(), "closed 1 original");
    // Past the button's 250 ms after a close, as above.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    EXPECT_TRUE(WaitForSize(Width + 40, Height + 30));
    Demo.Stop();
}

// The time picker: a click inside the watch's dial at 3 o'clock puts the
// (red) hour hand on that radius, and a click outside the pop-up closes it
// with the time 03:00:00.
TEST_P(DropDownScreenshot, AClickAtThreeOClockOnTheWatchSetsThreeHours) {
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "time"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
    const std::string Opened = Demo.ReadLine();
    int X = 0, Y = 0, W = 0, H = 0;
    ASSERT_EQ(std::sscanf(Opened.c_str(), "opened %d %d %d %d", &X, &Y, &W, &H), 4) << Opened;
    const int CX = X + W / 2, CY = Y + H / 2, R = std::min(W, H) / 2;
    ASSERT_GT(R, 40);

    // Red pixels on the 3 o'clock radius near the centre, none on the
    // 12 o'clock one (where the hand stood at 00:00).
    auto HandAtThree = [&] {
        auto Shot = Screenshot();
        if (!Shot->Valid()) return false;
        auto Red = [&](int PX, int PY) {
            const TRgb C = Shot->Pixel(PX, PY);
            return C.R > 200 && C.G < 80 && C.B < 80;
        };
        int AtThree = 0, AtTwelve = 0;
        for (int D = 8; D < R * 2 / 5; ++D)
            for (int O = -2; O <= 2; ++O) {
                AtThree += Red(CX + D, CY + O);
                AtTwelve += Red(CX + O, CY - D);
            }
        return AtThree >= 10 && AtTwelve == 0;
    };
    const std::string Click = std::to_string(CX + R * 3 / 5);
    ASSERT_EQ(Tool({"xdotool", "mousemove", Click, std::to_string(CY), "click", "1"}), 0);
    bool Seen = false;
    auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
    while (!Seen && std::chrono::steady_clock::now() < Deadline) {
        Seen = HandAtThree();
        if (!Seen) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_TRUE(Seen);

    ASSERT_EQ(Tool({"xdotool", "mousemove", "350", "220", "click", "1"}), 0);
    const std::string Closed = Demo.ReadLine();
    EXPECT_EQ(Closed.substr(Closed.size() >= 8 ? Closed.size() - 8 : 0), "03:00:00") << Closed;
    Demo.Stop();
}

// The time picker's keys on screen: the watch holds the focus of the open
// pop-up, and Escape, Enter, F4 and Alt+Up still reach the edit while Page Up
// and End reach the watch.
TEST_P(DropDownScreenshot, KeysInTheOpenTimePickerCloseItOrMoveTheWatch) {
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "time"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    // A click on the button opens it first; every later opening is a key,
    // which reaches the edit only when the closing pop-up gave the keyboard
    // back to the form without a click.
    const struct {
        const char* Open;
        std::vector<std::string> Keys;
        const char* Closed;
    } Steps[] = {
        {nullptr, {"Right", "Right", "Escape"}, "closed 1 00:00:00"},
        {"F4", {"Right", "Return"}, "closed 0 00:01:00"},
        {"alt+Down", {"Prior", "Return"}, "closed 0 01:01:00"},
        {"F4", {"Prior", "alt+Up"}, "closed 0 02:01:00"},
        {"alt+Down", {"End", "F4"}, "closed 0 02:00:00"},
    };
    for (const auto& Step : Steps) {
        if (Step.Open)
            ASSERT_EQ(Tool({"xdotool", "key", Step.Open}), 0);
        else
            ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
        ASSERT_EQ(Demo.ReadLine().rfind("opened", 0), 0u) << Step.Closed;
        std::vector<std::string> Command = {"xdotool", "key"};
        Command.insert(Command.end(), Step.Keys.begin(), Step.Keys.end());
        ASSERT_EQ(Tool(Command), 0);
        EXPECT_EQ(Demo.ReadLine(), Step.Closed);
    }
    Demo.Stop();
}

// The desktop's close key on the open pop-up (Alt+F4 under openbox) is a
// cancel with the closing events: the value of the opening comes back.
TEST_P(DropDownScreenshot, TheDesktopsCloseKeyOnThePopupCancels) {
    if (!UnderWindowManager()) GTEST_SKIP() << "no desktop to close windows without a window manager";
    auto Demo =
        StartOnDisplay({DROPDOWN_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    ASSERT_FALSE(PopupGeometry().empty());
    ASSERT_EQ(Tool({"xdotool", "key", "alt+F4"}), 0);
    EXPECT_EQ(Demo.ReadLine(), "closed 1 original");
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        return ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownPopup"}).empty();
    }));
    Demo.Stop();
}

// A press outside the program closes the open pop-up as a cancel, as a
// press beside it on the form does: on the bare desktop and on another
// program's window, made at once after the pop-up shows, with a window
// manager and without one (where no focus moves for it).
TEST_P(DropDownScreenshot, APressOnTheBareDesktopOrAnotherProgramClosesThePopup) {
    auto Other = StartOnDisplay({"xmessage", "-geometry", "+700+400", "another program"}, {}, false);
    ASSERT_TRUE(Other.Started());
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        return !ToolOutput({"xdotool", "search", "--onlyvisible", "--class", "Xmessage"}).empty();
    }));
    auto Demo =
        StartOnDisplay({DROPDOWN_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    const char* Elsewhere[][2] = {{"900", "700"}, {"730", "415"}}; // the bare desktop, the other program
    for (int Round = 0; Round < 10; ++Round) {
        SCOPED_TRACE(Round);
        ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
        ASSERT_EQ(Demo.ReadLine(), "opened");
        const auto& At = Elsewhere[Round % 2];
        ASSERT_EQ(Tool({"xdotool", "mousemove", At[0], At[1], "click", "1"}), 0);
        ASSERT_EQ(Demo.ReadLine(), "closed 1 original");
        // Past the button's 250 ms after a close, as above.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    Demo.Stop();
    Other.Stop();
}

// A press inside the open pop-up is no press elsewhere, however soon the
// pointer leaves: a drag out onto the bare desktop or another program, or a
// click with the pointer moved away at once, leaves it open, and Enter
// then takes the value.
TEST_P(DropDownScreenshot, APressInThePopupKeepsItOpenWhereverThePointerGoesNext) {
    auto Other = StartOnDisplay({"xmessage", "-geometry", "+700+400", "another program"}, {}, false);
    ASSERT_TRUE(Other.Started());
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        return !ToolOutput({"xdotool", "search", "--onlyvisible", "--class", "Xmessage"}).empty();
    }));
    auto Demo =
        StartOnDisplay({DROPDOWN_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    // Pressed on the pop-up's green panel, all in one go.
    const std::vector<std::vector<std::string>> Routes = {
        {"xdotool", "mousemove", "150", "150", "mousedown", "1", "mousemove", "900", "700", "mouseup", "1"},
        {"xdotool", "mousemove", "150", "150", "mousedown", "1", "mousemove", "730", "415", "mouseup", "1"},
        {"xdotool", "mousemove", "150", "150", "click", "1", "mousemove", "900", "700"},
    };
    for (size_t Round = 0; Round < 2 * Routes.size(); ++Round) {
        SCOPED_TRACE(Round);
        ASSERT_EQ(Tool({"xdotool", "mousemove", "250", "70", "click", "1"}), 0);
        ASSERT_EQ(Demo.ReadLine(), "opened");
        ASSERT_FALSE(PopupGeometry().empty());
        ASSERT_EQ(Tool(Routes[Round % Routes.size()]), 0);
        ASSERT_EQ(Tool({"xdotool", "key", "Return"}), 0);
        ASSERT_EQ(Demo.ReadLine(), "closed 0 changed");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    Demo.Stop();
    Other.Stop();
}

// Moving the form away from under its open pop-up (the desktop moving its
// frame) closes the pop-up as a cancel; it is not left behind.
TEST_P(DropDownScreenshot, MovingTheFormClosesItsPopup) {
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "framed"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    const std::string Form =
        ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownForm"});
    ASSERT_FALSE(Form.empty());
    const std::string FormId = Form.substr(0, Form.find('\n'));
    // The edit sits 20 pixels into the form's client area, wherever the
    // frame put it; the button is its last 16 pixels.
    ASSERT_EQ(Tool({"xdotool", "mousemove", "--window", FormId, "210", "30", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    ASSERT_FALSE(PopupGeometry().empty());
    ASSERT_EQ(Tool({"xdotool", "windowmove", FormId, "300", "250"}), 0);
    EXPECT_EQ(Demo.ReadLine(), "closed 1 original");
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        return ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownPopup"}).empty();
    }));
    Demo.Stop();
}

// Minimising the form closes its pop-up as a cancel; restoring the form
// does not bring the closed pop-up back (the manager had made it an icon
// along with its form, and must forget it).
TEST_P(DropDownScreenshot, APopupClosedByMinimisingDoesNotComeBackWithItsForm) {
    if (!UnderWindowManager()) GTEST_SKIP() << "no desktop to minimise windows without a window manager";
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "framed"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    const std::string Form =
        ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownForm"});
    ASSERT_FALSE(Form.empty());
    const std::string FormId = Form.substr(0, Form.find('\n'));
    ASSERT_EQ(Tool({"xdotool", "mousemove", "--window", FormId, "210", "30", "click", "1"}), 0);
    ASSERT_EQ(Demo.ReadLine(), "opened");
    ASSERT_FALSE(PopupGeometry().empty());
    ASSERT_EQ(Tool({"xdotool", "windowminimize", FormId}), 0);
    EXPECT_EQ(Demo.ReadLine(), "closed 1 original");
    ASSERT_EQ(Tool({"xdotool", "windowactivate", FormId}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        return !ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownForm"}).empty();
    }));
    // The manager maps the windows it restores together, the form's
    // transients with it: a pop-up it still holds shows within moments.
    EXPECT_FALSE(xvfb::WaitUntil(
        [&] {
            return !ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "VandrelDropDownPopup"})
                        .empty();
        },
        1500))
        << "the closed pop-up came back with its form";
    Demo.Stop();
}

XVFB_ON_EVERY_DESKTOP(DropDownScreenshot);

// A screen 300 pixels high, the date picker across its middle: its calendar
// has room neither below nor above it.
class CalendarOnSmallScreen : public TPopupOnScreen<xvfb::TDesktopTest> {
protected:
    std::string ScreenGeometry() const override { return "640x300x24"; }

    // A window's rectangle on the screen as the X server has it; empty when
    // it cannot tell.
    std::vector<int> ScreenRect(const std::string& Window) {
        std::istringstream Info(ToolOutput({"xwininfo", "-id", Window}));
        int X = 0, Y = 0, W = -1, H = -1;
        for (std::string Line; std::getline(Info, Line);) {
            std::sscanf(Line.c_str(), " Absolute upper-left X: %d", &X);
            std::sscanf(Line.c_str(), " Absolute upper-left Y: %d", &Y);
            std::sscanf(Line.c_str(), " Width: %d", &W);
            std::sscanf(Line.c_str(), " Height: %d", &H);
        }
        if (W < 0 || H < 0) return {};
        return {X, Y, X + W, Y + H};
    }
};

TEST_P(CalendarOnSmallScreen, TheCalendarOpensWholeOnTheScreenOverItsPicker) {
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "calendar"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    const std::string Form = WindowTitled("VandrelCalendarForm");
    ASSERT_FALSE(Form.empty());
    const auto [FormX, FormY] = TrueOrigin(Form);
    // The picker at (20, 20) of the form, 240 x 23; its button is its right end.
    const std::vector<int> Picker = {FormX + 20, FormY + 20, FormX + 260, FormY + 43};
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Picker[2] - 8), std::to_string(Picker[1] + 11),
                    "click", "1"}),
              0);
    const std::string Opened = Demo.ReadLine();
    int L = 0, T = 0, R = 0, B = 0;
    ASSERT_EQ(std::sscanf(Opened.c_str(), "opened %d %d %d %d", &L, &T, &R, &B), 4) << Opened;

    // The calendar's own window as the X server shows it.
    std::vector<int> Calendar;
    const std::string Pid = std::to_string(Demo.Pid());
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        std::istringstream Ids(ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", Pid}));
        for (std::string Id; std::getline(Ids, Id);) {
            if (Id == Form) continue;
            Calendar = ScreenRect(Id);
            if (Calendar == std::vector<int>{L, T, R, B}) return true;
        }
        return false;
    })) << "no window of the program stands where it says the calendar is: "
        << Opened;
    EXPECT_TRUE(L >= 0 && T >= 0 && R <= 640 && B <= 300) << "not whole on the screen: " << Opened;
    EXPECT_TRUE(L < Picker[2] && Picker[0] < R && T <= Picker[3] && Picker[1] <= B)
        << "apart from its picker: " << Opened;
    ASSERT_EQ(Tool({"xdotool", "key", "Escape"}), 0);
    Demo.Stop();
}

XVFB_ON_EVERY_DESKTOP(CalendarOnSmallScreen);

// A list of whole rows opened from an edit near the bottom of a screen 300
// pixels high: it has no room below, so it opens above, rounded to whole
// rows, and still ends where the edit begins.
class RowsOnSmallScreen : public CalendarOnSmallScreen {};

TEST_P(RowsOnSmallScreen, AListOfWholeRowsOpenedAboveItsEditEndsWhereTheEditBegins) {
    auto Demo = StartOnDisplay({DROPDOWN_DEMO, "600", "rows"},
                               {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    EXPECT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_TRUE(ShownOnScreen(Demo));
    const std::string Form = WindowTitled("VandrelRowsForm");
    ASSERT_FALSE(Form.empty());
    const auto [FormX, FormY] = TrueOrigin(Form);
    // The edit at (20, 20) of the form, 200 x 21; its button is its right end.
    const std::vector<int> Edit = {FormX + 20, FormY + 20, FormX + 220, FormY + 41};
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Edit[2] - 8), std::to_string(Edit[1] + 10),
                    "click", "1"}),
              0);
    const std::string Opened = Demo.ReadLine();
    int L = 0, T = 0, R = 0, B = 0;
    ASSERT_EQ(std::sscanf(Opened.c_str(), "opened %d %d %d %d", &L, &T, &R, &B), 4) << Opened;
    std::vector<int> Popup;
    const std::string Pid = std::to_string(Demo.Pid());
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        std::istringstream Ids(ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", Pid}));
        for (std::string Id; std::getline(Ids, Id);) {
            if (Id == Form) continue;
            Popup = ScreenRect(Id);
            if (Popup == std::vector<int>{L, T, R, B}) return true;
        }
        return false;
    })) << "no window of the program stands where it says the pop-up is: "
        << Opened;
    EXPECT_TRUE(L >= 0 && T >= 0 && R <= 640 && B <= 300) << "not whole on the screen: " << Opened;
    EXPECT_EQ(B, Edit[1]) << "the pop-up above does not end where its edit begins: " << Opened;
    ASSERT_EQ(Tool({"xdotool", "key", "Escape"}), 0);
    Demo.Stop();
}

XVFB_ON_EVERY_DESKTOP(RowsOnSmallScreen);

} // namespace
