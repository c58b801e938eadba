#pragma once
// The texts of a filter file (condition, prefix, suffix, friendly name) as
// INI values. The INI writer trims values of blanks, refuses line breaks and
// writes a new file in the ANSI code page, so a text holding any of these
// would be lost or changed. A file whose texts all survive as they are keeps
// them plain, as files have always been written; otherwise the file is marked
// escaped and every text in it is written with percent escapes of its UTF-8
// bytes, an ASCII form every INI reader and code page keeps.

#include "rtl/Types.h"

#include <vector>

namespace filterfile {

// The key in section FILTER that marks a file whose texts are escaped.
inline constexpr const char16_t* EscapedKey = u"ESCAPED";

// True when some text would not come back from an INI value unchanged.
bool NeedsEscapes(const std::vector<String>& Texts);

// Percent escapes for '%', control characters, a leading or trailing blank
// and every character outside ASCII.
String Escape(const String& Text);

// The text Escape was given. A '%' not followed by two hexadecimal digits
// stands for itself (a hand-edited file).
String Unescape(const String& Value);

} // namespace filterfile
