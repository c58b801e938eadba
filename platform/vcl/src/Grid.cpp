// The grid's layout and state: counts, column and row sizes, the scroll
// position, the current cell and the selection, the scroll bars.

#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"
#include "vcl/Grids.h"
#include "windowing/Input.h"
#include "windowing/Paint.h"
#include "windowing/ScrollBar.h"

#include <algorithm>
#include <exception>
#include <limits>

using namespace winapi;

namespace {

constexpr const Char* IndexOutOfRange = u"Grid index out of range";
// The scroll bars run over a fixed scale, whatever the number of rows or columns.
constexpr Integer ScrollScale = 127;

} // namespace

namespace {

// A cell moved into the normal cells: off the fixed lines at either end,
// past the last row (column) when no normal one is left.
TGridCoord IntoNormalCells(TGridCoord Cell, const TCustomGrid& Grid) {
    // With Fixed 1 and LastNormal 3, index 0 becomes 1 and 9 becomes 3. With Fixed 1, Count 1 and
    // LastNormal 0 the result is 1, one past the only line. That case is tested first because
    // std::clamp needs its lower bound not to exceed the upper.
    const auto Clamp = [](Integer Index, Integer Fixed, Integer Count, Integer LastNormal) {
        return LastNormal < Fixed ? std::max(Fixed, Count) : std::clamp(Index, Fixed, LastNormal);
    };
    return {Clamp(Cell.X, Grid.FixedCols(), Grid.ColCount(), Grid.LastNormalCol()),
            Clamp(Cell.Y, Grid.FixedRows(), Grid.RowCount(), Grid.LastNormalRow())};
}

} // namespace

// Accepts any two opposite corners: (5, 2) and (3, 7) give left 3, top 2, right 5, bottom 7. All
// four edges are part of the range.
TGridRect GridRect(TGridCoord Corner1, TGridCoord Corner2) {
    return {std::min(Corner1.X, Corner2.X), std::min(Corner1.Y, Corner2.Y), std::max(Corner1.X, Corner2.X),
            std::max(Corner1.Y, Corner2.Y)};
}

// ---- One axis ----------------------------------------------------------------------------------------

Integer TCustomGrid::TAxis::Extent(Integer Index) const {
    // An index of size 0 is hidden and takes no grid line either: size 24 with a line of 1 gives
    // 25, size 0 gives 0.
    Integer S = Size(Index);
    return S > 0 ? S + LineWidth : 0;
}

Integer TCustomGrid::TAxis::FixedExtent() const {
    // Past the client area the walk stops, as in Start: many fixed indexes
    // of a large size sum beyond an Integer.
    Integer Result = 0;
    // The result can pass ClientSize by part of the last extent added; it is exact only while the
    // fixed indexes fit.
    for (Integer I = 0; I < FixedCount && Result < ClientSize; ++I)
        Result += Extent(I);
    return Result;
}

// Gives the pixel where an index begins, or -1 when it is scrolled away, outside the grid or past
// the client area. With a fixed extent of 21, First 5 and extents of 65, index 6 starts at 21 + 65
// = 86.
Integer TCustomGrid::TAxis::Start(Integer Index) const {
    // Past the client area the walk stops: sizes a screen's coordinates
    // hold each can sum beyond them.
    Integer Pos = 0;
    // Fixed indexes are measured from the edge; the others follow the fixed part, beginning with
    // the first scrolled one.
    const Integer From = Index < FixedCount ? 0 : First;
    if (Index >= FixedCount) {
        if (Index < First || Index >= Count) return -1;
        Pos = FixedExtent();
    }
    for (Integer I = From; I < Index && Pos < ClientSize; ++I)
        Pos += Extent(I);
    return Pos < ClientSize ? Pos : -1;
}

Integer TCustomGrid::TAxis::FullVisibleCount() const {
    Integer Pos = FixedExtent();
    Integer Result = 0;
    for (Integer I = First; I < Count && Pos + Size(I) <= ClientSize; ++I) {
        Pos += Extent(I);
        ++Result;
    }
    // An index too large for the view counts as one, so that paging still moves on.
    return (Result == 0 && First < Count) ? 1 : Result;
}

// Because the extents include the grid line, a point on a line belongs to the index before it.
// Hidden indexes add nothing to Edge and so cannot be hit.
Integer TCustomGrid::TAxis::IndexAt(Integer Pos) const {
    if (Pos < 0 || Pos >= ClientSize) return -1;
    Integer Edge = 0;
    for (Integer I = 0; I < FixedCount; ++I) {
        Edge += Extent(I);
        if (Pos < Edge) return I;
    }
    for (Integer I = First; I < Count; ++I) {
        Edge += Extent(I);
        if (Pos < Edge) return I;
    }
    // The point lies in the empty area after the last index.
    return -1;
}

Integer TCustomGrid::TAxis::MaxFirst() const {
    // Nothing can scroll, and Count - 1 would be no normal index.
    if (Count <= FixedCount) return FixedCount;
    Integer Room = ClientSize - FixedExtent();
    // The last index is counted without its trailing line, as in FullVisibleCount.
    Integer Used = Size(Count - 1);
    Integer Result = Count - 1;
    for (Integer I = Count - 2; I >= FixedCount; --I) {
        if (Used + Extent(I) > Room) break;
        Used += Extent(I);
        Result = I;
    }
    return Result;
}

// Unlike FullVisibleCount this includes an index that is cut off by the edge. With none shown the
// result is First - 1, which makes a range from First empty.
Integer TCustomGrid::TAxis::LastShown() const {
    Integer Pos = FixedExtent();
    Integer Result = First - 1;
    for (Integer I = First; I < Count && Pos < ClientSize; ++I) {
        Pos += Extent(I);
        Result = I;
    }
    return Result;
}

// The end can lie past ClientSize when the last index shown is cut off.
Integer TCustomGrid::TAxis::ShownEnd() const {
    Integer Pos = FixedExtent();
    for (Integer I = First; I < Count && Pos < ClientSize; ++I)
        Pos += Extent(I);
    return Pos;
}

TPoint TCustomGrid::ShownCellsEnd() const {
    return {Horz().ShownEnd(), Vert().ShownEnd()};
}

TCustomGrid::TAxis TCustomGrid::Horz() const {
    // An axis is a snapshot: counts, scroll position and client size are copied, while the size
    // list is pointed to. Take a new one after any of the copied values changes.
    return {FColCount,          FFixedCols,       FTopLeft.X,    ClientWidth(),
            &FColWidths.Read(), FDefaultColWidth, FGridLineWidth};
}

TCustomGrid::TAxis TCustomGrid::Vert() const {
    // The strip covered at the bottom is taken off, so rows under it do not count as shown. The
    // result stops at 0 when the strip is taller than the client area.
    const Integer Shown = std::max(0, ClientHeight() - CoveredClientBottom());
    return {FRowCount, FFixedRows, FTopLeft.Y, Shown, &FRowHeights.Read(), FDefaultRowHeight, FGridLineWidth};
}

// ---- TInplaceEdit ------------------------------------------------------------------------------------

const TClassInfo& TInplaceEdit::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TInplaceEdit, TCustomMaskEdit>().Build();
    return Info;
}

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    SetBorderStyle(bsNone);
    // The editor stays hidden until Move gives it a cell's rectangle.
    SetVisible(false);
    SetTabStop(true);
}

// Loads the grid's current cell into the editor and records what was loaded, so that CellText can
// later tell an untouched masked text from an edited one.
void TInplaceEdit::UpdateContents() {
    if (!FGrid) return;
    // The text about to be loaded has not been written back yet; GiveEditBack skips an editor that
    // still has this flag.
    FGivenBack = false;
    Integer ACol = FGrid->Col();
    Integer ARow = FGrid->Row();
    // The cell is kept here because the grid's current cell may have moved on by the time the text
    // is written back.
    FCell = {ACol, ARow};
    const String Value = FGrid->GetEditText(ACol, ARow);
    const String Mask = FGrid->GetEditMask(ACol, ARow);
    // The previous cell's text goes before a new mask is set: re-masked, it
    // would be a text of neither cell. An editor reloaded with its own text
    // and mask keeps its caret.
    const bool Reloaded = Mask != EditMask() || Value != EditText();
    if (Reloaded) {
        SetText(String());
        SetEditMask(Mask);
    }
    SetText(Value);
    SetMaxLength(FGrid->GetEditLimit());
    FLoadedValue = Value;
    // Read back after mask and text are set, so it holds the form the mask gave the value;
    // CellText compares with exactly this form.
    FLoadedEditText = EditText();
    // Loading is no edit by the user: undo must not bring back the previous cell's text, nor may
    // the editor count as modified.
    ClearUndo();
    SetModified(false);
    // A text loaded anew starts all selected, as in an editor that takes the
    // focus: typing replaces it, also when the editor kept the focus across
    // a move to another cell. A masked text keeps the selection its grid
    // gives it.
    if (Reloaded && Mask.empty()) SelectAll();
}

// Changes only where the text will be written back; the text itself and the values recorded at
// loading stay.
void TInplaceEdit::FollowCell(TGridCoord Cell) {
    FCell = Cell;
}

void TInplaceEdit::WndProc(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        TCustomMaskEdit::WndProc(Message);
        // Enter and Escape end the edit in the grid; Tab moves on in it.
        Message.Result |= DLGC_WANTALLKEYS;
        // Without goTabs this adds no claim on Tab, which is then left to the inherited answer.
        if (FGrid && FGrid->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
        return;
    }
    TCustomMaskEdit::WndProc(Message);
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    TCustomMaskEdit::KeyDown(Key, Shift);
    // A key of 0 was already used up by the inherited handler.
    if (Key == 0 || !FGrid) return;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_TAB:
        // The grid handles these keys as if it had the focus itself. Clearing Key afterwards keeps
        // the editor from acting on them as well.
        FGrid->Perform(WM_KEYDOWN, Key, 0);
        Key = 0;
        return;
    default:
        return;
    }
}

void TInplaceEdit::KeyPress(Char& Key) {
    TCustomMaskEdit::KeyPress(Key);
    if (Key == 0 || !FGrid) return;
    switch (Key) {
    case u'\r':
        // Enter goes to the grid as a character too, besides the key-down that KeyDown has sent.
        FGrid->Perform(WM_CHAR, Key, 0);
        Key = 0;
        return;
    case u'\t':
    case 27:
        Key = 0; // their key-downs went to the grid
        return;
    default:
        return;
    }
}

String TInplaceEdit::CellText() const {
    // An untouched masked text returns the value as loaded, not as the mask shaped it, so merely
    // passing through a cell does not rewrite it. This test precedes the next one, so a value that
    // already looked empty under the mask is kept too.
    if (IsMasked() && EditText() == FLoadedEditText) return FLoadedValue;
    // When only the mask's blanks and literals are left, the cell becomes empty instead of storing
    // them.
    if (IsMasked() && EditText() == Mask().EmptyText()) return String();
    return Text();
}

void TInplaceEdit::Move(const TRect& Loc) {
    // The cell has a place on screen again, so the editor no longer counts as scrolled away.
    FOutOfView = false;
    SetBoundsRect(Loc);
    Show();
}

// ---- TCustomGrid: creation ---------------------------------------------------------------------------

const TClassInfo& TCustomGrid::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TCustomGrid, TCustomControl>().Build();
    return Info;
}

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetTabStop(true);
    InitAppearance(true, clWindow, true);
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // The bars and the border are window styles fixed here, which is why their setters recreate an
    // existing window.
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
    if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

void TCustomGrid::CreateWnd() {
    TCustomControl::CreateWnd();
    // UpdateScrollBars does nothing without a handle, so ranges that changed earlier reach the
    // bars only now.
    UpdateScrollBars();
}

void TCustomGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // The editor is going away by someone else's hand: the pointer is dropped before it can
    // dangle, and the edit mode ends with it.
    if (Operation == opRemove && AComponent == FInplaceEdit) {
        FInplaceEdit = nullptr;
        FEditorMode = false;
    }
}

void TCustomGrid::Resize() {
    // A larger client area lowers the last useful scroll position, so the position is corrected
    // first; the bars and the editor are then set from it.
    ClampTopLeft();
    UpdateScrollBars();
    KeepEditedCellInView();
    TCustomControl::Resize();
}

void TCustomGrid::AlignControls(TControl* AControl, TRect& Rect) {
    TCustomControl::AlignControls(AControl, Rect);
    // Aligned controls may cover the bottom of the client area and so change how many rows show.
    // Other alignments leave the grid as it is.
    if (CoveredClientBottom() == FCoveredBottom) return;
    FCoveredBottom = CoveredClientBottom();
    const TGridCoord Old = FTopLeft;
    ClampTopLeft();
    // ClampTopLeft moves the position without repainting, so the repaint is asked for here.
    if (!(Old == FTopLeft)) Invalidate();
    UpdateScrollBars();
    KeepEditedCellInView();
}

bool TCustomGrid::EditorShows() const {
    return FEditorMode && FInplaceEdit && FInplaceEdit->Visible();
}

void TCustomGrid::KeepEditedCellInView() {
    // An edit the user sees stays where the user sees it: a client area
    // made smaller scrolls to the edited cell rather than leave its editor
    // outside the window with the keyboard.
    if (EditorShows()) ScrollInView(FCurrent.X, FCurrent.Y);
    UpdateEditor();
}

// ---- Counts ------------------------------------------------------------------------------------------

void TCustomGrid::CheckCount(Int64 Count) {
    if (Count > MaxCount) throw EOutOfMemory(u"Out of memory");
}

void TCustomGrid::SetColCount(Integer Value) {
    // This check and the two after it run before any field changes, so a refused count leaves the
    // grid as it was.
    if (Value == FColCount) return;
    if (Value < 1) throw EInvalidGridOperation(IndexOutOfRange);
    CheckCount(Value);
    Integer OldColCount = FColCount;
    FFixedCols = FixedCountFor(FFixedCols, Value);
    FColCount = Value;
    ColWidthsChangedWhole();
    // The list may be shorter than the column count, as missing entries mean the default width,
    // but it must not be longer: widths of removed columns would return when columns are added
    // again.
    if (Integer(FColWidths.Read().size()) > Value) FColWidths.Edit().resize(size_t(Value));
    // The clamp reads the new counts, so it has to follow their assignment.
    ClampCurrentCell();
    SizeChanged(OldColCount, FRowCount);
    AfterSizesChanged();
}

void TCustomGrid::SetRowCount(Integer Value) {
    if (Value == FRowCount) return;
    if (Value < 1) throw EInvalidGridOperation(IndexOutOfRange);
    CheckCount(Value);
    Integer OldRowCount = FRowCount;
    FFixedRows = FixedCountFor(FFixedRows, Value);
    FRowCount = Value;
    // Cut as the column widths are; rows keep no record of which sizes changed.
    if (Integer(FRowHeights.Read().size()) > Value) FRowHeights.Edit().resize(Value);
    ClampCurrentCell();
    SizeChanged(FColCount, OldRowCount);
    AfterSizesChanged();
}

// By default at least one normal line remains: Fixed 2 with Value 2 gives 1. With FKeepFixedCounts
// it gives 2, and every line may be fixed.
Integer TCustomGrid::FixedCountFor(Integer Fixed, Integer Value) const {
    if (FKeepFixedCounts) return std::min(Fixed, Value);
    return Value <= Fixed ? Value - 1 : Fixed;
}

void TCustomGrid::ClampCurrentCell() {
    FCurrent = IntoNormalCells(FCurrent, *this);
    FAnchor = IntoNormalCells(FAnchor, *this);
}

void TCustomGrid::SetTrailingFixedRows(Integer Value) {
    Value = std::max(Value, 0);
    if (Value == FTrailingFixedRows) return;
    FTrailingFixedRows = Value;
    // Cells that have just become trailing fixed ones may hold the current cell or the anchor,
    // which move back to the last normal line.
    ClampCurrentCell();
    Invalidate();
}

void TCustomGrid::SetTrailingFixedCols(Integer Value) {
    Value = std::max(Value, 0);
    if (Value == FTrailingFixedCols) return;
    FTrailingFixedCols = Value;
    ClampCurrentCell();
    Invalidate();
}

void TCustomGrid::SetFixedCols(Integer Value) {
    if (Value == FFixedCols) return;
    if (Value < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (Value > FColCount || (Value == FColCount && !FKeepFixedCounts))
        throw EInvalidGridOperation(u"Fixed column count must be less than column count");
    FFixedCols = Value;
    ClampCurrentCell();
    // The first scrolled column may not be a fixed one, so the view goes back to the first normal
    // column.
    FTopLeft.X = Value;
    AfterSizesChanged();
}

void TCustomGrid::SetFixedRows(Integer Value) {
    if (Value == FFixedRows) return;
    if (Value < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (Value > FRowCount || (Value == FRowCount && !FKeepFixedCounts))
        throw EInvalidGridOperation(u"Fixed row count must be less than row count");
    FFixedRows = Value;
    ClampCurrentCell();
    FTopLeft.Y = Value;
    AfterSizesChanged();
}

// Adds up the sizes from First up to but not including Last. With sizes 10 and 20 and Default 64,
// Sum(1, 4) takes 30 - 10 from the list and 2 * 64 for the two indexes beyond it: 148.
Int64 detail::TGridSizeList::Sum(Integer First, Integer Last, Integer Default) const {
    if (Last <= First) return 0;
    const Int64 Size = Int64(FSizes.size());
    if (!FSumsKnown) {
        // FBefore[i] holds the sum of the first i sizes, hence one entry more than there are
        // sizes. Once built, any range takes a single subtraction.
        FBefore.assign(FSizes.size() + 1, 0);
        for (size_t i = 0; i < FSizes.size(); ++i)
            FBefore[i + 1] = FBefore[i] + FSizes[i];
        FSumsKnown = true;
    }
    const Int64 From = std::clamp<Int64>(First, 0, Size), To = std::clamp<Int64>(Last, 0, Size);
    // The indexes outside the list count with the default.
    const Int64 Outside = (Int64(Last) - First) - (To - From);
    return FBefore[size_t(To)] - FBefore[size_t(From)] + Outside * Default;
}

// ---- Sizes -------------------------------------------------------------------------------------------

void TCustomGrid::SetDefaultColWidth(Integer Value) {
    Value = std::clamp(Value, 0, MaxSize);
    // An unchanged default still has work to do when single columns have widths of their own,
    // since setting it resets those too.
    if (Value == FDefaultColWidth && FColWidths.Read().empty()) return;
    FDefaultColWidth = Value;
    FColWidths.Edit().clear();
    ColWidthsChangedWhole();
    ReportColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value) {
    Value = std::clamp(Value, 0, MaxSize);
    if (Value == FDefaultRowHeight && FRowHeights.Read().empty()) return;
    FDefaultRowHeight = Value;
    FRowHeights.Edit().clear();
    ReportRowHeightsChanged();
}

Integer TCustomGrid::ColWidths(Integer Index) const {
    const std::vector<Integer>& Widths = FColWidths.Read();
    // An index without a stored width, even one outside the grid, gets the default instead of an
    // exception.
    return Index >= 0 && Index < Integer(Widths.size()) ? Widths[size_t(Index)] : FDefaultColWidth;
}

Integer TCustomGrid::RowHeights(Integer Index) const {
    const std::vector<Integer>& Heights = FRowHeights.Read();
    return Index >= 0 && Index < Integer(Heights.size()) ? Heights[size_t(Index)] : FDefaultRowHeight;
}

void TCustomGrid::SetColWidths(Integer Index, Integer Value) {
    if (Index < 0 || Index >= FColCount) throw EInvalidGridOperation(IndexOutOfRange);
    Value = std::clamp(Value, 0, MaxSize);
    // Compares the clamped value, so a width beyond the limits does not report a change when the
    // column already stands at the limit.
    if (Value == ColWidths(Index)) return;
    std::vector<Integer>& Widths = FColWidths.Edit();
    // The list is filled up to the whole column count at once, with the default for the columns
    // that had no entry.
    if (Integer(Widths.size()) <= Index) Widths.resize(FColCount, FDefaultColWidth);
    Widths[size_t(Index)] = Value;
    // The record is one span: changing columns 3 and 7 gives 3 to 7, with the unchanged ones
    // between them included.
    FChangedColWidths.From = std::min(FChangedColWidths.From, Index);
    FChangedColWidths.To = std::max(FChangedColWidths.To, Index);
    ReportColWidthsChanged();
}

// Places holds the final indexes of the new columns in ascending order.
void TCustomGrid::InsertColWidths(const std::vector<Integer>& Places) {
    const Integer Stored = Integer(FColWidths.Read().size());
    // A column that comes in past the stored widths has the default width,
    // and so have the ones after it: only those before need storing.
    size_t Within = 0;
    // Each column already taken in moves the end of the stored widths up by one. With 4 stored and
    // places 1, 4, 9 the tests are 1 < 4, 4 < 5 and 9 < 6, so two are within.
    while (Within < Places.size() && Places[Within] < Stored + Integer(Within))
        ++Within;
    if (Within == 0) return;
    std::vector<Integer>& Widths = FColWidths.Edit();
    Widths.resize(size_t(Stored) + Within);
    // From the back: each run of stored widths moves up past the new
    // columns before it.
    auto End = Widths.begin() + Stored;
    // Widths a b c d with places 1 and 4: first d moves from 3 to 5 and 4 gets the default, then b
    // c move to 2 and 3 and 1 gets the default, giving a, default, b, c, default, d. Going forward
    // would overwrite widths not yet moved.
    for (size_t k = Within; k-- > 0;) {
        const auto Place = Widths.begin() + Places[k];
        const auto RunStart = Place - std::ptrdiff_t(k);
        std::copy_backward(RunStart, End, End + std::ptrdiff_t(k + 1));
        *Place = FDefaultColWidth;
        End = RunStart;
    }
    ColWidthsChangedWhole();
    ReportColWidthsChanged();
}

// Columns must be ascending without duplicates: a repeated index would make a run that ends before
// it starts.
void TCustomGrid::DeleteColWidths(const std::vector<Integer>& Columns) {
    const Integer Size = Integer(FColWidths.Read().size());
    // If even the first column lies past the stored widths, all of them have the default and there
    // is nothing to remove.
    if (Columns.empty() || Columns.front() >= Size) return;
    std::vector<Integer>& Widths = FColWidths.Edit();
    // Each run of widths between two leaving columns moves down in one copy.
    auto Write = Widths.begin() + Columns.front();
    // Widths a b c d e without columns 1 and 3: c moves to 1, e moves to 2, and the rest is
    // erased, leaving a c e.
    for (size_t k = 0; k < Columns.size() && Columns[k] < Size; ++k) {
        const Integer RunEnd = k + 1 < Columns.size() ? std::min(Columns[k + 1], Size) : Size;
        Write = std::copy(Widths.begin() + Columns[k] + 1, Widths.begin() + RunEnd, Write);
    }
    Widths.erase(Write, Widths.end());
    ColWidthsChangedWhole();
    ReportColWidthsChanged();
}

void TCustomGrid::SizesChanged(bool Rows) {
    if (Rows) {
        RowHeightsChanged();
        return;
    }
    // The span of changed columns must still stand during this call, since ChangedColWidths reads
    // it; it is reset only afterwards.
    ColWidthsChanged();
    // The changes are reported: the next report lists the columns changed
    // from now on.
    FChangedColWidths = {true, std::numeric_limits<Integer>::max(), -1};
}

// False means that single columns are not known and all must be taken as changed. When nothing has
// changed, From is the largest Integer and To is -1, so a loop over the span does nothing.
bool TCustomGrid::ChangedColWidths(Integer& From, Integer& To) const {
    if (!FChangedColWidths.Known) return false;
    From = FChangedColWidths.From;
    To = FChangedColWidths.To;
    return true;
}

void TCustomGrid::ReportSizesChanged(bool Rows) {
    TSizesBatching& Batching = FSizesBatching[Rows];
    // While a batch is open the change is only noted, and its end reports once. Rows and columns
    // are held separately, so a batch of one does not delay the other.
    if (Batching.Open > 0)
        Batching.Pending = true;
    else
        SizesChanged(Rows);
}

TCustomGrid::TSizesBatch::TSizesBatch(TCustomGrid& Grid, bool Rows)
    : FGrid(Grid), FRows(Rows), FUnwinding(std::uncaught_exceptions()) {
    // Batches can be nested: each adds one to the count, and the last to close makes the report.
    ++FGrid.FSizesBatching[FRows].Open;
}

TCustomGrid::TSizesBatch::~TSizesBatch() noexcept(false) {
    TSizesBatching& Batching = FGrid.FSizesBatching[FRows];
    if (--Batching.Open > 0 || !Batching.Pending) return;
    // Cleared before reporting, so a change made during the report is noted or reported anew
    // rather than mixed up with this one.
    Batching.Pending = false;
    // The same number of exceptions in flight as at the start means a normal exit, and an
    // exception from the report may reach the caller. Otherwise the stack is unwinding, and a
    // second exception leaving this destructor would end the program, so it is swallowed below.
    if (std::uncaught_exceptions() == FUnwinding) {
        FGrid.SizesChanged(FRows);
        return;
    }
    try {
        FGrid.SizesChanged(FRows);
    } catch (...) {
    }
}

void TCustomGrid::SetRowHeights(Integer Index, Integer Value) {
    if (Index < 0 || Index >= FRowCount) throw EInvalidGridOperation(IndexOutOfRange);
    Value = std::clamp(Value, 0, MaxSize);
    if (Value == RowHeights(Index)) return;
    std::vector<Integer>& Heights = FRowHeights.Edit();
    // Filled up to the whole row count, as for columns, before the single height is set.
    if (Integer(Heights.size()) <= Index) Heights.resize(FRowCount, FDefaultRowHeight);
    Heights[size_t(Index)] = Value;
    ReportRowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(Integer Value) {
    Value = std::clamp(Value, 0, MaxSize);
    if (Value == FGridLineWidth) return;
    FGridLineWidth = Value;
    AfterSizesChanged();
}

// The sums stop at the largest Integer: many rows of a large height pass it.
Integer TCustomGrid::GridWidth() const {
    TAxis Axis = Horz();
    Int64 Result = 0;
    for (Integer I = 0; I < FColCount; ++I)
        Result += Axis.Extent(I);
    return Integer(std::min<Int64>(Result, std::numeric_limits<Integer>::max()));
}

Integer TCustomGrid::GridHeight() const {
    TAxis Axis = Vert();
    Int64 Result = 0;
    for (Integer I = 0; I < FRowCount; ++I)
        Result += Axis.Extent(I);
    return Integer(std::min<Int64>(Result, std::numeric_limits<Integer>::max()));
}

void TCustomGrid::ColWidthsChanged() {
    AfterSizesChanged();
}

void TCustomGrid::RowHeightsChanged() {
    AfterSizesChanged();
}

void TCustomGrid::ChangeScale(Integer M, Integer D) {
    if (M != D && D != 0) {
        // MulDiv rounds to the nearest whole: from 96 to 120, a width of 64 becomes 80. The clamp
        // holds large results to the limit the setters keep.
        auto Scaled = [M, D](Integer Size) { return std::clamp(MulDiv(Size, M, D), 0, MaxSize); };
        // The fields are set directly, since SetDefaultColWidth and SetDefaultRowHeight would
        // throw away the individual sizes scaled below.
        FDefaultColWidth = Scaled(FDefaultColWidth);
        FDefaultRowHeight = Scaled(FDefaultRowHeight);
        for (Integer& Width : FColWidths.Edit())
            Width = Scaled(Width);
        for (Integer& Height : FRowHeights.Edit())
            Height = Scaled(Height);
        ColWidthsChangedWhole();
        // Columns are reported through SizesChanged so that a new span of changed columns begins
        // afterwards; rows have no such span.
        SizesChanged(false);
        RowHeightsChanged();
    }
    TCustomControl::ChangeScale(M, D);
}

void TCustomGrid::AfterSizesChanged() {
    // First the position, as the bars and the editor are placed by it.
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEditor();
    Invalidate();
}

// ---- View --------------------------------------------------------------------------------------------

Integer TCustomGrid::VisibleColCount() const {
    return Horz().FullVisibleCount();
}

Integer TCustomGrid::VisibleRowCount() const {
    return Vert().FullVisibleCount();
}

void TCustomGrid::SetLeftCol(Integer Value) {
    SetTopLeft(Value, FTopLeft.Y);
}

void TCustomGrid::SetTopRow(Integer Value) {
    SetTopLeft(FTopLeft.X, Value);
}

void TCustomGrid::SetTopLeft(Integer ALeft, Integer ATop) {
    // Any request is brought into range here, so callers such as HandleScroll may pass one line
    // too few or a page too many.
    ALeft = std::clamp(ALeft, FFixedCols, std::max(FFixedCols, Horz().MaxFirst()));
    ATop = std::clamp(ATop, FFixedRows, std::max(FFixedRows, Vert().MaxFirst()));
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
    FTopLeft = {ALeft, ATop};
    Invalidate();
    UpdateScrollBars();
    UpdateEditor();
    // Called last, when the bars and the editor already agree with the new position.
    TopLeftChanged();
}

// Corrects the position and announces the change, but neither repaints nor updates the bars; that
// is left to the callers.
void TCustomGrid::ClampTopLeft() {
    TGridCoord Old = FTopLeft;
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, Horz().MaxFirst()));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, Vert().MaxFirst()));
    if (!(Old == FTopLeft)) TopLeftChanged();
}

void TCustomGrid::ScrollInView(Integer ACol, Integer ARow) {
    // The smallest first index from which Index is shown in full.
    auto FirstShowing = [](TAxis Axis, Integer Index) {
        // Fixed indexes do not scroll, so the position stays.
        if (Index < Axis.FixedCount) return Axis.First;
        if (Index < Axis.First) return Index;
        Axis.First = Index;
        while (Axis.First > Axis.FixedCount) {
            --Axis.First;
            Integer Start = Axis.Start(Index);
            if (Start < 0 || Start + Axis.Size(Index) > Axis.ClientSize) return Axis.First + 1;
        }
        return Axis.First;
    };
    TAxis H = Horz();
    TAxis V = Vert();
    // V is a copy, so less height here affects only this search. For every row but the last, the
    // height given by LastRowBarHeight is kept free.
    if (ARow < FRowCount - 1) V.ClientSize = std::max(0, V.ClientSize - LastRowBarHeight());
    Integer Left = FTopLeft.X;
    Integer Top = FTopLeft.Y;
    // The view moves only when the cell is not shown in full: a column to the left becomes the
    // first one, one to the right moves in just far enough.
    if (ACol >= FFixedCols && (ACol < Left || ACol >= Left + H.FullVisibleCount()))
        Left = ACol < Left ? ACol : FirstShowing(H, ACol);
    if (ARow >= FFixedRows && (ARow < Top || ARow >= Top + V.FullVisibleCount()))
        Top = ARow < Top ? ARow : FirstShowing(V, ARow);
    SetTopLeft(Left, Top);
}

// ---- Current cell and selection ----------------------------------------------------------------------

void TCustomGrid::CheckCoord(Integer ACol, Integer ARow) const {
    // Fixed cells at the near end are refused along with cells outside the grid; trailing fixed
    // ones pass and are left to the callers.
    if (ACol < FFixedCols || ARow < FFixedRows || ACol >= FColCount || ARow >= FRowCount)
        throw EInvalidGridOperation(IndexOutOfRange);
}

void TCustomGrid::SetCol(Integer Value) {
    if (Value != FCurrent.X) FocusCell(Value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(Integer Value) {
    if (Value != FCurrent.Y) FocusCell(FCurrent.X, Value, true);
}

void TCustomGrid::FocusCell(Integer ACol, Integer ARow, bool MoveAnchor) {
    MoveColRow(ACol, ARow, MoveAnchor, true);
}

void TCustomGrid::MoveColRow(Integer ACol, Integer ARow, bool MoveAnchor, bool Show) {
    CheckCoord(ACol, ARow);
    // A trailing fixed cell is no cell to move to, as a fixed one is not.
    if (ARow > LastNormalRow() || ACol > LastNormalCol()) return;
    // Both questions, whether the edit may leave and whether the cell may be selected, come before
    // any change, so a refusal leaves everything in place. Staying on the current cell does not
    // ask the first.
    if (!(TGridCoord{ACol, ARow} == FCurrent) && !EditMayLeaveCell()) return;
    if (!SelectCell(ACol, ARow)) return;
    // The edited text is written to its cell while the old cell is still current.
    GiveEditBack();
    // Kept for SelectionMoved, which repaints the old area as well as the new one.
    TGridRect OldSelection = Selection();
    FCurrent = {ACol, ARow};
    // Without goRangeSelect the anchor follows the current cell, which keeps the selection at one
    // cell or, with goRowSelect, one row.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
    if (Show) ScrollInView(ACol, ARow);
    SelectionMoved(OldSelection);
    UpdateEditor();
}

TGridRect TCustomGrid::Selection() const {
    TGridRect Result = GridRect(FAnchor, FCurrent);
    // Only the columns are widened here; the rows still run from anchor to current cell, and the
    // two fields stay as they are.
    if (FOptions.Contains(goRowSelect)) {
        Result.Left = FFixedCols;
        Result.Right = FColCount - 1;
    }
    return Result;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
    TGridRect Normal = GridRect(Value.TopLeft(), Value.BottomRight());
    CheckCoord(Normal.Left, Normal.Top);
    CheckCoord(Normal.Right, Normal.Bottom);
    // A rectangle reaching onto the fixed lines at the far ends stops at the
    // last normal row and column, where its current cell stands.
    Normal = GridRect(IntoNormalCells(Normal.TopLeft(), *this), IntoNormalCells(Normal.BottomRight(), *this));
    // If the current cell stays where it is, the edit in it goes on and only the anchor changes.
    if (!(Normal.BottomRight() == FCurrent)) {
        if (!EditMayLeaveCell()) return;
        GiveEditBack();
    }
    TGridRect OldSelection = Selection();
    // The bottom right corner becomes the current cell, whichever way round the corners were
    // given.
    FAnchor = Normal.TopLeft();
    FCurrent = Normal.BottomRight();
    SelectionMoved(OldSelection);
    UpdateEditor();
}

void TCustomGrid::GiveEditBack() {
    if (!FEditorMode || !FInplaceEdit || FInplaceEdit->FGivenBack) return;
    // An editor out of sight with its scrolled-away cell still holds the edit.
    if (!FInplaceEdit->Visible() && !FInplaceEdit->FOutOfView) return;
    // An editor loaded before its cell changed (a grid filled under an
    // editor that always shows) holds no edit: the cell keeps what it has.
    if (!FInplaceEdit->HoldsEdit()) return;
    // Written to the cell the editor was loaded for, which need not be the current one.
    // SetEditText can lead to the editor being removed, so the pointer is tested again below.
    SetEditText(FInplaceEdit->FCell.X, FInplaceEdit->FCell.Y, FInplaceEdit->CellText());
    // What the move starts next (a scroll that hides the editor, the editor
    // loaded for the new cell) must not write this text again, now to the
    // new current cell.
    if (FInplaceEdit) FInplaceEdit->FGivenBack = true;
}

void TCustomGrid::PlaceSelection(const TGridRect& Value) {
    TGridRect Normal = GridRect(Value.TopLeft(), Value.BottomRight());
    PlaceSelection(Normal.TopLeft(), Normal.BottomRight());
}

void TCustomGrid::PlaceSelection(TGridCoord Anchor, TGridCoord Current) {
    // The farthest a corner goes is the park line one past the last column
    // or row: whatever reads the selection then counts and walks within the
    // grid's own range, whatever was asked for.
    const auto Held = [this](TGridCoord C) {
        // In a grid of 5 columns, column 50 is held at 5 and -3 at 0. Unlike SetSelection, this
        // admits fixed cells and throws for no coordinate.
        return TGridCoord{std::clamp(C.X, 0, FColCount), std::clamp(C.Y, 0, FRowCount)};
    };
    if (!(Held(Current) == FCurrent)) {
        if (!EditMayLeaveCell()) return;
        GiveEditBack();
    }
    TGridRect OldSelection = Selection();
    FAnchor = Held(Anchor);
    FCurrent = Held(Current);
    SelectionMoved(OldSelection);
    UpdateEditor();
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSelection) {
    // The old area is repainted too, or its cells would keep looking selected.
    InvalidateRange(OldSelection);
    InvalidateRange(Selection());
}

void TCustomGrid::InvalidateRange(const TGridRect& Range) {
    if (!HandleAllocated()) return;
    // The range is cut to the scrolled part in view, since CellRect gives an empty rectangle for
    // cells scrolled away.
    TRect First = CellRect(std::max(Range.Left, FTopLeft.X), std::max(Range.Top, FTopLeft.Y));
    TRect Last =
        CellRect(std::min(Range.Right, Horz().LastShown()), std::min(Range.Bottom, Vert().LastShown()));
    // An empty corner, such as a range out of view or one ending in a hidden column, gives no area
    // to rely on, so the whole grid is repainted.
    if (First.IsEmpty() || Last.IsEmpty()) {
        Invalidate();
        return;
    }
    // CellRect leaves out the grid line after a cell; it is added here so that the lines along the
    // far edges are repainted too.
    TRect Area{First.Left, First.Top, Last.Right + FGridLineWidth, Last.Bottom + FGridLineWidth};
    InvalidateRect(Handle(), &Area, false);
}

void TCustomGrid::InvalidateCell(Integer ACol, Integer ARow) {
    if (!HandleAllocated()) return;
    TRect Area = CellRect(ACol, ARow);
    if (Area.IsEmpty()) return;
    Area.Right += FGridLineWidth;
    Area.Bottom += FGridLineWidth;
    InvalidateRect(Handle(), &Area, false);
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (Value == FOptions) return;
    // Selecting whole rows rules out an editor that always shows, so the option is dropped from
    // the stored set.
    if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
    const bool ShowedAlways = FOptions.Contains(goAlwaysShowEditor);
    FOptions = Value;
    if (!FOptions.Contains(goEditing)) HideEditor();
    if (FOptions.Contains(goAlwaysShowEditor))
        ShowEditor();
    else if (ShowedAlways && !EditorShows() && !EditRunsOutsideInplaceEditor())
        // The edit mode the option held goes with it, unless an edit runs:
        // the next editor opens when an edit starts.
        FEditorMode = false;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars) return;
    FScrollBars = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    if (Value == FFixedColor) return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
    if (Value == FDefaultDrawing) return;
    FDefaultDrawing = Value;
    Invalidate();
}

void TCustomGrid::SetDrawingStyle(TGridDrawingStyle Value) {
    if (Value == FDrawingStyle) return;
    FDrawingStyle = Value;
    Invalidate();
}

// ---- Hit test ----------------------------------------------------------------------------------------

TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) const {
    TAxis H = Horz();
    TAxis V = Vert();
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount) return {};
    Integer X = H.Start(ACol);
    Integer Y = V.Start(ARow);
    // One of the two has no place in the client area, so the cell has none.
    if (X < 0 || Y < 0) return {};
    // A cell cut off by the edge gets only its visible part, so the rectangle can be smaller than
    // the cell's size.
    return {X, Y, std::min(X + H.Size(ACol), H.ClientSize), std::min(Y + V.Size(ARow), V.ClientSize)};
}

void TCustomGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) const {
    TGridCoord Coord = MouseCoord(X, Y);
    ACol = Coord.X;
    ARow = Coord.Y;
}

TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) const {
    TGridCoord Result{Horz().IndexAt(X), Vert().IndexAt(Y)};
    // A point beside the cells on one axis alone is still no cell, so both coordinates become -1.
    if (Result.X < 0 || Result.Y < 0) return {-1, -1};
    return Result;
}

// ---- Scroll bars -------------------------------------------------------------------------------------

void TCustomGrid::UpdateScrollBars() {
    if (!HandleAllocated() || FScrollBars == ssNone) return;
    // Showing one bar narrows the client, which may call for the other: two rounds settle it.
    for (Integer Round = 0; Round < 2; ++Round) {
        auto Apply = [&](Integer Bar, const TAxis& Axis, bool Wanted) {
            Integer MaxFirst = Axis.MaxFirst();
            // A bar is needed only if the view can move at all; this also keeps the division for
            // nPos below from dividing by zero.
            bool Needed = Wanted && MaxFirst > Axis.FixedCount;
            // A kept bar with nothing to scroll is shown disabled instead of being hidden.
            const bool Kept = Wanted && KeepScrollBarVisible(Bar == SB_VERT);
            // The scale has no page: one a finer scale left behind would
            // cover the range and hide the bar this step shows.
            SCROLLINFO Info;
            Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | (Kept ? UINT(SIF_DISABLENOSCROLL) : 0u);
            Info.nMax = Needed ? ScrollScale : 0;
            Info.nPage = 0;
            // The position is scaled to the fixed range: with one fixed row, MaxFirst 101 and
            // First 26 it is 25 * 127 / 100, rounded to 32.
            Info.nPos =
                Needed ? MulDiv(Axis.First - Axis.FixedCount, ScrollScale, MaxFirst - Axis.FixedCount) : 0;
            SetScrollInfo(Handle(), Bar, Info, true);
            ShowScrollBar(Handle(), Bar, Needed || Kept);
        };
        // Each axis is taken anew right before its use, since showing a bar changes the client
        // size that the other axis and the next round work with.
        Apply(SB_VERT, Vert(), FScrollBars == ssVertical || FScrollBars == ssBoth);
        Apply(SB_HORZ, Horz(), FScrollBars == ssHorizontal || FScrollBars == ssBoth);
    }
    ScrollBarsUpdated();
}

// Works out the new first index without checking its range; SetTopRow and SetLeftCol bring it
// within bounds.
void TCustomGrid::HandleScroll(bool Vertical, Integer Code, Integer Position) {
    TAxis Axis = Vertical ? Vert() : Horz();
    Integer First = Axis.First;
    switch (Code) {
    case SB_LINEUP:
        --First;
        break;
    case SB_LINEDOWN:
        ++First;
        break;
    case SB_PAGEUP:
        // FullVisibleCount is at least 1 while there is an index to show, so a page moves even
        // when a single row is taller than the view.
        First -= Axis.FullVisibleCount();
        break;
    case SB_PAGEDOWN:
        First += Axis.FullVisibleCount();
        break;
    case SB_TOP:
        First = Axis.FixedCount;
        break;
    case SB_BOTTOM:
        First = Axis.MaxFirst();
        break;
    case SB_THUMBTRACK:
        // Without goThumbTracking the view stays still during the drag and moves when the thumb is
        // released, with SB_THUMBPOSITION.
        if (!FOptions.Contains(goThumbTracking)) return;
        [[fallthrough]];
    case SB_THUMBPOSITION:
        // The reverse of the scaling in UpdateScrollBars: position 32 with FixedCount 1 and
        // MaxFirst 101 gives 32 * 100 / 127, rounded to 25, so First is 26. In a grid with more
        // positions than the scale has steps, a drag skips some of them.
        First = Axis.FixedCount + MulDiv(Position, Axis.MaxFirst() - Axis.FixedCount, ScrollScale);
        break;
    default:
        return;
    }
    if (Vertical)
        SetTopRow(First);
    else
        SetLeftCol(First);
}
