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
// keeping the values by then (a few seconds more at most).

#include "windowing/Messages.h"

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
// Asks for the end as an end signal does (from any thread), to end with
// `status` (a lost display: 1) unless an end signal ends it first.
void RequestEndForTheSession(int status = 0);
// The status the requested end ends with: 0 for an end signal, else the
// highest status requested.
int EndRequestStatus();
// The session's end: `keep` (on the GUI thread only), then the abrupt end
// with `status`.
[[noreturn]] void EndForTheSession(int status);
