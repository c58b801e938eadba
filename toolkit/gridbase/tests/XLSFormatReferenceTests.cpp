// Spreadsheet number formats against a reference written here from the
// documented format-code rules, independent of the formatter: each format is
// generated from a description (placeholders, literals, sections, codes),
// and the reference computes the text from the description, never from the
// format text. Numbers are taken as the decimal they were written as and
// rounded half away from zero; a negative number that rounds to zero has no
// sign; dates use the 1900 system from day 61 on.

#include "RarEvadTestSupport.h"
#include "gridbase/XLSFormat.h"
#include "rtl/Encoding.h"
#include "rtl/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using XLSFormatReference = LocaleTest;

// ---- Decimal arithmetic of the reference ----

// A non-negative decimal: integer digits (no leading zeros, "" for zero) and
// fraction digits.
struct TDec {
    // Int is "" for zero, so its size is the count of digits before the point. The size of Frac is
    // the count of decimals, and trailing zeros in it are kept.
    std::string Int, Frac;
};

TDec Trimmed(TDec d) {
    // "007" gives "7". A text of zeros alone has no other digit, and npos then stands for the
    // empty integer part.
    const std::size_t first = d.Int.find_first_not_of('0');
    d.Int = first == std::string::npos ? "" : d.Int.substr(first);
    return d;
}

// The decimal a number was written as (its shortest form).
TDec DecOf(double a) {
    // Large enough for the longest fixed forms: a double can have 309 digits before the point, and
    // tiny ones need more than 300 characters behind it.
    char buffer[512];
    // Without a precision std::to_chars writes the fewest digits that read back as the same
    // double, so 9.995 stays 9.995 instead of its long binary expansion. fabs drops the sign,
    // which Sign adds later.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(a), std::chars_format::fixed).ptr;
    const std::string text(buffer, end);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return Trimmed({text, ""});
    return Trimmed({text.substr(0, point), text.substr(point + 1)});
}

// d × 10^k.
TDec Shift(TDec d, int k) {
    for (; k > 0; --k) {
        d.Int += d.Frac.empty() ? '0' : d.Frac[0];
        if (!d.Frac.empty()) d.Frac.erase(0, 1);
    }
    // Moves the point left one place per pass: 1234.5678 with k = -3 goes through 123.45678 and
    // 12.345678 to 1.2345678.
    for (; k < 0; ++k) {
        d.Frac.insert(d.Frac.begin(), d.Int.empty() ? '0' : d.Int.back());
        if (!d.Int.empty()) d.Int.pop_back();
    }
    // A small number picks up zeros in front when shifted; 0.004 with k = 2 has Int "00" at this
    // point.
    return Trimmed(d);
}

// Rounded half away from zero to `places` fraction digits.
TDec Round(TDec d, std::size_t places) {
    // Decided before the resize cuts off the digit it looks at.
    const bool up = d.Frac.size() > places && d.Frac[places] >= '5';
    d.Frac.resize(places, '0');
    if (!up) return d;
    // The extra 0 takes the carry and ends the loop below. For 9.995 with 2 places the text is
    // "0999", becomes "1000" and is split into "10" and "00".
    std::string all = "0" + d.Int + d.Frac;
    std::size_t k = all.size();
    while (all[k - 1] == '9')
        all[--k - 0] = '0';
    ++all[k - 1];
    return Trimmed({all.substr(0, all.size() - places), all.substr(all.size() - places)});
}

// Asked after rounding, so -0.004 shown with two places counts as zero and gets no minus.
bool IsZero(const TDec& d) {
    return d.Int.empty() && d.Frac.find_first_not_of('0') == std::string::npos;
}

// ---- Literals ----

struct TLiteral {
    std::string Code, Text;
};

// The first entry must stay empty, because the test of several sections passes Literals[0] to mean
// no suffix. The quoted "a;b" holds a semicolon that must not split the format; "_)" comes out as
// one blank and "*-" as nothing.
const std::vector<TLiteral> Literals = {
    {"", ""},
    {"\"kg\"", "kg"},
    {"\" m\"", " m"},
    {"\\$", "$"},
    {"$", "$"},
    {"(", "("},
    {")", ")"},
    {"-", "-"},
    {"+", "+"},
    {" ", " "},
    {"_)", " "},
    {"*-", ""},
    {"[$EUR-407]", "EUR"},
    {"\\x", "x"},
    {"\"a;b\"", "a;b"},
    {"!", "!"},
};

// Colour codes go in front of a section and add nothing to the expected text.
const std::vector<std::string> Colours = {"", "[Red]", "[Blue]", "[Green]", "[Color10]", "[Black]"};

// ---- Section kinds: a format text and the reference text of a value ----

struct TSection {
    std::string Code;
    // The text of x; `absolute` when the section writes no sign.
    std::function<std::string(double x, bool absolute)> Text;
};

// zero refers to the rounded value, which x alone cannot tell.
std::string Sign(double x, bool absolute, bool zero) {
    return x < 0 && !absolute && !zero ? "-" : "";
}

// Integer digits into placeholders: every digit is written, a placeholder
// without one writes "0" for "0", a blank for "?" and nothing for "#".
std::string IntegerText(const std::string& digits, const std::string& kinds, bool group) {
    std::string padded, zeros;
    // The leftmost kinds.size() - digits.size() placeholders have no digit. "?0" without digits
    // gives a blank and a 0, and "0000" with "12" gives "0012".
    for (std::size_t k = 0; k + digits.size() < kinds.size(); ++k) {
        if (kinds[k] == '?') padded += ' ';
        if (kinds[k] == '0') zeros += '0';
    }
    std::string shown = zeros + digits;
    // k counts from the right end and steps by 4 because the comma just added counts too: 1234567
    // becomes 1234,567 and then 1,234,567. Blanks are put in front afterwards and take no commas.
    if (group)
        for (std::size_t k = 3; k < shown.size(); k += 4)
            shown.insert(shown.size() - k, ",");
    return padded + shown;
}

// Fraction digits: trailing zero digits of "#" vanish, of "?" are blanks.
std::string FractionText(std::string digits, const std::string& kinds) {
    // Expects as many digits as kinds, which Round ensures. Going back from the end, "500" with
    // "0?#" loses the last zero, gets a blank for the middle one and stops at the 5, giving "5 ".
    for (std::size_t k = digits.size(); k > 0 && digits[k - 1] == '0' && kinds[k - 1] != '0'; --k)
        digits[k - 1] = kinds[k - 1] == '?' ? ' ' : '\x01';
    // The marks kept the digits in step with kinds during the loop; now they can go.
    std::erase(digits, '\x01');
    return digits;
}

// One number format as a description. Code spells it for the formatter, and Text works out the
// expected result from the same fields without reading that spelling.
struct TPicture {
    std::string IntKinds, DecKinds;
    bool Point = false, Group = false, Percent = false;
    int Scale = 0;
    TLiteral Prefix, Suffix;

    std::string Code() const {
        std::string code = Prefix.Code;
        for (std::size_t k = 0; k < IntKinds.size(); ++k) {
            code += IntKinds[k];
            // One comma between placeholders turns on grouping for the whole number, so "0000" is
            // written as "0,000".
            if (Group && k == 0 && IntKinds.size() > 1) code += ',';
        }
        if (Point) code += "." + DecKinds;
        code += std::string(std::size_t(Scale), ',');
        if (Percent) code += '%';
        return code + Suffix.Code;
    }

    std::string Text(double x, bool absolute) const {
        // The percent sign multiplies by 100 and a scaling comma divides by 1000, both before
        // rounding. So 0.125 as "0%" is first 12.5 and then "13%".
        TDec d = Shift(DecOf(x), (Percent ? 2 : 0) - 3 * Scale);
        d = Round(d, DecKinds.size());
        // The minus goes in front of the prefix: -1 with the prefix "(" starts with "-(".
        std::string text = Sign(x, absolute, IsZero(d)) + Prefix.Text;
        // Without integer placeholders a zero integer part is left out, so 0.5 as ".0" gives ".5".
        if (IntKinds.empty())
            text += d.Int;
        else
            text += IntegerText(d.Int, IntKinds, Group);
        if (Point) text += "." + FractionText(d.Frac, DecKinds);
        if (Percent) text += '%';
        return text + Suffix.Text;
    }
};

// One scientific format, with Code and Text split as in TPicture. The number of integer
// placeholders is the step in which the exponent moves.
struct TExponent {
    std::string IntKinds, DecKinds;
    char ExpSign = '+';
    int ExpDigits = 2;
    bool Lower = false;

    std::string Code() const {
        return IntKinds + (DecKinds.empty() ? "" : "." + DecKinds) + (Lower ? "e" : "E") + ExpSign +
               std::string(std::size_t(ExpDigits), '0');
    }

    std::string Text(double x, bool absolute) const {
        const double a = std::fabs(x);
        const int step = int(IntKinds.size());
        int e = 0;
        TDec m{"", ""};
        if (a > 0) {
            char buffer[64];
            const auto end =
                std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific).ptr;
            const std::string sci(buffer, end);
            const int e10 = std::stoi(sci.substr(sci.find('e') + 1));
            // floor rather than truncation keeps the mantissa of small numbers at 1 or more. With
            // "##0", 12345 has exponent 4, which gives 3 and a mantissa of 12.345, while
            // 0.00012345 has -4, which gives -6 and 123.45.
            e = int(std::floor(double(e10) / step)) * step;
            m = Round(Shift(DecOf(a), -e), DecKinds.size());
            // Rounding can add a digit: 999999.5 as "0E+00" gives 10 with exponent 5. The next
            // exponent is then taken and the original digits are rounded afresh, so that nothing
            // is rounded twice, giving "1E+06".
            if (int(m.Int.size()) > step) {
                e += step;
                m = Round(Shift(DecOf(a), -e), DecKinds.size());
            }
        } else {
            // Zero has no exponent to look for; this fills Frac with the zeros that FractionText
            // expects.
            m = Round(m, DecKinds.size());
        }
        std::string text = Sign(x, absolute, IsZero(m)) + IntegerText(m.Int, IntKinds, false);
        if (!DecKinds.empty()) text += "." + FractionText(m.Frac, DecKinds);
        text += Lower ? 'e' : 'E';
        // A negative exponent shows its minus with "E-" as well as "E+", while a plus is written
        // with "E+" alone.
        if (e < 0)
            text += '-';
        else if (ExpSign == '+')
            text += '+';
        std::string digits = std::to_string(std::abs(e));
        // Pads to the width asked for and lets longer exponents stand, so 1e100 with one exponent
        // digit still shows 100.
        if (int(digits.size()) < ExpDigits) digits.insert(0, std::size_t(ExpDigits) - digits.size(), '0');
        return text + digits;
    }
};

struct TFraction {
    std::string Whole; // "", "#" or "0"
    std::string NumKinds;
    std::string DenKinds; // placeholders, or empty for a fixed denominator
    int FixedDen = 0;

    std::string Code() const {
        return Whole + (Whole.empty() ? "" : " ") + NumKinds + "/" +
               (FixedDen ? std::to_string(FixedDen) : DenKinds);
    }

    std::string Text(double x, bool absolute) const {
        const double a = std::fabs(x);
        // Without a whole part the numerator carries everything, so 1.75 as "?/?" is 7/4.
        long long whole = Whole.empty() ? 0 : (long long)std::floor(a);
        const double part = a - double(whole);
        long long num = 0, den = 1;
        if (FixedDen) {
            den = FixedDen;
            num = std::llround(part * double(den));
        } else {
            long long limit = 1;
            for (std::size_t k = 0; k < DenKinds.size(); ++k)
                limit *= 10;
            // Larger than an error can be here, so the first denominator is accepted.
            double best = 2;
            for (long long d = 1; d < limit; ++d) {
                const long long n = std::llround(part * double(d));
                const double error = std::fabs(part - double(n) / double(d));
                // The margin lets the smallest denominator win: 2/4 fits 0.5 no better than 1/2
                // and does not replace it. For 3.14159 with a whole part and one digit the result
                // is 3 1/7.
                if (error < best - 1e-12) best = error, num = n, den = d;
            }
        }
        // Rounding may fill the fraction: 12.875 in halves gives 2/2, which becomes 13 with
        // nothing left over.
        if (!Whole.empty() && num >= den) whole += num / den, num %= den;
        std::string text = Sign(x, absolute, whole == 0 && num == 0);
        const std::string numCode = NumKinds + "/" + (FixedDen ? std::to_string(FixedDen) : DenKinds);
        // A whole number leaves blanks as wide as the fraction's code, so 5 as "# ?/?" is a 5
        // followed by four blanks.
        if (!Whole.empty() && num == 0)
            return text + std::to_string(whole) + " " + std::string(numCode.size(), ' ');
        // With "#" a zero whole part vanishes but the blank after it stays: 0.5 gives " 1/2",
        // where "0 ?/?" gives "0 1/2".
        if (!Whole.empty()) text += (whole == 0 && Whole == "#" ? "" : std::to_string(whole)) + " ";
        std::string n = std::to_string(num);
        for (std::size_t k = n.size(); k < NumKinds.size(); ++k)
            if (NumKinds[k - n.size()] == '?') n.insert(n.begin(), ' ');
        text += n + "/";
        std::string d = std::to_string(den);
        if (!FixedDen)
            for (std::size_t k = d.size(); k < DenKinds.size(); ++k)
                d += DenKinds[k] == '?' ? " " : DenKinds[k] == '0' ? "0" : "";
        return text + d;
    }
};

// Marks a reference text the documented rules leave to the platform: the
// general text of a number that needs an exponent.
const char PlatformDecides = '\x02';

// "General" among literals: the value's own text.
std::string GeneralText(double a) {
    // Outside this range the mark is returned instead of a text, and TChecker::Check skips the
    // pair.
    if (a != 0 && (a < 1e-4 || a >= 1e15)) return std::string(1, PlatformDecides);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

// The lambda holds its own copies of both literals, so the section does not depend on the
// arguments staying alive. word affects the code alone.
TSection GeneralSection(const TLiteral& before, const TLiteral& after, const char* word) {
    return {before.Code + word + after.Code, [=](double x, bool absolute) {
                return Sign(x, absolute, x == 0) + before.Text + GeneralText(std::fabs(x)) + after.Text;
            }};
}

// ---- Times and dates ----

struct TTimeParts {
    // Rounding happens once, before the split, so that a carry reaches all the fields: 43199.96 s
    // without decimals is 43200 and reads 12:00:00, not 11:59:60.
    long long Units; // the time in units of the shown seconds, rounded
    long long PerSecond;
    long long Day() const { return Units / PerSecond / 86400; }
    long long Seconds() const { return Units / PerSecond; } // elapsed
    // Wraps after 24 hours, unlike the elapsed Seconds, so 90061.25 s is hour 1 here but 25 in
    // "[h]".
    int Hour() const { return int(Seconds() / 3600 % 24); }
    int Minute() const { return int(Seconds() / 60 % 60); }
    int Second() const { return int(Seconds() % 60); }
    std::string Fraction() const {
        std::string digits = std::to_string(Units % PerSecond);
        // PerSecond 100 has three characters and so two decimals, and 5 units are written as
        // ".05". PerSecond has to be at least 10, since with 1 the width of 0 would be less than
        // the one digit of "0".
        const std::size_t width = std::to_string(PerSecond).size() - 1;
        return "." + std::string(width - digits.size(), '0') + digits;
    }
};

// Two is a minimum width; the elapsed 90061 seconds are written in full.
std::string Two(long long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Midnight and noon both read 12, and 13 gives 1.
int Hour12(int h) {
    return h % 12 == 0 ? 12 : h % 12;
}

struct TTimeFormat {
    std::string Code;
    // Must equal the number of zeros after the seconds in Code, because PartsOf rounds to this
    // many places and Fraction writes them.
    int Decimals;
    std::function<std::string(const TTimeParts&)> Text;
};

// A unit in brackets counts on instead of wrapping, so it is taken from Seconds() directly, while
// units without brackets come from Hour, Minute and Second.
const std::vector<TTimeFormat> TimeFormats = {
    {"h:mm", 0, [](const TTimeParts& t) { return std::to_string(t.Hour()) + ":" + Two(t.Minute()); }},
    {"hh:mm:ss", 0,
     [](const TTimeParts& t) { return Two(t.Hour()) + ":" + Two(t.Minute()) + ":" + Two(t.Second()); }},
    {"h:mm AM/PM", 0,
     [](const TTimeParts& t) {
         return std::to_string(Hour12(t.Hour())) + ":" + Two(t.Minute()) + (t.Hour() < 12 ? " AM" : " PM");
     }},
    {"hh:mm:ss AM/PM", 0,
     [](const TTimeParts& t) {
         return Two(Hour12(t.Hour())) + ":" + Two(t.Minute()) + ":" + Two(t.Second()) +
                (t.Hour() < 12 ? " AM" : " PM");
     }},
    {"h:mm:ss A/P", 0,
     [](const TTimeParts& t) {
         return std::to_string(Hour12(t.Hour())) + ":" + Two(t.Minute()) + ":" + Two(t.Second()) +
                (t.Hour() < 12 ? " A" : " P");
     }},
    {"hh:mm a/p", 0,
     [](const TTimeParts& t) {
         return Two(Hour12(t.Hour())) + ":" + Two(t.Minute()) + (t.Hour() < 12 ? " a" : " p");
     }},
    {"h:mm a/p", 0,
     [](const TTimeParts& t) {
         return std::to_string(Hour12(t.Hour())) + ":" + Two(t.Minute()) + (t.Hour() < 12 ? " a" : " p");
     }},
    {"h A/P", 0,
     [](const TTimeParts& t) { return std::to_string(Hour12(t.Hour())) + (t.Hour() < 12 ? " A" : " P"); }},
    {"mm:ss", 0, [](const TTimeParts& t) { return Two(t.Minute()) + ":" + Two(t.Second()); }},
    {"ss.0", 1, [](const TTimeParts& t) { return Two(t.Second()) + t.Fraction(); }},
    {"h:mm:ss.00", 2,
     [](const TTimeParts& t) {
         return std::to_string(t.Hour()) + ":" + Two(t.Minute()) + ":" + Two(t.Second()) + t.Fraction();
     }},
    {"mm:ss.000", 3,
     [](const TTimeParts& t) { return Two(t.Minute()) + ":" + Two(t.Second()) + t.Fraction(); }},
    {"[h]:mm", 0,
     [](const TTimeParts& t) { return std::to_string(t.Seconds() / 3600) + ":" + Two(t.Minute()); }},
    {"[hh]:mm:ss", 0,
     [](const TTimeParts& t) {
         return Two(t.Seconds() / 3600) + ":" + Two(t.Minute()) + ":" + Two(t.Second());
     }},
    {"[h]:mm:ss.0", 1,
     [](const TTimeParts& t) {
         return std::to_string(t.Seconds() / 3600) + ":" + Two(t.Minute()) + ":" + Two(t.Second()) +
                t.Fraction();
     }},
    {"[m]:ss", 0,
     [](const TTimeParts& t) { return std::to_string(t.Seconds() / 60) + ":" + Two(t.Second()); }},
    {"[mm]:ss.00", 2,
     [](const TTimeParts& t) { return Two(t.Seconds() / 60) + ":" + Two(t.Second()) + t.Fraction(); }},
    {"[s]", 0, [](const TTimeParts& t) { return std::to_string(t.Seconds()); }},
    {"[ss]", 0, [](const TTimeParts& t) { return Two(t.Seconds()); }},
    {"[s].0", 1, [](const TTimeParts& t) { return std::to_string(t.Seconds()) + t.Fraction(); }},
    {"[ss].00", 2, [](const TTimeParts& t) { return Two(t.Seconds()) + t.Fraction(); }},
    {"[ss].000", 3, [](const TTimeParts& t) { return Two(t.Seconds()) + t.Fraction(); }},
    {"\"after \"[s]\" s\"", 0,
     [](const TTimeParts& t) { return "after " + std::to_string(t.Seconds()) + " s"; }},
};

// The civil date of a 1900-system day serial from 61 on.
struct TCivil {
    int Year, Month, Day, WeekDay; // WeekDay 0 = Sunday
};

// Counts in years that begin on 1 March, so that a leap day falls at the end of its year. Serial
// 61 gives z = 693960, era 4, yoe 300 and doy 0, which is 1 March 1900.
TCivil CivilOf(long long serial) {
    // Days from 1970-01-01: serial 25569 is that day.
    long long z = serial - 25569 + 719468;
    // An era is 400 years or 146097 days. The subtraction makes the division round down for a
    // negative z.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The year within the era, 0 to 399; the leap days are taken out before dividing by 365.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Five months from March on have 153 days, and the formula
    // repeats that pattern.
    const long long mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to a counted year that began the March before, so the civil year
    // is one more.
    const int year = int(yoe + era * 400 + (month <= 2));
    // The inner remainder is negative or zero for serials before 25569, hence the + 7. Serial 61
    // gives 4, a Thursday.
    const int weekDay = int(((serial - 25569) % 7 + 7 + 4) % 7); // 1970-01-01 was a Thursday
    return {year, month, day, weekDay};
}

// Indexed by month minus 1. The short names are the first three letters, and "mmmmm" takes the
// first one.
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct TDateFormat {
    std::string Code;
    std::function<std::string(const TCivil&, const TTimeParts&)> Text;
};

const std::vector<TDateFormat> DateFormats = {
    {"yyyy-mm-dd",
     [](const TCivil& c, const TTimeParts&) {
         return std::to_string(c.Year) + "-" + Two(c.Month) + "-" + Two(c.Day);
     }},
    {"d mmm yy",
     [](const TCivil& c, const TTimeParts&) {
         return std::to_string(c.Day) + " " + std::string(MonthNames[c.Month - 1]).substr(0, 3) + " " +
                Two(c.Year % 100);
     }},
    {"dddd d mmmm yyyy",
     [](const TCivil& c, const TTimeParts&) {
         return std::string(DayNames[c.WeekDay]) + " " + std::to_string(c.Day) + " " +
                MonthNames[c.Month - 1] + " " + std::to_string(c.Year);
     }},
    {"ddd, mmm d",
     [](const TCivil& c, const TTimeParts&) {
         return std::string(DayNames[c.WeekDay]).substr(0, 3) + ", " +
                std::string(MonthNames[c.Month - 1]).substr(0, 3) + " " + std::to_string(c.Day);
     }},
    {"mmmmm", [](const TCivil& c, const TTimeParts&) { return std::string(1, MonthNames[c.Month - 1][0]); }},
    {"m-d-yyyy h:mm",
     [](const TCivil& c, const TTimeParts& t) {
         return std::to_string(c.Month) + "-" + std::to_string(c.Day) + "-" + std::to_string(c.Year) + " " +
                std::to_string(t.Hour()) + ":" + Two(t.Minute());
     }},
    {"yyyy-mm-dd hh:mm:ss AM/PM",
     [](const TCivil& c, const TTimeParts& t) {
         return std::to_string(c.Year) + "-" + Two(c.Month) + "-" + Two(c.Day) + " " + Two(Hour12(t.Hour())) +
                ":" + Two(t.Minute()) + ":" + Two(t.Second()) + (t.Hour() < 12 ? " AM" : " PM");
     }},
    {"d-mmm h:mm a/p",
     [](const TCivil& c, const TTimeParts& t) {
         return std::to_string(c.Day) + "-" + std::string(MonthNames[c.Month - 1]).substr(0, 3) + " " +
                std::to_string(Hour12(t.Hour())) + ":" + Two(t.Minute()) + (t.Hour() < 12 ? " a" : " p");
     }},
};

TTimeParts PartsOf(double x, int decimals) {
    long long perSecond = 1;
    for (int k = 0; k < decimals; ++k)
        perSecond *= 10;
    // Turns days into units of the last decimal shown: 3.26 s with one decimal gives 33 tenths.
    return {std::llround(x * 86400.0 * double(perSecond)), perSecond};
}

// ---- The table ----

struct TChecker {
    // Callers count Formats and Check counts Pairs; skipped pairs do not count.
    int Formats = 0, Pairs = 0;

    void Check(const std::string& format, const Variant& value, const std::string& expected) {
        if (expected.find(PlatformDecides) != std::string::npos) return;
        ++Pairs;
        const String got = ApplyXLSFormat(value, FromUtf8(format));
        EXPECT_EQ(Utf8(got), expected) << "format " << format << " with " << Utf8(VarToStr(value));
    }
};

std::string AnyOf(std::mt19937& random, const std::vector<std::string>& items) {
    // items must not be empty, because its size is the divisor.
    return items[random() % items.size()];
}

const std::vector<std::string> IntKinds = {"",    "0",   "#",    "?",  "00",  "#0",
                                           "##0", "000", "0000", "?0", "#??", "00000"};
const std::vector<std::string> DecKinds = {"", "0", "00", "#", "##", "0#", "??", "000", "0?#"};

TPicture RandomPicture(std::mt19937& random, std::size_t i) {
    TPicture p;
    // Every kind of every part appears: the index walks each list, the
    // random numbers pair them.
    p.IntKinds = IntKinds[i % IntKinds.size()];
    p.DecKinds = DecKinds[(i / 3 + random()) % DecKinds.size()];
    // Decimals need a point; without them one still appears now and then, which covers codes such
    // as "0.".
    p.Point = !p.DecKinds.empty() || random() % 5 == 0;
    if (p.IntKinds.empty() && p.DecKinds.empty()) p.IntKinds = "0";
    // Scaling commas follow a placeholder.
    const bool endsInPlaceholder = !p.Point || !p.DecKinds.empty();
    // Code puts the comma after the first placeholder, so a second one has to follow. Kinds with
    // "?" are left out, as IntegerText groups digits but not blanks.
    p.Group = p.IntKinds.size() > 1 && p.IntKinds.find('?') == std::string::npos && random() % 3 == 0;
    p.Percent = random() % 5 == 0;
    p.Scale = endsInPlaceholder && random() % 6 == 0 ? int(random() % 3) : 0;
    p.Prefix = Literals[(i + random()) % Literals.size()];
    p.Suffix = Literals[random() % Literals.size()];
    return p;
}

TSection SectionOf(const TPicture& p) {
    return {p.Code(), [p](double x, bool absolute) { return p.Text(x, absolute); }};
}

// Includes halves such as 9.995 and 0.125, values that can round to zero such as 0.004, and both
// signs.
const std::vector<double> Values = {0,     1,      -1,     0.5,       -0.5,  1234.5678, -1234.5678,
                                    0.004, -0.004, 1e-7,   123456789, 9.995, -9.995,    0.125,
                                    99.5,  1e10,   -2.5e9, 0.0625,    7,     1e15};

TEST_F(XLSFormatReference, GeneratedFormatsAgreeWithTheDocumentedRules) {
    // The expected texts use ".", "," and English names, so the formatter must not pick up other
    // settings.
    FormatSettings = TFormatSettings::Invariant();
    TChecker check;
    // The C++ standard fixes this generator's sequence for a given seed, so a failing format comes
    // up again in the next run.
    std::mt19937 random(20261212);

    // One number picture: every value, with the sign of a one-section format.
    for (std::size_t i = 0; i < 300; ++i) {
        // With 300 pictures the 12 integer kinds come up 25 times each, and 20 values make 6000
        // pairs.
        const TPicture p = RandomPicture(random, i);
        const std::string colour = AnyOf(random, Colours);
        ++check.Formats;
        for (const double x : Values)
            check.Check(colour + p.Code(), Variant(x), p.Text(x, false));
    }

    // Exponents: one to three integer places (the exponent a multiple of
    // their count), decimals, "E+"/"E-"/"e+", one to three exponent digits.
    const std::vector<std::string> ExpInts = {"0", "#0", "00", "##0", "0#0"};
    const std::vector<double> ExpValues = {
        0, 1, -1, 12345, 0.00012345, -987.654, 1e100, 999999.5, 0.5, 6.02214076e23, 1.6e-19, 99.96, 1e-300};
    for (const std::string& ints : ExpInts)
        for (const std::string& decs :
             {std::string(""), std::string("0"), std::string("00"), std::string("##"), std::string("000")})
            for (const char sign : {'+', '-'})
                for (int digits = 1; digits <= 3; ++digits) {
                    const TExponent e{ints, decs, sign, digits, digits == 2 && sign == '+'};
                    ++check.Formats;
                    for (const double x : ExpValues)
                        check.Check(e.Code(), Variant(x), e.Text(x, false));
                }

    // Fractions: whole part or none, placeholder or fixed denominators.
    // (Without a whole part, a fraction that rounds to nothing is left out.)
    const std::vector<double> FractionValues = {0,   0.5, 1.75,  -2.25, 3.14159, 12.875,
                                                0.1, 5,   0.333, -0.75, 2.0625};
    auto checkFraction = [&](const TFraction& f) {
        ++check.Formats;
        for (const double x : FractionValues) {
            const std::string expected = f.Text(x, false);
            // Skips the sign and blanks to reach the numerator. For example, 0 as "?/?" gives
            // "0/1" and is passed over.
            if (f.Whole.empty() && expected.substr(expected.find_first_not_of("- ")).starts_with("0/"))
                continue;
            check.Check(f.Code(), Variant(x), expected);
        }
    };
    for (const std::string whole : {"", "#", "0"})
        for (const std::string num : {"?", "??", "#", "0"}) {
            for (const std::string den : {"?", "??", "???"})
                checkFraction({whole, num, den, 0});
            for (const int den : {2, 4, 8, 16, 100})
                checkFraction({whole, num, "", den});
        }

    // "General" alone and among literals, in either case, in every section.
    const std::vector<double> GeneralValues = {12.5, 3, -5, -3, 0, 0.25, 1234.5678, -0.125};
    for (std::size_t i = 0; i < Literals.size(); ++i) {
        // 7 and the 16 literals share no divisor, so over the whole loop each literal is also used
        // once behind the value.
        const TSection g = GeneralSection(Literals[i], Literals[(i * 7 + 3) % Literals.size()],
                                          i % 3 == 0 ? "general" : "General");
        ++check.Formats;
        for (const double x : GeneralValues)
            check.Check(g.Code, Variant(x), g.Text(x, false));
    }

    // Two, three and four sections, with colours: positive and zero take the
    // first (three sections: zero the third), negative the second without a
    // sign, a text the fourth.
    for (std::size_t i = 0; i < 200; ++i) {
        // Gives 2, 3 and 4 in turn. At most three sections are built for numbers; the fourth is
        // the text section added below.
        const std::size_t count = 2 + i % 3;
        std::vector<TSection> sections;
        for (std::size_t s = 0; s < std::min<std::size_t>(count, 3); ++s) {
            if (random() % 6 == 0) {
                sections.push_back(
                    GeneralSection(Literals[random() % Literals.size()], Literals[0], "General"));
            } else {
                sections.push_back(SectionOf(RandomPicture(random, i * 3 + s)));
            }
        }
        std::string format;
        for (std::size_t s = 0; s < sections.size(); ++s)
            format += (s ? ";" : "") + AnyOf(random, Colours) + sections[s].Code;
        if (count == 4) format += ";" + AnyOf(random, Colours) + "\"Text: \"@\" !\"";
        ++check.Formats;
        for (const double x : Values) {
            // The choice looks at x before rounding, so -0.004 takes the second section even where
            // it shows as zero.
            const std::size_t chosen = x < 0 ? 1 : (x == 0 && count >= 3 ? 2 : 0);
            check.Check(format, Variant(x), sections[chosen].Text(x, chosen == 1));
        }
        if (count == 4) check.Check(format, Variant(String(u"abc")), "Text: abc !");
    }

    // Conditions: the first section whose condition holds, else the last one.
    for (std::size_t i = 0; i < 60; ++i) {
        const TPicture a = RandomPicture(random, i), b = RandomPicture(random, i + 5);
        const int limit = int(random() % 200);
        const bool orEqual = random() % 2 == 0;
        const std::string format = "[" + std::string(orEqual ? ">=" : ">") + std::to_string(limit) + "]" +
                                   AnyOf(random, Colours) + a.Code() + ";" + AnyOf(random, Colours) +
                                   b.Code();
        ++check.Formats;
        // limit is itself among the values, since ">" and ">=" differ just there.
        for (const double x : {0.0, 1.0, 50.0, 99.5, 100.0, 150.25, 199.0, 1234.5678, double(limit)}) {
            const bool holds = orEqual ? x >= limit : x > limit;
            check.Check(format, Variant(x), holds ? a.Text(x, false) : b.Text(x, false));
        }
    }

    // Times of day, elapsed times with fractional seconds, 12-hour clocks.
    const std::vector<double> Seconds = {
        0, 0.4, 3.26, 61.5, 59763, 300, 76500, 33300, 43199.96, 43200, 86399.4, 90061.25, 3600 * 49 + 7.125};
    for (const TTimeFormat& t : TimeFormats) {
        ++check.Formats;
        for (const double s : Seconds) {
            const double x = s / 86400;
            check.Check(t.Code, Variant(x), t.Text(PartsOf(x, t.Decimals)));
        }
    }

    // Dates, with times.
    const std::vector<double> Days = {61, 367.25, 25569.5, 36526.999, 45356.63, 2958465.1, 44927.0};
    for (const TDateFormat& d : DateFormats) {
        ++check.Formats;
        for (const double x : Days) {
            const TTimeParts t = PartsOf(x, 0);
            // The day comes from the rounded time, so a time that rounds up to midnight moves the
            // date with it.
            check.Check(d.Code, Variant(x), d.Text(CivilOf(t.Day()), t));
        }
    }

    // The count of formats and of format-value pairs checked.
    RecordProperty("formats", check.Formats);
    RecordProperty("pairs", check.Pairs);
    std::printf("spreadsheet formats: %d formats, %d format-value pairs\n", check.Formats, check.Pairs);
    // Fails if the table shrinks unnoticed, for example because many pairs are skipped.
    EXPECT_GT(check.Pairs, 10000);
}

} // namespace

namespace {

// Every run of placeholders a format can hold, far past the digits a
// double has: the places past them are zero digits, and nothing is read
// beyond the digits computed (ASan checks the reads).
TEST_F(XLSFormatReference, LongPlaceholderRunsWriteZeroDigitsPastTheComputedOnes) {
    FormatSettings = TFormatSettings::Invariant();
    for (const std::size_t n : {std::size_t(1), std::size_t(299), std::size_t(300), std::size_t(301),
                                std::size_t(1000), std::size_t(100000)}) {
        SCOPED_TRACE(n);
        const String point = u"0.";
        // 1.5 uses one place, so n - 1 zeros follow; with n = 1 the result is plain "1.5".
        EXPECT_EQ(ApplyXLSFormat(Variant(1.5), point + String(n, u'0')), u"1.5" + String(n - 1, u'0'));
        EXPECT_EQ(ApplyXLSFormat(Variant(1.5), point + String(n, u'#')), u"1.5");
        EXPECT_EQ(ApplyXLSFormat(Variant(-1.5), point + String(n, u'?')), u"-1.5" + String(n - 1, u' '));
        EXPECT_EQ(ApplyXLSFormat(Variant(2.0), String(n, u'0')), String(n - 1, u'0') + u"2");
        EXPECT_EQ(ApplyXLSFormat(Variant(1.5), u"0." + String(n, u'#') + u"E+" + String(n, u'0')),
                  u"1.5E+" + String(n, u'0'));
        // The fraction stays 1/4 however many digits are allowed, with n - 1 blanks on either
        // side.
        EXPECT_EQ(ApplyXLSFormat(Variant(1.25), u"# " + String(n, u'?') + u"/" + String(n, u'?')),
                  u"1 " + String(n - 1, u' ') + u"1/4" + String(n - 1, u' '));
        // A third has 16 significant digits; beyond them the places are zeros.
        const String third = ApplyXLSFormat(Variant(1.0 / 3), point + String(n, u'0'));
        // The two extra characters are the leading 0 and the point. Length and character set
        // together show stray contents without pinning the digits.
        ASSERT_EQ(third.size(), n + 2);
        EXPECT_EQ(third.find_first_not_of(u"0123456789."), String::npos);
    }
}

} // namespace
