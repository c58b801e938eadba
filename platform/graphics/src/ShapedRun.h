#pragma once
// A plain run of text shaped straight into glyphs, without a Pango layout:
// one font, left to right, no underline or strike-out, no line or tab
// characters, and one item after itemizing (so no fallback font and no
// change of script or direction). Such a run is what grids and lists draw
// by the thousand; a layout would add line breaking, line building and its
// own bookkeeping to each of them and draw the very same glyphs.

#include <cairo.h>
#include <pango/pango.h>

#include <memory>

#include "rtl/Types.h"

namespace detail {

class TShapedRun {
public:
    TShapedRun(const TShapedRun&) = delete;
    TShapedRun& operator=(const TShapedRun&) = delete;
    ~TShapedRun();

    // The run of `text` in `font` (a description at pixel size), or null
    // when the text is not a plain run and needs a layout.
    static std::unique_ptr<TShapedRun> Shape(const PangoFontDescription* font, const String& text);

    // The advance width Shape would give the run, without keeping its
    // glyphs: measured from the font's kept pieces where the run can be cut
    // (RunPieces.h), else shaped into one reused glyph string; false, with
    // `width` untouched, when the text is not a plain run.
    static bool MeasureWidth(const PangoFontDescription* font, const String& text, double& width);

    // Advance width in pixels (the width of the layout of the same text).
    double Width() const { return FWidth; }

    // Draws the glyphs with their baseline origin at (x, y), in the source
    // of `cr`.
    void Draw(cairo_t* cr, double x, double y) const;

private:
    TShapedRun() = default;

    PangoFont* FFont = nullptr;
    PangoGlyphString* FGlyphs = nullptr;
    double FWidth = 0;
};

// Whether plain runs are shaped this way (on by default); the tests that
// compare both ways of drawing switch it.
bool PlainRunShaping();
void SetPlainRunShaping(bool on);

} // namespace detail
