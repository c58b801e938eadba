/*
 * Checks the text that ApplyXLSFormat gives for numbers, dates, texts, booleans and empty values
 * under spreadsheet format strings. Most tests hand a table of value, format and expected text to
 * ExpectFormats, while those that build very long strings compare directly. Results that depend on
 * separators or date order come from shared settings, so such tests call UseDates, or assign
 * FormatSettings, before their table runs.
 */
#include "RarEvadTestSupport.h"
#include "gridbase/XLSFormat.h"
#include "rtl/DateTime.h"
#include "rtl/Encoding.h"

#include <cmath>
#include <limits>

namespace {

using XLSFormat = LocaleTest;

// Expected when no section's condition accepts the number and when a date is negative. Its length
// is fixed at 19, unlike the shorter runs that other cases expect.
const String Hashes(19, u'#');

struct TFormatCase {
    Variant value;
    const Char* format;
    String text;
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row. The rows
// share one assertion, hence the message that names the format and value.
void ExpectFormats(std::initializer_list<TFormatCase> cases) {
    for (const auto& c : cases)
        EXPECT_EQ(ApplyXLSFormat(c.value, c.format), c.text)
            << Utf8(c.format) << " with " << Utf8(VarToStr(c.value));
}

TEST_F(XLSFormat, NumbersSectionsAndConditions) {
    // A second section takes over the sign: -2 under "0.00;(0.00)" loses its minus, while a single
    // section keeps it. With conditions the first match wins, so 12 gives "big" although it also
    // exceeds 5. A "?" without a digit leaves a blank, and "_)" writes one blank.
    ExpectFormats({
        {3.14159, u"0.00", u"3.14"},
        {-2.0, u"0.00", u"-2.00"},
        {-2.0, u"0.00;(0.00)", u"(2.00)"},
        {2.0, u"0.00;(0.00)", u"2.00"},
        {0.0, u"0;-0;\"zero\"", u"zero"},
        {-1.0, u"[<0]\"neg\";\"pos\"", u"neg"},
        {5.0, u"[<0]\"neg\";\"pos\"", u"pos"},
        {1.0, u"[>5]0;[>10]0", Hashes},
        {12.0, u"[>10]\"big\";[>5]\"mid\";0", u"big"},
        {7.0, u"[>10]\"big\";[>5]\"mid\";0", u"mid"},
        {0.25, u"0%", u"25%"},
        {Integer(1234567), u"#,##0", u"1,234,567"},
        {1234.5, u"[Red]#,##0.00", u"1,234.50"},
        {1234.5, u"[$\u20AC-407] #,##0", u"\u20AC 1,235"},
        {3.0, u"0 \"kg\"", u"3 kg"},
        {3.0, u"0\\m", u"3m"},
        {3.0, u"0_)", u"3 "},
        {3.5, u"??.0?", u" 3.5 "},
        {12.5, u"General", u"12.5"},
        {12.5, u"X0", u"12.5"},
        {-12.5, u"0;General", u"12.5"},
        {1.0, u"0;0;0;0;0", u"1"},
    });
}

TEST_F(XLSFormat, DatesAndTimes) {
    UseDates(u"dd.MM.yyyy", u'.', u':');
    const TDateTime date = EncodeDateTime(2024, 3, 5, 15, 7, 9, 0);
    // Bracketed units count total elapsed time: 1.75 days is 42 hours, and half a day is 720
    // minutes. The "/" in a format prints the date separator set above, here a dot.
    ExpectFormats({
        {1.75, u"[h]:mm", u"42:00"},
        {1.75, u"[h]", u"42"},
        {-0.5, u"[hh]", u"-12"},
        {0.5, u"[mm]:ss", u"720:00"},
        {Variant::FromDate(date), u"dd/mm/yyyy", u"05.03.2024"},
        {Variant::FromDate(date), u"yyyy\\-mm\\-dd", u"2024-03-05"},
        {Variant::FromDate(date), u"hh:mm", u"15:07"},
        {Variant::FromDate(date), u"hh:mm AM/PM", u"03:07 PM"},
        {Variant::FromDate(date), u"h AM/PM", u"3 PM"},
        {Variant::FromDate(date), u"mm:ss", u"07:09"}, // minutes, as a spreadsheet shows them
        {Variant::FromDate(date), u"hh mm", u"15 07"}, // minutes right after hours, a blank between
        {Variant::FromDate(-3.0), u"yyyy", Hashes},
        {1.0e7, u"yyyy", u"##"},
    });
    // The [$-F800] prefix makes LongDateFormat replace the rest of the picture. The hh:mm AM/PM
    // row repeats one from the first table, to show that these assignments leave its text
    // unchanged.
    FormatSettings.LongDateFormat = u"d MMMM yyyy";
    FormatSettings.TimeAMString = u"";
    FormatSettings.TimePMString = u"";
    ExpectFormats({
        {Variant::FromDate(date), u"[$-F800]dddd, mmmm dd, yyyy", u"5 March 2024"},
        {Variant::FromDate(date), u"hh:mm AM/PM", u"03:07 PM"},
    });
}

TEST_F(XLSFormat, SpreadsheetNumberPictures) {
    // A whole number blanks out the fraction but keeps its width, so 3 is followed by four spaces.
    // A fixed denominator is not reduced: 0.3 * 8 = 2.4 gives 2/8. Each trailing comma divides by
    // 1000. The double nearest 2.675 lies slightly below it, yet 2.68 is expected, so rounding
    // must follow the decimal digits. A negative that rounds to zero loses its sign.
    ExpectFormats({
        {1.25, u"# ?/?", u"1 1/4"},
        {0.5, u"# ?/?", u" 1/2"},
        {-2.75, u"# ?/?", u"-2 3/4"},
        {3.0, u"# ?/?", u"3    "},
        {0.333, u"?/??", u"1/3 "},
        {1.5, u"?/?", u"3/2"},
        {0.3, u"# ?/8", u" 2/8"},
        {8005551234.0, u"(###) ###-####", u"(800) 555-1234"},
        {-1234.5, u"$#,##0.00", u"-$1,234.50"},
        {-1234.5, u"\"EUR \"#,##0", u"-EUR 1,235"},
        {Integer(1234567), u"#,##0,", u"1,235"},
        {Integer(1234567), u"0.0,,", u"1.2"},
        {2.675, u"0.00", u"2.68"},
        {2.5, u"0", u"3"},
        {0.5, u"#.##", u".5"},
        {12.5, u".00", u"12.50"},
        {5.0, u"000", u"005"},
        {-0.001, u"0.00", u"0.00"},
    });
}

// What a spreadsheet shows for these formats (English settings; the fill
// character "*" has no column width to fill in a text, so it writes nothing).
TEST_F(XLSFormat, SpreadsheetOutputs) {
    UseDates(u"M/d/yyyy", u'/', u':');
    const TDateTime moment = EncodeDateTime(2023, 3, 15, 15, 7, 9, 0);
    const Variant at = Variant::FromDate(moment);
    // A date value counts days, so dividing by 86400 turns seconds into a fraction of a day.
    const Variant atFraction = Variant::FromDate(moment + 0.45 / 86400);
    const Variant quarterPast = Variant::FromDate(EncodeDateTime(2023, 3, 15, 15, 7, 0, 0));
    // Seconds round to the decimals shown and carry: 9.9996 becomes 10.000. Elapsed time carries
    // too, as 0.99999999 of a day shows 24:00. With "##0" before the exponent, the exponent moves
    // in steps of three, giving 12.3E+3.
    ExpectFormats({
        {at, u"h:mm:ss.00", u"15:07:09.00"},
        {atFraction, u"h:mm:ss.00", u"15:07:09.45"},
        {Variant::FromDate(moment + 0.46 / 86400), u"h:mm:ss.0", u"15:07:09.5"},
        {Variant::FromDate(moment + 0.9996 / 86400), u"h:mm:ss.000", u"15:07:10.000"},
        {0.000012345, u"mm:ss.0", u"00:01.1"},
        {12345.678, u"##0.0E+0", u"12.3E+3"},
        {1.5, u"0.0??", u"1.5  "},
        {1.5, u"???.???", u"  1.5  "},
        {0.0, u"_($* \"-\"??_)", u" $-   "},
        {quarterPast, u"hh mm", u"15 07"},
        {quarterPast, u"hh \"h\" mm \"min\"", u"15 h 07 min"},
        {at, u"mmmmm", u"M"},
        {at, u"mmmmm d", u"M 15"},
        {0.99999999, u"[h]:mm", u"24:00"},
        {1234.5, u"_($* #,##0.00_)", u" $1,234.50 "},
    });
}

TEST_F(XLSFormat, Exponents) {
    // Rounding can push the mantissa up a power of ten, and the exponent must then be adjusted:
    // 9.96 to one decimal is 10.0, written 1.0E+1. "E-0" omits the plus sign of a positive
    // exponent.
    ExpectFormats({
        {12345.678, u"0.00E+00", u"1.23E+04"},
        {-12345.678, u"0.00E+00", u"-1.23E+04"},
        {0.000123, u"0.00E+00", u"1.23E-04"},
        {12345.0, u"0.0E-0", u"1.2E4"},
        {0.0, u"0.0E+0", u"0.0E+0"},
        {0.0012345, u"##0.0E+0", u"1.2E-3"},
        {999.96, u"##0.0E+0", u"1.0E+3"},
        {9.96, u"0.0E+0", u"1.0E+1"},
        {1234567.0, u"##0.00E+00", u"1.23E+06"},
    });
}

TEST_F(XLSFormat, ManyIntegerPlacesBeforeAnExponentTakeTinyValuesAndNeverRaise) {
    // 37 integer places put the exponent of 1e-300 at -333, whose power of
    // ten alone is below the smallest double.
    const String wide = String(37, u'0') + u".00E+0";
    // The exponent is a multiple of the 37 places: -333 = -9 * 37. The mantissa is then 1 with 33
    // zeros, and three leading zeros fill the remaining places.
    EXPECT_EQ(ApplyXLSFormat(-1e-300, wide), u"-000" + String(u"1") + String(33, u'0') + u".00E-333");
    // With 400 places the mantissa of 0.5 would be 5 and 399 zeros, which
    // no double holds: the format fills with hashes.
    const String wider = String(400, u'0') + u".0E+0";
    EXPECT_EQ(ApplyXLSFormat(0.5, wider), String(wider.size(), u'#'));
}

TEST_F(XLSFormat, HugeNumbersWriteAllTheirDigits) {
    // 1e300 has 301 digits, a 1 and 100 groups of three zeros. The stored double is not exactly
    // that power of ten, so the zeros hold only if the digits come from its short decimal form.
    String thousands = u"1";
    for (int group = 0; group < 100; ++group)
        thousands += u",000";
    EXPECT_EQ(ApplyXLSFormat(1e300, u"#,##0"), thousands);
}

TEST_F(XLSFormat, CommasAmongDateCodesAreText) {
    UseDates(u"dd.MM.yyyy", u'.', u':');
    const Variant date = Variant::FromDate(EncodeDate(2023, 3, 15));
    // In a number format a comma groups or scales digits, but beside date codes it is copied as it
    // stands. The dashes are literal too and do not turn into the dot set above.
    ExpectFormats({
        {date, u"mmm d, yyyy", u"Mar 15, 2023"},
        {date, u"yyyy-mm-dd", u"2023-03-15"},
    });
}

TEST_F(XLSFormat, ValuesThatCannotBeShownFillTheFormatWithHashes) {
    // Nothing raises: a date beyond year 9999 has no text, and elapsed
    // hours beyond 64-bit integers cannot be counted.
    const Variant farDate = Variant::FromDate(3.0e6);
    // For number and elapsed-time formats the hashes match the format's length, with at least two:
    // "[h]" gives three and "%" gives two. The AM/PM pictures give two whatever their length. The
    // percent rows start from the largest double, which overflows once multiplied by 100.
    ExpectFormats({
        {farDate, u"General", u"#######"},
        {farDate, u"", u"##"},
        {1e300, u"[h]", u"###"},
        {-1e300, u"[mm]:ss", u"#######"},
        {std::nan(""), u"[h]", u"###"},
        {std::numeric_limits<double>::infinity(), u"0.00", u"####"},
        {std::numeric_limits<double>::max(), u"0.00+?%", u"#######"},
        {std::numeric_limits<double>::max(), u"%", u"##"},
        {std::numeric_limits<double>::max(), u"-%%", u"###"},
        {farDate, u"A/P", u"##"},
        {farDate, u"h a/p", u"##"},
        {farDate, u"h AM/PM", u"##"},
        // A fixed denominator of 16 digits is beyond counting.
        {0.5, u"# ?/5555555555555555", u"####################"},
    });
}

TEST_F(XLSFormat, TextsBooleansAndEmptyValues) {
    // Text fills the "@", from the fourth section if there is one, and passes unchanged through a
    // format without "@". Booleans give TRUE or FALSE whatever the format, and both empty and null
    // variants give no text.
    ExpectFormats({
        {u"abc", u"\"Text: \"@", u"Text: abc"},
        {u"abc", u"Text: @", u"abc"},
        {u"abc", u"0.0", u"abc"},
        {u"abc", u"0;0;0;[Blue]\"<\"@\">\"", u"<abc>"},
        {true, u"0", u"TRUE"},
        {false, u"@", u"FALSE"},
        {Variant(), u"0", u""},
        {Variant::Null(), u"0", u""},
        {12.5, u"", u"12.5"},
    });
}

} // namespace
