/*
 * Runs a modal four-page wizard that builds a new project in FDWProject and returns its ID.
 * Choosing a scenario project reads it into the project's TRAVOProject and refills the summary
 * frames and the crop grid; going forward from the crop page takes the groupings into the runs and
 * rebuilds the peak grid from them. Next and Back set doCheckInput before turning the page, so
 * pagPagesChanging checks input on the way forward and lets the user go back with unfinished
 * entries. Finish checks the name, creates the folder and saves. While the changing flag is set,
 * the crop grid's row handler ignores cursor moves made by code.
 */
#include "ui/UserWizard.h"

#include "core/CropGroupCache.h"
#include "core/DataModule.h"
#include "core/Project.h"
#include "core/TextChecks.h"
#include "core/UserInteraction.h"
#include "grid/GridCombo.h"
#include "grid/VarErozidOvur.h"
#include "os/FileUtils.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "ui/PeakInput.h"
#include "ui/ProjectSummary.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/GroupBox.h"
#include "vcl/PageControl.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"

#include <algorithm>
#include <map>

namespace {

// Stands in the grouping cell when GetKorvalisCropNames gives no name or more than one; a single
// name is filled in straight away.
const Char* const SelectKorvalisCrop = u"<select Korvalis crop>";

// The crop grid's columns; the first two are those of the peak grid, so the
// peak rows' grouping helpers serve it too.
constexpr Integer CropColFocus = PeakColCrop;
constexpr Integer CropColGrouping = PeakColGrouping;
constexpr Integer CropColAppls = 2;
constexpr Integer CropColRate = 3;
constexpr Integer CropColDate = 4;

} // namespace

// The table is built once, on the first call. The compiler checks the member pointers but not the
// texts beside them, so a renamed handler needs its string changed by hand.
const TClassInfo& TfrmUserWizard::StaticClassInfo() {
    using C = TfrmUserWizard;
    static const TClassInfo Info = TClassBuilder<C, TForm>()
                                       .Method(u"FormCreate", &C::FormCreate)
                                       .Method(u"FormDestroy", &C::FormDestroy)
                                       .Method(u"FormKeyDown", &C::FormKeyDown)
                                       .Method(u"FormActivate", &C::FormActivate)
                                       .Method(u"btnNextClick", &C::btnNextClick)
                                       .Method(u"btnBackClick", &C::btnBackClick)
                                       .Method(u"btnFinishClick", &C::btnFinishClick)
                                       .Method(u"pagPagesChanging", &C::pagPagesChanging)
                                       .Method(u"pagPagesChange", &C::pagPagesChange)
                                       .Method(u"cmbTravoProjectsChange", &C::cmbTravoProjectsChange)
                                       .Method(u"TabSheet4Show", &C::TabSheet4Show)
                                       .Method(u"ComboBox1Change", &C::ComboBox1Change)
                                       .Method(u"edtNameChange", &C::edtNameChange)
                                       .Method(u"grdCropsRowChanging", &C::grdCropsRowChanging)
                                       .Method(u"grdCropsColChanging", &C::grdCropsColChanging)
                                       .Method(u"grdPecGridHint", &C::grdPecGridHint)
                                       .Build();
    return Info;
}

TfrmUserWizard::TfrmUserWizard(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TfrmUserWizard::~TfrmUserWizard() = default;

TPageControl* TfrmUserWizard::pagPages() const { return LayoutPart<TPageControl>(this, u"pagPages"); }
TComboBox* TfrmUserWizard::cmbTravoProjects() const { return LayoutPart<TComboBox>(this, u"cmbTravoProjects"); }
TVarErozidOvur* TfrmUserWizard::grdCrops() const { return LayoutPart<TVarErozidOvur>(this, u"grdCrops"); }
TVarErozidOvur* TfrmUserWizard::grdPec() const { return LayoutPart<TVarErozidOvur>(this, u"grdPec"); }
TEdit* TfrmUserWizard::edtName() const { return LayoutPart<TEdit>(this, u"edtName"); }
TEdit* TfrmUserWizard::edtDescription() const { return LayoutPart<TEdit>(this, u"edtDescription"); }
TButton* TfrmUserWizard::btnBack() const { return LayoutPart<TButton>(this, u"btnBack"); }
TButton* TfrmUserWizard::btnNext() const { return LayoutPart<TButton>(this, u"btnNext"); }
TButton* TfrmUserWizard::btnFinish() const { return LayoutPart<TButton>(this, u"btnFinish"); }
TButton* TfrmUserWizard::btnCancel() const { return LayoutPart<TButton>(this, u"btnCancel"); }
// Page counts from 1 to 4 here, as it becomes the last digit of the frame's name: Frame(2) looks
// up fraTRAVOProject2. The page control's own indexes start at 0.
TfraProjectSummary* TfrmUserWizard::Frame(Integer Page) const {
    return LayoutPart<TfraProjectSummary>(this, u"fraTRAVOProject" + IntToStr(Page));
}

// Prepare runs after the first scenario project has been loaded, so it can change a wizard that is
// already filled. The result stays -1 unless the window closes with mrOk, and the wizard is freed
// on the normal path and on an exception alike.
Integer TfrmUserWizard::Execute(const std::function<void(TfrmUserWizard&)>& Prepare) {
    auto* Wizard = Create<TfrmUserWizard>(nullptr);
    Integer Result = -1;
    try {
        // Has to be false before the load: FillCropGrid restores whatever value it finds, and a
        // leftover true would keep grdCropsRowChanging switched off.
        Wizard->changing = false;
        Wizard->LoadScenarioProjects();
        Wizard->UpdateCaption();
        Wizard->InitCausedByItems();
        if (Prepare) Prepare(*Wizard);
        // The ID is read before the wizard is freed, because the project is owned by the wizard.
        if (Wizard->ShowModal() == mrOk) Result = Wizard->DWProject()->ID;
    } catch (...) {
        Free(Wizard);
        throw;
    }
    Free(Wizard);
    return Result;
}

void TfrmUserWizard::Loaded() {
    TForm::Loaded();
    for (Integer Page = 1; Page <= 4; ++Page)
        Frame(Page)->GroupBox1()->SetCaption(u"MIRETH project: ");
    Frame(2)->txtSubstance()->SetColor(clRed);
    SetUpRunGrid(*grdCrops());
    SetUpRunGrid(*grdPec());
    TPageControl& Pages = *pagPages();
    // With the tabs hidden the user cannot jump between pages by clicking one; Next and Back,
    // which set doCheckInput, lead through them.
    for (Integer Page = 0; Page < Pages.PageCount(); ++Page)
        Pages.Pages(Page)->SetTabVisible(false);
    Pages.SetActivePageIndex(0);
    // Called directly so that the buttons and the caption fit the first page before the window is
    // shown.
    pagPagesChange(this);
}

// The project exists from here until FormDestroy. The other handlers use FDWProject without a null
// test, so they must not run outside that span.
void TfrmUserWizard::FormCreate(TObject*) { FDWProject = std::make_unique<TDWProject>(); }

void TfrmUserWizard::FormDestroy(TObject*) { FDWProject.reset(); }

void TfrmUserWizard::FormKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == winapi::VK_ESCAPE) {
        Key = 0;
        SetModalResult(mrCancel);
    }
}

void TfrmUserWizard::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmUserWizard::UpdateCaption() {
    static const Char* const Captions[] = {
        u"Wizard: Select MIRETH project (1/4)", u"Wizard: View applications (2/4)",
        u"Wizard: Enter Peak (3/4)", u"Wizard: Finish VANDREL project info (4/4)"};
    const Integer Page = pagPages()->ActivePageIndex();
    // An index outside 0 to 3, such as -1 for no active page, leaves the caption as it was.
    if (Page >= 0 && Page < 4) SetCaption(Captions[Page]);
}

// The leading :: selects the free function; without it the name would resolve to this method,
// which takes no argument.
void TfrmUserWizard::InitCausedByItems() { ::InitCausedByItems(*grdPec()); }

// Fills the combo and loads its first project by calling the change handler itself. An empty list
// throws, which leaves Execute before the window is ever shown.
void TfrmUserWizard::LoadScenarioProjects() {
    TComboBox& Combo = *cmbTravoProjects();
    dmDataObjects->GetTravoProjects(*Combo.Items(), AssessedScenario);
    if (Combo.Items()->Count() == 0)
        throw Exception(u"No suitable projects available. Only projects copied in MIRETH (and linked to the "
                        u"correct Dutch drift deposition) can be selected.");
    Combo.SetItemIndex(0);
    cmbTravoProjectsChange(this);
}

void TfrmUserWizard::cmbTravoProjectsChange(TObject*) {
    TComboBox& Combo = *cmbTravoProjects();
    if (Combo.ItemIndex() < 0) return;
    try {
        dmDataObjects->ReadTravoProject(*FDWProject->TRAVOProject(),
                                        TravoProjectIDOf(*Combo.Items(), Combo.ItemIndex()), AssessedScenario);
    } catch (...) {
        // A failed read is reported here and goes no further. The pages are refreshed all the
        // same, from whatever TRAVOProject holds after the attempt.
        Application->HandleException(this);
    }
    AssignScenarioProject();
}

void TfrmUserWizard::AssignScenarioProject() {
    const TTRAVOProject& Scenario = *FDWProject->TRAVOProject();
    // Peaks typed for another scenario project's runs are not this one's.
    TVarErozidOvur& Peaks = *grdPec();
    // FillPeakGrid carries typed values over by crop and grouping name, and two projects can share
    // both, so the old rows must be emptied before it next runs.
    Peaks.ClearNormalRows(1, Peaks.RowCount() - 1);
    Frame(1)->AssignProject(Scenario);
    Frame(2)->AssignProject(Scenario);
    FillCropGrid();
    Frame(3)->AssignProject(Scenario);
    Frame(4)->AssignProject(Scenario);
}

// A run takes one row per application, or one row if it has none, and its crop name stands in the
// first of them only. Runs with 3, 0 and 1 applications give Rows = 1 + 3 + 1 + 1 = 6, and their
// crop names land in rows 1, 4 and 5.
void TfrmUserWizard::FillCropGrid() {
    TVarErozidOvur& Grid = *grdCrops();
    const TTRAVOProject& Scenario = *FDWProject->TRAVOProject();
    Integer Rows = 1;
    for (const TRun* Run : Scenario.Runs())
        if (Run->available) Rows += std::max<Integer>(1, Run->Applications().Count());
    // The earlier value is put back at the end instead of a plain false, so a caller that has
    // already set the flag keeps it set.
    const bool WasChanging = changing;
    changing = true;
    // The count includes the heading row; the minimum of 2 leaves one empty row when no run is
    // available.
    Grid.SetRowCount(std::max<Integer>(Rows, 2));
    // Leftover text must go: an empty crop cell is how grdCropsRowChanging and CheckCropChoice
    // recognise a row that merely continues the run above.
    Grid.ClearNormalRows(1, Grid.RowCount() - 1);
    Integer Row = 1;
    for (const TRun* Run : Scenario.Runs()) {
        if (!Run->available) continue;
        const String Crop = Run->FOCUS_D3_Crop()->AsString();
        TStringList Names;
        GetKorvalisCropNames(Crop, Names);
        Grid.SetCells(CropColFocus, Row, Crop);
        Grid.SetCells(CropColGrouping, Row, Names.Count() == 1 ? Names.Strings(0) : String(SelectKorvalisCrop));
        Grid.SetCells(CropColAppls, Row, IntToStr(Run->NumberOfApplications));
        if (Run->Applications().Count() == 0) ++Row;
        for (const TRunApplication* Application : Run->Applications()) {
            Grid.SetCells(CropColRate, Row, FloatToStrF(Application->Rate, ffFixed, 5, 4));
            Grid.SetCells(CropColDate, Row, Application->ApplDate);
            ++Row;
        }
    }
    Grid.SetRowCount(std::max<Integer>(Row, 2));
    // The first run's list is in place before the cursor gets there, and an
    // editor still showing the previous project's first run loads again:
    // both show the run's only grouping.
    SetGroupingChoices(Grid, 1);
    const bool EditorShown = Grid.Combobox()->Visible();
    if (EditorShown) Grid.HideInplaceEdit();
    Grid.SetCol(CropColGrouping);
    // The changing flag is still set, so the row handler returns at once and the cursor lands here
    // unaltered.
    Grid.SetRow(1);
    if (EditorShown) Grid.ShowInplaceEdit();
    changing = WasChanging;
}

// Moves the cursor from run to run over the rows without a crop name. The requested move is
// refused and the handler sets the row itself: with crops in rows 1, 4 and 5, going down from 1
// asks for 2 and lands on 4, and going up from 4 asks for 3 and lands on 1.
void TfrmUserWizard::grdCropsRowChanging(TObject*, Integer OldRow, Integer NewRow, bool& Allow) {
    if (changing) return;
    // SetRow below raises this handler again; the flag makes that inner call return early and
    // leave Allow untouched.
    changing = true;
    Allow = false;
    TVarErozidOvur& Grid = *grdCrops();
    Integer Target = -1;
    if (NewRow > OldRow) {
        for (Integer Row = NewRow; Row < Grid.RowCount() && Target < 0; ++Row)
            if (!Grid.Cells(CropColFocus, Row).empty()) Target = Row;
    } else {
        for (Integer Row = NewRow; Row >= 1 && Target < 0; --Row)
            if (!Grid.Cells(CropColFocus, Row).empty()) Target = Row;
    }
    // The list of the row the cursor goes to is in place before it gets
    // there: its grouping editor opens as the cursor arrives.
    if (Target >= 0) {
        SetGroupingChoices(Grid, Target);
        Grid.SetRow(Target);
    }
    // If no further crop was found in that direction, the cursor has not moved and the choices are
    // set again for the row it is still on.
    SetGroupingChoices(Grid, Grid.Row());
    changing = false;
}

// Holds the cursor in the grouping column, where FillCropGrid puts it; a move to another column is
// refused.
void TfrmUserWizard::grdCropsColChanging(TObject*, Integer, Integer NewCol, bool& Allow) {
    Allow = NewCol == CropColGrouping;
}

void TfrmUserWizard::FillPeakGrid() {
    TVarErozidOvur& Grid = *grdPec();
    const TTRAVOProject& Scenario = *FDWProject->TRAVOProject();
    // What the rows hold now, typed or not yet checked: Back never loses
    // input, so a run whose grouping stayed keeps it.
    struct TTyped {
        String Grouping, Peak, Date, CausedBy;
    };
    // Must be collected before the rows are cleared below. The key is the crop name, so of two
    // rows with the same crop the later one would be kept.
    std::map<String, TTyped> Typed;
    for (Integer Row = 1; Row < Grid.RowCount(); ++Row)
        if (const String Crop = Grid.Cells(PeakColCrop, Row); !Crop.empty())
            Typed[Crop] = {Grid.Cells(PeakColGrouping, Row), Grid.Cells(PeakColPeak, Row),
                           Grid.Cells(PeakColDate, Row), Grid.Cells(PeakColCausedBy, Row)};
    Integer Rows = 1;
    for (const TRun* Run : Scenario.Runs())
        if (Run->available) ++Rows;
    Grid.SetRowCount(std::max<Integer>(Rows, 2));
    Grid.ClearNormalRows(1, Grid.RowCount() - 1);
    Integer Row = 1;
    for (const TRun* Run : Scenario.Runs()) {
        if (!Run->available) continue;
        const String Crop = Run->FOCUS_D3_Crop()->AsString();
        const String Grouping = Run->KorvalisCrop()->KV_NameE;
        Grid.SetCells(PeakColCrop, Row, Crop);
        Grid.SetCells(PeakColGrouping, Row, Grouping);
        // Both names must match. If the user went back and picked another grouping for the crop,
        // the typed peak, date and cause are dropped and the run's own values are used.
        if (const auto Kept = Typed.find(Crop); Kept != Typed.end() && Kept->second.Grouping == Grouping) {
            Grid.SetCells(PeakColPeak, Row, Kept->second.Peak);
            Grid.SetCells(PeakColDate, Row, Kept->second.Date);
            Grid.SetCells(PeakColCausedBy, Row, Kept->second.CausedBy);
        } else {
            // A run that is not valid yet offers no stored result, so its cells start empty
            // instead of showing values nobody has confirmed.
            Grid.SetCells(PeakColPeak, Row, Run->valid ? FloatToStr(Run->PEC_peak) : String());
            Grid.SetCells(PeakColDate, Row, Run->valid ? Run->Date_peak : String());
            Grid.SetCells(PeakColCausedBy, Row, Run->valid ? Run->sCausedBy : String());
        }
        ++Row;
    }
    Grid.SetCol(PeakColPeak);
    Grid.SetRowCount(std::max<Integer>(Row, 2));
}

// Takes the grouping of each crop row into its run. An exception from TakeRowGrouping ends the
// loop and passes through pagPagesChanging, so the peak grid is not rebuilt from a half-checked
// choice.
void TfrmUserWizard::CheckCropChoice() {
    TVarErozidOvur& Grid = *grdCrops();
    TTRAVOProject& Scenario = *FDWProject->TRAVOProject();
    for (Integer Row = 1; Row < Grid.RowCount(); ++Row) {
        const String Crop = Grid.Cells(CropColFocus, Row);
        if (Crop.empty()) continue;
        TRun* Run = Scenario.getRun(Crop);
        if (!Run) continue;
        // A refusal puts the cursor on the row itself; the row handler must
        // not move it on.
        changing = true;
        try {
            TakeRowGrouping(Grid, Row, *Run);
        } catch (...) {
            // Needed on the failing path too: with the flag left set, the row handler would stop
            // skipping the rows without a crop.
            changing = false;
            throw;
        }
        changing = false;
    }
    FillPeakGrid();
}

bool TfrmUserWizard::CheckPeakInput() { return CheckPeakRows(*grdPec(), *FDWProject->TRAVOProject(), false); }

void TfrmUserWizard::btnNextClick(TObject*) {
    doCheckInput = true;
    // The flag has to be set first, since turning the page raises pagPagesChanging. The second
    // argument is false because Loaded hid the tabs, and a search limited to visible tabs would
    // find no page.
    pagPages()->SelectNextPage(true, false);
}

void TfrmUserWizard::btnBackClick(TObject*) {
    doCheckInput = false;
    pagPages()->SelectNextPage(false, false);
}

// Indexes count from 0, so 1 is the applications page and 2 the peak page. They hold the user back
// in different ways: CheckCropChoice throws, while CheckPeakInput clears AllowChange.
void TfrmUserWizard::pagPagesChanging(TObject*, bool& AllowChange) {
    if (!doCheckInput) return;
    switch (pagPages()->ActivePageIndex()) {
    case 1:
        CheckCropChoice();
        break;
    case 2:
        AllowChange = CheckPeakInput();
        // The warning informs only: it leaves AllowChange alone, so several groupings do not stop
        // the user.
        if (FDWProject->MultipleKorvalisGrouping()) ShowWarning(MultipleGroupingWarning());
        break;
    default:
        break;
    }
}

void TfrmUserWizard::pagPagesChange(TObject*) {
    const Integer Page = pagPages()->ActivePageIndex();
    // With four pages Last is 3: Next works on pages 0 to 2, Back on 1 to 3 and Finish on 3 alone.
    const Integer Last = pagPages()->PageCount() - 1;
    btnFinish()->SetEnabled(Page == Last);
    btnNext()->SetEnabled(Page < Last);
    btnBack()->SetEnabled(Page > 0);
    UpdateCaption();
}

void TfrmUserWizard::TabSheet4Show(TObject*) {
    // In the VCL, SetFocus raises an exception on a control that cannot take the focus, hence the
    // question first.
    if (edtName()->CanFocus()) edtName()->SetFocus();
}

void TfrmUserWizard::ComboBox1Change(TObject*) { UserInteraction().ShowMessage(u"  "); }

void TfrmUserWizard::grdPecGridHint(TObject*, Integer, Integer ACol, String& HintStr) {
    switch (ACol) {
    case PeakColPeak:
        HintStr = u"Select peak concentration from MIRETH output file *.sum";
        break;
    case PeakColDate:
        HintStr = u"Fill in correct date ([dd-mon-yyyy], e.g. 12-apr-2008)";
        break;
    case PeakColCausedBy:
        HintStr = u"Select entry route that contributed most to peak";
        break;
    default:
        HintStr.clear();
        break;
    }
}

void TfrmUserWizard::edtNameChange(TObject*) {
    TEdit& Edit = *edtName();
    StripNonASCIIFromEdit(Edit);
    try {
        FDWProject->SetName(Edit.Text());
    } catch (...) {
        // The box returns to the last name the project accepted before the error travels on, so
        // box and project agree again when the message appears.
        RevertEdit(Edit, FDWProject->Name());
        throw;
    }
}

// Tests in order for an empty name, a stored name and a taken folder, and reports the first
// obstacle. An empty Message means that the name can be used.
bool TfrmUserWizard::CheckProjectName() {
    TEdit& Edit = *edtName();
    const String Name = Trim(Edit.Text());
    // The trimmed text goes back into the box because btnFinishClick reads the name from there
    // again.
    Edit.SetText(Name);
    String Message;
    if (Name.empty())
        Message = u"Enter a name";
    else if (dmDataObjects->ProjectNameExists(Name))
        Message = u"Name already exists";
    else
        Message = NewProjectFolderTaken(Name);
    if (Message.empty()) return true;
    if (Edit.CanFocus()) Edit.SetFocus();
    ShowError(Message);
    return false;
}

void TfrmUserWizard::btnFinishClick(TObject*) {
    if (!CheckProjectName()) {
        // A modal result of mrNone keeps the window open, so the user can correct the name.
        SetModalResult(mrNone);
        return;
    }
    FDWProject->SetName(edtName()->Text());
    FDWProject->Description = edtDescription()->Text();
    FDWProject->CreateNewProjectDir();
    try {
        FDWProject->AbstractionPoints()->SetFileName(dmDataObjects->DefaultCropAreaFile());
        FDWProject->TRAVOProject()->Substance()->Copy(*FDWProject->Substance());
        dmDataObjects->SaveProject(*FDWProject);
    } catch (const Exception& E) {
        // The new folder is still empty; left behind, it would refuse the
        // next Finish with this name.
        RemoveDir(FDWProject->Path());
        SetModalResult(mrNone);
        ShowError(u"Cannot save the new project " + FDWProject->Name() + u": " + E.Message());
        return;
    } catch (...) {
        RemoveDir(FDWProject->Path());
        SetModalResult(mrNone);
        throw;
    }
    // Set last, after SaveProject has succeeded, since Execute takes mrOk as its sign to return
    // the project's ID.
    SetModalResult(mrOk);
}
