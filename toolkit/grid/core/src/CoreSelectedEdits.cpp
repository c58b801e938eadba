// Structure edits driven by the selection and by check boxes: removing,
// hiding and clearing the selected (or unselected) rows and columns, and
// removing checked (or unchecked) rows.

#include "grid/ZirOvararIzazCore.h"

#include <algorithm>
#include <utility>
#include <vector>

std::vector<Integer> TZirOvararIzazCore::RowsBySelection(bool Selected) {
    std::vector<Integer> Rows;
    const Integer First = FixedRows(), Past = FooterRowsStart();
    if (!FMouseActions->DisjunctRowSelect()) {
        const auto [Top, Bottom] = SelectedRowSpan();
        for (Integer r = First; r < Past; ++r)
            if ((r >= Top && r <= Bottom) == Selected && !IsRowOutOfView(r)) Rows.push_back(r);
        return Rows;
    }
    if (Selected) {
        // The flags are kept by real row: the selected ones are read from
        // there, so that a few selected rows of a long grid cost no walk
        // over every row.
        for (const Integer Real : FRowFlags.Rows(TRowFlags::rfSelected)) {
            if (IsHiddenRow(Real)) continue;
            if (const Integer r = DisplRowIndex(Real); r >= First && r < Past && !IsRowOutOfView(r))
                Rows.push_back(r);
        }
        return Rows;
    }
    for (Integer r = First; r < Past; ++r)
        if (!IsRowOutOfView(r) && !RowSelectEntry(RowSelectIndex(r))) Rows.push_back(r);
    return Rows;
}

void TZirOvararIzazCore::RemoveRowsInView(Integer From, Integer To,
                                          void (TZirOvararIzazCore::*Remove)(Integer, Integer)) {
    TRowRuns Runs;
    ForEachRowRunInView(From, To, [&](Integer First, Integer Last) { Runs.emplace_back(First, Last); });
    RemoveRowRuns(Runs, [&](Integer First, Integer Count) { (this->*Remove)(First, Count); });
}

void TZirOvararIzazCore::RemoveSelectedRows() {
    BeginUpdate();
    try {
        if (FMouseActions->DisjunctRowSelect()) {
            // One close-up, however many runs the selection makes.
            RemoveRowList(RowsBySelection(true));
            ClearRowSelect();
        } else {
            // The rows the selection counts (a merged cell at its top or
            // bottom edge brings the rest of its rows): only the normal ones
            // in view go.
            const auto [First, Last] = SelectedRowSpan();
            const Integer Top = std::max(First, FixedRows());
            const Integer Bottom = std::min(Last, FooterRowsStart() - 1);
            if (Top <= Bottom) RemoveRowsInView(Top, Bottom, &TZirOvararIzazCore::DeleteRows);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TZirOvararIzazCore::RemoveUnSelectedRows() {
    BeginUpdate();
    try {
        if (FMouseActions->DisjunctRowSelect()) {
            RemoveRowList(RowsBySelection(false));
        } else {
            // The rows in view below the rows the selection counts, then
            // above them; the footer rows below the normal rows stay. A
            // hidden selection counts none: every normal row in view goes.
            const auto [Top, Bottom] = SelectedRowSpan();
            const Integer BelowFirst = std::max(Bottom + 1, FixedRows());
            if (BelowFirst < FooterRowsStart())
                RemoveRowsInView(BelowFirst, FooterRowsStart() - 1, &TZirOvararIzazCore::RemoveRows);
            if (Top > FixedRows())
                RemoveRowsInView(FixedRows(), std::min(Top, FooterRowsStart()) - 1,
                                 &TZirOvararIzazCore::RemoveRows);
        }
        if (FMouseActions->Settings().RowSelectPersistent)
            SelectRows(FixedRows(), FooterRowsStart() - FixedRows());
        else
            ClearRowSelect();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TZirOvararIzazCore::RemoveColsBySelection(bool Selected) {
    BeginUpdate();
    try {
        if (FMouseActions->DisjunctColSelect()) {
            for (Integer c = ColCount() - 1; c >= FixedCols(); --c)
                if (ColSelect(c) == Selected) RemoveCols(RealColIndex(c), 1);
        } else {
            const TGridRect S = Selection();
            const Integer Left = std::min(S.Left, S.Right), Right = std::min(std::max(S.Left, S.Right), ColCount() - 1);
            // Displayed columns one by one from the right: hidden columns
            // between them stay.
            if (Selected) {
                for (Integer c = Right; c >= Left && c >= 0; --c) RemoveCols(RealColIndex(c), 1);
            } else {
                for (Integer c = ColCount() - FFixedRightCols - 1; c > Right; --c) RemoveCols(RealColIndex(c), 1);
                for (Integer c = Left - 1; c >= FixedCols(); --c) RemoveCols(RealColIndex(c), 1);
            }
        }
        if (!Selected) ClearColSelect();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TZirOvararIzazCore::ClearSelection() {
    if (FMouseActions->DisjunctRowSelect()) {
        // A row out of view is left alone, as a hidden row is.
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (!IsRowOutOfView(r) && RowSelect(RowSelectIndex(r))) ClearRows(r, 1);
        return;
    }
    // Displayed columns, mapped to their real ones.
    const bool Saved = FSaveHiddenCells;
    FSaveHiddenCells = true;
    try {
        if (FMouseActions->DisjunctColSelect()) {
            for (Integer c = FixedCols(); c < ColCount(); ++c)
                if (ColSelect(c)) ClearCols(c, 1);
        } else {
            const TGridRect S = Selection();
            ClearRectInView(std::min(S.Left, S.Right), std::min(S.Top, S.Bottom), std::max(S.Left, S.Right),
                            std::max(S.Top, S.Bottom));
        }
    } catch (...) {
        FSaveHiddenCells = Saved;
        throw;
    }
    FSaveHiddenCells = Saved;
}
