// The SDL2 backend on an X display: the pop-ups of a form restacked while
// the pointer rests where two of them overlap. A program that answers every
// move of the pointer by showing a pop-up again (as a grid shows the buttons
// over the row under the pointer) still gets its keys: restacking pop-ups
// that are in order tells of no pointer leaving one of them, so no move
// answers the restack.

#include "windowing/Backend.h"
#include "windowing/Focus.h"
#include "windowing/HeadlessBackend.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/PopupStacking.h"
#include "windowing/Window.h"
#include "windowing_testing/Xvfb.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace winapi;

namespace {

HWND Shown = nullptr; // the pop-up shown again on every move
int Moves = 0;        // the moves the pop-ups and the form heard
int Keys = 0;         // the keys the form heard

LRESULT ShowOnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE) {
        ++Moves;
        if (Shown)
            SetWindowPos(Shown, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    if (message == WM_KEYDOWN) ++Keys;
    return DefWindowProc(window, message, wParam, lParam);
}

class SdlPopupStacking : public xvfb::TXvfbTest {
protected:
    void SetUp() override {
        xvfb::TXvfbTest::SetUp();
        ::setenv("DISPLAY", Display().c_str(), 1);
        SelectBackend(CreateSdlBackend());
        WNDCLASS Class;
        Class.lpfnWndProc = &ShowOnMove;
        Class.lpszClassName = u"SdlPopupStacking";
        RegisterClass(Class);
        Shown = nullptr;
        Moves = Keys = 0;
    }
    void TearDown() override {
        UseHeadlessBackend();
        xvfb::TXvfbTest::TearDown();
    }

    // Reads what the desktop has and dispatches it, a bounded number of
    // messages at a time: a stream that never ends fails the wait, not the run.
    static void Pump() {
        WaitMessageTimeout(200);
        MSG Message;
        for (int Count = 0; Count < 500 && PeekMessage(Message, nullptr, 0, 0, PM_REMOVE); ++Count) {
            TranslateMessage(Message);
            DispatchMessage(Message);
        }
    }
};

} // namespace

// A list and the frame around an editor overlap under the resting pointer;
// buttons beside them are shown again on every move. Whichever of the two
// is top-most (and so the front one), every pop-up of the form is
// restacked on each show.
TEST_F(SdlPopupStacking, PopUpsShownAgainOnEveryMoveUnderARestingPointerLetTheKeysThrough) {
    for (const bool ListTopMost : {true, false}) {
        SCOPED_TRACE(ListTopMost ? "the list top-most" : "the frame top-most");
        const DWORD TopMost = WS_EX_TOPMOST;
        Moves = Keys = 0;
        HWND Form = CreateWindowEx(0, u"SdlPopupStacking", u"stacking form", WS_OVERLAPPEDWINDOW, 20, 20, 320,
                                   220, nullptr);
        ShowWindow(Form, SW_SHOW);
        SetFocus(Form);
        for (int i = 0; i < 5; ++i)
            Pump();
        const std::string FormId = WindowTitled("stacking form");
        ASSERT_FALSE(FormId.empty());
        ASSERT_TRUE(xvfb::WaitUntil([&] { return FocusWindow() == FormId; }));
        struct TPopUp {
            TRect Place;
            DWORD ExStyle;
        };
        const TPopUp PopUps[] = {
            // The frame, the list and the buttons, on the screen.
            {Bounds(100, 100, 140, 30), WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | (ListTopMost ? 0 : TopMost)},
            {Bounds(104, 124, 130, 50), WS_EX_NOACTIVATE | (ListTopMost ? TopMost : 0)},
            {Bounds(260, 150, 40, 22), WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW},
        };
        std::vector<HWND> Windows;
        for (const TPopUp& P : PopUps) {
            HWND PopUp = CreateWindowEx(P.ExStyle, u"SdlPopupStacking", u"pop-up", WS_POPUP, P.Place.Left,
                                        P.Place.Top, P.Place.Width(), P.Place.Height(), Form);
            KeepPopupWithForm(PopUp, Form);
            ShowWindow(PopUp, SW_SHOWNOACTIVATE);
            Windows.push_back(PopUp);
            Pump();
        }
        Shown = Windows[2];
        // Where the frame and the list overlap.
        ASSERT_EQ(Tool({"xdotool", "mousemove", "150", "127"}), 0);
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            Pump();
            return Moves > 0;
        }));
        ASSERT_EQ(Tool({"xdotool", "key", "Down"}), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            Pump();
            return Keys > 0;
        })) << Moves << " moves";
        // The moves come from the pointer's arrival alone: a few.
        EXPECT_LT(Moves, 20);
        Shown = nullptr;
        for (HWND PopUp : Windows)
            DestroyWindow(PopUp);
        DestroyWindow(Form);
        for (int i = 0; i < 3; ++i)
            Pump();
    }
}
