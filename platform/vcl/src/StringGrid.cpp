// The string grid: a text and an object per cell, kept for any non-negative
// index (also outside the grid's counts), and the columns and rows as lines.

#include "rtl/ClassBuilder.h"
#include "rtl/Permutation.h"
#include "vcl/Grids.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Keeps texts and objects in a sparse store of rows, FData, where a missing row or a cell past a
// row's end reads as empty. Reads go through FindCell, which creates nothing, while single-cell
// writes go through CellAt, which makes the cell exist. Column changes edit the cells inside each
// stored row, and row changes rearrange the row pointers. Operations that can alter row 0 call
// NoteFirstRowEdit before they touch the store. Column and row views hold no text themselves and
// pass each access back to the grid.
constexpr const Char* IndexOutOfRange = u"Grid index out of range";

// Moves element From to To in a vector, growing it first so that both exist.
// Each element between moves once (a rotation swaps them, three moves each).
template <class T>
void MoveItem(std::vector<T>& Items, Integer From, Integer To) {
    if (Integer(Items.size()) <= std::min(From, To)) return; // nothing stored in the moved range
    // When only one end is stored, the vector grows to reach the other: two items with From 1 and
    // To 4 become five, the added ones empty.
    if (Integer(Items.size()) <= std::max(From, To)) Items.resize(std::max(From, To) + 1);
    auto First = Items.begin();
    T Moving = std::move(Items[size_t(From)]);
    // The items between close the gap first, then the moved one lands in the free place: A B C D
    // with From 0 and To 2 becomes B C A D. Moving to a lower index needs move_backward, because
    // the ranges overlap in the other direction.
    if (From < To)
        std::move(First + From + 1, First + To + 1, First + From);
    else
        std::move_backward(First + To, First + From, First + From + 1);
    Items[size_t(To)] = std::move(Moving);
}

} // namespace

// ---- Columns and rows as lines -----------------------------------------------------------------------

const TClassInfo& TStringGridStrings::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TStringGridStrings, TStrings>().Build();
    return Info;
}

Integer TStringGridStrings::Count() const {
    // The number of lines follows the grid's current counts, so a view that is kept sees later
    // changes of them.
    return FIsColumn ? FGrid->RowCount() : FGrid->ColCount();
}

String TStringGridStrings::Get(Integer Index) const {
    // The grid accepts any non-negative index, so the limit to the visible lines has to be
    // enforced here.
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FIsColumn ? FGrid->Cells(FIndex, Index) : FGrid->Cells(Index, FIndex);
}

void TStringGridStrings::Put(Integer Index, const String& S) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    if (FIsColumn)
        FGrid->SetCells(FIndex, Index, S);
    else
        FGrid->SetCells(Index, FIndex, S);
}

TObject* TStringGridStrings::GetObject(Integer Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FIsColumn ? FGrid->Objects(FIndex, Index) : FGrid->Objects(Index, FIndex);
}

void TStringGridStrings::PutObject(Integer Index, TObject* AObject) {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    if (FIsColumn)
        FGrid->SetObjects(FIndex, Index, AObject);
    else
        FGrid->SetObjects(Index, FIndex, AObject);
}

void TStringGridStrings::Clear() {
    // The update bracket replaces one repaint per changed cell by a single one at the end.
    FGrid->BeginUpdate();
    for (Integer I = 0; I < Count(); ++I) {
        Put(I, String());
        PutObject(I, nullptr);
    }
    FGrid->EndUpdate();
}

void TStringGridStrings::Delete(Integer) {
    // The number of lines is set by the grid's counts, so a single line cannot be taken out; Clear
    // empties the cells instead.
    throw EInvalidOperation(u"Lines cannot be deleted from a grid column or row");
}

void TStringGridStrings::Insert(Integer, const String&) {
    throw EInvalidOperation(u"Lines cannot be inserted into a grid column or row");
}

void TStringGridStrings::Assign(const TPersistent* Source) {
    const auto* Lines = dynamic_cast<const TStrings*>(Source);
    // Sources that are not string lists are left to the inherited Assign.
    if (!Lines) {
        TStrings::Assign(Source);
        return;
    }
    FGrid->BeginUpdate();
    const Integer Available = Lines->Count();
    for (Integer I = 0; I < Count(); ++I) {
        // Exactly Count lines are written. With 5 lines in the view, a source of 3 clears the last
        // two, and a source of 8 has its last three ignored.
        Put(I, I < Available ? Lines->Get(I) : String());
        PutObject(I, I < Available ? Lines->GetObject(I) : nullptr);
    }
    FGrid->EndUpdate();
}

// ---- TStringGrid -------------------------------------------------------------------------------------

const TClassInfo& TStringGrid::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TStringGrid, TDrawGrid>().Build();
    return Info;
}

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

TStringGrid::~TStringGrid() = default;

// Looks a cell up without creating it. Negative indexes throw; null means that nothing is stored
// there, which callers treat as an empty text and a null object. The pointer is good only until
// the row is resized or removed.
const TStringGrid::TCellData* TStringGrid::FindCell(Integer ACol, Integer ARow) const {
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    const TCellRow* Line = FData.Find(ARow);
    if (!Line || ACol >= Integer(Line->size())) return nullptr;
    return &(*Line)[size_t(ACol)];
}

Integer TStringGrid::StoredColCount(Integer ARow) const {
    const TCellRow* Line = ARow >= 0 ? FData.Find(ARow) : nullptr;
    return Line ? Integer(Line->size()) : 0;
}

// Only hints to the processor, with no effect on the data. Step may be negative for a walk
// upwards: from row 10 with Step -1 the stages look at rows -6, 2 and 6, and the negative one is
// skipped.
void TStringGrid::PrefetchAhead(Integer ACol, Integer ARow, Integer Step) const {
    // Each stage reads what the one before fetched: the row record far
    // ahead, then its cell, then the cell's text nearer.
    constexpr Int64 RowSteps = 16, CellSteps = 8, TextSteps = 4;
    if (ACol < 0) return;
    // The row that many steps ahead, when there is one: any row and step
    // are taken, the integer limits too.
    const auto Ahead = [&](Int64 Steps) -> const TCellRow* {
        // Computed in 64 bits, since a row near the integer limit plus 16 steps would overflow an
        // Integer.
        const Int64 At = Int64(ARow) + Steps * Step;
        return At >= 0 && At <= std::numeric_limits<Integer>::max() ? FData.Find(Integer(At)) : nullptr;
    };
    if (const TCellRow* Line = Ahead(RowSteps)) __builtin_prefetch(Line);
    if (const TCellRow* Line = Ahead(CellSteps); Line && ACol < Integer(Line->size()))
        __builtin_prefetch(Line->data() + ACol);
    if (const TCellRow* Line = Ahead(TextSteps); Line && ACol < Integer(Line->size()))
        __builtin_prefetch((*Line)[size_t(ACol)].Text.data());
}

// Returns a cell for writing and makes it exist, so callers first use FindCell to avoid storing
// cells for nothing. The reference is lost when the row's vector is resized.
TStringGrid::TCellData& TStringGrid::CellAt(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (ARow == 0) NoteFirstRowEdit(ACol);
    // The size asked for covers the grid's full width, so filling a row from left to right need
    // not grow it cell by cell.
    auto& Line = FData.Get(ARow, std::max(ColCount(), ACol + 1));
    // A row stored earlier may be shorter than the column now wanted.
    if (ACol >= Integer(Line.size())) Line.resize(size_t(ACol) + 1);
    return Line[size_t(ACol)];
}

String TStringGrid::Cells(Integer ACol, Integer ARow) const {
    const TCellData* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Text : String();
}

void TStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value) {
    const TCellData* Cell = FindCell(ACol, ARow);
    // Writing the text already there, or an empty text to a cell that isn't stored, ends here
    // without a repaint or a new cell. Cell must not be used after CellAt, which may reallocate
    // the row.
    if (Cell ? Cell->Text == Value : Value.empty()) return;
    CellAt(ACol, ARow).Text = Value;
    CellChanged(ACol, ARow);
}

String TStringGrid::TakeCellText(Integer ACol, Integer ARow) {
    // Checked first because CellAt would create the missing cell. The taken text leaves an empty
    // one behind, the object stays, and no repaint is requested.
    if (!FindCell(ACol, ARow)) return String();
    return std::exchange(CellAt(ACol, ARow).Text, String());
}

// Detaches the whole row from the store and passes its ownership to the caller; no repaint is
// requested here.
std::unique_ptr<TGridCellRow> TStringGrid::TakeRowCells(Integer ARow) {
    if (ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (ARow == 0) NoteFirstRowEdit();
    return std::unique_ptr<TGridCellRow>(FData.Release(ARow));
}

void TStringGrid::PutRowCells(Integer ARow, std::unique_ptr<TGridCellRow> Cells) {
    if (ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (ARow == 0) NoteFirstRowEdit();
    // The pointer is released only after Reset has returned, so the row is still freed by the
    // unique_ptr if Reset throws.
    FData.Reset(ARow, Cells.get()); // owns the row once stored
    Cells.release();
}

TObject* TStringGrid::Objects(Integer ACol, Integer ARow) const {
    const TCellData* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Object : nullptr;
}

void TStringGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value) {
    const TCellData* Cell = FindCell(ACol, ARow);
    // As in SetCells, a null object for a cell that isn't stored creates nothing. Unlike there, no
    // repaint follows a change.
    if (Cell ? Cell->Object == Value : Value == nullptr) return;
    CellAt(ACol, ARow).Object = Value;
}

void TStringGrid::CellChanged(Integer ACol, Integer ARow) {
    // Inside an update the single cell is skipped, because the last EndUpdate repaints the whole
    // grid.
    if (FUpdateCount == 0) InvalidateCell(ACol, ARow);
}

void TStringGrid::EndUpdate() {
    // Updates nest, and only the outermost end repaints. A surplus call leaves the count at zero
    // instead of making it negative.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Invalidate();
}

// Views are made on first request and kept by the grid, so callers must not delete them. The same
// index gives the same object each time, and a later resize of the list leaves it in place. Any
// index from zero up is accepted, also beyond the column count.
TStrings* TStringGrid::Cols(Integer Index) {
    if (Index < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (Index >= Integer(FColViews.size())) FColViews.resize(Index + 1);
    if (!FColViews[Index]) FColViews[Index] = std::make_unique<TStringGridStrings>(this, true, Index);
    return FColViews[Index].get();
}

TStrings* TStringGrid::Rows(Integer Index) {
    if (Index < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (Index >= Integer(FRowViews.size())) FRowViews.resize(Index + 1);
    if (!FRowViews[Index]) FRowViews[Index] = std::make_unique<TStringGridStrings>(this, false, Index);
    return FRowViews[Index].get();
}

String TStringGrid::GetEditText(Integer ACol, Integer ARow) {
    String Value = Cells(ACol, ARow);
    // The handler receives the stored text by reference and can replace what the editor shows
    // without changing the cell.
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
    // Stored before the inherited call, so code run from there already reads the new text.
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
    if (DefaultDrawing()) {
        const TCellData* Cell = FindCell(ACol, ARow);
        if (Cell && !Cell->Text.empty()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cell->Text);
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TStringGrid::MoveColumnCells(Integer FromIndex, Integer ToIndex) {
    // Columns to the left of both positions keep their cells, so the edit of row 0 begins at the
    // lower index.
    NoteFirstRowEdit(std::min(FromIndex, ToIndex));
    FData.ForEach([&](TCellRow& Line) { MoveItem(Line, FromIndex, ToIndex); });
    Invalidate();
}

void TStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex) {
    MoveColumnCells(FromIndex, ToIndex);
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::ColumnsArranged(const std::vector<Integer>& Order) {
    NoteFirstRowEdit();
    // Worked out once and then applied to each stored row, empty rows excepted.
    const std::vector<Integer> Places = permutation::NewPlaces(Order);
    FData.ForEach([&](TCellRow& Line) {
        if (!Line.empty()) permutation::ApplyToStored(Line, Places);
    });
    Invalidate();
    TDrawGrid::ColumnsArranged(Order);
}

void TStringGrid::RowMoved(Integer FromIndex, Integer ToIndex) {
    // A single row is moved as a block of one.
    MoveRowBlockInStore(FromIndex, 1, ToIndex);
    Invalidate();
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::ColumnDeleted(Integer ACol) {
    NoteFirstRowEdit(ACol);
    FData.ForEach([&](TCellRow& Line) {
        // Only empties the cell; those to its right stay where they are. DeleteCellColumns is the
        // one that closes the gap.
        if (ACol < Integer(Line.size())) Line[size_t(ACol)] = TCellData{};
    });
    TDrawGrid::ColumnDeleted(ACol);
}

void TStringGrid::RowDeleted(Integer ARow) {
    NoteFirstRowEdit();
    FData.Clear(ARow);
    TDrawGrid::RowDeleted(ARow);
}

// ---- Row-store block operations ----------------------------------------------------------------------
// A block operation moves row pointers in the store, never the cells' texts;
// any of them may bring other cells into row 0.

void TStringGrid::InsertRowBlock(Integer Index, Integer Count) {
    // The inherited part runs first here and in the operations below, so if it throws, the stored
    // rows are still as they were.
    TDrawGrid::InsertRowBlock(Index, Count);
    NoteFirstRowEdit();
    FData.Insert(Index, Count);
}

void TStringGrid::DeleteRowBlock(Integer Index, Integer Count) {
    TDrawGrid::DeleteRowBlock(Index, Count);
    NoteFirstRowEdit();
    FData.Erase(Index, Count);
}

// Moves Count rows so that the first of them ends at index To, counted after the move. The
// affected range runs from the lower of the two indexes to the end of the block at the higher one.
void TStringGrid::MoveRowBlockInStore(Integer From, Integer Count, Integer To) {
    if (Count == 0 || From == To) return;
    NoteFirstRowEdit();
    const Integer Low = std::min(From, To);
    const Integer End = std::max(From, To) + Count;
    if (FData.Size() <= Low) return; // nothing stored in the moved range
    // Later steps address the full range, so the store must reach its end even if the last rows
    // hold nothing.
    FData.Grow(End);
    // When the store can do the move itself, the work is done; otherwise the row pointers are
    // taken out, rotated and put back.
    if (FData.MoveWithinChunks(From, Count, To)) return;
    std::vector<TCellRow*> Rows = FData.Take(Low, End - Low);
    // With From 2, Count 2 and To 5, rows 2 to 6 are taken and rotated by 2 into 4 5 6 2 3, which
    // puts the block at 5. The way back, From 5 to 2, rotates by 3 into 5 6 2 3 4.
    if (From < To)
        std::rotate(Rows.begin(), Rows.begin() + Count, Rows.end());
    else
        std::rotate(Rows.begin(), Rows.begin() + (From - To), Rows.end());
    FData.Put(Low, Rows);
}

void TStringGrid::MoveRowBlock(Integer From, Integer Count, Integer To) {
    TDrawGrid::MoveRowBlock(From, Count, To);
    MoveRowBlockInStore(From, Count, To);
}

void TStringGrid::PermuteRows(Integer First, const std::vector<Integer>& Order) {
    TDrawGrid::PermuteRows(First, Order);
    NoteFirstRowEdit();
    const Integer N = Integer(Order.size());
    if (N == 0 || FData.Size() <= First) return;
    FData.Grow(First + N);
    const std::vector<TCellRow*> Old = FData.Take(First, N);
    std::vector<TCellRow*> Rows(static_cast<size_t>(N));
    // Order holds old offsets from First, listed by new place: rows A B C with Order 2, 0, 1
    // become C A B. Each offset must occur once, or a row pointer would be stored twice and
    // another lost.
    for (Integer i = 0; i < N; ++i) Rows[size_t(i)] = Old[size_t(Order[size_t(i)])];
    FData.Put(First, Rows);
}

void TStringGrid::ExchangeRows(Integer Row1, Integer Row2) {
    TDrawGrid::ExchangeRows(Row1, Row2);
    NoteFirstRowEdit();
    if (Row1 == Row2 || FData.Size() <= std::min(Row1, Row2)) return;
    FData.Grow(std::max(Row1, Row2) + 1);
    // Both pointers are taken out before either is put back, so neither row is overwritten. Equal
    // indexes have returned above, as the second Take would find the slot already emptied.
    const std::vector<TCellRow*> One = FData.Take(Row1, 1), Two = FData.Take(Row2, 1);
    FData.Put(Row1, Two);
    FData.Put(Row2, One);
}

void TStringGrid::DeleteRowList(const std::vector<Integer>& Rows) {
    TDrawGrid::DeleteRowList(Rows);
    NoteFirstRowEdit();
    FData.EraseList(Rows);
}

void TStringGrid::InsertCellColumns(Integer Index, Integer Count) {
    if (Index < 0 || Count < 0) throw EInvalidGridOperation(IndexOutOfRange);
    NoteFirstRowEdit(Index);
    FData.ForEach([&](TCellRow& Line) {
        // Rows that end at or before Index need no change, since their missing cells read as empty
        // anyway. A row A B C D with Index 2 and Count 1 becomes A B, an empty cell, C D.
        if (Integer(Line.size()) > Index) Line.insert(Line.begin() + Index, size_t(Count), TCellData{});
    });
    Invalidate();
}

void TStringGrid::DeleteCellColumns(Integer Index, Integer Count) {
    if (Index < 0 || Count < 0) throw EInvalidGridOperation(IndexOutOfRange);
    NoteFirstRowEdit(Index);
    FData.ForEach([&](TCellRow& Line) {
        // The end is cut to the row's length: a row of 5 cells with Index 3 and Count 4 loses only
        // its last two.
        if (Integer(Line.size()) > Index)
            Line.erase(Line.begin() + Index, Line.begin() + std::min<Integer>(Index + Count, Integer(Line.size())));
    });
    Invalidate();
}
