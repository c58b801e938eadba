#include "core/RunAndWait.h"

#include "core/UserInteraction.h"
#include "os/Process.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>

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
    const pid_t Pid = gRunning;
    if (Pid <= 0 || kill(Pid, SIGKILL) != 0) return;
    // The signal only marks the program: it ends once the system runs it,
    // which on a busy machine may be after this process has ended. Its end
    // is awaited here, but it is left to its wait to be reaped (WNOWAIT).
    siginfo_t Ended{};
    while (waitid(P_PID, static_cast<id_t>(Pid), &Ended, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
}

bool RunAndWaitActive() {
    return gWaiting;
}
