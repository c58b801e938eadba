// The string grid's life: construction with its owned objects, window
// creation, loading, copying, resizing and destruction.

#include "grid/ZirOvararIzazCore.h"

#include "grid/GridUnit.h"
#include "grid/SearchPanel.h"
#include "gridbase/CellCheck.h"
#include "gridbase/UndoRedo.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Format.h"
#include "rtl/Stream.h"
#include "windowing/ScrollBar.h"
#include "windowing/SystemMetrics.h"
#include "windowing/Timers.h"
#include "windowing/Window.h"

using namespace winapi;

const TClassInfo& TZirOvararIzazCore::StaticClassInfo() {
    // The description is built on the first call and kept for the life of the program, so the
    // reference handed out stays valid.
    static const TClassInfo Info = TClassBuilder<TZirOvararIzazCore, TBaseGrid>().Build();
    return Info;
}

const TClassInfo& TGridChangeNotifier::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TGridChangeNotifier, TComponent>().Build();
    return Info;
}

namespace {

// The filter-edit glyphs, in the order of the filter types they stand for.
const char16_t* const FilterGlyphNames[] = {u"BKELGRDSTARTSWITH", u"BKELGRDENDSWITH",   u"BKELGRDCONTAINS",
                                            u"BKELGRDNOTCONTAINS", u"BKELGRDEQUAL",     u"BKELGRDNOTEQUAL",
                                            u"BKELGRDLARGER",     u"BKELGRDSMALLER",    u"BKELGRDCLEAR"};

} // namespace

// Only the owned objects are made here. Panels, counts, bounds and the arrays sized by the column
// count wait for AfterConstruction, so FHiddenRows and FFilter are still null when this returns.
TZirOvararIzazCore::TZirOvararIzazCore(TComponent* AOwner) : TBaseGrid(AOwner) {
    GridModuleStartUp();
    SetDrawingStyle(gdsClassic);
    CreateOwnedObjects();
}

// The handlers set here capture the grid itself, so the objects must not send changes once the
// grid is going. The handlers of the sort indexes and the merged columns are taken off in the
// destructor for that reason.
void TZirOvararIzazCore::CreateOwnedObjects() {
    // Settings objects and lists; the order follows their dependencies only.
    FAutoColor = std::make_unique<TAutoColor>();
    FCellFont = std::make_unique<TFont>();
    FFocusHelper = std::make_unique<TFocusHelper>(this);
    FSearchFooter = std::make_unique<TSearchFooter>(this, false);
    FSearchFooter->OnChange = [this](TObject* Sender) { ApplySearchFooterSettings(Sender); };
    FFloatingFooter = std::make_unique<TFloatingFooter>(this);
    FPrintSettings = std::make_unique<TPrintSettings>(this);
    FHTMLSettings = std::make_unique<THTMLSettings>();
    FSortSettings = std::make_unique<TSortSettings>(this);
    // The header row is the last fixed row: two fixed rows give index 1, and a grid without fixed
    // rows gives -1.
    FSortSettings->OnHeaderRow = [this] { return FixedRows() > 0 ? FixedRows() - 1 : -1; };
    FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    FDragScrollOptions = std::make_unique<TDragScrollOptions>();
    FControlLook = std::make_unique<TControlLook>(this);
    FNavigation = std::make_unique<TNavigation>();
    FNavigation->OnChange = [this](TObject* Sender) { NavigationChanged(Sender); };
    FColumnSize = std::make_unique<TColumnSize>(this);
    FCellNode = std::make_unique<TCellNode>(this);
    FBands = std::make_unique<TBands>();
    FBands->OnChange = [this](TObject*) { Invalidate(); };
    FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    FMouseActions = std::make_unique<TMouseActions>(this);
    FMouseActions->OnChange = [this](TObject* Sender) { MouseActionsChanged(Sender); };
    FMouseActions->OnIsDesigning = [this](TObject* Sender, bool& IsDesigning) { GetDesigning(Sender, IsDesigning); };
    FMouseActions->OnInvalidate = [this](TObject* Sender) { RefreshGrid(Sender); };
    FGrouping = std::make_unique<TGrouping>(this);
    FColumnHeaders = std::make_unique<TStringList>();
    FColumnHeaders->OnChange = [this](TObject* Sender) {
        ColumnHeadersChanged(Sender);
        ShowColumnHeaders();
    };
    FCachedRowHeights = std::make_unique<TIntList>(0, 0);
    FPictureCache = std::make_unique<THTMLPictureCache>();
    FSuppressColSizes = std::make_unique<TIntList>(0, 0);
    FSuppressRowSizes = std::make_unique<TIntList>(0, 0);
    FFixedFont = std::make_unique<TFont>();
    FFixedFont->SetName(u"Tahoma");
    FFixedFont->SetStyle(TFontStyles{fsBold});
    FFixedFont->OnChange = [this](TObject*) { Invalidate(); };
    FActiveCellFont = std::make_unique<TFont>();
    FActiveCellFont->SetStyle(TFontStyles{fsBold});
    FActiveCellFont->OnChange = [this](TObject*) { Invalidate(); };
    FRowHeaders = std::make_unique<TStringList>();
    FRowHeaders->OnChange = [this](TObject*) { ShowRowHeaders(); };
    FSortList = std::make_unique<TStringList>();
    FLookupItems = std::make_unique<TStringList>();
    FSortIndexes = std::make_unique<TSortIndexList>();
    FSortIndexes->SetOnChange([this](TObject* Sender, Integer, Integer) { SortIndexesChanged(Sender); });
    FRowCheckBox = std::make_unique<TCellGraphic>();
    FSortRowXRef = std::make_unique<TIntList>(0, 0);
    FUnSortRowXRef = std::make_unique<TIntList>(0, 0);
    FMergedColumns = std::make_unique<TIntList>(0, 0);
    // A change of the list first takes the old merges apart and then builds the merges anew, so
    // none is laid over one that no longer holds.
    FMergedColumns->SetOnChange([this](TObject*, Integer, Integer) {
        SplitMergedColumns();
        RemergeColumns();
    });
    FSelectedCells = std::make_unique<TCellSelection>();
    FRowFlags.FollowedBy(*FSelectedCells);
    FRowFlags.FollowedBy(FSuppressedLevels.RowLevels());
    // This is the one place where data kept by row outside the row flags follows a renumbering.
    // Anything new that is stored by row index has to be moved here as well, or it stays with the
    // old row numbers.
    FRowFlags.SetOnRenumber([this](Integer From, Integer Past, TRowFlags::TRenumberKind Kind,
                                   const TRowFlags::TRenumbering& NewRow,
                                   const std::vector<Integer>& Moving) {
        // Rows put in or taken out keep their relative order, so a row that was above another
        // stays above it; a reorder gives no such promise, and the stores are told so.
        const bool KeepsOrder = Kind != TRowFlags::TRenumberKind::Reorder;
        FGroupedCells.Renumber(From, Past, NewRow, KeepsOrder, Moving);
        FSubGroupedCells.RenumberRows(From, Past, NewRow, KeepsOrder, Moving);
        FollowControlRows(From, NewRow);
        // Undo and redo write into the rows the changes were made in.
        if (UndoRedo()) UndoRedo()->FollowRows(NewRow);
        // Rows leaving or coming in shift the noted node rows by the same mapping; after a reorder
        // the notes are dropped instead of being carried along.
        if (Kind == TRowFlags::TRenumberKind::Removal)
            FNodeRows.RowsLeft(From, NewRow);
        else if (Kind == TRowFlags::TRenumberKind::Insertion)
            FNodeRows.RowsCameIn(From, NewRow);
        else
            FNodeRows.Forget();
    });
    FRowIndicator = std::make_unique<TBitmap>();
    FBackGround = std::make_unique<TBackGround>(this);
    FControlList = std::make_unique<TKelControlList>();
    FProgressAppearance = std::make_unique<TGridProgressAppearance>();
    FProgressAppearance->OnChange = [this](TObject*) { Invalidate(); };
    FSyncGrid = std::make_unique<TSyncGrid>(this);
    FBalloon = std::make_unique<TBalloonSettings>();
    FShowModified = std::make_unique<TShowModified>();
    FShowModified->OnChange = [this](TObject*) { RepaintColumn0(); };
    FColumnOrder = std::make_unique<TIntList>(0, 0);
    FOfficeHint = std::make_unique<TKelHintInfo>();
    FIgnoreColumns = std::make_unique<TIntList>(0, 0);
    FFilterDropDown = std::make_unique<TFilterDropDown>();
    FFilterDropDown->OnChange = [this](TObject*) { Invalidate(); };
    FFilterList = std::make_unique<TStringList>();
    // A string list honours dupIgnore only while it is sorted, so both settings are needed for a
    // value to be listed once.
    FFilterList->SetSorted(true);
    FFilterList->SetDuplicates(dupIgnore);
    FFilterEdit = std::make_unique<TFilterEdit>(this);
    FHoverButtons = std::make_unique<THoverButtons>(this);
    LoadFilterGlyphs();
}

void TZirOvararIzazCore::LoadFilterGlyphs() {
    // The list is filled in a local first and handed over at the end, so a glyph that fails to
    // load leaves FFilterGlyphs as it was. The order of the names fixes the image indexes.
    auto Glyphs = std::make_unique<TImageList>(nullptr);
    for (const char16_t* Name : FilterGlyphNames) {
        const TResourceEntry* Entry = GridResourceInstance() ? GridResourceInstance()->Find(Name) : nullptr;
        // A missing resource module ends here too. As this runs inside the constructor, the
        // exception stops the grid from being made at all.
        if (!Entry) throw EResNotFound(Format(u"Resource %s not found", {String(Name)}));
        TBitmap Glyph;
        TBytesStream Data(TBytes(Entry->Data.begin(), Entry->Data.end()));
        Glyph.LoadFromStream(&Data);
        // White is the mask colour, so the white pixels of a glyph are drawn transparent.
        Glyphs->AddMasked(&Glyph, 0xFFFFFF);
    }
    FFilterGlyphs = std::move(Glyphs);
}

// Second half of the setup, run on the fully constructed object. The steps lean on each other: the
// per-column arrays need the column count, the fixed row height reads the default height, and the
// minimum fixed counts are read last.
void TZirOvararIzazCore::AfterConstruction() {
    TBaseGrid::AfterConstruction();
    // The bottom panel stays out of sight (no height, no border) until the
    // floating footer shows something in it.
    FFooterPanel = CreateFooterPanel();
    // No panel may be returned; the grid then goes on without one.
    if (FFooterPanel) {
        FFooterPanel->SetBorderWidth(0);
        FFooterPanel->SetAlign(alBottom);
        FFooterPanel->SetHeight(0);
        FFooterPanel->SetParent(this);
    }
    CreateSearchPanel();
    CreateFilterDropLists();
    SetRowCount(10);
    // The base method is called directly, which passes by this class's rounding to whole rows and
    // its border drawing for the starting size.
    TBaseGrid::SetBounds(Left(), Top(), 400, 250);
    FHiddenRows = std::make_unique<THiddenRowStore>();
    FFilter = std::make_unique<TFilter>(this);
    // One entry for each column: all columns start visible, and the two width lists below start at
    // zero with the same length. Code that changes the column count has to keep the three in step.
    FVisibleCol.Edit([&](std::vector<bool>& Shown) { Shown.assign(size_t(ColCount()), true); });
    FAllColWidths.assign(ColCount(), 0);
    FHiddenSuppressedWidths.assign(ColCount(), 0);
    WriteDefaultRowHeight(22);
    SetFixedRowHeight(DefaultRowHeight());
    FDOVGradientTo = ColorToRGB(clBtnFace);
    // The upper 16 bits of the value hold the major version: 0x00060000 shifted gives 6, which
    // passes, while 0x00050052 gives 5, which does not.
    FIsComCtl6 = (GetFileVersionMS(u"comctl32.dll") >> 16) > 5;
    FBorderColor = FIsWinXP ? 0xB99D7F : 0x808080;
    FScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    FRememberedLeftCol = LeftCol();
    FRememberedTopRow = TopRow();
    SetLinkCursor(crHandPoint);
    SetKeepFixedCounts(true);
    FMinFixedRows = TBaseGrid::FixedRows();
    FMinFixedCols = TBaseGrid::FixedCols();
}

// Takes the grid apart while its window, cells and virtual methods are still usable. The order
// matters: hidden entries return before the cells are cleared, the cells are cleared before the
// base class lets go, and the timer is stopped while the handle still exists.
void TZirOvararIzazCore::BeforeDestruction() {
    // The theme notifier must not send to a window that is gone.
    ThemeNotifierRegistration(false);
    // Hidden columns and rows come back first, so that the records parked
    // with hidden rows are in their cells and go with them.
    if (FHiddenRows) {
        UnHideColumnsAll();
        RestoreEveryEntry();
    }
    // From here on CreateWnd refuses to make a window and SortIndexesChanged no longer repaints,
    // so the clearing below cannot bring the grid back on screen.
    IncludeComponentState(TComponentState{csDestroying});
    // These pointers are shared by the grids of the program; one that still names this grid would
    // dangle after it is gone.
    if (ActiveFocusGrid() == this) SetActiveFocusGrid(nullptr);
    if (HoverButtonsGrid() == this) SetHoverButtonsGrid(nullptr);
    if (FColumnSize && FColumnSize->Save()) {
        // Storing the widths is the view layer's (SaveColSizes).
    }
    // Show hidden rows and columns again (their layer), then clear every cell
    // so that the cell properties and objects are freed.
    Integer Rows = RowCount(), Cols = ColCount();
    // A grid made smaller may still hold cells beyond its present counts, so it is grown back to
    // its largest ones first. With 5 rows now and a maximum of 20, Rows becomes 20 and rows 5 to
    // 19 are cleared too. With hidden rows or nodes left the present counts stand.
    if (FHiddenRows && FHiddenRows->Count() == 0 && FNodeCount == 0) {
        Rows = std::max(Rows, FMaxRowCount);
        Cols = std::max(Cols, FMaxColCount);
    }
    if (Rows > 0 && Cols > 0 && HasCellProps()) {
        if (Rows != RowCount()) TBaseGrid::SetRowCount(Rows);
        if (Cols != ColCount()) TBaseGrid::SetColCount(Cols);
        ClearRect(0, 0, ColCount() - 1, RowCount() - 1);
    }
    // The id is nonzero only after CreateWnd has set the timer, and without a window there is
    // nothing left to stop.
    if (FGridTimerID && HandleAllocated()) KillTimer(Handle(), GridTimerID);
    FGridTimerID = 0;
    TBaseGrid::BeforeDestruction();
}

TZirOvararIzazCore::~TZirOvararIzazCore() {
    // Compared once more, since either pointer could have been set again after BeforeDestruction.
    if (ActiveFocusGrid() == this) SetActiveFocusGrid(nullptr);
    if (HoverButtonsGrid() == this) SetHoverButtonsGrid(nullptr);
    // The members are destroyed after this body ends. Without their handlers, these lists cannot
    // call into a grid whose other members are already gone.
    if (FSortIndexes) FSortIndexes->SetOnChange(nullptr);
    if (FMergedColumns) FMergedColumns->SetOnChange(nullptr);
}

void TZirOvararIzazCore::Notification(TComponent* AComponent, TOperation Operation) {
    TBaseGrid::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // RegisterNotifier lets an item in only once, so erasing a single entry is enough.
    auto Found = std::find(FNotifiers.begin(), FNotifiers.end(), AComponent);
    if (Found != FNotifiers.end()) FNotifiers.erase(Found);
    // Cells keep no reference of their own to these: forgetting the list or
    // container is enough.
    if (AComponent == FGridImages) FGridImages = nullptr;
    if (FCellChecker && AComponent == static_cast<TComponent*>(FCellChecker)) FCellChecker = nullptr;
    if (AComponent == FPictureContainer) FPictureContainer = nullptr;
}

// Null and an item already listed are ignored. FreeNotification makes the item report its own end
// through Notification, which takes it off the list, so no dangling pointer is kept when the item
// is freed first.
void TZirOvararIzazCore::RegisterNotifier(TGridChangeNotifier* Item) {
    if (!Item || std::find(FNotifiers.begin(), FNotifiers.end(), Item) != FNotifiers.end()) return;
    FNotifiers.push_back(Item);
    Item->FreeNotification(this);
}

void TZirOvararIzazCore::UnRegisterNotifier(TGridChangeNotifier* Item) {
    auto Found = std::find(FNotifiers.begin(), FNotifiers.end(), Item);
    // Null is never in the list, so it leaves here too, before the item is used.
    if (Found == FNotifiers.end()) return;
    FNotifiers.erase(Found);
    Item->RemoveFreeNotification(this);
}

void TZirOvararIzazCore::CreateHandle() {
    TBaseGrid::CreateHandle();
    // A drop target is tied to the window handle, so it is registered anew each time a handle is
    // made.
    if (FDragDropSettings->OleDropTarget()) RegisterDropTarget();
}

void TZirOvararIzazCore::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const {
    TBaseGrid::GetChildren(
        [&](TComponent* Child) {
            // Children owned by the grid itself are parts it makes on its own, so they are not
            // passed on; a form being streamed would otherwise store them and create them twice on
            // loading.
            if (Child->Owner() != this) Proc(Child);
        },
        Root);
}

void TZirOvararIzazCore::CreateWnd() {
    // A late request for the handle during destruction must not make a new window.
    if (ComponentState().Contains(csDestroying)) return;
    TBaseGrid::CreateWnd();
    // The scale is relative to 96 dots per inch: 144 gives 1.5. Without a parent the former value
    // stays, and a zero or negative one is replaced by 1 below.
    if (Parent()) FDPIScale = Single(GetDpiForWindow(Handle())) / 96.0f;
    if (FDPIScale <= 0) FDPIScale = 1.0f;
    ParentSearchPanel();
    // The timer belongs to the window and is lost with it, so a recreated window gets a new one.
    // It fires every half second, and the id kept here tells BeforeDestruction that there is one
    // to stop.
    FGridTimerID = Integer(SetTimer(Handle(), GridTimerID, 500, nullptr));
    if (FScrollType == ssMetro) CreateScrollControls();
    InitWheelScroll(true);
}

// Runs once the stored properties are in. The values AfterConstruction took from the starting
// grid, such as the minimum fixed counts and the remembered left column, are taken again from the
// loaded one.
void TZirOvararIzazCore::Loaded() {
    TBaseGrid::Loaded();
    if (FLook == glDOV) {
        // The preset is applied by the view layer's Look setter.
        FLook = glCustom;
        FLook = glDOV;
    }
    if (FAutoSize) AutoSizeColumns(false, 4);
    FMinFixedRows = TBaseGrid::FixedRows();
    FMinFixedCols = TBaseGrid::FixedCols();
    FMinRowHeight = DefaultRowHeight();
    FMinColWidth = 10;
    FRememberedLeftCol = TBaseGrid::FixedCols();
    // The loaded counts become the maxima that BeforeDestruction may grow the grid back to.
    FMaxColCount = ColCount();
    ShowColumnHeaders();
    ShowRowHeaders();
    FMaxRowCount = RowCount();
    FLoadedFlag = true;
    TGridOptions Opts = Options();
    // The option is turned into the navigation setting and then removed, so the editor's permanent
    // display is governed from one place.
    if (Opts.Contains(goAlwaysShowEditor)) {
        FNavigation->PlainSettings().AlwaysEdit = true;
        Opts.Exclude(goAlwaysShowEditor);
        SetOptions(Opts);
    }
    if (FControlLook->ControlStyle() == ZirOvararIzaz::csTheme) FControlLook->SetControlStyle(ZirOvararIzaz::csClassic);
    FSearchFooter->SetAutoThemeAdapt(FAutoThemeAdapt);
    ApplySearchFooterSettings(this);
    ApplyScrollBarAlways(false);
    if (FAutoThemeAdapt && !IsDesigning()) {
        AdaptToOfficeTheme();
        // A grid with neither parent nor window has adapted its colours once but is not registered
        // for later theme changes. BeforeDestruction undoes the registration.
        if (Parent() || HandleAllocated()) ThemeNotifierRegistration(true);
    }
    // Minus one in all four places lies outside the cells, so no block counts as selected.
    FDisjunctSelection = MakeGridRect(-1, -1, -1, -1);
    InitOrigColSizes();
    if (FSearchFooter->Visible() && HandleAllocated() && FSearchPanel) FSearchPanel->SetVisible(true);
}

// Copies settings, then the shape, then the cells. A source that is null or not such a grid leaves
// this one untouched. FFilter exists only after AfterConstruction, so both grids must be past that
// point. A newly added property has to be copied here by hand.
void TZirOvararIzazCore::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TZirOvararIzazCore*>(Source);
    if (!Other) return;
    Font()->Assign(Other->Font());
    FActiveCellColor = Other->FActiveCellColor;
    FActiveCellColorTo = Other->FActiveCellColorTo;
    FActiveCellFont->Assign(Other->FActiveCellFont.get());
    FActiveCellShow = Other->FActiveCellShow;
    SetActiveRowShow(Other->ActiveRowShow());
    FFilterDropDown->Assign(Other->FFilterDropDown.get());
    FAnchorHint = Other->FAnchorHint;
    FAutoSize = Other->FAutoSize;
    FAutoColor->Assign(Other->FAutoColor.get());
    FMouseActions->Assign(Other->FMouseActions.get());
    FNavigation->Assign(Other->FNavigation.get());
    FGrouping->Assign(Other->FGrouping.get());
    FSearchFooter->Assign(Other->FSearchFooter.get());
    FPrintSettings->Assign(Other->FPrintSettings.get());
    FFilter->Assign(Other->FFilter.get());
    FHTMLSettings->Assign(Other->FHTMLSettings.get());
    FBands->Assign(Other->FBands.get());
    FBackGround->Assign(Other->FBackGround.get());
    FCellNode->Assign(Other->FCellNode.get());
    FSortSettings->Assign(Other->FSortSettings.get());
    FDragScrollOptions->Assign(Other->FDragScrollOptions.get());
    FDragDropSettings->Assign(Other->FDragDropSettings.get());
    FProgressAppearance->Assign(Other->FProgressAppearance.get());
    FColumnSize->Assign(Other->FColumnSize.get());
    FSyncGrid->Assign(Other->FSyncGrid.get());
    FFocusHelper->Assign(Other->FFocusHelper.get());
    FFilterEdit->Assign(Other->FFilterEdit.get());
    FHoverButtons->Assign(Other->FHoverButtons.get());
    FShowModified->Assign(Other->FShowModified.get());
    FControlLook->Assign(Other->FControlLook.get());
    FBalloon->Assign(Other->FBalloon.get());
    FOfficeHint->Assign(Other->FOfficeHint.get());
    FFixedRowAlways = Other->FFixedRowAlways;
    // The counts come before the sizes: the loops below run to this grid's own counts and read the
    // other grid at the same indexes.
    SetColCount(Other->ColCount());
    SetRowCount(Other->RowCount());
    SetFixedRows(Other->FixedRows());
    SetFixedCols(Other->FixedCols());
    SetDefaultColWidth(Other->DefaultColWidth());
    SetDefaultRowHeight(Other->DefaultRowHeight());
    SetFixedRowHeight(Other->FixedRowHeight());
    SetFixedColWidth(Other->FixedColWidth());
    FInvalidEntryTitle = Other->FInvalidEntryTitle;
    FInvalidEntryIcon = Other->FInvalidEntryIcon;
    FInvalidEntryText = Other->FInvalidEntryText;
    SetOptions(Other->Options());
    {
        // The batch lasts to the closing brace, so the widths are written as one change, and it is
        // over before the headers are assigned.
        TColWidthsBatch Batch(*this);
        for (Integer i = 0; i < ColCount(); ++i)
            SetColWidths(i, Other->ColWidths(i));
    }
    // Assigning the list fires its handler, which runs ShowColumnHeaders at once; the column count
    // has to be right by then.
    FColumnHeaders->Assign(Other->FColumnHeaders.get());
    {
        TRowHeightsBatch Batch(*this);
        for (Integer i = 0; i < RowCount(); ++i) SetRowHeights(i, Other->RowHeights(i));
    }
    FScrollProportional = Other->FScrollProportional;
    FScrollSynch = Other->FScrollSynch;
    FScrollWidth = Other->FScrollWidth;
    FScrollHints = Other->FScrollHints;
    FScrollBarAlways = Other->FScrollBarAlways;
    SetScrollBars(Other->ScrollBars());
    FScrollColor = Other->FScrollColor;
    FScrollType = Other->FScrollType;
    FLook = Other->FLook;
    // Where a setter is used here, its side effects are wanted; plain fields beside it, such as
    // FLook, take the value alone and apply nothing. SetBorderColor compares with the old colour,
    // so the field must not be written before the call.
    SetBorderColor(Other->FBorderColor);
    FSelectionColor = Other->FSelectionColor;
    FSelectionColorTo = Other->FSelectionColorTo;
    FSelectionMirrorColor = Other->FSelectionMirrorColor;
    FSelectionMirrorColorTo = Other->FSelectionMirrorColorTo;
    FSelectionTextColor = Other->FSelectionTextColor;
    FSelectionRTFKeep = Other->FSelectionRTFKeep;
    FSelectionResizer = Other->FSelectionResizer;
    FAutoFilterUpdate = Other->FAutoFilterUpdate;
    FAutoHideSelection = Other->FAutoHideSelection;
    FAutoNumAlign = Other->FAutoNumAlign;
    FAutoThemeAdapt = Other->FAutoThemeAdapt;
    FDefaultEditor = Other->FDefaultEditor;
    FDisabledFontColor = Other->FDisabledFontColor;
    FEditWithTags = Other->FEditWithTags;
    FEnableHTML = Other->FEnableHTML;
    FEnableBlink = Other->FEnableBlink;
    FEnhRowColMove = Other->FEnhRowColMove;
    FEnhTextSize = Other->FEnhTextSize;
    FExcelStyleDecimalSeparator = Other->FExcelStyleDecimalSeparator;
    FFilterDropDownAuto = Other->FFilterDropDownAuto;
    FFilterDropDownCheck = Other->FFilterDropDownCheck;
    FFilterDropDownCheckUnCheckAll = Other->FFilterDropDownCheckUnCheckAll;
    FFilterDropDownClear = Other->FFilterDropDownClear;
    FFilterDropDownColumns = Other->FFilterDropDownColumns;
    FFilterDropDownMultiCol = Other->FFilterDropDownMultiCol;
    FFilterDropDownRow = Other->FFilterDropDownRow;
    FFixedAsButtons = Other->FFixedAsButtons;
    SetFixedFooters(Other->FFixedFooters);
    SetFixedRightCols(Other->FFixedRightCols);
    SetGridLineColor(Other->GridLineColor());
    SetGridLineWidth(Other->GridLineWidth());
    FHighlightColor = Other->FHighlightColor;
    FHighlightTextColor = Other->FHighlightTextColor;
    FHintColor = Other->FHintColor;
    FHintShowCells = Other->FHintShowCells;
    FHintShowLargeText = Other->FHintShowLargeText;
    FHintShowLargeTextPos = Other->FHintShowLargeTextPos;
    FHovering = Other->FHovering;
    SetHoverRow(Other->HoverRow());
    SetHoverRowColor(Other->HoverRowColor());
    SetHoverRowColorTo(Other->HoverRowColorTo());
    FIntelliZoom = Other->FIntelliZoom;
    FIntelliPan = Other->FIntelliPan;
    FIntegralHeight = Other->FIntegralHeight;
    FHTMLHint = Other->FHTMLHint;
    FHTMLKeepLineBreak = Other->FHTMLKeepLineBreak;
    FLookupHistory = Other->FLookupHistory;
    FLookup = Other->FLookup;
    FLookupItems->Assign(Other->FLookupItems.get());
    FLookupCaseSensitive = Other->FLookupCaseSensitive;
    FMaxComboLength = Other->FMaxComboLength;
    FMaxEditLength = Other->FMaxEditLength;
    FMultilinecells = Other->FMultilinecells;
    // The cells go last, into a grid that already has the shape of the source.
    AssignCells(Source);
}

// The cells travel through a memory stream, so what is copied is what SaveToStream writes and
// LoadFromStream reads back. The const_cast is there because saving is not a const method; the
// source is named const by the caller.
void TZirOvararIzazCore::AssignCells(const TPersistent* Source) {
    auto* Other = const_cast<TZirOvararIzazCore*>(dynamic_cast<const TZirOvararIzazCore*>(Source));
    if (!Other) return;
    TMemoryStream Stream;
    Other->SaveToStream(&Stream);
    // Writing leaves the position at the end, where loading would find nothing to read.
    Stream.SetPosition(0);
    LoadFromStream(&Stream);
}

// A set marker swallows one call: that call clears it and paints nothing, and the next one
// repaints as usual. Code that sets the marker must therefore expect exactly one repaint to be
// skipped.
void TZirOvararIzazCore::Invalidate() {
    if (FEditorChangeMarker) {
        FEditorChangeMarker = false;
        return;
    }
    TBaseGrid::Invalidate();
    // The constructor sets the drawing style before the owned objects exist, so a repaint asked
    // for at that time may find no footer yet.
    if (FFloatingFooter && FFloatingFooter->Visible() && !IsLoading()) RepaintFooterPanel();
}

void TZirOvararIzazCore::Resize() {
    TBaseGrid::Resize();
    // A gradient is spread over the whole area, so a new size changes it everywhere and not just
    // in the part newly uncovered.
    if ((FBackGround->Display() == bdGradientHorz || FBackGround->Display() == bdGradientVert) &&
        ValueIsColor(FBackGround->ColorTo()))
        Invalidate();
    ApplyScrollBarAlways(false);
    CellControlsUpdate(false);
    // With page-wise wheel scrolling the step is the number of visible rows, which has just
    // changed.
    InitWheelScroll(false);
    ApplySearchFooterSettings(this);
}

// True when no scrolling is needed in that direction. With 2 fixed rows and 8 visible ones, 10
// rows fit (10 >= 10) and 11 do not.
bool TZirOvararIzazCore::ScrollBarFits(bool Vertical) const {
    return Vertical ? VisibleRowCount() + TBaseGrid::FixedRows() >= RowCount()
                    : VisibleColCount() + TBaseGrid::FixedCols() >= ColCount();
}

bool TZirOvararIzazCore::KeepScrollBarVisible(bool Vertical) const {
    return Vertical ? FScrollBarAlways == saVert || FScrollBarAlways == saBoth
                    : FScrollBarAlways == saHorz || FScrollBarAlways == saBoth;
}

void TZirOvararIzazCore::ApplyScrollBarAlways(bool HideUnneeded) {
    // Showing a bar resizes the client, which comes back here.
    if (!HandleAllocated() || FApplyingScrollBars) return;
    FApplyingScrollBars = true;
    // The destructor lowers the flag on every way out, an exception included; a flag left up would
    // switch this method off for good.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } Reset{FApplyingScrollBars};
    HWND Wnd = Handle();
    // Both answers are taken before a bar is touched, since showing one shrinks the client area
    // and could change the other.
    const bool RowsFit = ScrollBarFits(true);
    const bool ColsFit = ScrollBarFits(false);
    const TScrollStyle Bars = ScrollBars();
    if (FScrollBarAlways != saNone) {
        // Only a bar that is not needed is decided on here: it is shown if it is to stay,
        // otherwise hidden. The calls below then grey out its arrows, so it is visible but cannot
        // be used.
        if (RowsFit && (Bars == ssVertical || Bars == ssBoth))
            ShowScrollBar(Wnd, SB_VERT, FScrollBarAlways == saVert || FScrollBarAlways == saBoth);
        if (ColsFit && (Bars == ssHorizontal || Bars == ssBoth))
            ShowScrollBar(Wnd, SB_HORZ, FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
        EnableScrollBar(Wnd, SB_VERT, RowsFit ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
        EnableScrollBar(Wnd, SB_HORZ, ColsFit ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    } else if (HideUnneeded) {
        // Without permanent bars nothing is done unless the caller asks for hiding; Loaded and
        // Resize do not.
        if (RowsFit) ShowScrollBar(Wnd, SB_VERT, false);
        if (ColsFit) ShowScrollBar(Wnd, SB_HORZ, false);
    }
}

void TZirOvararIzazCore::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
        // A horizontal bar takes its height from the rows, but only when the columns do not all
        // fit.
        const Integer S =
            VisibleColCount() + TBaseGrid::FixedCols() < ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        const Integer B = BorderStyle() == bsSingle ? 2 : 0;
        // The space for rows is cut to a multiple of the row height: 248 pixels at 22 each become
        // 242, which is 11 rows.
        const Integer Body = AHeight - S - B;
        AHeight = Body - Body % DefaultRowHeight() + S + 2 * B;
    }
    // Compared before the base call overwrites the old bounds, and after the rounding, so a
    // request that rounds to the present height counts as no change.
    const bool Same = ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height();
    TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
    // A layout pass that leaves the grid where it is (a form restored at its
    // size) draws nothing: the frame is drawn, and presented, with the paint.
    if (!Same && Parent() && Parent()->HandleAllocated()) DrawNCBorder();
}

void TZirOvararIzazCore::SetBorderColor(TColor Value) {
    if (FBorderColor == Value) return;
    FBorderColor = Value;
    // During an update block the colour is only stored, and the frame takes it at its next
    // drawing.
    if (Parent() && Parent()->HandleAllocated() && FUpdateCount == 0) DrawNCBorder();
}

void TZirOvararIzazCore::InitWheelScroll(bool) {
    // The wheel setting is always known here; there is no old wheel driver.
    FWheelMsg = WM_MOUSEWHEEL;
    FWheelScrollLines = GridPlatformAnswers().WheelScrollLines();
    // Minus one is the system's setting for scrolling a page at a time, so a page of the present
    // size is used. CreateWnd and Resize both come here, which keeps that number current.
    if (FWheelScrollLines == -1) FWheelScrollLines = VisibleRowCount();
}

void TZirOvararIzazCore::SortIndexesChanged(TObject*) {
    // A changed sort list shows its indicators again.
    if (!IsDestroying() && HandleAllocated()) Invalidate();
}
