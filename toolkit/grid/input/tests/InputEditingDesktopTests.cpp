// The editing demo's grid on a real window (SDL2 under Xvfb), without a
// window manager and under openbox, driven by xdotool only:
//   - an edited cell scrolled out of view by the scroll bar's arrow: the
//     keyboard stays with the grid, nothing is stored behind the user's back,
//     and the edit comes back with its text when typing goes on;
//   - an edit started (F2, typing) on a cell scrolled out of view brings the
//     cell into view first and the typed text lands in it;
//   - Space on a check box, a radio list and a radio button toggles it and
//     starts no edit there or on the next cell; the keys stay with the grid;
//   - an edit of every editor kind lives through its form losing activation
//     (minimised by the manager, another program's window activated): typing
//     goes on where it was once the form is back.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class GridEditingOnDesktop : public xvfb::TDesktopTest {
protected:
    std::string StartDemo(const std::string& Extra = {}) {
        std::vector<std::string> Args{EDITING_DEMO, "600"};
        if (!Extra.empty()) Args.push_back(Extra);
        Demo = StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            if (Line.empty()) {
                ADD_FAILURE() << "the demo never got ready";
                return {};
            }
            int C = 0, R = 0, X = 0, Y = 0;
            if (std::sscanf(Line.c_str(), "cell %d %d %d %d", &C, &R, &X, &Y) == 4)
                Points["cell " + std::to_string(C) + " " + std::to_string(R)] = {X, Y};
            else if (std::sscanf(Line.c_str(), "down %d %d", &X, &Y) == 2)
                Points["down"] = {X, Y};
            else if (std::sscanf(Line.c_str(), "up %d %d", &X, &Y) == 2)
                Points["up"] = {X, Y};
            else if (std::sscanf(Line.c_str(), "kinds %d", &X) == 1)
                KindCount = X;
            else if (std::sscanf(Line.c_str(), "timepart %d", &X) == 1)
                TimePartRow = X;
        }
        const std::string Form = WindowTitled("Editing demo");
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }))
            << "active: " << ActiveWindow() << ", form: " << Form;
        return Form;
    }
    // Reads state lines until one contains every part of Parts; answers it,
    // or the empty text when none came in time (Last keeps the last line).
    std::string WaitForState(const std::vector<std::string>& Parts) {
        return WaitForStateWhere([&](const std::string& Line) {
            for (const std::string& P : Parts)
                if (Line.find(P) == std::string::npos) return false;
            return true;
        });
    }
    // Reads state lines until the grid's top row is at least `Row`: a click
    // on a scroll arrow that a loaded machine delivers late may repeat.
    std::string WaitForTopAtLeast(int Row) {
        return WaitForStateWhere([&](const std::string& Line) {
            const auto At = Line.find(" top ");
            return At != std::string::npos && std::atoi(Line.c_str() + At + 5) >= Row;
        });
    }
    std::string WaitForStateWhere(const std::function<bool(const std::string&)>& Wanted) {
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            Last = Line;
            if (Line.rfind("state ", 0) == 0 && Wanted(Line)) return Line;
        }
        return {};
    }
    int Click(const std::string& Point) {
        const auto [X, Y] = Points[Point];
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"});
    }
    int Keys(std::vector<std::string> Names) {
        Names.insert(Names.begin(), {"xdotool", "key", "--delay", "60"});
        return Tool(Names);
    }
    int Type(const std::string& Text) { return Tool({"xdotool", "type", "--delay", "60", Text}); }

    xvfb::TChildProcess Demo;
    xvfb::TChildProcess Other; // another program's window
    std::map<std::string, std::pair<int, int>> Points;
    std::string Last;
    int KindCount = 0;
    int TimePartRow = 0;
};

XVFB_ON_EVERY_DESKTOP(GridEditingOnDesktop);

TEST_P(GridEditingOnDesktop, AnEditScrolledOutOfViewKeepsTheKeyboardWithTheGrid) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(Click("cell 2 2"), 0);
    ASSERT_NE(WaitForState({"state 2 2 "}).find("state 2 2"), std::string::npos) << Last;
    ASSERT_EQ(Keys({"F2"}), 0);
    ASSERT_EQ(Type("abc"), 0);
    ASSERT_NE(WaitForState({"state 2 2 1", "|abc|"}).find("abc"), std::string::npos) << Last;
    // Arrow clicks until row 2 is out of view.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Click("down"), 0);
    const std::string Away = WaitForTopAtLeast(5);
    EXPECT_NE(Away.find("focus TZirOvararIzazInput"), std::string::npos)
        << "the keyboard left the grid: " << Away;
    // Typing goes on in the edit: its cell comes back into view with it.
    ASSERT_EQ(Type("d"), 0);
    ASSERT_EQ(Keys({"Return"}), 0);
    const std::string Stored = WaitForState({"|abcd|", " 0 top "});
    EXPECT_NE(Stored.find("|abcd|"), std::string::npos) << Stored;
    EXPECT_NE(Stored.find("focus TZirOvararIzazInput"), std::string::npos) << Stored;
    ASSERT_EQ(Keys({"Down"}), 0);
    EXPECT_NE(WaitForState({"state 2 3 0"}).find("state 2 3 0"), std::string::npos)
        << "Down went nowhere: " << Last;
    Demo.Stop();
}

TEST_P(GridEditingOnDesktop, AnEditStartedOutOfViewBringsItsCellIntoView) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(Click("cell 2 2"), 0);
    ASSERT_NE(WaitForState({"state 2 2 0"}).find("state 2 2"), std::string::npos) << Last;
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Click("down"), 0);
    ASSERT_FALSE(WaitForTopAtLeast(7).empty()) << Last;
    ASSERT_EQ(Keys({"F2"}), 0);
    const std::string Shown = WaitForState({"state 2 2 1"});
    EXPECT_TRUE(Shown.find("top 1 ") != std::string::npos || Shown.find("top 2 ") != std::string::npos)
        << Shown;
    EXPECT_NE(Shown.find("focus TKelInplaceEdit"), std::string::npos) << Shown;
    ASSERT_EQ(Keys({"ctrl+a"}), 0);
    ASSERT_EQ(Type("xy"), 0);
    ASSERT_EQ(Keys({"Return"}), 0);
    EXPECT_NE(WaitForState({"|xy|", "state 2 2 0"}).find("|xy|"), std::string::npos) << Last;

    // Typing alone starts the edit too.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(Click("down"), 0);
    ASSERT_FALSE(WaitForTopAtLeast(7).empty()) << Last;
    ASSERT_EQ(Type("q"), 0);
    ASSERT_EQ(Keys({"Return"}), 0);
    EXPECT_NE(WaitForState({"|q|", "state 2 2 0"}).find("top 2 "), std::string::npos) << Last;
    Demo.Stop();
}

TEST_P(GridEditingOnDesktop, SpaceOnEachControlCellTogglesItAndStartsNoEdit) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    // From (5,3) to the check box at (1,1) by keys: a click would toggle it.
    ASSERT_EQ(Keys({"Up", "Up", "Left", "Left", "Left", "Left"}), 0);
    ASSERT_FALSE(WaitForState({"state 1 1 0"}).empty()) << Last;
    // Space on the check box, the radio list and the radio button in turn,
    // each followed by Right.
    const char* Toggled[] = {"checks 100", "checks 110", "checks 111"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(Keys({"space"}), 0);
        const std::string After = WaitForState({Toggled[i]});
        ASSERT_FALSE(After.empty()) << "not toggled: " << Last;
        EXPECT_NE(After.find(" 0 top"), std::string::npos) << "an edit started: " << After;
        EXPECT_NE(After.find("focus TZirOvararIzazInput"), std::string::npos) << After;
        ASSERT_EQ(Keys({"Right"}), 0);
        const std::string Next = WaitForState({"state " + std::to_string(i + 2) + " 1 "});
        ASSERT_FALSE(Next.empty()) << "Right went nowhere: " << Last;
        EXPECT_NE(Next.find(" 1 0 top"), std::string::npos) << "an edit started by itself: " << Next;
    }
    // On the unit cell no edit started by itself; Down moves on and the unit
    // value is kept.
    ASSERT_EQ(Keys({"Down"}), 0);
    const std::string Below = WaitForState({"state 4 2 "});
    ASSERT_FALSE(Below.empty()) << "Down went nowhere: " << Last;
    EXPECT_NE(Below.find("state 4 2 0"), std::string::npos) << Below;
    EXPECT_NE(Below.find("|5kg|"), std::string::npos) << Below;
    EXPECT_NE(Below.find("focus TZirOvararIzazInput"), std::string::npos) << Below;
    Demo.Stop();
}

// Every editor kind, row by row: the same keys in three cells of the row,
// once without a break, once with the form minimised and restored by the
// manager (under openbox; without a manager nothing minimises a window),
// once with another program's window activated and the form activated
// again. The keys type, move the caret to the start and type again, then
// Enter: the three cells end alike, and the form has its keyboard back
// before the second typing (read from the program's focus). In the row of
// the date-and-time picker's time part the keys go there (Tab, its first
// field), type the hour and move on to the minutes.
TEST_P(GridEditingOnDesktop, AnEditOfEveryKindLivesThroughTheFormLosingActivation) {
    const std::string Form = StartDemo("kinds");
    ASSERT_FALSE(Form.empty());
    ASSERT_GT(KindCount, 30);
    ASSERT_EQ(TimePartRow, KindCount);
    Other = StartOnDisplay({"xlogo", "-title", "other", "-geometry", "160x120+700+500"}, {}, false);
    ASSERT_TRUE(Other.Started());
    const std::string OtherWindow = WindowTitled("other");
    ASSERT_FALSE(OtherWindow.empty());
    // xlogo took the keyboard as it mapped: the form takes it back.
    ASSERT_EQ(Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", Form}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return FocusWindow() == Form; }));
    ASSERT_FALSE(WaitForState({"state 2 1 0"}).empty()) << Last;

    enum class TBreak { None, Minimised, AnotherProgram };
    // The form loses activation and gets it back; each step waits for the
    // program to see it.
    const auto LoseAndRegain = [&](TBreak Break) {
        if (Break == TBreak::Minimised) {
            ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
            ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
        } else {
            ASSERT_EQ(Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", OtherWindow}),
                      0);
        }
        ASSERT_FALSE(WaitForState({" focus none"}).empty()) << "the program kept the keyboard: " << Last;
        ASSERT_EQ(Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", Form}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return FocusWindow() == Form && Viewable(Form); }));
        ASSERT_FALSE(WaitForStateWhere([](const std::string& Line) {
                         return Line.find(" focus none") == std::string::npos;
                     }).empty())
            << "the keyboard did not come back: " << Last;
    };
    // Edits the current cell with the keys and the break between the two
    // typings, then Enter and Escape. The X server hands the program the
    // keys before the focus change that follows them.
    const auto EditWith = [&](TBreak Break, bool TimePart) {
        ASSERT_EQ(
            Keys(TimePart ? std::vector<std::string>{"F2", "Tab", "Home"} : std::vector<std::string>{"F2"}),
            0);
        ASSERT_EQ(Type("12"), 0);
        ASSERT_EQ(Keys({TimePart ? "Right" : "Home"}), 0);
        if (Break != TBreak::None) LoseAndRegain(Break);
        if (HasFatalFailure()) return;
        ASSERT_EQ(Type("3"), 0);
        ASSERT_EQ(Keys({"Return", "Escape"}), 0);
    };
    const TBreak Breaks[] = {TBreak::None, TBreak::Minimised, TBreak::AnotherProgram};
    for (int R = 1; R <= KindCount; ++R) {
        SCOPED_TRACE("row " + std::to_string(R));
        for (int I = 0; I < 3; ++I) {
            const TBreak Break = Breaks[I];
            const int C = 2 + I;
            SCOPED_TRACE(I == 0 ? "without a break" : I == 1 ? "minimised" : "another program activated");
            // Nothing minimises without a manager: the cell takes the keys
            // without a break, so that the row compares alike.
            EditWith(Break == TBreak::Minimised && !UnderWindowManager() ? TBreak::None : Break,
                     R == TimePartRow);
            ASSERT_FALSE(HasFatalFailure());
            // On to the next cell of the row (back to column 3 after the
            // last), from wherever the keys left the grid.
            ASSERT_EQ(Keys({I < 2 ? "Right" : "Left"}), 0);
            const std::string Next =
                "state " + std::to_string(I < 2 ? C + 1 : 3) + " " + std::to_string(R) + " 0";
            ASSERT_FALSE(WaitForState({Next}).empty()) << "the keys went astray: " << Last;
        }
        const size_t At = Last.find(" row [");
        ASSERT_NE(At, std::string::npos) << Last;
        const std::string Row = Last.substr(At + 6, Last.size() - At - 7);
        const std::string First = Row.substr(0, Row.find('|'));
        EXPECT_EQ(Row, First + "|" + First + "|" + First) << "the three cells differ: " << Last;
        ASSERT_EQ(Keys({"Down", "Left"}), 0);
        if (R == KindCount) break;
        ASSERT_FALSE(WaitForState({"state 2 " + std::to_string(R + 1) + " 0"}).empty())
            << "the keys went astray: " << Last;
    }
    Other.Stop();
    Demo.Stop();
}

} // namespace
