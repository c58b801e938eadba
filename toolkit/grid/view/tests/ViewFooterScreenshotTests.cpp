// The floating footer on a real window (SDL2 under Xvfb): xdotool turns the
// wheel over the rows, the rows scroll, and the footer bar shows the same
// pixels in the same place before and after. The two screenshots are kept
// as footer-before.png and footer-after.png in the test's build folder.

#include "windowing_testing/Xvfb.h"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class FooterGridScreenshot : public xvfb::TXvfbTest {};

struct TPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

bool ReadPlace(xvfb::TChildProcess& Demo, const char* Name, TPlace& Place, std::string& Error) {
    const std::string Line = Demo.ReadLine();
    const std::string Format = std::string(Name) + " %d %d %d %d";
    if (std::sscanf(Line.c_str(), Format.c_str(), &Place.Left, &Place.Top, &Place.Width, &Place.Height) == 4 &&
        Place.Width > 0 && Place.Height > 0)
        return true;
    Error = std::string(Name) + " line: " + Line;
    return false;
}

// The pixels of `Place` in a screenshot, row by row.
std::vector<xvfb::TRgb> Area(const xvfb::TScreenshot& Shot, const TPlace& Place) {
    std::vector<xvfb::TRgb> Pixels;
    for (int Y = Place.Top; Y < Place.Top + Place.Height; ++Y)
        for (int X = Place.Left; X < Place.Left + Place.Width; ++X) Pixels.push_back(Shot.Pixel(X, Y));
    return Pixels;
}

int Differing(const std::vector<xvfb::TRgb>& A, const std::vector<xvfb::TRgb>& B) {
    int Count = 0;
    for (size_t i = 0; i < A.size() && i < B.size(); ++i) Count += !(A[i] == B[i]);
    return Count;
}

// The footer's top border is drawn red by the demo: the window is on screen
// once the bar's first line is red.
bool FooterShown(const xvfb::TScreenshot& Shot, const TPlace& Footer) {
    int Red = 0;
    for (int X = Footer.Left; X < Footer.Left + Footer.Width; ++X) Red += Shot.Pixel(X, Footer.Top) == xvfb::TRgb{255, 0, 0};
    return Red > Footer.Width / 2;
}

TEST_F(FooterGridScreenshot, TheFooterStaysInPlaceWhileTheWheelScrollsTheRows) {
    auto Demo = StartOnDisplay({FOOTER_GRID_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    ASSERT_EQ(Demo.ReadLine(), "backend sdl");
    TPlace Grid, Footer;
    std::string Error;
    ASSERT_TRUE(ReadPlace(Demo, "grid", Grid, Error)) << Error;
    ASSERT_TRUE(ReadPlace(Demo, "footer", Footer, Error)) << Error;
    ASSERT_EQ(Demo.ReadLine(), "ready");
    // The bar lies across the bottom of the grid, inside its border.
    ASSERT_LE(Footer.Top + Footer.Height, Grid.Top + Grid.Height);
    ASSERT_GE(Footer.Top + Footer.Height, Grid.Top + Grid.Height - 2);
    ASSERT_GT(Footer.Top, Grid.Top + 40);
    const TPlace Rows{Grid.Left, Grid.Top, Grid.Width, Footer.Top - Grid.Top};
    const std::string Shots = VIEW_GRID_SHOTS;

    // The window reaches the screen some time after the demo is ready.
    std::unique_ptr<xvfb::TScreenshot> Before;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
    while (std::chrono::steady_clock::now() < Deadline) {
        Before = Screenshot();
        ASSERT_TRUE(Before && Before->Valid()) << "the screenshot tool failed";
        if (FooterShown(*Before, Footer)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    cairo_surface_write_to_png(Before->Image(), (Shots + "/footer-before.png").c_str());
    ASSERT_TRUE(FooterShown(*Before, Footer)) << "the footer bar never showed its red top line";
    const auto FooterBefore = Area(*Before, Footer), RowsBefore = Area(*Before, Rows);

    // Wheel notches towards the user over the middle of the rows.
    ASSERT_EQ(Tool({"xdotool", "search", "--name", "Footer grid demo", "windowfocus", "--sync"}), 0);
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Rows.Left + Rows.Width / 2),
                    std::to_string(Rows.Top + Rows.Height / 2), "click", "--repeat", "15", "--delay", "50", "5"}),
              0);
    int Top = 0;
    while (Top <= 1) {
        const std::string Line = Demo.ReadLine();
        ASSERT_EQ(std::sscanf(Line.c_str(), "top %d", &Top), 1) << "the rows did not scroll: " << Line;
    }

    // Screenshots until the scrolled rows are on screen and the bar is as
    // it was.
    std::unique_ptr<xvfb::TScreenshot> After;
    int RowsChanged = 0, FooterChanged = -1;
    while (std::chrono::steady_clock::now() < Deadline) {
        After = Screenshot();
        ASSERT_TRUE(After && After->Valid()) << "the screenshot tool failed";
        RowsChanged = Differing(RowsBefore, Area(*After, Rows));
        FooterChanged = Differing(FooterBefore, Area(*After, Footer));
        if (RowsChanged > 0 && FooterChanged == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    cairo_surface_write_to_png(After->Image(), (Shots + "/footer-after.png").c_str());
    EXPECT_GT(RowsChanged, 0) << "the scrolled rows never reached the screen";
    EXPECT_EQ(FooterChanged, 0) << "footer pixels differ after the scroll";
    Demo.Stop();
}

} // namespace
