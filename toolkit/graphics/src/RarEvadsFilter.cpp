// The filter-expression matcher: comparisons with numbers, dates and texts,
// wildcard patterns with negation, joined by and/or separators and brackets,
// evaluated left to right without precedence.

#include "kel/RarEvads.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <array>

namespace {

bool Contains(const String& text, Char ch) {
    return text.find(ch) != String::npos;
}

// The operand of a comparison whose operator ends before `start` (0-based):
// blanks skipped, up to the next blank, "&" or "|" outside double quotes, with
// its enclosing quotes removed.
String ComparisonOperand(const String& condition, std::size_t start) {
    while (start < condition.size() && condition[start] == u' ')
        ++start;
    bool quoted = false;
    std::size_t end = start;
    for (; end < condition.size(); ++end) {
        const Char ch = condition[end];
        // Toggled before the test below, so a separator inside quotes belongs to the operand: from
        // "a b"&c the operand is a b.
        if (ch == u'"') quoted = !quoted;
        if (!quoted && (ch == u' ' || ch == u'&' || ch == u'|')) break;
    }
    String operand = condition.substr(start, end - start);
    if (!operand.empty() && operand.front() == u'"') operand.erase(0, 1);
    if (!operand.empty() && operand.back() == u'"') operand.pop_back();
    return operand;
}

// Thousands separators are removed first, so "1,234" counts as 1234 where the comma is that
// separator.
bool TryNumber(const String& text, double& value) {
    return TRarEvads::TryStrToFloatDot(TRarEvads::StripThousandSep(text), value);
}

// value > operand (or <, with `orEqual` also equal): as numbers when both are
// numbers and neither a date, as dates when both are dates, else as texts by
// character codes.
bool Compare(const String& value, const String& operand, bool greater, bool orEqual) {
    double valueNumber = 0, operandNumber = 0;
    TDateTime valueDate = 0, operandDate = 0;
    const bool numbers = TryNumber(value, valueNumber) && TryNumber(operand, operandNumber);
    // Dates are tested even when both texts read as numbers. Where "." separates both thousands
    // and date parts, "1.2.2024" would otherwise be compared as the number 122024. If just one
    // side is a date, the comparison falls back to texts.
    const bool valueIsDate = TRarEvads::IsDate(value, valueDate);
    const bool operandIsDate = TRarEvads::IsDate(operand, operandDate);
    int order;
    if (numbers && !valueIsDate && !operandIsDate)
        order = valueNumber < operandNumber ? -1 : valueNumber > operandNumber ? 1 : 0;
    else if (valueIsDate && operandIsDate)
        order = valueDate < operandDate ? -1 : valueDate > operandDate ? 1 : 0;
    else
        order = value.compare(operand) < 0 ? -1 : value.compare(operand) > 0 ? 1 : 0;
    if (order == 0) return orEqual;
    return greater ? order > 0 : order < 0;
}

// The wildcard match of pattern[p..] against value[v..]: "?" any one
// character, a run of "*" any text (the shortest rest of the value first),
// "!" sets `negated`, double quotes are skipped.
bool WildcardMatch(const String& pattern, std::size_t p, const String& value, std::size_t v, bool& negated) {
    // Walks both texts in step and calls itself only for "*". Wildcards keep their meaning inside
    // quotes, since the quotes are merely passed over.
    while (p < pattern.size()) {
        const Char ch = pattern[p];
        if (ch == u'!') {
            // Only noted here; Matches turns the answer round afterwards, so the return value is
            // always that of the plain pattern.
            negated = true;
            ++p;
        } else if (ch == u'"') {
            ++p;
        } else if (ch == u'?') {
            if (v >= value.size()) return false;
            ++p;
            ++v;
        } else if (ch == u'*') {
            // A run of stars counts as one; handling each separately would repeat the same tries
            // for no new result.
            while (p < pattern.size() && pattern[p] == u'*')
                ++p;
            // Starts at value.size(), where the rest is empty, and goes down to v. For "a*c" and
            // "abcc" the rest at 4 fails and the one at 3, "c", matches. Every further star nests
            // another such loop, so patterns with many stars can be slow.
            for (std::size_t start = value.size() + 1; start-- > v;)
                if (WildcardMatch(pattern, p, value, start, negated)) return true;
            return false;
        } else {
            if (v >= value.size() || value[v] != ch) return false;
            ++p;
            ++v;
        }
    }
    // The pattern is used up, so leftover characters of the value mean no match.
    return v == value.size();
}

// How a part of the condition joins the result so far, taken from the separator in front of it.
enum class TJoin { None, And, Or, Bracket };

TJoin JoinOf(Char separator) {
    switch (separator) {
    case u'&':
        return TJoin::And;
    case u'(':
        return TJoin::Bracket;
    case 0:
        return TJoin::None;
    // The separators ";", "^" and "|" all end up here and mean "or".
    default:
        return TJoin::Or;
    }
}

// Applies joins strictly in reading order: "a;b&c" is (a or b) and c, so the value "a" gives (true
// or false) and false, which is false.
void Combine(bool& result, bool partial, TJoin join) {
    switch (join) {
    case TJoin::None:
        result = partial;
        break;
    case TJoin::And:
        result = result && partial;
        break;
    case TJoin::Or:
        result = result || partial;
        break;
    // After a bracketed part the main loop still reads the empty text between ")" and the next
    // separator or the end. Its answer has no meaning and must leave the result alone.
    case TJoin::Bracket:
        break;
    }
}

} // namespace

// Blanks inside double quotes survive and the quotes themselves stay, as the later steps still
// need them: a b; "c d" becomes ab;"c d".
String TRarEvads::StripLogicSpaces(const String& AValue) {
    String result;
    Integer quotes = 0;
    for (const Char ch : AValue) {
        if (ch == u'"') ++quotes;
        if (ch == u' ' && quotes % 2 == 0) continue;
        result += ch;
    }
    return result;
}

String TRarEvads::StripThousandSep(const String& ps) {
    String result = ps;
    std::erase(result, FormatSettings.ThousandSeparator);
    return result;
}

// Returns the 1-based position where as many brackets are closed as were opened, or 0 if that
// never happens. In "(a(b))c" the first ")" makes 1 of 2, the second 2 of 2, giving 6.
Integer TRarEvads::ClosingParenthesis(const String& s1) {
    Integer open = 0, close = 0;
    for (std::size_t i = 0; i < s1.size(); ++i) {
        if (s1[i] == u'(') ++open;
        if (s1[i] == u')' && ++close == open) return Integer(i + 1);
    }
    return 0;
}

// AValue1 is the condition and AValue2 the value tested. The condition is cut at separators
// outside quotes; plain parts go to MatchStr, bracketed ones come back here, and Combine folds
// each answer into the result.
bool TRarEvads::MatchStrEx(const String& AValue1, const String& AValue2, bool ACaseSensitive) {
    String condition = StripLogicSpaces(Trim(AValue1));
    if (!condition.empty() && condition.front() == u'=') condition.erase(0, 1);
    // An empty condition, or a lone "=", accepts only an empty value. This must be settled here,
    // because Matches lets an empty condition accept everything.
    if (condition.empty()) return AValue2.empty();
    // A lone "*" asks for some text; Matches would accept the empty value.
    if (condition == u"*" && AValue2.empty()) return false;

    // The condition is read from `from` on, part by part, never shifted, so
    // a long list of parts costs its length. Positions are 1-based from there.
    static const TRarEvadsCharSet separators = CreateCharSet(u"(;^&|");
    const auto firstSeparator = [&](std::size_t from, Integer& position) -> Char {
        // Counting can restart at zero for each part, since a separator is only recognised outside
        // quotes.
        Integer quotes = 0;
        for (std::size_t i = from; i < condition.size(); ++i) {
            if (condition[i] == u'"') ++quotes;
            if (quotes % 2 == 0 && CharInSet(condition[i], separators)) {
                position = Integer(i - from + 1);
                return condition[i];
            }
        }
        return 0;
    };
    const auto closingParenthesis = [&](std::size_t from) -> Integer {
        Integer open = 0, close = 0;
        for (std::size_t i = from; i < condition.size(); ++i) {
            if (condition[i] == u'(') ++open;
            if (condition[i] == u')' && ++close == open) return Integer(i - from + 1);
        }
        return 0;
    };
    bool result = false;
    Char previous = 0;
    Integer position = 0;
    Char separator;
    std::size_t from = 0;
    while ((separator = firstSeparator(from, position)) != 0) {
        bool partial;
        const std::size_t left = condition.size() - from;
        if (condition[from] == u'(') {
            // An unclosed bracket runs to the end of the condition.
            Integer closing = closingParenthesis(from);
            if (closing == 0) closing = Integer(left) + 1;
            // Without its brackets the part is closing - 2 long: "(a;b)" closes at 5 and leaves
            // the three characters "a;b". The unclosed "(a;b" is given 4 + 1 = 5 and leaves the
            // same, and the step below is then limited to the characters that exist.
            partial =
                MatchStrEx(condition.substr(from + 1, std::size_t(closing - 2)), AValue2, ACaseSensitive);
            from += std::min<std::size_t>(std::size_t(closing), left);
        } else {
            partial = MatchStr(condition.substr(from, std::size_t(position - 1)), AValue2, ACaseSensitive);
            from += std::size_t(position);
        }
        // Each part is joined by the separator before it, so the one just found is stored only
        // afterwards. For "(a;b)&c" the joins are None for the bracket, Bracket for the empty part
        // before "&", and And for "c".
        Combine(result, partial, JoinOf(previous));
        previous = separator;
    }
    // The text after the last separator, or the whole condition if it has none.
    Combine(result, MatchStr(condition.substr(from), AValue2, ACaseSensitive), JoinOf(previous));
    return result;
}

bool TRarEvads::MatchStr(const String& AValue1, const String& AValue2, bool ACaseSensitive) {
    if (ACaseSensitive) return Matches(AValue1, AValue2);
    return Matches(AnsiUpperCase(AValue1), AnsiUpperCase(AValue2));
}

bool TRarEvads::Matches(const Char* s0a, const Char* s1a) {
    // A null pointer is treated as an empty text.
    return Matches(String(s0a ? s0a : u""), String(s1a ? s1a : u""));
}

// Tries comparisons first and the wildcard pattern last. Only the first ">" and the first "<" are
// looked at. A failed single comparison is not final: ">5" with the value "3" goes on to the
// wildcard match, where ">" is an ordinary character and fails against "3".
bool TRarEvads::Matches(const String& s0a, const String& s1a) {
    const String& condition = s0a;
    const String& value = s1a;
    bool greaterTested = false, lessTested = false;
    // Both start as true, so a side marked as tested without a comparison, as happens for "!"
    // below, counts as passed.
    bool greaterAnswer = true, lessAnswer = true;

    if (const std::size_t at = condition.find(u'>'); at != String::npos) {
        const bool orEqual = at + 1 < condition.size() && condition[at + 1] == u'=';
        // The operand starts after the operator, which is two characters long for ">=" and one for
        // ">".
        greaterAnswer = Compare(value, ComparisonOperand(condition, at + (orEqual ? 2 : 1)), true, orEqual);
        greaterTested = true;
    }
    if (const std::size_t at = condition.find(u'<'); at != String::npos) {
        const bool orEqual = at + 1 < condition.size() && condition[at + 1] == u'=';
        lessAnswer = Compare(value, ComparisonOperand(condition, at + (orEqual ? 2 : 1)), false, orEqual);
        lessTested = true;
    }
    const bool hasGreater = Contains(condition, u'>');
    const bool hasLess = Contains(condition, u'<');
    // A negated pattern takes part in "&" and "^" as a passed comparison; the
    // pattern itself is judged by the wildcard match below.
    if (Contains(condition, u'!')) {
        if (!hasGreater) greaterTested = true;
        if (!hasLess) lessTested = true;
    }

    if (Contains(condition, u'^') && (greaterTested || lessTested)) return greaterAnswer || lessAnswer;
    // Handles ranges passed in whole: for ">5&<10" and the value "7" the operands are "5" and
    // "10", both answers are true, and so is the result. MatchStrEx splits at an unquoted "&" and
    // sends the two halves separately.
    if (Contains(condition, u'&') && greaterTested && lessTested) return greaterAnswer && lessAnswer;
    if ((hasGreater && greaterAnswer) || (hasLess && lessAnswer)) return true;

    // Reached only when no comparison has decided; an empty condition or an empty value then
    // passes.
    if (condition.empty() || value.empty()) return true;
    bool negated = false;
    const bool matched = WildcardMatch(condition, 0, value, 0, negated);
    // "!abc" rejects "abc" and accepts "abd".
    return negated ? !matched : matched;
}

bool TRarEvads::IsDate(const String& AValue, TDateTime& ADate) {
    return IsDate(AValue, ADate, FormatSettings);
}

// Accepts three whole numbers in the order of the short date format, optionally followed by a
// blank and a time. Failures before the final call leave ADate untouched.
bool TRarEvads::IsDate(const String& AValue, TDateTime& ADate, const TFormatSettings& ASettings) {
    // The order of day, month and year in the short date format.
    const String format = UpperCase(ASettings.ShortDateFormat);
    std::array<std::pair<Integer, Char>, 3> order{
        {{Pos(u"D", format), u'D'}, {Pos(u"M", format), u'M'}, {Pos(u"Y", format), u'Y'}}};
    // Sorting by position gives the order of the fields: "yyyy-mm-dd" has Y at 1, M at 6 and D at
    // 9, so "2024-03-05" is read as year, month, day. The stable sort keeps D, M, Y among letters
    // with equal positions.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const Char dateSeparator = ASettings.DateSeparator;
    const std::size_t first = AValue.find(dateSeparator);
    if (first == String::npos) return false;
    const std::size_t second = AValue.find(dateSeparator, first + 1);
    if (second == String::npos) return false;
    std::array<String, 3> fields{AValue.substr(0, first), AValue.substr(first + 1, second - first - 1)};
    String rest = Trim(AValue.substr(second + 1));
    String timeText;
    if (const std::size_t space = rest.find(u' '); space != String::npos) {
        // Must be taken before the resize below cuts the time off.
        timeText = Trim(rest.substr(space));
        rest.resize(space);
    }
    fields[2] = rest;

    Integer day = 0, month = 0, year = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        Integer number;
        if (!TryStrToInt(fields[i], number)) return false;
        (order[i].second == u'D' ? day : order[i].second == u'M' ? month : year) = number;
    }
    // A coarse check of the upper limits; whether the day exists in that month is left to
    // TryEncodeDateTime.
    if (day > 31 || month > 12) return false;

    Integer hour = 0, minute = 0, second_ = 0;
    if (!timeText.empty()) {
        const Char timeSeparator = ASettings.TimeSeparator;
        const std::size_t colon = timeText.find(timeSeparator);
        // A time needs at least hour and minute, so a single number after the date is refused;
        // seconds may be missing.
        if (colon == String::npos) return false;
        if (!TryStrToInt(timeText.substr(0, colon), hour) || hour > 23) return false;
        const String afterHour = timeText.substr(colon + 1);
        String minuteText = afterHour;
        if (const std::size_t colon2 = afterHour.find(timeSeparator); colon2 != String::npos) {
            minuteText = afterHour.substr(0, colon2);
            if (!TryStrToInt(afterHour.substr(colon2 + 1), second_) || second_ > 60) return false;
        }
        if (!TryStrToInt(minuteText, minute) || minute > 59) return false;
    }
    // The casts to Word below would wrap silently: the year 67560 would turn into 67560 - 65536 =
    // 2024 and pass as a date. Negative numbers, which the upper limits let through, are stopped
    // here too.
    const auto fitsWord = [](Integer v) { return v >= 0 && v <= 0xFFFF; };
    if (!fitsWord(year) || !fitsWord(month) || !fitsWord(day) || !fitsWord(hour) || !fitsWord(minute) ||
        !fitsWord(second_))
        return false;
    return TryEncodeDateTime(Word(year), Word(month), Word(day), Word(hour), Word(minute), Word(second_), 0,
                             ADate);
}
