/*
 * Implements a scrolling control that shows a grid of captioned colour boxes or pictures and lets
 * the user pick one. The outer control holds the items, the appearance and the layout settings,
 * while an inner panel as large as the whole grid does the measuring, painting and hit testing and
 * keeps the selected and hot indexes. A changed item setter or control setting leads to the
 * panel's UpdateLayout, which works out one cell size for the whole grid and stores a rectangle in
 * each item. Painting, mouse handling and scrolling then read those stored rectangles, so a layout
 * has to run before they mean anything.
 */
#include "dropdown/KelItemSelector.h"

#include "gridbase/CellPainting.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/MarkupText.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "windowing/Paint.h"
#include "windowing/ScrollBar.h"

#include <cmath>

using namespace winapi;

// ---- TSelectorItem ----

const TClassInfo& TSelectorItem::StaticClassInfo() {
    using C = TSelectorItem;
    static const TClassInfo Info = TClassBuilder<C, TCollectionItem>()
                                       .Property(u"Caption", &C::Caption, &C::SetCaption)
                                       .Property(u"Color", TypeInfo_TColor(), &C::Color, &C::SetColor)
                                       .Default(clNone)
                                       .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
                                       .Default(-1)
                                       .Property(u"Image", &C::Image, &C::SetImage)
                                       .Property(u"Hint", &C::Hint, &C::SetHint)
                                       .Build();
    return Info;
}

// The rectangle starts at -1 on all sides, meaning "not laid out yet". It contains no point, so
// hit testing misses the item, and DrawItem skips it.
TSelectorItem::TSelectorItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FImage(std::make_unique<TPicture>()), FRect(-1, -1, -1, -1) {}

TSelectorItem::~TSelectorItem() = default;

// Reports through the owning collection's OnChange, which the outer control hooks to redo the
// layout. An item with no collection, or in a collection of another type, changes silently.
void TSelectorItem::Changed() {
    if (auto* Items = dynamic_cast<TSelectorItems*>(Collection()))
        if (Items->OnChange) Items->OnChange(Items);
}

void TSelectorItem::SetCaption(const String& Value) {
    // Leaving early on an equal value matters because each notification measures every item again.
    if (FCaption == Value) return;
    FCaption = Value;
    Changed();
}

void TSelectorItem::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TSelectorItem::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

// Goes through the setters so that each value that differs triggers a notification. A source that
// is not a TSelectorItem, null included, is handed to the base class.
void TSelectorItem::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TSelectorItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(Other->FCaption);
    SetColor(Other->FColor);
    SetImageIndex(Other->FImageIndex);
    // The contents are assigned into this item's own picture object, so the two items never share
    // one TPicture.
    FImage->Assign(Other->FImage.get());
    FEnabled = Other->FEnabled;
    FHint = Other->FHint;
}

const TClassInfo& TSelectorItems::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TSelectorItems, TOwnedCollection>().Build();
    return Info;
}

TSelectorItems::TSelectorItems(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TSelectorItem::StaticClassInfo()) {}

// ---- TKelCustomItemSelector ----

const TClassInfo& TKelCustomItemSelector::StaticClassInfo() {
    using C = TKelCustomItemSelector;
    static const TClassInfo Info = TClassBuilder<C, TScrollingWinControl>()
                                       .Property(u"Columns", &C::Columns, &C::SetColumns)
                                       .Default(1)
                                       .Property(u"Items", &C::Items, &C::SetItems)
                                       .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex)
                                       .Property(u"SelectorType", &C::SelectorType, &C::SetSelectorType)
                                       .Default(stImage)
                                       .Property(u"ItemLayout", &C::ItemLayout, &C::SetItemLayout)
                                       .Default(ilCaptionRight)
                                       .Property(u"ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance)
                                       .Property(u"ColorBoxHeight", &C::ColorBoxHeight, &C::SetColorBoxHeight)
                                       .Property(u"ColorBoxWidth", &C::ColorBoxWidth, &C::SetColorBoxWidth)
                                       .Build();
    return Info;
}

// The order matters: the panel is created with this control as owner, which its constructor
// checks, and the first layout needs the item collection, the appearance and the panel all in
// place.
TKelCustomItemSelector::TKelCustomItemSelector(TComponent* AOwner)
    : TScrollingWinControl(AOwner), FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)) {
    SetColor(clWindow);
    FItemAppearance->SetColorStyle(scOffice2007);
    SetAutoScroll(true);
    FItems->OnChange = [this](TObject*) { UpdateSelectorPanel(); };
    FItemSelectorPanel = Create<TCustomItemSelector>(this);
    FItemSelectorPanel->SetParent(this);
    // The panel's selection event is raised again with the outer control as sender, so handlers
    // never deal with the inner panel.
    FItemSelectorPanel->OnItemSelect = [this](TObject*) {
        if (OnItemSelect) OnItemSelect(this);
    };
    UpdateSelectorPanel();
}

TKelCustomItemSelector::~TKelCustomItemSelector() = default;

// Does nothing without a panel, so a setter can call it before the panel is created or after it is
// gone.
void TKelCustomItemSelector::UpdateSelectorPanel() {
    if (FItemSelectorPanel) FItemSelectorPanel->UpdateLayout();
}

Integer TKelCustomItemSelector::ItemIndex() const {
    return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1;
}

// The index is read back from the panel before scrolling because the panel refuses disabled or too
// large values. The view then moves to the item that is really selected.
void TKelCustomItemSelector::SetItemIndex(Integer Value) {
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SetItemIndex(Value);
    ScrollItemInView(FItemSelectorPanel->ItemIndex());
}

Integer TKelCustomItemSelector::ItemHot() const {
    return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1;
}

void TKelCustomItemSelector::SetSelectorType(TSelectorType Value) {
    FSelectorType = Value;
    UpdateSelectorPanel();
}

// Values below one are ignored and the earlier count stays.
void TKelCustomItemSelector::SetColumns(Integer Value) {
    if (Value <= 0) return;
    FColumns = Value;
    UpdateSelectorPanel();
}

void TKelCustomItemSelector::SetColorBoxWidth(Integer Value) {
    FColorBoxWidth = Value;
    UpdateSelectorPanel();
}

void TKelCustomItemSelector::SetColorBoxHeight(Integer Value) {
    FColorBoxHeight = Value;
    UpdateSelectorPanel();
}

// The registration moves from the old list to the new one, so that Notification hears when the
// list in use is destroyed and can drop the pointer. The layout is redone because the list's image
// size feeds the cell size.
void TKelCustomItemSelector::SetImages(TCustomImageList* Value) {
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    UpdateSelectorPanel();
}

// Both pointers refer to components that can be destroyed independently of this code. Clearing
// them here turns later uses, which test for null, into no-ops instead of reads of freed memory.
void TKelCustomItemSelector::Notification(TComponent* AComponent, TOperation Operation) {
    TScrollingWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
    if (Operation == opRemove && AComponent == FItemSelectorPanel) FItemSelectorPanel = nullptr;
}

// Each generated method forwards to the panel method of the same name, then scrolls to the index
// given by the named getter. The getter is called after the step, since the step may have been
// refused or stopped at an end of the list.
#define SELECTOR_STEP(Name, Index)                                                                           \
    void TKelCustomItemSelector::Name() {                                                                    \
        if (!FItemSelectorPanel) return;                                                                     \
        FItemSelectorPanel->Name();                                                                          \
        ScrollItemInView(FItemSelectorPanel->Index());                                                       \
    }
SELECTOR_STEP(SelectFirst, ItemIndex)
SELECTOR_STEP(SelectLast, ItemIndex)
SELECTOR_STEP(SelectNext, ItemIndex)
SELECTOR_STEP(SelectPrevious, ItemIndex)
SELECTOR_STEP(HotNext, ItemHot)
SELECTOR_STEP(HotPrevious, ItemHot)
#undef SELECTOR_STEP

bool TKelCustomItemSelector::LookupItem(const String& S) {
    return FItemSelectorPanel && FItemSelectorPanel->LookupItem(S);
}

// Moves the vertical bar by the least amount that shows the item, with the bar's margin added
// above and below. An invalid index or a hidden bar leaves the position alone.
void TKelCustomItemSelector::ScrollItemInView(Integer Index) {
    if (!FItemSelectorPanel || Index < 0 || Index >= FItems->Count()) return;
    TControlScrollBar* Bar = VertScrollBar();
    if (!Bar->IsScrollBarVisible()) return;
    TRect R = FItemSelectorPanel->ItemRect(Index);
    R.Top -= Bar->Margin();
    R.Bottom += Bar->Margin();
    // Item rectangles are in panel coordinates, and the panel shifts as the control scrolls. Going
    // through screen coordinates gives the item's present place in the visible client area.
    const TPoint TopLeft = ScreenToClient(FItemSelectorPanel->ClientToScreen({R.Left, R.Top}));
    const TPoint BottomRight = ScreenToClient(FItemSelectorPanel->ClientToScreen({R.Right, R.Bottom}));
    Integer Top = TopLeft.Y, Bottom = BottomRight.Y;
    const Integer Client = ClientHeight();
    // Top is negative here, so adding it scrolls up: position 50 with Top -12 becomes 38.
    if (Top < 0) {
        Bar->SetPosition(Bar->Position() + Top);
    } else if (Bottom > Client) {
        // An item taller than the view is cut to the view's height, so its top edge wins. With
        // Client 100, Top 20 and Bottom 150, Bottom becomes 120 and the bar moves by 20, putting
        // the top at 0.
        if (Bottom - Top > Client) Bottom = Top + Client;
        Bar->SetPosition(Bar->Position() + Bottom - Client);
    }
}

// Gives how many cells fit in the control's height, not how many items exist, so the result can
// exceed Count. The first item's height stands for all, as the layout gives every item the same
// cell size.
Integer TKelCustomItemSelector::GetVisibleItemCount() const {
    if (!FItemSelectorPanel || FItems->Count() == 0) return 0;
    const Integer CellHeight = FItems->Items(0)->Rect().Height();
    // A zero cell height (before a layout, or from an item-size handler)
    // counts no items rather than dividing by it.
    if (CellHeight <= 0) return 0;
    Integer H = Height();
    if (HorzScrollBar()->IsScrollBarVisible()) H -= 20;
    // Division comes first, so only whole rows count: height 210, cells of 50 and 3 columns give 4
    // * 3 = 12.
    return H / CellHeight * FColumns;
}

// Without a panel this returns the same 100 by 50 that UpdateLayout uses for an empty list.
void TKelCustomItemSelector::GetPanelSize(TSize& Size) const {
    if (!FItemSelectorPanel) {
        Size = {100, 50};
        return;
    }
    Size = {FItemSelectorPanel->Width(), FItemSelectorPanel->Height()};
}

void TKelCustomItemSelector::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Tells the dialog manager to leave arrows and all other keys, Enter among them, to this
        // control instead of using them for dialog navigation.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        return;
    case WM_VSCROLL:
        // Follows the thumb while it is being dragged, so the content scrolls live. The position
        // travels in the high word of WParam and is therefore limited to 16 bits. Other scroll
        // codes go to the base class.
        if (LOWORD(Message.WParam) == SB_THUMBTRACK) {
            VertScrollBar()->SetPosition(Integer(HIWORD(Message.WParam)));
            return;
        }
        TScrollingWinControl::WndProc(Message);
        return;
    default:
        TScrollingWinControl::WndProc(Message);
        return;
    }
}

// ---- TCustomItemSelector ----

const TClassInfo& TCustomItemSelector::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCustomItemSelector, TCustomControl>().Build();
    return Info;
}

TCustomItemSelector::TCustomItemSelector(TComponent* AOwner) : TCustomControl(AOwner) {
    FKelItemSelector = dynamic_cast<TKelCustomItemSelector*>(AOwner);
    // Rejecting any other owner here is what lets most panel methods use FKelItemSelector without
    // testing it.
    if (!FKelItemSelector) throw Exception(u"Invalid parent");
    // The panel's Color fills its background and its plain cells, so following the parent keeps
    // them the same as the surrounding control.
    SetParentColor(true);
}

bool TCustomItemSelector::IsValid(Integer Index) const {
    return FKelItemSelector && Index >= 0 && Index < FKelItemSelector->Items()->Count();
}

// An index out of range, including -1, is not "disabled". SetItemIndex and SetItemHot rely on this
// to let -1 through as "none".
bool TCustomItemSelector::IsDisabled(Integer Index) const {
    return IsValid(Index) && !FKelItemSelector->Items()->Items(Index)->Enabled();
}

TRect TCustomItemSelector::ItemRect(Integer Index) const {
    if (!IsValid(Index)) return TRect(-1, -1, -1, -1);
    return FKelItemSelector->Items()->Items(Index)->Rect();
}

// Right and bottom edges are excluded, so a point on a shared edge belongs to one cell only: with
// cells 5..85 and 85..165, X = 85 hits the second. Returns -1 when the point is in the margins or
// an empty place.
Integer TCustomItemSelector::ItemAtPos(TPoint P) const {
    if (!FKelItemSelector) return -1;
    TSelectorItems* Items = FKelItemSelector->Items();
    for (Integer I = 0; I < Items->Count(); ++I) {
        const TRect R = Items->Items(I)->Rect();
        if (P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom) return I;
    }
    return -1;
}

// A negative value clears the selection without raising OnItemSelect. Setting the index that is
// already selected is not filtered out, so the event is raised again, for example on a second
// click.
void TCustomItemSelector::SetItemIndex(Integer Value) {
    // An index at or past Count is ignored like a disabled item.
    if (IsDisabled(Value) || (FKelItemSelector && Value >= FKelItemSelector->Items()->Count())) return;
    if (IsValid(FItemIndex) && FItemIndex != Value) {
        const Integer Old = FItemIndex;
        // The old item is dropped from the selection before its cell is invalidated, so that it is
        // redrawn unselected.
        FItemIndex = -1;
        InvalidateItem(Old);
    }
    FItemIndex = Value;
    // A selection moved elsewhere (by a key or the program) leaves no item
    // hot under a resting pointer, so Enter takes the selection.
    if (FItemHot >= 0 && FItemHot != Value) SetItemHot(-1);
    if (Value >= 0) {
        InvalidateItem(Value);
        // The event comes last, so a handler already sees the new selection and hot state.
        if (OnItemSelect) OnItemSelect(this);
    }
}

// Refuses disabled and too large indexes and keeps the previous hot item. A caller that wants no
// hot item must pass -1. Only the two affected cells are invalidated.
void TCustomItemSelector::SetItemHot(Integer Index) {
    if (Index == FItemHot || IsDisabled(Index)) return;
    if (FKelItemSelector && Index >= FKelItemSelector->Items()->Count()) return;
    const Integer Old = FItemHot;
    FItemHot = Index;
    if (IsValid(Old)) InvalidateItem(Old);
    if (Index >= 0) InvalidateItem(Index);
}

void TCustomItemSelector::SelectFirst() {
    if (FKelItemSelector->Items()->Count() > 0) SetItemIndex(0);
}

void TCustomItemSelector::SelectLast() {
    if (FKelItemSelector->Items()->Count() > 0) SetItemIndex(FKelItemSelector->Items()->Count() - 1);
}

// With nothing selected it starts at the first item. At the last item the next index is not valid,
// so the selection stays there and does not wrap. On an empty list SetItemIndex refuses 0.
void TCustomItemSelector::SelectNext() {
    if (FItemIndex < 0)
        SetItemIndex(0);
    else if (IsValid(FItemIndex + 1))
        SetItemIndex(FItemIndex + 1);
}

void TCustomItemSelector::SelectPrevious() {
    if (FItemIndex < 0)
        SetItemIndex(0);
    else if (IsValid(FItemIndex - 1))
        SetItemIndex(FItemIndex - 1);
}

// Moves the hot highlight by the same rules as SelectNext but leaves the selection alone, so
// OnItemSelect is not raised.
void TCustomItemSelector::HotNext() {
    if (FItemHot < 0)
        SetItemHot(0);
    else if (IsValid(FItemHot + 1))
        SetItemHot(FItemHot + 1);
}

void TCustomItemSelector::HotPrevious() {
    if (FItemHot < 0)
        SetItemHot(0);
    else if (IsValid(FItemHot - 1))
        SetItemHot(FItemHot - 1);
}

// Selects an item whose caption, stripped of markup, trimmed and case folded, begins with S. S
// itself is compared as given, so callers must pass it already folded the same way.
bool TCustomItemSelector::LookupItem(const String& S) {
    TSelectorItems* Items = FKelItemSelector->Items();
    if (Items->Count() == 0) return false;
    const auto Matches = [&](Integer I) {
        const String Plain = CaseFold(Trim(MarkupToPlainText(Items->Items(I)->Caption())), false);
        return Plain.compare(0, S.size(), S) == 0;
    };
    // The search starts at the selection but skips it, so repeating the same prefix walks through
    // the matches. If items 0 and 2 match and 0 is selected, the first call picks 2, and the next
    // finds nothing after 2 and comes back to 0 through the second loop.
    const Integer Start = FItemIndex >= 0 ? FItemIndex : 0;
    for (Integer I = Start; I < Items->Count(); ++I)
        if (I != FItemIndex && Matches(I)) {
            SetItemIndex(I);
            return true;
        }
    if (Start > 0)
        for (Integer I = 0; I < Items->Count(); ++I)
            if (Matches(I)) {
                SetItemIndex(I);
                return true;
            }
    return false;
}

// The handle test comes first because there is nothing to repaint before the window exists, and in
// the VCL asking for Handle would create it.
void TCustomItemSelector::InvalidateItem(Integer Index) {
    if (!IsValid(Index) || !HandleAllocated()) return;
    const TRect R = ItemRect(Index);
    InvalidateRect(Handle(), &R, true);
}

void TCustomItemSelector::GetItemsArea(TRect& R) const {
    R = ClientRect();
    InflateRect(R, -FOffSetX, -FOffSetY);
}

// Size of the box or picture beside the caption. Colour mode uses the box settings times Factor,
// so a width of 16 at 1.5 gives 24. Otherwise the item's own picture wins over the image list, and
// both keep their own pixel size. A zero size means there is no content.
TSize TCustomItemSelector::ContentSize(Integer Index, Single Factor) const {
    if (FKelItemSelector->SelectorType() == stColor)
        return {RoundToInt(FKelItemSelector->ColorBoxWidth() * Factor),
                RoundToInt(FKelItemSelector->ColorBoxHeight() * Factor)};
    TSelectorItem* Item = FKelItemSelector->Items()->Items(Index);
    if (Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty())
        return {Item->Image()->Width(), Item->Image()->Height()};
    if (TCustomImageList* Images = FKelItemSelector->Images(); Images && Item->ImageIndex() >= 0)
        return {Images->Width(), Images->Height()};
    return {0, 0};
}

// Size is filled whether or not drawing takes place, so callers can measure first, position the
// text and then call again to draw. An empty caption gives a zero size.
void TCustomItemSelector::DrawCaption(TCanvas* Canvas, const String& Caption, const TRect& R, Single Factor,
                                      bool Draw, TSize& Size) {
    Size = {0, 0};
    if (Caption.empty()) return;
    if (!Draw) {
        MeasureMarkupText(Canvas, Caption, R, FKelItemSelector->Images(), false, this, Factor, Size);
        return;
    }
    TMarkupDrawParams Params;
    Params.Canvas = Canvas;
    Params.Text = Caption;
    Params.Rect = R;
    Params.Images = FKelItemSelector->Images();
    Params.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
    Params.ControlScale = Factor;
    Params.AnchorColor = 0xFF0000;
    Params.ShadowColor = 0x808080;
    TMarkupDrawResult Result;
    // A clear brush lets the cell background show through behind the text. It is set back to solid
    // afterwards because later fills on the same canvas expect that.
    Canvas->Brush()->SetStyle(bsClear);
    DrawMarkupOnCanvas(Params, Result);
    Canvas->Brush()->SetStyle(bsSolid);
    Size = {Result.Width, Result.Height};
}

// Finds one cell size that fits every item, from the widest and tallest content and caption taken
// separately. An OnItemSize handler replaces the whole calculation and receives the caller's
// initial Size.
void TCustomItemSelector::GetItemSize(TSize& Size) {
    if (FKelItemSelector->OnItemSize) {
        FKelItemSelector->OnItemSize(this, Size);
        return;
    }
    TSelectorItems* Items = FKelItemSelector->Items();
    Integer W = 0, H = 0;
    for (Integer I = 0; I < Items->Count(); ++I) {
        const TSize Content = ContentSize(I, 1.0f);
        W = std::max(W, Content.cx);
        H = std::max(H, Content.cy);
    }
    const Single F = GetDPIScale(this);
    // The same font and scaled height are set in DrawItem. The two must stay in step, or captions
    // would be measured in one size and drawn in another.
    Canvas()->Font()->Assign(FKelItemSelector->ItemAppearance()->Font());
    Canvas()->Font()->SetHeight(RoundToInt(Canvas()->Font()->Height() * F));
    Integer TW = 0, TH = 0;
    for (Integer I = 0; I < Items->Count(); ++I) {
        TSize Measured{0, 0};
        MeasureMarkupText(Canvas(), Items->Items(I)->Caption(), TRect(0, 0, 1000, 500), FKelItemSelector->Images(),
                          false, this, F, Measured);
        TW = std::max(TW, RoundToInt(Measured.cx * F));
        TH = std::max(TH, Measured.cy);
    }
    if (TW > 0) TW += 4;
    const TItemLayout Layout = FKelItemSelector->ItemLayout();
    // Side by side, widths add up and the larger height counts; stacked, it is the reverse. The
    // gap is added only when both parts exist. Content 16 wide and a caption width of 60 give 2 *
    // FItemOffSetX + 16 + FCaptionGap + 60.
    if (Layout == ilCaptionLeft || Layout == ilCaptionRight) {
        Size.cx = 2 * FItemOffSetX + (W > 0 ? W : 0) + (W > 0 && TW > 0 ? FCaptionGap : 0) + (TW > 0 ? TW : 0);
        Size.cy = 2 * FItemOffSetY + std::max(H, TH);
    } else {
        Size.cx = 2 * FItemOffSetX + std::max(W, TW);
        Size.cy = 2 * FItemOffSetY + (H > 0 ? H : 0) + (H > 0 && TH >= 1 ? FCaptionGap : 0) + (TH >= 1 ? TH : 0);
    }
}

// Places the items row by row and sizes the panel around them. Five items of 80 by 20 in two
// columns fill three rows, giving a width of 160 plus both side margins and a height of 60 plus
// the top and bottom margins.
void TCustomItemSelector::UpdateLayout() {
    TSelectorItems* Items = FKelItemSelector->Items();
    if (Items->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    // The cells are about to move, so the old hot index may no longer lie under the pointer. No
    // single cell is invalidated here because the whole panel is at the end.
    FItemHot = -1;
    TSize Cell{0, 0};
    GetItemSize(Cell);
    // The area's margins are those of the panel's own client rectangle.
    const TRect A(FOffSetX, FOffSetY, FOffSetX, FOffSetY);
    Integer X = A.Left, Y = A.Top, Column = 0, Widest = 0;
    const Integer Columns = FKelItemSelector->Columns();
    for (Integer I = 0; I < Items->Count(); ++I) {
        Items->Items(I)->SetRect(TRect(X, Y, X + Cell.cx, Y + Cell.cy));
        ++Column;
        // The position does not advance after the last item, so Y stays on the last row in use.
        // Otherwise four items in two columns would get an empty third row.
        if (I + 1 < Items->Count()) {
            if (Column < Columns) {
                X += Cell.cx;
            } else {
                // Widest records the left edge of the rightmost cell, not its right edge, which is
                // why one cell width is added when the bounds are set.
                Widest = std::max(Widest, X);
                X = A.Left;
                Y += Cell.cy;
                Column = 0;
            }
        }
    }
    Widest = std::max(Widest, X);
    SetBounds(Left(), Top(), Widest + Cell.cx + A.Left, Y + Cell.cy + A.Top);
    // Needed even when the new bounds equal the old ones, since a changed caption or colour must
    // still be repainted.
    Invalidate();
}

// The background goes first, then the before-handler, the items and the after-handler. The first
// handler therefore draws beneath the items and the second on top of them.
void TCustomItemSelector::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    if (FKelItemSelector->OnBeforeDrawItems) FKelItemSelector->OnBeforeDrawItems(this, C);
    DrawItems(C);
    if (FKelItemSelector->OnAfterDrawItems) FKelItemSelector->OnAfterDrawItems(this, C);
}

void TCustomItemSelector::DrawItems(TCanvas* Canvas) {
    for (Integer I = 0; I < FKelItemSelector->Items()->Count(); ++I)
        DrawItem(I, Canvas);
}

// Paints the cell and sets TextColor to the panel's font colour, which DrawItem replaces for a hot
// or selected item. Selection is applied after hot, so its fill colours win when an item is both.
void TCustomItemSelector::PaintBackground(Integer Index, TCanvas* Canvas, TColor& TextColor) {
    const TItemAppearance& Look = *FKelItemSelector->ItemAppearance();
    const TRect R = ItemRect(Index);
    TColor Frame = Look.BorderColor(), TopLine = Look.BorderColorTop(), BottomLine = Look.BorderColorBottom(),
           Edge = Look.EdgeColor();
    TColor Fill = clNone, FillTo = clNone, Mirror = clNone, MirrorTo = clNone;
    const bool Hot = Index == FItemHot, Selected = Index == FItemIndex;
    if (Hot) {
        Fill = Look.ColorHot();
        FillTo = Look.ColorHotTo();
        Mirror = Look.ColorMirrorHot();
        MirrorTo = Look.ColorMirrorHotTo();
        if (Look.BorderColorHot() != clNone) {
            Frame = Look.BorderColorHot();
            // Clearing TopLine also picks the drawing routine below: a state with its own border
            // colour gets a plain gradient with one frame, while the others get the multi-line
            // selection frame.
            TopLine = BottomLine = Edge = clNone;
        }
    }
    if (Selected) {
        Fill = Look.ColorSelected();
        FillTo = Look.ColorSelectedTo();
        Mirror = Look.ColorMirrorSelected();
        MirrorTo = Look.ColorMirrorSelectedTo();
        if (Look.BorderColorSelected() != clNone) {
            Frame = Look.BorderColorSelected();
            TopLine = BottomLine = Edge = clNone;
        }
    }
    const TColor Background = Color();
    TextColor = Font()->Color();
    if (!Hot && !Selected) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Background);
        Canvas->FillRect(R);
    } else if (TopLine == clNone) {
        DrawBackgroundAndBorder(Canvas, R, Fill, FillTo, Frame, 1, gdVertical);
    } else {
        DrawSelectionFrame(Canvas, Fill, FillTo, Mirror, MirrorTo, TopLine, BottomLine, Frame, Edge, Background, R,
                           sfSingle);
    }
}

void TCustomItemSelector::DrawItemBackground(Integer Index, TCanvas* ACanvas) {
    if (!IsValid(Index) || !ACanvas) return;
    TColor TextColor;
    PaintBackground(Index, ACanvas, TextColor);
}

// Paints the background, then either lets an OnDrawItem handler draw the contents or draws caption
// and content itself. A handler thus always starts on a finished background.
void TCustomItemSelector::DrawItem(Integer Index, TCanvas* Canvas) {
    if (!IsValid(Index) || !Canvas || !FKelItemSelector) return;
    TSelectorItem* Item = FKelItemSelector->Items()->Items(Index);
    const TRect Cell = Item->Rect();
    if (Cell.Left < 0 && Cell.Right < 0) return;
    TColor TextColor = clBlack;
    PaintBackground(Index, Canvas, TextColor);
    if (FKelItemSelector->OnDrawItem) {
        FKelItemSelector->OnDrawItem(this, Canvas, Cell, Index);
        return;
    }
    const Single F = GetDPIScale(this);
    const TSize Content = ContentSize(Index, F);
    const Integer W = Content.cx, H = Content.cy;
    TRect T = Cell;
    InflateRect(T, -FItemOffSetX, -FItemOffSetY);
    // T becomes the caption's area and K the content's. Both start as the cell without its
    // padding, and the layout branches below narrow them separately.
    TRect K = T;
    const TItemAppearance& Look = *FKelItemSelector->ItemAppearance();
    Canvas->Font()->Assign(Look.Font());
    Canvas->Font()->SetHeight(RoundToInt(Look.Font()->Height() * F));
    if (Index == FItemHot) TextColor = Look.ColorHotText();
    // Tested after the hot state, so the selected text colour matches the selected fill when an
    // item is both.
    if (Index == FItemIndex) TextColor = Look.ColorSelectedText();
    Canvas->Font()->SetColor(TextColor);
    // Taken now because drawing the caption changes the brush. An item without a colour falls back
    // on the brush colour left by the background painting.
    const TColor BoxColor = Item->Color() != clNone ? Item->Color() : Canvas->Brush()->Color();
    const bool IsColor = FKelItemSelector->SelectorType() == stColor;
    const bool HasPicture = !IsColor && Item->Image()->Graphic() && !Item->Image()->Graphic()->Empty();
    TCustomImageList* Images = FKelItemSelector->Images();
    const auto DrawContent = [&](Integer X, Integer Y) {
        if (IsColor) {
            Canvas->Pen()->SetColor(clBlack);
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(BoxColor);
            Canvas->Rectangle(X, Y, X + W, Y + H);
        } else if (HasPicture) {
            Canvas->Draw(X, Y, Item->Image()->Graphic());
        } else if (Images && Item->ImageIndex() >= 0) {
            Images->Draw(Canvas, X, Y, Item->ImageIndex(), Item->Enabled());
        }
    };
    const String& Caption = Item->Caption();
    TSize Measured{0, 0};
    switch (FKelItemSelector->ItemLayout()) {
    case ilCaptionLeft:
        if (!Caption.empty()) {
            // Room for the content is reserved before measuring. The caption is measured first so
            // that it can be centred: in a height of 40, a 16 high caption moves down by 12.
            T.Right -= W;
            DrawCaption(Canvas, Caption, T, F, false, Measured);
            if (Measured.cy < T.Height()) T.Top += (T.Height() - Measured.cy) / 2;
            DrawCaption(Canvas, Caption, T, F, true, Measured);
            K.Left = T.Left + Measured.cx + FCaptionGap;
        }
        // Colour boxes stay at the top of the padded area, while pictures are centred vertically.
        DrawContent(K.Left, IsColor ? K.Top : K.Top + (K.Height() - H) / 2);
        break;
    case ilCaptionRight:
        DrawContent(K.Left, IsColor ? K.Top : K.Top + (K.Height() - H) / 2);
        // Without content the caption starts at the left padding, with no gap in front of it.
        if (W > 0) T.Left = K.Left + W + FCaptionGap;
        if (!Caption.empty()) {
            DrawCaption(Canvas, Caption, T, F, false, Measured);
            if (Measured.cy < T.Height()) T.Top += (T.Height() - Measured.cy) / 2;
            DrawCaption(Canvas, Caption, T, F, true, Measured);
        }
        break;
    case ilCaptionTop:
        if (!Caption.empty()) {
            T.Bottom -= H;
            DrawCaption(Canvas, Caption, T, F, true, Measured);
            // The content follows the caption's real drawn height, so the caption must be drawn
            // first. With no caption, the content is centred in the cell instead.
            K.Top = T.Top + Measured.cy + FCaptionGap;
        } else {
            K.Top += (K.Height() - H) / 2;
        }
        K.Left += (K.Width() - W) / 2;
        DrawContent(K.Left, K.Top);
        break;
    case ilCaptionBottom:
        if (Caption.empty()) K.Top += (K.Height() - H) / 2;
        K.Left += (K.Width() - W) / 2;
        DrawContent(K.Left, K.Top);
        // The caption's top depends on K.Top, so the content's position must be settled first.
        T.Top = K.Top + H + FCaptionGap;
        if (!Caption.empty()) DrawCaption(Canvas, Caption, T, F, true, Measured);
        break;
    }
}

// The hit test uses panel coordinates, the same ones the item rectangles are stored in. A press
// outside the cells or on a disabled item keeps the current selection.
void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const Integer Index = ItemAtPos({X, Y});
    if (Index >= 0 && !IsDisabled(Index)) SetItemIndex(Index);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    const Integer Index = ItemAtPos({X, Y});
    if (Index < 0) {
        SetItemHot(-1);
        return;
    }
    // Moves within the same cell end here, so the hint is not cancelled again on every mouse
    // message.
    if (Index == FItemHot) return;
    // SetItemHot ignores a disabled index, so the previous item has to be cleared explicitly or it
    // would stay hot.
    if (IsDisabled(Index)) {
        SetItemHot(-1);
        return;
    }
    SetItemHot(Index);
    // The panel has a single hint for all cells, so it is replaced as the pointer enters another
    // item. Cancelling the current hint keeps the previous item's text from staying on screen.
    SetHint(FKelItemSelector->Items()->Items(Index)->Hint());
    if (Application) Application->CancelHint();
}

// No more move messages arrive once the pointer has left, so without this the last item would
// remain highlighted.
void TCustomItemSelector::MouseLeave() {
    TCustomControl::MouseLeave();
    SetItemHot(-1);
}
