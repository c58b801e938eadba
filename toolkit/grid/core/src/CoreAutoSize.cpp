// Columns and rows sized to their contents, the columns spread over the
// control, the control sized to its cells, numbering, the exchange of two
// columns or rows (and the sort's row exchange), and the selection of a
// rectangle of cells with its text.

#include "SizeSum.h"
#include "grid/ZirOvararIzazCore.h"
#include "gridbase/RarEvad.h"
#include "rtl/FlagScope.h"
#include "rtl/MathUtils.h"
#include "vcl/RichEdit.h"
#include "windowing/SystemMetrics.h"

#include <algorithm>
#include <utility>
#include <vector>

// ---- Row exchange of the sort ----

void TZirOvararIzazCore::SwapListEntries(TIntList* List, Integer A, Integer B, Integer Fill) {
    if (A < 0 || B < 0 || A == B) return;
    while (List->Count() <= std::max(A, B)) List->Add(Fill);
    const Integer Value = List->Items(A);
    List->SetItems(A, List->Items(B));
    List->SetItems(B, Value);
}

void TZirOvararIzazCore::SortSwapRows(Integer ARow1, Integer ARow2) {
    ++FSwaps;
    const Integer XRefs = FSortRowXRef->Count();
    if (ARow1 >= 0 && ARow2 >= 0 && ARow1 < XRefs && ARow2 < XRefs) SwapListEntries(FSortRowXRef.get(), ARow1, ARow2, 0);
    // With rows hidden the list's positions are not the displayed ones.
    if (XRefs > RowCount()) FSortRowsChanged = true;
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0) return;

    if (FSortSettings->SingleColumn()) {
        // One cell per row changes places; the rows' flags, heights and
        // SortRow stay where they are (the enabled flags belong to the row,
        // not to the one cell that moved).
        const Integer C = SingleSortColumn();
        if (C < 0 || ARow1 >= RowCount() || ARow2 >= RowCount()) return;
        const Integer First = std::min(ARow1, ARow2);
        std::vector<Integer> Order(size_t(std::max(ARow1, ARow2) - First + 1));
        for (Integer i = 0; i < Integer(Order.size()); ++i)
            Order[size_t(i)] = i;
        std::swap(Order.front(), Order.back());
        PermuteColumnCells(C, First, Order);
        return;
    }

    if (ARow1 >= RowCount() || ARow2 >= RowCount()) return;
    // The two rows change places in the row store: their cells (every
    // column, hidden ones too) and heights move as whole rows, their flags
    // with them.
    ExchangeStoreRows(ARow1, ARow2);
    if (FSortRow == ARow1)
        FSortRow = ARow2;
    else if (FSortRow == ARow2)
        FSortRow = ARow1;
}

// ---- Shared measuring ----

void TZirOvararIzazCore::SetUpMeasuredCell(Integer ACol, Integer ARow, bool IsFixed) {
    TCanvas* C = Canvas();
    AssignCellFont(C->Font(), IsFixed, true);
    DoGetCellColor(ACol, ARow, TGridDrawState(), C->Brush(), C->Font());
}

// ---- Content sizing ----

void TZirOvararIzazCore::AutoSizeCells(bool DoFixedCells, Integer PaddingX, Integer PaddingY) {
    const Integer FirstCol = DoFixedCells ? 0 : FixedCols();
    const Integer FirstRow = DoFixedCells ? 0 : FixedRows();
    BeginUpdate();
    try {
        TColWidthsBatch Widths(*this);
        TRowHeightsBatch Heights(*this);
        for (Integer c = FirstCol; c < ColCount(); ++c) {
            const Integer R = RealColIndex(c);
            Integer W = FSizeGrowOnly ? ColWidths(c) : 0;
            for (Integer r = FirstRow; r < RowCount(); ++r) {
                // A row out of view keeps its 0 height and, as a hidden row,
                // leaves the column's width alone.
                if (IsRowOutOfView(r)) continue;
                const Integer H = RowHeights(r);
                SetUpMeasuredCell(c, r, c < FixedCols() || r < FixedRows());
                const TPoint G = GetCellGraphicSize(R, r);
                const TSize T = CalcCellTextSize(c, R, r, true, false);
                const Integer w = SizeSum({T.cx, G.X, PaddingX, FXYOffset.X});
                const Integer h = SizeSum({T.cy, G.Y, PaddingY, FXYOffset.Y});
                if (!IsXMergedCell(R, r) && W < w) {
                    const Integer v = ApplyMinMaxSize(w, FMinColWidth, FMaxColWidth);
                    if (W < v) {
                        SetColWidths(c, v);
                        W = v;
                    }
                }
                if (!IsYMergedCell(R, r) && H < h) {
                    const Integer v = ApplyMinMaxSize(h, FMinRowHeight, FMaxRowHeight);
                    if (H < v) SetRowHeights(r, v);
                }
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TZirOvararIzazCore::SizeColumnToContent(Integer ACol, bool GrowOnly) {
    const Integer R = RealColIndex(ACol);
    Integer From = 0;
    Integer To = RowCount() - 1;
    switch (FColumnSize->Rows()) {
    case arNormal:
        From = FixedRows();
        To = RowCount() - FFixedFooters;
        break;
    case arFixed:
        To = FixedRows();
        break;
    case arVisible:
        From = TopRow();
        To = TopRow() + VisibleRowCount();
        break;
    default:
        break;
    }
    // Summed in 64 bits: an object may take all an Integer holds.
    Int64 M = 0;
    for (Integer r = From; r <= To; ++r) {
        if (IsXMergedCell(R, r)) continue;
        SetUpMeasuredCell(ACol, r, ACol < FixedCols() || r < FixedRows());
        Int64 w = Int64(GetCellGraphicSize(R, r).X) + CalcCellTextSize(ACol, R, r, true, WordWrap()).cx;
        if (ACol == 0 && IsNode(r)) w += 16;
        if (FControlLook->DropDownAlwaysVisible() && DoHasComboBox(ACol, r, edNone))
            w += Integer(Round(FControlLook->DropDownButtonWidth() * Double(FDPIScale)));
        if (FFilterDropDownAuto && r == FFilterDropDownRow && DoGetColumnFilter(ACol)) w += 16;
        if (IsSortIndicatorCell(ACol, r) &&
            (ACol == FSortSettings->Column() || FSortIndexes->FindIndex(ACol) >= 0))
            w += 10;
        if (TCellGraphic* G = GetCellGraphic(R, r); G && G->CellHAlign() == haFull)
            w = Int64(GetCellGraphicSize(R, r).X) - 2 * Int64(GridLineWidth()) - FXYOffset.X - 2;
        M = std::max(M, w);
    }
    Integer Width = SizeSum({TotalXOffset(), M, 2 * Int64(GridLineWidth()), 2});
    if (GrowOnly && Width <= ColWidths(ACol)) return;
    DoUpdateAutoColumnSize(ACol, Width);
    SetColWidths(ACol, ApplyMinMaxSize(Width, FMinColWidth, FMaxColWidth));
}

void TZirOvararIzazCore::AutoSizeCol(Integer ACol, Integer Padding) {
    if (ACol == 0 && HasNodes()) {
        Integer a = 0;
        switch (FCellNode->NodeType()) {
        case ZirOvararIzaz::cnFlat:
        case ZirOvararIzaz::cnXP:
            a = 4;
            break;
        case ZirOvararIzaz::cn3D:
            a = 6;
            break;
        case ZirOvararIzaz::cnGlyph:
            a = FCellNode->ExpandGlyph()->Empty() ? 0 : FCellNode->ExpandGlyph()->Width() / 2;
            break;
        case ZirOvararIzaz::cnLeaf:
            a = 8;
            break;
        }
        Integer Width = 0;
        for (Integer r = 0; r < RowCount(); ++r)
            Width = std::max(Width, SizeSum({a, Int64(GetNodeLevel(r)) * FCellNode->NodeIndent()}));
        SetColWidths(0, Width);
    }
    SizeColumnToContent(ACol, FSizeGrowOnly);
    if (Padding != 0)
        SetColWidths(ACol, ApplyMinMaxSize(SizeSum({ColWidths(ACol), Padding}), FMinColWidth, FMaxColWidth));
}

void TZirOvararIzazCore::AutoSizeColumns(bool DoFixedCols, Integer Padding) {
    const Integer First = DoFixedCols ? 0 : FixedCols();
    const Integer Last = DoFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
    for (Integer c = First; c <= Last; ++c) {
        AutoSizeCol(c, 0);
        if (Padding != 0)
            SetColWidths(c, ApplyMinMaxSize(SizeSum({ColWidths(c), Padding}), FMinColWidth, FMaxColWidth));
    }
}

void TZirOvararIzazCore::AutoGrowColumns(bool DoFixedCols, Integer Padding) {
    TFlagScope Grow(FSizeGrowOnly, true);
    AutoSizeColumns(DoFixedCols, Padding);
}

void TZirOvararIzazCore::AutoGrowCol(Integer ACol, Integer Padding) {
    TFlagScope Grow(FSizeGrowOnly, true);
    AutoSizeCol(ACol, Padding);
}

void TZirOvararIzazCore::SizeRowToLines(Integer ARow, Integer Lines, Integer Padding) {
    TCanvas* C = Canvas();
    C->Font()->Assign(Font());
    DoGetCellColor(FixedCols(), ARow, TGridDrawState(), C->Brush(), C->Font());
    const Integer h = C->TextHeight(u"gh");
    const Integer Content = SizeSum({Padding, (Int64(h) + 2) * Lines});
    SetRowHeights(ARow, SizeSum({FXYOffset.Y, ApplyMinMaxSize(Content, FMinRowHeight, FMaxRowHeight)}));
}

void TZirOvararIzazCore::AutoSizeRow(Integer ARow, Integer Padding) {
    // A filter or a contraction keeps the row out of view until it ends.
    if (IsRowOutOfView(ARow)) return;
    SizeRowToContent(ARow, FSizeGrowOnly, Padding);
    if (Padding != 0)
        SetRowHeights(ARow,
                      ApplyMinMaxSize(SizeSum({RowHeights(ARow), Padding}), FMinRowHeight, FMaxRowHeight));
}

void TZirOvararIzazCore::AutoSizeRows(bool DoFixedRows, Integer Padding) {
    if (RowCount() <= 0) return;
    const Integer First = DoFixedRows ? 0 : FixedRows();
    ExportNotification(esExportStart, First);
    {
        TRowHeightsBatch Batch(*this);
        for (Integer r = First; r < RowCount(); ++r) {
            ExportNotification(esExportNextRow, r);
            if (IsSuppressedRow(r)) continue;
            if (WordWrap()) {
                AutoSizeRow(r, 0);
                if (Padding != 0)
                    SetRowHeights(
                        r, ApplyMinMaxSize(SizeSum({RowHeights(r), Padding}), FMinRowHeight, FMaxRowHeight));
            } else {
                SizeRowToLines(r, MaxLinesInRow(r), Padding);
            }
        }
    }
    ApplyScrollBarAlways(true);
    ExportNotification(esExportDone, -1);
}

void TZirOvararIzazCore::SizeRowToContent(Integer ARow, bool GrowOnly, Integer HeightReserve) {
    const bool Editing = EditorMode() && FSizeWhileTyping->Height() && VisibleRowCount() == RowCount();
    Integer M = 0;
    for (Integer c = 0; c < ColCount(); ++c) {
        const Integer R = RealColIndex(c);
        if (IsYMergedCell(R, ARow) || IsIgnoredColumn(R)) continue;
        SetUpMeasuredCell(c, ARow, ARow < FixedRows() || c < FixedCols());
        if (FZoomFactor != 0) {
            const Integer Size = Canvas()->Font()->Size() + FZoomFactor;
            Canvas()->Font()->SetSize(Size == 0 ? 1 : Size);
        }
        Integer T = CalcCellTextSize(c, R, ARow, false, WordWrap()).cy;
        Integer G = GetCellGraphicSizeEx(R, ARow, HeightReserve).Y;
        TCellGraphic* Obj = GetCellGraphic(R, ARow);
        if (Obj) {
            if (Obj->CellVAlign() == vaFull) G = T != 0 ? 0 : DefaultRowHeight();
            if ((Obj->CellType() == ctDataCheckBox || Obj->CellType() == ctVirtCheckBox) && G > 0) T = 0;
        }
        Integer h = IsMergedNonBaseCell(R, ARow) ? 0 : SizeSum({T, G});
        if (Obj && T != 0) {
            switch (Obj->CellType()) {
            case ctCheckBox:
            case ctDataCheckBox:
            case ctButton:
            case ctBitButton:
            case ctVirtCheckBox:
            case ctRadioButton:
                h = std::max(T, G);
                break;
            default:
                break;
            }
        }
        M = std::max(M, h);
    }
    const Integer Height =
        SizeSum({TotalYOffset(), M, 2 * Int64(GridLineWidth()), FXYOffsetTopLeftOnly ? 2 : 0});
    if (!GrowOnly || RowHeights(ARow) < Height)
        SetRowHeights(ARow, ApplyMinMaxSize(Height, FMinRowHeight, FMaxRowHeight));
    if (Editing && VisibleRowCount() != RowCount()) ShowInplaceEdit();
}

// ---- Fitting the columns and the control ----

void TZirOvararIzazCore::AutoFitColumns(bool DoFixedCells) {
    const bool VertBar = ScrollBarAlways() == saVert ||
                         (ScrollBars() != ssNone && VisibleRowCount() + FixedRows() < RowCount());
    const Integer s = VertBar ? winapi::GetSystemMetrics(winapi::SM_CXVSCROLL) : 0;
    const Integer b = BorderStyle() == bsSingle ? (Ctl3D() ? 4 : 2) : 0;
    Integer First = 0;
    Integer Last = ColCount() - 1;
    Integer W = Width();
    if (!DoFixedCells) {
        First = FixedCols();
        Last = ColCount() - 1 - FFixedRightCols;
        for (Integer c = 0; c < First; ++c) W -= ColWidths(c);
        for (Integer c = Last + 1; c < ColCount(); ++c) W -= ColWidths(c);
    }
    if (Last < First) return;
    TColWidthsBatch Batch(*this);
    // Widths a screen's coordinates hold each can sum beyond them.
    auto Sum = [&] {
        Int64 S = 0;
        for (Integer c = First; c <= Last; ++c) S += ColWidths(c);
        return S;
    };
    if (ColCount() < 2) {
        SetColWidths(0, Width() - s - 5);
    } else {
        Integer L = 0;
        if (Options().Contains(goVertLine)) L = GridLineWidth() * (ColCount() - FixedCols() - FFixedRightCols);
        if (Options().Contains(goFixedVertLine) && DoFixedCells) L += FixedCols() + FFixedRightCols;
        const Int64 S = Sum();
        if (W - s - b == S || S == 0) return;
        Double f = Double(W - s - b - L) / S;
        Int64 Tot = 0;
        for (Integer c = First; c <= Last; ++c) Tot += Round(ColWidths(c) * f);
        f = Double(Tot) / S;
        for (Integer c = First; c <= Last; ++c) SetColWidths(c, Integer(Round(ColWidths(c) * f)));
    }
    // The remainder of the rounding: spread in whole steps, the rest to the
    // widest column.
    Int64 r = W - (Sum() + s + b);
    const Integer n = Last - First + 1;
    if (n < r && n >= 2) {
        const Integer q = Integer(r / n);
        for (Integer c = First; c <= Last; ++c) SetColWidths(c, ColWidths(c) + q);
        r -= Int64(n) * q;
    }
    Integer Widest = First;
    for (Integer c = First + 1; c <= Last; ++c)
        if (ColWidths(c) > ColWidths(Widest)) Widest = c;
    SetColWidths(Widest, Integer(std::max<Int64>(0, ColWidths(Widest) + r)));
    InitOrigColSizes();
}

void TZirOvararIzazCore::SizeToCols() {
    Integer W = 0;
    for (Integer c = 0; c < ColCount(); ++c) W += ColWidths(c);
    SetClientWidth(W);
}

void TZirOvararIzazCore::SizeToRows() {
    Integer H = 0;
    for (Integer r = 0; r < RowCount(); ++r) H += RowHeights(r);
    SetClientHeight(H);
}

void TZirOvararIzazCore::SizeToCells() {
    const TScrollStyle Old = ScrollBars();
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(Old);
}

// ---- Numbering ----

void TZirOvararIzazCore::AutoNumberCol(Integer ACol) {
    if (RowCount() <= 0) return;
    // The rows in view are counted: a row a filter keeps out of view keeps
    // its cell and takes no number.
    std::vector<Integer> Rows;
    ForEachRowRunInView(FixedRows(), FooterRowsStart() - 1, [&](Integer First, Integer Last) {
        for (Integer r = First; r <= Last; ++r) Rows.push_back(r);
    });
    const Integer N = Integer(Rows.size());
    for (Integer k = std::max(FAutoNumberStart, 0); k < N; ++k)
        SetInts(ACol, Rows[size_t(FAutoNumberDirection == sdAscending ? k : N - 1 - k)], k + 1 + FAutoNumberOffset);
}

void TZirOvararIzazCore::AutoNumberRow(Integer ARow) {
    if (ColCount() <= 0) return;
    const Integer Last = ColCount() - FFixedRightCols - 1;
    for (Integer k = FixedCols() + FAutoNumberStart; k <= Last; ++k) {
        const Integer Number = k - FixedCols() + 1 + FAutoNumberOffset;
        SetInts(FAutoNumberDirection == sdAscending ? k : FixedCols() + Last - k, ARow, Number);
    }
}

// ---- Exchanging columns and rows ----

void TZirOvararIzazCore::ExchangeStoreRows(Integer ARow1, Integer ARow2) {
    FRowFlags.Swap(RealRowIndex(ARow1), RealRowIndex(ARow2));
    ExchangeRows(ARow1, ARow2);
    // Only the two rows' records change their rows.
    NumberRecords(ARow1, ARow1);
    NumberRecords(ARow2, ARow2);
}

void TZirOvararIzazCore::SwapColumns(Integer ACol1, Integer ACol2) {
    if (ACol1 == ACol2 || !IsMovableColumn(ACol1) || !IsMovableColumn(ACol2)) return;
    TShownColumnsEdit ShownColumns(*this);
    const Integer R1 = RealColIndex(ACol1);
    const Integer R2 = RealColIndex(ACol2);
    // The merged group rows are split and merged again, as through a move.
    const bool Merged = FGroupColumn != -1 && (FGrouping->MergeHeader() || FGrouping->MergeSummary());
    if (Merged) SplitGroupRows();
    // The group captions stay at their place, as through a move: the column
    // swapped into it takes them.
    if (FGroupCaptionColumn == R1)
        HandGroupCaptionsTo(R2);
    else if (FGroupCaptionColumn == R2)
        HandGroupCaptionsTo(R1);
    // The cells (texts and the records with their objects) change places in
    // every displayed row; the parked cells of hidden rows change places too.
    TLineEdit Swap{false, std::min(R1, R2), std::max(R1, R2) + 1, {}};
    for (Integer c = Swap.First; c < Swap.OldEnd; ++c)
        Swap.OldOf.push_back(c == R1 ? R2 : c == R2 ? R1 : c);
    const std::vector<TMergeArea> Merges = MergesTouching(Swap);
    for (Integer r = 0; r < RowCount(); ++r) {
        const String Text = TStringGrid::Cells(R1, r);
        TObject* Object = TStringGrid::Objects(R1, r);
        TStringGrid::SetCells(R1, r, TStringGrid::Cells(R2, r));
        TStringGrid::SetObjects(R1, r, TStringGrid::Objects(R2, r));
        TStringGrid::SetCells(R2, r, Text);
        TStringGrid::SetObjects(R2, r, Object);
        for (const Integer c : {R1, R2})
            if (auto* Props = static_cast<TCellProperties*>(TStringGrid::Objects(c, r))) {
                Props->SetOwnerCol(c);
                Props->SetOwnerRow(r);
            }
    }
    for (Integer i = 0; i < NumHiddenRows(); ++i) {
        TStrings* Items = HiddenItem(i)->Items();
        while (Items->Count() <= std::max(R1, R2)) Items->AddObject(String(), nullptr);
        Items->Exchange(R1, R2);
    }
    FollowMerges(Swap, Merges);
    const Integer First = std::min(ACol1, ACol2);
    EditSuppressedSizes(
        TSizesOf::Cols,
        [&](std::vector<Integer>& Sizes) {
            std::swap(Sizes[size_t(ACol1 - First)], Sizes[size_t(ACol2 - First)]);
        },
        First);
    EditColumnSelection([&](auto& Flags) {
        const typename std::decay_t<decltype(Flags)>::value_type Entry1 = Flags[size_t(R1)];
        Flags[size_t(R1)] = Flags[size_t(R2)];
        Flags[size_t(R2)] = Entry1;
    });
    const Integer Width1 = ColWidths(ACol1);
    SetColWidths(ACol1, ColWidths(ACol2));
    SetColWidths(ACol2, Width1);
    const TColumnFollow Swapped = [R1, R2](Integer c) { return c == R1 ? R2 : c == R2 ? R1 : c; };
    FollowColumnLists(Swapped);
    FollowColumnHeaderLines(Swapped, std::min(R1, R2), std::max(R1, R2) + 1);
    if (Merged) MergeGroupRows();
    KeepGroupCaptionsShown({});
    ColumnsSwapped(R1, R2);
    CellsChanged(Rect(std::min(ACol1, ACol2), 0, std::max(ACol1, ACol2), RowCount() - 1));
    Invalidate();
    ShownColumns.End();
}

void TZirOvararIzazCore::ColumnsSwapped(Integer, Integer) {}

void TZirOvararIzazCore::SwapRows(Integer ARow1, Integer ARow2) {
    // Only rows between the fixed and the footer rows change places.
    if (ARow1 == ARow2 || !IsMovableRow(ARow1) || !IsMovableRow(ARow2)) return;
    // Rows hidden on their own stay where they are, as for rows without
    // nodes; those under a node go with it.
    TFlagScope Swapping(FSwappingRows, true);
    const Integer A = std::min(ARow1, ARow2), B = std::max(ARow1, ARow2);
    Integer CountA = 1, CountB = 1;
    if (FNodeCount > 0) {
        // No record changes node: two rows change places only among the rows
        // of one node, a node row as one block with every row of its span
        // (open, hidden or suppressed), and a suppressed child or a group's
        // summary row only with its node.
        if (MovesOnlyWithItsNode(A) || MovesOnlyWithItsNode(B) || NodeHolding(A) != NodeHolding(B)) return;
        if (NodeObject(A) || NodeObject(B)) {
            CountA = NodeBlockEnd(A, 1, true) - A;
            CountB = NodeBlockEnd(B, 1, true) - B;
        }
    }
    ExchangeSiblingBlocks(A, CountA, B, CountB);
    KeepCurrentRowInView();
}

void TZirOvararIzazCore::ExchangeSiblingBlocks(Integer A, Integer CountA, Integer B, Integer CountB) {
    // In the real rows: the blocks with the hidden rows of their spans; the
    // rows between them, hidden ones too, stay between them.
    const Integer RealA = RealRowIndex(A), RealB = RealRowIndex(B);
    const Integer LengthA = RealBlockEnd(A, CountA) - RealA, LengthB = RealBlockEnd(B, CountB) - RealB;
    // The node index follows the two blocks instead of being made again
    // over every row: it is put aside (anything asking meanwhile makes a
    // fresh one) and told of the exchange at the end.
    TNodeRowIndex Nodes = std::move(FNodeRows);
    FNodeRows.Forget();
    if (LengthA == CountA && LengthB == CountB) {
        // The rows of the shorter block's length change places one for one;
        // the rest of the longer block then joins its other rows in one
        // move, right after them.
        const Integer Common = std::min(CountA, CountB);
        ExchangeRowBlocks(A, B, Common);
        if (CountA > CountB) {
            const Integer Rest = CountA - Common;
            RelocateRows(A + Common, Rest, B + Common - Rest, RealB + Common - Rest);
        } else if (CountB > CountA) {
            RelocateRows(B + Common, CountB - Common, A + Common, RealA + Common);
        }
    } else {
        // The hidden rows of a span travel with their block: the later block
        // goes to the earlier one's place, then that one to right after the
        // rows that were between them.
        RelocateRows(B, CountB, A, RealA);
        RelocateRows(A + CountB, CountA, B + CountB - CountA, RealB + LengthB - LengthA);
    }
    Nodes.BlocksExchanged(RealA, LengthA, RealB, LengthB);
    FNodeRows = std::move(Nodes);
}

Integer TZirOvararIzazCore::RealBlockEnd(Integer D, Integer Count) {
    const std::vector<Integer> Children = HiddenChildrenOf({D}, THiddenChildren::InUnit);
    const Integer End = RealRowIndex(D + Count - 1) + 1;
    return Children.empty() ? End : std::max(End, Children.back() + 1);
}

void TZirOvararIzazCore::ExchangeRowBlocks(Integer Row1, Integer Row2, Integer Count) {
    BeginUpdate();
    try {
        // Whole rows (every column, hidden ones too) with their heights.
        for (Integer k = 0; k < Count; ++k) ExchangeStoreRows(Row1 + k, Row2 + k);
        FSortRowsChanged = true;
        // The controls changed places with their real rows.
        if (FControlList->Count() > 0) CellControlsUpdate(false);
        CellsChanged(Rect(0, std::min(Row1, Row2), ColCount() - 1, std::max(Row1, Row2) + Count - 1));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- Range selection ----

void TZirOvararIzazCore::SelectCells(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) {
    if (FMouseActions->DisjunctCellSelect()) {
        ClearSelectedCells();
        // Only the cells of the grid; from before it, from the first normal
        // row and column.
        FromCol = FromCol >= 0 ? FromCol : std::min(FixedCols(), ColCount());
        FromRow = RangeStart(FromRow);
        ToCol = std::min(ToCol, ColCount() - 1);
        ToRow = std::min(ToRow, RowCount() - 1);
        if (ToCol < FromCol || ToRow < FromRow) return;
        for (Integer r = FromRow; r <= ToRow; ++r)
            for (Integer c = FromCol; c <= ToCol; ++c) SetSelectedCells(c, r, true);
        return;
    }
    if (FromCol == ToCol && FromRow == ToRow && Col() >= 0 && Row() >= 0 && Col() < ColCount() - 1 &&
        Row() < RowCount() - 1) {
        SetCol(ToCol);
        SetRow(ToRow);
        return;
    }
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

String TZirOvararIzazCore::SelectedText() {
    const TGridRect S = Selection();
    Integer Left = S.Left;
    Integer Right = S.Right;
    if (FDragDropSettings->OleEntireRows()) {
        Left = 0;
        Right = ColCount() - 1;
    }
    if (FSaveHiddenCells) Right += NumHiddenColumns();
    auto RowText = [&](Integer r) {
        String Line;
        for (Integer c = Left; c <= Right; ++c) {
            const Integer At = FSaveHiddenCells ? c : RealColIndex(c);
            String Text = Cells(At, r);
            if (Text.find(u"{\\") != String::npos) {
                CellToRich(At, r, RichEdit());
                Text = RichEdit()->Document().Text();
            }
            if (FExcelClipboardFormat && CountTextLines(Text, FMultilinecells) > 1) QuoteMultilineCell(Text);
            Line += Text;
            if (c < Right) Line += u'\t';
        }
        return Line;
    };
    String Result;
    if (FMouseActions->DisjunctRowSelect()) {
        for (Integer r = FixedRows(); r < RowCount(); ++r)
            if (RowSelectEntry(RowSelectIndex(r))) Result += RowText(r) + u"\r\n";
        return Result;
    }
    for (Integer r = S.Top; r <= S.Bottom; ++r) {
        Result += RowText(r);
        if (r < S.Bottom) Result += u"\r\n";
    }
    return Result;
}

bool TZirOvararIzazCore::IsSelected(Integer ACol, Integer ARow) {
    if (ARow < FixedRows() || ACol < FixedCols()) return false;
    if (FMouseActions->DisjunctCellSelect()) return SelectedCells(ACol, ARow);
    if (FMouseActions->DisjunctRowSelect()) return RowSelectEntry(RowSelectIndex(ARow));
    if (FMouseActions->DisjunctColSelect()) return ColSelectEntry(ACol);
    const TGridRect S = Selection();
    return ACol >= S.Left && ACol <= S.Right && ARow >= S.Top && ARow <= S.Bottom;
}
