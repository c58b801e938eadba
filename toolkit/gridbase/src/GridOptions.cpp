// The grid's option objects: defaults, setters with their side effects and
// Assign.

#include "gridbase/GridOptions.h"

#include "rtl/ClassBuilder.h"
#include "vcl/Grids.h"
#include "windowing/Window.h"

// Plain settings kept in a settings struct: read and written as fields,
// with the struct's initial value as the stream default.
#define NAVIGATION_PLAIN(Name)                                                                                \
    .Property(                                                                                                \
        u"" #Name, [](const TNavigation& O) { return O.Settings().Name; },                                    \
        [](TNavigation& O, decltype(TNavigationSettings::Name) V) { O.PlainSettings().Name = V; })             \
        .Default(TNavigationSettings{}.Name)
// The field's name gives both the property's text and, by decltype, its type, so a new plain
// setting needs only its struct field and one line in the list below. Writing goes straight to the
// struct and raises no event; a setting with a side effect needs a real setter instead.
#define MOUSEACTIONS_PLAIN(Name)                                                                              \
    .Property(                                                                                                \
        u"" #Name, [](const TMouseActions& O) { return O.Settings().Name; },                                  \
        [](TMouseActions& O, decltype(TMouseActionsSettings::Name) V) { O.PlainSettings().Name = V; })         \
        .Default(TMouseActionsSettings{}.Name)

// The table is built at the first call and shared by all footers. Each Default has to agree with
// the value a new footer starts with, or a stream that leaves out default values would load
// differently from what was saved. The captions and hints name no default, since their starting
// text depends on how the footer was constructed.
const TClassInfo& TSearchFooter::StaticClassInfo() {
    using S = TSearchFooter;
    static const TClassInfo Info =
        TClassBuilder<S, TPersistent>()
            .Property(u"AlwaysHighLight", &S::AlwaysHighLight, &S::SetAlwaysHighLight).Default(false)
            .Property(u"AutoSearch", &S::AutoSearch, &S::SetAutoSearch).Default(true)
            .Property(u"Color", TypeInfo_TColor(), &S::Color, &S::SetColor).Default(0xFFFFFF)
            .Property(u"ColorTo", TypeInfo_TColor(), &S::ColorTo, &S::SetColorTo).Default(clBtnFace)
            .Property(u"FindNextCaption", &S::FindNextCaption, &S::SetFindNextCaption)
            .Property(u"FindPrevCaption", &S::FindPrevCaption, &S::SetFindPrevCaption)
            .Property(u"Font", &S::Font, &S::SetFont)
            .Property(u"HighLight", &S::HighLight, &S::SetHighLight).Default(hMatchingText)
            .Property(u"HighLightCaption", &S::HighLightCaption, &S::SetHighLightCaption)
            .Property(u"HintClose", &S::HintClose, &S::SetHintClose)
            .Property(u"HintFindNext", &S::HintFindNext, &S::SetHintFindNext)
            .Property(u"HintFindPrev", &S::HintFindPrev, &S::SetHintFindPrev)
            .Property(u"HintHighlight", &S::HintHighlight, &S::SetHintHighlight)
            .Property(u"IgnoreAccents", &S::IgnoreAccents, &S::SetIgnoreAccents).Default(false)
            .Property(u"IgnoreHTML", &S::IgnoreHTML, &S::SetIgnoreHTML).Default(true)
            .Property(u"MatchCaseCaption", &S::MatchCaseCaption, &S::SetMatchCaseCaption)
            .Property(u"ResultFormat", &S::ResultFormat, &S::SetResultFormat)
            .Property(u"SearchActiveColumnOnly", &S::SearchActiveColumnOnly, &S::SetSearchActiveColumnOnly)
            .Default(false)
            .Property(u"SearchColor", TypeInfo_TColor(), &S::SearchColor, &S::SetSearchColor).Default(clWindow)
            .Property(u"SearchColumn", &S::SearchColumn, &S::SetSearchColumn).Default(-1)
            .Property(u"SearchDirection", &S::SearchDirection, &S::SetSearchDirection).Default(sdTopBottom)
            .Property(u"SearchErrorColor", TypeInfo_TColor(), &S::SearchErrorColor, &S::SetSearchErrorColor)
            .Default(0x0000FF)
            .Property(u"SearchErrorTextColor", TypeInfo_TColor(), &S::SearchErrorTextColor,
                      &S::SetSearchErrorTextColor)
            .Default(0xFFFFFF)
            .Property(u"SearchFixedCells", &S::SearchFixedCells, &S::SetSearchFixedCells).Default(false)
            .Property(u"SearchFromFocusCell", &S::SearchFromFocusCell, &S::SetSearchFromFocusCell).Default(false)
            .Property(u"SearchHiddenRows", &S::SearchHiddenRows, &S::SetSearchHiddenRows).Default(false)
            .Property(u"SearchMatchStart", &S::SearchMatchStart, &S::SetSearchMatchStart).Default(false)
            .Property(u"SearchTextColor", TypeInfo_TColor(), &S::SearchTextColor, &S::SetSearchTextColor)
            .Default(clWindowText)
            .Property(u"SearchType", &S::SearchType, &S::SetSearchType).Default(stSearch)
            .Property(u"ShowClose", &S::ShowClose, &S::SetShowClose).Default(true)
            .Property(u"ShowFindNext", &S::ShowFindNext, &S::SetShowFindNext).Default(true)
            .Property(u"ShowFindPrev", &S::ShowFindPrev, &S::SetShowFindPrev).Default(true)
            .Property(u"ShowHighLight", &S::ShowHighLight, &S::SetShowHighLight).Default(true)
            .Property(u"ShowMatchCase", &S::ShowMatchCase, &S::SetShowMatchCase).Default(true)
            .Property(u"ShowResults", &S::ShowResults, &S::SetShowResults).Default(false)
            .Property(u"Visible", &S::Visible, &S::SetVisible).Default(false)
            .Property(u"OnChange", &S::OnChange, [](S& O, TNotifyEvent E) { O.OnChange = std::move(E); })
            .Build();
    return Info;
}

// The first five properties go through setters; the others are plain fields of the settings
// struct. Setting AdvanceAuto can also switch on AdvanceOnEnter, so when both are applied in the
// order listed here, the value given for AdvanceOnEnter has the last word.
const TClassInfo& TNavigation::StaticClassInfo() {
    using N = TNavigation;
    static const TClassInfo Info =
        TClassBuilder<N, TPersistent>()
            .Property(u"AdvanceAuto", &N::AdvanceAuto, &N::SetAdvanceAuto).Default(false)
            .Property(u"AdvanceDirection", &N::AdvanceDirection, &N::SetAdvanceDirection).Default(adLeftRight)
            .Property(u"AdvanceInsert", &N::AdvanceInsert, &N::SetAdvanceInsert).Default(false)
            .Property(u"AdvanceOnEnter", &N::AdvanceOnEnter, &N::SetAdvanceOnEnter).Default(false)
            .Property(u"AutoGotoWhenSorted", &N::AutoGotoWhenSorted, &N::SetAutoGotoWhenSorted).Default(false)
            NAVIGATION_PLAIN(AdvanceOnEnterLoop)
            NAVIGATION_PLAIN(AdvanceAutoEdit)
            NAVIGATION_PLAIN(AdvanceSkipReadOnlyCells)
            NAVIGATION_PLAIN(AutoComboSelect)
            NAVIGATION_PLAIN(AllowCtrlEnter)
            NAVIGATION_PLAIN(AllowClipboardRowGrow)
            NAVIGATION_PLAIN(AllowClipboardColGrow)
            NAVIGATION_PLAIN(EditSelectAll)
            NAVIGATION_PLAIN(ComboGetUpDown)
            NAVIGATION_PLAIN(CursorWalkAlwaysEdit)
            NAVIGATION_PLAIN(LeftRightRowSelect)
            NAVIGATION_PLAIN(CopyHTMLTagsToClipboard)
            NAVIGATION_PLAIN(SkipFixedCells)
            NAVIGATION_PLAIN(SkipDisabledRows)
            NAVIGATION_PLAIN(AllowInsertRow)
            NAVIGATION_PLAIN(AllowDeleteRow)
            NAVIGATION_PLAIN(AllowDeleteCells)
            NAVIGATION_PLAIN(AlwaysEdit)
            NAVIGATION_PLAIN(AutoGotoIncremental)
            NAVIGATION_PLAIN(AutoComboDropSize)
            NAVIGATION_PLAIN(AllowClipboardShortCuts)
            NAVIGATION_PLAIN(AllowSmartClipboard)
            NAVIGATION_PLAIN(AllowRTFClipboard)
            NAVIGATION_PLAIN(AllowFmtClipboard)
            NAVIGATION_PLAIN(AllowClipboardAlways)
            NAVIGATION_PLAIN(AllowEditButtonCells)
            NAVIGATION_PLAIN(AppendOnArrowDown)
            NAVIGATION_PLAIN(CursorWalkEditor)
            NAVIGATION_PLAIN(CursorMoveRows)
            NAVIGATION_PLAIN(MoveRowOnSort)
            NAVIGATION_PLAIN(KeepScrollOnSort)
            NAVIGATION_PLAIN(MoveRowOnScroll)
            NAVIGATION_PLAIN(MoveScrollOnly)
            NAVIGATION_PLAIN(ImproveMaskSel)
            NAVIGATION_PLAIN(KeepHorizScroll)
            NAVIGATION_PLAIN(LineFeedOnEnter)
            NAVIGATION_PLAIN(SkipReadOnly)
            NAVIGATION_PLAIN(TabToNextAtEnd)
            NAVIGATION_PLAIN(TabAdvanceDirection)
            NAVIGATION_PLAIN(InsertPosition)
            NAVIGATION_PLAIN(ClipboardCutAction)
            NAVIGATION_PLAIN(ClipboardPasteAction)
            NAVIGATION_PLAIN(CursorAdvance)
            NAVIGATION_PLAIN(HomeEndKey)
            NAVIGATION_PLAIN(ToggleTriStateCheck)
            .Build();
    return Info;
}

// Properties whose change touches other settings or raises an event go through setters, the rest
// straight to the struct. HotmailRowSelect also switches on DisjunctRowSelect and CheckAllCheck,
// so the order in which these are applied can decide the outcome.
const TClassInfo& TMouseActions::StaticClassInfo() {
    using M = TMouseActions;
    static const TClassInfo Info =
        TClassBuilder<M, TPersistent>()
            .Property(u"DisjunctCellSelect", &M::DisjunctCellSelect, &M::SetDisjunctCellSelect).Default(false)
            .Property(u"DisjunctColSelect", &M::DisjunctColSelect, &M::SetDisjunctColSelect).Default(false)
            .Property(u"DisjunctRowSelect", &M::DisjunctRowSelect, &M::SetDisjunctRowSelect).Default(false)
            .Property(u"EditOnDblClickOnly", &M::EditOnDblClickOnly, &M::SetEditOnDblClickOnly).Default(false)
            .Property(u"FixedComboValues", &M::FixedComboValues, &M::SetFixedComboValues)
            .Property(u"HotmailRowSelect", &M::HotmailRowSelect, &M::SetHotmailRowSelect).Default(false)
            .Property(u"WheelAction", &M::WheelAction, &M::SetWheelAction).Default(waMoveSelection)
            MOUSEACTIONS_PLAIN(AllSelectAllFixedColumns)
            MOUSEACTIONS_PLAIN(AutoSizeColOnDblClick)
            MOUSEACTIONS_PLAIN(PreciseNodeClick)
            MOUSEACTIONS_PLAIN(AllColumnSize)
            MOUSEACTIONS_PLAIN(AllRowSize)
            MOUSEACTIONS_PLAIN(AllSelect)
            MOUSEACTIONS_PLAIN(AutoFocus)
            MOUSEACTIONS_PLAIN(CaretPositioning)
            MOUSEACTIONS_PLAIN(CheckAllCheck)
            MOUSEACTIONS_PLAIN(ColSelect)
            MOUSEACTIONS_PLAIN(DirectComboClose)
            MOUSEACTIONS_PLAIN(DirectComboDrop)
            MOUSEACTIONS_PLAIN(DirectDateClose)
            MOUSEACTIONS_PLAIN(DirectDateDrop)
            MOUSEACTIONS_PLAIN(DirectEdit)
            MOUSEACTIONS_PLAIN(DisjunctRowSelectDrag)
            MOUSEACTIONS_PLAIN(DisjunctRowSelectNoCtrl)
            MOUSEACTIONS_PLAIN(DisjunctColSelectNoCtrl)
            MOUSEACTIONS_PLAIN(MoveRowOnNodeClick)
            MOUSEACTIONS_PLAIN(NoAutoRangeScroll)
            MOUSEACTIONS_PLAIN(NodeAllExpandContract)
            MOUSEACTIONS_PLAIN(NoScrollOnPartialRow)
            MOUSEACTIONS_PLAIN(NoScrollOnPartialCol)
            MOUSEACTIONS_PLAIN(PreciseCheckBoxCheck)
            MOUSEACTIONS_PLAIN(RangeSelectAndEdit)
            MOUSEACTIONS_PLAIN(RowSelect)
            MOUSEACTIONS_PLAIN(RowSelectPersistent)
            MOUSEACTIONS_PLAIN(SelectOnRightClick)
            MOUSEACTIONS_PLAIN(SelectOnRightClickNewSelectionOnly)
            MOUSEACTIONS_PLAIN(SizeFixedCol)
            MOUSEACTIONS_PLAIN(SizeFixedRow)
            MOUSEACTIONS_PLAIN(ToggleNodeOnDblClick)
            MOUSEACTIONS_PLAIN(TouchScroll)
            MOUSEACTIONS_PLAIN(PartialScrollDelta)
            MOUSEACTIONS_PLAIN(WheelIncrement)
            MOUSEACTIONS_PLAIN(FixedRowsEdit)
            MOUSEACTIONS_PLAIN(FixedColsEdit)
            MOUSEACTIONS_PLAIN(FixedRowsEditor)
            MOUSEACTIONS_PLAIN(FixedColsEditor)
            MOUSEACTIONS_PLAIN(WheelActive)
            .Build();
    return Info;
}

#undef NAVIGATION_PLAIN
#undef MOUSEACTIONS_PLAIN

const TClassInfo& TSyncGrid::StaticClassInfo() {
    using G = TSyncGrid;
    static const TClassInfo Info = TClassBuilder<G, TPersistent>()
                                       .Property(u"Grid", &G::Grid, &G::SetGrid)
                                       .Property(u"MoveColumn", &G::MoveColumn, &G::SetMoveColumn)
                                       .Default(false)
                                       .Property(u"MoveRow", &G::MoveRow, &G::SetMoveRow)
                                       .Default(false)
                                       .Property(u"ScrollHorizontal", &G::ScrollHorizontal, &G::SetScrollHorizontal)
                                       .Default(false)
                                       .Property(u"ScrollVertical", &G::ScrollVertical, &G::SetScrollVertical)
                                       .Default(false)
                                       .Property(u"SelectionColumn", &G::SelectionColumn, &G::SetSelectionColumn)
                                       .Default(false)
                                       .Property(u"SelectionRow", &G::SelectionRow, &G::SetSelectionRow)
                                       .Default(false)
                                       .Build();
    return Info;
}

// With both lengths at their default of 1, the two colours alternate row by row once Active is
// set.
const TClassInfo& TBands::StaticClassInfo() {
    using B = TBands;
    static const TClassInfo Info =
        TClassBuilder<B, TPersistent>()
            .Property(u"Active", &B::Active, &B::SetActive).Default(false)
            .Property(u"PrimaryColor", TypeInfo_TColor(), &B::PrimaryColor, &B::SetPrimaryColor).Default(clInfoBk)
            .Property(u"PrimaryLength", &B::PrimaryLength, &B::SetPrimaryLength).Default(1)
            .Property(u"Print", &B::Print, &B::SetPrint).Default(false)
            .Property(u"SecondaryColor", TypeInfo_TColor(), &B::SecondaryColor, &B::SetSecondaryColor)
            .Default(clWindow)
            .Property(u"SecondaryLength", &B::SecondaryLength, &B::SetSecondaryLength).Default(1)
            .Property(u"OnChange", &B::OnChange, [](B& O, TNotifyEvent E) { O.OnChange = std::move(E); })
            .Build();
    return Info;
}

const TClassInfo& TFocusHelper::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TFocusHelper, TPersistent>()
                                       .Property(u"Enabled", &TFocusHelper::Enabled, &TFocusHelper::SetEnabled)
                                       .Default(false)
                                       .Build();
    return Info;
}

const TClassInfo& TGridFocusWindow::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridFocusWindow, TCustomControl>().Build();
    return Info;
}

// ---- TSearchFooter ---------------------------------------------------------------------------------------

TSearchFooter::TSearchFooter(TPersistent*, bool InitDesign) : FFont(std::make_unique<TFont>()) {
    // A change made directly on the font object is reported like a change of the footer itself.
    // The handler holds this footer's address, which is why the destructor takes it off again.
    FFont->OnChange = [this](TObject*) { Changed(); };
    // The texts are written to the fields directly, so construction raises no OnChange. Without
    // InitDesign they are left for the caller or the stream to fill.
    if (InitDesign) {
        FFindNextCaption = u"Find &next";
        FFindPrevCaption = u"Find &previous";
        FMatchCaseCaption = u"Match case";
        FHighLightCaption = u"Highlight";
        FHintClose = u"Close";
        FHintFindNext = u"Find next occurrence";
        FHintFindPrev = u"Find previous occurrence";
        FHintHighlight = u"Highlight occurrences";
    }
}

TSearchFooter::~TSearchFooter() {
    // Unhooked before the members go, so that nothing the font does while it is torn down can call
    // back into a half-destroyed footer.
    FFont->OnChange = nullptr;
}

// The setters and the font's handler report through here, so clearing OnChange silences them all
// at once; Assign relies on that.
void TSearchFooter::Changed() {
    if (OnChange) OnChange(this);
}

// Stores a value and reports it. With OnlyOnChange an equal value is dropped without a report;
// without it each call reports. So SetVisible(true) called twice raises OnChange at most once,
// while SetColor called twice with one colour raises it twice. Field and Value must have exactly
// the same type for the template to match.
template <typename T>
void TSearchFooter::StoreAndNotify(T& Field, const T& Value, bool OnlyOnChange) {
    if (OnlyOnChange && Field == Value) return;
    Field = Value;
    Changed();
}

void TSearchFooter::SetVisible(bool Value) {
    StoreAndNotify(FVisible, Value, true);
}
// Forgets the last search text as well, even when the setting stays the same, and raises no
// OnChange.
void TSearchFooter::SetAutoSearch(bool Value) {
    FAutoSearch = Value;
    FLastSearch.clear();
}
void TSearchFooter::SetColor(TColor Value) {
    StoreAndNotify(FColor, Value, false);
}
void TSearchFooter::SetColorTo(TColor Value) {
    StoreAndNotify(FColorTo, Value, false);
}
// Copies into the footer's own font, so the caller keeps Value. The explicit report comes on top
// of any the font raises during the copy, so a listener should cope with being called more than
// once.
void TSearchFooter::SetFont(const TFont* Value) {
    FFont->Assign(Value);
    Changed();
}
void TSearchFooter::SetFindNextCaption(const String& Value) {
    StoreAndNotify(FFindNextCaption, Value, false);
}
void TSearchFooter::SetFindPrevCaption(const String& Value) {
    StoreAndNotify(FFindPrevCaption, Value, false);
}
void TSearchFooter::SetMatchCaseCaption(const String& Value) {
    StoreAndNotify(FMatchCaseCaption, Value, false);
}
void TSearchFooter::SetHighLightCaption(const String& Value) {
    StoreAndNotify(FHighLightCaption, Value, false);
}
void TSearchFooter::SetHintClose(const String& Value) {
    StoreAndNotify(FHintClose, Value, false);
}
void TSearchFooter::SetHintFindNext(const String& Value) {
    StoreAndNotify(FHintFindNext, Value, false);
}
void TSearchFooter::SetHintFindPrev(const String& Value) {
    StoreAndNotify(FHintFindPrev, Value, false);
}
void TSearchFooter::SetHintHighlight(const String& Value) {
    StoreAndNotify(FHintHighlight, Value, false);
}
// Unlike the other Show setters, this one reports even when the value is unchanged.
void TSearchFooter::SetShowClose(bool Value) {
    StoreAndNotify(FShowClose, Value, false);
}
void TSearchFooter::SetShowFindNext(bool Value) {
    StoreAndNotify(FShowFindNext, Value, true);
}
void TSearchFooter::SetShowFindPrev(bool Value) {
    StoreAndNotify(FShowFindPrev, Value, true);
}
void TSearchFooter::SetShowHighLight(bool Value) {
    StoreAndNotify(FShowHighLight, Value, true);
}
void TSearchFooter::SetShowMatchCase(bool Value) {
    StoreAndNotify(FShowMatchCase, Value, true);
}
void TSearchFooter::SetShowResults(bool Value) {
    StoreAndNotify(FShowResults, Value, true);
}
void TSearchFooter::SetSearchType(TSearchType Value) {
    StoreAndNotify(FSearchType, Value, true);
}
void TSearchFooter::SetSearchColor(TColor Value) {
    StoreAndNotify(FSearchColor, Value, true);
}
void TSearchFooter::SetSearchTextColor(TColor Value) {
    StoreAndNotify(FSearchTextColor, Value, true);
}
void TSearchFooter::SetAutoThemeAdapt(bool Value) {
    StoreAndNotify(FAutoThemeAdapt, Value, false);
}

// Takes over the look and most search settings of another footer without raising OnChange, so the
// caller has to refresh whatever depends on them. The listener and four values stay this footer's
// own: AutoSearch, SearchFixedCells, AutoThemeAdapt and the last search text.
void TSearchFooter::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TSearchFooter*>(Source);
    // A null source or one of another class is ignored silently; it is not passed on to the base
    // class.
    if (!S) return;
    const bool AutoSearch = FAutoSearch, SearchFixedCells = FSearchFixedCells, AutoThemeAdapt = FAutoThemeAdapt;
    const TNotifyEvent Event = OnChange;
    const String LastSearch = FLastSearch;
    // Has to be cleared before the font is copied below, because the font's handler would
    // otherwise report a footer that is only half filled.
    OnChange = nullptr;
    FVisible = S->FVisible;
    FAlwaysHighLight = S->FAlwaysHighLight;
    FColor = S->FColor;
    FColorTo = S->FColorTo;
    // The contents are copied, not the pointer, so each footer keeps its own font object and the
    // handler set on it.
    FFont->Assign(S->FFont.get());
    FFindNextCaption = S->FFindNextCaption;
    FFindPrevCaption = S->FFindPrevCaption;
    FMatchCaseCaption = S->FMatchCaseCaption;
    FHighLightCaption = S->FHighLightCaption;
    FHintClose = S->FHintClose;
    FHintFindNext = S->FHintFindNext;
    FHintFindPrev = S->FHintFindPrev;
    FHintHighlight = S->FHintHighlight;
    FShowClose = S->FShowClose;
    FShowFindNext = S->FShowFindNext;
    FShowFindPrev = S->FShowFindPrev;
    FShowHighLight = S->FShowHighLight;
    FShowMatchCase = S->FShowMatchCase;
    FShowResults = S->FShowResults;
    FResultFormat = S->FResultFormat;
    FSearchColumn = S->FSearchColumn;
    FSearchActiveColumnOnly = S->FSearchActiveColumnOnly;
    FSearchMatchStart = S->FSearchMatchStart;
    FSearchHiddenRows = S->FSearchHiddenRows;
    FSearchFromFocusCell = S->FSearchFromFocusCell;
    FSearchType = S->FSearchType;
    FSearchDirection = S->FSearchDirection;
    FHighLight = S->FHighLight;
    FIgnoreHTML = S->FIgnoreHTML;
    FIgnoreAccents = S->FIgnoreAccents;
    FSearchColor = S->FSearchColor;
    FSearchTextColor = S->FSearchTextColor;
    FSearchErrorColor = S->FSearchErrorColor;
    FSearchErrorTextColor = S->FSearchErrorTextColor;
    FAutoSearch = AutoSearch;
    FSearchFixedCells = SearchFixedCells;
    FAutoThemeAdapt = AutoThemeAdapt;
    FLastSearch = LastSearch;
    // Put back last, when the fields are complete. Nothing is reported for the copy as a whole.
    OnChange = Event;
}

// ---- TNavigation -----------------------------------------------------------------------------------------

void TNavigation::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TNavigation*>(Source);
    if (!S) return;
    // Whether the scroll position is kept on sorting belongs to this object and outlives the copy
    // of the whole struct.
    const bool KeepScrollOnSort = F.KeepScrollOnSort;
    // Bypasses the setters, so OnChange is not raised and the link between AdvanceAuto and
    // AdvanceOnEnter is not applied: a source with the first on and the second off is copied just
    // so. A field added to the struct is copied without a change here.
    F = S->F;
    F.KeepScrollOnSort = KeepScrollOnSort;
}

// Reports only a real change, and only after the new value is stored, so a listener that reads the
// settings sees the new direction.
void TNavigation::SetAdvanceDirection(TAdvanceDirection Value) {
    if (F.AdvanceDirection == Value) return;
    F.AdvanceDirection = Value;
    if (OnChange) OnChange(this);
}

void TNavigation::SetAdvanceInsert(bool Value) {
    if (F.AdvanceInsert == Value) return;
    F.AdvanceInsert = Value;
    if (OnChange) OnChange(this);
}

// Switching on brings AdvanceOnEnter with it; switching off leaves AdvanceOnEnter on. An unchanged
// value returns early, so after AdvanceAuto is on and AdvanceOnEnter has been cleared by hand,
// setting AdvanceAuto to true again does not bring it back. No OnChange is raised.
void TNavigation::SetAdvanceAuto(bool Value) {
    if (F.AdvanceAuto == Value) return;
    F.AdvanceAuto = Value;
    if (Value) F.AdvanceOnEnter = true;
}

// ---- TMouseActions ---------------------------------------------------------------------------------------

TMouseActions::TMouseActions(TPersistent*) : FFixedComboValues(std::make_unique<TStringList>()) {}

TMouseActions::~TMouseActions() = default;

// Copies the settings struct at once and then puts back the three settings that stay this object's
// own. None of the events is raised, so the caller has to repaint or stop editing itself where the
// new settings call for it.
void TMouseActions::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TMouseActions*>(Source);
    if (!S) return;
    const TMouseActionsSettings Kept = F;
    F = S->F;
    F.SizeFixedRow = Kept.SizeFixedRow;
    // Put back as a field, not through SetHotmailRowSelect, so DisjunctRowSelect and CheckAllCheck
    // keep the values that came from the source.
    F.HotmailRowSelect = Kept.HotmailRowSelect;
    F.EditOnDblClickOnly = Kept.EditOnDblClickOnly;
}

// Setting the action it already has is silent; OnChange follows only a real change.
void TMouseActions::SetWheelAction(TWheelAction Value) {
    if (F.WheelAction == Value) return;
    F.WheelAction = Value;
    if (OnChange) OnChange(this);
}

// Switching on also switches on the two settings this mode works with; switching off leaves both
// on, so a caller who wants them off must clear them separately. The row setting is written
// directly, so the column and cell modes are not cleared here even at design time.
void TMouseActions::SetHotmailRowSelect(bool Value) {
    F.HotmailRowSelect = Value;
    if (Value) {
        F.DisjunctRowSelect = true;
        F.CheckAllCheck = true;
    }
    // Asked for at each call, even when the value did not change.
    if (OnInvalidate) OnInvalidate(this);
}

void TMouseActions::SetEditOnDblClickOnly(bool Value) {
    F.EditOnDblClickOnly = Value;
    // Raised at each switch on, also a repeated one; switching off raises nothing.
    if (Value && OnDisableEdit) OnDisableEdit(this);
}

// This object does not know its surroundings, so it asks through an event whose handler writes the
// answer into the variable passed to it. With no handler the answer is false, and the setters
// below then behave as at run time.
bool TMouseActions::IsDesigning() {
    bool Designing = false;
    if (OnIsDesigning) OnIsDesigning(this, Designing);
    return Designing;
}

// The three disjunct modes exclude each other only at design time. There, switching on rows while
// columns are on leaves rows alone; at run time both stay on. Switching a mode off never touches
// the other two.
void TMouseActions::SetDisjunctRowSelect(bool Value) {
    F.DisjunctRowSelect = Value;
    if (Value && IsDesigning()) F.DisjunctColSelect = F.DisjunctCellSelect = false;
}

// Follows the rule of the row mode, with columns as the one that stays.
void TMouseActions::SetDisjunctColSelect(bool Value) {
    F.DisjunctColSelect = Value;
    if (Value && IsDesigning()) F.DisjunctRowSelect = F.DisjunctCellSelect = false;
}

void TMouseActions::SetDisjunctCellSelect(bool Value) {
    F.DisjunctCellSelect = Value;
    // The other two are cleared as fields, since going through their setters would gain nothing: a
    // setter given false clears only its own mode.
    if (Value && IsDesigning()) F.DisjunctRowSelect = F.DisjunctColSelect = false;
}

// Copies the lines into the list made by the constructor, so the caller keeps Value and may free
// it afterwards.
void TMouseActions::SetFixedComboValues(const TStrings* Value) {
    FFixedComboValues->Assign(Value);
}

// ---- TSyncGrid, TBands, TFocusHelper ---------------------------------------------------------------------

void TSyncGrid::SetGrid(TStringGrid* Value) {
    // A grid cannot follow itself: such a call is ignored and the earlier link stays. Null passes
    // this test and clears the link.
    if (Value && Value == FOwner) return;
    // Without this, setting the same grid again would take its notification off and register it
    // anew.
    if (FGrid == Value) return;
    // The owner hears of the followed grid's removal and clears the link.
    if (FGrid && FOwner) FGrid->RemoveFreeNotification(FOwner);
    // Replaced only after the old grid has dropped the notification, because that call needs the
    // old pointer. The new grid is registered next, so that FGrid does not outlive the grid it
    // points to. Without an owner there is nobody to notify, and both registrations are skipped.
    FGrid = Value;
    if (FGrid && FOwner) FGrid->FreeNotification(FOwner);
}

void TSyncGrid::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TSyncGrid*>(Source);
    if (!S) return;
    // Goes through the setter so that the notifications move with the link. If the source follows
    // this object's own grid, the setter refuses it and the old link stays, while the flags below
    // are still copied.
    SetGrid(S->FGrid);
    FScrollVertical = S->FScrollVertical;
    FScrollHorizontal = S->FScrollHorizontal;
    FSelectionColumn = S->FSelectionColumn;
    FSelectionRow = S->FSelectionRow;
    FMoveColumn = S->FMoveColumn;
    FMoveRow = S->FMoveRow;
}

// Reports both ways, since the bands appear or vanish with it.
void TBands::SetActive(bool Value) {
    if (FActive == Value) return;
    FActive = Value;
    if (OnChange) OnChange(this);
}

// Stores a changed value and reports it only while the bands are active, as colours and lengths
// have no effect on the picture otherwise. A colour set while inactive is not lost: it is stored,
// and the report from SetActive(true) makes it show.
template <typename T>
void TBands::StoreWhileActive(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    if (FActive && OnChange) OnChange(this);
}

void TBands::SetPrimaryColor(TColor Value) {
    StoreWhileActive(FPrimaryColor, Value);
}
void TBands::SetPrimaryLength(Integer Value) {
    StoreWhileActive(FPrimaryLength, Value);
}
void TBands::SetSecondaryColor(TColor Value) {
    StoreWhileActive(FSecondaryColor, Value);
}
void TBands::SetSecondaryLength(Integer Value) {
    StoreWhileActive(FSecondaryLength, Value);
}

// Finds a row's colour from its place within one primary band followed by one secondary band. With
// lengths 2 and 3 the period is 5: rows 0 and 1 are primary, rows 2 to 4 secondary, and row 5
// starts again as primary.
TColor TBands::BandColor(Integer DataRow) const {
    const Integer Period = FPrimaryLength + FSecondaryLength;
    // Two lengths of 0 would make the remainder below divide by zero; every row then gets the
    // primary colour.
    if (Period <= 0) return FPrimaryColor;
    // The remainder of a negative row is negative in C++, so the period is added and the remainder
    // taken again. With a period of 5, row -1 gives -1, then 4, and so falls into the end of a
    // band pair, as row 4 does.
    const Integer Phase = ((DataRow % Period) + Period) % Period;
    // With a primary length of 0 and a secondary length above it, no phase is below 0 and all rows
    // are secondary.
    return Phase < FPrimaryLength ? FPrimaryColor : FSecondaryColor;
}

// Writes the fields directly: OnChange is neither raised nor taken from the source, so the caller
// repaints when needed.
void TBands::Assign(const TPersistent* Source) {
    const auto* S = dynamic_cast<const TBands*>(Source);
    if (!S) return;
    FActive = S->FActive;
    FPrimaryColor = S->FPrimaryColor;
    FPrimaryLength = S->FPrimaryLength;
    FSecondaryColor = S->FSecondaryColor;
    FSecondaryLength = S->FSecondaryLength;
    FPrint = S->FPrint;
}

void TFocusHelper::Assign(const TPersistent* Source) {
    // A source of another class, or null, leaves the setting as it is.
    if (const auto* S = dynamic_cast<const TFocusHelper*>(Source)) FEnabled = S->FEnabled;
}

// ---- TGridFocusWindow ------------------------------------------------------------------------------------

TGridFocusWindow::TGridFocusWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    // Starts with no extent, so it covers nothing until it is given bounds.
    SetBounds(Left(), Top(), 0, 0);
    // A colour holds red in its lowest byte, so this is pure red.
    SetColor(0x0000FF);
}

void TGridFocusWindow::CreateParams(TCreateParams& Params) {
    // The base class fills the structure first; called later, it could overwrite the styles set
    // below.
    TCustomControl::CreateParams(Params);
    // Replaces the whole style instead of adding to it, which drops the child-window style a
    // control normally has: popup and child cannot be combined. As a disabled window it takes no
    // mouse or keyboard input. The extended style is only added to, and its tool-window flag keeps
    // the window off the taskbar.
    Params.Style = winapi::WS_POPUP | winapi::WS_DISABLED;
    // Owned by the grid's form (see the grid's focus window), not kept above
    // every window: another program's window over the form covers it too.
    Params.ExStyle |= winapi::WS_EX_TOOLWINDOW;
}
