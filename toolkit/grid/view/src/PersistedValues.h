#pragma once
// Bounds of the sizes and counts a grid reads back from persisted settings
// (column-state strings, INI sizes, visual-properties files), and the
// conversions that check them. A value out of its bounds would make every
// later paint or sum of widths run away (a check box 100,000 px square, a
// column 2^31 px wide), so a reader refuses it before it applies anything.

#include "grid/GridError.h"
#include "grid/GridSettingsFile.h"
#include "grid/PersistedInteger.h"
#include "grid/PersistedQuoting.h"
#include "grid/PersistedText.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Types.h"
#include "vcl/Grids.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace persisted {

// The widths the platform grid keeps: no sum of widths overflows.
constexpr TBounds ColumnWidth{0, TCustomGrid::MaxSize};
constexpr TBounds GlyphSize{0, 64};      // check boxes and radio buttons
constexpr TBounds ByteValue{0, 255};     // a byte: a balloon's transparency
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

// The widths of a layout added up: a quarter of a billion pixels, some
// 100,000 screens side by side. Far under half the largest Integer, so a
// sum of every width with a line per column and a window's size never
// overflows.
constexpr Int64 MaxTotalWidth = 250000000;

// A visual-properties file is a few kilobytes; one past this is refused
// unread.
constexpr Int64 MaxSettingsFileBytes = 1024 * 1024;
// An INI file of column sizes and positions holds a line per column and key:
// for the most columns a grid may have some 1.6 MB a key, sizes and
// positions together near 5 MB. One past this is refused unread, so that a
// grid always reads back what it wrote.
constexpr Int64 MaxIniFileBytes = 8 * 1024 * 1024;

// `Text` as an integer written as the grid writes one: decimal digits,
// without leading zeros, "-" before a negative one. Raises EConvertError
// quoting it short otherwise (a space, a "+" or a "$" is no shape the grid
// writes, so a text holding one is damaged).
inline Integer DecimalInteger(std::u16string_view Text) {
    const std::u16string_view Digits = !Text.empty() && Text[0] == u'-' ? Text.substr(1) : Text;
    bool Plain = !Digits.empty() && (Digits[0] != u'0' || Digits.size() == 1) &&
                 std::all_of(Digits.begin(), Digits.end(), [](Char C) { return C >= u'0' && C <= u'9'; });
    if (Plain && Digits.size() < Text.size() && Digits == u"0") Plain = false; // "-0"
    Integer Value = 0;
    if (!Plain || !TryStrToInt(Text, Value))
        throw EConvertError(u"'" + Quoted(Text) + u"' is not a valid integer value");
    return Value;
}

// The class library's list-index error for Index, which a saved order that
// names fewer places than columns, or a place past them, raises.
inline EListError ListIndexError(Integer Index) {
    return EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

// Raises unless Order, which gives the column at each position by its
// initial place, names each of N columns exactly once: a list-index error
// for a missing entry or a place outside the columns, EKelGridError for a
// place named twice.
inline void CheckOrder(const std::vector<Integer>& Order, Integer N) {
    if (Integer(Order.size()) < N) throw ListIndexError(Integer(Order.size()));
    if (Integer(Order.size()) > N)
        throw EKelGridError(u"The column order names " + IntToStr(Integer(Order.size())) + u" places for " +
                            IntToStr(N) + u" columns");
    std::vector<bool> Named(size_t(N), false);
    for (Integer Place : Order) {
        if (Place < 0 || Place >= N) throw ListIndexError(Place);
        if (Named[size_t(Place)])
            throw EKelGridError(u"The column order names the column of place " + IntToStr(Place) + u" twice");
        Named[size_t(Place)] = true;
    }
}

// How a store's numbered position keys tell that no order was saved: the
// string grid's "Pos" keys by a missing "Pos0"; the column grid's "CP" keys
// by any key of a column missing, unreadable or -1.
enum class TNoSavedOrder { FirstKeyMissing, AnyKeyMissing };

// The column order a store holds under the keys Prefix0 .. Prefix<N-1>
// (Stored: each numbered key's value), checked whole; empty when the keys
// tell no order was saved (see TNoSavedOrder). Keys past the last column
// are not read. Otherwise an order that misses a key, holds a value that is
// no integer or no column place, or names one twice is refused: a saved
// order is applied whole or not at all.
inline std::vector<Integer> StoredOrder(const std::unordered_map<Integer, String>& Stored, Integer N,
                                        TNoSavedOrder NoOrder) {
    if (!Stored.count(0)) return {};
    std::vector<Integer> Order;
    for (Integer k = 0; k < N; ++k) {
        const auto Found = Stored.find(k);
        if (NoOrder == TNoSavedOrder::AnyKeyMissing) {
            Integer Value = -1;
            if (Found == Stored.end() || !TryStrToInt(Found->second, Value) || Value == -1) return {};
            Order.push_back(Value);
        } else if (Found != Stored.end()) {
            Order.push_back(AnyInteger(Found->second));
        }
    }
    CheckOrder(Order, N);
    return Order;
}

// One column of a layout a reader is about to apply, in the order it will
// show: its width and whether it is shown.
struct TLaidColumn {
    Integer Width;
    bool Visible;
};

// Raises EKelGridError when a layout's widths, added up (Total), pass
// MaxTotalWidth. The readers of a layout refuse such a one, and so every
// writer refuses to write it, before anything is written: a layout saved
// is one that loads.
inline void CheckTotalWidth(Int64 Total) {
    if (Total > MaxTotalWidth)
        throw EKelGridError(u"The column widths add up to " + IntToStr(Total) + u" pixels: at most " +
                            IntToStr(MaxTotalWidth) + u" fit in a grid");
}

// The widths of all of a grid's columns, hidden ones too, added up as
// CheckLayout adds them: what a saved column order is checked against as
// it loads onto the grid.
template <class TGrid>
Int64 WidthOfAllColumns(const TGrid& Grid) {
    Int64 Total = 0;
    for (Integer c = 0; c < Grid.AllColCount(); ++c) Total += std::max<Integer>(Grid.AllColWidths(c), 0);
    return Total;
}

// Raises EKelGridError when a layout of Count columns holds more than
// MaxColumns, for the writers of the layouts whose readers refuse that.
inline void CheckColumnCount(Int64 Count) {
    if (Count > MaxColumns)
        throw EKelGridError(u"The column layout holds " + IntToStr(Count) + u" columns: at most " +
                            IntToStr(MaxColumns) + u" fit in a grid");
}

// Raises EKelGridError unless the layout shows a column besides the first
// FixedCols shown ones that is wider than 0: a layout that shows nothing
// would blank the grid for good.
inline void CheckShowsAColumn(const std::vector<TLaidColumn>& Columns, Integer FixedCols) {
    Integer Shown = 0;
    for (const TLaidColumn& C : Columns) {
        if (!C.Visible) continue;
        if (Shown++ >= FixedCols && C.Width > 0) return;
    }
    throw EKelGridError(u"The column layout shows no column: at least one besides the fixed ones must "
                        u"stay visible and wider than 0");
}

// CheckShowsAColumn and CheckTotalWidth together. Every reader of a layout
// calls it before anything changes.
inline void CheckLayout(const std::vector<TLaidColumn>& Columns, Integer FixedCols) {
    CheckShowsAColumn(Columns, FixedCols);
    Int64 Total = 0;
    for (const TLaidColumn& C : Columns) Total += std::max<Integer>(C.Width, 0);
    CheckTotalWidth(Total);
}

// The writers' side of CheckShowsAColumn: the grid's shown columns must
// show one a reader would take, or the layout is not written.
template <class TGrid>
void CheckGridShowsAColumn(const TGrid& Grid) {
    std::vector<TLaidColumn> Shown;
    Shown.reserve(size_t(std::max<Integer>(Grid.ColCount(), 0)));
    for (Integer c = 0; c < Grid.ColCount(); ++c) Shown.push_back({Grid.ColWidths(c), true});
    CheckShowsAColumn(Shown, Grid.FixedCols());
}

// An INI file of column settings, read with its bound (ReadGridIniFile).
inline std::unique_ptr<TMemIniFile> ReadColumnSettings(const String& FileName) {
    return ReadGridIniFile(FileName, MaxIniFileBytes, u"column settings");
}

// Writes a store of column settings back: an INI file only within the bound
// its reader keeps (UpdateGridIniFile), the registry as it is.
inline void UpdateColumnSettings(TCustomIniFile& Store) {
    if (auto* Ini = dynamic_cast<TMemIniFile*>(&Store))
        UpdateGridIniFile(*Ini, MaxIniFileBytes, u"column settings");
    else
        Store.UpdateFile();
}

} // namespace persisted
