#include "ShapedRun.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "graphics/Fonts.h"
#include "rtl/Encoding.h"

namespace detail {

namespace {

bool ShapingOn = true;

// Characters a layout treats as more than a glyph: line and paragraph
// breaks and tabs.
bool PlainText(const String& text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char16_t c) {
        return c < 0x20 || c == 0x7f || c == 0x85 || c == 0x2028 || c == 0x2029;
    });
}

// A context of its own on the shared font map, set up like the shared one:
// setting a font on the shared context would make every kept layout lay
// itself out again.
struct TShapingContext {
    PangoContext* Context = nullptr;
    PangoAttrList* NoAttributes = nullptr;

    TShapingContext() {
        PangoContext* shared = GraphicsPangoContext();
        Context = pango_font_map_create_context(GraphicsFontMap());
        pango_cairo_context_set_font_options(Context, pango_cairo_context_get_font_options(shared));
        pango_context_set_round_glyph_positions(Context, pango_context_get_round_glyph_positions(shared));
        pango_context_set_language(Context, pango_context_get_language(shared));
        pango_context_set_base_dir(Context, PANGO_DIRECTION_LTR);
        NoAttributes = pango_attr_list_new();
    }
    ~TShapingContext() {
        pango_attr_list_unref(NoAttributes);
        g_object_unref(Context);
    }
};

TShapingContext& Shaping() {
    static TShapingContext shaping;
    return shaping;
}

void FreeItems(GList* items) {
    g_list_free_full(items, [](gpointer item) { pango_item_free(static_cast<PangoItem*>(item)); });
}

} // namespace

bool PlainRunShaping() { return ShapingOn; }

void SetPlainRunShaping(bool on) { ShapingOn = on; }

TShapedRun::~TShapedRun() {
    if (FGlyphs) pango_glyph_string_free(FGlyphs);
    if (FFont) g_object_unref(FFont);
}

std::unique_ptr<TShapedRun> TShapedRun::Shape(const PangoFontDescription* font, const String& text) {
    if (!ShapingOn || !PlainText(text)) return nullptr;
    TShapingContext& shaping = Shaping();
    pango_context_set_font_description(shaping.Context, font);
    const std::string utf8 = Utf8(text);
    GList* items = pango_itemize(shaping.Context, utf8.data(), 0, int(utf8.size()), shaping.NoAttributes, nullptr);
    const bool oneItem = items && !items->next;
    const PangoItem* item = oneItem ? static_cast<const PangoItem*>(items->data) : nullptr;
    if (!item || item->analysis.level % 2 != 0 || item->offset != 0 || item->length != int(utf8.size())) {
        FreeItems(items);
        return nullptr;
    }
    std::unique_ptr<TShapedRun> run(new TShapedRun);
    run->FGlyphs = pango_glyph_string_new();
    const PangoShapeFlags flags = pango_context_get_round_glyph_positions(shaping.Context)
                                      ? PANGO_SHAPE_ROUND_POSITIONS
                                      : PANGO_SHAPE_NONE;
    pango_shape_with_flags(utf8.data(), int(utf8.size()), utf8.data(), int(utf8.size()), &item->analysis,
                           run->FGlyphs, flags);
    run->FFont = PANGO_FONT(g_object_ref(item->analysis.font));
    run->FWidth = double(pango_glyph_string_get_width(run->FGlyphs)) / PANGO_SCALE;
    FreeItems(items);
    return run;
}

void TShapedRun::Draw(cairo_t* cr, double x, double y) const {
    cairo_move_to(cr, x, y);
    pango_cairo_show_glyph_string(cr, FFont, FGlyphs);
}

} // namespace detail
