/*
 * Finds the icon file for a path: GIO gives its MIME type, the type gives a list of icon names,
 * and those are searched in the desktop's theme, the themes it inherits and hicolor. Parsed theme
 * indexes and finished FileIconFile answers stay in static maps for the life of the process.
 * FindThemeIcon and FileIconFile take the lock on these maps before they call the search helpers,
 * which take none themselves.
 */
#include "os/FileIcons.h"

#include <gio/gio.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "IconThemeIndex.h"
#include "os/FileUtils.h"
#include "rtl/Encoding.h"
#include "rtl/IniFile.h"

namespace os {

namespace {

using detail::TIconFolder;
using detail::TThemeIndex;
using detail::ParseThemeIndex;

String WithSlash(String folder) {
    if (!folder.empty() && folder.back() != u'/') folder += u'/';
    return folder;
}

String Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? FromUtf8(value) : String();
}

// The index of a theme from the first of the folders that has one; a theme
// without an index has no icons.
TThemeIndex ReadThemeIndex(const String& theme, const std::vector<String>& folders) {
    for (const String& folder : folders) {
        const String file = WithSlash(folder) + theme + u"/index.theme";
        if (FileExists(file)) return ParseThemeIndex(TMemIniFile(file, &TEncoding::UTF8()));
    }
    return {};
}

// Guards the static maps in ThemeIndex and FileIconFile. It is not recursive, so code that holds
// it calls FindThemeIconLocked, not FindThemeIcon.
std::mutex CacheLock;

// Theme indexes are read once per theme and set of folders.
const TThemeIndex& ThemeIndex(const String& theme, const std::vector<String>& folders) {
    // A std::map does not move its nodes, so a reference handed out stays good while other themes
    // are added. A theme without an index is stored too, as an empty one, and is not looked for
    // again.
    static std::map<std::pair<String, std::vector<String>>, TThemeIndex> indexes;
    auto key = std::make_pair(theme, folders);
    auto found = indexes.find(key);
    if (found == indexes.end()) found = indexes.emplace(key, ReadThemeIndex(theme, folders)).first;
    return found->second;
}

// The theme, the themes it inherits (depth first), then hicolor.
std::vector<String> ThemeChain(const String& theme, const std::vector<String>& folders) {
    std::vector<String> chain;
    std::set<String> seen;
    std::vector<String> pending{theme};
    while (!pending.empty()) {
        const String next = pending.back();
        pending.pop_back();
        // A theme met before is skipped, which also ends a cycle of inheritance. hicolor is held
        // back here so that it comes last.
        if (next == u"hicolor" || !seen.insert(next).second) continue;
        chain.push_back(next);
        const auto& inherits = ThemeIndex(next, folders).Inherits;
        // Added in reverse because pending is a stack: for a theme inheriting A and B, A ends on
        // top, and A and its parents are visited before B.
        pending.insert(pending.end(), inherits.rbegin(), inherits.rend());
    }
    chain.push_back(u"hicolor");
    return chain;
}

String IconInTheme(const String& name, Integer size, const String& theme, const std::vector<String>& folders) {
    const TThemeIndex& index = ThemeIndex(theme, folders);
    // Tries one index folder under the base folders in their order, with png before svg in each.
    auto fileIn = [&](const TIconFolder& f) -> String {
        for (const String& folder : folders)
            for (const char16_t* extension : {u".png", u".svg"}) {
                const String file = WithSlash(folder) + theme + u"/" + f.Name + u"/" + name + extension;
                if (FileExists(file)) return file;
            }
        return {};
    };
    for (const TIconFolder& f : index.Folders)
        if (f.Matches(size))
            if (String file = fileIn(f); !file.empty()) return file;
    String nearest;
    Integer best = 1 << 30;
    for (const TIconFolder& f : index.Folders) {
        const Integer distance = f.Distance(size);
        // At equal distance the earlier folder stays: for size 40, fixed folders of 32 and 48 are
        // both 8 away, and the one listed first wins if it holds the icon.
        if (distance >= best) continue;
        if (String file = fileIn(f); !file.empty()) {
            nearest = file;
            best = distance;
        }
    }
    return nearest;
}

// CacheLock must be held, since ThemeChain and IconInTheme both read the index cache.
String FindThemeIconLocked(const std::vector<String>& names, Integer size, const String& theme,
                           const std::vector<String>& folders) {
    const std::vector<String> chain = ThemeChain(theme, folders);
    // Every name in a theme before the themes it inherits, so that the theme's
    // own generic icon wins over a specific one of a theme further down.
    for (const String& member : chain)
        for (const String& name : names)
            if (String file = IconInTheme(name, size, member, folders); !file.empty()) return file;
    return {};
}

bool ThemeInstalled(const String& theme, const std::vector<String>& folders) {
    for (const String& folder : folders)
        if (FileExists(WithSlash(folder) + theme + u"/index.theme")) return true;
    return false;
}

} // namespace

String FileContentType(const String& path) {
    const std::string name = Utf8(path);
    gchar* type = nullptr;
    if (FileExists(path) || DirectoryExists(path)) {
        GFile* file = g_file_new_for_path(name.c_str());
        if (GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                G_FILE_QUERY_INFO_NONE, nullptr, nullptr)) {
            // The string belongs to info, so it is copied before info is released.
            if (const char* known = g_file_info_get_content_type(info)) type = g_strdup(known);
            g_object_unref(info);
        }
        g_object_unref(file);
    }
    // Reached for a missing path or a query without an answer. No content is passed, so the guess
    // rests on the name alone.
    if (!type) type = g_content_type_guess(name.c_str(), nullptr, 0, nullptr);
    // GIO names types by their MIME type on Linux.
    gchar* mime = g_content_type_get_mime_type(type);
    const String result = FromUtf8(mime ? mime : "application/octet-stream");
    g_free(mime);
    g_free(type);
    return result;
}

std::vector<String> ContentTypeIconNames(const String& contentType) {
    std::vector<String> names;
    gchar* type = g_content_type_from_mime_type(Utf8(contentType).c_str());
    // When GIO has no content type for the MIME type, the MIME text itself is used.
    GIcon* icon = g_content_type_get_icon(type ? type : Utf8(contentType).c_str());
    g_free(type);
    if (G_IS_THEMED_ICON(icon)) {
        // GIO's order is kept, as FindThemeIconLocked tries the names of a theme in that order.
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name) {
            const String each = FromUtf8(*name);
            // Symbolic icons are outlines meant to be tinted, not file icons.
            if (!each.ends_with(u"-symbolic")) names.push_back(each);
        }
    }
    if (icon) g_object_unref(icon);
    return names;
}

// The order is the search order: the user's folders come first, so a theme index found there is
// taken before a system one. An empty variable counts as unset.
std::vector<String> IconThemeFolders() {
    std::vector<String> folders;
    const String home = Environment("HOME");
    String dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.empty() && !home.empty()) dataHome = WithSlash(home) + u".local/share";
    if (!dataHome.empty()) folders.push_back(WithSlash(dataHome) + u"icons");
    if (!home.empty()) folders.push_back(WithSlash(home) + u".icons");
    String dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = u"/usr/local/share:/usr/share";
    for (const String& folder : detail::SplitList(dataDirs, u':')) folders.push_back(WithSlash(folder) + u"icons");
    return folders;
}

String DesktopIconTheme() {
    String config = Environment("XDG_CONFIG_HOME");
    if (config.empty() && !Environment("HOME").empty()) config = WithSlash(Environment("HOME")) + u".config";
    if (!config.empty()) {
        const TMemIniFile settings(WithSlash(config) + u"gtk-3.0/settings.ini", &TEncoding::UTF8());
        const String theme = settings.ReadString(u"Settings", u"gtk-icon-theme-name", u"");
        // The name becomes part of a path, so one with a slash is refused. A theme that is not
        // installed also gives way to Adwaita.
        if (!theme.empty() && theme.find(u'/') == String::npos && ThemeInstalled(theme, IconThemeFolders()))
            return theme;
    }
    return u"Adwaita";
}

String FindThemeIcon(const std::vector<String>& names, Integer size, const String& theme,
                     const std::vector<String>& folders) {
    const std::lock_guard<std::mutex> lock(CacheLock);
    return FindThemeIconLocked(names, size, theme, folders);
}

String FileIconFile(const String& path, Integer size) {
    const String type = FileContentType(path);
    const String theme = DesktopIconTheme();
    const std::vector<String> folders = IconThemeFolders();
    // Taken only now, as the steps above touch no cache; other threads need not wait for their
    // file access.
    const std::lock_guard<std::mutex> lock(CacheLock);
    static std::map<std::tuple<String, String, Integer, std::vector<String>>, String> files;
    auto key = std::make_tuple(type, theme, size, folders);
    auto found = files.find(key);
    // An empty result is stored as well, so a failed search is not repeated for the same key.
    if (found == files.end())
        found = files.emplace(key, FindThemeIconLocked(ContentTypeIconNames(type), size, theme, folders)).first;
    return found->second;
}

} // namespace os
