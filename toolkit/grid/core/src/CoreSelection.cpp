// The disjunct row, column and cell selections with their counts and the
// conversions from the selection rectangle, the modified and enabled row
// flags, the distinct values of a column, the moves to a cell, the swap of
// two cells, the hidden selection and the repaint ranges.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/TextCompare.h"
#include "windowing/Focus.h"
#include "windowing/Paint.h"
#include "windowing/Window.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>

namespace {

bool Between(Integer Value, Integer A, Integer B) {
    return Value >= std::min(A, B) && Value <= std::max(A, B);
}

// Upper-cases the ASCII letters only.
String AsciiUpper(String S) {
    for (Char& C : S)
        if (C >= u'a' && C <= u'z') C = Char(C - u'a' + u'A');
    return S;
}

String TrimBlanks(const String& S) {
    const size_t First = S.find_first_not_of(u' ');
    if (First == String::npos) return String();
    return S.substr(First, S.find_last_not_of(u' ') - First + 1);
}

} // namespace

// ---- Row and column flags ----

Integer TZirOvararIzazCore::RowSelectIndex(Integer ARow) const {
    return FMouseActions->Settings().RowSelectPersistent ? RealRowIndex(ARow) : ARow;
}

Integer TZirOvararIzazCore::RowSelectReal(Integer Index) const {
    return FMouseActions->Settings().RowSelectPersistent ? Index : RealRowIndex(Index);
}

Integer TZirOvararIzazCore::RowSelectIndexOfReal(Integer Real) const {
    return FMouseActions->Settings().RowSelectPersistent ? Real : DisplRowIndex(Real);
}

bool TZirOvararIzazCore::DisplayedRowSelect(Integer ARow) {
    return RowSelect(FMouseActions->DisjunctRowSelect() ? RowSelectIndex(ARow) : ARow);
}

bool TZirOvararIzazCore::RowSelectEntry(Integer Index) const {
    return Index >= 0 && FRowFlags.Get(TRowFlags::rfSelected, RowSelectReal(Index));
}

void TZirOvararIzazCore::FollowSelectedCellColumns(const std::function<void(std::vector<Integer>&)>& Edit) {
    if (FSelectedCells->Count() == 0) return;
    // Column c carries the number c + 1; after the edit each number stands
    // at its column's new place.
    const Integer All = std::max<Integer>(TotalColCount(), 0);
    std::vector<Integer> Numbers(static_cast<size_t>(All));
    std::iota(Numbers.begin(), Numbers.end(), 1);
    Edit(Numbers);
    std::vector<Integer> NewPlace(size_t(All), -1);
    for (size_t p = 0; p < Numbers.size(); ++p)
        if (Numbers[p] > 0 && Numbers[p] <= All) NewPlace[size_t(Numbers[p] - 1)] = Integer(p);
    FSelectedCells->Renumber(
        [&](Integer c) { return c >= 0 && c < Integer(NewPlace.size()) ? NewPlace[size_t(c)] : -1; },
        [](Integer r) { return r; });
}

// The cells stand at real columns below the count before the edit; the
// bound only drops cells past every column.
void TZirOvararIzazCore::ColumnSelectionInsert(Integer C, Integer Count) {
    EditColumnFlags([&](std::vector<bool>& Flags) {
        Flags.insert(Flags.begin() + std::clamp<Integer>(C, 0, Integer(Flags.size())), size_t(Count), false);
    });
    if (FSelectedCells->Count() > 0)
        FSelectedCells->InsertCols(std::numeric_limits<Integer>::max() / 2, C, Count);
}

void TZirOvararIzazCore::ColumnSelectionRemove(Integer C, Integer Count) {
    EditColumnFlags([&](std::vector<bool>& Flags) {
        const Integer From = std::clamp<Integer>(C, 0, Integer(Flags.size()));
        Flags.erase(Flags.begin() + From,
                    Flags.begin() + std::clamp<Integer>(C + Count, From, Integer(Flags.size())));
    });
    if (FSelectedCells->Count() > 0)
        FSelectedCells->RemoveCols(std::numeric_limits<Integer>::max() / 2, C, Count);
}

void TZirOvararIzazCore::DropSelectedCellsOfRows(const std::vector<Integer>& Reals) {
    FSelectedCells->DropRows(Reals);
}

const std::vector<Integer>* TZirOvararIzazCore::ShownSelectedCells() const {
    // Rows going out of view leave no stamp: with any possible the list is
    // made on each call.
    const bool OutOfViewToo = RowsMayBeOutOfView();
    if (NumHiddenRows() == 0 && FNumHidden == 0 && !OutOfViewToo) return nullptr;
    const std::uint64_t Revision = FSelectedCells->Revision();
    TShownCells* Made = FShownSelectedCells ? &*FShownSelectedCells : nullptr;
    if (Made && !OutOfViewToo && !Made->LeftOutOfView && Made->Revision == Revision &&
        Made->HiddenLines == FHiddenLinesStamp && Made->HiddenRows == NumHiddenRows() && Made->HiddenCols == FNumHidden)
        return &Made->Places;
    TShownCells Shown{Revision, FHiddenLinesStamp, NumHiddenRows(), FNumHidden, OutOfViewToo, {}};
    for (Integer i = 0; i < FSelectedCells->Count(); ++i) {
        const TGridCoord C = FSelectedCells->Item(i);
        if (!IsHiddenColumn(C.X) && !IsHiddenRow(C.Y) && !(OutOfViewToo && IsRowOutOfView(DisplRowIndex(C.Y))))
            Shown.Places.push_back(i);
    }
    FShownSelectedCells = std::move(Shown);
    return &FShownSelectedCells->Places;
}

TGridCoord TZirOvararIzazCore::SelectedCell(Integer i) const {
    const std::vector<Integer>* Shown = ShownSelectedCells();
    Integer Place = i;
    if (Shown && i >= 0)
        // Past the cells on view: past the list, for its own range error.
        Place = i < Integer(Shown->size()) ? (*Shown)[size_t(i)] : FSelectedCells->Count() + i;
    const TGridCoord C = FSelectedCells->Item(Place);
    return TGridCoord{C.X < 0 ? C.X : DisplColIndex(C.X), C.Y < 0 ? C.Y : DisplRowIndex(C.Y)};
}

void TZirOvararIzazCore::EditColumnFlags(const std::function<void(std::vector<bool>&)>& Edit) {
    // With no column selected every edit leaves none selected.
    if (std::find(FColSelectFlags.begin(), FColSelectFlags.end(), true) == FColSelectFlags.end()) return;
    if (Integer(FColSelectFlags.size()) < TotalColCount())
        FColSelectFlags.resize(size_t(TotalColCount()), false);
    Edit(FColSelectFlags);
}

bool TZirOvararIzazCore::ColSelectEntry(Integer Index) {
    // A displayed column's flag; past the displayed columns none is on view.
    if (Index < 0 || Index >= ColCount()) return false;
    const Integer Real = RealColIndex(Index);
    if (Real >= Integer(FColSelectFlags.size())) FColSelectFlags.resize(size_t(Real) + 1, false);
    return FColSelectFlags[size_t(Real)];
}

Integer TZirOvararIzazCore::ShownSelectedColCount() const {
    Integer Count = 0;
    for (size_t c = 0; c < FColSelectFlags.size(); ++c)
        if (FColSelectFlags[c] && !IsHiddenColumn(Integer(c))) ++Count;
    return Count;
}

bool TZirOvararIzazCore::RowSelect(Integer ARow) {
    if (!FMouseActions->Settings().RowSelectPersistent && (ARow < 0 || ARow >= TotalRowCount()))
        throw EKelGridError(u"Invalid row " + IntToStr(ARow) + u" accessed");
    // A row out of view is out of the selection, as a hidden row is; the
    // flags by real row keep it as they keep a hidden one.
    if (FMouseActions->DisjunctRowSelect())
        return RowSelectEntry(ARow) && (FMouseActions->Settings().RowSelectPersistent || !IsRowOutOfView(ARow));
    const TGridRect S = Selection();
    return Between(ARow, S.Top, S.Bottom) && !IsRowOutOfView(ARow);
}

void TZirOvararIzazCore::SetRowSelect(Integer ARow, bool Value) {
    FRowSelectChanged = false;
    if (ARow < 0 || (ARow >= TotalRowCount() && FixedRows() < RowCount()))
        throw EKelGridError(u"Invalid row accessed");
    const Integer Displayed = FMouseActions->Settings().RowSelectPersistent ? DisplRowIndex(ARow) : ARow;
    WriteRowSelect(ARow, RowSelectReal(ARow), Displayed, Value);
}

void TZirOvararIzazCore::WriteRowSelect(Integer Index, Integer Real, Integer Displayed, bool Value) {
    FRowSelectChanged = false;
    if (!HoldsRealRow(Real)) return;
    // A row the list does not hold yet is unselected: a write is a change
    // exactly when it differs from the stored (or that default) state.
    const bool Old = FRowFlags.Get(TRowFlags::rfSelected, Real);
    if (Old != Value && OnRowDisjunctSelect) {
        bool Allow = true;
        OnRowDisjunctSelect(this, Index, Value, Allow);
        if (!Allow) return;
    }
    // The flag and the selected-rows list go together: an unselected row is
    // not listed, and fixed rows are never listed.
    FRowSelectChanged = FRowFlags.Set(TRowFlags::rfSelected, Real, Value, Index >= FixedRows());
    if (FRowSelectChanged && Displayed >= 0) RepaintRow(Displayed);
    if (Displayed >= 0 && Index == RowSelectIndex(Row()) && FMouseActions->DisjunctRowSelect() &&
        !FCellChangingBlocked && OnSelectionChanged)
        OnSelectionChanged(this, 0, Index, ColCount() - 1, Index);
    if (FShowFocusedSelectionColor) Invalidate();
    if (FRowSelectChanged && OnRowDisjunctSelected) OnRowDisjunctSelected(this, Index);
}

bool TZirOvararIzazCore::RowCheckSelectedOfReal(Integer Real) {
    if (!IsHiddenRow(Real)) return RowCheckSelected(DisplRowIndex(Real));
    // A hidden row lies outside the selection rectangle; its flag is its own.
    return FMouseActions->DisjunctRowSelect() && FRowFlags.Get(TRowFlags::rfSelected, Real);
}

bool TZirOvararIzazCore::SetRowCheckSelectedOfReal(Integer Real, bool Value) {
    if (!IsHiddenRow(Real)) {
        SetRowCheckSelected(DisplRowIndex(Real), Value);
        return true;
    }
    // Without a persistent selection the selection names displayed rows: a
    // hidden row is out of it, as it left it when it was hidden.
    if (!FMouseActions->DisjunctRowSelect() || !FMouseActions->Settings().RowSelectPersistent) return false;
    // Not on view: nothing to repaint.
    WriteRowSelect(Real, Real, -1, Value);
    return true;
}

bool TZirOvararIzazCore::ColSelect(Integer ACol) {
    if (ACol < 0 || ACol >= AllColCount()) throw EKelGridError(u"Invalid column accessed");
    return ColSelectEntry(ACol);
}

void TZirOvararIzazCore::SetColSelect(Integer ACol, bool Value) {
    if (ACol < 0 || ACol >= ColCount()) throw EKelGridError(u"Invalid column accessed");
    const bool Old = ColSelectEntry(ACol);
    if (Old != Value && OnColDisjunctSelect) {
        bool Allow = true;
        OnColDisjunctSelect(this, ACol, Value, Allow);
        if (!Allow) return;
    }
    if (Old != Value) RepaintCol(ACol);
    FColSelectFlags[size_t(RealColIndex(ACol))] = Value;
    if (Old != Value && OnColDisjunctSelected) OnColDisjunctSelected(this, ACol);
}

Integer TZirOvararIzazCore::RowSelectCount() {
    if (FMouseActions->DisjunctRowSelect()) {
        Integer Count = FRowFlags.Count(TRowFlags::rfSelected, TotalRowCount());
        if (RowsMayBeOutOfView())
            for (const Integer Real : FRowFlags.Rows(TRowFlags::rfSelected))
                Count -= Real < TotalRowCount() && ListedRowOutOfView(Real);
        return Count;
    }
    if (!Options().Contains(goRowSelect)) return 0;
    const TGridRect S = Selection();
    return std::abs(S.Bottom - S.Top) + (S.Top < RowCount() ? 1 : 0) -
           (RowsMayBeOutOfView() ? RowsOutOfView(std::min(S.Top, S.Bottom), std::max(S.Top, S.Bottom)) : 0);
}

Integer TZirOvararIzazCore::ColSelectCount() {
    if (FMouseActions->DisjunctColSelect()) return ShownSelectedColCount();
    const TGridRect S = Selection();
    return S.Right - S.Left + 1;
}

bool TZirOvararIzazCore::ListedRowOutOfView(Integer Real) const {
    return RowsMayBeOutOfView() && !FMouseActions->Settings().RowSelectPersistent && !IsHiddenRow(Real) &&
           IsRowOutOfView(DisplRowIndex(Real));
}

std::pair<Integer, Integer> TZirOvararIzazCore::SelectedRowSpan() {
    if (IsSelectionHidden()) return {0, -1};
    const TGridRect S = Selection();
    const Integer LastRow = FFloatingFooter->Visible() ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
    const Integer Bottom = FFloatingFooter->Visible() ? S.Bottom : std::min(S.Bottom, LastRow);
    const Integer Top = std::min(S.Top, Bottom), Last = std::max(S.Top, Bottom);
    // A merged cell at either end brings the rest of its rows, and none
    // past them: a merge's lower row is the last row of its merge.
    const Integer MergesEnd = std::max(FullCell(S.Left, S.Top).Bottom, FullCell(S.Left, Bottom).Bottom);
    return {Top, std::max(Last, std::min(MergesEnd, LastRow))};
}

Integer TZirOvararIzazCore::SelectedRowCount() {
    if (FMouseActions->DisjunctRowSelect()) {
        Integer Count = FRowFlags.SelectionCount();
        if (RowsMayBeOutOfView())
            for (Integer k = 0; k < FRowFlags.SelectionCount(); ++k)
                Count -= ListedRowOutOfView(FRowFlags.SelectedInOrder(k));
        return Count;
    }
    const auto [First, Last] = SelectedRowSpan();
    if (Last < First) return 0;
    return Last - First + 1 - (RowsMayBeOutOfView() ? RowsOutOfView(First, Last) : 0);
}

Integer TZirOvararIzazCore::SelectedRow(Integer i) {
    if (i < 0) return -1;
    if (FMouseActions->DisjunctRowSelect()) {
        if (!RowsMayBeOutOfView())
            return i < FRowFlags.SelectionCount() ? RowSelectIndexOfReal(FRowFlags.SelectedInOrder(i)) : -1;
        for (Integer k = 0; k < FRowFlags.SelectionCount(); ++k)
            if (const Integer Real = FRowFlags.SelectedInOrder(k); !ListedRowOutOfView(Real) && i-- == 0)
                return RowSelectIndexOfReal(Real);
        return -1;
    }
    // The rows SelectedRowCount counts, in order. The index is checked
    // before it is added: no sum past the last row.
    const auto [First, Last] = SelectedRowSpan();
    if (Last < First) return -1;
    if (!RowsMayBeOutOfView()) return i <= Last - First ? First + i : -1;
    Integer Found = -1;
    ForEachRowRunInView(First, Last, [&](Integer RunFirst, Integer RunLast) {
        if (Found >= 0) return;
        if (i <= RunLast - RunFirst)
            Found = RunFirst + i;
        else
            i -= RunLast - RunFirst + 1;
    });
    return Found;
}

Integer TZirOvararIzazCore::SelectedColCount() {
    if (FMouseActions->DisjunctColSelect()) return ShownSelectedColCount();
    const TGridRect S = Selection();
    if (IsMergedCell(S.Left, S.Top) && S.Left + CellSpan(S.Left, S.Top).X > S.Right)
        return CellSpan(S.Left, S.Top).X + 1;
    if (IsMergedCell(S.Right, S.Top)) return std::abs(S.Left - S.Right) + CellSpan(S.Right, S.Top).X + 1;
    return std::abs(S.Left - S.Right) + 1;
}

Integer TZirOvararIzazCore::SelectedCellsCount() {
    if (FMouseActions->DisjunctCellSelect()) {
        const std::vector<Integer>* Shown = ShownSelectedCells();
        return Shown ? Integer(Shown->size()) : FSelectedCells->Count();
    }
    const TGridRect S = Selection();
    // The list made from the selection stays while making it again would
    // give the same list: the same selection and current cell, the rows at
    // the same real rows with none hidden among them, and the list as it was
    // made, and the same rows out of view among them. A loop that asks for
    // the count before each cell makes it once.
    TCellsMadeFrom From{S, Col(), RealRowIndex(Row()), RealRowIndex(S.Top), RealRowIndex(S.Bottom),
                        FSelectedCells->Revision(), {}};
    if (RowsMayBeOutOfView())
        for (Integer r = std::max(S.Top, 0); r <= S.Bottom && r < RowCount(); ++r)
            if (IsRowOutOfView(r)) From.OutOfView.push_back(r);
    const bool NoneHiddenInside = From.RealBottom - From.RealTop == S.Bottom - S.Top;
    if (NoneHiddenInside && FSelectedCellsMadeFrom == From) return FSelectedCells->Count();
    FSelectedCells->Clear();
    // Only cells the grid has: the park line one past the last column and
    // row (where a hidden selection stands) holds none.
    const auto InGrid = [this](Integer ACol, Integer ARow) { return ACol < ColCount() && ARow < RowCount(); };
    if (S.Left == S.Right && S.Top == S.Bottom) {
        // The current cell, unless its row is out of view.
        if (InGrid(Col(), Row()) && !IsRowOutOfView(Row()))
            FSelectedCells->Add(RealColIndex(Col()), RealRowIndex(Row()));
    } else {
        // The rows out of view are no cells of the selection, as the rows a
        // filter or a contraction hides are not.
        ForEachRowRunInView(S.Top, S.Bottom, [&](Integer First, Integer Last) {
            for (Integer r = First; r <= Last && InGrid(S.Left, r); ++r)
                for (Integer c = S.Left; c <= S.Right && InGrid(c, r); ++c)
                    FSelectedCells->Add(RealColIndex(c), RealRowIndex(r));
        });
    }
    From.Revision = FSelectedCells->Revision();
    FSelectedCellsMadeFrom = std::move(From);
    return FSelectedCells->Count();
}

bool TZirOvararIzazCore::SelectedCells(Integer ACol, Integer ARow) const {
    // A row out of view holds no selected cell, as a hidden row holds none
    // on view.
    if (IsRowOutOfView(ARow)) return false;
    if (FMouseActions->DisjunctCellSelect())
        return ACol >= 0 && ACol < ColCount() &&
               FSelectedCells->Contains(RealColIndex(ACol), RealRowIndex(ARow));
    const TGridRect S = Selection();
    return Between(ACol, S.Left, S.Right) && Between(ARow, S.Top, S.Bottom);
}

void TZirOvararIzazCore::SetSelectedCells(Integer ACol, Integer ARow, bool Value) {
    const Integer Real = RealRowIndex(ARow);
    // A column past the displayed ones names none on view.
    const Integer RealCol = ACol < 0 ? ACol : ACol < ColCount() ? RealColIndex(ACol) : ACol + FNumHidden;
    const bool Changed = Value ? FSelectedCells->Add(RealCol, Real) : FSelectedCells->Remove(RealCol, Real);
    if (Changed) RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::ClearSelectedCells() {
    if (FixedCols() < ColCount() && FixedRows() < RowCount())
        SetSelection(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    FSelectedCells->Clear();
    Invalidate();
}

// ---- Modified and enabled rows (real indexes) ----

bool TZirOvararIzazCore::HoldsRealRow(Integer Real) const {
    return Real >= 0 && Real < TotalRowCount();
}

bool TZirOvararIzazCore::RowModified(Integer ARow) const {
    return FRowFlags.Get(TRowFlags::rfModified, ARow);
}

void TZirOvararIzazCore::SetRowModified(Integer ARow, bool Value) {
    if (!HoldsRealRow(ARow)) return;
    FRowFlags.Set(TRowFlags::rfModified, ARow, Value);
    RepaintCell(0, DisplRowIndex(ARow));
}

Integer TZirOvararIzazCore::ModifiedRowCount() const {
    return FRowFlags.Count(TRowFlags::rfModified, std::numeric_limits<Integer>::max());
}

void TZirOvararIzazCore::ClearModifiedRows() {
    FRowFlags.Clear(TRowFlags::rfModified);
    Invalidate();
}

bool TZirOvararIzazCore::RowEnabled(Integer ARow) const {
    return !FRowFlags.Get(TRowFlags::rfDisabled, ARow);
}

void TZirOvararIzazCore::SetRowEnabled(Integer ARow, bool Value) {
    if (!HoldsRealRow(ARow)) return;
    if (ARow == RealRowIndex(Row())) {
        // The current row leaves for the first other enabled row, if any,
        // without selecting it in the disjunct row selection.
        bool& Disjunct = FMouseActions->PlainSettings().DisjunctRowSelect;
        const bool OldDisjunct = Disjunct;
        Disjunct = false;
        try {
            for (Integer r = FixedRows(); r < RowCount();) {
                const Integer Real = RealRowIndex(r);
                if (Real != ARow && RowEnabled(Real)) {
                    SetRowEx(r);
                    break;
                }
                // A run of disabled rows is passed in one step.
                const Integer Next = FRowFlags.FirstWithout(TRowFlags::rfDisabled, Real + 1);
                r = std::max(r + 1, DisplRowIndex(Next));
            }
        } catch (...) {
            Disjunct = OldDisjunct;
            throw;
        }
        Disjunct = OldDisjunct;
    }
    FEnabledRowsInUse = true;
    FRowFlags.Set(TRowFlags::rfDisabled, ARow, !Value);
    RepaintRow(DisplRowIndex(ARow));
}

// ---- Distinct values ----

TStringList* TZirOvararIzazCore::DistinctValues(Integer ACol, bool CaseSensitive) {
    auto* List = Create<TStringList>();
    List->SetCaseSensitive(CaseSensitive);
    List->SetSorted(true);
    List->SetDuplicates(dupIgnore);
    std::set<String> Seen;
    std::vector<String> Texts; // in the order they are met
    auto Take = [&](const String& Text) {
        if (Seen.insert(CaseSensitive ? Text : AsciiUpper(Text)).second) Texts.push_back(Text);
    };
    for (Integer r = FixedRows(); r < FooterRowsStart(); ++r) {
        String Value;
        SaveCell(ACol, r, Value);
        Take(Value);
    }
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        const TStrings* Items = HiddenItem(i)->Items();
        if (ACol >= 0 && ACol < Items->Count()) Take(TrimBlanks(Items->Strings(ACol)));
    }
    // Sorted once, then added in the list's order: adding to a sorted list
    // one by one moves every later line each time. Of texts the list counts
    // as equal the first met stays, as the list itself would keep it.
    auto Compare = [CaseSensitive](const String& A, const String& B) {
        return CaseSensitive ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
    };
    std::stable_sort(Texts.begin(), Texts.end(),
                     [&](const String& A, const String& B) { return Compare(A, B) < 0; });
    Texts.erase(std::unique(Texts.begin(), Texts.end(),
                            [&](const String& A, const String& B) { return Compare(A, B) == 0; }),
                Texts.end());
    List->SetCapacity(Integer(Texts.size()));
    for (String& Text : Texts)
        List->Add(Text);
    return List;
}

// ---- Moves to a cell and rectangle selections ----

void TZirOvararIzazCore::GotoCell(Integer ACol, Integer ARow) {
    SetRowEx(ARow);
    SetCol(ACol);
}

void TZirOvararIzazCore::EditCell(Integer ACol, Integer ARow) {
    // The grid takes the focus unless it or its editor has it: taken from
    // a running edit's editor, it would end that edit before the move asks.
    const winapi::HWND Had = winapi::GetFocus();
    const bool Holds = HandleAllocated() && Had && (Had == Handle() || winapi::IsChild(Handle(), Had));
    if (!Holds && CanFocus()) SetFocus();
    GotoCell(ACol, ARow);
    ShowInplaceEdit();
}

void TZirOvararIzazCore::FocusCell(Integer ACol, Integer ARow) {
    // Only a normal cell: none of the fixed rows and columns at either end.
    if (ACol >= TBaseGrid::FixedCols() && ARow >= TBaseGrid::FixedRows() && ACol <= LastNormalCol() &&
        ARow <= LastNormalRow())
        PlaceSelection(TGridRect{ACol, ARow, ACol, ARow});
    FDisjunctSelection = Selection();
    FAutoEditCol = -1;
    FAutoEditRow = -1;
}

void TZirOvararIzazCore::MoveToCell(Integer ACol, Integer ARow) {
    MoveColRow(ACol, ARow, true, true);
}

void TZirOvararIzazCore::SelectRange(Integer FromCol, Integer ToCol, Integer FromRow, Integer ToRow) {
    // A range the selection cannot take is refused before the current row
    // moves (which selects it in the disjunct row selection).
    for (const TGridCoord Corner : {TGridCoord{FromCol, FromRow}, TGridCoord{ToCol, ToRow}})
        if (Corner.X < TBaseGrid::FixedCols() || Corner.Y < TBaseGrid::FixedRows() ||
            Corner.X >= ColCount() || Corner.Y >= RowCount())
            throw EInvalidGridOperation(u"Grid index out of range");
    SetRowEx(ToRow);
    SetCol(ToCol);
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

namespace {

// The indexes First .. First + Count - 1 that lie in 0 .. Size - 1, as a
// half-open range (empty when none does), without overflow at any value.
std::pair<Integer, Integer> CutToGrid(Integer First, Integer Count, Integer Size) {
    const Integer From = std::clamp(First, 0, Size);
    return {From, Integer(std::clamp<Int64>(Int64(First) + std::max(Count, 0), From, Size))};
}

} // namespace

void TZirOvararIzazCore::SelectRows(Integer RowIndex, Integer RCount) {
    const auto [From, End] = CutToGrid(RowIndex, RCount, RowCount());
    if (FMouseActions->DisjunctRowSelect()) {
        // A row a filter keeps out of view is not selected, as a hidden one.
        ForEachRowRunInView(From, End - 1, [&](Integer First, Integer Last) {
            for (Integer r = First; r <= Last; ++r) SetDisplayedRowSelect(r, true);
        });
    } else if (End > From && FixedCols() < ColCount()) { // with no normal column no cell is selected
        SetSelection(TGridRect{FixedCols(), From, ColCount() - 1, End - 1});
    }
    if (!FRowIndicator->Empty()) RepaintColumn0();
    FSelChange = false;
}

void TZirOvararIzazCore::UnSelectRows(Integer RowIndex, Integer RCount) {
    const auto [From, End] = CutToGrid(RowIndex, RCount, RowCount());
    if (FMouseActions->DisjunctRowSelect())
        for (Integer r = From; r < End; ++r)
            SetDisplayedRowSelect(r, false);
    FSelChange = false;
}

void TZirOvararIzazCore::SelectAll() {
    SelectRows(FixedRows(), RowCount() - FixedRows());
}

void TZirOvararIzazCore::SelectCols(Integer ColIndex, Integer CCount) {
    const auto [From, End] = CutToGrid(ColIndex, CCount, ColCount());
    if (FMouseActions->DisjunctColSelect()) {
        for (Integer c = From; c < End; ++c)
            SetColSelect(c, true);
    } else if (End > From && FixedRows() < RowCount()) { // with no normal row no cell is selected
        SetSelection(TGridRect{From, FixedRows(), End - 1, RowCount() - 1});
    }
}

void TZirOvararIzazCore::UnSelectCols(Integer ColIndex, Integer CCount) {
    if (!FMouseActions->DisjunctColSelect()) return;
    const auto [From, End] = CutToGrid(ColIndex, CCount, ColCount());
    for (Integer c = From; c < End; ++c)
        SetColSelect(c, false);
}

void TZirOvararIzazCore::ClearRowSelectList() {
    const std::vector<Integer> Selected = FRowFlags.Rows(TRowFlags::rfSelected);
    FRowFlags.Clear(TRowFlags::rfSelected);
    // The hidden rows that would join the selection when they come back too.
    FRowFlags.Clear(TRowFlags::rfSelectedWhileHidden);
    for (const Integer Real : Selected) {
        RepaintRow(DisplRowIndex(Real));
        if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, RowSelectIndexOfReal(Real));
    }
}

void TZirOvararIzazCore::ClearRowSelect() {
    ClearRowSelectList();
    if (!FMouseActions->DisjunctRowSelect()) HideSelection();
    Invalidate();
}

void TZirOvararIzazCore::ClearColSelect() {
    for (Integer c = 0; c < Integer(FColSelectFlags.size()); ++c) {
        if (!FColSelectFlags[size_t(c)]) continue;
        FColSelectFlags[size_t(c)] = false;
        // A hidden column is not on view: nothing to repaint or report.
        if (IsHiddenColumn(c)) continue;
        const Integer D = DisplColIndex(c);
        RepaintCol(D);
        if (OnColDisjunctSelected) OnColDisjunctSelected(this, D);
    }
    Invalidate();
}

bool TZirOvararIzazCore::SelectionToRowSelect(bool All) {
    TGridRect S = Selection();
    if (S.Top == FDisjunctSelection.Top) return false;
    S.Bottom = std::min(S.Bottom, RowCount() - FFixedFooters - 1);
    bool Changed = false;
    // A row out of view keeps its state, as a hidden row does.
    const bool AnyOut = RowsMayBeOutOfView();
    for (Integer r = FixedRows(); r < RowCount(); ++r) {
        const bool Inside = Between(r, S.Top, S.Bottom);
        if ((!Inside && !All) || (AnyOut && IsRowOutOfView(r))) continue;
        SetDisplayedRowSelect(r, Inside);
        Changed = Changed || FRowSelectChanged;
    }
    if (NumHiddenRows() > 0) Invalidate();
    FDisjunctSelection = Selection();
    return Changed;
}

void TZirOvararIzazCore::SelectionToColSelect(bool All) {
    const TGridRect S = Selection();
    for (Integer c = FixedCols(); c < ColCount(); ++c) {
        const bool Inside = Between(c, S.Left, S.Right);
        if (Inside || All) SetColSelect(c, Inside);
    }
}

// ---- Swapping two cells ----

void TZirOvararIzazCore::SwapCells(TGridCoord FromCell, TGridCoord ToCell) {
    auto Inside = [this](TGridCoord C) { return C.X >= 0 && C.Y >= 0 && C.X < TotalColCount() && C.Y < RowCount(); };
    if (!Inside(FromCell) || !Inside(ToCell) || FromCell == ToCell) return;
    const String Text = GridCells(FromCell.X, FromCell.Y);
    SetGridCells(FromCell.X, FromCell.Y, GridCells(ToCell.X, ToCell.Y));
    SetGridCells(ToCell.X, ToCell.Y, Text);
    TObject* From = TStringGrid::Objects(FromCell.X, FromCell.Y);
    TObject* To = TStringGrid::Objects(ToCell.X, ToCell.Y);
    TStringGrid::SetObjects(FromCell.X, FromCell.Y, To);
    TStringGrid::SetObjects(ToCell.X, ToCell.Y, From);
    // Each record names the cell that owns it.
    if (auto* Props = dynamic_cast<TCellProperties*>(To)) {
        Props->SetOwnerCol(FromCell.X);
        Props->SetOwnerRow(FromCell.Y);
    }
    if (auto* Props = dynamic_cast<TCellProperties*>(From)) {
        Props->SetOwnerCol(ToCell.X);
        Props->SetOwnerRow(ToCell.Y);
    }
    RepaintCell(DisplColIndex(FromCell.X), FromCell.Y);
    RepaintCell(DisplColIndex(ToCell.X), ToCell.Y);
}

// ---- Hidden selection ----

void TZirOvararIzazCore::HideSelection() {
    FOldSelection = Selection();
    PlaceSelection(TGridRect{ColCount(), RowCount(), ColCount(), RowCount()});
    FSelHidden = true;
}

void TZirOvararIzazCore::UnHideSelection() {
    FSelHidden = false;
    // A hidden selection and a grid with no normal row or column left both
    // stand past the last row: what comes back goes into the normal cells,
    // never onto a fixed row or column at either end, and stays past the
    // last row (column) while none is left.
    const auto IntoNormal = [](Integer Index, Integer First, Integer Last, Integer Count) {
        return Last < First ? std::max(First, Count) : std::clamp(Index, First, Last);
    };
    TGridRect S = FOldSelection;
    // A selection wholly past the rows or columns since removed starts again
    // at the first normal cell.
    if (S.Top >= RowCount() || S.Left >= ColCount() || S.Top < 0 || S.Left < 0)
        S = TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()};
    const Integer FirstCol = FixedCols(), FirstRow = FixedRows();
    PlaceSelection(TGridRect{IntoNormal(S.Left, FirstCol, LastNormalCol(), ColCount()),
                             IntoNormal(S.Top, FirstRow, LastNormalRow(), RowCount()),
                             IntoNormal(S.Right, FirstCol, LastNormalCol(), ColCount()),
                             IntoNormal(S.Bottom, FirstRow, LastNormalRow(), RowCount())});
}

bool TZirOvararIzazCore::IsSelectionHidden() const {
    const TGridRect S = Selection();
    // With goRowSelect the platform reports the row's normal columns.
    return S.Top == RowCount() && (Options().Contains(goRowSelect) || (S.Left == ColCount() && S.Right == ColCount()));
}

void TZirOvararIzazCore::HideRowsBySelection(bool Selected) {
    // The state is read where the flags are kept (the real row with
    // RowSelectPersistent); the rows hidden are displayed ones. They are
    // the program's hidden rows, as with HideRows, not a filter's: they
    // come back with UnHideRowsAll, and a filter that goes gives back its
    // own rows alone.
    BeginUpdate();
    try {
        // The rows the removals take: those out of view stay as they are,
        // as hidden rows do.
        const std::vector<Integer> Rows = RowsToHide(RowsBySelection(Selected));
        if (!Rows.empty()) {
            // Told before anything changes: a handler that raises leaves
            // every row as it was.
            BeforeRowCountBlock(RowCount() - Integer(Rows.size()));
            HideDisplayedRowsAtLevel(Rows, HiddenByHideRows);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- Repaint ranges ----

void TZirOvararIzazCore::RepaintCell(Integer ACol, Integer ARow) {
    if (!HandleAllocated() || ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
    if ((ARow < TopRow() && ARow >= FixedRows()) || ARow > TopRow() + VisibleRowCount()) return;
    if ((ACol < LeftCol() && ACol >= FixedCols()) || ACol > LeftCol() + VisibleColCount()) return;
    TBaseGrid::RepaintCell(ACol, ARow);
}

void TZirOvararIzazCore::RepaintRow(Integer ARow) {
    if (!HandleAllocated() || ARow < 0 || ARow >= RowCount()) return;
    const TRect First = CellRect(0, ARow);
    const TRect Last = CellRect(std::min(LeftCol() + VisibleColCount(), ColCount() - 1), ARow);
    if (First.IsEmpty()) return;
    TRect R = First;
    if (!Last.IsEmpty()) R.Right = std::max(R.Right, Last.Right);
    winapi::InvalidateRect(Handle(), &R, false);
}

void TZirOvararIzazCore::RepaintCol(Integer ACol) {
    if (!HandleAllocated() || ACol < 0 || ACol >= ColCount()) return;
    const TRect First = CellRect(ACol, TopRow());
    const TRect Last = CellRect(ACol, std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
    if (First.IsEmpty()) return;
    TRect R = First;
    if (!Last.IsEmpty()) R.Bottom = std::max(R.Bottom, Last.Bottom);
    winapi::InvalidateRect(Handle(), &R, false);
}

void TZirOvararIzazCore::RepaintRect(TRect R) {
    if (!HandleAllocated() || R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0) return;
    const TRect A = CellRect(R.Left, R.Top);
    const TRect B = CellRect(std::min(VisibleColCount() + FixedCols(), R.Right), R.Bottom);
    if (A.IsEmpty() || B.IsEmpty()) {
        Invalidate();
        return;
    }
    const TRect U(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                  std::max(A.Bottom, B.Bottom));
    winapi::InvalidateRect(Handle(), &U, true);
}

void TZirOvararIzazCore::InvalidateGridRect(TGridRect GR) {
    if (!HandleAllocated()) return;
    const TRect A = CellRect(GR.Left, GR.Top);
    const TRect B = CellRect(GR.Right, GR.Bottom);
    // A corner scrolled out adds nothing to the union.
    if (A.IsEmpty() && B.IsEmpty()) return;
    const TRect U = A.IsEmpty() ? B
                    : B.IsEmpty()
                        ? A
                        : TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                                std::max(A.Bottom, B.Bottom));
    winapi::InvalidateRect(Handle(), &U, false);
}

// ---- The selection over hidden lines ----

void TZirOvararIzazCore::TakeSelectionPlaces() {
    TSelectionPlaces& P = FSelectionPlaces;
    if (IsSelectionHidden()) {
        P = {};
        return;
    }
    const TGridRect S = Selection();
    // A rectangle parked past the last row or column (none is left) stands
    // on no line to follow, whatever lines it stood on before it was
    // parked: the lines that come back bring it into the normal cells, as
    // they bring the current cell.
    if (S.Bottom >= RowCount() || S.Right >= ColCount()) {
        P = {};
        return;
    }
    // The rectangle placed last stands, on the same lines: its real lines
    // are kept as they were.
    if (P.Live && S == P.Given && TSelectionPlaces::Reals(*this, S) == P.GivenReals) return;
    P = {};
    // A single cell is the current cell, which follows its record itself.
    if (S.Left == S.Right && S.Top == S.Bottom) return;
    // The anchor is the corner across from the current cell.
    const TGridCoord Current{Col(), Row()};
    const TGridCoord Anchor{Current.X == S.Left ? S.Right : S.Left, Current.Y == S.Top ? S.Bottom : S.Top};
    P.Live = true;
    P.Anchor = {RealColIndex(Anchor.X), RealRowIndex(Anchor.Y)};
    P.Current = {RealColIndex(Current.X), RealRowIndex(Current.Y)};
    P.Given = S;
    P.GivenReals = TSelectionPlaces::Reals(*this, S);
}

void TZirOvararIzazCore::GiveSelectionPlaces() {
    TSelectionPlaces& P = FSelectionPlaces;
    if (!P.Live) return;
    // The displayed place of real line Real, or, hidden, of the nearest
    // shown line from it towards Other (-1: none shown between them).
    const auto Place = [](Integer Real, Integer Other, Integer Lines, const auto& Hidden,
                          const auto& Displayed, const auto& RealOf) -> Integer {
        if (!Hidden(Real)) return Displayed(Real);
        // A hidden line's displayed index is that of the next shown one.
        const Integer D = Other > Real ? Displayed(Real) : Displayed(Real) - 1;
        if (D < 0 || D >= Lines) return -1;
        const Integer R = RealOf(D);
        return (Other > Real ? R <= Other : R >= Other) ? D : -1;
    };
    const auto ColumnPlace = [&](Integer Real, Integer Other) {
        return Place(
            Real, Other, ColCount(), [this](Integer c) { return IsHiddenColumn(c); },
            [this](Integer c) { return DisplColIndex(c); }, [this](Integer d) { return RealColIndex(d); });
    };
    const auto RowPlace = [&](Integer Real, Integer Other) {
        return Place(
            Real, Other, RowCount(), [this](Integer r) { return IsHiddenRow(r); },
            [this](Integer r) { return DisplRowIndex(r); }, [this](Integer d) { return RealRowIndex(d); });
    };
    TGridCoord Anchor{ColumnPlace(P.Anchor.X, P.Current.X), RowPlace(P.Anchor.Y, P.Current.Y)};
    TGridCoord Current{ColumnPlace(P.Current.X, P.Anchor.X), RowPlace(P.Current.Y, P.Anchor.Y)};
    // Every line of the rectangle hidden, or no normal cell left to hold
    // it: it stays as the edit left it, and comes back with its lines.
    if (Anchor.X < 0 || Anchor.Y < 0 || Current.X < 0 || Current.Y < 0 || LastNormalRow() < TBaseGrid::FixedRows() ||
        LastNormalCol() < TBaseGrid::FixedCols()) {
        P.Given = Selection();
        P.GivenReals = TSelectionPlaces::Reals(*this, P.Given);
        return;
    }
    // Lines taken out or reordered while the rectangle stood parked leave
    // its kept places behind: a corner never lands past the last line or on
    // a fixed one, so that the current cell stays in the normal cells.
    for (TGridCoord* Corner : {&Anchor, &Current}) {
        Corner->X = std::clamp(Corner->X, TBaseGrid::FixedCols(), LastNormalCol());
        Corner->Y = std::clamp(Corner->Y, TBaseGrid::FixedRows(), LastNormalRow());
    }
    if (Selection() != GridRect(Anchor, Current) || Col() != Current.X || Row() != Current.Y)
        PlaceSelection(Anchor, Current);
    P.Given = Selection();
    P.GivenReals = TSelectionPlaces::Reals(*this, P.Given);
}

TGridRect TZirOvararIzazCore::TSelectionPlaces::Reals(const TZirOvararIzazCore& Grid, const TGridRect& S) {
    return {Grid.RealColIndex(S.Left), Grid.RealRowIndex(S.Top), Grid.RealColIndex(S.Right),
            Grid.RealRowIndex(S.Bottom)};
}
