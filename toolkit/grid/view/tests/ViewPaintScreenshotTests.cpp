// The demonstration grid on a real window (SDL2 under Xvfb): a screenshot
// taken through the X server shows, pixel for pixel, what the headless
// backend renders for the same grid; the focus window around an edited cell
// shows its blurred frame where a compositing manager runs, a solid one
// elsewhere.

#include "windowing_testing/Xvfb.h"

#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

namespace {

class ViewGridScreenshot : public xvfb::TXvfbTest {};

struct TGridPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Reads the demo's lines up to "ready"; answers false when a line is not
// the expected one.
bool ReadDemo(xvfb::TChildProcess& Demo, const std::string& Backend, bool Saves, TGridPlace& Place,
              std::string& Error) {
    std::string Line = Demo.ReadLine();
    if (Line != "backend " + Backend) return Error = "first line: " + Line, false;
    Line = Demo.ReadLine();
    if (std::sscanf(Line.c_str(), "grid %d %d %d %d", &Place.Left, &Place.Top, &Place.Width, &Place.Height) != 4)
        return Error = "grid line: " + Line, false;
    if (Saves && (Line = Demo.ReadLine()) != "saved") return Error = "save line: " + Line, false;
    if ((Line = Demo.ReadLine()) != "ready") return Error = "ready line: " + Line, false;
    return true;
}

TEST_F(ViewGridScreenshot, TheWindowOnScreenEqualsTheHeadlessRendering) {
    const std::string Png = std::string(VIEW_GRID_SHOTS) + "/view-grid-demo-headless.png";
    std::remove(Png.c_str());
    TGridPlace Headless, Shown;
    std::string Error;
    {
        auto Demo = xvfb::TChildProcess::Start({VIEW_GRID_DEMO, "120", Png},
                                               {"VANDREL_BACKEND=headless", "ASAN_OPTIONS=detect_leaks=0"}, true);
        ASSERT_TRUE(Demo.Started());
        ASSERT_TRUE(ReadDemo(Demo, "headless", true, Headless, Error)) << Error;
        Demo.Stop();
    }
    xvfb::TScreenshot Expected(cairo_image_surface_create_from_png(Png.c_str()));
    ASSERT_TRUE(Expected.Valid()) << Png;
    ASSERT_EQ(cairo_image_surface_get_width(Expected.Image()), Headless.Width);
    ASSERT_EQ(cairo_image_surface_get_height(Expected.Image()), Headless.Height);
    // Two blank windows would compare equal too: the rendering shows the
    // progress bars' blue.
    int Blue = 0;
    for (int Y = 0; Y < Headless.Height; ++Y)
        for (int X = 0; X < Headless.Width; ++X) Blue += Expected.Pixel(X, Y) == xvfb::TRgb{0, 0, 255};
    ASSERT_GT(Blue, 100);

    auto Demo = StartOnDisplay({VIEW_GRID_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(Demo.Started());
    ASSERT_TRUE(ReadDemo(Demo, "sdl", false, Shown, Error)) << Error;
    EXPECT_EQ(Shown.Width, Headless.Width);
    EXPECT_EQ(Shown.Height, Headless.Height);

    // The window reaches the screen some time after the demo is ready:
    // screenshots until one equals the headless pixels.
    int Differing = -1;
    std::string First;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
    while (Differing != 0 && std::chrono::steady_clock::now() < Deadline) {
        if (Differing > 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        auto Shot = Screenshot();
        ASSERT_TRUE(Shot->Valid()) << "the screenshot tool failed";
        Differing = 0;
        First.clear();
        for (int Y = 0; Y < Headless.Height; ++Y)
            for (int X = 0; X < Headless.Width; ++X) {
                const xvfb::TRgb Want = Expected.Pixel(X, Y), Got = Shot->Pixel(Shown.Left + X, Shown.Top + Y);
                if (Want == Got) continue;
                if (Differing++ == 0) {
                    std::ostringstream Out;
                    Out << "(" << X << ", " << Y << ") headless " << Want << " on screen " << Got;
                    First = Out.str();
                }
            }
        if (Differing != 0 && std::chrono::steady_clock::now() >= Deadline)
            cairo_surface_write_to_png(Shot->Image(), (std::string(VIEW_GRID_SHOTS) + "/view-grid-demo-sdl.png").c_str());
    }
    EXPECT_EQ(Differing, 0) << "first difference at " << First;
    Demo.Stop();
}

class ViewGridFocusWindowOnScreen : public xvfb::TDesktopTest {};

XVFB_ON_EVERY_DESKTOP(ViewGridFocusWindowOnScreen);

TEST_P(ViewGridFocusWindowOnScreen, TheFrameIsBlurredWhereACompositorRunsAndSolidElsewhere) {
    const xvfb::TRgb FrameColour{0x97, 0xD3, 0xFD};
    auto Distance = [](xvfb::TRgb A, xvfb::TRgb B) {
        return std::abs(A.R - B.R) + std::abs(A.G - B.G) + std::abs(A.B - B.B);
    };
    xvfb::TChildProcess Compositor;
    for (const bool Composed : {false, true}) {
        SCOPED_TRACE(Composed ? "with a compositor" : "without a compositor");
        std::string Error;
        if (Composed && !StartCompositor(Compositor, Error)) {
            if (std::getenv("CI")) FAIL() << Error;
            GTEST_SKIP() << Error;
        }
        auto Demo = StartOnDisplay({VIEW_GRID_DEMO, "600", "--focus-window"},
                                   {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(Demo.ReadLine(), "backend sdl");
        ASSERT_EQ(Demo.ReadLine().rfind("grid ", 0), 0u);
        TGridPlace Frame;
        const std::string Line = Demo.ReadLine();
        ASSERT_EQ(std::sscanf(Line.c_str(), "focus %d %d %d %d", &Frame.Left, &Frame.Top, &Frame.Width, &Frame.Height),
                  4)
            << Line;
        ASSERT_EQ(Demo.ReadLine(), "ready");
        // The frame's outer corner, where its blur has faded, and its stroke
        // on the left side. Composed, the corner shows mostly what lies
        // beneath (one opacity for the whole frame would show the frame's
        // colour there) and the stroke more of the frame; otherwise both are
        // the frame's colour.
        xvfb::TRgb Corner, Stroke;
        auto Shows = [&] {
            auto Shot = Screenshot();
            if (!Shot->Valid()) return false;
            Corner = Shot->Pixel(Frame.Left, Frame.Top);
            Stroke = Shot->Pixel(Frame.Left + 2, Frame.Top + Frame.Height / 2);
            return Composed ? Distance(Corner, FrameColour) > 60 &&
                                  Distance(Stroke, FrameColour) < Distance(Corner, FrameColour)
                            : Corner == FrameColour && Stroke == FrameColour;
        };
        EXPECT_TRUE(xvfb::WaitUntil(Shows)) << "corner " << Corner << ", stroke " << Stroke;
        // Inside the frame the edited cell shows: the editor's text in dark
        // ink on its light background, whether a compositor composes the
        // frame's alpha or the window is cut to the frame's shape.
        int Ink = 0, Light = 0;
        auto TextShows = [&] {
            auto Shot = Screenshot();
            if (!Shot->Valid()) return false;
            Ink = Light = 0;
            for (int y = Frame.Top + 5; y < Frame.Top + Frame.Height - 5; ++y)
                for (int x = Frame.Left + 5; x < Frame.Left + Frame.Width - 5; ++x) {
                    const xvfb::TRgb P = Shot->Pixel(x, y);
                    Ink += P.R + P.G + P.B < 200;
                    Light += Distance(P, FrameColour) > 40 && P.R + P.G + P.B > 700;
                }
            return Ink >= 10 && Light >= 10;
        };
        EXPECT_TRUE(xvfb::WaitUntil(TextShows))
            << "ink " << Ink << ", light " << Light << " inside the frame";
        Demo.Stop();
    }
}

} // namespace
