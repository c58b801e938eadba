/*
 * Checks the text routines of TRarEvads: searching, splitting, entity coding, escaping, character
 * sets and scaled division, along with the word-packing functions. Results are compared with fixed
 * literals, and entity coding also with slow models that make one replacement at a time. Both
 * models take their rows from SpecialRows, which reads the table through the tested class itself.
 * A random test then feeds the same generated texts to routines and models, so a deliberate change
 * of entity behaviour has to be made in both.
 */
#include "kel/RarEvads.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TEST(RarEvadsSearch, PositionsAndReplacing) {
    EXPECT_EQ(TRarEvads::IPos(u"ab", u"xAB"), 2);
    EXPECT_EQ(TRarEvads::IPos(u"q", u"xAB"), 0);
    // Starts at -1 so that the 0 expected after the failed search shows that VarPos writes its
    // output even when nothing is found.
    Integer found = -1;
    EXPECT_EQ(TRarEvads::VarPos(u"ab", u"xAB", found), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(TRarEvads::VarPosNoCase(u"ab", u"xAB", found), 2);
    EXPECT_EQ(found, 2);

    // The replacement ignores case, edits the string in place and reports whether it found
    // anything; a miss leaves the text as it was.
    String text = u"xabx";
    EXPECT_TRUE(TRarEvads::TagReplaceString(u"AB", u"-", text));
    EXPECT_EQ(text, u"x-x");
    EXPECT_FALSE(TRarEvads::TagReplaceString(u"zz", u"-", text));
    EXPECT_EQ(text, u"x-x");

    // Positions count from 1, so 3 is the last character of "abc"; 0 and 4 lie outside and give
    // the zero character instead of an error.
    EXPECT_EQ(TRarEvads::CharInStr(u"abc", 3), u'c');
    EXPECT_EQ(TRarEvads::CharInStr(u"abc", 0), 0);
    EXPECT_EQ(TRarEvads::CharInStr(u"abc", 4), 0);
}

TEST(RarEvadsSearch, Split) {
    TStringList list;
    // The old entry must be gone after Split: the count of 2 below holds only if the list is
    // emptied before it is filled.
    list.Add(u"old");
    TRarEvads::Split(u',', u"a,,b", &list, true);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(1), u"b");
    // With the last argument false the empty piece between the two commas is kept, giving three
    // entries instead of two.
    TRarEvads::Split(u',', u"a,,b", &list, false);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(1), u"");
    // Only the delimiter separates; quotes keep delimiters and a doubled quote is one.
    TRarEvads::Split(u';', u"a b;\"c;\"\"d\"", &list, false);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), u"a b");
    EXPECT_EQ(list.Strings(1), u"c;\"d");
}

TEST(RarEvadsMarkup, FixMarkup) {
    EXPECT_EQ(TRarEvads::FixMarkup(u"a<b & \"c\">", false), u"a&lt;b &amp; &quot;c&quot;&gt;");
    // A literal "*amp;" in the input comes out as "&amp;", because that spelling is the
    // intermediate form of an ampersand; FixMarkupModel shows the two passes.
    EXPECT_EQ(TRarEvads::FixMarkup(u"a *amp; b", false), u"a &amp; b");
    EXPECT_EQ(TRarEvads::FixMarkup(u"a <b>", true), u"a&nbsp;&lt;b&gt;");
    EXPECT_EQ(TRarEvads::FixMarkup(u"\u00E9(c)$\u20AC", true), u"&eacute;&copy;&#36;&euro;");
    // Code 256 stays, 257 and above become character references; a
    // surrogate pair is the one character it encodes.
    EXPECT_EQ(TRarEvads::FixMarkup(u"\u0100\u0101", true), u"\u0100&#257;");
    EXPECT_EQ(TRarEvads::FixMarkup(u"\U0001F600", true), u"&#128512;");
}

TEST(RarEvadsMarkup, UnFixMarkup) {
    // The loop runs while the exact entity occurs and replaces the first hit
    // found without regard to case.
    EXPECT_EQ(TRarEvads::UnFixMarkup(u"&LT;x&lt;", false), u"<x<");
    EXPECT_EQ(TRarEvads::UnFixMarkup(u"&LT;x", false), u"&LT;x");
    // "&lt;" is decoded before "&amp;", so the "&lt;" that "&amp;lt;" turns into is left standing.
    // Without the special characters "&nbsp;" stays too.
    EXPECT_EQ(TRarEvads::UnFixMarkup(u"&amp;lt; &quot;&nbsp;", false), u"&lt; \"&nbsp;");
    EXPECT_EQ(TRarEvads::UnFixMarkup(u"&nbsp;&copy;&eacute;&#39;quot;", true), u" (c)\u00E9'\"");
    // While the exact "&eacute;" is present, the capitalised spelling in front of it is the first
    // match without regard to case, so both become the small letter.
    EXPECT_EQ(TRarEvads::UnFixMarkup(u"&Eacute;&eacute;", true), u"\u00E9\u00E9");
    // "&copy;" decodes to the three characters "(c)", so the sign U+00A9 can come back from this
    // round trip only if it is not encoded as "&copy;".
    const String text = u"x < y & \"z\" \u00E9 \u00A9 \u2122";
    EXPECT_EQ(TRarEvads::UnFixMarkup(TRarEvads::FixMarkup(text, true), true), text);
}

// The decoding and encoding loops as written: while the exact text occurs,
// replace the first occurrence found without regard to case, and search again
// from the start. The routines walk the text once; they must agree with this.
String ReplaceWhileOccursModel(String AText, const String& AWhat, const String& ABy) {
    // An exact match is also a match without regard to case, so each pass replaces something. ABy
    // must not contain AWhat, or the loop would never end. AText is a copy, so the caller's string
    // is untouched.
    while (Pos(AWhat, AText) > 0)
        TRarEvads::TagReplaceString(AWhat, ABy, AText);
    return AText;
}

struct TSpecialRow {
    String Text;
    String Entity;
};

// Rows 4 to 86 of the special-character table: the character text and its
// entity (row 4's is "quot;"; each other row's is what the character alone
// encodes to).
const std::vector<TSpecialRow>& SpecialRows() {
    // Built once, on the first call, so a failing row check is reported in whichever test asks for
    // the rows first.
    static const std::vector<TSpecialRow> Rows = [] {
        // Row 4 is written by hand because encoding a quote alone gives "&quot;", not the bare
        // "quot;" that this row replaces.
        std::vector<TSpecialRow> Result{{u"\"", u"quot;"}};
        for (Integer Row = 5; Row <= 86; ++Row) {
            const String Text = TRarEvads::GetSpecialChar(Row);
            const String Entity = TRarEvads::FixMarkup(Text, true);
            EXPECT_TRUE(Entity.starts_with(u"&") && Entity != Text) << Row;
            Result.push_back({Text, Entity});
        }
        return Result;
    }();
    return Rows;
}

// The order of the replacements decides the result. "&amp;quot;" becomes "&quot;" in the third
// step and a plain quote in the fourth, while "&amp;gt;" ends as "&gt;" because that step has
// already run.
String UnFixMarkupModel(String AText, bool ASpecialChars) {
    AText = ReplaceWhileOccursModel(AText, u"&lt;", u"<");
    AText = ReplaceWhileOccursModel(AText, u"&gt;", u">");
    AText = ReplaceWhileOccursModel(AText, u"&amp;", u"&");
    AText = ReplaceWhileOccursModel(AText, u"&quot;", u"\"");
    if (ASpecialChars)
        for (const TSpecialRow& Row : SpecialRows())
            AText = ReplaceWhileOccursModel(AText, Row.Entity, Row.Text);
    return AText;
}

// Texts without surrogates only.
String FixMarkupModel(const String& AText, bool ASpecialChars) {
    // The ampersand passes come first, since the later replacements add ampersands of their own
    // that must not be encoded again.
    String Result = StringReplace(AText, u"&", u"*amp;", {rfReplaceAll});
    Result = StringReplace(Result, u"*amp;", u"&amp;", {rfReplaceAll});
    Result = StringReplace(Result, u"\"", u"&quot;", {rfReplaceAll});
    Result = StringReplace(Result, u"<", u"&lt;", {rfReplaceAll});
    Result = StringReplace(Result, u">", u"&gt;", {rfReplaceAll});
    if (!ASpecialChars) return Result;
    // Quotes are already "&quot;" by now, so row 4 finds nothing to replace here.
    for (const TSpecialRow& Row : SpecialRows())
        Result = ReplaceWhileOccursModel(Result, Row.Text, Row.Entity);
    // This last pass looks at one UTF-16 unit at a time and would turn a surrogate pair into two
    // references, which is why the model is limited to texts without them. The entities added so
    // far are plain ASCII and pass through unchanged.
    String Wide;
    for (Char C : Result)
        Wide += C > 256 ? u"&#" + IntToStr(Integer(C)) + u";" : String(1, C);
    return Wide;
}

TEST(RarEvadsMarkup, EntityLoopsReplaceFromTheStartWhileTheExactTextOccurs) {
    // Traced for "&&amp;amp;;": the first pass gives "&&amp;;", the second "&&;", and then no
    // exact entity is left.
    const struct {
        const Char* Markup;
        bool Special;
        const Char* Plain;
    } Cases[] = {
        {u"&amp;amp;", false, u"&"},         // a replacement forms a new one with what follows
        {u"&&amp;amp;;", false, u"&&;"},     // ... and again
        {u"&a&amp;mp;", false, u"&a&mp;"},   // not with what came before it
        {u"&lt;&LT;", false, u"<&LT;"},      // stops once no exact one is left
        {u"&LT;&lt;&LT;", false, u"<<&LT;"}, // the capital one first, then the exact one
        {u"&AMP;&amp;&Amp;", false, u"&&&Amp;"},
        {u"&amp;&AMP;", false, u"&&AMP;"},
        {u"&amp;lt;", true, u"&lt;"}, // "&lt;" was decoded before "&amp;"
        {u"&amp;nbsp;", true, u" "},  // named entities come after "&amp;"
        {u"&EACUTE;&eacute;", true, u"\u00E9\u00E9"},
        {u"&eacute;&EACUTE;", true, u"\u00E9&EACUTE;"},
        {u"quot;QUOT;&quot;", true, u"\"QUOT;\""},
        {u"&Otilde&otilde;", true, u"\u00D5\u00F5"},
        {u"&#X00fd;&#x00FD;", true, u"\u00FD\u00FD"},
        {u"&#x00fd;", true, u"&#x00fd;"},
        {u"&nbsp&nbsp;", true, u"&nbsp "},
    };
    // Each row is checked against the routine and the model, so a failure shows which of the two
    // departs from the expected text.
    for (const auto& C : Cases) {
        EXPECT_EQ(TRarEvads::UnFixMarkup(C.Markup, C.Special), C.Plain) << Utf8(C.Markup);
        EXPECT_EQ(UnFixMarkupModel(C.Markup, C.Special), C.Plain) << Utf8(C.Markup);
    }
    const struct {
        const Char* Text;
        const Char* Markup;
    } Encoded[] = {
        {u"(C)(c)", u"&copy;&copy;"}, // "(c)" occurs exactly, so "(C)" before it goes too
        {u"(C)", u"(C)"},
        {u"((c)c)", u"(&copy;c)"},
        {u"\u00C9\u00E9 \u2122", u"&Eacute;&eacute;&nbsp;&trade;"},
    };
    for (const auto& C : Encoded)
        EXPECT_EQ(TRarEvads::FixMarkup(C.Text, true), C.Markup) << Utf8(C.Text);
}

// Random texts of entities in every spelling, their characters, pieces of
// them and plain letters: both routines, with and without the special
// characters, give what the loops as written give.
TEST(RarEvadsMarkup, EntityRoutinesAgreeWithTheLoopsOnRandomTexts) {
    // Many pieces are fragments, so that joining them forms entities across the seams: "&" with
    // "amp;", "&lt" with ";", or "(" with "c)".
    std::vector<String> Pieces = {u"&",   u"amp;", u"&amp;", u"&AMP;",  u"&Amp;", u"lt;",
                                  u"&lt", u"&LT;", u"&gt;",  u";",      u"#",     u"x",
                                  u"E",   u" ",    u"<",     u">",      u"\"",    u"(",
                                  u"c)",  u"(C)",  u"*amp;", u"\u0101", u"QUOT;", u"&#"};
    for (const TSpecialRow& Row : SpecialRows()) {
        Pieces.push_back(Row.Text);
        Pieces.push_back(Row.Entity);
        Pieces.push_back(UpperCase(Row.Entity));
        Pieces.push_back(LowerCase(Row.Entity));
    }
    // Counts mismatches to end the run early, as a failed EXPECT does not stop the loop. A seed
    // adds at most one for each setting of Special, so the count can end at 5 or 6.
    Integer Differ = 0;
    for (unsigned Seed = 1; Seed <= 1500 && Differ < 5; ++Seed) {
        // A fresh generator for each seed lets a failing text be rebuilt from the seed in the
        // message alone. A text has 0 to 15 pieces, so empty input occurs too.
        std::mt19937 Random(Seed);
        String Text;
        for (unsigned N = Random() % 16; N > 0; --N)
            Text += Pieces[Random() % Pieces.size()];
        for (bool Special : {false, true}) {
            const String Decoded = TRarEvads::UnFixMarkup(Text, Special);
            const String Encoded = TRarEvads::FixMarkup(Text, Special);
            EXPECT_EQ(Decoded, UnFixMarkupModel(Text, Special)) << "seed " << Seed << ": " << Utf8(Text);
            EXPECT_EQ(Encoded, FixMarkupModel(Text, Special)) << "seed " << Seed << ": " << Utf8(Text);
            Differ += Decoded != UnFixMarkupModel(Text, Special) || Encoded != FixMarkupModel(Text, Special);
        }
    }
}

TEST(RarEvadsMarkup, TableLookups) {
    // An exact spelling wins over one that differs in case: "&Eacute;" is 25 although it also
    // matches entry 5 without regard to case, where "&EACUTE;" lands. Indexes start at 0, one
    // below the row numbers of GetSpecialChar: "&ETH;" is 85 here and its character is row 86.
    const struct {
        const Char* markup;
        Integer index;
    } cases[] = {{u"AMP;", 0},     {u"&eacute;", 5}, {u"&Eacute;", 25},
                 {u"&EACUTE;", 5}, {u"&ETH;", 85},   {u"&xyz;", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TRarEvads::GetMarkupIndex(c.markup), c.index) << Utf8(c.markup);

    EXPECT_EQ(TRarEvads::GetSpecialChar(1), u"&");
    EXPECT_EQ(TRarEvads::GetSpecialChar(5), u" ");
    EXPECT_EQ(TRarEvads::GetSpecialChar(52), u"(c)");
    EXPECT_EQ(TRarEvads::GetSpecialChar(60), u"\u00D5");
    EXPECT_EQ(TRarEvads::GetSpecialChar(86), u"\u00D0");
    // Row 86 is the last; a number past the end gives an empty string.
    EXPECT_EQ(TRarEvads::GetSpecialChar(87), u"");
}

TEST(RarEvadsMarkup, HtmlTestAndStrip) {
    EXPECT_TRUE(TRarEvads::IsHTML(u"a</b>"));
    EXPECT_TRUE(TRarEvads::IsHTML(u"<img/>"));
    EXPECT_TRUE(TRarEvads::IsHTML(u"one<br>two"));
    // An opening tag alone does not count as HTML; the texts above pass through a closing tag, a
    // self-closed tag and a line break.
    EXPECT_FALSE(TRarEvads::IsHTML(u"<b>bold"));

    // Tags are dropped but entities are not decoded. "<br>" and "<hr>" become CR LF in either
    // case, and a "<" or ">" that belongs to no tag stays.
    const struct {
        const Char* html;
        const Char* text;
    } cases[] = {
        {u"<b>bold</b> &amp; plain", u"bold &amp; plain"},
        {u"one<Br>two<hr>three", u"one\r\ntwo\r\nthree"},
        {u"a > b <i>c</i>", u"a > b c"},
        {u"x<i>y</i> < z", u"xy < z"},
        {u"no tags", u"no tags"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRarEvads::HTMLStrip(c.html), c.text) << Utf8(c.html);
}

TEST(RarEvadsEscaping, EscapeAndUnescape) {
    EXPECT_EQ(TRarEvads::EscapeString(u"a\tb"), u"a\\u0009b");
    EXPECT_EQ(TRarEvads::EscapeString(u"\"\\/\u00E9"), u"\\u0022\\u005C/\\u00E9");
    EXPECT_EQ(TRarEvads::UnescapeString(u"\\u00e9\\n\\/\\\\\\t\\b\\f\\r"), u"\u00E9\n/\\\t\b\f\r");
    // Other writers escape quotes the standard way.
    EXPECT_EQ(TRarEvads::UnescapeString(u"say \\\"hi\\\""), u"say \"hi\"");
    // The last character takes two UTF-16 units, and both must survive the round trip in order.
    const String text = u"line\r\n\"quoted\" \\ \u20AC\U0001F600";
    EXPECT_EQ(TRarEvads::UnescapeString(TRarEvads::EscapeString(text)), text);
}

TEST(RarEvadsEscaping, UnescapeErrors) {
    const struct {
        const Char* text;
        const Char* message;
    } cases[] = {
        {u"abc\\", u"Unexpected end of string"},
        {u"\\x", u"Invalid code at position 1"},
        {u"ab\\u12", u"Invalid code at position 3"},
        {u"ab\\u12G4", u"Invalid code at position 3"},
    };
    for (const auto& c : cases) {
        try {
            TRarEvads::UnescapeString(c.text);
            // Reached only when no exception was thrown; without it a text wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << Utf8(c.text);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(RarEvadsEscaping, EnDeCryptIsItsOwnInverse) {
    // Every character here fits in one byte, which the round trip needs.
    const String text = u"Secret \u00E9 text 123";
    const String scrambled = TRarEvads::EnDeCrypt(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(TRarEvads::EnDeCrypt(scrambled), text);
    // The high byte of a wide character is lost.
    EXPECT_LT(TRarEvads::EnDeCrypt(u"\u20AC")[0], 256);
}

TEST(RarEvadsCharSets, SetsAndFirstChar) {
    EXPECT_EQ(TRarEvads::NumericCharSet().size(), 10u);
    EXPECT_EQ(TRarEvads::AlphaCharSet().size(), 52u);
    // The small letters fill positions 0 to 25, so the capitals begin at 26.
    EXPECT_EQ(TRarEvads::AlphaCharSet()[26], u'A');
    EXPECT_EQ(TRarEvads::AddCharSet(TRarEvads::CreateCharSet(u"ab"), TRarEvads::CreateCharSet(u"bc")),
              TRarEvads::CreateCharSet(u"abbc"));
    EXPECT_EQ(TRarEvads::SubCharSet(TRarEvads::CreateCharSet(u"abab"), TRarEvads::CreateCharSet(u"b")),
              TRarEvads::CreateCharSet(u"aa"));
    EXPECT_TRUE(TRarEvads::CharInSet(u'c', TRarEvads::CreateCharSet(u"abc")));
    EXPECT_FALSE(TRarEvads::CharInSet(u'd', TRarEvads::CreateCharSet(u"abc")));

    Integer position = 0;
    const TRarEvadsCharSet separators = TRarEvads::CreateCharSet(u"&|");
    // Separators between quotes are skipped: the "&" at 3 is passed over and the "|" at 6 is
    // found.
    EXPECT_EQ(TRarEvads::FirstChar(separators, u"\"a&b\"|c", position), u'|');
    EXPECT_EQ(position, 6);
    // The quote is never closed, so the "&" counts as quoted and the search fails with character 0
    // and position -1.
    EXPECT_EQ(TRarEvads::FirstChar(separators, u"\"a&b", position), 0);
    EXPECT_EQ(position, -1);
}

TEST(RarEvadsNumbers, ScalingAndWords) {
    // Halves round away from zero (2.5 to 3, -2.5 to -3) and a zero denominator gives -1. The row
    // of 100000s has a product of 10,000,000,000, which does not fit in 32 bits, so it must be
    // formed in a wider type.
    const struct {
        Integer number, numerator, denominator, result;
    } cases[] = {
        {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 3, 0, -1}, {100000, 100000, 100000, 100000}, {96, 144, 96, 144}};
    for (const auto& c : cases)
        EXPECT_EQ(TRarEvads::MulDivInt(c.number, c.numerator, c.denominator), c.result) << c.number;
    EXPECT_EQ(TRarEvads::MulDivSingle(3, 1, 2), 1.5f);
    EXPECT_EQ(TRarEvads::MulDivSingle(3, 1, 0), -1);

    // Both packing functions take the low part first: PackWord(4, 3) is 0x0304 and becomes the low
    // word, PackWord(2, 1) is 0x0102 and becomes the high one.
    const Cardinal version = PackLong(PackWord(4, 3), PackWord(2, 1));
    EXPECT_EQ(version, 0x01020304u);
    EXPECT_EQ(HighWordOf(version), 0x0102);
    EXPECT_EQ(LowWordOf(version), 0x0304);
}

} // namespace
