/*
 * Pins down which exact pixels the GDI-style shape calls touch. A test draws on a small
 * TPixelSurface through its device context, then compares a colour mask, a pixel count or single
 * pixels with values written out by hand. Surfaces start white with a black one-pixel pen, so
 * tests that select no pen rely on that default. Objects passed to the surface's Select are not
 * deleted here, while brushes and pens handled directly are. The later tests check rules over many
 * combinations, comparing two ways of drawing or a pattern scaled up.
 */
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"

using namespace winapi;

namespace {

using Picture = std::vector<std::string>;


} // namespace

TEST(GdiShapes, OnePixelRectangleOutlineCoversZeroToNine) {
    TPixelSurface s(12, 12);
    HDC dc = s.DC();
    // With the null brush the inside stays untouched, so the mask shows nothing but the pen.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, 10, 10);
    Picture expected;
    for (int y = 0; y < 12; ++y) {
        std::string row(12, '.');
        for (int x = 0; x < 10 && y < 10; ++x) {
            // Right and bottom are exclusive: a rectangle to 10 has its far edges on column 9 and
            // row 9.
            if (y == 0 || y == 9 || x == 0 || x == 9) row[x] = '#';
        }
        expected.push_back(row);
    }
    EXPECT_EQ(s.Mask(clBlack), expected);
}

TEST(GdiShapes, FilledFiguresExcludeTheRightAndBottomEdges) {
    TPixelSurface s(8, 6);
    HDC dc = s.DC();
    HBRUSH red = CreateSolidBrush(clRed);
    // The rectangle (1, 1, 5, 4) covers columns 1 to 4 and rows 1 to 3, four by three pixels.
    FillRect(dc, Rect(1, 1, 5, 4), red);
    EXPECT_EQ(s.Mask(clRed), (Picture{
                                 "........",
                                 ".####...",
                                 ".####...",
                                 ".####...",
                                 "........",
                                 "........",
                             }));
    // Without a pen a Rectangle fills one pixel less to the right and bottom.
    s.Select(CreateSolidBrush(clBlue));
    // Columns 1 to 3 and rows 1 to 2 remain, since the last column and row belong to the outline
    // even when no outline is drawn.
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 1, 1, 5, 4);
    EXPECT_EQ(s.Mask(clBlue), (Picture{
                                  "........",
                                  ".###....",
                                  ".###....",
                                  "........",
                                  "........",
                                  "........",
                              }));
    DeleteObject(red);
}

TEST(GdiShapes, RectangleWithPenAndBrush) {
    TPixelSurface s(6, 5);
    HDC dc = s.DC();
    s.Select(CreateSolidBrush(clRed));
    Rectangle(dc, 0, 0, 5, 4);
    EXPECT_EQ(s.Mask(clRed), (Picture{
                                 "......",
                                 ".###..",
                                 ".###..",
                                 "......",
                                 "......",
                             }));
    // The outline of a 5 by 4 rectangle takes 2 * (5 + 4) - 4 = 14 pixels, as the corners are
    // shared, and leaves 3 by 2 for the brush.
    EXPECT_EQ(s.Count(clBlack), 14);
}

// Everything is drawn in black on white, so a third colour anywhere could come just from smoothed
// edges. Curves, slanted sides and a wide pen are included because those are where smoothing would
// show.
TEST(GdiShapes, AliasedOutputHasNoIntermediateShades) {
    TPixelSurface s(40, 40);
    HDC dc = s.DC();
    s.Select(CreateSolidBrush(clBlack));
    Ellipse(dc, 1, 1, 30, 22);
    RoundRect(dc, 5, 20, 38, 38, 12, 12);
    TPoint star[] = {{20, 2}, {38, 30}, {2, 12}, {38, 12}, {2, 30}};
    Polygon(dc, star, 5);
    s.Select(CreatePen(PS_SOLID, 3, clBlack));
    MoveToEx(dc, 0, 39, nullptr);
    LineTo(dc, 39, 3);
    Arc(dc, 0, 0, 39, 39, 39, 0, 0, 39);
    EXPECT_TRUE(s.OnlyColors(clWhite, clBlack));
}

TEST(GdiShapes, LinesLeaveOutTheirLastPixel) {
    TPixelSurface s(6, 4);
    HDC dc = s.DC();
    MoveToEx(dc, 0, 0, nullptr);
    // Covers columns 0 to 3; pixel (4, 0) is inked by the next line, which starts there. Joined
    // lines therefore touch each corner once, which matters for raster operations such as xor.
    LineTo(dc, 4, 0);
    LineTo(dc, 4, 3);
    MoveToEx(dc, 0, 1, nullptr);
    // The diagonal inks (0, 1) and (1, 2) and leaves out its end (2, 3).
    LineTo(dc, 2, 3);
    EXPECT_EQ(s.Mask(clBlack), (Picture{
                                   "#####.",
                                   "#...#.",
                                   ".#..#.",
                                   "......",
                               }));
    TPoint position;
    GetCurrentPositionEx(dc, &position);
    // The current position is the end point that was asked for, although that pixel was not drawn.
    EXPECT_EQ(position, Point(2, 3));
}

TEST(GdiShapes, PenStylesOnAHorizontalLine) {
    struct Case {
        Integer Style;
        std::string Row;
    };
    // Apart from the solid and null pens, the dot pattern repeats after 6 pixels and the others
    // after 24. A dash pen is 18 on and 6 off, so a 30-pixel row shows one full period and the
    // first 6 pixels of the next.
    const Case cases[] = {
        {PS_SOLID, "##############################"},
        {PS_DOT, "###...###...###...###...###..."},
        {PS_DASH, "##################......######"},
        {PS_DASHDOT, "#########......###......######"},
        {PS_DASHDOTDOT, "#########...###...###...######"},
        {PS_NULL, ".............................."},
    };
    for (const Case& c : cases) {
        TPixelSurface s(30, 1);
        HDC dc = s.DC();
        // Keeps the gaps white. In opaque mode they would take the background colour, as the next
        // test shows.
        SetBkMode(dc, TRANSPARENT);
        s.Select(CreatePen(c.Style, 1, clBlack));
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 30, 0);
        EXPECT_EQ(s.Mask(clBlack)[0], c.Row) << c.Style;
    }
}

TEST(GdiShapes, StyledPenGapsTakeTheBackgroundWhenOpaque) {
    TPixelSurface s(12, 1);
    HDC dc = s.DC();
    // The background mode is left at its default, which is opaque, so the gaps of the dotted pen
    // are painted red.
    SetBkColor(dc, clRed);
    s.Select(CreatePen(PS_DOT, 1, clBlack));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 12, 0);
    EXPECT_EQ(s.Mask(clRed)[0], "...###...###");
}

// The pattern runs on around the outline instead of restarting at each side. Counting from the top
// left, the top row has steps 0 to 6, the right side step 7, the bottom row steps 8 to 14 and the
// left side step 15. Even steps are lit, which leaves the middle row blank.
TEST(GdiShapes, AlternatePenLightsEveryOtherPixel) {
    TPixelSurface s(7, 3);
    HDC dc = s.DC();
    TLogBrush brush{BS_SOLID, clBlack, 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, brush);
    // The previous pen is kept so that it can be selected again before the delete: a pen must not
    // be deleted while a context still has it selected.
    HGDIOBJ old = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, 7, 3);
    EXPECT_EQ(s.Mask(clBlack), (Picture{
                                   "#.#.#.#",
                                   ".......",
                                   "#.#.#.#",
                               }));
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST(GdiShapes, XorModeDrawnTwiceRestoresThePixels) {
    TPixelSurface s(10, 10);
    HDC dc = s.DC();
    HBRUSH red = CreateSolidBrush(clRed);
    FillRect(dc, Rect(0, 0, 5, 10), red);
    SetROP2(dc, R2_XORPEN);
    // Xor with white inverts each channel: red becomes cyan and white becomes black, and a second
    // pass inverts them back. The line crosses both halves of the surface, so both cases are
    // covered.
    s.Select(CreatePen(PS_SOLID, 1, clWhite));
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 10, 10);
        if (pass == 0) {
            EXPECT_EQ(s.Pixel(2, 2), RGB(0, 255, 255)); // red xor white
            EXPECT_EQ(s.Pixel(7, 7), clBlack);
        }
    }
    // The red half is 5 by 10 pixels. Counting both colours also catches a stray pixel that a
    // second pass failed to restore.
    EXPECT_EQ(s.Count(clRed), 50);
    EXPECT_EQ(s.Count(clWhite), 50);
    DeleteObject(red);
}

TEST(GdiShapes, PolygonFillModes) {
    // The points visit every other tip, so the sides cross and the outline winds twice around the
    // middle but once around each tip.
    const TPoint star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    struct Case {
        Integer Mode;
        TColor Centre;
    };
    for (const Case& c : {Case{ALTERNATE, clWhite}, Case{WINDING, clBlack}}) {
        TPixelSurface s(21, 21);
        HDC dc = s.DC();
        SelectObject(dc, GetStockObject(NULL_PEN));
        s.Select(CreateSolidBrush(clBlack));
        SetPolyFillMode(dc, c.Mode);
        Polygon(dc, star, 5);
        // Two windings are an even count, which ALTERNATE leaves empty and WINDING fills. The tip
        // at (10, 3) has one winding and is filled in both modes.
        EXPECT_EQ(s.Pixel(10, 11), c.Centre) << c.Mode;
        EXPECT_EQ(s.Pixel(10, 3), clBlack) << c.Mode;
    }
}

TEST(GdiShapes, ArcRunsCounterClockwiseFromStartToEnd) {
    TPixelSurface s(21, 21);
    HDC dc = s.DC();
    // From the right (3 o'clock) counter-clockwise to the top (12 o'clock).
    Arc(dc, 0, 0, 21, 21, 21, 10, 10, 0);
    int upperRight = 0, elsewhere = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            if (s.Pixel(x, y) == clBlack) (x >= 10 && y <= 10 ? upperRight : elsewhere)++;
    EXPECT_GT(upperRight, 10);
    EXPECT_EQ(elsewhere, 0);
}

TEST(GdiShapes, FloodFillStopsAtTheBorderColour) {
    TPixelSurface s(12, 12);
    HDC dc = s.DC();
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Drawn with the null brush, so the inside stays white and the black ring closes off the first
    // fill. The ring spans pixels 1 to 10 on both axes.
    Ellipse(dc, 1, 1, 11, 11);
    s.Select(CreateSolidBrush(clRed));
    EXPECT_TRUE(FloodFill(dc, 6, 6, clBlack));
    EXPECT_EQ(s.Pixel(6, 6), clRed);
    EXPECT_EQ(s.Pixel(0, 0), clWhite);
    EXPECT_EQ(s.Pixel(11, 11), clWhite);
    EXPECT_FALSE(FloodFill(dc, 1, 6, clBlack)); // starts on the border
    // Surface mode repaints the connected white outside.
    s.Select(CreateSolidBrush(clBlue));
    EXPECT_TRUE(ExtFloodFill(dc, 0, 0, clWhite, FLOODFILLSURFACE));
    // The corner (11, 0) is reached around the outside of the ellipse, while the red inside is cut
    // off by the black ring.
    EXPECT_EQ(s.Pixel(11, 0), clBlue);
    EXPECT_EQ(s.Pixel(6, 6), clRed);
}

TEST(GdiShapes, PathsRecordThenStrokeOrFill) {
    TPixelSurface s(8, 8);
    HDC dc = s.DC();
    BeginPath(dc);
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 6, 1);
    LineTo(dc, 6, 6);
    LineTo(dc, 1, 6);
    // Adds the missing left side from (1, 6) back to (1, 1); the three lines alone leave the
    // figure open.
    CloseFigure(dc);
    EndPath(dc);
    EXPECT_EQ(s.Count(clBlack), 0); // recorded, not drawn
    // The brush may be chosen after recording, because pen and brush are taken when the path is
    // painted.
    s.Select(CreateSolidBrush(clRed));
    EXPECT_TRUE(StrokeAndFillPath(dc));
    // The outline square is 6 by 6 = 36 pixels: 20 on the edge and 4 by 4 = 16 inside.
    EXPECT_EQ(s.Count(clRed), 16);   // 2..5 × 2..5 inside the outline
    EXPECT_EQ(s.Count(clBlack), 20); // outline 1..6
    EXPECT_FALSE(StrokePath(dc));    // the path is used up
}

TEST(GdiShapes, PixelsReadAndWrite) {
    TPixelSurface s(4, 4);
    HDC dc = s.DC();
    // clBtnFace is a system colour, so SetPixel has to turn it into a real RGB value, and both it
    // and GetPixel report that value.
    EXPECT_EQ(SetPixel(dc, 2, 1, clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(240, 240, 240));
    EXPECT_EQ(GetPixel(dc, 9, 9), CLR_INVALID);
    // Reading obeys the clip as well: (2, 1) still lies on the surface, but the clip now leaves
    // just pixel (0, 0).
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(GetPixel(dc, 2, 1), CLR_INVALID);
}

TEST(GdiShapes, FrameAndInvertRect) {
    TPixelSurface s(5, 4);
    HDC dc = s.DC();
    HBRUSH black = CreateSolidBrush(clBlack);
    FrameRect(dc, Rect(0, 0, 5, 4), black);
    // Inverts columns 0 and 1 across frame and inside alike, so there the black frame turns white
    // and the white inside turns black.
    InvertRect(dc, Rect(0, 0, 2, 4));
    EXPECT_EQ(s.Mask(clBlack), (Picture{
                                   "..###",
                                   ".#..#",
                                   ".#..#",
                                   "..###",
                               }));
    DeleteObject(black);
}

TEST(GdiShapes, RectanglePenAndBrushStayInsideTheClip) {
    TPixelSurface s(8, 6);
    HDC dc = s.DC();
    s.Select(CreateSolidBrush(clRed));
    // The clip ends at column 6, so the right outline on column 7 is lost and no pen edge is drawn
    // at the clip's border instead.
    IntersectClipRect(dc, 0, 0, 7, 6);
    // The hole takes columns 2 and 3 from row 2 down, so it cuts through both the fill and the
    // bottom outline on row 4.
    ExcludeClipRect(dc, 2, 2, 4, 6);
    Rectangle(dc, 0, 0, 8, 5);
    EXPECT_EQ(s.Mask(clRed), (Picture{
                                 "........",
                                 ".######.",
                                 ".#..###.",
                                 ".#..###.",
                                 "........",
                                 "........",
                             }));
    EXPECT_EQ(s.Mask(clBlack), (Picture{
                                   "#######.",
                                   "#.......",
                                   "#.......",
                                   "#.......",
                                   "##..###.",
                                   "........",
                               }));
}

// A rectangle is its brush's fill less the right and bottom edges, then its
// pen's outline, whatever the pen, brush, raster operation and clip: drawn
// whole it gives the pixels of the two drawn one after the other (a pen of
// the brush's colour over a solid brush fills the rectangle in one go).
TEST(GdiShapes, RectangleIsItsFillThenItsOutline) {
    const TColor Colors[] = {clRed, 0x336699, clWhite};
    const Integer Rops[] = {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_MASKPEN};
    const Integer PenStyles[] = {PS_SOLID, PS_INSIDEFRAME, PS_DOT};
    // A fixed seed makes the 600 cases the same on each run, so a reported case number can be
    // reproduced. Adding or reordering calls to next changes the cases that follow.
    unsigned seed = 20261215;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits because the low bits of such a generator repeat after short
        // periods. The unsigned arithmetic wraps by definition.
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 600; ++i) {
        const TColor Brush = Colors[next(3)];
        // Pen and brush share a colour in about 1/2 + 1/2 * 1/3 = 2/3 of the cases, which favours
        // the fill in one go.
        const TColor Pen = next(2) ? Brush : Colors[next(3)];
        const Integer Rop = Rops[next(4)];
        const Integer Style = PenStyles[next(3)];
        const Integer Width = next(4) == 0 ? 3 : 1;
        const bool Hatched = next(5) == 0;
        const int Clip = int(next(3)); // none, one rectangle, a rectangle less a hole
        // Left runs from -2 to 11 and top from -2 to 7, so some rectangles hang over the surface's
        // edges. Sizes start at 1, where fill and outline nearly or wholly coincide.
        const Integer L = Integer(next(14)) - 2, T = Integer(next(10)) - 2;
        const TRect R(L, T, L + Integer(next(12)) + 1, T + Integer(next(9)) + 1);
        SCOPED_TRACE("case " + std::to_string(i));
        TPixelSurface Whole(16, 12), Parts(16, 12);
        // Both surfaces get the same start pixels, raster operation and clip. The pixels are set
        // before the clip is narrowed, so they cover the whole surface; two mixed colours let
        // operations that read the destination show a difference.
        for (TPixelSurface* S : {&Whole, &Parts}) {
            HDC dc = S->DC();
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x)
                    SetPixel(dc, x, y, (x * 37 + y * 91) % 3 ? clBlack : 0x00C0A0);
            SetROP2(dc, Rop);
            if (Clip > 0) IntersectClipRect(dc, 1, 1, 13, 10);
            if (Clip > 1) ExcludeClipRect(dc, 4, 3, 7, 6);
        }
        auto SelectPen = [&](TPixelSurface& S) { S.Select(CreatePen(Style, Width, Pen)); };
        auto SelectBrush = [&](TPixelSurface& S) {
            S.Select(Hatched ? CreateHatchBrush(HS_CROSS, Brush) : CreateSolidBrush(Brush));
        };
        SelectPen(Whole);
        SelectBrush(Whole);
        Rectangle(Whole.DC(), R.Left, R.Top, R.Right, R.Bottom);
        SelectBrush(Parts);
        // The fill comes first because it reaches the top and left edges too. With R2_COPYPEN the
        // reverse order would leave brush colour where the pen belongs.
        SelectObject(Parts.DC(), GetStockObject(NULL_PEN));
        Rectangle(Parts.DC(), R.Left, R.Top, R.Right, R.Bottom);
        SelectPen(Parts);
        SelectObject(Parts.DC(), GetStockObject(NULL_BRUSH));
        Rectangle(Parts.DC(), R.Left, R.Top, R.Right, R.Bottom);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(Whole.Pixel(x, y), Parts.Pixel(x, y)) << x << "," << y;
    }
}

// A styled line widened to the context's thinnest width keeps its pattern,
// each dash and gap as many pixels long as the line is wide; with an opaque
// background the gaps take the background colour across the whole width.
TEST(GdiShapes, WidenedStyledLinesKeepTheirPattern) {
    struct Style {
        Integer Pen;
        std::string OnePixel; // one period of the pattern on a one-pixel line
    };
    const Style styles[] = {{PS_DOT, "###..."}, {PS_DASH, "##################......"}};
    for (const Style& style : styles) {
        for (Integer thinnest : {1, 3}) {
            for (bool vertical : {false, true}) {
                for (bool opaque : {false, true}) {
                    SCOPED_TRACE("style " + std::to_string(style.Pen) + ", thinnest " + std::to_string(thinnest) +
                                 (vertical ? ", vertical" : ", horizontal") + (opaque ? ", opaque" : ", transparent"));
                    // Two periods, so the repeat is checked as well: a dotted line at thinnest 3
                    // is 2 * 6 * 3 = 36 pixels long.
                    const int length = 2 * int(style.OnePixel.size()) * int(thinnest);
                    TPixelSurface s(vertical ? 9 : length + 4, vertical ? length + 4 : 9);
                    HDC dc = s.DC();
                    dc->SetThinnestLine(thinnest);
                    SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
                    SetBkColor(dc, clRed);
                    // The pen itself stays one pixel wide; the widening comes from the context's
                    // thinnest width.
                    s.Select(CreatePen(style.Pen, 1, clBlack));
                    MoveToEx(dc, vertical ? 4 : 0, vertical ? 0 : 4, nullptr);
                    LineTo(dc, vertical ? 4 : length, vertical ? length : 4);
                    // Each pixel of the one-pixel pattern as `thinnest` pixels
                    // along the line, and the line `thinnest` pixels across.
                    std::string expected;
                    // At thinnest 3 the dot pattern becomes nine pixels on and nine off, twice
                    // over.
                    for (char c : style.OnePixel + style.OnePixel) expected += std::string(size_t(thinnest), c);
                    // Runs over the rows or columns the line should cover: 3 to 5 at thinnest 3,
                    // just 4 at thinnest 1. The integer halving centres the band for odd widths,
                    // which both values are.
                    for (Integer across = 4 - thinnest / 2; across <= 4 + thinnest / 2; ++across) {
                        // '#' the pen, '.' the background (red when opaque), '?' neither.
                        std::string along;
                        for (int i = 0; i < length; ++i) {
                            const TColor pixel = vertical ? s.Pixel(int(across), i) : s.Pixel(i, int(across));
                            // A '?' never occurs in the expected text, so a gap pixel that is not
                            // red fails in opaque mode. In transparent mode any pixel other than
                            // black counts as a gap.
                            along += pixel == clBlack ? '#' : !opaque || pixel == clRed ? '.' : '?';
                        }
                        EXPECT_EQ(along, expected) << "at " << across;
                    }
                }
            }
        }
    }
}

// A context whose pixels show scaled down draws its thinnest lines several
// pixels wide, across the line and in both directions, so that they keep a
// pixel where they show.
TEST(GdiShapes, ThinLinesTakeTheContextsThinnestWidth) {
    struct Case {
        TPoint From, To;
        TPoint Across; // one step across the line
    };
    for (const Case& c : {Case{Point(2, 6), Point(10, 6), Point(0, 1)}, Case{Point(6, 2), Point(6, 10), Point(1, 0)}}) {
        for (Integer thinnest : {1, 3}) {
            TPixelSurface s(13, 13);
            HDC dc = s.DC();
            dc->SetThinnestLine(thinnest);
            MoveToEx(dc, c.From.X, c.From.Y, nullptr);
            LineTo(dc, c.To.X, c.To.Y);
            // Halfway along the line, the pixels across it.
            const TPoint mid = Point((c.From.X + c.To.X) / 2, (c.From.Y + c.To.Y) / 2);
            Integer inked = 0;
            // Looks three pixels to each side, seven in all, so a line that comes out wider than 3
            // is caught as well as one that is too thin.
            for (Integer k = -3; k <= 3; ++k)
                if (s.Pixel(mid.X + k * c.Across.X, mid.Y + k * c.Across.Y) == clBlack) ++inked;
            EXPECT_EQ(inked, thinnest) << "line " << c.From.X << "," << c.From.Y << " to " << c.To.X << "," << c.To.Y;
        }
    }
}
