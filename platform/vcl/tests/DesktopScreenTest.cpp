// The desktop demonstration on the SDL2 backend under Xvfb, without a
// window manager and under openbox, driven by keys and by what a window
// manager sends: a modal form and a message box over it keep the activation
// and the keyboard, are transient for the window they came from and stay
// above it; the main window refuses to close under the modal form and
// closes after it; SIGTERM ends the program as closing its main window does.

#include "windowing_testing/Xvfb.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class DesktopOnScreen : public xvfb::TDesktopTest {
protected:
    xvfb::TChildProcess StartDemo() {
        // The X client libraries keep buffers the leak checker cannot
        // attribute; the headless tests check our own code for leaks.
        auto Demo = StartOnDisplay({DESKTOP_DEMO, "600"}, {"VANDREL_BACKEND=sdl", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(Demo.ReadLine(), "backend sdl");
        EXPECT_EQ(Demo.ReadLine(), "ready");
        return Demo;
    }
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

} // namespace
