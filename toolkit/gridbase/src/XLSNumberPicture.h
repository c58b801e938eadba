#pragma once
// A number section of a spreadsheet format read as a whole: its digit
// placeholders share one number, with literals between them, thousands
// grouping, scaling by trailing commas, percent and fractions.

#include "rtl/Types.h"

#include <optional>
#include <string_view>

namespace detail {

// The text of x in the section, or nothing when the section is no plain
// number picture (it has date codes, an exponent, text placeholders or
// letters that no step knows); those sections are rendered piece by piece.
// `absolute` writes the value without its sign.
std::optional<String> RenderNumberPicture(std::u16string_view section, double x, bool absolute);

// Whether the section holds date or time codes outside quotes, brackets and
// escapes.
bool HasDateCodes(std::u16string_view section);

// One code of a section as every reader of it walks the section: quoted
// text, escaped characters, fill and blank-width characters are skipped; a
// bracket and the word "General" (any case) are one code each.
struct TSectionCode {
    enum class TKind { Character, Bracket, General };
    TKind Kind = TKind::Character;
    std::size_t At = 0;         // its first character
    std::size_t End = 0;        // just after it
    std::u16string_view Inside; // a bracket's content
};

bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view prefix);

// Calls visit(code) for each code of the section from `from` on, until
// visit returns false. The walk ends at an unclosed quote or bracket.
template <class F>
void ForEachSectionCode(std::u16string_view section, std::size_t from, F&& visit) {
    for (std::size_t i = from; i < section.size();) {
        TSectionCode code;
        code.At = i;
        const Char c = section[i];
        if (c == u'"') {
            const std::size_t close = section.find(u'"', i + 1);
            if (close == section.npos) return;
            i = close + 1;
            continue;
        }
        if (c == u'\\' || c == u'*' || c == u'_') {
            i += 2;
            continue;
        }
        if (c == u'[') {
            const std::size_t close = section.find(u']', i);
            if (close == section.npos) return;
            code.Kind = TSectionCode::TKind::Bracket;
            code.Inside = section.substr(i + 1, close - i - 1);
            code.End = close + 1;
        } else if (StartsWithNoCase(section, i, u"General")) {
            code.Kind = TSectionCode::TKind::General;
            code.End = i + 7;
        } else {
            code.End = i + 1;
        }
        if (!visit(code)) return;
        i = code.End;
    }
}

// "[h]", "[mm]", "[sss]" …: a bracket of elapsed hours, minutes or seconds.
bool IsElapsedBracket(std::u16string_view inside);

// A row of "#" as wide as the section: the text of a value that the
// section cannot show.
String UnshowableValue(std::u16string_view section);

} // namespace detail
