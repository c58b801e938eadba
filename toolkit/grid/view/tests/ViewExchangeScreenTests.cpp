// Cells leaving and reaching grids on a real window (SDL2 under Xvfb, with
// openbox and without): the desktop clipboard as other programs see it
// (xclip), and rows dragged with the mouse (xdotool) from one grid to
// another in the same program or to another program's window.

#include "windowing_testing/Xvfb.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

// The middle of a grid's first cell on the screen and the steps to the
// next column and row.
struct TGridOnScreen {
    int X = 0, Y = 0, DX = 0, DY = 0;
};

class GridExchangeOnScreen : public xvfb::TDesktopTest {
protected:
    // Starts the demo and reads its lines up to "ready".
    void StartDemo(const std::vector<std::string>& Extra = {}) {
        std::vector<std::string> Args{GRID_EXCHANGE_DEMO, "600"};
        Args.insert(Args.end(), Extra.begin(), Extra.end());
        Demo = StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_TRUE(Demo.Started());
        ASSERT_EQ(Demo.ReadLine(), "backend sdl");
        ReadPlace("source", Source);
        ReadPlace("target", Target);
        ASSERT_EQ(Demo.ReadLine(), "ready");
    }
    void ReadPlace(const std::string& Name, TGridOnScreen& Place) {
        const std::string Line = Demo.ReadLine();
        ASSERT_EQ(std::sscanf(Line.c_str(), (Name + " %d %d %d %d").c_str(), &Place.X, &Place.Y, &Place.DX, &Place.DY),
                  4)
            << Line;
    }
    // The screen point in the middle of a cell of a grid.
    std::vector<std::string> At(const TGridOnScreen& Grid, int Col, int Row) const {
        return {std::to_string(Grid.X + Col * Grid.DX), std::to_string(Grid.Y + Row * Grid.DY)};
    }
    int Xdotool(std::vector<std::string> Args) {
        Args.insert(Args.begin(), "xdotool");
        return Tool(Args);
    }
    int MoveTo(const TGridOnScreen& Grid, int Col, int Row) {
        const auto P = At(Grid, Col, Row);
        return Xdotool({"mousemove", P[0], P[1]});
    }
    int ClickAt(const TGridOnScreen& Grid, int Col, int Row) {
        if (int Result = MoveTo(Grid, Col, Row)) return Result;
        return Xdotool({"click", "1"});
    }
    // Reads the demo's reports until `Expected` comes; answers the last
    // report read (empty when none came in time).
    std::string WaitForReport(const std::string& Expected) {
        std::string Line;
        do
            Line = Demo.ReadLine();
        while (!Line.empty() && Line != Expected);
        return Line;
    }
    // The desktop clipboard's text as another program reads it, once it is
    // `Expected` (a program may take the selection a little later).
    std::string ClipboardText(const std::string& Expected) {
        std::string Text;
        const auto Deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
        while (std::chrono::steady_clock::now() < Deadline) {
            auto Reader = StartOnDisplay({"sh", "-c", "xclip -o -selection clipboard | od -An -c | tr -d ' \\n'; echo"});
            Text = Reader.ReadLine();
            Reader.Wait();
            if (Text == Expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return Text;
    }

    // Selects source rows 1 to 3 and drags them from the middle one onto
    // the target's second row (or a screen point) in small steps, as a hand would.
    void DragThreeRows() {
        const auto To = At(Target, 1, 2);
        DragThreeRowsTo(std::stoi(To[0]), std::stoi(To[1]));
    }
    void DragThreeRowsTo(int X1, int Y1) {
        ASSERT_EQ(ClickAt(Source, 1, 1), 0);
        ASSERT_EQ(Xdotool({"keydown", "shift"}), 0);
        ASSERT_EQ(ClickAt(Source, 1, 3), 0);
        ASSERT_EQ(Xdotool({"keyup", "shift"}), 0);
        ASSERT_EQ(MoveTo(Source, 1, 2), 0);
        ASSERT_EQ(Xdotool({"mousedown", "1"}), 0);
        const auto From = At(Source, 1, 2);
        const int X0 = std::stoi(From[0]), Y0 = std::stoi(From[1]);
        const int Steps = 12;
        for (int i = 1; i <= Steps; ++i)
            ASSERT_EQ(Xdotool({"mousemove", std::to_string(X0 + (X1 - X0) * i / Steps),
                               std::to_string(Y0 + (Y1 - Y0) * i / Steps)}),
                      0);
        ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
    }
    // The demo's reports up to the end of the drag, that one included.
    std::vector<std::string> ReportsOfTheDrag() {
        std::vector<std::string> Lines;
        std::string Line;
        do {
            Line = Demo.ReadLine();
            if (!Line.empty()) Lines.push_back(Line);
        } while (!Line.empty() && Line.rfind("dragged ", 0) != 0);
        return Lines;
    }

    // Places a text on the desktop clipboard as another program does.
    void PutOnDesktopClipboard(const std::string& Text) {
        const std::filesystem::path File =
            std::filesystem::temp_directory_path() / ("grid-exchange-" + std::to_string(getpid()) + ".txt");
        std::ofstream(File, std::ios::binary) << Text;
        ASSERT_EQ(Tool({"xclip", "-i", "-selection", "clipboard", File.string()}), 0);
        std::filesystem::remove(File);
        // xclip ends before its background copy's taking of the clipboard
        // has reached the server: a paste meanwhile reads the holder before.
        std::string Held = Text;
        while (!Held.empty() && Held.back() == '\n')
            Held.pop_back();
        ASSERT_TRUE(xvfb::WaitUntil(
            [&] { return ToolOutput({"xclip", "-o", "-selection", "clipboard"}) == Held; }))
            << "the desktop clipboard never held the text";
    }

    xvfb::TChildProcess Demo;
    TGridOnScreen Source, Target;
};

XVFB_ON_EVERY_DESKTOP(GridExchangeOnScreen);

TEST_P(GridExchangeOnScreen, CopiedRowsReachTheDesktopClipboardAndDesktopTextPastes) {
    StartDemo();
    // The source selects whole rows: the second row is copied as one line.
    ASSERT_EQ(ClickAt(Source, 1, 2), 0);
    ASSERT_EQ(Xdotool({"key", "ctrl+c"}), 0);
    // od spells a TAB as \t.
    EXPECT_EQ(ClipboardText("s2a\\ts2b\\ts2c"), "s2a\\ts2b\\ts2c");

    // Text with CR LF line ends, then with LF ends as Linux programs write
    // it: both paste as rows.
    const std::pair<const char*, const char*> Texts[] = {
        {"p1\tp2\r\nq1\tq2\r\n", "target t1a,t1b,t1c|t2a,p1,p2|t3a,q1,q2|t4a,t4b,t4c"},
        {"m1\tm2\nn1\tn2\n", "target t1a,t1b,t1c|t2a,m1,m2|t3a,n1,n2|t4a,t4b,t4c"},
    };
    for (const auto& [Text, Pasted] : Texts) {
        PutOnDesktopClipboard(Text);
        ASSERT_EQ(ClickAt(Target, 1, 2), 0);
        ASSERT_EQ(Xdotool({"key", "ctrl+v"}), 0);
        EXPECT_EQ(WaitForReport(Pasted), Pasted);
    }
    Demo.Stop();
}

// A large text from another program pastes whole, however long its
// transfer in parts takes, and the other program keeps the clipboard.
TEST_P(GridExchangeOnScreen, ALargeDesktopTextPastesAndStaysOnTheDesktopClipboard) {
    StartDemo();
    const std::string Big(1500000, 'x');
    PutOnDesktopClipboard("big\t" + Big);
    ASSERT_EQ(ClickAt(Target, 1, 2), 0);
    ASSERT_EQ(Xdotool({"key", "ctrl+v"}), 0);
    const std::string Pasted = "target t1a,t1b,t1c|t2a,big," + Big + "|t3a,t3b,t3c|t4a,t4b,t4c";
    EXPECT_TRUE(WaitForReport(Pasted) == Pasted) << "the large text was not pasted";
    auto Reader = StartOnDisplay({"sh", "-c", "xclip -o -selection clipboard | wc -c"});
    EXPECT_EQ(Reader.ReadLine(), "1500004");
    Reader.Wait();
    Demo.Stop();
}

// Cells holding line breaks of every kind travel through the desktop
// clipboard and the program's own paste with each break as it was: a lone
// LF stays a lone LF, a CR LF a CR LF. (The demo spells CR as \r and LF as
// \n in its reports; od spells them the same.)
TEST_P(GridExchangeOnScreen, LineBreaksInsideCellsTravelAsTheyWere) {
    StartDemo();
    PutOnDesktopClipboard("\"x\ny\"\tz\nw\t\"a\r\nb\"\n");
    ASSERT_EQ(ClickAt(Target, 1, 2), 0);
    ASSERT_EQ(Xdotool({"key", "ctrl+v"}), 0);
    const std::string Pasted = "target t1a,t1b,t1c|t2a,x\\ny,z|t3a,w,a\\r\\nb|t4a,t4b,t4c";
    EXPECT_EQ(WaitForReport(Pasted), Pasted);

    // Copied back to the desktop: rows end with CR LF, the cells keep theirs.
    ASSERT_EQ(ClickAt(Target, 1, 2), 0);
    ASSERT_EQ(Xdotool({"keydown", "shift"}), 0);
    ASSERT_EQ(ClickAt(Target, 2, 3), 0);
    ASSERT_EQ(Xdotool({"keyup", "shift"}), 0);
    ASSERT_EQ(Xdotool({"key", "ctrl+c"}), 0);
    const std::string Copied = "\"x\\ny\"\\tz\\r\\nw\\t\"a\\r\\nb\"\\r\\n";
    EXPECT_EQ(ClipboardText(Copied), Copied);

    // And pasted again by the program itself.
    ASSERT_EQ(ClickAt(Target, 0, 1), 0);
    ASSERT_EQ(Xdotool({"key", "ctrl+v"}), 0);
    const std::string Again = "target x\\ny,z,t1c|w,a\\r\\nb,z|t3a,w,a\\r\\nb|t4a,t4b,t4c";
    EXPECT_EQ(WaitForReport(Again), Again);
    Demo.Stop();
}

TEST_P(GridExchangeOnScreen, DraggedRowsMoveToTheOtherGridUnlessTheDropIsRefused) {
    struct Case {
        const char* Name;
        std::vector<std::string> Extra;
        std::vector<std::string> Reports;
    };
    const Case Cases[] = {
        {"moved",
         {},
         {"source s4a,s4b,s4c|s5a,s5b,s5c|s6a,s6b,s6c",
          "target t1a,t1b,t1c|s1a,s1b,s1c|s2a,s2b,s2c|s3a,s3b,s3c|t2a,t2b,t2c|t3a,t3b,t3c|t4a,t4b,t4c",
          "dragged 2"}},
        {"refused", {"refuse"}, {"dragged 0"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        StartDemo(C.Extra);
        DragThreeRows();
        auto Reports = ReportsOfTheDrag();
        // The target's change may be reported before or after the source's.
        if (Reports.size() == 3 && Reports[0].rfind("target", 0) == 0) std::swap(Reports[0], Reports[1]);
        EXPECT_EQ(Reports, C.Reports);
        Demo.Stop();
    }
}

TEST_P(GridExchangeOnScreen, DraggedRowsReachAnotherProgramAsTextAndStayInTheGrid) {
    // Another program's window below the demo's, taking drops as text.
    auto Peer = StartOnDisplay({XDND_PEER, "target", "600", "400", "300", "200"});
    int X = 0, Y = 0;
    const std::string Ready = Peer.ReadLine();
    ASSERT_EQ(std::sscanf(Ready.c_str(), "ready %d %d", &X, &Y), 2) << Ready;
    StartDemo();
    DragThreeRowsTo(X + 150, Y + 100);
    // The rows as the grid's text has them: tabs between cells, CR LF between rows.
    const std::string Dropped = R"(drop UTF8_STRING s1a\ts1b\ts1c\r\ns2a\ts2b\ts2c\r\ns3a\ts3b\ts3c)";
    EXPECT_EQ(Peer.WaitForLine(Dropped), Dropped);
    // A copy: the rows stay where they were.
    EXPECT_EQ(ReportsOfTheDrag(), std::vector<std::string>{"dragged 1"});
}

// A file dropped by another program whose import fails (an unterminated
// quote) still ends that program's drag, as not taken; the grid stays.
TEST_P(GridExchangeOnScreen, AFailedFileDropStillEndsTheOtherProgramsDrag) {
    StartDemo();
    const std::filesystem::path File =
        std::filesystem::temp_directory_path() / ("grid-bad-drop-" + std::to_string(getpid()) + ".csv");
    std::ofstream(File, std::ios::binary) << "a,b\r\n\"c,d\r\nx,y\r\n";
    const auto P = At(Target, 1, 2);
    auto Peer = StartOnDisplay(
        {XDND_PEER, "source", P[0], P[1], "text/uri-list", "file://" + File.string() + "\r\n"});
    EXPECT_EQ(Peer.WaitForLine("finished accepted=0"), "finished accepted=0");
    Peer.Wait();
    std::filesystem::remove(File);
    Demo.Stop();
}

} // namespace
