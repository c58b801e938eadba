// The string grid's grid drop-down editor on a real window (SDL2 under
// Xvfb), without a window manager and under openbox, driven by keys: its
// first opening shows the cell's text, with the pop-up closed and with the
// pop-up opened at once; a pick is stored, Escape leaves the cell as it was,
// and the keyboard is the grid's again afterwards.

#include "windowing_testing/Xvfb.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class GridDropDownEditorOnDesktop : public xvfb::TDesktopTest {
protected:
    // The demo, its form active and the first cell of the drop-down column
    // current; `options` go to the demo after its time.
    xvfb::TChildProcess StartDemo(const std::vector<std::string>& options = {}) {
        std::vector<std::string> Args{GRID_DROPDOWN_EDITOR_DEMO, "600"};
        Args.insert(Args.end(), options.begin(), options.end());
        auto Demo = StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        EXPECT_EQ(Demo.WaitForLine("ready"), "ready");
        EXPECT_EQ(Demo.WaitForLine(Idle), Idle);
        const std::string Form = WindowTitled("Grid drop-down editor demo");
        EXPECT_FALSE(Form.empty());
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; })) << ActiveWindow();
        return Demo;
    }
    int Key(const std::string& Name) { return Tool({"xdotool", "key", Name}); }

    const std::string Idle = "state 0 1 1 open 0 [] [Banana] [plain]";
};

XVFB_ON_EVERY_DESKTOP(GridDropDownEditorOnDesktop);

TEST_P(GridDropDownEditorOnDesktop, TheFirstOpeningShowsTheCellsTextAndAPickIsStored) {
    auto Demo = StartDemo();
    ASSERT_EQ(Key("F2"), 0);
    const std::string Opened = "state 1 1 1 open 0 [Banana] [Banana] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Opened), Opened);
    ASSERT_EQ(Key("alt+Down"), 0);
    const std::string Dropped = "state 1 1 1 open 1 [Banana] [Banana] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Dropped), Dropped);
    ASSERT_EQ(Key("Down"), 0);
    const std::string Marked = "state 1 1 1 open 1 [Cherry] [Banana] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Marked), Marked);
    ASSERT_EQ(Key("Return"), 0);
    const std::string Picked = "state 1 1 1 open 0 [Cherry] [Banana] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Picked), Picked);
    ASSERT_EQ(Key("Return"), 0);
    const std::string Stored = "state 0 1 1 open 0 [] [Cherry] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Stored), Stored);
    // The grid has the keyboard again.
    ASSERT_EQ(Key("Right"), 0);
    const std::string Moved = "state 0 2 1 open 0 [] [Cherry] [plain]";
    EXPECT_EQ(Demo.WaitForLine(Moved), Moved);
    Demo.Stop();
}

TEST_P(GridDropDownEditorOnDesktop, OpenedWithItsPopUpTheEditorShowsTheCellsTextAndEscapeKeepsTheCell) {
    auto Demo = StartDemo({"drop"});
    ASSERT_EQ(Key("F2"), 0);
    const std::string Dropped = "state 1 1 1 open 1 [Banana] [Banana] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Dropped), Dropped);
    ASSERT_EQ(Key("Down"), 0);
    const std::string Marked = "state 1 1 1 open 1 [Cherry] [Banana] [plain]";
    ASSERT_EQ(Demo.WaitForLine(Marked), Marked);
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_EQ(Demo.WaitForLine(Idle), Idle);
    ASSERT_EQ(Key("Right"), 0);
    const std::string Moved = "state 0 2 1 open 0 [] [Banana] [plain]";
    EXPECT_EQ(Demo.WaitForLine(Moved), Moved);
    Demo.Stop();
}

} // namespace
