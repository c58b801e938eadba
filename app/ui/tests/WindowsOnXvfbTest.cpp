// The desktop program's windows on a real window system (SDL2 under Xvfb):
// each opens at its designed size, the wizard's crop grid shows its header
// row and the list editor of its grouping column, where a grouping is picked. The window program
// prints the X window of the window it shows, so no window is looked up by
// its caption.

#include "coretesting/TestFolders.h"
#include "os/FileUtils.h"
#include "rtl/Encoding.h"
#include "windowing_testing/Xvfb.h"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

struct TWindowSize {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class UiOnXvfb : public xvfb::TXvfbTest {
protected:
    // Starts the window program on the SDL2 backend and reads up to its
    // "ready": the cell points it prints and its X window.
    xvfb::TChildProcess Open(const std::string& Name, const std::string& Database = std::string()) {
        std::vector<std::string> Args{UI_SHOW_WINDOW, Name, "120"};
        if (!Database.empty()) Args.push_back(Database);
        // The sanitizer build's leak check would also count what the X
        // client libraries keep until the process ends.
        auto Program = StartOnDisplay(Args, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_TRUE(Program.Started());
        EXPECT_EQ(Program.ReadLine(), "backend sdl");
        Cells.clear();
        Window.clear();
        for (std::string Line = Program.ReadLine(); !Line.empty() && Line != "ready"; Line = Program.ReadLine()) {
            int C = 0, R = 0, X = 0, Y = 0;
            if (std::sscanf(Line.c_str(), "cell %d %d %d %d", &C, &R, &X, &Y) == 4) Cells[C] = {X, Y};
            const std::string Prefix = "window " + Name + " ";
            if (Line.rfind(Prefix, 0) == 0) Window = Line.substr(Prefix.size());
        }
        return Program;
    }
    // The X window's place and size, by xdotool.
    TWindowSize Geometry() {
        TWindowSize Size;
        auto Query = StartOnDisplay({"xdotool", "getwindowgeometry", "--shell", Window});
        for (std::string Line = Query.ReadLine(); !Line.empty(); Line = Query.ReadLine()) {
            std::sscanf(Line.c_str(), "X=%d", &Size.X);
            std::sscanf(Line.c_str(), "Y=%d", &Size.Y);
            std::sscanf(Line.c_str(), "WIDTH=%d", &Size.Width);
            std::sscanf(Line.c_str(), "HEIGHT=%d", &Size.Height);
        }
        EXPECT_EQ(Query.Wait(), 0);
        return Size;
    }
    // Reads lines until one equals `Wanted`; answers the last line read
    // when it never came.
    static std::string WaitFor(xvfb::TChildProcess& Program, const std::string& Wanted) {
        std::string Line;
        for (std::string Next = Program.ReadLine(); !Next.empty(); Next = Program.ReadLine()) {
            Line = Next;
            if (Line == Wanted) return Line;
        }
        return Line;
    }
    // The count of pixels darker than a text colour in the box around a point.
    static int DarkPixels(const xvfb::TScreenshot& Shot, int X, int Y, int HalfWidth, int HalfHeight) {
        int Dark = 0;
        for (int y = Y - HalfHeight; y <= Y + HalfHeight; ++y)
            for (int x = X - HalfWidth; x <= X + HalfWidth; ++x) {
                const xvfb::TRgb P = Shot.Pixel(x, y);
                if (P.R < 110 && P.G < 110 && P.B < 110) ++Dark;
            }
        return Dark;
    }

    std::map<int, std::pair<int, int>> Cells;
    std::string Window;
};

// On SDL2 the X window is the client area: the window system draws no frame.
// A dialog frame is 3 pixels on each side and its caption bar, top frame
// included, 26 pixels high (measured once on the platform layer's metrics:
// the about box of 641 x 345 shows a 635 x 316 client area). A window
// without border is all client area.
constexpr int DialogFrame = 3;
constexpr int DialogCaption = 26;

// A screenshot's file beside the wizard's.
std::string ShotPath(const std::string& Name) {
    const std::string Wizard = UI_WIZARD_SHOT;
    return Wizard.substr(0, Wizard.rfind('/') + 1) + Name;
}

TEST_F(UiOnXvfb, EachWindowOpensAtItsDesignedSize) {
    TRegistrySandbox Registry;
    TTestFolder Folder;
    const String Database = Folder / u"VANDREL.db";
    ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_PROJECT_DATABASE), Database, false));
    struct TCase {
        const char* Name;
        int Width, Height;
        bool Dialog;
    };
    const TCase Cases[] = {{"About", 641, 345, true},       {"Splash", 358, 358, false},
                           {"CopyProject", 426, 277, true}, {"Results", 426, 458, true},
                           {"UserWizard", 700, 414, true},  {"PecPeak", 678, 235, true}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        auto Program = Open(Case.Name, Case.Name == std::string("CopyProject") ? Utf8(Database) : std::string());
        ASSERT_FALSE(Window.empty());
        ASSERT_NE(Window, "0");
        const TWindowSize Size = Geometry();
        EXPECT_EQ(Size.Width, Case.Dialog ? Case.Width - 2 * DialogFrame : Case.Width);
        EXPECT_EQ(Size.Height, Case.Dialog ? Case.Height - DialogCaption - DialogFrame : Case.Height);
        Program.Stop();
    }
    // The file viewer opens maximised: its client area fills the width of
    // the 1024 x 768 screen and the height below its caption bar (23 pixels
    // below its sizeable frame, which lies above the screen).
    SCOPED_TRACE("FileView");
    auto Program = Open("FileView");
    ASSERT_FALSE(Window.empty());
    const TWindowSize Size = Geometry();
    EXPECT_EQ(Size.X, 0);
    EXPECT_EQ(Size.Y, 23);
    EXPECT_EQ(Size.Width, 1024);
    EXPECT_EQ(Size.Height, 768 - 23);
    Program.Stop();
}

// The wizard's crop page: the header row, the first run's texts, and the
// list editor of its grouping cell with its drop button.
TEST_F(UiOnXvfb, TheWizardsCropGridShowsItsHeaderRowAndTheListEditorOfTheGroupingColumn) {
    auto Program = Open("UserWizard");
    ASSERT_EQ(Cells.size(), 5u);
    const auto [CropX, CropY] = Cells[0];
    const auto [GroupingX, GroupingY] = Cells[1];
    // The grouping column is 187 pixels wide; its drop button's arrow sits
    // in the last 17 of them.
    const int ArrowX = GroupingX + 187 / 2 - 10;
    int Header = 0, Crop = 0, Arrow = 0;
    std::unique_ptr<xvfb::TScreenshot> Shot;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
    while ((Header < 10 || Crop < 10 || Arrow < 3) && std::chrono::steady_clock::now() < Deadline) {
        Shot = Screenshot();
        ASSERT_TRUE(Shot->Valid());
        Header = DarkPixels(*Shot, CropX, CropY - 21, 60, 5);
        Crop = DarkPixels(*Shot, CropX, CropY, 60, 5);
        Arrow = DarkPixels(*Shot, ArrowX, GroupingY, 4, 3);
    }
    cairo_surface_write_to_png(Shot->Image(), UI_WIZARD_SHOT);
    EXPECT_GE(Header, 10) << "no header text";
    EXPECT_GE(Crop, 10) << "no crop text in the first run";
    EXPECT_GE(Arrow, 3) << "no drop button in the grouping cell";
    // The first run's texts, as the window holds them.
    const std::string Row = "row [Vegetables, leafy_2|<select Korvalis crop>|1|0.7500|18-may-1985] 1";
    EXPECT_EQ(WaitFor(Program, Row), Row);
    Program.Stop();
}

// A grouping picked in the wizard's crop grid through the X server, in the
// list editor that is up before the cursor ever moved (the window gives the
// first run its groupings after the editor came up): a click on its drop
// button opens the list, Down marks the first grouping (the cell's text
// names none, so none was marked) and Return takes it. The window reads the
// pick back. (Down in the editor with its list closed moves to the next run
// instead.)
TEST_F(UiOnXvfb, TheWizardsFirstRunGetsAGroupingPickedInItsListEditor) {
    auto Program = Open("UserWizard");
    ASSERT_EQ(Cells.size(), 5u);
    const auto [GroupingX, GroupingY] = Cells[1];
    const int ArrowX = GroupingX + 187 / 2 - 10;
    auto Click = [&](int X, int Y) {
        return Tool({"xdotool", "mousemove", std::to_string(X), std::to_string(Y), "click", "1"});
    };
    auto Key = [&](const std::string& Name) { return Tool({"xdotool", "key", Name}); };
    ASSERT_EQ(Click(ArrowX, GroupingY), 0);
    ASSERT_EQ(Key("Down"), 0);
    ASSERT_EQ(Key("Return"), 0);
    const std::string Row = "row [Vegetables, leafy_2|Leafy vegetables|1|0.7500|18-may-1985] 1";
    EXPECT_EQ(WaitFor(Program, Row), Row);
    Program.Stop();
}

// The peak editor's grid driven through the X server: a peak typed into its
// float cell, a date into its masked cell (the mask adds the literals) and a
// cause picked in its list cell by its first letter. The window reads the
// texts and the peak as a number back, and draws them.
TEST_F(UiOnXvfb, ThePeakGridTakesATypedPeakAndDateAndAPickedCause) {
    auto Program = Open("PecPeak");
    ASSERT_EQ(Cells.size(), 5u);
    auto Click = [&](int Col, int Offset) {
        return Tool({"xdotool", "mousemove", std::to_string(Cells[Col].first + Offset),
                     std::to_string(Cells[Col].second), "click", "1"});
    };
    auto Type = [&](const std::string& Text) { return Tool({"xdotool", "type", "--delay", "40", Text}); };
    auto Key = [&](const std::string& Name) { return Tool({"xdotool", "key", Name}); };
    // The date cell (99 pixels wide) is clicked near its left edge, so that
    // typing starts at the mask's first place.
    ASSERT_EQ(Click(2, 0), 0);
    ASSERT_EQ(Type("1.5"), 0);
    ASSERT_EQ(Click(3, -45), 0);
    ASSERT_EQ(Type("12apr2008"), 0);
    ASSERT_EQ(Click(4, 0), 0);
    ASSERT_EQ(Type("d"), 0);
    ASSERT_EQ(Key("Return"), 0);
    const std::string Row = "row [Vegetables, leafy_2|Cabbages|1.5|12-apr-2008|drainage] 1.5";
    ASSERT_EQ(WaitFor(Program, Row), Row);
    // The peak is right-aligned in its 154 pixels, the date and the cause
    // start at the left of their 99 and 115.
    const auto [PeakX, PeakY] = Cells[2];
    const auto [DateX, DateY] = Cells[3];
    const auto [CauseX, CauseY] = Cells[4];
    int Peak = 0, Date = 0, Cause = 0;
    std::unique_ptr<xvfb::TScreenshot> Shot;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
    while ((Peak < 10 || Date < 20 || Cause < 20) && std::chrono::steady_clock::now() < Deadline) {
        Shot = Screenshot();
        ASSERT_TRUE(Shot->Valid());
        Peak = DarkPixels(*Shot, PeakX + 55, PeakY, 20, 5);
        Date = DarkPixels(*Shot, DateX - 20, DateY, 25, 5);
        Cause = DarkPixels(*Shot, CauseX - 35, CauseY, 20, 5);
    }
    cairo_surface_write_to_png(Shot->Image(), ShotPath("peak-grid.png").c_str());
    EXPECT_GE(Peak, 10) << "no peak drawn";
    EXPECT_GE(Date, 20) << "no date drawn";
    EXPECT_GE(Cause, 20) << "no cause drawn";
    Program.Stop();
}

} // namespace
