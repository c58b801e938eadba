// The wheel on a real window (SDL2 under Xvfb): xdotool turns the wheel
// (buttons 5 and 4) over the rows of the input grid demo; the current row
// moves three rows a notch, the view follows it, and a screenshot taken
// after the notches shows other rows than before.

#include "InputDemoXvfbTest.h"
#include "windowing_testing/Xvfb.h"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace {

class InputGridWheel : public TInputDemoXvfbTest {};

// Pixels that differ between two screenshots inside the square of
// `Half` pixels around (X, Y).
int Differing(const xvfb::TScreenshot& A, const xvfb::TScreenshot& B, int X, int Y, int Half) {
    int Count = 0;
    for (int y = Y - Half; y < Y + Half; ++y)
        for (int x = X - Half; x < X + Half; ++x) Count += !(A.Pixel(x, y) == B.Pixel(x, y));
    return Count;
}

TEST_F(InputGridWheel, WheelNotchesOverTheRowsScrollTheGrid) {
    auto Demo = StartOnDisplay({INPUT_GRID_DEMO, "600", "wheel"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    ASSERT_EQ(Demo.ReadLine(), "backend sdl");
    int X = 0, Y = 0;
    const std::string Place = Demo.ReadLine();
    ASSERT_EQ(std::sscanf(Place.c_str(), "rows %d %d", &X, &Y), 2) << Place;
    ASSERT_EQ(Demo.ReadLine(), "ready");
    ASSERT_EQ(WaitFor(Demo, "wheel 1 1"), "wheel 1 1");
    ASSERT_EQ(Tool({"xdotool", "search", "--name", "Input grid demo", "windowfocus", "--sync"}), 0);
    // The window reaches the screen some time after the demo is ready.
    ASSERT_EQ(Tool({"xdotool", "sleep", "1"}), 0);
    const auto Before = Screenshot();
    ASSERT_TRUE(Before && Before->Valid()) << "the screenshot tool failed";

    auto Turn = [&](const char* Button) {
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "--repeat", "5",
                     "--delay", "80", Button});
    };
    // Five notches towards the user: three rows each, the view following.
    ASSERT_EQ(Turn("5"), 0);
    int Top = 0, Row = 0;
    while (Row != 16) {
        const std::string Line = Demo.ReadLine();
        ASSERT_EQ(std::sscanf(Line.c_str(), "wheel %d %d", &Top, &Row), 2) << Line;
    }
    ASSERT_EQ(Row, 16);
    EXPECT_GT(Top, 1);

    std::unique_ptr<xvfb::TScreenshot> After;
    int Changed = 0;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
    while (Changed == 0 && std::chrono::steady_clock::now() < Deadline) {
        if (After) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        After = Screenshot();
        ASSERT_TRUE(After && After->Valid()) << "the screenshot tool failed";
        Changed = Differing(*Before, *After, X, Y, 40);
    }
    cairo_surface_write_to_png(After->Image(), INPUT_GRID_WHEEL_SHOT);
    EXPECT_GT(Changed, 0) << "the scrolled rows never reached the screen";

    // Five notches away from the user bring the first row back.
    ASSERT_EQ(Turn("4"), 0);
    EXPECT_EQ(WaitFor(Demo, "wheel 1 1"), "wheel 1 1");
    Demo.Stop();
}

} // namespace
