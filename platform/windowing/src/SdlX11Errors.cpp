#include "SdlX11Errors.h"

#include "WindowsThread.h"
#include "windowing/EndSignals.h"

#include <X11/Xlib.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

XErrorHandler PreviousHandler = nullptr;

int LetBadWindowPass(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return PreviousHandler ? PreviousHandler(display, error) : 0;
}

void SayTheDisplayIsLost() {
    // Once: the watch and Xlib may both find the connection gone.
    static std::atomic<bool> Said{false};
    if (Said.exchange(true)) return;
    constexpr const char* Line = "The connection to the display was lost; the program ends.\n";
    [[maybe_unused]] auto Written = write(STDERR_FILENO, Line, std::strlen(Line));
}

int EndForLostDisplay(Display*) {
    SayTheDisplayIsLost();
    EndForTheSession(1);
}

// A connection of its own that asks for nothing, so the server never writes
// to it: when it can be read, the server has gone. Xlib's handler alone is
// not enough: a connection that breaks while SDL waits may be closed without
// it. The end is requested as an end signal's is. The watch lasts while the
// backend uses the display: a display the program has left (its backend
// ended) may go without ending the program.
Display* Watch = nullptr;
int StopWatch[2] = {-1, -1};
std::thread* Watcher = nullptr; // never destroyed while it watches: the program may end meanwhile

void WatchTheConnection() {
    if (Watch) return;
    Watch = XOpenDisplay(nullptr);
    if (!Watch) return;
    if (pipe2(StopWatch, O_CLOEXEC) != 0) {
        XCloseDisplay(Watch);
        Watch = nullptr;
        return;
    }
    const int Fd = ConnectionNumber(Watch);
    const int Stop = StopWatch[0];
    Watcher = new std::thread([Fd, Stop] {
        pollfd Connection[2] = {{Fd, POLLIN, 0}, {Stop, POLLIN, 0}};
        for (;;) {
            if (poll(Connection, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (Connection[1].revents) return;
            char Byte;
            const ssize_t Read = recv(Fd, &Byte, 1, MSG_DONTWAIT);
            if (Read > 0 || (Read < 0 && (errno == EAGAIN || errno == EINTR))) continue; // unasked bytes
            SayTheDisplayIsLost();
            RequestEndForTheSession(1);
            return;
        }
    });
}

} // namespace

void LetVanishedXWindowsPass() {
    // The handler found is the one before ours, unless ours is there
    // already (SDL put it back when it last ended).
    const XErrorHandler Found = XSetErrorHandler(LetBadWindowPass);
    if (Found != LetBadWindowPass) PreviousHandler = Found;
}

// A write to a connection whose server has gone raises SIGPIPE, whose
// default action ends the process at once with a signal's status, before
// Xlib can report the lost display. Caught (not ignored, so the programs it
// starts get the default back), the write fails and Xlib reports it.
namespace {
void NoteBrokenPipe(int) {}
} // namespace

void EndWhenTheDisplayIsLost() {
    // Xlib's handler may run on any thread that uses a connection (SDL's
    // wake-up is sent from the posting thread): the keeps run on this one.
    MarkTheWindowsThread();
    struct sigaction BrokenPipe {};
    if (sigaction(SIGPIPE, nullptr, &BrokenPipe) == 0 && BrokenPipe.sa_handler == SIG_DFL) {
        BrokenPipe.sa_handler = NoteBrokenPipe;
        sigemptyset(&BrokenPipe.sa_mask);
        BrokenPipe.sa_flags = SA_RESTART;
        sigaction(SIGPIPE, &BrokenPipe, nullptr);
    }
    XSetIOErrorHandler(EndForLostDisplay);
    WatchTheConnection();
}

void StopWatchingTheDisplay() {
    if (!Watch) return;
    const char Byte = 1;
    [[maybe_unused]] auto Written = write(StopWatch[1], &Byte, 1);
    Watcher->join();
    delete Watcher;
    Watcher = nullptr;
    close(StopWatch[0]);
    close(StopWatch[1]);
    StopWatch[0] = StopWatch[1] = -1;
    XCloseDisplay(Watch);
    Watch = nullptr;
}
