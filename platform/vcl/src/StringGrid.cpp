// The string grid: a text and an object per cell, kept for any non-negative
// index (also outside the grid's counts), and the columns and rows as lines.

#include "rtl/ClassBuilder.h"
#include "rtl/Permutation.h"
#include "vcl/Grids.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const Char* IndexOutOfRange = u"Grid index out of range";

// Moves element From to To in a vector, growing it first so that both exist.
// Each element between moves once (a rotation swaps them, three moves each).
template <class T>
void MoveItem(std::vector<T>& Items, Integer From, Integer To) {
    if (Integer(Items.size()) <= std::min(From, To)) return; // nothing stored in the moved range
    if (Integer(Items.size()) <= std::max(From, To)) Items.resize(std::max(From, To) + 1);
    auto First = Items.begin();
    T Moving = std::move(Items[size_t(From)]);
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
    return FIsColumn ? FGrid->RowCount() : FGrid->ColCount();
}

String TStringGridStrings::Get(Integer Index) const {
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
    FGrid->BeginUpdate();
    for (Integer I = 0; I < Count(); ++I) {
        Put(I, String());
        PutObject(I, nullptr);
    }
    FGrid->EndUpdate();
}

void TStringGridStrings::Delete(Integer) {
    throw EInvalidOperation(u"Lines cannot be deleted from a grid column or row");
}

void TStringGridStrings::Insert(Integer, const String&) {
    throw EInvalidOperation(u"Lines cannot be inserted into a grid column or row");
}

void TStringGridStrings::Assign(const TPersistent* Source) {
    const auto* Lines = dynamic_cast<const TStrings*>(Source);
    if (!Lines) {
        TStrings::Assign(Source);
        return;
    }
    FGrid->BeginUpdate();
    const Integer Available = Lines->Count();
    for (Integer I = 0; I < Count(); ++I) {
        Put(I, I < Available ? Lines->Get(I) : String());
        PutObject(I, I < Available ? Lines->GetObject(I) : nullptr);
    }
    FGrid->EndUpdate();
}

// ---- Row store --------------------------------------------------------------------------------------
// Chunks hold between one and 2 * ChunkRows row pointers; a chunk that grows
// past that is halved, and a small chunk left by a deletion joins the one
// before it.

namespace {
constexpr Integer ChunkRows = 1024;
}

TStringGrid::TRowStore::~TRowStore() {
    for (auto& Chunk : FChunks)
        for (TCellRow* Row : Chunk.Rows) delete Row;
}

size_t TStringGrid::TRowStore::Locate(Integer Index) const {
    if (FLast < FChunks.size()) {
        const Integer End = FLastStart + Integer(FChunks[FLast].Rows.size());
        if (FLastStart <= Index && Index < End) return FLast;
        if (Index >= End && FLast + 1 < FChunks.size() &&
            Index < End + Integer(FChunks[FLast + 1].Rows.size())) {
            FLastStart = End;
            return ++FLast;
        }
    }
    FLast = FStarts.Find(Index);
    FLastStart = FStarts.Start(FLast);
    return FLast;
}

Integer TStringGrid::TRowStore::StartOf(size_t Chunk) const {
    return Chunk == FLast ? FLastStart : FStarts.Start(Chunk);
}

void TStringGrid::TRowStore::Recount() {
    FStarts.Reset(FChunks.size(), [this](size_t C) { return FChunks[C].Rows.size(); });
    FLast = NoChunk;
}

size_t TStringGrid::TRowStore::SplitAt(Integer Index) {
    if (Index >= FSize) return FChunks.size();
    const size_t C = Locate(Index);
    const Integer Offset = Index - StartOf(C);
    if (Offset == 0) return C;
    FStarts.Reserve(FChunks.size() + 1);
    TChunk Tail;
    Tail.Rows.assign(FChunks[C].Rows.begin() + Offset, FChunks[C].Rows.end());
    FChunks.insert(FChunks.begin() + std::ptrdiff_t(C) + 1, std::move(Tail));
    FChunks[C].Rows.resize(size_t(Offset));
    Recount();
    return C + 1;
}

void TStringGrid::TRowStore::MergeSmall(size_t Index) {
    if (Index == 0 || Index >= FChunks.size()) return;
    auto& Before = FChunks[Index - 1].Rows;
    auto& After = FChunks[Index].Rows;
    if (Integer(Before.size() + After.size()) > ChunkRows) return;
    Before.insert(Before.end(), After.begin(), After.end());
    FChunks.erase(FChunks.begin() + std::ptrdiff_t(Index));
    Recount();
}

TStringGrid::TCellRow* TStringGrid::TRowStore::FindElsewhere(Integer Index) const {
    if (Index < 0 || Index >= FSize) return nullptr;
    const size_t C = Locate(Index);
    return FChunks[C].Rows[size_t(Index - StartOf(C))];
}

TStringGrid::TCellRow& TStringGrid::TRowStore::Get(Integer Index, Integer Reserve) {
    Grow(Index + 1);
    const size_t C = Locate(Index);
    TCellRow*& Row = FChunks[C].Rows[size_t(Index - StartOf(C))];
    if (!Row) {
        Row = new TCellRow;
        Row->reserve(size_t(Reserve));
    }
    return *Row;
}

void TStringGrid::TRowStore::Grow(Integer Count) {
    while (FSize < Count) {
        if (FChunks.empty() || Integer(FChunks.back().Rows.size()) >= ChunkRows) {
            FStarts.Reserve(FChunks.size() + 1);
            TChunk Chunk;
            Chunk.Rows.reserve(size_t(ChunkRows));
            FChunks.push_back(std::move(Chunk));
            FStarts.Append(0);
        }
        auto& Rows = FChunks.back().Rows;
        const Integer Add = std::min(Count - FSize, ChunkRows - Integer(Rows.size()));
        Rows.insert(Rows.end(), size_t(Add), nullptr);
        FStarts.Add(FChunks.size() - 1, Add);
        FSize += Add;
    }
}

void TStringGrid::TRowStore::Insert(Integer Index, Integer Count) {
    if (Count <= 0 || Index >= FSize) return;
    if (Count <= ChunkRows) {
        const size_t C = Locate(Index);
        const Integer Start = StartOf(C);
        FStarts.Reserve(FChunks.size() + 1);
        FLast = NoChunk;
        auto& Rows = FChunks[C].Rows;
        Rows.insert(Rows.begin() + (Index - Start), size_t(Count), nullptr);
        FStarts.Add(C, Count);
        if (Integer(Rows.size()) > 2 * ChunkRows) {
            // Halved; should that fail, the chunk only stays larger.
            TChunk Tail;
            const size_t Half = Rows.size() / 2;
            Tail.Rows.assign(Rows.begin() + std::ptrdiff_t(Half), Rows.end());
            FChunks.insert(FChunks.begin() + std::ptrdiff_t(C) + 1, std::move(Tail));
            FChunks[C].Rows.resize(Half);
            Recount();
        }
    } else {
        const size_t C = SplitAt(Index);
        std::vector<TChunk> Blank(size_t((Count + ChunkRows - 1) / ChunkRows));
        for (size_t B = 0; B < Blank.size(); ++B)
            Blank[B].Rows.assign(size_t(std::min(ChunkRows, Count - Integer(B) * ChunkRows)), nullptr);
        FStarts.Reserve(FChunks.size() + Blank.size());
        FChunks.insert(FChunks.begin() + std::ptrdiff_t(C), std::make_move_iterator(Blank.begin()),
                       std::make_move_iterator(Blank.end()));
        Recount();
    }
    FSize += Count;
    FLast = NoChunk;
}

void TStringGrid::TRowStore::Erase(Integer Index, Integer Count) {
    Count = std::min(Count, FSize - Index);
    if (Count <= 0) return;
    const size_t C = Locate(Index);
    const Integer Start = StartOf(C);
    if (Index + Count <= Start + Integer(FChunks[C].Rows.size())) {
        // Within one chunk: shift its pointers.
        auto& Rows = FChunks[C].Rows;
        auto First = Rows.begin() + (Index - Start);
        for (auto It = First; It != First + Count; ++It)
            delete *It;
        Rows.erase(First, First + Count);
        if (Rows.empty()) {
            FChunks.erase(FChunks.begin() + std::ptrdiff_t(C));
            Recount();
        } else {
            FStarts.Add(C, -Count);
            if (Integer(Rows.size()) < ChunkRows / 4) {
                MergeSmall(C + 1);
                MergeSmall(C);
            }
        }
    } else {
        // Across chunks: cut the range out as whole chunks.
        const size_t From = SplitAt(Index);
        const size_t End = SplitAt(Index + Count);
        for (size_t K = From; K < End; ++K)
            for (TCellRow* Row : FChunks[K].Rows)
                delete Row;
        FChunks.erase(FChunks.begin() + std::ptrdiff_t(From), FChunks.begin() + std::ptrdiff_t(End));
        Recount();
        MergeSmall(From);
    }
    FSize -= Count;
    FLast = NoChunk;
}

void TStringGrid::TRowStore::EraseList(const std::vector<Integer>& Rows) {
    if (Rows.empty() || Rows.front() >= FSize) return;
    size_t Next = 0;
    Integer Removed = 0;
    size_t C = Locate(Rows.front());
    for (Integer Start = StartOf(C); C < FChunks.size() && Next < Rows.size(); ++C) {
        auto& Line = FChunks[C].Rows;
        const Integer End = Start + Integer(Line.size());
        if (Rows[Next] >= End) {
            Start = End;
            continue;
        }
        size_t Kept = size_t(Rows[Next] - Start);
        for (size_t i = Kept; i < Line.size(); ++i)
            if (Next < Rows.size() && Rows[Next] == Start + Integer(i)) {
                delete Line[i];
                ++Next;
            } else {
                Line[Kept++] = Line[i];
            }
        Removed += Integer(Line.size() - Kept);
        Line.resize(Kept);
        Start = End;
    }
    // Empty chunks go and small neighbours join, so that the chunks stay
    // few after most rows went.
    std::vector<TChunk> Joined;
    for (TChunk& Chunk : FChunks) {
        if (Chunk.Rows.empty()) continue;
        if (!Joined.empty() && Integer(Joined.back().Rows.size() + Chunk.Rows.size()) <= ChunkRows)
            Joined.back().Rows.insert(Joined.back().Rows.end(), Chunk.Rows.begin(), Chunk.Rows.end());
        else
            Joined.push_back(std::move(Chunk));
    }
    FChunks = std::move(Joined);
    FSize -= Removed;
    Recount();
}

void TStringGrid::TRowStore::Clear(Integer Index) {
    if (Index >= FSize) return;
    const size_t C = Locate(Index);
    TCellRow*& Row = FChunks[C].Rows[size_t(Index - StartOf(C))];
    delete Row;
    Row = nullptr;
}

TStringGrid::TCellRow* TStringGrid::TRowStore::Release(Integer Index) {
    if (Index >= FSize) return nullptr;
    const size_t C = Locate(Index);
    return std::exchange(FChunks[C].Rows[size_t(Index - StartOf(C))], nullptr);
}

void TStringGrid::TRowStore::Reset(Integer Index, TCellRow* Row) {
    if (!Row && Index >= FSize) return;
    Grow(Index + 1);
    const size_t C = Locate(Index);
    delete std::exchange(FChunks[C].Rows[size_t(Index - StartOf(C))], Row);
}

bool TStringGrid::TRowStore::MoveWithinChunks(Integer From, Integer Count, Integer To) {
    const size_t C = Locate(From);
    const Integer SourceStart = StartOf(C);
    if (From + Count > SourceStart + Integer(FChunks[C].Rows.size())) return false;
    // The block goes before the row that now stands at Target (or last).
    const Integer Target = To < From ? To : To + Count;
    const size_t D = Target < FSize ? Locate(Target) : FChunks.size() - 1;
    const Integer Offset = Target < FSize ? Target - StartOf(D) : Integer(FChunks[D].Rows.size());
    FLast = NoChunk;
    if (D == C) {
        auto& Rows = FChunks[C].Rows;
        const auto First = Rows.begin() + (From - SourceStart), At = Rows.begin() + Offset;
        if (At < First)
            std::rotate(At, First, First + Count);
        else
            std::rotate(First, First + Count, At);
        return true;
    }
    // Everything that allocates comes first, so that the move cannot fail
    // halfway: room for the halves of the chunk the block joins when it grows
    // too large, the block's pointers and room in that chunk.
    const Integer Joining = Integer(FChunks[D].Rows.size()) + Count;
    const bool Halve = Joining > 2 * ChunkRows;
    TChunk Tail;
    if (Halve) {
        FChunks.reserve(FChunks.size() + 1);
        FStarts.Reserve(FChunks.size() + 1);
        Tail.Rows.reserve(size_t(Joining + 1) / 2);
    }
    auto& Source = FChunks[C].Rows;
    const auto First = Source.begin() + (From - SourceStart);
    const std::vector<TCellRow*> Block(First, First + Count);
    auto& Dest = FChunks[D].Rows;
    Dest.reserve(size_t(Joining));
    Source.erase(First, First + Count);
    Dest.insert(Dest.begin() + Offset, Block.begin(), Block.end());
    FStarts.Add(C, -Count);
    FStarts.Add(D, Count);
    size_t Joined = D;
    const bool SourceGone = Source.empty();
    if (SourceGone) {
        FChunks.erase(FChunks.begin() + std::ptrdiff_t(C));
        if (C < D) --Joined;
    }
    if (Halve) {
        auto& Rows = FChunks[Joined].Rows;
        const size_t Half = Rows.size() / 2;
        Tail.Rows.assign(Rows.begin() + std::ptrdiff_t(Half), Rows.end());
        Rows.resize(Half);
        FChunks.insert(FChunks.begin() + std::ptrdiff_t(Joined) + 1, std::move(Tail));
    }
    if (SourceGone || Halve) Recount();
    return true;
}

std::vector<TStringGrid::TCellRow*> TStringGrid::TRowStore::Take(Integer First, Integer Count) const {
    std::vector<TCellRow*> Rows;
    Rows.reserve(size_t(Count));
    if (Count <= 0) return Rows;
    size_t C = Locate(First);
    for (Integer Start = StartOf(C); Integer(Rows.size()) < Count;
         Start += Integer(FChunks[C++].Rows.size())) {
        const TChunk& Chunk = FChunks[C];
        const Integer From = std::max<Integer>(First - Start, 0);
        const Integer To = std::min<Integer>(Integer(Chunk.Rows.size()), From + Count - Integer(Rows.size()));
        Rows.insert(Rows.end(), Chunk.Rows.begin() + From, Chunk.Rows.begin() + To);
    }
    return Rows;
}

void TStringGrid::TRowStore::Put(Integer First, const std::vector<TCellRow*>& Rows) {
    if (Rows.empty()) return;
    size_t Done = 0;
    size_t C = Locate(First);
    for (Integer Start = StartOf(C); Done < Rows.size(); Start += Integer(FChunks[C++].Rows.size())) {
        TChunk& Chunk = FChunks[C];
        const Integer From = std::max<Integer>(First - Start, 0);
        const size_t N = std::min(Chunk.Rows.size() - size_t(From), Rows.size() - Done);
        std::copy_n(Rows.begin() + std::ptrdiff_t(Done), N, Chunk.Rows.begin() + From);
        Done += N;
    }
}

// ---- TStringGrid -------------------------------------------------------------------------------------

const TClassInfo& TStringGrid::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TStringGrid, TDrawGrid>().Build();
    return Info;
}

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

TStringGrid::~TStringGrid() = default;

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

void TStringGrid::PrefetchAhead(Integer ACol, Integer ARow, Integer Step) const {
    // Each stage reads what the one before fetched: the row record far
    // ahead, then its cell, then the cell's text nearer.
    constexpr Integer RowSteps = 16, CellSteps = 8, TextSteps = 4;
    if (ACol < 0) return;
    const Integer RowAt = ARow + RowSteps * Step, CellAt = ARow + CellSteps * Step, TextAt = ARow + TextSteps * Step;
    if (RowAt >= 0)
        if (const TCellRow* Line = FData.Find(RowAt)) __builtin_prefetch(Line);
    if (CellAt >= 0)
        if (const TCellRow* Line = FData.Find(CellAt); Line && ACol < Integer(Line->size()))
            __builtin_prefetch(Line->data() + ACol);
    if (TextAt >= 0)
        if (const TCellRow* Line = FData.Find(TextAt); Line && ACol < Integer(Line->size()))
            __builtin_prefetch((*Line)[size_t(ACol)].Text.data());
}

TStringGrid::TCellData& TStringGrid::CellAt(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (ARow == 0) ++FFirstRowEdits;
    auto& Line = FData.Get(ARow, std::max(ColCount(), ACol + 1));
    if (ACol >= Integer(Line.size())) Line.resize(size_t(ACol) + 1);
    return Line[size_t(ACol)];
}

String TStringGrid::Cells(Integer ACol, Integer ARow) const {
    const TCellData* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Text : String();
}

void TStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value) {
    const TCellData* Cell = FindCell(ACol, ARow);
    if (Cell ? Cell->Text == Value : Value.empty()) return;
    CellAt(ACol, ARow).Text = Value;
    CellChanged(ACol, ARow);
}

String TStringGrid::TakeCellText(Integer ACol, Integer ARow) {
    if (!FindCell(ACol, ARow)) return String();
    return std::exchange(CellAt(ACol, ARow).Text, String());
}

std::unique_ptr<TGridCellRow> TStringGrid::TakeRowCells(Integer ARow) {
    if (ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (ARow == 0) ++FFirstRowEdits;
    return std::unique_ptr<TGridCellRow>(FData.Release(ARow));
}

void TStringGrid::PutRowCells(Integer ARow, std::unique_ptr<TGridCellRow> Cells) {
    if (ARow < 0) throw EInvalidGridOperation(IndexOutOfRange);
    if (ARow == 0) ++FFirstRowEdits;
    FData.Reset(ARow, Cells.get()); // owns the row once stored
    Cells.release();
}

TObject* TStringGrid::Objects(Integer ACol, Integer ARow) const {
    const TCellData* Cell = FindCell(ACol, ARow);
    return Cell ? Cell->Object : nullptr;
}

void TStringGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value) {
    const TCellData* Cell = FindCell(ACol, ARow);
    if (Cell ? Cell->Object == Value : Value == nullptr) return;
    CellAt(ACol, ARow).Object = Value;
}

void TStringGrid::CellChanged(Integer ACol, Integer ARow) {
    if (FUpdateCount == 0) InvalidateCell(ACol, ARow);
}

void TStringGrid::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) Invalidate();
}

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
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, Value);
    return Value;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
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
    ++FFirstRowEdits;
    FData.ForEach([&](TCellRow& Line) { MoveItem(Line, FromIndex, ToIndex); });
    Invalidate();
}

void TStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex) {
    MoveColumnCells(FromIndex, ToIndex);
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::ColumnsArranged(const std::vector<Integer>& Order) {
    ++FFirstRowEdits;
    const std::vector<Integer> Places = permutation::NewPlaces(Order);
    FData.ForEach([&](TCellRow& Line) {
        if (!Line.empty()) permutation::ApplyToStored(Line, Places);
    });
    Invalidate();
    TDrawGrid::ColumnsArranged(Order);
}

void TStringGrid::RowMoved(Integer FromIndex, Integer ToIndex) {
    MoveRowBlockInStore(FromIndex, 1, ToIndex);
    Invalidate();
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::ColumnDeleted(Integer ACol) {
    ++FFirstRowEdits;
    FData.ForEach([&](TCellRow& Line) {
        if (ACol < Integer(Line.size())) Line[size_t(ACol)] = TCellData{};
    });
    TDrawGrid::ColumnDeleted(ACol);
}

void TStringGrid::RowDeleted(Integer ARow) {
    ++FFirstRowEdits;
    FData.Clear(ARow);
    TDrawGrid::RowDeleted(ARow);
}

// ---- Row-store block operations ----------------------------------------------------------------------
// A block operation moves row pointers in the store, never the cells' texts;
// any of them may bring other cells into row 0.

void TStringGrid::InsertRowBlock(Integer Index, Integer Count) {
    TDrawGrid::InsertRowBlock(Index, Count);
    ++FFirstRowEdits;
    FData.Insert(Index, Count);
}

void TStringGrid::DeleteRowBlock(Integer Index, Integer Count) {
    TDrawGrid::DeleteRowBlock(Index, Count);
    ++FFirstRowEdits;
    FData.Erase(Index, Count);
}

void TStringGrid::MoveRowBlockInStore(Integer From, Integer Count, Integer To) {
    if (Count == 0 || From == To) return;
    ++FFirstRowEdits;
    const Integer Low = std::min(From, To);
    const Integer End = std::max(From, To) + Count;
    if (FData.Size() <= Low) return; // nothing stored in the moved range
    FData.Grow(End);
    if (FData.MoveWithinChunks(From, Count, To)) return;
    std::vector<TCellRow*> Rows = FData.Take(Low, End - Low);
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
    ++FFirstRowEdits;
    const Integer N = Integer(Order.size());
    if (N == 0 || FData.Size() <= First) return;
    FData.Grow(First + N);
    const std::vector<TCellRow*> Old = FData.Take(First, N);
    std::vector<TCellRow*> Rows(static_cast<size_t>(N));
    for (Integer i = 0; i < N; ++i) Rows[size_t(i)] = Old[size_t(Order[size_t(i)])];
    FData.Put(First, Rows);
}

void TStringGrid::ExchangeRows(Integer Row1, Integer Row2) {
    TDrawGrid::ExchangeRows(Row1, Row2);
    ++FFirstRowEdits;
    if (Row1 == Row2 || FData.Size() <= std::min(Row1, Row2)) return;
    FData.Grow(std::max(Row1, Row2) + 1);
    const std::vector<TCellRow*> One = FData.Take(Row1, 1), Two = FData.Take(Row2, 1);
    FData.Put(Row1, Two);
    FData.Put(Row2, One);
}

void TStringGrid::DeleteRowList(const std::vector<Integer>& Rows) {
    TDrawGrid::DeleteRowList(Rows);
    ++FFirstRowEdits;
    FData.EraseList(Rows);
}

void TStringGrid::InsertCellColumns(Integer Index, Integer Count) {
    if (Index < 0 || Count < 0) throw EInvalidGridOperation(IndexOutOfRange);
    ++FFirstRowEdits;
    FData.ForEach([&](TCellRow& Line) {
        if (Integer(Line.size()) > Index) Line.insert(Line.begin() + Index, size_t(Count), TCellData{});
    });
    Invalidate();
}

void TStringGrid::DeleteCellColumns(Integer Index, Integer Count) {
    if (Index < 0 || Count < 0) throw EInvalidGridOperation(IndexOutOfRange);
    ++FFirstRowEdits;
    FData.ForEach([&](TCellRow& Line) {
        if (Integer(Line.size()) > Index)
            Line.erase(Line.begin() + Index, Line.begin() + std::min<Integer>(Index + Count, Integer(Line.size())));
    });
    Invalidate();
}
