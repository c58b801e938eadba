#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "../src/ShapedRun.h"
#include "PixelTestSupport.h"
#include "graphics/Canvas.h"
#include "graphics/Fonts.h"
#include "graphics/GdiDraw.h"
#include "graphics/GdiText.h"
#include "rtl/Encoding.h"

namespace {

// A canvas with a monospaced font, so that widths are multiples of one
// character's width.
struct TTextCanvas {
    explicit TTextCanvas(int width = 200, int height = 60) : Surface(width, height) {
        Canvas.SetHandle(Surface.DC());
        Canvas.Font()->SetName(u"Courier New");
        Canvas.Font()->SetHeight(-20);
        Canvas.Font()->SetColor(clBlack);
        Canvas.Brush()->SetStyle(bsClear);
    }
    int CharWidth() { return Canvas.TextWidth(u"x"); }
    int LineHeight() { return Canvas.TextHeight(u"gh"); }
    // Left, top, right and bottom of the black-ish pixels.
    TRect Ink() {
        TRect r{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < cairo_image_surface_get_height(Surface.Surface()); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(Surface.Surface()); ++x)
                if (GetRValue(Surface.Pixel(x, y)) < 128) {
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                         std::max(r.Bottom, y + 1)};
                }
        return r;
    }
    std::vector<TColor> Pixels() {
        std::vector<TColor> p;
        for (int y = 0; y < cairo_image_surface_get_height(Surface.Surface()); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(Surface.Surface()); ++x) p.push_back(Surface.Pixel(x, y));
        return p;
    }
    TPixelSurface Surface;
    TCanvas Canvas;
};

} // namespace

TEST(Fonts, FamiliesExistDirectlyOrThroughTheShippedAliases) {
    struct Case {
        String Family;
        bool Exists;
    };
    const Case cases[] = {{u"Arial", true},           {u"Tahoma", true},          {u"Segoe UI", true},
                          {u"MS Sans Serif", true},   {u"Courier New", true},     {u"Times New Roman", true},
                          {u"Liberation Sans", true}, {u"DejaVu Sans", true},     {u"Comic Sans MS", false},
                          {u"Century Gothic", false}, {u"", false},               {u"Times", true},
                          {u"Helvetica", true},       {u"Courier", true},         {u"serif", true},
                          {u"sans-serif", true},      {u"monospace", true}};
    for (const Case& c : cases) EXPECT_EQ(FontFamilyExists(c.Family), c.Exists) << Utf8(c.Family);
}

TEST(Fonts, AliasesMeasureLikeTheirTargets) {
    TTextCanvas t;
    t.Canvas.Font()->SetName(u"Arial");
    const int arial = t.Canvas.TextWidth(u"Plant protection");
    t.Canvas.Font()->SetName(u"Liberation Sans");
    EXPECT_EQ(t.Canvas.TextWidth(u"Plant protection"), arial);
    t.Canvas.Font()->SetName(u"Courier New");
    EXPECT_EQ(t.Canvas.TextWidth(u"iiiii"), t.Canvas.TextWidth(u"WWWWW"));
    // The common names of the three classic faces, and the generic
    // families, land on the metric-compatible Liberation faces.
    const struct {
        const char16_t* Name;
        const char16_t* Face;
    } faces[] = {{u"Times", u"Liberation Serif"},     {u"Times New Roman", u"Liberation Serif"},
                 {u"serif", u"Liberation Serif"},     {u"Helvetica", u"Liberation Sans"},
                 {u"sans-serif", u"Liberation Sans"}, {u"Courier", u"Liberation Mono"},
                 {u"monospace", u"Liberation Mono"}};
    for (const auto& f : faces) {
        t.Canvas.Font()->SetName(f.Face);
        const int expected = t.Canvas.TextWidth(u"Plant protection");
        t.Canvas.Font()->SetName(f.Name);
        EXPECT_EQ(t.Canvas.TextWidth(u"Plant protection"), expected) << Utf8(f.Name);
    }
}

// A logical font holds the first 31 characters of a face name: what follows
// selects nothing, and a huge name from a damaged settings file (a list of
// a million commas, each part of which the font back end would look up)
// costs no more than a short one.
TEST(Fonts, OnlyTheStartOfALongFaceNameSelectsTheFont) {
    TTextCanvas t;
    t.Canvas.Font()->SetName(u"Courier New");
    const int courier = t.Canvas.TextWidth(u"Plant protection");
    const String start(MaxFaceNameLength, u'x');
    t.Canvas.Font()->SetName(start);
    const int unknown = t.Canvas.TextWidth(u"Plant protection");
    ASSERT_NE(unknown, courier);
    t.Canvas.Font()->SetName(start + u",Courier New");
    EXPECT_EQ(t.Canvas.TextWidth(u"Plant protection"), unknown);
    t.Canvas.Font()->SetName(u"Courier New" + String(1000000, u','));
    EXPECT_EQ(t.Canvas.TextWidth(u"Plant protection"), courier);
    PangoFontDescription* font = CreatePangoFontDescription(start + u",Courier New", 11, 400, false);
    EXPECT_EQ(pango_font_description_get_family(font), Utf8(start));
    pango_font_description_free(font);
}

TEST(GdiText, HeightsAndWidthsFollowTheFont) {
    TTextCanvas t;
    EXPECT_EQ(t.CharWidth(), 12); // 0.6 em
    EXPECT_EQ(t.Canvas.TextWidth(u"abcde"), 60);
    EXPECT_EQ(t.LineHeight(), 23);
    TTextMetric tm;
    winapi::GetTextMetrics(t.Surface.DC(), tm);
    EXPECT_EQ(tm.tmHeight, 23);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 23);
    t.Canvas.Font()->SetHeight(23); // a positive height is the cell height
    EXPECT_EQ(t.LineHeight(), 23);
    EXPECT_EQ(t.CharWidth(), 12);
}

TEST(GdiText, CalcRectBreaksLikeTheEditControl) {
    struct Case {
        String Text;
        int WidthInChars;
        TTextFormat Format;
        int Lines;
        int ResultChars;
    };
    const TTextFormat wrap{tfWordBreak};
    const Case cases[] = {
        {u"aaa bbb ccc", 7, wrap, 2, 7},          // "aaa bbb" / "ccc"
        {u"aaa bbb ccc", 5, wrap, 3, 3},          // one word a line
        {u"aaa  bbb", 4, wrap, 2, 3},             // blanks at a break vanish
        {u"ab  ", 10, wrap, 1, 2},                // and at the end of a line that fits
        {u"  ab", 10, wrap, 1, 4},                // blanks in front stay
        {u"aaaaaaaaaa", 4, wrap, 3, 4},           // a long word is broken
        {u"ab\n", 10, wrap, 2, 2},                // a trailing line feed counts
        {u"ab\r\ncd\ref", 10, {}, 3, 2},           // CR LF, CR and LF all break
        {u"a b c", 2, {tfSingleLine}, 1, 5},       // one line, however wide
        {u"x\ny", 10, {tfSingleLine}, 1, 2},       // line breaks vanish
        {u"&File", 10, {tfSingleLine}, 1, 4},      // the prefix takes no room
        {u"&File", 10, {tfSingleLine, tfNoPrefix}, 1, 5},
        {u"a&&b", 10, {tfSingleLine}, 1, 3},       // "&&" is one "&"
        {u"", 10, wrap, 1, 0},
    };
    for (const Case& c : cases) {
        TTextCanvas t;
        const int cw = t.CharWidth();
        TRect r = Rect(10, 5, 10 + c.WidthInChars * cw + 1, 6);
        t.Canvas.TextRect(r, c.Text, c.Format + TTextFormat{tfCalcRect});
        EXPECT_EQ(r.Left, 10);
        EXPECT_EQ(r.Top, 5);
        EXPECT_EQ(r.Height(), c.Lines * t.LineHeight()) << Utf8(c.Text);
        EXPECT_EQ(r.Width(), c.ResultChars * cw) << Utf8(c.Text);
        EXPECT_EQ(t.Ink().Right, -1); // measuring draws nothing
    }
}

// Word breaking, as a plain model of a monospaced font has it: words while
// they fit, blanks at a break dropped, blanks in front kept, a word wider
// than the line broken where it stops fitting. Answers the lines and the
// longest line's characters.
std::pair<int, int> WrappedLines(const std::u16string& t, size_t perLine) {
    int lines = 0, longest = 0;
    size_t start = 0;
    size_t brokenWordEnd = 0;
    size_t visible = t.size();
    while (visible > 0 && t[visible - 1] == u' ') --visible;
    if (visible <= perLine) return {1, int(visible)};
    while (start < t.size()) {
        size_t end = start, next = start, pos = start;
        while (pos < t.size()) {
            size_t wordEnd = std::max(pos, brokenWordEnd);
            while (wordEnd < t.size() && t[wordEnd] != u' ') ++wordEnd;
            if (wordEnd - start > perLine) {
                if (end == start) {
                    end = next = start + std::max<size_t>(perLine, 1);
                    brokenWordEnd = wordEnd;
                }
                break;
            }
            end = wordEnd;
            while (wordEnd < t.size() && t[wordEnd] == u' ') ++wordEnd;
            next = pos = wordEnd;
        }
        ++lines;
        longest = std::max(longest, int(end - start));
        start = next;
    }
    return {lines, longest};
}

// Seeded random paragraphs of short and long words, in lines of a few
// characters and of thousands (where the lines are found by another route),
// break as the model does.
TEST(GdiText, WordBreakingAgreesWithAPlainModelInNarrowAndWideLines) {
    TTextCanvas t;
    const int cw = t.CharWidth();
    for (unsigned seed = 0; seed < 16; ++seed) {
        std::mt19937 random(seed);
        std::u16string text(random() % 4 == 0 ? random() % 5 : 0, u' ');
        const size_t length = 2000 + random() % 6000;
        while (text.size() < length) {
            const size_t word = random() % 30 == 0 ? 50 + random() % 2500 : 1 + random() % 9;
            for (size_t i = 0; i < word; ++i) text += char16_t(u'a' + random() % 26);
            text += random() % 8 == 0 ? u"  " : u" ";
        }
        for (const int width : {3 * cw + 1, 11 * cw + 1, 90 * cw + 1, 700 * cw + 1, 2200 * cw + 1}) {
            // The characters a line holds: the advance is not a whole pixel.
            size_t perLine = size_t(width / cw) + 2;
            while (t.Canvas.TextWidth(String(perLine, u'x')) > width) --perLine;
            const auto [lines, longest] = WrappedLines(text, perLine);
            TRect r = Rect(0, 0, width, 1);
            t.Canvas.TextRect(r, text, TTextFormat{tfWordBreak, tfCalcRect});
            EXPECT_EQ(r.Height(), lines * t.LineHeight()) << "seed " << seed << ", " << perLine << " a line";
            EXPECT_EQ(r.Width(), t.Canvas.TextWidth(String(size_t(longest), u'x')))
                << "seed " << seed << ", " << perLine << " a line";
        }
    }
}

TEST(GdiText, TextWrapsTheSameInTheRectangleItsMeasureAnswered) {
    // Proportional glyphs have fractional widths: the measured rectangle is
    // rounded up, so drawing in it never breaks the text once more.
    for (const String& text : {String(u"Do you want to go on?"), String(u"Delete the selected scenario?"),
                               String(u"The file could not be saved because the disk is full.")}) {
        TTextCanvas t;
        t.Canvas.Font()->SetName(u"Tahoma");
        t.Canvas.Font()->SetHeight(-11);
        TRect measured = Rect(0, 0, 400, 0);
        t.Canvas.TextRect(measured, text, TTextFormat{tfCalcRect, tfWordBreak});
        TRect again = Rect(0, 0, measured.Width(), 0);
        t.Canvas.TextRect(again, text, TTextFormat{tfCalcRect, tfWordBreak});
        EXPECT_EQ(again, measured) << Utf8(text);
    }
}

TEST(GdiText, ExpandedTabsStopEveryEightCharacters) {
    TTextCanvas t;
    TRect r = Rect(0, 0, 500, 10);
    t.Canvas.TextRect(r, u"ab\tc", {tfCalcRect, tfSingleLine, tfExpandTabs});
    EXPECT_EQ(r.Width(), 9 * t.CharWidth());
}

TEST(GdiText, EllipsesShortenTheDrawnLine) {
    struct Case {
        String Text;
        int WidthInChars;
        TTextFormats Ellipsis;
        String Shown;
    };
    const Case cases[] = {
        {u"abcdefghij", 6, tfEndEllipsis, u"abc..."},
        {u"abcdefghij", 10, tfEndEllipsis, u"abcdefghij"}, // fits: unchanged
        {u"aaa bbb ccc", 9, tfWordEllipsis, u"aaa..."},
        {u"aaa bbb ccc", 10, tfWordEllipsis, u"aaa bbb..."},
        {u"abcdefghij", 6, tfWordEllipsis, u"abc..."}, // no word fits: cut the characters
        {u"ab", 2, tfEndEllipsis, u"ab"},
    };
    for (const Case& c : cases) {
        TTextCanvas drawn, expected;
        TRect r = Rect(0, 0, c.WidthInChars * drawn.CharWidth() + 1, 30);
        drawn.Canvas.TextRect(r, c.Text, {tfSingleLine, c.Ellipsis});
        TRect r2 = r;
        expected.Canvas.TextRect(r2, c.Shown, {tfSingleLine});
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << Utf8(c.Text) << " " << c.WidthInChars;
        EXPECT_NE(drawn.Ink().Right, -1);
    }
}

// A text wider than an int counts in Pango's units (two million pixels)
// measures as wide as it is: its glyphs' advances add up beyond an int.
TEST(GdiText, TextsWiderThanTwoMillionPixelsMeasureTheirWidth) {
    TTextCanvas t;
    t.Canvas.Font()->SetName(u"Arial");
    const String piece = u"Wavy Rhine ";
    String text;
    while (text.size() < 400000)
        text += piece;
    const double expected = double(t.Canvas.TextWidth(piece)) * double(text.size() / piece.size());
    ASSERT_GT(expected, 2.2e6);
    EXPECT_NEAR(double(t.Canvas.TextWidth(text)), expected, expected / 100);
}

// A line far wider than its box is drawn only where it can show; inside
// the box the pixels are those of the whole line drawn and clipped, for
// every alignment, with prefixes and without.
TEST(GdiText, ALongLineShowsInItsBoxAsTheWholeLineClipped) {
    String words, prefixed;
    for (int k = 0; k < 1000; ++k) {
        words += u"Wavy " + FromUtf8(std::to_string(k)) + u" ";
        prefixed += u"&a";
    }
    const TRect box = Rect(10, 5, 190, 35);
    int compared = 0;
    for (const String& text : {words, prefixed})
        for (const TTextFormats align : {tfLeft, tfCenter, tfRight}) {
            TTextCanvas drawn, whole;
            TRect r = box, r2 = box;
            drawn.Canvas.TextRect(r, text, {tfSingleLine, align});
            whole.Canvas.TextRect(r2, text, {tfSingleLine, align, tfNoClip});
            bool same = true;
            for (int y = box.Top; y < box.Bottom; ++y)
                for (int x = box.Left; x < box.Right; ++x)
                    same &= drawn.Surface.Pixel(x, y) == whole.Surface.Pixel(x, y);
            EXPECT_TRUE(same) << "alignment " << int(align) << ", " << text.size() << " characters";
            EXPECT_NE(drawn.Ink().Right, -1);
            ++compared;
        }
    EXPECT_EQ(compared, 6);
}

TEST(GdiText, PrefixesUnderlineTheirCharacter) {
    TTextCanvas prefixed, plain, hidden;
    TRect r = Rect(0, 0, 100, 30);
    prefixed.Canvas.TextRect(r, u"&ab", {tfSingleLine});
    plain.Canvas.TextRect(r, u"ab", {tfSingleLine});
    hidden.Canvas.TextRect(r, u"&ab", {tfSingleLine, tfHidePrefix});
    EXPECT_EQ(hidden.Pixels(), plain.Pixels());
    EXPECT_NE(prefixed.Pixels(), plain.Pixels());
    // The underline lies under the first character only.
    const int cw = prefixed.CharWidth();
    TRect ink = prefixed.Ink();
    int underline = ink.Bottom - 1;
    bool underFirst = false, underSecond = false;
    for (int x = 0; x < cw; ++x) underFirst |= GetRValue(prefixed.Surface.Pixel(x, underline)) < 128;
    for (int x = cw + 1; x < 2 * cw; ++x) underSecond |= GetRValue(prefixed.Surface.Pixel(x, underline)) < 128;
    EXPECT_TRUE(underFirst);
    EXPECT_FALSE(underSecond);
}

TEST(GdiText, AlignmentInTheRectangle) {
    struct Case {
        TTextFormat Format;
        int Left; // of the text cell, in pixels
        int Top;
    };
    TTextCanvas probe;
    const int w = 4 * probe.CharWidth(), h = probe.LineHeight();
    const TRect box = Rect(10, 5, 190, 55);
    const Case cases[] = {
        {{tfSingleLine}, 10, 5},
        {{tfSingleLine, tfRight}, 190 - w, 5},
        {{tfSingleLine, tfCenter, tfVerticalCenter}, 10 + (180 - w) / 2, 5 + (50 - h) / 2},
        {{tfSingleLine, tfBottom}, 10, 55 - h},
        {{tfWordBreak, tfBottom}, 10, 5}, // only single lines align vertically
    };
    for (const Case& c : cases) {
        TTextCanvas t, reference;
        TRect r = box;
        t.Canvas.TextRect(r, u"HHHH", c.Format);
        reference.Canvas.TextOut(c.Left, c.Top, u"HHHH");
        EXPECT_EQ(t.Ink(), reference.Ink());
    }
}

TEST(GdiText, TextOutBackgroundAndCurrentPosition) {
    TTextCanvas t;
    t.Canvas.Brush()->SetColor(clYellow); // solid: the text cell is filled
    t.Canvas.TextOut(5, 5, u"ab");
    EXPECT_EQ(t.Surface.Count(clYellow) + t.Surface.Count(clBlack) > 0, true);
    EXPECT_EQ(t.Surface.Pixel(5, 5), clYellow);
    EXPECT_EQ(t.Surface.Pixel(5 + 2 * t.CharWidth() + 1, 5), clWhite);

    winapi::HDC dc = t.Surface.DC();
    winapi::SetTextAlign(dc, TA_UPDATECP);
    winapi::MoveToEx(dc, 10, 30, nullptr);
    winapi::TextOut(dc, 0, 0, u"abc");
    TPoint p;
    winapi::GetCurrentPositionEx(dc, &p);
    EXPECT_EQ(p, Point(10 + 3 * t.CharWidth(), 30));
}

TEST(GdiText, ExtTextOutKeepsInsideItsRectangle) {
    TTextCanvas t;
    TRect clip = Rect(0, 0, 20, 60);
    winapi::SetBkMode(t.Surface.DC(), TRANSPARENT);
    t.Canvas.Font()->SetColor(clBlack);
    t.Canvas.TextOut(-100, -100, u""); // realise the font
    winapi::ExtTextOut(t.Surface.DC(), 2, 2, ETO_CLIPPED, &clip, u"HHHHHHHH");
    EXPECT_LE(t.Ink().Right, 20);
    EXPECT_GT(t.Ink().Right, 10);
}

TEST(GdiText, RotatedFontsTurnTheBaseline) {
    TTextCanvas t(100, 200);
    t.Canvas.Font()->SetOrientation(900); // a quarter turn counter-clockwise
    t.Canvas.TextOut(50, 150, u"HHHHHH");
    TRect ink = t.Ink();
    EXPECT_GT(ink.Height(), 60);
    EXPECT_LT(ink.Width(), 30);
    EXPECT_LE(ink.Bottom, 151); // runs upwards from the start point
    EXPECT_GE(ink.Left, 50);    // and lies right of it, its top facing left
}

TEST(GdiText, UnderlineAndStrikeOutAddLines) {
    TTextCanvas plain, underlined, struck;
    plain.Canvas.TextOut(0, 0, u"mm");
    underlined.Canvas.Font()->SetStyle({fsUnderline});
    underlined.Canvas.TextOut(0, 0, u"mm");
    struck.Canvas.Font()->SetStyle({fsStrikeOut});
    struck.Canvas.TextOut(0, 0, u"mm");
    EXPECT_GT(underlined.Ink().Bottom, plain.Ink().Bottom);
    EXPECT_NE(struck.Pixels(), plain.Pixels());
    EXPECT_EQ(struck.Ink().Bottom, plain.Ink().Bottom);
}

TEST(GdiText, RunsDrawTheSameAfterManyOtherRuns) {
    // Laid-out runs are kept and reused; far more runs than are kept must
    // not change what a run measures or draws.
    TTextCanvas first, again;
    const int width = first.Canvas.TextWidth(u"Rhine 12");
    first.Canvas.TextOut(2, 2, u"Rhine 12");
    for (int i = 0; i < 10000; ++i) again.Canvas.TextWidth(u"run " + FromUtf8(std::to_string(i)));
    EXPECT_EQ(again.Canvas.TextWidth(u"Rhine 12"), width);
    again.Canvas.TextOut(2, 2, u"Rhine 12");
    EXPECT_EQ(again.Pixels(), first.Pixels());
    // The same text in another size or style is another run.
    again.Canvas.Font()->SetHeight(-30);
    EXPECT_GT(again.Canvas.TextWidth(u"Rhine 12"), width);
}

TEST(GdiText, OnlyPlainRunsAreShapedWithoutALayout) {
    struct Case {
        String Text;
        bool Plain;
    };
    const Case cases[] = {
        {u"Plant protection", true}, {u"-12345.678", true}, {u"M\u00fcller \u00c6r\u00f8 \u00e9", true},
        {u"  padded  ", true},       {u" ", true},          {u"", false},
        {u"a\tb", false},
        {u"a\nb", false},            {u"a\u2028b", false},  {u"\u05e9\u05dc\u05d5\u05dd", false}, // right to left
        {u"\u6771\u4eac Tokyo", false},                                                           // two scripts
    };
    PangoFontDescription* font = CreatePangoFontDescription(u"DejaVu Sans", 11, 400, false);
    for (const Case& c : cases) {
        EXPECT_EQ(detail::TShapedRun::Shape(font, c.Text) != nullptr, c.Plain) << Utf8(c.Text);
    }
    pango_font_description_free(font);
}

TEST(GdiText, PlainRunsDrawAndMeasurePixelForPixelAsTheirLayouts) {
    struct Font {
        String Name;
        int Height;
        TFontStyles Style;
    };
    const Font fonts[] = {{u"DejaVu Sans", -11, {}},
                          {u"Arial", -13, {fsBold}},
                          {u"Times New Roman", -17, {fsItalic}},
                          {u"Courier New", -20, {fsBold, fsItalic}},
                          {u"Tahoma", 14, {}}};
    const String texts[] = {u"Plant protection", u"-12345.678", u"0,25 %",           u"M\u00fcller \u00c6r\u00f8 \u00f1 \u00e7",
                            u"  padded  ",       u"fi fl ffi AV To", u"\u1f08\u03b8\u1fc6\u03bd\u03b1\u03b9",
                            u"\u6771\u4eac Tokyo", u"a\tb c",   u"\u05e9\u05dc\u05d5\u05dd", u"x",
                            u"(7) [b] {c} ~#*@", u"   ",     u"9 x 9 = 81"};
    const TTextFormat formats[] = {{tfSingleLine},
                                    {tfSingleLine, tfRight},
                                    {tfSingleLine, tfCenter, tfVerticalCenter},
                                    {tfSingleLine, tfEndEllipsis},
                                    {tfSingleLine, tfExpandTabs},
                                    {tfWordBreak}};
    struct Drawn {
        std::vector<TColor> Pixels;
        int Width;
        bool operator==(const Drawn&) const = default;
    };
    auto draw = [](bool shaping, const Font& f, const String& text, const TTextFormat& format) {
        detail::SetPlainRunShaping(shaping);
        TTextCanvas t(200, 110);
        t.Canvas.Font()->SetName(f.Name);
        t.Canvas.Font()->SetHeight(f.Height);
        t.Canvas.Font()->SetStyle(f.Style);
        TRect r = Rect(3, 2, 83, 40);
        t.Canvas.TextRect(r, text, format);
        // Opaque, and centred on a point so that the run starts between pixels.
        t.Canvas.Brush()->SetColor(clYellow);
        winapi::SetTextAlign(t.Surface.DC(), TA_CENTER);
        t.Canvas.TextOut(99, 42, text);
        const int width = t.Canvas.TextWidth(text);
        // Turned by 30 degrees.
        t.Canvas.Font()->SetOrientation(300);
        t.Canvas.TextOut(60, 105, text);
        return Drawn{t.Pixels(), width};
    };
    for (const Font& f : fonts)
        for (const String& text : texts)
            for (const TTextFormat& format : formats) {
                const Drawn shaped = draw(true, f, text, format), laidOut = draw(false, f, text, format);
                EXPECT_EQ(shaped.Width, laidOut.Width) << Utf8(f.Name) << " " << Utf8(text);
                EXPECT_TRUE(shaped == laidOut) << Utf8(f.Name) << " " << f.Height << " " << Utf8(text);
            }
    detail::SetPlainRunShaping(true);
}

TEST(GdiText, ChineseJapaneseAndKoreanDrawTheirGlyphsNotMissingGlyphBoxes) {
    // Each is one horizontal stroke in its script: drawn, its ink is a flat
    // bar. A character no font has is drawn as a box (taller than wide), and
    // so would each of these be without a font for its script.
    auto ink = [](const String& text) {
        TTextCanvas t(120, 80);
        t.Canvas.Font()->SetName(u"Arial");
        t.Canvas.Font()->SetHeight(-48);
        t.Canvas.TextOut(10, 10, text);
        return t.Ink();
    };
    const TRect missing = ink(u"\u0378");
    ASSERT_GT(missing.Bottom, missing.Top);
    EXPECT_GT(missing.Height(), missing.Width());
    const struct {
        const char16_t* Text;
        const char* Script;
    } strokes[] = {{u"\u4e00", "Han"}, {u"\u30fc", "Katakana"}, {u"\u3161", "Hangul"}};
    for (const auto& s : strokes) {
        const TRect bar = ink(s.Text);
        ASSERT_GT(bar.Bottom, bar.Top) << s.Script;
        EXPECT_GT(bar.Width(), 24) << s.Script;
        EXPECT_LT(bar.Height() * 3, bar.Width()) << s.Script;
    }
    // Latin text beside them keeps its own face: the same width as alone.
    TTextCanvas t;
    t.Canvas.Font()->SetName(u"Arial");
    EXPECT_EQ(t.Canvas.TextWidth(u"Rhine \u4e00") - t.Canvas.TextWidth(u"\u4e00"), t.Canvas.TextWidth(u"Rhine "));
}

TEST(GdiText, EmojiAreDrawnInColour) {
    // A grinning face, and a thumbs up with a skin tone: many strongly
    // coloured pixels, where a monochrome glyph would have grey ones only.
    for (const String& emoji : {String(u"\U0001F600"), String(u"\U0001F44D\U0001F3FD")}) {
        TTextCanvas t(80, 80);
        t.Canvas.Font()->SetName(u"Arial");
        t.Canvas.Font()->SetHeight(-40);
        t.Canvas.TextOut(10, 10, emoji);
        int coloured = 0;
        for (const TColor c : t.Pixels()) {
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 48) ++coloured;
        }
        EXPECT_GT(coloured, 200) << Utf8(emoji);
        // Scaled to the font's size, not drawn at the face's own picture size.
        EXPECT_LE(t.Ink().Height(), 48) << Utf8(emoji);
    }
}

TEST(GdiText, TextsMeasuredWithoutKeepingTheirRunsMeasureAsKeptOnes) {
    struct Font {
        String Name;
        int Height;
        TFontStyles Style;
    };
    const Font fonts[] = {{u"DejaVu Sans", -11, {}},
                          {u"Arial", -13, {fsBold}},
                          {u"Times New Roman", -17, {fsItalic, fsUnderline}},
                          {u"Courier New", 20, {fsStrikeOut}}};
    const String texts[] = {u"never measured before 1", u"fi fl AV To 0,25 %", u"M\u00fcller \u00c6r\u00f8",
                            u"\u6771\u4eac Tokyo",      u"\u05e9\u05dc\u05d5\u05dd", u"a\tb", u"   ", u""};
    for (bool shaping : {true, false}) {
        detail::SetPlainRunShaping(shaping);
        for (const Font& f : fonts)
            for (const String& text : texts) {
                TTextCanvas t;
                t.Canvas.Font()->SetName(f.Name);
                t.Canvas.Font()->SetHeight(f.Height);
                t.Canvas.Font()->SetStyle(f.Style);
                TSize unkept{-1, -1}, again{-1, -1};
                ASSERT_TRUE(winapi::GetTextExtentPointUnkept(t.Canvas.Handle(), text, unkept));
                const TSize kept = t.Canvas.TextExtent(text);
                ASSERT_TRUE(winapi::GetTextExtentPointUnkept(t.Canvas.Handle(), text, again));
                EXPECT_EQ(unkept, kept) << Utf8(f.Name) << " " << Utf8(text) << " shaping " << shaping;
                EXPECT_EQ(again, kept) << Utf8(f.Name) << " " << Utf8(text) << " shaping " << shaping;
            }
    }
    detail::SetPlainRunShaping(true);
    TSize none;
    EXPECT_FALSE(winapi::GetTextExtentPointUnkept(nullptr, u"x", none));
}

// A line is cut (by an ellipsis, or to wrap a word wider than its box)
// only between whole characters: never between the halves of a surrogate
// pair, nor between a letter and its accent, an emoji and its skin tone or
// the emoji joined to it. Every cut draws as the same text cut by hand at a
// character, whatever the box's width.
TEST(GdiText, CutsFallBetweenWholeCharacters) {
    const struct {
        const char16_t* Character;
        const char* Kind;
    } characters[] = {{u"\U0001F600", "emoji"},
                      {u"e\u0301", "accented letter"},
                      {u"\U0001F44D\U0001F3FD", "emoji with skin tone"},
                      {u"\U0001F468\u200D\U0001F469", "joined emoji"},
                      {u"\U0001F1E9\U0001F1EA", "flag"}};
    constexpr int Count = 8;
    // Unclipped, so that what a box of any width shows can be drawn once.
    const auto draw = [](int width, const String& text, TTextFormat format) {
        TTextCanvas t(220, 160);
        t.Canvas.Font()->SetName(u"Arial");
        TRect r = Rect(0, 0, width, 160);
        format.Include(tfNoClip);
        t.Canvas.TextRect(r, text, format);
        return t.Pixels();
    };
    int cuts = 0;
    for (const auto& c : characters) {
        const String one = c.Character;
        // What an ellipsis after k whole characters, and lines of k whole
        // characters each, look like.
        std::vector<std::vector<TColor>> ellipses, lines;
        String all;
        for (int k = 0; k <= Count; ++k) {
            ellipses.push_back(draw(220, k < Count ? all + u"..." : all, {tfSingleLine}));
            String broken;
            for (int i = 0; i < Count && k > 0; ++i)
                broken += (i > 0 && i % k == 0 ? u"\n" : u"") + one;
            lines.push_back(draw(220, broken, {}));
            if (k < Count) all += one;
        }
        for (int width = 8; width < 8 + 3 * 60; width += 3) {
            const auto ellipsis = draw(width, all, {tfSingleLine, tfEndEllipsis});
            EXPECT_NE(std::find(ellipses.begin(), ellipses.end(), ellipsis), ellipses.end())
                << c.Kind << ", ellipsis in " << width << " pixels";
            const auto wrapped = draw(width, all, {tfWordBreak});
            EXPECT_NE(std::find(lines.begin() + 1, lines.end(), wrapped), lines.end())
                << c.Kind << ", wrapped in " << width << " pixels";
            cuts += 2;
        }
    }
    EXPECT_EQ(cuts, 5 * 60 * 2);
}
