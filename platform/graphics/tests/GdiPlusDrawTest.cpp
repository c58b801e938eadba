/*
 * Checks a GDI+ style drawing API by painting small images and comparing pixels that can be worked
 * out by hand. The earlier tests draw on a white bitmap through TCanvas, whose aliased,
 * half-offset setup makes coverage exact enough to spell rows as strings; parameterised fixtures
 * feed them tables of settings and expected pixels. The last tests draw through a device context
 * on a fresh TPixelSurface per case, push broken or huge geometry through it, then paint a blue
 * box with the same graphics and a green one with plain GDI calls to show that both still work.
 * Bad arguments are checked by status code beside the drawings they belong to.
 */
#include "PixelTestSupport.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "graphics/GdiObjects.h"
#include "graphics/GdiPlusGraphics.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// All five are fully opaque, so a pixel read back can be compared for exact equality without
// thinking about alpha.
constexpr ARGB Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Blue = 0xFF0000FF,
               Green = 0xFF00FF00;

// A white bitmap with a graphics that draws aliased, pixel (x, y) covering
// world [x, x+1) x [y, y+1).
struct TCanvas {
    // Must stay declared before G: members are built in declaration order and G is constructed on
    // this bitmap's address. Destruction runs the other way round, so the graphics goes before the
    // pixels it draws on.
    TGPBitmap Bitmap;
    TGPGraphics G;
    explicit TCanvas(Integer w = 40, Integer h = 40) : Bitmap(w, h), G(&Bitmap) {
        // The half-pixel offset puts pixel edges on whole coordinates, and the expected strings
        // and probes below are computed on that basis. Without it shapes would sit half a pixel
        // off and edge probes would change.
        G.SetPixelOffsetMode(PixelOffsetModeHalf);
        // White is what Lit treats as untouched, so the canvas has to start in exactly this
        // colour.
        G.Clear(White);
    }
    // The colour starts at 0, which is not white, so a read that left it unwritten would show up
    // as a lit pixel instead of passing for background.
    ARGB At(Integer x, Integer y) {
        ARGB c = 0;
        Bitmap.GetPixel(x, y, c);
        return c;
    }
    // Lit means "differs from the background", whatever the colour. Painting in white is therefore
    // invisible to it, which the hatch tests use for their background colour.
    bool Lit(Integer x, Integer y) { return At(x, y) != White; }
    // One row as '#' (not white) and '.'.
    std::string Row(Integer y, Integer from, Integer to) {
        // The range is half open: from is included and to is not, so Row(y, 0, 8) gives eight
        // characters.
        std::string s;
        for (Integer x = from; x < to; ++x)
            s += Lit(x, y) ? '#' : '.';
        return s;
    }
};

// ---- Curves, pies ----

struct TTensionCase {
    // One tension with what it does to the first segment of the curve: with 0 the segments are
    // straight chords, with a larger value they bow outwards.
    Single Tension;
    bool ChordMiddleLit;
    bool BulgeAboveChord;
};

class GdiPlusCurve : public testing::TestWithParam<TTensionCase> {};

// Draws the same three points as an open curve and as a filled closed curve. The first part looks
// at the segment from (0,20) to (20,0), the second compares the filled curve with the plain
// polygon.
TEST_P(GdiPlusCurve, TensionBendsTheLineAwayFromTheChord) {
    TCanvas c;
    TGPPen pen(Black, 1);
    const TGPPointF points[3] = {{0, 20}, {20, 0}, {40, 20}};
    ASSERT_EQ(c.G.DrawCurve(&pen, points, 3, GetParam().Tension), Ok);
    // The centre of pixel (9,10) is (9.5,10.5), and 9.5 + 10.5 = 20 puts it right on the chord. A
    // pen one unit wide lights it when the segment is straight and misses it once the curve bulges
    // away.
    EXPECT_EQ(c.Lit(9, 10), GetParam().ChordMiddleLit);
    int above = 0; // pixels clearly above the chord from (0,20) to (20,0)
    // Points on the chord satisfy x + y = 20. A pixel with x + y of at most 16 has its centre at a
    // sum of at most 17, about 2.1 units from the chord, which is well beyond the half unit the
    // pen reaches.
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 20; ++x)
            if (x + y <= 16 && c.Lit(x, y)) ++above;
    EXPECT_EQ(above > 3, GetParam().BulgeAboveChord) << above;

    // A closed curve of tension 0 fills exactly the polygon.
    TCanvas closed, polygon;
    // The same tension drives the closed curve, so one parameter decides both halves of the test.
    // The polygon canvas is the reference for what straight edges cover.
    TGPSolidBrush black(Black);
    ASSERT_EQ(closed.G.FillClosedCurve(&black, points, 3, FillModeAlternate, GetParam().Tension), Ok);
    polygon.G.FillPolygon(&black, points, 3);
    int differ = 0;
    for (Integer y = 0; y < 40; ++y)
        for (Integer x = 0; x < 40; ++x)
            differ += closed.Lit(x, y) != polygon.Lit(x, y);
    // This works in both directions: tension 0 must give no differing pixel at all, and tension
    // 0.5 must give at least one, so a fill that ignored the tension would fail the second case.
    EXPECT_EQ(differ == 0, GetParam().Tension == 0) << differ;
}

INSTANTIATE_TEST_SUITE_P(Tensions, GdiPlusCurve,
                         testing::Values(TTensionCase{0.0f, true, false}, TTensionCase{0.5f, false, true}));

// A plain TEST may share its suite name with the fixture above, because the parameterised tests
// are registered under their prefix, as Tensions/GdiPlusCurve.
TEST(GdiPlusCurve, BadArgumentsAnswerInvalidParameter) {
    TCanvas c;
    TGPPen pen(Black);
    const TGPPointF points[3] = {{0, 0}, {5, 5}, {10, 0}};
    EXPECT_EQ(c.G.DrawCurve(&pen, points, 1), InvalidParameter);
    // Offset 1 with two segments would need points 1, 2 and 3, but the last index is 2. The call
    // at the end of this test asks for one segment from the same offset, which ends on point 2 and
    // is accepted.
    EXPECT_EQ(c.G.DrawCurve(&pen, points, 3, 1, 2, 0.5f), InvalidParameter); // segments past the end
    EXPECT_EQ(c.G.DrawClosedCurve(&pen, points, 2), InvalidParameter);
    // A chain of Bezier curves takes one start point plus three points per curve, so the smallest
    // valid count is 4 and 3 is one short.
    EXPECT_EQ(c.G.DrawBeziers(&pen, points, 3), InvalidParameter);
    // The failure is also kept on the graphics, so a caller that drops the return value can still
    // find it there.
    EXPECT_EQ(c.G.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(c.G.DrawCurve(&pen, points, 3, 1, 1, 0.5f), Ok);
}

// A start angle and a sweep in degrees, with the quarters of the circle they should fill. The
// order of Quadrants has to match the order of the probes in the test.
struct TPieCase {
    Single Start, Sweep;
    bool Quadrants[4]; // lower right, lower left, upper left, upper right
};

class GdiPlusPie : public testing::TestWithParam<TPieCase> {};

TEST_P(GdiPlusPie, AnglesRunClockwiseFromEast) {
    TCanvas c;
    TGPSolidBrush black(Black);
    ASSERT_EQ(c.G.FillPie(&black, 0, 0, 40, 40, GetParam().Start, GetParam().Sweep), Ok);
    // The box is 40 by 40 with its centre at (20,20), so these points lie well inside the four
    // quarters, away from the straight edges where rounding could decide. They go clockwise on
    // screen, from lower right, because y grows downwards.
    const TGPPoint probes[4] = {{30, 30}, {10, 30}, {10, 10}, {30, 10}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.Lit(probes[i].X, probes[i].Y), GetParam().Quadrants[i]) << "quadrant " << i;
    TGPPen pen(Black);
    // A box of zero width is refused, whatever the angles are.
    EXPECT_EQ(c.G.DrawPie(&pen, 0, 0, 0, 40, GetParam().Start, GetParam().Sweep), InvalidParameter);
}

// A negative start or sweep counts the other way. {-90, 180} runs from the top through east to the
// bottom and fills both right quarters; {180, -90} starts at west and goes back to 90, the bottom,
// so it fills the lower left quarter just like {90, 90}.
INSTANTIATE_TEST_SUITE_P(Angles, GdiPlusPie,
                         testing::Values(TPieCase{0, 90, {true, false, false, false}},
                                         TPieCase{90, 90, {false, true, false, false}},
                                         TPieCase{-90, 180, {true, false, false, true}},
                                         TPieCase{180, -90, {false, true, false, false}},
                                         TPieCase{0, 360, {true, true, true, true}}));

// ---- Hatch brushes ----

// The 8 by 8 cell of a style as drawn, '#' for the foreground.
std::vector<std::string> HatchCell(HatchStyle style, TCanvas& c) {
    // The checks in this helper are EXPECT rather than ASSERT because a fatal assertion returns
    // without a value, which a function returning a vector cannot do.
    TGPHatchBrush brush(style, Black, White);
    EXPECT_EQ(brush.GetLastStatus(), Ok);
    // Fills two cells each way although one is returned. The caller keeps the canvas, so it can
    // check that the pattern repeats in the rest of the square.
    EXPECT_EQ(c.G.FillRectangle(&brush, 0, 0, 16, 16), Ok);
    std::vector<std::string> rows;
    for (Integer y = 0; y < 8; ++y)
        rows.push_back(c.Row(y, 0, 8));
    return rows;
}

// Goes through the whole range of styles, both ends included. For a pattern to pass it must repeat
// after eight pixels in x and in y, and its cell must differ from those of the styles before it.
TEST(GdiPlusHatch, EveryStyleIsItsOwnEightByEightPatternRepeated) {
    std::set<std::vector<std::string>> seen;
    for (int s = HatchStyleMin; s <= HatchStyleMax; ++s) {
        TCanvas c;
        const auto cell = HatchCell(HatchStyle(s), c);
        // Row y has to equal row y % 8 of the cell written twice. Row 11, for example, is compared
        // with two copies of cell row 3.
        for (Integer y = 0; y < 16; ++y)
            EXPECT_EQ(c.Row(y, 0, 16), cell[std::size_t(y % 8)] + cell[std::size_t(y % 8)]) << "style " << s;
        // insert reports false in second when an equal cell is already in the set, which is how
        // two styles drawing the same pattern are caught.
        EXPECT_TRUE(seen.insert(cell).second) << "style " << s << " repeats another";
    }
    // The total is not itself a style. The constructor cannot return a status, so the refusal
    // shows as a null native brush and a status stored on the object.
    TGPHatchBrush bad(HatchStyle(HatchStyleTotal), Black, White);
    EXPECT_EQ(bad.nativeBrush, nullptr);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

TEST(GdiPlusHatch, ShapesAndDensitiesFollowTheNames) {
    auto count = [](const std::vector<std::string>& cell) {
        int n = 0;
        for (const auto& row : cell)
            for (char ch : row)
                n += ch == '#';
        return n;
    };
    // Each pattern gets its own canvas because HatchCell paints the same corner each time.
    TCanvas h, v, f, half;
    const auto horizontal = HatchCell(HatchStyleHorizontal, h);
    EXPECT_EQ(horizontal[0], "########");
    // Row 0 already accounts for eight pixels, so a count of 8 proves that the other seven rows of
    // the cell are empty.
    EXPECT_EQ(count(horizontal), 8);
    EXPECT_EQ(HatchCell(HatchStyleVertical, v)[3], "#.......");
    const auto forward = HatchCell(HatchStyleForwardDiagonal, f);
    EXPECT_EQ(forward[2], "..#.....");
    // A cell has 64 pixels, so half density means 32 of them in the foreground colour.
    EXPECT_EQ(count(HatchCell(HatchStyle50Percent, half)), 32);
    // Starting from 0 also makes the lightest style show at least one pixel. The loop relies on
    // the percentage styles having consecutive values in order of density.
    int previous = 0;
    for (int s = HatchStyle05Percent; s <= HatchStyle90Percent; ++s) {
        TCanvas c;
        const int n = count(HatchCell(HatchStyle(s), c));
        EXPECT_GT(n, previous) << "style " << s;
        previous = n;
    }
    // The pattern follows the rendering origin, in device pixels.
    TCanvas moved;
    // With the origin at y 3 the solid line that was in row 0 of the cell moves to row 3, so the
    // cell read from the canvas corner is a shifted one.
    moved.G.SetRenderingOrigin(0, 3);
    EXPECT_EQ(HatchCell(HatchStyleHorizontal, moved)[3], "########");
}

// ---- Texture brushes ----

struct TWrapCase {
    // The two strings describe the top row and the left column of the filled square, one letter
    // per pixel. Together they show how the mode treats x and y separately.
    WrapMode Mode;
    const char* Row;    // x 0..7 at y 0
    const char* Column; // y 0..7 at x 0
};

class GdiPlusTexture : public testing::TestWithParam<TWrapCase> {};

TEST_P(GdiPlusTexture, WrapModesRepeatMirrorOrClamp) {
    // R B
    // G K
    TGPBitmap tile(2, 2);
    // Four different colours make each tile pixel recognisable, so a mirrored tile can be told
    // from a repeated one in either direction.
    tile.SetPixel(0, 0, Red), tile.SetPixel(1, 0, Blue), tile.SetPixel(0, 1, Green),
        tile.SetPixel(1, 1, Black);
    TGPTextureBrush brush(&tile, GetParam().Mode);
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    // Eight pixels hold four plain repeats of the 2 pixel tile, or two full periods of a mirrored
    // mode, whose pattern comes back after 4.
    TCanvas c(8, 8);
    ASSERT_EQ(c.G.FillRectangle(&brush, 0, 0, 8, 8), Ok);
    // A dot stands for background that the brush left unpainted, which clamping produces. A
    // question mark stands for a colour that is not in the tile, so blending between neighbouring
    // tile pixels fails the comparison visibly.
    auto letter = [](ARGB p) {
        return p == Red     ? 'R'
               : p == Blue  ? 'B'
               : p == Green ? 'G'
               : p == Black ? 'K'
               : p == White ? '.'
                            : '?';
    };
    std::string row, column;
    for (Integer i = 0; i < 8; ++i) {
        row += letter(c.At(i, 0));
        column += letter(c.At(0, i));
    }
    // The left side is a std::string, so this compares characters and not the addresses of the two
    // strings.
    EXPECT_EQ(row, GetParam().Row);
    EXPECT_EQ(column, GetParam().Column);
}

// Flipping in x mirrors every second tile: RB, BR, RB, BR gives RBBRRBBR, while the column keeps
// repeating RG. Flipping in y does the same to the column, and clamping paints the one tile at the
// origin and nothing after it.
INSTANTIATE_TEST_SUITE_P(Modes, GdiPlusTexture,
                         testing::Values(TWrapCase{WrapModeTile, "RBRBRBRB", "RGRGRGRG"},
                                         TWrapCase{WrapModeTileFlipX, "RBBRRBBR", "RGRGRGRG"},
                                         TWrapCase{WrapModeTileFlipY, "RBRBRBRB", "RGGRRGGR"},
                                         TWrapCase{WrapModeTileFlipXY, "RBBRRBBR", "RGGRRGGR"},
                                         TWrapCase{WrapModeClamp, "RB......", "RG......"}));

// Far from the brush's origin (a multiple of every wrap mode's period) the
// same tiles show as at the origin, beyond pixman's 16.16 range too.
TEST_P(GdiPlusTexture, TilesFarFromTheOrigin) {
    TGPBitmap tile(2, 2);
    tile.SetPixel(0, 0, Red), tile.SetPixel(1, 0, Blue), tile.SetPixel(0, 1, Green),
        tile.SetPixel(1, 1, Black);
    // The offsets are divisible by 4, the period of the mirrored modes, so the phase at the offset
    // equals the phase at 0 and the same expected strings apply. 32768 is the first whole number
    // above the signed 16.16 range. A Single still holds whole numbers of this size exactly, so no
    // pixel is lost to rounding here.
    for (const Single offset : {32768.0f, 100000.0f, 1000000.0f}) {
        TGPTextureBrush brush(&tile, GetParam().Mode);
        TCanvas c(8, 8);
        // The translation cancels the offset on the device: the rectangle lands on pixels 0 to 7,
        // while the brush, anchored at the world origin, is sampled around the offset.
        c.G.TranslateTransform(-offset, -offset);
        ASSERT_EQ(c.G.FillRectangle(&brush, offset, offset, 8.0f, 8.0f), Ok);
        auto letter = [](ARGB p) {
            return p == Red     ? 'R'
                   : p == Blue  ? 'B'
                   : p == Green ? 'G'
                   : p == Black ? 'K'
                   : p == White ? '.'
                                : '?';
        };
        std::string row, column;
        for (Integer i = 0; i < 8; ++i) {
            row += letter(c.At(i, 0));
            column += letter(c.At(0, i));
        }
        // A clamped texture shows only at its origin.
        const bool clamped = GetParam().Mode == WrapModeClamp;
        EXPECT_EQ(row, clamped ? "........" : GetParam().Row) << offset;
        EXPECT_EQ(column, clamped ? "........" : GetParam().Column) << offset;
    }
}

TEST(GdiPlusTexture, TransformImageAndBadArguments) {
    TGPBitmap tile(2, 1);
    tile.SetPixel(0, 0, Red), tile.SetPixel(1, 0, Blue);
    TGPTextureBrush brush(&tile);
    // Moving the brush right by 1 makes pixel 0 read tile column -1, which wraps to column 1 and
    // is blue; pixel 1 reads column 0 and is red.
    ASSERT_EQ(brush.TranslateTransform(1, 0), Ok);
    TCanvas c(4, 1);
    c.G.FillRectangle(&brush, 0, 0, 4, 1);
    EXPECT_EQ(c.At(0, 0), Blue);
    EXPECT_EQ(c.At(1, 0), Red);
    // The image that GetImage returns belongs to the caller, so it is put in a unique_ptr straight
    // away.
    std::unique_ptr<TGPImage> image(brush.GetImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 2u);

    // The cast gives the null pointer a type, which settles which constructor is meant.
    TGPTextureBrush none(static_cast<TGPImage*>(nullptr));
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    // The rectangle starts inside the tile but runs from x 1 to 6, and the tile is 2 wide. A part
    // of the image that reaches past its edge is refused, not cut down.
    TGPTextureBrush outside(&tile, WrapModeTile, TGPRectF{1, 0, 5, 1});
    EXPECT_EQ(outside.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(brush.SetWrapMode(WrapMode(7)), InvalidParameter);
}

// ---- Pens: dashes, caps, compound lines, alignment, transform ----

struct TDashCase {
    // A dash setup and the row it should draw. An empty Pattern means that Style is applied;
    // otherwise the pattern is set and Style is not read.
    DashStyle Style;
    std::vector<Single> Pattern; // for custom dashes
    Single Offset;
    const char* Row;
};

class GdiPlusDash : public testing::TestWithParam<TDashCase> {};

TEST_P(GdiPlusDash, PatternsInPenWidths) {
    TCanvas c(16, 4);
    TGPPen pen(Black, 1);
    // Setting a pattern also switches the pen to the custom style, as the next test checks, so
    // this branch needs no separate call for it. The assertion macro is written to be usable as an
    // unbraced else branch.
    if (GetParam().Pattern.empty())
        pen.SetDashStyle(GetParam().Style);
    else
        ASSERT_EQ(pen.SetDashPattern(GetParam().Pattern.data(), Integer(GetParam().Pattern.size())), Ok);
    pen.SetDashOffset(GetParam().Offset);
    // The line runs through the middle of pixel row 1, so a pen of width 1 covers y 1 to 2,
    // exactly that row. Dash lengths count in pen widths, which are single pixels here.
    ASSERT_EQ(c.G.DrawLine(&pen, 0.0f, 1.5f, 16.0f, 1.5f), Ok);
    EXPECT_EQ(c.Row(1, 0, 16), GetParam().Row);
}

// DashDot is 3 on, 1 off, 1 on, 1 off, a period of 6, and the row ends 4 pixels into its third
// repeat. An offset of 1 starts one unit into the pattern: {2, 2} then shows one pixel of the
// first dash before the gap, and the last pixel begins a new dash.
INSTANTIATE_TEST_SUITE_P(Styles, GdiPlusDash,
                         testing::Values(TDashCase{DashStyleSolid, {}, 0, "################"},
                                         TDashCase{DashStyleDash, {}, 0, "###.###.###.###."},
                                         TDashCase{DashStyleDot, {}, 0, "#.#.#.#.#.#.#.#."},
                                         TDashCase{DashStyleDashDot, {}, 0, "###.#.###.#.###."},
                                         TDashCase{DashStyleCustom, {2, 2}, 0, "##..##..##..##.."},
                                         TDashCase{DashStyleCustom, {2, 2}, 1, "#..##..##..##..#"},
                                         TDashCase{DashStyleCustom, {1, 3}, 0, "#...#...#...#..."}));

TEST(GdiPlusDash, PatternQueriesAndBadPatterns) {
    TGPPen pen(Black, 2);
    EXPECT_EQ(pen.GetDashPatternCount(), 0);
    // An odd number of entries is accepted. The pen is 2 wide, yet the values come back as they
    // were given, not multiplied by the width.
    const Single pattern[3] = {4, 1, 2};
    ASSERT_EQ(pen.SetDashPattern(pattern, 3), Ok);
    EXPECT_EQ(pen.GetDashStyle(), DashStyleCustom);
    Single back[3] = {};
    ASSERT_EQ(pen.GetDashPattern(back, 3), Ok);
    EXPECT_EQ(back[2], 2);
    // Asking for two entries of a three entry pattern is an error, not a partial copy.
    // GetDashPatternCount gives the size to ask for.
    EXPECT_EQ(pen.GetDashPattern(back, 2), InvalidParameter);
    // One entry of zero length is enough to have the whole pattern refused.
    const Single zero[2] = {1, 0};
    EXPECT_EQ(pen.SetDashPattern(zero, 2), InvalidParameter);
    EXPECT_EQ(pen.SetDashPattern(pattern, 0), InvalidParameter);
    EXPECT_EQ(pen.GetLastStatus(), InvalidParameter);
}

// A start cap and whether it lights each of four probe pixels. Lit follows the order of the probes
// in the test.
struct TCapCase {
    Integer Cap;
    bool Lit[4];
};

class GdiPlusCap : public testing::TestWithParam<TCapCase> {};

TEST_P(GdiPlusCap, LineStartShapes) {
    // A line 6 wide from (10,10) to (20,10); only its start cap varies.
    TCanvas c;
    TGPPen pen(Black, 6);
    ASSERT_EQ(pen.SetStartCap(LineCap(GetParam().Cap)), Ok);
    ASSERT_EQ(c.G.DrawLine(&pen, 10.0f, 10.0f, 20.0f, 10.0f), Ok);
    // The line covers y 7 to 13 and starts at x 10. The first probe lies just before the start,
    // within half a width, and the second is the corner a square cap fills: its centre is about
    // 3.5 from the start, outside a round cap of radius 3. The third is 4.5 out, reached by the
    // anchors that are wider than the line, and the fourth is 4.5 above the axis, where the arrow
    // spreads out behind its tip.
    const TGPPoint probes[4] = {{8, 10}, {7, 7}, {5, 10}, {20, 5}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.Lit(probes[i].X, probes[i].Y), GetParam().Lit[i]) << "probe " << i;
    EXPECT_FALSE(c.Lit(23, 10)); // the flat end
}

INSTANTIATE_TEST_SUITE_P(Caps, GdiPlusCap,
                         testing::Values(TCapCase{LineCapFlat, {false, false, false, false}},
                                         TCapCase{LineCapSquare, {true, true, false, false}},
                                         TCapCase{LineCapRound, {true, false, false, false}},
                                         TCapCase{LineCapTriangle, {true, false, false, false}},
                                         TCapCase{LineCapRoundAnchor, {true, true, true, false}},
                                         TCapCase{LineCapSquareAnchor, {true, true, true, false}},
                                         TCapCase{LineCapArrowAnchor, {false, false, false, true}}));

TEST(GdiPlusCap, AdjustableArrowAtTheEnd) {
    TCanvas c;
    TGPPen pen(Black, 2);
    TGPAdjustableArrowCap arrow(4, 4); // 8 long and 8 wide at this width
    // The head reaches from the tip at x 30 back to x 22. At the centre of column 24 it is 5.5
    // from the tip, so its half width is 5.5 / 8 * 4 = 2.75. Pixel (24,17) is 2.5 off the axis and
    // inside; (24,14) is 5.5 off and outside. At column 10 there is just the shaft, reaching 1
    // from the axis.
    ASSERT_EQ(pen.SetCustomEndCap(&arrow), Ok);
    ASSERT_EQ(c.G.DrawLine(&pen, 5.0f, 20.0f, 30.0f, 20.0f), Ok);
    EXPECT_TRUE(c.Lit(24, 17)); // inside the head, off the line
    EXPECT_FALSE(c.Lit(24, 14));
    EXPECT_FALSE(c.Lit(10, 17));
    // Starts without a cap of its own and is filled in by GetCustomEndCap, so the native handle is
    // what shows that something was handed over.
    TGPCustomLineCap copy;
    ASSERT_EQ(pen.GetCustomEndCap(&copy), Ok);
    EXPECT_NE(copy.nativeCap, nullptr);
    EXPECT_EQ(pen.GetCustomStartCap(nullptr), InvalidParameter);
    EXPECT_EQ(arrow.GetHeight(), 4);
    // A custom cap needs an outline to fill or to stroke; with neither, the constructor stores the
    // error.
    TGPCustomLineCap empty(nullptr, nullptr);
    EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
}

TEST(GdiPlusPen, CompoundStripesAlignmentAndTransform) {
    TCanvas c;
    TGPPen striped(Black, 8);
    // The numbers are fractions across the pen's width, in pairs of start and end. The pen covers
    // y 6 to 14, so 0 to 0.25 is y 6 to 8 and 0.75 to 1 is y 12 to 14. Read from y 5, that gives
    // one blank, two lit, four blank, two lit, one blank.
    const Single stripes[4] = {0, 0.25f, 0.75f, 1};
    ASSERT_EQ(striped.SetCompoundArray(stripes, 4), Ok);
    c.G.DrawLine(&striped, 5.0f, 10.0f, 35.0f, 10.0f);
    std::string column;
    for (Integer y = 5; y < 15; ++y)
        column += c.Lit(20, y) ? '#' : '.';
    EXPECT_EQ(column, ".##....##.");
    // Three entries leave the last stripe without an end, so the array is refused.
    const Single odd[3] = {0, 0.5f, 1};
    EXPECT_EQ(striped.SetCompoundArray(odd, 3), InvalidParameter);
    Single back[4];
    EXPECT_EQ(striped.GetCompoundArray(back, 0), InvalidParameter);

    // Inset: all inside the rectangle.
    TCanvas inset;
    TGPPen inner(Black, 4);
    // The left edge at x 10 is drawn from 10 to 14. A centred pen would cover 8 to 12 instead,
    // lighting pixel 9 and leaving pixel 12 blank, so these probes tell the two alignments apart.
    inner.SetAlignment(PenAlignmentInset);
    inset.G.DrawRectangle(&inner, 10.0f, 10.0f, 20.0f, 20.0f);
    EXPECT_FALSE(inset.Lit(9, 20));
    EXPECT_TRUE(inset.Lit(12, 20));
    EXPECT_FALSE(inset.Lit(14, 20));

    // The pen's transform stretches its width, not the line.
    TCanvas tall;
    TGPPen pen(Black, 2);
    // The width becomes 2 * 4 = 8 in y, so the line covers y 16 to 24. Its ends stay at x 5 and
    // 35, which is why (2,20) must remain blank.
    pen.ScaleTransform(1, 4);
    tall.G.DrawLine(&pen, 5.0f, 20.0f, 35.0f, 20.0f);
    EXPECT_TRUE(tall.Lit(20, 16));
    EXPECT_FALSE(tall.Lit(20, 14));
    EXPECT_FALSE(tall.Lit(2, 20));
    // A matrix of zeros has no inverse, and a pen does not accept one.
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(pen.SetTransform(&singular), InvalidParameter);

    // Nor where its brush's paint lies: red at x 0 to blue at x 40.
    TCanvas shaded;
    TGPLinearGradientBrush ramp(TGPPointF{0, 0}, TGPPointF{40, 0}, 0xFFFF0000, 0xFF0000FF);
    TGPPen painted(&ramp, 2);
    // If the pen's scale also stretched the gradient, it would run to x 160 and pixel 30 would
    // still be mostly red. Left alone, pixel 30 is about three quarters of the way to blue.
    painted.ScaleTransform(4, 4);
    shaded.G.DrawLine(&painted, 0.0f, 20.0f, 40.0f, 20.0f);
    const ARGB late = shaded.At(30, 20);
    // In an ARGB value blue is the low byte and red is the third byte from the bottom, so this
    // asks for more blue than red.
    EXPECT_GT(late & 0xFF, (late >> 16) & 0xFF) << std::hex << late;
}

// ---- Path operations ----

TEST(GdiPlusPathOps, WidenThenFillCoversWhatTheStrokeCovers) {
    TGPPen pen(Black, 5);
    pen.SetLineJoin(LineJoinRound);
    const TGPPointF corner[3] = {{5, 5}, {30, 5}, {30, 30}};
    TCanvas stroked, filled;
    stroked.G.DrawLines(&pen, corner, 3);
    TGPGraphicsPath path;
    path.AddLines(corner, 3);
    ASSERT_EQ(path.Widen(&pen), Ok);
    // The outline of a stroke may overlap itself. Winding keeps overlaps that run the same way
    // filled, while alternate filling would turn them into holes.
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    TGPSolidBrush black(Black);
    filled.G.FillPath(&black, &path);
    int differ = 0, lit = 0;
    for (Integer y = 0; y < 40; ++y)
        for (Integer x = 0; x < 40; ++x) {
            differ += stroked.Lit(x, y) != filled.Lit(x, y);
            lit += filled.Lit(x, y);
        }
    // Two arms of 25 by 5 make roughly 250 pixels, so this bound rules out two blank canvases
    // agreeing with each other.
    EXPECT_GT(lit, 200);
    EXPECT_LE(differ, 6) << differ; // a few pixels where the round join's polygon meets the disc
    EXPECT_TRUE(path.IsVisible(30.0f, 18.0f));
    EXPECT_EQ(path.Widen(nullptr), InvalidParameter);
}

TEST(GdiPlusPathOps, AddStringFillsGlyphOutlinesInsideTheMeasuredBox) {
    // The test depends on the system resolving this family name; if it cannot, the assertion ends
    // the test here instead of failing on each later step.
    TGPFontFamily family(u"Arial");
    ASSERT_EQ(family.GetLastStatus(), Ok);
    TGPGraphicsPath path;
    // A length of -1 means the text runs to its terminating zero.
    ASSERT_EQ(path.AddString(u"HI", -1, &family, FontStyleBold, 24, TGPPointF{2, 2}, nullptr), Ok);
    ASSERT_GT(path.GetPointCount(), 8);
    TGPRectF bounds;
    path.GetBounds(bounds);
    TCanvas c(60, 40);
    TGPSolidBrush black(Black);
    c.G.FillPath(&black, &path);
    int inside = 0, outside = 0;
    for (Integer y = 0; y < 40; ++y)
        for (Integer x = 0; x < 60; ++x) {
            // A pixel covers the unit to the right of and below its coordinates, so one that
            // starts up to a unit before the box can still overlap it. With a left edge at 4.3,
            // for example, pixel 4 covers 4 to 5 and may be lit.
            const bool in = x >= bounds.X - 1 && x <= bounds.X + bounds.Width && y >= bounds.Y - 1 &&
                            y <= bounds.Y + bounds.Height;
            (in ? inside : outside) += c.Lit(x, y);
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    // The bar of the H leaves its middle column filled, its top open.
    const Single midX = bounds.X + bounds.Width / 4, topY = bounds.Y + 2;
    // A quarter of the way across the two letters falls between the uprights of the H, and 2 units
    // below the top is above its bar.
    EXPECT_FALSE(path.IsVisible(midX, topY));
    EXPECT_EQ(path.AddString(u"x", -1, nullptr, 0, 10, TGPPointF{}, nullptr), InvalidParameter);
}

TEST(GdiPlusPathOps, FlattenWarpReverseAndPathData) {
    TGPGraphicsPath path;
    // An ellipse is stored as Bezier curves, so it is a path on which Flatten has something to
    // replace.
    path.AddEllipse(0, 0, 10, 10);
    ASSERT_EQ(path.Flatten(), Ok);
    const Integer n = path.GetPointCount();
    std::vector<Byte> types(static_cast<std::size_t>(n));
    path.GetPathTypes(types.data(), n);
    // The mask strips flags such as the one closing a figure, leaving just the kind of point to
    // compare.
    for (Byte t : types)
        EXPECT_NE(t & PathPointTypePathTypeMask, PathPointTypeBezier);
    EXPECT_EQ(path.Flatten(nullptr, 0), InvalidParameter);

    // The square's corners go onto the destination's.
    TGPGraphicsPath square;
    square.AddRectangle(TGPRectF{0, 0, 10, 10});
    // The order is upper left, upper right, lower left, lower right, not a walk around the
    // outline. The result is therefore 20 wide and 30 high.
    const TGPPointF dest[4] = {{100, 100}, {120, 100}, {100, 130}, {120, 130}};
    ASSERT_EQ(square.Warp(dest, 4, TGPRectF{0, 0, 10, 10}), Ok);
    TGPRectF b;
    square.GetBounds(b);
    EXPECT_NEAR(b.X, 100, 1e-3);
    EXPECT_NEAR(b.Width, 20, 1e-3);
    EXPECT_NEAR(b.Height, 30, 1e-3);
    EXPECT_EQ(square.Warp(dest, 2, TGPRectF{0, 0, 10, 10}), InvalidParameter);

    TGPGraphicsPath line;
    // The ends differ in x, 0 against 10, so the last point shows whether the order was really
    // turned round.
    const TGPPointF zig[3] = {{0, 0}, {5, 5}, {10, 0}};
    line.AddLines(zig, 3);
    ASSERT_EQ(line.Reverse(), Ok);
    TGPPointF last;
    line.GetLastPoint(last);
    EXPECT_EQ(last.X, 0);

    TPathData small, large;
    // One slot is too few for three points, so GetPathData has to provide larger arrays and set
    // Count to 3. The last point read from them is again the reversed path's (0,0).
    small.Count = 1;
    small.Points = static_cast<TGPPointF*>(std::malloc(sizeof(TGPPointF)));
    small.Types = static_cast<Byte*>(std::malloc(1));
    ASSERT_EQ(line.GetPathData(&small), Ok);
    EXPECT_EQ(small.Count, 3);
    EXPECT_EQ(small.Points[2].X, 0);
    // Ten slots are enough, so the caller's array stays in place and Count keeps saying 10. After
    // this call Count is the capacity and not the number of points, which has to come from the
    // path.
    large.Count = 10;
    large.Points = static_cast<TGPPointF*>(std::malloc(10 * sizeof(TGPPointF)));
    large.Types = static_cast<Byte*>(std::malloc(10));
    TGPPointF* kept = large.Points;
    ASSERT_EQ(line.GetPathData(&large), Ok);
    EXPECT_EQ(large.Points, kept);
    EXPECT_EQ(large.Count, 10);

    // The pen reaches 2 units from the line. (5,6) is 1 unit from the peak at (5,5), while (5,0)
    // is about 3.5 from both slopes. A null pen gives plain false.
    TGPPen pen(Black, 4);
    EXPECT_TRUE(line.IsOutlineVisible(5.0f, 6.0f, &pen));
    EXPECT_FALSE(line.IsOutlineVisible(5.0f, 0.0f, &pen));
    EXPECT_FALSE(line.IsOutlineVisible(5.0f, 6.0f, nullptr));
}

// ---- The graphics: page units, coordinate spaces, ranges, cached bitmaps ----

TEST(GdiPlusGraphicsState, PageUnitsAndCoordinateSpaces) {
    TCanvas c(100, 100);
    // An inch is 96 pixels on this canvas, so with a page scale of 0.5 one world unit is 48
    // pixels. The square lights pixels 0 to 47, and 48 is the first one outside.
    ASSERT_EQ(c.G.SetPageUnit(UnitInch), Ok);
    ASSERT_EQ(c.G.SetPageScale(0.5f), Ok);
    TGPSolidBrush black(Black);
    c.G.FillRectangle(&black, 0.0f, 0.0f, 1.0f, 1.0f); // half an inch: 48 pixels
    EXPECT_TRUE(c.Lit(47, 47));
    EXPECT_FALSE(c.Lit(48, 10));
    // World comes before page: (1,1) moves to (2,1) and is then multiplied by 48, giving (96,48)
    // on the device. The call after that takes the same point back through the inverse.
    c.G.TranslateTransform(1, 0);
    TGPPointF p[1] = {{1, 1}};
    ASSERT_EQ(c.G.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 1), Ok);
    EXPECT_NEAR(p[0].X, 96, 1e-3);
    EXPECT_NEAR(p[0].Y, 48, 1e-3);
    ASSERT_EQ(c.G.TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, p, 1), Ok);
    EXPECT_NEAR(p[0].X, 1, 1e-4);
    // The world unit cannot serve as a page unit, and a page scale of 0 would leave no way back
    // from the device.
    EXPECT_EQ(c.G.SetPageUnit(UnitWorld), InvalidParameter);
    EXPECT_EQ(c.G.SetPageScale(0), InvalidParameter);
    EXPECT_EQ(c.G.TransformPoints(CoordinateSpace(5), CoordinateSpaceWorld, p, 1), InvalidParameter);
}

TEST(GdiPlusGraphicsState, CharacterRangesAndDriverStrings) {
    TCanvas c(200, 40);
    TGPFont font(u"Arial", 12);
    TGPStringFormat format;
    // Each range is a first index and a length: characters 0 to 4 are "Hello", index 5 is the
    // space, and "world" starts at 6.
    const TCharacterRange ranges[2] = {{0, 5}, {6, 5}};
    ASSERT_EQ(format.SetMeasurableCharacterRanges(2, ranges), Ok);
    TGPRegion regions[2];
    ASSERT_EQ(
        c.G.MeasureCharacterRanges(u"Hello world", -1, &font, TGPRectF{0, 0, 200, 40}, &format, 2, regions),
        Ok);
    TGPRectF first, second;
    regions[0].GetBounds(first, &c.G);
    regions[1].GetBounds(second, &c.G);
    EXPECT_GT(first.Width, 10);
    // The second word must begin beyond the right edge of the first, since the space between them
    // is in neither range.
    EXPECT_GT(second.X, first.X + first.Width);
    // The format holds two ranges, so room for zero regions is refused.
    EXPECT_EQ(c.G.MeasureCharacterRanges(u"Hello", -1, &font, TGPRectF{}, &format, 0, regions),
              InvalidParameter);
    EXPECT_EQ(c.G.GetLastStatus(), Ok); // not recorded
    const Word glyphs[1] = {1};
    TGPSolidBrush black(Black);
    // Driver strings and metafile comments answer NotImplemented, so callers can tell this from a
    // wrong argument.
    EXPECT_EQ(c.G.DrawDriverString(glyphs, 1, &font, &black, nullptr, 0, nullptr), NotImplemented);
    EXPECT_EQ(c.G.AddMetafileComment(nullptr, 0), NotImplemented);
}

TEST(GdiPlusGraphicsState, CachedBitmapsDrawAtWholePixelsOnly) {
    TGPBitmap source(2, 2);
    source.SetPixel(0, 0, Red);
    TCanvas c(10, 10);
    TGPCachedBitmap cached(&source, &c.G);
    source.SetPixel(0, 0, Blue); // the cache keeps the earlier pixels
    // The translation adds to the position given: 3 + 1 puts the left column at x 4, which is
    // where the red pixel is looked for.
    c.G.TranslateTransform(3, 0);
    ASSERT_EQ(c.G.DrawCachedBitmap(&cached, 1, 1), Ok);
    EXPECT_EQ(c.At(4, 1), Red);
    // A rotation cannot be honoured by copying ready pixels, so the call reports WrongState
    // instead of drawing unrotated.
    c.G.RotateTransform(30);
    EXPECT_EQ(c.G.DrawCachedBitmap(&cached, 1, 1), WrongState);
    TGPCachedBitmap none(nullptr, &c.G);
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
}

} // namespace

// A world that folds the drawing onto a line or a point, or runs out of
// range, shows nothing, and every later call on the graphics and on the
// device context it draws on still paints.
TEST(GdiPlusGraphicsState, DegenerateWorldsDrawNothingAndLeaveTheContextWorking) {
    // The six numbers are the matrix elements, with the offset last. {0, 0, 0, 1, 10, 10} sends
    // each point to x 10 and y + 10; {1, 1, 1, 1, 10, 10} sends it to x + y + 10 in both
    // coordinates. Neither has an inverse, and the last three worlds hold values that are not
    // finite.
    const struct {
        const char* Name;
        Single M[6];
    } Worlds[] = {
        {"zero", {0, 0, 0, 0, 10, 10}},
        {"onto a vertical line", {0, 0, 0, 1, 10, 10}},
        {"onto a diagonal", {1, 1, 1, 1, 10, 10}},
        {"infinite scale", {std::numeric_limits<Single>::infinity(), 0, 0, 1, 0, 0}},
        {"not a number", {std::numeric_limits<Single>::quiet_NaN(), 0, 0, 1, 0, 0}},
        {"infinite offset", {1, 0, 0, 1, std::numeric_limits<Single>::infinity(), 0}},
    };
    TGPBitmap image(4, 4);
    // The temporary graphics is gone at the end of this statement, so the image is finished before
    // it is used as a source.
    TGPGraphics(&image).Clear(Red);
    TGPFont font(u"DejaVu Sans", 12, FontStyleRegular, UnitPixel);
    TGPFontFamily family(u"DejaVu Sans");
    // What these calls paint is red, so one count of red pixels over the surface tells whether
    // something got through. The lambdas hold references to the font, family and image above,
    // which outlive the loops.
    const std::vector<std::pair<const char*, std::function<void(TGPGraphics&)>>> Calls = {
        {"FillRectangle",
         [](TGPGraphics& g) {
             TGPSolidBrush b(Red);
             g.FillRectangle(&b, 0.0f, 0.0f, 8.0f, 8.0f);
         }},
        {"DrawLine",
         [](TGPGraphics& g) {
             TGPPen p(Red, 3);
             g.DrawLine(&p, 0.0f, 0.0f, 8.0f, 8.0f);
         }},
        {"FillEllipse",
         [](TGPGraphics& g) {
             TGPSolidBrush b(Red);
             g.FillEllipse(&b, 0.0f, 0.0f, 8.0f, 8.0f);
         }},
        {"DrawString",
         [&](TGPGraphics& g) {
             TGPSolidBrush b(Red);
             g.DrawString(u"Hg", -1, &font, TGPPointF{0, 0}, &b);
         }},
        {"FillPath of a string",
         [&](TGPGraphics& g) {
             TGPGraphicsPath path;
             path.AddString(u"Hg", -1, &family, FontStyleRegular, 12, TGPPointF{0, 0}, nullptr);
             TGPSolidBrush b(Red);
             g.FillPath(&b, &path);
         }},
        {"DrawImage", [&](TGPGraphics& g) { g.DrawImage(&image, 0.0f, 0.0f, 8.0f, 8.0f); }},
        {"FillRegion",
         [](TGPGraphics& g) {
             TGPRegion region(TGPRectF{0, 0, 8, 8});
             TGPSolidBrush b(Red);
             g.FillRegion(&b, &region);
         }},
    };
    for (const auto& World : Worlds)
        for (const auto& [Call, Draw] : Calls) {
            SCOPED_TRACE(std::string(World.Name) + ", " + Call);
            // A fresh surface for each pair of world and call keeps damage done by one combination
            // from showing up in the next.
            TPixelSurface surface(40, 40);
            {
                // The inner block ends the life of the graphics before plain GDI calls use the
                // same device context.
                TGPGraphics g(surface.DC());
                g.Clear(White);
                TGPMatrix m(World.M[0], World.M[1], World.M[2], World.M[3], World.M[4], World.M[5]);
                // The status is not checked, but a refused matrix would not pass unnoticed: with
                // the identity still in place, Draw would paint red and the count below would
                // fail.
                g.SetTransform(&m);
                Draw(g);
                // Without this the blue box would go through the broken world as well, and nothing
                // would appear at its expected place.
                g.ResetTransform();
                TGPSolidBrush blue(Blue);
                g.FillRectangle(&blue, 30.0f, 30.0f, 10.0f, 10.0f);
            }
            winapi::HBRUSH green = winapi::CreateSolidBrush(clLime);
            winapi::FillRect(surface.DC(), TRect{0, 30, 10, 40}, green);
            winapi::DeleteObject(green);
            // Counts over the whole surface, since a wrongly mapped shape could land anywhere. The
            // blue and green boxes do not disturb it.
            EXPECT_EQ(surface.Count(clRed), 0);
            EXPECT_EQ(surface.Pixel(35, 35), clBlue) << "the graphics draws on";
            EXPECT_EQ(surface.Pixel(5, 35), clLime) << "the device context draws on";
        }
    // The same for an image placed onto a line by its own destination.
    const TGPPointF Line[] = {{0, 0}, {8, 8}, {16, 16}};
    for (const auto& Draw : std::vector<std::function<void(TGPGraphics&)>>{
             [&](TGPGraphics& g) { g.DrawImage(&image, 0.0f, 0.0f, 0.0f, 8.0f); },
             [&](TGPGraphics& g) { g.DrawImage(&image, Line, 3); }}) {
        TPixelSurface surface(40, 40);
        TGPGraphics g(surface.DC());
        g.Clear(White);
        Draw(g);
        TGPSolidBrush blue(Blue);
        g.FillRectangle(&blue, 30.0f, 30.0f, 10.0f, 10.0f);
        EXPECT_EQ(surface.Count(clRed), 0);
        EXPECT_EQ(surface.Pixel(35, 35), clBlue);
    }
}

// A brush of every kind whose geometry is not a number or out of range
// paints nothing, through a fill, a pen and a string, and the graphics and
// its device context draw on afterwards.
TEST(GdiPlusGraphicsState, BrushesOutOfRangePaintNothingAndLeaveTheContextWorking) {
    const Single Inf = std::numeric_limits<Single>::infinity(),
                 NaN = std::numeric_limits<Single>::quiet_NaN();
    TGPBitmap tile(4, 4);
    TGPGraphics(&tile).Clear(Red);
    TGPFont font(u"DejaVu Sans", 12, FontStyleRegular, UnitPixel);
    // Each entry builds a new brush and hands it over to the caller. Building inside the loop
    // keeps the constructor itself under test, because a failure there happens with the surface
    // already in use.
    const std::vector<std::pair<const char*, std::function<TGPBrush*()>>> Brushes = {
        {"linear, a point not a number",
         [&] {
             return new TGPLinearGradientBrush(TGPPointF{NaN, 5}, TGPPointF{5, 5}, Red, Red);
         }},
        {"linear, a point at infinity",
         [&] {
             return new TGPLinearGradientBrush(TGPPointF{0, 0}, TGPPointF{Inf, 5}, Red, Red);
         }},
        {"linear, an infinite rectangle",
         [&] {
             return new TGPLinearGradientBrush(TGPRectF{0, 0, Inf, 10}, Red, Red, 30.0f, false);
         }},
        {"linear, a transform not a number",
         [&] {
             auto* b = new TGPLinearGradientBrush(TGPPointF{0, 0}, TGPPointF{5, 5}, Red, Red);
             TGPMatrix m(NaN, 0, 0, 1, 0, 0);
             b->SetTransform(&m);
             return b;
         }},
        {"texture, a transform not a number",
         [&] {
             auto* b = new TGPTextureBrush(&tile);
             TGPMatrix m(NaN, 0, 0, 1, 0, 0);
             b->SetTransform(&m);
             return b;
         }},
        {"path gradient, a centre not a number",
         [&] {
             const TGPPointF points[3] = {{0, 0}, {10, 0}, {0, 10}};
             auto* b = new TGPPathGradientBrush(points, 3);
             b->SetCenterColor(Red);
             b->SetCenterPoint(TGPPointF{NaN, NaN});
             return b;
         }},
    };
    for (const auto& [Name, Make] : Brushes) {
        SCOPED_TRACE(Name);
        TPixelSurface surface(40, 40);
        {
            TGPGraphics g(surface.DC());
            g.Clear(White);
            // Takes ownership of what the factory returned. The pen below is made from this brush,
            // so it is declared after it and destroyed before it.
            std::unique_ptr<TGPBrush> brush(Make());
            g.FillRectangle(brush.get(), 0.0f, 0.0f, 8.0f, 8.0f);
            TGPPen pen(brush.get(), 3);
            g.DrawLine(&pen, 0.0f, 0.0f, 8.0f, 8.0f);
            g.DrawString(u"Hg", -1, &font, TGPPointF{0, 10}, brush.get());
            TGPSolidBrush blue(Blue);
            g.FillRectangle(&blue, 30.0f, 30.0f, 10.0f, 10.0f);
        }
        winapi::HBRUSH green = winapi::CreateSolidBrush(clLime);
        winapi::FillRect(surface.DC(), TRect{0, 30, 10, 40}, green);
        winapi::DeleteObject(green);
        EXPECT_EQ(surface.Pixel(35, 35), clBlue) << "the graphics draws on";
        EXPECT_EQ(surface.Pixel(5, 35), clLime) << "the device context draws on";
    }
}

// Every kind of brush filling text and a path whose points land far beyond
// the coordinates Cairo can hold on the device paints nothing there, and the
// graphics and its device context draw on afterwards.
TEST(GdiPlusGraphicsState, FillsBeyondTheDeviceRangeLeaveTheContextWorking) {
    TGPBitmap tile(4, 4);
    TGPGraphics(&tile).Clear(Red);
    TGPFont font(u"DejaVu Sans", 12, FontStyleRegular, UnitPixel);
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(0.0f, 0.0f, 10.0f, 10.0f);
    // The factories give plain pointers, owned by the caller, to a fresh brush for each shape.
    // They borrow the tile and the ellipse from this function.
    const std::vector<std::pair<const char*, std::function<TGPBrush*()>>> Brushes = {
        {"solid", [] { return new TGPSolidBrush(Red); }},
        {"linear",
         [] {
             return new TGPLinearGradientBrush(TGPPointF{0, 0}, TGPPointF{10, 0}, Red, Green);
         }},
        {"radial",
         [&] {
             auto* b = new TGPPathGradientBrush(&ellipse);
             b->SetCenterColor(Red);
             return b;
         }},
        {"texture", [&] { return new TGPTextureBrush(&tile); }},
    };
    const std::vector<std::pair<const char*, std::function<void(TGPGraphics&, TGPBrush*)>>> Shapes = {
        {"text",
         [&](TGPGraphics& g, TGPBrush* b) {
             g.DrawString(u"Hg", -1, &font, TGPPointF{0, 0}, b);
         }},
        {"path",
         [](TGPGraphics& g, TGPBrush* b) {
             TGPGraphicsPath path;
             const TGPPointF points[3] = {{0, 0}, {5, 0}, {5, 5}};
             path.AddPolygon(points, 3);
             g.FillPath(b, &path);
         }},
    };
    for (const auto& [BrushName, Make] : Brushes)
        for (const auto& [ShapeName, Fill] : Shapes) {
            SCOPED_TRACE(std::string(BrushName) + " " + ShapeName);
            TPixelSurface surface(40, 40);
            {
                TGPGraphics g(surface.DC());
                g.Clear(White);
                std::unique_ptr<TGPBrush> brush(Make());
                // The entries are finite, but no useful coordinate results. (0,0) goes to a y of
                // -3e38, and (5,5) needs about -1.8e39 in y, beyond the 3.4e38 a Single can hold.
                // This differs from the tests above, where infinity or NaN is put in directly.
                TGPMatrix far(1e-30f, 0.5f, 1e30f, -3e38f, -1e-30f, -3e38f);
                g.SetTransform(&far);
                Fill(g, brush.get());
                g.ResetTransform();
                TGPSolidBrush blue(Blue);
                g.FillRectangle(&blue, 30.0f, 30.0f, 10.0f, 10.0f);
            }
            winapi::HBRUSH green = winapi::CreateSolidBrush(clLime);
            winapi::FillRect(surface.DC(), TRect{0, 30, 10, 40}, green);
            winapi::DeleteObject(green);
            EXPECT_EQ(surface.Pixel(20, 10), clWhite) << "nothing is painted in reach";
            EXPECT_EQ(surface.Pixel(35, 35), clBlue) << "the graphics draws on";
            EXPECT_EQ(surface.Pixel(5, 35), clLime) << "the device context draws on";
        }
}

// Every kind of drawing whose geometry lands beyond the coordinates Cairo can
// hold on the device - a far point, a transform stretching it far, a pen as
// wide - paints nothing, and the graphics and its device context draw on.
TEST(GdiPlusGraphicsState, DrawingsBeyondTheDeviceRangeLeaveTheContextWorking) {
    TGPBitmap tile(4, 4);
    TGPGraphics(&tile).Clear(Red);
    struct TFault {
        const char* Name;
        TGPPointF Far;   // the drawing spans (2, 2) to here
        Single Scale;    // of the world transform
        Single PenWidth; // a fault of the pen spares fills
    };
    // Each row has one extreme value and keeps the others ordinary, so a failure points at its
    // source. In the second row even the near corner overflows, as 2 * 3e38 is more than a Single
    // holds.
    const TFault Faults[] = {
        {"far point", {1e30f, 7}, 1, 1},
        {"far transform", {5, 7}, 3e38f, 1},
        {"wide pen", {5, 7}, 1, 1e30f},
    };
    using TDraw = std::function<void(TGPGraphics&, const TGPPen*, const TGPBrush*, TGPPointF, TGPPointF)>;
    const auto Box = [](TGPPointF a, TGPPointF b) { return TGPRectF{a.X, a.Y, b.X - a.X, b.Y - a.Y}; };
    // The third point lies 3 right and 20 below the first, off the line to the far corner, so the
    // figure has an area. The vector is a temporary, which lives until the end of the call that
    // uses its data().
    const auto Triangle = [](TGPPointF a, TGPPointF b) {
        return std::vector<TGPPointF>{a, b, {a.X + 3, a.Y + 20}};
    };
    // The flag tells whether the drawing uses the pen. A new entry must set it correctly, because
    // the loop below decides by it which drawings the wide pen applies to.
    const std::vector<std::tuple<const char*, bool, TDraw>> Kinds = {
        {"fill path", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush* b, TGPPointF a, TGPPointF f) {
             TGPGraphicsPath path;
             path.AddPolygon(Triangle(a, f).data(), 3);
             g.FillPath(b, &path);
         }},
        {"draw path", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             TGPGraphicsPath path;
             path.AddPolygon(Triangle(a, f).data(), 3);
             g.DrawPath(p, &path);
         }},
        {"line", true,
         [](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawLine(p, a, f);
         }},
        {"lines", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawLines(p, Triangle(a, f).data(), 3);
         }},
        {"bezier", true,
         [](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawBezier(p, a, TGPPointF{a.X, f.Y}, f, TGPPointF{f.X, a.Y});
         }},
        {"draw rectangle", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawRectangle(p, Box(a, f));
         }},
        {"fill rectangle", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush* b, TGPPointF a, TGPPointF f) {
             g.FillRectangle(b, Box(a, f));
         }},
        {"draw ellipse", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawEllipse(p, Box(a, f));
         }},
        {"fill ellipse", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush* b, TGPPointF a, TGPPointF f) {
             g.FillEllipse(b, Box(a, f));
         }},
        {"arc", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawArc(p, Box(a, f), 0, 270);
         }},
        {"draw pie", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawPie(p, Box(a, f), 0, 270);
         }},
        {"fill pie", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush* b, TGPPointF a, TGPPointF f) {
             g.FillPie(b, Box(a, f), 0, 270);
         }},
        {"draw polygon", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawPolygon(p, Triangle(a, f).data(), 3);
         }},
        {"fill polygon", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush* b, TGPPointF a, TGPPointF f) {
             g.FillPolygon(b, Triangle(a, f).data(), 3);
         }},
        {"curve", true,
         [&](TGPGraphics& g, const TGPPen* p, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawCurve(p, Triangle(a, f).data(), 3);
         }},
        {"closed curve", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush* b, TGPPointF a, TGPPointF f) {
             g.FillClosedCurve(b, Triangle(a, f).data(), 3);
         }},
        {"image", false,
         [&](TGPGraphics& g, const TGPPen*, const TGPBrush*, TGPPointF a, TGPPointF f) {
             g.DrawImage(&tile, Box(a, f));
         }},
    };
    for (const TFault& fault : Faults)
        for (const auto& [KindName, Strokes, Draw] : Kinds) {
            // With the wide pen the point and the transform are ordinary, so a drawing that does
            // not use the pen would paint as usual and break the check for a blank surface.
            if (fault.PenWidth > 1 && !Strokes) continue;
            SCOPED_TRACE(std::string(fault.Name) + " " + KindName);
            TPixelSurface surface(40, 40);
            {
                TGPGraphics g(surface.DC());
                g.Clear(White);
                TGPPen pen(Red, fault.PenWidth);
                TGPLinearGradientBrush brush(TGPPointF{0, 0}, TGPPointF{10, 0}, Red, Green);
                TGPMatrix far(fault.Scale, 0, 0, fault.Scale, 0, 0);
                g.SetTransform(&far);
                // Drawing from (2,2) starts within the visible surface, so a shape that was
                // clamped or cut off instead of dropped would leave pixels to count.
                Draw(g, &pen, &brush, TGPPointF{2, 2}, fault.Far);
                g.ResetTransform();
                TGPSolidBrush blue(Blue);
                g.FillRectangle(&blue, 30.0f, 30.0f, 10.0f, 10.0f);
            }
            winapi::HBRUSH green = winapi::CreateSolidBrush(clLime);
            winapi::FillRect(surface.DC(), TRect{0, 30, 10, 40}, green);
            winapi::DeleteObject(green);
            // Counts anything not white, because the brush runs from red to green and looking for
            // red alone could miss paint. The rows stop at 30, just above the band that holds the
            // blue and green boxes.
            int painted = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    painted += surface.Pixel(x, y) != clWhite;
            EXPECT_EQ(painted, 0) << "nothing is painted in reach";
            EXPECT_EQ(surface.Pixel(35, 35), clBlue) << "the graphics draws on";
            EXPECT_EQ(surface.Pixel(5, 35), clLime) << "the device context draws on";
        }
}
