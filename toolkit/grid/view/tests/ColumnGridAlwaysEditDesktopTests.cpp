// A column of values the user types with the editor always shown (SDL2
// under Xvfb, without a window manager and under openbox, driven by xdotool
// only): the page holding the grid chosen by a click on its tab, then a
// click on a cell of the edited column, Backspaces over its text, a value
// typed and Enter leave the value in the cell. For every kind of editor a
// column types a value into: the grid's own text editor and the editor
// controls of their own.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class AlwaysEditColumnOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo with its column edited by Kind, every edited cell
    // starting as Start; answers whether it got ready on an active form.
    bool StartDemo(const std::string& Kind, const std::string& Start) {
        Demo.Stop();
        Last.clear();
        Demo = StartOnDisplay({ALWAYS_EDIT_COLUMN_DEMO, "600", Kind, Start},
                              {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        if (Demo.ReadLine() != "backend sdl") return false;
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            if (Line.empty() || std::sscanf(Line.c_str(), "tab %d %d", &TabX, &TabY) != 2) return false;
        }
        const std::string Form = WindowTitled("Always edit column demo");
        return !Form.empty() && xvfb::WaitUntil([&] { return ActiveWindow() == Form; });
    }
    // Reads reports until Seen holds; answers whether it did.
    bool ReadUntil(const std::function<bool()>& Seen) {
        while (!Seen()) {
            const std::string Read = Demo.ReadLine();
            if (Read.empty()) return false;
            Last[KindOf(Read)] = Read;
        }
        return true;
    }
    // Reads reports until Line comes (the last report of its kind counts).
    bool WaitFor(const std::string& Line) {
        const std::string Kind = KindOf(Line);
        return ReadUntil([&] { return Last[Kind] == Line; });
    }
    // A report's kind: "state", or its first three words ("cell 1 2").
    static std::string KindOf(const std::string& Line) {
        if (Line.rfind("state ", 0) == 0 || Line.rfind("raised ", 0) == 0) return Line.substr(0, Line.find(' '));
        size_t End = Line.find(' ');
        for (int Word = 0; Word < 2 && End != std::string::npos; ++Word)
            End = Line.find(' ', End + 1);
        return Line.substr(0, End);
    }
    int Click(int X, int Y) {
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"});
    }

    xvfb::TChildProcess Demo;
    int TabX = 0, TabY = 0;
    std::map<std::string, std::string> Last;
};

XVFB_ON_EVERY_DESKTOP(AlwaysEditColumnOnDesktop);

TEST_P(AlwaysEditColumnOnDesktop, AClickBackspacesATypedValueAndEnterLeaveTheValueInTheCell) {
    struct Case {
        const char* Kind;
        const char* Start;
        const char* Typed;
        int ClickX; // from the cell's middle: the value's side, clear of an editor's buttons
    };
    const Case Cases[] = {
        {"edNormal", "abc", "xy", 60},
        {"edNumeric", "12", "7", 60},
        {"edFloat", "1.00", "0.5", 60},
        {"edPositiveFloat", "1.00", "0.25", 60},
        {"edUpperCase", "ABC", "XY", 60},
        {"edSpinEdit", "7", "9", -30},
        {"edFloatSpinEdit", "1.5", "2.50", -30},
        {"edComboEdit", "Apple", "Pear", -30},
        {"edEditBtn", "abc", "xy", -30},
        {"edNumericEditBtn", "12", "3", -30},
        {"edFloatEditBtn", "1.5", "0.5", -30},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Kind);
        ASSERT_TRUE(StartDemo(K.Kind, K.Start)) << "the demo did not start: " << Demo.ReadAll(1000);
        ASSERT_EQ(Click(TabX, TabY), 0);
        ASSERT_TRUE(WaitFor("text 1 3 [" + std::string(K.Start) + "]"));
        // The cell places come once the grid shows.
        int X = 0, Y = 0;
        ASSERT_TRUE(ReadUntil([&] { return std::sscanf(Last["cell 1 1"].c_str(), "cell 1 1 %d %d", &X, &Y) == 2; }))
            << "no place of the cell reported";
        ASSERT_EQ(Click(X + K.ClickX, Y), 0);
        ASSERT_TRUE(WaitFor("state 1 1 1")) << "no edit on the cell clicked: " << Last["state"];
        std::vector<std::string> Keys{"xdotool", "key", "--delay", "40"};
        Keys.insert(Keys.end(), std::string(K.Start).size(), "BackSpace");
        ASSERT_EQ(Tool(Keys), 0);
        ASSERT_EQ(Tool({"xdotool", "type", "--delay", "40", "--", K.Typed}), 0);
        ASSERT_EQ(Tool({"xdotool", "key", "Return"}), 0);
        EXPECT_TRUE(WaitFor("text 1 1 [" + std::string(K.Typed) + "]")) << "the cell shows " << Last["text 1 1"];
        EXPECT_EQ(Last["raised"], "");
    }
    Demo.Stop();
}

} // namespace
