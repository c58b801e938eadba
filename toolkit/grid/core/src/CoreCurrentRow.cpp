// The current row and the top row, scrolling a cell into view, the hit
// tests (screen point to cell, sizing edges), the used cells, the save
// range, the cell font and the ignored columns. Everything here works on
// displayed indexes.

#include "grid/ZirOvararIzazCore.h"

#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <cstdlib>

// The value is clamped so that a row past either end lands on the nearest normal row. The row is
// then set through the base class, and AfterCurrentRowSet does the follow-up work shared with
// MoveCurrentCellInPlace.
void TZirOvararIzazCore::SetRowEx(Integer Value) {
    // With no normal row or no normal column there is no cell to make
    // current: the current cell stays past the last row (column).
    if (TBaseGrid::FixedCols() > LastNormalCol() || TBaseGrid::FixedRows() > LastNormalRow()) return;
    // Nor does it stand in the fixed rows at either end.
    Value = std::max(std::min(Value, LastNormalRow()), FixedRows());
    // A current column outside the grid would leave the new row without a valid cell, so the first
    // normal column is taken before the row is set.
    if (Col() < 0 || Col() >= ColCount()) {
        FocusCell(FixedCols(), Value);
        if (Options().Contains(goRowSelect) && Value >= 0 && Value < RowCount() && FixedCols() < ColCount())
            SetSelection(TGridRect{FixedCols(), Value, ColCount() - 1, Value});
    }
    const bool Changed = Value != Row();
    TBaseGrid::SetRow(Value);
    AfterCurrentRowSet(Changed);
}

// Both indexes are clamped to the normal cells. FFollowingPointer stays set for the whole move,
// which makes AfterCurrentRowSet leave the picked rows and FDisjunctSelection alone.
void TZirOvararIzazCore::MoveCurrentCellInPlace(Integer ACol, Integer ARow) {
    if (TBaseGrid::FixedCols() > LastNormalCol() || TBaseGrid::FixedRows() > LastNormalRow()) return;
    ACol = std::max(std::min(ACol, LastNormalCol()), FixedCols());
    ARow = std::max(std::min(ARow, LastNormalRow()), FixedRows());
    TFlagScope Following(FFollowingPointer, true);
    const Integer OldCol = Col(), OldRow = Row();
    const TGridRect Before = Selection();
    if (ACol != Col() || ARow != Row()) TBaseGrid::MoveColRow(ACol, ARow, true, false);
    AfterCurrentRowSet(Row() != OldRow);
    AfterCurrentColSet(OldCol);
    // Read after both follow-up steps, since they may alter the selection too; listeners hear only
    // of a net difference.
    const TGridRect Now = Selection();
    if (!(Now == Before)) SelectionChanged(Now.Left, Now.Top, Now.Right, Now.Bottom);
}

void TZirOvararIzazCore::AfterCurrentRowSet(bool Changed) {
    FAutoEditCol = -1;
    FAutoEditRow = -1;
    // The event depends on FOldRowSel, not on Changed. The field is updated before the call, so a
    // handler that moves the row again compares with the new row and not the old one.
    if (Row() != FOldRowSel && OnRowUpdate) {
        const Integer Old = FOldRowSel;
        FOldRowSel = Row();
        OnRowUpdate(this, Old, Row());
    }
    // The rows the user picked stay picked while the pointer passes: only a
    // chosen current row joins them, and the selection they were last picked
    // from stays the one a click compares with.
    if (FMouseActions->DisjunctRowSelect() && !FFollowingPointer) {
        // The previous value is put back rather than false, on the exception path as well, so a
        // block set by a caller outlasts this one.
        const bool Blocked = FCellChangingBlocked;
        FCellChangingBlocked = true;
        try {
            SelectionToRowSelect(false);
        } catch (...) {
            FCellChangingBlocked = Blocked;
            throw;
        }
        FCellChangingBlocked = Blocked;
    }
    // The Changed test ends the echo when two grids follow each other: row 5 here sets row 5
    // there, which calls back with row 5, and that is no change.
    if (Changed && FSyncGrid->Grid() && FSyncGrid->SelectionRow()) {
        TStringGrid* Other = FSyncGrid->Grid();
        if (Row() < Other->RowCount()) {
            if (auto* Grid = dynamic_cast<TZirOvararIzazCore*>(Other)) {
                // The handler is taken out while the other grid follows, so mirroring a row does
                // not run its click code. Both exits must put it back, or the other grid loses it.
                TNotifyEvent Click = std::move(Grid->OnClick);
                Grid->OnClick = nullptr;
                try {
                    Grid->SetRowEx(Row());
                } catch (...) {
                    Grid->OnClick = std::move(Click);
                    throw;
                }
                Grid->OnClick = std::move(Click);
            } else {
                Other->SetRow(Row());
            }
        }
    }
    if (!FFollowingPointer) FDisjunctSelection = Selection();
}

// An index out of range is ignored, not clamped. ScrollInView relies on this when it passes T - 1
// with T already at the first normal row.
void TZirOvararIzazCore::SetTopRowEx(Integer Value) {
    if (Value >= FixedRows() && Value <= RowCount() - 1) TBaseGrid::SetTopRow(Value);
}

void TZirOvararIzazCore::UpdateEditMode() {
    if (Col() >= 0 && Row() >= 0 && Col() < ColCount() && Row() < RowCount()) (void)SelectCell(Col(), Row());
}

// Each axis is handled by itself: a cell already within the visible span keeps that axis's scroll
// position, while one outside it also becomes the current column or row if it is a normal one.
void TZirOvararIzazCore::ScrollInView(Integer ColIndex, Integer RowIndex, TScrollPosition Position) {
    if (ColIndex >= ColCount() || RowIndex >= RowCount()) return;
    Integer L = LeftCol(), T = TopRow();
    const Integer VC = VisibleColCount(), VR = VisibleRowCount();
    // For index 20 with 10 visible, the first shown index is 15 for spMiddle, 11 for spTrailing
    // and 20 for spLeading.
    auto Place = [Position](Integer Index, Integer Visible, Integer Current) {
        switch (Position) {
        case spMiddle:
            return Index - Visible / 2;
        case spTrailing:
            return Index - Visible + 1;
        case spLeading:
            return Index;
        }
        return Current;
    };
    if (ColIndex < L || ColIndex >= L + VC) {
        if (IsSelectionHidden()) UnHideSelection();
        if (ColIndex >= FixedCols() && ColIndex < AllColCount()) SetCol(ColIndex);
        L = std::max(Place(ColIndex, VC, L), FixedCols());
    }
    if (RowIndex < T || RowIndex >= T + VR) {
        if (RowIndex >= FixedRows() && RowIndex < AllRowCount()) SetRowEx(RowIndex);
        T = std::max(Place(RowIndex, VR, T), FixedRows());
    }
    // Limits scrolling past the end: 30 columns with 10 visible cap L at 21.
    if (L > ColCount() - (VC - 1)) L = ColCount() - VC + 1;
    if (FixedCols() + VC < ColCount()) SetLeftCol(L);
    if (T > RowCount() - (VR - 1)) T = RowCount() - VR + 1;
    if (FixedRows() + VR >= RowCount()) return;
    if (!FSearchFooter->Visible() || FFloatingFooter->Visible()) {
        SetTopRowEx(T);
        return;
    }
    // The search footer covers the bottom of the client area: the row goes
    // up until its bottom edge shows above it.
    SetTopRowEx(T - 1);
    // The top row advances one step at a time because the bottom edge has to be measured again
    // after each scroll. The break is needed when the top row refuses to move, as the loop might
    // otherwise never end.
    while (CellRect(0, RowIndex).Bottom > ClientHeight() - CoveredClientBottom() &&
           TopRow() < RowCount() - FixedRows() - FFixedFooters) {
        const Integer Before = TopRow();
        SetTopRowEx(Before + 1);
        if (TopRow() == Before) break;
    }
}

// Takes screen coordinates, unlike IsOnSizingEdge, which expects client ones.
void TZirOvararIzazCore::ScreenToCell(TPoint pt, Integer& ACol, Integer& ARow) const {
    const TPoint P = ScreenToClient(pt);
    MouseToCell(P.X, P.Y, ACol, ARow);
}

// An edge is hit from less than 4 pixels away on either side: for one at 100, positions 97 to 103
// count.
bool TZirOvararIzazCore::IsOnSizingEdge(Integer X, Integer Y) {
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol < 0 || ARow < 0) return false;
    const TRect R = CellRect(ACol, ARow);
    bool Result = false;
    if (ARow <= FixedRows() && Options().Contains(goColSizing))
        Result = std::abs(X - R.Left) < 4 || std::abs(X - R.Right) < 4;
    if (ACol <= FixedCols() && Options().Contains(goRowSizing))
        Result = std::abs(Y - R.Top) < 4 || std::abs(Y - R.Bottom) < 4;
    return Result;
}

// Returns the smallest rectangle around the non-empty cells: with only (2,5) and (4,3) filled,
// columns 2 to 4 and rows 3 to 5. An empty grid gives all zeros, the same as a grid where only
// cell (0,0) is filled.
TGridRect TZirOvararIzazCore::ReadUsedCells() {
    // Displayed column c is read at its real column.
    const Integer Cols = ColCount(), Rows = RowCount();
    // Real columns are looked up once per column here, not again for every row.
    std::vector<Integer> Real(size_t(std::max(Cols, 0)));
    for (Integer c = 0; c < Cols; ++c) Real[size_t(c)] = RealColIndex(c);
    // The minimums start at the far end and the maximums at 0, so the first filled cell sets all
    // four bounds.
    Integer MinCol = Cols - 1, MinRow = Rows - 1, MaxCol = 0, MaxRow = 0;
    bool Any = false;
    for (Integer r = 0; r < Rows; ++r)
        for (Integer c = 0; c < Cols; ++c) {
            if (GridCells(Real[size_t(c)], r).empty()) continue;
            Any = true;
            MinCol = std::min(MinCol, c);
            MinRow = std::min(MinRow, r);
            MaxCol = std::max(MaxCol, c);
            MaxRow = std::max(MaxRow, r);
        }
    if (!Any) return TGridRect{0, 0, 0, 0};
    return TGridRect{MinCol, MinRow, MaxCol, MaxRow};
}

// ---- Save range ----

Integer TZirOvararIzazCore::SaveStartCol() const {
    // Start, end and count must use the same flags, so that count equals end - start + 1. With 10
    // columns, 1 fixed on the left and 2 on the right, the range is 1 to 7 and the count 7.
    return SaveFixedCells || SaveFixedCols ? 0 : FixedCols();
}

Integer TZirOvararIzazCore::SaveStartRow() const {
    return SaveFixedCells || SaveFixedRows ? 0 : FixedRows();
}

Integer TZirOvararIzazCore::SaveEndCol() const {
    return SaveFixedCells || SaveFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
}

// The end is inclusive. With 2 rows, 1 fixed and 1 footer, it is 0 while the start is 1, so a loop
// from start to end does nothing and the count is 0.
Integer TZirOvararIzazCore::SaveEndRow() const {
    return SaveFixedCells || SaveFixedRows ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}

Integer TZirOvararIzazCore::SaveColCount() const {
    return SaveFixedCells || SaveFixedCols ? ColCount() : ColCount() - FixedCols() - FFixedRightCols;
}

Integer TZirOvararIzazCore::SaveRowCount() const {
    return SaveFixedCells || SaveFixedRows ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}

// ---- Fonts and footers ----

void TZirOvararIzazCore::AssignCellFont(TFont* AFont, bool IsFixed, bool Scale) {
    if (!AFont) return;
    // Assign replaces the height too, so scaling has to come after it. The zero test avoids a
    // division by zero; at a scale of 1.5 a height of -18 becomes -12.
    AFont->Assign(IsFixed && FUseFixedFont ? FFixedFont.get() : Font());
    if (Scale && FDPIScale != 0) AFont->SetHeight(Integer(Round(AFont->Height() / Double(FDPIScale))));
}

Integer TZirOvararIzazCore::GetSearchFooterHeight() {
    // The scale counts as at least 1.0: 1.5 gives 51 pixels, while 0.5 or an unset 0 still gives
    // 34.
    return Integer(Round(34 * std::max(Double(FDPIScale), 1.0)));
}
