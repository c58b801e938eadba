/*
 * Shows maps in a modal window: one picture that a click switches between fitted and natural size,
 * and another that follows a drop-down of areas. LoadMaps fills the list and the pictures before
 * the window is visible, and FormShow then sets the layout. Choosing an area runs LoadAreaMap and
 * then ShowArea, which puts a second picture beside the first for one of the areas. The position
 * in the list is the key to all this: it picks the file and decides the layout.
 */
#include "ui/MapsIntake.h"

#include "core/Folders.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "rtl/StringList.h"
#include "ui/UiGlobals.h"
#include "ui/UiLayouts.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Image.h"
#include "vcl/PageControl.h"
#include "vcl/ScrollBox.h"
#include "vcl/StdCtrls.h"
#include "windowing/Input.h"

TfrmMapsIntake* frmMapsIntake = nullptr;

namespace {

// The area whose map has its sub-area, Bommelerwaard, beside it.
constexpr Integer AreaWithSubarea = 1;

} // namespace

const TClassInfo& TfrmMapsIntake::StaticClassInfo() {
    using C = TfrmMapsIntake;
    static const TClassInfo Info = TClassBuilder<C, TForm>()
                                       .Method(u"FormShow", &C::FormShow)
                                       .Method(u"FormActivate", &C::FormActivate)
                                       .Method(u"FormResize", &C::FormResize)
                                       .Method(u"FormKeyDown", &C::FormKeyDown)
                                       .Method(u"cmbIntakePointsChange", &C::cmbIntakePointsChange)
                                       .Method(u"imgAbstractionPointsClick", &C::imgAbstractionPointsClick)
                                       .Build();
    return Info;
}

TfrmMapsIntake::TfrmMapsIntake(TComponent* AOwner) : TForm(AOwner) { RegisterUiClasses(); }

TPageControl* TfrmMapsIntake::pagPages() const { return LayoutPart<TPageControl>(this, u"pagPages"); }
TScrollBox* TfrmMapsIntake::sbAbstractionPoints() const {
    return LayoutPart<TScrollBox>(this, u"sbAbstractionPoints");
}
TImage* TfrmMapsIntake::imgAbstractionPoints() const { return LayoutPart<TImage>(this, u"imgAbstractionPoints"); }
TTabSheet* TfrmMapsIntake::tabIntakeAreas() const { return LayoutPart<TTabSheet>(this, u"tabIntakeAreas"); }
TPanel* TfrmMapsIntake::pnlArea() const { return LayoutPart<TPanel>(this, u"pnlArea"); }
TComboBox* TfrmMapsIntake::cmbIntakePoints() const { return LayoutPart<TComboBox>(this, u"cmbIntakePoints"); }
TImage* TfrmMapsIntake::imgIntakeArea() const { return LayoutPart<TImage>(this, u"imgIntakeArea"); }
TPanel* TfrmMapsIntake::pnlSpacer() const { return LayoutPart<TPanel>(this, u"pnlSpacer"); }
TImage* TfrmMapsIntake::imgSubarea() const { return LayoutPart<TImage>(this, u"imgSubarea"); }

void TfrmMapsIntake::Execute() {
    TOwnedForm<TfrmMapsIntake> Form(Create<TfrmMapsIntake>(nullptr));
    // Read before the window shows: a picture error raised while it shows
    // would be reported and the window would open empty.
    Form->LoadMaps();
    Form->ShowModal();
}

void TfrmMapsIntake::LoadMaps() {
    TStrings& Areas = *cmbIntakePoints()->Items();
    Areas.Clear();
    // The order of these entries is fixed by two other places: entry 0 makes LoadAreaMap read
    // IntakeAreasMap1.jpg, and entry 1 is AreaWithSubarea, the one laid out with two pictures.
    // Moving an entry means renumbering the files and that constant as well.
    for (const Char* Area : {u"Enschede/Twentekanaal, Heel, Nieuwegein, De Punt",
                             u"Andijk, Brakel and Bommelerwaard (subarea of Brakel)", u"Scheelhoek",
                             u"Nieuwersluis/Amsterdam-Rijn Kanaal, Petrusplaat"})
        Areas.Add(Area);
    // LoadAreaMap below reads the selection, so an item must be selected first; with none, index
    // -1 would ask for IntakeAreasMap0.jpg.
    cmbIntakePoints()->SetItemIndex(0);
    imgAbstractionPoints()->Picture()->LoadFromFile(GetResourcesDir() + u"AbstractionPointsMap.jpg");
    imgSubarea()->Picture()->LoadFromFile(GetResourcesDir() + u"IntakeAreasMap2a.jpg");
    LoadAreaMap();
}

void TfrmMapsIntake::FormShow(TObject*) {
    pagPages()->SetActivePageIndex(0);
    FitAbstractionPointsMap();
    ShowArea();
}

void TfrmMapsIntake::FormActivate(TObject*) { AutoScrollOff(*this); }

void TfrmMapsIntake::FormResize(TObject*) {
    // For the other areas the picture is client-aligned and follows the window unaided; only the
    // pair has bounds that are worked out by hand.
    if (cmbIntakePoints()->ItemIndex() == AreaWithSubarea) ArrangeSubareaImages();
}

void TfrmMapsIntake::FormKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key != winapi::VK_ESCAPE) return;
    Key = 0;
    Close();
}

void TfrmMapsIntake::FitAbstractionPointsMap() {
    TImage& Map = *imgAbstractionPoints();
    FZoomed = false;
    // Auto-size goes off before the bounds change, as it would hold the control at the picture's
    // natural size.
    Map.SetAutoSize(false);
    // Shrunk first, so the scroll box drops the natural size's scroll range.
    Map.SetAlign(alNone);
    Map.SetBounds(0, 0, 0, 0);
    sbAbstractionPoints()->Realign();
    Map.SetAlign(alClient);
    Map.SetStretch(true);
    Map.SetProportional(true);
    Map.SetCenter(true);
    Map.SetHint(u"Click to zoom");
}

void TfrmMapsIntake::imgAbstractionPointsClick(TObject*) {
    if (FZoomed) {
        FitAbstractionPointsMap();
        return;
    }
    TImage& Map = *imgAbstractionPoints();
    FZoomed = true;
    // Alignment is dropped before the natural size is set, since a client-aligned control would be
    // pulled back to the size of the scroll box. Once larger than the box, the picture can be
    // scrolled.
    Map.SetAlign(alNone);
    Map.SetStretch(false);
    Map.SetProportional(false);
    Map.SetCenter(false);
    Map.SetBounds(0, 0, Map.Picture()->Width(), Map.Picture()->Height());
    Map.SetAutoSize(true);
    Map.SetHint(u"Click to go back");
}

void TfrmMapsIntake::cmbIntakePointsChange(TObject*) {
    LoadAreaMap();
    ShowArea();
}

void TfrmMapsIntake::LoadAreaMap() {
    const Integer Index = cmbIntakePoints()->ItemIndex();
    imgIntakeArea()->Picture()->LoadFromFile(GetResourcesDir() + u"IntakeAreasMap" + IntToStr(Index + 1) + u".jpg");
}

void TfrmMapsIntake::ShowArea() {
    const bool Subarea = cmbIntakePoints()->ItemIndex() == AreaWithSubarea;
    pnlSpacer()->SetVisible(Subarea);
    imgSubarea()->SetVisible(Subarea);
    if (Subarea) {
        // Client alignment would override the bounds that ArrangeSubareaImages sets, so it is
        // released first. The other branch restores it when a single picture is shown again.
        imgIntakeArea()->SetAlign(alNone);
        ArrangeSubareaImages();
    } else {
        imgIntakeArea()->SetAlign(alClient);
    }
}

void TfrmMapsIntake::ArrangeSubareaImages() {
    if (cmbIntakePoints()->ItemIndex() != AreaWithSubarea) return;
    const TTabSheet& Page = *tabIntakeAreas();
    // Both pictures get the same width, with 20 kept free between them. On a page 820 wide W is
    // (820 - 20) / 2 = 400: the first picture covers 0 to 400, the spacer starts at 400, and the
    // second picture starts where the spacer ends. The pair fills the page exactly when the spacer
    // is 20 wide.
    const Integer W = Integer(Round((Page.ClientWidth() - 20) / 2.0));
    const Integer Top = pnlArea()->Top() + pnlArea()->Height();
    // A page that ends above the panel's lower edge gives height 0 instead of a negative one: with
    // Top 60 and a client height of 40, -20 becomes 0.
    const Integer H = std::max<Integer>(Page.ClientHeight() - Top, 0);
    imgIntakeArea()->SetBounds(0, Top, W, H);
    pnlSpacer()->SetBounds(W, Top, pnlSpacer()->Width(), H);
    imgSubarea()->SetBounds(W + pnlSpacer()->Width(), Top, W, H);
}
