/*
 * Puts each test on a fresh headless backend with a manual clock and records what its windows
 * receive. Create makes windows of one class whose procedure finds the running test through
 * Current, logs the message under the window's name, then offers it to the handler set for that
 * window and finally to DefWindowProc. Pump drives the queue, and Log turns the recorded entries
 * into short texts. SetUp must have run before a window is created, since it registers the class.
 */
#include "WindowingTestSupport.h"

#include "windowing/Input.h"

#include <algorithm>

using namespace winapi;

// Static because a window procedure is a plain function without an object. It is null outside a
// test, and one process can run only one such test at a time.
WindowingTest* WindowingTest::Current = nullptr;

void WindowingTest::SetUp() {
    Headless = &UseHeadlessBackend();
    Clock = std::make_shared<TManualClock>();
    SetWindowClock(Clock);
    Current = this;
    WNDCLASS logging;
    // Without this class style a second quick click would arrive as another WM_LBUTTONDOWN, not as
    // WM_LBUTTONDBLCLK.
    logging.style = CS_DBLCLKS;
    logging.lpfnWndProc = &WindowingTest::Procedure;
    logging.lpszClassName = u"LoggingWindow";
    RegisterClass(logging);
}

void WindowingTest::TearDown() {
    // Comes before Current is cleared, so a message sent while the windows go still finds its
    // test.
    UseHeadlessBackend(); // drops every window of the test
    SetWindowClock(nullptr);
    Current = nullptr;
}

// CreateWindowEx sends messages such as WM_NCCREATE before it returns the handle. Until then the
// name is kept under the null key, where NameOf finds it for a window not yet known; afterwards it
// moves to the real handle.
HWND WindowingTest::Create(const std::string& name, DWORD style, TRect bounds, HWND parent, DWORD exStyle) {
    // The name is known before the first message arrives.
    FNames[nullptr] = name;
    // The title is widened byte by byte, which is right only for ASCII names.
    HWND window = CreateWindowEx(exStyle, u"LoggingWindow", String(name.begin(), name.end()), style,
                                 bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), parent);
    FNames.erase(nullptr);
    FNames[window] = name;
    return window;
}

// Runs until the queue is empty, including messages posted by the handlers it calls. A handler
// that posts a new message every time would keep it from returning.
void WindowingTest::Pump() {
    MSG message;
    while (PeekMessage(message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(message);
        DispatchMessage(message);
    }
}

// Looks for the window's own name, then for the name of a window being created. Outside Create an
// unknown window gives "?" and a null handle gives "null".
std::string WindowingTest::NameOf(HWND window) const {
    auto found = FNames.find(window);
    if (found != FNames.end()) return found->second;
    found = FNames.find(nullptr);
    return window && found != FNames.end() ? found->second : (window ? "?" : "null");
}

// Keeps the order of arrival whatever the order of the filter; a timer message to window w reads
// "w:WM_TIMER".
std::vector<std::string> WindowingTest::Log(const std::vector<UINT>& filter) const {
    std::vector<std::string> result;
    for (const auto& entry : FLog)
        if (filter.empty() || std::find(filter.begin(), filter.end(), entry.Message) != filter.end())
            result.push_back(entry.Window + ":" + MessageName(entry.Message));
    return result;
}

LRESULT WindowingTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowingTest* test = Current;
    if (test) {
        auto named = test->FNames.find(window);
        std::string name = named != test->FNames.end() ? named->second : test->NameOf(window);
        // Logged before the handler runs, so messages the handler sends in turn come after the one
        // that caused them.
        test->FLog.push_back({name, message, wParam, lParam});
        // The handler is called in place in the map, so it must not replace the handler of its own
        // window while it runs.
        auto handler = test->FHandlers.find(window);
        if (handler != test->FHandlers.end())
            if (auto answer = handler->second(window, message, wParam, lParam)) return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

std::string MessageName(UINT message) {
    // Built on the first call and kept, since the log may ask for many names.
    static const std::map<UINT, std::string> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETREDRAW, "WM_SETREDRAW"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
        {WM_NCHITTEST, "WM_NCHITTEST"},
        {WM_NCPAINT, "WM_NCPAINT"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_TIMER, "WM_TIMER"},
        {WM_HSCROLL, "WM_HSCROLL"},
        {WM_VSCROLL, "WM_VSCROLL"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
        {WM_NCMOUSELEAVE, "WM_NCMOUSELEAVE"},
        {WM_MOUSEHOVER, "WM_MOUSEHOVER"},
        {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
        {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"},
        {WM_USER, "WM_USER"},
        {WM_USER + 1, "WM_USER+1"},
        {WM_USER + 2, "WM_USER+2"},
    };
    auto found = names.find(message);
    if (found != names.end()) return found->second;
    // Other messages are given as hexadecimal with at least four digits, so WM_SYSCOMMAND reads
    // 0x0112. The buffer has room for the eight digits a 32-bit number can need.
    return "0x" + [&] {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04X", message);
        return std::string(buffer);
    }();
}
