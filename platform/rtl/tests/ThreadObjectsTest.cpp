#include "rtl/ThreadObjects.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Events;

// A cache: says when it goes, and whether it was used after that.
struct TCache {
    bool Alive = true;
    std::vector<std::string> Uses;
    ~TCache() {
        Alive = false;
        Events.push_back("cache goes");
    }
};

// What frees a thread's windows at its end: uses the cache as it goes.
struct TEndOfThread {
    ~TEndOfThread() {
        TCache& Cache = ThreadObject<TCache>();
        Events.push_back(Cache.Alive ? "windows go, cache alive" : "windows go, cache dead");
        Cache.Uses.push_back("at the end");
    }
};

TEST(ThreadObjectsTest, ObjectsMadeAfterTheOwnerGoAfterTheThreadObjectsMadeBetween) {
    Events.clear();
    std::thread([] {
        threadobjects::MakeThreadObjectsOwnerHere();
        [[maybe_unused]] thread_local TEndOfThread End;
        // First used only now, after what frees the windows.
        ThreadObject<TCache>().Uses.push_back("while running");
    }).join();
    EXPECT_EQ(Events, (std::vector<std::string>{"windows go, cache alive", "cache goes"}));
}

TEST(ThreadObjectsTest, EachThreadHasItsOwnObjectAndTheLastMadeGoesFirst) {
    struct TFirst {
        ~TFirst() { Events.push_back("first goes"); }
    };
    struct TSecond {
        ~TSecond() { Events.push_back("second goes"); }
    };
    Events.clear();
    TCache* Here = &ThreadObject<TCache>();
    TCache* There = nullptr;
    std::thread([&] {
        ThreadObject<TFirst>();
        ThreadObject<TSecond>();
        There = &ThreadObject<TCache>();
        EXPECT_EQ(There, &ThreadObject<TCache>());
    }).join();
    EXPECT_NE(Here, There);
    EXPECT_EQ(Events, (std::vector<std::string>{"cache goes", "second goes", "first goes"}));
    EXPECT_EQ(Here, &ThreadObject<TCache>());
}

} // namespace
