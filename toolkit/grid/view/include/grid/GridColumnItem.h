#pragma once
// TGridColumnItem and TGridColumnCollection: the settings the column grid
// keeps per column (look on screen and on paper, borders, editor and its
// settings, read-only and fixed state, check values, sort format, filter
// list, size limits, pop-up menu), one item per column, in the grid's
// Columns collection. An item also reads and writes the cells of its column
// as typed values.
//
// An item made without a collection (the column grid's spare item) only
// stores settings: it reports no changes and acts on no grid.

#include "gridbase/GridTypes.h"
#include "graphics/GraphicsObjects.h"
#include "rtl/Alignment.h"
#include "rtl/Collection.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "vcl/Controls.h"

#include <algorithm>
#include <limits>
#include <memory>

class TVarErozidOvur;
class TGridColumnCollection;
class TPopupMenu;
class TEditLink;

// Which button, on which rows, opens a column's pop-up menu.
RTL_ENUM(TColumnPopupType, cpFixedCellsRClick, cpFixedCellsLClick, cpNormalCellsRClick, cpNormalCellsLClick,
         cpAllCellsRClick, cpAllCellsLClick)

// An item's two lists, handed from one item to another whole.
struct TGridColumnLists {
    std::unique_ptr<TStringList> ComboItems, Filter;
};

class TGridColumnItem : public TCollectionItem {
    RTL_CLASS(TGridColumnItem)
public:
    explicit TGridColumnItem(TCollection* ACollection);
    ~TGridColumnItem() override;

    // From another item: every published setting and DefIdx, object settings
    // by value; the source's current width becomes the stored width. Other
    // sources are ignored.
    void Assign(const TPersistent* Source) override;
    // The look and behaviour of a column that a new neighbour takes over; the
    // colour and font come from the grid instead (see the source).
    void AssignVisuals(const TPersistent* Source);
    String DisplayName() const override;

    // The grid that owns the item's collection; null without one.
    TVarErozidOvur* Grid() const;
    // The item's index in its collection (-1 without one), as Index gives
    // it, but without a search while the items stay where they are: a walk
    // over every item asking each for its width or cells stays linear.
    Integer Place() const;
    // Moving the item to another place in its collection.
    void SetIndex(Integer Value) override;

    // ---- Published settings, in their streaming order ----
    Integer AutoMinSize() const { return FAutoMinSize; }
    void SetAutoMinSize(Integer Value) { FAutoMinSize = Value; }
    Integer AutoMaxSize() const { return FAutoMaxSize; }
    void SetAutoMaxSize(Integer Value) { FAutoMaxSize = Value; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TCellBorders Borders() const { return FBorders; }
    void SetBorders(TCellBorders Value);
    TPen* BorderPen() const { return FBorderPen.get(); }
    void SetBorderPen(const TPen* Value) { FBorderPen->Assign(Value); }
    Integer ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Integer Value);
    Integer ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(Integer Value);
    const String& ButtonCaption() const { return FButtonCaption; }
    void SetButtonCaption(const String& Value);
    const String& CheckFalse() const { return FCheckFalse; }
    void SetCheckFalse(const String& Value) { FCheckFalse = Value; }
    const String& CheckTrue() const { return FCheckTrue; }
    void SetCheckTrue(const String& Value) { FCheckTrue = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPopupMenu* ColumnPopup() const { return FColumnPopup; }
    void SetColumnPopup(TPopupMenu* Value) { FColumnPopup = Value; }
    TColumnPopupType ColumnPopupType() const { return FColumnPopupType; }
    void SetColumnPopupType(TColumnPopupType Value) { FColumnPopupType = Value; }
    TStringList* ComboItems() const { return FComboItems.get(); }
    void SetComboItems(const TStrings* Value) { FComboItems->Assign(Value); }
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value) { FDropDownCount = Value; }
    Integer EditLength() const { return FEditLength; }
    void SetEditLength(Integer Value) { FEditLength = Value; }
    // The editor link of the column's edCustom cells (not owned; the
    // grid clears it when the link goes).
    TEditLink* EditLink() const { return FEditLink; }
    void SetEditLink(TEditLink* Value);
    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& Value) { FEditMask = Value; }
    TEditorType Editor() const { return FEditor; }
    void SetEditor(TEditorType Value);
    TStringList* Filter() const { return FFilter.get(); }
    // The combo items and the filter list handed over whole, no line
    // copied: the item keeps empty ones. Putting them in replaces the
    // item's own, as one change of each.
    TGridColumnLists TakeLists();
    void PutLists(TGridColumnLists Lists);
    void SetFilter(const TStrings* Value) { FFilter->Assign(Value); }
    bool FilterCaseSensitive() const { return FFilterCaseSensitive; }
    void SetFilterCaseSensitive(bool Value) { FFilterCaseSensitive = Value; }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool Value);
    const String& FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const String& Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }
    const String& Header() const { return FHeader; }
    void SetHeader(const String& Value);
    // Stores the text only (the grid's own synchronisation).
    void StoreHeader(const String& Value);
    TAlignment HeaderAlignment() const { return FHeaderAlignment; }
    void SetHeaderAlignment(TAlignment Value);
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(const TFont* Value);
    Integer MinSize() const { return FMinSize; }
    void SetMinSize(Integer Value) { FMinSize = Value; }
    Integer MaxSize() const { return FMaxSize; }
    void SetMaxSize(Integer Value) { FMaxSize = Value; }
    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }
    bool Password() const { return FPassword; }
    void SetPassword(bool Value);
    bool PrintBorderCustom() const { return FPrintBorderCustom; }
    void SetPrintBorderCustom(bool Value) { FPrintBorderCustom = Value; }
    TCellBorders PrintBorders() const { return FPrintBorders; }
    void SetPrintBorders(TCellBorders Value) { FPrintBorders = Value; }
    TPen* PrintBorderPen() const { return FPrintBorderPen.get(); }
    void SetPrintBorderPen(const TPen* Value) { FPrintBorderPen->Assign(Value); }
    TColor PrintColor() const { return FPrintColor; }
    void SetPrintColor(TColor Value) { FPrintColor = Value; }
    bool PrintFontCustom() const { return FPrintFontCustom; }
    void SetPrintFontCustom(bool Value) { FPrintFontCustom = Value; }
    TFont* PrintFont() const { return FPrintFont.get(); }
    void SetPrintFont(const TFont* Value) { FPrintFont->Assign(Value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool ShowBands() const { return FShowBands; }
    void SetShowBands(bool Value);
    TSortStyle SortStyle() const { return FSortStyle; }
    void SetSortStyle(TSortStyle Value) { FSortStyle = Value; }
    const String& SortPrefix() const { return FSortPrefix; }
    void SetSortPrefix(const String& Value) { FSortPrefix = Value; }
    const String& SortSuffix() const { return FSortSuffix; }
    void SetSortSuffix(const String& Value) { FSortSuffix = Value; }
    Integer SpinMax() const { return FSpinMax; }
    void SetSpinMax(Integer Value) { FSpinMax = Value; }
    Integer SpinMin() const { return FSpinMin; }
    void SetSpinMin(Integer Value) { FSpinMin = Value; }
    Integer SpinStep() const { return FSpinStep; }
    void SetSpinStep(Integer Value) { FSpinStep = Value; }
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value) { FStyleElements = Value; }
    Integer Tag() const { return FTag; }
    void SetTag(Integer Value) { FTag = Value; }
    // The grid's width of the column (0 without a collection); writing also
    // sets that width when the column exists.
    Integer Width() const;
    void SetWidth(Integer Value);
    // The width kept with the item (what a stream holds), and storing it
    // without touching the grid.
    Integer StoredWidth() const { return FWidth; }
    void StoreWidth(Integer Value);
    // The grid's report of the column's width: the stored width follows it,
    // but for a width copied from another item (Assign), which stays until
    // the column's width changes.
    void ColumnWidthReported(Integer Value);

    // ---- Public, not published ----
    // The position the column had when the grid finished loading.
    Integer DefIdx() const { return FDefIdx; }
    void SetDefIdx(Integer Value);
    // The cells of the item's column, by row, through the grid's accessors.
    String Rows(Integer ARow) const;
    void SetRows(Integer ARow, const String& Value);
    Integer Ints(Integer ARow) const;
    void SetInts(Integer ARow, Integer Value);
    Double Floats(Integer ARow) const;
    void SetFloats(Integer ARow, Double Value);
    TDateTime Dates(Integer ARow) const;
    void SetDates(Integer ARow, TDateTime Value);
    TDateTime Times(Integer ARow) const;
    void SetTimes(Integer ARow, TDateTime Value);

private:
    friend class TGridColumnCollection;
    // The item's collection update, or a repaint of the grid; nothing
    // without a collection.
    void UpdateCollection();
    void RepaintGrid();
    // Every change of the header text and of the stored width passes here,
    // so that the collection counts it.
    void PutHeader(const String& Value);
    void PutWidth(Integer Value);
    TVarErozidOvur& CheckedGrid() const;
    // The change handlers of the combo items and the filter list.
    void ConnectLists();

    Integer FAutoMinSize = 0;
    Integer FAutoMaxSize = 0;
    TAlignment FAlignment = taLeftJustify;
    TCellBorders FBorders;
    std::unique_ptr<TPen> FBorderPen;
    Integer FButtonWidth = 24;
    Integer FButtonHeight = 18;
    String FButtonCaption;
    String FCheckFalse = u"N";
    String FCheckTrue = u"Y";
    TColor FColor = clWindow;
    TPopupMenu* FColumnPopup = nullptr;
    TColumnPopupType FColumnPopupType = cpFixedCellsRClick;
    std::unique_ptr<TStringList> FComboItems;
    Integer FDropDownCount = 8;
    Integer FEditLength = 0;
    TEditLink* FEditLink = nullptr;
    String FEditMask;
    TEditorType FEditor = edNormal;
    std::unique_ptr<TStringList> FFilter;
    bool FFilterCaseSensitive = false;
    bool FFixed = false;
    String FFloatFormat;
    std::unique_ptr<TFont> FFont;
    String FHeader;
    TAlignment FHeaderAlignment = taLeftJustify;
    std::unique_ptr<TFont> FHeaderFont;
    Integer FMinSize = 0;
    Integer FMaxSize = 0;
    String FName;
    bool FPassword = false;
    bool FPrintBorderCustom = true;
    TCellBorders FPrintBorders;
    std::unique_ptr<TPen> FPrintBorderPen;
    TColor FPrintColor = clWhite;
    bool FPrintFontCustom = true;
    std::unique_ptr<TFont> FPrintFont;
    bool FReadOnly = false;
    bool FShowBands = false;
    TSortStyle FSortStyle = ssAutomatic;
    String FSortPrefix;
    String FSortSuffix;
    Integer FSpinMax = 0;
    Integer FSpinMin = 0;
    Integer FSpinStep = 1;
    TStyleElements FStyleElements;
    Integer FTag = 0;
    Integer FWidth = 50;
    // While a stored width copied from another item stands apart from the
    // column's: the column's width when it was copied (-1 otherwise).
    Integer FWidthApart = -1;
    Integer FDefIdx = 0;
    // Where the collection last saw the item; trusted only when it still
    // holds the item there.
    mutable Integer FPlaceHint = -1;
};

class TGridColumnCollection : public TOwnedCollection {
    RTL_CLASS(TGridColumnCollection)
public:
    explicit TGridColumnCollection(TVarErozidOvur* AOwner);

    // A new item at the end; past the grid's fixed columns it takes the
    // look of the item before it (AssignVisuals), and its DefIdx is one
    // above the largest present. The grid follows (its column count and
    // headers) once the item is complete; inside BeginUpdate/EndUpdate it
    // follows once for all the items added.
    TGridColumnItem* Add();
    // Adds items as Add does until there are Wanted, in time linear in
    // their count.
    void GrowTo(Integer Wanted);
    // A new item with its initial settings at Index; its column comes in
    // at the same place. On a grid with right fixed columns an Index among
    // or after their items puts the item (and its column) before them.
    TGridColumnItem* Insert(Integer Index);
    // The collection's own forms, counted as item edits (see ItemEdits).
    std::vector<TCollectionItem*> InsertItems(const std::vector<Integer>& Indexes);
    void Rearrange(const std::vector<Integer>& Order);
    TGridColumnItem* Items(Integer Index) const { return static_cast<TGridColumnItem*>(TCollection::Items(Index)); }
    void SetItems(Integer Index, const TGridColumnItem* Value) { Items(Index)->Assign(Value); }
    TVarErozidOvur* Grid() const { return FOwner; }
    // From another collection, item by item, in place: the items that stand
    // take the settings of the source's items at their places (Assign), so
    // that their columns keep their cells, widths and hidden state; the
    // items past the source's count leave, and the source's further items
    // come at the end, as deleting and adding items do. The grid follows
    // once. The collection itself as the source changes nothing.
    void Assign(const TPersistent* Source) override;

    // Every item's DefIdx := its index, the items first brought in step with
    // the grid's columns.
    void SetOrganization();
    // Moves the grid's columns (and their items) so that the items stand in
    // ascending DefIdx order: equal values keep their present order, values
    // outside 0 .. Count-1 go last. Each column moves at most once.
    void ResetOrganization();

    // While set, Update does nothing of its own (the grid raises it around
    // the changes it makes to the collection itself).
    bool FNoRecursiveUpdate = false;
    // While zero or more, an item added past this many raises EReadError
    // and is not kept: a damaged stream cannot make columns without bound.
    Integer FMaxItems = -1;

    // The collection's change handling, reachable for the items.
    void UpdateItem(TCollectionItem* Item) { Update(Item); }
    // Whether an update of an item now brings the grid in step with the
    // items (outside BeginUpdate/EndUpdate, the grid's own edits and loading).
    bool UpdateFollows() const;
    // The index of one of the items (see TGridColumnItem::Place); -1 for
    // an item of another collection.
    Integer PlaceOf(const TGridColumnItem* Item) const;
    // The largest DefIdx of the items (-1 without items), and the item's
    // report of a change of its DefIdx.
    Integer LargestDefIdx() const;
    void DefIdxChanged(Integer Old, Integer New);
    // Counts that grow with every change of an item's header text and of
    // its stored width, and the lowest index at which an item moved, came
    // among the others or left since the grid last noted its headers, or
    // its widths, in step (NoLowestEdit when none): the grid keeps them to
    // know which lines of its header list, and which stored widths, still
    // tell the items' headers and the columns' widths without reading them
    // all again.
    static constexpr Integer NoLowestEdit = std::numeric_limits<Integer>::max();
    Cardinal HeaderEdits() const { return FHeaderEdits; }
    // The items whose header text is empty: a synchronisation reads row 0
    // for those only (through any display handler).
    Integer EmptyHeaders() const { return FEmptyHeaders; }
    Integer LowestHeaderEdit() const { return FLowestHeaderEdit; }
    void HeadersNoted() { FLowestHeaderEdit = NoLowestEdit; }
    Cardinal WidthEdits() const { return FWidthEdits; }
    Integer LowestWidthEdit() const { return FLowestWidthEdit; }
    void WidthsNoted() { FLowestWidthEdit = NoLowestEdit; }
    // Whether the grid's columns stand as their items do: no item left or
    // moved since without its column following yet.
    bool ColumnsFollowItems() const { return !FNoted && !FFollowing; }
    // Whether the grid's columns are following the items now.
    bool FollowingItems() const { return FFollowing; }

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;

private:
    friend class TGridColumnItem;
    // A new item ranked after Largest, the largest DefIdx present.
    TGridColumnItem* AddRanked(Integer Largest);
    // Whether an item leaving or moving now is the program's doing, which
    // the grid's columns follow in the update after it.
    bool FollowsItemsEdit() const;
    // Notes which item stands for which column from column From on, before
    // an item there leaves or moves, the first time since the last update
    // or the first time so far left: items leave or move one at a time and
    // the list closes up behind each, so only their identities tell the
    // columns apart in the update after a batch of edits. The items before
    // the lowest such edit stand where they stood, for their own columns.
    void NoteColumns(Integer From);
    // Moves the grid's columns after their items, which moved among the
    // others since the columns were noted: Standing holds the items' IDs by
    // column from column From on (the noted ones that stay, then those added
    // since, whose columns the count brought at the end).
    void FollowItemMoves(Integer From, const std::vector<Integer>& Standing);
    // The items added since the columns were noted (their IDs past the
    // grid's columns in Standing, which lists the items' IDs by column from
    // column From on) bring their columns in at their places; Standing then
    // lists them there.
    void BringColumnsOfNewItems(Integer From, std::vector<Integer>& Standing);
    // The grid's columns follow the items: those of the items that left go,
    // the count comes in line, the others move after their items (Noted:
    // whether columns were noted, from column From on).
    void FollowItems(bool Noted, Integer From);
    TVarErozidOvur* FOwner;
    // Whether columns are noted, from which one, the items' IDs by column
    // from there as noted (items added since at the end), and the IDs of the
    // items that left by themselves since: their columns go in the update
    // after them.
    bool FNoted = false;
    bool FFollowing = false;
    Integer FNotedFrom = 0;
    std::vector<Integer> FColumnIds;
    std::vector<Integer> FLeftIds;
    Cardinal FHeaderEdits = 0;
    Integer FEmptyHeaders = 0;
    Cardinal FWidthEdits = 0;
    Integer FLowestHeaderEdit = NoLowestEdit;
    Integer FLowestWidthEdit = NoLowestEdit;
    // An item moved, inserted or gone, at index From or after.
    void ItemsEdited(Integer From) {
        FLowestHeaderEdit = std::min(FLowestHeaderEdit, std::max(From, 0));
        FLowestWidthEdit = std::min(FLowestWidthEdit, std::max(From, 0));
    }
    // The largest DefIdx, kept while known, so that adding an item does not
    // walk the others; found again after the largest went down or left.
    mutable Integer FLargestDefIdx = -1;
    mutable bool FLargestDefIdxKnown = false;
};

// Raises FNoRecursiveUpdate for its lifetime and puts the old value back.
class TNoRecursiveUpdate {
public:
    explicit TNoRecursiveUpdate(TGridColumnCollection* ACollection)
        : FCollection(ACollection), FOld(ACollection->FNoRecursiveUpdate) {
        FCollection->FNoRecursiveUpdate = true;
    }
    ~TNoRecursiveUpdate() { FCollection->FNoRecursiveUpdate = FOld; }
    TNoRecursiveUpdate(const TNoRecursiveUpdate&) = delete;
    TNoRecursiveUpdate& operator=(const TNoRecursiveUpdate&) = delete;

private:
    TGridColumnCollection* FCollection;
    bool FOld;
};
