// The left button's release (touch-scroll end, fixed sizing end, cell
// buttons, disjunct and group selection, move end, smart fill, the sort by
// a click on the sort row), the right button, the double click, and the
// grid's steps after the platform grid moved a column or a row.

#include "grid/ZirOvararIzazInput.h"
#include "gridbase/RarEvad.h"
#include "rtl/FlagScope.h"
#include "rtl/Permutation.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Timers.h"

#include "InputMouseShared.h"

#include <algorithm>
#include <cmath>

using namespace winapi;

using grid_mouse::InRect;
using grid_mouse::IsKeyHeld;

namespace {

// Index after a move of one entry from From to To.
Integer FollowMove(Integer Index, Integer From, Integer To) {
    if (Index == From) return To;
    // The entries between the two places slide by one to fill the gap. A move from 2 to 5 turns 3
    // into 2 and 5 into 4, while 6 stays; a move from 5 to 2 turns 2 into 3 and 4 into 5.
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (From > To && Index >= To && Index < From) return Index + 1;
    return Index;
}

} // namespace

// Drops the press flags and the mouse capture together. Just gsSelecting is turned back to
// gsNormal; a sizing or moving state is left for the code that ends it.
void TZirOvararIzazInput::EndPressState() {
    FMouseKeepDown = FMouseDownMove = FDoOnClick = false;
    FMouseDownFlag = FDeselectState = false;
    if (GridState() == gsSelecting) SetGridState(gsNormal);
    SetMouseCapture(false);
}

// Does for a finger tap what a click does on a check box or button. Columns arrive as displayed
// indexes; the cell queries need the real one, while the click events get the displayed one. A
// check box wins over a button in the same cell.
void TZirOvararIzazInput::TapAction(Integer ACol, Integer ARow) {
    if (ACol < 0 || ARow < 0) return;
    const Integer RealCol = RealColIndex(ACol);
    bool CanEdit = true;
    DoCanEdit(RealCol, ARow, CanEdit);
    if (!CanEdit) return;
    if (HasCheckBox(RealCol, ARow)) {
        ToggleCheckBox(RealCol, ARow);
        bool State = false;
        // Read back after the toggle, so the event carries the new state.
        GetCheckBoxState(RealCol, ARow, State);
        DoCheckBoxClick(ACol, ARow, State);
    } else if (HasButton(RealCol, ARow)) {
        DoButtonClick(ACol, ARow);
    }
}

// Decides between a flick, a slow drag and a tap. The longer axis picks the direction, and a tie
// counts as vertical. If the top row (or left column) differs from its stored start value, a
// release within 500 ms starts a smooth scroll and a later one just stops; if it is unchanged, the
// release is a tap, however long it took.
void TZirOvararIzazInput::EndTouchScroll(Integer X, Integer Y) {
    FScrollStart = false;
    const Integer Dx = X - FPtDown.X, Dy = Y - FPtDown.Y;
    const bool Quick = GetTickCount() - FTimeStart < 500;
    Integer TapCol = -1, TapRow = -1;
    MouseToCell(X, Y, TapCol, TapRow);
    if (std::abs(Dx) <= std::abs(Dy)) {
        // A finger moving down drags the content down, so the scroll goes towards lower rows: from
        // Y 100 to Y 160 gives -1.
        FScrollDelta = Y > FPtDown.Y ? -1 : 1;
        if (Quick && TopRow() != FTopDown) {
            StartSmoothScroll(10, FScrollDelta, true);
            FScrollSteps = 10;
        } else if (TopRow() == FTopDown) {
            if (TapCol >= 0 && TapRow >= 0 && !Options().Contains(goRowSelect)) {
                FocusCell(TapCol, TapRow);
                AllowSelectCell(TapCol, TapRow);
            }
            // Focusing the tapped cell can scroll the grid, so the top row is put back before the
            // tap acts.
            SetTopRow(FTopDown);
            TapAction(TapCol, TapRow);
        }
        FPtDown.Y = -1;
    } else {
        FScrollDelta = X > FPtDown.X ? -1 : 1;
        if (Quick && LeftCol() != FLeftRight) {
            StartSmoothScroll(10, FScrollDelta, false);
            FScrollSteps = 10;
        } else if (LeftCol() == FLeftRight) {
            if (TapCol >= 0 && TapRow >= 0) {
                FocusCell(TapCol, TapRow);
                AllowSelectCell(TapCol, TapRow);
            }
            // The clamp keeps the first scrolling column out of the fixed ones: with 1 fixed
            // column, a stored 0 becomes 1.
            SetLeftCol(std::max(FixedCols(), FLeftRight));
            TapAction(TapCol, TapRow);
        }
    }
    FPtDown = TPoint(-1, -1);
    SetMouseCapture(false);
    if (CanFocus()) SetFocus();
    if (ActiveRowShow()) Invalidate();
}

// Tiles the copied block over the present selection, with the pattern anchored at the top left of
// FDropSelection. The first copied row gives the width for the whole block, so the other rows must
// be at least as long. Empty copies change nothing.
void TZirOvararIzazInput::SmartFill() {
    if (FSmartFillCopy.empty() || FSmartFillCopy.front().empty()) return;
    const TGridRect S = Selection();
    const Integer H = Integer(FSmartFillCopy.size()), W = Integer(FSmartFillCopy.front().size());
    BeginUpdate();
    try {
        for (Integer r = std::min(S.Top, S.Bottom); r <= std::max(S.Top, S.Bottom); ++r)
            for (Integer c = std::min(S.Left, S.Right); c <= std::max(S.Left, S.Right); ++c) {
                const Integer dr = r - std::min(FDropSelection.Top, FDropSelection.Bottom);
                const Integer dc = c - std::min(FDropSelection.Left, FDropSelection.Right);
                // The double remainder keeps the index in range when the selection was dragged up
                // or left of the anchor. With H = 3, dr = -1 gives -1, then 2, so the row above
                // the anchor takes the last copied row; dr = 4 gives 1.
                SetCells(RealColIndex(c), r, FSmartFillCopy[((dr % H) + H) % H][((dc % W) + W) % W]);
            }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Updates the sort settings for a click on a real column, runs the matching sort, then tells the
// handler. Merged columns are split before the sort and merged again after it, because sorting
// moves cells one row at a time.
void TZirOvararIzazInput::SortByClick(Integer RealCol) {
    HideInplaceEdit();
    // The row cross reference must have one entry per row before a sort uses it, so it is rebuilt
    // when the counts differ.
    if (RowCount() != SortRowXRef()->Count()) InitSortXRef();
    bool Undo = false;
    TSortSettings* SS = SortSettings();
    if (SS->AutoColumnMerge()) SplitMergedColumns();
    const bool Initial = SS->InitSortDirection() == sdAscending;
    const Integer LeftBefore = LeftCol();
    const bool Keep = Navigation()->Settings().KeepHorizScroll && Options().Contains(goRowSelect);
    // Wraps each sort variant: times it and, with Keep, puts the left column back inside the
    // update lock so the horizontal jump isn't painted. An exception also restores the column and
    // releases the lock, but records no time.
    auto Run = [&](auto&& Sort) {
        if (Keep) BeginUpdate();
        const DWORD Start = GetTickCount();
        try {
            Sort();
        } catch (...) {
            if (Keep) {
                SetLeftCol(LeftBefore);
                EndUpdate();
            }
            throw;
        }
        FClickSortTime = GetTickCount() - Start;
        SetSortTime(Integer(FClickSortTime));
        if (Keep) {
            SetLeftCol(LeftBefore);
            EndUpdate();
        }
    };
    if (SS->IndexShow()) {
        TSortIndexList* L = SortIndexes();
        // Holding the configured key adds the column to the sort list, or flips it if it is
        // listed. With a key setting other than ikShift or ikCtrl, Extend stays false and a click
        // on a new column replaces the list.
        const bool Extend =
            SS->IndexSortKey() == ikShift ? IsKeyHeld(VK_SHIFT) : SS->IndexSortKey() == ikCtrl && IsKeyHeld(VK_CONTROL);
        if (Extend) {
            if (L->FindIndex(RealCol) < 0)
                L->AddIndex(RealCol, Initial);
            else
                L->ToggleIndex(RealCol);
        } else if (L->Count() == 1 && L->FindIndex(RealCol) == 0) {
            // A second plain click on the sole sort column flips it instead of starting the list
            // again.
            L->ToggleIndex(RealCol);
        } else {
            L->Clear();
            L->AddIndex(RealCol, Initial);
        }
        Run([&] {
            if (NumNodes() == 0)
                QSortIndexed();
            else
                QSortGroupIndexed();
            // The list packs more than the column into its value, so the low 16 bits are taken; an
            // empty list gives -1, no sort column.
            SS->SetColumn(L->Count() > 0 ? (L->SortColumns(0) & 0xFFFF) : -1);
        });
    } else {
        if (SS->Column() == RealCol) {
            const TSortDirection Before = SS->Direction();
            SS->SetDirection(Before == sdAscending ? sdDescending : sdAscending);
            // With an ascending start and UndoSort on, the first click sorts ascending and the
            // second descending. On the third, Before is descending, which differs from the start,
            // so the sort is undone and the column becomes -1; a fourth click starts afresh. Undo
            // has an effect just when there are no nodes.
            if (Before != SS->InitSortDirection() && SS->UndoSort()) Undo = true;
        } else {
            SS->SetDirection(SS->InitSortDirection());
            SS->SetColumn(RealCol);
        }
        Run([&] {
            if (NumNodes() == 0) {
                if (Undo) {
                    QUnSort();
                    SS->SetColumn(-1);
                } else {
                    QSort();
                }
            } else {
                QSortGroup();
            }
        });
    }
    if (SS->AutoColumnMerge()) RemergeColumns();
    if (ControlList()->Count() > 0) CellControlsUpdate(true);
    DoClickSort(SS->Column());
}

// Settles what the press began, in a fixed order: touch scroll, fixed sizing, cell button, click,
// selection and move end come first, then the standard handling, then the corner drag and the
// sort. Several branches return early, so a step placed lower down may not run for a given
// release.
void TZirOvararIzazInput::HandleWMLButtonUp(TMessage& Message) {
    // The macros sign-extend, which matters because a captured mouse can be released left of or
    // above the window, giving negative coordinates.
    const Integer X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    // Cleared up front, so that a column or row move made later in this method, which sets
    // FColMoveFlg in HandleColumnMoved or HandleRowMoved, can be recognised before the sort test.
    FColMoveFlg = FColSizeFlg = FMouseDownFlag = FMouseKeepDown = false;
    FMouseSelectMode = msNormal;
    bool DeselectDone = false;

    // After a link or form control the release only ends the press.
    if (FAnchorClick) {
        FAnchorClick = false;
        Message.Result = 1;
        return;
    }
    if (FScrollStart) EndTouchScroll(X, Y);
    if (FCtrlDown) {
        FCtrlDown = false;
        // FCtrlXY.X holds a real column, while repainting needs the displayed one.
        RepaintCell(RealToDisplColumn(FCtrlXY.X), FCtrlXY.Y);
    }
    FMouseDownMove = false;
    FMouseSelectStart = -1;

    // The end of sizing a fixed column or row; a size never goes negative.
    if (FSizingFixed) {
        FSizeFixed = FSizingFixed = false;
        if (FSizingFixedCol >= 0) {
            Integer Before = 0;
            for (Integer i = 0; i < FSizingFixedCol; ++i) Before += ColWidths(i);
            // The width runs from the column's left edge to the pointer. With columns of 40 and 60
            // before it, a release at X = 150 gives 50, and one at X = 80 gives -20, raised to 0.
            Integer NewWidth = std::max(0, X - Before);
            SetColWidths(FSizingFixedCol, NewWidth);
            if (OnEndColumnSize) OnEndColumnSize(this, FSizingFixedCol);
            const Integer Asked = NewWidth;
            if (OnUpdateColumnSize) OnUpdateColumnSize(this, FSizingFixedCol, NewWidth);
            // OnUpdateColumnSize may change NewWidth. A changed value is applied in a second step
            // and clamped again, since the handler can return a negative one.
            if (NewWidth != Asked) SetColWidths(FSizingFixedCol, std::max(0, NewWidth));
        }
    }
    if (FSizingFixedR) {
        FSizeFixedR = FSizingFixedR = false;
        if (FSizingFixedRow >= 0) {
            Integer Before = 0;
            for (Integer i = 0; i < FSizingFixedRow; ++i) Before += RowHeights(i);
            SetRowHeights(FSizingFixedRow, std::max(0, Y - Before));
            if (OnEndRowSize) OnEndRowSize(this, FSizingFixedRow);
        }
    }
    if (FFixedCellPushed) {
        FFixedCellPushed = false;
        // Has to run before the pushed button's cell is reset to -1 further down.
        if (FPushedCellButton.X >= 0) RepaintCell(FPushedCellButton.X, FPushedCellButton.Y);
    }

    // Looked up after the touch scroll and the fixed sizing, since both can change which cell lies
    // under the pointer.
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool OnCell = ACol >= 0 && ARow >= 0;

    // A held cell button.
    if (FPushedCellButton.X != -1) {
        const TPoint P = FPushedCellButton;
        // P is the cell that was pressed and B the base cell under the release; they differ when
        // the pointer moved in between. Outside the cells B keeps the -1 index, which is why the
        // later uses of it test OnCell.
        const TPoint B = OnCell ? ShownBaseCell(ACol, ARow) : TPoint(ACol, ARow);
        bool Enabled = Options().Contains(goEditing);
        // With NoDisabledButtonLook the cell isn't asked for its edit permission, as the same
        // setting lets the release through below.
        if (OnCell && !ControlLook()->NoDisabledButtonLook()) {
            bool CanEdit = Enabled;
            DoCanEdit(RealColIndex(B.X), B.Y, CanEdit);
            bool Fixed = false;
            DoIsFixedCell(RealColIndex(B.X), B.Y, Fixed);
            Enabled = CanEdit && !Fixed;
        }
        const bool PushedFixed = P.X < FixedCols() || P.Y < FixedRows();
        const bool BExpand = OnCell && HasExpand(RealColIndex(B.X), B.Y);
        if (Enabled || FixedAsButtons() || ControlLook()->NoDisabledButtonLook() || BExpand || PushedFixed) {
            if (!IsNode(P.Y)) PushButton(P.X, P.Y, false);
            if (OnCell) {
                if (InRect(GetCellGraphicRect(B.X, B.Y), X, Y) || FixedAsButtons() || PushedFixed)
                    DoButtonClick(P.X, P.Y);
                if ((BExpand && InRect(GetExpandRect(B.X, B.Y), X, Y)) || (FixedAsButtons() && P.X < FixedCols()) ||
                    P.Y < FixedRows()) {
                    if (HasExpand(RealColIndex(P.X), P.Y)) DoExpandClick(P.X, P.Y, ToggleExpand(P.X, P.Y));
                }
            }
        }
        // Reset even when the button was disabled or the release fell outside, otherwise the next
        // release would act on this cell again.
        FPushedCellButton = TPoint(-1, -1);
        SetMouseCapture(false);
    }
    if (HintShowSizing() && ScrollHintShowing()) HideScrollHint();

    const TCursor ScreenCursor = Screen->Cursor();
    // The screen cursor carries the outcome of the drag: crDrag means the drop is accepted,
    // crNoDrop that it is refused. Both end the move, so the result is kept here before the cursor
    // is reset.
    const bool MoveEnd = (ScreenCursor == crDrag || ScreenCursor == crNoDrop) &&
                         (GridState() == gsRowMoving || GridState() == gsColMoving) && EnhRowColMove();
    // A release on a cell's button or expand graphic ends here, without selection changes or
    // standard handling. A move being dropped is exempt, as it must still be finished.
    if (OnCell && !MoveEnd) {
        const Integer RC = RealColIndex(ACol);
        if ((HasButton(RC, ARow) && InRect(GetCellGraphicRect(ACol, ARow), X, Y)) ||
            (HasExpand(RC, ARow) && InRect(GetExpandRect(ACol, ARow), X, Y)))
            return;
    }
    // Releasing a column border in the header isn't a click, so this suppresses both OnClick and
    // OnFixedCellClick.
    const bool SizingRelease = ARow < FixedRows() && ACol >= 0 && Options().Contains(goColSizing) &&
                               ScreenCursor == crHSplit;
    if (OnClick && FDoOnClick && !SizingRelease && (ARow < FixedRows() || ACol < FixedCols())) OnClick(this);
    FDoOnClick = false;
    // Asked before the standard handling and the reset to gsNormal below, after which the
    // selecting state would be lost.
    if (GridState() == gsSelecting) Click();

    // A press on a selected cell that did not become a drag.
    if (FSelectionClick) {
        FSelectionClick = false;
        if (ARow >= FixedRows() && ACol >= FixedCols()) {
            // With disjunct rows and dragging out, the press left the row list alone so that the
            // selected rows could be dragged. The release now settles it: a plain click clears the
            // list, while Ctrl, or DisjunctRowSelectNoCtrl, flips this row.
            if (MA.DisjunctRowSelect && DragDropSettings()->OleDropSource()) {
                if (!IsKeyHeld(VK_CONTROL) && !MA.DisjunctRowSelectNoCtrl) {
                    ClearRowSelectList();
                } else {
                    SetDisplayedRowSelect(ARow, !DisplayedRowSelect(ARow));
                    // The return below skips the standard handling, so the event is raised here.
                    if (OnMouseUp) OnMouseUp(this, mbLeft, TShiftState{ssCtrl}, X, Y);
                    return;
                }
            } else {
                // Otherwise the block shrinks to what was clicked: the whole row with row
                // selection, a single cell without it.
                if (Options().Contains(goRowSelect))
                    SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
                else
                    SetSelection(TGridRect{ACol, ARow, ACol, ARow});
                if (!RowIndicator()->Empty() && FixedCols() > 0) RepaintCell(0, Row());
            }
        }
    }

    // Disjunct row selection.
    if (MA.DisjunctRowSelect && !(ACol == 0 && ARow >= 0 && IsNode(ARow))) {
        // OnSelectCell can refuse the selection through Allow. A press or release on a fixed cell
        // adds no rows either, nor does one wholly in column 0 with HotmailRowSelect, where the
        // check boxes do the selecting.
        bool Allow = true;
        if (OnSelectCell) OnSelectCell(this, ACol, ARow, Allow);
        if (IsKeyHeld(VK_CONTROL) || IsKeyHeld(VK_SHIFT)) FDisSelection = TGridRect{-1, -1, -1, -1};
        if (Allow && (ACol != 0 || FMouseDownPt.X != 0 || !MA.HotmailRowSelect) && !IsFixed(ACol, ARow) &&
            !IsFixed(FMouseDownPt.X, FMouseDownPt.Y)) {
            FDisSelection = TGridRect{-1, -1, -1, -1};
            {
                // Holds FCellChangingBlocked true while the selected range is copied into the row
                // list, and puts it back even on an exception.
                TFlagScope Blocked(FCellChangingBlocked, true);
                SelectionToRowSelect(false);
            }
            if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, true);
        }
        if (MA.RowSelect) FDisSelection = TGridRect{-1, -1, -1, -1};
        // Runs after the range was added to the row list, so that a row pressed to deselect it
        // ends up unselected. Footers are left out: with 10 rows and 1 footer, row 8 is the last
        // that qualifies.
        if (ARow >= FixedRows() && ARow <= RowCount() - FixedFooters() - 1 && FDeselectState) {
            SetDisplayedRowSelect(ARow, false);
            DeselectDone = true;
            if (MA.HotmailRowSelect) RepaintCell(0, 0);
        }
        FDeselectState = false;
    }
    // Group selection.
    if (OnCell && IsNode(ARow) && Grouping()->AutoSelectGroup() && ACol > 0 && !GetNodeState(ARow)) {
        // The span counts the node row itself. A node at row 5 with span 4 selects rows 5 to 8, or
        // marks 6 to 8 in disjunct mode, where the node row is left out.
        const Integer Span = GetNodeSpan(ARow);
        if (!MA.DisjunctRowSelect)
            SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow + Span - 1});
        else if (Span >= 2)
            for (Integer r = ARow + 1; r <= ARow + Span - 1; ++r)
                SetDisplayedRowSelect(r, true);
    }
    // Disjunct column selection.
    if (MA.DisjunctColSelect) {
        // Same order as for rows: the range is added first, then the pressed column is taken out
        // if the press asked for that. Fixed columns on either side are excluded.
        SelectionToColSelect(false);
        if (ACol >= FixedCols() && ACol <= ColCount() - FixedRightCols() - 1 && FDeselectState)
            SetColSelect(ACol, false);
        FDeselectState = false;
    }
    // The end of an enhanced row or column move.
    bool MoveEnded = false;
    if (MoveEnd) {
        HideMoveVisuals();
        DoEndBlockFocus();
        const bool Dropped = ScreenCursor != crNoDrop;
        Screen->SetCursor(crDefault);
        if (Dropped) {
            // Dropping a column on itself or on an immovable one changes nothing. Rows need no
            // such test for their own place here, because RowDropped works out the landing.
            if (GridState() == gsColMoving && FMoveCell >= 0 && IsMovableColumn(ACol) && ACol != FMoveCell)
                MoveColumn(FMoveCell, ACol);
            else if (GridState() == gsRowMoving && FMoveCell >= 0 && ARow >= FixedRows() && ARow < RowCount())
                RowDropped(FMoveCell, ARow);
        } else {
            Invalidate();
        }
        // Back to gsNormal before the standard handling below, so that it doesn't treat the same
        // release as the end of a move again.
        SetGridState(gsNormal);
        MoveEnded = true;
    }

    StandardMouseHandling(Message);

    if (OnCell && (ACol < FixedCols() || ARow < FixedRows()) && !SizingRelease && OnFixedCellClick)
        OnFixedCellClick(this, ACol, ARow);
    if (DeselectDone) FSelChange = false;
    if (GridState() == gsSelecting) SetGridState(gsNormal);

    // The end of a drag of the selection's corner.
    if (FMouseResize) {
        // The handler sees the old and new ranges before the fill. FMouseResize stays set until
        // the fill is done, and OnSelectionResized follows once the cells are written.
        if (OnSelectionResize) OnSelectionResize(this, FDropSelection, Selection());
        if (Navigation()->Settings().AllowSmartClipboard) {
            // FEditDisable is held true while the cells are written, and restored even if the fill
            // throws.
            TFlagScope Filling(FEditDisable, true);
            SmartFill();
        }
        FMouseResize = false;
        if (OnSelectionResized) OnSelectionResized(this, FDropSelection, Selection());
    }
    // After a move or a sizing the release must not also count as a check box, radio or sort
    // click.
    if (FColMoveFlg || FColSizeFlg || !OnCell) return;

    const Integer RealCol = RealColIndex(ACol);
    bool State = false;
    if (HasCheckBox(RealCol, ARow) && GetCheckBoxState(RealCol, ARow, State) && OnCheckBoxMouseUp)
        OnCheckBoxMouseUp(this, RealCol, ARow, State);
    Integer Idx = -1;
    if (IsRadio(RealCol, ARow) && GetRadioIdx(RealCol, ARow, Idx) && OnRadioMouseUp)
        OnRadioMouseUp(this, RealCol, ARow, Idx);
    // Cells in the top left corner take part in sorting just when the sort settings include fixed
    // columns.
    if (RealCol < FixedCols() && ARow < FixedRows() && !SortSettings()->FixedCols()) return;
    // Set by the double click that auto-sizes a column; its release would otherwise sort that
    // column. The flag is used up here.
    if (FDblClk) {
        FDblClk = false;
        return;
    }

    // A click on the sort row.
    const TRect R = CellRect(ACol, ARow);
    // The outer 4 pixels at either side belong to column sizing. In a cell from 100 to 180, X from
    // 100 to 103 and from 177 on don't sort.
    if (ARow < FixedRows() && Options().Contains(goColSizing) && (X - R.Left < 4 || R.Right - X < 4)) return;
    // The press has to be on the sort row too, so a drag that merely ends there doesn't sort.
    Integer PressCol = -1, PressRow = -1;
    MouseToCell(FClickPos.X, FClickPos.Y, PressCol, PressRow);
    if (ControlLook()->FixedDropDownButton() && DoCanShowFixedDropDown(RealCol, ARow) && X > R.Right - 16) return;
    const bool RightToLeft = BiDiMode() == bdRightToLeft;
    // The filter button takes 16 pixels at the trailing edge, which is the left one in
    // right-to-left layout.
    if ((RightToLeft ? X < R.Left + 16 : X > R.Right - 16) && DoGetColumnFilter(RealCol)) return;
    TSortSettings* SS = SortSettings();
    bool OnSortRow = SS->Row() == ARow && SS->Row() == PressRow;
    if (!OnSortRow && ARow == PressRow && CellSpan(RealCol, ARow).Y > 0) {
        const TPoint Base = BaseCell(RealCol, ARow);
        // A merged header sorts if the sort row is one of the rows it covers. CellSpan.Y counts
        // the rows beyond the base: base 0 with span 1 covers rows 0 and 1.
        OnSortRow = Base.Y <= SS->Row() && SS->Row() <= Base.Y + CellSpan(RealCol, ARow).Y;
    }
    // MoveEnded blocks the sort after a drop that moved nothing, which FColMoveFlg can't reveal.
    // Grids of 2 rows or fewer aren't sorted by a click.
    if (OnSortRow && FixedRows() > 0 && !IsInCheckBox(RealCol, ARow, X, Y) && SS->Show() && !MoveEnded &&
        RowCount() > 2) {
        bool Allow = !IsIgnoredColumn(RealCol);
        DoCanSort(RealCol, Allow);
        if (Allow) {
            SortByClick(RealCol);
            return;
        }
        RepaintCell(ACol, SS->Row());
    }
}

// Lets the standard handling run first, then applies the right-click selection rules, so that a
// context menu works on the clicked row or cell. Several branches return before OnRightClickCell
// is raised.
void TZirOvararIzazInput::HandleWMRButtonDown(TMessage& Message) {
    StandardMouseHandling(Message);
    const Integer X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const TShiftState Shift = HeldModifiers();
    // In a fixed column with row selection, the right press is reported as a left one and makes
    // the row current.
    if (MA.SelectOnRightClick && MA.RowSelect && ACol >= 0 && ACol < FixedCols() && ARow >= 0) {
        FireMouseDown(mbLeft, Shift, X, Y);
        SetRow(ARow);
        DoClickCell(ARow, FixedCols());
        return;
    }
    const bool OnCell = ACol >= 0 && ARow >= 0;
    if (MA.SelectOnRightClick && OnCell && !IsFixed(ACol, ARow)) {
        const bool Selected = IsSelected(ACol, ARow);
        if (Selected && MA.SelectOnRightClickNewSelectionOnly) return;
        // Shift marks the rows from the current one to the clicked one: with row 3 current, a
        // click on row 6 marks 3 to 6, and a click above works the same way through min and max.
        if (MA.HotmailRowSelect && Shift.Contains(ssShift)) {
            for (Integer r = std::min(Row(), ARow); r <= std::max(Row(), ARow); ++r)
                SetDisplayedRowSelect(r, true);
            DoClickCell(ARow, FixedCols());
            if (OnCheckBoxChange) OnCheckBoxChange(this, FixedCols(), ARow, true);
            return;
        }
        // With disjunct cells, a right click inside the selection leaves it as it is.
        if (!MA.DisjunctCellSelect || !Selected) {
            const Integer LeftBefore = LeftCol();
            const bool Keep = Navigation()->Settings().KeepHorizScroll;
            if (Keep) BeginUpdate();
            try {
                if (!IsControlCell(RealColIndex(ACol), ARow)) {
                    // With a right-click handler the cell is just focused; without one, a left
                    // press and release are simulated. Control cells are skipped, since a
                    // simulated click could operate them.
                    if (OnRightClickCell) {
                        FocusCell(ACol, ARow);
                    } else {
                        MouseDown(mbLeft, TShiftState(), X, Y);
                        MouseUp(mbLeft, TShiftState(), X, Y);
                    }
                }
                if (!Selected || Options().Contains(goRowSelect)) {
                    const TPoint Base = ShownBaseCell(ACol, ARow);
                    MoveColRow(Base.X, Base.Y, true, true);
                } else if (OnSelectCell) {
                    bool CanSelect = true;
                    OnSelectCell(this, ACol, ARow, CanSelect);
                }
            } catch (...) {
                if (Keep) {
                    SetLeftCol(LeftBefore);
                    EndUpdate();
                }
                throw;
            }
            if (Keep) {
                // Undoes any horizontal scroll caused by focusing the cell before the update lock
                // is released. The exception path above does the same to keep the lock balanced.
                SetLeftCol(LeftBefore);
                EndUpdate();
            }
            if (MA.DisjunctRowSelect) {
                if (Shift.Contains(ssCtrl) || MA.DisjunctRowSelectNoCtrl) {
                    SetDisplayedRowSelect(ARow, !DisplayedRowSelect(ARow));
                } else if (RowSelectCount() > 1 && PopupMenu()) {
                    // A selected row keeps the whole selection for the menu.
                    if (!DisplayedRowSelect(ARow)) {
                        ClearRowSelectList();
                        SetDisplayedRowSelect(ARow, true);
                    }
                } else {
                    ClearRowSelectList();
                    SetDisplayedRowSelect(ARow, true);
                }
            }
        }
    }
    // The row comes first here, unlike OnSelectCell, and both can be -1 outside the cells.
    if (OnRightClickCell) OnRightClickCell(this, ARow, ACol);
    if (OnCell && URLShow() && URLEdit() && IsURLText(GridCells(RealColIndex(ACol), ARow))) {
        SetCol(ACol);
        SetRow(ARow);
        ShowEditor();
    }
}

void TZirOvararIzazInput::HandleWMRButtonUp(TMessage& Message) {
    // While an enhanced move is dragged with the left button, a right release is swallowed so that
    // the standard handling can't disturb the move.
    if ((GridState() == gsRowMoving || GridState() == gsColMoving) && EnhRowColMove()) {
        Message.Result = 0;
        return;
    }
    StandardMouseHandling(Message);
}

void TZirOvararIzazInput::AutoSizeColumnByDblClick(Integer C) {
    bool Allow = true;
    // The handler can refuse through Allow, and then neither the width changes nor OnEndColumnSize
    // is raised.
    DoColumnSize(C, Allow);
    if (!Allow) return;
    AutoSizeCol(C, 0);
    if (OnEndColumnSize) OnEndColumnSize(this, C);
}

// Tries the meanings of a double click in order: leaving an open edit, toggling a node,
// auto-sizing a column, and lastly the inherited double click with the editor. The first three
// return as soon as they apply.
void TZirOvararIzazInput::HandleWMLButtonDblClk(TMessage& Message) {
    const Integer X = GET_X_LPARAM(Message.LParam), Y = GET_Y_LPARAM(Message.LParam);
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    const bool Forced = MA.RangeSelectAndEdit && !(ACol >= 0 && ARow >= 0 && IsControlCell(RealColIndex(ACol), ARow));
    // FForceSel is put back on every return. Without Forced it is set to its own value, so nothing
    // changes.
    TFlagScope ForcedSel(FForceSel, Forced ? true : FForceSel);
    auto Inherited = [&] {
        StandardMouseHandling(Message);
        DblClick();
    };
    if (ACol == -1) {
        if (FixedRowAlways()) {
            Inherited();
            return;
        }
        // A point beyond the cells counts as the header of the last column, which lets its right
        // border be hit from just outside.
        ACol = ColCount() - 1;
        ARow = 0;
    }
    if (ARow < 0) return;
    // The second press of a double click on another cell leaves an open edit
    // as a single press does: only once its value is accepted.
    if (ACol < ColCount() && (ACol != Col() || ARow != Row()) && !IsFixed(ACol, ARow) &&
        !ValidateEditBeforeMove()) {
        Message.Result = 1;
        return;
    }
    if (MA.ToggleNodeOnDblClick && ACol >= FixedCols() && IsNode(ARow)) {
        ToggleNode(RealRowIndex(ARow));
        return;
    }
    // Auto-size on a column border.
    if (ARow < FixedRows() && Options().Contains(goColSizing) && MA.AutoSizeColOnDblClick) {
        const TRect R = CellRect(ACol, ARow);
        if (std::abs(X - R.Left) <= 3) {
            FDblClk = true;
            Integer C = ACol - 1;
            // The left border belongs to the column before it. If that one is suppressed to zero
            // width, the visible neighbour is meant: a hit on the left edge of column 4 with
            // column 3 suppressed sizes column 2.
            if (C >= FixedCols() && C < SuppressColSizes()->Count() && SuppressColSizes()->Items(C) > 0 &&
                ColWidths(C) == 0)
                --C;
            if (C >= FixedCols()) {
                // The platform grid's press would start sizing the column
                // again from the old border: only the double click is told.
                AutoSizeColumnByDblClick(C);
                DblClick();
                return;
            }
        } else if (std::abs(X - R.Right) <= 3 && ACol >= FixedCols()) {
            FDblClk = true;
            AutoSizeColumnByDblClick(ACol);
            DblClick();
            return;
        }
    }
    const Integer RealCol = RealColIndex(ACol);
    if ((HasButton(RealCol, ARow) && InRect(GetCellGraphicRect(ACol, ARow), X, Y)) ||
        (HasExpand(RealCol, ARow) && InRect(GetExpandRect(ACol, ARow), X, Y)))
        return;
    Inherited();
    if (OnDblClickCell) {
        Integer C = -1, R = -1;
        // Looked up again because the DblClick handlers may have changed the layout. The event
        // takes the row before the column.
        MouseToCell(X, Y, C, R);
        OnDblClickCell(this, R, C);
    }
    if (IsControlCell(RealCol, ARow) && !HasButton(RealCol, ARow)) return;
    if (MA.EditOnDblClickOnly) {
        const bool Saved = MA.RangeSelectAndEdit;
        // Held true while IsEditable decides and the editor opens, then set back to the saved
        // value, so that EditOnDblClickOnly alone is enough to edit.
        MouseActions()->PlainSettings().RangeSelectAndEdit = true;
        if (IsEditable(RealCol, ARow)) {
            SetOptions(WithOption(Options(), goEditing, true));
            FOldCol = ACol;
            FOldRow = ARow;
            ShowInplaceEdit();
        }
        MouseActions()->PlainSettings().RangeSelectAndEdit = Saved;
    } else if (MA.RangeSelectAndEdit && IsEditable(RealCol, ARow)) {
        // The editor opens directly: no press is simulated at the cell's
        // corner, where it could toggle a check box or follow a link.
        SetOptions(WithOption(Options(), goEditing, true));
        const TPoint Base = ShownBaseCell(ACol, ARow);
        {
            TFlagScope Force(FForceSel, true);
            FocusCell(Base.X, Base.Y);
        }
        ShowInplaceEdit();
    }
    if ((ARow < FixedRows() && MA.FixedRowsEdit == fceDblClick) ||
        (ACol < FixedCols() && MA.FixedColsEdit == fceDblClick))
        StartFixedCellEdit(ACol, ARow, false);
}

void TZirOvararIzazInput::HandleColumnMoved(Integer FromIndex, Integer ToIndex) {
    // Translated before the core moves the column order, since afterwards the same displayed
    // indexes would name other columns.
    const auto [RealFrom, RealTo] = RealColumnsOfMove(FromIndex, ToIndex);
    TColumnMoveTelling Telling(*this);
    // The platform grid has moved the widths and the current column with the
    // data; the core moves the cells, the column order and the sort column.
    TZirOvararIzazCore::ColumnMoved(FromIndex, ToIndex);
    if (EnhRowColMove()) FColMoveFlg = true;
    if (SortSettings()->IndexShow() && SortIndexes()->Count() > 0) {
        TSortIndexList* L = SortIndexes();
        // The sort list holds real columns, so its entries follow the real move: moving real
        // column 1 to 3 turns a sort on 2 into 1.
        for (Integer i = 0; i < L->Count(); ++i)
            L->SetSortColumns(i, FollowMove(L->SortColumns(i) & 0xFFFF, RealFrom, RealTo));
    }
    if (FloatingFooter()->Visible()) FloatingFooter()->Invalidate();
    auto* Other = dynamic_cast<TZirOvararIzazInput*>(SyncGrid()->Grid());
    if (Other && SyncGrid()->MoveColumn() && !FSyncedMove) {
        // The flag is set on the other grid, so that its own handler doesn't send the move back
        // here and loop.
        TFlagScope Synced(Other->FSyncedMove, true);
        Other->MoveColumn(FromIndex, ToIndex);
    }
    Telling.End();
}

void TZirOvararIzazInput::ColumnsArranged(const std::vector<Integer>& Order) {
    TZirOvararIzazCore::ColumnsArranged(Order);
    // Putting a layout back counts as a column move (see ArrangeColumn).
    FColMoveFlg = true;
    if (SortSettings()->IndexShow() && SortIndexes()->Count() > 0) {
        // The sort indexes name real columns.
        const std::vector<Integer> Places = permutation::NewPlaces(RealColumnArrangement(Order));
        TSortIndexList* L = SortIndexes();
        for (Integer i = 0; i < L->Count(); ++i)
            L->SetSortColumns(i, permutation::Follow(Places, L->SortColumns(i) & 0xFFFF));
    }
    if (FloatingFooter()->Visible()) FloatingFooter()->Invalidate();
}

// ColumnsArranged doesn't pass the new order to the synchronised grid, while single moves do. With
// column sync on, the columns must therefore be moved one by one.
bool TZirOvararIzazInput::CanArrangeColumnsAtOnce() const {
    const bool Synced = dynamic_cast<TZirOvararIzazInput*>(SyncGrid()->Grid()) && SyncGrid()->MoveColumn();
    return TZirOvararIzazCore::CanArrangeColumnsAtOnce() && !Synced;
}

void TZirOvararIzazInput::RowDropped(Integer FromIndex, Integer Target) {
    MoveRowsWithSelection(DroppedRowsLanding(FromIndex, Target));
}

// Works out which rows travel and where they land. A target outside the normal range gives a
// result with the dragged row as its own landing place, so nothing moves.
TZirOvararIzazInput::TRowsLanding TZirOvararIzazInput::DroppedRowsLanding(Integer FromIndex, Integer Target) {
    if (Target < FixedRows() || Target >= RowCount()) return TRowsLanding{FromIndex, FromIndex, 0, FromIndex};
    const TGridRect S = Selection();
    Integer First = FromIndex, Last = FromIndex;
    Integer Top = std::min(S.Top, S.Bottom), Bottom = std::max(S.Top, S.Bottom);
    // The whole selection travels just when the dragged row lies inside it and it spans several
    // rows. With rows 3 to 5 selected, dragging row 4 takes 3 to 5, dragging row 7 takes 7 alone.
    // The ends are then pulled in to normal rows.
    if (Top < Bottom && FromIndex >= Top && FromIndex <= Bottom && NarrowToNormalRows(Top, Bottom)) {
        First = NormalRowInView(Top, 1);
        Last = NormalRowInView(Bottom, -1);
    }
    if (First < 0 || First > Last) return TRowsLanding{FromIndex, FromIndex, 0, FromIndex};
    return RowsLandingOnto(First, Last, Target);
}

void TZirOvararIzazInput::HandleRowMoved(Integer FromIndex, Integer ToIndex) {
    // With a floating footer over the fixed last row, a move onto that row is ignored: no core
    // step, event or synchronised move follows.
    if (FloatingFooter()->Visible() && FloatingFooter()->FooterStyle() == fsFixedLastRow &&
        ToIndex == RowCount() - 1)
        return;
    {
        // The event is unhooked while the core does its part, so that it fires once, after
        // FColMoveFlg is set. It is hooked up again even if the core throws.
        auto Saved = OnRowMoved;
        OnRowMoved = nullptr;
        try {
            TZirOvararIzazCore::RowMoved(FromIndex, ToIndex);
        } catch (...) {
            OnRowMoved = Saved;
            throw;
        }
        OnRowMoved = Saved;
    }
    if (EnhRowColMove()) FColMoveFlg = true;
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
    auto* Other = dynamic_cast<TZirOvararIzazInput*>(SyncGrid()->Grid());
    if (Other && SyncGrid()->MoveRow() && !FSyncedMove) {
        // As with columns, the mark on the other grid stops the move from coming back.
        TFlagScope Synced(Other->FSyncedMove, true);
        Other->MoveRow(FromIndex, ToIndex);
    }
}
