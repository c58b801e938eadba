// An editor of each family (spin, list combo, date, edit button, drop-down)
// on a real window (SDL2 under Xvfb), without a window manager and under
// openbox, the form also dragged by its title bar first: the program puts
// rows in above the edited cell, taking it out of view, then takes them out
// again. While the cell is away no editor is painted over the row that
// took its place, and once it is back no editor stands anywhere but over
// it; an edit ended on the way wrote its value into its own cell.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TRect4 {
    int L = 0, T = 0, R = 0, B = 0;
};

// One state line of the demo, read apart.
struct TState {
    int Col = -1, Row = -1, Edit = 0, Shows = 0;
    std::string Cell, Record, EditorText;
    TRect4 Editor, CellRect;
};

bool Parse(const std::string& Line, TState& S) {
    char Cells[128] = {}, Text[128] = {};
    const int N = std::sscanf(Line.c_str(),
                              "state %d %d %d [%127[^]]] editor %d %d %d %d %d [%127[^]]] cell %d %d %d %d", &S.Col,
                              &S.Row, &S.Edit, Cells, &S.Shows, &S.Editor.L, &S.Editor.T, &S.Editor.R, &S.Editor.B,
                              Text, &S.CellRect.L, &S.CellRect.T, &S.CellRect.R, &S.CellRect.B);
    if (N < 9) return false;
    const std::string Both = Cells;
    S.Cell = Both.substr(0, Both.find('|'));
    S.Record = Both.find('|') == std::string::npos ? "" : Both.substr(Both.find('|') + 1);
    S.EditorText = N >= 10 ? Text : "";
    if (N < 10) {
        // An empty editor text leaves the bracket unread: the cell follows.
        const auto At = Line.find("] cell ");
        if (At == std::string::npos ||
            std::sscanf(Line.c_str() + At, "] cell %d %d %d %d", &S.CellRect.L, &S.CellRect.T, &S.CellRect.R,
                        &S.CellRect.B) != 4)
            return false;
    }
    return true;
}

class EditorAwayOnDesktop : public xvfb::TDesktopTest {
protected:
    std::string StartDemo(const std::string& Kind) {
        Demo = StartOnDisplay({EDITOR_AWAY_DEMO, "600", Kind}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        EXPECT_EQ(Demo.WaitForLine("ready"), "ready");
        const std::string Form = WindowTitled("Editor away demo");
        EXPECT_TRUE(xvfb::WaitUntil([&] { return ActiveWindow() == Form; }))
            << "active: " << ActiveWindow() << ", form: " << Form;
        return Form;
    }
    // Reads state lines until one satisfies Wanted; false when none came.
    bool WaitFor(const std::function<bool(const TState&)>& Wanted) {
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            TState S;
            if (!Parse(Line, S)) continue;
            Last = S;
            LastLine = Line;
            if (Wanted(S)) return true;
        }
        return false;
    }
    void DragTitleBar(const std::string& Form) {
        const auto [X, Y] = TrueOrigin(Form);
        ASSERT_GT(X, -100000);
        ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X + 200), std::to_string(Y - 8), "mousedown", "1"}),
                  0);
        int Step = 0;
        const bool Moved = xvfb::WaitUntil([&] {
            ++Step;
            Tool({"xdotool", "mousemove", std::to_string(X + 200 + 6 * (Step % 8)),
                  std::to_string(Y - 8 + 6 * (Step % 8))});
            return TrueOrigin(Form) != std::pair{X, Y};
        });
        ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
        ASSERT_TRUE(Moved) << "the manager never moved the form";
    }
    // Pixels inside R (inset by Inset) that are not the cells' white.
    int PaintedIn(const TRect4& R, int Inset) {
        const auto Shot = Screenshot();
        if (!Shot || !Shot->Valid()) return -1;
        int Painted = 0;
        for (int Y = R.T + Inset; Y < R.B - Inset; ++Y)
            for (int X = R.L + Inset; X < R.R - Inset; ++X)
                if (!(Shot->Pixel(X, Y) == xvfb::TRgb{255, 255, 255})) ++Painted;
        return Painted;
    }

    // Start: what the demo's cells of the kind hold.
    void TakeTheCellAwayAndBack(const std::string& Kind, const std::string& Start, const std::string& Typed) {
        const std::string Form = StartDemo(Kind);
        ASSERT_FALSE(Form.empty());
        if (UnderWindowManager()) {
            ASSERT_TRUE(WaitFor([](const TState&) { return true; })) << "no state";
            const TState Before = Last;
            DragTitleBar(Form);
            ASSERT_TRUE(WaitFor([&](const TState& S) { return S.CellRect.L != Before.CellRect.L; })) << LastLine;
        } else {
            ASSERT_TRUE(WaitFor([](const TState&) { return true; })) << "no state";
        }
        const TRect4 Cell = Last.CellRect;
        ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string((Cell.L + Cell.R) / 2),
                        std::to_string((Cell.T + Cell.B) / 2), "click", "1"}),
                  0);
        ASSERT_TRUE(WaitFor([](const TState& S) { return S.Col == 2 && S.Row == 3; })) << LastLine;
        ASSERT_EQ(Tool({"xdotool", "key", "F2"}), 0);
        ASSERT_EQ(Tool({"xdotool", "type", "--delay", "60", Typed}), 0);
        // (The date editor tells no text.)
        ASSERT_TRUE(WaitFor([&](const TState& S) {
            return S.Edit == 1 && S.Shows == 1 && (S.EditorText.empty() || S.EditorText != Start);
        })) << LastLine;
        const TState Open = Last;
        EXPECT_GE(Open.Editor.L, Open.CellRect.L - 1) << LastLine;
        EXPECT_GE(Open.Editor.T, Open.CellRect.T - 1) << LastLine;
        EXPECT_LE(Open.Editor.R, Open.CellRect.R + 1) << LastLine;
        EXPECT_LE(Open.Editor.B, Open.CellRect.B + 1) << LastLine;

        // Away: 40 empty rows stand where the edited one was.
        ASSERT_EQ(Tool({"xdotool", "key", "F9"}), 0);
        ASSERT_TRUE(WaitFor([](const TState& S) { return S.Row != 3 && S.Cell.empty(); })) << LastLine;
        EXPECT_TRUE(Last.Edit == 0 || Last.Shows == 0) << "an editor shows away from its cell: " << LastLine;
        EXPECT_TRUE(xvfb::WaitUntil([&] { return PaintedIn(Open.Editor, 3) == 0; }))
            << "something is painted over the empty row where the editor was: " << PaintedIn(Open.Editor, 3)
            << " pixels; " << LastLine;
        if (Last.Edit == 0) {
            EXPECT_NE(Last.Record, Start) << "the ended edit did not write its value: " << LastLine;
            if (!Open.EditorText.empty()) {
                EXPECT_EQ(Last.Record, Open.EditorText) << LastLine;
            }
        }
        const std::string Written = Last.Record;

        // Back: the cell shows its value, an editor (if the edit goes on)
        // stands over it alone.
        ASSERT_EQ(Tool({"xdotool", "key", "F10"}), 0);
        ASSERT_TRUE(WaitFor([](const TState& S) { return !S.Cell.empty(); })) << LastLine;
        if (Last.Edit == 1) {
            EXPECT_EQ(Last.Shows, 1) << LastLine;
            EXPECT_EQ(Last.Row, 3) << LastLine;
            EXPECT_EQ(Last.Editor.L - Last.CellRect.L, Open.Editor.L - Open.CellRect.L) << LastLine;
            EXPECT_EQ(Last.Editor.T - Last.CellRect.T, Open.Editor.T - Open.CellRect.T) << LastLine;
            EXPECT_EQ(Last.EditorText, Open.EditorText) << LastLine;
        } else {
            EXPECT_EQ(Last.Shows, 0) << LastLine;
            EXPECT_EQ(Last.Cell, Written) << LastLine;
            // No editor's button on the cell: its right end is bare.
            const TRect4 RightEnd{Last.CellRect.R - 24, Last.CellRect.T, Last.CellRect.R, Last.CellRect.B};
            EXPECT_TRUE(xvfb::WaitUntil([&] { return PaintedIn(RightEnd, 3) == 0; }))
                << "an editor is painted over the cell's end: " << LastLine;
        }
        Demo.Stop();
    }

    xvfb::TChildProcess Demo;
    TState Last;
    std::string LastLine;
};

XVFB_ON_EVERY_DESKTOP(EditorAwayOnDesktop);

TEST_P(EditorAwayOnDesktop, ASpinEditorIsNeverLeftOverAnotherCell) {
    TakeTheCellAwayAndBack("spin", "7", "9");
}
TEST_P(EditorAwayOnDesktop, AListComboIsNeverLeftOverAnotherCell) {
    TakeTheCellAwayAndBack("combolist", "Apple", "B");
}
TEST_P(EditorAwayOnDesktop, ADateEditorIsNeverLeftOverAnotherCell) {
    TakeTheCellAwayAndBack("date", "02/01/2020", "3");
}
TEST_P(EditorAwayOnDesktop, AnEditButtonEditorIsNeverLeftOverAnotherCell) {
    TakeTheCellAwayAndBack("editbtn", "abc", "q");
}
TEST_P(EditorAwayOnDesktop, ADropDownEditorIsNeverLeftOverAnotherCell) {
    TakeTheCellAwayAndBack("memo", "memo", "q");
}

} // namespace
