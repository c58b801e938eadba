#include "core/RunAndWait.h"

#include "core/UserInteraction.h"
#include "os/Process.h"

#include <atomic>
#include <chrono>
#include <csignal>

namespace {

bool gWaiting = false;
// The program waited for, for StopRunningProgram from any thread.
std::atomic<pid_t> gRunning{0};

void PumpEvents() {
    if (HasUserInteraction()) UserInteraction().ProcessMessages();
}

} // namespace

bool RunAndWait(const String& programFile, const String& parameters, const String& workingFolder,
                const String& outputFile, const std::function<void()>& started, TProgramEnd* end) {
    if (gWaiting) return false;
    std::unique_ptr<os::TChildProcess> child =
        os::SpawnProcess(programFile, parameters, workingFolder, outputFile);
    if (!child) return false;
    gWaiting = true;
    gRunning = child->Pid();
    struct TWaitingFlag {
        ~TWaitingFlag() {
            gRunning = 0;
            gWaiting = false;
        }
    } lowerWhenDone;
    if (started) started();
    // Short slices: the windows repaint while the engine runs.
    child->WaitFor(PumpEvents, std::chrono::milliseconds(50));
    if (end) *end = {child->ExitCode(), child->EndSignal()};
    return true;
}

void StopRunningProgram() {
    if (const pid_t Pid = gRunning; Pid > 0) kill(Pid, SIGKILL);
}

bool RunAndWaitActive() {
    return gWaiting;
}
