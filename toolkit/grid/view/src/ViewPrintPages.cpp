// The page engine: a range of cells laid out on pages of 0.1 mm (the metric
// mapping, y up, so a page runs from y 0 down to a negative y), column
// pages, pages of rows, header and footer reserves, repeated fixed rows and
// columns, the print events; in a drawing pass the pages within
// FPrintPageFrom .. FPrintPageTo are drawn. Positions kept here are
// distances below the page top; the surface gets them negated.

#include "grid/ZirOvararIzaz.h"
#include "grid/RtfToText.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/RarEvad.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiText.h"

#include "ViewPrintRounding.h"

#include <algorithm>
#include <cmath>

using view_print::RoundEven;

namespace {

// The canvas's pixels per inch (horizontal or vertical); 0 when unknown.
Integer SurfacePixelsPerInch(TCanvas* Canvas, bool Vertical) {
    return winapi::GetDeviceCaps(Canvas->Handle(), Vertical ? LOGPIXELSY : LOGPIXELSX);
}

// The height of "gh" in Font at the page's font height for its size.
Integer LineHeight(TCanvas* Canvas, const TFont* Font, Integer Height) {
    // The font stays on the canvas. PrintPages counts on this when it measures HalfG straight
    // after the call for the cell font.
    Canvas->Font()->Assign(Font);
    Canvas->Font()->SetHeight(Height);
    return Canvas->TextHeight(u"gh");
}

} // namespace

// The text is passed by reference, so a handler can replace it; without one it stays as built.
void TZirOvararIzaz::DoPrintGetPageNum(Integer PageNum, Integer PageColNum, String& PageNumString) {
    if (OnPrintGetPageNum) OnPrintGetPageNum(this, PageNum, PageColNum, PageNumString);
}

TDateTime TZirOvararIzaz::PrintTime() { return Now(); }

bool TZirOvararIzaz::PrintPageDrawn() const {
    // PageNr counts from 0, while the page range counts from 1 and includes both ends.
    const Integer Page = FPrintRun.PageNr + 1;
    return FPrintEngine.Draws() && Page >= FPrintPageFrom && Page <= FPrintPageTo;
}

// The tests run in order of precedence: without SelectedOnly every row prints, then fixed rows
// kept by the settings, then separately selected rows, and last the plain selection.
bool TZirOvararIzaz::IsRowPrinted(Integer ARow) {
    if (!FPrintEngine.SelectedOnly) return true;
    if (ARow < FixedRows() && PrintSettings()->FixedCellsAlways()) return true;
    if (MouseActions()->DisjunctRowSelect()) return DisplayedRowSelect(ARow);
    const TGridRect Sel = Selection();
    return ARow >= Sel.Top && ARow <= Sel.Bottom;
}

bool TZirOvararIzaz::IsColPrinted(Integer ACol) {
    if (!FPrintEngine.SelectedOnly) return true;
    // When rows are selected separately, the selection says nothing about columns, so all of them
    // print.
    if (MouseActions()->DisjunctRowSelect()) return true;
    if (ACol < FixedCols() && PrintSettings()->FixedCellsAlways()) return true;
    if (MouseActions()->DisjunctColSelect()) return ColSelect(ACol);
    const TGridRect Sel = Selection();
    return ACol >= Sel.Left && ACol <= Sel.Right;
}

// Answers the size of a cell in page units. It expects the metric mapping and a Fontscalefactor
// already set, and puts the canvas font back. OnCustomCellSize has the last word on both ways out.
TSize TZirOvararIzaz::MeasurePrintCell(Integer RealCol, Integer ARow) {
    const TPrintSettings* S = PrintSettings();
    TPrintEngine& E = FPrintEngine;
    TCanvas* Cv = E.Canvas;
    // A cell that shows a data graphic is measured without its text, which is not printed as such.
    String Text = HasDataGraphic(RealCol, ARow) ? String() : GetFormattedCell(RealCol, ARow);
    TCellTextKind Kind = GetCellTextKind(Text, EnableHTML());
    const Integer DisplCol = DisplColIndex(RealCol);
    const Integer ScreenW = DisplCol < ColCount() ? ColWidths(DisplCol) : 0;
    auto Answer = [&](TSize Size) {
        if (OnCustomCellSize) OnCustomCellSize(this, Cv, RealCol, ARow, Size, true);
        return Size;
    };
    TSize Size;
    if (Kind == ctHTML) {
        // The markup engine measures in device pixels with the font's points.
        TFont Saved;
        Saved.Assign(Cv->Font());
        Cv->Font()->Assign(S->Font());
        const Integer Mode = winapi::SetMapMode(Cv->Handle(), MM_TEXT);
        TMarkupDrawParams P;
        P.Canvas = Cv;
        P.Text = Text;
        // With fixed layout the markup wraps at the width CalcPrintColumnWidths gives the column;
        // otherwise the box is so wide that lines break only where the markup says.
        const Integer BoxW = S->NoAutoSize() ? RoundEven((ScreenW + 4) * E.PxScale) : 65535;
        P.Rect = TRect(0, 0, Integer(std::lround(BoxW / 254.0 * std::max(1, SurfacePixelsPerInch(Cv, false)))), 65535);
        P.MeasureOnly = true;
        P.Images = GridImages();
        P.PictureContainer = PictureContainer();
        TMarkupDrawResult R;
        DrawMarkupOnCanvas(P, R);
        winapi::SetMapMode(Cv->Handle(), Mode);
        Cv->Font()->Assign(&Saved);
        // One pixel at 600 PPI is 0.423 units, so a result 300 pixels wide becomes 127.
        const Double ToX = 254.0 / std::max(1, SurfacePixelsPerInch(Cv, false));
        const Double ToY = 254.0 / std::max(1, SurfacePixelsPerInch(Cv, true));
        Size.cx = RoundEven(R.Width * ToX);
        Size.cy = RoundEven(R.Height * ToY) - RoundEven(E.Gap * E.PxScale);
        return Answer(Size);
    }
    if (Kind == ctFormula) Text = GetRawCellText(RealCol, ARow);
    // Rich text is measured as its plain text in the cell's print font.
    if (Kind == ctRTF) Text = RtfToText(Text);
    // The cell's print look, its font at the page's height.
    TGridDrawState State;
    TBrush Brush;
    TFont Font;
    TColor To = clNone, Mirror = clNone, MirrorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = WordWrap();
    TCellGradientDirection GD{};
    // Of these results only the font is used below; word wrap is asked for again on its own.
    GetVisualProperties(DisplCol, ARow, State, true, false, true, &Brush, To, Mirror, MirrorTo, &Font, HA, VA, WW, GD);
    TFont Saved;
    Saved.Assign(Cv->Font());
    Cv->Font()->Assign(&Font);
    // Fontscalefactor is 1 while column widths are measured and E.Scale while row heights are, so
    // the same cell gives unscaled widths in the first case and printed heights in the second.
    Cv->Font()->SetHeight(MapFontHeight(Font.Size()));
    WW = WordWrap();
    DoGetWordWrap(RealCol, ARow, WW);
    Integer Angle = 0;
    const bool Rotated = IsRotated(RealCol, ARow, Angle);
    // Measured unturned: the turned box follows from the angle below.
    Integer GW = 0, GH = 0;
    if (S->PrintGraphics() && GetCellGraphic(RealCol, ARow)) {
        const TPoint G = CalcCellGraphicSize(Cv, RealCol, ARow, 0, 1.0);
        GW = RoundEven(G.X * E.PxScale);
        GH = RoundEven(G.Y * E.PxScale);
    }
    // An empty cell is measured as one line, so a row of empty cells still gets a height.
    if (Text.empty()) Text = u"gh";
    const Integer LineH = Cv->TextHeight(u"gh");
    Integer Widest = 0;
    // Wrapped text in a column of given width takes its height from that width, so the column
    // widths must be final before rows are measured. A cell merged across columns gets a width at
    // which it does not wrap.
    if (WW && S->NoAutoSize() && !Rotated) {
        const Integer W = IsXMergedCell(DisplCol, ARow) ? 65535 : FPrintColWidths[std::size_t(DisplCol)];
        TRect R(0, 0, W, 0);
        winapi::DrawText(Cv->Handle(), Text, R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        Size.cx = W;
        // With y growing upward the measured rectangle can have a negative height.
        Size.cy = std::abs(R.Height());
        Widest = W;
    } else {
        Integer Lines = 0;
        String Rest = Text;
        const bool Split = Multilinecells() || WW;
        // Without splitting, the swap empties Rest and the loop runs once; with it, lines are
        // taken off until nothing is left. The height is the line count times LineH, so three
        // lines of 40 give 120.
        while (true) {
            String Line;
            if (Split)
                TakeFirstLine(Rest, true, Line);
            else
                std::swap(Line, Rest);
            // The scheme is not shown in the cell, so it must not widen the column.
            if (URLShow() && !URLShowInText() && GetCellTextKind(Line, false) == ctURL) StripURLScheme(Line);
            Widest = std::max(Widest, Cv->TextWidth(Line));
            ++Lines;
            if (Rest.empty()) break;
        }
        Size.cx = Widest + GW;
        Size.cy = LineH * Lines;
    }
    // The box around the turned text: at 90 degrees a text 200 by 40 becomes 40 by 200. The height
    // uses Widest and not the full width, so the graphic beside the text does not add to it.
    if (Rotated) {
        const Double A = Angle * M_PI / 180;
        const Integer W = Size.cx, H = Size.cy;
        Size.cx = std::abs(RoundEven(std::cos(A) * W)) + std::abs(RoundEven(std::sin(A) * H));
        Size.cy = std::abs(RoundEven(std::sin(A) * Widest)) + std::abs(RoundEven(std::cos(A) * H));
    }
    // Applied after the turn, so the result is never smaller than the graphic as it stands.
    Size.cy = std::max(Size.cy, GH);
    Size.cx = std::max(Size.cx, GW);
    Cv->Font()->Assign(&Saved);
    return Answer(Size);
}

// Fills FPrintColWidths with widths at scale 1; PrintPages derives the fit from them and scales
// them afterwards. Only columns of FPrintRect are set.
void TZirOvararIzaz::CalcPrintColumnWidths() {
    const TPrintSettings* S = PrintSettings();
    TPrintEngine& E = FPrintEngine;
    const TGridRect& R = FPrintRect;
    // The vector is kept between runs and resizing does not clear it, so old widths would
    // otherwise survive as minimums.
    for (Integer c = R.Left; c <= R.Right; ++c) FPrintColWidths[std::size_t(c)] = 0;
    // The screen widths are taken over with 4 pixels added: 64 at 96 PPI give 180 units. Hidden
    // columns and columns that do not print stay at 0.
    if (S->NoAutoSize()) {
        for (Integer c = R.Left; c <= R.Right; ++c)
            if (IsColPrinted(c) && ColWidths(c) > 0)
                FPrintColWidths[std::size_t(c)] = RoundEven((ColWidths(c) + 4) * E.PxScale);
        return;
    }
    auto MeasureRow = [&](Integer Row) {
        for (Integer c = R.Left; c <= R.Right; ++c) {
            // The text of a cell merged across columns has more than this column to fit in, so it
            // must not widen it alone.
            if (!IsColPrinted(c) || IsXMergedCell(c, Row)) continue;
            const Integer W = S->UseFixedWidth() ? S->FixedWidth() : MeasurePrintCell(RealColIndex(c), Row).cx;
            Integer& Max = FPrintColWidths[std::size_t(c)];
            Max = std::max(Max, W);
        }
    };
    for (Integer r = R.Top; r <= R.Bottom; ++r) MeasureRow(r);
    // Repeated fixed rows appear on the pages even when the range begins below them, so they take
    // part in the widths too.
    if (S->RepeatFixedRows())
        for (Integer r = 0; r < FixedRows(); ++r) MeasureRow(r);
}

// Looks first in the heights kept from the count, then in the memo of the last row, and measures
// only after that. The print thus breaks its pages where the count did.
Integer TZirOvararIzaz::GetPrintRowHeight(Integer ARow) {
    const TPrintSettings* S = PrintSettings();
    TPrintEngine& E = FPrintEngine;
    if (FUseCacheRowHeights && ARow >= 0 && std::size_t(ARow) < FCacheRowHeights.size() &&
        FCacheRowHeights[std::size_t(ARow)] >= 0)
        return FCacheRowHeights[std::size_t(ARow)];
    // PrintPages asks for a row's height before the page break and again before printing it; the
    // memo spares the second measuring and a second OnPrintSetRowHeight.
    if (ARow == E.MemoRow) return E.MemoHeight;
    if (S->NoAutoSizeRow()) return RoundEven(RowHeights(ARow) * E.PxScale) + 4;
    Integer H = 0;
    if (S->UseFixedHeight()) {
        H = S->FixedHeight();
    } else {
        // Rows are measured with the fonts at their printed size, so E.Scale must be settled by
        // now.
        Fontscalefactor = E.Scale;
        Integer Last = 0;
        for (Integer c = FPrintRect.Left; c <= FPrintRect.Right; ++c) {
            Last = MeasurePrintCell(RealColIndex(c), ARow).cy;
            // A cell merged across rows has more than this row to fit in and does not raise it. If
            // no other cell gave a height, the last one measured does, so the row does not vanish.
            if (!IsYMergedCell(c, ARow)) H = std::max(H, Last);
        }
        if (H == 0) H = Last;
        // An eighth is added as space between rows: 40 becomes 45. The event comes after it and
        // sees the full height.
        H += H / 8;
        if (OnPrintSetRowHeight) OnPrintSetRowHeight(this, ARow, H);
    }
    E.MemoRow = ARow;
    E.MemoHeight = H;
    if (ARow >= 0) {
        // New entries are filled with -1, which marks rows not measured yet.
        if (FCacheRowHeights.size() <= std::size_t(ARow)) FCacheRowHeights.resize(std::size_t(ARow) + 1, -1);
        FCacheRowHeights[std::size_t(ARow)] = H;
    }
    return H;
}

// Sets how much of the page top and bottom the rows must leave free. With DrawTitle the header is
// drawn at once and its real height used; without it the title is counted in lines.
void TZirOvararIzaz::CalcPrintReserves(bool DrawTitle) {
    const TPrintSettings* S = PrintSettings();
    TPrintEngine& E = FPrintEngine;
    auto Top = [](TPrintPosition P) { return P == ppTopLeft || P == ppTopRight || P == ppTopCenter; };
    auto Bottom = [](TPrintPosition P) { return P == ppBottomLeft || P == ppBottomRight || P == ppBottomCenter; };
    const Integer Lines = S->TitleLines()->Count();
    if (Top(S->Time()) || Top(S->Date()) || Top(S->PageNr()) || Top(S->Title())) {
        // With a gap of 5, a line of 40 and a header size of 100 this is 145; a title of three
        // lines adds 80 more.
        E.HdrRes = E.Gap + E.HdrLine + E.HdrSize;
        if (Lines > 0 && Top(S->Title())) {
            const Integer T = DrawTitle ? PrintHeaderFooter() : 0;
            if (T != 0)
                E.HdrRes += T + E.HdrSize;
            else
                E.HdrRes += (Lines - 1) * E.HdrLine;
        }
    } else {
        E.HdrRes = E.HdrSize;
    }
    if (Bottom(S->Time()) || Bottom(S->Date()) || Bottom(S->PageNr()) || Bottom(S->Title())) {
        // With the same figures the footer takes 2 * 45 + 100 = 190.
        E.FtrRes = 2 * (E.Gap + E.FtrLine) + E.FtrSize;
        if (Lines > 0 && Bottom(S->Title())) E.FtrRes += (Lines - 1) * E.FtrLine;
    } else {
        E.FtrRes = E.Gap + E.FtrLine + E.FtrSize;
    }
}

// Lays out the whole range in every pass and answers the number of pages, also those not drawn, so
// a count and a print agree on the breaks. The caller sets FPrintRect first, and PrevRect for
// passes other than ppsPrint. Total is only for the page number text, -1 when unknown.
Integer TZirOvararIzaz::PrintPages(TCanvas* Canvas, Integer Pass, Integer Total, bool SelectedOnly) {
    const TPrintSettings* S = PrintSettings();
    TPrintEngine& E = FPrintEngine;
    // Starting from a fresh state also forgets the memo of the last row's height, which belongs to
    // the run before.
    E = TPrintEngine{};
    E.Canvas = Canvas;
    E.Pass = Pass;
    E.SelectedOnly = SelectedOnly;
    FPrintRun = TPrintRunState{};
    FPrintRun.Total = Total;
    winapi::HDC DC = Canvas->Handle();
    winapi::SetMapMode(DC, MM_TEXT);
    // One entry more than there are columns, because the offsets also hold the right edge of the
    // last one.
    FPrintColWidths.resize(std::size_t(AllColCount()) + 1, 0);
    FPrintColOffsets.resize(std::size_t(AllColCount()) + 1, 0);
    winapi::SetMapMode(DC, MM_LOMETRIC);
    Fontscalefactor = 1.0;

    // The surface's own font, pen and brush come back at the end.
    TFont SavedFont;
    TPen SavedPen;
    TBrush SavedBrush;
    SavedFont.Assign(Canvas->Font());
    SavedPen.Assign(Canvas->Pen());
    SavedBrush.Assign(Canvas->Brush());
    // A destructor does this so that the canvas and Fontscalefactor are restored even when a
    // handler or the drawing throws.
    struct TRestore {
        TZirOvararIzaz* G;
        TCanvas* Cv;
        TFont& F;
        TPen& P;
        TBrush& B;
        ~TRestore() {
            Cv->Font()->Assign(&F);
            Cv->Pen()->Assign(&P);
            Cv->Brush()->Assign(&B);
            G->Fontscalefactor = 1.0;
        }
    } Restore{this, Canvas, SavedFont, SavedPen, SavedBrush};

    // The frame pen of the page.
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Pen()->SetStyle(S->BorderStyle());
    Canvas->Pen()->SetWidth(S->Borders() == pbDouble ? 10 : 2);

    // The grid's own canvas, not the parameter of the same name. At 96 PPI one grid pixel is 2.646
    // units, and on a surface of 600 PPI DevRatio is 6.25.
    const Integer GridPPI = SurfacePixelsPerInch(TCustomControl::Canvas(), false);
    E.PxScale = 254.0 / (GridPPI > 0 ? GridPPI : 96);
    const Integer SurfacePPI = SurfacePixelsPerInch(Canvas, false);
    E.DevRatio = GridPPI > 0 && SurfacePPI > 0 ? Double(SurfacePPI) / GridPPI : 1.0;

    E.HdrLine = LineHeight(Canvas, S->HeaderFont(), MapFontHeight(S->HeaderFont()->Size()));
    E.FtrLine = LineHeight(Canvas, S->FooterFont(), MapFontHeight(S->FooterFont()->Size()));
    // The cell font must be measured last, since HalfG takes the width of "g" in whatever font is
    // left on the canvas.
    E.Gap = LineHeight(Canvas, S->Font(), MapFontHeight(S->Font()->Size())) / 8;
    E.HalfG = Canvas->TextWidth(u"g") / 2;

    // The page.
    // A preview is laid out as the print is, on the printer's page.
    if (Pass == ppsPrint) {
        TRect Clip;
        // In the metric mapping the clip box lies below zero, so its lowest y, say -2970, gives a
        // page height of 2970.
        winapi::GetClipBox(DC, Clip);
        E.PageW = Clip.Width();
        E.PageH = -std::min(Clip.Top, Clip.Bottom);
    } else {
        E.PageW = PrevRect.Width();
        E.PageH = PrevRect.Height();
    }
    FPrintPageRect = TRect(0, 0, E.PageW, -E.PageH);

    const TGridRect Range = FPrintRect;
    E.Spacing = S->UseFixedWidth() || S->NoAutoSize() ? 0 : S->ColumnSpacing() + 20;
    E.Scale = 1.0;
    CalcPrintColumnWidths();
    auto SumWidths = [&](bool PrintedOnly) {
        Integer T = 0;
        for (Integer c = Range.Left; c <= Range.Right; ++c)
            if (!PrintedOnly || IsColPrinted(c)) T += FPrintColWidths[std::size_t(c)] + E.Spacing;
        return T;
    };
    Integer TotalW = SumWidths(true);

    if (S->FitToPage() != fpNever) {
        // The spacing between columns is not scaled, so it is taken out on both sides of the
        // division. Page 2100, margins 100 each, spacing 150 and a total of 3650 give 1750 / 3500
        // = 0.5. Columns that add up to nothing leave the scale at 1.
        const Integer Fixed = std::max(0, Range.Right - Range.Left + 1) * E.Spacing;
        if (TotalW != Fixed)
            E.Scale = Double(E.PageW - S->RightSize() - S->LeftSize() - Fixed) / Double(TotalW - Fixed);
        // fpShrink never enlarges and fpGrow never reduces; fpCustom takes any scale but lets
        // OnFitToPage refuse it.
        if (S->FitToPage() == fpShrink && E.Scale > 1) E.Scale = 1;
        if (S->FitToPage() == fpGrow && E.Scale < 1) E.Scale = 1;
        if (E.Scale != 1 && S->FitToPage() == fpCustom) {
            bool Allow = true;
            if (OnFitToPage) OnFitToPage(this, E.Scale, Allow);
            if (!Allow) E.Scale = 1;
        }
        if (E.Scale != 1) {
            for (Integer c = Range.Left; c <= Range.Right; ++c) {
                Integer& W = FPrintColWidths[std::size_t(c)];
                // Cut and not rounded, so the scaled columns together do not outgrow the page.
                W = Integer(std::trunc(W * E.Scale));
            }
            TotalW = SumWidths(false);
            E.HdrLine = RoundEven(E.HdrLine * E.Scale);
        }
    }
    // Raised after the scaling, so a width set here is the width that prints.
    if (OnPrintSetColumnWidth) {
        for (Integer c = Range.Left; c <= Range.Right; ++c) OnPrintSetColumnWidth(this, c, FPrintColWidths[std::size_t(c)]);
        TotalW = SumWidths(true);
    }
    (void)TotalW;

    const Integer ExportState = Range.Top <= FixedRows() && Range.Bottom >= RowCount() - 1 - FixedFooters()
                                    ? esExportNewRow
                                    : esExportSelRow;
    bool Stop = false;
    E.ColStart = E.ColEnd = Range.Left;
    while (E.ColEnd <= Range.Right && !Stop) {
        FPrintRun.ColPage += E.ColStart == Range.Left ? 0 : 1;
        FPrintRun.RowPage = 0;
        const Integer First = E.ColEnd;
        // The fixed columns are repeated on a page that does not show them itself: a later column
        // page, or the first one of a range that starts beyond them.
        E.RepeatCols = FixedCols() > 0 && S->RepeatFixedCols() && (Range.Left < E.ColEnd || FixedCols() < Range.Left);
        Integer FixedW = 0;
        if (E.RepeatCols)
            for (Integer c = 0; c < FixedCols(); ++c) FixedW += FPrintColWidths[std::size_t(c)] + E.Spacing;
        // Fill the page width: a column page holds at least one column, and
        // a column wider than the page is clipped at its edge.
        Integer X = FixedW;
        const Integer Limit = E.PageW - S->RightSize();
        // While filling, ColEnd is the next column to try. Three columns of 800 against a limit of
        // 2000 reach 800 and 1600; the third would make 2400 and goes to the next column page.
        while (E.ColEnd <= Range.Right) {
            const Integer Next = X + FPrintColWidths[std::size_t(E.ColEnd)] + E.Spacing;
            if (Next > Limit && E.ColEnd > First) break;
            X = Next;
            ++E.ColEnd;
        }
        --E.ColEnd; // the last column that went in
        E.ColEnd = std::min(E.ColEnd, Range.Right);
        if (E.ColEnd < Range.Right) FPrintRun.MultiColPages = true;
        FPrintPageWidth = X;

        std::vector<Integer>& Ind = FPrintColOffsets;
        const std::vector<Integer>& MW = FPrintColWidths;
        // Entry 0 is set as well because the repeated fixed columns start there, even when
        // ColStart is further right.
        Ind[std::size_t(E.ColStart)] = Ind[0] = S->Centered() ? 0 : S->LeftSize();
        for (Integer c = E.ColStart; c <= E.ColEnd; ++c)
            Ind[std::size_t(c) + 1] = Ind[std::size_t(c)] + (IsColPrinted(c) ? MW[std::size_t(c)] + E.Spacing : 0);
        FPrintColStart = E.ColStart;
        FPrintColEnd = E.ColEnd;
        if (E.RepeatCols)
            for (Integer c = 1; c < FixedCols(); ++c)
                Ind[std::size_t(c)] = Ind[std::size_t(c) - 1] + MW[std::size_t(c) - 1] + E.Spacing;
        if (S->Centered() && X < E.PageW) {
            const Integer Off = (E.PageW - X) / 2;
            // Columns from ColStart on are moved here and the fixed ones below it separately, so
            // an entry in both ranges is not moved twice.
            for (Integer c = E.ColStart; c <= E.ColEnd + 1; ++c) Ind[std::size_t(c)] += Off;
            if (E.RepeatCols)
                for (Integer c = 0; c <= FixedCols(); ++c)
                    if (c < E.ColStart) Ind[std::size_t(c)] += Off;
        }
        // The page's own columns make room for the repeated ones: with a left margin of 100 and
        // FixedW 220 the first starts at 320. Without repeated columns FixedW is 0.
        for (Integer c = E.ColStart; c <= E.ColEnd + 1; ++c) Ind[std::size_t(c)] += FixedW;

        E.HdrSize = S->ScaleHeader() ? RoundEven(S->HeaderSize() * E.Scale) : S->HeaderSize();
        E.FtrSize = S->ScaleFooter() ? RoundEven(S->FooterSize() * E.Scale) : S->FooterSize();
        // The first page's header is drawn with the first row.
        CalcPrintReserves(false);

        Integer Row = Range.Top;
        if (E.Draws() && OnPrintPage) OnPrintPage(this, Canvas, FPrintRun.PageNr + 1, E.PageW, -E.PageH);
        Integer Y = 0, RowsOnPage = 0;
        bool Ended = false;
        // Runs Draw clipped above the footer: a row never prints across
        // it; one taller than the page has a page of its own and is cut at
        // its printable bottom.
        auto AboveTheFooter = [&](auto&& Draw) {
            winapi::HDC PageDC = Canvas->Handle();
            const Integer Saved = winapi::SaveDC(PageDC);
            // The rectangle is far larger than the page on the other three sides, so only the
            // bottom clips: height 2970 and a reserve of 190 cut at -2780. The clip can only be
            // narrowed, hence the SaveDC around it.
            winapi::IntersectClipRect(PageDC, -E.PageW, E.PageH, 2 * E.PageW, -(E.PageH - E.FtrRes));
            try {
                Draw();
            } catch (...) {
                winapi::RestoreDC(PageDC, Saved);
                throw;
            }
            winapi::RestoreDC(PageDC, Saved);
        };
        auto PrintLine = [&](Integer R) {
            Integer Advance = 0;
            AboveTheFooter([&] {
                // The repeated columns are drawn at the same Y; only the row's own columns move it
                // on.
                if (E.RepeatCols) PrintRow(Y, 0, FixedCols() - 1, R);
                Advance = PrintRow(Y, E.ColStart, E.ColEnd, R);
            });
            Y += Advance;
        };
        while (Row <= Range.Bottom && !Stop) {
            ExportNotification(ExportState, Row);
            if (RowsOnPage == 0) {
                if (OnPrintPageTopBottomSize)
                    OnPrintPageTopBottomSize(this, Canvas, FPrintRun.PageNr + 1, E.HdrRes, E.FtrRes);
                // Set after OnPrintPageTopBottomSize, so a reserve changed by the handler counts
                // for this page.
                Y = E.HdrRes;
                PrintHeaderFooter();
                Y += RoundEven(S->TitleSpacing() * E.Scale);
                // On the first page the fixed rows are left out when the range includes them,
                // since they print there as ordinary rows.
                if (Row > 0 && S->RepeatFixedRows() && FixedRows() > 0 &&
                    (FPrintRun.PageNr > 0 || Range.Top >= FixedRows())) {
                    for (Integer r = 0; r < FixedRows(); ++r) PrintLine(r);
                    ++RowsOnPage;
                }
            }
            if (IsRowPrinted(Row)) {
                GetPrintRowHeight(Row);
                PrintLine(Row);
            }
            ++Row;
            // The next row's height is asked for now, because a row that would cross the footer
            // has to start the next page: Y 2750 and a height of 45 exceed 2780.
            const Integer H = Row < RowCount() ? GetPrintRowHeight(Row) : 0;
            ++RowsOnPage;
            bool NewPage = false;
            // Raised in counting passes too. A handler must answer the same each time, or the
            // count will not match the print.
            if (OnPrintNewPage) OnPrintNewPage(this, Row, NewPage);
            const bool Full = Y + H > E.PageH - E.FtrRes;
            if (E.Draws() && (Row > Range.Bottom || Full || NewPage)) {
                // The page's rows are done: their lines, each whole.
                AboveTheFooter([&] { E.Lines.Stroke(Canvas); });
                if (OnPrintPageDone)
                    OnPrintPageDone(this, Canvas, Row, -Y, FPrintRun.PageNr + 1, E.PageW, -E.PageH);
                bool Cancel = false;
                if (OnPrintCancel) OnPrintCancel(this, FPrintRun.PageNr + 1, Cancel);
                if (Cancel) Stop = true;
            }
            // A page break only when a row remains: no empty page at the end.
            if (!Stop && Row <= Range.Bottom && (Full || NewPage)) {
                // The order matters: the frame belongs to the page being left, StartNextPrintPage
                // then opens the next sheet, and both read PageNr before it is raised.
                FinishPrintPage(E.ColStart, E.ColEnd, Y);
                RowsOnPage = 0;
                // A fast print ends after the last page asked for.
                if (FFastPrint && FPrintRun.PageNr + 1 >= FPrintPageTo) {
                    // Ended keeps the call after the loop from drawing this page's frame a second
                    // time.
                    Stop = Ended = true;
                    break;
                }
                StartNextPrintPage();
                ++FPrintRun.PageNr;
                ++FPrintRun.RowPage;
                CalcPrintReserves(false);
            }
        }
        // The last page of a column page has no row left to cause a break, so its frame is drawn
        // here.
        if (!Ended) FinishPrintPage(E.ColStart, E.ColEnd, Y);
        E.ColStart = E.ColEnd = E.ColEnd + 1;
        if (E.ColEnd <= Range.Right && !Stop) StartNextPrintPage();
        // Counts the last page of this column page; after the final one PageNr, which began at 0,
        // equals the number of pages.
        ++FPrintRun.PageNr;
    }
    const Integer Pages = FPrintRun.PageNr;
    if (OnPrintDone) OnPrintDone(this);
    return Pages;
}
