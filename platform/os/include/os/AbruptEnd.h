#pragma once
// Ending the program at once, when its session ends under it (an end signal,
// a lost display): the hooks release what would outlive the process or block
// the next start (a database engine, a started program), newest first, and
// the process ends without unwinding and without static destructors, which
// would otherwise run against threads that are still working.

#include <functional>

namespace os {

// Adds a hook to run when the program ends abruptly. A hook must not wait
// without a bound; a failing hook does not stop the others.
void AtAbruptEnd(std::function<void()> hook);

// Runs the hooks and ends the process with `status`. However the hooks
// behave, the process has ended a few seconds later. A second caller while
// the first is ending waits for that end (on the same thread: ends at once).
[[noreturn]] void EndAbruptly(int status);

} // namespace os
