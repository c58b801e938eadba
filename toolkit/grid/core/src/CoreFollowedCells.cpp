// The cells that follow structure edits (the running edit's cell, the done
// reports on their way): each edit of the displayed rows moves them as it is
// made, and a column edit carries them by real column from its start to its
// end, as it carries the settings that name displayed columns.

#include "grid/ZirOvararIzazCore.h"

#include <utility>

void TZirOvararIzazCore::StartFollowing(TFollowedCell& Cell) const {
    Cell.RealCol = Cell.Col >= 0 && Cell.Col < ColCount() ? RealColIndex(Cell.Col) : -1;
}

void TZirOvararIzazCore::FollowCellsThroughRows(const TLineEdit& Edit,
                                                const std::vector<TFollowedCell*>& Cells) {
    const TLineMap Rows(Edit);
    bool Moved = false;
    for (TFollowedCell* Cell : Cells) {
        if (Cell->Row < 0) continue;
        const Integer Row = Rows.NewOf(Cell->Row);
        if (Row == Cell->Row) continue;
        Cell->Row = Row;
        Moved = true;
    }
    if (!Moved) return;
    // Inside a column edit the columns are told with the rows as it ends.
    if (ColumnEditRuns())
        FFollowedMovedInColumnEdit = true;
    else
        FollowedCellsMoved();
}

void TZirOvararIzazCore::TakeFollowedColumns() {
    FFollowedMovedInColumnEdit = false;
    for (TFollowedCell* Cell : FollowedCells())
        StartFollowing(*Cell);
}

void TZirOvararIzazCore::FollowFollowedColumns(const TColumnFollow& Follow) {
    // A cell the layer took up during the edit is followed too.
    for (TFollowedCell* Cell : FollowedCells())
        if (Cell->RealCol >= 0) Cell->RealCol = Follow(Cell->RealCol);
}

bool TZirOvararIzazCore::GiveFollowedColumns() {
    bool Moved = std::exchange(FFollowedMovedInColumnEdit, false);
    const std::vector<TFollowedCell*> Cells = FollowedCells();
    for (TFollowedCell* Cell : Cells) {
        const Integer Col =
            Cell->RealCol >= 0 && Cell->RealCol < AllColCount() && !IsHiddenColumn(Cell->RealCol)
                ? DisplColIndex(Cell->RealCol)
                : -1;
        Cell->RealCol = -1;
        if (Col == Cell->Col) continue;
        Cell->Col = Col;
        Moved = true;
    }
    return Moved;
}
