#pragma once
// Starting an external program (the engine) and waiting for it while the
// windows stay responsive.

#include "rtl/Types.h"

#include <functional>

// Starts `programFile` with `parameters` (split like a command line) in
// `workingFolder`, at the lowest priority, with the caller's environment,
// and waits for it to end in slices of 50 ms; after every slice the pending
// window events are handled (UserInteraction().ProcessMessages(), when a user
// interaction is installed). Answers false at once when the program cannot be
// started, and also when another RunAndWait is still waiting: an event
// handler that runs during the wait cannot start a second program. Answers
// true once the program has ended; `end`, when given, receives how. With an
// output file, the program's console output (standard output and error)
// goes there. `started`, when given, is called once the program runs,
// before the wait.
struct TProgramEnd {
    int ExitCode = 0;
    int Signal = 0; // the signal that ended the program, else 0
    bool Failed() const { return ExitCode != 0 || Signal != 0; }
};
bool RunAndWait(const String& programFile, const String& parameters, const String& workingFolder,
                const String& outputFile = String(), const std::function<void()>& started = nullptr,
                TProgramEnd* end = nullptr);

// True while a RunAndWait waits for its program.
bool RunAndWaitActive();

// Ends the program a RunAndWait waits for, at once (SIGKILL), and returns
// once it has ended; safe from any thread. Its wait then ends as for any end
// of the program.
void StopRunningProgram();
