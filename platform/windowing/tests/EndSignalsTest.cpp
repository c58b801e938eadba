// The end of a session: an end signal the GUI thread takes late, while it
// keeps what the user has not saved, does not end the process under it.

#include "windowing/EndSignals.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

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

} // namespace

TEST(EndSignals, AnEndWaitsForTheValuesBeingKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndWhileKeeping(), ::testing::ExitedWithCode(0), "kept");
}
