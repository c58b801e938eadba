// Printed pages as pictures: narrow cells, comments, merged cells and fixed
// rows repeated on later pages, each page drawn into a white bitmap.

#include "ViewTestSupport.h"

#include "graphics/DeviceContext.h"
#include "graphics/Printer.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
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

// The lines of a page: runs of pixel rows (or columns) inked over most of
// the longest line's length; each run is told by its last pixel.
std::vector<Integer> PrintedLineEnds(const std::vector<Integer>& InkedPerLine) {
    const Integer Longest = *std::max_element(InkedPerLine.begin(), InkedPerLine.end());
    std::vector<Integer> Ends;
    const Integer N = Integer(InkedPerLine.size());
    for (Integer i = 0; i < N; ++i) {
        const bool Line = Longest > 0 && InkedPerLine[i] * 5 >= Longest * 4;
        const bool NextLine = i + 1 < N && InkedPerLine[i + 1] * 5 >= Longest * 4;
        if (Line && !NextLine) Ends.push_back(i);
    }
    return Ends;
}

// Rows (and columns) of one size are all closed by their line: no gap
// between two lines is as wide as two rows.
void ExpectEvenlySpacedLines(const std::vector<Integer>& Ends, Integer AtLeast, const std::string& What) {
    ASSERT_GE(Integer(Ends.size()), AtLeast) << What;
    Integer Narrowest = INT_MAX, Widest = 0;
    for (size_t i = 1; i < Ends.size(); ++i) {
        Narrowest = std::min(Narrowest, Ends[i] - Ends[i - 1]);
        Widest = std::max(Widest, Ends[i] - Ends[i - 1]);
    }
    EXPECT_LE(Widest * 2, Narrowest * 3) << What << ": a line is missing between two others";
}

struct TLineCase {
    Integer W, H;       // the preview bitmap
    Integer PrinterPPI; // the page is laid out and drawn at the printer's resolution
    TFitToPage Fit;
    Integer PageNr;     // page 2 repeats the fixed row above the rows that follow
};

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
// whatever the preview's size against the printer's resolution.
TEST_P(PrintLinesTest, EveryRowAndColumnBoundaryHasInk) {
    const TLineCase C = GetParam();
    OwnPrinter = Create<TPrinter>();
    OwnPrinter->SetPixelsPerInch(C.PrinterPPI);
    SetPrinter(OwnPrinter);
    Grid->SetColCount(5);
    Grid->SetRowCount(120);
    Grid->SetFixedRows(1);
    Grid->SetFixedCols(1);
    for (Integer r = 0; r < 120; ++r)
        for (Integer c = 0; c < 5; ++c) Grid->SetCells(c, r, IntToStr(c * 1000 + r));
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Grid->PrintSettings()->SetFitToPage(C.Fit);
    Show();
    TBitmap* Page = WhiteCanvasBitmap(C.W, C.H);
    Grid->SetPreviewPage(C.PageNr);
    Grid->PrintPreview(Page->Canvas(), TRect(0, 0, C.W, C.H));
    ASSERT_GE(Grid->PrintNrOfPages(), C.PageNr);
    std::vector<Integer> InkedRows(C.H, 0), InkedCols(C.W, 0);
    for (Integer Y = 0; Y < C.H; ++Y)
        for (Integer X = 0; X < C.W; ++X)
            if ((Page->Canvas()->Pixels(X, Y) & 0xFFFFFF) != 0xFFFFFF) {
                ++InkedRows[Y];
                ++InkedCols[X];
            }
    const std::string What = std::to_string(C.W) + "x" + std::to_string(C.H) + " at " +
                             std::to_string(C.PrinterPPI) + " dpi, page " + std::to_string(C.PageNr);
    ExpectEvenlySpacedLines(PrintedLineEnds(InkedRows), 10, What + ", rows");
    ExpectEvenlySpacedLines(PrintedLineEnds(InkedCols), 5, What + ", columns");
    Free(Page);
}

INSTANTIATE_TEST_SUITE_P(PreviewSizes, PrintLinesTest,
                         ::testing::Values(TLineCase{794, 1123, 300, fpNever, 1}, TLineCase{794, 1123, 300, fpNever, 2},
                                           TLineCase{1191, 1684, 150, fpNever, 2}));

} // namespace
