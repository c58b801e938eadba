// Rows hidden by HideRows through a regrouping: a grouping lays out every
// data row, so the rows the user hid are shown for it, followed through its
// moves by a row flag, and hidden again where they end up.

#include "grid/ZirOvararIzazCore.h"

#include <vector>

TZirOvararIzazCore::THideRowsKeeper::THideRowsKeeper(TZirOvararIzazCore& Grid)
    : FGrid(Grid), FOwner(Grid.FRowFlags.Count(TRowFlags::rfHiddenByHideRows, Grid.TotalRowCount()) == 0) {
    if (!FOwner) return;
    std::vector<Integer> Positions;
    for (Integer p = 0; p < FGrid.NumHiddenRows(); ++p)
        if (const TGridItem* Entry = FGrid.HiddenItem(p); Entry->Level() == HiddenByHideRows) {
            FGrid.FRowFlags.Set(TRowFlags::rfHiddenByHideRows, Entry->Idx(), true);
            Positions.push_back(p);
        }
    // A row under a contracted node stays out with it, to come back when
    // the node opens, as the grouping opens the nodes it lays out. A handler
    // that refuses the rows coming back refuses the regrouping: the rows
    // stay as they are, unmarked.
    try {
        if (!Positions.empty()) FGrid.RestoreEntriesOutsideContractedNodes(Positions);
    } catch (...) {
        FGrid.FRowFlags.Clear(TRowFlags::rfHiddenByHideRows);
        throw;
    }
}

TZirOvararIzazCore::THideRowsKeeper::~THideRowsKeeper() {
    if (FOwner) FGrid.FRowFlags.Clear(TRowFlags::rfHiddenByHideRows);
}

void TZirOvararIzazCore::THideRowsKeeper::HideAgain() {
    if (!FOwner) return;
    const std::vector<Integer> Marked = FGrid.FRowFlags.Rows(TRowFlags::rfHiddenByHideRows);
    FGrid.FRowFlags.Clear(TRowFlags::rfHiddenByHideRows);
    std::vector<Integer> Shown;
    for (const Integer Real : Marked) {
        if (Real >= FGrid.TotalRowCount()) continue;
        if (!FGrid.IsHiddenRow(Real)) {
            Shown.push_back(Real);
            continue;
        }
        // Hidden meanwhile under a node the grouping contracted: it stays
        // out when the node opens.
        if (TGridItem* Entry = FGrid.HiddenItem(FGrid.HiddenInsertPos(Real)); Entry->Level() == HiddenByNode)
            Entry->SetLevel(HiddenByHideRows);
    }
    // All in one pass, however many there are.
    std::vector<Integer> Displayed;
    Displayed.reserve(Shown.size());
    for (const Integer Real : Shown)
        Displayed.push_back(FGrid.DisplRowIndex(Real));
    FGrid.HideDisplayedRowsAtLevel(Displayed, HiddenByHideRows);
}
