#pragma once
// The keys a grid writes once per column ("Col0", "Col1" ... or "Pos0" ...)
// read back in one pass over their section: a store looks up each key
// alone along the whole section, so reading a key per column one by one
// would take time in the square of the columns.

#include "rtl/IniFile.h"
#include "rtl/StringList.h"
#include "rtl/Types.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace numbered_keys {

// The number of a key named Prefix and a column number (as IntToStr writes
// it; the prefix without regard to case), or -1 for any other name.
inline Int64 KeyNumber(std::u16string_view Name, std::u16string_view Prefix) {
    const auto Lower = [](Char C) { return C >= u'A' && C <= u'Z' ? Char(C - u'A' + u'a') : C; };
    if (Name.size() <= Prefix.size() || Name.size() > Prefix.size() + 10) return -1;
    for (size_t k = 0; k < Prefix.size(); ++k)
        if (Lower(Name[k]) != Lower(Prefix[k])) return -1;
    const std::u16string_view Digits = Name.substr(Prefix.size());
    if (Digits.size() > 1 && Digits[0] == u'0') return -1;
    Int64 Number = 0;
    for (Char D : Digits) {
        if (D < u'0' || D > u'9') return -1;
        Number = Number * 10 + (D - u'0');
    }
    return Number > Int64(std::numeric_limits<Integer>::max()) ? -1 : Number;
}

// The value of each key named Prefix and a column number, the first one
// where a name comes twice.
inline std::unordered_map<Integer, String> Read(const TCustomIniFile& Store, const String& Section,
                                                std::u16string_view Prefix) {
    std::unordered_map<Integer, String> Values;
    TStringList Lines;
    Store.ReadSectionValues(Section, Lines);
    for (Integer i = 0; i < Lines.Count(); ++i) {
        // Each line is name=value; a name holds no "=".
        const std::u16string_view Line = Lines.Strings(i);
        const size_t Equals = Line.find(u'=');
        if (Equals == Line.npos) continue;
        const Int64 Number = KeyNumber(Line.substr(0, Equals), Prefix);
        if (Number >= 0) Values.emplace(Integer(Number), String(Line.substr(Equals + 1)));
    }
    return Values;
}

// Writes Values, the keys Prefix0 .. Prefix<n-1> in order, into the section
// and drops the keys of Prefix numbered n or more that a longer run written
// before left behind: a reader takes the whole run, and a key left over
// would make it read back another one. The section's other keys stay (the
// section is written anew, in one pass, only when such keys are there).
inline void WriteRun(TCustomIniFile& Store, const String& Section, std::u16string_view Prefix,
                     const std::vector<std::pair<String, Integer>>& Values) {
    TStringList Lines;
    Store.ReadSectionValues(Section, Lines);
    bool LeftOver = false;
    for (Integer i = 0; i < Lines.Count() && !LeftOver; ++i)
        LeftOver = KeyNumber(Lines.Names(i), Prefix) >= Int64(Values.size());
    if (LeftOver) {
        Store.EraseSection(Section);
        for (Integer i = 0; i < Lines.Count(); ++i)
            if (KeyNumber(Lines.Names(i), Prefix) < Int64(Values.size()))
                Store.WriteString(Section, Lines.Names(i), Lines.ValueFromIndex(i));
    }
    Store.WriteIntegers(Section, Values);
}

} // namespace numbered_keys
