// Where a cell's object sits in its cell and how the kinds are drawn.

#include "ViewTestSupport.h"

#include "graphics/Graphic.h"
#include "windowing/Backend.h"
#include "windowing/HeadlessBackend.h"

#include <functional>
#include <vector>

using namespace ZirOvararIzaz;

namespace {

// The cell (10, 20) - (70, 50); with the default XYOffset of 2 the object
// room is (11, 21) - (69, 49).
const TRect Cell(10, 20, 70, 50);

// Builds the context for drawing one object in the shared Cell. Col and RealCol are given the same
// number. A test that draws in another rectangle has to overwrite CellRect afterwards, as the
// rating test does, so that the context and the rectangle argument agree.
TCellObjectContext ContextFor(TCanvas* Cv, Integer ACol, Integer ARow, Integer W, Integer H) {
    TCellObjectContext C;
    C.Canvas = Cv;
    C.Col = C.RealCol = ACol;
    C.Row = ARow;
    C.CellRect = Cell;
    C.ObjectWidth = W;
    C.ObjectHeight = H;
    return C;
}

// A canvas filled with fuchsia before anything is drawn, so a pixel of another colour is ink. The
// tests take a fresh one for a new drawing; on a reused canvas the ink of the previous drawing
// would be counted too.
struct TCanvasShot {
    TBitmap Bmp;
    TCanvasShot() {
        Bmp.SetSize(100, 80);
        Bmp.Canvas()->Brush()->SetColor(clFuchsia);
        Bmp.Canvas()->FillRect(TRect(0, 0, 100, 80));
    }
    TCanvas* Cv() { return Bmp.Canvas(); }
    TColor At(Integer X, Integer Y) { return Bmp.Canvas()->Pixels(X, Y); }
    // Scans row by row from the top and returns the first row with ink. A blank canvas gives -1,
    // which cannot be mistaken for a row.
    Integer TopOfDrawing() {
        for (Integer y = 0; y < 80; ++y)
            for (Integer x = 0; x < 100; ++x)
                if (At(x, y) != clFuchsia) return y;
        return -1;
    }
};

} // namespace

// Drawing stores the button's offset in the graphic's value, Dy in the high part and Dx in the low
// 16 bits. The offset counts from the cell's corner (10, 20), not from the room's: a button at
// (48, 38) has the offset (38, 18), stored as 18 * 65536 + 38.
TEST_F(ViewTest, AButtonIsPlacedByItsAlignmentsAndKeepsItsOffsetInTheCell) {
    struct TCase {
        TCellHAlign HA;
        TCellVAlign VA;
        Integer W, H, Dx, Dy;
    };
    const TCase Cases[] = {
        {haLeft, vaTop, 20, 10, 2, 2},
        {haRight, vaBottom, 20, 10, 38, 18},   // 69 - 1 - 20, 49 - 1 - 10
        {haCenter, vaCenter, 20, 10, 20, 10},  // 11 + (58 - 20) / 2, 21 + (28 - 10) / 2
        {haCenter, vaCenter, 80, 40, 2, 2},    // wider and higher than the room: at left + 1, top + 1
        {haCenter, vaUnderText, 20, 10, 20, 19},  // under the text: 49 - 10
    };
    Grid->AddButton(1, 1, 20, 10, u"Go", haLeft, vaTop);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    ASSERT_NE(G, nullptr);
    for (const TCase& C : Cases) {
        TCanvasShot Shot;
        G->SetCellHAlign(C.HA);
        G->SetCellVAlign(C.VA);
        // None of the cases expects 0, so a drawing that stores no offset fails here instead of
        // passing on a value left by an earlier case.
        G->SetCellValue(0);
        Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Shot.Cv(), 1, 1, C.W, C.H));
        EXPECT_EQ(G->CellValue(), C.Dy * 65536 + C.Dx) << C.HA << " " << C.VA << " " << C.W;
    }
}

// The same graphic, centred by its own setting, is drawn twice and only the cell's alignment
// argument differs. Bottom wins over the graphic's centring, while top leaves the centring in
// force.
TEST_F(ViewTest, ACheckBoxFollowsTheCellsBottomAlignmentOverItsOwn) {
    Grid->ControlLook()->SetControlStyle(csWinXP);
    Grid->AddCheckBox(1, 1, true, false);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    G->SetCellVAlign(vaCenter);
    ASSERT_EQ(Grid->VAlignment(), vtaTop);
    TCanvasShot Bottom, Own;
    Grid->DrawCellObject(Cell, G, vtaBottom, ContextFor(Bottom.Cv(), 1, 1, 16, 16));
    Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Own.Cv(), 1, 1, 16, 16));
    // The pictures leave their top row to the background.
    EXPECT_EQ(Bottom.TopOfDrawing(), 49 - 1 - 16 + 1);
    // The centred picture starts at 21 + 6 = 27 and its first ink is on row 28. The bottom-aligned
    // one has its first ink on row 33, so the two placements cannot be confused.
    EXPECT_EQ(Own.TopOfDrawing(), 21 + (28 - 16) / 2 + 1);
}

TEST_F(ViewTest, ARatingOfTwoPointSevenShowsTwoFullOneHalfAndTwoEmptyStars) {
    Grid->AddRating(1, 1, 5, clRed, clSilver);
    Grid->SetFloats(1, 1, 2.7);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    TCanvasShot Shot;
    // Five stars at a step of 18 pixels take 90 pixels, more than the 60 of the shared Cell, so
    // this test brings a wider rectangle.
    const TRect Wide(0, 20, 100, 50);
    TCellObjectContext C = ContextFor(Shot.Cv(), 1, 1, 90, 16);
    C.CellRect = Wide;
    G->SetCellHAlign(haLeft);
    Grid->DrawCellObject(Wide, G, vtaTop, C);
    // Stars from x = 0 + 2 every 18 pixels, 16 x 16 from y = 22.
    for (Integer i = 0; i < 5; ++i) {
        const Integer X = 2 + 18 * i, Y = 22;
        // One sample in the left half of the star and one in the right half tell full, half and
        // empty apart. The third star starts at x = 38: its sample at 43 is red and the one at 49
        // silver, which makes it the half star that stands for the 0.7.
        const TColor Left = Shot.At(X + 5, Y + 9), Right = Shot.At(X + 11, Y + 9);
        EXPECT_EQ(Left, i < 3 ? clRed : clSilver) << i;
        EXPECT_EQ(Right, i < 2 ? clRed : clSilver) << i;
    }
}

// 150 has to look like a full bar and -5 like an empty one. Sampling near both ends shows that the
// one colour runs across the whole bar.
TEST_F(ViewTest, AProgressBarHoldsItsValueWithinTheRange) {
    Grid->AddProgress(1, 1, clBlue, clYellow);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    for (double Value : {150.0, -5.0}) {
        Grid->SetFloats(1, 1, Value);
        TCanvasShot Shot;
        Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Shot.Cv(), 1, 1, 0, 0));
        const TColor Expected = Value > 0 ? clBlue : clYellow;
        EXPECT_EQ(Shot.At(16, 35), Expected) << Value;  // near the left end
        EXPECT_EQ(Shot.At(63, 35), Expected) << Value;  // near the right end
    }
}

TEST_F(ViewTest, ARangeIndicatorTakesItsNegativeColourBelowZero) {
    Grid->AddRangeIndicator(1, 1, 10, clRed, clGreen, false);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    // The room (11, 21) - (69, 49): the bar grows from x 40 to the left for a
    // value below zero and to the right above it.
    const struct {
        Integer Value;
        // Both samples lie 4 pixels from the middle, x = 40, on opposite sides. InkX is on the
        // side the bar grows to and BlankX on the side that must stay free of it.
        Integer InkX, BlankX;
        TColor Colour;
    } Cases[] = {{-3, 36, 44, clRed}, {3, 44, 36, clGreen}};
    for (const auto& C : Cases) {
        Grid->SetInts(1, 1, C.Value);
        TCanvasShot Shot;
        Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Shot.Cv(), 1, 1, 0, 0));
        EXPECT_EQ(Shot.At(C.InkX, 35), C.Colour) << C.Value;
        // The free side is only required to show neither bar colour, so a background drawn by the
        // indicator is allowed there.
        EXPECT_NE(Shot.At(C.BlankX, 35), clRed) << C.Value;
        EXPECT_NE(Shot.At(C.BlankX, 35), clGreen) << C.Value;
    }
}

TEST_F(ViewTest, RotatedHeadersShowTheSortIndicatorOnlyOnSortColumns) {
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    for (Integer c = 0; c < 4; ++c) Grid->AddRotated(c, 0, 90, u"H");
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(1);
    // Ink where the indicator stands: 9 pixels left of the room's right edge,
    // 7 below its top (the room is (11, 21) - (69, 49)).
    auto Marked = [&](Integer c) {
        // Looks for ink in a box around the point (60, 28), where the indicator stands. Columns
        // without an indicator must come out unmarked, so the test also relies on the turned
        // letter H staying outside this box.
        TCanvasShot Shot;
        Grid->DrawCellObject(Cell, Grid->GetCellGraphic(c, 0), vtaTop, ContextFor(Shot.Cv(), c, 0, 0, 0));
        for (Integer x = 55; x <= 65; ++x)
            for (Integer y = 25; y <= 34; ++y)
                if (Shot.At(x, y) != clFuchsia) return true;
        return false;
    };
    const struct {
        const char* What;
        // With no indexes the sort column of the settings decides. With indexes, IndexShow decides
        // whether the further ones are marked as well.
        std::vector<Integer> Indexes;
        bool IndexShow;
        std::vector<bool> Shown;
    } Cases[] = {
        {"sort column 1", {}, false, {false, true, false, false}},
        {"index 1 and 3, shown", {1, 3}, true, {false, true, false, true}},
        {"index 1 and 3, first only", {1, 3}, false, {false, true, false, false}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        // The index list belongs to the grid and outlives a case; without clearing it, the third
        // case would add to the indexes of the second.
        Grid->SortIndexes()->Clear();
        for (Integer i : C.Indexes) Grid->SortIndexes()->AddIndex(i, true);
        Grid->SortSettings()->SetIndexShow(C.IndexShow);
        for (Integer c = 0; c < 4; ++c) EXPECT_EQ(Marked(c), C.Shown[size_t(c)]) << "column " << c;
    }
}

TEST_F(ViewTest, ACellButtonLightsUpUnderThePointer) {
    // A different colour for each state lets a single pixel of the button's face tell which state
    // was drawn.
    TColorTones Tones;
    Tones.Background.BrushColor = clRed;
    Tones.Hover.BrushColor = clLime;
    Tones.Selected.BrushColor = clBlue;
    Tones.Disabled.BrushColor = clGray;
    Grid->SetColorTones(Tones);
    TGridOptions Options = Grid->Options();
    Options.Include(goEditing);
    Grid->SetOptions(Options);
    Grid->AddButton(1, 1, 40, 18, u"", haLeft, vaTop);
    Show();
    Grid->Repaint();
    Pump();
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    const TRect Button = Grid->GetCellGraphicRect(1, 1);
    // Draws cell (1, 1) into the fixed rectangle on a separate canvas, so the hover state has to
    // come from the grid and not from where the drawing lands. The sample (31, 30) is near the
    // middle of the 40 x 18 button, and the empty caption keeps text off it.
    auto FaceAt = [&] {
        TCanvasShot Shot;
        Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Shot.Cv(), 1, 1, 40, 18));
        return Shot.At(11 + 20, 21 + 9);
    };
    EXPECT_EQ(FaceAt(), clRed);
    const TPoint Over = Grid->ClientToScreen({(Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2});
    // The cast is unchecked, so this test depends on running with the headless backend.
    static_cast<THeadlessBackend&>(Backend()).MoveMouse(Over.X, Over.Y);
    Pump();
    EXPECT_EQ(Grid->HoverButtonCell(), TPoint(1, 1));
    EXPECT_EQ(FaceAt(), clLime);
}

TEST_F(ViewTest, ACellButtonCaptionWithMarkupIsDrawnAsMarkup) {
    // Puts a new button with the given caption in the cell and counts the nearly black pixels,
    // those with all three colour channels below 0x50. The scan stays a little inside the room's
    // edges.
    auto DarkPixels = [&](const String& Caption) {
        Grid->AddButton(1, 1, 58, 28, Caption, haLeft, vaTop);
        TCanvasShot Shot;
        Grid->DrawCellObject(Cell, Grid->GetCellGraphic(1, 1), vtaTop, ContextFor(Shot.Cv(), 1, 1, 58, 28));
        Integer Dark = 0;
        for (Integer y = 22; y < 48; ++y)
            for (Integer x = 13; x < 67; ++x) {
                const TColor P = Shot.At(x, y);
                Dark += (P & 0xFF) < 0x50 && ((P >> 8) & 0xFF) < 0x50 && ((P >> 16) & 0xFF) < 0x50;
            }
        return Dark;
    };
    const Integer Plain = DarkPixels(u"Go");
    const Integer Markup = DarkPixels(u"<i>Go</i>");
    EXPECT_GT(Plain, 0);
    // The tags are not written: about the ink of the two letters, not of nine characters.
    EXPECT_GT(Markup, 0);
    // Slanted letters need not cover exactly as many pixels as upright ones, hence the factor of
    // two. Plain has to be above zero for this limit to mean anything.
    EXPECT_LT(Markup, 2 * Plain);
}

TEST_F(ViewTest, TheExpandChevronPointsUpWhileCollapsed) {
    Grid->AddExpand(1, 1, 80);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    // The room's top-right corner is (69, 21).
    for (Integer Expanded : {0, 1}) {
        // 0 stands for collapsed and 1 for expanded. The tip of the chevron is sampled at x = 62,
        // on row 26 when it points up and on row 29 when it points down; each pixel must be black
        // in one state and not in the other.
        G->SetCellVar(Expanded);
        TCanvasShot Shot;
        Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Shot.Cv(), 1, 1, 13, 13));
        EXPECT_EQ(Shot.At(69 - 7, 21 + 5) == clBlack, Expanded == 0) << Expanded;
        EXPECT_EQ(Shot.At(69 - 7, 21 + 8) == clBlack, Expanded == 1) << Expanded;
    }
    // The button stands in the room's top-right 13 x 13 square.
    EXPECT_EQ(G->CellValue(), 1 * 65536 + (69 - 13 - 10));
}

TEST_F(ViewTest, ACommentedObjectShowsTheCommentTriangle) {
    Grid->AddCheckBox(1, 1, false, false);
    TCellGraphic* G = Grid->GetCellGraphic(1, 1);
    TCanvasShot Plain;
    Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Plain.Cv(), 1, 1, 16, 16));
    // The comment is set only after the plain drawing, because both drawings use the same graphic.
    G->SetCellComment(u"note");
    TCanvasShot Marked;
    Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Marked.Cv(), 1, 1, 16, 16));
    // The triangle's right-angle corner: (right + 2 - 3, top - 2 + 1) of the room.
    EXPECT_EQ(Plain.At(69 + 2 - 4, 21 - 2 + 2), clFuchsia);
    // The sample (67, 21) lies one pixel to the left of and below the triangle's corner at (68,
    // 20).
    EXPECT_EQ(Marked.At(69 + 2 - 4, 21 - 2 + 2), Grid->ControlLook()->CommentColor());
}

// Values outside the range come back as the nearer limit; a value inside it keeps its fraction and
// is not rounded.
TEST(ViewClampPercent, HoldsValuesWithinZeroAndAHundred) {
    EXPECT_EQ(TZirOvararIzaz::ClampPercent(150), 100);
    EXPECT_EQ(TZirOvararIzaz::ClampPercent(-5), 0);
    EXPECT_EQ(TZirOvararIzaz::ClampPercent(42.5), 42.5);
}

TEST(ViewRotatedText, TheStartPointLiesWhereTheTurnedTextBegins) {
    // A 40 x 10 text in a 100 x 100 box placed at the top-left.
    const TRect R(0, 0, 100, 100);
    // The projections of a 40 x 10 text at 0, 90, 180 and 270 degrees.
    struct TCase {
        // A and C2 are the parts the text's height adds to the turned box's width and height, B
        // and S1 those of its length. At 90 degrees the box is 10 + 0 wide and 40 + 0 high, and
        // the text runs upwards from the box's bottom, hence the start (0, 40).
        Integer Angle, A, B, S1, C2, X, Y;
    };
    for (TCase C : {TCase{0, 0, 40, 0, 10, 0, 0}, TCase{90, 10, 0, 40, 0, 0, 40}, TCase{180, 0, 40, 0, 10, 40, 10},
                    TCase{270, 10, 0, 40, 0, 10, 0}})
        EXPECT_EQ(PositionRotatedText(R, taLeftJustify, vtaTop, C.A, C.B, C.S1, C.C2, C.Angle), TPoint(C.X, C.Y))
            << C.Angle;
}

TEST_F(ViewTest, NodeGlyphsShowTheirStateInEveryPictureType) {
    Grid->SetRowCount(6);
    Grid->AddNode(1, 3);
    TCellGraphic* G = Grid->GetCellGraphic(0, 1);
    ASSERT_NE(G, nullptr);
    for (TNodeType Type : {cnXP, cnLeaf, cnFlat, cn3D}) {
        Grid->CellNode()->SetNodeType(Type);
        auto Draw = [&](bool Contracted) {
            G->SetCellBoolean(Contracted);
            auto Shot = std::make_unique<TCanvasShot>();
            Grid->DrawCellObject(Cell, G, vtaTop, ContextFor(Shot->Cv(), 0, 1, 0, 0));
            std::vector<TColor> Px;
            for (Integer y = 0; y < 80; ++y)
                for (Integer x = 0; x < 100; ++x) Px.push_back(Shot->At(x, y));
            return Px;
        };
        const auto Open = Draw(false), Closed = Draw(true);
        EXPECT_NE(Open, Closed) << Type;
        // Differing pictures alone would also be met by a contracted glyph that draws nothing, so
        // some ink is required too.
        EXPECT_NE(std::count(Closed.begin(), Closed.end(), clFuchsia), Integer(Closed.size())) << Type;
    }
}
