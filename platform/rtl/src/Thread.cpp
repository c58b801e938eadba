#include "rtl/Thread.h"

TThread::~TThread() {
    StopAndWait();
}

void TThread::BeforeDestruction() {
    StopAndWait();
    TObject::BeforeDestruction();
}

void TThread::StopAndWait() {
    if (!FThread.joinable()) return;
    Terminate();
    FThread.join();
}

void TThread::AfterConstruction() {
    TObject::AfterConstruction();
    if (!FCreateSuspended) Start();
}

void TThread::Start() {
    if (FStarted) return;
    FStarted = true;
    if (FFreeOnTerminate) {
        // Nobody waits for a thread that frees itself: the object goes with it.
        std::thread([this] { Run(); }).detach();
    } else {
        FThread = std::thread([this] { Run(); });
    }
}

void TThread::WaitFor() {
    if (FThread.joinable()) FThread.join();
    if (FFatalException) std::rethrow_exception(std::exchange(FFatalException, nullptr));
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        // Kept for WaitFor: an exception may not leave a thread's function.
        FFatalException = std::current_exception();
    }
    FFinished = true;
    if (FFreeOnTerminate) Free(this);
}
