#pragma once
// TVarErozidOvur: the string grid with one TGridColumnItem per column. It
// keeps the items in step with the grid's columns (count, moves, insertion,
// removal, grouping, DPI changes, header texts), opens a column's pop-up
// menu, and answers the per-cell questions of painting, printing, editing,
// sorting and filtering from the cell's column before the string grid's own
// answer (and the application's events) runs.
//
// Invariant: the collection holds ColCount + hidden columns items; item i
// describes the column with index i among all columns.

#include "grid/GridColumnItem.h"
#include "grid/ZirOvararIzaz.h"

class TPopupMenu;

using TAfterColumnMoved = std::function<void(TObject* Sender, Integer FromIndex, Integer ToIndex)>;
using TColumnPopupEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, TPopupMenu* PopupMenu)>;

class TVarErozidOvur : public TZirOvararIzaz {
    RTL_CLASS(TVarErozidOvur)
public:
    explicit TVarErozidOvur(TComponent* AOwner);
    ~TVarErozidOvur() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Loaded() override;

    // Shown columns; writing also brings the items in step.
    Integer ColCount() const { return TZirOvararIzaz::ColCount(); }
    void SetColCount(Integer Value);
    TGridColumnCollection* Columns() const { return FColumnCollection.get(); }
    void SetColumns(const TGridColumnCollection* Value) { FColumnCollection->Assign(Value); }
    // The first column whose Name is exactly AName; null when none.
    TGridColumnItem* ColumnByName(const String& AName) const;
    bool AutoFilterDisplay() const { return FAutoFilterDisplay; }
    void SetAutoFilterDisplay(bool Value) { FAutoFilterDisplay = Value; }
    // Set while a column move carries its item along.
    bool ColMoving() const { return FColMoving; }

    // Adds items (each copying its predecessor's look) or frees the last ones
    // until there is one per column, hidden ones included. No column comes
    // or goes.
    void SyncColumnCount();
    // Items without a Header take the text of row 0 of their column; then
    // ColumnHeaders lists every item's Header.
    void SyncColumnHeaders();
    // Row 0 as the program left it before the columns follow the items: its
    // count of edits, and the first column whose row-0 cell it edited since
    // the headers were last noted in step (NoFirstRowEdit: none; 0: not
    // known).
    struct TRowZeroAsLeft {
        Cardinal Edits;
        Integer EditedFrom;
    };
    TRowZeroAsLeft RowZeroAsLeft() const;
    // The same after the items changed, at the cost of what changed: when
    // nothing but the items' places and count and the row-0 cells from some
    // column on (as RowZero tells) changed since the headers were last in
    // step (not the header list or the items' header texts), only the items
    // from the lowest one moved, inserted, gone or added, or whose row-0
    // cell the program edited, are synchronised, with the columns before
    // them whose row-0 cells share a text with theirs (a merge's).
    void BringHeadersInStep(const TRowZeroAsLeft& RowZero);
    // An item's Header set while the headers are in step: the item's line
    // of ColumnHeaders and its row-0 cell change as the setter changes them,
    // the other columns are not visited. False, with nothing done, when the
    // headers are not known to be in step.
    bool SetItemHeaderAlone(TGridColumnItem& Item, const String& Value);
    // Notes that the headers are in step now (after the item headers were
    // set without row 0 read again), when they can be known to be: row 0 of
    // the items' columns holds no cell record (so no merged cell makes one
    // column read another's text).
    void NoteHeadersInStep();

    void InsertCols(Integer ColIndex, Integer CCount) override;
    void RemoveCols(Integer ColIndex, Integer CCount) override;
    // The items of the real columns Gone (ascending) left the items by
    // themselves: those columns, their headers and cells, go too (the
    // columns after them closing up).
    void ColumnItemsLeft(const std::vector<Integer>& Gone);
    // Items were put in by themselves at the real places Places
    // (ascending, counted after all of them are in): a column comes in at
    // each, as InsertCols puts it there.
    void ColumnItemsCame(const std::vector<Integer>& Places);
    // Moves the columns so that position k holds the column now at Order[k],
    // and the items with them: in one step with every column shown and
    // nothing watching single moves, else one move per column (a hidden one
    // moves hidden). Answers the order the columns took.
    std::vector<Integer> ArrangeColumnsInOrder(const std::vector<Integer>& Order);
    // The same for columns whose items moved there already: the columns
    // follow their items; where a column could not follow, the items go
    // back to stand for the columns as they are. The columns before From
    // stay; position From + k takes the column now at Moved[k].
    void ColumnItemsMoved(Integer From, const std::vector<Integer>& Moved);
    void Group(Integer ColIndex) override;
    void UnGroup() override;
    Integer GetVersionNr() override;
    String GetVersionString() override;

    TAfterColumnMoved OnAfterColumnMoved;
    TColumnPopupEvent OnColumnPopup;

    // ---- Per-cell answers from the columns ----
    void GetCellLook(Integer ACol, Integer ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                     TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HAlign, TVAlignment& VAlign,
                     bool& WordWrap, TCellGradientDirection& GradientDirection) override;
    String GetFormattedCell(Integer ACol, Integer ARow) override;
    // Each column's own button caption ("..." without one).
    String EditButtonCaption(Integer ACol) override;
    const String* PlainFormattedCell(Integer ACol, Integer ARow) override;
    TCellType GetCellType(Integer ACol, Integer ARow) override;
    TCellGraphic* GetCellGraphic(Integer ACol, Integer ARow) override;

protected:
    // The collection the grid keeps its items in.
    virtual std::unique_ptr<TGridColumnCollection> CreateColumns();
    // Whether the headers may follow the items at the cost of what changed
    // (a synchronisation of every item each time shows the same).
    virtual bool FollowsHeadersByParts() const { return true; }
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
    // Every column arranged at once: the items take the same order. A grid
    // whose program watches single moves, or whose items are not one per
    // column, moves its columns one by one instead.
    void ColumnsArranged(const std::vector<Integer>& Order) override;
    bool CanArrangeColumnsAtOnce() const override;
    // Two columns exchanged: so are their items.
    void ColumnsSwapped(Integer Real1, Integer Real2) override;
    void ColWidthsChanged() override;
    // Any change of the column count (also through the string grid's own
    // operations) brings the items in step.
    void SizeChanged(Integer OldColCount, Integer OldRowCount) override;
    void ChangeScale(Integer M, Integer D) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void ColumnHeadersChanged(TObject* Sender) override;
    void RecalcFooter(Integer ACol) override;
    void EditingAllowedChanged() override;
    void StyleApplied() override;

    // ---- Per-cell answers from the columns ----
    bool HasColumnAlignment() override { return true; }
    void DoGetFloatFormat(Integer ACol, Integer ARow, String& AFloatFormat) override;
    void DoGetEditorProp(Integer ACol, Integer ARow, TObject* AEditLink) override;
    // The column's editor settings into the editors the grid has made:
    // combo items and drop-down count, spin limits and step, button width
    // and caption.
    void ApplyColumnEditorSettings(const TGridColumnItem& Item);
    void DoUpdateColumnSize(Integer ACol, Integer& AWidth) override;
    void DoUpdateAutoColumnSize(Integer ACol, Integer& AWidth) override;
    void DoGetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override;
    void DoGetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                             TFont* AFont) override;
    void DoGetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) override;
    void DoGetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders) override;
    void DoGetAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign) override;
    void DoGetFormat(Integer ACol, TSortStyle& AStyle, String& Prefix, String& Suffix) override;
    void DoGetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor) override;
    void DoIsFixedCell(Integer ACol, Integer ARow, bool& IsFixed) override;
    void DoCanEdit(Integer ACol, Integer ARow, bool& CanEdit) override;
    void DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword) override;
    bool DoHasComboBox(Integer ACol, Integer ARow, TEditorType AEditor) override;
    String DoGetCheckTrue(Integer ACol, Integer ARow) override;
    String DoGetCheckFalse(Integer ACol, Integer ARow) override;
    bool DoGetColumnFilter(Integer ACol, bool StopAtFirst = false, bool IncludeHidden = false) override;
    // The mask of a column as shown (the string grid's own mask, when it
    // has one, wins), and the edit length of the current column.
    String ResolveEditMask(Integer ACol, Integer ARow) override;
    Integer ResolveEditLimit() override;
    // With AutoFilterDisplay, a line picked from the column's own Filter
    // strings becomes the column's header.
    void DoFilterEntryPicked(Integer ACol, const TFilterListEntry& Entry) override;
    // The column's own Filter lines, when they filled the list, are entries
    // "shown=condition" that match case as the item says.
    TFilterListEntry FilterListEntry(Integer ACol, Integer Index) override;
    bool FilterListCaseSensitive(Integer ACol) override;
    // Whether ACol's filter list is filled from its item's own Filter
    // strings (no automatic lists, and the item has lines).
    bool FilterListFromItem(Integer ACol) const;

public:
    // The item of a column index, null when the index has none.
    TGridColumnItem* ColumnItem(Integer Index) const;
    // The float format a column's cells show and edit with: the column's
    // own when it has one, else the grid's.
    String ColumnFloatFormat(Integer ACol) const;

    // ---- Column persistence ----
    // The column order in an INI file: key "CP" + position holds the DefIdx
    // of the item there. Loading restores that order onto the grid; a
    // section whose values are not a permutation of the items (a key
    // missing, a value repeated or out of range) changes nothing.
    void SaveColumnPositions(const String& Key, const String& Section);
    void LoadColumnPositions(const String& Key, const String& Section);
    // With ColumnSize.Location clIniFile the string grid's column-position
    // save and load use the "CP" keys above.
    void SaveColPositions() override;
    void LoadColPositions() override;
    // The column items as a component stream ("TPF0", one TVarErozidOvurIO)
    // at the stream's position. Loading replaces the items only when the
    // whole stream reads; ColCount is not changed.
    void SaveColumnsToStream(TStream& Stream);
    void LoadColumnsFromStream(TStream& Stream);

private:
    // Puts the columns in a saved order read by LoadColumnPositions (the
    // DefIdx of each position), once it is known to be a permutation.
    void ApplyColumnPositions(const std::vector<Integer>& Saved);
    // Whether nothing changed row 0, the header list or the items (other
    // than items added at the end) since the headers were noted in step.
    bool HeadersInStep() const;
    // A run of row-0 cells showing the text of the first of them (a merge's
    // columns, as the header lines write them: the last line shows).
    struct TCoveredRun {
        Integer First, Last;
    };
    // Whether row 0 of the items' columns from From on shows what the header
    // lines wrote there, and goes on showing it when an edit lays its
    // merges again: each cell shows the text of a cell of row 0, its own or
    // (as merges lay them) that of one to its left, from From on, which the
    // cells between show too, within the reach that cell's record tells; no
    // record of a cell showing its own text reaches over a cell that does
    // not show it; and no item without a header stands over a text (which a
    // synchronisation would read). Covered: the runs of cells from From on
    // showing another's text.
    bool RowZeroShowsTheLines(Integer From, std::vector<TCoveredRun>& Covered);
    // Whether a display handler may change what row 0 reads.
    bool DisplayHandlerSet() const;
    // Whether the header list and the items' header texts stand as noted in
    // step (row 0 may have changed since).
    bool HeadersNotedInStep() const;
    // Notes the headers in step as they are now (Covered: the runs of row-0
    // cells showing another's text).
    void NoteHeaderStep(Integer Items, Integer LeastColumns, bool RowZero, std::vector<TCoveredRun> Covered);
    // The lowest column the items' lines are shown again from when those
    // from First on are (FollowEdited: the columns following the items
    // edited row 0): the columns of a run that showed (as noted) or shows
    // now one text over First come along.
    Integer FirstSharingRowZero(Integer First, bool FollowEdited) const;
    bool IsNormalCell(Integer ACol, Integer ARow) const;
    bool IsBodyCell(Integer ACol, Integer ARow) const;
    // Applies a column's size limits to a proposed width.
    static void LimitWidth(Integer MinSize, Integer MaxSize, Integer& AWidth);

    std::unique_ptr<TGridColumnCollection> FColumnCollection;
    std::unique_ptr<TGridColumnItem> FSaveCol;
    std::unique_ptr<TCellGraphic> FCellGraphic;
    bool FColMoving = false;
    // While set, column moves leave the items where they stand.
    bool FItemsStand = false;
    // Set while an operation of the grid's own adds or removes items itself.
    Integer FItemsEditing = 0;
    bool FAutoFilterDisplay = false;
    bool FLoaded = false;
    // What the headers were last noted in step with: the item count, the
    // fewest columns the grid had since (the lines past them were not
    // shown), the counts of row-0 edits and item header edits then, and
    // whether row 0 was in step too (a grid without a fixed row keeps its
    // headers in the items and the header list alone), and the runs of
    // row-0 cells that showed the text of another (to their left). Items
    // moved, inserted or gone since are told by the items' lowest edit.
    struct THeaderStep {
        bool Known = false;
        Integer Items = 0;
        Integer LeastColumns = 0;
        Cardinal FirstRowEdits = 0;
        Cardinal HeaderEdits = 0;
        bool RowZero = true;
        std::vector<TCoveredRun> Covered;
    };
    THeaderStep FHeaderStep;
    // Whether every shown column's item stored the grid's width of it when
    // the widths were last all read, and the item count and the count of
    // stored-width edits then: while nothing else changed, a change of some
    // widths needs only those read.
    struct TWidthStep {
        bool Known = false;
        Integer Items = 0;
        Cardinal WidthEdits = 0;
    };
    TWidthStep FWidthStep;
};

// The component the column stream holds: the items of a column grid (its
// owner, whose font and colour new items take).
class TVarErozidOvurIO : public TComponent {
    RTL_CLASS(TVarErozidOvurIO)
public:
    explicit TVarErozidOvurIO(TComponent* AOwner);
    ~TVarErozidOvurIO() override;
    TGridColumnCollection* Items() const { return FItems.get(); }
    void SetItems(const TGridColumnCollection* Value) { FItems->Assign(Value); }

private:
    std::unique_ptr<TGridColumnCollection> FItems;
};
