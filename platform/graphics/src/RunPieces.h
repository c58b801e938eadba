#pragma once
// Measuring a plain run piece by piece. A font's layout rules (the
// substitution and positioning lookups its shaping applies, its kerning
// pairs) act only on the glyphs they name. Where two neighbouring
// characters keep their own glyphs and no single rule names both, no rule
// can reach across them: the run shaped whole has exactly the glyphs of
// its two sides shaped apart. A run is cut at every such place, and each
// piece is shaped once per font and kept, since the texts of a list share
// most of their words and characters; the width of the run is the sum of
// its pieces' widths, to the Pango unit.

#include <pango/pango.h>

#include <cstdint>

#include "rtl/Types.h"

namespace detail {

// The advance width, in Pango units, of `text` shaped with the analysis of
// `item` (the one left-to-right item of the whole text), measured by
// pieces. False, with `width` untouched, when the text has characters it
// does not cut around (anything outside printable Latin up to the
// combining marks) or when the font's rules cannot be read; the text is
// then shaped whole.
bool MeasureByPieces(const PangoItem& item, PangoShapeFlags flags, const String& text, std::int64_t& width);

// Shapes `text` as MeasureByPieces measures it: the glyphs of its pieces,
// each shaped once per font and kept, one after the other in `glyphs` (the
// glyphs of the text shaped whole). False, with `glyphs` untouched, where
// MeasureByPieces answers false.
bool ShapeByPieces(const PangoItem& item, PangoShapeFlags flags, const String& text,
                   PangoGlyphString* glyphs);

// Forgets the kept pieces and fonts' rules (the tests measure both ways).
void ForgetPieces();

} // namespace detail
