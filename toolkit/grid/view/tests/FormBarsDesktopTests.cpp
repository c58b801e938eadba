// A form whose pages do not fit shows its scroll bars whole on the screen
// (SDL2 under Xvfb, without a window manager and under openbox, driven by
// xdotool only): the page with the grid picked by a click on its tab, the
// vertical and the horizontal bar show their tracks and arrows over the
// pages that reach under them, and a click on the down arrow scrolls the
// form by a line.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class FormBarsOnDesktop : public xvfb::TDesktopTest {
protected:
    int Click(int X, int Y) {
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"});
    }
    // The latest report starting with Start, among those read so far or,
    // when none was, the next one to come (empty when none came).
    std::string ReadReport(const std::string& Start) {
        for (auto Line = Seen.rbegin(); Line != Seen.rend(); ++Line)
            if (Line->rfind(Start, 0) == 0) return *Line;
        return ReadNewReport(Start);
    }
    // The next report starting with Start to come (empty when none came).
    std::string ReadNewReport(const std::string& Start) {
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            Seen.push_back(Line);
            if (Line.rfind(Start, 0) == 0) return Line;
        }
        return {};
    }

    xvfb::TChildProcess Demo;
    std::vector<std::string> Seen;
};

XVFB_ON_EVERY_DESKTOP(FormBarsOnDesktop);

// The colours a scroll bar is drawn in: its track, and the arrows' glyphs.
const xvfb::TRgb Track{200, 200, 200};
const xvfb::TRgb Glyph{0, 0, 0};
constexpr int BarSize = 17;

TEST_P(FormBarsOnDesktop, BothBarsShowWholeOverThePagesAndTheDownArrowScrolls) {
    Demo = StartOnDisplay({ALWAYS_EDIT_COLUMN_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(Demo.ReadLine(), "backend sdl");
    int TabX = 0, TabY = 0;
    ASSERT_EQ(std::sscanf(Demo.ReadLine().c_str(), "tab %d %d", &TabX, &TabY), 2);
    ASSERT_EQ(Demo.ReadLine(), "ready");
    const std::string Form = WindowTitled("Always edit column demo");
    ASSERT_FALSE(Form.empty());
    ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
    ASSERT_EQ(Click(TabX, TabY), 0);
    ASSERT_FALSE(ReadNewReport("cell 1 1 ").empty()) << "the grid's page did not show";
    // Where the client area ends: the vertical bar right of X, the
    // horizontal one below Y. The form starts unscrolled.
    int X = 0, Y = 0;
    ASSERT_EQ(std::sscanf(ReadReport("bars ").c_str(), "bars %d %d", &X, &Y), 2);
    ASSERT_EQ(ReadReport("scroll "), "scroll 0 0");

    // Each bar: a point of its track beside its far arrow, and its far
    // arrow's box, which holds the glyph.
    struct TBar {
        const char* Name;
        int TrackX, TrackY;
        int ArrowLeft, ArrowTop;
    };
    const TBar Bars[] = {
        {"vertical", X + BarSize / 2, Y - BarSize - 3, X, Y - BarSize},
        {"horizontal", X - BarSize - 3, Y + BarSize / 2, X - BarSize, Y},
    };
    auto Whole = [&](const TBar& Bar, const xvfb::TScreenshot& Shot) {
        bool GlyphSeen = false;
        for (int Dy = 0; Dy < BarSize; ++Dy)
            for (int Dx = 0; Dx < BarSize; ++Dx)
                GlyphSeen = GlyphSeen || Shot.Pixel(Bar.ArrowLeft + Dx, Bar.ArrowTop + Dy) == Glyph;
        return GlyphSeen && Shot.Pixel(Bar.TrackX, Bar.TrackY) == Track;
    };
    std::unique_ptr<xvfb::TScreenshot> Shot;
    const bool Shown = xvfb::WaitUntil([&] {
        Shot = Screenshot();
        if (!Shot || !Shot->Valid()) return false;
        for (const TBar& Bar : Bars)
            if (!Whole(Bar, *Shot)) return false;
        return true;
    });
    if (!Shown && Shot && Shot->Valid())
        for (const TBar& Bar : Bars)
            ADD_FAILURE() << Bar.Name << " bar: track " << Shot->Pixel(Bar.TrackX, Bar.TrackY) << ", arrow "
                          << (Whole(Bar, *Shot) ? "drawn" : "not drawn");
    ASSERT_TRUE(Shown);

    ASSERT_EQ(Click(X + BarSize / 2, Y - BarSize / 2), 0);
    EXPECT_EQ(ReadNewReport("scroll "), "scroll 0 8");
    Demo.Stop();
}

} // namespace
