#pragma once
// Keeps a program to one running instance per user: the first instance holds
// a lock and listens for requests; a later instance finds the lock taken and
// asks the first one to raise its main window.
//
// The first instance answers twice. A thread of its own acknowledges each
// request at once, saying whether the message loop already handles
// requests; the message loop then raises the window and says so. A later
// instance thus tells a first one that is stopped or hung (no answer in
// time) from one that is still starting (it shows its window once ready).

#include "rtl/Types.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace os {

// What became of a later instance's request.
enum class TRaiseAnswer {
    Raised,     // the first instance raised its main window
    Starting,   // the first instance is still starting: its window comes when ready
    NotAnswered // the first instance is stopped, hung or cannot be reached
};

class TSingleInstance {
public:
    // `name` identifies the program (e.g. its title); the lock and the
    // request socket live in `folder`, by default the user's runtime folder
    // (UserRuntimeFolder "vandrel").
    explicit TSingleInstance(const String& name, const String& folder = String());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // Also true when the lock cannot be taken at all (no folder of the user's
    // own, a lock file that cannot be opened): nothing can be asked then.
    bool IsFirst() const { return FLockFd >= 0 || FUnguarded; }

    // A later instance: asks the first one to raise its main window, waiting
    // at most `limit` for each of its two answers.
    TRaiseAnswer RequestRaise(std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    // A later instance: the process id of the first, as it wrote it into the
    // lock file; 0 when unknown.
    pid_t FirstProcess() const;

    // The first instance: a descriptor that becomes readable when a request
    // waits (for the message loop to watch), and the handling of every
    // waiting request without blocking; OnRaise runs once per request. From
    // its first call on, requests are acknowledged as handled by the loop.
    int RequestDescriptor() const;
    void ProcessRequests();
    std::function<void()> OnRaise;

private:
    struct TListener;
    std::string FLockPath;
    std::string FSocketPath;
    int FLockFd = -1;
    bool FUnguarded = false;
    std::unique_ptr<TListener> FListener;
};

} // namespace os
