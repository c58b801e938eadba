/*
 * Checks the filter conditions that are matched against cell-like text values, and the conversions
 * of dates, numbers, sizes and epochs around them. Conditions combine comparisons, wildcards,
 * quotes and parentheses, and are evaluated from left to right. Many results depend on the global
 * FormatSettings, so the fixture fixes the date format before each test and puts the saved
 * settings back afterwards. The last test feeds in a very long condition.
 */
#include "kel/RarEvads.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

// Dates as "dd-mm-yyyy hh:nn" for the whole test, restored afterwards.
class RarEvadsFilter : public testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings;
        FormatSettings.ShortDateFormat = u"dd-mm-yyyy";
        FormatSettings.DateSeparator = u'-';
        FormatSettings.TimeSeparator = u':';
    }
    // Restores the whole record, not just the three fields set above, so a test may change the
    // decimal or thousand separator without undoing it. It also runs after a failed ASSERT.
    void TearDown() override { FormatSettings = FSaved; }

private:
    TFormatSettings FSaved;
};

// Values are compared as numbers where both sides are numeric: as text, "7" would not be below
// "10", nor "999.5" below "1,000". A bare word must match the whole value, so "5" does not match
// "512". "*" alone needs at least one character, and an empty condition matches just the empty
// value. An opening parenthesis without its partner runs to the end.
TEST_F(RarEvadsFilter, MatchStrEx) {
    const struct {
        const Char* condition;
        const Char* value;
        bool matches;
    } cases[] = {
        {u">=10", u"10", true},
        {u">10", u"10", false},
        {u">5&<10", u"7", true},
        {u">5&<10", u"12", false},
        {u"<=1,000", u"999.5", true},
        {u"5*", u"512", true},
        {u"!5*", u"512", false},
        {u"!5*", u"612", true},
        {u"", u"", true},
        {u"", u"x", false},
        {u"*", u"", false},
        {u"*", u"x", true},
        {u">5", u"abc", true},
        {u"<5", u"abc", false},
        {u"= a?c ", u"ABC", true},
        {u"a*c", u"abxc", true},
        {u"a*c", u"abxd", false},
        {u"5", u"512", false},
        {u"x|y", u"y", true},
        {u"x;5*", u"55", true},
        {u"x^y", u"z", false},
        // Left to right without precedence: (x or y) and z.
        {u"x|y&z", u"x", false},
        {u"(x|y)&*", u"y", true},
        {u"(x|y)&z", u"y", false},
        {u"z&(x|y)", u"z", false},
        {u"(x|y", u"y", true},
        {u"\"a b\"", u"a b", true},
        {u">01-02-2024", u"15-03-2024", true},
        {u"<01-02-2024", u"15-03-2024", false},
    };
    // The condition and value are printed on failure because the table rows have no other name,
    // and EXPECT lets the remaining rows run.
    for (const auto& c : cases)
        EXPECT_EQ(TRarEvads::MatchStrEx(c.condition, c.value, false), c.matches)
            << Utf8(c.condition) << " against " << Utf8(c.value);
}

TEST_F(RarEvadsFilter, CaseSensitivity) {
    // Ignoring case has to work beyond ASCII: the accented lower-case letters match their
    // capitals.
    EXPECT_TRUE(TRarEvads::MatchStrEx(u"\u00E9t\u00E9*", u"\u00C9T\u00C9S", false));
    EXPECT_FALSE(TRarEvads::MatchStrEx(u"abc", u"ABC", true));
    EXPECT_TRUE(TRarEvads::MatchStrEx(u"ABC", u"ABC", true));
}

TEST_F(RarEvadsFilter, MatchesCombinesComparisonsItself) {
    EXPECT_TRUE(TRarEvads::Matches(u">5&<10", u"7"));
    EXPECT_FALSE(TRarEvads::Matches(u">5&<10", u"3"));
    // For 3 the first comparison is false and the second true, which gives true; for 7 both are
    // false.
    EXPECT_TRUE(TRarEvads::Matches(u">10 ^ <5", u"3"));
    EXPECT_FALSE(TRarEvads::Matches(u">10 ^ <5", u"7"));
    EXPECT_TRUE(TRarEvads::Matches(u"a?", static_cast<const Char*>(u"ab")));
}

TEST_F(RarEvadsFilter, Parentheses) {
    // Positions count from 1: the parenthesis that closes the first one is the seventh character,
    // as the inner pair is skipped. That leaves 0 free to mean that there is none.
    EXPECT_EQ(TRarEvads::ClosingParenthesis(u"(a(b)c)d"), 7);
    EXPECT_EQ(TRarEvads::ClosingParenthesis(u"(a(b)c"), 0);
    // Spaces go only outside quotes, since those within are part of the text to match.
    EXPECT_EQ(TRarEvads::StripLogicSpaces(u"> 5 & \"a b\""), u">5&\"a b\"");
}

TEST_F(RarEvadsFilter, IsDate) {
    TDateTime date = 0;
    ASSERT_TRUE(TRarEvads::IsDate(u"31-12-2024 23:59", date));
    EXPECT_DOUBLE_EQ(date, EncodeDateTime(2024, 12, 31, 23, 59, 0, 0));
    // Day and month may have one digit and are read in the order of the format, so this is 1
    // February. Seconds are optional.
    ASSERT_TRUE(TRarEvads::IsDate(u"1-2-2024 7:05:09", date));
    EXPECT_DOUBLE_EQ(date, EncodeDateTime(2024, 2, 1, 7, 5, 9, 0));
    ASSERT_TRUE(TRarEvads::IsDate(u"01-02-2024", date));
    EXPECT_DOUBLE_EQ(date, EncodeDate(2024, 2, 1));

    // Refused are days the month does not have, parts out of range, a missing year, a time without
    // minutes, and a leading sign.
    for (const Char* refused :
         {u"31-02-2024", u"12-01-2024 10", u"32-01-2024", u"01-13-2024", u"01-01", u"aa-01-2024",
          u"01-01-2024 24:00", u"01-01-2024 10:60", u"01-01-2024 10:10:60", u"-1-01-2024"})
        EXPECT_FALSE(TRarEvads::IsDate(refused, date)) << Utf8(refused);

    // Settings passed as an argument win over the global ones: with the month first, 2/1/2024 is 1
    // February again.
    TFormatSettings american;
    american.ShortDateFormat = u"M/d/yyyy";
    american.DateSeparator = u'/';
    ASSERT_TRUE(TRarEvads::IsDate(u"2/1/2024", date, american));
    EXPECT_DOUBLE_EQ(date, EncodeDate(2024, 2, 1));
}

TEST_F(RarEvadsFilter, DotConversionsIgnoreTheLocale) {
    // The separators are swapped so that a conversion using the global settings would misread
    // "1.5"; the Dot functions must still take the dot as the decimal sign.
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    double value = 0;
    EXPECT_TRUE(TRarEvads::TryStrToFloatDot(u"1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(TRarEvads::TryStrToFloatDot(u"1,5", value));
    EXPECT_EQ(TRarEvads::StrToFloatDot(u"-2.25E2"), -225);
    EXPECT_THROW(TRarEvads::StrToFloatDot(u"x"), EConvertError);
    // As a double the sum is slightly more than 0.3, so the text must be rounded to fewer digits
    // than the type can hold.
    EXPECT_EQ(TRarEvads::FloatToStrDot(0.1 + 0.2), u"0.3");
    // The global separator must come through the calls unchanged.
    EXPECT_EQ(FormatSettings.DecimalSeparator, u',');
}

// Units step by 1024, so 1536 is 1.50 KB. Plain bytes have no decimals, a negative size gives no
// text, and TB is the last unit, so 2048 TB is not carried further.
TEST_F(RarEvadsFilter, FormatBytesAsString) {
    const struct {
        Extended size;
        const Char* text;
    } cases[] = {
        {-1, u""},
        {0, u"0 Bytes"},
        {1023, u"1023 Bytes"},
        {1536, u"1.50 KB"},
        {1024.0 * 1024 * 5.25, u"5.25 MB"},
        {1024.0 * 1024 * 1024 * 1024 * 2048, u"2048.00 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRarEvads::FormatBytesAsString(c.size), c.text) << c.size;
    // Unlike the Dot functions, this one writes the decimal separator of the current settings.
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(TRarEvads::FormatBytesAsString(1536), u"1,50 KB");
}

TEST_F(RarEvadsFilter, EpochToDateTime) {
    EXPECT_DOUBLE_EQ(TRarEvads::EpochToDateTime(u"0"), EncodeDate(1970, 1, 1));
    EXPECT_DOUBLE_EQ(TRarEvads::EpochToDateTime(u"86400"), EncodeDate(1970, 1, 2));
    // A TDateTime counts days, so 3600 seconds before the epoch is 1/24 of a day less.
    EXPECT_DOUBLE_EQ(TRarEvads::EpochToDateTime(u"-3600"), EncodeDate(1970, 1, 1) - 1.0 / 24);
    EXPECT_THROW(TRarEvads::EpochToDateTime(u"soon"), EConvertError);
}

// A condition of many parts is read part by part from where the last one
// ended: 200,000 alternatives take no longer than their length.
TEST_F(RarEvadsFilter, ALongConditionIsReadOnce) {
    // Plain words and parenthesised groups alternate, so both kinds of part are covered. None of
    // them equals the values tried, which means the deciding part is the very last one.
    String Condition;
    for (int I = 0; I < 200000; ++I)
        Condition += I % 2 ? u"x|" : u"(y)|";
    EXPECT_TRUE(TRarEvads::MatchStrEx(Condition + u"a", u"a", false));
    EXPECT_FALSE(TRarEvads::MatchStrEx(Condition + u"a", u"b", false));
    // The bar between the quotes belongs to the text and must not split the last alternative in
    // two.
    EXPECT_TRUE(TRarEvads::MatchStrEx(Condition + u"\"a|b\"", u"a|b", false));
}

} // namespace
