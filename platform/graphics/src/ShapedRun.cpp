#include "ShapedRun.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "RunPieces.h"
#include "graphics/Fonts.h"
#include "rtl/Encoding.h"

namespace detail {

namespace {

bool ShapingOn = true;

// The advance of the glyphs in Pango units, added up wider than Pango's own
// int sum, which a long text overflows.
std::int64_t GlyphsWidth(const PangoGlyphString* glyphs) {
    std::int64_t units = 0;
    for (int g = 0; g < glyphs->num_glyphs; ++g)
        units += glyphs->glyphs[g].geometry.width;
    return units;
}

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

// The one item of a text, or null when itemizing gives several.
PangoItem* ItemOf(const PangoFontDescription* font, const std::string& utf8) {
    TShapingContext& shaping = Shaping();
    pango_context_set_font_description(shaping.Context, font);
    GList* items = pango_itemize(shaping.Context, utf8.data(), 0, int(utf8.size()), shaping.NoAttributes, nullptr);
    PangoItem* item = items && !items->next ? static_cast<PangoItem*>(items->data) : nullptr;
    if (item && (item->analysis.level % 2 != 0 || item->analysis.extra_attrs || item->offset != 0 ||
                 item->length != int(utf8.size()))) {
        item = nullptr;
    }
    if (item) {
        g_list_free(items);
    } else {
        FreeItems(items);
    }
    return item;
}

bool Letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool PrintableAscii(char16_t c) { return c >= 0x20 && c < 0x7f; }

// Itemizing a text of printable ASCII characters always ends the same way
// for a font that has all of them: one item in that font, of Latin script
// when a letter is in it and of the common script (digits, blanks and
// punctuation) otherwise. Those two items are found once per font, by
// itemizing every such character, and reused for each ASCII text.
class TAsciiItems {
public:
    // The fonts outlive the items (made first, released last).
    TAsciiItems() { Shaping(); }
    ~TAsciiItems() {
        for (auto& [desc, items] : FFonts) {
            if (items.Latin) pango_item_free(items.Latin);
            if (items.Common) pango_item_free(items.Common);
            pango_font_description_free(desc);
        }
    }

    // The item of an ASCII text, or null when the font lacks some of them.
    // A list measures thousands of texts in one font: the last font found
    // answers first.
    const PangoItem* Find(const PangoFontDescription* font, bool letters) {
        if (FLast && pango_font_description_equal(FLast->first, font))
            return letters ? FLast->second.Latin : FLast->second.Common;
        auto found = FFonts.find(const_cast<PangoFontDescription*>(font));
        if (found == FFonts.end()) {
            TItems items;
            std::string all, common;
            for (char c = 0x20; c < 0x7f; ++c) {
                all += c;
                if (!Letter(char16_t(c))) common += c;
            }
            items.Latin = ItemOf(font, all);
            items.Common = ItemOf(font, common);
            if (items.Latin && items.Common && items.Latin->analysis.font != items.Common->analysis.font) {
                pango_item_free(items.Common);
                items.Common = nullptr;
            }
            found = FFonts.emplace(pango_font_description_copy(font), items).first;
        }
        FLast = &*found;
        return letters ? found->second.Latin : found->second.Common;
    }

private:
    struct TItems {
        PangoItem* Latin = nullptr;
        PangoItem* Common = nullptr;
    };
    struct THash {
        size_t operator()(PangoFontDescription* d) const { return pango_font_description_hash(d); }
    };
    struct TEqual {
        bool operator()(PangoFontDescription* a, PangoFontDescription* b) const {
            return pango_font_description_equal(a, b);
        }
    };
    std::unordered_map<PangoFontDescription*, TItems, THash, TEqual> FFonts;
    const std::pair<PangoFontDescription* const, TItems>* FLast = nullptr;
};

TAsciiItems& AsciiItems() {
    static TAsciiItems items;
    return items;
}

} // namespace

bool PlainRunShaping() { return ShapingOn; }

void SetPlainRunShaping(bool on) { ShapingOn = on; }

TShapedRun::~TShapedRun() {
    if (FGlyphs) pango_glyph_string_free(FGlyphs);
    if (FFont) g_object_unref(FFont);
}

namespace {

// The one item of a plain text in `font` (kept, or made into `own`, which
// the caller frees), or null when itemizing gives several. `utf8` is the
// text's UTF-8 form, made here when it is needed and still empty: a text
// of printable ASCII needs none.
const PangoItem* PlainItem(const PangoFontDescription* font, const String& text, std::string& utf8,
                           PangoItem*& own) {
    own = nullptr;
    if (std::all_of(text.begin(), text.end(), PrintableAscii)) {
        if (const PangoItem* item = AsciiItems().Find(font, std::any_of(text.begin(), text.end(), Letter)))
            return item;
    }
    if (utf8.empty()) utf8 = Utf8(text);
    return own = ItemOf(font, utf8);
}

PangoShapeFlags ShapeFlags() {
    return pango_context_get_round_glyph_positions(Shaping().Context) ? PANGO_SHAPE_ROUND_POSITIONS
                                                                        : PANGO_SHAPE_NONE;
}

// Shapes a plain run into `glyphs`; answers the font it was shaped with
// (a reference the caller owns), or null when the text is not a plain run.
PangoFont* ShapePlain(const PangoFontDescription* font, const String& text, PangoGlyphString* glyphs) {
    if (!ShapingOn || !PlainText(text)) return nullptr;
    std::string utf8 = Utf8(text);
    PangoItem* own = nullptr;
    const PangoItem* item = PlainItem(font, text, utf8, own);
    if (!item) return nullptr;
    // A grid page shows a thousand new texts made of the same few words and
    // digits: their kept pieces spare shaping each of them whole.
    if (!ShapeByPieces(*item, ShapeFlags(), text, glyphs))
        pango_shape_with_flags(utf8.data(), int(utf8.size()), utf8.data(), int(utf8.size()), &item->analysis,
                               glyphs, ShapeFlags());
    PangoFont* shapedWith = PANGO_FONT(g_object_ref(item->analysis.font));
    if (own) pango_item_free(own);
    return shapedWith;
}

} // namespace

std::unique_ptr<TShapedRun> TShapedRun::Shape(const PangoFontDescription* font, const String& text) {
    std::unique_ptr<TShapedRun> run(new TShapedRun);
    run->FGlyphs = pango_glyph_string_new();
    run->FFont = ShapePlain(font, text, run->FGlyphs);
    if (!run->FFont) return nullptr;
    run->FWidth = double(GlyphsWidth(run->FGlyphs)) / PANGO_SCALE;
    return run;
}

bool TShapedRun::MeasureWidth(const PangoFontDescription* font, const String& text, double& width) {
    if (!ShapingOn || !PlainText(text)) return false;
    std::string utf8;
    PangoItem* own = nullptr;
    const PangoItem* item = PlainItem(font, text, utf8, own);
    if (!item) return false;
    std::int64_t units = 0;
    if (!MeasureByPieces(*item, ShapeFlags(), text, units)) {
        struct TScratch {
            PangoGlyphString* Glyphs = pango_glyph_string_new();
            ~TScratch() { pango_glyph_string_free(Glyphs); }
        };
        static TScratch scratch;
        if (utf8.empty()) utf8 = Utf8(text);
        pango_shape_with_flags(utf8.data(), int(utf8.size()), utf8.data(), int(utf8.size()), &item->analysis,
                               scratch.Glyphs, ShapeFlags());
        units = GlyphsWidth(scratch.Glyphs);
    }
    if (own) pango_item_free(own);
    width = double(units) / PANGO_SCALE;
    return true;
}

void TShapedRun::Draw(cairo_t* cr, double x, double y) const {
    cairo_move_to(cr, x, y);
    pango_cairo_show_glyph_string(cr, FFont, FGlyphs);
}

} // namespace detail
