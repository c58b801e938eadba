// The demonstration program on the SDL2 backend under Xvfb, with and
// without a window manager: a screenshot taken through the X server shows
// the children's colours where they belong, and clicks sent through the X
// server reach the right children, also right after another program's
// window stopped covering them; a layered window shows its own alpha per
// pixel where a compositing manager runs, and its painting elsewhere.

#include "windowing_testing/Xvfb.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using xvfb::TRgb;

namespace {

struct TPoint2 {
    int X, Y;
};

// Colours a compositor blends may differ by rounding.
bool Near(TRgb a, TRgb b) {
    return std::abs(a.R - b.R) <= 2 && std::abs(a.G - b.G) <= 2 && std::abs(a.B - b.B) <= 2;
}

class XvfbTest : public xvfb::TDesktopTest {
protected:
    // Takes screenshots until every probe shows nearly its colour or a
    // loaded machine's time is up; answers what was seen last.
    std::vector<TRgb> WaitForColours(const std::vector<std::pair<TPoint2, TRgb>>& probes) {
        std::vector<TRgb> seen;
        xvfb::WaitUntil([&] {
            auto shot = Screenshot();
            if (!shot->Valid()) return false;
            seen.clear();
            bool all = true;
            for (const auto& [at, colour] : probes) {
                seen.push_back(shot->Pixel(at.X, at.Y));
                all = all && Near(seen.back(), colour);
            }
            return all;
        });
        return seen;
    }
    xvfb::TChildProcess StartDemo() {
        // The desktop libraries SDL loads and unloads at run time (session
        // bus, X extensions) keep buffers the leak checker cannot attribute,
        // so it is off for this one process; the headless tests check our
        // own code for leaks. The program gives up on its own only after ten
        // minutes; the test ends it.
        auto demo = StartOnDisplay({WINDOWING_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_TRUE(demo.Started());
        EXPECT_EQ(demo.ReadLine(), "backend sdl");
        EXPECT_EQ(demo.ReadLine(), "ready");
        return demo;
    }
    // Waits until the demonstration's windows show every probe's colour
    // (once SDL has mapped and presented them, and a window manager has
    // placed them: borderless windows stay where the program puts them).
    void ExpectDemonstrationOnScreen() {
        const std::vector<TRgb> seen = WaitForColours(DemoProbes);
        ASSERT_EQ(seen.size(), DemoProbes.size()) << "the screenshot tool failed";
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], DemoProbes[i].second) << "at " << DemoProbes[i].first.X << "," << DemoProbes[i].first.Y;
    }
    // Windows at (40, 40) and (400, 40); children as the demonstration places them.
    const std::vector<std::pair<TPoint2, TRgb>> DemoProbes = {
        {{40 + 70, 40 + 60}, {255, 0, 0}},      // "red" in the first window
        {{40 + 210, 40 + 110}, {0, 0, 255}},    // "blue"
        {{40 + 5, 40 + 5}, {192, 192, 192}},    // the first window's own background
        {{400 + 80, 40 + 50}, {0, 255, 0}},     // "green" in the second window
        {{400 + 210, 40 + 140}, {255, 255, 0}}, // "yellow"
    };
};

} // namespace

XVFB_ON_EVERY_DESKTOP(XvfbTest);

TEST_P(XvfbTest, DemonstrationWindowsShowTheirChildrenAndClicksReachThem) {
    auto demo = StartDemo();
    ExpectDemonstrationOnScreen();
    // Both windows are the manager's to stack.
    if (UnderWindowManager()) {
        EXPECT_EQ(StackingOrder().size(), 2u);
    }

    EXPECT_EQ(Tool({"xdotool", "mousemove", "110", "100", "click", "1"}), 0);
    EXPECT_EQ(demo.ReadLine(), "click red");
    EXPECT_EQ(Tool({"xdotool", "mousemove", "480", "90", "click", "1"}), 0);
    EXPECT_EQ(demo.ReadLine(), "click green");
    EXPECT_EQ(demo.Wait(), 0) << "the click on green ends the program";
}

TEST_P(XvfbTest, WindowsUncoveredByAnotherProgramShowTheirPicturesAtOnce) {
    auto demo = StartDemo();
    ExpectDemonstrationOnScreen();
    // Another program's window over both (an X server without backing
    // store keeps nothing of what it covers), then gone: the windows paint
    // what was covered again, with no input to wake them.
    auto cover = StartOnDisplay({"xmessage", "-name", "cover", "-geometry", "800x300+0+0", "covering"});
    ASSERT_TRUE(cover.Started());
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        auto shot = Screenshot();
        return shot->Valid() && !(shot->Pixel(DemoProbes[0].first.X, DemoProbes[0].first.Y) == DemoProbes[0].second) &&
               !(shot->Pixel(DemoProbes[3].first.X, DemoProbes[3].first.Y) == DemoProbes[3].second);
    })) << "the covering window never showed";
    cover.Stop();
    ExpectDemonstrationOnScreen();
    demo.Stop();
}

TEST_P(XvfbTest, ALayeredWindowShowsItsOwnAlphaWhereACompositorRuns) {
    // The layered pop-up over the child "red": its left half white at half
    // alpha, its right half clear; it paints itself silver.
    const TPoint2 left{95, 100}, right{125, 100};
    const TRgb red{255, 0, 0}, silver{192, 192, 192};
    xvfb::TChildProcess compositor;
    for (const bool composed : {false, true}) {
        SCOPED_TRACE(composed ? "with a compositor" : "without a compositor");
        std::string error;
        if (composed && !StartCompositor(compositor, error)) {
            if (std::getenv("CI")) FAIL() << error;
            GTEST_SKIP() << error;
        }
        auto demo = StartOnDisplay({WINDOWING_DEMO, "600", "layered"},
                                   {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(demo.ReadLine(), "backend sdl");
        ASSERT_EQ(demo.ReadLine(), "ready");
        // Composed: white at half alpha over red, and red through the clear
        // half. Otherwise the window's painting, opaque.
        const std::vector<std::pair<TPoint2, TRgb>> probes =
            composed ? std::vector<std::pair<TPoint2, TRgb>>{{left, {255, 128, 128}}, {right, red}}
                     : std::vector<std::pair<TPoint2, TRgb>>{{left, silver}, {right, silver}};
        const std::vector<TRgb> seen = WaitForColours(probes);
        ASSERT_EQ(seen.size(), probes.size());
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(Near(seen[i], probes[i].second))
                << seen[i] << " at " << probes[i].first.X << "," << probes[i].first.Y;
        demo.Stop();
    }
}
