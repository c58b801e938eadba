// The end of a session: an end signal the GUI thread takes late, while it
// keeps what the user has not saved, does not end the process under it.
// The usual end: the keeps as the loop ends and as their components go.

#include "windowing/EndSignals.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The usual end: as the loop ends each living keep runs, newest first, and
// a failing one is handed to the report; one its component took back
// meanwhile (while an earlier failure was told) does not run. As each
// component is then freed its keep runs once more: a failure the loop's
// end told is not told again, any other reaches the component.
TEST(EndSignals, AFailureToldAsTheLoopEndsIsNotToldAgainAsItsComponentGoes) {
    std::vector<std::string> Ran;
    bool FailsLater = false;
    TEndKeep FailsTwice([&] {
        Ran.push_back("fails twice");
        throw std::runtime_error("read-only");
    });
    TEndKeep FailsOnlyLater([&] {
        Ran.push_back("fails only later");
        if (FailsLater) throw std::runtime_error("gone");
    });
    TEndKeep TakenBack([&] { Ran.push_back("taken back"); });
    TEndKeep FailsFirst([&] {
        Ran.push_back("fails first");
        if (!FailsLater) throw std::runtime_error("busy");
    });
    std::vector<std::string> Told;
    RunKeepsAsTheLoopEnds([&] {
        try {
            throw;
        } catch (const std::exception& E) {
            Told.push_back(E.what());
        }
        TakenBack.Forget();
    });
    EXPECT_EQ(Ran, (std::vector<std::string>{"fails first", "fails only later", "fails twice"}));
    EXPECT_EQ(Told, (std::vector<std::string>{"busy", "read-only"}));
    EXPECT_TRUE(FailsTwice.Registered());

    Ran.clear();
    FailsLater = true;
    EXPECT_NO_THROW(FailsFirst.KeepAndForget());
    EXPECT_THROW(FailsOnlyLater.KeepAndForget(), std::runtime_error);
    EXPECT_NO_THROW(FailsTwice.KeepAndForget());
    EXPECT_NO_THROW(TakenBack.KeepAndForget());
    EXPECT_EQ(Ran, (std::vector<std::string>{"fails first", "fails only later", "fails twice"}));
    for (const TEndKeep* Each : {&FailsFirst, &FailsOnlyLater, &FailsTwice, &TakenBack})
        EXPECT_FALSE(Each->Registered());

    // A keep never run as a loop ended tells its failure to its component.
    TEndKeep Fresh([] { throw std::runtime_error("full"); });
    EXPECT_THROW(Fresh.KeepAndForget(), std::runtime_error);
}
