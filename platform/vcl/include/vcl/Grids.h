#pragma once
// The grid controls: TCustomGrid lays out a table of cells (fixed rows and
// columns at the top and left, the scrollable rest from TopRow/LeftCol on),
// keeps a current cell and a rectangular selection, scrolls, takes keyboard
// and mouse navigation, sizes and moves columns and rows, and hosts an
// in-place editor. TCustomDrawGrid hands the painting of each cell and the
// select-cell query to events; TStringGrid stores a text and an object per
// cell.
//
// Geometry: a cell is followed by a grid line of GridLineWidth pixels (to its
// right and below it). A column or row of size 0 takes no room. Coordinates
// are client coordinates of the grid.

#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "vcl/Controls.h"
#include "vcl/GridCellRow.h"
#include "vcl/GridRowStore.h"
#include "vcl/Mask.h"
#include "vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// A grid index or count out of its range.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

RTL_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
         goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs,
         goRowSelect, goAlwaysShowEditor, goThumbTracking, goFixedColClick, goFixedRowClick, goFixedHotTrack)
using TGridOptions = TSet<TGridOption>;
RTL_SET_INFO(TGridOptions)

RTL_ENUM(TGridDrawStateItem, gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed, gdRowSelected)
using TGridDrawState = TSet<TGridDrawStateItem>;
RTL_SET_INFO(TGridDrawState)

// What a mouse drag over the grid is doing.
RTL_ENUM(TGridState, gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving)
RTL_ENUM(TGridDrawingStyle, gdsClassic, gdsThemed, gdsGradient)

struct TGridCoord {
    Integer X = 0;
    Integer Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

struct TGridRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    TGridCoord TopLeft() const { return {Left, Top}; }
    TGridCoord BottomRight() const { return {Right, Bottom}; }
    bool Contains(Integer ACol, Integer ARow) const {
        return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom;
    }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// The rectangle spanned by two corners, whatever their order.
TGridRect GridRect(TGridCoord Corner1, TGridCoord Corner2);

class TCustomGrid;

namespace detail {

// The sizes of a grid's columns or rows that differ from the default (or
// were set after it), with the sums of every run of them kept until the
// next edit: a painter asking where each cell of a page lies in the whole
// grid then walks no row above it. Edits go through Edit, which drops the
// sums.
class TGridSizeList {
public:
    const std::vector<Integer>& Read() const { return FSizes; }
    std::vector<Integer>& Edit() {
        FSumsKnown = false;
        return FSizes;
    }
    // The sum of the sizes of indexes First .. Last - 1; an index past the
    // list (or before it) counts with Default.
    Int64 Sum(Integer First, Integer Last, Integer Default) const;

private:
    std::vector<Integer> FSizes;
    mutable std::vector<Int64> FBefore; // FBefore[i]: the sum of the first i sizes
    mutable bool FSumsKnown = false;
};

} // namespace detail

// The editor that a grid shows over its current cell: a masked edit. The
// grid creates it once through CreateEditor, loads it (the edit mask from
// GetEditMask, then the text from GetEditText, then the length limit from
// GetEditLimit), places it over the cell and takes its text back through
// SetEditText when it hides it. Up, Down, Page Up, Page Down, Tab and
// Escape go on to the grid as key-downs, Enter as a character; every change
// of the text reaches the grid as WM_COMMAND with EN_CHANGE.
class TInplaceEdit : public TCustomMaskEdit {
    RTL_CLASS(TInplaceEdit)
public:
    explicit TInplaceEdit(TComponent* AOwner);
    TCustomGrid* Grid() const { return FGrid; }
    // Takes the current cell's mask, text and limit from the grid.
    virtual void UpdateContents();
    // Places the editor over a cell rectangle and shows it.
    virtual void Move(const TRect& Loc);
    // The text the editor gives back to its cell: the cell's own text while
    // the masked text is still the one it was loaded with (a mask cannot
    // show every text, and an edit left unchanged never changes a cell), the
    // empty text while every position of its mask is empty, else Text.
    String CellText() const;
    // Whether a running edit's cell is scrolled out of view: the editor is
    // hidden with the edit kept, and comes back with its cell.
    bool OutOfView() const { return FOutOfView; }
    // Whether the editor holds a change of its cell's text: typed since it
    // was loaded, or a text other than the one it was loaded with. An editor
    // holding none has nothing to give back, and writes nothing: its cell
    // may have changed under it since.
    bool HoldsEdit() const { return Modified() || EditText() != FLoadedEditText; }

    void WndProc(TMessage& Message) override;

protected:
    // The cell it was loaded from stands at another place now (lines put in,
    // taken out or reordered around it): its text goes back there.
    virtual void FollowCell(TGridCoord Cell);
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;

private:
    friend class TCustomGrid;
    TCustomGrid* FGrid = nullptr;
    bool FOutOfView = false;
    // The cell text the editor was loaded with and the masked text it showed
    // for it.
    String FLoadedValue;
    String FLoadedEditText;
    // The cell it was loaded from: its text goes back there, wherever the
    // current cell stands by then (a selection placed elsewhere moves the
    // current cell without a write-back).
    TGridCoord FCell{-1, -1};
    // Whether the text was already written back to the cell it was loaded
    // from: set as the current cell moves on, cleared when the editor loads
    // the next cell. Until then a write-back would give the old cell's text
    // to the new current cell.
    bool FGivenBack = false;
    // The caret and selection the edit had as its cell left the view.
    Integer FKeptSelStart = 0;
    Integer FKeptSelLength = 0;
};

class TCustomGrid : public TCustomControl {
    RTL_CLASS(TCustomGrid)
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    // ---- Dimensions ----
    Integer ColCount() const { return FColCount; }
    void SetColCount(Integer Value);
    Integer RowCount() const { return FRowCount; }
    void SetRowCount(Integer Value);
    Integer FixedCols() const { return FFixedCols; }
    void SetFixedCols(Integer Value);
    Integer FixedRows() const { return FFixedRows; }
    void SetFixedRows(Integer Value);
    // Fixed rows at the bottom and fixed columns at the right (a derived grid
    // paints them): like the fixed rows and columns they are never the
    // current cell. With no normal row (column) before them the current cell
    // stands past the last row (column).
    Integer TrailingFixedRows() const { return FTrailingFixedRows; }
    void SetTrailingFixedRows(Integer Value);
    Integer TrailingFixedCols() const { return FTrailingFixedCols; }
    void SetTrailingFixedCols(Integer Value);
    // The last row (column) that may be current; below the fixed count when
    // there is none.
    Integer LastNormalRow() const { return FRowCount - 1 - FTrailingFixedRows; }
    Integer LastNormalCol() const { return FColCount - 1 - FTrailingFixedCols; }
    // No size the grid keeps (a column's width, a row's height, their
    // defaults, the grid lines) exceeds this, which is past any screen: sizes
    // and positions summed along a screen fit an Integer, and every layout
    // the grid saves reads back. A larger size given is taken as this one.
    static constexpr Integer MaxSize = 32767;
    // No grid holds more rows or more columns than this (2^24): a count,
    // plus the hidden rows and a block put in, stays far inside an Integer,
    // the rows at default heights keep their pixel positions in one, and
    // the row store with its per-row lists stays within some hundred
    // megabytes. A larger count is refused with "Out of memory" before
    // anything changes.
    static constexpr Integer MaxCount = 1 << 24;
    // Raises that refusal when Count exceeds MaxCount (Int64: a sum of
    // counts is checked without overflowing).
    static void CheckCount(Int64 Count);
    Integer DefaultColWidth() const { return FDefaultColWidth; }
    // Every column takes the new default width.
    void SetDefaultColWidth(Integer Value);
    Integer DefaultRowHeight() const { return FDefaultRowHeight; }
    // Every row takes the new default height.
    void SetDefaultRowHeight(Integer Value);
    Integer ColWidths(Integer Index) const;
    void SetColWidths(Integer Index, Integer Value);
    Integer RowHeights(Integer Index) const;
    void SetRowHeights(Integer Index, Integer Value);
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer Value);
    // Sum of the column widths and of the row heights with their grid lines.
    Integer GridWidth() const;
    Integer GridHeight() const;
    // The sum of the widths of columns First .. Last - 1 (of the heights of
    // rows), without grid lines; it costs no walk over them.
    Int64 ColWidthsSum(Integer First, Integer Last) const {
        return FColWidths.Sum(First, Last, FDefaultColWidth);
    }
    Int64 RowHeightsSum(Integer First, Integer Last) const {
        return FRowHeights.Sum(First, Last, FDefaultRowHeight);
    }
    // A batch of size changes of one axis. While a batch of widths is open,
    // SetColWidths and SetDefaultColWidth only store their widths; the end of
    // the outermost batch reports them all with one ColWidthsChanged (heights
    // the same with RowHeightsChanged). A grid whose reaction to a change
    // walks every column then sets the widths of all its columns in time
    // linear in their count, not in its square.
    class TSizesBatch {
    public:
        // Reports the changes; an error from that report while another one
        // is already unwinding is dropped, the first one goes on.
        ~TSizesBatch() noexcept(false);
        TSizesBatch(const TSizesBatch&) = delete;
        TSizesBatch& operator=(const TSizesBatch&) = delete;

    protected:
        TSizesBatch(TCustomGrid& Grid, bool Rows);

    private:
        TCustomGrid& FGrid;
        bool FRows;
        int FUnwinding;
    };
    class TColWidthsBatch : public TSizesBatch {
    public:
        explicit TColWidthsBatch(TCustomGrid& Grid) : TSizesBatch(Grid, false) {}
    };
    class TRowHeightsBatch : public TSizesBatch {
    public:
        explicit TRowHeightsBatch(TCustomGrid& Grid) : TSizesBatch(Grid, true) {}
    };

    // ---- View ----
    // The first scrollable column and row shown.
    Integer LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(Integer Value);
    Integer TopRow() const { return FTopLeft.Y; }
    void SetTopRow(Integer Value);
    // The scrollable columns and rows shown in full from LeftCol and TopRow
    // on (at least one while there are scrollable ones).
    Integer VisibleColCount() const;
    Integer VisibleRowCount() const;

    // ---- Current cell and selection ----
    Integer Col() const { return FCurrent.X; }
    void SetCol(Integer Value);
    Integer Row() const { return FCurrent.Y; }
    void SetRow(Integer Value);
    // Makes a cell current when SelectCell allows it; the anchor of a range
    // selection follows when MoveAnchor; Show scrolls the cell into view.
    void FocusCell(Integer ACol, Integer ARow, bool MoveAnchor);
    void MoveColRow(Integer ACol, Integer ARow, bool MoveAnchor, bool Show);
    // The selected rectangle, normalised (Left <= Right, Top <= Bottom).
    TGridRect Selection() const;
    // Anchors the selection at its top left and makes its bottom right current.
    void SetSelection(const TGridRect& Value);
    // Anchors the selection at its top left and makes its bottom right
    // current without asking SelectCell and without checking the grid's
    // bounds: a selection parked outside the grid (at ColCount, RowCount)
    // marks it hidden. A corner farther out (negative, or past the park
    // line up to the integer limits) is held at 0 or at the park line.
    // Nothing is scrolled.
    void PlaceSelection(const TGridRect& Value);
    // The same with the anchor and the current cell named apart, so that the
    // current cell may stand at any corner.
    void PlaceSelection(TGridCoord Anchor, TGridCoord Current);

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TGridState GridState() const { return FGridState; }
    void SetGridState(TGridState Value) { FGridState = Value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    TGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TGridDrawingStyle Value);

    // ---- Hit test ----
    // The rectangle of a shown cell, clipped at the client area; empty when
    // the cell is not shown.
    TRect CellRect(Integer ACol, Integer ARow) const;
    // The cell at a client point; -1 for a coordinate outside the cells.
    void MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) const;
    TGridCoord MouseCoord(Integer X, Integer Y) const;

    // ---- Moving ----
    // Moves a column (row) to another index; widths, the current cell and the
    // cell contents follow, then ColumnMoved (RowMoved) tells.
    void MoveColumn(Integer FromIndex, Integer ToIndex);
    void MoveRow(Integer FromIndex, Integer ToIndex);
    // Puts every column in a new order in one step: column k takes the
    // column that stood at Order[k] (a permutation of 0 .. ColCount - 1,
    // else EInvalidGridOperation and nothing changes). Widths, the current
    // cell and the cell contents follow, then ColumnsArranged tells.
    void ArrangeColumns(const std::vector<Integer>& Order);
    void DeleteColumn(Integer ACol);
    void DeleteRow(Integer ARow);

    // ---- Row-store block operations ----
    // Each is one shift of the row store with the row heights travelling with
    // their rows, and no notification per row (one repaint, no RowMoved).
    // The current cell and the selection anchor keep their indexes, clamped
    // into the grid. Rows removed from the store are forgotten: their cells'
    // objects are not freed (the caller owns them).
    // Count blank rows of the default height at Index (0 .. RowCount).
    virtual void InsertRowBlock(Integer Index, Integer Count);
    // Takes rows Index .. Index + Count - 1 out; at least one row stays.
    virtual void DeleteRowBlock(Integer Index, Integer Count);
    // Moves rows From .. From + Count - 1 so that the block starts at To
    // (an index of the grid after the move: 0 .. RowCount - Count).
    virtual void MoveRowBlock(Integer From, Integer Count, Integer To);
    // Reorders rows First .. First + Order.size() - 1: row First + i takes the
    // old row First + Order[i]. Order must be a permutation of 0 .. size - 1.
    virtual void PermuteRows(Integer First, const std::vector<Integer>& Order);
    // Two rows change places; the rows between them stay where they are.
    virtual void ExchangeRows(Integer Row1, Integer Row2);
    // Takes the listed rows out (ascending, each once, not all), closing
    // every gap in one pass.
    virtual void DeleteRowList(const std::vector<Integer>& Rows);

    // ---- In-place editor ----
    bool EditorMode() const { return FEditorMode; }
    virtual void SetEditorMode(bool Value);
    void ShowEditor();
    void HideEditor();
    // The editor, once made (null before).
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    // Text of a cell as the editor shows and stores it.
    virtual String GetEditText(Integer ACol, Integer ARow);
    virtual void SetEditText(Integer ACol, Integer ARow, const String& Value);
    virtual String GetEditMask(Integer ACol, Integer ARow);
    virtual Integer GetEditLimit();

    void WndProc(TMessage& Message) override;

protected:
    // Where the area no cell covers begins: right of the last shown column's
    // grid line (X) and below the last shown row's (Y). Columns and rows of
    // size 0 show no line and end nothing.
    TPoint ShownCellsEnd() const;
    // Scales the default and the per-column and per-row sizes too.
    void ChangeScale(Integer M, Integer D) override;
    // The stored widths follow a column edit that the caller makes with the
    // count: columns of the default width come in at Places (their indexes
    // after the edit, ascending), or the columns at Columns (ascending)
    // leave. Only the widths from the first of them on move, so an edit near
    // the last column costs what follows it. Reported as any width changed.
    void InsertColWidths(const std::vector<Integer>& Places);
    void DeleteColWidths(const std::vector<Integer>& Columns);
    // With the switch on, a count that falls to the fixed count keeps the
    // fixed rows (columns) fixed: the grid may then hold no normal row
    // (column), and the current cell stands just past the fixed ones; a
    // fixed count equal to the count may then be set too. Off, the fixed
    // count drops so that one normal row (column) stays.
    void SetKeepFixedCounts(bool Value) { FKeepFixedCounts = Value; }
    // ---- Hooks ----
    virtual bool SelectCell(Integer ACol, Integer ARow);
    // Asked before the program moves the current cell under a running edit
    // (a key or a click asks its own questions first): false keeps the edit
    // and the current cell where they are, as a refused value does for a key.
    virtual bool EditMayLeaveCell() { return true; }
    virtual void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) = 0;
    virtual void TopLeftChanged() {}
    virtual void ColWidthsChanged();
    // While ColWidthsChanged reports a change (and until then): the columns
    // From .. To whose widths changed since the last report, when nothing
    // but SetColWidths and column moves (the columns between the two
    // places) changed them (From > To: none); false when any width may have
    // changed (count, default width, arrangements, scale) and every column
    // is to be read again.
    bool ChangedColWidths(Integer& From, Integer& To) const;
    virtual void RowHeightsChanged();
    virtual void SizeChanged(Integer /*OldColCount*/, Integer /*OldRowCount*/) {}
    virtual void ColumnMoved(Integer /*FromIndex*/, Integer /*ToIndex*/) {}
    // After ArrangeColumns: each layer puts its own per-column lists in the
    // same order (no ColumnMoved is told).
    virtual void ColumnsArranged(const std::vector<Integer>& /*Order*/) {}
    virtual void RowMoved(Integer /*FromIndex*/, Integer /*ToIndex*/) {}
    // Whether a user's drag may take the column (row) or drop one there: the
    // fixed ones stay where they are.
    virtual bool IsMovableColumn(Integer ACol) const { return ACol >= FFixedCols && ACol < FColCount; }
    virtual bool IsMovableRow(Integer ARow) const { return ARow >= FFixedRows && ARow < FRowCount; }
    // A row dragged by its fixed cell from FromIndex and dropped on row
    // Target (FromIndex itself or a fixed row included): here it moves there.
    virtual void RowDropped(Integer FromIndex, Integer Target);
    // After DeleteColumn (DeleteRow) the deleted line has been moved to the
    // index just past the new count; a grid that stores cells forgets them
    // there, so that growing the grid again shows blank cells.
    virtual void ColumnDeleted(Integer /*ACol*/) {}
    virtual void RowDeleted(Integer /*ARow*/) {}
    virtual bool CanEditShow();
    // Whether the editor follows the current cell: the grid stays in edit
    // mode as an edit ends, so that the cell reached opens its own editor.
    // A derived grid with a setting of its own for it answers for that too.
    virtual bool EditorFollowsCurrentCell() const { return FOptions.Contains(goAlwaysShowEditor); }
    // The edit mode once an edit ends or no editor comes up, the grid having
    // been in edit mode (Running) or not: always on with goAlwaysShowEditor;
    // kept where the editor follows the current cell; never started by
    // hiding an editor, so that a grid nobody edited shows none.
    bool EditModeAfterEdit(bool Running) const;
    // Whether the edit at the current cell runs in an editor of a derived
    // grid's own rather than in the text editor: the grid stays in edit
    // mode, so that the next move of the current cell ends or moves it.
    virtual bool EditRunsOutsideInplaceEditor() const { return false; }
    virtual TInplaceEdit* CreateEditor();
    // Whether a press at X, Y starts sizing a column or row, which one, and
    // where its left or top edge is.
    virtual void CalcSizingState(Integer X, Integer Y, TGridState& State, Integer& Index, Integer& SizingPos,
                                 Integer& SizingOfs);
    // Whether a scroll bar that ScrollBars allows stays shown (disabled) when
    // nothing needs scrolling.
    virtual bool KeepScrollBarVisible(bool /*Vertical*/) const { return false; }
    // The bars have just been set on the grid's own scale (after a change of
    // sizes, counts, the view or the client).
    virtual void ScrollBarsUpdated() {}
    // The height at the bottom of the client area that a bar of the grid's
    // own covers: no cell shows there, so rows scroll above it.
    virtual Integer CoveredClientBottom() const { return 0; }
    // The height at the bottom of the client area where a bar of the grid's
    // own shows the last row in its place: the other rows show above it.
    virtual Integer LastRowBarHeight() const { return 0; }

    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;
    // A bar of the grid's own shown, hidden or sized changes where rows
    // show: the view and the scroll bars follow.
    void AlignControls(TControl* AControl, TRect& Rect) override;

    void InvalidateCell(Integer ACol, Integer ARow);
    void InvalidateGrid() { Invalidate(); }
    // Scrolls so that a cell is shown in full (as far as the client allows).
    void ScrollInView(Integer ACol, Integer ARow);
    // Whether an editor of the grid shows at the current cell now (not one
    // scrolled out of view).
    virtual bool EditorShows() const;
    // After the client area changed: the edited cell comes into view if the
    // editor showed, and the editor follows its cell.
    void KeepEditedCellInView();
    // The running edit's cell stands at (ACol, ARow) now (lines put in,
    // taken out or reordered around it): the current cell, the anchor when
    // it stood on the current cell, and the editor's own cell go there, and
    // the editor stands over it again with the text typed so far.
    void FollowEditedCell(Integer ACol, Integer ARow);
    // The running edit's cell went: the editor hides without giving its text
    // to any cell.
    void DropEditedText();
    // Whether the running edit's cell is being carried through an edit of
    // the rows or columns: the editor stays as it is (its text, its place)
    // until FollowEditedCell places it again.
    virtual bool EditedCellMoving() const { return false; }
    void UpdateScrollBars();

private:
    // ColWidthsChanged now, or at the end of the open batch.
    void ReportColWidthsChanged() { ReportSizesChanged(false); }
    // Any width may have changed, not only those SetColWidths was given.
    void ColWidthsChangedWhole() { FChangedColWidths.Known = false; }
    void ReportRowHeightsChanged() { ReportSizesChanged(true); }
    // Reports a size change of the columns or rows now, or at the end of the
    // outermost open batch of that axis.
    void ReportSizesChanged(bool Rows);
    void SizesChanged(bool Rows);
    // One axis of the grid: columns (horizontal) or rows (vertical).
    struct TAxis {
        Integer Count;
        Integer FixedCount;
        Integer First; // first scrollable index shown
        Integer ClientSize;
        const std::vector<Integer>* Sizes;
        Integer DefaultSize;
        Integer LineWidth;
        Integer Size(Integer Index) const {
            return Index < Integer(Sizes->size()) ? (*Sizes)[Index] : DefaultSize;
        }
        Integer Extent(Integer Index) const;
        Integer FixedExtent() const;
        // Client position of an index's start; -1 when it is not shown.
        Integer Start(Integer Index) const;
        Integer FullVisibleCount() const;
        // Index shown at a position; -1 outside the cells.
        Integer IndexAt(Integer Pos) const;
        // The largest First that still fills the client with the last indexes.
        Integer MaxFirst() const;
        // The last index shown, in part or in full.
        Integer LastShown() const;
        // Client position past the grid line of the last index shown with a
        // size: where the area no cell covers begins.
        Integer ShownEnd() const;
    };
    TAxis Horz() const;
    TAxis Vert() const;

    void CheckCoord(Integer ACol, Integer ARow) const;
    void SetTopLeft(Integer ALeft, Integer ATop);
    void ClampTopLeft();
    void AfterSizesChanged();
    void SelectionMoved(const TGridRect& OldSelection);
    // Before the current cell moves: a running edit's change goes back to
    // the cell it was loaded from, once.
    void GiveEditBack();
    void InvalidateRange(const TGridRect& Range);
    void UpdateEditor();
    // Places the editor over the current cell (out of sight while the cell
    // is out of view), loading the cell's text first with Load.
    void PlaceEditor(bool Load);
    void HandleScroll(bool Vertical, Integer Code, Integer Position);
    void MoveSizes(std::vector<Integer>& Sizes, Integer DefaultSize, Integer Count, Integer From, Integer To);
    // The row count after a block operation: clamps the current cell and the
    // anchor, reports the size change and repaints once.
    void RowCountChangedByBlock(Integer OldRowCount);
    // The fixed count a count of Value leaves, and the current cell and the
    // anchor clamped into the normal cells (past the fixed ones when none).
    Integer FixedCountFor(Integer Fixed, Integer Value) const;
    void ClampCurrentCell();
    void EndMouseState(Integer X, Integer Y);
    // While a drag selects, sizes or moves beyond the cells, a timer scrolls
    // towards the mouse.
    void StartScrollTimer();
    void StopScrollTimer();
    void TimedScroll();

    Integer FColCount = 5;
    Integer FRowCount = 5;
    Integer FFixedCols = 1;
    Integer FFixedRows = 1;
    bool FKeepFixedCounts = false;
    Integer FTrailingFixedCols = 0;
    Integer FTrailingFixedRows = 0;
    Integer FDefaultColWidth = 64;
    Integer FDefaultRowHeight = 24;
    detail::TGridSizeList FColWidths; // sizes of columns that differ from or were set after the default
    // Per axis (columns, rows): the open batches, and whether a size
    // changed in them.
    struct TSizesBatching {
        Integer Open = 0;
        bool Pending = false;
    };
    TSizesBatching FSizesBatching[2];
    // The columns whose widths changed since the last report (see
    // ChangedColWidths).
    struct TChangedWidths {
        bool Known = false;
        Integer From = 0;
        Integer To = -1;
    };
    TChangedWidths FChangedColWidths;
    detail::TGridSizeList FRowHeights;
    Integer FGridLineWidth = 1;
    TGridCoord FTopLeft{1, 1};
    // The covered bottom the view was last aligned to.
    Integer FCoveredBottom = 0;
    TGridCoord FCurrent{1, 1};
    TGridCoord FAnchor{1, 1};
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TGridState FGridState = gsNormal;
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    TGridDrawingStyle FDrawingStyle = gdsClassic;
    bool FEditorMode = false;
    TInplaceEdit* FInplaceEdit = nullptr;
    // The drag in progress: sizing or moving index, its start, the offset.
    Integer FSizingIndex = -1;
    Integer FSizingPos = 0;
    Integer FSizingOfs = 0;
    Integer FMoveIndex = -1;
    bool FScrollTimer = false;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, Integer ACol, Integer ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, bool& CanSelect)>;
using TMovedEvent = std::function<void(TObject* Sender, Integer FromIndex, Integer ToIndex)>;
using TGetEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, Integer ACol, Integer ARow, const String& Value)>;

class TCustomDrawGrid : public TCustomGrid {
    RTL_CLASS(TCustomDrawGrid)
public:
    explicit TCustomDrawGrid(TComponent* AOwner);

    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;

protected:
    bool SelectCell(Integer ACol, Integer ARow) override;
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    void TopLeftChanged() override;
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
    void RowMoved(Integer FromIndex, Integer ToIndex) override;
};

class TDrawGrid : public TCustomDrawGrid {
    RTL_CLASS(TDrawGrid)
public:
    explicit TDrawGrid(TComponent* AOwner) : TCustomDrawGrid(AOwner) {}
};

class TStringGrid;

// A column or row of a string grid seen as a list of lines: line i is the
// cell at index i, over the grid's current column (row) count.
class TStringGridStrings : public TStrings {
    RTL_CLASS(TStringGridStrings)
public:
    TStringGridStrings(TStringGrid* AGrid, bool AIsColumn, Integer AIndex)
        : FGrid(AGrid), FIsColumn(AIsColumn), FIndex(AIndex) {}

    Integer Count() const override;
    String Get(Integer Index) const override;
    void Put(Integer Index, const String& S) override;
    TObject* GetObject(Integer Index) const override;
    void PutObject(Integer Index, TObject* AObject) override;
    // Empties every cell of the line.
    void Clear() override;
    // Cells do not shift: deleting or inserting lines is refused.
    void Delete(Integer Index) override;
    void Insert(Integer Index, const String& S) override;
    // Copies line by line over the current count; cells past the source's
    // lines are emptied.
    void Assign(const TPersistent* Source) override;

private:
    TStringGrid* FGrid;
    bool FIsColumn;
    Integer FIndex;
};

class TStringGrid : public TDrawGrid {
    RTL_CLASS(TStringGrid)
public:
    explicit TStringGrid(TComponent* AOwner);
    ~TStringGrid() override;

    // Cells may be read and written at any non-negative index, also past
    // ColCount and RowCount; a cell never written is empty. Contents outside
    // the grid's counts are kept and show again when the grid grows.
    String Cells(Integer ACol, Integer ARow) const;
    void SetCells(Integer ACol, Integer ARow, const String& Value);
    TObject* Objects(Integer ACol, Integer ARow) const;
    void SetObjects(Integer ACol, Integer ARow, TObject* Value);
    // The column or row as lines (a view owned by the grid).
    TStrings* Cols(Integer Index);
    void SetCols(Integer Index, const TStrings* Value) { Cols(Index)->Assign(Value); }
    TStrings* Rows(Integer Index);
    void SetRows(Integer Index, const TStrings* Value) { Rows(Index)->Assign(Value); }

    // While updating, cell changes do not repaint their cells.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // A count that grows whenever the texts or objects of row 0 may have
    // changed: a cell of it written, or rows or columns of the store moved,
    // inserted or deleted, or what a descendant keeps in an object of it
    // edited (NoteFirstRowEdit). A reader that kept the count and finds it
    // again knows row 0 holds what it held then, without reading it again.
    Cardinal FirstRowEdits() const { return FFirstRowEdits; }
    // The lowest column whose row-0 cell may have changed since the count
    // was Since, for the reader that marked the count then
    // (MarkFirstRowEdits): NoFirstRowEdit when nothing changed, 0 for a
    // count not marked (any column may have). An edit whose column is not
    // known counts from column 0.
    static constexpr Integer NoFirstRowEdit = std::numeric_limits<Integer>::max();
    Integer FirstRowEditedFrom(Cardinal Since) const {
        if (Since == FFirstRowEdits) return NoFirstRowEdit;
        return Since == FFirstRowMark ? FFirstRowEditFrom : 0;
    }
    // Starts telling the lowest column edited from the count as it is now.
    void MarkFirstRowEdits() {
        FFirstRowMark = FFirstRowEdits;
        FFirstRowEditFrom = NoFirstRowEdit;
    }

    String GetEditText(Integer ACol, Integer ARow) override;
    void SetEditText(Integer ACol, Integer ARow, const String& Value) override;

protected:
    // For a descendant that changed what it keeps in an object of row 0
    // (or may have): the count of row-0 edits grows.
    void NoteFirstRowEdit() { NoteFirstRowEdit(0); }
    // The same for an edit that changed nothing before column FromCol.
    void NoteFirstRowEdit(Integer FromCol) {
        ++FFirstRowEdits;
        FFirstRowEditFrom = std::min(FFirstRowEditFrom, std::max<Integer>(FromCol, 0));
    }
    // Moves a cell's text out and leaves the cell empty, without a repaint:
    // for rows about to leave the grid whose texts are kept elsewhere.
    String TakeCellText(Integer ACol, Integer ARow);
    // Moves the stored cells of row ARow out whole (null when none are
    // stored) and leaves the row blank, without a repaint; PutRowCells puts
    // such a row (or null: blank) in place of whatever row ARow stores.
    std::unique_ptr<TGridCellRow> TakeRowCells(Integer ARow);
    void PutRowCells(Integer ARow, std::unique_ptr<TGridCellRow> Cells);
    // The stored cell, or null for a cell never written (read as empty);
    // reading through it copies nothing.
    const TGridCell* StoredCell(Integer ACol, Integer ARow) const { return FindCell(ACol, ARow); }
    // How far the store reaches: rows at or past StoredRowCount(), and cells
    // of row ARow at or past StoredColCount(ARow), hold nothing. A walk over
    // every stored cell costs what the grid holds, not its column and row
    // counts.
    Integer StoredRowCount() const { return FData.Size(); }
    Integer StoredColCount(Integer ARow) const;
    // For a scan that reads cell ACol of rows ARow, ARow + Step, ARow + 2 *
    // Step ..., called at each row: asks the processor to fetch the records,
    // cells and texts of the rows some steps ahead, so that the scan
    // overlaps its waits for memory. It changes and raises nothing.
    void PrefetchAhead(Integer ACol, Integer ARow, Integer Step) const;
    void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
    // The cells follow a column move (ColumnMoved does this, then tells).
    void MoveColumnCells(Integer FromIndex, Integer ToIndex);
    void ColumnMoved(Integer FromIndex, Integer ToIndex) override;
    void ColumnsArranged(const std::vector<Integer>& Order) override;
    void RowMoved(Integer FromIndex, Integer ToIndex) override;
    void ColumnDeleted(Integer ACol) override;
    void RowDeleted(Integer ARow) override;

public:
    void InsertRowBlock(Integer Index, Integer Count) override;
    void DeleteRowBlock(Integer Index, Integer Count) override;
    void MoveRowBlock(Integer From, Integer Count, Integer To) override;
    void PermuteRows(Integer First, const std::vector<Integer>& Order) override;
    void ExchangeRows(Integer Row1, Integer Row2) override;
    void DeleteRowList(const std::vector<Integer>& Rows) override;
    // Shifts the stored cells of every row (also rows past RowCount) right
    // from column Index by Count blank cells, or drops the cells of columns
    // Index .. Index + Count - 1 (their objects are not freed). Column
    // counts and widths are the caller's.
    void InsertCellColumns(Integer Index, Integer Count);
    void DeleteCellColumns(Integer Index, Integer Count);

private:
    using TCellData = TGridCell;
    using TCellRow = TGridCellRow;

    using TRowStore = TGridRowStore;

    const TCellData* FindCell(Integer ACol, Integer ARow) const;
    // Moves stored rows From .. From + Count - 1 to start at To.
    void MoveRowBlockInStore(Integer From, Integer Count, Integer To);
    TCellData& CellAt(Integer ACol, Integer ARow);
    void CellChanged(Integer ACol, Integer ARow);

    TRowStore FData;
    Cardinal FFirstRowEdits = 0;
    // The count last marked and the lowest column edited since.
    Cardinal FFirstRowMark = 0;
    Integer FFirstRowEditFrom = 0;
    std::vector<std::unique_ptr<TStringGridStrings>> FColViews;
    std::vector<std::unique_ptr<TStringGridStrings>> FRowViews;
    Integer FUpdateCount = 0;
};
