// The grouped column chains and their plain model. The model knows the
// columns by name in real order, the grouped column as a place among them,
// and the data rows in order (grouping sorts nothing here, so they keep it);
// header and summary rows are the grid's own and are read only for the
// group captions.

#include "GroupedColumnChains.h"

#include "HiddenMergeCellsCheck.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace {

struct TModelColumn {
    String Name;
    std::vector<String> Texts; // by data row
    bool Hidden = false;
};

// A merge made on the plain grid or on data rows: its columns by name, its
// first data row and its height in data rows.
struct TModelMerge {
    std::vector<String> Columns;
    size_t Row = 0, Height = 1;
    // Torn apart by a move or swap that reordered its columns or brought
    // another among them (each cell keeps its own text), or out of the
    // model's sight: not expected whole again.
    bool Torn = false;
    // Its first row was removed: the next one took the first place.
    bool LostFirst = false;
    // Header or summary rows stand between its rows on display while
    // grouped: its cells stand apart until they stand together again (the
    // rows between them gone or hidden, or all but one of its rows), when
    // it forms again over them.
    bool SplitByGrouping = false;
    // Cells outside it among its columns and rows (column by name, data
    // row): a column that joined it left its rows hidden then out.
    std::vector<std::pair<String, size_t>> LeftOut;
    String Text; // what its first cell shows
};

class TChain {
public:
    TChain(TWinControl* Owner, const TGroupedChainRun& Run)
        : Random(Run.Seed), Aside(Run.Seed ^ 0x5eed5eedu), Options(Run) {
        G = Create<TZirOvararIzazCore>(Owner);
        G->SetParent(Owner);
    }
    ~TChain() { Free(G); }
    std::string Run();

private:
    Integer Pick(Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Random);
    }
    // Choices of their own stream, so that the chain of a seed stays what
    // it was without them.
    Integer PickAside(Integer Lo, Integer Hi) {
        return Hi <= Lo ? Lo : std::uniform_int_distribution<Integer>(Lo, Hi)(Aside);
    }
    // The model's index of the grid's real column, and back.
    size_t FullOf(Integer c) const { return Ghost < 0 || c < Ghost ? size_t(c) : size_t(c + 1); }
    Integer GridOf(size_t f) const { return Ghost >= 0 && Integer(f) > Ghost ? Integer(f) - 1 : Integer(f); }
    Integer GridColumnNamed(const String& Name) const {
        for (size_t f = 0; f < Full.size(); ++f)
            if (Full[f].Name == Name && Integer(f) != Ghost) return GridOf(f);
        return -1;
    }
    // The data rows on display, in order: the model's rows not hidden.
    std::vector<Integer> DataRows() const {
        std::vector<Integer> Rows;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
            if (!G->IsNode(r) && !G->IsSummary(r)) Rows.push_back(r);
        return Rows;
    }
    // A cell's own text: a first cell showing its merge's text keeps its own
    // aside.
    String OwnText(Integer c, Integer r) {
        if (!G->HasCellProperties(c, r) || !G->CellProperties(c, r)->HoldsOwnText())
            return G->GridCells(c, r);
        TCellProperties* P = G->CellProperties(c, r);
        const String Own = P->ReleaseOwnText();
        P->HoldOwnText(Own);
        return Own;
    }
    void Say(const std::string& Step) { Steps += Step + "; "; }
    std::string Check(const std::string& When);
    std::string CheckMerges();
    std::vector<Integer> ColumnsOf(const TModelMerge& M) const;
    static bool SideBySide(const std::vector<Integer>& Cols);
    void Setup();
    bool Step();
    void MergeRowBlock(Integer C, Integer W, Integer R, Integer H, size_t DataRow);
    void InsertColumn();
    void RemoveColumns();
    void NoteMergesSplitByGrouping();
    void NarrowMergesToColumnsLeft();
    void MoveOrSwap();
    void HideOrShow();
    void MergeInADataRow();
    void CutColumnCount();
    void SubGroupOrBack();
    void SubGroupUnderAFilter();
    void ReplaceACaption();
    void SwitchFilterType();
    void GiveBackAfterSwitch();
    void NarrowDownAndBack();
    std::string CheckSubGroups();
    void TakeApartSubGroupIn(size_t First, size_t End);
    // The model's rows on display, in order.
    std::vector<size_t> ShownRows() const {
        std::vector<size_t> Shown;
        for (size_t k = 0; k < RowHidden.size(); ++k)
            if (!RowHidden[k]) Shown.push_back(k);
        return Shown;
    }
    bool AnyRowHidden() const {
        return std::find(RowHidden.begin(), RowHidden.end(), true) != RowHidden.end();
    }
    // A hidden row comes back. A row whose cells of a merge's column were
    // left out of it (the column joined while it was hidden) does not stand
    // whole beside the merge's rows: the merge is not followed.
    void ShowRow(size_t k) {
        for (TModelMerge& M : Merges)
            for (const auto& [Name, Row] : M.LeftOut)
                M.Torn = M.Torn || (Row == k && RowHidden[Row]);
        RowHidden[k] = false;
    }
    void ShowAllRows() {
        for (size_t k = 0; k < RowHidden.size(); ++k)
            ShowRow(k);
    }
    // The real row of each model data row, hidden or not, in order.
    std::vector<Integer> RealDataRows() const {
        std::vector<Integer> Reals;
        for (Integer r = G->FixedRows(); r < G->TotalRowCount(); ++r) {
            if (G->IsHiddenRow(r)) { // only data rows are hidden here
                Reals.push_back(r);
                continue;
            }
            const Integer d = G->DisplRowIndex(r);
            if (!G->IsNode(d) && !G->IsSummary(d)) Reals.push_back(r);
        }
        return Reals;
    }
    void HideOrShowRow();
    void FilterOnOrOff();
    void RemoveDataRow();

    std::mt19937 Random;
    std::mt19937 Aside;
    TGroupedChainRun Options;
    TZirOvararIzazCore* G = nullptr;
    std::vector<TModelColumn> Full;
    std::vector<TModelMerge> Merges;
    Integer Ghost = -1;            // the grouped column's place in Full, -1 ungrouped
    String SubColumn, SubCaptions; // the sub-grouped column and its captions' column by name
    size_t DataRowCount = 0;
    std::vector<bool> RowHidden; // by data row
    std::vector<Integer> Heights; // by data row
    // The value each data row was grouped by (its merge's text in a merged
    // cell); not followed for rows hidden at some time.
    std::vector<String> GroupedBy;
    bool RowsWereHidden = false;
    bool Suppressing = false; // the filter type suppresses
    Integer Named = 0;
    std::string Steps;
};

void TChain::Setup() {
    const Integer Rows = Pick(3, 9), Cols = Pick(3, 8);
    G->SetColCount(Cols);
    G->SetRowCount(Rows);
    G->SetFixedRows(1);
    G->SetFixedCols(1);
    G->SortSettings()->SetAutoSortForGrouping(false);
    Say(std::to_string(Cols) + " columns, " + std::to_string(Rows) + " rows");
    DataRowCount = size_t(Rows - 1);
    for (Integer r = 1; r < Rows; ++r) {
        Heights.push_back(18 + (r * 7) % 11);
        G->SetRowHeights(r, Heights.back());
    }
    for (Integer c = 0; c < Cols; ++c) {
        TModelColumn Column{u"H" + IntToStr(c), {}, false};
        G->SetGridCells(c, 0, Column.Name);
        for (Integer r = 1; r < Rows; ++r) {
            // Few values, so that groups and sub-groups form.
            Column.Texts.push_back(u"v" + IntToStr(Pick(0, 2)) + u"_" + IntToStr(c));
            G->SetGridCells(c, r, Column.Texts.back());
        }
        Full.push_back(Column);
    }
    for (int m = 0; m < (Options.Merges ? 3 : 0); ++m) {
        const Integer R = Pick(1, Rows - 1), H = std::min(Pick(1, 3), Rows - R);
        const Integer C = Pick(1, Cols - 1), W = std::min(Pick(1, 3), Cols - C);
        MergeRowBlock(C, W, R, H, size_t(R - 1));
    }
    G->Grouping()->SetMergeHeader(Pick(0, 1) == 1);
    G->Grouping()->SetSummary(Pick(0, 1) == 1);
    G->Grouping()->SetMergeSummary(Pick(0, 1) == 1);
    RowHidden.assign(DataRowCount, false);
    if (Pick(0, 1) == 1) {
        Suppressing = true;
        G->SetFilterType(ftSuppress);
        Say("FilterType ftSuppress");
    }
    if (Pick(0, 2) == 0) HideOrShowRow();
    if (Suppressing && Pick(0, 2) == 0) FilterOnOrOff();
    if (Pick(0, 1) == 1) {
        const Integer C = Pick(1, Cols - 1);
        G->HideColumn(C);
        Full[size_t(C)].Hidden = true;
        Say("HideColumn " + std::to_string(C));
    }
    // The grouped column is a displayed one.
    Integer C = Pick(1, G->AllColCount() - 1);
    while (G->IsHiddenColumn(C))
        C = Pick(1, G->AllColCount() - 1);
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
        const TPoint B = G->BaseCell(C, r);
        GroupedBy.push_back(G->GridCells(B.X, B.Y));
    }
    G->Group(C);
    Ghost = C;
    Say("Group " + std::to_string(C));
}

// Merges grid rows R .. R + H - 1 (data rows from DataRow on) over real
// columns C .. C + W - 1, each cell holding the merge's text (a merge down
// one column: its first cell, the others keep their own texts); nothing
// when a cell is merged already or the block is one cell.
void TChain::MergeRowBlock(Integer C, Integer W, Integer R, Integer H, size_t DataRow) {
    if (W * H < 2) return;
    // Cells of a merge, also of one the grouping narrowed to a single cell
    // (which keeps its tag to widen again), stay out.
    for (Integer y = R; y < R + H; ++y)
        for (Integer x = C; x < C + W; ++x)
            if (G->IsMergedCell(x, y) ||
                (G->HasCellProperties(x, y) && G->CellProperties(x, y)->MergeTag() != 0))
                return;
    const String Text = u"M" + IntToStr(Integer(Merges.size()));
    TModelMerge Merge{{}, DataRow, size_t(H), false, false, false, {}, Text};
    for (Integer x = C; x < C + W; ++x) {
        TModelColumn& Column = Full[FullOf(x)];
        Merge.Columns.push_back(Column.Name);
        for (Integer y = 0; y < (W == 1 ? 1 : H); ++y) {
            G->SetGridCells(x, R + y, Text);
            Column.Texts[DataRow + size_t(y)] = Text;
        }
    }
    G->MergeCells(C, R, W, H);
    Merges.push_back(Merge);
    Say("MergeCells " + std::to_string(C) + " " + std::to_string(R) + " " + std::to_string(W) + " " +
        std::to_string(H));
}

void TChain::InsertColumn() {
    const Integer At = Pick(1, G->AllColCount());
    // A column coming in at the grouped column's place goes after it.
    const size_t F = Ghost >= 0 && At >= Ghost ? size_t(At + 1) : size_t(At);
    TModelColumn Column{u"I" + IntToStr(Named++), {}, false};
    // A column coming in among the columns of a merge that stand side by
    // side in the grid (the grouped column's place is out of the grid) joins
    // it. One whose rows are all hidden splits instead, and so does one the
    // grouping holds apart (header or summary rows between its rows on
    // display): its cells do not stand as one block again when the grouping
    // goes.
    NoteMergesSplitByGrouping();
    for (TModelMerge& M : Merges) {
        const std::vector<Integer> Cols = ColumnsOf(M);
        std::vector<Integer> InGrid; // of the columns still there
        for (const Integer f : Cols)
            if (f >= 0 && f != Ghost) InGrid.push_back(GridOf(size_t(f)));
        if (M.Torn || !SideBySide(InGrid) || At <= InGrid.front() || At > InGrid.back()) continue;
        bool AnyShown = false;
        for (size_t k = M.Row; k < M.Row + M.Height; ++k)
            AnyShown = AnyShown || !RowHidden[k];
        if (!AnyShown || M.SplitByGrouping) {
            M.Torn = true;
            continue;
        }
        // It joins over the rows on display; its cells in hidden rows stay out.
        size_t Place = 0;
        for (size_t i = 0; i < Cols.size(); ++i)
            if (Cols[i] >= 0 && Cols[i] < Integer(F)) Place = i + 1;
        M.Columns.insert(M.Columns.begin() + std::ptrdiff_t(Place), Column.Name);
        for (size_t k = M.Row; k < M.Row + M.Height; ++k)
            if (RowHidden[k]) M.LeftOut.emplace_back(Column.Name, k);
    }
    G->InsertCols(At, 1);
    Say("InsertCols " + std::to_string(At) + " 1");
    if (Ghost >= 0 && Integer(F) <= Ghost) ++Ghost;
    const std::vector<Integer> Rows = DataRows();
    const std::vector<size_t> Shown = ShownRows();
    G->SetGridCells(At, 0, Column.Name);
    // A hidden row's cell stays empty.
    Column.Texts.assign(DataRowCount, String());
    for (size_t k = 0; k < Rows.size(); ++k) {
        Column.Texts[Shown[k]] = Column.Name + u"_" + IntToStr(Integer(k));
        G->SetGridCells(At, Rows[k], Column.Texts[Shown[k]]);
    }
    Full.insert(Full.begin() + std::ptrdiff_t(F), Column);
}

// A sub-group whose column or captions' column leaves (or any of the model
// columns First .. End) is taken apart first: its column's values come back.
void TChain::TakeApartSubGroupIn(size_t First, size_t End) {
    if (SubColumn.empty()) return;
    for (size_t f = First; f < End; ++f)
        if (Integer(f) != Ghost && (Full[f].Name == SubColumn || Full[f].Name == SubCaptions)) {
            SubColumn.clear();
            SubCaptions.clear();
            return;
        }
}

void TChain::NoteMergesSplitByGrouping() {
    if (Ghost < 0) return;
    const std::vector<Integer> Rows = DataRows();
    const std::vector<size_t> Shown = ShownRows();
    for (TModelMerge& M : Merges) {
        std::vector<Integer> OnDisplay; // its rows' places in the grid
        for (size_t i = 0; i < Shown.size() && i < Rows.size(); ++i) // (Check reports a count astray)
            if (Shown[i] >= M.Row && Shown[i] < M.Row + M.Height) OnDisplay.push_back(Rows[i]);
        if (!OnDisplay.empty())
            M.SplitByGrouping = OnDisplay.back() - OnDisplay.front() + 1 != Integer(OnDisplay.size());
    }
}

void TChain::RemoveColumns() {
    const Integer All = G->AllColCount();
    if (All < 4) return;
    const Integer At = Pick(1, All - 1);
    Integer N = std::min(Pick(1, 2), All - At);
    // One displayed column stays, and one normal column for the group
    // captions.
    const auto Shown = [&](Integer Count) {
        Integer S = 0;
        for (Integer c = At; c < At + Count; ++c)
            S += G->IsHiddenColumn(c) ? 0 : 1;
        return S;
    };
    while (N > 0 && (Shown(N) >= G->ColCount() || All - 1 - N < 1))
        --N;
    if (N == 0) return;
    TakeApartSubGroupIn(FullOf(At), FullOf(At + N - 1) + 1);
    G->RemoveCols(At, N);
    Say("RemoveCols " + std::to_string(At) + " " + std::to_string(N));
    for (Integer k = N - 1; k >= 0; --k) {
        const size_t F = FullOf(At + k);
        Full.erase(Full.begin() + std::ptrdiff_t(F));
        if (Ghost > Integer(F)) --Ghost;
    }
    NarrowMergesToColumnsLeft();
}

// Columns that went leave their merges: a merge keeps the columns that stay
// (its first cell's text passing to the next one); one left a single cell
// is no merge any more, and the cell keeps the merge's text as its own.
void TChain::NarrowMergesToColumnsLeft() {
    for (TModelMerge& M : Merges) {
        // The columns that left stay named (the merge is not checked whole
        // again); its cells are those of the columns that stay.
        std::vector<String> Left;
        for (const String& Name : M.Columns)
            if (std::any_of(Full.begin(), Full.end(), [&](const TModelColumn& C) { return C.Name == Name; }))
                Left.push_back(Name);
        if (Left.empty()) M.Torn = true;
        if (M.Torn) continue;
        // Its rows now: those not every one of its columns left out.
        std::vector<size_t> Rows;
        for (size_t k = M.Row; k < M.Row + M.Height; ++k) {
            size_t Out = 0;
            for (const String& Name : Left)
                Out += size_t(std::count(M.LeftOut.begin(), M.LeftOut.end(), std::make_pair(Name, k)));
            if (Out < Left.size()) Rows.push_back(k);
        }
        if (Rows.size() == M.Height && Left.size() + M.Height > 2) continue;
        M.Torn = true;
        if (Left.size() != 1 || Rows.size() != 1) continue;
        for (TModelColumn& Column : Full)
            if (Column.Name == Left.front()) Column.Texts[Rows.front()] = M.Text;
    }
}

// The model's columns of a merge (the grouped column's place among them),
// in its order (-1 for one that left); ungrouped, the grid's real columns.
std::vector<Integer> TChain::ColumnsOf(const TModelMerge& M) const {
    std::vector<Integer> Cols;
    for (const String& Name : M.Columns) {
        Integer At = -1;
        for (size_t f = 0; f < Full.size(); ++f)
            if (Full[f].Name == Name) At = Integer(f);
        Cols.push_back(At);
    }
    return Cols;
}

bool TChain::SideBySide(const std::vector<Integer>& Cols) {
    bool Together = !Cols.empty() && Cols.front() >= 0;
    for (size_t i = 1; i < Cols.size(); ++i)
        Together = Together && Cols[i] == Cols[i - 1] + 1;
    return Together;
}

void TChain::MoveOrSwap() {
    const Integer Shown = G->ColCount();
    if (Shown < 3) return;
    // A merge whose columns stand side by side keeps them only when they
    // still do after the move or swap; the model does not follow one that
    // already grew over another column.
    // Its columns that left the grid are no longer among them.
    const auto Together = [this](const TModelMerge& M) {
        std::vector<Integer> There = ColumnsOf(M);
        std::erase(There, -1);
        return SideBySide(There);
    };
    std::vector<bool> WasTogether;
    for (const TModelMerge& M : Merges)
        WasTogether.push_back(Together(M));
    struct TTearCheck {
        TChain& Chain;
        std::vector<bool>& Was;
        const decltype(Together)& StillTogether;
        ~TTearCheck() {
            for (size_t m = 0; m < Chain.Merges.size(); ++m)
                if (!Was[m] || !StillTogether(Chain.Merges[m])) Chain.Merges[m].Torn = true;
        }
    } TearCheck{*this, WasTogether, Together};
    const Integer A = Pick(1, Shown - 1), B = Pick(1, Shown - 1);
    const Integer RA = G->RealColIndex(A), RB = G->RealColIndex(B);
    if (Pick(0, 1) == 0) {
        G->MoveColumn(A, B);
        Say("MoveColumn " + std::to_string(A) + " " + std::to_string(B));
        if (RA == RB) return;
        // The real columns rotate; the grouped column's place among them
        // moves as a hidden column's would.
        const size_t From = FullOf(RA), To = FullOf(RB);
        TModelColumn Moving = Full[From];
        Full.erase(Full.begin() + std::ptrdiff_t(From));
        Full.insert(Full.begin() + std::ptrdiff_t(To), Moving);
        if (Ghost >= 0) {
            const Integer Gh = Ghost, F = Integer(From), T = Integer(To);
            if (F < T && Gh > F && Gh <= T) --Ghost;
            if (F > T && Gh >= T && Gh < F) ++Ghost;
        }
    } else {
        G->SwapColumns(A, B);
        Say("SwapColumns " + std::to_string(A) + " " + std::to_string(B));
        std::swap(Full[FullOf(RA)], Full[FullOf(RB)]);
    }
}

void TChain::HideOrShow() {
    const Integer All = G->AllColCount();
    const Integer C = Pick(1, All - 1);
    TModelColumn& Column = Full[FullOf(C)];
    if (Column.Hidden) {
        G->UnHideColumn(C);
        Say("UnHideColumn " + std::to_string(C));
        Column.Hidden = false;
    } else if (G->ColCount() > 2) {
        G->HideColumn(C);
        Say("HideColumn " + std::to_string(C));
        Column.Hidden = true;
    }
}

void TChain::MergeInADataRow() {
    const std::vector<Integer> Rows = DataRows();
    if (Rows.empty() || G->AllColCount() < 3) return;
    const size_t K = size_t(Pick(0, Integer(Rows.size()) - 1));
    const Integer C = Pick(1, G->AllColCount() - 2), W = std::min(Pick(2, 3), G->AllColCount() - C);
    for (Integer x = C; x < C + W; ++x)
        if (Full[FullOf(x)].Name == SubColumn) return;
    MergeRowBlock(C, W, Rows[K], 1, ShownRows()[K]);
}

void TChain::CutColumnCount() {
    const Integer Shown = G->ColCount();
    if (Shown < 3) return;
    const Integer N = Pick(2, Shown - 1);
    // The grid is cut after the last displayed column kept.
    const Integer Cut = G->RealColIndex(N);
    TakeApartSubGroupIn(FullOf(Cut), Full.size());
    G->SetColCount(N);
    Say("SetColCount " + std::to_string(N));
    for (size_t f = Full.size(); f-- > 0;)
        if (Integer(f) != Ghost && GridOf(f) >= Cut) {
            Full.erase(Full.begin() + std::ptrdiff_t(f));
            if (Ghost > Integer(f)) --Ghost;
        }
    NarrowMergesToColumnsLeft();
}

void TChain::SubGroupOrBack() {
    if (!SubColumn.empty()) {
        const Integer C = GridColumnNamed(SubColumn);
        G->SubUnGroup(C);
        Say("SubUnGroup " + std::to_string(C));
        SubColumn.clear();
        SubCaptions.clear();
        return;
    }
    // Its captions go into the next real column.
    if (G->ColCount() < 3) return;
    const Integer C = Pick(1, G->ColCount() - 2);
    G->SubGroup(C);
    Say("SubGroup " + std::to_string(C));
    SubColumn = Full[FullOf(C)].Name;
    SubCaptions = Full[FullOf(C + 1)].Name;
}

// A sub-group made while a filter of the grid's type (hiding or
// suppressing) keeps the rows of one value of a column, the sub-grouped
// column among them; then the filter goes. Every row, filtered out or not,
// lies in the sub-group of its own value.
void TChain::SubGroupUnderAFilter() {
    if (!SubColumn.empty() || G->FilterActive() || G->ColCount() < 3) return;
    const std::vector<Integer> Rows = DataRows();
    if (Rows.empty()) return;
    const Integer C = Pick(1, G->ColCount() - 2);
    const Integer F = Pick(0, 1) == 0 ? C : Pick(1, G->AllColCount() - 1);
    const String Value = G->GridCells(F, Rows[size_t(Pick(0, Integer(Rows.size()) - 1))]);
    G->Filter()->Add(F, Value, foNONE);
    G->SetFilterActive(true);
    Say("filter on column " + std::to_string(F) + " \"" + Utf8(Value) + "\"");
    G->SubGroup(C);
    Say("SubGroup " + std::to_string(C));
    SubColumn = Full[FullOf(C)].Name;
    SubCaptions = Full[FullOf(C + 1)].Name;
    G->SetFilterActive(false);
    G->Filter()->Clear();
    Say("filter off");
}

// Replace gives a group's or a sub-group's caption a new text: taking the
// grouping apart gives it to the rows whose value it stood for.
void TChain::ReplaceACaption() {
    std::vector<std::pair<Integer, Integer>> Captions; // column, row
    const Integer SubCaptionCol = SubColumn.empty() ? -1 : GridColumnNamed(SubCaptions);
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
        if (!G->IsNode(r)) continue;
        const Integer Level = G->GetNodeLevel(r);
        // A group's caption stands in its first cell holding a text; one in
        // a hidden column is not searched.
        for (Integer c = 1; Level == 1 && c < G->AllColCount(); ++c)
            if (!G->GridCells(c, r).empty()) {
                if (G->IsHiddenColumn(c)) break;
                Captions.emplace_back(c, r);
                break;
            }
        if (Level == 2 && SubCaptionCol >= 0 && !G->IsHiddenColumn(SubCaptionCol))
            Captions.emplace_back(SubCaptionCol, r);
    }
    if (Captions.empty()) return;
    const auto [C, R] = Captions[size_t(Pick(0, Integer(Captions.size()) - 1))];
    const String Old = G->GridCells(C, R);
    if (Old.empty()) return;
    const String New = u"R" + IntToStr(Named++);
    const Integer Count = G->Replace(Old, New, TFindParams{fnMatchCase, fnMatchFull, fnIncludeHiddenRows});
    Say("Replace \"" + Utf8(Old) + "\" \"" + Utf8(New) + "\" (" + std::to_string(Count) + ")");
    if (Count == 0) return;
    // The rows whose value the caption stood for: those of the grouped
    // column or of the sub-grouped one, as the caption was.
    const bool Group = G->GetNodeLevel(R) == 1;
    TModelColumn* Column = nullptr;
    for (size_t f = 0; f < Full.size(); ++f)
        if (Group ? Integer(f) == Ghost : Full[f].Name == SubColumn) Column = &Full[f];
    if (!Column) return;
    for (size_t k = 0; k < DataRowCount; ++k)
        if (Column->Texts[k] == Old) {
            Column->Texts[k] = New;
            if (Group && k < GroupedBy.size()) GroupedBy[k] = New;
        }
}

// Each data row on display lies under the sub-group header of its own value
// (the model's, its cell emptied in the grid), once nothing is merged.
std::string TChain::CheckSubGroups() {
    if (SubColumn.empty() || Options.Merges) return "";
    const Integer CaptionCol = GridColumnNamed(SubCaptions);
    const TModelColumn* Column = nullptr;
    for (size_t f = 0; f < Full.size(); ++f)
        if (Full[f].Name == SubColumn && Integer(f) != Ghost) Column = &Full[f];
    if (!Column || CaptionCol < 0) return "";
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (G->IsNode(r) && G->GetNodeLevel(r) > 2) return ""; // a sub-grouping under another
    const std::vector<size_t> Shown = ShownRows();
    std::optional<String> Caption;
    size_t k = 0;
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
        if (G->IsNode(r)) {
            if (G->GetNodeLevel(r) == 1)
                Caption.reset();
            else
                Caption = G->GridCells(CaptionCol, r);
            continue;
        }
        if (G->IsSummary(r)) continue;
        if (k >= Shown.size()) return "more data rows on display than the model has";
        const String& Own = Column->Texts[Shown[k++]];
        if (!Caption || *Caption != Own)
            return "row " + std::to_string(r) + " of value \"" + Utf8(Own) + "\" lies under sub-group \"" +
                   (Caption ? Utf8(*Caption) : std::string("(none)")) + "\"";
    }
    return "";
}

// Hides a data row on display (one stays), or shows one hidden row or
// every one. Rows hidden stay hidden through grouping, sub-grouping and
// their undoing, whatever the filter type.
void TChain::HideOrShowRow() {
    const std::vector<Integer> Rows = DataRows();
    if (AnyRowHidden() && (Rows.size() <= 1 || Pick(0, 2) == 0)) {
        if (Pick(0, 1) == 0) {
            G->UnHideRowsAll();
            Say("UnHideRowsAll");
            ShowAllRows();
            return;
        }
        std::vector<size_t> Hidden;
        for (size_t k = 0; k < RowHidden.size(); ++k)
            if (RowHidden[k]) Hidden.push_back(k);
        const size_t K = Hidden[size_t(Pick(0, Integer(Hidden.size()) - 1))];
        const std::vector<Integer> Reals = RealDataRows();
        if (Reals.size() != RowHidden.size()) return; // Check reports the rows astray
        G->UnHideRow(Reals[K]);
        Say("UnHideRow " + std::to_string(Reals[K]));
        ShowRow(K);
        return;
    }
    if (Rows.size() <= 1) return;
    const size_t K = size_t(Pick(0, Integer(Rows.size()) - 1));
    // HideRow names a real row.
    const Integer Real = G->RealRowIndex(Rows[K]);
    G->HideRow(Real);
    Say("HideRow " + std::to_string(Real));
    const size_t Hiding = ShownRows()[K];
    // A merge that lost its first row and now its last row on display: its
    // rows do not come back whole (as on a plain grid).
    for (TModelMerge& M : Merges) {
        bool OthersShown = false;
        for (size_t k = M.Row; k < M.Row + M.Height; ++k)
            OthersShown = OthersShown || (k != Hiding && !RowHidden[k]);
        if (M.LostFirst && Hiding >= M.Row && Hiding < M.Row + M.Height && !OthersShown) M.Torn = true;
    }
    RowHidden[Hiding] = true;
    RowsWereHidden = true;
}

// A suppressing filter keeping the rows of one value of a column, or taken
// off: the rows stay, some of them 0 pixels high.
void TChain::FilterOnOrOff() {
    if (G->FilterActive()) {
        G->SetFilterActive(false);
        G->Filter()->Clear();
        Say("filter off");
        return;
    }
    const std::vector<Integer> Rows = DataRows();
    if (Rows.empty()) return;
    const Integer C = Pick(1, G->AllColCount() - 1);
    const String Value = G->GridCells(C, Rows[size_t(Pick(0, Integer(Rows.size()) - 1))]);
    G->Filter()->Add(C, Value, foNONE);
    G->SetFilterActive(true);
    Say("filter on column " + std::to_string(C) + " \"" + Utf8(Value) + "\"");
}

// The filter type switched: alone, or while the groups (or some of them)
// are contracted, a caption perhaps replaced meanwhile, and opened again
// after. Rows out of view stay out the way they went, and come back so.
void TChain::SwitchFilterType() {
    std::vector<Integer> Nodes;
    for (Integer r = G->FixedRows(); r < G->RowCount(); ++r)
        if (G->IsNode(r)) Nodes.push_back(G->RealRowIndex(r));
    const Integer Contract = Nodes.empty() ? 0 : Pick(0, 2); // 1: every node, 2: some
    if (Contract == 1) {
        G->ContractAll();
        Say("ContractAll");
    } else if (Contract == 2) {
        for (auto It = Nodes.rbegin(); It != Nodes.rend(); ++It)
            if (Pick(0, 1) == 1) {
                G->ContractNode(*It);
                Say("ContractNode " + std::to_string(*It));
            }
    }
    Suppressing = !Suppressing;
    G->SetFilterType(Suppressing ? ftSuppress : ftHide);
    Say(Suppressing ? "FilterType ftSuppress" : "FilterType ftHide");
    GiveBackAfterSwitch();
    if (!Contract) return;
    if (!Options.Merges && Pick(0, 1) == 1) ReplaceACaption();
    if (Pick(0, 1) == 1) {
        G->ExpandAll();
        Say("ExpandAll");
        return;
    }
    for (Integer r = G->RowCount() - 1; r >= G->FixedRows(); --r)
        if (G->IsNode(r) && G->GetNodeState(r)) {
            G->ExpandNode(G->RealRowIndex(r));
            Say("ExpandNode " + std::to_string(G->RealRowIndex(r)));
        }
}

// After a switch of the filter type the rows come back through
// UnHideRowsAll (those it hid come in, those it suppressed stay out until
// their nodes open), and go and come back through a narrow-down typed and
// erased a character at a time.
void TChain::GiveBackAfterSwitch() {
    if (PickAside(0, 2) == 0) {
        G->UnHideRowsAll();
        Say("UnHideRowsAll");
        ShowAllRows();
    }
    if (PickAside(0, 2) == 0) NarrowDownAndBack();
}

void TChain::NarrowDownAndBack() {
    // A filter on keeps its own conditions: a narrow-down would take them.
    const std::vector<Integer> Rows = DataRows();
    if (G->FilterActive() || Rows.empty()) return;
    const Integer C = PickAside(1, G->AllColCount() - 1);
    const String Text = G->GridCells(C, Rows[size_t(PickAside(0, Integer(Rows.size()) - 1))]);
    const Integer Typed = std::min<Integer>(Length(Text), PickAside(1, 3));
    for (Integer n = 1; n <= Typed; ++n) G->NarrowDown(Copy(Text, 1, n), C);
    for (Integer n = Typed - 1; n >= 0; --n) G->NarrowDown(Copy(Text, 1, n), C);
    G->Filter()->Clear();
    Say("NarrowDown on column " + std::to_string(C) + " \"" + Utf8(Copy(Text, 1, Typed)) + "\" typed and erased");
}

// Removes a data row on display, often a merge's first (two stay).
void TChain::RemoveDataRow() {
    const std::vector<Integer> Rows = DataRows();
    const std::vector<size_t> Shown = ShownRows();
    if (Rows.size() <= 2 || DataRowCount <= 2) return;
    size_t K = size_t(Pick(0, Integer(Rows.size()) - 1));
    if (!Merges.empty() && Pick(0, 1) == 1) {
        const TModelMerge& M = Merges[size_t(Pick(0, Integer(Merges.size()) - 1))];
        const auto It = std::find(Shown.begin(), Shown.end(), M.Row);
        if (!M.Torn && It != Shown.end()) K = size_t(It - Shown.begin());
    }
    const size_t Gone = Shown[K];
    std::vector<bool> WasTorn;
    for (const TModelMerge& M : Merges)
        WasTorn.push_back(M.Torn);
    // A merge whose other rows are all hidden is not followed further.
    for (TModelMerge& M : Merges) {
        bool OthersShown = false;
        for (size_t k = M.Row; k < M.Row + M.Height; ++k)
            OthersShown = OthersShown || (k != Gone && !RowHidden[k]);
        if (Gone >= M.Row && Gone < M.Row + M.Height && !OthersShown) M.Torn = true;
    }
    G->RemoveRows(Rows[K], 1);
    Say("RemoveRows " + std::to_string(Rows[K]) + " 1");
    for (TModelColumn& Column : Full)
        Column.Texts.erase(Column.Texts.begin() + std::ptrdiff_t(Gone));
    RowHidden.erase(RowHidden.begin() + std::ptrdiff_t(Gone));
    Heights.erase(Heights.begin() + std::ptrdiff_t(Gone));
    if (!GroupedBy.empty()) GroupedBy.erase(GroupedBy.begin() + std::ptrdiff_t(Gone));
    --DataRowCount;
    // A merge loses the row (its text passing on when it was the first).
    // One left a single cell is no merge any more, grouped or not: the cell
    // keeps the merge's text as its own.
    for (size_t m = 0; m < Merges.size(); ++m) {
        TModelMerge& M = Merges[m];
        M.LostFirst = M.LostFirst || Gone == M.Row;
        std::erase_if(M.LeftOut, [&](const auto& Cell) { return Cell.second == Gone; });
        for (auto& Cell : M.LeftOut)
            Cell.second -= Cell.second > Gone ? 1 : 0;
        const bool Narrowed = Gone >= M.Row && Gone < M.Row + M.Height;
        if (Gone < M.Row)
            --M.Row;
        else if (Narrowed)
            --M.Height;
        if (M.Height == 0 || (M.Height == 1 && M.Columns.size() == 1)) {
            // Its cell hidden or not.
            if (!WasTorn[m] && Narrowed && M.Height == 1)
                for (TModelColumn& Column : Full)
                    if (Column.Name == M.Columns.front()) Column.Texts[M.Row] = M.Text;
            M.Torn = true;
        }
    }
}

bool TChain::Step() {
    switch (Pick(0, 13)) {
    case 0:
        InsertColumn();
        break;
    case 1:
        RemoveColumns();
        break;
    case 2:
    case 3:
        MoveOrSwap();
        break;
    case 4:
        HideOrShow();
        break;
    case 5:
        if (Options.Merges) MergeInADataRow();
        break;
    case 6:
        if (Pick(0, 2) == 0) CutColumnCount();
        break;
    case 7:
        if (Options.SubGroups) SubGroupOrBack();
        break;
    case 8:
        HideOrShowRow();
        break;
    case 9:
        // Taken off whatever the type has become since it went on.
        if (Suppressing || G->FilterActive()) FilterOnOrOff();
        break;
    case 10:
        RemoveDataRow();
        break;
    case 11:
        if (Options.SubGroups) SubGroupUnderAFilter();
        break;
    case 12:
        if (!Options.Merges) ReplaceACaption();
        break;
    case 13:
        SwitchFilterType();
        break;
    }
    return true;
}

std::string TChain::CheckMerges() {
    if (std::string Torn = FirstTornMerge(G); !Torn.empty()) return Torn;
    if (Ghost >= 0) return "";
    // Ungrouped, a merge whose columns still stand side by side is whole,
    // over exactly its cells.
    // A merge with hidden rows is checked once they come back.
    const std::vector<Integer> Rows = DataRows();
    const std::vector<size_t> Shown = ShownRows();
    for (const TModelMerge& M : Merges) {
        const std::vector<Integer> Cols = ColumnsOf(M);
        if (M.Torn || !SideBySide(Cols)) continue;
        if (std::find(RowHidden.begin() + std::ptrdiff_t(M.Row),
                      RowHidden.begin() + std::ptrdiff_t(M.Row + M.Height),
                      true) != RowHidden.begin() + std::ptrdiff_t(M.Row + M.Height))
            continue;
        const Integer R = Rows[size_t(std::find(Shown.begin(), Shown.end(), M.Row) - Shown.begin())];
        const TPoint B{Cols.front(), R};
        const TPoint S = G->CellSpan(B.X, B.Y);
        if (G->BaseCell(B.X, B.Y) != B || S.X != Integer(Cols.size()) - 1 || S.Y != Integer(M.Height) - 1)
            return "the merge at " + Utf8(M.Columns.front()) + " row " + std::to_string(R) + " spans " +
                   std::to_string(S.X + 1) + "x" + std::to_string(S.Y + 1) + ", not " +
                   std::to_string(Cols.size()) + "x" + std::to_string(M.Height);
    }
    return "";
}

std::string TChain::Check(const std::string& When) {
    NoteMergesSplitByGrouping();
    std::ostringstream Out;
    const auto Fault = [&](const std::string& What) {
        Out << When << ": " << What << "\n  steps: " << Steps;
        return Out.str();
    };
    const Integer All = G->AllColCount();
    if (size_t(All) != Full.size() - (Ghost >= 0 ? 1 : 0))
        return Fault(std::to_string(All) + " columns, the model has " + std::to_string(Full.size()));
    if (Ghost >= 0 && G->GroupColumn() != Ghost)
        return Fault("the grouped column's place is " + std::to_string(G->GroupColumn()) + ", not " +
                     std::to_string(Ghost));
    const std::vector<Integer> Rows = DataRows();
    const std::vector<size_t> Shown = ShownRows();
    if (Rows.size() != Shown.size())
        return Fault(std::to_string(Rows.size()) + " data rows on display, not " +
                     std::to_string(Shown.size()));
    for (Integer c = 0; c < All; ++c) {
        const TModelColumn& Column = Full[FullOf(c)];
        const std::string At = "column " + std::to_string(c) + " (" + Utf8(Column.Name) + ")";
        if (G->GridCells(c, 0) != Column.Name) return Fault(At + " has header " + Utf8(G->GridCells(c, 0)));
        if (G->IsHiddenColumn(c) != Column.Hidden) return Fault(At + (Column.Hidden ? " shown" : " hidden"));
        if (Column.Name == SubColumn) continue; // its values are in the sub-group captions
        for (size_t k = 0; k < Rows.size(); ++k)
            if (const String Own = OwnText(c, Rows[k]); Own != Column.Texts[Shown[k]])
                return Fault(At + " row " + std::to_string(Rows[k]) + " holds \"" + Utf8(Own) + "\", not \"" +
                             Utf8(Column.Texts[Shown[k]]) + "\"");
    }
    // Each data row is back at its own height (a filter on keeps the rows
    // it suppresses at 0).
    if (!G->FilterActive())
        for (size_t k = 0; k < Rows.size(); ++k)
            if (G->RowHeights(Rows[k]) != Heights[Shown[k]])
                return Fault("row " + std::to_string(Rows[k]) + " is " + std::to_string(G->RowHeights(Rows[k])) +
                             " high, not " + std::to_string(Heights[Shown[k]]));
    if (const std::string Torn = CheckMerges(); !Torn.empty()) return Fault(Torn);
    if (const std::string Lookup = HiddenMergeCellsDisagreement(*G->HiddenRows()); !Lookup.empty())
        return Fault(Lookup);
    if (const std::string Sub = CheckSubGroups(); !Sub.empty()) return Fault(Sub);
    // Each group's header row shows the group's value in a displayed normal
    // column, when there is one (and no row was hidden; a group whose
    // rows were all removed keeps its header row).
    if (Ghost >= 0 && !Options.SubGroups && G->ColCount() > G->FixedCols() && !RowsWereHidden) {
        size_t Next = 0;
        for (Integer r = G->FixedRows(); r < G->RowCount(); ++r) {
            if (!G->IsNode(r)) {
                Next += G->IsSummary(r) ? 0 : 1;
                continue;
            }
            if (r + 1 >= G->RowCount() || G->IsNode(r + 1) || G->IsSummary(r + 1)) continue;
            const String& Value = GroupedBy[Next];
            bool Shown = false;
            for (Integer d = 0; d < G->ColCount() && !Shown; ++d)
                Shown = G->Cells(G->RealColIndex(d), r) == Value;
            if (!Shown) return Fault("header row " + std::to_string(r) + " does not show " + Utf8(Value));
        }
    }
    return "";
}

std::string TChain::Run() {
    Setup();
    if (std::string F = Check("after grouping"); !F.empty()) return F;
    for (int s = 0; s < 10; ++s) {
        Step();
        if (std::string F = Check("after step " + std::to_string(s + 1)); !F.empty()) return F;
    }
    G->UnGroup();
    Say("UnGroup");
    Ghost = -1;
    for (TModelMerge& M : Merges)
        M.SplitByGrouping = false;
    SubColumn.clear();
    SubCaptions.clear();
    if (std::string F = Check("after UnGroup"); !F.empty()) return F;
    if (G->FilterActive()) {
        G->SetFilterActive(false);
        Say("filter off");
        if (std::string F = Check("after the filter went"); !F.empty()) return F;
    }
    if (!AnyRowHidden()) return "";
    G->UnHideRowsAll();
    Say("UnHideRowsAll");
    ShowAllRows();
    return Check("after the hidden rows came back");
}

} // namespace

std::string FirstTornMerge(TZirOvararIzazCore* G) {
    for (Integer r = 0; r < G->RowCount(); ++r)
        for (Integer c = 0; c < G->AllColCount(); ++c) {
            if (!G->IsMergedCell(c, r)) continue;
            const TPoint B = G->BaseCell(c, r), S = G->CellSpan(B.X, B.Y);
            for (Integer y = B.Y; y <= B.Y + S.Y; ++y)
                for (Integer x = B.X; x <= B.X + S.X; ++x)
                    if (y >= G->RowCount() || x >= G->AllColCount() || G->BaseCell(x, y) != B)
                        return "a merge torn at " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

std::string RunGroupedColumnChain(TWinControl* Owner, const TGroupedChainRun& Run) {
    TChain Chain(Owner, Run);
    std::string Fault = Chain.Run();
    return Fault.empty() ? Fault
                         : "seed " + std::to_string(Run.Seed) + (Run.SubGroups ? ", sub-groups" : "") +
                               (Run.Merges ? ", merges" : "") + ", " + Fault;
}
