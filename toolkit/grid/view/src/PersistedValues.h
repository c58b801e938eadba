#pragma once
// Bounds of the sizes and counts a grid reads back from persisted settings
// (column-state strings, INI sizes, visual-properties files), and the
// conversions that check them. A value out of its bounds would make every
// later paint or sum of widths run away (a check box 100,000 px square, a
// column 2^31 px wide), so a reader refuses it before it applies anything.

#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/Types.h"
#include "vcl/Grids.h"

#include <string_view>

namespace persisted {

struct TBounds {
    Integer Min, Max;
};

// The widths the platform grid keeps: no sum of widths overflows.
constexpr TBounds ColumnWidth{0, TCustomGrid::MaxSize};
constexpr TBounds GlyphSize{0, 64};      // check boxes and radio buttons
constexpr TBounds FontSize{-1638, 1638}; // points; negative: pixel height
constexpr TBounds LineWidth{0, 64};      // grouping header and summary lines
constexpr TBounds Offset{-32767, 32767}; // the background picture's place
// A column's least or most width; zero or less sets no limit.
constexpr TBounds WidthLimit{-32767, 32767};
// A button's sides: the cell packs each into 16 bits.
constexpr TBounds ButtonSide{0, 32767};
// The rows a drop-down list shows at once.
constexpr TBounds ListRows{0, 32767};

// The columns a column-state string or a column stream may name.
constexpr Integer MaxColumns = 100000;
// The lines a column stream's lists (each column's combo items and filter)
// may hold together: far more than anyone picks from, few enough that
// reading them takes tens of megabytes at most.
constexpr Integer MaxListLines = 1000000;

// A bad value is quoted at most this long in a message.
constexpr size_t QuotedLength = 40;

// `Text` for a message: whole when short, else its start and "...".
inline String Quoted(std::u16string_view Text) {
    if (Text.size() <= QuotedLength) return String(Text);
    return String(Text.substr(0, QuotedLength)) + u"...";
}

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
