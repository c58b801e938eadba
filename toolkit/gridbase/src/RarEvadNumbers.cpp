// Locale settings, character classes, value-kind detection and the number
// conversions between locale and "." notation.

#include "gridbase/RarEvad.h"
#include "kel/KelTypes.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringUtils.h"

#include <algorithm>

// Classifies texts as number, date, time or plain text, and converts numbers between the user's
// separators and "." notation. The separators are read from FormatSettings at each call, so a
// changed setting takes effect at once and no copy has to be refreshed. ClassifyNumberText does
// the recognition in a single pass. LocaleToInvariantNumber and InvariantToLocaleNumber rely on
// its answer and return a text of another kind unchanged, while NormalizeNumberText and
// LocaleToDotNumber work character by character without classifying.
Char GetDecimalSeparator() {
    return FormatSettings.DecimalSeparator;
}

Char GetThousandSeparator() {
    return FormatSettings.ThousandSeparator;
}

Char GetDateSeparator() {
    return FormatSettings.DateSeparator;
}

Char GetTimeSeparator() {
    return FormatSettings.TimeSeparator;
}

String GetShortDateFormat() {
    return FormatSettings.ShortDateFormat;
}

bool IsDigitChar(Char ch) {
    // Only the digits the grid reads back as numbers (Floats, StrToFloat):
    // a digit of another script, a fraction or a superscript typed into a
    // number cell would give a value that cannot be read.
    return ch >= u'0' && ch <= u'9';
}

bool IsIntegerChar(Char ch) {
    return IsDigitChar(ch) || ch == u'-';
}

bool IsNumberChar(Char ch) {
    // The minus sign is left out here. IsScientificChar adds both signs, and NormalizeNumberText
    // relies on the omission to notice a leading "-" while it strips the front.
    return IsDigitChar(ch) || ch == GetThousandSeparator() || ch == GetDecimalSeparator() || ch == u'e' ||
           ch == u'E';
}

bool IsScientificChar(Char ch) {
    return IsNumberChar(ch) || ch == u'+' || ch == u'-';
}

bool IsFloatChar(Char ch) {
    // Does not depend on the locale: the decimal mark is "." here, whatever FormatSettings holds.
    return IsDigitChar(ch) || ch == u'.' || ch == u'-' || ch == u'e' || ch == u'E' || ch == u'+';
}

bool IsNumericKey(Char ch) {
    // The control codes 8, 9, 13 and 27 are Backspace, Tab, Enter and Escape, which an input
    // filter has to let through along with the digits.
    return IsDigitChar(ch) || ch == GetThousandSeparator() || ch == GetDecimalSeparator() || ch == u'-' ||
           ch == 8 || ch == 9 || ch == 13 || ch == 27;
}

bool IsWordBreakChar(Char ch) {
    return ch == u' ' || ch == u'\'' || ch == u',' || ch == u'-' || ch == u'.';
}

TValueKind DetectValueKind(std::u16string_view text) {
    return ClassifyNumberText(text, GetDecimalSeparator(), GetThousandSeparator());
}

namespace {

// Counts a separator and tells whether the date (or time) reading still
// holds: at most two separators, never two in a row.
struct TSeparatorRun {
    Integer Count = 0;
    // Positions start at 1, so 0 means that no separator has been met yet.
    Integer LastPos = 0;

    bool Add(Integer pos) {
        ++Count;
        // In "1//2" the separators are at 2 and 3, so the second call returns false; in "1/2/2024"
        // they are at 2 and 4 and pass.
        const bool adjacent = LastPos > 0 && pos - LastPos == 1;
        LastPos = pos;
        return Count <= 2 && !adjacent;
    }
};

bool IsExponent(Char ch) {
    return ch == u'e' || ch == u'E';
}

} // namespace

TValueKind ClassifyNumberText(std::u16string_view text, Char decimalSep, Char thousandSep) {
    if (text.empty()) return vkText;
    // The date and time separators come from the settings even when the caller passes its own
    // decimal and thousand separators.
    const Char dateSep = GetDateSeparator();
    const Char timeSep = GetTimeSeparator();
    const Integer n = Length(text);

    // Each reading starts as possible and the loop only strikes readings out, so the order of the
    // tests inside the loop does not matter for these flags.
    bool isInteger = true, isFloat = true, isScientific = true, exponentSeen = false;
    bool isDate = text.find(dateSep) != text.npos;
    bool isTime = text.find(timeSep) != text.npos;
    TSeparatorRun dates, times;
    Integer lastThousand = 0, decimals = 0, minuses = 0;

    for (Integer i = 1; i <= n; ++i) {
        const Char c = text[std::size_t(i - 1)];
        const bool digit = IsDigitChar(c);
        if (!IsIntegerChar(c)) isInteger = false;
        if (IsExponent(c)) {
            if (exponentSeen) isScientific = false;
            exponentSeen = true;
        }
        // IsIntegerChar accepts a minus anywhere, so its place is checked here: "-5" stays an
        // integer, "5-" does not.
        if (i > 1 && c == u'-') isInteger = isFloat = false;
        if (i == 1 && IsExponent(c)) isScientific = false;
        if (i == 1 && !digit) isTime = isDate = false;
        // An exponent needs digits after it, which rules out "1e" and "1e+".
        if (i == n && (IsExponent(c) || c == u'+' || c == u'-')) isScientific = false;
        if (!digit && c != u'-' && c != thousandSep && c != decimalSep) isFloat = false;
        if (!digit && c != dateSep) isDate = false;
        if (!digit && c != timeSep) isTime = false;
        if (!IsScientificChar(c) || c == thousandSep) isScientific = false;
        if (c == thousandSep) {
            // Two thousand separators need at least three characters between them: "1,234,567" has
            // them at 2 and 6, whereas in "1,23,456" they are at 2 and 5 and the text is no float.
            if (lastThousand > 0 && i - lastThousand < 4) isFloat = false;
            lastThousand = i;
        }
        if (c == dateSep && !dates.Add(i)) isDate = false;
        if (c == timeSep && !times.Add(i)) isTime = false;
        if (c == decimalSep) ++decimals;
        if (c == u'-') ++minuses;
    }

    TValueKind kind = vkText;
    if (isInteger)
        kind = vkInteger;
    else if (isFloat && !exponentSeen)
        kind = vkFloat;
    else if (isScientific && exponentSeen) {
        kind = vkScientific;
        // The exponent's sign is no second minus of the number.
        if (minuses == 2) minuses = 1;
    }
    // Date and time are decided before the counts of minuses and decimal marks, because their
    // separator may be the same character. With "-" as date separator, "1-2-2024" has two minuses
    // and is still a date. One separator is enough for a time such as "12:30", but a date needs
    // two.
    if (isTime) return vkTime;
    if (isDate && dates.Count == 2) return vkDate;
    if (minuses > 1 || decimals > 1) return vkText;
    return kind;
}

String NormalizeNumberText(std::u16string_view text) {
    String number = Trim(text);
    if (number.empty()) return number;
    // Accounting notation: with "," as decimal and "." as thousand separator, "(1.234,50)" becomes
    // "-1234.50".
    bool negative = number.front() == u'(' && number.back() == u')';
    // An exponent letter cannot start a number: "EUR 3.25" drops "EUR ".
    auto StartsNumber = [](Char ch) { return IsNumberChar(ch) && ch != u'e' && ch != u'E'; };
    // Drops currency signs and words in front. A minus met on the way is remembered and put back
    // at the end, so "- EUR 5" gives "-5". The size test leaves at least one character.
    while (number.size() >= 2 && !StartsNumber(number.front())) {
        if (number.front() == u'-') negative = true;
        number.erase(0, 1);
    }
    const Char decimalSep = GetDecimalSeparator();
    const Char thousandSep = GetThousandSeparator();
    String result;
    for (const Char c : number) {
        // The separators are tested before IsFloatChar, since a "." used for thousands would
        // otherwise be copied as a decimal mark. The first foreign character ends the number.
        if (c == thousandSep) continue;
        if (c == decimalSep)
            result += u'.';
        else if (IsFloatChar(c))
            result += c;
        else
            break;
    }
    if (negative) result.insert(0, 1, u'-');
    return result;
}

String LocaleToDotNumber(const Char* text) {
    String result;
    // A null pointer gives an empty string. Nothing is validated: characters other than the two
    // separators are copied as they are.
    if (!text) return result;
    const Char decimalSep = GetDecimalSeparator();
    const Char thousandSep = GetThousandSeparator();
    for (; *text; ++text) {
        if (*text == decimalSep)
            result += u'.';
        else if (*text != thousandSep)
            result += *text;
    }
    return result;
}

String LocaleToInvariantNumber(const String& text) {
    const TValueKind kind = DetectValueKind(text);
    if (kind != vkInteger && kind != vkFloat) return text;
    String result = text;
    // The thousand separators must go first. With "." for thousands, "1.234,5" becomes "1234,5"
    // and then "1234.5"; in the other order the new decimal point would be erased too.
    std::erase(result, GetThousandSeparator());
    const Char decimalSep = GetDecimalSeparator();
    if (decimalSep != u'.') std::replace(result.begin(), result.end(), decimalSep, u'.');
    return result;
}

String InvariantToLocaleNumber(const String& text) {
    // The text is classified with fixed "." and "," because it is in invariant notation, whatever
    // the locale. No thousand separators are inserted: "1234.5" becomes "1234,5" where the decimal
    // mark is a comma.
    const TValueKind kind = ClassifyNumberText(text, u'.', u',');
    const Char decimalSep = GetDecimalSeparator();
    if ((kind != vkInteger && kind != vkFloat) || decimalSep == u'.') return text;
    String result = text;
    std::replace(result.begin(), result.end(), u'.', decimalSep);
    return result;
}
