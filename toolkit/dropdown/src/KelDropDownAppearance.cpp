/*
 * Holds the settings behind a drop-down's header bar, footer bar and button colours, along with
 * the class info that publishes their properties. A button change travels upward: a setter such as
 * SetCaption calls Notify, which fires OnChange on the collection holding the button, and the bar
 * that owns the collection relays this as OnButtonsChanged. Changes to the bar itself go out
 * separately, through OnChange. Each bar owns its font and its button collection, and Assign
 * copies content into those objects without replacing them. The class info must be registered
 * through the function at the end before the runtime can look these classes up.
 */
#include "dropdown/KelDropDownAppearance.h"

#include "rtl/ClassBuilder.h"

// ---- Button definitions ----

const TClassInfo& THeaderButton::StaticClassInfo() {
    using C = THeaderButton;
    // The function-local static is built on the first call and lives until program exit, so
    // callers may keep its address, as the registration at the end does. Each Default applies to
    // the Property named just before it.
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Caption", &C::Caption, &C::SetCaption)
                                       .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Enabled", &C::Enabled, &C::SetEnabled)
                                       .Default(true)
                                       .Property(u"Width", &C::Width, &C::SetWidth)
                                       .Default(0)
                                       .Property(u"Height", &C::Height, &C::SetHeight)
                                       .Default(0)
                                       .Build();
    return Info;
}

// Serves footer buttons as well, since TFooterButton derives from this class. The two collection
// types are unrelated below TCollection, so each needs its own cast to reach its OnChange. A
// button with no collection fails both casts and the call does nothing.
void THeaderButton::Notify() {
    // Points at the collection's own handler, which avoids copying it. It stays null when neither
    // cast matches, hence the double test before the call.
    const TNotifyEvent* Event = nullptr;
    if (auto* Header = dynamic_cast<THeaderButtons*>(Collection()))
        Event = &Header->OnChange;
    else if (auto* Footer = dynamic_cast<TFooterButtons*>(Collection()))
        Event = &Footer->OnChange;
    if (Event && *Event) (*Event)(Collection());
}

// Accepts a footer button as source too, taking only the shared fields. The fields are written
// directly, so copying does not call Notify.
void THeaderButton::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const THeaderButton*>(Source);
    // A null source or an unrelated type ends up here, and the base class decides how to respond.
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FCaption = Other->FCaption;
    FImageIndex = Other->FImageIndex;
    FEnabled = Other->FEnabled;
    FHeight = Other->FHeight;
    FWidth = Other->FWidth;
}

void THeaderButton::SetCaption(const String& Value) {
    // Setting the value already held returns early, so listeners hear only about real changes.
    if (FCaption == Value) return;
    FCaption = Value;
    Notify();
}

void THeaderButton::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Notify();
}

void THeaderButton::SetWidth(Integer Value) {
    if (FWidth == Value) return;
    FWidth = Value;
    Notify();
}

const TClassInfo& TFooterButton::StaticClassInfo() {
    using C = TFooterButton;
    static const TClassInfo Info = TClassBuilder<C, THeaderButton>()
                                       .Property(u"ModalResult", &C::ModalResult, &C::SetModalResult)
                                       .Default(0)
                                       .Build();
    return Info;
}

// The base call copies the shared fields and also deals with unsuitable sources. The second cast
// then decides about the modal result: with a plain THeaderButton as source, caption, image,
// enabled state and size are copied while FModalResult keeps its present value.
void TFooterButton::Assign(const TPersistent* Source) {
    THeaderButton::Assign(Source);
    if (const auto* Other = dynamic_cast<const TFooterButton*>(Source)) FModalResult = Other->FModalResult;
}

const TClassInfo& THeaderButtons::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<THeaderButtons, TOwnedCollection>().Build();
    return Info;
}

THeaderButtons::THeaderButtons(TPersistent* AOwner) : TOwnedCollection(AOwner, THeaderButton::StaticClassInfo()) {}

const TClassInfo& TFooterButtons::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TFooterButtons, TCollection>().Build();
    return Info;
}

// TCollection receives only the item class here, so the owner is kept in FMyOwner; the header
// collection instead hands its owner to TOwnedCollection.
TFooterButtons::TFooterButtons(TPersistent* AOwner)
    : TCollection(TFooterButton::StaticClassInfo()), FMyOwner(AOwner) {}

// ---- Bar appearances ----

const TClassInfo& TBarAppearance::StaticClassInfo() {
    using C = TBarAppearance;
    static const TClassInfo Info =
        TClassBuilder<C, TPersistent>()
            .Property(u"Color", TypeInfo_TColor(), &C::Color, &C::SetColor)
            .Default(0xC0C0C0)
            .Property(u"ColorTo", TypeInfo_TColor(), &C::ColorTo, &C::SetColorTo)
            .Default(0xFFFFFF)
            .Property(u"Caption", &C::Caption, [](C& Self, const String& Value) { Self.SetCaption(Value); })
            .Property(u"Font", &C::Font, &C::SetFont)
            .Property(u"GradientDirection", &C::GradientDirection, &C::SetGradientDirection)
            .Default(gdVertical)
            .Property(u"Visible", &C::Visible, &C::SetVisible)
            .Property(u"Height", &C::Height, &C::SetHeight)
            .Default(22)
            .Property(u"BorderColor", TypeInfo_TColor(), &C::BorderColor, &C::SetBorderColor)
            .Default(0)
            .Property(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth)
            .Default(1)
            .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
            .Default(-1)
            .Property(u"ButtonAlignment", &C::ButtonAlignment, &C::SetButtonAlignment)
            .Default(baRight)
            .Build();
    return Info;
}

// Takes ownership of a collection made by the derived class, which lets header and footer supply
// different item types while the base stores a plain TCollection.
TBarAppearance::TBarAppearance(TPersistent* AOwner, std::unique_ptr<TCollection> AButtons)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()), FButtons(std::move(AButtons)) {
    // By the VCL convention a negative height measures the characters without internal leading. At
    // 96 DPI, 11 pixels give 11 * 72 / 96 = 8.25, so roughly 8 points.
    FFont->SetHeight(-11);
}

// Kept apart from Changed so that a listener can tell a change in the button list from a change in
// the bar's own settings.
void TBarAppearance::ButtonsChanged() {
    if (OnButtonsChanged) OnButtonsChanged(this);
}

// Defined here, where the types held by the unique_ptr members must be complete, which leaves the
// header free to forward-declare them.
TBarAppearance::~TBarAppearance() = default;

void TBarAppearance::Changed() {
    if (OnChange) OnChange(this);
}

void TBarAppearance::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed();
}

// Copies the look only: colours, gradient direction and font. Caption, image, height, border
// width, visibility and buttons stay as they are, so a bar can be restyled without losing its
// content.
void TBarAppearance::AssignColorsFrom(const TBarAppearance& Source) {
    FColorTo = Source.FColorTo;
    FColor = Source.FColor;
    FBorderColor = Source.FBorderColor;
    FFont->Assign(Source.FFont.get());
    FGradientDirection = Source.FGradientDirection;
}

const TClassInfo& THeaderAppearance::StaticClassInfo() {
    using C = THeaderAppearance;
    static const TClassInfo Info =
        TClassBuilder<C, TBarAppearance>().Property(u"Buttons", &C::Buttons, &C::SetButtons).Build();
    return Info;
}

// The collection gets the same owner as the bar, not the bar itself. The bar is linked to it only
// through the OnChange handler set below.
THeaderAppearance::THeaderAppearance(TPersistent* AOwner)
    : TBarAppearance(AOwner, std::make_unique<THeaderButtons>(AOwner)) {
    FFont->SetName(u"Segoe UI");
    // The lambda captures a raw this. The collection belongs to this object through FButtons, so
    // the handler refers to the bar that owns it; replacing the handler would cut off
    // OnButtonsChanged.
    Buttons()->OnChange = [this](TObject*) { ButtonsChanged(); };
}

void THeaderAppearance::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const THeaderAppearance*>(Source);
    // Null or any other class, a footer appearance included, leaves this object untouched, without
    // passing the request to the base class.
    if (!Other) return;
    FColorTo = Other->FColorTo;
    FColor = Other->FColor;
    FBorderColor = Other->FBorderColor;
    FCaption = Other->FCaption;
    // Copies the font's settings into the existing font, so each bar keeps a font of its own.
    FFont->Assign(Other->FFont.get());
    FImageIndex = Other->FImageIndex;
    FBorderWidth = Other->FBorderWidth;
    FGradientDirection = Other->FGradientDirection;
    FHeight = Other->FHeight;
    // Goes through the setter, so OnChange fires here if the visibility differs; the neighbouring
    // direct field writes do not raise it.
    SetVisible(Other->FVisible);
    FButtonAlignment = Other->FButtonAlignment;
    FButtons->Assign(Other->FButtons.get());
}

void THeaderAppearance::AssignColors(const TPersistent* Source) {
    if (const auto* Other = dynamic_cast<const THeaderAppearance*>(Source)) AssignColorsFrom(*Other);
}

const TClassInfo& TFooterAppearance::StaticClassInfo() {
    using C = TFooterAppearance;
    static const TClassInfo Info = TClassBuilder<C, TBarAppearance>()
                                       .Property(u"SizeGrip", &C::SizeGrip, &C::SetSizeGrip)
                                       .Default(true)
                                       .Property(u"Buttons", &C::Buttons, &C::SetButtons)
                                       .Build();
    return Info;
}

// Sets no font name, unlike the header, so the footer keeps whatever name TFont starts with.
TFooterAppearance::TFooterAppearance(TPersistent* AOwner)
    : TBarAppearance(AOwner, std::make_unique<TFooterButtons>(AOwner)) {
    Buttons()->OnChange = [this](TObject*) { ButtonsChanged(); };
}

// Has no equality test, so Changed runs on every call, even when the text is the same.
void TFooterAppearance::SetCaption(const String& Value) {
    FCaption = Value;
    Changed();
}

void TFooterAppearance::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TFooterAppearance*>(Source);
    if (!Other) return;
    FBorderColor = Other->FBorderColor;
    FColor = Other->FColor;
    FColorTo = Other->FColorTo;
    FGradientDirection = Other->FGradientDirection;
    FFont->Assign(Other->FFont.get());
    FCaption = Other->FCaption;
    FSizeGrip = Other->FSizeGrip;
    FBorderWidth = Other->FBorderWidth;
    FHeight = Other->FHeight;
    FImageIndex = Other->FImageIndex;
    SetVisible(Other->FVisible);
    FButtonAlignment = Other->FButtonAlignment;
    FButtons->Assign(Other->FButtons.get());
}

void TFooterAppearance::AssignColors(const TPersistent* Source) {
    if (const auto* Other = dynamic_cast<const TFooterAppearance*>(Source)) AssignColorsFrom(*Other);
}

// ---- Button colours ----

const TClassInfo& TKelButtonAppearance::StaticClassInfo() {
    using C = TKelButtonAppearance;
    static const TClassInfo Info =
        TClassBuilder<C, TPersistent>()
            .Property(u"BorderColor", TypeInfo_TColor(), &C::BorderColor, &C::SetBorderColor)
            .Default(clNone)
            .Property(u"BorderColorHot", TypeInfo_TColor(), &C::BorderColorHot, &C::SetBorderColorHot)
            .Default(0x808080)
            .Property(u"BorderColorDown", TypeInfo_TColor(), &C::BorderColorDown, &C::SetBorderColorDown)
            .Default(0x800000)
            .Property(u"BorderColorDisabled", TypeInfo_TColor(), &C::BorderColorDisabled,
                      &C::SetBorderColorDisabled)
            .Default(0x808080)
            .Property(u"Color", TypeInfo_TColor(), &C::Color, &C::SetColor)
            .Default(clNone)
            .Property(u"ColorTo", TypeInfo_TColor(), &C::ColorTo, &C::SetColorTo)
            .Default(clNone)
            .Property(u"ColorDisabled", TypeInfo_TColor(), &C::ColorDisabled, &C::SetColorDisabled)
            .Default(0xF2F2F2)
            .Property(u"ColorDisabledTo", TypeInfo_TColor(), &C::ColorDisabledTo, &C::SetColorDisabledTo)
            .Default(clNone)
            .Property(u"ColorDown", TypeInfo_TColor(), &C::ColorDown, &C::SetColorDown)
            .Default(0xF5D8CA)
            .Property(u"ColorDownTo", TypeInfo_TColor(), &C::ColorDownTo, &C::SetColorDownTo)
            .Default(0xF9BDA0)
            .Property(u"ColorHot", TypeInfo_TColor(), &C::ColorHot, &C::SetColorHot)
            .Default(0xF5F0E1)
            .Property(u"ColorHotTo", TypeInfo_TColor(), &C::ColorHotTo, &C::SetColorHotTo)
            .Default(0xF9D2B2)
            .Property(u"Font", &C::Font, &C::SetFont)
            .Property(u"Gradient", &C::Gradient, &C::SetGradient)
            .Default(gdVertical)
            .Build();
    return Info;
}

// The checked colours are computed from the hot colours, so the member initialisers of FColorHot
// and FColorHotTo must already have run, as they have by the time the body starts. Both pairs get
// the same -10, -10, 0 adjustment.
TKelButtonAppearance::TKelButtonAppearance() : FFont(std::make_unique<TFont>()) {
    FColorChecked = DarkenColor(FColorHot, -10, -10, 0);
    FColorCheckedTo = DarkenColor(FColorHotTo, -10, -10, 0);
    FFont->SetName(u"Segoe UI");
    FFont->SetHeight(-11);
}

TKelButtonAppearance::~TKelButtonAppearance() = default;

void TKelButtonAppearance::Changed() {
    if (OnChange) OnChange(this);
}

// Takes the field by reference, so one compare, store and notify sequence can serve any colour
// member of the class.
void TKelButtonAppearance::SetColorField(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
}

void TKelButtonAppearance::SetGradient(TGradientDirection Value) {
    if (FGradient == Value) return;
    FGradient = Value;
    Changed();
}

// Uses the setters instead of writing fields, so a copy can notify along the way: SetGradient, for
// one, calls Changed only if the direction differs. A listener may therefore run before the
// remaining values have arrived.
void TKelButtonAppearance::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TKelButtonAppearance*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    SetColor(Other->FColor);
    SetColorTo(Other->FColorTo);
    SetColorHot(Other->FColorHot);
    SetColorHotTo(Other->FColorHotTo);
    SetColorDown(Other->FColorDown);
    SetColorDownTo(Other->FColorDownTo);
    // The checked colours are not among the published properties above, but a copy still carries
    // them over.
    SetColorChecked(Other->FColorChecked);
    SetColorCheckedTo(Other->FColorCheckedTo);
    SetColorDisabled(Other->FColorDisabled);
    SetColorDisabledTo(Other->FColorDisabledTo);
    SetBorderColor(Other->FBorderColor);
    SetBorderColorHot(Other->FBorderColorHot);
    SetBorderColorDown(Other->FBorderColorDown);
    SetBorderColorChecked(Other->FBorderColorChecked);
    SetBorderColorDisabled(Other->FBorderColorDisabled);
    SetGradient(Other->FGradient);
    FFont->Assign(Other->FFont.get());
}

// Passes pointers to the static class infos, building any that do not exist yet. TBarAppearance is
// not listed, as it serves here only as the base of the header and footer appearances.
void RegisterDropDownAppearanceClasses() {
    RegisterClasses({
        &THeaderButton::StaticClassInfo(),
        &TFooterButton::StaticClassInfo(),
        &THeaderButtons::StaticClassInfo(),
        &TFooterButtons::StaticClassInfo(),
        &THeaderAppearance::StaticClassInfo(),
        &TFooterAppearance::StaticClassInfo(),
        &TKelButtonAppearance::StaticClassInfo(),
    });
}
