// The filter matcher: expressions of terms, clauses and conditions.

#include "gridbase/FilterExpression.h"

#include "gridbase/RarEvad.h"
#include "kel/RarEvads.h"
#include "rtl/DateTime.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Comparison operands are cut to the length of the buffer they were
// always read into.
constexpr std::size_t MaxOperandLength = 255;

const String ExpressionOperators = u"(;^&|";

bool IsJoinOperator(Char ch) {
    return ch == u'&' || ch == u'|' || ch == u'^' || ch == u';';
}

// The character at a 0-based index; 0 past the end, as for a
// null-terminated text.
Char At(std::u16string_view text, std::size_t index) {
    return index < text.size() ? text[index] : Char(0);
}

bool HoldsUnquoted(std::u16string_view text, Char ch) {
    return FindUnquotedChar(String(text), ch) > 0;
}

// The operand after a comparison operator that ends before `start`
// (0-based). For ">" (looseBlanks) the operand ends at a blank, "&", "|" or
// ")" outside quotes, and one blank right after an operand character is
// stepped over; for "<" it ends at any blank and at "&", "|", ")" outside quotes.
String ReadOperand(std::u16string_view pattern, std::size_t start, bool looseBlanks) {
    std::size_t i = start;
    while (At(pattern, i) == u' ')
        ++i;
    String operand;
    bool inQuotes = false;
    for (Char c; (c = At(pattern, i)) != 0; ++i) {
        const bool ends =
            c == u' ' ? (looseBlanks ? !inQuotes : true) : !inQuotes && (c == u'&' || c == u'|' || c == u')');
        if (ends) break;
        if (c == u'"') inQuotes = !inQuotes;
        if (c != u'"' || !operand.empty()) operand += c;
        if (looseBlanks && !inQuotes && At(pattern, i + 1) == u' ') ++i;
    }
    if (!operand.empty() && operand.back() == u'"') operand.pop_back();
    if (operand.size() > MaxOperandLength) operand.resize(MaxOperandLength);
    return operand;
}

// A number in locale notation, unless the text reads as a date.
bool TryLocaleNumber(const String& text, double& number) {
    TDateTime date = 0;
    return !TryParseLocaleDateTime(text, date) &&
           TRarEvads::TryStrToFloatDot(LocaleToDotNumber(text.c_str()), number);
}

template <typename T>
int Order(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The order of value against operand, by the operand's kind: numbers,
// dates and times compare only with values of their own kind, texts
// ordinally by their first 255 characters. Nothing when the two cannot be
// compared (an empty value, or a value of another kind than the operand).
std::optional<int> CompareOperand(const String& value, const String& operand) {
    // The empty operand ("") stands for the empty text: equal to an empty
    // value, so that "<>" of it means "not empty".
    if (value.empty()) return operand.empty() ? std::optional<int>(0) : std::nullopt;
    double valueNumber = 0, operandNumber = 0;
    if (TryLocaleNumber(operand, operandNumber)) {
        if (!TryLocaleNumber(value, valueNumber)) return std::nullopt;
        return Order(valueNumber, operandNumber);
    }
    TDateTime valueDate = 0, operandDate = 0;
    if (TryParseLocaleDateTime(operand, operandDate)) {
        if (!TryParseLocaleDateTime(value, valueDate)) return std::nullopt;
        return Order(valueDate, operandDate);
    }
    if (TryStrToTime(operand, operandDate)) {
        if (!TryStrToTime(value, valueDate)) return std::nullopt;
        return Order(valueDate, operandDate);
    }
    return Order(CompareStr(std::u16string_view(value).substr(0, MaxOperandLength),
                            std::u16string_view(operand).substr(0, MaxOperandLength)),
                 0);
}

// The 1-based position of the first unquoted `op` of the pattern that is a
// comparison of its own (the ">" of "<>" belongs to the "<"); 0 when none.
std::size_t FindComparison(std::u16string_view pattern, Char op) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const Char c = pattern[i];
        if (c == u'"') inQuotes = !inQuotes;
        if (inQuotes || c != op) continue;
        if (op == u'>' && i > 0 && pattern[i - 1] == u'<') continue;
        return i + 1;
    }
    return 0;
}

// One comparison of the pattern: whether it holds an unquoted `op`, and
// the outcome of value op operand (or op= operand, or for "<>" not equal).
struct TComparison {
    bool Present = false;
    bool Result = true;
};

TComparison Compare(std::u16string_view pattern, std::u16string_view value, Char op) {
    TComparison comparison;
    std::size_t next = FindComparison(pattern, op);
    if (next == 0) return comparison;
    const bool notEqual = op == u'<' && At(pattern, next) == u'>';
    const bool orEqual = !notEqual && At(pattern, next) == u'=';
    if (notEqual || orEqual) ++next;
    const auto order = CompareOperand(String(value), ReadOperand(pattern, next, op == u'>'));
    comparison.Present = true;
    if (notEqual)
        comparison.Result = !order || *order != 0;
    else if (!order)
        comparison.Result = false;
    else
        comparison.Result = *order == 0 ? orEqual : (op == u'>' ? *order > 0 : *order < 0);
    return comparison;
}

// The matcher of one pattern against one value. A run of "*" matches the
// rest of the pattern (with all its phases) against every tail of the
// value; those answers depend only on where the rest and the tail start,
// so each is worked out once and kept: the work grows with the value's
// length times the pattern's, never with a power of it.
class TConditionMatcher {
public:
    TConditionMatcher(std::u16string_view pattern, std::u16string_view value)
        : FPattern(pattern), FValue(value) {}

    bool Matches() { return Match(0, 0); }

private:
    // The pattern from p against the value from v.
    bool Match(std::size_t p, std::size_t v) {
        const std::u16string_view pattern = FPattern.substr(p), value = FValue.substr(v);
        TComparison greater = Compare(pattern, value, u'>');
        TComparison less = Compare(pattern, value, u'<');
        const bool hasGreaterOperator = greater.Present, hasLessOperator = less.Present;
        // A negated pattern counts as a passed comparison when "&" or "^"
        // joins it with one.
        if (HoldsUnquoted(pattern, u'!')) {
            greater.Present = true;
            less.Present = true;
        }
        if (HoldsUnquoted(pattern, u'^') && (greater.Present || less.Present))
            return greater.Result || less.Result;
        if (HoldsUnquoted(pattern, u'&') && greater.Present && less.Present)
            return greater.Result && less.Result;
        if ((hasGreaterOperator && greater.Result) || (hasLessOperator && less.Result)) return true;
        return WildcardWalk(p, v);
    }

    // The wildcard walk of the pattern from p over the value from v.
    bool WildcardWalk(std::size_t p, std::size_t v) {
        const std::u16string_view pattern = FPattern.substr(p), value = FValue.substr(v);
        if (pattern.empty() && value.empty()) return true;
        const bool quotedPattern = At(pattern, 0) == u'"';
        bool negate = false, quote = false, match = true;
        std::size_t i = 0, j = 0;
        while (match && (i < pattern.size() || j < value.size())) {
            const Char c = At(pattern, i);
            if (c == u'!' && !quotedPattern) {
                negate = true;
                ++i;
                quote = false;
            } else if (c == u'"' && !quote) {
                ++i;
                quote = true;
            } else if (c == u'*') {
                while (At(pattern, i) == u'*')
                    ++i;
                // The rest of the pattern against the tails of the value.
                match = AnyTailMatches(p + i, v + j);
                break;
            } else if (c == u'?') {
                match = j < value.size();
                ++i, ++j;
                quote = false;
            } else {
                // Also a quote inside quotes, "!" in a quoted pattern and the end of the pattern.
                match = c == At(value, j);
                ++i, ++j;
                if (c != u'"') quote = false;
            }
        }
        return negate ? !match : match;
    }

    // Whether the pattern from p matches any tail of the value from v on.
    bool AnyTailMatches(std::size_t p, std::size_t v) {
        v = std::min(v, FValue.size());
        auto [entry, added] = FTails.try_emplace(p);
        TTails& tails = entry->second;
        if (added) {
            tails.Known.assign(FValue.size() + 2, false);
            tails.From = FValue.size() + 1; // the empty set of tails beyond the end
        }
        // Filled from the end of the value towards its start.
        while (tails.From > v) {
            const std::size_t t = tails.From - 1;
            tails.Known[t] = tails.Known[t + 1] || Match(p, t);
            tails.From = t;
        }
        return tails.Known[v];
    }

    struct TTails {
        std::vector<bool> Known; // [t]: some tail from t on matches
        std::size_t From = 0;    // the first t worked out
    };

    std::u16string_view FPattern, FValue;
    std::map<std::size_t, TTails> FTails;
};

bool Match(std::u16string_view pattern, std::u16string_view value) {
    return TConditionMatcher(pattern, value).Matches();
}

} // namespace

String StripUnquotedSpaces(const String& text) {
    return TRarEvads::StripLogicSpaces(text);
}

namespace {

// The 1-based position of the ")" at which as many ")" as "(" have been
// seen; 0 when none.
std::size_t ClosingParenthesis(std::u16string_view text) {
    std::size_t open = 0, close = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'(') ++open;
        if (text[i] == u')' && ++close == open) return i + 1;
    }
    return 0;
}

// The first of operators outside quotes and outside one level of
// parentheses, with its 1-based position; 0 when none.
Char FindOperator(std::u16string_view operators, std::u16string_view text, std::size_t& pos) {
    Integer quotes = 0, depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == u'"') ++quotes;
        if (c == u'(') ++depth;
        if (c == u')' && depth > 0) --depth;
        if (quotes % 2 == 0 && depth % 2 == 0 && operators.find(c) != operators.npos) {
            pos = i + 1;
            return c;
        }
    }
    return 0;
}

} // namespace

Integer MatchingParenPos(const String& text) {
    return Integer(ClosingParenthesis(text));
}

Char FindUnquotedOperator(const String& operators, const String& text, Integer& pos) {
    std::size_t at = 0;
    const Char op = FindOperator(operators, text, at);
    pos = op ? Integer(at) : -1;
    return op;
}

Integer FindUnquotedChar(const String& text, Char ch) {
    Integer pos = -1;
    TRarEvads::FirstChar(TRarEvadsCharSet{ch}, text, pos);
    return pos > 0 ? pos : 0;
}

bool MatchCondition(const Char* pattern, const Char* value) {
    return Match(pattern ? pattern : u"", value ? value : u"");
}

namespace {

// The clauses of the empty text: "" matches exactly the empty values and
// !"" exactly the others (in a pattern walk "" would stand for a quote).
// Answers whether the clause wants an empty value; none for other clauses.
std::optional<bool> EmptyTextClause(const String& clause) {
    if (clause == u"\"\"") return true;
    if (clause == u"!\"\"") return false;
    return std::nullopt;
}

} // namespace

bool MatchFilterClause(const String& clause, const String& value, bool caseSensitive) {
    if (const auto wantsEmpty = EmptyTextClause(clause)) return value.empty() == *wantsEmpty;
    if (caseSensitive) return MatchCondition(clause.c_str(), value.c_str());
    return MatchCondition(AnsiUpperCase(clause).c_str(), AnsiUpperCase(value).c_str());
}

namespace {

// A group "(...)" whose closing parenthesis is its last character.
bool IsWholeGroup(std::u16string_view term) {
    return !term.empty() && term.front() == u'(' && ClosingParenthesis(term) == term.size();
}

void Combine(bool& accumulator, bool result, Char pending) {
    switch (pending) {
    case 0:
        accumulator = result;
        break;
    case u'&':
        accumulator = accumulator && result;
        break;
    case u'(':
        break;
    default:
        accumulator = accumulator || result;
    }
}

} // namespace

// One term of a prepared expression: a group, or a clause (upper-cased
// already when case does not count), with the operator that joins it to
// the terms before it (0 for the first; "(" drops the term's answer).
struct TFilterExpression::TTerm {
    std::unique_ptr<TFilterExpression> Group;
    String Clause;
    Char Pending = 0;
    // No comparison, negation or quote: the clause is a pattern of plain
    // characters, "*" and "?" only.
    bool Plain = false;
    // A plain clause "*text*" with no other "*" or "?": the text, which
    // the value contains or not (empty for any other clause).
    String Contained;
    // The clause is "" (true: only an empty value matches) or !"" (false:
    // any other).
    std::optional<bool> WantsEmpty;
};

namespace {

bool IsPlainPattern(const String& clause) {
    return clause.find_first_of(u"\"!<>^&") == String::npos;
}

// The text of a plain pattern "*text*" that holds no other "*" or "?" (the
// value matches when it contains the text); empty for any other pattern.
String ContainedText(const String& pattern) {
    if (pattern.size() < 3 || pattern.front() != u'*' || pattern.back() != u'*') return String();
    const std::u16string_view inner = std::u16string_view(pattern).substr(1, pattern.size() - 2);
    if (inner.find_first_of(u"*?") != std::u16string_view::npos ||
        inner.find(u'\0') != std::u16string_view::npos)
        return String();
    return String(inner);
}

// Whether upper case changes the text: a lower-case letter, or a character
// past ASCII (left to the full case mapping).
bool ChangesInUpperCase(const String& text) {
    for (const Char c : text)
        if ((c >= u'a' && c <= u'z') || c >= 0x80) return true;
    return false;
}

// The text up to its first character 0, as the condition matcher reads it.
std::u16string_view UpToNull(const String& text) {
    return std::u16string_view(text.c_str());
}

// A plain pattern against a value, as the condition matcher walks it: "?"
// takes one character, a run of "*" any number; every other character
// matches itself. Backtracks only to the last "*", so the work stays
// within the value's length times the pattern's.
bool MatchPlainPattern(std::u16string_view pattern, std::u16string_view value) {
    std::size_t p = 0, v = 0, starP = std::u16string_view::npos, starV = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = ++p;
            starV = v;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == value[v])) {
            ++p, ++v;
        } else if (starP != std::u16string_view::npos) {
            p = starP;
            v = ++starV;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

namespace {

// Groups nested deeper than this are not read: the rest of the text at that
// depth is one clause, which matches no usual value. Reading a level costs
// a pass over the text, so the limit keeps any text's work linear and the
// stack short.
constexpr int MaxGroupDepth = 256;

} // namespace

TFilterExpression::TFilterExpression(const String& expression, bool caseSensitive)
    : TFilterExpression(std::u16string_view(expression), caseSensitive, 0) {}

TFilterExpression::TFilterExpression(std::u16string_view expression, bool caseSensitive, int depth)
    : FCaseSensitive(caseSensitive) {
    // The part not read yet. A group's text is a part of its outer text,
    // already stripped of its blanks; the terms are read from the front of
    // the part, which moves on without moving the text, so that a long row
    // of terms is read in one pass and a group copies nothing.
    std::u16string_view rest = expression;
    String stripped;
    const bool trimmed = !expression.empty() && expression.front() > u' ' && expression.back() > u' ';
    if (depth == 0 || !trimmed) {
        stripped = StripUnquotedSpaces(Trim(String(expression)));
        rest = stripped;
    }
    if (!rest.empty() && rest.front() == u'=') rest.remove_prefix(1);
    Char pending = 0;
    const auto addClause = [&](std::u16string_view clause) {
        TTerm term;
        term.Clause = caseSensitive || clause == u"\"\"" ? String(clause) : AnsiUpperCase(String(clause));
        term.Plain = IsPlainPattern(term.Clause);
        if (term.Plain) term.Contained = ContainedText(term.Clause);
        term.WantsEmpty = EmptyTextClause(term.Clause);
        term.Pending = pending;
        FTerms.push_back(std::move(term));
    };
    const auto addGroup = [&](std::u16string_view inner) {
        TTerm term;
        term.Group.reset(new TFilterExpression(inner, caseSensitive, depth + 1));
        term.Pending = pending;
        FTerms.push_back(std::move(term));
    };
    if (depth >= MaxGroupDepth) {
        addClause(rest);
        return;
    }
    std::size_t pos = 0;
    for (Char op; (op = FindOperator(ExpressionOperators, rest, pos)) != 0;) {
        if (rest.front() == u'(') {
            const std::size_t closing = ClosingParenthesis(rest);
            // A group that never closes cannot be consumed: the rest is one term.
            if (closing == 0) break;
            const std::u16string_view inner = rest.substr(1, closing - 2);
            rest.remove_prefix(closing);
            addGroup(inner);
            if (!rest.empty() && IsJoinOperator(rest.front())) {
                op = rest.front();
                rest.remove_prefix(1);
            }
        } else {
            addClause(rest.substr(0, pos - 1));
            rest.remove_prefix(pos);
        }
        pending = op;
    }
    if (IsWholeGroup(rest))
        addGroup(rest.substr(1, rest.size() - 2));
    else
        addClause(rest);
}

TFilterExpression::~TFilterExpression() = default;
TFilterExpression::TFilterExpression(TFilterExpression&&) noexcept = default;
TFilterExpression& TFilterExpression::operator=(TFilterExpression&&) noexcept = default;

bool TFilterExpression::Evaluate(const String& value, const String*& subject, String& upperValue) const {
    bool accumulator = false;
    for (const TTerm& term : FTerms) {
        bool result;
        if (term.Group) {
            result = term.Group->Evaluate(value, subject, upperValue);
        } else if (term.WantsEmpty) {
            result = value.empty() == *term.WantsEmpty;
        } else {
            if (!subject)
                subject = FCaseSensitive || !ChangesInUpperCase(value) ? &value
                                                                       : &(upperValue = AnsiUpperCase(value));
            if (!term.Contained.empty())
                result = UpToNull(*subject).find(term.Contained) != std::u16string_view::npos;
            else if (term.Plain)
                result = MatchPlainPattern(UpToNull(term.Clause), UpToNull(*subject));
            else
                result = MatchCondition(term.Clause.c_str(), subject->c_str());
        }
        Combine(accumulator, result, term.Pending);
    }
    return accumulator;
}

bool TFilterExpression::Matches(const String& value) const {
    // The value as the clauses read it: itself when case counts or upper
    // case would not change it, else its upper-case copy; made once, at
    // the first clause that reads it.
    const String* subject = nullptr;
    String upperValue;
    return Evaluate(value, subject, upperValue);
}

bool MatchFilterExpression(const String& expression, const String& value, bool caseSensitive) {
    return TFilterExpression(expression, caseSensitive).Matches(value);
}
