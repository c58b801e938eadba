// The flat combo box: border and button painting, label placement, focus
// colours.

#include "gridbase/VazCombo.h"

#include "FlatBorders.h"
#include "gridbase/EditorLayout.h"

#include "graphics/Canvas.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "rtl/ClassBuilder.h"
#include "vcl/ControlMessages.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/Messages.h"
#include "windowing/Paint.h"
#include "windowing/SystemMetrics.h"

using namespace winapi;

namespace {

// Extends the platform combo box with its own border and drop button, a companion label and
// colours that change with focus. Setters store a value and then invalidate the client area,
// redraw the frame or place the label again. The resulting paint work arrives in WndProc and
// Paint, where the base class draws first and DrawControl or DrawButtonFace then paints over it,
// if CustomDrawingNeeded or OwnButtonFace agrees. Changes that affect the label end in
// UpdateLabel. Separate colour fields remember what to return to after loading, after a focus
// colour and after being disabled, so the order in which flags and colours are set matters.
void SetLabelBold(TLabel* Label, bool Bold) {
    // The style set is edited as a local copy and written back whole, so italic or underline on
    // the label survives the switch of bold.
    TFontStyles Style = Label->Font()->Style();
    if (Bold)
        Style.Include(fsBold);
    else
        Style.Exclude(fsBold);
    Label->Font()->SetStyle(Style);
}

using detail::MouseButtonDown;
using detail::TWindowCanvas;

} // namespace

const TClassInfo& TVazCustomCombo::StaticClassInfo() {
    using C = TVazCustomCombo;
    // Built on the first call and shared afterwards. OnDropUp is a plain member without a setter
    // method, so a lambda does the assignment.
    static const TClassInfo Info = TClassBuilder<C, TCustomComboBox>()
                                       .Property(u"OnDropUp", &C::OnDropUp,
                                                 [](auto& O, TNotifyEvent E) { O.OnDropUp = std::move(E); })
                                       .Build();
    return Info;
}

const TClassInfo& TVazComboBox::StaticClassInfo() {
    using C = TVazComboBox;
    // Each Default belongs to the Property just before it. It only describes the value for
    // streaming and does not set it, so it has to agree with the member's initial value.
    // ButtonWidth starts from a system metric and therefore declares no fixed default.
    static const TClassInfo Info =
        TClassBuilder<C, TVazCustomCombo>()
            .Property(u"AutoFocus", &C::AutoFocus, &C::SetAutoFocus)
            .Default(false)
            .Property(u"LabelFont", &C::LabelFont, &C::SetLabelFont)
            .Property(u"BorderColor", &C::BorderColor, &C::SetBorderColor)
            .Default(clNone)
            .Property(u"ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
            .Property(u"DisabledBorder", &C::DisabledBorder, &C::SetDisabledBorder)
            .Default(true)
            .Property(u"Flat", &C::Flat, &C::SetFlat)
            .Default(false)
            .Property(u"FlatLineColor", &C::FlatLineColor, &C::SetFlatLineColor)
            .Default(clNone)
            .Property(u"FlatParentColor", &C::FlatParentColor, &C::SetFlatParentColor)
            .Default(true)
            .Property(u"Etched", &C::Etched, &C::SetEtched)
            .Default(false)
            .Property(u"FocusBorder", &C::FocusBorder, &C::SetFocusBorder)
            .Default(false)
            .Property(u"FocusBorderColor", &C::FocusBorderColor, &C::SetFocusBorderColor)
            .Default(clNone)
            .Property(u"FocusColor", &C::FocusColor, &C::SetFocusColor)
            .Default(clNone)
            .Property(u"FocusLabel", &C::FocusLabel, &C::SetFocusLabel)
            .Default(false)
            .Property(u"DropWidth", &C::DropWidth, &C::SetDropWidth)
            .Default(0)
            .Property(u"LabelCaption", &C::LabelCaption, &C::SetLabelCaption)
            .Property(u"LabelPosition", &C::LabelPosition, &C::SetLabelPosition)
            .Default(lpLeftTop)
            .Property(u"LabelMargin", &C::LabelMargin, &C::SetLabelMargin)
            .Default(4)
            .Property(u"LabelTransparent", &C::LabelTransparent, &C::SetLabelTransparent)
            .Default(false)
            .Property(u"LabelAlwaysEnabled", &C::LabelAlwaysEnabled, &C::SetLabelAlwaysEnabled)
            .Default(false)
            .Build();
    return Info;
}

TVazCustomCombo::TVazCustomCombo(TComponent* AOwner)
    : TCustomComboBox(AOwner), FLabelFont(std::make_unique<TFont>()) {
    // A scroll bar 17 pixels wide gives a button width of 19.
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    // Common controls of version 6 support visual styles; whether they are
    // in use is asked at every paint (here they never are).
    FIsThemed = true;
    // The height is set before the handler is attached, so this first change does not run
    // LabelFontChanged on a half-built combo. A negative height measures the characters without
    // the internal leading.
    FLabelFont->SetHeight(-11);
    FLabelFont->OnChange = [this](TObject* Sender) { LabelFontChanged(Sender); };
    // Stands in until a colour arrives during loading; SetFlat and Loaded both fall back on this
    // field.
    FLoadedColor = clWindow;
    // The colour restored after a focus colour starts as the colour the
    // combo has, so a combo made at run time never turns black.
    FNormalColor = Color();
    FWasEnabled = Enabled();
}

TVazCustomCombo::~TVazCustomCombo() {
    // The handler captures this combo, so it is detached before the members and the base class are
    // torn down.
    if (FLabelFont) FLabelFont->OnChange = nullptr;
}

bool TVazCustomCombo::Designing() const { return ComponentState().Contains(csDesigning); }
bool TVazCustomCombo::Loading() const { return ComponentState().Contains(csLoading); }

// Counts as active either with the window focus or as the screen's active control, so the look
// holds while only one of the two is true. Screen may be null.
bool TVazCustomCombo::IsActive() const {
    return Focused() || (Screen && Screen->ActiveControl() == this);
}

bool TVazCustomCombo::Border3DWanted() const {
    return !Designing() && FFocusBorder && (FMouseInControl || IsActive());
}

bool TVazCustomCombo::Button3DWanted() const {
    if (Designing()) return Enabled();
    return FMouseInControl || IsActive();
}

// Visual styles are never active on this platform, so the themed branches
// below never run; they stay so the decisions read as the rules do.
bool TVazCustomCombo::Themed() const { return FIsThemed && false; }

// An enabled combo needs own drawing only when it is flat or has a border or focus border colour;
// a disabled one passes the first test in any case. With FIsVista set, the border colour alone
// decides.
bool TVazCustomCombo::CustomDrawingNeeded() const {
    if (Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) return false;
    if (FIsVista && FBorderColor == clNone) return false;
    return true;
}

// Paint adds nothing to the platform's picture when this is false. With FIsVista set, only a
// button colour makes it true; otherwise flatness, a border colour, or a focus border colour while
// focused is enough.
bool TVazCustomCombo::OwnButtonFace() const {
    if (FIsVista && FButtonColor == clNone) return false;
    return FFlat || FButtonColor != clNone || FBorderColor != clNone ||
           (FFocusBorderColor != clNone && Focused()) || (!Enabled() && Themed() && !FDisabledBorder);
}

// Field is a reference to the colour member itself, so one routine serves several setters. An
// equal value returns early and causes no repaint.
void TVazCustomCombo::SetColorAndRepaint(TColor& Field, TColor Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
}

// RDW_FRAME makes the non-client area invalid too, which brings WM_NCPAINT and with it the border
// drawing in WndProc. Invalidate alone would not ask for the frame.
void TVazCustomCombo::RepaintFrame() {
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TVazCustomCombo::SetBorderColor(TColor Value) {
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    RepaintFrame();
}

// Accepts 14 to 32 and silently ignores the rest, so 13 or 33 leaves the old width in place.
void TVazCustomCombo::SetButtonWidth(Integer Value) {
    if (Value <= 13 || Value > 32 || Value == FButtonWidth) return;
    FButtonWidth = Value;
    Invalidate();
}

void TVazCustomCombo::SetFlat(bool Value) {
    if (FFlat == Value) return;
    FFlat = Value;
    SetCtl3D(!Value);
    // A flat combo may blend into its parent by taking the parent's brush colour. In the other
    // cases, including a combo without a parent, the colour goes back to FLoadedColor.
    if (FFlat && FFlatParentColor && Parent())
        WriteColor(Parent()->Brush()->Color());
    else
        WriteColor(FLoadedColor);
    RepaintFrame();
    Invalidate();
}

void TVazCustomCombo::SetFlatParentColor(bool Value) {
    FFlatParentColor = Value;
    Invalidate();
}

void TVazCustomCombo::SetEtched(bool Value) {
    if (FEtched == Value) return;
    FEtched = Value;
    Invalidate();
}

void TVazCustomCombo::SetDropWidth(Integer Value) {
    FDropWidth = Value;
    // Zero or less is stored but not passed on, so the list keeps the width it has. Loaded applies
    // a positive width once more after streaming.
    if (Value > 0) SetDroppedWidth(Value);
}

void TVazCustomCombo::WriteColor(TColor Value) { SetColor(Value); }

void TVazCustomCombo::WriteEnabled(bool Value) {
    // Compared before the base call, because afterwards both values would agree and no change
    // could be seen.
    const bool Changed = Enabled() != Value;
    TCustomComboBox::SetEnabled(Value);
    // During loading the label is left alone; Loaded gives it the final enabled state.
    if (Loading() || Designing() || !Changed) return;
    if (FLabel && !FLabelAlwaysEnabled) {
        FLabel->SetEnabled(Value);
        UpdateLabel();
    }
}

void TVazCustomCombo::WriteVisible(bool Value) {
    TCustomComboBox::SetVisible(Value);
    if (FLabel) FLabel->SetVisible(Value);
}

void TVazCustomCombo::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The label lies outside the combo and has to follow every move or resize. During destruction
    // this is skipped, so no label or parent is touched while things are being taken apart.
    if (!ComponentState().Contains(csDestroying)) UpdateLabel();
}

void TVazCustomCombo::SelectItem(const String& Text) {
    // Text that is not in the list gives a negative index, and the current selection stays.
    const Integer Index = Items()->IndexOf(Text);
    if (Index >= 0) SetItemIndex(Index);
}

// ---- The label ----------------------------------------------------------------------------------------

String TVazCustomCombo::LabelCaption() const { return FLabel ? FLabel->Caption() : String(); }

// The combo owns the label, but the label's parent is the combo's parent, so it appears beside the
// combo and not inside it. Parent() may still be null here; UpdateLabel corrects the parent later.
// As focus control, the combo receives the focus when the label's accelerator is pressed.
void TVazCustomCombo::EnsureLabel() {
    if (FLabel) return;
    FLabel = Create<TLabel>(this);
    FLabel->SetParent(Parent());
    FLabel->SetFocusControl(this);
    FLabel->Font()->Assign(FLabelFont.get());
    FLabel->SetParentFont(ParentFont());
}

void TVazCustomCombo::SetLabelCaption(const String& Value) {
    // The label exists only from the first caption on, and even an empty caption creates it.
    EnsureLabel();
    FLabel->SetCaption(Value);
    UpdateLabel();
}

void TVazCustomCombo::SetLabelPosition(TLabelPosition Value) {
    FLabelPosition = Value;
    UpdateLabel();
}

void TVazCustomCombo::SetLabelMargin(Integer Value) {
    FLabelMargin = Value;
    UpdateLabel();
}

void TVazCustomCombo::SetLabelTransparent(bool Value) {
    FLabelTransparent = Value;
    UpdateLabel();
}

void TVazCustomCombo::SetLabelAlwaysEnabled(bool Value) {
    FLabelAlwaysEnabled = Value;
    UpdateLabel();
}

void TVazCustomCombo::LabelFontChanged(TObject*) {
    // Editing the label font in the designer must end the use of the parent font, since
    // UpdateLabel copies FLabelFont only while ParentFont is false.
    if (Designing() && !Loading()) SetParentFont(false);
    UpdateLabel();
}

// Applies all label settings again and then places the label, so callers need only store their
// value first. The font has to be assigned before the caption is measured, because the measured
// width depends on it.
void TVazCustomCombo::UpdateLabel() {
    if (!FLabel) return;
    if (FLabel->Parent() != Parent()) FLabel->SetParent(Parent());
    FLabel->SetTransparent(FLabelTransparent);
    if (!ParentFont()) FLabel->Font()->Assign(FLabelFont.get());

    // The caption's width as a single line, the accelerator marks hidden.
    TRect Measured{0, 0, 1000, 255};
    {
        // DT_CALCRECT draws nothing and only writes the text size into Measured, so a screen
        // device context is enough and the combo needs no window yet.
        TCanvas C;
        HDC DC = GetDC(nullptr);
        C.SetHandle(DC);
        C.Font()->Assign(FLabel->Font());
        DrawText(C.Handle(), FLabel->Caption(), Measured, DT_CALCRECT | DT_HIDEPREFIX);
        // The canvas lets go of the device context before it is released, so it never holds a
        // handle that is no longer valid.
        C.SetHandle(nullptr);
        ReleaseDC(nullptr, DC);
    }
    // The enum value is handed to the shared LabelPlacement, so a changed order would put labels
    // in the wrong place; this stops the build instead.
    static_assert(lpRighBottom == 12, "the label positions follow the shared placement order");
    const TPoint At = LabelPlacement(FLabelPosition, BoundsRect(), {FLabel->Width(), FLabel->Height()},
                                     Measured.Width(), FLabelMargin);
    FLabel->SetBounds(At.X, At.Y, FLabel->Width(), FLabel->Height());
    FLabel->SetVisible(Visible());
}

void TVazCustomCombo::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomComboBox::Notification(AComponent, Operation);
    // The label can be freed independently of the combo. Clearing the pointer makes the null tests
    // elsewhere hold, and a later caption creates a new label.
    if (Operation == opRemove && AComponent == FLabel) FLabel = nullptr;
}

void TVazCustomCombo::Loaded() {
    TCustomComboBox::Loaded();
    if (FDropWidth > 0) SetDroppedWidth(FDropWidth);
    // Gives re-enabling a colour to return to. A flat combo streamed as disabled never passes
    // through the saving step in WndProc, so without this its first enabling would restore an
    // unset colour.
    FOldColor = FLoadedColor;
    if (!FFlatParentColor || FFlat) SetColor(FLoadedColor);
    if (FLabel) {
        // WriteEnabled skips the label during loading, so the state is carried over here.
        if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        if (ParentFont()) FLabel->Font()->Assign(Font());
    }
    UpdateLabel();
    Init();
}

// ---- Painting -----------------------------------------------------------------------------------------

void TVazCustomCombo::DrawControl() {
    // All tests come before a canvas on the window is opened, so calls from mouse and focus
    // handlers cost little when there is nothing to draw.
    if (!CustomDrawingNeeded() || !HandleAllocated() || !IsWindowVisible(Handle())) return;
    TWindowCanvas WC(Handle());
    DrawBorders(WC.Canvas());
    // A simple combo has no drop button, so only its borders are drawn.
    if (Style() != csSimple && !(FIsWinXP && Themed())) DrawButton(WC.Canvas());
}

void TVazCustomCombo::DrawBorders(TCanvas* C) {
    // Collects the combo's state in a plain structure, so the shared border routine needs no
    // knowledge of the control. Without a parent the button face colour stands in for the parent
    // colour.
    detail::TFlatBorderState S;
    S.Enabled = Enabled();
    S.Themed = Themed();
    S.DisabledBorder = FDisabledBorder;
    S.Focused = Focused();
    S.Border3D = Border3DWanted();
    S.BorderColor = FBorderColor;
    S.FocusBorderColor = FFocusBorderColor;
    S.ParentColor = Parent() ? Parent()->Brush()->Color() : clBtnFace;
    S.Color = Color();
    S.ButtonWidth = FButtonWidth;
    const bool FlatLook = !(!S.Enabled && S.Themed && !S.DisabledBorder) && S.BorderColor == clNone &&
                          S.FocusBorderColor == clNone;
    const TRect R = detail::DrawFlatBorders(C, {0, 0, Width(), Height()}, S);
    if (FlatLook && FFlat && FFlatLineColor != clNone) {
        C->Pen()->SetColor(FFlatLineColor);
        // The line runs along the last pixel row and stops short of the button. LineTo leaves out
        // its end point.
        C->MoveTo(R.Left - 2, Height() - 1);
        C->LineTo(R.Right - FButtonWidth - 1, Height() - 1);
    }
}

void TVazCustomCombo::DrawButton(TCanvas* C) {
    const Integer CW = ClientWidth(), CH = ClientHeight();
    // Cuts the inside of the button out of the clip region, so the fill below only reaches a rim
    // around it. With a client width of 100 and a button width of 19, columns 85 to 95 are
    // protected.
    ExcludeClipRect(C->Handle(), CW - FButtonWidth + 4, 4, CW - 4, CH - 4);
    TRect R{CW - FButtonWidth - 2, 0, Width(), Height()};
    InflateRect(R, -2, -2);
    if (!Button3DWanted()) {
        R.Top += 1;
        R.Bottom -= 1;
        R.Right -= 1;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(R);
    }
    ExcludeClipRect(C->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TVazCustomCombo::DrawButtonFace(TCanvas* C) {
    const Integer CW = ClientWidth(), CH = ClientHeight();
    // With window and client both 100 wide, a height of 21 and a button width of 19, this starts
    // as 83,0,100,21 and shrinks to 84,1,99,20. The coloured branch moves it to 83,2,98,19, and
    // the arrow then has its corners at 87,9 and 93,9 and its tip at 90,12.
    TRect R{CW - FButtonWidth + 2, 0, Width(), Height()};
    InflateRect(R, -1, -1);
    const bool Down = MouseButtonDown();
    if (FButtonColor != clNone) {
        TColor Face = FButtonColor;
        // Under the mouse the pressed colour wins, then the hot colour, and clNone falls through
        // to the next choice. Away from the button the plain colour is used.
        if (FButtonHover) Face = Down && FButtonColorDown != clNone ? FButtonColorDown
                                 : FButtonColorHot != clNone    ? FButtonColorHot
                                                                : FButtonColor;
        R.Left -= 1;
        R.Top += 1;
        R.Bottom -= 1;
        R.Right -= 1;
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Face);
        C->Pen()->SetColor(Face);
        C->Rectangle(R);
        if (FButtonBorderColor != clNone) {
            C->Pen()->SetColor(FButtonBorderColor);
            C->MoveTo(R.Left, R.Top);
            C->LineTo(R.Left, R.Bottom);
        }
        TColor Arrow = Down && FButtonTextColorDown != clNone ? FButtonTextColorDown : FButtonTextColor;
        if (Arrow == clNone) Arrow = clBlack;
        C->Pen()->SetColor(Arrow);
        C->Brush()->SetColor(Arrow);
        C->Polygon({{R.Left + 4, R.Top + 7}, {R.Left + 10, R.Top + 7}, {R.Left + 7, R.Top + 10}});
    } else {
        // (The visual-style button would go here; styles are never active.)
        R.Left -= 4;
        R.Top += 1;
        R.Bottom -= 1;
        DrawFrameControl(C->Handle(), R, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (Enabled() ? Cardinal(DFCS_FLAT) : Cardinal(DFCS_INACTIVE)));
    }
    // Keeps later drawing on this canvas off the button and off a margin of four pixels to its
    // left.
    ExcludeClipRect(C->Handle(), CW - FButtonWidth - 4, 0, CW + 2, CH);
}

// The platform combo paints its text and its own button in one pass, so the
// own button face is drawn over that button afterwards rather than before.
void TVazCustomCombo::Paint() {
    TCustomComboBox::Paint();
    if (!OwnButtonFace()) return;
    // The button rectangles are measured from the right edge, so nothing is drawn over a combo
    // that reads from right to left.
    if (Style() != csSimple && !UseRightToLeftReading()) DrawButtonFace(Canvas());
    if (!UseRightToLeftReading()) DrawControl();
}

// ---- Mouse and focus ----------------------------------------------------------------------------------

void TVazCustomCombo::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TCustomComboBox::MouseMove(Shift, X, Y);
    // For a width of 100 and a button width of 19, X from 82 to 99 counts as hovering. Repainting
    // happens only when the pointer crosses that limit, not on every move.
    const bool Hover = X > Width() - FButtonWidth && X < Width();
    if (Hover != FButtonHover) {
        FButtonHover = Hover;
        Invalidate();
    }
}

void TVazCustomCombo::MouseEnter() {
    TCustomComboBox::MouseEnter();
    if (FMouseInControl || !Enabled()) return;
    // Set before drawing, because Border3DWanted and Button3DWanted read it.
    FMouseInControl = true;
    DrawControl();
    if (FAutoFocus && !Designing()) {
        TCustomForm* Form = GetParentForm(this);
        // The focus is taken only when the combo's form is the active window, so moving the mouse
        // across an inactive form does not pull the focus there.
        if ((!Form || (Form->HandleAllocated() && Form->Handle() == GetActiveWindow())) && CanFocus())
            SetFocus();
    }
    if (FIsWinXP) Invalidate();
}

void TVazCustomCombo::MouseLeave() {
    TCustomComboBox::MouseLeave();
    if (FMouseInControl && Enabled()) {
        FMouseInControl = false;
        DrawControl();
    }
    // Cleared even when the combo was disabled under the mouse; otherwise the next MouseEnter
    // would return early.
    FMouseInControl = false;
    FButtonHover = false;
    if (FIsWinXP) Invalidate();
}

void TVazCustomCombo::DoEnter() {
    if (!Designing()) {
        // Must come before WriteColor. The colour change is reported back through CM_COLORCHANGED,
        // which records FNormalColor only while this flag is false, and the focus colour would
        // otherwise become the colour to restore.
        FHasFocus = true;
        DrawControl();
        if (FFocusColor != clNone) WriteColor(FFocusColor);
        if (FFocusLabel && FLabel) SetLabelBold(FLabel, true);
    }
    TCustomComboBox::DoEnter();
}

void TVazCustomCombo::DoExit() {
    if (!Designing()) {
        FHasFocus = false;
        DrawControl();
        if (FFocusColor != clNone && FNormalColor != clNone) WriteColor(FNormalColor);
        // Bold is removed without asking FFocusLabel, so a label made bold before that setting was
        // turned off does not stay bold.
        if (FLabel) SetLabelBold(FLabel, false);
    }
    TCustomComboBox::DoExit();
}

// Repeats the colour and label work of DoEnter for focus that returns without a change of active
// control, as when the user switches back from another application. Doing it twice gives the same
// result.
void TVazCustomCombo::HandleWMSetFocus() {
    if (FFocusBorderColor != clNone) RepaintFrame();
    if (FFocusColor != clNone) WriteColor(FFocusColor);
    if (FFocusLabel && FLabel) SetLabelBold(FLabel, true);
}

void TVazCustomCombo::HandleWMKillFocus() {
    if (FFocusColor != clNone && FNormalColor != clNone) WriteColor(FNormalColor);
    if (FLabel) SetLabelBold(FLabel, false);
    RepaintFrame();
}

// ---- Messages -----------------------------------------------------------------------------------------

void TVazCustomCombo::WndProc(TMessage& Message) {
    // Cases that call the base class themselves return, while those that break reach the single
    // call at the end, so the base sees each message once.
    switch (Message.Msg) {
    case WM_NCPAINT:
        // The base draws its standard frame first; in the opposite order it would cover the own
        // border.
        TCustomComboBox::WndProc(Message);
        if (FFlat || (!Enabled() && Themed() && !FDisabledBorder)) DrawControl();
        if ((FFocusBorderColor != clNone && HandleAllocated() && GetFocus() == Handle()) ||
            FBorderColor != clNone)
            DrawControl();
        return;
    case WM_SETFOCUS:
        TCustomComboBox::WndProc(Message);
        HandleWMSetFocus();
        return;
    case WM_KILLFOCUS:
        TCustomComboBox::WndProc(Message);
        HandleWMKillFocus();
        return;
    case CM_COLORCHANGED:
        // The colour as streamed, and the colour to come back to after a
        // focus colour: every colour given while the combo is unfocused.
        if (Loading()) FLoadedColor = Color();
        // Both tests are needed: FHasFocus covers DoEnter, and Focused() covers a focus colour set
        // from WM_SETFOCUS.
        if (!FHasFocus && !Focused()) FNormalColor = Color();
        break;
    case CM_ENABLEDCHANGED:
        if (FFlat && !Loading() && Enabled() != FWasEnabled) {
            if (!Enabled()) {
                // The colour is saved first, because taking the parent's colour overwrites it. On
                // enabling, the colour is restored before ParentColor, since assigning a colour
                // switches ParentColor off.
                FOldColor = Color();
                FOldParentColor = ParentColor();
                SetParentColor(true);
            } else {
                SetColor(FOldColor);
                SetParentColor(FOldParentColor);
            }
        }
        // Updated for combos that are loading or not flat as well, so the next comparison starts
        // from the true state.
        FWasEnabled = Enabled();
        break;
    case CM_FONTCHANGED:
    case CM_PARENTFONTCHANGED:
        // The base goes first, so Font() already holds the new font when the label copies it.
        TCustomComboBox::WndProc(Message);
        if (FLabel && ParentFont()) {
            FLabel->Font()->Assign(Font());
            UpdateLabel();
        }
        return;
    case CN_COMMAND: {
        TCustomComboBox::WndProc(Message);
        const Word Code = HIWORD(Message.WParam);
        if (Code == CBN_DROPDOWN || Code == CBN_CLOSEUP) {
            if (HandleAllocated()) {
                TRect Strip = ClientRect();
                // Only the button strip changes when the list opens or closes. With a client width
                // of 100 and a button width of 19 it covers 81 to 100, and the background is not
                // erased.
                Strip.Left = Strip.Right - FButtonWidth;
                InvalidateRect(Handle(), &Strip, false);
            }
            if (Code == CBN_CLOSEUP && OnDropUp) OnDropUp(this);
        }
        return;
    }
    default:
        break;
    }
    TCustomComboBox::WndProc(Message);
}
