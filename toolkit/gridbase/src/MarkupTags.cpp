// Tags and attributes of the cell markup.

#include "gridbase/MarkupTags.h"

#include "gridbase/MarkupColors.h"
#include "kel/RarEvads.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"

namespace {

// Returns 0 past the end of the text, so the tag switches below can look at index 2 or 3 of a
// short tag without checking its length: 0 matches no case label or letter test. Only a to z are
// folded; other characters come back unchanged.
Char UpperAt(std::u16string_view text, std::size_t index) {
    if (index >= text.size()) return 0;
    const Char ch = text[index];
    return ch >= u'a' && ch <= u'z' ? Char(ch - u'a' + u'A') : ch;
}

// Folds only the text, so the prefix must be given in upper case; a lower case letter in it would
// never match.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (UpperAt(text, i) != prefix[i]) return false;
    return true;
}

// 0-based index of AName in the text ignoring ASCII case, or npos.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view name) {
    const Integer position = TRarEvads::IPos(String(name), String(text));
    return position == 0 ? std::u16string_view::npos : std::size_t(position - 1);
}

} // namespace

// Decides by the one or two characters after the first, which is skipped unchecked, so ATag must
// start at its '<'. The remaining letters are mostly ignored: any tag starting with F gives FONT.
TMarkupTag MarkupOpeningTag(std::u16string_view ATag, TMarkupDialect ADialect) {
    const Char second = UpperAt(ATag, 2);
    switch (UpperAt(ATag, 1)) {
    case u'A':
        return TMarkupTag::A;
    case u'B':
        switch (second) {
        case u'>':
            return TMarkupTag::B;
        case u'R':
            return TMarkupTag::BR;
        case u'L':
            return TMarkupTag::BLINK;
        case u'O':
            return TMarkupTag::BODY;
        default:
            return TMarkupTag::None;
        }
    case u'C':
        return ADialect == TMarkupDialect::Grid ? TMarkupTag::CONTROL : TMarkupTag::None;
    case u'E':
        return TMarkupTag::E;
    case u'F':
        return TMarkupTag::FONT;
    case u'H':
        if (second == u'I') return TMarkupTag::HI;
        if (second == u'R') return TMarkupTag::HR;
        return TMarkupTag::None;
    case u'I':
        if (second == u'>') return TMarkupTag::I;
        if (second == u'N') return TMarkupTag::IND;
        if (second == u'M') return TMarkupTag::IMG;
        return TMarkupTag::None;
    case u'J':
        return TMarkupTag::J;
    case u'L':
        return TMarkupTag::LI;
    case u'O':
        if (second == u'L') return TMarkupTag::OL;
        // OFS exists only in the StaticText dialect, just as CONTROL above needs Grid; in the
        // other dialect the same text gives None.
        if (second == u'F' && ADialect == TMarkupDialect::StaticText) return TMarkupTag::OFS;
        return TMarkupTag::None;
    case u'P':
        return TMarkupTag::P;
    case u'R':
        return TMarkupTag::R;
    case u'S':
        if (second == u'>') return TMarkupTag::S;
        if (second == u'T') return TMarkupTag::STRIKE;
        if (second == u'P') return TMarkupTag::SPAN;
        if (second == u'H') return TMarkupTag::SHAD;
        // SUB and SUP share their second letter, so the tag is compared up to and including its
        // '>'. A form such as "<SUB >" therefore gives None.
        if (StartsWithNoCase(ATag, u"<SUB>")) return TMarkupTag::SUB;
        if (StartsWithNoCase(ATag, u"<SUP>")) return TMarkupTag::SUP;
        return TMarkupTag::None;
    case u'U':
        return second == u'>' ? TMarkupTag::U : TMarkupTag::UL;
    case u'Z':
        return TMarkupTag::Z;
    default:
        return TMarkupTag::None;
    }
}

// The slash shifts everything by one against MarkupOpeningTag: the deciding letter is at index 2
// and the one after it at index 3.
TMarkupTag MarkupClosingTag(std::u16string_view ATag, Integer AListDepth) {
    if (UpperAt(ATag, 1) != u'/') return TMarkupTag::None;
    const Char second = UpperAt(ATag, 3);
    switch (UpperAt(ATag, 2)) {
    case u'A':
        return TMarkupTag::A;
    case u'B':
        return second == u'>' ? TMarkupTag::B : TMarkupTag::BODY;
    case u'E':
        return TMarkupTag::E;
    case u'F':
        return TMarkupTag::FONT;
    case u'H':
        return TMarkupTag::HI;
    case u'I':
        return TMarkupTag::I;
    case u'L':
        return TMarkupTag::LI;
    case u'O':
        return second == u'>' ? TMarkupTag::None : TMarkupTag::OL;
    case u'P':
        return TMarkupTag::P;
    case u'R':
        return TMarkupTag::R;
    case u'S':
        switch (second) {
        case u'T':
            return TMarkupTag::STRIKE;
        // "</SUB>" and "</SUP>" both arrive here and give SUB, so the result does not tell which
        // of the two was closed.
        case u'U':
            return TMarkupTag::SUB;
        case u'P':
            return TMarkupTag::SPAN;
        case u'H':
            return TMarkupTag::SHAD;
        default:
            return TMarkupTag::S;
        }
    case u'U':
        // The list depth matters only when U is not directly followed by '>': "</UL>" gives UL at
        // depth 1 but U at depth 0.
        return second == u'>' || AListDepth <= 0 ? TMarkupTag::U : TMarkupTag::UL;
    case u'Z':
        return TMarkupTag::Z;
    default:
        return TMarkupTag::None;
    }
}

// Returns the index of the first '>' after AOpen, even one inside a quoted value. For "<B>" opened
// at 0 that is 2.
std::optional<std::size_t> MarkupTagEnd(std::u16string_view AText, std::size_t AOpen) {
    // The range test must come first, because the unsigned subtraction would wrap for an AOpen
    // beyond the end. At least three characters must remain, so a final "<>" is no tag.
    if (AOpen >= AText.size() || AText.size() - AOpen <= 2) return std::nullopt;
    const std::size_t close = AText.find(u'>', AOpen + 1);
    if (close == std::u16string_view::npos) return std::nullopt;
    return close;
}

// The result keeps its leading blank: <FONT SIZE="3"> gives SIZE="3" with a space before it. A tag
// without a blank gives an empty string.
String MarkupAttributeText(std::u16string_view ATag) {
    if (ATag.starts_with(u'<')) ATag.remove_prefix(1);
    if (ATag.ends_with(u'>')) ATag.remove_suffix(1);
    const std::size_t blank = ATag.find(u' ');
    return blank == std::u16string_view::npos ? String() : String(ATag.substr(blank));
}

// Nullopt means the name does not occur; an empty string means it occurs without a quoted value
// after it. In SIZE="3" the quotes are at 5 and 7, which leaves the one character between them.
std::optional<String> MarkupAttributeValue(std::u16string_view AAttributes, std::u16string_view AName) {
    const std::size_t at = FindNoCase(AAttributes, AName);
    if (at == std::u16string_view::npos) return std::nullopt;
    const std::size_t open = AAttributes.find(u'"', at + AName.size());
    if (open == std::u16string_view::npos) return String();
    const std::size_t close = AAttributes.find(u'"', open + 1);
    // Without a closing quote the value runs to the end of the attributes.
    const std::size_t end = close == std::u16string_view::npos ? AAttributes.size() : close;
    return String(AAttributes.substr(open + 1, end - open - 1));
}

bool MarkupTagUpperCasesValues(TMarkupTag ATag) {
    switch (ATag) {
    case TMarkupTag::BODY:
    case TMarkupTag::FONT:
    case TMarkupTag::IMG:
    case TMarkupTag::LI:
    case TMarkupTag::P:
    case TMarkupTag::SPAN:
        return true;
    default:
        return false;
    }
}

// Reads leading digits only: "12px" gives 12, while "" and "-5" give 0.
Integer MarkupNumber(std::u16string_view AValue) {
    Int64 value = 0;
    for (Char ch : AValue) {
        if (ch < u'0' || ch > u'9') break;
        // Limiting the value after each digit keeps the next multiplication from overflowing,
        // however long the run of digits is.
        value = std::min<Int64>(value * 10 + (ch - u'0'), MaxMarkupNumber);
    }
    return Integer(value);
}

// Unlike MarkupNumber, gives nullopt for text that is not a number as a whole, so callers can tell
// that from zero.
std::optional<Integer> MarkupStrictNumber(std::u16string_view AValue) {
    Int64 value = 0;
    if (!TryStrToInt64(AValue, value)) {
        // Digits beyond 64 bits are still a number, at the end of the range.
        const std::u16string_view digits = !AValue.empty() && AValue[0] == u'-' ? AValue.substr(1) : AValue;
        // Rejects a lone "-" and empty text too, which also makes reading AValue[0] below valid.
        if (digits.empty() || digits.find_first_not_of(u"0123456789") != std::u16string_view::npos)
            return std::nullopt;
        value = AValue[0] == u'-' ? -Int64(MaxMarkupNumber) : Int64(MaxMarkupNumber);
    }
    return Integer(std::clamp<Int64>(value, -Int64(MaxMarkupNumber), MaxMarkupNumber));
}

// AName is passed without its colon; the one character after it is skipped unchecked. For
// FONT-SIZE:12pt; the value starts at 9 + 1 = 10 and ends before the semicolon at 14, giving
// "12pt".
std::optional<String> MarkupStyleValue(std::u16string_view AAttributes, std::u16string_view AName) {
    const std::size_t at = FindNoCase(AAttributes, AName);
    if (at == std::u16string_view::npos) return std::nullopt;
    // The limit matters when the name ends the text: substr throws for a start beyond the size.
    const std::size_t start = std::min(at + AName.size() + 1, AAttributes.size());
    const std::size_t end = AAttributes.find_first_of(u";'\"", start);
    return String(AAttributes.substr(start, end == std::u16string_view::npos ? end : end - start));
}

std::optional<Integer> MarkupBodyFontSize(std::u16string_view AAttributes) {
    auto value = MarkupStyleValue(AAttributes, u"FONT-SIZE");
    if (!value) return std::nullopt;
    String size = Trim(*value);
    // The unit is optional and is cut only at the very end, hence the Trim before it; the second
    // Trim handles a blank before the unit, as in "12 pt".
    if (UpperCase(size).ends_with(u"PT")) size.resize(size.size() - 2);
    return std::min(MarkupNumber(Trim(size)), MaxMarkupFontSize);
}

// STYLE takes precedence: once it is present, SIZE is not consulted, even if the style holds no
// usable font size.
std::optional<Integer> MarkupFontSize(std::u16string_view AAttributes) {
    if (const auto style = MarkupAttributeValue(AAttributes, u"STYLE")) {
        const std::size_t at = FindNoCase(*style, u"FONT-SIZE:");
        if (at == std::u16string_view::npos) return std::nullopt;
        // 10 is the length of "FONT-SIZE:" and must change with that text.
        String rest = style->substr(at + 10);
        // Here PT is required, unlike in MarkupBodyFontSize; without it there is no size.
        const std::size_t unit = FindNoCase(rest, u"PT");
        if (unit == std::u16string_view::npos) return std::nullopt;
        return std::min(MarkupNumber(Trim(std::u16string_view(rest).substr(0, unit))), MaxMarkupFontSize);
    }
    const auto size = MarkupAttributeValue(AAttributes, u"SIZE");
    if (!size) return std::nullopt;
    static constexpr Integer Points[] = {8, 10, 12, 14, 16};
    const Integer number = MarkupNumber(*size);
    // Sizes 1 to 5 index the table, so 3 gives 12; other numbers are taken as they are up to the
    // maximum, so 7 stays 7.
    return number >= 1 && number <= 5 ? Points[number - 1] : std::min(number, MaxMarkupFontSize);
}

// Maps 1 to 5 onto the table, so 3 gives 4. Other sizes give nullopt instead of passing through as
// in MarkupFontSize.
std::optional<Integer> StaticMarkupFontSizeStep(Integer ASize) {
    static constexpr Integer Steps[] = {1, 2, 4, 6, 8};
    if (ASize < 1 || ASize > 5) return std::nullopt;
    return Steps[ASize - 1];
}

std::optional<TColor> MarkupSpanBackground(std::u16string_view AAttributes) {
    const auto style = MarkupAttributeValue(AAttributes, u"STYLE");
    if (!style) return std::nullopt;
    constexpr std::u16string_view Key = u"BACKGROUND-COLOR:";
    const std::size_t at = FindNoCase(*style, Key);
    // The length test precedes the index, so a style ending right after the colon is not read past
    // its end. The '#' must follow the colon directly, without a blank.
    if (at == std::u16string_view::npos || at + Key.size() >= style->size() ||
        (*style)[at + Key.size()] != u'#')
        return std::nullopt;
    // Seven characters are the '#' and six digits; substr passes on fewer if the style ends
    // earlier.
    return HexRGBToColor(style->substr(at + Key.size(), 7));
}

std::optional<TMarkupAlign> MarkupParagraphAlign(std::u16string_view AAttributes) {
    const auto value = MarkupAttributeValue(AAttributes, u"ALIGN");
    if (!value) return std::nullopt;
    std::optional<TMarkupAlign> align;
    // The tests run in order and later ones overwrite earlier ones, so a value naming several
    // gives Center before Left before Right. A value with none of the words gives nullopt.
    if (FindNoCase(*value, u"RIGHT") != std::u16string_view::npos) align = TMarkupAlign::Right;
    if (FindNoCase(*value, u"LEFT") != std::u16string_view::npos) align = TMarkupAlign::Left;
    if (FindNoCase(*value, u"CENTER") != std::u16string_view::npos) align = TMarkupAlign::Center;
    return align;
}

// The order of the tests matters: the known prefixes contain a colon themselves and must be
// recognised before the colon tests. "idx:3" gives ImageList with "3", the prefix removed.
std::optional<TMarkupPictureSource> MarkupPictureSource(const String& ASource) {
    struct TPrefix {
        std::u16string_view Text;
        TMarkupPictureKind Kind;
    };
    // The texts must stay in upper case for StartsWithNoCase.
    static constexpr TPrefix Prefixes[] = {{u"IDX:", TMarkupPictureKind::ImageList},
                                           {u"SSYS:", TMarkupPictureKind::SmallSystemIcon},
                                           {u"LSYS:", TMarkupPictureKind::LargeSystemIcon}};
    for (const TPrefix& prefix : Prefixes)
        if (StartsWithNoCase(ASource, prefix.Text))
            return TMarkupPictureSource{prefix.Kind, ASource.substr(prefix.Text.size())};
    if (ASource.find(u"://") != String::npos) return TMarkupPictureSource{TMarkupPictureKind::Cache, ASource};
    // A source without any colon is passed on whole as a Container name; one with a colon but
    // neither a known prefix nor "://" gives nullopt.
    if (ASource.find(u':') == String::npos)
        return TMarkupPictureSource{TMarkupPictureKind::Container, ASource};
    return std::nullopt;
}
