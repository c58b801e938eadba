/*
 * Shows the calculated concentration for each abstraction point of a project, read from the
 * summary file in the project's folder, and offers that file in a plain text viewer. AssignProject
 * stores the project, insists that the file exists and then fills the grid. Engine failures and
 * the remark on Kom are reported during the fill. The viewer is a separate modal form that is
 * created and freed for each use.
 */
#include "ui/Results.h"

#include "core/Project.h"
#include "core/ProjectDataModule.h"
#include "core/UserInteraction.h"
#include "grid/VarErozidOvur.h"
#include "os/FileUtils.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"
#include "ui/ProjectSummary.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/Dialogs.h"
#include "vcl/GroupBox.h"
#include "vcl/RichEdit.h"
#include "vcl/StdCtrls.h"

#include <algorithm>

const TClassInfo& TfrmResults::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfrmResults, TForm>()
                                       .Method(u"FormActivate", &TfrmResults::FormActivate)
                                       .Method(u"btnShowReportClick", &TfrmResults::btnShowReportClick)
                                       .Method(u"btnKOMwarningClick", &TfrmResults::btnKOMwarningClick)
                                       .Method(u"btnCloseClick", &TfrmResults::btnCloseClick)
                                       .Build();
    return Info;
}

TfrmResults::TfrmResults(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

void TfrmResults::Loaded() {
    TForm::Loaded();
    fraProjectSummary1()->GroupBox1()->SetCaption(u" VANDREL project: ");
    TVarErozidOvur* Grid = grdAbsPoints();
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(0);
    Grid->SetDefaultRowHeight(21);
    TGridOptions Options = Grid->Options();
    // Cells can be selected as a range but not edited, as the grid only displays results.
    Options.Include(goRangeSelect);
    Options.Exclude(goEditing);
    Grid->SetOptions(Options);
}

TfraProjectSummary* TfrmResults::fraProjectSummary1() const {
    return LayoutPart<TfraProjectSummary>(this, u"fraProjectSummary1");
}
TVarErozidOvur* TfrmResults::grdAbsPoints() const { return LayoutPart<TVarErozidOvur>(this, u"grdAbsPoints"); }
TButton* TfrmResults::btnShowReport() const { return LayoutPart<TButton>(this, u"btnShowReport"); }
TButton* TfrmResults::btnKOMwarning() const { return LayoutPart<TButton>(this, u"btnKOMwarning"); }
TButton* TfrmResults::btnClose() const { return LayoutPart<TButton>(this, u"btnClose"); }

// No separator is added, so Path() has to end with one.
String TfrmResults::SummaryFile() const { return FProject->Path() + u"Summary.out"; }

// A missing summary file raises an exception before the grid is touched, so the caller has to be
// ready for it. The project and its summary frame are already set by then.
void TfrmResults::AssignProject(TDWProject* AProject) {
    FProject = AProject;
    fraProjectSummary1()->AssignProject(*FProject);
    if (!FileExists(SummaryFile())) throw Exception(u"File not found: " + SummaryFile());
    ShowAll();
}

void TfrmResults::ShowAll() {
    TAbstractionPoints& Points = *FProject->AbstractionPoints();
    TVarErozidOvur* Grid = grdAbsPoints();
    // N is fixed when the project database opens; a project that holds
    // fewer points shows only those it has.
    const Integer N = std::min(NumberOfAbstractionPoints(), Points.Count());
    // Two rows are added to the points: the header and a blank row that sets the last point apart.
    Grid->SetRowCount(N + 2);
    // Must come before the stop state, the Kom remark and the values are read below, since it
    // loads them from the file. After a stopped run the message is shown and the grid is still
    // filled.
    Points.ReadResults(SummaryFile());
    // A run the engine stopped has no values to show: say why.
    if (Points.RunStopped()) ::ShowError(CalculationFailedText(Points.EngineMessages()));
    Grid->SetColCount(2);
    Grid->SetColWidths(0, ScaledWidth(200));
    Grid->SetColWidths(1, ScaledWidth(190));
    // The value column fills the grid: no horizontal scrolling takes the
    // point names out of view.
    Grid->ColumnSize()->SetStretchColumn(1);
    Grid->ColumnSize()->SetStretch(true);
    TStringList Header;
    // The quotes keep each title whole, including its inner and leading spaces, when the comma
    // text is split into two strings.
    Header.SetCommaText(u"\"Abstraction Point\",\"  PEC_Tier I (\u00B5g/L)\"");
    Grid->SetCells(0, 0, Header.Strings(0));
    Grid->SetCells(1, 0, Header.Strings(1));
    const bool Remark = !Points.Kom_comment().empty();
    // The warning appears once during the fill; the button stays visible so that the user can read
    // it again.
    btnKOMwarning()->SetVisible(Remark);
    if (Remark) ShowKomWarning();
    auto ShowPoint = [&](Integer Row, Integer Index) {
        const TAbstractionPoint* Point = Points.Items(Index);
        Grid->SetCells(0, Row, Point->Caption());
        // Pads the value on the left to 18 characters: a text of 5 characters gets 13 spaces in
        // front.
        Grid->SetCells(1, Row, Format(u"%18s", {Point->PEC_Tier1()}));
    };
    // Places every point but the last. With N = 4 the grid has 6 rows: points 0 to 2 go to rows 1
    // to 3, row 4 is blank and point 3 goes to row 5.
    for (Integer Row = 1; Row < N; ++Row)
        ShowPoint(Row, Row - 1);
    // Without points there is no last one, and N - 1 would be an index of -1. With a single point
    // the loop above does nothing, row 1 is blank and the point stands in row 2.
    if (N > 0) {
        Grid->SetCells(0, N, u"");
        Grid->SetCells(1, N, u"");
        ShowPoint(N + 1, N - 1);
    }
}

String CalculationFailedText(const String& EngineMessages) {
    return u"Calculation failed\r\n\r\n" + EngineMessages;
}

String TfrmResults::KomWarningText() {
    return u"For this project, the current Tier1 calculation method does not result in realistic PEC-Tier1 values.\r\n"
           u"Therefore, they have been replaced by \u201C< calculated value \u00B5g/L\u201D.\r\n"
           u"\r\n"
           u"The reason is that the Tier1 calculation method does not account for sorption of mass entered by\r\n"
           u"spray drift deposition. Therefore, for the current substance, with a Kom greater than 10 000 L/kg,\r\n"
           u"this artefact results in unrealistically high values of the calculated PEC-Tier1 (thus the \u201C<\u201D "
           u"sign).\r\n"
           u"\r\n"
           u"Based upon calculations reported in Appendix 9 of the VANDREL user manual (Ter Molsvik et al., "
           u"2010),\r\n"
           u"we suggest dividing the calculated values by a factor of 5.";
}

void TfrmResults::ShowKomWarning() { ::ShowWarning(KomWarningText()); }

void TfrmResults::FormActivate(TObject*) {
    AutoScrollOff(*this);
    // Now that the grid shows its scroll bar, the value column fills what is
    // left of its client width.
    grdAbsPoints()->ApplyColumnStretch(1, -1);
}

// The file is looked up again because it may have been removed since the form was filled; in that
// case the click does nothing.
void TfrmResults::btnShowReportClick(TObject*) {
    if (FProject && FileExists(SummaryFile())) ViewTextFile(SummaryFile());
}

void TfrmResults::btnKOMwarningClick(TObject*) { ShowKomWarning(); }

void TfrmResults::btnCloseClick(TObject*) { Close(); }

// ---- the file viewer

void ViewTextFile(const String& FileName) {
    // Created without an owner, so nothing else frees the form. It is freed after the modal loop
    // ends and also when loading or showing throws, before the exception goes on to the caller.
    auto* Viewer = Create<TfrmFileView>(nullptr);
    try {
        Viewer->setFileName(FileName);
        Viewer->ShowModal();
    } catch (...) {
        Free(Viewer);
        throw;
    }
    Free(Viewer);
}

const TClassInfo& TfrmFileView::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfrmFileView, TForm>()
                                       .Method(u"FormActivate", &TfrmFileView::FormActivate)
                                       .Build();
    return Info;
}

TfrmFileView::TfrmFileView(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TRichEdit* TfrmFileView::reFile() const { return LayoutPart<TRichEdit>(this, u"reFile"); }

// Either shows the whole file or leaves the viewer empty with a neutral caption. A missing file is
// reported but does not throw, so ViewTextFile still opens the empty window.
void TfrmFileView::setFileName(const String& FileName) {
    if (FileExists(FileName)) {
        SetCaption(FileName);
        TStringList Lines;
        Lines.LoadFromFile(FileName);
        // Set before the text goes in, so that a file with rich text codes is shown as it is
        // written.
        reFile()->SetPlainText(true);
        reFile()->Lines()->Assign(&Lines);
        // Recorded after loading, so a read that throws does not leave the name of a file that was
        // never shown.
        FViewFileName = FileName;
    } else {
        UserInteraction().ShowMessage(u"File: \"" + FileName + u"\" not found");
        FViewFileName.clear();
        reFile()->Lines()->Clear();
        SetCaption(u"File Viewer");
    }
}

void TfrmFileView::FormActivate(TObject*) { AutoScrollOff(*this); }
