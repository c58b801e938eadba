// A column grid's form mapping on a real desktop (SDL2 under Xvfb, without a
// window manager and under openbox) under a pointer already resting on each
// kind of place over it: the fixed column, the header, a cell, the hover
// buttons' column, the grid's border and scroll bars. The desktop reports
// the pointer as the window maps; nothing may reach the user as an error,
// with the hint and hover buttons or without, the grid filled before the
// form shows or after. The first real move then finds the cell under the
// pointer and, with the hint on, its hint.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class ColumnGridStartOnDesktop : public xvfb::TDesktopTest {
protected:
    struct TRun {
        std::vector<std::string> Lines;
        std::map<std::pair<int, int>, std::pair<int, int>> Cells;
        int GridLeft = 0, GridTop = 0, GridRight = 0, GridBottom = 0;
    };

    // Starts the demo with the pointer at (X, Y) and the words `Mode`; reads
    // its lines up to "ready".
    xvfb::TChildProcess Start(int X, int Y, const std::string& Mode, TRun& Run) {
        EXPECT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}), 0);
        std::vector<std::string> Args{COLUMN_GRID_START_DEMO, "600"};
        if (!Mode.empty()) Args.push_back(Mode);
        xvfb::TChildProcess Demo =
            StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            if (Line.empty()) {
                ADD_FAILURE() << "no \"ready\"";
                break;
            }
            Run.Lines.push_back(Line);
            int C = 0, R = 0, PX = 0, PY = 0;
            if (std::sscanf(Line.c_str(), "cell %d %d %d %d", &C, &R, &PX, &PY) == 4)
                Run.Cells[{C, R}] = {PX, PY};
            std::sscanf(Line.c_str(), "grid %d %d %d %d", &Run.GridLeft, &Run.GridTop, &Run.GridRight,
                        &Run.GridBottom);
        }
        return Demo;
    }
    // Reads the demo's lines until every one of `Wanted` came, in any order
    // (the hint's report may come before or after the move's); answers
    // whether they did (not once an error came first).
    bool ReadUntil(xvfb::TChildProcess& Demo, std::vector<std::string> Wanted, TRun& Run) {
        for (std::string Line = Demo.ReadLine(); !Line.empty(); Line = Demo.ReadLine()) {
            Run.Lines.push_back(Line);
            std::erase(Wanted, Line);
            if (Wanted.empty()) return true;
            if (Line.rfind("raised ", 0) == 0) return false;
        }
        return false;
    }
    static std::string Lines(const TRun& Run) {
        std::string All;
        for (const std::string& L : Run.Lines)
            All += "\n  " + L;
        return All;
    }
};

TEST_P(ColumnGridStartOnDesktop, APointerRestingWhereTheFormMapsRaisesNothing) {
    // Where everything stands, from a start with the pointer off the form.
    TRun Layout;
    {
        xvfb::TChildProcess Demo = Start(900, 700, "plain", Layout);
        Demo.Stop();
    }
    ASSERT_TRUE(Layout.Cells.count({0, 2}) && Layout.Cells.count({3, 0})) << Lines(Layout);
    struct TPlace {
        std::string Name;
        int X, Y;
        int Col, Row; // the cell there; -1 where none is
    };
    const auto At = [&](int C, int R) { return Layout.Cells.at({C, R}); };
    const int MidY = (Layout.GridTop + Layout.GridBottom) / 2,
              MidX = (Layout.GridLeft + Layout.GridRight) / 2;
    const std::vector<TPlace> Places = {
        {"the fixed column, row 2", At(0, 2).first, At(0, 2).second, 0, 2},
        {"the fixed column's header", At(0, 0).first + 5, At(0, 0).second, 0, 0},
        {"the header of column 3", At(3, 0).first, At(3, 0).second, 3, 0},
        {"column 1, row 3", At(1, 3).first, At(1, 3).second, 1, 3},
        {"the hover buttons' column, row 1", At(2, 1).first, At(2, 1).second, 2, 1},
        {"the grid's left border", Layout.GridLeft, MidY, -1, -1},
        {"the vertical scroll bar", Layout.GridRight - 8, MidY, -1, -1},
        {"the horizontal scroll bar", MidX, Layout.GridBottom - 8, -1, -1},
    };
    for (const std::string Mode : {"", "fillafter", "plain"})
        for (const TPlace& P : Places) {
            SCOPED_TRACE(P.Name + (Mode.empty() ? "" : ", " + Mode));
            TRun Run;
            xvfb::TChildProcess Demo = Start(P.X, P.Y, Mode, Run);
            // The first real move, a pixel on.
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(P.X + 1), std::to_string(P.Y)}), 0);
            if (P.Col >= 0) {
                std::vector<std::string> Wanted{"over " + std::to_string(P.Col) + " " +
                                                std::to_string(P.Row)};
                if (Mode != "plain")
                    Wanted.push_back("hint C" + std::to_string(P.Col) + "R" + std::to_string(P.Row));
                EXPECT_TRUE(ReadUntil(Demo, Wanted, Run)) << Lines(Run);
            }
            // Then on the top left cell, which no scroll moves: the grid has
            // heard all before it.
            const auto [X, Y] = At(0, 0);
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}), 0);
            EXPECT_TRUE(ReadUntil(Demo, {"over 0 0"}, Run)) << Lines(Run);
            Demo.Stop();
            for (const std::string& L : Run.Lines) {
                EXPECT_NE(L.rfind("raised ", 0), 0u) << Lines(Run);
            }
        }
}

XVFB_ON_EVERY_DESKTOP(ColumnGridStartOnDesktop);

} // namespace
