// Page controls and their tab sheets.

#include "vcl/PageControl.h"

#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "graphics/Rect.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Format.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"

#include <algorithm>

using namespace winapi;

// Keeps a set of sheets, shows one of them at a time and draws a row of tabs to choose it by. A
// sheet joins or leaves through its SetParent, which keeps the sheet's FPageControl and the
// control's FPages in step. SetActivePage does the actual switch: bounds, visibility, focus, then
// OnHide and OnShow. Keys and clicks ask OnChanging first and report through OnChange afterwards,
// while a switch made by code skips both events. Tab positions are not stored but worked out from
// the visible sheets whenever painting or hit testing needs them.
const TClassInfo& TTabSheet::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TTabSheet, TCustomControl>()
                                       .Property(u"PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
                                       .Property(u"TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible)
                                       .Default(true)
            .Property(u"OnShow", &TTabSheet::OnShow, [](auto& C, TNotifyEvent E) { C.OnShow = std::move(E); })
            .Property(u"OnHide", &TTabSheet::OnHide, [](auto& C, TNotifyEvent E) { C.OnHide = std::move(E); })
                                       .Build();
    return Info;
}
const TClassInfo& TPageControl::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TPageControl, TCustomControl>()
            .Property(u"ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
            .Property(u"HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack)
            .Default(false)
            .Property(u"TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight)
            .Default(0)
            .Property(u"TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth)
            .Default(0)
            .Property(u"OnChange", &TPageControl::OnChange, [](auto& C, TNotifyEvent E) { C.OnChange = std::move(E); })
            .Property(u"OnChanging", &TPageControl::OnChanging, [](auto& C, TTabChangingEvent E) { C.OnChanging = std::move(E); })
            .Build();
    return Info;
}

namespace {

// Text measured in a font on the screen, so layouts need no window.
TSize MeasureText(const TFont* Font, const String& Text) {
    HDC DC = GetDC(nullptr);
    TCanvas Measure;
    Measure.SetHandle(DC);
    Measure.Font()->Assign(Font);
    TRect Rect{0, 0, 0, 0};
    // An empty caption is measured as a blank, so the height is still that of the font; its width
    // is reported as 0 below.
    DrawText(Measure.Handle(), Text.empty() ? String(u" ") : Text, Rect, DT_SINGLELINE | DT_CALCRECT);
    // The canvas outlives the device context, so it has to let go of the handle before the
    // release.
    Measure.SetHandle(nullptr);
    ReleaseDC(nullptr, DC);
    return {Text.empty() ? 0 : Rect.Width(), Rect.Height()};
}

constexpr Integer TabPadding = 6; // on each side of a caption

} // namespace

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                                  csParentBackground});
    InitAppearance(false, clBtnFace, true);
    Brush()->SetColor(clBtnFace);
    SetAlign(alClient);
}

TTabSheet::~TTabSheet() = default;

void TTabSheet::BeforeDestruction() {
    // The sheet leaves its control while it is still a whole object, so the control keeps no
    // pointer to a destroyed sheet.
    SetPageControl(nullptr);
    TCustomControl::BeforeDestruction();
}

void TTabSheet::SetPageControl(TPageControl* Value) {
    if (Value == FPageControl) return;
    // Goes through SetParent, so setting the property and setting the parent share one path for
    // the lists.
    SetParent(Value);
}

void TTabSheet::SetParent(TWinControl* AParent) {
    TPageControl* Old = FPageControl;
    auto* New = dynamic_cast<TPageControl*>(AParent);
    if (Old && Old != New) {
        // Cleared before RemovePage runs: SetActivePage refuses a sheet whose PageControl is
        // another, so the leaving sheet cannot be picked again.
        FPageControl = nullptr;
        Old->RemovePage(this);
    }
    TCustomControl::SetParent(AParent);
    if (New && New != Old) {
        // Has to be set before InsertPage, which may activate the sheet, and only after the base
        // class has taken the new parent.
        FPageControl = New;
        New->InsertPage(this);
    }
}

Integer TTabSheet::PageIndex() const {
    // Counts all sheets, also those with hidden tabs; -1 means the sheet belongs to no page
    // control.
    if (!FPageControl) return -1;
    auto& Pages = FPageControl->FPages;
    return Integer(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

void TTabSheet::SetPageIndex(Integer Value) {
    if (!FPageControl) return;
    auto& Pages = FPageControl->FPages;
    // The target is the position in the finished list. With A, B, C, moving A to 2 first leaves B,
    // C and then gives B, C, A. The active sheet is held as a pointer, so the move does not change
    // it.
    Value = std::clamp(Value, 0, Integer(Pages.size()) - 1);
    Pages.erase(Pages.begin() + PageIndex());
    Pages.insert(Pages.begin() + Value, this);
    FPageControl->PageTabChanged();
}

Integer TTabSheet::TabIndex() const {
    // Counts only visible tabs. With A, B, C and the tab of B hidden, C has page index 2 but tab
    // index 1.
    if (!FPageControl || !FTabVisible) return -1;
    auto Tabs = FPageControl->VisibleTabs();
    return Integer(std::find(Tabs.begin(), Tabs.end(), this) - Tabs.begin());
}

void TTabSheet::SetTabVisible(bool Value) {
    if (FTabVisible == Value) return;
    FTabVisible = Value;
    if (FPageControl) FPageControl->PageTabChanged();
}

void TTabSheet::WndProc(TMessage& Message) {
    TCustomControl::WndProc(Message);
    // Runs after the base class has handled the message, since the caption's width decides where
    // the following tabs stand.
    if (Message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->PageTabChanged();
}

void TTabSheet::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
    InitAppearance(true, clBtnFace, true);
    Brush()->SetColor(clBtnFace);
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TPageControl::~TPageControl() = default;

void TPageControl::BeforeDestruction() {
    // With the back pointers cleared, a sheet destroyed later finds no page control in
    // SetPageControl and never calls into this one.
    for (TTabSheet* Page : FPages)
        Page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
    TCustomControl::BeforeDestruction();
}

TTabSheet* TPageControl::Pages(Integer Index) const {
    if (Index < 0 || Index >= PageCount()) throw EListError(Format(u"List index out of bounds (%d)", {Index}));
    return FPages[std::size_t(Index)];
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
    std::vector<TTabSheet*> Tabs;
    for (TTabSheet* Page : FPages)
        if (Page->TabVisible()) Tabs.push_back(Page);
    return Tabs;
}

void TPageControl::InsertPage(TTabSheet* Page) {
    FPages.push_back(Page);
    // The first sheet becomes the active one; later ones start hidden.
    if (!FActivePage)
        SetActivePage(Page);
    else
        Page->SetVisible(false);
    PageTabChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
    if (ComponentState().Contains(csDestroying)) {
        // Going with the form: no other sheet shows.
        FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
        if (FActivePage == Page) FActivePage = nullptr;
        return;
    }
    // Picked while Page is still in the list, since the search starts at its position. With A, B,
    // C, losing an active B leads to C and losing an active C wraps to A. Hidden tabs count too. A
    // sole sheet finds itself, which is turned into no page below.
    TTabSheet* Next = FActivePage == Page ? FindNextPage(Page, true, false) : FActivePage;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
    if (FActivePage == Page) {
        // Cleared first, so SetActivePage sees no old sheet and neither moves the focus out of the
        // leaving one nor raises its OnHide.
        FActivePage = nullptr;
        SetActivePage(Next == Page ? nullptr : Next);
    }
    PageTabChanged();
}

void TPageControl::PageTabChanged() {
    // The index may now belong to another tab, so none is hot until the mouse moves again.
    FHotTab = -1;
    Realign();
    Invalidate();
}

Integer TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(Integer Value) {
    // An index outside the list leaves no sheet active.
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[std::size_t(Value)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
    // A sheet of another page control is ignored.
    if (Page && Page->PageControl() != this) return;
    if (Page == FActivePage) return;
    TTabSheet* Old = FActivePage;
    // The focus inside the old sheet moves to the new one (or to the page
    // control) before the old sheet hides.
    TCustomForm* Form = GetParentForm(this);
    bool FocusInside = Form && Old && Form->ActiveControl() && Old->ContainsControl(Form->ActiveControl());
    FActivePage = Page;
    if (Page) {
        // A hidden sheet may have the wrong size, since WM_SIZE fits only the active one; it gets
        // its bounds before it shows.
        Page->SetBounds(DisplayRect().Left, DisplayRect().Top, DisplayRect().Width(), DisplayRect().Height());
        Page->SetVisible(true);
        Page->BringToFront();
    }
    if (FocusInside) {
        if (Page && Page->CanFocus()) Page->SelectFirst();
        // Taken when the new sheet had nothing to focus or there is no new sheet.
        if (Old->ContainsControl(Form->ActiveControl()) && CanFocus()) SetFocus();
    }
    if (Old) {
        Old->SetVisible(false);
        // FActivePage already names the new sheet when this handler runs. OnShow comes last, after
        // the layout.
        if (Old->OnHide) Old->OnHide(Old);
    }
    Realign();
    Invalidate();
    if (Page && Page->OnShow) Page->OnShow(Page);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const {
    if (FPages.empty()) return nullptr;
    Integer Count = PageCount();
    Integer Start = Integer(std::find(FPages.begin(), FPages.end(), CurPage) - FPages.begin());
    // An unknown or null page starts just outside the range, so the first step lands on the first
    // sheet going forward and on the last one going back.
    if (Start == Count) Start = -1;
    if (Start < 0) Start = GoForward ? Count - 1 : 0;
    Integer I = Start;
    // Count steps visit each sheet once and end at the starting one, so CurPage itself is returned
    // when no other fits.
    for (Integer Step = 0; Step < Count; ++Step) {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TTabSheet* Page = FPages[std::size_t(I)];
        if (!CheckTabVisible || Page->TabVisible()) return Page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
    TTabSheet* Page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
    if (Page && Page != FActivePage) UserChange(Page);
}

bool TPageControl::CanChange() {
    bool Allow = true;
    // Allow starts as true, so a control without a handler can always change.
    if (OnChanging) OnChanging(this, Allow);
    return Allow;
}

void TPageControl::Change() {
    if (OnChange) OnChange(this);
}

void TPageControl::UserChange(TTabSheet* Page) {
    // A refusal leaves the sheet as it is and raises no OnChange.
    if (!CanChange()) return;
    SetActivePage(Page);
    Change();
}

void TPageControl::SetTabWidth(Integer Value) {
    // Zero means that each tab is as wide as its caption needs; negative values become zero.
    Value = std::max(Value, 0);
    if (FTabWidth == Value) return;
    FTabWidth = Value;
    Invalidate();
}

void TPageControl::SetTabHeight(Integer Value) {
    Value = std::max(Value, 0);
    if (FTabHeight == Value) return;
    FTabHeight = Value;
    // The height of the row moves the sheets' area, so a realign is needed here, unlike for the
    // width.
    PageTabChanged();
}

void TPageControl::SetHotTrack(bool Value) {
    if (FHotTrack == Value) return;
    FHotTrack = Value;
    Invalidate();
}

void TPageControl::SetHotTab(Integer Value) {
    if (FHotTab == Value) return;
    FHotTab = Value;
    // The index is followed even without hot tracking, but only with it does the look change.
    if (FHotTrack) Invalidate();
}

Integer TPageControl::TabRowHeight() const {
    if (VisibleTabs().empty()) return 0;
    // Without visible tabs there is no row. An automatic height comes from the font, not from the
    // captions, so all tabs are equally high.
    return FTabHeight > 0 ? FTabHeight : MeasureText(Font(), u"Ag").cy + 6;
}

TRect TPageControl::TabRect(Integer TabIndex) const {
    auto Tabs = VisibleTabs();
    if (TabIndex < 0 || TabIndex >= Integer(Tabs.size())) return {};
    Integer X = 2;
    // Needs no end condition, as TabIndex was checked above. With a fixed width of 50 the tabs
    // start at 2 and 52, so tab 1 runs from 52 to 102.
    for (Integer I = 0;; ++I) {
        Integer W = FTabWidth > 0 ? FTabWidth : MeasureText(Font(), Tabs[std::size_t(I)]->Caption()).cx + 2 * TabPadding;
        if (I == TabIndex) return {X, 2, X + W, 2 + TabRowHeight()};
        X += W;
    }
}

Integer TPageControl::IndexOfTabAt(Integer X, Integer Y) const {
    auto Tabs = VisibleTabs();
    for (Integer I = 0; I < Integer(Tabs.size()); ++I)
        if (PtInRect(TabRect(I), {X, Y})) return I;
    return -1;
}

TRect TPageControl::DisplayRect() const {
    TRect Rect = ClientRect();
    AdjustClientRect(Rect);
    return Rect;
}

void TPageControl::AdjustClientRect(TRect& Rect) const {
    Integer Row = TabRowHeight();
    // A row of 20 takes 22 pixels and the frame 4 more on each side: a client area of 289 by 193
    // leaves 4, 26, 285, 189.
    Rect.Top += Row > 0 ? Row + 2 : 0;
    InflateRect(Rect, -4, -4);
}

void TPageControl::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // The arrows stop at the first and last tab.
        auto Tabs = VisibleTabs();
        Integer Current = FActivePage ? FActivePage->TabIndex() : -1;
        // An active sheet without a visible tab counts as -1, so right or down goes to the first
        // tab, while left or up gives -2 and does nothing.
        Integer Next = Current + (Key == VK_LEFT || Key == VK_UP ? -1 : 1);
        if (Next >= 0 && Next < Integer(Tabs.size())) UserChange(Tabs[std::size_t(Next)]);
        // The key counts as used even at either end of the row.
        Key = 0;
        break;
    }
    default:
        break;
    }
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    Integer Tab = IndexOfTabAt(X, Y);
    if (Tab < 0) return;
    TTabSheet* Page = VisibleTabs()[std::size_t(Tab)];
    if (Page != FActivePage) {
        if (!CanChange()) return; // the sheet and the focus stay
        SetActivePage(Page);
        // Differs from UserChange in that the focus moves between the switch and OnChange, so the
        // handler already finds it here.
        if (CanFocus()) SetFocus();
        Change();
    } else if (CanFocus()) {
        SetFocus();
    }
}

void TPageControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    SetHotTab(IndexOfTabAt(X, Y));
}

void TPageControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Asks for the arrow keys, which dialog handling would otherwise use to move between
        // controls.
        Message.Result = DLGC_WANTARROWS;
        return;
    case CM_DIALOGKEY:
        // Ctrl+Tab and Ctrl+Shift+Tab anywhere inside the page control.
        if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
            TCustomForm* Form = GetParentForm(this);
            TWinControl* Active = Form ? Form->ActiveControl() : nullptr;
            if (Active && (Active == this || ContainsControl(Active))) {
                SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
                Message.Result = 1;
                return;
            }
        }
        break;
    case CM_MOUSELEAVE:
        TCustomControl::WndProc(Message);
        if (Message.LParam == 0) SetHotTab(-1);
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        Invalidate();
        return;
    case CM_FONTCHANGED:
        TCustomControl::WndProc(Message);
        PageTabChanged();
        return;
    case WM_SIZE:
        TCustomControl::WndProc(Message);
        // The other sheets are fitted when SetActivePage shows them.
        if (FActivePage) FActivePage->SetBoundsRect(DisplayRect());
        return;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TPageControl::Paint() {
    TCanvas* C = Canvas();
    TRect Client = ClientRect();
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
    Integer Row = TabRowHeight();
    TRect Frame{0, Row > 0 ? Row + 2 : 0, Client.Right, Client.Bottom};
    DrawEdge(C->Handle(), Frame, EDGE_RAISED, BF_RECT);
    auto Tabs = VisibleTabs();
    C->Font()->Assign(Font());
    for (Integer I = 0; I < Integer(Tabs.size()); ++I) {
        TTabSheet* Page = Tabs[std::size_t(I)];
        bool Active = Page == FActivePage;
        TRect Tab = TabRect(I);
        if (Active) {
            // The active tab stands out and joins the frame below it.
            Tab.Left -= 2;
            Tab.Right += 2;
            Tab.Top -= 2;
            // TabRect ends where the frame begins, so one more row of pixels wipes out the frame's
            // top line under the active tab.
            Tab.Bottom += 1;
        }
        C->Brush()->SetColor(Color());
        C->FillRect(Tab);
        // No bottom edge is drawn, and the sides of the active tab reach one pixel further to meet
        // the frame.
        TRect Edge{Tab.Left, Tab.Top, Tab.Right, Tab.Bottom + (Active ? 1 : 0)};
        DrawEdge(C->Handle(), Edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        // The caption goes through the canvas, so the colour of this tab's
        // state is the one it is drawn in.
        TRect Text = Tab;
        // Disabled wins over hot, and the active tab is never shown as hot.
        C->Font()->SetColor(!Enabled()                        ? clGrayText
                            : FHotTrack && I == FHotTab && !Active ? clHotLight
                                                              : Font()->Color());
        C->Brush()->SetStyle(bsClear);
        C->TextRect(Text, Page->Caption(), TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine});
        // The next tab is filled with this brush, so it has to be solid again.
        C->Brush()->SetStyle(bsSolid);
        if (Active && Focused()) {
            TRect Focus = Tab;
            InflateRect(Focus, -3, -3);
            C->DrawFocusRect(Focus);
        }
    }
}
