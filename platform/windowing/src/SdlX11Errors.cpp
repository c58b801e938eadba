#include "SdlX11Errors.h"

#include "windowing/EndSignals.h"

#include <X11/Xlib.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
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
// it. The end is requested as an end signal's is.
Display* Watch = nullptr; // open for the program's life

void WatchTheConnection() {
    Watch = XOpenDisplay(nullptr);
    if (!Watch) return;
    const int Fd = ConnectionNumber(Watch);
    std::thread([Fd] {
        pollfd Connection{Fd, POLLIN, 0};
        for (;;) {
            if (poll(&Connection, 1, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            char Byte;
            const ssize_t Read = recv(Fd, &Byte, 1, MSG_DONTWAIT);
            if (Read > 0 || (Read < 0 && (errno == EAGAIN || errno == EINTR))) continue; // unasked bytes
            SayTheDisplayIsLost();
            RequestEndForTheSession(1);
            return;
        }
    }).detach();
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
    struct sigaction BrokenPipe {};
    if (sigaction(SIGPIPE, nullptr, &BrokenPipe) == 0 && BrokenPipe.sa_handler == SIG_DFL) {
        BrokenPipe.sa_handler = NoteBrokenPipe;
        sigemptyset(&BrokenPipe.sa_mask);
        BrokenPipe.sa_flags = SA_RESTART;
        sigaction(SIGPIPE, &BrokenPipe, nullptr);
    }
    XSetIOErrorHandler(EndForLostDisplay);
    static std::once_flag Watching;
    std::call_once(Watching, WatchTheConnection);
}
