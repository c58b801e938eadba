#pragma once
// SIGTERM, SIGINT and SIGHUP asking a program with windows to end: once
// watched, each of them posts the thread message EndRequestMessage() to the
// GUI thread. By default its message loop ends the program the way closing
// its main window does (the windows' close questions asked, nothing
// dropped). A program that ends at once when its session ends (a logout)
// says so with EndAtOnceWhenTheSessionEnds: then an end signal, and the loss
// of the display connection, run its `keep` (on the GUI thread) and end the
// process abruptly (os::EndAbruptly), asking nothing; a GUI thread that does
// not take the request within a few seconds is not waited for, unless it is
// keeping the values by then (a few seconds more at most). A lost display
// connection ends every program at once: its windows can no longer close.
//
// What the live components save at their end (a grid's column widths) is
// kept too, by their TEndKeep: every end at once runs the keeps registered
// then, once, after the program's `keep`; a component that saves at its
// normal end forgets its keep first, so nothing is saved twice.

#include "windowing/Messages.h"

#include <cstdint>
#include <functional>

// The registered thread message an end signal posts.
winapi::UINT EndRequestMessage();
// Catches SIGTERM, SIGINT and SIGHUP from now on (once for the process;
// later calls do nothing; a SIGHUP ignored from the start, as under nohup,
// stays ignored). Called on the GUI thread.
void WatchEndSignals();

// What to keep when the session ends (it writes what the user has not
// saved where the next start finds it, and must not use the display).
void EndAtOnceWhenTheSessionEnds(std::function<void()> keep);
bool EndsAtOnceWhenTheSessionEnds();
// Whether the end requested ends at once: for a program that says so, and
// for every program once its display is lost.
bool EndRequestedEndsAtOnce();
// Asks for the end as an end signal does (from any thread), to end with
// `status` (a lost display: 1, which ends at once) unless an end signal ends
// it first.
void RequestEndForTheSession(int status = 0);
// The status the requested end ends with: 0 for an end signal, else the
// highest status requested.
int EndRequestStatus();
// The session's end: `keep` and then the keeps of the components still
// living, newest first (on the GUI thread only; each at most once, a failing
// one reported on standard error and the others run), then the abrupt end
// with `status`.
[[noreturn]] void EndForTheSession(int status);

// A display-free keep of a living component: writes what the component
// saves at its end from memory to files, and must not use the display (the
// display may be gone). Registered while this lives; Forget (or the
// destruction) takes it back, as a component saving at its normal end does
// before it saves.
class TEndKeep {
public:
    TEndKeep() = default;
    explicit TEndKeep(std::function<void()> keep);
    TEndKeep(const TEndKeep&) = delete;
    TEndKeep& operator=(const TEndKeep&) = delete;
    TEndKeep(TEndKeep&& other) noexcept : FId(other.FId) { other.FId = 0; }
    TEndKeep& operator=(TEndKeep&& other) noexcept;
    ~TEndKeep() { Forget(); }
    void Forget();
    bool Registered() const { return FId != 0; }

private:
    std::uint64_t FId = 0;
};
