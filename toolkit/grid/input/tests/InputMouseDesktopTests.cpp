// The column mouse demo's grid on a real window (SDL2 under Xvfb), without a
// window manager and under openbox, where the mouse brings up windows of
// its own and the keyboard must stay with the grid:
//   - the pointer resting on the kiwi cell brings the hint up below it;
//     moved onto the hint and across it, the pointer passes through to the
//     grid, which takes the hint down; the program goes on, and the grid's
//     window keeps the keyboard;
//   - a column moved by a header drag (the drag shows its picture and drop
//     arrows in windows of their own): afterwards Down moves the grid's
//     current cell.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class GridMouseOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo and reads the places it prints up to "ready" ("kiwi",
    // "head 1" …); answers the window of its form.
    std::string StartDemo() {
        Demo = StartOnDisplay({COLUMN_MOUSE_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            if (Line.empty()) {
                ADD_FAILURE() << "the demo never got ready";
                return {};
            }
            const auto Space = Line.find_last_of(' ', Line.find_last_of(' ') - 1);
            int X = 0, Y = 0;
            if (std::sscanf(Line.c_str() + Space, " %d %d", &X, &Y) == 2) Points[Line.substr(0, Space)] = {X, Y};
        }
        const std::string Form = WindowTitled("Column mouse demo");
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }))
            << "active: " << ActiveWindow() << ", form: " << Form;
        return Form;
    }
    // Reads the demo's reports until one starts with `Prefix` and answers it
    // (empty when none came in time).
    std::string WaitForReport(const std::string& Prefix) {
        std::string Line;
        do
            Line = Demo.ReadLine();
        while (!Line.empty() && Line.rfind(Prefix, 0) != 0);
        return Line;
    }
    int MoveTo(int X, int Y) { return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}); }

    xvfb::TChildProcess Demo;
    std::map<std::string, std::pair<int, int>> Points;
};

XVFB_ON_EVERY_DESKTOP(GridMouseOnDesktop);

TEST_P(GridMouseOnDesktop, ThePointerMovingOntoTheHintAndAcrossItLeavesTheGridWithTheKeyboard) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    const auto [KiwiX, KiwiY] = Points["kiwi"];
    ASSERT_GT(KiwiX, 0);

    // Moved twice inside the cell, so the hint timer starts whatever the
    // first move found.
    ASSERT_EQ(MoveTo(KiwiX, KiwiY), 0);
    ASSERT_EQ(MoveTo(KiwiX + 2, KiwiY), 0);
    const std::string Hint = WaitForReport("hint ");
    int Left = 0, Top = 0, W = 0, H = 0;
    ASSERT_EQ(std::sscanf(Hint.c_str(), "hint %d %d %d %d", &Left, &Top, &W, &H), 4) << Hint;
    EXPECT_EQ(ActiveWindow(), Form) << "the hint took the activation";

    ASSERT_EQ(MoveTo(Left + W / 2, Top + H / 2), 0);
    ASSERT_EQ(MoveTo(Left + W / 2 + 3, Top + H / 2), 0);
    ASSERT_EQ(MoveTo(Left + W / 2 + 6, Top + H / 2 + 1), 0);
    // The hint lies over the row below the kiwi: the grid, reached through
    // the hint, takes it down; the program goes on, with the keyboard.
    EXPECT_EQ(WaitForReport("hint "), "hint none");
    EXPECT_TRUE(Demo.Running());
    EXPECT_EQ(ActiveWindow(), Form);
    EXPECT_EQ(FocusWindow(), Form);
    ASSERT_EQ(Tool({"xdotool", "key", "Down"}), 0);
    EXPECT_EQ(WaitForReport("cell 1 2"), "cell 1 2") << "the keys do not reach the grid";
    Demo.Stop();
}

TEST_P(GridMouseOnDesktop, AfterAColumnIsMovedByItsHeaderTheKeysReachTheGrid) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    const auto From = Points["head 2"], To = Points["head 3"];
    ASSERT_GT(From.first, 0);
    ASSERT_EQ(WaitForReport("cell "), "cell 1 1");

    // Pressed on the Size header, moved in small steps onto the Colour
    // header and released there.
    std::vector<std::string> Drag{"xdotool", "mousemove", std::to_string(From.first), std::to_string(From.second),
                                  "mousedown", "1"};
    const int Steps = 8;
    for (int i = 1; i <= Steps; ++i)
        Drag.insert(Drag.end(), {"mousemove", std::to_string(From.first + (To.first - From.first) * i / Steps),
                                 std::to_string(From.second)});
    Drag.insert(Drag.end(), {"mouseup", "1"});
    ASSERT_EQ(Tool(Drag), 0);
    ASSERT_EQ(WaitForReport("columns [Name,Colour"), "columns [Name,Colour,Size] [100,140,120]");

    EXPECT_EQ(ActiveWindow(), Form);
    EXPECT_EQ(FocusWindow(), Form);
    ASSERT_EQ(Tool({"xdotool", "key", "Down", "Down"}), 0);
    EXPECT_EQ(WaitForReport("cell 1 3"), "cell 1 3") << "the keys do not reach the grid after the column drag";
    Demo.Stop();
}

} // namespace
