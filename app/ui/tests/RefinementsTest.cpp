// The refinements window and its two frames on the real core: a copy of the
// installed project database, the installed default crop-area file, and a
// project of three runs of which two are assessed.

#include "ProjectDatabaseFixture.h"
#include "UiTestSupport.h"
#include "graphics/Colors.h"
#include "graphics/GraphicsObjects.h"
#include "grid/VarErozidOvur.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"
#include "rtltesting/TestFiles.h"
#include "ui/CropAreas.h"
#include "ui/PeakInput.h"
#include "ui/PecPeak.h"
#include "ui/ProjectSummary.h"
#include "ui/RCA.h"
#include "ui/Refinements.h"
#include "ui/UiGlobals.h"
#include "ui/UnsavedChanges.h"
#include "ui/UserInteraction.h"
#include "vcl/Dialogs.h"
#include "vcl/GroupBox.h"
#include "vcl/OpenDialog.h"
#include "vcl/PageControl.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"
#include "windowing/Focus.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace winapi;

namespace {

using TKind = TScriptedUserInteraction::TCallKind;

// Makes a run that is available either way; Assessed becomes the valid flag and also decides
// whether the run carries a peak, its date and its cause. An unassessed run keeps the crop and
// grouping but has none of the three.
std::unique_ptr<TRun> NewRun(const String& RunID, const String& Crop, const String& Grouping,
                             const String& Name, bool Assessed) {
    auto Run = std::make_unique<TRun>();
    Run->RunID = RunID;
    Run->FOCUS_D3_Crop()->CropCode = Crop;
    Run->KorvalisCrop()->ID = Grouping;
    Run->KorvalisCrop()->KV_NameE = Name;
    Run->available = true;
    Run->valid = Assessed;
    if (Assessed) {
        Run->PEC_peak = 1.5;
        Run->Date_peak = u"12-jun-1985";
        Run->sCausedBy = u"drainage";
    }
    return Run;
}

// The installed default file with one more line, a total over the
// groupings, and the lines of a file whose intake-area line is short.
std::string DefaultFileBytes() { return ReadFileBytes(FromUtf8(VANDREL_DATA "/CropArea/default.CropArea")); }

// Each test starts from a saved project named Refined, read back into Project. Its first
// abstraction point has a dilution factor of 0.333 and a share of 0.333 for grouping 3. Tests type
// into Form, then read the project again from the database to see what was stored.
class UiRefinements : public UiTest {
protected:
    // Builds the surroundings from the outside in: data path, folders, database copy, data module,
    // scenario, and last the saved project. Each step uses the one before it, so the order
    // matters.
    void SetUp() override {
        UiTest::SetUp();
        {
            // The block ends this key object before the data path is asked for. Inside the block
            // it hides the fixture member of the same name.
            TRegistry Registry;
            ASSERT_TRUE(Registry.OpenKey(u"SOFTWARE\\Brennhoven\\VANDREL142", true));
            Registry.WriteString(u"Datapath", Folder.Path());
        }
        // Cleared before it is asked for, so that a path left from an earlier test does not stand
        // in for the folder just written.
        ClearDataPath();
        GetDataPath();
        ASSERT_TRUE(ForceDirectories(GetDataDir()));
        ASSERT_TRUE(ForceDirectories(GetProjectsDir()));
        // Tests write to the database, and one even adds a trigger, so they work on a copy in the
        // test folder. The last argument lets the copy replace an existing file.
        ASSERT_TRUE(CopyFile(FromUtf8(VANDREL_PROJECT_DATABASE), GetDataDir() + u"VANDREL.db", false));
        dm = Create<TTestDataModule>();
        dm->SetSubstanceLibrary(&Library);
        dm->OpenProjectDatabase(GetDataDir() + u"VANDREL.db");
        dmDataObjects = dm;
        Library.Substances[u"{GUID-1}"] = {u"sum-1", u"Examplofen"};
        // The number 2 must agree in three places: here, as the key under which the scenario is
        // registered, and in the call that reads it into the new project.
        Scenario.ID = 2;
        Scenario.SetName(u"Examplofen_arable");
        // Groupings 3 and 5 belong to assessed runs, grouping 8 to one that is not. The shares
        // grid is expected to show the first two and leave out the third.
        Scenario.Runs().Add(NewRun(u"201", u"Cereals, winter", u"3", u"Winter cereals", true));
        Scenario.Runs().Add(NewRun(u"202", u"Potatoes", u"5", u"Potatoes consumption", true));
        Scenario.Runs().Add(NewRun(u"203", u"Sugar beets", u"8", u"Sugar beet", false));
        dm->ScenarioProjects[2] = &Scenario;

        TDWProject Stored;
        Stored.SetName(u"Refined");
        Stored.Substance()->SetGUID(u"{GUID-1}");
        dm->ReadTravoProject(*Stored.TRAVOProject(), 2, AssessedScenario);
        Stored.AbstractionPoints()->SetFileName(dm->DefaultCropAreaFile());
        // A value with three decimals is used on purpose: the grids show 0.333 as 0.33, so a test
        // can tell a stored value that was kept from one that was read back out of the cell.
        Stored.AbstractionPoints()->Items(0)->SetADF(0.333);
        Stored.AbstractionPoints()->Items(0)->Find(u"3")->SetMarketShare(0.333);
        dm->SaveProject(Stored);
        // Taken after the save; later reads of the stored project go by this number.
        ID = Stored.ID;
        dm->ReadDWTProject(Project, ID);
    }
    // The window goes first, while the data module and project it works on still exist. Tests that
    // free the window themselves set Form to null, so it is not freed twice. The dialog handler is
    // dropped because tests install lambdas that refer to their own local variables.
    void TearDown() override {
        Free(Form);
        Form = nullptr;
        SetFileDialogHandler(nullptr);
        dmDataObjects = nullptr;
        Free(dm);
        ClearDataPath();
        UiTest::TearDown();
    }

    // Creates and fills the window without showing it, which is enough for tests that read cells
    // or call the grid's events directly. It overwrites Form, so an earlier window has to be freed
    // before the next call.
    TfrmRefinements* Open() {
        Form = Create<TfrmRefinements>(Application);
        Form->AssignProject(&Project);
        return Form;
    }
    // Shows the window on the project and runs the steps in its modal loop.
    Integer Show(std::vector<std::function<void()>> Script) {
        Open();
        // The steps are queued first because ShowModal does not return until the window closes.
        // The last step therefore has to lead to a close, by Save and Close or by Cancel.
        Steps(std::move(Script));
        const Integer Result = Form->ShowModal();
        // Fails when the window closed before the script had run to its end. The window itself is
        // not freed here, so callers can still look at it.
        EXPECT_TRUE(StepsDone());
        return Result;
    }
    // Clicks the middle of a control, in screen coordinates: for a button of 80 by 24 the point is
    // 40,12 from its corner. Tests look at the effect of the click in the next step, not right
    // after this call.
    void ClickLater(const TControl& Control) {
        const TPoint Centre = Control.ClientToScreen(TPoint{Control.Width() / 2, Control.Height() / 2});
        Backend->Click(Centre.X, Centre.Y);
    }
    // This and the next two go through Form, so they can be used only while a window exists.
    TVarErozidOvur& Areas() { return *Form->fraCropAreas1()->grdCropAreas(); }
    TVarErozidOvur& Factors() { return *Form->grdADF(); }
    TVarErozidOvur& Shares() { return *Form->fraRCA1()->grdAbsPoints1(); }
    // Reads a fresh copy from the database, so changes that were made to Project but not saved do
    // not show in it.
    std::unique_ptr<TDWProject> StoredProject() {
        auto Result = std::make_unique<TDWProject>();
        dm->ReadDWTProject(*Result, ID);
        return Result;
    }
    // A crop-area file in the data folder.
    String WriteCropAreaFile(const String& Name, const std::string& Bytes) {
        WriteFileBytes(GetDataDir() + Name, Bytes);
        return GetDataDir() + Name;
    }

    TRegistrySandbox Registry;
    TTestFolder Folder;
    TTestSubstanceLibrary Library;
    // Holds pointers to Library and Scenario, which is why TearDown frees it while those members
    // are still alive.
    TTestDataModule* dm = nullptr;
    TTRAVOProject Scenario;
    // The copy handed to the window. Tests that need a clean start read it again from the database
    // under ID.
    TDWProject Project;
    Integer ID = 0;
    // Null while no window exists; whoever frees the window must set it back.
    TfrmRefinements* Form = nullptr;
};

} // namespace

TEST_F(UiRefinements, ShowsTheCropAcreageTheDilutionFactorsAndTheSharesOfTheUsedGroupings) {
    // Set before the window is created; the pixel sizes expected below belong to this factor.
    ScaleFactor = 1.25;
    Open();
    EXPECT_EQ(Form->Caption(), u"Refinements");
    EXPECT_EQ(Form->Width(), 788);
    EXPECT_EQ(Form->Height(), 577);
    EXPECT_EQ(Form->Font()->Name(), u"Tahoma");
    EXPECT_EQ(Form->fraProjectSummary1()->GroupBox1()->Caption(), u" VANDREL project ");
    EXPECT_EQ(Form->fraProjectSummary1()->txtName()->Caption(), u"Refined");
    EXPECT_TRUE(Form->radDefault()->Checked());
    // With the default file in use the window names no file and offers no Browse button.
    EXPECT_EQ(Form->txtFileName()->Caption(), u"");
    EXPECT_FALSE(Form->btnBrowse()->Visible());
    EXPECT_EQ(Form->mmComments()->Lines()->Strings(0), Project.AbstractionPoints()->Comment()->Strings(0));
    EXPECT_EQ(Form->OpenDialog1()->InitialDir(), GetDataDir());

    // Crop acreage: two header rows, the intake areas, the units, 26 groupings.
    TVarErozidOvur& A = Areas();
    // Twelve columns are the narrow fixed one, the captions and ten abstraction points. Point n
    // stands in column n + 1, so point 5 is column 6 and point 9 is column 10.
    ASSERT_EQ(A.ColCount(), 12);
    ASSERT_EQ(A.RowCount(), 30);
    EXPECT_EQ(A.FixedRows(), 2);
    EXPECT_EQ(A.FixedCols(), 1);
    EXPECT_EQ(A.Cells(2, 0), u"Abstraction Points");
    // A span counts the extra cells: nine more columns stretch the heading from column 2 to column
    // 11. The caption cell below spans no extra column but one extra row, so it covers both header
    // rows.
    EXPECT_EQ(A.CellSpan(2, 0), (TPoint{9, 0}));
    EXPECT_EQ(A.CellSpan(1, 0), (TPoint{0, 1}));
    EXPECT_EQ(A.Cells(2, 1), u"De Punt");
    EXPECT_EQ(A.Cells(11, 1), u"Bommelerwaard (sub-area of Brakel)");
    EXPECT_EQ(A.Cells(1, 2), u"Intake Area");
    EXPECT_EQ(A.Cells(2, 2), u"185000");
    EXPECT_EQ(A.Cells(1, 3), u"Korvalis Crops");
    EXPECT_EQ(A.Cells(5, 3), u"[ha]");
    // Groupings begin in row 4, so the sixteenth, Asparagus, is found in row 4 + 15 = 19.
    EXPECT_EQ(A.Cells(1, 4), u"Grassland");
    EXPECT_EQ(A.Cells(2, 4), u"5040");
    // Asparagus has no area at Amsterdam (point 5) and Scheelhoek (point 9).
    EXPECT_EQ(A.Cells(1, 19), u"Asparagus");
    // A grouping without an area at a point shows a dash, not a zero.
    EXPECT_EQ(A.Cells(6, 19), u"-");
    EXPECT_EQ(A.Cells(10, 19), u"-");
    EXPECT_EQ(A.Cells(7, 19), u"59");
    // The cursor starts on the first grouping, below the headers, the intake areas and the units.
    EXPECT_EQ(A.Row(), 4);
    EXPECT_EQ(A.ColWidths(0), 6);
    EXPECT_EQ(A.ColWidths(1), 181);
    EXPECT_EQ(A.ColWidths(2), 100);
    EXPECT_EQ(A.ColWidths(11), 225);

    // Dilution factors with two decimals.
    TVarErozidOvur& F = Factors();
    // One header row and one row for each of the ten points.
    ASSERT_EQ(F.RowCount(), 11);
    EXPECT_EQ(F.Cells(0, 0), u"Abstraction Point");
    EXPECT_EQ(F.Cells(1, 0), u"Additional Dilution Factor");
    EXPECT_EQ(F.Cells(0, 1), u"De Punt");
    // The stored 0.333 appears rounded; the save test shows that the rounding stays on the screen.
    EXPECT_EQ(F.Cells(1, 1), u"0.33");
    EXPECT_EQ(F.Cells(1, 3), u"0.80");

    // Market shares: the two assessed groupings at every point; the
    // grouping of the run that is not assessed is absent.
    TVarErozidOvur& S = Shares();
    // One header row plus ten points with two used groupings each: 1 + 10 * 2 = 21.
    ASSERT_EQ(S.RowCount(), 21);
    EXPECT_EQ(S.Cells(1, 0), u"Abstraction Point");
    EXPECT_EQ(S.Cells(2, 0), u"Korvalis Crop");
    EXPECT_EQ(S.Cells(3, 0), u"Market Share");
    EXPECT_EQ(S.Cells(4, 0), u"RCA");
    EXPECT_EQ(S.Cells(1, 1), u"De Punt");
    // The point's name covers one extra row, so it stands once beside both of its groupings.
    EXPECT_EQ(S.CellSpan(1, 1), (TPoint{0, 1}));
    EXPECT_EQ(S.Cells(2, 1), u"Winter cereals");
    EXPECT_EQ(S.Cells(3, 1), u"0.33");
    // The division gives 0.00565, shown with four decimals where the shares have two.
    EXPECT_EQ(S.Cells(4, 1), u"0.0056"); // 1045 ha of 185000
    EXPECT_EQ(S.Cells(2, 2), u"Potatoes consumption");
    EXPECT_EQ(S.Cells(3, 2), u"0.40");
    EXPECT_EQ(S.Cells(1, 3), u"Andijk");
    // With two rows for each point, the tenth starts in row 1 + 9 * 2 = 19.
    EXPECT_EQ(S.Cells(1, 19), u"Bommelerwaard (sub-area of Brakel)");
    for (Integer Row = 1; Row < S.RowCount(); ++Row)
        EXPECT_NE(S.Cells(2, Row), u"Sugar beet") << Row;
    // The cursor starts in the share column.
    EXPECT_EQ(S.Col(), 3);
    // The frame's list of groupings comes from the assessed runs, so 8 is missing here too.
    EXPECT_EQ(Form->fraRCA1()->usedCrops()->CommaText(), u"3,5");
}

TEST_F(UiRefinements, CropAcreageCellsTakeTheirFixedLookFontColourAlignmentAndTotalBorders) {
    // The default file with a total over the groupings as its last line.
    Project.AbstractionPoints()->SetFileName(WriteCropAreaFile(
        u"total.CropArea", DefaultFileBytes() + "27  Totaal                9999 TOTAL                 "
                                                "100 100 100 100 100 100 100 100 100 100\r\n"));
    // The file name has to be set before this, because the grids are filled when the project is
    // assigned.
    Open();
    TVarErozidOvur& A = Areas();
    // The 30 rows of the default file and the total, which lands in row 30.
    ASSERT_EQ(A.RowCount(), 31);
    ASSERT_EQ(A.Cells(1, 30), u"TOTAL");
    struct TCase {
        Integer Col, Row;
        bool Fixed;
        String FontName;
        TColor Brush; // clNone: not asked
        TAlignment Align;
        bool Borders;
    };
    const TColor Yellow = RGB(255, 255, 128);
    // The cases pick at least one cell from each kind of row. Captions are aligned left and
    // figures right, while the font follows from whether the cell is fixed, except for the heading
    // in row 0, which keeps Tahoma.
    const TCase Cases[] = {
        {2, 0, true, u"Tahoma", clNone, taLeftJustify, false},       // "Abstraction Points"
        {3, 1, true, u"Arial Narrow", clNone, taRightJustify, false}, // a point's caption
        {0, 5, true, u"Arial Narrow", clNone, taLeftJustify, false},  // the fixed column
        {1, 2, false, u"Tahoma", Yellow, taLeftJustify, false},       // "Intake Area"
        {4, 2, false, u"Tahoma", Yellow, taRightJustify, false},      // an intake area
        {1, 3, true, u"Arial Narrow", clNone, taLeftJustify, false},  // "Korvalis Crops"
        {4, 3, true, u"Arial Narrow", clNone, taRightJustify, false}, // "[ha]"
        {1, 4, false, u"Tahoma", RGB(243, 243, 243), taLeftJustify, false},
        {5, 4, false, u"Tahoma", RGB(243, 243, 243), taRightJustify, false},
        {1, 30, true, u"Arial Narrow", clNone, taLeftJustify, true},  // the total row
        {6, 30, true, u"Arial Narrow", clNone, taRightJustify, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "cell " << C.Col << "," << C.Row);
        TBrush Brush;
        TFont Font;
        TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
        TAlignment HAlign = taLeftJustify;
        TVAlignment VAlign = vtaTop;
        bool WordWrap = false;
        TCellGradientDirection Direction = GradientVertical;
        TGridDrawState State;
        // Asks for the look the cell would be painted with, without painting it. The empty state
        // and the three false flags leave selection and the like out of the result. This call
        // takes the column first, whereas the events below take the row first.
        A.GetVisualProperties(C.Col, C.Row, State, false, false, false, &Brush, ColorTo, Mirror, MirrorTo, &Font,
                              HAlign, VAlign, WordWrap, Direction);
        // The grid's own fixed part is the two header rows and the first column. The event may add
        // to it, as it does for the units in row 3 and the total in row 30.
        bool Fixed = C.Row < 2 || C.Col < 1;
        A.OnIsFixedCell(&A, C.Row, C.Col, Fixed);
        EXPECT_EQ(Fixed, C.Fixed);
        EXPECT_EQ(Font.Name(), C.FontName);
        // Fixed cells carry no expected colour, so theirs is not compared.
        if (C.Brush != clNone) {
            EXPECT_EQ(Brush.Color(), C.Brush);
        }
        EXPECT_EQ(HAlign, C.Align);
        TPen Pen;
        TCellBorders Borders;
        // Borders starts out empty, so a cell without borders must be left that way by the event,
        // and the total row must come back with all four sides.
        A.OnGetCellBorder(&A, C.Row, C.Col, &Pen, Borders);
        EXPECT_EQ(Borders, C.Borders ? (TCellBorders{cbTop, cbLeft, cbRight, cbBottom}) : TCellBorders{});
    }
}

// Runs the window once per case, with a text typed into the first point's factor, its share, both
// or neither. Accepted input must close the window and reach the database; refused input must
// leave the database as it was and point at the cell.
TEST_F(UiRefinements, SaveAndCloseChecksFactorsThenSharesAndStoresUntouchedValuesUnrounded) {
    struct TCase {
        String Factor, Share; // the texts of the first point's cells; "=": untouched
        String Error;         // the error box; empty: saved
        // The page that must be in front after a refusal, given as the form's accessor because the
        // form does not exist yet when the table is built. It stays null where the save succeeds.
        TTabSheet* (TfrmRefinements::*Page)() const = nullptr;
        Double StoredFactor = 0, StoredShare = 0;
    };
    // The first case is the one that would go wrong if cells were read back blindly: the grid
    // shows 0.33, yet 0.333 has to be stored. The limits 0 and 1 are themselves accepted, and 0.01
    // beyond either is refused.
    const TCase Cases[] = {
        {u"=", u"=", u"", nullptr, 0.333, 0.333},
        {u"0.5", u"0.25", u"", nullptr, 0.5, 0.25},
        {u"0", u"1", u"", nullptr, 0, 1},
        {u"1", u"0", u"", nullptr, 1, 0},
        {u"=", u"", u"", nullptr, 0.333, 0}, // an emptied share counts 0
        {u"-0.01", u"=", u"value must be in range [0,1]", &TfrmRefinements::tabADF},
        {u"1.01", u"=", u"value must be in range [0,1]", &TfrmRefinements::tabADF},
        {u"=", u"-0.01", u"value must be in range [0,1]", &TfrmRefinements::tabRCA},
        {u"=", u"1.01", u"value must be in range [0,1]", &TfrmRefinements::tabRCA},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(Narrow(C.Factor + u" " + C.Share));
        // The previous case changed this object through the window, so it is read again.
        dm->ReadDWTProject(Project, ID);
        // The recorded errors add up over the cases; the count taken here separates the new one
        // from the old.
        const size_t ErrorsBefore = User.Texts(TKind::Error).size();
        // The lambdas refer to C and to the fixture, which is fine because Show finishes within
        // this pass of the loop.
        std::vector<std::function<void()>> Script{[&] {
            if (C.Factor != u"=") Factors().SetCells(1, 1, C.Factor);
            if (C.Share != u"=") Shares().SetCells(3, 1, C.Share);
            ClickLater(*Form->btnClose());
        }};
        if (!C.Error.empty())
            Script.push_back([&] {
                // This second step exists for refused input only. After a successful save the
                // window is gone, and a further step would be left unrun and fail the check in
                // Show.
                EXPECT_EQ(Form->pagPages()->ActivePage(), (Form->*C.Page)());
                EXPECT_FALSE(Form->gbCropArcreage()->Visible());
                // The expected page also tells which grid holds the refused cell: column 1 for a
                // factor, column 3 for a share, both in row 1.
                TVarErozidOvur& Grid = C.Page == &TfrmRefinements::tabADF ? Factors() : Shares();
                EXPECT_EQ(Grid.Row(), 1);
                EXPECT_EQ(Grid.Col(), C.Page == &TfrmRefinements::tabADF ? 1 : 3);
                ClickLater(*Form->btnCancel());
            });
        const Integer Result = Show(Script);
        const std::vector<String> Errors = User.Texts(TKind::Error);
        // Read after the window has closed, so it shows what the whole run left in the database.
        auto Stored = StoredProject();
        const TAbstractionPoint& Point = *Stored->AbstractionPoints()->Items(0);
        if (C.Error.empty()) {
            EXPECT_EQ(Result, mrOk);
            EXPECT_EQ(Errors.size(), ErrorsBefore);
            EXPECT_EQ(Point.ADF(), C.StoredFactor);
            EXPECT_EQ(Point.Find(u"3")->MarketShare(), C.StoredShare);
        } else {
            EXPECT_EQ(Result, mrCancel);
            ASSERT_EQ(Errors.size(), ErrorsBefore + 1);
            EXPECT_EQ(Errors.back(), C.Error);
            // Nothing was stored.
            EXPECT_EQ(Point.ADF(), 0.333);
            EXPECT_EQ(Point.Find(u"3")->MarketShare(), 0.333);
        }
        Free(Form);
        Form = nullptr;
        // Back to the stored values of the fixture for the next case.
        dm->ReadDWTProject(Project, ID);
        // The case may have stored other numbers, and refused cases compare with 0.333, so the
        // starting values are saved again.
        Project.AbstractionPoints()->Items(0)->SetADF(0.333);
        Project.AbstractionPoints()->Items(0)->Find(u"3")->SetMarketShare(0.333);
        dm->SaveProject(Project);
    }
}

// After a range refusal, on either page, the keys typed next land in the
// refused cell's editor, and one more "Save and Close" stores them.
TEST_F(UiRefinements, ACorrectionTypedAfterARangeRefusalLandsInTheRefusedCell) {
    struct TCase {
        bool Factor; // the first point's factor, else its share
        Double StoredFactor, StoredShare;
    };
    // The value that is not corrected must stay 0.333, which shows that the typed keys did not
    // land in the other grid.
    for (const TCase& C : {TCase{true, 0.5, 0.333}, TCase{false, 0.333, 0.5}}) {
        SCOPED_TRACE(C.Factor ? "factor" : "share");
        dm->ReadDWTProject(Project, ID);
        const size_t ErrorsBefore = User.Texts(TKind::Error).size();
        // The first step ends in a refusal. The second types without choosing a page, a cell or an
        // editor, so it works only if the refusal has put the keyboard there.
        const Integer Result = Show({[&] {
                                         if (C.Factor)
                                             Factors().SetCells(1, 1, u"1.01");
                                         else
                                             Shares().SetCells(3, 1, u"1.01");
                                         ClickLater(*Form->btnClose());
                                     },
                                     [&] {
                                         // The text has to replace the refused 1.01. Added to it,
                                         // it would make 1.010.5, which is no number.
                                         Backend->TypeText(u"0.5");
                                         ClickLater(*Form->btnClose());
                                     }});
        EXPECT_EQ(Result, mrOk);
        // One error in all: the second Save and Close passes without another.
        EXPECT_EQ(User.Texts(TKind::Error).size(), ErrorsBefore + 1);
        auto Stored = StoredProject();
        const TAbstractionPoint& Point = *Stored->AbstractionPoints()->Items(0);
        EXPECT_EQ(Point.ADF(), C.StoredFactor);
        EXPECT_EQ(Point.Find(u"3")->MarketShare(), C.StoredShare);
        Free(Form);
        Form = nullptr;
        dm->ReadDWTProject(Project, ID);
        // Brings back the starting values, since the next case expects 0.333 in the value it does
        // not touch.
        Project.AbstractionPoints()->Items(0)->SetADF(0.333);
        Project.AbstractionPoints()->Items(0)->Find(u"3")->SetMarketShare(0.333);
        dm->SaveProject(Project);
    }
}

// The same with the program's own boxes, answered by Return: the box takes
// the keyboard, and the keys typed after it still land in the refused cell.
TEST_F(UiRefinements, ACorrectionTypedAfterTheRealRangeBoxLandsInTheRefusedCell) {
    // Stands in for the scripted answers of the other tests, so that a dialog really opens. It is
    // a local object, hence the earlier one is put back before the test ends.
    TUserInteraction Boxed;
    IUserInteraction* Scripted = SetUserInteraction(&Boxed);
    SetMessageBoxHandler(nullptr);
    // The driver just notes the message and does not close the dialog. The dialog stays open until
    // the script's second step presses Return.
    SetMessageDialogDriver([this](TForm* Dialog) {
        Boxes.push_back(dynamic_cast<TLabel*>(Dialog->FindComponent(u"Message"))->Caption());
    });
    // The database is not set back between the two passes. The first leaves a factor of 0.5
    // behind, and the second looks at the share alone.
    for (const bool Factor : {true, false}) {
        SCOPED_TRACE(Factor ? "factor" : "share");
        Boxes.clear();
        dm->ReadDWTProject(Project, ID);
        const Integer Result = Show({[&] {
                                         if (Factor)
                                             Factors().SetCells(1, 1, u"1.01");
                                         else
                                             Shares().SetCells(3, 1, u"1.01");
                                         ClickLater(*Form->btnClose());
                                     },
                                     [&] { Backend->TypeKey(VK_RETURN); },
                                     [&] {
                                         Backend->TypeText(u"0.5");
                                         ClickLater(*Form->btnClose());
                                     }});
        EXPECT_EQ(Result, mrOk);
        // Exactly one box in each pass; a second one would mean that the corrected value had been
        // refused as well.
        EXPECT_EQ(Boxes, std::vector<String>{u"value must be in range [0,1]"});
        const auto Stored = StoredProject();
        const TAbstractionPoint& Point = *Stored->AbstractionPoints()->Items(0);
        EXPECT_EQ(Factor ? Point.ADF() : Point.Find(u"3")->MarketShare(), 0.5);
        Free(Form);
        Form = nullptr;
    }
    // The driver refers to this fixture, so it is removed along with the local interaction object.
    SetMessageDialogDriver(nullptr);
    SetUserInteraction(Scripted);
}

TEST_F(UiRefinements, TabStepsThroughTheSharesAndStopsAtTheLastAndATypedShareIsStoredAsTyped) {
    // Holds the cursor as column,row at each stop. The whole walk is compared at the end, so a
    // mismatch shows the full path.
    std::vector<String> Cursor;
    auto Record = [&] { Cursor.push_back(IntToStr(Shares().Col()) + u"," + IntToStr(Shares().Row())); };
    // While a cell is being edited the focus may be on an editor inside the grid, so a child of
    // the grid counts as well.
    auto FocusInGrid = [&] {
        TWinControl* Focused = FindControl(GetFocus());
        return Focused && (Focused == &Shares() || Focused->Parent() == &Shares());
    };
    // Shift is held down around the Tab key and released again, or the keys typed later would be
    // taken as shifted.
    auto ShiftTab = [&] {
        Backend->PressKey(VK_SHIFT);
        Backend->TypeKey(VK_TAB);
        Backend->ReleaseKey(VK_SHIFT);
    };
    // A key sent in one step is handled before the next one runs. Each step therefore first
    // records where the last key led, then sends its own.
    std::vector<std::function<void()>> Script{[&] {
        Form->pagPages()->SetActivePage(Form->tabRCA());
        Shares().SetFocus();
        Record();
        Backend->TypeKey(VK_TAB);
    }};
    // Tab, Tab, Shift+Tab, Shift+Tab, Shift+Tab (already on the first share).
    for (bool Back : {false, true, true, true})
        Script.push_back([&, Back] {
            // Starting from row 1, the stops are rows 2, 3, 2, 1 and again 1: the last Shift+Tab
            // finds no earlier share and stays.
            Record();
            if (Back)
                ShiftTab();
            else
                Backend->TypeKey(VK_TAB);
        });
    Script.push_back([&] {
        Record();
        // Moves to another column keep the share column: left steps up,
        // right steps down.
        Shares().SetRow(5);
        // From row 5 the move to column 1 ends in row 4, and the move to column 4 brings the
        // cursor back to row 5, each time in column 3.
        Shares().SetCol(1);
        Record();
        Shares().SetCol(4);
        Record();
        // Tab past the last share.
        for (Integer I = 0; I < 20; ++I) {
            // Fifteen of the twenty Tabs lead from row 5 to row 20; the other five must neither
            // move the cursor nor leave the grid. Pump handles each key at once, because no new
            // step comes between them.
            Backend->TypeKey(VK_TAB);
            Pump();
        }
        Record();
        EXPECT_TRUE(FocusInGrid());
        // In the last row a move to the right has nowhere to step down to, so row 20 is recorded a
        // second time.
        Shares().SetCol(4);
        Record();
        // Eighteen steps back from row 20 end in row 2, the first point's share of grouping 5.
        for (Integer I = 0; I < 18; ++I) {
            ShiftTab();
            Pump();
        }
        Record();
        EXPECT_TRUE(FocusInGrid());
        // Selects the text already in the editor, so that what is typed next replaces it.
        Backend->PressKey(VK_CONTROL);
        Backend->TypeKey(u'A');
        Backend->ReleaseKey(VK_CONTROL);
        // Three decimals, to show that a typed share is stored in full although the grid shows its
        // filled-in shares with two.
        Backend->TypeText(u"0.125");
    });
    // A step of its own, so that the typed characters are in the cell before the click arrives.
    Script.push_back([&] { ClickLater(*Form->btnClose()); });
    EXPECT_EQ(Show(Script), mrOk);
    EXPECT_EQ(Cursor, (std::vector<String>{u"3,1", u"3,2", u"3,3", u"3,2", u"3,1", u"3,1", u"3,4", u"3,5", u"3,20",
                                           u"3,20", u"3,2"}));
    auto Stored = StoredProject();
    // Row 2 belongs to grouping 5. Grouping 3 in row 1 was passed over several times and still has
    // its unrounded value.
    EXPECT_EQ(Stored->AbstractionPoints()->Items(0)->Find(u"5")->MarketShare(), 0.125);
    EXPECT_EQ(Stored->AbstractionPoints()->Items(0)->Find(u"3")->MarketShare(), 0.333);
}

TEST_F(UiRefinements, ChoosingAFileReadsItAndResetsTheValuesOrGoesBackToTheDefault) {
    const std::string Default = DefaultFileBytes();
    // The extra line makes the acreage grid one row longer, which tells below whether this file or
    // the default one is shown.
    const String Total = WriteCropAreaFile(
        u"total.CropArea",
        Default + "27  Totaal                9999 TOTAL                 100 100 100 100 100 100 100 100 100 100\r\n");
    std::string Short = Default;
    const size_t Intake = Short.find("* Intake area of abstraction point [ha]");
    ASSERT_NE(Intake, std::string::npos);
    // Replaces the text up to the carriage return and keeps the line ending. One area is left
    // where the ten points need ten, so the file has the right form but too few values.
    Short.replace(Intake, Short.find('\r', Intake) - Intake, "* Intake area of abstraction point [ha]  185000");
    const String Broken = WriteCropAreaFile(u"short.CropArea", Short);

    struct TCase {
        String Chosen; // empty: the dialog is cancelled
        String Message, Error;
        bool FileChecked;
        String FileName; // the project's crop-area file afterwards
        String Factor;   // the first point's dilution factor as shown
    };
    const String DefaultFile = dm->DefaultCropAreaFile();
    // Three outcomes: a file that is read, a cancelled dialog and a file that cannot be used. The
    // last two must end alike, with the default file and the old factor, and differ just in the
    // error.
    const TCase Cases[] = {
        {Total,
         u"- New values for Crop Acreages read from file: \"total.CropArea\".\n\r- Additional Dilution Factors and "
         u"Market Shares are reset to the default values.",
         u"", true, Total, u"1.00"},
        {u"", u"", u"", false, DefaultFile, u"0.33"},
        {Broken, u"", u"Failed to assign CropArea file: invalid number of Area-values in file " + Broken, false,
         DefaultFile, u"0.33"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(Narrow(C.Chosen));
        // Starts each case from the default file and the factor 0.333.
        dm->ReadDWTProject(Project, ID);
        std::vector<TFileDialogRequest> Requests;
        // Takes the place of the file dialog and keeps each request, so its title, filter and
        // folder can be checked afterwards.
        SetFileDialogHandler([&](const TFileDialogRequest& Request, const String&) {
            Requests.push_back(Request);
            return C.Chosen.empty() ? TFileDialogAnswer{} : TFileDialogAnswer{true, C.Chosen};
        });
        // Messages and errors of earlier cases stay in the record; these counts mark where the new
        // ones begin.
        const size_t Messages = User.Texts(TKind::Message).size(), Errors = User.Texts(TKind::Error).size();
        Show({[&] { ClickLater(*Form->radFile()); },
              [&] {
                  EXPECT_EQ(Form->radFile()->Checked(), C.FileChecked);
                  EXPECT_EQ(Form->radDefault()->Checked(), !C.FileChecked);
                  EXPECT_EQ(Form->btnBrowse()->Visible(), C.FileChecked);
                  EXPECT_EQ(Form->txtFileName()->Caption(), C.FileChecked ? C.FileName : String());
                  EXPECT_EQ(Project.AbstractionPoints()->FileName(), C.FileName);
                  // A newly read file sets the factor to 1.00. After a cancel or an unusable file
                  // the 0.33 must still be there, so nothing may be reset before the file has been
                  // read.
                  EXPECT_EQ(Factors().Cells(1, 1), C.Factor);
                  EXPECT_EQ(Areas().RowCount(), C.FileChecked ? 31 : 30);
                  if (!C.FileChecked) {
                      // Going back to the default moves the focus too, so that the keyboard is not
                      // left on a choice that was not taken.
                      EXPECT_EQ(Form->ActiveControl(), Form->radDefault());
                  }
                  ClickLater(*Form->btnCancel());
              }});
        // One request per click: falling back to the default must not open the dialog again.
        ASSERT_EQ(Requests.size(), 1u);
        EXPECT_EQ(Requests[0].Title, u"Select Crop-Area file...");
        EXPECT_EQ(Requests[0].Filter, u"Crop-Area files|*.CropArea");
        EXPECT_EQ(Requests[0].InitialDir, GetDataDir());
        const std::vector<String> MessagesAfter = User.Texts(TKind::Message), ErrorsAfter = User.Texts(TKind::Error);
        // Cuts off what earlier cases recorded and compares the rest as a whole, so an unexpected
        // extra message fails as well.
        EXPECT_EQ(std::vector<String>(MessagesAfter.begin() + Messages, MessagesAfter.end()),
                  C.Message.empty() ? std::vector<String>{} : std::vector<String>{C.Message});
        EXPECT_EQ(std::vector<String>(ErrorsAfter.begin() + Errors, ErrorsAfter.end()),
                  C.Error.empty() ? std::vector<String>{} : std::vector<String>{C.Error});
        Free(Form);
        Form = nullptr;
    }
}

TEST_F(UiRefinements, DefaultDataReloadsTheDefaultFileWithItsMessageAndBrowseReadsAnotherFileSilently) {
    // The same content as the default file under another name. The window must still treat it as a
    // chosen file.
    const String Other = WriteCropAreaFile(u"other.CropArea", DefaultFileBytes());
    Project.AbstractionPoints()->SetFileName(Other);
    // Differs from the value that reading a file sets, so that the reset by Browse can be seen.
    Project.AbstractionPoints()->Items(0)->SetADF(0.333);
    SetFileDialogHandler([&](const TFileDialogRequest&, const String&) { return TFileDialogAnswer{true, Other}; });
    Show({[&] {
              EXPECT_TRUE(Form->radFile()->Checked());
              EXPECT_TRUE(Form->btnBrowse()->Visible());
              EXPECT_EQ(Form->txtFileName()->Caption(), Other);
              ClickLater(*Form->btnBrowse());
          },
          [&] {
              // Choosing the radio button reports what was read, but Browse does not, although it
              // resets the factors all the same.
              EXPECT_TRUE(User.Texts(TKind::Message).empty());
              EXPECT_EQ(Factors().Cells(1, 1), u"1.00");
              // Puts 0.25 in both the cell and the project, so that the coming reset to 1.00 shows
              // whichever of the two the grid is filled from.
              Factors().SetCells(1, 1, u"0.25");
              Project.AbstractionPoints()->Items(0)->SetADF(0.25);
              ClickLater(*Form->radDefault());
          },
          [&] {
              EXPECT_TRUE(Form->radDefault()->Checked());
              EXPECT_FALSE(Form->btnBrowse()->Visible());
              EXPECT_EQ(Form->txtFileName()->Caption(), u"");
              EXPECT_TRUE(Project.AbstractionPoints()->IsDefault());
              EXPECT_EQ(Factors().Cells(1, 1), u"1.00");
              ClickLater(*Form->btnClose());
          }});
    // The complete list of messages for the run: the one from Default data and none from Browse.
    EXPECT_EQ(User.Texts(TKind::Message),
              std::vector<String>{
                  u"Crop Acreages, Additional Dilution Factors and Market Shares are reset to the default values."});
    auto Stored = StoredProject();
    // The change of file and the reset factor reach the database through Save and Close, not
    // through the radio button.
    EXPECT_TRUE(Stored->AbstractionPoints()->IsDefault());
    EXPECT_EQ(Stored->AbstractionPoints()->Items(0)->ADF(), 1.0);
}

TEST_F(UiRefinements, AShareThatIsNoNumberKeepsTheWindowOpenAndCancelStoresNothing) {
    Show({[&] {
              // A valid factor is typed along with the bad share. It must not be stored alone,
              // because a save covers both grids or neither.
              Factors().SetCells(1, 1, u"0.5");
              Shares().SetCells(3, 1, u"abc");
              ClickLater(*Form->btnClose());
          },
          [&] {
              // This text arrives through the message box record, not through the scripted errors
              // that the range checks use.
              EXPECT_EQ(Boxes, std::vector<String>{u"Cell does not contain a float value"});
              ClickLater(*Form->btnCancel());
          }});
    // The window has closed but still exists, since Show does not free it; its frame has let go of
    // the list by now.
    EXPECT_FALSE(Form->fraRCA1()->usedCrops());
    auto Stored = StoredProject();
    EXPECT_EQ(Stored->AbstractionPoints()->Items(0)->ADF(), 0.333);
    EXPECT_EQ(Stored->AbstractionPoints()->Items(0)->Find(u"3")->MarketShare(), 0.333);
}

// Covers points where no used grouping grows. They must keep a row for their name, and the empty
// share in it must be neither editable nor taken for bad input.
TEST_F(UiRefinements, APointWithoutAUsedGroupingKeepsOneRowWithItsCaptionOnly) {
    // Asparagus grows at every point but Amsterdam (5) and Scheelhoek (9).
    for (TRun* Run : Project.TRAVOProject()->Runs()) {
        // Leaves one assessed run and gives all of them the same grouping, so each point can have
        // at most one row.
        Run->valid = Run->RunID == u"201";
        Run->KorvalisCrop()->ID = u"16";
        Run->KorvalisCrop()->KV_NameE = u"Asparagus";
    }
    Open();
    TVarErozidOvur& S = Shares();
    // The header and ten points with one row each, including the two without a grouping.
    ASSERT_EQ(S.RowCount(), 11);
    for (Integer Row = 1; Row <= 10; ++Row) {
        SCOPED_TRACE(Row);
        // With one row per point, row n belongs to item n - 1 of the project's list.
        EXPECT_EQ(S.Cells(1, Row), Project.AbstractionPoints()->Items(Row - 1)->Caption());
        const bool None = Row == 5 || Row == 9;
        EXPECT_EQ(S.Cells(2, Row), None ? u"" : u"Asparagus");
        EXPECT_EQ(S.Cells(3, Row), None ? u"" : u"0.40");
        // Starts as true, so the event itself must forbid the empty rows.
        bool CanEdit = true;
        S.OnCanEditCell(&S, Row, 3, CanEdit);
        EXPECT_EQ(CanEdit, !None);
    }
    // Row 6 is item 5, just after the first empty row. A count that skipped empty rows would store
    // the share at the wrong point.
    S.SetCells(3, 6, u"0.5");
    // The check has to pass although the share cells in rows 5 and 9 are empty. It comes before
    // the transfer, which writes into the project object and not into the database.
    EXPECT_TRUE(Form->fraRCA1()->CheckInputMarketShare(Project));
    Form->fraRCA1()->SaveToProject(Project);
    EXPECT_EQ(Project.AbstractionPoints()->Items(5)->Find(u"16")->MarketShare(), 0.5);
    // An untouched share of another point keeps its 0.4.
    EXPECT_EQ(Project.AbstractionPoints()->Items(3)->Find(u"16")->MarketShare(), 0.4);
}

// The buttons' captions are shown whole.
TEST_F(UiRefinements, TheButtonCaptionsFitTheirButtons) {
    Open();
    // Cancel is looked up by its component name, which gives null if it is missing; the assertion
    // catches that before the button is used.
    for (TButton* Button : {Form->btnClose(), static_cast<TButton*>(Form->FindComponent(u"btnCancel"))}) {
        ASSERT_NE(Button, nullptr);
        // Leaves 8 pixels in all for the button's edges beside the text.
        EXPECT_LE(TextWidthIn(*Button, Button->Caption()) + 8, Button->Width()) << Narrow(Button->Caption());
    }
}

// A save the project database refuses names the action and the project; the
// window stays open with what was typed, and nothing is stored.
TEST_F(UiRefinements, ASaveTheDatabaseRefusesNamesTheProjectAndKeepsTheWindowOpen) {
    // From here on SQLite aborts each update of the Projects table with this text. The text is
    // looked for in the error box, to show that the database's own reason reaches the user.
    dm->ExecDWTQuery(
        u"CREATE TRIGGER refuse_save BEFORE UPDATE ON Projects BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const size_t ErrorsBefore = User.Texts(TKind::Error).size();
    Show({[&] {
              Factors().SetCells(1, 1, u"0.5");
              ClickLater(*Form->btnClose());
          },
          [&] {
              const std::vector<String> Errors = User.Texts(TKind::Error);
              ASSERT_EQ(Errors.size(), ErrorsBefore + 1);
              // The start of the message is fixed, while the reason after it is merely searched
              // for, so its exact wording around the database text is left open.
              const String Expected = u"Cannot save the refinements of project " + Project.Name() + u": ";
              EXPECT_TRUE(Errors.back().starts_with(Expected)) << Narrow(Errors.back());
              EXPECT_NE(Errors.back().find(u"disk I/O error"), String::npos) << Narrow(Errors.back());
              EXPECT_TRUE(Form->Visible());
              ClickLater(*Form->btnCancel());
          }});
    // The trigger is removed before the stored value is read, which leaves the copy usable again.
    dm->ExecDWTQuery(u"DROP TRIGGER refuse_save");
    EXPECT_EQ(StoredProject()->AbstractionPoints()->Items(0)->ADF(), 0.333);
}

namespace {

// The window a modal loop shows now, of the kind asked for.
template <class TWindow>
TWindow* ShownWindow() {
    // Windows that exist but are not showing are passed over, and the first match wins. Null means
    // that none is open, which the test of damaged files relies on.
    for (Integer I = 0; I < Screen->CustomFormCount(); ++I)
        if (auto* Form = dynamic_cast<TWindow*>(Screen->CustomForms(I)); Form && Form->Showing()) return Form;
    return nullptr;
}

} // namespace

// Follows the kept file through its life for two kinds of window: written while values are typed,
// read, offered and accepted, then offered and declined. The project in the database must stay the
// same throughout.
TEST_F(UiRefinements, TheSessionsEndKeepsTheTypedValuesAndTheNextStartOffersThemUnsaved) {
    const std::string Kept = Narrow(UnsavedChangesFile());
    // Reads the first run's peak from the database at each call, so the value before and after can
    // be compared.
    auto StoredPeak = [&] { return StoredProject()->TRAVOProject()->Runs().Items(0)->PEC_peak; };
    const double Peak = StoredPeak();
    struct TCase {
        const char* Window;
        String Question; // its first words
        // Opens the window, types into it, ends the session and cancels.
        std::function<void()> TypeAndEnd;
        std::function<void(const TUnsavedChanges&)> CheckKept;
        std::function<void()> CheckOfferedAndCancel; // in the window offered again
    };
    const TCase Cases[] = {
        {"refinements", u"Changes to the refinements of project ",
         [&] {
             // The values are kept while the window is open, as at the end of a session. The
             // Cancel after it must not delete the file.
             Show({[&] {
                 Factors().SetCells(1, 1, u"0.5");
                 Shares().SetCells(3, 2, u"0.25");
                 KeepUnsavedChanges();
                 ClickLater(*Form->btnCancel());
             }});
             Free(Form);
             Form = nullptr;
         },
         [&](const TUnsavedChanges& Values) {
             EXPECT_EQ(Values.Window, TUnsavedWindow::Refinements);
             EXPECT_EQ(Values.CropAreaFile, Project.AbstractionPoints()->FileName());
             EXPECT_EQ(Values.Factors.size(), 10u);
             // The texts are kept as typed, and the lists count from zero: row 1 of the grid is
             // entry 0, and the share typed into row 2 is entry 1.
             EXPECT_EQ(Values.Factors[0], u"0.5");
             EXPECT_EQ(Values.Shares[1], u"0.25");
         },
         [&] {
             auto* Shown = ShownWindow<TfrmRefinements>();
             ASSERT_NE(Shown, nullptr);
             EXPECT_EQ(Shown->fraProjectSummary1()->txtName()->Caption(), u"Refined");
             EXPECT_EQ(Shown->grdADF()->Cells(1, 1), u"0.5");
             // An untouched factor appears beside the typed one, so the offered window holds the
             // whole project and not just the changes.
             EXPECT_EQ(Shown->grdADF()->Cells(1, 3), u"0.80");
             EXPECT_EQ(Shown->fraRCA1()->grdAbsPoints1()->Cells(3, 2), u"0.25");
             ClickLater(*Shown->btnCancel());
         }},
        {"peaks", u"Changes to the peaks of project ",
         [&] {
             // Owned by this local object, so the peaks window is freed when the lambda ends; Form
             // has no part in it.
             TOwnedForm<TfrmPecPeak> Peaks(Create<TfrmPecPeak>(Application));
             Peaks->AssignProject(&Project);
             Steps({[&] {
                 // The peak goes into row 1 and the date into row 2, so that a mix-up of rows or
                 // of columns shows in the kept lists.
                 Peaks->grdPec()->SetCells(PeakColPeak, 1, u"2.5");
                 Peaks->grdPec()->SetCells(PeakColDate, 2, u"01-MAR-2021");
                 KeepUnsavedChanges();
                 ClickLater(*Peaks->btnCancel());
             }});
             Peaks->ShowModal();
             EXPECT_TRUE(StepsDone());
         },
         [&](const TUnsavedChanges& Values) {
             EXPECT_EQ(Values.Window, TUnsavedWindow::Peaks);
             ASSERT_EQ(Values.Peaks.size(), 2u);
             EXPECT_EQ(Values.Peaks[0], u"2.5");
             EXPECT_EQ(Values.Dates[1], u"01-MAR-2021");
             EXPECT_EQ(Values.Groupings[0], u"Winter cereals");
             EXPECT_EQ(Values.Routes.size(), 2u);
         },
         [&] {
             auto* Shown = ShownWindow<TfrmPecPeak>();
             ASSERT_NE(Shown, nullptr);
             EXPECT_EQ(Shown->Project()->Name(), u"Refined");
             EXPECT_EQ(Shown->grdPec()->Cells(PeakColPeak, 1), u"2.5");
             EXPECT_EQ(Shown->grdPec()->Cells(PeakColDate, 2), u"01-MAR-2021");
             EXPECT_EQ(Shown->grdPec()->Cells(PeakColGrouping, 1), u"Winter cereals");
             ClickLater(*Shown->btnCancel());
         }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Window);
        // The session ends with values typed and nothing saved.
        C.TypeAndEnd();
        ASSERT_TRUE(std::filesystem::exists(Kept));
        // No temporary file may be left beside the finished one.
        EXPECT_FALSE(std::filesystem::exists(Kept + ".tmp"));
        const TUnsavedChanges Values = ReadUnsavedChanges(ReadFileBytes(FromUtf8(Kept)));
        EXPECT_EQ(Values.ProjectID, ID);
        EXPECT_EQ(Values.ProjectName, u"Refined");
        // Two digits each for day and month, four for the year, then hours and minutes. The same
        // text appears in the question below.
        EXPECT_TRUE(std::regex_match(Narrow(Values.EndedAt), std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d)")));
        C.CheckKept(Values);

        // Yes: the window opens on the project with the values in, unsaved.
        User.AnswerConfirm(true);
        // Queued beforehand, because the offer opens the window and comes back when it has closed.
        Steps({[&] {
            // The file is already gone while the window is open, so one set of values is not
            // offered twice.
            EXPECT_FALSE(std::filesystem::exists(Kept));
            C.CheckOfferedAndCancel();
        }});
        OfferUnsavedChanges(Application);
        EXPECT_TRUE(StepsDone());
        ASSERT_FALSE(User.Texts(TKind::Confirm).empty());
        EXPECT_EQ(User.Texts(TKind::Confirm).back(),
                  C.Question + u"Refined were not saved when the program was ended on " + Values.EndedAt +
                      u". Open them again?");

        // No: the file goes, no window opens.
        WriteFileBytes(FromUtf8(Kept), UnsavedChangesText(Values));
        // Accepting used up the file, so it was written again from the values read before; this
        // time the answer is No.
        User.AnswerConfirm(false);
        OfferUnsavedChanges(Application);
        EXPECT_FALSE(std::filesystem::exists(Kept));
        EXPECT_TRUE(User.AllAnswersUsed());

        // Nothing went into the project.
        EXPECT_EQ(StoredProject()->AbstractionPoints()->Items(0)->ADF(), 0.333);
        // Neither the typed 2.5 nor the factor may have reached the database, whichever answer was
        // given.
        EXPECT_EQ(StoredPeak(), Peak);
    }

    // Without a file, and without an open window at the end, nothing happens.
    const size_t CallsBefore = User.Calls().size();
    // With no file there is nothing to ask, and with no window open there is nothing to keep. The
    // equal number of calls shows that the user was not disturbed.
    OfferUnsavedChanges(Application);
    KeepUnsavedChanges();
    EXPECT_FALSE(std::filesystem::exists(Kept));
    EXPECT_EQ(User.Calls().size(), CallsBefore);
}

// Writes each set of values as text, reads it back and expects an equal object. The contents are
// chosen to clash with the format: line breaks, backslashes, empty texts, characters outside ASCII
// and words the file itself uses.
TEST_F(UiRefinements, KeptValuesReadBackAsWrittenWhateverTheyHold) {
    TUnsavedChanges Refinements;
    Refinements.ProjectID = 7;
    // A real line break and carriage return would split the name line unless they are escaped, and
    // the backslash has to survive next to them.
    Refinements.ProjectName = u"A\\b\nc\r d\u00e9";
    Refinements.EndedAt = u"12-05-2025 16:27";
    Refinements.CropAreaFile = u"/data/Crop Area/\u0661custom.CropArea";
    // The third entry is a backslash followed by the letter n. It must come back as these two
    // characters and not as a line break.
    Refinements.Factors = {u"", u"0.5", u"\\n", u"1e-3"};
    // Values that look like the file's closing line or like a factor line must still be read as
    // shares.
    Refinements.Shares = {u"end", u"factor x", u"\u0663\u0665"};
    TUnsavedChanges Peaks = Refinements;
    Peaks.Window = TUnsavedWindow::Peaks;
    // The fields of the refinements window are emptied because a peaks file has no lines for them;
    // left filled, they could not come back.
    Peaks.CropAreaFile.clear();
    Peaks.Factors.clear();
    Peaks.Shares.clear();
    // Row i is made of entry i of Groupings, Peaks, Dates and Routes, so the four lists have to be
    // of equal length.
    Peaks.Groupings = {u"<select Korvalis crop>", u"end", u""};
    Peaks.Peaks = {u"1,5", u"", u"\\"};
    Peaks.Dates = {u"12-JAN-2020", u"peak 3", u"\n"};
    Peaks.Routes = {u"spray drift", u"drainage", u"route"};
    TUnsavedChanges NoRows = Peaks;
    NoRows.Groupings = NoRows.Peaks = NoRows.Dates = NoRows.Routes = {};
    TUnsavedChanges Wizard = Peaks;
    Wizard.Window = TUnsavedWindow::Wizard;
    // A wizard's project has not been saved yet, and its file holds no project number.
    Wizard.ProjectID = 0;
    Wizard.Crops = {u"Cereals, winter", u"crop", u"\\r"};
    Wizard.Scenario = u"scenario x\n\u00e9";
    Wizard.Description = u"end";
    // Each choice is a crop and its grouping, so these two lists must match in length as well.
    Wizard.ChoiceCrops = {u"choice-crop", u""};
    Wizard.ChoiceGroupings = {u"grouping", u"\r\n"};
    // All the fields stay at their defaults, which covers a wizard left before anything was
    // entered.
    TUnsavedChanges EmptyWizard;
    EmptyWizard.Window = TUnsavedWindow::Wizard;
    for (const TUnsavedChanges& Values : {Refinements, Peaks, NoRows, Wizard, EmptyWizard})
        EXPECT_EQ(ReadUnsavedChanges(UnsavedChangesText(Values)), Values) << UnsavedChangesText(Values);
}
// Feeds one damaged file after another to the offer. For each, the user must get the reason and
// the new file name, the bytes must be kept unchanged under that name, and no window may open.
TEST_F(UiRefinements, ADamagedKeptFileIsRefusedWithAMessageAndKeptAside) {
    const std::string Kept = Narrow(UnsavedChangesFile());
    const std::string Whole = "Vandrel unsaved changes\nwindow refinements\nproject " + std::to_string(ID) +
                              "\nname Refined\nended 12-05-2025 16:27\nfile x\nfactor 0.5\nend\n";
    struct TCase {
        std::string Bytes;
        String Reason;
        bool Asks = false; // the file reads, and Yes finds no such project
    };
    // Line numbers count from 1. A peak row opens with its grouping, in the wizard with its crop,
    // so a peak line that comes first is refused at once, while a row cut short is noticed at the
    // closing line.
    const TCase Cases[] = {
        {"", u"it ends after line 0"},
        {std::string("\0\xff\x01", 3), u"it is not a file of unsaved changes"},
        {"Vandrel unsaved changes\nwindow calculation\n", u"line 2 names no window the program knows"},
        // The wizard's: no project number, its scenario project named, its
        // rows whole.
        {"Vandrel unsaved changes\nwindow wizard\nproject 1\n", u"line 3 is not understood"},
        {"Vandrel unsaved changes\nwindow wizard\nfile x\n", u"line 3 is not understood"},
        {"Vandrel unsaved changes\nwindow wizard\nname a\nended x\ndescription d\nend\n",
         u"the project is not named in full"},
        {"Vandrel unsaved changes\nwindow wizard\nscenario s\nchoice-grouping g\n",
         u"line 4 is not understood"},
        {"Vandrel unsaved changes\nwindow wizard\nname a\nended x\nscenario s\nchoice-crop c\nend\n",
         u"its last grouping choice is not whole"},
        {"Vandrel unsaved changes\nwindow wizard\nname a\nended x\nscenario s\ncrop c\ngrouping g\nend\n",
         u"its last peak row is not whole"},
        {"Vandrel unsaved changes\nwindow wizard\nscenario s\ncrop c\npeak 1\n", u"line 5 is not understood"},
        // A line of the other window's kind, or a peak row out of turn or cut short.
        {"Vandrel unsaved changes\nwindow peaks\nfile x\n", u"line 3 is not understood"},
        {"Vandrel unsaved changes\nwindow refinements\ngrouping x\n", u"line 3 is not understood"},
        {"Vandrel unsaved changes\nwindow peaks\npeak 1\n", u"line 3 is not understood"},
        {"Vandrel unsaved changes\nwindow peaks\ngrouping a\ngrouping b\n", u"line 4 is not understood"},
        {"Vandrel unsaved changes\nwindow peaks\nproject 1\nname a\nended x\ngrouping a\npeak 1\nend\n",
         u"its last peak row is not whole"},
        {"Vandrel unsaved changes\nwindow peaks\nname a\nended x\nend\n",
         u"the project is not named in full"},
        {"Vandrel unsaved changes\nwindow peaks\nproject 99999\nname Refined\nended x\nend\n",
         u"project Refined is no longer in the project database", true},
        {Whole.substr(0, Whole.size() - 4), u"it ends after line 7"},
        {Whole.substr(0, Whole.find("name") + 7), u"it ends after line 4"}, // cut inside a line
        {Whole + "more\n", u"lines follow its end"},
        {"Vandrel unsaved changes\nwindow refinements\nproject -3\n", u"line 3 holds no project number"},
        {"Vandrel unsaved changes\nwindow refinements\nproject 99999999999999\n",
         u"line 3 holds no project number"},
        {"Vandrel unsaved changes\nwindow refinements\nproject 1\nproject 2\n", u"line 4 is not understood"},
        {"Vandrel unsaved changes\nwindow refinements\nname a\\q\n", u"line 3 holds an unknown escape"},
        {"Vandrel unsaved changes\nwindow refinements\nname a\\\n", u"line 3 holds an unknown escape"},
        {"Vandrel unsaved changes\nwindow refinements\nname a\nend\n", u"the project is not named in full"},
        {"Vandrel unsaved changes\nwindow refinements\nproject 99999\nname Refined\nended x\nfile y\nend\n",
         u"project Refined is no longer in the project database", true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(Narrow(C.Reason));
        // Frees the plain name for this case. Otherwise the file would be put aside under a
        // numbered one, as in the second loop.
        std::filesystem::remove(Kept + ".damaged");
        WriteFileBytes(FromUtf8(Kept), C.Bytes);
        const size_t ErrorsBefore = User.Texts(TKind::Error).size();
        // A damaged file is refused without a question. An answer is prepared just for files that
        // read well but name a project the database does not have.
        if (C.Asks) User.AnswerConfirm(true);
        OfferUnsavedChanges(Application);
        const std::vector<String> Errors = User.Texts(TKind::Error);
        ASSERT_EQ(Errors.size(), ErrorsBefore + 1);
        EXPECT_EQ(Errors.back(), u"The unsaved changes in " + FromUtf8(Kept) + u" cannot be opened: " +
                                     C.Reason + u". The file is kept as " + FromUtf8(Kept) + u".damaged.");
        // The file has been moved and not copied, so the next start will not stumble over it
        // again.
        EXPECT_FALSE(std::filesystem::exists(Kept));
        EXPECT_EQ(ReadFileBytes(FromUtf8(Kept + ".damaged")), C.Bytes);
        EXPECT_EQ(ShownWindow<TfrmRefinements>(), nullptr);
        EXPECT_EQ(ShownWindow<TfrmPecPeak>(), nullptr);
        // Shows that the question was really asked where an answer had been prepared.
        EXPECT_TRUE(User.AllAnswersUsed());
    }
    // A file kept aside before stays whole beside the next one.
    const std::string Before = ReadFileBytes(FromUtf8(Kept + ".damaged"));
    // The name .damaged is taken by the last case above, so the next files must get the numbers 2
    // and 3.
    for (const char* Aside : {".damaged.2", ".damaged.3"}) {
        // Each file holds its own expected ending as content, which shows below that none was
        // written over another.
        WriteFileBytes(FromUtf8(Kept), Aside);
        OfferUnsavedChanges(Application);
        EXPECT_TRUE(User.Texts(TKind::Error).back().ends_with(u". The file is kept as " + FromUtf8(Kept + Aside) + u"."));
        EXPECT_EQ(ReadFileBytes(FromUtf8(Kept + Aside)), Aside);
    }
    EXPECT_EQ(ReadFileBytes(FromUtf8(Kept + ".damaged")), Before);
    EXPECT_EQ(StoredProject()->AbstractionPoints()->Items(0)->ADF(), 0.333);
}

TEST_F(UiRefinements, TheCropAreaFileNameStaysWholeAndTheFullPathIsItsHint) {
    struct TCase {
        String Folders, Name;
        String Shown; // "name": the name alone; "tail": "…/" with the folders nearest the name
    };
    // The first path lies right in the data folder and may or may not fit the box, depending on
    // the test folder. The second adds long folders. The third has a name of 60 + 9 = 69
    // characters, too wide by itself.
    const TCase Cases[] = {
        {u"", u"custom.CropArea", u"tail"},
        {u"a very long folder name of crop areas/and another one below it/", u"custom.CropArea", u"tail"},
        {u"x/", String(60, u'n') + u".CropArea", u"name"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(Narrow(C.Folders + C.Name));
        // The file can be written only once its folder exists.
        ASSERT_TRUE(ForceDirectories(GetDataDir() + C.Folders));
        const String Path = WriteCropAreaFile(C.Folders + C.Name, DefaultFileBytes());
        Project.AbstractionPoints()->SetFileName(Path);
        // Frees the window of the previous pass; in the first pass Form is still null.
        Free(Form);
        Open();
        const TStaticText& Box = *Form->txtFileName();
        const String Shown = Box.Caption();
        EXPECT_TRUE(Shown.ends_with(C.Name)) << Narrow(Shown);
        if (C.Shown == u"name") {
            EXPECT_EQ(Shown, C.Name); // too wide itself: no folder takes its room
        } else if (TextWidthIn(Box, Path) > Box.ClientWidth() - 4) {
            // The path is shortened at its front. For a path ending in /below it/custom.CropArea
            // the box could show the ellipsis followed by just that part.
            EXPECT_TRUE(Shown.starts_with(u"\u2026/")) << Narrow(Shown);
            // The same 4 pixels are held back here as in the test for whether the full path fits.
            EXPECT_LE(TextWidthIn(Box, Shown), Box.ClientWidth() - 4) << Narrow(Shown);
            // Without its first character, the ellipsis, the shown text must be a true end of the
            // path, beginning with a slash. No folder name may be cut in the middle.
            EXPECT_TRUE(Path.ends_with(Shown.substr(1))) << Narrow(Shown);
        } else {
            EXPECT_EQ(Shown, Path);
        }
        // The hint carries the full path in all three cases, even where the box has room for it.
        EXPECT_EQ(Box.Hint(), Path);
        EXPECT_TRUE(Box.ShowHint());
    }
    // The default file shows no name and no hint.
    Project.AbstractionPoints()->ResetToDefault();
    Free(Form);
    Open();
    EXPECT_EQ(Form->txtFileName()->Caption(), u"");
    EXPECT_FALSE(Form->txtFileName()->ShowHint());
}
