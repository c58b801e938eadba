// Printed pages as pictures: narrow cells, comments, merged cells and fixed
// rows repeated on later pages, each page drawn into a white bitmap.

#include "PrintedLineInk.h"
#include "ViewTestSupport.h"

#include "graphics/DeviceContext.h"
#include "graphics/Printer.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

class PrintPicturesTest : public GridFormTest<TZirOvararIzaz> {
protected:
    static constexpr Integer PageW = 794, PageH = 1123;
    // Draws page P of the preview; answers the pages counted. With
    // VANDREL_PRINT_PICTURES set, the page is also kept as a picture there.
    Integer DrawPage(TBitmap* Page, Integer P, const std::string& Name) {
        Grid->SetPreviewPage(P);
        Grid->PrintPreview(Page->Canvas(), TRect(0, 0, PageW, PageH));
        if (const char* Dir = std::getenv("VANDREL_PRINT_PICTURES"))
            Page->SaveToFile(FromUtf8(std::string(Dir) + "/" + Name + "-" + std::to_string(P) + ".bmp"));
        return Grid->PrintNrOfPages();
    }
    // How many pixels of the rectangle are not white.
    static Integer Inked(TBitmap* Page, const TRect& R) {
        Integer N = 0;
        for (Integer Y = R.Top; Y < R.Bottom; ++Y)
            for (Integer X = R.Left; X < R.Right; ++X)
                if ((Page->Canvas()->Pixels(X, Y) & 0xFFFFFF) != 0xFFFFFF) ++N;
        return N;
    }
};

TEST_F(PrintPicturesTest, PagesOfNarrowMergedAndCommentedCells) {
    Grid->SetColCount(5);
    Grid->SetRowCount(120);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    for (Integer c = 0; c < 5; ++c) Grid->SetCells(c, 0, u"Head " + IntToStr(c));
    for (Integer r = 1; r < 120; ++r) {
        Grid->SetCells(0, r, IntToStr(r));
        Grid->SetCells(1, r, u"a very long text that does not fit the narrow cell " + IntToStr(r));
        Grid->SetCells(2, r, u"\u00e4\u00f6\u00fc \u2713 " + IntToStr(r));
        Grid->SetCells(3, r, IntToStr(-r * 1000));
        Grid->SetCells(4, r, u"x");
    }
    Grid->SetColWidths(1, 6);
    Grid->MergeCells(2, 3, 2, 3);
    Grid->AddComment(3, 10, u"a comment");
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Show();
    TBitmap* Page = WhiteCanvasBitmap(PageW, PageH);
    const Integer Pages = DrawPage(Page, 1, "cells");
    EXPECT_GE(Pages, 2);
    for (Integer P = 2; P <= Pages; ++P) {
        Free(Page);
        Page = WhiteCanvasBitmap(PageW, PageH);
        DrawPage(Page, P, "cells");
    }
    Free(Page);
}

// Rows far below a merged cell print the same whether or not the cell above
// is merged: no line of the merged cell is repeated down the page.
TEST_F(PrintPicturesTest, AMergedCellLeavesTheRowsFarBelowItAsTheyPrint) {
    auto Build = [this](bool Merge) {
        Grid->SplitAllCells();
        Grid->SetColCount(5);
        Grid->SetRowCount(60);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(1);
        for (Integer r = 0; r < 60; ++r)
            for (Integer c = 0; c < 5; ++c) Grid->SetCells(c, r, IntToStr(c * 1000 + r));
        if (Merge) Grid->MergeCells(2, 3, 2, 3);
    };
    Show();
    Build(false);
    TBitmap* Plain = WhiteCanvasBitmap(PageW, PageH);
    DrawPage(Plain, 1, "plain");
    Build(true);
    TBitmap* Merged = WhiteCanvasBitmap(PageW, PageH);
    DrawPage(Merged, 1, "merged");
    // From row 15 down (well below the merged rows 3 to 5).
    Integer Differ = 0;
    for (Integer Y = 15 * 16; Y < 50 * 16; ++Y)
        for (Integer X = 0; X < PageW; ++X)
            if (Plain->Canvas()->Pixels(X, Y) != Merged->Canvas()->Pixels(X, Y)) ++Differ;
    EXPECT_EQ(Differ, 0);
    Free(Plain);
    Free(Merged);
}

// With the grid's lines printed, every row of a page is closed by its line,
// not only some of them.
TEST_F(PrintPicturesTest, EveryPrintedRowHasItsLine) {
    Grid->SetColCount(5);
    Grid->SetRowCount(60);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    for (Integer r = 0; r < 60; ++r)
        for (Integer c = 0; c < 5; ++c) Grid->SetCells(c, r, IntToStr(c * 1000 + r));
    Show();
    TBitmap* Page = WhiteCanvasBitmap(PageW, PageH);
    DrawPage(Page, 1, "lines");
    // A pixel row inked over more than 120 pixels is a line across the table.
    Integer Lines = 0;
    for (Integer Y = 0; Y < PageH; ++Y)
        if (Inked(Page, TRect(0, Y, PageW, Y + 1)) > 120) ++Lines;
    EXPECT_GE(Lines, 55);   // 30 now: a line after only every seventh row or so
    Free(Page);
}

// The lines of a page: runs of pixel rows (or columns) inked over a share
// of the longest line's length (Tenths of it); each run is told by its last
// pixel.
std::vector<Integer> PrintedLineEnds(const std::vector<Integer>& InkedPerLine, Integer Tenths = 8) {
    const Integer Longest = *std::max_element(InkedPerLine.begin(), InkedPerLine.end());
    std::vector<Integer> Ends;
    const Integer N = Integer(InkedPerLine.size());
    auto IsLine = [&](Integer i) { return Longest > 0 && InkedPerLine[i] * 10 >= Longest * Tenths; };
    for (Integer i = 0; i < N; ++i)
        if (IsLine(i) && !(i + 1 < N && IsLine(i + 1))) Ends.push_back(i);
    return Ends;
}

// Rows (and columns) of one size are all closed by their line: no gap
// between two lines is as wide as two rows. Lines fall on whole pixels, so
// rows a few pixels high are evenly spaced to a pixel only.
void ExpectEvenlySpacedLines(const std::vector<Integer>& Ends, Integer AtLeast, const std::string& What) {
    ASSERT_GE(Integer(Ends.size()), AtLeast) << What;
    Integer Narrowest = INT_MAX, Widest = 0;
    std::string Gaps;
    for (size_t i = 1; i < Ends.size(); ++i) {
        Narrowest = std::min(Narrowest, Ends[i] - Ends[i - 1]);
        Widest = std::max(Widest, Ends[i] - Ends[i - 1]);
        Gaps += " " + std::to_string(Ends[i] - Ends[i - 1]);
    }
    EXPECT_TRUE(Widest * 2 <= Narrowest * 3 || Widest <= Narrowest + 1)
        << What << ": a line is missing between two others; gaps" << Gaps;
}

// The lines a page prints, each drawn with the pen a program gives it.
enum TLineKind {
    lkGridLines,   // the print settings' lines around every cell
    lkCellBorders, // no lines set; the program gives every cell its borders
    lkFixedEdges,  // the print settings' lines, kept on the fixed cells only
                   // (every column but the last is fixed)
};
const char* const LineKindNames[] = {"grid lines", "cell borders", "fixed-cell edges"};

struct TPreviewSize {
    Integer W, H;       // the preview bitmap
    Integer PrinterPPI; // the page is laid out and drawn at the printer's resolution
    TFitToPage Fit;
    Integer PageNr;     // page 2 repeats the fixed row above the rows that follow
    Integer Cols = 5;   // many columns fitted to the page make small rows
};

using TLineCase = std::tuple<TPreviewSize, TPenStyle, TLineKind>;

class PrintLinesTest : public PrintPicturesTest, public ::testing::WithParamInterface<TLineCase> {
protected:
    void TearDown() override {
        SetPrinter(nullptr);
        if (OwnPrinter) Free(OwnPrinter);
        PrintPicturesTest::TearDown();
    }
    TPrinter* OwnPrinter = nullptr;
};

// Every row and column boundary of a printed page shows in its preview,
// whatever the preview's size against the printer's resolution and whatever
// the style of the pen that draws it: a dotted or dashed line keeps its gaps
// across and down, and shows along every boundary; a solid one has no gap.
TEST_P(PrintLinesTest, EveryRowAndColumnBoundaryHasInk) {
    const auto [Size, Style, Kind] = GetParam();
    OwnPrinter = Create<TPrinter>();
    OwnPrinter->SetPixelsPerInch(Size.PrinterPPI);
    SetPrinter(OwnPrinter);
    // Empty cells: only the lines ink the page.
    Grid->SetColCount(Size.Cols);
    Grid->SetRowCount(120);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(Kind == lkFixedEdges ? Size.Cols - 1 : 1);
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Grid->PrintSettings()->SetFitToPage(Size.Fit);
    Grid->PrintSettings()->SetBorders(Kind == lkCellBorders ? pbNoborder : pbSingle);
    Grid->OnGetCellPrintBorder = [this, Style, Kind](TObject*, Integer ARow, Integer ACol, TPen* Pen,
                                                    TCellBorders& Borders) {
        const bool Fixed = ARow < Grid->FixedRows() || ACol < Grid->FixedCols();
        if (Kind == lkCellBorders) Borders = TCellBorders{cbTop, cbLeft, cbRight, cbBottom};
        if (Kind == lkFixedEdges && !Fixed) Borders = TCellBorders{};
        Pen->SetStyle(Style);
    };
    Show();
    TBitmap* Page = WhiteCanvasBitmap(Size.W, Size.H);
    Grid->SetPreviewPage(Size.PageNr);
    Grid->PrintPreview(Page->Canvas(), TRect(0, 0, Size.W, Size.H));
    ASSERT_GE(Grid->PrintNrOfPages(), Size.PageNr);
    // Ink is darker than the fixed cells' light background.
    auto Dark = [](TColor C) { return GetRValue(C) < 0xC0 || GetGValue(C) < 0xC0 || GetBValue(C) < 0xC0; };
    std::vector<Integer> InkedRows(Size.H, 0), InkedCols(Size.W, 0);
    for (Integer Y = 0; Y < Size.H; ++Y)
        for (Integer X = 0; X < Size.W; ++X)
            if (Dark(Page->Canvas()->Pixels(X, Y))) {
                ++InkedRows[Y];
                ++InkedCols[X];
            }
    const std::string What = std::to_string(Size.W) + "x" + std::to_string(Size.H) + " at " +
                             std::to_string(Size.PrinterPPI) + " dpi" + (Size.Fit == fpAlways ? " fit to page" : "") +
                             ", page " + std::to_string(Size.PageNr) + ", " +
                             Utf8(GetEnumName(TypeInfoOf(static_cast<TPenStyle*>(nullptr)), Style)) + " " +
                             LineKindNames[Kind];
    if (const char* Dir = std::getenv("VANDREL_PRINT_PICTURES"))
        Page->SaveToFile(FromUtf8(std::string(Dir) + "/lines-" + std::to_string(Size.W) + "-" +
                                  std::to_string(Size.PrinterPPI) + "-" + std::to_string(int(Style)) + "-" +
                                  std::to_string(int(Kind)) + ".bmp"));
    // A dotted line inks half its length, a dashed one three quarters; the
    // lines that cross it ink a pixel or two each.
    ExpectEvenlySpacedLines(PrintedLineEnds(InkedRows, 4), 10, What + ", rows");
    ExpectEvenlySpacedLines(PrintedLineEnds(InkedCols, 4), 5, What + ", columns");
    // A dashed or dotted line keeps its gaps across and down the page,
    // however wide it is drawn there and however small each cell's piece of
    // it is; a solid line has none.
    for (const bool Across : {true, false}) {
        const TLineInk Line = InkAlongLongestLine(Page, Across, Dark);
        EXPECT_TRUE(ShowsItsStyle(Line, Style)) << What << (Across ? ", across" : ", down") << ": "
                                                << Line.Inked << " inked, " << Line.Blank << " blank";
    }
    Free(Page);
}

INSTANTIATE_TEST_SUITE_P(PreviewSizes, PrintLinesTest,
                         ::testing::Combine(::testing::Values(TPreviewSize{794, 1123, 300, fpNever, 1},
                                                              TPreviewSize{794, 1123, 300, fpNever, 2},
                                                              TPreviewSize{397, 562, 300, fpNever, 1},
                                                              TPreviewSize{397, 562, 600, fpNever, 2},
                                                              TPreviewSize{1191, 1684, 150, fpNever, 2},
                                                              TPreviewSize{794, 1123, 600, fpAlways, 1, 24}),
                                            ::testing::Values(psSolid, psDot, psDash, psDashDot),
                                            ::testing::Values(lkGridLines, lkCellBorders, lkFixedEdges)));

} // namespace
