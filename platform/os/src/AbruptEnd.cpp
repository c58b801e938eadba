#include "os/AbruptEnd.h"

#include <atomic>
#include <csignal>
#include <chrono>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace os {

namespace {

// However long the hooks take, the process has ended after this.
constexpr auto EndDeadline = std::chrono::seconds(3);

std::mutex HooksGuard;

std::vector<std::function<void()>>& Hooks() {
    // Never destroyed: an end may come while static destructors run.
    static auto* List = new std::vector<std::function<void()>>;
    return *List;
}

std::atomic<bool> Ending{false};
thread_local bool EndingOnThisThread = false;

} // namespace

void AtAbruptEnd(std::function<void()> hook) {
    const std::lock_guard Lock(HooksGuard);
    Hooks().push_back(std::move(hook));
}

void EndAbruptly(int status) {
    if (Ending.exchange(true)) {
        // A hook that ends up here again (its own failure) ends at once;
        // another thread waits for the first end.
        if (EndingOnThisThread) _exit(status);
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    EndingOnThisThread = true;
    // A further end signal (a logout sends several) has nothing left to ask.
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP})
        signal(Signal, SIG_IGN);
    try {
        std::thread([status] {
            std::this_thread::sleep_for(EndDeadline);
            _exit(status);
        }).detach();
    } catch (...) {
        // Without a deadline the hooks still have their own bounds.
    }
    std::vector<std::function<void()>> Run;
    {
        // A hook being added while the end starts may be missed; no wait on
        // a lock held by a thread the end interrupted.
        std::unique_lock Lock(HooksGuard, std::try_to_lock);
        if (Lock.owns_lock()) Run = Hooks();
    }
    for (auto Hook = Run.rbegin(); Hook != Run.rend(); ++Hook) {
        try {
            (*Hook)();
        } catch (...) {
            // The end goes on: what this hook held is released by the kernel.
        }
    }
    _exit(status);
}

} // namespace os
