#include "graphics/GdiText.h"

#include "TextPrefixes.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Raster.h"
#include "ShapedRun.h"
#include "graphics/Fonts.h"
#include "rtl/Encoding.h"

namespace {

// The selected font at the context's scale, in surface pixels.
struct TPixelFont {
    PangoFontDescription* Desc = nullptr;
    double EmSize = 0;
    double Ascent = 0;
    double Descent = 0;
    double AveCharWidth = 0;
    double Height() const { return Ascent + Descent; }
};

struct TPixelFontDeleter {
    void operator()(TPixelFont* f) const {
        pango_font_description_free(f->Desc);
        delete f;
    }
};

TPixelFont MeasureFont(const TLogFont& lf, double emSize) {
    TPixelFont f;
    f.EmSize = emSize;
    f.Desc = CreatePangoFontDescription(lf.FaceName, emSize, lf.Weight, lf.Italic);
    PangoFontMetrics* m = pango_context_get_metrics(GraphicsPangoContext(), f.Desc, nullptr);
    f.Ascent = double(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    f.Descent = double(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    f.AveCharWidth = double(pango_font_metrics_get_approximate_char_width(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    return f;
}

// Fonts are looked up often and change rarely: keep the ones made. A list
// measures thousands of texts in one font: the last one found answers
// first.
const TPixelFont& FontOf(const TDeviceContext& dc) {
    using TKey = std::tuple<String, Integer, bool, double>;
    static std::map<TKey, std::unique_ptr<TPixelFont, TPixelFontDeleter>> cache;
    static const TKey* lastKey = nullptr;
    static const TPixelFont* lastFont = nullptr;
    const TLogFont& lf = dc.State().Font;
    const double height = (lf.Height == 0 ? 16 : lf.Height) * std::abs(dc.ScaleY());
    if (lastKey && std::get<3>(*lastKey) == height && std::get<1>(*lastKey) == lf.Weight &&
        std::get<2>(*lastKey) == lf.Italic && std::get<0>(*lastKey) == lf.FaceName) {
        return *lastFont;
    }
    auto key = std::make_tuple(lf.FaceName, lf.Weight, lf.Italic, height);
    auto found = cache.find(key);
    if (found != cache.end()) {
        lastKey = &found->first;
        lastFont = found->second.get();
        return *lastFont;
    }
    double em = -height;
    if (height > 0) {
        // A positive height is the cell height: ascent plus descent.
        TPixelFont reference = MeasureFont(lf, 100);
        em = height * 100 / reference.Height();
        pango_font_description_free(reference.Desc);
    }
    auto font = std::unique_ptr<TPixelFont, TPixelFontDeleter>(new TPixelFont(MeasureFont(lf, em)));
    auto made = cache.emplace(key, std::move(font)).first;
    lastKey = &made->first;
    lastFont = made->second.get();
    return *lastFont;
}

struct TLayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using TLayout = std::unique_ptr<PangoLayout, TLayoutDeleter>;

// Builds the layout of one run; `marks` flags the characters to underline
// (the "&" prefixes), and may be empty.
PangoLayout* NewLayout(const TLogFont& lf, const TPixelFont& font, const String& text, const std::vector<bool>& marks,
                       bool rtl) {
    PangoLayout* layout = pango_layout_new(GraphicsPangoContext());
    pango_layout_set_font_description(layout, font.Desc);
    const std::string utf8 = Utf8(text);
    pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
    pango_layout_set_auto_dir(layout, FALSE);
    if (rtl) pango_context_set_base_dir(GraphicsPangoContext(), PANGO_DIRECTION_RTL);
    PangoAttrList* attrs = pango_attr_list_new();
    if (lf.Underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (lf.StrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (!marks.empty()) {
        size_t byte = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            size_t len = Utf8(text.substr(i, 1)).size();
            if (marks[i]) {
                PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
                a->start_index = guint(byte);
                a->end_index = guint(byte + len);
                pango_attr_list_insert(attrs, a);
            }
            byte += len;
        }
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    if (rtl) pango_context_set_base_dir(GraphicsPangoContext(), PANGO_DIRECTION_LTR);
    return layout;
}

double LayoutWidth(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return double(logical.width) / PANGO_SCALE;
}

// Shaped runs, kept: a grid or a list draws the same short texts over and
// over, and measures each several times before it draws it (line breaks,
// ellipsis, alignment). Shaping a run costs far more than drawing it, so a
// run is shaped once and its glyphs or layout and its width are reused for
// as long as the run stays in the cache. A plain run keeps only its glyphs;
// every other run (underlined, struck out, marked, right to left, several
// fonts or scripts, tabs or breaks) keeps a layout, which follows changes
// of the shared Pango context by itself. The cache is emptied whole when
// it is full.
class TRunCache {
public:
    struct TRun {
        TLayout Layout; // null for a plain run until a surface needs it
        std::unique_ptr<detail::TShapedRun> Shaped;
        double Width = 0;
    };

    // `needLayout`: the run is drawn on a surface that keeps the text with
    // its glyphs (PDF), which only a layout gives it.
    TRun& Find(const TLogFont& lf, const TPixelFont& font, const String& text, const std::vector<bool>& marks,
               bool rtl, bool needLayout = false) {
        FKey.Font = &font;
        FKey.Flags = (lf.Underline ? 1 : 0) | (lf.StrikeOut ? 2 : 0) | (rtl ? 4 : 0) |
                     (detail::PlainRunShaping() ? 8 : 0);
        FKey.Text = text;
        // Marks that underline nothing lay out as no marks.
        const bool marked = std::find(marks.begin(), marks.end(), true) != marks.end();
        FKey.Marks = marked ? marks : std::vector<bool>{};
        auto found = FRuns.find(FKey);
        if (found != FRuns.end()) {
            TRun& run = found->second;
            if (needLayout && !run.Layout) run.Layout.reset(NewLayout(lf, font, text, FKey.Marks, rtl));
            return run;
        }
        if (FRuns.size() >= Capacity) FRuns.clear();
        TRun run;
        if (!(FKey.Flags & 7) && !marked) run.Shaped = detail::TShapedRun::Shape(font.Desc, text);
        if (run.Shaped) {
            run.Width = run.Shaped->Width();
        }
        if (!run.Shaped || needLayout) {
            run.Layout.reset(NewLayout(lf, font, text, FKey.Marks, rtl));
            run.Width = LayoutWidth(run.Layout.get());
        }
        return FRuns.emplace(FKey, std::move(run)).first->second;
    }

    // The width Find would give a run that is measured and not drawn now:
    // a plain run is measured from its kept pieces or shaped, another is
    // answered by its kept run or laid out without being kept, so measuring
    // many texts neither fills nor empties the cache.
    double MeasureWidth(const TLogFont& lf, const TPixelFont& font, const String& text) {
        double width = 0;
        const bool plain = !lf.Underline && !lf.StrikeOut;
        if (plain && detail::TShapedRun::MeasureWidth(font.Desc, text, width)) return width;
        FKey.Font = &font;
        FKey.Flags = (lf.Underline ? 1 : 0) | (lf.StrikeOut ? 2 : 0) | (detail::PlainRunShaping() ? 8 : 0);
        FKey.Text = text;
        FKey.Marks.clear();
        auto found = FRuns.find(FKey);
        if (found != FRuns.end()) return found->second.Width;
        TLayout layout(NewLayout(lf, font, text, {}, false));
        return LayoutWidth(layout.get());
    }

private:
    static constexpr size_t Capacity = 4096;

    struct TKey {
        const TPixelFont* Font = nullptr;
        unsigned Flags = 0;
        String Text;
        std::vector<bool> Marks;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& k) const {
            size_t h = std::hash<String>()(k.Text);
            h ^= std::hash<const void*>()(k.Font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            return h ^ (k.Flags * 0x100000001b3ull) ^ std::hash<std::vector<bool>>()(k.Marks);
        }
    };

    TKey FKey; // the key being looked up, kept to reuse its storage
    std::unordered_map<TKey, TRun, THash> FRuns;
};

TRunCache& Runs() {
    static TRunCache cache;
    return cache;
}

// A run to draw on the context's surface; the reference holds until the
// next run is looked up.
const TRunCache::TRun& DrawnRun(TDeviceContext& dc, const TPixelFont& font, const String& text,
                                const std::vector<bool>& marks = {}, bool rtl = false) {
    const bool needLayout = cairo_surface_has_show_text_glyphs(cairo_get_target(dc.Context()));
    return Runs().Find(dc.State().Font, font, text, marks, rtl, needLayout);
}

double RunWidth(const TDeviceContext& dc, const TPixelFont& font, const String& text) {
    if (text.empty()) return 0;
    return Runs().Find(dc.State().Font, font, text, {}, false).Width;
}

// The logical size of a run of `width` surface pixels in the font.
TSize LogicalExtent(const TDeviceContext& dc, const TPixelFont& font, double width) {
    return {Integer(std::lround(width / std::abs(dc.ScaleX()))),
            Integer(std::lround(std::round(font.Height()) / std::abs(dc.ScaleY())))};
}

// Draws a run: the origin (surface pixels) is the point the run turns
// around, `left`/`top` the corner of its cell in the turned frame.
void DrawRun(TDeviceContext& dc, const TPixelFont& font, const TRunCache::TRun& run, double originX, double originY,
             double left, double top, double width, double angleTenths, bool opaque) {
    cairo_t* cr = dc.Context();
    cairo_save(cr);
    cairo_translate(cr, originX, originY);
    if (angleTenths != 0) cairo_rotate(cr, -angleTenths * M_PI / 1800);
    if (opaque) {
        cairo_rectangle(cr, std::round(left), std::round(top), std::round(width), std::round(font.Height()));
        detail::SetSourceColor(cr, dc.State().BkColor);
        cairo_fill(cr);
    }
    detail::SetSourceColor(cr, dc.State().TextColor);
    if (run.Layout) {
        const double baseline = double(pango_layout_get_baseline(run.Layout.get())) / PANGO_SCALE;
        cairo_move_to(cr, left, top + font.Ascent - baseline);
        pango_cairo_show_layout(cr, run.Layout.get());
    } else {
        run.Shaped->Draw(cr, left, top + font.Ascent);
    }
    cairo_restore(cr);
}

TPoint ToSurfacePoint(const TDeviceContext& dc, Integer x, Integer y, double& sx, double& sy) {
    sx = x;
    sy = y;
    dc.LogicalToSurface(sx, sy);
    return {Integer(std::lround(sx)), Integer(std::lround(sy))};
}

bool TextOutCore(TDeviceContext& dc, Integer x, Integer y, const String& text, const TRect* clip) {
    const TPixelFont& font = FontOf(dc);
    auto& state = dc.State();
    const bool updateCP = state.TextAlign & TA_UPDATECP;
    if (updateCP) {
        x = state.CurrentPos.X;
        y = state.CurrentPos.Y;
    }
    double ox, oy;
    TPoint origin = ToSurfacePoint(dc, x, y, ox, oy);
    const TRunCache::TRun& run = DrawnRun(dc, font, text, {}, state.TextAlign & TA_RTLREADING);
    const double width = run.Width;
    double left = 0, top = 0;
    switch (state.TextAlign & (TA_CENTER)) {
    case TA_RIGHT: left = -width; break;
    case TA_CENTER: left = -width / 2; break;
    default: break;
    }
    switch (state.TextAlign & TA_BASELINE) {
    case TA_BOTTOM: top = -font.Height(); break;
    case TA_BASELINE: top = -font.Ascent; break;
    default: break;
    }
    cairo_t* cr = dc.Context();
    cairo_save(cr);
    if (clip) {
        TRect r = dc.AreaOnSurface(*clip);
        cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
        cairo_clip(cr);
    }
    DrawRun(dc, font, run, origin.X, origin.Y, left, top, width, state.Font.Escapement, state.BkMode == OPAQUE);
    cairo_restore(cr);
    if (updateCP) {
        state.CurrentPos.X += Integer(std::lround(width / std::abs(dc.ScaleX())));
    }
    return true;
}

// ---- DrawText layout --------------------------------------------------------------

struct TTextLine {
    String Text;
    std::vector<bool> Marks; // underlined characters
    double Width = 0;
};

// Where a line may be cut: never inside what shows as one character (the
// two halves of a surrogate pair, a letter and its accents, an emoji and its
// skin tone or joined parts). Answers the last such place at or before `n`
// (`forward` false) or the first after `n` (`forward` true), found in a few
// characters around `n`; a cluster longer than that is cut between whole
// code points.
size_t ClusterBoundary(const String& text, size_t n, bool forward) {
    const size_t size = text.size();
    const auto lowHalf = [&](size_t i) { return i < size && text[i] >= 0xDC00 && text[i] <= 0xDFFF; };
    const auto highHalf = [&](size_t i) { return i < size && text[i] >= 0xD800 && text[i] <= 0xDBFF; };
    const auto pairSplit = [&](size_t i) { return i > 0 && i < size && lowHalf(i) && highHalf(i - 1); };
    if (n >= size) return size;
    // Most places need no look: before a character that starts a cluster of
    // its own, after one that ends one.
    const auto plainBoundary = [&](size_t i) {
        if (i == 0 || i >= size) return true;
        const Char c = text[i], before = text[i - 1];
        if ((c >= 0xD800 && c <= 0xDFFF) || (before >= 0xD800 && before <= 0xDFFF)) return false;
        if (c == 0x200D || before == 0x200D || (c >= 0x1100 && c <= 0x11FF)) return false;
        const GUnicodeType type = g_unichar_type(c);
        return type != G_UNICODE_NON_SPACING_MARK && type != G_UNICODE_SPACING_MARK &&
               type != G_UNICODE_ENCLOSING_MARK;
    };
    if (!forward && plainBoundary(n)) return n;
    if (forward && plainBoundary(n + 1)) return n + 1;
    constexpr size_t Reach = 32;
    size_t from = n > Reach ? n - Reach : 0, to = std::min(size, n + Reach);
    if (pairSplit(from)) --from;
    if (pairSplit(to)) ++to;
    std::string utf8;
    std::vector<size_t> offsets; // the UTF-16 offset of each code point, and of the end
    for (size_t i = from; i < to;) {
        offsets.push_back(i);
        gunichar c = text[i];
        if (highHalf(i) && lowHalf(i + 1) && i + 1 < to) {
            c = 0x10000 + ((gunichar(text[i]) - 0xD800) << 10) + (gunichar(text[i + 1]) - 0xDC00);
            i += 2;
        } else {
            if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
            ++i;
        }
        char bytes[6];
        utf8.append(bytes, size_t(g_unichar_to_utf8(c, bytes)));
    }
    offsets.push_back(to);
    std::vector<PangoLogAttr> attrs(offsets.size());
    pango_get_log_attrs(utf8.data(), Integer(utf8.size()), -1, pango_language_get_default(), attrs.data(),
                        Integer(attrs.size()));
    // The window's own ends are no boundaries unless the text ends there.
    const auto boundary = [&](size_t k) {
        return (k > 0 || from == 0) && (k + 1 < offsets.size() || to == size) && attrs[k].is_cursor_position;
    };
    if (forward) {
        for (size_t k = 0; k < offsets.size(); ++k)
            if (offsets[k] > n && boundary(k)) return offsets[k];
        return std::min(size, n + (highHalf(n) && lowHalf(n + 1) ? 2 : 1));
    }
    for (size_t k = offsets.size(); k-- > 0;)
        if (offsets[k] <= n && boundary(k)) return offsets[k];
    return pairSplit(n) ? n - 1 : n;
}

} // namespace


namespace {

using detail::StripPrefixes;

class TTextLayout {
public:
    TTextLayout(TDeviceContext& dc, Cardinal format) : FDC(dc), FFont(FontOf(dc)), FFormat(format) {}

    // Measures without keeping the run: lines are measured often on their
    // way to the runs that are drawn (breaks, ellipsis), which DrawnRun keeps.
    double Measure(const String& text) const {
        if (!(FFormat & DT_EXPANDTABS) || text.find(u'\t') == String::npos) return MeasuredWidth(text);
        double x = 0;
        const double tab = TabWidth();
        size_t start = 0;
        while (true) {
            size_t t = text.find(u'\t', start);
            x += MeasuredWidth(text.substr(start, t - start));
            if (t == String::npos) break;
            x = (std::floor(x / tab) + 1) * tab;
            start = t + 1;
        }
        return x;
    }

    // Whether a run of this width fits `width` pixels: measured rectangles
    // are rounded to whole pixels, and text must fit the rectangle its own
    // measure answered.
    static bool Fits(double runWidth, double width) { return runWidth < width + 0.5; }

    double TabWidth() const { return 8 * std::round(FFont.AveCharWidth); }
    double LineHeight() const { return std::round(FFont.Height()); }
    const TPixelFont& Font() const { return FFont; }

    std::vector<TTextLine> Lines(const String& text, const std::vector<bool>& marks, double width) const {
        std::vector<TTextLine> lines;
        if (FFormat & DT_SINGLELINE) {
            TTextLine line;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == u'\r' || text[i] == u'\n') continue;
                line.Text += text[i];
                line.Marks.push_back(marks[i]);
            }
            lines.push_back(std::move(line));
        } else {
            size_t start = 0;
            for (size_t i = 0; i <= text.size(); ++i) {
                if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
                TTextLine paragraph{text.substr(start, i - start),
                                    std::vector<bool>(marks.begin() + start, marks.begin() + i)};
                if (FFormat & DT_WORDBREAK) {
                    Wrap(paragraph, width, lines);
                } else {
                    lines.push_back(std::move(paragraph));
                }
                if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                start = i + 1;
            }
        }
        for (TTextLine& line : lines) {
            line.Width = Measure(line.Text);
            if ((FFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && !Fits(line.Width, width)) Ellipsis(line, width);
        }
        return lines;
    }

private:
    // Breaks a paragraph into lines no wider than `width`: after blanks where
    // possible, inside a word that is wider than the whole line.
    void Wrap(TTextLine paragraph, double width, std::vector<TTextLine>& lines) const {
        const String& t = paragraph.Text;
        size_t lineStart = 0;
        if (t.empty()) {
            lines.push_back(std::move(paragraph));
            return;
        }
        // A paragraph that fits is one line, without its trailing blanks (as
        // the word by word walk below would end it: every shorter run fits too).
        if (Fits(Measure(t), width)) {
            size_t end = t.size();
            while (end > 0 && t[end - 1] == u' ') --end;
            paragraph.Text.resize(end);
            paragraph.Marks.resize(end);
            lines.push_back(std::move(paragraph));
            return;
        }
        // The end of a word broken at the end of the line before: the next
        // line starts inside it, and looking for its end again on every line
        // would make a long word quadratic.
        size_t brokenWordEnd = 0;
        while (lineStart < t.size()) {
            size_t end = lineStart; // end of the text that fits, blanks excluded
            size_t next = lineStart; // where the next line would start
            size_t pos = lineStart;
            const auto fits = [&](double w) { return Fits(w, width); };
            while (pos < t.size()) {
                size_t wordEnd = pos < brokenWordEnd ? brokenWordEnd : pos;
                while (wordEnd < t.size() && t[wordEnd] != u' ') ++wordEnd;
                if (wordEnd - lineStart > ShortRun) {
                    // A long line: where it ends is found once, by the text
                    // of the rest that fits, and not by measuring the line
                    // again for each word (quadratic in the line's length).
                    LongLineEnd(t, lineStart, FittingPrefix(t, lineStart, t.size(), {}, fits), wordEnd, end, next,
                                brokenWordEnd);
                    break;
                }
                // A line of a usual length is measured once for each word.
                if (!fits(Measure(t.substr(lineStart, wordEnd - lineStart)))) {
                    // The first word alone is too wide: break it (after its
                    // first character at least).
                    if (end == lineStart) BreakWord(t, lineStart, FittingPrefix(t, lineStart, wordEnd, {}, fits),
                                                    wordEnd, end, next, brokenWordEnd);
                    break;
                }
                end = wordEnd;
                while (wordEnd < t.size() && t[wordEnd] == u' ') ++wordEnd;
                next = pos = wordEnd;
            }
            lines.push_back({t.substr(lineStart, end - lineStart),
                             std::vector<bool>(paragraph.Marks.begin() + lineStart, paragraph.Marks.begin() + end)});
            lineStart = next;
        }
    }

    // A first word too wide for its line ends the line at `fit`, where the
    // next line goes on inside the word (which ends at wordEnd).
    static void BreakWord(const String& t, size_t lineStart, size_t fit, size_t wordEnd, size_t& end, size_t& next,
                          size_t& brokenWordEnd) {
        end = next = fit > lineStart ? fit : ClusterBoundary(t, lineStart, true);
        brokenWordEnd = wordEnd;
    }

    // The end of a long line whose text fits up to `fit`: after its last
    // whole word there (words up to `end` are known to fit), else inside its
    // first word, which ends at firstWordEnd when the line holds no word yet.
    static void LongLineEnd(const String& t, size_t lineStart, size_t fit, size_t firstWordEnd, size_t& end,
                            size_t& next, size_t& brokenWordEnd) {
        size_t wordEnd = fit;
        if (wordEnd < t.size() && t[wordEnd] != u' ')
            while (wordEnd > end && t[wordEnd - 1] != u' ') --wordEnd;
        while (wordEnd > end && t[wordEnd - 1] == u' ') --wordEnd;
        if (wordEnd > end) end = wordEnd;
        if (end == lineStart) return BreakWord(t, lineStart, fit, firstWordEnd, end, next, brokenWordEnd);
        next = end;
        while (next < t.size() && t[next] == u' ') ++next;
    }

    // Texts up to this length are measured whole without a second thought.
    static constexpr size_t ShortRun = 512;

    // The end of the longest text[start, end) with `suffix` after it that
    // `fits` (start when none). The length doubles until the text no longer
    // fits and is then bisected, so the measured texts are never much longer
    // than the answer and their number grows with its logarithm: a line of
    // 100,000 characters in a narrow cell costs a few short measures.
    template <class Fit>
    size_t FittingPrefix(const String& text, size_t start, size_t end, const String& suffix,
                         Fit&& fits) const {
        auto fitsUpTo = [&](size_t n) { return fits(Measure(text.substr(start, n - start) + suffix)); };
        size_t good = start, step = 16;
        size_t bad = std::min(start + step, end);
        while (fitsUpTo(bad)) {
            good = bad;
            if (bad == end) return end;
            step *= 2;
            bad = start + std::min(step, end - start);
        }
        while (bad - good > 1) {
            const size_t middle = good + (bad - good) / 2;
            (fitsUpTo(middle) ? good : bad) = middle;
        }
        return std::max(start, ClusterBoundary(text, good, false));
    }

public:
    // The characters [From, To) of a line that can show between `visibleFrom`
    // and `visibleTo` pixels from its start, and where they start. A line far
    // wider than its clipped box is drawn only there: shaping and laying out
    // the rest would cost time and memory for pixels the clip throws away.
    struct TWindow {
        size_t From, To;
        double Offset;
    };
    TWindow VisibleWindow(const TTextLine& line, double visibleFrom, double visibleTo) const {
        const size_t n = line.Text.size();
        // Off-screen room for glyphs that reach over their advance.
        const double margin = 2 * LineHeight();
        if (n <= ShortRun || line.Width <= visibleTo - visibleFrom + 2 * margin) return {0, n, 0};
        const auto fitsBefore = [](double limit) { return [limit](double w) { return w <= limit; }; };
        const size_t from = visibleFrom - margin > 0
                                ? FittingPrefix(line.Text, 0, n, {}, fitsBefore(visibleFrom - margin))
                                : 0;
        const size_t last = FittingPrefix(line.Text, 0, n, {}, fitsBefore(visibleTo + margin));
        const size_t to = ClusterBoundary(line.Text, last, true);
        const double offset = from > 0 ? Measure(line.Text.substr(0, from)) : 0;
        return {from, std::max(from, to), offset};
    }

private:
    void Ellipsis(TTextLine& line, double width) const {
        static const String dots = u"...";
        auto take = [&](size_t n) {
            line.Text = line.Text.substr(0, n) + dots;
            line.Marks.resize(n);
            line.Marks.resize(n + dots.size(), false);
            line.Width = Measure(line.Text);
        };
        const size_t n =
            FittingPrefix(line.Text, 0, line.Text.size(), dots, [&](double w) { return w <= width; });
        if (FFormat & DT_WORD_ELLIPSIS) {
            // The last word end up to the cut: before a blank at or before it.
            for (size_t blank = n < line.Text.size() ? line.Text.rfind(u' ', n) : line.Text.rfind(u' ');
                 blank != String::npos && blank > 0;) {
                size_t end = blank;
                while (end > 0 && line.Text[end - 1] == u' ') --end;
                if (end == 0) break;
                if (Measure(line.Text.substr(0, end) + dots) <= width) {
                    take(end);
                    return;
                }
                blank = line.Text.rfind(u' ', end - 1);
            }
        }
        take(n);
    }

    double MeasuredWidth(const String& text) const {
        return text.empty() ? 0 : Runs().MeasureWidth(FDC.State().Font, FFont, text);
    }

    TDeviceContext& FDC;
    const TPixelFont& FFont;
    Cardinal FFormat;
};

} // namespace

namespace winapi {

bool TextOut(HDC dc, Integer x, Integer y, const String& text) {
    return dc && TextOutCore(*dc, x, y, text, nullptr);
}

bool ExtTextOut(HDC dc, Integer x, Integer y, Cardinal options, const TRect* rect, const String& text) {
    if (!dc) return false;
    if (rect && (options & ETO_OPAQUE)) {
        TPixelRegion area(dc->AreaOnSurface(*rect));
        detail::TRaster(*dc).FillRegion(area, TLogBrush{BS_SOLID, dc->State().BkColor, 0});
    }
    return TextOutCore(*dc, x, y, text, rect && (options & ETO_CLIPPED) ? rect : nullptr);
}

bool GetTextExtentPoint32(HDC dc, const String& text, TSize& size) {
    if (!dc) return false;
    const TPixelFont& font = FontOf(*dc);
    size = LogicalExtent(*dc, font, RunWidth(*dc, font, text));
    return true;
}

bool GetTextExtentPointUnkept(HDC dc, const String& text, TSize& size) {
    if (!dc) return false;
    const TPixelFont& font = FontOf(*dc);
    size = LogicalExtent(*dc, font, text.empty() ? 0 : Runs().MeasureWidth(dc->State().Font, font, text));
    return true;
}

bool GetTextMetrics(HDC dc, TTextMetric& metrics) {
    if (!dc) return false;
    const TPixelFont& font = FontOf(*dc);
    const double sy = std::abs(dc->ScaleY()), sx = std::abs(dc->ScaleX());
    metrics.tmAscent = Integer(std::lround(font.Ascent / sy));
    metrics.tmDescent = Integer(std::lround(font.Descent / sy));
    metrics.tmHeight = Integer(std::lround(std::round(font.Height()) / sy));
    metrics.tmInternalLeading = std::max(0, Integer(std::lround((font.Height() - font.EmSize) / sy)));
    metrics.tmExternalLeading = 0;
    metrics.tmAveCharWidth = Integer(std::lround(font.AveCharWidth / sx));
    metrics.tmMaxCharWidth = Integer(std::lround(RunWidth(*dc, font, u"W") / sx));
    return true;
}

Integer DrawText(HDC dc, const String& text, TRect& rect, Cardinal format) {
    if (!dc) return 0;
    TTextLayout layout(*dc, format);
    const auto [shown, marks] = StripPrefixes(text, format);
    // Without DT_NOCLIP the rectangle is the area the text shows in, and an
    // inverted one shows nothing; with it, the rectangle only places the text.
    const bool clipped = !(format & DT_NOCLIP);
    const bool inverted = dc->IsInvertedOnSurface(rect);
    const TRect box = dc->LogicalToSurface(rect);
    std::vector<TTextLine> lines = layout.Lines(shown, marks, inverted ? 0 : box.Width());
    const double lineHeight = layout.LineHeight();
    const double height = lineHeight * lines.size();
    const double sx = dc->ScaleX(), sy = dc->ScaleY();

    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const TTextLine& line : lines) widest = std::max(widest, line.Width);
        rect.Right = rect.Left + Integer(std::lround(widest / std::abs(sx)));
        rect.Bottom = rect.Top + Integer(std::lround(height / sy));
        return Integer(std::lround(height / std::abs(sy)));
    }

    if (clipped && inverted) return Integer(std::lround(height / std::abs(sy)));

    double top = box.Top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = box.Top + (box.Height() - Integer(lineHeight)) / 2;
        if (format & DT_BOTTOM) top = box.Bottom - lineHeight;
    }
    cairo_t* cr = dc->Context();
    cairo_save(cr);
    if (clipped) {
        cairo_rectangle(cr, box.Left, box.Top, box.Width(), box.Height());
        cairo_clip(cr);
    }
    const bool opaque = dc->State().BkMode == OPAQUE;
    const bool rtl = format & DT_RTLREADING;
    for (const TTextLine& line : lines) {
        // Lines below the clipped box cannot show.
        if (!(format & DT_NOCLIP) && top >= box.Bottom) break;
        // Lines align on whole pixels, as GDI's integer widths do.
        const Integer width = Integer(std::lround(line.Width));
        Integer left = box.Left;
        const bool right = (format & DT_RIGHT) || (rtl && !(format & DT_CENTER));
        if (format & DT_CENTER) {
            left = box.Left + (box.Width() - width) / 2;
        } else if (right) {
            left = box.Right - width;
        }
        const bool prefixOnly = format & DT_PREFIXONLY;
        if (line.Text.find(u'\t') != String::npos && (format & DT_EXPANDTABS)) {
            double x = 0;
            size_t start = 0;
            while (true) {
                size_t t = line.Text.find(u'\t', start);
                String part = line.Text.substr(start, t - start);
                std::vector<bool> partMarks(line.Marks.begin() + start,
                                            line.Marks.begin() + (t == String::npos ? line.Text.size() : t));
                const TRunCache::TRun& run = DrawnRun(*dc, layout.Font(), part, partMarks, rtl);
                const double w = run.Width;
                if (!prefixOnly) DrawRun(*dc, layout.Font(), run, left + x, top, 0, 0, w, 0, opaque);
                x += w;
                if (t == String::npos) break;
                x = (std::floor(x / layout.TabWidth()) + 1) * layout.TabWidth();
                start = t + 1;
            }
        } else if (!prefixOnly) {
            const auto [from, to, offset] =
                (format & DT_NOCLIP) || rtl ? TTextLayout::TWindow{0, line.Text.size(), 0}
                                            : layout.VisibleWindow(line, box.Left - left, box.Right - left);
            if (from == 0 && to == line.Text.size()) {
                DrawRun(*dc, layout.Font(), DrawnRun(*dc, layout.Font(), line.Text, line.Marks, rtl), left,
                        top, 0, 0, line.Width, 0, opaque);
            } else if (from < to) {
                const String part = line.Text.substr(from, to - from);
                const std::vector<bool> partMarks(line.Marks.begin() + std::ptrdiff_t(from),
                                                  line.Marks.begin() + std::ptrdiff_t(to));
                const TRunCache::TRun& run = DrawnRun(*dc, layout.Font(), part, partMarks, rtl);
                DrawRun(*dc, layout.Font(), run, left + offset, top, 0, 0, run.Width, 0, opaque);
            }
        }
        top += lineHeight;
    }
    cairo_restore(cr);
    return Integer(std::lround(height / std::abs(sy)));
}

} // namespace winapi
