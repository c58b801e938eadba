/*
 * Reads a theme's index into the names of the themes it inherits and a list of folders with the
 * sizes they serve. Folders for another scale or without a positive size are left out while
 * parsing.
 */
#include "IconThemeIndex.h"

#include <algorithm>

namespace os::detail {

std::vector<String> SplitList(const String& text, Char separator) {
    std::vector<String> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == String::npos) end = text.size();
        String item = text.substr(start, end - start);
        item.erase(0, std::min(item.find_first_not_of(u' '), item.size()));
        // If nothing is left of the item, npos + 1 wraps to 0, which is still a valid position to
        // erase from.
        item.erase(item.find_last_not_of(u' ') + 1);
        if (!item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

bool TIconFolder::Matches(Integer size) const { return Distance(size) == 0; }

Integer TIconFolder::Distance(Integer size) const {
    // Sizes come from files: kept in 64 bits so that no sum overflows.
    int64_t low = Size, high = Size;
    if (Kind == TKind::Scalable) low = MinSize, high = MaxSize;
    // Size 48 with a threshold of 2 covers 46 to 50: size 40 is then 6 away and size 64 is 14
    // away.
    if (Kind == TKind::Threshold) low = int64_t(Size) - Threshold, high = int64_t(Size) + Threshold;
    const int64_t distance = size < low ? low - size : size > high ? size - high : 0;
    return Integer(std::min<int64_t>(distance, 1 << 30));
}

TThemeIndex ParseThemeIndex(const TCustomIniFile& ini) {
    TThemeIndex index;
    const String theme = u"Icon Theme";
    index.Inherits = SplitList(ini.ReadString(theme, u"Inherits", u""), u',');
    for (const String& name : SplitList(ini.ReadString(theme, u"Directories", u""), u',')) {
        // Folders for other screen scales hold the same icons in more pixels.
        if (ini.ReadInteger(name, u"Scale", 1) != 1) continue;
        TIconFolder folder;
        folder.Name = name;
        folder.Size = ini.ReadInteger(name, u"Size", 0);
        if (folder.Size <= 0) continue;
        const String kind = ini.ReadString(name, u"Type", u"Threshold");
        // A missing or unknown type counts as Threshold.
        folder.Kind = kind == u"Fixed"      ? TIconFolder::TKind::Fixed
                      : kind == u"Scalable" ? TIconFolder::TKind::Scalable
                                            : TIconFolder::TKind::Threshold;
        // Without MinSize and MaxSize a scalable folder matches its Size alone.
        folder.MinSize = ini.ReadInteger(name, u"MinSize", folder.Size);
        folder.MaxSize = ini.ReadInteger(name, u"MaxSize", folder.Size);
        folder.Threshold = ini.ReadInteger(name, u"Threshold", 2);
        index.Folders.push_back(folder);
    }
    return index;
}

} // namespace os::detail
