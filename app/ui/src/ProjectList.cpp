/*
 * Runs the project window: a grid and navigator over the stored projects, with details of the
 * selected one and buttons that act on it. FSelectedProject points at the data module's current
 * project, and its OnChange leads to ProjectChanged, which refills the details and enables or
 * disables the buttons. The substance drop-down borrows its information lists from slSubstances,
 * so LoadSubstances rebuilds the two together. After the refinements, peaks and copy dialogs the
 * project is read again, so that later work starts from what is stored.
 */
#include "ui/ProjectList.h"

#include "VORN/VORNInterface.h"
#include "core/AbstractionPoints.h"
#include "core/DataModule.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "core/RunAndWait.h"
#include "core/UserInteraction.h"
#include "dbctrls/DBGrid.h"
#include "dbctrls/DBNavigator.h"
#include "os/FileUtils.h"
#include "os/Shell.h"
#include "rtl/ClassBuilder.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "ui/CopyProject.h"
#include "ui/PecPeak.h"
#include "ui/ProjectSummary.h"
#include "ui/Results.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/Buttons.h"
#include "vcl/GroupBox.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"

#include "ui/Refinements.h"

#include <memory>

namespace {

// The cast is unchecked, so pass only lists whose objects are TStringList or null: slSubstances,
// or the drop-down items that LoadSubstances fills from it.
TStringList* InfoListOf(const TStrings& List, Integer Index) {
    return static_cast<TStringList*>(List.Objects(Index));
}

} // namespace

void ShowProjectList(Integer ProjectID) {
    TOwnedForm<TfrmDWProjects> Form(Create<TfrmDWProjects>(nullptr));
    dmDataObjects->FocusDWTSubstance(ProjectID);
    Form->ShowModal();
}

const TClassInfo& TfrmDWProjects::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfrmDWProjects, TForm>()
                                       .Method(u"FormCreate", &TfrmDWProjects::FormCreate)
                                       .Method(u"FormDestroy", &TfrmDWProjects::FormDestroy)
                                       .Method(u"FormShow", &TfrmDWProjects::FormShow)
                                       .Method(u"FormClose", &TfrmDWProjects::FormClose)
                                       .Method(u"FormActivate", &TfrmDWProjects::FormActivate)
                                       .Method(u"cbxSubstanceCodeChange", &TfrmDWProjects::cbxSubstanceCodeChange)
                                       .Method(u"btnSubstancesClick", &TfrmDWProjects::btnSubstancesClick)
                                       .Method(u"btnCreateViewClick", &TfrmDWProjects::btnCreateViewClick)
                                       .Method(u"btnCreateCalcClick", &TfrmDWProjects::btnCreateCalcClick)
                                       .Method(u"btnResultsClick", &TfrmDWProjects::btnResultsClick)
                                       .Method(u"btnRefinementsClick", &TfrmDWProjects::btnRefinementsClick)
                                       .Method(u"btnPecPeakClick", &TfrmDWProjects::btnPecPeakClick)
                                       .Method(u"btnCopyClick", &TfrmDWProjects::btnCopyClick)
                                       .Method(u"btnExploreClick", &TfrmDWProjects::btnExploreClick)
                                       .Build();
    return Info;
}

TfrmDWProjects::TfrmDWProjects(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TfrmDWProjects::~TfrmDWProjects() {
    // The callback captures this form, while the project belongs to the data module and can
    // outlive it. Left in place, the next change would call into a destroyed form.
    if (FSelectedProject) FSelectedProject->OnChange = nullptr;
    // Does nothing once FormDestroy has run, because slSubstances is null by then.
    FreeSubstanceLists();
}

void TfrmDWProjects::Loaded() {
    TForm::Loaded();
    fraTRAVOProject()->GroupBox1()->SetCaption(u"MIRETH project: ");
    const std::pair<TNavigateBtn, const Char*> Hints[] = {
        {nbFirst, u"First project"}, {nbPrior, u"Prior project"}, {nbNext, u"Next project"},
        {nbLast, u"Last project"},   {nbDelete, u"Delete project"},
    };
    for (const auto& [Button, Hint] : Hints)
        DBNavigator1()->Button(Button)->SetHint(Hint);
    TGridOptions Options = grdProjects()->Options();
    Options.Include(goRowSelect);
    grdProjects()->SetOptions(Options);
    // The layout can be loaded without a data module; the grid and navigator then stay
    // unconnected.
    if (dmDataObjects) {
        grdProjects()->SetDataSource(dmDataObjects->dsProjects);
        DBNavigator1()->SetDataSource(dmDataObjects->dsProjects);
    }
}

TDBGrid* TfrmDWProjects::grdProjects() const { return LayoutPart<TDBGrid>(this, u"grdProjects"); }
TDBNavigator* TfrmDWProjects::DBNavigator1() const { return LayoutPart<TDBNavigator>(this, u"DBNavigator1"); }
TButton* TfrmDWProjects::btnCopy() const { return LayoutPart<TButton>(this, u"btnCopy"); }
TGroupBox* TfrmDWProjects::grpRuns() const { return LayoutPart<TGroupBox>(this, u"grpRuns"); }
TStaticText* TfrmDWProjects::txtName() const { return LayoutPart<TStaticText>(this, u"txtName"); }
TMemo* TfrmDWProjects::mmoDescription() const { return LayoutPart<TMemo>(this, u"mmoDescription"); }
TStaticText* TfrmDWProjects::txtCreated() const { return LayoutPart<TStaticText>(this, u"txtCreated"); }
TStaticText* TfrmDWProjects::txtModified() const { return LayoutPart<TStaticText>(this, u"txtModified"); }
TStaticText* TfrmDWProjects::txtPath() const { return LayoutPart<TStaticText>(this, u"txtPath"); }
TComboBox* TfrmDWProjects::cbxSubstanceCode() const { return LayoutPart<TComboBox>(this, u"cbxSubstanceCode"); }
TButton* TfrmDWProjects::btnSubstances() const { return LayoutPart<TButton>(this, u"btnSubstances"); }
TButton* TfrmDWProjects::btnRefinements() const { return LayoutPart<TButton>(this, u"btnRefinements"); }
TButton* TfrmDWProjects::btnPecPeak() const { return LayoutPart<TButton>(this, u"btnPecPeak"); }
TButton* TfrmDWProjects::btnCreateView() const { return LayoutPart<TButton>(this, u"btnCreateView"); }
TButton* TfrmDWProjects::btnCreateCalc() const { return LayoutPart<TButton>(this, u"btnCreateCalc"); }
TButton* TfrmDWProjects::btnResults() const { return LayoutPart<TButton>(this, u"btnResults"); }
TButton* TfrmDWProjects::btnExplore() const { return LayoutPart<TButton>(this, u"btnExplore"); }
TfraProjectSummary* TfrmDWProjects::fraTRAVOProject() const {
    return LayoutPart<TfraProjectSummary>(this, u"fraTRAVOProject");
}
TBitBtn* TfrmDWProjects::BitBtn1() const { return LayoutPart<TBitBtn>(this, u"BitBtn1"); }

void TfrmDWProjects::FormCreate(TObject*) {
    // Borrowed from the data module; this form never frees it.
    FSelectedProject = dmDataObjects->CurrentProject();
    slSubstances = new TStringList();
}

// Frees the information lists but keeps slSubstances itself, ready to be refilled. They are freed
// one by one because a plain string list does not own its objects. Drop-down items that still
// point at them are left dangling, so clear those before using the drop-down again.
void TfrmDWProjects::FreeSubstanceLists() {
    if (!slSubstances) return;
    for (Integer I = 0; I < slSubstances->Count(); ++I)
        Free(slSubstances->Objects(I));
    slSubstances->Clear();
}

void TfrmDWProjects::FormDestroy(TObject*) {
    FreeSubstanceLists();
    Free(slSubstances);
    slSubstances = nullptr;
}

void TfrmDWProjects::FormShow(TObject*) {
    UpdateCheckSums();
    LoadSubstances();
    // The substances are loaded by now, which ProjectChanged needs to find the project's own one
    // in the drop-down. Setting the callback reports nothing by itself, so the call below fills
    // the window the first time.
    FSelectedProject->OnChange = [this](TObject* Sender) { ProjectChanged(Sender); };
    ProjectChanged(FSelectedProject);
}

void TfrmDWProjects::WndProc(TMessage& Message) {
    // Drops the close request while RunAndWaitActive reports a run. Otherwise the window could
    // close under a handler such as btnCreateCalcClick, which goes on using its buttons and
    // FSelectedProject after Calculate returns.
    if (Message.Msg == winapi::WM_CLOSE && RunAndWaitActive()) return;
    TForm::WndProc(Message);
}

void TfrmDWProjects::FormClose(TObject*, TCloseAction&) {
    if (FSelectedProject) FSelectedProject->OnChange = nullptr;
}

void TfrmDWProjects::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmDWProjects::UpdateCheckSums() { dmDataObjects->UpdatCheckSums(); }

void TfrmDWProjects::LoadSubstances() {
    TVORNInterface& Library = TVORNInterface::GetSingleton();
    // The drop-down's items point at the information lists: empty it first.
    cbxSubstanceCode()->Items()->Clear();
    FreeSubstanceLists();
    Library.GetSubstancesGUIDList(true, true, slSubstances);
    const String Incomplete = Library.IncompleteAttributeName();
    TStrings& Items = *cbxSubstanceCode()->Items();
    // The first pass adds the complete substances, the second the incomplete ones. With A
    // complete, B incomplete and C complete, the items are added as A, C, "B (incomplete)". A
    // position in the drop-down is therefore no index into slSubstances; go through the item's own
    // object instead.
    for (const bool IncompletePass : {false, true})
        for (Integer I = 0; I < slSubstances->Count(); ++I) {
            TStringList* Info = InfoListOf(*slSubstances, I);
            // Entries without an information list are skipped, so each item in the drop-down has
            // one, and the lookups below can use it without a null check.
            if (!Info) continue;
            if (Library.StrToBoolean(Info->Values(Incomplete)) != IncompletePass) continue;
            Items.AddObject(Info->Values(u"SubstanceCode") + (IncompletePass ? u" (incomplete)" : u""), Info);
        }
}

String TfrmDWProjects::SelectedSubstanceGUID() const {
    const TComboBox& Combo = *cbxSubstanceCode();
    // With nothing selected the GUID is empty, which callers get instead of an error.
    if (Combo.ItemIndex() < 0) return String();
    return InfoListOf(*Combo.Items(), Combo.ItemIndex())->Values(u"SubstanceGUID");
}

Integer TfrmDWProjects::IndexOfSubstance(const String& GUID) const {
    const TStrings& Items = *cbxSubstanceCode()->Items();
    // Compares GUIDs rather than captions, since a caption may carry the "(incomplete)" suffix.
    for (Integer I = 0; I < Items.Count(); ++I)
        if (InfoListOf(Items, I)->Values(u"SubstanceGUID") == GUID) return I;
    // A combo box also uses -1 for no selection, so ProjectChanged can hand the result straight to
    // SetItemIndex.
    return -1;
}

// Asks the library directly instead of searching the drop-down, so it needs no loaded list. A
// blank GUID and one for which the library returns no information both give "unknown substance";
// an incomplete substance gets the same suffix as in the drop-down.
String TfrmDWProjects::SubstanceCaption(const String& GUID) {
    if (Trim(GUID).empty()) return u"unknown substance";
    TVORNInterface& Library = TVORNInterface::GetSingleton();
    std::unique_ptr<TStringList> Info(new TStringList());
    TStringList* List = Info.get();
    Library.GetSubstanceInfoListByGUID(GUID, true, List);
    if (Info->Count() == 0) return u"unknown substance";
    const String Code = Info->Values(u"SubstanceCode");
    if (Library.StrToBoolean(Info->Values(Library.IncompleteAttributeName()))) return Code + u" (incomplete)";
    return Code;
}

void TfrmDWProjects::ProjectChanged(TObject*) {
    // FormDestroy sets slSubstances to null, so a change reported after that is ignored.
    if (!FSelectedProject || !slSubstances) return;
    TDWProject& Project = *FSelectedProject;
    txtName()->SetCaption(Project.Name());
    mmoDescription()->Lines()->SetText(Project.Description);
    txtCreated()->SetCaption(Project.Created);
    txtModified()->SetCaption(Project.Modified);
    txtPath()->SetCaption(Project.Path());
    txtPath()->SetHint(Project.Path());
    const bool HasName = !Project.Name().empty();
    // A project that cannot be read is nameless: no substance is its own.
    cbxSubstanceCode()->SetItemIndex(HasName ? IndexOfSubstance(Project.Substance()->GUID()) : -1);
    fraTRAVOProject()->AssignProject(*Project.TRAVOProject());

    for (TControl* Control : std::initializer_list<TControl*>{
             btnRefinements(), btnPecPeak(), btnCreateView(), btnCreateCalc(), btnSubstances(), btnCopy(),
             cbxSubstanceCode(), btnExplore()})
        Control->SetEnabled(HasName);
    // Follows the results themselves and not the name, unlike the buttons above.
    btnResults()->SetEnabled(Project.ResultAvailable());
}

// Fetches the pointer anew and has the project read from storage again, which discards what other
// windows changed only in memory.
void TfrmDWProjects::RereadCurrentProject() {
    FSelectedProject = dmDataObjects->CurrentProject();
    dmDataObjects->ReadCurrentProject();
}

void TfrmDWProjects::cbxSubstanceCodeChange(TObject*) {
    TDWProject& Project = *FSelectedProject;
    const String GUID = SelectedSubstanceGUID();
    // Picking the project's present substance again is no change, so it brings neither the warning
    // nor a write.
    if (GUID == Project.Substance()->GUID()) return;
    if (::ConfirmWarning(u"Warning! If you change properties of this compound and next, continue your calculations, you "
                  u"will obtain inconsistent results: You will obtain a PEC_TierI based upon different compound "
                  u"properties as your PEC_FOCUS_NL,D3. Do you want to continue ?")) {
        TVORNInterface& Library = TVORNInterface::GetSingleton();
        const String CheckSum = Library.GetSubstanceChecksumByGUID(GUID);
        // Stored first: a write that fails leaves the project as stored.
        try {
            dmDataObjects->SetSubstance(Project.ID, GUID, CheckSum);
            Project.Substance()->SetGUID(GUID);
            Project.Substance()->SetCheckSum(CheckSum);
            Project.Substance()->SetCaption(SubstanceCaption(GUID));
        } catch (const Exception& E) {
            ::ShowError(u"Cannot change the substance of project " + Project.Name() + u": " + E.Message());
        }
    }
    // Runs after a refusal or a failed write too. The drop-down already shows the new choice by
    // then, and this sets it back to the substance the project really has.
    ProjectChanged(FSelectedProject);
}

void TfrmDWProjects::btnSubstancesClick(TObject*) {
    if (!FSelectedProject) return;
    // Kept by value, because the current project may be a different one by the time it is needed
    // below.
    const Integer ProjectID = FSelectedProject->ID;
    try {
        TVORNInterface::GetSingleton().OpenUI(FSelectedProject->Substance()->GUID(), false);
    } catch (const Exception& E) {
        // The library may still have changed substances before it failed:
        // the list and the checksums are brought up to date all the same.
        ::ShowError(E.Message());
    }
    // Rebuilding the items leaves the drop-down with no selection; the ProjectChanged call at the
    // end selects the project's substance again.
    LoadSubstances();
    UpdateCheckSums();
    // The checksum pass leaves the table on its last row; a calculation that
    // follows must run on the project the user was looking at.
    if (!dmDataObjects->FocusDWTProject(ProjectID)) RereadCurrentProject();
    ProjectChanged(FSelectedProject);
}

void TfrmDWProjects::btnCreateViewClick(TObject*) {
    FSelectedProject->CreateInputFiles();
    FSelectedProject->ViewInputFiles();
}

void TfrmDWProjects::btnCreateCalcClick(TObject*) {
    // The input files are written anew before each calculation, so the engine works from the
    // project as it is now and not from files of an earlier run.
    FSelectedProject->CreateInputFiles();
    // Disabled for the length of the run, and left so by both failure paths below, which return
    // early. Only a run that ended with results enables it again.
    btnResults()->SetEnabled(false);
    if (!FSelectedProject->Calculate()) {
        ::ShowError(u"Calculation failed");
        return;
    }
    // A Summary.out is there, but the engine may have stopped on input out
    // of its ranges: then it holds the engine's reasons instead of results.
    TAbstractionPoints& Points = *FSelectedProject->AbstractionPoints();
    Points.ReadResults(FSelectedProject->Path() + u"Summary.out");
    if (Points.RunStopped()) {
        ::ShowError(CalculationFailedText(Points.EngineMessages()));
        return;
    }
    btnResults()->SetEnabled(true);
    // Click runs btnResultsClick just as a press of the button would.
    if (::Confirm(u"Calculation succesful. Do you want to view the result?")) btnResults()->Click();
}

void TfrmDWProjects::btnResultsClick(TObject*) {
    TOwnedForm<TfrmResults> Form(Create<TfrmResults>(this));
    Form->AssignProject(FSelectedProject);
    Form->ShowModal();
}

void TfrmDWProjects::btnRefinementsClick(TObject*) {
    {
        // The inner block ends the form's life before the project is read again, so no window is
        // still working on it at that moment.
        TOwnedForm<TfrmRefinements> Form(Create<TfrmRefinements>(this));
        Form->AssignProject(FSelectedProject);
        Form->ShowModal();
    }
    // Values the user did not store must not reach the next calculation.
    RereadCurrentProject();
}

void TfrmDWProjects::btnPecPeakClick(TObject*) {
    {
        TOwnedForm<TfrmPecPeak> Form(Create<TfrmPecPeak>(this));
        Form->AssignProject(FSelectedProject);
        Form->ShowModal();
    }
    // Needed after Cancel as well. CheckPeakRows writes each row into its run as it goes, so when
    // row 1 passes and row 2 is refused, the project in memory already holds row 1's unsaved peak.
    RereadCurrentProject();
}

void TfrmDWProjects::btnCopyClick(TObject*) {
    {
        TOwnedForm<TfrmCopyProject> Dialog(Create<TfrmCopyProject>(this));
        Dialog->edtDesc()->SetText(FSelectedProject->Description);
        Dialog->edtName()->SetText(FSelectedProject->Name());
        if (Dialog->ShowModal() == mrOk) {
            // A local object that only carries the new name, description and folder. The content
            // is copied from the stored project, which CopyProject receives by its ID.
            TDWProject NewProject;
            NewProject.SetName(Dialog->edtNameNew()->Text());
            NewProject.Description = Dialog->edtDescNew()->Text();
            // The folder comes before the stored copy: if creating it raises, nothing has been
            // stored yet, and if the copy fails, only an empty folder has to be removed.
            NewProject.CreateNewProjectDir();
            try {
                dmDataObjects->CopyProject(FSelectedProject->ID, NewProject);
            } catch (...) {
                RemoveDir(NewProject.Path()); // still empty: it must not refuse the next copy of this name
                // Passed on after the clean-up so that the failure is still reported; the grid
                // refresh and the re-read below are then skipped.
                throw;
            }
            grdProjects()->Invalidate();
        }
    }
    RereadCurrentProject();
}

void TfrmDWProjects::btnExploreClick(TObject*) {
    // Takes the path from the label that ProjectChanged filled, so the folder opened is the one
    // the user sees.
    const String Folder = txtPath()->Caption();
    if (!os::ShellOpen(Folder)) ::ShowError(u"Cannot open " + Folder);
}
