#pragma once
// How a text a grid keeps in an INI file (print titles, page-number texts,
// date formats, font names) is written as a key's value so that it reads
// back exactly. An INI reader trims blanks (spaces and tabs) at both ends
// of a value, so a text with a blank at either end is written between
// double quotes, and so is one that starts with a double quote (which
// would otherwise read as quoted). Any other text is written as it is, as
// files have always held it: such files read as before. The reader takes
// off one pair of double quotes around a value.

#include "rtl/Types.h"

#include <string_view>

namespace persisted {

inline bool IsIniBlank(Char C) {
    return C == u' ' || C == u'\t';
}

// The value an INI file holds for `Text`.
inline String IniValueOfText(std::u16string_view Text) {
    const bool Quote =
        !Text.empty() && (IsIniBlank(Text.front()) || IsIniBlank(Text.back()) || Text.front() == u'"');
    return Quote ? u"\"" + String(Text) + u"\"" : String(Text);
}

// The text an INI value holds: the value without one pair of double quotes
// around it.
inline String TextOfIniValue(std::u16string_view Value) {
    if (Value.size() >= 2 && Value.front() == u'"' && Value.back() == u'"')
        return String(Value.substr(1, Value.size() - 2));
    return String(Value);
}

} // namespace persisted
