/*
 * Gathers the failures of a series of steps so that those not raised are still reported. A
 * TEveryStep links itself into a per-thread chain; Rethrow raises the first failure kept and hands
 * the others to the enclosing object, and the destructor hands on whatever is left. With no
 * enclosing object, failures go to the teller that was set, or else to standard error.
 */
#include "rtl/EveryStep.h"

#include "rtl/Encoding.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace {

// The innermost TEveryStep living on this thread.
thread_local TEveryStep* Innermost = nullptr;

std::atomic<TUntoldFailureTeller> Teller{nullptr};

void TellOnStandardError(const std::exception_ptr& Failure) noexcept {
    std::string Line;
    try {
        Line = std::string(program_invocation_short_name) + ": " + FailureText(Failure) + "\n";
    } catch (...) {
        Line = std::string(program_invocation_short_name) + ": a failure that could not be described\n";
    }
    [[maybe_unused]] auto Written = write(STDERR_FILENO, Line.data(), Line.size());
}

} // namespace

// Objects must end in the reverse order of their making and on the same thread, since the
// destructor simply puts FEnclosing back as the innermost.
TEveryStep::TEveryStep() : FEnclosing(std::exchange(Innermost, this)) {}

TEveryStep::~TEveryStep() {
    Innermost = FEnclosing;
    try {
        KeepPassedOn();
        PassOn(std::exchange(FFailures, {}));
    } catch (...) {
        // Out of memory for the list: each left is told here.
        for (const auto* Left : {&FFailures, &FPassedOn})
            for (const std::exception_ptr& Failure : *Left)
                TellUntoldFailure(Failure);
    }
}

void TEveryStep::Keep(const std::exception_ptr& Failure) {
    // One passed on by an inner TEveryStep and raised again here is kept once.
    if (std::find(FFailures.begin(), FFailures.end(), Failure) == FFailures.end())
        FFailures.push_back(Failure);
}

void TEveryStep::KeepPassedOn() {
    for (std::exception_ptr& Failure : std::exchange(FPassedOn, {}))
        Keep(Failure);
}

void TEveryStep::Rethrow() {
    KeepPassedOn();
    if (FFailures.empty()) return;
    // The list is emptied before the throw, so the destructor that runs afterwards does not pass
    // First on as well.
    std::vector<std::exception_ptr> Failures = std::exchange(FFailures, {});
    const std::exception_ptr First = Failures.front();
    Failures.erase(Failures.begin());
    PassOn(std::move(Failures));
    std::rethrow_exception(First);
}

std::vector<std::exception_ptr> TEveryStep::TakeFailures() {
    KeepPassedOn();
    return std::exchange(FFailures, {});
}

void TEveryStep::PassOn(std::vector<std::exception_ptr> Failures) {
    if (FEnclosing) {
        FEnclosing->FPassedOn.insert(FEnclosing->FPassedOn.end(), Failures.begin(), Failures.end());
        return;
    }
    for (const std::exception_ptr& Failure : Failures)
        TellUntoldFailure(Failure);
}

TUntoldFailureTeller SetUntoldFailureTeller(TUntoldFailureTeller NewTeller) {
    return Teller.exchange(NewTeller);
}

void TellUntoldFailure(const std::exception_ptr& Failure) noexcept {
    // Only a teller that answers true ends the matter; false or an exception from it leads on to
    // standard error.
    if (TUntoldFailureTeller Set = Teller.load()) {
        try {
            if (Set(Failure)) return;
        } catch (...) {
        }
    }
    TellOnStandardError(Failure);
}

std::string FailureText(const std::exception_ptr& Failure) {
    try {
        // Failure must not be null: rethrowing it is how its type is found.
        std::rethrow_exception(Failure);
    } catch (const Exception& E) {
        return Utf8(E.Message());
    } catch (const std::exception& E) {
        return E.what();
    } catch (...) {
        return "an unknown failure";
    }
}
