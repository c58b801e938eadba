#pragma once
// Integers a grid reads back from persisted settings (column-state strings,
// INI files of sizes and print settings, visual-properties files), checked
// against their bounds. A value that is no integer or lies out of its bounds
// is damage: a reader refuses it, the whole file with it, before it applies
// anything.

#include "grid/PersistedQuoting.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/Types.h"

#include <string_view>

namespace persisted {

struct TBounds {
    Integer Min, Max;
};

// A font's size in points; a negative one is a height in pixels.
constexpr TBounds FontSize{-1638, 1638};

// `Text` as any integer (decimal or "$" hexadecimal); raises EConvertError
// quoting it short otherwise.
inline Integer AnyInteger(std::u16string_view Text) {
    Integer Value = 0;
    if (!TryStrToInt(Text, Value))
        throw EConvertError(u"'" + Quoted(Text) + u"' is not a valid integer value");
    return Value;
}

// `Text` as an integer within `Range`; raises EConvertError naming `What`
// otherwise.
inline Integer BoundedInteger(std::u16string_view Text, TBounds Range, const String& What) {
    const Integer Value = AnyInteger(Text);
    if (Value < Range.Min || Value > Range.Max)
        throw EConvertError(u"'" + Quoted(Text) + u"' is not a valid " + What + u": it must lie between " +
                            IntToStr(Range.Min) + u" and " + IntToStr(Range.Max));
    return Value;
}

} // namespace persisted
