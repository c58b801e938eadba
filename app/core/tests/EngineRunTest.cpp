#include "EngineTestProject.h"
#include "core/EngineResults.h"
#include "core/RunAndWait.h"
#include "coretesting/ScriptedUserInteraction.h"
#include "os/FileUtils.h"
#include "rtl/StringUtils.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using TCallKind = TScriptedUserInteraction::TCallKind;

class EngineRun : public ::testing::Test {
protected:
    void SetUp() override { F.InstallEngine(); }

    // Writes the input files, runs the engine and reads the results back.
    void CalculateAndRead() {
        F.Project().CreateInputFiles();
        ASSERT_TRUE(F.Project().Calculate());
        Points().ReadResults(F.ProjectDir() + u"Summary.out");
    }

    TAbstractionPoints& Points() { return *F.Project().AbstractionPoints(); }

    std::vector<String> Results() {
        std::vector<String> results;
        for (Integer k = 0; k < Points().Count(); ++k)
            results.push_back(Points().Items(k)->PEC_Tier1());
        return results;
    }

    void WriteOldSummaries() {
        TStringList old;
        old.Add(u"an old run");
        old.SaveToFile(F.EngineDir() + u"Summary.out");
        old.SaveToFile(F.ProjectDir() + u"Summary.out");
    }

    TEngineTestProject F;
    TScriptedUserInteraction FUser;
};

} // namespace

TEST_F(EngineRun, TheEngineReadsTheFilesAndItsResultsComeBack) {
    WriteOldSummaries();
    CalculateAndRead();
    EXPECT_EQ(ReadFileBytes(F.ProjectDir() + u"Summary.out"), ReadFileBytes(F.EngineDir() + u"Summary.out"));
    // The values the engine computes for the fixture project.
    EXPECT_EQ(Results(), (std::vector<String>{u"0.004", u"0.007", u"0.004", u"0.006", u"0.003", u"0.006",
                                              u"0.008", u"0.007", u"0.007", u"0.013"}));
    EXPECT_EQ(Points().Kom_comment(), u"");
    EXPECT_FALSE(Points().RunStopped());
    EXPECT_TRUE(F.Project().ResultAvailable());
    EXPECT_TRUE(FUser.Calls().empty());
}

TEST_F(EngineRun, AStronglySorbingSubstanceGivesBoundedValuesAndTheRemark) {
    F.UseSubstance({{u"SubstanceCode", u"Strongly sorbing"}, {u"KomSed", u"25000"}});
    CalculateAndRead();
    for (const String& result : Results())
        EXPECT_TRUE(result.starts_with(u"<0.")) << Utf8(result);
    EXPECT_TRUE(
        Points().Kom_comment().starts_with(u"# For this project the current Tier1 calculation method"));
    EXPECT_TRUE(
        Points().Kom_comment().ends_with(u"we suggest to divide the calculated values by a factor of 5."));
}

TEST_F(EngineRun, AMarketShareOutOfRangeStopsTheRunWithTheEngineMessage) {
    F.Point(0).Find(String(u"21"))->SetMarketShare(1.5);
    CalculateAndRead();
    EXPECT_TRUE(Points().RunStopped());
    // The engine's reasons are no results: nothing offers them as such,
    // after a re-read or a restart either.
    EXPECT_FALSE(F.Project().ResultAvailable());
    EXPECT_EQ(Results(), std::vector<String>(10));
    EXPECT_EQ(Points().Kom_comment(), u"");
    EXPECT_EQ(Points().EngineMessages(),
              u"1.50 is not a valid value for field \"Market Share\" for abstraction point: DE PUNT\r\n"
              u"in combination with Korvalis crop: Apples and pears\r\n"
              u"The allowed range is 0.0 to 1.0.");
}

// Every way a calculation can fail leaves no results in either folder: the
// input files are new, and results of earlier ones must not pass for theirs.
TEST(EngineRunFailure, LeavesNoEarlierResultsInEitherFolder) {
    const struct {
        const char* Case;
        std::function<void(TEngineTestProject&)> Break;
    } Failures[] = {
        {"engine missing",
         [](TEngineTestProject& F) { ASSERT_TRUE(DeleteFile(F.EngineDir() + u"Tesvorik")); }},
        {"engine not executable",
         [](TEngineTestProject& F) { ASSERT_EQ(chmod(Utf8(F.EngineDir() + u"Tesvorik").c_str(), 0600), 0); }},
        {"engine writes no Summary.out",
         [](TEngineTestProject& F) { ASSERT_TRUE(DeleteFile(F.EngineDir() + u"CropArea.inp")); }},
    };
    for (const auto& Failure : Failures) {
        SCOPED_TRACE(Failure.Case);
        TEngineTestProject Fresh;
        Fresh.InstallEngine();
        TScriptedUserInteraction User;
        Fresh.Project().CreateInputFiles();
        TStringList old;
        old.Add(u" * **** OUTPUT *****");
        old.Add(u" * DE PUNT            0.999");
        old.SaveToFile(Fresh.EngineDir() + u"Summary.out");
        old.SaveToFile(Fresh.ProjectDir() + u"Summary.out");
        ASSERT_TRUE(Fresh.Project().ResultAvailable());
        Failure.Break(Fresh);
        EXPECT_FALSE(Fresh.Project().Calculate());
        EXPECT_FALSE(FileExists(Fresh.EngineDir() + u"Summary.out"));
        EXPECT_FALSE(FileExists(Fresh.ProjectDir() + u"Summary.out"));
        EXPECT_FALSE(Fresh.Project().ResultAvailable());
        EXPECT_EQ(User.Calls().size(), 1u);
    }
}

TEST_F(EngineRun, AMissingEngineGivesFalseAndTheMessage) {
    ASSERT_TRUE(DeleteFile(F.EngineDir() + u"Tesvorik"));
    F.Project().CreateInputFiles();
    WriteOldSummaries();
    EXPECT_FALSE(F.Project().Calculate());
    EXPECT_EQ(FUser.Calls(), (std::vector<TScriptedUserInteraction::TCall>{
                                 {TCallKind::Message, u"Failed to run Tesvorik from " + F.EngineDir()}}));
}

// A project folder removed by hand is made again with the input files.
TEST_F(EngineRun, AProjectWhoseFolderVanishedIsCalculated) {
    std::filesystem::remove_all(Utf8(F.ProjectDir()));
    ASSERT_FALSE(DirectoryExists(F.ProjectDir()));
    CalculateAndRead();
    EXPECT_TRUE(F.Project().ResultAvailable());
    EXPECT_TRUE(FUser.Calls().empty());
}

// Without a Summary.out the engine's console output is all that says why;
// it is shown.
TEST_F(EngineRun, AnEngineThatLeavesNoSummaryGivesFalseAndItsConsoleOutput) {
    F.Project().CreateInputFiles();
    ASSERT_TRUE(DeleteFile(F.EngineDir() + u"CropArea.inp"));
    EXPECT_FALSE(F.Project().Calculate());
    const std::vector<String> errors = FUser.Texts(TCallKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with(u"Tesvorik wrote no Summary.out. Its output:\r\n")) << Utf8(errors[0]);
    EXPECT_NE(errors[0].find(u"CropArea.inp"), String::npos) << Utf8(errors[0]);
    EXPECT_EQ(FUser.Calls().size(), 1u);
    EXPECT_FALSE(F.Project().ResultAvailable());
}

// An engine that fails after it began its Summary.out (a file it could not
// write whole, a crash, a kill) leaves a file that may be cut anywhere:
// nothing of it passes for results, and its end and console are shown.
TEST(EngineRunFailure, AnEngineThatEndsBadlyLeavesNoResultsWhateverItWrote) {
    const struct {
        const char* Tail; // shell lines run after the real engine wrote its file
        const char16_t* Message;
    } Ends[] = {
        {"head -c 1500 Summary.out > cut && mv cut Summary.out\n"
         "echo 'Error writing Summary.out: the file could not be written'\nexit 3\n",
         u"Tesvorik ended with exit code 3. Its output:\r\nError writing Summary.out: the file could not be "
         u"written"},
        {"echo 'out of memory'\nexit 1\n", u"Tesvorik ended with exit code 1. Its output:\r\nout of memory"},
        {"head -c 2100 Summary.out > cut && mv cut Summary.out\nkill -KILL $$\n",
         u"Tesvorik was ended by signal 9. Its output:\r\n(none)"},
        {"kill -SEGV $$\n", u"Tesvorik was ended by signal 11. Its output:\r\n(none)"},
    };
    for (const auto& End : Ends) {
        SCOPED_TRACE(End.Tail);
        TEngineTestProject F;
        F.InstallEngine();
        ASSERT_TRUE(RenameFile(F.EngineDir() + u"Tesvorik", F.EngineDir() + u"Tesvorik.real"));
        std::ofstream(Utf8(F.EngineDir() + u"Tesvorik")) << "#!/bin/sh\n./Tesvorik.real > /dev/null\n"
                                                         << End.Tail;
        ASSERT_EQ(chmod(Utf8(F.EngineDir() + u"Tesvorik").c_str(), 0755), 0);
        TScriptedUserInteraction User;
        F.Project().CreateInputFiles();
        EXPECT_FALSE(F.Project().Calculate());
        EXPECT_EQ(User.Calls(),
                  (std::vector<TScriptedUserInteraction::TCall>{{TCallKind::Error, End.Message}}));
        EXPECT_FALSE(FileExists(F.EngineDir() + u"Summary.out"));
        EXPECT_FALSE(FileExists(F.ProjectDir() + u"Summary.out"));
        EXPECT_FALSE(F.Project().ResultAvailable());
    }
}

// The copy into the project folder is whole or absent: one cut short by a
// full disk (here a file size limit inside the results) is no result.
TEST_F(EngineRun, ACopyOfTheResultsCutShortLeavesNoResults) {
    CalculateAndRead();
    const std::string Whole = ReadFileBytes(F.ProjectDir() + u"Summary.out");
    const std::size_t Cut = Whole.find("DE PUNT") + 10;
    ASSERT_LT(Cut, Whole.size());
    ASSERT_TRUE(DeleteFile(F.ProjectDir() + u"Summary.out"));
    // The engine raises its own limit again; only the copy meets it.
    ASSERT_TRUE(RenameFile(F.EngineDir() + u"Tesvorik", F.EngineDir() + u"Tesvorik.real"));
    std::ofstream(Utf8(F.EngineDir() + u"Tesvorik"))
        << "#!/bin/sh\nulimit -S -f unlimited\nexec ./Tesvorik.real\n";
    ASSERT_EQ(chmod(Utf8(F.EngineDir() + u"Tesvorik").c_str(), 0755), 0);
    struct sigaction Ignore {
    }, Saved{};
    Ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &Ignore, &Saved);
    rlimit Limit{}, SavedLimit{};
    getrlimit(RLIMIT_FSIZE, &SavedLimit);
    Limit = SavedLimit;
    Limit.rlim_cur = Cut;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limit), 0);
    const bool Calculated = F.Project().Calculate();
    setrlimit(RLIMIT_FSIZE, &SavedLimit);
    sigaction(SIGXFSZ, &Saved, nullptr);
    EXPECT_FALSE(Calculated);
    // Two runs of the engine: the minute in the summary's header may differ.
    auto WithoutTime = [](std::string Summary) {
        const std::size_t At = Summary.find("summary file generated on");
        if (At != std::string::npos) Summary.erase(At, Summary.find('\n', At) - At);
        return Summary;
    };
    EXPECT_EQ(WithoutTime(ReadFileBytes(F.EngineDir() + u"Summary.out")), WithoutTime(Whole));
    const std::vector<String> Errors = FUser.Texts(TCallKind::Error);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].starts_with(u"Cannot write file \"" + F.ProjectDir() + u"Summary.out\""))
        << Utf8(Errors[0]);
    EXPECT_FALSE(F.Project().ResultAvailable());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Utf8(F.ProjectDir())), {}), 3)
        << "the three input files and nothing else";
}

TEST_F(EngineRun, ASecondCalculationIsRefusedWhileTheEngineRuns) {
    F.Project().CreateInputFiles();
    bool inner = true;
    bool tried = false;
    // The pump runs once per second of the run; a slow machine runs it more
    // than once, so the second start is tried only the first time.
    FUser.OnProcessMessages = [&] {
        if (tried || !RunAndWaitActive()) return;
        tried = true;
        inner = F.Project().Calculate();
    };
    EXPECT_TRUE(F.Project().Calculate());
    EXPECT_TRUE(tried);
    EXPECT_FALSE(inner);
    EXPECT_EQ(FUser.Texts(TCallKind::Message),
              std::vector<String>{u"Tesvorik is still running for a calculation"});
    EXPECT_TRUE(F.Project().ResultAvailable());
}

TEST_F(EngineRun, TheViewerShowsTheThreeInputFilesOfTheProjectFolder) {
    F.Project().ViewInputFiles();
    ASSERT_EQ(FUser.ViewedPages().size(), 1u);
    const std::vector<TTextFilePage>& pages = FUser.ViewedPages()[0];
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].Caption, u"CropPEC");
    EXPECT_EQ(pages[0].FileName, F.ProjectDir() + u"CropPEC.inp");
    EXPECT_EQ(pages[1].Caption, u"CompoundProperties");
    EXPECT_EQ(pages[2].FileName, F.ProjectDir() + u"CropArea.inp");
}

TEST_F(EngineRun, TheProjectFolderIsCreatedOnce) {
    ASSERT_TRUE(RemoveDir(F.ProjectDir()));
    F.Project().CreateProjectDir();
    EXPECT_TRUE(DirectoryExists(F.ProjectDir()));
    EXPECT_NO_THROW(F.Project().CreateProjectDir());
}

TEST_F(EngineRun, AProjectWithoutANameIsNotCalculated) {
    F.Project().SetName(u"");
    EXPECT_FALSE(F.Project().Calculate());
    EXPECT_EQ(FUser.Calls(), (std::vector<TScriptedUserInteraction::TCall>{
                                 {TCallKind::Error, u"Cannot calculate a project that has no name"}}));
    EXPECT_FALSE(F.Project().ResultAvailable());
}
