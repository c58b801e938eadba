// Columns and hints on a real window (SDL2 under Xvfb): xdotool drags a
// column border wider and a header onto another column, and rests the
// pointer on a cell with a hint; the demo reports the widths, the column
// order and the hint window it shows, the screenshots show the changes, and
// the hint stands in an X window of its own.

#include "InputDemoXvfbTest.h"
#include "windowing_testing/Xvfb.h"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class ColumnMouseOnScreen : public TInputDemoXvfbTest {
protected:
    // Starts the demo and reads the places it prints up to "ready".
    void StartDemo(const char* Kind = "") {
        Demo = StartOnDisplay({COLUMN_MOUSE_DEMO, "600", Kind},
                              {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_TRUE(Demo.Started());
        ASSERT_EQ(Demo.ReadLine(), "backend sdl");
        for (int c = 1; c <= 3; ++c) ReadPoint("head " + std::to_string(c), Heads[c]);
        ReadPoint("border", Border);
        ReadPoint("kiwi", Kiwi);
        for (int r = 1; r <= 4; ++r) ReadPoint("row " + std::to_string(r), Rows[r]);
        ASSERT_EQ(Demo.ReadLine(), "ready");
    }
    void ReadPoint(const std::string& Name, std::pair<int, int>& Point) {
        const std::string Line = Demo.ReadLine();
        ASSERT_EQ(std::sscanf(Line.c_str(), (Name + " %d %d").c_str(), &Point.first, &Point.second), 2) << Line;
    }
    // Reads the demo's reports until one starts with `Prefix`; answers it
    // (empty when none came in time).
    std::string WaitForReport(const std::string& Prefix) {
        std::string Line;
        do {
            Line = Demo.ReadLine();
            Trail.push_back(Line);
            if (Trail.size() > 40) Trail.erase(Trail.begin());
        } while (!Line.empty() && Line.rfind(Prefix, 0) != 0);
        return Line;
    }
    // The demo's last reports, to tell in a failure what it did.
    std::string Reports() const {
        std::string Text = "; the demo's last reports:";
        for (const std::string& Line : Trail)
            Text += "\n  " + Line;
        return Text;
    }
    std::vector<std::string> Trail;
    // Presses at `From`, moves in small steps to `To` and releases there.
    int Drag(std::pair<int, int> From, std::pair<int, int> To) {
        std::vector<std::string> Args{"xdotool", "mousemove", std::to_string(From.first), std::to_string(From.second),
                                      "mousedown", "1"};
        const int Steps = 8;
        for (int i = 1; i <= Steps; ++i) {
            Args.insert(Args.end(), {"mousemove", std::to_string(From.first + (To.first - From.first) * i / Steps),
                                     std::to_string(From.second + (To.second - From.second) * i / Steps)});
        }
        Args.insert(Args.end(), {"mouseup", "1"});
        return Tool(Args);
    }
    // The first screenshot for which `Ready` holds, or the last one taken
    // when none did in time (a change reaches the screen a little after the
    // demo reports it).
    std::unique_ptr<xvfb::TScreenshot> ShotWhen(const std::function<bool(const xvfb::TScreenshot&)>& Ready) {
        std::unique_ptr<xvfb::TScreenshot> Shot;
        const auto Deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
        do {
            if (Shot) std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Shot = Screenshot();
            if (!Shot || !Shot->Valid()) return Shot;
        } while (!Ready(*Shot) && std::chrono::steady_clock::now() < Deadline);
        return Shot;
    }
    // The pixels that differ between a block of 60 by 12 pixels of one
    // screenshot whose left edge is at AX and the block of another at BX,
    // both around the height Y.
    static int BlocksDiffer(const xvfb::TScreenshot& A, int AX, const xvfb::TScreenshot& B, int BX, int Y) {
        int Differing = 0;
        for (int y = Y - 6; y < Y + 6; ++y)
            for (int x = 0; x < 60; ++x) Differing += !(A.Pixel(AX + x, y) == B.Pixel(BX + x, y));
        return Differing;
    }
    // The ids of the visible X windows whose name matches `Pattern`, once
    // there is one.
    std::vector<std::string> WindowsNamed(const std::string& Pattern) {
        std::vector<std::string> Ids;
        const auto Deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
        while (Ids.empty() && std::chrono::steady_clock::now() < Deadline) {
            auto Search = StartOnDisplay({"xdotool", "search", "--onlyvisible", "--name", Pattern});
            for (std::string Id = Search.ReadLine(); !Id.empty(); Id = Search.ReadLine()) Ids.push_back(Id);
            Search.Wait();
            if (Ids.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return Ids;
    }
    // "x y width height" of an X window as xdotool sees it.
    std::string Geometry(const std::string& Id) {
        auto Query = StartOnDisplay({"xdotool", "getwindowgeometry", "--shell", Id});
        int X = 0, Y = 0, W = 0, H = 0;
        for (std::string Line = Query.ReadLine(); !Line.empty(); Line = Query.ReadLine()) {
            std::sscanf(Line.c_str(), "X=%d", &X);
            std::sscanf(Line.c_str(), "Y=%d", &Y);
            std::sscanf(Line.c_str(), "WIDTH=%d", &W);
            std::sscanf(Line.c_str(), "HEIGHT=%d", &H);
        }
        Query.Wait();
        return std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(W) + " " + std::to_string(H);
    }

    // The "Parent window id" line xwininfo gives for an X window (`Id` is
    // the number xdotool gave).
    std::string ParentLine(const std::string& Id) {
        auto Query = StartOnDisplay({"sh", "-c", "xwininfo -tree -id " + Id + " | grep 'Parent window id:'"});
        const std::string Parent = Query.ReadLine();
        Query.Wait();
        return Parent;
    }

    xvfb::TChildProcess Demo;
    std::pair<int, int> Heads[4], Border, Kiwi, Rows[5];
};

// Headers dragged from or onto a fixed column (the left one, and Colour as
// a right fixed column) move nothing; the one drag between normal columns
// that follows is the first change the demo reports.
TEST_F(ColumnMouseOnScreen, HeaderDragsNeitherTakeNorDropOntoAFixedColumn) {
    StartDemo("fixed-right");
    ASSERT_EQ(WaitForReport("columns "), "columns [Name,Size,Colour] [100,120,140]");
    ASSERT_EQ(Tool({"xdotool", "search", "--name", "Column mouse demo", "windowfocus", "--sync"}), 0);
    const xvfb::TRgb Black{0, 0, 0};
    const auto Shown = ShotWhen([&](const xvfb::TScreenshot& Shot) {
        return !(Shot.Pixel(Heads[1].first + 40, Heads[1].second) == Black);
    });
    ASSERT_TRUE(Shown && Shown->Valid()) << "the screenshot tool failed";
    ASSERT_NE(Shown->Pixel(Heads[1].first + 40, Heads[1].second), Black)
        << "the grid never reached the screen";
    const int Y = Heads[1].second;
    const std::pair<int, int> LeftFixed{Heads[1].first - 70, Y}, Name{Heads[1].first, Y},
        Size{Heads[2].first, Y}, Colour{Heads[3].first, Y};
    // No drag starts where the one before ended: the press would make a
    // double click there.
    const std::pair<std::pair<int, int>, std::pair<int, int>> Refused[] = {
        {Name, LeftFixed}, {Size, Colour}, {LeftFixed, Size}, {Colour, Name}};
    for (const auto& [From, To] : Refused)
        ASSERT_EQ(Drag(From, To), 0);
    ASSERT_EQ(Drag(Size, Name), 0);
    EXPECT_EQ(WaitForReport("columns "), "columns [Size,Name,Colour] [120,100,140]") << Reports();
}

TEST_F(ColumnMouseOnScreen, BorderAndHeaderDragsSizeAndMoveColumnsAndTheHintHasItsOwnWindow) {
    StartDemo();
    const std::string Start = "columns [Name,Size,Colour] [100,120,140]";
    ASSERT_EQ(WaitForReport("columns "), Start);
    ASSERT_EQ(Tool({"xdotool", "search", "--name", "Column mouse demo", "windowfocus", "--sync"}), 0);
    // The window reaches the screen some time after the demo is ready: the
    // first shot is one where the header's background covers the black root.
    const xvfb::TRgb Black{0, 0, 0};
    const auto Before = ShotWhen([&](const xvfb::TScreenshot& Shot) {
        return !(Shot.Pixel(Heads[1].first + 40, Heads[1].second) == Black);
    });
    ASSERT_TRUE(Before && Before->Valid()) << "the screenshot tool failed";
    ASSERT_NE(Before->Pixel(Heads[1].first + 40, Heads[1].second), Black) << "the grid never reached the screen";

    // The border after column 1 dragged 40 pixels to the right widens it:
    // the Size header, as it was, now stands 40 pixels further right.
    ASSERT_EQ(Drag(Border, {Border.first + 40, Border.second}), 0);
    const std::string Wider = "columns [Name,Size,Colour] [140,120,140]";
    ASSERT_EQ(WaitForReport("columns "), Wider);
    const int Y = Heads[2].second, SizeLeft = Border.first;
    const auto Sized = ShotWhen([&](const xvfb::TScreenshot& Shot) {
        return BlocksDiffer(*Before, SizeLeft, Shot, SizeLeft + 40, Y) == 0;
    });
    ASSERT_TRUE(Sized && Sized->Valid()) << "the screenshot tool failed";
    cairo_surface_write_to_png(Sized->Image(), INPUT_COLUMN_SIZED_SHOT);
    EXPECT_EQ(BlocksDiffer(*Before, SizeLeft, *Sized, SizeLeft + 40, Y), 0)
        << "the wider column never reached the screen";
    EXPECT_GT(BlocksDiffer(*Before, SizeLeft, *Sized, SizeLeft, Y), 0);

    // The Size header dragged onto the Colour column moves it there, with
    // its width: the Colour header now stands where Size stood, and Size
    // after it.
    const std::pair<int, int> SizeHead{Heads[2].first + 40, Y};
    const std::pair<int, int> ColourHead{Heads[3].first + 40, Y};
    ASSERT_EQ(Drag(SizeHead, ColourHead), 0);
    const std::string Moved = "columns [Name,Colour,Size] [140,140,120]";
    ASSERT_EQ(WaitForReport("columns "), Moved);
    // A column's width takes in its grid line.
    const int Second = SizeLeft + 40, Third = Second + 120, SizeNow = Second + 140;
    const auto Reordered = ShotWhen([&](const xvfb::TScreenshot& Shot) {
        return BlocksDiffer(*Sized, Third, Shot, Second, Y) == 0 && BlocksDiffer(*Sized, Second, Shot, SizeNow, Y) == 0;
    });
    ASSERT_TRUE(Reordered && Reordered->Valid()) << "the screenshot tool failed";
    cairo_surface_write_to_png(Reordered->Image(), INPUT_COLUMN_MOVED_SHOT);
    EXPECT_EQ(BlocksDiffer(*Sized, Third, *Reordered, Second, Y), 0) << "the Colour header is not second";
    EXPECT_EQ(BlocksDiffer(*Sized, Second, *Reordered, SizeNow, Y), 0) << "the Size header is not third";

    // The pointer resting on the kiwi cell (moved twice inside it, so the
    // hint timer starts whatever the first move found) brings up its hint.
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Kiwi.first), std::to_string(Kiwi.second)}), 0);
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Kiwi.first + 2), std::to_string(Kiwi.second)}), 0);
    const std::string Hint = WaitForReport("hint ");
    int Left = 0, Top = 0, W = 0, H = 0;
    char Text[64] = {};
    ASSERT_EQ(std::sscanf(Hint.c_str(), "hint %d %d %d %d %63[^\n]", &Left, &Top, &W, &H, Text), 5) << Hint;
    EXPECT_STREQ(Text, "<b>kiwi</b> is green inside");
    // Below the cell, at the pointer (the hint may have come up after the
    // first move or the second).
    EXPECT_GE(Left, Kiwi.first);
    EXPECT_LE(Left, Kiwi.first + 2);
    EXPECT_GT(Top, Kiwi.second);

    const auto HintWindows = WindowsNamed("kiwi</b> is green");
    ASSERT_EQ(HintWindows.size(), 1u) << "no X window of the hint";
    const auto FormWindows = WindowsNamed("^Column mouse demo$");
    ASSERT_EQ(FormWindows.size(), 1u);
    EXPECT_NE(HintWindows[0], FormWindows[0]);
    EXPECT_NE(ParentLine(HintWindows[0]).find("(the root window)"), std::string::npos)
        << "the hint's window is not a top-level window";
    EXPECT_EQ(Geometry(HintWindows[0]),
              std::to_string(Left) + " " + std::to_string(Top) + " " + std::to_string(W) + " " + std::to_string(H));

    // The hint's window shows on the screen in the hint colour (yellow),
    // inside its one-pixel frame.
    const xvfb::TRgb Yellow{255, 255, 0};
    const auto WithHint =
        ShotWhen([&](const xvfb::TScreenshot& Shot) { return Shot.Pixel(Left + 2, Top + 2) == Yellow; });
    ASSERT_TRUE(WithHint && WithHint->Valid()) << "the screenshot tool failed";
    cairo_surface_write_to_png(WithHint->Image(), INPUT_COLUMN_HINT_SHOT);
    EXPECT_EQ(WithHint->Pixel(Left + 2, Top + 2), Yellow);
    EXPECT_EQ(WithHint->Pixel(Left + W - 3, Top + H - 3), Yellow);
    Demo.Stop();
}

} // namespace
