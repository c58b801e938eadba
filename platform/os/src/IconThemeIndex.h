#pragma once
// The index of a freedesktop icon theme (its index.theme): the themes it
// inherits and its icon folders with the sizes each serves.

#include "rtl/IniFile.h"

#include <vector>

namespace os::detail {

struct TIconFolder {
    enum class TKind { Fixed, Scalable, Threshold };
    String Name;
    TKind Kind = TKind::Threshold;
    Integer Size = 0, MinSize = 0, MaxSize = 0, Threshold = 2;

    // Whether the folder's icons are meant for `size` pixels.
    bool Matches(Integer size) const;
    // How many pixels `size` lies outside the sizes the folder serves.
    Integer Distance(Integer size) const;
};

struct TThemeIndex {
    std::vector<TIconFolder> Folders;
    std::vector<String> Inherits;
};

// The non-empty items of a list, blanks around them taken off.
std::vector<String> SplitList(const String& text, Char separator);

// The index as an INI reader holds it. Folders for other screen scales and
// folders without a size are left out.
TThemeIndex ParseThemeIndex(const TCustomIniFile& ini);

} // namespace os::detail
