#include "windowing_testing/Xvfb.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace xvfb {

namespace detail {
bool SendDeleteWindow(const std::string& display, unsigned long window);
bool CompositorOwnsScreen(const std::string& display);
bool PointerGrabbed(const std::string& display);
// Maps a window and answers once the window manager has framed it (false
// when it did not within `milliseconds`); the window is gone again after.
bool ManagerFramesAWindow(const std::string& display, int milliseconds);
}

namespace {

// The name part of "NAME=value", with its '='.
std::string NameOf(const std::string& entry) {
    auto equals = entry.find('=');
    return equals == std::string::npos ? entry : entry.substr(0, equals + 1);
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged(extra);
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const auto& added : extra)
            if (NameOf(entry) == NameOf(added)) replaced = true;
        if (!replaced) merged.push_back(entry);
    }
    return merged;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const auto& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Starts a process; `keepOpen` is a descriptor the child inherits under the
// same number (-1: none).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int outputTo,
            int keepOpen) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputTo >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputTo, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (keepOpen >= 0) posix_spawn_file_actions_adddup2(&actions, keepOpen, keepOpen); // clears close-on-exec
    auto argv = Pointers(args);
    auto merged = MergedEnvironment(environment);
    auto envp = Pointers(merged);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reads one line from `fd` into `pending` within `milliseconds`.
bool ReadLineFrom(int fd, std::string& pending, int milliseconds, std::string& line) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        auto newline = pending.find('\n');
        if (newline != std::string::npos) {
            line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            return true;
        }
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[512];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending.append(buffer, size_t(n));
    }
}

} // namespace

TChildProcess::TChildProcess(TChildProcess&& other) noexcept
    : FPid(other.FPid), FExitCode(other.FExitCode), FOutput(other.FOutput),
      FPending(std::move(other.FPending)) {
    other.FPid = -1;
    other.FOutput = -1;
}

TChildProcess& TChildProcess::operator=(TChildProcess&& other) noexcept {
    if (this != &other) {
        Stop();
        FPid = other.FPid;
        FExitCode = other.FExitCode;
        FOutput = other.FOutput;
        FPending = std::move(other.FPending);
        other.FPid = -1;
        other.FOutput = -1;
    }
    return *this;
}

TChildProcess::~TChildProcess() {
    Stop();
}

TChildProcess TChildProcess::Start(const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment, bool captureOutput) {
    TChildProcess child;
    if (args.empty()) return child;
    int ends[2] = {-1, -1};
    if (captureOutput && pipe2(ends, O_CLOEXEC) != 0) return child;
    child.FPid = Spawn(args, environment, captureOutput ? ends[1] : -1, -1);
    if (captureOutput) {
        close(ends[1]);
        child.FOutput = ends[0];
    }
    return child;
}

std::string TChildProcess::ReadLine(int milliseconds) {
    std::string line;
    return ReadLineFrom(FOutput, FPending, milliseconds, line) ? line : std::string();
}

std::string TChildProcess::WaitForLine(const std::string& wanted, int milliseconds) {
    std::string line;
    for (std::string next; ReadLineFrom(FOutput, FPending, milliseconds, next);) {
        line = next;
        if (line == wanted) break;
    }
    return line;
}

std::string TChildProcess::ReadAll(int milliseconds) {
    std::string all;
    for (std::string line; ReadLineFrom(FOutput, FPending, milliseconds, line);)
        all += line + "\n";
    return all + FPending;
}

bool TChildProcess::Running() {
    if (FPid <= 0) return false;
    int status = 0;
    pid_t done = waitpid(FPid, &status, WNOHANG);
    if (done == 0) return true;
    // Reaped here: Wait answers the code kept.
    FExitCode = done == FPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    FPid = -1;
    return false;
}

int TChildProcess::Wait() {
    if (FPid > 0) {
        int status = 0;
        pid_t done;
        do
            done = waitpid(FPid, &status, 0);
        while (done < 0 && errno == EINTR);
        FPid = -1;
        FExitCode = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FOutput >= 0) {
        close(FOutput);
        FOutput = -1;
    }
    return FExitCode;
}

void TChildProcess::Stop() {
    if (FPid > 0) {
        // A child that lets the end request go unanswered (an X server seen
        // asleep on a loaded machine) is ended for good after a generous
        // while, so that no test hangs in its clean-up.
        kill(FPid, SIGTERM);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Running() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (FPid > 0) kill(FPid, SIGKILL);
        Wait();
    }
    if (FOutput >= 0) {
        close(FOutput);
        FOutput = -1;
    }
}

std::ostream& operator<<(std::ostream& out, const TRgb& colour) {
    return out << "rgb(" << colour.R << "," << colour.G << "," << colour.B << ")";
}

TScreenshot::~TScreenshot() {
    if (FImage) cairo_surface_destroy(FImage);
}

bool TScreenshot::Valid() const {
    return FImage && cairo_surface_status(FImage) == CAIRO_STATUS_SUCCESS;
}

TRgb TScreenshot::Pixel(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= cairo_image_surface_get_width(FImage) ||
        y >= cairo_image_surface_get_height(FImage))
        return {-1, -1, -1};
    cairo_surface_flush(FImage);
    const auto* row = cairo_image_surface_get_data(FImage) + y * cairo_image_surface_get_stride(FImage);
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

namespace {

// The display numbers X servers on this machine hold: by a lock file, a
// socket file or an abstract socket. A server whose lock file went (another
// server that took its number over removed it when it ended) still holds
// its abstract socket, which clients reach first: a server started on that
// number would never see a client, and the clients would reach the other
// server (one with its own window manager, or refusing them).
std::set<int> DisplaysInUse() {
    std::set<int> used;
    const std::string prefix = "/tmp/.X11-unix/X";
    std::ifstream sockets("/proc/net/unix");
    for (std::string line; std::getline(sockets, line);) {
        const size_t at = line.find(prefix);
        if (at != std::string::npos) used.insert(std::atoi(line.c_str() + at + prefix.size()));
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".X", 0) == 0 && name.size() > 7 && name.compare(name.size() - 5, 5, "-lock") == 0)
            used.insert(std::atoi(name.c_str() + 2));
    }
    for (const auto& entry : std::filesystem::directory_iterator("/tmp/.X11-unix", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 1 && name[0] == 'X') used.insert(std::atoi(name.c_str() + 1));
    }
    return used;
}

} // namespace

bool TXvfbServer::Start(std::string& error, const std::string& screen) {
    Stop();
    // Numbers from 1000 on, away from the ones people pick by hand, each
    // server of each test process starting at a place of its own (a client
    // of a server just ended never meets its successor); a number another
    // server takes meanwhile makes this one end at once, and the next is
    // tried.
    static int started = 0; // servers this process started: each takes a number of its own
    const int first = 1000 + int((getpid() * 7 + started++ * 13) % 4000);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const std::set<int> used = DisplaysInUse();
        int number = first + attempt;
        while (used.count(number)) ++number;
        // The server writes the display number, followed by a newline, to
        // this pipe once it accepts connections.
        int ends[2] = {-1, -1};
        if (pipe2(ends, O_CLOEXEC) != 0) {
            error = "no pipe for -displayfd";
            return false;
        }
        // Without -noreset the server starts over each time its last client
        // goes (a tool asking once, a probe), and refuses connections while
        // it does: a window manager or compositor started then could not
        // open the display.
        std::vector<std::string> args = {"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(ends[1]),
                                         "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        // Spawned directly to hand the pipe's write end over under its number.
        pid_t pid = Spawn(args, {}, -1, ends[1]);
        close(ends[1]);
        if (pid <= 0) {
            close(ends[0]);
            error = "Xvfb could not be started (is it installed?)";
            return false;
        }
        FServer.FPid = pid; // ended with this object
        std::string pending, reported;
        const bool ready = ReadLineFrom(ends[0], pending, ReadinessMilliseconds, reported);
        close(ends[0]);
        if (ready && reported == std::to_string(number)) {
            FDisplay = ":" + reported;
            return true;
        }
        const bool ended = !FServer.Running();
        Stop();
        if (!ended) {
            error = "Xvfb did not report a display within " + std::to_string(ReadinessMilliseconds / 1000) + " s";
            return false;
        }
    }
    error = "Xvfb found no free display number";
    return false;
}

void TXvfbServer::Stop() {
    FServer.Stop();
    FDisplay.clear();
}

std::string DesktopName(const ::testing::TestParamInfo<TDesktop>& info) {
    return info.param == TDesktop::Openbox ? "Openbox" : "NoWindowManager";
}

bool TWindowManager::Start(const std::string& display, std::string& error) {
    // No session manager to talk to; the user's own configuration, when
    // there is one, is as good as the installed one.
    FProcess = TChildProcess::Start({"openbox", "--sm-disable"}, {"DISPLAY=" + display}, false);
    if (!FProcess.Started()) {
        error = "openbox could not be started (is it installed?)";
        return false;
    }
    // The manager announces itself with a check window on the root window
    // once it manages the screen.
    bool announced = WaitUntil([&] {
        if (!FProcess.Running()) return true;
        auto query = TChildProcess::Start({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"},
                                          {"DISPLAY=" + display}, true);
        return query.ReadAll().find("window id") != std::string::npos;
    });
    if (!FProcess.Running()) {
        error = "openbox ended before it managed the screen";
        return false;
    }
    // The announcement comes early in the manager's start: a window mapped
    // before the start is over may never be managed. A window it frames
    // shows it handles requests.
    if (announced) announced = detail::ManagerFramesAWindow(display, ReadinessMilliseconds);
    if (!announced) {
        Stop();
        error = "openbox did not manage the screen within " + std::to_string(ReadinessMilliseconds / 1000) +
                " s";
        return false;
    }
    return true;
}

void TXvfbTest::SetUp() {
    std::string error;
    if (FServer.Start(error, ScreenGeometry())) return;
    if (std::getenv("CI")) FAIL() << error;
    GTEST_SKIP() << error;
}

void TXvfbTest::TearDown() {
    FServer.Stop();
}

TChildProcess TXvfbTest::StartOnDisplay(const std::vector<std::string>& args,
                                        std::vector<std::string> environment, bool captureOutput) {
    environment.push_back("DISPLAY=" + Display());
    return TChildProcess::Start(args, environment, captureOutput);
}

int TXvfbTest::Tool(const std::vector<std::string>& args) {
    TChildProcess tool = TChildProcess::Start(args, {"DISPLAY=" + Display()}, false);
    return tool.Wait();
}

std::string TXvfbTest::ToolOutput(const std::vector<std::string>& args) {
    TChildProcess tool = TChildProcess::Start(args, {"DISPLAY=" + Display()}, true);
    std::string output = tool.ReadAll();
    if (tool.Wait() != 0) return std::string();
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string TXvfbTest::FocusWindow() {
    return ToolOutput({"xdotool", "getwindowfocus"});
}

std::pair<int, int> TXvfbTest::TrueOrigin(const std::string& window) {
    std::istringstream info(ToolOutput({"xwininfo", "-id", window}));
    int x = -100000, y = -100000;
    for (std::string line; std::getline(info, line);) {
        std::sscanf(line.c_str(), " Absolute upper-left X: %d", &x);
        std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &y);
    }
    return {x, y};
}

bool TXvfbTest::Viewable(const std::string& window) {
    return ToolOutput({"xwininfo", "-id", window}).find("IsViewable") != std::string::npos;
}

std::vector<TXvfbTest::TRootWindow> TXvfbTest::RootWindows() {
    std::istringstream tree(ToolOutput({"xwininfo", "-root", "-children"}));
    std::vector<TRootWindow> windows;
    for (std::string line; std::getline(tree, line);) {
        char id[32] = {};
        if (std::sscanf(line.c_str(), " %31s", id) != 1 || std::string(id).rfind("0x", 0) != 0) continue;
        const size_t geometry = line.rfind(')');
        int w = 0, h = 0, x = 0, y = 0;
        if (geometry == std::string::npos ||
            std::sscanf(line.c_str() + geometry + 1, " %dx%d%*[+-]%*d%*[+-]%*d %d%d", &w, &h, &x, &y) != 4)
            continue;
        windows.push_back({id, x, y, x + w, y + h});
    }
    return windows;
}

std::string TXvfbTest::TopLevelOf(const std::string& window) {
    std::string at = window;
    for (int depth = 0; depth < 8; ++depth) {
        std::istringstream tree(ToolOutput({"xwininfo", "-tree", "-id", at}));
        std::string self, parent;
        bool parentIsRoot = false;
        for (std::string line; std::getline(tree, line);) {
            char id[32] = {};
            if (std::sscanf(line.c_str(), "xwininfo: Window id: %31s", id) == 1) self = id;
            if (std::sscanf(line.c_str(), " Parent window id: %31s", id) == 1) {
                parent = id;
                parentIsRoot = line.find("(the root window)") != std::string::npos;
            }
        }
        if (self.empty() || parent.empty()) return {};
        if (parentIsRoot) return self;
        at = parent;
    }
    return {};
}

bool TXvfbTest::Above(const std::string& upper, const std::string& lower) {
    const auto windows = RootWindows();
    const auto indexOf = [&](const std::string& id) {
        const unsigned long wanted = std::strtoul(id.c_str(), nullptr, 0);
        for (size_t i = 0; i < windows.size(); ++i)
            if (std::strtoul(windows[i].Id.c_str(), nullptr, 16) == wanted) return long(i);
        return -1L;
    };
    const long u = indexOf(upper), l = indexOf(lower);
    return u != -1 && l != -1 && u < l;
}

std::string TXvfbTest::WindowTitled(const std::string& title) {
    std::string found;
    WaitUntil([&] {
        found = ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
        found = found.substr(0, found.find('\n'));
        return !found.empty();
    });
    return found;
}

bool TXvfbTest::AskToClose(const std::string& window) {
    return detail::SendDeleteWindow(Display(), std::stoul(window));
}

bool TXvfbTest::PointerGrabbed() {
    return detail::PointerGrabbed(Display());
}

bool TXvfbTest::StartCompositor(TChildProcess& compositor, std::string& error) {
    if (ToolOutput({"sh", "-c", "command -v xcompmgr"}).empty()) return error = "xcompmgr is not installed", false;
    // Its standard error goes to a file, so a failure says why. One that
    // ended before it composed the screen is started once more.
    char errors[] = "/tmp/vandrel-xcompmgr-XXXXXX";
    const int errorFile = mkstemp(errors);
    if (errorFile < 0) return error = "no file for xcompmgr's errors", false;
    close(errorFile);
    error.clear();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        compositor = StartOnDisplay({"sh", "-c", std::string("exec xcompmgr 2>>") + errors}, {}, false);
        const bool composes =
            WaitUntil([&] { return detail::CompositorOwnsScreen(Display()) || !compositor.Running(); }) &&
            detail::CompositorOwnsScreen(Display());
        if (composes) {
            std::filesystem::remove(errors);
            return true;
        }
        const bool ended = !compositor.Running();
        if (!ended) compositor.Stop();
        const int status = compositor.Wait();
        error += "xcompmgr (attempt " + std::to_string(attempt) + ") " +
                 (ended ? "ended with status " + std::to_string(status)
                        : std::string("did not compose the screen in time")) +
                 "; ";
        if (!ended) break;
    }
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    std::filesystem::remove(errors);
    error += "its standard error: \"" + text.str() + "\"";
    return false;
}

void TDesktopTest::SetUp() {
    TXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !UnderWindowManager()) return;
    std::string error;
    if (FManager.Start(Display(), error)) return;
    if (std::getenv("CI")) FAIL() << error;
    GTEST_SKIP() << error;
}

void TDesktopTest::TearDown() {
    FManager.Stop();
    TXvfbTest::TearDown();
}

std::string TDesktopTest::ActiveWindow() {
    return UnderWindowManager() ? ToolOutput({"xdotool", "getactivewindow"}) : FocusWindow();
}

std::vector<std::string> TDesktopTest::StackingOrder() {
    std::vector<std::string> order;
    if (!UnderWindowManager()) return order;
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400007, 0x600003"
    std::string text = ToolOutput({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    auto hash = text.find('#');
    if (hash == std::string::npos) return order;
    std::istringstream ids(text.substr(hash + 1));
    for (std::string id; std::getline(ids, id, ',');)
        order.push_back(std::to_string(std::stoul(id, nullptr, 16)));
    return order;
}

std::unique_ptr<TScreenshot> TXvfbTest::Screenshot() {
    auto file = std::filesystem::temp_directory_path() /
                ("xvfb-shot-" + std::to_string(getpid()) + "-" + Display().substr(1) + ".png");
    std::unique_ptr<TScreenshot> shot;
    if (Tool({"import", "-window", "root", file.string()}) == 0)
        shot = std::make_unique<TScreenshot>(cairo_image_surface_create_from_png(file.c_str()));
    else
        shot = std::make_unique<TScreenshot>(nullptr);
    std::error_code ignored; // a missing file is already reported by an invalid shot
    std::filesystem::remove(file, ignored);
    return shot;
}

} // namespace xvfb
