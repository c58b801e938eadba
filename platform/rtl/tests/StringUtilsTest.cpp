/*
 * Pins down the string routines of the run-time library with tables of inputs and expected
 * results, so a changed edge case shows up as a failing row. Indexes and positions passed to these
 * routines are one-based and count UTF-16 code units, so a character outside the BMP takes two.
 * The table-driven tests loop over a local array and print what identifies the row when it fails.
 * The tests share no state and need no order.
 */
#include "rtl/StringUtils.h"

#include "rtl/Character.h"
#include "rtl/Encoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PosCase {
    String sub, s;
    Integer offset, expected;
};

TEST(PosTest, FindsOneBasedPositionsFromTheOffset) {
    // From offset 1 the first b of abcb is found at 2; offset 3 skips it and finds the one at 4.
    // An offset below 1 gives 0 and is not raised to 1, unlike the index of Copy.
    const PosCase cases[] = {
        {u"b", u"abcb", 1, 2},  {u"b", u"abcb", 3, 4},
        {u"b", u"abcb", 5, 0}, // offset past the end
        {u"b", u"abcb", 0, 0},  {u"b", u"abcb", -3, 0},
        {u"", u"abc", 1, 0}, // empty pattern
        {u"a", u"", 1, 0},      {u"abcd", u"abc", 1, 0},
        {u"cb", u"abcb", 4, 0}, {u"\U0001F600", u"x\U0001F600", 1, 2}, // code units: the pair starts at 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PosEx(c.sub, c.s, c.offset), c.expected)
            << Utf8(c.sub) << " in " << Utf8(c.s) << " @" << c.offset;
        // With an offset, Pos has to agree with PosEx on each row of the table; without one it
        // searches from the start.
        EXPECT_EQ(Pos(c.sub, c.s, c.offset), c.expected);
    }
    EXPECT_EQ(Pos(u"c", u"abc"), 3);
    // One unit for the x and two for the surrogate pair.
    EXPECT_EQ(Length(u"x\U0001F600"), 3);
}

TEST(CopyTest, ClampsIndexAndCount) {
    struct Case {
        Integer index, count;
        String expected;
    };
    // An index below 1 is raised to 1 without shortening the count, so {0, 2} still gives two
    // characters. A count that runs past the end is cut off, and {5, 1}, which starts just behind
    // the last character, gives an empty string.
    const Case cases[] = {
        {1, 2, u"ab"}, {2, 100, u"bcd"}, {0, 2, u"ab"}, {-5, 1, u"a"},
        {4, 1, u"d"},  {5, 1, u""},      {2, 0, u""},   {2, -1, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Copy(u"abcd", c.index, c.count), c.expected) << c.index << "," << c.count;
    // Without a count the copy runs to the end of the string.
    EXPECT_EQ(Copy(u"abcd", 3), u"cd");
    EXPECT_EQ(Copy(u"", 1, 1), u"");
}

TEST(DeleteTest, RemovesOnlyInsideTheString) {
    struct Case {
        Integer index, count;
        String expected;
    };
    // Only the count is cut to fit: {3, 100} removes everything from c on. An index outside 1 to 4
    // leaves the string whole, where Copy would have moved 0 up to 1.
    const Case cases[] = {
        {2, 2, u"ad"}, {3, 100, u"ab"}, {0, 2, u"abcd"}, {5, 1, u"abcd"}, {1, 0, u"abcd"}, {4, 1, u"abc"},
    };
    for (const auto& c : cases) {
        // Delete changes its argument in place, so each row needs a fresh string.
        String s = u"abcd";
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.expected) << c.index << "," << c.count;
    }
}

TEST(InsertTest, ClampsThePosition) {
    struct Case {
        Integer index;
        String expected;
    };
    // Index 3 is one past the end of ab and appends; 99 is brought back to that place, and 0 and
    // -1 are brought up to the front.
    const Case cases[] = {{1, u"XYab"},  {2, u"aXYb"}, {3, u"abXY"},
                          {99, u"abXY"}, {0, u"XYab"}, {-1, u"XYab"}};
    for (const auto& c : cases) {
        String s = u"ab";
        Insert(u"XY", s, c.index);
        EXPECT_EQ(s, c.expected) << c.index;
    }
}

TEST(TrimTest, RemovesBlanksAndControlCharacters) {
    // The no-break space at the end stops the trimming from the right, so the \x1F and the blank
    // before it stay, although both would go if they stood at the very end.
    const String s = u" \t\r\n\u0001a b\x1F \u00A0";
    EXPECT_EQ(Trim(u"\u0001\t a b \r\n\x1F"), u"a b");
    EXPECT_EQ(TrimLeft(u"\t a b "), u"a b ");
    EXPECT_EQ(TrimRight(u" a b\r\n"), u" a b");
    EXPECT_EQ(Trim(s), u"a b\x1F \u00A0"); // the no-break space is not a blank
    EXPECT_EQ(Trim(u" \t "), u"");
    EXPECT_EQ(Trim(u""), u"");
}

TEST(CaseTest, AsciiAndUnicodeMappings) {
    // One sample for all four mappings: ASCII, accented Latin, ÿ whose capital lies outside
    // Latin-1, the dotless i, ß, Greek, and a small letter that needs a surrogate pair.
    const String mixed = u"abz ABZ \u00e9\u00c9 \u00ff \u0131 \u00df \u03c3\u03a3 \U00010428";
    // UpperCase and LowerCase touch only the ASCII letters; the rest must come through unchanged.
    EXPECT_EQ(UpperCase(mixed), u"ABZ ABZ \u00e9\u00c9 \u00ff \u0131 \u00df \u03c3\u03a3 \U00010428");
    EXPECT_EQ(LowerCase(mixed), u"abz abz \u00e9\u00c9 \u00ff \u0131 \u00df \u03c3\u03a3 \U00010428");
    // ß keeps its length; the dotless i upper-cases to I; Deseret is outside the BMP.
    EXPECT_EQ(WideUpperCase(mixed), u"ABZ ABZ \u00c9\u00c9 \u0178 I \u00df \u03a3\u03a3 \U00010400");
    // ÿ, the dotless i, ß and the Deseret letter are lower case already, so only ABZ, É and Σ
    // change.
    EXPECT_EQ(WideLowerCase(mixed), u"abz abz \u00e9\u00e9 \u00ff \u0131 \u00df \u03c3\u03c3 \U00010428");
    EXPECT_EQ(AnsiUpperCase(u"stra\u00dfe"), u"STRA\u00dfE");
    // Unlike LowerCase, the Ansi form maps accented letters too.
    EXPECT_EQ(AnsiLowerCase(u"\u00c0B"), u"\u00e0b");
    // Joined from two parts, since in one literal the a would be read as a further hex digit of
    // \xD800.
    const String lone = String(1, u'\xD800') + u"a"; // unpaired surrogate passes through
    EXPECT_EQ(WideUpperCase(lone), String(1, u'\xD800') + u"A");
}

TEST(RemoveDiacriticsTest, DropsCombiningMarks) {
    EXPECT_EQ(RemoveDiacritics(u"Cr\u00e8me br\u00fbl\u00e9e"), u"Creme brulee");
    EXPECT_EQ(RemoveDiacritics(u"A\u0308\u00c5\u0158"), u"AAR"); // combining and precomposed
    // These stay because ß, Ø and æ have no decomposition into a base letter and a mark, and the
    // micro sign has only a compatibility mapping, which must not be applied.
    EXPECT_EQ(RemoveDiacritics(u"\u00df\u00d8\u00e6 \u00b5g/L"), u"\u00df\u00d8\u00e6 \u00b5g/L");
    EXPECT_EQ(RemoveDiacritics(u""), u"");
}

TEST(StringOfCharTest, RepeatsOrGivesEmpty) {
    EXPECT_EQ(StringOfChar(u'-', 3), u"---");
    EXPECT_EQ(StringOfChar(u'-', 0), u"");
    // A negative count has to be caught before it becomes a huge unsigned length.
    EXPECT_EQ(StringOfChar(u'-', -2), u"");
}

TEST(QuoteTest, QuotesAndDequotes) {
    EXPECT_EQ(QuotedStr(u"it's"), u"'it''s'");
    EXPECT_EQ(QuotedStr(u""), u"''");
    EXPECT_EQ(AnsiQuotedStr(u"a\"b", u'"'), u"\"a\"\"b\"");
    struct Case {
        String s, expected;
    };
    // Text that does not start with the quote comes back as it is, and so does 'abc, whose quote
    // is never closed. Whatever follows the closing quote is dropped, so 'ab'cd gives ab. The rows
    // ''x and a single quote fix two corner results that do not follow from these rules.
    const Case cases[] = {
        {u"'it''s'", u"it's"}, {u"''", u""},     {u"abc", u"abc"}, {u"'abc", u"'abc"}, // unterminated
        {u"'ab'cd", u"ab"},    {u"''x", u"''x"}, {u"'", u""},      {u"", u""},         {u"'a''", u"a'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsiDequotedStr(c.s, u'\''), c.expected) << Utf8(c.s);
    // Quoting and dequoting must cancel out. The lone quote is the hard case: it becomes four
    // quotes and has to come back as one.
    for (const String s : {u"", u"x", u"'", u"a''b", u"\U0001F600"})
        EXPECT_EQ(AnsiDequotedStr(QuotedStr(s), u'\''), s) << Utf8(s);
}

TEST(StringReplaceTest, FlagsChooseFirstOrAllAndCase) {
    struct Case {
        String s, from, to;
        TReplaceFlags flags;
        String expected;
    };
    // Without flags only the first exact match is replaced. rfIgnoreCase reaches beyond ASCII, so
    // É matches é in the fifth row. Matches do not overlap: aaaa holds aa twice and gives bb.
    const Case cases[] = {
        {u"a-b-c", u"-", u"+", {}, u"a+b-c"},
        {u"a-b-c", u"-", u"+", {rfReplaceAll}, u"a+b+c"},
        {u"aXbxc", u"x", u"_", {rfReplaceAll}, u"aXb_c"},
        {u"aXbxc", u"x", u"_", {rfReplaceAll, rfIgnoreCase}, u"a_b_c"},
        {u"\u00c9t\u00e9", u"\u00e9", u"e", {rfReplaceAll, rfIgnoreCase}, u"ete"},
        {u"aaa", u"a", u"aa", {rfReplaceAll}, u"aaaaaa"}, // replacements are not searched again
        {u"aaaa", u"aa", u"b", {rfReplaceAll}, u"bb"},
        {u"abc", u"", u"x", {rfReplaceAll}, u"abc"}, // empty pattern: nothing to replace
        {u"abc", u"abc", u"", {}, u""},
        {u"", u"a", u"b", {rfReplaceAll}, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.expected)
            << Utf8(c.s) << " / " << Utf8(c.from) << " -> " << Utf8(c.to);
}

TEST(IsNumberTest, UnicodeNumberCategories) {
    // Decimal digits, a letter-like number (the Roman eight) and other numbers (superscript two,
    // one half) all count, not just 0 to 9.
    for (const Char c : {u'0', u'9', u'\u0663', u'\u2167', u'\u00b2', u'\u00bd'})
        EXPECT_TRUE(IsNumber(c)) << int(c);
    // U+D835 is the first half of the pairs for mathematical digits, but taken alone it is a
    // surrogate and no number.
    for (const Char c : {u'a', u'-', u'.', u' ', u'\u00b5', u'\xD835', u'\0'})
        EXPECT_FALSE(IsNumber(c)) << int(c);
}

// The characters a reader sees: a letter with its marks, an emoji sequence
// joined by zero-width joiners, a flag; a lone surrogate stands alone.
TEST(CharacterEndsTest, EndsOfTheCharactersAReaderSees) {
    // Ends are offsets in code units just behind each character. The family is three pairs and two
    // joiners, 3 * 2 + 2 = 8, and the exclamation mark ends at 9. Two regional indicators make one
    // flag of 4 units, and the third is left alone up to 6. CR and LF stay together, but the mark
    // after them does not attach.
    const struct {
        std::u16string Text;
        // Caps the number of ends returned, not the units read: abcdef with 3 gives three ends,
        // and 0 gives none.
        size_t MaxCount;
        std::vector<size_t> Ends;
    } cases[] = {
        {u"", 5, {}},
        {u"ab", 0, {}},
        {u"e\u0301\u0302x", 5, {3, 4}},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467!", 5, {8, 9}},
        {u"\U0001F1E9\U0001F1EA\U0001F1E9", 5, {4, 6}},
        {u"a\xD83D" u"b\xDE00", 5, {1, 2, 3, 4}},
        {u"\r\n\u0301", 5, {2, 3}},
        {u"abcdef", 3, {1, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterEnds(c.Text, c.MaxCount), c.Ends) << Utf8(c.Text);
}

} // namespace
