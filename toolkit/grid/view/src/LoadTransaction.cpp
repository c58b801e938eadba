// Keeping and restoring what a load changes.

#include "LoadTransaction.h"

#include "grid/ZirOvararIzaz.h"

#include <algorithm>

TLoadTransaction::TLoadTransaction(TZirOvararIzaz& Grid, TReach Reach)
    : FGrid(Grid), FJoined(Grid.FLoadTransaction != nullptr) {
    if (FJoined) {
        if (Reach == Anywhere) Grid.FLoadTransaction->KeepAllRows();
        return;
    }
    // A load that may write anywhere writes onto the real rows: hidden rows
    // come back first (their texts are kept with the others).
    if (Reach == Anywhere) FHidden = Grid.ShowAllRowsForLoad();
    FCols = Grid.ColCount();
    FRows = Grid.RowCount();
    FFixedCols = Grid.FixedCols();
    FFixedRows = Grid.FixedRows();
    FWidths.reserve(size_t(FCols));
    for (Integer c = 0; c < FCols; ++c) FWidths.push_back(Grid.ColWidths(c));
    if ((FUndo = Grid.UndoRedo())) FUndoHistory = FUndo->History();
    if (Reach == Anywhere) KeepAllRows();
    Grid.FLoadTransaction = this;
}

TLoadTransaction::~TLoadTransaction() {
    if (FJoined) return;
    FGrid.FLoadTransaction = nullptr;
    if (!FOpen) return;
    // Leaving without a commit: the load failed, the grid goes back.
    try {
        Restore();
    } catch (...) {
        // The load's own error is what the caller sees.
    }
    FreeParked();
}

void TLoadTransaction::FreeParked() {
    for (const TParked& P : FParked) FGrid.FreeLeavingRecord(P.Props);
    FParked.clear();
}

void TLoadTransaction::Park(Integer ACol, Integer ARow, TCellProperties* Props) {
    FParked.push_back({ACol, ARow, Props});
}

void TZirOvararIzaz::RecordLeaving(Integer ACol, Integer ARow, TCellProperties* Props) {
    if (FLoadTransaction)
        FLoadTransaction->Park(ACol, ARow, Props);
    else
        TZirOvararIzazInput::RecordLeaving(ACol, ARow, Props);
}

void TLoadTransaction::Commit() {
    if (FJoined) return;
    FOpen = false;
    FGrid.FLoadTransaction = nullptr;
    FreeParked();
    FHeights = {};
    FChecks = {};
    FKept = {};
    FTexts = {};
    FInserted = {};
    FUndoHistory = {};
    FHidden = {};
}

void TLoadTransaction::KeepRow(Integer ARow) {
    if (FJoined) {
        FGrid.FLoadTransaction->KeepRow(ARow);
        return;
    }
    if (!FOpen || ARow < 0) return;
    if (size_t(ARow) < FKept.size() && FKept[size_t(ARow)]) return;
    if (size_t(ARow) >= FKept.size()) FKept.resize(std::max(size_t(ARow) + 1, FKept.size() * 2), false);
    FKept[size_t(ARow)] = true;
    const Integer Stored = ARow < FGrid.StoredRowCount() ? FGrid.StoredColCount(ARow) : 0;
    std::vector<String> Texts;
    for (Integer c = 0; c < Stored; ++c) {
        Texts.push_back(FGrid.TStringGrid::Cells(c, ARow));
        if (!FGrid.HasCellProperties(c, ARow)) continue;
        if (const TCellGraphic* G = FGrid.GetCellGraphic(c, ARow))
            FChecks.push_back({c, ARow, G->CellBoolean(), Integer(G->CellCheckBoxState())});
    }
    while (!Texts.empty() && Texts.back().empty()) Texts.pop_back();
    if (!Texts.empty()) FTexts.emplace_back(ARow, std::move(Texts));
}

void TLoadTransaction::RowsInserted(Integer ARow, Integer Count) {
    if (FJoined) {
        FGrid.FLoadTransaction->RowsInserted(ARow, Count);
        return;
    }
    if (!FOpen || Count <= 0) return;
    FInserted.emplace_back(ARow, Count);
    // The inserted rows are blank; the rows below move down with what was kept of them.
    for (auto& [Row, Texts] : FTexts)
        if (Row >= ARow) Row += Count;
    for (TCheck& Check : FChecks)
        if (Check.Row >= ARow) Check.Row += Count;
    if (size_t(ARow) < FKept.size()) {
        FKept.insert(FKept.begin() + ARow, size_t(Count), true);
    } else {
        FKept.resize(size_t(ARow) + size_t(Count), false);
        std::fill(FKept.begin() + ARow, FKept.end(), true);
    }
}

void TLoadTransaction::KeepAllRows() {
    if (!FHeightsKept) {
        FHeightsKept = true;
        FHeights.reserve(size_t(FGrid.RowCount()));
        for (Integer r = 0; r < FGrid.RowCount(); ++r) FHeights.push_back(FGrid.RowHeights(r));
    }
    if (FKept.size() < size_t(FGrid.StoredRowCount())) FKept.resize(size_t(FGrid.StoredRowCount()), false);
    for (Integer r = 0; r < FGrid.StoredRowCount(); ++r) KeepRow(r);
}

void TLoadTransaction::Restore() {
    FGrid.BeginUpdate();
    try {
        // Rows without kept texts were blank; the others get their texts back.
        std::sort(FTexts.begin(), FTexts.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
        auto Kept = FTexts.begin();
        const Integer Reach = std::min<Integer>(Integer(FKept.size()), FGrid.StoredRowCount());
        for (Integer r = 0; r < Reach; ++r) {
            if (!FKept[size_t(r)]) continue;
            static const std::vector<String> Blank;
            const bool HasTexts = Kept != FTexts.end() && Kept->first == r;
            const std::vector<String>& Texts = HasTexts ? Kept->second : Blank;
            if (HasTexts) ++Kept;
            const Integer Stored = FGrid.StoredColCount(r);
            for (Integer c = 0; c < std::max<Integer>(Stored, Integer(Texts.size())); ++c) {
                const String Old = size_t(c) < Texts.size() ? Texts[size_t(c)] : String();
                if (FGrid.TStringGrid::Cells(c, r) != Old) FGrid.TStringGrid::SetCells(c, r, Old);
            }
        }
        for (const TCheck& Check : FChecks)
            if (TCellGraphic* G = FGrid.GetCellGraphic(Check.Col, Check.Row)) {
                G->SetCellBoolean(Check.Checked);
                G->SetCellCheckBoxState(TCheckBoxState(Check.State));
            }
        // The rows put in go as they are, whether or not in view: a count
        // of rows in view could take a row of the user's instead.
        for (auto It = FInserted.rbegin(); It != FInserted.rend(); ++It)
            FGrid.RemoveNormalRows(It->first, It->second, TZirOvararIzazCore::THiddenChildren::OfContraction);
        // Counts grow first so that the fixed counts always fit.
        FGrid.SetColCount(std::max(FGrid.ColCount(), FCols));
        FGrid.SetRowCount(std::max(FGrid.RowCount(), FRows));
        FGrid.SetFixedCols(FFixedCols);
        FGrid.SetFixedRows(FFixedRows);
        FGrid.SetColCount(FCols);
        FGrid.SetRowCount(FRows);
        {
            TCustomGrid::TColWidthsBatch Batch(FGrid);
            for (Integer c = 0; c < FCols; ++c)
                if (FGrid.ColWidths(c) != FWidths[size_t(c)]) FGrid.SetColWidths(c, FWidths[size_t(c)]);
        }
        {
            TCustomGrid::TRowHeightsBatch Batch(FGrid);
            for (Integer r = 0; r < FGrid.RowCount() && size_t(r) < FHeights.size(); ++r)
                if (FGrid.RowHeights(r) != FHeights[size_t(r)]) FGrid.SetRowHeights(r, FHeights[size_t(r)]);
        }
        // The records of the cells a smaller grid left go back to their cells.
        // (Each leaves the list as it goes back, so none is freed twice.)
        while (!FParked.empty()) {
            const TParked P = FParked.back();
            FParked.pop_back();
            if (TObject* Now = FGrid.TStringGrid::Objects(P.Col, P.Row)) {
                FGrid.TStringGrid::SetObjects(P.Col, P.Row, nullptr);
                FGrid.FreeLeavingRecord(static_cast<TCellProperties*>(Now));
            }
            FGrid.TStringGrid::SetObjects(P.Col, P.Row, P.Props);
        }
        // Last, on the real rows as they were: the rows the load showed hide again.
        FGrid.RestoreHiddenRowsAfterLoad(FHidden);
    } catch (...) {
        FGrid.EndUpdate();
        throw;
    }
    FGrid.EndUpdate();
    if (FUndo && FGrid.UndoRedo() == FUndo) FUndo->RestoreHistory(FUndoHistory);
    FGrid.CellsChanged(TRect(0, 0, FGrid.ColCount(), FGrid.RowCount()));
}

void TZirOvararIzaz::DoLoadCell(Integer ACol, Integer ARow, String& Value) {
    if (FLoadTransaction) FLoadTransaction->KeepRow(ARow);
    TZirOvararIzazInput::DoLoadCell(ACol, ARow, Value);
}
