// The SDL2 backend on an X display, with a window manager and without: the
// program's idea of where the desktop's keyboard focus is (its foreground
// window and focus) ends as the X server has it, whatever the order in
// which SDL reports the focus coming and going, and whichever batch reads
// each report: a gain read once the focus had gone on, a loss read after
// the focus came back, reports doubled, or none at all, among a minimise
// and a restore. SDL's own reports of the form's focus are held back and the
// table's are given in their place, while the X focus really moves.

#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"
#include "windowing/Window.h"
#include "windowing_testing/Xvfb.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace winapi;

namespace {

// Marks the focus reports the test gives (SDL's own carry 0).
constexpr Sint32 Given = 0x7e57;

// Holds back SDL's own reports of the focus coming and going.
int HoldBackSdlFocus(void*, SDL_Event* Event) {
    if (Event->type != SDL_WINDOWEVENT || Event->window.data1 == Given) return 1;
    const Uint8 Kind = Event->window.event;
    return Kind == SDL_WINDOWEVENT_FOCUS_GAINED || Kind == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
}

class SdlDesktopFocus : public xvfb::TDesktopTest {
protected:
    void SetUp() override {
        xvfb::TDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ::setenv("DISPLAY", Display().c_str(), 1);
        SelectBackend(CreateSdlBackend());
        WNDCLASS Class;
        Class.lpfnWndProc = &DefWindowProc;
        Class.lpszClassName = u"SdlDesktopFocus";
        RegisterClass(Class);
        SDL_SetEventFilter(&HoldBackSdlFocus, nullptr);
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        if (Form) DestroyWindow(Form);
        UseHeadlessBackend();
        Other.Stop();
        xvfb::TDesktopTest::TearDown();
    }

    // Lets the backend read and the program take what the desktop sent,
    // until it stays quiet.
    static void Settle() {
        for (int Batches = 0; Batches < 50; ++Batches) {
            const bool Read = Backend().WaitForEvents(Batches ? 150 : 1000);
            MSG Message;
            while (PeekMessage(Message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(Message);
                DispatchMessage(Message);
            }
            if (!Read) return;
        }
    }

    void Give(Uint8 Kind) {
        SDL_Event Event{};
        Event.type = SDL_WINDOWEVENT;
        Event.window.windowID = FormId;
        Event.window.event = Kind;
        Event.window.data1 = Given;
        ASSERT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
    }

    // Moves the X focus to `Window` (a decimal id) as a user does.
    void FocusOn(const std::string& Window) {
        ASSERT_EQ(Tool({"xdotool", UnderWindowManager() ? "windowactivate" : "windowfocus", Window}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] { return FocusWindow() == Window; })) << "focus at " << FocusWindow();
    }

    // One step of a case: X:form and X:other move the X focus; min makes
    // the form an icon (under a window manager; without one the focus goes
    // to the other window) and reports it; res reports the restore; + and -
    // report the form's focus gained and lost; | lets the backend read what
    // came so far, in one batch or more.
    void Step(const std::string& Token) {
        if (Token == "X:form") {
            FocusOn(FormWindow);
        } else if (Token == "X:other") {
            FocusOn(OtherWindow);
        } else if (Token == "min") {
            if (UnderWindowManager()) {
                ASSERT_EQ(Tool({"xdotool", "windowminimize", FormWindow}), 0);
                ASSERT_TRUE(xvfb::WaitUntil([&] { return !Viewable(FormWindow); }));
            } else {
                FocusOn(OtherWindow);
            }
            Give(SDL_WINDOWEVENT_MINIMIZED);
        } else if (Token == "res") {
            Give(SDL_WINDOWEVENT_RESTORED);
        } else if (Token == "+") {
            Give(SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (Token == "-") {
            Give(SDL_WINDOWEVENT_FOCUS_LOST);
        } else if (Token == "|") {
            Settle();
        } else {
            FAIL() << "no step " << Token;
        }
    }

    // The program's foreground window and focus are the form's exactly
    // when the X server has the focus on it.
    void ExpectFocusAsTheDesktopHasIt(const std::string& Case) {
        const bool OnForm = FocusWindow() == FormWindow;
        EXPECT_EQ(GetForegroundWindow(), OnForm ? Form : nullptr)
            << Case << ": the X focus is " << (OnForm ? "on the form" : "elsewhere");
        EXPECT_EQ(GetFocus(), OnForm ? Form : nullptr) << Case;
    }

    HWND Form = nullptr;
    Uint32 FormId = 0;
    std::string FormWindow, OtherWindow;
    xvfb::TChildProcess Other; // another program's window
};

} // namespace

TEST_P(SdlDesktopFocus, TheProgramsFocusEndsWhereTheDesktopHasItWhateverOrderTheFocusIsReportedIn) {
    Other = StartOnDisplay({"xlogo", "-title", "other", "-geometry", "160x120+600+400"}, {}, false);
    ASSERT_TRUE(Other.Started());
    OtherWindow = WindowTitled("other");
    ASSERT_FALSE(OtherWindow.empty());
    Form = CreateWindowEx(0, u"SdlDesktopFocus", u"focus form", WS_OVERLAPPEDWINDOW, 40, 40, 240, 160, nullptr);
    ShowWindow(Form, SW_SHOW);
    SetFocus(Form);
    Settle();
    FormWindow = WindowTitled("focus form");
    ASSERT_FALSE(FormWindow.empty());
    for (Uint32 Candidate = 1; Candidate < 256 && !FormId; ++Candidate)
        if (SDL_Window* Sdl = SDL_GetWindowFromID(Candidate))
            if (std::string(SDL_GetWindowTitle(Sdl)) == "focus form") FormId = Candidate;
    ASSERT_NE(FormId, 0u);

    struct Case {
        const char* Name;
        const char* Steps;
    };
    const Case Cases[] = {
        {"away and back, each told in turn", "X:other - | X:form + |"},
        {"a gain read after the focus went on again", "X:other X:form X:other + - |"},
        {"the gain before a late loss, in one batch", "X:other - | X:form + - |"},
        {"the gain before a late loss, in two batches", "X:other - | X:form + | - |"},
        {"the gain read while the focus was still away, none after it", "X:other - | + | X:form |"},
        {"the gain read while the focus was still away, then a late loss", "X:other - | + | X:form - |"},
        {"the loss and then the gain read after the focus came back", "X:other X:form - + |"},
        {"the gain and then the loss read after the focus came back", "X:other X:form + - |"},
        {"every report twice", "X:other - - | X:form + + |"},
        {"every report twice, away at the end", "X:other - | X:form + + | X:other - - |"},
        {"no report at all, away", "X:other |"},
        {"no report at all, back", "X:other | X:form |"},
        {"minimised, restored, each told in turn", "min - | X:form res + |"},
        {"minimised, the gain read before the restore", "min - | X:form + res |"},
        {"minimised, the gain dropped, a late loss after the restore", "min - | + | X:form res | - |"},
        {"minimised, the loss read after the restore", "min | X:form res | - |"},
        {"minimised and left an icon, the gain read late", "X:form | min + - |"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // From the form holding the focus, as the program knows.
        FocusOn(FormWindow);
        Give(SDL_WINDOWEVENT_FOCUS_GAINED);
        Settle();
        ASSERT_EQ(GetForegroundWindow(), Form);
        std::istringstream Steps(C.Steps);
        for (std::string Token; Steps >> Token;) {
            Step(Token);
            ASSERT_FALSE(HasFatalFailure()) << "at " << Token;
        }
        Settle();
        ExpectFocusAsTheDesktopHasIt(C.Name);
    }
}

XVFB_ON_EVERY_DESKTOP(SdlDesktopFocus);
