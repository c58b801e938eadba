// The button edit, the unit edit and their speed buttons.

#include "gridbase/EditBtn.h"

#include "gridbase/EditorLayout.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "rtl/ClassBuilder.h"
#include "windowing/Input.h"
#include "windowing/Menu.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"

using namespace winapi;

// ---- TKelSpeedButton ----------------------------------------------------------------------------------

const TClassInfo& TKelSpeedButton::StaticClassInfo() {
    using C = TKelSpeedButton;
    // A function-local static, so the table is built on the first call and the same object is
    // returned from then on.
    static const TClassInfo Info = TClassBuilder<C, TSpeedButton>()
                                       .Property(u"IsWinXP", &C::IsWinXP, &C::SetIsWinXP)
                                       .Default(false)
                                       .Build();
    return Info;
}

TKelSpeedButton::TKelSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

void TKelSpeedButton::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    Invalidate();
}

// Paint picks the host's hot colour from FHot, so both mouse handlers have to repaint after
// changing it.
void TKelSpeedButton::MouseEnter() {
    TSpeedButton::MouseEnter();
    FHot = true;
    Invalidate();
}

void TKelSpeedButton::MouseLeave() {
    TSpeedButton::MouseLeave();
    FHot = false;
    Invalidate();
}

// Draws one of three faces (the host's colours, a flat edge or a standard push button), then the
// glyph and the caption on top.
void TKelSpeedButton::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    const bool IsDown = State() == bsDown || State() == bsExclusive || Down();
    // Null when the button sits in another kind of parent; the face then depends on FFlat alone.
    auto* Host = dynamic_cast<TVazEditButton*>(Parent());
    // (The visual-style push button would come second; styles are never
    // active on this platform.)
    if (Host && Host->ButtonColor() != clNone) {
        FFlat = true;
        TColor Face = Host->ButtonColor();
        // Pressed takes priority over hot, and a colour left at clNone falls through. A pressed
        // button with no ButtonColorDown still shows ButtonColorHot while the pointer is over it,
        // or else ButtonColor.
        if (IsDown && Host->ButtonColorDown() != clNone)
            Face = Host->ButtonColorDown();
        else if (FHot && Host->ButtonColorHot() != clNone)
            Face = Host->ButtonColorHot();
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Face);
        C->FillRect(R);
    } else if (FFlat) {
        DrawEdge(C->Handle(), R, IsDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        // Takes the edge off R, because the caption below is centred in what remains.
        InflateRect(R, -1, -1);
    } else {
        // DFCS_ADJUSTRECT makes the call shrink R to the area inside the frame, which serves the
        // caption as InflateRect does in the flat case.
        DrawFrameControl(C->Handle(), R, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (IsDown ? Cardinal(DFCS_PUSHED) : 0u));
    }
    // Glyph and caption both move one pixel right and down while pressed, so they appear to sink
    // with the face.
    const Integer Shift = IsDown ? 1 : 0;
    TBitmap* G = Glyph();
    if (G && !G->Empty()) {
        G->SetTransparent(true);
        // Centres the glyph, but starts at 0 when it is as large as the button or larger. A 16
        // pixel glyph in a 20 pixel button lands at 2, or at 3 when pressed.
        const Integer X = G->Width() < Width() ? (Width() - G->Width()) / 2 : 0;
        const Integer Y = G->Height() < Height() ? (Height() - G->Height()) / 2 : 0;
        C->Draw(X + Shift, Y + Shift, G);
    }
    if (!Caption().empty()) {
        C->Font()->Assign(Font());
        // Must follow the Assign, which would otherwise bring back the colour of the button's own
        // font.
        C->Font()->SetColor(clBlack);
        C->Brush()->SetStyle(bsClear);
        TRect T = R;
        OffsetRect(T, Shift, Shift);
        DrawText(C->Handle(), Caption(), T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---- TVazSpeedButton ----------------------------------------------------------------------------------

const TClassInfo& TVazSpeedButton::StaticClassInfo() {
    using C = TVazSpeedButton;
    static const TClassInfo Info = TClassBuilder<C, TSpeedButton>()
                                       .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Picture", &C::Picture, &C::SetPicture)
                                       .Property(u"Images", &C::Images, &C::SetImages)
                                       .Build();
    return Info;
}

TVazSpeedButton::TVazSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner), FPicture(std::make_unique<TPicture>()) {}

TVazSpeedButton::~TVazSpeedButton() = default;

// The contents are assigned to the picture this button owns; the caller's pointer is not kept.
void TVazSpeedButton::SetPicture(const TPicture* Value) {
    FPicture->Assign(Value);
    Invalidate();
}

void TVazSpeedButton::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Invalidate();
}

// Layers three drawings: the inherited button, the image from the list, then the picture on top.
// An index outside the list, such as the default -1, draws no image. The offsets are not clamped,
// so a 30 pixel picture on a 20 pixel button starts at -5 and loses the same amount on both sides.
void TVazSpeedButton::Paint() {
    TSpeedButton::Paint();
    TCanvas* C = Canvas();
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count())
        FImages->Draw(C, (Width() - FImages->Width()) / 2, (Height() - FImages->Height()) / 2, FImageIndex, true);
    const TGraphic* P = FPicture->Graphic();
    if (P && !P->Empty()) C->Draw((Width() - P->Width()) / 2, (Height() - P->Height()) / 2, P);
}

// ---- TVazEditButton -----------------------------------------------------------------------------------

const TClassInfo& TVazEditButton::StaticClassInfo() {
    using C = TVazEditButton;
    static const TClassInfo Info = TClassBuilder<C, TWinControl>()
                                       .Property(u"Flat", &C::Flat, &C::SetFlat)
                                       .Default(false)
                                       .Property(u"ButtonColor", &C::ButtonColor, &C::SetButtonColor)
                                       .Default(clNone)
                                       .Property(u"ButtonColorHot", &C::ButtonColorHot, &C::SetButtonColorHot)
                                       .Default(clNone)
                                       .Property(u"ButtonColorDown", &C::ButtonColorDown, &C::SetButtonColorDown)
                                       .Default(clNone)
                                       .Property(u"ButtonTextColor", TypeInfo_TColor(), &C::ButtonTextColor,
                                                 &C::SetButtonTextColor)
                                       .Default(clNone)
                                       .Property(u"ButtonTextColorHot", TypeInfo_TColor(), &C::ButtonTextColorHot,
                                                 &C::SetButtonTextColorHot)
                                       .Default(clNone)
                                       .Property(u"ButtonTextColorDown", TypeInfo_TColor(), &C::ButtonTextColorDown,
                                                 &C::SetButtonTextColorDown)
                                       .Default(clNone)
                                       .Property(u"ButtonBorderColor", TypeInfo_TColor(), &C::ButtonBorderColor,
                                                 &C::SetButtonBorderColor)
                                       .Default(clNone)
                                       .Property(u"Glyph", &C::Glyph, &C::SetGlyph)
                                       .Property(u"ButtonCaption", &C::ReadButtonCaption, &C::WriteButtonCaption)
                                       .Property(u"NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs)
                                       .Default(1)
                                       .Build();
    return Info;
}

TVazEditButton::TVazEditButton(TComponent* AOwner) : TWinControl(AOwner) {
    FButton = new TKelSpeedButton(this);
    // A part of the host: its glyph and caption are the host's properties.
    FButton->SetSubComponent(true);
    FButton->SetVisible(true);
    FButton->SetEnabled(true);
    FButton->SetParent(this);
    FButton->SetCaption(String());
    // The speed button's own click does nothing; the release over it clicks.
    FButton->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, Integer X, Integer Y) {
        BtnMouseUp(Button, X, Y);
    };
    SetTabStop(false);
    // Comes last because SetBounds also sizes the inner button, which must exist and have its
    // parent by then.
    SetBounds(Left(), Top(), 20, 25);
}

// Shared by colour properties: Field refers to the member to change. The inner button is repainted
// rather than the host, since its Paint is what reads the colours.
void TVazEditButton::SetButtonField(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    FButton->Invalidate();
}

void TVazEditButton::SetFlat(bool Value) {
    FFlat = Value;
    FButton->SetFlat(Value);
}

// The free notification is what lets Notification clear the pointer when the linked control is
// destroyed first. The old link is dropped before the new one is made, so the host is told just
// about the control it still points to.
void TVazEditButton::SetFocusControl(TWinControl* Value) {
    if (FFocusControl == Value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

// Clears whichever pointer refers to the component being removed. FillWithButton and BtnMouseUp
// test FButton for null for this reason.
void TVazEditButton::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == FButton) FButton = nullptr;
}

// Keeps the inner button covering the whole host. It does nothing while properties are still being
// loaded; Loaded calls it again once they are all in place.
void TVazEditButton::FillWithButton() {
    if (FButton && !ComponentState().Contains(csLoading)) FButton->SetBounds(0, 0, Width(), Height());
}

void TVazEditButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    FillWithButton();
}

void TVazEditButton::Loaded() {
    TWinControl::Loaded();
    FillWithButton();
}

// X and Y are relative to the inner button, and a release outside it cancels the click. At a width
// of 20, X counts from 0 to 19.
void TVazEditButton::BtnMouseUp(TMouseButton Button, Integer X, Integer Y) {
    if (Button != mbLeft || !FButton || X < 0 || Y < 0 || X >= FButton->Width() || Y >= FButton->Height()) return;
    if (OnClick) OnClick(this);
    // Focus moves after the click handler has run. The linked control comes first; failing that,
    // the host takes focus itself, but just when its TabStop is on, which the constructor turns
    // off.
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (TabStop() && !Focused() && CanFocus())
        SetFocus();
}

// ---- TVazEditBtn --------------------------------------------------------------------------------------

const TClassInfo& TVazEditBtn::StaticClassInfo() {
    using C = TVazEditBtn;
    static const TClassInfo Info = TClassBuilder<C, TCustomMaskEdit>()
                                       .Property(u"ButtonAlign", &C::ButtonAlign, &C::SetButtonAlign)
                                       .Default(btnRight)
                                       .Property(u"ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
                                       .Default(0)
                                       .Property(u"ButtonCaption", &C::ButtonCaption, &C::SetButtonCaption)
                                       .Property(u"Glyph", &C::Glyph, &C::SetGlyph)
                                       .Property(u"EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled)
                                       .Default(true)
                                       .Property(u"IsWinXP", &C::IsWinXP, &C::SetIsWinXP)
                                       .Default(false)
                                       .Property(u"RightAlign", &C::RightAlign, &C::SetRightAlign)
                                       .Default(false)
                                       .Property(u"OnClickBtn", &C::OnClickBtn,
                                                 [](auto& O, TNotifyEvent E) { O.OnClickBtn = std::move(E); })
                                       .Property(u"Button", &C::Host, nullptr)
                                       .Build();
    return Info;
}

TVazEditBtn::TVazEditBtn(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    FButton = new TVazEditButton(this);
    // Stored as the edit's Button property, never as a child of its own.
    FButton->SetSubComponent(true);
    FButton->SetBounds(0, 0, 18, 18);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    // Makes the host hand focus back to this edit after a click.
    FButton->SetFocusControl(this);
    // Through the virtual operation, so that overrides take part.
    FButton->OnClick = [this](TObject* Sender) { DoClickBtn(Sender); };
    SetText(u"0");
}

// The host was created with this edit as its owner, and the owner frees it, so the pointer is just
// cleared here.
TVazEditBtn::~TVazEditBtn() { FButton = nullptr; }

Integer TVazEditBtn::CurrentButtonWidth() const { return FButton ? FButton->Width() : 0; }

void TVazEditBtn::SetButtonAlign(TButtonAlign Value) {
    if (FButtonAlign == Value) return;
    FButtonAlign = Value;
    PlaceHost();
}

// The host gets its new width before PlaceHost runs, because PlaceHost and SetEditRect read the
// width from the host and not from FButtonWidth.
void TVazEditBtn::WriteButtonWidth(Integer Value) {
    FButtonWidth = Value;
    FButton->SetWidth(Value);
    PlaceHost();
}

void TVazEditBtn::WriteIsWinXP(bool Value) {
    FIsWinXP = Value;
    FButton->Button()->SetIsWinXP(Value);
}

// Our edit keeps its text in the formatting rectangle on one line, so the
// alignment needs no multi-line window style.
void TVazEditBtn::SetRightAlign(bool Value) {
    if (FRightAlign == Value) return;
    FRightAlign = Value;
    SetAlignment(Value ? taRightJustify : taLeftJustify);
}

void TVazEditBtn::DoClickBtn(TObject* Sender) {
    if (OnClickBtn) OnClickBtn(Sender);
}

void TVazEditBtn::ValidateEdit() {
    // Text that has no mask or was not modified skips the check altogether.
    if (!IsMasked() || !Modified()) return;
    try {
        TCustomMaskEdit::ValidateEdit();
    } catch (const EDBEditError&) {
        // A half-filled mask is kept as typed; the grid checks cell values
        // itself when the edit is committed.
    }
}

// F4 acts as a click on the button. The base handler goes first and gets Key by reference, so it
// can change the key and so stop the click. Ctrl+F4 and Alt+F4 are left alone, with Alt checked
// both in Shift and in the live key state; Shift+F4 still clicks.
void TVazEditBtn::HandleKeyDown(Word& Key, TShiftState Shift) {
    TCustomMaskEdit::KeyDown(Key, Shift);
    if (Key == VK_F4 && !Shift.Contains(ssCtrl) && !(GetKeyState(VK_LMENU) < 0) && !(GetKeyState(VK_RMENU) < 0) &&
        !Shift.Contains(ssAlt))
        DoClickBtn(this);
}

void TVazEditBtn::HandleWMChar(TMessage& Message) {
    if (FEditorEnabled) TCustomMaskEdit::WndProc(Message);
}

// Filters input before the edit sees it. Characters are dropped while EditorEnabled is off; cut
// and paste also need the edit not to be read-only. A dropped message returns without reaching the
// base class.
void TVazEditBtn::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR:
        HandleWMChar(Message);
        return;
    case WM_PASTE:
    case WM_CUT:
        if (FEditorEnabled && !ReadOnly()) TCustomMaskEdit::WndProc(Message);
        return;
    default:
        break;
    }
    TCustomMaskEdit::WndProc(Message);
}

void TVazEditBtn::DoEnter() {
    // When a mouse click brings the focus, the left button is still down, and selecting everything
    // would override the caret position the user is clicking.
    if (AutoSelect() && !(GetKeyState(VK_LBUTTON) < 0)) SelectAll();
    TCustomMaskEdit::DoEnter();
}

// The formatting rectangle belongs to the window, so it has to be set again each time a window is
// created.
void TVazEditBtn::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

// Limits the text to the area beside the button and the unit. With a single border, a client width
// of 100, the button on the right at 18 and a unit size of 20, Left is 1 and Right is 100 - 43 =
// 57, less 3 for the unit gap, giving 54. Call it after any change to the button width, its side
// or the unit size. Without a window it does nothing, and CreateWnd makes up for that.
void TVazEditBtn::SetEditRect() {
    if (!HandleAllocated() || !FButton) return;
    const Integer A = BorderStyle() == bsSingle ? 1 : 3;
    const Integer BW = FButton->Width();
    TRect R{A, A, 0, ClientHeight() + 1};
    if (FButtonAlign == btnRight) {
        R.Right = ClientWidth() - (BW + FUnitSize + 5);
    } else {
        R.Left = BW + A;
        R.Right = ClientWidth() - (FUnitSize + 3);
    }
    if (FUnitSize > 0) R.Right -= 3;
    // The NP form of the message sets the rectangle without redrawing, so callers that need a
    // repaint must ask for it.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

// Puts the host at its side of the edit, keeping its width. With Ctl3D, a single border, a width
// of 120, a height of 25 and an 18 pixel button on the right, it goes to 120 - 18 - 5 = 97 with
// height 20. Without Ctl3D it goes to 102, one pixel down, with height 22. The height never drops
// below 0.
void TVazEditBtn::PlaceHost() {
    if (!FButton) return;
    const Integer B = BorderStyle() == bsSingle ? 5 : 1;
    const Integer BW = FButton->Width();
    if (Ctl3D()) {
        const Integer L = FButtonAlign == btnRight ? Width() - BW - B : B;
        FButton->SetBounds(L, 0, BW, std::max(Height() - B, 0));
    } else {
        const Integer L = FButtonAlign == btnRight ? Width() - BW : 0;
        FButton->SetBounds(L, 1, BW, std::max(Height() - 3, 0));
    }
    // The text rectangle depends on the host's width and side, so it is recomputed with every
    // placement.
    SetEditRect();
}

// Raises the edit to at least the height its font needs, then places the button. SetHeight can
// bring control back here, so FPlacing turns the nested call away and the outer one places the
// host once, at the final height.
void TVazEditBtn::Resize() {
    TCustomMaskEdit::Resize();
    if (FPlacing || !FButton) return;
    FPlacing = true;
    const Integer Min = EditTextHeight(Font());
    if (Height() < Min) SetHeight(Min);
    PlaceHost();
    FPlacing = false;
}

// ---- TVazUnitEditBtn ----------------------------------------------------------------------------------

const TClassInfo& TVazUnitEditBtn::StaticClassInfo() {
    using C = TVazUnitEditBtn;
    static const TClassInfo Info = TClassBuilder<C, TVazEditBtn>()
                                       .Property(u"UnitID", &C::UnitID, &C::SetUnitID)
                                       .Property(u"UnitSpace", &C::UnitSpace, &C::SetUnitSpace)
                                       .Default(20)
                                       .Property(u"Units", &C::Units, &C::SetUnits)
                                       .Property(u"OnUnitChanged", [](const C& O) { return O.OnUnitChanged; },
                                                 [](C& O, TUnitChangeEvent E) { O.OnUnitChanged = std::move(E); })
                                       .Build();
    return Info;
}

TVazUnitEditBtn::TVazUnitEditBtn(TComponent* AOwner) : TVazEditBtn(AOwner), FUnits(std::make_unique<TStringList>()) {
    SetUnitSize(20);
    SetRightAlign(true);
}

TVazUnitEditBtn::~TVazUnitEditBtn() = default;

// Null leaves the current units as they are.
void TVazUnitEditBtn::SetUnits(const TStrings* Value) {
    if (Value) FUnits->Assign(Value);
}

// Stores and repaints without raising OnUnitChanged; SelectUnit raises it for a choice from the
// menu.
void TVazUnitEditBtn::WriteUnitID(const String& Value) {
    FUnitID = Value;
    Invalidate();
}

void TVazUnitEditBtn::SetUnitSpace(Integer Value) {
    // The size must be stored first, since SetEditRect computes the text area from it.
    SetUnitSize(Value);
    SetEditRect();
    Invalidate();
}

// Splits a value into number and unit. With "mm" in the list, "12.5mm" finds it at 4, and 4 + 2
// equals the length 6, so the text becomes "12.5" and the unit "mm". The first unit in list order
// that fits wins, and if none fits both text and unit stay unchanged.
void TVazUnitEditBtn::WriteTextAndUnit(const String& Value) {
    for (Integer I = 0; I < FUnits->Count(); ++I) {
        const String& U = FUnits->Get(I);
        if (U.empty()) continue;
        const size_t First = Value.find(U);
        if (First == String::npos || First + U.size() != Value.size()) continue;
        SetText(Value.substr(0, First));
        WriteUnitID(Value.substr(First));
        return;
    }
}

// Raises the click event with this edit as the sender, then offers the units in a popup menu. The
// choice does not come back from this call: the menu sends WM_COMMAND to this window, and WndProc
// passes it on to SelectUnit.
void TVazUnitEditBtn::DoClickBtn(TObject* Sender) {
    (void)Sender;
    if (OnClickBtn) OnClickBtn(this);
    // Tested after the event, so a handler may fill or empty the unit list just before the menu
    // opens.
    if (!HandleAllocated() || FUnits->Count() == 0) return;
    HMENU Menu = CreatePopupMenu();
    // Command ids start at 1, so id 0 never stands for a unit; WndProc subtracts the 1 again.
    for (Integer I = 0; I < FUnits->Count(); ++I) AppendMenu(Menu, MF_STRING, NativeUInt(I + 1), FUnits->Get(I));
    const TPoint At = ClientToScreen({ClientWidth() - 15, ClientHeight()});
    try {
        TrackPopupMenu(Menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, At.X, At.Y, Handle());
    } catch (...) {
        // The menu is not attached to a window, so it must be destroyed here as well before the
        // exception goes on.
        DestroyMenu(Menu);
        throw;
    }
    DestroyMenu(Menu);
}

void TVazUnitEditBtn::SelectUnit(Integer Index) {
    // A copy, so the handler below still gets the right text if it changes the unit list.
    const String NewUnit = FUnits->Get(Index);
    const bool Changed = FUnitID != NewUnit;
    WriteUnitID(NewUnit);
    // Raised after the new unit is stored, so the handler sees the updated state; picking the
    // current unit again raises nothing.
    if (Changed && OnUnitChanged) OnUnitChanged(this, NewUnit);
}

void TVazUnitEditBtn::WndProc(TMessage& Message) {
    // EN_CHANGE notifications go on to the base class, while other commands end here. A menu
    // choice has its id in the low word: id 3 selects unit 2, and ids beyond the list are ignored.
    if (Message.Msg == WM_COMMAND && HIWORD(Message.WParam) != EN_CHANGE) {
        const Integer Id = LOWORD(Message.WParam);
        if (Id >= 1 && Id <= FUnits->Count()) SelectUnit(Id - 1);
        return;
    }
    TVazEditBtn::WndProc(Message);
}

// Draws the unit over the finished edit, with a clear brush so the background stays. With a client
// width of 100, a button of 18 and a unit size of 20, it spans 59 to 79, just past the text area
// that SetEditRect ends at 54 for a button on the right.
void TVazUnitEditBtn::Paint() {
    TVazEditBtn::Paint();
    TCanvas* C = Canvas();
    const Integer Left = ClientWidth() - CurrentButtonWidth() - UnitSize() - 3;
    TRect R{Left, 2, Left + UnitSize(), ClientHeight()};
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsClear);
    DrawText(C->Handle(), FUnitID, R, DT_EDITCONTROL);
}
