/*
 * Implements a drop-down whose pop-up hosts one of four colour panels: a list of named colours, a
 * discrete palette, a colour cube or a spectrum. PrepareStyle makes the panel for the current
 * style on demand, hides the others, loads the selected colour into it and binds its pick
 * callback. A pick comes back through a handler that writes FSelectedColor and FItemIndex, raises
 * OnSelect and closes the pop-up. The colour and index held at opening are kept aside, and
 * SettleDropUpValue brings them back on cancel. The panels live inside the pop-up form, so their
 * pointers are null until the form exists and again after it is destroyed.
 */
#include "dropdown/KelColorPickerDropDown.h"

#include "graphics/Colors.h"
#include "graphics/GdiText.h"
#include "gridbase/MarkupRenderer.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

#include <algorithm>
#include "windowing/SystemMetrics.h"
#include "DropDownScopes.h"

using namespace winapi;

namespace {

// TColor keeps red in the lowest byte and blue in the third. For dark orange, 0x008CFF, the three
// helpers give red 255, green 140 and blue 0.
Integer RedOf(TColor C) {
    return C & 0xFF;
}
Integer GreenOf(TColor C) {
    return (C >> 8) & 0xFF;
}
Integer BlueOf(TColor C) {
    return (C >> 16) & 0xFF;
}

// Turns the byte order round, since HTML writes red first: 0x008CFF becomes "#FF8C00". Two digits
// per channel keep the leading zeros. The value must already be plain RGB, because a system colour
// constant would have its index read as a channel.
String HtmlText(TColor C) {
    return u"#" + IntToHex(RedOf(C), 2) + IntToHex(GreenOf(C), 2) + IntToHex(BlueOf(C), 2);
}

} // namespace

// Each name is "clWeb" and the CSS keyword; the values are the CSS ones,
// written 0x00BBGGRR. Aqua and fuchsia appear as cyan and magenta, and each
// grey once.
const TWebColorName WebColorNames[WebColorCount] = {
    {u"clWebSnow", 0xFAFAFF},
    {u"clWebFloralWhite", 0xF0FAFF},
    {u"clWebLavenderBlush", 0xF5F0FF},
    {u"clWebOldLace", 0xE6F5FD},
    {u"clWebIvory", 0xF0FFFF},
    {u"clWebCornSilk", 0xDCF8FF},
    {u"clWebBeige", 0xDCF5F5},
    {u"clWebAntiqueWhite", 0xD7EBFA},
    {u"clWebWheat", 0xB3DEF5},
    {u"clWebAliceBlue", 0xFFF8F0},
    {u"clWebGhostWhite", 0xFFF8F8},
    {u"clWebLavender", 0xFAE6E6},
    {u"clWebSeashell", 0xEEF5FF},
    {u"clWebLightYellow", 0xE0FFFF},
    {u"clWebPapayaWhip", 0xD5EFFF},
    {u"clWebNavajoWhite", 0xADDEFF},
    {u"clWebMoccasin", 0xB5E4FF},
    {u"clWebBurlywood", 0x87B8DE},
    {u"clWebAzure", 0xFFFFF0},
    {u"clWebMintcream", 0xFAFFF5},
    {u"clWebHoneydew", 0xF0FFF0},
    {u"clWebLinen", 0xE6F0FA},
    {u"clWebLemonChiffon", 0xCDFAFF},
    {u"clWebBlanchedAlmond", 0xCDEBFF},
    {u"clWebBisque", 0xC4E4FF},
    {u"clWebPeachPuff", 0xB9DAFF},
    {u"clWebTan", 0x8CB4D2},
    {u"clWebYellow", 0x00FFFF},
    {u"clWebDarkOrange", 0x008CFF},
    {u"clWebRed", 0x0000FF},
    {u"clWebDarkRed", 0x00008B},
    {u"clWebMaroon", 0x000080},
    {u"clWebIndianRed", 0x5C5CCD},
    {u"clWebSalmon", 0x7280FA},
    {u"clWebCoral", 0x507FFF},
    {u"clWebGold", 0x00D7FF},
    {u"clWebTomato", 0x4763FF},
    {u"clWebCrimson", 0x3C14DC},
    {u"clWebBrown", 0x2A2AA5},
    {u"clWebChocolate", 0x1E69D2},
    {u"clWebSandyBrown", 0x60A4F4},
    {u"clWebLightSalmon", 0x7AA0FF},
    {u"clWebLightCoral", 0x8080F0},
    {u"clWebOrange", 0x00A5FF},
    {u"clWebOrangeRed", 0x0045FF},
    {u"clWebFirebrick", 0x2222B2},
    {u"clWebSaddleBrown", 0x13458B},
    {u"clWebSienna", 0x2D52A0},
    {u"clWebPeru", 0x3F85CD},
    {u"clWebDarkSalmon", 0x7A96E9},
    {u"clWebRosyBrown", 0x8F8FBC},
    {u"clWebPaleGoldenrod", 0xAAE8EE},
    {u"clWebLightGoldenrodYellow", 0xD2FAFA},
    {u"clWebOlive", 0x008080},
    {u"clWebForestGreen", 0x228B22},
    {u"clWebGreenYellow", 0x2FFFAD},
    {u"clWebChartreuse", 0x00FF7F},
    {u"clWebLightGreen", 0x90EE90},
    {u"clWebAquamarine", 0xD4FF7F},
    {u"clWebSeaGreen", 0x578B2E},
    {u"clWebGoldenRod", 0x20A5DA},
    {u"clWebKhaki", 0x8CE6F0},
    {u"clWebOliveDrab", 0x238E6B},
    {u"clWebGreen", 0x008000},
    {u"clWebYellowGreen", 0x32CD9A},
    {u"clWebLawnGreen", 0x00FC7C},
    {u"clWebPaleGreen", 0x98FB98},
    {u"clWebMediumAquamarine", 0xAACD66},
    {u"clWebMediumSeaGreen", 0x71B33C},
    {u"clWebDarkGoldenRod", 0x0B86B8},
    {u"clWebDarkKhaki", 0x6BB7BD},
    {u"clWebDarkOliveGreen", 0x2F6B55},
    {u"clWebDarkgreen", 0x006400},
    {u"clWebLimeGreen", 0x32CD32},
    {u"clWebLime", 0x00FF00},
    {u"clWebSpringGreen", 0x7FFF00},
    {u"clWebMediumSpringGreen", 0x9AFA00},
    {u"clWebDarkSeaGreen", 0x8FBC8F},
    {u"clWebLightSeaGreen", 0xAAB220},
    {u"clWebPaleTurquoise", 0xEEEEAF},
    {u"clWebLightCyan", 0xFFFFE0},
    {u"clWebLightBlue", 0xE6D8AD},
    {u"clWebLightSkyBlue", 0xFACE87},
    {u"clWebCornFlowerBlue", 0xED9564},
    {u"clWebDarkBlue", 0x8B0000},
    {u"clWebIndigo", 0x82004B},
    {u"clWebMediumTurquoise", 0xCCD148},
    {u"clWebTurquoise", 0xD0E040},
    {u"clWebCyan", 0xFFFF00},
    {u"clWebPowderBlue", 0xE6E0B0},
    {u"clWebSkyBlue", 0xEBCE87},
    {u"clWebRoyalBlue", 0xE16941},
    {u"clWebMediumBlue", 0xCD0000},
    {u"clWebMidnightBlue", 0x701919},
    {u"clWebDarkTurquoise", 0xD1CE00},
    {u"clWebCadetBlue", 0xA09E5F},
    {u"clWebDarkCyan", 0x8B8B00},
    {u"clWebTeal", 0x808000},
    {u"clWebDeepskyBlue", 0xFFBF00},
    {u"clWebDodgerBlue", 0xFF901E},
    {u"clWebBlue", 0xFF0000},
    {u"clWebNavy", 0x800000},
    {u"clWebDarkViolet", 0xD30094},
    {u"clWebDarkOrchid", 0xCC3299},
    {u"clWebMagenta", 0xFF00FF},
    {u"clWebDarkMagenta", 0x8B008B},
    {u"clWebMediumVioletRed", 0x8515C7},
    {u"clWebPaleVioletRed", 0x9370DB},
    {u"clWebBlueViolet", 0xE22B8A},
    {u"clWebMediumOrchid", 0xD355BA},
    {u"clWebMediumPurple", 0xDB7093},
    {u"clWebPurple", 0x800080},
    {u"clWebDeepPink", 0x9314FF},
    {u"clWebLightPink", 0xC1B6FF},
    {u"clWebViolet", 0xEE82EE},
    {u"clWebOrchid", 0xD670DA},
    {u"clWebPlum", 0xDDA0DD},
    {u"clWebThistle", 0xD8BFD8},
    {u"clWebHotPink", 0xB469FF},
    {u"clWebPink", 0xCBC0FF},
    {u"clWebLightSteelBlue", 0xDEC4B0},
    {u"clWebMediumSlateBlue", 0xEE687B},
    {u"clWebLightSlateGray", 0x998877},
    {u"clWebWhite", 0xFFFFFF},
    {u"clWebLightgrey", 0xD3D3D3},
    {u"clWebGray", 0x808080},
    {u"clWebSteelBlue", 0xB48246},
    {u"clWebSlateBlue", 0xCD5A6A},
    {u"clWebSlateGray", 0x908070},
    {u"clWebWhiteSmoke", 0xF5F5F5},
    {u"clWebSilver", 0xC0C0C0},
    {u"clWebDimGray", 0x696969},
    {u"clWebMistyRose", 0xE1E4FF},
    {u"clWebDarkSlateBlue", 0x8B3D48},
    {u"clWebDarkSlategray", 0x4F4F2F},
    {u"clWebGainsboro", 0xDCDCDC},
    {u"clWebDarkGray", 0xA9A9A9},
    {u"clWebBlack", 0x000000},
};

// Looks for an exact match from the top of the table, so the first entry wins, and falls back to
// the HTML notation for a colour with no name. The result is therefore never empty. Pass a value
// that has been through ColorToRGB, as GetSelectedColorText does, or a system colour will not
// match.
String WebColorText(TColor Color) {
    for (const TWebColorName& Web : WebColorNames)
        if (Web.Color == Color) return Web.Name;
    return HtmlText(Color);
}

// ---- TColorItem(s) ----

const TClassInfo& TColorItem::StaticClassInfo() {
    using C = TColorItem;
    // A function-local static is built on the first call and shared by later ones, so the class
    // description does not depend on the order in which source files are initialised.
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Caption", &C::Caption, &C::SetCaption)
                                       .Property(u"Color", TypeInfo_TColor(), &C::Color, &C::SetColor)
                                       .Default(clNone)
                                       .Property(u"Hint", &C::Hint, &C::SetHint)
                                       .Build();
    return Info;
}

// Tells the owning collection that one of its items changed. The cast gives null for an item
// outside a TColorItems, including one with no collection, and then nobody is told. The setters
// call this after storing the value, so a handler reads the new state.
void TColorItem::Changed() {
    if (auto* Items = dynamic_cast<TColorItems*>(Collection()))
        if (Items->OnChange) Items->OnChange(Items);
}

void TColorItem::SetCaption(const String& Value) {
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

void TColorItem::SetColor(TColor Value) {
    // Writing the colour already held raises no change notification.
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

// Copies from another colour item, or leaves a different source type to the base class. Caption
// and colour go through their setters, so copying an item that differs in both notifies the
// collection twice. The enabled flag and the hint are written straight to the fields and notify
// nobody.
void TColorItem::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TColorItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(Other->FCaption);
    SetColor(Other->FColor);
    FEnabled = Other->FEnabled;
    FHint = Other->FHint;
}

const TClassInfo& TColorItems::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TColorItems, TOwnedCollection>().Build();
    return Info;
}

// The class description handed to the base tells the collection which item type it holds.
TColorItems::TColorItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TColorItem::StaticClassInfo()) {}

// ---- TKelColorPickerDropDown ----

const TClassInfo& TKelColorPickerDropDown::StaticClassInfo() {
    using C = TKelColorPickerDropDown;
    static const TClassInfo Info = WithEditProperties(
        TClassBuilder<C, TKelCustomDropDown>()
            .Property(u"Columns", &C::Columns, &C::SetColumns)
            .Default(1)
            .Property(u"Colors", &C::Colors, &C::SetColors)
            .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex)
            .Default(-1)
            .Property(u"ColorBoxHeight", &C::ColorBoxHeight, &C::SetColorBoxHeight)
            .Default(14)
            .Property(u"ColorBoxWidth", &C::ColorBoxWidth, &C::SetColorBoxWidth)
            .Default(14)
            .Property(u"ColorBoxBorderColor", TypeInfo_TColor(), &C::ColorBoxBorderColor,
                      &C::SetColorBoxBorderColor)
            .Default(TColor(0))
            .Property(u"Layout", &C::Layout, &C::SetLayout)
            .Default(ilCaptionRight)
            .Property(u"ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance)
            .Property(u"ColorValueText", &C::ColorValueText, &C::SetColorValueText)
            .Default(cvtNone)
            .Property(u"ColorSelectionStyle", &C::ColorSelectionStyle, &C::SetColorSelectionStyle)
            .Default(csList)
            .Property(u"ShowText", &C::ShowText, &C::SetShowText)
            .Default(true)
            .Build(),
        {false, 0, 200, 0xFFFFFF}, true);
    return Info;
}

TKelColorPickerDropDown::TKelColorPickerDropDown(TComponent* AOwner)
    : TKelCustomDropDown(AOwner), FColors(std::make_unique<TColorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)) {
    // A changed list shows when the pop-up's list is rebuilt.
    FColors->OnChange = [](TObject*) {};
    // With the inner editor off, the control paints its own face, and PaintSelectedColor shows the
    // highlight colours while it has the focus.
    FEditorEnabled = false;
    FDropDownEnabled = true;
    // A positive height counts as fixed: AdaptDropDownSize fits the list's height to its items
    // only when this is zero or less.
    FDropDownHeight = 200;
    // While header and footer are hidden, SizePopupToPanel adds no height for them.
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    CreateListKeyTimer();
    SetCursor(crArrow);
}

// The timer, the list and the panels are owned components, freed with the
// others.
TKelColorPickerDropDown::~TKelColorPickerDropDown() = default;

// Replaces the whole list with the sixteen basic colours; whatever was in it is lost. FItemIndex
// and FSelectedColor are not touched, so an index set earlier now refers to the new entries.
void TKelColorPickerDropDown::AddDefaultColors() {
    static constexpr struct {
        const char16_t* Caption;
        TColor Color;
    } Defaults[] = {
        {u"Black", 0x000000},  {u"Maroon", 0x000080},  {u"Green", 0x008000}, {u"Olive", 0x008080},
        {u"Navy", 0x800000},   {u"Purple", 0x800080},  {u"Teal", 0x808000},  {u"Gray", 0x808080},
        {u"Silver", 0xC0C0C0}, {u"Red", 0x0000FF},     {u"Lime", 0x00FF00},  {u"Yellow", 0x00FFFF},
        {u"Blue", 0xFF0000},   {u"Fuchsia", 0xFF00FF}, {u"Aqua", 0xFFFF00},  {u"White", 0xFFFFFF}};
    FColors->BeginUpdate();
    FColors->Clear();
    for (const auto& D : Defaults) {
        TColorItem* Item = FColors->Add();
        Item->SetCaption(D.Caption);
        Item->SetColor(D.Color);
    }
    FColors->EndUpdate();
}

// Ends one level of a nested update, and only the outermost call refreshes the list. With
// FUpdateCount at 2, the first call just lowers it to 1 and the second rebuilds the items. A call
// without a matching start is ignored, which keeps the count from going negative.
void TKelColorPickerDropDown::EndUpdate() {
    if (FUpdateCount <= 0) return;
    if (--FUpdateCount == 0) {
        RebuildSelectorItems();
        if (FItemSelector) FItemSelector->UpdateSelectorPanel();
    }
}

// The central way to select by index. With 16 colours, 16 is ignored without an event, while -5 is
// stored as -1, meaning no list entry. Clearing the index keeps FSelectedColor, which the palette
// and panel handlers rely on. OnSelect is raised last, when both fields are up to date, and also
// when the index did not change.
void TKelColorPickerDropDown::WriteItemIndex(Integer Value) {
    if (Value >= FColors->Count()) return;
    if (Value < 0) Value = -1;
    FItemIndex = Value;
    // Takes the item's colour as it stands, so FSelectedColor can hold a system colour constant
    // here. Code that needs channels has to call ColorToRGB first.
    if (Value >= 0) FSelectedColor = FColors->Items(Value)->Color();
    Invalidate();
    if (OnSelect) OnSelect(this);
}

// Selects by colour. Both sides are compared as plain RGB, so a list entry given as a system
// colour matches its actual value. The first matching entry is selected through WriteItemIndex,
// which raises OnSelect; a colour outside the list only repaints the face, without the event.
void TKelColorPickerDropDown::WriteSelectedColor(TColor Value) {
    if (Value == FSelectedColor) return;
    FSelectedColor = ColorToRGB(Value);
    for (Integer I = 0; I < FColors->Count(); ++I)
        if (ColorToRGB(FColors->Items(I)->Color()) == FSelectedColor) {
            WriteItemIndex(I);
            return;
        }
    // No list colour is this one: the face and the colour's text must not
    // name the colour selected before.
    FItemIndex = -1;
    Invalidate();
}

// This setter and the ones below repaint the face only. An existing pop-up list gets the box size
// when ApplySelectorSettings next runs, which happens at the latest on the next opening in list
// style.
void TKelColorPickerDropDown::SetColorBoxWidth(Integer Value) {
    if (Value == FColorBoxWidth) return;
    FColorBoxWidth = Value;
    Invalidate();
}

void TKelColorPickerDropDown::SetColorBoxHeight(Integer Value) {
    if (Value == FColorBoxHeight) return;
    FColorBoxHeight = Value;
    Invalidate();
}

void TKelColorPickerDropDown::SetColorBoxBorderColor(TColor Value) {
    if (Value == FColorBoxBorderColor) return;
    FColorBoxBorderColor = Value;
    Invalidate();
}

void TKelColorPickerDropDown::SetShowText(bool Value) {
    if (Value == FShowText) return;
    FShowText = Value;
    Invalidate();
}

// ---- The panels ----

void TKelColorPickerDropDown::CreateItemSelector() {
    CreateListSelector(stColor);
}

// Makes the cube on first use and reuses it afterwards, then sets its size and background again
// and makes it the hosted control. Without a pop-up form there is nothing to parent it to, so
// FColorCubePanel can still be null on return and callers must check it. The spectrum and palette
// makers work the same way.
void TKelColorPickerDropDown::CreateCubePanel() {
    if (!FDropDownForm) return;
    if (!FColorCubePanel) {
        // The picker is the owner, while the form below is the parent that shows the panel.
        FColorCubePanel = Create<TKelColorCubePanel>(this);
        FColorCubePanel->SetParent(FDropDownForm);
    }
    FColorCubePanel->SetBounds(0, 0, FColorCubePanel->Width(), 160);
    FColorCubePanel->SetColor(FDropDownColor);
    SetControl(FColorCubePanel);
}

void TKelColorPickerDropDown::CreateSpectrumPanel() {
    if (!FDropDownForm) return;
    if (!FSpectrumPanel) {
        FSpectrumPanel = Create<TKelColorSpectrumPanel>(this);
        FSpectrumPanel->SetParent(FDropDownForm);
    }
    FSpectrumPanel->SetBounds(0, 0, FSpectrumPanel->Width(), FSpectrumPanel->Height());
    FSpectrumPanel->SetColor(FDropDownColor);
    SetControl(FSpectrumPanel);
}

void TKelColorPickerDropDown::CreateColorSelector() {
    if (!FDropDownForm) return;
    if (!FColorSelector) {
        FColorSelector = Create<TCustomColorSelector>(this);
        FColorSelector->SetParent(FDropDownForm);
        // The palette is filled only when the selector is made; doing it on each call would add to
        // a palette already filled.
        FColorSelector->AddDefaultPalette();
    }
    FColorSelector->SetBounds(0, 0, FColorSelector->Width(), FColorSelector->Height());
    FColorSelector->SetColor(FDropDownColor);
    FColorSelector->ArrangeItems();
    SetControl(FColorSelector);
}

void TKelColorPickerDropDown::CreateDropDownForm() {
    // The base call comes first because the cube, spectrum and palette makers return at once while
    // FDropDownForm is null.
    TKelCustomDropDown::CreateDropDownForm();
    switch (FColorSelectionStyle) {
    case csList:
        CreateItemSelector();
        break;
    case csDiscrete:
        CreateColorSelector();
        break;
    case csColorCube:
        CreateCubePanel();
        break;
    case csSpectrum:
        CreateSpectrumPanel();
        break;
    }
}

// Copies the colours into the pop-up's list in the same order, so a position in the list is also
// an index into FColors. ListItemSelected depends on that match. The update bracket groups the
// clearing and refilling into one change.
void TKelColorPickerDropDown::RebuildSelectorItems() {
    if (!FItemSelector) return;
    TSelectorItems* List = FItemSelector->Items();
    List->BeginUpdate();
    List->Clear();
    for (Integer I = 0; I < FColors->Count(); ++I) {
        const TColorItem* Source = FColors->Items(I);
        TSelectorItem* Item = List->Add();
        Item->SetCaption(Source->Caption());
        Item->SetColor(Source->Color());
        Item->SetHint(Source->Hint());
    }
    List->EndUpdate();
}

// Brings an existing list in line with the picker's properties. The items are rebuilt before the
// index is set, since an index needs its item to be there.
void TKelColorPickerDropDown::ApplySelectorSettings() {
    if (!FItemSelector) return;
    // Unbound while the list is refilled and its index set. Otherwise restoring the selection
    // could come back as a user's pick, raise OnSelect and close the pop-up.
    FItemSelector->OnItemSelect = nullptr;
    FItemSelector->SetColumns(FColumns);
    FItemSelector->SetImages(FImages);
    FItemSelector->SetItemLayout(FLayout);
    FItemSelector->SetColor(FDropDownColor);
    RebuildSelectorItems();
    FItemSelector->SetColorBoxHeight(FColorBoxHeight);
    FItemSelector->SetColorBoxWidth(FColorBoxWidth);
    FItemSelector->ItemAppearance()->Assign(FItemAppearance.get());
    FItemSelector->UpdateSelectorPanel();
    FItemSelector->SetItemIndex(FItemIndex);
    FItemSelector->OnItemSelect = [this](TObject* Sender) { ListItemSelected(Sender); };
    FItemSelector->SetShowHint(ShowHint());
}

// Runs before each opening and on a change of style. Every case follows the same path: get the
// panel, leave if it could not be made, hide the other three, load the current colour and bind the
// callback.
void TKelColorPickerDropDown::PrepareStyle() {
    const auto Hide = [](TControl* Control) {
        if (Control) Control->SetVisible(false);
    };
    switch (FColorSelectionStyle) {
    case csList:
        CreateItemSelector();
        if (!FItemSelector) break;
        Hide(FColorCubePanel), Hide(FSpectrumPanel), Hide(FColorSelector);
        ApplySelectorSettings();
        // The list draws its own items unless the picker has an OnDrawColor handler at this
        // moment, so a handler assigned later takes effect at the next preparation. The lambda
        // tests again because the handler may have been cleared in the meantime.
        if (OnDrawColor)
            FItemSelector->OnDrawItem = [this](TObject*, TCanvas* Canvas, const TRect& R, Integer Index) {
                if (OnDrawColor) OnDrawColor(this, Canvas, R, Index);
            };
        else
            FItemSelector->OnDrawItem = nullptr;
        break;
    case csDiscrete:
        CreateColorSelector();
        if (!FColorSelector) break;
        // Alignment is switched off so that the panel can take its own size; it fills the form
        // again once the pop-up has been sized.
        FColorSelector->SetAlign(alNone);
        Hide(FItemSelector), Hide(FSpectrumPanel), Hide(FColorCubePanel);
        // Handed over unbound, so that the palette's selection of the colour
        // does not come back as a pick.
        FColorSelector->OnItemSelect = nullptr;
        FColorSelector->WriteSelectedColor(FSelectedColor);
        FColorSelector->ArrangeItems();
        FColorSelector->OnItemSelect = [this](TObject* Sender) { PaletteColorSelected(Sender); };
        FColorSelector->WriteItemColorStyle(FSelectionColorStyle);
        FColorSelector->SetVisible(true);
        break;
    case csColorCube:
        CreateCubePanel();
        if (!FColorCubePanel) break;
        FColorCubePanel->SetAlign(alNone);
        Hide(FItemSelector), Hide(FSpectrumPanel), Hide(FColorSelector);
        FColorCubePanel->SetSelectedColor(FSelectedColor);
        FColorCubePanel->InitCubeCells();
        // The handler reads the colour from the panel at the moment of the pick, not the one
        // loaded when it was bound.
        FColorCubePanel->OnSelect = [this](TObject*) {
            PanelColorSelected(FColorCubePanel->SelectedColor());
        };
        FColorCubePanel->SetVisible(true);
        FColorCubePanel->ResetCube();
        break;
    case csSpectrum:
        CreateSpectrumPanel();
        if (!FSpectrumPanel) break;
        FSpectrumPanel->SetAlign(alNone);
        Hide(FItemSelector), Hide(FColorCubePanel), Hide(FColorSelector);
        FSpectrumPanel->SetSelectedColor(FSelectedColor);
        FSpectrumPanel->ArrangeSpectrum();
        FSpectrumPanel->OnSelect = [this](TObject*) { PanelColorSelected(FSpectrumPanel->SelectedColor()); };
        FSpectrumPanel->SetVisible(true);
        break;
    }
    // Records what a cancel has to restore. This is reached also when a panel could not be made,
    // so the pair does not stay behind from an earlier opening.
    FOldItemIndex = FItemIndex;
    FOldSelectedColor = FSelectedColor;
}

// A size the user dragged belonged to the previous panel, so it is dropped. In the designer only
// the property is stored and no panel is made.
void TKelColorPickerDropDown::WriteColorSelectionStyle(TColorSelectionStyle Value) {
    if (Value == FColorSelectionStyle) return;
    FColorSelectionStyle = Value;
    ResetUserDropDownSize();
    if (ComponentState().Contains(csDesigning)) return;
    ApplyColorSelectionStyle();
}

// The order matters: PrepareStyle settles which panel is hosted, AdaptDropDownSize then measures
// it, and only afterwards may the panel stretch over the form.
void TKelColorPickerDropDown::ApplyColorSelectionStyle() {
    PrepareStyle();
    AdaptDropDownSize();
    if (FControl) FControl->SetAlign(alClient);
    if (FDropDownForm) FDropDownForm->Invalidate();
}

// Sizes the form round a fixed-size panel, keeping its position. With a border width of 1 and no
// header or footer, the 182 by 160 cube gives a form of 184 by 162; a visible header 20 high makes
// that 182 high. Alignment is off during the work, since an aligned panel would take its size from
// the form instead of giving it.
void TKelColorPickerDropDown::SizePopupToPanel() {
    if (!FDropDownForm || !FControl) return;
    FControl->SetAlign(alNone);
    // The panel's own size again: hosting may have stretched it to the form.
    if (FControl == FColorCubePanel)
        FColorCubePanel->SetBounds(0, 0, 182, 160);
    else if (FControl == FSpectrumPanel)
        FSpectrumPanel->SetBounds(0, 0, 150, 174);
    else if (FControl == FColorSelector)
        FColorSelector->ArrangeItems();
    const bool Shown = FControl->Visible();
    // A hidden panel contributes nothing: the form falls back to the edit's width, and its height
    // to the borders plus any visible header and footer.
    const Integer W = Shown ? FControl->Width() + 2 * FDropDownBorderWidth : Width();
    Integer H = 2 * FDropDownBorderWidth;
    if (FDropDownHeader->Visible()) H += FDropDownHeader->Height();
    if (FDropDownFooter->Visible()) H += FDropDownFooter->Height();
    if (Shown) H += FControl->Height();
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), W, H);
    FControl->SetAlign(alClient);
}

void TKelColorPickerDropDown::DoBeforeDropDown() {
    TKelCustomDropDown::DoBeforeDropDown();
    PrepareStyle();
}

void TKelColorPickerDropDown::PlaceDropDownControl() {
    TKelCustomDropDown::PlaceDropDownControl();
    // Only the list can use extra room, as the other panels have a size of their own. This follows
    // the base call so that it has the last word on resizing.
    if (FColorSelectionStyle != csList && FDropDownForm) FDropDownForm->SetSizeable(false);
}

// The list style measures the items and lets the base size the form; the other styles take their
// size from the panel. A width or height property of zero or less means fit to the content.
void TKelColorPickerDropDown::AdaptDropDownSize() {
    if (FColorSelectionStyle != csList) {
        SizePopupToPanel();
        return;
    }
    if (!FItemSelector) {
        TKelCustomDropDown::AdaptDropDownSize();
        return;
    }
    FItemSelector->SetAlign(alNone);
    // Stands in when the list has no inner panel to measure. With an automatic width and an edit
    // 145 wide, the list then becomes max(104, 145) = 145 wide, and with an automatic height 54
    // high.
    TSize Panel{100, 50};
    if (FItemSelector->Panel()) FItemSelector->GetPanelSize(Panel);
    // No narrower than the edit it drops from.
    if (FDropDownWidth <= 0) FItemSelector->SetWidth(std::max(Panel.cx + 4, Width()));
    if (FDropDownHeight <= 0) FItemSelector->SetHeight(Panel.cy + 4);
    // The base sizes the pop-up from the hosted control's recorded size.
    const Single F = FDPIScale > 0 ? FDPIScale : 1.0f;
    // The recorded size is unscaled, so the current scale is divided out: a list 210 wide at a
    // scale of 1.5 is recorded as 140. A scale not yet set counts as 1, which avoids a division by
    // zero.
    FOrigCtrlW = Integer(Round(FItemSelector->Width() / F));
    FOrigCtrlH = Integer(Round(FItemSelector->Height() / F));
    TKelCustomDropDown::AdaptDropDownSize();
    // Whether a scroll bar is needed is known only after the base has sized the pop-up. The form
    // then grows by the bar's width so that the items keep theirs.
    if (FItemSelector->VertScrollBar()->IsScrollBarVisible() && FDropDownForm)
        FDropDownForm->SetWidth(FDropDownForm->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

// ---- Picking ----

void TKelColorPickerDropDown::ListItemSelected(TObject*) {
    // The list's index can be used directly, because RebuildSelectorItems keeps the order of
    // FColors.
    WriteItemIndex(FItemSelector->ItemIndex());
    // FInternalCall marks a selection moved by the picker's own code, which must not close the
    // pop-up as a click does.
    if (!FInternalCall) DoHideDropDown(false);
}

// Sets the colour first and then clears the index, because WriteSelectedColor may have found a
// list entry with the same colour. The second call leaves FSelectedColor alone and raises
// OnSelect, so the event also comes for a colour outside the list or for picking the current one
// again.
void TKelColorPickerDropDown::PaletteColorSelected(TObject*) {
    WriteSelectedColor(FColorSelector->SelectedColor());
    WriteItemIndex(-1);
    if (!FInternalCall) DoHideDropDown(false);
}

// Shared by the cube and the spectrum. It works like the palette's handler but closes the pop-up
// without testing FInternalCall, as the picker does not step through these panels by key.
void TKelColorPickerDropDown::PanelColorSelected(TColor Color) {
    WriteSelectedColor(Color);
    WriteItemIndex(-1);
    DoHideDropDown(false);
}

// On cancel, returns to the state PrepareStyle recorded; otherwise the value already written by
// the pick stands.
void TKelColorPickerDropDown::SettleDropUpValue(bool Cancel) {
    TKelCustomDropDown::SettleDropUpValue(Cancel);
    if (!Cancel) return;
    // Held for the rest of the method, so that selecting the old colour in the palette does not
    // ask to close a pop-up that is already closing.
    TFlagSet Internal(FInternalCall);
    if (FColorSelectionStyle == csList && FItemSelector) WriteItemIndex(FOldItemIndex);
    if (FColorSelectionStyle == csDiscrete && FColorSelector)
        FColorSelector->WriteSelectedColor(FOldSelectedColor);
    // The colour held at opening comes back in every style, also when no
    // list colour held it.
    if (FSelectedColor != FOldSelectedColor || FItemIndex != FOldItemIndex) {
        // Written straight to the fields, with no event and no search of the list. Suppose the
        // pop-up opened with colour 0x123456 and index -1, and entry 3 was then chosen:
        // WriteItemIndex(-1) clears the index but keeps entry 3's colour, and this line brings
        // 0x123456 back.
        FSelectedColor = FOldSelectedColor;
        FItemIndex = FOldItemIndex;
        Invalidate();
    }
}

void TKelColorPickerDropDown::DropDownFormDestroyed() {
    TKelCustomDropDown::DropDownFormDestroyed();
    if (ComponentState().Contains(csDestroying)) return;
    // The form's destruction took the panels; they are made again on demand.
    FItemSelector = nullptr;
    // The panel makers test these pointers to decide whether to create, so a stale one would make
    // them reuse a freed panel.
    FColorCubePanel = nullptr;
    FSpectrumPanel = nullptr;
    FColorSelector = nullptr;
}

// Steps to the next colour in the list and palette styles; the cube and spectrum have no item
// order, so nothing happens there. A disabled or read-only picker does not move.
void TKelColorPickerDropDown::MoveToNextItem() {
    if (!Enabled() || ReadOnly()) return;
    if (FColorSelectionStyle == csList) {
        ListWheelStep(true);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (FDropDownForm && FDropDownForm->Visible()) {
            // With the pop-up open only the hot mark moves, and the selection waits for Enter.
            // With it closed the step selects at once, under FInternalCall so that the palette's
            // handler does not try to close anything.
            FColorSelector->HotNext();
        } else {
            TFlagSet Internal(FInternalCall);
            FColorSelector->SelectNext();
        }
    }
}

// The mirror of MoveToNextItem, with the same split between an open and a closed pop-up.
void TKelColorPickerDropDown::MoveToPreviousItem() {
    if (!Enabled() || ReadOnly()) return;
    if (FColorSelectionStyle == csList) {
        ListWheelStep(false);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (FDropDownForm && FDropDownForm->Visible()) {
            FColorSelector->HotPrevious();
        } else {
            TFlagSet Internal(FInternalCall);
            FColorSelector->SelectPrevious();
        }
    }
}

void TKelColorPickerDropDown::DoSetComponentStyle(TKelStyle AStyle) {
    TKelCustomDropDown::DoSetComponentStyle(AStyle);
    // This changes the picker's own copy of the appearance; the list receives it when
    // ApplySelectorSettings next assigns it.
    if (FItemAppearance) SetItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

void TKelColorPickerDropDown::Loaded() {
    TKelCustomDropDown::Loaded();
    // Default colours are supplied only at design time and only to an empty list, so a program
    // that runs with no colours keeps its list empty.
    if (FDesignTime && FColors->Count() == 0) AddDefaultColors();
    RebuildSelectorItems();
    ApplySelectorSettings();
    // The current style's panel is built and the pop-up sized; no other
    // style's panel is made.
    if (!ComponentState().Contains(csDesigning)) ApplyColorSelectionStyle();
}

// ---- The face ----

String TKelColorPickerDropDown::GetSelectedColorText() const {
    // In list style a valid index gives the entry's caption, whatever FColorValueText says. In the
    // other styles, or with no entry selected, the colour itself is put into words.
    if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors->Count())
        return FColors->Items(FItemIndex)->Caption();
    const TColor RGB = ColorToRGB(FSelectedColor);
    switch (FColorValueText) {
    case cvtHex:
        // The hex form keeps TColor's order, blue first. For 0x008CFF the four notations are
        // "008CFF", "clWebDarkOrange", "Red:255,Green:140,Blue:0" and "#FF8C00".
        return IntToHex(FSelectedColor, 6);
    case cvtWebName:
        return WebColorText(RGB);
    case cvtRGB:
        return Format(u"Red:%d,Green:%d,Blue:%d", {RedOf(RGB), GreenOf(RGB), BlueOf(RGB)});
    case cvtHTML:
        return HtmlText(RGB);
    default:
        return String();
    }
}

void TKelColorPickerDropDown::PaintFocusRect() {
    TKelCustomDropDown::PaintFocusRect();
    // Painted after the base, so the colour face lies on top of what the base has drawn.
    PaintSelectedColor();
}

// Draws the box and text over the whole window except the button. An OnDrawSelectedColor handler
// replaces all of this and is called even when the colour is clNone, for which the default drawing
// paints nothing.
void TKelColorPickerDropDown::PaintSelectedColor() {
    if (!HandleAllocated()) return;
    // A window DC has its origin at the window's corner, not the client area's, which is why the
    // rectangle below starts at 1 to spare the border. It must be given back with ReleaseDC on the
    // way out.
    const HDC DC = GetWindowDC(Handle());
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    const TRect R(1, 1, Width() - FButtonWidth - 2, Height() - 2);
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, &Canvas, R);
    } else if (FSelectedColor != clNone) {
        const bool Highlight = !FEditorEnabled && Focused();
        const TColor Back = Highlight ? clHighlight : Color();
        Canvas.Pen()->SetColor(Back);
        Canvas.Brush()->SetColor(Back);
        Canvas.Rectangle(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
        // Centres the box by whole-number division. With a height of 21 and a 14 by 14 box, the
        // top is (21 - 14) / 2 + 1 = 4, the box spans 5 to 19 across, and the text starts at 23.
        const Integer BoxTop = (Height() - FColorBoxHeight) / 2 + R.Top;
        const TRect Box(R.Left + 4, BoxTop, R.Left + 4 + FColorBoxWidth, BoxTop + FColorBoxHeight);
        Canvas.Pen()->SetColor(FColorBoxBorderColor);
        Canvas.Brush()->SetColor(FSelectedColor);
        Canvas.Rectangle(Box);
        if (FShowText) {
            Canvas.Font()->Assign(Font());
            if (Highlight) Canvas.Font()->SetColor(clHighlightText);
            const String Text = GetSelectedColorText();
            const TRect TextRect(Box.Right + 4, R.Top, R.Right, R.Bottom);
            Canvas.Brush()->SetColor(Back);
            // A clear brush lets the text go over the background already painted; the solid style
            // is put back after the text.
            Canvas.Brush()->SetStyle(bsClear);
            // A closing tag is the sign of markup: "<b>Red</b>" goes to the markup renderer, while
            // "a < b" is drawn as plain text.
            if (Text.find(u"</") != String::npos) {
                TMarkupDrawParams Params;
                Params.Canvas = &Canvas;
                Params.Text = Text;
                Params.Rect = TextRect;
                Params.OwnerWindow = Handle();
                Params.ShadowOffset = 2;
                Params.ShadowColor = 0x808080;
                Params.AnchorColor = 0xFF0000;
                Params.HoverBackColor = clNone;
                Params.HoverTextColor = clNone;
                Params.ControlScale = 1.0f;
                TMarkupDrawResult Result;
                DrawMarkupOnCanvas(Params, Result);
            } else {
                TRect Rect = TextRect;
                Canvas.TextRect(
                    Rect, Text,
                    TTextFormat{tfLeft, tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix});
            }
            Canvas.Brush()->SetStyle(bsSolid);
        }
    }
    // The canvas lets go of the DC before it is released, so it does not end its life holding a
    // handle that is no longer valid.
    Canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
}

// ---- Keys ----

void TKelColorPickerDropDown::ListKey(Word Key, bool EnterHandled) {
    const Integer Count = FColors->Count();
    // Keys the shared list handling has consumed end here; the callback lets it refresh the list
    // from the picker's settings first.
    if (HandleListKey(Key, Count, [this] { ApplySelectorSettings(); })) return;
    const bool Open = ListOpen();
    const auto ListStep = [&](Integer Step) {
        // Up and Down move by a whole row in an open list: with 4 columns, Down goes from 5 to 9
        // and Up from 5 to 1. With nothing selected the first step lands on 0. The target may lie
        // outside the list, such as 1 - 4 = -3, and is passed to MoveListTo as it is.
        const Integer I = FItemSelector->ItemIndex();
        MoveListTo(I < 0 ? 0 : I + Step);
    };
    switch (Key) {
    case VK_RETURN:
        // EnterHandled means WndProc has already given the hot item to the list, so Enter is not
        // reported here a second time.
        if (!EnterHandled && OnSelect) OnSelect(this);
        break;
    case VK_END:
        // In an empty list Count - 1 would be -1 and clear the selection. Home needs no such test,
        // because WriteItemIndex ignores 0 when there are no colours.
        if (Count > 0) WriteItemIndex(Count - 1);
        break;
    case VK_HOME:
        WriteItemIndex(0);
        break;
    case VK_UP:
        // With the list closed there are no rows to see, so the step is one entry whatever the
        // number of columns, and it stops at either end.
        if (Open)
            ListStep(-FColumns);
        else if (FItemIndex < 0)
            WriteItemIndex(0);
        else if (FItemIndex > 0)
            WriteItemIndex(FItemIndex - 1);
        break;
    case VK_DOWN:
        if (Open)
            ListStep(FColumns);
        else if (FItemIndex < 0)
            WriteItemIndex(0);
        else if (FItemIndex + 1 < Count)
            WriteItemIndex(FItemIndex + 1);
        break;
    default:
        break;
    }
}

// Splits the keyboard between the base and the picker. Typed characters feed the list's look-up
// and still reach the base; key presses are first checked for Enter on a hot item, then offered to
// the base, and last to the list or palette.
void TKelColorPickerDropDown::WndProc(TMessage& Message) {
    if (Message.Msg == WM_CHAR) {
        // The character a key produced looks the list up.
        if (FColorSelectionStyle == csList) ListTypeAheadChar(Char(Message.WParam));
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    if (Message.Msg != WM_KEYDOWN) {
        TKelCustomDropDown::WndProc(Message);
        return;
    }
    const Word Key = Word(Message.WParam);
    // Read before the key is passed on, so the Enter test below uses the state in which the key
    // was pressed.
    const bool Open = FDropDownForm && FDropDownForm->Visible();
    bool EnterHandled = false;
    if (Enabled() && Open && Key == VK_RETURN) {
        if (FColorSelectionStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0) {
            // FInternalCall is not set here, so ListItemSelected is free to close the pop-up. The
            // palette branch below behaves alike.
            FItemSelector->SetItemIndex(FItemSelector->ItemHot());
            EnterHandled = true;
        } else if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
            FColorSelector->WriteItemIndex(FColorSelector->ItemHot());
            EnterHandled = true;
        }
    }
    // The list and panel keys are the picker's own; with Alt held, Up and
    // Down open or close the pop-up as in every drop-down.
    const bool AltArrow = (Key == VK_UP || Key == VK_DOWN) && KeyHeld(VK_MENU);
    // A plain Down stops here with a zero result and never reaches the base, in any of the styles.
    // With Alt the switch sees 0, takes the default branch and lets the base open or close the
    // pop-up.
    switch (AltArrow ? 0 : Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        Message.Result = 0;
        break;
    default:
        TKelCustomDropDown::WndProc(Message);
        break;
    }
    // Without the Alt test, Alt+Down would open the pop-up and also move the selection by one.
    if (!Enabled() || KeyHeld(VK_MENU)) return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        ListKey(Key, EnterHandled);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        {
            // The inner block limits the flag to HandleKey: stepping through the palette leaves
            // the pop-up open, and the flag is down again before OnSelect is raised.
            TFlagSet Internal(FInternalCall);
            FColorSelector->HandleKey(Key, FEditorEnabled, FDropDownForm && FDropDownForm->Visible());
        }
        // Enter with no hot item confirms the colour already selected.
        if (Key == VK_RETURN && !EnterHandled && OnSelect) OnSelect(this);
    }
}

void RegisterColorPickerClasses() {
    // The palette's classes are registered along with the picker's, since the discrete style
    // creates a TCustomColorSelector.
    RegisterColorSelectorClasses();
    RegisterClasses({&TKelColorPickerDropDown::StaticClassInfo(), &TColorItem::StaticClassInfo(),
                     &TColorItems::StaticClassInfo()});
}
