#include "core/RunAndWait.h"

#include "coretesting/ScriptedUserInteraction.h"
#include "coretesting/TestFolders.h"
#include "os/FileUtils.h"
#include "rtl/Encoding.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A program that writes its folder and its argument count, then sleeps.
String WriteProgram(const TTestFolder& folder, const std::string& sleep) {
    const String program = folder / u"Tesvorik";
    std::ofstream(Utf8(program)) << "#!/bin/sh\npwd > pwd.txt\necho $# > count.txt\nsleep " << sleep << "\n";
    chmod(Utf8(program).c_str(), 0755);
    return program;
}

// The state of this process's only child as /proc tells it ("R", "S", "Z"
// …; empty: none).
std::string ChildState() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "<pid> (<name>) <state> <parent> …": the name may hold blanks.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        pid_t parent = 0;
        if (rest >> state >> parent && parent == getpid()) return state;
    }
    return {};
}

} // namespace

TEST(RunAndWait, RunsInTheWorkingFolderAndPumpsUntilTheProgramEnds) {
    TTestFolder folder;
    ForceDirectories(folder / u"PEC");
    const String program = WriteProgram(folder, "0.2");
    TScriptedUserInteraction ui;
    bool activeWhileWaiting = false;
    ui.OnProcessMessages = [&] { activeWhileWaiting = RunAndWaitActive(); };

    EXPECT_TRUE(RunAndWait(program, u"", folder / u"PEC"));
    EXPECT_GE(ui.ProcessMessagesCount(), 1);
    EXPECT_TRUE(activeWhileWaiting);
    EXPECT_FALSE(RunAndWaitActive());
    EXPECT_EQ(ReadFileBytes(folder / u"PEC/pwd.txt"), Utf8(folder / u"PEC") + "\n");
    // Empty parameters hand the program no arguments at all.
    EXPECT_EQ(ReadFileBytes(folder / u"PEC/count.txt"), "0\n");
    EXPECT_TRUE(ui.Calls().empty());
}

TEST(RunAndWait, AProgramThatCannotStartAnswersFalseWithoutWaiting) {
    TTestFolder folder;
    TScriptedUserInteraction ui;
    EXPECT_FALSE(RunAndWait(folder / u"Tesvorik", u"", folder.Path()));
    EXPECT_EQ(ui.ProcessMessagesCount(), 0);
    EXPECT_FALSE(RunAndWaitActive());
}

TEST(RunAndWait, AnEventHandlerCannotStartASecondProgramWhileOneRuns) {
    TTestFolder folder;
    const String program = WriteProgram(folder, "0.2");
    TScriptedUserInteraction ui;
    int nestedStarts = 0;
    bool nestedAnswer = true;
    ui.OnProcessMessages = [&] {
        if (nestedStarts++ == 0) nestedAnswer = RunAndWait(program, u"second", folder.Path());
    };
    EXPECT_TRUE(RunAndWait(program, u"", folder.Path()));
    EXPECT_FALSE(nestedAnswer);
    EXPECT_EQ(ReadFileBytes(folder / u"count.txt"), "0\n"); // only the first program ran
    EXPECT_TRUE(RunAndWait(program, u"again \"with blanks\"", folder.Path()));
    EXPECT_EQ(ReadFileBytes(folder / u"count.txt"), "2\n");
}

TEST(RunAndWait, WorksWithoutAUserInteraction) {
    TTestFolder folder;
    EXPECT_TRUE(RunAndWait(WriteProgram(folder, "0"), u"", folder.Path()));
}

// A program stopped while it runs (the program itself ends meanwhile) has
// ended when the stop returns, though it is not reaped yet: nothing it does
// outlives the program that started it. On one processor with the program,
// it cannot end by chance on another while the stop returns.
TEST(RunAndWait, AStoppedProgramHasEndedWhenTheStopReturns) {
    TTestFolder folder;
    const String program = folder / u"Tesvorik";
    std::ofstream(Utf8(program)) << "#!/bin/sh\nexec sleep 600\n";
    chmod(Utf8(program).c_str(), 0755);
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::string stateAfterStop = "not stopped";
    TProgramEnd end;
    EXPECT_TRUE(RunAndWait(
        program, u"", folder.Path(), String(),
        [&] {
            StopRunningProgram();
            stateAfterStop = ChildState();
        },
        &end));
    sched_setaffinity(0, sizeof allowed, &allowed);
    EXPECT_EQ(stateAfterStop, "Z");
    EXPECT_EQ(end.Signal, SIGKILL);
    EXPECT_EQ(ChildState(), "");
}
