// TWinControl: children and their z-order, property notifications passed
// down to the children, and the window procedure of windowed controls.

#include "ControlGlobals.h"
#include "graphics/GdiDraw.h"
#include "rtl/ClassBuilder.h"
#include "rtl/EveryStep.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

#include <algorithm>

using namespace winapi;

// Keeps a windowed control's children and reacts to its messages. Graphic children sit in
// FControls and windowed ones in FWinControls, both back to front, and FTabList holds the windowed
// ones in tab order. Insert and Remove only edit these lists and the child's FParent;
// InsertControl and RemoveControl add the notifications, window work and realignment around them.
// WndProc sends mouse input on to graphic children, passes property changes down through
// NotifyControls and hands much of the rest to TControl or DefaultHandler. Many methods branch on
// FHandle, because a control is usable before its window exists.
const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TWinControl, TControl>()
            .Property(u"DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
            .Default(false)
            .Property(u"Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
            .Default(true)
            .Property(u"ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
            .Default(true)
            .Property(u"BevelKind", &TWinControl::BevelKind, &TWinControl::SetBevelKind)
            .Default(bkNone)
            .Property(u"StyleElements", &TWinControl::StyleElements, &TWinControl::SetStyleElements)
            .Default(TStyleElements{seFont, seClient, seBorder})
            .Property(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
            .Property(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
            .Default(false)
            .Property(u"OnEnter", &TWinControl::OnEnter,
                      [](TWinControl& C, TNotifyEvent E) { C.OnEnter = std::move(E); })
            .Property(u"OnExit", &TWinControl::OnExit,
                      [](TWinControl& C, TNotifyEvent E) { C.OnExit = std::move(E); })
            .Property(u"OnKeyDown", &TWinControl::OnKeyDown,
                      [](TWinControl& C, TKeyEvent E) { C.OnKeyDown = std::move(E); })
            .Property(u"OnKeyPress", &TWinControl::OnKeyPress,
                      [](TWinControl& C, TKeyPressEvent E) { C.OnKeyPress = std::move(E); })
            .Property(u"OnKeyUp", &TWinControl::OnKeyUp,
                      [](TWinControl& C, TKeyEvent E) { C.OnKeyUp = std::move(E); })
            .Build();
    return Info;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FBrush(std::make_unique<TBrush>()) {
    // Later colour changes reach the brush through CM_COLORCHANGED in WndProc.
    FBrush->SetColor(Color());
}

TWinControl::~TWinControl() = default;

void TWinControl::BeforeDestruction() {
    Destroying();
    // Every step runs, whatever fails before it (an OnExit that raises): no
    // child is left pointing at this control.
    TEveryStep Steps;
    // Focus goes first: finding the form needs the parent link, which is still intact here.
    if (Parent()) Steps.Run([this] { RemoveFocus(true); });
    // DestroyHandle walks FWinControls to close the children's windows, so it has to run before
    // that list is cleared.
    Steps.Run([this] { DestroyHandle(); });
    // The children stay with their owners; they only lose this parent.
    for (TControl* Child : FControls)
        Child->FParent = nullptr;
    // FParent is cleared directly because Remove would erase from the list being walked.
    for (TWinControl* Child : FWinControls)
        Child->FParent = nullptr;
    FControls.clear();
    FWinControls.clear();
    FTabList.clear();
    Steps.Run([this] { TControl::BeforeDestruction(); });
    // A failure held back by a step comes out only now, when the lists are empty and the inherited
    // part has run.
    Steps.Rethrow();
}

// ---- Children ----

TControl* TWinControl::Controls(Integer Index) const {
    // One index runs over both lists, graphic children first. With 2 graphic and 3 windowed
    // children, index 3 is FWinControls[1] and index 5 raises.
    Integer GraphicCount = Integer(FControls.size());
    if (Index < 0 || Index >= ControlCount()) throw EListError(u"List index out of bounds (%d)", {Index});
    if (Index < GraphicCount) return FControls[size_t(Index)];
    return FWinControls[size_t(Index - GraphicCount)];
}

// Climbs from Control towards the root, so a control contains itself and null gives false.
bool TWinControl::ContainsControl(const TControl* Control) const {
    while (Control && Control != this)
        Control = Control->Parent();
    return Control != nullptr;
}

// Pos is in this control's client coordinates. Both lists are searched from the end, where the
// frontmost child is, and windowed children go before graphic ones because their windows cover
// what the parent paints.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
    auto Hit = [&](TControl* Control) {
        if (!Control->Visible() || (!AllowDisabled && !Control->Enabled())) return false;
        TPoint P{Pos.X - Control->Left(), Pos.Y - Control->Top()};
        // The right and bottom edges are outside: a child 10 wide accepts X from 0 to 9.
        if (!PtInRect(Rect(0, 0, Control->Width(), Control->Height()), P)) return false;
        // The child has the last word and can refuse a point inside its rectangle. It gets its own
        // coordinates: Pos (50, 30) over a child at (40, 20) is sent as (10, 10).
        return Control->Perform(CM_HITTEST, 0, MAKELPARAM(P.X, P.Y)) != 0;
    };
    if (AllowWinControls)
        for (auto It = FWinControls.rbegin(); It != FWinControls.rend(); ++It)
            if (Hit(*It)) return *It;
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
        if (Hit(*It)) return *It;
    return nullptr;
}

// Only links the child. It lands at the end of its list, which makes it frontmost among its kind
// and, if windowed, last in the tab order.
void TWinControl::Insert(TControl* AControl) {
    if (auto* Windowed = dynamic_cast<TWinControl*>(AControl)) {
        FWinControls.push_back(Windowed);
        FTabList.push_back(Windowed);
    } else {
        FControls.push_back(AControl);
    }
    AControl->FParent = this;
}

// The cast chooses the list by the object's dynamic type, so this must run before the TWinControl
// part of a windowed child has been destroyed.
void TWinControl::Remove(TControl* AControl) {
    if (auto* Windowed = dynamic_cast<TWinControl*>(AControl)) {
        std::erase(FTabList, Windowed);
        std::erase(FWinControls, Windowed);
    } else {
        std::erase(FControls, AControl);
    }
    AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
    Insert(AControl);
    // A child still being read from a stream skips all of this; otherwise it takes up the parent's
    // settings before its window is made and it is aligned.
    if (!AControl->ComponentState().Contains(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
        AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
        // A windowed child gets its window here only if the parents above it are showing; a
        // graphic child merely needs its area of this window repainted.
        if (auto* Windowed = dynamic_cast<TWinControl*>(AControl))
            Windowed->UpdateControlState();
        else if (HandleAllocated())
            AControl->Invalidate();
        AControl->UpdateAnchorRules();
        AlignControl(AControl);
    }
    // Sent after linking here and before unlinking in RemoveControl, so in both cases a handler
    // finds the child in the lists.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    if (auto* Windowed = dynamic_cast<TWinControl*>(AControl)) {
        // Its window goes; it is made again under the next parent when needed.
        Windowed->RemoveFocus(true);
        // Both steps run while the child is still linked, since RemoveFocus looks for the form
        // through its parents.
        Windowed->DestroyHandle();
    } else if (HandleAllocated()) {
        // The area must be invalidated before Remove, while the child still has a parent to
        // repaint.
        AControl->InvalidateControl(AControl->Visible(), false);
    }
    Remove(AControl);
    Realign();
}

// Children with an owner other than Root are left out, even though they sit in this control.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const {
    for (Integer i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Owner() == Root) Proc(Controls(i));
}

void TWinControl::Broadcast(TMessage& Message) {
    // A copy: a handler may add or remove children.
    std::vector<TControl*> Children;
    for (Integer I = 0; I < ControlCount(); ++I)
        Children.push_back(Controls(I));
    // The first child to answer nonzero ends the round. The same message object goes to each
    // child, so Result must be 0 on entry or the round stops after the first one.
    for (TControl* Child : Children) {
        Child->WindowProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage Message{Msg, 0, 0, 0};
    Broadcast(Message);
}

void TWinControl::SetParent(TWinControl* AParent) {
    // A parent control and a bare parent window exclude each other; SetParentWindow in turn does
    // nothing while there is a Parent.
    if (AParent && FParentWindow) FParentWindow = nullptr;
    TControl::SetParent(AParent);
}

void TWinControl::SetParentWindow(HWND Value) {
    if (Parent() || FParentWindow == Value) return;
    // The existing window was made under the old parent, so it is destroyed and UpdateControlState
    // makes a new one if the control is to show.
    DestroyHandle();
    FParentWindow = Value;
    UpdateControlState();
}

void TWinControl::SetZOrder(bool TopMost) {
    // Front is the end of the list: with [A, B, C], bringing A to the top gives [B, C, A].
    // FTabList is untouched, so tab order does not follow z-order.
    if (TWinControl* P = Parent()) {
        auto& List = P->FWinControls;
        auto It = std::find(List.begin(), List.end(), this);
        if (It != List.end()) {
            List.erase(It);
            if (TopMost)
                List.push_back(this);
            else
                List.insert(List.begin(), this);
        }
    }
    // A top-level window brought to the front is activated too.
    if (FHandle)
        SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | (Parent() ? UINT(SWP_NOACTIVATE) : 0u));
}

// Finds the window that Control's window must be placed directly behind, for CreateHandle.
// Siblings without a window are passed over: in [A, B, C] with no window for B, the answer for A
// is C's window. HWND_TOP means nothing lies in front.
HWND TWinControl::PrecedingWindow(TWinControl* Control) const {
    auto It = std::find(FWinControls.begin(), FWinControls.end(), Control);
    if (It == FWinControls.end()) return HWND_TOP;
    for (++It; It != FWinControls.end(); ++It)
        if ((*It)->FHandle) return (*It)->FHandle;
    return HWND_TOP;
}

// ---- Properties ----

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    // A live window has its style patched; without one, CreateParams reads FTabStop later.
    if (FHandle) {
        LONG_PTR Style = GetWindowLongPtr(FHandle, GWL_STYLE);
        SetWindowLongPtr(FHandle, GWL_STYLE, Value ? (Style | WS_TABSTOP) : (Style & ~LONG_PTR(WS_TABSTOP)));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

Integer TWinControl::TabOrder() const {
    // The order is not stored but is the position in the parent's FTabList; -1 means no parent or
    // not listed.
    if (!Parent()) return -1;
    const auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : Integer(It - List.begin());
}

// An order beyond the end puts the control last.
void TWinControl::SetTabOrder(Integer Value) {
    if (!Parent()) return;
    auto& List = Parent()->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    // Value is a position in the list without this control. From [A, B, C], setting A to 1 leaves
    // [B, C] and inserts to give [B, A, C]; setting it to 2 meets the size of the shortened list
    // and appends.
    List.erase(It);
    if (Value < 0 || Value >= Integer(List.size()))
        List.push_back(this);
    else
        List.insert(List.begin() + Value, this);
}

bool TWinControl::Ctl3D() const {
    // Climbs until an ancestor has its own setting or no parent. FCtl3D may differ from the
    // effective value while FParentCtl3D is set.
    if (FParentCtl3D && Parent()) return Parent()->Ctl3D();
    return FCtl3D;
}

void TWinControl::SetCtl3D(bool Value) {
    // The effective value is taken before the fields change. Assigning always ends inheritance,
    // even when the value stays the same and no repaint is needed.
    const bool Old = Ctl3D();
    FCtl3D = Value;
    FParentCtl3D = false;
    if (Old != Value) Invalidate();
}

void TWinControl::SetParentCtl3D(bool Value) {
    if (FParentCtl3D == Value) return;
    const bool Old = Ctl3D();
    FParentCtl3D = Value;
    if (Old != Ctl3D()) Invalidate();
}

void TWinControl::SetBevelKind(TBevelKind Value) {
    if (FBevelKind == Value) return;
    FBevelKind = Value;
    Invalidate();
}

void TWinControl::SetDoubleBuffered(bool Value) {
    if (FDoubleBuffered == Value) return;
    FDoubleBuffered = Value;
    Invalidate();
}

// ---- Placement ----

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // Constraints come before the comparison, so a request they bring back to the present bounds
    // changes nothing.
    ConstrainedResize(AWidth, AHeight);
    if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
    // A minimized window's rectangle is not its normal placement, so in that state the bounds are
    // only stored.
    if (FHandle && !IsIconic(FHandle)) {
        // The window reports its new placement back (WM_MOVE, WM_SIZE).
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateBounds();
    } else {
        // With no window to send WM_SIZE, the realignment and Resize done by that handler are done
        // here.
        StoreBounds(ALeft, ATop, AWidth, AHeight);
        Realign();
        if (!ComponentState().Contains(csLoading)) Resize();
    }
    UpdateAnchorRules();
    RequestAlign();
}

void TWinControl::UpdateBounds() {
    if (!FHandle) return;
    TRect Window;
    GetWindowRect(FHandle, Window);
    // Control bounds are relative to the parent's client area, while GetWindowRect answers in
    // screen coordinates. A child window at (110, 220) under a client origin of (100, 200) gets
    // Left 10 and Top 20. A window without WS_CHILD keeps screen coordinates.
    TPoint Corners[2] = {Window.TopLeft(), Window.BottomRight()};
    if (GetWindowLongPtr(FHandle, GWL_STYLE) & WS_CHILD)
        if (HWND ParentHandle = GetParent(FHandle)) MapWindowPoints(nullptr, ParentHandle, Corners, 2);
    TRect Placed{Corners[0].X, Corners[0].Y, Corners[1].X, Corners[1].Y};
    // SetBounds and the WM_MOVE and WM_SIZE handlers all come here for one move; the later calls
    // find nothing new and stop.
    if (Placed == BoundsRect()) return;
    StoreBounds(Placed.Left, Placed.Top, Placed.Width(), Placed.Height());
    UpdateAnchorRules();
}

TRect TWinControl::ClientRect() const {
    if (!FHandle) return TControl::ClientRect();
    TRect Client;
    GetClientRect(FHandle, Client);
    return Client;
}

TPoint TWinControl::ClientOrigin() const {
    if (FHandle) {
        TPoint Origin{0, 0};
        winapi::ClientToScreen(FHandle, Origin);
        return Origin;
    }
    if (Parent()) return TControl::ClientOrigin();
    // With neither window nor parent, the control's own position is taken as a screen position.
    return {Left(), Top()};
}

void TWinControl::ChangeScale(Integer M, Integer D) {
    // Alignment is held off until the children and this control are all scaled, so no child is
    // aligned against half-scaled neighbours.
    DisableAlign();
    for (Integer I = 0; I < ControlCount(); ++I)
        Controls(I)->ChangeScale(M, D);
    TControl::ChangeScale(M, D);
    EnableAlign();
}

void TWinControl::ScaleBy(Integer M, Integer D) {
    ChangeScale(M, D);
}

// ---- Painting requests ----

void TWinControl::Invalidate() {
    // Going through a message lets a derived WndProc see or replace the request.
    Perform(CM_INVALIDATE, 0, 0);
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

// ---- Messages ----

void TWinControl::DefaultHandler(TMessage& Message) {
    if (!FHandle) {
        TControl::DefaultHandler(Message);
        return;
    }
    // WM_SETTEXT is handled twice, by TControl and then by the window, and the window's answer is
    // the one returned.
    if (Message.Msg == WM_SETTEXT) TControl::DefaultHandler(Message);
    Message.Result = CallWindowProc(DefWindowProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
    TControl* Control = nullptr;
    // While this window holds the capture, only the capturing graphic child is considered,
    // wherever the pointer is. If the capture is the control's own, Control stays null and it
    // handles the message itself.
    if (FHandle && GetCapture() == FHandle) {
        TControl* Captured = detail::CaptureControl();
        if (Captured && Captured->Parent() == this) Control = Captured;
    } else {
        // Disabled children are not hit, so a click on one is handled by this control.
        Control = ControlAtPos({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}, false);
    }
    if (!Control) return false;
    TPoint P{GET_X_LPARAM(Message.LParam) - Control->Left(), GET_Y_LPARAM(Message.LParam) - Control->Top()};
    Message.Result = Control->Perform(Message.Msg, Message.WParam, MAKELPARAM(P.X, P.Y));
    return true;
}

// Derived controls extend this switch by handling their own messages and passing on the others.
// Each case sets Result itself or leaves that to the handler it calls.
void TWinControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETFOCUS:
        // The form learns of the new focus first; CM_EXIT and CM_ENTER run from there.
        if (TCustomForm* Form = GetParentForm(this))
            if (!Form->SetFocusedControl(this)) return;
        DefaultHandler(Message);
        return;
    case WM_KILLFOCUS:
        // While csFocusing is set, the loss of focus is part of a change in progress and is not
        // passed on.
        if (ControlState().Contains(csFocusing)) return;
        DefaultHandler(Message);
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        if (IsControlMouseMsg(Message)) return;
        TControl::WndProc(Message);
        return;
    case WM_PAINT:
        PaintHandler(Message);
        return;
    case WM_ERASEBKGND:
        // A double-buffered control erases in its buffer (WParam = LParam).
        if (!FDoubleBuffered || Message.WParam == WPARAM(Message.LParam))
            winapi::FillRect(reinterpret_cast<HDC>(Message.WParam), ClientRect(), FBrush->Handle());
        // Nonzero tells the system that the background needs no further erasing.
        Message.Result = 1;
        return;
    case WM_SIZE:
        // The new size is stored first, because Realign and Resize work from it.
        UpdateBounds();
        DefaultHandler(Message);
        Realign();
        if (!ComponentState().Contains(csLoading)) Resize();
        return;
    case WM_MOVE:
        UpdateBounds();
        DefaultHandler(Message);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!DoKeyDown(Message)) DefaultHandler(Message);
        return;
    case WM_CHAR:
        if (!DoKeyPress(Message)) DefaultHandler(Message);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!DoKeyUp(Message)) DefaultHandler(Message);
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        CNKeyDown(Message);
        return;
    case CN_CHAR:
    case CN_SYSCHAR:
        CNChar(Message);
        return;
    case WM_SETCURSOR:
        // Borders and scroll bars, and child windows whose message came up to this one, keep the
        // default cursor handling.
        if (HWND(Message.WParam) == FHandle && SmallInt(LOWORD(NativeUInt(Message.LParam))) == HTCLIENT) {
            // The first cursor that is not crDefault wins: the screen's, then that of the graphic
            // child under the pointer, then this control's, and finally the arrow.
            TCursor Shape = Screen->Cursor();
            if (Shape == crDefault) {
                TPoint Pos;
                GetCursorPos(Pos);
                if (TControl* Child = ControlAtPos(ScreenToClient(Pos), false)) Shape = Child->Cursor();
                if (Shape == crDefault) Shape = Cursor();
            }
            if (Shape == crDefault) Shape = crArrow;
            winapi::SetCursor(Screen->Cursors(Shape));
            Message.Result = 1;
            return;
        }
        DefaultHandler(Message);
        return;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // Notifications go back to the control that sent them.
        HWND From = Message.Msg == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(Message.LParam)->hwndFrom
                                             : LParamToHandle(Message.LParam);
        // Excluding this control keeps it from being sent its own notification; unknown senders go
        // to the default handling.
        if (TWinControl* Child = FindControl(From); Child && Child != this) {
            Message.Result = Child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        DefaultHandler(Message);
        return;
    }
    case WM_GETDLGCODE:
        // Zero claims no keys, so CNKeyDown and CNChar offer them to the form. A control that
        // wants Tab or the arrows for itself must answer with the matching DLGC flags.
        Message.Result = 0;
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED:
        // Each windowed child broadcasts in turn, so the message goes down the tree until a
        // control answers nonzero.
        Broadcast(Message);
        return;
    case CM_SHOWINGCHANGED:
        // UpdateShowing sets FShowing before sending this and restores it if the handler raises.
        if (FHandle)
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        return;
    case CM_VISIBLECHANGED:
        // Focus is moved away before the window is hidden; CM_ENABLEDCHANGED keeps the same order
        // before disabling it.
        if (!Visible() && Parent()) RemoveFocus(false);
        UpdateControlState();
        TControl::WndProc(Message);
        return;
    case CM_ENABLEDCHANGED:
        if (!Enabled() && Parent()) RemoveFocus(false);
        if (FHandle) EnableWindow(FHandle, Enabled());
        TControl::WndProc(Message);
        return;
    case CM_COLORCHANGED:
        FBrush->SetColor(Color());
        NotifyControls(CM_PARENTCOLORCHANGED);
        TControl::WndProc(Message);
        return;
    case CM_FONTCHANGED:
        NotifyControls(CM_PARENTFONTCHANGED);
        TControl::WndProc(Message);
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_BIDIMODECHANGED:
        NotifyControls(CM_PARENTBIDIMODECHANGED);
        TControl::WndProc(Message);
        return;
    case CM_STYLECHANGED:
        // The same message is sent on rather than a parent variant, so every level below repeats
        // this step unless a child's answer stops it.
        NotifyControls(CM_STYLECHANGED);
        TControl::WndProc(Message);
        return;
    case CM_INVALIDATE:
        // An opaque control paints its whole area, so the erase is left out to avoid flicker.
        if (FHandle) InvalidateRect(FHandle, nullptr, !ControlStyle().Contains(csOpaque));
        return;
    case CM_RECREATEWND: {
        // Must be asked before DestroyHandle, which takes the focused window away.
        bool WasFocused = Focused();
        SetControlState(ControlState() + TControlState{csRecreating});
        DestroyHandle();
        UpdateControlState();
        SetControlState(ControlState() - TControlState{csRecreating});
        // UpdateControlState makes no window for a control that is hidden or has a parent not
        // showing, hence the second check.
        if (WasFocused && FHandle) winapi::SetFocus(FHandle);
        return;
    }
    default:
        TControl::WndProc(Message);
        return;
    }
}
