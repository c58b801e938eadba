// The SDL2 backend follows the state a window manager keeps of a window
// whenever the manager changes it, also after the window is mapped again:
// a window brought back from an icon is no icon to the program, and the
// moves that follow reach it, however many the backend reads before the
// program takes any. A manager's part is played by hand, so the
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
#include <vector>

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
    // Lets the backend read what the desktop sent until it stays quiet,
    // handing the program nothing.
    static void ReadWithoutTaking() {
        for (int Batches = 0; Backend().WaitForEvents(Batches ? 200 : 2000) && Batches < 50; ++Batches) {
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

namespace {

// The states the manager gives a window one after another (an icon or
// not), all read by the backend before the program takes any of them.
struct TManagedStates {
    const char* Name;
    std::vector<bool> Iconic;
};

class SdlDesktopStates : public SdlDesktopState, public testing::WithParamInterface<TManagedStates> {};

} // namespace

// The program ends in the manager's last state and never asks for an icon
// the manager has made or taken back meanwhile (the window would go down
// once more, and a click meanwhile would be lost).
TEST_P(SdlDesktopStates, TheProgramEndsInTheLastStateWithoutAskingForAnother) {
    HWND Window =
        CreateWindowEx(0, u"SdlDesktopState", u"icon form", WS_OVERLAPPEDWINDOW, 60, 50, 240, 160, nullptr);
    ShowWindow(Window, SW_SHOW);
    Pump();
    const std::string Id = WindowTitled("icon form");
    ASSERT_FALSE(Id.empty());
    ASSERT_TRUE(WatchIconifyRequests(Display()));
    for (const bool Iconic : GetParam().Iconic) {
        // A manager sets the state before it unmaps a window, after it maps one.
        if (Iconic) {
            ASSERT_TRUE(SetManagedState(Display(), Id, true));
        }
        ASSERT_EQ(Tool({"xdotool", Iconic ? "windowunmap" : "windowmap", "--sync", Id}), 0);
        if (!Iconic) {
            ASSERT_TRUE(SetManagedState(Display(), Id, false));
        }
        ReadWithoutTaking();
    }
    const bool Last = GetParam().Iconic.back();
    EXPECT_TRUE(PumpUntil([&] { return bool(IsIconic(Window)) == Last; }));
    for (int i = 0; i < 5; ++i)
        Pump();
    EXPECT_EQ(bool(IsIconic(Window)), Last);
    EXPECT_EQ(IconifyRequests(), 0) << "the program asked for an icon the desktop had dealt with";
    StopWatchingIconifyRequests();
    DestroyWindow(Window);
}

INSTANTIATE_TEST_SUITE_P(Icons, SdlDesktopStates,
                         testing::Values(TManagedStates{"DownAndBack", {true, false}},
                                         TManagedStates{"DownBackAndDownAgain", {true, false, true}},
                                         TManagedStates{"DownAndBackTwice", {true, false, true, false}}),
                         [](const testing::TestParamInfo<TManagedStates>& Info) {
                             return std::string(Info.param.Name);
                         });

namespace {

// Places the desktop gives a window one after another (offsets from where
// the program put it), each read by the backend before the program takes
// any of them: a busy program reads a manager's animated restore, which
// moves the window on the way and brings it back where the program has it,
// in one batch.
struct TDesktopPlaces {
    const char* Name;
    std::vector<TPoint> Offsets;
};

class SdlDesktopPlaces : public SdlDesktopState, public testing::WithParamInterface<TDesktopPlaces> {
protected:
    static inline TPoint Pressed{-1, -1};
    static LRESULT Proc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
        if (Message == WM_LBUTTONDOWN) Pressed = TPoint(Integer(short(L & 0xFFFF)), Integer(short(L >> 16)));
        return DefWindowProc(Window, Message, W, L);
    }
    void SetUp() override {
        SdlDesktopState::SetUp();
        WNDCLASS Class;
        Class.lpfnWndProc = &Proc;
        Class.lpszClassName = u"SdlDesktopPlaces";
        RegisterClass(Class);
        Pressed = {-1, -1};
    }
};

} // namespace

TEST_P(SdlDesktopPlaces, TheProgramFollowsTheLastPlaceAndAClickLandsByIt) {
    HWND Window = CreateWindowEx(0, u"SdlDesktopPlaces", u"places form", WS_OVERLAPPEDWINDOW, 60, 50, 240,
                                 160, nullptr);
    ShowWindow(Window, SW_SHOW);
    Pump();
    const std::string Id = WindowTitled("places form");
    ASSERT_FALSE(Id.empty());
    TPoint Start(0, 0);
    ASSERT_TRUE(ClientToScreen(Window, Start));
    TPoint Last = Start;
    for (const TPoint& Offset : GetParam().Offsets) {
        Last = TPoint(Start.X + Offset.X, Start.Y + Offset.Y);
        ASSERT_EQ(
            Tool({"xdotool", "windowmove", "--sync", Id, std::to_string(Last.X), std::to_string(Last.Y)}), 0);
        ReadWithoutTaking();
    }
    TPoint Known(0, 0);
    EXPECT_TRUE(PumpUntil([&] {
        Known = TPoint(0, 0);
        return ClientToScreen(Window, Known) && Known == Last;
    })) << "the program has its window at "
        << Known.X << "," << Known.Y << ", the desktop at " << Last.X << "," << Last.Y;
    ASSERT_EQ(Tool({"xdotool", "mousemove", std::to_string(Last.X + 30), std::to_string(Last.Y + 20), "click",
                    "1"}),
              0);
    EXPECT_TRUE(PumpUntil([&] { return Pressed != TPoint(-1, -1); }));
    EXPECT_EQ(Pressed, TPoint(30, 20)) << "the click landed elsewhere in the window";
    DestroyWindow(Window);
}

INSTANTIATE_TEST_SUITE_P(Moves, SdlDesktopPlaces,
                         testing::Values(TDesktopPlaces{"AwayAndBack", {{130, 90}, {0, 0}}},
                                         TDesktopPlaces{"OnTheWayAndBack", {{200, 150}, {60, 40}, {0, 0}}},
                                         TDesktopPlaces{"BackAndAwayAgain", {{130, 90}, {0, 0}, {130, 90}}},
                                         TDesktopPlaces{"OnTheWayToANewPlace", {{60, 40}, {200, 150}}}),
                         [](const testing::TestParamInfo<TDesktopPlaces>& Info) {
                             return std::string(Info.param.Name);
                         });
