// Drag and drop of grid data: the grid as a drop target for text, cell
// streams, columns, rich text, links and files, and as the source of a
// drag of its selection or of a column.

#include "LoadTransaction.h"
#include "grid/GridCellStreamIO.h"
#include "grid/HeaderDragButton.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/OleDragDrop.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"
#include "vcl/Forms.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"

#include <algorithm>

using namespace winapi;

// ---- The drop target ----

TGridDropTarget::TGridDropTarget(TZirOvararIzaz* AGrid) : FGrid(AGrid) {}

// The platform can keep this target after the grid has let go of it, so the forwarding methods
// test FGrid first; without a grid, a text or stream drop reports false.
bool TGridDropTarget::DropText(TPoint Point, const String& Text) {
    return FGrid && FGrid->OleDropText(Point, Text);
}
bool TGridDropTarget::DropStream(TPoint Point, TStream& Stream) {
    return FGrid && FGrid->OleDropStream(Point, Stream);
}
void TGridDropTarget::DropCol(TPoint Point, Integer Column) {
    if (FGrid) FGrid->OleDropCol(Point, Column);
}
// The RTF goes on as it came, markup included, and takes the OnOleDrop path of OleDropCellText;
// the true that DropURL passes selects OnOleDropURL instead.
void TGridDropTarget::DropRTF(TPoint Point, const String& RTF) {
    if (FGrid) FGrid->OleDropCellText(Point, RTF, false);
}
void TGridDropTarget::DropFiles(TPoint Point, TStrings& Files) {
    if (FGrid) FGrid->OleDropFiles(Point, Files);
}
void TGridDropTarget::DropFileContents(TPoint) {}
void TGridDropTarget::DropURL(TPoint Point, const String& URL) {
    if (FGrid) FGrid->OleDropCellText(Point, URL, true);
}
// OleDragOver sets Allow itself, so only the case without a grid has to refuse here.
void TGridDropTarget::DragMouseMove(TPoint Point, bool& Allow, TDropFormats Formats) {
    if (FGrid)
        FGrid->OleDragOver(Point, Allow, Formats);
    else
        Allow = false;
}
void TGridDropTarget::DragMouseEnter() {}
// The arrows are windows of their own and would stay on the screen once the pointer has left the
// grid.
void TGridDropTarget::DragMouseLeave() {
    if (FGrid) FGrid->HideDropArrows();
}

TZirOvararIzaz::TDropTargetHolder::~TDropTargetHolder() {
    // The platform may own a further reference to the target, so the target has to be cut off from
    // the grid before the grid goes; dropping our reference alone would not do that.
    if (Target) Target->Detach();
}

// Needs a window handle. A second call while registered returns true without registering again,
// and a failure empties the holder so that a later call can try once more.
bool TZirOvararIzaz::RegisterDropTarget() {
    if (!HandleAllocated()) return false;
    if (FDropTarget) return true;
    FDropTarget.Target = std::make_shared<TGridDropTarget>(this);
    if (FAILED(RegisterDragDrop(Handle(), FDropTarget.Target))) {
        FDropTarget->Detach();
        FDropTarget.Target.reset();
        return false;
    }
    return true;
}

// Does nothing when no target is registered. When the window is already gone the platform call is
// left out, but the target is still detached.
void TZirOvararIzaz::RevokeDropTarget() {
    if (!FDropTarget) return;
    if (HandleAllocated()) RevokeDragDrop(Handle());
    // The platform may still hold the target for a drag in progress.
    FDropTarget->Detach();
    FDropTarget.Target.reset();
}

// ---- Positions ----

TPoint TZirOvararIzaz::DropCell(TPoint ScreenPoint, bool& OverCell) {
    const TPoint P = ScreenToClient(ScreenPoint);
    Integer C = -1, R = -1;
    MouseToCell(P.X, P.Y, C, R);
    // The cell is returned even when it lies outside the grid, so callers must look at OverCell
    // before they use the result as an index.
    OverCell = C >= 0 && R >= 0 && C < ColCount() && R < RowCount();
    return TPoint(C, R);
}

// Tells whether a drop below the last row should add rows there. ARow must be -1 when the pointer
// is over no cell, since a row of 0 or more counts as a hit and returns false. With Last.Bottom at
// 200, a client Y of 200 appends and 199 does not.
bool TZirOvararIzaz::IsAppendPoint(TPoint ScreenPoint, Integer ARow, bool ColumnDrag) {
    const TDragDropSettings* D = DragDropSettings();
    if (ARow >= 0 || ColumnDrag || !D->OleEntireRows() || !D->OleAppendRows()) return false;
    const TPoint P = ScreenToClient(ScreenPoint);
    const TRect Last = CellRect(FixedCols(), RowCount() - 1);
    return P.Y >= Last.Bottom;
}

// Makes room for Count rows and leaves ARow at the first new one. For an append the caller passes
// the last row: with 10 rows, ARow 9 and Count 3 the grid grows to 13 rows and ARow becomes 10.
// For an insert ARow stays, as the new rows push the old ones down.
void TZirOvararIzaz::InsertDropRows(Integer& ARow, Integer Count, bool Append) {
    const Integer Top = TopRow() > FixedRows() ? TopRow() + 1 : TopRow();
    if (Append) {
        SetRowCount(RowCount() + Count);
        ++ARow;
    } else {
        InsertRows(ARow, Count);
        // Rows put in between others are reported to the open load transaction, which undoes the
        // rows of the drop when filling them fails. Appended rows are plain growth at the end and
        // need no report.
        if (FLoadTransaction) FLoadTransaction->RowsInserted(ARow, Count);
    }
    if (Top > 0 && Top < RowCount()) SetTopRow(Top);
}

// ---- Drag over ----

void TZirOvararIzaz::HideDropArrows() {
    for (TArrowWindow* Arrow : {FArrowDown, FArrowUp, FArrowLeft})
        if (Arrow) Arrow->SetVisible(false);
}

// Creates the arrow at its first use and keeps it in the field passed by reference. Without a
// parent there is nothing to create it on and the result can be null, so callers test it.
TArrowWindow* TZirOvararIzaz::DropArrow(TArrowWindow*& Arrow, TArrowDirection Direction) {
    if (!Arrow && Parent()) Arrow = Create<TArrowWindow>(static_cast<TWinControl*>(Parent()), Direction);
    return Arrow;
}

// Decides whether the place under the pointer takes the drop, and shows where it would land. The
// order matters: the cell is found first, then the row or column rules apply, then the formats,
// then the event handler, and the arrows follow the final answer.
void TZirOvararIzaz::OleDragOver(TPoint Point, bool& Allow, TDropFormats Formats) {
    const TDragDropSettings* D = DragDropSettings();
    const bool ColumnDrag = Formats.Contains(dfCol);
    bool OverCell = false;
    TPoint Cell = DropCell(Point, OverCell);
    Integer ACol = Cell.X, ARow = Cell.Y;
    const bool Append = IsAppendPoint(Point, OverCell ? ARow : -1, ColumnDrag);
    // An append is treated as a hit on the first scrolling cell of the last row, so the checks
    // below accept it; the arrow later goes to the bottom of that row instead of its top.
    if (Append) {
        ACol = FixedCols();
        ARow = RowCount() - 1;
        OverCell = true;
    }
    Allow = OverCell;

    // Scrolls while rows are dragged near an edge. Row 0 with the grid scrolled, or the top 8
    // pixels when there is no fixed row, moves up by one. The row just past the visible ones moves
    // down: with TopRow 5 and 10 visible rows that is row 15, provided it exists.
    if (Allow && !ColumnDrag) {
        const TPoint P = ScreenToClient(Point);
        if ((ARow == 0 && TopRow() > FixedRows()) || (P.Y < 8 && FixedRows() == 0 && TopRow() > 0))
            SetTopRow(TopRow() - 1);
        else if (ARow == TopRow() + VisibleRowCount() && TopRow() + VisibleRowCount() < RowCount())
            SetTopRow(TopRow() + 1);
        if (FDropTicks % 2 == 0) {
            if (ACol == 0 && LeftCol() > FixedCols()) {
                SetLeftCol(LeftCol() - 1);
                ++FDropTicks;
            } else if (ACol == LeftCol() + VisibleColCount() && LeftCol() + VisibleColCount() < ColCount()) {
                SetLeftCol(LeftCol() + 1);
                ++FDropTicks;
            }
        }
    }

    if (!ColumnDrag) {
        // Fixed rows take no data, except when the fixed row is the only row: such a grid has no
        // data row to aim at and could otherwise never be filled by a drop.
        if (Allow && ARow < FixedRows() && !(RowCount() == 1 && FixedRowAlways())) Allow = false;
    } else if (!OverCell) {
        // A column dropped off the cells goes after the last one, written as ACol equal to
        // ColCount. That is one past the valid indexes, so the code below clamps it before asking
        // for a rectangle.
        ACol = ColCount();
        ARow = 0;
        Allow = true;
    } else if (ARow < FixedRows()) {
        // Over the header a column may land anywhere but on the fixed columns; over the data rows,
        // in the branch below, it is refused.
        if (ACol < FixedCols()) Allow = false;
    } else {
        Allow = false;
    }

    // A file is accepted wherever the pointer is, because it can be loaded into the grid as a
    // whole. Grid cells keep the answer found for their cell and skip the link test, which would
    // otherwise refuse them when a link format comes along.
    if (Formats.Contains(dfFile) || Formats.Contains(dfGridCells)) {
        Allow = Allow || Formats.Contains(dfFile);
    } else if ((Formats.Contains(dfURL) || Formats.Contains(dfURI)) && !D->OleAcceptURLs()) {
        Allow = false;
    }

    // The handler gets the grid's own answer in Allow and has the last word: it can refuse an
    // accepted place or accept a refused one.
    if (OnOleDragOver) OnOleDragOver(this, ARow, ACol, Allow);

    // All arrows are hidden before one is shown, so a refused place, or a change from row to
    // column drag, leaves no old arrow behind.
    HideDropArrows();
    if (!Allow) return;
    // The arrows are pop-up windows: they are placed in screen co-ordinates.
    const TPoint Origin = ClientToScreen(TPoint(0, 0));
    if (ColumnDrag) {
        // With 5 columns an ACol of 5 has no rectangle of its own: column 4 is measured and its
        // right edge used. For other columns the left edge marks the place.
        const TRect R = CellRect(std::min(ACol, ColCount() - 1), 0);
        const Integer X = Origin.X + (ACol >= ColCount() ? R.Right : R.Left);
        if (TArrowWindow* Down = DropArrow(FArrowDown, arrDown)) {
            Down->SetBounds(X, Origin.Y + R.Top - 8, Down->Width(), Down->Height());
            Down->SetVisible(true);
        }
        if (TArrowWindow* Up = DropArrow(FArrowUp, arrUp)) {
            Up->SetBounds(X, Origin.Y + R.Bottom, Up->Width(), Up->Height());
            Up->SetVisible(true);
        }
    } else if (TArrowWindow* LeftArrow = DropArrow(FArrowLeft, arrLeft)) {
        // With an always present fixed row, a drop on row 0 lands below it, so the arrow points at
        // the top of row 1.
        const bool FixedRowDrop = ARow == 0 && FixedRowAlways();
        const TRect R = CellRect(D->OleEntireRows() ? FixedCols() : std::max(ACol, 0), FixedRowDrop ? 1 : ARow);
        const Integer Y = Append && !FixedRowDrop ? R.Bottom : R.Top;
        LeftArrow->SetBounds(Origin.X + R.Left - 10, Origin.Y + Y, LeftArrow->Width(), LeftArrow->Height());
        LeftArrow->SetVisible(true);
    }
}

// ---- Drops ----

bool TZirOvararIzaz::OleDropText(TPoint Point, const String& Text) {
    const TDragDropSettings* D = DragDropSettings();
    bool OverCell = false;
    TPoint Cell = DropCell(Point, OverCell);
    Integer ACol = Cell.X, ARow = Cell.Y;
    const bool Append = IsAppendPoint(Point, OverCell ? ARow : -1, false);
    // Rows land on a cell or after the last row, as the drag over showed;
    // anywhere else nothing is dropped.
    if (!OverCell && !Append) {
        HideDropArrows();
        return false;
    }
    if (Append) {
        ACol = FixedCols();
        ARow = RowCount() - 1;
    }
    if (D->OleEntireRows()) ACol = 0;
    TPoint Size;
    // As used below, Size.X is the number of columns, but Size.Y is one less than the number of
    // rows. A text of 3 rows and 2 columns gives 2 and 2, hence the Size.Y + 1 wherever rows are
    // counted.
    MeasureClipboardText(Text, Size);
    if (Options().Contains(goRowSelect)) ACol = D->OleEntireRows() ? 0 : FixedCols();

    bool Allow = true;
    // The handler is asked before anything changes, so a refusal only has to hide the arrows.
    if (OnOleDrop) OnOleDrop(this, ARow, ACol, Text, Allow);
    if (!Allow) {
        HideDropArrows();
        return false;
    }
    // Rows inserted at or above the dragged ones push those down, so the remembered source moves
    // along and OleDragStart later removes the right rows. Dragging rows 5 to 6 to row 2 inserts
    // two rows and turns the source into 7 to 8.
    if (ARow <= FDropSelection.Top && D->OleRemoveRows()) {
        FDropSelection.Top += Size.Y + 1;
        FDropSelection.Bottom += Size.Y + 1;
    }
    if (ARow == 0 && RowCount() == 1 && FixedRowAlways()) ARow = 1;
    Integer Cols = 0, Rows = 0;
    {
        // The rows made for the drop go again when the paste fails.
        TLoadTransaction Load(*this, TLoadTransaction::GrowsOnly);
        // This must come before the paste, since for an append it moves ARow from the last old row
        // to the first new one.
        if (D->OleInsertRows()) InsertDropRows(ARow, Size.Y + 1, Append);
        PasteTextAtCell(std::max(ACol, 0), std::max(ARow, 0), Text, Cols, Rows);
        Load.Commit();
    }
    ACol = std::max(ACol, FixedCols());
    // Three columns dropped at column 2 select up to 2 + 3 - 1 = 4. The selection is then cut to
    // the grid, while its right side never falls left of ACol.
    const Integer Right = Options().Contains(goRowSelect) ? ACol + Size.X - FixedCols() : ACol + Size.X - 1;
    SetSelection(TGridRect{ACol, ARow, std::max(ACol, std::min(Right, ColCount() - 1)),
                           std::min(ARow + Size.Y, RowCount() - 1)});
    HideDropArrows();
    MoveButton()->SetVisible(false);
    if (OnOleDropped) OnOleDropped(this, Selection());
    return true;
}

// Loads cells in the grid's own stream format at the drop place. Unlike OleDropText it does not
// ask OnOleDrop, and a failure reaches the caller as an exception.
bool TZirOvararIzaz::OleDropStream(TPoint Point, TStream& Stream) {
    TDragDropSettings* D = DragDropSettings();
    bool OverCell = false;
    TPoint Cell = DropCell(Point, OverCell);
    if (!OverCell && !IsAppendPoint(Point, -1, false)) {
        HideDropArrows();
        return false;
    }
    Integer ACol = D->OleEntireRows() ? 0 : Cell.X, ARow = Cell.Y;
    auto* Header = Create<TGridPropIO>(nullptr);
    try {
        // The header is read ahead for its row count and row heights; the stream then goes back to
        // where it began, because the load reads the header again.
        const Int64 Start = Stream.Position();
        ReadGridStreamHeader(Stream, *Header);
        Stream.SetPosition(Start);
        if (ARow < D->SourceRow()) D->SetRowDelta(Header->RowCount());
        const bool Append = IsAppendPoint(Point, OverCell ? ARow : -1, false);
        if (Append) {
            ACol = FixedCols();
            ARow = RowCount() - 1;
        }
        // The first row that receives data, worked out before InsertDropRows can change ARow.
        // Appending to 10 rows gives ARow 9 and First 10.
        const Integer First = Append ? ARow + 1 : ARow;
        {
            // The rows made for the drop go again when the load fails.
            TLoadTransaction Load(*this, TLoadTransaction::GrowsOnly);
            if (D->OleInsertRows()) InsertDropRows(ARow, Header->RowCount(), Append);
            LoadAtPointFromBinStream(TPoint(std::max(ACol, 0), std::max(ARow, 0)), Stream);
            Load.Commit();
        }
        // Only rows made for this drop take the heights from the stream; rows that were already
        // there keep their own.
        if (D->OleInsertRows()) {
            TStringList Heights;
            Heights.SetCommaText(Header->RowHeights());
            Integer r = First;
            for (Integer i = 0; i < Heights.Count() && r < RowCount(); ++i) {
                Integer H = 0;
                if (!TryStrToInt(Heights.Strings(i), H)) continue;
                SetRowHeights(r++, H);
            }
        }
    } catch (...) {
        // The transaction has already gone out of scope here and taken back the added rows, so
        // only the header and the arrows are left to clean up.
        Free(Header);
        HideDropArrows();
        throw;
    }
    Free(Header);
    HideDropArrows();
    MoveButton()->SetVisible(false);
    if (OnOleDropped) OnOleDropped(this, Selection());
    return true;
}

// Handles a dropped column, which is either one coming back from the list of hidden columns or one
// being reordered. OnOleDropCol is told in both cases, and also when the settings allow no
// reordering and nothing was moved.
void TZirOvararIzaz::OleDropCol(TPoint Point, Integer Column) {
    const TDragDropSettings* D = DragDropSettings();
    bool OverCell = false;
    TPoint Cell = DropCell(Point, OverCell);
    Integer ACol = OverCell ? Cell.X : ColCount();
    const Integer ARow = OverCell ? Cell.Y : 0;
    HideDropArrows();
    MoveButton()->SetVisible(false);
    // Moves a column (display index) to ACol with enhanced moving on; a drop
    // after the last column lands on the last one.
    auto MoveTo = [this, &ACol](Integer From) {
        ACol = std::min(ACol, ColCount() - 1);
        // Covers a column dropped on itself and an index that names no shown column.
        if (From == ACol || From < 0 || From >= ColCount()) return;
        // The caller's setting is put back on both ways out, so an exception in MoveColumn does
        // not leave enhanced moving switched on.
        const bool Enhanced = EnhRowColMove();
        SetEnhRowColMove(true);
        try {
            MoveColumn(From, ACol);
        } catch (...) {
            SetEnhRowColMove(Enhanced);
            throw;
        }
        SetEnhRowColMove(Enhanced);
    };
    if (OleDragCol() >= 0) {
        // A column dragged out of the grid's list of hidden columns: it leaves
        // the list and comes back into the grid at the drop place.
        const Integer Pending = OleDragCol();
        TCustomListBox* List = OleDragList();
        const Integer Index = OleDragIndex();
        OleColumnDragStart(-1, -1, nullptr);
        if (List && Index >= 0 && Index < List->Items()->Count()) List->Items()->Delete(Index);
        UnHideColumn(Pending);
        // The display index is asked for only after the column is shown again. MoveTo also clamps
        // to the new count: with 4 shown columns, a drop past the end gives ACol 4, which is the
        // valid last index once there are 5.
        MoveTo(DisplColIndex(Pending));
    } else if (D->OleColumnReorder()) {
        MoveTo(DisplColIndex(Column));
    }
    if (OnOleDropCol) OnOleDropCol(this, ARow, ACol, Column);
}

// Puts a whole text into the one cell under the pointer, without splitting it into rows or
// columns. Off the cells nothing happens and no handler is called.
void TZirOvararIzaz::OleDropCellText(TPoint Point, const String& Text, bool IsURL) {
    bool OverCell = false;
    const TPoint Cell = DropCell(Point, OverCell);
    HideDropArrows();
    if (!OverCell) return;
    bool Allow = true;
    if (IsURL) {
        if (OnOleDropURL) OnOleDropURL(this, Cell.Y, Cell.X, Text, Allow);
    } else if (OnOleDrop) {
        OnOleDrop(this, Cell.Y, Cell.X, Text, Allow);
    }
    if (Allow) SetCells(Cell.X, Cell.Y, Text);
}

// Files need no cell under the pointer, so the handlers can receive a column and row outside the
// grid, such as -1. A single file may be loaded; several are only passed to OnOleDropFiles.
void TZirOvararIzaz::OleDropFiles(TPoint Point, TStrings& Files) {
    bool OverCell = false;
    const TPoint Cell = DropCell(Point, OverCell);
    HideDropArrows();
    if (Files.Count() == 1) {
        const String Name = Files.Strings(0);
        bool Allow = true;
        if (OnOleDropFile) OnOleDropFile(this, Cell.Y, Cell.X, Name, Allow);
        if (!Allow) return;
        // Upper case makes the test independent of how the extension is written. The text is
        // searched for, not compared at the end, so .xlsx also takes the XLS branch.
        const String Upper = UpperCase(Name);
        if (Upper.find(u".CSV") != String::npos) {
            // A second question, now with -1 for row and column because the load is not bound to a
            // cell, and with the file name as the text.
            if (OnOleDrop) OnOleDrop(this, -1, -1, Name, Allow);
            if (Allow) LoadFromCSV(Name, -1, -1);
        } else if (Upper.find(u".XLS") != String::npos) {
            if (OnOleDrop) OnOleDrop(this, -1, -1, Name, Allow);
            if (Allow) LoadFromXLS(Name);
        }
    } else if (Files.Count() > 1 && OnOleDropFiles) {
        OnOleDropFiles(this, Cell.Y, Cell.X, Files);
    }
}

// ---- The drag source ----

TGridDropSource::TGridDropSource(TZirOvararIzaz* AGrid) : FGrid(AGrid) {}

void TGridDropSource::DragEnded() {
    FGrid->OleDragEnded();
}
// The platform calls this and QueryDrag again and again during a drag, which is what keeps the
// picture or button moving with the pointer.
void TGridDropSource::CurrentEffect(DWORD) {
    FGrid->OleDragFollowCursor();
}
void TGridDropSource::QueryDrag() {
    FGrid->OleDragFollowCursor();
}

// Shows what is being dragged: a picture of the cells when ShowCells is on, otherwise, for a
// column, a button with its header text. ACol is a display index, so reading the text needs
// RealColIndex while the width does not.
void TZirOvararIzaz::OleDragShowImage(Integer ACol, Integer ARow, bool ColumnDrag) {
    const TDragDropSettings* D = DragDropSettings();
    TPoint Cursor;
    GetCursorPos(Cursor);
    if (D->ShowCells() && !FOleMoveForm) {
        TGridRect R;
        if (D->OleColumnPicker()) {
            R = TGridRect{ACol, 0, ACol, 0};
        } else if (D->OleColumnDragDrop()) {
            R = TGridRect{ACol, 0, ACol, std::min(TopRow() + VisibleRowCount(), RowCount()) - 1};
        } else {
            // The selection cut to the scrolled cells in view; fixed cells
            // are always in view.
            R = Selection();
            const Integer LastCol = std::min(LeftCol() + VisibleColCount(), ColCount()) - 1;
            const Integer LastRow = std::min(TopRow() + VisibleRowCount(), RowCount()) - 1;
            // With rows 2 to 50 selected, TopRow 10 and 8 visible rows, the picture covers rows 10
            // to 17. A selection wholly out of view still leaves one row and one column, thanks to
            // the max calls below.
            if (R.Left >= FixedCols()) R.Left = std::max(R.Left, LeftCol());
            if (R.Top >= FixedRows()) R.Top = std::max(R.Top, TopRow());
            R.Right = std::max(R.Left, std::min(R.Right, LastCol));
            R.Bottom = std::max(R.Top, std::min(R.Bottom, LastRow));
        }
        // The picture shows the cells without the selection's colours.
        HideSelection();
        try {
            FOleMoveForm = SelectionToForm(R);
        } catch (...) {
            UnHideSelection();
            throw;
        }
        UnHideSelection();
        Integer X = Cursor.X;
        // In right-to-left mode the picture extends to the left: its right edge ends one
        // first-column width past the cursor. A cursor at 500, a width of 300 and a first column
        // of 40 place it from 240 to 540.
        if (BiDiMode() != bdLeftToRight) X += ColWidths(0) - FOleMoveForm->Width();
        FOleMoveForm->SetBounds(X, Cursor.Y, FOleMoveForm->Width(), FOleMoveForm->Height());
        SetWindowPos(FOleMoveForm->Handle(), HWND_TOPMOST, X, Cursor.Y, FOleMoveForm->Width(),
                     FOleMoveForm->Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    if (ColumnDrag && !D->ShowCells()) {
        THeaderDragButton* Button = MoveButton();
        Button->SetCaption(Cells(RealColIndex(ACol), ARow));
        Button->SetBounds(Cursor.X, Cursor.Y, ColWidths(ACol), RowHeights(0));
        Button->SetEnabled(true);
        // A pop-up owned by the grid's window; the keys stay where they were.
        const HWND Focus = GetFocus();
        Button->SetParentWindow(Handle());
        Button->SetVisible(true);
        SetWindowPos(Button->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (Focus && GetFocus() != Focus) winapi::SetFocus(Focus);
    }
}

// Keeps the picture 4 pixels below and right of the cursor, or the button just above it. Directly
// under the pointer, the window itself would be found as the place to drop on, instead of the
// grid.
void TZirOvararIzaz::OleDragFollowCursor() {
    TPoint Cursor;
    GetCursorPos(Cursor);
    if (DragDropSettings()->ShowCells()) {
        if (FOleMoveForm)
            FOleMoveForm->SetBounds(Cursor.X + 4, Cursor.Y + 4, FOleMoveForm->Width(), FOleMoveForm->Height());
        return;
    }
    THeaderDragButton* Button = MoveButton();
    Button->SetBounds(Cursor.X, Cursor.Y - Button->Height(), Button->Width(), Button->Height());
}

// Runs twice in a normal drag, from the drop source and from the guard in OleDragStart, so the
// second call must find nothing to do. The field is cleared before the form is freed, so no call
// in between sees a dying form.
void TZirOvararIzaz::OleDragEnded() {
    if (!FOleMoveForm) return;
    TForm* Picture = FOleMoveForm;
    FOleMoveForm = nullptr;
    Free(Picture);
}

// Runs a whole drag, from asking the handler to clearing the moved cells. False means the drag was
// refused and never began; a cancelled drag still returns true.
bool TZirOvararIzaz::OleDragStart(Integer ACol, Integer ARow) {
    TDragDropSettings* D = DragDropSettings();
    const Integer RealCol = RealColIndex(ACol);
    bool Allow = true;
    if (D->OleColumnsOnly() && ARow >= FixedRows())
        Allow = false;
    else if (OnOleDrag)
        OnOleDrag(this, ARow, RealCol, Cells(RealCol, ARow), Allow);
    if (!Allow) return false;

    TGridDropSource Source(this);
    if (OnOleDragStart) OnOleDragStart(this, ARow, RealCol);
    DoStartBlockFocus();
    const bool ColumnDrag = ARow < FixedRows() && D->OleColumnDragDrop();
    // The picture (and a column's move button) goes however the drag ends,
    // also when the platform never ran it or a drop raised.
    struct TPictureGuard {
        TZirOvararIzaz* Grid;
        bool ColumnDrag;
        ~TPictureGuard() {
            Grid->OleDragEnded();
            if (ColumnDrag) Grid->MoveButton()->SetVisible(false);
        }
    } PictureGuard{this, ColumnDrag};
    OleDragShowImage(ACol, ARow, ColumnDrag);
    DWORD Effect = DROPEFFECT_NONE;
    if (ColumnDrag) {
        // The drop itself moves the column, so the source has nothing to remove afterwards,
        // whatever the effect.
        if (BeginColumnDrag(Source, RealCol, DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect) != DRAGDROP_S_CANCEL &&
            OnOleDragStop)
            OnOleDragStop(this, Integer(Effect));
        HideDropArrows();
        return true;
    }

    // Kept in a field because a text drop on this same grid shifts it while BeginTextDrag is still
    // running. SourceRow and RowDelta must be set before that call too, since OleDropStream reads
    // the one and may write the other.
    FDropSelection = Selection();
    D->SetRowDelta(0);
    D->SetSourceRow(std::min(FDropSelection.Top, FDropSelection.Bottom));
    std::unique_ptr<TMemoryStream> Cells;
    if (Navigation()->Settings().AllowFmtClipboard) {
        Cells = std::make_unique<TMemoryStream>();
        TRect R(FDropSelection.Left, FDropSelection.Top, FDropSelection.Right, FDropSelection.Bottom);
        if (D->OleEntireRows()) R.Left = 0, R.Right = ColCount() - 1;
        SaveRectToBinStream(R, *Cells, false);
    }
    // Cells is null when the grid format is switched off, and then only text is offered. The local
    // variable hides the method of that name, hence this->Cells.
    const HRESULT Result = BeginTextDrag(Source, SelectedText(), this->Cells(RealCol, ARow), Cells.get(),
                                         DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect);
    if (Result == DRAGDROP_S_CANCEL) return true;
    if (Effect == DROPEFFECT_MOVE && !D->OleCopyAlways()) {
        const bool Disjunct = MouseActions()->Settings().DisjunctRowSelect;
        // Rows inserted above the source are counted here: a stream drop reports them in RowDelta,
        // while a text drop has moved FDropSelection and left the delta at 0. Rows 5 to 6 dropped
        // as a stream at row 2 give a delta of 2, so rows 7 to 8 are removed.
        const Integer Delta = D->RowDelta();
        if (D->OleRemoveRows() && Options().Contains(goRowSelect)) {
            // The dragged rows in view go; those a filter or a contraction
            // keeps out of view stay, as hidden rows do.
            if (Disjunct)
                RemoveRowList(RowsBySelection(true));
            else
                RemoveRowsInView(FDropSelection.Top + Delta, FDropSelection.Bottom + Delta,
                                 &TZirOvararIzazCore::RemoveRows);
        } else if (!D->OleRemoveRows()) {
            const TGridRect S = Disjunct ? Selection()
                                         : TGridRect{FDropSelection.Left, FDropSelection.Top + Delta,
                                                     FDropSelection.Right, FDropSelection.Bottom + Delta};
            // Without row removal a move empties the source cells instead. The bounds are tested
            // against the current grid, as handlers may have changed its size during the drag.
            for (Integer r = S.Top; r <= S.Bottom && r < RowCount(); ++r)
                for (Integer c = S.Left; c <= S.Right && c < ColCount(); ++c) SetCells(c, r, String());
        }
    }
    if (OnOleDragStop) OnOleDragStop(this, Integer(Effect));
    return true;
}
