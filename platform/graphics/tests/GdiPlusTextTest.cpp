/*
 * Checks text measuring, text drawing and font lookup on small in-memory bitmaps. Several tests
 * draw black text on a new bitmap, let InkOf reduce its pixels to a box and hold that box against
 * the measured size, the layout rectangle or a reference drawing. The test of scaled text compares
 * pixels with a filled outline path instead, and the font tests read names, sizes and status codes
 * back. Each test builds its own bitmap first and then the graphics that draws on it, so no drawn
 * state passes between tests.
 */
#include "graphics/Fonts.h"
#include "graphics/GdiPlusGeometry.h"
#include "graphics/GdiPlusGraphics.h"
#include "graphics/GdiText.h"
#include "graphics/GraphicsObjects.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The inked box of a bitmap (pixels with any alpha), as x1, y1, x2, y2
// (exclusive); x1 > x2 when nothing is inked.
struct TInk {
    // The start values are inverted extremes, so the first inked pixel replaces all four through
    // plain min and max, with no special first case.
    int X1 = 1 << 30, Y1 = 1 << 30, X2 = -1, Y2 = -1;
};

// Counts faint antialiased fringes as ink too, so callers allow about a pixel of slack. It relies
// on a new bitmap being fully transparent: a background fill would make the whole bitmap count as
// ink.
TInk InkOf(TGPBitmap& bitmap) {
    TInk ink;
    for (int y = 0; y < int(bitmap.GetHeight()); ++y)
        for (int x = 0; x < int(bitmap.GetWidth()); ++x) {
            ARGB c = 0;
            bitmap.GetPixel(x, y, c);
            if (ARGBAlpha(c) == 0) continue;
            // A single inked pixel at (3, 4) gives the box 3, 4, 4, 5: the low sides take the
            // pixel itself, the high sides one past it.
            ink.X1 = std::min(ink.X1, x), ink.Y1 = std::min(ink.Y1, y);
            ink.X2 = std::max(ink.X2, x + 1), ink.Y2 = std::max(ink.Y2, y + 1);
        }
    return ink;
}

TEST(GdiPlusText, MeasureStringEqualsTheDrawnExtent) {
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, the em that the padding below is
    // worked out from.
    TGPFont font(u"Arial", 12, FontStyleRegular, UnitPoint);
    ASSERT_EQ(font.GetLastStatus(), Ok);
    TGPBitmap bitmap(300, 60);
    TGPGraphics g(&bitmap);
    TGPSolidBrush black(0xFF000000);
    const TGPPointF origin{10, 10};
    TGPRectF box;
    ASSERT_EQ(g.MeasureString(u"Hello world", -1, &font, origin, box), Ok);
    ASSERT_EQ(g.DrawString(u"Hello world", -1, &font, origin, &black), Ok);
    const TInk ink = InkOf(bitmap);
    const double padding = 16.0 / 6; // one sixth of the 16-pixel em
    EXPECT_FLOAT_EQ(box.X, 10);
    EXPECT_FLOAT_EQ(box.Y, 10);
    // The padding is about 2.67, so ink may start no further left than 10 + 2.67 - 1 = 11.67. The
    // pixel of slack on either side is for antialiased edges.
    EXPECT_GE(ink.X1, box.X + padding - 1);
    EXPECT_LE(ink.X2, box.X + box.Width - padding + 1);
    EXPECT_GE(ink.Y1, box.Y);
    EXPECT_LE(ink.Y2, box.Y + box.Height);
    EXPECT_GT(ink.X2 - ink.X1, box.Width - 2 * padding - 4); // the box hugs the run

    // The typographic format leaves the padding out.
    TGPRectF tight;
    g.MeasureString(u"Hello world", -1, &font, origin, TGPStringFormat::GenericTypographic(), tight);
    // The default layout pads both ends, so the two widths differ by 2 * 16 / 6, about 5.33
    // pixels.
    EXPECT_NEAR(box.Width - tight.Width, 2 * padding, 0.01);
}

// Spaces at the end of the text take no width unless the format measures
// them; spaces inside it always do.
TEST(GdiPlusText, TrailingSpacesMeasureOnlyWhenAskedFor) {
    TGPFont font(u"DejaVu Sans", 12, FontStyleRegular, UnitPixel);
    TGPBitmap bitmap(100, 100);
    TGPGraphics g(&bitmap);
    // Measures with a format built from the flags alone, at one font and origin, so two results
    // differ just by the text and the flags.
    auto width = [&](const String& text, Integer flags) {
        TGPStringFormat format(flags);
        TGPRectF box;
        EXPECT_EQ(g.MeasureString(text, -1, &font, TGPPointF{0, 0}, &format, box), Ok);
        return box.Width;
    };
    EXPECT_FLOAT_EQ(width(u"ab ", 0), width(u"ab", 0));
    EXPECT_FLOAT_EQ(width(u"ab   ", 0), width(u"ab", 0));
    // Text made up of spaces is all trailing space, so it has to measure like the empty string.
    EXPECT_FLOAT_EQ(width(u"   ", 0), width(u"", 0));
    EXPECT_GT(width(u" ab", 0), width(u"ab", 0));
    // The margin of 2 pixels asks for a real advance of the space at this 12-pixel size, which a
    // rounding difference could not supply.
    EXPECT_GT(width(u"ab ", StringFormatFlagsMeasureTrailingSpaces), width(u"ab", 0) + 2);
    EXPECT_GT(width(u"a b", 0), width(u"ab", 0) + 2);
}

// Fonts larger than the back end can make are made at the largest size it
// can: every larger size measures as that one, and none is lost inside the
// back end (the leak checker would tell).
TEST(GdiPlusText, HugeFontsAreMadeAtTheLargestSize) {
    TGPBitmap bitmap(50, 50);
    TGPGraphics g(&bitmap);
    // Measures and also draws at the given size, so both routes have to cope with a font that is
    // too large. The font is destroyed on return, which gives a leak checker one complete life
    // cycle per call.
    auto height = [&](Single size) {
        TGPFont font(u"DejaVu Sans", size, FontStyleRegular, UnitPixel);
        TGPRectF box;
        EXPECT_EQ(g.MeasureString(u"gh", -1, &font, TGPPointF{0, 0}, nullptr, box), Ok);
        TGPSolidBrush black(0xFF000000);
        EXPECT_EQ(g.DrawString(u"gh", -1, &font, TGPPointF{0, 0}, &black), Ok);
        return box.Height;
    };
    const Single largest = height(Single(MaxFontPixelsPerEm));
    // The line height takes in ascent and descent, so it exceeds the em size itself.
    EXPECT_GT(largest, Single(MaxFontPixelsPerEm));
    // The last size is close to the largest finite Single, about 3.4e38, so scaling it up before
    // limiting it would overflow to infinity.
    for (Single size : {65535.0f, 1e6f, 1e30f, 3e38f})
        EXPECT_FLOAT_EQ(height(size), largest) << size;
}

// Text of any size under any scale is drawn where its outlines are, also
// where its glyphs on the device are larger than a font can be made, and
// the graphics draws on afterwards. The view is laid over the left edge of
// the "H". Glyphs are placed to 1/1024 of a world
// unit, so the ink is compared where that is well below a device pixel.
TEST(GdiPlusText, TextUnderAnyScaleIsDrawnAsItsOutlines) {
    const TGPFontFamily family(u"DejaVu Sans");
    TGPSolidBrush black(0xFF000000);
    TGPSolidBrush blue(0xFF0000FF);
    for (const Single em : {0.01f, 1.0f, 12.0f, 1000.0f, 2000.0f, 30000.0f}) {
        for (const Single deviceEm : {100.0f, 30000.0f, 70000.0f, 1e6f, 1e7f, 1e9f}) {
            SCOPED_TRACE(testing::Message() << "em " << em << ", on the device " << deviceEm);
            // The em on the device is em * scale. The pairs run from 100 / 30000, a strong
            // reduction, to 1e9 / 0.01 = 1e11.
            const Single scale = deviceEm / em;
            TGPGraphicsPath outline;
            ASSERT_EQ(outline.AddString(u"H", -1, &family, FontStyleRegular, em, TGPPointF{0, 0}, nullptr),
                      Ok);
            TGPRectF bounds;
            outline.GetBounds(bounds);
            // Draws the same "H" either as a filled path or as text, with identical transforms,
            // and hands the bitmap to the caller. The graphics is destroyed before the bitmap is
            // read.
            auto draw = [&](bool asOutline) {
                auto bitmap = std::make_unique<TGPBitmap>(64, 64);
                TGPGraphics g(bitmap.get());
                // Each transform call is prepended by default, so points pass through these three
                // in reverse: the middle of the glyph's left edge moves to the origin, is scaled,
                // and lands on pixel (32, 32). Reordering the calls would push large glyphs out of
                // view.
                g.TranslateTransform(32, 32);
                g.ScaleTransform(scale, scale);
                g.TranslateTransform(-bounds.X, -(bounds.Y + bounds.Height / 2));
                if (asOutline) {
                    g.FillPath(&black, &outline);
                } else {
                    TGPFont font(u"DejaVu Sans", em, FontStyleRegular, UnitPixel);
                    EXPECT_EQ(g.DrawString(u"H", -1, &font, TGPPointF{0, 0}, &black), Ok);
                }
                // Without the reset the blue square would be scaled and moved with the text and
                // miss the corner that is read below.
                g.ResetTransform();
                g.FillRectangle(&blue, 0, 0, 4, 4);
                return bitmap;
            };
            auto text = draw(false);
            ARGB corner = 0;
            text->GetPixel(1, 1, corner);
            EXPECT_EQ(corner, 0xFF0000FFu) << "the graphics draws on after the text";
            // At a scale of 256 a step of 1/1024 unit is a quarter of a device pixel. Em 0.01
            // starts at a scale of 100 / 0.01 = 10000, so for it the corner check is the whole
            // test.
            if (scale > 256) continue;
            auto expected = draw(true);
            int inked = 0, differ = 0;
            // Rows 0 to 7 are skipped because the blue square lies in the top four of them; 56
            // rows remain.
            for (int y = 8; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    ARGB a = 0, b = 0;
                    text->GetPixel(x, y, a);
                    expected->GetPixel(x, y, b);
                    // A pixel counts as inked from about half coverage, which keeps small
                    // antialiasing differences out of both totals.
                    inked += ARGBAlpha(a) > 127;
                    differ += (ARGBAlpha(a) > 127) != (ARGBAlpha(b) > 127);
                }
            // On average at least eight inked pixels per row, so two blank bitmaps cannot pass as
            // equal, and at most three differing pixels per row.
            EXPECT_GE(inked, 56 * 8);
            EXPECT_LE(differ, 56 * 3);
        }
    }
}

TEST(GdiPlusText, WrappingTrimmingAndAlignment) {
    TGPFont font(u"Arial", 10, FontStyleRegular, UnitPixel);
    TGPBitmap bitmap(200, 200);
    TGPGraphics g(&bitmap);
    const String text = u"one two three four five six";
    TGPRectF box;
    Integer fitted = 0, lines = 0;
    // A height of 0 leaves the layout unbounded downwards, so all the words fit by wrapping at
    // width 60.
    g.MeasureString(text, -1, &font, TGPRectF{0, 0, 60, 0}, nullptr, box, &fitted, &lines);
    EXPECT_GT(lines, 1);
    EXPECT_EQ(fitted, Integer(text.size()));
    EXPECT_LE(box.Width, 60);

    // No wrapping, character trimming without an ellipsis: one line, cut.
    TGPStringFormat format(StringFormatFlagsNoWrap);
    format.SetTrimming(StringTrimmingCharacter);
    g.MeasureString(text, -1, &font, TGPRectF{0, 0, 60, 40}, &format, box, &fitted, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_LT(fitted, Integer(text.size()));
    // More than three characters must fit, so the cut comes after "one" and not at the start of
    // the line.
    EXPECT_GT(fitted, 3);
    TGPSolidBrush black(0xFF000000);
    g.DrawString(text, -1, &font, TGPRectF{0, 0, 60, 40}, &format, &black);
    EXPECT_LE(InkOf(bitmap).X2, 60);

    // A bounded height keeps the lines that start inside it (the second
    // line of this 10-pixel font starts below 10).
    g.MeasureString(text, -1, &font, TGPRectF{0, 0, 60, 10}, nullptr, box, &fitted, &lines);
    EXPECT_EQ(lines, 1);

    // Centred on both axes inside the rectangle.
    TGPStringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    g.MeasureString(u"mid", -1, &font, TGPRectF{0, 0, 100, 100}, &centred, box);
    // The box comes back already placed by the alignment, so its middle, not its corner, has to
    // fall on 50 in the 100-unit rectangle.
    EXPECT_NEAR(box.X + box.Width / 2, 50, 0.01);
    EXPECT_NEAR(box.Y + box.Height / 2, 50, 0.01);
}

TEST(GdiPlusText, HotkeyPrefixHidesTheAmpersandAndUnderlines) {
    TGPFont font(u"Arial", 20, FontStyleRegular, UnitPixel);
    TGPBitmap bitmap(200, 60);
    TGPGraphics g(&bitmap);
    TGPStringFormat show;
    show.SetHotkeyPrefix(HotkeyPrefixShow);
    TGPRectF withPrefix, plain, literal;
    g.MeasureString(u"&File", -1, &font, TGPPointF{0, 0}, &show, withPrefix);
    g.MeasureString(u"File", -1, &font, TGPPointF{0, 0}, nullptr, plain);
    // With no format the ampersand is an ordinary character, so this width is the larger one.
    g.MeasureString(u"&File", -1, &font, TGPPointF{0, 0}, nullptr, literal);
    EXPECT_FLOAT_EQ(withPrefix.Width, plain.Width);
    EXPECT_GT(literal.Width, plain.Width);

    TGPSolidBrush black(0xFF000000);
    g.DrawString(u"&File", -1, &font, TGPPointF{0, 0}, &show, &black);
    // "File" has no descenders, so any ink lower than in this reference must come from the
    // underline.
    TGPBitmap reference(200, 60);
    TGPGraphics r(&reference);
    r.DrawString(u"File", -1, &font, TGPPointF{0, 0}, nullptr, &black);
    EXPECT_GT(InkOf(bitmap).Y2, InkOf(reference).Y2); // the underline sits below the letters
}

TEST(GdiPlusFonts, FamiliesFallBackAndShare) {
    TGPFontFamily missing(u"No Such Family");
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_EQ(missing.lastResult, FontFamilyNotFound);
    // Unlike the family above, a font asked for by an unknown name is still usable: it takes the
    // generic sans serif family.
    TGPFont fallback(u"No Such Family", 9);
    EXPECT_EQ(fallback.GetLastStatus(), Ok);
    TGPFontFamily family;
    ASSERT_EQ(fallback.GetFamily(&family), Ok);
    String name;
    family.GetFamilyName(name);
    String generic;
    TGPFontFamily::GenericSansSerif()->GetFamilyName(generic);
    EXPECT_EQ(name, generic);
    // The two calls must return the same pointer, so the generic family is a shared object that
    // callers don't delete.
    EXPECT_EQ(TGPFontFamily::GenericSerif(), TGPFontFamily::GenericSerif());
    EXPECT_EQ(fallback.GetFamily(nullptr), InvalidParameter);

    TGPStringFormat format;
    format.SetAlignment(StringAlignmentFar);
    // Clone hands over a separate object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TGPStringFormat> copy(format.Clone());
    EXPECT_EQ(copy->GetAlignment(), StringAlignmentFar);
}

TEST(GdiPlusFonts, MakeFontAndItsCache) {
    TGPBitmap bitmap(10, 10);
    TGPGraphics g(&bitmap);
    TFont font;
    font.SetName(u"Arial");
    font.SetSize(10);
    font.SetStyle(TFontStyles{fsBold, fsItalic});
    // The caller owns what MakeFont returns, while the MakeFontEx results further down are left
    // undeleted because the cache keeps them.
    std::unique_ptr<TGPFont> made(g.MakeFont(&font));
    EXPECT_EQ(made->GetSize(), 10);
    EXPECT_EQ(made->GetUnit(), UnitPoint);
    // Bold is 1 and italic is 2, so both together give 3.
    EXPECT_EQ(made->GetStyle(), 3);

    TFont unknown;
    unknown.SetName(u"No Such Face");
    std::unique_ptr<TGPFont> arial(g.MakeFont(&unknown));
    TGPFontFamily family;
    arial->GetFamily(&family);
    String name;
    family.GetFamilyName(name);
    EXPECT_EQ(name, u"Arial");

    TGPFont* cached = g.MakeFontEx(&font);
    EXPECT_EQ(g.MakeFontEx(&font), cached);
    // The cache has to notice a change in the same TFont object. The new size is checked rather
    // than the address, and the earlier pointer is not used again.
    font.SetSize(11);
    EXPECT_NE(g.MakeFontEx(&font), nullptr);
    EXPECT_EQ(g.MakeFontEx(&font)->GetSize(), 11);
}

TEST(GdiPlusFonts, DrawTextCalcRectSubtractsTheInset) {
    TGPBitmap bitmap(200, 50);
    TGPGraphics g(&bitmap);
    struct Case {
        Integer Size;
        Integer Inset;
    };
    // The width taken off depends on the font size: 2 at size 8, 5 at size 12.
    for (const Case c : {Case{8, 2}, Case{12, 5}}) {
        TFont font;
        font.SetName(u"Arial");
        font.SetSize(c.Size);
        TGPRectF box;
        std::unique_ptr<TGPFont> f(g.MakeFont(&font));
        // The expected width is measured on "abi" while "ab " is drawn, so the trailing space has
        // to count, with the width of an "i".
        g.MeasureString(u"abi", 3, f.get(), TGPRectF{5, 5, 1000, 0}, box);
        // Starts empty at (5, 5), so the width and height found afterwards come entirely from
        // DT_CALCRECT.
        TRect rect{5, 5, 5, 5};
        const Integer height = g.DrawText(u"ab ", 3, rect, &font, DT_CALCRECT, clNone);
        EXPECT_EQ(rect.Right - rect.Left, Integer(std::nearbyint(box.Width - c.Inset))) << c.Size;
        EXPECT_EQ(height, rect.Bottom - rect.Top);
    }
    EXPECT_LT(InkOf(bitmap).X2, 0); // DT_CALCRECT draws nothing

    TFont font;
    // Without DT_CALCRECT the rectangle is input alone: it must come back as it was, with the text
    // starting no further left than its edge at 3.
    TRect unchanged{3, 4, 50, 30};
    g.DrawText(u"x", 1, unchanged, &font, 0, clNone);
    EXPECT_EQ(unchanged, (TRect{3, 4, 50, 30}));
    EXPECT_GE(InkOf(bitmap).X1, 3);
}

TEST(GdiPlusFonts, SizeOverloadLeavesTheSizeOnFailure) {
    TGPBitmap bitmap(10, 10);
    TGPGraphics g(&bitmap);
    // Filled with recognisable values beforehand, so a write on the failing path, here a null
    // font, would show.
    TGPSizeF size{7, 8};
    EXPECT_EQ(g.MeasureString(u"x", 1, nullptr, TGPSizeF{100, 100}, nullptr, size), InvalidParameter);
    EXPECT_EQ(size.Width, 7);
    EXPECT_EQ(size.Height, 8);
}

} // namespace
