// The running edit and its done reports through structure edits: rows and
// columns put in, taken out, reordered, hidden or shown again around an edit
// take its cell along, so that the edit ends in the record it was started
// in, and a done report names its cell where it stands when it arrives.

#include "grid/GridUnit.h"
#include "grid/ZirOvararIzazInput.h"
#include "rtl/FlagScope.h"
#include "windowing/MessageQueue.h"

using namespace winapi;

std::vector<TZirOvararIzazCore::TFollowedCell*> TZirOvararIzazInput::FollowedCells() {
    // Outside a column edit the edit is taken afresh where it stands: on the
    // cell it was granted for (a move of the platform grid's has taken the
    // current cell on already).
    if (!ColumnEditRuns()) {
        FEditFollowed = FEditMode;
        const TPoint Cell =
            FGrantCol >= 0 && FGrantRow >= 0 ? TPoint(FGrantCol, FGrantRow) : TPoint(Col(), Row());
        FEditedCell = {Cell.X, Cell.Y};
        FEditedFrom = Cell;
    }
    std::vector<TFollowedCell*> Cells;
    if (FEditFollowed) Cells.push_back(&FEditedCell);
    for (TPendingDone& Done : FPendingDone)
        Cells.push_back(&Done.Cell);
    return Cells;
}

bool TZirOvararIzazInput::EditHoldsCurrentCell() const {
    return FEditMode && FEditFollowed;
}

bool TZirOvararIzazInput::EditedCellMoving() const {
    return FEditMode && FEditFollowed && StructureEditRuns();
}

void TZirOvararIzazInput::FollowedCellsMoved() {
    if (!FEditFollowed || !FEditMode) return;
    if (FEditedCell.Gone()) {
        FEditFollowed = false;
        DropEditOfGoneCell();
        return;
    }
    const TPoint From = FEditedFrom, To(FEditedCell.Col, FEditedCell.Row);
    FEditedFrom = To;
    if (To == From && To == TPoint(Col(), Row())) return;
    // Whatever names the edited cell names it where it stands now.
    const auto Follow = [&](Integer& C, Integer& R) {
        if (C == From.X && R == From.Y) {
            C = To.X;
            R = To.Y;
        }
    };
    Follow(FGrantCol, FGrantRow);
    Follow(FSpecialCol, FSpecialRow);
    Follow(FOldCol, FOldRow);
    FollowEditedCell(To.X, To.Y);
    FollowSpecialEditor(true);
}

void TZirOvararIzazInput::DropEditOfGoneCell() {
    TFlagScope Gone(FEditedCellGone, true);
    TFlagScope Cancelling(FSpecialCancelled, true);
    // No cell is selected for an edit that has none.
    TFlagScope NoSelect(FDoneEditing, true);
    FEditing = false;
    FEditActive = false;
    DropEditedText();
    // The special editor ends on a cell that is there, storing nothing.
    if (FSpecialEditor) {
        FSpecialCol = Col();
        FSpecialRow = Row();
    }
    HideInplaceEdit();
}

void TZirOvararIzazInput::ColWidthsChanged() {
    TZirOvararIzazCore::ColWidthsChanged();
    EndEditOfCollapsedLine();
    SpecialEditorToResizedCell();
}

void TZirOvararIzazInput::RowHeightsChanged() {
    TZirOvararIzazCore::RowHeightsChanged();
    EndEditOfCollapsedLine();
    SpecialEditorToResizedCell();
}

void TZirOvararIzazInput::SpecialEditorToResizedCell() {
    // A structure edit takes the editor along as it ends; a change of the
    // client's layout follows it after its last step.
    if (StructureEditRuns() || FFollowingLayout) return;
    FollowSpecialEditor(true);
}

void TZirOvararIzazInput::EndEditOfCollapsedLine() {
    // A structure edit takes the edit along itself.
    if (!FEditMode || StructureEditRuns()) return;
    const TPoint Cell =
        FGrantCol >= 0 && FGrantRow >= 0 ? TPoint(FGrantCol, FGrantRow) : TPoint(Col(), Row());
    if (Cell.X < 0 || Cell.Y < 0 || Cell.X >= ColCount() || Cell.Y >= RowCount()) return;
    if (ColWidths(Cell.X) > 0 && RowHeights(Cell.Y) > 0) return;
    // Given back to its own cell, the editor closed, as hiding the line
    // does: scrolled out of view an edit goes on, out of the grid's lines
    // it has nowhere to come back to.
    HideInplaceEdit();
}

void TZirOvararIzazInput::PostEditDone(Integer ACol, Integer ARow) {
    if (!HandleAllocated()) return;
    TPendingDone Done{ACol, ARow, {RealToDisplColumn(ACol), ARow}, {RealToDisplColumn(ACol), ARow}};
    if (ColumnEditRuns()) StartFollowing(Done.Cell);
    FPendingDone.push_back(Done);
    PostMessage(Handle(), WM_GRIDEDITDONE(), WPARAM(ACol), LPARAM(ARow));
}
