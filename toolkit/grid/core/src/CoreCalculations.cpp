// Numbers computed from the cells of a column, a row, a rectangle or the
// selection: count, sum, average, extremes, deviation, distinct texts and
// the custom calculations handed to the application.

#include "grid/ZirOvararIzazCore.h"
#include "rtl/StringUtils.h"

#include <cmath>

// ---- TCellTotals ----

void TZirOvararIzazCore::TCellTotals::Start(Double Value) {
    FMin = FMax = Value;
    FStarted = true;
}

void TZirOvararIzazCore::TCellTotals::AddNumber(Double Value) {
    FSum += Value;
    ++FNumbers;
    if (!FStarted) {
        Start(Value);
        return;
    }
    // A value that does not compare (NaN) replaces the minimum only.
    if (!(Value >= FMin)) FMin = Value;
    if (Value > FMax) FMax = Value;
}

void TZirOvararIzazCore::TCellTotals::AddText(const String& Text) {
    FTexts.insert(AnsiLowerCase(Text));
}

// ---- Column ranges ----

TZirOvararIzazCore::TColumnRange TZirOvararIzazCore::ResolveColumnRange(Integer FromRow, Integer ToRow) const {
    TColumnRange Range;
    if (FromRow == -1 || ToRow == -1) {
        Range.FromRow = FixedRows();
        Range.ToRow = RowCount() - FFixedFooters - 1;
        return Range;
    }
    Range.FromRow = FromRow;
    Range.ToRow = ToRow;
    // A range past the displayed rows counts real rows. Without hidden rows
    // both index spaces are the same, so the mode changes nothing there.
    Range.RealIndex = ToRow > RowCount() - 1;
    return Range;
}

bool TZirOvararIzazCore::ColumnCalcTakesRow(Integer ACol, Integer Row, bool RealIndex) {
    if (RealIndex && HasCellProps()) {
        // Over real rows a merge whose rows are partly hidden is still one
        // cell: it counts at its first cell, as a search meets it, and the
        // cells it covers do not count, hidden or shown.
        const auto Merge = FindMergeOf(ACol, Row, true);
        if (Merge.first != -1 && ((ACol > 0 && FindMergeOf(ACol - 1, Row, true) == Merge) ||
                                  (Row > 0 && FindMergeOf(ACol, Row - 1, true) == Merge)))
            return false;
    }
    if (RealIndex && IsHiddenRow(Row)) {
        // A hidden row's parked record tells whether its cell is covered by
        // a merged area; node and summary rows count once hidden.
        const TCellProperties* Props = GetRealObject(ACol, Row);
        return !Props || Props->IsBaseCell();
    }
    const Integer D = RealIndex ? DisplRowIndex(Row) : Row;
    if (!IsBaseCell(ACol, D)) return false;
    return FGroupColumn == -1 || (!IsNode(D) && !IsSummary(D));
}

Double TZirOvararIzazCore::ColumnNumber(Integer ACol, Integer Row, bool RealIndex) {
    return RealIndex ? AllFloats(ACol, Row) : Floats(ACol, Row);
}

TZirOvararIzazCore::TVisitedRange TZirOvararIzazCore::VisitedRange(Integer From, Integer To, Integer Count) {
    TVisitedRange V;
    if (To < From) return V;
    V.First = From;
    V.Last = To;
    if (From < 0 && To >= 0) {
        V.Before = -Double(From);
        V.First = -1;
    }
    if (To >= Count && From < Count) {
        V.After = Double(To) - Count + 1;
        V.Last = Count;
    }
    if (To < 0 || From >= Count) {
        // The whole range lies outside: one cell stands for every one.
        V.Last = V.First;
        V.Before = Double(To) - From + 1;
    }
    return V;
}

void TZirOvararIzazCore::AccumulateColumn(Integer ACol, const TColumnRange& Range, TCellTotals& Totals,
                                          bool Numbers, bool Texts) {
    ExportNotification(esExportStart, Range.FromRow);
    // Rows outside the grid read as empty cells: one of each side stands for
    // them all, so a range given as "to the end" with the largest index
    // takes no longer than the grid.
    const TVisitedRange V =
        VisitedRange(Range.FromRow, Range.ToRow, Range.RealIndex ? TotalRowCount() : RowCount());
    for (Integer r = V.First; r <= V.Last; ++r) {
        // The distinct texts take every row but those a filter suppresses;
        // the numbers the included ones.
        if (RangeLeavesOut(Range, r)) continue;
        if (Texts) {
            ExportNotification(esExportNextRow, r);
            Totals.AddText(Range.RealIndex ? AllCells(ACol, r) : Cells(ACol, r));
        }
        if (!Numbers || !ColumnCalcTakesRow(ACol, r, Range.RealIndex)) continue;
        if (!Texts) ExportNotification(esExportNextRow, r);
        try {
            Totals.AddNumber(ColumnNumber(ACol, r, Range.RealIndex));
        } catch (const EKelGridError&) {
            // A cell that is no number is left out.
        }
    }
    ExportNotification(esExportDone, -1);
}

// ---- Column functions ----

Double TZirOvararIzazCore::ColumnCount(Integer ACol, Integer FromRow, Integer ToRow) {
    (void)ACol;
    return RangeRows(ResolveColumnRange(FromRow, ToRow));
}

Double TZirOvararIzazCore::RangeRows(const TColumnRange& Range) const {
    if (Range.RealIndex || Range.WithRowsOutOfView) return Range.Count();
    return Range.Count() - RowsOutOfView(Range.FromRow, Range.ToRow);
}

Double TZirOvararIzazCore::RangeCalc(Integer ACol, const TColumnRange& Range, TColumnCalcType Kind) {
    TCellTotals Totals;
    switch (Kind) {
    case acSUM:
        AccumulateColumn(ACol, Range, Totals, true, false);
        return Totals.Sum();
    case acAVG:
        if (RangeRows(Range) <= 0) return 0;
        AccumulateColumn(ACol, Range, Totals, true, false);
        return Totals.Mean(RangeRows(Range));
    case acMIN:
    case acMAX: {
        // The first row the calculation takes part in gives the start value.
        Integer First = Range.FromRow;
        while (First < Range.ToRow && RangeLeavesOut(Range, First))
            ++First;
        Totals.Start(ColumnNumber(ACol, First, Range.RealIndex));
        AccumulateColumn(ACol, Range, Totals, true, false);
        return Kind == acMIN ? Totals.Min() : Totals.Max();
    }
    case acDISTINCT:
        AccumulateColumn(ACol, Range, Totals, false, true);
        return Totals.Distinct();
    case acSTDDEV: {
        // An empty range has no deviation: 0 rather than 0 / 0.
        if (RangeRows(Range) <= 0) return 0;
        const Double Avg = RangeCalc(ACol, Range, acAVG);
        ExportNotification(esExportStart, Range.FromRow);
        Double Squares = 0;
        const TVisitedRange V =
            VisitedRange(Range.FromRow, Range.ToRow, Range.RealIndex ? TotalRowCount() : RowCount());
        for (Integer r = V.First; r <= V.Last; ++r) {
            if (RangeLeavesOut(Range, r)) continue;
            const Double Delta = ColumnNumber(ACol, r, Range.RealIndex) - Avg;
            Squares += Delta * Delta * V.Weight(r);
        }
        ExportNotification(esExportDone, -1);
        return std::sqrt(Squares / RangeRows(Range));
    }
    default:
        return 0;
    }
}

Double TZirOvararIzazCore::ColumnSum(Integer ACol, Integer FromRow, Integer ToRow) {
    return RangeCalc(ACol, ResolveColumnRange(FromRow, ToRow), acSUM);
}

Double TZirOvararIzazCore::ColumnAvg(Integer ACol, Integer FromRow, Integer ToRow) {
    return RangeCalc(ACol, ResolveColumnRange(FromRow, ToRow), acAVG);
}

Double TZirOvararIzazCore::ColumnMin(Integer ACol, Integer FromRow, Integer ToRow) {
    return RangeCalc(ACol, ResolveColumnRange(FromRow, ToRow), acMIN);
}

Double TZirOvararIzazCore::ColumnMax(Integer ACol, Integer FromRow, Integer ToRow) {
    return RangeCalc(ACol, ResolveColumnRange(FromRow, ToRow), acMAX);
}

Double TZirOvararIzazCore::ColumnStdDev(Integer ACol, Integer FromRow, Integer ToRow) {
    return RangeCalc(ACol, ResolveColumnRange(FromRow, ToRow), acSTDDEV);
}

Double TZirOvararIzazCore::ColumnDistinct(Integer ACol, Integer FromRow, Integer ToRow) {
    return RangeCalc(ACol, ResolveColumnRange(FromRow, ToRow), acDISTINCT);
}

Double TZirOvararIzazCore::ColumnCustomCalc(Integer ACol, Integer FromRow, Integer ToRow) {
    Double Res = 0;
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, Res);
    return Res;
}

// ---- Row functions ----

Double TZirOvararIzazCore::RowSum(Integer ARow, Integer FromCol, Integer ToCol) {
    TCellTotals Totals;
    const TVisitedRange V = VisitedRange(FromCol, ToCol, AllColCount());
    for (Integer c = V.First; c <= V.Last; ++c) {
        if (!IsBaseCell(c, ARow)) continue;
        try {
            Totals.AddNumber(Floats(c, ARow));
        } catch (const EKelGridError&) {
        }
    }
    return Totals.Sum();
}

Double TZirOvararIzazCore::RowAvg(Integer ARow, Integer FromCol, Integer ToCol) {
    if (ToCol < FromCol) return 0;
    return RowSum(ARow, FromCol, ToCol) / (Double(ToCol) - FromCol + 1);
}

Double TZirOvararIzazCore::RowMin(Integer ARow, Integer FromCol, Integer ToCol) {
    TCellTotals Totals;
    Totals.Start(Floats(FromCol, ARow));
    const TVisitedRange V = VisitedRange(FromCol, ToCol, AllColCount());
    for (Integer c = V.First; c <= V.Last; ++c) {
        if (!IsBaseCell(c, ARow)) continue;
        try {
            Totals.AddNumber(Floats(c, ARow));
        } catch (const EKelGridError&) {
        }
    }
    return Totals.Min();
}

Double TZirOvararIzazCore::RowMax(Integer ARow, Integer FromCol, Integer ToCol) {
    TCellTotals Totals;
    Totals.Start(Floats(FromCol, ARow));
    const TVisitedRange V = VisitedRange(FromCol, ToCol, AllColCount());
    for (Integer c = V.First; c <= V.Last; ++c) {
        if (!IsBaseCell(c, ARow)) continue;
        try {
            Totals.AddNumber(Floats(c, ARow));
        } catch (const EKelGridError&) {
        }
    }
    return Totals.Max();
}

// ---- Rectangles and the selection ----

Double TZirOvararIzazCore::CalcOverCells(const std::vector<Integer>& Cols, const std::vector<Integer>& Rows,
                                         TCalcType CalcType, const TVisitedRange& ColWeights,
                                         const TVisitedRange& RowWeights) {
    TCellTotals Totals;
    if (Cols.empty() || Rows.empty()) return 0;
    if (CalcType == ctMin || CalcType == ctMax) Totals.Start(AllFloats(Cols.front(), Rows.front()));
    // A cell standing for several is one outside the grid: empty, it adds
    // nothing to the sum but counts as often as it stands.
    Double Cells = 0;
    for (Integer c : Cols)
        for (Integer r : Rows) {
            Totals.AddNumber(AllFloats(c, r));
            Cells += ColWeights.Weight(c) * RowWeights.Weight(r);
        }
    switch (CalcType) {
    case ctSum:
        return Totals.Sum();
    case ctAvg:
        return Totals.Mean(Cells);
    case ctMin:
        return Totals.Min();
    case ctMax:
        return Totals.Max();
    }
    return 0;
}

Double TZirOvararIzazCore::RectCalc(TGridRect GR, TCalcType CalcType) {
    if (GR.Left > GR.Right) std::swap(GR.Left, GR.Right);
    if (GR.Top > GR.Bottom) std::swap(GR.Top, GR.Bottom);
    // Cells outside the grid read as empty cells: one column or row on each
    // side stands for them all, so a rectangle given as "to the end" with
    // the largest index takes no longer than the grid.
    const TVisitedRange VisitedCols = VisitedRange(GR.Left, GR.Right, AllColCount());
    const TVisitedRange VisitedRows = VisitedRange(GR.Top, GR.Bottom, TotalRowCount());
    std::vector<Integer> Cols, Rows;
    for (Integer c = VisitedCols.First; c <= VisitedCols.Last; ++c)
        Cols.push_back(c);
    for (Integer r = VisitedRows.First; r <= VisitedRows.Last; ++r)
        Rows.push_back(r);
    return CalcOverCells(Cols, Rows, CalcType, VisitedCols, VisitedRows);
}

Double TZirOvararIzazCore::SelectionCalc(TCalcType CalcType) {
    // The selection counts displayed columns and rows; the cells it shows
    // are read at their real indexes, so hidden rows and columns between
    // them are left out, and so are the rows out of view.
    TGridRect GR = Selection();
    if (GR.Left > GR.Right) std::swap(GR.Left, GR.Right);
    if (GR.Top > GR.Bottom) std::swap(GR.Top, GR.Bottom);
    std::vector<Integer> Cols, Rows;
    for (Integer c = GR.Left; c <= GR.Right; ++c) Cols.push_back(RealColIndex(c));
    for (Integer r = GR.Top; r <= GR.Bottom; ++r)
        if (!IsRowOutOfView(r)) Rows.push_back(RealRowIndex(r));
    return CalcOverCells(Cols, Rows, CalcType, TVisitedRange{}, TVisitedRange{});
}
