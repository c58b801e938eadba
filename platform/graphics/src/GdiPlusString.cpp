// GDI+ string layout: Pango shapes and breaks the lines; the rules of the
// layout rectangle, alignment, trimming without an ellipsis, hotkey prefixes
// and the measuring padding are GDI+'s. Measuring and drawing share one
// layout, so MeasureString answers exactly what DrawString covers.

#include "GdiPlusNative.h"
#include "TextPrefixes.h"
#include "graphics/Colors.h"
#include "graphics/Fonts.h"
#include "graphics/GdiPlusGraphics.h"
#include "graphics/GdiText.h"
#include "graphics/GraphicsObjects.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <pango/pangocairo.h>

namespace {

// A PangoLayout is reference counted, so the owner gives back the one reference that
// pango_layout_new handed over instead of freeing the memory.
struct TLayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

// What LayOut works out once for both measuring and drawing: the shaped text, the place of its
// origin, and how many of its lines count. Code that walks the lines must pick them by the same
// rule as LayOut, or VisibleLines stops at the wrong one.
struct TStringLayout {
    std::unique_ptr<PangoLayout, TLayoutDeleter> Layout;
    double Left = 0, Top = 0; // where the layout's own origin goes
    double FirstLineTop = 0;  // layout units of the first visible line, in pixels
    Integer VisibleLines = 0;
    Integer Fitted = 0;
    TGPRectF Box;
    bool Clip = false;
    TGPRectF ClipRect;
};

// UTF-8 byte offset of each UTF-16 index of `text` (and of its end).
std::vector<int> ByteOffsets(const String& text) {
    // The result has one entry more than the text, so the end of a range can be looked up like its
    // start. For "aé€" it is 0, 1, 3, 6; for a single surrogate pair it is 0, 0, 4.
    std::vector<int> offsets;
    int bytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        offsets.push_back(bytes);
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            offsets.push_back(bytes); // the low half shares the pair's offset
            bytes += 4;
            ++i;
        } else {
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    offsets.push_back(bytes);
    return offsets;
}

// Shapes the text, picks the lines that show, and only then places the box, since alignment needs
// the size of those lines. A rectangle width or height of zero or less means no bound in that
// direction, and its X or Y is then an anchor point rather than an edge.
TStringLayout LayOut(const String& source, const detail::GpFont& font, const TGPRectF& rect,
                     const detail::GpStringFormat& format) {
    // Hotkey prefixes follow GDI's "&" rule.
    const auto [text, marks] =
        detail::StripPrefixes(source, format.Prefix == HotkeyPrefixNone   ? Cardinal(DT_NOPREFIX)
                                      : format.Prefix == HotkeyPrefixHide ? Cardinal(DT_HIDEPREFIX)
                                                                          : Cardinal(0));

    TStringLayout result;
    result.Layout.reset(pango_layout_new(GraphicsPangoContext()));
    PangoLayout* layout = result.Layout.get();
    const double em = font.PixelSize();
    PangoFontDescription* desc = CreatePangoFontDescription(
        font.Family, em, font.Style & FontStyleBold ? 700 : 400, (font.Style & FontStyleItalic) != 0);
    pango_layout_set_font_description(layout, desc);
    // The layout keeps its own copy of the description, so this one can go at once.
    pango_font_description_free(desc);
    // The paragraph reads left to right unless the format says otherwise,
    // whatever script the text starts with.
    if (!(format.Flags & StringFormatFlagsDirectionRightToLeft)) pango_layout_set_auto_dir(layout, FALSE);
    const std::string utf8 = Utf8(text);
    pango_layout_set_text(layout, utf8.data(), int(utf8.size()));

    // An attribute made without a range covers the whole text, which suits the font's own
    // underline and strikeout. Hotkey marks need explicit ranges.
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.Style & FontStyleUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.Style & FontStyleStrikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (!marks.empty()) {
        // Pango counts attribute ranges in UTF-8 bytes while marks follow UTF-16 indexes. A mark
        // on the first letter of "File" underlines bytes 0 to 1, the end being exclusive.
        const std::vector<int> offsets = ByteOffsets(text);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (!marks[i]) continue;
            PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            underline->start_index = guint(offsets[i]);
            underline->end_index = guint(offsets[i + 1]);
            pango_attr_list_insert(attrs, underline);
        }
    }
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list by now, so the one from creation is dropped.
    pango_attr_list_unref(attrs);

    // The padding stands on both sides of the text: at an em of 12 it is 2, so a rectangle 100
    // wide leaves 96 for the glyphs. A typographic format has none.
    const double padding = format.Typographic ? 0 : em / 6;
    const bool noWrap = format.Flags & StringFormatFlagsNoWrap;
    const bool bounded = rect.Width > 0;
    const double available = std::max(0.0, rect.Width - 2 * padding);
    // Without wrapping and without trimming no width is set, and Pango then breaks lines only at
    // paragraph ends, so the text may run past the rectangle.
    if (bounded && (!noWrap || format.Trimming != StringTrimmingNone)) {
        pango_layout_set_width(layout, int(available * PANGO_SCALE));
        const bool ellipsis = format.Trimming >= StringTrimmingEllipsisCharacter;
        // With NoWrap the wrapped remainder is skipped further down, so the wrap mode decides
        // where the text is cut: between words for word trimming, inside a word if need be
        // otherwise. Wrapping text also breaks a word that is too long for a line.
        pango_layout_set_wrap(layout, format.Trimming == StringTrimmingWord && noWrap ? PANGO_WRAP_WORD
                                                                                      : PANGO_WRAP_WORD_CHAR);
        if (ellipsis && noWrap)
            pango_layout_set_ellipsize(layout, format.Trimming == StringTrimmingEllipsisPath
                                                   ? PANGO_ELLIPSIZE_MIDDLE
                                                   : PANGO_ELLIPSIZE_END);
        pango_layout_set_alignment(layout, format.Alignment == StringAlignmentCenter ? PANGO_ALIGN_CENTER
                                           : format.Alignment == StringAlignmentFar  ? PANGO_ALIGN_RIGHT
                                                                                     : PANGO_ALIGN_LEFT);
    }

    // Which lines show: without wrapping only the first line of each
    // paragraph (the rest is trimmed away); a bounded height drops the lines
    // below it (only partly visible ones too, with LineLimit).
    double minX = 1e300, maxX = -1e300, top = 0, bottom = 0;
    // Tells whether a line has been accepted yet; until then top and bottom hold no real position.
    bool any = false;
    int lastEnd = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // In a do-while loop, continue goes on to the condition, so the iterator still moves to
        // the next line.
        if (noWrap && !line->is_paragraph_start) continue;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double lineTop = logical.y / double(PANGO_SCALE),
                     lineBottom = (logical.y + logical.height) / double(PANGO_SCALE);
        // Heights count from the first shown line. That line gives a distance of 0 for itself, so
        // without LineLimit it shows however low the rectangle is.
        const double shownTop = any ? top : lineTop;
        if (rect.Height > 0) {
            const double limit = (format.Flags & StringFormatFlagsLineLimit) ? lineBottom : lineTop;
            if (limit - shownTop >= rect.Height - (format.Flags & StringFormatFlagsLineLimit ? -0.01 : 0))
                break;
        }
        if (!any) top = lineTop;
        any = true;
        bottom = lineBottom;
        minX = std::min(minX, logical.x / double(PANGO_SCALE));
        maxX = std::max(maxX, (logical.x + logical.width) / double(PANGO_SCALE));
        ++result.VisibleLines;
        // A byte offset into the UTF-8 text, just past the last accepted line; the fitted count
        // below is derived from it.
        lastEnd = line->start_index + line->length;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // With no line accepted the extremes still hold their huge start values, which would make the
    // width nonsense. The box shrinks to the padding alone.
    if (!any) minX = maxX = 0;

    // Code points fitted: the source characters up to the last shown one.
    const std::vector<int> offsets = ByteOffsets(text);
    Integer shown = 0;
    // Counts UTF-16 units that start before the last shown byte. For "ab cd" with lastEnd at 3
    // that gives 3, the space included. Both halves of a surrogate pair share an offset, so they
    // are counted together or not at all.
    while (shown < Integer(text.size()) && offsets[std::size_t(shown)] < lastEnd)
        ++shown;
    // When all of the text shows, the answer is the source length, so that prefix characters taken
    // out of it count as fitted too: "&File" gives 5, not 4.
    result.Fitted = shown == Integer(text.size()) ? Integer(source.size()) : shown;

    const double textWidth = (maxX - minX) + 2 * padding, textHeight = bottom - top;
    double boxX;
    // Within a bounded width, Pango has already aligned the lines inside the layout width, so the
    // origin moves by the padding only, and minX carries the alignment into the box.
    if (bounded) {
        result.Left = rect.X + padding;
        boxX = rect.X + minX;
    } else {
        // Without a width the anchor is the left edge, the middle or the right edge of the padded
        // text. Far alignment at X = 100 with a text width of 50 puts the box at 50. Subtracting
        // minX makes the leftmost line start right after the padding.
        const double shift = format.Alignment == StringAlignmentCenter ? textWidth / 2
                             : format.Alignment == StringAlignmentFar  ? textWidth
                                                                       : 0;
        result.Left = rect.X - shift + padding - minX;
        boxX = rect.X - shift;
    }
    double boxY;
    // For a rectangle at Y = 10 with a height of 50 and text 20 high, centring gives 25 and far
    // alignment 40. Text higher than the rectangle gives a negative remainder and so starts above
    // it.
    if (rect.Height > 0) {
        boxY = format.LineAlignment == StringAlignmentCenter ? rect.Y + (rect.Height - textHeight) / 2
               : format.LineAlignment == StringAlignmentFar  ? rect.Y + rect.Height - textHeight
                                                             : rect.Y;
    } else {
        boxY = format.LineAlignment == StringAlignmentCenter ? rect.Y - textHeight / 2
               : format.LineAlignment == StringAlignmentFar  ? rect.Y - textHeight
                                                             : rect.Y;
    }
    // The layout's origin is moved up by the top of the first shown line, so that this line, not
    // the layout's start, meets the top of the box.
    result.Top = boxY - top;
    result.FirstLineTop = top;
    // Only the width is held to the rectangle; the height stays that of the shown lines and can
    // exceed it when the last one is partly visible.
    result.Box = {Single(boxX), Single(boxY),
                  Single(bounded ? std::min<double>(textWidth, rect.Width) : textWidth), Single(textHeight)};
    // Clipping needs both dimensions, since a rectangle with a zero side would otherwise hide
    // everything.
    result.Clip = bounded && rect.Height > 0 && !(format.Flags & StringFormatFlagsNoClip);
    result.ClipRect = rect;
    return result;
}

// A missing format, or one without a native part, stands for the defaults, so callers needn't test
// for null. The reference points into the caller's format or the shared static, hence it is const
// and must not outlive the format.
const detail::GpStringFormat& FormatOf(const TGPStringFormat* format) {
    static const detail::GpStringFormat defaults;
    return format && format->nativeFormat ? *format->nativeFormat : defaults;
}

// The length counts UTF-16 units. For a string of five, -1 or 9 gives all of it and 2 the first
// two; a negative length is the usual way to ask for the whole string.
String Prefix(const String& string, Integer length) {
    return length < 0 || length >= Integer(string.size()) ? string : string.substr(0, std::size_t(length));
}

} // namespace

// Lays the text out in full for the line count, the fitted count and the vertical extent. A second
// layout without the trailing spaces may then replace the horizontal extent alone, so those spaces
// still count as fitted. On invalid arguments the outputs are left as they were.
Status TGPGraphics::MeasureString(const String& string, Integer length, const TGPFont* font,
                                  const TGPRectF& layoutRect, const TGPStringFormat* stringFormat,
                                  TGPRectF& boundingBox, Integer* codepointsFitted, Integer* linesFilled) {
    if (!nativeGraphics || !font || !font->nativeFont) return SetStatus(InvalidParameter);
    const String shown = Prefix(string, length);
    const detail::GpStringFormat& format = FormatOf(stringFormat);
    const TStringLayout layout = LayOut(shown, *font->nativeFont, layoutRect, format);
    boundingBox = layout.Box;
    // Spaces at the end take no width unless the format asks for them.
    const std::size_t last = shown.find_last_not_of(u' ');
    // The length up to the last character that isn't a space: "ab  " keeps 2. For spaces only, or
    // an empty string, nothing is found and 0 is kept.
    const std::size_t kept = last == String::npos ? 0 : last + 1;
    if (!(format.Flags & StringFormatFlagsMeasureTrailingSpaces) && kept < shown.size()) {
        // Only spaces measure as the empty text does.
        const TStringLayout trimmed = LayOut(shown.substr(0, kept), *font->nativeFont, layoutRect, format);
        boundingBox.X = trimmed.Box.X;
        boundingBox.Width = trimmed.Box.Width;
    }
    if (codepointsFitted) *codepointsFitted = layout.Fitted;
    if (linesFilled) *linesFilled = layout.VisibleLines;
    return Ok;
}

// Measures in a rectangle at the origin, so a zero width or height in the size leaves that
// direction unbounded. The size is written on success only.
Status TGPGraphics::MeasureString(const String& string, Integer length, const TGPFont* font,
                                  const TGPSizeF& layoutRectSize, const TGPStringFormat* stringFormat,
                                  TGPSizeF& size, Integer* codepointsFitted, Integer* linesFilled) {
    TGPRectF box;
    const Status status =
        MeasureString(string, length, font, TGPRectF{0, 0, layoutRectSize.Width, layoutRectSize.Height},
                      stringFormat, box, codepointsFitted, linesFilled);
    if (status == Ok) size = {box.Width, box.Height};
    return status;
}

// The zero-sized rectangle turns the origin into an anchor: nothing wraps or is cut by height, and
// alignment works around the point.
Status TGPGraphics::MeasureString(const String& string, Integer length, const TGPFont* font,
                                  const TGPPointF& origin, const TGPStringFormat* stringFormat,
                                  TGPRectF& boundingBox) {
    return MeasureString(string, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, stringFormat, boundingBox);
}

Status TGPGraphics::MeasureString(const String& string, Integer length, const TGPFont* font,
                                  const TGPPointF& origin, TGPRectF& boundingBox) {
    return MeasureString(string, length, font, origin, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const String& string, Integer length, const TGPFont* font,
                                  const TGPRectF& layoutRect, TGPRectF& boundingBox) {
    return MeasureString(string, length, font, layoutRect, nullptr, boundingBox);
}

namespace {

// The em size the layout's glyphs take on the device under the context's
// transform (its largest stretch), in pixels.
double DeviceEmSize(cairo_t* cr, PangoLayout* layout) {
    const PangoFontDescription* desc = pango_layout_get_font_description(layout);
    if (!desc) return 0;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double sum = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy;
    const double det = m.xx * m.yy - m.xy * m.yx;
    // The larger singular value of the matrix, which also holds under rotation and shear. For a
    // scale of 2 by 3, sum is 13 and det 6, the inner root is 5, and the root of (13 + 5) / 2
    // gives 3. For a plain rotation the inner difference is zero, and rounding may push it below,
    // hence the max.
    const double stretch = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    return pango_font_description_get_size(desc) / double(PANGO_SCALE) * stretch;
}

// Shows one line of a layout with its origin at (x, y) in user space. Glyphs
// larger on the device than a font can be made are filled as outlines,
// taken at a size it can and laid into place by the transform: asked for
// such a font, cairo fails, and its context then draws nothing more.
void ShowLayoutLine(cairo_t* cr, PangoLayoutLine* line, double x, double y, double deviceEm) {
    // A line whose box reaches beyond the device's coordinates is drawn
    // nowhere: cairo would wrap its glyphs round, or fail.
    PangoRectangle logical;
    // These extents are relative to the line's origin on the baseline, so y is negative for the
    // part above it, and adding x and y gives the box in user space.
    pango_layout_line_get_extents(line, nullptr, &logical);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double left = x + logical.x / double(PANGO_SCALE), top = y + logical.y / double(PANGO_SCALE);
    if (!detail::WithinDeviceRange(m, left, top, left + logical.width / double(PANGO_SCALE),
                                   top + logical.height / double(PANGO_SCALE)))
        return;
    // Written as a negation so that an em size that is not a number also takes the ordinary font
    // route.
    if (!(deviceEm > MaxFontPixelsPerEm)) {
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout_line(cr, line);
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return; // nowhere to be seen
    cairo_matrix_t transform;
    cairo_get_matrix(cr, &transform);
    cairo_new_path(cr);
    // As large as a font can be made, for the outlines' precision (cairo
    // keeps a path's points to 1/256 of a device pixel), and from the
    // line's own origin, to keep its numbers small.
    const double em = pango_font_description_get_size(pango_layout_get_font_description(line->layout)) /
                      double(PANGO_SCALE);
    // Under this scale the em measures half the limit on the device, so the font can be made. The
    // lower bound on em keeps the division from reaching zero.
    const double outlineScale = MaxFontPixelsPerEm / 2 / std::max(em, 1e-3);
    // Replacing the matrix doesn't disturb the brush: cairo ties a source pattern to the user
    // space in force when it was set.
    cairo_identity_matrix(cr);
    cairo_scale(cr, outlineScale, outlineScale);
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_line_path(cr, line);
    cairo_path_t* outline = cairo_copy_path(cr); // in user units from the origin
    cairo_new_path(cr);
    // The copied outline is in user units, so the outline scale has already dropped out of it.
    // Under the original transform, moved to (x, y), it lands at its proper size and place.
    cairo_set_matrix(cr, &transform);
    cairo_translate(cr, x, y);
    cairo_matrix_t placed;
    cairo_get_matrix(cr, &placed);
    // Outlines reaching beyond the device's coordinates are drawn nowhere.
    if (detail::WithinDeviceRange(outline, placed)) {
        cairo_append_path(cr, outline);
        cairo_fill(cr);
    }
    cairo_path_destroy(outline);
    // Takes the translation back, since the caller places its next line under the same transform.
    // This also has to happen when the outline was not drawn.
    cairo_set_matrix(cr, &transform);
}

} // namespace

// Everything is checked and laid out before Begin, so an invalid call returns without having
// opened a drawing pass that End would need to close. Clip and brush are set once and serve all
// the lines.
Status TGPGraphics::DrawString(const String& string, Integer length, const TGPFont* font,
                               const TGPRectF& layoutRect, const TGPStringFormat* stringFormat,
                               const TGPBrush* brush) {
    if (!nativeGraphics || !font || !font->nativeFont || !brush || !brush->nativeBrush)
        return SetStatus(InvalidParameter);
    const TStringLayout layout =
        LayOut(Prefix(string, length), *font->nativeFont, layoutRect, FormatOf(stringFormat));
    detail::GpGraphics& g = *nativeGraphics;
    g.Begin(false);
    cairo_t* cr = g.Cr;
    if (layout.Clip) {
        cairo_rectangle(cr, layout.ClipRect.X, layout.ClipRect.Y, layout.ClipRect.Width,
                        layout.ClipRect.Height);
        cairo_clip(cr);
    }
    // Made after Begin and from the same context that draws. The context keeps its own reference,
    // so the local one is released right after it is set.
    cairo_pattern_t* pattern = detail::CreatePattern(*brush->nativeBrush, cr, g.RenderingOrigin);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    // The visible lines, each at its own place in the layout.
    const double deviceEm = DeviceEmSize(cr, layout.Layout.get());
    PangoLayoutIter* iter = pango_layout_get_iter(layout.Layout.get());
    Integer drawn = 0;
    const bool noWrap = stringFormat && stringFormat->nativeFormat &&
                        (stringFormat->nativeFormat->Flags & StringFormatFlagsNoWrap);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        if (noWrap && !line->is_paragraph_start) continue;
        // Counts only the lines that passed the test above, as VisibleLines does, so drawing stops
        // at the line where the layout stopped.
        if (drawn++ >= layout.VisibleLines) break;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // Pango shows a line from its baseline, not its top. The line's logical x adds the offset
        // that alignment gave it.
        const double baseline = pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE);
        const double shift = noWrap ? layout.FirstLineTop : 0; // skipped lines take no room
        ShowLayoutLine(cr, line, layout.Left + logical.x / double(PANGO_SCALE), layout.Top + baseline - shift,
                       deviceEm);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    g.End();
    return Ok;
}

Status TGPGraphics::DrawString(const String& string, const TGPFont* font, const TGPRectF& layoutRect,
                               const TGPStringFormat* stringFormat, const TGPBrush* brush) {
    return DrawString(string, Integer(string.size()), font, layoutRect, stringFormat, brush);
}

// With neither width nor height the text isn't wrapped or clipped; it runs from the point.
Status TGPGraphics::DrawString(const String& string, Integer length, const TGPFont* font,
                               const TGPPointF& origin, const TGPBrush* brush) {
    return DrawString(string, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, nullptr, brush);
}

Status TGPGraphics::DrawString(const String& string, Integer length, const TGPFont* font,
                               const TGPPointF& origin, const TGPStringFormat* stringFormat,
                               const TGPBrush* brush) {
    return DrawString(string, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, stringFormat, brush);
}

// ---- Text as paths and measured ranges ----

namespace {

// Each visible line of a layout, with where its origin goes.
template <class Visit>
void ForEachLine(const TStringLayout& layout, bool noWrap, Visit visit) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout.Layout.get());
    Integer drawn = 0;
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        if (noWrap && !line->is_paragraph_start) continue;
        if (drawn++ >= layout.VisibleLines) break;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double baseline = pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE);
        const double shift = noWrap ? layout.FirstLineTop : 0;
        visit(line, layout.Left + logical.x / double(PANGO_SCALE), layout.Top + baseline - shift,
              layout.Top + logical.y / double(PANGO_SCALE) - shift, logical.height / double(PANGO_SCALE));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

} // namespace

Status TGPGraphicsPath::AddString(const String& string, Integer length, const TGPFontFamily* family, Integer style,
                                  Single emSize, const TGPRectF& layoutRect, const TGPStringFormat* format) {
    // The comparison is negated so that a size that is not a number is refused along with zero and
    // negative ones.
    if (!nativePath || !family || !family->nativeFamily || !(emSize > 0)) return SetStatus(InvalidParameter);
    // The size is taken as pixels, so the outlines come out in the path's own units whatever the
    // device's resolution.
    detail::GpFont font{family->nativeFamily->Name, emSize, style, UnitPixel};
    const TStringLayout layout = LayOut(Prefix(string, length), font, layoutRect, FormatOf(format));
    const bool noWrap = format && format->nativeFormat && (format->nativeFormat->Flags & StringFormatFlagsNoWrap);
    cairo_t* cr = detail::ScratchContext();
    ForEachLine(layout, noWrap, [&](PangoLayoutLine* line, double x, double baseline, double, double) {
        cairo_move_to(cr, x, baseline);
        pango_cairo_layout_line_path(cr, line);
    });
    // The outlines of all lines have gathered in the scratch context's current path and are copied
    // in one go. The path is then cleared so that the next use doesn't inherit these glyphs.
    cairo_path_t* outline = cairo_copy_path(cr);
    cairo_new_path(cr);
    detail::GpPath glyphs = detail::PathFromCairo(outline);
    cairo_path_destroy(outline);
    // Each glyph outline is a figure of its own.
    nativePath->NewFigure = true;
    nativePath->Points.insert(nativePath->Points.end(), glyphs.Points.begin(), glyphs.Points.end());
    nativePath->Types.insert(nativePath->Types.end(), glyphs.Types.begin(), glyphs.Types.end());
    // Set again after the points are added, so that whatever comes next in the path isn't joined
    // to the last glyph.
    nativePath->NewFigure = true;
    return Ok;
}

Status TGPGraphicsPath::AddString(const String& string, Integer length, const TGPFontFamily* family, Integer style,
                                  Single emSize, const TGPPointF& origin, const TGPStringFormat* format) {
    return AddString(string, length, family, style, emSize, TGPRectF{origin.X, origin.Y, 0, 0}, format);
}

Status TGPGraphicsPath::AddString(const String& string, Integer length, const TGPFontFamily* family, Integer style,
                                  Single emSize, const TGPPoint& origin, const TGPStringFormat* format) {
    return AddString(string, length, family, style, emSize, TGPRectF{Single(origin.X), Single(origin.Y), 0, 0},
                     format);
}

Status TGPGraphicsPath::AddString(const String& string, Integer length, const TGPFontFamily* family, Integer style,
                                  Single emSize, const TGPRect& r, const TGPStringFormat* format) {
    return AddString(string, length, family, style, emSize,
                     TGPRectF{Single(r.X), Single(r.Y), Single(r.Width), Single(r.Height)}, format);
}

// Fills one region per range in the format, by index; regions beyond the number of ranges are left
// alone. All ranges are checked before layout begins, so a bad one is reported before a region has
// changed.
Status TGPGraphics::MeasureCharacterRanges(const String& string, Integer length, const TGPFont* font,
                                           const TGPRectF& layoutRect, const TGPStringFormat* stringFormat,
                                           Integer regionCount, TGPRegion* regions) {
    if (regionCount <= 0) return InvalidParameter; // not recorded
    if (!nativeGraphics || !font || !font->nativeFont || !regions) return SetStatus(InvalidParameter);
    const detail::GpStringFormat& format = FormatOf(stringFormat);
    if (Integer(format.Ranges.size()) > regionCount) return SetStatus(InvalidParameter);
    const String text = Prefix(string, length);
    // The end is exclusive and may equal the text length: in a text of five, First 3 with Length 2
    // is accepted and Length 3 is not.
    for (const TCharacterRange& range : format.Ranges)
        if (range.First < 0 || range.Length < 0 || range.First + range.Length > Integer(text.size()))
            return SetStatus(InvalidParameter);
    // Without hotkey prefixes the layout's text is the string itself, so
    // its indexes map straight to byte offsets.
    detail::GpStringFormat plain = format;
    plain.Prefix = HotkeyPrefixNone;
    const TStringLayout layout = LayOut(text, *font->nativeFont, layoutRect, plain);
    const std::vector<int> offsets = ByteOffsets(text);
    const bool noWrap = format.Flags & StringFormatFlagsNoWrap;
    for (std::size_t k = 0; k < format.Ranges.size(); ++k) {
        const TCharacterRange& range = format.Ranges[k];
        // The union starts from an empty region, so a range that covers nothing visible yields an
        // empty result. A range running over two lines gathers a rectangle from each.
        detail::GpRegionTree tree = detail::RegionEmpty();
        const int start = offsets[std::size_t(range.First)], end = offsets[std::size_t(range.First + range.Length)];
        ForEachLine(layout, noWrap, [&](PangoLayoutLine* line, double x, double, double top, double height) {
            int* ranges = nullptr;
            int count = 0;
            // One range can give several stretches on a line when text directions mix, since
            // neighbours in the string may then stand apart. They come as start and end pairs in
            // Pango units, in an array that the caller must free.
            pango_layout_line_get_x_ranges(line, start, end, &ranges, &count);
            for (int i = 0; i < count; ++i) {
                const double left = x + ranges[2 * i] / double(PANGO_SCALE) - (line->start_index == 0 ? 0 : 0);
                const double width = (ranges[2 * i + 1] - ranges[2 * i]) / double(PANGO_SCALE);
                if (width <= 0) continue;
                tree = detail::RegionCombine(tree, detail::RegionRect({Single(left), Single(top), Single(width),
                                                                       Single(height)}),
                                             CombineModeUnion);
            }
            g_free(ranges);
        });
        if (!regions[k].nativeRegion) return SetStatus(InvalidParameter);
        regions[k].nativeRegion->Root = tree;
    }
    return Ok;
}

// Ignores its arguments and records NotImplemented as the status, so callers learn of it from both
// the return value and the graphics object.
Status TGPGraphics::DrawDriverString(const Word*, Integer, const TGPFont*, const TGPBrush*, const TGPPointF*, Integer,
                                     const TGPMatrix*) {
    return SetStatus(NotImplemented);
}

Status TGPGraphics::MeasureDriverString(const Word*, Integer, const TGPFont*, const TGPPointF*, Integer,
                                        const TGPMatrix*, TGPRectF&) {
    return SetStatus(NotImplemented);
}

// ---- The class library's fonts ----

namespace {

// Builds the style bits that LayOut tests and MakeFontEx compares: bold and italic together give
// 3.
Integer StyleOf(const TFont* font) {
    const TFontStyles s = font->Style();
    return (s.Contains(fsBold) ? 1 : 0) + (s.Contains(fsItalic) ? 2 : 0) + (s.Contains(fsUnderline) ? 4 : 0) +
           (s.Contains(fsStrikeOut) ? 8 : 0);
}

// Relies on the default floating-point rounding mode, in which halves go to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
Integer RoundHalfEven(double v) {
    return Integer(std::nearbyint(v));
}

} // namespace

// The caller owns the returned font. The family object is destroyed on return, so the font must
// take what it needs from it during construction. A face that isn't found is replaced by Arial.
TGPFont* TGPGraphics::MakeFont(const TFont* AFont, Integer ASize) {
    auto family = std::make_unique<TGPFontFamily>(AFont->Name());
    if (family->lastResult == FontFamilyNotFound || family->lastResult == FontStyleNotFound)
        family = std::make_unique<TGPFontFamily>(u"Arial");
    return new TGPFont(family.get(), Single(ASize), StyleOf(AFont), UnitPoint);
}

TGPFont* TGPGraphics::MakeFont(const TFont* AFont) {
    return MakeFont(AFont, AFont->Size());
}

// Keeps a single font for repeated calls. The graphics object owns the result, so callers must not
// delete it, and a later call with another face, size or style makes the pointer invalid. Size and
// style are compared first, which saves fetching the name when they already differ.
TGPFont* TGPGraphics::MakeFontEx(const TFont* AFont, Integer ASize) {
    if (FCachedFont && FCachedFont->GetSize() == Single(ASize) && FCachedFont->GetStyle() == StyleOf(AFont)) {
        TGPFontFamily family;
        FCachedFont->GetFamily(&family);
        String name;
        family.GetFamilyName(name, 0);
        if (name == AFont->Name()) return FCachedFont;
    }
    delete FCachedFont;
    FCachedFont = MakeFont(AFont, ASize);
    return FCachedFont;
}

TGPFont* TGPGraphics::MakeFontEx(const TFont* AFont) {
    return MakeFontEx(AFont, AFont->Size());
}

// The large rectangle leaves ordinary text room to stay on one line per paragraph. The result
// includes any side padding the layout adds.
Integer TGPGraphics::TextWidth(const String& string_, const TFont* font) {
    TGPRectF box;
    MeasureString(string_, Integer(string_.size()), MakeFontEx(font), TGPRectF{0, 0, 10000, 10000}, box);
    return RoundHalfEven(box.Width);
}

Integer TGPGraphics::TextHeight(const String& string_, const TFont* font) {
    TGPRectF box;
    MeasureString(string_, Integer(string_.size()), MakeFontEx(font), TGPRectF{0, 0, 10000, 10000}, box);
    return RoundHalfEven(box.Height);
}

// Works in two steps: measuring, which rewrites rect and may fill the background, and then
// drawing, which DT_CALCRECT leaves out. The background comes first so that it lies under the
// text.
Integer TGPGraphics::DrawText(const String& string_, Integer len, TRect& rect, const TFont* font,
                              Cardinal style, TColor bkColor) {
    TGPFont* f = MakeFontEx(font);
    if ((style & DT_CALCRECT) || bkColor != clNone) {
        String s = string_;
        const Integer size = font->Size();
        // Taken off the measured width and growing with the font: size 8 gives 2, and size 12
        // gives 2 + 3 = 5, as 4 / 1.5 rounds to 3.
        const Integer inset = size > 8 ? 2 + RoundHalfEven((size - 8) / 1.5) : 2;
        // A trailing space takes part in the measurement as an "i".
        if (s.size() > 1 && s.back() == u' ') s.back() = u'i';
        TGPRectF box;
        // The extra 1000 of width lets the text measure beyond the caller's rectangle instead of
        // wrapping at its right edge.
        MeasureString(s, len, f,
                      TGPRectF{Single(rect.Left), Single(rect.Top), Single(rect.Right - rect.Left + 1000),
                               Single(rect.Bottom - rect.Top)},
                      box);
        // From here on rect is the text's own extent. With Left at 10, a width of 57.4 and an
        // inset of 5, Right becomes 10 + 52 = 62.
        rect.Right = rect.Left + RoundHalfEven(box.Width - inset);
        rect.Bottom = rect.Top + RoundHalfEven(box.Height);
        if (bkColor != clNone) {
            TGPSolidBrush background(ColorToOpaqueARGB(bkColor));
            FillRectangle(&background, TGPRectF{Single(rect.Left + 1), Single(rect.Top),
                                                box.Width - inset + 1, box.Height});
        }
    }
    if (!(style & DT_CALCRECT)) {
        TGPSolidBrush brush(ColorToOpaqueARGB(font->Color()));
        // Draws from the corner as a point, so rect neither wraps nor clips the text.
        DrawString(string_, Integer(string_.size()), f, TGPPointF{Single(rect.Left), Single(rect.Top)},
                   &brush);
    }
    // The measured height if rect was rewritten above, otherwise the height of the rectangle as
    // passed in.
    return rect.Bottom - rect.Top;
}
