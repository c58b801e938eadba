/*
 * Follows a TThread through its life: suspended or running start, the request to stop, waiting,
 * freeing from outside or by itself, and the way an exception gets out of Execute. The small
 * thread classes report through atomics that live in the test's own frame.
 */
#include "rtl/Exception.h"
#include "rtl/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Waits, generously, until Condition holds; never a measure of speed.
template <class F>
bool Eventually(F Condition) {
    // Sleeps at least a minute in all before giving up. The condition is tested once more
    // afterwards, so one that comes true during the last sleep still counts.
    for (int i = 0; i < 60000 && !Condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Condition();
}

class TCountingThread : public TThread {
public:
    TCountingThread(bool Suspended, std::atomic<int>& Runs) : TThread(Suspended), FRuns(Runs) {}
    bool SawTerminated = false;

protected:
    void Execute() override {
        // Tells the test that the work has begun; the loop then holds the thread there until it is
        // asked to stop.
        ++FRuns;
        while (!Terminated()) std::this_thread::yield();
        // A plain bool is enough, because the test reads it only after WaitFor.
        SawTerminated = true;
    }

private:
    std::atomic<int>& FRuns;
};

class TSelfFreeingThread : public TThread {
public:
    explicit TSelfFreeingThread(std::atomic<bool>& Freed) : TThread(false), FFreed(Freed) { SetFreeOnTerminate(true); }
    // The flag lives outside the object, so it can still be read once the object is gone.
    ~TSelfFreeingThread() override { FFreed = true; }

protected:
    void Execute() override {}

private:
    std::atomic<bool>& FFreed;
};

class TFailingThread : public TThread {
public:
    TFailingThread() : TThread(false) {}

protected:
    void Execute() override { throw Exception(u"the work failed"); }
};

} // namespace

TEST(TThread, ASuspendedThreadWorksOnlyOnceStartedAndEndsWhenAskedTo) {
    std::atomic<int> Runs = 0;
    TCountingThread* Thread = Create<TCountingThread>(true, Runs);
    EXPECT_EQ(Runs, 0);
    EXPECT_FALSE(Thread->Finished());
    Thread->Start();
    Thread->Start(); // a second start is no second run
    ASSERT_TRUE(Eventually([&] { return Runs == 1; }));
    Thread->Terminate();
    Thread->WaitFor();
    EXPECT_TRUE(Thread->Finished());
    EXPECT_TRUE(Thread->SawTerminated);
    EXPECT_EQ(Runs, 1);
    Free(Thread);
}

TEST(TThread, FreeingAThreadAtWorkStopsItAndWaits) {
    std::atomic<int> Runs = 0;
    TCountingThread* Thread = Create<TCountingThread>(false, Runs);
    ASSERT_TRUE(Eventually([&] { return Runs == 1; }));
    Free(Thread); // returns only after the work saw Terminated
    EXPECT_EQ(Runs, 1);
}

TEST(TThread, AThreadThatFreesItselfGoesWhenItsWorkEnds) {
    std::atomic<bool> Freed = false;
    // The pointer is dropped on purpose: the object may be gone at any moment after this call.
    Create<TSelfFreeingThread>(Freed);
    EXPECT_TRUE(Eventually([&] { return Freed.load(); }));
}

TEST(TThread, TheExceptionThatEndedTheWorkIsRaisedByWaitFor) {
    TFailingThread* Thread = Create<TFailingThread>();
    try {
        Thread->WaitFor();
        ADD_FAILURE() << "WaitFor raised nothing";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"the work failed");
    }
    EXPECT_TRUE(Thread->Finished());
    // The raised exception does not release the object; the test still has to free it.
    Free(Thread);
}
