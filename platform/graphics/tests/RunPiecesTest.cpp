#include "../src/RunPieces.h"

#include "../src/ShapedRun.h"
#include "graphics/Fonts.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

// A context of its own on the shared font map, set up like the shared one,
// with glyph positions rounded to whole pixels or not.
struct TMeasureContext {
    PangoContext* Context = pango_font_map_create_context(GraphicsFontMap());
    PangoShapeFlags Flags;
    explicit TMeasureContext(bool rounded) : Flags(rounded ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE) {
        PangoContext* shared = GraphicsPangoContext();
        pango_cairo_context_set_font_options(Context, pango_cairo_context_get_font_options(shared));
        pango_context_set_round_glyph_positions(Context, rounded);
        pango_context_set_language(Context, pango_context_get_language(shared));
    }
    ~TMeasureContext() { g_object_unref(Context); }

    // The logical width, in Pango units, of the text laid out whole.
    int LayoutWidth(const PangoFontDescription* font, const std::string& utf8) const {
        PangoLayout* layout = pango_layout_new(Context);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        g_object_unref(layout);
        return logical.width;
    }

    // The text's one item, or null.
    PangoItem* ItemOf(const PangoFontDescription* font, const std::string& utf8) const {
        pango_context_set_font_description(Context, font);
        PangoAttrList* attrs = pango_attr_list_new();
        GList* items = pango_itemize(Context, utf8.data(), 0, int(utf8.size()), attrs, nullptr);
        pango_attr_list_unref(attrs);
        PangoItem* item = items && !items->next ? static_cast<PangoItem*>(items->data) : nullptr;
        if (item) {
            g_list_free(items);
        } else {
            g_list_free_full(items, [](gpointer i) { pango_item_free(static_cast<PangoItem*>(i)); });
        }
        return item;
    }
};

struct TFontCase {
    String Family;
    double PixelSize;
    Integer Weight;
    bool Italic;
};

const TFontCase Fonts[] = {{u"Tahoma", 11, 400, false},          {u"Arial", 13, 700, false},
                           {u"Times New Roman", 17, 400, true},   {u"Courier New", 20, 400, false},
                           {u"DejaVu Sans", 9.5, 400, false},     {u"DejaVu Sans", 24, 700, true},
                           {u"DejaVu Serif", 15, 400, false},     {u"Nimbus Sans", 12.25, 400, false},
                           {u"Nimbus Roman", 14, 700, false},     {u"WenQuanYi Micro Hei", 16, 400, false},
                           {u"DejaVu Sans Mono", 13, 400, false}, {u"Liberation Sans Narrow", 11, 400, false}};

struct TTextCase {
    String Text;
    bool ByPieces; // the text is measured by pieces in a font that has all its characters
};

// Measures every text in every font, with glyph positions rounded and not,
// twice (the second time from the kept pieces): by pieces where they are
// taken, as the drop-downs measure, and whole by a Pango layout; the
// widths must be equal to the Pango unit.
void ExpectPiecesAsWideAsTheWholeLayout(const std::vector<TTextCase>& texts) {
    for (bool rounded : {false, true}) {
        const TMeasureContext measure(rounded);
        detail::ForgetPieces();
        for (int pass = 0; pass < 2; ++pass)
            for (const TFontCase& f : Fonts) {
                PangoFontDescription* desc = CreatePangoFontDescription(f.Family, f.PixelSize, f.Weight, f.Italic);
                for (const TTextCase& t : texts) {
                    const std::string utf8 = Utf8(t.Text);
                    const std::string what = Utf8(f.Family) + " " + std::to_string(f.PixelSize) + " px" +
                                             (rounded ? " rounded" : "") + ", \"" + utf8 + "\"";
                    const int whole = measure.LayoutWidth(desc, utf8);
                    PangoItem* item = measure.ItemOf(desc, utf8);
                    // A font that lacks a character of the text takes it
                    // from another: the text is then not one item.
                    const bool oneItem = item != nullptr;
                    std::int64_t pieces = -1;
                    const bool measured = item && detail::MeasureByPieces(*item, measure.Flags, t.Text, pieces);
                    // Shaped by pieces, the text has the glyphs of the text
                    // shaped whole: the same glyphs, places and clusters.
                    if (item) {
                        PangoGlyphString* whole = pango_glyph_string_new();
                        PangoGlyphString* joined = pango_glyph_string_new();
                        pango_shape_with_flags(utf8.data(), int(utf8.size()), utf8.data(), int(utf8.size()),
                                               &item->analysis, whole, measure.Flags);
                        EXPECT_EQ(detail::ShapeByPieces(*item, measure.Flags, t.Text, joined), measured)
                            << what;
                        if (measured) {
                            EXPECT_EQ(joined->num_glyphs, whole->num_glyphs) << what;
                            for (int g = 0; g < std::min(joined->num_glyphs, whole->num_glyphs); ++g) {
                                const PangoGlyphInfo &a = joined->glyphs[g], &b = whole->glyphs[g];
                                EXPECT_EQ(a.glyph, b.glyph) << what << " glyph " << g;
                                EXPECT_EQ(a.geometry.width, b.geometry.width) << what << " glyph " << g;
                                EXPECT_EQ(a.geometry.x_offset, b.geometry.x_offset) << what << " glyph " << g;
                                EXPECT_EQ(a.geometry.y_offset, b.geometry.y_offset) << what << " glyph " << g;
                                EXPECT_EQ(a.attr.is_cluster_start, b.attr.is_cluster_start)
                                    << what << " glyph " << g;
                                EXPECT_EQ(joined->log_clusters[g], whole->log_clusters[g])
                                    << what << " glyph " << g;
                            }
                        }
                        pango_glyph_string_free(whole);
                        pango_glyph_string_free(joined);
                    }
                    if (item) pango_item_free(item);
                    EXPECT_EQ(measured, t.ByPieces && oneItem) << what;
                    if (measured) {
                        EXPECT_EQ(pieces, whole) << what;
                    }
                    // The measure path of the drop-downs (the shared context
                    // does not round) answers the same.
                    double width = -1;
                    if (!rounded && detail::TShapedRun::MeasureWidth(desc, t.Text, width)) {
                        EXPECT_EQ(width, double(whole) / PANGO_SCALE) << what;
                    }
                }
                pango_font_description_free(desc);
            }
    }
    detail::ForgetPieces();
}

} // namespace

// A text measured by pieces is as wide as the whole text laid out by Pango,
// to the Pango unit, in every font and size: kerning pairs, ligatures,
// accented and extended Latin letters, punctuation, digits and blanks.
// Texts with characters the pieces do not cover (combining marks, other
// scripts, emoji, right to left, the soft hyphen) are declined and keep
// being shaped whole, and those are as wide as their layout too.
TEST(RunPieces, TextsMeasuredByPiecesAreAsWideAsTheirWholeLayout) {
    String longText;
    for (int i = 0; i < 40; ++i)
        longText += u"AV To Wa ffi y. 7,1 \u00c6 ";
    ExpectPiecesAsWideAsTheWholeLayout({
        {u"AV", true},
        {u"To", true},
        {u"AVAVAV To Ty Yo Wa L' P. F, r. y,", true},
        {u"ffi ffl fi fl office affluent", true},
        {u"key 12", true},
        {u"description of item 9999", true},
        {u"1234.00 -7,5 % 1/2 (x) [y] {z} \"q\" 'a'", true},
        {u"x", true},
        {u"  two  blanks  ", true},
        {u"M\u00fcller \u00c6r\u00f8 caf\u00e9 na\u00efve \u00a0nbsp\u00a0 \u00bd \u00b0C", true},
        {u"\u01c4\u01c5\u01c6 \u0218\u021a \u0283\u0259\u02c8 \u02c6\u02c7\u02d8 \u0141\u00f3d\u017a", true},
        {longText, true},
        {u"e\u0301 a\u0308", false},
        {u"\u6771\u4eac", false},
        {u"\U0001F600 ok", false},
        {u"\u05e9\u05dc\u05d5\u05dd", false},
        {u"co\u00adop", false},
        {u"\u0391\u0392\u0393 \u0414\u0416", false},
        {u"1\u20442", false},
    });
}

// Texts drawn at random from characters that kern, join into ligatures or
// carry accents, with blanks, digits and punctuation between them.
TEST(RunPieces, ManyMixedTextsMeasuredByPiecesAreAsWideAsTheirWholeLayout) {
    const String alphabet = u"AVTWYLPFKRXOQvwyfijlrt.,:;-'\"/()0147 \u00c4\u00d6\u00e6\u00df\u00e9\u0153\u0131\u01fc";
    std::vector<TTextCase> texts;
    unsigned seed = 70;
    for (int n = 0; n < 150; ++n) {
        String text;
        const unsigned length = 1 + n % 24;
        for (unsigned i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += alphabet[(seed >> 16) % alphabet.size()];
        }
        texts.push_back({text, true});
    }
    ExpectPiecesAsWideAsTheWholeLayout(texts);
}
