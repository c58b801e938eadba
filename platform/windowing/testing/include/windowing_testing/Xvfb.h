#pragma once
// Test support for programs run on a virtual X server: a server on a display
// it picks itself, optionally with a window manager (openbox) managing it,
// child processes whose output a test reads line by line, X tools run
// against the display, and screenshots read as pixels.
//
// Every wait is generous (a loaded 2-core machine running the sanitizer
// build); a test never depends on how fast something happens.

#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace xvfb {

// How long a test waits for the server, for a program's first line and for
// each line after it.
constexpr int ReadinessMilliseconds = 120000;

// Asks `condition` every 50 ms until it holds, for as long as a loaded
// machine may need; answers whether it came to hold.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = ReadinessMilliseconds);

// A program started by a test. Its standard output is readable line by line
// when captured; standard error goes nowhere. A process still running when
// this goes away is ended and reaped.
class TChildProcess {
public:
    TChildProcess() = default;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;
    TChildProcess(TChildProcess&& other) noexcept;
    TChildProcess& operator=(TChildProcess&& other) noexcept;
    ~TChildProcess();

    // Starts `args` (found on the path when not a path) with `environment`
    // entries ("NAME=value") added to or replacing this process's own.
    static TChildProcess Start(const std::vector<std::string>& args,
                               const std::vector<std::string>& environment = {}, bool captureOutput = false);

    bool Started() const { return FPid > 0; }
    pid_t Pid() const { return FPid; }
    // The next line of output, without its newline, within `milliseconds`;
    // empty when none came (or output ended) in time.
    std::string ReadLine(int milliseconds = ReadinessMilliseconds);
    // Reads lines until one equals `wanted` and answers it; answers the last
    // line read when it never came (output ended or a wait ran out).
    std::string WaitForLine(const std::string& wanted, int milliseconds = ReadinessMilliseconds);
    // All output up to its end, within `milliseconds`.
    std::string ReadAll(int milliseconds = ReadinessMilliseconds);
    // Whether the process is still running (not yet ended or reaped).
    bool Running();
    // Waits for the end and answers the exit code (-1 when killed by a
    // signal or never started).
    int Wait();
    // Ends the process (SIGTERM) and reaps it.
    void Stop();

private:
    friend class TXvfbServer;
    pid_t FPid = -1;
    int FExitCode = -1; // of a process reaped (-1: killed by a signal or never started)
    int FOutput = -1;
    std::string FPending;
};

// A 24-bit colour read from a screenshot.
struct TRgb {
    int R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TRgb& colour);

// A screenshot of the whole virtual screen.
class TScreenshot {
public:
    explicit TScreenshot(cairo_surface_t* image) : FImage(image) {}
    TScreenshot(const TScreenshot&) = delete;
    TScreenshot& operator=(const TScreenshot&) = delete;
    ~TScreenshot();
    bool Valid() const;
    TRgb Pixel(int x, int y) const;
    cairo_surface_t* Image() const { return FImage; }

private:
    cairo_surface_t* FImage = nullptr;
};

// An Xvfb server on a display number no other server on the machine holds
// (not by its lock file, nor by a socket left to a server whose lock file
// went), tried number after number, so tests running side by side never
// race for one and never reach another test's server. Start answers false
// with the reason in `error` when the server did not come up in time.
class TXvfbServer {
public:
    TXvfbServer() = default;
    TXvfbServer(const TXvfbServer&) = delete;
    TXvfbServer& operator=(const TXvfbServer&) = delete;
    ~TXvfbServer() { Stop(); }

    bool Start(std::string& error, const std::string& screen = "1024x768x24");
    void Stop();
    // ":N" once started.
    const std::string& Display() const { return FDisplay; }

private:
    TChildProcess FServer;
    std::string FDisplay;
};

// The desktops a screen test runs on. Without a window manager every window
// the program maps takes the X focus and stays where the program puts it;
// under openbox (an EWMH window manager, as users have) windows are framed,
// placed, stacked and activated by the manager.
enum class TDesktop { NoWindowManager, Openbox };
// "NoWindowManager" or "Openbox", for the names of parameterised tests.
std::string DesktopName(const ::testing::TestParamInfo<TDesktop>& info);

// openbox managing a display. Start answers once the manager has announced
// itself on the root window (_NET_SUPPORTING_WM_CHECK), or false with the
// reason in `error`.
class TWindowManager {
public:
    bool Start(const std::string& display, std::string& error);
    void Stop() { FProcess.Stop(); }
    bool Running() { return FProcess.Running(); }

private:
    TChildProcess FProcess;
};

// A fixture that starts a server before each test. When the server cannot
// start, the test is skipped on a developer's machine and fails when the
// environment variable CI is set.
class TXvfbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The server's screen, "WIDTHxHEIGHTxDEPTH"; a fixture of another size
    // answers its own.
    virtual std::string ScreenGeometry() const { return "1024x768x24"; }

    const std::string& Display() const { return FServer.Display(); }
    // Starts a program on the virtual display; `environment` entries are
    // added to DISPLAY.
    TChildProcess StartOnDisplay(const std::vector<std::string>& args,
                                 std::vector<std::string> environment = {}, bool captureOutput = true);
    // Runs an X tool (xdotool, import …) against the display to its end and
    // answers its exit code.
    int Tool(const std::vector<std::string>& args);
    // Runs an X tool to its end and answers its output with the trailing
    // newline taken off (empty when it failed).
    std::string ToolOutput(const std::vector<std::string>& args);
    // A screenshot of the root window taken through the X server.
    std::unique_ptr<TScreenshot> Screenshot();
    // The X window that has the keyboard focus, as xdotool names it (a
    // decimal id; empty: none).
    std::string FocusWindow();
    // The first visible X window titled exactly `title`, once there is one
    // (decimal id; empty: none came in time).
    std::string WindowTitled(const std::string& title);
    // Asks a window to close as a window manager's close box does
    // (WM_DELETE_WINDOW); `window` a decimal id.
    bool AskToClose(const std::string& window);
    // Whether a program holds the pointer (a grab: every move and button
    // goes to it alone).
    bool PointerGrabbed();
    // Where the X server has the top-left of `window`'s own area (not its
    // frame); -100000 each when it cannot tell.
    std::pair<int, int> TrueOrigin(const std::string& window);
    bool Viewable(const std::string& window);
    // A window standing in the root window: its id as xwininfo prints it
    // (hex) and its rectangle on the screen.
    struct TRootWindow {
        std::string Id;
        int L = 0, T = 0, R = 0, B = 0;
    };
    // The windows standing in the root window, front first.
    std::vector<TRootWindow> RootWindows();
    // The window standing in the root window that holds `window` (itself, or
    // the manager's frame around it), as a hex id; empty: none.
    std::string TopLevelOf(const std::string& window);
    // Whether `upper` stands above `lower` among the root window's children
    // (ids decimal or hex).
    bool Above(const std::string& upper, const std::string& lower);
    // Starts a compositing manager (xcompmgr) on the display and answers once
    // it composes the screen (_NET_WM_CM_S0 has an owner); false with the
    // reason in `error` when it is not installed or does not come up.
    bool StartCompositor(TChildProcess& compositor, std::string& error);

private:
    TXvfbServer FServer;
};

// A screen test run on each desktop in turn (see XVFB_ON_EVERY_DESKTOP):
// the server, then openbox when the parameter asks for it.
//
//   class GridOnScreen : public xvfb::TDesktopTest {};
//   TEST_P(GridOnScreen, TypingReachesTheGridAfterItsDropDownCloses) { ... }
//   XVFB_ON_EVERY_DESKTOP(GridOnScreen);
class TDesktopTest : public TXvfbTest, public ::testing::WithParamInterface<TDesktop> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool UnderWindowManager() const { return GetParam() != TDesktop::NoWindowManager; }
    // The active top-level window: the manager's _NET_ACTIVE_WINDOW under a
    // window manager, the X focus window without one (decimal id; empty: none).
    std::string ActiveWindow();
    // The manager's stacking order of the windows it manages, bottom first
    // (decimal ids, _NET_CLIENT_LIST_STACKING); empty without a window manager.
    std::vector<std::string> StackingOrder();

private:
    TWindowManager FManager;
};

} // namespace xvfb

// Instantiates the TEST_P tests of `suite` (a TDesktopTest) once without a
// window manager and once under openbox.
#define XVFB_ON_EVERY_DESKTOP(suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(OnDesktop, suite,                                                          \
                             ::testing::Values(xvfb::TDesktop::NoWindowManager, xvfb::TDesktop::Openbox), \
                             xvfb::DesktopName)
