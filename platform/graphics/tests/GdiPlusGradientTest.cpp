/*
 * Paints red-to-blue linear and path gradients onto in-memory bitmaps through the GDI+ wrapper
 * classes and compares the resulting pixels with colours worked out by hand or by formula. The
 * table-driven tests take a case, build a brush from it, fill the whole bitmap and read the pixels
 * back, singly for the small bitmaps or in one locked copy for the large ones. Plain tests cover
 * setters, queries and failure statuses, and also matrices built from three points, bitmaps built
 * from device-independent rows, and the trip from bitmap to icon and back. Fixtures keep no state
 * between cases, since bitmap, graphics and brush are made anew for each.
 */
#include "graphics/GdiBlit.h"
#include "graphics/GdiPlusGraphics.h"
#include "graphics/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr ARGB Red = 0xFFFF0000, Blue = 0xFF0000FF, Green = 0xFF00FF00, White = 0xFFFFFFFF;

// A failed read is reported but does not stop the test: the caller then gets 0, fully transparent
// black, and its own comparison goes on with that.
ARGB At(TGPBitmap& bitmap, Integer x, Integer y) {
    ARGB c = 0;
    EXPECT_EQ(bitmap.GetPixel(x, y, c), Ok);
    return c;
}

// Compares alpha, red, green and blue one by one. Comparing the packed values would let a
// difference of one in red count as 65536. The bytes are turned into signed ints so that a
// difference below zero does not wrap round.
void ExpectNear(ARGB actual, ARGB expected, int tolerance, const std::string& where) {
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), tolerance)
            << where << ": " << std::hex << actual << " vs " << expected;
}

// ---- Linear gradients: blends, interpolation colours, gamma, transforms ----

// A red-to-blue brush across 100 pixels, changed by Setup; then pixel
// columns and the colours expected there.
struct TLinearCase {
    std::string Name;
    // Runs on a brush that is already complete, so a case with an empty function tests the plain
    // gradient.
    std::function<void(TGPLinearGradientBrush&)> Setup;
    // Pairs of a pixel column and its colour. The row is left out because the gradient runs only
    // across.
    std::vector<std::pair<Integer, ARGB>> Expected;
};

class GdiPlusLinearBlend : public testing::TestWithParam<TLinearCase> {};

TEST_P(GdiPlusLinearBlend, ColoursFollowTheBlend) {
    const TLinearCase& c = GetParam();
    TGPBitmap bitmap(100, 2);
    TGPGraphics g(&bitmap);
    // Puts the sampling point of column x at x + 0.5. Column 50 then stands for 0.505 of the way,
    // about 126 red and 129 blue, which is the 0xFF7F0080 of the table within the tolerance of 8.
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    TGPLinearGradientBrush brush(TGPRectF{0, 0, 100, 2}, Red, Blue, LinearGradientModeHorizontal);
    c.Setup(brush);
    // The Setup functions drop the results of their calls, so the brush's recorded status is where
    // a refused setter is looked for before painting.
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    ASSERT_EQ(g.FillRectangle(&brush, TGPRectF{0, 0, 100, 2}), Ok);
    for (auto [x, color] : c.Expected)
        ExpectNear(At(bitmap, x, 1), color, 8, c.Name + " at " + std::to_string(x));
}

// Used in pairs: factors or colours from one array, places along the gradient from another, where
// places must run from 0 to 1. Halves meets that; ThereAndBack ends at 0, so the status tests also
// pass it as places that must be refused.
const Single ThereAndBack[] = {0, 1, 0}, Halves[] = {0, 0.5f, 1};
const ARGB ThreeColours[] = {Red, Green, Blue};

INSTANTIATE_TEST_SUITE_P(
    Cases, GdiPlusLinearBlend,
    testing::Values(
        TLinearCase{"straight", [](TGPLinearGradientBrush&) {}, {{0, Red}, {50, 0xFF7F0080}, {99, Blue}}},
        TLinearCase{"blend there and back",
                    [](TGPLinearGradientBrush& b) { b.SetBlend(ThereAndBack, Halves, 3); },
                    {{0, Red}, {25, 0xFF7F0080}, {50, Blue}, {99, Red}}},
        TLinearCase{"triangle at a quarter",
                    [](TGPLinearGradientBrush& b) { b.SetBlendTriangularShape(0.25f); },
                    {{0, Red}, {25, Blue}, {62, 0xFF7F0080}, {99, Red}}},
        TLinearCase{"triangle at the end, half strength",
                    [](TGPLinearGradientBrush& b) { b.SetBlendTriangularShape(1, 0.5f); },
                    {{0, Red}, {99, 0xFF7F0080}}},
        // The bell rises slowly, then steeply: a quarter of the way it is
        // half way there.
        TLinearCase{"bell in the middle", [](TGPLinearGradientBrush& b) { b.SetBlendBellShape(0.5f); },
                    {{0, Red}, {5, Red}, {25, 0xFF7F0080}, {50, Blue}, {94, Red}}},
        TLinearCase{"interpolation colours",
                    [](TGPLinearGradientBrush& b) { b.SetInterpolationColors(ThreeColours, Halves, 3); },
                    {{0, Red}, {50, Green}, {99, Blue}}},
        // Blended in linear light, the middle is brighter than in sRGB.
        TLinearCase{"gamma corrected", [](TGPLinearGradientBrush& b) { b.SetGammaCorrection(true); },
                    {{0, Red}, {50, 0xFFBB00BB}, {99, Blue}}},
        // Twice as wide and tiled from 50: red at 50 again.
        TLinearCase{"scaled and translated",
                    [](TGPLinearGradientBrush& b) {
                        // A brush x ends up at 0.5x + 50, so one run from red to blue is 50 pixels
                        // wide and covers 50 to 100. The tile before it covers 0 to 50, which
                        // gives red at column 0 and the even mix at 25. The order matters: with
                        // the move applied before the scaling, it would be halved to 25.
                        b.ScaleTransform(0.5f, 1);
                        b.TranslateTransform(50, 0, MatrixOrderAppend);
                    },
                    {{0, Red}, {25, 0xFF7F0080}, {50, Red}, {99, Blue}}},
        TLinearCase{"rotated half a turn about its middle",
                    [](TGPLinearGradientBrush& b) {
                        // Rotation turns about the origin, so the middle is first moved there and
                        // afterwards moved back. With each step appended, x becomes x - 50, then
                        // 50 - x, then 100 - x: the red end at 0 lands at 100 and the blue end at
                        // 0.
                        b.TranslateTransform(-50, 0, MatrixOrderAppend);
                        b.RotateTransform(180, MatrixOrderAppend);
                        b.TranslateTransform(50, 0, MatrixOrderAppend);
                    },
                    {{0, Blue}, {99, Red}}}),
    [](const auto& info) {
        // Google Test accepts only letters, digits and underscores in the names of parameterised
        // tests, so spaces and commas are dropped. Case names must still differ from each other
        // after that.
        std::string name;
        for (char ch : info.param.Name)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(GdiPlusLinearBlend, QueriesAndTheStatusRule) {
    // The two points are opposite corners of the brush's rectangle, hence the width of 10 and
    // height of 20 below.
    TGPLinearGradientBrush brush(TGPPoint{0, 0}, TGPPoint{10, 20}, Red, Blue);
    EXPECT_EQ(brush.GetLastStatus(), Ok); // a created brush starts without a failure
    TGPRect rect;
    EXPECT_EQ(brush.GetRectangle(rect), Ok);
    EXPECT_EQ(rect.Width, 10);
    EXPECT_EQ(rect.Height, 20);
    // A brush without a blend of its own still answers one entry, not zero.
    EXPECT_EQ(brush.GetBlendCount(), 1);
    EXPECT_FALSE(brush.GetGammaCorrection());

    const Single factors[] = {0, 0.3f, 1}, positions[] = {0, 0.6f, 1};
    ASSERT_EQ(brush.SetBlend(factors, positions, 3), Ok);
    EXPECT_EQ(brush.GetBlendCount(), 3);
    Single f[3] = {}, p[3] = {};
    // Room for two entries is too little for the three that are set. The call fails as a whole
    // with its own status, distinct from the one for bad arguments, and the failure is also
    // recorded in the brush.
    EXPECT_EQ(brush.GetBlend(f, p, 2), InsufficientBuffer);
    EXPECT_EQ(brush.GetLastStatus(), InsufficientBuffer);
    ASSERT_EQ(brush.GetBlend(f, p, 3), Ok);
    EXPECT_FLOAT_EQ(f[1], 0.3f);
    EXPECT_FLOAT_EQ(p[1], 0.6f);

    // Interpolation colours replace the blend, and the other way round.
    EXPECT_EQ(brush.GetInterpolationColorCount(), 0);
    ARGB colours[3] = {};
    // Arguments are fine here, but the brush holds a blend and no colours, so the answer is
    // WrongState and not InvalidParameter.
    EXPECT_EQ(brush.GetInterpolationColors(colours, p, 3), WrongState);
    ASSERT_EQ(brush.SetInterpolationColors(ThreeColours, Halves, 3), Ok);
    // Setting colours dropped the three-entry blend, and the count falls back to the default of
    // one.
    EXPECT_EQ(brush.GetBlendCount(), 1);
    EXPECT_EQ(brush.GetInterpolationColorCount(), 3);
    ASSERT_EQ(brush.GetInterpolationColors(colours, p, 3), Ok);
    EXPECT_EQ(colours[1], Green);
    // Works in the other direction: the triangle is stored as a blend of three entries (start,
    // peak, end) and removes the colours.
    ASSERT_EQ(brush.SetBlendTriangularShape(0.5f), Ok);
    EXPECT_EQ(brush.GetInterpolationColorCount(), 0);
    EXPECT_EQ(brush.GetBlendCount(), 3);

    // Bad arguments: answered and recorded, nothing changed.
    const Single fromHalf[] = {0.5f, 1};
    // The calls capture the brush and the buffers by reference and run only in the loop below, one
    // after another on the same brush. Names are printed on failure, since the loop gives no other
    // hint of which call it was.
    struct TBad {
        const char* Name;
        std::function<Status()> Call;
    } bad[] = {
        {"blend of one", [&] { return brush.SetBlend(factors, positions, 1); }},
        {"blend not from 0", [&] { return brush.SetBlend(factors, fromHalf, 2); }},
        {"blend without factors", [&] { return brush.SetBlend(nullptr, positions, 3); }},
        {"get blend count 0", [&] { return brush.GetBlend(f, p, 0); }},
        {"get blend without positions", [&] { return brush.GetBlend(f, nullptr, 3); }},
        {"colours not to 1", [&] { return brush.SetInterpolationColors(ThreeColours, ThereAndBack, 3); }},
        {"get colours count 0", [&] { return brush.GetInterpolationColors(colours, p, 0); }},
        {"triangle beyond the end", [&] { return brush.SetBlendTriangularShape(1.5f); }},
        {"bell of negative scale", [&] { return brush.SetBlendBellShape(0.5f, -1); }},
        {"multiply by nothing", [&] { return brush.MultiplyTransform(nullptr); }},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(b.Call(), InvalidParameter) << b.Name;
        EXPECT_EQ(brush.GetLastStatus(), InvalidParameter) << b.Name;
    }
    // Still the triangle set before the table: none of the refused setters replaced it or cleared
    // it.
    EXPECT_EQ(brush.GetBlendCount(), 3);

    TGPLinearGradientBrush angled(TGPRect{0, 0, 10, 10}, Red, Blue, 45.f);
    EXPECT_EQ(angled.GetLastStatus(), Ok);
    // A default-constructed brush has no native object behind it. That alone is not a failure, so
    // its status starts as Ok. The first query answers 0 and records InvalidParameter, which is
    // why the status is read both before and after it.
    TGPLinearGradientBrush empty;
    EXPECT_EQ(empty.nativeBrush, nullptr);
    EXPECT_EQ(empty.GetLastStatus(), Ok);
    EXPECT_EQ(empty.GetBlendCount(), 0);
    EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
}

// ---- Gradients at large coordinates ----

// A red-to-blue linear brush filling a whole target that lies at
// (OffsetX, OffsetY) in user space; `Along` gives, for a user-space point,
// how far along the gradient it is (0 red, 1 blue, tiled beyond).
struct TFarLinearCase {
    std::string Name;
    Integer Width, Height;
    Single OffsetX, OffsetY;
    // Builds the brush when the test runs, not when the table is set up, and hands ownership to
    // the test.
    std::function<std::unique_ptr<TGPLinearGradientBrush>()> Make;
    // Must be linear in x and y, because the test takes its value at one pixel and two neighbours
    // and extends it to the whole target. It is not wrapped: 2.25 means a quarter of the way into
    // the third tile.
    std::function<double(double, double)> Along;
};

// The target's pixels, 32 bits each, row by row.
std::vector<ARGB> PixelsOf(TGPBitmap& bitmap) {
    const Integer w = Integer(bitmap.GetWidth()), h = Integer(bitmap.GetHeight());
    BitmapData data;
    const TGPRect all{0, 0, w, h};
    EXPECT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    std::vector<ARGB> pixels(std::size_t(w) * h);
    for (Integer y = 0; y < h; ++y) {
        // Rows lie Stride bytes apart, which need not equal the width times four, so the step is
        // made on a byte pointer before it is read as pixels.
        const auto* row = reinterpret_cast<const ARGB*>(static_cast<const Byte*>(data.Scan0) + y * data.Stride);
        std::copy(row, row + w, pixels.begin() + std::ptrdiff_t(y) * w);
    }
    // The copy has to be finished by now, because Scan0 may not be used after unlocking.
    bitmap.UnlockBits(&data);
    return pixels;
}

class GdiPlusFarLinear : public testing::TestWithParam<TFarLinearCase> {};

TEST_P(GdiPlusFarLinear, PaintsEveryPixelWithItsColour) {
    const TFarLinearCase& c = GetParam();
    TGPBitmap bitmap(c.Width, c.Height);
    TGPGraphics g(&bitmap);
    // Fully transparent, so a pixel that the fill misses keeps an alpha other than 255 and can be
    // counted as unpainted.
    g.Clear(0);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    // Brings the user-space point (OffsetX, OffsetY) to pixel (0, 0). The fill below uses the far
    // coordinates, yet covers exactly the bitmap.
    g.TranslateTransform(-c.OffsetX, -c.OffsetY);
    const auto brush = c.Make();
    ASSERT_EQ(brush->GetLastStatus(), Ok);
    ASSERT_EQ(g.FillRectangle(brush.get(), TGPRectF{c.OffsetX, c.OffsetY, Single(c.Width), Single(c.Height)}), Ok);

    // The gradient changes by `step` at most from one pixel to the next; the
    // tile seams, where it jumps back to red, are left out.
    const double x0 = c.OffsetX + 0.5, y0 = c.OffsetY + 0.5, t0 = c.Along(x0, y0);
    const double dx = c.Along(x0 + 1, y0) - t0, dy = c.Along(x0, y0 + 1) - t0;
    const double step = std::fabs(dx) + std::fabs(dy);
    // Allows a shift of one pixel plus 3 levels for rounding. On a gradient 30 pixels long, one
    // pixel is 255 / 30 = 8.5 levels, rounded up to 9, so the tolerance is 12.
    const int tolerance = 3 + int(std::ceil(255 * step));
    const auto pixels = PixelsOf(bitmap);
    std::size_t unpainted = 0, wrong = 0;
    std::string first;
    for (Integer y = 0; y < c.Height; ++y)
        for (Integer x = 0; x < c.Width; ++x) {
            const ARGB p = pixels[std::size_t(y) * c.Width + x];
            if (ARGBAlpha(p) != 255) {
                // Both kinds of failure share one message. The first unpainted pixel writes it
                // even if a wrong colour was noted earlier, while a wrong colour writes it only
                // when it is still empty.
                if (unpainted++ == 0) first = "unpainted at " + std::to_string(x) + "," + std::to_string(y);
                continue;
            }
            // Taking away the floor leaves the place within one tile, and also works for negative
            // t: -0.25 becomes 0.75.
            const double t = t0 + x * dx + y * dy, f = t - std::floor(t);
            // Skips two steps on either side of a seam. With a 30-pixel tile, pixels 2 to 27 are
            // compared. If the step is a quarter or more, no pixel passes, and the case checks
            // only that everything was painted.
            if (f < 2 * step || f > 1 - 2 * step) continue;
            // At f = 0.25 this gives 191 red and 64 blue. Neither end of the gradient has green,
            // so more than a trace of it is wrong whatever the place.
            const int red = int(std::lround(255 * (1 - f))), blue = int(std::lround(255 * f));
            if (std::abs(int(ARGBRed(p)) - red) > tolerance || std::abs(int(ARGBBlue(p)) - blue) > tolerance ||
                ARGBGreen(p) > 3) {
                if (wrong++ == 0 && first.empty())
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(ARGBRed(p)) +
                            "/" + std::to_string(ARGBBlue(p)) + " for " + std::to_string(red) + "/" +
                            std::to_string(blue);
            }
        }
    EXPECT_EQ(unpainted, 0u) << first;
    EXPECT_EQ(wrong, 0u) << first;
}

std::unique_ptr<TGPLinearGradientBrush> RectBrush(TGPRectF r, LinearGradientMode mode) {
    return std::make_unique<TGPLinearGradientBrush>(r, Red, Blue, mode);
}
std::unique_ptr<TGPLinearGradientBrush> PointBrush(TGPPointF p1, TGPPointF p2) {
    return std::make_unique<TGPLinearGradientBrush>(p1, p2, Red, Blue);
}
// How far (x, y) lies along p1 -> p2, in lengths of it.
double Projected(double x, double y, TGPPointF p1, TGPPointF p2) {
    // The dot product with the direction, divided by the squared length. For (50, 100) to (150,
    // 100), the point (100, 100) gives 50 * 100 / 10000 = 0.5. The two points must differ, or the
    // division is by zero.
    const double dx = p2.X - p1.X, dy = p2.Y - p1.Y;
    return ((x - p1.X) * dx + (y - p1.Y) * dy) / (dx * dx + dy * dy);
}

// Each formula has to describe the same geometry as its brush. In the forward diagonal, the
// corners (300, 0) and (0, 200) both give 0.5, as the even mix joins the two other corners. The
// backward diagonal gives 0 at the top right, 0.5 - 300 / 600, and 1 at the bottom left, 0.5 + 200
// / 400. The angled brush sits at the origin and is filled from y = 30000, which is 300 whole
// tiles of 100 further on.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdiPlusFarLinear,
    testing::Values(
        // A hard colour edge written as a tiny gradient (the colour of the
        // pixels is not checked: it changes faster than a pixel).
        TFarLinearCase{"a hundredth of a pixel long over 2000 square", 2000, 2000, 0, 0,
                       [] {
                           // One pixel is about 100 gradient lengths here, so the seam check in
                           // the test skips the colour comparison everywhere and only the painting
                           // itself is tested.
                           auto brush = PointBrush({1000, 1000}, {1000.01f, 1000});
                           brush->SetWrapMode(WrapModeClamp);
                           return brush;
                       },
                       [](double x, double y) { return Projected(x, y, {1000, 1000}, {1000.01f, 1000}); }},
        TFarLinearCase{"vertical band 4096 wide", 4096, 30, 0, 0,
                       [] { return RectBrush({0, 0, 100, 30}, LinearGradientModeVertical); },
                       [](double, double y) { return y / 30; }},
        TFarLinearCase{"horizontal band 4096 high", 30, 4096, 0, 0,
                       [] { return RectBrush({0, 0, 30, 100}, LinearGradientModeHorizontal); },
                       [](double x, double) { return x / 30; }},
        TFarLinearCase{"forward diagonal over 4096 square", 4096, 4096, 0, 0,
                       [] { return RectBrush({0, 0, 300, 200}, LinearGradientModeForwardDiagonal); },
                       [](double x, double y) { return (x / 300 + y / 200) / 2; }},
        TFarLinearCase{"backward diagonal 30000 away", 300, 300, 30000, 30000,
                       [] { return RectBrush({30000, 30000, 300, 200}, LinearGradientModeBackwardDiagonal); },
                       [](double x, double y) { return 0.5 - (x - 30000) / 600 + (y - 30000) / 400; }},
        TFarLinearCase{"vertical brush at the origin, filled 30000 across", 512, 64, 30000, 0,
                       [] { return RectBrush({0, 0, 100, 30}, LinearGradientModeVertical); },
                       [](double, double y) { return y / 30; }},
        TFarLinearCase{"horizontal brush at the origin, filled 30000 down", 64, 512, 0, 30000,
                       [] { return RectBrush({0, 0, 30, 100}, LinearGradientModeHorizontal); },
                       [](double x, double) { return x / 30; }},
        TFarLinearCase{"two points over 400 square", 400, 400, 0, 0,
                       [] { return PointBrush({50, 100}, {150, 100}); },
                       [](double x, double y) { return Projected(x, y, {50, 100}, {150, 100}); }},
        TFarLinearCase{"two points at a slant 30000 away", 1024, 1024, 29000, 30000,
                       [] { return PointBrush({29500, 30000}, {29600, 30070}); },
                       [](double x, double y) { return Projected(x, y, {29500, 30000}, {29600, 30070}); }},
        TFarLinearCase{"at an angle, 30000 away", 512, 512, 30000, 30000,
                       [] { return std::make_unique<TGPLinearGradientBrush>(TGPRectF{0, 0, 100, 100}, Red, Blue, 90.f); },
                       [](double, double y) { return y / 100; }},
        TFarLinearCase{"two points scaled by a half", 200, 200, 0, 0,
                       [] {
                           auto b = PointBrush({50, 100}, {150, 100});
                           // The points move to x = 25 and x = 75. The formula undoes this by
                           // doubling the coordinates: user point (50, 50) becomes (100, 100),
                           // half way along.
                           b->ScaleTransform(0.5f, 0.5f);
                           return b;
                       },
                       [](double x, double y) { return Projected(2 * x, 2 * y, {50, 100}, {150, 100}); }},
        TFarLinearCase{"two points scaled by a tenth over 4096 wide", 4096, 256, 0, 0,
                       [] {
                           auto b = PointBrush({0, 0}, {3000, 0});
                           // Shrinks the 3000-pixel gradient to 300 pixels, the divisor in the
                           // formula.
                           b->ScaleTransform(0.1f, 0.1f);
                           return b;
                       },
                       [](double x, double) { return x / 300; }},
        TFarLinearCase{"rotated a quarter turn and moved 30000 away", 256, 256, 30000, 30000,
                       [] {
                           auto b = RectBrush({0, 0, 60, 60}, LinearGradientModeHorizontal);
                           // Brush point (x, y) lands at (30000 - y, 30000 + x), so a fill at user
                           // y = 30030 is 30 / 60, half way along the gradient.
                           b->RotateTransform(90, MatrixOrderAppend);
                           b->TranslateTransform(30000, 30000, MatrixOrderAppend);
                           return b;
                       },
                       // A quarter turn takes x onto y.
                       [](double, double y) { return (y - 30000) / 60; }}),
    [](const auto& info) {
        std::string name;
        for (char ch : info.param.Name)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// A square path gradient, red at the centre and blue at the boundary,
// `Size` pixels wide and filling the whole target at (Offset, Offset).
struct TFarPathCase {
    std::string Name;
    Integer Size;
    Single Offset;
    // Both ways must paint the same picture: far coordinates in the path itself, or a path near
    // the origin with the distance held in the brush's matrix.
    bool Transformed; // the boundary drawn at the origin, the brush moved out
};

class GdiPlusFarPath : public testing::TestWithParam<TFarPathCase> {};

TEST_P(GdiPlusFarPath, PaintsEveryPixelFromCentreToBoundary) {
    const TFarPathCase& c = GetParam();
    // With the transform the square is drawn at 0, and the brush is moved by Offset further down.
    // Using Offset in both places would move it twice, off the target.
    const Single n = Single(c.Size), at = c.Transformed ? 0 : c.Offset;
    TGPBitmap bitmap(c.Size, c.Size);
    TGPGraphics g(&bitmap);
    g.Clear(0);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    g.TranslateTransform(-c.Offset, -c.Offset);
    TGPGraphicsPath square;
    square.AddRectangle(TGPRectF{at, at, n, n});
    TGPPathGradientBrush brush(&square);
    brush.SetCenterColor(Red);
    Integer one = 1;
    // A single surround colour serves the entire boundary, which the checks at the left and the
    // bottom edge rely on.
    brush.SetSurroundColors(&Blue, one);
    if (c.Transformed) brush.TranslateTransform(c.Offset, c.Offset, MatrixOrderAppend);
    ASSERT_EQ(g.FillRectangle(&brush, TGPRectF{c.Offset, c.Offset, n, n}), Ok);

    const auto pixels = PixelsOf(bitmap);
    const auto unpainted = std::count_if(pixels.begin(), pixels.end(), [](ARGB p) { return ARGBAlpha(p) != 255; });
    // Red and blue mix without green, so green in a pixel means a colour from outside the
    // gradient.
    const auto stray = std::count_if(pixels.begin(), pixels.end(), [](ARGB p) { return ARGBGreen(p) > 3; });
    EXPECT_EQ(unpainted, 0);
    EXPECT_EQ(stray, 0);
    // The size is even, so the exact centre lies on a corner between four pixels and this picks
    // the one to its lower right. On these sizes half a pixel changes the colour by less than one
    // level, well within the tolerance of 8.
    const Integer mid = c.Size / 2;
    ExpectNear(pixels[std::size_t(mid) * c.Size + mid], Red, 8, "centre");
    ExpectNear(pixels[std::size_t(mid) * c.Size], Blue, 8, "left edge");
    ExpectNear(pixels[std::size_t(c.Size - 1) * c.Size + mid], Blue, 8, "bottom edge");
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiPlusFarPath,
                         testing::Values(TFarPathCase{"square2048", 2048, 0, false},
                                         TFarPathCase{"far", 512, 30000, false},
                                         TFarPathCase{"farByTransform", 512, 30000, true}),
                         [](const auto& info) { return info.param.Name; });

// ---- Path gradients ----

// A 40 by 40 square, blue at the boundary and red at the centre.
struct TSquareGradient {
    TGPBitmap Bitmap{40, 40};
    TGPGraphics G{&Bitmap};
    TGPGraphicsPath Square;
    std::unique_ptr<TGPPathGradientBrush> Brush;
    TSquareGradient() {
        G.SetPixelOffsetMode(PixelOffsetModeHalf);
        // White occurs nowhere in the gradient, so a pixel still white after a fill was not
        // painted.
        G.Clear(White);
        Square.AddRectangle(TGPRectF{0, 0, 40, 40});
        Brush = std::make_unique<TGPPathGradientBrush>(&Square);
        Brush->SetCenterColor(Red);
        Integer one = 1;
        Brush->SetSurroundColors(&Blue, one);
    }
    // Paints over whatever an earlier call left, without clearing first. A second Fill on the same
    // object can therefore show old colours where the changed brush no longer paints.
    ARGB Fill(Integer x, Integer y) {
        EXPECT_EQ(G.FillRectangle(Brush.get(), TGPRectF{0, 0, 40, 40}), Ok);
        return At(Bitmap, x, y);
    }
};

TEST(GdiPlusPathBlend, FocusBlendAndBoundary) {
    // Without focus scales the colour changes right up to the centre.
    EXPECT_NE(TSquareGradient().Fill(14, 20), Red);
    {
        // Focus scales of one half: the middle square holds the centre colour.
        TSquareGradient s;
        // The focus is half as wide as the 40-pixel square, from 10 to 30. Column 14 lies inside
        // it and is plain red, while without the focus it is still on the way there. The blend is
        // squeezed into the outer 10 pixels, so colours change faster and the boundary check needs
        // a wider tolerance.
        ASSERT_EQ(s.Brush->SetFocusScales(0.5f, 0.5f), Ok);
        Single fx = 0, fy = 0;
        s.Brush->GetFocusScales(fx, fy);
        EXPECT_FLOAT_EQ(fx, 0.5f);
        ExpectNear(s.Fill(14, 20), Red, 4, "inside the focus");
        ExpectNear(s.Fill(0, 20), Blue, 20, "at the boundary");
    }
    {
        // A triangle at half way: none of the centre colour at the centre.
        TSquareGradient s;
        // Places count from the boundary (0) to the centre (1). The peak at 0.5 puts red about 10
        // pixels in, and the factor falls back to 0 at the centre, leaving the surround colour
        // there.
        ASSERT_EQ(s.Brush->SetBlendTriangularShape(0.5f), Ok);
        ExpectNear(s.Fill(20, 20), Blue, 16, "centre");
        ExpectNear(s.Fill(10, 20), Red, 16, "half way in");
    }
    {
        // Interpolation colours from the boundary (0) to the centre (1).
        TSquareGradient s;
        // These colours take over from both the centre and the surround colour: the centre, red
        // until now, turns blue, and the boundary turns red.
        ASSERT_EQ(s.Brush->SetInterpolationColors(ThreeColours, Halves, 3), Ok);
        ExpectNear(s.Fill(20, 20), Blue, 16, "centre");
        ExpectNear(s.Fill(10, 20), Green, 16, "half way in");
        ExpectNear(s.Fill(0, 20), Red, 24, "boundary");
    }
    {
        // Moving the boundary moves the gradient; the brush's transform too.
        TSquareGradient s;
        TGPGraphicsPath right;
        right.AddRectangle(TGPRectF{20, 0, 20, 40});
        // The centre follows the new path, from (20, 20) to (30, 20), although no centre point is
        // set here.
        ASSERT_EQ(s.Brush->SetGraphicsPath(&right), Ok);
        TGPRectF bounds;
        ASSERT_EQ(s.Brush->GetRectangle(bounds), Ok);
        EXPECT_EQ(bounds.X, 20);
        TGPGraphicsPath back;
        ASSERT_EQ(s.Brush->GetGraphicsPath(&back), Ok);
        EXPECT_EQ(back.GetPointCount(), 4);
        EXPECT_EQ(s.Fill(10, 20), White); // outside the boundary: nothing
        ExpectNear(s.Fill(30, 20), Red, 8, "new centre");
        // Moves the painted area to columns 0 to 20. The right half still shows the previous fill,
        // so only column 10, white until now, proves the move.
        ASSERT_EQ(s.Brush->TranslateTransform(-20, 0), Ok);
        ExpectNear(s.Fill(10, 20), Red, 8, "translated centre");
    }
}

TEST(GdiPlusPathBlend, QueriesAndTheStatusRule) {
    const TGPPoint triangle[] = {{0, 0}, {20, 0}, {10, 20}};
    TGPPathGradientBrush brush(triangle, 3);
    EXPECT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(brush.GetPointCount(), 3);
    EXPECT_EQ(brush.GetWrapMode(), WrapModeClamp);
    TGPRect rect;
    ASSERT_EQ(brush.GetRectangle(rect), Ok);
    EXPECT_EQ(rect.Width, 20);
    EXPECT_EQ(rect.Height, 20);
    EXPECT_EQ(brush.GetBlendCount(), 1);
    ASSERT_EQ(brush.SetBlendBellShape(0.5f), Ok);
    // The bell is a curve stored as a series of points. Only a lower bound is checked, to leave
    // the number of points open.
    EXPECT_GT(brush.GetBlendCount(), 3);
    ASSERT_EQ(brush.SetGammaCorrection(true), Ok);
    EXPECT_TRUE(brush.GetGammaCorrection());

    EXPECT_EQ(brush.GetGraphicsPath(nullptr), InvalidParameter);
    EXPECT_EQ(brush.SetGraphicsPath(nullptr), InvalidParameter);
    EXPECT_EQ(brush.GetInterpolationColors(nullptr, nullptr, 3), InvalidParameter);
    EXPECT_EQ(brush.SetBlend(ThereAndBack, ThereAndBack, 3), InvalidParameter);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);

    TGPPathGradientBrush empty;
    EXPECT_EQ(empty.GetLastStatus(), Ok);
    // The brush without a native object starts as Ok, but a setter has nothing to act on and is
    // refused.
    EXPECT_EQ(empty.SetFocusScales(0.5f, 0.5f), InvalidParameter);
}

// ---- Matrices from three points, integer vectors, lines from points ----

TEST(GdiPlusMatrix, RectangleOntoThreePoints) {
    // Where the top left, top right and bottom left corners of the rectangle go; the fourth corner
    // follows. Width 10 becomes 20 and height 20 becomes 40, so the matrix doubles and then moves
    // by 5, taking (10, 20) to (25, 45).
    const TGPPointF corners[] = {{5, 5}, {25, 5}, {5, 45}};
    TGPMatrix m(TGPRectF{0, 0, 10, 20}, corners);
    ASSERT_EQ(m.GetLastStatus(), Ok);
    TGPPointF p[] = {{10, 20}, {0, 0}};
    m.TransformPoints(p, 2);
    EXPECT_FLOAT_EQ(p[0].X, 25);
    EXPECT_FLOAT_EQ(p[0].Y, 45);
    EXPECT_FLOAT_EQ(p[1].X, 5);

    const TGPPoint icorners[] = {{0, 0}, {0, 10}, {-10, 0}}; // a quarter turn
    TGPMatrix turn(TGPRect{0, 0, 10, 10}, icorners);
    // A vector is a direction, so only the turning and scaling part of a matrix applies. The x
    // axis is taken onto the y axis here, and (3, 0) becomes (0, 3).
    TGPPoint v[] = {{3, 0}};
    ASSERT_EQ(turn.TransformVectors(v, 1), Ok);
    EXPECT_EQ(v[0].X, 0);
    EXPECT_EQ(v[0].Y, 3);

    // A rectangle without width cannot be stretched onto three points, so no native matrix is made
    // and the constructor's failure is left in the status.
    TGPMatrix flat(TGPRectF{0, 0, 0, 10}, corners);
    EXPECT_EQ(flat.nativeMatrix, nullptr);
    EXPECT_EQ(flat.GetLastStatus(), InvalidParameter);
    // The cast picks the overload for integer points; a bare nullptr does not say which point type
    // is meant.
    EXPECT_EQ(turn.TransformVectors(static_cast<TGPPoint*>(nullptr), 1), InvalidParameter);

    TGPGraphicsPath path;
    ASSERT_EQ(path.AddLine(TGPPoint{1, 2}, TGPPoint{3, 4}), Ok);
    TGPPointF last;
    path.GetLastPoint(last);
    EXPECT_EQ(last.X, 3);
    EXPECT_EQ(last.Y, 4);
}

// ---- Bitmaps from device-independent bitmaps ----

TEST(GdiPlusBitmap, FromBitmapInfoReadsRowsInEitherOrder) {
    // 2 by 2 at 24 bits, bottom-up: the first row in memory is the bottom.
    BITMAPINFO info;
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 24;
    // Rows of such a bitmap are padded to a multiple of four bytes: two pixels of three bytes make
    // 6, so 2 bytes of padding bring the row to 8.
    const Byte rows[] = {0, 0, 255, 0, 255, 0, 0, 0, // bottom: red, green (BGR), padding
                         255, 0, 0, 255, 255, 255, 0, 0};
    // The factory function returns a new object that the caller owns, hence the smart pointer.
    std::unique_ptr<TGPBitmap> bitmap(TGPBitmap::FromBITMAPINFO(&info, rows));
    ASSERT_EQ(bitmap->GetLastStatus(), Ok);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat24bppRGB);
    EXPECT_EQ(At(*bitmap, 0, 1), Red);
    EXPECT_EQ(At(*bitmap, 1, 1), Green);
    EXPECT_EQ(At(*bitmap, 0, 0), Blue);
    EXPECT_EQ(At(*bitmap, 1, 0), White);

    // A negative height means that the first row in memory is the top one. The same bytes now give
    // red at (0, 0), where blue was before.
    info.bmiHeader.biHeight = -2; // top-down
    TGPBitmap topDown(&info, rows);
    EXPECT_EQ(At(topDown, 0, 0), Red);

    // Seven bits per pixel is not a format a bitmap can have. The object is still constructed, but
    // without a native image and with the failure recorded.
    info.bmiHeader.biBitCount = 7;
    TGPBitmap damaged(&info, rows);
    EXPECT_EQ(damaged.nativeImage, nullptr);
    EXPECT_EQ(damaged.GetLastStatus(), InvalidParameter);
    TGPBitmap noRows(&info, nullptr);
    EXPECT_EQ(noRows.GetLastStatus(), InvalidParameter);
}

// ---- Icons ----

TEST(GdiPlusBitmap, IconsKeepTheTransparency) {
    TGPBitmap bitmap(3, 1);
    bitmap.SetPixel(0, 0, 0);          // transparent
    bitmap.SetPixel(1, 0, Red);        // opaque
    bitmap.SetPixel(2, 0, 0x800000FF); // half transparent
    winapi::HICON icon = nullptr;
    // The icon is a handle of its own that the caller has to destroy, which happens near the end
    // of the test.
    ASSERT_EQ(bitmap.GetHICON(icon), Ok);
    ASSERT_NE(icon, nullptr);
    std::unique_ptr<TGPBitmap> back(TGPBitmap::FromHICON(icon));
    ASSERT_EQ(back->GetLastStatus(), Ok);
    EXPECT_EQ(ARGBAlpha(At(*back, 0, 0)), 0);
    EXPECT_EQ(At(*back, 1, 0), Red);
    ExpectNear(At(*back, 2, 0), 0x800000FF, 1, "half transparent");

    // Taken apart into colour and mask bitmaps, and put together again:
    // the mask keeps whether a pixel shows.
    winapi::ICONINFO info;
    ASSERT_TRUE(winapi::GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // In an icon's mask, white marks pixels that let the background through and black marks those
    // that show.
    TGPBitmap mask(info.hbmMask, nullptr), color(info.hbmColor, nullptr);
    EXPECT_EQ(At(mask, 0, 0), White);
    EXPECT_EQ(At(mask, 1, 0), 0xFF000000);
    EXPECT_EQ(At(color, 1, 0), Red);
    // The mask knows only shown or not shown, so the half-transparent pixel comes back as fully
    // opaque blue, unlike in the direct round trip above.
    winapi::HICON rebuilt = winapi::CreateIconIndirect(&info);
    ASSERT_NE(rebuilt, nullptr);
    TGPBitmap fromParts(rebuilt);
    EXPECT_EQ(ARGBAlpha(At(fromParts, 0, 0)), 0);
    EXPECT_EQ(At(fromParts, 1, 0), Red);
    EXPECT_EQ(At(fromParts, 2, 0), Blue);
    // GetIconInfo creates both bitmaps for the caller, who must delete them. CreateIconIndirect
    // made its own copies, so the rebuilt icon does not depend on them.
    winapi::DeleteObject(info.hbmMask);
    winapi::DeleteObject(info.hbmColor);
    EXPECT_TRUE(winapi::DestroyIcon(rebuilt));
    EXPECT_TRUE(winapi::DestroyIcon(icon));

    std::unique_ptr<TGPBitmap> none(TGPBitmap::FromHICON(nullptr));
    EXPECT_EQ(none->nativeImage, nullptr);
    EXPECT_EQ(none->GetLastStatus(), InvalidParameter);
    // Starts from a value that is not null, to show that the failing call resets it. The icon
    // behind the value is already destroyed, so it serves only as a number here.
    winapi::HICON nothing = icon;
    EXPECT_EQ(none->GetHICON(nothing), InvalidParameter);
    EXPECT_EQ(nothing, nullptr);
    winapi::ICONINFO partial;
    EXPECT_EQ(winapi::CreateIconIndirect(&partial), nullptr); // no bitmaps
}

} // namespace
