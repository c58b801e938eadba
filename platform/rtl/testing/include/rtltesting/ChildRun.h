#pragma once
// Runs a load in a child process and measures it: a hostile input that
// would exhaust memory or crash takes only the child down, and the child's
// peak memory shows whether the load stayed bounded.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct TChildRun {
    int ExitCode = -1;          // Body's result; -1 when the child ended without one
                                // (killed, timed out, or stopped by a sanitizer report)
    std::int64_t PeakBytes = 0; // its peak resident memory
};

// Body's result comes back through a pipe, not as the exit status alone: a
// sanitizer that stops the child exits with a small code of its own, which
// must not pass for a result. With a time limit the child is ended (and
// gives no result) after that many seconds of processor time, which a load
// that loops or costs too much reaches, or after ten times as many seconds
// on the clock, which only a load waiting for ever reaches: a busy machine
// stretches the clock, not the processor time a load needs.
inline TChildRun RunInChild(const std::function<int()>& Body, unsigned TimeLimitSeconds = 0) {
    int Channel[2];
    if (pipe(Channel) != 0) return {};
    const pid_t Pid = fork();
    if (Pid == 0) {
        close(Channel[0]);
        if (TimeLimitSeconds > 0) {
            const rlimit Processor{TimeLimitSeconds, TimeLimitSeconds + 1};
            setrlimit(RLIMIT_CPU, &Processor);
            alarm(TimeLimitSeconds * 10);
        }
        int Code = 99;
        try {
            Code = Body();
        } catch (...) {
            Code = 98;
        }
        if (write(Channel[1], &Code, sizeof Code) != sizeof Code) _exit(97);
        _exit(Code);
    }
    close(Channel[1]);
    int Reported = -1;
    const bool GotResult = Pid > 0 && read(Channel[0], &Reported, sizeof Reported) == sizeof Reported;
    close(Channel[0]);
    TChildRun Run;
    int Status = 0;
    rusage Usage{};
    if (Pid < 0 || wait4(Pid, &Status, 0, &Usage) != Pid) return Run;
    if (GotResult && WIFEXITED(Status) && WEXITSTATUS(Status) == (Reported & 0xFF)) Run.ExitCode = Reported;
    Run.PeakBytes = std::int64_t(Usage.ru_maxrss) * 1024;
    return Run;
}

constexpr std::int64_t OneGiB = std::int64_t(1) << 30;

// This process's resident memory now: a child starts with it, so what a
// child's load itself took is its peak less this.
inline std::int64_t ResidentBytesNow() {
    long Pages = 0, Resident = 0;
    if (FILE* Statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(Statm, "%ld %ld", &Pages, &Resident) != 2) Resident = 0;
        std::fclose(Statm);
    }
    return std::int64_t(Resident) * sysconf(_SC_PAGESIZE);
}
