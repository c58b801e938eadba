// The mini-HTML renderer: text preparation, line layout with and without
// word wrap, the text and style tags, lists, paragraphs, links and their hit
// test, highlighting, and the drawing class's use of it.

#include "KelDrawingTestSupport.h"
#include "kel/KelMarkupRenderer.h"
#include "kel/RarEvads.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Compares what the markup renderer measures and paints with plain runs measured in the same font.
// Expected widths are thus computed on the spot and do not depend on the metrics of an installed
// font version.
class KelMarkupRenderer : public ::testing::Test {
protected:
    void SetUp() override { UseFont(*S.Graphics); }

    // Static, so that tests with surfaces of their own can give them the font of the fixture;
    // otherwise PlainWidth would not apply there.
    static void UseFont(TKelGraphics& G) {
        G.SetFontName(u"DejaVu Sans");
        G.SetFontColor(clBlack);
        G.Font()->SetHeight(-12);
    }

    // Width of a plain run in the current font with the style.
    Single PlainWidth(const String& AText, TFontStyles AStyle = {}) {
        // The style is put back before returning, because the next markup measured starts from the
        // font it finds on the surface.
        const TFontStyles Saved = S.Graphics->Font()->Style();
        S.Graphics->SetFontStyles(AStyle);
        // The huge rectangle keeps the run on one line, whatever its length.
        const Single W = S.Graphics->CalculateText(AText, RectF(0, 0, 10000, 10000), false, false).Width();
        S.Graphics->SetFontStyles(Saved);
        return W;
    }
    // The letters reach above and below, so this is the height of a full text line, against which
    // the tests compare heights.
    Single Gh() { return S.Graphics->CalculateText(u"gh", RectF(0, 0, 10000, 10000), false, false).Height(); }

    TMarkupTextOutputs Measure(const String& AText, TRectF ARect = RectF(0, 0, 400, 200), bool AWordWrap = false) {
        TMarkupTextOptions Options;
        Options.MeasureOnly = true;
        Options.WordWrap = AWordWrap;
        TMarkupTextOutputs Out;
        // Measuring reports no hit, whatever the text holds.
        EXPECT_FALSE(DrawMarkupText(S.Graphics.get(), AText, ARect, Options, Out));
        return Out;
    }

    bool Draw(const String& AText, TMarkupTextOptions AOptions = {}, TMarkupTextOutputs* AOut = nullptr,
              TRectF ARect = RectF(0, 0, 200, 60)) {
        TMarkupTextOutputs Out;
        // Outputs go to the caller's object if one is given and are dropped otherwise; the result
        // tells whether something was hit.
        const bool Hit = DrawMarkupText(S.Graphics.get(), AText, ARect, AOptions, AOut ? *AOut : Out);
        return Hit;
    }

    bool HasColor(TColor AColor, TRect AArea) const {
        // Right and bottom edges are exclusive, so an area of 200 by 60 covers the surface exactly
        // and does not read past it.
        for (Integer Y = AArea.Top; Y < AArea.Bottom; ++Y)
            for (Integer X = AArea.Left; X < AArea.Right; ++X)
                if (S.Pixel(X, Y) == AColor) return true;
        return false;
    }

    TDrawingSurface S{200, 60};
};

TEST_F(KelMarkupRenderer, EmptyTextHasNoLineAndTheHeightOfOneTextLine) {
    const TMarkupTextOutputs Out = Measure(u"");
    // No line is counted, yet the height is that of one, so a caller that sizes a row by it does
    // not end up with a row of height zero.
    EXPECT_EQ(Out.LineCount, 0);
    EXPECT_EQ(Out.TextWidth, 0);
    EXPECT_FLOAT_EQ(Out.TextHeight, Gh());
}

TEST_F(KelMarkupRenderer, MeasuresLinesWidthAndPlainText) {
    const Single A = PlainWidth(u"a");
    const Single Shown = PlainWidth(u"shown");
    // Widths carry 2 units beyond the text. A carriage return with line feed counts as one break,
    // and breaks appear in the plain text as a single carriage return. The list gives three lines
    // because the UL tag and the closing LI tag each end one and the rest makes the third; its
    // item starts 12 units in, the indent of one level.
    struct {
        const char* Name;
        String Text;
        Integer Lines;
        Single Width;
        String Plain;
    } const Cases[] = {
        {"line break", u"a<BR>b", 2, A + 2, u"a\rb"},
        {"carriage return as line break", u"a\r\nb", 2, A + 2, u"a\rb"},
        {"hidden text enters the plain text only", u"<Z>hidden</Z>shown", 1, Shown + 2, u"hiddenshown"},
        {"trailing blank is trimmed", u"a   ", 1, A + 2, u"a"},
        {"unknown tags are ignored", u"<QQ>a</QQ>", 1, A + 2, u"a"},
        {"an unterminated tag drops the rest", u"a<B", 1, A + 2, u"a"},
        {"list item at level one is indented", u"<UL><LI>a</LI></UL>", 3, 12 + A + 2, u"a"},
        // Entities decode before parsing; escaped once more they show as text.
        {"entities", u"&amp;lt;B&amp;gt;", 1, PlainWidth(u"<B>") + 2, u"<B>"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TMarkupTextOutputs Out = Measure(C.Text);
        EXPECT_EQ(Out.LineCount, C.Lines);
        EXPECT_NEAR(Out.TextWidth, C.Width, 0.01);
        EXPECT_EQ(Out.PlainText, C.Plain);
    }
}

TEST_F(KelMarkupRenderer, StyleTagsChangeTheMeasuredWidth) {
    struct {
        String Text;
        TFontStyles Style;
    } const Cases[] = {
        {u"<B>Wide words</B>", {fsBold}},
        {u"<I>Wide words</I>", {fsItalic}},
        {u"&lt;B&gt;Wide words", {fsBold}}, // decoded before parsing
        {u"<B><I>Wide words</I></B>", {fsBold, fsItalic}},
        {u"<B>Wide words", {fsBold}}, // an unclosed tag holds to the end
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(Utf8(C.Text));
        // The words inside the tags must measure like the same words in a font with that style set
        // directly.
        EXPECT_NEAR(Measure(C.Text).TextWidth, PlainWidth(u"Wide words", C.Style) + 2, 0.01);
    }
    // Without a real difference between bold and regular the table above would pass even if the
    // tags were ignored.
    EXPECT_GT(PlainWidth(u"Wide words", {fsBold}), PlainWidth(u"Wide words"));
    // The font is back as it was.
    EXPECT_EQ(S.Graphics->Font()->Style(), TFontStyles());
}

TEST_F(KelMarkupRenderer, FontSizeAndFaceChangeTheMeasuredSize) {
    // Gives the line height at a size set directly on the font, then restores the saved font so
    // that the next measurement starts from the usual one.
    auto HeightAt = [&](Single ASize) {
        TKelGraphicsFont Saved;
        Saved.Assign(S.Graphics->Font());
        TRarEvads::SetFontSize(S.Graphics->Font(), ASize);
        const Single H = Gh();
        S.Graphics->SetFont(&Saved);
        return H;
    };
    // SIZE 3 measures like 12, whereas SIZE 20 below measures like 20: small numbers are steps of
    // the HTML size scale, larger ones are sizes in themselves.
    EXPECT_FLOAT_EQ(Measure(u"<FONT SIZE=\"3\">gh</FONT>").TextHeight, HeightAt(12));
    EXPECT_FLOAT_EQ(Measure(u"<FONT SIZE=\"20\">gh</FONT>").TextHeight, HeightAt(20));
    EXPECT_FLOAT_EQ(Measure(u"<FONT STYLE=\"font-size:20pt\">gh</FONT>").TextHeight, HeightAt(20));
    // Sizes beyond what the font back end can make are clamped (a font it
    // refuses would leak inside it on every call).
    for (const char16_t* Huge : {u"<FONT SIZE=\"99999\">gh</FONT>", u"<FONT STYLE=\"font-size:2000000pt\">gh</FONT>"})
        EXPECT_FLOAT_EQ(Measure(Huge).TextHeight, HeightAt(TRarEvads::MaxFontPixelSize)) << Utf8(Huge);
    // The letter i is much wider in a monospaced face, so the widths differ if the face was really
    // applied.
    EXPECT_NE(Measure(u"<FONT FACE=\"DejaVu Sans Mono\">iiii</FONT>").TextWidth, PlainWidth(u"iiii") + 2);
    // Sub- and superscript make room of a quarter of the text height.
    EXPECT_FLOAT_EQ(Measure(u"x<SUB>2</SUB>").TextHeight, Gh() + Gh() / 4);
    // Raised and lowered text each add a quarter of the height, and in one line they add up to a
    // half.
    EXPECT_FLOAT_EQ(Measure(u"x<SUP>2</SUP><SUB>3</SUB>").TextHeight, Gh() + Gh() / 2);
}

TEST_F(KelMarkupRenderer, WordWrapBreaksBetweenWordsAndLetsLongWordsOverflow) {
    const Single Word = PlainWidth(u"word ");
    // Room for two words with their blanks, so the third wraps. The break made by wrapping does
    // not enter the plain text, unlike a break made by a tag.
    const TMarkupTextOutputs Two = Measure(u"word word word", RectF(0, 0, Word * 2 + 2, 200), true);
    EXPECT_EQ(Two.LineCount, 2);
    EXPECT_EQ(Two.PlainText, u"word word word");

    // The first word is wider than the 20 units. It gets a line to itself and sticks out, so the
    // measured width may exceed the rectangle.
    const TMarkupTextOutputs Long = Measure(u"extraordinarily x", RectF(0, 0, 20, 200), true);
    EXPECT_EQ(Long.LineCount, 2);
    EXPECT_NEAR(Long.TextWidth, PlainWidth(u"extraordinarily") + 2, 0.01);

    // Without word wrap only the line-ending tags end a line.
    struct {
        // The rectangle is 20 units wide here too, but the ten letters stay on one line. An
        // opening P does not end a line while its closing tag does, and an LI ends one when
        // something stands before it, so two items make two lines and not three.
        String Text;
        Integer Lines;
    } const Cases[] = {
        {u"a b c d e f g h i j", 1}, {u"a<HR>b", 2}, {u"a<UL>b", 2},     {u"a</LI>b", 2},
        {u"a</P>b", 2},              {u"<LI>a<LI>b", 2}, {u"a<P>b", 1}, {u"a<B>b</B>", 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(Utf8(C.Text));
        EXPECT_EQ(Measure(C.Text, RectF(0, 0, 20, 200)).LineCount, C.Lines);
    }
}

TEST_F(KelMarkupRenderer, NoInputMakesTheLayoutLoop) {
    String Deep;
    for (int I = 0; I < 200; ++I)
        Deep += u"<UL><LI>x";
    // Unfinished tags, empty tags, offsets beyond the rectangle, a negative indent and a control
    // wider than any line: inputs where a layout might keep retrying a piece without moving on.
    const String Cases[] = {Deep, u"<<<<>>>>", u"<", u"<>", u"</>", u"<A", u"<IMG SRC=", u"&amp;amp;lt;",
                            u"<OFS x=\"5000\">a b c", u"<IND x=\"-5\">a", u"<P FLOAT=\"LEFT\">a<BR>b<BR>c",
                            u"<LI><LI><LI>", u"<CONTROL TYPE=\"BUTTON\" WIDTH=\"9999\">a"};
    for (const String& Text : Cases) {
        SCOPED_TRACE(Utf8(Text));
        // The rectangle is narrow and wrapping is on, so hardly anything fits. Nothing is
        // compared, as returning at all is the result wanted.
        Measure(Text, RectF(0, 0, 30, 100), true);
        Draw(Text);
    }
    // Lists nest no deeper than a fixed level.
    EXPECT_LT(Measure(Deep).TextWidth, 16 * 12 + PlainWidth(u"x") + 3);
}

TEST_F(KelMarkupRenderer, DrawsColoursBackgroundsAndRules) {
    TMarkupTextOptions Options;
    // The highlight colour fills behind the run marked by HI. It differs from the red text and the
    // blue rule, so each of the three checks below can be met by one element alone.
    Options.HighlightColor = clLime;
    Options.HighlightTextColor = clBlack;
    Draw(u"<FONT COLOR=\"#FF0000\">xxx</FONT><HI>www</HI><BR><HR COLOR=\"blue\">", Options);
    EXPECT_TRUE(HasColor(clRed, Rect(0, 0, 200, 20)));
    EXPECT_TRUE(HasColor(clLime, Rect(0, 0, 200, 20)));
    // The search starts at 10 because the rule belongs to the line below the text.
    EXPECT_TRUE(HasColor(clBlue, Rect(0, 10, 200, 60)));
    // Fill, stroke and font are as they were.
    EXPECT_EQ(S.Graphics->Font()->Color(), clBlack);
    EXPECT_EQ(S.Graphics->Font()->Style(), TFontStyles());
}

TEST_F(KelMarkupRenderer, LinksAreDrawnInTheLinkColourAndHitTested) {
    TMarkupTextOptions Options;
    Options.LinkColor = clBlue;
    const String Text = u"go <A HREF=\"target\">link</A> end";
    Draw(Text, Options);
    const Single Go = PlainWidth(u"go ");
    const Single Link = PlainWidth(u"link");
    // The strip between the end of the leading text and the end of the link holds the link's
    // letters and nothing else.
    EXPECT_TRUE(HasColor(clBlue, Rect(Integer(Go), 0, Integer(Go + Link), 20)));

    TMarkupTextOutputs Out;
    Options.HitTestOnly = true;
    // The middle of the link, both across and down, so rounding to whole units cannot move the
    // point off it.
    Options.PointX = Integer(Go + Link / 2);
    Options.PointY = Integer(Gh() / 2);
    EXPECT_TRUE(Draw(Text, Options, &Out));
    EXPECT_EQ(Out.Anchor, u"target");
    EXPECT_EQ(Out.LinkCount, 1);
    // Links are numbered from 1, and -1, as checked below, stands for no link under the point.
    EXPECT_EQ(Out.LinkUnderPoint, 1);
    EXPECT_NEAR(Out.LinkUnderPointRect.Left, Go, 0.01);
    EXPECT_NEAR(Out.LinkUnderPointRect.Right, Go + Link, 0.01);

    // A fresh object, so that nothing left from the hit can pass for a result of the miss.
    TMarkupTextOutputs Miss;
    Options.PointX = 1;
    EXPECT_FALSE(Draw(Text, Options, &Miss));
    EXPECT_EQ(Miss.Anchor, u"");
    EXPECT_EQ(Miss.LinkUnderPoint, -1);
}

TEST_F(KelMarkupRenderer, HoveredLinkGetsTheHoverColours) {
    TMarkupTextOptions Options;
    // Numbered from 1 like the link under the point, so this means the second link.
    Options.HoverLink = 2;
    Options.StyleHoverLinkOnly = true;
    Options.LinkHoverColor = clYellow;
    Draw(u"<A HREF=\"1\">one</A> <A HREF=\"2\">two</A>", Options);
    const Single One = PlainWidth(u"one ");
    // The area stops 2 units short, so that blended edges or overhang of the second link do not
    // count against the first.
    EXPECT_FALSE(HasColor(clYellow, Rect(0, 0, Integer(One) - 2, 20)));
    EXPECT_TRUE(HasColor(clYellow, Rect(Integer(One), 0, 200, 20)));
}

TEST_F(KelMarkupRenderer, ListBulletsParagraphAlignmentAndIndent) {
    Draw(u"<UL><LI>item</LI></UL>");
    // The bullet sits left of the text, in the first 12 units.
    const TRect Ink = S.Ink();
    EXPECT_LT(Ink.Left, 12);

    // A centred paragraph stays centred after "</P>".
    TDrawingSurface Centred(200, 60);
    UseFont(*Centred.Graphics);
    TMarkupTextOptions Options;
    TMarkupTextOutputs Out;
    DrawMarkupText(Centred.Graphics.get(), u"<P ALIGN=\"CENTER\">ab</P>ab", RectF(0, 0, 200, 60), Options, Out);
    // The ink box spans both lines. Had the second line gone back to the left edge, the box would
    // start near 0 and not at half the free width.
    const TRect Both = Centred.Ink();
    const Single W = PlainWidth(u"ab");
    EXPECT_NEAR(Both.Left, (200 - W) / 2, 2);
    EXPECT_NEAR(Both.Right, (200 + W) / 2, 2);
    EXPECT_GT(Both.Bottom, Integer(Gh()) + 1); // two lines

    TDrawingSurface Indented(200, 30);
    UseFont(*Indented.Graphics);
    DrawMarkupText(Indented.Graphics.get(), u"<P INDENT=\"50\">ab", RectF(0, 0, 200, 30), Options, Out);
    // The 50 units of indent shift the text itself, so no ink may appear before them.
    EXPECT_GE(Indented.Ink().Left, 50);
}

// BGCOLORTO turns a paragraph's or the body's background into a gradient
// from BGCOLOR, left to right, or top to bottom with DIR "V"; on both
// drawing contexts.
TEST_F(KelMarkupRenderer, TwoColourBackgroundsAreGradients) {
    // Naming the second colour first must not swap the ends: in the second row red still has to be
    // on the left.
    struct {
        const char* Name;
        String Text;
        bool Vertical;
    } const Cases[] = {
        {"paragraph", u"<P BGCOLOR=\"#FF0000\" BGCOLORTO=\"#0000FF\">a</P>", false},
        {"paragraph, second colour first", u"<P BGCOLORTO=\"#0000FF\" BGCOLOR=\"#FF0000\">a</P>", false},
        {"body", u"<BODY BGCOLOR=\"#FF0000\" BGCOLORTO=\"#0000FF\">a", false},
        {"body, top to bottom", u"<BODY BGCOLOR=\"#FF0000\" BGCOLORTO=\"#0000FF\" DIR=\"V\">a", true},
    };
    for (const bool Native : {false, true})
        for (const auto& C : Cases) {
            SCOPED_TRACE(std::string(C.Name) + (Native ? ", GDI+" : ", canvas"));
            // Native selects the drawing context, and both have to produce the same gradient
            // within the loose limits below.
            TDrawingSurface Surface(100, 40, Native);
            UseFont(*Surface.Graphics);
            TMarkupTextOptions Options;
            TMarkupTextOutputs Out;
            DrawMarkupText(Surface.Graphics.get(), C.Text, RectF(0, 0, 100, 40), Options, Out);
            // Start and end of the run: red fading to blue (TColor keeps red in the low byte).
            const TColor Start = C.Vertical ? Surface.Pixel(90, 1) : Surface.Pixel(2, 1);
            const TColor End = C.Vertical ? Surface.Pixel(90, 38) : Surface.Pixel(97, 1);
            const TColor Middle = C.Vertical ? Surface.Pixel(90, 20) : Surface.Pixel(50, 1);
            EXPECT_GT(Start & 0xFF, 0xC0) << std::hex << Start;
            EXPECT_LT(Start >> 16, 0x40) << std::hex << Start;
            EXPECT_GT(End >> 16, 0xC0) << std::hex << End;
            EXPECT_LT(End & 0xFF, 0x40) << std::hex << End;
            // Halfway, both colours must be clearly present. An even blend has each near 0x7F,
            // while a hard edge between two solid halves would leave one of them at 0 and fail.
            EXPECT_GT(Middle & 0xFF, 0x30) << std::hex << Middle;
            EXPECT_GT(Middle >> 16, 0x30) << std::hex << Middle;
        }
}

TEST_F(KelMarkupRenderer, DrawingStopsBelowTheRectangleButMeasuringDoesNot) {
    const String Text = u"a<BR>b<BR>c<BR>d<BR>e<BR>f";
    // The rectangle has the height of a single line. Measuring still counts all six, so a caller
    // can learn the height it needs.
    EXPECT_EQ(Measure(Text, RectF(0, 0, 100, Gh())).LineCount, 6);
    TMarkupTextOutputs Out;
    Draw(Text, {}, &Out, RectF(0, 0, 100, Gh()));
    // Drawing gives up once it is below the rectangle, so after drawing LineCount is not the
    // number of lines in the text.
    EXPECT_LT(Out.LineCount, 6);
}

TEST_F(KelMarkupRenderer, ErrorMarkDrawsARedZigzagUnderTheRun) {
    Draw(u"<E>wrong</E>");
    // The text itself is black, so red can come from the mark alone. The area is 30 high to take
    // in the space under the letters.
    EXPECT_TRUE(HasColor(clRed, Rect(0, 0, Integer(PlainWidth(u"wrong")), 30)));
}

TEST_F(KelMarkupRenderer, DrawingClassRendersAndMeasuresMarkup) {
    // The renderer is the drawing class's markup renderer from the start.
    ASSERT_EQ(KelMarkupTextRenderer(), &RenderKelMarkupText);
    // Called with its default arguments, CalculateText treats the text as markup. The result is
    // the bold width plus the 2 units of every measured line, and one unit more than the text
    // height.
    const TRectF R = S.Graphics->CalculateText(u"<B>ab</B>", RectF(0, 0, 200, 60));
    EXPECT_NEAR(R.Width(), PlainWidth(u"ab", {fsBold}) + 2, 0.01);
    EXPECT_NEAR(R.Height(), Gh() + 1, 0.01);

    // Had the tags been drawn as text, the ink would be eight characters wide.
    S.Graphics->DrawText(RectF(0, 0, 200, 60), u"<b>x</b>", false, gtaLeading, gtaLeading);
    // Drawn, tags not shown: the ink is one letter wide.
    EXPECT_LT(S.Ink().Width(), Integer(PlainWidth(u"x", {fsBold})) + 3);

    S.Graphics->SetURLColor(clBlue);
    // DrawText hands back the HREF of the link under the point, here (5, 5); the same call with x
    // at 150, right of the short word, gives an empty string.
    EXPECT_EQ(S.Graphics->DrawText(RectF(0, 0, 200, 60), u"<A HREF=\"t\">link</A>", false, gtaLeading, gtaLeading,
                                   gttNone, 0, -1, -1, true, true, 5, 5),
              u"t");
    EXPECT_EQ(S.Graphics->DrawText(RectF(0, 0, 200, 60), u"<A HREF=\"t\">link</A>", false, gtaLeading, gtaLeading,
                                   gttNone, 0, -1, -1, true, true, 150, 5),
              u"");
}

TEST(KelMarkupHighlight, WrapsMatchesAfterTheirVisibleCharacters) {
    // Matching looks at visible characters, so tags in between do not break a match, and the
    // marker goes round the tags that enclose it, as in the first row. The found text keeps its
    // own case, neighbouring matches are marked one by one, and an empty search leaves the text
    // alone.
    struct {
        String Text, Search;
        bool Case;
        String Expected;
    } const Cases[] = {
        {u"<B>abc</B>", u"abc", false, u"<HI><B>abc</HI></B>"},
        {u"aXa", u"x", false, u"a<HI>X</HI>a"},
        {u"aXa", u"x", true, u"aXa"},
        {u"aa", u"a", false, u"<HI>a</HI><HI>a</HI>"},
        {u"one<BR>two", u"two", false, u"one<BR><HI>two</HI>"},
        {u"plain", u"", false, u"plain"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(Utf8(C.Text));
        EXPECT_EQ(HighlightMarkup(C.Text, C.Search, u"HI", C.Case), C.Expected);
        // The drawing class offers the same operation and has to agree with the free function in
        // each row.
        EXPECT_EQ(TKelGraphics::ApplyHilight(C.Text, C.Search, u"HI", C.Case), C.Expected);
    }
}

TEST(KelMarkupHighlight, MarkupCharIndexCountsVisibleCharacters) {
    // Positions count from 1 within the markup. In the first text the b is visible character 2 and
    // stands at position 5, after the three characters of the tag and the a. Character 1 gives
    // position 1, before the opening tag. One past the last visible character gives the place
    // right after it, and anything further gives 0.
    struct {
        String Text;
        Integer N, Expected;
    } const Cases[] = {
        {u"<B>ab</B>", 1, 1}, {u"<B>ab</B>", 2, 5}, {u"<B>ab</B>", 3, 6}, {u"ab", 3, 3}, {u"ab", 4, 0},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(MarkupCharIndex(C.Text, C.N), C.Expected) << Utf8(C.Text) << " " << C.N;
}

} // namespace
namespace {

// "&amp;" written over itself, in any case, comes down to one "&", and only
// a whole "amp;" straight after an "&" is taken.
TEST_F(KelMarkupRenderer, NestedAmpersandEntitiesDecodeToOneAmpersand) {
    // Two rows worth tracing: in the sixth, decoding leaves the nbsp entity, which then becomes a
    // blank. In the seventh, the decoded ampersand is followed by a semicolon and not by a whole
    // "amp;", so the rest stays as it is.
    const struct {
        const Char* Markup;
        const Char* Plain;
    } Cases[] = {
        {u"a&amp;amp;b", u"a&b"},
        {u"&AMP;amp;lt;x", u"<x"},
        {u"&amp;&amp;", u"&&"},
        {u"&ampamp;", u"&ampamp;"},
        {u"&amp;AmP;amp;gt;", u">"},
        {u"x&amp;nbsp;y", u"x y"},
        {u"&&amp;;amp;", u"&&;amp;"},
        {u"&amp", u"&amp"},
        {u"amp;&AMP;amp;AMP;amp;z", u"amp;&z"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Measure(C.Markup).PlainText, C.Plain) << Utf8(C.Markup);
}

} // namespace

namespace {

struct TChildEnd {
    int Code = -2; // the exit code; -1 when a signal ended it (a crash, or the limit)
    // Taken from ru_maxrss, which Linux counts in kilobytes.
    long PeakKilobytes = 0;
};

// Runs ABody in a child limited to ACpuSeconds of processor time, and notes
// the most memory it held.
TChildEnd InLimitedChild(const std::function<int()>& ABody, rlim_t ACpuSeconds) {
    // Text still buffered would be copied into the child by the fork and could then be printed
    // twice.
    std::fflush(nullptr);
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        // Soft and hard limit are the same, so a body that runs on is ended by a signal and not
        // given more time.
        const rlimit Cpu{ACpuSeconds, ACpuSeconds};
        ::setrlimit(RLIMIT_CPU, &Cpu);
        int Code = 99;
        // No exception may leave this block: it would unwind into the test framework inside the
        // child, which would then carry on with the tests as a second process. For the same reason
        // the child leaves by _exit, which skips the exit handlers it inherited. Code 98 marks a
        // body that threw.
        try {
            Code = ABody();
        } catch (...) {
            Code = 98;
        }
        ::_exit(Code);
    }
    TChildEnd End;
    int Status = 0;
    rusage Usage{};
    // If the fork or the wait failed, the preset -2 is returned, which no exit status can equal.
    // wait4 is used because it reports the memory of this one child.
    if (Pid < 0 || ::wait4(Pid, &Status, 0, &Usage) != Pid) return End;
    End.Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    End.PeakKilobytes = Usage.ru_maxrss;
    return End;
}

// Appends whole units until the length is reached, so the result can exceed it by up to one unit
// less a character; the reserve allows for that. AUnit must not be empty, or the loop would not
// end.
String Repeated(const String& AUnit, std::size_t ALength) {
    String Result;
    Result.reserve(ALength + AUnit.size());
    while (Result.size() < ALength)
        Result += AUnit;
    return Result;
}

// Every text routine of the markup walks a long text once: a megabyte of
// entities of every kind, and tags nested 10,000 deep, go through decoding,
// encoding, stripping, highlighting, measuring and drawing well inside the
// limits (generous: each finishes in seconds; the quadratic walk took minutes).
TEST(KelMarkupLongTexts, AMegabyteOfEntitiesAndDeepNestingStayWithinLimits) {
    // Mixes known entities in both cases with an out-of-range character number, a nested ampersand
    // and a bare entity name, so that each decoding path is taken thousands of times.
    const String Entities =
        Repeated(u"&amp;&lt;&#65;&#99999999;&nbsp;&EACUTE;&eacute;&amp;amp;lt;quot;(c)&gt; ", 1 << 20);
    String Nested;
    const Char* Tags[] = {u"FONT COLOR=\"#FF0000\" SIZE=\"3\"",
                          u"B",
                          u"I",
                          u"U",
                          u"A HREF=\"x\"",
                          u"SHAD",
                          u"SUB",
                          u"SUP",
                          u"HI",
                          u"E",
                          u"S",
                          u"P ALIGN=\"CENTER\""};
    const std::size_t Depth = 10000;
    for (std::size_t I = 0; I < Depth; ++I)
        Nested += String(u"<") + Tags[I % std::size(Tags)] + u">";
    Nested += u"deep text";
    // Closes the tags in reverse order, so they nest properly. The index is unsigned, which is why
    // it is tested before it is lowered: a plain count down to zero would wrap round and not stop.
    for (std::size_t I = Depth; I-- > 0;) {
        const String Tag = Tags[I % std::size(Tags)];
        // A closing tag carries the name without attributes, so the text is cut at the first
        // blank. For a tag without one, find returns npos and substr takes it whole.
        Nested += u"</" + Tag.substr(0, Tag.find(u' ')) + u">";
    }
    const auto Lay = [](const String& AText, bool AMeasureOnly, bool AWordWrap) {
        TDrawingSurface Surface(300, 200);
        Surface.Graphics->SetFontName(u"DejaVu Sans");
        TMarkupTextOptions Options;
        Options.MeasureOnly = AMeasureOnly;
        Options.WordWrap = AWordWrap;
        TMarkupTextOutputs Out;
        DrawMarkupText(Surface.Graphics.get(), AText, RectF(0, 0, 300, 200), Options, Out);
        return Out;
    };
    // Each body returns whether its result is plausible and makes no EXPECT call, because a
    // failure recorded in the child would be lost with it. The many-lines row can be computed:
    // 200000 characters in units of five are 40000 breaks, and the last one opens no further line.
    const struct {
        const char* Name;
        std::function<bool()> Body;
    } Cases[] = {
        {"decoding", [&] { return TRarEvads::UnFixMarkup(Entities, true).size() < Entities.size(); }},
        {"encoding", [&] { return TRarEvads::FixMarkup(Entities, true).size() > Entities.size(); }},
        {"stripping", [&] { return TRarEvads::HTMLStrip(Nested) == u"deep text"; }},
        {"highlighting",
         [&] { return HighlightMarkup(Entities, u"amp", u"B", false).size() > Entities.size(); }},
        {"highlighting nested",
         [&] { return HighlightMarkup(Nested, u"e", u"B", false).size() > Nested.size(); }},
        {"counting", [&] { return MarkupCharIndex(Nested, 5) > 0; }},
        {"measuring entities", [&] { return Lay(Entities, true, true).LineCount > 1; }},
        {"drawing entities", [&] { return Lay(Entities, false, false).LineCount >= 1; }},
        {"measuring nested", [&] { return Lay(Nested, true, true).PlainText == u"deep text"; }},
        {"drawing nested", [&] { return Lay(Nested, false, false).PlainText == u"deep text"; }},
        {"many lines", [&] { return Lay(Repeated(u"a<BR>", 200000), true, false).LineCount == 40000; }},
        {"unclosed tags", [&] { return Lay(Repeated(u"<", 200000), true, true).LineCount <= 1; }},
    };
    for (const auto& C : Cases) {
        // The body's answer travels as the exit code: 0 for a good result, 1 for a wrong one. Each
        // case has its own child and 120 seconds of processor time, so one that runs away ends
        // alone and the loop goes on to the next.
        const TChildEnd End = InLimitedChild([&] { return C.Body() ? 0 : 1; }, 120);
        EXPECT_EQ(End.Code, 0) << C.Name;
        // The peak is in kilobytes, so this bound is 2 GiB.
        EXPECT_LT(End.PeakKilobytes, 2L << 20) << C.Name;
    }
}

} // namespace
