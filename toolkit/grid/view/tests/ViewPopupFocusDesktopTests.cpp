// The grid's own pop-ups on a real window (SDL2 under Xvfb), without a
// window manager and under openbox: the balloon tip of a refused value, the
// focus window framing the cell being edited and the hover buttons over the
// row under the pointer never take the keyboard; keys pressed with xdotool
// go on reaching the grid and its editor.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

class GridPopupsOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo, reads its cell points up to "ready" and waits until
    // its form is active; answers the form's window.
    std::string StartDemo() {
        Demo = StartOnDisplay({POPUP_FOCUS_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            int C = 0, R = 0, X = 0, Y = 0;
            if (Line.empty() || std::sscanf(Line.c_str(), "cell %d %d %d %d", &C, &R, &X, &Y) != 4) {
                ADD_FAILURE() << "unexpected line before ready: \"" << Line << '"';
                return {};
            }
            Cells[{C, R}] = {X, Y};
        }
        const std::string Form = WindowTitled("Pop-up focus demo");
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }))
            << "active: " << ActiveWindow() << ", form: " << Form;
        return Form;
    }
    // Reads the demo's reports until one starts with `Prefix`; answers it
    // (the last line read when none came in time).
    std::string WaitForReport(const std::string& Prefix) {
        std::string Line, Last;
        for (Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            Last = Line;
            if (Line.rfind(Prefix, 0) == 0) return Line;
        }
        return Last;
    }
    int Click(int C, int R) {
        const auto [X, Y] = Cells.at({C, R});
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"});
    }
    int Keys(std::vector<std::string> Names) {
        Names.insert(Names.begin(), {"xdotool", "key", "--delay", "40"});
        return Tool(Names);
    }
    int Type(const std::string& Text) { return Tool({"xdotool", "type", "--delay", "40", "--", Text}); }
    // Whether the form has the keyboard, as the desktop sees it.
    void ExpectKeyboardOn(const std::string& Form) {
        EXPECT_EQ(ActiveWindow(), Form) << "the activation moved";
        EXPECT_EQ(FocusWindow(), Form) << "the X focus moved";
    }

    xvfb::TChildProcess Demo;
    std::map<std::pair<int, int>, std::pair<int, int>> Cells;
};

XVFB_ON_EVERY_DESKTOP(GridPopupsOnDesktop);

TEST_P(GridPopupsOnDesktop, TheBalloonOfARefusedAmountLeavesTheKeyboardWithTheEditor) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(Click(1, 1), 0);
    ASSERT_EQ(WaitForReport("state 1 1 0"), "state 1 1 0 [] [1.5|]");
    ASSERT_EQ(Type("-5"), 0);
    ASSERT_EQ(Keys({"Return"}), 0);
    // Refused: the balloon shows (over the editor, framed by the focus
    // window; the hover buttons stand where the pointer is), the editor
    // keeps the refused text, selected, and the cell its amount.
    ASSERT_EQ(WaitForReport("state 1 1 1 [-5] [1.5"), "state 1 1 1 [-5] [1.5|]");
    ASSERT_EQ(WaitForReport("popups balloon 1"), "popups balloon 1 frame 1 hover 1");
    ExpectKeyboardOn(Form);
    ASSERT_EQ(Type("7"), 0);
    EXPECT_EQ(WaitForReport("state 1 1 1 [7]"), "state 1 1 1 [7] [7|]");
    ASSERT_EQ(Keys({"Return"}), 0);
    EXPECT_EQ(WaitForReport("state 1 2 0"), "state 1 2 0 [] [7|]");
    ExpectKeyboardOn(Form);
    Demo.Stop();
}

TEST_P(GridPopupsOnDesktop, TheFocusWindowAroundTheEditorLeavesItTheKeys) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(Click(1, 2), 0);
    ASSERT_EQ(WaitForReport("state 1 2 0"), "state 1 2 0 [] [1.5|]");
    ASSERT_EQ(Keys({"F2"}), 0);
    ASSERT_EQ(WaitForReport("popups balloon 0 frame 1"), "popups balloon 0 frame 1 hover 1");
    ExpectKeyboardOn(Form);
    ASSERT_EQ(Type("12.5"), 0);
    EXPECT_EQ(WaitForReport("state 1 2 1 [12.5]"), "state 1 2 1 [12.5] [1.5|12.5]");
    ASSERT_EQ(Keys({"Return"}), 0);
    EXPECT_EQ(WaitForReport("state 1 3 0"), "state 1 3 0 [] [1.5|12.5]");
    ExpectKeyboardOn(Form);
    Demo.Stop();
}

TEST_P(GridPopupsOnDesktop, TheHoverButtonsLeaveTheKeysWithTheGrid) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(WaitForReport("state "), "state 2 1 0 [] [1.5|]");
    const auto [X, Y] = Cells.at({2, 3});
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}), 0);
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X + 2), std::to_string(Y)}), 0);
    ASSERT_EQ(WaitForReport("popups balloon 0 frame 0 hover 1"), "popups balloon 0 frame 0 hover 1");
    ExpectKeyboardOn(Form);
    ASSERT_EQ(Keys({"Down"}), 0);
    EXPECT_EQ(WaitForReport("state 2 2"), "state 2 2 0 [] [1.5|]");
    ExpectKeyboardOn(Form);
    Demo.Stop();
}

} // namespace
