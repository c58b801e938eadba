// A form of a program that never waits for a message, only calls
// Application->ProcessMessages between steps of its work, on the SDL2
// backend under Xvfb, without a window manager and under openbox: the form
// reaches the screen, a click and a key reach it, and what another
// program's window covered is painted again once that window goes.

#include "windowing_testing/Xvfb.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class PumpingFormOnScreen : public xvfb::TDesktopTest {
protected:
    // Reads up to the next line starting with `Word` and a space.
    static std::string NextWith(xvfb::TChildProcess& Program, const std::string& Word) {
        std::string Line;
        do
            Line = Program.ReadLine();
        while (!Line.empty() && Line.rfind(Word + " ", 0) != 0);
        return Line;
    }
    // Whether the screen shows `Colour` at a point, once it does.
    bool Shows(int X, int Y, bool Red) {
        return xvfb::WaitUntil([&] {
            auto Shot = Screenshot();
            return Shot && Shot->Valid() && (Shot->Pixel(X, Y) == xvfb::TRgb{255, 0, 0}) == Red;
        });
    }
};

XVFB_ON_EVERY_DESKTOP(PumpingFormOnScreen);

TEST_P(PumpingFormOnScreen, TheFormShowsTakesClicksAndKeysAndIsPaintedAgainWhenUncovered) {
    auto Program =
        StartOnDisplay({PUMPING_PROGRAM, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(Program.ReadLine(), "backend sdl");
    ASSERT_EQ(Program.ReadLine(), "ready");
    const std::string Form = WindowTitled("Pumping form");
    ASSERT_FALSE(Form.empty());
    ASSERT_TRUE(xvfb::WaitUntil([&] { return Viewable(Form); })) << "the form was never mapped";
    // Well inside the form's client area, whatever frame it has.
    const auto [Left, Top] = TrueOrigin(Form);
    const int X = Left + 150, Y = Top + 120;
    ASSERT_TRUE(Shows(X, Y, true)) << "the form was never painted on the screen";

    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"}), 0);
    const std::string Click = NextWith(Program, "click");
    EXPECT_FALSE(Click.empty()) << "the click did not reach the form";
    ASSERT_EQ(Tool({"xdotool", "key", "a"}), 0);
    EXPECT_EQ(NextWith(Program, "key"), "key 65") << "the key did not reach the form";

    // Another program's window over the form (an X server without backing
    // store keeps nothing of what it covers), then gone.
    auto Cover = StartOnDisplay({"xlogo", "-title", "cover", "-geometry",
                                 "200x150+" + std::to_string(X - 50) + "+" + std::to_string(Y - 50)},
                                {}, false);
    ASSERT_FALSE(WindowTitled("cover").empty());
    ASSERT_TRUE(Shows(X, Y, false)) << "the covering window never showed";
    Cover.Stop();
    EXPECT_TRUE(Shows(X, Y, true)) << "what was covered was not painted again";
    Program.Stop();
}

} // namespace
