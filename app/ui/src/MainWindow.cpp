/*
 * Runs the program's main window, from start-up through its buttons and menu to shutdown.
 * FormCreate sets up the registry singleton, the paths and the link to VORN; the first FormShow
 * then initialises the database and offers unsaved values of the last session. A failure in either
 * step shows an error and ends the application. The buttons open the other windows, and a project
 * ID coming back from the wizard or from the recovered values leads on to the project list.
 * FormDestroy takes down the singletons.
 */
#include "ui/MainWindow.h"

#include "OddsAndEnds/VANDRELRegistry.h"
#include "VORN/VORNInterface.h"
#include "core/DataModule.h"
#include "core/Folders.h"
#include "core/UserInteraction.h"
#include "graphics/Canvas.h"
#include "graphics/Graphic.h"
#include "os/FileUtils.h"
#include "os/Shell.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Format.h"
#include "rtl/FormatSettings.h"
#include "ui/About.h"
#include "ui/ProjectList.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "ui/UnsavedChanges.h"
#include "ui/UserWizard.h"
#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/PageControl.h"
#include "vcl/StdCtrls.h"

#include "ui/MapsIntake.h"
#include "ui/InfoSurfaceAreas.h"
#include "ui/CropGroupingInfo.h"
#include "ui/MapD3Scenario.h"

#include <memory>

// Shared pointer to the main window, null until it is set elsewhere.
TfrmMain* frmMain = nullptr;

const THelpLinks& HelpLinks() {
    // Built on the first call and kept, so the program's data folder is read once. The path gets
    // no separator here, so GetProgramDataDir has to end with one.
    static const String Manual = u"file://" + GetProgramDataDir() + u"README.md";
    // The entries are matched to the fields of THelpLinks by position, so a new or moved field
    // there needs the same change here. Several entries share the local manual.
    static const THelpLinks Links{
        Manual, Manual, Manual, u"https://esdac.jrc.ec.europa.eu/projects/surface-water", Manual,
    };
    return Links;
}

namespace {

// Packs red into the lowest byte: (230, 160, 0) gives 0x00A0E6.
TColor RGBColor(Integer R, Integer G, Integer B) { return TColor(R | (G << 8) | (B << 16)); }

// The speed buttons' glyphs: 24-pixel pictures of our own, one colour and
// mark per button.
enum class TGlyphMark { Star, List, Door, Map, Area, Crops, Ditch };

// The coordinates below are written for a 24-pixel square and do not scale; a different S needs
// new shapes. The caller owns the returned bitmap.
std::unique_ptr<TBitmap> DrawGlyph(TGlyphMark Mark, TColor Colour) {
    constexpr Integer S = 24;
    auto Glyph = std::make_unique<TBitmap>();
    Glyph->SetSize(S, S);
    TCanvas* C = Glyph->Canvas();
    // The background takes the button face colour, so the mark seems to lie directly on the
    // button.
    C->Brush()->SetColor(clBtnFace);
    C->FillRect({0, 0, S, S});
    // Pen and brush get the same colour, so outlines and fillings of the shapes merge; a case that
    // needs a second colour changes the brush after its main shape.
    C->Pen()->SetColor(Colour);
    C->Brush()->SetColor(Colour);
    switch (Mark) {
    case TGlyphMark::Star:
        C->Polygon({{12, 1}, {15, 9}, {23, 9}, {17, 14}, {19, 22}, {12, 17}, {5, 22}, {7, 14}, {1, 9}, {9, 9}});
        break;
    case TGlyphMark::List:
        // Three bars, 4 pixels high with 3 pixels between them: 3 to 7, 10 to 14 and 17 to 21.
        for (Integer Y : {3, 10, 17})
            C->FillRect({3, Y, 21, Y + 4});
        break;
    case TGlyphMark::Door:
        C->FillRect({5, 2, 17, 22});
        C->Brush()->SetColor(clWhite);
        C->FillRect({13, 11, 15, 13});
        break;
    case TGlyphMark::Map:
        C->Polygon({{2, 5}, {8, 2}, {16, 5}, {22, 2}, {22, 19}, {16, 22}, {8, 19}, {2, 22}});
        break;
    case TGlyphMark::Area:
        C->Rectangle(2, 2, 22, 22);
        // The white inner square leaves a coloured frame 4 pixels wide.
        C->Brush()->SetColor(clWhite);
        C->FillRect({6, 6, 18, 18});
        break;
    case TGlyphMark::Crops:
        // Each X is a stem 2 pixels wide with an ellipse 6 pixels wide centred on it. For X = 18
        // the ellipse reaches from 16 to 22, still inside the picture.
        for (Integer X : {4, 11, 18}) {
            C->FillRect({X, 8, X + 2, 22});
            C->Ellipse(X - 2, 2, X + 4, 10);
        }
        break;
    case TGlyphMark::Ditch:
        C->Polygon({{1, 6}, {23, 6}, {16, 20}, {8, 20}});
        break;
    }
    return Glyph;
}

// The answer of the box is not used; the callers terminate the application whichever button closes
// it.
void ShowStartError(const String& Text, TMsgDlgButtons Buttons) { MessageDlg(Text, mtError, Buttons, 0); }

} // namespace

const TClassInfo& TfrmMain::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TfrmMain, TForm>()
                                       .Method(u"FormCreate", &TfrmMain::FormCreate)
                                       .Method(u"FormShow", &TfrmMain::FormShow)
                                       .Method(u"FormActivate", &TfrmMain::FormActivate)
                                       .Method(u"FormDestroy", &TfrmMain::FormDestroy)
                                       .Method(u"btnUserWizardClick", &TfrmMain::btnUserWizardClick)
                                       .Method(u"btnProjectsClick", &TfrmMain::btnProjectsClick)
                                       .Method(u"btnExitClick", &TfrmMain::btnExitClick)
                                       .Method(u"btmMapsClick", &TfrmMain::btmMapsClick)
                                       .Method(u"btnAbstractInfoClick", &TfrmMain::btnAbstractInfoClick)
                                       .Method(u"btnCropGroupingClick", &TfrmMain::btnCropGroupingClick)
                                       .Method(u"btnMapD3Click", &TfrmMain::btnMapD3Click)
                                       .Method(u"UserManualClick", &TfrmMain::UserManualClick)
                                       .Method(u"Emailadress1Click", &TfrmMain::Emailadress1Click)
                                       .Method(u"VANDRELwebsite1Click", &TfrmMain::VANDRELwebsite1Click)
                                       .Method(u"FOCUSwebsite1Click", &TfrmMain::FOCUSwebsite1Click)
                                       .Method(u"TRAVOwebsite1Click", &TfrmMain::TRAVOwebsite1Click)
                                       .Method(u"About1Click", &TfrmMain::About1Click)
                                       .Build();
    return Info;
}

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TPageControl* TfrmMain::PageControl1() const { return LayoutPart<TPageControl>(this, u"PageControl1"); }
TLabel* TfrmMain::lblScaleFactor() const { return LayoutPart<TLabel>(this, u"lblScaleFactor"); }
TSpeedButton* TfrmMain::btnUserWizard() const { return LayoutPart<TSpeedButton>(this, u"btnUserWizard"); }
TSpeedButton* TfrmMain::btnProjects() const { return LayoutPart<TSpeedButton>(this, u"btnProjects"); }
TSpeedButton* TfrmMain::btnExit() const { return LayoutPart<TSpeedButton>(this, u"btnExit"); }
TSpeedButton* TfrmMain::btmMaps() const { return LayoutPart<TSpeedButton>(this, u"btmMaps"); }
TSpeedButton* TfrmMain::btnAbstractInfo() const { return LayoutPart<TSpeedButton>(this, u"btnAbstractInfo"); }
TSpeedButton* TfrmMain::btnCropGrouping() const { return LayoutPart<TSpeedButton>(this, u"btnCropGrouping"); }
TSpeedButton* TfrmMain::btnMapD3() const { return LayoutPart<TSpeedButton>(this, u"btnMapD3"); }
TMainMenu* TfrmMain::MainMenu1() const { return LayoutPart<TMainMenu>(this, u"MainMenu1"); }

void TfrmMain::Loaded() {
    TForm::Loaded();
    SetCaption(String(ApplicationTitle) + u" - " + ProgramPurpose);
    // Pairs each speed button with its mark and colour; a further button needs an entry here to
    // get a glyph.
    const std::tuple<TSpeedButton*, TGlyphMark, TColor> Glyphs[] = {
        {btnUserWizard(), TGlyphMark::Star, RGBColor(230, 160, 0)},
        {btnProjects(), TGlyphMark::List, RGBColor(0, 91, 145)},
        {btnExit(), TGlyphMark::Door, RGBColor(150, 60, 40)},
        {btmMaps(), TGlyphMark::Map, RGBColor(40, 130, 70)},
        {btnAbstractInfo(), TGlyphMark::Area, RGBColor(0, 120, 170)},
        {btnCropGrouping(), TGlyphMark::Crops, RGBColor(90, 140, 30)},
        {btnMapD3(), TGlyphMark::Ditch, RGBColor(60, 100, 190)},
    };
    // The drawn bitmap lives only until the end of the assignment statement, so SetGlyph must not
    // be changed to keep the bare pointer.
    for (const auto& [Button, Mark, Colour] : Glyphs)
        Button->SetGlyph(DrawGlyph(Mark, Colour).get());
}

void TfrmMain::FormCreate(TObject*) {
    // Help requests are answered as handled: the program has no help system.
    Application->OnHelp = [](Word, NativeInt, bool& CallHelp) {
        CallHelp = false;
        return true;
    };
    // Null marks that there is no link to VORN yet; FormDestroy relies on this to know whether
    // there is one to take down.
    FVORN = nullptr;
    Application->SetTitle(ApplicationTitle);
    TVANDRELRegistry::CreateSingleton(ProgramKeyName);
    GetDataPath();
    MeasureScaleFactor(*lblScaleFactor());
    // The projects folder is created on the first start, when it does not exist yet.
    if (!DirectoryExists(GetProjectsDir())) CreateDir(GetProjectsDir());
    try {
        FVORN = &ConnectSubstanceTool();
        // Read inside the try block, so a failure here counts as a failed connection too. FVORN is
        // already set by then, and FormDestroy still takes the singleton down.
        FVORNChecksumName = FVORN->ChecksumName();
    } catch (...) {
        // The library's own text is no help to the user here.
        FConnectFailed = true;
        ShowStartError(Format(u"%s cannot start. Reason :\r\r%s", {ApplicationTitle, u"Failed to connect to VORN."}),
                       TMsgDlgButtons{mbOK});
        Application->Terminate();
    }
}

// Creates the VORN singleton and tells it the model versions, raising when either cannot be done.
// The exception texts do not reach the user by way of FormCreate, which shows a reason of its own.
TVORNInterface& TfrmMain::ConnectSubstanceTool() {
    // The singleton must not exist yet: this method is meant to run once per program run.
    if (TVORNInterface::Created()) throw Exception(u"Internal error DF10C6A9-91E1-48E1-8402-703FFAA2B612");
    // VORN is given the decimal separator in use as a text of one character, so FormatSettings has
    // to be settled before this call.
    TVORNInterface::CreateSingleton(String(1, FormatSettings.DecimalSeparator));
    TVORNInterface& Bridge = TVORNInterface::GetSingleton();
    if (!Bridge.SetModelVersions(ModelVersions))
        throw Exception(Format(u"Warning : Failed to initialize VORN with modelversion %s", {ModelVersions}));
    return Bridge;
}

void TfrmMain::FormShow(TObject*) {
    // The first page comes up at each showing; everything after the next test happens only once.
    PageControl1()->SetActivePageIndex(0);
    if (FShownOnce) return;
    // Set before the work starts, so a later showing does not repeat it, even when initialising
    // failed.
    FShownOnce = true;
    // A program that is ending without its substance library asks for no
    // database file.
    if (FConnectFailed || !dmDataObjects) return;
    try {
        // The database has to be open before the unsaved values can be offered, since those are
        // put back into a window on a stored project or into the wizard.
        dmDataObjects->Initialise();
    } catch (const Exception& E) {
        ShowStartError(Format(u"Could not start %s: %s", {ProgramPurpose, E.Message()}), TMsgDlgButtons{mbAbort});
        Application->Terminate();
        // Leaves at once, as the offer of unsaved values needs the database that has just failed
        // to open.
        return;
    }
    // Before anything else: values the last session ended on unsaved.
    if (const Integer ProjectID = OfferUnsavedChanges(this); ProjectID > 0) ShowProjectList(ProjectID);
}

void TfrmMain::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmMain::FormDestroy(TObject*) {
    // Both singletons are taken down only if they were set up, so this also works after a start
    // that broke off early.
    if (TVANDRELRegistry::Created()) TVANDRELRegistry::DestroySingleton();
    if (FVORN) {
        TVORNInterface::DestroySingleton();
        // Cleared because the object behind the pointer is gone.
        FVORN = nullptr;
    }
}

void TfrmMain::btnUserWizardClick(TObject*) {
    // The projects table is opened before the wizard starts, as it is before the plain project
    // list.
    dmDataObjects->OpenProjectsTable();
    const Integer ProjectID = TfrmUserWizard::Execute();
    // The wizard gives -1 when it is left without Finish, and then no list opens. After Finish the
    // list opens with the new project's ID.
    if (ProjectID > 0) ShowProjectList(ProjectID);
}

void TfrmMain::btnProjectsClick(TObject*) {
    dmDataObjects->OpenProjectsTable();
    // No project is singled out here, hence -1 in place of an ID.
    ShowProjectList(-1);
}

void TfrmMain::btnExitClick(TObject*) { Close(); }

void TfrmMain::btmMapsClick(TObject*) {
    TfrmMapsIntake::Execute();
}

void TfrmMain::btnAbstractInfoClick(TObject*) {
    TfrmInfoSurfaceAreas::Execute();
}

void TfrmMain::btnCropGroupingClick(TObject*) {
    TfrmCropGroupingInfo::Execute();
}

void TfrmMain::btnMapD3Click(TObject*) {
    TfrmMapD3Scenario::Execute();
}

void TfrmMain::OpenDocument(const String& Link) {
    // A link that cannot be opened is reported to the user with its text and raises nothing here.
    if (!os::ShellOpen(Link)) ::ShowError(u"Cannot open " + Link);
}

void TfrmMain::HideSplash() {
    // Can be called repeatedly: once the splash window is gone the pointer is null and nothing
    // happens.
    if (!frmSplash) return;
    // The timer is stopped before the window is released, so it does not fire for a window on its
    // way out.
    frmSplash->SetTimerEnabled(false);
    frmSplash->Release();
    // Cleared at once, so no other code reaches the released window through the shared pointer.
    frmSplash = nullptr;
}

void TfrmMain::UserManualClick(TObject*) { OpenDocument(HelpLinks().UserManual); }
void TfrmMain::Emailadress1Click(TObject*) { OpenDocument(HelpLinks().SupportMail); }
void TfrmMain::VANDRELwebsite1Click(TObject*) { OpenDocument(HelpLinks().ProductSite); }
void TfrmMain::FOCUSwebsite1Click(TObject*) { OpenDocument(HelpLinks().FocusSite); }
void TfrmMain::TRAVOwebsite1Click(TObject*) { OpenDocument(HelpLinks().ScenarioToolSite); }
void TfrmMain::About1Click(TObject*) { ShowAbout(); }

void TfrmMain::ShowAbout() { TfrmAbout::ShowAbout(); }
