// Running the engine for a project: its folder, the start of Tesvorik in the
// engine folder, the copy of Summary.out into the project folder, and the
// viewer of the input files.

#include "core/EngineInputFiles.h"
#include "core/EngineResults.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "core/RunAndWait.h"
#include "core/UserInteraction.h"
#include "os/AbruptEnd.h"
#include "os/FileUtils.h"
#include "os/OSError.h"
#include "os/Process.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/ReplacingFileStream.h"
#include "rtl/StringUtils.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// What the engine writes to its console, kept in the engine folder.
constexpr const Char* EngineConsoleFileName = u"Tesvorik.log";

String EngineProgramName() {
    return String(u"Tesvorik") + os::ExeSuffix;
}

// False when an old Summary.out is still there afterwards: a file found after
// the run must come from this run.
bool RemoveOldSummary(const String& folder) {
    const String fileName = folder + SummaryFileName;
    if (!FileExists(fileName) || DeleteFile(fileName)) return true;
    UserInteraction().ShowError(u"Cannot remove the old results " + fileName);
    return false;
}

// The two Summary.out files of the calculation that runs, for an end of the
// program during the run: the engine is stopped and neither file may pass
// for the results of the project's input files.
std::mutex RunningSummariesGuard;
std::string RunningSummaries[2];

void ForgetRunningSummaries() {
    const std::lock_guard Lock(RunningSummariesGuard);
    RunningSummaries[0].clear();
    RunningSummaries[1].clear();
}

void AbandonRunningCalculation() {
    StopRunningProgram();
    std::unique_lock Lock(RunningSummariesGuard, std::try_to_lock);
    if (!Lock.owns_lock()) return;
    for (const std::string& File : RunningSummaries)
        if (!File.empty()) unlink(File.c_str());
}

void RememberRunningSummaries(const String& engineDir, const String& projectDir) {
    static const bool Registered = [] {
        os::AtAbruptEnd(AbandonRunningCalculation);
        return true;
    }();
    (void)Registered;
    const std::lock_guard Lock(RunningSummariesGuard);
    RunningSummaries[0] = Utf8(engineDir + SummaryFileName);
    RunningSummaries[1] = Utf8(projectDir + SummaryFileName);
}

// The engine's console output as text ("(none)" when it wrote nothing).
String ConsoleOutputOf(const String& fileName) {
    if (!FileExists(fileName)) return u"(none)";
    TStringList lines;
    lines.LoadFromFile(fileName, &TEncoding::ANSI());
    const String text = Trim(lines.Text());
    return text.empty() ? String(u"(none)") : text;
}

} // namespace

void TDWProject::CreateProjectDir() {
    const String folder = Path();
    if (folder.empty() || DirectoryExists(folder)) return;
    if (!CreateDir(folder)) RaiseLastOSError(u"Cannot create the project folder " + folder, errno);
}

String NewProjectFolderTaken(const String& Name) {
    const String folder = Trim(Name).empty() ? String() : GetProjectsDir() + Name;
    if (folder.empty() || !DirectoryExists(folder)) return String();
    return u"The folder " + folder + u" already exists; choose another name";
}

void TDWProject::CreateNewProjectDir() {
    const String refusal = NewProjectFolderTaken(Name());
    if (!refusal.empty()) throw EFCreateError(refusal);
    CreateProjectDir();
}

bool TDWProject::ResultAvailable() const {
    const String folder = Path();
    return !folder.empty() && SummaryHoldsResults(folder + SummaryFileName);
}

bool TDWProject::Calculate() {
    // Window events are handled while the engine runs; a second start would
    // run a second engine on the same files.
    if (RunAndWaitActive()) {
        UserInteraction().ShowMessage(EngineProgramName() + u" is still running for a calculation");
        return false;
    }
    const String projectDir = Path();
    if (projectDir.empty()) {
        UserInteraction().ShowError(u"Cannot calculate a project that has no name");
        return false;
    }
    const String engineDir = GetPECDir();
    // The previous results go before the engine starts, from both folders:
    // the input files are new, and a calculation that fails must leave no
    // results that could pass for theirs.
    if (!RemoveOldSummary(engineDir) || !RemoveOldSummary(projectDir)) return false;

    const String consoleFile = engineDir + EngineConsoleFileName;
    RememberRunningSummaries(engineDir, projectDir);
    TProgramEnd end;
    const bool ran =
        RunAndWait(engineDir + EngineProgramName(), String(), engineDir, consoleFile, nullptr, &end);
    ForgetRunningSummaries();
    if (!ran) {
        UserInteraction().ShowMessage(u"Failed to run " + EngineProgramName() + u" from " + engineDir);
        return false;
    }
    if (!FileExists(engineDir + SummaryFileName)) {
        // Without a Summary.out the engine's console is all that says why.
        UserInteraction().ShowError(EngineProgramName() + u" wrote no " + SummaryFileName +
                                    u". Its output:\r\n" + ConsoleOutputOf(consoleFile));
        return false;
    }
    if (end.Failed()) {
        // The engine ends with 0 also when its range checks stop it; any
        // other end (a file it could not write, a crash, a kill) may have cut
        // its Summary.out short, and what it holds must not pass for results.
        DeleteFile(engineDir + SummaryFileName);
        const String how = end.Signal != 0 ? u"was ended by signal " + IntToStr(end.Signal)
                                           : u"ended with exit code " + IntToStr(end.ExitCode);
        UserInteraction().ShowError(EngineProgramName() + u" " + how + u". Its output:\r\n" +
                                    ConsoleOutputOf(consoleFile));
        return false;
    }
    try {
        TStringList summary;
        summary.LoadFromFile(engineDir + SummaryFileName, &TEncoding::ANSI());
        // Whole or not at all: a copy cut short (a full disk) would pass for
        // the project's results after the next look at its folder.
        TReplacingFileStream copy(projectDir + SummaryFileName);
        summary.SaveToStream(copy, &TEncoding::ANSI());
        copy.Commit();
    } catch (const Exception& e) {
        UserInteraction().ShowError(e.Message());
        return false;
    }
    return true;
}

void TDWProject::ViewInputFiles() {
    const String folder = Path();
    UserInteraction().ViewTextFiles({
        {u"CropPEC", folder + CropPECFileName},
        {u"CompoundProperties", folder + CompoundPropertiesFileName},
        {u"CropArea", folder + CropAreaInputFileName},
    });
}
