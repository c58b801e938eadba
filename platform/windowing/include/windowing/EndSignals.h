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
// kept too, by their TEndKeep. The keeps run at two moments:
// - as the program's message loop ends (RunKeepsAsTheLoopEnds, from the
//   application's loop), while a failure can still be told in a box the
//   user answers;
// - at an end at once (an end signal for a program that ends at once, a
//   lost display, EndForTheSession), once, after the program's `keep`: no
//   form is freed then, and the failures go to standard error, but for one
//   the loop's end already told (the end may come while its box is up).
// A component that saves at its normal end (freed) runs its keep once more
// instead (TEndKeep::KeepAndForget): the same values again, or what changed
// since the loop ended. Writing them twice is harmless, and a failure the
// loop's end already told is not told again, so each value that could not
// be kept is told once per ending; at an end at once, keeps that fail alike
// (values of one store that cannot be written) are told in one line.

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
// The session's end, from any thread: `keep` and then the keeps of the
// components still living, newest first, on the GUI thread only (each at
// most once, a failing one reported on standard error and the others run;
// an end found again inside a keep goes on with the keeps after it), then
// the abrupt end with the highest status any caller gave. Another thread
// waits (bounded) for the GUI thread to take the end and keep; only a GUI
// thread that does not answer lets it end without the keeps.
[[noreturn]] void EndForTheSession(int status);

// The program's usual end, as its message loop ends (on the GUI thread):
// the keeps of the components still living, newest first, each run once
// more while the program can still tell its user. A keep that fails is
// handed to Report inside the handler of what it raised (the keep is marked
// told), and the others run; one taken back meanwhile is not run. The keeps
// stay registered: a component still saves at its end.
void RunKeepsAsTheLoopEnds(const std::function<void()>& Report);

// A display-free keep of a living component: writes what the component
// saves at its end from memory to files, and must not use the display (the
// display may be gone). Registered while this lives; Forget (or the
// destruction) takes it back, and a component saving at its normal end
// does that with KeepAndForget.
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
    // The component's own end: takes the keep back and runs it. Its failure
    // reaches the caller, unless it was told as the loop ended.
    void KeepAndForget();
    bool Registered() const { return FId != 0; }

private:
    std::uint64_t FId = 0;
};
