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
    int ExitCode = -1;          // -1 when the child did not exit normally
    std::int64_t PeakBytes = 0; // its peak resident memory
};

// Body's result is the child's exit code. With a time limit the child is
// ended by SIGALRM after that many seconds (and did not exit normally).
inline TChildRun RunInChild(const std::function<int()>& Body, unsigned TimeLimitSeconds = 0) {
    const pid_t Pid = fork();
    if (Pid == 0) {
        if (TimeLimitSeconds > 0) alarm(TimeLimitSeconds);
        int Code = 99;
        try {
            Code = Body();
        } catch (...) {
            Code = 98;
        }
        _exit(Code);
    }
    TChildRun Run;
    int Status = 0;
    rusage Usage{};
    if (Pid < 0 || wait4(Pid, &Status, 0, &Usage) != Pid) return Run;
    if (WIFEXITED(Status)) Run.ExitCode = WEXITSTATUS(Status);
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
