// The drop-down edit: creation, properties, the label, the button layout,
// the edit rectangle, painting of borders, focus rectangle and empty text,
// and the window messages it handles.

#include "dropdown/KelDropDown.h"

#include "windowing/PopupOwnerWatch.h"
#include "dropdown/KelCalculatorDropdown.h"
#include "dropdown/KelColorPickerDropDown.h"
#include "dropdown/KelDateTimePicker.h"
#include "dropdown/KelDetailDropDown.h"
#include "dropdown/KelImagePickerDropDown.h"
#include "dropdown/KelPickerDropDowns.h"
#include "dropdown/KelTimePickerDropDown.h"
#include "dropdown/KelWatch.h"
#include "dropdown/ZuvEdiraRareriVavuRaze.h"
#include "graphics/Colors.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "gridbase/EditorLayout.h"
#include "kel/WindowsPlatform.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/EveryStep.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

using namespace winapi;
using namespace KelDropDown;

namespace {

// The canvas just borrows the DC: it is detached before the canvas goes away, and the caller still
// has to release the DC.
void FrameWindowRect(HDC DC, const TRect& Rect, TColor Color) {
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    Canvas.Brush()->SetColor(Color);
    Canvas.FrameRect(Rect);
    Canvas.SetHandle(nullptr);
}

} // namespace

const TClassInfo& TKelCustomDropDown::StaticClassInfo() {
    // Publishes no properties of its own; descendants add the shared ones through
    // WithEditProperties.
    static const TClassInfo Info = TClassBuilder<TKelCustomDropDown, TCustomMaskEdit>().Build();
    return Info;
}

// Puts the shared edit properties in front of a descendant's own list. Defaults carries the few
// default values that differ between descendants, such as the drop-down size and whether the
// editor is enabled.
TClassInfo TKelCustomDropDown::WithEditProperties(TClassInfo Own, const TEditStreamDefaults& Defaults,
                                                  bool PublishPickerSettings) {
    using C = TKelCustomDropDown;
    TClassBuilder<C, TCustomMaskEdit> Builder;
    Builder.Property(u"BorderColor", TypeInfo_TColor(), &C::BorderColor, &C::SetBorderColor)
        .Default(clNone)
        .Property(u"FocusBorderColor", TypeInfo_TColor(), &C::FocusBorderColor, &C::SetFocusBorderColor)
        .Default(clNone)
        .Property(u"DisabledBorder", &C::DisabledBorder, &C::SetDisabledBorder)
        .Default(true)
        .Property(u"EmptyText", &C::EmptyText, &C::SetEmptyText)
        .Property(u"EmptyTextFocused", &C::EmptyTextFocused, &C::SetEmptyTextFocused)
        .Default(false)
        .Property(u"EmptyTextStyle", &C::EmptyTextStyle, &C::SetEmptyTextStyle)
        .Default(TFontStyles{})
        .Property(u"DropDownColor", TypeInfo_TColor(), &C::DropDownColor, &C::SetDropDownColor)
        .Default(Defaults.DropDownColor)
        .Property(u"DropDownColorTo", TypeInfo_TColor(), &C::DropDownColorTo, &C::SetDropDownColorTo)
        .Default(clNone)
        .Property(u"DropDownBorderColor", TypeInfo_TColor(), &C::DropDownBorderColor,
                  &C::SetDropDownBorderColor)
        .Default(clBlack)
        .Property(u"DropDownBorderWidth", &C::DropDownBorderWidth, &C::SetDropDownBorderWidth)
        .Default(1)
        .Property(u"DropDownShadow", &C::DropDownShadow, &C::SetDropDownShadow)
        .Default(true)
        .Property(u"DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth)
        .Default(Defaults.DropDownWidth)
        .Property(u"DropDownHeight", &C::DropDownHeight, &C::SetDropDownHeight)
        .Default(Defaults.DropDownHeight)
        .Property(u"DropDownEnabled", &C::DropDownEnabled, &C::SetDropDownEnabled)
        .Default(true)
        .Property(u"DropPosition", &C::DropPosition, &C::SetDropPosition)
        .Default(dpAuto)
        .Property(u"DropDownButtonWidth", &C::DropDownButtonWidth, &C::SetDropDownButtonWidth)
        .Default(17)
        .Property(u"DropDownButtonHint", &C::DropDownButtonHint, &C::SetDropDownButtonHint)
        .Property(u"DropDownButtonGlyph", &C::DropDownButtonGlyph, &C::SetDropDownButtonGlyph)
        .Property(u"DropDownSizeable", &C::DropDownSizeable, &C::SetDropDownSizeable)
        .Default(true)
        .Property(u"EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled)
        .Default(Defaults.EditorEnabled)
        .Property(u"Images", &C::Images, &C::SetImages)
        .Property(u"LabelCaption", &C::LabelCaption, &C::SetLabelCaption)
        .Property(u"LabelPosition", &C::LabelPosition, &C::SetLabelPosition)
        .Default(lpLeftTop)
        .Property(u"LabelMargin", &C::LabelMargin, &C::SetLabelMargin)
        .Default(4)
        .Property(u"LabelTransparent", &C::LabelTransparent, &C::SetLabelTransparent)
        .Default(false)
        .Property(u"LabelAlwaysEnabled", &C::LabelAlwaysEnabled, &C::SetLabelAlwaysEnabled)
        .Default(false)
        .Property(u"LabelFont", &C::LabelFont, &C::SetLabelFont)
        .Property(u"Version", &C::Version, &C::SetVersion)
        .Property(u"ButtonAppearance", &C::ButtonAppearance, &C::SetButtonAppearance)
        .Property(u"DropDownHeader", &C::DropDownHeader, &C::SetDropDownHeader)
        .Property(u"DropDownFooter", &C::DropDownFooter, &C::SetDropDownFooter)
        // The two extra stream values, read back without being applied.
        .Property(u"SelectionColorStyle", &C::StoredSelectionColorStyle,
                  [](C& Self, SmallInt Value) { Self.ReadStoredSelectionColorStyle(Value); })
        .Property(u"DOVStyle", &C::StoredStyle, [](C& Self, Integer Value) { Self.ReadStoredStyle(Value); });
    TClassInfo Edit = Builder.Build();
    // Inserted at the beginning, so the shared properties come before the class's own ones
    // wherever the list is walked in order.
    Own.Properties.insert(Own.Properties.begin(), Edit.Properties.begin(), Edit.Properties.end());
    // The picker settings go in front of both groups.
    return PublishPickerSettings ? WithPickerSettings(std::move(Own)) : Own;
}

TClassInfo TKelCustomDropDown::WithPickerSettings(TClassInfo Own) {
    using C = TKelCustomDropDown;
    // Kept apart from the shared list so that a descendant publishes these two properties only on
    // request.
    TClassInfo Settings = TClassBuilder<C, TCustomMaskEdit>()
                              // Stored through "DOVStyle" (without applying it), so a style
                              // read back does not overwrite the colours stored beside it.
                              .Property(u"UIStyle", &C::UIStyle, &C::SetUIStyle)
                              .Default(tsCustom)
                              .Stored(false)
                              .Property(u"ReturnIsTab", &C::ReturnIsTab, &C::SetReturnIsTab)
                              .Default(false)
                              .Build();
    Own.Properties.insert(Own.Properties.begin(), Settings.Properties.begin(), Settings.Properties.end());
    return Own;
}

const TClassInfo& TKelDropDown::StaticClassInfo() {
    static const TClassInfo Info =
        WithEditProperties(TClassBuilder<TKelDropDown, TKelCustomDropDown>().Build());
    return Info;
}

// The classes have to be registered before a form stream that names them is read, as streaming
// finds a class by its registered name. A new picker or item class belongs in one of these lists.
void RegisterDropDownClasses() {
    RegisterDropDownAppearanceClasses();
    RegisterClasses({&TKelDropDown::StaticClassInfo(), &TDropDownEditButton::StaticClassInfo(),
                     &TKelControlDropDown::StaticClassInfo(), &TKelTrackBarDropDown::StaticClassInfo(),
                     &TKelMemoDropDown::StaticClassInfo(), &TKelDetailDropDown::StaticClassInfo(),
                     &TKelImagePickerDropDown::StaticClassInfo(),
                     &TItemAppearance::StaticClassInfo(),
                     &TKelDropDownSpeedButton::StaticClassInfo(), &TDropDownForm::StaticClassInfo()});
    RegisterClasses({&TKelCalculatorDropdown::StaticClassInfo(), &TCalcButtonItem::StaticClassInfo(),
                     &TKelWatch::StaticClassInfo(), &TKelTimePickerDropDown::StaticClassInfo(),
                     &TCustomDateTimePicker::StaticClassInfo(), &TKelDateTimePicker::StaticClassInfo()});
    RegisterColorPickerClasses();
    RegisterClasses({&ZuvEdiraRareriVavuRaze::TZuvEdiraRareriVavuRaze::StaticClassInfo(),
                     &ZuvEdiraRareriVavuRaze::TZazUruDava::StaticClassInfo(),
                     &ZuvEdiraRareriVavuRaze::TDropDownColumn::StaticClassInfo(),
                     &ZuvEdiraRareriVavuRaze::TDropDownItem::StaticClassInfo()});
}

// ---- Creation ----

TKelCustomDropDown::TKelCustomDropDown(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), FDropDownHeader(std::make_unique<THeaderAppearance>(this)),
      FButtonAppearance(std::make_unique<TKelButtonAppearance>()),
      FDropDownFooter(std::make_unique<TFooterAppearance>(this)), FLabelFont(std::make_unique<TFont>()) {
    // Calls TControl directly, so the window and label handling in the SetBounds overrides is left
    // out during construction.
    TControl::SetBounds(Left(), Top(), 200, 21);
    Integer Major = 0, Minor = 0;
    GetWindowsVersion(Major, Minor);
    // True from version 5.1 on: 5.0 fails both tests, 5.1 passes the second and 6.0 the first.
    FIsWinXP = Major > 5 || (Major == 5 && Minor > 0);
    const Cardinal Comctl = WindowsPlatform().FileVersionMajor(u"comctl32.dll");
    // The value 0xFFFFFFFF is ruled out first, because as an unsigned number it would pass the
    // test for more than 5.
    FIsThemed = Comctl != 0xFFFFFFFFu && Comctl > 5;
    // True just for a control newly placed in the designer. While the owner is being read or
    // loaded it stays false, so AfterConstruction does not put a start style over colours that
    // come from the stream.
    FDesignTime = IsDesigning() && !(Owner() && Owner()->ComponentState().Contains(csReading)) &&
                  !(Owner() && Owner()->ComponentState().Contains(csLoading));
    // One handler serves changes to the header and footer and to their buttons; it refreshes an
    // open pop-up.
    const auto Changed = [this](TObject* Sender) { AppearanceChanged(Sender); };
    FDropDownHeader->OnChange = Changed;
    FDropDownHeader->OnButtonsChanged = Changed;
    FDropDownFooter->OnChange = Changed;
    FDropDownFooter->OnButtonsChanged = Changed;
    FLabelFont->SetName(u"Segoe UI");
    FLabelFont->SetHeight(-11);
    // The label font's height without scaling, from which ChangeScale computes the scaled height.
    FLblFntHeight = -11;
    // Installed after the first name and height are set, so those do not trigger it.
    FLabelFont->OnChange = [this](TObject*) {
        // FLblUpdate is set while ChangeScale writes a scaled height, which must not be recorded
        // as the unscaled one.
        if (!FLblUpdate) FLblFntHeight = FLabelFont->Height();
        if (FLabel) PositionLabel();
        // Editing the label font in the designer detaches the control from its parent's font, as
        // SetLabelFont ignores new fonts while the parent's is in use.
        if (IsDesigning() && !ComponentState().Contains(csLoading)) SetParentFont(false);
    };
}

void TKelCustomDropDown::AfterConstruction() {
    TCustomMaskEdit::AfterConstruction();
    // Done here and not in the constructor, because a virtual call from a base constructor would
    // not reach a descendant's CreateDropDownForm. The designer gets no pop-up.
    if (!IsDesigning()) CreateDropDownForm();
    CreateDropDownButton();
    TControlStyle Style = ControlStyle();
    // Without csSetCaption the designer does not copy the component's name into the text.
    Style.Exclude(csSetCaption);
    SetControlStyle(Style);
    SetReadOnly(false);
    SetEditTextRaw(String());
    if (FDesignTime) SetSelectionColorStyle(scWindows7);
}

TKelCustomDropDown::~TKelCustomDropDown() = default;

// Order matters: close the pop-up, stop the watch, cut the form's callbacks, release the hosted
// control, and only then run the base.
void TKelCustomDropDown::BeforeDestruction() {
    // An open pop-up closes as a cancel while the whole picker still
    // exists; after that the form no longer calls back into this edit.
    FFreeing = true;
    // A close-up handler that raises still lets the edit go whole.
    TEveryStep Steps;
    // Runs while the form's handlers are still attached. An exception is held back so that the
    // remaining steps are carried out.
    if (FDroppedDown) Steps.Run([this] { HideDropDown(true); });
    winapi::StopWatchingPopupOwner(FWatchedHandle);
    FWatchedHandle = nullptr;
    if (FDropDownForm) {
        // From here on, closing or destroying the form must not reach an edit that is going away.
        FDropDownForm->OnClose = nullptr;
        FDropDownForm->OnHide = nullptr;
        FDropDownForm->OnKeyPress = nullptr;
        FDropDownForm->OnKeyDown = nullptr;
        FDropDownForm->OnKeyUp = nullptr;
        FDropDownForm->OnMouseWheelDown = nullptr;
        FDropDownForm->OnMouseWheelUp = nullptr;
        FDropDownForm->OnDestroy = nullptr;
        FDropDownForm->OnSizing = nullptr;
        FDropDownForm->OnSize = nullptr;
    }
    // The pop-up and the button are components of this edit and go with it;
    // the hosted control only loses its parent.
    if (FControl && FDropDownForm && FControl->Parent() == FDropDownForm) FControl->SetParent(nullptr);
    if (FDropDownForm) FDropDownForm->SetKelDropDown(nullptr);
    Steps.Run([this] { TCustomMaskEdit::BeforeDestruction(); });
    // An exception kept from the steps above is raised now, after everything has been released.
    Steps.Rethrow();
}

bool TKelCustomDropDown::IsDesigning() const {
    return ComponentState().Contains(csDesigning);
}

void TKelCustomDropDown::CreateDropDownButton() {
    // Repeated calls keep the existing button.
    if (FButton) return;
    FButton = Create<TDropDownEditButton>(this);
    FButton->SetParent(this);
    if (IsDesigning()) FButton->SetColor(clBtnFace);
    UpdateDropDownButton();
}

void TKelCustomDropDown::UpdateDropDownButton() {
    if (!FButton) return;
    FButton->SetWidth(FButtonWidth);
    FButton->SetHeight(17);
    // Height and position set here are provisional; AlignDropDownButton fits the button to the
    // edit's height.
    FButton->SetVisible(true);
    FButton->SetFocusControl(this);
}

void TKelCustomDropDown::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    // The button is a child window of the edit; clipping children keeps the edit from painting
    // over it.
    Params.Style |= WS_CLIPCHILDREN;
}

void TKelCustomDropDown::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    // The formatting rectangle belongs to the window, so it has to be set again whenever the
    // window is created anew.
    UpdateEditRect();
    AlignDropDownButton();
    // Once the window exists the label can be measured, so it is placed again here.
    if (FLabel) PositionLabel();
}

void TKelCustomDropDown::Loaded() {
    TCustomMaskEdit::Loaded();
    // Read after all properties have been loaded, and before PositionLabel, which uses it to
    // choose the label's font.
    FParentFnt = ParentFont();
    if (HandleAllocated()) UpdateEditRect();
    AlignDropDownButton();
    if (FButton) FButton->SetEnabled(Enabled());
    if (FLabel) {
        // A label marked as always enabled does not follow the edit's enabled state.
        if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        PositionLabel();
        if (ParentFont()) FLabel->Font()->Assign(Font());
    }
    // The loaded label font becomes the new unscaled base for ChangeScale.
    FLblFntHeight = FLabelFont->Height();
}

// Clears the pointers to components that are being freed, so none is left dangling. The label,
// button and form are covered as well as the components set from outside.
void TKelCustomDropDown::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomMaskEdit::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // References are dropped even while this edit is being destroyed; only
    // the repaint and the hooks are left out then.
    const bool Destroying = ComponentState().Contains(csDestroying);
    if (AComponent == FImages) {
        FImages = nullptr;
        if (!Destroying) Invalidate();
    }
    // Separate tests, not an else chain, because one component may fill several roles, for example
    // as both hosted control and focus control.
    if (AComponent == FControl) FControl = nullptr;
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == FLabel) FLabel = nullptr;
    if (AComponent == FButton) FButton = nullptr;
    if (AComponent == FDropDownForm) {
        FDropDownForm = nullptr;
        // Left out during destruction, when BeforeDestruction has already separated the form from
        // the edit.
        if (!Destroying) DropDownFormDestroyed();
    }
}

// Copies the drop-down, input and button settings. The label, the empty text and the border
// colours are not among them.
void TKelCustomDropDown::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TKelCustomDropDown*>(Source);
    if (!Other) {
        TCustomMaskEdit::Assign(Source);
        return;
    }
    FFocusDraw = Other->FFocusDraw;
    FForceShadow = Other->FForceShadow;
    // Setters are used where a value must reach another object, such as the button or the image
    // list; the other values are written straight to the fields.
    SetDropDownEnabled(Other->FDropDownEnabled);
    FDropDownColor = Other->FDropDownColor;
    FDropDownColorTo = Other->FDropDownColorTo;
    FDropDownGradient = Other->FDropDownGradient;
    FDropDownBorderColor = Other->FDropDownBorderColor;
    FDropDownBorderWidth = Other->FDropDownBorderWidth;
    FDropDownShadow = Other->FDropDownShadow;
    FDropDownWidth = Other->FDropDownWidth;
    FDropDownHeight = Other->FDropDownHeight;
    FDropDownSizeable = Other->FDropDownSizeable;
    FEditType = Other->FEditType;
    FReturnIsTab = Other->FReturnIsTab;
    FLengthLimit = Other->FLengthLimit;
    FPrecision = Other->FPrecision;
    FPrefix = Other->FPrefix;
    FSuffix = Other->FSuffix;
    FDefaultHandling = Other->FDefaultHandling;
    FCanUndo = Other->FCanUndo;
    FExcelStyleDecimalSeparator = Other->FExcelStyleDecimalSeparator;
    FValidChars = Other->FValidChars;
    FSigned = Other->FSigned;
    FAutoThousandSeparator = Other->FAutoThousandSeparator;
    FButtonAppearance->Assign(Other->FButtonAppearance.get());
    FDropDownHeader->Assign(Other->FDropDownHeader.get());
    FDropDownFooter->Assign(Other->FDropDownFooter.get());
    FDropPosition = Other->FDropPosition;
    FFlat = Other->FFlat;
    SetDropDownButtonWidth(Other->FButtonWidth);
    SetDropDownButtonHint(Other->FButtonHint);
    FEditorEnabled = Other->FEditorEnabled;
    if (FButton && Other->FButton) {
        // The glyph and caption live in the button, so they are copied only when both edits have
        // one.
        FButton->SetGlyph(Other->FButton->Glyph());
        FButton->SetButtonCaption(Other->FButton->ButtonCaption());
    }
    FEtched = Other->FEtched;
    // Goes through the setter so that this edit is told when the shared image list is freed.
    SetImages(Other->FImages);
    // Written directly because SetSelectionColor would turn the style into scCustom.
    FSelectionColorStyle = Other->FSelectionColorStyle;
    FSelectionColor = Other->FSelectionColor;
    FSelectionColorTo = Other->FSelectionColorTo;
}

// ---- Properties ----

String TKelCustomDropDown::Version() const {
    const Cardinal Nr = GetVersionNr();
    return IntToStr((Nr >> 24) & 0xFF) + u"." + IntToStr((Nr >> 16) & 0xFF) + u"." + IntToStr((Nr >> 8) & 0xFF) +
           u"." + IntToStr(Nr & 0xFF);
}

void TKelCustomDropDown::SetBorderColor(TColor Value) {
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    Invalidate();
    // With the colour gone, painting may skip DrawBorders, and the old frame would stay until the
    // window system draws the frame again.
    if (Value == clNone && HandleAllocated()) {
        // Nudge the size so the window system repaints the frame.
        SetWidth(Width() + 1);
        // Ends at the width it started with, for example 200, 201, 200.
        SetWidth(Width() - 1);
    }
    RefreshButton();
}

void TKelCustomDropDown::SetFocusBorderColor(TColor Value) {
    if (FFocusBorderColor == Value) return;
    FFocusBorderColor = Value;
    Invalidate();
}

void TKelCustomDropDown::SetDisabledBorder(bool Value) {
    if (FDisabledBorder == Value) return;
    FDisabledBorder = Value;
    Invalidate();
}

void TKelCustomDropDown::SetEmptyText(const String& Value) {
    if (FEmptyText == Value) return;
    FEmptyText = Value;
    Invalidate();
}

void TKelCustomDropDown::SetEmptyTextStyle(TFontStyles Value) {
    if (FEmptyTextStyle == Value) return;
    FEmptyTextStyle = Value;
    Invalidate();
}

void TKelCustomDropDown::SetDropDownWidth(Integer Value) {
    if (FDropDownWidth == Value) return;
    FDropDownWidth = Value;
    // A new width discards the size the user gave the pop-up by dragging; -1 stands for no such
    // size.
    FUserDropDownWidth = -1;
}

void TKelCustomDropDown::SetDropDownHeight(Integer Value) {
    // A negative height is refused, whereas SetDropDownWidth takes any value. Zero is accepted.
    if (Value < 0 || FDropDownHeight == Value) return;
    FDropDownHeight = Value;
    FUserDropDownHeight = -1;
}

// Forgets the size dragged by the user but keeps the DropDownWidth and DropDownHeight properties.
void TKelCustomDropDown::ResetUserDropDownSize() {
    FUserDropDownWidth = -1;
    FUserDropDownHeight = -1;
}

void TKelCustomDropDown::SetDropDownEnabled(bool Value) {
    FDropDownEnabled = Value;
    // Passed on even when the value is unchanged, which brings a button with a different state
    // back in line.
    if (FButton) FButton->SetEnabled(Value);
}

void TKelCustomDropDown::SetDropDownButtonWidth(Integer Value) {
    if (FButtonWidth == Value) return;
    // Kept unscaled; ChangeScale multiplies it by the current factor.
    FButtonWidth = Value;
    if (FButton && FButton->ButtonWidth() != Value) FButton->SetButtonWidth(Value);
    // Aligning waits for the button's window; CreateWnd and Loaded align it as well.
    if (FButton && FButton->HandleAllocated()) AlignDropDownButton();
}

void TKelCustomDropDown::SetDropDownButtonHint(const String& Value) {
    FButtonHint = Value;
    if (!FButton) return;
    // Set on both the button window and the button inside it, and an empty hint switches hint
    // display off on both.
    FButton->SetHint(Value);
    FButton->SetShowHint(!Value.empty());
    FButton->Button()->SetHint(Value);
    FButton->Button()->SetShowHint(!Value.empty());
}

void TKelCustomDropDown::SetDropDownButtonGlyph(const TBitmap* Value) {
    // The glyph is stored in the button alone, so without a button the call has no effect.
    if (FButton) FButton->SetGlyph(Value);
}

void TKelCustomDropDown::SetEditorEnabled(bool Value) {
    FEditorEnabled = Value;
    TControlStyle Style = ControlStyle();
    // A control without csDoubleClicks gets a double click as another single click. With the
    // editor off each click works the drop-down, so quick clicks should count one by one.
    if (Value)
        Style.Include(csDoubleClicks);
    else
        Style.Exclude(csDoubleClicks);
    SetControlStyle(Style);
}

void TKelCustomDropDown::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    // The notification moves from the old list to the new one; Notification then clears FImages if
    // the list is freed first.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value) Value->FreeNotification(this);
}

void TKelCustomDropDown::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    // The same exchange of free notifications as in SetImages.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TKelCustomDropDown::SetSelectionColor(TColor Value) {
    FSelectionColor = Value;
    // A colour chosen by hand ends any named selection style.
    FSelectionColorStyle = scCustom;
}

void TKelCustomDropDown::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    // The button's offsets depend on FFlat.
    AlignDropDownButton();
    Invalidate();
}

void TKelCustomDropDown::SetEtched(bool Value) {
    if (FEtched == Value) return;
    FEtched = Value;
    if (FButton) FButton->Button()->SetEtched(Value);
}

void TKelCustomDropDown::SetPrefix(const String& Value) {
    // Read while the old prefix is still in place, then wrapped in the new one: "12" shown as
    // "$12" becomes "#12" when the prefix changes from "$" to "#".
    const String V = ReadText();
    FPrefix = Value;
    SetEditTextRaw(FPrefix + V + FSuffix);
}

void TKelCustomDropDown::SetSuffix(const String& Value) {
    const String V = ReadText();
    // Changed only after the bare text has been read, for the same reason as in SetPrefix.
    FSuffix = Value;
    SetEditTextRaw(FPrefix + V + FSuffix);
}

// ---- Style slots, filled by the colour styles ----

void TKelCustomDropDown::DrawGradientFill(TCanvas* Canvas, TColor FromColor, TColor ToColor, Integer Steps,
                                          const TRect& Rect, bool Direction) {
    // The direction is inverted because DrawBandedGradient takes its flag in the opposite sense.
    DrawBandedGradient(Canvas, FromColor, ToColor, Steps, Rect, !Direction);
}

// ---- Label ----

const String& TKelCustomDropDown::LabelCaption() const {
    // The function returns a reference, so the empty result must be an object that outlives the
    // call.
    static const String Empty;
    return FLabel ? FLabel->Caption() : Empty;
}

void TKelCustomDropDown::SetLabelCaption(const String& Value) {
    // The label is created with the first caption that is set and is kept afterwards, even when
    // the caption becomes empty.
    if (!FLabel) {
        FLabel = Create<TLabel>(this);
        // The label is a sibling of the edit, not a child, which is why SetParent and SetBounds
        // have to move it along.
        FLabel->SetParent(Parent());
        FLabel->SetFocusControl(this);
        FLabel->Font()->Assign(FLabelFont.get());
        FLabel->SetParentFont(ParentFont());
        FLabel->OnClick = [this](TObject*) { DoLabelClick(); };
        FLabel->OnDblClick = [this](TObject*) { DoLabelDblClick(); };
    }
    FLabel->SetCaption(Value);
    PositionLabel();
}

void TKelCustomDropDown::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value;
    if (FLabel) PositionLabel();
}

void TKelCustomDropDown::SetLabelMargin(Integer Value) {
    FLabelMargin = Value;
    if (FLabel) PositionLabel();
}

void TKelCustomDropDown::SetLabelTransparent(bool Value) {
    FLabelTransparent = Value;
    if (FLabel) PositionLabel();
}

void TKelCustomDropDown::SetLabelFont(const TFont* Value) {
    // Ignored while the parent's font is in use. Otherwise the font's OnChange places the label
    // again.
    if (!ParentFont()) FLabelFont->Assign(Value);
}

void TKelCustomDropDown::DoLabelClick() {
    if (OnLabelClick) OnLabelClick(this);
}

void TKelCustomDropDown::DoLabelDblClick() {
    if (OnLabelDblClick) OnLabelDblClick(this);
}

// Sets the label's transparency, font, position and visibility from the edit. It is cheap to
// repeat, so any change that can affect the label calls it.
void TKelCustomDropDown::PositionLabel() {
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    FLabel->Font()->Assign(FParentFnt ? Font() : FLabelFont.get());
    // Stays 0 while the parent has no window to measure with; CreateWnd calls again later.
    Integer W = 0;
    if (FLabel->Parent() && FLabel->Parent()->HandleAllocated()) {
        TCanvas Canvas;
        const HDC DC = GetDC(FLabel->Parent()->Handle());
        Canvas.SetHandle(DC);
        Canvas.Font()->Assign(FLabel->Font());
        TRect Box(0, 0, 1000, 255);
        // DT_CALCRECT draws nothing and changes Box to the size of the text; its width then places
        // the label.
        DrawText(Canvas.Handle(), FLabel->Caption(), Box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // Detached before the DC is released, so the canvas does not hold on to a DC that is gone.
        Canvas.SetHandle(nullptr);
        ReleaseDC(FLabel->Parent()->Handle(), DC);
        W = Box.Width();
    }
    // Inserting or removing a label position before the last one shifts this number and stops the
    // build, a reminder to keep LabelPlacement in step.
    static_assert(KelDropDown::lpBottomRight == 14, "the label positions follow the shared placement order");
    const TPoint At =
        LabelPlacement(FLabelPosition, BoundsRect(), {FLabel->Width(), FLabel->Height()}, W, FLabelMargin);
    FLabel->SetTop(At.Y);
    FLabel->SetLeft(At.X);
    FLabel->SetVisible(Visible());
}

void TKelCustomDropDown::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // The base goes first, because the label is placed from the new bounds.
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FLabel) PositionLabel();
}

void TKelCustomDropDown::SetParent(TWinControl* AParent) {
    TCustomMaskEdit::SetParent(AParent);
    if (FLabel) {
        // The label has to share the edit's parent, since its position is given in that parent's
        // coordinates.
        FLabel->SetParent(AParent);
        PositionLabel();
    }
}

// ---- Layout ----

Integer TKelCustomDropDown::GetMinHeight() {
    return EditTextHeight(Font());
}

// Limits the text area so that typed text does not run under the button. Has no effect without a
// window; CreateWnd calls it once there is one.
void TKelCustomDropDown::UpdateEditRect() {
    if (!HandleAllocated()) return;
    FDPIScale = GetDPIScale(this);
    const Integer Inset = BorderStyle() == bsNone && BevelKind() == bkNone ? 2 : 1;
    // The button window's own width (it keeps 16 until DropDownButtonWidth changes).
    const Integer ButtonWidth = FButton ? FButton->Width() : FButtonWidth;
    TRect Rect;
    Rect.Left = Rect.Top = RoundToInt(Inset * FDPIScale);
    // With a client width of 196, a button of 16 and a scale of 1, the right edge is 196 - 16 - 3
    // = 177.
    Rect.Right = ClientWidth() - RoundToInt(ButtonWidth * FDPIScale) - 3;
    Rect.Bottom = ClientHeight() + 1;
    // Saved before the extra left shift for a control without the 3D look, so FEditRect and the
    // rectangle sent to the window can differ.
    FEditRect = Rect;
    if (!Ctl3D()) Rect.Left += RoundToInt(FDPIScale);
    // This message sets the rectangle without redrawing; callers that need a repaint ask for it
    // themselves, as AlignDropDownButton does.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Rect));
}

void TKelCustomDropDown::AlignDropDownButton() {
    if (!FButton) return;
    const bool Bordered = BorderStyle() != bsNone || BevelKind() != bkNone;
    const Integer M = Bordered ? 4 : 2;
    const Integer MinHeight = GetMinHeight();
    if (Height() < MinHeight) {
        // Once the window exists, the new height brings a WM_SIZE, whose handler calls this method
        // again with enough room.
        SetHeight(MinHeight);
        return;
    }
    if (Ctl3D() && Bordered) {
        // For a 200 by 21 edit with a 16-pixel button: left 180, top 0, height 17. When flat it is
        // left 181, top 2, height 18.
        FButton->SetBounds(Width() - FButton->Width() - (FFlat ? 3 : M), FFlat ? 2 : 0, FButton->Width(),
                           Height() - (FFlat ? 3 : M));
    } else {
        // Here the same edit without the 3D look puts the button at left 182, top 1, with height
        // 19.
        FButton->SetBounds(Width() - FButton->Width() - (Ctl3D() ? 0 : 2), 1, FButton->Width(), Height() - 2);
    }
    UpdateEditRect();
    Invalidate();
}

void TKelCustomDropDown::ChangeScale(Integer M, Integer D) {
    TCustomMaskEdit::ChangeScale(M, D);
    // One factor for the whole control: the form's monitor's.
    FDPIScale = GetDPIScale(this);
    if (FButton) {
        // Computed from the unscaled FButtonWidth each time, so repeated changes do not add up: 17
        // at a factor of 2 is 34, and back at 1 it is 17 again.
        FButton->SetButtonWidth(RoundToInt(FButtonWidth * FDPIScale));
        AlignDropDownButton();
    }
    // Keeps the font's OnChange from storing the scaled height. At a factor of 2, -11 becomes -22;
    // were that recorded, the next call would make it -44.
    FLblUpdate = true;
    FLabelFont->SetHeight(RoundToInt(FLblFntHeight * FDPIScale));
    FLblUpdate = false;
}

// ---- Painting ----

bool TKelCustomDropDown::Hot() const {
    if (IsDesigning()) return false;
    return FMouseInControl || Focused();
}

void TKelCustomDropDown::RefreshButton() {
    if (FButton && FButton->Button()) FButton->Button()->Invalidate();
}

void TKelCustomDropDown::DrawBorders() {
    if (IsDesigning() || !HandleAllocated()) return;
    // An enabled edit that is not flat and has no border colours keeps the frame the system drew.
    if (Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) return;
    // The window DC covers the frame too and has its origin at the window's corner, hence a
    // rectangle starting at 0, 0.
    const HDC DC = GetWindowDC(Handle());
    TRect Rect(0, 0, Width(), Height());
    // The first matching case wins: disabled border, border colour, focus colour, hot edge, then
    // the plain background.
    if (!Enabled() && FIsThemed && FDisabledBorder) {
        FrameWindowRect(DC, Rect, 0xC0C0C0);
    } else if (FBorderColor != clNone && !(Focused() && FFocusBorderColor != clNone)) {
        FrameWindowRect(DC, Rect, FBorderColor);
    } else if (FFocusBorderColor != clNone) {
        // Without focus nothing is drawn here, though the case still keeps the hot and background
        // drawing from running.
        if (Focused()) FrameWindowRect(DC, Rect, FFocusBorderColor);
    } else if (Hot()) {
        // BF_ADJUST shrinks Rect to the inside of the edge, so the frame on the next line lies
        // within it.
        DrawEdge(DC, Rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        FrameWindowRect(DC, Rect, clBtnFace);
    } else {
        const TColor Background = Parent() ? Parent()->Color() : clBtnFace;
        // Two nested frames in the parent's colour hide the border of an idle edit.
        FrameWindowRect(DC, Rect, Background);
        InflateRect(Rect, -1, -1);
        FrameWindowRect(DC, Rect, Background);
    }
    ReleaseDC(Handle(), DC);
}

void TKelCustomDropDown::PaintFocusRect() {
    // With the editor off there is no caret to show the focus, so the whole text area is
    // highlighted instead.
    if (FEditorEnabled || !Focused() || IsDesigning() || !FFocusDraw || !HandleAllocated()) return;
    const HDC DC = GetWindowDC(Handle());
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    const Integer ButtonWidth = FButton ? FButton->Width() : FButtonWidth;
    // Leaves the button uncovered: a 200-pixel edit with a 16-pixel button at a scale of 1 is
    // filled from 2 to 183.
    TRect Rect(2, 2, Width() - RoundToInt(ButtonWidth * FDPIScale) - 1, Height() - 2);
    Canvas.Brush()->SetColor(clHighlight);
    Canvas.Pen()->SetColor(clBlack);
    // The fill covers the text painted by the edit, which is why the text is drawn again below in
    // the highlight colour.
    Canvas.Rectangle(Rect);
    Canvas.Font()->Assign(Font());
    Canvas.Font()->SetColor(clHighlightText);
    Canvas.Brush()->SetStyle(bsClear);
    TRect TextRect(Rect.Left + 2, Rect.Top, Rect.Right - 3, Rect.Bottom);
    // Through the canvas, so its font colour and clear background are the
    // ones the text is drawn with.
    Canvas.TextRect(TextRect, ReadText(), TTextFormat{tfSingleLine, tfVerticalCenter, tfNoPrefix});
    Canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
}

void TKelCustomDropDown::PaintEmptyText() {
    // The hint appears only while the edit holds no text of its own.
    if (!ReadText().empty() || FEmptyText.empty() || !HandleAllocated()) return;
    // With the focus inside, the hint is hidden unless EmptyTextFocused asks for it.
    if (Focused() && !FEmptyTextFocused) return;
    const HDC DC = GetDC(Handle());
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    if (IsVistaOrLater()) {
        Canvas.Brush()->SetColor(Color());
        SetBkMode(DC, OPAQUE);
    } else {
        SetBkMode(DC, TRANSPARENT);
    }
    Canvas.Font()->Assign(Font());
    Canvas.Font()->SetStyle(FEmptyTextStyle);
    Canvas.Font()->SetColor(0x808080);
    Canvas.TextOut(Ctl3D() ? 3 : 6, 2, FEmptyText);
    Canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), DC);
}

// ---- Header and footer changes ----

void TKelCustomDropDown::AppearanceChanged(TObject*) {
    // Only a pop-up that is open is rebuilt and repainted at once.
    if (FDropDownForm && FDroppedDown) {
        FDropDownForm->InitializeAndUpdate();
        FDropDownForm->Invalidate();
    }
}

// ---- Messages ----

void TKelCustomDropDown::WndProc(TMessage& Message) {
    // The message number comes from a function call at run time, so it cannot be a case label and
    // is tested ahead of the switch.
    if (Message.Msg == winapi::PopupOwnerChangedMessage()) {
        OwnerChangedWhileOpen(Cardinal(Message.WParam));
        return;
    }
    switch (Message.Msg) {
    case WM_SIZE:
        TCustomMaskEdit::WndProc(Message);
        // Follows the base, so the button and the edit rectangle are computed from the new size.
        AlignDropDownButton();
        return;
    case WM_SETFOCUS:
        HandleWMSetFocus(Message);
        return;
    case WM_KILLFOCUS:
        HandleWMKillFocus(Message);
        return;
    case WM_KEYDOWN:
        HandleWMKeyDown(Message);
        return;
    case WM_CHAR:
        HandleWMChar(Message);
        return;
    case WM_CUT:
        HandleWMCut();
        return;
    case WM_COPY:
        HandleWMCopy();
        return;
    case WM_PASTE:
        HandleWMPaste();
        return;
    case WM_LBUTTONDOWN: {
        // With the editor off, a click anywhere in the edit works like a click on the button, and
        // the caret is hidden.
        if (!FEditorEnabled) {
            TCustomMaskEdit::WndProc(Message);
            if (!IsDesigning()) HideCaret(Handle());
            DropDownButtonClick(this);
            return;
        }
        if (Focused() && SelLength() > 0) {
            const LRESULT Index = Perform(EM_CHARFROMPOS, 0, Message.LParam);
            const Integer Char = Integer(LOWORD(NativeUInt(Index)));
            // A press inside the selection is held back from the base, which would clear the
            // selection at once. With SelStart 2 and SelLength 3, characters 2, 3 and 4 count as
            // inside.
            if (Char >= SelStart() && Char < SelStart() + SelLength()) {
                FButtonDown = true;
                return;
            }
        }
        TCustomMaskEdit::WndProc(Message);
        return;
    }
    case WM_LBUTTONUP:
        // The press that was held back ends here: the caret goes to the character under the mouse,
        // which clears the selection.
        if (FButtonDown) {
            FButtonDown = false;
            const LRESULT Index = Perform(EM_CHARFROMPOS, 0, Message.LParam);
            SetSelStart(Integer(LOWORD(NativeUInt(Index))));
        }
        TCustomMaskEdit::WndProc(Message);
        if (!FEditorEnabled || ReadOnly()) PaintFocusRect();
        HandleMouseUpClamps();
        return;
    case WM_PAINT:
        // The edit paints first; borders, focus area and hint are then drawn on top and would
        // otherwise be covered.
        TCustomMaskEdit::WndProc(Message);
        if (FBorderColor != clNone || FFocusBorderColor != clNone || (!Enabled() && FDisabledBorder) || FFlat)
            DrawBorders();
        PaintFocusRect();
        PaintEmptyText();
        return;
    case WM_NCPAINT:
        TCustomMaskEdit::WndProc(Message);
        // The frame is drawn again here, since the base has just painted the non-client area over
        // it.
        if (FBorderColor != clNone || FFocusBorderColor != clNone || FFlat) DrawBorders();
        return;
    case WM_SETCURSOR:
        if (!FEditorEnabled) {
            // With the editor off a default cursor becomes an arrow, not the text beam; a cursor
            // set explicitly is respected.
            winapi::SetCursor(Screen->Cursors(Cursor() == crDefault ? TCursor(crArrow) : Cursor()));
            Message.Result = 1;
            return;
        }
        TCustomMaskEdit::WndProc(Message);
        return;
    case WM_GETDLGCODE:
        // Arrows and characters go to the edit. Tab is not asked for, so it still moves between
        // the form's controls.
        Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        return;
    case CN_COMMAND:
        // FBlockChange swallows a single change notification and resets itself, so the next one
        // gets through.
        if (HIWORD(Message.WParam) == EN_CHANGE && FBlockChange) {
            FBlockChange = false;
            return;
        }
        TCustomMaskEdit::WndProc(Message);
        return;
    case CM_ENTER:
        // Entering with the mouse button down does not select everything, so the click can place
        // the caret.
        if (AutoSelect() && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
        TCustomMaskEdit::WndProc(Message);
        if (HandleAllocated()) UpdateEditRect();
        DrawBorders();
        if (FButton) FButton->Button()->SetFocused(Hot());
        return;
    case CM_EXIT:
        TCustomMaskEdit::WndProc(Message);
        DrawBorders();
        // Asked after leaving: the button can stay highlighted, since Hot remains true while the
        // mouse is over the edit.
        if (FButton) FButton->Button()->SetFocused(Hot());
        return;
    case CM_MOUSEENTER:
        TCustomMaskEdit::WndProc(Message);
        // A non-zero LParam names a child control the mouse entered; zero means the edit itself.
        if (Message.LParam == 0) {
            PaintFocusRect();
            PaintEmptyText();
            // A disabled edit does not become hot, so the flag is left alone for it.
            if (Enabled()) FMouseInControl = true;
            DrawBorders();
            if (FButton) FButton->Button()->SetFocused(Hot());
        }
        return;
    case CM_MOUSELEAVE:
        TCustomMaskEdit::WndProc(Message);
        if (Message.LParam == 0) {
            // Cleared before drawing, because DrawBorders and the button both ask Hot.
            FMouseInControl = false;
            DrawBorders();
            if (FButton) FButton->Button()->SetFocused(Hot());
        }
        return;
    case CM_ENABLEDCHANGED:
        TCustomMaskEdit::WndProc(Message);
        if (FButton) FButton->SetEnabled(Enabled());
        if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        return;
    case CM_FONTCHANGED:
        TCustomMaskEdit::WndProc(Message);
        // A new font can make the edit control reset its formatting rectangle, so it is set again.
        if (HandleAllocated()) UpdateEditRect();
        return;
    case CM_PARENTFONTCHANGED:
        TCustomMaskEdit::WndProc(Message);
        if (FLabel && ParentFont()) FLabel->Font()->Assign(Font());
        return;
    case CM_VISIBLECHANGED:
        TCustomMaskEdit::WndProc(Message);
        // A label with an empty caption is left as it is.
        if (FLabel && !FLabel->Caption().empty()) FLabel->SetVisible(Visible());
        return;
    case CM_WANTSPECIALKEY:
        HandleCMWantSpecialKey(Message);
        return;
    case EM_SETREADONLY:
        TCustomMaskEdit::WndProc(Message);
        // The button is repainted after the base has applied the new read-only state.
        RefreshButton();
        return;
    default:
        TCustomMaskEdit::WndProc(Message);
        return;
    }
}

bool TKelCustomDropDown::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
    const bool Result = TCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
    const TPoint Client = ScreenToClient(MousePos);
    // With the pop-up open the wheel counts wherever the mouse is; closed, the pointer must be
    // over the edit.
    if (FDroppedDown || PtInRect(ClientRect(), Client)) {
        // One step per call, whatever the size of the delta: -120 and -240 both move to the next
        // item. A descendant decides what moving means, such as an open list's row or the
        // selection.
        if (WheelDelta < 0)
            MoveToNextItem();
        else
            MoveToPreviousItem();
    }
    return Result;
}
