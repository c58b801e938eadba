// The end of a session: an end signal the GUI thread takes late, while it
// keeps what the user has not saved, does not end the process under it.

#include "windowing/EndSignals.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

// The GUI thread took the end request late and is keeping the values when
// the deadline of the signal falls due (here the signal comes during the
// keeping, which takes longer than the deadline).
[[noreturn]] void EndWhileKeeping() {
    WatchEndSignals();
    EndAtOnceWhenTheSessionEnds([] {
        std::raise(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        std::fputs("kept\n", stderr);
        std::fflush(stderr);
    });
    EndForTheSession(0);
}

void Say(const char* Line) {
    std::fputs(Line, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The components' keeps alongside the program's: the program's first, then
// those registered, newest first; one forgotten or gone is not run, a moved
// one runs once, a failing one is told and the others run; an end asked for
// while keeping (the display found lost meanwhile) runs none again.
[[noreturn]] void EndWithKeeps() {
    WatchEndSignals();
    EndAtOnceWhenTheSessionEnds([] { Say("program"); });
    TEndKeep Again([] {
        Say("again");
        EndForTheSession(3);
    });
    TEndKeep First([] { Say("first"); });
    TEndKeep Forgotten([] { Say("forgotten"); });
    {
        TEndKeep Gone([] { Say("gone"); });
    }
    TEndKeep Failing([] { throw std::runtime_error("the store is read-only"); });
    TEndKeep Odd([] { throw 42; });
    TEndKeep MovedFrom([] { Say("moved"); });
    TEndKeep Moved = std::move(MovedFrom);
    TEndKeep Replaced([] { Say("replaced"); });
    Replaced = TEndKeep([] { Say("replacing"); });
    TEndKeep Later([] { Say("later"); });
    Forgotten.Forget();
    EndForTheSession(0);
}

} // namespace

TEST(EndSignals, AnEndRunsEachLivingKeepOnceAndTellsTheFailingOnes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndWithKeeps(), ::testing::ExitedWithCode(3),
                "^program\nlater\nreplacing\nmoved\nNot kept at the end: an unknown failure\n"
                "Not kept at the end: the store is read-only\nfirst\nagain\n$");
}

TEST(EndSignals, AnEndWaitsForTheValuesBeingKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndWhileKeeping(), ::testing::ExitedWithCode(0), "kept");
}
