// Pixel tests of the SVG engine's drawing on small raster pictures, the
// comparison of a committed sample of Adwaita icons with the reference
// renderer's pictures, and the SVG picture classes.

#include "SVGReferenceCompare.h"
#include "graphics/ImageCodecs.h"
#include "kel/KelBitmap.h"
#include "kel/KelGraphicsSVGEngine.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "rtl/TypeInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <span>
#include <string>

namespace {

// Colours pass from At to ExpectColor and the tests as signed ints from 0 to 255, so a difference
// such as T.R - R.R can go below zero and still be held against a tolerance. The member order is
// what initialisers like {255, 0, 0, 255} rely on.
struct TRGBA {
    int R, G, B, A;
};

// Unpacks a pixel held as alpha, red, green, blue from the top byte down: 0x800000FF becomes {0,
// 0, 255, 128}. The colour is not divided or multiplied by alpha here, so expected values are
// written with the full colour beside the alpha, as {0, 0, 255, 128} for half-opaque blue.
TRGBA At(const TDecodedImage& AImage, Integer AX, Integer AY) {
    const std::uint32_t P = AImage.Pixel(AX, AY);
    return {int((P >> 16) & 0xFF), int((P >> 8) & 0xFF), int(P & 0xFF), int(P >> 24)};
}

// The document drawn into a AWidth x AHeight picture.
TDecodedImage Draw(const char* ASvg, Integer AWidth, Integer AHeight,
                   void (*AOptions)(TKelGraphicsSVGImport&) = nullptr) {
    // Each call has an engine of its own, so options set for one drawing cannot reach the next.
    TKelGraphicsSVGImport Engine;
    Engine.LoadFromText(FromUtf8(ASvg));
    // The options go in after the document is loaded and before the bitmap is generated, so they
    // must take effect on an already loaded document. A null AOptions draws with the engine's
    // defaults.
    if (AOptions) AOptions(Engine);
    TKelBitmap* Picture = Engine.GenerateBitmap(Single(AWidth), Single(AHeight));
    // No picture, or a graphic of another class, ends as a null Raster and so as an empty image.
    // That is why tests assert the width or height, or that ink was found, before they trust the
    // pixels.
    auto* Raster = Picture ? dynamic_cast<TRasterGraphic*>(Picture->Graphic()) : nullptr;
    return Raster ? Raster->Pixels() : TDecodedImage{};
}

// Checks the four channels with non-fatal expectations, so one wrong pixel reports each channel
// that is off, with its place. The default tolerance of 2 leaves room for rounding: an opacity of
// 0.5 is 127.5 of 255, and an expected 128 accepts 126 to 130.
void ExpectColor(const TDecodedImage& AImage, Integer AX, Integer AY, TRGBA AExpected, int ATolerance = 2) {
    const TRGBA C = At(AImage, AX, AY);
    EXPECT_NEAR(C.R, AExpected.R, ATolerance) << "red at " << AX << "," << AY;
    EXPECT_NEAR(C.G, AExpected.G, ATolerance) << "green at " << AX << "," << AY;
    EXPECT_NEAR(C.B, AExpected.B, ATolerance) << "blue at " << AX << "," << AY;
    EXPECT_NEAR(C.A, AExpected.A, ATolerance) << "alpha at " << AX << "," << AY;
}

// The value of a pixel nothing was painted on. ExpectColor compares the colour channels too, so a
// pixel with zero alpha that kept a red of 255 would not count as clear.
constexpr TRGBA Clear{0, 0, 0, 0};

// ---- Element kinds, paint and options ------------------------------------------------

struct TPixelCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it has to be unique in the suite and free of spaces and punctuation, as GoogleTest
    // demands.
    const char* Name;
    // A whole document, root element included, not just the element under test.
    const char* Svg;
    // A pixel of the 20 x 20 picture. With a 20-unit view box pixel 4 covers the units 4 to 5, so
    // its centre lies at 4.5.
    Integer X, Y;
    TRGBA Expected;
};

// Holds no state; it ties the parameter type to the test body below and to the list of cases that
// feeds it.
class KelGraphicsSVGDrawPixels : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(KelGraphicsSVGDrawPixels, DrawsTheExpectedColour) {
    const TPixelCase& Case = GetParam();
    const TDecodedImage Image = Draw(Case.Svg, 20, 20);
    // A fatal check: without a picture the case ends here, before a pixel is read from an empty
    // image.
    ASSERT_EQ(Image.Width, 20);
    ExpectColor(Image, Case.X, Case.Y, Case.Expected);
}

// Joins string literals at compile time, so content has to be a literal, not a variable. Drawn at
// 20 x 20 the view box makes one unit one pixel, which lets the cases name pixels by document
// coordinates.
#define SVG20(content) "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'>" content "</svg>"

// Many cases come in pairs: one document read at a painted point and at a clear one. CircleCorner
// reads centre (4.5, 4.5), 7.8 from the circle's centre and beyond its radius of 6. StrokeOnly's
// edge at x 4 is painted from 3 to 5. Nested opacities give 0.5 x 0.5 x 255 = 64, while one group
// layer over two overlapping children stays at 128, where separate blending would reach 191. The
// far radial gradient lies 100010.5 / 200010, about half way, at the pixel read, hence {127, 0,
// 127}.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KelGraphicsSVGDrawPixels,
    ::testing::Values(
        TPixelCase{"RectFilled",
                   SVG20("<rect x='2' y='2' width='10' height='10' fill='red'/>"),
                   7,
                   7,
                   {255, 0, 0, 255}},
        TPixelCase{"RectOutside", SVG20("<rect x='2' y='2' width='10' height='10' fill='red'/>"), 15, 15,
                   Clear},
        TPixelCase{"RectWithoutFillIsBlack", SVG20("<rect width='10' height='10'/>"), 5, 5, {0, 0, 0, 255}},
        TPixelCase{"RoundedCornerLeftOpen", SVG20("<rect width='20' height='20' rx='8' fill='blue'/>"), 0, 0,
                   Clear},
        TPixelCase{"CircleCentre",
                   SVG20("<circle cx='10' cy='10' r='6' fill='#00ff00'/>"),
                   10,
                   10,
                   {0, 255, 0, 255}},
        TPixelCase{"CircleCorner", SVG20("<circle cx='10' cy='10' r='6' fill='#00ff00'/>"), 4, 4, Clear},
        TPixelCase{"EllipseWide",
                   SVG20("<ellipse cx='10' cy='10' rx='9' ry='2' fill='blue'/>"),
                   3,
                   10,
                   {0, 0, 255, 255}},
        TPixelCase{
            "PolygonFilled", SVG20("<polygon points='0,0 20,0 0,20' fill='red'/>"), 3, 3, {255, 0, 0, 255}},
        TPixelCase{"PolygonOtherHalf", SVG20("<polygon points='0,0 20,0 0,20' fill='red'/>"), 17, 17, Clear},
        TPixelCase{"LineStroked",
                   SVG20("<line x1='0' y1='10' x2='20' y2='10' stroke='blue' stroke-width='4'/>"),
                   10,
                   10,
                   {0, 0, 255, 255}},
        TPixelCase{
            "StrokeOnly",
            SVG20("<rect x='4' y='4' width='12' height='12' fill='none' stroke='red' stroke-width='2'/>"),
            4,
            10,
            {255, 0, 0, 255}},
        TPixelCase{
            "StrokeOnlyInsideEmpty",
            SVG20("<rect x='4' y='4' width='12' height='12' fill='none' stroke='red' stroke-width='2'/>"), 10,
            10, Clear},
        TPixelCase{"GroupFillInherited",
                   SVG20("<g fill='blue'><rect width='20' height='20'/></g>"),
                   10,
                   10,
                   {0, 0, 255, 255}},
        TPixelCase{"FillNoneNotFilled",
                   SVG20("<g fill='blue'><rect width='20' height='20' fill='none'/></g>"), 10, 10, Clear},
        TPixelCase{"DisplayNoneSkipsChildren",
                   SVG20("<g display='none'><rect width='20' height='20' fill='red'/></g>"
                         "<rect x='10' width='10' height='20' fill='blue'/>"),
                   5, 10, Clear},
        TPixelCase{"ElementAfterDisplayNoneDrawn",
                   SVG20("<g display='none'><rect width='20' height='20' fill='red'/></g>"
                         "<rect x='10' width='10' height='20' fill='blue'/>"),
                   15,
                   10,
                   {0, 0, 255, 255}},
        TPixelCase{"PathTransformOnce",
                   SVG20("<path transform='translate(10,0)' d='M0 0h5v20h-5z' fill='red'/>"),
                   12,
                   10,
                   {255, 0, 0, 255}},
        TPixelCase{"PathTransformNotTwice",
                   SVG20("<path transform='translate(10,0)' d='M0 0h5v20h-5z' fill='red'/>"), 2, 10, Clear},
        TPixelCase{
            "GroupTransformAndOwn",
            SVG20("<g transform='translate(5,0)'><rect transform='translate(5,0)' width='5' height='20' "
                  "fill='red'/></g>"),
            12,
            10,
            {255, 0, 0, 255}},
        TPixelCase{"FillRuleNonZeroFillsSameDirectionHole",
                   SVG20("<path d='M0 0H20V20H0Z M5 5H15V15H5Z' fill='red'/>"),
                   10,
                   10,
                   {255, 0, 0, 255}},
        TPixelCase{"FillRuleEvenOddLeavesHole",
                   SVG20("<path d='M0 0H20V20H0Z M5 5H15V15H5Z' fill='red' fill-rule='evenodd'/>"), 10, 10,
                   Clear},
        TPixelCase{"FillOpacity",
                   SVG20("<rect width='20' height='20' fill='#0000ff' fill-opacity='0.5'/>"),
                   10,
                   10,
                   {0, 0, 255, 128}},
        TPixelCase{"RgbaAlpha",
                   SVG20("<rect width='20' height='20' fill='rgba(0,0,255,0.5)'/>"),
                   10,
                   10,
                   {0, 0, 255, 128}},
        TPixelCase{"GroupOpacityMultiplies",
                   SVG20("<g opacity='0.5'><rect width='20' height='20' fill='blue' opacity='0.5'/></g>"),
                   10,
                   10,
                   {0, 0, 255, 64}},
        // A group's opacity acts on the group as one layer: overlapping
        // children do not show through each other, and edges stay sharp.
        TPixelCase{"GroupOpacityIsOneLayer",
                   SVG20("<g opacity='0.5'><rect width='10' height='20' fill='blue'/>"
                         "<rect width='10' height='20' fill='blue'/></g>"),
                   9,
                   10,
                   {0, 0, 255, 128}},
        TPixelCase{"GroupLayerKeepsItsEdge",
                   SVG20("<g opacity='0.5'><rect width='10' height='20' fill='blue'/></g>"), 10, 10, Clear},
        TPixelCase{"UseOpacityIsOneLayer",
                   SVG20("<defs><g id='two'><rect width='20' height='20' fill='red'/>"
                         "<rect width='20' height='20' fill='red'/></g></defs><use xlink:href='#two' "
                         "opacity='0.5' xmlns:xlink='http://www.w3.org/1999/xlink'/>"),
                   10,
                   10,
                   {255, 0, 0, 128}},
        TPixelCase{"DecimalPercentRgb",
                   SVG20("<rect width='20' height='20' fill='rgb(100%,50.2%,0%)'/>"),
                   10,
                   10,
                   {255, 128, 0, 255}},
        TPixelCase{"ArcFlagsWrittenTogether",
                   SVG20("<path d='M3 10a7 7 0 0014 0z' fill='red'/>"),
                   10,
                   13,
                   {255, 0, 0, 255}},
        TPixelCase{"ClipPathKeepsInside",
                   SVG20("<clipPath id='c'><circle cx='10' cy='10' r='5'/></clipPath>"
                         "<rect width='20' height='20' fill='red' clip-path='url(#c)'/>"),
                   10,
                   10,
                   {255, 0, 0, 255}},
        TPixelCase{"ClipPathCutsOutside",
                   SVG20("<clipPath id='c'><circle cx='10' cy='10' r='5'/></clipPath>"
                         "<rect width='20' height='20' fill='red' clip-path='url(#c)'/>"),
                   2, 2, Clear},
        TPixelCase{
            "NestedClipPathsIntersect",
            SVG20("<clipPath id='l'><rect width='10' height='20'/></clipPath>"
                  "<clipPath id='t'><rect width='20' height='10'/></clipPath>"
                  "<g clip-path='url(#l)'><rect width='20' height='20' fill='red' clip-path='url(#t)'/></g>"),
            15, 5, Clear},
        TPixelCase{
            "NestedClipPathsKeepTheCommonPart",
            SVG20("<clipPath id='l'><rect width='10' height='20'/></clipPath>"
                  "<clipPath id='t'><rect width='20' height='10'/></clipPath>"
                  "<g clip-path='url(#l)'><rect width='20' height='20' fill='red' clip-path='url(#t)'/></g>"),
            5,
            5,
            {255, 0, 0, 255}},
        TPixelCase{"UsePlacesTheReference",
                   SVG20("<defs><rect id='r' width='5' height='5' fill='blue'/></defs>"
                         "<use xlink:href='#r' x='10' y='10' xmlns:xlink='http://www.w3.org/1999/xlink'/>"),
                   12,
                   12,
                   {0, 0, 255, 255}},
        TPixelCase{"UseLeavesTheOriginal",
                   SVG20("<defs><rect id='r' width='5' height='5' fill='blue'/></defs>"
                         "<use xlink:href='#r' x='10' y='10' xmlns:xlink='http://www.w3.org/1999/xlink'/>"),
                   2, 2, Clear},
        TPixelCase{"UseInheritsFromUse",
                   SVG20("<defs><rect id='r' width='5' height='5'/></defs>"
                         "<use href='#r' fill='red'/>"),
                   2,
                   2,
                   {255, 0, 0, 255}},
        TPixelCase{"UseLoopDrawsWhatItCan",
                   SVG20("<g id='a'><rect width='5' height='5' fill='red'/><use href='#a' x='5'/></g>"),
                   2,
                   2,
                   {255, 0, 0, 255}},
        // Text folded onto a line, or far larger than a font can be made,
        // leaves what follows it drawn.
        // A radial gradient far larger than the shape, or with its centre
        // far away, is painted as its rings lie there (and in no time).
        TPixelCase{"HugeRadialGradientShowsItsCentreColour",
                   SVG20("<radialGradient id='g' r='1e30'><stop offset='0' stop-color='red'/>"
                         "<stop offset='1' stop-color='blue'/></radialGradient>"
                         "<rect width='20' height='20' fill='url(#g)'/>"),
                   3,
                   3,
                   {255, 0, 0, 255}},
        TPixelCase{"FarRadialGradientShowsItsRingsThere",
                   SVG20("<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='-100000' r='200010'>"
                         "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
                         "</radialGradient><rect width='20' height='20' fill='url(#g)'/>"),
                   10,
                   10,
                   {127, 0, 127, 255}},
        TPixelCase{"AfterTextFoldedFlat",
                   SVG20("<text x='2' y='10' transform='scale(0 1)'>Hg</text>"
                         "<rect x='10' y='10' width='10' height='10' fill='red'/>"),
                   15,
                   15,
                   {255, 0, 0, 255}},
        TPixelCase{"AfterTextLargerThanAnyFont",
                   SVG20("<text x='0' y='0.01' font-size='1' transform='scale(1e5)'>Hg</text>"
                         "<rect x='10' y='10' width='10' height='10' fill='red'/>"),
                   15,
                   15,
                   {255, 0, 0, 255}},
        // Text in a gradient placed far beyond the coordinates the drawing
        // can hold on the device.
        TPixelCase{"AfterGradientTextBeyondTheDeviceRange",
                   SVG20("<linearGradient id='lin'><stop offset='0' stop-color='red'/><stop offset='1' "
                         "stop-color='blue'/></linearGradient><text fill='url(#lin)' "
                         "transform='matrix(1e-30 0.5 1e30 -3e38 -1e-30 -3e38)'>Hg</text>"
                         "<rect x='15' y='15' width='5' height='5' fill='#ff00ff'/>"),
                   18,
                   18,
                   {255, 0, 255, 255}},
        // A radial gradient moved far beyond the device, on a turned shape.
        TPixelCase{"AfterTurnedShapeInAFarRadialGradient",
                   SVG20("<radialGradient id='rad' r='0.5' gradientTransform='translate(1e30)'><stop offset='0' "
                         "stop-color='red'/><stop offset='1' stop-color='blue'/></radialGradient><circle "
                         "r='0.5' fill='url(#rad)' transform='rotate(-3e38)'/>"
                         "<rect x='15' y='15' width='5' height='5' fill='#ff00ff'/>"),
                   18,
                   18,
                   {255, 0, 255, 255}},
        // Text in a gradient shrunk to nothing.
        TPixelCase{"AfterTextInAVanishingGradient",
                   SVG20("<linearGradient id='lin' gradientTransform='scale(7e-30)'><stop offset='0' "
                         "stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient><text y='7' "
                         "font-size='0.5' fill='url(#lin)'>Hg</text>"
                         "<rect x='15' y='15' width='5' height='5' fill='#ff00ff'/>"),
                   18,
                   18,
                   {255, 0, 255, 255}}),
    [](const ::testing::TestParamInfo<TPixelCase>& AInfo) { return std::string(AInfo.param.Name); });

// Reaches the options by name through the property functions and then through the class's own
// getters, so the two ways must work on the same values.
TEST(KelGraphicsSVGDraw, OptionsArePublishedWithTheirDefaults) {
    TKelGraphicsSVGImport Engine;
    EXPECT_EQ(Engine.ClassType().Name, u"TKelGraphicsSVGImport");
    EXPECT_EQ(GetOrdProp(&Engine, u"GrayScale"), 0);
    // The engine starts with -1 for tint and opacity, and drawings with untouched options keep the
    // document's own colours and alpha. Zero could not stand for an unset option, since it is a
    // real colour and a real opacity.
    EXPECT_EQ(GetOrdProp(&Engine, u"TintColor"), -1);
    EXPECT_EQ(GetFloatProp(&Engine, u"CustomOpacity"), -1);
    // These integers hold red in the low byte, the reverse of an SVG #rrggbb: 0x0000FF is red
    // here, as the CustomFill case further down shows with {255, 0, 0, 255}.
    SetOrdProp(&Engine, u"CustomFillColor", 0x0000FF);
    SetFloatProp(&Engine, u"RotationAngle", 90);
    SetOrdProp(&Engine, u"GrayScale", 1);
    EXPECT_EQ(Engine.CustomFillColor(), 0x0000FF);
    EXPECT_EQ(Engine.RotationAngle(), 90);
    EXPECT_TRUE(Engine.GrayScale());
    const std::vector<const TPropInfo*> Props = GetPropList(&Engine);
    // Pins the number of published properties, so publishing another one, or withdrawing one,
    // fails here until the count is changed with it.
    EXPECT_EQ(Props.size(), 6u);
}

// A 10 x 10 view box on 100 x 50 becomes 10 pixels a unit across and 5 down. Were the proportions
// kept and the drawing centred, the square would cover just x 25 to 75 and the corners would be
// clear.
TEST(KelGraphicsSVGDraw, ViewBoxStretchesToTheTarget) {
    const TDecodedImage Image =
        Draw("<svg viewBox='0 0 10 10'><rect width='10' height='10' fill='red'/></svg>", 100, 50);
    ASSERT_EQ(Image.Width, 100);
    ASSERT_EQ(Image.Height, 50);
    // The four outermost pixels and the centre: an edge that falls one pixel short of the target
    // shows up at x 99 or y 49.
    for (const auto& [X, Y] : {std::pair{0, 0}, {99, 0}, {0, 49}, {99, 49}, {50, 25}})
        ExpectColor(Image, X, Y, {255, 0, 0, 255});
}

// One rectangle drawn under one option. The expected colour is that of the painted pixel after the
// option has changed it, given in red, green, blue order even where the option itself is written
// with red in the low byte.
struct TOptionCase {
    const char* Name;
    const char* Fill; // the rect's fill attribute, empty for none
    // A plain function pointer, which the lambdas in the list convert to because they capture
    // nothing. Null leaves the defaults.
    void (*Options)(TKelGraphicsSVGImport&);
    TRGBA Expected;
};

// Carries no state; the parameter supplies both the document's fill and the option to set.
class KelGraphicsSVGDrawOptions : public ::testing::TestWithParam<TOptionCase> {};

TEST_P(KelGraphicsSVGDrawOptions, ChangeTheColours) {
    const TOptionCase& Case = GetParam();
    // With an empty Fill the attribute is left out altogether, so these cases exercise the paint a
    // shape has when nobody gave it one, not the parsing of an empty value.
    const std::string Svg = std::string("<svg viewBox='0 0 4 4'><rect width='4' height='4'") +
                            (*Case.Fill ? std::string(" fill='") + Case.Fill + "'" : std::string()) +
                            "/></svg>";
    const TDecodedImage Image = Draw(Svg.c_str(), 4, 4, Case.Options);
    ASSERT_EQ(Image.Width, 4);
    // The rectangle covers the whole 4 x 4 picture, so pixel (2, 2) has no blended edge in it and
    // a tolerance of 1 is enough.
    ExpectColor(Image, 2, 2, Case.Expected, 1);
}

// A tint multiplies a given fill: 0x808080 on #ff8000 gives 255 x 128 / 255 = 128 and 128 x 128 /
// 255 = 64. A shape without a fill is treated apart: multiplying black would leave black, yet the
// tint itself is expected, and grey scale gives a mid grey of 128. The custom fill 0xFF0000 comes
// out blue, as red sits in the low byte.
INSTANTIATE_TEST_SUITE_P(
    Options, KelGraphicsSVGDrawOptions,
    ::testing::Values(
        TOptionCase{"NoFillBlack", "", nullptr, {0, 0, 0, 255}},
        TOptionCase{"NoFillGrayScale",
                    "",
                    [](TKelGraphicsSVGImport& E) { E.SetGrayScale(true); },
                    {128, 128, 128, 255}},
        TOptionCase{
            "NoFillTint", "", [](TKelGraphicsSVGImport& E) { E.SetTintColor(0x00FF00); }, {0, 255, 0, 255}},
        TOptionCase{"NoFillCustom",
                    "",
                    [](TKelGraphicsSVGImport& E) { E.SetCustomFillColor(0xFF0000); },
                    {0, 0, 255, 255}},
        TOptionCase{
            "Tint", "#ff8000", [](TKelGraphicsSVGImport& E) { E.SetTintColor(0x808080); }, {128, 64, 0, 255}},
        TOptionCase{"GrayScale",
                    "#ff8000",
                    [](TKelGraphicsSVGImport& E) { E.SetGrayScale(true); },
                    {153, 153, 153, 255}},
        TOptionCase{"CustomFill",
                    "#ff8000",
                    [](TKelGraphicsSVGImport& E) { E.SetCustomFillColor(0x0000FF); },
                    {255, 0, 0, 255}},
        TOptionCase{"CustomOpacity",
                    "#ff8000",
                    [](TKelGraphicsSVGImport& E) { E.SetCustomOpacity(0.5f); },
                    {255, 128, 0, 128}}),
    [](const ::testing::TestParamInfo<TOptionCase>& AInfo) { return std::string(AInfo.param.Name); });

// The left half of the view painted, turned about the view's centre: at 90
// degrees it is the top half, at 180 the right, at 270 the bottom, wherever
// the view box starts.
TEST(KelGraphicsSVGDraw, RotationTurnsAboutTheViewCentre) {
    // For each angle, a point in the painted half and its mirror in the clear half. Pixel (5, 10)
    // lies left of the centre (10, 10); a clockwise quarter turn takes it to (10, 5), which is the
    // painted point for 90 degrees.
    const struct {
        Single Angle;
        Integer PaintedX, PaintedY, ClearX, ClearY;
    } Angles[] = {{0, 5, 10, 15, 10}, {90, 10, 5, 10, 15}, {180, 15, 10, 5, 10}, {270, 10, 15, 10, 5}};
    // With an origin other than 0, turning about the document's zero point instead of the view's
    // centre would carry the rectangle out of the picture. The texts are pasted into the document
    // as they stand, so 1e4 is also read as an exponent.
    for (const char* Origin : {"0", "100", "-50", "1e4"}) {
        const std::string O = Origin;
        for (const auto& A : Angles) {
            TKelGraphicsSVGImport Engine;
            Engine.LoadFromText(FromUtf8("<svg viewBox='" + O + " " + O + " 20 20'><rect x='" + O + "' y='" +
                                         O + "' width='10' height='20' fill='red'/></svg>"));
            // Set on the loaded document before the bitmap is made, the same order Draw uses for
            // its options.
            Engine.SetRotationAngle(A.Angle);
            auto* Raster = dynamic_cast<TRasterGraphic*>(Engine.GenerateBitmap(20, 20)->Graphic());
            const TDecodedImage Image = Raster->Pixels();
            // The checks below sit in two loops and share their line numbers, so the trace is what
            // tells a failing origin and angle from the others.
            SCOPED_TRACE("origin " + O + ", angle " + std::to_string(int(A.Angle)));
            ExpectColor(Image, A.PaintedX, A.PaintedY, {255, 0, 0, 255});
            ExpectColor(Image, A.ClearX, A.ClearY, Clear);
        }
    }
}

// ---- Gradients ---------------------------------------------------------------------------

TEST(KelGraphicsSVGDraw, LinearGradientInBoundingBoxUnits) {
    // The rectangle spans x 10 to 20, so the gradient has to run over those ten units: pixel 10
    // lies at 0.05 with a red of about 242. If the gradient ran across the whole view instead, the
    // same pixel would lie at 0.525 with a red of about 121 and fail the check for more than 220.
    const TDecodedImage Image = Draw(
        SVG20("<linearGradient id='g'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
              "</linearGradient><rect x='10' width='10' height='20' fill='url(#g)'/>"),
        20, 20);
    // Pixel 15 has its centre at 15.5, which is 0.55 of the way: red about 115 and blue about 140,
    // both within the 20 allowed around 128.
    const TRGBA Left = At(Image, 10, 10), Right = At(Image, 19, 10), Middle = At(Image, 15, 10);
    EXPECT_GT(Left.R, 220);
    EXPECT_GT(Right.B, 220);
    EXPECT_NEAR(Middle.R, 128, 20);
    EXPECT_NEAR(Middle.B, 128, 20);
    // The area left of the rectangle stays unpainted: the gradient's padding applies inside the
    // shape, not around it.
    ExpectColor(Image, 5, 10, Clear);
}

// One value of spreadMethod with the red it should leave at a point past the gradient's end.
struct TSpreadCase {
    const char* Name;
    const char* Spread;
    int RedAt18; // red channel near x = 18 of a gradient red (x 0) to blue (x 10) in user space
};

// Stateless, as the other parameterised fixtures here; the document is put together in the test
// from the case's spread.
class KelGraphicsSVGDrawSpread : public ::testing::TestWithParam<TSpreadCase> {};

TEST_P(KelGraphicsSVGDrawSpread, PaintsBeyondTheEnd) {
    // In user space the vector runs from x 0 to x 10 although the rectangle is 20 wide, so the
    // right half of the picture shows nothing but the spread.
    const std::string Svg =
        std::string("<svg viewBox='0 0 20 20'><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' "
                    "x2='10' spreadMethod='") +
        GetParam().Spread +
        "'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
        "<rect width='20' height='20' fill='url(#g)'/></svg>";
    const TDecodedImage Image = Draw(Svg.c_str(), 20, 20);
    // The start looks the same under the three spreads: x 0.5 is 0.05 of the way, a red of about
    // 242.
    EXPECT_GT(At(Image, 0, 5).R, 220);
    // The tolerance of 30 is wide enough for sampling at the pixel's edge or centre, yet the
    // ranges around 0, 64 and 190 separate reflect from the other two, and the nominal values of
    // pad and repeat stay apart.
    EXPECT_NEAR(At(Image, 18, 5).R, GetParam().RedAt18, 30);
}

// Pixel 18 has its centre at 18.5, or 1.85 gradient lengths. Pad holds the end colour, red 0.
// Reflect runs back to 0.15, red about 217. Repeat starts again at 0.85, red about 38. These fall
// within 30 of the listed 0, 190 and 64.
INSTANTIATE_TEST_SUITE_P(Spread, KelGraphicsSVGDrawSpread,
                         ::testing::Values(TSpreadCase{"Pad", "pad", 0},
                                           TSpreadCase{"Reflect", "reflect", 190},
                                           TSpreadCase{"Repeat", "repeat", 64}),
                         [](const ::testing::TestParamInfo<TSpreadCase>& AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// No centre or radius is given, so the defaults of 50 percent apply: centre (10, 10) and radius 10
// in this box. Pixel (19, 10) is about 9.5 from the centre and nearly blue, while the corner at
// 13.4 lies outside the circle.
TEST(KelGraphicsSVGDraw, RadialGradientRunsFromTheCentre) {
    const TDecodedImage Image = Draw(
        SVG20("<radialGradient id='g'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
              "</radialGradient><rect width='20' height='20' fill='url(#g)'/>"),
        20, 20);
    EXPECT_GT(At(Image, 10, 10).R, 200);
    EXPECT_GT(At(Image, 19, 10).B, 200);
    // Padded beyond the circle: the corner has the last colour.
    EXPECT_GT(At(Image, 0, 0).B, 200);
    // Padding has to paint the corner fully opaque; the last colour at a lower alpha would pass
    // the blue check but fail here.
    EXPECT_EQ(At(Image, 0, 0).A, 255);
}

// ---- Text -----------------------------------------------------------------------------------

// The leftmost and rightmost columns with ink.
std::pair<int, int> InkColumns(const TDecodedImage& AImage) {
    // Starting from the far ends lets min and max close in on the ink. A picture without ink keeps
    // {Width, -1}, so callers test the second value for being negative. Pixels with an alpha of 64
    // or less, such as faint glyph edges, do not count.
    int Left = AImage.Width, Right = -1;
    for (Integer Y = 0; Y < AImage.Height; ++Y)
        for (Integer X = 0; X < AImage.Width; ++X)
            if (At(AImage, X, Y).A > 64) {
                Left = std::min(Left, int(X));
                Right = std::max(Right, int(X));
            }
    return {Left, Right};
}

// One unit is one pixel here and the anchor point is x 100. The same word must begin there, lie
// across it, or end there, depending on the anchor.
TEST(KelGraphicsSVGDraw, TextAnchorPlacesTheText) {
    auto Text = [](const char* AAnchor) {
        const std::string Svg = std::string("<svg viewBox='0 0 200 40'><text x='100' y='30' font-size='20' "
                                            "font-family='DejaVu Sans' fill='black' text-anchor='") +
                                AAnchor + "'>Hello</text></svg>";
        return InkColumns(Draw(Svg.c_str(), 200, 40));
    };
    const auto Start = Text("start"), Middle = Text("middle"), End = Text("end");
    // With no ink the result is {200, -1}, which would satisfy the checks on Start.first and, for
    // an empty End, on End.second too. This stops the test first.
    ASSERT_GE(Start.second, 0) << "no text drawn";
    // Two columns of play on either side of 100 allow for the space inside a glyph's own box and
    // for smoothed edges.
    EXPECT_GE(Start.first, 98);
    EXPECT_LE(End.second, 102);
    EXPECT_LT(Middle.first, 100);
    EXPECT_GT(Middle.second, 100);
}

TEST(KelGraphicsSVGDraw, FontFamilyListFallsBackFamilyByFamily) {
    // The width of a word in a family list, and in the face it should land on.
    auto Width = [](const char* AFamily) {
        // The text starts at x 0 in a 400-unit view drawn at 400 pixels, wide enough for this word
        // at size 24, so the width measured is the word's and not that of a cut-off one.
        const std::string Svg = std::string("<svg viewBox='0 0 400 40'><text x='0' y='30' font-size='24' "
                                            "font-family='") +
                                AFamily + "'>Hamburgefonstiv</text></svg>";
        const auto Ink = InkColumns(Draw(Svg.c_str(), 400, 40));
        return Ink.second - Ink.first;
    };
    // The widths of the three faces named directly serve as the yardstick. The test therefore
    // depends on the fonts installed: the lists below must resolve to these same faces.
    const int Serif = Width("Liberation Serif"), Sans = Width("DejaVu Sans"), Mono = Width("Liberation Mono");
    ASSERT_GT(Serif, 0);
    // Without a difference between the two faces, equal widths below would prove nothing about
    // which family was picked.
    EXPECT_NE(Serif, Sans);
    EXPECT_EQ(Width("Times,serif"), Serif);
    // An unknown name has to be passed over in favour of the next one in the list, rather than
    // ending the search in a default face.
    EXPECT_EQ(Width("No Such Face, serif"), Serif);
    EXPECT_EQ(Width("Courier, monospace"), Mono);
    // The family of the group around the text.
    const std::string Grouped = "<svg viewBox='0 0 400 40' font-family='Times,serif'><text x='0' y='30' "
                                "font-size='24'>Hamburgefonstiv</text></svg>";
    // Here the family is set on the root element and the text inherits it, so the list must be
    // kept whole on its way down to the text.
    const auto Ink = InkColumns(Draw(Grouped.c_str(), 400, 40));
    EXPECT_EQ(Ink.second - Ink.first, Serif);
}

// ---- The reference sample -------------------------------------------------------------------

TEST(KelGraphicsSVGDraw, AdwaitaSampleMatchesTheReferenceRenderer) {
    // The folder is fixed by a macro given at build time, so the test does not depend on the
    // directory it is started from.
    const std::filesystem::path Folder = std::filesystem::path(VANDREL_FIXTURES) / "adwaita";
    int Count = 0, Within = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        if (Entry.path().extension() != ".svg") continue;
        // The reference picture sits beside the icon under the same stem: name.svg is compared
        // with name.png.
        std::filesystem::path Reference = Entry.path();
        Reference.replace_extension(".png");
        // Draws the icon at 48 and sets it against the stored picture; the comparison's own
        // tolerance decides, through WithinTolerance, whether the two agree.
        const svgreference::TComparison Result =
            svgreference::Compare(svgreference::Render(FromUtf8(Entry.path().string()), 48),
                                  svgreference::LoadPNG(FromUtf8(Reference.string())));
        ++Count;
        if (Result.WithinTolerance())
            ++Within;
        else
            ADD_FAILURE() << Entry.path().filename() << ": " << Result.DifferingShare
                          << " of the pixels differ";
    }
    // Guards against passing with nothing compared, as an empty folder would. Adding an icon to
    // the sample or removing one means changing this number.
    EXPECT_EQ(Count, 50);
    EXPECT_EQ(Within, Count);
}

// ---- The SVG picture --------------------------------------------------------------------------

const char* const SquareSvg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><rect width='24' "
                              "height='24' fill='red'/></svg>";

// Takes the path a program takes: the picture is given a file name and nothing else, so the choice
// of the SVG class has to come from the file.
TEST(KelSVGBitmap, PictureLoadsAnSVGFileThatDraws) {
    const std::filesystem::path File = std::filesystem::temp_directory_path() / "kel-svg-picture-test.svg";
    {
        // The stream lives in a scope of its own and is gone before the picture opens the file it
        // saved.
        TMemoryStream Bytes;
        Bytes.Write(SquareSvg, Int64(std::strlen(SquareSvg)));
        Bytes.SaveToFile(FromUtf8(File.string()));
    }
    TPicture Picture;
    Picture.LoadFromFile(FromUtf8(File.string()));
    // Removed as soon as it is loaded and before the first fatal assertion, so a failed check
    // leaves no file behind. It also means the drawing further down works from what the picture
    // keeps in memory.
    std::filesystem::remove(File);
    auto* Svg = dynamic_cast<TKelSVGBitmap*>(Picture.Graphic());
    ASSERT_NE(Svg, nullptr);
    // SquareSvg has no width or height attributes, so the size of 24 x 24 comes from its view box.
    EXPECT_EQ(Picture.Width(), 24);
    EXPECT_EQ(Picture.Height(), 24);

    TBitmap Target;
    Target.SetSize(10, 10);
    // Draws 24 units into 10 pixels, so the picture has to scale to the rectangle it is given; the
    // red centre shows that it painted into the canvas.
    Svg->Draw(Target.Canvas(), TRect{0, 0, 10, 10});
    const TDecodedImage Image = Target.Pixels();
    ExpectColor(Image, 5, 5, {255, 0, 0, 255});
}

TEST(KelSVGBitmap, StreamedDataRoundTripsByteForByte) {
    // Spacing and attribute quotes a re-serialisation would change.
    const std::string Text = "<svg  viewBox=\"0 0 24 24\" ><rect width='24'  height='24'/></svg>\n";
    TMemoryStream Source;
    Source.Write(Text.data(), Int64(Text.size()));
    TKelSVGBitmap Picture;
    // Source is not moved back to its start after the write, so this also expects the load to
    // succeed with the stream standing at its end.
    Picture.LoadFromStream(&Source);
    ASSERT_TRUE(Picture.HasSVG());

    TMemoryStream Data;
    Picture.WriteSVGData(&Data);
    // The stored form is a four-byte length followed by the text itself, with no terminator and
    // nothing added.
    ASSERT_EQ(Data.Size(), Int64(4 + Text.size()));
    // Writing leaves the position after the data; reading the length has to begin at byte 0.
    Data.SetPosition(0);
    TKelSVGBitmap Copy;
    Copy.ReadSVGData(&Data);
    EXPECT_TRUE(Copy.HasSVG());
    TMemoryStream Saved;
    Copy.SaveToStream(&Saved);
    // Compares whole contents, including the doubled spaces, the mixed quotes and the final line
    // feed, so the picture must keep the source text and not rebuild it from the parsed document.
    // The length is passed explicitly because the stream's memory is not a terminated string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Saved.Memory()), size_t(Saved.Size())), Text);
}

// The stored length is not taken on faith: one larger than the data that follows and one below
// zero must both raise EReadError.
TEST(KelSVGBitmap, TruncatedStoredLengthRaises) {
    TMemoryStream Data;
    // Announces 100 bytes where six follow. An Integer is used because the stored length has the
    // same four bytes.
    const Integer Count = 100;
    Data.WriteBuffer(&Count, sizeof Count);
    Data.Write("<svg/>", 6);
    Data.SetPosition(0);
    TKelSVGBitmap Picture;
    EXPECT_THROW(Picture.ReadSVGData(&Data), EReadError);
    TMemoryStream Negative;
    // A negative count must be refused before it is used as a size; turned into an unsigned number
    // it would be enormous.
    const Integer Minus = -1;
    Negative.WriteBuffer(&Minus, sizeof Minus);
    Negative.SetPosition(0);
    // The same Picture is used again after the first exception, so a failed read must leave it
    // able to take, and refuse, another.
    EXPECT_THROW(Picture.ReadSVGData(&Negative), EReadError);
}

TEST(KelSVGBitmap, CanLoadFromStreamRejectsRasterSignatures) {
    TMemoryStream Png;
    // A real one-pixel PNG, so the signature is the one an encoder writes.
    const std::vector<Byte> Bytes = EncodePng(TDecodedImage::Blank(1, 1, 0xFF000000));
    Png.Write(Bytes.data(), Int64(Bytes.size()));
    Png.SetPosition(0);
    EXPECT_FALSE(TKelSVGBitmap::CanLoadFromStream(&Png));
    // Looking at the signature must not use up the stream: whoever tries the next class has to
    // find it at the start again.
    EXPECT_EQ(Png.Position(), 0);
    TMemoryStream Short;
    // Three bytes, shorter than the PNG signature and not a complete SVG tag either. They are
    // accepted, so the check works by ruling out raster signatures and has to cope with a stream
    // that ends early.
    Short.Write("<sv", 3);
    Short.SetPosition(0);
    EXPECT_TRUE(TKelSVGBitmap::CanLoadFromStream(&Short));
}

TEST(KelSVGBitmap, AssignTakesOnlySVGPictures) {
    TMemoryStream Source;
    Source.Write(SquareSvg, Int64(std::strlen(SquareSvg)));
    TKelSVGBitmap Picture;
    Picture.LoadFromStream(&Source);
    TBitmap Plain;
    Plain.SetSize(2, 2);
    // Assigning a plain bitmap neither raises nor clears: the SVG loaded before has to be still
    // there afterwards.
    Picture.Assign(&Plain);
    EXPECT_TRUE(Picture.HasSVG());
    TKelSVGBitmap Copy;
    Copy.Assign(&Picture);
    EXPECT_TRUE(Copy.HasSVG());
    // The size is checked as well as HasSVG, which shows that the copy has the document's view box
    // and not just a mark that something was assigned.
    EXPECT_EQ(Copy.Width(), 24);
}

// An exact scale wins wherever it stands in the list: 1.5 is found although 2.0 was added before
// it. Without one, 1.25 gives 2.0, the first added that is larger, even though 1.5 would be
// nearer. An empty list gives a null pointer, so callers have to check the result.
TEST(KelScaledBitmaps, ItemByScale) {
    TKelScaledBitmaps Bitmaps(nullptr);
    Bitmaps.Add(1.0f);
    Bitmaps.Add(2.0f);
    Bitmaps.Add(1.5f);
    EXPECT_EQ(Bitmaps.GetItemByScale(1.25f)->Scale(), 2.0f);
    EXPECT_EQ(Bitmaps.GetItemByScale(1.5f)->Scale(), 1.5f);
    TKelScaledBitmaps Two(nullptr);
    Two.Add(1.0f);
    Two.Add(1.25f);
    EXPECT_EQ(Two.GetItemByScale(1.25f)->Scale(), 1.25f);
    TKelScaledBitmaps Empty(nullptr);
    EXPECT_EQ(Empty.GetItemByScale(1), nullptr);
}

TEST(KelScaledBitmaps, PicturesFromTheResourcesOfAModule) {
    // The module is handed a view of these bytes, so the string is declared first and stays alive
    // for as long as the module does.
    const std::string Svg = SquareSvg;
    const TResourceModule Module(
        {{u"SQUARE", std::span(reinterpret_cast<const Byte*>(Svg.data()), Svg.size())}});
    TKelScaledBitmaps Bitmaps(nullptr);
    // The resource is stored as SQUARE and asked for as square, so the lookup must ignore case.
    TKelScaledBitmap* Found = Bitmaps.AddBitmapFromResource(u"square", &Module, 2);
    EXPECT_EQ(Found->Scale(), 2);
    EXPECT_TRUE(Found->Bitmap()->HasSVG());
    // A name the module lacks, and the program's own module without it:
    // items with empty pictures.
    EXPECT_FALSE(Bitmaps.AddBitmapFromResource(u"NOSUCH", &Module, 1)->Bitmap()->HasSVG());
    // This overload takes no module. The name exists in Module alone, so finding a picture here
    // would mean the lookup had gone to the wrong place.
    EXPECT_FALSE(Bitmaps.AddBitmapFromResource(u"SQUARE", 1)->Bitmap()->HasSVG());
    // A lookup that finds nothing still adds its item, so the count is three and not one. Code
    // using such a list has to ask HasSVG before it relies on a picture.
    EXPECT_EQ(Bitmaps.Count(), 3);
}

} // namespace

namespace {

// Through the canvas context, which has no gradients, a gradient fill or
// stroke paints in its first stop's colour, linear or radial.
TEST(KelGraphicsSVGDraw, CanvasContextPaintsGradientsInTheirFirstColour) {
    // Both kinds of gradient are built from the same text, and Kind goes into the opening and the
    // closing tag alike.
    for (const char* Kind : {"linearGradient", "radialGradient"}) {
        const std::string Svg =
            std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'><") + Kind +
            " id='g'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></" + Kind +
            "><rect x='2' y='2' width='16' height='16' fill='url(#g)'/></svg>";
        TKelGraphicsSVGImport Engine;
        Engine.LoadFromText(FromUtf8(Svg));
        TBitmap Target;
        Target.SetPixelFormat(pf32bit);
        Target.SetSize(20, 20);
        // The canvas is filled with white first. White also has a red of 255, so it is the green
        // and blue of 0 further down that prove the rectangle was painted.
        Target.Canvas()->Brush()->SetColor(clWhite);
        Target.Canvas()->FillRect(TRect{0, 0, 20, 20});
        Engine.Draw(Target.Canvas(), RectF(0, 0, 20, 20), false);
        const TDecodedImage Image = Target.Pixels();
        SCOPED_TRACE(Kind);
        // The middle of the rectangle, where a real linear gradient would be close to half red and
        // half blue. Exact values can be asked for because a single flat colour is expected well
        // away from the edges.
        const TRGBA C = At(Image, 10, 10);
        EXPECT_EQ(C.R, 255);
        EXPECT_EQ(C.G, 0);
        EXPECT_EQ(C.B, 0);
    }
}

} // namespace

namespace {

// A radial gradient's rings are circles at any size, in object units as in
// user space, and with each spread: the colour at a distance from the
// centre is the same in every direction.
TEST(KelGraphicsSVGDraw, RadialGradientRingsAreRound) {
    // The first three use object units, where 0.2 of a 100-unit box is 20 units, and the last says
    // the same in user space. At 600 pixels for 100 units the radius is 120 pixels in each of
    // them.
    const char* Gradients[] = {
        "<radialGradient id='g' r='0.2'>",
        "<radialGradient id='g' r='0.2' spreadMethod='repeat'>",
        "<radialGradient id='g' r='0.2' spreadMethod='reflect'>",
        "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='50' cy='50' r='20'>",
    };
    for (const char* Gradient : Gradients) {
        const std::string Svg =
            std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>") + Gradient +
            "<stop offset='0' stop-color='white'/><stop offset='1' stop-color='black'/>"
            "</radialGradient><rect width='100' height='100' fill='url(#g)'/></svg>";
        const TDecodedImage Image = Draw(Svg.c_str(), 600, 600);
        ASSERT_EQ(Image.Width, 600);
        SCOPED_TRACE(Gradient);
        // In gradient lengths these are about 0.42, 0.83 and 1.42. The last lies beyond the
        // circle, where pad, repeat and reflect part ways, so the roundness of the outer rings is
        // tested too.
        for (const double Distance : {50.0, 100.0, 170.0}) {
            // The pixel straight to the right of the centre sets the colour which the other
            // directions at this distance have to match.
            const TRGBA OnAxis = At(Image, Integer(300 + Distance), 300);
            for (const double Degrees : {15.0, 30.0, 45.0, 60.0, 75.0}) {
                const double A = Degrees * 3.14159265358979 / 180;
                // Rounding to whole pixels can move the point by up to 0.7 of a pixel. White to
                // black over 120 pixels changes by about 2 levels a pixel, so the tolerance of 4
                // covers that. Red alone is enough because the colours are greys.
                const TRGBA C = At(Image, Integer(std::lround(300 + Distance * std::cos(A))),
                                   Integer(std::lround(300 + Distance * std::sin(A))));
                EXPECT_NEAR(C.R, OnAxis.R, 4) << "distance " << Distance << " at " << Degrees << " degrees";
            }
        }
    }
}

} // namespace

namespace {

// The columns with ink of a drawing: first and last, -1 for none.
std::pair<int, int> InkSpan(const TDecodedImage& AImage) {
    // Goes column by column from the left and leaves a column at its first inked pixel, so First
    // is set once and Last ends at the rightmost inked column. Unlike InkColumns, it gives -1 for
    // both when there is no ink, and it asks for an alpha above 100.
    int First = -1, Last = -1;
    for (Integer X = 0; X < AImage.Width; ++X)
        for (Integer Y = 0; Y < AImage.Height; ++Y)
            if ((AImage.Pixel(X, Y) >> 24) > 100) {
                if (First < 0) First = int(X);
                Last = int(X);
                break;
            }
    return {First, Last};
}

// AText goes in as markup, so it may hold tspan elements, and a literal less-than sign must be
// written as an entity. AAttributes is appended right after the font size and so has to begin with
// a space.
std::string TextDocument(const std::string& AText, const std::string& AAttributes = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 40'><text x='5' y='30' "
           "font-family='DejaVu Sans' font-size='16'" +
           AAttributes + ">" + AText + "</text></svg>";
}

// Runs of text: a run without coordinates continues after the one before,
// white space collapses as SVG collapses it, and each run takes its own fill.
TEST(KelGraphicsSVGDraw, TextRunsFollowEachOtherWithCollapsedWhiteSpace) {
    // Each pair holds a text as written and a plain text that should take up the same columns.
    // Spaces on both sides of a tag boundary count as one run: in the last pair the three spaces
    // around the tags leave a single one.
    const struct {
        const char* Written;
        const char* SameAs;
    } Pairs[] = {
        {"first <tspan>span</tspan>", "first span"},
        {"<tspan>only tspan</tspan>", "only tspan"},
        {"A <tspan fill='red'>red</tspan> word", "A red word"},
        {"\n    Indented\n", "Indented"},
        {"a    b", "a b"},
        {"a\n\tb", "a b"},
        {"<tspan>a</tspan> <tspan>b</tspan>", "a b"},
        {"<tspan>a</tspan>\n  <tspan>b</tspan>", "a b"},
        {"\n  <tspan>a</tspan>\n  <tspan>b</tspan>\n", "a b"},
        {"<tspan>a</tspan><tspan>b</tspan>", "ab"},
        {"<tspan>a </tspan> <tspan> b</tspan>", "a b"},
    };
    for (const auto& Pair : Pairs) {
        const auto Written = InkSpan(Draw(TextDocument(Pair.Written).c_str(), 400, 80));
        const auto Expected = InkSpan(Draw(TextDocument(Pair.SameAs).c_str(), 400, 80));
        // Two drawings without ink would both give {-1, -1} and agree, so the plain text has to
        // show ink first.
        ASSERT_GE(Expected.first, 0) << Pair.SameAs;
        // The end is allowed one pixel more than the start, since a text placed in several runs
        // can gather small differences in position along the way.
        EXPECT_NEAR(Written.first, Expected.first, 1) << Pair.Written;
        EXPECT_NEAR(Written.second, Expected.second, 2) << Pair.Written;
    }
    // Under xml:space="preserve" each white-space character is a space:
    // none is dropped at the start, and runs of them are not collapsed.
    const auto Preserved = [](const char* AText) {
        // The attribute is placed on the text element; the spans inside have to inherit it.
        return InkSpan(Draw(TextDocument(AText, " xml:space='preserve'").c_str(), 400, 80));
    };
    const auto Plain = InkSpan(Draw(TextDocument("a b").c_str(), 400, 80));
    // Three more spaces than the plain text, at a font size of 32 pixels, have to move the end by
    // more than 10 pixels. Where the extra spaces come first it is the start of the ink that moves
    // instead.
    EXPECT_GT(Preserved("a    b").second, Plain.second + 10);
    EXPECT_GT(Preserved("a\n\n\nb").second, Plain.second + 10);
    EXPECT_GT(Preserved("   a b").first, Plain.first + 10);
    EXPECT_GT(Preserved("<tspan>a</tspan>    <tspan>b</tspan>").second, Plain.second + 10);
    // The span sets the default handling again inside a preserving text, so the nearest setting
    // counts and the ink falls where that of the plain text does.
    const auto Reset = InkSpan(
        Draw(TextDocument("<tspan xml:space='default'>   a    b</tspan>", " xml:space='preserve'").c_str(),
             400, 80));
    EXPECT_NEAR(Reset.first, Plain.first, 1);
    EXPECT_NEAR(Reset.second, Plain.second, 2);
    // No fill: no ink, but a run with a fill of its own shows.
    EXPECT_EQ(InkSpan(Draw(TextDocument("hidden", " fill='none'").c_str(), 400, 80)).first, -1);
    const TDecodedImage Mixed =
        Draw(TextDocument("gone <tspan fill='red'>shown</tspan>", " fill='none'").c_str(), 400, 80);
    // The unfilled word has no ink but still takes its room, so the ink begins well to the right
    // of where the fully painted text begins.
    EXPECT_GT(InkSpan(Mixed).first, InkSpan(Draw(TextDocument("gone shown").c_str(), 400, 80)).first + 10);
    // A gradient fill colours the text (with its first stop).
    const TDecodedImage Gradient =
        Draw(("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 40'><linearGradient id='g'>"
              "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
              "<text x='5' y='30' font-size='16' fill='url(#g)'>WWW</text></svg>"),
             400, 80);
    const auto [First, Last] = InkSpan(Gradient);
    // First is the start of the loop below, so a drawing without ink has to end the test here.
    ASSERT_GE(First, 0);
    bool Red = false;
    for (Integer Y = 0; Y < Gradient.Height; ++Y)
        for (Integer X = First; X <= Last; ++X) {
            const TRGBA C = At(Gradient, X, Y);
            // One nearly opaque and clearly red pixel is enough. The text is expected to start in
            // the first stop's colour, and black text or text in a middle colour has no such
            // pixel.
            if (C.A > 200 && C.R > 200 && C.B < 60) Red = true;
        }
    EXPECT_TRUE(Red);
}

// dx and dy shift where a run starts, on the text and on its spans, and the
// runs after it go on from there: each document draws as its partner with
// the shifts worked into absolute places.
TEST(KelGraphicsSVGDraw, RunShiftsMoveTheTextOnFromThere) {
    // Unlike TextDocument this leaves x and y to the caller, since the pairs differ in just these
    // attributes.
    const auto Document = [](const std::string& ATextAttributes, const std::string& AText) {
        return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 40'><text font-family='DejaVu Sans' "
               "font-size='16' " +
               ATextAttributes + ">" + AText + "</text></svg>";
    };
    // The shifts are added to the place: x 5 with dx 20 is 25, y 30 with dy -4 is 26, and a span
    // at x 10 with dx -3 is 7. From the list 20 7,9 the first number moves the run and the b
    // follows a as usual. After a span with dy 6 the next run stays at y 36 and does not return to
    // 30.
    const struct {
        std::string Shifted;
        std::string SameAs;
    } Pairs[] = {
        {Document("x='5' y='30' dx='20' dy='-4'", "a"), Document("x='25' y='26'", "a")},
        {Document("x='5' y='30' dx='20 7,9'", "ab"), Document("x='25' y='30'", "ab")},
        {Document("x='5' y='30'", "<tspan dx='20'>a</tspan>"),
         Document("x='5' y='30'", "<tspan x='25'>a</tspan>")},
        {Document("x='5' y='30'", "<tspan x='10' dx='-3'>a</tspan>"),
         Document("x='5' y='30'", "<tspan x='7'>a</tspan>")},
        {Document("x='5' y='30'", "a<tspan dy='6'>b</tspan>c"),
         Document("x='5' y='30'", "a<tspan y='36'>b</tspan>c")},
        {Document("x='5' y='30'", "<tspan dx='10' dy='-5'>a</tspan>b"),
         Document("x='5' y='30'", "<tspan x='15' y='25'>a</tspan>b")},
        // A hidden run is not drawn but takes its room, as one without fill.
        {Document("x='5' y='30'", "<tspan visibility='hidden'>WWWW</tspan>X"),
         Document("x='5' y='30'", "<tspan fill='none'>WWWW</tspan>X")},
        {Document("x='5' y='30' visibility='hidden'", "ab<tspan visibility='visible'>c</tspan>d"),
         Document("x='5' y='30' fill='none'", "ab<tspan fill='black'>c</tspan>d")},
    };
    for (const auto& Pair : Pairs) {
        SCOPED_TRACE(Pair.Shifted);
        const TDecodedImage Shifted = Draw(Pair.Shifted.c_str(), 400, 80);
        const TDecodedImage Expected = Draw(Pair.SameAs.c_str(), 400, 80);
        // An empty expected picture would equal an empty shifted one, so ink is required before
        // the pixels are compared.
        ASSERT_GE(InkSpan(Expected).first, 0);
        // Counts unequal pixels with no tolerance: a shift that is worked out right leads to the
        // same position and so to the same smoothed edges.
        int Differing = 0;
        for (Integer Y = 0; Y < Expected.Height; ++Y)
            for (Integer X = 0; X < Expected.Width; ++X)
                if (Shifted.Pixel(X, Y) != Expected.Pixel(X, Y)) ++Differing;
        EXPECT_EQ(Differing, 0);
    }
}

// Text filled with a gradient is painted with it, as a shape is. In user
// space the colour of a point does not depend on what is painted, so every
// fully covered pixel of the text has the colour a rectangle filled with
// the same gradient has there; in object units the gradient runs across
// the whole text's ink, so its first colour is at the text's left and its last
// at its right.
TEST(KelGraphicsSVGDraw, GradientTextIsPaintedWithTheGradient) {
    // Three stops give each part of the gradient a colour of its own, so a text painted in one
    // flat colour or with the ends swapped cannot pass.
    const char* Stops = "<stop offset='0' stop-color='red'/><stop offset='0.5' stop-color='lime'/>"
                        "<stop offset='1' stop-color='blue'/>";
    // Opening tags alone; Document adds the stops and the closing tag. The last of them moves the
    // focus off the centre, so its rings are not concentric.
    const std::string UserSpace[] = {
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='20' y1='0' x2='180' y2='0'>",
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='10' x2='60' y2='40' "
        "spreadMethod='reflect'>",
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='50' y2='0' "
        "spreadMethod='repeat' gradientTransform='rotate(30 100 20)'>",
        "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='100' cy='20' r='90'>",
        "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='60' cy='20' r='30' fx='50' "
        "spreadMethod='reflect'>",
    };
    const auto Document = [&](const std::string& AGradient, const std::string& ABody) {
        // The closing tag has to match the opening one, and the kind is read from the opening
        // tag's text.
        const bool Radial = AGradient.find("radial") != std::string::npos;
        return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 40'><defs>" + AGradient + Stops +
               (Radial ? "</radialGradient>" : "</linearGradient>") + "</defs>" + ABody + "</svg>";
    };
    for (const std::string& Gradient : UserSpace) {
        const TDecodedImage Text =
            Draw(Document(Gradient, "<text x='5' y='32' font-family='DejaVu Sans' font-size='28' "
                                    "font-weight='bold' fill='url(#g)'>WWWWWWWWWW</text>")
                     .c_str(),
                 400, 80);
        // The rectangle covers the whole view, so it has the gradient's colour at whichever pixel
        // a glyph may cover.
        const TDecodedImage Rect =
            Draw(Document(Gradient, "<rect width='200' height='40' fill='url(#g)'/>").c_str(), 400, 80);
        int Covered = 0, Off = 0;
        for (Integer Y = 0; Y < Text.Height; ++Y)
            for (Integer X = 0; X < Text.Width; ++X) {
                const TRGBA T = At(Text, X, Y);
                // A smoothed edge pixel is skipped, as its colour can be off from rounding at low
                // alpha; what is left is the inside of the strokes.
                if (T.A < 255) continue;
                ++Covered;
                const TRGBA R = At(Rect, X, Y);
                if (std::abs(T.R - R.R) > 40 || std::abs(T.G - R.G) > 40 || std::abs(T.B - R.B) > 40) ++Off;
            }
        // Shows that the comparison had enough pixels to work on: with no text drawn, the share of
        // wrong ones would mean nothing.
        EXPECT_GT(Covered, 1000) << Gradient;
        // Fewer than one covered pixel in 50 may be off. With repeat the colour jumps from blue to
        // red at one place, and a tiny difference in position there changes a pixel completely.
        EXPECT_LT(Off, Covered / 50) << Gradient;
    }
    // In object units the box is the whole text's ink, across its runs.
    const struct {
        const char* Gradient;
        const char* Body;
    } ObjectUnits[] = {
        {"<linearGradient id='g'>", "WWWWWWW"},
        {"<linearGradient id='g' x1='0' x2='1' y2='0.2'>", "WWWWWWW"},
        {"<linearGradient id='g'>", "WWW <tspan>WWWW</tspan>"},
        {"<linearGradient id='g'>", "WW<tspan font-style='italic'>W</tspan> WWWW"},
    };
    // The text starts at x 60 of 200, so its box is not that of the view: a gradient stretched
    // across the view would not begin in red at the first glyph.
    for (const auto& [Gradient, Body] : ObjectUnits) {
        const TDecodedImage Text = Draw(
            Document(Gradient, std::string("<text x='60' y='30' font-family='DejaVu Sans' font-size='16' "
                                           "fill='url(#g)'>") +
                                   Body + "</text>")
                .c_str(),
            400, 80);
        // The text's ink starts and ends in the gradient's end colours, and
        // has its middle colour in the middle.
        int First = -1, Last = -1;
        // Goes by columns, so First is the first column with a fully covered pixel and Last the
        // last one.
        for (Integer X = 0; X < Text.Width; ++X)
            for (Integer Y = 0; Y < Text.Height; ++Y) {
                const TRGBA C = At(Text, X, Y);
                if (C.A < 255) continue; // the glyphs' edges
                if (First < 0) First = int(X);
                Last = int(X);
            }
        // Too short a span would put the three columns read below so close together that their
        // colours could not differ clearly.
        ASSERT_GT(Last - First, 60) << Body;
        // Gives the fully covered pixel of a column with the largest sum of channels, so one
        // reading stands for the column. A column without such a pixel gives zeros.
        const auto Column = [&](int AX) {
            TRGBA Most{0, 0, 0, 0};
            for (Integer Y = 0; Y < Text.Height; ++Y) {
                const TRGBA C = At(Text, AX, Y);
                if (C.A == 255 && C.R + C.G + C.B > Most.R + Most.G + Most.B) Most = C;
            }
            return Most;
        };
        // Two columns in from each end leaves the thin outermost part of the glyphs while staying
        // close to the gradient's end colours.
        const TRGBA Left = Column(First + 2), Middle = Column((First + Last) / 2), Right = Column(Last - 2);
        EXPECT_GT(Left.R, 150) << Gradient << Body;
        EXPECT_LT(Left.B, 100) << Gradient << Body;
        EXPECT_GT(Middle.G, 100) << Gradient << Body;
        EXPECT_LT(Middle.R, 150) << Gradient << Body;
        EXPECT_GT(Right.B, 150) << Gradient << Body;
        EXPECT_LT(Right.R, 100) << Gradient << Body;
    }
}

// A shape's bounding box (for paints and clips in object units) holds the
// points its curves pass through, not their control points: the curve
// below rises to y -25 while its control points reach y -50, so a gradient
// split at half the box height changes colour at y 12.5, not at y 0.
TEST(KelGraphicsSVGDraw, BoundingBoxesFollowCurvesNotTheirControlPoints) {
    // A cubic, a quadratic and an arc with the same top. For the cubic at its middle, 0.125 x 50 +
    // 0.375 x -50 + 0.375 x -50 + 0.125 x 50 = -25; the quadratic gives 0.25 x 50 + 0.5 x -100 +
    // 0.25 x 50 = -25; the arc rises 75 from y 50.
    const char* Shapes[] = {"<path d='M10 50 C10 -50 90 -50 90 50 Z' fill='url(#g)'/>",
                            "<path d='M10 50 Q50 -100 90 50 Z' fill='url(#g)'/>",
                            "<path d='M10 50 A40 75 0 0 1 90 50 Z' fill='url(#g)'/>"};
    for (const char* Shape : Shapes) {
        const std::string Svg =
            std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 -30 100 90'><defs>"
                        "<linearGradient id='g' x2='0' y2='1'><stop offset='0.5' stop-color='red'/>"
                        "<stop offset='0.5' stop-color='blue'/></linearGradient></defs>") +
            Shape + "</svg>";
        const TDecodedImage Image = Draw(Svg.c_str(), 100, 90);
        // The view starts at y -30, so a row is y + 30: the two points lie at y 9 and y 16, on
        // either side of 12.5. Both stops stand at offset 0.5, which makes a hard edge, so points
        // this close show pure colours. A box taken from the control points would split at y 0 or
        // higher and turn the first point blue.
        const TRGBA Above = At(Image, 50, 30 + 9), Below = At(Image, 50, 30 + 16);
        EXPECT_GT(Above.R, 200) << Shape;
        EXPECT_LT(Above.B, 60) << Shape;
        EXPECT_GT(Below.B, 200) << Shape;
    }
    // A clip in object units takes the same box: a clip covering the top
    // half of the box shows nothing below y 12.5.
    const TDecodedImage Clipped =
        Draw("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 -30 100 90'><defs><clipPath id='c' "
             "clipPathUnits='objectBoundingBox'><rect width='1' height='0.5'/></clipPath></defs>"
             "<path d='M10 50 C10 -50 90 -50 90 50 Z' fill='green' clip-path='url(#c)'/></svg>",
             100, 90);
    // The clip covers the upper half of a box from y -25 to 50, so y 9 is kept and y 16 is cut
    // away, though the path itself covers both.
    EXPECT_GT(At(Clipped, 50, 30 + 9).A, 200);
    EXPECT_LT(At(Clipped, 50, 30 + 16).A, 50);
}

// A text's characters are drawn as written: what looks like a tag or an
// entity once the document is read is text, not markup.
TEST(KelGraphicsSVGDraw, TextIsDrawnAsWrittenNotAsMarkup) {
    // Gives the distance from the first to the last inked column, or -1 without ink, so that a
    // text that vanished is smaller than whatever it is compared with. The texts below are in
    // pixels at twice the document's size.
    const auto Width = [](const char* AText) {
        const auto [First, Last] = InkSpan(Draw(TextDocument(AText).c_str(), 400, 80));
        return First < 0 ? -1 : Last - First;
    };
    // A tag alone still has its characters' ink.
    EXPECT_GT(Width("&lt;b&gt;&lt;/b&gt;"), 40);
    // A line-break tag neither breaks the line nor goes missing.
    EXPECT_GT(Width("a &lt;br&gt; b"), Width("a b") + 40);
    // An entity written as text stays four characters.
    EXPECT_GT(Width("&amp;lt;"), Width("&lt;") + 30);
    // A bold tag around a word leaves the word as wide as without it,
    // with the tags' characters around it.
    EXPECT_GT(Width("&lt;b&gt;WWW&lt;/b&gt;"), Width("WWW") + 60);
}

} // namespace

// ---- Gradients in bounding-box units under transforms -------------------------------

namespace {

// A transform a b c d e f as SVG writes a matrix.
struct TAffine {
    // Maps a point by x' = A x + C y + E and y' = B x + D y + F, so A and B are the image of the x
    // axis and C and D that of the y axis.
    double A, B, C, D, E, F;
    std::pair<double, double> Inverse(double AX, double AY) const {
        // Takes the shift off first and then solves the two equations, which needs a determinant
        // other than zero. For {1, 0, 0.4, 1, -18, 0} the point (50, 45) gives X 68 and Y 45, and
        // back comes (68 - 0.4 x 45, 45) = (50, 45).
        const double Det = A * D - B * C;
        const double X = AX - E, Y = AY - F;
        return {(D * X - C * Y) / Det, (A * Y - B * X) / Det};
    }
};

// A case runs the same rectangle under one transform and one gradient. The transform is used
// twice: written into the document, and inverted to work out what each pixel should be.
struct TBoundingBoxCase {
    const char* Name;
    TAffine Transform;
    bool OnGroup;         // the transform is the parent group's, not the rectangle's
    bool Radial;          // else linear
    // The test reads the numbers back with sscanf, so the attributes have to keep the order,
    // quotes and single spaces of its format: x1, y1, x2, y2, or cx, cy, r.
    const char* Gradient; // the gradient's attributes
};

// Stateless; the parameter brings the transform, where to put it, and the gradient.
class KelGraphicsSVGBoundingBoxGradient : public ::testing::TestWithParam<TBoundingBoxCase> {};

// The bounding box is the rectangle's own (20, 30, 60 x 30) in its user
// space whatever the transforms around it: every pixel well inside the
// shape has the colour the gradient gives its point in that space. (The
// reference renderer takes a larger box for rotated and skewed shapes,
// which is why the generated documents with such shapes differ from it.)
TEST_P(KelGraphicsSVGBoundingBoxGradient, ColoursFollowTheShapesOwnBox) {
    const TBoundingBoxCase& Case = GetParam();
    const TAffine& T = Case.Transform;
    char Matrix[160];
    // %g writes six significant digits, so 0.8660254 goes into the document as 0.866025. The
    // difference is far below a pixel in a picture of 100.
    std::snprintf(Matrix, sizeof Matrix, "matrix(%g %g %g %g %g %g)", T.A, T.B, T.C, T.D, T.E, T.F);
    const std::string Kind = Case.Radial ? "radialGradient" : "linearGradient";
    // The transform is written either here or on the group around the rectangle. The expected
    // colours are worked out the same way for both, since the box is in the rectangle's own space.
    const std::string Rect = std::string("<rect x='20' y='30' width='60' height='30' fill='url(#g)'") +
                             (Case.OnGroup ? "" : " transform='" + std::string(Matrix) + "'") + "/>";
    const std::string Svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><" + Kind + " id='g' " +
        Case.Gradient + "><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></" + Kind +
        ">" + (Case.OnGroup ? "<g transform='" + std::string(Matrix) + "'>" + Rect + "</g>" : Rect) +
        "</svg>";
    const TDecodedImage Image = Draw(Svg.c_str(), 100, 100);
    ASSERT_EQ(Image.Width, 100);

    // The gradient's parameter at a point of the box's unit square.
    double X1 = 0, Y1 = 0, X2 = 1, Y2 = 0, CX = 0.5, CY = 0.5, R = 0.5;
    // Reads the case's own attributes so that the expectation cannot drift from the document. The
    // format for a radial gradient has three conversions, so the last pointer goes unused there.
    std::sscanf(Case.Gradient,
                Case.Radial ? "cx='%lf' cy='%lf' r='%lf'" : "x1='%lf' y1='%lf' x2='%lf' y2='%lf'",
                Case.Radial ? &CX : &X1, Case.Radial ? &CY : &Y1, Case.Radial ? &R : &X2, &Y2);
    const auto Parameter = [&](double AU, double AV) {
        // The distance is taken in the unit square, before it is stretched to the 60 x 30 box, so
        // on the page the rings are ellipses twice as wide as high.
        if (Case.Radial) return std::hypot(AU - CX, AV - CY) / R;
        const double DX = X2 - X1, DY = Y2 - Y1;
        // Projects the point onto the gradient's vector. For a vector from (0.2, 0) to (0.8, 0.4)
        // the point (0.5, 0.2) gives (0.3 x 0.6 + 0.2 x 0.4) / (0.36 + 0.16) = 0.5.
        return ((AU - X1) * DX + (AV - Y1) * DY) / (DX * DX + DY * DY);
    };
    // Asks in the rectangle's own space whether a picture point lies in it, so a turned or skewed
    // shape needs no outline of its own.
    const auto Inside = [&](double APX, double APY) {
        const auto [X, Y] = T.Inverse(APX, APY);
        return X > 20 && X < 80 && Y > 30 && Y < 60;
    };
    int Checked = 0, Wrong = 0;
    for (Integer PY = 0; PY < 100; ++PY)
        for (Integer PX = 0; PX < 100; ++PX) {
            // Colours are worked out for the pixel's centre; taking its corner would shift the
            // expected gradient by half a pixel both ways.
            const double X = PX + 0.5, Y = PY + 0.5;
            // The points 1.5 pixels to each side must be inside as well, which keeps out edge
            // pixels that are partly covered and so have a blended colour.
            if (!Inside(X, Y) || !Inside(X - 1.5, Y) || !Inside(X + 1.5, Y) || !Inside(X, Y - 1.5) ||
                !Inside(X, Y + 1.5))
                continue;
            const auto [UX, UY] = T.Inverse(X, Y);
            // Turns the point into the box's unit square, so that (50, 45) becomes (0.5, 0.5). The
            // clamp stands for the default pad spread, which matters where the vector or radius
            // ends inside the box.
            const double P = std::clamp(Parameter((UX - 20) / 60, (UY - 30) / 30), 0.0, 1.0);
            const TRGBA C = At(Image, PX, PY);
            ++Checked;
            // With red at 0 and blue at 1 the two channels are 255 x (1 - P) and 255 x P. A
            // difference of 16 is about 6 percent of the gradient's length.
            if (std::abs(C.R - 255 * (1 - P)) > 16 || std::abs(C.B - 255 * P) > 16) ++Wrong;
        }
    // A shape moved out of the view would leave no pixels to check and no wrong ones; this makes
    // sure that enough were looked at.
    EXPECT_GT(Checked, 300);
    EXPECT_LE(Wrong, Checked / 100) << Wrong << " of " << Checked << " pixels off";
}

// Starts from no transform as the baseline and then puts turns and skews on the rectangle or on
// its group. The shifts bring the transformed shape back into the 100 x 100 view. The last radius,
// 0.3, ends inside the box, so that case covers the padded area as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelGraphicsSVGBoundingBoxGradient,
    ::testing::Values(
        TBoundingBoxCase{"NoTransform", {1, 0, 0, 1, 0, 0}, false, false, "x1='0' y1='0' x2='1' y2='0'"},
        TBoundingBoxCase{"Rotated",
                         {0.8660254, 0.5, -0.5, 0.8660254, 29.7, -18.3},
                         false,
                         false,
                         "x1='0' y1='0' x2='1' y2='1'"},
        TBoundingBoxCase{"RotatedGroup",
                         {0.8660254, 0.5, -0.5, 0.8660254, 29.7, -18.3},
                         true,
                         false,
                         "x1='0.2' y1='0' x2='0.8' y2='0.4'"},
        TBoundingBoxCase{"Skewed", {1, 0, 0.4, 1, -18, 0}, false, false, "x1='0' y1='0' x2='0' y2='1'"},
        TBoundingBoxCase{"SkewedGroup", {1, 0.3, 0, 1, 0, -15}, true, false, "x1='0' y1='0' x2='1' y2='0'"},
        TBoundingBoxCase{
            "Matrix", {0.9, -0.3, 0.2, 1.1, 5, 10}, false, false, "x1='0.1' y1='0.9' x2='0.9' y2='0.1'"},
        TBoundingBoxCase{"RadialRotated",
                         {0.7071068, 0.7071068, -0.7071068, 0.7071068, 45, -20},
                         false,
                         true,
                         "cx='0.5' cy='0.5' r='0.5'"},
        TBoundingBoxCase{
            "RadialSkewedGroup", {1, 0, 0.4, 1, -18, 0}, true, true, "cx='0.4' cy='0.6' r='0.3'"}),
    [](const ::testing::TestParamInfo<TBoundingBoxCase>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace

namespace {

// ---- Strokes in the element's user space ---------------------------------------------

// A stroke's width is a length in the element's user space: under a
// non-uniform scale, a skew or a view box stretched to the target it
// stretches with the shape, so its thickness in pixels differs by
// direction. Each case counts the painted pixels across one edge of a
// 200 x 200 picture, along a row or a column.
struct TStrokeThicknessCase {
    const char* Name;
    const char* Svg;
    bool AlongRow; // count along row Line, else along column Line
    // Line is the row or column held fixed, From and To the half-open range walked along it. The
    // range has to take in one edge of the shape and stop before the opposite one, or both would
    // be counted.
    Integer Line, From, To;
    // The stroke's thickness in pixels of the 200 x 200 picture, not in document units.
    int Expected;
};

// Holds nothing itself; thickness is measured from the picture each case draws.
class KelGraphicsSVGStrokeThickness : public ::testing::TestWithParam<TStrokeThicknessCase> {};

TEST_P(KelGraphicsSVGStrokeThickness, FollowsTheUserSpace) {
    const TStrokeThicknessCase& Case = GetParam();
    const TDecodedImage Image = Draw(Case.Svg, 200, 200);
    ASSERT_EQ(Image.Width, 200);
    int Painted = 0;
    // A pixel counts when it is at least half covered; the comparison yields 0 or 1, which is
    // added up. A stroke edge that falls between pixels therefore changes the count by one at the
    // most on each side of it.
    for (Integer I = Case.From; I < Case.To; ++I)
        Painted += At(Image, Case.AlongRow ? I : Case.Line, Case.AlongRow ? Case.Line : I).A >= 128;
    EXPECT_NEAR(Painted, Case.Expected, 1);
}

// Drawn at 200 x 200 this gives two pixels a unit, a factor to remember when working out the
// expected thicknesses. Like SVG20 it takes literals alone.
#define SVG100(content) "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" content "</svg>"
// Drawn at twice the size: scale(3 1) makes 6 x 2 pixels a unit; the
// rectangle's upright edges are 4 x 6 pixels thick, its level edges 4 x 2.
#define SCALED_RECT(stroke)                                                                                  \
    SVG100("<linearGradient id='g'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"  \
           "</linearGradient><rect x='5' y='10' width='20' height='30' fill='none' stroke='" stroke          \
           "' stroke-width='4' transform='scale(3 1)'/>")

// For the scaled rectangle, the left edge at x 5 is stroked from 3 to 7, which scale 3 and two
// pixels a unit turn into 18 to 42, or 24 pixels. Its top edge, 8 to 12, becomes 16 to 24, or 8
// pixels. The right edge starts at 138, past the range's end at 100. In the stretched view the
// level edge, 8 to 12 at four pixels a unit, covers 32 to 48, or 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelGraphicsSVGStrokeThickness,
    ::testing::Values(
        TStrokeThicknessCase{"ScaleXUprightEdge", SCALED_RECT("black"), true, 50, 0, 100, 24},
        TStrokeThicknessCase{"ScaleXLevelEdge", SCALED_RECT("black"), false, 90, 0, 50, 8},
        TStrokeThicknessCase{"GradientScaleXUprightEdge", SCALED_RECT("url(#g)"), true, 50, 0, 100, 24},
        TStrokeThicknessCase{"GradientScaleXLevelEdge", SCALED_RECT("url(#g)"), false, 90, 0, 50, 8},
        // skewX(45) slants an upright line; each row still crosses 5 units.
        TStrokeThicknessCase{"SkewXUprightLine",
                             SVG100("<line x1='10' y1='10' x2='10' y2='60' stroke='black' stroke-width='5' "
                                    "transform='skewX(45)'/>"),
                             true, 70, 0, 200, 10},
        // A 100 x 50 view box on a square target: 2 pixels a unit across, 4 down.
        TStrokeThicknessCase{
            "StretchedViewBoxUprightEdge",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'><rect x='10' y='10' "
            "width='50' height='30' fill='none' stroke='black' stroke-width='4'/></svg>",
            true, 100, 0, 60, 8},
        TStrokeThicknessCase{
            "StretchedViewBoxLevelEdge",
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'><rect x='10' y='10' "
            "width='50' height='30' fill='none' stroke='black' stroke-width='4'/></svg>",
            false, 70, 0, 80, 16},
        // A uniform scale keeps one width all round.
        TStrokeThicknessCase{"UniformScale",
                             SVG100("<rect x='10' y='10' width='30' height='30' fill='none' stroke='black' "
                                    "stroke-width='3' transform='scale(2)'/>"),
                             true, 100, 0, 80, 12}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace

// ---- Out-of-range geometry -----------------------------------------------------------

// Elements of every kind with extreme numbers in their geometry, transform,
// paint, stroke, font and clip are drawn before a square that must still be
// painted: nothing one element does may stop the drawing of the rest.
TEST(KelGraphicsSVGDraw, ElementsOutOfRangeLeaveTheRestDrawn) {
    // A fixed seed, and plain remainders instead of a library distribution, give the same sequence
    // of numbers in each run. The order in which the parts of a + expression call N is up to the
    // compiler, though, so a round's document may differ from one compiler to another.
    std::mt19937 Random(2150);
    // Zero and the tiny values collapse shapes and make transforms that can hardly be inverted or
    // not at all. 3e38 lies just under the largest single-precision number, about 3.4e38, so
    // doubling or multiplying it overflows. The ordinary numbers mix in geometry that can be
    // drawn.
    const char* Numbers[] = {"0", "1e-30", "-1e-30", "3e38", "-3e38", "1e30", "7", "-7", "0.5"};
    auto N = [&] { return std::string(Numbers[Random() % std::size(Numbers)]); };
    auto Transform = [&] {
        switch (Random() % 6) {
        case 0:
            return "scale(" + N() + " " + N() + ")";
        case 1:
            // Two shifts in a row can add up to 6e38, beyond single precision, although each
            // number can be held by itself. The pair of scales below does the same by multiplying.
            return "translate(" + N() + " " + N() + ") translate(" + N() + ")";
        case 2:
            return "matrix(" + N() + " " + N() + " " + N() + " " + N() + " " + N() + " " + N() + ")";
        case 3:
            return "rotate(" + N() + ") skewX(" + N() + ")";
        case 4:
            return "scale(" + N() + ") scale(" + N() + ")";
        default:
            // Spelled out as a std::string because a lambda's return statements must agree on one
            // type, and the other branches return strings.
            return std::string("scale(1)");
        }
    };
    // Three times in four this names one of the gradients defined in the round's document, whose
    // ids have to match these. The gradients carry extreme numbers of their own.
    auto Paint = [&] {
        switch (Random() % 4) {
        case 0:
            return std::string("url(#lin)");
        case 1:
            return std::string("url(#rad)");
        case 2:
            return std::string("url(#user)");
        default:
            return std::string("green");
        }
    };
    auto Shape = [&] {
        // The attributes shared by the kinds of element. Fill and stroke are drawn separately, so
        // one shape may use two different gradients, and a clip and a layer each come in about a
        // third of the time.
        const std::string Common = " fill='" + Paint() + "' stroke='" + Paint() + "' stroke-width='" + N() +
                                   "' transform='" + Transform() + "'" +
                                   (Random() % 3 == 0 ? " clip-path='url(#clip)'" : "") +
                                   (Random() % 3 == 0 ? " opacity='0.5'" : "");
        switch (Random() % 8) {
        case 0:
            return "<rect x='" + N() + "' width='" + N() + "' height='" + N() + "' rx='" + N() + "'" +
                   Common + "/>";
        case 1:
            return "<circle cx='" + N() + "' r='" + N() + "'" + Common + "/>";
        case 2:
            return "<ellipse rx='" + N() + "' ry='" + N() + "'" + Common + "/>";
        case 3:
            return "<line x2='" + N() + "' y2='" + N() + "'" + Common + "/>";
        case 4:
            return "<polygon points='0," + N() + " " + N() + ",5 1,1'" + Common + "/>";
        case 5:
            return "<path d='M0 0 L" + N() + " " + N() + " A" + N() + " " + N() + " 0 1 1 " + N() + " 4 Z'" +
                   Common + "/>";
        case 6:
            // Common goes into the text's start tag, so the span inherits its paint. The span's dx
            // then moves the pen by an extreme amount in the middle of the text.
            return "<text x='" + N() + "' y='" + N() + "' font-size='" + N() + "'" + Common +
                   ">Hg<tspan dx='" + N() + "'>x</tspan></text>";
        default:
            // Puts a transform and a layer around a shape that has its own transform, and perhaps
            // its own clip and layer, so extreme values meet in nested states.
            return "<g transform='" + Transform() + "' opacity='0.5'><rect width='" + N() + "' height='5'" +
                   Common + "/></g>";
        }
    };
    // Two shapes a round make 300 in all. Keeping them in pairs also tries what a first element
    // leaves behind for a second one.
    for (int Round = 0; Round < 150; ++Round) {
        const std::string Svg =
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'>"
            "<linearGradient id='lin' gradientTransform='" +
            Transform() +
            "'><stop offset='0' stop-color='red'/>"
            "<stop offset='1' stop-color='blue'/></linearGradient>"
            "<radialGradient id='rad' r='" +
            N() + "' gradientTransform='" + Transform() +
            "'>"
            "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></radialGradient>"
            "<linearGradient id='user' gradientUnits='userSpaceOnUse' x1='" +
            N() + "' x2='" + N() +
            "'>"
            "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
            "<clipPath id='clip'><rect width='" +
            N() + "' height='" + N() + "' transform='" + Transform() + "'/></clipPath>" + Shape() + Shape() +
            "<rect x='15' y='15' width='5' height='5' fill='#ff00ff'/></svg>";
        // Prints the whole document with a failure, so that one round can be drawn again by itself
        // without the random numbers.
        SCOPED_TRACE(Svg);
        const TDecodedImage Image = Draw(Svg.c_str(), 20, 20);
        ASSERT_EQ(Image.Width, 20);
        // The square comes last and has no transform, clip or opacity, so whatever the shapes
        // painted there is covered. A wrong colour means that the drawing stopped early or that a
        // state of the shapes before it was still in force.
        ExpectColor(Image, 18, 18, {255, 0, 255, 255});
    }
}
