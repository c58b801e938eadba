// TControl: placement, properties and their notifications, painting
// requests, and the window procedure every control starts from.

#include "ControlGlobals.h"
#include "rtl/ClassBuilder.h"
#include "rtl/EveryStep.h"
#include "rtl/MathUtils.h"
#include "vcl/ActnList.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "windowing/Paint.h"

#include <algorithm>

using namespace winapi;

// ---- TSizeConstraints ------------------------------------------------------------------

const TClassInfo& TSizeConstraints::StaticClassInfo() {
    // Built on the first call and shared by later ones. A limit of 0, the default of these four
    // properties, means no limit.
    static const TClassInfo Info =
        TClassBuilder<TSizeConstraints, TPersistent>()
            .Property(u"MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight)
            .Default(0)
            .Property(u"MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth)
            .Default(0)
            .Property(u"MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight)
            .Default(0)
            .Property(u"MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth)
            .Default(0)
            .Build();
    return Info;
}

// Copies the four limits straight into the fields instead of through the setters, so a pair is not
// adjusted against a half-copied state and the control is told once, at the end. A source of
// another class, or null, goes to the inherited Assign.
void TSizeConstraints::Assign(const TPersistent* Source) {
    if (auto* Other = dynamic_cast<const TSizeConstraints*>(Source)) {
        FMinWidth = Other->FMinWidth;
        FMinHeight = Other->FMinHeight;
        FMaxWidth = Other->FMaxWidth;
        FMaxHeight = Other->FMaxHeight;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

// A maximum below the minimum follows the minimum, and the other way round.
void TSizeConstraints::SetMinWidth(Integer Value) {
    if (Value == FMinWidth) return;
    FMinWidth = Value;
    // A maximum of 0 is no limit and must stay 0. With a maximum of 100, a new minimum of 150
    // lifts the maximum to 150 as well.
    if (FMaxWidth > 0 && FMaxWidth < Value) FMaxWidth = Value;
    Changed();
}
void TSizeConstraints::SetMinHeight(Integer Value) {
    if (Value == FMinHeight) return;
    FMinHeight = Value;
    if (FMaxHeight > 0 && FMaxHeight < Value) FMaxHeight = Value;
    Changed();
}
void TSizeConstraints::SetMaxWidth(Integer Value) {
    if (Value == FMaxWidth) return;
    FMaxWidth = Value;
    // Setting 0 removes the maximum and leaves the minimum alone. With a minimum of 50, a new
    // maximum of 30 pulls the minimum down to 30.
    if (Value > 0 && Value < FMinWidth) FMinWidth = Value;
    Changed();
}
void TSizeConstraints::SetMaxHeight(Integer Value) {
    if (Value == FMaxHeight) return;
    FMaxHeight = Value;
    if (Value > 0 && Value < FMinHeight) FMinHeight = Value;
    Changed();
}

void TSizeConstraints::Changed() {
    // Constraints without a control just hold their numbers; with one, the control checks its
    // present size against the new limits at once.
    if (FControl) FControl->ConstraintsChanged();
}

// ---- TControl --------------------------------------------------------------------------

const TClassInfo& TControl::StaticClassInfo() {
    // Color and Font have a Stored test that is false while the value follows the parent.
    // Constraints has no setter: the control keeps its one object and callers change the limits
    // inside it.
    static const TClassInfo Info =
        TClassBuilder<TControl, TComponent>()
            .Property(u"Align", &TControl::Align, &TControl::SetAlign)
            .Default(alNone)
            .Property(u"Anchors", &TControl::Anchors, &TControl::SetAnchors)
            .Default(TAnchors{akLeft, akTop})
            .Property(u"Caption", &TControl::Caption, &TControl::SetCaption)
            .Property(u"Color", TypeInfo_TColor(), &TControl::Color, &TControl::SetColor)
            .Stored([](const TObject& Obj) { return !static_cast<const TControl&>(Obj).ParentColor(); })
            .Property(u"Cursor", &TControl::Cursor, &TControl::SetCursor)
            .Default(crDefault)
            .Property(u"Enabled", &TControl::Enabled, &TControl::SetEnabled)
            .Default(true)
            .Property(u"Height", &TControl::Height, &TControl::SetHeight)
            .Property(u"Hint", &TControl::Hint, &TControl::SetHint)
            .Property(u"Left", &TControl::Left, &TControl::SetLeft)
            .Property(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
            .Default(true)
            .Property(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
            .Default(true)
            .Property(u"ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
            .Default(true)
            .Property(u"ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .Default(false)
            .Property(u"Top", &TControl::Top, &TControl::SetTop)
            .Property(u"Visible", &TControl::Visible, &TControl::SetVisible)
            .Default(true)
            .Property(u"Width", &TControl::Width, &TControl::SetWidth)
            .Property(u"PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
            .Property(u"Action", &TControl::Action, &TControl::SetAction)
            .Property(u"Font", &TControl::Font, &TControl::SetFont)
            .Stored([](const TObject& Obj) { return !static_cast<const TControl&>(Obj).ParentFont(); })
            .Property(u"Constraints", &TControl::Constraints, nullptr)
            .Property(u"OnClick", &TControl::OnClick, [](TControl& C, TNotifyEvent E) { C.OnClick = std::move(E); })
            .Property(u"OnDblClick", &TControl::OnDblClick,
                      [](TControl& C, TNotifyEvent E) { C.OnDblClick = std::move(E); })
            .Property(u"OnResize", &TControl::OnResize,
                      [](TControl& C, TNotifyEvent E) { C.OnResize = std::move(E); })
            .Property(u"OnMouseDown", &TControl::OnMouseDown,
                      [](TControl& C, TMouseEvent E) { C.OnMouseDown = std::move(E); })
            .Property(u"OnMouseMove", &TControl::OnMouseMove,
                      [](TControl& C, TMouseMoveEvent E) { C.OnMouseMove = std::move(E); })
            .Property(u"OnMouseUp", &TControl::OnMouseUp,
                      [](TControl& C, TMouseEvent E) { C.OnMouseUp = std::move(E); })
            .Property(u"DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
            .Default(crDrag)
            .Property(u"DragMode", &TControl::DragMode, &TControl::SetDragMode)
            .Default(dmManual)
            .Property(u"OnStartDrag", &TControl::OnStartDrag,
                      [](TControl& C, TStartDragEvent E) { C.OnStartDrag = std::move(E); })
            .Property(u"OnDragOver", &TControl::OnDragOver,
                      [](TControl& C, TDragOverEvent E) { C.OnDragOver = std::move(E); })
            .Property(u"OnDragDrop", &TControl::OnDragDrop,
                      [](TControl& C, TDragDropEvent E) { C.OnDragDrop = std::move(E); })
            .Property(u"OnEndDrag", &TControl::OnEndDrag,
                      [](TControl& C, TEndDragEvent E) { C.OnEndDrag = std::move(E); })
            .Build();
    return Info;
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(std::make_unique<TSizeConstraints>(this)),
      FFont(std::make_unique<TFont>()) {
    // Any change inside the font object lands in FontChanged, which ends ParentFont; code that
    // copies the parent's font has to set the flag again afterwards.
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    // Perform sends messages through WindowProc rather than calling WndProc directly, so whatever
    // replaces this function sees a message first and must pass it on to WndProc itself.
    WindowProc = [this](TMessage& Message) { WndProc(Message); };
}

TControl::~TControl() = default;

void TControl::BeforeDestruction() {
    Destroying();
    TEveryStep Steps;
    // The control leaves its parent before the inherited teardown. Both steps run through Steps,
    // and Rethrow comes last, so an error while leaving the parent does not cut the remaining
    // teardown short.
    Steps.Run([this] { SetParent(nullptr); });
    detail::ControlDestroyed(this);
    Steps.Run([this] { TComponent::BeforeDestruction(); });
    Steps.Rethrow();
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetParentComponent(TComponent* Value) {
    // A component that is not a window control, or null, is ignored here; this call cannot detach
    // the control. SetParent(nullptr) does that.
    if (auto* Parent = dynamic_cast<TWinControl*>(Value)) SetParent(Parent);
}

TBasicAction* TControl::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

// Swaps the action and keeps the free notifications in step with it: the old action forgets this
// control and the new one will report its own destruction to Notification. Setting null drops the
// link, but the caption, hint and states already taken from the action stay as they are.
void TControl::SetAction(TBasicAction* Value) {
    if (Action() == Value) return;
    if (TBasicAction* Old = Action()) Old->RemoveFreeNotification(this);
    if (!Value) {
        FActionLink.reset();
        return;
    }
    // Later changes of the action reach the control through the link, property by property.
    if (!FActionLink) FActionLink = CreateActionLink();
    FActionLink->SetAction(Value);
    Value->FreeNotification(this);
    // While the control is loading, ActionChange runs with CheckDefaults on, so values already
    // read for the control win over those of the action.
    ActionChange(Value, ComponentState().Contains(csLoading));
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() {
    return std::make_unique<TControlActionLink>(this);
}

// Copies the action's properties to the control. With CheckDefaults, a property is taken over just
// where the control still has its default: empty caption or hint, enabled, visible. A control
// loaded with the caption "Go" keeps it, while one with no caption gets the action's. A sender
// that is not a TCustomAction changes nothing.
void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
    auto* Action = dynamic_cast<TCustomAction*>(Sender);
    if (!Action) return;
    if (!CheckDefaults || Caption().empty()) SetCaption(Action->Caption());
    if (!CheckDefaults || Enabled()) SetEnabled(Action->Enabled());
    if (!CheckDefaults || Hint().empty()) SetHint(Action->Hint());
    if (!CheckDefaults || Visible()) SetVisible(Action->Visible());
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    // The link and the menu field hold plain pointers to components that can be destroyed first;
    // both are cleared here before they would dangle.
    if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
    TComponent::Notification(AComponent, Operation);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // The setters of the Parent... properties send nothing while the control is being read, so the
    // parent's color, font and hint setting are fetched now. The handlers ask FParent for the
    // value, hence the test.
    if (FParent) {
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    }
    // Must follow the inherited Loaded: UpdateAnchorRules does nothing while csLoading is set. The
    // bounds and the parent's size read by now become the baseline for the anchors.
    UpdateAnchorRules();
    RequestAlign();
}

// ---- Parent and placement ----

void TControl::SetParent(TWinControl* AParent) {
    // The control leaves the old parent before it enters the new one, so it is not in two control
    // lists at once. FParent is not written here; that is left to RemoveControl and InsertControl.
    // Null just detaches.
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation(u"A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

// Writes the fields and nothing else: no limits, repainting, aligning or events. SetBounds does
// those around it.
void TControl::StoreBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    // The limits come first, so the comparison below sees the size that would really be stored. A
    // request beyond a limit the control already sits at then ends without repainting or events.
    ConstrainedResize(AWidth, AHeight);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // The old area has to be invalidated before the fields change, because the area is computed
    // from them; the Invalidate after StoreBounds covers the new place. Passing false for opaque
    // lets the uncovered background be erased.
    InvalidateControl(FVisible, false);
    StoreBounds(ALeft, ATop, AWidth, AHeight);
    UpdateAnchorRules();
    Invalidate();
    RequestAlign();
    // Runs after any change of the bounds, a mere move included, but not while loading.
    if (!ComponentState().Contains(csLoading)) Resize();
}

// The minimum is applied after the maximum and so would win if the two disagreed. With limits of
// 50 and 100, a width of 120 becomes 100 and one of 20 becomes 50; a limit of 0 is skipped.
void TControl::ConstrainedResize(Integer& NewWidth, Integer& NewHeight) const {
    const TSizeConstraints& C = *FConstraints;
    if (C.MaxWidth() > 0 && NewWidth > C.MaxWidth()) NewWidth = C.MaxWidth();
    if (C.MinWidth() > 0 && NewWidth < C.MinWidth()) NewWidth = C.MinWidth();
    if (C.MaxHeight() > 0 && NewHeight > C.MaxHeight()) NewHeight = C.MaxHeight();
    if (C.MinHeight() > 0 && NewHeight < C.MinHeight()) NewHeight = C.MinHeight();
}

void TControl::ConstraintsChanged() {
    // Asking for the present bounds again is enough: SetBounds applies the limits and returns
    // early when the size already fits. A control 80 wide given a minimum of 100 grows to 100.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

TRect TControl::ClientRect() const {
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientSize(TSize Value) {
    // The difference between outer and client size is the frame, and it is kept. With a width of
    // 100 and a client width of 96, asking for 200 gives an outer width of 204.
    TRect Client = ClientRect();
    SetBounds(FLeft, FTop, FWidth - Client.Width() + Value.cx, FHeight - Client.Height() + Value.cy);
}

TPoint TControl::ClientOrigin() const {
    // The position on the screen is known only through the chain of parents, so a control without
    // one has no answer. With the parent's origin at (300, 200), a control at (10, 5) starts at
    // (310, 205).
    if (!FParent) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
    TPoint Origin = FParent->ClientOrigin();
    return {Origin.X + FLeft, Origin.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint Point) const {
    TPoint Origin = ClientOrigin();
    return {Point.X + Origin.X, Point.Y + Origin.Y};
}

// The inverse of ClientToScreen; like it, this throws for a control without a parent.
TPoint TControl::ScreenToClient(TPoint Point) const {
    TPoint Origin = ClientOrigin();
    return {Point.X - Origin.X, Point.Y - Origin.Y};
}

TPoint TControl::ClientToParent(TPoint Point, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    if (!AParent) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
    const TControl* Control = this;
    // Each step adds the position of a control within its parent. A point (1, 1) in a control at
    // (10, 20), on a panel at (5, 5) of the wanted parent, gives (16, 26). Running out of parents
    // before AParent is met is an error.
    while (Control != AParent) {
        if (!Control->FParent)
            throw EInvalidOperation(u"'%s' is not a parent of '%s'", {AParent->Name(), Name()});
        Point.X += Control->FLeft;
        Point.Y += Control->FTop;
        Control = Control->FParent;
    }
    return Point;
}

namespace {

// The anchors an alignment implies.
TAnchors AnchorsOfAlign(TAlign Align) {
    // An aligned bar holds three edges and leaves the fourth free: alTop follows the parent's
    // width but keeps its own height. Only alClient holds all four.
    switch (Align) {
    case alTop:
        return {akLeft, akTop, akRight};
    case alBottom:
        return {akLeft, akRight, akBottom};
    case alLeft:
        return {akLeft, akTop, akBottom};
    case alRight:
        return {akRight, akTop, akBottom};
    case alClient:
        return {akLeft, akTop, akRight, akBottom};
    default:
        return {akLeft, akTop};
    }
}

bool IsHorizontalAlign(TAlign Align) {
    return Align == alTop || Align == alBottom;
}
bool IsVerticalAlign(TAlign Align) {
    return Align == alLeft || Align == alRight;
}

} // namespace

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    // The old alignment is needed for the test below, after FAlign has been overwritten. A top bar
    // of 200 by 20 turned to alLeft asks for 20 by 200.
    TAlign OldAlign = FAlign;
    FAlign = Value;
    // Every change of the alignment replaces the anchors, so anchors chosen by hand have to be set
    // after Align.
    FAnchors = AnchorsOfAlign(Value);
    // A bar turned from a row into a column keeps its thickness.
    if ((IsHorizontalAlign(OldAlign) && IsVerticalAlign(Value)) ||
        (IsVerticalAlign(OldAlign) && IsHorizontalAlign(Value)))
        SetBounds(FLeft, FTop, FHeight, FWidth);
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    // The baseline is taken again from the present bounds, because the meaning of the stored
    // numbers depends on the anchors.
    UpdateAnchorRules();
}

// Records the baseline from which AnchoredBounds later works out the new bounds. It stays
// untouched while FAnchorMove is set, and while loading, when position and parent size may not be
// final.
void TControl::UpdateAnchorRules() {
    if (FAnchorMove || ComponentState().Contains(csLoading)) return;
    if (FAnchors == TAnchors{akLeft, akTop}) {
        // The zero size tells AnchoredBounds that there is nothing to adjust: a control held at
        // the left and top stays where it is.
        FOriginalParentSize = {};
        return;
    }
    // X holds the width when both sides are anchored, the left edge when just the right one is,
    // and otherwise the centre. For a control at 10 with a width of 80 that is 80, 10 or 50. Y
    // follows the same scheme, and AnchoredBounds must read both the same way.
    if (FAnchors.Contains(akRight))
        FAnchorRules.X = FAnchors.Contains(akLeft) ? FWidth : FLeft;
    else
        FAnchorRules.X = FLeft + FWidth / 2;
    if (FAnchors.Contains(akBottom))
        FAnchorRules.Y = FAnchors.Contains(akTop) ? FHeight : FTop;
    else
        FAnchorRules.Y = FTop + FHeight / 2;
    if (FParent) {
        // The rules mean something only together with the parent size of the same moment, so both
        // are stored in one go.
        TRect Client = FParent->ClientRect();
        FOriginalParentSize = {Client.Right, Client.Bottom};
    }
}

// Works out the bounds for a new parent size from the recorded baseline, without moving the
// control. The outputs start as the present bounds, and only what the anchors govern is replaced.
void TControl::AnchoredBounds(TSize ParentSize, Integer& NewLeft, Integer& NewTop, Integer& NewWidth,
                              Integer& NewHeight) const {
    NewLeft = FLeft;
    NewTop = FTop;
    NewWidth = FWidth;
    NewHeight = FHeight;
    // Zero in either direction means no usable baseline; it also keeps a zero divisor out of the
    // MulDiv calls below.
    if (FOriginalParentSize.X == 0 || FOriginalParentSize.Y == 0) return;
    if (FAnchors.Contains(akRight)) {
        // Keeps the distance to the parent's right edge. With a baseline width of 80 in a parent
        // of 400, a parent of 500 gives 500 - (400 - 80) = 180 as the new width. With the right
        // anchor alone, the same sum moves the left edge instead.
        Integer Edge = ParentSize.cx - (FOriginalParentSize.X - FAnchorRules.X);
        if (FAnchors.Contains(akLeft))
            NewWidth = Edge;
        else
            NewLeft = Edge;
    } else if (!FAnchors.Contains(akLeft)) {
        // Held on neither side, the centre keeps its share of the parent's width. A centre of 50
        // in 400 moves to 100 in 800, so a control 80 wide starts at 60.
        NewLeft = MulDiv(FAnchorRules.X, ParentSize.cx, FOriginalParentSize.X) - NewWidth / 2;
    }
    if (FAnchors.Contains(akBottom)) {
        Integer Edge = ParentSize.cy - (FOriginalParentSize.Y - FAnchorRules.Y);
        if (FAnchors.Contains(akTop))
            NewHeight = Edge;
        else
            NewTop = Edge;
    } else if (!FAnchors.Contains(akTop)) {
        NewTop = MulDiv(FAnchorRules.Y, ParentSize.cy, FOriginalParentSize.Y) - NewHeight / 2;
    }
}

void TControl::RequestAlign() {
    // Placement is the parent's business, since a change here can also move the neighbours.
    // Without a parent there is nothing to align.
    if (FParent) FParent->AlignControl(this);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::ChangeScale(Integer M, Integer D) {
    if (M == D) return;
    // The edges are scaled and the size is taken from their difference, so controls that touched
    // still touch despite rounding. At 4/3, a control from 4 to 8 runs from 5 to 11, and a
    // neighbour starting at 8 also starts at 11. Scaling the width of 4 by itself would give 5 and
    // leave a gap.
    SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FLeft + FWidth, M, D) - MulDiv(FLeft, M, D),
              MulDiv(FTop + FHeight, M, D) - MulDiv(FTop, M, D));
    // A font taken from the parent is left out: it follows the parent's, and changing it here
    // would end ParentFont.
    if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), M, D));
}

// ---- State and appearance ----

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    // Called while FVisible still has the old value; an exception from it leaves the control
    // unchanged.
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, WPARAM(Value), 0);
    // The parent aligns again, as a control shown or hidden may take up or give back room.
    RequestAlign();
}

void TControl::Show() {
    SetVisible(true);
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
    if (FColor == Value) {
        // Setting a color counts as a choice of its own, even when it equals the present one, so
        // the control stops following the parent.
        FParentColor = false;
        return;
    }
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    // While the control is being read, Loaded does this later. Switching the flag off changes no
    // color: the handler acts only when FParentColor is set.
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
    // Reached for every reported change of the font, copies of the parent's font included;
    // CM_PARENTFONTCHANGED therefore restores the flag after SetFont.
    FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetText(const String& Value) {
    if (FText == Value) return;
    // LParam carries a pointer to a String, not to characters, and handlers of WM_SETTEXT have to
    // read it that way. CM_TEXTCHANGED follows once the text has been handed over.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Value));
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    if (FShowHint == Value) {
        FParentShowHint = false;
        return;
    }
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    // The notification moves along with the pointer, so that Notification can clear FPopupMenu
    // when the menu is destroyed.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
    if (FBiDiMode == Value) {
        FParentBiDiMode = false;
        return;
    }
    FBiDiMode = Value;
    FParentBiDiMode = false;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

// ---- Messages ----

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Calls the window procedure directly, with no queue and no window handle, so it also serves
    // controls that have no window. The result is 0 unless a handler sets it.
    TMessage Message{Msg, WParam, LParam, 0};
    WindowProc(Message);
    return Message.Result;
}

// The end of the message path, where the text is really kept. Null in WM_SETTEXT clears the text;
// WM_GETTEXT returns the length even when no buffer is given.
void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SETTEXT:
        if (auto* Value = reinterpret_cast<const String*>(Message.LParam))
            FText = *Value;
        else
            FText.clear();
        Message.Result = 1;
        break;
    case WM_GETTEXT:
        if (auto* Buffer = reinterpret_cast<String*>(Message.LParam)) *Buffer = FText;
        Message.Result = LRESULT(FText.size());
        break;
    case WM_GETTEXTLENGTH:
        Message.Result = LRESULT(FText.size());
        break;
    default:
        break;
    }
}

void TControl::WndProc(TMessage& Message) {
    // Without double clicks a second press is an ordinary press.
    if (!FControlStyle.Contains(csDoubleClicks) &&
        (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK ||
         Message.Msg == WM_MBUTTONDBLCLK))
        Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;

    // The subtraction above serves all three buttons because each double click message lies the
    // same distance, 2, above its press message.
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        HandleMouseDown(Message, mbLeft, {});
        // Automatic dragging starts after the press has been handled, and not in the designer. A
        // real double click has its own case and starts no drag.
        if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning)) BeginDrag(false);
        return;
    case WM_RBUTTONDOWN:
        HandleMouseDown(Message, mbRight, {});
        return;
    case WM_MBUTTONDOWN:
        HandleMouseDown(Message, mbMiddle, {});
        return;
    case WM_LBUTTONDBLCLK:
        HandleMouseDown(Message, mbLeft, {ssDouble});
        return;
    case WM_RBUTTONDBLCLK:
        HandleMouseDown(Message, mbRight, {ssDouble});
        return;
    case WM_MBUTTONDBLCLK:
        HandleMouseDown(Message, mbMiddle, {ssDouble});
        return;
    case WM_LBUTTONUP:
        HandleMouseUp(Message, mbLeft);
        return;
    case WM_RBUTTONUP: {
        HandleMouseUp(Message, mbRight);
        // The release of the right button asks for the control's pop-up menu.
        TPoint Pos = ClientToScreen({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        // WM_CONTEXTMENU carries screen coordinates, hence the conversion. They are packed into 16
        // bits each and read back with their sign, so positions left of or above the main screen
        // survive.
        Perform(WM_CONTEXTMENU, 0, MAKELPARAM(Pos.X, Pos.Y));
        return;
    }
    case WM_CONTEXTMENU:
        // Result 1 reports that a menu was shown; otherwise the message takes the default path.
        if (ShowContextPopup(this, {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)})) {
            Message.Result = 1;
            return;
        }
        DefaultHandler(Message);
        return;
    case WM_MBUTTONUP:
        HandleMouseUp(Message, mbMiddle);
        return;
    case WM_MOUSEMOVE:
        DefaultHandler(Message);
        // Hints are served even for a control with csNoStdEvents; that style holds back just the
        // MouseMove call.
        detail::HintMouseMessage(this, Message);
        if (!FControlStyle.Contains(csNoStdEvents))
            MouseMove(KeysToShiftState(Word(Message.WParam)), GET_X_LPARAM(Message.LParam),
                      GET_Y_LPARAM(Message.LParam));
        return;
    case WM_MOUSEWHEEL:
        HandleMouseWheel(Message);
        return;
    case CM_MOUSEWHEEL: {
        TShiftState Shift = KeysToShiftState(LOWORD(Message.WParam));
        TPoint Pos{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        Message.Result = 0;
        // A wheel turn that nobody here handles climbs from parent to parent until one does. The
        // position is passed on unchanged, so it must not be converted to client coordinates on
        // the way.
        if (DoMouseWheel(Shift, GET_WHEEL_DELTA_WPARAM(Message.WParam), Pos))
            Message.Result = 1;
        else if (FParent)
            Message.Result = FParent->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        return;
    }
    case WM_CANCELMODE:
        if (MouseCapture()) SetMouseCapture(false);
        DefaultHandler(Message);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        HandleMouseEnterLeave(Message);
        return;
    case CM_HITTEST:
        Message.Result = HTCLIENT;
        return;
    case CM_DRAG:
        HandleDragMessage(Message);
        return;
    case CM_VISIBLECHANGED:
        // True is passed instead of FVisible, because a control just hidden must still have its
        // old area repainted. Only a control now visible and opaque spares the background from
        // being erased.
        InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
        return;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_BIDIMODECHANGED:
        Invalidate();
        return;
    case CM_PARENTCOLORCHANGED:
        if (FParentColor) {
            // With WParam set, the sender brings the color in LParam; with 0, the parent is asked
            // and must exist.
            SetColor(Message.WParam ? TColor(Message.LParam) : FParent->Color());
            // SetColor has just cleared the flag as for a color chosen by hand, so it is set
            // again; without this the control would follow its parent only once. The font, hint
            // and reading direction cases below do the same.
            FParentColor = true;
        }
        return;
    case CM_PARENTFONTCHANGED:
        if (FParentFont) {
            SetFont(Message.WParam ? reinterpret_cast<const TFont*>(Message.LParam) : FParent->Font());
            FParentFont = true;
        }
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (FParentShowHint) {
            SetShowHint(FParent->ShowHint());
            FParentShowHint = true;
        }
        return;
    case CM_PARENTBIDIMODECHANGED:
        if (FParentBiDiMode) {
            SetBiDiMode(FParent->BiDiMode());
            FParentBiDiMode = true;
        }
        return;
    case CM_CURSORCHANGED:
        // The shown cursor needs refreshing only when the mouse is over this very control;
        // otherwise the new one is picked up later.
        if (FindDragTarget(Mouse->CursorPos(), true) == this) detail::RefreshCursor();
        return;
    default:
        DefaultHandler(Message);
        return;
    }
}

// ---- Painting ----

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    // The control is drawn on its parent's window, so the area is in the parent's coordinates and
    // nothing happens before that window exists. The background is erased unless the control or
    // the parent covers it fully.
    if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
    TRect Area = BoundsRect();
    InvalidateRect(FParent->Handle(), &Area, !(IsOpaque || FParent->ControlStyle().Contains(csOpaque)));
}

void TControl::Invalidate() {
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
    // An opaque control can be drawn over its old picture at once, clipped to its own bounds.
    // Others need the background behind them redrawn first, so they go through the parent's normal
    // painting.
    if (FControlStyle.Contains(csOpaque)) {
        HWND Window = FParent->Handle();
        HDC DC = GetDC(Window);
        IntersectClipRect(DC, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
        FParent->PaintControls(DC, this);
        ReleaseDC(Window, DC);
    } else {
        Invalidate();
        Update();
    }
}

void TControl::SetZOrder(bool TopMost) {
    if (!FParent) return;
    auto& List = FParent->FControls;
    auto It = std::find(List.begin(), List.end(), this);
    if (It == List.end()) return;
    // The end of the parent's list is the top of the stacking order and the beginning is the
    // bottom. The control is taken out first so that it stays in the list once.
    List.erase(It);
    if (TopMost)
        List.push_back(this);
    else
        List.insert(List.begin(), this);
    InvalidateControl(FVisible, true);
}

HDC TControl::GetDeviceContext(HWND& WindowHandle) {
    if (!FParent) throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
    HDC DC = FParent->GetDeviceContext(WindowHandle);
    // The origin moves first, so that the control draws from (0, 0) and the clip below can be
    // given in its own coordinates. The parent supplies both the context and the window handle it
    // belongs to.
    OffsetViewportOrgEx(DC, FLeft, FTop, nullptr);
    IntersectClipRect(DC, 0, 0, FWidth, FHeight);
    return DC;
}
