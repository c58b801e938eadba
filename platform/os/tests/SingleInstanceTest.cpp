#include "os/SingleInstance.h"

#include "rtltesting/TestFiles.h"

#include <gtest/gtest.h>
#include <poll.h>

TEST(SingleInstance, ALaterInstanceAsksTheFirstToRaiseItsWindow) {
    TTempFolder temp;
    os::TSingleInstance first(u"VANDREL_1.4.2", temp.Path());
    ASSERT_TRUE(first.IsFirst());
    int raised = 0;
    first.OnRaise = [&] { ++raised; };
    first.ProcessRequests(); // nothing waits
    EXPECT_EQ(raised, 0);

    {
        os::TSingleInstance second(u"VANDREL_1.4.2", temp.Path());
        EXPECT_FALSE(second.IsFirst());
        EXPECT_TRUE(second.RequestRaise());
        pollfd fd{first.RequestDescriptor(), POLLIN, 0};
        EXPECT_EQ(poll(&fd, 1, 5000), 1);
        first.ProcessRequests();
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(first.RequestRaise());
    }
    os::TSingleInstance other(u"another program", temp.Path());
    EXPECT_TRUE(other.IsFirst());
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
    EXPECT_FALSE(alone.RequestRaise());
    alone.ProcessRequests(); // nothing to watch
}
