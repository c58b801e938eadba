// The SDL2 backend on an X display: a modifier SDL reports as held when a
// window of ours gets the focus counts from its own press when that press
// follows, so keys pressed before it do not go with it; a pop-up shown
// without activation while a key is held lets go of nothing.

#include "SdlTestSupport.h"
#include "windowing/Input.h"

#include <SDL.h>
#include <string>
#include <vector>

using namespace winapi;

namespace {

std::vector<std::string> KeysSeen;

LRESULT LogKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool Down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (Down || message == WM_KEYUP || message == WM_SYSKEYUP) {
        const std::string Alt = GetKeyState(VK_MENU) < 0 ? "alt+" : "";
        const std::string Name = wParam == VK_PRIOR  ? "PageUp"
                                 : wParam == VK_UP   ? "Up"
                                 : wParam == VK_DOWN ? "Down"
                                 : wParam == VK_MENU ? "Alt"
                                                     : "?";
        if (Down)
            KeysSeen.push_back(Alt + Name);
        else if (wParam == VK_MENU)
            KeysSeen.push_back("up " + Name);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class SdlFocusKeys : public SdlOnXvfbTest {
protected:
    void SetUp() override {
        StartSdl(&LogKeys, u"SdlFocusKeys");
        KeysSeen.clear();
    }

    static void Push(const SDL_Event& Event) {
        SDL_Event Copy = Event;
        ASSERT_EQ(SDL_PushEvent(&Copy), 1) << SDL_GetError();
    }

    static SDL_Event Key(Uint32 Type, SDL_Scancode Scan, bool Repeat = false) {
        SDL_Event Event{};
        Event.type = Type;
        Event.key.state = Type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        Event.key.repeat = Repeat ? 1 : 0;
        Event.key.keysym.scancode = Scan;
        Event.key.keysym.sym = SDL_GetKeyFromScancode(Scan);
        return Event;
    }
};

} // namespace

TEST_F(SdlFocusKeys, AModifierFoundHeldAsTheFocusArrivesCountsFromItsOwnPress) {
    HWND Window = CreateWindowEx(0, u"SdlFocusKeys", u"focus keys", WS_POPUP, 20, 20, 120, 80, nullptr);
    ShowWindow(Window, SW_SHOW);
    SetFocus(Window);
    Pump();
    Uint32 Id = 0;
    for (Uint32 Candidate = 1; Candidate < 256 && !Id; ++Candidate)
        if (SDL_Window* Sdl = SDL_GetWindowFromID(Candidate))
            if (std::string(SDL_GetWindowTitle(Sdl)) == "focus keys") Id = Candidate;
    ASSERT_NE(Id, 0u);
    SDL_Event Focus{};
    Focus.type = SDL_WINDOWEVENT;
    Focus.window.windowID = Id;
    Focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    struct Case {
        const char* Name;
        bool OwnPressFollows; // else Alt was held before the focus came
        std::vector<std::string> Seen;
    };
    const Case Cases[] = {
        {"pressed after Page Up", true, {"PageUp", "alt+Alt", "alt+Up", "up Alt"}},
        {"held before the focus", false, {"alt+Alt", "alt+PageUp", "alt+Up", "up Alt"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        KeysSeen.clear();
        // As SDL reports a focus read late: the keyboard's state (Alt down)
        // right after the focus, then the keys still on their way.
        Push(Focus);
        Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT));
        Push(Key(SDL_KEYDOWN, SDL_SCANCODE_PAGEUP));
        Push(Key(SDL_KEYUP, SDL_SCANCODE_PAGEUP));
        if (C.OwnPressFollows) Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, true));
        Push(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
        Push(Key(SDL_KEYUP, SDL_SCANCODE_UP));
        Push(Key(SDL_KEYUP, SDL_SCANCODE_LALT));
        Pump();
        EXPECT_EQ(KeysSeen, C.Seen);
    }
    DestroyWindow(Window);
}

TEST_F(SdlFocusKeys, APopUpShownWithoutActivationWhileAltIsHeldLetsGoOfNothing) {
    // On a desktop without a window manager every window mapped takes the X
    // focus; the pop-up must give it back so that no key is let go of (a
    // drop-down opened with Alt+Down would get a plain Down).
    HWND Form = nullptr;
    std::string FormId;
    ASSERT_NO_FATAL_FAILURE(ShowFocusedForm(u"SdlFocusKeys", "keys form", 200, 120, Form, FormId));
    ASSERT_EQ(Tool({"xdotool", "keydown", "alt"}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        Pump();
        return !KeysSeen.empty();
    }));
    std::vector<HWND> PopUps;
    for (int i = 0; i < 3; ++i) {
        // A tip, a list and a frame around an editor: shown, hidden and shown again.
        const DWORD ExStyle =
            WS_EX_NOACTIVATE | WS_EX_TOPMOST | (i == 2 ? DWORD(WS_EX_TOOLWINDOW) : DWORD(0));
        HWND PopUp =
            CreateWindowEx(ExStyle, u"SdlFocusKeys", u"pop-up", WS_POPUP, 40 + 30 * i, 60, 60, 40, Form);
        PopUps.push_back(PopUp);
        ShowWindow(PopUp, SW_SHOWNOACTIVATE);
        Pump();
        ShowWindow(PopUp, SW_HIDE);
        Pump();
        ShowWindow(PopUp, SW_SHOWNOACTIVATE);
        Pump();
    }
    EXPECT_EQ(FocusWindow(), FormId);
    ASSERT_EQ(Tool({"xdotool", "key", "Down", "keyup", "alt"}), 0);
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        Pump();
        return !KeysSeen.empty() && KeysSeen.back() == "up Alt";
    }));
    EXPECT_EQ(KeysSeen, (std::vector<std::string>{"alt+Alt", "alt+Down", "up Alt"}));
    for (HWND PopUp : PopUps)
        DestroyWindow(PopUp);
    DestroyWindow(Form);
}
