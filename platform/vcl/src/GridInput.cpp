// The grid's messages, keyboard navigation, mouse selection, column and
// row sizing and moving, and its in-place editor.

#include "rtl/Permutation.h"
#include "vcl/Grids.h"
#include "windowing/Focus.h"
#include "windowing/Input.h"
#include "windowing/MessageQueue.h"
#include "windowing/ScrollBar.h"
#include "windowing/Timers.h"

#include <algorithm>

using namespace winapi;

namespace {

// How near (in pixels) to a column's right or a row's bottom edge a press starts sizing it.
constexpr Integer SizingMargin = 2;
// The timer that scrolls while a drag goes beyond the cells, and its pace.
constexpr NativeUInt ScrollTimerId = 1;
constexpr Cardinal ScrollTimerInterval = 60;

} // namespace

void TCustomGrid::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE: {
        Integer Code = DLGC_WANTARROWS;
        if (FOptions.Contains(goTabs)) Code |= DLGC_WANTTAB;
        if (FOptions.Contains(goEditing)) Code |= DLGC_WANTCHARS;
        Message.Result = Code;
        return;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        HandleScroll(Message.Msg == WM_VSCROLL, LOWORD(Message.WParam), HIWORD(Message.WParam));
        Message.Result = 0;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::WndProc(Message);
        InvalidateRange(Selection());
        // An editor shown before the grid had the keyboard (one that
        // always shows comes up with the grid) takes it now: keys meant
        // for the edit must not move or select cells behind it.
        if (Message.Msg == WM_SETFOCUS && FEditorMode && FInplaceEdit && FInplaceEdit->Visible() &&
            GetFocus() == Handle() && FInplaceEdit->CanFocus())
            FInplaceEdit->SetFocus();
        return;
    case WM_TIMER:
        if (FScrollTimer && Message.WParam == ScrollTimerId) {
            TimedScroll();
            return;
        }
        TCustomControl::WndProc(Message);
        return;
    default:
        TCustomControl::WndProc(Message);
    }
}

bool TCustomGrid::SelectCell(Integer, Integer) {
    return true;
}

// ---- Keyboard ----------------------------------------------------------------------------------------

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const bool Ctrl = Shift.Contains(ssCtrl);
    const bool RowSelect = FOptions.Contains(goRowSelect);
    bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
    TGridCoord Target = FCurrent;
    switch (Key) {
    case VK_UP:
        --Target.Y;
        break;
    case VK_DOWN:
        ++Target.Y;
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        Integer Step = Key == VK_LEFT ? -1 : 1;
        if (RowSelect) {
            SetLeftCol(LeftCol() + Step);
            return;
        }
        Target.X += Step;
        break;
    }
    case VK_NEXT:
        if (Ctrl) {
            Target.Y = TopRow() + VisibleRowCount() - 1;
        } else {
            Target.Y += VisibleRowCount();
            SetTopRow(TopRow() + VisibleRowCount());
        }
        break;
    case VK_PRIOR:
        if (Ctrl) {
            Target.Y = TopRow();
        } else {
            Target.Y -= VisibleRowCount();
            SetTopRow(TopRow() - VisibleRowCount());
        }
        break;
    case VK_HOME:
        if (Ctrl || RowSelect) Target.Y = FFixedRows;
        if (!RowSelect) Target.X = FFixedCols;
        break;
    case VK_END:
        if (Ctrl || RowSelect) Target.Y = FRowCount - 1;
        if (!RowSelect) Target.X = FColCount - 1;
        break;
    case VK_TAB:
        if (!FOptions.Contains(goTabs) || Shift.Contains(ssAlt)) return;
        Extend = false;
        if (!Shift.Contains(ssShift)) {
            if (Target.X < LastNormalCol()) {
                ++Target.X;
            } else if (Target.Y < LastNormalRow()) {
                Target.X = FFixedCols;
                ++Target.Y;
            }
        } else if (Target.X > FFixedCols) {
            --Target.X;
        } else if (Target.Y > FFixedRows) {
            Target.X = LastNormalCol();
            --Target.Y;
        }
        break;
    case VK_F2:
        SetEditorMode(true);
        return;
    case VK_ESCAPE:
        // Escape gives up the edit: the cell keeps the text it had.
        if (FEditorMode && FInplaceEdit && FInplaceEdit->Visible()) {
            FInplaceEdit->UpdateContents();
            HideEditor();
        }
        return;
    default:
        return;
    }
    // With no normal row or column there is no cell to move to.
    if (FFixedCols > LastNormalCol() || FFixedRows > LastNormalRow()) return;
    Target.X = std::clamp(Target.X, FFixedCols, LastNormalCol());
    Target.Y = std::clamp(Target.Y, FFixedRows, LastNormalRow());
    if (!(Target == FCurrent)) MoveColRow(Target.X, Target.Y, !Extend, true);
}

void TCustomGrid::KeyPress(Char& Key) {
    TCustomControl::KeyPress(Key);
    if (Key == 0 || !FOptions.Contains(goEditing)) return;
    if (Key == u'\r') {
        if (!FOptions.Contains(goAlwaysShowEditor)) {
            if (FEditorMode)
                HideEditor();
            else
                ShowEditor();
        }
        return;
    }
    if (Key >= u' ' && !FEditorMode) {
        ShowEditor();
        // The typed character starts the editor's text.
        if (FInplaceEdit && FInplaceEdit->HandleAllocated())
            PostMessage(FInplaceEdit->Handle(), WM_CHAR, Key, 0);
    }
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelDown(Shift, MousePos)) return true;
    if (FCurrent.Y < FRowCount - 1) SetRow(FCurrent.Y + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelUp(Shift, MousePos)) return true;
    if (FCurrent.Y > FFixedRows) SetRow(FCurrent.Y - 1);
    return true;
}

// ---- Mouse -------------------------------------------------------------------------------------------

void TCustomGrid::CalcSizingState(Integer X, Integer Y, TGridState& State, Integer& Index, Integer& SizingPos,
                                  Integer& SizingOfs) {
    State = gsNormal;
    Index = -1;
    // An edge of a shown column (row) within the fixed rows (columns): one
    // walk along the shown ones, the fixed ones first, to the client's end,
    // so that many empty ones (suppressed columns) cost a step each.
    auto FindEdge = [&](const TAxis& Axis, Integer Pos) {
        Integer Start = 0;
        auto AtEdge = [&](Integer I) {
            const Integer Edge = Start + Axis.Size(I);
            if (Axis.Size(I) == 0 || Pos < Edge - SizingMargin || Pos > Edge + Axis.LineWidth + SizingMargin)
                return false;
            Index = I;
            SizingPos = Start;
            SizingOfs = Edge - Pos;
            return true;
        };
        for (Integer I = 0; I < std::min(Axis.FixedCount, Axis.Count) && Start < Axis.ClientSize; ++I) {
            if (AtEdge(I)) return true;
            Start += Axis.Extent(I);
        }
        for (Integer I = std::max(Axis.First, Axis.FixedCount); I < Axis.Count && Start < Axis.ClientSize;
             ++I) {
            if (AtEdge(I)) return true;
            Start += Axis.Extent(I);
        }
        return false;
    };
    TAxis H = Horz();
    TAxis V = Vert();
    if (FOptions.Contains(goColSizing) && Y < V.FixedExtent() && FindEdge(H, X))
        State = gsColSizing;
    else if (FOptions.Contains(goRowSizing) && X < H.FixedExtent() && FindEdge(V, Y))
        State = gsRowSizing;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == mbLeft && !ComponentState().Contains(csDesigning)) {
        if (CanFocus() && !Focused()) SetFocus();
        TGridState State;
        CalcSizingState(X, Y, State, FSizingIndex, FSizingPos, FSizingOfs);
        TGridCoord Cell = MouseCoord(X, Y);
        if (State != gsNormal) {
            FGridState = State;
        } else if (Cell.X >= 0) {
            bool InFixedRow = Cell.Y < FFixedRows;
            bool InFixedCol = Cell.X < FFixedCols;
            const bool InTrailingFixed = Cell.Y > LastNormalRow() || Cell.X > LastNormalCol();
            if (InFixedRow && !InFixedCol && FOptions.Contains(goColMoving)) {
                if (IsMovableColumn(Cell.X)) FGridState = gsColMoving;
                FMoveIndex = Cell.X;
            } else if (InFixedCol && !InFixedRow && FOptions.Contains(goRowMoving)) {
                if (IsMovableRow(Cell.Y)) FGridState = gsRowMoving;
                FMoveIndex = Cell.Y;
            } else if (!InFixedRow && !InFixedCol && !InTrailingFixed) {
                bool WasCurrent = Cell == FCurrent;
                bool Extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
                MoveColRow(Cell.X, Cell.Y, !Extend, true);
                FGridState = gsSelecting;
                if (WasCurrent && !Extend && FOptions.Contains(goEditing) && Cell == FCurrent) ShowEditor();
            }
        }
        if (FGridState != gsNormal) {
            SetMouseCapture(true);
            StartScrollTimer();
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FGridState == gsSelecting) {
        TGridCoord Cell = MouseCoord(X, Y);
        if (Cell.X >= FFixedCols && Cell.Y >= FFixedRows && !(Cell == FCurrent))
            MoveColRow(Cell.X, Cell.Y, false, true);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == mbLeft && FGridState != gsNormal) EndMouseState(X, Y);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::EndMouseState(Integer X, Integer Y) {
    TGridState State = FGridState;
    FGridState = gsNormal;
    StopScrollTimer();
    SetMouseCapture(false);
    switch (State) {
    case gsColSizing:
        SetColWidths(FSizingIndex, X + FSizingOfs - FSizingPos);
        break;
    case gsRowSizing:
        SetRowHeights(FSizingIndex, Y + FSizingOfs - FSizingPos);
        break;
    case gsColMoving: {
        Integer Target = Horz().IndexAt(X);
        if (IsMovableColumn(Target) && Target != FMoveIndex) MoveColumn(FMoveIndex, Target);
        break;
    }
    case gsRowMoving:
        RowDropped(FMoveIndex, Vert().IndexAt(Y));
        break;
    default:
        break;
    }
}

void TCustomGrid::RowDropped(Integer FromIndex, Integer Target) {
    if (IsMovableRow(Target) && Target != FromIndex) MoveRow(FromIndex, Target);
}

// ---- Scrolling while dragging beyond the cells ----

void TCustomGrid::StartScrollTimer() {
    if (FScrollTimer || !HandleAllocated()) return;
    FScrollTimer = SetTimer(Handle(), ScrollTimerId, ScrollTimerInterval, nullptr) != 0;
}

void TCustomGrid::StopScrollTimer() {
    if (!FScrollTimer) return;
    FScrollTimer = false;
    if (HandleAllocated()) KillTimer(Handle(), ScrollTimerId);
}

// One step towards the mouse when it stands before the scrollable cells or
// beyond the client area; a selection follows to the cell at that edge.
void TCustomGrid::TimedScroll() {
    if (FGridState == gsNormal) {
        StopScrollTimer();
        return;
    }
    TPoint Mouse;
    GetCursorPos(Mouse);
    Mouse = ScreenToClient(Mouse);
    TAxis H = Horz();
    TAxis V = Vert();
    bool Rows = FGridState != gsColSizing && FGridState != gsColMoving;
    bool Cols = FGridState != gsRowSizing && FGridState != gsRowMoving;
    Integer StepX = 0, StepY = 0;
    if (Cols) StepX = Mouse.X < H.FixedExtent() ? -1 : Mouse.X >= ClientWidth() ? 1 : 0;
    if (Rows) StepY = Mouse.Y < V.FixedExtent() ? -1 : Mouse.Y >= ClientHeight() ? 1 : 0;
    if (StepX == 0 && StepY == 0) return;
    if (StepX != 0) SetLeftCol(std::clamp(LeftCol() + StepX, FFixedCols, std::max(Horz().MaxFirst(), FFixedCols)));
    if (StepY != 0) SetTopRow(std::clamp(TopRow() + StepY, FFixedRows, std::max(Vert().MaxFirst(), FFixedRows)));
    if (FGridState != gsSelecting) return;
    TGridCoord Target = FCurrent;
    if (StepX < 0) Target.X = LeftCol();
    if (StepX > 0) Target.X = std::min(LeftCol() + VisibleColCount() - 1, FColCount - 1);
    if (StepY < 0) Target.Y = TopRow();
    if (StepY > 0) Target.Y = std::min(TopRow() + VisibleRowCount() - 1, FRowCount - 1);
    if (!(Target == FCurrent)) MoveColRow(Target.X, Target.Y, false, false);
}

// ---- Moving columns and rows -------------------------------------------------------------------------

void TCustomGrid::MoveSizes(std::vector<Integer>& Sizes, Integer DefaultSize, Integer Count, Integer From,
                            Integer To) {
    if (Sizes.empty()) return; // every size is the default
    Sizes.resize(Count, DefaultSize);
    auto First = Sizes.begin();
    if (From < To)
        std::rotate(First + From, First + From + 1, First + To + 1);
    else
        std::rotate(First + To, First + From, First + From + 1);
}

namespace {

// Where an index ends up when the item at From moves to To.
Integer MovedIndex(Integer Index, Integer From, Integer To) {
    if (Index == From) return To;
    if (From < To && Index > From && Index <= To) return Index - 1;
    if (From > To && Index >= To && Index < From) return Index + 1;
    return Index;
}

} // namespace

void TCustomGrid::MoveColumn(Integer FromIndex, Integer ToIndex) {
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        throw EInvalidGridOperation(u"Grid index out of range");
    if (FromIndex == ToIndex) return;
    MoveSizes(FColWidths.Edit(), FDefaultColWidth, FColCount, FromIndex, ToIndex);
    // Only the columns from one place to the other show other widths now.
    FChangedColWidths.From = std::min({FChangedColWidths.From, FromIndex, ToIndex});
    FChangedColWidths.To = std::max({FChangedColWidths.To, FromIndex, ToIndex});
    FCurrent.X = MovedIndex(FCurrent.X, FromIndex, ToIndex);
    FAnchor.X = MovedIndex(FAnchor.X, FromIndex, ToIndex);
    // A column that takes the current cell to a fixed place leaves it on the
    // nearest normal one.
    ClampCurrentCell();
    ColumnMoved(FromIndex, ToIndex);
    ReportColWidthsChanged();
}

void TCustomGrid::ArrangeColumns(const std::vector<Integer>& Order) {
    if (Integer(Order.size()) != FColCount || !permutation::IsPermutation(Order))
        throw EInvalidGridOperation(u"Grid index out of range");
    if (!FColWidths.Read().empty()) {
        std::vector<Integer>& Widths = FColWidths.Edit();
        Widths.resize(size_t(FColCount), FDefaultColWidth);
        permutation::Apply(Widths, Order);
    }
    ColWidthsChangedWhole();
    const std::vector<Integer> Places = permutation::NewPlaces(Order);
    FCurrent.X = permutation::Follow(Places, FCurrent.X);
    FAnchor.X = permutation::Follow(Places, FAnchor.X);
    ClampCurrentCell();
    ColumnsArranged(Order);
    ReportColWidthsChanged();
}

void TCustomGrid::MoveRow(Integer FromIndex, Integer ToIndex) {
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        throw EInvalidGridOperation(u"Grid index out of range");
    if (FromIndex == ToIndex) return;
    MoveSizes(FRowHeights.Edit(), FDefaultRowHeight, FRowCount, FromIndex, ToIndex);
    FCurrent.Y = MovedIndex(FCurrent.Y, FromIndex, ToIndex);
    FAnchor.Y = MovedIndex(FAnchor.Y, FromIndex, ToIndex);
    ClampCurrentCell();
    RowMoved(FromIndex, ToIndex);
    RowHeightsChanged();
}

void TCustomGrid::DeleteColumn(Integer ACol) {
    MoveColumn(ACol, FColCount - 1);
    SetColCount(FColCount - 1);
    ColumnDeleted(FColCount);
}

void TCustomGrid::DeleteRow(Integer ARow) {
    MoveRow(ARow, FRowCount - 1);
    SetRowCount(FRowCount - 1);
    RowDeleted(FRowCount);
}

// ---- Row-store block operations ----------------------------------------------------------------------

void TCustomGrid::RowCountChangedByBlock(Integer OldRowCount) {
    FFixedRows = FixedCountFor(FFixedRows, FRowCount);
    if (Integer(FRowHeights.Read().size()) > FRowCount) FRowHeights.Edit().resize(FRowCount);
    ClampCurrentCell();
    if (OldRowCount != FRowCount) SizeChanged(FColCount, OldRowCount);
    AfterSizesChanged();
}

void TCustomGrid::InsertRowBlock(Integer Index, Integer Count) {
    if (Index < 0 || Index > FRowCount || Count < 0) throw EInvalidGridOperation(u"Grid index out of range");
    if (Count == 0) return;
    CheckCount(Int64(FRowCount) + Count);
    // A size list shorter than the index holds only rows that follow the
    // default, and so do the new ones.
    if (Integer(FRowHeights.Read().size()) > Index) {
        std::vector<Integer>& Heights = FRowHeights.Edit();
        Heights.insert(Heights.begin() + Index, size_t(Count), FDefaultRowHeight);
    }
    const Integer Old = FRowCount;
    FRowCount += Count;
    RowCountChangedByBlock(Old);
}

void TCustomGrid::DeleteRowBlock(Integer Index, Integer Count) {
    if (Index < 0 || Count < 0 || Count > FRowCount - Index)
        throw EInvalidGridOperation(u"Grid index out of range");
    if (Count == 0) return;
    if (Count >= FRowCount) throw EInvalidGridOperation(u"A grid keeps at least one row");
    if (Integer(FRowHeights.Read().size()) > Index) {
        std::vector<Integer>& Heights = FRowHeights.Edit();
        Heights.erase(Heights.begin() + Index,
                      Heights.begin() + std::min<Integer>(Index + Count, Integer(Heights.size())));
    }
    const Integer Old = FRowCount;
    FRowCount -= Count;
    RowCountChangedByBlock(Old);
}

void TCustomGrid::MoveRowBlock(Integer From, Integer Count, Integer To) {
    if (From < 0 || Count < 0 || To < 0 || Count > FRowCount - std::max(From, To))
        throw EInvalidGridOperation(u"Grid index out of range");
    if (Count == 0 || From == To) return;
    if (!FRowHeights.Read().empty()) {
        std::vector<Integer>& Heights = FRowHeights.Edit();
        Heights.resize(FRowCount, FDefaultRowHeight);
        auto First = Heights.begin();
        if (From < To)
            std::rotate(First + From, First + From + Count, First + To + Count);
        else
            std::rotate(First + To, First + From, First + From + Count);
    }
    AfterSizesChanged();
}

void TCustomGrid::PermuteRows(Integer First, const std::vector<Integer>& Order) {
    const Integer N = Integer(Order.size());
    if (First < 0 || N > FRowCount - First) throw EInvalidGridOperation(u"Grid index out of range");
    if (!FRowHeights.Read().empty()) {
        std::vector<Integer>& Heights = FRowHeights.Edit();
        Heights.resize(FRowCount, FDefaultRowHeight);
        std::vector<Integer> Old(Heights.begin() + First, Heights.begin() + First + N);
        for (Integer i = 0; i < N; ++i)
            Heights[size_t(First + i)] = Old[size_t(Order[size_t(i)])];
    }
    AfterSizesChanged();
}

void TCustomGrid::ExchangeRows(Integer Row1, Integer Row2) {
    if (std::min(Row1, Row2) < 0 || std::max(Row1, Row2) >= FRowCount)
        throw EInvalidGridOperation(u"Grid index out of range");
    const size_t Last = size_t(std::max(Row1, Row2));
    if (Row1 != Row2 && FRowHeights.Read().size() > size_t(std::min(Row1, Row2))) {
        std::vector<Integer>& Heights = FRowHeights.Edit();
        if (Heights.size() <= Last) Heights.resize(Last + 1, FDefaultRowHeight);
        std::swap(Heights[size_t(Row1)], Heights[size_t(Row2)]);
    }
    AfterSizesChanged();
}

void TCustomGrid::DeleteRowList(const std::vector<Integer>& Rows) {
    const Integer Count = Integer(Rows.size());
    for (Integer i = 0; i < Count; ++i)
        if (Rows[size_t(i)] < 0 || Rows[size_t(i)] >= FRowCount || (i > 0 && Rows[size_t(i)] <= Rows[size_t(i - 1)]))
            throw EInvalidGridOperation(u"Grid index out of range");
    if (Count == 0) return;
    if (Count >= FRowCount) throw EInvalidGridOperation(u"A grid keeps at least one row");
    if (!FRowHeights.Read().empty()) {
        std::vector<Integer>& Heights = FRowHeights.Edit();
        // Heights past the list's end follow the default and stay so.
        size_t Next = 0, Kept = size_t(std::min<Integer>(Rows.front(), Integer(Heights.size())));
        for (size_t r = Kept; r < Heights.size(); ++r)
            if (Next < Rows.size() && Rows[Next] == Integer(r))
                ++Next;
            else
                Heights[Kept++] = Heights[r];
        Heights.resize(Kept);
    }
    const Integer Old = FRowCount;
    FRowCount -= Count;
    RowCountChangedByBlock(Old);
}

// ---- In-place editor ---------------------------------------------------------------------------------

String TCustomGrid::GetEditText(Integer, Integer) {
    return {};
}
void TCustomGrid::SetEditText(Integer, Integer, const String&) {}
String TCustomGrid::GetEditMask(Integer, Integer) {
    return {};
}
Integer TCustomGrid::GetEditLimit() {
    return 0;
}

bool TCustomGrid::CanEditShow() {
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FEditorMode &&
           !ComponentState().Contains(csDesigning);
}

TInplaceEdit* TCustomGrid::CreateEditor() {
    return new TInplaceEdit(this);
}

void TCustomGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditor() {
    // An edit starts on a cell the user can see whole: one scrolled out of
    // view, or cut by the client area's edge, comes into view first, so that
    // its editor is never hidden or cut.
    ScrollInView(FCurrent.X, FCurrent.Y);
    const bool Running = FEditorMode;
    FEditorMode = true;
    try {
        UpdateEditor();
    } catch (...) {
        // No editor came up: the grid is in edit mode only as it was.
        FEditorMode = EditModeAfterEdit(Running);
        throw;
    }
}

bool TCustomGrid::EditModeAfterEdit(bool Running) const {
    if (!FOptions.Contains(goEditing)) return false;
    return FOptions.Contains(goAlwaysShowEditor) || (Running && EditorFollowsCurrentCell());
}

void TCustomGrid::HideEditor() {
    // The mode goes first: the steps below write the text back and move the
    // focus, and what those start (an editor shown again for the current
    // cell) is not to be undone behind their back.
    FEditorMode = EditModeAfterEdit(FEditorMode);
    if (!FInplaceEdit) return;
    // An editor out of sight with its scrolled-away cell still holds the
    // edit: its text goes back as that of a shown one does.
    const bool HeldEdit = FInplaceEdit->Visible() || FInplaceEdit->FOutOfView;
    FInplaceEdit->FOutOfView = false;
    if (HeldEdit && !FInplaceEdit->FGivenBack && FInplaceEdit->HoldsEdit())
        SetEditText(FInplaceEdit->FCell.X, FInplaceEdit->FCell.Y, FInplaceEdit->CellText());
    if (FInplaceEdit && FInplaceEdit->Visible()) {
        bool HadFocus = FInplaceEdit->HandleAllocated() && FInplaceEdit->Focused();
        FInplaceEdit->Hide();
        if (HadFocus && CanFocus()) SetFocus();
    }
}

void TCustomGrid::FollowEditedCell(Integer ACol, Integer ARow) {
    const TGridCoord To{ACol, ARow};
    if (FAnchor == FCurrent) FAnchor = To;
    FCurrent = To;
    if (FInplaceEdit && !FInplaceEdit->FGivenBack) {
        FInplaceEdit->FollowCell(To);
        if (FEditorMode && (FInplaceEdit->Visible() || FInplaceEdit->FOutOfView)) PlaceEditor(false);
    }
    Invalidate();
}

void TCustomGrid::DropEditedText() {
    if (FInplaceEdit) FInplaceEdit->FGivenBack = true;
}

void TCustomGrid::UpdateEditor() {
    if (!FEditorMode || EditedCellMoving()) return;
    if (!CanEditShow()) {
        // No editor on this cell: the one that showed goes, and the
        // keyboard it had stays with the grid (never with a hidden editor).
        if (FInplaceEdit) {
            const bool HadFocus = FInplaceEdit->HandleAllocated() && FInplaceEdit->Focused();
            FInplaceEdit->FOutOfView = false;
            FInplaceEdit->Hide();
            if (HadFocus && CanFocus()) SetFocus();
        }
        // Ending the edit of the cell left cleared the mode on the way;
        // another editor may have taken the new cell's edit meanwhile.
        if (EditRunsOutsideInplaceEditor()) FEditorMode = true;
        return;
    }
    // The editor shows, so an edit runs: granting this one may have ended
    // an earlier edit on the way and cleared the mode with it.
    FEditorMode = true;
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        if (!FInplaceEdit) return;
        FInplaceEdit->FGrid = this;
        FInplaceEdit->FreeNotification(this);
        FInplaceEdit->SetParent(this);
    }
    PlaceEditor(true);
}

void TCustomGrid::PlaceEditor(bool Load) {
    TRect Loc = CellRect(FCurrent.X, FCurrent.Y);
    if (Loc.IsEmpty()) {
        // The edited cell is scrolled out of view: its editor goes out of
        // sight with it, the edit kept, and the grid takes the keyboard.
        const bool HadFocus = FInplaceEdit->HandleAllocated() && FInplaceEdit->Focused();
        if (!FInplaceEdit->FOutOfView && FInplaceEdit->Visible()) {
            FInplaceEdit->FOutOfView = true;
            FInplaceEdit->FKeptSelStart = FInplaceEdit->SelStart();
            FInplaceEdit->FKeptSelLength = FInplaceEdit->SelLength();
        }
        FInplaceEdit->Hide();
        if (HadFocus && CanFocus()) SetFocus();
        return;
    }
    const bool Returning = FInplaceEdit->FOutOfView;
    if (Load) FInplaceEdit->UpdateContents();
    FInplaceEdit->Move(Loc);
    if (HandleAllocated() && Focused() && FInplaceEdit->CanFocus()) FInplaceEdit->SetFocus();
    // Back in view, the edit goes on where it was.
    if (Returning) {
        FInplaceEdit->SetSelStart(FInplaceEdit->FKeptSelStart);
        FInplaceEdit->SetSelLength(FInplaceEdit->FKeptSelLength);
    }
}
