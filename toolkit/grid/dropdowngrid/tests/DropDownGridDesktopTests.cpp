// The grid drop-down on a real window (SDL2 under Xvfb), without a window
// manager and under openbox: after Enter takes the found item and the
// pop-up grid closes, typing reaches the edit that opened it.

#include "windowing_testing/Xvfb.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class DropDownGridOnDesktop : public xvfb::TDesktopTest {};

XVFB_ON_EVERY_DESKTOP(DropDownGridOnDesktop);

TEST_P(DropDownGridOnDesktop, TypingReachesTheEditAfterThePopUpClosesWithEnter) {
    auto Demo = StartOnDisplay({DROPDOWN_GRID_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(Demo.ReadLine(), "backend sdl");
    ASSERT_EQ(Demo.WaitForLine("ready"), "ready");
    ASSERT_EQ(Demo.WaitForLine("state 0 -1 []"), "state 0 -1 []");
    const std::string Form = WindowTitled("Grid drop-down demo");
    ASSERT_FALSE(Form.empty());
    ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; })) << ActiveWindow();
    ASSERT_EQ(Tool({"xdotool", "type", "--delay", "50", "b"}), 0);
    ASSERT_EQ(Demo.WaitForLine("state 1 1 [Banana]"), "state 1 1 [Banana]");
    ASSERT_EQ(Tool({"xdotool", "key", "Return"}), 0);
    ASSERT_EQ(Demo.WaitForLine("state 0 1 [Banana]"), "state 0 1 [Banana]");
    EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; })) << ActiveWindow();
    ASSERT_EQ(Tool({"xdotool", "type", "--delay", "50", "x"}), 0);
    std::string Line;
    do
        Line = Demo.ReadLine();
    while (!Line.empty() && Line.find("x]") == std::string::npos);
    EXPECT_NE(Line, "") << "the typed x went nowhere";
    Demo.Stop();
}

} // namespace
