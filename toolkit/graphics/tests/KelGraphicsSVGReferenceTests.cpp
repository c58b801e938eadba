// Documents of the SVG subset drawn as the reference renderer draws them:
// presentation on the root element, a fill and a stroke each with a
// gradient of its own, a gradient that takes its stops from another and has
// its own transform, clip paths in object units, with the even-odd rule and
// through "use", and a user-space gradient at a large size. Each case
// checks chosen pixels; where rsvg-convert is installed
// (scripts/install-svg-reference.sh) the whole picture is also compared with
// its picture within the tolerance of SVGReferenceCompare.h.

#include "SVGReferenceCompare.h"
#include "kel/KelBitmap.h"
#include "kel/KelGraphicsSVGEngine.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Channels from 0 to 255, unpacked from a 32-bit pixel so that a failure can name the channel that
// is off.
struct TRGBA {
    int R, G, B, A;
};

// Clear is zero in the colour channels too, and all four channels are compared, so a fully
// transparent pixel that kept some red would not pass as Clear.
constexpr TRGBA Clear{0, 0, 0, 0}, Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, Black{0, 0, 0, 255};

// X and Y are pixels of the drawn picture, not units of the view. In the table below the two
// agree, since each case draws a 100 x 100 view at 100 pixels; a case of another size has to scale
// its points.
struct TPoint {
    Integer X, Y;
    TRGBA Expected;
};

// Name becomes both the file name of the reference drawing and the last part of the GoogleTest
// name, so it has to be unique in the table and made of letters, digits and underscores.
struct TReferenceCase {
    const char* Name;
    std::string Svg;
    Integer Size; // drawn Size x Size
    std::vector<TPoint> Points;
};

// Loads the document into a fresh engine, so no style or definition passes from one case to the
// next. Without a bitmap, or with one whose graphic is not a raster, the result is a default
// image, which is why the tests that read pixels check the width first.
TDecodedImage Draw(const std::string& ASvg, Integer ASize) {
    TKelGraphicsSVGImport Engine;
    Engine.LoadFromText(FromUtf8(ASvg));
    TKelBitmap* Picture = Engine.GenerateBitmap(Single(ASize), Single(ASize));
    auto* Raster = Picture ? dynamic_cast<TRasterGraphic*>(Picture->Graphic()) : nullptr;
    return Raster ? Raster->Pixels() : TDecodedImage{};
}

// The reference renderer on the search path, or an empty path.
std::filesystem::path ReferenceRenderer() {
    // getenv returns null when the variable is not set, and a std::string cannot be built from
    // null, so that case becomes an empty list and the loop does not run.
    const char* Path = std::getenv("PATH");
    std::string Rest = Path ? Path : "";
    while (!Rest.empty()) {
        // With "/a:/b" the first round finds the colon at 2, tries /a/rsvg-convert and leaves
        // "/b". The second finds no colon, so substr(0, npos) takes the whole rest.
        const size_t Colon = Rest.find(':');
        const std::filesystem::path Candidate = std::filesystem::path(Rest.substr(0, Colon)) / "rsvg-convert";
        if (std::filesystem::exists(Candidate)) return Candidate;
        // The last entry has to empty Rest explicitly: npos + 1 wraps to 0, and substr(0) would
        // give the same entry again without end.
        Rest = Colon == std::string::npos ? "" : Rest.substr(Colon + 1);
    }
    return {};
}

// The reference renderer's picture of the document at ASize x ASize.
TDecodedImage Reference(const std::filesystem::path& ARenderer, const TReferenceCase& ACase) {
    // The process id keeps two test runs on one machine out of each other's folder.
    const std::filesystem::path Folder =
        std::filesystem::path(testing::TempDir()) / ("svg-reference-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    const std::filesystem::path Svg = Folder / (std::string(ACase.Name) + ".svg");
    const std::filesystem::path Png = Folder / (std::string(ACase.Name) + ".png");
    // The stream is a temporary, destroyed at the semicolon, so the text is flushed and the file
    // closed before the renderer opens it.
    std::ofstream(Svg) << ACase.Svg;
    const std::string Size = std::to_string(ACase.Size);
    // Width and height are both given, so the picture is asked for at the same size as the
    // engine's. The quotes keep a path with spaces together as one shell argument.
    const std::string Command = "'" + ARenderer.string() + "' -w " + Size + " -h " + Size + " '" + Svg.string() +
                                "' -o '" + Png.string() + "'";
    // A nonzero status, from the shell or from the renderer, gives a default image, which the
    // caller recognises by its width.
    if (std::system(Command.c_str()) != 0) return {};
    return svgreference::LoadPNG(FromUtf8(Png.string()));
}

// The parts are joined as adjacent string literals, so each argument has to be a literal, "" where
// there are no attributes. Commas inside the quotes do not split the arguments. The xlink prefix
// is declared for the cases that use xlink:href.
#define DOC(viewBox, attributes, content)                                                                       \
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='" viewBox "' " \
    attributes ">" content "</svg>"

// Two gradients across the 100 x 100 view: red to blue left to right, and
// red to blue top to bottom.
#define ACROSS_AND_DOWN                                                                                          \
    "<linearGradient id='across'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"       \
    "</linearGradient><linearGradient id='down' x2='0' y2='1'><stop offset='0' stop-color='red'/>"             \
    "<stop offset='1' stop-color='blue'/></linearGradient>"

// The expected values take a pixel at its centre. In FillAndStrokeEachTheirGradient the circle's
// box runs from 15 to 85, so column 22 lies at (22.5 - 15) / 70 = 0.107 of the gradient: red 228,
// blue 27, close to the 230 and 25 listed. In OwnScaleWidensTheStroke the line at 181 under
// scale(0.5) is centred on 90.5 and 3 pixels wide, so it fills rows 89 to 91 exactly and leaves 88
// and 92 clear. New points should stay off edges, where anti-aliasing blends the colours.
const TReferenceCase Cases[] = {
    // A user-space gradient follows the shape's own transform, for path data
    // as for a rectangle: both run red to blue over their own width.
    {"UserSpaceGradientOnATransformedPath",
     DOC("0 0 100 100", "",
         "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='50' y2='0'>"
         "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
         "<path d='M0 0 H50 V40 H0 Z' fill='url(#g)' transform='translate(40 5)'/>"
         "<rect width='50' height='40' fill='url(#g)' transform='translate(40 55)'/>"),
     100, {{41, 25, Red}, {89, 25, Blue}, {41, 75, Red}, {89, 75, Blue}}},
    // A shape's own scale scales its stroke: 2 units under scale(2) are 4
    // units of the view, for a path and a polygon as for a rectangle.
    {"OwnScaleWidensTheStroke",
     DOC("0 0 100 100", "",
         "<path d='M10 10 H40' stroke='black' stroke-width='2' transform='scale(2)'/>"
         "<polygon points='5,30 45,30 45,40 5,40' fill='none' stroke='red' stroke-width='2' transform='scale(2)'/>"
         "<path d='M10 181 H40' stroke='blue' stroke-width='6' transform='scale(0.5)'/>"),
     100,
     {{40, 18, Black}, {40, 21, Black}, {40, 17, Clear}, {40, 23, Clear}, {40, 58, Red}, {40, 61, Red},
      {40, 57, Clear}, {40, 63, Clear}, {12, 89, Blue}, {12, 91, Blue}, {12, 88, Clear}, {12, 92, Clear}}},
    {"RootFillIsInherited", DOC("0 0 100 100", "fill='#0000ff'", "<rect width='50' height='100'/>"), 100,
     {{25, 50, Blue}, {75, 50, Clear}}},
    {"RootStyleFillRule",
     DOC("0 0 100 100", "style='fill-rule:evenodd'", "<path d='M0,0 H100 V100 H0 Z M25,25 H75 V75 H25 Z'/>"), 100,
     {{10, 50, Black}, {50, 50, Clear}}},
    {"SelectorListsStyleEveryClass",
     DOC("0 0 100 100", "",
         "<style>.a, .b{fill:red} .c{fill:blue}</style><rect class='a' width='40' height='40'/>"
         "<rect class='b' x='50' width='40' height='40'/><rect class='c' y='50' width='40' height='40'/>"),
     100, {{20, 20, Red}, {70, 20, Red}, {20, 70, Blue}, {70, 70, Clear}}},
    {"InheritedPaints",
     DOC("0 0 100 100", "fill='red' stroke='blue' stroke-width='10'",
         "<rect fill='inherit' stroke='none' width='40' height='40'/>"
         "<g fill='blue'><rect x='50' width='40' height='40' fill='green' style='fill:inherit'/></g>"
         "<rect y='55' fill='none' stroke='inherit' width='30' height='30'/>"),
     100, {{20, 20, Red}, {70, 20, Blue}, {30, 70, Blue}, {15, 70, Clear}}},
    {"RootAttributeFillRule",
     DOC("0 0 100 100", "fill-rule='evenodd' fill='red'", "<path d='M0,0 H100 V100 H0 Z M25,25 H75 V75 H25 Z'/>"),
     100, {{10, 50, Red}, {50, 50, Clear}}},
    {"RootStrokeWithoutFill",
     DOC("0 0 100 100", "fill='none' stroke='blue' stroke-width='10'",
         "<rect x='20' y='20' width='60' height='60'/>"),
     100, {{20, 50, Blue}, {50, 50, Clear}}},
    {"GroupOverridesRoot", DOC("0 0 100 100", "fill='red'", "<g fill='blue'><rect width='100' height='100'/></g>"),
     100, {{50, 50, Blue}}},
    {"FillAndStrokeEachTheirGradient",
     DOC("0 0 100 100", "",
         ACROSS_AND_DOWN "<circle cx='50' cy='50' r='35' fill='url(#across)' stroke='url(#down)' "
                         "stroke-width='12'/>"),
     100,
     // Inside: across, red at the left and blue at the right; the outline:
     // down, red at the top and blue at the bottom.
     {{22, 50, {230, 0, 25, 255}}, {78, 50, {25, 0, 230, 255}}, {50, 14, Red}, {50, 86, Blue}}},
    {"LinkedStopsWithOwnTransform",
     DOC("0 0 100 100", "",
         "<linearGradient id='base'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
         "</linearGradient><linearGradient id='turned' xlink:href='#base' "
         "gradientTransform='rotate(90 0.5 0.5)'/><rect width='100' height='100' fill='url(#turned)'/>"),
     100, {{50, 1, {252, 0, 3, 255}}, {50, 98, {3, 0, 252, 255}}, {1, 50, {128, 0, 127, 255}}}},
    {"LinkedStopsWithOwnUserSpace",
     DOC("0 0 100 100", "",
         "<linearGradient id='base' x2='0' y2='1'><stop offset='0' stop-color='red'/>"
         "<stop offset='1' stop-color='blue'/></linearGradient><linearGradient id='own' href='#base' "
         "gradientUnits='userSpaceOnUse' x1='20' y1='0' x2='80' y2='0' gradientTransform='translate(10 0)'/>"
         "<rect width='100' height='100' fill='url(#own)'/>"),
     100, {{20, 50, Red}, {95, 50, Blue}, {60, 10, {128, 0, 127, 255}}}},
    {"RadialTakingLinearStopsWithOwnTransform",
     DOC("0 0 100 100", "",
         "<defs><linearGradient id='stops'><stop offset='0' stop-color='red'/><stop offset='1' "
         "stop-color='blue'/></linearGradient><radialGradient id='ring' xlink:href='#stops' cx='0' cy='0' r='40' "
         "gradientUnits='userSpaceOnUse' gradientTransform='translate(50 50)'/></defs>"
         "<rect width='100' height='100' fill='url(#ring)'/>"),
     100, {{50, 50, Red}, {5, 5, Blue}, {70, 50, {128, 0, 127, 255}}}},
    {"ClipInObjectUnitsUnderATransform",
     DOC("0 0 100 100", "",
         "<clipPath id='c' clipPathUnits='objectBoundingBox'><rect width='0.5' height='1'/></clipPath>"
         "<g transform='translate(20 10)'><rect width='60' height='80' transform='scale(1 1)' fill='red' "
         "clip-path='url(#c)'/></g>"),
     100, {{30, 50, Red}, {60, 50, Clear}, {30, 5, Clear}}},
    {"ClipInObjectUnitsOfAPath",
     DOC("0 0 100 100", "",
         "<clipPath id='c' clipPathUnits='objectBoundingBox'><circle cx='0.5' cy='0.5' r='0.5'/></clipPath>"
         "<path d='M10,30 H90 V70 H10 Z' transform='rotate(90 50 50)' fill='blue' clip-path='url(#c)'/>"),
     100, {{50, 50, Blue}, {50, 15, Blue}, {33, 15, Clear}}},
    {"ClipRuleEvenOdd",
     DOC("0 0 100 100", "",
         "<clipPath id='c'><path clip-rule='evenodd' d='M0,0 H100 V100 H0 Z M25,25 H75 V75 H25 Z'/></clipPath>"
         "<rect width='100' height='100' fill='red' clip-path='url(#c)'/>"),
     100, {{10, 10, Red}, {50, 50, Clear}}},
    {"ClipRuleInheritedFromTheClipPath",
     DOC("0 0 100 100", "",
         "<clipPath id='c' clip-rule='evenodd'><path d='M0,0 H100 V100 H0 Z M25,25 H75 V75 H25 Z'/></clipPath>"
         "<rect width='100' height='100' fill='red' clip-path='url(#c)'/>"),
     100, {{10, 10, Red}, {50, 50, Clear}}},
    {"ClipThroughUse",
     DOC("0 0 100 100", "",
         "<defs><path id='half' d='M0,0 H50 V100 H0 Z'/></defs><clipPath id='c'>"
         "<use xlink:href='#half' x='10'/></clipPath>"
         "<rect width='100' height='100' fill='red' clip-path='url(#c)'/>"),
     100, {{30, 50, Red}, {5, 50, Clear}, {80, 50, Clear}}},
    // visibility: a hidden element draws nothing, its children inherit it
    // and may be visible again; "collapse" hides too, a value it cannot take
    // is ignored; "display: none" hides the children whatever they say.
    {"HiddenShapesAndVisibleChildren",
     DOC("0 0 100 100", "",
         "<rect width='50' height='50' fill='red' visibility='hidden'/>"
         "<circle cx='75' cy='25' r='20' fill='red' style='visibility:collapse'/>"
         "<g visibility='hidden' fill='red'><rect y='50' width='25' height='25'/>"
         "<rect x='25' y='50' width='25' height='25' visibility='foo'/>"
         "<rect x='50' y='50' width='25' height='25' fill='blue' visibility='visible'/>"
         "<g visibility='visible'><rect x='75' y='50' width='25' height='25' fill='blue'/></g></g>"
         "<g display='none'><rect y='75' width='50' height='25' fill='red' visibility='visible'/></g>"
         "<svg x='50' y='75' width='50' height='25' visibility='hidden'><rect width='50' height='25' "
         "fill='red'/></svg>"),
     100,
     {{25, 25, Clear},
      {75, 25, Clear},
      {12, 62, Clear},
      {37, 62, Clear},
      {62, 62, Blue},
      {87, 62, Blue},
      {25, 87, Clear},
      {75, 87, Clear}}},
    {"HiddenUseHidesWhatItShows",
     DOC("0 0 100 100", "",
         "<defs><rect id='r' width='50' height='50' fill='red'/>"
         "<rect id='v' width='50' height='50' fill='blue' visibility='visible'/></defs>"
         "<use xlink:href='#r' visibility='hidden'/><use x='50' xlink:href='#v' visibility='hidden'/>"
         "<g visibility='hidden'><use y='50' xlink:href='#r' visibility='visible'/></g>"),
     100,
     {{25, 25, Clear}, {75, 25, Blue}, {25, 75, Red}}},
    {"HiddenClipShapeAddsNothing",
     DOC("0 0 100 100", "",
         "<clipPath id='c'><rect width='50' height='50' visibility='hidden'/><rect x='50' width='50' "
         "height='50'/></clipPath><clipPath id='h' visibility='hidden'><rect width='100' height='100'/>"
         "<rect width='50' height='100' visibility='visible'/></clipPath>"
         "<rect width='100' height='50' fill='red' clip-path='url(#c)'/>"
         "<rect y='50' width='100' height='50' fill='blue' clip-path='url(#h)'/>"),
     100,
     {{25, 25, Clear}, {75, 25, Red}, {25, 75, Blue}, {75, 75, Clear}}},
};

// The fixture holds no state: each table entry runs once through each of the two tests below, and
// each test draws the document anew.
class KelGraphicsSVGReference : public ::testing::TestWithParam<TReferenceCase> {};

TEST_P(KelGraphicsSVGReference, DrawsTheChosenPixels) {
    const TReferenceCase& Case = GetParam();
    const TDecodedImage Image = Draw(Case.Svg, Case.Size);
    // Stops the test when Draw came back without a picture, before the loop reads pixels that are
    // not there.
    ASSERT_EQ(Image.Width, Case.Size);
    for (const TPoint& P : Case.Points) {
        const std::uint32_t C = Image.Pixel(P.X, P.Y);
        // The packed pixel has alpha in the top byte, then red, green and blue: 0xFFFF0000 is
        // opaque red. The value is unsigned, so shifting right by 24 leaves alpha alone without a
        // mask.
        const TRGBA Got{int((C >> 16) & 0xFF), int((C >> 8) & 0xFF), int(C & 0xFF), int(C >> 24)};
        const std::string At = " at " + std::to_string(P.X) + "," + std::to_string(P.Y);
        // The 12 levels leave room for points just inside a gradient's end. Column 41 of
        // UserSpaceGradientOnATransformedPath is 1.5 units into a 50-unit blend, so about 247 red
        // and 8 blue still pass as Red.
        EXPECT_NEAR(Got.R, P.Expected.R, 12) << "red" << At;
        EXPECT_NEAR(Got.G, P.Expected.G, 12) << "green" << At;
        EXPECT_NEAR(Got.B, P.Expected.B, 12) << "blue" << At;
        EXPECT_NEAR(Got.A, P.Expected.A, 12) << "alpha" << At;
    }
}

TEST_P(KelGraphicsSVGReference, MatchesTheReferenceRenderer) {
    const std::filesystem::path Renderer = ReferenceRenderer();
    if (Renderer.empty()) GTEST_SKIP() << "rsvg-convert is not installed (scripts/install-svg-reference.sh)";
    const TReferenceCase& Case = GetParam();
    const TDecodedImage Expected = Reference(Renderer, Case);
    // Reference gives a default image when the command fails. Stopping here reports that as a
    // failure of the renderer and not as a difference in the drawing.
    ASSERT_EQ(Expected.Width, Case.Size) << "rsvg-convert drew nothing";
    const svgreference::TComparison Result = svgreference::Compare(Draw(Case.Svg, Case.Size), Expected);
    EXPECT_TRUE(Result.WithinTolerance()) << Result.DifferingShare << " of the pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Subset, KelGraphicsSVGReference, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TReferenceCase>& AInfo) {
                             // Replaces the default index, so a test reads
                             // Subset/KelGraphicsSVGReference.DrawsTheChosenPixels/ClipThroughUse
                             // and can be picked by name with --gtest_filter.
                             return std::string(AInfo.param.Name);
                         });

// A gradient in user space over an 800-unit view, drawn 2048 pixels wide:
// every pixel is painted, red up to x 200, blue from x 600, blended between.
TEST(KelGraphicsSVGReferenceLarge, UserSpaceGradientPaintsAt2048Pixels) {
    const std::string Svg =
        DOC("0 0 800 800", "",
            "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='200' y1='400' x2='600' y2='400'>"
            "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
            "<rect width='800' height='800' fill='url(#g)'/>");
    constexpr Integer Size = 2048;
    const TDecodedImage Image = Draw(Svg, Size);
    ASSERT_EQ(Image.Width, Size);
    // Mismatches are counted and checked once after the loops; an expectation inside them could
    // print hundreds of thousands of failures.
    Integer Unpainted = 0, Wrong = 0;
    std::string First;
    // The gradient runs along x only, so rows should be alike and every seventh is enough: 293
    // rows of 2048 pixels each. Every column is read, since a gap could be one pixel wide.
    for (Integer Y = 0; Y < Size; Y += 7)
        for (Integer X = 0; X < Size; ++X) {
            const std::uint32_t C = Image.Pixel(X, Y);
            if ((C >> 24) != 255) {
                ++Unpainted;
                continue;
            }
            // Takes the pixel's centre back to view units and then to its place between x 200 and
            // 600. Column 768 gives 768.5 * 800 / 2048 = 300.2, so T is 0.25, and red should be
            // near 191 and blue near 64. The clamp stands for the plain colour beyond both ends.
            const double T = std::clamp(((X + 0.5) * 800.0 / Size - 200) / 400, 0.0, 1.0);
            const int R = int((C >> 16) & 0xFF), B = int(C & 0xFF);
            // The differences are taken in double, so nothing is rounded before the comparison
            // with 4. The bound can be tighter than the 12 above because T is worked out for the
            // very pixel.
            if (std::abs(R - 255 * (1 - T)) > 4 || std::abs(B - 255 * T) > 4) {
                // The post-increment yields zero only for the first mismatch, so First keeps the
                // topmost one, leftmost in its row.
                if (Wrong++ == 0) First = std::to_string(X) + "," + std::to_string(Y);
            }
        }
    EXPECT_EQ(Unpainted, 0);
    EXPECT_EQ(Wrong, 0) << "first at " << First;
}

} // namespace
