/*
 * Draws and runs the header and footer bars of a drop-down pop-up, with their buttons. A bar takes
 * its look from an appearance object it owns, but builds its buttons from the definitions kept in
 * the drop-down, so SetKelDropDown has to come before BuildButtons. The position of a definition
 * travels as the button's Tag and comes back through OnClick to ButtonClicked, which raises the
 * drop-down's event. Footer buttons also know the drop-down and can close it by their modal
 * result. The footer adds a corner grip that hands sizing of the pop-up to the window system.
 */
#include "dropdown/KelBars.h"

#include "dropdown/KelDropDown.h"
#include "gridbase/MarkupRenderer.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/Paint.h"

#include <cmath>

using namespace winapi;

namespace {

// The modal results that close a footer button's drop-down, and those of
// them that cancel.
bool ClosesDropDown(TModalResult Result) {
    // A result that is not listed leaves the pop-up open, so a footer button can do its work
    // without ending the drop-down.
    switch (Result) {
    case mrOk:
    case mrCancel:
    case mrAbort:
    case mrIgnore:
    case mrYes:
    case mrNo:
    case mrAll:
    case mrNoToAll:
    case mrYesToAll:
        return true;
    default:
        return false;
    }
}

bool CancelsDropDown(TModalResult Result) {
    // Of the results that close, mrOk, mrYes, mrAll and mrYesToAll remain: with them Click calls
    // HideDropDown(false). A result added to ClosesDropDown counts as an acceptance unless it is
    // added here too.
    return Result == mrCancel || Result == mrAbort || Result == mrIgnore || Result == mrNo || Result == mrNoToAll;
}

} // namespace

// ---- TKelButton ----

const TClassInfo& TKelButton::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelButton, TCustomControl>().Build();
    return Info;
}

TKelButton::TKelButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 23, 22);
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
    SetParentFont(true);
    Font()->SetName(u"Segoe UI");
    // The timer polls the cursor while the button is hot, so the hot look ends even when no leave
    // message arrives. It starts switched off; MouseEnter turns it on, and MouseLeave or the tick
    // itself turns it off.
    FUnHotTimer = Create<TTimer>(this);
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(1);
    FUnHotTimer->OnTimer = [this](TObject* Sender) { UnHotTimerTick(Sender); };
    SetShowHint(false);
    SetDoubleBuffered(true);
}

TKelButton::~TKelButton() = default;

void TKelButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TKelButton::SetAppearance(TKelButtonAppearance* Value) {
    FAppearance = Value;
    Invalidate();
}

void TKelButton::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    // The old list's notification is withdrawn before the new one is requested. Notification
    // relies on it to clear FImages when the list is destroyed first; otherwise painting would use
    // a dangling pointer.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

void TKelButton::SetImageIndex(Integer Value) {
    FImageIndex = Value;
    Invalidate();
}

void TKelButton::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages && !ComponentState().Contains(csDestroying))
        FImages = nullptr;
}

void TKelButton::Loaded() {
    TCustomControl::Loaded();
    // While properties are being read, SetDown records the wanted state in FInitialDown, because
    // the style and group it depends on may not have been read yet. Here the state is applied
    // again under the final settings.
    if (FDown != FInitialDown) SetDown(FInitialDown);
}

void TKelButton::SetDown(bool Value) {
    // The rules run in order. A plain button without a group cannot stay down, so its value
    // becomes false. A check button takes the value as it is and never reaches the group rules.
    // What follows concerns buttons that may belong to a group.
    if (ComponentState().Contains(csLoading)) FInitialDown = Value;
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    if (FStyle == tasCheck) {
        FDown = Value;
        FState = Value ? absDown : absUp;
        Repaint();
        return;
    }
    if (Value == FDown) return;
    // Value differs from FDown here, so this is a request to release a button that is down.
    // Without FAllowAllUp it is refused: clicking the chosen button of a group leaves it chosen.
    if (FDown && !FAllowAllUp) return;
    FDown = Value;
    if (Value) {
        if (FState == absUp) Invalidate();
        FState = absExclusive;
    } else {
        FState = absUp;
        Repaint();
    }
    // FDown is already set at this point, as it must be: the other buttons ask the sender's Down()
    // before they release themselves.
    if (Value) UpdateExclusive();
}

void TKelButton::UpdateExclusive() {
    // Group 0 means no group, so nobody needs to be told. The button may receive its own
    // broadcast; the CM_BUTTONPRESSED branch of WndProc skips it by comparing the sender with
    // itself.
    if (FGroupIndex == 0 || !Parent()) return;
    // The sender travels as an object: buttons of other kinds that answer
    // the same message check its type before they read it.
    TMessage Message{CM_BUTTONPRESSED, WPARAM(FGroupIndex), LPARAM(static_cast<TObject*>(this)), 0};
    Parent()->Broadcast(Message);
}

void TKelButton::AutoSizeToContent() {
    // Without an appearance there is no font to measure with, and the size stays as it was.
    // Otherwise the larger of text and image counts in each direction, plus a margin: a text of 40
    // by 15 with an image of 16 by 16 gives a button of 48 by 20.
    if (!FAppearance) return;
    Canvas()->Font()->Assign(FAppearance->Font());
    TSize Size{0, 0};
    MeasureText(Canvas(), Caption(), Size);
    Integer W = Size.cx, H = Size.cy;
    if (FImages && FImageIndex >= 0) {
        W = std::max(W, FImages->Width());
        H = std::max(H, FImages->Height());
    }
    SetHeight(H + 4);
    SetWidth(W + 8);
}

bool TKelButton::Inside(Integer X, Integer Y) const {
    return X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
}

void TKelButton::Paint() {
    // The state is brought in line with Enabled before drawing. A button enabled again returns to
    // its pushed or raised state, and a disabled one also drops a press in progress, so the later
    // MouseUp does not act as a click.
    if (Enabled() && FState == absDisabled) FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
    if (!Enabled()) {
        FState = absDisabled;
        FDragging = false;
    }
    if (FStyle == tasCheck && FDown) FState = absDown;

    // The parent paints its background and content into the button, so the
    // button shows its bar through itself.
    if (TWinControl* Host = Parent()) {
        const HDC DC = Canvas()->Handle();
        // The parent draws in its own coordinates, so the origin is shifted by the button's
        // position: for a button at 30, 2 the parent's pixel 30, 2 lands on the button's 0, 0. The
        // clip keeps the parent's drawing inside the button, and RestoreDC takes back both changes
        // before the button draws itself.
        const Integer Saved = SaveDC(DC);
        IntersectClipRect(DC, 0, 0, ClientWidth(), ClientHeight());
        OffsetViewportOrgEx(DC, -Left(), -Top(), nullptr);
        Host->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), reinterpret_cast<LPARAM>(DC));
        Host->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        RestoreDC(DC, Saved);
    }
    DrawButton(Canvas());
}

void TKelButton::DrawButton(TCanvas* ACanvas) {
    if (!FAppearance || !ACanvas) return;
    TColor Fill, FillTo, Frame;
    // The first case that fits wins: disabled, pressed, down, hot or focused, then normal. The
    // choice rests on FDown and the mouse flags, not on FState, so these flags must be right
    // before a repaint is asked for.
    if (!Enabled()) {
        Fill = FAppearance->ColorDisabled();
        FillTo = FAppearance->ColorDisabledTo();
        Frame = FAppearance->BorderColorDisabled();
    } else if (FMouseDownInControl && FMouseInControl) {
        Fill = FillTo = FAppearance->ColorDown();
        Frame = FAppearance->BorderColorDown();
    } else if (FDown) {
        Fill = FillTo = FAppearance->ColorChecked();
        Frame = FAppearance->BorderColorChecked();
    } else if (FMouseInControl || Focused()) {
        Fill = FillTo = FAppearance->ColorHot();
        Frame = FAppearance->BorderColorHot();
    } else {
        Fill = FAppearance->Color();
        FillTo = FAppearance->ColorTo();
        Frame = FAppearance->BorderColor();
    }
    const TRect R = ClientRect();
    DrawBackgroundAndBorder(ACanvas, R, Fill, FillTo, Frame, 1, FAppearance->Gradient());
    // With a clear brush the text does not paint a box over the background just drawn. The solid
    // style is set again afterwards for later users of the canvas.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Font()->Assign(FAppearance->Font());
    DrawImageText(ACanvas, R, Caption(), FImages, FImageIndex);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TKelButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    FMouseDownInControl = true;
    if (!FDown) {
        FState = absDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = absDown;
        Repaint();
    }
    // FDragging marks a press that began on this button. MouseMove follows the cursor only while
    // it is set, and MouseUp does nothing further without it.
    FDragging = true;
}

void TKelButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDragging) {
        // During a press FState follows the cursor: a raised button is absDown over its own area
        // and absUp off it, while a pushed group button stays absExclusive. A repaint is requested
        // only when the state changes.
        TKelButtonState NewState = FDown ? absExclusive : absUp;
        if (Inside(X, Y)) NewState = FDown ? absExclusive : absDown;
        if (FStyle == tasCheck && FDown) NewState = absDown;
        if (NewState != FState) {
            FState = NewState;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
}

void TKelButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // The pressed look ends for whatever button was released, even if no press had started here;
    // the rest needs FDragging.
    FMouseDownInControl = false;
    Invalidate();
    if (!FDragging) return;
    FDragging = false;
    const bool In = Inside(X, Y);
    if (FGroupIndex != 0) {
        if (In) {
            // SetDown may refuse the change: a pushed button stays down if its group does not
            // allow all buttons up. That is why FDown is read again afterwards instead of assuming
            // that it changed.
            SetDown(!FDown);
            if (FDown) Repaint();
        } else {
            if (FDown) FState = absExclusive;
            Repaint();
        }
    } else {
        FState = absUp;
        // The hot flags are dropped here and found anew by UpdateTracking below, which calls
        // MouseEnter if the cursor is still over the button.
        FMouseInControl = false;
        FHot = false;
        if (FStyle == tasCheck) {
            SetDown(!FDown);
            FState = absUp;
        }
        if (In && FState != absDown && FState != absExclusive) Invalidate();
    }
    UpdateTracking();
}

void TKelButton::UpdateTracking() {
    if (!Enabled() || !Mouse) return;
    // The control really under the cursor decides, so another control lying over the button counts
    // as having left it. Since MouseEnter and MouseLeave are called directly, their events are
    // raised here too.
    if (FindDragTarget(Mouse->CursorPos(), true) != this)
        MouseLeave();
    else
        MouseEnter();
}

void TKelButton::MouseEnter() {
    TCustomControl::MouseEnter();
    FMouseInControl = true;
    if (Enabled()) Invalidate();
    FUnHotTimer->SetEnabled(true);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TKelButton::MouseLeave() {
    TCustomControl::MouseLeave();
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    FHot = false;
    if (Enabled()) Invalidate();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TKelButton::UnHotTimerTick(TObject*) {
    // Without a window handle the cursor position cannot be converted to client coordinates. Once
    // the cursor is outside, the tick clears the hot flags and stops its own timer; it does not
    // raise OnMouseLeave.
    if (!Mouse || !HandleAllocated()) return;
    const TPoint P = ScreenToClient(Mouse->CursorPos());
    if (PtInRect(ClientRect(), P)) return;
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    FHot = false;
    if (Enabled()) Invalidate();
}

void TKelButton::Click() {
    // The order matters: the form gets its modal result first, then the pop-up is asked to close,
    // and the inherited Click comes last, so a click handler may run with the pop-up already
    // hidden. BuildButtons gives a drop-down to footer buttons only, so a header button does not
    // close the pop-up here.
    if (TCustomForm* Form = GetParentForm(this, false)) Form->SetModalResult(FModalResult);
    if (FKelDropDown && ClosesDropDown(FModalResult)) FKelDropDown->HideDropDown(CancelsDropDown(FModalResult));
    if (!FInternalClick) TCustomControl::Click();
}

void TKelButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
        if (Message.WParam == VK_RETURN || Message.WParam == VK_SPACE) {
            if (!FDown) {
                FState = absDown;
                Invalidate();
            }
            if (FStyle == tasCheck) {
                FState = absDown;
                Repaint();
            }
            // While this flag is raised, Click leaves out the inherited Click. It is lowered on an
            // exception as well; otherwise every later mouse click would lose its inherited part.
            FInternalClick = true;
            try {
                Click();
            } catch (...) {
                FInternalClick = false;
                throw;
            }
            FInternalClick = false;
            // The click may have closed and hidden the pop-up; the button
            // itself is still alive (the bar owns it).
        }
        TCustomControl::WndProc(Message);
        return;
    case CM_BUTTONPRESSED: {
        // Only buttons of this kind share a group with it.
        auto* Sender = dynamic_cast<TKelButton*>(reinterpret_cast<TObject*>(Message.LParam));
        if (Integer(Message.WParam) == FGroupIndex && Sender != this && Sender) {
            // The button releases itself directly rather than through SetDown(false), which would
            // refuse when FAllowAllUp is false. It also takes over the sender's FAllowAllUp, so
            // the members of a group follow one setting.
            if (Sender->Down() && FDown) {
                FDown = false;
                FState = absUp;
                Invalidate();
            }
            FAllowAllUp = Sender->AllowAllUp();
        }
        return;
    }
    case CM_DIALOGCHAR:
        // An accelerator in the caption acts like a click. Result 1 reports the character as used,
        // so it is not offered to further controls.
        if (Enabled() && IsAccel(Word(Message.WParam), Caption())) {
            Click();
            Message.Result = 1;
            return;
        }
        TCustomControl::WndProc(Message);
        return;
    case CM_ENABLEDCHANGED:
    case CM_FOCUSCHANGED:
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    case WM_ERASEBKGND:
        Message.Result = 1;
        TCustomControl::WndProc(Message);
        return;
    default:
        TCustomControl::WndProc(Message);
        return;
    }
}

// ---- TDbgList ----

const TClassInfo& TDbgList::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TDbgList, TList>().Build();
    return Info;
}

void TDbgList::AssignList(const TList* ListA) {
    // The list is emptied first, so a null source leaves it empty. Only the pointers are copied;
    // both lists then refer to the same objects.
    Clear();
    if (!ListA) return;
    for (Integer I = 0; I < ListA->Count(); ++I)
        Add(ListA->Items(I));
}

void* TDbgList::GetItemsEx(Integer Index) const {
    // The upper bound is exclusive: with three items, index 3 already throws.
    if (Index >= Count()) throw Exception(u"Index out of bounds in list read access");
    return Items(Index);
}

void TDbgList::SetItemsEx(Integer Index, void* Value) {
    if (Index >= Count()) throw Exception(u"Index out of bounds in list write access");
    SetItems(Index, Value);
}

// ---- TKelBar ----

const TClassInfo& TKelBar::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelBar, TCustomControl>().Build();
    return Info;
}

TKelBar::TKelBar(TComponent* AOwner, TBarAppearance* AAppearance)
    : TCustomControl(AOwner), FBarAppearance(AAppearance) {}

TKelBar::~TKelBar() = default;

void TKelBar::BeforeDestruction() {
    // The buttons go first, while the list still knows them.
    ClearButtons();
    TCustomControl::BeforeDestruction();
}

void TKelBar::AppearanceChanged(TObject*) {
    // The bar's own visibility and height follow the appearance. FBarAppearance must be set by
    // then; the header and footer constructors set it before they attach this handler, because the
    // base constructor receives null.
    SetVisible(FBarAppearance->Visible());
    SetHeight(FBarAppearance->Height());
}

void TKelBar::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
    // A button freed with the bar's other components leaves the list.
    if (const Integer Index = FButtonList.IndexOf(AComponent); Index >= 0) FButtonList.Delete(Index);
}

void TKelBar::RebuildButtons() {
    if (FKelDropDown) BuildButtons();
}

void TKelBar::BuildButtons() {
    TCollection* Definitions = DefinitionButtons();
    // Without definitions or a drop-down the method returns before ClearButtons, so existing
    // buttons stay.
    if (!Definitions || !FKelDropDown) return;
    ClearButtons();
    // The height available inside the bar caps the buttons: a header 30 high leaves 25, a footer
    // 30 high leaves 26. The cap is applied last, after the measured size and after any size above
    // zero from the definition.
    const Integer MaxHeight = ButtonsRect().Height();
    for (Integer I = 0; I < Definitions->Count(); ++I) {
        auto* Definition = static_cast<THeaderButton*>(Definitions->Items(I));
        auto* Button = Create<TKelButton>(this);
        Button->SetParent(this);
        if (IsFooter()) Button->SetKelDropDown(FKelDropDown);
        Button->SetAppearance(FKelDropDown->ButtonAppearance());
        Button->SetCaption(Definition->Caption());
        Button->SetImages(FKelDropDown->Images());
        Button->SetImageIndex(Definition->ImageIndex());
        Button->SetEnabled(Definition->Enabled());
        // The footer's collection must hold TFooterButton items, which can also be read as
        // THeaderButton; the cast is not checked at run time.
        if (IsFooter()) Button->SetModalResult(static_cast<TFooterButton*>(Definition)->ModalResult());
        Button->AutoSizeToContent();
        if (Definition->Width() > 0) Button->SetWidth(Definition->Width());
        if (Definition->Height() > 0) Button->SetHeight(Definition->Height());
        if (Button->Height() > MaxHeight) Button->SetHeight(MaxHeight);
        // The tag ties the button to its definition. If the definitions are reordered, the index
        // reported by a click is out of step until the buttons are built again.
        Button->SetTag(I);
        Button->OnClick = [this](TObject* Sender) {
            if (auto* Clicked = dynamic_cast<TKelButton*>(Sender)) ButtonClicked(Integer(Clicked->Tag()));
        };
        FButtonList.Add(Button);
    }
    ArrangeButtons();
}

void TKelBar::ClearButtons() {
    // Freeing a button can remove it from FButtonList through Notification. Going from the end
    // keeps the remaining indexes valid while the list shrinks.
    for (Integer I = FButtonList.Count() - 1; I >= 0; --I)
        Free(static_cast<TKelButton*>(FButtonList.Items(I)));
    FButtonList.Clear();
}

void TKelBar::ArrangeButtons() {
    if (FButtonList.Count() == 0) return;
    const TRect R = ButtonsRect();
    // Right-aligned buttons are laid from the right edge inwards, so the first definition stands
    // outermost. With a right edge of 198 and widths of 50 and 60, the lefts are 148 and 88.
    const bool Right = FBarAppearance->ButtonAlignment() == baRight;
    Integer X = Right ? R.Right : R.Left;
    for (Integer I = 0; I < FButtonList.Count(); ++I) {
        auto* Button = static_cast<TKelButton*>(FButtonList.Items(I));
        // For a footer 30 high the area ends at 28, so a button 20 high gets top 4. One 26 high
        // would get 1 and is held at the area's top, 2.
        const Integer Top = std::max(R.Top, (R.Bottom - Button->Height()) / 2);
        if (Right) {
            Button->SetBounds(X - Button->Width(), Top, Button->Width(), Button->Height());
            X = Button->Left();
        } else {
            Button->SetBounds(X, Top, Button->Width(), Button->Height());
            X += Button->Width();
        }
    }
}

void TKelBar::UpdateButtons() {
    TCollection* Definitions = DefinitionButtons();
    if (!Definitions || !FKelDropDown) return;
    // Existing buttons are refreshed in place; none are created or freed, so a change in the
    // number of definitions needs BuildButtons. A button without a matching definition keeps its
    // caption and image index.
    for (Integer I = 0; I < FButtonList.Count(); ++I) {
        auto* Button = static_cast<TKelButton*>(FButtonList.Items(I));
        Button->SetAppearance(FKelDropDown->ButtonAppearance());
        Button->SetImages(IsFooter() ? FKelDropDown->Images() : FImages);
        if (I < Definitions->Count()) {
            auto* Definition = static_cast<THeaderButton*>(Definitions->Items(I));
            Button->SetCaption(Definition->Caption());
            Button->SetImageIndex(Definition->ImageIndex());
            Button->SetImages(FKelDropDown->Images());
            Button->SetEnabled(Definition->Enabled());
        }
        Button->AutoSizeToContent();
    }
    ArrangeButtons();
}

void TKelBar::WndProc(TMessage& Message) {
    TCustomControl::WndProc(Message);
    // The inherited handling runs first. Laying the buttons out again keeps right-aligned ones at
    // the moving edge when the pop-up is resized.
    if (Message.Msg == WM_SIZE) ArrangeButtons();
}

void TKelBar::Paint() {
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    Single Factor = 1.0f;
    // The scale is known only if the bar's owner is itself owned by the drop-down, as with a
    // pop-up form; in other cases it stays 1.
    if (Owner())
        if (auto* DropDown = dynamic_cast<TKelCustomDropDown*>(Owner()->Owner())) Factor = DropDown->DPIScale();
    // A handler takes over the whole painting: border, image, caption and grip are skipped as
    // well.
    if (OnDrawBackGround) {
        OnDrawBackGround(this, C, R);
        return;
    }
    const TBarAppearance& Look = *FBarAppearance;
    if (Look.ColorTo() != clNone) {
        DrawBandedGradient(C, Look.Color(), Look.ColorTo(), 80, R, Look.GradientDirection() == gdHorizontal);
    } else if (Look.Color() != clNone) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Look.Color());
        C->FillRect(R);
    }
    const Integer BW = Look.BorderWidth();
    if (Look.BorderColor() != clNone && BW > 0) {
        C->Pen()->SetWidth(BW);
        C->Pen()->SetColor(Look.BorderColor());
        // The edge towards the pop-up's content is drawn whenever the bar has a border. The other
        // three are added only when the pop-up draws no border of its own, which would otherwise
        // appear double.
        const bool OwnFrame = !FKelDropDown || FKelDropDown->DropDownBorderWidth() < 1 ||
                              FKelDropDown->DropDownBorderColor() == clNone;
        const auto Line = [C](Integer X1, Integer Y1, Integer X2, Integer Y2) {
            C->MoveTo(X1, Y1);
            C->LineTo(X2, Y2);
        };
        if (!IsFooter()) {
            Line(R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
            if (OwnFrame) {
                Line(R.Left, R.Bottom - 1, R.Left, R.Top);
                Line(R.Left, R.Top, R.Right, R.Top);
                Line(R.Right, R.Top, R.Right, R.Bottom - 1);
            }
        } else {
            Line(R.Left, R.Top, R.Right, R.Top);
            if (OwnFrame) {
                Line(R.Left, R.Top, R.Left, R.Bottom);
                Line(R.Left, R.Bottom, R.Right, R.Bottom);
                Line(R.Right, R.Bottom, R.Right, R.Top);
            }
        }
        // A light inner frame.
        C->Pen()->SetWidth(1);
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(BlendColor(Look.BorderColor(), clWhite, 20));
        if (!IsFooter())
            C->Rectangle(R.Left, R.Top, R.Right, R.Bottom - BW);
        else
            C->Rectangle(R.Left, R.Top + BW, R.Right, R.Bottom);
        C->Brush()->SetStyle(bsSolid);
    }
    TRect Content = R;
    InflateRect(Content, -BW, -BW);
    if (Look.ImageIndex() >= 0 && FImages) {
        FImages->Draw(C, Content.Left + 4, Content.Top + (Content.Height() - FImages->Height()) / 2,
                      Look.ImageIndex());
        // With a border of 1 and an image 16 wide, the image starts at 5 and the text at 25.
        Content.Left += 4 + FImages->Width() + 4;
    }
    String Text = Look.Caption();
    // The handler may replace the caption for this painting only; the stored caption is untouched.
    // If the text ends up empty, no text is drawn.
    if (OnGetText) OnGetText(this, Text);
    if (!Text.empty()) {
        if (FButtonList.Count() > 0)
            Content.Right = static_cast<TKelButton*>(FButtonList.Items(FButtonList.Count() - 1))->Left() - 2;
        C->Font()->Assign(Look.Font());
        // The font is assigned afresh from the appearance at each painting, so the scaling does
        // not add up from one repaint to the next.
        if (IsFooter()) C->Font()->SetHeight(RoundToInt(C->Font()->Height() * Factor));
        TMarkupDrawParams Params;
        Params.Canvas = C;
        Params.Text = Text;
        Params.Rect = Content;
        Params.Images = FImages;
        Params.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
        Params.HitX = Params.HitY = 0;
        Params.FocusAnchor = -1;
        Params.HotAnchor = 0;
        Params.ShadowOffset = 1;
        Params.ShadowColor = 0x808080;
        Params.AnchorColor = 0xFF0000;
        Params.WordWrap = true;
        Params.ImageScale = 0;
        Params.ControlScale = Factor;
        // The text is laid out twice: first only measured, then drawn from the top that centres
        // it. In an area 28 high, a text 16 high moves down by 6; one that is too high starts at
        // the top.
        Params.MeasureOnly = true;
        TMarkupDrawResult Measured;
        DrawMarkupOnCanvas(Params, Measured);
        if (Measured.Height < Content.Height()) Content.Top += (Content.Height() - Measured.Height) / 2;
        Params.Rect = Content;
        Params.MeasureOnly = false;
        TMarkupDrawResult Drawn;
        C->Brush()->SetStyle(bsClear);
        DrawMarkupOnCanvas(Params, Drawn);
        C->Brush()->SetStyle(bsSolid);
    }
    PaintGrip(R);
}

// ---- TKelHeader ----

const TClassInfo& TKelHeader::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelHeader, TKelBar>().Build();
    return Info;
}

TKelHeader::TKelHeader(TComponent* AOwner)
    : TKelBar(AOwner, nullptr), FAppearance(std::make_unique<THeaderAppearance>(this)) {
    FBarAppearance = FAppearance.get();
    FAppearance->OnChange = [this](TObject* Sender) { AppearanceChanged(Sender); };
    // The handler does nothing because the visible buttons are built from the drop-down's header,
    // not from the button definitions in this appearance.
    FAppearance->OnButtonsChanged = [](TObject*) {};
}

TKelHeader::~TKelHeader() = default;

void TKelHeader::SetKelDropDown(TKelCustomDropDown* ADropDown) {
    FKelDropDown = ADropDown;
    if (!ADropDown) {
        SetImages(nullptr);
        return;
    }
    SetImages(ADropDown->Images());
    // The bar works on a copy of the look, so later changes to the drop-down's header need another
    // Assign. Detaching with null clears the images and keeps the last look.
    FAppearance->Assign(ADropDown->DropDownHeader());
}

TCollection* TKelHeader::DefinitionButtons() const {
    return FKelDropDown ? FKelDropDown->DropDownHeader()->Buttons() : nullptr;
}

TRect TKelHeader::ButtonsRect() const {
    TRect R = ClientRect();
    // One more pixel is kept free at the bottom than at the top: a header of 200 by 30 gives an
    // area from 2 to 198 across and from 2 to 27 down.
    return TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 3);
}

void TKelHeader::ButtonClicked(Integer Index) {
    if (FKelDropDown && FKelDropDown->OnDropDownHeaderButtonClick)
        FKelDropDown->OnDropDownHeaderButtonClick(FKelDropDown, Index);
}

// ---- TKelFooter ----

const TClassInfo& TKelFooter::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelFooter, TKelBar>().Build();
    return Info;
}

TKelFooter::TKelFooter(TComponent* AOwner)
    : TKelBar(AOwner, nullptr), FAppearance(std::make_unique<TFooterAppearance>(this)) {
    FBarAppearance = FAppearance.get();
    FAppearance->OnChange = [this](TObject* Sender) { AppearanceChanged(Sender); };
}

TKelFooter::~TKelFooter() = default;

void TKelFooter::SetKelDropDown(TKelCustomDropDown* ADropDown) {
    FKelDropDown = ADropDown;
    if (!ADropDown) {
        SetImages(nullptr);
        return;
    }
    SetImages(ADropDown->Images());
    FAppearance->Assign(ADropDown->DropDownFooter());
}

TCollection* TKelFooter::DefinitionButtons() const {
    return FKelDropDown ? FKelDropDown->DropDownFooter()->Buttons() : nullptr;
}

void TKelFooter::BuildButtons() {
    TKelBar::BuildButtons();
}

bool TKelFooter::SizeGripVisible() const {
    // The footer must ask for the grip and the drop-down must be sizeable. Painting, the button
    // area and the mouse zone all use this one test, so they agree.
    return FAppearance->SizeGrip() && FKelDropDown && FKelDropDown->DropDownSizeable();
}

TRect TKelFooter::ButtonsRect() const {
    TRect R = ClientRect();
    // With the grip shown, a footer 200 wide ends its button area at 186 instead of 198, so that
    // buttons stay clear of the corner.
    return TRect(R.Left + 2, R.Top + 2, R.Right - (SizeGripVisible() ? 14 : 2), R.Bottom - 2);
}

void TKelFooter::ButtonClicked(Integer Index) {
    if (FKelDropDown && FKelDropDown->OnDropDownFooterButtonClick)
        FKelDropDown->OnDropDownFooterButtonClick(FKelDropDown, Index);
}

void TKelFooter::PaintGrip(const TRect& R) {
    if (!SizeGripVisible()) return;
    TCanvas* C = Canvas();
    const Integer BW = FAppearance->BorderWidth();
    const Integer L = R.Right - BW - 16;
    const Integer B = R.Bottom;
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsSolid);
    const auto Dot = [C, L, B](Integer X, Integer Y, TColor Color) {
        C->Pen()->SetColor(Color);
        C->Brush()->SetColor(Color);
        C->Rectangle(L + X, B - Y - 2, L + X + 2, B - Y);
    };
    // Six light squares of 2 by 2 pixels form a triangle in the corner, and the dark ones follow
    // one pixel further left and up, which gives a raised look. Y counts upwards from the bottom
    // edge. The light ones must come first, as the dark ones overlap them.
    for (const auto& [X, Y] : {std::pair{5, 2}, {9, 2}, {13, 2}, {13, 6}, {13, 10}, {9, 6}})
        Dot(X, Y, clWhite);
    for (const auto& [X, Y] : {std::pair{4, 3}, {8, 3}, {12, 3}, {12, 7}, {12, 11}, {8, 7}})
        Dot(X, Y, FAppearance->BorderColor());
}

bool TKelFooter::InGripZone(Integer X, Integer Y) const {
    // For a footer of 200 by 30 the zone covers X from 189 and Y from 16. The test for a parent
    // matters because MouseDown sends its message to the parent's window.
    return SizeGripVisible() && Parent() && X > Width() - 12 && Y > Height() - 15;
}

void TKelFooter::RestoreCursor() {
    if (Screen && Screen->Cursor() != FOldCursor) Screen->SetCursor(FOldCursor);
}

void TKelFooter::MouseEnter() {
    // The screen cursor is shared by the whole program, so the one to put back is remembered here.
    // The sizing cursor is never remembered, or it would stay on after the mouse has left.
    if (Screen && Screen->Cursor() != crSizeNWSE) FOldCursor = Screen->Cursor();
    TKelBar::MouseEnter();
}

void TKelFooter::MouseLeave() {
    TKelBar::MouseLeave();
    RestoreCursor();
}

void TKelFooter::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TKelBar::MouseMove(Shift, X, Y);
    if (!Screen) return;
    if (InGripZone(X, Y)) {
        if (Screen->Cursor() != crSizeNWSE) Screen->SetCursor(crSizeNWSE);
    } else {
        RestoreCursor();
    }
}

void TKelFooter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TKelBar::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !InGripZone(X, Y)) return;
    // The pop-up form is sized from its lower right corner by the window
    // system's sizing loop.
    ReleaseCapture();
    const TPoint P = ClientToScreen({X, Y});
    // Non-client messages carry screen coordinates, hence the conversion. The mouse capture has to
    // be free because the sizing loop takes it for itself. The message goes to the direct parent,
    // so the footer must sit directly on the pop-up form.
    SendMessage(Parent()->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(P.X, P.Y));
}

void TKelFooter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TKelBar::MouseUp(Button, Shift, X, Y);
    RestoreCursor();
}
