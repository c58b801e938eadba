#pragma once
// Texts a grid keeps in persisted settings (visual-properties files,
// print-settings INI files), bounded in length. A reader refuses a longer
// one as damage, the whole file with it, before anything is applied; a
// writer cuts a longer one to the bound, so that whatever a grid saves it
// loads back. Both measure a text the same way (UnitsOfFirst).

#include "grid/PersistedQuoting.h"
#include "rtl/Character.h"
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

// The code units the first `MaxLength` characters of `Text` take (all of
// it when it is no longer), a character outside the basic plane counting
// once (a lone surrogate counts once too).
inline size_t UnitsOfFirst(std::u16string_view Text, size_t MaxLength) {
    size_t Units = 0;
    for (size_t Characters = 0; Units < Text.size() && Characters < MaxLength; ++Characters)
        Units += CodePointAt(Text, Units).Units;
    return Units;
}

// `Text` when it is at most `MaxLength` characters long; raises
// EConvertError naming `What` otherwise.
inline String BoundedText(std::u16string_view Text, size_t MaxLength, const String& What) {
    if (UnitsOfFirst(Text, MaxLength) < Text.size())
        throw EConvertError(u"'" + Quoted(Text) + u"' is not a valid " + What + u": it must be at most " +
                            IntToStr(Integer(MaxLength)) + u" characters long");
    return String(Text);
}

// `Text` cut to at most `MaxLength` characters, as a writer keeps it. The
// cut falls between the characters a reader sees: a surrogate pair, a
// letter with its marks or an emoji sequence stays whole or goes whole.
inline String CutText(std::u16string_view Text, size_t MaxLength) {
    const size_t Fits = UnitsOfFirst(Text, MaxLength);
    if (Fits == Text.size()) return String(Text);
    size_t End = 0;
    for (const size_t CharacterEnd : CharacterEnds(Text, MaxLength)) {
        if (CharacterEnd > Fits) break;
        End = CharacterEnd;
    }
    return String(Text.substr(0, End));
}

// A font name read from a settings file under the key `What`, bounded by
// MaxFontName.
inline String BoundedFontName(std::u16string_view Text, const String& What) {
    return BoundedText(Text, MaxFontName, What);
}

// A font name as a settings file keeps it: cut to MaxFontName. Its line
// breaks are kept by the value's quoting (IniTextValue.h).
inline String KeptFontName(std::u16string_view Text) {
    return CutText(Text, MaxFontName);
}

} // namespace persisted
