// A signal handler may do almost nothing: it writes a byte to a pipe, and a
// thread of its own reads it and posts the request (posting may be done from
// any thread, and wakes the GUI thread's wait).

#include "windowing/EndSignals.h"

#include "os/AbruptEnd.h"
#include "windowing/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// How long the GUI thread has to take an end request before the process is
// ended without it (it may wait in a call that takes no messages).
constexpr int RequestTakenMilliseconds = 2000;
// How long such an end waits for the GUI thread that took the request late
// and is keeping the unsaved values (a file written and flushed).
constexpr int KeepingMilliseconds = 3000;

int SignalPipe[2] = {-1, -1};
std::thread::id GuiThread;
std::atomic<bool> AtOnce{false};
std::atomic<int> RequestedStatus{0};

std::function<void()>& Keep() {
    // Never destroyed: a session may end while static destructors run.
    static auto* Saved = new std::function<void()>;
    return *Saved;
}

// A component's keep, and whether its failure was told as the loop ended.
struct TRegisteredKeep {
    std::function<void()> Keep;
    bool FailureTold = false;
};

// The components' keeps by the order of their registration.
std::timed_mutex KeepsGuard;
std::uint64_t LastKeep = 0;

std::map<std::uint64_t, TRegisteredKeep>& Keeps() {
    static auto* Registered = new std::map<std::uint64_t, TRegisteredKeep>;
    return *Registered;
}

void ReportKeepFailure(const char* What) {
    const std::string Line = std::string("Not kept at the end: ") + What + "\n";
    [[maybe_unused]] auto Written = write(STDERR_FILENO, Line.data(), Line.size());
}

// A failing keep is told and the end goes on: what it held is lost with the
// session, the others are still kept.
void RunKeep(const std::function<void()>& Keep) {
    try {
        Keep();
    } catch (const std::exception& E) {
        ReportKeepFailure(E.what());
    } catch (...) {
        ReportKeepFailure("an unknown failure");
    }
}

void RunAllKeeps() {
    if (Keep()) RunKeep(Keep());
    std::vector<std::function<void()>> Run;
    {
        // A thread the end interrupted may hold the list: a bounded wait.
        std::unique_lock Lock(KeepsGuard, std::defer_lock);
        if (Lock.try_lock_for(std::chrono::seconds(1))) {
            for (auto Each = Keeps().rbegin(); Each != Keeps().rend(); ++Each)
                Run.push_back(Each->second.Keep);
        } else {
            ReportKeepFailure("the components' keeps could not be reached");
        }
    }
    for (const auto& Each : Run)
        RunKeep(Each);
}

void OnEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request that is not handled yet.
    [[maybe_unused]] auto written = write(SignalPipe[1], &byte, 1);
    errno = saved;
}

bool ReadRequest() {
    char byte;
    while (true) {
        ssize_t n = read(SignalPipe[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

void PostRequests() {
    while (ReadRequest()) {
        if (AtOnce || RequestedStatus != 0) {
            // The GUI thread ends the process when it takes the request. The
            // deadline runs apart from the posting, which may have to wait
            // for the GUI thread.
            static std::once_flag Deadline;
            std::call_once(Deadline, [] {
                std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(RequestTakenMilliseconds));
                    EndForTheSession(RequestedStatus);
                }).detach();
            });
        }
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
        GuiThread = std::this_thread::get_id();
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
        // A program started to outlive its terminal (nohup) keeps ignoring
        // the hangup.
        struct sigaction hangup {};
        if (sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN)
            sigaction(SIGHUP, &action, nullptr);
    });
}

void EndAtOnceWhenTheSessionEnds(std::function<void()> keep) {
    Keep() = std::move(keep);
    AtOnce = true;
}

void RequestEndForTheSession(int status) {
    for (int Old = RequestedStatus; Old < status && !RequestedStatus.compare_exchange_weak(Old, status);) {
    }
    // Before the signals are watched no one would take the request.
    if (SignalPipe[1] < 0) {
        if (AtOnce || status != 0) EndForTheSession(std::max(status, 1));
        return;
    }
    OnEndSignal(0);
}

int EndRequestStatus() {
    return RequestedStatus;
}

bool EndsAtOnceWhenTheSessionEnds() {
    return AtOnce;
}

bool EndRequestedEndsAtOnce() {
    return AtOnce || RequestedStatus != 0;
}

void EndForTheSession(int status) {
    // Only the GUI thread may read the windows' state; another thread ends
    // without it (the GUI thread did not answer), but not while the GUI
    // thread is writing what the user has not saved: that thread ends the
    // process once it is written, and the wait has its bound.
    enum { Open, Keeping, EndedElsewhere };
    static std::atomic<int> State{Open};
    int Expected = Open;
    if (std::this_thread::get_id() == GuiThread) {
        if (State.compare_exchange_strong(Expected, Keeping)) RunAllKeeps();
    } else if (!State.compare_exchange_strong(Expected, EndedElsewhere)) {
        const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(KeepingMilliseconds);
        while (State == Keeping && std::chrono::steady_clock::now() < Until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    os::EndAbruptly(status);
}

void RunKeepsAsTheLoopEnds(const std::function<void()>& Report) {
    std::vector<std::uint64_t> Ids;
    {
        const std::lock_guard Lock(KeepsGuard);
        for (auto Each = Keeps().rbegin(); Each != Keeps().rend(); ++Each)
            Ids.push_back(Each->first);
    }
    for (const std::uint64_t Id : Ids) {
        // A component freed while an earlier failure was being told (its
        // box runs the messages) has taken its keep back: it is not run.
        std::function<void()> Keep;
        {
            const std::lock_guard Lock(KeepsGuard);
            const auto Found = Keeps().find(Id);
            if (Found == Keeps().end()) continue;
            Keep = Found->second.Keep;
        }
        try {
            Keep();
        } catch (...) {
            {
                const std::lock_guard Lock(KeepsGuard);
                if (const auto Found = Keeps().find(Id); Found != Keeps().end())
                    Found->second.FailureTold = true;
            }
            Report();
        }
    }
}

TEndKeep::TEndKeep(std::function<void()> keep) {
    const std::lock_guard Lock(KeepsGuard);
    FId = ++LastKeep;
    Keeps().emplace(FId, TRegisteredKeep{std::move(keep)});
}

TEndKeep& TEndKeep::operator=(TEndKeep&& other) noexcept {
    if (this != &other) {
        Forget();
        FId = other.FId;
        other.FId = 0;
    }
    return *this;
}

void TEndKeep::Forget() {
    if (!FId) return;
    const std::lock_guard Lock(KeepsGuard);
    Keeps().erase(FId);
    FId = 0;
}

void TEndKeep::KeepAndForget() {
    if (!FId) return;
    TRegisteredKeep Registered;
    {
        const std::lock_guard Lock(KeepsGuard);
        const auto Found = Keeps().find(FId);
        if (Found != Keeps().end()) {
            Registered = std::move(Found->second);
            Keeps().erase(Found);
        }
        FId = 0;
    }
    if (!Registered.Keep) return;
    try {
        Registered.Keep();
    } catch (...) {
        // The user was told as the loop ended that this could not be kept.
        if (!Registered.FailureTold) throw;
    }
}
