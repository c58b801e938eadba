#pragma once
// Fonts through fontconfig and Pango, configured by the program's own
// fonts.conf (embedded): only the DejaVu and Liberation families, with the
// Windows family names the program uses mapped to metric-compatible ones.
// Every text routine of the graphics layer (GDI and GDI+ style) measures and
// draws through the font map and context here.

#include <pango/pango.h>

#include "rtl/Types.h"

// The font map over the program's fontconfig configuration.
PangoFontMap* GraphicsFontMap();
// The shared Pango context: device pixels, unhinted metrics, grey antialiasing.
PangoContext* GraphicsPangoContext();

// True when `family` is installed or is one of the configured aliases whose
// target is installed; a family fontconfig would only substitute is missing.
bool FontFamilyExists(const String& family);

// The largest size, in pixels per em, that fonts are made at: the font back
// end refuses larger fonts (and loses memory each time it does), so larger
// sizes are made at this one.
inline constexpr double MaxFontPixelsPerEm = 32768;

// The characters of a face name that select a font, as a logical font
// holds them: the rest of a longer name is not looked at.
inline constexpr size_t MaxFaceNameLength = 31;

// A description of `family` at `pixelSize` pixels per em (at most
// MaxFontPixelsPerEm; no size is not a number; of the family's name the
// first MaxFaceNameLength characters); the caller frees it with
// pango_font_description_free.
PangoFontDescription* CreatePangoFontDescription(const String& family, double pixelSize, Integer weight,
                                                 bool italic);
