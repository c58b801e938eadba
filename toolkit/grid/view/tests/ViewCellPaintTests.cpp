// The cell painter: fixed-cell faces per look, the room the header's
// drop-down button takes, the cell's colours and font as the text step gets
// them, the painting events and the focus rectangle.

#include "ChildRun.h"
#include "ViewTestSupport.h"
#include "graphics/Graphic.h"
#include "windowing/SystemMetrics.h"

#include <sys/resource.h>
#include <tuple>

namespace {

using CellPaintTest = GridFormTest<TCellPaintGrid>;

const TRect HeaderRect(0, 0, 40, 20);

} // namespace

TEST_F(CellPaintTest, FixedFacesPerLook) {
    // The face's colour where the look puts it; white where it leaves the
    // base grid's background alone.
    struct Case {
        TGridLook Look;
        bool Face, FullWidth, WhiteSides;
    } Cases[] = {{glStandard, false, false, false}, {glXP, true, true, false},     {glDOV, true, false, false},
                 {glVista, true, false, true},      {glWin7, true, false, false}, {glOffice2007, true, false, false}};
    Grid->SetFixedRows(1);
    for (const Case& T : Cases) {
        SCOPED_TRACE(Grid->LookToString(T.Look).size());
        Grid->SetLook(T.Look);
        Grid->SetDOVGradientFrom(clRed);
        Grid->SetDOVGradientTo(clRed);
        Grid->SetDOVGradientMirrorFrom(clNone);
        Grid->SetDOVGradientMirrorTo(clNone);
        TBitmap* Bmp = WhiteCanvasBitmap(40, 20);
        Grid->DrawCellContent(Bmp->Canvas(), 1, 0, HeaderRect, TGridDrawState({gdFixed}));
        TCanvas* C = Bmp->Canvas();
        EXPECT_EQ(C->Pixels(20, 10), T.Face ? clRed : clWhite);
        if (T.Face) {
            EXPECT_EQ(C->Pixels(39, 10), T.FullWidth ? clRed : clWhite);
            EXPECT_EQ(C->Pixels(20, 19) == clRed, T.FullWidth);
        }
        if (T.Look == glVista || T.Look == glWin7 || T.Look == glOffice2007) {
            EXPECT_EQ(C->Pixels(38, 10), T.WhiteSides ? clWhite : clRed);
            EXPECT_EQ(C->Pixels(0, 10), T.WhiteSides ? clWhite : clRed);
        }
        Free(Bmp);
    }
}

TEST_F(CellPaintTest, TheHoverRowPaintsItsFixedCellsWithoutAFace) {
    Grid->SetFixedCols(1);
    Grid->SetDOVGradientFrom(clRed);
    Grid->SetDOVGradientTo(clRed);
    Grid->SetHoverRowIdx(1);
    Grid->SetHoverRowCells(THoverRowCells({hcFixed}));
    TBitmap* Bmp = WhiteCanvasBitmap(40, 20);
    Grid->DrawCellContent(Bmp->Canvas(), 0, 1, HeaderRect, TGridDrawState({gdFixed}));
    EXPECT_EQ(Bmp->Canvas()->Pixels(20, 10), clWhite);
    Grid->DrawCellContent(Bmp->Canvas(), 0, 2, HeaderRect, TGridDrawState({gdFixed}));
    EXPECT_EQ(Bmp->Canvas()->Pixels(20, 10), clRed);
    Free(Bmp);
}

TEST_F(CellPaintTest, HoveredHeaderWithDropDownButtonLosesSixteenPixels) {
    Grid->SetFixedRows(1);
    Grid->SetLook(glXP);
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook()->SetFixedDropDownButton(true);
    TBitmap* Bmp = WhiteCanvasBitmap(40, 20);
    struct Case {
        Integer HoverCol;
        bool Down;
        Integer Right;
    } Cases[] = {{1, false, 24}, {1, true, 24}, {2, false, 40}, {-1, false, 40}};
    for (const Case& T : Cases) {
        SCOPED_TRACE(T.HoverCol * 10 + T.Down);
        Grid->SetFixedHover(T.HoverCol, T.HoverCol < 0 ? -1 : 0, T.Down, false);
        Grid->DrawCellContent(Bmp->Canvas(), 1, 0, HeaderRect, TGridDrawState({gdFixed}));
        EXPECT_EQ(Grid->Seen.R.Right, T.Right);
    }
    Free(Bmp);
}

TEST_F(CellPaintTest, SelectedUnfocusedCellWithoutSelectionColourIsOnHighlight) {
    Grid->SetSelectionColor(clNone);
    TBitmap* Bmp = WhiteCanvasBitmap(40, 20);
    Grid->DrawCellContent(Bmp->Canvas(), 1, 1, HeaderRect, TGridDrawState({gdSelected}));
    EXPECT_EQ(Grid->SeenBrushColor, clHighlight);
    Grid->DrawCellContent(Bmp->Canvas(), 1, 1, HeaderRect, TGridDrawState({gdSelected, gdFocused}));
    EXPECT_NE(Grid->SeenBrushColor, clHighlight);
    Free(Bmp);
}

TEST_F(CellPaintTest, ZoomFactorAddsToTheFontSizeAndNeverReachesZero) {
    Grid->Font()->SetSize(10);
    TBitmap* Bmp = WhiteCanvasBitmap(40, 20);
    for (auto [Zoom, Size] : {std::pair{2, 12}, {-3, 7}, {-10, 1}}) {
        Grid->SetZoomFactor(Zoom);
        Bmp->Canvas()->Font()->Assign(Grid->Font());
        Grid->DrawCellContent(Bmp->Canvas(), 1, 1, HeaderRect, TGridDrawState());
        EXPECT_EQ(Grid->SeenFontSize, Size) << Zoom;
    }
    Free(Bmp);
}

TEST_F(CellPaintTest, OnDrawCellGetsTheRealColumnAndARectangleWithoutTheGridLine) {
    Grid->SetColCount(5);
    Grid->HideColumn(1);
    Integer SeenCol = -1;
    TRect SeenRect;
    Grid->OnDrawCell = [&](TObject*, Integer ACol, Integer, TRect R, TGridDrawState) {
        SeenCol = ACol;
        SeenRect = R;
    };
    TBitmap* Bmp = WhiteCanvasBitmap(60, 40);
    Grid->DrawCellContent(Bmp->Canvas(), 1, 1, TRect(10, 10, 50, 30), TGridDrawState());
    EXPECT_EQ(SeenCol, 2);
    // The painter's rectangle grows by 1 for the borders; the event's has
    // the grid line taken off at the right and bottom.
    EXPECT_EQ(SeenRect, TRect(9, 9, 51 - Grid->GridLineWidth(), 31 - Grid->GridLineWidth()));
    Free(Bmp);
}

TEST_F(CellPaintTest, FocusRectangleOnlyOnTheFocusedCurrentNormalCell) {
    Show();
    Grid->SetCol(1);
    Grid->SetRow(1);
    auto FrameDrawn = [&](Integer ACol, Integer ARow) {
        TBitmap* Bmp = WhiteCanvasBitmap(60, 40);
        Grid->DrawCellContent(Bmp->Canvas(), ACol, ARow, TRect(10, 10, 50, 30), TGridDrawState());
        // The dotted frame starts at the rectangle's top-left corner.
        const bool Drawn = Bmp->Canvas()->Pixels(9, 9) != clWhite;
        Free(Bmp);
        return Drawn;
    };
    Grid->SetFocus();
    Pump();
    ASSERT_TRUE(Grid->Focused());
    EXPECT_TRUE(FrameDrawn(1, 1));
    EXPECT_FALSE(FrameDrawn(2, 1));
    Grid->SetHideFocusRect(true);
    EXPECT_FALSE(FrameDrawn(1, 1));
    Grid->SetHideFocusRect(false);
    // Another window takes the focus.
    auto* Other = Create<TEdit>(Form);
    Other->SetParent(Form);
    Other->SetFocus();
    Pump();
    EXPECT_FALSE(FrameDrawn(1, 1));
}

TEST_F(CellPaintTest, ACellScrollBarShowsOnlyWhenThePageIsBelowTheRange) {
    Grid->AddScrollBar(1, 1, false);
    const TRect Cell(0, 0, 60, 40);
    for (auto [Page, Range, Shown] : {std::tuple{40, 100, true}, {100, 100, false}}) {
        SCOPED_TRACE(Page);
        TBitmap* Bmp = WhiteCanvasBitmap(60, 40);
        Grid->SetScrollProp(1, 1, TScrollProp{Page, Range});
        Grid->DrawCellContent(Bmp->Canvas(), 1, 1, Cell, TGridDrawState());
        const Integer BarWidth = winapi::GetSystemMetrics(winapi::SM_CXVSCROLL);
        EXPECT_EQ(Grid->Seen.R.Right, Shown ? Cell.Right - BarWidth : Cell.Right);
        // The bar's track at the right edge.
        EXPECT_EQ(Bmp->Canvas()->Pixels(59, 39) != clWhite, Shown);
        Free(Bmp);
    }
}

TEST_F(CellPaintTest, TheCellObjectIsPaintedWithTheCell) {
    TBitmap* Bmp = WhiteCanvasBitmap(60, 40);
    Grid->DrawCellContent(Bmp->Canvas(), 1, 1, TRect(0, 0, 60, 40), TGridDrawState());
    EXPECT_LT(CellInkBox(Bmp).Right, 0);
    Grid->AddCheckBox(1, 1, true, false);
    Grid->DrawCellContent(Bmp->Canvas(), 1, 1, TRect(0, 0, 60, 40), TGridDrawState());
    EXPECT_GE(CellInkBox(Bmp).Right, 0);
    Free(Bmp);
}

namespace {

// A cell object that fills the whole box it is given with yellow.
class TSwatch : public TObject, public IInterfacedCell {
public:
    explicit TSwatch(bool AUnder) : Under(AUnder) {}
    void Draw(TCanvas* Canvas, const TRect& R, Integer, Integer, bool, bool) override {
        Canvas->Brush()->SetColor(clYellow);
        Canvas->FillRect(R);
    }
    Integer GetWidth() override { return 10; }
    Integer GetHeight() override { return 10; }
    bool PaintsUnderText() override { return Under; }
    bool Under;
};

} // namespace

TEST_F(CellPaintTest, AnObjectThatPaintsUnderTheTextLeavesTheTextVisible) {
    for (const bool Under : {true, false}) {
        SCOPED_TRACE(Under);
        TSwatch Swatch(Under);
        Grid->SetCells(1, 1, u"WWWW");
        Grid->AddInterfacedCell(1, 1, &Swatch);
        TBitmap* Bmp = WhiteCanvasBitmap(80, 30);
        Grid->DrawCellContent(Bmp->Canvas(), 1, 1, TRect(0, 0, 80, 30), TGridDrawState());
        Integer Yellow = 0, Dark = 0;
        for (Integer y = 0; y < 30; ++y)
            for (Integer x = 0; x < 80; ++x) {
                const TColor P = Bmp->Canvas()->Pixels(x, y);
                Yellow += P == clYellow;
                Dark += (P & 0xFF) < 0x60 && ((P >> 8) & 0xFF) < 0x60;
            }
        EXPECT_GT(Yellow, 0);
        // The text's ink stands on the swatch only when the swatch went first.
        EXPECT_EQ(Dark > 0, Under);
        Grid->RemoveInterfacedCell(1, 1);
        Free(Bmp);
    }
}

TEST_F(CellPaintTest, AnAlwaysVisibleEditButtonShowsTheEditorsCaption) {
    // The editor without a caption of its own: "...".
    Grid->BtnEdit()->SetButtonCaption(String());
    EXPECT_EQ(Grid->EditButtonCaption(1), u"...");
    Grid->BtnEdit()->SetButtonCaption(u"Pick");
    EXPECT_EQ(Grid->EditButtonCaption(1), u"Pick");
}

namespace {

// A tiled picture whose every pixel tells where in the picture it lies.
void UseWhereTellingPicture(TZirOvararIzaz* Grid, Integer W, Integer H) {
    TBitmap Picture;
    Picture.SetSize(W, H);
    for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X)
            Picture.Canvas()->SetPixels(X, Y, RGB(Byte(40 + 20 * X), Byte(40 + 20 * Y), 90));
    Grid->BackGround()->SetBitmap(&Picture);
    Grid->BackGround()->SetDisplay(bdTile);
    Grid->BackGround()->SetCells(bcNormal);
}

} // namespace

// A tiled picture goes on through the normal cells as if they lay side by
// side from the first one: a cell shows the part of the picture as far
// from the picture's start as the cell is from the first normal cell, with
// rows and columns of several sizes, near the start of a long grid and far
// down it.
TEST_F(CellPaintTest, ATiledPictureGoesOnThroughTheCellsFarDownALongGrid) {
    constexpr Integer PW = 7, PH = 5;
    Grid->SetAlign(alClient);
    Grid->SetColCount(6);
    Grid->SetRowCount(300000);
    Grid->SetSelectionColor(clNone);
    UseWhereTellingPicture(Grid, PW, PH);
    for (Integer c = 1; c < 6; ++c)
        Grid->SetColWidths(c, 31 + 6 * c);
    for (Integer r = 1; r < 300000; r += 997)
        Grid->SetRowHeights(r, 17 + r % 9);
    Show();
    for (Integer Top : {1, 150001, 299990}) {
        Grid->SetTopRow(Top);
        Grid->SetCol(Grid->FixedCols());
        Grid->SetRow(Grid->FixedRows());
        TBitmap Shot;
        Shot.SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(Shot.Canvas()->Handle(), 0, 0);
        const Integer Shown = Grid->TopRow();
        for (Integer r = Shown; r < Shown + 3; ++r)
            for (Integer c = 2; c < 5; ++c) {
                const TRect Cell = Grid->CellRect(c, r);
                Int64 X0 = 0, Y0 = 0;
                for (Integer i = 1; i < c; ++i)
                    X0 += Grid->ColWidths(i);
                for (Integer i = 1; i < r; ++i)
                    Y0 += Grid->RowHeights(i);
                // The cell's picture covers its text rectangle, 2 pixels
                // into the cell, and its tiles start a pixel before that.
                const Integer X = Integer((X0 + 1) % PW), Y = Integer((Y0 + 1) % PH);
                EXPECT_EQ(Shot.Canvas()->Pixels(Cell.Left + 2, Cell.Top + 2),
                          RGB(Byte(40 + 20 * X), Byte(40 + 20 * Y), 90))
                    << "cell " << c << ", " << r;
            }
    }
}

// Pages far down a long grid with a tiled picture paint without walking
// every row above them: paging through the end of a grid of a million rows
// ends well within a CPU limit that a walk per cell passes many times over.
TEST_F(CellPaintTest, PagesAtTheEndOfAMillionRowsWithATiledPicturePaintEnd) {
    const TChildRun Run = RunInChild(
        [&] {
            const rlimit Limit{60, 60};
            setrlimit(RLIMIT_CPU, &Limit);
            Grid->SetAlign(alClient);
            Grid->SetColCount(8);
            Grid->SetRowCount(1000000);
            Grid->SetRowHeights(5, 30);
            UseWhereTellingPicture(Grid, 16, 16);
            Show();
            for (Integer Page = 0; Page < 100; ++Page) {
                Grid->SetTopRow(Grid->RowCount() - 40 - Page % 20);
                Grid->Invalidate();
                Grid->Update();
            }
            return 0;
        },
        900);
    EXPECT_EQ(Run.ExitCode, 0);
}
