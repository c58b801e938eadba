// The results window on a Summary.out the engine makes for the engine test
// project (ten abstraction points), and the file viewer.

#include "ui/Results.h"

#include "EngineTestProject.h"
#include "UiTestSupport.h"
#include "core/ProjectDataModule.h"
#include "grid/VarErozidOvur.h"
#include "os/FileUtils.h"
#include "rtl/StringList.h"
#include "ui/ProjectSummary.h"
#include "ui/UiGlobals.h"
#include "vcl/GroupBox.h"
#include "vcl/RichEdit.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"

namespace {

using TKind = TScriptedUserInteraction::TCallKind;

// Runs the engine on a test project and compares the results window's grid, warning and summary
// frame with the project's own data, then follows the window into the file viewer. Calculate must
// come before Open, because AssignProject reads Summary.out and raises when it is absent. Messages
// to the user end up in User, and the modal viewer is driven by queued steps.
class UiResults : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        F = std::make_unique<TEngineTestProject>();
        F->InstallEngine();
    }
    void TearDown() override {
        // The form goes first: it was given a pointer to the project that F owns, and its owner
        // Application is freed by the base TearDown.
        Free(Form);
        F.reset();
        UiTest::TearDown();
    }
    void Calculate() {
        F->Project().CreateInputFiles();
        ASSERT_TRUE(F->Project().Calculate());
    }
    TfrmResults* Open() {
        // Form is stored before AssignProject runs, so TearDown still frees the window if that
        // call raises.
        Form = Create<TfrmResults>(Application);
        Form->AssignProject(&F->Project());
        return Form;
    }
    String Cell(Integer C, Integer R) { return Form->grdAbsPoints()->Cells(C, R); }

    std::unique_ptr<TEngineTestProject> F;
    TfrmResults* Form = nullptr;
};

} // namespace

TEST_F(UiResults, TenPointsGiveTwelveRowsWithTheLastPointSetApartAndRightAlignedValues) {
    Calculate();
    Open();
    TVarErozidOvur* Grid = Form->grdAbsPoints();
    // Twelve rows are one header, nine points, one blank row and the last point: 1 + 9 + 1 + 1.
    ASSERT_EQ(Grid->RowCount(), 12);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Cell(0, 0), u"Abstraction Point");
    EXPECT_EQ(Cell(1, 0), u"  PEC_Tier I (\u00B5g/L)");
    TAbstractionPoints& Points = *F->Project().AbstractionPoints();
    // Rows 1 to 9 hold items 0 to 8; item 9 skips the blank row 10 and stands in row 11.
    for (Integer Row = 1; Row <= 9; ++Row) {
        EXPECT_EQ(Cell(0, Row), Points.Items(Row - 1)->Caption()) << Row;
        // Right alignment is done with leading blanks up to 18 characters, so the expected text
        // needs a value no longer than that.
        EXPECT_EQ(Cell(1, Row), String(18 - Points.Items(Row - 1)->PEC_Tier1().size(), u' ') +
                                    Points.Items(Row - 1)->PEC_Tier1())
            << Row;
    }
    EXPECT_EQ(Cell(0, 10), u"");
    EXPECT_EQ(Cell(1, 10), u"");
    EXPECT_EQ(Cell(0, 11), Points.Items(9)->Caption());
    // The engine's value for point 1 is 0.004: thirteen blanks and the text.
    EXPECT_EQ(Cell(1, 1), u"             0.004");
    EXPECT_FALSE(Form->btnKOMwarning()->Visible());
    EXPECT_TRUE(User.Texts(TKind::Warning).empty());
    // The summary frame shows the project.
    EXPECT_EQ(Form->fraProjectSummary1()->GroupBox1()->Caption(), u" VANDREL project: ");
    EXPECT_EQ(Form->fraProjectSummary1()->txtName()->Caption(), u"Golden_project");
    EXPECT_EQ(Form->fraProjectSummary1()->txtPath()->Caption(), F->ProjectDir());
}

TEST_F(UiResults, ARemarkShowsTheWarningAtOnceAndKeepsItsButton) {
    // The substance is set before Calculate so that the run, and the summary it writes, are based
    // on it.
    F->UseSubstance({{u"SubstanceCode", u"Strongly sorbing"}, {u"KomSed", u"25000"}});
    Calculate();
    Open();
    EXPECT_EQ(User.Texts(TKind::Warning), std::vector<String>{TfrmResults::KomWarningText()});
    EXPECT_TRUE(Form->btnKOMwarning()->Visible());
    Form->btnKOMwarning()->Click();
    // Opening gave the first warning and the click the second, so the button repeats it.
    EXPECT_EQ(User.Texts(TKind::Warning).size(), 2u);
    // Nine lines, the third and seventh empty.
    TStringList Lines;
    Lines.SetText(TfrmResults::KomWarningText());
    ASSERT_EQ(Lines.Count(), 9);
    // Strings counts from 0, so index 2 is the third line and index 6 the seventh.
    EXPECT_EQ(Lines.Strings(2), u"");
    EXPECT_EQ(Lines.Strings(6), u"");
    EXPECT_EQ(Lines.Strings(1), u"Therefore, they have been replaced by \u201C< calculated value \u00B5g/L\u201D.");
}

// The point names' column follows the scale factor; the values fill the
// rest of the grid's client width, so nothing scrolls the names away.
TEST_F(UiResults, ColumnsFollowTheScaleFactorAndTheValuesFillTheGrid) {
    Calculate();
    for (const double Scale : {1.0, 1.5}) {
        SCOPED_TRACE(Scale);
        // The factor is set before the window is created, and each pass opens a new window. The
        // base fixture puts it back to 1.0.
        ScaleFactor = Scale;
        Open();
        TVarErozidOvur& Grid = *Form->grdAbsPoints();
        Form->Show();
        // At 1.5 the names' column is 200 * 1.5 = 300 pixels wide.
        EXPECT_EQ(Grid.ColWidths(0), Integer(200 * Scale));
        EXPECT_EQ(Grid.ColWidths(0) + Grid.ColWidths(1), Grid.ClientWidth());
        Free(Form);
        // Cleared by hand, since TearDown would otherwise free the last window a second time.
        Form = nullptr;
    }
}

TEST_F(UiResults, AMissingSummaryRaisesWithTheFolderAndTheWindowShowsNothing) {
    Form = Create<TfrmResults>(Application);
    try {
        // Nothing was calculated, so there is no summary to read and the call has to raise;
        // reaching FAIL means it did not.
        Form->AssignProject(&F->Project());
        FAIL() << "no error";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), u"File not found: " + F->ProjectDir() + u"Summary.out");
    }
}

TEST_F(UiResults, NoAbstractionPointsShowTheHeaderOnly) {
    Calculate();
    // Set to zero only after the run, so the summary still holds ten points and the grid must go
    // by the count.
    SetNumberOfAbstractionPoints(0);
    Open();
    // The count is not part of the fixture, so it is put back as soon as the window has read it.
    SetNumberOfAbstractionPoints(10);
    TVarErozidOvur* Grid = Form->grdAbsPoints();
    EXPECT_EQ(Cell(0, 0), u"Abstraction Point");
    // The number of rows is left open; whatever rows remain below the header must be blank in both
    // columns.
    for (Integer Row = 1; Row < Grid->RowCount(); ++Row)
        EXPECT_EQ(Cell(0, Row) + Cell(1, Row), u"") << Row;
}

TEST_F(UiResults, ShowReportOpensTheSummaryInTheViewerAndNothingWhenItIsGone) {
    Calculate();
    Open();
    Form->Show();
    Pump();
    String Caption;
    Integer LineCount = 0;
    // Queued before the click, because Click does not return until the modal viewer closes.
    // Caption and line count are copied out for the checks made after that.
    Steps({[&] {
        auto* Viewer = dynamic_cast<TfrmFileView*>(Screen->ActiveForm());
        ASSERT_NE(Viewer, nullptr);
        Caption = Viewer->Caption();
        LineCount = Viewer->reFile()->Lines()->Count();
        EXPECT_EQ(Viewer->WindowState(), wsMaximized);
        EXPECT_EQ(Viewer->reFile()->Font()->Name(), u"Courier New");
        // Ends the modal loop; without it the loop would wait again with no step left, and the
        // idle handler would throw.
        Viewer->SetModalResult(mrCancel);
    }});
    Form->btnShowReport()->Click();
    // Shows that the step ran; had no viewer opened, its checks would have been passed over
    // silently.
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(Caption, F->ProjectDir() + u"Summary.out");
    TStringList Summary;
    Summary.LoadFromFile(F->ProjectDir() + u"Summary.out");
    EXPECT_EQ(LineCount, Summary.Count());

    ASSERT_TRUE(DeleteFile(F->ProjectDir() + u"Summary.out"));
    Form->btnShowReport()->Click(); // a modal window would fail the test: no steps are left
    EXPECT_TRUE(User.Calls().empty());
}

TEST_F(UiResults, TheViewerGivenAMissingFileSaysSoAndStaysEmpty) {
    auto* Viewer = Create<TfrmFileView>(Application);
    Viewer->setFileName(F->DataPath() + u"nothing.txt");
    EXPECT_EQ(User.Texts(TKind::Message),
              std::vector<String>{u"File: \"" + F->DataPath() + u"nothing.txt\" not found"});
    // The name is not kept when the file is missing, and the caption stays the general one.
    EXPECT_EQ(Viewer->ViewFileName(), u"");
    EXPECT_EQ(Viewer->Caption(), u"File Viewer");
    EXPECT_EQ(Viewer->reFile()->Lines()->Count(), 0);
    Free(Viewer);
}
