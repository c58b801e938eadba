#include "RunPieces.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "rtl/Encoding.h"

namespace detail {

namespace {

// Characters a run is cut around: printable Latin up to the combining
// marks. None of them is a mark, a control or a character shaping skips
// (the soft hyphen is one and is left out), and none starts a script that
// shapes its letters together.
constexpr char16_t PieceRangeEnd = 0x300;

bool Cuttable(char16_t c) { return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < PieceRangeEnd && c != 0xad); }

// A table of the font file read as big-endian numbers, out of range as -1.
class TTable {
public:
    TTable(hb_face_t* face, hb_tag_t tag) : FBlob(hb_face_reference_table(face, tag)) {
        FData = reinterpret_cast<const uint8_t*>(hb_blob_get_data(FBlob, &FLength));
    }
    ~TTable() { hb_blob_destroy(FBlob); }
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    unsigned Length() const { return FLength; }
    long U16(size_t at) const { return at + 2 <= FLength ? long(FData[at]) << 8 | FData[at + 1] : -1; }

private:
    hb_blob_t* FBlob;
    const uint8_t* FData = nullptr;
    unsigned FLength = 0;
};

// Whether one of `lookups` of a substitution or positioning table may skip
// a base glyph while it matches (the IgnoreBaseGlyphs flag), and so reach
// over a character it does not name; an unreadable lookup counts as one.
bool SkipsBaseGlyphs(hb_face_t* face, hb_tag_t tag, hb_set_t* lookups) {
    if (hb_set_is_empty(lookups)) return false;
    const TTable table(face, tag);
    const long list = table.U16(8);
    const long count = list < 0 ? -1 : table.U16(size_t(list));
    for (hb_codepoint_t i = HB_SET_VALUE_INVALID; hb_set_next(lookups, &i);) {
        if (long(i) >= count) return true;
        const long offset = table.U16(size_t(list) + 2 + 2 * i);
        const long flags = offset < 0 ? -1 : table.U16(size_t(list + offset) + 2);
        if (flags < 0 || (flags & 0x0002)) return true;
    }
    return false;
}

// Whether one of `lookups` belongs to the random alternates, which shaping
// applies by default: the alternate a glyph takes depends on how many were
// chosen before it in the run, so a piece shaped apart may take another.
bool ChoosesAtRandom(hb_face_t* face, hb_tag_t tag, hb_set_t* lookups) {
    const hb_tag_t random[] = {HB_TAG('r', 'a', 'n', 'd'), HB_TAG_NONE};
    hb_set_t* randomLookups = hb_set_create();
    hb_ot_layout_collect_lookups(face, tag, nullptr, nullptr, random, randomLookups);
    hb_set_intersect(randomLookups, lookups);
    const bool chooses = !hb_set_is_empty(randomLookups);
    hb_set_destroy(randomLookups);
    return chooses;
}

// The glyphs each subtable of the legacy kerning table names (shaping
// applies it when the positioning lookups have no kerning of their own;
// counted whether or not). False when a subtable is of a kind not read
// here.
bool AddKerningPairs(hb_face_t* face, std::vector<hb_set_t*>& rules) {
    const TTable table(face, HB_TAG('k', 'e', 'r', 'n'));
    if (table.Length() == 0) return true;
    if (table.U16(0) != 0) return false; // the Apple table
    const long subtables = table.U16(2);
    size_t at = 4;
    for (long t = 0; t < subtables; ++t) {
        const long coverage = table.U16(at + 4);
        const long pairs = table.U16(at + 6);
        if (coverage < 0 || (coverage >> 8) != 0 || pairs < 0) return false;
        const size_t first = at + 14;
        if (first + 6 * size_t(pairs) > table.Length()) return false;
        hb_set_t* named = hb_set_create();
        for (long p = 0; p < pairs; ++p) {
            hb_set_add(named, hb_codepoint_t(table.U16(first + 6 * p)));
            hb_set_add(named, hb_codepoint_t(table.U16(first + 6 * p + 2)));
        }
        rules.push_back(named);
        at = first + 6 * size_t(pairs);
    }
    return true;
}

struct TStringHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>()(s); }
};

// A font's rules for one script and language, and the widths of the pieces
// measured in it.
class TFontRules {
public:
    TFontRules(PangoFont* font, const PangoAnalysis& analysis) : FFont(PANGO_FONT(g_object_ref(font))) {
        FReadable = Read(analysis);
    }
    ~TFontRules() { g_object_unref(FFont); }
    TFontRules(const TFontRules&) = delete;
    TFontRules& operator=(const TFontRules&) = delete;

    bool Readable() const { return FReadable; }

    // Whether the run may be cut between neighbours `a` and `b`: both keep
    // their own glyphs, neither is skipped by a rule, and no rule names both.
    bool CutBetween(char16_t a, char16_t b) const {
        if (!FStandsAlone[a] || !FStandsAlone[b]) return false;
        const uint64_t* namingA = FNamedBy.data() + a * FWords;
        const uint64_t* namingB = FNamedBy.data() + b * FWords;
        for (size_t w = 0; w < FWords; ++w)
            if (namingA[w] & namingB[w]) return false;
        return true;
    }

    int PieceWidth(const PangoAnalysis& analysis, PangoShapeFlags flags, std::u16string_view piece) {
        if (piece.size() == 1) {
            int& width = FCharWidths[piece[0]];
            if (width < 0) width = Shape(analysis, flags, piece);
            return width;
        }
        auto found = FPieces.find(piece);
        if (found != FPieces.end()) return found->second;
        if (FPieces.size() >= Capacity) FPieces.clear();
        const int width = Shape(analysis, flags, piece);
        FPieces.emplace(std::u16string(piece), width);
        return width;
    }

    // The glyphs of a piece as shaping gives them, their clusters counted
    // in bytes from the piece's start.
    struct TPieceGlyphs {
        std::vector<PangoGlyphInfo> Glyphs;
        std::vector<int> Clusters;
        int Bytes = 0;
    };

    const TPieceGlyphs& PieceGlyphs(const PangoAnalysis& analysis, PangoShapeFlags flags,
                                    std::u16string_view piece) {
        auto found = FPieceGlyphs.find(piece);
        if (found != FPieceGlyphs.end()) return found->second;
        if (FPieceGlyphs.size() >= Capacity) FPieceGlyphs.clear();
        PangoGlyphString* shaped = Shaped(analysis, flags, piece);
        TPieceGlyphs kept;
        kept.Glyphs.assign(shaped->glyphs, shaped->glyphs + shaped->num_glyphs);
        kept.Clusters.assign(shaped->log_clusters, shaped->log_clusters + shaped->num_glyphs);
        for (char16_t c : piece)
            kept.Bytes += c < 0x80 ? 1 : 2; // all below U+0800
        return FPieceGlyphs.emplace(std::u16string(piece), std::move(kept)).first->second;
    }

private:
    static constexpr size_t Capacity = 16384;

    bool Read(const PangoAnalysis& analysis) {
        hb_font_t* hbFont = pango_font_get_hb_font(FFont);
        if (!hbFont || !analysis.language) return false;
        hb_face_t* face = hb_font_get_face(hbFont);
        // Tables that shape by other means than the lookups read here.
        for (hb_tag_t tag : {HB_TAG('m', 'o', 'r', 'x'), HB_TAG('m', 'o', 'r', 't'), HB_TAG('k', 'e', 'r', 'x'),
                             HB_TAG('t', 'r', 'a', 'k')}) {
            if (TTable(face, tag).Length() != 0) return false;
        }
        // The plan shaping makes for the run: the same segment properties
        // and font features as the shaper's buffer.
        hb_feature_t features[32];
        guint featureCount = 0;
        pango_font_get_features(FFont, features, G_N_ELEMENTS(features), &featureCount);
        hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
        props.direction = HB_DIRECTION_LTR;
        props.script = hb_script_t(g_unicode_script_to_iso15924(GUnicodeScript(analysis.script)));
        props.language = hb_language_from_string(pango_language_to_string(analysis.language), -1);
        unsigned coordCount = 0;
        const int* coords = hb_font_get_var_coords_normalized(hbFont, &coordCount);
        hb_shape_plan_t* plan =
            hb_shape_plan_create_cached2(face, &props, features, featureCount, coords, coordCount, nullptr);

        std::vector<hb_set_t*> rules;
        hb_set_t* substituted = hb_set_create();
        bool readable = AddKerningPairs(face, rules);
        for (hb_tag_t tag : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
            hb_set_t* lookups = hb_set_create();
            hb_ot_shape_plan_collect_lookups(plan, tag, lookups);
            readable = readable && !SkipsBaseGlyphs(face, tag, lookups) && !ChoosesAtRandom(face, tag, lookups);
            for (hb_codepoint_t i = HB_SET_VALUE_INVALID; readable && hb_set_next(lookups, &i);) {
                hb_set_t* input = hb_set_create();
                hb_set_t* named = hb_set_create();
                hb_ot_layout_lookup_collect_glyphs(face, tag, i, named, input, named, nullptr);
                hb_set_union(named, input);
                if (tag == HB_OT_TAG_GSUB) hb_set_union(substituted, input);
                hb_set_destroy(input);
                rules.push_back(named);
            }
            hb_set_destroy(lookups);
        }
        // Per character, one bit for each rule that names its glyph.
        FWords = (rules.size() + 63) / 64;
        FNamedBy.assign(std::max<size_t>(PieceRangeEnd * FWords, 1), 0);
        for (char16_t c = 0; readable && c < PieceRangeEnd; ++c) {
            hb_codepoint_t glyph = 0;
            if (!Cuttable(c) || !hb_font_get_nominal_glyph(hbFont, c, &glyph)) continue;
            const hb_ot_layout_glyph_class_t kind = hb_ot_layout_get_glyph_class(face, glyph);
            FStandsAlone[c] = !hb_set_has(substituted, glyph) && (kind == HB_OT_LAYOUT_GLYPH_CLASS_UNCLASSIFIED ||
                                                                  kind == HB_OT_LAYOUT_GLYPH_CLASS_BASE_GLYPH);
            for (size_t r = 0; r < rules.size(); ++r)
                if (hb_set_has(rules[r], glyph)) FNamedBy[c * FWords + r / 64] |= uint64_t(1) << (r % 64);
        }
        for (hb_set_t* named : rules)
            hb_set_destroy(named);
        hb_set_destroy(substituted);
        hb_shape_plan_destroy(plan);
        return readable;
    }

    // The piece shaped alone, in a glyph string reused by the next call.
    static PangoGlyphString* Shaped(const PangoAnalysis& analysis, PangoShapeFlags flags,
                                    std::u16string_view piece) {
        struct TScratch {
            PangoGlyphString* Glyphs = pango_glyph_string_new();
            ~TScratch() { pango_glyph_string_free(Glyphs); }
        };
        static TScratch scratch;
        const std::string utf8 = Utf8(String(piece));
        pango_shape_with_flags(utf8.data(), int(utf8.size()), utf8.data(), int(utf8.size()), &analysis,
                               scratch.Glyphs, flags);
        return scratch.Glyphs;
    }

    static int Shape(const PangoAnalysis& analysis, PangoShapeFlags flags, std::u16string_view piece) {
        return pango_glyph_string_get_width(Shaped(analysis, flags, piece));
    }

    PangoFont* FFont;
    bool FReadable = false;
    std::vector<char> FStandsAlone = std::vector<char>(PieceRangeEnd, false);
    size_t FWords = 0;
    std::vector<uint64_t> FNamedBy;
    std::vector<int> FCharWidths = std::vector<int>(PieceRangeEnd, -1);
    std::unordered_map<std::u16string, int, TStringHash, std::equal_to<>> FPieces;
    std::unordered_map<std::u16string, TPieceGlyphs, TStringHash, std::equal_to<>> FPieceGlyphs;
};

// The font, script and language of the analysis, and the shaping flags.
using TRulesKey = std::tuple<PangoFont*, int, PangoLanguage*, int>;

std::map<TRulesKey, std::unique_ptr<TFontRules>>& KnownRules() {
    static std::map<TRulesKey, std::unique_ptr<TFontRules>> rules;
    return rules;
}

const std::pair<const TRulesKey, std::unique_ptr<TFontRules>>* LastRules = nullptr;

// The rules of the analysis' font, script and language, with the widths
// of the pieces shaped with `flags`; the last ones found answer first.
TFontRules& RulesOf(const PangoAnalysis& analysis, PangoShapeFlags flags) {
    auto& known = KnownRules();
    const TRulesKey key{analysis.font, analysis.script, analysis.language, int(flags)};
    if (LastRules && LastRules->first == key) return *LastRules->second;
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, std::make_unique<TFontRules>(analysis.font, analysis)).first;
    LastRules = &*found;
    return *found->second;
}

// The rules that cut `text` into pieces, or null where it is shaped whole:
// empty, right to left, holding a character no piece may hold, or in a font
// whose rules cannot be read.
TFontRules* PieceRules(const PangoItem& item, PangoShapeFlags flags, const String& text) {
    if (text.empty() || item.analysis.level % 2 != 0) return nullptr;
    for (char16_t c : text)
        if (!Cuttable(c)) return nullptr;
    TFontRules& rules = RulesOf(item.analysis, flags);
    return rules.Readable() ? &rules : nullptr;
}

// Calls `each` with the pieces of `all` in their order.
template <typename Each>
void ForEachPiece(const TFontRules& rules, std::u16string_view all, Each&& each) {
    size_t start = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        if (!rules.CutBetween(all[i - 1], all[i])) continue;
        each(all.substr(start, i - start));
        start = i;
    }
    each(all.substr(start));
}

} // namespace

bool MeasureByPieces(const PangoItem& item, PangoShapeFlags flags, const String& text, std::int64_t& width) {
    TFontRules* rules = PieceRules(item, flags, text);
    if (!rules) return false;
    // Wider than an int holds in Pango's units for a long enough text.
    std::int64_t sum = 0;
    ForEachPiece(*rules, text,
                 [&](std::u16string_view piece) { sum += rules->PieceWidth(item.analysis, flags, piece); });
    width = sum;
    return true;
}

bool ShapeByPieces(const PangoItem& item, PangoShapeFlags flags, const String& text,
                   PangoGlyphString* glyphs) {
    TFontRules* rules = PieceRules(item, flags, text);
    if (!rules) return false;
    // Gathered first and copied into the glyph string once: Pango reallocates
    // the string on every change of its size, which a long text of many
    // pieces would pay again for each piece.
    std::vector<PangoGlyphInfo> joined;
    std::vector<int> clusters;
    int bytes = 0;
    ForEachPiece(*rules, text, [&](std::u16string_view piece) {
        const auto& kept = rules->PieceGlyphs(item.analysis, flags, piece);
        joined.insert(joined.end(), kept.Glyphs.begin(), kept.Glyphs.end());
        for (int cluster : kept.Clusters)
            clusters.push_back(bytes + cluster);
        bytes += kept.Bytes;
    });
    pango_glyph_string_set_size(glyphs, int(joined.size()));
    std::copy(joined.begin(), joined.end(), glyphs->glyphs);
    std::copy(clusters.begin(), clusters.end(), glyphs->log_clusters);
    return true;
}

void ForgetPieces() {
    LastRules = nullptr;
    KnownRules().clear();
}

} // namespace detail
