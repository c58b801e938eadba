// The SDL2 backend follows the state a window manager keeps of a window
// whenever the manager changes it, also after the window is mapped again:
// a window brought back from an icon is no icon to the program, and the
// moves that follow reach it. A manager's part is played by hand, so the
// order of its steps is the test's.

#include "XRequests.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"
#include "windowing_testing/Xvfb.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace winapi;

namespace {

class SdlDesktopState : public xvfb::TXvfbTest {
protected:
    void SetUp() override {
        xvfb::TXvfbTest::SetUp();
        ::setenv("DISPLAY", Display().c_str(), 1);
        ASSERT_TRUE(AnnounceAWindowManager(Display()));
        SelectBackend(CreateSdlBackend());
        WNDCLASS Class;
        Class.lpfnWndProc = &DefWindowProc;
        Class.lpszClassName = u"SdlDesktopState";
        RegisterClass(Class);
    }
    void TearDown() override {
        UseHeadlessBackend();
        xvfb::TXvfbTest::TearDown();
    }
    // Reads what SDL has (one batch) and dispatches it.
    static void Pump() {
        WaitMessageTimeout(100);
        MSG Message;
        while (PeekMessage(Message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(Message);
            DispatchMessage(Message);
        }
    }
    static bool PumpUntil(const std::function<bool()>& Condition) {
        return xvfb::WaitUntil([&] {
            Pump();
            return Condition();
        });
    }
};

} // namespace

TEST_F(SdlDesktopState, AWindowMappedBeforeItsManagerCallsItNormalIsRestoredWhenItDoes) {
    HWND Window =
        CreateWindowEx(0, u"SdlDesktopState", u"state form", WS_OVERLAPPEDWINDOW, 60, 50, 240, 160, nullptr);
    ShowWindow(Window, SW_SHOW);
    Pump();
    const std::string Id = WindowTitled("state form");
    ASSERT_FALSE(Id.empty());
    // Made an icon: the state first, then the window goes.
    ASSERT_TRUE(SetManagedState(Display(), Id, true));
    ASSERT_EQ(Tool({"xdotool", "windowunmap", "--sync", Id}), 0);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(Window); }));
    // Brought back: the window shows before its manager calls it normal.
    ASSERT_EQ(Tool({"xdotool", "windowmap", "--sync", Id}), 0);
    for (int i = 0; i < 5; ++i)
        Pump();
    ASSERT_TRUE(SetManagedState(Display(), Id, false));
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(Window); })) << "still an icon to the program";
    // Moved by the desktop: the program learns the place.
    ASSERT_EQ(Tool({"xdotool", "windowmove", "--sync", Id, "300", "220"}), 0);
    EXPECT_TRUE(PumpUntil([&] {
        TPoint Origin(0, 0);
        return ClientToScreen(Window, Origin) && Origin == TPoint(300, 220);
    })) << "the program does not know where its window is";
    DestroyWindow(Window);
}
