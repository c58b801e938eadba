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
//     activation interrupts half way ends cleanly;
//   - drags at a person's pace, header after header and row after row, each
//     move its column (row).

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class GridMouseOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo (with `Option`, see the demo) and reads the places it
    // prints up to "ready" ("kiwi", "head 1" …); answers the window of its form.
    std::string StartDemo(const std::string& Option = {}) {
        std::vector<std::string> Args{COLUMN_MOUSE_DEMO, "600"};
        if (!Option.empty()) Args.push_back(Option);
        Demo = StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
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
            if (Line.rfind("rows ", 0) == 0) LastRows = Line;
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
    std::string LastRows;    // the last "rows" report read
    // Drags columns and rows in turn, with the demo started with `Picture`.
    void PersonsPaceDrags(const std::string& Picture);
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

// Whether a "shown" report tells of a grid at rest: no capture, and the
// form its only window.
bool AtRest(const std::string& Shown) {
    return Shown.rfind("shown gridstate 0 capture 0 [TForm ", 0) == 0 && Shown.find('[') == Shown.rfind('[');
}

// The drag's picture (of the moved cells, or the move button) in a "shown"
// report: its top-left, or nothing when the report shows none.
std::optional<std::pair<int, int>> PictureAt(const std::string& Shown) {
    for (const char* Class : {"TNoActiveForm", "THeaderDragButton"}) {
        const auto At = Shown.find("[" + std::string(Class) + " ");
        int Left = 0, Top = 0;
        if (At != std::string::npos &&
            std::sscanf(Shown.c_str() + At + std::strlen(Class) + 1, " %d %d", &Left, &Top) == 2)
            return std::pair{Left, Top};
    }
    return std::nullopt;
}

// Drags at a person's pace: pressed, then moved in steps, each its own
// pointer move that the program follows (its picture of the moved column
// or row, or the move button, comes to the place the step asks) before the
// next, and released. Under a window manager the drag's windows are mapped
// anew by each drag and put in front; none of them takes the focus from
// the form, which would end the drag: every drag moves its column or row,
// however many come in a row.
TEST_P(GridMouseOnDesktop, DragsAtAPersonsPaceEachMoveTheirColumnOrRow) {
    for (const char* Picture : {"", "move-button"}) {
        SCOPED_TRACE(*Picture ? Picture : "cells picture");
        PersonsPaceDrags(Picture);
        Demo.Stop();
    }
}

void GridMouseOnDesktop::PersonsPaceDrags(const std::string& Picture) {
    const std::string Form = StartDemo(Picture);
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(WaitForReport("rows "), "rows [pear,apple,kiwi,plum]");
    ASSERT_TRUE(AtRest(WaitForReport("shown "))) << Reports();
    ASSERT_EQ(LastColumns, "columns [Name,Size,Colour] [100,120,140]");

    // The middle of the header at position K (1 to 3), from the widths the
    // grid reports now; the columns start where the first header's middle
    // said they do.
    const int ColumnsLeft = Points["head 1"].first - 50, HeaderY = Points["head 1"].second;
    const auto HeaderMiddle = [&](int K) {
        std::istringstream Widths(LastColumns.substr(LastColumns.rfind('[') + 1));
        int Left = ColumnsLeft, Width = 0;
        for (int Position = 1; Position <= K; ++Position) {
            char Separator = 0;
            Widths >> Width >> Separator;
            if (Position < K) Left += Width;
        }
        return std::pair{Left + Width / 2, HeaderY};
    };
    const int Moving[] = {4, 5}; // the grid's states: gsRowMoving, gsColMoving
    struct TDrag {
        bool Columns;
        int From, To; // positions (columns 1 to 3, rows 1 to 4)
        const char* After;
    };
    const TDrag Drags[] = {
        {true, 2, 3, "columns [Name,Colour,Size] [100,140,120]"},
        {true, 1, 3, "columns [Colour,Size,Name] [140,120,100]"},
        {true, 3, 1, "columns [Name,Colour,Size] [100,140,120]"},
        {false, 1, 3, "rows [apple,kiwi,pear,plum]"},
        {false, 3, 1, "rows [pear,apple,kiwi,plum]"},
        {false, 2, 4, "rows [pear,kiwi,plum,apple]"},
    };
    for (const TDrag& Drag : Drags) {
        SCOPED_TRACE(Drag.After);
        const auto From = Drag.Columns ? HeaderMiddle(Drag.From) : Points["row " + std::to_string(Drag.From)];
        const auto To = Drag.Columns ? HeaderMiddle(Drag.To) : Points["row " + std::to_string(Drag.To)];
        const std::string State = "shown gridstate " + std::to_string(Moving[Drag.Columns]) + " ";
        ASSERT_EQ(MoveTo(From.first, From.second), 0);
        ASSERT_EQ(Tool({"xdotool", "mousedown", "1"}), 0);
        ASSERT_EQ(WaitForReport("press ").substr(0, 6), "press ") << Reports();
        std::optional<std::pair<int, int>> FirstPicture;
        std::pair<int, int> FirstStep;
        const int Steps = 8;
        for (int I = 1; I <= Steps; ++I) {
            const std::pair Step{From.first + (To.first - From.first) * I / Steps,
                                 From.second + (To.second - From.second) * I / Steps};
            ASSERT_EQ(MoveTo(Step.first, Step.second), 0);
            // Followed: the picture shows where the step put the pointer
            // (the first step shows it); a drag ended on the way is a failure.
            for (;;) {
                const std::string Shown = WaitForReport("shown ");
                ASSERT_EQ(Shown.substr(0, State.size()), State) << "the drag ended at step " << I << Reports();
                const auto Picture = PictureAt(Shown);
                if (!Picture) continue;
                if (!FirstPicture) FirstPicture = Picture, FirstStep = Step;
                if (*Picture == std::pair{FirstPicture->first + Step.first - FirstStep.first,
                                          FirstPicture->second + Step.second - FirstStep.second})
                    break;
            }
        }
        ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
        ASSERT_EQ(WaitForReport("release ").substr(0, 8), "release ") << Reports();
        // The report of the new order comes in the same round as the one
        // of the drag's end (before it).
        for (std::string Line = "-"; !Line.empty() && LastShown.rfind("shown gridstate 0 ", 0) != 0;)
            Line = WaitForReport("shown ");
        EXPECT_TRUE(AtRest(LastShown)) << "the drag left something behind" << Reports();
        EXPECT_EQ(Drag.Columns ? LastColumns : LastRows, Drag.After) << Reports();
        EXPECT_EQ(ActiveWindow(), Form);
    }
}

} // namespace
