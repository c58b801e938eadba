/*
 * Keeps a list of clean-up functions for each thread and runs them when the thread's owner object
 * is destroyed, the last one added first. Once that has begun, ThreadOwner returns null and Own
 * drops what it is given without calling it.
 */
#include "rtl/ThreadObjects.h"

#include <vector>

namespace threadobjects {

namespace {

// Trivially destroyed, so it can be asked after the owner went.
thread_local bool OwnerGone = false;

class TOwner {
public:
    ~TOwner() {
        OwnerGone = true;
        while (!FDestroys.empty()) {
            const std::function<void()> Destroy = std::move(FDestroys.back());
            FDestroys.pop_back();
            Destroy();
        }
    }
    void Own(std::function<void()> Destroy) { FDestroys.push_back(std::move(Destroy)); }

private:
    std::vector<std::function<void()>> FDestroys;
};

TOwner* ThreadOwner() {
    if (OwnerGone) return nullptr;
    thread_local TOwner Owner;
    return &Owner;
}

} // namespace

void MakeThreadObjectsOwnerHere() {
    // Creates the owner now: thread-local objects completed later on this thread are destroyed
    // before it.
    ThreadOwner();
}

void Own(std::function<void()> Destroy) {
    if (TOwner* Owner = ThreadOwner()) Owner->Own(std::move(Destroy));
}

} // namespace threadobjects
