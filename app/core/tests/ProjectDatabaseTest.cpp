// The data module on the installed project database: opening it, the
// reference tables, the name check, the checksum pass, deleting projects and
// the current project following the projects table.

#include "ProjectDatabaseFixture.h"

#include "VORN/VORNInterface.h"
#include "VORN/VORNRegistry.h"
#include "core/AbstractionPoints.h"
#include "core/CropGroupCache.h"
#include "core/Crops.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"
#include "rtl/TextCompare.h"

namespace {

// A stored project row, written directly.
Integer StoreRow(TdmDataObjects& dm, const String& Name, const String& GUID, const String& CheckSum) {
    // Plain SQL goes past the checks of a normal save, so tests can store names and checksums that
    // a save would not produce. The ID is read back as the highest one, which holds as long as new
    // rows get rising IDs.
    dm.ExecDWTQuery(u"INSERT INTO Projects (Name, SubstanceGUID, SubstanceCheckSum) VALUES (:N, :G, :C)",
                    {Variant(Name), Variant(GUID), Variant(CheckSum)});
    return dm.ExecDWTQuery(u"SELECT max(ID) FROM Projects")->Fields(0)->AsInteger();
}

} // namespace

TEST_F(ProjectDatabaseTest, AMissingDatabaseFileIsNeverCreatedAndFailsWithTheProgramsMessage) {
    const String Missing = GetDataDir() + u"missing.db";
    const String Message = MessageOf([&] { dm->OpenProjectDatabase(Missing); });
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(Message.rfind(u"error opening the VANDREL_1.4.2 database: \"", 0), 0u) << Utf8(Message);
    EXPECT_EQ(Message.back(), u'"');
    // SQLite by default creates a database file that is not there, so the absence of the file
    // after the failure is checked as well.
    EXPECT_FALSE(FileExists(Missing));
}

TEST_F(ProjectDatabaseTest, TheReferenceRowsMatchTheEngineNamesAndTheCropAreaFile) {
    EXPECT_EQ(dm->AbstractionPointCount(), 10);
    TStringList Names;
    Names.LoadFromFile(FromUtf8(VANDREL_DATA_SOURCE) + u"/PEC/Names.inp");
    TStringList Points;
    dm->GetAbstractionPoints(Points);
    ASSERT_EQ(Points.Count(), 10);
    // The first ten lines of Names.inp, 0 to 9, are the abstraction points, in the same order as
    // the reference rows.
    for (Integer i = 0; i < 10; ++i)
        EXPECT_EQ(Points.Names(i), Names.Strings(i));

    // Every grouping code 1 .. 26 is offered, under the name the engine knows.
    std::unique_ptr<TStringList> Crops = dm->GetFocusCropsList();
    std::map<Integer, String> Groupings;
    for (Integer c = 0; c < Crops->Count(); ++c) {
        // A strict comparison of neighbours shows both that the list is sorted without regard to
        // case and that no crop occurs twice.
        if (c > 0) {
            EXPECT_LT(AnsiCompareText(Crops->Strings(c - 1), Crops->Strings(c)), 0);
        }
        // Each crop name carries its list of groupings as the attached object. The map is keyed by
        // the numeric code, so a grouping met under several crops counts once.
        for (const TKorvalisCrop* Grouping : *static_cast<TKorvalisCropList*>(Crops->Objects(c)))
            Groupings[StrToInt(Grouping->ID)] = Grouping->KV_NameE;
    }
    ASSERT_EQ(Groupings.size(), 26u);
    for (const auto& [Code, Name] : Groupings)
        EXPECT_EQ(Name, Names.Strings(9 + Code)) << Code;
}

TEST_F(ProjectDatabaseTest, TheGroupingsOfACropComeInCodeOrder) {
    TStringList Names;
    GetKorvalisCropNames(u"Potatoes", Names);
    // CommaText puts quotes around an item that holds a comma or a blank, so the comma in
    // "Potatoes, consumption" does not split it into two items.
    EXPECT_EQ(Names.CommaText(), u"\"Potatoes, consumption\",\"Potatoes, starch\",\"Seed potatoes\"");
    EXPECT_EQ(GetKorvalisCropID(u"Potatoes", u"Seed potatoes"), u"7");
}

TEST_F(ProjectDatabaseTest, TheInformationWindowsTablesOpenWithTheirLabelsAndFilters) {
    dm->tblDWTCrops->Open();
    const struct {
        const Char* Field;
        const Char* Label;
        Integer Width;
    } Columns[] = {{u"FOCUScrop", u"FOCUS D3 crops", 40},
                   {u"Korvaliscrop", u"Korvalis crop grouping (UK)", 40},
                   {u"KorvaliscropNL", u"Korvalis crop grouping (NL)", 40},
                   {u"CropID", u"codeID", 10}};
    for (const auto& Column : Columns) {
        TField* Field = dm->tblDWTCrops->FieldByName(Column.Field);
        EXPECT_EQ(Field->DisplayLabel(), Column.Label);
        EXPECT_EQ(Field->DisplayWidth(), Column.Width);
    }
    dm->tblDWTCrops->Close();

    // Walks the table from the first row under whatever filter is active and leaves the cursor at
    // the end. A field read after this needs a First() again, as for DefaultArea below.
    const auto IDs = [this] {
        String Result;
        for (dm->tblAbstractionPoints->First(); !dm->tblAbstractionPoints->Eof(); dm->tblAbstractionPoints->Next())
            Result += dm->tblAbstractionPoints->FieldByName(u"ID")->AsString() + u" ";
        return Result;
    };
    dm->GetAllAbstractionPoints();
    // The general list shows points 1 to 9; point 10 only appears with the details filter, next to
    // point 6, or when the filter is empty.
    EXPECT_EQ(IDs(), u"1 2 3 4 5 6 7 8 9 ");
    dm->GetDetailsBrakel();
    EXPECT_EQ(dm->tblAbstractionPoints->FieldByName(u"ID")->AsInteger(), 6); // on the first row
    EXPECT_EQ(IDs(), u"6 10 ");
    dm->tblAbstractionPoints->First();
    EXPECT_EQ(dm->tblAbstractionPoints->FieldByName(u"DefaultArea")->AsFloat(), 167000);
    dm->FilterAbstractionPoints(u"");
    EXPECT_EQ(dm->tblAbstractionPoints->RecordCount(), 10);
}

TEST_F(ProjectDatabaseTest, SubstanceFieldsCheckTheirRanges) {
    // The cast is only valid while MolMass is a float field, since static_cast checks nothing at
    // run time.
    TFloatField* MolMass = static_cast<TFloatField*>(dm->tblDWTSubstances->FieldByName(u"MolMass"));
    // This format shows at least one decimal and at most two: 250 becomes 250.0 and 250.5 stays as
    // it is.
    EXPECT_EQ(MolMass->DisplayFormat(), u"0.0#");
    EXPECT_EQ(MolMass->MinValue(), 10.0);
    EXPECT_EQ(MolMass->MaxValue(), 9999.99);
    EXPECT_EQ(dm->tblDWTSubstances->FieldCount(), 42);
}

TEST_F(ProjectDatabaseTest, ExecDWTQueryOpensSelectsAndExecutesEverythingElse) {
    // The choice between opening and executing must not be misled by leading blanks or lower case.
    // A select returns the open query, any other statement returns null, so only the result of a
    // select may be dereferenced.
    EXPECT_NE(dm->ExecDWTQuery(u"   select * from Crops"), nullptr);
    EXPECT_EQ(dm->ExecDWTQuery(u"  insert into Projects (Name) values (:Name)", {Variant(u"A")}), nullptr);
    EXPECT_EQ(dm->ExecDWTQuery(u"DELETE FROM Projects"), nullptr);
    // A wrong number of values is reported with both counts instead of running the query with an
    // unset parameter.
    EXPECT_EQ(MessageOf([&] { dm->ExecDWTQuery(u"SELECT * FROM Projects WHERE ID = :ID"); }),
              u"0 values given for the 1 parameters of a query");
}

TEST_F(ProjectDatabaseTest, ProjectNameExistsIgnoresCase) {
    StoreRow(*dm, u"Examplofen_2024", u"", u"");
    StoreRow(*dm, u"Émile", u"", u"");
    // SQLite's own case folding covers ASCII letters only, so É against é shows that the
    // comparison goes further. "Examplofen" must not match as a mere prefix, and the single quote
    // must not end the string inside the SQL.
    const struct {
        const Char* Name;
        bool Exists;
    } Cases[] = {{u"Examplofen_2024", true}, {u"EXAMPLOFEN_2024", true}, {u"examplofen_2024", true},
                 {u"Examplofen", false},     {u"émile", true},           {u"'", false}};
    for (const auto& Case : Cases)
        EXPECT_EQ(dm->ProjectNameExists(Case.Name), Case.Exists) << Utf8(Case.Name);
}

TEST_F(ProjectDatabaseTest, TheChecksumPassUpdatesChangedAndDeletedSubstancesAndSkipsProjectsWithout) {
    // The library now knows GUID-1 with its stored sum and GUID-2 with a new one. GUID-3 is
    // unknown to it, which gives an empty checksum and so counts as deleted.
    Library.Substances[u"{GUID-2}"] = {u"sum-2-new", u"Other"};
    const Integer Same = StoreRow(*dm, u"Same", u"{GUID-1}", u"sum-1");
    StoreRow(*dm, u"Changed", u"{GUID-2}", u"sum-2");
    StoreRow(*dm, u"Gone", u"{GUID-3}", u"sum-3");
    StoreRow(*dm, u"NoSubstance", u"", u"");
    // A fixed date in the past makes an unwanted write to the unchanged row visible, since a new
    // modification date would differ from it.
    dm->ExecDWTQuery(u"UPDATE Projects SET ModificationDate = '2024-01-01 00:00:00'");
    dm->tblDWTProjects->Open();
    const String SameModified = dm->ExecDWTQuery(u"SELECT ModificationDate FROM Projects WHERE ID = :ID",
                                                 {Variant(Same)})->Fields(0)->AsString();

    dm->UpdatCheckSums();

    EXPECT_EQ(User.Texts(TScriptedUserInteraction::TCallKind::Message),
              (std::vector<String>{u"Results of next assessments are invalid because used substance has changed: Changed",
                                   u"Results of next assessments are invalid because used substance is deleted: Gone"}));
    const auto CheckSumOf = [this](const Char* Name) {
        return dm->ExecDWTQuery(u"SELECT SubstanceCheckSum FROM Projects WHERE Name = :N", {Variant(Name)})
            ->Fields(0)
            ->AsString();
    };
    // The pass stores what the library answered: the new sum for Changed, and an empty one for
    // Gone.
    EXPECT_EQ(CheckSumOf(u"Changed"), u"sum-2-new");
    EXPECT_EQ(CheckSumOf(u"Gone"), u"");
    EXPECT_EQ(dm->ExecDWTQuery(u"SELECT ModificationDate FROM Projects WHERE ID = :ID", {Variant(Same)})
                  ->Fields(0)
                  ->AsString(),
              SameModified);

    // A second pass finds nothing to tell.
    dm->UpdatCheckSums();
    // The scripted user keeps the texts of both passes, so a total still at 2 means the second
    // added none. Changed now holds the library's sum, and Gone holds the same empty string that
    // the library gives for an unknown GUID.
    EXPECT_EQ(User.Texts(TScriptedUserInteraction::TCallKind::Message).size(), 2u);
}

TEST_F(ProjectDatabaseTest, DeletingAProjectAsksAndRemovesItsFolderAndRows) {
    const Integer ID = StoreRow(*dm, u"Doomed", u"", u"");
    // One row in each dependent table, so that the loop at the end can tell whether the delete
    // reached all three.
    dm->ExecDWTQuery(u"INSERT INTO runs (RunID, ProjectID) VALUES ('1', :ID)", {Variant(ID)});
    dm->ExecDWTQuery(u"INSERT INTO substances (ProjectID) VALUES (:ID)", {Variant(ID)});
    dm->ExecDWTQuery(u"INSERT INTO ProjectParameters VALUES (:ID, 1, 'ADF', '-', 1)", {Variant(ID)});
    ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Doomed/sub"));
    dm->OpenProjectsTable();
    // Delete works on the table's current row, so the project must be focused first.
    ASSERT_TRUE(dm->FocusDWTProject(ID));

    // The answer has to be set before the delete that asks for it. A refusal leaves the folder and
    // the row alone, so the same project can be deleted right after.
    User.AnswerConfirm(false);
    EXPECT_THROW(dm->tblDWTProjects->Delete(), EAbort); // silent: no message box shows it
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Doomed"));
    EXPECT_EQ(dm->tblDWTProjects->RecordCount(), 1);

    User.AnswerConfirm(true);
    dm->tblDWTProjects->Delete();
    EXPECT_EQ(User.Texts(TScriptedUserInteraction::TCallKind::Confirm).back(),
              u"Are you sure you want to remove project Doomed including all input and output files?");
    EXPECT_FALSE(DirectoryExists(GetProjectsDir() + u"Doomed"));
    EXPECT_EQ(dm->tblDWTProjects->RecordCount(), 0);
    for (const Char* Table : {u"runs", u"substances", u"ProjectParameters"})
        EXPECT_EQ(Count(String(u"SELECT * FROM ") + Table), 0) << Utf8(Table);
}

// The rows go first, in one statement, and the folder after them: a
// database that refuses the delete keeps the whole project, files included.
TEST_F(ProjectDatabaseTest, ADeleteTheDatabaseRefusesKeepsTheFolderAndEveryRow) {
    const Integer ID = StoreRow(*dm, u"Kept", u"", u"");
    dm->ExecDWTQuery(u"INSERT INTO runs (RunID, ProjectID) VALUES ('1', :ID)", {Variant(ID)});
    ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Kept/sub"));
    // The trigger refuses any delete from Projects and so stands for a database error in the
    // middle of the operation. Its text must come back inside the message for the user to learn
    // the cause.
    dm->ExecDWTQuery(u"CREATE TRIGGER refuse BEFORE DELETE ON Projects BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dm->OpenProjectsTable();
    ASSERT_TRUE(dm->FocusDWTProject(ID));
    User.AnswerConfirm(true);
    const String Message = MessageOf([&] { dm->tblDWTProjects->Delete(); });
    EXPECT_TRUE(Message.starts_with(u"Cannot delete project Kept: ")) << Utf8(Message);
    EXPECT_NE(Message.find(u"refused"), String::npos) << Utf8(Message);
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Kept/sub"));
    // Both the project row and its run must survive: a delete that had removed the run before the
    // refusal would leave a project without its results.
    EXPECT_EQ(Count(u"SELECT * FROM Projects WHERE ID = :ID", {Variant(ID)}), 1);
    EXPECT_EQ(Count(u"SELECT * FROM runs WHERE ProjectID = :ID", {Variant(ID)}), 1);
    // The failure reaches the caller as an exception, so it must not be shown through the user
    // interface as well.
    EXPECT_TRUE(User.Texts(TScriptedUserInteraction::TCallKind::Error).empty());
}

// A folder that stays after the rows are gone is reported by name, and no
// new project is ever given it.
TEST_F(ProjectDatabaseTest, AFolderThatCannotBeRemovedIsReportedAndRefusedToANewProject) {
    const Integer ID = StoreRow(*dm, u"Stuck", u"", u"");
    // Inside this test the name means the project's folder and hides the fixture's temporary
    // folder.
    const String Folder = GetProjectsDir() + u"Stuck";
    ASSERT_TRUE(ForceDirectories(Folder));
    TUnremovableFolder Unremovable(Folder);
    // If the machine cannot block the removal, the situation does not arise. The skip comes before
    // the delete, so nothing has been changed yet.
    if (!Unremovable.Works()) GTEST_SKIP() << "this machine lets every file be deleted";
    dm->OpenProjectsTable();
    ASSERT_TRUE(dm->FocusDWTProject(ID));
    User.AnswerConfirm(true);
    // No exception is expected here: the rows are already gone, so the leftover folder is only
    // reported to the user as an error text.
    dm->tblDWTProjects->Delete();
    EXPECT_EQ(Count(u"SELECT * FROM Projects"), 0);
    EXPECT_EQ(User.Texts(TScriptedUserInteraction::TCallKind::Error),
              std::vector<String>{u"The project is deleted, but its folder could not be removed: " + Folder});

    TDWProject Later;
    Later.SetName(u"Stuck");
    // The check and the creation of the folder give the same message, so a name can be tested
    // beforehand with the same outcome. An empty string means that the name is free.
    EXPECT_EQ(NewProjectFolderTaken(u"Stuck"), u"The folder " + Folder + u" already exists; choose another name");
    EXPECT_EQ(MessageOf([&] { Later.CreateNewProjectDir(); }), NewProjectFolderTaken(u"Stuck"));
    EXPECT_EQ(NewProjectFolderTaken(u"Free"), u"");
    Later.SetName(u"Free");
    Later.CreateNewProjectDir();
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Free"));
}

TEST_F(ProjectDatabaseTest, DeletingAProjectWithoutAUsableNameLeavesEveryFolder) {
    // Joined to the projects folder, an empty name and "a/.." lead back to that folder itself, and
    // ".." to the one above it. Removing such a path would take every project along, so the folder
    // Other serves as the witness.
    for (const Char* Name : {u"", u"..", u"a/.."}) {
        ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Other"));
        const Integer ID = StoreRow(*dm, Name, u"", u"");
        dm->OpenProjectsTable();
        dm->UpdateProjectDatasourceStatus(false); // such a row cannot be read
        // From the second round on the table is already open, and the row written by SQL is only
        // seen after a refresh.
        dm->tblDWTProjects->Refresh();
        ASSERT_TRUE(dm->FocusDWTProject(ID));
        User.AnswerConfirm(true);
        dm->tblDWTProjects->Delete();
        EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Other")) << Utf8(Name);
    }
}

TEST_F(ProjectDatabaseTest, TheCurrentProjectFollowsTheProjectsTable) {
    StoreRow(*dm, u"First", u"{GUID-1}", u"sum-1");
    StoreRow(*dm, u"Second", u"{GUID-1}", u"sum-1");
    dm->OpenProjectsTable();
    EXPECT_EQ(dm->CurrentProject()->Name(), u""); // opening reads nothing
    dm->tblDWTProjects->Last();
    EXPECT_EQ(dm->CurrentProject()->Name(), u"Second");
    // The row stores no caption; it comes from the library, which knows GUID-1 by the code
    // Examplofen.
    EXPECT_EQ(dm->CurrentProject()->Substance()->Caption(), u"Examplofen");
    dm->tblDWTProjects->First();
    EXPECT_EQ(dm->CurrentProject()->Name(), u"First");

    User.AnswerConfirm(true);
    dm->tblDWTProjects->Delete();
    // After a delete the cursor lands on the remaining row and the current project moves with it.
    // Once the last row is gone the project is emptied, rather than still showing the deleted one.
    EXPECT_EQ(dm->CurrentProject()->Name(), u"Second");
    User.AnswerConfirm(true);
    dm->tblDWTProjects->Delete();
    EXPECT_EQ(dm->CurrentProject()->Name(), u"");
}

TEST_F(ProjectDatabaseTest, WithoutALibraryOfItsOwnTheDataModuleAsksTheBridge) {
    const TTestFolder Store;
    // Working on a copy keeps the example store unchanged.
    ASSERT_TRUE(CopyFile(FromUtf8(VORN_EXAMPLE_STORE), Store.Path() + u"vorn.sqlite", false));
    // The environment belongs to the whole process, so the variable is removed again at the end of
    // the test.
    setenv("VORN_STORE", Utf8(Store.Path() + u"vorn.sqlite").c_str(), 1);
    {
        TRegistry Registry;
        Registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(Registry.OpenKey(u"SOFTWARE\\Brennhoven\\VORN", true));
        Registry.WriteString(TVORNInterface::LibraryPathValue, FromUtf8(VORN_LIBRARY));
    }
    TVORNInterface::CreateSingleton(u".");
    // Null takes away the fixture's library, and from here on the module's lookups go to the
    // singleton created just above. That is why the singleton has to exist first.
    dm->SetSubstanceLibrary(nullptr);
    const String Examplofen = u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}";
    TSubstance Substance;
    Substance.SetGUID(Examplofen);
    dm->ReadSubstanceCaption(Substance);
    EXPECT_EQ(Substance.Caption(), u"Examplofen");
    // Equal checksums from the module and from the bridge show that the module passes the question
    // on.
    EXPECT_EQ(dm->SubstanceLibrary().GetSubstanceChecksumByGUID(Examplofen),
              TVORNInterface::GetSingleton().GetSubstanceChecksumByGUID(Examplofen));
    // Both singletons outlive a test unless destroyed, and a later test would then find a bridge
    // tied to a store folder that no longer exists.
    TVORNInterface::DestroySingleton();
    TVORNRegistry::DestroySingleton();
    unsetenv("VORN_STORE");
}
