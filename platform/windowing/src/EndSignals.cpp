// A signal handler may do almost nothing: it writes a byte to a pipe, and a
// thread of its own reads it and posts the request (posting may be done from
// any thread, and wakes the GUI thread's wait).

#include "windowing/EndSignals.h"

#include "WindowsThread.h"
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
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// How long the GUI thread has to take an end before another thread ends the
// process without it (it may wait in a call that takes no messages),
// counted from the first end asked for off the GUI thread.
constexpr int RequestTakenMilliseconds = 2000;
// How long such an end waits for the GUI thread that took the end and is
// keeping the unsaved values (a file written and flushed).
constexpr int KeepingMilliseconds = 3000;

int SignalPipe[2] = {-1, -1};
// The thread of the windows, where an end at once runs the keeps.
std::atomic<std::thread::id> GuiThread;
std::atomic<bool> AtOnce{false};
std::atomic<int> RequestedStatus{0};

// Where the session's end stands: open; the GUI thread running the keeps;
// the keeps run (the process ends now); another thread ending the process
// without them (the GUI thread did not take the end in time).
enum TEndState { Open, Keeping, Kept, EndedElsewhere };
std::atomic<int> State{Open};
// The status the process ends with: the highest any caller asked for.
std::atomic<int> EndStatus{0};

void RaiseTo(std::atomic<int>& Value, int To) {
    for (int Old = Value; Old < To && !Value.compare_exchange_weak(Old, To);) {
    }
}

bool OnGuiThread() {
    return std::this_thread::get_id() == GuiThread.load();
}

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

// The end at once: the keeps it runs, taken once, the next one to run and
// the failures it told. A process has one (it ends with it); it is never
// destroyed, as above.
struct TEndAtOnce {
    std::vector<TRegisteredKeep> Run;
    std::size_t Next = 0;
    std::set<std::string> Told;
};

// Each failure of the end is told once: keeps that fail alike (values kept
// in one store that cannot be written) are told in one line. Only the GUI
// thread tells them.
void ReportKeepFailure(TEndAtOnce& End, const char* What) {
    if (!End.Told.insert(What).second) return;
    const std::string Line = std::string("Not kept at the end: ") + What + "\n";
    [[maybe_unused]] auto Written = write(STDERR_FILENO, Line.data(), Line.size());
}

// A failing keep is told and the end goes on: what it held is lost with the
// session, the others are still kept. A failure the loop's end already told
// (its box may still be up when the end comes) is not told again.
void RunKeep(TEndAtOnce& End, const TRegisteredKeep& Keep) {
    try {
        Keep.Keep();
    } catch (const std::exception& E) {
        if (!Keep.FailureTold) ReportKeepFailure(End, E.what());
    } catch (...) {
        if (!Keep.FailureTold) ReportKeepFailure(End, "an unknown failure");
    }
}

// The program's keep and then the components', newest first, taken once.
void TakeKeepsToRun(TEndAtOnce& End) {
    if (Keep()) End.Run.push_back({Keep()});
    // A thread the end interrupted may hold the list: a bounded wait.
    std::unique_lock Lock(KeepsGuard, std::defer_lock);
    if (Lock.try_lock_for(std::chrono::seconds(1))) {
        for (auto Each = Keeps().rbegin(); Each != Keeps().rend(); ++Each)
            End.Run.push_back(Each->second);
    } else {
        ReportKeepFailure(End, "the components' keeps could not be reached");
    }
}

// Runs each keep once (on the GUI thread). The end may come again on this
// thread inside a keep (Xlib's handler of a lost display, called from a
// keep that used the display): that call goes on with the keeps after it,
// since the one it interrupted never returns; that one is told as not kept.
void RunEachKeepOnce() {
    static TEndAtOnce* End = nullptr;
    if (!End) {
        End = new TEndAtOnce;
        TakeKeepsToRun(*End);
    } else {
        ReportKeepFailure(*End, "the end came again before a keep had finished");
    }
    while (End->Next < End->Run.size())
        RunKeep(*End, End->Run[End->Next++]);
}

// Off the GUI thread: the GUI thread is given its time to take the end (it
// was asked to, or finds the display lost by itself) and to run the keeps;
// only a GUI thread that does not answer leaves the end to this thread.
void WaitForTheGuiThreadToKeep() {
    using Clock = std::chrono::steady_clock;
    static std::atomic<Clock::rep> FirstAsked{0};
    Clock::rep Unset = 0;
    FirstAsked.compare_exchange_strong(Unset, Clock::now().time_since_epoch().count());
    const auto Taken = Clock::time_point(Clock::duration(FirstAsked.load())) +
                       std::chrono::milliseconds(RequestTakenMilliseconds);
    while (State == Open && Clock::now() < Taken)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int Expected = Open;
    if (State.compare_exchange_strong(Expected, EndedElsewhere)) return;
    const auto Until = Clock::now() + std::chrono::milliseconds(KeepingMilliseconds);
    while (State == Keeping && Clock::now() < Until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The GUI thread has kept and ends the process (with a bound of its own).
    while (State == Kept)
        std::this_thread::sleep_for(std::chrono::seconds(1));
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
            // The GUI thread ends the process when it takes the request; a
            // thread of its own ends it if the GUI thread does not (its wait
            // runs apart from the posting, which may have to wait for the
            // GUI thread).
            static std::once_flag Deadline;
            std::call_once(Deadline, [] { std::thread([] { EndForTheSession(RequestedStatus); }).detach(); });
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
        MarkTheWindowsThread();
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

void MarkTheWindowsThread() {
    GuiThread = std::this_thread::get_id();
}

void EndAtOnceWhenTheSessionEnds(std::function<void()> keep) {
    Keep() = std::move(keep);
    AtOnce = true;
}

void RequestEndForTheSession(int status) {
    RaiseTo(RequestedStatus, status);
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
    // Only the GUI thread may read the windows' state and run the keeps,
    // each once, whichever thread or handler finds the end first; nothing
    // ends the process while it runs them (within the bounds above). The
    // process ends with the highest status any of them gave.
    RaiseTo(EndStatus, status);
    if (OnGuiThread()) {
        int Expected = Open;
        if (State.compare_exchange_strong(Expected, Keeping) || Expected == Keeping) {
            RunEachKeepOnce();
            State = Kept;
        }
    } else {
        WaitForTheGuiThreadToKeep();
    }
    os::EndAbruptly(EndStatus);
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
