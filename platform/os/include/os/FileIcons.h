#pragma once
// The desktop's icon of a file or folder: its content type (shared-mime-info
// through GIO: the name's glob patterns, and for an existing file its first
// bytes) and that type's icon in the freedesktop icon theme.

#include "rtl/Types.h"

#include <vector>

namespace os {

// The content type of an existing file ("inode/directory" for a folder); of
// any other text by its name only. "application/octet-stream" when nothing
// is known.
String FileContentType(const String& path);

// The icon names of a content type, most specific first ("application-pdf",
// then its generic "x-office-document").
std::vector<String> ContentTypeIconNames(const String& contentType);

// The folders that hold icon themes: $XDG_DATA_HOME/icons, ~/.icons and
// icons/ in each folder of $XDG_DATA_DIRS (/usr/local/share and /usr/share
// when unset).
std::vector<String> IconThemeFolders();

// The desktop's icon theme: the one GTK's settings name
// ($XDG_CONFIG_HOME/gtk-3.0/settings.ini) when it is installed, else Adwaita.
String DesktopIconTheme();

// The file (PNG or SVG) of the first of `names` that `theme`, the themes it
// inherits or hicolor has, at the size nearest `size` pixels; empty when
// none has any of them. Themes are looked for in `folders`.
String FindThemeIcon(const std::vector<String>& names, Integer size, const String& theme,
                     const std::vector<String>& folders);

// The desktop theme's icon file of a file or folder at `size` pixels
// (answers are kept per content type); empty when the theme has none.
String FileIconFile(const String& path, Integer size);

} // namespace os
