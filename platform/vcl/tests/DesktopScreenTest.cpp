// The desktop demonstration on the SDL2 backend under Xvfb, without a
// window manager and under openbox, driven by keys and by what a window
// manager sends: a modal form and a message box over it keep the activation
// and the keyboard, are transient for the window they came from and stay
// above it; the main window refuses to close under the modal form and
// closes after it; SIGTERM ends the program as closing its main window does;
// a page shown and a button disabled reach the screen at once; a frameless
// form the program made stay-on-top stays above other programs' windows;
// the date picker's calendar opens at its picker and stacks with its form
// wherever the desktop took the form.

#include "windowing_testing/Xvfb.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace {

class DesktopOnScreen : public xvfb::TDesktopTest {
protected:
    xvfb::TChildProcess StartDemo() {
        // The X client libraries keep buffers the leak checker cannot
        // attribute; the headless tests check our own code for leaks.
        auto Demo = StartOnDisplay({DESKTOP_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        // "<name> <left> <top> <width> <height>" up to "ready".
        for (std::string Line = Demo.ReadLine(); Line != "ready"; Line = Demo.ReadLine()) {
            char Name[16] = {};
            TPlace P;
            if (Line.empty() || std::sscanf(Line.c_str(), "%15s %d %d %d %d", Name, &P.X, &P.Y, &P.W, &P.H) != 5) {
                ADD_FAILURE() << "unexpected line before ready: \"" << Line << '"';
                break;
            }
            Places[Name] = P;
        }
        return Demo;
    }
    struct TPlace {
        int X = 0, Y = 0, W = 0, H = 0;
    };
    // The first screenshot for which `Ready` holds, or the last one taken
    // when none did in time (a change reaches the screen a little after the
    // program reports it).
    std::unique_ptr<xvfb::TScreenshot> ShotWhen(const std::function<bool(const xvfb::TScreenshot&)>& Ready) {
        std::unique_ptr<xvfb::TScreenshot> Shot;
        const auto Deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(xvfb::ReadinessMilliseconds);
        do {
            if (Shot) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Shot = Screenshot();
            if (!Shot || !Shot->Valid()) return Shot;
        } while (!Ready(*Shot) && std::chrono::steady_clock::now() < Deadline);
        return Shot;
    }
    // The pixels of a place that differ between two screenshots.
    static int Differing(const xvfb::TScreenshot& A, const xvfb::TScreenshot& B, const TPlace& P) {
        int Count = 0;
        for (int y = P.Y; y < P.Y + P.H; ++y)
            for (int x = P.X; x < P.X + P.W; ++x) Count += !(A.Pixel(x, y) == B.Pixel(x, y));
        return Count;
    }
    // The pixels of a place in one colour.
    static int InColour(const xvfb::TScreenshot& Shot, const TPlace& P, xvfb::TRgb Colour) {
        int Count = 0;
        for (int y = P.Y; y < P.Y + P.H; ++y)
            for (int x = P.X; x < P.X + P.W; ++x) Count += Shot.Pixel(x, y) == Colour;
        return Count;
    }
    std::map<std::string, TPlace> Places;
    bool BecomesActive(const std::string& Window) {
        return xvfb::WaitUntil([&] { return ActiveWindow() == Window; });
    }
    // Types text into whatever has the keyboard.
    int Type(const std::string& Text) { return Tool({"xdotool", "type", "--delay", "30", Text}); }
    int Key(const std::string& Name) { return Tool({"xdotool", "key", Name}); }
    // The window a window is transient for (decimal id; empty: none).
    std::string TransientFor(const std::string& Window) {
        // "WM_TRANSIENT_FOR(WINDOW): window id # 0x400004"
        const std::string Text = ToolOutput({"xprop", "-id", Window, "WM_TRANSIENT_FOR"});
        const auto Hash = Text.find("# ");
        return Hash == std::string::npos ? std::string() : std::to_string(std::stoul(Text.substr(Hash + 2), nullptr, 16));
    }
    // Where a window stands in the window manager's stacking order (bottom 0).
    long StackPlace(const std::string& Window) {
        const auto Order = StackingOrder();
        return std::find(Order.begin(), Order.end(), Window) - Order.begin();
    }
};

XVFB_ON_EVERY_DESKTOP(DesktopOnScreen);

TEST_P(DesktopOnScreen, AModalFormKeepsTheKeyboardAfterABoxAndTheMainWindowWaitsBelowIt) {
    auto Demo = StartDemo();
    const std::string Main = WindowTitled("Desktop demo");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(BecomesActive(Main)) << ActiveWindow();
    ASSERT_EQ(Type("a"), 0);
    ASSERT_EQ(Demo.WaitForLine("main a"), "main a");

    ASSERT_EQ(Key("F2"), 0);
    ASSERT_EQ(Demo.WaitForLine("modal shown"), "modal shown");
    const std::string Modal = WindowTitled("Modal form");
    ASSERT_FALSE(Modal.empty());
    EXPECT_EQ(TransientFor(Modal), Main);
    ASSERT_TRUE(BecomesActive(Modal)) << ActiveWindow();
    ASSERT_EQ(Type("b"), 0);
    ASSERT_EQ(Demo.WaitForLine("modal b"), "modal b");

    // A message box from the modal form, closed with Enter: the modal form
    // is active again and typing reaches its edit.
    ASSERT_EQ(Key("F3"), 0);
    ASSERT_EQ(Demo.WaitForLine("box shown"), "box shown");
    const std::string Box = WindowTitled("Box");
    ASSERT_FALSE(Box.empty());
    EXPECT_EQ(TransientFor(Box), Modal);
    ASSERT_TRUE(BecomesActive(Box)) << ActiveWindow();
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_EQ(Demo.WaitForLine("box closed"), "box closed");
    ASSERT_TRUE(BecomesActive(Modal)) << ActiveWindow();
    ASSERT_EQ(Type("c"), 0);
    ASSERT_EQ(Demo.WaitForLine("modal bc"), "modal bc");
    if (UnderWindowManager()) {
        EXPECT_GT(StackPlace(Modal), StackPlace(Main));
    }

    // Closing the main window under the modal form does nothing: the modal
    // form keeps the keyboard.
    ASSERT_TRUE(AskToClose(Main));
    ASSERT_EQ(Type("d"), 0);
    ASSERT_EQ(Demo.WaitForLine("modal bcd"), "modal bcd");

    // Escape closes the modal form; the main window is active again, takes
    // typing, and now closes when asked.
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_EQ(Demo.WaitForLine("modal closed"), "modal closed");
    ASSERT_TRUE(BecomesActive(Main)) << ActiveWindow();
    ASSERT_EQ(Type("e"), 0);
    ASSERT_EQ(Demo.WaitForLine("main ae"), "main ae");
    ASSERT_TRUE(AskToClose(Main));
    EXPECT_EQ(Demo.WaitForLine("close query"), "close query");
    EXPECT_EQ(Demo.Wait(), 0);
}

TEST_P(DesktopOnScreen, SigtermEndsAnIdleProgramAsClosingItsMainWindowDoes) {
    auto Demo = StartDemo();
    ASSERT_FALSE(WindowTitled("Desktop demo").empty());
    ASSERT_EQ(kill(Demo.Pid(), SIGTERM), 0);
    EXPECT_EQ(Demo.WaitForLine("close query"), "close query");
    EXPECT_EQ(Demo.Wait(), 0);
}

TEST_P(DesktopOnScreen, APageShownAndAButtonDisabledReachTheScreenAtOnce) {
    auto Demo = StartDemo();
    const std::string Main = WindowTitled("Desktop demo");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(BecomesActive(Main)) << ActiveWindow();
    const TPlace Pages = Places["pages"], Button = Places["button"];
    ASSERT_GT(Pages.W, 0);
    ASSERT_GT(Button.W, 0);
    const int Area = Pages.W * Pages.H;
    const xvfb::TRgb Red{255, 0, 0};
    const auto First = ShotWhen([&](const xvfb::TScreenshot& Shot) { return InColour(Shot, Pages, Red) == Area; });
    ASSERT_TRUE(First && First->Valid()) << "the screenshot tool failed";
    ASSERT_EQ(InColour(*First, Pages, Red), Area) << "the red page never reached the screen";

    // The plain page erases what the red one left: not a red pixel remains.
    ASSERT_EQ(Key("F4"), 0);
    ASSERT_EQ(Demo.WaitForLine("page 1"), "page 1");
    const auto Plain = ShotWhen([&](const xvfb::TScreenshot& Shot) { return InColour(Shot, Pages, Red) == 0; });
    ASSERT_TRUE(Plain && Plain->Valid());
    EXPECT_EQ(InColour(*Plain, Pages, Red), 0) << "the red page's pixels stay where the plain page shows";
    ASSERT_EQ(Key("F4"), 0);
    ASSERT_EQ(Demo.WaitForLine("page 0"), "page 0");
    const auto Back = ShotWhen([&](const xvfb::TScreenshot& Shot) { return InColour(Shot, Pages, Red) == Area; });
    EXPECT_EQ(InColour(*Back, Pages, Red), Area) << "the red page did not come back";

    // Disabled, the button shows at once in another face; enabled again,
    // as it was.
    ASSERT_EQ(Key("F5"), 0);
    ASSERT_EQ(Demo.WaitForLine("button disabled"), "button disabled");
    const auto Disabled =
        ShotWhen([&](const xvfb::TScreenshot& Shot) { return Differing(*First, Shot, Button) > 0; });
    EXPECT_GT(Differing(*First, *Disabled, Button), 0) << "the disabled button was not repainted";
    ASSERT_EQ(Key("F5"), 0);
    ASSERT_EQ(Demo.WaitForLine("button enabled"), "button enabled");
    const auto Enabled =
        ShotWhen([&](const xvfb::TScreenshot& Shot) { return Differing(*First, Shot, Button) == 0; });
    EXPECT_EQ(Differing(*First, *Enabled, Button), 0) << "the enabled button was not repainted";
    Demo.Stop();
}

// A frameless form the program made stay-on-top, owned by the main window,
// stays above another program's window activated over the main window, and
// above the main window activated again: the program asked for it, as it
// did not for its forms' pop-ups, which stack with their forms. Without a
// window manager: above another program's window mapped over it, and above
// that window and the main window each raised by another program.
TEST_P(DesktopOnScreen, AFramelessStayOnTopFormOwnedByTheMainWindowStaysAboveOtherProgramsWindows) {
    auto Demo = StartDemo();
    const std::string Main = WindowTitled("Desktop demo");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(BecomesActive(Main));
    ASSERT_EQ(Key("F6"), 0);
    ASSERT_EQ(Demo.WaitForLine("on top shown"), "on top shown");
    const std::string OnTop = WindowTitled("On top");
    ASSERT_FALSE(OnTop.empty());
    if (!UnderWindowManager()) {
        // Mapped, the other program's window goes on top of the others.
        auto Other = StartOnDisplay({"xlogo", "-title", "cover", "-geometry", "300x200+100+200"}, {}, false);
        const std::string Cover = WindowTitled("cover");
        ASSERT_FALSE(Cover.empty());
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(OnTop, Cover); }))
            << "the stay-on-top form stayed below the window mapped";
        for (const std::string& Raised : {Main, Cover}) {
            const std::string Below = Raised == Cover ? Main : Cover;
            SCOPED_TRACE(Raised == Cover ? "the other program's window raised" : "the main window raised");
            ASSERT_EQ(Tool({"xdotool", "windowraise", Raised}), 0);
            ASSERT_TRUE(xvfb::WaitUntil([&] { return Above(Raised, Below); })) << "the window was not raised";
            EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(OnTop, Raised); }))
                << "the stay-on-top form went below";
        }
        Other.Stop();
        Demo.Stop();
        return;
    }
    ASSERT_TRUE(xvfb::WaitUntil([&] { return StackPlace(OnTop) < long(StackingOrder().size()); }))
        << "the manager does not stack the stay-on-top form";
    auto Other = StartOnDisplay({"xlogo", "-title", "cover", "-geometry", "300x200+100+200"}, {}, false);
    const std::string Cover = WindowTitled("cover");
    ASSERT_FALSE(Cover.empty());
    for (const std::string& Activated : {Cover, Main, Cover}) {
        const std::string Below = Activated == Cover ? Main : Cover;
        SCOPED_TRACE(Activated == Cover ? "the other program's window activated"
                                        : "the main window activated");
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Activated}), 0);
        ASSERT_TRUE(BecomesActive(Activated)) << "active: " << ActiveWindow() << ", main " << Main
                                              << ", on top " << OnTop << ", cover " << Cover;
        ASSERT_TRUE(xvfb::WaitUntil([&] { return StackPlace(Activated) > StackPlace(Below); }))
            << "the activated window was not raised";
        EXPECT_GT(StackPlace(OnTop), StackPlace(Activated)) << "the stay-on-top form went below";
    }
    Other.Stop();
    Demo.Stop();
}

// The date picker's calendar drops down at its picker, by a click on its
// button and by keys, after the desktop moved the form, and after it
// minimised and restored it; it stacks with its form: another program's
// window raised over the form covers it, the form raised again brings it
// back over both.
TEST_P(DesktopOnScreen, ThePickersCalendarOpensAtItsPickerAndStacksWithItsFormWhereverTheFormWent) {
    auto Demo = StartDemo();
    const std::string Main = WindowTitled("Desktop demo");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(BecomesActive(Main));
    const auto Start = TrueOrigin(Main);
    const TPlace Picker = Places.at("picker"), Drop = Places.at("drop");
    auto Other = StartOnDisplay({"xlogo", "-title", "cover", "-geometry", "200x150+700+500"}, {}, false);
    const std::string Cover = WindowTitled("cover");
    ASSERT_FALSE(Cover.empty());
    if (UnderWindowManager()) {
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Main}), 0);
        ASSERT_TRUE(BecomesActive(Main));
    }
    const auto Raise = [&](const std::string& Window) { return Tool({"xdotool", "windowraise", Window}); };
    // Opens the calendar by a click on the button or by Alt+Down, where the
    // form stands now; expects it below the picker, stacked with the form;
    // closes it with Escape.
    const auto OpenAtThePicker = [&](bool ByClick) {
        SCOPED_TRACE(ByClick ? "opened by a click" : "opened by keys");
        const auto [X, Y] = TrueOrigin(Main);
        const int DX = X - Start.first, DY = Y - Start.second;
        if (ByClick)
            ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Drop.X + DX + Drop.W / 2),
                            std::to_string(Drop.Y + DY + Drop.H / 2), "click", "1"}),
                      0);
        else
            ASSERT_EQ(Key("alt+Down"), 0);
        int L = 0, T = 0, R = 0, B = 0;
        std::string Line = Demo.ReadLine();
        while (!Line.empty() && std::sscanf(Line.c_str(), "calendar %d %d %d %d", &L, &T, &R, &B) != 4)
            Line = Demo.ReadLine();
        ASSERT_FALSE(Line.empty()) << "the calendar did not drop down";
        const int PickerLeft = Picker.X + DX, PickerBottom = Picker.Y + Picker.H + DY;
        EXPECT_TRUE(std::abs(L - PickerLeft) <= 4 && std::abs(T - PickerBottom) <= 4)
            << "calendar " << L << "," << T << "-" << R << "," << B << " not below the picker at "
            << PickerLeft << "," << PickerBottom;
        // The desktop has a window just there.
        std::string Calendar;
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            for (const TRootWindow& W : RootWindows())
                if (W.L == L && W.T == T && W.R == R && W.B == B) Calendar = W.Id;
            return !Calendar.empty();
        })) << "no window of the desktop at the calendar's place";
        const std::string Form = TopLevelOf(Main), Covering = TopLevelOf(Cover);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(Calendar, Form); }))
            << "the calendar is not over its form";
        ASSERT_EQ(Tool({"xdotool", "windowmove", Cover, std::to_string(L - 20), std::to_string(T - 20)}), 0);
        ASSERT_EQ(Raise(Cover), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(Covering, Calendar) && Above(Covering, Form); }))
            << "the calendar stays over another program's window raised over its form";
        ASSERT_EQ(Raise(Main), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Above(Calendar, Covering) && Above(Calendar, Form); }))
            << "the calendar did not come back over the other program's window with its form";
        ASSERT_EQ(Key("Escape"), 0);
        EXPECT_EQ(Demo.WaitForLine("calendar closed"), "calendar closed");
    };
    const auto OpenBothWays = [&] {
        OpenAtThePicker(true);
        ASSERT_FALSE(HasFailure());
        OpenAtThePicker(false);
    };

    // Moved by the desktop.
    const std::pair<int, int> Moved{Start.first + 140, Start.second + 110};
    ASSERT_EQ(
        Tool({"xdotool", "windowmove", Main, std::to_string(Moved.first), std::to_string(Moved.second)}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] { return TrueOrigin(Main) == Moved; }));
    OpenBothWays();
    ASSERT_FALSE(HasFailure());

    // Minimised and restored by the desktop.
    if (UnderWindowManager()) {
        ASSERT_EQ(Tool({"xdotool", "windowminimize", Main}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(Main); }));
        ASSERT_EQ(Tool({"xdotool", "windowactivate", Main}), 0);
        ASSERT_TRUE(xvfb::WaitUntil(
            [&] { return ActiveWindow() == Main && Viewable(Main) && TrueOrigin(Main) == Moved; }));
        OpenBothWays();
    }
    Other.Stop();
    Demo.Stop();
}

} // namespace
