#include "os/SingleInstance.h"

#include "rtltesting/TestFiles.h"

#include <chrono>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(SingleInstance, ALaterInstanceAsksTheFirstToRaiseItsWindow) {
    TTempFolder temp;
    os::TSingleInstance first(u"VANDREL_1.4.2", temp.Path());
    ASSERT_TRUE(first.IsFirst());
    int raised = 0;
    first.OnRaise = [&] { ++raised; };
    first.ProcessRequests(); // nothing waits; from now on the loop answers
    EXPECT_EQ(raised, 0);

    {
        os::TSingleInstance second(u"VANDREL_1.4.2", temp.Path());
        EXPECT_FALSE(second.IsFirst());
        EXPECT_EQ(second.FirstProcess(), getpid());
        // The later instance waits for the loop's answer: the loop runs here.
        auto answer =
            std::async(std::launch::async, [&] { return second.RequestRaise(std::chrono::seconds(60)); });
        pollfd fd{first.RequestDescriptor(), POLLIN, 0};
        EXPECT_EQ(poll(&fd, 1, 60000), 1);
        first.ProcessRequests();
        EXPECT_EQ(answer.get(), os::TRaiseAnswer::Raised);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(first.RequestRaise(), os::TRaiseAnswer::NotAnswered); // the first asks nobody
    }
    os::TSingleInstance other(u"another program", temp.Path());
    EXPECT_TRUE(other.IsFirst());
}

// A first instance still starting (its loop has not yet handled requests)
// acknowledges at once, and raises its window once the loop runs.
// Once the later instance has its answer, the request already waits for the
// loop: the loop's next turn raises the window, however the threads ran.
TEST(SingleInstance, AFirstInstanceStillStartingAnswersAtOnceAndRaisesLater) {
    for (int round = 0; round < 200; ++round) {
        TTempFolder temp;
        os::TSingleInstance first(u"VANDREL_1.4.2", temp.Path());
        int raised = 0;
        first.OnRaise = [&] { ++raised; };
        os::TSingleInstance second(u"VANDREL_1.4.2", temp.Path());
        ASSERT_EQ(second.RequestRaise(std::chrono::seconds(60)), os::TRaiseAnswer::Starting) << round;
        ASSERT_EQ(raised, 0) << round;
        first.ProcessRequests();
        ASSERT_EQ(raised, 1) << round;
    }
}

// A first instance whose loop no longer turns answers through its thread but
// never raises its window; one that is stopped does not answer at all (nor
// do more starts than its backlog holds). Either way the later instance
// hears "not answered" within its limit and can name the process.
TEST(SingleInstance, AFirstInstanceHungOrStoppedIsNotAnsweredWithinTheLimit) {
    using namespace std::chrono;
    TTempFolder temp;
    {
        os::TSingleInstance hung(u"VANDREL_1.4.2", temp.Path());
        hung.ProcessRequests(); // the loop ran once, then never again
        os::TSingleInstance second(u"VANDREL_1.4.2", temp.Path());
        const auto start = steady_clock::now();
        EXPECT_EQ(second.RequestRaise(milliseconds(300)), os::TRaiseAnswer::NotAnswered);
        EXPECT_LT(steady_clock::now() - start, seconds(30));
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        os::TSingleInstance first(u"VANDREL_1.4.2", temp.Path());
        first.ProcessRequests();
        const char mark = first.IsFirst() ? 1 : 0;
        [[maybe_unused]] const ssize_t written = write(ready[1], &mark, 1);
        for (;;)
            pause();
    }
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    ASSERT_EQ(mark, 1);
    kill(child, SIGSTOP);
    os::TSingleInstance second(u"VANDREL_1.4.2", temp.Path());
    EXPECT_FALSE(second.IsFirst());
    EXPECT_EQ(second.FirstProcess(), child);
    for (int start = 0; start < 10; ++start) // more than the backlog of 8
        EXPECT_EQ(second.RequestRaise(milliseconds(300)), os::TRaiseAnswer::NotAnswered) << "start " << start;
    kill(child, SIGCONT);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

TEST(SingleInstance, TheLockIsFreedWithTheFirstInstance) {
    TTempFolder temp;
    { os::TSingleInstance first(u"VANDREL_1.4.2", temp.Path()); }
    os::TSingleInstance next(u"VANDREL_1.4.2", temp.Path());
    EXPECT_TRUE(next.IsFirst());
}

// Without a lock file no instance can be known or asked: the program runs
// rather than end unseen, believing another one shows its window.
TEST(SingleInstance, AnInstanceThatCannotLockRunsAlone) {
    TTempFolder temp;
    os::TSingleInstance alone(u"VANDREL_1.4.2", temp / u"missing/");
    EXPECT_TRUE(alone.IsFirst());
    EXPECT_EQ(alone.RequestRaise(), os::TRaiseAnswer::NotAnswered);
    alone.ProcessRequests(); // nothing to watch
}
