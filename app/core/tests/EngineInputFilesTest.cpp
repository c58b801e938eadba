/*
 * Checks the three input files a project writes for the engine: their contents, the conditions
 * refused beforehand and what a failed write leaves behind. Each test starts from a fresh
 * TEngineTestProject, changes a run, the substance or a folder, and calls CreateInputFiles or one
 * of the methods that build a single part. The files go to both the project folder and the engine
 * folder. After a failure the engine folder must hold none of them, so that the engine never meets
 * a mixture of old and new input.
 */
#include "core/EngineInputFiles.h"

#include "EngineTestProject.h"
#include "core/Folders.h"
#include "os/FileUtils.h"
#include "rtl/Exception.h"
#include "rtltesting/ExceptionMessage.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/resource.h>

namespace {

const Char* const InputFileNames[] = {CropPECFileName, CompoundPropertiesFileName, CropAreaInputFileName};

// True as soon as one of the three is there, so expecting false means that none exists.
bool AnyInputFileIn(const String& folder) {
    for (const Char* name : InputFileNames)
        if (FileExists(folder + name)) return true;
    return false;
}

class EngineInputFiles : public ::testing::Test {
protected:
    TEngineTestProject F;
};

} // namespace

TEST_F(EngineInputFiles, TheThreeFilesMatchTheExpectedFilesInBothFolders) {
    F.Project().CreateInputFiles();
    for (const Char* name : InputFileNames) {
        const std::string expected = ReadFileBytes(FixtureFile(String(u"expected/") + name));
        // An empty expected file would let an empty output pass.
        ASSERT_FALSE(expected.empty()) << Utf8(name);
        EXPECT_EQ(ReadFileBytes(F.ProjectDir() + name), expected) << Utf8(name);
        EXPECT_EQ(ReadFileBytes(F.EngineDir() + name), expected) << Utf8(name);
    }
}

TEST_F(EngineInputFiles, TheHeaderLeavesOutTheTimeAtMidnight) {
    // The header holds the time of creation, so the clock has to be fixed. EncodeDate gives a date
    // with no time part, that is midnight, and the header then shows the date alone.
    SetInputFilesClock([] { return EncodeDate(2025, 1, 31); });
    TStringList header;
    F.Project().AddHeader(header);
    EXPECT_EQ(header.Text(), u"* Project name        : Golden_project\r\n"
                             u"* Created at          : 31-01-2025\r\n"
                             u"* Version VANDREL GUI : 1.4.2\r\n"
                             u"*\r\n");
}

TEST_F(EngineInputFiles, PropertiesKeepTheirPrecisionAndZeroCelsiusIsAValidTemperature) {
    // A temperature of 0 must not be taken for a missing value: 0 + 273.15 is written as 273.15.
    // The other values show the number formats: 0.149 becomes 1.49000E-001 and 1234 becomes
    // 1.23400E+003. The blank in the substance's name becomes an underscore.
    F.UseSubstance({{u"SubstanceCode", u"Zero celsius"},
                    {u"TemRefTraWat", u"0"},
                    {u"SlbWatRef", u"0.149"},
                    {u"PreVapRef", u"1234"},
                    {u"KomSed", u"100"}});
    TStringList lines;
    F.Project().WriteCompoundProperties(lines);
    ASSERT_EQ(lines.Count(), 16);
    EXPECT_EQ(lines.Strings(15),
              u"  Zero_celsius             12.5      273.15    1.49000E-001 293.15    291.30    "
              u"1.23400E+003 298.15    100.00    65400.0  ");
}

TEST_F(EngineInputFiles, OnlyTheHighestPeakOfAGroupingIsUsed) {
    struct TCase {
        std::vector<Double> Peaks;
        std::vector<const Char*> Groupings;
        std::vector<bool> Used;
    };
    const Double notANumber = std::numeric_limits<Double>::quiet_NaN();
    // The results fit one rule for two runs of a grouping: if the earlier peak is at least the
    // later, the later run is dropped, otherwise the earlier. So 5 and 5 keeps the first, and a
    // NaN in front is dropped because NaN >= 5 is false. In the fifth case run 1 is alone in
    // grouping 21, so only 5 and 6 compete.
    const TCase cases[] = {
        {{5.0, 7.0}, {u"5", u"5"}, {false, true}},
        {{7.0, 5.0}, {u"5", u"5"}, {true, false}},
        {{5.0, 5.0}, {u"5", u"5"}, {true, false}}, // a tie keeps the first
        {{5.0, 7.0, 6.0}, {u"5", u"5", u"5"}, {false, true, false}},
        {{5.0, 7.0, 6.0}, {u"5", u"21", u"5"}, {false, true, true}},
        {{notANumber, 5.0}, {u"5", u"5"}, {false, true}}, // no comparison drops the earlier
    };
    for (const TCase& c : cases) {
        TOwnedList<TRun>& runs = F.Project().TRAVOProject()->Runs();
        // The project's own runs are taken out first, so indexes in the list match those of the
        // case.
        runs.Clear();
        for (std::size_t i = 0; i < c.Peaks.size(); ++i) {
            TRun& run = *runs.Add(std::make_unique<TRun>());
            run.valid = true;
            run.used = false; // a drop of an earlier check never sticks
            run.PEC_peak = c.Peaks[i];
            run.KorvalisCrop()->ID = c.Groupings[i];
        }
        F.Project().CheckHighestPecPeak();
        for (std::size_t i = 0; i < c.Peaks.size(); ++i)
            EXPECT_EQ(runs.Items(static_cast<Integer>(i))->used, c.Used[i])
                << "run " << i << " of case " << &c - cases;
    }
}

TEST_F(EngineInputFiles, ARunDroppedEarlierCountsAgainWhenItsGroupingChanges) {
    // Sets the used flags for the starting state, in which two runs share grouping 5 and the
    // fourth loses.
    F.Project().CheckHighestPecPeak();
    ASSERT_FALSE(F.Run(3).used); // vegetables_root under potatoes in grouping 5
    EXPECT_TRUE(F.Project().MultipleKorvalisGrouping());

    // With its own grouping 14 the run has no rival any more. Its used flag is still false here,
    // and WriteCropPEC has to work the flags out again without being asked.
    F.Run(3).KorvalisCrop()->ID = u"14";
    F.Run(3).KorvalisCrop()->KV_NameDWT = u"Wortelgewassen";
    EXPECT_FALSE(F.Project().MultipleKorvalisGrouping());
    TStringList cropPEC;
    F.Project().WriteCropPEC(cropPEC);
    EXPECT_TRUE(F.Run(3).used);
    // The four groupings are 5, 21, 3 and 14, in the order of the runs.
    EXPECT_EQ(cropPEC.Strings(16), u"4 total number of crops with different Korvalis crop grouping codeIDs");
    EXPECT_EQ(F.Project().GetUsedCrops()->CommaText(), u"5,21,3,14");
    // 48 characters cover the start of the line: 7 for the code, 40 for the name and a blank.
    EXPECT_EQ(cropPEC.Strings(cropPEC.Count() - 1).substr(0, 48),
              u"14     Wortelgewassen                           ");
}

TEST(EngineInputFileChecks, AProjectTheEngineCannotReadIsRefusedBeforeAnyFileIsWritten) {
    struct TCase {
        std::function<void(TEngineTestProject&)> Change;
        const Char* Message;
    };
    // Each case spoils one thing in an otherwise complete project. Messages number runs from 1, so
    // Run(1) is reported as run 2. Several cases sit just past a limit: a name of 41 characters
    // where 40 fit, code 27 where 26 is the last, 11 points where 10 are needed.
    const TCase cases[] = {
        {[](TEngineTestProject& f) { f.Run(1).Date_peak = u""; },
         u"Cannot write the engine's input files: run 2 (pome_stone_fruit) has no peak date"},
        {[](TEngineTestProject& f) { f.Run(1).Date_peak = u"21 04 1985"; },
         u"Cannot write the engine's input files: the peak date \"21 04 1985\" of run 2 (pome_stone_fruit) "
         u"holds a "
         u"blank"},
        {[](TEngineTestProject& f) { f.Run(2).KorvalisCrop()->KV_NameDWT = u"Winter granen"; },
         u"Cannot write the engine's input files: the crop grouping name \"Winter granen\" of run 3 "
         u"(cereals_winter) "
         u"holds a blank"},
        {[](TEngineTestProject& f) { f.Run(2).KorvalisCrop()->KV_NameDWT = String(41, u'g'); },
         u"Cannot write the engine's input files: the crop grouping name \"ggggggggggggggggggggggggggggggggggggggggg\" "
         u"of run 3 (cereals_winter) is longer than 40 characters"},
        {[](TEngineTestProject& f) { f.Run(0).FOCUS_D3_Crop()->SetCropCodeDWT(u""); },
         u"Cannot write the engine's input files: run 1 has no FOCUS crop code"},
        {[](TEngineTestProject& f) { f.Run(0).KorvalisCrop()->ID = u"27"; },
         u"Cannot write the engine's input files: the crop grouping code \"27\" of run 1 (potatoes) is not a "
         u"whole "
         u"number from 1 to 26"},
        {[](TEngineTestProject& f) { f.Run(0).KorvalisCrop()->ID = u""; },
         u"Cannot write the engine's input files: the crop grouping code \"\" of run 1 (potatoes) is not a "
         u"whole "
         u"number from 1 to 26"},
        {[](TEngineTestProject& f) { f.Project().SetName(u""); },
         u"Cannot write the engine's input files: the project has no name"},
        {[](TEngineTestProject& f) { f.Run(0).NumberOfApplications = 3; },
         u"Cannot write the engine's input files: run 1 (potatoes) counts 3 applications but holds 2"},
        {[](TEngineTestProject& f) {
             // An empty property is not read as 0; it is refused and quoted as it stands.
             f.UseSubstance({{u"SubstanceCode", u"No Kom"}, {u"KomSed", u""}});
         },
         u"Cannot write the engine's input files: the substance's property KomSed is \"\", not a number"},
        {[](TEngineTestProject& f) { f.Project().AbstractionPoints()->NewAbstractionPoint(); },
         u"Cannot write the engine's input files: the project has 11 abstraction points; the engine needs "
         u"10"},
    };
    for (const TCase& c : cases) {
        // A new project for each case, so that no earlier change can cause the message and both
        // folders start without input files.
        TEngineTestProject f;
        c.Change(f);
        EXPECT_EQ(MessageOf([&] { f.Project().CreateInputFiles(); }), c.Message);
        // The checks must be finished before the first file is written; a check made between two
        // writes would leave a file here.
        EXPECT_FALSE(AnyInputFileIn(f.ProjectDir()));
        EXPECT_FALSE(AnyInputFileIn(f.EngineDir()));
    }
}

// A valid run without a peak date is refused, as the first refusal case shows. This one is
// invalid, so it gives an empty line and does not stop the writing.
TEST_F(EngineInputFiles, AnInvalidRunIsNotCheckedNorWritten) {
    ASSERT_FALSE(F.Run(4).valid);
    ASSERT_EQ(F.Run(4).Date_peak, u"");
    EXPECT_EQ(F.Project().FormatPECLine(4), u"");
    EXPECT_NO_THROW(F.Project().CreateInputFiles());
}

TEST_F(EngineInputFiles, AFailedWriteLeavesNoInputFilesInTheEngineFolder) {
    // The first call fills both folders, so the engine folder holds complete files that the
    // failing second call has to take away.
    F.Project().CreateInputFiles();
    // A folder where the project's second file belongs makes its save fail
    // after CropPEC.inp is written anew into both folders.
    ASSERT_TRUE(DeleteFile(F.ProjectDir() + CompoundPropertiesFileName));
    ASSERT_TRUE(CreateDir(F.ProjectDir() + CompoundPropertiesFileName));
    EXPECT_THROW(F.Project().CreateInputFiles(), EFCreateError);
    EXPECT_FALSE(AnyInputFileIn(F.EngineDir()));
}

// A write that fails leaves each of the project's files whole, old or new,
// and its results only while none of its files is new.
TEST(EngineInputFileFailures, LeaveWholeFilesAndNoResultsOfOtherInputs) {
    const struct {
        const char* Case;
        const Char* Folder; // where the write fails: "project" or "engine"
        const Char* File;   // made a folder there, or cut short (a size limit)
        bool Cut;
        bool ResultsStay;
    } Failures[] = {
        {"the project's first file", u"project", CropPECFileName, false, true},
        {"the project's second file", u"project", CompoundPropertiesFileName, false, false},
        {"the engine's first file", u"engine", CropPECFileName, false, false},
        {"the project's first file cut short", u"project", CropPECFileName, true, true},
    };
    // The four failures differ in how far the writing gets. If the project's first file fails, no
    // project file is new and the results still fit the inputs. In the other two cases the project
    // already has a new CropPEC.inp, so the results must go.
    for (const auto& Failure : Failures) {
        SCOPED_TRACE(Failure.Case);
        TEngineTestProject F;
        F.Project().CreateInputFiles();
        // The bytes of the first, successful writing, to be compared with what the failure leaves.
        std::map<String, std::string> Before;
        for (const Char* Name : InputFileNames)
            Before[Name] = ReadFileBytes(F.ProjectDir() + Name);
        WriteFileBytes(F.ProjectDir() + SummaryFileName, " * **** OUTPUT *****\r\n * DE PUNT 0.5\r\n");
        // Makes sure results exist before the failure; otherwise finding none later would prove
        // nothing.
        ASSERT_TRUE(F.Project().ResultAvailable());
        // Other input: the first run's peak changes every file's header time
        // or CropPEC.inp's values.
        F.Run(0).PEC_peak = 7.5;
        const String Folder = String(Failure.Folder) == u"project" ? F.ProjectDir() : F.EngineDir();
        rlimit Saved{};
        getrlimit(RLIMIT_FSIZE, &Saved);
        // A write past the file size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored the write fails with an error instead, and the code under test can
        // react to it.
        struct sigaction Ignore {}, SavedAction{};
        Ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &Ignore, &SavedAction);
        if (Failure.Cut) {
            rlimit Limit = Saved;
            // Half the old size lets the writing start and stops it partway, which is how a
            // truncated file would come about. Only the soft limit is lowered, so it can be raised
            // again without special rights.
            Limit.rlim_cur = Before[Failure.File].size() / 2;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limit), 0);
        } else {
            // A folder of the same name takes the file's place, so no file can be created there.
            DeleteFile(Folder + Failure.File);
            ASSERT_TRUE(CreateDir(Folder + Failure.File));
        }
        EXPECT_ANY_THROW(F.Project().CreateInputFiles());
        // Limit and signal handling hold for the whole process, so they are put back before the
        // checks, which may write output of their own.
        setrlimit(RLIMIT_FSIZE, &Saved);
        sigaction(SIGXFSZ, &SavedAction, nullptr);
        EXPECT_FALSE(AnyInputFileIn(F.EngineDir()));
        EXPECT_EQ(F.Project().ResultAvailable(), Failure.ResultsStay);
        EXPECT_EQ(FileExists(F.ProjectDir() + SummaryFileName), Failure.ResultsStay);
        // Where the results stay, each project file that remains must be byte for byte the old
        // one, since the results were computed from it. In the folder case the first file was
        // deleted above, hence the test for existence.
        if (!Failure.ResultsStay) continue;
        for (const Char* Name : InputFileNames)
            if (FileExists(F.ProjectDir() + Name)) {
                EXPECT_EQ(ReadFileBytes(F.ProjectDir() + Name), Before[Name]);
            }
    }
}

TEST_F(EngineInputFiles, AGroupingNameOfFortyCharactersFillsItsColumn) {
    // Forty is the longest name accepted; one character more is refused in the cases above.
    F.Run(2).KorvalisCrop()->KV_NameDWT = String(40, u'g');
    ASSERT_NO_THROW(F.Project().CreateInputFiles());
    TStringList cropPEC;
    cropPEC.LoadFromFile(F.ProjectDir() + CropPECFileName);
    bool Found = false;
    // The blank searched for after the name shows that a full column still keeps the name apart
    // from the next value.
    for (Integer i = 0; i < cropPEC.Count(); ++i)
        Found = Found || cropPEC.Strings(i).find(String(40, u'g') + u" ") != String::npos;
    EXPECT_TRUE(Found);
}
