#pragma once
// TZirOvararIzazCore: the string grid's core layer on the base grid. It owns
// the grid's settings objects, keeps the dimensions and their side tables,
// reads and writes cells as typed values, asks the application through its
// event hooks, brackets bulk work with the update lock and handles the
// timer, paint, size and character messages.
//
// Every virtual operation of the string grid exists here, in its order, so
// that the input layer (TZirOvararIzazInput) and the view layer (the final
// TZirOvararIzaz) fill in bodies without changing the class's shape. Where
// a later layer completes an operation, the body here does nothing or gives
// the plain answer, and its comment says who completes it.

#include "graphics/ImageList.h"
#include "grid/AppearanceSettings.h"
#include "grid/BackGround.h"
#include "grid/BalloonSettings.h"
#include "grid/CellGraphic.h"
#include "grid/CellNode.h"
#include "grid/CellSelection.h"
#include "grid/ColumnPositions.h"
#include "grid/ColumnSize.h"
#include "grid/ColumnVisibility.h"
#include "grid/ControlLook.h"
#include "grid/DragDropSettings.h"
#include "grid/FilterDropLists.h"
#include "grid/FilterSettings.h"
#include "grid/FindParams.h"
#include "grid/FloatingFooter.h"
#include "grid/GridError.h"
#include "grid/GridEvents.h"
#include "grid/GridItem.h"
#include "grid/GridPanels.h"
#include "grid/GridSettingsOwner.h"
#include "grid/GroupedColumnCells.h"
#include "grid/Grouping.h"
#include "grid/HTMLSettings.h"
#include "grid/HiddenRowStore.h"
#include "grid/HoverButtons.h"
#include "grid/LineEdit.h"
#include "grid/NodeRowIndex.h"
#include "grid/PrintSettings.h"
#include "grid/RowFlags.h"
#include "grid/SeriesPlaces.h"
#include "grid/SizeWhileTyping.h"
#include "grid/SortKey.h"
#include "grid/SortSettings.h"
#include "grid/SubGroupedCells.h"
#include "grid/SuppressedFilterLevels.h"
#include "gridbase/BaseGrid.h"
#include "gridbase/ControlList.h"
#include "gridbase/GridOptions.h"
#include "gridbase/IntList.h"
#include "kel/KelHintInfo.h"
#include "kel/KelStyle.h"
#include "kel/PictureContainer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TGridChangeNotifier;
class TCustomRichEdit;
class TRichEdit;
class TFilePicture;
class TZirOvararIzazCheck;
class TSearchPanel;

// A component the application registers with a grid to hear of every
// changed cell rectangle. The grid does not own it.
class TGridChangeNotifier : public TComponent {
    RTL_CLASS(TGridChangeNotifier)
public:
    explicit TGridChangeNotifier(TComponent* AOwner) : TComponent(AOwner) {}
    virtual void CellsChanged(TRect /*R*/) {}
};

// Whether the user may size a column (row) at a fixed cell.
using TColumnSizeEvent = std::function<void(TObject* Sender, Integer ACol, bool& Allow)>;
using TRowSizeEvent = std::function<void(TObject* Sender, Integer ARow, bool& Allow)>;
// A column (row) being sized by the mouse, with its width (height) now.
using TColumnSizingEvent = std::function<void(TObject* Sender, Integer ACol, Integer AWidth)>;
using TRowSizingEvent = std::function<void(TObject* Sender, Integer ARow, Integer AHeight)>;

// The page size and range of an in-cell scroll bar.
struct TScrollProp {
    Integer PageSize = 0;
    Integer Range = 0;
};

// The selection listener: told of every current-cell change.
class ITZirOvararIzazSelect {
public:
    virtual ~ITZirOvararIzazSelect() = default;
    virtual void SelectionChange(Integer ACol, Integer ARow) = 0;
};

class TZirOvararIzazCore : public TBaseGrid, public IGridSettingsOwner, public IKelStyleEx, public IKelTones {
    RTL_CLASS(TZirOvararIzazCore)
public:
    explicit TZirOvararIzazCore(TComponent* AOwner);
    ~TZirOvararIzazCore() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // ---- Lifecycle ----
    void Loaded() override;
    // From another string grid: settings, dimensions, widths, heights and
    // cells; any other source is ignored.
    void Assign(const TPersistent* Source) override;
    virtual void AssignCells(const TPersistent* Source);
    void Invalidate() override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void ApplyScrollBarAlways(bool HideUnneeded);

    // ---- Dimensions ----
    Integer RowCount() const { return TBaseGrid::RowCount(); }
    // Rows come in and go just above the fixed footer rows, which stay the
    // last rows.
    void SetRowCount(Integer Value);
    Integer ColCount() const { return TBaseGrid::ColCount(); }
    void SetColCount(Integer Value);
    Integer Col() const { return TBaseGrid::Col(); }
    void SetCol(Integer Value);
    Integer FixedRows() const;
    void SetFixedRows(Integer Value);
    Integer FixedCols() const;
    void SetFixedCols(Integer Value);
    bool FixedRowAlways() const { return FFixedRowAlways; }
    void SetFixedRowAlways(bool Value) { FFixedRowAlways = Value; }
    bool FixedColAlways() const { return FFixedColAlways; }
    void SetFixedColAlways(bool Value) { FFixedColAlways = Value; }
    Integer FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(Integer Value);
    Integer FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(Integer Value);
    // The real columns from the first right fixed one to the end, hidden
    // ones among them included (0 without right fixed columns): columns
    // inserted never go among them, so they stay the last columns.
    Integer FixedRightSpan() const;
    Integer DefaultRowHeight() const { return TBaseGrid::DefaultRowHeight(); }
    void SetDefaultRowHeight(Integer Value) { WriteDefaultRowHeight(Value); }
    Integer FixedRowHeight() const { return FFixedRowHeight; }
    void SetFixedRowHeight(Integer Value);
    Integer FixedColWidth() const { return ColWidths(0); }
    void SetFixedColWidth(Integer Value);
    TAlignment DefaultAlignment() const { return FDefaultAlignment; }
    void SetDefaultAlignment(TAlignment Value);
    bool WordWrap() const { return FExtendedWordWrap; }
    void SetWordWrap(bool Value);
    // Fixed columns at both sides, summed.
    Integer FixedColumnsWidth() const;
    Integer MinFixedRows() const { return FMinFixedRows; }
    Integer MinFixedCols() const { return FMinFixedCols; }
    Integer MaxRowCount() const { return FMaxRowCount; }
    Integer MaxColCount() const { return FMaxColCount; }
    // Columns, hidden ones included (hidden columns arrive with their layer).
    Integer AllColCount() const { return ColCount() + FNumHidden; }
    Integer NumHiddenColumns() const { return FNumHidden; }
    // The displayed index of a real column.
    Integer RealToDisplColumn(Integer ACol) const { return DisplColIndex(ACol); }
    const std::vector<bool>& ColumnVisibility() const { return FVisibleCol.Flags(); }
    const std::vector<Integer>& AllColumnWidths() const { return FAllColWidths; }
    TIntList* SuppressColSizes() const { return FSuppressColSizes.get(); }
    TIntList* SuppressRowSizes() const { return FSuppressRowSizes.get(); }
    // The row-store block operations keep the remembered heights of
    // suppressed rows with their rows.
    void InsertRowBlock(Integer Index, Integer Count) override;
    void DeleteRowBlock(Integer Index, Integer Count) override;
    void MoveRowBlock(Integer From, Integer Count, Integer To) override;
    void PermuteRows(Integer First, const std::vector<Integer>& Order) override;
    void ExchangeRows(Integer Row1, Integer Row2) override;
    void DeleteRowList(const std::vector<Integer>& Rows) override;
    THiddenRowStore* HiddenRows() const { return FHiddenRows.get(); }
    void SettleCellOwners() override;

    // ---- Merged cells through edits of the cell store ----
    using TLineEdit = ::TLineEdit;
    // A merge as it stood before an edit: its first cell, spans and text.
    struct TMergeArea {
        Integer Col, Row, SpanX, SpanY;
        String Text;
        bool TextHere; // false when the first cell's row was parked whole
        Integer Tag;   // the tag its cells carry
    };
    // The merges with a cell on the lines the edit touches
    // (TLineEdit::LinesTouched), read before the edit. Before a column edit
    // the merges a contracted node folded open out (UnfoldNodeMerges).
    std::vector<TMergeArea> MergesTouching(const TLineEdit& Edit);
    // A contracted node row's merge reaching into the rows the node hides
    // takes the form any merge takes with rows of it hidden: it shrinks to
    // the node row, its hidden cells standing alone with its tag, to take
    // their places in it again when the node opens. So a column edit meets
    // its cells as it meets those of any merge, hidden rows and all.
    void UnfoldNodeMerges();
    // The same for the merges of displayed row D alone: a contracted node
    // that a contracting parent takes along opens with the parent's rows,
    // so its merges stop reading as folded, in the rows it hid only.
    void UnfoldNodeRowMerges(Integer D);
    // Lays the merges read before the edit again after it (CoreMerges.cpp);
    // a merge whose tag Written names shows that text. HiddenFirstsGone: the
    // merges (by tag) whose first cell, in a hidden row, left with a removed
    // column, and their texts.
    void FollowMerges(const TLineEdit& Edit, const std::vector<TMergeArea>& Merges,
                      const std::map<Integer, String>& Written = {},
                      const std::map<Integer, String>& HiddenFirstsGone = {});
    void LayMergesAfterEdit(const TLineEdit& Edit, const std::vector<TMergeArea>& Merges,
                            const std::map<Integer, String>& Written,
                            const std::map<Integer, String>& HiddenFirstsGone);
    // A merge over body rows reaching into rows that became footer rows is
    // cut back to its body rows (one left a single cell ends), every cell
    // of the footer rows showing its own text: the footer rows take part in
    // no merge over other rows, however they came to be footer rows.
    void CutMergesAtFooterRows();
    // Runs Move, the edit of the cell store, with the merges following it.
    // The cells that follow structure edits (FollowedCells) follow an edit
    // of the displayed rows too: the outermost one, whose steps the edits
    // made inside it are.
    template <class F>
    void EditLines(const TLineEdit& Edit, F Move) {
        const std::vector<TMergeArea> Merges = MergesTouching(Edit);
        const bool Follow = Edit.Rows && !FFollowingRows;
        std::vector<TFollowedCell*> Followed;
        if (Follow) {
            Followed = FollowedCells();
            FFollowingRows = true;
        }
        try {
            Move();
        } catch (...) {
            if (Follow) FFollowingRows = false;
            throw;
        }
        if (Follow) FFollowingRows = false;
        FollowMerges(Edit, Merges);
        if (!Followed.empty()) FollowCellsThroughRows(Edit, Followed);
    }
    // Lays merge Tag over the cells from (Col, Row) spanning SpanX, SpanY
    // (one cell: a merge whose other cells are out of the display). Text,
    // when given, goes to its first cell, which holds its own text meanwhile
    // unless it was the first cell before.
    void LayMerge(Integer Col, Integer Row, Integer SpanX, Integer SpanY, Integer Tag, const String* Text);
    // The places in merge Tag's order of the rows Row .. Row + SpanY about to
    // be laid as it: the rows keep theirs as far as they stand in that order;
    // the others (rows that came in among them) take places between their
    // neighbours, after the merge's hidden rows before the next one.
    std::vector<double> RanksOfLaidRows(Integer Col, Integer Row, Integer SpanX, Integer SpanY,
                                        Integer Tag) const;
    // Whether cells of one merge, each given by its row and its place in the
    // merge's order (0: not known), stand in that order down the rows.
    static bool InMergeOrder(std::vector<std::pair<Integer, double>> RowRanks);
    // Whether a cell other than Cell carries merge Tag: a hidden row's, one
    // kept with the grouped column, or a piece of a merge the grouping took
    // apart (the merge waits to come back whole).
    bool MergeCarriedElsewhere(Integer Tag, TPoint Cell) const;
    // Whether merge Tag's own first cell is hidden while other cells of it
    // stand in for it (the first cell laid for it stands in).
    bool OwnFirstHidden(Integer Tag) const;
    // A merge narrowed for good to Cell ends: the cell keeps the text it
    // shows (Text, when given, the merge's) as its own, nothing aside.
    void EndMergeInCell(TPoint Cell, const String* Text);
    // The own text of cell (Col, real row Real) becomes Own. A sub-group
    // that emptied the cell keeps it instead (true: the cell stays empty),
    // to give it back when it is taken apart.
    bool KeptBySubGroup(Integer Col, Integer Real, const String& Own);
    // The cells of column C in rows First .. First + Order.size() - 1 take
    // a new order (new row First + i holds old row First + Order[i]), the
    // merges over them following.
    void PermuteColumnCells(Integer C, Integer First, const std::vector<Integer>& Order);
    // Rows First .. End - 1 staying where they are while their cells come
    // back (a hide undone).
    static TLineEdit LinesInPlace(Integer First, Integer End);
    // The cells of displayed row D, about to be parked with the row as it
    // hides, leave their merges: the merge shrinks to the rows still shown,
    // and the row comes back as a row of its own (joining a merge it comes
    // back into). A contracted node's merge keeps its rows.
    void LeaveMerges(Integer D);
    // Before rows (displayed, ascending) are parked whole with their texts:
    // the text of a merge whose first cell leaves goes to its first row that
    // stays.
    void HandMergeTextsOn(const std::vector<Integer>& Leaving);
    // The text of the merge whose first cell is displayed cell (c, d).
    String MergeTextOfFirstCell(Integer c, Integer d) const;
    // Before rows (displayed, ascending) are removed while grouped: the
    // first cell of a merge the grouping split hands the merge's text and
    // its place on to the merge's next cell that stays, as a removal does
    // for a laid merge. Answers the merges the grouping split that have a
    // cell on the rows.
    std::set<Integer> HandSplitMergeTextsOn(const std::vector<Integer>& Leaving);
    // After rows were removed for good: each of the merges given (by tag)
    // the grouping split that kept a single cell, none of its rows hidden,
    // ends there.
    void EndSplitMergesLeftInOneCell(const std::set<Integer>& Tags);
    // For each merge (by tag) forming again over the displayed area given
    // (rows and columns, inclusive; its first cell at the top left), in one
    // pass: every displayed cell of it outside that area leaves it and shows
    // its own text again, and so does a hidden first cell that stood in;
    // answers the text the merge showed where a first cell stood in for the
    // old one, by tag, where it did.
    std::map<Integer, String> TakeMergesBackFromStandIns(const std::map<Integer, TRect>& Keep);
    // The cells that stood in for a merge's hidden first cell are torn
    // apart: the merge's text they showed goes back to that first cell.
    void GiveMergeTextToHiddenFirstCell(Integer Tag, const String& Text);
    // A merge's displayed cells went for good, its first among them: its
    // first hidden cell (in real order) becomes its first, showing Text over
    // its own; the only one left, it is no merge any more and Text its own.
    void GiveMergeToHiddenCells(Integer Tag, const String& Text);
    // Before displayed rows (ascending) are removed for good: the merges
    // whose first cell and every other displayed cell leave with them go on
    // in their hidden rows (GiveMergeToHiddenCells); those whose first cell
    // leaves before a hidden row of theirs give it the first place.
    void HandMergesOnToHiddenRows(const std::vector<Integer>& Leaving);
    // A merge's first cell leaving for good while a hidden row of the merge
    // stands before its displayed row Stay: the hidden row's cell in column
    // Col takes the first place, showing Text over its own (the displayed
    // rows then stand in for it). Answers whether it did.
    bool HandFirstPlaceToHiddenRowBefore(Integer Tag, Integer Col, Integer Stay, const String& Text);
    // After an edit of the real columns, the cells of hidden rows: a merge
    // whose columns in a hidden row no longer stand side by side and in their
    // order (torn apart, reordered, or a column came in among them) lets go
    // of that row, each of its cells showing its own text again; a merge
    // narrowed to one hidden cell, none displayed, ends there. FirstsGone as
    // for FollowMerges.
    void FollowMergesInHiddenRows(const TLineMap& Map, const std::map<Integer, String>& FirstsGone);
    void TearGroupSplitMergesApartByColumns(const TLineMap& Map);
    // Before displayed rows (ascending) are removed for good: a merge whose
    // cells there all stood in for its hidden first cell gives that cell the
    // text they showed.
    void HandStandInTextsBack(const std::vector<Integer>& Leaving);
    // The first cells of merges in rows that go for good show the merges'
    // texts again where a sub-group emptied them, so that the next cells of
    // the merges take the texts on (the sub-group's copy goes with the row).
    void ShowKeptMergeTextsOfLeavingRows(const std::vector<Integer>& Leaving);

    // ---- Hidden and suppressed rows and columns ----
    // Two index spaces: a displayed index counts the rows (columns) shown, a
    // real index counts the hidden ones too. A hidden row is taken out of the
    // grid into the hidden-row store (one TGridItem per row, kept in
    // ascending real index, each holding the row's texts with their records
    // for every real column and its height); a hidden column stays in the
    // cell store at its real index.
    // The level of entries hidden by HideRows and HideRowsEx: below
    // every row-list level, so that removing a filter never shows them.
    static constexpr Integer HiddenByHideRows = -1;
    // The level of entries hidden by a node's contraction: expanding the node
    // brings back these only, never rows HideRows or a filter hid.
    static constexpr Integer HiddenByNode = -2;
    void HideRow(Integer RowIndex) { HideRows(RowIndex, RowIndex); }
    // Real rows, inclusive, narrowed to the normal rows (the header and
    // footer rows are never hidden); rows hidden already stay out of view,
    // from now on as hidden by HideRows. At least one row stays displayed.
    void HideRows(Integer FromRow, Integer ToRow) { HideRowsAtLevel(FromRow, ToRow, HiddenByHideRows); }
    void HideRowsAtLevel(Integer FromRow, Integer ToRow, Integer Level);
    // The hidden rows of the range (under contracted nodes, filtered out)
    // become rows hidden by HideRows.
    void KeepOutOfViewRowsHidden(Integer FromRow, Integer ToRow);
    // Displayed rows, ascending, hidden as one filter level (FilterLevel
    // rises by one); with FilterType ftSuppress they are suppressed instead.
    void HideRowList(TIntList* RowList);
    void UnHideRow(Integer RowIndex) { UnHideRows(RowIndex, RowIndex); }
    // Shows the hidden rows of a real range; nothing when FromRow is shown.
    void UnHideRows(Integer FromRow, Integer ToRow);
    // Shows every hidden row, those under contracted nodes too (the nodes
    // open; under the suppressing type the rows come back suppressed); an
    // active filter keeps the rows it hides out.
    void UnHideRowsAll();
    // Shows the rows of the newest row-list level (FilterLevel - 1) only;
    // the caller lowers FilterLevel afterwards.
    void UnHideRowList();
    // Shows the rows of every filter level from Level on, in one edit: rows
    // coming back together join the merges they come into together.
    void UnHideRowListsFrom(Integer Level);
    bool IsHiddenRow(Integer RowIndex) const;
    Integer NumHiddenRows() const { return FHiddenRows ? FHiddenRows->Count() : 0; }
    Integer TotalRowCount() const { return RowCount() + NumHiddenRows(); }
    Integer AllRowCount() const { return TotalRowCount(); }
    // Binary searches over the sorted real indexes of the hidden rows.
    Integer RealRowIndex(Integer ARow) const;
    Integer DisplRowIndex(Integer ARow) const;
    Integer RealRow() const { return RealRowIndex(Row()); }
    Integer RealCol() const { return RealColIndex(Col()); }
    // Hidden columns (real indexes); the last displayed column stays. Only
    // normal columns hide, as only normal rows do: a fixed column named stays
    // shown, so that no data column slides into the fixed area.
    void HideColumn(Integer ColIndex) { HideColumns(ColIndex, ColIndex); }
    void HideColumns(Integer FromCol, Integer ToCol);
    // Hides every listed normal column (real indexes, any order) in one
    // pass, as hiding them one by one from the left would.
    void HideColumnSet(std::vector<Integer> RealCols);
    void UnHideColumn(Integer ColIndex) { UnHideColumns(ColIndex, ColIndex); }
    void UnHideColumns(Integer FromCol, Integer ToCol);
    void UnHideColumnsAll() { UnHideColumns(0, ColCount() + FNumHidden - 1); }
    bool IsHiddenColumn(Integer ColIndex) const;
    // True outside the array; writes outside it are ignored.
    bool VisibleCol(Integer Index) const;
    void SetVisibleCol(Integer Index, bool Value);
    // Suppressed rows and columns stay with a size of 0 (displayed indexes).
    void SuppressRow(Integer RowIndex);
    void SuppressRows(Integer FromRow, Integer ToRow);
    void UnSuppressRow(Integer RowIndex);
    void UnSuppressRows(Integer FromRow, Integer ToRow);
    void UnSuppressAllRows();
    bool IsSuppressedRow(Integer RowIndex) const { return RowIndex >= 0 && RowIndex < RowCount() && RowHeights(RowIndex) == 0; }
    // A displayed row kept out of view the suppressing way: by a suppressing
    // filter, or under a node contracted by suppressing its rows. Like a row
    // a filter or a contraction hides, it takes no part in the walks and
    // calculations over the shown rows. Rows suppressed by other means (a
    // call, a height of 0) are not meant.
    bool IsRowOutOfView(Integer RowIndex) const;
    // A displayed row a suppressing filter keeps out of view (whether or not
    // a contraction keeps it out too).
    bool IsFilteredOutOfView(Integer RowIndex) const;
    // Whether any row can be out of view: a row was suppressed, or a node
    // contracted the suppressing way.
    bool RowsMayBeOutOfView() const { return FRowsSuppressed || FNodesMaySuppress; }
    // How many rows of the displayed range From .. To are out of view.
    Integer RowsOutOfView(Integer From, Integer To) const;
    Integer NumSuppressedRows() const;
    void SuppressColumn(Integer ColIndex);
    void UnSuppressColumn(Integer ColIndex);
    void UnSuppressAllColumns();
    bool IsSuppressedColumn(Integer ColIndex) const;

    // ---- Current row and view ----
    // The current displayed row. The setter (SetRowEx) clamps to the first
    // normal row, forgets the auto-edit cell, reports OnRowUpdate, copies
    // the selection into the disjunct row selection and moves a grid
    // synchronised by row.
    Integer Row() const { return TBaseGrid::Row(); }
    void SetRow(Integer Value) { SetRowEx(Value); }
    Integer GetRowEx() const { return TBaseGrid::Row(); }
    // First scrollable row shown; values outside FixedRows .. RowCount - 1
    // are ignored.
    Integer TopRow() const { return TBaseGrid::TopRow(); }
    void SetTopRow(Integer Value) { SetTopRowEx(Value); }
    Integer GetTopRowEx() const { return TBaseGrid::TopRow(); }
    void SetTopRowEx(Integer Value);
    // Asks the select-cell query about the current cell (refreshes the
    // editing state); the answer is not used.
    void UpdateEditMode();
    // Makes a displayed cell current and scrolls it into view at the given
    // place (spMiddle, spTrailing, spLeading).
    void ScrollInView(Integer ColIndex, Integer RowIndex, TScrollPosition Position);
    // The cell under a screen point; -1 outside the cells.
    void ScreenToCell(TPoint pt, Integer& ACol, Integer& ARow) const;
    // Whether a client point lies within 3 pixels of a column (row) edge
    // that goColSizing (goRowSizing) lets the user drag.
    bool IsOnSizingEdge(Integer X, Integer Y);
    // Bounding rectangle (displayed columns and rows) of the cells that hold
    // text; (0, 0, 0, 0) when none does.
    TGridRect UsedCells() { return ReadUsedCells(); }
    // The range that file, clipboard and export formats write.
    bool SaveFixedCells = false;
    bool SaveFixedCols = false;
    bool SaveFixedRows = false;
    Integer SaveStartCol() const;
    Integer SaveStartRow() const;
    Integer SaveEndCol() const;
    Integer SaveEndRow() const;
    Integer SaveColCount() const;
    Integer SaveRowCount() const;
    // The cell font (FixedFont for fixed cells with UseFixedFont) into
    // AFont; with Scale its height is divided by the DPI scale.
    virtual void AssignCellFont(TFont* AFont, bool IsFixed, bool Scale);
    bool IsIgnoredColumn(Integer ACol) const { return FIgnoreColumns->HasValue(ACol); }
    TRowUpdateEvent OnRowUpdate;

    // ---- Selection and row flags ----
    // Three disjunct selections beside the rectangle (switched on by
    // MouseActions): rows, columns and cells. The row flags are indexed by
    // the real row with RowSelectPersistent, else by the displayed row.
    // Reading a flag past the end of its list grows the list unselected.
    bool RowSelect(Integer ARow);
    void SetRowSelect(Integer ARow, bool Value);
    bool ColSelect(Integer ACol);
    void SetColSelect(Integer ACol, bool Value);
    // Whether the last RowSelect write changed the row's state.
    bool RowSelectChanged() const { return FRowSelectChanged; }
    Integer RowSelectCount();
    Integer ColSelectCount();
    Integer SelectedRowCount();
    Integer SelectedRow(Integer i);
    Integer SelectedColCount();
    Integer SelectedCellsCount();
    // The disjunct cells stay with their cells through every row and column
    // edit; a cell that is removed leaves the selection, one whose row or
    // column is hidden is out of view and is not counted or listed until it
    // shows again, selected as before.
    TGridCoord SelectedCell(Integer i) const;
    bool SelectedCells(Integer ACol, Integer ARow) const;
    void SetSelectedCells(Integer ACol, Integer ARow, bool Value);
    void ClearSelectedCells();
    // Modified rows by real index; beyond the list a row is not modified.
    bool RowModified(Integer ARow) const;
    void SetRowModified(Integer ARow, bool Value);
    Integer ModifiedRowCount() const;
    void ClearModifiedRows();
    // Enabled rows by real index; beyond the list a row is enabled.
    bool RowEnabled(Integer ARow) const;
    void SetRowEnabled(Integer ARow, bool Value);
    bool EnabledRowsInUse() const { return FEnabledRowsInUse; }
    // The distinct texts of a column (exported form, then the hidden rows),
    // sorted; the caller frees the list.
    TStringList* DistinctValues(Integer ACol, bool CaseSensitive);
    void GotoCell(Integer ACol, Integer ARow);
    // The current cell moves to (ACol, ARow) in one step, with the row's and
    // column's steps of SetRow and SetCol, and without a scroll: for a cell
    // the user points at, where it shows. A normal cell only (either index
    // is brought into the normal rows and columns).
    void MoveCurrentCellInPlace(Integer ACol, Integer ARow);
    // True during that move: the cell asked for is the one under the pointer.
    bool FollowingPointer() const { return FFollowingPointer; }
    void EditCell(Integer ACol, Integer ARow);
    // The one-cell selection; the auto-edit cell is forgotten.
    void FocusCell(Integer ACol, Integer ARow);
    using TBaseGrid::FocusCell;
    void MoveToCell(Integer ACol, Integer ARow);
    void SelectRange(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow);
    void SelectRows(Integer RowIndex, Integer RCount);
    void UnSelectRows(Integer RowIndex, Integer RCount);
    void SelectCols(Integer ColIndex, Integer CCount);
    void UnSelectCols(Integer ColIndex, Integer CCount);
    void SelectAll();
    void ClearRowSelect();
    void ClearRowSelectList();
    void ClearColSelect();
    bool SelectionToRowSelect(bool All);
    void SelectionToColSelect(bool All);
    void NotifySearchPanel() {}
    // Exchanges the texts and the records of two cells (real columns).
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
    void RepaintCol(Integer ACol);
    void RepaintRect(TRect R);
    void InvalidateGridRect(TGridRect GR);
    // The selection parked outside the grid (left = right = ColCount,
    // top = RowCount) and brought back.
    void HideSelection();
    void UnHideSelection();
    bool IsSelectionHidden() const;
    // Hide the selected (unselected) normal rows as one row-list level.
    void HideSelectedRows() { HideRowsBySelection(true); }
    void HideUnSelectedRows() { HideRowsBySelection(false); }
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TRowDisjunctSelectedEvent OnRowDisjunctSelected;
    TColDisjunctSelectEvent OnColDisjunctSelect;
    TColDisjunctSelectedEvent OnColDisjunctSelected;

protected:
    // ---- Current row, view and selection: state ----
    using TBaseGrid::ScrollInView;
    // Lists the normal rows in view whose selection state equals Selected
    // (RowsBySelection) and hides them as HideRows does.
    void HideRowsBySelection(bool Selected);
    // The displayed normal rows in view (ascending) whose selection state
    // equals Selected: with the disjunct row selection the rows flagged,
    // else the rows the selection counts (SelectedRowSpan: a merged cell at
    // its top or bottom edge brings the rest of its rows). A row out of view
    // is left out, as a hidden row is.
    std::vector<Integer> RowsBySelection(bool Selected);
    // Removes the displayed rows From .. To that are in view with Remove
    // (row, count), a run at a time; the rows out of view stay, as hidden
    // rows do.
    void RemoveRowsInView(Integer From, Integer To, void (TZirOvararIzazCore::*Remove)(Integer, Integer));
    // The selection state of a row named as RowSelect names it; the column
    // flag list grows unselected to hold the index.
    bool RowSelectEntry(Integer Index) const;
    // Writes the selection flag of real row Real, reported to the handlers
    // as Index (the row as RowSelect names it) and repainted at displayed
    // row Displayed (-1: a hidden row, not on view). A row the grid does
    // not have is left alone, as by every writer of a row flag.
    void WriteRowSelect(Integer Index, Integer Real, Integer Displayed, bool Value);
    // Whether real row Real is a row of the grid (displayed or hidden): a
    // row flag is written for such a row only, so that no flag waits past
    // the rows for a row added later, and no list grows past them.
    bool HoldsRealRow(Integer Real) const;
    bool ColSelectEntry(Integer Index);
    // The selected columns on view.
    Integer ShownSelectedColCount() const;
    // The row-flag index of a displayed row: real with RowSelectPersistent.
    Integer RowSelectIndex(Integer ARow) const;
    // The selection of displayed row ARow, as a click, a key or the paint
    // names it, whether RowSelect names real or displayed rows: the row's
    // flag in the disjunct row selection, else whether the selection
    // rectangle (displayed rows) holds it.
    bool DisplayedRowSelect(Integer ARow);
    void SetDisplayedRowSelect(Integer ARow, bool Value) { SetRowSelect(RowSelectIndex(ARow), Value); }
    // The real row a RowSelect index names, and back.
    Integer RowSelectReal(Integer Index) const;
    Integer RowSelectIndexOfReal(Integer Real) const;
    // While set, the cell-changing notification (DoCellChanging) is blocked.
    bool FCellChangingBlocked = false;
    // Set while the current cell follows the pointer (MoveCurrentCellInPlace):
    // a move of the pointer alone is no choice of a cell, so every step of
    // that move leaves the view, the editor and the picked rows as they are.
    bool FFollowingPointer = false;
    Integer FOldRowSel = -1;
    bool FRowSelectChanged = false;
    bool FEnabledRowsInUse = false;
    bool FSelHidden = false;
    TGridRect FOldSelection{0, 0, 0, 0};
    // The disjunct row selection, the modified and the disabled rows: they
    // belong to the rows, kept by real index.
    TRowFlags FRowFlags;
    // The disjunct column selection and the columns of the selected cells,
    // both by real column: hiding and showing columns leaves them alone (a
    // hidden column is simply not on view), every column edit carries them
    // along with the columns. Edit is the edit of a per-real-column list
    // (std::vector<bool> for the flags, std::vector<Integer> of the columns'
    // numbers for the cells), new columns coming in as false (0).
    std::vector<bool> FColSelectFlags;
    template <class TEdit>
    void EditColumnSelection(const TEdit& Edit) {
        FollowSelectedCellColumns([&](std::vector<Integer>& Numbers) { Edit(Numbers); });
        EditColumnFlags([&](std::vector<bool>& Flags) { Edit(Flags); });
    }
    void EditColumnFlags(const std::function<void(std::vector<bool>&)>& Edit);
    void FollowSelectedCellColumns(const std::function<void(std::vector<Integer>&)>& Edit);
    // The same for the edits every column insert, removal and move makes,
    // the selected cells following in a few steps whatever the grid's width:
    // Count real columns come in at C, leave from C on, or one moves from
    // From to To.
    void ColumnSelectionInsert(Integer C, Integer Count);
    void ColumnSelectionRemove(Integer C, Integer Count);
    void ColumnSelectionMove(Integer From, Integer To);
    // The places in the selecting order of the selected cells on view while
    // lines are hidden (nullptr: none hidden, every cell is on view); made
    // again when the list or the hidden lines change.
    const std::vector<Integer>* ShownSelectedCells() const;
    // The displayed rows [First, Last] the rectangle's row count reads: its
    // top down to its bottom (cut above the fixed footers while the floating
    // footer is hidden), on through a merged cell at either end; empty while
    // the selection is hidden. The rows out of view among them are not
    // counted.
    std::pair<Integer, Integer> SelectedRowSpan();
    // Whether an entry of the selected-rows list is out of view: out of a
    // selection that names displayed rows, as a hidden row leaves it.
    bool ListedRowOutOfView(Integer Real) const;
    struct TShownCells {
        std::uint64_t Revision, HiddenLines;
        Integer HiddenRows, HiddenCols;
        bool LeftOutOfView; // made while rows could be out of view: never reused
        std::vector<Integer> Places;
    };
    mutable std::optional<TShownCells> FShownSelectedCells;
    // Moves on whenever rows or columns are hidden or shown.
    std::uint64_t FHiddenLinesStamp = 0;
    // The selected cells, by real column and real row (TRowFlags tells them
    // every renumbering of the real rows); use the accessors above, which
    // speak displayed columns and rows.
    std::unique_ptr<TCellSelection> FSelectedCells;
    // What the list was last made from outside the disjunct cell selection:
    // the selection, the current cell, the real rows of the current row and
    // of the selection's top and bottom, and the list's revision once made.
    struct TCellsMadeFrom {
        TGridRect Selection;
        Integer Col, RealRow, RealTop, RealBottom;
        std::uint64_t Revision;
        std::vector<Integer> OutOfView; // the selection's rows out of view
        bool operator==(const TCellsMadeFrom&) const = default;
    };
    std::optional<TCellsMadeFrom> FSelectedCellsMadeFrom;
    void DropSelectedCellsOfRows(const std::vector<Integer>& Reals);

public:

    // ---- Structure edits ----
    void AddRow();
    // After the last real column (hidden ones too), before the right fixed
    // columns.
    void AddColumn() { InsertCols(AllColCount(), 1); }
    // Removes the listed displayed rows (ascending) by closing up; whole
    // cells move, the dropped rows' records are freed.
    void RemoveRowList(TIntList* RowList);
    void RemoveRowList(std::vector<Integer> Rows);
    void RemoveDuplicates(Integer ACol, bool DoCase);
    // Hides a real range through RemoveRowsEx.
    void HideRowsEx(Integer FromRow, Integer ToRow);
    // Moves displayed rows From .. From + Count - 1 to start at To, in one
    // block (texts, records and heights). Answers the displayed row the
    // block's first row stands on afterwards (FromIndex when nothing moved).
    Integer MoveRows(Integer FromIndex, Integer ToIndex, Integer Count);
    // Moves displayed row FromIndex so that it stands at ToIndex (the
    // platform grid's row move), with hidden rows, controls placed in cells
    // and modified flags in step. Answers where the row stands afterwards.
    Integer MoveRow(Integer FromIndex, Integer ToIndex);
    // The user's row move (Ctrl+Up/Down, a dragged row dropped): the rows
    // First .. Last, with the rows they take along, pass the rows up to
    // displayed row Target among their siblings. Moving up they land before
    // the sibling holding Target, moving down after it; a sibling node is
    // passed whole, with its span. A target among the footer rows stands for
    // the last row in view above them. The current row follows its record.
    // Answers where First stands afterwards (First when nothing moved).
    Integer MoveRowsOnto(Integer First, Integer Last, Integer Target) {
        return MoveRowsTo(RowsLandingOnto(First, Last, Target));
    }
    // Where MoveRowsOnto would put the rows, nothing moved: what a drop
    // mark shows before the drop performs the same landing.
    struct TRowsLanding {
        // The rows asked to move, displayed.
        Integer First = -1, Last = -1;
        // The displayed rows that move from First on: First .. Last with the
        // rows they take along; 0 when nothing moves.
        Integer Count = 0;
        // Where First stands after the move.
        Integer At = -1;
        bool Moves() const { return Count > 0 && At != First; }
        bool Up() const { return At < First; }
        // The displayed row, counted before the move, that the rows land
        // before (the footer's first row or the row after a node's span
        // when they land last).
        Integer Before() const { return Up() ? At : At + Count; }
    };
    TRowsLanding RowsLandingOnto(Integer First, Integer Last, Integer Target);
    // Moves the rows of a landing found just now; answers where First
    // stands afterwards (First when nothing moved).
    Integer MoveRowsTo(const TRowsLanding& Landing);
    // The first row in view (higher than 0) from displayed row Row on,
    // stepping by Step (1 or -1) among the normal rows; -1 when none comes
    // before the header or the footer rows.
    Integer NormalRowInView(Integer Row, Integer Step);
    // Clears, trims and colours. Rectangles are inclusive; their columns are
    // real ones unless SaveHiddenCells is on, then displayed ones.
    bool SaveHiddenCells() const { return FSaveHiddenCells; }
    void SetSaveHiddenCells(bool Value) { FSaveHiddenCells = Value; }
    // ClearRect leaves the cells' property records alone.
    bool ClearTextOnly() const { return FClearTextOnly; }
    void SetClearTextOnly(bool Value) { FClearTextOnly = Value; }
    void ClearRows(Integer RowIndex, Integer RCount);
    void ClearCols(Integer ColIndex, Integer CCount);
    void ClearNormalRows(Integer RowIndex, Integer RCount);
    void ClearNormalCols(Integer ColIndex, Integer CCount);
    void ClearNormalCells();
    void Clear();
    // Everything, hidden rows and columns included (they are shown first).
    void ClearAll();
    void TrimColumn(Integer ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }
    void TrimRow(Integer ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }
    void TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }
    void ColorRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2, TColor AColor);
    // Joins the texts of column ColIndex2 into ColIndex1 (trimmed, with
    // Separator between), then removes ColIndex2.
    void MergeCols(Integer ColIndex1, Integer ColIndex2, const String& Separator);
    // Merge runs of equal texts down a column (along a row); without
    // MainMerge only neighbours with identical spans join a run.
    void MergeColumnCells(Integer ColIndex, bool MainMerge);
    void MergeRowCells(Integer RowIndex, bool MainMerge);
    void SplitColumnCells(Integer ColIndex);
    void SplitRowCells(Integer RowIndex);
    void SplitAllCells();
    // While a series of single column moves runs, the merges a handler
    // splits or makes are noted, so that the series leaves them as made.
    void MergeCells(Integer c, Integer r, Integer spanx, Integer spany) override;
    void SplitCells(Integer c, Integer r) override;
    // The cell text starts with the wide-text marker "|\".
    bool IsWideCell(Integer ACol, Integer ARow);
    // The first cell, row by row, whose raw text equals SubStr; ACol and
    // ARow are left alone when none does.
    bool IsCell(const String& SubStr, Integer& ACol, Integer& ARow);
    // Removes the rows whose check box in the (real) column is in the given
    // state; rows without a check box there stay.
    void RemoveCheckedRows(Integer CheckBoxColumn, bool RemoveChecked);
    // Remove the selected (unselected) normal rows or columns: the disjunct
    // selections when switched on, else the selection rectangle. Hidden
    // columns between displayed ones stay.
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void RemoveSelectedCols() { RemoveColsBySelection(true); }
    void RemoveUnSelectedCols() { RemoveColsBySelection(false); }
    // Clears the selected rows, columns or the rectangle.
    void ClearSelection();

    // ---- Column order ----
    // Moves displayed column FromIndex to ToIndex with its cells (hidden
    // rows' parked cells too), width, filter conditions, controls placed in
    // cells and its column-order entry. The fixed columns, left and right,
    // stay fixed: a move from or to one changes nothing.
    void MoveColumn(Integer FromIndex, Integer ToIndex);
    // The same move for any displayed column, fixed ones included: for
    // putting a column layout back (the column order, the column grid's
    // items), not for edits of the data.
    void ArrangeColumn(Integer FromIndex, Integer ToIndex);
    // The same move by real indexes, for a hidden column too: it moves among
    // the others with everything it carries and stays hidden (what is shown
    // changes only where a shown column passes another shown one).
    void ArrangeRealColumn(Integer FromReal, Integer ToReal);
    // Entry p: the initial real index of the column now at real position p.
    // Empty until SetColumnOrder, the first MoveColumn or ColumnAtPosition.
    TIntList* ColumnOrder() const { return FColumnOrder.get(); }
    void SetColumnOrder();
    // Shows the hidden columns and moves every column back to its initial
    // position. A list that names a column twice or holds a negative entry
    // tells no initial positions: it is refused, nothing changed.
    void ResetColumnOrder();
    // Puts the columns in a new order in one step, position k taking the
    // column now at Order[k] (a permutation of 0 .. ColCount - 1), when
    // CanArrangeColumnsAtOnce allows it. Answers whether it did; when not,
    // nothing changed and the caller moves the columns one at a time.
    bool ArrangeColumnsAtOnce(const std::vector<Integer>& Order);
    // Runs Moves: single column moves that together put the columns in a new
    // order as a whole (a saved order, the first order), where the one-step
    // arrangement may not be taken. Each move is made and seen as usual; the
    // grid then ends as the one-step arrangement leaves it: the merges the
    // whole arrangement keeps together are merged (a single move may have
    // torn them), and the grouped column's place stays where it was, as
    // hidden columns stay at their places.
    void MoveColumnsOneByOne(const std::function<void()>& Moves);
    // Raises EListError "List index out of bounds (%d)" for the first of the
    // column-order list's entries standing for columns (the first
    // AllColCount()) that is negative or names a column an entry before it
    // named; nothing for any other list.
    void CheckColumnOrder() const;
    Integer ColumnPosition(Integer ACol) const;
    Integer ColumnAtPosition(Integer ACol);
    // The first real column whose row-0 text (parked when row 0 is hidden)
    // equals AValue exactly, or -1.
    Integer ColumnByHeader(const String& AValue);
    // Strings are wide already: Cells as they are.
    String WideCells(Integer ACol, Integer ARow) { return Cells(ACol, ARow); }
    void SetWideCells(Integer ACol, Integer ARow, const String& Value) { SetCells(ACol, ARow, Value); }
    // The real column the rows are grouped by, -1 when not grouped.
    Integer GroupColumn() const { return FGroupColumn; }

    // ---- Typed values ----
    Integer Ints(Integer ACol, Integer ARow);
    void SetInts(Integer ACol, Integer ARow, Integer Value);
    Integer AllInts(Integer ACol, Integer ARow);
    void SetAllInts(Integer ACol, Integer ARow, Integer Value);
    Double Floats(Integer ACol, Integer ARow);
    void SetFloats(Integer ACol, Integer ARow, Double Value);
    Double AllFloats(Integer ACol, Integer ARow);
    void SetAllFloats(Integer ACol, Integer ARow, Double Value);
    TDateTime Dates(Integer ACol, Integer ARow);
    void SetDates(Integer ACol, Integer ARow, TDateTime Value);
    TDateTime Times(Integer ACol, Integer ARow);
    void SetTimes(Integer ACol, Integer ARow, TDateTime Value);
    // 0 for an empty text or one that does not parse.
    TDateTime DateTimes(Integer ACol, Integer ARow);
    void SetDateTimes(Integer ACol, Integer ARow, TDateTime Value);
    String ControlValues(Integer ACol, Integer ARow, const String& ID);
    void SetControlValues(Integer ACol, Integer ARow, const String& ID, const String& Value);
    // Cells by real row: a hidden row's stored copy (hidden rows arrive with
    // their layer; until then every row is displayed).
    String AllCells(Integer ACol, Integer ARow);
    // The own text of a hidden row's cell (also of one holding its merge's
    // text for when the row comes back).
    static String ParkedOwnText(const TGridItem* Entry, Integer ACol);
    // The stored text of a hidden row's cell (real column and row), without
    // the display events; empty for a displayed row.
    String ParkedCellText(Integer ACol, Integer ARow) const;
    void SetAllCells(Integer ACol, Integer ARow, const String& Value);
    // The cell text without markup tags.
    String StrippedCells(Integer ACol, Integer ARow);
    // By real row: the text and record of a hidden row come from its stored
    // copy, a displayed row's from the grid.
    String GetCellsEx(Integer ACol, Integer ARow);
    TCellProperties* GetRealObject(Integer ACol, Integer ARow);

    // ---- Calculations ----
    // Column functions take rows FromRow .. ToRow (either -1: FixedRows to
    // the last row before the fixed footers). A range reaching past the
    // displayed rows counts real rows, hidden ones included. A row is taken
    // when its cell is a base cell (a merged area counts once) and, in a
    // grouped grid, it is no node or summary row (unless hidden). Cells
    // that are no number are skipped, except where noted.
    Double ColumnCount(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    Double ColumnSum(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    // The sum divided by the number of rows of the range (non-numeric and
    // skipped rows count); 0 for an empty range.
    Double ColumnAvg(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    // Start from the number of the first row of the range, which must be a
    // number (EKelGridError otherwise), even when the range is empty.
    Double ColumnMin(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    Double ColumnMax(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    // Population deviation over every row of the range, each of which must
    // be a number; 0 for an empty range.
    Double ColumnStdDev(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    // Distinct texts of every row, compared without case; "" is a value.
    Double ColumnDistinct(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    // What OnColumnCalc answers; 0 without a handler.
    Double ColumnCustomCalc(Integer ACol, Integer FromRow = -1, Integer ToRow = -1);
    // Base cells of displayed row ARow between the columns; 0 (sum, average)
    // when ToCol < FromCol. RowMin and RowMax start from the cell at
    // FromCol, which must be a number.
    Double RowSum(Integer ARow, Integer FromCol, Integer ToCol);
    Double RowAvg(Integer ARow, Integer FromCol, Integer ToCol);
    Double RowMin(Integer ARow, Integer FromCol, Integer ToCol);
    Double RowMax(Integer ARow, Integer FromCol, Integer ToCol);
    // Every cell of the rectangle (real columns and rows, either corner
    // order); every cell must be a number, an empty one reads 0.
    Double RectCalc(TGridRect GR, TCalcType CalcType);
    Double RectSum(TGridRect GR) { return RectCalc(GR, ctSum); }
    Double RectAvg(TGridRect GR) { return RectCalc(GR, ctAvg); }
    Double RectMin(TGridRect GR) { return RectCalc(GR, ctMin); }
    Double RectMax(TGridRect GR) { return RectCalc(GR, ctMax); }
    // The cells the selection shows (its displayed columns and rows).
    Double SelectionSum() { return SelectionCalc(ctSum); }
    Double SelectionAvg() { return SelectionCalc(ctAvg); }
    Double SelectionMin() { return SelectionCalc(ctMin); }
    Double SelectionMax() { return SelectionCalc(ctMax); }
    TColumnCalcEvent OnColumnCalc;

    // ---- Column stretching and footer ----
    // Fills the width (-1: the client width) with column StretchCol (-1: the
    // last), or with all normal columns under ColumnSize.StretchAll. Only
    // with ColumnSize.Stretch on; not re-entrant.
    void ApplyColumnStretch(Integer StretchCol, Integer Width);
    // Switches StretchAll and Stretch on and shares the width.
    void StretchColumns();
    void StretchRightColumn() { ApplyColumnStretch(ColCount() - 1, -1); }
    // Repaints the footer panel.
    void UpdateFooter();
    // The colour of the drop-position arrows.
    TColor ArrowColor() const;
    void SetArrowColor(TColor Value);
    TUpdateColumnSizeEvent OnUpdateColumnSize;
    TEndColumnSizeEvent OnEndColumnSize;
    TEndRowSizeEvent OnEndRowSize;
    // A footer cell of kind acCUSTOM: Value starts empty.
    TCalcFooterEvent OnFooterCalc;

protected:
    // ---- Calculations and stretching: protected part ----
    // Numbers and texts taken from a set of cells: the column, row, range
    // and group calculations accumulate through it.
    class TCellTotals {
    public:
        // Min and Max start from Value instead of the first number added.
        void Start(Double Value);
        void AddNumber(Double Value);
        void AddText(const String& Text);
        Double Sum() const { return FSum; }
        Integer Numbers() const { return FNumbers; }
        Double Min() const { return FMin; }
        Double Max() const { return FMax; }
        Integer Distinct() const { return Integer(FTexts.size()); }
        // Sum / Divisor; 0 when Divisor is not above 0.
        Double Mean(Double Divisor) const { return Divisor > 0 ? FSum / Divisor : 0; }

    private:
        Double FSum = 0;
        Integer FNumbers = 0;
        Double FMin = 0;
        Double FMax = 0;
        bool FStarted = false;
        std::set<String> FTexts;
    };
    // The rows a column calculation covers, resolved from its arguments.
    struct TColumnRange {
        Integer FromRow = 0;
        Integer ToRow = -1;
        // Rows are real indexes (hidden rows included).
        bool RealIndex = false;
        // Rows out of view count too (the footer's CalculateHiddenRows):
        // also those a filter suppresses.
        bool WithRowsOutOfView = false;
        Double Count() const { return Double(ToRow) - FromRow + 1; }
    };
    // The indexes From .. To that a calculation visits over Count rows or
    // columns: those inside, and one index on each side the range passes
    // (every cell out there reads the same, as an empty cell), with how many
    // indexes each of those two stands for.
    struct TVisitedRange {
        Integer First = 0, Last = -1;
        Double Before = 0, After = 0;
        Double Weight(Integer Index) const {
            return Index == First && Before > 0 ? Before : Index == Last && After > 0 ? After : 1;
        }
    };
    static TVisitedRange VisitedRange(Integer From, Integer To, Integer Count);
    TColumnRange ResolveColumnRange(Integer FromRow, Integer ToRow) const;
    // Adds the numbers (Numbers) or texts (Texts) of the rows of Range that
    // the column calculations take, with the export notifications; cells
    // that are no number are skipped.
    void AccumulateColumn(Integer ACol, const TColumnRange& Range, TCellTotals& Totals, bool Numbers, bool Texts);
    // Whether a column calculation takes row Row (an index of Range's kind).
    bool ColumnCalcTakesRow(Integer ACol, Integer Row, bool RealIndex);
    // The column calculation of one kind (acSUM, acAVG, acMIN, acMAX,
    // acDISTINCT, acSTDDEV; 0 for the others) over a resolved range.
    Double RangeCalc(Integer ACol, const TColumnRange& Range, TColumnCalcType Kind);
    // The rows of Range a calculation counts (the average's divisor): every
    // row, but those a filter suppresses among displayed rows.
    Double RangeRows(const TColumnRange& Range) const;
    // Whether a calculation over Range leaves row Row out whatever its cell.
    bool RangeLeavesOut(const TColumnRange& Range, Integer Row) const {
        return !Range.RealIndex && !Range.WithRowsOutOfView && IsRowOutOfView(Row);
    }
    // A row's number in the range's index space, read unguarded.
    Double ColumnNumber(Integer ACol, Integer Row, bool RealIndex);
    Double SelectionCalc(TCalcType CalcType);
    // Real columns and rows of every cell; every cell must be a number. A
    // column or row stands for as many as its weight in ColWeights or
    // RowWeights names (one in an empty range).
    Double CalcOverCells(const std::vector<Integer>& Cols, const std::vector<Integer>& Rows,
                         TCalcType CalcType, const TVisitedRange& ColWeights,
                         const TVisitedRange& RowWeights);
    // The footer calculation of one column (-1: all); only for a visible
    // footer of style fsFixedLastRow with calculation switched on.
    virtual void DoCalcFooter(Integer ACol);
    // The user's sizing, recorded by the mouse handling before the platform
    // grid changes the width or height: the column and row pressed, the
    // width and height before, and which of the two is being sized.
    Integer FClickedCol = -1;
    Integer FClickedRow = -1;
    Integer FClickedColWidth = 0;
    Integer FClickedRowHeight = 0;
    bool FColSizedByUser = false;
    bool FRowSizedByUser = false;
    // Set while a stretch runs, and cleared while the stretch sets widths.
    bool FColChanging = false;
    bool FColChangeAllowed = true;
    // Whether a column-width change has been handled since the last check.
    bool FColumnsSized = false;
    // The drop-position arrows (made by the input layer); null until then.
    virtual TWinControl* DropArrow(Integer Direction) { (void)Direction; return nullptr; }
    TColor FArrowColor = 0x00FF00;
    // The platform grid's notifications.
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void SizeChanged(Integer OldColCount, Integer OldRowCount) override;
    // Structure operations park rows past the count; the grid frees its
    // records itself.
    bool KeepsRecordsPastCounts() const override { return true; }
    // Each side of the stretch that the notifications share.
    void HandleColWidthsChanged();
    void HandleRowHeightsChanged();
    void HandleSizeChanged(Integer OldColCount, Integer OldRowCount);
    bool FColWidthsInternal = false;
    // A press on a column or row edge that the platform grid will size
    // records the user's sizing; the release forgets an unused record.
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

public:

    // ---- Cell objects ----
    // A cell holds at most one object beside its text (grid/CellGraphic.h).
    // A new object replaces and frees the cell's old one; the text stays.
    TCellGraphic* CreateCellGraphic(Integer ACol, Integer ARow);
    bool RemoveCellGraphic(Integer ACol, Integer ARow);
    bool RemoveCellGraphicOfKind(Integer ACol, Integer ARow, TCellType Kind);
    // Whether the base cell of the cell's merged area holds one of Kinds.
    bool CellTypeIn(Integer ACol, Integer ARow, std::initializer_list<TCellType> Kinds);
    TIntList* GetCellImages(Integer ACol, Integer ARow);
    // A number naming the cell's image (the index, or the identity of a
    // bitmap or icon object); -1 for other kinds.
    Integer GetCellImageIdx(Integer ACol, Integer ARow);
    bool GetImageIdx(Integer ACol, Integer ARow, Integer& Idx);
    void SetImageIdx(Integer ACol, Integer ARow, Integer Idx);
    TCustomImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TCustomImageList* Value);
    TPictureContainer* PictureContainer() const { return FPictureContainer; }
    void SetPictureContainer(TPictureContainer* Value);
    // The grid's own object answered as the row check box of column 0.
    TCellGraphic* RowCheckBoxObject() const { return FRowCheckBox.get(); }
    bool IsSortIndicatorCell(Integer ACol, Integer ARow);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    // ---- Check boxes and radio buttons ----
    void AddCheckBox(Integer ACol, Integer ARow, bool State, bool Data);
    void AddCheckBox(Integer ACol, Integer ARow, TCheckBoxState State);
    void AddTriStateCheckBoxColumn(Integer ACol, TCheckBoxState State);
    void AddCheckBoxColumn(Integer ACol, bool DefaultState = false, bool DataCheckBox = false);
    void RemoveCheckBox(Integer ACol, Integer ARow);
    void RemoveCheckBoxColumn(Integer ACol);
    void AddRadioButton(Integer ACol, Integer ARow, bool State = false);
    void AddRadioButtonGroup(Integer ACol, Integer ARow, TRadioButtonGroup Group, bool State = false);
    void AddRadioButtonColumn(Integer ACol);
    void AddRadioButtonGroupColumn(Integer ACol);
    void RemoveRadioButton(Integer ACol, Integer ARow);
    void RemoveRadioButtonColumn(Integer ACol);
    bool HasCheckBox(Integer ACol, Integer ARow);
    bool HasDataCheckBox(Integer ACol, Integer ARow);
    bool HasDataCheckBoxColumn(Integer ACol);
    bool HasDataGraphic(Integer ACol, Integer ARow);
    bool IsControlCell(Integer ACol, Integer ARow);
    bool HasRadioButton(Integer ACol, Integer ARow);
    bool HasRadioButtonGroup(Integer ACol, Integer ARow, TRadioButtonGroup Group);
    bool IsRadioButtonChecked(Integer ACol, Integer ARow);
    Integer GetRadioButtonColumnIndex(Integer ACol);
    bool IsInCheckBox(Integer ACol, Integer ARow, Integer XPos, Integer YPos);
    static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
    // State by real row once the grid has hidden rows; a three-state box
    // answers True exactly when it is checked.
    bool GetCheckBoxState(Integer ACol, Integer ARow, bool& State);
    bool GetCheckBoxState(Integer ACol, Integer ARow, TCheckBoxState& State);
    bool IsChecked(Integer ACol, Integer ARow);
    bool SetCheckBoxState(Integer ACol, Integer ARow, bool State);
    bool SetCheckBoxState(Integer ACol, Integer ARow, TCheckBoxState State);
    bool ApplyCheckBoxState(Integer ACol, Integer ARow, bool Value);
    void CheckAll(Integer ACol);
    void UnCheckAll(Integer ACol);
    bool ToggleCheckBox(Integer ACol, Integer ARow) { return DoToggleCheckBox(ACol, ARow, false); }
    bool ToggleRadioButton(Integer ACol, Integer ARow) { return DoToggleRadioButton(ACol, ARow, false); }
    bool CycleRadio(Integer ACol, Integer ARow, bool Click);
    bool SetRadioButtonState(Integer ACol, Integer ARow, bool State);
    void SetRadioButtonRowIndex(Integer ARow, Integer Index);
    void SetRadioButtonColumnIndex(Integer ACol, Integer Index);
    // Narrowed-down state: check-box states live in the objects only.
    bool NarrowDownActive() const { return FNarrowDownActive; }
    void SetNarrowDownActive(bool Value) { FNarrowDownActive = Value; }

    // ---- Cell decorations ----
    // One family per kind: an add operation gives the cell a new object of
    // the kind (the old one goes); a create operation also makes an empty
    // owned object (bitmap, picture, icon, item list) and hands it back for
    // the caller to fill; objects handed to an add operation stay the
    // caller's. A remove operation removes the object only when it is of its
    // kind; has-queries look at the base cell of a merged area.
    void AddBitmap(Integer ACol, Integer ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitmap(Integer ACol, Integer ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
    bool HasBitmap(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctBitmap}); }
    TBitmap* GetBitmap(Integer ACol, Integer ARow);
    void RemoveBitmap(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctBitmap); }
    void AddPicture(Integer ACol, Integer ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode,
                    Integer Padding, TCellHAlign hal, TCellVAlign val);
    TPicture* CreatePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode, Integer Padding,
                            TCellHAlign hal, TCellVAlign val);
    bool HasPicture(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctPicture}); }
    TPicture* GetPicture(Integer ACol, Integer ARow);
    void RemovePicture(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctPicture); }
    void AddFilePicture(Integer ACol, Integer ARow, TFilePicture* AFilePicture, bool Transparent,
                        TStretchMode StretchMode, Integer Padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture* CreateFilePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode,
                                    Integer Padding, TCellHAlign hal, TCellVAlign val);
    bool HasFilePicture(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctFilePicture}); }
    TFilePicture* GetFilePicture(Integer ACol, Integer ARow);
    void RemoveFilePicture(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctFilePicture); }
    void AddIcon(Integer ACol, Integer ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
    TIcon* CreateIcon(Integer ACol, Integer ARow, TCellHAlign hal, TCellVAlign val);
    void RemoveIcon(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctIcon); }
    // The image-list kinds need GridImages, the data picture PictureContainer:
    // without them they do nothing.
    void AddImageIdx(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val);
    void RemoveImageIdx(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctImageList); }
    // An empty cell text becomes the index.
    void AddDataImage(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val);
    // The cell text (the index) is emptied only when a data image went.
    void RemoveDataImage(Integer ACol, Integer ARow);
    bool HasDataImage(Integer ACol, Integer ARow);
    // An empty cell text becomes the picture's name.
    void AddDataPicture(Integer ACol, Integer ARow, const String& AName, TCellHAlign hal, TCellVAlign val);
    // The cell text (the name) is emptied only when a data picture went.
    void RemoveDataPicture(Integer ACol, Integer ARow);
    bool HasDataPicture(Integer ACol, Integer ARow);
    // Images side by side (Dir = 0) or stacked; the owned index list
    // repaints the cell when it changes.
    void AddMultiImage(Integer ACol, Integer ARow, Integer Dir, TCellHAlign hal, TCellVAlign val);
    void RemoveMultiImage(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctImages); }
    // Progress bars: colours in CellBitmapColor (bar) and CellIconColor
    // (background), text colours in CellIndex and CellAngle with CellBoolean
    // set, minimum and maximum in CellErrFrom / CellErrLen (0 .. 100).
    void AddProgress(Integer ACol, Integer ARow, TColor FGColor, TColor BKColor);
    void AddProgressEx(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                       TColor BKTextColor);
    // Fmt is the format of the value shown, Scale its factor (CellValue).
    void AddProgressFormatted(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const String& Fmt, Integer Min, Integer Max, Double Scale);
    bool HasProgress(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctProgress}); }
    void RemoveProgress(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctProgress); }
    void AddKelProgress(Integer ACol, Integer ARow, Integer Min, Integer Max);
    void RemoveKelProgress(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctXPProgress); }
    // The pie's colour in CellErrFrom, its value in CellAngle.
    void AddProgressPie(Integer ACol, Integer ARow, TColor Color, Integer Value);
    void SetProgressPie(Integer ACol, Integer ARow, Integer Value);
    void RemoveProgressPie(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctProgressPie); }
    // Colours below and above zero in CellBitmapColor / CellIconColor.
    void AddRangeIndicator(Integer ACol, Integer ARow, Integer Range, TColor NegColor, TColor PosColor,
                           bool ShowValue);
    void RemoveRangeIndicator(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctRangeIndicator); }
    // Fill colour in CellIndex, line colour in CellBitmapColor.
    void AddShape(Integer ACol, Integer ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                  TCellVAlign val);
    bool HasShape(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctShape}); }
    void RemoveShape(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctShape); }
    void SetShapeColor(Integer ACol, Integer ARow, TColor FillColor);
    // clNone for a cell without shape.
    TColor GetShapeColor(Integer ACol, Integer ARow);
    // Fill colour in CellIndex, empty colour in CellBitmapColor.
    void AddRating(Integer ACol, Integer ARow, Integer Scale, TColor FillColor, TColor EmptyColor);
    bool HasRating(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctRating}); }
    void RemoveRating(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctRating); }
    // An in-cell scroll bar: page size CellAngle, range CellErrFrom,
    // position CellIndex. With AutoRange the page is the row's height and the
    // range the text's height, kept whenever the text changes.
    void AddScrollBar(Integer ACol, Integer ARow, bool AutoRange);
    bool HasScrollBar(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctScrollbar}); }
    void RemoveScrollBar(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctScrollbar); }
    bool HasAutoRangeScrollBar(Integer ACol, Integer ARow);
    void SetScrollPosition(Integer ACol, Integer ARow, Integer Pos);
    // -1 without scroll bar.
    Integer GetScrollPosition(Integer ACol, Integer ARow);
    void SetScrollProp(Integer ACol, Integer ARow, TScrollProp Value);
    // (-1, -1) without scroll bar.
    TScrollProp GetScrollProp(Integer ACol, Integer ARow);
    void AddButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption, TCellHAlign hal,
                   TCellVAlign val);
    void AddBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption, TBitmap* Glyph,
                      TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                             TCellHAlign hal, TCellVAlign val);
    bool HasButton(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctButton, ctBitButton, ctVirtButton}); }
    void RemoveButton(Integer ACol, Integer ARow);
    void RemoveBitButton(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctBitButton); }
    void RemoveAllButtons();
    // By displayed column.
    void SetButtonText(Integer ACol, Integer ARow, const String& Caption);
    String GetButtonText(Integer ACol, Integer ARow);
    void PushButton(Integer ACol, Integer ARow, bool Push);
    // Expanded height in CellAngle, the row's height now in CellIndex, the
    // state in CellVar.
    void AddExpand(Integer ACol, Integer ARow, Integer ExpandedHeight);
    bool HasExpand(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctExpand}); }
    void RemoveExpand(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctExpand); }
    // The new state; the caller sets the row's height from GetExpandHeight.
    bool ToggleExpand(Integer ACol, Integer ARow);
    bool GetExpandState(Integer ACol, Integer ARow);
    Integer GetExpandHeight(Integer ACol, Integer ARow, bool Expanded);
    // A radio list: items side by side when DirRadio is not 0.
    void AddRadio(Integer ACol, Integer ARow, Integer DirRadio, Integer IdxRadio, TStrings* sl);
    TStrings* CreateRadio(Integer ACol, Integer ARow, Integer DirRadio, Integer IdxRadio);
    bool IsRadio(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctRadio}); }
    void RemoveRadio(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctRadio); }
    TStrings* GetRadioStrings(Integer ACol, Integer ARow);
    bool GetRadioIdx(Integer ACol, Integer ARow, Integer& IdxRadio);
    // -1 also empties the cell text.
    bool SetRadioIdx(Integer ACol, Integer ARow, Integer IdxRadio);
    void AddInterfacedCell(Integer ACol, Integer ARow, TObject* AObject);
    TObject* GetInterfacedCell(Integer ACol, Integer ARow);
    void RemoveInterfacedCell(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctInterface); }
    void AddRotated(Integer ACol, Integer ARow, Integer AAngle, const String& s);
    // The cell's object, of any kind (what it owned is freed), or a new one
    // becomes rotated text.
    void SetRotated(Integer ACol, Integer ARow, Integer AAngle);
    bool IsRotated(Integer ACol, Integer ARow, Integer& aAngle);
    void RemoveRotated(Integer ACol, Integer ARow) { RemoveCellGraphicOfKind(ACol, ARow, ctRotated); }
    // Balloons: a check box, icon or radio button carries one in its own
    // field (its kind's fields stay); another kind gets none; a cell without
    // object gets a ctBalloon object.
    void AddBalloon(Integer ACol, Integer ARow, const String& Title, const String& Text, TBalloonIcon Icon);
    void RemoveBalloon(Integer ACol, Integer ARow);
    // A ctBalloon object only (carried balloons do not count).
    bool HasBalloon(Integer ACol, Integer ARow) { return CellTypeIn(ACol, ARow, {ctBalloon}); }
    bool IsBalloon(Integer ACol, Integer ARow, String& Title, String& Text, TBalloonIcon& Icon);
    // Comments go into the cell's object (a ctNone object when it has none).
    void AddComment(Integer ACol, Integer ARow, const String& Comment);
    void AddColorComment(Integer ACol, Integer ARow, const String& Comment, TColor Color);
    String GetComment(Integer ACol, Integer ARow);
    void SetComment(Integer ACol, Integer ARow, const String& Value);
    String CellComment(Integer ACol, Integer ARow) { return GetComment(ACol, ARow); }
    void SetCellComment(Integer ACol, Integer ARow, const String& Value) { SetComment(ACol, ARow, Value); }
    // A picture's CellText counts as its comment.
    bool IsComment(Integer ACol, Integer ARow, String& Comment);
    void RemoveComment(Integer ACol, Integer ARow);
    void RemoveAllComments();
    // A marker (the stretch of text the painter underlines) goes into the
    // cell's object, in fields of its own (a ctEmpty object when the cell
    // has none).
    void AddMarker(Integer ACol, Integer ARow, Integer ErrPos, Integer ErrLen);
    void RemoveMarker(Integer ACol, Integer ARow);
    void RemoveAllMarkers();
    void GetMarker(Integer ACol, Integer ARow, Integer& ErrPos, Integer& ErrLen);
    // Placement for the mouse code (displayed columns): the 11 x 11 box of an
    // expand button at the cell's top right, and where the painter drew the
    // cell's object (CellValue: y << 16 | x; CellIndex: h << 16 | w). Empty
    // rectangles without such an object.
    TRect GetExpandRect(Integer ACol, Integer ARow);
    TRect GetCellGraphicRect(Integer ACol, Integer ARow);
    // The panel at the grid's bottom (made by CreateFooterPanel).
    TFooterPanel* FooterPanel() const { return FFooterPanel; }
    // Makes the painted scroll controls ScrollBars asks for, when missing.
    void CreateScrollControls();
    // Frees the painted scroll controls there are.
    void FreeScrollControls();
    TScrollControl* VScrollControl() const { return FVScrollControl; }
    TScrollControl* HScrollControl() const { return FHScrollControl; }

private:
    TFooterPanel* FFooterPanel = nullptr;
    TScrollControl* FVScrollControl = nullptr;
    TScrollControl* FHScrollControl = nullptr;
    // The cell's object, or a new one of Kind when it has none.
    TCellGraphic* ObjectOrNew(Integer ACol, Integer ARow, TCellType Kind);
    // The base cell's object when it is of Kind.
    TCellGraphic* BaseObjectOf(Integer ACol, Integer ARow, TCellType Kind);
    // Removes an object of Kind and empties the text only when it did.
    void RemoveDataKind(Integer ACol, Integer ARow, TCellType Kind);

public:

    // ---- Cell accessors ----
    // Per-cell settings (real column, displayed row); readers answer the
    // default without creating a record (WordWraps creates one).
    TColor Colors(Integer ACol, Integer ARow) const;
    void SetColors(Integer ACol, Integer ARow, TColor Value);
    TColor ColorsTo(Integer ACol, Integer ARow) const;
    void SetColorsTo(Integer ACol, Integer ARow, TColor Value);
    TColor FontColors(Integer ACol, Integer ARow) const;
    void SetFontColors(Integer ACol, Integer ARow, TColor Value);
    TFontStyles FontStyles(Integer ACol, Integer ARow) const;
    void SetFontStyles(Integer ACol, Integer ARow, TFontStyles Value);
    String FontNames(Integer ACol, Integer ARow) const;
    void SetFontNames(Integer ACol, Integer ARow, const String& Value);
    // Points, by the DPI scale.
    Integer FontSizes(Integer ACol, Integer ARow) const;
    void SetFontSizes(Integer ACol, Integer ARow, Integer Value);
    void SetCellFont(Integer ACol, Integer ARow, const TFont* Value);
    TAlignment Alignments(Integer ACol, Integer ARow) const;
    void SetAlignments(Integer ACol, Integer ARow, TAlignment Value);
    bool ReadOnly(Integer ACol, Integer ARow) const;
    void SetReadOnly(Integer ACol, Integer ARow, bool Value);
    bool WordWraps(Integer ACol, Integer ARow);
    void SetWordWraps(Integer ACol, Integer ARow, bool Value);
    // Row-wide colours; clNone resets only that colour.
    void SetRowColor(Integer ARow, TColor Value);
    void SetRowColorTo(Integer ARow, TColor Value);
    void SetRowFontColor(Integer ARow, TColor Value);
    String AllGridCells(Integer ACol, Integer ARow);
    void SetAllGridCells(Integer ACol, Integer ARow, const String& Value);
    // By displayed column.
    String RealCells(Integer ACol, Integer ARow);
    void SetRealCells(Integer ACol, Integer ARow, const String& Value);
    // By real column: a hidden column's remembered width.
    Integer AllColWidths(Integer ACol) const;
    void SetAllColWidths(Integer ACol, Integer Value);
    // The grid's rich edit for conversions, made on first use.
    TRichEdit* RichEdit();
    void CellToRich(Integer ACol, Integer ARow, TCustomRichEdit* Richeditor);
    void RichToCell(Integer ACol, Integer ARow, TCustomRichEdit* Richeditor);
    String RichToString(TCustomRichEdit* Richeditor);
    // Rich text gives its plain text, markup its text without tags.
    String GetStrippedCell(Integer ACol, Integer ARow);
    bool HasHyperlink(Integer ACol, Integer ARow);
    // The cell's text holds a form control tag of the markup.
    bool HasHTMLForm(Integer ACol, Integer ARow);
    // The first address in the cell, in its own case.
    String GetHyperlink(Integer ACol, Integer ARow);
    bool GetHyperlinkDetails(Integer ACol, Integer ARow, String& URL, String& Text);
    // Objects by real row: a hidden row's stored record's user object.
    TObject* AllObjects(Integer ACol, Integer ARow);
    void SetAllObjects(Integer ACol, Integer ARow, TObject* Value);
    // By a column's initial index, before any column moves.
    String OriginalCells(Integer ACol, Integer ARow);
    void SetOriginalCells(Integer ACol, Integer ARow, const String& Value);
    // By a row's position before the last sort.
    String UnSortedCells(Integer ACol, Integer ARow);
    void SetUnSortedCells(Integer ACol, Integer ARow, const String& Value);
    // The row now at a position before the sort (the sort's cross-reference
    // count when the reference holds it nowhere).
    Integer UnSortedRowIndex(Integer ARow) const;
    // The CR-separated lines of the cell's text.
    Integer LinesInCell(Integer ACol, Integer ARow);
    TCellGradientDirection Gradients(Integer ACol, Integer ARow) const;
    void SetGradients(Integer ACol, Integer ARow, TCellGradientDirection Value);
    // A control placed in a cell (real column, displayed row): parented to
    // the grid and laid over the cell; nil takes it out again.
    TControl* CellControls(Integer ACol, Integer ARow) const;
    void SetCellControls(Integer ACol, Integer ARow, TControl* AControl);
    Integer NumCellControls() const { return FNumCellControls; }
    // The current cell is the base cell of the merged area at (RealCol, Row).
    // Read with VirtualEdit, it is the displayed text (GetCurrentCellValue),
    // else the stored one.
    String CurrentCell() { return ReadCurrentCell(); }
    void SetCurrentCell(const String& Value) { WriteCurrentCell(Value); }
    bool VirtualEdit() const { return FVirtualEdit; }
    void SetVirtualEdit(bool Value) { FVirtualEdit = Value; }
    // Repaints the header cells of two cells (the old and the new current
    // cell).
    void RepaintActiveHeaders(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    // The wheel-pan glyph, drawn at the pan position: arrows for IntelliPan
    // (up and down, left and right, or all four), 32 x 32 on white; ipNone
    // gives an empty bitmap.
    static std::unique_ptr<TBitmap> PanGlyph(TIntelliPan Mode);
    TPoint PanPosition() const { return FPanPosition; }
    void SetPanPosition(TPoint Value) { FPanPosition = Value; }
    void DrawPanGlyph();
    void ErasePanGlyph();
    // Sizing of fixed cells may be refused per column or row.
    TColumnSizeEvent OnColumnSize;
    TRowSizeEvent OnRowSize;
    // Told at every move while a column (row) is sized.
    TColumnSizingEvent OnColumnSizing;
    TRowSizingEvent OnRowSizing;

    // The platform grid's edit-text path: covered cells edit their base
    // cell, columns are displayed ones; the text is read without markup
    // unless EditWithTags is on.
    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;

protected:
    void CalcSizingState(Integer X, Integer Y, TGridState& State, Integer& Index, Integer& SizingPos,
                         Integer& SizingOfs) override;
    virtual void DoRowSize(Integer ARow, bool& Allow);

private:
    Integer FNumCellControls = 0;
    TPoint FPanPosition{0, 0};

public:

    // ---- Auto-size, numbering, swaps ----
    // The row exchange of the sort (SortSwapRows) counts its calls here and
    // carries SortRow along; neither is reset by the exchange.
    Integer Swaps() const { return FSwaps; }
    Integer SortRow() const { return FSortRow; }
    void SetSortRow(Integer Value) { FSortRow = Value; }
    // Per row position, the row's index before the sort (the sort fills it).
    TIntList* SortRowXRef() const { return FSortRowXRef.get(); }

private:
    Integer FSwaps = 0;
    Integer FSortRow = -1;
    // Exchanges two entries of a flag list, growing it with Fill.
    static void SwapListEntries(TIntList* List, Integer A, Integer B, Integer Fill);

public:
    // Settings read by the sizing and numbering operations. Automatic widths
    // and heights are held within the Min/Max limits (ApplyMinMaxSize);
    // SizeGrowOnly never lets column sizing or content sizing of rows shrink
    // a column or a row.
    bool SizeGrowOnly() const { return FSizeGrowOnly; }
    void SetSizeGrowOnly(bool Value) { FSizeGrowOnly = Value; }
    Integer MinColWidth() const { return FMinColWidth; }
    void SetMinColWidth(Integer Value) { FMinColWidth = Value; }
    Integer MaxColWidth() const { return FMaxColWidth; }
    void SetMaxColWidth(Integer Value) { FMaxColWidth = Value; }
    Integer MinRowHeight() const { return FMinRowHeight; }
    void SetMinRowHeight(Integer Value) { FMinRowHeight = Value; }
    Integer MaxRowHeight() const { return FMaxRowHeight; }
    void SetMaxRowHeight(Integer Value) { FMaxRowHeight = Value; }
    // The text padding counts once (top and left only) instead of twice.
    bool XYOffsetTopLeftOnly() const { return FXYOffsetTopLeftOnly; }
    void SetXYOffsetTopLeftOnly(bool Value) { FXYOffsetTopLeftOnly = Value; }
    // Numbering leaves out AutoNumberStart leading cells, adds
    // AutoNumberOffset to every number and with sdDescending counts down.
    Integer AutoNumberStart() const { return FAutoNumberStart; }
    void SetAutoNumberStart(Integer Value) { FAutoNumberStart = Value; }
    Integer AutoNumberOffset() const { return FAutoNumberOffset; }
    void SetAutoNumberOffset(Integer Value) { FAutoNumberOffset = Value; }
    TSortDirection AutoNumberDirection() const { return FAutoNumberDirection; }
    void SetAutoNumberDirection(TSortDirection Value) { FAutoNumberDirection = Value; }
    // SelectedText quotes a multi-line cell as a spreadsheet does.
    bool ExcelClipboardFormat() const { return FExcelClipboardFormat; }
    void SetExcelClipboardFormat(bool Value) { FExcelClipboardFormat = Value; }

    // Every column and row grows to its largest cell (rows never shrink);
    // runs inside the update lock.
    void AutoSizeCells(bool DoFixedCells, Integer PaddingX, Integer PaddingY);
    // Each column (fixed ones only with DoFixedCols) sized to its content,
    // then widened by Padding; the Grow forms never shrink a column.
    void AutoSizeColumns(bool DoFixedCols, Integer Padding);
    void AutoGrowColumns(bool DoFixedCols, Integer Padding);
    void AutoSizeCol(Integer ACol, Integer Padding);
    void AutoGrowCol(Integer ACol, Integer Padding);
    // Rows by content with word wrap, else by their line count; progress
    // goes to ExportNotification.
    void AutoSizeRows(bool DoFixedRows, Integer Padding);
    void AutoSizeRow(Integer ARow, Integer Padding);
    // Scales the columns to fill the control's width.
    void AutoFitColumns(bool DoFixedCells);
    // The client width (height) becomes the sum of the column widths (row
    // heights); SizeToCells does both with the scroll bars off meanwhile.
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    // Numbers the normal cells of a column (row) through Ints.
    void AutoNumberCol(Integer ACol);
    void AutoNumberRow(Integer ARow);
    // Exchange two displayed columns (cells with their objects, widths, the
    // sort column, cell controls) or two rows (cells of every column,
    // heights, cell controls, and the selection, modified and disabled flags,
    // which belong to the rows' records). Fixed columns and rows (the footer
    // rows too) never change places.
    void SwapColumns(Integer ACol1, Integer ACol2);
    void SwapRows(Integer ARow1, Integer ARow2);
    // The disjunct cells of the rectangle, the current cell, or the
    // selection rectangle.
    void SelectCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    // Cells joined by TAB, rows by CR LF.
    String SelectedText();
    bool IsSelected(Integer ACol, Integer ARow);
    // One column's width from its widest measured cell (ColumnSize.Rows
    // picks the rows), one row's height from its highest cell, and a row's
    // height from a number of text lines.
    void SizeColumnToContent(Integer ACol, bool GrowOnly);
    void SizeRowToContent(Integer ARow, bool GrowOnly, Integer HeightReserve);
    void SizeRowToLines(Integer ARow, Integer Lines, Integer Padding);

private:
    // The canvas takes the cell's font and colours as for painting.
    void SetUpMeasuredCell(Integer ACol, Integer ARow, bool IsFixed);
    // Two rows change places in the row store, with their heights.
    void ExchangeStoreRows(Integer ARow1, Integer ARow2);
    bool FSizeGrowOnly = false;
    Integer FMinColWidth = 0;
    Integer FMaxColWidth = 0;
    Integer FMinRowHeight = 0;
    Integer FMaxRowHeight = 0;
    bool FXYOffsetTopLeftOnly = false;
    Integer FAutoNumberStart = 0;
    Integer FAutoNumberOffset = 0;
    TSortDirection FAutoNumberDirection = sdAscending;
    bool FExcelClipboardFormat = false;

public:

    TCheckBoxCanToggleEvent OnCheckBoxCanToggle;
    TCheckBoxClickEvent OnCheckBoxChange;
    TRatingChangeEvent OnRatingChange;
    TColorSelectEvent OnColorSelect;
    TImageSelectEvent OnImageSelect;
    TCanAddRowEvent OnCanAddRow;
    TCanAddColEvent OnCanAddCol;
    TCanInsertRowEvent OnCanInsertRow;
    TProgressColorEvent OnProgressColor;

protected:
    // ---- Cell objects: protected part ----
    // The row selection the row check box of displayed row ARow shows: the
    // row's own flag, however RowSelect numbers the rows.
    bool RowCheckSelected(Integer ARow) { return DisplayedRowSelect(ARow); }
    void SetRowCheckSelected(Integer ARow, bool Value) { SetDisplayedRowSelect(ARow, Value); }
    // The same by real row: a hidden row answers its own flag, and takes one
    // while the selection is persistent (False: the row cannot be selected).
    bool RowCheckSelectedOfReal(Integer Real);
    bool SetRowCheckSelectedOfReal(Integer Real, bool Value);
    // The cell's object found for a state operation (real row with hidden rows).
    TCellGraphic* StateObject(Integer ACol, Integer ARow);
    String OwnCellText(Integer ACol, Integer ARow);
    void SetOwnCellText(Integer ACol, Integer ARow, const String& Value);
    String StateText(Integer ACol, Integer ARow);
    void SetStateText(Integer ACol, Integer ARow, const String& Value);
    void CheckCellInGrid(Integer ACol, Integer ARow);
    TCellVAlign NewControlVAlign() const;
    Integer StartRowOfColumnOps() const;
    TPoint TextSizeOf(TCanvas* ACanvas, const String& Text) const;

private:
    // A change of a box in the open check step: TextRow is the row its
    // check texts are asked for.
    struct TCheckChange {
        Integer Col, Row, TextRow;
        TCheckBoxState Old, New;
    };
    std::vector<TCheckChange> FCheckChanges;
    Integer FCheckSteps = 0;
    // Registers the changes of the closing outermost check step.
    void RegisterCheckStep();
    std::unique_ptr<TCellGraphic> FRowCheckBox;
    TCustomImageList* FGridImages = nullptr;
    TPictureContainer* FPictureContainer = nullptr;
    bool FModified = false;
    bool FNarrowDownActive = false;
    // The hidden-row entry of a real row, null for a displayed row.
    TGridItem* HiddenEntryOf(Integer RealRow) const;
    // Writes the text of a hidden row's cell (a column the entry holds) as
    // the cell's own: a text it held aside as its merge's first cell goes.
    void WriteParkedCell(TGridItem* Entry, Integer ACol, const String& Value);
    // Shows a hidden first cell's new text in the displayed cell that
    // stands in for it, when one does.
    void ShowTextInStandIn(Integer Tag, const String& Value);
    void CellSettingChanged(Integer ACol, Integer ARow);
    void ApplyRowColor(Integer ARow, TColor Value, Integer Which);
    Integer CanvasPixelsPerInch() const;
    TRichEdit* FRichEdit = nullptr;
    bool FVirtualEdit = false;

public:

    // ---- Sorting ----
    // A sort reorders the normal rows (below the fixed rows, above the
    // fixed footers and a visible floating footer; hidden rows stay where
    // they are). It reads each compared cell once into a key, orders the
    // rows by a stable merge sort of those keys, giving the order
    // CompareCells gives (rows that compare equal keep their order), and
    // then moves the rows as one permutation, with the sort cross-reference,
    // enabled and modified flags, heights, the disjunct row selection (with
    // Navigation MoveRowOnSort) and SortRow following. The row count never
    // changes, and whatever the compare events answer the sort ends and
    // keeps every row. An exception from an event leaves the rows unchanged.
    //
    // The column is the sort settings' Column, the direction theirs; with
    // Full, rows equal in it are ordered by the next columns up to the last
    // (hidden columns included). Nothing when Column is negative.
    // SortIndexes is cleared.
    // (QSort, QSortIndexed, QSortGroup, QSortGroupIndexed and QUnSort are
    // declared with the public virtual operations. QUnSort restores the
    // order the cross-reference holds and answers True; it does nothing and
    // answers False while the grid has nodes, once rows were inserted,
    // removed or moved since the cross-reference started, as it would put
    // other rows in their places, and while rows are hidden. Rows hidden and
    // shown again, by HideRows or a filter, keep their places in it: once
    // they are all back it answers True and restores the whole order.)
    // Column (through the settings' setter) and direction, QSort, and the
    // cell controls placed again.
    void Sort(Integer Column, TSortDirection Direction);
    // With more than one row: Column := Col and QSort.
    void SortByColumn(Integer Col);
    // Sorts rows Left .. Right only (narrowed to the normal rows), on Col
    // (then the next columns with Full) or on SortIndexes, in the settings'
    // direction, without the current-row handling and cross-reference start
    // of QSort. QuickSortIndexed does nothing when SortIndexes is empty.
    void QuickSort(Integer Col, Integer Left, Integer Right);
    void QuickSortIndexed(Integer Left, Integer Right);
    // Compares two rows from column Col on (column by column while equal)
    // in the direction of the last sort; when ARow1 belongs after ARow2 the
    // two rows are exchanged (SortSwapRows) and the answer is True. False,
    // and nothing moves, when either is a header or footer row.
    bool SortLine(Integer Col, Integer ARow1, Integer ARow2);
    // The cross-reference becomes 0 .. RowCount - 1: the order QUnSort
    // restores. A sort starts it when the rows changed since.
    void InitSortXRef();
    // (SortRowXRef, SortRow and Swaps: with the row exchange.)
    // From the displayed texts of the first two normal rows.
    TColumnType ColumnType(Integer Col);
    // Cell comparisons counted over the grid's life; a sort's row moves
    // count in Swaps.
    Integer Compares() const { return FCompares; }
    // 1 when the last sort ran ascending, -1 descending.
    Integer SortDir() const { return FSortDir; }
    // Milliseconds of the last sort a header click started.
    Integer SortTime() const { return FSortTime; }
    void SetSortTime(Integer Value) { FSortTime = Value; }
    // ssCustom: the handler sets Res (negative, 0, positive) for two texts.
    TCustomCompareEvent OnCustomCompare;
    // ssRaw: the handler sets Res for two displayed rows of a column.
    TRawCompareEvent OnRawCompare;
    // The sort settings reach the grid through these.
    Integer SortFixedRows() const override { return FixedRows(); }
    TSortIndexList* SortIndexList() override { return FSortIndexes.get(); }
    void SortOnColumn() override { QSort(); }
    void SortOnIndexes() override { QSortIndexed(); }

protected:
    // -1, 0 or 1: whether cell (ACol, ARow1) sorts before, with or after
    // (ACol, ARow2); Direction places blanks with IgnoreBlanks.
    Integer CompareCells(Integer ACol, Integer ARow1, TSortDirection Direction, Integer ARow2);
    // The comparison plan of a column: its style after the format event.
    TSortColumn SortColumnOf(Integer ACol);
    void ReadSortKey(const TSortColumn& Column, Integer ARow, TSortKey& Key);
    Integer CompareSortKeys(const TSortColumn& Column, const TSortKey& Key1, const TSortKey& Key2,
                            TSortDirection Direction);
    // The new order of rows First .. Last (entry i: the offset of the row
    // that goes to First + i) on the columns of Plan: with Indexed each
    // column in its own direction, else all in Direction (SortDirValue 1 or
    // -1); with Full later columns break ties.
    std::vector<Integer> SortOrder(Integer First, Integer Last, std::vector<TSortColumn> Plan, bool Indexed,
                                   TSortDirection Direction, Integer SortDirValue);
    // The same over the listed displayed rows: entry i is the index in Rows
    // of the row that goes i-th.
    std::vector<Integer> SortOrderOf(const std::vector<Integer>& Rows, const std::vector<TSortColumn>& Plan,
                                     bool Indexed, TSortDirection Direction, Integer SortDirValue);
    // Moves rows First .. First + Order.size() - 1 by Order with what
    // follows them; with SingleColumn only the sort column's cells move.
    // MoveRealRowState off leaves the row flags and column 0 (see
    // PutColumn0Back) to the caller, which moves them over the real rows.
    void ApplyRowOrder(Integer First, const std::vector<Integer>& Order, bool MoveRealRowState = true);
    // With SortSettings.NormalCellsOnly and fixed columns, after the rows
    // Reals (real rows, ascending) moved by Order: column 0 keeps its texts
    // and cell records in their places, but for what is each row's own (its
    // node level and node or summary mark), which stays with the row.
    void PutColumn0Back(const std::vector<Integer>& Reals, const std::vector<Integer>& Order);
    // The column whose cells a single-column sort moves: the one the sort
    // in progress was given (QuickSort's and SortLine's Col, the settings'
    // Column for QSort, the first sort index for the indexed sorts); outside
    // a sort the column last sorted.
    Integer SingleSortColumn() const;
    // The first column a sort orders by: the settings' Column, or with
    // Indexed the first sort index's (-1 without one).
    Integer FirstSortColumn(bool Indexed) const;
    Integer FSingleSortColumn = -1;
    // The new order of the real rows From .. To - 1 of a tree (the normal
    // rows, hidden ones among them): on every level the rows and nodes are
    // units, each node's rows under it, ordered in turn. The units whose
    // head takes part (TakesPart, by real row) and is displayed are put in
    // the order OrderHeads gives their displayed head rows (entry i: the
    // index of the head that goes i-th); every other unit keeps its place
    // after the unit before it on its level (first on its level when none
    // is), so no row leaves the node it belongs to. Entry i is the old real
    // row of the row that goes to From + i.
    using TTakesPart = std::function<bool(Integer Real)>;
    using THeadOrder = std::function<std::vector<Integer>(const std::vector<Integer>& Heads)>;
    std::vector<Integer> TreeSortOrder(Integer From, Integer To, const TTakesPart& TakesPart,
                                       const THeadOrder& OrderHeads);
    // The head order of a sort on the columns of Plan.
    THeadOrder SortedHeads(const std::vector<TSortColumn>& Plan, bool Indexed, TSortDirection Direction);
    // Moves the real rows From .. From + RealOrder.size() - 1 by RealOrder:
    // displayed rows with their cells, hidden ones with their parked entries,
    // the row flags with both.
    void ApplyTreeOrder(Integer From, const std::vector<Integer>& RealOrder);
    // Orders the real rows From .. To - 1 of a tree (TreeSortOrder) and
    // moves them (ApplyTreeOrder), while the rows under contracted nodes are
    // in the grid: UnderNodes (their real rows, ascending) follows them to
    // their new places. Answers the order.
    std::vector<Integer> SortTreeRows(Integer From, Integer To, const TTakesPart& TakesPart,
                                      const THeadOrder& OrderHeads, std::vector<Integer>& UnderNodes);
    // The normal rows in real terms, From .. To - 1: from the row after the
    // last fixed row to the first footer row, the hidden rows among them.
    std::pair<Integer, Integer> NormalRealRows() const;
    // The same for columns: from the column after the last fixed one to the
    // first fixed right column.
    std::pair<Integer, Integer> NormalRealColumns() const;
    // HideColumnSet for any column, a fixed one too: for the layouts the
    // grid restores (a saved order or column state, a grouping's column
    // back), which put hidden columns in the places they had.
    void HideRealColumns(std::vector<Integer> RealCols);
    // SortLine over a tree: the units of the two displayed rows change
    // places when they are siblings. True when they did.
    bool ExchangeTreeUnits(Integer ARow1, Integer ARow2);
    // The range sort of QuickSort and QuickSortIndexed over displayed rows
    // Left .. Right. In a tree the units whose heads lie in the range are
    // ordered among their siblings: a range that starts among a node's
    // children orders those children under it and the units after the node
    // on their own level; every node keeps its rows under it, however its
    // contraction keeps them out of view.
    void SortRowRange(Integer Left, Integer Right, std::vector<TSortColumn> Plan, bool Indexed,
                      TSortDirection Direction, Integer SortDirValue);
    // The plans of the single-column and the indexed sort.
    std::vector<TSortColumn> ColumnSortPlan(Integer Col);
    // Every column the sort would order on (the settings' Column, or each
    // entry of SortIndexes) is one of the grid's columns.
    bool SortColumnsInGrid(bool Indexed) const;
    std::vector<TSortColumn> IndexedSortPlan();
    // The first of the footer rows (FooterRowCount). Sorts leave them in
    // place and neither a filter, a hide nor a contracted node takes them out
    // of view.
    Integer FooterRowsStart() const;
    // The rows a sort reorders: FixedRows .. SortLastRow().
    Integer SortLastRow() const { return FooterRowsStart() - 1; }
    // The one rule for every range of displayed rows that rows are sorted,
    // exchanged, moved, inserted, hidden or removed over: narrowed to the
    // normal rows, so the header rows above and the footer rows below stay
    // where they are, whatever range is named. False when no normal row is
    // left in First .. Last.
    bool NarrowToNormalRows(Integer& First, Integer& Last) const;
    // The same over real rows, the hidden rows among the normal ones in.
    bool NarrowToNormalRealRows(Integer& First, Integer& Last) const;
    // The displayed row after the rows that a move of the rows First ..
    // Last (First in view) takes along: the rows out of view after them and
    // every row of their nodes' spans, as MoveRows moves them.
    Integer MovingRowsEnd(Integer First, Integer Last);
    // A removal's block of RCount displayed rows from RowIndex, narrowed.
    bool ClipToNormalRows(Integer& RowIndex, Integer& RCount) const;
    // Sorts FixedRows .. SortLastRow() with QSort's current-row handling.
    void SortNormalRows(bool Indexed);
    // The sorts of a grid with nodes: every level is ordered (TreeSortOrder)
    // on the sort column or on SortIndexes, with QSort's current-row
    // handling. Nothing without a sort column (an empty SortIndexes).
    void SortGroups(bool Indexed);
    // The real rows a tree sort reordered: from From on, Order as
    // TreeSortOrder gives it. SortGroups fills the note FTreeSortNote points
    // to, for an operation that may have to put the order back.
    struct TTreeSortNote {
        Integer From = -1;
        std::vector<Integer> Order;
    };
    TTreeSortNote* FTreeSortNote = nullptr;
    // The column Group sorts on while it sorts for grouping (TSortColumn's
    // Grouped).
    Integer FGroupSortColumn = -1;
    // Gives the rows of a noted tree sort their order before it.
    void UndoTreeSort(const TTreeSortNote& Note);

private:
    Integer FCompares = 0;
    Integer FSortDir = 1;
    Integer FSortTime = 0;

public:
    // ---- Tree nodes and grouping ----
    // A node is a ctNode cell object in cell (NodeColumn, node row): its
    // CellBoolean is True while contracted, CellIndex is the span (the rows
    // it covers, its own row included; 0 or less: up to the next node row),
    // CellErrFrom the count of child rows added by InsertChildRow, CellAngle
    // the row it was made on. Each node adds 1 to the NodeLevel of the
    // node-column records of its span. Contracting hides the children (with
    // FilterType ftSuppress it suppresses them instead).
    // The operations that change a node or the tree take real rows; the
    // queries (and RemoveNormalRow) take displayed rows.
    // AddNode leaves a row out of view (hidden, or kept out the suppressing
    // way) as it is, and refuses a span that would take in part of a
    // contracted node: its row without all the rows it keeps out of view.
    void AddNode(Integer ARow, Integer Span);
    void RemoveNode(Integer ARow);
    void RemoveAllNodes();
    Integer NumNodes() const { return FNodeCount; }
    // Counts the node rows again after the cells were replaced wholesale (a
    // stream load): the rows from FixedRows on whose node-column object is a
    // node; with nodes present the first column is repainted.
    void RecountNodes();
    bool GetNodeState(Integer ARow);
    void SetNodeState(Integer ARow, bool Value);
    bool NodeState(Integer ARow) { return GetNodeState(ARow); }
    Integer GetNodeLevel(Integer ARow);
    Integer GetNodeSpan(Integer ARow);
    void SetNodeSpan(Integer ARow, Integer Span);
    void UpdateNodeSpan(Integer ARow, Integer Delta);
    void UpdateSubNodeCount(Integer ARow, Integer Delta);
    Integer GetSubNodeCount(Integer ARow);
    // With CellNode.ExpandOne every other expanded node is contracted first.
    void ExpandNode(Integer ARow);
    void ContractNode(Integer ARow);
    void ToggleNode(Integer ARow);
    // Every displayed node opens: the rows node contractions hid come back,
    // rows hidden by HideRows or a filter stay hidden and the filter stays
    // active. ContractAll likewise hides only the children of the nodes.
    void ExpandAll();
    void ContractAll();
    // The node whose span covers the row; -1 for none and for a top-level
    // node row.
    Integer GetParentRow(Integer ARow);
    // 0 for a node row, 2 when the next row continues the span, else 1.
    Integer GetNodeSpanType(Integer ARow);
    void InsertNormalRow(Integer ARow);
    void RemoveNormalRow(Integer ARow);
    // Inserts a row under the row's node (the row itself when it is one) at
    // ARow + InsertAt; spans and sub-node counts of the node and its
    // ancestors grow by one.
    void InsertChildRow(Integer ARow, Integer InsertAt);
    void RemoveChildRow(Integer ARow);
    // Suppressed rows get their height back unless a contracted node holds
    // them.
    void UnSuppressAllOpenRows();
    // A suppressing filter's rows come back: every suppressed row but those
    // inside a contracted node.
    void UnSuppressFilteredRows();
    // Suppresses displayed row ARow as the filter's: it stays suppressed
    // when a contracted node over it opens.
    void SuppressFilteredRow(Integer ARow);
    // Whether client x position X in the node column hits the row's button.
    bool IsInNodeButton(Integer ARow, Integer X);
    // -1 ungroups, a value above 0 groups on that column, 0 does nothing.
    void SetGroupColumn(Integer Value);
    // One result per expanded group into its header row, or into its
    // summary row with Grouping.Summary: 1 sum, 2 average, 3 minimum,
    // 4 maximum, 5 count, 6 custom (OnGroupCalc), 7 distinct texts,
    // 8 standard deviation.
    void GroupCalc(Integer ColIndex, Integer Method);
    void GroupSum(Integer ColIndex);
    void GroupAvg(Integer ColIndex);
    void GroupMin(Integer ColIndex);
    void GroupMax(Integer ColIndex);
    void GroupCount(Integer ColIndex);
    void GroupCustomCalc(Integer ColIndex) { GroupCalc(ColIndex, 6); }
    void GroupDistinct(Integer ColIndex) { GroupCalc(ColIndex, 7); }
    void GroupStdDev(Integer ColIndex) { GroupCalc(ColIndex, 8); }
    // The custom group calculation over displayed rows: Res of OnGroupCalc,
    // 0 when it is not assigned.
    virtual Double GroupCustomCalc(Integer ACol, Integer FromRow, Integer ToRow);
    TGroupCalcEvent OnGroupCalc;

protected:
    // ---- Tree nodes and grouping: state ----
    // The node object of a displayed row, null for other rows.
    TCellGraphic* NodeObject(Integer ARow) const;
    // The node object of a real row, shown or hidden (parked with it).
    TCellGraphic* NodeObjectOfReal(Integer RealRow) const;
    // Whether a real row, shown or hidden, is a summary row.
    bool IsSummaryOfReal(Integer RealRow);
    // Whether a node is a header row grouping made, of a group or a
    // sub-group; the user's own nodes are records like any other row.
    static bool IsGroupingNode(const TCellGraphic* Node) {
        return Node && (Node->GroupHeader() || Node->CellVar() >= 0);
    }
    // A displayed row grouping made: a group or sub-group header or a
    // summary row.
    bool IsGroupingRow(Integer ARow) { return IsGroupingNode(NodeObject(ARow)) || IsSummary(ARow); }
    // A node given Span rows: the ceiling of spans rises to it; a span of 0
    // or less reaches to the next node, however far, and lifts the ceiling.
    // The node rows are looked for again (a node came, or a span grew).
    void WidenNodeSpanCeiling(Integer Span);
    // Whether a node at real row ARow over Span rows would end among the
    // rows a contracted node keeps out of view (AddNode refuses it).
    bool SpanCutsContractedNode(Integer ARow, Integer Span) const;
    // Makes the node without that check: grouping places its header nodes
    // over its groups as they stand, whatever nodes the rows held before.
    void PlaceNode(Integer ARow, Integer Span);
    // The spans of the nodes at real rows Reals grow by one over the new row
    // at real row NewReal, which holds no node. A span that reached at least
    // to the row before it covers no other node than before: the node rows
    // stay as they are known then.
    void GrowNodeSpansOverNewRow(const std::vector<Integer>& Reals, Integer NewReal);
    // Rows going in before real row From inside a node's span belong to it:
    // the nodes whose spans reach over From (real rows before From, nearest
    // first), and whether a contraction that suppressed its rows covers From.
    // Asked before the rows go in.
    struct TNodesOverInsertion {
        std::vector<Integer> Around;
        bool Suppressing = false, Hiding = false;
    };
    TNodesOverInsertion NodesOverInsertion(Integer From);
    // After RCount rows went in at displayed row RowIndex: the spans Over
    // found grow by RCount, the new rows take the level of the nodes around
    // them, and among suppressed (hidden) children they are suppressed
    // (hidden) too.
    void TakeInsertedRowsIntoNodes(const TNodesOverInsertion& Over, Integer RowIndex, Integer RCount);
    // Before a row goes in under the displayed node row P (-1: none): P and
    // the nodes around it count one child more and open. Their real rows, P's
    // first, for GrowNodeSpansOverNewRow, and the level P's children take.
    struct TNodesOpened {
        std::vector<Integer> Around;
        Integer Level = 0;
    };
    TNodesOpened OpenNodesForNewRow(Integer P);
    // The node rows of every real row, shown or hidden, made when asked for
    // (a cache: asking changes nothing a reader sees).
    TNodeRowIndex& NodeRows() const;
    // The last real row the span of the node at real row Real covers; Real
    // itself when it covers no other row (or holds no node).
    Integer NodeReach(Integer Real) const;
    // The rows a sort or a row move takes as one with the node at real row
    // NodeReal past its span, which ends before real row SpanEnd: a group's
    // summary row right after the span (1), or none (0). Limit: the real
    // row where the node's level ends.
    Integer ClosingSummaryRows(Integer NodeReal, Integer SpanEnd, Integer Limit);
    // Whether real row Real is the summary row closing the group whose
    // header node stands at real row NodeReal: right after its span.
    bool ClosesGroupOf(Integer NodeReal, Integer Real);
    // Whether real row Real is the summary row closing a group.
    bool ClosesAGroup(Integer Real);
    // The nearest contracted node (real row, shown or hidden) whose span
    // covers real row Real, -1 when none; the node at real row Opening,
    // which is being opened, counts as open. SuppressingOnly: only the
    // nodes that suppressed their rows count.
    Integer ContractedNodeOver(Integer Real, Integer Opening = -1, bool SuppressingOnly = false) const;
    // For each real row of Reals (ascending): whether a contracted node
    // other than Opening (SuppressingOnly: one that suppressed its rows)
    // covers it.
    std::vector<bool> UnderContractedNodes(const std::vector<Integer>& Reals, Integer Opening = -1,
                                           bool SuppressingOnly = false);
    // Whether any node, shown or hidden, is contracted.
    bool AnyNodeContracted();
    // Gives cell (0, row) a new ctSummary object (real row).
    void MarkSummaryRow(Integer ARow);
    // Shows a contracted node's children (real row), without ExpandOne,
    // the way the node took them out of view (hidden or suppressed).
    void ExpandNodeRows(Integer ARow);
    // The nodes hidden while contracted the suppressing way open: their
    // children stayed in view 0 high, and get their heights back.
    void OpenHiddenSuppressingNodes();
    // The real rows of the nodes whose node cells a clear of the rectangle
    // (displayed rows, columns as ClearRect reads them) takes away, in
    // ascending order; none when the clear keeps the records (ClearTextOnly).
    std::vector<Integer> NodesCleared(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    // Sets the span of the node on displayed row ARow (with SetLevels, the
    // rows of the new span take the node's level). A contracted node opens
    // first and contracts again over its new span: a row that leaves the
    // span comes back as if the node had been opened.
    void ChangeNodeSpan(Integer ARow, Integer Span, bool SetLevels);
    // Opens the contracted nodes over real row Real, outermost first, until
    // none covers it (or the one over it is hidden, or stays contracted).
    void OpenNodesOver(Integer Real);
    // Whether displayed row ARow is a node contracted by suppressing its
    // rows (or, Suppressing false, by hiding them).
    bool ContractedTheWay(Integer ARow, bool Suppressing);
    // The displayed row after a node's span (span 0: the next node row).
    Integer NodeSpanEnd(Integer ARow);
    // Adds Delta to the node-column level of the real rows From .. To
    // (hidden rows' parked records too); Absolute sets it to Delta.
    void ShiftNodeLevels(Integer FromRow, Integer ToRow, Integer Delta, bool Absolute = false);
    void SetNodeCollapsed(Integer ARow, bool Value);
    // Whether the merge whose first cell (real column Col of node row ARow)
    // holds record P folds with the node contracting over the real rows
    // before End: its rows lie among the node's, and none of its cells is
    // hidden already, among the node's rows or before them (those come back
    // to take their places in it, the node open or not).
    bool FoldsWithNode(Integer ARow, Integer Col, const TCellProperties& P, Integer End) const;
    // The numbers of a column's group rows (displayed), grouped-grid rules.
    std::vector<Double> GroupValues(Integer ACol, Integer FromRow, Integer ToRow);
    void ApplyGroupColors(Integer ARow, bool Header);
    // The text a row is grouped by in column ACol: a merged cell's is its
    // merge's (its first cell's own text), as Group's sort reads it too, so
    // that the rows of a merge land in one group.
    String GroupedText(Integer ACol, Integer ARow) const;
    // Whether Group, SubGroup and SubUnGroup put their header and summary
    // rows in (or take them out) with one pass over the rows, or one row at
    // a time as the walks over the rows meet them (the tests compare the
    // two).
    virtual bool GroupsInOnePass();
    // What SubGroup does to the rows as they stand: the header rows, each
    // with the displayed row it goes in before, its caption, the rows its
    // node covers with it and the nodes around it (its parent first, then
    // the parents above); and the rows whose own texts leave the column.
    struct TSubGroupPlan {
        struct THeader {
            Integer Before;     // the displayed row it goes in before
            Integer BeforeReal; // and the real one, hidden rows counted
            String Caption;
            Integer Rows;
            std::vector<Integer> Parents;
        };
        std::vector<THeader> Headers;
        std::vector<std::pair<Integer, String>> Emptied;
    };
    TSubGroupPlan PlanSubGroup(Integer ColIndex);
    // The real row the header of a sub-group whose first shown row is
    // ARow goes in before: the hidden rows between the row above and ARow
    // join the sub-group, but for those up to the last one holding Prev,
    // the value of the sub-group above, and those a node above holds.
    Integer SubGroupHeaderPlace(Integer ColIndex, Integer ARow, const String& Prev);
    // A sub-group header row put in one at a time before real row Real,
    // under the nodes around displayed row ARow.
    void InsertSubGroupHeaderRow(Integer ARow, Integer Real);
    // The sub-group header rows of column ColIndex, put in one at a time or
    // all at once.
    void InsertSubGroupRowsOneByOne(Integer ColIndex);
    void PlaceSubGroupRows(Integer ColIndex);
    // The planned header rows put in at once, with OnRowCountChange told.
    void PlaceSubGroupHeaders(Integer ColIndex, const TSubGroupPlan& Plan);
    void MakeGroupHeaderNode(Integer ARow, Integer Span);
    void MakeSubGroupNode(Integer ColIndex, Integer ARow, Integer Span);
    void ShowSubGroupHeader(Integer ColIndex, Integer ARow, const String& Caption);
    // The header rows (captions in CaptionCol, nodes over their groups) and
    // the summary rows of a grouping by column ColIndex, put in one row at a
    // time or all at once.
    void InsertGroupRowsOneByOne(Integer ColIndex, Integer CaptionCol, bool Summary);
    void PlaceGroupRows(Integer ColIndex, Integer CaptionCol, bool Summary);
    // Merges a header or summary row from FromCol to the last column, in
    // the row's colours.
    void MergeGroupRow(Integer ARow, Integer FromCol, bool Header);
    void ResetGroupColors(Integer ARow, bool Header);
    void SetFooterCalc(Integer ACol, TColumnCalcType Calc);
    // Raised while grouping takes rows out: the removal does not consult
    // OnRowChanging.
    bool FIsGrouping = false;
    // The grouped column's width, and how it was out of sight: hidden, and
    // suppressed with the width it comes back with (0 when not suppressed).
    // UnGroup gives it back all of them.
    Integer FGroupWidth = 0;
    bool FGroupHidden = false;
    Integer FGroupSuppressedWidth = 0;
    String FGroupCaption;
    String FGroupFooter;
    // The grouped column's texts in the other fixed rows (1 on) and the
    // other footer rows (top down, the last row's left out): UnGroup writes
    // them back with the two above.
    std::vector<String> FGroupFixedTexts;
    std::vector<String> FGroupFooterTexts;
    // The real column of the group captions while grouped.
    Integer FGroupCaptionColumn = 1;
    // The filter conditions of the grouped column, with their places in the
    // filter, and whether it was the sort column: kept while the column is
    // out of the grid, given back when it comes back.
    std::vector<std::pair<Integer, std::unique_ptr<TFilterData>>> FGroupFilter;
    bool FGroupSorted = false;
    // The merges reaching the grouped column at an edge, by tag, and whether
    // it was their first column: they take it in again when it comes back.
    std::vector<std::pair<Integer, bool>> FGroupColumnMerges;
    // The grouped column's merged cells, kept with their rows while grouped
    // and given back by UnGroup.
    TGroupedColumnCells FGroupedCells;
    // The merges that had the grouped column among their columns (not at an
    // edge), by tag: only they grow over it again when it comes back, while
    // FGroupColumnReturning is raised.
    std::set<Integer> FGroupAcrossMerges;
    bool FGroupColumnReturning = false;
    // The merges the grouping took apart (by tag): the grouped column's, and
    // those its header rows came into. Their cells keep the tag and stand
    // alone; the merge is laid again when they stand together again.
    std::set<Integer> FGroupTornMerges;
    // The merges (by tag) whose first cell left the display while other
    // rows of theirs stayed and stood in for it: when the first cell comes
    // back away from them, the merge forms again around it and the cells
    // that stood in give it up (TakeMergesBackFromStandIns).
    std::set<Integer> FStoodInMerges;
    // Drops the merges of FStoodInMerges whose tag no cell carries any more,
    // shown or hidden (split, torn apart, gone with their lines, cleared).
    void ForgetStoodInMergesGone();
    // The merged cells of the rows a contracted node hides, while they are
    // shown for an edit that orders them with the others (a sort): a merge
    // that edit tears apart keeps its tag on them (FollowMerges).
    std::set<const TCellProperties*> FCellsGoingBackUnderNodes;
    // Keeps the grouped column's merged cells of the data rows (before the
    // column leaves), and writes them into the column come back.
    void KeepGroupedColumnCells(Integer ColIndex);
    void GiveGroupedColumnCellBack(Integer ARow);
    // Keeps the grouped column's texts of the fixed and footer rows (before
    // the column leaves), and writes them into the column come back, into
    // the rows that are still fixed or footer rows.
    void KeepGroupedFixedTexts(Integer ColIndex);
    void GiveGroupedFixedTextsBack();
    // Before the displayed rows Rows (ascending) are removed: the records
    // under a group or sub-group header row among them keep their values
    // (KeepValuesUnderGroupingHeader).
    void KeepGroupValuesOfLeavingHeaders(const std::vector<Integer>& Rows);
    // A header row grouping made stops being one (its node removed, or the
    // row removed) outside grouping's own work: the rows of its span that
    // stay keep their value. A group header's records keep its caption, to
    // be given back by UnGroup; a sub-group header's records get their own
    // texts back in the sub-grouped column at once, as SubUnGroup gives
    // them. Leaving (ascending real rows) go with it and are left alone;
    // HeaderStays: the header row stays as a plain row, its caption its
    // value.
    void KeepValuesUnderGroupingHeader(Integer ARow, const std::vector<Integer>& Leaving, bool HeaderStays);
    void KeepGroupValueUnderHeader(Integer ARow, const std::vector<Integer>& Leaving, bool HeaderStays);
    void GiveSubGroupValuesBack(Integer ARow, const std::vector<Integer>& Leaving, bool HeaderStays);
    // The caption of a group header row: its group's value.
    String GroupHeaderCaption(Integer ARow) const;
    // Writes a hidden row's cell into its entry in the column come back:
    // the one kept, or Caption (its group's value) for a row hidden while
    // grouped.
    void GiveHiddenGroupedColumnCellBack(TGridItem* Entry, const String& Caption);
    // Shows the header and summary rows that HideRows took out while
    // grouped (the nodes' own expanding leaves them hidden when filtering
    // suppresses), so that ungrouping takes them out with the others and
    // reads every group's caption.
    void ShowHiddenGroupRows();
    // Lays each merge of FGroupTornMerges again whose cells stand together
    // as a whole block with its first cell first; Final (when ungrouped)
    // leaves the others' cells alone for good.
    void LayTornMergesAgain(bool Final);
    // A cell's own text, also while it shows its merge's text as a first
    // cell in place of another (holding its own aside), and writing it.
    String OwnTextUnderMerge(Integer ACol, Integer ARow);
    void SetOwnTextUnderMerge(Integer ACol, Integer ARow, const String& Value);
    // The own texts of the sub-grouped columns' cells, kept by SubGroup and
    // given back by SubUnGroup, to displayed and hidden rows alike.
    TSubGroupedCells FSubGroupedCells;
    bool HasSubGroup(Integer ColIndex) const;
    // A grouping whose header rows all went another way than UnGroup (the
    // nodes removed, the grid cleared, its rows removed) ends: the grouped
    // column stays out of the grid for good, and its changes waiting in the
    // undo history leave it. A sub-grouped column whose header rows all went
    // so has its records' texts back (given as each header went), and its
    // waiting changes come back to it.
    // The one place such an end drops the grouping state; it runs after
    // every removal of nodes or rows.
    void EndGroupingsLeftWithoutHeaders();
    // Takes a node off its row (expanded first), its levels with it; the
    // rows it covered keep whatever they hold (AddNode over a node, and
    // RemoveNode once the values are seen to).
    void RemoveNodeObject(Integer ARow);
    // Takes the node off real row Real, whose node-column record is P
    // (shown or parked with the row), with its levels.
    void DropNodeObject(Integer Real, TCellProperties* P);
    // Raised while nodes go or are replaced one by one (RemoveAllNodes,
    // AddNode over a node): the groupings are looked at once, after.
    bool FNodesGoing = false;
    // Writes a row's own text into its hidden entry's cell (a merge's first
    // cell's is the merge's text, which its displayed cells show meanwhile).
    void SetHiddenOwnText(TGridItem* Entry, Integer ACol, const String& Value);
    // Whether a cell stands alone as a piece of a merge the grouping took
    // apart: no edit lays it meanwhile.
    bool TornByGrouping(const TCellProperties* P) const;
    // A merge laid over part of others replaces them: each merge with a
    // cell in the area (clipped to the grid) splits whole first.
    void SplitMergesUnder(Integer c, Integer r, Integer spanx, Integer spany);
    // Splits the merge over displayed cell (c, r) whole, its cells out of
    // view included, as it splits with every row in view. (SplitCells
    // splits the displayed part: what stood in for a hidden first cell
    // leaves the merge waiting in its hidden rows.)
    void SplitWholeMerge(Integer c, Integer r);
    // Takes a cell out of its merge's area, keeping the merge's tag and
    // whether it was the first cell.
    static void StandAloneInMerge(TCellProperties* P);
    // The displayed first cells of merges the grouping split in columns
    // First .. End - 1 (real), which a column removal takes: the next cell
    // of the merge in the same row takes the first place with the text.
    struct TSplitFirstGone {
        Integer Row, Tag;
        String Text;
        bool StandsIn;
    };
    std::vector<TSplitFirstGone> SplitMergeFirstsIn(Integer First, Integer End) const;
    void HandSplitMergeFirstsOn(const std::vector<TSplitFirstGone>& Gone, Integer From);
    // The grouped column's entries in the lists of FollowColumnLists, by
    // their places there, kept the same way.
    struct TParkedFindCondition {
        size_t Place;
        String Condition;
        bool CaseSensitive;
    };
    struct TParkedColumnEntries {
        std::vector<Integer> Ignored, Merged;
        bool Searched = false;
        std::vector<TParkedFindCondition> Find;
        // Sort indexes by place, with their directions.
        std::vector<std::pair<Integer, bool>> SortIndexes;
        // The settings that named the column's displayed place, and its
        // HTML width.
        bool Hover = false, Footer = false, Stretch = false, FindColumn = false;
        std::optional<Integer> Width;
    };
    TParkedColumnEntries FGroupListed;
    static std::vector<Integer> ParkListedColumn(TIntList& List, Integer Column);
    static void RestoreListedColumn(TIntList& List, const std::vector<Integer>& Places, Integer Column);
    void ParkGroupColumnSettings();
    void RestoreGroupColumnSettings();

public:

    // ---- Listeners and per-cell services ----
    Integer FilteredRows();
    TFont* GetCellFont(Integer ACol, Integer ARow);
    virtual String ExportCell(Integer ACol, Integer ARow);
    virtual void ExportNotification(Integer AState, Integer ARow) { (void)AState, (void)ARow; }
    virtual void ImportNotification(Integer AState, Integer ARow) { (void)AState, (void)ARow; }
    void RegisterSelListener(ITZirOvararIzazSelect* AListener) { FSelListener = AListener; }
    void UnRegisterSelListener(ITZirOvararIzazSelect*) { FSelListener = nullptr; }
    ITZirOvararIzazSelect* SelListener() const { return FSelListener; }
    void RegisterNotifier(TGridChangeNotifier* Item);
    void UnRegisterNotifier(TGridChangeNotifier* Item);
    const std::vector<TGridChangeNotifier*>& Notifiers() const { return FNotifiers; }
    bool DoAutoEditFilter = false;

    // ---- Filtering ----
    // Filter holds the conditions; ApplyFilter tests every normal row with
    // MatchFilter and hides (FilterType ftHide: one new row-list level) or
    // suppresses (ftSuppress) the rows that fail. Levels stack: each
    // application narrows what the ones before left, RemoveLastFilter
    // takes the newest off.
    using TCustomFilterEvent = std::function<void(TObject* Sender, Integer ARow, bool& AcceptRow)>;
    using TFilterProgressEvent = std::function<void(TObject* Sender, int16_t Progress)>;
    // Hides (suppresses) the displayed row when it fails; True then.
    bool FilterRow(Integer ARow);
    void ApplyFilter();
    bool FilterActive() const { return FFilterActive; }
    // True applies Filter as one level, False takes the newest level off.
    void SetFilterActive(bool Value);
    // True when more than one level remains.
    bool RemoveLastFilter();
    void RemoveAllFilters();
    // The incremental search filter: each call filters on ACondition
    // anywhere in the column (AColumn -1: anywhere in the row, any case).
    // A text one character longer narrows the rows left, one shorter takes
    // the newest level off, an empty text removes what narrowing added and
    // nothing else.
    void NarrowDown(const String& ACondition, Integer AColumn = -1) { NarrowDown(ACondition, TNarrowDownOptions{}, AColumn); }
    void NarrowDown(const String& ACondition, bool DoRemoveAccented, Integer AColumn);
    void NarrowDown(const String& ACondition, TNarrowDownOptions AOptions, Integer AColumn);
    bool NarrowDownFromStart() const { return FNarrowDownFromStart; }
    void SetNarrowDownFromStart(bool Value) { FNarrowDownFromStart = Value; }
    const String& LastNarrowDown() const { return FLastNarrowDown; }
    // The conditions as an INI file: section FILTER with COUNT, then one
    // section ITEM<i> per condition (every field but Data). Loading replaces
    // the conditions without applying them. Neither raises: a file that
    // cannot be written or read leaves what was done so far.
    void SaveFilter(const String& FileName);
    void LoadFilter(const String& FileName);
    TCustomFilterEvent OnCustomFilter;
    TFilterProgressEvent OnFilterProgress;

private:
    struct TPreparedFilter;
    // The value a condition tests in a displayed row, and the condition's
    // outcome on it.
    String FilterValue(const TFilterData* Item, Integer ARow, String& Prefix, String& Suffix, String& Separator);
    // Takes off the levels the current narrowing added.
    void RemoveNarrowDownLevels();
    // Takes off every level from Base on, their rows shown at once.
    void RemoveFilterLevelsFrom(Integer Base);
    bool FFilterActive = false;
    // A filter whose conditions all wait with the grouped column: on again
    // when the column comes back.
    bool FFilterWaitsForGroupColumn = false;
    bool FNarrowDownFromStart = false;
    String FLastNarrowDown;
    // The level count when the current narrowing began.
    Integer FNarrowDownBase = 0;
    // The conditions prepared for the application under way.
    const TPreparedFilter* FPreparedFilter = nullptr;
    // HideRowList's work on the listed displayed rows (rows out of range
    // or not after the one before are passed over).
    void HideListedRows(const std::vector<Integer>& Listed);
    // The listed displayed rows that hiding takes: normal ones, ascending
    // (a row not after the one before is passed over), never every row.
    std::vector<Integer> RowsToHide(const std::vector<Integer>& Listed) const;
    // Hides the displayed rows Rows (ascending, fewer than all) at Level in
    // one close-up, after OnRowCountChange was told. A failure before the
    // rows left leaves them shown and is raised.
    void HideDisplayedRowsAtLevel(const std::vector<Integer>& Rows, Integer Level);

public:

    // ---- Cell text tools and search ----
    // Highlighting ("hi") and marking ("e") of a search text inside texts and
    // cells. A cell's displayed text (OnGetDisplText) is the one highlighted;
    // FullText wraps only a cell whose whole text matches.
    String HilightText(bool DoCase, const String& S, const String& Text);
    String MarkText(bool DoCase, const String& S, const String& Text);
    String UnHilightText(const String& S);
    String UnMarkText(const String& S);
    void HilightInCell(bool DoCase, Integer Col, Integer Row, const String& HiText, bool FullText);
    void HilightInCol(bool DoFixed, bool DoCase, Integer Col, const String& HiText, bool FullText);
    void HilightInRow(bool DoFixed, bool DoCase, Integer Row, const String& HiText, bool FullText);
    void HilightInGrid(bool DoFixed, bool DoCase, const String& HiText, bool FullText);
    void MarkInCell(bool DoCase, Integer Col, Integer Row, const String& HiText);
    void MarkInCol(bool DoFixed, bool DoCase, Integer Col, const String& HiText);
    void MarkInRow(bool DoFixed, bool DoCase, Integer Row, const String& HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const String& HiText);
    void UnHilightInCell(Integer Col, Integer Row);
    void UnHilightInCol(bool DoFixed, Integer Col);
    void UnHilightInRow(bool DoFixed, Integer Row);
    void UnHilightInGrid(bool DoFixed);
    void UnMarkInCell(Integer Col, Integer Row);
    void UnMarkInCol(bool DoFixed, Integer Col);
    void UnMarkInRow(bool DoFixed, Integer Row);
    void UnMarkInGrid(bool DoFixed);
    // The cell checker (a referenced component, forgotten when it goes).
    TZirOvararIzazCheck* CellChecker() const { return FCellChecker; }
    void SetCellChecker(TZirOvararIzazCheck* Value);
    bool CheckCell(Integer Col, Integer Row);
    bool CheckCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow);
    bool CheckCol(bool DoFixed, Integer Col);
    bool CheckRow(bool DoFixed, Integer Row);
    bool CheckGrid(bool DoFixed);
    // Fills of the normal area (every cell with DoFixed), hidden columns left
    // alone. FormatFill formats with the column and the row as two integers;
    // a format that needs another type raises EConvertError and fills nothing.
    void TextFill(bool DoFixed, const String& Txt);
    void FormatFill(bool DoFixed, const String& Fmt);
    void RandomFill(bool DoFixed, Integer Rnd);
    void LinearFill(bool DoFixed);
    // Header texts go to row 0 and column 0; a backslash followed by n
    // becomes a carriage return.
    void SetColumnHeaders(const TStrings* Value);
    void SetRowHeaders(const TStrings* Value);
    void ShowColumnHeaders();
    // Line Index of the column headers into row 0 of column Index, as
    // ShowColumnHeaders shows every line.
    void ShowColumnHeader(Integer Index);
    // Sets line Index of the column headers (adding it when Index is their
    // count) and shows it, without the change handling of the whole list:
    // the other lines and their cells stay as they are.
    void PutColumnHeader(Integer Index, const String& Text);
    void ShowRowHeaders();
    void ClearColumnHeaders();
    void ClearRowHeaders();
    void SetLookupItems(const TStrings* Value);
    // Per-cell properties over a rectangle; Right below Left is empty.
    void SetFontStyle(const TGridRect& GridRect, TFontStyle AStyle, bool DoSet);
    void SetCellColor(const TGridRect& GridRect, TColor AColor);
    void SetCellTextColor(const TGridRect& GridRect, TColor AColor);
    void SetCellFontName(const TGridRect& GridRect, const String& AFontName);
    void SetCellFontSize(const TGridRect& GridRect, Integer AFontSize);
    void SetAlignment(const TGridRect& GridRect, TAlignment AAlignment);
    bool IsFontStyle(const TGridRect& GridRect, TFontStyle AStyle);
    bool IsAlignment(const TGridRect& GridRect, TAlignment AAlignment);
    // "major.minor.release.build"; writing does nothing.
    String Version();
    void SetVersion(const String&) {}
    // The last print layout's column widths and offsets; 0 before any layout.
    // Outside 0 .. AllColCount - 1: EKelGridError "Columns is not in valid range".
    Integer PrintColWidth(Integer ACol) const;
    Integer PrintColOffset(Integer ACol) const;
    // Columns whose equal neighbours stay merged; a change splits and merges again.
    TIntList* MergedColumns() const { return FMergedColumns.get(); }
    void SplitMergedColumns();
    void RemergeColumns();
    bool MustSkip(Integer ACol, Integer ARow);

    // Text search: the next matching cell after StartCell ((-1, -1): from
    // the start), (-1, -1) when none. The search text is prepared once per
    // search (case, accents) and kept for FindNext.
    TPoint Find(TPoint StartCell, const String& S, TFindParams FindParams);
    TPoint FindWide(TPoint StartCell, const String& S, TFindParams FindParams);
    TPoint FindFirst(const String& S, TFindParams FindParams);
    TPoint FindNext();
    TPoint FindAll(const String& S, TFindParams FindParams, Integer& NumResults);
    // Replaces in the stored texts of the matching cells, with case when
    // fnMatchCase is set; answers the number of cells written.
    Integer Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams);
    // The displayed column of fnFindInPresetCol: it follows column edits as
    // the other settings naming displayed columns (TShownColumnsEdit).
    TWrittenColumn FindCol{0};
    Integer FindRow = 0;
    // The quick search of the sort column: the first normal row whose text
    // (without markup, upper-cased) starts with S, which the caller gives in
    // upper case; -1 when none.
    Integer Search(const String& S);
    // The first normal row where every column Columns[i] passes condition i
    // (Conditions[i] compared as SearchTypes[i], with case when
    // CaseSensitive[i]); -1 when none. The arrays must be of one length,
    // else EKelGridError "Array size of parameters not matching".
    // FindMultiNext goes on from the row after the last one found.
    Integer FindMulti(const std::vector<String>& Conditions, const std::vector<Integer>& Columns,
                      const std::vector<TMultiSearchType>& SearchTypes, const std::vector<bool>& CaseSensitive,
                      bool IgnoreHTML, bool AutoGoto);
    Integer FindMultiNext();

    // The search footer's panel (made with the grid, placed by
    // UpdateSearchPanel) and its events.
    TSearchPanel* SearchPanel() const { return FSearchPanel; }
    TSearchEditChangeEvent OnSearchEditChange;
    TNotifyEvent OnSearchFooterClose;
    TNotifyEvent OnCreatedSearchFooter;
    // The search footer's handlers, bound to the panel's controls (the
    // in-place editor's keys call the previous, next and highlight ones).
    void SearchFooterEditChanged(TObject* Sender);
    void SearchFooterFindPrevious(TObject* Sender);
    void SearchFooterFindNext(TObject* Sender);
    void SearchFooterClose(TObject* Sender);
    void SearchFooterHighlightChanged(TObject* Sender);
    void SearchFooterMatchCaseChanged(TObject* Sender);
    // Called by the panel once its window exists: the footer's settings are
    // copied into it, then OnCreatedSearchFooter fires.
    void SearchPanelCreated();
    // Called by the panel when its size changed: the settings and the
    // layout are applied again.
    void SearchPanelResized();

protected:
    // Filled by printing and preview.
    std::vector<Integer> FPrintColWidths, FPrintColOffsets;
    // Copies the SearchFooter settings into the search panel (visibility,
    // colours, captions, hints, font, button looks, which controls show) and
    // lays it out; bound to the footer's change notification. Not while
    // loading.
    virtual void ApplySearchFooterSettings(TObject* Sender);
    void SearchFooterBackward(bool Wrapped);
    void SearchFooterForward(bool Wrapped);

private:
    void HilightCells(const TGridRect& R, const String& Tag, const String& HiText, bool DoCase, bool FullText);
    void UnHilightCells(const TGridRect& R, const String& Tag);
    TGridRect TextToolArea(bool DoFixed, bool AddHidden) const;
    TPoint FindCell(TPoint StartCell, const String& S, TFindParams FindParams, bool Wide);
    bool MatchFindCell(Integer ACol, Integer ARow, bool Wide);
    // The merge a searched cell (store column, row of the search) shows a
    // part of, {-1, -1} for a cell shown alone. Counting real rows, the
    // cells of a merge that are out of the display belong to it too.
    std::pair<Integer, Integer> FindMergeOf(Integer StoreCol, Integer ARow, bool RealRows);
    // While FindAll runs, the answers of MatchFindCell are worked out for a
    // block of rows at a time across every searched column, so that a row's
    // cells are read together instead of once per column pass; the scan then
    // reads them in its own order. Columns FromCol .. ToCol, rows FromRow ..
    // ToRow, Answers[(row - FromRow) * width + col - FromCol]: 0 not known
    // yet, 1 no match, 2 a match.
    struct TFindBlock {
        bool Active = false;
        Integer FromCol = 0, ToCol = -1, FromRow = 0, ToRow = -1;
        bool Wide = false;
        std::vector<bool> Ignored; // per column of the range
        std::vector<uint8_t> Answers;
    };
    bool MatchFindCellByBlock(Integer ACol, Integer ARow, bool Wide, Integer Step);
    TFindBlock FFindBlock;
    // Whether a cell's prepared text matches the prepared find text under
    // the stored find options.
    bool MatchFindText(const String& Text) const;
    void FindGotoFound(Integer ACol, Integer ARow, TFindParams FindParams);
    void FindScrollAdjust();
    Integer NodeRowOfRealRow(Integer ARow);
    static String BuildMultiCondition(const String& Text, TMultiSearchType SearchType);
    bool MatchMultiRow(Integer ARow);
    Integer FindMultiFrom(Integer FromRow, bool AutoGoto);
    String FFindText;
    TFindParams FFindParams;
    TPoint FLastFound{-1, -1};
    std::vector<String> FMultiConditions;
    std::vector<Integer> FMultiColumns;
    std::vector<bool> FMultiCase;
    bool FMultiIgnoreHTML = false;
    bool FMultiAutoGoto = false;
    void CreateSearchPanel();
    // The window-creation step: the panel goes into the grid, shown while
    // the footer is visible.
    void ParentSearchPanel();
    void LayoutSearchFooterControls();
    bool FApplyingSearchFooter = false;
    void SearchFooterStep(bool Back, bool Wrapped);
    TFindParams SearchFooterParams();
    bool SearchFooterHighlighting() const;
    void SearchFooterRefreshHighlight();
    void SearchFooterShowResult();
    TSearchPanel* FSearchPanel = nullptr;
    TZirOvararIzazCheck* FCellChecker = nullptr;

public:
    // ---- Update lock ----
    void BeginUpdate();
    void EndUpdate();
    void StartUpdate() { ++FUpdateCount; }
    void ResetUpdate() { FUpdateCount = 0; }
    bool IsUpdating() const { return FUpdateCount > 0; }
    bool LockUpdate() const { return FUpdateCount != 0; }
    void SetLockUpdate(bool Value) { Value ? BeginUpdate() : EndUpdate(); }
    Integer UpdateCount() const { return FUpdateCount; }
    void UpdateSearchPanel();
    // Ticks of the grid timer so far, and the blink phase.
    Integer TimerTicks() const { return FTimerTicks; }
    bool GridBlink() const { return FGridBlink; }
    // The typed incremental-search text and its age in grid-timer ticks.
    String SearchInc;
    Integer SearchTics = 0;

    // ---- Filter drop-down and filter-edit row ----
    // The value list of a column (FilterList) holds one entry per distinct
    // value: a plain text that is shown and is the condition, or a shown
    // text, a TAB and the condition ("\t\"\"" stands for empty cells).
    // The pop-up lists the input side fills from it; each reports its picks
    // to DoFilterSelect (DoFilterCheck) and its closing to FocusGrid.
    TDropList* FilterDropList() const { return FFilterDropList; }
    // Every way the list closes ends here: both lists hidden, no column
    // open, OnFilterClose once for the column that was open.
    void CloseFilterDropDown();
    TDropCheckList* FilterDropCheckList() const { return FFilterDropCheckList; }
    // The real column whose list is open; -1 when none.
    Integer FilterCol() const { return FFilterCol; }
    void SetFilterCol(Integer Value) { FFilterCol = Value; }
    // Switching it on keeps the fixed rows when no normal row is left;
    // switching it off empties the value list.
    bool FilterDropDownAuto() const { return FFilterDropDownAuto; }
    void SetFilterDropDownAuto(bool Value);
    // Only a fixed row (below FixedRows) is taken.
    Integer FilterDropDownRow() const { return FFilterDropDownRow; }
    void SetFilterDropDownRow(Integer Value);
    // When not empty, the first entry of the check list, ticking or
    // unticking all others.
    const String& FilterDropDownCheckUnCheckAll() const { return FFilterDropDownCheckUnCheckAll; }
    void SetFilterDropDownCheckUnCheckAll(const String& Value) { FFilterDropDownCheckUnCheckAll = Value; }
    // Each pick narrows within the rows left; the lists offer only those.
    bool FilterIncremental() const { return FFilterIncremental; }
    void SetFilterIncremental(bool Value) { FFilterIncremental = Value; }
    // The filter-edit cell of ACol (row FilterEdit.Row) becomes the
    // column's condition of the given kind (ftClear empties the cell,
    // ftNone keeps the kind) and the filter is applied, unless an
    // OnFilterEditUpdate handler clears DoAutoEditFilter: the grid then
    // posts itself its "FilterEditUpdate" message instead.
    void ApplyFilterEdit(Integer ACol, TFilterType AFilterType);
    // What ApplyFilterEdit remembered for the "FilterEditUpdate" message.
    Integer FilterEditCol() const { return FFilterEditCol; }
    const String& FilterEditCondition() const { return FFilterEditCondition; }
    TFilterType FilterEditType() const { return FFilterEditType; }
    // FilterEdit.Enabled changed: the filter and the row's texts go, and
    // switched off the column headers come back.
    void FilterEditEnabledChanged() override;

    TGetColumnFilterEvent OnGetColumnFilter;
    TFilterSelectEvent OnFilterSelect;
    TFilterCheckEvent OnFilterCheck;
    TFilterCheckClickEvent OnFilterCheckClick;
    TFilterCheckClickEvent OnFilterCheckMouseDown;
    TGetCheckTextEvent OnGetCheckTrue;
    TGetCheckTextEvent OnGetCheckFalse;

private:
    void CreateFilterDropLists();
    // The value of a cell (or of a hidden row's text) as a list entry.
    String FilterEntry(String Value) const;
    // Check-list texts standing for data check boxes become the check texts.
    String CheckTextCondition(Integer ACol, const String& Text);
    TDropList* FFilterDropList = nullptr;
    TDropCheckList* FFilterDropCheckList = nullptr;
    Integer FFilterCol = -1;
    bool FFilterDropDownAuto = false;
    Integer FFilterDropDownRow = 0;
    String FFilterDropDownCheckUnCheckAll;
    bool FFilterIncremental = false;
    Integer FFilterEditCol = -1;
    String FFilterEditCondition;
    TFilterType FFilterEditType = ftContains;

public:

    // ---- Wheel ----
    Integer WheelScrollLines() const { return FWheelScrollLines; }
    winapi::UINT WheelMessage() const { return FWheelMsg; }
    Single DPIScale() const { return FDPIScale; }

    // ---- IGridSettingsOwner ----
    TPersistent* GridObject() override { return this; }
    bool IsLoading() const override { return ComponentState().Contains(csLoading); }
    bool IsDesigning() const override { return false; }
    void Repaint() override { Invalidate(); }
    void RepaintColumn0() override;
    void RepaintFooterPanel() override {}
    void SetDOVGradient(TDOVGradientColor Which, TColor Value) override;
    std::unique_ptr<TPersistent> CreateDropDownHeader() override { return nullptr; }
    std::unique_ptr<TPersistent> CreateDropDownFooter() override { return nullptr; }
    bool RegisterDropTarget() override { return false; }
    void RevokeDropTarget() override {}
    void SetOleRTFSupport(bool) override {}
    void FloatingFooterVisibleChanged() override { CutMergesAtFooterRows(); }
    void FloatingFooterStyleChanged() override {}
    void FloatingFooterHeightChanged() override {}
    void FloatingFooterShowHintChanged() override {}
    // ApplyColumnStretch(StretchColumn, -1) once the grid has a parent.
    void ReStretchColumns() override;
    // ApplyColumnStretch(StretchColumn, -1) after a width or size change;
    // inside a column edit the end of the edit does it, once the stretch
    // column names its place after the edit.
    void StretchAgain();
    bool FStretchOwed = false;
    // The client width the stretch last filled: a scroll bar that comes or
    // goes with the rows changes it, and the stretch fills it again.
    Integer FStretchClientWidth = -1;
    // A scroll bar came or went under the widths a running stretch set: the
    // stretch fills the new client width once it is done (the bars settle
    // within a round or two; the rounds are counted to be sure).
    bool FStretchClientMoved = false;
    Integer FStretchRounds = 0;
    void ScrollBarsUpdated() override;
    // The column the stretch last stretched (its real column) and the width
    // it had before, which it gets back once another column is stretched: a
    // stand-in for a stretch column hidden or grouped, once that is back,
    // or the last column once columns come after it.
    struct TStretchedColumn {
        Integer Real = -1; // -1: none
        Integer OwnWidth = 0;
    };
    TStretchedColumn FStretched;
    // The stretch is about to stretch displayed column Target (-1: all
    // share the width): the column stretched before gets its own width back
    // when it is another, and the target's own width is kept.
    void PassStretch(Integer Target);
    // The width displayed column D leaves with when it is hidden or grouped:
    // the stretched column's own width, not the stretched one.
    Integer LeavingColWidth(Integer D) const;
    void ReStretchAllColumns() override { ApplyColumnStretch(-1, -1); }
    void RepaintRow(Integer ARow) override;
    void RepaintCell(Integer ACol, Integer ARow) override;
    bool GridHasNodes() const override { return FNodeCount > 0; }
    bool IsDestroying() const override { return ComponentState().Contains(csDestroying); }

    // ---- IKelStyleEx, IKelTones (styles are the view layer's) ----
    void SetComponentStyle(TKelStyle AStyle) override;
    void SetComponentStyleAndAppColor(TKelStyle AStyle, TColor AppColor) override;
    void SetColorTones(const TColorTones& ATones) override;

    // ---- Owned settings ----
    TFont* ActiveCellFont() const { return FActiveCellFont.get(); }
    // A missing font is ignored; otherwise the settings are copied and the
    // grid repaints.
    void SetActiveCellFont(const TFont* Value);
    TFont* FixedFont() const { return FFixedFont.get(); }
    void SetFixedFont(const TFont* Value) { FFixedFont->Assign(Value); }
    TAutoColor* AutoColor() const { return FAutoColor.get(); }
    TBalloonSettings* Balloon() const { return FBalloon.get(); }
    TBands* Bands() const { return FBands.get(); }
    TBackGround* BackGround() const { return FBackGround.get(); }
    TCellNode* CellNode() const { return FCellNode.get(); }
    TStringList* ColumnHeaders() const { return FColumnHeaders.get(); }
    TStringList* RowHeaders() const { return FRowHeaders.get(); }
    TStringList* LookupItems() const { return FLookupItems.get(); }
    TColumnSize* ColumnSize() const { return FColumnSize.get(); }
    TControlLook* ControlLook() const { return FControlLook.get(); }
    TDragDropSettings* DragDropSettings() const { return FDragDropSettings.get(); }
    TDragScrollOptions* DragScrollOptions() const { return FDragScrollOptions.get(); }
    TFilter* Filter() const { return FFilter.get(); }
    TFilterDropDown* FilterDropDown() const { return FFilterDropDown.get(); }
    TFilterEdit* FilterEdit() const { return FFilterEdit.get(); }
    void SetFilterEdit(const TFilterEdit* Value) { FFilterEdit->Assign(Value); }
    TFloatingFooter* FloatingFooter() const { return FFloatingFooter.get(); }
    TFocusHelper* FocusHelper() const { return FFocusHelper.get(); }
    TGrouping* Grouping() const { return FGrouping.get(); }
    THoverButtons* HoverButtons() const { return FHoverButtons.get(); }
    THTMLSettings* HTMLSettings() const { return FHTMLSettings.get(); }
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    TKelHintInfo* OfficeHint() const { return FOfficeHint.get(); }
    TPrintSettings* PrintSettings() const { return FPrintSettings.get(); }
    TGridProgressAppearance* ProgressAppearance() const { return FProgressAppearance.get(); }
    TBitmap* RowIndicator() const { return FRowIndicator.get(); }
    TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
    TShowModified* ShowModified() const { return FShowModified.get(); }
    TSizeWhileTyping* SizeWhileTyping() const { return FSizeWhileTyping.get(); }
    TSortSettings* SortSettings() const { return FSortSettings.get(); }
    TSyncGrid* SyncGrid() const { return FSyncGrid.get(); }
    TSortIndexList* SortIndexes() const { return FSortIndexes.get(); }
    TIntList* IgnoreColumns() const { return FIgnoreColumns.get(); }
    TCustomImageList* FilterGlyphs() const { return FFilterGlyphs.get(); }
    THTMLPictureCache* PictureCache() const { return FPictureCache.get(); }
    TKelControlList* ControlList() const { return FControlList.get(); }
    TStringList* FilterList() const { return FFilterList.get(); }
    // An entry of the value list: the text the list shows and, when the
    // entry names one, the condition it filters with; without one the
    // shown text is a value of the column.
    struct TFilterListEntry {
        String Shown;
        std::optional<String> Condition;
    };

    // ---- Appearance and behaviour values ----
#define CORE_VALUE(Type, Name, Initial)                                                                       \
public:                                                                                                       \
    Type Name() const { return F##Name; }                                                                     \
    void Set##Name(Type Value) { F##Name = Value; }                                                           \
                                                                                                              \
private:                                                                                                      \
    Type F##Name = Initial;                                                                                   \
                                                                                                              \
public:
    CORE_VALUE(TColor, HintColor, clInfoBk)
    CORE_VALUE(TColor, URLColor, 0xFF0000)
    CORE_VALUE(TColor, DisabledFontColor, 0xC0C0C0)
    CORE_VALUE(TColor, ScrollColor, clNone)
    CORE_VALUE(TColor, DOVGradientHoverFrom, clNone)
    CORE_VALUE(TColor, DOVGradientHoverTo, clNone)
    CORE_VALUE(TColor, DOVGradientDownFrom, clNone)
    CORE_VALUE(TColor, DOVGradientDownTo, clNone)
    CORE_VALUE(TGridLook, Look, glXP)
    CORE_VALUE(TKelStyle, UIStyle, tsCustom)
    CORE_VALUE(TScrollType, ScrollType, ssNormal)
    CORE_VALUE(Integer, ScrollWidth, 17)
    CORE_VALUE(TScrollHintType, ScrollHints, shNone)
    CORE_VALUE(bool, ScrollProportional, false)
    CORE_VALUE(bool, ScrollSynch, false)
    CORE_VALUE(TIntelliPan, IntelliPan, ipVertical)
    CORE_VALUE(bool, IntelliZoom, true)
    CORE_VALUE(String, FloatFormat, u"%.2f")
    CORE_VALUE(bool, EnableHTML, true)
    CORE_VALUE(bool, Multilinecells, false)
    CORE_VALUE(TEditorType, DefaultEditor, edNormal)
    CORE_VALUE(Integer, MaxComboLength, 0)
    CORE_VALUE(String, ValidChars, String())
    CORE_VALUE(TInvalidEntryIcon, InvalidEntryIcon, ieWarning)
    CORE_VALUE(String, InvalidEntryTitle, String())
    CORE_VALUE(String, InvalidEntryText, String())
    CORE_VALUE(String, XMLEncoding, u"ISO-8859-1")
    CORE_VALUE(String, FilterDropDownClear, u"(All)")
    CORE_VALUE(bool, ShowNullDates, true)
    CORE_VALUE(String, CheckTrue, u"Y")
    CORE_VALUE(String, CheckFalse, u"N")
    CORE_VALUE(Char, PasswordChar, u'*')
    CORE_VALUE(bool, ShowFocusedSelectionColor, true)
    CORE_VALUE(bool, UseSelectionTextColor, true)
    CORE_VALUE(bool, UseInternalHintClass, true)
    CORE_VALUE(bool, UseFixedFont, true)
    CORE_VALUE(bool, EnhRowColMove, true)
    CORE_VALUE(bool, EnableWheel, true)
    CORE_VALUE(bool, AutoFilterUpdate, true)
    CORE_VALUE(bool, FilterNormalCellsOnly, true)
    CORE_VALUE(bool, FilterDropDownMultiCol, true)
    CORE_VALUE(bool, UseDisabledFont, true)
    CORE_VALUE(bool, AnchorHint, false)
    CORE_VALUE(bool, AutoHideSelection, false)
    CORE_VALUE(bool, AutoNumAlign, false)
    CORE_VALUE(bool, EditWithTags, false)
    CORE_VALUE(bool, EnableBlink, false)
    CORE_VALUE(bool, EnhTextSize, false)
    CORE_VALUE(bool, ExcelStyleDecimalSeparator, false)
    CORE_VALUE(bool, FilterDropDownCheck, false)
    CORE_VALUE(TFilterDropDownColumns, FilterDropDownColumns, fdNormal)
    CORE_VALUE(bool, FixedAsButtons, false)
    CORE_VALUE(bool, HideFocusRect, false)
    CORE_VALUE(bool, HintShowCells, false)
    CORE_VALUE(bool, HintShowLargeText, false)
    CORE_VALUE(THintShowLargeTextPos, HintShowLargeTextPos, hpCell)
    CORE_VALUE(bool, HintShowSizing, false)
    CORE_VALUE(bool, HTMLHint, false)
    CORE_VALUE(bool, Hovering, false)
    CORE_VALUE(THoverFixedCells, HoverFixedCells, hfNone)
    CORE_VALUE(bool, Lookup, false)
    CORE_VALUE(bool, LookupCaseSensitive, false)
    CORE_VALUE(bool, LookupHistory, false)
    CORE_VALUE(bool, OemConvert, false)
    CORE_VALUE(bool, SelectionRTFKeep, false)
    CORE_VALUE(bool, URLShow, false)
    CORE_VALUE(bool, URLShowInText, false)
    CORE_VALUE(bool, URLUnderlineOnHover, false)
    CORE_VALUE(bool, URLFull, false)
    CORE_VALUE(bool, URLEdit, false)
    CORE_VALUE(TGridFilterType, FilterType, ftHide)
    CORE_VALUE(TPopupToolBarMode, PopupToolBarMode, tbActiveCell)
    CORE_VALUE(Integer, FilterLevel, 0)
    CORE_VALUE(bool, UseEnabledRows, false)
#undef CORE_VALUE

    // ---- Settings with side effects ----
    // Each setter below does more than store; "when changed" setters do
    // nothing for the current value, the others repaint in any case.
#define CORE_SETTING(Type, Name, Initial)                                                                     \
public:                                                                                                       \
    Type Name() const { return F##Name; }                                                                     \
    void Set##Name(Type Value);                                                                               \
                                                                                                              \
private:                                                                                                      \
    Type F##Name = Initial;                                                                                   \
                                                                                                              \
public:
    CORE_SETTING(TColor, SelectionColor, 0xEACAB6)
    CORE_SETTING(TColor, SelectionColorTo, clNone)
    CORE_SETTING(TColor, SelectionMirrorColor, clNone)
    CORE_SETTING(TColor, SelectionMirrorColorTo, clNone)
    CORE_SETTING(TColor, SelectionTextColor, 0x000000)
    CORE_SETTING(bool, SelectionColorMixer, false)
    // Held within 0 .. 100.
    CORE_SETTING(Integer, SelectionColorMixerFactor, 50)
    CORE_SETTING(bool, SelectionRectangle, false)
    CORE_SETTING(bool, SelectionResizer, false)
    CORE_SETTING(bool, ShowDesignHelper, true)
    CORE_SETTING(Integer, ZoomFactor, 0)
    CORE_SETTING(TColor, ActiveCellColor, 0x808080)
    CORE_SETTING(TColor, ActiveCellColorTo, clNone)
    CORE_SETTING(bool, ActiveCellShow, false)
    // Sizes the normal columns to their contents (10 pixels added) when
    // switched on outside loading.
    CORE_SETTING(bool, AutoSize, false)
    // Follows the Office colour theme, and once the grid has its window
    // hears of theme changes through the process-wide theme notifier.
    CORE_SETTING(bool, AutoThemeAdapt, false)
    CORE_SETTING(bool, Flat, false)
    // The highlight colours of marked text, shared by every grid of the
    // program through the markup renderer.
    CORE_SETTING(TColor, HighlightColor, clHighlight)
    CORE_SETTING(TColor, HighlightTextColor, clHighlightText)
    // Also the markup renderer's process-wide line-break switch.
    CORE_SETTING(bool, HTMLKeepLineBreak, true)
    // Also the normal in-place editor's length limit (0: none).
    CORE_SETTING(Integer, MaxEditLength, 0)
    CORE_SETTING(TScrollBarAlways, ScrollBarAlways, saNone)
    // Also the base grid's show-selection flag.
    CORE_SETTING(bool, ShowSelection, true)
    // Anchors the grid to all four sides of its parent.
    CORE_SETTING(bool, SizeWithForm, false)
    // Also the text-drawing flag of the vertical alignment.
    CORE_SETTING(TVAlignment, VAlignment, vtaTop)
    CORE_SETTING(TPoint, XYOffset, TPoint(2, 2))
    CORE_SETTING(TPoint, XYRTFOffset, TPoint(0, 0))
    // The gradient colours of the fixed cells are kept as RGB values (system
    // colours resolved when written).
    CORE_SETTING(TColor, DOVGradientFrom, 0xFFFFFF)
    CORE_SETTING(TColor, DOVGradientTo, clNone)
    CORE_SETTING(TColor, DOVGradientMirrorFrom, clNone)
    CORE_SETTING(TColor, DOVGradientMirrorTo, clNone)
    // Fits the height to whole rows at once, through the bounds setter.
    CORE_SETTING(bool, IntegralHeight, false)
    CORE_SETTING(TGridFormatType, FormatType, ftVCL)
#undef CORE_SETTING

    // The grid's cursor is also its normal cursor: the one put back after a
    // link or sizing cursor was shown. (The control's own setter would not
    // remember it.)
    void SetCursor(TCursor Value);
    TCursor NormalCursor() const { return FNormalCursor; }

private:
    TCursor FNormalCursor = crDefault;

public:
    // Writing either value switches on the selection rectangle and resizer,
    // smart clipboard, range selection, editing and range-select-and-edit;
    // nothing is switched back off.
    bool SpreadSheet() const { return FSpreadSheet; }
    void SetSpreadSheet(bool Value);
    // XYOffset without a repaint.
    void UpdateXYOffset(Integer X, Integer Y) { FXYOffset = TPoint(X, Y); }
    // The selection rectangle; writing it repaints the fixed row 0 and
    // column 0 with ActiveCellShow and the bottom row with ActiveRowShow.
    void SetSelection(const TGridRect& Value);
    // Copy the given object's settings into the owned one.
    void SetAutoColor(const TAutoColor* Value) { FAutoColor->Assign(Value); }
    void SetBalloon(const TBalloonSettings* Value) { FBalloon->Assign(Value); }
    void SetDragScrollOptions(const TDragScrollOptions* Value) { FDragScrollOptions->Assign(Value); }
    void SetHoverButtons(const THoverButtons* Value) { FHoverButtons->Assign(Value); }
    void SetOfficeHint(const TKelHintInfo* Value) { FOfficeHint->Assign(Value); }
    void SetProgressAppearance(const TGridProgressAppearance* Value) { FProgressAppearance->Assign(Value); }
    void SetShowModified(const TShowModified* Value) { FShowModified->Assign(Value); }
    void SetSortSettings(const TSortSettings* Value) { FSortSettings->Assign(Value); }
    void SetBackGround(const TBackGround* Value);
    // Copies the bitmap and repaints the current row's fixed cell.
    void SetRowIndicator(const TBitmap* Value);
    // The text-drawing flag VAlignment gives (DT_TOP, DT_VCENTER, DT_BOTTOM).
    Cardinal VAlignFlag() const { return FVAlignFlag; }
    // Whether platform visual styles paint the grid (the style layer sets it).
    bool UseVCLStyles() const { return FUseVCLStyles; }

protected:
    // Maps the current Office theme to a style and applies it when it
    // changed since the last call.
    virtual void AdaptToOfficeTheme();
    bool FUseVCLStyles = false;

    // Registers (unregisters) the window with the theme notifier.
    void ThemeNotifierRegistration(bool Register);

private:
    bool FSpreadSheet = false;
    Cardinal FVAlignFlag = 0;
    TOfficeTheme FOfficeTheme = otUnknown;
    bool FThemeRegistered = false;

public:
    TColor BorderColor() const { return FBorderColor; }
    // Repaints the non-client border when the colour changed.
    void SetBorderColor(TColor Value);

    // ---- Events ----
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridAlignEvent OnGetAlignment;
    TGridFormatEvent OnGetFormat;
    TFloatFormatEvent OnGetFloatFormat;
    TIsFixedCellEvent OnIsFixedCell;
    TGridHintEvent OnGridHint;
    TGridWideHintEvent OnGridWideHint;
    TOfficeHintEvent OnOfficeHint;
    THasComboEvent OnHasComboBox;
    THasEditBtnEvent OnHasEditBtn;
    THasSpinEditEvent OnHasSpinEdit;
    THasFilterEditEvent OnHasFilterEdit;
    TGetEditorTypeEvent OnGetEditorType;
    TCanEditCellEvent OnCanEditCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TWordWrapEvent OnGetWordWrap;
    TCellCursorEvent OnGetCellCursor;
    TSearchFooterSearchEvent OnSearchFooterSearch;
    TSearchFooterActionEvent OnSearchFooterAction;
    TSearchFooterSearchEndEvent OnSearchFooterSearchEnd;
    TButtonClickEvent OnButtonClick;
    TExpandClickEvent OnExpandClick;
    TClickCellEvent OnComboCloseUp;
    TClickCellEvent OnComboDropDown;
    TCanSortEvent OnCanSort;
    TSelectionChanged OnSelectionChanged;
    TBeforeEditEvent OnBeforeEdit;
    TFilterShowEvent OnFilterShow;
    TFilterCloseEvent OnFilterClose;
    TNotifyEvent OnFilterDone;
    TNotifyEvent OnBeforeFilter;
    TNotifyEvent OnIntelliZoom;
    TFilterEditUpdateEvent OnFilterEditUpdate;
    TFilterEditUpdateEvent OnFilterEditDone;
    TFixedEditEvent OnFixedEdit;
    TAutoDeleteRowEvent OnAutoDeleteRow;
    THoverButtonsShowEvent OnHoverButtonsShow;
    TCellSaveLoadEvent OnLoadCell;
    TRowCountChangeEvent OnRowCountChange;
    TNotifyEvent OnGridResize;
    // The selection of the in-place rich editor changed.
    TNotifyEvent OnRichEditSelectionChange;
    TNotifyEvent OnEditingDone;
    TRowChangingEvent OnRowChanging;

    // ---- Overridden base-grid operations ----
    Extended GetDPIScale() override { return FDPIScale; }
    bool IsFixed(Integer ACol, Integer ARow) override;
    Integer GetNodeIndent(Integer ARow) override;
    bool HasNodes() override { return FNodeCount > 0; }
    // A node row carries a ctNode object in the node column, a summary row
    // a ctSummary object in column 0.
    bool IsNode(Integer ARow) override;
    bool IsSummary(Integer ARow) override;
    void DrawCellContent(TCanvas* ACanvas, Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) override;
    void HiddenRowChanged() override;
    // By real column and real row (undo's records): a hidden row answers
    // from the copy it is hidden with.
    bool HasCellCheckBox(Integer ACol, Integer ARow) override;
    void SetCellCheckState(Integer ACol, Integer ARow, TCheckBoxState State) override;
    String RecordCells(Integer ACol, Integer ARow) override {
        return AllCells(ACol, ARow);
    }
    void SetRecordCells(Integer ACol, Integer ARow, const String& Value) override {
        SetAllCells(ACol, ARow, Value);
    }
    Integer ShownRowOfRecord(Integer ARow) const override {
        return IsHiddenRow(ARow) ? -1 : DisplRowIndex(ARow);
    }
    void GetDisplText(Integer ACol, Integer ARow, String& Value) override;
    void GetCellLook(Integer ACol, Integer ARow, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                     TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HAlign, TVAlignment& VAlign,
                     bool& WordWrap, TCellGradientDirection& GradientDirection) override;
    TAlignment DefaultCellAlignment() override { return FDefaultAlignment; }
    void CellChanged(Integer ACol, Integer ARow) override;
    bool HasCellBorders() override { return static_cast<bool>(OnGetCellBorder); }
    bool UsesVCLStyles() override { return FUseVCLStyles; }
    void GetVisualProperties(Integer ACol, Integer ARow, TGridDrawState& AState, bool Print, bool Select,
                             bool Remap, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                             TColor& AMirrorColorTo, TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override;
    Integer RealColIndex(Integer ACol) const override;
    Integer DisplColIndex(Integer ACol) const override;
    Integer TotalColCount() const override { return ColCount() + FNumHidden; }

    // ---- New public virtual operations ----
    virtual void CellControlsUpdate(bool RebuildList);
    virtual Integer GetVersionNr();
    virtual String GetVersionString();
    virtual bool ValidateCell(const String& NewValue);
    virtual bool ValidateCellWide(const String& NewValue);
    virtual void RemoveRowsEx(Integer RowIndex, Integer RCount);
    virtual void RemoveRows(Integer RowIndex, Integer RCount);
    virtual void InsertRows(Integer RowIndex, Integer RCount, bool UpdateCellControls = true);
    virtual void RemoveCols(Integer ColIndex, Integer CCount);
    virtual void InsertCols(Integer ColIndex, Integer CCount);
    virtual void HideHoverButtons() {}
    virtual void SubGroup(Integer ColIndex);
    virtual void SubUnGroup(Integer ColIndex);
    virtual void Group(Integer ColIndex);
    virtual void UnGroup();
    virtual void SetRowEx(Integer Value);
    // What follows a move of the current row (Changed: another row was
    // asked for) and of the current column (from OldCol).
    void AfterCurrentRowSet(bool Changed);
    void AfterCurrentColSet(Integer OldCol);
    virtual void NextEdit();
    virtual void SortSwapRows(Integer ARow1, Integer ARow2);
    virtual void ClearRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    virtual void ClearRect(const TGridRect& ARect);
    virtual void TrimRect(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    virtual void SaveColPositions() {}
    virtual void LoadColPositions() {}
    virtual void SetStyle(TKelGridStyle AStyle);
    virtual void SetStyleAndAppColor(TKelGridStyle AStyle, TColor AppColor);
    virtual void Zoom(Integer x);
    virtual void ZoomReset();
    virtual void HideInplaceEdit() {}
    virtual void QSort();
    virtual void QSortIndexed();
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    virtual bool QUnSort();
    virtual void CalcFooter(Integer ACol);
    virtual void SaveCell(Integer ACol, Integer ARow, String& Value);
    String DisplCells(Integer ACol, Integer ARow) { return GetFormattedCell(ACol, ARow); }
    virtual String GetFormattedCell(Integer ACol, Integer ARow);
    // The stored text of a cell that GetFormattedCell shows unchanged (a cell
    // without a record, and no display-text, URL, group-count or format step
    // that applies), read without a copy; null when the full path must run.
    // A grid that formats cells in GetFormattedCell answers null where its
    // formatting applies.
    virtual const String* PlainFormattedCell(Integer ACol, Integer ARow);
    // The stored text of a cell in the grid that has no record, without a
    // copy (an empty text for a cell never written); null otherwise.
    const String* PlainStoredCell(Integer ACol, Integer ARow) const;
    virtual TCellType GetCellType(Integer ACol, Integer ARow);
    virtual bool GetCellEmpty(Integer ACol, Integer ARow);
    virtual TCellGraphic* GetCellGraphic(Integer ACol, Integer ARow);
    // The object a cell shows: its own, or, standing in for its merge's
    // hidden first cell, that cell's object (the merge shows and acts as the
    // grid built without the hidden row; the object stays where it was).
    TObject* ShownGraphicObject(Integer ACol, Integer ARow) const;
    virtual TPoint GetCellGraphicSize(Integer ACol, Integer ARow);
    virtual void SaveToStream(TStream* Stream);
    virtual void LoadFromStream(TStream* Stream);
    // Before a load replaces the contents: every node and summary mark
    // goes, and with them any grouping (every row shown first).
    void EndTreeForLoad();
    virtual void ShowInplaceEdit() {}
    // Moves the focus window to the current cell (the view layer draws it).
    virtual void UpdateFocusWindow() {}
    // Hides the focus window (the view layer draws it).
    virtual void HideFocusWindow() {}
    // Puts shown hover buttons back over their row after the grid moved on
    // the screen or scrolled (the input layer shows them).
    virtual void FollowHoverButtons() {}
    virtual bool IsEditable(Integer ACol, Integer ARow);

protected:
    // ---- How rows out of view went ----
    // Rows go out of view hidden (moved to the hidden store) or suppressed
    // (kept in place, 0 high), as the FilterType in force says. Once out
    // they come back the way they went, whatever the type has become since:
    // every path that gives rows back asks here, never the type in force.
    enum class TOutOfViewWay : uint8_t { None, Hidden, Suppressed };
    // The newest filter level outstanding (None without one). Each
    // application is a level, hiding or suppressing, in the order made.
    TOutOfViewWay NewestFilterLevelWay() const;
    // Whether a suppressed filter level is outstanding, newest or not.
    bool FilterLevelSuppressed() const {
        return !FSuppressedLevels.Empty();
    }
    // The newest suppressed level gives its rows back (those under a node
    // contracted the suppressing way stay suppressed with it) and goes.
    void GiveBackNewestSuppressedLevel();
    // How a node's rows went (None for no node, or an open one).
    static TOutOfViewWay ContractionWay(const TCellGraphic* Node);
    // The hiding filter levels fall to Level (none is added): the
    // suppressed level, if any, stands no higher than the levels left.
    void DropFilterLevelsTo(Integer Level);

    // Brings back every row a load would otherwise write past: hidden rows,
    // the rows a filter took out and those of contracted nodes (the nodes are
    // expanded); every suppressed row gets its height back (the stream holds
    // none). The grid is no longer filtered; its conditions stay. A load
    // that sets the rows calls it first, so that the loaded rows land on the
    // real rows and no old hidden row comes back among them. Returns what it
    // showed, for a load that is refused to put back.
    struct THiddenRowsLayout {
        // Each hidden row by its real index, with its level.
        std::vector<std::pair<Integer, Integer>> Rows;
        // The real row of each contracted node, with the way its rows went.
        std::vector<std::pair<Integer, TOutOfViewWay>> Contracted;
        bool FilterActive = false;
        Integer FilterLevel = 0;
        // Where each suppressed filter level stood among the hiding ones.
        std::vector<Integer> SuppressedLevelsAt;
        // Taken by a load, which gives every suppressed row its height
        // back: the real rows that were 0 high, those a suppressing filter
        // took out among them, and the suppressed filter levels.
        std::vector<Integer> SuppressedRows, FilterSuppressedRows;
        std::optional<TSuppressedFilterLevels> SuppressedLevels;
        // The levels a narrow-down in force added (a hiding filter's only).
        Integer NarrowDownLevels = 0;
        // False for a layout never read from the grid (a load that writes
        // displayed rows only showed nothing): restoring it changes nothing.
        bool Taken = false;
    };
    THiddenRowsLayout ShowAllRowsForLoad();
    // The filter's state as a layout took it, the levels hidden again.
    void RestoreFilterLevels(const THiddenRowsLayout& Layout);
    // Every hidden row comes back in real order and the grid is left
    // unfiltered (FilterActive off, no filter levels; the Filter conditions
    // stay); every node is marked expanded. (A suppressed filter level keeps
    // its rows suppressed, and the filter active.)
    void ShowEveryRowUnfiltered();
    // The hidden rows, the contracted nodes (among hidden rows too) and the
    // filter state as they are, showing nothing.
    THiddenRowsLayout HiddenRowsLayout();
    // Hides again what ShowAllRowsForLoad showed (or the grouping's
    // ShowEveryRowUnfiltered), on the grid's real rows as they are again
    // after a refused load or grouping: the rows at their levels, the
    // contracted nodes and the filter state. Rows still hidden stay as they
    // are.
    void RestoreHiddenRowsAfterLoad(const THiddenRowsLayout& Layout);
    // After a grouping or ungrouping that showed every row (Before is the
    // layout noted first): a filter that was active, and a narrow-down that
    // was in force, are applied again, on the rows as they now stand.
    void FilterAgainAfterRegrouping(const THiddenRowsLayout& Before);
    // Rows hidden by HideRows stay hidden through a grouping, an ungrouping
    // and their sub-level forms, which lay every data row out: made, it
    // marks those rows (the marks follow them through the sorts, inserts
    // and removals) and shows them; HideAgain hides the marked rows again
    // wherever they stand, inside their groups (a group whose rows are all
    // hidden keeps its header, as when its rows are hidden while grouped).
    // Only the outermost keeper marks: an ungrouping inside a grouping
    // leaves the rows to it. A keeper left by an exception drops its marks;
    // the refused operation puts the rows back by its own layout.
    class THideRowsKeeper {
    public:
        explicit THideRowsKeeper(TZirOvararIzazCore& Grid);
        ~THideRowsKeeper();
        THideRowsKeeper(const THideRowsKeeper&) = delete;
        THideRowsKeeper& operator=(const THideRowsKeeper&) = delete;
        void HideAgain();

    private:
        TZirOvararIzazCore& FGrid;
        bool FOwner;
    };

    // ---- New protected virtual operations, in their order ----
    virtual bool HasColumnAlignment() { return false; }
    virtual void WriteDefaultRowHeight(Integer Value);
    virtual void DoClickSort(Integer ACol) { (void)ACol; }
    virtual void DoClickCell(Integer ARow, Integer ACol) { (void)ARow, (void)ACol; }
    virtual void ReservedHook() {}
    virtual bool AllowRowAdvance(Integer NewRow) { (void)NewRow; return true; }
    virtual void StoreEditValue(const String& Value);
    virtual void ReservedCellHook(TGridRect& ARect) { (void)ARect; }
    virtual void PasteCell(Integer ACol, Integer ARow, const String& Value);
    virtual Integer ReservedQuery() { return 0; }
    virtual String ReadCurrentCell();
    virtual void WriteCurrentCell(const String& Value);
    virtual String GetCurrentCellValue();
    // The raw text of a cell, remembered as the old value on entering it.
    virtual String GetEditCellText(Integer ACol, Integer ARow);
    virtual void SetCurrentEditText(const String& Value);
    virtual void RestoreEditCell() {}
    virtual bool KeepTopRowOnSelect() { return false; }
    virtual Integer GetSearchFooterHeight();
    virtual void DoColumnSize(Integer ACol, bool& Allow);
    virtual void DoHoverButtonClick(Integer ACol, Integer ARow, Integer AButton) { (void)ACol, (void)ARow, (void)AButton; }
    virtual void HideButtonForm(TObject* Sender) { (void)Sender; }
    virtual bool DoToggleCheckBox(Integer ACol, Integer ARow, bool Click);
    // The check boxes one user action changes undo and redo as one step:
    // while a check step is open, the toggles and the boxes set along keep
    // their changes, and the outermost step registers them when it closes,
    // one change as itself, several as a sequence.
    class TCheckStep {
    public:
        explicit TCheckStep(TZirOvararIzazCore* Grid);
        ~TCheckStep() noexcept(false);
        TCheckStep(const TCheckStep&) = delete;
        TCheckStep& operator=(const TCheckStep&) = delete;

    private:
        TZirOvararIzazCore* FGrid;
        size_t FStart; // the changes kept before this step opened
        int FUnwinding;
    };
    // Sets the box of (ACol, ARow) as SetCheckBoxState does and keeps its
    // change, when it changed, for the open check step.
    void SetCheckBoxAlong(Integer ACol, Integer ARow, bool State);
    void SetCheckBoxAlong(Integer ACol, Integer ARow, TCheckBoxState State);
    virtual bool DoToggleRadioButton(Integer ACol, Integer ARow, bool Click);
    virtual void DoGetFloatFormat(Integer ACol, Integer ARow, String& AFloatFormat);
    virtual TPoint GetCellGraphicSizeEx(Integer ACol, Integer ARow, Integer HeightReserve);
    virtual TPoint CalcCellGraphicSize(TCanvas* ACanvas, Integer ACol, Integer ARow, Integer HeightReserve,
                                       Double Scale);
    virtual TPoint CalcPrintGraphicSize(Integer ACol, Integer ARow, Integer AvailWidth, Integer AvailHeight,
                                        Double Scale);
    virtual void DoGetProgressColor(Integer ACol, Integer ARow, TColor& ColorFG, TColor& ColorBK,
                                    TColor& TextColorFG, TColor& TextColorBK);
    virtual void AssignCellFont(Integer ACol, Integer ARow, TFont* AFont) { (void)ACol, (void)ARow, (void)AFont; }
    virtual void DoClipboardPasteDone() {}
    // May replace the number text of a printed page.
    virtual void DoPrintGetPageNum(Integer PageNum, Integer PageColNum, String& PageNumString) {
        (void)PageNum, (void)PageColNum, (void)PageNumString;
    }
    virtual void DoGetEditorProp(Integer ACol, Integer ARow, TObject* AEditLink) { (void)ACol, (void)ARow, (void)AEditLink; }
    virtual void DoCheckBoxClick(Integer ACol, Integer ARow, bool State) { (void)ACol, (void)ARow, (void)State; }
    virtual void DoFixedEdit(Integer ACol, Integer ARow, TGridFixedCellEditor& AEditor, TStrings* Values);
    virtual bool IsSelectionVisible() { return true; }
    virtual void SelectionChanged(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom);
    virtual void EditorTextChanged(const String& Text) { (void)Text; }
    virtual bool DoBeforeEdit(Integer ACol, Integer ARow);
    virtual void AutoInsertRow(Integer ARow);
    virtual void DoAutoDeleteRow(Integer ARow);
    virtual void DoFilterDone();
    virtual void DoFilterShow(Integer ACol, bool& Allow);
    virtual void DoFilterClose(Integer ACol);
    virtual void DoBeforeFilter();
    // The grid's bottom panel, owned by the grid (the constructor aligns it).
    virtual TFooterPanel* CreateFooterPanel();
    virtual void FooterVisibilityChanged() {}
    virtual void DoUpdateColumnSize(Integer ACol, Integer& AWidth) {
        if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
    }
    virtual void DoUpdateAutoColumnSize(Integer ACol, Integer& AWidth) {
        if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
    }
    virtual void ColumnHeadersChanged(TObject* Sender) { (void)Sender; }
    virtual String DoEllipsClick(const String& Value) { return Value; }
    // True when the displayed row passes every enabled condition of Filter
    // (and OnCustomFilter, which has the last word).
    virtual bool MatchFilter(Integer ARow);
    virtual void BeginPaste() {}
    virtual void EndPaste() {}
    virtual void CellsPasted(TGridRect ARect) { (void)ARect; }
    virtual String GetRawCellText(Integer ACol, Integer ARow);
    virtual void DoLoadCell(Integer ACol, Integer ARow, String& Value);
    virtual void UpdateFooterCell(Integer ACol, Integer ARow) { (void)ACol, (void)ARow; }
    virtual void SaveOldCellText() {}
    virtual void InitWheelScroll(bool UseDriverMessage);
    virtual void DoCanEditCell(Integer ACol, Integer ARow, bool& CanEdit);
    virtual void DoCanSort(Integer ACol, bool& DoSort);
    virtual void DoSearchFooterAction(const String& Value, Integer ACol, Integer ARow, Integer SearchAction);
    virtual String DoSearchFooterSearch(const String& Value);
    virtual void DoSearchFooterSearchEnd(bool& ContinueFromStart);
    virtual void DoButtonClick(Integer ACol, Integer ARow);
    virtual void DoExpandClick(Integer ACol, Integer ARow, bool Expanded);
    virtual void DoComboCloseUp(Integer ARow, Integer ACol);
    virtual void DoComboDropDown(Integer ARow, Integer ACol);
    virtual void DoGetCellCursor(Integer ACol, Integer ARow, Integer X, Integer Y);
    virtual void CellsChanged(TRect R);
    virtual void RecalcFooter(Integer ACol) { (void)ACol; }
    virtual void DoGetCellHint(Integer ACol, Integer ARow, String& WideHint, String& Hint);
    virtual void DoGetCellColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void DoGetCellPrintColor(Integer ACol, Integer ARow, TGridDrawState AState, TBrush* ABrush,
                                     TFont* AFont);
    virtual void DoGetCellBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders);
    virtual void DoGetCellPrintBorder(Integer ACol, Integer ARow, TPen* APen, TCellBorders& Borders);
    virtual void DoGetAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void DoGetFormat(Integer ACol, TSortStyle& AStyle, String& Prefix, String& Suffix);
    virtual void DoGetAlwaysVisibleEditor(Integer ACol, Integer ARow, TEditorType& AEditor);
    virtual void DoGetEditorType(Integer ACol, Integer ARow, TEditorType& AEditor);
    virtual bool DoIsNoEditorCell(Integer ACol, Integer ARow, TEditorType& AEditor);
    virtual void DoIsFixedCell(Integer ACol, Integer ARow, bool& IsFixed);
    virtual void DoCanEdit(Integer ACol, Integer ARow, bool& CanEdit);
    virtual void DoIsPasswordCell(Integer ACol, Integer ARow, bool& IsPassword);
    virtual void DoGetWordWrap(Integer ACol, Integer ARow, bool& WordWrap);
    virtual bool DoHasComboBox(Integer ACol, Integer ARow, TEditorType AEditor);
    virtual bool DoHasEditBtn(Integer ACol, Integer ARow, TEditorType AEditor);
    virtual bool DoHasSpinEdit(Integer ACol, Integer ARow, TEditorType AEditor);
    virtual bool DoHasFilterEdit(Integer ACol, Integer ARow);
    virtual void DoFilterEditUpdate(Integer ACol, const String& Condition, TFilterType FilterType);
    virtual String DoGetCheckTrue(Integer ACol, Integer ARow);
    virtual String DoGetCheckFalse(Integer ACol, Integer ARow);
    virtual bool DoGetColumnFilter(Integer ACol, bool StopAtFirst = false, bool IncludeHidden = false);
    virtual TGridRect ReadUsedCells();
    virtual void DeleteRows(Integer ARow, Integer ACount);
    virtual String GetFilterCheckTrue() { return FCheckTrue; }
    virtual String GetFilterCheckFalse() { return FCheckFalse; }
    virtual void DoCanAddRow(bool& CanAdd) { if (OnCanAddRow) OnCanAddRow(this, CanAdd); }
    virtual void DoCanAddCol(bool& CanAdd) { if (OnCanAddCol) OnCanAddCol(this, CanAdd); }
    virtual void DoCanInsertRow(Integer ARow, bool& CanInsert) { if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert); }
    virtual bool CanWheelSelect() { return true; }
    virtual void AppendRow();
    virtual void ExpandSelectionToMerged() {}
    virtual void CellSelectorClick(Integer ACol, Integer ARow) { (void)ACol, (void)ARow; }
    virtual void SetFormulaMode(bool Value) { (void)Value; }
    // Opens the editor of a fixed cell (the filter row's with FilterRow); the
    // fixed-cell editors override it.
    virtual void StartFixedCellEdit(Integer ACol, Integer ARow, bool FilterRow) { (void)ACol, (void)ARow, (void)FilterRow; }
    // The select-all press is about to set NewSelection; a descendant may change it.
    virtual void SelectionChanging(TGridRect& NewSelection) { (void)NewSelection; }
    virtual void MouseActionsChanged(TObject* Sender) { (void)Sender; }
    virtual void GetDesigning(TObject* Sender, bool& IsDesigning);
    virtual void RefreshGrid(TObject* Sender);
    virtual void DisableEditing(TObject* Sender) { (void)Sender; }
    virtual void EditorKeyDown(Word& Key, TShiftState Shift) { (void)Key, (void)Shift; }
    virtual void EditorWMKeyDown(Word& Key, TShiftState Shift) { (void)Key, (void)Shift; }
    virtual void NavigationChanged(TObject* Sender) { (void)Sender; }
    virtual void GotoFirstRow() {}
    virtual bool UseFormattedClipboard() { return false; }
    // Entry Index of ACol's value list as DoGetColumnFilter filled it; a
    // pick and a tick both read their entries through it, and a grid that
    // fills the list from elsewhere answers from there.
    virtual TFilterListEntry FilterListEntry(Integer ACol, Integer Index);
    // Whether the conditions of ACol's value list match case.
    virtual bool FilterListCaseSensitive(Integer ACol);
    virtual void DoFilterSelect(Integer ItemIndex);
    // An entry of ACol's value list was picked, before its condition is
    // applied; a grid that shows the pick elsewhere does it here.
    virtual void DoFilterEntryPicked(Integer, const TFilterListEntry&) {}
    virtual void FocusGrid(TObject* Sender);
    virtual void DoFilterCheck(Integer ItemIndex);
    virtual void PaintDesignHelper() {}
    virtual void DesignHelperClick() {}
    virtual void EditingAllowedChanged() {}
    virtual void DoCheckBoxChange(Integer ACol, Integer ARow, bool State);
    virtual bool DoRatingChange(Integer ACol, Integer ARow, Double& NewRate);
    // The colour and image pickers' selection, for the current cell.
    virtual void DoColorSelect(TColor Color, const String& Value);
    virtual void DoImageSelect(Integer ImageIndex);
    virtual void DoCellChanging(Integer OldRow, Integer OldCol, Integer NewRow, Integer NewCol, bool& Allow) { (void)OldRow, (void)OldCol, (void)NewRow, (void)NewCol, (void)Allow; }
    virtual void DoScrollCell(Integer ACol, Integer ARow) { (void)ACol, (void)ARow; }
    virtual void DoHoverButtonsShow(Integer X, Integer Y, bool& Allow);
    virtual bool DoCanShowFixedDropDown(Integer ACol, Integer ARow) { (void)ACol, (void)ARow; return true; }
    virtual void DoStartBlockFocus() {}
    virtual void DoEndBlockFocus() {}
    virtual void DoIntelliZoom();
    virtual TCustomImageList* GetCellImageList(Integer ACol, Integer ARow);
    virtual void StyleApplied() {}
    virtual void BeginRowHeightChange() { FRHChanging = true; }
    virtual void EndRowHeightChange() { FRHChanging = false; }

    // ---- Cells that follow structure edits ----
    // A cell, by displayed column and row, that stays with its record and
    // its column through every structure edit: the input layer's running
    // edit and the done reports it has posted. Every edit of the displayed
    // rows moves it as it is made (EditLines); every column edit takes its
    // real column as the outermost column edit starts and names its
    // displayed place again as that ends (TShownColumnsEdit). -1: its row
    // or column went, or left the view.
    struct TFollowedCell {
        Integer Col = -1, Row = -1;
        Integer RealCol = -1; // while a column edit runs
        bool Gone() const { return Col < 0 || Row < 0; }
    };
    // The cells the layers above keep following: asked as each structure
    // edit starts (none here).
    virtual std::vector<TFollowedCell*> FollowedCells() { return {}; }
    // Told once a structure edit moved a followed cell or took it out; for
    // rows edited inside a column edit, once that ends.
    virtual void FollowedCellsMoved() {}
    // Whether a running edit holds the current cell: a structure edit that
    // keeps the current row's index leaves it where the edit took it.
    virtual bool EditHoldsCurrentCell() const { return false; }
    // A cell the layer starts following while a column edit runs takes its
    // real column now.
    void StartFollowing(TFollowedCell& Cell) const;
    // Whether a column edit runs (the followed cells' columns are told when
    // it ends).
    bool ColumnEditRuns() const { return FShownColumnsEdits > 0; }
    // Whether an edit of the displayed rows or a column edit runs.
    bool StructureEditRuns() const { return FFollowingRows || ColumnEditRuns(); }

    // ---- Seams completed by the view layer ----
    // Starts the drag of the selection (or, from a fixed row, of a column)
    // pressed at cell (ACol, ARow); false when the drag was refused. A grid
    // without the drag source refuses every drag.
    virtual bool OleDragStart(Integer ACol, Integer ARow) {
        (void)ACol, (void)ARow;
        return false;
    }
    // The tool-bar pop-up follows the pointer over cell (ACol, ARow), and
    // goes when the pointer leaves the grid (unless it is over the pop-up).
    virtual void PopupToolBarFollow(Integer ACol, Integer ARow) { (void)ACol, (void)ARow; }
    virtual void PopupToolBarLeave() {}
    // Whether a fixed cell lights up under the mouse (by HoverFixedCells).
    virtual bool IsFixedHoverCell(Integer ACol, Integer ARow) {
        const THoverFixedCells H = HoverFixedCells();
        return (ACol < FixedCols() && (H == hfAll || H == hfFixedColumns)) ||
               (ARow < FixedRows() && (H == hfAll || H == hfFixedRows));
    }
    // The fixed cell under the mouse ((-1, -1) for none) and whether it and
    // its drop-down part are held down, for the painter.
    virtual void SetFixedHover(Integer ACol, Integer ARow, bool Down, bool DropDownDown) {
        (void)ACol, (void)ARow, (void)Down, (void)DropDownDown;
    }
    // The line that follows a fixed column's (row's) sizing.
    virtual void DrawColDragLine(Integer X) { (void)X; }
    virtual void DrawRowDragLine(Integer Y) { (void)Y; }
    // The selection to and from the clipboard (the cut also clears it).
    virtual void CutSelectionToClipboard() {}
    virtual void CopySelectionToClipboard() {}
    virtual void PasteSelectionFromClipboard() {}
    virtual void ResolveAlignment(Integer ACol, Integer ARow, TAlignment& HAlign, TVAlignment& VAlign);
    // Plain text with the canvas font.
    virtual TSize CalcCellTextSize(Integer ACol, Integer RealCol, Integer ARow, bool ForWidth, bool WordWrap);
    virtual Integer MaxLinesInRow(Integer ARow) { (void)ARow; return 1; }
    Integer TotalXOffset() const { return FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X; }
    Integer TotalYOffset() const { return FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y; }
    // A change of scale takes the DPI scale anew (also as the previous one).
    void SetDPIScaleValue(Single Value) { FDPIScale = FPrevDPIScale = Value; }
    virtual void DrawNCBorder() {}
    virtual void InitOrigColSizes();

    // ---- Platform overrides ----
    // The controls the grid makes and owns itself (footer and search panels,
    // editors) are parts of the grid, not children to stream: a grid read
    // back makes its own again.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;
    void CreateHandle() override;
    void CreateWnd() override;
    bool KeepScrollBarVisible(bool Vertical) const override;
    void Resize() override;
    void WndProc(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void HandleWMTimer(TMessage& Message);
    virtual void HandleWMPaint(TMessage& Message);
    virtual void HandleWMSize(TMessage& Message);
    virtual void HandleWMChar(TMessage& Message);
    // The key-down and key-up messages, before the platform's key handling
    // (which these defaults go straight on to).
    virtual void HandleWMKeyDown(TMessage& Message) { TBaseGrid::WndProc(Message); }
    virtual void HandleWMKeyUp(TMessage& Message) { TBaseGrid::WndProc(Message); }

    // ---- Display-row steps ----
    // Which hidden rows a removed node takes along: those its contraction
    // hid, or, when the grid is cut after the node with every shown row of
    // its span, every hidden row its span covers (a group goes whole).
    // InUnit: every hidden row its span covers and a group's summary row
    // hidden right after it, which a move of the node takes along.
    enum class THiddenChildren { OfContraction, InSpan, InUnit };
    // Takes RCount displayed rows out at RowIndex (their records are not
    // freed: the caller freed or parked them). With Renumber (a deletion) the
    // hidden rows after them move down. False when nothing was removed (also
    // when an OnRowChanging handler refused).
    bool RemoveRowsCore(Integer RowIndex, Integer RCount, bool Renumber) {
        return RemoveRowsCore(RowIndex, RCount, Renumber, false);
    }
    // FreeRecords: the rows' records (all real columns) are freed once the
    // removal is certain. Which: the hidden rows a removed node takes along.
    bool RemoveRowsCore(Integer RowIndex, Integer RCount, bool Renumber, bool FreeRecords,
                        THiddenChildren Which = THiddenChildren::OfContraction);
    // RemoveRows with the hidden rows a removed node takes along named: a
    // cut of the grid's last normal rows (the row count lowered above the
    // footer rows) takes every hidden row a leaving node's span covers, as
    // a cut at the grid's end does.
    void RemoveNormalRows(Integer RowIndex, Integer RCount, THiddenChildren Which);
    // Puts RCount blank displayed rows in at RowIndex; real indexes of hidden
    // rows stay (InsertRows renumbers them and fires OnRowCountChange).
    void InsertRowsCore(Integer RowIndex, Integer RCount, bool UpdateCellControls);
    // The records of rows From .. To (all real columns) moved: they get
    // their cells when one of the grid's records is next asked for its cell
    // (SettleCellOwners), so that a chain of row edits does not renumber
    // every record below each edit.
    void ReownRows(Integer FromRow, Integer ToRow);
    // Blank displayed rows go in so that they stand at Places (ascending,
    // counted once all are in, before the footer rows), every row moving
    // once: a single insertion before the first place, then one
    // permutation. Each lands among the hidden rows as InsertRows at its
    // place would put it: after those before the row it goes in before.
    void InsertRowSet(const std::vector<Integer>& Places);
    // The same with the real row each goes before (ascending, counted
    // without the new rows) given: a row may go in before hidden rows.
    void InsertRowSet(const std::vector<Integer>& Places, const std::vector<Integer>& Before);
    // The order that carries K rows just put in at Places.front() to Places
    // (ascending), the rows after them keeping theirs: for the displayed
    // rows from Places.front() to Places.back().
    static std::vector<Integer> OrderPlacingNewRows(const std::vector<Integer>& Places);
    // Gives the records of rows From .. To their cells now.
    void NumberRecords(Integer FromRow, Integer ToRow);
    // Numbers the records of displayed row D now when they may be stale:
    // before they leave the grid for the hidden-row store, where nothing
    // settles them.
    void NumberRecordsLeaving(Integer D);
    // The first row whose records may hold stale cells (max: none).
    Integer FOwnersStaleFrom = std::numeric_limits<Integer>::max();
    // Set while an edit made of several steps follows the merges itself.
    bool FMergesHeld = false;
    // The column moves' telling (TColumnMoveTelling): how many handlings
    // of a move run, and the real columns of the move to tell.
    Integer FColumnMoveTellings = 0;
    std::optional<std::pair<Integer, Integer>> FColumnMoveToTell;
    // The real columns of the move ArrangeRealColumn makes, until its
    // handling is done.
    std::optional<std::pair<Integer, Integer>> FRealColumnMove;
    // ArrangeColumn's work: the move of displayed From to To (the same for a
    // hidden column, which moves among the others alone) of real column F
    // to T.
    void MoveColumnBetween(Integer FromIndex, Integer ToIndex, Integer F, Integer T);
    // While MoveColumnsOneByOne runs: the real columns as they stood before
    // its first move.
    TSeriesPlaces* FColumnSeries = nullptr;
    // What handlers did to the cells while MoveColumnsOneByOne runs, by the
    // cells' places before the series: the cells of merges split or made,
    // and of cells written while they stood apart (their merges are not
    // laid again after it); the texts written into merges, by tag (laid
    // with their merges after it).
    struct TSeriesEdits {
        std::set<std::pair<Integer, Integer>> LeftAsMade;
        std::map<Integer, String> MergeTexts;
    };
    TSeriesEdits FSeriesEdits;
    // The merges as they stood before the series, by their places then,
    // read as a move first touches them: a merge no move touches stays as
    // it was.
    struct TSeriesMerges {
        std::vector<TMergeArea> Merges;
        std::set<std::pair<Integer, Integer>> FirstCells;
        std::set<Integer> Tags;
    };
    TSeriesMerges FSeriesMerges;
    // Keeps the merges a move of the series read before it (Map: that
    // move's) that no move before it had read.
    void NoteMergesBeforeSeries(const std::vector<TMergeArea>& Merges, const TLineMap& Map);
    // The place before the series of the cell at (ACol, ARow).
    std::pair<Integer, Integer> PlaceBeforeSeries(Integer ACol, Integer ARow) const;
    // Notes the cells from (c, r) spanning SpanX, SpanY, and those of every
    // merge reaching among them, as left as a handler made them.
    void NoteMergesEditedInSeries(Integer c, Integer r, Integer SpanX, Integer SpanY);
    // Set while InsertCols grows the grid for the columns it puts in.
    bool FInsertingCols = false;
    // Set while rows are being hidden through RemoveRowsEx.
    bool FHidingRows = false;
    // Rows come back and leave again for a moment: the current row stays.
    bool FCurrentRowHeld = false;

    // The rows at the bottom that stay the footer through every row edit:
    // the fixed footer rows, or else the floating footer's last row.
    Integer FooterRowCount() const;
    // The fixed footer rows lowered to those below the header rows.
    void KeepFootersBelowHeader();
    // The rows that are neither fixed nor footers.
    Integer DataRowCount() const { return FooterRowsStart() - FixedRows(); }
    bool ValueIsColor(TColor C) const { return C != clNone; }

    // ---- State ----
    Integer FUpdateCount = 0;
    bool FSelChange = false;
    bool FRHChanging = false;
    static constexpr Integer GridTimerID = 111;
    Integer FGridTimerID = 0;
    Integer FTimerTicks = 0;
    bool FGridBlink = false;
    Integer FOldLeftCol = -1;
    Integer FPaintCount = 0;
    bool FInWMSize = false;
    bool FDisableSize = false;
    Integer FOldSize = -1;
    std::vector<Integer> FOrigColSizes;
    bool FEditorChangeMarker = false;
    Char FStartEditChar = 0;
    Integer FNodeCount = 0;
    // No node spans more real rows than this, so that the nodes around a
    // row are looked for only that far before it. It only rises.
    Integer FNodeSpanCeiling = 0;
    // Raised while InsertChildRow puts its row in: it makes the spans around
    // the row itself.
    bool FPlacingTreeRow = false;
    // Up to this bound the nodes around a row are found by looking at the
    // rows before it (cheap, nothing kept, whatever edits came before) as
    // long as that look is short (ShortNodeWalk);
    // past it, by walking up from the nearest node before it through the
    // nodes enclosing it, in the node index (made again in one pass after an
    // edit that puts rows in, reorders them or adds a node).
    Integer FShortNodeSpans = 4096;
    mutable TNodeRowIndex FNodeRows;
    Integer FNumHidden = 0;
    // Structure edits: ClearRect empties object slots without freeing
    // (records owned elsewhere), or frees user objects kept in cells.
    bool FNilObjects = false;
    bool FOwnsObjects = false;
    Integer FGroupColumn = -1;
    // The platform grid's move notifications, given displayed indexes: the
    // cells move at their real columns, with the column order, the
    // visibility map, the parked cells of hidden rows and the sort column;
    // a row move keeps hidden rows and records in step.
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
    // The real columns of the move given by displayed indexes that is
    // being handled: RealColIndex of each, or the ones ArrangeRealColumn
    // named.
    std::pair<Integer, Integer> RealColumnsOfMove(Integer FromIndex, Integer ToIndex) const;
    // OnColumnMoved hears of a move once the move is whole: its cells,
    // merges and lists, and what the layers above move with it. Each
    // layer's handling of the move runs inside a TColumnMoveTelling; the
    // outermost one's End tells. A handler thus sees, and edits, the grid
    // after the move, and nothing of the move is laid over its edits.
    class TColumnMoveTelling {
    public:
        explicit TColumnMoveTelling(TZirOvararIzazCore& Grid);
        // A move left by an exception is not told.
        ~TColumnMoveTelling();
        TColumnMoveTelling(const TColumnMoveTelling&) = delete;
        TColumnMoveTelling& operator=(const TColumnMoveTelling&) = delete;
        void End();

    private:
        TZirOvararIzazCore& FGrid;
        bool FEnded = false;
    };
    // The platform grid has put every displayed column in a new order at
    // once: the same lists follow as for a move, each in one pass; the ones
    // kept by real column take RealColumnArrangement(Order).
    void ColumnsArranged(const std::vector<Integer>& Order) override;
    // An order of the displayed columns as an order of all real columns: the
    // hidden ones stay at their real places, and the displayed ones take the
    // real places of the displayed columns in Order's order.
    std::vector<Integer> RealColumnArrangement(const std::vector<Integer>& Order) const;
    // Whether ResetColumnOrder may put the columns back in one step rather
    // than one move per column: no column is hidden and no handler watches
    // single moves. Layers with duties per move add theirs.
    virtual bool CanArrangeColumnsAtOnce() const;
    // Told once SwapColumns has exchanged the columns at real indexes Real1
    // and Real2 with everything kept by real column; layers that keep more
    // per column exchange theirs. Nothing here.
    virtual void ColumnsSwapped(Integer Real1, Integer Real2);
    // While grouped, before a move, a swap or an arrangement: real column
    // Comes, which will stand at the group captions' place, takes them.
    void HandGroupCaptionsTo(Integer Comes);
    void RowMoved(Integer FromIndex, Integer ToIndex) override;
    // Neither the right fixed columns nor the footer rows move.
    bool IsMovableColumn(Integer ACol) const override;
    bool IsMovableRow(Integer ARow) const override;
    bool FEditing = false;
    bool FLoadedFlag = false;
    Integer FRememberedLeftCol = 0;
    Integer FRememberedTopRow = 0;
    Integer FAutoEditCol = -1;
    Integer FAutoEditRow = -1;
    TGridRect FDisjunctSelection{-1, -1, -1, -1};
    // The selection rectangle by the real column and row of its anchor and
    // of its current cell, taken before columns or rows are hidden or shown
    // again and placed after: it covers the same cells, shrinking over a
    // hidden line and taking it back when it shows, and never a cell that
    // comes into its displayed places. Kept while the rectangle is the one
    // placed last, so that a line hidden at its edge comes back into it.
    struct TSelectionPlaces {
        bool Live = false;
        TGridCoord Anchor, Current; // real columns and rows
        TGridRect Given;            // the rectangle placed last
        TGridRect GivenReals;       // the real lines of its edges then
        static TGridRect Reals(const TZirOvararIzazCore& Grid, const TGridRect& S);
    };
    TSelectionPlaces FSelectionPlaces;
    void TakeSelectionPlaces();
    void GiveSelectionPlaces();
    bool FIsWinXP = true;
    bool FIsWin7 = true;
    bool FIsVista = true;
    bool FIsComCtl6 = true;
    bool FFreeCellObjects = true;
    bool FApplyingScrollBars = false;

private:
    // Hidden-row store helpers.
    TGridItem* HiddenItem(Integer Index) const { return FHiddenRows->Items(Index); }
    // Whether Visit(Record, Col) holds for a hidden cell of merge Tag (see
    // THiddenMergeIndex::AnyCell).
    template <class F>
    bool AnyHiddenCellOfMerge(Integer Tag, F Visit) const {
        return NumHiddenRows() > 0 && FHiddenRows->Merges().AnyCell(Tag, Visit);
    }
    // The hidden entries whose cells may carry one of the merges Tags, in
    // real order (each cell says whether it does).
    std::vector<const TGridItem*> HiddenEntriesOfMerges(const std::vector<Integer>& Tags) const;
    // Store position where an entry of real index Idx belongs.
    Integer HiddenInsertPos(Integer Idx) const;
    Integer RowAfter(Integer ARow) const;
    // Where a range of rows starting at FromRow (displayed, or real) begins:
    // one that starts before the grid begins at the first normal row, so
    // that it leaves the fixed rows alone.
    Integer RangeStart(Integer FromRow) const;
    Integer RealRangeStart(Integer FromRow) const;
    // The same for the columns of a rectangle starting at FromCol: the first
    // normal column, displayed with SaveHiddenCells, else real (as
    // ClearRect, TrimRect and ColorRect take them).
    Integer RectColumnStart(Integer FromCol) const;
    // Calls Visit(First, Last) for each run of the displayed rows From .. To
    // in view: the rows out of view (IsRowOutOfView) are left out, as a
    // hiding filter or contraction takes its rows out of the grid. A range
    // without such a row is one run, passed on as given. The runs are those
    // of the call: a visit that frees a node takes no row of its span into
    // view for the runs after it.
    void ForEachRowRunInView(Integer From, Integer To, const std::function<void(Integer, Integer)>& Visit) const;
    // ClearRect over the rows of the range in view: the rows a filter or a
    // contracted node keeps out of view keep their cells, suppressed or
    // hidden.
    void ClearRectInView(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2);
    // The cells of ClearRect's rectangle (rectangle as ClearRect takes it),
    // with no node to take first.
    void ClearRectRows(Integer ACol1, Integer ARow1, Integer ACol2, Integer ARow2, bool Destroying);
    // Parks displayed row D in a new entry (sorted by Idx) and empties the
    // row's object slots (the entry owns them now); the texts stay until the
    // row is removed.
    void ParkRow(Integer D, Integer Idx, Integer Level);
    // Moves the displayed rows Rows (ascending) whole, texts and records,
    // into new entries of real indexes Reals at Level, for rows that leave
    // the grid next: the store takes them all in one step.
    void ParkRowsWhole(const std::vector<Integer>& Rows, const std::vector<Integer>& Reals, Integer Level);
    // Brings back the entries at the given store positions, each at the
    // displayed position its real index gives.
    void RestoreEntries(const std::vector<Integer>& Positions);
    // While grouped, the merges the grouping split are laid again, or taken
    // apart again, by where their displayed cells stand after rows came back.
    void SettleGroupSplitMergesAfterRestore();
    // The remembered size of displayed row D when it is suppressed, else 0:
    // an entry keeps it while the row is hidden.
    Integer SuppressedSizeOf(Integer D) const;
    // A row shown again that is to be suppressed or was hidden while
    // suppressed: its real index, the size it comes back with, and whether
    // it lies under a contracted node.
    struct TSuppressedReturn {
        Integer Real, Size;
        bool UnderContracted;
    };
    // Suppressed still (failing a suppressing filter or under a contracted
    // node), or at their own heights again.
    void GiveSuppressedSizesBack(const std::vector<TSuppressedReturn>& Rows);
    // What a filter makes of the rows: the displayed rows that fail
    // (ascending), the rows tested and the normal rows counted for progress.
    struct TFilterJudgement {
        std::vector<Integer> Failing;
        Integer Tested = 0, Body = 0;
    };
    TFilterJudgement JudgeDisplayedRows();
    // JudgeDisplayedRows over the displayed rows and the rows hidden under
    // contracted nodes alike; the failing ones of the latter go to
    // FailingUnderNodes (real indexes, ascending), and they stay hidden.
    TFilterJudgement JudgeRowsWithThoseUnderNodes(std::vector<Integer>& FailingUnderNodes);
    // The displayed rows of real indexes Reals (ascending) go back under
    // their contracted nodes, without a row-count report.
    void HideUnderNodesAgain(const std::vector<Integer>& Reals);
    // Runs Work with the rows hidden under contracted nodes brought into the
    // grid (their real indexes, ascending, handed to Work), then puts them
    // back under their nodes, also when Work raises; no row-count change is
    // reported, the current and top rows keep their displayed places. Work
    // that renumbers the rows (a sort) leaves the list naming their new real
    // indexes, ascending.
    void WithRowsUnderNodesShown(const std::function<void(std::vector<Integer>&)>& Work);
    // The same for the listed rows (real indexes, ascending) only, of those
    // that lie under contracted nodes: judging a few rows costs no more on a
    // grid with many rows under its nodes.
    void WithRowsUnderNodesShown(const std::vector<Integer>& Only,
                                 const std::function<void(std::vector<Integer>&)>& Work);
    // Both: the entries at store positions Positions (ascending, rows under
    // contracted nodes) brought in around Work.
    void ShowEntriesUnderNodesFor(const std::vector<Integer>& Positions,
                                  const std::function<void(std::vector<Integer>&)>& Work);
    // The hidden rows of real indexes Reals count as hidden at Level.
    void SetHiddenLevel(const std::vector<Integer>& Reals, Integer Level);
    // Whether the filter passes over displayed row ARow untested (a node or
    // summary row while it filters normal cells only).
    bool FilterSkipsRow(Integer ARow);
    // Rows HideRows hid (real indexes, ascending) that were just shown meet
    // the active filter they missed while out of the grid: those that fail
    // it stay out at its newest level (a suppressing filter suppresses
    // them), to come back when the filter goes.
    void FilterRowsShownAgain(const std::vector<Integer>& Reals);
    // The parked cells of hidden rows at real columns Cols and beyond go:
    // texts, and records with the graphics the grid owns.
    void EmptyParkedCellsPast(Integer Cols);
    // The settings that name real columns follow columns coming in or going:
    // the filter conditions, the sort column and sort indexes, the node
    // column and the sub-groups' columns, the controls placed in cells, the
    // group captions, the column-order list and the lists of
    // FollowColumnLists. Count columns come in at First (Count > 0) or go from
    // First on (Count < 0); a condition or sort index of a column that goes
    // goes with it.
    void FollowColumnEdit(Integer First, Integer Count);
    // The column-order list's part of FollowColumnEdit.
    void FollowColumnOrderList(Integer First, Integer Count);
    // Where the column at a real index before an edit stands after it; -1
    // for a column that went.
    using TColumnFollow = std::function<Integer(Integer)>;
    // The settings that name columns follow an edit, every edit (inserts,
    // removals, count changes, moves, swaps, arrangements) through this one
    // route: the sort column and sort indexes, the filter conditions, the
    // ignored columns, the merged columns, the search footer's column, the
    // columns of the last multi-column find, the sub-groups' columns and the
    // settings that name displayed columns (TShownColumnsEdit), and the
    // controls placed in cells. An entry of a column that went goes with it.
    void FollowColumnLists(const TColumnFollow& Follow);
    // The sort column, the sort indexes and the filter conditions follow an
    // edit (part of FollowColumnLists).
    void FollowSortAndFilterColumns(const TColumnFollow& Follow);
    // The lines of ColumnHeaders stand over the columns of their indexes
    // (ShowColumnHeaders writes line i into column i): each line from First
    // to End - 1 follows its column through a move, swap, arrangement, insert
    // or removal, and a line of a column that went goes; the others stay.
    // Lines changing places among themselves cost what they touch. Called
    // once the cells are in their new places: a column without a line that
    // comes among the lines gets the text its row 0 shows, so that showing
    // the lines again leaves it be.
    void FollowColumnHeaderLines(const TColumnFollow& Follow, Integer First, Integer End);

    // ---- Settings that name displayed columns ----
    // HoverButtons.Column, FloatingFooter.Column, ColumnSize.StretchColumn,
    // FindCol and the entries of HTMLSettings.ColWidths name displayed
    // columns. Every
    // column edit (inserts, removals, count changes, moves, swaps,
    // arrangements, hides and shows, Group and UnGroup) runs inside a
    // TShownColumnsEdit: the outermost one takes the real column each
    // setting names on entry, FollowColumnLists follows it like the other
    // lists, and on exit the setting names that column's displayed place
    // again. A setting whose column went takes its default (0 for the three
    // columns, -1, the last column, for the stretch column; a width entry
    // goes). One whose column was hidden takes it too, and names the column
    // again once it is shown while the setting still has its default (a
    // width comes back at its place). A write of the program's to a setting
    // since the last edit (or during one) is its choice: the setting keeps
    // the value written and names no hidden or grouped column again.
    struct TNamedColumn {
        bool Named = false; // whether the setting names a column at all
        Integer Real = -1;  // the real column it names; -1: it went
    };
    struct TShownColumnNames {
        TNamedColumn Hover, Footer, Stretch, Find;
        // The ColWidths entries: real column (-1: it went) and width; entries
        // past the displayed columns keep their distance after the last one
        // (column -2 - distance).
        std::vector<std::pair<Integer, Integer>> Widths;
    };
    class TShownColumnsEdit {
    public:
        explicit TShownColumnsEdit(TZirOvararIzazCore& Grid);
        // An edit left by an exception: the settings name their columns
        // again, nothing more runs.
        ~TShownColumnsEdit();
        TShownColumnsEdit(const TShownColumnsEdit&) = delete;
        TShownColumnsEdit& operator=(const TShownColumnsEdit&) = delete;
        // The edit is done (called on every way out but an exception): the
        // settings name their columns again and, after the outermost edit,
        // the stretch column is stretched again and the controls placed in
        // cells stand over their cells. That work may raise, so it is no
        // destructor's.
        void End();

    private:
        TZirOvararIzazCore& FGrid;
        bool FEnded = false;
    };
    void EndShownColumnsEdit(bool Done);
    void TakeShownColumnNames();
    void GiveShownColumnNames();
    void FollowShownColumnNames(const TColumnFollow& Follow);
    void ParkShownColumnNames(Integer Column);
    void RestoreShownColumnNames(Integer Column);
    // How often each setting was written, counted when the grid last named
    // its column; another count means the program wrote it since.
    struct TShownColumnWrites {
        uint64_t Hover = 0, Footer = 0, Stretch = 0, Find = 0;
        // The HTML column widths' list: its revision.
        uint64_t Widths = 0;
    };
    TShownColumnWrites ShownColumnWrites() const;
    // The settings the program wrote since the writes were counted: the
    // names taken for them are dropped, and the hidden or grouped columns
    // they named are forgotten.
    void DropRewrittenColumnNames();
    TShownColumnWrites FShownWrites;
    Integer FShownColumnsEdits = 0;
    // The followed cells through an edit of the displayed rows, and through
    // a column edit: their real columns taken as it starts, followed with
    // the other lists, placed again as it ends.
    void FollowCellsThroughRows(const TLineEdit& Edit, const std::vector<TFollowedCell*>& Cells);
    void TakeFollowedColumns();
    void FollowFollowedColumns(const TColumnFollow& Follow);
    // Whether a followed cell moved (or went) with the edit.
    bool GiveFollowedColumns();
    // A followed cell moved with rows inside the running column edit.
    bool FFollowedMovedInColumnEdit = false;
    // Set while an edit of the displayed rows moves the cell store.
    bool FFollowingRows = false;
    // Taken by the outermost edit, while it runs.
    TShownColumnNames FShownNamed;
    // The real columns of hidden columns the settings named.
    TShownColumnNames FHiddenNamed;
    static void FollowListedColumns(TIntList& List, const TColumnFollow& Follow);
    void FollowFindColumns(const TColumnFollow& Follow);
    // The controls placed in cells belong to their real column's cells; one
    // whose column went stays the program's, hidden and unlisted.
    void FollowCellControls(const TColumnFollow& Follow);
    // The sub-groups' nodes follow an edit (inserts, removals, count
    // changes, moves): the sub-grouped column and its captions' column.
    void FollowSubGroupColumns(const TColumnFollow& Follow);
    // Before real columns First .. End - 1 go: when the node column is among
    // them, every node opens and goes.
    void OpenNodesOfLeavingColumns(Integer First, Integer End);
    // Before real columns First .. End - 1 go: every sub-group whose column
    // or captions' column is among them is taken apart (SubUnGroup).
    void TakeApartSubGroupsOfLeavingColumns(Integer First, Integer End);
    // Before real columns First .. End - 1 go from a grouped grid: when the
    // group captions stand among them, the next column (else the one before)
    // takes them.
    void KeepGroupCaptionsOutOf(Integer First, Integer End);
    // The first displayed normal column (after the node column, before the
    // fixed right columns) other than real column Skip, -1 for none: where
    // group captions show.
    Integer FirstDisplayedNormalColumn(Integer Skip) const;
    // Where the captions of a grouping on real column ColIndex go: the first
    // displayed normal column left, else the first hidden one (it takes them
    // meanwhile); -1 when no normal column would be left, and the grouping
    // does not happen.
    Integer GroupCaptionColumnFor(Integer ColIndex) const;
    // After columns were hidden or shown on a grouped grid: captions in a
    // hidden column, or behind a column just shown that is now the first
    // displayed normal one, go to the first displayed normal column.
    void KeepGroupCaptionsShown(const std::vector<bool>& JustShown);
    // Shows the rows the contraction of the node at real row Node hid, as
    // far as real row LastRow; those under a nested node still contracted
    // (one hidden with it contracted) stay.
    void ShowRowsHiddenByNode(Integer Node, Integer LastRow);
    // Brings back the entries at the given store positions, but a row under
    // a contracted node stays out of view: hidden by the contraction (or,
    // under a suppressing filter, shown suppressed), to come back when its
    // node opens.
    void RestoreEntriesOutsideContractedNodes(const std::vector<Integer>& Positions);
    // Every hidden row back, whatever hid it.
    void RestoreEveryEntry();
    // Marks open every contracted node that has rows of its own in view.
    void OpenNodesOverShownRows();
    // Removes the listed displayed rows (ascending, not all) in one pass;
    // with Renumber the hidden rows after them move down. The caller has
    // fired OnRowCountChange.
    void CloseUpRows(const std::vector<Integer>& Rows, bool Renumber);
    // Rows Row1 + k and Row2 + k (k < Count, the two blocks apart) exchange
    // places with everything of theirs.
    void ExchangeRowBlocks(Integer Row1, Integer Row2, Integer Count);
    // Sibling blocks A .. A + CountA - 1 and B .. B + CountB - 1 (A's
    // before B's), each a row or a node row with its span, change places
    // with everything of theirs, the hidden rows of their spans too. Blocks
    // without hidden rows cost their rows; the rows between them move only
    // when the two differ in size, in one move.
    void ExchangeSiblingBlocks(Integer A, Integer CountA, Integer B, Integer CountB);
    // The real row after the block of Count displayed rows from D with the
    // hidden rows of its first row's span and a group's hidden summary row.
    Integer RealBlockEnd(Integer D, Integer Count);
    // Displayed rows From .. From + Count - 1 go to start at D (counted
    // after they left) with everything of theirs, in one move of the rows:
    // the hidden rows they take along (RenumberForMove), flags, cells,
    // heights and controls. D is where they land already; RealStart, when
    // given, their real place (counted after they left), which decides on
    // which side of the hidden rows before D they land.
    void RelocateRows(Integer From, Integer Count, Integer D, Integer RealStart = -1);
    // The hidden rows under the contracted nodes among the displayed rows
    // Rows (ascending), or in their spans: their real indexes, ascending.
    std::vector<Integer> HiddenChildrenOf(const std::vector<Integer>& Rows,
                                          THiddenChildren Which = THiddenChildren::OfContraction);
    // The hidden rows under the contracted nodes among the displayed rows
    // Rows (or in their spans) go for good, as the nodes are removed: their
    // cells, records, nodes and flags; the hidden rows and controls after
    // them move up.
    void RemoveHiddenChildren(const std::vector<Integer>& Rows,
                              THiddenChildren Which = THiddenChildren::OfContraction);
    // A node contracted by suppressing keeps its children displayed (0
    // high): the displayed row after the block From .. From + Count - 1
    // with the suppressed children of its contracted nodes, so that a move
    // or a removal takes them along.
    Integer SuppressedBlockEnd(Integer From, Integer Count);
    // The displayed row after the block From .. From + Count - 1 with the
    // displayed rows of its nodes' spans: those of nodes that suppressed
    // their children, and with OpenToo those of open nodes too (a node
    // contracted by hiding has none).
    Integer NodeBlockEnd(Integer From, Integer Count, bool OpenToo);
    // The real row of the innermost node (displayed, or its row hidden by
    // HideRows) whose span holds displayed row D other than as its own row;
    // -1 when none.
    Integer NodeHolding(Integer D);
    // When a node row hidden among the rows between displayed row D - 1 (or
    // real row After, when later) and D holds D: the displayed row after its
    // span (the outermost such node's); else -1.
    Integer HiddenNodeSpanEnd(Integer D, Integer After);
    // The rows a block starting at displayed row From moves among: the
    // node holding it (real row, -1: none) and the displayed rows of its children
    // First .. End - 1 (for none, the normal rows above the footer rows).
    struct TSiblingRows {
        Integer Parent = -1, First = 0, End = 0;
    };
    TSiblingRows SiblingRowsOf(Integer From);
    // Whether displayed row D is one of the rows a contracted node keeps
    // out of view 0 high (the node shown or hidden).
    bool UnderSuppressingContraction(Integer D) const;
    // Whether displayed row D moves only with the node whose rows it belongs
    // to: a row a contraction keeps 0 high, or a group's summary row. Every
    // move of rows starting at D changes nothing.
    bool MovesOnlyWithItsNode(Integer D);
    // When displayed row D is one of the children a contracted node
    // suppressed: the displayed row after the
    // children of the outermost such node; else -1.
    Integer ContractedChildrenEnd(Integer D);
    // The displayed row after the span of the node on real row Real (shown,
    // or its row hidden by HideRows), above the footer rows.
    Integer SpanEndOfNode(Integer Real);
    // The displayed row after the span of the outermost node after real row
    // After that holds displayed row D other than as its own row and that
    // Counts (given its real row); -1 when none. Found through the node
    // index: costs the nodes enclosing D, not the rows before it.
    Integer OutermostSpanEndHolding(Integer D, Integer After, const std::function<bool(Integer)>& Counts);
    // The real row of that node; -1 when none.
    Integer OutermostNodeHolding(Integer D, Integer After, const std::function<bool(Integer)>& Counts);
    // Moves the Count rows from displayed row From before displayed row
    // Before, landing among their siblings (LandingAmongSiblings), with the
    // current row following its record; a single row through the platform
    // grid's row move. Answers where From stands afterwards.
    Integer MoveRowBlockBefore(Integer From, Integer Count, Integer Before);
    // Moves the Count rows from displayed row From so that From stands at
    // D, with the current row following its record.
    Integer MoveRowBlockTo(Integer From, Integer Count, Integer D);
    // Rows out of view (0 high under a suppressing filter or contraction)
    // fare as hidden rows in a move: they go with the row in view above
    // them. The first row in view from displayed row Row on, End if none
    // before End.
    Integer RowInViewFrom(Integer Row, Integer End) const;
    // The row in view that follows Count rows in view from Row on (End if
    // none before End).
    Integer RowsInViewPast(Integer Row, Integer Count, Integer End) const;
    // The rows in view among displayed rows From .. To - 1.
    Integer RowsInViewBetween(Integer From, Integer To) const;
    // The displayed row after the block that moves for Count rows in view
    // from From (From itself counted): with the rows out of view among and
    // after them and the rows of their nodes' spans, within the siblings
    // ending at SiblingsEnd.
    Integer MovingBlockEnd(Integer From, Integer Count, Integer SiblingsEnd);
    // The displayed row after the rows out of view from Row on that go
    // along with the row in view above them (End at most): up to a row in
    // view, a node row out of view, or a row a hidden node row stands before.
    Integer RowsAlongEnd(Integer Row, Integer End);
    // Whether a node row hidden by HideRows lies between displayed rows
    // D - 1 and D.
    bool HiddenNodeRowBefore(Integer D);
    // Where a block of Count rows from From that would land before the row
    // standing at Before lands (its first row's index after the move):
    // among the rows of the node holding it (a target beyond them stands
    // for their first or last place), before a row in view, and after any
    // node whose span it would enter, as where the children are hidden.
    // While rows swap places only the suppressed children of contracted
    // nodes are stepped over.
    Integer LandingAmongSiblings(Integer From, Integer Count, Integer Before);
    // The real rows of displayed rows.
    std::vector<Integer> RealRowsOf(const std::vector<Integer>& Rows) const;
    std::vector<Integer> RealRowsOf(Integer First, Integer Count) const;
    // The real rows from displayed row From up to displayed row End
    // (excluded), the hidden rows among them counted: a node span over them.
    Integer RealRowsBetween(Integer From, Integer End) const;
    // The row flags of real rows (ascending) that leave the displayed rows:
    // Removed, they go with the rows, as do the rows' cell controls (see
    // FollowControlRows); hidden, they stay with them (a selection that is
    // not persistent lets them go while they are hidden: they join it again
    // through RowsComeIntoDisplay).
    void RowsLeaveDisplay(const std::vector<Integer>& Reals, bool Removed);
    // Hidden real rows that are displayed again.
    void RowsComeIntoDisplay(const std::vector<Integer>& Reals);
    // The record (real row) the current row shows, taken before rows leave
    // or come back; -1 when the current row is no normal row.
    Integer CurrentRecord() const;
    // CurrentRecord with the selection's places taken too; FollowRowPlaces
    // follows both once the rows have left or come back.
    Integer KeepRowPlaces() {
        TakeSelectionPlaces();
        return CurrentRecord();
    }
    void FollowRowPlaces(Integer Record) {
        FollowCurrentRecord(Record);
        GiveSelectionPlaces();
    }
    // Makes the row showing the record current. Out of view, the row that
    // stands for it: its node row when a contraction hid it, else the
    // nearest shown body row at or after it, else before it.
    void FollowCurrentRecord(Integer Real);
    // After the displayed block From .. From + Count - 1 moved to D: the
    // current row that stood at Old goes with its record, whether it moved
    // or was passed over, and stands on a row in view.
    void CurrentRowFollowsMove(Integer Old, Integer From, Integer Count, Integer D);
    // After rows changed places (a sort, a swap): a current row that now
    // stands on a row out of view goes to the row standing for it.
    void KeepCurrentRowInView();
    // Makes displayed row D current without picking rows of the disjunct
    // row selection: where the grid itself moves the current row (grouping,
    // removals, hiding) no stale selection rectangle turns into picked rows.
    void SetRowKeepingRowSelection(Integer D);
    // The cell controls on real rows (ascending) that are emptied leave the
    // control list, hidden but not freed (the program owns them).
    void DropCellControls(const std::vector<Integer>& Reals);
    // A cell control belongs to its real row: every renumbering of the real
    // rows (an insert, a removal, a move, a swap, a sort) takes it along, and
    // the control of a row that goes leaves the list, hidden but not freed.
    void FollowControlRows(Integer From, const TRowFlags::TRenumbering& NewRow);
    // Before the displayed rows Rows (ascending) are removed: every node that
    // stays loses from its span the removed rows it covers (the rows hidden
    // under a removed contracted node included).
    void ShrinkSpansForRemoval(const std::vector<Integer>& Rows,
                               THiddenChildren Which = THiddenChildren::OfContraction);
    // A real row emptied in place loses its flags.
    void ResetRowFlags(Integer Real);
    // Fires OnRowCountChange before a block change of the row count, and
    // keeps the side tables after it.
    void BeforeRowCountBlock(Integer NewCount);
    // Set while an operation that told OnRowCountChange of its whole change
    // up front (grouping, ungrouping) makes it in steps that tell nothing.
    bool FRowCountTold = false;
    // Undoes ParkRow for the entries of real indexes Idx, put back into
    // displayed rows D, D + 1, ... (a vetoed hide).
    void UnparkRows(Integer D, const std::vector<Integer>& Idx);
    // Undoes ParkRowsWhole: the entries of real indexes Reals give their
    // cells back to displayed rows Rows and leave the store.
    void UnparkRowsWhole(const std::vector<Integer>& Rows, const std::vector<Integer>& Reals);
    // RowsChanged: rows came into the grid or left it (an insert, a
    // removal), which the order QUnSort restores cannot cover; rows that
    // only were hidden or shown again come back to their places.
    void AfterRowCountBlock(bool RowsChanged);
    // The fixed rows asked for (MinFixedRows) come back once the grid has
    // rows enough to hold a normal row beside them.
    void RestoreFixedRows();
    void RestoreFixedCols();
    // After a fixed count changed (every setter of one comes here): the
    // lines shown in the fixed areas stay fixed, and a hidden line whose
    // place the area grew over moves to the edge of the normal lines nearest
    // it, to come back a normal line.
    void KeepHiddenRowsOutOfFixedAreas();
    void KeepHiddenColumnsOutOfFixedAreas();
    void KeepFilteredRowsOutOfFixedAreas();
    // In a tree the items moved are whole: a plain row, or a node with its
    // span and its summary row. The items shown whole take the areas' places
    // in their order; the others, and the hidden rows, stay just past them.
    // Too few shown whole lower the counts to what they fill.
    void KeepTreeRowsOutOfFixedAreas();
    Integer GatherTreeHeader(Integer Count, Integer BodyEnd);
    Integer GatherTreeFooters(Integer Count, Integer BodyStart);
    // Displayed rows First .. End - 1; Whole when every row of it is shown.
    struct TTreeItem {
        Integer First, End;
        bool Whole;
    };
    TTreeItem TreeItemAt(Integer D);
    // The first displayed row of the outermost item holding displayed row D.
    Integer TreeItemStartAt(Integer D);
    void MoveTreeItem(const TTreeItem& Item, Integer D, Integer RealStart);
    // Displayed rows D .. D + Count - 1 take the real rows from RealStart on
    // (counted without them); the hidden rows keep their order around them.
    void GiveRowsRealPlaces(Integer D, Integer Count, Integer RealStart);
    // Up to this many entries come back each straight to its place; more in
    // one merge over the rows after the first of them.
    static constexpr Integer DirectRestoreLimit = 8;
    // The longest look at the rows before a row for a contracted node over
    // it; further, the node index answers.
    static constexpr Integer ShortNodeWalk = 64;
    // What follows restoring entries: the counts, ShowModified back on, and
    // the cell controls of the restored rows (real indexes, ascending).
    void FinishRestore(const std::vector<Integer>& Restored, bool ShowModifiedOn);

    // Structure edits and column order.
    // Hidden rows and the row flags follow a block of Count displayed rows
    // from From to D (counted after the block left); the hidden rows after
    // each row of the block go with it (while rows swap places, only those
    // of a node's span).
    // RealStart, when given, is the block's real place (counted after it
    // left) instead of D's real row.
    // The node index comes back told of the move (the block and the rows
    // it passes change places), to be put back once the rows have moved:
    // meanwhile the reorder of the row flags makes the kept one forget.
    [[nodiscard]] TNodeRowIndex RenumberForMove(Integer From, Integer Count, Integer D, Integer RealStart = -1);
    // The node index, put aside, told that the real rows Reals (one run)
    // moved to start at Start (counted after they left); forgotten when they
    // are no run.
    TNodeRowIndex NodesFollowingMove(const std::vector<Integer>& Reals, Integer Start);
    bool FSwappingRows = false;
    // The group rows are split before a column move or arrangement and
    // merged again after it: a group's header row from the group captions'
    // column, a sub-group's from the column of its captions, whose text the
    // merge then shows.
    void MergeGroupRows();
    void SplitGroupRows();
    // The column of a sub-group header row's captions; -1 for other rows.
    Integer SubGroupCaptionColumn(Integer ARow) const;
    // Runs of displayed rows, each First .. Last, ascending.
    using TRowRuns = std::vector<std::pair<Integer, Integer>>;
    // The displayed rows an edit given row First and a count of rows takes:
    // row First, named by the caller even when out of view, then rows in
    // view up to Count rows. The rows out of view after it (a suppressing
    // filter's or contraction's, 0 high) are neither counted nor taken, as
    // hidden rows are not among the displayed ones; a contracted node taken
    // takes its rows along all the same. Rows before row 0 count as in
    // view; the runs end at the last row.
    TRowRuns CountedRowRuns(Integer First, Integer Count) const;
    // Remove(row, count) over each run, from the last one up, so that each
    // run still stands where it was found.
    void RemoveRowRuns(const TRowRuns& Runs, const std::function<void(Integer, Integer)>& Remove);
    // Remove(row, count) over the rows that Count rows from RowIndex take
    // (CountedRowRuns); nothing for a row before the grid.
    void RemoveCountedRows(Integer RowIndex, Integer Count, const std::function<void(Integer, Integer)>& Remove);
    // ClearRect over columns ACol1 .. ACol2 of the rows that Count rows from
    // RowIndex take (CountedRowRuns).
    void ClearCountedRows(Integer ACol1, Integer RowIndex, Integer ACol2, Integer Count);
    void RemoveColsBySelection(bool Selected);
    bool FSaveHiddenCells = false;
    bool FClearTextOnly = false;

    void CreateOwnedObjects();
    void LoadFilterGlyphs();
    void ApplyFixedRowHeights();
    void RepaintBlinkCells();
    bool ScrollBarFits(bool Vertical) const;

    // Dimensions.
    bool FFixedRowAlways = false;
    bool FFixedColAlways = false;
    Integer FFixedFooters = 0;
    Integer FFixedRightCols = 0;
    Integer FFixedRowHeight = 22;
    TAlignment FDefaultAlignment = taLeftJustify;
    bool FExtendedWordWrap = true;
    Integer FMinFixedRows = 1;
    Integer FMinFixedCols = 1;
    Integer FMaxRowCount = 0;
    Integer FMaxColCount = 0;
    TColumnVisibility FVisibleCol;
    std::vector<Integer> FAllColWidths;
    // Per real column: the width a column suppressed when it was hidden comes
    // back with once unsuppressed (0: it was not suppressed).
    std::vector<Integer> FHiddenSuppressedWidths;
    TColor FBorderColor = 0xB99D7F;

    // Wheel and scaling.
    Integer FWheelScrollLines = 3;
    winapi::UINT FWheelMsg = 0;
    Single FDPIScale = 1.0f;
    Single FPrevDPIScale = 1.0f;

    // Listeners.
    ITZirOvararIzazSelect* FSelListener = nullptr;
    std::vector<TGridChangeNotifier*> FNotifiers;

    // Owned objects.
    std::unique_ptr<TFont> FActiveCellFont;
    std::unique_ptr<TFont> FFixedFont;
    std::unique_ptr<TFont> FCellFont;
    std::unique_ptr<TAutoColor> FAutoColor;
    std::unique_ptr<TBalloonSettings> FBalloon;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TBackGround> FBackGround;
    std::unique_ptr<TCellNode> FCellNode;
    std::unique_ptr<TStringList> FColumnHeaders;
    std::unique_ptr<TStringList> FRowHeaders;
    std::unique_ptr<TStringList> FLookupItems;
    std::unique_ptr<TColumnSize> FColumnSize;
    std::unique_ptr<TControlLook> FControlLook;
    std::unique_ptr<TDragDropSettings> FDragDropSettings;
    std::unique_ptr<TDragScrollOptions> FDragScrollOptions;
    std::unique_ptr<TFilter> FFilter;
    std::unique_ptr<TFilterDropDown> FFilterDropDown;
    std::unique_ptr<TFilterEdit> FFilterEdit;
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    std::unique_ptr<TFocusHelper> FFocusHelper;
    std::unique_ptr<TGrouping> FGrouping;
    std::unique_ptr<THoverButtons> FHoverButtons;
    std::unique_ptr<THTMLSettings> FHTMLSettings;
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TKelHintInfo> FOfficeHint;
    std::unique_ptr<TPrintSettings> FPrintSettings;
    std::unique_ptr<TGridProgressAppearance> FProgressAppearance;
    std::unique_ptr<TBitmap> FRowIndicator;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TShowModified> FShowModified;
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping;
    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TSyncGrid> FSyncGrid;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    std::unique_ptr<TIntList> FSortRowXRef;
    // Answers UnSortedRowIndex from FSortRowXRef: the first entry holding a
    // row, found the same way as a column's place in FColumnOrder.
    TColumnPositions FUnSortedPositions;
    // The change handler of SortIndexes: the grid is repainted.
    void SortIndexesChanged(TObject* Sender);
    // Rows were inserted, removed, moved, hidden or shown since the
    // cross-reference started: its positions name other rows.
    bool FSortRowsChanged = false;
    std::unique_ptr<TIntList> FUnSortRowXRef;
    std::unique_ptr<TIntList> FMergedColumns;
    std::unique_ptr<TIntList> FIgnoreColumns;
    std::unique_ptr<TIntList> FColumnOrder;
    // Answers ColumnPosition from FColumnOrder, and carries column inserts
    // and removals into it.
    TColumnPositions FColumnPositions;
    std::unique_ptr<TIntList> FSuppressColSizes;
    std::unique_ptr<TIntList> FSuppressRowSizes;
    // A row was suppressed since the list was last reset: the block
    // operations then carry the list along with the rows.
    bool FRowsSuppressed = false;
    // The suppressed filter levels not yet given back (the suppressing
    // filters' failing rows).
    TSuppressedFilterLevels FSuppressedLevels;
    // How many suppressed levels stood when narrowing down began.
    Integer FNarrowDownSuppressedBase = 0;
    // A node was contracted by suppressing its rows since the nodes last
    // all went: only then do moves and removals look for such children.
    bool FNodesMaySuppress = false;
    // Structure edits carry the remembered sizes (of rows, or of columns)
    // along with the rows or columns they belong to. Edit is handed the
    // entries from index From up to Past - 1 (the others stay as they are),
    // so an edit near the end, or of a few lines, copies only those. Only a
    // window reaching the last entry may change their number.
    enum class TSizesOf { Rows, Cols };
    void EditSuppressedSizes(TSizesOf Of, const std::function<void(std::vector<Integer>&)>& Edit,
                             Integer From = 0, Integer Past = std::numeric_limits<Integer>::max());
    // The remembered sizes, listed for every line (a line not yet listed at
    // its size).
    TIntList& CompleteSuppressedSizes(TSizesOf Of);
    // A row's remembered height is what it comes back at when it is shown
    // again: the height it had when it was suppressed (0 for a row a filter
    // found at height 0), or none, for a row that follows DefaultRowHeight.
    static constexpr Integer NoRememberedHeight = -1;
    // The height row D comes back at: its remembered one, else (none
    // remembered) DefaultRowHeight().
    Integer RememberedRowHeight(Integer D) const;
    // What is remembered of a row that is not suppressed: a height of its
    // own; none for a row of the default height or of height 0.
    Integer RowHeightToRemember(Integer D) const;
    // Lines come in at Places (their indexes after the edit, ascending),
    // line k with size Sizes[k]; the listed lines (ascending) leave.
    void InsertSuppressedSizes(TSizesOf Of, const std::vector<Integer>& Places,
                               const std::vector<Integer>& Sizes);
    void DeleteSuppressedSizes(TSizesOf Of, const std::vector<Integer>& Lines);
    void MoveSuppressedSizes(TSizesOf Of, Integer From, Integer Count, Integer To);
    std::unique_ptr<TIntList> FCachedRowHeights;
    std::unique_ptr<TStringList> FSortList;
    std::unique_ptr<TStringList> FFilterList;
    std::unique_ptr<THiddenRowStore> FHiddenRows;
    std::unique_ptr<TKelControlList> FControlList;
    std::unique_ptr<THTMLPictureCache> FPictureCache;
    std::unique_ptr<TCustomImageList> FFilterGlyphs;
};
