// The SDL2 backend on an X display: the pop-ups of a form restacked while
// the pointer rests where two of them overlap. A program that answers every
// move of the pointer by showing a pop-up again (as a grid shows the buttons
// over the row under the pointer) still gets its keys: restacking pop-ups
// that are in order tells of no pointer leaving one of them, so no move
// answers the restack.

#include "SdlTestSupport.h"
#include "windowing/Input.h"
#include "windowing/PopupStacking.h"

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

class SdlPopupStacking : public SdlOnXvfbTest {
protected:
    void SetUp() override {
        StartSdl(&ShowOnMove, u"SdlPopupStacking");
        Shown = nullptr;
        Moves = Keys = 0;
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
        HWND Form = nullptr;
        std::string FormId;
        ASSERT_NO_FATAL_FAILURE(
            ShowFocusedForm(u"SdlPopupStacking", "stacking form", 320, 220, Form, FormId));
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
