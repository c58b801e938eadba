// The project list on the real core: a copy of the installed project
// database holding the engine test project, the substance library on a copy
// of its example substances, and the real engine.

#include "ui/ProjectList.h"

#include "EngineTestProject.h"
#include "ProjectDatabaseFixture.h"
#include "UiTestSupport.h"
#include "core/RunAndWait.h"
#include "VORN/VORNInterface.h"
#include "dbctrls/DBGrid.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "dbctrls/DBNavigator.h"
#include "os/Shell.h"
#include "ui/CopyProject.h"
#include "ui/PecPeak.h"
#include "ui/ProjectSummary.h"
#include "ui/RCA.h"
#include "ui/Refinements.h"
#include "ui/Results.h"
#include "ui/UiGlobals.h"
#include "vcl/Buttons.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"
#include "windowing/MessageQueue.h"

#include <algorithm>

namespace {

using TKind = TScriptedUserInteraction::TCallKind;

const String SubstanceChangeQuestion =
    u"Warning! If you change properties of this compound and next, continue your calculations, you will obtain "
    u"inconsistent results: You will obtain a PEC_TierI based upon different compound properties as your "
    u"PEC_FOCUS_NL,D3. Do you want to continue ?";

// Shows the project list over a real project database that holds one stored project, the golden
// one. The test data module dm serves as the global dmDataObjects, so the windows and the tests
// work on the same tables and the same current project. Tests prepare rows, call Open, then act
// through clicks or handlers and compare three places: the panel, the project in memory and the
// stored row. Questions and errors go through User, which has to be given its answers before the
// action that asks.
class UiProjectList : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        F = std::make_unique<TEngineTestProject>();
        ASSERT_TRUE(ForceDirectories(GetDataDir()));
        ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_PROJECT_DATABASE), GetDataDir() + u"VANDREL.db", false));
        dm = Create<TTestDataModule>();
        dm->OpenProjectDatabase(GetDataDir() + u"VANDREL.db");
        dmDataObjects = dm;
        TDWProject& Project = F->Project();
        // Gives the runs distinct names, R1 for index 0, R2 for index 1 and so on.
        for (Integer I = 0; I < Project.TRAVOProject()->Runs().Count(); ++I)
            F->Run(I).RunID = u"R" + IntToStr(I + 1);
        Project.TRAVOProject()->ID = 7;
        Project.TRAVOProject()->SetName(u"Scenario of the golden project");
        // The key has to equal the ID set above, because the stored project refers to its scenario
        // project by that number.
        dm->ScenarioProjects[7] = Project.TRAVOProject();
        // Set before SaveProject, so that the stored row carries the checksum the library itself
        // reports for this substance.
        Project.Substance()->SetCheckSum(
            TVORNInterface::GetSingleton().GetSubstanceChecksumByGUID(Project.Substance()->GUID()));
        dm->SaveProject(Project);
        GoldenID = Project.ID;
        // Opened after the save, so the table has the golden project's row from the start.
        dm->OpenProjectsTable();
    }
    // The window goes first, while the data it shows still exists. The global pointer is cleared
    // before its module is freed, and F goes last, because ScenarioProjects in the module points
    // into F's project.
    void TearDown() override {
        Free(Form);
        dmDataObjects = nullptr;
        Free(dm);
        F.reset();
        UiTest::TearDown();
    }

    // The list shown (not modally), on the table's last row as always.
    void Open() {
        Form = Create<TfrmDWProjects>(Application);
        Form->Show();
        Pump();
    }
    // What this gives follows the cursor of the projects table, so ask again after a move instead
    // of keeping the reference.
    TDWProject& Current() { return *dm->CurrentProject(); }
    // The argument continues the statement after FROM and may bring its own condition, as in
    // "Projects WHERE Name = 'Copied'".
    Integer Count(const String& SQL) { return dm->ExecDWTQuery(u"SELECT count(*) FROM " + SQL)->Fields(0)->AsInteger(); }
    // A second stored project, copied from the golden one.
    Integer StoreCopy(const String& Name) {
        TDWProject Copy;
        Copy.SetName(Name);
        Copy.Description = u"the copy";
        dm->CopyProject(GoldenID, Copy);
        return Copy.ID;
    }
    std::vector<String> SubstanceItems() {
        std::vector<String> Items;
        for (Integer I = 0; I < Form->cbxSubstanceCode()->Items()->Count(); ++I)
            Items.push_back(Form->cbxSubstanceCode()->Items()->Strings(I));
        return Items;
    }
    // Sends the click to the control's centre in screen coordinates and does not pump, so a step
    // can finish before the click is handled. Steps use it for buttons that close the window they
    // are working on.
    void ClickLater(const TControl& Control) {
        const TPoint Centre = Control.ClientToScreen(TPoint{Control.Width() / 2, Control.Height() / 2});
        Backend->Click(Centre.X, Centre.Y);
    }
    // Gives the active window as a T. If another window is active, or none, it records a failure
    // and returns null, but the test goes on.
    template <class T>
    T* Shown() {
        auto* Window = dynamic_cast<T*>(Screen->ActiveForm());
        EXPECT_NE(Window, nullptr);
        return Window;
    }

    // Owned by the fixture; dm and Form below are plain pointers that TearDown frees.
    std::unique_ptr<TEngineTestProject> F;
    TTestDataModule* dm = nullptr;
    TfrmDWProjects* Form = nullptr;
    Integer GoldenID = 0;
};

} // namespace

TEST_F(UiProjectList, ShowsTheLastProjectWithItsFolderScenarioAndSubstanceAndEnablesThePanel) {
    // Stored before Open: the list starts on the last row, so the copy is shown and not the golden
    // project.
    const Integer CopyID = StoreCopy(u"Second");
    Open();
    EXPECT_EQ(Form->Caption(), u"Overview of VANDREL projects");
    EXPECT_EQ(Form->Width(), 796);
    EXPECT_EQ(Form->Height(), 604);
    // The close button lies inside the window, with a margin below it.
    EXPECT_LE(Form->BitBtn1()->Top() + Form->BitBtn1()->Height() + 8, Form->ClientHeight());
    EXPECT_EQ(Current().ID, CopyID);
    EXPECT_EQ(Form->txtName()->Caption(), u"Second");
    EXPECT_EQ(Form->txtPath()->Caption(), GetProjectsDir() + u"Second" + u"/");
    EXPECT_EQ(Form->txtPath()->Hint(), Form->txtPath()->Caption());
    EXPECT_EQ(Form->cbxSubstanceCode()->Text(), u"Example substance");
    EXPECT_EQ(Form->fraTRAVOProject()->txtName()->Caption(), u"Scenario of the golden project");
    EXPECT_TRUE(Form->btnCreateCalc()->Enabled());
    EXPECT_FALSE(Form->btnResults()->Enabled()); // no Summary.out yet

    // The grid's cursor moves the panel.
    dm->tblDWTProjects->First();
    Pump();
    EXPECT_EQ(Form->txtName()->Caption(), u"Golden_project");
    EXPECT_EQ(Form->grdProjects()->Columns()->Items(2)->TitleCaption(), u"Created");
}

TEST_F(UiProjectList, AnEmptyTableDisablesEveryPanelButton) {
    dm->ExecDWTQuery(u"DELETE FROM Projects");
    // The rows were deleted by a direct statement; closing and opening the table makes it read the
    // now empty result.
    dm->tblDWTProjects->Close();
    dm->OpenProjectsTable();
    Open();
    EXPECT_EQ(Form->txtName()->Caption(), u"");
    for (TControl* Control : std::initializer_list<TControl*>{
             Form->btnRefinements(), Form->btnPecPeak(), Form->btnCreateView(), Form->btnCreateCalc(),
             Form->btnResults(), Form->btnSubstances(), Form->btnCopy(), Form->cbxSubstanceCode(),
             Form->btnExplore()})
        EXPECT_FALSE(Control->Enabled()) << Narrow(Control->Name());
}

TEST_F(UiProjectList, IncompleteSubstancesComeLastAndChoosingTheSameOneAsksNothing) {
    Open();
    const std::vector<String> Items = SubstanceItems();
    ASSERT_FALSE(Items.empty());
    // Complete ones first, in the library's order; then the incomplete ones.
    std::vector<String> Incomplete;
    // The ending " (incomplete)" has 13 characters: a space, two brackets and ten letters. The
    // size test demands a name in front of it and keeps the subtraction from going below zero.
    for (const String& Item : Items)
        if (Item.size() > 13 && Item.substr(Item.size() - 13) == u" (incomplete)") Incomplete.push_back(Item);
    ASSERT_FALSE(Incomplete.empty());
    // Incomplete keeps the order of the list, so it equals the list's tail only when nothing
    // complete stands among or after them. A, B (incomplete), C would compare C with B
    // (incomplete) and fail.
    EXPECT_EQ(std::vector<String>(Items.end() - Integer(Incomplete.size()), Items.end()), Incomplete);
    EXPECT_EQ(TfrmDWProjects::SubstanceCaption(u" "), u"unknown substance");
    EXPECT_EQ(TfrmDWProjects::SubstanceCaption(u"{00000000-0000-0000-0000-000000000000}"), u"unknown substance");
    // Each entry of the box carries a string list with the substance's values; the last entry is
    // an incomplete one, as just shown.
    const String IncompleteGUID =
        static_cast<TStringList*>(Form->cbxSubstanceCode()->Items()->Objects(Integer(Items.size()) - 1))
            ->Values(u"SubstanceGUID");
    EXPECT_EQ(TfrmDWProjects::SubstanceCaption(IncompleteGUID), Items.back());

    // Date and substance joined in one text, so a save that wrote the same substance again with a
    // new date would show too.
    auto Stored = [&] {
        return dm->ExecDWTQuery(u"SELECT ModificationDate || SubstanceGUID FROM Projects")->Fields(0)->AsString();
    };
    const String Before = Stored();
    // Setting ItemIndex in code does not raise the change event in the VCL, so the handler is
    // called by hand, as it would run after a user's choice.
    Form->cbxSubstanceCode()->SetItemIndex(Form->IndexOfSubstance(Current().Substance()->GUID()));
    Form->cbxSubstanceCodeChange(Form->cbxSubstanceCode());
    EXPECT_TRUE(User.Texts(TKind::ConfirmWarning).empty());
    EXPECT_EQ(Stored(), Before);
}

TEST_F(UiProjectList, ASubstanceChangeIsStoredOnlyWhenConfirmed) {
    Open();
    const String OldGUID = Current().Substance()->GUID();
    const Integer Other = Form->IndexOfSubstance(u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}"); // Examplofen
    // The index is used to choose an entry below, so a substance missing from the list has to end
    // the test here.
    ASSERT_GE(Other, 0);

    User.AnswerConfirm(false);
    Form->cbxSubstanceCode()->SetItemIndex(Other);
    Form->cbxSubstanceCodeChange(Form->cbxSubstanceCode());
    EXPECT_EQ(User.Texts(TKind::ConfirmWarning), std::vector<String>{SubstanceChangeQuestion});
    // After a No the box must go back to the stored substance and not stay on the refused choice.
    EXPECT_EQ(Form->SelectedSubstanceGUID(), OldGUID);
    EXPECT_EQ(Count(u"Projects WHERE SubstanceGUID = '" + OldGUID + u"'"), 1);

    User.AnswerConfirm(true);
    Form->cbxSubstanceCode()->SetItemIndex(Other);
    Form->cbxSubstanceCodeChange(Form->cbxSubstanceCode());
    EXPECT_EQ(Form->SelectedSubstanceGUID(), u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}");
    EXPECT_EQ(Current().Substance()->Caption(), u"Examplofen");
    // Looks for both values in one row: a new substance stored with the old checksum would give a
    // count of 0.
    EXPECT_EQ(Count(u"Projects WHERE SubstanceGUID = '{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}' AND "
                    u"SubstanceCheckSum = '" +
                    TVORNInterface::GetSingleton().GetSubstanceChecksumByGUID(
                        u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}") +
                    u"'"),
              1);
}

TEST_F(UiProjectList, ASubstanceChangeTheDatabaseRefusesNamesTheProjectAndShowsWhatIsStored) {
    Open();
    const String OldGUID = Current().Substance()->GUID();
    const String Modified = Form->txtModified()->Caption();
    auto StoredRow = [&] {
        return dm->ExecDWTQuery(u"SELECT ModificationDate || SubstanceGUID FROM Projects")->Fields(0)->AsString();
    };
    const String Stored = StoredRow();
    // In SQLite this trigger makes each UPDATE of Projects fail with the given text, while reading
    // still works. The failure thus comes from the database at the moment of saving, after the
    // user has said Yes.
    dm->ExecDWTQuery(
        u"CREATE TRIGGER refuse_save BEFORE UPDATE ON Projects BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    User.AnswerConfirm(true);
    Form->cbxSubstanceCode()->SetItemIndex(Form->IndexOfSubstance(u"{6A0E2F4C-1B7D-4E59-9C31-2D8F0A4B7E11}"));
    Form->cbxSubstanceCodeChange(Form->cbxSubstanceCode());
    // Removed before the checks, so that nothing after this meets the refusal.
    dm->ExecDWTQuery(u"DROP TRIGGER refuse_save");
    const std::vector<String> Errors = User.Texts(TKind::Error);
    ASSERT_EQ(Errors.size(), 1u);
    // The message has two parts: the list's own words, which name the project, and the database's
    // reason, looked for in the next check.
    EXPECT_TRUE(Errors[0].starts_with(u"Cannot change the substance of project " + Current().Name() + u": "))
        << Narrow(Errors[0]);
    EXPECT_NE(Errors[0].find(u"disk I/O error"), String::npos);
    // The panel, the project and the table's row show what is stored.
    EXPECT_EQ(Current().Substance()->GUID(), OldGUID);
    EXPECT_EQ(Form->SelectedSubstanceGUID(), OldGUID);
    EXPECT_EQ(Form->txtModified()->Caption(), Modified);
    // The table's current row is read as well, since a refused edit could leave the new value in
    // its buffer.
    EXPECT_EQ(dm->tblDWTProjects->FieldByName(u"SubstanceGUID")->AsString(), OldGUID);
    EXPECT_EQ(StoredRow(), Stored);
}

TEST_F(UiProjectList, ARealCalculationEnablesTheResultsAndOffersThem) {
    F->InstallEngine();
    Open();
    // No to the question keeps the results window shut, so this first run needs no script.
    User.AnswerConfirm(false);
    ClickOn(*Form->btnCreateCalc());
    EXPECT_EQ(User.Texts(TKind::Confirm), std::vector<String>{u"Calculation succesful. Do you want to view the result?"});
    EXPECT_TRUE(Form->btnResults()->Enabled());
    for (const Char* Name : {u"CropPEC.inp", u"CompoundProperties.inp", u"CropArea.inp", u"Summary.out"})
        EXPECT_TRUE(FileExists(Current().Path() + Name)) << Narrow(Name);

    // Yes opens the results window on the project.
    String ResultsCaption, FirstPoint;
    // Given just before the second run, the one that opens a window. The texts are copied out, as
    // the window is gone when they are compared.
    Steps({[&] {
        auto* Results = Shown<TfrmResults>();
        ResultsCaption = Results->Caption();
        FirstPoint = Results->grdAbsPoints()->Cells(0, 1);
        ClickLater(*Results->btnClose());
    }});
    User.AnswerConfirm(true);
    ClickOn(*Form->btnCreateCalc());
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(ResultsCaption, u"Summary results");
    EXPECT_FALSE(FirstPoint.empty());
    EXPECT_TRUE(User.AllAnswersUsed());
}

// The desktop's close box (its request, not a click in the window) still
// reaches the list while the engine runs: it is refused, not carried out
// once the run's question is answered, and the list stays open.
TEST_F(UiProjectList, AClosingAskedForWhileTheEngineRunsIsRefused) {
    F->InstallEngine();
    // Made but not shown: ShowModal below shows it, and only a modal list has a result that tells
    // how it was closed.
    Form = Create<TfrmDWProjects>(Application);
    bool Asked = false;
    // Called while the program handles messages. RunAndWaitActive picks a moment when the engine
    // is running, and Asked makes sure that the request is sent once.
    User.OnProcessMessages = [&] {
        if (Asked || !RunAndWaitActive()) return;
        Asked = true;
        // SendMessage returns after the window has handled the request, so the refusal happens
        // while the run is still going on.
        winapi::SendMessage(Form->Handle(), winapi::WM_SYSCOMMAND, winapi::SC_CLOSE, 0);
    };
    User.AnswerConfirm(false);
    bool OpenAfterTheRun = false;
    // Two steps: the first stays in its click until the run and its question are over, the second
    // finds the list still open and closes it.
    Steps({[&] { ClickOn(*Form->btnCreateCalc()); },
           [&] {
               OpenAfterTheRun = Form->Visible();
               // Once the run has ended the list closes as ever.
               winapi::SendMessage(Form->Handle(), winapi::WM_SYSCOMMAND, winapi::SC_CLOSE, 0);
           }});
    // Returns through the second request. Had the first one been carried out late, the second step
    // would not have found the list visible.
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    EXPECT_TRUE(Asked);
    EXPECT_TRUE(OpenAfterTheRun);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(User.Texts(TKind::Confirm),
              std::vector<String>{u"Calculation succesful. Do you want to view the result?"});
}

TEST_F(UiProjectList, AMissingEngineFailsWithBothMessagesAndDisablesTheResults) {
    // No InstallEngine before this, which is the whole setup of the case.
    Open();
    ClickOn(*Form->btnCreateCalc());
    EXPECT_EQ(User.Texts(TKind::Message), std::vector<String>{u"Failed to run Tesvorik from " + GetPECDir()});
    EXPECT_EQ(User.Texts(TKind::Error), std::vector<String>{u"Calculation failed"});
    EXPECT_FALSE(Form->btnResults()->Enabled());
}

TEST_F(UiProjectList, AGroupingNameLongerThanItsColumnIsRefusedBeforeTheEngineRuns) {
    F->InstallEngine();
    // One character more than the 40 allowed, the shortest name that must be refused.
    F->Run(2).KorvalisCrop()->KV_NameDWT = String(41, u'x');
    // The name was changed after SetUp stored the project, so the current project is read again to
    // take it in.
    dm->ReadDWTProject(Current(), GoldenID);
    Open();
    ClickOn(*Form->btnCreateCalc());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find(u"is longer than 40 characters"), String::npos) << Narrow(Boxes[0]);
    EXPECT_TRUE(User.Texts(TKind::Confirm).empty());
    // With the engine installed, a missing Summary.out shows that the refusal came before the run
    // and not from it.
    EXPECT_FALSE(FileExists(Current().Path() + u"Summary.out"));
}

TEST_F(UiProjectList, ACancelledPeakEditLeavesTheStoredValuesInTheProject) {
    Open();
    // Copied as a number before the window opens, so the change to 99 in the step cannot reach it.
    const Double Stored = F->Run(0).PEC_peak;
    Steps({[&] {
        auto* Editor = Shown<TfrmPecPeak>();
        // What a window changed in the project without storing it.
        Current().TRAVOProject()->Runs().Items(0)->PEC_peak = 99;
        ClickLater(*Editor->btnCancel());
    }});
    ClickOn(*Form->btnPecPeak());
    EXPECT_TRUE(StepsDone());
    EXPECT_DOUBLE_EQ(Current().TRAVOProject()->Runs().Items(0)->PEC_peak, Stored);
}

TEST_F(UiProjectList, EditSubstanceReturnsToTheProjectSelectedBefore) {
    StoreCopy(u"Second");
    Open();
    // Moves off the last row, where the list starts. Otherwise a list that merely jumped back to
    // its starting row would pass as well.
    dm->tblDWTProjects->First();
    Pump();
    ASSERT_EQ(Current().ID, GoldenID);
    ClickOn(*Form->btnSubstances());
    // This library has no editing window; it says so.
    ASSERT_EQ(User.Texts(TKind::Error).size(), 1u);
    EXPECT_EQ(Current().ID, GoldenID);
    EXPECT_EQ(Form->txtName()->Caption(), u"Golden_project");
}

TEST_F(UiProjectList, ACopyGetsItsFolderAndBecomesTheCurrentProject) {
    Steps({[&] {
        auto* Dialog = Shown<TfrmCopyProject>();
        EXPECT_EQ(Dialog->edtName()->Text(), u"Golden_project");
        Dialog->edtNameNew()->SetText(u"Copied");
        ClickLater(*static_cast<TButton*>(Dialog->FindComponent(u"btnOK")));
    }});
    Open();
    ClickOn(*Form->btnCopy());
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Count(u"Projects WHERE Name = 'Copied'"), 1);
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Copied"));
    EXPECT_EQ(Current().Name(), u"Copied");
    EXPECT_EQ(Form->txtName()->Caption(), u"Copied");
}

TEST_F(UiProjectList, DeleteAsksAndADeclinedDeleteChangesNothing) {
    const Integer CopyID = StoreCopy(u"Second");
    // StoreCopy makes no folder, so it is made here to show that a declined delete leaves it and a
    // confirmed one takes it away.
    ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Second"));
    Open();
    ASSERT_EQ(Current().ID, CopyID);
    const String Question =
        u"Are you sure you want to remove project Second including all input and output files?";

    User.AnswerConfirm(false);
    // Goes through the navigator's button, so the list's own question is asked in place of a plain
    // row delete.
    Form->DBNavigator1()->BtnClick(nbDelete);
    Pump();
    EXPECT_EQ(User.Texts(TKind::Confirm), std::vector<String>{Question});
    EXPECT_EQ(Count(u"Projects"), 2);
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Second"));
    EXPECT_EQ(Form->txtName()->Caption(), u"Second");

    User.AnswerConfirm(true);
    Form->DBNavigator1()->BtnClick(nbDelete);
    Pump();
    EXPECT_EQ(Count(u"Projects"), 1);
    EXPECT_FALSE(DirectoryExists(GetProjectsDir() + u"Second"));
    // The delete must take one project's folder and leave its neighbour's alone.
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Golden_project"));
    EXPECT_EQ(Form->txtName()->Caption(), u"Golden_project");
}

// A delete the database refuses names the action and the project, and the
// list, the panel, the rows and the folder stay as stored.
TEST_F(UiProjectList, ADeleteTheDatabaseRefusesNamesTheProjectAndKeepsItShown) {
    const Integer CopyID = StoreCopy(u"Second");
    ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Second"));
    Open();
    ASSERT_EQ(Current().ID, CopyID);
    const String Modified = Form->txtModified()->Caption();
    // Makes the database refuse the row's delete with this text, while inserts, updates and reads
    // go on working.
    dm->ExecDWTQuery(u"CREATE TRIGGER refuse_delete BEFORE DELETE ON Projects BEGIN SELECT RAISE(ABORT, "
                     u"'disk I/O error'); END");
    User.AnswerConfirm(true);
    // The button's action fails with the message the program's loop shows.
    String Message;
    // BtnClick is called directly, with no message loop around it to catch the exception, so the
    // text is taken from it here.
    try {
        Form->DBNavigator1()->BtnClick(nbDelete);
    } catch (const Exception& E) {
        Message = E.Message();
    }
    Pump();
    dm->ExecDWTQuery(u"DROP TRIGGER refuse_delete");
    EXPECT_TRUE(Message.starts_with(u"Cannot delete project Second: ")) << Narrow(Message);
    EXPECT_NE(Message.find(u"disk I/O error"), String::npos) << Narrow(Message);
    EXPECT_TRUE(User.Texts(TKind::Error).empty());
    EXPECT_EQ(Count(u"Projects"), 2);
    EXPECT_EQ(dm->tblDWTProjects->RecordCount(), 2);
    // The folder has to outlive a refused delete: with the files gone first, the row would remain
    // without its data.
    EXPECT_TRUE(DirectoryExists(GetProjectsDir() + u"Second"));
    EXPECT_EQ(Current().ID, CopyID);
    // The table's cursor and the current project are checked apart, as a failed delete could move
    // one without the other.
    EXPECT_EQ(dm->tblDWTProjects->FieldByName(u"ID")->AsInteger(), CopyID);
    EXPECT_EQ(Form->txtName()->Caption(), u"Second");
    EXPECT_EQ(Form->txtModified()->Caption(), Modified);
    EXPECT_TRUE(Form->btnCreateCalc()->Enabled());

    // Once the database allows it, the same delete goes through.
    User.AnswerConfirm(true);
    Form->DBNavigator1()->BtnClick(nbDelete);
    Pump();
    EXPECT_EQ(Count(u"Projects"), 1);
    EXPECT_FALSE(DirectoryExists(GetProjectsDir() + u"Second"));
    EXPECT_EQ(Form->txtName()->Caption(), u"Golden_project");
}

// The folder is opened; an opener that fails (none installed, the folder
// gone) is said, as the Help items say it.
TEST_F(UiProjectList, ExploreOpensTheProjectFolderOrSaysItCannot) {
    Open();
    // The second turn has the opener report a failure, which is what a missing program or folder
    // amounts to.
    for (const bool Opens : {true, false}) {
        SCOPED_TRACE(Opens ? "opened" : "refused");
        std::vector<String> Opened;
        const os::TShellOpenHook Previous = os::SetShellOpenHook([&](const String& Target) {
            Opened.push_back(Target);
            return Opens;
        });
        // Errors add up over both turns, so the successful turn is judged by an unchanged count.
        const size_t ErrorsBefore = User.Texts(TKind::Error).size();
        ClickOn(*Form->btnExplore());
        os::SetShellOpenHook(Previous);
        ASSERT_EQ(Opened.size(), 1u);
        EXPECT_EQ(Opened[0], Current().Path());
        const std::vector<String> Errors = User.Texts(TKind::Error);
        if (Opens)
            EXPECT_EQ(Errors.size(), ErrorsBefore);
        else
            EXPECT_EQ(Errors.back(), u"Cannot open " + Current().Path());
    }
}

TEST_F(UiProjectList, EditRefinementsOpensOnTheCurrentProjectAndTheListKeepsOnlyWhatWasSaved) {
    // The first point's dilution factor and first listed share, as typed.
    struct TCase {
        bool Save;
        Double Factor; // what the project holds afterwards, in the list and stored
    };
    const TPoint ShareCell{3, 1};
    const TAbstractionPoint& Before = *Current().AbstractionPoints()->Items(0);
    // Values are copied out now, because the reference Before belongs to a project that the
    // windows will change and the list may read again.
    const Double StoredFactor = Before.ADF();
    std::vector<Double> StoredShares;
    for (Integer I = 0; I < Before.CropCount(); ++I) StoredShares.push_back(Before.Crops(I)->MarketShare());
    // If the factor were 0.5 already, typing 0.5 would change nothing and both cases would pass
    // without proof.
    ASSERT_NE(StoredFactor, 0.5);
    // Cancel comes first: it needs the stored values untouched, and the saving case changes them
    // for good.
    const TCase Cases[] = {{false, StoredFactor}, {true, 0.5}};
    Open();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Save ? "Save and Close" : "Cancel");
        String Caption;
        Steps({[&] {
            auto* Window = Shown<TfrmRefinements>();
            ASSERT_NE(Window, nullptr);
            EXPECT_EQ(Window->Project(), &Current());
            Caption = Window->fraProjectSummary1()->txtName()->Caption();
            Window->grdADF()->SetCells(1, 1, u"0.5");
            Window->fraRCA1()->grdAbsPoints1()->SetCells(ShareCell.X, ShareCell.Y, u"0.25");
            ClickLater(C.Save ? *Window->btnClose() : *Window->btnCancel());
        }});
        ClickOn(*Form->btnRefinements());
        EXPECT_TRUE(StepsDone());
        EXPECT_EQ(Caption, u"Golden_project");
        TDWProject Stored;
        // A second project read straight from the database, so that memory and storage are
        // compared with the same expectation.
        dm->ReadDWTProject(Stored, GoldenID);
        for (TDWProject* Project : {&Current(), &Stored}) {
            const TAbstractionPoint& Point = *Project->AbstractionPoints()->Items(0);
            EXPECT_EQ(Point.ADF(), C.Factor);
            std::vector<Double> Shares;
            for (Integer I = 0; I < Point.CropCount(); ++I) Shares.push_back(Point.Crops(I)->MarketShare());
            // The grid's row is not tied to an index in Crops, so shares are counted instead. With
            // two shares of 0.25 before, a cancel must leave two and a save must give three.
            const auto Typed = std::count(Shares.begin(), Shares.end(), 0.25);
            EXPECT_EQ(Typed, std::count(StoredShares.begin(), StoredShares.end(), 0.25) + (C.Save ? 1 : 0));
        }
    }
}

// A run the engine stopped on input out of its ranges is a failed
// calculation: the engine's reasons are shown, the results stay closed, and
// the results window, opened later on that Summary.out, says why it has no
// values.
TEST_F(UiProjectList, ARunTheEngineStoppedFailsWithTheEnginesMessages) {
    F->InstallEngine();
    Open();
    // Set in memory and above the upper limit of 1.0; the engine reports it with two decimals as
    // 1.50.
    Current().AbstractionPoints()->Items(0)->Find(String(u"21"))->SetMarketShare(1.5);
    ClickOn(*Form->btnCreateCalc());
    const String Failed = CalculationFailedText(
        u"1.50 is not a valid value for field \"Market Share\" for abstraction point: DE PUNT\r\n"
        u"in combination with Korvalis crop: Apples and pears\r\n"
        u"The allowed range is 0.0 to 1.0.");
    EXPECT_EQ(User.Texts(TKind::Error), std::vector<String>{Failed});
    EXPECT_TRUE(User.Texts(TKind::Confirm).empty());
    // The engine did write a Summary.out here, so the button must follow the failure and not the
    // mere presence of that file.
    EXPECT_FALSE(Form->btnResults()->Enabled());

    TOwnedForm<TfrmResults> Results(Create<TfrmResults>(Form));
    Results->AssignProject(&Current());
    // The same text twice: once from the calculation and once from the results window when it was
    // given the project.
    EXPECT_EQ(User.Texts(TKind::Error), (std::vector<String>{Failed, Failed}));
}

// A project whose row cannot be read is shown nameless, with an error that
// names the file; only the delete is left, and it works.
TEST_F(UiProjectList, AnUnreadableProjectLeavesOnlyTheDelete) {
    // Stored last, so Open lands on this row and meets the error at once.
    const Integer GhostID = StoreCopy(u"Ghost");
    const String Missing = GetDataDir() + u"moved.CropArea";
    // Names a file that does not exist. The row itself stays intact, so its name can still be read
    // for the message, although the project cannot.
    dm->ExecDWTQuery(u"UPDATE Projects SET CropAreaFile = :File WHERE ID = :ID", {Variant(Missing), Variant(GhostID)});
    // The change went past the table, which has to fetch the row again before the list opens on
    // it.
    dm->tblDWTProjects->Refresh();
    const size_t Before = User.Texts(TKind::Error).size();
    Open();
    ASSERT_EQ(User.Texts(TKind::Error).size(), Before + 1);
    const String Error = User.Texts(TKind::Error).back();
    EXPECT_TRUE(Error.starts_with(u"Project Ghost cannot be read: ")) << Narrow(Error);
    EXPECT_NE(Error.find(Missing), String::npos) << Narrow(Error);
    EXPECT_EQ(Form->txtName()->Caption(), u"");
    EXPECT_EQ(Form->txtPath()->Caption(), u"");
    // No substance is shown for it, not even the one shown before.
    EXPECT_EQ(Form->cbxSubstanceCode()->ItemIndex(), -1);
    for (TControl* Control : std::initializer_list<TControl*>{
             Form->btnRefinements(), Form->btnPecPeak(), Form->btnCreateView(), Form->btnCreateCalc(),
             Form->btnResults(), Form->btnSubstances(), Form->btnCopy(), Form->cbxSubstanceCode(),
             Form->btnExplore()})
        EXPECT_FALSE(Control->Enabled()) << Narrow(Control->Name());

    User.AnswerConfirm(true);
    Form->DBNavigator1()->BtnClick(nbDelete);
    Pump();
    // The row's ID is enough for the delete, so it works although the project was never read.
    EXPECT_EQ(Count(u"Projects WHERE ID = " + IntToStr(GhostID)), 0);
    EXPECT_EQ(Form->txtName()->Caption(), u"Golden_project");
    EXPECT_TRUE(Form->btnCreateCalc()->Enabled());
}

// A copy never takes the folder a project deleted before left behind.
TEST_F(UiProjectList, ACopyWhoseFolderExistsIsRefusedWithTheFolder) {
    ASSERT_TRUE(ForceDirectories(GetProjectsDir() + u"Leftover"));
    // A file with the name of an engine result: a copy that took over this folder would seem to
    // have results of its own.
    ASSERT_TRUE(CopyFile(GetDataDir() + u"VANDREL.db", GetProjectsDir() + u"Leftover/Summary.out", false));
    // The refused name leaves the dialog open, so a second step has to press Cancel before the
    // click on Copy can return.
    Steps({[&] {
               auto* Dialog = Shown<TfrmCopyProject>();
               Dialog->edtNameNew()->SetText(u"Leftover");
               ClickLater(*static_cast<TButton*>(Dialog->FindComponent(u"btnOK")));
           },
           [&] { ClickLater(*static_cast<TButton*>(Shown<TfrmCopyProject>()->FindComponent(u"btnCancel"))); }});
    Open();
    ClickOn(*Form->btnCopy());
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(User.Texts(TKind::Error),
              std::vector<String>{u"The folder " + GetProjectsDir() + u"Leftover already exists; choose another name"});
    EXPECT_EQ(Count(u"Projects WHERE Name = 'Leftover'"), 0);
}

// The creation and modification times are shown whole, seconds included.
TEST_F(UiProjectList, TheTimesFitTheirBoxesWithTheirSeconds) {
    Open();
    for (TStaticText* Box : {Form->txtCreated(), Form->txtModified()}) {
        // Ten characters for the date, one space and eight for the time make 19.
        EXPECT_EQ(Box->Caption().size(), 19u) << Narrow(Box->Caption()); // dd-mm-yyyy hh:mm:ss
        // The 4 is room beside the text: a text 110 wide needs a box of at least 114.
        EXPECT_LE(TextWidthIn(*Box, Box->Caption()) + 4, Box->Width()) << Narrow(Box->Name());
    }
    auto* Label = static_cast<TLabel*>(Form->FindComponent(u"lblModified"));
    ASSERT_NE(Label, nullptr);
    // Uses the measured text and not the label's Width, so it is the drawn words that must end
    // before the box begins.
    EXPECT_LE(Label->Left() + TextWidthIn(*Label, Label->Caption()), Form->txtModified()->Left());
    EXPECT_LE(Form->txtCreated()->Left() + Form->txtCreated()->Width(), Label->Left());
}
