// Hatch and texture brushes: their patterns and their wrapper classes.

#include "graphics/GdiPlusBrush.h"
#include "graphics/GdiPlusImage.h"

#include "GdiPlusNative.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

using detail::GpBrush;

namespace {

using TRows = std::array<std::string, 8>;

// Builds each row by appending, so the order of the inner loop makes character x of row y the
// answer of rule(x, y). The rules are lambdas without captures, which is what lets them convert to
// a plain function pointer.
TRows FromRule(bool (*rule)(int x, int y)) {
    TRows rows;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rows[std::size_t(y)] += rule(x, y) ? '#' : '.';
    return rows;
}

// The share of set pixels of the percentage styles comes from an ordered
// dither, so each denser pattern contains the lighter ones.
TRows Percent(int percent) {
    // Holds each value from 0 to 63 exactly once, so a threshold of t sets exactly t of the 64
    // pixels. A repeated or missing value would break that count.
    static const int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
                                     {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                     {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                     {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
    // Turns a percentage into a pixel count out of 64, rounded to nearest: 5 gives 3.2 and so 3
    // pixels, 25 gives 16, 90 gives 57.6 and so 58.
    const int threshold = int(std::lround(percent * 64 / 100.0));
    TRows rows;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rows[std::size_t(y)] += bayer[y][x] < threshold ? '#' : '.';
    return rows;
}

// Fills the table by enumerator, not by position in this function. Each style needs eight rows of
// eight characters, because HatchPattern reads indexes 0 to 7 of both without a check; an entry
// left out would be eight empty strings.
std::array<TRows, HatchStyleTotal> MakePatterns() {
    std::array<TRows, HatchStyleTotal> p;
    p[HatchStyleHorizontal] = FromRule([](int, int y) { return y == 0; });
    p[HatchStyleVertical] = FromRule([](int x, int) { return x == 0; });
    p[HatchStyleForwardDiagonal] = FromRule([](int x, int y) { return x == y; });
    p[HatchStyleBackwardDiagonal] = FromRule([](int x, int y) { return x + y == 7; });
    p[HatchStyleCross] = FromRule([](int x, int y) { return x == 0 || y == 0; });
    p[HatchStyleDiagonalCross] = FromRule([](int x, int y) { return x == y || x + y == 7; });
    // The percentages must stand in the order of the percentage enumerators, which the loop takes
    // to be twelve consecutive values from HatchStyle05Percent on.
    const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int i = 0; i < 12; ++i)
        p[std::size_t(HatchStyle05Percent + i)] = Percent(percents[i]);
    // x - y goes down to -7, and % keeps the sign of its left operand in C++. Adding 8 keeps the
    // operand positive and, as a multiple of both 4 and 8, doesn't change the remainder. It
    // matters for the "<" rules below: at x = 0, y = 3 the sum is 5 and the remainder 1, while -3
    // % 4 would be -3 and pass any such test.
    p[HatchStyleLightDownwardDiagonal] = FromRule([](int x, int y) { return (x - y + 8) % 4 == 0; });
    p[HatchStyleLightUpwardDiagonal] = FromRule([](int x, int y) { return (x + y) % 4 == 3; });
    p[HatchStyleDarkDownwardDiagonal] = FromRule([](int x, int y) { return (x - y + 8) % 4 < 2; });
    p[HatchStyleDarkUpwardDiagonal] = FromRule([](int x, int y) { return (x + y) % 4 >= 2; });
    // Three of every eight pixels along a row are set. The period equals the tile size, so the
    // band runs on unbroken into the neighbouring tiles.
    p[HatchStyleWideDownwardDiagonal] = FromRule([](int x, int y) { return (x - y + 8) % 8 < 3; });
    p[HatchStyleWideUpwardDiagonal] = FromRule([](int x, int y) { return (x + y) % 8 >= 5; });
    p[HatchStyleLightVertical] = FromRule([](int x, int) { return x % 4 == 0; });
    p[HatchStyleLightHorizontal] = FromRule([](int, int y) { return y % 4 == 0; });
    p[HatchStyleNarrowVertical] = FromRule([](int x, int) { return x % 2 == 0; });
    p[HatchStyleNarrowHorizontal] = FromRule([](int, int y) { return y % 2 == 0; });
    p[HatchStyleDarkVertical] = FromRule([](int x, int) { return x % 4 < 2; });
    p[HatchStyleDarkHorizontal] = FromRule([](int, int y) { return y % 4 < 2; });
    // Limiting y to 2 through 5 cuts the diagonals into dashes four pixels long: one runs from (0,
    // 2) to (3, 5), the other from (4, 2) to (7, 5).
    p[HatchStyleDashedDownwardDiagonal] =
        FromRule([](int x, int y) { return y >= 2 && y <= 5 && (x - y + 8) % 4 == 2; });
    p[HatchStyleDashedUpwardDiagonal] =
        FromRule([](int x, int y) { return y >= 2 && y <= 5 && (x + y) % 4 == 1; });
    // The second dash sits four rows down and four pixels across, so repeated tiles show staggered
    // dashes instead of aligned ones.
    p[HatchStyleDashedHorizontal] =
        FromRule([](int x, int y) { return (y == 0 && x < 4) || (y == 4 && x >= 4); });
    p[HatchStyleDashedVertical] = FromRule([](int x, int y) { return (x == 0 && y < 4) || (x == 4 && y >= 4); });
    // Written out by hand because no simple rule yields it: each row and each column has exactly
    // one set pixel, which spreads the dots without visible lines.
    p[HatchStyleSmallConfetti] = {"#.......", "....#...", "..#.....", ".......#",
                                  "...#....", "......#.", ".#......", ".....#.."};
    p[HatchStyleLargeConfetti] = {"##....#.", "##..##..", "....##..", ".##....#",
                                  ".##..#..", "......##", "#..#..##", "...#...."};
    p[HatchStyleZigZag] = {"#......#", ".#....#.", "..#..#..", "...##...",
                           "#......#", ".#....#.", "..#..#..", "...##..."};
    p[HatchStyleWave] = {"........", "...##...", "..#..#..", "##....##",
                         "........", "........", "........", "........"};
    p[HatchStyleDiagonalBrick] = {".......#", "......#.", ".....#..", "....#...",
                                  "...##...", "..#..#..", ".#....#.", "#......#"};
    // Rows 0 and 4 are the long joints. The upright joint is at column 0 in the upper course and
    // at column 4 in the lower one, which offsets the bricks by half a length.
    p[HatchStyleHorizontalBrick] = {"########", "#.......", "#.......", "#.......",
                                    "########", "....#...", "....#...", "....#..."};
    p[HatchStyleWeave] = {"#...#...", ".#.#.#..", "..#...#.", ".#.#...#",
                          "#...#...", "...#.#.#", "..#...#.", ".#...#.#"};
    p[HatchStylePlaid] = {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                          "####....", "####....", "####....", "####...."};
    p[HatchStyleDivot] = {"........", "...#....", "....#...", "...#....",
                          "........", "#.......", ".......#", "#......."};
    p[HatchStyleDottedGrid] = {"#.#.#.#.", "........", "#.......", "........",
                               "#.......", "........", "#.......", "........"};
    p[HatchStyleDottedDiamond] = {"#.......", "........", "..#...#.", "........",
                                  "....#...", "........", "..#...#.", "........"};
    p[HatchStyleShingle] = {"......##", "#....#..", ".#..#...", "..##....",
                            "....#...", ".....#..", "......#.", ".......#"};
    p[HatchStyleTrellis] = {"####....", ".##..##.", "....####", ".##..##.",
                            "####....", ".##..##.", "....####", ".##..##."};
    p[HatchStyleSphere] = {"..####..", ".#....#.", "#......#", "#.##...#",
                           "#.##...#", "#......#", ".#....#.", "..####.."};
    p[HatchStyleSmallGrid] = FromRule([](int x, int y) { return x % 4 == 0 || y % 4 == 0; });
    // Integer division groups the pixels into 2 by 2 blocks, and the parity of the block sum
    // alternates them: (1, 1) gives 0 and is set, (2, 0) gives 1 and is not.
    p[HatchStyleSmallCheckerBoard] = FromRule([](int x, int y) { return (x / 2 + y / 2) % 2 == 0; });
    p[HatchStyleLargeCheckerBoard] = FromRule([](int x, int y) { return (x / 4 + y / 4) % 2 == 0; });
    // The second diagonal is x + y == 8 wrapped into the tile, so y = 0 gives x = 0 and y = 1
    // gives x = 7. Both lines therefore share the pixels (0, 0) and (4, 4), unlike the diagonal
    // cross above, whose lines pass each other without a common pixel.
    p[HatchStyleOutlinedDiamond] = FromRule([](int x, int y) { return x == y || x == (8 - y) % 8; });
    // The blank last row and last column leave a gap of one pixel between the diamonds of
    // neighbouring tiles.
    p[HatchStyleSolidDiamond] = {"...#....", "..###...", ".#####..", "#######.",
                                 ".#####..", "..###...", "...#....", "........"};
    return p;
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The style is used as an index unchecked; the range test in the TGPHatchBrush
// constructor is what keeps it within the table.
const TRows& HatchRows(HatchStyle style) {
    static const std::array<TRows, HatchStyleTotal> patterns = MakePatterns();
    return patterns[std::size_t(style)];
}

// Cairo's ARGB32 format expects colour channels already multiplied by alpha, in one native-endian
// 32-bit word. Adding 127 before the division rounds to nearest: a channel of 3 at alpha 128 gives
// 511 / 255 = 2, where plain division would give 1. Alpha 255 leaves the channels unchanged and
// alpha 0 clears them.
std::uint32_t Premultiplied(ARGB c) {
    const unsigned a = ARGBAlpha(c);
    auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
    return (a << 24) | (pre(ARGBRed(c)) << 16) | (pre(ARGBGreen(c)) << 8) | pre(ARGBBlue(c));
}

// A copy of the surface mirrored across its right (flipX) and bottom
// (flipY) edges, so a plain repeat of it flips every other tile.
cairo_surface_t* MirroredTile(cairo_surface_t* source, bool flipX, bool flipY) {
    const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    // A flipped axis doubles the size, because the tile then holds the source and its mirror image
    // side by side.
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, flipX ? 2 * w : w, flipY ? 2 * h : h);
    cairo_t* cr = cairo_create(tile);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int i = 0; i < (flipX ? 2 : 1); ++i)
        for (int j = 0; j < (flipY ? 2 : 1); ++j) {
            // Each copy needs to start from the identity matrix; without the save and restore the
            // translation and scale of one copy would carry over into the next.
            cairo_save(cr);
            // The mirrored copy is moved by twice the size and then scaled by -1, so source
            // position x lands at 2 * w - x. With w = 3 the columns of the tile read 0 1 2 2 1 0.
            cairo_translate(cr, i ? 2.0 * w : 0, j ? 2.0 * h : 0);
            cairo_scale(cr, i ? -1 : 1, j ? -1 : 1);
            cairo_set_source_surface(cr, source, 0, 0);
            // The filter belongs to the source pattern, which the call before has just created, so
            // it has to be set anew for each copy. Nearest keeps the pixels exact, with no
            // blending at the edges.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    cairo_destroy(cr);
    return tile;
}

} // namespace

namespace detail {

// Paints the 8 by 8 pattern in the two brush colours and returns it as a repeating cairo pattern,
// which the caller owns and must destroy. The brush itself is only read.
cairo_pattern_t* HatchPattern(const GpBrush& brush, cairo_t* cr, TGPPoint origin) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    // Cairo requires a flush before the pixels are touched directly and mark_dirty afterwards;
    // without the latter it may go on using what it knew of the surface before the writes.
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    const TRows& rows = HatchRows(brush.Hatch);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                Premultiplied(rows[std::size_t(y)][std::size_t(x)] == '#' ? brush.Fore : brush.Back);
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the surface, so dropping this one leaves the pattern
    // as the sole owner.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // Pattern space is device pixels counted from the rendering origin.
    cairo_matrix_t userToPattern;
    // A pattern matrix leads from user space to pattern space. Using the current transformation
    // for it gives device pixels, so a scaled or rotated drawing keeps its hatch at the same size
    // and angle. The pattern fits only the transformation in force now. With no context, user
    // units count as pixels.
    if (cr)
        cairo_get_matrix(cr, &userToPattern);
    else
        cairo_matrix_init_identity(&userToPattern);
    cairo_matrix_t shift;
    // The negative shift puts pattern pixel (0, 0) at the origin: with origin.X = 3, device column
    // 3 shows column 0 of the tile.
    cairo_matrix_init_translate(&shift, -origin.X, -origin.Y);
    userToPattern = Then(userToPattern, shift);
    cairo_pattern_set_matrix(pattern, &userToPattern);
    return pattern;
}

// Turns the brush's surface, wrap mode and transformation into a cairo pattern that the caller
// must destroy. The context is used only to find the drawn area and may be null, which skips the
// shift by whole tiles.
cairo_pattern_t* TexturePattern(const GpBrush& brush, cairo_t* cr) {
    cairo_surface_t* source = brush.Texture.get();
    // Stays null unless a mirrored copy is made. That is how the code below tells a surface it
    // must release from the one that belongs to the brush.
    cairo_surface_t* tile = nullptr;
    cairo_extend_t extend = CAIRO_EXTEND_REPEAT;
    switch (brush.Wrap) {
    case WrapModeTileFlipX:
        tile = MirroredTile(source, true, false);
        break;
    case WrapModeTileFlipY:
        tile = MirroredTile(source, false, true);
        break;
    case WrapModeTileFlipXY:
        tile = MirroredTile(source, true, true);
        break;
    case WrapModeClamp:
        // Clamp draws the image once and leaves everything outside it transparent; the edge pixels
        // are not stretched outwards.
        extend = CAIRO_EXTEND_NONE;
        break;
    default:
        break;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile ? tile : source);
    if (tile) cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, extend);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t userToBrush = brush.Transform;
    // The brush transformation leads from texture to user space, while cairo wants the opposite
    // direction, hence the inverse. A matrix without an inverse, such as one scaled by 0, is
    // replaced by the identity.
    if (cairo_matrix_invert(&userToBrush) != CAIRO_STATUS_SUCCESS) cairo_matrix_init_identity(&userToBrush);
    // Far from its origin the tiling would leave pixman's 16.16 range: the
    // pattern moves by whole tiles to the drawn area, which shows the same.
    cairo_surface_t* shown = nullptr;
    // The size is read from the surface in the pattern, not from the brush, because a mirrored
    // tile is twice as large. Shifting by the size of the original could swap the flipped and
    // unflipped copies.
    cairo_pattern_get_surface(pattern, &shown);
    const int width = shown ? cairo_image_surface_get_width(shown) : 0;
    const int height = shown ? cairo_image_surface_get_height(shown) : 0;
    // Only a repeating pattern looks the same after a shift by whole tiles; with clamp the single
    // image would move. The size test also keeps zero out of the divisions below.
    if (cr && extend == CAIRO_EXTEND_REPEAT && width > 0 && height > 0) {
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        cairo_matrix_transform_point(&userToBrush, &cx, &cy);
        // An infinite or NaN centre would spread into the matrix through floor, so the shift is
        // skipped then.
        if (std::isfinite(cx) && std::isfinite(cy)) {
            // x0 and y0 are added last in the matrix, so the shift is in pattern pixels whatever
            // the rotation or scale. With a width of 100, a centre at 100250 is moved by 100200 to
            // 50; one at -30 has a floor of -1 and moves to 70. The centre thus ends up inside the
            // first tile.
            userToBrush.x0 -= width * std::floor(cx / width);
            userToBrush.y0 -= height * std::floor(cy / height);
        }
    }
    cairo_pattern_set_matrix(pattern, &userToBrush);
    return pattern;
}

} // namespace detail

// ---- TGPHatchBrush ----

TGPHatchBrush::TGPHatchBrush() : TGPBrush(nullptr, Ok) {}

TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor) {
    // The style later serves as an unchecked table index in HatchRows, so a value out of range is
    // refused before a native brush is made.
    if (hatchStyle < HatchStyleMin || hatchStyle > HatchStyleMax) {
        lastResult = InvalidParameter;
        return;
    }
    nativeBrush = new GpBrush;
    nativeBrush->Type = BrushTypeHatchFill;
    nativeBrush->Hatch = hatchStyle;
    nativeBrush->Fore = foreColor;
    nativeBrush->Back = backColor;
    lastResult = Ok;
}

HatchStyle TGPHatchBrush::GetHatchStyle() {
    // The comma operator records the error and then yields the fallback. The returned style alone
    // can't show a failure, since horizontal is a valid style too; the status has to be asked for.
    if (!nativeBrush) return SetStatus(InvalidParameter), HatchStyleHorizontal;
    return nativeBrush->Hatch;
}

// On failure the caller's colour is left as it was.
Status TGPHatchBrush::GetForegroundColor(ARGB& color) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    color = nativeBrush->Fore;
    return Ok;
}

Status TGPHatchBrush::GetBackgroundColor(ARGB& color) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    color = nativeBrush->Back;
    return Ok;
}

// ---- TGPTextureBrush ----

TGPTextureBrush::TGPTextureBrush() : TGPBrush(nullptr, Ok) {}

namespace {

// The part of the image (whole pixels) as a surface of its own; null for a
// part outside the image.
cairo_surface_t* ImagePart(TGPImage* image, const TGPRectF* part, const TGPImageAttributes* attributes) {
    if (!image || !image->nativeImage) return nullptr;
    cairo_surface_t* surface = image->nativeImage->Surface();
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int x = 0, y = 0, pw = w, ph = h;
    if (part) {
        // Position and size are rounded separately, halves away from zero, so 0.5 becomes 1 and a
        // width of 2.4 becomes 2.
        x = int(std::lround(part->X)), y = int(std::lround(part->Y));
        pw = int(std::lround(part->Width)), ph = int(std::lround(part->Height));
        // A part that sticks out is refused as a whole, not cut to fit: x = 60 with a width of 50
        // fails on an image 100 wide. A width or height that rounds to 0 fails as well.
        if (x < 0 || y < 0 || pw <= 0 || ph <= 0 || x + pw > w || y + ph > h) return nullptr;
    }
    // The brush gets pixels of its own, so later drawing into the image doesn't show in the brush.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset moves the top left corner of the part to (0, 0) of the copy; the rest
    // falls outside and is dropped.
    cairo_set_source_surface(cr, surface, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (attributes && attributes->nativeImageAttr) {
        // The adjustment yields a surface of its own, which takes the place of the unadjusted
        // copy; that one is released here so that the caller has a single surface to own.
        cairo_surface_t* adjusted = detail::AdjustImage(copy, *attributes->nativeImageAttr, ColorAdjustTypeBitmap);
        cairo_surface_destroy(copy);
        copy = adjusted;
    }
    return copy;
}

// Takes over the caller's reference to the surface: the deleter given to Texture releases it, so
// the caller must not destroy it as well.
GpBrush* NewTexture(cairo_surface_t* surface, WrapMode wrapMode) {
    auto* brush = new GpBrush;
    brush->Type = BrushTypeTextureFill;
    brush->Wrap = wrapMode;
    brush->Texture.reset(surface, cairo_surface_destroy);
    return brush;
}

} // namespace

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode) {
    cairo_surface_t* surface = ImagePart(image, nullptr, nullptr);
    if (!surface) {
        lastResult = InvalidParameter;
        return;
    }
    nativeBrush = NewTexture(surface, wrapMode);
    lastResult = Ok;
}

// Here dstRect selects the part of the image to use as the tile, in image pixels; it doesn't place
// or scale the texture.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRectF& dstRect) {
    cairo_surface_t* surface = ImagePart(image, &dstRect, nullptr);
    if (!surface) {
        lastResult = InvalidParameter;
        return;
    }
    nativeBrush = NewTexture(surface, wrapMode);
    lastResult = Ok;
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRectF& dstRect, const TGPImageAttributes* attributes) {
    cairo_surface_t* surface = ImagePart(image, &dstRect, attributes);
    if (!surface) {
        lastResult = InvalidParameter;
        return;
    }
    // Without native attributes the texture simply tiles; otherwise the wrap mode comes from them,
    // along with the colour adjustment done in ImagePart.
    WrapMode wrap = WrapModeTile;
    if (attributes && attributes->nativeImageAttr) wrap = attributes->nativeImageAttr->Wrap;
    nativeBrush = NewTexture(surface, wrap);
    lastResult = Ok;
}

// The integer overloads convert to a floating-point rectangle and delegate, so the bounds test and
// error handling stay in one place.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRect& r, const TGPImageAttributes* attributes)
    : TGPTextureBrush(image, TGPRectF{Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height)}, attributes) {}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRect& r)
    : TGPTextureBrush(image, wrapMode, TGPRectF{Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height)}) {}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, Single x, Single y, Single w, Single h)
    : TGPTextureBrush(image, wrapMode, TGPRectF{x, y, w, h}) {}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, Integer x, Integer y, Integer w, Integer h)
    : TGPTextureBrush(image, wrapMode, TGPRectF{Single(x), Single(y), Single(w), Single(h)}) {}

Status TGPTextureBrush::SetTransform(const TGPMatrix* matrix) {
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    // Copies the matrix values, so changing the matrix object afterwards doesn't affect the brush.
    nativeBrush->Transform = matrix->nativeMatrix->Value;
    return Ok;
}

Status TGPTextureBrush::GetTransform(TGPMatrix* matrix) {
    // The caller's matrix must already have a native matrix, because the result is written into
    // that one.
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    matrix->nativeMatrix->Value = nativeBrush->Transform;
    return Ok;
}

Status TGPTextureBrush::ResetTransform() {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    cairo_matrix_init_identity(&nativeBrush->Transform);
    return Ok;
}

// Like the translate, scale and rotate methods below, this changes the stored transformation in
// place and leaves it to Combine to apply the order. TexturePattern reads the result when it
// builds a pattern.
Status TGPTextureBrush::MultiplyTransform(const TGPMatrix* matrix, MatrixOrder order) {
    if (!nativeBrush || !matrix || !matrix->nativeMatrix) return SetStatus(InvalidParameter);
    detail::Combine(nativeBrush->Transform, matrix->nativeMatrix->Value, order);
    return Ok;
}

Status TGPTextureBrush::TranslateTransform(Single dx, Single dy, MatrixOrder order) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    detail::Combine(nativeBrush->Transform, m, order);
    return Ok;
}

// A factor of 0 is accepted here, but the matrix then has no inverse and TexturePattern draws with
// the identity instead.
Status TGPTextureBrush::ScaleTransform(Single sx, Single sy, MatrixOrder order) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    detail::Combine(nativeBrush->Transform, m, order);
    return Ok;
}

Status TGPTextureBrush::RotateTransform(Single angle, MatrixOrder order) {
    if (!nativeBrush) return SetStatus(InvalidParameter);
    cairo_matrix_t m;
    // The angle comes in degrees and cairo takes radians: 90 becomes pi / 2.
    cairo_matrix_init_rotate(&m, angle * std::numbers::pi / 180.0);
    detail::Combine(nativeBrush->Transform, m, order);
    return Ok;
}

Status TGPTextureBrush::SetWrapMode(WrapMode wrapMode) {
    // The range test relies on WrapModeTile being the lowest and WrapModeClamp the highest of the
    // wrap modes.
    if (!nativeBrush || wrapMode < WrapModeTile || wrapMode > WrapModeClamp) return SetStatus(InvalidParameter);
    nativeBrush->Wrap = wrapMode;
    return Ok;
}

WrapMode TGPTextureBrush::GetWrapMode() {
    if (!nativeBrush) return SetStatus(InvalidParameter), WrapModeTile;
    return nativeBrush->Wrap;
}

// The image is made from the brush's own surface, so it shows the selected part with its colour
// adjustment, not the whole image the brush was created from.
TGPImage* TGPTextureBrush::GetImage() {
    if (!nativeBrush || !nativeBrush->Texture) return SetStatus(InvalidParameter), nullptr;
    return detail::ImageOfSurface(nativeBrush->Texture.get());
}
