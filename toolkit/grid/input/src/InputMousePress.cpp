// The left button's press: the click targets of a cell tested in their
// fixed order (resize handle, touch scrolling, cell selector, fixed borders
// and fixed cells, spin halves, node glyphs, radio lists, ratings, buttons,
// links and form controls, select-all, row and column selection, check
// boxes, edit buttons, direct editing), the platform grid's own handling
// for a press that none of them takes, and the radio list's item choice.

#include "grid/ZirOvararIzazInput.h"
#include "gridbase/MarkupControls.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/RarEvad.h"
#include "os/Shell.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "windowing/Input.h"
#include "windowing/Timers.h"

#include "InputMouseShared.h"
#include "InputMouseTrack.h"

#include <algorithm>
#include <cmath>

using namespace winapi;

using grid_mouse::InRect;
using grid_mouse::IsKeyHeld;

namespace {

// The two corners may come in either order, and the edges count as inside: {Left 5, Top 2, Right
// 3, Bottom 4} contains column 4, row 3. A selection stretched to the left or upwards therefore
// needs no normalising first.
bool InGridRect(const TGridRect& G, Integer ACol, Integer ARow) {
    return ACol >= std::min(G.Left, G.Right) && ACol <= std::max(G.Left, G.Right) &&
           ARow >= std::min(G.Top, G.Bottom) && ARow <= std::max(G.Top, G.Bottom);
}

// Puts the corners in order, so that loops and assignments can rely on Left <= Right and Top <=
// Bottom: (4, 7, 2, 3) becomes Left 2, Top 3, Right 4, Bottom 7.
TGridRect Normalised(Integer Col1, Integer Row1, Integer Col2, Integer Row2) {
    return TGridRect{std::min(Col1, Col2), std::min(Row1, Row2), std::max(Col1, Col2), std::max(Row1, Row2)};
}

// Only web and mail addresses are handed to the desktop's opener; a link
// to a file, a path or a program is never run from cell text.
bool IsWebOrMailLink(const String& Anchor) {
    // Upper-casing makes the scheme test independent of case. The scheme must open the text; one
    // further inside does not count.
    const String U = UpperCase(Anchor);
    return U.starts_with(u"HTTP://") || U.starts_with(u"HTTPS://") || U.starts_with(u"MAILTO:");
}

} // namespace

// Asks for the keys themselves instead of decoding the message's key flags, because a button
// message carries flags for Ctrl and Shift but none for Alt.
TShiftState TZirOvararIzazInput::HeldModifiers() {
    TShiftState Shift;
    if (IsKeyHeld(VK_CONTROL)) Shift.Include(ssCtrl);
    if (IsKeyHeld(VK_SHIFT)) Shift.Include(ssShift);
    if (IsKeyHeld(VK_MENU)) Shift.Include(ssAlt);
    return Shift;
}

// Puts the grid into its selecting state with FMouseResize set, keeping the present selection in
// FDropSelection and its texts in FSmartFillCopy. Standard tells whether the platform grid sees
// the press too; both callers pass false while goEditing is on.
void TZirOvararIzazInput::StartSelectionResize(TMessage& Message, Integer X, Integer Y, bool Standard) {
    SetGridState(gsSelecting);
    FDropSelection = Selection();
    // The copy for the smart fill stays inside the grid: what the user put
    // on the system clipboard is left alone.
    FSmartFillCopy.clear();
    // The loops below count upwards, so a selection stored back to front would copy nothing
    // without this.
    const TGridRect S = Normalised(FDropSelection.Left, FDropSelection.Top, FDropSelection.Right,
                                   FDropSelection.Bottom);
    for (Integer r = S.Top; r <= S.Bottom; ++r) {
        std::vector<String> Line;
        // The selection counts displayed columns while Cells wants the data column, hence
        // RealColIndex. Columns 2 to 4 of rows 5 and 6 give two lines of three texts each.
        for (Integer c = S.Left; c <= S.Right; ++c) Line.push_back(Cells(RealColIndex(c), r));
        FSmartFillCopy.push_back(std::move(Line));
    }
    FMouseResize = true;
    // The platform handling may move the current cell and collapse the selection to the pressed
    // cell. Selection, column and row are therefore noted before it and put back after it, with
    // FForceSel raised for those calls.
    const TGridRect Sel = Selection();
    const Integer C = Col(), R = Row();
    if (Standard) StandardMouseHandling(Message);
    {
        TFlagScope Forced(FForceSel, true);
        SetSelection(Sel);
        SetCol(C);
        SetRow(R);
    }
    // Runs the move handling once at the press point. It has to come last, after FMouseResize is
    // set and the selection is restored.
    MouseMove(TShiftState(), X, Y);
}

// Finds the link or form control under a point by running the markup renderer in hit-test mode on
// the cell's text rectangle. The result is true just when an anchor was hit. The output strings
// stay untouched if there is no canvas or the renderer fails. CtrlType comes back in upper case,
// which the comparisons in PressOnAnchor depend on.
bool TZirOvararIzazInput::AnchorAt(Integer ACol, Integer ARow, Integer X, Integer Y, String& Anchor,
                                   String& CtrlID, String& CtrlType, String& CtrlValue, String* Title) {
    const Integer RealCol = RealColIndex(ACol);
    TRect R = CellRect(ACol, ARow);
    // The rectangle has to match the one the text is drawn in, or hits would land beside the
    // links. With an offset of 2, a cell from 100 to 180 is tested from 103 to 178.
    R.Right -= XYOffset().X;
    R.Left += XYOffset().X + 1;
    R.Top += XYOffset().Y + 1;
    // A check box pushes the text to the right by its scaled size: 14 pixels at a scale of 1.5
    // move the left edge by 21.
    if (HasCheckBox(RealCol, ARow)) R.Left += RoundToInt(ControlLook()->CheckSize() * DPIScale());
    TMarkupDrawParams P;
    P.Canvas = Canvas();
    P.Text = GridCells(RealCol, ARow);
    P.Rect = R;
    P.Images = GetCellImageList(ACol, ARow);
    P.OwnerWindow = HandleAllocated() ? Handle() : nullptr;
    P.HitX = X;
    P.HitY = Y;
    P.HitTestOnly = true;
    TMarkupDrawResult Hit;
    if (!P.Canvas || !DrawMarkupOnCanvas(P, Hit)) return false;
    Anchor = Hit.Anchor;
    CtrlID = Hit.ControlID;
    CtrlType = UpperCase(Hit.ControlType);
    CtrlValue = Hit.ControlValue;
    if (Title) *Title = Hit.AnchorTitle;
    return !Anchor.empty();
}

// Prepares the disjunct row and column selections for the press. It runs twice on the way down:
// HandleWMLButtonDown calls it with FirstPass true, and PressOnCell calls it again with false. A
// result of false means that a Shift press has already gone through StandardMouseHandling, so the
// caller must stop or the message would be handled twice.
bool TZirOvararIzazInput::DisjunctPressBookkeeping(TMessage& Message, Integer ACol, Integer ARow,
                                                   const TGridRect& OldSelection, bool FirstPass) {
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    // The passes differ for fixed columns. With two fixed columns, column 1 fails the first pass's
    // test but meets the second's, which leaves out column 0 alone.
    const bool ColOk = FirstPass ? ACol >= FixedCols() : ACol != 0;
    if (MA.DisjunctRowSelect && ARow >= FixedRows() && (ColOk || (!MA.HotmailRowSelect && !MA.RowSelect))) {
        if (IsKeyHeld(VK_SHIFT)) {
            StandardMouseHandling(Message);
            // From the pressed cell to the old selection's top-left corner,
            // stored normalised so that Left <= Right and Top <= Bottom.
            if (FirstPass) SetSelection(Normalised(ACol, ARow, OldSelection.Left, OldSelection.Top));
            return false;
        }
        if (IsKeyHeld(VK_CONTROL) || MA.DisjunctRowSelectNoCtrl) {
            // With Ctrl, or where Ctrl is not required, no row changes here. The press just
            // records that the row was already selected.
            if (DisplayedRowSelect(ARow)) FDeselectState = true;
        } else {
            // A plain press starts a new selection and empties the row list; holding Alt keeps the
            // list.
            FMouseDownFlag = true;
            if (!IsKeyHeld(VK_MENU)) ClearRowSelectList();
        }
    }
    // The row is not tested, so a plain press on a cell of the body drops the column selection as
    // well.
    if (MA.DisjunctColSelect && ACol >= FixedCols()) {
        if (IsKeyHeld(VK_CONTROL) || MA.DisjunctColSelectNoCtrl) {
            if (ColSelect(ACol)) FDeselectState = true;
        } else {
            FMouseDownFlag = true;
            ClearColSelect();
        }
    }
    return true;
}

// Works as a ladder: a target that takes the press returns, and what remains falls through to
// DisjunctPressBookkeeping, the link test and finally PressOnCell. The order decides which target
// wins where two overlap, so moving a block changes behaviour. Up to the merged-area step ACol and
// ARow are the cell under the mouse; after it they are the base cell of its merge.
void TZirOvararIzazInput::HandleWMLButtonDown(TMessage& Message) {
    Integer X = GET_X_LPARAM(Message.LParam);
    Integer Y = GET_Y_LPARAM(Message.LParam);
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    const bool Designing = ComponentState().Contains(csDesigning);

    // Set-up.
    FDoOnClick = FMouseDownMove = FMouseKeepDown = true;
    // Cleared here and set again further down, so a press that ends in the resize handle or in
    // touch scrolling leaves it false.
    FMouseTrack->HoldLeftCol = false;
    FSpinUpClick = FSpinDnClick = FAnchorClick = false;
    bool RangeEditOff = false;
    Integer ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    // Every modifier that is down.
    const TShiftState Shift = HeldModifiers();
    // Direct editing is limited to grids on a form of style fsNormal. Without a TForm as parent
    // the value stays true.
    bool DirectAllowed = true;
    if (auto* F = dynamic_cast<TForm*>(LookupParentForm(this))) DirectAllowed = F->FormStyle() == fsNormal;
    const TGridRect OldSelection = Selection();
    FOrigSelection = OldSelection;
    // In disjunct row mode a current row that is not in the row list does not count as an original
    // selection, and four times -1 says so. The range test stands first, so that
    // DisplayedRowSelect is not asked about a row outside the grid.
    if (MA.DisjunctRowSelect && OldSelection.Top >= 0 && OldSelection.Top < RowCount() &&
        !DisplayedRowSelect(OldSelection.Top))
        FOrigSelection = TGridRect{-1, -1, -1, -1};

    // The selection's resize handle.
    if (SelectionResizer() && SelectionRectangle() && ACol >= 0 && ARow >= 0) {
        const TGridRect S = Selection();
        const TRect R = CellRect(S.Right, S.Bottom);
        // The handle is a square of 6 scaled pixels in the selection's last cell, at the bottom
        // right, or at the bottom left when reading from right to left. At scale 1 and a corner at
        // (200, 80) it covers 194 to 200 by 74 to 80.
        const Integer Side = RoundToInt(6 * DPIScale());
        const TRect Zone = BiDiMode() == bdLeftToRight ? TRect(R.Right - Side, R.Bottom - Side, R.Right, R.Bottom)
                                                       : TRect(R.Left, R.Bottom - Side, R.Left + Side, R.Bottom);
        if (InRect(Zone, X, Y)) {
            StartSelectionResize(Message, X, Y,
                                 !(Options().Contains(goEditing) || MA.RangeSelectAndEdit));
            Message.Result = 1;
            return;
        }
    }

    // Touch scrolling.
    if (MA.TouchScroll && !FEditMode && !(ACol == Col() && ARow == Row()) && ARow >= FixedRows() &&
        ACol >= FixedCols() && !Shift.Contains(ssShift)) {
        // Reached for a body cell other than the current one, with no editor open and Shift up. A
        // press on the current cell passes on to the ordinary handling, where it can open the
        // editor.
        DoClickCell(ARow, ACol);
        // Time, point, top row and left column at the press form the starting values for the
        // scroll. They are taken before the row selection and the platform handling below can move
        // the view.
        FTimeStart = GetTickCount();
        FPtDown = TPoint(X, Y);
        FTopDown = TopRow();
        FLeftRight = LeftCol();
        FScrollStart = true;
        FScrollSteps = 0;
        if (Options().Contains(goRowSelect)) {
            if (Shift.Contains(ssCtrl)) {
                // In row-select mode Ctrl toggles the pressed row and leaves the others; without
                // Ctrl the old rows are dropped and the pressed row becomes current.
                SetDisplayedRowSelect(ARow, !DisplayedRowSelect(ARow));
            } else {
                ClearRowSelect();
                SetRow(ARow);
            }
        }
        StandardMouseHandling(Message);
        // With the mouse captured, the moves and the release still reach the grid when the finger
        // leaves its area.
        SetMouseCapture(true);
        Message.Result = 1;
        return;
    }

    // Common preparation.
    if (Options().Contains(goEditing) && MA.RangeSelectAndEdit && !InGridRect(Selection(), ACol, ARow))
        SetOptions(WithOption(Options(), goEditing, false));
    SearchInc.clear();
    // Clears what an earlier press may have left; -1 stands for no cell.
    FMoveColInd = FMoveRowInd = -1;
    FSelectionClick = false;
    FPushedCellButton = TPoint(-1, -1);
    // The scroll position is noted before event handlers or the platform grid can change it.
    // PressOnCell compares with it and goes back to it.
    const Integer LeftColAtPress = LeftCol();
    const Integer TopRowAtPress = TopRow();
    FPressTopRow = TopRowAtPress;
    FPressLeftCol = LeftColAtPress;
    FMouseTrack->HoldLeftCol = Options().Contains(goRowSelect) && Navigation()->Settings().KeepHorizScroll;

    bool Allow = true;
    // The handler is asked after the resize handle and touch scrolling have had their turn, and it
    // receives the row before the column. A refusal ends the press at once.
    if (OnCanClickCell) OnCanClickCell(this, ARow, ACol, Allow);
    if (!Allow) return;

    // Keeps the cell really under the mouse, because ACol and ARow are replaced by the merge's
    // base cell further down. The link handling reports this cell.
    const Integer PressCol = ACol, PressRow = ARow;
    if (FCellSelectorMode) {
        CellSelectorClick(ACol, ARow);
        return;
    }
    if (FMouseSelectMode == msResize) {
        // A second way into the resize: the mouse mode already says so, and the handle's rectangle
        // is not tested again.
        StartSelectionResize(Message, X, Y, !Options().Contains(goEditing));
        return;
    }

    // A press without Ctrl starts afresh and drops the separately selected cells. Ctrl keeps them,
    // and so does a press on a fixed cell.
    if (MA.DisjunctCellSelect && !Shift.Contains(ssCtrl) && !IsFixed(ACol, ARow) && FSelectedCells) {
        FSelectedCells->Clear();
        Invalidate();
    }
    // Looks a few pixels to the left and above, so a press just past a border finds the cell that
    // the border belongs to. If column 1 ends at 100, a press at 103 is looked up at 98 and gives
    // column 1. Row 0 and column 0 have no neighbour on that side, so that shift is left out for
    // them.
    if (ARow != 0 && ACol != 0)
        MouseToCell(X - 5, Y - 4, FColClicked, FRowClicked);
    else if (ARow != 0)
        MouseToCell(X, Y - 4, FColClicked, FRowClicked);
    else
        MouseToCell(X - 5, Y, FColClicked, FRowClicked);
    if (FColClicked >= 0 && FRowClicked >= 0) {
        // The sizes at the press. The lookup above can give -1, for which there is no width or
        // height.
        FColClickedSize = ColWidths(FColClicked);
        FRowClickedSize = RowHeights(FRowClicked);
    }
    FClickPos = TPoint(X, Y);
    // The pressed cell before the merge is resolved; PressOnCell reads it at its end to choose the
    // cell to edit.
    FMouseDownPt = TPoint(ACol, ARow);
    const bool InFixedArea = ACol >= 0 && ARow >= 0 && (ARow < FixedRows() || ACol < FixedCols());

    // Outside the cells.
    if (ACol == -1 || ARow == -1) {
        HideInplaceEdit();
        // A grid that may consist of fixed rows alone gives the press to the platform handling
        // just when body rows exist. With one row, and that one fixed, the mouse-down event is all
        // that happens.
        if (FixedRowAlways()) {
            FireMouseDown(mbLeft, Shift, X, Y);
            if (Enabled() && RowCount() > FixedRows()) StandardMouseHandling(Message);
        } else {
            StandardMouseHandling(Message);
        }
        return;
    }

    // A merged area is pressed at its base cell.
    {
        // From here on ACol and ARow name the base cell: in a merge starting at column 2, row 3, a
        // press on column 3, row 4 counts as column 2, row 3. CellR is measured after this.
        const TPoint Base = ShownBaseCell(ACol, ARow);
        ACol = Base.X;
        ARow = Base.Y;
    }
    const TRect CellR = CellRect(ACol, ARow);
    // When every column is fixed there is no body cell for the press to select.
    if (FixedColAlways() && ACol == 0 && ColCount() == FixedCols()) return;
    if (MA.CaretPositioning) FLButFlg = true;

    // Fixed areas.
    bool IsNodeRow = IsNode(ARow);
    bool FixedByEvent = false;
    if (FSizeFixed) {
        FSizingFixed = true;
        FSizeFixedX = X;
        // Finds the border being dragged by adding up widths from the left, plus 1 for each grid
        // line. With widths 20 and 64 the borders are tested at 20 and 85, so X = 86 picks column
        // 1. A border matches within 2 pixels; without a match the stored column stays as it was.
        Integer S = 0;
        for (Integer i = 0; i < FixedCols(); ++i) {
            if (std::abs(S + ColWidths(i) - X) < 3 && !Designing) FSizingFixedCol = i;
            S += ColWidths(i) + 1;
        }
    } else if (FSizeFixedR) {
        FSizingFixedR = true;
        FSizeFixedY = Y;
        Integer S = 0;
        for (Integer i = 0; i < FixedRows(); ++i) {
            if (std::abs(S + RowHeights(i) - Y) < 3 && !Designing) FSizingFixedRow = i;
            S += RowHeights(i) + 1;
        }
    } else {
        const bool CountsFixed = IsFixed(ACol, ARow);
        if (InFixedArea || CountsFixed) HideInplaceEdit();
        // True for a cell outside the leading fixed rows and columns that IsFixed reports as fixed
        // all the same. PressOnCell ends early for such a cell.
        FixedByEvent = CountsFixed && !InFixedArea;
        if ((InFixedArea || FixedByEvent) && FixedAsButtons() && Options().Contains(goFixedVertLine) &&
            Options().Contains(goFixedHorzLine) && Ctl3D() && !(IsNodeRow && IsInNodeButton(ARow, X))) {
            // Shows the fixed cell pressed down and remembers it. A press on a node glyph is
            // excluded by the test above, and clearing IsNodeRow keeps the node branches below out
            // of this press.
            FPushedFixedCell = CellRect(ACol, ARow);
            FPushedCellButton = TPoint(ACol, ARow);
            FFixedCellPushed = true;
            RepaintCell(ACol, ARow);
            IsNodeRow = false;
        }
    }

    // Dragging selected rows: the drag starts once the mouse moved past 8 pixels.
    if (MA.DisjunctRowSelect && MA.DisjunctRowSelectDrag && DisplayedRowSelect(ARow) &&
        !(IsNodeRow && ACol == 0)) {
        // StandardMouseHandling is not called on this path, so the mouse-down event is raised here
        // before the drag begins.
        FireMouseDown(mbLeft, Shift, X, Y);
        BeginDrag(false, 8);
        return;
    }

    // Two column numbers run side by side from here: RealCol for contents and properties stored
    // with the data, ACol for positions, selection and painting. They differ as soon as columns
    // are hidden, so passing the wrong one reaches another column.
    const Integer RealCol = RealColIndex(ACol);
    if (!Designing) {
        // The halves of an always-visible spin button.
        if (ControlLook()->SpinButtonsAlwaysVisible() && DoHasSpinEdit(ACol, ARow, edNone) && X > CellR.Right - 18) {
            // The button takes the last 18 pixels of the cell. In a cell from 40 to 60, Y = 51 is
            // the lower half and Y = 50 still the upper. The flag is all that is set; the press
            // goes on, so the cell can become current.
            if (Y > CellR.Top + (CellR.Bottom - CellR.Top) / 2)
                FSpinDnClick = true;
            else
                FSpinUpClick = true;
        }
        // Node glyphs.
        if (ARow < FixedRows() && CellNode()->NodeColumn() == ACol && IsNodeRow && IsInNodeButton(ARow, X) &&
            MA.NodeAllExpandContract) {
            if (TCellGraphic* G = GetCellGraphic(CellNode()->NodeColumn(), ARow)) {
                // The header glyph's flag chooses the action and is then flipped, so successive
                // presses alternate between expanding and contracting everything.
                if (G->CellBoolean())
                    ExpandAll();
                else
                    ContractAll();
                G->SetCellBoolean(!G->CellBoolean());
            }
        }
        if (ARow >= FixedRows() && CellNode()->NodeColumn() == ACol && IsNodeRow && IsInNodeButton(ARow, X)) {
            FireMouseDown(mbLeft, Shift, X, Y);
            DoClickCell(ARow, ACol);
            // Taken before the node changes: expanding or contracting shifts the displayed rows,
            // and the event raised afterwards must still name the same data row.
            const Integer RealRow = RealRowIndex(ARow);
            bool Go = true;
            // The node object's flag is set while the node is contracted.
            if (GetNodeState(ARow)) {
                // The Before events can veto through Go, in which case neither the change nor the
                // second event follows. Without a handler Go stays true.
                if (OnBeforeExpandNode) OnBeforeExpandNode(this, ARow, RealRow, Go);
                if (Go) {
                    ExpandNode(RealRow);
                    if (OnExpandNode) OnExpandNode(this, ARow, RealRow);
                }
            } else {
                if (OnBeforeContractNode) OnBeforeContractNode(this, ARow, RealRow, Go);
                if (Go) {
                    ContractNode(RealRow);
                    if (OnContractNode) OnContractNode(this, ARow, RealRow);
                }
            }
            if (MA.MoveRowOnNodeClick) SetRow(ARow);
            return;
        }
        // Radio lists.
        if (IsRadio(RealCol, ARow) && (IsEditable(RealCol, ARow) || ControlLook()->RadioAlwaysActive())) {
            HideInplaceEdit();
            // The list measures its items from the cell's own corner, so the position is made
            // relative: X = 130 in a cell starting at 100 is passed as 30.
            SelectRadioItemAt(RealCol, ARow, X - CellR.Left, Y - CellR.Top);
            if (CanFocus()) SetFocus();
            return;
        }
        // Column 0 of a node grid.
        if (ACol == 0 && ARow >= FixedRows() && NumNodes() > 0 && !MA.RowSelect &&
            !Options().Contains(goRowSizing) && !HasButton(RealCol, ARow) && !HasRating(RealCol, ARow)) {
            // In column 0 of a node grid a press reports the mouse-down and the click and stops
            // there; the platform handling does not see it. Cells with a button or a rating are
            // left to their branches below.
            FireMouseDown(mbLeft, Shift, X, Y);
            DoClickCell(ARow, ACol);
            return;
        }
        // A press on a selected cell of an OLE drag source.
        if ((IsSelected(ACol, ARow) || (ARow < FixedRows() && !EnhRowColMove())) && !HasButton(RealCol, ARow) &&
            !HasCheckBox(RealCol, ARow) && DragDropSettings()->OleDropSource() &&
            !((MA.ColSelect || MA.AllSelect) && ARow < FixedRows())) {
            // With column sizing on, 3 pixels at either side stay free for dragging the border: in
            // a cell from 100 to 160, X from 104 to 156 counts.
            if (ACol >= FixedCols() &&
                ((X > CellR.Left + 3 && X < CellR.Right - 3) || !Options().Contains(goColSizing))) {
                if (CanFocus()) SetFocus();
                FireMouseDown(mbLeft, Shift, X, Y);
                FSelectionClick = true;
                // Ending here keeps the selection intact for a drag. With editing on, the press
                // continues, so that the cell can still open its editor.
                if (!Options().Contains(goEditing)) {
                    DoClickCell(ARow, ACol);
                    return;
                }
            }
        }
    }

    // Ratings: half a star per 9 pixels.
    if (HasRating(RealCol, ARow) && IsEditable(RealCol, ARow)) {
        HideInplaceEdit();
        // At 27 pixels from the left edge 27 / 9 = 3 half stars, a value of 1.5. The first 9
        // pixels give 0, which lets the user clear a rating.
        Double Value = std::trunc(Double(X - CellR.Left) / 9) / 2;
        if (DoRatingChange(RealCol, ARow, Value)) {
            SetFloats(RealCol, ARow, Value);
            RepaintCell(ACol, ARow);
        }
        return;
    }
    // Cell buttons.
    if (HasButton(RealCol, ARow)) {
        HideInplaceEdit();
        if (!IsFixed(ACol, ARow)) {
            // AllowSelectCell runs with FForceSel raised for this block. Fixed cells skip it, as
            // they do not become the current cell.
            TFlagScope Forced(FForceSel, true);
            AllowSelectCell(ACol, ARow);
        }
        // The press belongs to the button just within its graphic. The capture lets the grid see
        // the release even if the mouse has left the button by then.
        if (InRect(GetCellGraphicRect(ACol, ARow), X, Y)) {
            PushButton(ACol, ARow, true);
            FPushedCellButton = TPoint(ACol, ARow);
            SetMouseCapture(true);
            DoClickCell(ARow, ACol);
            return;
        }
        // Beside the button, a double-buffered grid moves the selection to the cell itself. With
        // editing on the press ends there; otherwise it continues like one on a plain cell.
        if (DoubleBuffered() && !MA.DisjunctRowSelect) {
            bool Ignored = true;
            DoCellChanging(Row(), Col(), ARow, ACol, Ignored);
            SetSelection(TGridRect{ACol, ARow, ACol, ARow});
            if (CanFocus()) SetFocus();
            if (Options().Contains(goEditing)) return;
        }
    }
    // Expand buttons.
    if (HasExpand(RealCol, ARow)) {
        HideInplaceEdit();
        if (!IsFixed(ACol, ARow)) {
            TFlagScope Forced(FForceSel, true);
            AllowSelectCell(ACol, ARow);
        }
        // Unlike the cell button above, an expand cell takes the press in its whole area; the
        // position just decides whether the button goes down.
        if (InRect(GetExpandRect(ACol, ARow), X, Y)) {
            PushButton(ACol, ARow, true);
            FPushedCellButton = TPoint(ACol, ARow);
            DoClickCell(ARow, ACol);
            SetMouseCapture(true);
        }
        return;
    }

    const bool HasCombo = ACol >= FixedCols() && ARow >= FixedRows() && ControlLook()->DropDownAlwaysVisible() &&
                          DoHasComboBox(RealCol, ARow, edNone);
    if (IsMergedCell(ACol, ARow) && !IsFixed(ACol, ARow) && !OnMouseDown && !HasCombo) {
        // The platform grid selects the base cell of the merged area.
        X = CellR.Left + 2;
        Y = CellR.Top + 2;
        // The message is rewritten along with X and Y, because StandardMouseHandling gets its
        // position from the message. An assigned OnMouseDown rules this out, as it would be told a
        // point where the mouse is not.
        Message.LParam = MAKELPARAM(X, Y);
    }
    // The calls below index cells directly, so a position beyond the counts is left to the
    // platform grid.
    if (ACol >= ColCount() || ARow >= RowCount() || ACol < 0 || ARow < 0) {
        StandardMouseHandling(Message);
        return;
    }

    // Selection bookkeeping and links.
    if (FColClicked >= 0 && FRowClicked >= 0) {
        const TRect R = CellRect(FColClicked, FRowClicked);
        // Distance of the press from the lower right corner of the cell found above: negative
        // inside it, positive past its border. With a right edge at 100, X = 97 gives -3 and X =
        // 103 gives 3.
        FClickPosD = TPoint(FClickPos.X - R.Right, FClickPos.Y - R.Bottom);
    } else {
        FClickPosD = FClickPos;
    }
    // PressOnCell hands the press to the platform grid just while this flag is false, so a
    // selection hidden earlier must not block it.
    if (FSelHidden) FSelHidden = false;
    if (!DisjunctPressBookkeeping(Message, ACol, ARow, OldSelection, true)) return;

    const String Text = GridCells(RealCol, ARow);
    const bool IsHTML = GetCellTextKind(Text, EnableHTML()) == ctHTML;
    if (URLShow() || IsHTML) {
        String Anchor, CtrlID, CtrlType, CtrlValue;
        if (!IsHTML) {
            // In a plain cell the whole text is the link, so a press anywhere in the cell follows
            // it. In a markup cell the point itself has to hit an anchor.
            if (IsURLText(Text)) Anchor = Text;
        } else {
            AnchorAt(ACol, ARow, X, Y, Anchor, CtrlID, CtrlType, CtrlValue);
        }
        if (!Anchor.empty()) {
            // Position arguments are the cell under the mouse, while RealCol belongs to the base
            // cell, where the text was read.
            PressOnAnchor(PressCol, PressRow, RealCol, Anchor, CtrlID, CtrlType, CtrlValue);
            return;
        }
        // A press beside the form controls of a markup cell selects the cell without opening a
        // text editor over them. In the row-select modes the press goes on, so that the row can be
        // selected.
        if (IsHTML && HasMarkupControl(Text)) {
            DoClickCell(PressRow, PressCol);
            HideInplaceEdit();
            SetSelection(TGridRect{ACol, ARow, ACol, ARow});
            if (!Options().Contains(goRowSelect) && !MA.RowSelect) return;
        }
    }
    PressOnCell(Message, ACol, ARow, X, Y, Shift, OldSelection, FixedByEvent, DirectAllowed, RangeEditOff);
}

// Serves form controls and links, which both arrive with a non-empty Anchor. A control with an ID
// in an editable cell does its work, raises OnControlClick and ends without navigation. Everything
// else, including a control in a cell that may not be edited, raises OnAnchorClick, whose handler
// can clear AutoHandle to keep the link from being followed.
void TZirOvararIzazInput::PressOnAnchor(Integer ACol, Integer ARow, Integer RealCol, const String& Anchor,
                                        const String& CtrlID, const String& CtrlType, const String& CtrlValue) {
    bool AutoHandle = true;
    // FEditDisable counts like goEditing here. DoCanEditCell, which can overrule the value, is
    // asked for controls alone.
    bool CanEditCell = (Options().Contains(goEditing) || FEditDisable) && !ReadOnly(ACol, ARow);
    FCtrlDownId = CtrlID;
    FAnchorClick = true;
    if (!CtrlID.empty()) DoCanEditCell(ACol, ARow, CanEditCell);
    if (!CtrlID.empty() && CanEditCell) {
        String Text = GridCells(RealCol, ARow);
        if (CtrlType == u"BUTTON") {
            FCtrlXY = TPoint(RealCol, ARow);
            FCtrlDown = true;
            RepaintCell(ACol, ARow);
        } else if (CtrlType == u"CHECK") {
            String Value;
            // The state lives in the cell's markup, so it is read from the text, inverted and the
            // whole text stored again. A value other than TRUE, in whatever case, counts as off
            // and becomes TRUE.
            GetMarkupControlValue(Text, CtrlID, Value);
            SetMarkupControlValue(Text, CtrlID, UpperCase(Value) == u"TRUE" ? u"FALSE" : u"TRUE");
            SetCells(RealCol, ARow, Text);
        } else if (CtrlType == u"RADIO") {
            // Clearing comes first; in the opposite order it would wipe out the choice just made.
            Text = ClearMarkupRadios(Text);
            SetMarkupControlValue(Text, CtrlID, u"TRUE");
            SetCells(RealCol, ARow, Text);
        } else if (CtrlType == u"EDIT" || CtrlType == u"PASSWORD" || CtrlType == u"MASK" || CtrlType == u"COMBO") {
            String Type;
            const TRect R = MarkupControlRect(ACol, ARow, CtrlID, Type);
            StartControlEdit(Text, CtrlType, ARow, RealCol, ACol, R, CtrlValue, CtrlID);
        }
        String Value = CtrlValue;
        // Read again from the grid, because the branches above may have rewritten the text: a
        // check box that held TRUE reports FALSE to the handler.
        GetMarkupControlValue(GridCells(RealCol, ARow), CtrlID, Value);
        if (OnControlClick) OnControlClick(this, ARow, ACol, CtrlID, CtrlType, Value);
        AutoHandle = false;
    } else {
        if (OnAnchorClick) OnAnchorClick(this, ARow, ACol, Anchor, AutoHandle);
    }
    if (!AutoHandle) return;
    const String Upper = UpperCase(Anchor);
    // The search runs on the upper-cased copy, but the reference is cut from the original text at
    // the same position, so UpperCase has to keep the length. The 7 skips the prefix itself.
    const auto At = Upper.find(u"CELL://");
    if (At == String::npos) {
        if (IsWebOrMailLink(Anchor)) os::ShellOpen(Anchor);
        return;
    }
    TPoint P;
    // A reference that cannot be parsed or lies outside the grid leaves view and current cell as
    // they are.
    if (ParseRCReference(Anchor.substr(At + 7), P) && P.X >= 0 && P.Y >= 0 && P.X < ColCount() &&
        P.Y < RowCount()) {
        // Scrolled to the middle first: once current, the cell would count
        // as shown already.
        ScrollInView(P.X, P.Y, spMiddle);
        SetRow(P.Y);
        SetCol(P.X);
    }
}

// Takes over for a press that hit no earlier target. ACol and ARow must be a valid base cell, and
// FPressLeftCol and FPressTopRow must already be set. The select-all, row and column branches do
// not return, so a header press still reaches the platform handling and the click further down;
// check boxes, the edit button and refused edits end the press on the way.
void TZirOvararIzazInput::PressOnCell(TMessage& Message, Integer ACol, Integer ARow, Integer X, Integer Y,
                                      TShiftState Shift, const TGridRect& OldSelection, bool FixedByEvent,
                                      bool DirectAllowed, bool RangeEditOff) {
    const TMouseActionsSettings& MA = MouseActions()->Settings();
    const Integer RealCol = RealColIndex(ACol);
    const TRect CellR = CellRect(ACol, ARow);
    const Integer LeftColAtPress = FPressLeftCol, TopRowAtPress = FPressTopRow;

    if (!DisjunctPressBookkeeping(Message, ACol, ARow, OldSelection, false)) return;
    FMoveCell = -1;

    // Select all from the fixed corner.
    if ((ACol == 0 || (ACol < FixedCols() && MA.AllSelectAllFixedColumns)) && ARow < FixedRows() &&
        MA.AllSelect && (Options().Contains(goRangeSelect) || MA.DisjunctRowSelect) && FMouseSelectMode == msAll) {
        const Integer OldTop = Selection().Top, OldLeft = Selection().Left;
        if (CanFocus()) SetFocus();
        ExportNotification(esExportStart, -1);
        ExportNotification(esExportNewRow, RowCount() - 1);
        ExportNotification(esExportFail, -1);
        HideSelection();
        // With one fixed row and column, 6 columns and 11 rows this is {1, 1, 5, 10}.
        TGridRect NewSel{FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1};
        SelectionChanging(NewSel);
        SetSelection(NewSel);
        // The row list stops before the footers, while the rectangle above runs to the last row:
        // with 11 rows, one fixed row and 2 footers, rows 1 to 8 are marked.
        if (MA.DisjunctRowSelect)
            for (Integer r = FixedRows(); r <= RowCount() - FixedFooters() - 1; ++r)
                SetDisplayedRowSelect(r, true);
        // The platform handling below is skipped while this flag is set, so it is cleared after
        // the selection was hidden for the change.
        FSelHidden = false;
        DoExit();
        if (ActiveCellShow()) RepaintActiveHeaders(OldLeft, OldTop, ACol, ARow);
    }
    // A row from a fixed column.
    if (ACol < FixedCols() && ARow >= FixedRows() && MA.RowSelect && FMouseSelectMode == msRow) {
        const Integer OldTop = Selection().Top, OldLeft = Selection().Left;
        if (FEditMode && CanFocus()) SetFocus();
        // Ctrl toggles this one row and leaves the rest of the list and the selection rectangle
        // alone.
        if (MA.DisjunctRowSelect && Shift.Contains(ssCtrl)) {
            SetDisplayedRowSelect(ARow, !DisplayedRowSelect(ARow));
        } else {
            if (MA.DisjunctRowSelect) ClearRowSelectList();
            HideSelection();
            if (MA.DisjunctCellSelect && FSelectedCells) FSelectedCells->Clear();
            if (Shift.Contains(ssShift)) {
                // Extends from the top row of the old selection, not from its nearer end: with
                // rows 5 to 8 selected, a press on row 2 gives rows 2 to 5.
                SetSelection(Normalised(FixedCols(), ARow, ColCount() - 1, OldTop));
            } else {
                bool Allow = true;
                // Asked just when the row really changes; a refusal keeps the old rectangle.
                if (Row() != ARow && OnRowChanging) OnRowChanging(this, OldTop, ARow, Allow);
                if (Allow) {
                    SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
                    if (MA.DisjunctRowSelect) SelectionToRowSelect(false);
                }
            }
            FSelHidden = false;
            DoExit();
            // Starting point for extending the selection. It holds a row here and a column in the
            // branch for columns.
            FMouseSelectStart = ARow;
        }
        if (ActiveCellShow()) RepaintActiveHeaders(OldLeft, OldTop, ACol, ARow);
        if (!RowIndicator()->Empty()) RepaintCol(0);
    }
    // A column from a fixed row.
    if (ACol >= FixedCols() && ARow < FixedRows() && MA.ColSelect && Options().Contains(goRangeSelect) &&
        FMouseSelectMode == msColumn) {
        const TGridRect Cur = Selection();
        const Integer OldTop = Cur.Top, OldLeft = Cur.Left;
        if (CanFocus()) SetFocus();
        HideSelection();
        if (MA.DisjunctCellSelect && FSelectedCells) FSelectedCells->Clear();
        // With columns 3 to 5 selected, Shift on column 2 gives 2 to 5, on column 7 gives 3 to 7,
        // and on column 4 shrinks the selection to 3 to 4.
        if (Shift.Contains(ssShift))
            SetSelection(ACol < Cur.Left ? TGridRect{ACol, FixedRows(), Cur.Right, RowCount() - 1}
                                         : TGridRect{OldLeft, FixedRows(), ACol, RowCount() - 1});
        else
            SetSelection(TGridRect{ACol, FixedRows(), ACol, RowCount() - 1});
        FSelHidden = false;
        DoExit();
        FMouseSelectStart = ACol;
        if (ActiveCellShow()) RepaintActiveHeaders(OldLeft, OldTop, ACol, ARow);
    }
    // FMoveCell is a column index after a press in the fixed rows and a row index after one in the
    // fixed columns. It stays -1 in the corner and in the body.
    if (ARow < FixedRows() && ACol >= FixedCols()) FMoveCell = ACol;
    if (ACol < FixedCols() && ARow >= FixedRows()) FMoveCell = ARow;
    FMoveOfs = TPoint(X - CellR.Left, Y - CellR.Top);

    // Check boxes and radio buttons.
    bool CanEdit = Options().Contains(goEditing) || MA.RangeSelectAndEdit || FEditDisable;
    DoCanEdit(RealCol, ARow, CanEdit);
    const bool IsRadioButton = HasRadioButton(RealCol, ARow);
    const bool AlwaysActive =
        IsRadioButton ? ControlLook()->RadioAlwaysActive() : ControlLook()->CheckAlwaysActive();
    const bool Inside = ACol < ColCount() && ARow < RowCount();
    if (Inside && (CanEdit || AlwaysActive || (ACol == 0 && MA.HotmailRowSelect)) &&
        (HasCheckBox(RealCol, ARow) || IsRadioButton)) {
        // As for every other cell, a refused value of an edit open on the
        // cell being left keeps its editor and its cell: nothing toggles.
        if ((ACol != Col() || ARow != Row()) && !IsFixed(ACol, ARow) && !ValidateEditBeforeMove()) {
            Message.Result = 1;
            return;
        }
        // Making the cell current can scroll a row-select grid sideways. Painting is held back
        // until the old left column is restored; the BeginUpdate must be matched by the EndUpdate
        // at the end of this block.
        const bool Keep = Options().Contains(goRowSelect) && Navigation()->Settings().KeepHorizScroll;
        if (Keep) BeginUpdate();
        // Turns editing back on if it was suspended, now that the press has reached a cell
        // control.
        if (FEditDisable) {
            SetOptions(WithOption(Options(), goEditing, true));
            FEditDisable = false;
        }
        HideInplaceEdit();
        if (CanFocus()) SetFocus();
        const Integer RealRow = RealRowIndex(ARow);
        bool Changed = true;
        // The toggle and the boxes a header box sets along its column are
        // one undo step.
        const TCheckStep Step(this);
        // Changed starts as true, so a press beside the box still makes the cell current below.
        // The click event and the header's check-all ask for InBox as well.
        const bool InBox = IsInCheckBox(RealCol, ARow, X, Y);
        if (InBox) {
            if (IsRadioButton) {
                DoToggleRadioButton(RealCol, ARow, true);
                if (OnRadioButtonClick) OnRadioButtonClick(this, RealCol, ARow);
            } else {
                // A header box with CheckAllCheck counts as changed even when its own toggle
                // reports nothing, since the column below it still has to follow.
                Changed = DoToggleCheckBox(RealCol, ARow, true) || (ARow < FixedRows() && MA.CheckAllCheck);
            }
        }
        if (Changed) {
            if (ShowModified()->Enabled()) {
                SetRowModified(ARow, true);
                RepaintCell(0, ARow);
            }
            if (ACol == 0 && MA.HotmailRowSelect) {
                // Here the box in column 0 stands for the row's selection: the press selects the
                // row's whole width and toggles the row in the list.
                SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
                SetDisplayedRowSelect(ARow, !DisplayedRowSelect(ARow));
                if (RealRow != ARow) RepaintCell(0, ARow);
                // If that took the current row out of the list, its highlight is hidden too,
                // unless Ctrl is held. The flag is cleared so that the next press is not blocked.
                if (ARow == Row() && !DisplayedRowSelect(ARow)) {
                    if (!Shift.Contains(ssCtrl)) HideSelection();
                    FSelHidden = false;
                }
            }
            bool State = false;
            // Read after the toggle, so the click event and the column loop below receive the new
            // state.
            GetCheckBoxState(RealCol, RealRow, State);
            // The pressed cell becomes current, under AlwaysEdit too (with it
            // suspended, so no editor opens on a control cell): a key typed
            // next belongs to this cell, never to the text cell left.
            if (ACol >= FixedCols() && ARow >= FixedRows()) {
                const TAlwaysEditPause Paused(*this);
                MoveColRow(ACol, ARow, true, true);
            }
            if (InBox) DoCheckBoxClick(ACol, ARow, State);
            if (HideFocusRect()) RepaintCell(ACol, ARow);
            if (ARow < FixedRows() && MA.CheckAllCheck && InBox) {
                if (MA.HotmailRowSelect) {
                    for (Integer r = FixedRows(); r < RowCount(); ++r)
                        SetDisplayedRowSelect(r, State);
                } else {
                    // Carries the header's state down the column, leaving out suppressed rows. The
                    // change event is raised once, for the header, after the loop.
                    for (Integer r = FixedRows(); r < RowCount(); ++r) {
                        const Integer R = HasDataCheckBox(RealCol, r) ? r : RealRowIndex(r);
                        if (!IsSuppressedRow(r)) SetCheckBoxAlong(RealCol, R, State);
                    }
                    if (OnCheckBoxChange) OnCheckBoxChange(this, RealCol, ARow, State);
                }
                Invalidate();
            }
        }
        // Raised after the toggle, so a handler sees the new state. The modifiers are read afresh,
        // because the handlers called above may have taken time.
        FireMouseDown(mbLeft, HeldModifiers(), X, Y);
        Click();
        if (Keep) {
            SetLeftCol(LeftColAtPress);
            EndUpdate();
        }
        return;
    }

    // The always-visible edit button.
    if (ACol >= FixedCols() && ARow >= FixedRows() && ControlLook()->DropDownAlwaysVisible() &&
        DoHasEditBtn(RealCol, ARow, edNone)) {
        // The button covers the cell's full height and ends 2 pixels before its right edge: with a
        // right edge at 200 and a width of 17 it runs from 181 to 198.
        const TRect B(CellR.Right - ControlLook()->DropDownButtonWidth() - 2, CellR.Top, CellR.Right - 2,
                      CellR.Bottom);
        if (InRect(B, X, Y)) {
            HideInplaceEdit();
            AllowSelectCell(ACol, ARow);
            SetCol(ACol);
            SetRow(ARow);
            FocusCell(ACol, ARow);
            ShowInplaceEdit();
            if (OnEllipsClick) {
                String Value = Cells(RealCol, ARow);
                OnEllipsClick(this, ACol, ARow, Value);
                // The handler may change Value. If an editor is open and shows something else, the
                // new text goes there; otherwise it is stored in the cell directly.
                if (FEditMode && EditCtrl() && Value != EditCtrl()->Text())
                    EditCtrl()->SetText(Value);
                else
                    SetCells(RealCol, ARow, Value);
                if (CanFocus()) SetFocus();
                ShowInplaceEdit();
                return;
            }
        }
    }

    // Direct editing.
    const bool HasCombo = ACol >= FixedCols() && ARow >= FixedRows() && ControlLook()->DropDownAlwaysVisible() &&
                          DoHasComboBox(RealCol, ARow, edNone);
    if (ACol >= FixedCols() && ARow >= FixedRows() && (CanEdit || (MA.EditOnDblClickOnly && HasCombo)) &&
        ((MA.DirectEdit && DirectAllowed) || (ControlLook()->DropDownAlwaysVisible() && HasCombo))) {
        // An edit still open on another cell has to be accepted before the current cell may move.
        // FAlwaysValidate is lowered for that check and restored ahead of the early return, so a
        // refusal does not leave it changed.
        if (FEditMode) {
            const bool SavedAlways = FAlwaysValidate;
            FAlwaysValidate = false;
            if (MA.DirectEdit) EndSpecialEdit(Col(), Row());
            const String Value = Cells(RealColIndex(Col()), Row());
            if (MA.DirectEdit) FEditMode = false;
            const bool Ok = ValidateCell(Value);
            FAlwaysValidate = SavedAlways;
            if (!Ok) return;
        }
        if (MA.EditOnDblClickOnly && HasCombo) FEditActive = false;
        bool Allow = true;
        if (OnSelectCell) OnSelectCell(this, ACol, ARow, Allow);
        if (Allow) {
            // The three changing events share one answer: a refusal is passed on to the next
            // handler, which can overturn it.
            bool Allow2 = true;
            if (OnCellChanging) OnCellChanging(this, Row(), Col(), ARow, ACol, Allow2);
            if (Row() != ARow && OnRowChanging) OnRowChanging(this, Row(), ARow, Allow2);
            if (Col() != ACol && OnColChanging) OnColChanging(this, Col(), ACol, Allow2);
            if (Allow2) {
                // OnSelectCell has already been asked above. Taking it off while FocusCell moves
                // the cell keeps it from being raised a second time.
                auto Saved = OnSelectCell;
                OnSelectCell = nullptr;
                HideInplaceEdit();
                FocusCell(ACol, ARow);
                OnSelectCell = Saved;
                if (ActiveRowShow()) Invalidate();
            }
        }
        if (CanFocus()) SetFocus();
    }

    const TPoint Base = ShownBaseCell(ACol, ARow);
    const TGridRect S = Selection();
    // True if the press falls on a cell that was already the whole selection. It has to be worked
    // out before the platform handling, which changes the selection.
    const bool SameCell =
        InRect(CellR, X, Y) && S.Left == Base.X && S.Right == S.Left && S.Top == Base.Y && S.Bottom == S.Top;
    // CanEdit starts as true under RangeSelectAndEdit, so this is reached after DoCanEdit has
    // refused the cell. With goEditing off, the press can begin a range.
    if (!SameCell && MA.RangeSelectAndEdit && !IsFixed(ACol, ARow) && !CanEdit) {
        RangeEditOff = true;
        SetOptions(WithOption(Options(), goEditing, false));
    }
    if (FixedByEvent) {
        // The click is withheld for the last row when the floating footer shows that row.
        if (!(ARow == RowCount() - 1 && FloatingFooter()->Visible() &&
              FloatingFooter()->FooterStyle() == fsFixedLastRow))
            DoClickCell(ARow, ACol);
        return;
    }

    // Every other cell: the platform grid's own handling, once an edit open
    // on the cell being left has had its value accepted. A refused value
    // keeps its editor and its cell; the press goes no further.
    if ((ACol != Col() || ARow != Row()) && !IsFixed(ACol, ARow) && !ValidateEditBeforeMove()) {
        Message.Result = 1;
        return;
    }
    // Worked out before the platform handling can scroll. With top row 1 and 10 visible rows, row
    // 11 is the partly shown one; the left column counts as an edge once the grid is scrolled
    // sideways.
    const bool AtEdge = ARow == TopRow() + VisibleRowCount() || ACol == LeftCol() + VisibleColCount() ||
                        (ACol == LeftCol() && LeftCol() > FixedCols());
    // The cell is current already and cannot be edited, so there is nothing to move or open and
    // the events alone remain.
    if (!CanEdit && ACol == Col() && ARow == Row()) {
        FireMouseDown(mbLeft, Shift, X, Y);
        AllowSelectCell(ACol, ARow);
        DoClickCell(ARow, ACol);
        return;
    }
    const bool Keep = Options().Contains(goRowSelect) && Navigation()->Settings().KeepHorizScroll;
    if (Keep) BeginUpdate();
    try {
        if (!FSelHidden) {
            // Saved first, because TAlwaysEditPause suspends the setting while the platform grid
            // moves the current cell.
            const bool SavedAlwaysEdit = Navigation()->Settings().AlwaysEdit;
            {
                const TAlwaysEditPause Paused(*this);
                StandardMouseHandling(Message);
            }
            // Under AlwaysEdit the pressed cell, now current, shows its editor.
            if (SavedAlwaysEdit && !FEditMode && Col() == ACol && Row() == ARow && CanEdit &&
                !IsControlCell(RealColIndex(ACol), ARow))
                ShowInplaceEdit();
        }
        // Leaving the selecting state at an edge cell stops the grid from scrolling on by itself
        // while the button is held.
        if (GridState() == gsSelecting && AtEdge && MA.NoAutoRangeScroll) SetGridState(gsNormal);
        // A partly shown row or column scrolled into view: the view goes
        // back and the press ends here, without a synthetic release.
        if (TopRow() != TopRowAtPress && MA.NoScrollOnPartialRow) {
            // If the press came at top row 5 and the platform grid scrolled to 6, a delta of 0
            // returns to 5.
            SetTopRow(TopRowAtPress + MA.PartialScrollDelta);
            EndPressState();
        }
        if (LeftCol() != LeftColAtPress && MA.NoScrollOnPartialCol) {
            SetLeftCol(LeftColAtPress + MA.PartialScrollDelta);
            EndPressState();
        }
    } catch (...) {
        // Without this EndUpdate an exception from a handler would leave the grid locked against
        // painting. The normal path does the same two steps below.
        if (Keep) {
            SetLeftCol(LeftColAtPress);
            EndUpdate();
        }
        throw;
    }
    if (Keep) {
        SetLeftCol(LeftColAtPress);
        EndUpdate();
    }
    // With column sizing on, a header press near a border is meant for the border and reports no
    // click: in a cell from 100 to 180 that is X below 104 or above 176.
    if (!(ARow < FixedRows() && Options().Contains(goColSizing) &&
          (X < CellR.Left + 4 || X > CellR.Right - 4)))
        DoClickCell(ARow, ACol);
    // Uses the current cell, which the platform handling may have moved by now, so it is the
    // entered cell's text that is kept for validation.
    if (OnCellValidate) SaveOldCellText(Col(), Row());
    if (IsMergedCell(ACol, ARow) && !IsFixed(ACol, ARow) && (SameCell || MA.DirectEdit) && CanEdit)
        ShowInplaceEdit();
    if (X > CellR.Left + 3 && X < CellR.Right - 3) {
        if (ACol >= FixedCols() && ARow >= FixedRows() && (CanEdit || (MA.EditOnDblClickOnly && HasCombo)) &&
            (MA.DirectEdit || (ControlLook()->DropDownAlwaysVisible() && CanEdit && HasCombo)) &&
            !IsControlCell(RealCol, ARow)) {
            if (MA.EditOnDblClickOnly && HasCombo && !Options().Contains(goEditing)) {
                SetOptions(WithOption(Options(), goEditing, true));
                if (CanFocus()) SetFocus();
            }
            bool Allow = true;
            // The events are asked just if the current cell still differs from the pressed one;
            // normally the platform handling has moved it already.
            if (Col() != ACol && OnColChanging) OnColChanging(this, Col(), ACol, Allow);
            if (Row() != ARow && OnRowChanging) OnRowChanging(this, Row(), ARow, Allow);
            if (!(ACol == Col() && ARow == Row()) && OnCellChanging)
                OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
            if (Allow) {
                // The cell first pressed is edited if it is itself a shown base cell. A press on
                // another part of a merge keeps the base cell in ACol and ARow.
                TPoint Target(ACol, ARow);
                const Integer PressCol = FMouseDownPt.X, PressRow = FMouseDownPt.Y;
                if (PressCol >= 0 && PressRow >= 0 && IsShownBaseCell(PressCol, PressRow))
                    Target = TPoint(PressCol, PressRow);
                {
                    TFlagScope Forced(FForceSel, true);
                    SetSelection(TGridRect{Target.X, Target.Y, Target.X, Target.Y});
                }
                // Must precede ShowEditor, so that the text saved is the one from before the edit.
                SaveOldCellText(Target.X, Target.Y);
                ShowEditor();
            }
        }
        if (RangeEditOff) SetGridState(gsSelecting);
    }
}

// Chooses the item at a position given relative to the cell's corner; ACol is a data column. A
// position on no item leaves the value alone, though the cell is still focused and repainted.
void TZirOvararIzazInput::SelectRadioItemAt(Integer ACol, Integer ARow, Integer X, Integer Y) {
    TCanvas* Cv = Canvas();
    // Loads the cell's own font into the canvas, because the text measurements below have to match
    // the items as drawn.
    if (Cv) DoGetCellColor(ACol, ARow, TGridDrawState(), Cv->Brush(), Cv->Font());
    // The list lives in the merge's stored base cell; the area's first shown
    // cell stands for it on screen (its first columns may be hidden).
    const TPoint Base = BaseCell(ACol, ARow);
    const Integer C = Base.X, R = Base.Y;
    TCellGraphic* G = GetCellGraphic(C, R);
    const TPoint Shown = ShownBaseCell(RealToDisplColumn(ACol), ARow);
    const Integer DisplayCol = Shown.X, DisplayRow = Shown.Y;
    if (!IsFixed(DisplayCol, DisplayRow)) FocusCell(DisplayCol, DisplayRow);
    const auto Style = ControlLook()->ControlStyle();
    const Integer Box =
        Style == ZirOvararIzaz::csClassic || Style == ZirOvararIzaz::csFlat ? ControlLook()->RadioSize() : 16;
    TStrings* Items = GetRadioStrings(C, R);
    Integer Chosen = -1;
    if (G && Items && Cv) {
        // The flag tells whether the items stand side by side. Each then takes its text width plus
        // the box: texts of 30 and 40 with a box of 16 cover 0 to 46 and 46 to 102, so X = 50 is
        // item 1.
        if (G->CellBoolean()) {
            Integer Start = 0;
            for (Integer i = 0; i < Items->Count() && Chosen < 0; ++i) {
                const Integer End = Start + Cv->TextWidth(Items->Strings(i)) + Box;
                if (X > Start && X < End) Chosen = i;
                Start = End;
            }
        } else {
            // Stacked items share one height, the larger of box and text line. At 16 pixels, Y =
            // 20 lies between 16 and 32 and gives item 1.
            const Integer H = std::max(Box, Cv->TextHeight(u"gh"));
            for (Integer i = 0; i < Items->Count() && Chosen < 0; ++i)
                if (Y > i * H && Y < (i + 1) * H) Chosen = i;
        }
    }
    // Chosen is set just where G and Items were found, so both can be used here without another
    // test. Text and indexes are stored before the event, so the handler reads the new choice.
    if (Chosen >= 0) {
        SetCells(C, R, Items->Strings(Chosen));
        if (G->CellIndex() != -1) G->SetCellIndex(Chosen);
        SetRadioIdx(C, R, Chosen);
        if (OnRadioClick) OnRadioClick(this, DisplayCol, DisplayRow, Chosen);
    }
    RepaintCell(DisplayCol, DisplayRow);
}
