// The grid's own pop-ups on a real window (SDL2 under Xvfb), without a
// window manager and under openbox: the balloon tip of a refused value, the
// focus window framing the cell being edited and the hover buttons over the
// row under the pointer never take the keyboard; keys pressed with xdotool
// go on reaching the grid and its editor. After the desktop moves, sizes,
// minimises and restores the form, clicks still choose the cell under the
// pointer and every pop-up opens at its cell. Every pop-up of the form
// stacks with it: another program's window raised over the form covers them.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class GridPopupsOnDesktop : public xvfb::TDesktopTest {
protected:
    // Starts the demo (`Extra`: its words after the time, by spaces), reads
    // its cell points up to "ready" and waits until its form is active;
    // answers the form's window.
    std::string StartDemo(const std::string& Extra = {}) {
        // The pointer starts where a fresh server has it, in the middle of
        // the screen, off the form. Left over a cell by an earlier demo, it
        // would have the new one show that cell's tip, hint or buttons
        // before the test moves it, or not, as the machine's load has it.
        if (Tool({"xdotool", "mousemove", "512", "384"}) != 0) ADD_FAILURE() << "the pointer did not move";
        std::vector<std::string> Args{POPUP_FOCUS_DEMO, "600"};
        std::istringstream Words(Extra);
        for (std::string Word; Words >> Word;)
            Args.push_back(Word);
        Demo = StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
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
            Take(Line);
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
    // Opens the list of the list cell (C, R), the current cell: F2, and
    // once the program reports the edit open (its list editor has the
    // keys), Alt+Down. Keys sent before then may reach the grid instead.
    void OpenList(int C, int R) {
        ASSERT_EQ(Keys({"F2"}), 0);
        const std::string Editing = "state " + std::to_string(C) + " " + std::to_string(R) + " 1";
        ASSERT_EQ(WaitForReport(Editing).substr(0, Editing.size()), Editing) << "no edit" << Reports();
        ASSERT_EQ(Keys({"alt+Down"}), 0);
    }
    // Whether the form has the keyboard, as the desktop sees it once the
    // keys sent last (an Escape closing a list) are through.
    void ExpectKeyboardOn(const std::string& Form) {
        xvfb::WaitUntil([&] { return ActiveWindow() == Form && FocusWindow() == Form; });
        EXPECT_EQ(ActiveWindow(), Form) << "the activation moved";
        EXPECT_EQ(FocusWindow(), Form) << "the X focus moved";
    }

    // The grid's cells in its client coordinates, as the demo lists them
    // after "ready".
    void ReadCellRects() {
        const int Count = 3 * 5;
        for (int i = 0; i < Count; ++i) {
            const std::string Line = Demo.ReadLine();
            int C = 0, R = 0;
            TBox B;
            ASSERT_EQ(std::sscanf(Line.c_str(), "cellrect %d %d %d %d %d %d", &C, &R, &B.L, &B.T, &B.R, &B.B),
                      6)
                << Line;
            CellRects[{C, R}] = B;
        }
    }
    struct TBox {
        int L = 0, T = 0, R = 0, B = 0;
    };
    // Where the X server has the window `Window` lies in (the manager's
    // frame): left, top, width and height.
    std::vector<int> FrameBox(const std::string& Window) {
        std::istringstream Tree(ToolOutput({"xwininfo", "-tree", "-id", Window}));
        std::string Parent;
        for (std::string Line; std::getline(Tree, Line);) {
            char Id[32] = {};
            if (std::sscanf(Line.c_str(), " Parent window id: %31s", Id) == 1) Parent = Id;
        }
        std::vector<int> B(4, -100000);
        if (Parent.empty()) return B;
        std::istringstream Info(ToolOutput({"xwininfo", "-id", Parent}));
        for (std::string Line; std::getline(Info, Line);) {
            std::sscanf(Line.c_str(), " Absolute upper-left X: %d", &B[0]);
            std::sscanf(Line.c_str(), " Absolute upper-left Y: %d", &B[1]);
            std::sscanf(Line.c_str(), " Width: %d", &B[2]);
            std::sscanf(Line.c_str(), " Height: %d", &B[3]);
        }
        return B;
    }
    // The manager's frame around `Window`: left, right, top, bottom.
    std::vector<int> FrameExtents(const std::string& Window) {
        const std::string Text = ToolOutput({"xprop", "-id", Window, "_NET_FRAME_EXTENTS"});
        std::vector<int> E(4, 0);
        const size_t Eq = Text.find('=');
        if (Eq == std::string::npos ||
            std::sscanf(Text.c_str() + Eq + 1, " %d, %d, %d, %d", &E[0], &E[1], &E[2], &E[3]) != 4)
            ADD_FAILURE() << "no frame extents: " << Text;
        return E;
    }
    // Keeps the demo's last reports, to tell in a failure what it did.
    void Remember(const std::string& Line) {
        if (Line.rfind("windows", 0) == 0) LastWindows = Line;
        LastOf[Line.substr(0, Line.find(' '))] = Line;
        Trail.push_back(Line);
        if (Trail.size() > 12) Trail.erase(Trail.begin());
    }
    std::string Reports() const {
        std::string Text = "; the demo's last reports:";
        for (const std::string& Line : Trail)
            Text += "\n  " + Line;
        return Text;
    }
    // Takes the cells' rectangles from a "cells" report.
    void NoteCells(const std::string& Line) {
        if (Line.rfind("cells ", 0) != 0) return;
        std::istringstream In(Line.substr(6));
        int C = 0, R = 0;
        TBox B;
        while (In >> C >> R >> B.L >> B.T >> B.R >> B.B)
            CellRects[{C, R}] = B;
    }
    // Reads the reports the demo has sent so far, without waiting.
    void ReadWaitingReports() {
        for (std::string Line = Demo.ReadLine(0); !Line.empty(); Line = Demo.ReadLine(0))
            Take(Line);
    }
    // Reads reports until `Done` holds for them; answers whether it came to.
    bool ReportsUntil(const std::function<bool()>& Done) {
        for (ReadWaitingReports(); !Done();) {
            const std::string Line = Demo.ReadLine();
            if (Line.empty()) return Done();
            Take(Line);
        }
        return true;
    }
    // Keeps what a report says: the last of its kind, the cells' places and
    // the form's origin.
    void Take(const std::string& Line) {
        Remember(Line);
        NoteCells(Line);
        if (Line.rfind("origin ", 0) == 0) LastOrigin = Line;
    }
    // A cell on the screen, by where the X server has the form and where
    // the grid last reported the cell.
    TBox TrueCell(const std::string& Form, int C, int R) {
        ReadWaitingReports();
        const auto [X, Y] = TrueOrigin(Form);
        TBox B = CellRects.at({C, R});
        return {B.L + X, B.T + Y, B.R + X, B.B + Y};
    }
    int ClickAt(const TBox& B) {
        return Tool({"xdotool", "mousemove", std::to_string((B.L + B.R) / 2), std::to_string((B.T + B.B) / 2),
                     "click", "1"});
    }
    // Rests the pointer on a cell: two moves, so the grid sees it move
    // within the cell; answers whether both moves were made.
    bool RestPointerOn(const TBox& B) {
        for (int DX : {0, 2})
            if (Tool({"xdotool", "mousemove", std::to_string((B.L + B.R) / 2 + DX),
                      std::to_string((B.T + B.B) / 2)}) != 0)
                return false;
        return true;
    }
    // Reads "windows" reports until one lists a window of class `Class`;
    // answers its rectangle (all -1 when none came).
    TBox WaitForWindow(const std::string& Class) {
        for (std::string Line = WaitForReport("windows"); !Line.empty(); Line = WaitForReport("windows")) {
            const size_t At = Line.find("[" + Class + " ");
            if (At == std::string::npos) continue;
            TBox B;
            if (std::sscanf(Line.c_str() + At + Class.size() + 2, "%d %d %d %d", &B.L, &B.T, &B.R, &B.B) == 4)
                return B;
        }
        return {-1, -1, -1, -1};
    }
    // Clicks a cell, edits it with F2 and expects the focus window framing
    // it closely; then leaves the edit with Escape.
    void ExpectTheFocusWindowAroundTheEditedCell(const std::string& Form, int C, int R) {
        if (EditFramed(Form, C, R).L == NoBox) return;
        ASSERT_EQ(Keys({"Escape"}), 0);
        const std::string Left = "state " + std::to_string(C) + " " + std::to_string(R) + " 0";
        ASSERT_EQ(WaitForReport(Left).substr(0, Left.size()), Left);
    }
    // Clicks a cell, edits it with F2 and expects the focus window framing
    // it closely; answers the focus window's rectangle (all NoBox when the
    // click or F2 did not reach the grid).
    static constexpr int NoBox = -1;
    TBox EditFramed(const std::string& Form, int C, int R) {
        const TBox Cell = TrueCell(Form, C, R);
        const TBox None{NoBox, NoBox, NoBox, NoBox};
        if (ClickAt(Cell) != 0) {
            ADD_FAILURE() << "xdotool failed to click";
            return None;
        }
        const std::string State = "state " + std::to_string(C) + " " + std::to_string(R) + " 0";
        if (WaitForReport(State).substr(0, State.size()) != State) {
            ADD_FAILURE() << "the click chose another cell" << Reports();
            return None;
        }
        if (Keys({"F2"}) != 0) {
            ADD_FAILURE() << "xdotool failed to press F2";
            return None;
        }
        const TBox Frame = WaitForWindow("TGridFocusWindow");
        EXPECT_NE(Frame.L, -1) << "no focus window" << Reports();
        {
            EXPECT_TRUE(Frame.L <= Cell.L && Frame.T <= Cell.T && Frame.R >= Cell.R && Frame.B >= Cell.B &&
                        Cell.L - Frame.L <= 8 && Cell.T - Frame.T <= 8 && Frame.R - Cell.R <= 8 &&
                        Frame.B - Cell.B <= 8)
                << "focus window " << Frame.L << "," << Frame.T << "-" << Frame.R << "," << Frame.B
                << " around cell " << Cell.L << "," << Cell.T << "-" << Cell.R << "," << Cell.B
                << "; the form at " << TrueOrigin(Form).first << "," << TrueOrigin(Form).second
                << ", the cell in it at " << CellRects.at({C, R}).L << "," << CellRects.at({C, R}).T
                << "; form " << Form << "; cell 1 1 at " << CellRects.at({1, 1}).L << ","
                << CellRects.at({1, 1}).T << "-" << CellRects.at({1, 1}).R << "," << CellRects.at({1, 1}).B
                << ", cell 1 5 at " << CellRects.at({1, 5}).T << "; " << LastOrigin;
        }
        return Frame;
    }
    // Opens the list of a list cell and expects it right below the cell,
    // starting at its left edge; then closes it.
    void ExpectTheListBelowItsCell(const std::string& Form, int C, int R) {
        const TBox Cell = TrueCell(Form, C, R);
        ASSERT_EQ(ClickAt(Cell), 0);
        const std::string State = "state " + std::to_string(C) + " " + std::to_string(R) + " 0";
        ASSERT_EQ(WaitForReport(State).substr(0, State.size()), State)
            << "the click chose another cell" << Reports();
        OpenList(C, R);
        ExpectTheListOpenBelow(Cell);
        ASSERT_EQ(Keys({"Escape", "Escape"}), 0);
    }
    // The list in a "windows" report: the shown window below the cell's top
    // that is neither a tip, the focus window nor the hover buttons (all -1
    // when there is none).
    static TBox ListIn(const std::string& Line, int AtOrBelow) {
        TBox List{-1, -1, -1, -1};
        if (Line.rfind("windows", 0) != 0) return List;
        std::istringstream Entries(Line.substr(std::string("windows").size()));
        for (std::string Entry; std::getline(Entries, Entry, ']');) {
            char Class[128] = {};
            TBox B;
            if (std::sscanf(Entry.c_str(), " [%127s %d %d %d %d", Class, &B.L, &B.T, &B.R, &B.B) != 5)
                continue;
            const std::string Name = Class;
            if (Name == "TGridFocusWindow" || Name == "tooltips_class32" || Name == "hover" ||
                B.T < AtOrBelow)
                continue;
            List = B;
        }
        return List;
    }
    // The window of class `Class` in a "windows" report (all -1 when it
    // lists none).
    static TBox BoxIn(const std::string& Line, const std::string& Class) {
        TBox B{-1, -1, -1, -1};
        const size_t At = Line.find("[" + Class + " ");
        if (At != std::string::npos)
            std::sscanf(Line.c_str() + At + Class.size() + 2, "%d %d %d %d", &B.L, &B.T, &B.R, &B.B);
        return B;
    }
    // Waits for the list to show and expects it right below `Cell`,
    // starting at its left edge.
    void ExpectTheListOpenBelow(const TBox& Cell) {
        TBox List{-1, -1, -1, -1};
        for (std::string Line = WaitForReport("windows"); !Line.empty(); Line = WaitForReport("windows")) {
            List = ListIn(Line, Cell.T);
            if (List.L != -1) break;
        }
        EXPECT_NE(List.L, -1) << "no list" << Reports();
        EXPECT_TRUE(std::abs(List.T - Cell.B) <= 2 && std::abs(List.L - Cell.L) <= 2)
            << "list " << List.L << "," << List.T << "-" << List.R << "," << List.B << " below cell "
            << Cell.L << "," << Cell.T << "-" << Cell.R << "," << Cell.B;
    }

    // Drags the form by its title bar, 100 px from its left edge, as a user
    // does; the manager reads a press, moves and a release, each in its turn.
    // Answers once the manager has read the release and let go of the
    // pointer: until then it takes every move and press (a click sent
    // before then is the manager's, not the form's).
    int DragTitleBar(const std::string& Form, int DX, int DY) {
        const auto [X, Y] = TrueOrigin(Form);
        const int BarX = X + 100, BarY = Y - FrameExtents(Form)[2] / 2;
        const int Code = Tool({"xdotool",
                               "mousemove",
                               std::to_string(BarX),
                               std::to_string(BarY),
                               "sleep",
                               "0.3",
                               "mousedown",
                               "1",
                               "sleep",
                               "0.3",
                               "mousemove",
                               std::to_string(BarX + DX / 2),
                               std::to_string(BarY + DY / 2),
                               "sleep",
                               "0.3",
                               "mousemove",
                               std::to_string(BarX + DX),
                               std::to_string(BarY + DY),
                               "sleep",
                               "0.3",
                               "mouseup",
                               "1"});
        if (Code != 0) return Code;
        return xvfb::WaitUntil([&] { return !PointerGrabbed(); }) ? 0 : -1;
    }
    // Waits until the program reports its grid where the X server has it.
    void ExpectTheProgramToKnowWhereItsFormIs(const std::string& Form) {
        const auto [X, Y] = TrueOrigin(Form);
        const std::string Origin = "origin " + std::to_string(X) + " " + std::to_string(Y);
        // The last report sent, not the last read: a move since shows.
        ReadWaitingReports();
        if (LastOrigin == Origin) return;
        EXPECT_EQ(WaitForReport(Origin), Origin) << "the program does not know where its form is";
    }
    // Waits until a user sees the form again after the desktop took it away
    // (an icon, the desktop shown): shown, active, and its frame whole again
    // (`Frame`, as FrameBox had it before). openbox animates a restore with a
    // strip as high as the title bar that runs from the icon to the frame's
    // place: until it is whole, a click at a cell lands on whatever lies
    // under it, and the window passes places it does not stay at. Its place
    // and the form's active state can also read as before while the manager
    // has yet to take the form away.
    bool WaitUntilSeenAgain(const std::string& Form, const std::vector<int>& Frame) {
        return xvfb::WaitUntil(
            [&] { return ActiveWindow() == Form && Viewable(Form) && FrameBox(Form) == Frame; });
    }

    std::string RootWindowsText() {
        std::string Text;
        for (const TRootWindow& W : RootWindows())
            Text += " " + W.Id + " " + std::to_string(W.L) + "," + std::to_string(W.T) + "-" +
                    std::to_string(W.R) + "," + std::to_string(W.B);
        return Text;
    }
    // The window standing in the root window exactly at `Box` (empty: none).
    std::string TopLevelAt(const TBox& Box) {
        for (const TRootWindow& W : RootWindows())
            if (W.L == Box.L && W.T == Box.T && W.R == Box.R && W.B == Box.B) return W.Id;
        return {};
    }
    // Starts another program's window, titled "cover", at Geometry (as
    // xlogo takes it), red all over when Red; answers the window (empty when
    // it did not show). It runs until Other.Stop().
    std::string StartCover(const std::string& Geometry, bool Red) {
        std::vector<std::string> Args{"xlogo", "-title", "cover", "-geometry", Geometry};
        if (Red) Args.insert(Args.end(), {"-bg", "red", "-fg", "red"});
        Other = StartOnDisplay(Args, {}, false);
        EXPECT_TRUE(Other.Started());
        return Other.Started() ? WindowTitled("cover") : std::string();
    }
    int Raise(const std::string& Window) { return Tool({"xdotool", "windowraise", Window}); }
    // The screen's colour at X, Y (black when no screenshot could be taken).
    xvfb::TRgb PixelAt(int X, int Y) {
        const auto Shot = Screenshot();
        return Shot->Valid() ? Shot->Pixel(X, Y) : xvfb::TRgb{};
    }

    xvfb::TChildProcess Demo;
    xvfb::TChildProcess Other; // the covering window
    std::map<std::pair<int, int>, std::pair<int, int>> Cells;
    std::map<std::pair<int, int>, TBox> CellRects;
    std::string LastOrigin;  // the last "origin" report read
    std::string LastWindows; // the last "windows" report read
    std::map<std::string, std::string> LastOf; // the last report read of each kind (its first word)
    std::vector<std::string> Trail;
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

// The pointer leaves the form by each edge (onto the title bar or the bare
// desktop): the hover buttons go, though the last report from inside the
// window put the pointer on its edge, over a row.
TEST_P(GridPopupsOnDesktop, TheHoverButtonsGoWhenThePointerLeavesTheFormByAnyEdge) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const auto [X0, Y0] = TrueOrigin(Form);
    const TBox Row3 = TrueCell(Form, 1, 3);
    const std::pair<int, int> Outside[] = {{X0 + 100, Y0 - 8}, {X0 - 4, Y0 + 70}, {X0 - 30, Y0 - 30}};
    for (const auto& [OX, OY] : Outside) {
        SCOPED_TRACE("left for " + std::to_string(OX) + "," + std::to_string(OY));
        ASSERT_EQ(
            Tool({"xdotool", "mousemove", std::to_string((Row3.L + Row3.R) / 2), std::to_string(Row3.T + 5)}),
            0);
        ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string((Row3.L + Row3.R) / 2 + 2),
                        std::to_string(Row3.T + 6)}),
                  0);
        ASSERT_EQ(WaitForReport("popups balloon 0 frame 0 hover 1"), "popups balloon 0 frame 0 hover 1")
            << Reports();
        ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(OX), std::to_string(OY)}), 0);
        EXPECT_EQ(WaitForReport("popups balloon 0 frame 0 hover 0"), "popups balloon 0 frame 0 hover 0")
            << Reports();
    }
    Demo.Stop();
}

// The pop-ups that go as the pointer leaves the form: with cell hints on,
// the pointer at rest on a cell of row 3 shows the cell's hint and the
// row's hover buttons; with balloons on, the cell's balloon and the
// buttons. Whether the grid has a border or not (leaving in one jump, the
// pointer is last seen on the form's edge: on the border when there is
// one), they go for every way the pointer leaves: one jump onto the bare
// desktop, onto another program's window beside the form or over the
// grid, onto a second form of the program, from the hover buttons
// themselves, in small steps down past the form's bottom, and (under a
// window manager) when the form is minimised; after a restore, rested on
// row 3 again, they show again and go again as the pointer leaves.
TEST_P(GridPopupsOnDesktop, TheCellHintAndTheHoverButtonsGoWhenThePointerLeavesTheForm) {
    struct TShown {
        const char* Words; // the demo's
        const char* Report;
        bool Hint;
    };
    const TShown Kinds[] = {
        {"hints second", "popups balloon 0 frame 0 hover 1", true},
        {"hints framed second", "popups balloon 0 frame 0 hover 1", true},
        {"balloons framed second", "popups balloon 1 frame 0 hover 1", false},
    };
    const std::string Gone = "popups balloon 0 frame 0 hover 0";
    auto MoveTo = [&](int X, int Y) {
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)});
    };
    auto Middle = [](const TBox& B) { return std::pair{(B.L + B.R) / 2, (B.T + B.B) / 2}; };
    for (const TShown& Kind : Kinds) {
        SCOPED_TRACE(Kind.Words);
        const std::string Form = StartDemo(Kind.Words);
        ASSERT_FALSE(Form.empty());
        CellRects.clear();
        ReadCellRects();
        ASSERT_EQ(CellRects.size(), 15u);
        const TBox Cell = TrueCell(Form, 2, 3);
        const TBox Lower = TrueCell(Form, 1, 5);
        // Waits until the last "windows" report lists a hint window (of
        // either class the grid uses, plain or rich) or lists none.
        auto WaitForHint = [&](bool Shown) {
            ReadWaitingReports();
            while ((LastWindows.find("HintWindow ") != std::string::npos) != Shown) {
                const std::string Line = WaitForReport("windows");
                if (Line.rfind("windows", 0) != 0) break;
            }
            return (LastWindows.find("HintWindow ") != std::string::npos) == Shown;
        };
        auto Rest = [&](const char* When) {
            SCOPED_TRACE(When);
            ASSERT_TRUE(RestPointerOn(Cell));
            EXPECT_EQ(WaitForReport(Kind.Report), Kind.Report) << Reports();
            if (Kind.Hint) {
                EXPECT_TRUE(WaitForHint(true)) << "no hint" << Reports();
            }
        };
        // Reads reports until the pop-ups are reported gone and the last
        // "windows" one lists no hint.
        auto ExpectAllGone = [&](const char* When) {
            SCOPED_TRACE(When);
            ReadWaitingReports();
            if (LastOf["popups"] != Gone) {
                EXPECT_EQ(WaitForReport(Gone), Gone) << Reports();
            }
            EXPECT_TRUE(WaitForHint(false)) << "the hint stays" << Reports();
        };

        // Another program's window beside the form, and the program's
        // second form.
        const std::string Beside = StartCover("160x60+600+80", false);
        ASSERT_FALSE(Beside.empty());
        ASSERT_TRUE(xvfb::WaitUntil([&] { return Viewable(Beside); }));
        const auto [BesideX, BesideY] = TrueOrigin(Beside);
        const std::string Second = WindowTitled("Second form");
        ASSERT_FALSE(Second.empty());
        const auto [SecondX, SecondY] = TrueOrigin(Second);
        struct TLeave {
            const char* Way;
            std::function<void()> Go;
        };
        const TLeave Leaves[] = {
            {"one jump onto the bare desktop", [&] { ASSERT_EQ(MoveTo(905, 905), 0); }},
            {"one jump onto another program's window beside the form",
             [&] { ASSERT_EQ(MoveTo(BesideX + 80, BesideY + 30), 0); }},
            {"one jump onto the program's second form", [&] { ASSERT_EQ(MoveTo(SecondX + 120, SecondY + 80), 0); }},
            {"one jump from the hover buttons onto the bare desktop",
             [&] {
                 ReadWaitingReports();
                 const auto [X, Y] = Middle(BoxIn(LastWindows, "hover"));
                 ASSERT_EQ(MoveTo(X, Y), 0);
                 ASSERT_EQ(MoveTo(X + 1, Y), 0);
                 ASSERT_EQ(MoveTo(905, 905), 0);
             }},
            {"steps of 10 px down past the form's bottom",
             [&] {
                 const auto [X, Y] = Middle(Cell);
                 std::vector<std::string> Steps{"xdotool"};
                 for (int DY = 10; DY <= 400; DY += 10)
                     Steps.insert(Steps.end(), {"mousemove", std::to_string(X), std::to_string(Y + DY)});
                 ASSERT_EQ(Tool(Steps), 0);
             }},
        };
        for (const TLeave& Leave : Leaves) {
            Rest(Leave.Way);
            Leave.Go();
            ExpectAllGone(Leave.Way);
        }
        Other.Stop();

        // Another program's window over the lower rows of the grid.
        const std::string Cover =
            StartCover("120x40+" + std::to_string(Lower.L) + "+" + std::to_string(Lower.T), false);
        ASSERT_FALSE(Cover.empty());
        ASSERT_TRUE(xvfb::WaitUntil([&] { return Viewable(Cover); }));
        ASSERT_EQ(Raise(Cover), 0);
        Rest("rested before the pointer goes on the other program's window");
        ASSERT_EQ(MoveTo(Lower.L + 20, Lower.T + 15), 0);
        ASSERT_EQ(MoveTo(Lower.L + 22, Lower.T + 16), 0);
        ExpectAllGone("the pointer on another program's window over the grid");
        Other.Stop();

        if (UnderWindowManager()) {
            const std::vector<int> Frame = FrameBox(Form);
            Rest("rested before the form is minimised");
            ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
            ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
            ExpectAllGone("the form minimised");
            ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
            ASSERT_TRUE(WaitUntilSeenAgain(Form, Frame))
                << "the frame stands at " << ::testing::PrintToString(FrameBox(Form)) << Reports();
            Rest("rested after the restore");
            ASSERT_EQ(MoveTo(905, 905), 0);
            ExpectAllGone("the pointer on the bare desktop after the restore");
        }
        Rest("rested at last");
        ASSERT_EQ(MoveTo(905, 905), 0);
        ExpectAllGone("the pointer on the bare desktop at last");
        Demo.Stop();
    }
}

// The hover buttons stand at the top of their column's cell in the row
// under the pointer. When the form is sized so narrow that the column no
// longer shows, they go; they never stand beside the form, over whatever
// lies there.
TEST_P(GridPopupsOnDesktop, TheHoverButtonsGoWhenTheFormIsSizedPastTheirColumn) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const TBox Cell = TrueCell(Form, 1, 2);
    ASSERT_TRUE(RestPointerOn(Cell));
    ASSERT_EQ(WaitForReport("popups balloon 0 frame 0 hover 1"), "popups balloon 0 frame 0 hover 1")
        << Reports();
    // The buttons' column (3) starts where column 2 ends.
    const int Narrow = CellRects.at({2, 2}).R - 10;
    ASSERT_EQ(Tool({"xdotool", "windowsize", Form, std::to_string(Narrow), "189"}), 0);
    const std::string Gone = "popups balloon 0 frame 0 hover 0";
    std::string Line;
    for (Line = WaitForReport("popups"); Line.rfind("popups", 0) == 0 && Line != Gone;
         Line = WaitForReport("popups")) {
    }
    const TBox Buttons = BoxIn(LastWindows, "hover");
    const auto [X, Y] = TrueOrigin(Form);
    EXPECT_EQ(Line, Gone) << "the hover buttons stayed; the form's client from " << X << "," << Y << " is "
                          << Narrow << " wide, the buttons at " << Buttons.L << "," << Buttons.T << "-"
                          << Buttons.R << "," << Buttons.B << Reports();
    Demo.Stop();
}

// The demo's hover buttons are set left of column 3, over the right of
// column 2's cell in the row under the pointer: while that cell is edited
// they go rather than cover it.
TEST_P(GridPopupsOnDesktop, TheHoverButtonsDoNotCoverTheEditedCell) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const TBox Cell = TrueCell(Form, 2, 3);
    ASSERT_TRUE(RestPointerOn(Cell));
    ASSERT_EQ(WaitForReport("popups balloon 0 frame 0 hover 1"), "popups balloon 0 frame 0 hover 1")
        << Reports();
    ASSERT_EQ(ClickAt(Cell), 0);
    ASSERT_EQ(WaitForReport("state 2 3 0").substr(0, 11), "state 2 3 0") << Reports();
    ASSERT_EQ(Keys({"F2"}), 0);
    const std::string Wanted = "popups balloon 0 frame 1 hover 0";
    std::string Line;
    for (Line = WaitForReport("popups"); Line.rfind("popups", 0) == 0 && Line != Wanted;
         Line = WaitForReport("popups")) {
    }
    const TBox Buttons = BoxIn(LastWindows, "hover");
    EXPECT_EQ(Line, Wanted) << "the hover buttons at " << Buttons.L << "," << Buttons.T << "-" << Buttons.R
                            << "," << Buttons.B << " over the edited cell " << Cell.L << "," << Cell.T << "-"
                            << Cell.R << "," << Cell.B << Reports();
    ASSERT_EQ(Keys({"Escape"}), 0);
    Demo.Stop();
}

// The pointer rests on the edited cell (2, 3), whose hover buttons the edit
// hid: however the edit ends (Enter, Escape, Tab, a click on the next cell
// of the row), they show at once, with no move of the pointer.
TEST_P(GridPopupsOnDesktop, TheHoverButtonsComeBackAsTheEditEndsUnderThePointer) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const TBox Cell = TrueCell(Form, 2, 3), Beside = TrueCell(Form, 1, 3);
    const std::string Shown = "popups balloon 0 frame 0 hover 1";
    // Answers `Wanted` once a report of its kind starts so, before or now;
    // else the last report.
    const auto Reported = [&](const std::string& Wanted) {
        const std::string Kind = Wanted.substr(0, Wanted.find(' '));
        ReadWaitingReports();
        if (LastOf[Kind].rfind(Wanted, 0) == 0) return Wanted;
        for (std::string Line = WaitForReport(Kind); Line.rfind(Kind, 0) == 0; Line = WaitForReport(Kind))
            if (Line.rfind(Wanted, 0) == 0) return Wanted;
        return LastOf[Kind];
    };
    struct TRoute {
        const char* Name;
        std::function<int()> End;
    };
    const TRoute Routes[] = {
        {"Enter", [&] { return Keys({"Return"}); }},
        {"Escape", [&] { return Keys({"Escape"}); }},
        {"Tab", [&] { return Keys({"Tab"}); }},
        // Moving there leaves the buttons hidden: they would still cover the
        // edited cell.
        {"a click beside",
         [&] {
             if (!RestPointerOn(Beside)) return 1;
             return Tool({"xdotool", "click", "1"});
         }},
    };
    for (const TRoute& Route : Routes) {
        SCOPED_TRACE(Route.Name);
        // A click on the current cell would start an edit: from another.
        ASSERT_EQ(ClickAt(TrueCell(Form, 1, 1)), 0);
        ASSERT_EQ(Reported("state 1 1 0"), "state 1 1 0") << Reports();
        ASSERT_TRUE(RestPointerOn(Cell));
        ASSERT_EQ(ClickAt(Cell), 0);
        ASSERT_EQ(Reported(Shown), Shown) << Reports();
        ASSERT_EQ(Reported("state 2 3 0"), "state 2 3 0") << Reports();
        ASSERT_EQ(Keys({"F2"}), 0);
        const std::string Hidden = "popups balloon 0 frame 1 hover 0";
        ASSERT_EQ(Reported(Hidden), Hidden) << Reports();
        ASSERT_EQ(Route.End(), 0);
        ASSERT_EQ(Reported("popups balloon 0 frame 0"), "popups balloon 0 frame 0")
            << "the edit went on" << Reports();
        EXPECT_EQ(Reported(Shown), Shown) << "the buttons stayed hidden" << Reports();
    }
    Demo.Stop();
}

// A click on a cell the form shows only in part chooses that cell, which
// scrolls into view on the press: the release, at the same place, leaves
// the choice alone though another cell now lies under the pointer.
TEST_P(GridPopupsOnDesktop, AClickOnACellSeenInPartChoosesThatCell) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    // Column 2 cut by the form's right edge, past where column 3 starts once
    // column 2 has scrolled to the first place.
    const TBox Second = CellRects.at({2, 3}), First = CellRects.at({1, 3});
    const int Narrow = Second.R - 10;
    ASSERT_EQ(Tool({"xdotool", "windowsize", Form, std::to_string(Narrow), "189"}), 0);
    for (std::string Line = WaitForReport("cells ");
         Line.rfind("cells ", 0) == 0 && CellRects.at({3, 3}).R != 0; Line = WaitForReport("cells ")) {
    }
    ASSERT_EQ(CellRects.at({3, 3}).R, 0) << "column 3 still shows" << Reports();
    const auto [X, Y] = TrueOrigin(Form);
    const int At = First.L + (Second.R - Second.L) + 10;
    ASSERT_LT(At, Narrow);
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X + At),
                    std::to_string(Y + (Second.T + Second.B) / 2), "click", "1"}),
              0);
    EXPECT_EQ(WaitForReport("state ").substr(0, 11), "state 2 3 0") << Reports();
    Demo.Stop();
}

TEST_P(GridPopupsOnDesktop, AfterTheDesktopMovesTheFormClicksAndPopUpsLandOnTheirCells) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const auto [X0, Y0] = TrueOrigin(Form);
    // Sized, then moved: by the title bar under a window manager, as a user
    // drags it; by the program's own request without one.
    ASSERT_EQ(Tool({"xdotool", "windowsize", Form, "560", "260"}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        return ToolOutput({"xdotool", "getwindowgeometry", Form}).find("560x260") != std::string::npos;
    }));
    const int DX = 150, DY = 120;
    if (UnderWindowManager()) {
        ASSERT_EQ(DragTitleBar(Form, DX, DY), 0);
    } else {
        ASSERT_EQ(Tool({"xdotool", "windowmove", Form, std::to_string(X0 + DX), std::to_string(Y0 + DY)}), 0);
    }
    const std::pair<int, int> Moved{X0 + DX, Y0 + DY};
    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form) == Moved; }))
        << "the form stands at " << TrueOrigin(Form).first << "," << TrueOrigin(Form).second;
    const std::string Origin = "origin " + std::to_string(Moved.first) + " " + std::to_string(Moved.second);
    ASSERT_EQ(WaitForReport(Origin), Origin) << "the program does not know where its form is";
    ExpectTheFocusWindowAroundTheEditedCell(Form, 1, 3);
    ExpectTheListBelowItsCell(Form, 2, 4);
    ExpectKeyboardOn(Form);

    // Minimised and restored by the desktop: back at its place, and right
    // about it.
    if (UnderWindowManager()) {
        const std::vector<int> Frame = FrameBox(Form);
        ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            return ToolOutput({"xwininfo", "-id", Form}).find("IsUnMapped") != std::string::npos;
        }));
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
        ASSERT_TRUE(WaitUntilSeenAgain(Form, Frame))
            << "the frame stands at " << ::testing::PrintToString(FrameBox(Form));
        ASSERT_EQ(TrueOrigin(Form), Moved) << "restored elsewhere";
        // The manager settles the frame after the window shows again; the
        // program learns its place from that move, which on a busy machine
        // comes a while after the window is back.
        ExpectTheProgramToKnowWhereItsFormIs(Form);
        ExpectTheFocusWindowAroundTheEditedCell(Form, 1, 2);
        ExpectTheListBelowItsCell(Form, 2, 5);
        EXPECT_EQ(TrueOrigin(Form), Moved);

        // Dragged partly off the screen's left edge, then hidden and shown
        // again with the manager's own key (show the desktop, and back).
        ASSERT_EQ(DragTitleBar(Form, -280, -60), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form).first < 0; }))
            << "the form stands at " << TrueOrigin(Form).first << "," << TrueOrigin(Form).second;
        ExpectTheProgramToKnowWhereItsFormIs(Form);
        ExpectTheFocusWindowAroundTheEditedCell(Form, 2, 2);
        ExpectTheListBelowItsCell(Form, 2, 4);
        const auto OffTheEdge = TrueOrigin(Form);
        const std::vector<int> EdgeFrame = FrameBox(Form);
        ASSERT_EQ(Keys({"super+d"}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
        ASSERT_EQ(Keys({"super+d"}), 0);
        ASSERT_TRUE(WaitUntilSeenAgain(Form, EdgeFrame))
            << "the frame stands at " << ::testing::PrintToString(FrameBox(Form));
        ASSERT_EQ(TrueOrigin(Form), OffTheEdge) << "shown again elsewhere";
        ExpectTheProgramToKnowWhereItsFormIs(Form);
        ExpectTheFocusWindowAroundTheEditedCell(Form, 2, 3);
        ExpectTheListBelowItsCell(Form, 2, 5);
    }
    Demo.Stop();
}

// The desktop moves the form while a list cell's list is open: the list
// closes rather than stay behind on the screen, and the next Alt+Down
// opens it below the cell at its new place.
TEST_P(GridPopupsOnDesktop, TheOpenListOfACellClosesWhenTheDesktopMovesTheForm) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const TBox Cell = TrueCell(Form, 2, 4);
    ASSERT_EQ(ClickAt(Cell), 0);
    ASSERT_EQ(WaitForReport("state 2 4 0").substr(0, 11), "state 2 4 0")
        << "the click chose another cell" << Reports();
    OpenList(2, 4);
    ExpectTheListOpenBelow(Cell);
    ASSERT_FALSE(HasFailure());
    const auto Before = TrueOrigin(Form);
    ASSERT_EQ(Tool({"xdotool", "windowmove", Form, std::to_string(Before.first + 140),
                    std::to_string(Before.second + 110)}),
              0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form) != Before; }))
        << "the form stays at " << Before.first << "," << Before.second;
    ExpectTheProgramToKnowWhereItsFormIs(Form);
    // The report telling of it may have been read already.
    ReadWaitingReports();
    bool Gone = ListIn(LastWindows, Cell.T).L == -1;
    for (std::string Line; !Gone && (Line = WaitForReport("windows")).rfind("windows", 0) == 0;)
        Gone = ListIn(Line, Cell.T).L == -1;
    ASSERT_TRUE(Gone) << "the list stayed where the cell was" << Reports();
    ExpectKeyboardOn(Form);
    ASSERT_EQ(Keys({"alt+Down"}), 0);
    ExpectTheListOpenBelow(TrueCell(Form, 2, 4));
    ASSERT_EQ(Keys({"Escape", "Escape"}), 0);
    Demo.Stop();
}

// A list opened in a cell comes in front of the form's other pop-ups: the
// frame around the edited cell reaches over the list's first line, and the
// hover buttons of the row below (the pointer rests on that row, left of
// the list) stand where the list opens; neither covers the list.
TEST_P(GridPopupsOnDesktop, AListOpenedInAFramedCellStandsOverTheFrameAndTheHoverButtons) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const TBox Cell = TrueCell(Form, 2, 4), Below = TrueCell(Form, 1, 5);
    ASSERT_EQ(ClickAt(Cell), 0);
    ASSERT_EQ(WaitForReport("state 2 4 0").substr(0, 11), "state 2 4 0")
        << "the click chose another cell" << Reports();
    ASSERT_EQ(Keys({"F2"}), 0);
    ASSERT_EQ(WaitForReport("state 2 4 1").substr(0, 11), "state 2 4 1") << "no edit" << Reports();
    // The pointer over the row below brings its hover buttons (those of
    // the edited cell's row would cover the edited cell).
    ASSERT_TRUE(RestPointerOn(Below));
    ASSERT_EQ(WaitForReport("popups balloon 0 frame 1 hover 1"), "popups balloon 0 frame 1 hover 1")
        << Reports();
    ASSERT_EQ(Keys({"alt+Down"}), 0);
    TBox List{-1, -1, -1, -1}, Frame = List, Buttons = List;
    for (std::string Line = WaitForReport("windows"); Line.rfind("windows", 0) == 0;
         Line = WaitForReport("windows")) {
        List = ListIn(Line, Cell.T);
        Frame = BoxIn(Line, "TGridFocusWindow");
        Buttons = BoxIn(Line, "hover");
        if (List.L != -1 && Frame.L != -1 && Buttons.L != -1) break;
    }
    ASSERT_TRUE(List.L != -1 && Frame.L != -1 && Buttons.L != -1)
        << "the list, the frame and the hover buttons are not all shown" << Reports();
    std::string ListWindow, FrameWindow, ButtonsWindow;
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        ListWindow = TopLevelAt(List);
        FrameWindow = TopLevelAt(Frame);
        ButtonsWindow = TopLevelAt(Buttons);
        return !ListWindow.empty() && !FrameWindow.empty() && !ButtonsWindow.empty();
    })) << "the root window's children:"
        << RootWindowsText() << Reports();
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        return Above(ListWindow, FrameWindow) && Above(ListWindow, ButtonsWindow);
    })) << "list "
        << ListWindow << ", frame " << FrameWindow << ", hover buttons " << ButtonsWindow
        << "; the root window's children, front first:" << RootWindowsText() << Reports();
    ASSERT_EQ(Keys({"Escape", "Escape"}), 0);
    Demo.Stop();
}

TEST_P(GridPopupsOnDesktop, RestoredAgainAndAgainTheFormStaysWhereItWasAndClicksLandOnTheirCells) {
    if (!UnderWindowManager()) GTEST_SKIP() << "only a window manager minimises and restores a form";
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    // Away from where the program put it, so a move back to an old place shows.
    const auto [X0, Y0] = TrueOrigin(Form);
    ASSERT_EQ(DragTitleBar(Form, 130, 90), 0);
    const std::pair<int, int> Place{X0 + 130, Y0 + 90};
    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form) == Place; }))
        << "the form stands at " << TrueOrigin(Form).first << "," << TrueOrigin(Form).second;
    ExpectTheProgramToKnowWhereItsFormIs(Form);
    const std::vector<int> Frame = FrameBox(Form);
    // Each round the manager animates the frame back from the icon while the
    // program shows its window again; the cell clicked and the pop-up opened
    // change from round to round. A long run sets more rounds
    // (VANDREL_RESTORE_ROUNDS, e.g. 12 with `--gtest_repeat`).
    const char* Asked = std::getenv("VANDREL_RESTORE_ROUNDS");
    const int Rounds = Asked && std::atoi(Asked) > 0 ? std::atoi(Asked) : 4;
    for (int Round = 0; Round < Rounds; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
        ASSERT_TRUE(WaitUntilSeenAgain(Form, Frame))
            << "the frame stands at " << ::testing::PrintToString(FrameBox(Form)) << Reports();
        ASSERT_EQ(TrueOrigin(Form), Place) << "restored elsewhere" << Reports();
        ExpectTheProgramToKnowWhereItsFormIs(Form);
        if (Round % 2 == 0)
            ExpectTheFocusWindowAroundTheEditedCell(Form, 1, 1 + Round / 2 % 5);
        else
            ExpectTheListBelowItsCell(Form, 2, 4 + Round / 2 % 2); // the list cells
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(TrueOrigin(Form), Place) << "the form moved after it was restored";
    }
    ExpectKeyboardOn(Form);
    Demo.Stop();
}

// The focus window belongs to its form: another program's window raised
// over the form covers the frame as it covers the cell, and the form raised
// again shows the frame around its cell again. The same after the desktop
// moves the form, and after it minimises and restores it. Under a window
// manager the manager raises each window as it activates it; without one
// the test raises them itself (XRaiseWindow).
TEST_P(GridPopupsOnDesktop, AnotherProgramsWindowOverTheFormCoversItsFocusWindow) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    // Another program's window in one colour all over.
    const xvfb::TRgb Red{255, 0, 0};
    const std::string Cover = StartCover("240x160+600+500", true);
    ASSERT_FALSE(Cover.empty());
    // The form comes to the front with the keyboard; the other window only
    // to the front (a program's window that does not take the keyboard).
    // Without a manager both are plain XRaiseWindow.
    const auto Activate = [&](const std::string& Window) {
        return Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowraise", Window});
    };
    // Edits a cell, then covers the middle of the frame's left side with
    // the other window and raises the form again.
    const auto CoverAndRaiseAgain = [&](int C, int R) {
        ASSERT_EQ(Activate(Form), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
        const TBox Frame = EditFramed(Form, C, R);
        ASSERT_NE(Frame.L, NoBox);
        const int X = Frame.L + 1, Y = (Frame.T + Frame.B) / 2;
        xvfb::TRgb Shown;
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            Shown = PixelAt(X, Y);
            return Shown.B > Shown.R + 40;
        })) << "no frame's colour at "
            << X << "," << Y << ": " << Shown;
        ASSERT_EQ(Tool({"xdotool", "windowmove", Cover, std::to_string(X - 100), std::to_string(Y - 60)}), 0);
        ASSERT_EQ(Raise(Cover), 0);
        xvfb::TRgb Seen;
        EXPECT_TRUE(xvfb::WaitUntil([&] { return (Seen = PixelAt(X, Y)) == Red; }))
            << "the frame shows over the other program's window at " << X << "," << Y << ": " << Seen
            << Reports();
        ASSERT_EQ(Raise(Form), 0);
        if (!xvfb::WaitUntil([&] { return (Seen = PixelAt(X, Y)) == Shown; })) {
            ReadWaitingReports();
            ADD_FAILURE() << "the frame did not come back with its form at " << X << "," << Y << ": " << Seen
                          << Reports();
        }
        ASSERT_EQ(Keys({"Escape"}), 0);
    };
    CoverAndRaiseAgain(1, 3);
    ASSERT_FALSE(HasFailure());

    // Moved: by the title bar under a window manager, by the program's own
    // request without one.
    const auto [X0, Y0] = TrueOrigin(Form);
    const std::pair<int, int> Moved{X0 + 120, Y0 + 90};
    if (UnderWindowManager())
        ASSERT_EQ(DragTitleBar(Form, 120, 90), 0);
    else
        ASSERT_EQ(
            Tool({"xdotool", "windowmove", Form, std::to_string(Moved.first), std::to_string(Moved.second)}),
            0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form) == Moved; }));
    ExpectTheProgramToKnowWhereItsFormIs(Form);
    CoverAndRaiseAgain(1, 2);
    ASSERT_FALSE(HasFailure());

    // Minimised while a cell is edited: the frame goes with the form (the
    // edit waits for the form to come back); restored, a new edit's frame
    // stands around its cell and stays with the form.
    if (UnderWindowManager()) {
        ASSERT_EQ(Activate(Form), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }));
        const TBox Edited = EditFramed(Form, 2, 3);
        ASSERT_NE(Edited.L, NoBox);
        const int X = Edited.L + 1, Y = (Edited.T + Edited.B) / 2;
        xvfb::TRgb Shown, Seen;
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            Shown = PixelAt(X, Y);
            return Shown.B > Shown.R + 40;
        })) << "no frame's colour at "
            << X << "," << Y << ": " << Shown;
        const std::vector<int> Frame = FrameBox(Form);
        ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
        EXPECT_TRUE(xvfb::WaitUntil([&] { return (Seen = PixelAt(X, Y)) != Shown; }))
            << "the frame stayed on the screen without its form" << Reports();
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
        ASSERT_TRUE(WaitUntilSeenAgain(Form, Frame))
            << "the frame stands at " << ::testing::PrintToString(FrameBox(Form)) << Reports();
        ExpectTheProgramToKnowWhereItsFormIs(Form);
        CoverAndRaiseAgain(2, 2);
    }
    Other.Stop();
    Demo.Stop();
}

// The hover buttons belong to their form as the focus window does: another
// program's window raised over them covers them (the pointer stays on the
// grid, so they stay shown), and the form raised again shows them again.
TEST_P(GridPopupsOnDesktop, AnotherProgramsWindowOverTheFormCoversItsHoverButtons) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const xvfb::TRgb Red{255, 0, 0};
    const std::string Cover = StartCover("240x160+600+500", true);
    ASSERT_FALSE(Cover.empty());
    const auto PointAt = [&](const TBox& Cell, int DX) {
        return Tool({"xdotool", "mousemove", std::to_string((Cell.L + Cell.R) / 2 + DX),
                     std::to_string((Cell.T + Cell.B) / 2)});
    };
    ASSERT_EQ(Raise(Form), 0);
    // The pointer over row 2, then over row 3: the place the buttons take
    // on row 3 is first read without them, then with them.
    const TBox Row2 = TrueCell(Form, 1, 2), Row3 = TrueCell(Form, 1, 3);
    ASSERT_EQ(PointAt(Row2, 0), 0);
    ASSERT_EQ(PointAt(Row2, 2), 0);
    const TBox OnRow2 = WaitForWindow("hover");
    ASSERT_NE(OnRow2.L, -1) << "no hover buttons" << Reports();
    const int X = OnRow2.L + 3, Y = (OnRow2.T + OnRow2.B) / 2 + (Row3.T - Row2.T);
    xvfb::TRgb Without = PixelAt(X, Y);
    ASSERT_EQ(PointAt(Row3, 0), 0);
    ASSERT_EQ(PointAt(Row3, 2), 0);
    TBox OnRow3;
    for (OnRow3 = WaitForWindow("hover"); OnRow3.L != -1 && OnRow3.T == OnRow2.T;
         OnRow3 = WaitForWindow("hover")) {
    }
    ASSERT_TRUE(OnRow3.L <= X && X < OnRow3.R && OnRow3.T <= Y && Y < OnRow3.B)
        << "the buttons on row 3 stand at " << OnRow3.L << "," << OnRow3.T << "-" << OnRow3.R << ","
        << OnRow3.B << ", not over " << X << "," << Y << Reports();
    xvfb::TRgb Shown;
    ASSERT_TRUE(xvfb::WaitUntil([&] { return (Shown = PixelAt(X, Y)) != Without; }))
        << "the buttons do not show at " << X << "," << Y << ": " << Shown;
    ASSERT_NE(Shown, Red);

    // The other window over the buttons but not under the pointer.
    const int PointerX = (Row3.L + Row3.R) / 2 + 2;
    ASSERT_LT(PointerX, X - 20) << "the cover would take the pointer";
    ASSERT_EQ(Tool({"xdotool", "windowmove", Cover, std::to_string(X - 20), std::to_string(Y - 60)}), 0);
    ASSERT_EQ(Raise(Cover), 0);
    xvfb::TRgb Seen;
    EXPECT_TRUE(xvfb::WaitUntil([&] { return (Seen = PixelAt(X, Y)) == Red; }))
        << "the hover buttons show over the other program's window at " << X << "," << Y << ": " << Seen
        << Reports();
    ASSERT_EQ(Raise(Form), 0);
    EXPECT_TRUE(xvfb::WaitUntil([&] { return (Seen = PixelAt(X, Y)) == Shown; }))
        << "the hover buttons did not come back with their form at " << X << "," << Y << ": " << Seen
        << Reports();
    Other.Stop();
    Demo.Stop();
}

// Every pop-up the grid's form shows belongs to the form, its own ones and
// those that belong to no form (a hint, a pop-up menu): another program's
// window raised over the form goes over the pop-up too, and the form raised
// again brings the pop-up back over both. Read from the X server's stack.
TEST_P(GridPopupsOnDesktop, AnotherProgramsWindowRaisedOverTheFormCoversEveryPopUpOfTheForm) {
    struct TKind {
        const char* Name;
        const char* DemoArgument;
        // Opens the pop-up over the form; answers its rectangle on the
        // screen (L == -1: none showed).
        std::function<TBox(const std::string& Form)> Open;
    };
    const auto Hover = [&](const std::string& Form, int C, int R) {
        EXPECT_TRUE(RestPointerOn(TrueCell(Form, C, R)));
    };
    const TKind Kinds[] = {
        {"the balloon of a refused amount", "",
         [&](const std::string&) {
             EXPECT_EQ(Click(1, 1), 0);
             EXPECT_EQ(WaitForReport("state 1 1 0"), "state 1 1 0 [] [1.5|]");
             EXPECT_EQ(Type("-5"), 0);
             EXPECT_EQ(Keys({"Return"}), 0);
             return WaitForWindow("tooltips_class32");
         }},
        {"the balloon tip of a cell", "balloons",
         [&](const std::string& Form) {
             Hover(Form, 2, 2);
             return WaitForWindow("tooltips_class32");
         }},
        {"an open drop-down list", "",
         [&](const std::string& Form) {
             const TBox Cell = TrueCell(Form, 2, 4);
             EXPECT_EQ(ClickAt(Cell), 0);
             EXPECT_EQ(WaitForReport("state 2 4 0").substr(0, 11), "state 2 4 0");
             OpenList(2, 4);
             TBox List{-1, -1, -1, -1};
             for (std::string Line = WaitForReport("windows"); !Line.empty(); Line = WaitForReport("windows"))
                 if ((List = ListIn(Line, Cell.T)).L != -1) break;
             return List;
         }},
        {"the focus window around the edited cell", "",
         [&](const std::string& Form) { return EditFramed(Form, 1, 2); }},
        {"the hover buttons", "",
         [&](const std::string& Form) {
             Hover(Form, 1, 3);
             // Placed over the row the pointer passed first, they may show
             // there before they move over row 3.
             const TBox Row = TrueCell(Form, 1, 3);
             TBox Buttons = WaitForWindow("hover");
             while (Buttons.L != -1 && !(Buttons.T <= (Row.T + Row.B) / 2 && (Row.T + Row.B) / 2 < Buttons.B))
                 Buttons = WaitForWindow("hover");
             return Buttons;
         }},
        // Pop-ups that belong to no form: they stand with the form the user
        // works in.
        {"the hint of a cell", "hints",
         [&](const std::string& Form) {
             Hover(Form, 2, 2);
             return WaitForWindow("THintWindow");
         }},
        {"the grid's pop-up menu", "",
         [&](const std::string& Form) {
             const TBox Cell = TrueCell(Form, 2, 2);
             EXPECT_EQ(Tool({"xdotool", "mousemove", std::to_string((Cell.L + Cell.R) / 2),
                             std::to_string((Cell.T + Cell.B) / 2), "click", "3"}),
                       0);
             return WaitForWindow("#32768");
         }},
    };
    const std::string Cover = StartCover("200x150+700+500", false);
    ASSERT_FALSE(Cover.empty());
    // Failures so far: each kind goes on to the next when its own steps fail.
    const auto Failures = [] {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    const auto Check = [&](const TKind& Kind) {
        const int Before = Failures();
        const std::string Form = StartDemo(Kind.DemoArgument);
        ASSERT_FALSE(Form.empty());
        ReadCellRects();
        ASSERT_EQ(Failures(), Before);
        ASSERT_EQ(Raise(Form), 0);
        const TBox Popup = Kind.Open(Form);
        ASSERT_NE(Popup.L, -1) << "the pop-up did not show" << Reports();
        ASSERT_EQ(Failures(), Before) << "the pop-up did not open as it should";
        std::string PopupWindow;
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !(PopupWindow = TopLevelAt(Popup)).empty(); }))
            << "no window of the desktop at " << Popup.L << "," << Popup.T << "-" << Popup.R << "," << Popup.B
            << "; the root window's children:" << RootWindowsText() << Reports();
        const std::string FormTop = TopLevelOf(Form), CoverTop = TopLevelOf(Cover);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(PopupWindow, FormTop); }))
            << "the pop-up is not over its form";
        ASSERT_EQ(Raise(Cover), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(CoverTop, PopupWindow) && Above(CoverTop, FormTop); }))
            << "the pop-up stays over the other program's window raised over its form" << Reports();
        ASSERT_EQ(Raise(Form), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            return Above(PopupWindow, CoverTop) && Above(PopupWindow, FormTop);
        })) << "the pop-up did not come back over the other program's window with its form"
            << Reports();
    };
    for (const TKind& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        Check(Kind);
        Demo.Stop();
    }
    Other.Stop();
}

// A window manager that places the form elsewhere than the program asked
// when it first maps it (an openbox rule for the demo's title): the program
// learns the true place before the user does anything, so the first click
// lands on its cell and the list opens below it; the same after the form is
// minimised and restored. Without a manager the form stays where asked.
class GridPopupsPlacedByTheDesktop : public GridPopupsOnDesktop {
protected:
    static constexpr int FrameLeft = 300, FrameTop = 250;
    void SetUp() override {
        // openbox reads its rules from $XDG_CONFIG_HOME/openbox/rc.xml.
        std::string Folder = (std::filesystem::temp_directory_path() / "placed-by-desktop.XXXXXX").string();
        ASSERT_NE(::mkdtemp(Folder.data()), nullptr);
        Config = Folder;
        std::filesystem::create_directories(Config / "openbox");
        std::ofstream(Config / "openbox" / "rc.xml")
            << "<?xml version=\"1.0\"?>\n"
               "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
               "  <applications>\n"
               "    <application title=\"Pop-up focus demo\">\n"
               "      <position force=\"yes\"><x>"
            << FrameLeft << "</x><y>" << FrameTop
            << "</y></position>\n"
               "    </application>\n"
               "  </applications>\n"
               "</openbox_config>\n";
        const char* Before = std::getenv("XDG_CONFIG_HOME");
        const std::string Kept = Before ? Before : "";
        ::setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
        GridPopupsOnDesktop::SetUp();
        if (Before)
            ::setenv("XDG_CONFIG_HOME", Kept.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        GridPopupsOnDesktop::TearDown();
        std::error_code Ignored;
        std::filesystem::remove_all(Config, Ignored);
    }
    std::filesystem::path Config;
};

XVFB_ON_EVERY_DESKTOP(GridPopupsPlacedByTheDesktop);

TEST_P(GridPopupsPlacedByTheDesktop, TheProgramKnowsThePlaceTheDesktopGaveItsFormAtStartUp) {
    const std::string Form = StartDemo();
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    // The demo asks for its form's client area at 44,67.
    const std::pair<int, int> Asked{44, 67};
    const auto Place = TrueOrigin(Form);
    if (UnderWindowManager()) {
        EXPECT_TRUE(Place.first > FrameLeft && Place.second > FrameTop)
            << "the manager did not place the form: it stands at " << Place.first << "," << Place.second;
    } else {
        EXPECT_EQ(Place, Asked);
    }
    ExpectTheProgramToKnowWhereItsFormIs(Form);
    ExpectTheFocusWindowAroundTheEditedCell(Form, 1, 3);
    ExpectTheListBelowItsCell(Form, 2, 4);
    ExpectKeyboardOn(Form);
    EXPECT_EQ(TrueOrigin(Form), Place);
    if (!UnderWindowManager()) {
        Demo.Stop();
        return;
    }
    const std::vector<int> Frame = FrameBox(Form);
    ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
    ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
    ASSERT_TRUE(WaitUntilSeenAgain(Form, Frame))
        << "the frame stands at " << ::testing::PrintToString(FrameBox(Form)) << Reports();
    ASSERT_EQ(TrueOrigin(Form), Place) << "restored elsewhere" << Reports();
    ExpectTheProgramToKnowWhereItsFormIs(Form);
    ExpectTheFocusWindowAroundTheEditedCell(Form, 1, 2);
    ExpectTheListBelowItsCell(Form, 2, 5);
    ExpectKeyboardOn(Form);
    Demo.Stop();
}

// The pointer rests on a row of a grid that scrolls under it: by PageDown,
// by Down past the bottom row shown, by the wheel, by the program setting
// the top row. The hover buttons serve the row now under the pointer, and
// the current cell stays where the scroll left it, though it follows the
// pointer when the pointer moves. Moved by the desktop, or restored from an
// icon, under the resting pointer, the form keeps its current cell too.
TEST_P(GridPopupsOnDesktop, AfterAScrollTheHoverButtonsServeTheRowUnderTheRestingPointer) {
    const std::string Form = StartDemo("long follow");
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(WaitForReport("rows ").substr(0, 5), "rows ") << Reports();
    // The last "rows" report: the top row and the buttons' row (-1: hidden).
    const auto Rows = [&] {
        ReadWaitingReports();
        std::pair<int, int> TopAndButtons{-1, -1};
        std::sscanf(LastOf["rows"].c_str(), "rows top %d hover %d", &TopAndButtons.first, &TopAndButtons.second);
        return TopAndButtons;
    };
    const TBox Start = TrueCell(Form, 2, 3);
    const int PointerX = (Start.L + Start.R) / 2, PointerY = (Start.T + Start.B) / 2;
    // The row under the resting pointer, by where the X server has the form
    // and where the grid last reported its cells.
    const auto RowUnderPointer = [&] {
        ReadWaitingReports();
        const int Y = PointerY - TrueOrigin(Form).second;
        for (const auto& [Cell, B] : CellRects)
            if (B.B > B.T && Y >= B.T && Y < B.B) return Cell.second;
        return -1;
    };
    const auto ButtonsOnPointerRow = [&] {
        return ReportsUntil([&] { return Rows().second != -1 && Rows().second == RowUnderPointer(); });
    };
    // Has the program report what the input sent so far did: its reports
    // up to "settled" tell all of it.
    const auto Settle = [&] {
        return Keys({"F8"}) == 0 && WaitForReport("settled") == "settled";
    };
    // The current cell's column and row in a "state" report.
    const auto CurrentOf = [](const std::string& State) {
        std::pair<int, int> Cell{-1, -1};
        std::sscanf(State.c_str(), "state %d %d", &Cell.first, &Cell.second);
        return Cell;
    };

    // The pointer brings the current cell along, then rests; Up twice takes
    // the current cell two rows above it.
    ASSERT_TRUE(RestPointerOn(Start));
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(PointerX), std::to_string(PointerY)}), 0);
    ASSERT_TRUE(ReportsUntil([&] { return CurrentOf(LastOf["state"]) == std::make_pair(2, 3); })) << Reports();
    ASSERT_TRUE(ButtonsOnPointerRow()) << Reports();
    ASSERT_EQ(Keys({"Up", "Up"}), 0);
    ASSERT_TRUE(ReportsUntil([&] { return CurrentOf(LastOf["state"]) == std::make_pair(2, 1); })) << Reports();

    struct TScroll {
        const char* Name;
        std::function<int()> Do;
    };
    const TScroll Scrolls[] = {
        {"PageDown", [&] { return Keys({"Next"}); }},
        {"Down past the bottom row shown",
         [&] {
             const int Top = Rows().first;
             for (int Presses = 0; Presses < 40 && Rows().first == Top; ++Presses) {
                 if (Keys({"Down"}) != 0) return 1;
                 if (!Settle()) return 2;
             }
             return 0;
         }},
        {"the wheel", [&] { return Tool({"xdotool", "click", "5"}); }},
        {"the program setting the top row", [&] { return Keys({"F9"}); }},
        {"PageUp", [&] { return Keys({"Prior"}); }},
    };
    for (const TScroll& Scroll : Scrolls) {
        SCOPED_TRACE(Scroll.Name);
        const int Top = Rows().first;
        ASSERT_EQ(Scroll.Do(), 0) << Reports();
        ASSERT_TRUE(Settle()) << Reports();
        ASSERT_NE(Rows().first, Top) << "no scroll" << Reports();
        const std::string Left = LastOf["state"];
        EXPECT_TRUE(ButtonsOnPointerRow()) << "the buttons serve row " << Rows().second << ", the pointer rests on row "
                                           << RowUnderPointer() << Reports();
        EXPECT_NE(CurrentOf(Left).second, RowUnderPointer()) << "the current cell went to the pointer" << Reports();
        // Still there once the hover buttons moved.
        ASSERT_TRUE(Settle()) << Reports();
        EXPECT_EQ(LastOf["state"], Left) << "the current cell moved after the scroll" << Reports();
    }

    // The desktop moves the form under the resting pointer: another row
    // lies under it, and the current cell stays.
    const std::string Kept = LastOf["state"];
    const auto [X0, Y0] = TrueOrigin(Form);
    const int Step = CellRects.at({1, Rows().first}).B - CellRects.at({1, Rows().first}).T;
    ASSERT_GT(Step, 0);
    // Up by a row: the pointer comes to rest on the row below.
    ASSERT_EQ(Tool({"xdotool", "windowmove", Form, std::to_string(X0 - 20), std::to_string(Y0 - Step)}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Form).second != Y0; })) << Reports();
    ExpectTheProgramToKnowWhereItsFormIs(Form);
    ASSERT_TRUE(Settle()) << Reports();
    EXPECT_EQ(LastOf["state"], Kept) << "the current cell followed the form's move" << Reports();

    if (UnderWindowManager()) {
        const std::vector<int> Frame = FrameBox(Form);
        ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
        ASSERT_TRUE(ReportsUntil([&] { return Rows().second == -1; })) << "the buttons stayed" << Reports();
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
        ASSERT_TRUE(WaitUntilSeenAgain(Form, Frame))
            << "the frame stands at " << ::testing::PrintToString(FrameBox(Form)) << Reports();
        EXPECT_TRUE(ButtonsOnPointerRow()) << "the buttons serve row " << Rows().second
                                           << ", the pointer rests on row " << RowUnderPointer() << Reports();
        ASSERT_TRUE(Settle()) << Reports();
        EXPECT_EQ(LastOf["state"], Kept) << "the current cell followed the restore" << Reports();
    }
    Demo.Stop();
}

// Whatever moves the grid or its content under the resting pointer, the
// hover buttons and the cell hint serve the cell under it, with no move of
// the pointer: End taking the buttons' column out of view (they go) and
// Ctrl+Home bringing it back, PageDown, the wheel, the program scrolling,
// the desktop moving the form (with a window manager and without one) and,
// under a window manager, minimising and restoring it. A key takes the
// hint away, as any key does; the other moves find it up and leave it up,
// for the cell now under the pointer.
TEST_P(GridPopupsOnDesktop, WhateverMovesTheGridUnderTheRestingPointerTheButtonsAndHintServeTheCellUnderIt) {
    const std::string Form = StartDemo("long wide hints");
    ASSERT_FALSE(Form.empty());
    ASSERT_EQ(WaitForReport("rows ").substr(0, 5), "rows ") << Reports();
    const TBox Start = TrueCell(Form, 2, 3);
    const int PointerX = (Start.L + Start.R) / 2 + 2, PointerY = (Start.T + Start.B) / 2;
    // The cell under the resting pointer, by where the X server has the form
    // and where the grid last reported its cells ({-1, -1}: none).
    const auto CellUnderPointer = [&] {
        const auto [X0, Y0] = TrueOrigin(Form);
        for (const auto& [Cell, B] : CellRects)
            if (B.R > B.L && B.B > B.T && PointerX - X0 >= B.L && PointerX - X0 < B.R && PointerY - Y0 >= B.T &&
                PointerY - Y0 < B.B)
                return Cell;
        return std::make_pair(-1, -1);
    };
    // The buttons' row in the last "rows" report (-1: hidden).
    const auto ButtonsRow = [&] {
        int Top = -1, Row = -1;
        std::sscanf(LastOf["rows"].c_str(), "rows top %d hover %d", &Top, &Row);
        return Row;
    };
    const auto HintOf = [](std::pair<int, int> Cell) {
        return "hint Column " + std::to_string(Cell.first) + ", row " + std::to_string(Cell.second);
    };
    const auto HintOnTheCellUnderThePointer = [&] {
        return ReportsUntil([&] { return LastOf["hint"] == HintOf(CellUnderPointer()); });
    };
    // Has the program report what the input sent so far did: its reports
    // up to "settled" tell all of it (the key takes the hint away).
    const auto Settle = [&] { return Keys({"F8"}) == 0 && WaitForReport("settled") == "settled"; };
    // The pointer moved off its point and back: a hint shows for its cell.
    const auto HintUp = [&] {
        return Tool({"xdotool", "mousemove", std::to_string(PointerX + 1), std::to_string(PointerY)}) == 0 &&
               Tool({"xdotool", "mousemove", std::to_string(PointerX), std::to_string(PointerY)}) == 0 &&
               HintOnTheCellUnderThePointer();
    };

    ASSERT_TRUE(RestPointerOn(Start));
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(PointerX), std::to_string(PointerY)}), 0);
    ASSERT_TRUE(HintOnTheCellUnderThePointer()) << Reports();

    struct TMove {
        const char* Name;
        std::function<int()> Do;
        bool ByKey;
        bool ButtonsShown = true;
    };
    const auto MoveForm = [&](int DX, int DY) {
        const auto [X0, Y0] = TrueOrigin(Form);
        if (Tool({"xdotool", "windowmove", Form, std::to_string(X0 + DX), std::to_string(Y0 + DY)}) != 0) return 1;
        return xvfb::WaitUntil([&] { return TrueOrigin(Form) != std::make_pair(X0, Y0); }) ? 0 : 2;
    };
    std::vector<TMove> Moves = {
        {"End, taking their column out of view", [&] { return Keys({"End"}); }, true, false},
        {"Ctrl+Home, bringing it back", [&] { return Keys({"ctrl+Home"}); }, true},
        {"PageDown", [&] { return Keys({"Next"}); }, true},
        {"the program scrolling", [&] { return Keys({"F9"}); }, true},
        {"the wheel", [&] { return Tool({"xdotool", "click", "5"}); }, false},
        {"the desktop moving the form down", [&] { return MoveForm(20, 30); }, false},
        {"the desktop moving the form up", [&] { return MoveForm(-30, -50); }, false},
    };
    if (UnderWindowManager())
        Moves.push_back({"minimised and restored",
                         [&] {
                             const std::vector<int> Frame = FrameBox(Form);
                             if (Tool({"xdotool", "windowminimize", Form}) != 0) return 1;
                             if (!xvfb::WaitUntil([&] { return !Viewable(Form); })) return 2;
                             if (!ReportsUntil([&] { return LastOf["hint"] == "hint -"; })) return 3;
                             if (Tool({"xdotool", "windowactivate", Form}) != 0) return 4;
                             return WaitUntilSeenAgain(Form, Frame) ? 0 : 5;
                         },
                         false});
    for (const TMove& Move : Moves) {
        SCOPED_TRACE(Move.Name);
        if (!Move.ByKey) {
            ASSERT_TRUE(HintUp()) << "no hint before" << Reports();
        }
        ASSERT_EQ(Move.Do(), 0) << Reports();
        ExpectTheProgramToKnowWhereItsFormIs(Form);
        if (!Move.ByKey) {
            EXPECT_TRUE(HintOnTheCellUnderThePointer()) << "the " << LastOf["hint"] << " stays" << Reports();
        }
        ASSERT_TRUE(Settle()) << Reports();
        const auto Cell = CellUnderPointer();
        ASSERT_GE(Cell.second, 1) << "the pointer is on no cell" << Reports();
        EXPECT_EQ(ButtonsRow(), Move.ButtonsShown ? Cell.second : -1) << Reports();
        EXPECT_TRUE(LastOf["hint"] == "hint -" || LastOf["hint"] == HintOf(Cell)) << LastOf["hint"] << Reports();
    }
    Demo.Stop();
}

// A list closed by Enter on the row under the pointer leaves the grid taking
// keys: the next cell's edit opens its own list with Alt+Down, and Escape
// ends that edit.
TEST_P(GridPopupsOnDesktop, AfterAListChoiceUnderThePointerTheNextEditStillTakesTheKeys) {
    const std::string Form = StartDemo("long");
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    const TBox Cell = TrueCell(Form, 2, 4), Next = TrueCell(Form, 2, 5);
    ASSERT_EQ(ClickAt(Cell), 0);
    ASSERT_EQ(WaitForReport("state 2 4 0").substr(0, 11), "state 2 4 0") << Reports();
    OpenList(2, 4);
    TBox List{-1, -1, -1, -1};
    for (std::string Line = WaitForReport("windows"); Line.rfind("windows", 0) == 0;
         Line = WaitForReport("windows")) {
        List = ListIn(Line, Cell.T);
        if (List.L != -1) break;
    }
    ASSERT_NE(List.L, -1) << "no list" << Reports();
    const int Item = (List.B - List.T) / 3;
    ASSERT_TRUE(RestPointerOn({List.L, List.T + Item, List.R, List.T + 2 * Item}));
    ASSERT_EQ(Keys({"Return"}), 0);
    ASSERT_EQ(WaitForReport("state 2 5 0").substr(0, 11), "state 2 5 0") << Reports();
    ASSERT_EQ(Keys({"F2"}), 0);
    ASSERT_EQ(WaitForReport("state 2 5 1").substr(0, 11), "state 2 5 1") << Reports();
    ASSERT_EQ(Keys({"alt+Down"}), 0);
    TBox NextList{-1, -1, -1, -1};
    for (std::string Line = WaitForReport("windows"); Line.rfind("windows", 0) == 0;
         Line = WaitForReport("windows")) {
        NextList = ListIn(Line, Next.T);
        if (NextList.L != -1) break;
    }
    EXPECT_NE(NextList.L, -1) << "Alt+Down opened no list" << Reports();
    ASSERT_EQ(Keys({"Escape", "Escape"}), 0);
    EXPECT_EQ(WaitForReport("state 2 5 0").substr(0, 11), "state 2 5 0") << "the edit did not end" << Reports();
    Demo.Stop();
}

// However the list of cell (2, 4) closes (Enter, Escape, Tab, a click on
// one of its rows, a click beside it), with the pointer resting on the list
// or away from the form, the next cell's edit takes the keys and the
// clicks: F2 edits it, its own list opens with Alt+Down (under a pointer
// resting where the first list was, that is over the frame around the
// edited cell), a click on a row chooses the row and closes the list, and
// Enter writes the row to the cell.
TEST_P(GridPopupsOnDesktop, HoweverAListClosesTheNextEditTakesKeysAndClicks) {
    const std::string Form = StartDemo("long");
    ASSERT_FALSE(Form.empty());
    ReadCellRects();
    ASSERT_FALSE(HasFailure());
    // Answers `Wanted` once a report of its kind starts so, before or now;
    // else the last report of its kind.
    const auto Reported = [&](const std::string& Wanted) {
        const std::string Kind = Wanted.substr(0, Wanted.find(' '));
        ReadWaitingReports();
        if (LastOf[Kind].rfind(Wanted, 0) == 0) return Wanted;
        for (std::string Line = WaitForReport(Kind); Line.rfind(Kind, 0) == 0; Line = WaitForReport(Kind))
            if (Line.rfind(Wanted, 0) == 0) return Wanted;
        return LastOf[Kind];
    };
    // Waits for the list of the cell whose top is `CellTop` to show (Shown)
    // or go; answers the list (all -1 when none shows).
    const auto ListBelow = [&](int CellTop, bool Shown) {
        ReadWaitingReports();
        TBox List = ListIn(LastWindows, CellTop);
        for (std::string Line; (List.L != -1) != Shown;) {
            Line = WaitForReport("windows");
            if (Line.rfind("windows", 0) != 0) break;
            List = ListIn(Line, CellTop);
        }
        return List;
    };
    // Everything the input sent so far did, reported: the last state.
    const auto Settled = [&] {
        if (Keys({"F8"}) != 0) return std::string();
        WaitForReport("settled");
        return LastOf["state"];
    };
    const auto Away = [&] { return Tool({"xdotool", "mousemove", "900", "700"}) == 0; };
    // The list's rows (it shows all three).
    const auto Row = [](const TBox& List, int Index) {
        const int Item = (List.B - List.T) / 3;
        return TBox{List.L, List.T + Index * Item, List.R, List.T + (Index + 1) * Item};
    };
    const auto Press = [&](const char* Key) { return Keys({Key}) == 0; };
    struct TWay {
        const char* Name;
        // Closes the open list; answers whether the input was sent.
        std::function<bool(const TBox& List)> Close;
    };
    const TWay Ways[] = {
        {"Enter on the list", [&](const TBox& List) { return RestPointerOn(Row(List, 1)) && Press("Return"); }},
        {"Enter away", [&](const TBox&) { return Away() && Press("Return"); }},
        {"Escape on the list", [&](const TBox& List) { return RestPointerOn(Row(List, 1)) && Press("Escape"); }},
        {"Escape away", [&](const TBox&) { return Away() && Press("Escape"); }},
        {"Tab on the list", [&](const TBox& List) { return RestPointerOn(Row(List, 1)) && Press("Tab"); }},
        {"Tab away", [&](const TBox&) { return Away() && Press("Tab"); }},
        {"a click on a row", [&](const TBox& List) { return ClickAt(Row(List, 1)) == 0; }},
        {"a click beside it", [&](const TBox&) { return ClickAt(TrueCell(Form, 1, 5)) == 0; }},
    };
    const char* const Items[] = {"daily", "weekly", "monthly"};
    int Chosen = 0;
    for (const TWay& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        // From a cell of column 1: a click on the current cell would edit it.
        ASSERT_EQ(ClickAt(TrueCell(Form, 1, 3)), 0);
        ASSERT_EQ(Reported("state 1 3 0"), "state 1 3 0") << Reports();
        const TBox Cell = TrueCell(Form, 2, 4), Next = TrueCell(Form, 2, 5);
        ASSERT_EQ(ClickAt(Cell), 0);
        ASSERT_EQ(Reported("state 2 4 0"), "state 2 4 0") << Reports();
        OpenList(2, 4);
        if (HasFatalFailure()) return;
        const TBox List = ListBelow(Cell.T, true);
        ASSERT_NE(List.L, -1) << "no list" << Reports();
        ASSERT_TRUE(Way.Close(List));
        ASSERT_EQ(ListBelow(Cell.T, false).L, -1) << "the list stayed open" << Reports();
        // To cell (2, 5), by the keys, wherever the way left the current cell.
        int C = 0, R = 0, Editing = 0;
        ASSERT_EQ(std::sscanf(Settled().c_str(), "state %d %d %d", &C, &R, &Editing), 3) << Reports();
        if (Editing) {
            ASSERT_TRUE(Press("Return"));
        }
        ASSERT_EQ(std::sscanf(Settled().c_str(), "state %d %d %d", &C, &R, &Editing), 3) << Reports();
        for (; C > 2; --C) ASSERT_TRUE(Press("Left"));
        for (; C < 2; ++C) ASSERT_TRUE(Press("Right"));
        for (; R > 5; --R) ASSERT_TRUE(Press("Up"));
        for (; R < 5; ++R) ASSERT_TRUE(Press("Down"));
        ASSERT_EQ(Reported("state 2 5 0"), "state 2 5 0") << Reports();
        // The keys: F2 edits, Alt+Down opens the list.
        OpenList(2, 5);
        if (HasFatalFailure()) return;
        const TBox NextList = ListBelow(Next.T, true);
        ASSERT_NE(NextList.L, -1) << "Alt+Down opened no list" << Reports();
        // The click: on a row other than the cell's, which it chooses.
        Chosen = (Chosen + 1) % 3;
        ASSERT_EQ(ClickAt(Row(NextList, Chosen)), 0);
        ASSERT_EQ(ListBelow(Next.T, false).L, -1) << "the click closed no list" << Reports();
        ASSERT_TRUE(Press("Return"));
        EXPECT_EQ(Reported("state 2 6 0"), "state 2 6 0") << "Enter did not end the edit" << Reports();
        Settled();
        const std::string Written = LastOf["lists"];
        const size_t Bar = Written.find('|');
        EXPECT_EQ(Written.substr(Bar + 1, Written.find('|', Bar + 1) - Bar - 1), Items[Chosen]) << Reports();
    }
    Demo.Stop();
}

// The desktop maximises the form (a double click on its title bar), puts it
// back, sizes it by its frame's corner, and maximises it again before it
// becomes an icon and comes back: after each, with and without a
// compositor, the program knows where its form is, clicks choose the cell
// under the pointer and every pop-up opens at its cell.
TEST_P(GridPopupsOnDesktop, MaximisedRestoredAndSizedByTheFrameTheFormIsKnownWhereItStands) {
    if (!UnderWindowManager()) GTEST_SKIP() << "only a window manager frames, maximises and sizes a form";
    for (const bool Composed : {false, true}) {
        SCOPED_TRACE(Composed ? "with a compositor" : "without a compositor");
        xvfb::TChildProcess Compositor;
        std::string Error;
        if (Composed && !StartCompositor(Compositor, Error)) {
            if (std::getenv("CI")) FAIL() << Error;
            GTEST_SKIP() << Error;
        }
        const std::string Form = StartDemo();
        ASSERT_FALSE(Form.empty());
        ReadCellRects();
        ASSERT_FALSE(HasFailure());
        const auto ToggleMaximised = [&] {
            const auto [X, Y] = TrueOrigin(Form);
            return Tool({"xdotool", "mousemove", std::to_string(X + 100),
                         std::to_string(Y - FrameExtents(Form)[2] / 2), "click", "--repeat", "2", "--delay", "80",
                         "1"});
        };
        // Each step changes the frame; the checks wait for it to settle.
        const auto Settled = [&](const std::vector<int>& Before) {
            std::vector<int> Last = FrameBox(Form);
            return xvfb::WaitUntil([&] {
                       const std::vector<int> Now = FrameBox(Form);
                       const bool Same = Now == Last && Now != Before;
                       Last = Now;
                       return Same;
                   }) &&
                   xvfb::WaitUntil([&] { return ActiveWindow() == Form && Viewable(Form); });
        };
        const auto ExpectAllLandOnTheirCells = [&](int Row) {
            ExpectTheProgramToKnowWhereItsFormIs(Form);
            ExpectTheFocusWindowAroundTheEditedCell(Form, 1, Row);
            ExpectTheListBelowItsCell(Form, 2, 4 + Row % 2);
        };
        const std::vector<int> Normal = FrameBox(Form);
        ASSERT_EQ(ToggleMaximised(), 0);
        ASSERT_TRUE(Settled(Normal)) << "not maximised: " << ::testing::PrintToString(FrameBox(Form));
        ExpectAllLandOnTheirCells(1);
        ASSERT_FALSE(HasFailure()) << Reports();

        const std::vector<int> Maximised = FrameBox(Form);
        ASSERT_EQ(ToggleMaximised(), 0);
        ASSERT_TRUE(Settled(Maximised)) << "still maximised: " << ::testing::PrintToString(FrameBox(Form));
        EXPECT_EQ(FrameBox(Form), Normal) << "put back elsewhere";
        ExpectAllLandOnTheirCells(2);
        ASSERT_FALSE(HasFailure()) << Reports();

        // The frame's bottom-right corner dragged out and in again.
        for (const int D : {90, -40}) {
            const std::vector<int> Before = FrameBox(Form);
            const int CX = Before[0] + Before[2] - 2, CY = Before[1] + Before[3] - 2;
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(CX), std::to_string(CY), "sleep", "0.3",
                            "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(CX + D / 2),
                            std::to_string(CY + D / 2), "sleep", "0.3", "mousemove", std::to_string(CX + D),
                            std::to_string(CY + D), "sleep", "0.3", "mouseup", "1"}),
                      0);
            ASSERT_TRUE(Settled(Before)) << "not sized: " << ::testing::PrintToString(FrameBox(Form));
            EXPECT_EQ(FrameBox(Form)[0], Before[0]) << "sized by its corner, the form moved";
            EXPECT_EQ(FrameBox(Form)[1], Before[1]) << "sized by its corner, the form moved";
            ExpectAllLandOnTheirCells(D > 0 ? 3 : 4);
            ASSERT_FALSE(HasFailure()) << Reports();
        }

        // Maximised, made an icon and brought back: maximised still.
        const std::vector<int> Sized = FrameBox(Form);
        ASSERT_EQ(ToggleMaximised(), 0);
        ASSERT_TRUE(Settled(Sized)) << "not maximised: " << ::testing::PrintToString(FrameBox(Form));
        const std::vector<int> AgainMaximised = FrameBox(Form);
        ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Form); }));
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
        ASSERT_TRUE(WaitUntilSeenAgain(Form, AgainMaximised))
            << "the frame stands at " << ::testing::PrintToString(FrameBox(Form)) << Reports();
        ExpectAllLandOnTheirCells(5);
        ASSERT_FALSE(HasFailure()) << Reports();
        Demo.Stop();
    }
}

} // namespace
