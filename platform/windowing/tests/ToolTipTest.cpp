// Tool tips: tools on subclassed windows, text on request, delays, the
// show and pop notifications, tracking, title and colours.

#include "WindowingTestSupport.h"
#include "graphics/Colors.h"
#include "windowing/Input.h"
#include "windowing/ToolTips.h"

using namespace winapi;

// Fontconfig keeps its configuration for the life of the process, and the
// session-bus library that SDL loads (the X error tests start SDL) keeps a
// buffer the leak checker cannot attribute.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name at startup, hence the C linkage; each line
    // names a library whose leaks are left out of the report.
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace {

// A top-level window, a child acting as the tool and a tip control. Tests move the simulated mouse
// and the manual clock, then look at the tip's visibility, at Requests and at Notes.
class ToolTipTest : public WindowingTest {
protected:
    void SetUp() override {
        WindowingTest::SetUp();
        Top = Create("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
        Tool = Create("tool", WS_CHILD | WS_VISIBLE, {10, 10, 110, 40}, Top);
        Tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, u"", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON,
                             0, 0, 0, 0, Top, 0, nullptr);
        ASSERT_NE(Tip, nullptr);
        // The tool's window answers text requests and logs the notifications.
        Handle(Tool, [this](HWND, UINT Message, WPARAM, LPARAM LParam) -> std::optional<LRESULT> {
            // No value here passes other messages on to the default procedure, which the tool
            // still needs for its ordinary window behaviour.
            if (Message != WM_NOTIFY) return std::nullopt;
            // Every notification structure begins with an NMHDR, so the code can be read first and
            // the pointer cast to the larger type once the code is known.
            auto* Header = reinterpret_cast<NMHDR*>(LParam);
            if (Header->code == TTN_GETDISPINFOW) {
                ++Requests;
                // Hands out the fixture's own buffer, so Answer must not be changed or resized
                // while the tip may still read the text.
                reinterpret_cast<NMTTDISPINFOW*>(LParam)->lpszText = Answer.data();
            }
            if (Header->code == TTN_SHOW) Notes.push_back("show");
            if (Header->code == TTN_POP) Notes.push_back("pop");
            return 0;
        });
        Pump();
    }
    // Adds the tool by its window handle (TTF_IDISHWND). TTF_SUBCLASS lets the tip watch the
    // tool's mouse messages by itself, so tests need not relay them, and the callback text makes
    // it ask through TTN_GETDISPINFOW, which Requests counts.
    void AddTool() {
        TOOLINFOW Info;
        Info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        Info.hwnd = Tool;
        Info.uId = reinterpret_cast<NativeUInt>(Tool);
        Info.lpszText = LPSTR_TEXTCALLBACKW;
        ASSERT_NE(SendMessage(Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info)), 0);
    }
    // Moves the mouse to a point of the tool's client area.
    void MoveOverTool(Integer X = 20, Integer Y = 10) {
        // The simulated mouse takes screen coordinates, and where the tool lies on the screen
        // depends on the frame and caption of Top.
        TPoint At{X, Y};
        ClientToScreen(Tool, At);
        Headless->MoveMouse(At.X, At.Y);
        Pump();
    }
    // Advancing the clock alone delivers nothing; the pump afterwards dispatches the timers that
    // have become due.
    void Wait(UInt64 Milliseconds) {
        Clock->Advance(Milliseconds);
        Pump();
    }

    HWND Top = nullptr;
    HWND Tool = nullptr;
    HWND Tip = nullptr;
    String Answer = u"A tip for the tool";
    // Counts how often the tip asked for its text; it stays 0 for a tool added with a text of its
    // own.
    Integer Requests = 0;
    std::vector<std::string> Notes;
};

} // namespace

// The clock decides each step: 200 ms is short of the initial delay of 300, 200 + 150 = 350 is
// past it, and a further 2100 outlasts the autopop time of 2000.
TEST_F(ToolTipTest, HoveringShowsTheTipAfterTheDelayAndItPopsLater) {
    AddTool();
    SendMessage(Tip, TTM_SETDELAYTIME, TTDT_INITIAL, 300);
    SendMessage(Tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 2000);
    EXPECT_EQ(SendMessage(Tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 300);
    MoveOverTool();
    Wait(200);
    EXPECT_FALSE(IsWindowVisible(Tip));
    Wait(150);
    EXPECT_TRUE(IsWindowVisible(Tip));
    EXPECT_EQ(Requests, 1);
    EXPECT_EQ(Notes, (std::vector<std::string>{"show"}));
    Wait(2100);
    EXPECT_FALSE(IsWindowVisible(Tip));
    EXPECT_EQ(Notes, (std::vector<std::string>{"show", "pop"}));
}

TEST_F(ToolTipTest, LeavingTheToolOrPressingAButtonHidesTheTip) {
    AddTool();
    MoveOverTool();
    // No delay was set here, so the wait has to outlast the control's default initial delay.
    Wait(600);
    ASSERT_TRUE(IsWindowVisible(Tip));
    Headless->PressButton();
    Pump();
    EXPECT_FALSE(IsWindowVisible(Tip));
    Headless->ReleaseButton();
    Headless->MoveMouse(400, 300); // off the tool
    Pump();
    // A long wait shows that neither the press nor the leaving left a pending timer that brings
    // the tip back.
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(Tip));
}

TEST_F(ToolTipTest, DeletedToolsShowNothingAndTitlesAndColoursAreKept) {
    AddTool();
    EXPECT_EQ(SendMessage(Tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    String Title = u"Title";
    EXPECT_EQ(SendMessage(Tip, TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(Title.c_str())), 1);
    // The number 4 is not accepted as a title icon, and the control answers 0 instead of 1.
    EXPECT_EQ(SendMessage(Tip, TTM_SETTITLEW, 4, reinterpret_cast<LPARAM>(Title.c_str())), 0);
    SendMessage(Tip, TTM_SETTIPBKCOLOR, WPARAM(clYellow), 0);
    SendMessage(Tip, TTM_SETTIPTEXTCOLOR, WPARAM(clNavy), 0);
    EXPECT_EQ(SendMessage(Tip, TTM_GETTIPBKCOLOR, 0, 0), clYellow);
    // The answer is the previous width; -1 means that no limit had been set.
    EXPECT_EQ(SendMessage(Tip, TTM_SETMAXTIPWIDTH, 0, 300), -1);
    EXPECT_EQ(SendMessage(Tip, TTM_GETMAXTIPWIDTH, 0, 0), 300);
    TOOLINFOW Info;
    // A tool is identified by its window and id together, so these two must match what AddTool
    // sent.
    Info.hwnd = Tool;
    Info.uId = reinterpret_cast<NativeUInt>(Tool);
    SendMessage(Tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(SendMessage(Tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    MoveOverTool();
    Wait(1000);
    EXPECT_FALSE(IsWindowVisible(Tip));
}

TEST_F(ToolTipTest, ATrackedTipShowsAtItsPositionUntilDeactivated) {
    TOOLINFOW Info;
    Info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    Info.hwnd = Tool;
    // Without TTF_IDISHWND the id is a plain number chosen by the program, not a window handle.
    Info.uId = 7;
    String Text = u"tracked";
    Info.lpszText = Text.data();
    SendMessage(Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
    // The position travels packed in one parameter, x = 300 in the low word and y = 250 in the
    // high word; TTF_ABSOLUTE keeps the tip exactly there.
    SendMessage(Tip, TTM_TRACKPOSITION, 0, MAKELPARAM(300, 250));
    SendMessage(Tip, TTM_TRACKACTIVATE, 1, reinterpret_cast<LPARAM>(&Info));
    Pump();
    EXPECT_TRUE(IsWindowVisible(Tip));
    TRect Where;
    GetWindowRect(Tip, Where);
    EXPECT_EQ(Where.Left, 300);
    EXPECT_EQ(Where.Top, 250);
    Wait(20000); // a tracked tip does not pop by itself
    EXPECT_TRUE(IsWindowVisible(Tip));
    SendMessage(Tip, TTM_TRACKACTIVATE, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_FALSE(IsWindowVisible(Tip));
    EXPECT_EQ(Requests, 0); // the text was given
}
