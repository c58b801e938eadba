// The end of a session: an end signal the GUI thread takes late, while it
// keeps what the user has not saved, does not end the process under it.
// The usual end: the keeps as the loop ends and as their components go.

#include "windowing/EndSignals.h"

#include "windowing/HeadlessBackend.h"
#include "windowing/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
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
// one runs once, a failing one is told and the others run, and another
// failing alike (a store that cannot be written, of two values) is not told
// again; an end asked for while keeping (the display found lost meanwhile)
// runs none again.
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
    TEndKeep FailingAlike([] { throw std::runtime_error("the store is read-only"); });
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
                "Not kept at the end: the store is read-only\nfirst\nagain\n"
                "Not kept at the end: the end came again before a keep had finished\n$");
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

namespace {

// The display is lost while the loop's end tells a failure in its box: the
// end at once runs every keep again, and tells on standard error only the
// failures the box has not told (nor is about to tell: the one it shows).
[[noreturn]] void EndWhileTheLoopsEndTellsAFailure() {
    WatchEndSignals();
    EndAtOnceWhenTheSessionEnds([] { Say("program"); });
    TEndKeep NotYetRun([] { throw std::runtime_error("widths"); });
    TEndKeep Shown([] { throw std::runtime_error("positions"); });
    TEndKeep Kept([] { Say("kept"); });
    TEndKeep ToldBefore([] { throw 7; });
    RunKeepsAsTheLoopEnds([] {
        std::string What = "unknown";
        try {
            throw;
        } catch (const std::exception& E) {
            What = E.what();
        } catch (...) {
        }
        Say(("box " + What).c_str());
        if (What == "positions") EndForTheSession(1);
    });
    std::abort();
}

} // namespace

TEST(EndSignals, AFailureTheLoopsEndToldIsNotToldAgainByAnEndAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(EndWhileTheLoopsEndTellsAFailure(), ::testing::ExitedWithCode(1),
                "^box unknown\nkept\nbox positions\nprogram\nkept\nNot kept at the end: widths\n$");
}

namespace {

// Who finds the session's end: the GUI thread itself, a thread that posts a
// request and meets Xlib's handler of a lost display on its way (SDL's
// wake-up goes over a connection of its own), the deadline thread the
// posting of a request starts, and the GUI thread again inside a keep
// (Xlib's handler, called from a keep that used the display).
enum class TFinder { Gui, Signal, Deadline, Again };

const char* NameOf(TFinder Finder) {
    switch (Finder) {
    case TFinder::Gui:
        return "gui";
    case TFinder::Signal:
        return "signal";
    case TFinder::Deadline:
        return "deadline";
    case TFinder::Again:
        return "again";
    }
    return "?";
}

// Appends a line, written through before the process may end.
void Note(const std::string& File, const std::string& Line) {
    const int Fd = ::open(File.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (Fd < 0) return;
    const std::string Text = Line + "\n";
    [[maybe_unused]] auto Written = ::write(Fd, Text.data(), Text.size());
    ::close(Fd);
}

// Sets the finder off and returns once it is on its way to the end.
void Find(TFinder Finder) {
    switch (Finder) {
    case TFinder::Gui:
        EndForTheSession(0);
    case TFinder::Signal: {
        static std::atomic<bool> Started{false};
        std::thread([] {
            Started = true;
            EndForTheSession(1);
        }).detach();
        while (!Started)
            std::this_thread::yield();
        return;
    }
    case TFinder::Deadline: {
        // The posting starts the deadline before it posts the request.
        RequestEndForTheSession(2);
        winapi::MSG Message;
        while (!(winapi::PeekMessage(Message, nullptr, 0, 0, winapi::PM_REMOVE) &&
                 Message.message == EndRequestMessage()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    case TFinder::Again:
        EndForTheSession(3);
    }
}

// The finders before the GUI thread's end set off first; each one after it
// is set off inside a keep of its own, which notes its beginning and end.
[[noreturn]] void EndInOrder(const std::vector<TFinder>& Order, const std::string& File) {
    UseHeadlessBackend();
    WatchEndSignals();
    const auto Gui = std::find(Order.begin(), Order.end(), TFinder::Gui);
    const std::vector<TFinder> During(Gui + 1, Order.end());
    EndAtOnceWhenTheSessionEnds([File] { Note(File, "program"); });
    // Registered oldest first, run newest first: keep 0 runs first.
    std::vector<std::unique_ptr<TEndKeep>> Keeps;
    const std::size_t Count = During.size() + 2;
    for (std::size_t K = Count; K-- > 0;)
        Keeps.push_back(std::make_unique<TEndKeep>([File, During, K] {
            Note(File, "keep " + std::to_string(K) + " begins");
            if (K < During.size()) Find(During[K]);
            Note(File, "keep " + std::to_string(K) + " ends");
        }));
    for (auto Each = Order.begin(); Each != Gui; ++Each)
        Find(*Each);
    EndForTheSession(0);
}

std::string ReadFile(const std::string& File) {
    std::ifstream In(File);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

} // namespace

// Every order in which the GUI thread, a signal thread, the deadline thread
// and the GUI thread again (inside a keep) find the end: the keeps run once
// each, on the GUI thread, all of them complete before the process ends
// (but the one the second end interrupted, which is told), and the process
// ends with the highest status asked for.
TEST(EndSignals, WhoeverFindsTheEndFirstEachKeepRunsOnceBeforeTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<TFinder> Order = {TFinder::Gui, TFinder::Signal, TFinder::Deadline, TFinder::Again};
    std::sort(Order.begin(), Order.end());
    int Orders = 0;
    do {
        // The second end comes from inside a keep: after the first.
        if (std::find(Order.begin(), Order.end(), TFinder::Again) <
            std::find(Order.begin(), Order.end(), TFinder::Gui))
            continue;
        ++Orders;
        std::string Name;
        for (const TFinder Each : Order)
            Name += std::string(Name.empty() ? "" : ", ") + NameOf(Each);
        SCOPED_TRACE(Name);
        const std::string File = ::testing::TempDir() + "end-order-" + std::to_string(Orders) + ".txt";
        std::remove(File.c_str());
        EXPECT_EXIT(EndInOrder(Order, File), ::testing::ExitedWithCode(3),
                    "^Not kept at the end: the end came again before a keep had finished\n$");

        const auto Gui = std::find(Order.begin(), Order.end(), TFinder::Gui);
        const std::vector<TFinder> During(Gui + 1, Order.end());
        std::string Expected = "program\n";
        for (std::size_t K = 0; K < During.size() + 2; ++K) {
            Expected += "keep " + std::to_string(K) + " begins\n";
            if (K >= During.size() || During[K] != TFinder::Again)
                Expected += "keep " + std::to_string(K) + " ends\n";
        }
        EXPECT_EQ(ReadFile(File), Expected);
        std::remove(File.c_str());
    } while (std::next_permutation(Order.begin(), Order.end()));
    EXPECT_EQ(Orders, 12);
}
