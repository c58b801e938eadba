/*
 * Sets looks on a grid and reads back the colours and styles they leave, then judges drawing by
 * its pixels. Sort indicators are drawn alone on a small white bitmap and measured by InkBox.
 * Headers, cell objects and text go through PaintTo into a bitmap of the grid's size, and are
 * searched inside or beside the rectangles CellRect gives. The form is shown before PaintTo runs,
 * and the bitmaps are freed once their pixels are read. The last test runs its painting in a
 * child, so that a hang there ends as a failed exit code.
 */
#include "ChildRun.h"
#include "ViewTestSupport.h"

#include "graphics/Graphic.h"

#include <climits>

namespace {

// Counts the styles applied, to see a look hand over to its style once.
class TStyleCountingGrid : public TZirOvararIzaz {
public:
    using TZirOvararIzaz::TZirOvararIzaz;
    // Counts first and then forwards, so the grid ends up styled as the base class would leave it
    // and only the count is added.
    void SetStyleAndAppColor(TKelGridStyle AStyle, TColor AppColor) override {
        ++StylesApplied;
        TZirOvararIzaz::SetStyleAndAppColor(AStyle, AppColor);
    }
    int StylesApplied = 0;
};

using ViewLookCountTest = GridFormTest<TStyleCountingGrid>;

// The bounding box of the pixels that are not white.
TRect InkBox(TBitmap* Bmp) {
    // Starts inverted so that the first inked pixel sets all four edges. A bitmap without ink
    // keeps Left at INT_MAX, which NumberedSortIndicators uses as its test for nothing drawn.
    // Right and Bottom are the last inked pixels themselves, not one past them.
    TRect Box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (Integer y = 0; y < Bmp->Height(); ++y)
        for (Integer x = 0; x < Bmp->Width(); ++x)
            if (Bmp->Canvas()->Pixels(x, y) != clWhite) {
                Box.Left = std::min(Box.Left, x);
                Box.Top = std::min(Box.Top, y);
                Box.Right = std::max(Box.Right, x);
                Box.Bottom = std::max(Box.Bottom, y);
            }
    return Box;
}

// The caller frees the bitmap. The fill matters because InkBox takes whatever is not white for
// ink, and 40 by 40 leaves room around an indicator placed at (20, 20).
TBitmap* WhiteBitmap() {
    auto* Bmp = Create<TBitmap>();
    Bmp->SetSize(40, 40);
    Bmp->Canvas()->Brush()->SetColor(clWhite);
    Bmp->Canvas()->FillRect(TRect(0, 0, 40, 40));
    return Bmp;
}

} // namespace

TEST(ViewLookNames, IdentifiersAndDisplayNames) {
    EXPECT_EQ(TZirOvararIzaz::LookToString(glStandard), u"glStandard");
    EXPECT_EQ(TZirOvararIzaz::LookToString(glOffice2007), u"glOffice2007");
    // The custom look has no name of either kind: both lookups give an empty string.
    EXPECT_EQ(TZirOvararIzaz::LookToString(glCustom), u"");
    EXPECT_EQ(TZirOvararIzaz::LookToDisplayName(glXP), u"Windows XP");
    EXPECT_EQ(TZirOvararIzaz::LookToDisplayName(glWin7), u"Windows 7");
    EXPECT_EQ(TZirOvararIzaz::LookToDisplayName(glOffice2007), u"Office2007");
    EXPECT_EQ(TZirOvararIzaz::LookToDisplayName(glCustom), u"");
}

TEST_F(ViewTest, SettingTheCurrentLookChangesNothing) {
    // The test depends on the grid starting with glXP: only then is the SetLook below a repeat.
    // The three colours set in between would be overwritten if the look were applied again.
    ASSERT_EQ(Grid->Look(), glXP);
    Grid->SetSelectionColor(0x123456);
    Grid->SetDOVGradientFrom(0x00FF00);
    Grid->SetBorderColor(0x111111);
    Grid->SetLook(glXP);
    EXPECT_EQ(Grid->SelectionColor(), 0x123456);
    EXPECT_EQ(Grid->DOVGradientFrom(), 0x00FF00);
    EXPECT_EQ(Grid->BorderColor(), 0x111111);
}

TEST_F(ViewTest, AFlatLookAppliesItsColours) {
    Grid->SetLook(glStandard);
    EXPECT_EQ(Grid->FixedColor(), clBtnFace);
    // The gradient holds the resolved RGB value, while FixedColor above still holds the system
    // colour constant.
    EXPECT_EQ(Grid->DOVGradientFrom(), ColorToRGB(clBtnFace));
    EXPECT_EQ(Grid->DOVGradientTo(), clNone);
    EXPECT_EQ(Grid->SelectionColor(), clHighlight);
    EXPECT_EQ(Grid->SelectionTextColor(), clHighlightText);
    EXPECT_EQ(Grid->ActiveCellColor(), 0x808080);
    EXPECT_EQ(Grid->SearchFooter()->Color(), clBtnFace);
    EXPECT_EQ(Grid->GridLineColor(), 0xC0C0C0);
    EXPECT_EQ(Grid->SelectionStyle(), ssDefault);

    // Runs on the grid that glStandard has just coloured, so values left by the first look can
    // show through in the second.
    Grid->SetLook(glDOV);
    EXPECT_EQ(Grid->DOVGradientFrom(), 0xFFFFFF);
    EXPECT_EQ(Grid->DOVGradientTo(), 0xC0C0C0);
    EXPECT_EQ(Grid->SelectionColor(), 0xEACAB6);
    EXPECT_EQ(Grid->SelectionTextColor(), clBlack);
    // The search footer took the gradient as the flat step left it.
    EXPECT_EQ(Grid->SearchFooter()->Color(), 0xFFFFFF);
    // The footer's end colour is the button face, not the 0xC0C0C0 that the grid's own gradient
    // ends with.
    EXPECT_EQ(Grid->SearchFooter()->ColorTo(), ColorToRGB(clBtnFace));
    EXPECT_EQ(Grid->DOVGradientHoverMirrorTo(), 0xABBCBF);
    EXPECT_EQ(Grid->DOVGradientDownMirrorTo(), 0x627376);
}

TEST_F(ViewTest, ALookReadFromAStreamKeepsItsColours) {
    Grid->SetSelectionColor(0x123456);
    Grid->SetBorderColor(0x111111);
    // Sets the loading state by hand to stand for a form being read from a stream. Colours that
    // were streamed in must survive the look that arrives with them, so SetLook has to run before
    // the state is taken away again.
    Grid->IncludeComponentState(TComponentState{csLoading});
    Grid->SetLook(glStandard);
    Grid->ExcludeComponentState(TComponentState{csLoading});
    EXPECT_EQ(Grid->Look(), glStandard);
    EXPECT_EQ(Grid->SelectionColor(), 0x123456);
    EXPECT_EQ(Grid->FixedColor(), clBtnFace); // the form's own default, untouched
    EXPECT_EQ(Grid->DOVGradientFrom(), clNone);
    EXPECT_EQ(Grid->DOVGradientTo(), clNone);
    // The border is the exception: its 0x111111 is replaced even while loading.
    EXPECT_EQ(Grid->BorderColor(), 0xB99D7F);
}

TEST_F(ViewTest, TheCustomLookKeepsColoursAndScrollsNormally) {
    Grid->SetBorderColor(0x111111);
    Grid->SetDOVGradientFrom(0x00FF00);
    // Moves the scroll type away from ssNormal first, so that finding ssNormal afterwards shows
    // the custom look has set it.
    Grid->SetScrollType(ssMetro);
    Grid->SetLook(glCustom);
    EXPECT_EQ(Grid->Look(), glCustom);
    EXPECT_EQ(Grid->BorderColor(), 0x111111);
    EXPECT_EQ(Grid->DOVGradientFrom(), 0x00FF00);
    EXPECT_EQ(Grid->ScrollType(), ssNormal);
}

TEST_F(ViewLookCountTest, TheVistaLookRunsItsStyleOnce) {
    Grid->SetLook(glVista);
    // A look that applied its style twice, or set the style and was called back by it, would count
    // 2 here although the final colours could be the same.
    EXPECT_EQ(Grid->StylesApplied, 1);
    EXPECT_EQ(Grid->UIStyle(), tsWindowsVista);
    EXPECT_EQ(Grid->SelectionStyle(), ssVista);
    EXPECT_EQ(Grid->DOVGradientMirrorFrom(), 0xFAF8F7);
    EXPECT_EQ(Grid->ActiveCellColor(), 0xFDF8F1);
    EXPECT_EQ(Grid->SortSettings()->HeaderMirrorColorTo(), 0xF6ECD8);
    EXPECT_EQ(Grid->DOVGradientHoverBorder(), 0xE3C993);
    EXPECT_EQ(Grid->BorderColor(), 0xB99D7F);
}

TEST_F(ViewTest, TheSortTriangleSpansEightByEightPixels) {
    // The pixel positions below hold for an unscaled grid, so another scale stops the test here.
    ASSERT_EQ(Grid->DPIScale(), 1.0f);
    for (TSortDirection Direction : {sdAscending, sdDescending}) {
        SCOPED_TRACE(int(Direction));
        TBitmap* Bmp = WhiteBitmap();
        Grid->SortSettings()->SetDirection(Direction);
        Grid->DrawSortIndicator(Bmp->Canvas(), 1, 20, 20);
        const TRect Box = InkBox(Bmp);
        // With the centre at (20, 20), columns 16 to 24 are X - 4 to X + 4 and rows 18 to 25 are Y
        // - 2 to Y + 5, both ends inked.
        EXPECT_EQ(Box.Left, 16);
        EXPECT_EQ(Box.Right, 24);
        EXPECT_EQ(Box.Top, 18);
        EXPECT_EQ(Box.Bottom, 25);
        // The point is on the centre line, at the bottom when descending.
        EXPECT_EQ(Bmp->Canvas()->Pixels(20, Direction == sdDescending ? 25 : 18), clBlack);
        // The row of the point is white at the box's left edge, which tells a triangle from a
        // filled box and one direction from the other.
        EXPECT_EQ(Bmp->Canvas()->Pixels(16, Direction == sdDescending ? 25 : 18), clWhite);
        Free(Bmp);
    }
}

TEST_F(ViewTest, NumberedSortIndicators) {
    Grid->SortSettings()->SetIndexShow(true);
    Grid->SortSettings()->SetIndexColor(clRed);
    // The order of the calls gives the rank: column 3 sorts first and column 1 second.
    Grid->SortIndexes()->AddIndex(3, true);
    Grid->SortIndexes()->AddIndex(1, false);

    TBitmap* Bmp = WhiteBitmap();
    Grid->DrawSortIndicator(Bmp->Canvas(), 2, 20, 20); // not a sort column
    // No ink at all, so the same bitmap is still white for the next drawing.
    EXPECT_EQ(InkBox(Bmp).Left, INT_MAX);

    // The second sort column, descending: a red triangle pointing down, from
    // (X - 7, Y - 4) to (X, Y + 9).
    Grid->DrawSortIndicator(Bmp->Canvas(), 1, 20, 20);
    const TRect Box = InkBox(Bmp);
    // Columns 13 and 27 lie 7 either side of X = 20, row 16 is Y - 4 and row 29 is Y + 9.
    EXPECT_EQ(Box.Left, 13);
    EXPECT_EQ(Box.Right, 27);
    EXPECT_EQ(Box.Top, 16);
    EXPECT_EQ(Box.Bottom, 29);
    EXPECT_EQ(Bmp->Canvas()->Pixels(20, 17), clRed);
    Free(Bmp);
}

TEST_F(ViewTest, ARightToLeftGridDrawsTheSortIndicatorsInTheirOwnColumns) {
    // Five columns of 90 px take about 450 px, so the headers all fit in the 500 px form and can
    // be searched for ink.
    Form->SetBounds(0, 0, 500, 200);
    Grid->SetAlign(alClient);
    Grid->SetColCount(5);
    Grid->SetRowCount(4);
    Grid->SetDefaultColWidth(90);
    for (Integer c = 1; c < 5; ++c)
        Grid->SetCells(c, 0, u"Head " + IntToStr(c));
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(2);
    Grid->SortIndexes()->AddIndex(2, true);
    Grid->SortIndexes()->AddIndex(3, false);
    Grid->SortSettings()->SetIndexShow(true);
    // Where a header holds ink of the index colour, left to right and right to left.
    auto Marked = [&] {
        Show();
        auto* B = Create<TBitmap>();
        B->SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
        std::vector<bool> Marks;
        // The marks are listed by column number, not by place on the screen, so a mirrored grid
        // should give the same list as long as each mark moves with its header.
        for (Integer c = 1; c < 5; ++c) {
            const TRect H = Grid->CellRect(c, 0);
            Integer Ink = 0;
            // Masking both sides with 0xFFFFFF compares the red, green and blue bytes and ignores
            // the top one. ColorToRGB resolves the index colour first, in case it is a system
            // colour.
            for (Integer x = H.Left; x < H.Right; ++x)
                for (Integer y = H.Top; y < H.Bottom; ++y)
                    Ink += (B->Canvas()->Pixels(x, y) & 0xFFFFFF) ==
                           (ColorToRGB(Grid->SortSettings()->IndexColor()) & 0xFFFFFF);
            Marks.push_back(Ink > 0);
        }
        Free(B);
        return Marks;
    };
    const std::vector<bool> LeftToRight = Marked();
    EXPECT_EQ(LeftToRight, std::vector<bool>({false, true, true, false}));
    Grid->SetBiDiMode(bdRightToLeft);
    // Columns 2 and 3 must be marked again. A mark drawn at its unmirrored place would fall in
    // another column's header.
    EXPECT_EQ(Marked(), LeftToRight);
}

TEST_F(ViewTest, CellObjectsStayInsideTheirCells) {
    Form->SetBounds(0, 0, 500, 200);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    // Five rating stars cannot fit in 3 px, so without clipping they would run on into the empty
    // area to the right.
    Grid->SetColWidths(3, 3); // the last column, 3 px wide
    Grid->SetFloats(3, 1, 3.5);
    Grid->AddRating(3, 1, 5, clRed, clSilver);
    Show();
    auto* B = Create<TBitmap>();
    B->SetSize(Grid->Width(), Grid->Height());
    Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
    const TRect R = Grid->CellRect(3, 1);
    Integer Outside = 0; // red star pixels right of the cell
    // The search covers the height of the cell's row, from just past its right edge to the end of
    // the client area.
    for (Integer x = R.Right + 1; x < Grid->ClientWidth(); ++x)
        for (Integer y = R.Top; y < R.Bottom; ++y)
            Outside += (B->Canvas()->Pixels(x, y) & 0xFFFFFF) == clRed;
    Free(B);
    EXPECT_EQ(Outside, 0);
}

TEST_F(ViewTest, ALeftToRightGridKeepsAHebrewFirstWordOnTheLeft) {
    Grid->SetColWidths(1, 200);
    Show();
    auto Paint = [&](const String& Text) {
        Grid->SetCells(1, 1, Text);
        auto* B = Create<TBitmap>();
        B->SetSize(Grid->Width(), Grid->Height());
        Grid->PaintTo(B->Canvas()->Handle(), 0, 0);
        return B;
    };
    // Both texts begin with the same Hebrew word and differ in the Latin one, so the leftmost
    // column where the two pictures differ is where the Latin word starts.
    TBitmap* A = Paint(u"\u05e9\u05dc\u05d5\u05dd abc");
    TBitmap* X = Paint(u"\u05e9\u05dc\u05d5\u05dd xyz");
    const TRect R = Grid->CellRect(1, 1);
    // Stays at R.Right when the pictures are equal, which the last check then reports as a
    // failure.
    Integer FirstDifference = R.Right; // where the Latin word is drawn
    for (Integer x = R.Left; x < R.Right; ++x)
        for (Integer y = R.Top; y < R.Bottom; ++y)
            if (A->Canvas()->Pixels(x, y) != X->Canvas()->Pixels(x, y))
                FirstDifference = std::min(FirstDifference, x);
    EXPECT_GT(FirstDifference, R.Left + 20); // the Latin word comes after the Hebrew one
    EXPECT_LT(FirstDifference, R.Right);
    Free(A);
    Free(X);
}

namespace {

// A focused cell far wider than the window, merged across columns or not,
// left to right and right to left: each repaint draws only what shows and
// ends (a child the alarm ends when it hangs).
TEST_F(ViewTest, AFocusedCellFarWiderThanTheWindowPaintsWhatShows) {
    for (const TBiDiMode Mode : {bdLeftToRight, bdRightToLeft})
        for (const bool Merged : {false, true}) {
            // The grid is set up inside the child, which returns 0 once the three repaints are
            // done.
            const TChildRun Run = RunInChild([&] {
                Form->SetBounds(0, 0, 500, 200);
                Grid->SetAlign(alClient);
                Grid->SetColCount(6);
                Grid->SetRowCount(5);
                Grid->SetBiDiMode(Mode);
                Grid->SetColWidths(1, 30000);
                Grid->SetColWidths(2, 30000);
                // Merges columns 1 to 4 of row 1, which makes the focused area more than 60,000 px
                // wide in a 500 px form.
                if (Merged) Grid->MergeCells(1, 1, 4, 1);
                Show();
                Grid->FocusCell(1, 1);
                Grid->SetFocus();
                for (int i = 0; i < 3; ++i) {
                    Grid->Repaint();
                    Pump();
                }
                return 0;
            }, 120);
            EXPECT_EQ(Run.ExitCode, 0) << (Mode == bdRightToLeft ? "right to left" : "left to right")
                                       << (Merged ? ", merged" : "");
        }
}

} // namespace
