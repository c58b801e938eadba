// What the desktop sends reaches a program that only peeks at its queue (a
// loop doing work and pumping messages between steps), as it does one that
// waits: every routine that looks at the queue first takes in, without
// waiting, what the backend has not read yet, but only once the program's
// own queues are empty, so nothing is taken out of its order.

#include "WindowSystem.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"
#include "windowing/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace winapi;

namespace {

// A left click at a point as the desktop reports it: the pointer moves
// there, the button goes down and comes up.
std::vector<TInputEvent> ClickAt(TPoint point) {
    TInputEvent move;
    move.Point = point;
    TInputEvent down;
    down.Kind = TInputEvent::TKind::ButtonDown;
    TInputEvent up;
    up.Kind = TInputEvent::TKind::ButtonUp;
    return {move, down, up};
}

// A headless backend whose desktop sends events that the program sees only
// once the backend reads them; a window shows what is presented to it only
// once the desktop has exposed it.
class TDesktopSendingBackend : public THeadlessBackend {
public:
    bool WaitForEvents(Integer timeout) override {
        ++Reads;
        Timeouts.push_back(timeout);
        ++Depth;
        DeepestRead = std::max(DeepestRead, Depth);
        const auto sent = std::move(Sent);
        Sent.clear();
        for (const auto& arrive : sent)
            arrive();
        --Depth;
        return !sent.empty() || THeadlessBackend::WaitForEvents(timeout);
    }
    bool ShowsPresents(HWND window) override { return Exposed.count(window) > 0; }

    void SendInput(TInputEvent input) {
        Sent.push_back([input] { QueueInput(input); });
    }
    void SendClick(TPoint point) {
        for (const TInputEvent& input : ClickAt(point))
            SendInput(input);
    }
    void SendExpose(HWND window) {
        Sent.push_back([this, window] {
            Exposed.insert(window);
            detail::PresentExposed(window);
        });
    }

    std::vector<std::function<void()>> Sent;
    std::set<HWND> Exposed;
    int Reads = 0;
    std::vector<Integer> Timeouts;
    int Depth = 0;
    int DeepestRead = 0;
};

std::vector<std::string> DesktopLog;
std::function<void(UINT)> DesktopOnMessage;

std::string LoggedName(UINT message) {
    switch (message) {
    case WM_USER:
        return "WM_USER";
    case WM_LBUTTONDOWN:
        return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
        return "WM_LBUTTONUP";
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    default:
        return std::string();
    }
}

LRESULT DesktopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!LoggedName(message).empty()) DesktopLog.push_back(LoggedName(message));
    if (DesktopOnMessage) DesktopOnMessage(message);
    return DefWindowProc(window, message, wParam, lParam);
}

class DesktopEvents : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<TDesktopSendingBackend>();
        Desktop = backend.get();
        SelectBackend(std::move(backend));
        SetWindowClock(std::make_shared<TManualClock>());
        WNDCLASS logging;
        logging.lpfnWndProc = &DesktopProcedure;
        logging.lpszClassName = u"DesktopEventsWindow";
        RegisterClass(logging);
        Form =
            CreateWindowEx(0, u"DesktopEventsWindow", u"form", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr);
        Pump();
        Desktop->Reads = 0;
        Desktop->Timeouts.clear();
        DesktopLog.clear();
    }
    void TearDown() override {
        DesktopOnMessage = nullptr;
        UseHeadlessBackend();
        SetWindowClock(nullptr);
    }
    // What a program that never waits does between its steps.
    static void Pump() {
        MSG message;
        while (PeekMessage(message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(message);
            DispatchMessage(message);
        }
    }
    TDesktopSendingBackend* Desktop = nullptr;
    HWND Form = nullptr;
};

// The routines that look at the queue without waiting for it.
struct TDesktopLook {
    const char* Name;
    std::function<bool()> Finds;
};

const std::vector<TDesktopLook>& DesktopLooks() {
    static const std::vector<TDesktopLook> looks = {
        {"PeekMessage removing",
         [] {
             MSG message;
             if (!PeekMessage(message, nullptr, 0, 0, PM_REMOVE)) return false;
             TranslateMessage(message);
             DispatchMessage(message);
             return true;
         }},
        {"PeekMessage leaving it",
         [] {
             MSG message;
             return PeekMessage(message, nullptr, 0, 0, PM_NOREMOVE);
         }},
        {"PeekMessage for mouse messages",
         [] {
             MSG message;
             return PeekMessage(message, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE);
         }},
        {"HasPendingMessages", [] { return HasPendingMessages(); }},
        {"GetInputState", [] { return GetInputState(); }},
        {"WaitMessageTimeout of none", [] { return WaitMessageTimeout(0); }},
    };
    return looks;
}

} // namespace

TEST_F(DesktopEvents, EveryLookAtTheQueueTakesInWhatTheDesktopSentWithoutWaiting) {
    for (const TDesktopLook& look : DesktopLooks()) {
        SCOPED_TRACE(look.Name);
        Desktop->Reads = 0;
        Desktop->Timeouts.clear();
        DesktopLog.clear();
        Desktop->SendClick({20, 30});
        EXPECT_TRUE(look.Finds()) << "the click the desktop sent was not seen";
        EXPECT_EQ(Desktop->Timeouts, std::vector<Integer>{0})
            << "the desktop was not read once without waiting";
        Pump();
        EXPECT_EQ(DesktopLog, (std::vector<std::string>{"WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
        // Nothing sent: every look reads the desktop and finds nothing.
        EXPECT_FALSE(look.Finds());
    }
}

// What waits in the program's own queues when the desktop has sent a key.
struct TDesktopWaiting {
    const char* Name;
    std::function<void(HWND)> Queue;
    std::vector<std::string> Order; // as the program handles them
};

TEST_F(DesktopEvents, TheDesktopIsReadOnlyOnceWhatTheProgramHoldsIsTaken) {
    const std::vector<TDesktopWaiting> waiting = {
        {"a posted message", [](HWND form) { PostMessage(form, WM_USER, 0, 0); }, {"WM_USER", "WM_KEYDOWN"}},
        {"input read earlier",
         [](HWND) {
             for (const TInputEvent& input : ClickAt({20, 30}))
                 QueueInput(input);
         },
         {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_KEYDOWN"}},
    };
    for (const TDesktopWaiting& held : waiting) {
        for (const TDesktopLook& look : DesktopLooks()) {
            SCOPED_TRACE(std::string(held.Name) + ", " + look.Name);
            DesktopLog.clear();
            SetFocus(Form);
            held.Queue(Form);
            TInputEvent key;
            key.Kind = TInputEvent::TKind::KeyDown;
            key.VirtualKey = 'A';
            Desktop->SendInput(key);
            Desktop->Reads = 0;
            // Whatever it finds of the program's own (a look at the mouse
            // finds no posted message), it leaves the desktop unread.
            look.Finds();
            EXPECT_EQ(Desktop->Reads, 0)
                << "the desktop was read before the program's own messages were taken";
            Pump();
            EXPECT_EQ(DesktopLog, held.Order);
            EXPECT_TRUE(Desktop->Sent.empty());
        }
    }
}

TEST_F(DesktopEvents, AQuitPostedComesBeforeWhatTheDesktopSendsAfterIt) {
    PostQuitMessage(4);
    Desktop->SendClick({20, 30});
    MSG message;
    ASSERT_TRUE(PeekMessage(message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, UINT(WM_QUIT));
    EXPECT_EQ(Desktop->Reads, 0);
    Pump();
    EXPECT_EQ(DesktopLog, (std::vector<std::string>{"WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
}

TEST_F(DesktopEvents, AWindowTheDesktopExposesIsPresentedToAProgramThatOnlyPeeks) {
    // Painted before the desktop showed it: nothing reached the desktop.
    EXPECT_EQ(Desktop->PresentCount(Form), 0);
    Desktop->SendExpose(Form);
    Pump();
    EXPECT_EQ(Desktop->PresentCount(Form), 1);
    // Exposed again (another window covered it): presented again, once.
    Desktop->SendExpose(Form);
    EXPECT_FALSE(HasPendingMessages());
    Pump();
    EXPECT_EQ(Desktop->PresentCount(Form), 2);
}

TEST_F(DesktopEvents, AWindowProcedureRunWhileTheDesktopIsReadDoesNotReadItAgain) {
    HWND Other = CreateWindowEx(0, u"DesktopEventsWindow", u"other", WS_POPUP, 0, 0, 10, 10, nullptr);
    DesktopOnMessage = [&](UINT message) {
        if (message != WM_USER + 1) return;
        // The desktop sends more meanwhile: read by the next look, after
        // this read has ended.
        Desktop->SendClick({20, 30});
        Pump();
        EXPECT_FALSE(HasPendingMessages());
        EXPECT_FALSE(GetInputState());
    };
    Desktop->Sent.push_back([Other] { SendMessage(Other, WM_USER + 1, 0, 0); });
    Pump();
    EXPECT_EQ(Desktop->DeepestRead, 1);
    EXPECT_TRUE(DesktopLog.empty());
    Pump();
    EXPECT_EQ(Desktop->DeepestRead, 1);
    EXPECT_EQ(DesktopLog, (std::vector<std::string>{"WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
}

namespace {

// A clock that waits for real, as the machine's does, but moves only when
// the test moves it.
class TSteppedClock : public TWindowClock {
public:
    UInt64 Milliseconds() override { return Now; }
    bool WaitsForReal() const override { return true; }
    UInt64 Now = 100000;
};

} // namespace

// Reading the desktop asks the display server: a loop looking at its queue
// many times a millisecond reads it once in that millisecond.
TEST_F(DesktopEvents, OnARealClockLooksReadTheDesktopAtMostOnceAMillisecond) {
    auto clock = std::make_shared<TSteppedClock>();
    SetWindowClock(clock);
    const std::vector<std::string> click = {"WM_LBUTTONDOWN", "WM_LBUTTONUP"};
    for (const TDesktopLook& look : DesktopLooks()) {
        SCOPED_TRACE(look.Name);
        ++clock->Now;
        DesktopLog.clear();
        Desktop->Reads = 0;
        Desktop->SendClick({20, 30});
        EXPECT_TRUE(look.Finds());
        Pump();
        EXPECT_EQ(DesktopLog, click);
        EXPECT_EQ(Desktop->Reads, 1);
        // Sent within the same millisecond: read in the next one.
        DesktopLog.clear();
        Desktop->SendClick({20, 30});
        EXPECT_FALSE(look.Finds());
        Pump();
        EXPECT_TRUE(DesktopLog.empty());
        EXPECT_EQ(Desktop->Reads, 1);
        ++clock->Now;
        Pump();
        EXPECT_EQ(DesktopLog, click);
        EXPECT_EQ(Desktop->Reads, 2);
    }
}
