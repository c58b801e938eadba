#pragma once
// Texts a grid reads back from persisted settings (visual-properties files,
// print-settings INI files), bounded in length: a longer one is damage, and
// refuses the whole file before anything is applied.

#include "grid/PersistedQuoting.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/Types.h"

#include <cstddef>
#include <string_view>

namespace persisted {

// The longest font name a settings file may hold. Family names run to a few
// dozen characters (a Windows face name holds at most 31), and a font's
// name-table entry or file name rarely passes 255, so no real font's name is
// longer; a longer one is damage, which the font system would otherwise
// match against every face at a cost growing with its length.
constexpr size_t MaxFontName = 255;

// `Text` when it is at most `MaxLength` characters long, a character
// outside the basic plane counting once (a lone surrogate counts once too);
// raises EConvertError naming `What` otherwise.
inline String BoundedText(std::u16string_view Text, size_t MaxLength, const String& What) {
    size_t Characters = 0;
    for (size_t i = 0; i < Text.size() && Characters <= MaxLength; ++Characters)
        i += CodePointAt(Text, i).Units;
    if (Characters > MaxLength)
        throw EConvertError(u"'" + Quoted(Text) + u"' is not a valid " + What + u": it must be at most " +
                            IntToStr(Integer(MaxLength)) + u" characters long");
    return String(Text);
}

// A font name read from a settings file under the key `What`, bounded by
// MaxFontName.
inline String BoundedFontName(std::u16string_view Text, const String& What) {
    return BoundedText(Text, MaxFontName, What);
}

} // namespace persisted
