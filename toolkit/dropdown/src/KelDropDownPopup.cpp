// The drop-down edit's side of the pop-up: making the form, hosting the
// control, sizing, placing, opening and closing, and the keys and wheel
// turns the form and its control hand back to the edit.

#include "DropDownScopes.h"
#include "dropdown/KelDropDown.h"
#include "rtl/MathUtils.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/PopupOwnerWatch.h"
#include "windowing/PopupPlacement.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Timers.h"

#include <algorithm>

using namespace winapi;

namespace {

// Clears a flag on every way out of a scope.
struct TClearOnExit {
    // Does not raise the flag: the caller sets it first and then creates this object, which must
    // not outlive the flag it refers to.
    explicit TClearOnExit(bool& AFlag) : Flag(AFlag) {}
    ~TClearOnExit() { Flag = false; }
    bool& Flag;
};

} // namespace

// Makes the form once and wires its events back to the edit; later calls return at once. The size
// set here is the unscaled one, and AdaptDropDownSize replaces it on every opening.
void TKelCustomDropDown::CreateDropDownForm() {
    if (FDropDownForm) return;
    FDropDownForm = CreateNew<TDropDownForm>(this);
    FDropDownForm->SetKelDropDown(this);
    FDropDownForm->SetBorderStyle(bsNone);
    FDropDownForm->SetVisible(false);
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), FDropDownWidth, FDropDownHeight);
    // A close request (the desktop's close key or button) is a cancel, with
    // both closing events; the closing hides the form itself.
    FDropDownForm->OnClose = [this](TObject*, TCloseAction& Action) {
        // caNone stops the form from acting on the close request itself, so that hiding goes
        // through HideDropDown and its events run.
        Action = caNone;
        HideDropDown(true);
    };
    // Fires for the edit's own closing and for a hide from elsewhere; DropDownFormHidden tells the
    // two apart.
    FDropDownForm->OnHide = [this](TObject*) { DropDownFormHidden(); };
    FDropDownForm->OnKeyPress = [this](TObject* Sender, Char& Key) { ForwardFormKeyPress(Sender, Key); };
    FDropDownForm->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        ForwardFormKeyDown(Sender, Key, Shift);
    };
    FDropDownForm->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        ForwardFormKeyUp(Sender, Key, Shift);
    };
    FDropDownForm->OnMouseWheelDown = [this](TObject*, TShiftState Shift, TPoint MousePos, bool& Handled) {
        DropDownWheelDown(Shift, MousePos, Handled);
    };
    FDropDownForm->OnMouseWheelUp = [this](TObject*, TShiftState Shift, TPoint MousePos, bool& Handled) {
        DropDownWheelUp(Shift, MousePos, Handled);
    };
    FDropDownForm->OnDestroy = [this](TObject*) { DropDownFormDestroyed(); };
    FDropDownForm->OnSizing = [this](TObject*) { DropDownResized(); };
    FDropDownForm->OnSize = [this](TObject*) { DropDownResized(); };
    FDropDownForm->SetScaled(true);
    FDropDownForm->SetDoubleBuffered(true);
}

// Swaps the control shown in the pop-up. The old one is unaligned, hidden and released from
// notification, but not freed. The edit itself is refused as its own content.
void TKelCustomDropDown::SetControl(TControl* Value) {
    if (Value == FControl || Value == this) return;
    if (FControl) {
        FControl->SetAlign(alNone);
        FControl->SetVisible(false);
        FControl->RemoveFreeNotification(this);
    }
    FControl = Value;
    if (!Value) return;
    Value->FreeNotification(this);
    // The size is stored divided by the scale, and AdaptDropDownSize multiplies it back: 300
    // pixels at 1.5 are kept as 200 and shown as 300 again. A scale not yet known counts as 1.
    const Single Factor = FDPIScale > 0 ? FDPIScale : 1.0f;
    FOrigCtrlW = RoundToInt(Value->Width() / Factor);
    FOrigCtrlH = RoundToInt(Value->Height() / Factor);
    // With no fixed pop-up width, a control narrower than the edit is widened to the edit less a
    // scroll bar. At scale 1, a control of 100 under an edit of 200 with a 17 pixel scroll bar is
    // recorded as 183.
    if (FDropDownWidth == 0 && FOrigCtrlW < Width())
        FOrigCtrlW = RoundToInt((Width() - GetSystemMetrics(SM_CXVSCROLL)) / Factor);
    // Stays hidden until PlaceDropDownControl shows it in the pop-up; in the designer it remains
    // visible.
    if (!IsDesigning()) Value->SetVisible(false);
}

// Moves the control into the form and makes it visible. AdaptDropDownSize counts the control's
// size only when it is visible, so this has to run before it.
void TKelCustomDropDown::PlaceDropDownControl() {
    if (!FDropDownForm || !FControl) return;
    FControl->SetParent(FDropDownForm);
    FControl->SetTop(FDropDownHeader->Visible() ? FDropDownHeader->Height() + 2 : FDropDownBorderWidth);
    FControl->SetAlign(alClient);
    FControl->SetVisible(true);
}

// A fixed width or height wins. Otherwise the width comes from the hosted control, or from the
// edit if there is none, and the height is the sum of the parts.
void TKelCustomDropDown::AdaptDropDownSize() {
    if (!FDropDownForm) return;
    const Single F = FDPIScale;
    const bool Hosted = FControl && FControl->Visible();
    Integer W;
    if (FDropDownWidth > 0)
        W = RoundToInt(FDropDownWidth * F);
    else if (Hosted)
        W = RoundToInt(FOrigCtrlW * F);
    else
        W = Width();
    Integer H;
    if (FDropDownHeight > 0) {
        H = RoundToInt(FDropDownHeight * F);
    } else {
        // At scale 1.5, with a border of 1, no header, a footer of 20 and a control of 150, this
        // gives 2 + 30 + 225 = 257. The border is not scaled.
        H = 2 * FDropDownBorderWidth;
        if (FDropDownHeader->Visible()) H += RoundToInt(FDropDownHeader->Height() * F);
        if (FDropDownFooter->Visible()) H += RoundToInt(FDropDownFooter->Height() * F);
        if (Hosted) H += RoundToInt(FOrigCtrlH * F);
    }
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), W, H);
}

void TKelCustomDropDown::DoBeforeDropDown() {
    if (OnBeforeDropDown) OnBeforeDropDown(this);
}

// Runs after the hosted control was given the focus, so a usable FFocusControl takes it over
// before the event fires.
void TKelCustomDropDown::DoAfterDropDown() {
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    if (OnAfterDropDown) OnAfterDropDown(this);
}

void TKelCustomDropDown::DropDownButtonClick(TObject*) {
    if (IsDesigning() || !FDropDownForm || FDropDownForm->Visible()) return;
    // Unsigned difference, so a wrap of the tick counter does not block it.
    const Cardinal Elapsed = Cardinal(GetTickCount()) - FDropDownForm->DeActivateTime();
    // A click on the button while the pop-up is open can first deactivate and close it. Without
    // this pause the same click would open it again. Across a counter wrap, 0x10 minus 0xFFFFFFF0
    // still gives 32 ms.
    if (Elapsed > 250) DoShowDropDown();
}

// Opens in stages: checks, content and size, position, the OnDropDown veto, last adjustments, then
// showing and the owner watch. The order matters, because several stages read what an earlier one
// left on the form.
void TKelCustomDropDown::DoShowDropDown() {
    TDropDownForm* Form = FDropDownForm;
    if (IsDesigning() || !Form || Form->Visible() || !OwnerCanHoldPopup() || ReadOnly() ||
        Form->IsDeactivating() || FDoShowBusy)
        return;
    // Event handlers run below and may ask to open again; the flag turns such a nested call away.
    // It is cleared on the early return too.
    FDoShowBusy = true;
    TClearOnExit ShowEnds(FDoShowBusy);
    DoBeforeDropDown();
    Form->SetShadow(FDropDownShadow);
    // The control is placed before sizing, since AdaptDropDownSize ignores a hidden control, and
    // placed again once the form has its size.
    if (FControl) {
        FControl->SetParent(Form);
        PlaceDropDownControl();
    }
    Form->InitializeAndUpdate();
    Form->SetBounds(Left(), Top(), Form->Width(), Form->Height());
    AdaptDropDownSize();
    PlaceDropDownControl();
    Form->Constraints()->SetMinWidth(80);
    Form->Constraints()->SetMinHeight(50);
    // Assigned anew at every opening, replacing handlers the hosted control had for these three
    // events. A control without a window gets none.
    if (auto* Hosted = dynamic_cast<TWinControl*>(FControl)) {
        Hosted->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
            ForwardControlKeyDown(Sender, Key, Shift);
        };
        Hosted->OnKeyPress = [this](TObject* Sender, Char& Key) { ForwardControlKeyPress(Sender, Key); };
        Hosted->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
            ForwardControlKeyUp(Sender, Key, Shift);
        };
    }
    // The edit's top left corner in screen coordinates, taken through the parent because Left and
    // Top are relative to it.
    TPoint P = Parent() ? Parent()->ClientToScreen({Left(), Top()}) : ClientToScreen({0, 0});
    const Integer Q = BorderStyle() == bsNone ? 2 : 0;
    // A negative value means no size was kept from an earlier closing. The kept width is applied
    // further down, after OnDropDown.
    if (FUserDropDownHeight >= 0) Form->SetHeight(RoundToInt(FUserDropDownHeight * FDPIScale));
    const Integer W = Form->Width();
    // The height is settled (whole rows for the pickers) before the pop-up
    // is placed: placed above its edit, it must end where the edit begins.
    const auto FitHeight = [this](Integer Height) {
        AdjustDropDownHeight(Height);
        return Height;
    };
    Integer H = Form->Height();

    // The work area of the monitor nearest the anchor.
    TRect Work(-1, -1, -1, -1);
    // Without a monitor, the system's work area for the primary display is used instead.
    if (TMonitor* Monitor = Screen->MonitorFromPoint(P))
        Work = Monitor->WorkareaRect();
    else
        SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);

    // The pop-up overlaps the edit by a pixel: with P.Y at 100, a height of 25 and a border, it
    // starts at 124. A borderless edit adds 2, giving 126.
    const Integer Below = P.Y + Height() + Q - 1;
    Integer Top;
    switch (FDropPosition) {
    case dpDown:
        H = FitHeight(H);
        Top = Below;
        break;
    case dpUp:
        H = FitHeight(H);
        // Uses the fitted height, so the bottom edge meets the edit: P.Y at 500 and H at 200 with
        // a border give a top of 300.
        Top = P.Y + Q - H;
        break;
    default: {
        // Down when it fits under the edit, else up when it fits above, else
        // on the side with more room and as high as that room.
        const TRect Bounds =
            DropDownBounds(TRect(P.X - Q, P.Y + Q, P.X - Q + Width(), Below), {W, H}, FitHeight);
        Top = Bounds.Top;
        H = Bounds.Height();
        break;
    }
    }
    Form->SetBounds(P.X - Q, Top, W, H);
    // Saved before OnDropDown can change the text; DoHideDropDown writes it back on a cancel.
    FOldText = ReadText();
    bool Accept = true;
    // A handler that clears Accept stops the opening. FDroppedDown is still false at this point,
    // so DoHideDropDown would return at once and no closing events follow.
    if (OnDropDown) OnDropDown(this, Accept);
    // The event may have hidden or disabled the picker or its form.
    if (!Accept || !OwnerCanHoldPopup()) return;

    if (FUserDropDownWidth >= 0) Form->SetWidth(RoundToInt(FUserDropDownWidth * FDPIScale));
    // Kept between the work area's left and right edges.
    Integer Left = Form->Left();
    // With a work area ending at 1920, a form 300 wide at 1700 moves to 1620. The left edge is
    // tested second and so wins when the form is wider than the work area.
    if (Left + Form->Width() > Work.Right) Left = Work.Right - Form->Width();
    if (Left < Work.Left) Left = Work.Left;
    P = {Left, Form->Top()};
    // Comes after the clamping, so a position set by the handler is used as given.
    if (OnGetDropDownPos) OnGetDropDownPos(this, P);
    const Integer W2 = Form->Width();
    const Integer H2 = Form->Height();

    // Set before the form appears: DoHideDropDown refuses to work while it is false, and showing
    // or focusing may already lead to a close.
    FDroppedDown = true;
    // Numbers this opening, so that OwnerChangedWhileOpen can tell a late notice for an earlier
    // one.
    ++FOpening;
    Form->SetBounds(P.X, P.Y, W2, H2);
    SetWindowPos(Form->Handle(), HWND_TOPMOST, P.X, P.Y, W2, H2, SWP_SHOWWINDOW);
    Form->SetVisible(true);
    if (auto* Hosted = dynamic_cast<TWinControl*>(FControl))
        if (Hosted->CanFocus()) Hosted->SetFocus();
    DoAfterDropDown();
    RefreshButton();
    // Taken away by OnAfterDropDown, before the owner watch is on.
    if (FDroppedDown && !OwnerCanHoldPopup()) HideDropDown(true);
    if (FDroppedDown) {
        // Remembered because AfterHideDropDown must stop the watch on the same window it was
        // started for.
        FWatchedHandle = Handle();
        winapi::WatchPopupOwner(FWatchedHandle, FOpening);
    }
}

// A hidden or disabled parent at whatever depth rules the pop-up out, not just the edit's own
// state.
bool TKelCustomDropDown::OwnerCanHoldPopup() const {
    for (const TControl* Control = this; Control; Control = Control->Parent())
        if (!Control->Visible() || !Control->Enabled()) return false;
    return true;
}

// The one path on which an open pop-up is closed, whether accepted or cancelled. The order is:
// OnBeforeDropUp, size kept, form hidden, old text restored on a cancel, value settled, OnDropUp.
void TKelCustomDropDown::DoHideDropDown(bool Cancel) {
    TDropDownForm* Form = FDropDownForm;
    if (IsDesigning() || !Form || !FDroppedDown || FClosing) return;
    // While this is up, the hide event raised by Form->Hide() goes straight to AfterHideDropDown
    // instead of starting a second closing.
    TFlagSet Closing(FClosing);
    if (OnBeforeDropUp) OnBeforeDropUp(this);
    const Single F = FDPIScale > 0 ? FDPIScale : 1.0f;
    // Keeps the size for the next opening, free of scale: 450 pixels at 1.5 are stored as 300.
    // DoShowDropDown multiplies it back.
    FUserDropDownWidth = RoundToInt(Form->Width() / F);
    FUserDropDownHeight = RoundToInt(Form->Height() / F);
    // The form's hide event runs AfterHideDropDown; a form hidden from
    // outside has run it already.
    if (Form->Visible())
        Form->Hide();
    else if (FDroppedDown)
        AfterHideDropDown();
    if (Application) Application->CancelHint();
    if (Cancel) {
        const String Before = ReadText();
        WriteText(FOldText);
        // A value put back is selected whole, as after every other closing.
        if (ReadText() != Before && !FFreeing && HandleAllocated()) SelectAll();
    }
    // Follows the text restore and precedes OnDropUp, so the handler sees the final value.
    SettleDropUpValue(Cancel);
    if (OnDropUp) OnDropUp(this, Cancel);
    // While the edit is being freed, the button and the form are left alone.
    if (FFreeing) return;
    RefreshButton();
    // Every close ends a deactivation, so the next opening is not refused.
    if (FDropDownForm) FDropDownForm->SetIsDeactivating(false);
}

void TKelCustomDropDown::HideDropDown(bool CancelChanges) {
    DoHideDropDown(CancelChanges);
    // Needed as well as the reset in DoHideDropDown, which is skipped when that method returns
    // early.
    if (FDropDownForm) FDropDownForm->SetIsDeactivating(false);
}

void TKelCustomDropDown::DropDownFormHidden() {
    if (FClosing || !FDroppedDown) {
        AfterHideDropDown();
        return;
    }
    // Hidden by someone else than the closing: closed as a cancel.
    DoHideDropDown(true);
}

// Closes as a cancel if the notice belongs to the current opening. A notice numbered 3 that
// arrives when the pop-up has been reopened as number 4 is ignored.
void TKelCustomDropDown::OwnerChangedWhileOpen(Cardinal Opening) {
    if (FDroppedDown && Opening == FOpening) HideDropDown(true);
}

// Clears the open state first and then returns the focus to the edit, so code reacting to the
// focus change already finds the pop-up closed.
void TKelCustomDropDown::AfterHideDropDown() {
    FDroppedDown = false;
    winapi::StopWatchingPopupOwner(FWatchedHandle);
    FWatchedHandle = nullptr;
    if (FFreeing) return;
    if (TabStop() && CanFocus() && !Focused() && !ComponentState().Contains(csDestroying)) SetFocus();
}

// A sizeable pop-up reports the form's current size. Otherwise the configured size counts if both
// parts are set, then the hosted control's size, then zero.
TSize TKelCustomDropDown::DropDownSize() const {
    if (FDropDownForm && FDropDownSizeable) return {FDropDownForm->Width(), FDropDownForm->Height()};
    if (FDropDownWidth != 0 && FDropDownHeight != 0) return {FDropDownWidth, FDropDownHeight};
    if (FControl) return {FControl->Width(), FControl->Height()};
    return {0, 0};
}

void TKelCustomDropDown::DropDownWheelDown(TShiftState, TPoint, bool&) {
    MoveToNextItem();
}

void TKelCustomDropDown::DropDownWheelUp(TShiftState, TPoint, bool&) {
    MoveToPreviousItem();
}

// Keys typed in the form are sent to the edit's window as messages, so the edit handles them as if
// it had the focus. SendMessage returns after they are handled.
void TKelCustomDropDown::ForwardFormKeyPress(TObject*, Char& Key) {
    SendMessage(Handle(), WM_CHAR, Key, 0);
}

void TKelCustomDropDown::ForwardFormKeyDown(TObject*, Word& Key, TShiftState) {
    SendMessage(Handle(), WM_KEYDOWN, Key, 0);
}

void TKelCustomDropDown::ForwardFormKeyUp(TObject*, Word& Key, TShiftState) {
    SendMessage(Handle(), WM_KEYUP, Key, 0);
}

void TKelCustomDropDown::ForwardControlKeyDown(TObject*, Word& Key, TShiftState) {
    const bool WasOpen = FDroppedDown;
    SendMessage(Handle(), WM_KEYDOWN, Key, 0);
    // A key that closed the pop-up is spent: the hosted control must not
    // act on it too (Alt+Up would step a docked field after the closing).
    if (WasOpen && !FDroppedDown) Key = 0;
}

void TKelCustomDropDown::ForwardControlKeyUp(TObject*, Word& Key, TShiftState) {
    SendMessage(Handle(), WM_KEYUP, Key, 0);
}

void TKelCustomDropDown::ForwardControlKeyPress(TObject*, Char& Key) {
    SendMessage(Handle(), WM_CHAR, Key, 0);
}

// ---- The list of the list pickers ----

TKelCustomItemSelector* TKelCustomDropDown::CreateListSelector(TSelectorType AType) {
    // Without a form no list can be made; the result may then be null.
    if (!FDropDownForm) return FItemSelector;
    if (!FItemSelector) {
        // The list scrolls itself; the pop-up around it never does.
        FDropDownForm->SetAutoScroll(false);
        FItemSelector = Create<TKelCustomItemSelector>(this);
        FItemSelector->SetParent(FDropDownForm);
        // The type counts when the list is first made; a later call with another AType keeps the
        // existing one. The colour below is refreshed on every call.
        FItemSelector->SetSelectorType(AType);
        FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
    }
    FItemSelector->SetColor(FDropDownColor);
    FItemSelector->UpdateSelectorPanel();
    SetControl(FItemSelector);
    return FItemSelector;
}

bool TKelCustomDropDown::ListOpen() const {
    return FItemSelector && FDropDownForm && FDropDownForm->Visible();
}

void TKelCustomDropDown::MoveListTo(Integer Index) {
    // With five items, 0 to 4 are accepted; other values leave the selection as it is.
    // HandleListKey relies on this for an empty list.
    if (!FItemSelector || Index < 0 || Index >= FItemSelector->Items()->Count()) return;
    TFlagSet Internal(FInternalCall);
    FItemSelector->SetItemIndex(Index);
    FItemSelector->ScrollItemInView(Index);
}

void TKelCustomDropDown::CreateListKeyTimer() {
    if (FKeyTimer) return;
    FKeyTimer = Create<TTimer>(this);
    FKeyTimer->SetEnabled(false);
    FKeyTimer->SetInterval(500);
    // Works as a one-shot: it switches itself off and forgets the letters typed so far.
    FKeyTimer->OnTimer = [this](TObject*) {
        FKeyTimer->SetEnabled(false);
        FCurSearch.clear();
    };
}

void TKelCustomDropDown::ListTypeAhead(Char C) {
    if (!FItemSelector) return;
    // Letters add up to a search text in upper case. Keys at 0, 200 and 400 ms search together;
    // the text is cleared about 500 ms after the first, and a key at 600 ms starts a new one.
    FCurSearch += CaseFold(String(1, C), false);
    {
        TFlagSet Internal(FInternalCall);
        FItemSelector->LookupItem(FCurSearch);
        FItemSelector->ScrollItemInView(FItemSelector->ItemIndex());
    }
    // Enabling a running timer does not restart it.
    if (FKeyTimer) FKeyTimer->SetEnabled(true);
}

bool TKelCustomDropDown::ListTypeAheadChar(Char C) {
    // Control characters and keys held with Ctrl or Alt are refused, so the caller can treat them
    // as commands. A space is accepted.
    if (!Enabled() || !FItemSelector || C < 32 || C == 127 || KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))
        return false;
    ListTypeAhead(C);
    return true;
}

// Returns true when the key is used up. Page keys work with the list open or closed, Home and End
// only with it open.
bool TKelCustomDropDown::HandleListKey(Word Key, Integer ItemCount, const std::function<void()>& Refill) {
    if (!FItemSelector) return false;
    const bool Open = ListOpen();
    switch (Key) {
    case VK_PRIOR:
    case VK_NEXT: {
        // An item count other than the caller's means the list is out of date, and it is refilled
        // before a page is measured.
        if (FItemSelector->Items()->Count() != ItemCount && Refill) Refill();
        const Integer N = FItemSelector->GetVisibleItemCount();
        if (N <= 0) return true;
        const Integer Last = FItemSelector->Items()->Count() - 1;
        const Integer I = FItemSelector->ItemIndex();
        // With 8 visible rows and 12 items, Page Up from 3 gives 0 and Page Down from 9 gives 11.
        // In an empty list Last is -1, and MoveListTo ignores the result.
        MoveListTo(Key == VK_PRIOR ? std::max(I - N, 0) : std::min(I + N, Last));
        return true;
    }
    case VK_END:
    case VK_HOME:
        if (!Open) return false;
        {
            TFlagSet Internal(FInternalCall);
            if (Key == VK_END)
                FItemSelector->SelectLast();
            else
                FItemSelector->SelectFirst();
        }
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        // The list steps only when it is open and the text cannot be edited, but the key is
        // reported as handled in either case.
        if (!FEditorEnabled && Open) {
            TFlagSet Internal(FInternalCall);
            if (Key == VK_LEFT)
                FItemSelector->SelectPrevious();
            else
                FItemSelector->SelectNext();
        }
        return true;
    default:
        return false;
    }
}

bool TKelCustomDropDown::ListWheelStep(bool Forward) {
    if (!FItemSelector) return false;
    // An open list moves its hot item and leaves the selection alone; a closed one changes the
    // selection directly.
    if (ListOpen()) {
        if (Forward)
            FItemSelector->HotNext();
        else
            FItemSelector->HotPrevious();
    } else {
        TFlagSet Internal(FInternalCall);
        if (Forward)
            FItemSelector->SelectNext();
        else
            FItemSelector->SelectPrevious();
    }
    return true;
}
