// A signal handler may do almost nothing: it writes a byte to a pipe, and a
// thread of its own reads it and posts the request (posting may be done from
// any thread, and wakes the GUI thread's wait).

#include "windowing/EndSignals.h"

#include "windowing/MessageQueue.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request that is not handled yet.
    [[maybe_unused]] auto written = write(SignalPipe[1], &byte, 1);
    errno = saved;
}

void PostRequests() {
    char byte;
    while (true) {
        ssize_t n = read(SignalPipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        winapi::PostThreadMessage(EndRequestMessage(), 0, 0);
    }
}

} // namespace

winapi::UINT EndRequestMessage() {
    static const winapi::UINT Message = winapi::RegisterWindowMessage(u"WindowingEndRequest");
    return Message;
}

void WatchEndSignals() {
    static std::once_flag Once;
    std::call_once(Once, [] {
        EndRequestMessage(); // registered on the GUI thread
        if (pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        // Only the write end may not block the handler; the thread waits.
        fcntl(SignalPipe[0], F_SETFL, fcntl(SignalPipe[0], F_GETFL) & ~O_NONBLOCK);
        std::thread(PostRequests).detach();
        struct sigaction action {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    });
}
