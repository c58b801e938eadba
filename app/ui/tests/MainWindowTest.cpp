// The program block and the main window, run in the test's process on the
// headless window system: a throw-away data path with the installed project
// database, the example scenario database and the substance library on a
// copy of its example substances.

#include "ProjectDatabaseFixture.h"
#include "UiTestSupport.h"
#include "core/Folders.h"
#include "OddsAndEnds/VANDRELRegistry.h"
#include "VORN/VORNInterface.h"
#include "os/Shell.h"
#include "rtltesting/TestFiles.h"
#include "os/SingleInstance.h"
#include "rtl/FormatSettings.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "dbctrls/DBGrid.h"
#include "grid/VarErozidOvur.h"
#include "ui/CropAreas.h"
#include "ui/CropGroupingInfo.h"
#include "ui/InfoSurfaceAreas.h"
#include "ui/MainWindow.h"
#include "ui/MapD3Scenario.h"
#include "ui/MapsIntake.h"
#include "ui/Program.h"
#include "ui/UiGlobals.h"
#include "graphics/Graphic.h"
#include "vcl/Buttons.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/OpenDialog.h"
#include "vcl/PageControl.h"

#include "windowing/Input.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>

namespace {

// Runs the program block RunVandrel in the test's own process, on an installation built under a
// test folder. SetUp points the registry and environment at copies of the databases, and TearDown
// undoes the environment and the format settings. A test hands Steps a script, which runs inside
// the program's message loop, and then calls RunVandrel, which returns when the program has ended.
// What the program showed is read afterwards from Boxes, and what it stored from the registry or
// the files. A script that expects a running program has to close frmMain, or RunVandrel would not
// return.
class UiProgram : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The program changes these process-wide settings as it starts, so they are kept here for
        // TearDown to put back.
        SavedSettings = FormatSettings;
        // The single-instance lock of this test alone: a runtime folder that
        // is the user's own (else the program takes the shared fallback, and
        // tests running side by side in other processes meet each other's lock).
        setenv("XDG_RUNTIME_DIR", Utf8(Folder / u"run").c_str(), 1);
        ASSERT_TRUE(ForceDirectories(Folder / u"run"));
        ASSERT_EQ(chmod(Utf8(Folder / u"run").c_str(), 0700), 0);
        {
            // The block ends this key object before the program reads the values. Inside it the
            // name Registry hides the fixture's sandbox member.
            TRegistry Registry;
            ASSERT_TRUE(Registry.OpenKey(u"SOFTWARE\\Brennhoven\\VANDREL142", true));
            Registry.WriteString(u"Datapath", Folder / u"data");
            Registry.WriteString(TravoDBValueName, Folder / u"travo.fdb");
        }
        ClearDataPath();
        ASSERT_TRUE(ForceDirectories(Folder / u"data/data"));
        // The Datapath value names Folder/data, and the project database lies one level deeper, in
        // that path's own data folder. The tests damage and delete this copy, so the installed
        // file must not be used directly.
        ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_PROJECT_DATABASE), Folder / u"data/data/VANDREL.db", false));
        ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_EXAMPLE_SCENARIO_DATABASE), Folder / u"travo.fdb", false));
        ASSERT_TRUE(CopyFile(FromUtf8(VORN_EXAMPLE_STORE), Folder / u"vorn.sqlite", false));
        setenv("VORN_STORE", Utf8(Folder / u"vorn.sqlite").c_str(), 1);
        UseSubstanceLibrary(FromUtf8(VORN_LIBRARY));
    }
    void TearDown() override {
        unsetenv("VORN_STORE");
        unsetenv("XDG_RUNTIME_DIR");
        FormatSettings = SavedSettings;
        ClearDataPath();
        UiTest::TearDown();
    }
    // Writes the library's path under the machine root, where SetUp stores the installed library.
    // A test that wants another library calls this again before RunVandrel; the later value
    // replaces the earlier one.
    void UseSubstanceLibrary(const String& File) {
        TRegistry Machine;
        Machine.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(Machine.OpenKey(u"SOFTWARE\\Brennhoven\\VORN", true));
        Machine.WriteString(TVORNInterface::LibraryPathValue, File);
    }

    // Declared first, so it is in place before SetUp writes a key and is destroyed after the other
    // members.
    TRegistrySandbox Registry;
    TTestFolder Folder;
    TFormatSettings SavedSettings;
};

} // namespace

TEST_F(UiProgram, StartsWithItsTitleAndSettingsOpensTheDatabasesAndReleasesAllAtTheEnd) {
    // Separators the program does not use: if the start left them alone, FloatToStr(0.5) would
    // give "0,5" and the date would have dots, and the checks in the script would fail.
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.DateSeparator = u'.';
    // Shows that the folder found later in the script was made by the start itself.
    ASSERT_FALSE(DirectoryExists(Folder / u"data/projects"));
    std::vector<String> Opened;
    // Records the targets instead of launching a browser, and returns true so that the program
    // takes each one as opened.
    const os::TShellOpenHook Previous = os::SetShellOpenHook([&](const String& Target) {
        Opened.push_back(Target);
        return true;
    });
    bool Checked = false;
    Steps({[&] {
        ASSERT_NE(frmMain, nullptr);
        EXPECT_EQ(Application->MainForm(), frmMain);
        EXPECT_EQ(Application->Title(), u"VANDREL_1.4.2");
        EXPECT_EQ(frmMain->Caption(), u"VANDREL_1.4.2 - Drinking water from surface waters");
        EXPECT_EQ(FloatToStr(0.5), u"0.5");
        EXPECT_EQ(FormatDateTime(u"ddddd", EncodeDate(2008, 4, 12)), u"12-04-2008");
        EXPECT_TRUE(DirectoryExists(Folder / u"data/projects"));
        EXPECT_EQ(frmMain->PageControl1()->ActivePageIndex(), 0);
        EXPECT_EQ(frmMain->PageControl1()->ActivePage()->Caption(), u" Actions ");
        EXPECT_NE(frmMain->VORN(), nullptr);
        EXPECT_FALSE(frmMain->VORNChecksumName().empty());
        EXPECT_TRUE(TVANDRELRegistry::Created());
        ASSERT_NE(dmDataObjects, nullptr);
        EXPECT_TRUE(dmDataObjects->ADOConnectionDWT->Connected());
        EXPECT_TRUE(dmDataObjects->ADOConnectionTRAVO->Connected());
        EXPECT_GT(ScaleFactor, 0.0);
        EXPECT_EQ(frmMain->BorderStyle(), bsSingle); // not resizable
        const std::pair<TSpeedButton*, const Char*> Buttons[] = {
            {frmMain->btnUserWizard(), u"Wizard"},
            {frmMain->btnProjects(), u"View Projects "},
            {frmMain->btnExit(), u"Exit"},
            {frmMain->btmMaps(), u"Maps intake areas"},
            {frmMain->btnAbstractInfo(), u"Surface areas of intake areas"},
            {frmMain->btnCropGrouping(), u"Crop groupings"},
            {frmMain->btnMapD3(), u"Map D3 scenario"},
        };
        for (const auto& [Button, Caption] : Buttons) {
            EXPECT_EQ(Button->Caption(), Caption);
            EXPECT_FALSE(Button->Glyph()->Empty()) << Narrow(Caption);
        }
        EXPECT_EQ(frmMain->PageControl1()->Pages(1)->Caption(), u" Information ");
        // Every help link goes through the opener.
        for (const Char* Item : {u"UserManual", u"Emailadress1", u"VANDRELwebsite1", u"FOCUSwebsite1", u"TRAVOwebsite1"})
            static_cast<TMenuItem*>(frmMain->FindComponent(Item))->Click();
        // A failed ASSERT leaves just the lambda, not the test. The flag stays false then, as it
        // does when the script never ran.
        Checked = true;
        frmMain->Close();
    }});
    EXPECT_EQ(RunVandrel(), 0);
    // The hook holds a reference to the local Opened, so it must be gone before this test returns.
    os::SetShellOpenHook(Previous);
    EXPECT_TRUE(Checked);
    EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? "" : Narrow(Boxes[0]));
    const THelpLinks& Links = HelpLinks();
    // No placeholder address: the manual is the installed README, which the
    // items without an address of their own open too (the opener gets the
    // file itself).
    const String Manual = GetProgramDataDir() + u"README.md";
    EXPECT_EQ(Links.UserManual, u"file://" + Manual);
    // One entry for each menu click, in click order: FOCUSwebsite1 is clicked fourth, so its
    // address stands fourth among the manuals.
    EXPECT_EQ(Opened, (std::vector<String>{Manual, Manual, Manual, Links.FocusSite, Manual}));
    EXPECT_EQ(Links.FocusSite, u"https://esdac.jrc.ec.europa.eu/projects/surface-water");
    // Checked after RunVandrel has returned: the singletons and the global pointers that the
    // script found set must be gone again.
    EXPECT_FALSE(TVORNInterface::Created());
    EXPECT_FALSE(TVANDRELRegistry::Created());
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(dmDataObjects, nullptr);
}

TEST_F(UiProgram, ASubstanceLibraryThatCannotConnectEndsTheStartWithTheFixedReasonAndNoDatabaseDialog) {
    // A file that is no library.
    UseSubstanceLibrary(Folder / u"vorn.sqlite");
    // Needed only if the main window opens after all: it closes the window, so the test fails on
    // its checks instead of waiting without end.
    Steps({[&] { frmMain->Close(); }});
    // A start that was refused with a message still returns 0; the box is what tells it from a
    // good run.
    EXPECT_EQ(RunVandrel(), 0);
    EXPECT_EQ(Boxes, std::vector<String>{u"VANDREL_1.4.2 cannot start. Reason :\r\rFailed to connect to VORN."});
    EXPECT_TRUE(User.Calls().empty());
    EXPECT_FALSE(TVORNInterface::Created());
}

TEST_F(UiProgram, AProjectDatabaseThatCannotOpenEndsTheStartWithItsMessage) {
    ASSERT_TRUE(DeleteFile(Folder / u"data/data/VANDREL.db"));
    // A folder under the database's name: the path exists, yet it cannot be opened as a database
    // file.
    ASSERT_TRUE(CreateDir(Folder / u"data/data/VANDREL.db"));
    Steps({[&] { frmMain->Close(); }});
    EXPECT_EQ(RunVandrel(), 0);
    ASSERT_EQ(Boxes.size(), 1u);
    // rfind with position 0 looks at the start alone and gives 0 exactly when the text begins so.
    // What follows the colon is the reason of the failed open and is left free.
    EXPECT_EQ(Boxes[0].rfind(u"Could not start Drinking water from surface waters: error opening the VANDREL_1.4.2 "
                             u"database: ",
                             0),
              0u)
        << Narrow(Boxes[0]);
}

TEST_F(UiProgram, ASecondStartRaisesTheFirstAndEndsWithoutAWindow) {
    // Takes the lock under the program's own name and so plays the running copy; RunVandrel, in
    // the same process, then finds itself second.
    os::TSingleInstance First(u"VANDREL_1.4.2");
    ASSERT_TRUE(First.IsFirst());
    Integer Raised = 0;
    First.OnRaise = [&] { ++Raised; };
    EXPECT_EQ(RunVandrel(), 0);
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(Screen->FormCount(), 0);
    EXPECT_TRUE(Boxes.empty());
    // The raise request waited until now, and RunVandrel had already ended with 0. First had not
    // processed any requests before that start, which is what sets this case apart from the next
    // test, where a loop that ran once and then stopped leads to 1.
    First.ProcessRequests();
    EXPECT_EQ(Raised, 1);
}

// A running copy whose message loop no longer turns (hung, or stopped but for
// its listening thread) does not raise its window: the later start says so,
// naming the process, and ends with 1 rather than with a silent success.
TEST_F(UiProgram, ASecondStartThatTheRunningCopyDoesNotAnswerSaysSoAndFails) {
    os::TSingleInstance First(u"VANDREL_1.4.2");
    ASSERT_TRUE(First.IsFirst());
    First.ProcessRequests(); // its loop ran, then stopped turning
    EXPECT_EQ(RunVandrel(), 1);
    EXPECT_EQ(frmMain, nullptr);
    // The lock is held by this very process, so its own number is the one the message has to name.
    const String Pid = IntToStr(getpid());
    EXPECT_EQ(Boxes,
              std::vector<String>{u"Vandrel is already running (process " + Pid +
                                  u") but does not answer. Wait until it answers and start Vandrel again, "
                                  u"or end that process (kill -KILL " +
                                  Pid + u") and start Vandrel again."});
}

TEST_F(UiProgram, TheInformationButtonsOpenEachWindowOnItsOwnData) {
    using TCheck = std::function<void(TForm*)>;
    struct TCase {
        // A pointer to the accessor, because the table is built before RunVandrel has made frmMain
        // and its buttons.
        TSpeedButton* (TfrmMain::*Button)() const;
        String Caption;
        TCheck Check;
    };
    const TCase Cases[] = {
        {&TfrmMain::btmMaps, u"Maps intake areas",
         [](TForm* Form) {
             auto* Maps = dynamic_cast<TfrmMapsIntake*>(Form);
             ASSERT_NE(Maps, nullptr);
             EXPECT_EQ(Maps->imgAbstractionPoints()->Picture()->Width(), 900);
         }},
        {&TfrmMain::btnAbstractInfo, u"Information - surface areas of intake areas",
         [](TForm* Form) {
             auto* Areas = dynamic_cast<TfrmInfoSurfaceAreas*>(Form);
             ASSERT_NE(Areas, nullptr);
             EXPECT_EQ(Areas->grdAreas()->RowCount(), 10); // the title row and the nine points
         }},
        {&TfrmMain::btnCropGrouping, u"Information - Crop groupings",
         [](TForm* Form) {
             auto* Crops = dynamic_cast<TfrmCropGroupingInfo*>(Form);
             ASSERT_NE(Crops, nullptr);
             // One row for each crop in the table, and one for the titles.
             EXPECT_EQ(Crops->grdCrops()->RowCount(), dmDataObjects->tblDWTCrops->RecordCount() + 1);
             EXPECT_EQ(Crops->fraCropAreas1()->grdCropAreas()->Cells(1, 4), u"Grassland");
         }},
        {&TfrmMain::btnMapD3, u"Map D3 Scenario",
         [](TForm* Form) {
             auto* Map = dynamic_cast<TfrmMapD3Scenario*>(Form);
             ASSERT_NE(Map, nullptr);
             EXPECT_EQ(Map->imgMap()->Picture()->Width(), 800);
         }},
    };
    std::vector<String> Shown;
    // The first step clicks all four buttons; the steps added below run while a click is still
    // open. ClickOn comes back once the opened window has closed, so Shown has grown by exactly
    // one after each click.
    std::vector<std::function<void()>> Script{[&] {
        // The information buttons sit on the second page. Pump lets the page change take effect
        // before a click is aimed at a button's place on the screen.
        frmMain->PageControl1()->SetActivePageIndex(1);
        Pump();
        for (const TCase& C : Cases) {
            const size_t Before = Shown.size();
            ClickOn(*(frmMain->*C.Button)());
            EXPECT_EQ(Shown.size(), Before + 1) << Narrow(C.Caption);
        }
        frmMain->Close();
    }};
    // C refers to an element of Cases, which outlives RunVandrel, so capturing it by reference
    // stays valid after the loop.
    for (const TCase& C : Cases)
        Script.push_back([&] {
            TForm* Form = Screen->ActiveForm();
            ASSERT_NE(Form, nullptr);
            Shown.push_back(Form->Caption());
            EXPECT_EQ(Form->Caption(), C.Caption);
            C.Check(Form);
            // Escape closes the window, which lets the waiting ClickOn of the first step go on to
            // the next button.
            Backend->TypeKey(winapi::VK_ESCAPE);
        });
    Steps(Script);
    EXPECT_EQ(RunVandrel(), 0);
    EXPECT_TRUE(StepsDone());
    // Four windows for five steps: the first step shows none of its own.
    EXPECT_EQ(Shown.size(), std::size(Cases));
    EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? "" : Narrow(Boxes[0]));
}

// A map picture that is missing or damaged keeps its window shut: its file
// error is the one box, and no window opens (an opened one would wait for
// input this test does not give).
TEST_F(UiProgram, AMissingOrDamagedMapShowsItsErrorAndOpensNoWindow) {
    struct TCase {
        TSpeedButton* (TfrmMain::*Button)() const;
        String Picture;
        // True overwrites the picture with text, false deletes it.
        bool Damaged;
    };
    const TCase Cases[] = {
        {&TfrmMain::btnMapD3, u"D3ScenarioMap.jpg", false},
        {&TfrmMain::btnMapD3, u"D3ScenarioMap.jpg", true},
        {&TfrmMain::btmMaps, u"AbstractionPointsMap.jpg", true},
        {&TfrmMain::btmMaps, u"IntakeAreasMap2a.jpg", false},
        // The first area's map, which the window opens with.
        {&TfrmMain::btmMaps, u"IntakeAreasMap1.jpg", false},
    };
    // Read before the program data folder is redirected, or the pictures would be copied onto
    // themselves.
    const String Installed = GetResourcesDir();
    const String Resources = Folder / u"program/data/resources/";
    ASSERT_TRUE(ForceDirectories(Resources));
    const String Pictures[] = {u"AbstractionPointsMap.jpg", u"IntakeAreasMap1.jpg", u"IntakeAreasMap2.jpg",
                               u"IntakeAreasMap2a.jpg",     u"IntakeAreasMap3.jpg", u"IntakeAreasMap4.jpg",
                               u"D3ScenarioMap.jpg"};
    std::vector<std::vector<String>> BoxesSeen;
    Steps({[&] {
        frmMain->PageControl1()->SetActivePageIndex(1);
        Pump();
        for (const TCase& C : Cases) {
            // Puts back the full set on each turn, so that just one picture is bad. The false lets
            // CopyFile replace what the case before left there.
            for (const String& Picture : Pictures)
                ASSERT_TRUE(CopyFile(Installed + Picture, Resources + Picture, false));
            if (C.Damaged)
                WriteFileBytes(Resources + C.Picture, "not a picture at all");
            else
                ASSERT_TRUE(DeleteFile(Resources + C.Picture));
            // The redirect covers the click alone, so the rest of the program keeps its installed
            // files.
            SetProgramDataDir(Folder / u"program");
            Boxes.clear();
            ClickOn(*(frmMain->*C.Button)());
            SetProgramDataDir(String());
            // Kept for after the run, because the next turn clears Boxes.
            BoxesSeen.push_back(Boxes);
        }
        frmMain->Close();
    }});
    EXPECT_EQ(RunVandrel(), 0);
    EXPECT_TRUE(StepsDone());
    // Has to stop here on a mismatch, since the loop below indexes BoxesSeen by case.
    ASSERT_EQ(BoxesSeen.size(), std::size(Cases));
    for (size_t k = 0; k < std::size(Cases); ++k) {
        const TCase& C = Cases[k];
        SCOPED_TRACE(Narrow(C.Picture) + (C.Damaged ? " damaged" : " missing"));
        ASSERT_EQ(BoxesSeen[k].size(), 1u);
        // Damaged pictures are checked by the start of the message, as the decoder's reason
        // follows it; for a missing file the whole text is known.
        if (C.Damaged)
            EXPECT_TRUE(BoxesSeen[k][0].starts_with(u"JPEG image is not valid: ")) << Narrow(BoxesSeen[k][0]);
        else
            EXPECT_EQ(BoxesSeen[k][0],
                      u"Cannot open file \"" + Resources + C.Picture + u"\". No such file or directory");
    }
}

TEST_F(UiProgram, TheScenarioDatabaseIsAskedForWhenUnknownAndACancelEndsTheStart) {
    struct TCase {
        bool Choose;
        std::vector<String> Boxes;
        bool MainWindowShown;
    };
    const TCase Cases[] = {
        {true, {}, true},
        {false, {u"Could not start Drinking water from surface waters: error opening the TRAVO-database."}, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Choose ? "chosen" : "cancelled");
        {
            TRegistry Registry;
            ASSERT_TRUE(Registry.OpenKey(u"SOFTWARE\\Brennhoven\\VANDREL142", false));
            // Removed in both turns: SetUp wrote the value, and the first turn's chosen file is
            // stored again by the program.
            Registry.DeleteValue(TravoDBValueName);
        }
        std::vector<String> Titles;
        SetFileDialogHandler([&](const TFileDialogRequest& Request, const String&) {
            Titles.push_back(Request.Title);
            // A default answer stands for a cancelled dialog.
            return C.Choose ? TFileDialogAnswer{true, Folder / u"travo.fdb"} : TFileDialogAnswer{};
        });
        Boxes.clear();
        bool Shown = false;
        // No step is given when no main window is due, as it would stay unused and StepsDone would
        // be false.
        if (C.MainWindowShown)
            Steps({[&] {
                Shown = true;
                EXPECT_TRUE(dmDataObjects->ADOConnectionTRAVO->Connected());
                frmMain->Close();
            }});
        EXPECT_EQ(RunVandrel(), 0);
        SetFileDialogHandler(nullptr);
        EXPECT_EQ(Titles, std::vector<String>{u"Select the TRAVO database "});
        EXPECT_EQ(Boxes, C.Boxes);
        EXPECT_EQ(Shown, C.MainWindowShown);
        EXPECT_TRUE(StepsDone());
        // A chosen file is remembered for the next start.
        TRegistry Registry;
        // Opened without creating: the key must still be there, even after a cancel, when the
        // value itself is missing.
        ASSERT_TRUE(Registry.OpenKey(u"SOFTWARE\\Brennhoven\\VANDREL142", false));
        EXPECT_EQ(Registry.ValueExists(TravoDBValueName), C.Choose);
    }
}

namespace {

// Reads in binary, so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which would then differ from the content expected.
std::string Bytes(const String& FileName) {
    std::ifstream In(Utf8(FileName), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Truncates first: 3000 bytes written over a longer file must not leave the old tail behind, or
// the file would not be cut short.
void WriteBytes(const String& FileName, const std::string& Content) {
    std::ofstream Out(Utf8(FileName), std::ios::binary | std::ios::trunc);
    Out << Content;
}

} // namespace

// A damaged database is refused at start with its message, and neither the
// damaged file nor anything beside it is changed or replaced.
TEST_F(UiProgram, DamagedDatabasesAreRefusedAtStartAndLeftAsTheyWere) {
    const String ProjectDatabase = Folder / u"data/data/VANDREL.db";
    const String ScenarioDatabase = Folder / u"travo.fdb";
    // Both good contents are read before any damage is done; each turn starts from them.
    const std::string ProjectBytes = Bytes(ProjectDatabase);
    const std::string ScenarioBytes = Bytes(ScenarioDatabase);
    const String ProjectRefusal =
        u"Could not start Drinking water from surface waters: error opening the VANDREL_1.4.2 database: ";
    struct TCase {
        const char* Damage;
        String File;
        std::string Content;
        String FirstBox; // the start of the first box
        // Empty for the project database, whose failure ends the start before a scenario database
        // is asked for.
        std::vector<String> DialogTitles;
    };
    const TCase Cases[] = {
        {"project database cut short", ProjectDatabase, ProjectBytes.substr(0, 3000), ProjectRefusal, {}},
        {"project database overwritten", ProjectDatabase, std::string(4096, 'x'), ProjectRefusal, {}},
        {"scenario database cut short", ScenarioDatabase, ScenarioBytes.substr(0, 3000),
         u"Error opening the TRAVO-database", {u"Select the TRAVO database "}},
        {"scenario database overwritten", ScenarioDatabase, std::string(8192, 'x'),
         u"Error opening the TRAVO-database", {u"Select the TRAVO database "}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Damage);
        WriteBytes(ProjectDatabase, ProjectBytes);
        WriteBytes(ScenarioDatabase, ScenarioBytes);
        // Must follow the two restoring writes, which would otherwise repair the damage.
        WriteBytes(C.File, C.Content);
        std::vector<String> Titles;
        SetFileDialogHandler([&](const TFileDialogRequest& Request, const String&) {
            Titles.push_back(Request.Title);
            return TFileDialogAnswer{};
        });
        Boxes.clear();
        EXPECT_EQ(RunVandrel(), 0);
        SetFileDialogHandler(nullptr);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes[0].rfind(C.FirstBox, 0), 0u) << Narrow(Boxes[0]);
        EXPECT_EQ(Titles, C.DialogTitles);
        // Compared inside EXPECT_TRUE, so a failure does not print thousands of bytes.
        EXPECT_TRUE(Bytes(C.File) == C.Content); // unchanged, and not replaced
        // SQLite keeps its rollback journal under this name beside the database; one left here
        // would mean that a write had begun.
        EXPECT_FALSE(FileExists(C.File + u"-journal"));
        EXPECT_EQ(frmMain, nullptr);
    }
}
