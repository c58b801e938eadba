// Printed cells, header, footer and frame: pixels of a page drawn on a
// bitmap, and a whole print read back from its PDF file with the Debian
// poppler tools (pdfinfo, pdftotext, pdftoppm).

#include "PrintedLineInk.h"
#include "ViewTestSupport.h"
#include "graphics/Printer.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

class TPrintCellsGrid : public TZirOvararIzaz {
public:
    using TZirOvararIzaz::TZirOvararIzaz;
    using TZirOvararIzaz::PrintEngine;
    using TZirOvararIzaz::ppsPreview;
    using TZirOvararIzaz::ppsPrint;
    struct TRowCall {
        Integer Pass, Page, Row, Y, Advance, FromCol = 0, ToCol = 0;
    };
    std::vector<TRowCall> Calls;
    Integer PrintRow(Integer Y, Integer FromCol, Integer ToCol, Integer ARow) override {
        const Integer A = TZirOvararIzaz::PrintRow(Y, FromCol, ToCol, ARow);
        Calls.push_back({PrintEngine().Pass, PrintRun().PageNr + 1, ARow, Y, A, FromCol, ToCol});
        return A;
    }
    TDateTime PrintTime() override { return EncodeDate(2026, 3, 4) + EncodeTime(9, 7, 0, 0); }
    const TRowCall* Find(Integer Pass, Integer Page, Integer Row) const {
        for (const TRowCall& C : Calls)
            if (C.Pass == Pass && C.Page == Page && C.Row == Row) return &C;
        return nullptr;
    }
};

// The standard output of a command.
std::string RunCommand(const std::string& Command) {
    std::string Out;
    if (FILE* P = ::popen(Command.c_str(), "r")) {
        char Buf[4096];
        std::size_t N;
        while ((N = std::fread(Buf, 1, sizeof Buf, P)) > 0) Out.append(Buf, N);
        ::pclose(P);
    }
    return Out;
}

bool IsInk(TColor C) { return C != clWhite; }

class PrintCellsTest : public GridFormTest<TPrintCellsGrid> {
protected:
    void SetUp() override {
        GridFormTest<TPrintCellsGrid>::SetUp();
        Page = WhiteCanvasBitmap(PageW, PageH);
        Grid->PrintSettings()->SetCentered(false);
        Grid->PrintSettings()->SetLeftSize(100);
    }
    void TearDown() override {
        Free(Page);
        GridFormTest<TPrintCellsGrid>::TearDown();
    }
    void Fill(Integer Cols, Integer Rows, const String& Text = String()) {
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer r = 0; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetCells(c, r, Text);
    }
    void Draw() {
        Grid->Calls.clear();
        Grid->PrintDraw(Page->Canvas(), TRect(0, 0, PageW, PageH));
    }
    // 0.1 mm to the page bitmap's pixels.
    static Integer Px(Integer Tenths) { return Integer(std::lround(Tenths * 96.0 / 254)); }
    // Ink within a pixel of (x, y) given in 0.1 mm from the page's top-left.
    bool InkNear(Integer X, Integer Y) {
        for (Integer dx = -1; dx <= 1; ++dx)
            for (Integer dy = -1; dy <= 1; ++dy)
                if (IsInk(Page->Canvas()->Pixels(Px(X) + dx, Px(Y) + dy))) return true;
        return false;
    }
    // The right edge of column ACol.
    Integer RightEdge(Integer ACol) {
        return Grid->PrintColOffset(ACol) + Grid->PrintColWidth(ACol) + Grid->PrintSettings()->ColumnSpacing() + 20;
    }
    // The top and the bottom of row ARow of the drawn page.
    std::pair<Integer, Integer> RowSpan(Integer ARow) {
        const auto* C = Grid->Find(TPrintCellsGrid::ppsPrint, 1, ARow);
        return C ? std::make_pair(C->Y, C->Y + C->Advance) : std::make_pair(-1, -1);
    }

    static constexpr Integer PageW = 794, PageH = 1123;
    TBitmap* Page = nullptr;
};

TEST_F(PrintCellsTest, CellLinesFollowThePrintBorders) {
    struct TCase {
        const char* What;
        TPrintBorders Borders;
        bool Vertical, Horizontal, Frame;
    };
    const TCase Cases[] = {
        {"single", pbSingle, true, true, true},
        {"vertical", pbVertical, true, false, false},
        {"horizontal", pbHorizontal, false, true, false},
        {"around: the page frame, no cell lines", pbAround, false, false, true},
        {"none", pbNoborder, false, false, false},
    };
    for (const TCase& C : Cases) {
        Free(Page);
        Page = WhiteCanvasBitmap(PageW, PageH);
        Fill(3, 3);
        Grid->PrintSettings()->SetBorders(C.Borders);
        Draw();
        const auto [Top0, Bottom0] = RowSpan(0);
        const auto [Top2, Bottom2] = RowSpan(2);
        ASSERT_GT(Bottom0, Top0) << C.What;
        const Integer MidRow = (Top0 + Bottom0) / 2;
        const Integer MidCol = (Grid->PrintColOffset(0) + Grid->PrintColOffset(1)) / 2;
        // Between columns 0 and 1, and between rows 0 and 1.
        EXPECT_EQ(InkNear(Grid->PrintColOffset(1), MidRow), C.Vertical) << C.What;
        EXPECT_EQ(InkNear(MidCol, Bottom0), C.Horizontal) << C.What;
        // The left edge of the table, halfway down the last row.
        EXPECT_EQ(InkNear(Grid->PrintColOffset(0), (Top2 + Bottom2) / 2), C.Vertical || C.Frame) << C.What;
    }
}

TEST_F(PrintCellsTest, AMergedCellIsOneBox) {
    Fill(3, 3);
    Grid->MergeCells(0, 0, 2, 2);
    Grid->PrintSettings()->SetBorders(pbSingle);
    Draw();
    const auto [Top0, Bottom0] = RowSpan(0);
    const auto [Top1, Bottom1] = RowSpan(1);
    // No line inside the merged box, across or down.
    EXPECT_FALSE(InkNear(Grid->PrintColOffset(1), (Top0 + Bottom0) / 2));
    EXPECT_FALSE(InkNear(Grid->PrintColOffset(1), (Top1 + Bottom1) / 2));
    EXPECT_FALSE(InkNear((Grid->PrintColOffset(0) + Grid->PrintColOffset(1)) / 2, Bottom0));
    // Its right edge spans both rows; the cell beside it has its own lines.
    EXPECT_TRUE(InkNear(Grid->PrintColOffset(2), (Top1 + Bottom1) / 2));
    EXPECT_TRUE(InkNear((Grid->PrintColOffset(2) + RightEdge(2)) / 2, Bottom0));
}

TEST_F(PrintCellsTest, CellObjectsPrintOnlyWithPrintGraphics) {
    for (bool Graphics : {true, false}) {
        Free(Page);
        Page = WhiteCanvasBitmap(PageW, PageH);
        Fill(2, 2);
        Grid->AddCheckBox(0, 0, true, false);
        Grid->PrintSettings()->SetBorders(pbNoborder);
        Grid->PrintSettings()->SetPrintGraphics(Graphics);
        Draw();
        const auto [Top, Bottom] = RowSpan(0);
        bool Ink = false;
        for (Integer y = Px(Top); y <= Px(Bottom); ++y)
            for (Integer x = Px(Grid->PrintColOffset(0)); x < Px(Grid->PrintColOffset(1)); ++x)
                Ink = Ink || IsInk(Page->Canvas()->Pixels(x, y));
        EXPECT_EQ(Ink, Graphics) << Graphics;
    }
}

TEST_F(PrintCellsTest, ThreeLinesTurnedByNinetyDegreesStandSideBySide) {
    Fill(2, 2);
    Grid->AddRotated(0, 0, 90, u"Ab\r\nCd\r\nEf");
    Grid->PrintSettings()->SetBorders(pbNoborder);
    Draw();
    const auto [Top, Bottom] = RowSpan(0);
    // Columns of pixels with ink, grouped into runs.
    Integer Runs = 0;
    bool Previous = false;
    for (Integer x = Px(Grid->PrintColOffset(0)); x < Px(Grid->PrintColOffset(1)); ++x) {
        bool Ink = false;
        for (Integer y = Px(Top); y <= Px(Bottom); ++y) Ink = Ink || IsInk(Page->Canvas()->Pixels(x, y));
        if (Ink && !Previous) ++Runs;
        Previous = Ink;
    }
    EXPECT_EQ(Runs, 3);
}

// A cell object that fills its box with one colour.
class TFilledCell : public TObject, public IInterfacedCell {
public:
    explicit TFilledCell(TColor Fill) : FFill(Fill) {}
    void Draw(TCanvas* Canvas, const TRect& R, Integer, Integer, bool, bool Print) override {
        Printed = Print;
        Canvas->Brush()->SetColor(FFill);
        Canvas->FillRect(R);
    }
    Integer GetWidth() override { return 12; }
    Integer GetHeight() override { return 12; }
    bool Printed = false;

private:
    TColor FFill;
};

// Within 40 of each channel of Want.
bool Near(TColor C, TColor Want) {
    for (Integer Shift : {0, 8, 16})
        if (std::abs(Integer((C >> Shift) & 0xFF) - Integer((Want >> Shift) & 0xFF)) > 40) return false;
    return true;
}

TBitmap* FilledBitmap(Integer W, Integer H, TColor Fill) {
    auto* B = Create<TBitmap>();
    B->SetPixelFormat(pf24bit);
    B->SetSize(W, H);
    B->Canvas()->Brush()->SetColor(Fill);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
    return B;
}

TEST_F(PrintCellsTest, EachCellObjectPrintsInsideItsCell) {
    auto* Images = Create<TImageList>(Form);
    TBitmap* Red = FilledBitmap(16, 16, clRed);
    Images->Add(Red, nullptr);
    Free(Red);
    TFilledCell Filled(clFuchsia);
    // The grid shows the caller's radio labels.
    TStringList* RadioItems = Create<TStringList>();
    RadioItems->Add(u"yes");
    RadioItems->Add(u"no");
    struct TCase {
        const char* What;
        std::function<void(TPrintCellsGrid*)> Add;
        TColor Ink; // clNone: any ink
    };
    const TCase Cases[] = {
        {"image of the image list", [](TPrintCellsGrid* G) { G->AddImageIdx(0, 0, 0, haLeft, vaTop); }, clRed},
        {"image named by the cell",
         [](TPrintCellsGrid* G) {
             G->SetCells(0, 0, u"0");
             G->AddDataImage(0, 0, 0, haLeft, vaTop);
         },
         clRed},
        {"tree node",
         [](TPrintCellsGrid* G) {
             G->CellNode()->SetNodeColor(clLime);
             G->AddNode(0, 2);
         },
         clLime},
        {"progress bar",
         [](TPrintCellsGrid* G) {
             G->SetCells(0, 0, u"70");
             G->AddProgress(0, 0, clBlue, clWhite);
         },
         clBlue},
        {"progress pie", [](TPrintCellsGrid* G) { G->AddProgressPie(0, 0, clFuchsia, 75); }, clFuchsia},
        {"shape", [](TPrintCellsGrid* G) { G->AddShape(0, 0, csRectangle, clLime, clBlack, haLeft, vaTop); }, clLime},
        {"picture",
         [](TPrintCellsGrid* G) {
             TPicture* P = G->CreatePicture(0, 0, false, noStretch, 0, haLeft, vaTop);
             TBitmap* B = FilledBitmap(14, 14, clLime);
             P->Assign(B);
             Free(B);
         },
         clLime},
        {"object drawing itself", [&](TPrintCellsGrid* G) { G->AddInterfacedCell(0, 0, &Filled); }, clFuchsia},
        {"button", [](TPrintCellsGrid* G) { G->AddButton(0, 0, 40, 18, u"Go", haLeft, vaTop); }, clNone},
        {"radio group", [&](TPrintCellsGrid* G) { G->AddRadio(0, 0, 0, 1, RadioItems); }, clNone},
    };
    for (const TCase& C : Cases) {
        Free(Page);
        Page = WhiteCanvasBitmap(PageW, PageH);
        Fill(2, 2);
        Grid->SetGridImages(Images);
        Grid->SetRowHeights(0, 30);
        C.Add(Grid);
        Grid->PrintSettings()->SetBorders(pbNoborder);
        Grid->PrintSettings()->SetPrintGraphics(true);
        Draw();
        const auto [Top, Bottom] = RowSpan(0);
        const TRect Cell(Px(Grid->PrintColOffset(0)) - 1, Px(Top) - 1, Px(Grid->PrintColOffset(1)) + 1,
                         Px(Bottom) + 1);
        Integer Inside = 0, Outside = 0;
        for (Integer y = 0; y < PageH; ++y)
            for (Integer x = 0; x < PageW; ++x) {
                const TColor P = Page->Canvas()->Pixels(x, y);
                if (C.Ink == clNone ? !IsInk(P) : !Near(P, C.Ink)) continue;
                const bool In = x >= Cell.Left && x <= Cell.Right && y >= Cell.Top && y <= Cell.Bottom;
                (In ? Inside : Outside) += 1;
            }
        EXPECT_GT(Inside, 0) << C.What;
        EXPECT_EQ(Outside, 0) << C.What;
        Grid->RemoveAllNodes();
        Grid->ClearAll();
    }
    EXPECT_TRUE(Filled.Printed);
    Free(RadioItems);
}

// A comment's red corner on paper, in a column printed from nothing to a
// few millimetres wide, printed and previewed: the corner shows as far as
// the cell's box reaches and never on its neighbours.
TEST_F(PrintCellsTest, ACommentMarkPrintsOnlyInsideItsNarrowCell) {
    Integer Printed = 0;
    Grid->OnPrintSetColumnWidth = [&](TObject*, Integer ACol, Integer& Width) {
        if (ACol == 1) Width = Printed;
    };
    Grid->PrintSettings()->SetBorders(pbNoborder);
    Grid->PrintSettings()->SetPrintComments(true);
    struct TRoute {
        const char* What;
        Integer Pass;
        std::function<void(TPrintCellsGrid*, TCanvas*)> Draw;
    };
    const TRoute Routes[] = {
        {"printed", TPrintCellsGrid::ppsPrint,
         [](TPrintCellsGrid* G, TCanvas* C) { G->PrintDraw(C, TRect(0, 0, PageW, PageH)); }},
        {"previewed", TPrintCellsGrid::ppsPreview,
         [](TPrintCellsGrid* G, TCanvas* C) { G->PrintPreview(C, TRect(0, 0, PageW, PageH)); }},
    };
    for (const TRoute& Route : Routes)
        for (Integer Width : {0, 1, 2, 4, 6, 8, 11, 15, 20, 30, 60}) {
            SCOPED_TRACE(std::string(Route.What) + ", column printed " + std::to_string(Width) + " tenths wide");
            Free(Page);
            Page = WhiteCanvasBitmap(PageW, PageH);
            Fill(3, 2, u"x");
            Grid->AddComment(1, 0, u"A note");
            Printed = Width;
            Grid->Calls.clear();
            Route.Draw(Grid, Page->Canvas());
            const auto* Row = Grid->Find(Route.Pass, 1, 0);
            ASSERT_TRUE(Row);
            const TRect Cell(Px(Grid->PrintColOffset(1)) - 1, Px(Row->Y) - 1, Px(Grid->PrintColOffset(2)) + 1,
                             Px(Row->Y + Row->Advance) + 1);
            Integer Inside = 0, Outside = 0;
            TPoint First(-1, -1);
            for (Integer y = 0; y < PageH; ++y)
                for (Integer x = 0; x < PageW; ++x) {
                    if (!Near(Page->Canvas()->Pixels(x, y), clRed)) continue;
                    if (x >= Cell.Left && x <= Cell.Right && y >= Cell.Top && y <= Cell.Bottom)
                        ++Inside;
                    else if (Outside++ == 0)
                        First = TPoint(x, y);
                }
            EXPECT_EQ(Outside, 0) << "first red pixel outside the cell at " << First.X << "," << First.Y;
            if (Width >= 20) {
                EXPECT_GT(Inside, 0);
            }
            Grid->RemoveComment(1, 0);
        }
}

TEST_F(PrintCellsTest, ACheckBoxWithoutTextFollowsTheCellAlignment) {
    struct TCase {
        TAlignment Align;
        Integer Third; // 0 left, 1 middle, 2 right
    };
    for (const TCase& C : {TCase{taLeftJustify, 0}, TCase{taCenter, 1}, TCase{taRightJustify, 2}}) {
        Free(Page);
        Page = WhiteCanvasBitmap(PageW, PageH);
        Fill(2, 2);
        Grid->SetColWidths(0, 150);
        Grid->AddCheckBox(0, 0, true, false);
        Grid->OnGetAlignment = [&](TObject*, Integer, Integer, TAlignment& H, TVAlignment&) { H = C.Align; };
        Grid->PrintSettings()->SetBorders(pbNoborder);
        Grid->PrintSettings()->SetPrintGraphics(true);
        Draw();
        const auto [Top, Bottom] = RowSpan(0);
        const Integer Left = Px(Grid->PrintColOffset(0)), Right = Px(Grid->PrintColOffset(1));
        Integer Sum = 0, Count = 0;
        for (Integer y = Px(Top); y <= Px(Bottom); ++y)
            for (Integer x = Left; x < Right; ++x)
                if (IsInk(Page->Canvas()->Pixels(x, y))) Sum += x, ++Count;
        ASSERT_GT(Count, 0) << C.Third;
        EXPECT_EQ((Sum / Count - Left) * 3 / (Right - Left), C.Third);
    }
}

TEST_F(PrintCellsTest, CustomSizeAndDrawEventsSeeThePrint) {
    Fill(2, 3, u"x");
    Grid->PrintSettings()->SetBorders(pbNoborder);
    Grid->OnCustomCellSize = [](TObject*, TCanvas*, Integer, Integer ARow, TSize& Size, bool Printing) {
        if (ARow == 1 && Printing) Size.cy = 300;
    };
    struct TCall {
        Integer Col, Row;
        TRect R;
        bool Printing;
    };
    std::vector<TCall> Calls;
    Grid->OnCustomCellDraw = [&](TObject*, TCanvas*, Integer ACol, Integer ARow, TGridDrawState, TRect R,
                                 bool Printing) { Calls.push_back({ACol, ARow, R, Printing}); };
    Draw();
    const auto [Top1, Bottom1] = RowSpan(1);
    EXPECT_GE(Bottom1 - Top1, 300);
    ASSERT_EQ(Calls.size(), 6u);
    for (const TCall& C : Calls) {
        EXPECT_TRUE(C.Printing);
        if (C.Col != 1 || C.Row != 1) continue;
        // Device pixels of the page bitmap, one advance high.
        EXPECT_NEAR(C.R.Left, Px(Grid->PrintColOffset(1)), 2);
        EXPECT_NEAR(C.R.Top, Px(Top1), 2);
        EXPECT_NEAR(C.R.Bottom, Px(Bottom1), 2);
    }
}

// A five-page print: row 0 fixed and filled, repeated on every page, twenty
// rows a page, the page number "n/5" in the footer and a header title.
class PrintPdfTest : public PrintCellsTest {
protected:
    void SetUp() override {
        PrintCellsTest::SetUp();
        Printer = Create<TPrinter>();
        Path = std::filesystem::temp_directory_path() /
               ("vandrel-pdf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");
        std::filesystem::remove(Path);
        Printer->SetFileName(FromUtf8(Path.string()));
        Printer->SetPixelsPerInch(150);
        SetPrinter(Printer);

        Fill(3, 96);
        Grid->SetFixedRows(1);
        for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, 0, u"Head" + IntToStr(c));
        for (Integer r = 1; r < 96; ++r)
            for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, r, u"R" + IntToStr(r) + u"C" + IntToStr(c));
        TPrintSettings* S = Grid->PrintSettings();
        S->SetRepeatFixedRows(true);
        S->SetBorders(pbAround);
        S->SetPageNr(ppBottomRight);
        S->SetPageNumSep(u"/");
        S->SetTitle(ppTopCenter);
        S->SetTitleText(u"Catchment report");
        S->SetJobName(u"Vandrel grid print");
        S->SetOrientation(poLandscape);
        Grid->OnPrintNewPage = [](TObject*, Integer ARow, bool& NewPage) { NewPage = ARow % 20 == 0; };
        Grid->OnGetCellPrintColor = [](TObject*, Integer ARow, Integer, TGridDrawState, TBrush* ABrush, TFont*) {
            if (ARow == 0) ABrush->SetColor(0x0000FF); // red
        };
        Grid->OnIsPasswordCell = [](TObject*, Integer ARow, Integer ACol, bool& IsPassword) {
            IsPassword = ARow == 5 && ACol == 2;
        };
    }
    void TearDown() override {
        SetPrinter(nullptr);
        Free(Printer);
        std::filesystem::remove(Path);
        PrintCellsTest::TearDown();
    }
    std::string PageText(Integer P) {
        return RunCommand("pdftotext -layout -f " + std::to_string(P) + " -l " + std::to_string(P) + " '" + Path.string() +
                   "' -");
    }

    // Page P of the PDF as pdftoppm draws it at Dpi (the caller frees it).
    TBitmap* RenderedPage(Integer P, Integer Dpi) {
        const std::filesystem::path Png = Path.string() + "-" + std::to_string(P);
        RunCommand("pdftoppm -r " + std::to_string(Dpi) + " -f " + std::to_string(P) + " -l " + std::to_string(P) +
                   " -png -singlefile '" + Path.string() + "' '" + Png.string() + "'");
        auto* Picture = Create<TPngImage>();
        Picture->LoadFromFile(FromUtf8(Png.string() + ".png"));
        auto* Bmp = Create<TBitmap>();
        Bmp->Assign(Picture);
        Free(Picture);
        std::filesystem::remove(Png.string() + ".png");
        return Bmp;
    }

    TPrinter* Printer = nullptr;
    std::filesystem::path Path;
};

TEST_F(PrintPdfTest, FivePagesWithTheirHeadersFootersAndCells) {
    Grid->SetCells(1, 3, u"{\\rtf1\\ansi Sorption \\b data\\b0}");
    Grid->Print();
    const std::string Text1 = PageText(1);
    ASSERT_TRUE(std::filesystem::exists(Path));
    const std::string Info = RunCommand("pdfinfo '" + Path.string() + "'");
    EXPECT_NE(Info.find("Pages:           5"), std::string::npos) << Info;
    EXPECT_NE(Info.find("Title:           Vandrel grid print"), std::string::npos) << Info;
    // A4 landscape.
    double W = 0, H = 0;
    const std::size_t At = Info.find("Page size:");
    ASSERT_NE(At, std::string::npos) << Info;
    ASSERT_EQ(std::sscanf(Info.c_str() + At, "Page size: %lf x %lf", &W, &H), 2) << Info;
    EXPECT_NEAR(W, 841.89, 0.5);
    EXPECT_NEAR(H, 595.28, 0.5);
    for (Integer P = 1; P <= 5; ++P) {
        const std::string Text = PageText(P);
        EXPECT_NE(Text.find(std::to_string(P) + "/5"), std::string::npos) << P << Text;
        EXPECT_NE(Text.find("Catchment report"), std::string::npos) << P;
        EXPECT_NE(Text.find("Head1"), std::string::npos) << P;
        // The first and the last row of the page, and nothing of the next.
        const Integer First = P == 1 ? 1 : (P - 1) * 20, Last = std::min(P * 20 - 1, 95);
        EXPECT_NE(Text.find("R" + std::to_string(First) + "C0"), std::string::npos) << P;
        EXPECT_NE(Text.find("R" + std::to_string(Last) + "C1"), std::string::npos) << P;
        EXPECT_EQ(Text.find("R" + std::to_string(Last + 1) + "C1 "), std::string::npos) << P;
    }
    // A rich-text cell prints its text, not its markup.
    EXPECT_NE(Text1.find("Sorption"), std::string::npos) << Text1;
    EXPECT_EQ(Text1.find("rtf1"), std::string::npos);
    // A password cell prints as a row of password characters.
    const std::string First = PageText(1);
    EXPECT_EQ(First.find("R5C2"), std::string::npos);
    EXPECT_NE(First.find("****"), std::string::npos);
}

TEST_F(PrintPdfTest, PageTwoShowsItsFrameAndFilledFixedRowAndEqualsItsPreview) {
    Grid->Print();
    const auto* Fixed = Grid->Find(TPrintCellsGrid::ppsPrint, 2, 0);
    const auto* FirstRow = Grid->Find(TPrintCellsGrid::ppsPrint, 2, 20);
    const auto* LastRow = Grid->Find(TPrintCellsGrid::ppsPrint, 2, 39);
    ASSERT_TRUE(Fixed && FirstRow && LastRow);
    // Page 2 at 100 pixels per inch (0.254 mm a pixel).
    TBitmap* Bmp = RenderedPage(2, 100);
    auto At = [&](Integer X, Integer Y) {
        return Bmp->Canvas()->Pixels(Integer(std::lround(X * 100 / 254.0)), Integer(std::lround(Y * 100 / 254.0)));
    };
    auto Dark = [](TColor C) { return (C & 0xFF) < 128 && ((C >> 8) & 0xFF) < 128 && ((C >> 16) & 0xFF) < 128; };
    auto Red = [](TColor C) { return (C & 0xFF) > 200 && ((C >> 8) & 0xFF) < 100 && ((C >> 16) & 0xFF) < 100; };
    const Integer Left = Grid->PrintColOffset(0), Right = RightEdge(2);
    // The frame's left and right lines halfway down the page's rows.
    const Integer Mid = (FirstRow->Y + LastRow->Y) / 2;
    bool LeftLine = false, RightLine = false;
    for (Integer d = -3; d <= 3; ++d) {
        LeftLine = LeftLine || Dark(At(Left + d, Mid));
        RightLine = RightLine || Dark(At(Right + d, Mid));
    }
    EXPECT_TRUE(LeftLine);
    EXPECT_TRUE(RightLine);
    // The repeated fixed row is filled (red at its top, fading downwards),
    // in the column spacing right of its last text.
    EXPECT_TRUE(Red(At(Right - 10, Fixed->Y + Fixed->Advance / 5)));
    EXPECT_FALSE(Red(At(Right - 10, FirstRow->Y + FirstRow->Advance / 5)));
    Free(Bmp);

    // The preview of page 2 on a bitmap of the page's proportions shows the
    // same rows, their texts at the same places.
    const Integer W = 1123, H = 794; // A4 landscape at 96 pixels per inch
    TBitmap* View = WhiteCanvasBitmap(W, H);
    Grid->Calls.clear();
    Grid->SetPreviewPage(2);
    Grid->PrintPreview(View->Canvas(), TRect(0, 0, W, H));
    const auto* PFirst = Grid->Find(TPrintCellsGrid::ppsPreview, 2, 20);
    const auto* PLast = Grid->Find(TPrintCellsGrid::ppsPreview, 2, 39);
    ASSERT_TRUE(PFirst && PLast);
    EXPECT_FALSE(Grid->Find(TPrintCellsGrid::ppsPreview, 2, 40));
    for (const auto* Row : {PFirst, PLast}) {
        bool Ink = false;
        for (Integer y = Px(Row->Y); y <= Px(Row->Y + Row->Advance); ++y)
            for (Integer x = Px(Left) + 2; x < Px(Grid->PrintColOffset(1)); ++x)
                Ink = Ink || IsInk(View->Canvas()->Pixels(x, y));
        EXPECT_TRUE(Ink) << Row->Row;
    }
    Free(View);
}

// The default fixed row and column are gradients; a normal cell may be one
// too. Each keeps its lines on paper, in the border colour.
TEST_F(PrintPdfTest, GradientCellsPrintWithTheirLines) {
    Grid->OnGetCellPrintColor = nullptr;
    Grid->OnPrintNewPage = nullptr;
    Grid->PrintSettings()->SetBorders(pbSingle);
    Grid->SetRowCount(12);
    Grid->SetFixedCols(1);
    Grid->CellProperties(2, 3)->SetBrushColor(clYellow);
    Grid->CellProperties(2, 3)->SetBrushColorTo(clRed);
    Grid->Print();
    const auto* Head = Grid->Find(TPrintCellsGrid::ppsPrint, 1, 0);
    const auto* Row3 = Grid->Find(TPrintCellsGrid::ppsPrint, 1, 3);
    const auto* Row6 = Grid->Find(TPrintCellsGrid::ppsPrint, 1, 6);
    ASSERT_TRUE(Head && Row3 && Row6);
    TBitmap* Bmp = RenderedPage(1, 150);
    // A line near (x, y), given in 0.1 mm: a dark pixel within two pixels
    // across it.
    auto Near = [&](Integer X, Integer Y, bool Horizontal, auto&& Is) {
        const Integer PX = Integer(std::lround(X * 150 / 254.0)), PY = Integer(std::lround(Y * 150 / 254.0));
        for (Integer d = -2; d <= 2; ++d)
            if (Is(Bmp->Canvas()->Pixels(Horizontal ? PX : PX + d, Horizontal ? PY + d : PY))) return true;
        return false;
    };
    auto Dark = [](TColor C) { return (C & 0xFF) < 100 && ((C >> 8) & 0xFF) < 100 && ((C >> 16) & 0xFF) < 100; };
    const Integer MidCol1 = (Grid->PrintColOffset(1) + RightEdge(1)) / 2;
    const Integer MidCol2 = (Grid->PrintColOffset(2) + RightEdge(2)) / 2;
    // The header row's bottom line and the fixed column's right line.
    EXPECT_TRUE(Near(MidCol1, Head->Y + Head->Advance, true, Dark));
    EXPECT_TRUE(Near(RightEdge(0), Row6->Y + Row6->Advance / 2, false, Dark));
    // The yellow-to-red cell: its bottom line is the border's (a red line
    // would not be dark).
    EXPECT_TRUE(Near(MidCol2, Row3->Y + Row3->Advance, true, Dark));
    Free(Bmp);
}

// A dashed, dotted or dash-dot line keeps its gaps across and down, on paper
// and in the preview, whether it is a cell line drawn with the pen the
// program gives it or the page frame in the print settings' border style: a
// line runs over many cells, each shorter than a dash. A solid line has no
// gap.
TEST_F(PrintPdfTest, BrokenLinesKeepTheirGapsAcrossAndDown) {
    Grid->OnGetCellPrintColor = nullptr;
    Grid->OnPrintNewPage = nullptr;
    Grid->OnIsPasswordCell = nullptr;
    Fill(6, 20); // empty cells: only the lines ink the page
    TPrintSettings* S = Grid->PrintSettings();
    S->SetTitle(ppNone);
    S->SetPageNr(ppNone);
    const Integer PreviewW = 561, PreviewH = 397; // half an A4 landscape page at 96 pixels per inch
    auto Dark = [](TColor C) { return GetRValue(C) < 0xC0 || GetGValue(C) < 0xC0 || GetBValue(C) < 0xC0; };
    for (const TPenStyle Style : {psSolid, psDash, psDot, psDashDot})
        for (const bool Frame : {false, true}) {
            S->SetBorders(Frame ? pbAround : pbSingle);
            S->SetBorderStyle(Frame ? Style : psSolid);
            Grid->OnGetCellPrintBorder = [Frame, Style](TObject*, Integer, Integer, TPen* Pen,
                                                        TCellBorders&) {
                if (!Frame) Pen->SetStyle(Style);
            };
            Grid->Print();
            TBitmap* Paper = RenderedPage(1, 150);
            TBitmap* Preview = WhiteCanvasBitmap(PreviewW, PreviewH);
            Grid->SetPreviewPage(1);
            Grid->PrintPreview(Preview->Canvas(), TRect(0, 0, PreviewW, PreviewH));
            for (const auto& [Surface, Picture] : {std::pair{"paper", Paper}, std::pair{"preview", Preview}})
                for (const bool Across : {true, false}) {
                    const TLineInk Line = InkAlongLongestLine(Picture, Across, Dark);
                    EXPECT_TRUE(ShowsItsStyle(Line, Style))
                        << Utf8(GetEnumName(TypeInfoOf(static_cast<TPenStyle*>(nullptr)), Style)) << " "
                        << (Frame ? "page frame" : "cell lines") << " on " << Surface
                        << (Across ? ", across: " : ", down: ") << Line.Inked << " inked, " << Line.Blank
                        << " blank";
                }
            Free(Paper);
            Free(Preview);
        }
}

// The pages are counted as they print: every footer's total is the number
// of pages in the file, also where a row more or less changes the count.
TEST_F(PrintPdfTest, PageTotalsEqualThePagesPrinted) {
    Grid->OnGetCellPrintColor = nullptr;
    Grid->OnPrintNewPage = nullptr;
    Grid->OnIsPasswordCell = nullptr;
    Printer->SetPixelsPerInch(300);
    TPrintSettings* S = Grid->PrintSettings();
    S->SetOrientation(poPortrait);
    S->SetBorders(pbSingle);
    S->SetDate(ppTopLeft);
    const std::pair<Integer, Integer> Sizes[] = {{6, 59}, {6, 60}, {6, 61}, {6, 118}, {6, 121}, {6, 123}, {14, 60}};
    for (const auto& [Cols, Rows] : Sizes) {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        for (Integer r = 1; r < Rows; ++r)
            for (Integer c = 0; c < Cols; ++c) Grid->SetCells(c, r, u"R" + IntToStr(r) + u"C" + IntToStr(c));
        Integer Counted = -1;
        Grid->OnPrintStart = [&](TObject*, Integer NrOfPages, Integer&, Integer&) { Counted = NrOfPages; };
        Grid->Print();
        EXPECT_EQ(Counted, Printer->PageCount()) << Cols << " x " << Rows;
        // A single page shows no total.
        const Integer Pages = Printer->PageCount();
        const std::string Last = PageText(Pages);
        const std::string Footer = Pages > 1 ? std::to_string(Pages) + "/" + std::to_string(Pages) : "1\n";
        EXPECT_NE(Last.find(Footer), std::string::npos) << Cols << " x " << Rows;
    }
}

// Each page of the preview shows the rows of the printed page, whatever the
// preview rectangle: the preview lays its pages out with the printer's
// metrics. Checked against the PDF's pages as poppler reads them.
TEST_F(PrintPdfTest, PreviewPagesHoldTheRowsOfThePrintedPages) {
    Grid->OnGetCellPrintColor = nullptr;
    Grid->OnPrintNewPage = nullptr;
    Grid->OnIsPasswordCell = nullptr;
    TPrintSettings* S = Grid->PrintSettings();
    S->SetTitle(ppNone);
    S->SetPageNr(ppBottomRight);
    struct TCase {
        Integer Ppi;
        TPrinterOrientation Orientation;
        Integer RowHeight, TallRow; // TallRow: a row three times as tall, -1 none
        TRect Preview;
    };
    const TCase Cases[] = {
        {300, poPortrait, 22, -1, TRect(0, 0, 794, 1123)}, {300, poLandscape, 22, 40, TRect(0, 0, 1123, 794)},
        {150, poPortrait, 37, 5, TRect(10, 20, 407, 581)}, {72, poLandscape, 18, -1, TRect(0, 0, 2246, 1588)},
        {96, poPortrait, 30, 77, TRect(0, 0, 600, 600)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Ppi) + " dpi, row height " + std::to_string(Case.RowHeight));
        Printer->SetPixelsPerInch(Case.Ppi);
        S->SetOrientation(Case.Orientation);
        Grid->SetColCount(6);
        Grid->SetRowCount(150);
        Grid->SetDefaultRowHeight(Case.RowHeight);
        if (Case.TallRow >= 0) Grid->SetRowHeights(Case.TallRow, 3 * Case.RowHeight);
        for (Integer r = 1; r < 150; ++r)
            for (Integer c = 0; c < 6; ++c)
                Grid->SetCells(c, r, u"R" + IntToStr(r) + u"C" + IntToStr(c));
        Grid->Calls.clear();
        Grid->Print();
        const Integer Pages = Printer->PageCount();
        ASSERT_GT(Pages, 1);
        // The rows drawn on each page, fixed rows apart.
        auto RowsOf = [&](Integer Pass, Integer P) {
            std::vector<Integer> Rows;
            for (const auto& C : Grid->Calls)
                if (C.Pass == Pass && C.Page == P && C.Row >= Grid->FixedRows()) Rows.push_back(C.Row);
            return Rows;
        };
        std::vector<std::vector<Integer>> Printed;
        for (Integer P = 1; P <= Pages; ++P) {
            Printed.push_back(RowsOf(TPrintCellsGrid::ppsPrint, P));
            ASSERT_FALSE(Printed.back().empty()) << P;
            // The PDF's page starts with that row, and holds no row before it.
            const std::string Text = PageText(P);
            Integer FirstInPdf = INT_MAX;
            static const std::regex Cell("\\bR(\\d+)C0\\b");
            for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Cell); It != std::sregex_iterator();
                 ++It)
                FirstInPdf = std::min(FirstInPdf, Integer(std::stoi((*It)[1])));
            EXPECT_EQ(FirstInPdf, Printed.back().front()) << "page " << P << "\n" << Text;
        }
        for (Integer P = 1; P <= Pages; ++P) {
            Integer Counted = -1;
            Grid->OnPrintStart = [&](TObject*, Integer NrOfPages, Integer&, Integer&) {
                Counted = NrOfPages;
            };
            Grid->Calls.clear();
            TBitmap* View = WhiteCanvasBitmap(Case.Preview.Right, Case.Preview.Bottom);
            Grid->SetPreviewPage(P);
            Grid->PrintPreview(View->Canvas(), Case.Preview);
            Free(View);
            Grid->OnPrintStart = nullptr;
            EXPECT_EQ(Counted, Pages);
            EXPECT_EQ(RowsOf(TPrintCellsGrid::ppsPreview, P), Printed[std::size_t(P - 1)]) << "page " << P;
        }
        if (Case.TallRow >= 0) Grid->SetRowHeights(Case.TallRow, Case.RowHeight);
    }
}

// Random layouts (column pages, fixed rows and columns repeated or not, fit
// to page, title lines, header and footer sizes, rows of mixed and multi-line
// heights, word wrap, fixed and unsized rows, merged blocks, hidden rows and
// columns, printer resolutions and orientations), one print after another:
// the count a print announces is the pages it prints, and every preview page
// draws the rows and column ranges of the printed page.
TEST_F(PrintPdfTest, PreviewAndPrintAgreeOnEveryPageOfRandomLayouts) {
    Grid->OnGetCellPrintColor = nullptr;
    Grid->OnPrintNewPage = nullptr;
    Grid->OnIsPasswordCell = nullptr;
    TPrintSettings* S = Grid->PrintSettings();
    const TRect Previews[] = {TRect(0, 0, 794, 1123), TRect(5, 7, 400, 300), TRect(0, 0, 1500, 900)};
    for (unsigned Seed = 1; Seed <= 8; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        auto Pick = [&](Integer From, Integer To) {
            return std::uniform_int_distribution<Integer>(From, To)(Random);
        };
        Printer->SetPixelsPerInch(std::array<Integer, 4>{72, 96, 150, 300}[size_t(Pick(0, 3))]);
        S->SetOrientation(Pick(0, 1) ? poLandscape : poPortrait);
        S->SetFitToPage(TFitToPage(Pick(0, 3)));
        S->SetRepeatFixedRows(Pick(0, 1));
        S->SetRepeatFixedCols(Pick(0, 1));
        S->SetNoAutoSizeRow(Pick(0, 3) == 0);
        S->SetHeaderSize(Pick(0, 400));
        S->SetFooterSize(Pick(0, 400));
        S->SetRowSpacing(Pick(0, 30));
        S->SetTitle(Pick(0, 1) ? ppTopCenter : ppNone);
        TStringList Title;
        for (Integer i = Pick(0, 3); i > 0; --i)
            Title.Add(u"Title line " + IntToStr(i));
        S->SetTitleLines(&Title);
        Grid->SetMultilinecells(Pick(0, 1));
        Grid->SetWordWrap(Pick(0, 3) == 0);
        S->SetNoAutoSize(Pick(0, 3) == 0);
        S->SetUseFixedHeight(Pick(0, 5) == 0);
        S->SetFixedHeight(Pick(20, 120));
        Grid->UnHideRowsAll();
        Grid->UnHideColumnsAll();
        Grid->SplitAllCells();
        const Integer Cols = Pick(2, 14), Rows = Pick(20, 140);
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetFixedRows(Pick(0, 2));
        Grid->SetFixedCols(Pick(0, 1));
        for (Integer c = 0; c < Cols; ++c)
            Grid->SetColWidths(c, Pick(20, 260));
        for (Integer r = 0; r < Rows; ++r) {
            Grid->SetRowHeights(r, Pick(0, 9) == 0 ? Pick(60, 400) : Pick(14, 40));
            for (Integer c = 0; c < Cols; ++c)
                Grid->SetCells(
                    c, r, Pick(0, 9) == 0 ? u"R" + IntToStr(r) + u"\r\nsecond\r\nthird" : u"R" + IntToStr(r));
        }
        // Merged blocks and hidden rows and columns among the normal cells.
        for (Integer i = Cols > 2 ? Pick(0, 3) : 0; i > 0; --i)
            Grid->MergeCells(Pick(Grid->FixedCols(), Cols - 2), Pick(Grid->FixedRows(), Rows - 3), 2,
                             Pick(1, 3));
        for (Integer i = Pick(0, 4); i > 0; --i)
            Grid->HideRow(Pick(Grid->FixedRows(), Rows - 1));
        if (Cols > 3 && Pick(0, 2) == 0) Grid->HideColumn(Cols - 1);
        // The whole grid, a range, the selection, or the selection's rows.
        const Integer Route = Pick(0, 3);
        const Integer Shown = Grid->ColCount(), ShownRows = Grid->RowCount();
        const Integer Left = Pick(0, Shown - 1), Top = Pick(0, ShownRows - 1);
        const TGridRect Range{Left, Top, Pick(Left, Shown - 1), Pick(Top, ShownRows - 1)};
        Grid->SetSelection(TGridRect{std::max(Left, Grid->FixedCols()), std::max(Top, Grid->FixedRows()),
                                     std::max(Range.Right, Grid->FixedCols()),
                                     std::max(Range.Bottom, Grid->FixedRows())});
        Grid->Calls.clear();
        Integer PrintCounted = -1;
        Grid->OnPrintStart = [&](TObject*, Integer NrOfPages, Integer&, Integer&) {
            PrintCounted = NrOfPages;
        };
        if (Route == 0) Grid->Print();
        if (Route == 1) Grid->PrintRect(Range);
        if (Route == 2) Grid->PrintSelection();
        if (Route == 3) Grid->PrintSelectedRows();
        Grid->OnPrintStart = nullptr;
        const Integer Pages = Printer->PageCount();
        // The count the print announces (and its footers show) is the pages it prints.
        EXPECT_EQ(PrintCounted, Pages);
        // Row, first and last column of every row drawn on page P.
        auto Drawn = [&](Integer Pass, Integer P) {
            std::vector<std::array<Integer, 3>> Out;
            for (const auto& C : Grid->Calls)
                if (C.Pass == Pass && C.Page == P) Out.push_back({C.Row, C.FromCol, C.ToCol});
            return Out;
        };
        std::vector<std::vector<std::array<Integer, 3>>> Printed;
        for (Integer P = 1; P <= Pages; ++P)
            Printed.push_back(Drawn(TPrintCellsGrid::ppsPrint, P));
        const TRect& R = Previews[Seed % 3];
        for (Integer P = 1; P <= Pages; ++P) {
            Integer Counted = -1;
            Grid->OnPrintStart = [&](TObject*, Integer NrOfPages, Integer&, Integer&) {
                Counted = NrOfPages;
            };
            Grid->Calls.clear();
            TBitmap* View = WhiteCanvasBitmap(R.Right, R.Bottom);
            Grid->SetPreviewPage(P);
            if (Route == 0) Grid->PrintPreview(View->Canvas(), R);
            if (Route == 1) Grid->PrintPreviewRect(View->Canvas(), R, Range);
            if (Route == 2) Grid->PrintPreviewSelection(View->Canvas(), R);
            if (Route == 3) Grid->PrintPreviewSelectedRows(View->Canvas(), R);
            Free(View);
            Grid->OnPrintStart = nullptr;
            EXPECT_EQ(Counted, Pages);
            EXPECT_EQ(Drawn(TPrintCellsGrid::ppsPreview, P), Printed[size_t(P - 1)])
                << "page " << P << " of " << Pages;
        }
    }
}

// A page drawn on a canvas after a print measures the rows as they are now,
// not as the print before measured them.
TEST_F(PrintPdfTest, APageDrawnAfterAPrintMeasuresTheRowsAnew) {
    Grid->OnPrintNewPage = nullptr;
    Grid->Print();
    Grid->PrintSettings()->SetNoAutoSizeRow(true);
    Grid->SetRowHeights(2, 20);
    Grid->SetRowHeights(3, 200);
    Draw();
    const auto* Short = Grid->Find(TPrintCellsGrid::ppsPrint, 1, 2);
    const auto* Tall = Grid->Find(TPrintCellsGrid::ppsPrint, 1, 3);
    ASSERT_TRUE(Short && Tall);
    EXPECT_GT(Tall->Advance - Short->Advance, Grid->PrintSettings()->RowSpacing() + 300);
}

// A row taller than the page prints on a page of its own, cut at the
// page's printable bottom: the footer stays readable below it.
TEST_F(PrintPdfTest, ARowTallerThanAPageHasAPageOfItsOwnCutAboveTheFooter) {
    Grid->OnGetCellPrintColor = nullptr;
    Grid->OnPrintNewPage = nullptr;
    Grid->OnIsPasswordCell = nullptr;
    Grid->SetRowCount(6);
    Grid->SetMultilinecells(true);
    String Tall;
    for (Integer i = 1; i <= 150; ++i) Tall += u"Line" + IntToStr(i) + (i < 150 ? u"\r\n" : u"");
    Grid->SetCells(1, 3, Tall);
    Grid->Print();
    auto PageOf = [&](Integer Row) {
        for (const auto& C : Grid->Calls)
            if (C.Pass == TPrintCellsGrid::ppsPrint && C.Row == Row) return C.Page;
        return -1;
    };
    EXPECT_EQ(PageOf(2), 1);
    EXPECT_EQ(PageOf(3), 2);
    EXPECT_EQ(PageOf(4), 3);
    ASSERT_EQ(Printer->PageCount(), 3);
    const std::string Page2 = PageText(2);
    EXPECT_NE(Page2.find("Line1"), std::string::npos) << Page2;
    EXPECT_EQ(Page2.find("Line150"), std::string::npos) << Page2;
    EXPECT_NE(Page2.find("2/3"), std::string::npos) << Page2;
}

} // namespace
