// An edit in progress lives through the user going elsewhere and coming
// back (SDL2 under Xvfb, without a window manager and under openbox): to
// another form of the program, to another program, to the form's icon and
// back, and with Alt+Tab there and back. Whatever the editor (text, number,
// editable list, edit with a button) and with the focus window framing the
// cell or not, the keys typed after the return go on into the same edit.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class EditReturnOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo, reads its cells up to "ready" and waits until its
    // form is active; answers the form's window.
    std::string StartDemo(bool Framed) {
        Demo.Stop();
        Cells.clear();
        Last.clear();
        Demo = StartOnDisplay({EDIT_RETURN_DEMO, "900", Framed ? "focus" : "plain"},
                              {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            int C = 0, R = 0, X = 0, Y = 0;
            if (std::sscanf(Line.c_str(), "cell %d %d %d %d", &C, &R, &X, &Y) != 4) {
                ADD_FAILURE() << "unexpected line before ready: \"" << Line << '"';
                return {};
            }
            Cells[{C, R}] = {X, Y};
        }
        const std::string Form = WindowTitled("Edit return demo");
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
        Second = WindowTitled("Second form");
        return Form;
    }
    // Reads reports until `Line` comes (it may have come before: the last
    // report of its kind counts); answers whether it did.
    bool WaitFor(const std::string& Line) {
        const std::string Kind = KindOf(Line);
        if (Last[Kind] == Line) return true;
        for (std::string Read = Demo.ReadLine(); !Read.empty(); Read = Demo.ReadLine()) {
            Last[KindOf(Read)] = Read;
            if (Read == Line) return true;
        }
        return false;
    }
    // A report's kind: its first word, with the cell for "text".
    static std::string KindOf(const std::string& Line) {
        const size_t Word = Line.find(' ');
        if (Line.rfind("text ", 0) != 0) return Line.substr(0, Word);
        return Line.substr(0, Line.find(' ', Line.find(' ', Word + 1) + 1));
    }
    int Keys(std::vector<std::string> Names) {
        Names.insert(Names.begin(), {"xdotool", "key", "--delay", "40"});
        return Tool(Names);
    }
    int Type(const std::string& Text) { return Tool({"xdotool", "type", "--delay", "40", "--", Text}); }
    // Gives the desktop's focus to a window, as the user does on this
    // desktop (the manager activates it; without one, the X focus moves).
    int Activate(const std::string& Window) {
        return Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", Window});
    }

    xvfb::TChildProcess Demo;
    xvfb::TChildProcess Other; // another program's window
    std::string Second;
    std::map<std::pair<int, int>, std::pair<int, int>> Cells;
    std::map<std::string, std::string> Last;
};

XVFB_ON_EVERY_DESKTOP(EditReturnOnDesktop);

TEST_P(EditReturnOnDesktop, TheKeysTypedAfterComingBackGoOnIntoTheEdit) {
    enum class TRoute { AnotherForm, AnotherProgram, Icon, AltTab };
    const char* RouteNames[] = {"another form", "another program", "icon", "Alt+Tab"};
    std::vector<TRoute> Routes{TRoute::AnotherForm, TRoute::AnotherProgram};
    // Only a window manager makes icons and switches windows on Alt+Tab.
    if (UnderWindowManager()) Routes.insert(Routes.end(), {TRoute::Icon, TRoute::AltTab});
    // The editor of each column.
    const char* Kinds[] = {"", "text", "number", "editable list", "edit with a button"};
    // A cell's text, as the demo last reported it.
    const auto TextOf = [this](const std::string& Cell) {
        const std::string& Line = Last["text " + Cell];
        const size_t Open = Line.find('[');
        return Open == std::string::npos ? std::string() : Line.substr(Open + 1, Line.size() - Open - 2);
    };
    for (bool Framed : {false, true}) {
        const std::string Form = StartDemo(Framed);
        ASSERT_FALSE(Form.empty());
        ASSERT_FALSE(Second.empty());
        if (!Other.Started()) {
            Other =
                StartOnDisplay({"xlogo", "-title", "elsewhere", "-geometry", "120x120+700+400"}, {}, false);
            ASSERT_TRUE(Other.Started());
        }
        const std::string Elsewhere = WindowTitled("elsewhere");
        ASSERT_FALSE(Elsewhere.empty());
        ASSERT_EQ(Activate(Form), 0);
        ASSERT_TRUE(WaitFor("active main"));
        // The cells come in rows, the last one last.
        ASSERT_TRUE(WaitFor("text 4 8 [n8]"));
        int R = 0;
        for (TRoute Route : Routes)
            for (int C = 1; C <= 4; ++C) {
                R = R % 8 + 1;
                SCOPED_TRACE(std::string(RouteNames[int(Route)]) + ", " + Kinds[C] + " editor" +
                             (Framed ? ", focus window" : "") + ", row " + std::to_string(R));
                const auto [X, Y] = Cells.at({C, R});
                const std::string Cell = std::to_string(C) + " " + std::to_string(R);
                const std::string Start = TextOf(Cell);
                // The manager's window switcher goes to the window used
                // before: the second form.
                if (Route == TRoute::AltTab) {
                    ASSERT_EQ(Activate(Second), 0);
                    ASSERT_TRUE(WaitFor("active second"));
                    ASSERT_EQ(Activate(Form), 0);
                    ASSERT_TRUE(WaitFor("active main"));
                }
                ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"}),
                          0);
                ASSERT_TRUE(WaitFor("state " + Cell + " 0")) << Last["state"];
                ASSERT_EQ(Keys({"F2"}), 0);
                ASSERT_TRUE(WaitFor("state " + Cell + " 1")) << Last["state"];
                ASSERT_EQ(Keys({"End"}), 0);
                ASSERT_EQ(Type("12"), 0);
                // Away and back.
                switch (Route) {
                case TRoute::AnotherForm:
                    ASSERT_EQ(Activate(Second), 0);
                    ASSERT_TRUE(WaitFor("active second")) << Last["active"];
                    break;
                case TRoute::AnotherProgram:
                    ASSERT_EQ(Activate(Elsewhere), 0);
                    ASSERT_TRUE(WaitFor("active none")) << Last["active"];
                    break;
                case TRoute::Icon:
                    ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
                    ASSERT_TRUE(WaitFor("iconic 1")) << Last["iconic"];
                    break;
                case TRoute::AltTab:
                    ASSERT_EQ(Keys({"alt+Tab"}), 0);
                    ASSERT_TRUE(WaitFor("active second")) << Last["active"];
                    break;
                }
                if (Route == TRoute::AltTab)
                    ASSERT_EQ(Keys({"alt+Tab"}), 0);
                else
                    ASSERT_EQ(Activate(Form), 0);
                ASSERT_TRUE(WaitFor("active main")) << Last["active"];
                if (Route == TRoute::Icon) {
                    ASSERT_TRUE(WaitFor("iconic 0"));
                }
                ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form && FocusWindow() == Form; }))
                    << "the desktop did not give the form the keyboard";
                EXPECT_TRUE(WaitFor("state " + Cell + " 1")) << "the edit ended: " << Last["state"];
                ASSERT_EQ(Type("3"), 0);
                ASSERT_EQ(Keys({"Return"}), 0);
                const std::string Expected = "text " + Cell + " [" + Start + "123]";
                EXPECT_TRUE(WaitFor(Expected)) << "typed on: " << Last["text " + Cell];
                // Whatever came of it, the next case starts outside an edit.
                Keys({"Escape"});
            }
    }
    Other.Stop();
}

// Letters typed as fast as the desktop delivers them into the editable list
// (its editor opened by F2 or by the first letter, its list open or closed),
// then Escape at once: the edit ends with the cell's text, and the editor
// opened again holds that text, which Enter keeps.
TEST_P(EditReturnOnDesktop, EscapeRightAfterFastTypingInTheEditableListKeepsTheCellsText) {
    const auto TextOf = [this](const std::string& Cell) {
        const std::string& Line = Last["text " + Cell];
        const size_t Open = Line.find('[');
        return Open == std::string::npos ? std::string() : Line.substr(Open + 1, Line.size() - Open - 2);
    };
    const std::string Form = StartDemo(false);
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(Activate(Form), 0);
    ASSERT_TRUE(WaitFor("active main"));
    ASSERT_TRUE(WaitFor("text 4 8 [n8]"));
    const int C = 3;
    for (int R = 1; R <= 8; ++R) {
        const bool ListOpen = R % 2 == 0;
        const bool ByF2 = (R - 1) / 2 % 2 == 0;
        SCOPED_TRACE(std::string(ByF2 ? "opened by F2" : "opened by the first letter") +
                     (ListOpen ? ", list open" : ", list closed") + ", row " + std::to_string(R));
        const std::string Cell = std::to_string(C) + " " + std::to_string(R);
        const std::string Start = TextOf(Cell);
        ASSERT_EQ(Start, "wk" + std::to_string(R));
        const auto [X, Y] = Cells.at({C, R});
        ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"}), 0);
        ASSERT_TRUE(WaitFor("state " + Cell + " 0")) << Last["state"];
        if (ByF2 || ListOpen) {
            ASSERT_EQ(Keys({"F2"}), 0);
            ASSERT_TRUE(WaitFor("state " + Cell + " 1")) << Last["state"];
        }
        if (ListOpen) {
            ASSERT_EQ(Keys({"alt+Down"}), 0);
        }
        // The letters without delay, Escape right after them.
        ASSERT_EQ(Tool({"xdotool", "type", "--delay", "0", "qzx"}), 0);
        ASSERT_EQ(Tool({"xdotool", "key", "--delay", "0", "Escape"}), 0);
        ASSERT_TRUE(WaitFor("state " + Cell + " 0")) << Last["state"];
        // The editor again, and Enter: what it holds goes into the cell.
        ASSERT_EQ(Keys({"F2"}), 0);
        ASSERT_TRUE(WaitFor("state " + Cell + " 1")) << Last["state"];
        ASSERT_EQ(Keys({"Return"}), 0);
        const auto [X1, Y1] = Cells.at({1, R});
        ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X1), std::to_string(Y1), "click", "1"}), 0);
        ASSERT_TRUE(WaitFor("state 1 " + std::to_string(R) + " 0")) << Last["state"];
        EXPECT_EQ(TextOf(Cell), Start);
    }
    Demo.Stop();
}

} // namespace
