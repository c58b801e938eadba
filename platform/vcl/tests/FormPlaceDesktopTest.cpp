// A form on the SDL2 backend under Xvfb, under openbox and without a window
// manager, sized, moved, maximised, minimised and restored by the desktop
// (the way a user does it there): whatever the form holds (its own scroll
// bars or not, a menu bar or not) and whatever its border, the program has
// the form exactly where and as large as X has its window, its client area
// is that window less the menu bar and scroll bars it draws itself, a size
// asked of the desktop stays that size, and the form's WindowState,
// IsZoomed and IsIconic say what the desktop made of it.

#include "windowing_testing/Xvfb.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the program reports of its form (see PlacedFormProgram.cpp).
struct TFormReport {
    int L = 0, T = 0, W = 0, H = 0, CW = 0, CH = 0, VBar = 0, HBar = 0, Zoomed = 0, Iconic = 0;
    std::string State;
};

bool Parse(const std::string& Line, TFormReport& R) {
    char State[16] = {};
    if (std::sscanf(Line.c_str(), "form %d %d %d %d client %d %d bars %d %d state %15s zoomed %d iconic %d", &R.L,
                    &R.T, &R.W, &R.H, &R.CW, &R.CH, &R.VBar, &R.HBar, State, &R.Zoomed, &R.Iconic) != 11)
        return false;
    R.State = State;
    return true;
}

// What X has of the form's own window.
struct TXPlace {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Viewable = false, Maximized = false;
};

struct TFormCase {
    const char* Name;
    const char* Border; // "sizeable", "single", "dialog"
    int Frame;          // the width of the frame that border draws (a manager's frame stands in for it)
    bool Bars;          // controls that need the form's own scroll bars
    bool Menu;
};

const TFormCase FormCases[] = {
    {"sizeable with its own scroll bars", "sizeable", 4, true, false},
    {"sizeable with its own scroll bars and a menu", "sizeable", 4, true, true},
    {"sizeable without scroll bars", "sizeable", 4, false, false},
    {"single with its own scroll bars and a menu", "single", 3, true, true},
    {"dialog without scroll bars", "dialog", 3, false, false},
};

class FormPlaceOnScreen : public xvfb::TDesktopTest {
protected:
    std::string ScreenGeometry() const override { return "1280x1024x24"; }

    TXPlace XPlace(const std::string& Window) {
        TXPlace P;
        std::istringstream Info(ToolOutput({"xwininfo", "-id", Window}));
        for (std::string Line; std::getline(Info, Line);) {
            std::sscanf(Line.c_str(), "  Absolute upper-left X: %d", &P.X);
            std::sscanf(Line.c_str(), "  Absolute upper-left Y: %d", &P.Y);
            std::sscanf(Line.c_str(), "  Width: %d", &P.W);
            std::sscanf(Line.c_str(), "  Height: %d", &P.H);
            if (Line.find("Map State: IsViewable") != std::string::npos) P.Viewable = true;
        }
        const std::string States = ToolOutput({"xprop", "-id", Window, "_NET_WM_STATE"});
        P.Maximized = States.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
                      States.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
        return P;
    }

    // Whether the program's report agrees with X: the form's place and size
    // are X's window and the frame and caption around it, its client area
    // that window less the bars the form draws itself, and its state the
    // desktop's.
    static std::string Disagreement(const TFormReport& R, const TXPlace& X, const TFormCase& Case, int MenuBar,
                                    bool UnderManager) {
        std::ostringstream Out;
        const std::string Desktop = UnderManager && !X.Viewable ? "minimized"
                                    : X.Maximized                ? "maximized"
                                                                 : "normal";
        // A form minimised keeps its maximised state to come back to.
        const bool ZoomedAgrees = Desktop == "minimized" || R.Zoomed == (Desktop == "maximized");
        if (R.State != Desktop || !ZoomedAgrees || R.Iconic != (Desktop == "minimized"))
            Out << "state " << R.State << " zoomed " << R.Zoomed << " iconic " << R.Iconic << ", desktop "
                << Desktop << "; ";
        if (Desktop != "minimized") {
            const int Caption = 23;
            if (R.L + Case.Frame != X.X || R.T + Case.Frame + Caption != X.Y || R.W - 2 * Case.Frame != X.W ||
                R.H - 2 * Case.Frame - Caption != X.H)
                Out << "form " << R.L << "," << R.T << " " << R.W << "x" << R.H << " around " << X.X << ","
                    << X.Y << " " << X.W << "x" << X.H << "; ";
            if (R.CW != X.W - 17 * R.VBar || R.CH != X.H - MenuBar - 17 * R.HBar)
                Out << "client " << R.CW << "x" << R.CH << " bars " << R.VBar << R.HBar << " in " << X.W << "x"
                    << X.H << "; ";
        }
        return Out.str();
    }
};

XVFB_ON_EVERY_DESKTOP(FormPlaceOnScreen);

TEST_P(FormPlaceOnScreen, TheFormsPlaceSizeAndStateFollowTheDesktop) {
    for (const TFormCase& Case : FormCases) {
        SCOPED_TRACE(Case.Name);
        auto Program = StartOnDisplay(
            {PLACED_FORM_PROGRAM, Case.Border, Case.Bars ? "bars" : "plain", Case.Menu ? "menu" : "nomenu"},
            {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_EQ(Program.ReadLine(), "backend sdl");
        int MenuBar = -1;
        ASSERT_EQ(std::sscanf(Program.ReadLine().c_str(), "menubar %d", &MenuBar), 1);
        ASSERT_EQ(Program.ReadLine(), "ready");
        const std::string Form = WindowTitled("Placed form");
        ASSERT_FALSE(Form.empty());

        TFormReport Last;
        std::string Why = "no report";
        // Waits until the program's latest report agrees with X.
        const auto Agrees = [&] {
            return xvfb::WaitUntil([&] {
                for (std::string Line = Program.ReadLine(100); !Line.empty(); Line = Program.ReadLine(100))
                    Parse(Line, Last);
                Why = Disagreement(Last, XPlace(Form), Case, MenuBar, UnderWindowManager());
                return Why.empty();
            });
        };
        const bool Sizeable = std::string(Case.Border) == "sizeable";
        // Asks the desktop for a size of the window; a sizeable form gets
        // exactly that, and keeps it.
        const auto SizeTo = [&](int W, int H) {
            SCOPED_TRACE("sized to " + std::to_string(W) + "x" + std::to_string(H));
            ASSERT_EQ(Tool({"xdotool", "windowsize", Form, std::to_string(W), std::to_string(H)}), 0);
            if (Sizeable) {
                ASSERT_TRUE(xvfb::WaitUntil([&] {
                    const TXPlace X = XPlace(Form);
                    return X.W == W && X.H == H;
                }));
            }
            EXPECT_TRUE(Agrees()) << Why;
            if (Sizeable) {
                const TXPlace X = XPlace(Form);
                EXPECT_TRUE(X.W == W && X.H == H) << "X has " << X.W << "x" << X.H;
            }
        };
        // A double click on the title bar, which openbox takes for maximise
        // and for taking that back.
        const auto DoubleClickTitle = [&] {
            const TXPlace X = XPlace(Form);
            return Tool({"xdotool", "mousemove", std::to_string(X.X + X.W / 2), std::to_string(X.Y - 8), "click",
                         "--repeat", "2", "--delay", "120", "1"});
        };
        ASSERT_TRUE(Agrees()) << Why;

        SizeTo(450, 200);
        SizeTo(450, 200);
        SizeTo(700, 420);
        SizeTo(450, 200);
        ASSERT_EQ(Tool({"xdotool", "windowmove", Form, "200", "150"}), 0);
        EXPECT_TRUE(Agrees()) << "moved: " << Why;
        if (!UnderWindowManager()) {
            Program.Stop();
            continue;
        }
        if (Sizeable) {
            // The frame's bottom-right corner dragged out.
            const TXPlace X = XPlace(Form);
            const std::string Frame = TopLevelOf(Form);
            int CornerX = -1, CornerY = -1;
            for (const TRootWindow& W : RootWindows())
                if (std::strtoul(W.Id.c_str(), nullptr, 16) == std::strtoul(Frame.c_str(), nullptr, 16)) {
                    CornerX = W.R - 2;
                    CornerY = W.B - 2;
                }
            ASSERT_GE(CornerX, 0) << "no frame around the form";
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(CornerX), std::to_string(CornerY)}), 0);
            ASSERT_EQ(Tool({"xdotool", "mousedown", "1"}), 0);
            for (int Step = 1; Step <= 6; ++Step)
                ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(CornerX + 15 * Step),
                                std::to_string(CornerY + 10 * Step)}),
                          0);
            ASSERT_EQ(Tool({"xdotool", "mouseup", "1"}), 0);
            EXPECT_TRUE(xvfb::WaitUntil([&] { return XPlace(Form).W != X.W; })) << "the frame drag sized nothing";
            EXPECT_TRUE(Agrees()) << "frame dragged: " << Why;
        }
        for (const char* Step : {"maximise", "minimise", "restore", "unmaximise", "minimise", "restore"}) {
            SCOPED_TRACE(Step);
            const std::string S = Step;
            if (S == "maximise" || S == "unmaximise") {
                ASSERT_EQ(DoubleClickTitle(), 0);
                if (Sizeable) {
                    ASSERT_TRUE(xvfb::WaitUntil([&] { return XPlace(Form).Maximized == (S == "maximise"); }));
                }
            } else if (S == "minimise") {
                ASSERT_EQ(Tool({"xdotool", "windowminimize", Form}), 0);
                ASSERT_TRUE(xvfb::WaitUntil([&] { return !XPlace(Form).Viewable; }));
            } else {
                ASSERT_EQ(Tool({"xdotool", "windowactivate", Form}), 0);
                ASSERT_TRUE(xvfb::WaitUntil([&] { return XPlace(Form).Viewable; }));
            }
            EXPECT_TRUE(Agrees()) << Why;
        }
        Program.Stop();
    }
}

} // namespace
