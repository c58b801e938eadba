// Saving, reading and copying projects against the installed project
// database, including saves and copies that fail half-way.

#include "ProjectDatabaseFixture.h"

#include "core/AbstractionPoints.h"

#include <chrono>
#include <thread>

namespace {

// The run is not assessed: peak, cause and grouping are left for Assess to fill. The list gets as
// many applications as the run states.
std::unique_ptr<TRun> NewRun(const String& RunID, const String& Crop, Integer Applications) {
    auto Run = std::make_unique<TRun>();
    Run->RunID = RunID;
    Run->FOCUS_D3_Crop()->CropCode = Crop;
    Run->NumberOfApplications = Applications;
    for (Integer i = 0; i < Applications; ++i)
        Run->Applications().Add(std::make_unique<TRunApplication>());
    return Run;
}

// Fills in what an assessment leaves behind. The tests expect cause 1 to read back as "spray
// drift" and cause 2 as "drainage".
void Assess(TRun& Run, double Peak, const String& Date, Integer CausedBy, const String& Grouping,
            const String& Name) {
    Run.valid = true;
    Run.available = true;
    Run.PEC_peak = Peak;
    Run.Date_peak = Date;
    Run.SetCausedBy(CausedBy);
    Run.KorvalisCrop()->ID = Grouping;
    Run.KorvalisCrop()->KV_NameE = Name;
}

class ProjectStoreTest : public ProjectDatabaseTest {
protected:
    // The base SetUp has to run first, because it creates the module whose map gets the scenario.
    // The map holds a bare pointer; Scenario is a member, so it is still there when TearDown frees
    // the module.
    void SetUp() override {
        ProjectDatabaseTest::SetUp();
        Scenario.ID = 2;
        Scenario.SetName(u"Examplofen_arable");
        Scenario.Runs().Add(NewRun(u"201", u"Cereals, winter", 1));
        Scenario.Runs().Add(NewRun(u"202", u"Potatoes", 2));
        Scenario.Runs().Add(NewRun(u"203", u"Sugar beets", 1));
        dm->ScenarioProjects[2] = &Scenario;
    }

    // An assessed project: two of the three runs assessed, changed dilution
    // factors and market shares.
    std::unique_ptr<TDWProject> NewProject(const String& Name) {
        auto Project = std::make_unique<TDWProject>();
        Project->SetName(Name);
        Project->Description = u"Examplofen in arable crops";
        Project->Substance()->SetGUID(u"{GUID-1}");
        Project->Substance()->SetCheckSum(u"sum-1");
        // Brings in copies of the three scenario runs, so assessing them leaves Scenario as it was
        // for the next project.
        dm->ReadTravoProject(*Project->TRAVOProject(), 2, AssessedScenario);
        Assess(*Project->TRAVOProject()->getRunFromID(u"201"), 1.25, u"12-06-1985", 2, u"3", u"Winter cereals");
        Assess(*Project->TRAVOProject()->getRunFromID(u"202"), 0.5, u"01-05-1985", 1, u"5", u"Potatoes, consumption");
        TAbstractionPoints& Points = *Project->AbstractionPoints();
        Points.SetFileName(dm->DefaultCropAreaFile());
        Points.Items(2)->SetADF(0.75);
        Points.Items(0)->Find(u"5")->SetMarketShare(0.25);
        // 0.40005 is only 0.00005 from the default of 0.4 and is dropped, while the 0.4002 below
        // is kept. Together with the 0.25 above that makes two stored shares; with ten ADF rows a
        // project has 12 parameter rows.
        Points.Items(1)->Find(u"21")->SetMarketShare(0.40005); // within the tolerance: not stored
        Points.Items(3)->Find(u"3")->SetMarketShare(0.4002);
        return Project;
    }

    // Reads into a new object, so a value that was not stored cannot seem right because it was
    // still in memory.
    std::unique_ptr<TDWProject> Read(Integer ID) {
        auto Project = std::make_unique<TDWProject>();
        dm->ReadDWTProject(*Project, ID);
        return Project;
    }

    TDateTime ModificationDate(Integer ID) {
        return dm->ExecDWTQuery(u"SELECT ModificationDate FROM Projects WHERE ID = :ID", {Variant(ID)})
            ->Fields(0)
            ->AsDateTime();
    }

    // A column name cannot be bound as a parameter, so it is put into the SQL text; only the ID is
    // bound.
    String Column(const String& Name, Integer ID) {
        return dm->ExecDWTQuery(u"SELECT " + Name + u" FROM Projects WHERE ID = :ID", {Variant(ID)})
            ->Fields(0)
            ->AsString();
    }

    // Makes the next insert into the table fail, as a full disk or a broken
    // file would.
    void FailInsertsInto(const String& Table) {
        // The trigger stays in this test's copy of the database, so later inserts into the table
        // fail too. Its name is fixed, so a second call in the same test would fail.
        dm->ExecDWTQuery(u"CREATE TRIGGER InjectedFault BEFORE INSERT ON " + Table +
                         u" BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
    }

    TTRAVOProject Scenario;
};

} // namespace

TEST_F(ProjectStoreTest, AProjectRoundTrips) {
    auto Saved = NewProject(u"RoundTrip");
    dm->SaveProject(*Saved);
    // A new project has ID 0; the save must put the ID of the new row into the object, and the
    // read below depends on it.
    ASSERT_GE(Saved->ID, 1);

    auto Project = Read(Saved->ID);
    EXPECT_EQ(Project->ID, Saved->ID);
    EXPECT_EQ(Project->Name(), u"RoundTrip");
    EXPECT_EQ(Project->Description, Saved->Description);
    EXPECT_EQ(Project->Substance()->GUID(), u"{GUID-1}");
    EXPECT_EQ(Project->Substance()->CheckSum(), u"sum-1");
    EXPECT_EQ(Project->Substance()->Caption(), u"Examplofen");
    EXPECT_EQ(Project->TRAVOProject()->ID, 2);
    EXPECT_EQ(Project->AbstractionPoints()->FileName(), dm->DefaultCropAreaFile());

    const TTRAVOProject& Runs = *Project->TRAVOProject();
    ASSERT_EQ(Runs.Runs().Count(), 3);
    const TRun& Cereals = *Runs.getRunFromID(u"201");
    EXPECT_TRUE(Cereals.valid);
    EXPECT_EQ(Cereals.PEC_peak, 1.25);
    EXPECT_EQ(Cereals.Date_peak, u"12-06-1985");
    EXPECT_EQ(Cereals.sCausedBy, u"drainage");
    EXPECT_EQ(Cereals.KorvalisCrop()->ID, u"3");
    EXPECT_EQ(Cereals.KorvalisCrop()->KV_NameE, u"Winter cereals");
    // This name was never set on the saved project, so it shows that reading completes the
    // grouping from its stored code.
    EXPECT_EQ(Cereals.KorvalisCrop()->KV_NameDWT, u"Wintergranen");
    // Derived from the crop code: "Cereals, winter" becomes lower case with an underscore for the
    // comma and blank.
    EXPECT_EQ(Cereals.FOCUS_D3_Crop()->CropCodeDWT(), u"cereals_winter");
    EXPECT_EQ(Runs.getRunFromID(u"202")->sCausedBy, u"spray drift");
    // The application list is rebuilt to the number that belongs to the run, 2 for run 202.
    EXPECT_EQ(Runs.getRunFromID(u"202")->Applications().Count(), 2);
    EXPECT_FALSE(Runs.getRunFromID(u"203")->valid);

    const TAbstractionPoints& Points = *Project->AbstractionPoints();
    ASSERT_EQ(Points.Count(), 10);
    EXPECT_EQ(Points.Items(2)->ADF(), 0.75);
    EXPECT_EQ(Points.Items(0)->ADF(), 1.0);
    EXPECT_EQ(Points.Items(0)->Find(u"5")->MarketShare(), 0.25);
    // The value comes back as the default 0.4 and not as 0.40005, because no row was written for
    // it.
    EXPECT_EQ(Points.Items(1)->Find(u"21")->MarketShare(), 0.4);
    EXPECT_EQ(Points.Items(3)->Find(u"3")->MarketShare(), 0.4002);

    // The ADF is stored for every point, including those still at 1.0, under the crop ID '-' as it
    // belongs to no crop.
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters WHERE ProjectID = :ID AND Parameter = 'ADF' AND CropID = '-'",
                    {Variant(Saved->ID)}),
              10);
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters WHERE ProjectID = :ID AND Parameter = 'Share'",
                    {Variant(Saved->ID)}),
              2);
    // Run 203 was not assessed. Its numbers and grouping are stored as NULL and not as 0, which
    // would look like a result; its date is an empty string.
    EXPECT_EQ(Count(u"SELECT * FROM runs WHERE ProjectID = :ID AND PecPeak IS NULL AND CausedBy IS NULL"
                    u" AND KorvalisCropID IS NULL AND DatePeak = ''",
                    {Variant(Saved->ID)}),
              1);
}

TEST_F(ProjectStoreTest, SavingTwiceKeepsIdAndCreationDateAndMovesTheModificationDateOn) {
    auto Project = NewProject(u"Twice");
    dm->SaveProject(*Project);
    const Integer ID = Project->ID;
    const String Created = Column(u"CreationDate", ID);
    const TDateTime Modified = ModificationDate(ID);
    // The second save must get a later time stamp; without a pause both could fall on the same
    // instant and the strict comparison below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Project->Description = u"changed";
    dm->SaveProject(*Project);
    EXPECT_EQ(Project->ID, ID);
    EXPECT_EQ(Count(u"SELECT * FROM Projects"), 1);
    EXPECT_EQ(Column(u"CreationDate", ID), Created);
    EXPECT_GT(ModificationDate(ID), Modified);
    EXPECT_EQ(Column(u"Description", ID), u"changed");
    // Still three runs and 12 parameters: the second save replaces the rows of the first instead
    // of adding to them.
    EXPECT_EQ(Count(u"SELECT * FROM runs WHERE ProjectID = :ID", {Variant(ID)}), 3);
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters WHERE ProjectID = :ID", {Variant(ID)}), 12);
}

TEST_F(ProjectStoreTest, AProjectWithoutANameCannotBeSaved) {
    auto Project = NewProject(u"");
    EXPECT_EQ(MessageOf([&] { dm->SaveProject(*Project); }), u"A project without a name cannot be saved");
    EXPECT_EQ(Count(u"SELECT * FROM Projects"), 0);
}

// A run is read back through its grouping; one without it is refused
// before anything is stored, also over a project stored before.
TEST_F(ProjectStoreTest, AnAssessedRunWithoutAGroupingIsNeverStored) {
    auto Project = NewProject(u"Grouped");
    dm->SaveProject(*Project);
    const Integer ID = Project->ID;
    // Run 202 is assessed and now lacks its grouping, which the save must refuse. Run 203 has none
    // either, but as it is not assessed it was accepted in the save above.
    Project->TRAVOProject()->getRunFromID(u"202")->KorvalisCrop()->ID.clear();
    Project->Description = u"not stored";
    EXPECT_EQ(MessageOf([&] { dm->SaveProject(*Project); }), u"Select Korvalis crop for Potatoes");
    // The old description shows that the check came before the project row was updated.
    EXPECT_EQ(Column(u"Description", ID), u"Examplofen in arable crops");
    EXPECT_EQ(Read(ID)->TRAVOProject()->getRunFromID(u"202")->KorvalisCrop()->ID, u"5");

    auto Fresh = NewProject(u"Fresh");
    Fresh->TRAVOProject()->getRunFromID(u"201")->KorvalisCrop()->ID.clear();
    EXPECT_EQ(MessageOf([&] { dm->SaveProject(*Fresh); }), u"Select Korvalis crop for Cereals, winter");
    // Only the project Grouped is there; the refused new one left no row.
    EXPECT_EQ(Count(u"SELECT * FROM Projects"), 1);
}

TEST_F(ProjectStoreTest, ASaveThatFailsHalfWayLeavesThePreviousRows) {
    auto Project = NewProject(u"Kept");
    dm->SaveProject(*Project);
    const Integer ID = Project->ID;
    const String Modified = Column(u"ModificationDate", ID);

    Project->Description = u"not stored";
    Project->AbstractionPoints()->Items(2)->SetADF(0.5);
    FailInsertsInto(u"ProjectParameters"); // after the row, the runs and the old parameters changed
    // The trigger's text arrives unchanged, so the caller learns the real cause and not a
    // follow-up error from the rollback.
    EXPECT_EQ(MessageOf([&] { dm->SaveProject(*Project); }), u"injected fault");

    EXPECT_EQ(Project->ID, ID);
    EXPECT_EQ(Column(u"Description", ID), u"Examplofen in arable crops");
    EXPECT_EQ(Column(u"ModificationDate", ID), Modified);
    EXPECT_EQ(Count(u"SELECT * FROM runs WHERE ProjectID = :ID", {Variant(ID)}), 3);
    // The 12 rows are the old ones brought back, as the ADF of 0.75 below confirms; a partial save
    // would have lost them or stored 0.5.
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters WHERE ProjectID = :ID", {Variant(ID)}), 12);
    EXPECT_EQ(Read(ID)->AbstractionPoints()->Items(2)->ADF(), 0.75);

    // A new project that fails to save leaves no row and gets no ID.
    auto Fresh = NewProject(u"Fresh");
    EXPECT_EQ(MessageOf([&] { dm->SaveProject(*Fresh); }), u"injected fault");
    // An ID kept from the failed insert would make the next save treat the project as already
    // stored.
    EXPECT_EQ(Fresh->ID, 0);
    EXPECT_EQ(Count(u"SELECT * FROM Projects"), 1);
    // The open table must agree with the database and not show the row that was taken back.
    EXPECT_EQ(dm->tblDWTProjects->RecordCount(), 1);
}

TEST_F(ProjectStoreTest, ACopyDuplicatesEveryRowUnderANewIdWithOneSubstanceRow) {
    auto Source = NewProject(u"Source");
    dm->SaveProject(*Source);
    const Integer SourceID = Source->ID;
    for (const Char* Code : {u"EXA", u"EXB"}) // a source with two substances rows gives the copy one
        dm->ExecDWTQuery(u"INSERT INTO substances (ProjectID, SubstanceCode, MolMass) VALUES (:ID, :Code, 250.5)",
                         {Variant(SourceID), Variant(Code)});

    TDWProject Copy;
    Copy.SetName(u"Copy");
    Copy.Description = u"a copy";
    dm->CopyProject(SourceID, Copy);

    ASSERT_GT(Copy.ID, SourceID);
    // The projects table is left on the new row, so the copy is the selected project.
    EXPECT_EQ(dm->tblDWTProjects->FieldByName(u"ID")->AsInteger(), Copy.ID);
    EXPECT_EQ(Column(u"Name", Copy.ID), u"Copy");
    EXPECT_EQ(Column(u"Description", Copy.ID), u"a copy");
    // Name and description come from the target object, these columns from the source row. Even
    // the dates are carried over, so a copy does not count as a modification.
    for (const Char* Kept : {u"CreationDate", u"ModificationDate", u"TravoProjectID", u"CropAreaFile",
                             u"SubstanceGUID", u"SubstanceCheckSum"})
        EXPECT_EQ(Column(Kept, Copy.ID), Column(Kept, SourceID)) << Utf8(Kept);
    // EXCEPT lists source rows that the copy lacks, so 0 means that none is missing. It would not
    // notice surplus or repeated rows, so the count of 12 is checked as well; the runs are checked
    // in the same two steps.
    EXPECT_EQ(Count(u"SELECT AbstractionPoint, Parameter, CropID, Value FROM ProjectParameters WHERE ProjectID = :S"
                    u" EXCEPT SELECT AbstractionPoint, Parameter, CropID, Value FROM ProjectParameters"
                    u" WHERE ProjectID = :C",
                    {Variant(SourceID), Variant(Copy.ID)}),
              0);
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters WHERE ProjectID = :ID", {Variant(Copy.ID)}), 12);
    EXPECT_EQ(Count(u"SELECT RunID, CropCode, PecPeak, DatePeak, CausedBy, KorvalisCropID FROM runs"
                    u" WHERE ProjectID = :S EXCEPT SELECT RunID, CropCode, PecPeak, DatePeak, CausedBy,"
                    u" KorvalisCropID FROM runs WHERE ProjectID = :C",
                    {Variant(SourceID), Variant(Copy.ID)}),
              0);
    EXPECT_EQ(Count(u"SELECT * FROM runs WHERE ProjectID = :ID", {Variant(Copy.ID)}), 3);
    // Of the two source rows, EXA and EXB, the one inserted first is taken over with its values.
    EXPECT_EQ(Count(u"SELECT * FROM substances WHERE ProjectID = :ID AND SubstanceCode = 'EXA' AND MolMass = 250.5",
                    {Variant(Copy.ID)}),
              1);
    EXPECT_EQ(Count(u"SELECT * FROM substances WHERE ProjectID = :ID", {Variant(Copy.ID)}), 1);
    EXPECT_TRUE(dm->FocusDWTSubstance(Copy.ID));

    // A source without substances row gives the copy an empty one.
    TDWProject Second;
    Second.SetName(u"Second");
    dm->CopyProject(Copy.ID, Second);
    // CopyProject has just given Second a substances row, so it must be removed to get a source
    // without one.
    dm->ExecDWTQuery(u"DELETE FROM substances WHERE ProjectID = :ID", {Variant(Second.ID)});
    TDWProject Third;
    Third.SetName(u"Third");
    dm->CopyProject(Second.ID, Third);
    EXPECT_EQ(Count(u"SELECT * FROM substances WHERE ProjectID = :ID AND SubstanceCode IS NULL", {Variant(Third.ID)}),
              1);
}

TEST_F(ProjectStoreTest, ACopyThatFailsHalfWayAddsNothing) {
    auto Source = NewProject(u"Source");
    dm->SaveProject(*Source);
    // With the fault in the last step, the project row, runs and parameters of the copy have
    // already been written and must all be undone.
    FailInsertsInto(u"substances"); // the last step
    TDWProject Copy;
    Copy.SetName(u"Copy");
    EXPECT_EQ(MessageOf([&] { dm->CopyProject(Source->ID, Copy); }), u"injected fault");
    EXPECT_EQ(Copy.ID, 0);
    EXPECT_EQ(Count(u"SELECT * FROM Projects"), 1);
    // These counts cover the whole table, so three runs and 12 parameters are the source's own,
    // and rows left under any other ID would show.
    EXPECT_EQ(Count(u"SELECT * FROM runs"), 3);
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters"), 12);
    EXPECT_EQ(dm->tblDWTProjects->RecordCount(), 1);
}

TEST_F(ProjectStoreTest, DeletingTheLastProjectDoesNotLetTheNextOneInheritItsRows) {
    auto First = NewProject(u"First");
    dm->SaveProject(*First);
    dm->OpenProjectsTable();
    dm->UpdateProjectDatasourceStatus(false);
    ASSERT_TRUE(dm->FocusDWTProject(First->ID));
    User.AnswerConfirm(true);
    dm->tblDWTProjects->Delete();

    // This project has no scenario and so brings no runs or parameters of its own; whatever the
    // counts below find would have come from the deleted project.
    TDWProject Next;
    Next.SetName(u"Next");
    dm->SaveProject(Next);
    // SQLite can hand out the highest ID again after its row is deleted. A reused ID would tie
    // leftover rows to the new project, so the next ID must be higher.
    EXPECT_GT(Next.ID, First->ID);
    EXPECT_EQ(Count(u"SELECT * FROM runs"), 0);
    EXPECT_EQ(Count(u"SELECT * FROM ProjectParameters"), 0);
}

TEST_F(ProjectStoreTest, AReadThatFailsLeavesTheProjectAsItWas) {
    auto Saved = NewProject(u"Good");
    dm->SaveProject(*Saved);
    auto Project = Read(Saved->ID);
    dm->UpdateProjectDatasourceStatus(false); // the current project stays out of this

    // The blank in the name is not allowed; plain SQL puts it into the table, where only the read
    // can find it.
    dm->ExecDWTQuery(u"INSERT INTO Projects (Name, SubstanceGUID) VALUES ('bad name', '{GUID-1}')");
    const Integer BadName = dm->ExecDWTQuery(u"SELECT max(ID) FROM Projects")->Fields(0)->AsInteger();
    auto Unknown = NewProject(u"Unknown");
    dm->SaveProject(*Unknown);
    // The project itself is sound, and the read fails only when it reaches the parameter Depth.
    dm->ExecDWTQuery(u"INSERT INTO ProjectParameters VALUES (:ID, 1, 'Depth', '-', 2)", {Variant(Unknown->ID)});
    dm->tblDWTProjects->Refresh();

    const struct {
        Integer ID;
        const Char* Message;
    } Cases[] = {
        {BadName, u"invalid characters: <space> = / \\ ( ) > < * : \" , . + = ? "},
        {Unknown->ID, u"unknown parameter (\"Depth\") in table ProjectParameters"},
    };
    // The same object goes through both failing reads. After each it must still be the whole
    // project Good, so a read may change its target only once everything has been read without
    // error.
    for (const auto& Case : Cases) {
        EXPECT_EQ(MessageOf([&] { dm->ReadDWTProject(*Project, Case.ID); }), Case.Message);
        EXPECT_EQ(Project->ID, Saved->ID);
        EXPECT_EQ(Project->Name(), u"Good");
        EXPECT_EQ(Project->TRAVOProject()->Runs().Count(), 3);
    }

    // An ID that does not exist changes nothing either, and without error.
    dm->ReadDWTProject(*Project, 9999);
    EXPECT_EQ(Project->Name(), u"Good");
}

TEST_F(ProjectStoreTest, ReadingAnEmptyProjectsTableEmptiesTheProject) {
    auto Project = NewProject(u"Kept");
    // The project was never saved, so the table is empty. The ID is set by hand to show that
    // emptying leaves it alone.
    Project->ID = 7;
    Project->Created = u"01-01-2024";
    // With no projects at all the read empties its target, unlike an unknown ID in a table that
    // has rows, which changes nothing.
    dm->ReadDWTProject(*Project, -1);
    EXPECT_EQ(Project->Name(), u"");
    EXPECT_EQ(Project->Description, u"");
    EXPECT_EQ(Project->Created, u"");
    EXPECT_EQ(Project->Substance()->Caption(), u"");
    EXPECT_EQ(Project->TRAVOProject()->Runs().Count(), 0);
    // Emptying clears what is shown, such as name, description, caption and runs, but the ID and
    // the substance's GUID keep their values. Code that uses either after such a read must not
    // take them as a sign of a loaded project.
    EXPECT_EQ(Project->ID, 7);
    EXPECT_EQ(Project->Substance()->GUID(), u"{GUID-1}");
}
