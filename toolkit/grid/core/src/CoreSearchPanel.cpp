// The search footer: the search edit, the footer panel with its layout and
// painting, and the grid's handlers behind the panel's controls.

#include "grid/GridUnit.h"
#include "grid/SearchPanel.h"
#include "grid/ZirOvararIzazCore.h"
#include "rtl/ClassBuilder.h"
#include "rtl/FlagScope.h"
#include "rtl/Format.h"
#include "rtl/Stream.h"
#include "windowing/Input.h"

#include <cmath>
#include <limits>

namespace {

// Finds the named bitmap in the grid's resources and loads it through a memory stream. A null
// resource instance is treated like a missing entry, so both end in EResNotFound and a button
// never silently goes without its picture.
void LoadGlyph(TBitmap* Glyph, const char16_t* Name) {
    const TResourceEntry* Entry = GridResourceInstance() ? GridResourceInstance()->Find(Name) : nullptr;
    if (!Entry) throw EResNotFound(Format(u"Resource %s not found", {String(Name)}));
    TBytesStream Data(TBytes(Entry->Data.begin(), Entry->Data.end()));
    Glyph->LoadFromStream(&Data);
}

// The panel is both owner and parent of the button. One local bitmap serves for both pictures,
// reloaded between the two setters, so the code relies on each setter taking the image during the
// call and not holding on to the pointer.
TKelGridButton* MakeButton(TSearchPanel* Panel, const char16_t* Glyph, const char16_t* Disabled) {
    auto* Button = Create<TKelGridButton>(Panel);
    Button->SetParent(Panel);
    TBitmap Picture;
    LoadGlyph(&Picture, Disabled);
    Button->SetGlyphDisabled(&Picture);
    LoadGlyph(&Picture, Glyph);
    Button->SetGlyph(&Picture);
    return Button;
}

} // namespace

// ---- TRetEdit ------------------------------------------------------------------------------------------

const TClassInfo& TRetEdit::StaticClassInfo() {
    // Built on the first call and shared from then on, as a function-local static.
    static const TClassInfo Info = TClassBuilder<TRetEdit, TEdit>().Build();
    return Info;
}

void TRetEdit::WndProc(TMessage& Message) {
    // The base handler has to run first because it fills in Result; the flag is then added to that
    // answer, leaving any dialog codes the edit already asked for in place.
    TEdit::WndProc(Message);
    // Enter belongs to the edit, not to the form's dialog keys.
    if (Message.Msg == winapi::WM_GETDLGCODE) Message.Result |= winapi::DLGC_WANTALLKEYS;
}

// Enter is consumed here: Key is cleared before the handler runs and the base class does not see
// it. Ctrl+Enter without an OnCtrlReturn handler does nothing; it does not fall back to OnReturn.
void TRetEdit::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == winapi::VK_RETURN) {
        Key = 0;
        if (Shift.Contains(ssCtrl)) {
            if (OnCtrlReturn) OnCtrlReturn(this);
        } else if (OnReturn) {
            OnReturn(this);
        }
        return;
    }
    TEdit::KeyDown(Key, Shift);
}

// The character for Enter arrives separately from the key press that KeyDown consumed, as a
// carriage return or, with Ctrl held, a line feed. The base class still gets to see it, then it is
// cleared so that nothing further is done with it.
void TRetEdit::KeyPress(Char& Key) {
    if (Key == u'\r' || Key == u'\n') {
        TEdit::KeyPress(Key);
        Key = 0;
        return;
    }
    TEdit::KeyPress(Key);
}

// ---- TSearchPanel --------------------------------------------------------------------------------------

const TClassInfo& TSearchPanel::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TSearchPanel, TCustomPanel>().Build();
    return Info;
}

TSearchPanel::TSearchPanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    // Stays null when the owner is not a grid; layout, painting and the window handlers check for
    // that and fall back to scale 1, a grey line or no callback.
    FGrid = dynamic_cast<TZirOvararIzazCore*>(AOwner);
}

// Creates the child controls and routes their events to the panel's own. The lambdas test the
// outer handler at the moment of the event, so the grid can assign its handlers after construction
// and an unassigned one is simply skipped.
void TSearchPanel::AfterConstruction() {
    TCustomPanel::AfterConstruction();
    SetBevelOuter(bvNone);
    FEdit = Create<TRetEdit>(this);
    FEdit->SetParent(this);
    FEdit->OnChange = [this](TObject*) { EditChanged(); };
    FEdit->OnReturn = [this](TObject*) { ForwardClick(); };
    FEdit->OnCtrlReturn = [this](TObject*) { BackwardClick(); };

    // The close button has no separate disabled picture, so the normal glyph is passed for both.
    FExitButton = MakeButton(this, u"ZOICLOSE", u"ZOICLOSE");
    TBitmap Picture;
    LoadGlyph(&Picture, u"ZOICLOSEH");
    FExitButton->SetGlyphHot(&Picture);
    LoadGlyph(&Picture, u"ZOICLOSED");
    FExitButton->SetGlyphDown(&Picture);
    FExitButton->SetShowCaption(false);
    FExitButton->OnClick = [this](TObject*) {
        if (OnExitClick) OnExitClick(this);
    };
    FForwardButton = MakeButton(this, u"ZOIARDOWN", u"ZOIARDOWND");
    FForwardButton->OnClick = [this](TObject*) { ForwardClick(); };
    FBackwardButton = MakeButton(this, u"ZOIARUP", u"ZOIARUPD");
    FBackwardButton->OnClick = [this](TObject*) { BackwardClick(); };
    FHighlightButton = MakeButton(this, u"ZOIHI", u"ZOIHID");
    // The button keeps its pressed state between clicks, and AllowAllUp lets it be released again.
    // The grid reads that state through Down() when it decides on highlighting.
    FHighlightButton->SetStyle(tasCheck);
    FHighlightButton->SetAllowAllUp(true);
    FHighlightButton->OnClick = [this](TObject*) {
        if (OnHighLightClick) OnHighLightClick(this);
    };
    // Nothing to find or highlight until the edit holds text.
    FForwardButton->SetEnabled(false);
    FBackwardButton->SetEnabled(false);
    FHighlightButton->SetEnabled(false);

    FMatchCase = Create<TKelCheckBox>(this);
    FMatchCase->SetParent(this);
    FMatchCase->OnClick = [this](TObject*) {
        if (OnMatchCaseClick) OnMatchCaseClick(this);
    };
    FResultLabel = Create<TLabel>(this);
    FResultLabel->SetParent(this);
    FResultLabel->SetLayout(tlCenter);
}

void TSearchPanel::SetColorTo(TColor Value) {
    // An unchanged colour causes no repaint, which matters because the grid sets it again each
    // time it applies the footer settings.
    if (FColorTo == Value) return;
    FColorTo = Value;
    Invalidate();
}

String TSearchPanel::FindNextCaption() const { return FForwardButton->Caption(); }
void TSearchPanel::SetFindNextCaption(const String& Value) { FForwardButton->SetCaption(Value); }
String TSearchPanel::FindPrevCaption() const { return FBackwardButton->Caption(); }
void TSearchPanel::SetFindPrevCaption(const String& Value) { FBackwardButton->SetCaption(Value); }
String TSearchPanel::MatchCaseCaption() const { return FMatchCase->Caption(); }
void TSearchPanel::SetMatchCaseCaption(const String& Value) {
    FMatchCase->SetCaption(Value);
    // Of the captions, this is the one LayoutControls measures; the buttons get a fixed width
    // there. Without a window there is nothing to measure with, and CreateWnd does the layout
    // later.
    if (HandleAllocated()) LayoutControls();
}
String TSearchPanel::HighLightCaption() const { return FHighlightButton->Caption(); }
void TSearchPanel::SetHighLightCaption(const String& Value) { FHighlightButton->SetCaption(Value); }

void TSearchPanel::SetButtonHint(TKelGridButton* Button, const String& Value) {
    Button->SetHint(Value);
    // Showing is tied to the text, so setting an empty hint also switches the hint off.
    Button->SetShowHint(!Value.empty());
}

void TSearchPanel::EditChanged() {
    // The buttons are updated before the event goes out, so a handler sees their new state and may
    // change it. Any character counts as text, a single space included.
    const bool HasText = !FEdit->Text().empty();
    FForwardButton->SetEnabled(HasText);
    FBackwardButton->SetEnabled(HasText);
    FHighlightButton->SetEnabled(HasText);
    if (OnEditChange) OnEditChange(this);
}

// Shared by the button and by Enter in the edit. The Enter route does not look at whether the
// button is enabled.
void TSearchPanel::ForwardClick() {
    if (OnForwardClick) OnForwardClick(this);
}

void TSearchPanel::BackwardClick() {
    if (OnBackwardClick) OnBackwardClick(this);
}

// Places the controls from fixed coordinates scaled by the grid's DPI factor: at 1.5 the edit's
// left of 25 becomes 37.5, rounded to 38. This gives the starting positions and sizes; the grid's
// LayoutSearchFooterControls then closes up the row around the visible controls.
void TSearchPanel::LayoutControls() {
    // The lower bound keeps a zero or negative scale from giving zero or negative factors.
    const Double Factor = FGrid ? std::max(Double(FGrid->DPIScale()), 0.01) : 1.0;
    auto S = [Factor](Integer V) { return Integer(std::lround(V * Factor)); };
    const bool Mirror = UseRightToLeftAlignment();
    auto Place = [&](TControl* C, Integer L, Integer T, Integer W, Integer H, Integer Across) {
        // Mirrors the position across the given width: in a panel 600 wide at scale 1, the edit
        // goes from left 25 to 600 - 110 - 25 = 465.
        if (Mirror) L = Across - W - L;
        C->SetBounds(L, T, W, H);
    };
    Place(FEdit, S(25), S(6), S(110), FEdit->Height(), Width());
    Place(FForwardButton, S(140), S(5), S(90), S(23), Width());
    Place(FBackwardButton, S(235), S(5), S(90), S(23), Width());
    Place(FExitButton, S(5), 7, S(14), S(14), ClientWidth());
    Place(FHighlightButton, S(330), S(5), S(90), S(23), Width());
    // TextWidth measures with the canvas font, so the box's own font has to be assigned before its
    // caption is measured.
    Canvas()->Font()->Assign(FMatchCase->Font());
    // With the highlight button hidden the box moves into its slot: 330 instead of 425, which is
    // the button's left plus its width of 90 and a gap of 5.
    const Integer BoxLeft = FHighlightButton->Visible() ? S(425) : S(330);
    FMatchCase->SetBounds(BoxLeft, S(6), Canvas()->TextWidth(FMatchCase->Caption()) + S(18), FMatchCase->Height());
    // Sized to its text once there is a window (measuring needs the fonts).
    FResultLabel->SetAutoSize(true);
    FResultLabel->SetTop(10);
    FResultLabel->SetLeft(FMatchCase->Left() + FMatchCase->Width() + S(8));
    FResultLabel->SetHeight(FMatchCase->Height());
}

void TSearchPanel::CreateWnd() {
    TCustomPanel::CreateWnd();
    // Needs the window the base call has just created. It also has to come before the grid's
    // callback, because the grid's own layout starts from the forward button's left edge set here.
    LayoutControls();
    if (FGrid) FGrid->SearchPanelCreated();
}

void TSearchPanel::Resize() {
    TCustomPanel::Resize();
    // Applying the settings can change the panel's height and so lead back here; the grid's
    // FApplyingSearchFooter flag ends that loop.
    if (FGrid && HandleAllocated()) FGrid->SearchPanelResized();
}

void TSearchPanel::Paint() {
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    // clNone as second colour means a plain fill; any other value gives a gradient from Color to
    // it.
    if (FColorTo == clNone) {
        C->Brush()->SetColor(Color());
        C->FillRect(R);
    } else {
        DrawButtonGradient(C, Color(), FColorTo, false, R, 32, clNone);
    }
    // A single line along the top edge, in the grid's line colour, sets the footer off from the
    // cells.
    C->Pen()->SetColor(FGrid ? FGrid->GridLineColor() : clGray);
    C->MoveTo(R.Left, R.Top);
    C->LineTo(R.Right, R.Top);
}

// ---- The grid's side ------------------------------------------------------------------------------------

void TZirOvararIzazCore::CreateSearchPanel() {
    // The grid passes itself as owner, which is how the panel finds its grid. The panel starts at
    // height 0 and without a parent; ParentSearchPanel attaches it.
    FSearchPanel = Create<TSearchPanel>(this);
    FSearchPanel->SetDoubleBuffered(true);
    FSearchPanel->SetHeight(0);
    FSearchPanel->SetBorderWidth(0);
    FSearchPanel->OnEditChange = [this](TObject* Sender) { SearchFooterEditChanged(Sender); };
    FSearchPanel->OnBackwardClick = [this](TObject* Sender) { SearchFooterFindPrevious(Sender); };
    FSearchPanel->OnForwardClick = [this](TObject* Sender) { SearchFooterFindNext(Sender); };
    FSearchPanel->OnExitClick = [this](TObject* Sender) { SearchFooterClose(Sender); };
    FSearchPanel->OnHighLightClick = [this](TObject* Sender) { SearchFooterHighlightChanged(Sender); };
    FSearchPanel->OnMatchCaseClick = [this](TObject* Sender) { SearchFooterMatchCaseChanged(Sender); };
}

void TZirOvararIzazCore::ParentSearchPanel() {
    if (!FSearchPanel) return;
    // Visibility, colours and height are set before the parent, so the panel is already in its
    // intended state when it is attached and its window may be created.
    const bool Show = FSearchFooter->Visible();
    FSearchPanel->SetVisible(Show);
    FSearchPanel->Edit()->SetColor(FSearchFooter->SearchColor());
    FSearchPanel->Edit()->Font()->SetColor(FSearchFooter->SearchTextColor());
    FSearchPanel->SetHeight(Show ? GetSearchFooterHeight() : 0);
    FSearchPanel->SetParent(this);
}

// Copies the footer settings to the panel, then lays it out and sets its height. It runs when the
// panel's window is created and whenever the panel is resized; the sender is ignored.
void TZirOvararIzazCore::ApplySearchFooterSettings(TObject*) {
    // The panel's own window creation comes back here; once is enough.
    if (IsLoading() || !FSearchPanel || FApplyingSearchFooter || ComponentState().Contains(csDestroying)) return;
    // Held for the rest of the method, early return included, since showing the panel or changing
    // its height below can call back in.
    TFlagScope Applying(FApplyingSearchFooter, true);
    TSearchFooter* SF = FSearchFooter.get();
    TSearchPanel* P = FSearchPanel;
    // Highlights on view go when the footer is hidden with the highlight
    // button down, and follow AlwaysHighLight.
    const bool Repaint = (P->HighlightButton()->Down() && P->Visible() && !SF->Visible()) || SF->AlwaysHighLight();
    // Repaint had to be worked out before this line, because it compares the panel's old
    // visibility with the new setting.
    P->SetVisible(SF->Visible());
    // Without a window only the visibility is carried over. The rest follows when CreateWnd calls
    // SearchPanelCreated, which comes back here.
    if (!P->HandleAllocated()) return;
    if (Repaint && !IsUpdating()) Invalidate();

    P->SetColor(SF->Color());
    P->SetColorTo(SF->ColorTo());
    P->Font()->Assign(SF->Font());
    // Scaled from the settings' font, not from the panel's current one, so applying repeatedly
    // does not make the text grow. A height of -11 at scale 1.5 gives -16.5, which lround takes to
    // -17. It must follow Assign, which would otherwise overwrite it.
    P->Font()->SetHeight(Integer(std::lround(SF->Font()->Height() * Double(FDPIScale > 0 ? FDPIScale : 1.0f))));
    P->SetFindNextCaption(SF->FindNextCaption());
    P->SetFindPrevCaption(SF->FindPrevCaption());
    P->SetMatchCaseCaption(SF->MatchCaseCaption());
    P->SetHighLightCaption(SF->HighLightCaption());
    P->Edit()->SetColor(SF->SearchColor());
    P->Edit()->Font()->SetColor(SF->SearchTextColor());
    P->SetHintFindNext(SF->HintFindNext());
    P->SetHintFindPrev(SF->HintFindPrev());
    P->SetHintClose(SF->HintClose());
    P->SetHintHighlight(SF->HintHighlight());

    for (TKelGridButton* B : {P->ForwardButton(), P->BackwardButton(), P->HighlightButton()}) {
        // Theme adaptation takes precedence over the control style, so the switch is skipped for
        // these buttons.
        if (AutoThemeAdapt()) {
            B->SetAutoThemeAdapt(true);
            B->SetFlat(true);
            continue;
        }
        switch (FControlLook->ControlStyle()) {
        case ZirOvararIzaz::csFlat:
            B->SetFlat(true);
            break;
        case ZirOvararIzaz::csWinXP:
        case ZirOvararIzaz::csTheme:
            B->SetAutoXPStyle(true);
            B->SetFlat(false);
            break;
        case ZirOvararIzaz::csClassic:
            B->SetAutoXPStyle(false);
            B->SetFlat(false);
            break;
        // Other styles leave the button's look as it was.
        default:
            break;
        }
    }

    // Narrowing down filters while the user types, so the highlight, previous and next buttons are
    // shown for the search type alone.
    const bool Search = SF->SearchType() == stSearch;
    P->HighlightButton()->SetVisible(Search && SF->ShowHighLight());
    P->BackwardButton()->SetVisible(Search && SF->ShowFindPrev());
    P->ForwardButton()->SetVisible(Search && SF->ShowFindNext());
    P->ExitButton()->SetVisible(SF->ShowClose());
    P->MatchCase()->SetVisible(SF->ShowMatchCase());
    P->ResultLabel()->SetVisible(SF->ShowResults());
    // Has to come after the captions, fonts and visibility, as it measures the match-case caption
    // and skips hidden controls.
    LayoutSearchFooterControls();

    if (SF->Visible()) {
        P->SetHeight(GetSearchFooterHeight());
        UpdateSearchPanel();
        NotifySearchPanel();
    } else {
        P->SetHeight(0);
    }
}

// The buttons, the match-case box and the result label in a row from the
// forward button on, each visible one followed by a gap; right to left the
// row runs leftwards from the close button and the edit at the right edge.
void TZirOvararIzazCore::LayoutSearchFooterControls() {
    TSearchPanel* P = FSearchPanel;
    const Double Factor = std::max(Double(FDPIScale), 0.01);
    auto S = [Factor](Integer V) { return Integer(std::lround(V * Factor)); };
    const Integer Gap = 8;
    const Integer ButtonHeight = P->Edit()->Height() + 2;
    TKelGridButton* const Buttons[] = {P->ForwardButton(), P->BackwardButton(), P->HighlightButton()};
    // Hidden buttons get height 0; showing one again restores the height, which follows the
    // edit's.
    for (TKelGridButton* B : Buttons) B->SetHeight(B->Visible() ? ButtonHeight : 0);
    TKelCheckBox* Box = P->MatchCase();
    P->Canvas()->Font()->Assign(Box->Font());
    Box->SetWidth(P->Canvas()->TextWidth(Box->Caption()) + S(20));
    Box->SetHeight(Box->Visible() ? S(18) : 0);
    TLabel* Label = P->ResultLabel();
    if (P->UseRightToLeftAlignment()) {
        TKelGridButton* Exit = P->ExitButton();
        Exit->SetLeft(P->ClientWidth() - S(5) - Exit->Width());
        P->Edit()->SetLeft(Exit->Left() - Gap - P->Edit()->Width());
        // X is the right-hand limit for the next control. With a client width of 600, scale 1, a
        // close button 14 wide and an edit 110 wide, the close button sits at 581, the edit at 463
        // and X is 455; a button 90 wide then goes to 365.
        Integer X = P->Edit()->Left() - Gap;
        for (TKelGridButton* B : Buttons) {
            if (!B->Visible()) continue;
            B->SetLeft(X - B->Width());
            X = B->Left() - Gap;
        }
        if (Box->Visible()) {
            Box->SetLeft(X - Box->Width());
            X = Box->Left() - S(10);
        }
        Label->SetLeft(X - Label->Width());
        return;
    }
    // The forward button's left edge anchors the row even when that button is hidden; it is not
    // moved then, so repeated calls start from the same place. With it hidden at 140, a backward
    // button 90 wide takes 140 and the next control starts at 238.
    Integer X = P->ForwardButton()->Left();
    for (TKelGridButton* B : Buttons) {
        if (!B->Visible()) continue;
        B->SetLeft(X);
        X += B->Width() + Gap;
    }
    if (Box->Visible()) {
        Box->SetLeft(X);
        X += Box->Width() + S(10);
    }
    Label->SetLeft(X);
}

void TZirOvararIzazCore::SearchPanelResized() { ApplySearchFooterSettings(FSearchPanel); }

void TZirOvararIzazCore::SearchPanelCreated() {
    // Settings go in before the event, so what an OnCreatedSearchFooter handler changes on the
    // panel is not overwritten by this call.
    ApplySearchFooterSettings(this);
    if (OnCreatedSearchFooter) OnCreatedSearchFooter(this);
}

bool TZirOvararIzazCore::SearchFooterHighlighting() const {
    // Either source is enough: the user's button or the AlwaysHighLight setting. The panel must
    // exist.
    return FSearchPanel->HighlightButton()->Down() || FSearchFooter->AlwaysHighLight();
}

// The options of a footer search; the typed search and next/previous use
// the same ones, so that the position they count agrees with the total.
TFindParams TZirOvararIzazCore::SearchFooterParams() {
    TSearchFooter* SF = FSearchFooter.get();
    TFindParams P{fnAutoGoto};
    // Tags are also ignored while highlighting is on, whatever IgnoreHTML says.
    if (SearchFooterHighlighting() || SF->IgnoreHTML()) P.Include(fnIgnoreHTMLTags);
    if (SF->IgnoreAccents()) P.Include(fnIgnoreAccents);
    if (FSearchPanel->MatchCase()->Checked()) P.Include(fnMatchCase);
    if (SF->SearchActiveColumnOnly()) P.Include(fnFindInCurrentCol);
    if (SF->SearchMatchStart()) P.Include(fnMatchStart);
    if (SF->SearchFixedCells()) P.Include(fnIncludeFixed);
    if (SF->SearchHiddenRows()) P.Include(fnIncludeHiddenRows);
    if (SF->SearchDirection() == sdLeftRight) P.Include(fnDirectionLeftRight);
    // A column outside 0 to ColCount() - 1, such as -1, means no preset column. Otherwise the
    // method also writes FindCol, so building the options has a side effect on the grid and
    // belongs right before the search that uses them.
    if (SF->SearchColumn() >= 0 && SF->SearchColumn() < ColCount()) {
        FindCol = DisplColIndex(SF->SearchColumn());
        P.Include(fnFindInPresetCol);
        P.Exclude(fnDirectionLeftRight);
    }
    return P;
}

void TZirOvararIzazCore::SearchFooterRefreshHighlight() {
    if (!SearchFooterHighlighting()) return;
    const Integer Column = FSearchFooter->SearchColumn();
    // With a valid search column a repaint of that column is enough, and it is done even during an
    // update; the full repaint is left out then.
    if (Column >= 0 && Column < AllColCount()) RepaintCol(DisplColIndex(Column));
    else if (!IsUpdating()) Invalidate();
}

void TZirOvararIzazCore::SearchFooterShowResult() {
    TSearchFooter* SF = FSearchFooter.get();
    // The label is blanked when there is no total. The format gets the position first and the
    // total second, so the third of seven matches passes 3 and 7.
    const bool Show = SF->ShowResults() && SF->ResultTotal() > 0;
    FSearchPanel->ResultLabel()->SetCaption(
        Show ? Format(SF->ResultFormat(), {SF->ResultPosition(), SF->ResultTotal()}) : String());
}

void TZirOvararIzazCore::SearchFooterEditChanged(TObject*) {
    TSearchFooter* SF = FSearchFooter.get();
    TRetEdit* Edit = FSearchPanel->Edit();
    const String Text = Edit->Text();
    bool DefaultSearch = true;
    // The application hears of the new text first. Clearing DefaultSearch stops the search below,
    // but not narrowing down, which does not look at it.
    if (OnSearchEditChange) OnSearchEditChange(this, Text, DefaultSearch);
    if (SF->SearchType() == stNarrowDown) {
        TNarrowDownOptions Options{ndRemoveAccented};
        if (FSearchPanel->MatchCase()->Checked()) Options.Include(ndCaseSensitive);
        NarrowDown(DoSearchFooterSearch(Text), Options, SF->SearchColumn());
        return;
    }
    // With AutoSearch off, typing does not search; SearchFooterStep notices the changed text on
    // the next step instead.
    if (!DefaultSearch || !SF->AutoSearch()) return;
    const TFindParams P = SearchFooterParams();
    SearchFooterRefreshHighlight();
    // Cleared before searching, so that a total from the previous text cannot be shown when this
    // search does not count.
    SF->SetResultTotal(0);
    if (Text.empty()) {
        Edit->SetColor(SF->SearchColor());
        Edit->Font()->SetColor(SF->SearchTextColor());
        if (FSearchPanel->HighlightButton()->Down()) SearchFooterRefreshHighlight();
        return;
    }
    TPoint Found;
    // Showing results needs the total, so all matches are counted. Otherwise a single Find will
    // do, starting at the focused cell or, with -1, -1, from the beginning.
    if (SF->ShowResults()) {
        Integer Count = 0;
        Found = FindAll(DoSearchFooterSearch(Text), P, Count);
        SF->SetResultTotal(Count);
    } else {
        const TPoint Start = SF->SearchFromFocusCell() ? TPoint{Col(), Row()} : TPoint{-1, -1};
        Found = Find(Start, DoSearchFooterSearch(Text), P);
    }
    // Next and previous go on from here. A miss is stored as well, leaving no found cell to
    // continue from.
    FLastFound = Found;
    // Keeps the user typing in the edit if the focus was elsewhere; the checks avoid focusing an
    // edit that cannot take it.
    if (Edit->Enabled() && !Edit->Focused() && Edit->CanFocus()) Edit->SetFocus();
    DoSearchFooterAction(Text, Found.X, Found.Y, saFindFirst);
    // An X of -1 means no match: the edit switches to the error colours, which the next successful
    // search or an emptied edit takes back.
    if (Found.X == -1) {
        SF->SetResultPosition(-1);
        Edit->SetColor(SF->SearchErrorColor());
        Edit->Font()->SetColor(SF->SearchErrorTextColor());
        FSearchPanel->ResultLabel()->SetCaption(String());
        return;
    }
    SF->SetResultPosition(1);
    SearchFooterShowResult();
    Edit->SetColor(SF->SearchColor());
    Edit->Font()->SetColor(SF->SearchTextColor());
    ScrollInView(Found.X, Row(), spMiddle);
    SearchFooterRefreshHighlight();
}

void TZirOvararIzazCore::SearchFooterFindPrevious(TObject*) {
    // The cell editor is closed before the search can move to another cell.
    HideInplaceEdit();
    SearchFooterBackward(false);
}

void TZirOvararIzazCore::SearchFooterFindNext(TObject*) {
    HideInplaceEdit();
    SearchFooterForward(false);
}

void TZirOvararIzazCore::SearchFooterBackward(bool Wrapped) { SearchFooterStep(true, Wrapped); }

void TZirOvararIzazCore::SearchFooterForward(bool Wrapped) { SearchFooterStep(false, Wrapped); }

// One step of next (previous): from the last found cell; past the last
// (first) match the search goes round once more from the start (end) when
// OnSearchFooterSearchEnd lets it.
void TZirOvararIzazCore::SearchFooterStep(bool Back, bool Wrapped) {
    TSearchFooter* SF = FSearchFooter.get();
    const String Text = FSearchPanel->Edit()->Text();
    if (!SF->AutoSearch()) {
        // With AutoSearch off no search ran while typing, so a text different from the last one
        // restarts from the focused cell or the beginning. The same text carries on from
        // FLastFound.
        if (Text != SF->LastSearch())
            FLastFound = SF->SearchFromFocusCell() ? TPoint{Col(), Row()} : TPoint{-1, -1};
        SF->SetLastSearch(Text);
    }
    if (Wrapped) FLastFound = TPoint{-1, -1};
    TFindParams P = SearchFooterParams();
    if (Back) P.Include(fnBackward);
    const TPoint Found = Find(FLastFound, DoSearchFooterSearch(Text), P);
    FLastFound = Found;
    if (Found.X != -1) ScrollInView(Found.X, Row(), spMiddle);
    DoSearchFooterAction(Text, Found.X, Found.Y, Back ? saFindPrevious : saFindNext);
    // A wrapped step ends here even without a match, which limits the recursion to one extra call.
    if (Found.X != -1 || Wrapped) {
        // The position the application may have set counts on up to the
        // integer limits, not past them.
        const Integer Pos = SF->ResultPosition();
        if (Back ? Pos > std::numeric_limits<Integer>::min() : Pos < std::numeric_limits<Integer>::max())
            SF->SetResultPosition(Back ? Pos - 1 : Pos + 1);
    } else {
        bool ContinueFromStart = true;
        DoSearchFooterSearchEnd(ContinueFromStart);
        if (ContinueFromStart) {
            SearchFooterStep(Back, true);
            // Replaces the position the inner call merely counted on. With five matches, next at
            // position 5 finds nothing, the wrapped call makes it 6, and this sets it to 1;
            // previous at position 1 goes to 0 and then to 5.
            SF->SetResultPosition(Back ? SF->ResultTotal() : 1);
        }
    }
    // Comes after the correction, so a wrapped step ends with the right position in the label.
    SearchFooterShowResult();
    FSearchPanel->Invalidate();
}

void TZirOvararIzazCore::SearchFooterClose(TObject*) {
    if (OnSearchFooterClose) OnSearchFooterClose(this);
    // Narrows again with no text, no options and no column, so that closing does not leave the
    // typed filter on the rows.
    if (FSearchFooter->SearchType() == stNarrowDown) NarrowDown(String(), TNarrowDownOptions{}, -1);
    // The setting changes before the panel does: if the settings are applied in between, the panel
    // still counts as visible and highlights left on view are repainted.
    FSearchFooter->SetVisible(false);
    FSearchPanel->SetVisible(false);
}

void TZirOvararIzazCore::SearchFooterHighlightChanged(TObject*) {
    // During an update the repaint is skipped unless the search has a column of its own.
    if (IsUpdating() && FSearchFooter->SearchColumn() < 0) return;
    Invalidate();
}

void TZirOvararIzazCore::SearchFooterMatchCaseChanged(TObject* Sender) {
    // Searches again at once only if highlights are showing through the button. Otherwise the new
    // choice counts from the next search, as the options read the box each time.
    if (FSearchPanel->HighlightButton()->Down()) SearchFooterEditChanged(Sender);
}
