// TCustomForm: the top-level window of controls, its focus bookkeeping,
// dialog keys, showing (modelessly and modally) and closing.

#include "ControlGlobals.h"
#include "rtl/ClassBuilder.h"
#include "rtl/EveryStep.h"
#include "rtl/StringUtils.h"
#include "vcl/FormLayout.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"

#include <algorithm>

using namespace winapi;

namespace {

// Counts focus changes, so that a focus message can tell whether its
// handler moved the focus again.
Integer FocusCount = 0;

const char16_t* const SCannotFocus = u"Cannot focus a disabled or invisible window";

// Whether Control and its parents below Form are visible and enabled. The
// form itself may still be hidden: a dialog names its active control before
// it is shown.
bool CanBecomeActive(const TWinControl* Control, const TCustomForm* Form) {
    // The walk ends at Form without testing it, or at the topmost parent when Control does not lie
    // below Form. An enabled edit on a hidden panel fails, because the panel is one of the items
    // visited.
    for (const TControl* Item = Control; Item && Item != Form; Item = Item->Parent())
        if (!Item->Visible() || !Item->Enabled()) return false;
    return true;
}

} // namespace

const TClassInfo& TCustomForm::StaticClassInfo() {
    // The property table is built on the first call and then shared. Callers keep getting a
    // reference to the same object, so it must stay static.
    static const TClassInfo Info =
        TClassBuilder<TCustomForm, TScrollingWinControl>()
            .Property(u"AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend)
            .Default(false)
            .Property(u"AlphaBlendValue", &TCustomForm::AlphaBlendValue, &TCustomForm::SetAlphaBlendValue)
            .Default(255)
            .Property(u"BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
            .Default(bsSizeable)
            .Property(u"FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
            .Default(fsNormal)
            .Property(u"Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
            .Property(u"KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
            .Default(false)
            .Property(u"PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
            .Property(u"Position", &TCustomForm::Position, &TCustomForm::SetPosition)
            .Default(poDesigned)
            .Property(u"Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
            .Default(true)
            .Property(u"BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
            .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize})
            .Property(u"WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState)
            .Default(wsNormal)
            // A form starts hidden: a shown one writes Visible = True.
            .Property(u"Visible", &TCustomForm::Visible, &TCustomForm::SetVisible)
            .Default(false)
            .Property(u"OnCreate", &TCustomForm::OnCreate,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnCreate = std::move(E); })
            .Property(u"OnDestroy", &TCustomForm::OnDestroy,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnDestroy = std::move(E); })
            .Property(u"OnShow", &TCustomForm::OnShow,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnShow = std::move(E); })
            .Property(u"OnHide", &TCustomForm::OnHide,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnHide = std::move(E); })
            .Property(u"OnActivate", &TCustomForm::OnActivate,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnActivate = std::move(E); })
            .Property(u"OnDeactivate", &TCustomForm::OnDeactivate,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnDeactivate = std::move(E); })
            .Property(u"OnPaint", &TCustomForm::OnPaint,
                      [](TCustomForm& F, TNotifyEvent E) { F.OnPaint = std::move(E); })
            .Property(u"OnClose", &TCustomForm::OnClose,
                      [](TCustomForm& F, TCloseEvent E) { F.OnClose = std::move(E); })
            .Property(u"OnCloseQuery", &TCustomForm::OnCloseQuery,
                      [](TCustomForm& F, TCloseQueryEvent E) { F.OnCloseQuery = std::move(E); })
            .Build();
    return Info;
}

const TClassInfo& TForm::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TForm, TCustomForm>().Build();
    return Info;
}

TCustomForm::TCustomForm(TComponent* AOwner, Integer /*Dummy*/) : TCustomForm(AOwner) {
    // The delegated constructor has finished by now, but AfterConstruction has not run yet. The
    // flag therefore arrives in time to make it skip ReadLayout for a form made in code.
    FCreatedNew = true;
}

TCustomForm::TCustomForm(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
    // A form starts hidden, in its own colour and font.
    InitAppearance(false, clBtnFace, false);
    Brush()->SetColor(clBtnFace);
    StoreBounds(0, 0, 320, 240);
    FPosition = poDesigned;
    FCanvas->SetControl(this);
    // From here on the screen holds a raw pointer to the form. It is taken back in
    // BeforeDestruction, or in AfterConstruction when reading the layout fails.
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::AfterConstruction() {
    TScrollingWinControl::AfterConstruction();
    // The layout is read before OnCreate; Loaded runs once it has been read.
    if (!FCreatedNew) {
        try {
            ReadLayout(this);
        } catch (...) {
            // The half-made form is deleted by Create: the screen must not keep it.
            Screen->RemoveForm(this);
            throw;
        }
    }
    // Sizes were designed at PixelsPerInch; the screen may have another.
    if (FScaled && FPixelsPerInch != Screen->PixelsPerInch()) {
        // The scale is the screen's density over the designed one: a form designed at 96 and
        // opened at 144 grows by 144/96, so a width of 320 becomes 480. Storing the new density
        // afterwards keeps a later check from scaling a second time.
        ScaleBy(Screen->PixelsPerInch(), FPixelsPerInch);
        FPixelsPerInch = Screen->PixelsPerInch();
    }
    // Until this point SetVisible only records the wish in fsVisible. From OnCreate onwards it
    // changes the real visibility at once.
    FFormState.Exclude(fsCreating);
    try {
        DoCreate();
    } catch (...) {
        // A failing OnCreate is reported and construction goes on, unlike a failing layout, which
        // is thrown to the caller.
        detail::HandleException(this);
    }
    // A Visible = True met while the form was being created is carried out only now, so OnShow
    // comes after OnCreate.
    if (FFormState.Contains(fsVisible)) SetVisible(true);
}

void TCustomForm::BeforeDestruction() {
    Destroying();
    // Freed inside its own OnShow or OnHide (a program ending there), the
    // form is in the middle of a change of its visibility: its window goes
    // with its handle below, without another OnHide.
    // Every step runs, whatever fails before it (an OnHide that raises):
    // the screen keeps no pointer to the form, nor the form's window.
    TEveryStep Steps;
    if (Visible() && !FFormState.Contains(fsShowing)) Steps.Run([this] { Hide(); });
    try {
        DoDestroy();
    } catch (...) {
        detail::HandleException(this);
    }
    // The screen must forget the form before its window goes: SetFocusedControl sends
    // CM_DEACTIVATE to whatever form is stored there and asks it for its handle.
    if (Screen->FFocusedForm == this) Screen->FFocusedForm = nullptr;
    Steps.Run([this] { DestroyHandle(); });
    Screen->RemoveForm(this);
    Steps.Run([this] { TScrollingWinControl::BeforeDestruction(); });
    // A failure kept by one of the steps is raised only here, once the form has been taken off the
    // screen's list and the inherited teardown has had its turn.
    Steps.Rethrow();
}

void TCustomForm::Loaded() {
    TScrollingWinControl::Loaded();
    // This is the same scaling as in AfterConstruction. Whichever of the two runs first also
    // updates FPixelsPerInch, so the other finds equal densities and leaves the sizes alone.
    if (FScaled && FPixelsPerInch != Screen->PixelsPerInch()) {
        ScaleBy(Screen->PixelsPerInch(), FPixelsPerInch);
        FPixelsPerInch = Screen->PixelsPerInch();
    }
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    // The menu is a component with a life of its own. SetMenu asked for this notification so that
    // FMenu never outlives the object it points to.
    if (Operation == opRemove && AComponent == FMenu) FMenu = nullptr;
    if (Operation == opRemove && AComponent == FPopupParent) {
        FPopupParent = nullptr;
        // Explicit mode is meaningless without a parent to name, so it ends together with the
        // parent.
        if (FPopupMode == pmExplicit) FPopupMode = pmNone;
    }
    TScrollingWinControl::Notification(AComponent, Operation);
}

// ---- The window ----

void TCustomForm::CreateParams(TCreateParams& Params) {
    TScrollingWinControl::CreateParams(Params);
    // The inherited styles describe a child control. A form is a top-level window, so the child
    // bits have to be cleared before the frame styles are added.
    Params.Style &= ~(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP);
    Params.Style |= WS_CLIPCHILDREN;
    Params.WndParent = nullptr;
    // For a top-level window WndParent names the owner, above which the system keeps it. An
    // explicit popup parent wins, then the active form in automatic mode, then ParentWindow.
    // Explicit mode with no parent set falls through to the last of these.
    if (FPopupMode == pmExplicit && FPopupParent)
        Params.WndParent = FPopupParent->Handle();
    else if (FPopupMode == pmAuto && Screen->ActiveCustomForm() && Screen->ActiveCustomForm() != this)
        Params.WndParent = Screen->ActiveCustomForm()->Handle();
    else if (ParentWindow())
        Params.WndParent = ParentWindow();
    // ClientRect calls the same function to predict the frame, so a frame style added outside it
    // would make that prediction wrong.
    FrameStyles(Params.Style, Params.ExStyle);
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    if (FAlphaBlend) Params.ExStyle |= WS_EX_LAYERED;
}

// The frame, caption and border icons the border style asks for.
void TCustomForm::FrameStyles(DWORD& Style, DWORD& ExStyle) const {
    // The system menu and the two size boxes sit in the caption, so a form without one gets none
    // of them, whatever FBorderIcons holds. With all three icons set, bsSizeable gets the menu and
    // both boxes, bsDialog the menu alone and bsNone nothing.
    bool Caption = true;
    switch (FBorderStyle) {
    case bsNone:
        Style |= WS_POPUP;
        Caption = false;
        break;
    case bsSingle:
    case bsToolWindow:
        Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        Style |= WS_POPUP | WS_CAPTION;
        ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) ExStyle |= WS_EX_TOOLWINDOW;
    if (Caption && FBorderIcons.Contains(biSystemMenu)) {
        Style |= WS_SYSMENU;
        // Dialogs and tool windows have no minimise or maximise boxes.
        if (FBorderStyle != bsDialog && FBorderStyle != bsToolWindow && FBorderStyle != bsSizeToolWin) {
            if (FBorderIcons.Contains(biMinimize)) Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) Style |= WS_MAXIMIZEBOX;
        }
    }
}

TRect TCustomForm::ClientRect() const {
    if (HandleAllocated()) return TScrollingWinControl::ClientRect();
    // No window yet: the one it will get has this frame around its client area.
    DWORD Style = 0;
    DWORD ExStyle = 0;
    FrameStyles(Style, ExStyle);
    // Adjusting an empty rectangle leaves just the frame. If it grows to (-8, -31, 8, 8), the
    // frame takes 16 by 39, and a form of 320 by 240 has a client area of 304 by 201. A form
    // smaller than its frame gives zero, not a negative size.
    TRect Frame = Rect(0, 0, 0, 0);
    AdjustWindowRectEx(Frame, Style, FMenu != nullptr, ExStyle);
    return Rect(0, 0, std::max(0, Width() - Frame.Width()), std::max(0, Height() - Frame.Height()));
}

void TCustomForm::SetMenu(TMainMenu* Value) {
    if (FMenu == Value) return;
    if (FMenu) {
        // The old menu is released in full before the new one is stored: it loses the window, and
        // its later destruction no longer concerns this form.
        FMenu->SetWindow(nullptr);
        FMenu->RemoveFreeNotification(this);
    }
    FMenu = Value;
    if (!FMenu) return;
    FMenu->FreeNotification(this);
    // Without a window the menu is only remembered, and CreateWnd attaches it once there is a
    // handle.
    if (HandleAllocated()) FMenu->SetWindow(Handle());
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    if (FMenu) {
        // The form may have had another window before this one, as after RecreateWnd. The menu
        // lets go of whatever window it held and is then given the new handle.
        FMenu->SetWindow(nullptr);
        FMenu->SetWindow(Handle());
    }
    // The opacity belongs to the window and is lost with it, so each new window needs it again. A
    // window created with WS_EX_LAYERED stays invisible until its attributes are set.
    if (FAlphaBlend) SetLayeredWindowAttributes(Handle(), 0, FAlphaBlendValue, LWA_ALPHA);
}

void TCustomForm::DestroyWnd() {
    // The menu bar goes with the window: the menu keeps no window that is gone.
    if (FMenu && FMenu->Window() == Handle()) FMenu->SetWindow(nullptr);
    // The inherited call comes last because the comparison above needs the handle the menu was
    // attached to.
    TScrollingWinControl::DestroyWnd();
}

void TCustomForm::SetAlphaBlend(bool Value) {
    if (Value == FAlphaBlend) return;
    FAlphaBlend = Value;
    UpdateLayered();
}

void TCustomForm::SetAlphaBlendValue(Byte Value) {
    if (Value == FAlphaBlendValue) return;
    FAlphaBlendValue = Value;
    UpdateLayered();
}

void TCustomForm::UpdateLayered() {
    // With no window there is nothing to update: CreateParams and CreateWnd read both fields when
    // one is made.
    if (!HandleAllocated()) return;
    HWND Window = Handle();
    LONG_PTR ExStyle = GetWindowLongPtr(Window, GWL_EXSTYLE);
    if (FAlphaBlend) {
        // The layered style must be on the window before the opacity is set, since the call fails
        // on a window that lacks it.
        if (!(ExStyle & WS_EX_LAYERED)) SetWindowLongPtr(Window, GWL_EXSTYLE, ExStyle | WS_EX_LAYERED);
        SetLayeredWindowAttributes(Window, 0, FAlphaBlendValue, LWA_ALPHA);
    } else if (ExStyle & WS_EX_LAYERED) {
        // The way back runs in reverse: the window is made fully opaque while it is still layered,
        // and only then loses the style.
        SetLayeredWindowAttributes(Window, 0, 255, LWA_ALPHA);
        SetWindowLongPtr(Window, GWL_EXSTYLE, ExStyle & ~LONG_PTR(WS_EX_LAYERED));
    }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The border style reaches the window only through CreateParams, so a new window has to be
    // made for it to show.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    // Staying on top can be switched on a living window, so nothing is recreated here. The zeros
    // for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE. A window made later
    // takes the style from CreateParams.
    if (HandleAllocated())
        SetWindowPos(Handle(), Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState Value) {
    if (FWindowState == Value) return;
    FWindowState = Value;
    // For a form that is not showing the state is just kept, and ShowingChanged uses it when the
    // form comes up.
    if (Showing())
        ShowWindow(Handle(), Value == wsMaximized   ? SW_SHOWMAXIMIZED
                             : Value == wsMinimized ? SW_MINIMIZE
                                                    : SW_RESTORE);
}

void TCustomForm::SetPopupMode(TPopupMode Value) {
    if (FPopupMode == Value) return;
    FPopupMode = Value;
    RecreateWnd();
}

void TCustomForm::SetPopupParent(TCustomForm* Value) {
    if (FPopupParent == Value) return;
    if (FPopupParent) FPopupParent->RemoveFreeNotification(this);
    FPopupParent = Value;
    if (Value) {
        Value->FreeNotification(this);
        // Naming a parent implies explicit mode. Clearing the parent leaves the mode as it is, and
        // CreateParams then passes over the explicit case.
        FPopupMode = pmExplicit;
    }
    RecreateWnd();
}

TMonitor* TCustomForm::Monitor() const {
    // Asking for the handle needs a form that is not const, hence the cast.
    return Screen->MonitorFromWindow(const_cast<TCustomForm*>(this)->Handle());
}

// ---- Events ----

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}
void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}
void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}
void TCustomForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}
void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}
void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(HDC DC) {
    // Painting goes through FCanvas, bound here to the device context received, so OnPaint
    // handlers can draw on the form's own canvas.
    detail::PaintOnDeviceContext(*FCanvas, DC, [this] { Paint(); });
}

// ---- Focus ----

bool TCustomForm::CanFocus() const {
    return Visible() && Enabled();
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    // A control is accepted if it is not the form itself, if this form is its nearest one, and if
    // it could take the focus. The last test is waived while loading, when visibility and enabling
    // may not have been read yet. Null passes and means that no control is active.
    if (Control && !(Control != this && GetParentForm(Control) == this &&
                     (ComponentState().Contains(csLoading) || CanBecomeActive(Control, this))))
        throw EInvalidOperation(SCannotFocus);
    FActiveControl = Control;
    // In an inactive form the choice is only remembered, and SetActive moves the window focus to
    // it on activation.
    if (!ComponentState().Contains(csLoading) && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
    // The state is taken beforehand: in an active form SetActiveControl already moves the focus,
    // while an inactive one still needs SetFocus, which raises if the form is hidden or disabled.
    bool WasActive = FActive;
    SetActiveControl(Control);
    if (!WasActive) SetFocus();
}

void TCustomForm::SetFocus() {
    if (FActive) return;
    if (!Visible() || !Enabled()) throw EInvalidOperation(SCannotFocus);
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    HWND FocusHandle = FActiveControl ? FActiveControl->Handle() : Handle();
    if (FocusHandle) winapi::SetFocus(FocusHandle);
}

void TCustomForm::SetActive(bool Value) {
    FActive = Value;
    if (!Value) return;
    // Without an active control the search starts from nothing and yields the first candidate. If
    // there is none, FActiveControl stays null and SetWindowFocus gives the focus to the form's
    // own window.
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
}

bool TCustomForm::SendFocusMessage(HWND Window, UINT Msg) {
    // Each call of SetFocusedControl raises the counter. If it stood at 5 and an exit handler
    // focuses another control, it comes back as 6 and the result is false. The caller must then
    // stop, because the nested call has already completed the newer move.
    Integer Count = FocusCount;
    SendMessage(Window, Msg, 0, 0);
    return FocusCount == Count;
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    ++FocusCount;
    // Focus on the form itself is stored as null, the value for which SetWindowFocus picks the
    // form's handle.
    FActiveControl = Control != this ? Control : nullptr;
    Screen->FormActivated(this, Control);
    // A control already in the middle of receiving the focus is not processed again, which ends
    // the recursion its own messages could start.
    if (Control->ControlState().Contains(csFocusing)) return false;
    Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
    // The guard takes the flag away on each return below and on an exception. A flag left behind
    // would make every later attempt to focus this control fail.
    struct TFocusingGuard {
        TWinControl* Control;
        ~TFocusingGuard() { Control->SetControlState(Control->ControlState() - TControlState{csFocusing}); }
    } Guard{Control};

    if (Screen->FFocusedForm != this) {
        if (TCustomForm* Previous = Screen->FFocusedForm) {
            // The old form is forgotten before it is told, so a handler that moves the focus
            // during CM_DEACTIVATE does not cause a second one to be sent.
            Screen->FFocusedForm = nullptr;
            if (!SendFocusMessage(Previous->Handle(), CM_DEACTIVATE)) return false;
        }
        Screen->FFocusedForm = this;
        if (!SendFocusMessage(Handle(), CM_ACTIVATE)) return false;
    }
    // On the first focus the walk starts at the form, so there is nothing to exit and only the way
    // down to the control is entered.
    if (!FFocusedControl) FFocusedControl = this;
    if (FFocusedControl != Control) {
        // Exit from the old control up to the container both share...
        while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
            // The handle is fetched first and the pointer moved up before the message is sent, so
            // a nested focus change starts from the right place. Going from an edit on panel A to
            // one on panel B sends CM_EXIT to the edit and then to panel A.
            HWND FocusHandle = FFocusedControl->Handle();
            FFocusedControl = FFocusedControl->Parent();
            if (!SendFocusMessage(FocusHandle, CM_EXIT)) return false;
        }
        // ...then enter down to the new one.
        while (FFocusedControl != Control) {
            // The climb from the target finds the container directly below the current position,
            // so the outer one is entered first: panel B, then its edit. It is repeated for each
            // level, which relies on the target lying below FFocusedControl.
            TWinControl* Step = Control;
            while (Step->Parent() != FFocusedControl)
                Step = Step->Parent();
            FFocusedControl = Step;
            if (!SendFocusMessage(Step->Handle(), CM_ENTER)) return false;
        }
        // This is sent once the whole path has been walked. A move broken off by a handler does
        // not reach it.
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    }
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    // When a control is removed, its parent becomes the focused position. The next walk in
    // SetFocusedControl then starts from a control that still exists and sends no CM_EXIT to the
    // removed one.
    if (Removing && FFocusedControl && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->Parent();
    // This applies to a control merely hidden or disabled as well as to one removed. In an active
    // form it also moves the window focus to the form itself.
    if (FActiveControl && Control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
    if (Removing && Screen->FActiveControl && Control->ContainsControl(Screen->FActiveControl))
        Screen->FActiveControl = nullptr;
}

// Tab and Shift+Tab move through the tab order; the arrows move among the
// active control's siblings.
bool TCustomForm::HandleDialogKey(TMessage& Message) {
    // A negative key state means the key is down. Combinations with Alt are left to others, as is
    // Ctrl+Tab below.
    if (GetKeyState(VK_MENU) < 0) return false;
    switch (Integer(Message.WParam)) {
    case VK_TAB:
        if (GetKeyState(VK_CONTROL) < 0) return false;
        // The direction is forward while Shift is up. The search starts at the active control and
        // covers the form, whereas the arrows below ask only the control's parent.
        SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
        Message.Result = 1;
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // Right and Down go forward, Left and Up backward. With no active control the key still
        // ends here, but Result is left as it was.
        if (FActiveControl && FActiveControl->Parent()) {
            FActiveControl->Parent()->SelectNext(
                FActiveControl, Message.WParam == WPARAM(VK_RIGHT) || Message.WParam == WPARAM(VK_DOWN),
                false);
            Message.Result = 1;
        }
        return true;
    default:
        return false;
    }
}

// ---- Showing ----

void TCustomForm::SetVisible(bool Value) {
    // While the form is being created, its layout may set Visible before its controls have been
    // read. The wish is noted, and AfterConstruction carries it out.
    if (FFormState.Contains(fsCreating)) {
        if (Value)
            FFormState.Include(fsVisible);
        else
            FFormState.Exclude(fsVisible);
        return;
    }
    TScrollingWinControl::SetVisible(Value);
}

void TCustomForm::Show() {
    SetVisible(true);
    // Raising the window is a separate step because SetVisible does nothing new for a form already
    // visible, and Show should still bring that one forward.
    BringToFront();
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::ApplyPosition() {
    // Centred on the area, then kept inside the screen only: a window larger
    // than its owner reaches past it on every side alike.
    auto CentreOn = [this](const TRect& Area) {
        // A form 320 wide on an area 1920 wide gets X = (1920 - 320) / 2 = 800.
        const Integer X = Area.Left + (Area.Width() - Width()) / 2;
        const Integer Y = Area.Top + (Area.Height() - Height()) / 2;
        // The lower bound is applied last and so wins. A form 2000 wide on a screen of 1920
        // computes -40, is pulled to -80 by the right edge, and ends at 0 with its top left corner
        // in reach.
        SetBounds(std::max(0, std::min(X, Screen->Width() - Width())),
                  std::max(0, std::min(Y, Screen->Height() - Height())), Width(), Height());
    };
    auto CentreOnForm = [&](TCustomForm* Form) {
        // A hidden form, or this form itself when it is the main one, gives no useful centre, so
        // the screen is used instead.
        if (Form && Form != this && Form->Visible())
            CentreOn(Form->BoundsRect());
        else
            CentreOn(Rect(0, 0, Screen->Width(), Screen->Height()));
    };
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        CentreOn(Rect(0, 0, Screen->Width(), Screen->Height()));
        break;
    case poMainFormCenter:
        CentreOnForm(Application->MainForm());
        break;
    case poOwnerFormCenter: {
        // The owner can be a component that is no form, or null. The cast then yields null and the
        // main form takes its place.
        auto* OwnerForm = dynamic_cast<TCustomForm*>(Owner());
        CentreOnForm(OwnerForm ? OwnerForm : Application->MainForm());
        break;
    }
    // Any other position keeps the bounds the form already has.
    default:
        break;
    }
}

void TCustomForm::ShowingChanged() {
    // Changing Visible inside OnShow or OnHide would re-enter this method halfway. The test stands
    // before the try block, so raising here does not clear the flag that the outer call still
    // needs.
    if (FFormState.Contains(fsShowing)) throw EInvalidOperation(u"Cannot change Visible in OnShow or OnHide");
    FFormState.Include(fsShowing);
    try {
        if (Showing()) {
            try {
                DoShow();
            } catch (...) {
                // A failing handler is reported and the window is shown all the same, so the
                // window and the Visible property stay in step.
                detail::HandleException(this);
            }
            // The position is worked out after OnShow, so a size set in that handler is the one
            // that gets centred.
            ApplyPosition();
            // A window the program already showed without activation (a
            // pop-up) stays inactive when the form catches up with it.
            bool ShownAlready = IsWindowVisible(Handle()) && FWindowState == wsNormal;
            ShowWindow(Handle(), FWindowState == wsMaximized   ? SW_SHOWMAXIMIZED
                                 : FWindowState == wsMinimized ? SW_SHOWMINIMIZED
                                 : ShownAlready                ? SW_SHOWNOACTIVATE
                                                               : SW_SHOWNORMAL);
        } else {
            try {
                DoHide();
            } catch (...) {
                detail::HandleException(this);
            }
            ShowWindow(Handle(), SW_HIDE);
        }
    } catch (...) {
        // The flag must also go when showing fails, or each later change of visibility would be
        // refused.
        FFormState.Exclude(fsShowing);
        throw;
    }
    FFormState.Exclude(fsShowing);
}

Integer TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal))
        throw EInvalidOperation(u"Cannot make a visible window modal");
    // A control holding the mouse, as during a drag, is told to give up its mode first, since its
    // window may be about to be disabled.
    if (HWND Captured = GetCapture()) SendMessage(Captured, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    FFormState.Include(fsModal);
    // The window to return to is noted now, before showing the form and disabling the others
    // changes which one is active.
    HWND ActiveWindow = GetActiveWindow();
    TCursor SaveCursor = Screen->Cursor();
    Screen->SetCursor(crDefault);
    // Every other window of the program waits while the form is up.
    std::vector<HWND> Disabled;
    // The loop runs over a copy, so changes to the screen's list cannot upset it. Only windows
    // enabled at this moment are recorded. With a second dialog opened from a first, the second
    // records the first but not the windows the first has disabled, and these stay disabled when
    // the second closes.
    for (TCustomForm* Form : std::vector<TCustomForm*>(Screen->FCustomForms))
        if (Form != this && Form->HandleAllocated() && IsWindowVisible(Form->Handle()) &&
            IsWindowEnabled(Form->Handle())) {
            EnableWindow(Form->Handle(), false);
            Disabled.push_back(Form->Handle());
        }
    // Owned by the window active before it while it is up (unless it has an
    // owner of its own): the desktop keeps it above that window and hands
    // the activation back to it.
    const bool Borrowed = ActiveWindow && ActiveWindow != Handle() && !GetWindow(Handle(), GW_OWNER);
    if (Borrowed) SetWindowLongPtr(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ActiveWindow));
    // The windows are enabled before the old one is activated, because a disabled window does not
    // suit activation. Handles are tested first, since a window may have been destroyed while the
    // form was up.
    auto Restore = [&] {
        if (Borrowed && HandleAllocated()) SetWindowLongPtr(Handle(), GWLP_HWNDPARENT, 0);
        for (HWND Window : Disabled)
            if (IsWindow(Window)) EnableWindow(Window, true);
        if (ActiveWindow && IsWindow(ActiveWindow)) SetActiveWindow(ActiveWindow);
        Screen->SetCursor(SaveCursor);
        FFormState.Exclude(fsModal);
    };
    Integer Result = mrNone;
    try {
        Show();
        try {
            SendMessage(Handle(), CM_ACTIVATE, 0, 0);
            // The result is cleared after OnShow and OnActivate have run, so a value set in either
            // does not end the loop.
            FModalResult = mrNone;
            // A message handler ends the loop by setting FModalResult. CloseModal may put it back
            // to mrNone when closing is refused, and then the loop goes on. A terminating program
            // skips that question and leaves with mrCancel.
            do {
                Application->HandleMessage();
                if (Application->Terminated())
                    FModalResult = mrCancel;
                else if (FModalResult != mrNone)
                    CloseModal();
            } while (FModalResult == mrNone);
            // The result is copied before the deactivation and hiding handlers run, so they cannot
            // change what the caller gets.
            Result = FModalResult;
            SendMessage(Handle(), CM_DEACTIVATE, 0, 0);
        } catch (...) {
            // The form is hidden first and the error passed on. The outer handler then restores
            // the other windows, as it also does when Show itself fails.
            Hide();
            throw;
        }
        Hide();
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
    return Result;
}

void TCustomForm::CloseModal() {
    try {
        // Starting from caNone means that a refusal by CloseQuery takes the same path as an
        // OnClose handler choosing caNone: the result is cleared and the form stays up.
        TCloseAction Action = caNone;
        if (CloseQuery()) {
            Action = caHide;
            DoClose(Action);
        }
        if (Action == caNone)
            FModalResult = mrNone;
        else if (Action == caFree)
            Release();
        Application->ModalFormClosed(Action != caNone);
    } catch (...) {
        // An error in either handler counts as a refusal: the form stays open and the message loop
        // continues.
        FModalResult = mrNone;
        detail::HandleException(this);
    }
}

bool TCustomForm::CloseQuery() {
    // Without a handler the form may close, and a handler has to set the value to false to prevent
    // it.
    bool CanClose = true;
    if (OnCloseQuery) OnCloseQuery(this, CanClose);
    return CanClose;
}

void TCustomForm::Close() {
    if (FFormState.Contains(fsModal)) {
        // A modal form only gets its result here. The loop in ShowModal sees it and calls
        // CloseModal, which asks OnCloseQuery and OnClose, so they are not asked twice.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction Action = caHide;
    DoClose(Action);
    if (Action == caNone) return;
    // Closing the main form ends the program, whichever action other than caNone the handler
    // chose.
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (Action == caHide)
        Hide();
    else if (Action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    // The form is often released from one of its own handlers. Posting lets those calls return
    // before CM_RELEASE comes round and frees it.
    PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case CM_SHOWINGCHANGED:
        ShowingChanged();
        return;
    case WM_GETMINMAXINFO: {
        // The sizing limits of the window system come from the constraints.
        TScrollingWinControl::WndProc(Message);
        auto* Limits = reinterpret_cast<MINMAXINFO*>(Message.LParam);
        if (!Limits) return;
        // A constraint of zero means no limit, and the value the window system proposed is then
        // kept.
        const TSizeConstraints* Limit = Constraints();
        if (Limit->MinWidth() > 0) Limits->ptMinTrackSize.X = Limit->MinWidth();
        if (Limit->MinHeight() > 0) Limits->ptMinTrackSize.Y = Limit->MinHeight();
        if (Limit->MaxWidth() > 0) Limits->ptMaxTrackSize.X = Limit->MaxWidth();
        if (Limit->MaxHeight() > 0) Limits->ptMaxTrackSize.Y = Limit->MaxHeight();
        return;
    }
    // The activation state is in the low word only. The high word tells whether the window is
    // minimised, so comparing the whole parameter would misread a minimised window being
    // deactivated.
    case WM_ACTIVATE:
        // Activation focuses the active control (the first in tab order when none).
        SetActive(LOWORD(Message.WParam) != WA_INACTIVE);
        return;
    case CM_ACTIVATE:
        Activate();
        return;
    case CM_DEACTIVATE:
        Deactivate();
        return;
    case WM_CLOSE:
        Close();
        return;
    case CM_RELEASE:
        // A teardown that fails (a control that cannot save what it saves)
        // still frees the form; its failure is told without a sender, the
        // form being gone by then.
        try {
            Free(this);
        } catch (...) {
            detail::HandleException(nullptr);
        }
        // The form is gone after a successful Free, so nothing may use its members between there
        // and this return.
        return;
    case WM_COMMAND:
        // A command of the menu bar (controls send theirs with their window in LParam).
        if (Message.LParam == 0 && FMenu && FMenu->DispatchCommand(LOWORD(Message.WParam))) return;
        TScrollingWinControl::WndProc(Message);
        return;
    case WM_INITMENUPOPUP:
        if (FMenu) FMenu->DispatchPopup(reinterpret_cast<HMENU>(Message.WParam));
        return;
    case CM_DIALOGKEY:
        if (HandleDialogKey(Message)) return;
        TScrollingWinControl::WndProc(Message);
        return;
    case WM_SIZE:
        // The window's state, whoever changed it (the program, or the user
        // through the desktop): a window not yet on screen is still being
        // placed, and keeps the state it is to be shown in.
        if (HandleAllocated() && IsWindowVisible(Handle()))
            FWindowState = Message.WParam == WPARAM(SIZE_MINIMIZED)   ? wsMinimized
                           : Message.WParam == WPARAM(SIZE_MAXIMIZED) ? wsMaximized
                                                                      : wsNormal;
        TScrollingWinControl::WndProc(Message);
        return;
    case WM_PAINT:
        SetControlState(ControlState() + TControlState{csCustomPaint});
        TScrollingWinControl::WndProc(Message);
        SetControlState(ControlState() - TControlState{csCustomPaint});
        return;
    default:
        TScrollingWinControl::WndProc(Message);
        return;
    }
}

// ---- Accelerators ----

bool IsAccel(Word Key, const String& Caption) {
    // The bound keeps the character after an ampersand inside the caption, so an empty caption or
    // a lone ampersand at the end matches nothing. In "Save && E&xit" the pair is skipped and x is
    // compared, regardless of case. The first single ampersand decides, and later ones are not
    // looked at.
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != u'&') continue;
        ++I; // "&&" is a literal ampersand
        if (Caption[I] != u'&')
            return WideUpperCase(String(1, Caption[I])) == WideUpperCase(String(1, Char(Key)));
    }
    return false;
}

// ---- Parent forms ----

TCustomForm* GetParentForm(const TControl* Control, bool TopForm) {
    if (!Control) return nullptr;
    // Without TopForm the climb stops at the nearest form, which may be Control itself. With it
    // the climb goes on to the topmost parent, past a form placed inside another. If the last item
    // reached is no form, the result is null.
    while ((TopForm || !dynamic_cast<const TCustomForm*>(Control)) && Control->Parent())
        Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

TCustomForm* ValidParentForm(const TControl* Control, bool TopForm) {
    // Unlike GetParentForm, this never returns null: a control outside any form raises with its
    // name, and a null control with an empty one.
    TCustomForm* Form = GetParentForm(Control, TopForm);
    if (!Form)
        throw EInvalidOperation(u"Control '%s' has no parent window", {Control ? Control->Name() : String()});
    return Form;
}

namespace detail {

TCustomForm* ParentFormOf(const TControl* Control) {
    return GetParentForm(Control);
}

} // namespace detail
