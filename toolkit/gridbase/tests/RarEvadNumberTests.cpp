/*
 * Checks how text is classified as a number, time, date or plain text, how numbers are rewritten
 * between locale and dot notation, and which characters belong to each numeric class. The expected
 * results depend on the global FormatSettings, which some tests change partway through, so the
 * order of statements matters there. Tests that set nothing first expect a dot as decimal
 * separator and a comma as group separator.
 */
#include "RarEvadTestSupport.h"
#include "gridbase/RarEvad.h"
#include "rtl/Encoding.h"

namespace {

using RarEvadNumbers = LocaleTest;

TEST_F(RarEvadNumbers, DetectValueKind) {
    // A group separator alone makes a float, as in "1,000", but the groups must be well placed:
    // "1,23,456" is text. An exponent needs digits on both sides, so "e5" and "5e" are text. A
    // date needs two separators, so "1/2" is text as well. A lone minus already counts as an
    // integer.
    const struct {
        const Char* text;
        TValueKind kind;
    } cases[] = {
        {u"", vkText},
        {u"-", vkInteger},
        {u"42", vkInteger},
        {u"-42", vkInteger},
        {u"4-2", vkText},
        {u"1,000", vkFloat},
        {u".5", vkFloat},
        {u"-1.5", vkFloat},
        {u"1,00,0", vkText},
        {u"1,23,456", vkText},
        {u"1.2.3", vkText},
        {u"e5", vkText},
        {u"5e", vkText},
        {u"1e5", vkScientific},
        {u"1e+5", vkScientific},
        {u"-1.5e-3", vkScientific},
        {u"1e5e5", vkText},
        {u"12:30", vkTime},
        {u"12:30:45", vkTime},
        {u"12::30", vkText},
        {u"1/2/2024", vkDate},
        {u"1/2", vkText},
        {u"1//2", vkText},
        {u"abc", vkText},
        // Digits of other scripts, fractions and superscripts: the grid
        // cannot read them as numbers, so they are text.
        {u"\u0661\u0662", vkText},  // Arabic-Indic
        {u"\u0969\u096B", vkText},  // Devanagari
        {u"\uFF13\uFF15", vkText},  // fullwidth
        {u"1\u00BD", vkText},        // one and a half
        {u"3\u00B2", vkText},        // three squared
        {u"1.5\u00B2", vkText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectValueKind(c.text), c.kind) << Utf8(c.text);
}

TEST_F(RarEvadNumbers, DetectValueKindWithDotAsDateSeparator) {
    // "1.2.3" was text under the default settings; with the dot as date separator it becomes a
    // date.
    FormatSettings.DateSeparator = u'.';
    EXPECT_EQ(DetectValueKind(u"1.2.3"), vkDate);
    UseEuropeanNumbers();
    EXPECT_EQ(DetectValueKind(u"1,5"), vkFloat);
    // A single dot does not make a date, so here it can still group thousands, with the comma as
    // decimal.
    EXPECT_EQ(DetectValueKind(u"1.000,5"), vkFloat);
}

TEST_F(RarEvadNumbers, NormalizeNumberText) {
    // Parentheses mean a negative amount, so "(12)" becomes "-12". Currency signs, letters, blanks
    // and group separators drop out, and text without digits gives an empty string.
    const struct {
        const Char* text;
        const Char* normal;
    } cases[] = {
        {u"", u""},     {u"(12)", u"-12"},        {u" 12abc", u"12"},
        {u"-7", u"-7"}, {u"$1,234.5", u"1234.5"}, {u"x", u""},
        {u"EUR 3.25", u"3.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeNumberText(c.text), c.normal) << Utf8(c.text);
    // The output uses a dot whatever the locale. "(1.234,50)" loses its grouping dot, turns the
    // comma into a dot and keeps the final zero, giving "-1234.50".
    UseEuropeanNumbers();
    EXPECT_EQ(NormalizeNumberText(u"(1.234,50)"), u"-1234.50");
    EXPECT_EQ(NormalizeNumberText(u"\u20AC -3,5"), u"-3.5");
}

TEST_F(RarEvadNumbers, LocaleAndInvariantNotation) {
    UseEuropeanNumbers();
    EXPECT_EQ(LocaleToInvariantNumber(u"1.234,5"), u"1234.5");
    EXPECT_EQ(LocaleToInvariantNumber(u"12:30"), u"12:30"); // no number: unchanged
    EXPECT_EQ(InvariantToLocaleNumber(u"1234.5"), u"1234,5");
    // The dot is replaced only in a number, so other text keeps its dots.
    EXPECT_EQ(InvariantToLocaleNumber(u"a.b"), u"a.b");
    EXPECT_EQ(LocaleToDotNumber(u"1.234,5"), u"1234.5");
    // The text ends at the first null, so the 9 behind it must not reach the result.
    const Char withNull[] = {u'1', u',', u'5', 0, u'9', 0};
    EXPECT_EQ(LocaleToDotNumber(withNull), u"1.5");

    // Replaces all settings, undoing the European ones, so the comma groups again and the dot is
    // the decimal in both directions.
    FormatSettings = TFormatSettings::Create();
    EXPECT_EQ(LocaleToInvariantNumber(u"1,234.5"), u"1234.5");
    EXPECT_EQ(InvariantToLocaleNumber(u"1234.5"), u"1234.5");
}

TEST_F(RarEvadNumbers, CharacterClasses) {
    // The classes do not nest. Under these settings the comma is a number character but not a
    // float character, the minus is an integer character but not a number character, and "e" fits
    // numbers and floats but is no numeric key. Backspace passes as a key alone.
    const struct {
        Char ch;
        bool digit, integer, number, scientific, floating, key, wordBreak;
    } cases[] = {
        {u'7', true, true, true, true, true, true, false},
        {u'-', false, true, false, true, true, true, true},
        {u'+', false, false, false, true, true, false, false},
        {u',', false, false, true, true, false, true, true},
        {u'.', false, false, true, true, true, true, true},
        {u'e', false, false, true, true, true, false, false},
        {u'\b', false, false, false, false, false, true, false},
        {u'\'', false, false, false, false, false, false, true},
        {u'0', true, true, true, true, true, true, false},
        {u'9', true, true, true, true, true, true, false},
        // Number characters the grid cannot read as numbers are no digits.
        {u'\u00BD', false, false, false, false, false, false, false}, // one half
        {u'\u00B2', false, false, false, false, false, false, false}, // superscript two
        {u'\u0663', false, false, false, false, false, false, false}, // Arabic-Indic three
        {u'\u06F5', false, false, false, false, false, false, false}, // extended Arabic-Indic five
        {u'\u0969', false, false, false, false, false, false, false}, // Devanagari three
        {u'\uFF15', false, false, false, false, false, false, false}, // fullwidth five
        {u'\u2167', false, false, false, false, false, false, false}, // Roman numeral eight
        {u'a', false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The character is printed as its code, since a control character such as backspace would
        // be unreadable in the message.
        EXPECT_EQ(IsDigitChar(c.ch), c.digit) << int(c.ch);
        EXPECT_EQ(IsIntegerChar(c.ch), c.integer) << int(c.ch);
        EXPECT_EQ(IsNumberChar(c.ch), c.number) << int(c.ch);
        EXPECT_EQ(IsScientificChar(c.ch), c.scientific) << int(c.ch);
        EXPECT_EQ(IsFloatChar(c.ch), c.floating) << int(c.ch);
        EXPECT_EQ(IsNumericKey(c.ch), c.key) << int(c.ch);
        EXPECT_EQ(IsWordBreakChar(c.ch), c.wordBreak) << int(c.ch);
    }
}

} // namespace
