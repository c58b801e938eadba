/*
 * Edits the refinements of a project: the crop area source, the additional dilution factors and
 * the market shares. AssignProject loads the controls from the project and runs again whenever a
 * file or a reset replaces the data. Typed factors and shares stay in the grids until the close
 * button checks them, writes them to the project and saves it. FUpdating keeps the radio button
 * handlers quiet while code sets the buttons.
 */
#include "ui/Refinements.h"

#include "core/DataModule.h"
#include "core/Folders.h"
#include "core/Project.h"
#include "core/UserInteraction.h"
#include "graphics/Graphic.h"
#include "grid/VarErozidOvur.h"
#include "os/FilePath.h"
#include "rtl/ClassBuilder.h"
#include "rtl/FlagScope.h"
#include "rtl/Format.h"
#include "ui/CropAreas.h"
#include "ui/ProjectSummary.h"
#include "ui/RCA.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/GroupBox.h"
#include "vcl/OpenDialog.h"
#include "vcl/PageControl.h"
#include "vcl/StaticText.h"
#include "vcl/StdCtrls.h"

#include <cmath>

namespace {

constexpr Integer ColFactor = 1;
const Char* const RangeMessage = u"value must be in range [0,1]";
const Char* const FailedToAssign = u"Failed to assign CropArea file: ";

// The path as it fits Room pixels in the control's font: the file name
// whole, the folders before it dropped from the left behind "…/"; a name
// too wide for the room is shown alone.
String FittedPath(const TControl& Control, const String& Path, Integer Room) {
    // The bitmap is never drawn; its canvas only measures text in the control's font.
    TBitmap Bitmap;
    Bitmap.SetSize(1, 1);
    TCanvas& Canvas = *Bitmap.Canvas();
    Canvas.Font()->Assign(Control.Font());
    if (Canvas.TextWidth(Path) <= Room) return Path;
    const String Name = ExtractFileName(Path);
    String Folders = ExtractFilePath(Path);
    // Each pass cuts up to the next separator, searching from index 1 to skip a leading one. With
    // "/" as separator, "a/b/c.txt" is tried as "…/b/c.txt", then "…/c.txt"; after that no
    // separator is found and "c.txt" is returned, whatever its width.
    for (;;) {
        // Drop the first folder of what is left (and its separator).
        const std::size_t Next = Folders.find(PathDelim, 1);
        if (Next == String::npos) return Name;
        Folders.erase(0, Next);
        const String Shown = u"\u2026" + Folders + Name;
        if (Canvas.TextWidth(Shown) <= Room) return Shown;
    }
}

} // namespace

const TClassInfo& TfrmRefinements::StaticClassInfo() {
    using C = TfrmRefinements;
    static const TClassInfo Info = TClassBuilder<C, TForm>()
                                       .Method(u"FormCreate", &C::FormCreate)
                                       .Method(u"FormShow", &C::FormShow)
                                       .Method(u"FormActivate", &C::FormActivate)
                                       .Method(u"FormClose", &C::FormClose)
                                       .Method(u"pagPagesChange", &C::pagPagesChange)
                                       .Method(u"radFileClick", &C::radFileClick)
                                       .Method(u"radDefaultClick", &C::radDefaultClick)
                                       .Method(u"btnBrowseClick", &C::btnBrowseClick)
                                       .Method(u"btnCancelClick", &C::btnCancelClick)
                                       .Method(u"btnCloseClick", &C::btnCloseClick)
                                       .Build();
    return Info;
}

TfrmRefinements::TfrmRefinements(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TfraProjectSummary* TfrmRefinements::fraProjectSummary1() const {
    return LayoutPart<TfraProjectSummary>(this, u"fraProjectSummary1");
}
TGroupBox* TfrmRefinements::gbCropArcreage() const { return LayoutPart<TGroupBox>(this, u"gbCropArcreage"); }
TRadioButton* TfrmRefinements::radDefault() const { return LayoutPart<TRadioButton>(this, u"radDefault"); }
TRadioButton* TfrmRefinements::radFile() const { return LayoutPart<TRadioButton>(this, u"radFile"); }
TStaticText* TfrmRefinements::txtFileName() const { return LayoutPart<TStaticText>(this, u"txtFileName"); }
TButton* TfrmRefinements::btnBrowse() const { return LayoutPart<TButton>(this, u"btnBrowse"); }
TMemo* TfrmRefinements::mmComments() const { return LayoutPart<TMemo>(this, u"mmComments"); }
TPageControl* TfrmRefinements::pagPages() const { return LayoutPart<TPageControl>(this, u"pagPages"); }
TTabSheet* TfrmRefinements::tabAreas() const { return LayoutPart<TTabSheet>(this, u"tabAreas"); }
TTabSheet* TfrmRefinements::tabADF() const { return LayoutPart<TTabSheet>(this, u"tabADF"); }
TTabSheet* TfrmRefinements::tabRCA() const { return LayoutPart<TTabSheet>(this, u"tabRCA"); }
TfraCropAreas* TfrmRefinements::fraCropAreas1() const { return LayoutPart<TfraCropAreas>(this, u"fraCropAreas1"); }
TVarErozidOvur* TfrmRefinements::grdADF() const { return LayoutPart<TVarErozidOvur>(this, u"grdADF"); }
TfraRCA* TfrmRefinements::fraRCA1() const { return LayoutPart<TfraRCA>(this, u"fraRCA1"); }
TButton* TfrmRefinements::btnCancel() const { return LayoutPart<TButton>(this, u"btnCancel"); }
TButton* TfrmRefinements::btnClose() const { return LayoutPart<TButton>(this, u"btnClose"); }
TOpenDialog* TfrmRefinements::OpenDialog1() const { return LayoutPart<TOpenDialog>(this, u"OpenDialog1"); }

void TfrmRefinements::Loaded() {
    TForm::Loaded();
    fraProjectSummary1()->GroupBox1()->SetCaption(u" VANDREL project ");
    TVarErozidOvur& Grid = *grdADF();
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(0);
    Grid.SetDefaultRowHeight(21);
    TGridOptions Options = Grid.Options();
    Options.Include(goEditing);
    Options.Include(goAlwaysShowEditor);
    Grid.SetOptions(Options);
}

void TfrmRefinements::FormCreate(TObject*) { OpenDialog1()->SetInitialDir(GetDataDir()); }

void TfrmRefinements::FormActivate(TObject*) { AutoScrollOff(*this); }

// Starts on the areas page and calls the page handler directly so that the acreage group matches
// it. Clearing FUpdating last lets the radio buttons respond to the user from here on.
void TfrmRefinements::FormShow(TObject*) {
    pagPages()->SetActivePage(tabAreas());
    pagPagesChange(this);
    UpdateFileControls();
    FUpdating = false;
}

// Releases the list of used crops that the market share frame took when the project was assigned.
void TfrmRefinements::FormClose(TObject*, TCloseAction&) { fraRCA1()->CloseFrame(); }

// The form keeps the pointer without taking ownership, so the project must outlive its use here.
// Both grids are refilled, which discards typed values that were not yet written to the project.
void TfrmRefinements::AssignProject(TDWProject* AProject) {
    FProject = AProject;
    const TAbstractionPoints& Points = *FProject->AbstractionPoints();
    mmComments()->Lines()->Assign(Points.Comment());
    {
        // Setting a radio button from code can raise its click handler, which would open the file
        // dialog or reset the project. The flag makes both handlers return at once until this
        // block ends.
        TFlagScope Updating(FUpdating, true);
        if (Points.IsDefault())
            radDefault()->SetChecked(true);
        else
            radFile()->SetChecked(true);
    }
    // Reads the radio buttons, so it has to follow the block that sets them.
    UpdateFileControls();
    fraProjectSummary1()->AssignProject(*FProject);
    fraCropAreas1()->AssignProject(*FProject);
    fraRCA1()->AssignProject(*FProject);
    LoadDilutionFactors();
}

// With the default areas, or before a project is assigned, the file name is empty and its hint is
// off. Otherwise the caption may be shortened to fit, while the hint holds the full path.
void TfrmRefinements::UpdateFileControls() {
    const bool Default = radDefault()->Checked();
    const String FileName = Default || !FProject ? String() : FProject->AbstractionPoints()->FileName();
    // The sunken border takes two pixels on either side.
    txtFileName()->SetCaption(FittedPath(*txtFileName(), FileName, txtFileName()->ClientWidth() - 4));
    txtFileName()->SetHint(FileName);
    txtFileName()->SetShowHint(!FileName.empty());
    btnBrowse()->SetVisible(radFile()->Checked());
}

void TfrmRefinements::pagPagesChange(TObject*) {
    gbCropArcreage()->SetVisible(pagPages()->ActivePage() == tabAreas());
}

void TfrmRefinements::LoadDilutionFactors() {
    TVarErozidOvur& Grid = *grdADF();
    const TAbstractionPoints& Points = *FProject->AbstractionPoints();
    Grid.SetRowCount(std::max<Integer>(Points.Count() + 1, 2));
    Grid.ClearNormalRows(1, Grid.RowCount() - 1);
    const String FactorFormat = Grid.ColumnFloatFormat(ColFactor);
    for (Integer I = 0; I < Points.Count(); ++I) {
        Grid.SetCells(0, I + 1, Points.Items(I)->Caption());
        Grid.SetCells(ColFactor, I + 1, Format(FactorFormat, {Points.Items(I)->ADF()}));
    }
}

String TfrmRefinements::NewFileMessage(const String& FileName) {
    return u"- New values for Crop Acreages read from file: \"" + ExtractFileName(FileName) + u"\".\n\r" +
           u"- Additional Dilution Factors and Market Shares are reset to the default values.";
}

// Returns false after telling the user why the file was refused, so callers need no message of
// their own for a failure.
bool TfrmRefinements::AssignCropAreaFile(const String& FileName) {
    TAbstractionPoints& Points = *FProject->AbstractionPoints();
    // The copy is taken before the file is read because SetFileName changes the points in place.
    const std::unique_ptr<TAbstractionPoints> Before = Points.Copy();
    try {
        Points.SetFileName(FileName);
    } catch (const Exception& E) {
        // A file that fails half-way leaves points built from it; the
        // project keeps what it held before instead.
        Before->CopyData(Points);
        ShowError(FailedToAssign + E.Message());
        return false;
    }
    // The new file rebuilt the points, so the grids and the row map of the market share frame must
    // be filled again before they are used.
    AssignProject(FProject);
    return true;
}

// Called while radFileClick holds FUpdating, so checking the button does not run radDefaultClick:
// a cancelled dialog or a refused file causes no reset and no reset message.
void TfrmRefinements::CheckDefault() {
    radDefault()->SetChecked(true);
    // In the VCL, focusing a control that is hidden or disabled raises an exception, hence the
    // test.
    if (radDefault()->CanFocus()) radDefault()->SetFocus();
}

void TfrmRefinements::radFileClick(TObject*) {
    if (FUpdating || !FProject) return;
    // Held to the end of the handler, because both CheckDefault and the reload in
    // AssignCropAreaFile set radio buttons again.
    TFlagScope Updating(FUpdating, true);
    if (radFile()->Checked()) {
        if (!OpenDialog1()->Execute())
            CheckDefault();
        else if (AssignCropAreaFile(OpenDialog1()->FileName()))
            UserInteraction().ShowMessage(NewFileMessage(OpenDialog1()->FileName()));
        else
            CheckDefault();
    }
    UpdateFileControls();
}

// The reset changes the project at once and covers factors and shares as well as areas, so the
// whole form is reloaded afterwards.
void TfrmRefinements::radDefaultClick(TObject*) {
    if (FUpdating || !FProject) return;
    FProject->AbstractionPoints()->ResetToDefault();
    UserInteraction().ShowMessage(
        u"Crop Acreages, Additional Dilution Factors and Market Shares are reset to the default values.");
    AssignProject(FProject);
    UpdateFileControls();
}

// A refused file leaves the former points and the radio button as they were, so the result needs
// no handling here.
void TfrmRefinements::btnBrowseClick(TObject*) {
    if (!FProject) return;
    if (OpenDialog1()->Execute()) AssignCropAreaFile(OpenDialog1()->FileName());
}

void TfrmRefinements::btnCancelClick(TObject*) { Close(); }

// Checks and stores row by row, stopping at the first bad value; factors above that row are then
// already in the project. Running it again after a correction simply stores them once more.
bool TfrmRefinements::SaveDilutionFactors() {
    TVarErozidOvur& Grid = *grdADF();
    TAbstractionPoints& Points = *FProject->AbstractionPoints();
    const String FactorFormat = Grid.ColumnFloatFormat(ColFactor);
    for (Integer I = 0; I < Points.Count() && I + 1 < Grid.RowCount(); ++I) {
        // The comparison uses the format that filled the cell. If it has two decimals, a stored
        // 0.125 survives as long as its rounded text is untouched, while any other text is read as
        // a new number.
        TAbstractionPoint& Point = *Points.Items(I);
        // A cell that still shows the stored factor keeps it unrounded.
        const Double Value = Grid.Cells(ColFactor, I + 1) == Format(FactorFormat, {Point.ADF()})
                                 ? Point.ADF()
                                 : Grid.Floats(ColFactor, I + 1);
        // NaN passes neither range comparison and is tested separately; 0 and 1 are valid.
        if (std::isnan(Value) || Value < 0 || Value > 1) {
            // The page has to be in front before the editor can open in its grid, and the acreage
            // group must follow the page change.
            pagPages()->SetActivePage(tabADF());
            pagPagesChange(this);
            Grid.EditCell(ColFactor, I + 1);
            ShowError(RangeMessage);
            // The box took the keyboard and closed the editor.
            Grid.EditCell(ColFactor, I + 1);
            return false;
        }
        Point.SetADF(Value);
    }
    return true;
}

// Only checks and leads the user to the refused cell; the shares are stored later by
// SaveToProject.
bool TfrmRefinements::CheckMarketShares() {
    if (fraRCA1()->CheckInputMarketShare(*FProject)) return true;
    pagPages()->SetActivePage(tabRCA());
    pagPagesChange(this);
    // The refused cell is current; its editor opens once its page shows.
    TVarErozidOvur& Grid = *fraRCA1()->grdAbsPoints1();
    // The frame made the refused cell current, so its position is noted before the message box and
    // used again to reopen the editor.
    const Integer Col = Grid.Col(), Row = Grid.Row();
    Grid.EditCell(Col, Row);
    ShowError(RangeMessage);
    // The box took the keyboard and closed the editor.
    Grid.EditCell(Col, Row);
    return false;
}

// The order matters: both checks must pass before the shares are stored, and the project is saved
// after both grids have been written to it. A failed check or save returns early and keeps the
// window open.
void TfrmRefinements::btnCloseClick(TObject*) {
    if (!SaveDilutionFactors()) return;
    if (!CheckMarketShares()) return;
    fraRCA1()->SaveToProject(*FProject);
    try {
        dmDataObjects->SaveProject(*FProject);
    } catch (const Exception& E) {
        // The window stays open with what was typed; nothing was stored.
        ShowError(u"Cannot save the refinements of project " + FProject->Name() + u": " + E.Message());
        return;
    }
    // Reached only after a successful save, so mrOk tells the caller that the project was stored.
    SetModalResult(mrOk);
}
