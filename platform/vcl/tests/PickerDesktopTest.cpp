// The date picker of the edit controls demonstration on the SDL2 backend
// under Xvfb, without a window manager and under openbox: with its calendar
// down, Enter takes the marked day and Escape closes the calendar.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

class PickerOnDesktop : public xvfb::TDesktopTest {
protected:
    int Click(int X, int Y) {
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"});
    }
    int Key(const std::string& Name) { return Tool({"xdotool", "key", Name}); }
    // Reads up to the next line starting with `Word` and a space.
    static std::string NextWith(xvfb::TChildProcess& Demo, const std::string& Word) {
        std::string Line;
        do
            Line = Demo.ReadLine();
        while (!Line.empty() && Line.rfind(Word + " ", 0) != 0);
        return Line;
    }
};

XVFB_ON_EVERY_DESKTOP(PickerOnDesktop);

TEST_P(PickerOnDesktop, EnterTakesTheMarkedDayAndEscapeClosesTheCalendar) {
    auto Demo = StartOnDisplay({EDIT_CONTROLS_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(Demo.ReadLine(), "backend sdl");
    int PickerX = 0, PickerY = 0;
    for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
        ASSERT_FALSE(Line.empty()) << "no ready";
        std::sscanf(Line.c_str(), "picker %d %d", &PickerX, &PickerY);
    }
    ASSERT_GT(PickerX, 0);

    // The calendar down on the picker's date (the 15th); Right marks the
    // 16th and Enter takes it.
    ASSERT_EQ(Click(PickerX, PickerY), 0);
    ASSERT_FALSE(NextWith(Demo, "day").empty()) << "the calendar did not drop down";
    ASSERT_EQ(Key("Right"), 0);
    ASSERT_EQ(Key("Return"), 0);
    EXPECT_EQ(Demo.WaitForLine("date 2024-03-16"), "date 2024-03-16");

    // Down again, Escape closes it: the button then drops it down anew.
    ASSERT_EQ(Click(PickerX, PickerY), 0);
    ASSERT_FALSE(NextWith(Demo, "day").empty()) << "the calendar did not drop down";
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_EQ(Click(PickerX, PickerY), 0);
    EXPECT_FALSE(NextWith(Demo, "day").empty()) << "Escape did not close the calendar";
    Demo.Stop();
}

} // namespace
