// The column mouse demo's grid on a real window (SDL2 under Xvfb), without a
// window manager and under openbox, where the mouse brings up windows of
// its own and the keyboard must stay with the grid:
//   - the pointer resting on the kiwi cell brings the hint up below it;
//     moved onto the hint and across it, the pointer passes through to the
//     grid, which takes the hint down; the program goes on, and the grid's
//     window keeps the keyboard;
//   - a column moved by a header drag (the drag shows its picture and drop
//     arrows in windows of their own): afterwards Down moves the grid's
//     current cell;
//   - a header drag (a border sized, a header moved) that another window's
//     activation interrupts half way ends cleanly.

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
        do {
            Line = Demo.ReadLine();
            if (Line.rfind("columns ", 0) == 0) LastColumns = Line;
            if (Line.rfind("shown ", 0) == 0) LastShown = Line;
            if (!Line.empty()) Trail.push_back(Line);
            if (Trail.size() > 20) Trail.erase(Trail.begin());
        } while (!Line.empty() && Line.rfind(Prefix, 0) != 0);
        return Line;
    }
    std::string Reports() const {
        std::string Text = "; the demo's last reports:";
        for (const std::string& Line : Trail)
            Text += "\n  " + Line;
        return Text;
    }
    int MoveTo(int X, int Y) { return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}); }

    xvfb::TChildProcess Demo;
    xvfb::TChildProcess Other; // another program's window
    std::map<std::string, std::pair<int, int>> Points;
    std::string LastColumns; // the last "columns" report read
    std::string LastShown;   // the last "shown" report read
    std::vector<std::string> Trail;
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

// Pressed on the header, moved half way, then another program's window is
// activated (the manager activates it; without one it takes the X focus),
// moved on and released: the drag ends with no capture, no window of the
// drag left, and the columns either as before the drag or as the whole drag
// makes them, never half of it. Once the form is active again the keys
// reach the grid.
TEST_P(GridMouseOnDesktop, AHeaderDragInterruptedByAnotherWindowsActivationEndsCleanly) {
    std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(WaitForReport("columns "), "columns [Name,Size,Colour] [100,120,140]");
    Other = StartOnDisplay({"xlogo", "-title", "other", "-geometry", "160x120+700+500"}, {}, false);
    ASSERT_TRUE(Other.Started());
    const std::string OtherWindow = WindowTitled("other");
    ASSERT_FALSE(OtherWindow.empty());
    const auto Activate = [&](const std::string& Window) {
        return Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", Window});
    };
    ASSERT_EQ(Activate(Form), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));

    struct TDrag {
        const char* Name;
        std::pair<int, int> From, To;
        const char* Whole; // the columns after the whole drag
    };
    const auto Border = Points["border"], Size = Points["head 2"], Colour = Points["head 3"];
    const TDrag Drags[] = {
        {"a border sized",
         Border,
         {Border.first + 40, Border.second},
         "columns [Name,Size,Colour] [140,120,140]"},
        {"a header moved", Size, Colour, "columns [Name,Colour,Size] [100,140,120]"},
    };
    for (const TDrag& Drag : Drags) {
        SCOPED_TRACE(Drag.Name);
        const std::string Before = LastColumns;
        // Back to the drag's start: each drag begins where nothing moved.
        ASSERT_EQ(Before, "columns [Name,Size,Colour] [100,120,140]") << Reports();
        const auto Step = [&](int I) {
            return std::vector<std::string>{
                "mousemove", std::to_string(Drag.From.first + (Drag.To.first - Drag.From.first) * I / 8),
                std::to_string(Drag.From.second)};
        };
        std::vector<std::string> Half{
            "xdotool",   "mousemove", std::to_string(Drag.From.first), std::to_string(Drag.From.second),
            "mousedown", "1"};
        for (int I = 1; I <= 4; ++I)
            for (const std::string& Arg : Step(I))
                Half.push_back(Arg);
        ASSERT_EQ(Tool(Half), 0);
        ASSERT_EQ(WaitForReport("press ").substr(0, 6), "press ") << Reports();
        ASSERT_EQ(Activate(OtherWindow), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == OtherWindow; }));
        std::vector<std::string> Rest{"xdotool"};
        for (int I = 5; I <= 8; ++I)
            for (const std::string& Arg : Step(I))
                Rest.push_back(Arg);
        Rest.insert(Rest.end(), {"mouseup", "1"});
        ASSERT_EQ(Tool(Rest), 0);
        // Ended: the release reached the grid, which is at rest, with no
        // capture and the form its only window (the last report of them
        // may have come before the release).
        ASSERT_EQ(WaitForReport("release ").substr(0, 8), "release ") << Reports();
        const auto Clean = [](const std::string& Shown) {
            return Shown.rfind("shown gridstate 0 capture 0 [", 0) == 0 &&
                   Shown.find('[') == Shown.rfind('[');
        };
        for (std::string Line = "-"; !Clean(LastShown) && !Line.empty();)
            Line = WaitForReport("shown ");
        EXPECT_TRUE(Clean(LastShown)) << "the drag did not end cleanly" << Reports();
        EXPECT_TRUE(LastColumns == Before || LastColumns == Drag.Whole)
            << "half a drag: " << LastColumns << Reports();
        ASSERT_EQ(Activate(Form), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
        ASSERT_EQ(Tool({"xdotool", "key", "Down"}), 0);
        EXPECT_EQ(WaitForReport("cell "), "cell 1 2") << "the keys do not reach the grid" << Reports();
        // The next drag starts from the columns as they first were.
        Demo.Stop();
        Form = StartDemo();
        ASSERT_FALSE(Form.empty());
        ASSERT_EQ(WaitForReport("columns "), "columns [Name,Size,Colour] [100,120,140]");
    }
    Other.Stop();
    Demo.Stop();
}

} // namespace
