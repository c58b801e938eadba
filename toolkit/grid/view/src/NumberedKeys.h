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

namespace numbered_keys {

// The value of each key named Prefix and a column number (as IntToStr
// writes it; the prefix without regard to case), the first one where a
// name comes twice.
inline std::unordered_map<Integer, String> Read(const TCustomIniFile& Store, const String& Section,
                                                std::u16string_view Prefix) {
    std::unordered_map<Integer, String> Values;
    TStringList Lines;
    Store.ReadSectionValues(Section, Lines);
    const auto Lower = [](Char C) { return C >= u'A' && C <= u'Z' ? Char(C - u'A' + u'a') : C; };
    for (Integer i = 0; i < Lines.Count(); ++i) {
        const String Name = Lines.Names(i);
        if (Name.size() <= Prefix.size() || Name.size() > Prefix.size() + 10) continue;
        bool Matches = true;
        for (size_t k = 0; k < Prefix.size() && Matches; ++k)
            Matches = Lower(Name[k]) == Lower(Prefix[k]);
        const std::u16string_view Digits = std::u16string_view(Name).substr(Prefix.size());
        if (!Matches || (Digits.size() > 1 && Digits[0] == u'0')) continue;
        Int64 Number = 0;
        for (Char D : Digits) {
            if (D < u'0' || D > u'9') {
                Number = -1;
                break;
            }
            Number = Number * 10 + (D - u'0');
        }
        if (Number < 0 || Number > Int64(std::numeric_limits<Integer>::max())) continue;
        Values.emplace(Integer(Number), Lines.ValueFromIndex(i));
    }
    return Values;
}

} // namespace numbered_keys
