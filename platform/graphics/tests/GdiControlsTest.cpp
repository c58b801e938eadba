/*
 * Draws edges, buttons, check boxes, radio buttons, scroll arrows, focus rectangles and thin lines
 * on small surfaces and compares single pixels or whole masks with the expected colours. Most
 * control tests run a table of flag combinations, each on a fresh surface, and probe one pixel per
 * part of the border. The expected colours are system colours resolved once at the top. The last
 * tests draw shapes millions of pixels long in a child process, so that a drawing loop that walks
 * the unseen part ends as a failure and does not hang the run.
 */
#include "graphics/GdiControls.h"

#include "PixelTestSupport.h"
#include "graphics/Colors.h"
#include "graphics/GdiDraw.h"
#include "rtltesting/ChildRun.h"

#include <functional>
#include <gtest/gtest.h>

using namespace winapi;

namespace {

// Pixels read back are plain RGB values, so the system colours are resolved here before they are
// compared.
const TColor Face = ColorToRGB(clBtnFace);
const TColor Light = ColorToRGB(cl3DLight);
const TColor Highlight = ColorToRGB(clBtnHighlight);
const TColor Shadow = ColorToRGB(clBtnShadow);
const TColor DarkShadow = ColorToRGB(cl3DDkShadow);
const TColor Window = ColorToRGB(clWindow);
const TColor Frame = ColorToRGB(clWindowFrame);
const TColor Text = ColorToRGB(clWindowText);
const TColor Background = RGB(1, 2, 3); // a colour no control part uses

// Paints a known ground first, so that pixels a control leaves alone can be told from those it
// paints white.
void Fill(HDC dc, const TRect& r, TColor color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, r, brush);
    DeleteObject(brush);
}

} // namespace

TEST(DrawEdge, BorderColoursOfEachKind) {
    struct Case {
        Cardinal Edge, Flags;
        // An edge is two nested one-pixel borders, each with a colour for its top and left sides
        // and one for its bottom and right sides. Middle is what lies inside both.
        TColor OuterTopLeft, InnerTopLeft, InnerBottomRight, OuterBottomRight, Middle;
    };
    // BF_SOFT swaps the outer and inner colours at the top left only. An etched edge is sunken
    // outside and raised inside, and a bump is the reverse. The middle keeps the background unless
    // BF_MIDDLE is given; it is then filled with Face, or with Window when BF_MONO is set.
    const Case cases[] = {
        {EDGE_RAISED, BF_RECT, Light, Highlight, Shadow, DarkShadow, Background},
        {EDGE_SUNKEN, BF_RECT, Shadow, DarkShadow, Light, Highlight, Background},
        {EDGE_ETCHED, BF_RECT, Shadow, Highlight, Shadow, Highlight, Background},
        {EDGE_BUMP, BF_RECT, Light, DarkShadow, Light, DarkShadow, Background},
        {EDGE_RAISED, BF_RECT | BF_SOFT, Highlight, Light, Shadow, DarkShadow, Background},
        {EDGE_SUNKEN, BF_RECT | BF_SOFT, DarkShadow, Shadow, Light, Highlight, Background},
        {EDGE_RAISED, BF_RECT | BF_FLAT | BF_MIDDLE, Shadow, Face, Face, Shadow, Face},
        {EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE, Frame, Window, Window, Frame, Window},
        {EDGE_RAISED, BF_RECT | BF_MIDDLE, Light, Highlight, Shadow, DarkShadow, Face},
    };
    for (const Case& c : cases) {
        TPixelSurface s(6, 6);
        Fill(s.DC(), Rect(0, 0, 6, 6), Background);
        TRect r = Rect(0, 0, 6, 6);
        EXPECT_TRUE(DrawEdge(s.DC(), r, c.Edge, c.Flags));
        EXPECT_EQ(r, Rect(0, 0, 6, 6)); // no BF_ADJUST
        SCOPED_TRACE(testing::Message() << std::hex << c.Edge << " " << c.Flags);
        // On a 6 x 6 edge the outer border is column or row 0 and 5, the inner one 1 and 4. The
        // four probes touch the left, top, right and bottom sides in turn.
        EXPECT_EQ(s.Pixel(0, 3), c.OuterTopLeft);
        EXPECT_EQ(s.Pixel(3, 1), c.InnerTopLeft);
        EXPECT_EQ(s.Pixel(4, 3), c.InnerBottomRight);
        EXPECT_EQ(s.Pixel(3, 5), c.OuterBottomRight);
        EXPECT_EQ(s.Pixel(2, 3), c.Middle);
        // The right and bottom lines own the top-right and bottom-left corners.
        EXPECT_EQ(s.Pixel(5, 0), c.OuterBottomRight);
        EXPECT_EQ(s.Pixel(0, 5), c.OuterBottomRight);
        EXPECT_EQ(s.Pixel(0, 0), c.OuterTopLeft);
    }
}

TEST(DrawEdge, SidesAndAdjust) {
    TPixelSurface s(8, 6);
    Fill(s.DC(), Rect(0, 0, 8, 6), Background);
    // The sunken outer border of a flat combo box, adjusting the rectangle.
    TRect r = Rect(1, 1, 7, 5);
    EXPECT_TRUE(DrawEdge(s.DC(), r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST));
    // One border alone moves every side in by one pixel: (1, 1, 7, 5) becomes (2, 2, 6, 4).
    EXPECT_EQ(r, Rect(2, 2, 6, 4));
    // The top line stops at column 5 and the left line at row 3, because the corners at column 6
    // and row 4 belong to the highlighted right and bottom lines.
    EXPECT_EQ(s.Mask(Shadow), (std::vector<std::string>{
                                  "........",
                                  ".#####..",
                                  ".#......",
                                  ".#......",
                                  "........",
                                  "........",
                              }));
    EXPECT_EQ(s.Pixel(6, 1), Highlight);
    EXPECT_EQ(s.Pixel(1, 4), Highlight);
    EXPECT_EQ(s.Pixel(0, 0), Background);

    // Only the right and bottom sides of a raised edge: two lines each.
    TPixelSurface t(5, 5);
    Fill(t.DC(), Rect(0, 0, 5, 5), Background);
    r = Rect(0, 0, 5, 5);
    EXPECT_TRUE(DrawEdge(t.DC(), r, EDGE_RAISED, BF_BOTTOMRIGHT | BF_ADJUST));
    // Only the sides that were drawn move: two lines at the right and bottom take 5 to 3, and the
    // top left stays at 0.
    EXPECT_EQ(r, Rect(0, 0, 3, 3));
    EXPECT_EQ(t.Mask(DarkShadow), (std::vector<std::string>{
                                      "....#",
                                      "....#",
                                      "....#",
                                      "....#",
                                      "#####",
                                  }));
    EXPECT_EQ(t.Mask(Shadow), (std::vector<std::string>{
                                  "...#.",
                                  "...#.",
                                  "...#.",
                                  "####.",
                                  ".....",
                              }));
    // The 3 x 3 pixels inside the two lines are left alone, since BF_MIDDLE is not given.
    EXPECT_EQ(t.Count(Background), 9);

    TRect unchanged = Rect(0, 0, 5, 5);
    // Diagonal edges are refused, and so is a null context below; both answer false.
    EXPECT_FALSE(DrawEdge(t.DC(), unchanged, EDGE_RAISED, BF_DIAGONAL | BF_TOPLEFT));
    EXPECT_FALSE(DrawEdge(nullptr, unchanged, EDGE_RAISED, BF_RECT));
}

TEST(DrawFrameControl, PushButtonStates) {
    struct Case {
        Cardinal State;
        TColor TopLeft, SecondTopLeft, BottomRight, Inside;
        TRect Adjusted;
    };
    // DFCS_HOT changes nothing here. A pushed button turns its border colours round, while flat
    // and mono buttons have a single border and so shrink the rectangle by one pixel a side, not
    // two.
    const Case cases[] = {
        {DFCS_BUTTONPUSH, Highlight, Light, DarkShadow, Face, Rect(2, 2, 8, 6)},
        {DFCS_BUTTONPUSH | DFCS_HOT, Highlight, Light, DarkShadow, Face, Rect(2, 2, 8, 6)},
        {DFCS_BUTTONPUSH | DFCS_PUSHED, DarkShadow, Shadow, Highlight, Face, Rect(2, 2, 8, 6)},
        {DFCS_BUTTONPUSH | DFCS_FLAT, Shadow, Face, Shadow, Face, Rect(1, 1, 9, 7)},
        {DFCS_BUTTONPUSH | DFCS_MONO, Frame, Window, Frame, Window, Rect(1, 1, 9, 7)},
    };
    for (const Case& c : cases) {
        TPixelSurface s(10, 8);
        TRect r = Rect(0, 0, 10, 8);
        EXPECT_TRUE(DrawFrameControl(s.DC(), r, DFC_BUTTON, c.State | DFCS_ADJUSTRECT));
        SCOPED_TRACE(testing::Message() << std::hex << c.State);
        EXPECT_EQ(r, c.Adjusted);
        EXPECT_EQ(s.Pixel(0, 4), c.TopLeft);
        EXPECT_EQ(s.Pixel(1, 4), c.SecondTopLeft);
        EXPECT_EQ(s.Pixel(9, 4), c.BottomRight);
        // The bottom side is probed as well as the right one, as both share a colour.
        EXPECT_EQ(s.Pixel(5, 7), c.BottomRight);
        EXPECT_EQ(s.Pixel(4, 4), c.Inside);
    }
}

TEST(DrawFrameControl, CheckBoxShowsItsMarkInItsState) {
    TPixelSurface s(13, 13);
    TRect r = Rect(0, 0, 13, 13);
    EXPECT_TRUE(DrawFrameControl(s.DC(), r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    // The mark has 1 + 2 + 4 + 5 + 5 + 3 + 1 = 21 pixels, the number the scaling test below builds
    // on.
    EXPECT_EQ(s.Mask(Text), (std::vector<std::string>{
                                ".............",
                                ".............",
                                ".............",
                                ".........#...",
                                "........##...",
                                "...#...###...",
                                "...##.###....",
                                "...#####.....",
                                "....###......",
                                ".....#.......",
                                ".............",
                                ".............",
                                ".............",
                            }));
    EXPECT_EQ(s.Pixel(0, 0), Shadow);     // sunken: outer top-left
    EXPECT_EQ(s.Pixel(1, 1), DarkShadow); // inner top-left
    EXPECT_EQ(s.Pixel(12, 12), Highlight);
    EXPECT_EQ(s.Pixel(11, 11), Light);
    EXPECT_EQ(s.Pixel(2, 2), Window);

    struct Case {
        Cardinal State;
        TColor Mark, Inside, Outer;
    };
    // DFCS_INACTIVE and the mixed state both grey the mark and fill the inside with Face.
    // DFCS_PUSHED changes the inside alone and keeps the mark in the text colour.
    const Case cases[] = {
        {DFCS_BUTTONCHECK, Window, Window, Shadow}, // unchecked: no mark
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, Shadow, Face, Shadow},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, Text, Face, Shadow},
        {DFCS_BUTTON3STATE | DFCS_CHECKED, Shadow, Face, Shadow}, // mixed
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT, Text, Window, Shadow},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_MONO, Text, Window, Frame},
    };
    for (const Case& c : cases) {
        TPixelSurface box(13, 13);
        TRect all = Rect(0, 0, 13, 13);
        DrawFrameControl(box.DC(), all, DFC_BUTTON, c.State);
        SCOPED_TRACE(testing::Message() << std::hex << c.State);
        // Pixel (5, 7) lies on the mark and (3, 3) beside it, so an unchecked box must show the
        // same colour at both.
        EXPECT_EQ(box.Pixel(5, 7), c.Mark);
        EXPECT_EQ(box.Pixel(3, 3), c.Inside);
        EXPECT_EQ(box.Pixel(0, 6), c.Outer);
        // The top-right corner belongs to the right side, which is where flat and mono boxes
        // differ from the sunken highlight.
        EXPECT_EQ(box.Pixel(12, 0), (c.State & DFCS_FLAT)   ? Shadow
                                    : (c.State & DFCS_MONO) ? Frame
                                                            : Highlight);
    }
    // A flat box has a single border: its second ring is already the inside.
    TPixelSurface flat(13, 13);
    TRect all = Rect(0, 0, 13, 13);
    DrawFrameControl(flat.DC(), all, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
    EXPECT_EQ(flat.Pixel(1, 6), Window);
}

TEST(DrawFrameControl, CheckBoxIsACentredSquareAndScalesItsMark) {
    TPixelSurface s(30, 22);
    TRect r = Rect(0, 0, 30, 22);
    // The box takes the shorter side, 22, and is centred: (30 - 22) / 2 = 4, so it covers columns
    // 4 to 25.
    DrawFrameControl(s.DC(), r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(s.Pixel(3, 10), clWhite); // left of the 22-pixel square
    EXPECT_EQ(s.Pixel(4, 10), Shadow);  // its left border
    EXPECT_EQ(s.Pixel(25, 10), Highlight);
    // Each of the 21 mark pixels becomes a 2 x 2 block, 84 in all.
    EXPECT_EQ(s.Count(Text), 2 * 2 * 21); // the mark at twice the size
}

TEST(DrawFrameControl, RadioButtonRingsAndDot) {
    TPixelSurface s(12, 12);
    Fill(s.DC(), Rect(0, 0, 12, 12), Background);
    TRect r = Rect(0, 0, 12, 12);
    EXPECT_TRUE(DrawFrameControl(s.DC(), r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED));
    EXPECT_EQ(s.Mask(Text), (std::vector<std::string>{
                                "............",
                                "............",
                                "............",
                                "............",
                                ".....##.....",
                                "....####....",
                                "....####....",
                                ".....##.....",
                                "............",
                                "............",
                                "............",
                                "............",
                            }));
    // The surface was filled beforehand, so this shows that the corners are not painted at all.
    EXPECT_EQ(s.Pixel(0, 0), Background); // corners stay outside the circle
    EXPECT_EQ(s.Pixel(11, 11), Background);
    EXPECT_EQ(s.Pixel(0, 5), Shadow);     // outer ring, upper left half
    EXPECT_EQ(s.Pixel(11, 6), Highlight); // outer ring, lower right half
    EXPECT_EQ(s.Pixel(1, 5), DarkShadow);
    EXPECT_EQ(s.Pixel(10, 6), Light);
    EXPECT_EQ(s.Pixel(3, 3), Window);

    TPixelSurface off(12, 12);
    TRect all = Rect(0, 0, 12, 12);
    // Without DFCS_CHECKED no dot is drawn, so no pixel has the text colour.
    DrawFrameControl(off.DC(), all, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_INACTIVE | DFCS_FLAT);
    EXPECT_EQ(off.Count(Text), 0);
    EXPECT_EQ(off.Pixel(0, 5), Shadow);
    EXPECT_EQ(off.Pixel(11, 6), Shadow); // flat: one colour all round
    EXPECT_EQ(off.Pixel(1, 5), Face);    // inactive inside
}

TEST(DrawFrameControl, ScrollArrows) {
    struct Case {
        Cardinal Part;
        // Rows of the arrow from top to bottom, with "#" where the arrow colour is expected.
        std::vector<std::string> Glyph; // the arrow inside a 17 x 17 button
    };
    const Case cases[] = {
        {DFCS_SCROLLDOWN, {"#######", ".#####.", "..###..", "...#..."}},
        {DFCS_SCROLLCOMBOBOX, {"#######", ".#####.", "..###..", "...#..."}},
        {DFCS_SCROLLUP, {"...#...", "..###..", ".#####.", "#######"}},
        {DFCS_SCROLLRIGHT, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}},
        {DFCS_SCROLLLEFT, {"...#", "..##", ".###", "####", ".###", "..##", "...#"}},
    };
    for (const Case& c : cases) {
        TPixelSurface s(17, 17);
        TRect r = Rect(0, 0, 17, 17);
        EXPECT_TRUE(DrawFrameControl(s.DC(), r, DFC_SCROLL, c.Part));
        SCOPED_TRACE(testing::Message() << c.Part);
        const int w = int(c.Glyph[0].size()), h = int(c.Glyph.size());
        // Two border pixels on each side leave 13, in which the arrow is centred, rounding down. A
        // 7 x 4 arrow starts at column 2 + 3 = 5 and row 2 + 4 = 6.
        const int x0 = 2 + (13 - w) / 2, y0 = 2 + (13 - h) / 2;
        std::vector<std::string> expected(17, std::string(17, '.'));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                expected[y0 + y][x0 + x] = c.Glyph[y][x];
        // The whole mask is compared, so a stray pixel anywhere in the arrow colour fails too.
        EXPECT_EQ(s.Mask(ColorToRGB(clBtnText)), expected);
        EXPECT_EQ(s.Pixel(0, 6), Highlight); // a raised push button around it
        EXPECT_EQ(s.Pixel(16, 6), DarkShadow);
        EXPECT_EQ(s.Pixel(2, 2), Face);
    }
}

TEST(DrawFrameControl, PushedAndInactiveArrows) {
    TPixelSurface normal(17, 17), pushed(17, 17), inactive(17, 17), small(10, 10);
    TRect r = Rect(0, 0, 17, 17);
    // None of these calls passes DFCS_ADJUSTRECT, so r can serve all three and is still whole for
    // the caption case at the end.
    DrawFrameControl(normal.DC(), r, DFC_SCROLL, DFCS_SCROLLDOWN);
    DrawFrameControl(pushed.DC(), r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
    DrawFrameControl(inactive.DC(), r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    const TColor arrow = ColorToRGB(clBtnText);
    // Pushed: a flat frame and the arrow one pixel right and down.
    EXPECT_EQ(pushed.Pixel(0, 6), Shadow);
    EXPECT_EQ(pushed.Pixel(16, 6), Shadow);
    EXPECT_EQ(normal.Pixel(5, 6), arrow);
    // The arrow's first pixel has moved from (5, 6) to (6, 7), and its old place shows the button
    // face. The equal counts below mean that nothing is cut off by the shift.
    EXPECT_EQ(pushed.Pixel(5, 6), Face);
    EXPECT_EQ(pushed.Pixel(6, 7), arrow);
    EXPECT_EQ(pushed.Count(arrow), normal.Count(arrow));
    // Inactive: the arrow in the shadow colour over its highlight copy.
    EXPECT_EQ(inactive.Count(arrow), 0);
    EXPECT_EQ(inactive.Pixel(5, 6), Shadow);
    // The highlight copy lies one pixel right and down, so its top row reaches column 12 in row 7.
    // The shadow arrow covers only columns 6 to 10 there and leaves this pixel visible.
    EXPECT_EQ(inactive.Pixel(12, 7), Highlight);
    // A small button still shows an arrow (the flat mini scroll's ten pixels).
    TRect tiny = Rect(0, 0, 10, 10);
    DrawFrameControl(small.DC(), tiny, DFC_SCROLL, DFCS_SCROLLUP | DFCS_FLAT | DFCS_ADJUSTRECT);
    EXPECT_EQ(small.Count(arrow), 4);
    EXPECT_EQ(small.Pixel(0, 0), Shadow);
    // A flat scroll button still gives up two pixels a side, unlike the flat push button, which
    // gives up one.
    EXPECT_EQ(tiny, Rect(2, 2, 8, 8));

    TRect caption = r;
    // Captions are not drawn, and the answer is false.
    EXPECT_FALSE(DrawFrameControl(normal.DC(), caption, DFC_CAPTION, 0));
}

namespace {

// Runs `body` in a child that a time limit ends when it hangs; answers
// whether it passed.
bool PassesInChild(const std::function<bool()>& body) {
    return RunInChild([&] { return body() ? 0 : 1; }, 120).ExitCode == 0;
}

} // namespace

// A focus rectangle or a thin line far beyond the surface draws just what
// the surface shows, in time that does not grow with the part outside.
TEST(DrawFocusRect, FarBeyondTheSurfaceDrawsTheVisibleDots) {
    EXPECT_TRUE(PassesInChild([] {
        TPixelSurface s(64, 48);
        // Only the top edge, at row 10, crosses the 64 x 48 surface; the left, right and bottom
        // edges are millions of pixels away.
        const TRect huge = Rect(-4000000, 10, 4000000, 4000000);
        DrawFocusRect(s.DC(), huge);
        // Every other pixel of the top edge is inverted; the other edges lie outside.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                // The dots follow the parity of x + y, so on row 10 the even columns are inverted
                // from white to black.
                const bool dot = y == 10 && (x + y) % 2 == 0;
                if (s.Pixel(x, y) != (dot ? clBlack : clWhite)) return false;
            }
        return true;
    }));
}

TEST(DrawFocusRect, CornersMetTwiceInvertOnce) {
    TPixelSurface s(8, 8);
    // Each corner pixel belongs to two edges. Inverting it once for each would bring back the
    // white, so (0, 0) and (7, 7), whose sums 0 and 14 are even, must still come out black.
    DrawFocusRect(s.DC(), Rect(0, 0, 8, 8));
    const std::vector<std::string> expected = {"#.#.#.#.", ".......#", "#.......", ".......#",
                                               "#.......", ".......#", "#.......", ".#.#.#.#"};
    EXPECT_EQ(s.Mask(clBlack), expected);
}

TEST(ThinPen, LinesFarBeyondTheSurfaceDrawTheVisiblePixels) {
    EXPECT_TRUE(PassesInChild([] {
        TPixelSurface s(64, 48);
        HPEN dotted = CreatePen(PS_DOT, 1, clBlack);
        HGDIOBJ old = SelectObject(s.DC(), dotted);
        MoveToEx(s.DC(), -3000000, 10, nullptr);
        LineTo(s.DC(), 3000000, 10);
        // The dotted pen has to leave the context before it is deleted; the diagonal below is then
        // drawn with the pen the surface came with.
        SelectObject(s.DC(), old);
        DeleteObject(dotted);
        // The diagonal runs through the points where x equals y, and so crosses the surface from
        // its top-left corner.
        MoveToEx(s.DC(), -2000000, -2000000, nullptr);
        LineTo(s.DC(), 2000000, 2000000);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                // Dots of three pixels, counted from where the line starts.
                const bool ink = (y == 10 && ((x + 3000000) / 3) % 2 == 0) || x == y;
                if (s.Pixel(x, y) != (ink ? clBlack : clWhite)) return false;
            }
        return true;
    }));
}
