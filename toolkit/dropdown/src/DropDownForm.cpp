/*
 * Runs the window of an open drop-down: a borderless topmost form with optional header and footer
 * bars, which closes when activation moves elsewhere. Its look comes from the edit held in
 * FKelDropDown: InitializeAndUpdate copies settings into the bars, while painting reads colours
 * and border afresh. That pointer may be null, and the methods check for it; it has to be set
 * before the window handle is created, because CreateParams takes the owner window from it.
 * WndProc sorts activation, Tab and sizing messages, and closing goes through the edit when there
 * is one, with a flag telling whether to cancel.
 */
#include "dropdown/DropDownForm.h"

#include "dropdown/KelBars.h"
#include "dropdown/KelDropDown.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Timers.h"

#include <cmath>

using namespace winapi;

const TClassInfo& TDropDownForm::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TDropDownForm, TCustomForm>().Build();
    return Info;
}

// With no system border or caption, the visible frame is the one PaintBackground draws, and sizing
// relies on the WM_NCHITTEST answer in WndProc.
TDropDownForm::TDropDownForm(TComponent* AOwner, Integer Dummy) : TCustomForm(AOwner, Dummy) {
    SetBorderStyle(bsNone);
    SetBorderIcons({});
}

TDropDownForm::~TDropDownForm() = default;

void TDropDownForm::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    TCustomForm::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TDropDownForm::CreateParams(TCreateParams& Params) {
    TCustomForm::CreateParams(Params);
    Params.ExStyle |= WS_EX_TOPMOST;
    // A pop-up list: the desktop is told so (its type, a shadow).
    Params.WindowClass.style |= CS_DROPSHADOW;
    // Owned by the form that holds the edit, so the pop-up stays above it.
    if (FKelDropDown)
        if (TCustomForm* Form = GetParentForm(FKelDropDown)) Params.WndParent = Form->Handle();
}

// Insets the area for aligned children by the border on all four sides; without this the bars
// would cover the painted frame.
void TDropDownForm::AdjustClientRect(TRect& Rect) const {
    TCustomForm::AdjustClientRect(Rect);
    if (!FKelDropDown) return;
    const Integer Border = FKelDropDown->DropDownBorderWidth();
    InflateRect(Rect, -Border, -Border);
}

// Can be called again after settings change: a bar is created the first time it is wanted, then
// kept and merely hidden when its appearance is switched off.
void TDropDownForm::InitializeAndUpdate() {
    if (!FKelDropDown) return;
    const Single Factor = FKelDropDown->DPIScale();
    // Rounds to the nearest whole pixel, with halves going to the even number in the default
    // rounding mode: at a scale of 1.5, 25 becomes 38 (from 37.5) but 23 becomes 34 (from 34.5).
    const auto Scaled = [Factor](Integer Value) { return Integer(std::nearbyint(Value * Factor)); };
    THeaderAppearance* HeaderLook = FKelDropDown->DropDownHeader();
    if (!FHeader && HeaderLook->Visible()) {
        FHeader = Create<TKelHeader>(this);
        FHeader->SetParent(this);
        FHeader->SetAlign(alTop);
    }
    if (FHeader) {
        FHeader->SetKelDropDown(FKelDropDown);
        FHeader->SetHeight(Scaled(HeaderLook->Height()));
        FHeader->RebuildButtons();
        FHeader->SetVisible(HeaderLook->Visible());
        FHeader->OnDrawBackGround = FKelDropDown->OnDrawHeader;
        FHeader->OnGetText = FKelDropDown->OnGetHeaderText;
        FHeader->SetStyleElements(FKelDropDown->StyleElements());
    }
    TFooterAppearance* FooterLook = FKelDropDown->DropDownFooter();
    if (!FFooter && FooterLook->Visible()) {
        FFooter = Create<TKelFooter>(this);
        FFooter->SetParent(this);
        FFooter->SetAlign(alBottom);
    }
    if (FFooter) {
        FFooter->SetKelDropDown(FKelDropDown);
        FFooter->SetHeight(Scaled(FooterLook->Height()));
        FFooter->RebuildButtons();
        FFooter->SetVisible(FooterLook->Visible());
        FFooter->OnDrawBackGround = FKelDropDown->OnDrawFooter;
        FFooter->OnGetText = FKelDropDown->OnGetFooterText;
        FFooter->SetStyleElements(FKelDropDown->StyleElements());
    }
}

void TDropDownForm::Paint() {
    TCustomForm::Paint();
    PaintBackground(Canvas());
}

void TDropDownForm::PaintBackground(TCanvas* Canvas) {
    if (!FKelDropDown || !Canvas) return;
    const Integer Border = FKelDropDown->DropDownBorderWidth();
    TRect Client = ClientRect();
    TRect Inner = Client;
    InflateRect(Inner, -Border, -Border);
    const TColor From = FKelDropDown->DropDownColor();
    const TColor To = FKelDropDown->DropDownColorTo();
    // A gradient needs both colours; with only From set the fill is plain, and with From at clNone
    // nothing is filled here, whatever To holds.
    if (From != clNone && To != clNone) {
        DrawBandedGradient(Canvas, From, To, 80, Inner, FKelDropDown->DropDownGradient() == gdHorizontal);
    } else if (From != clNone) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(From);
        Canvas->FillRect(Inner);
    }
    if (Border > 0) {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Pen()->SetWidth(Border);
        Canvas->Pen()->SetColor(FKelDropDown->DropDownBorderColor());
        // The pen is centred on its line, so the left and top edges move in by half the width: a
        // border of 3 draws at 1 and covers pixels 0 to 2.
        Canvas->Rectangle(Client.Left + Border / 2, Client.Top + Border / 2, Client.Right, Client.Bottom);
        Canvas->Pen()->SetWidth(1);
        Canvas->Brush()->SetStyle(bsSolid);
    }
}

void TDropDownForm::HandleActivate(TMessage& Message) {
    // The inherited handling runs even when FBlockActivate is set; the flag holds back only the
    // title bar repaint and the closing below.
    TCustomForm::WndProc(Message);
    if (FBlockActivate) return;
    const bool Activating = LOWORD(Message.WParam) != WA_INACTIVE;
    if (Activating) {
        // The owner keeps its active look while its pop-up is up.
        if (FKelDropDown)
            if (HWND Top = GetAncestor(FKelDropDown->Handle(), GA_ROOT))
                SendMessage(Top, WM_NCACTIVATE, 1, 0);
        return;
    }
    if (!Visible()) return;
    FIsDeactivating = true;
    // Stamped before the test for inner windows, so a deactivation that leaves the pop-up open
    // updates it too.
    FDeActivate = GetTickCount();
    // Windows inside the pop-up (a pop-up of the hosted control) keep it open.
    HWND Activated = reinterpret_cast<HWND>(Message.LParam);
    bool Inside = false;
    // Climbs from the parent of the newly active window; GetParent also returns the owner of an
    // owned pop-up window, which is how a list opened by the hosted control is recognised. A null
    // handle, as when another application takes over, skips the loop and the pop-up closes.
    for (HWND Window = Activated ? GetParent(Activated) : nullptr; Window; Window = GetParent(Window))
        if (Window == Handle()) {
            Inside = true;
            break;
        }
    if (Inside) return;
    if (FKelDropDown) {
        // Lost to the owner's destruction, the pop-up cancels as it does
        // whenever its owner goes.
        const TCustomForm* OwnerForm = GetParentForm(FKelDropDown);
        const bool OwnerGoing = FKelDropDown->ComponentState().Contains(csDestroying) ||
                                (OwnerForm && OwnerForm->ComponentState().Contains(csDestroying));
        FKelDropDown->DoHideDropDown(FCancelOnDeActivate || OwnerGoing);
    } else
        Hide();
    FIsDeactivating = false;
}

// True for Tab or Shift+Tab when the search in that direction finds no control or comes back to
// the active one. Ctrl+Tab and Alt+Tab are left to the inherited handling; a negative GetKeyState
// means the key is down.
bool TDropDownForm::TabLeavesPopup(WPARAM Key) const {
    if (Key != VK_TAB || !FKelDropDown || !FKelDropDown->DroppedDown()) return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    const TWinControl* Next = FindNextControl(ActiveControl(), GetKeyState(VK_SHIFT) >= 0, true, false);
    return !Next || Next == ActiveControl();
}

void TDropDownForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ACTIVATE:
        HandleActivate(Message);
        return;
    case WM_GETDLGCODE:
        // Claims arrows and all other keys for the form, so that dialog navigation does not
        // consume them first.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        return;
    case CM_DIALOGKEY:
        if (TabLeavesPopup(Message.WParam)) {
            // Tab with no other field in the pop-up to go to closes it,
            // keeping the value, with the whole value selected in the edit.
            FKelDropDown->HideDropDown(false);
            FKelDropDown->SelectAll();
            // A nonzero result marks the key as handled, so Tab does not also move the focus.
            Message.Result = 1;
            return;
        }
        TCustomForm::WndProc(Message);
        return;
    case WM_NCHITTEST: {
        const TPoint Point = ScreenToClient({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        // Makes the bottom right corner a sizing grip, and Windows then runs the drag itself: in a
        // form of 200 by 150, points with X above 190 and Y above 140 count.
        if (FSizeable && Point.X > Width() - 10 && Point.Y > Height() - 10) {
            Message.Result = HTBOTTOMRIGHT;
            return;
        }
        TCustomForm::WndProc(Message);
        return;
    }
    case WM_SIZE:
        TCustomForm::WndProc(Message);
        // The gradient and the frame depend on the full size, so the whole form is repainted, not
        // just the newly exposed strip. OnSize comes last, after the inherited handling has taken
        // in the new size.
        Invalidate();
        if (OnSize) OnSize(this);
        return;
    case WM_SIZING:
        TCustomForm::WndProc(Message);
        // Sent repeatedly during a sizing drag, before the proposed rectangle is applied, whereas
        // OnSize follows the actual change.
        if (OnSizing) OnSizing(this);
        return;
    default:
        TCustomForm::WndProc(Message);
        return;
    }
}
