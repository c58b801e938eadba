// Number sections of spreadsheet formats, read as one picture: every digit
// placeholder of the section takes its share of one number, so literals may
// stand between digit runs ("(###) ###-####"), the sign goes before leading
// literals, trailing commas scale by thousands, "?/?" writes fractions and
// "E+" an exponent.

#include "XLSNumberPicture.h"

#include "rtl/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace detail {
namespace {

enum class TTokenKind { Literal, Digit, Point, Comma, Percent, Slash, Exponent };

struct TToken {
    TTokenKind Kind;
    Char Ch = 0;  // the placeholder ("0", "#", "?"), the character read, or an exponent's sign code
    String Text;  // a literal's text
};

Char Upper(Char c) {
    return c >= u'a' && c <= u'z' ? Char(c - 32) : c;
}

bool IsDateLetter(Char c) {
    return std::u16string_view(u"ACDHMNPQSTWY").find(Upper(c)) != std::u16string_view::npos;
}

bool IsLiteral(Char c) {
    return std::u16string_view(u" !$&'()<=>^{}~\u00B4-+:").find(c) != std::u16string_view::npos;
}

std::optional<std::vector<TToken>> Tokenize(std::u16string_view section) {
    std::vector<TToken> tokens;
    auto literal = [&](String text) { tokens.push_back({TTokenKind::Literal, 0, std::move(text)}); };
    bool hasDigit = false, hasPoint = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const Char c = section[i];
        switch (c) {
        case u'"': {
            const std::size_t close = section.find(u'"', i + 1);
            const std::size_t end = close == section.npos ? section.size() : close;
            literal(String(section.substr(i + 1, end - i - 1)));
            i = end;
            continue;
        }
        case u'\\':
            if (i + 1 < section.size()) literal(String(1, section[++i]));
            continue;
        case u'*':
            // A fill character repeats to the column's width, which a text
            // has not: nothing is written.
            ++i;
            continue;
        case u'_':
            literal(u" ");
            ++i;
            continue;
        case u'[': {
            const std::size_t close = section.find(u']', i);
            if (close == section.npos) return std::nullopt;
            const std::u16string_view inside = section.substr(i + 1, close - i - 1);
            if (IsElapsedBracket(inside)) return std::nullopt;
            if (inside.starts_with(u"$")) literal(String(inside.substr(1, inside.find(u'-') - 1)));
            i = close;
            continue;
        }
        case u'0':
        case u'#':
        case u'?':
            tokens.push_back({TTokenKind::Digit, c, {}});
            hasDigit = true;
            continue;
        case u'.':
            if (hasPoint) {
                literal(u".");
            } else {
                tokens.push_back({TTokenKind::Point, c, {}});
                hasPoint = true;
            }
            continue;
        case u',':
            tokens.push_back({TTokenKind::Comma, c, {}});
            continue;
        case u'%':
            tokens.push_back({TTokenKind::Percent, c, {}});
            continue;
        case u'/':
            tokens.push_back({TTokenKind::Slash, c, {}});
            continue;
        default:
            break;
        }
        if (c >= u'1' && c <= u'9') {
            tokens.push_back({TTokenKind::Literal, c, String(1, c)});
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-') && hasDigit) {
            tokens.push_back({TTokenKind::Exponent, section[i + 1], String(1, c)});
            ++i;
        } else if (IsLiteral(c)) {
            literal(String(1, c));
        } else {
            return std::nullopt; // letters, "@": the piecewise rendering decides
        }
    }
    if (!hasDigit) return std::nullopt;
    return tokens;
}

// The decimal digits of a ≥ 0 rounded half away from zero to `decimals`
// places: the integer digits ("0" for none) and exactly `decimals` more.
struct TDigits {
    std::string Integer;
    std::string Fraction;
};

// The shortest scientific form that reads back as a finite a: its mantissa
// ("1.25") and its power of ten.
struct TScientific {
    std::string Mantissa;
    int Exponent = 0;
};

TScientific ShortestScientific(double a) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    const std::size_t at = text.find('e');
    TScientific form{text.substr(0, at)};
    std::from_chars(text.data() + at + 1 + (text[at + 1] == '+'), text.data() + text.size(), form.Exponent);
    return form;
}

// The shortest digits that read back as a, placed by their exponent (so
// 1e300 is a one and 300 zeros, not the binary value's long tail).
TDigits DecimalDigits(double a, std::size_t decimals) {
    const TScientific form = ShortestScientific(a);
    std::string mantissa = form.Mantissa;
    std::erase(mantissa, '.');
    const int exponent = form.Exponent;
    TDigits digits;
    if (exponent >= 0) {
        const std::size_t integerDigits = std::size_t(exponent) + 1;
        if (mantissa.size() < integerDigits) mantissa.resize(integerDigits, '0');
        digits.Integer = mantissa.substr(0, integerDigits);
        digits.Fraction = mantissa.substr(integerDigits);
    } else {
        digits.Integer = "0";
        digits.Fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    }
    const bool roundUp = digits.Fraction.size() > decimals && digits.Fraction[decimals] >= '5';
    digits.Fraction.resize(decimals, '0');
    if (roundUp) {
        std::string all = digits.Integer + digits.Fraction;
        std::size_t k = all.size();
        while (k > 0 && all[k - 1] == '9')
            all[--k] = '0';
        if (k == 0)
            all.insert(all.begin(), '1');
        else
            ++all[k - 1];
        digits.Integer = all.substr(0, all.size() - decimals);
        digits.Fraction = all.substr(all.size() - decimals);
    }
    return digits;
}

bool AllZero(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

// Writes whole-number digits into a run of placeholders, right-aligned:
// the first placeholder takes every digit left over, a placeholder without
// a digit writes "0" for "0", a blank for "?" when `blankPad`, else nothing.
// With `group` a thousands separator follows every third digit from the right.
class TDigitWriter {
public:
    TDigitWriter(std::string digits, std::size_t placeholders, bool blankPad, bool group)
        : FDigits(std::move(digits)), FPlaceholders(placeholders), FBlankPad(blankPad), FGroup(group) {
        if (AllZero(FDigits)) FDigits.clear();
    }

    // The text of the placeholder `index` (0-based from the left) of kind `ch`.
    String Write(std::size_t index, Char ch, std::size_t digitsToTheRight) {
        const std::size_t fromRight = FPlaceholders - 1 - index;
        std::string own;
        if (fromRight < FDigits.size()) {
            const std::size_t end = FDigits.size() - fromRight;
            own = index == 0 ? FDigits.substr(0, end) : FDigits.substr(end - 1, 1);
        }
        String text;
        if (own.empty()) {
            if (ch == u'0') own = "0";
            else if (ch == u'?' && FBlankPad) return u" ";
            else return text;
        }
        std::size_t k = own.size() + digitsToTheRight;
        for (const char digit : own) {
            text += Char(digit);
            --k;
            if (FGroup && k > 0 && k % 3 == 0) text += FormatSettings.ThousandSeparator;
        }
        return text;
    }

    // How many digits the placeholder `index` of kind `ch` writes.
    std::size_t DigitsAt(std::size_t index, Char ch) const {
        const std::size_t fromRight = FPlaceholders - 1 - index;
        if (fromRight < FDigits.size()) return index == 0 ? FDigits.size() - fromRight : 1;
        return ch == u'0' ? 1 : 0;
    }

private:
    std::string FDigits;
    std::size_t FPlaceholders;
    bool FBlankPad;
    bool FGroup;
};

// The placeholders of one run, left to right, with their writer.
struct TRun {
    std::vector<std::size_t> Tokens; // token indexes of the placeholders
    std::vector<Char> Kinds;
};

void WriteRun(const TRun& run, const std::string& digits, bool blankPad, bool group, std::vector<String>& out) {
    TDigitWriter writer(digits, run.Kinds.size(), blankPad, group);
    // Walked from the right, so that each placeholder knows the digits
    // written after it without counting them again.
    std::size_t toTheRight = 0;
    for (std::size_t k = run.Kinds.size(); k-- > 0;) {
        out[run.Tokens[k]] = writer.Write(k, run.Kinds[k], toTheRight);
        toTheRight += writer.DigitsAt(k, run.Kinds[k]);
    }
}

String Join(const std::vector<TToken>& tokens, const std::vector<String>& out, bool negative) {
    String text;
    if (negative) text += u'-';
    for (std::size_t i = 0; i < tokens.size(); ++i)
        text += tokens[i].Kind == TTokenKind::Literal ? tokens[i].Text : out[i];
    return text;
}

std::string ToDigits(unsigned long long value) {
    return std::to_string(value);
}

// A fraction "# ?/?": the slash with placeholders right before it and
// placeholders or a fixed denominator right after it.
std::optional<String> RenderFraction(std::vector<TToken> tokens, std::size_t slash, double x, bool absolute,
                                     std::u16string_view section) {
    TRun whole, numerator, denominator;
    std::size_t first = slash;
    while (first > 0 && tokens[first - 1].Kind == TTokenKind::Digit)
        --first;
    for (std::size_t k = first; k < slash; ++k) {
        numerator.Tokens.push_back(k);
        numerator.Kinds.push_back(tokens[k].Ch);
    }
    std::string fixedDenominator;
    std::size_t last = slash + 1;
    for (; last < tokens.size(); ++last) {
        const TToken& token = tokens[last];
        const bool literalDigit = token.Kind == TTokenKind::Literal && token.Ch >= u'1' && token.Ch <= u'9';
        if (literalDigit || (!fixedDenominator.empty() && token.Kind == TTokenKind::Digit && token.Ch == u'0')) {
            fixedDenominator += char(token.Ch);
            tokens[last] = {TTokenKind::Literal, token.Ch, String(1, token.Ch)};
        } else if (fixedDenominator.empty() && token.Kind == TTokenKind::Digit) {
            denominator.Tokens.push_back(last);
            denominator.Kinds.push_back(token.Ch);
        } else {
            break;
        }
    }
    for (std::size_t k = 0; k < first; ++k) {
        if (tokens[k].Kind != TTokenKind::Digit) continue;
        whole.Tokens.push_back(k);
        whole.Kinds.push_back(tokens[k].Ch);
    }
    for (std::size_t k = last; k < tokens.size(); ++k)
        if (tokens[k].Kind == TTokenKind::Digit) return std::nullopt; // digits after the fraction

    double a = std::fabs(x);
    for (const TToken& token : tokens)
        if (token.Kind == TTokenKind::Percent) a *= 100;
    if (!std::isfinite(a) || a >= 1e15) return UnshowableValue(section);
    double integer = whole.Kinds.empty() ? 0 : std::floor(a);
    const double part = a - integer;
    unsigned long long num = 0, den = 1;
    if (!fixedDenominator.empty()) {
        // A denominator beyond 15 digits cannot be counted in a double.
        if (fixedDenominator.size() > 15) return UnshowableValue(section);
        den = std::stoull(fixedDenominator);
        num = static_cast<unsigned long long>(std::llround(part * double(den)));
    } else {
        const std::size_t width = std::min<std::size_t>(denominator.Kinds.size(), 4);
        unsigned long long maxDen = 1;
        for (std::size_t k = 0; k < width; ++k)
            maxDen *= 10;
        double best = 2;
        for (unsigned long long d = 1; d < maxDen; ++d) {
            const double n = std::round(part * double(d));
            const double error = std::fabs(part - n / double(d));
            if (error < best - 1e-12) {
                best = error;
                num = static_cast<unsigned long long>(n);
                den = d;
            }
        }
    }
    if (!whole.Kinds.empty() && num >= den && den > 0) {
        integer += double(num / den);
        num %= den;
    }
    const bool negative = x < 0 && !absolute && (integer != 0 || num != 0);
    std::vector<String> out(tokens.size());
    WriteRun(whole, ToDigits(static_cast<unsigned long long>(integer)), true, false, out);
    if (num == 0 && !whole.Kinds.empty()) {
        // No fraction to show: the whole number, and blanks where the fraction goes.
        if (integer == 0 && out[whole.Tokens.back()].empty()) out[whole.Tokens.back()] = u"0";
        for (std::size_t k = first; k < last; ++k) {
            const std::size_t width = tokens[k].Kind == TTokenKind::Literal ? tokens[k].Text.size() : 1;
            tokens[k] = {TTokenKind::Literal, 0, String(width, u' ')};
        }
        return Join(tokens, out, negative);
    }
    WriteRun(numerator, ToDigits(num), true, false, out);
    if (fixedDenominator.empty()) {
        // The denominator stands left-aligned: "?" blanks go after its digits.
        const std::string digits = ToDigits(den);
        for (std::size_t k = 0; k < denominator.Kinds.size(); ++k) {
            String& text = out[denominator.Tokens[k]];
            if (k == 0) text = String(digits.begin(), digits.end());
            if (k > 0 && k < digits.size()) text.clear();
            if (k >= std::max<std::size_t>(digits.size(), 1))
                text = denominator.Kinds[k] == u'?' ? u" " : denominator.Kinds[k] == u'0' ? u"0" : u"";
        }
    }
    out[slash] = u"/";
    return Join(tokens, out, negative);
}

double ScaledByPowerOfTen(double a, int e);

// A picture without fraction or exponent: integer and decimal runs, grouping,
// scaling, percent and literals.
String RenderPicture(std::vector<TToken> tokens, double x, bool absolute, std::u16string_view section) {
    // Placeholders before the decimal point are the integer part.
    TRun integer, decimals;
    bool afterPoint = false, group = false;
    double a = std::fabs(x);
    int powerOfTen = 0; // percent and scaling move the decimal point, without binary noise
    std::vector<String> out(tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        TToken& token = tokens[k];
        switch (token.Kind) {
        case TTokenKind::Digit:
            (afterPoint ? decimals : integer).Tokens.push_back(k);
            (afterPoint ? decimals : integer).Kinds.push_back(token.Ch);
            break;
        case TTokenKind::Point:
            afterPoint = true;
            out[k] = String(1, FormatSettings.DecimalSeparator);
            break;
        case TTokenKind::Percent:
            powerOfTen += 2;
            out[k] = u"%";
            break;
        case TTokenKind::Slash:
            out[k] = u"/";
            break;
        case TTokenKind::Comma: {
            // Between integer placeholders: grouping; right after the last
            // placeholder of a run: one thousand less per comma.
            std::size_t next = k;
            while (next < tokens.size() && tokens[next].Kind == TTokenKind::Comma)
                ++next;
            const bool afterDigit = k > 0 && tokens[k - 1].Kind == TTokenKind::Digit;
            const bool beforeDigit = next < tokens.size() && tokens[next].Kind == TTokenKind::Digit;
            if (afterDigit && beforeDigit && !afterPoint) {
                group = true;
            } else if (k > 0 && (tokens[k - 1].Kind == TTokenKind::Digit ||
                                 tokens[k - 1].Kind == TTokenKind::Comma) &&
                       !beforeDigit) {
                powerOfTen -= 3;
            } else {
                out[k] = u",";
            }
            break;
        }
        case TTokenKind::Literal:
        case TTokenKind::Exponent:
            break;
        }
    }
    if (powerOfTen != 0 && a != 0) a = ScaledByPowerOfTen(a, -powerOfTen);
    // "%" can carry a finite value past the double range.
    if (!std::isfinite(a)) return UnshowableValue(section);
    // Past the digits a double can hold, decimal places are zeros: they are
    // computed only that far, and later placeholders read no digit.
    const TDigits digits = DecimalDigits(a, std::min<std::size_t>(decimals.Kinds.size(), 300));
    auto decimalDigit = [&](std::size_t k) { return k < digits.Fraction.size() ? digits.Fraction[k] : '0'; };
    const bool negative = x < 0 && !absolute && !(AllZero(digits.Integer) && AllZero(digits.Fraction));
    WriteRun(integer, digits.Integer, true, group, out);
    if (integer.Kinds.empty() && !AllZero(digits.Integer)) {
        // No integer placeholders: the whole number stands before the point.
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (tokens[k].Kind == TTokenKind::Point)
                out[k] = String(digits.Integer.begin(), digits.Integer.end()) + out[k];
    }
    // Decimal places: digits up to the last significant one or the last "0".
    std::size_t shown = 0;
    for (std::size_t k = 0; k < decimals.Kinds.size(); ++k)
        if (decimalDigit(k) != '0' || decimals.Kinds[k] == u'0') shown = k + 1;
    for (std::size_t k = 0; k < shown; ++k)
        out[decimals.Tokens[k]] = String(1, Char(decimalDigit(k)));
    // An unused "?" keeps its place with a blank, so that points line up.
    for (std::size_t k = shown; k < decimals.Kinds.size(); ++k)
        if (decimals.Kinds[k] == u'?') out[decimals.Tokens[k]] = u" ";
    return Join(tokens, out, negative);
}

// a / 10^e as the double nearest to a's shortest decimal digits moved by e
// places; infinite when that is beyond a double, zero below one. Dividing by a power of ten
// adds binary noise that the wide pictures of an exponent format would show
// (1e-300 / 1e-333 is not 1e33 in doubles), and 10^e alone underflows to
// zero below 1e-308.
double ScaledByPowerOfTen(double a, int e) {
    const TScientific form = ShortestScientific(a);
    const std::string text = form.Mantissa + "e" + std::to_string(form.Exponent - e);
    double m = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), m);
    if (read.ec == std::errc::result_out_of_range)
        return form.Exponent - e > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return m;
}

// "0.00E+00", "##0.0E+0": the mantissa through the picture before the
// exponent code, the exponent through the placeholders after it. With n > 1
// integer placeholders the exponent is a multiple of n (engineering form).
String RenderExponent(const std::vector<TToken>& tokens, std::size_t exponent, double x, bool absolute,
                      std::u16string_view section) {
    std::vector<TToken> mantissa(tokens.begin(), tokens.begin() + std::ptrdiff_t(exponent));
    std::vector<TToken> power(tokens.begin() + std::ptrdiff_t(exponent) + 1, tokens.end());
    int integerPlaces = 0, decimalPlaces = 0;
    bool afterPoint = false;
    for (const TToken& token : mantissa) {
        if (token.Kind == TTokenKind::Point) afterPoint = true;
        if (token.Kind == TTokenKind::Digit) ++(afterPoint ? decimalPlaces : integerPlaces);
    }
    const int step = std::max(integerPlaces, 1);
    const double a = std::fabs(x);
    int e = 0;
    double m = 0;
    if (a > 0) {
        const int magnitude = int(std::floor(std::log10(a)));
        e = int(std::floor(double(magnitude) / step)) * step;
        m = ScaledByPowerOfTen(a, e);
        // A mantissa too large for a double (many integer places on a tiny
        // value) cannot be shown.
        if (!std::isfinite(m)) return UnshowableValue(section);
        // Rounding may carry the mantissa to the next power of the step.
        const TDigits digits = DecimalDigits(m, std::size_t(decimalPlaces));
        if (int(digits.Integer.size()) > step) {
            e += step;
            m = ScaledByPowerOfTen(a, e);
        }
    }
    if (!std::isfinite(m)) return UnshowableValue(section);
    String text = RenderPicture(mantissa, x < 0 ? -m : m, absolute, section);
    text += tokens[exponent].Text;
    if (e < 0)
        text += u'-';
    else if (tokens[exponent].Ch == u'+')
        text += u'+';
    TRun run;
    for (std::size_t k = 0; k < power.size(); ++k)
        if (power[k].Kind == TTokenKind::Digit) {
            run.Tokens.push_back(k);
            run.Kinds.push_back(power[k].Ch);
        }
    std::vector<String> out(power.size());
    WriteRun(run, std::to_string(std::abs(e)), true, false, out);
    // An exponent of zero still shows one digit.
    if (e == 0 && !run.Kinds.empty() && out[run.Tokens.back()].empty()) out[run.Tokens.back()] = u"0";
    return text + Join(power, out, false);
}

} // namespace

bool IsElapsedBracket(std::u16string_view inside) {
    if (inside.empty()) return false;
    const Char unit = Upper(inside[0]);
    if (unit != u'H' && unit != u'M' && unit != u'S') return false;
    for (const Char c : inside)
        if (Upper(c) != unit) return false;
    return true;
}

bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view prefix) {
    if (at + prefix.size() > text.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (Upper(text[at + k]) != Upper(prefix[k])) return false;
    return true;
}

bool HasDateCodes(std::u16string_view section) {
    bool found = false;
    ForEachSectionCode(section, 0, [&](const TSectionCode& code) {
        found = code.Kind == TSectionCode::TKind::Character && IsDateLetter(section[code.At]);
        return !found;
    });
    return found;
}

String UnshowableValue(std::u16string_view section) {
    return String(std::max<std::size_t>(section.size(), 2), u'#');
}

std::optional<String> RenderNumberPicture(std::u16string_view section, double x, bool absolute) {
    if (HasDateCodes(section)) return std::nullopt;
    auto tokens = Tokenize(section);
    if (!tokens) return std::nullopt;
    if (std::isnan(x) || std::isinf(x)) return UnshowableValue(section);

    for (std::size_t k = 1; k + 1 < tokens->size(); ++k)
        if ((*tokens)[k].Kind == TTokenKind::Slash && (*tokens)[k - 1].Kind == TTokenKind::Digit) {
            const TToken& next = (*tokens)[k + 1];
            if (next.Kind == TTokenKind::Digit || (next.Ch >= u'1' && next.Ch <= u'9'))
                return RenderFraction(*tokens, k, x, absolute, section);
        }

    for (std::size_t k = 0; k < tokens->size(); ++k)
        if ((*tokens)[k].Kind == TTokenKind::Exponent) return RenderExponent(*tokens, k, x, absolute, section);
    return RenderPicture(*tokens, x, absolute, section);
}

} // namespace detail
