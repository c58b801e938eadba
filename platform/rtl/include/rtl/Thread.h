#pragma once
// Work that runs beside the GUI thread. A thread object is made with
// Create<T>: it starts once the object is complete (AfterConstruction), or
// later with Start when it was made suspended. With FreeOnTerminate it frees
// itself when its work ends; otherwise its owner frees it, which waits for
// the work to end first.

#include "rtl/Object.h"

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

class TThread : public TObject {
public:
    explicit TThread(bool CreateSuspended) : FCreateSuspended(CreateSuspended) {}
    ~TThread() override;

    void AfterConstruction() override;
    // Asks a thread still at work to stop and waits for it, while the object
    // is still whole (its derived parts are gone by the destructor).
    void BeforeDestruction() override;

    // Starts a thread made suspended; a thread already started is left alone.
    void Start();
    // Asks the work to stop; the work reads Terminated.
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    bool Finished() const { return FFinished; }
    // Set before the thread starts (in the constructor of a derived class).
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
    // Waits until the work of a thread that does not free itself has ended;
    // the exception that ended the work, if any, is raised here.
    void WaitFor();

protected:
    virtual void Execute() = 0;

private:
    void Run();
    void StopAndWait();

    bool FCreateSuspended;
    bool FFreeOnTerminate = false;
    bool FStarted = false;
    std::atomic<bool> FTerminated = false;
    std::atomic<bool> FFinished = false;
    std::exception_ptr FFatalException;
    std::thread FThread;
};
