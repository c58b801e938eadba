// The scenario side of the data module against the example scenario
// database, made at test time from data/examples/scenario/travo.sql through
// Firebird's embedded engine, with the lateral-entry files beside it.

#include "OddsAndEnds/VANDRELRegistry.h"
#include "core/DataModule.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "coretesting/ScriptedUserInteraction.h"
#include "coretesting/TestFolders.h"
#include "os/FileUtils.h"
#include "os/WindowsPath.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// POSIX leaves the declaration of environ to the program. MakeScenarioDatabase hands it to
// posix_spawn so that isql-fb runs with the variables of this process.
extern char** environ;

// The embedded engine keeps its character-set converters for the life of the
// process and never frees them, and the loader keeps the records of the
// plugins the engine loads; neither is a leak of ours. LeakSanitizer crashes
// while it scans the thread-local storage of those plugins, so it does not
// scan thread-local storage in this program. GLib (under the file-type
// lookup of the platform) keeps tables it makes when it is loaded.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its name, hence the C linkage. A line is one pattern,
    // matched against the module, function and source file names in the stack of a leak, so
    // libfbclient.so covers a whole library and _dl_map_object_deps a single loader function.
    return "leak:libfbclient.so\nleak:_dl_map_object_deps\nleak:libglib-2.0.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

namespace {

using TCall = TScriptedUserInteraction::TCall;
using TKind = TScriptedUserInteraction::TCallKind;

// Ends in a slash so that names are appended directly, as with "travo.sql" in MakeScenarioDatabase
// and "TRAVO/data" in the first start-up test.
const String ExampleFolder = FromUtf8(VANDREL_EXAMPLE_SCENARIO "/");

// Expected for the file of Version2File, whose DBVERSION is 2. The wrong-version test puts it in
// quotes behind the general prefix for opening errors.
const String WrongVersionMessage =
    u"You try to open a TRAVO-database with a wrong version. Version 3 is required, part of TRAVO 5.3";

// Makes the Firebird database `File` from the example script followed by
// `Extra` statements, with isql-fb through the embedded engine.
void MakeScenarioDatabase(const String& File, const std::string& Extra) {
    const std::string Driver = Utf8(File) + ".sql";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // isql-fb reads the script. The order inside matters: CREATE DATABASE makes the connection
    // that INPUT needs, and Extra follows the example script so that its statements find the
    // tables and rows already there.
    std::ofstream(Driver) << "SET BAIL ON;\n"
                          << "CREATE DATABASE '" << Utf8(File)
                          << "' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n"
                          << "INPUT '" << Utf8(ExampleFolder) << "travo.sql';\n"
                          << Extra << "COMMIT;\n";
    std::vector<std::string> Args{VANDREL_ISQL_FB, "-q", "-b", "-i", Driver};
    // posix_spawn wants writable char pointers ending in a null pointer. These point into the
    // strings of Args, so Args must stay unchanged until the process has been started.
    std::vector<char*> Argv;
    for (std::string& Arg : Args)
        Argv.push_back(Arg.data());
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    int Status = 0;
    // The order of the conditions counts: if posix_spawn fails, Pid says nothing useful and
    // waitpid must not run with it. An isql-fb ended by a signal fails WIFEXITED and is reported
    // like a non-zero exit code, which the -b option gives when a statement fails.
    if (posix_spawn(&Pid, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0 ||
        waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error("isql-fb could not make " + Utf8(File));
}

// The substance library as the data module asks it.
class TFakeSubstanceLibrary : public ISubstanceLibrary {
public:
    // The answer repeats the GUID it was asked for and differs from a stored value such as
    // "example-checksum-1", so a test can see both where a checksum came from and which substance
    // was meant.
    String GetSubstanceChecksumByGUID(const String& GUID) override { return u"current checksum of " + GUID; }
    String GetSubstanceCode(const String&) override { return u"Examplofen"; }
};

// The data module with its start-up step within reach.
class TTestDataModule : public TdmDataObjects {
public:
    using TdmDataObjects::OpenScenarioDatabase;
    using TdmDataObjects::TdmDataObjects;
};

// The databases are made once for the suite, while the registry, the scripted user, the library
// and the module are new for each test. The members are constructed before SetUp and destroyed
// after TearDown, so the sandbox and the scripted user are in place for the whole life of the
// module.
class ScenarioDatabase : public ::testing::Test {
protected:
    // The engine writes its files synchronously: in memory (/dev/shm) they
    // are made many times faster than on disk.
    static void SetUpTestSuite() {
        const char* Previous = getenv("TMPDIR");
        // Copied because the setenv below may invalidate the pointer from getenv; after that,
        // Previous is just tested for null to choose between restoring and unsetting.
        const std::string Kept = Previous ? Previous : "";
        if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
        // Made while TMPDIR is redirected; the variable goes back right afterwards, so the rest of
        // the program keeps its usual temporary folder.
        Databases = new TTestFolder;
        if (Previous)
            setenv("TMPDIR", Kept.c_str(), 1);
        else
            unsetenv("TMPDIR");
        MakeScenarioDatabase(ExampleFile(), "");
    }
    static void TearDownTestSuite() {
        delete Databases;
        // Cleared so that no dangling pointer is left, and a repeated run of the suite starts from
        // null again.
        Databases = nullptr;
    }
    static String ExampleFile() { return *Databases / u"travo.fdb"; }
    static String Version2File() {
        const String File = *Databases / u"travo-version-2.fdb";
        // Made on first use and then kept for the suite, as a run of isql-fb is slow. The UPDATE
        // comes after the example script and so overrides the version that the script stored.
        if (!FileExists(File)) MakeScenarioDatabase(File, "UPDATE SYSDBINFO SET DBVERSION = 2;\n");
        return File;
    }

    void SetUp() override {
        // The registry singleton is there before the module and goes after it in TearDown, so the
        // module can use it from its creation to its destruction.
        TVANDRELRegistry::CreateSingleton(ProgramKeyName);
        // Paths such as C:\TRAVO\Projects\Examplofen_fruit_veg in the database lead into the
        // example folder through this mapping; without it the lateral-entry files would not be
        // found.
        os::SetDriveRoot(u'C', ExampleFolder);
        Module = Create<TTestDataModule>(nullptr);
        Module->SetSubstanceLibrary(&Library);
    }
    void TearDown() override {
        Free(Module);
        TVANDRELRegistry::DestroySingleton();
    }

    // Opens the example database named in the registry, without a dialog.
    void Connect() {
        // With the name stored beforehand, the module finds its file in the registry and has no
        // reason to ask.
        Registry().HKCUSetStr(TravoDBValueName, ExampleFile());
        Module->OpenScenarioDatabase();
        // ASSERT_TRUE returns without a value, so this helper has to stay void.
        ASSERT_TRUE(Module->ADOConnectionTRAVO->Connected());
    }

    static TVANDRELRegistry& Registry() { return TVANDRELRegistry::GetSingleton(); }
    bool TravoDBStored() const { return Registry().HKCUVarExists(TravoDBValueName, false); }

    // Pairs each caption with the project number kept in the list, then sorts, so the expected
    // lists do not depend on the order in which the module delivers. Pairs compare by caption
    // first: "Examplofen sugar beet" comes before "Examplofen_arable" because a blank is lower
    // than an underscore.
    std::vector<std::pair<String, Integer>> Projects(const String& Scenario) {
        TStringList List;
        Module->GetTravoProjects(List, Scenario);
        std::vector<std::pair<String, Integer>> Result;
        for (Integer I = 0; I < List.Count(); ++I)
            Result.emplace_back(List.Strings(I), TravoProjectIDOf(List, I));
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    static inline TTestFolder* Databases = nullptr;
    TRegistrySandbox Sandbox;
    TScriptedUserInteraction User;
    TFakeSubstanceLibrary Library;
    TTestDataModule* Module = nullptr;
};

// Gives one entry per application in the order of the run. An application without a date gives an
// empty text, so the length still shows the number of applications.
std::vector<String> DatesOf(const TRun& Run) {
    std::vector<String> Dates;
    for (const TRunApplication* Application : Run.Applications())
        Dates.push_back(Application->ApplDate);
    return Dates;
}

std::vector<Double> RatesOf(const TRun& Run) {
    std::vector<Double> Rates;
    for (const TRunApplication* Application : Run.Applications())
        Rates.push_back(Application->Rate);
    return Rates;
}

} // namespace

// ------------------------------------------------------------------ start-up

TEST_F(ScenarioDatabase, TheFirstStartAsksForTheFileAndTheNextOpensItWithoutAsking) {
    User.AnswerOpenFile(ExampleFile());
    Module->OpenScenarioDatabase();

    EXPECT_TRUE(Module->ADOConnectionTRAVO->Connected());
    ASSERT_EQ(User.OpenFileRequests().size(), 1u);
    const TOpenFileRequest& Request = User.OpenFileRequests()[0];
    EXPECT_EQ(Request.Title, u"Select the TRAVO database ");
    EXPECT_EQ(Request.InitialDir, ExampleFolder + u"TRAVO/data"); // drive C: with the folder found
    EXPECT_EQ(Request.FileName, u"travo.fdb");
    EXPECT_EQ(Request.Filter, u"Firebird files (*.fdb)|*.fdb|All files (*.*)|*.*");
    EXPECT_EQ(Registry().HKCUGetStr(TravoDBValueName), ExampleFile());

    // A new module stands for the next program start. The registry singleton lives on, so the name
    // stored by the first module is what the second one finds.
    Free(Module);
    Module = Create<TTestDataModule>(nullptr);
    Module->OpenScenarioDatabase();
    EXPECT_TRUE(Module->ADOConnectionTRAVO->Connected());
    EXPECT_EQ(User.Calls().size(), 1u); // still only the first dialog
}

// The folder "moved" is not created, so the stored name leads nowhere. The user must learn this
// before the dialog opens, which the comparison of the calls in order checks, and the file chosen
// then replaces the stale name.
TEST_F(ScenarioDatabase, ARegistryValueNamingAMovedFileIsReportedBeforeTheDialog) {
    const String Moved = *Databases / u"moved/travo.fdb";
    Registry().HKCUSetStr(TravoDBValueName, Moved);
    User.AnswerOpenFile(ExampleFile());
    Module->OpenScenarioDatabase();

    EXPECT_EQ(User.Calls(), (std::vector<TCall>{{TKind::Error, u"TRAVO database not found: " + Moved + u"."},
                                                {TKind::OpenFile, u"Select the TRAVO database "}}));
    EXPECT_EQ(Registry().HKCUGetStr(TravoDBValueName), ExampleFile());
}

// One refused file and one cancel show the loop: dialog, error, dialog, then the exception that
// ends the start-up. The scripted answers are used up in the order they are given here.
TEST_F(ScenarioDatabase, AWrongVersionIsReportedAndTheDialogComesAgainUntilTheUserCancels) {
    User.AnswerOpenFile(Version2File());
    User.CancelOpenFile();
    try {
        Module->OpenScenarioDatabase();
        // FAIL returns from the test, so the checks below run just when the exception has come.
        FAIL() << "the start-up went on";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"error opening the TRAVO-database.");
    }
    EXPECT_EQ(User.Calls(), (std::vector<TCall>{{TKind::OpenFile, u"Select the TRAVO database "},
                                                {TKind::Error, u"Error opening the TRAVO-database: \"" +
                                                                   WrongVersionMessage + u"\""},
                                                {TKind::OpenFile, u"Select the TRAVO database "}}));
    // A refused file must leave nothing behind: neither an open connection nor a registry value
    // that the next start would try again.
    EXPECT_FALSE(Module->ADOConnectionTRAVO->Connected());
    EXPECT_FALSE(TravoDBStored());
}

TEST_F(ScenarioDatabase, AFileThatIsNoDatabaseGivesTheProvidersMessageAndTheDialogAgain) {
    const String Text = *Databases / u"notes.fdb";
    std::ofstream(Utf8(Text)) << "not a database\n";
    User.AnswerOpenFile(Text);
    User.AnswerOpenFile(ExampleFile());
    Module->OpenScenarioDatabase();

    const std::vector<String> Errors = User.Texts(TKind::Error);
    ASSERT_EQ(Errors.size(), 1u);
    // Found at position 0 when searched from position 0 means "starts with". The words of the
    // engine between the quotes are not fixed here, so the test compares the prefix alone.
    EXPECT_EQ(Errors[0].rfind(u"Error opening the TRAVO-database: \"", 0), 0u) << Utf8(Errors[0]);
    // Longer than the prefix with both quotes and nothing between them, which proves that the
    // engine's own message was passed on.
    EXPECT_GT(Errors[0].size(), std::u16string(u"Error opening the TRAVO-database: \"\"").size());
    EXPECT_TRUE(Module->ADOConnectionTRAVO->Connected());
    EXPECT_EQ(Registry().HKCUGetStr(TravoDBValueName), ExampleFile());
}

TEST_F(ScenarioDatabase, AFileNameWithTheConnectionTextsSeparatorsOpens) {
    // Put unquoted into a connection text, this name would end at the semicolon and its rest would
    // read as a second Database setting. The empty list of calls shows that the right file opened
    // at the first attempt.
    const String Odd = *Databases / u"scenario; Database=other.fdb";
    ASSERT_TRUE(CopyFile(ExampleFile(), Odd, true));
    Registry().HKCUSetStr(TravoDBValueName, Odd);
    Module->OpenScenarioDatabase();
    EXPECT_TRUE(Module->ADOConnectionTRAVO->Connected());
    EXPECT_TRUE(User.Calls().empty());
}

// ------------------------------------------------------------------ projects

TEST_F(ScenarioDatabase, OnlyCopiedProjectsWithReadableRunsAtTheLockedLocationAreListed) {
    Connect();
    // Not listed: the standard project, the project with runs only at the
    // pond, the one at an unlocked copy of D3_Ditch, and the one whose
    // lateral-entry file counts other applications than the database.
    EXPECT_EQ(Projects(AssessedScenario), (std::vector<std::pair<String, Integer>>{
                                              {u"Examplofen sugar beet", 4},
                                              {u"Examplofen_arable", 2},
                                              {u"Examplofen_fruit_veg", 3},
                                          }));
}

TEST_F(ScenarioDatabase, WithoutAScenarioCopiedProjectsOfEveryLocationAreListed) {
    Connect();
    // An empty scenario lifts the condition on the location, which adds numbers 5 and 6 to the
    // list of the test above. The standard project and number 7 stay out, since being copied and
    // having readable runs are still required.
    EXPECT_EQ(Projects(u""), (std::vector<std::pair<String, Integer>>{
                                 {u"Examplofen sugar beet", 4},
                                 {u"Examplofen_arable", 2},
                                 {u"Examplofen_fruit_veg", 3},
                                 {u"Examplofen_pond", 5},
                                 {u"Examplofen_user_ditch", 6},
                             }));
}

TEST_F(ScenarioDatabase, TheScenarioIsAValueNotPartOfTheStatement) {
    Connect();
    // Pasted into the statement, the quote would close the text and 'x' = 'x' would hold for any
    // row, so projects would be listed. Passed as a value, it is just the name of a location that
    // does not exist.
    EXPECT_TRUE(Projects(u"D3_Ditch' OR 'x' = 'x").empty());
}

// ------------------------------------------------------------------ runs

TEST_F(ScenarioDatabase, RowsOfOneRunBecomeItsApplicationsInOrder) {
    Connect();
    TOwnedList<TRun> Runs;
    Module->ReadTravoRuns(Runs, 2, AssessedScenario);

    ASSERT_EQ(Runs.Count(), 2); // run 203 lies at the pond
    const TRun& Cereals = *Runs.Items(0);
    EXPECT_EQ(Cereals.RunID, u"201");
    EXPECT_EQ(RatesOf(Cereals), std::vector<Double>{1.2});

    const TRun& Potatoes = *Runs.Items(1);
    EXPECT_EQ(Potatoes.RunID, u"202");
    // The database gives a row per application: the two rows of run 202 must become one run with
    // two rates, not two runs.
    EXPECT_EQ(RatesOf(Potatoes), (std::vector<Double>{0.5, 0.5}));
    EXPECT_EQ(Potatoes.NumberOfApplications, 2);
    EXPECT_EQ(Potatoes.LatEntryFile(), u"run202.m2t");
    EXPECT_EQ(Potatoes.SubstanceGUID(), u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}");
    EXPECT_EQ(Potatoes.SubstanceCheckSum(), u"example-checksum-1");
    EXPECT_EQ(Potatoes.FOCUS_D3_Crop()->CropCode, u"Potatoes");
    EXPECT_EQ(Potatoes.FOCUS_D3_Crop()->CropDirName, u"potatoes");
    EXPECT_EQ(Potatoes.FOCUS_D3_Crop()->CropNr, 12);
    EXPECT_EQ(Potatoes.FOCUS_D3_Crop()->CropOrder, u"2");
    // ReadTravoRuns leaves the run unavailable. In the tests below, runs become available through
    // ReadTravoProject, which also brings the dates from the lateral-entry files.
    EXPECT_FALSE(Potatoes.available);
}

TEST_F(ScenarioDatabase, AProjectIsReadWithItsRunsDatesAndTheLibrarysSubstance) {
    Connect();
    TTRAVOProject Project;
    Module->ReadTravoProject(Project, 3, AssessedScenario);

    EXPECT_EQ(Project.ID, 3);
    EXPECT_EQ(Project.Name(), u"Examplofen_fruit_veg");
    EXPECT_EQ(Project.Description, u"Examplofen in fruit and vegetables (example data)");
    EXPECT_EQ(Project.Path(), u"C:\\TRAVO\\Projects\\Examplofen_fruit_veg");
    EXPECT_FALSE(Project.Created.empty());
    EXPECT_FALSE(Project.Missing);

    ASSERT_EQ(Project.Runs().Count(), 3);
    // The outer index is the position of the run in Project.Runs(), the inner one the position of
    // the application in that run.
    const std::vector<std::vector<String>> Dates{
        {u"20-apr-1985", u"04-may-1985", u"18-may-1985"},
        {u"10-apr-1985"}, // a file named by its drive path
        {u"12-jul-1985", u"26-jul-1985"},
    };
    for (Integer I = 0; I < 3; ++I) {
        const TRun& Run = *Project.Runs().Items(I);
        EXPECT_TRUE(Run.available) << I;
        EXPECT_EQ(DatesOf(Run), Dates[static_cast<size_t>(I)]) << I;
        // In this data the peak belongs to the last application, so run 0 with three dates must
        // give 18-may-1985.
        EXPECT_EQ(Run.Date_peak, Dates[static_cast<size_t>(I)].back()) << I;
    }
    // Two runs of crop number 22 are told apart by their order number.
    EXPECT_EQ(Project.Runs().Items(1)->FOCUS_D3_Crop()->AsString(), u"Vegetables, leafy_2");
    EXPECT_EQ(Project.Runs().Items(2)->FOCUS_D3_Crop()->AsString(), u"Vegetables, leafy_3");

    EXPECT_EQ(Project.Substance()->GUID(), u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}");
    // The wording comes from TFakeSubstanceLibrary, which proves that the project asks the library
    // for the checksum instead of taking over the one stored with a run.
    EXPECT_EQ(Project.Substance()->CheckSum(), u"current checksum of {6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}");
    EXPECT_EQ(Project.Substance()->Caption(), u"Examplofen");
}

TEST_F(ScenarioDatabase, ACaptionWithBlanksIsReadAsItStands) {
    Connect();
    TTRAVOProject Project;
    Module->ReadTravoProject(Project, 4, AssessedScenario);
    EXPECT_EQ(Project.Name(), u"Examplofen sugar beet");
    ASSERT_EQ(Project.Runs().Count(), 1);
    // Being available shows that the run's file was found and read for a project with blanks in
    // its name, not just that the caption came through whole.
    EXPECT_TRUE(Project.Runs().Items(0)->available);
}

TEST_F(ScenarioDatabase, ARunWhoseFileCountsOtherApplicationsStaysWithoutDates) {
    Connect();
    TTRAVOProject Project;
    Module->ReadTravoProject(Project, 7, AssessedScenario);
    ASSERT_EQ(Project.Runs().Count(), 1);
    const TRun& Run = *Project.Runs().Items(0);
    EXPECT_FALSE(Run.available);
    // Two empty texts: both applications from the database stay, but none takes a date from a file
    // whose count disagrees, as the dates could belong to other applications.
    EXPECT_EQ(DatesOf(Run), std::vector<String>(2));
    EXPECT_EQ(Run.Date_peak, u"");
}

TEST_F(ScenarioDatabase, AProjectThatIsGoneIsReportedAndNothingOfTheEarlierProjectStays) {
    Connect();
    TTRAVOProject Project;
    Module->ReadTravoProject(Project, 2, AssessedScenario);
    // Makes sure the object is filled first; otherwise the empty values checked below would prove
    // nothing.
    ASSERT_EQ(Project.Runs().Count(), 2);

    Module->ReadTravoProject(Project, 99, AssessedScenario);
    EXPECT_EQ(
        User.Texts(TKind::Message),
        std::vector<String>{u"The related MIRETH project of the selected project is not found. Possibly "
                            u"removed in MIRETH. (ProjectID: 99)"});
    EXPECT_TRUE(Project.Missing);
    // The number asked for is kept although no project was found, while the runs, name, path and
    // substance are emptied.
    EXPECT_EQ(Project.ID, 99);
    EXPECT_EQ(Project.Runs().Count(), 0);
    EXPECT_EQ(Project.Name(), u"");
    EXPECT_EQ(Project.Path(), u"");
    EXPECT_EQ(Project.Substance()->GUID(), u"");

    // The same object can be used again: a successful read takes back the Missing flag of the
    // failed one.
    Module->ReadTravoProject(Project, 2, AssessedScenario);
    EXPECT_FALSE(Project.Missing);
}
