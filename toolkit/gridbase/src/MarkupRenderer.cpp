// The cell markup renderer: the line loop with its measuring and drawing
// passes, text runs, and the style, colour, anchor, list, paragraph, rule,
// indent and rotation tags. Pictures, form controls and emoji are in
// MarkupObjects.cpp.

#include "MarkupLayout.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiText.h"
#include "gridbase/MarkupColors.h"
#include "gridbase/MarkupText.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"
#include "rtl/ThreadObjects.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace detail::cellmarkup {

namespace {

// The decoded text of a run: the per-run entities.
String DecodeRun(std::u16string_view ASource) {
    String Run(ASource);
    // Entities are decoded only after LayoutLine has cut the text at its tags, so a "<" that comes
    // from "&lt;" is never taken for the start of a tag.
    if (Run.find(u'&') == String::npos) return Run;
    // Word breaks are looked for in the text before decoding, so "&nbsp;" shows as a blank without
    // letting the line break there.
    Run = StringReplace(Run, u"&nbsp;", u" ", {rfReplaceAll});
    Run = StringReplace(Run, u"&lt;", u"<", {rfReplaceAll});
    return StringReplace(Run, u"&gt;", u">", {rfReplaceAll});
}

// Changes only a to z, so attribute names and values can be compared with capitals while other
// letters and the length stay the same.
String UpperAscii(String AText) {
    for (Char& Ch : AText)
        if (Ch >= u'a' && Ch <= u'z') Ch = Char(Ch - u'a' + u'A');
    return AText;
}

// The same words in the same fonts are measured again on every paint of
// every cell, and each measurement lays the text out anew. Widths and line
// heights are kept per thread, keyed by all they depend on: the font, the
// context's scale, the text flags and the text.
struct TMeasureKey {
    String Name;
    Integer Height;
    std::uint64_t Style;
    Integer Orientation;
    double ScaleX, ScaleY;
    Cardinal Flags;
    String Text;
    bool operator==(const TMeasureKey&) const = default;
};

// The hash only picks the bucket; equality compares every field of the key. A field added to
// TMeasureKey is therefore compared by itself, but should be mixed in here too, or keys that
// differ only in it will share a bucket.
struct TMeasureKeyHash {
    std::size_t operator()(const TMeasureKey& K) const {
        std::size_t H = std::hash<String>()(K.Text);
        // Each step shifts the running value in, so the order counts: a height and an orientation
        // that trade values normally give another hash.
        auto Mix = [&](std::size_t V) { H ^= V + 0x9e3779b97f4a7c15ULL + (H << 6) + (H >> 2); };
        Mix(std::hash<String>()(K.Name));
        Mix(std::hash<Integer>()(K.Height));
        Mix(std::hash<std::uint64_t>()(K.Style));
        Mix(std::hash<Integer>()(K.Orientation));
        Mix(std::hash<double>()(K.ScaleX));
        Mix(std::hash<double>()(K.ScaleY));
        Mix(std::hash<Cardinal>()(K.Flags));
        return H;
    }
};

// Bounded: when full it starts again.
constexpr std::size_t MeasureCacheLimit = 8192;
// Flags no text measurement uses, marking a line height in the cache.
constexpr Cardinal LineHeightFlags = ~Cardinal(0);

struct TMeasureCache {
    std::unordered_map<TMeasureKey, Integer, TMeasureKeyHash> Sizes;
};

// Each thread has a map of its own, so no lock is needed as long as the reference stays on the
// thread that asked for it.
std::unordered_map<TMeasureKey, Integer, TMeasureKeyHash>& MeasureCache() {
    return ThreadObject<TMeasureCache>().Sizes;
}

// Returns the kept size for this font, scale, flags and text, or calls AMeasure and keeps what it
// gives. AMeasure must depend on nothing outside the key, or a later call would get a size that no
// longer holds.
template <class F>
Integer Measured(TCanvas* C, Cardinal AFlags, const String& AText, F&& AMeasure) {
    const TFont* Font = C->Font();
    const winapi::HDC DC = C->Handle();
    // Without a device context there is no scale to put in the key, so the size is measured and
    // not kept.
    if (!DC) return AMeasure();
    TMeasureKey Key{Font->Name(), Font->Height(),     Font->Style().Mask(), Font->Orientation(),
                    DC->ScaleX(), DC->ScaleY(), AFlags, AText};
    auto& Cache = MeasureCache();
    if (auto Found = Cache.find(Key); Found != Cache.end()) return Found->second;
    const Integer Value = AMeasure();
    // Emptying before the insertion keeps the map at 8192 entries or fewer.
    if (Cache.size() >= MeasureCacheLimit) Cache.clear();
    Cache.emplace(std::move(Key), Value);
    return Value;
}

} // namespace

// P is a copy that Run may adjust, while R writes straight into the caller's result, which must
// therefore outlive the layout.
TMarkupLayout::TMarkupLayout(const TMarkupLayoutParams& AParams, TMarkupDrawResult& AResult)
    : P(AParams), R(AResult), C(AParams.Canvas) {}

TMarkupLayout::~TMarkupLayout() = default;

// LineHeightFlags keeps this height apart from the width that RunWidth stores for the same text.
Integer TMarkupLayout::TextHeight(const String& AText) {
    return Measured(C, LineHeightFlags, AText, [&] { return C->TextHeight(AText); });
}

// Looks the current font up among those this layout has met, and measures it on first use. The
// reference points into FMetrics, which a later call with another font extends, so copy out the
// values you need, as TextRun does.
const TMarkupLayout::TFontMetrics& TMarkupLayout::Metrics() {
    const TFont* Font = C->Font();
    for (const TFontMetrics& M : FMetrics)
        if (M.Height == Font->Height() && M.Orientation == Font->Orientation() && M.Style == Font->Style() &&
            M.Name == Font->Name())
            return M;
    TFontMetrics M;
    M.Name = Font->Name();
    M.Height = Font->Height();
    M.Style = Font->Style();
    M.Orientation = Font->Orientation();
    // The same sample text is measured wherever a line height is needed, so these heights agree
    // with each other.
    M.LineHeight = TextHeight(u"gh");
    M.Blank = RunWidth(u" ");
    FMetrics.push_back(M);
    return FMetrics.back();
}

// Text drawn straight on the device context needs the canvas font, with the
// changes tags made to it, selected there first.
void TMarkupLayout::SelectFont() { (void)C->TextExtent(String()); }

Integer TMarkupLayout::RunWidth(const String& ARun) {
    // The ellipsis flag is taken out because a text cut to fit would measure too narrow. With
    // DT_CALCRECT, DrawText sizes the box and paints nothing.
    const Cardinal Flags = (FFlags & ~Cardinal(DT_END_ELLIPSIS)) | DT_CALCRECT;
    return Measured(C, Flags, ARun, [&] {
        SelectFont();
        TRect Box{0, 0, 0, 0};
        winapi::DrawText(C->Handle(), ARun, Box, Flags);
        return Box.Width();
    });
}

// Changes one style and leaves the others, so bold, italic and underline tags can overlap in any
// order.
void TMarkupLayout::SetStyle(TFontStyle AStyle, bool AOn) {
    TFontStyles Style = C->Font()->Style();
    if (AOn)
        Style.Include(AStyle);
    else
        Style.Exclude(AStyle);
    C->Font()->SetStyle(Style);
}

// The pixels each list level is indented by. ListItem also subtracts this width as a plain 12, so
// the two must change together.
Integer TMarkupLayout::ListIndent() const { return 12; }

// Each turn of the loop takes one line: a measuring pass finds its break, height and width, and,
// unless MeasureOnly is set, a drawing pass goes over the same markup with these known. S and the
// font carry over from line to line. The result tells whether the pointer hit an anchor or a
// control.
bool TMarkupLayout::Run() {
    R.Hit = false;
    R.PlainText.clear();
    R.FocusAnchorHref.clear();
    R.AnchorTitle.clear();
    R.Width = R.Height = R.AnchorCount = 0;
    R.HitAnchor = -1;
    R.ControlRect = {};
    // In a hit test the ID is an input: Control reports the control that bears it.
    if (!P.HitTestOnly) R.ControlID.clear();
    R.ControlValue.clear();
    R.ControlType.clear();
    // Without a canvas the caller gets the emptied result and no hit.
    if (!C) return false;
    if (P.ImageScale < 1) P.ImageScale = 1;

    // What the caller gets back: pen, brush, font and background mode.
    TFont SavedFont;
    SavedFont.Assign(C->Font());
    const TColor SavedPenColor = C->Pen()->Color(), SavedBrushColor = C->Brush()->Color();
    const Integer SavedPenWidth = C->Pen()->Width();
    const TBrushStyle SavedBrushStyle = C->Brush()->Style();
    // Closing FONT, A and BODY tags go back to this font, and the size steps of the static text
    // count from it.
    FBase.Assign(C->Font());
    // A clear brush tells no background colour, which is kept as clNone; blinking text and
    // stretched images then use white.
    FEntryBackground = SavedBrushStyle == bsClear ? clNone : SavedBrushColor;
    const Integer SavedBkMode = winapi::SetBkMode(C->Handle(), TRANSPARENT);

    String Text = Static() ? PrepareStaticMarkupText(P.Text, P.KeepLineBreaks) : PrepareMarkupText(P.Text);
    FFlags = DT_SINGLELINE | DT_BOTTOM | DT_EXPANDTABS;
    if (!Static()) FFlags |= DT_EXTERNALLEADING;
    // Without word wrap, text too long for the line ends in an ellipsis.
    if (!P.WordWrap) FFlags |= DT_END_ELLIPSIS;
    // Without this flag DrawText takes a single ampersand as the mark of an underlined letter and
    // does not show it.
    if (Static() && P.Text.find(u" & ") != String::npos) FFlags |= DT_NOPREFIX;

    TFont LineFont;
    // The font the next line begins in. It is updated after every line, so a tag left open, such
    // as B, goes on working, and both passes of a line start from it.
    LineFont.Assign(C->Font());
    const Integer RectLeft = P.Rect.Left + 1;
    Integer Top = P.Rect.Top;
    // The text is laid out line by line from `From` on; what lies before
    // it is done, and stays in place, so that a line costs only its own length.
    std::size_t From = 0;
    TTextLookahead Ahead(Text);
    while (From < Text.size()) {
        if (Static()) {
            // In the static text a line does not start with blanks, and a text with nothing but
            // blanks left is finished.
            From = Text.find_first_not_of(u' ', From);
            if (From == String::npos) break;
            const std::size_t End = Text.find_last_not_of(u' ') + 1;
            if (End < Text.size()) {
                Text.erase(End);
                // The lookahead may hold positions found in the longer text, so it must forget
                // them once the text is cut.
                Ahead.Forget();
            }
        }
        // A floating picture at 10 that is 50 high narrows the lines that start above 60; a line
        // starting at 60 has the full width again.
        if (FFloatHeight > 0 && FFloatTop + FFloatHeight <= Top) FFloatLeft = FFloatRight = FFloatHeight = 0;
        // Kept so that the drawing pass can start from the same state as the measuring pass.
        const TMarkupState Start = S;
        TMarkupLine M;
        M.Left = RectLeft + FFloatLeft;
        M.Right = P.Rect.Right - FFloatRight;
        M.Top = Top;
        C->Font()->Assign(&LineFont);
        M.GH = Metrics().LineHeight;
        // A static line gets its height from what stands on it, so one that holds only a small
        // picture can be lower than a line of text.
        M.Height = Static() ? 0 : M.GH;
        M.Bottom = Top + M.Height;
        const std::size_t Before = From;
        // The widths belong to one line: the measuring pass fills the list and the drawing pass
        // reads it in the same order.
        FRunWidths.clear();
        const String LineMarkup = LayoutLine(Text, From, M, Ahead);
        // A pass that took nothing cannot take anything later either.
        if (From == Before) break;
        Integer Height = M.Height;
        if (Static()) {
            // A height of 16 with a spacing of 4 and a factor of 1.5 gives 30. The factor counts
            // only for the line whose P tag set it, so it goes back to 1.
            Height = Integer(Round((Height + P.LineSpacing) * S.LineHeightFactor));
            S.LineHeightFactor = 1;
        }
        // Room for subscripts and superscripts is added to the line, so they do not run into its
        // neighbours.
        TRect Draw{M.Left, Top, M.Right, Top + Height + M.SubDrop + M.SupRaise};
        if (S.Align == TMarkupAlign::Right && Draw.Right - M.Width > Draw.Left)
            Draw.Left = Draw.Right - M.Width;
        else if (S.Align == TMarkupAlign::Center && (Draw.Right - Draw.Left - M.Width) / 2 > 0)
            Draw.Left += (Draw.Right - Draw.Left - M.Width) / 2;
        Draw.Left += S.ParagraphIndent;
        if (!P.MeasureOnly) {
            const TMarkupState Measured = S;
            // The drawing pass meets the same tags again. Without going back to the start of the
            // line, anchors, pictures and list numbers would be counted twice.
            S = Start;
            S.LineHeightFactor = 1;
            C->Font()->Assign(&LineFont);
            TMarkupLine D;
            D.Drawing = true;
            // A hit test still runs this pass, because anchor text and controls are tested against
            // the pointer in it; only the painting is left out.
            D.Paint = !P.HitTestOnly;
            D.Left = Draw.Left;
            D.Right = Draw.Right;
            D.Top = Top;
            D.Bottom = Draw.Bottom;
            D.Height = Height;
            D.GH = M.GH;
            // Text before a SUB or SUP tag has to leave room for it too, so the drawing pass must
            // know both values before it meets the tag.
            D.KnownSubDrop = M.SubDrop;
            D.KnownSupRaise = M.SupRaise;
            D.PictureOffset = M.PictureOffset;
            String Markup = LineMarkup;
            TTextLookahead LineAhead(Markup);
            std::size_t LineFrom = 0;
            FNextRun = 0;
            LayoutLine(Markup, LineFrom, D, LineAhead);
            // The alignment and indent found by measuring stay for the next line
            // unless the drawing pass set them back.
            S.LineHeightFactor = 1;
            (void)Measured;
        }
        LineFont.Assign(C->Font());
        Top += Height + M.SubDrop + M.SupRaise;
        R.Height += Height + M.SubDrop + M.SupRaise;
        // Except when only measuring, the loop ends once another line of this height would not
        // fit: at 90 with a bottom of 100 and a height of 16 it stops. The reported height then
        // covers just the lines laid out.
        if (!P.MeasureOnly && Top + M.GH > P.Rect.Bottom) break;
    }
    R.AnchorCount = S.AnchorCount;
    C->Font()->Assign(&FBase);
    // An empty text still reports the height of one line.
    if (R.Height == 0) R.Height = TextHeight(u"gh");

    C->Font()->Assign(&SavedFont);
    C->Pen()->SetColor(SavedPenColor);
    C->Pen()->SetWidth(SavedPenWidth);
    C->Brush()->SetColor(SavedBrushColor);
    C->Brush()->SetStyle(SavedBrushStyle);
    winapi::SetBkMode(C->Handle(), SavedBkMode);
    return R.Hit;
}

// Reads markup from AFrom until the line breaks, is full or the text ends, then moves AFrom past
// what it took. The markup taken is returned, so Run can give the drawing pass exactly this line.
// A tag or word refused for lack of room is not taken and starts the next line.
String TMarkupLayout::LayoutLine(const String& AText, std::size_t& AFrom, TMarkupLine& L,
                                 TTextLookahead& AAhead) {
    // A paragraph that goes on from the line before gets its band first, so the text lands on top;
    // ParagraphTag fills the band of the line it opens on.
    if (L.Drawing && L.Paint && S.ParagraphBackground) FillBand(L, S.ParagraphColor);
    L.X = L.Left;
    // An offset left by an OFS tag shortens the room when measuring and moves the start when
    // drawing, so the text still ends within the line.
    if (Static() && S.Offset > 0) {
        if (L.Drawing)
            L.X += S.Offset;
        else
            L.Right -= S.Offset;
    }
    // An anchor open since the line before starts again at this line's left, so its hit rectangle
    // covers only the part on this line.
    if (S.AnchorOpen) {
        L.AnchorLeft = L.Left;
        L.AnchorTop = L.Top;
    }
    if (S.FocusOpen) S.FocusLeft = L.X;
    String Out;
    std::size_t Pos = AFrom;
    while (Pos < AText.size() && !L.Break && !L.Full && !L.DropRest) {
        if (AText[Pos] == u'<') {
            const auto End = MarkupTagEnd(AText, Pos);
            if (!End) {
                // A tag that is never closed ends the text: nothing from its "<" on is shown.
                L.DropRest = true;
                break;
            }
            const String TagText = AText.substr(Pos, *End - Pos + 1);
            // The position has not moved yet, so the refused tag is met again on the next line.
            if (!Tag(TagText, L)) break;
            Out += TagText;
            Pos = *End + 1;
            continue;
        }
        const std::size_t TagAt = AAhead.NextTag(Pos);
        std::size_t Stop = TagAt == String::npos ? AText.size() : TagAt;
        if (P.WordWrap) {
            const std::size_t Blank = AAhead.NextBlank(Pos);
            // The blank goes with the word before it, so "one two" gives the runs "one " and
            // "two".
            if (Blank != String::npos && Blank < Stop) Stop = Blank + 1;
        }
        const std::u16string_view Source(AText.data() + Pos, Stop - Pos);
        bool Consume = true;
        TextRun(DecodeRun(Source), Integer(Source.size()), L, Consume);
        if (!Consume) break;
        Out += Source;
        Pos = Stop;
    }
    // Dropping the rest moves to the end of the text, which also ends the loop in Run.
    AFrom = L.DropRest ? AText.size() : Pos;
    // A blank at the end of the line does not count, so a line aligned to the right ends at its
    // last letter.
    L.Width = std::max(L.Width - L.TrailingBlank, 0);
    R.Width = std::max(R.Width, L.Width);
    // A focus anchor that goes on to the next line is closed here and
    // reopened at the next line's left.
    if (L.Drawing && S.FocusOpen) {
        const Integer Bottom = L.Bottom - L.KnownSubDrop - L.PictureOffset;
        const TRect Focus{S.FocusLeft - 1, Bottom - L.GH, L.X + 1, Bottom};
        if (L.Paint) C->DrawFocusRect(Focus);
    }
    return Out;
}

// Both passes place text here. Measuring decides whether the run fits and stores its width;
// drawing takes that width, tests the pointer and paints. Setting AConsume to false leaves the run
// for the next line.
void TMarkupLayout::TextRun(const String& ARun, Integer, TMarkupLine& L, bool& AConsume) {
    AConsume = true;
    if (ARun.empty()) return;
    const TFontMetrics& Font = Metrics();
    // Every run of a single-line text is as high as its font's line.
    const Integer H = Font.LineHeight;
    const Integer BlankWidth = Font.Blank;
    if (Static() && L.Height == 0) L.Height = L.GH;
    // Subscripts and superscripts move by a quarter of the font's line height: 4 pixels for a line
    // of 16.
    if (S.Subscript) L.SubDrop = std::max(L.SubDrop, H / 4);
    if (S.Superscript) L.SupRaise = std::max(L.SupRaise, H / 4);
    L.Height = std::max(L.Height, H);
    if (!L.Drawing) R.PlainText += ARun;
    // Hidden text counts towards the line's height but takes no width and is not drawn.
    if (S.Hidden) return;

    // The drawing pass takes the widths its measuring pass found, run by run;
    // runs of blanks are as wide as their blanks.
    const bool Blanks = ARun.find_first_not_of(u' ') == String::npos;
    Integer W;
    // Empty and hidden runs have returned before this in both passes, so the list and FNextRun
    // stay in step.
    if (L.Drawing && FNextRun < FRunWidths.size())
        W = FRunWidths[FNextRun++];
    else
        W = Blanks ? BlankWidth * Integer(ARun.size()) : RunWidth(ARun);
    const Integer Blank = ARun.back() == u' ' ? BlankWidth : 0;
    const Integer Before = L.Width;
    if (!L.Drawing) {
        const Integer Available = L.Right - L.Left;
        const bool EndsInBlank = !L.PlacedText.empty() && L.PlacedText.back() == u' ';
        bool Fits;
        if (P.WordWrap) {
            // A word wider than the line takes a line of its own; a word is
            // not split where a tag interrupts it (except in the static text).
            Fits = Before + W - Blank <= Available || L.PlacedText.empty() || (!Static() && !EndsInBlank);
            if (!Fits) {
                L.Full = true;
                AConsume = false;
                return;
            }
        } else {
            Fits = Before + W < Available || W >= Available;
            // Without word wrap, a run that finds too little room beside a picture or control is
            // still placed, but nothing after it is.
            if (!Fits && L.PlacedText.empty()) L.DropRest = true;
        }
    }
    if (!L.Drawing) FRunWidths.push_back(W);
    L.Width += W;
    L.TrailingBlank = Blank;
    L.PlacedText += ARun;
    L.Placed = true;
    if (!L.Drawing) {
        L.X += W;
        return;
    }
    // Drawing: an anchor's text is hit within its run and the text's height.
    const Integer LineBase = L.Bottom - L.PictureOffset;
    if (S.AnchorOpen && !P.MeasureOnly) {
        const Integer HX = P.HitX - L.Left;
        // The test covers the text's height and not the whole line: with the base at 40 and a
        // height of 16, the pointer hits from 25 to 39.
        if (HX >= Before && HX < Before + W && P.HitY > LineBase - L.GH && P.HitY < LineBase) {
            // AnchorClose turns this mark into the number and rectangle of the anchor hit.
            L.AnchorHit = true;
            R.Hit = true;
            if (L.Top < P.HitY) {
                R.Anchor = S.Href;
                R.AnchorTitle = S.Title;
            }
        }
    }
    // With the line's bottom at 40 and both shifts at 4, plain text ends at 36, a subscript at 40
    // and a superscript at 32.
    Integer Bottom = L.Bottom - L.KnownSubDrop;
    if (S.Superscript) Bottom -= L.KnownSupRaise;
    if (S.Subscript) Bottom += L.KnownSubDrop;
    Bottom -= L.PictureOffset;
    // On a static line without word wrap, a run that starts with less room than the letter l needs
    // is not drawn. AnchorOpen uses the same limit, so text and links vanish at the same point.
    const bool Visible =
        !(Static() && !P.WordWrap && L.X > L.Right - RunWidth(u"l"));
    // Blanks show only through what is drawn with them.
    const TFontStyles Style = C->Font()->Style();
    const bool Marks = S.Background != clNone || Style.Contains(fsUnderline) || Style.Contains(fsStrikeOut);
    if (L.Paint && Visible && (!Blanks || Marks)) {
        SelectFont();
        if (S.Background != clNone) {
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(S.Background);
            C->FillRect({L.X, Bottom - H, std::min(L.X + W, L.Right), Bottom});
            // A solid brush makes text opaque in its colour: the runs after
            // this one would keep the background.
            ClearTextBackground();
        }
        const Cardinal Flags = Static() ? FFlags & ~Cardinal(DT_EXTERNALLEADING) : FFlags;
        // The shadow is painted first so that the text covers it.
        if (S.Shadow) {
            const TColor Color = C->Font()->Color();
            C->Font()->SetColor(P.ShadowColor);
            TRect Shadow{L.X + P.ShadowOffset, L.Top + P.ShadowOffset, L.Right + P.ShadowOffset,
                         Bottom + P.ShadowOffset};
            SelectFont();
            winapi::DrawText(C->Handle(), ARun, Shadow, Flags);
            C->Font()->SetColor(Color);
            // The colour was just changed on the canvas, so the font has to be selected again
            // before the text is drawn straight on the device context.
            SelectFont();
        }
        // The box reaches to the end of the line and not of the run, so an ellipsis appears only
        // where the line itself is cut.
        TRect Box{L.X, L.Top, L.Right, Bottom};
        // The slant of italic letters leans past their measured width, so the box gets two more
        // pixels.
        if (Static() && C->Font()->Style().Contains(fsItalic)) Box.Right += 2;
        winapi::DrawText(C->Handle(), ARun, Box, Flags);
        if (S.ErrorMark) Zigzag(L.X, L.X + W, Bottom);
    }
    L.X += W;
}

// Draws a red wave below the text from steps of 2 pixels, then gives the pen back.
void TMarkupLayout::Zigzag(Integer AFrom, Integer ATo, Integer ABottom) {
    const TColor Color = C->Pen()->Color();
    const Integer Width = C->Pen()->Width();
    C->Pen()->SetColor(clRed);
    C->Pen()->SetWidth(1);
    Integer X = AFrom & ~1;
    // The direction depends on the position and not on where the run starts: 10 is a high point
    // and 12 a low one. The waves of neighbouring runs therefore join without a jump.
    bool Up = X % 4 != 0;
    C->MoveTo(X, Up ? ABottom - 1 : ABottom + 1);
    while (X < ATo) {
        X += 2;
        Up = !Up;
        C->LineTo(X, Up ? ABottom - 1 : ABottom + 1);
    }
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(Width);
}

// Fills the whole width of the rectangle at the line's height, even beside a floating picture or
// within an indent. A colour of clNone paints nothing.
void TMarkupLayout::FillBand(const TMarkupLine& L, TColor AColor) {
    if (AColor == clNone) return;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(AColor);
    C->Pen()->SetColor(AColor);
    C->FillRect({P.Rect.Left, L.Top, P.Rect.Right, L.Top + L.Height});
    ClearTextBackground();
}

void TMarkupLayout::ClearTextBackground() {
    C->Brush()->SetStyle(bsClear);
    winapi::SetBkMode(C->Handle(), TRANSPARENT);
}

// Returning false makes LayoutLine end the line and keep the tag for the next one. Only the
// opening tags of pictures, controls, lists and list items can do that; a closing tag is always
// taken.
bool TMarkupLayout::Tag(const String& ATag, TMarkupLine& L) {
    if (ATag.size() > 1 && ATag[1] == u'/') {
        ClosingTag(MarkupClosingTag(ATag, S.ListDepth), ATag, L);
        return true;
    }
    return OpeningTag(MarkupOpeningTag(ATag, P.Dialect), ATag, L);
}

// Both passes come through here, so anything that may happen only once per line, such as adding to
// the plain text or painting, is tied to L.Drawing or L.Paint.
bool TMarkupLayout::OpeningTag(TMarkupTag AKind, const String& ATag, TMarkupLine& L) {
    switch (AKind) {
    case TMarkupTag::A:
        AnchorOpen(ATag, L);
        break;
    case TMarkupTag::B:
        SetStyle(fsBold, true);
        break;
    case TMarkupTag::I:
        SetStyle(fsItalic, true);
        break;
    case TMarkupTag::U:
        SetStyle(fsUnderline, true);
        break;
    case TMarkupTag::S:
    case TMarkupTag::STRIKE:
        SetStyle(fsStrikeOut, true);
        break;
    case TMarkupTag::BR:
        L.Break = true;
        if (!L.Drawing) R.PlainText += u'\r';
        // This gives an empty static line the height of a line of text, so two breaks in a row
        // leave a gap.
        if (Static() && L.Height == 0) L.Height = L.GH;
        break;
    case TMarkupTag::BLINK:
        // In the off phase the text takes the background colour, so it disappears while keeping
        // its place.
        if (!P.BlinkOn) C->Font()->SetColor(FEntryBackground == clNone ? clWhite : FEntryBackground);
        break;
    case TMarkupTag::BODY:
        BodyTag(ATag, L);
        break;
    case TMarkupTag::CONTROL:
        return Control(ATag, L);
    case TMarkupTag::E:
        S.ErrorMark = true;
        break;
    case TMarkupTag::FONT:
        FontTag(ATag, L);
        break;
    case TMarkupTag::HI:
        // A HI inside another is ignored; otherwise the saved colours would be those of the
        // highlight and closing it would not bring back the ones before it.
        if (L.Drawing && !S.HighlightOn) {
            S.HighlightOn = true;
            S.HighlightSavedBackground = S.Background;
            S.HighlightSavedText = C->Font()->Color();
            S.HighlightSavedStyle = C->Font()->Style();
            S.Background = Static() ? P.HighlightColor : MarkupHighlightColor();
            C->Font()->SetColor(Static() ? P.HighlightTextColor : MarkupHighlightTextColor());
            if (Static()) C->Font()->SetStyle(P.HighlightStyle);
        }
        break;
    case TMarkupTag::HR:
        L.Break = true;
        if (L.Paint) {
            const auto Value = MarkupAttributeValue(MarkupAttributeText(ATag), u"COLOR");
            const TColor Saved = C->Pen()->Color();
            C->Pen()->SetColor(Value ? (Static() ? ParseStaticMarkupColor(*Value) : ParseMarkupColor(*Value))
                                     : clBlack);
            C->MoveTo(L.Left, L.Bottom + 1);
            C->LineTo(L.Right, L.Bottom + 1);
            C->Pen()->SetColor(Saved);
        }
        break;
    case TMarkupTag::IND: {
        const auto Value = MarkupAttributeValue(MarkupAttributeText(ATag), u"X");
        const auto X = Value ? MarkupStrictNumber(*Value) : std::nullopt;
        if (X) {
            const Integer At = Integer(Round(*X * double(P.ControlScale)));
            // IND only moves forwards: an X of 50 does nothing on a line that is already 80 wide.
            if (L.Width < At) {
                L.Width = At;
                L.X = L.Left + At;
            }
        }
        break;
    }
    case TMarkupTag::IMG:
        return Picture(ATag, L);
    case TMarkupTag::J:
        Emoji(ATag, L);
        break;
    case TMarkupTag::LI:
        return ListItem(ATag, L);
    case TMarkupTag::OL:
    case TMarkupTag::UL:
        // A list starts on a line of its own.
        if (L.Placed) {
            // The tag is met again as the first thing on the next line, where nothing has been
            // placed yet.
            L.Full = true;
            return false;
        }
        if (AKind == TMarkupTag::OL) {
            S.Ordered = true;
            S.ItemNumber = 1;
        } else {
            S.Ordered = false;
        }
        // The limit keeps the indent of deeply nested or never closed lists within 64 times 12, or
        // 768 pixels.
        S.ListDepth = std::min(S.ListDepth + 1, 64);
        break;
    case TMarkupTag::P:
        ParagraphTag(ATag, L);
        break;
    case TMarkupTag::R:
        // An R inside another is ignored, so the saved orientation stays the one from before the
        // first.
        if (!S.Rotated) {
            const auto Value = MarkupAttributeValue(MarkupAttributeText(ATag), u"A");
            S.Rotated = true;
            S.SavedOrientation = C->Font()->Orientation();
            // The tag gives degrees and the font takes tenths of a degree: 90 becomes 900, and so
            // does 450.
            C->Font()->SetOrientation(MarkupNumber(Value.value_or(u"")) % 360 * 10);
        }
        break;
    case TMarkupTag::SPAN:
        if (L.Drawing) {
            const auto Color = MarkupSpanBackground(UpperAscii(MarkupAttributeText(ATag)));
            if (Color) {
                S.SpanSavedBackground = S.Background;
                S.Background = *Color;
            }
        }
        break;
    case TMarkupTag::SHAD:
        S.Shadow = true;
        break;
    case TMarkupTag::SUB:
        S.Subscript = true;
        break;
    case TMarkupTag::SUP:
        S.Superscript = true;
        break;
    case TMarkupTag::Z:
        S.Hidden = true;
        break;
    case TMarkupTag::OFS: {
        const auto Value = MarkupAttributeValue(MarkupAttributeText(ATag), u"X");
        // Unlike IND this sets the position outright, forwards or back, and S.Offset keeps it for
        // the following lines. A missing or negative value counts as 0.
        const Integer X = std::max(MarkupNumber(Value.value_or(u"")), 0);
        S.Offset = X;
        L.Width = X;
        L.X = L.Left + X;
        break;
    }
    case TMarkupTag::None:
        break;
    }
    return true;
}

void TMarkupLayout::ClosingTag(TMarkupTag AKind, const String&, TMarkupLine& L) {
    switch (AKind) {
    case TMarkupTag::A:
        AnchorClose(L);
        break;
    case TMarkupTag::B:
        SetStyle(fsBold, false);
        break;
    case TMarkupTag::BODY:
        C->Font()->SetColor(FBase.Color());
        break;
    case TMarkupTag::E:
        S.ErrorMark = false;
        break;
    case TMarkupTag::FONT:
        // Name, size and colour go back to those of the canvas on entry, not to those of an outer
        // FONT tag; only backgrounds are nested, on a stack.
        C->Font()->SetName(FBase.Name());
        C->Font()->SetSize(FBase.Size());
        if (L.Drawing && !P.FixedColors) {
            C->Font()->SetColor(FBase.Color());
            if (!S.FontBackgrounds.empty()) {
                S.Background = S.FontBackgrounds.back();
                S.FontBackgrounds.pop_back();
            }
        }
        break;
    case TMarkupTag::HI:
        if (L.Drawing && S.HighlightOn) {
            S.HighlightOn = false;
            S.Background = S.HighlightSavedBackground;
            C->Font()->SetColor(S.HighlightSavedText);
            if (Static()) C->Font()->SetStyle(S.HighlightSavedStyle);
        }
        break;
    case TMarkupTag::I:
        SetStyle(fsItalic, false);
        break;
    case TMarkupTag::LI:
        L.Break = true;
        break;
    case TMarkupTag::OL:
        if (Static() && S.ListDepth == 0) S.Offset = 0;
        // A closing tag without its opening one must not take the depth below zero, or later items
        // would be placed to the left of the line.
        S.ListDepth = std::max(S.ListDepth - 1, 0);
        S.Ordered = false;
        break;
    case TMarkupTag::UL:
        S.ListDepth = std::max(S.ListDepth - 1, 0);
        break;
    case TMarkupTag::P:
        L.Break = true;
        S.ParagraphBackground = false;
        // Run reads the alignment after the measuring pass to place the line, so a P that closes
        // on that line may reset it only while drawing.
        if (L.Drawing) {
            S.Align = TMarkupAlign::Left;
            S.Background = S.SavedBackground;
        }
        break;
    case TMarkupTag::R:
        if (S.Rotated) {
            C->Font()->SetOrientation(S.SavedOrientation);
            S.Rotated = false;
        }
        break;
    case TMarkupTag::S:
    case TMarkupTag::STRIKE:
        SetStyle(fsStrikeOut, false);
        break;
    case TMarkupTag::SUB:
        S.Subscript = S.Superscript = false;
        break;
    case TMarkupTag::SPAN:
        if (L.Drawing) S.Background = S.SpanSavedBackground;
        break;
    case TMarkupTag::SHAD:
        S.Shadow = false;
        break;
    case TMarkupTag::U:
        SetStyle(fsUnderline, false);
        break;
    case TMarkupTag::Z:
        S.Hidden = false;
        break;
    default:
        break;
    }
}

void TMarkupLayout::AnchorOpen(const String& ATag, TMarkupLine& L) {
    // An anchor that starts where the static text's cut line shows nothing
    // (past its ellipsis) is no anchor: it is neither counted, focused nor
    // hit, so the keys never reach a link the reader cannot see.
    const std::size_t Met = std::size_t(S.AnchorsMet++);
    // The choice is made while measuring and looked up while drawing. Alignment may have moved L.X
    // by then, and testing again could make the two passes count different anchors.
    if (!L.Drawing) {
        if (FAnchorsCutAway.size() <= Met) FAnchorsCutAway.resize(Met + 1);
        FAnchorsCutAway[Met] = Static() && !P.WordWrap && L.X > L.Right - RunWidth(u"l");
    }
    S.AnchorCutAway = Met < FAnchorsCutAway.size() && FAnchorsCutAway[Met];
    if (S.AnchorCutAway) {
        S.AnchorOpen = false;
        return;
    }
    // FocusAnchor counts from 0, and the count has not been raised yet; HotAnchor counts from 1
    // and is compared after. The third anchor is thus 2 for the focus and 3 for hovering.
    if (L.Drawing && S.AnchorCount == P.FocusAnchor) {
        S.FocusOpen = true;
        S.FocusLeft = L.X;
    }
    ++S.AnchorCount;
    const bool Hot = P.HoverOnly && S.AnchorCount == P.HotAnchor;
    // Without HoverOnly all anchors are styled, with it only the one under the pointer.
    const bool Styled = !P.HoverOnly || Hot;
    if (L.Drawing && Styled) {
        SetStyle(fsUnderline, true);
        if (P.HoverBackColor != clNone) {
            S.AnchorSavedBackground = S.Background;
            S.Background = P.HoverBackColor;
        }
        if (P.HoverTextColor != clNone) {
            S.AnchorSavedText = C->Font()->Color();
            C->Font()->SetColor(P.HoverTextColor);
        }
    }
    // The hot anchor keeps the hover colour it was just given.
    if (!P.FixedColors && !(Hot && P.HoverTextColor != clNone)) C->Font()->SetColor(P.AnchorColor);
    const String Attributes = MarkupAttributeText(ATag);
    const auto Href = MarkupAttributeValue(Attributes, u"HREF");
    S.Title = MarkupAttributeValue(Attributes, u"TITLE").value_or(u"");
    // An A without HREF is counted and styled but cannot be hit.
    S.AnchorOpen = Href.has_value();
    S.Href = Href.value_or(u"");
    L.AnchorLeft = L.Left + L.Width;
    L.AnchorTop = L.Top;
    L.AnchorHit = false;
    if (S.AnchorCount - 1 == P.FocusAnchor) R.FocusAnchorHref = S.Href;
}

void TMarkupLayout::AnchorClose(TMarkupLine& L) {
    // AnchorOpen changed neither colours nor counts for an anchor cut away, so there is nothing to
    // undo.
    if (S.AnchorCutAway) {
        S.AnchorCutAway = false;
        return;
    }
    // The count has not changed since the anchor opened, so this test matches the one in
    // AnchorOpen and only what was changed is given back.
    const bool Styled = !P.HoverOnly || S.AnchorCount == P.HotAnchor;
    if (L.Drawing && Styled) {
        SetStyle(fsUnderline, false);
        if (P.HoverBackColor != clNone) S.Background = S.AnchorSavedBackground;
        if (P.HoverTextColor != clNone) C->Font()->SetColor(S.AnchorSavedText);
    }
    if (!P.FixedColors) C->Font()->SetColor(FBase.Color());
    S.AnchorOpen = false;
    if (L.AnchorHit) {
        // The rectangle starts where the anchor began on this line and covers the line's full
        // height, while the hit itself was tested against the text's height only.
        R.HitAnchorRect = {L.AnchorLeft, L.AnchorTop, L.Left + L.Width, L.Bottom};
        R.HitAnchor = S.AnchorCount;
        L.AnchorHit = false;
    }
    if (L.Drawing && S.FocusOpen && S.AnchorCount == P.FocusAnchor + 1) {
        const Integer Bottom = L.Bottom - L.KnownSubDrop - L.PictureOffset;
        const TRect Focus{S.FocusLeft - 1, Bottom - L.GH, L.X + 1, Bottom};
        if (L.Paint) C->DrawFocusRect(Focus);
        S.FocusOpen = false;
    }
}

// Sets the face, colour and size on the font in both passes, since they change the measured
// widths; the background matters only when drawing and is kept on a stack there.
void TMarkupLayout::FontTag(const String& ATag, TMarkupLine& L) {
    const String Attributes = UpperAscii(MarkupAttributeText(ATag));
    auto Color = [this](const String& AValue) {
        return Static() ? ParseStaticMarkupColor(AValue) : ParseMarkupColor(AValue);
    };
    if (const auto Face = MarkupAttributeValue(Attributes, u"FACE")) C->Font()->SetName(*Face);
    // The blank before the name keeps BGCOLOR from being read as COLOR.
    if (const auto Value = MarkupAttributeValue(Attributes, u" COLOR"); Value && !P.FixedColors)
        C->Font()->SetColor(Color(*Value));
    if (L.Drawing && !P.FixedColors) {
        // Each FONT gives back the background it found when it closes.
        S.FontBackgrounds.push_back(S.Background);
        if (const auto Value = MarkupAttributeValue(Attributes, u"BGCOLOR")) S.Background = Color(*Value);
    }
    if (Static()) {
        if (const auto Size = MarkupAttributeValue(Attributes, u"SIZE")) {
            const Integer N = std::min(MarkupNumber(*Size), MaxMarkupFontSize);
            // Some numbers stand for a step from the size on entry; any other positive number is
            // the size itself, so 12 with FormScaled and a ControlScale of 1.5 becomes 18.
            if (const auto Step = StaticMarkupFontSizeStep(N))
                C->Font()->SetSize(FBase.Size() + *Step);
            else if (N > 0)
                C->Font()->SetSize(P.FormScaled ? Integer(Round(N * double(P.ControlScale))) : N);
        }
    } else if (const auto Size = MarkupFontSize(Attributes); Size && *Size > 0) {
        C->Font()->SetSize(*Size);
    }
}

void TMarkupLayout::BodyTag(const String& ATag, TMarkupLine& L) {
    const String Raw = MarkupAttributeText(ATag);
    const String Attributes = UpperAscii(Raw);
    if (L.Drawing) {
        if (L.Paint) DrawBodyPictures(Raw, Attributes);
        if (const auto Value = MarkupAttributeValue(Attributes, u"BGCOLOR")) {
            TColor Color = clNone;
            if (Static()) {
                Color = ParseStaticMarkupColor(*Value);
            } else {
                // In this dialect a value with neither CL nor # in it leaves the colour at clNone,
                // and nothing is filled.
                if (Value->find(u"CL") != String::npos) Color = ParseMarkupColor(*Value);
                if (Value->find(u'#') != String::npos) Color = HexRGBToColor(*Value);
            }
            const auto To = Static() ? MarkupAttributeValue(Attributes, u"BGCOLORTO") : std::nullopt;
            if (Color != clNone && L.Paint) {
                if (To) {
                    // 64 bands, each one pixel wider than its step so no gap remains.
                    const TColor From = ColorToRGB(Color), Last = ColorToRGB(ParseStaticMarkupColor(*To));
                    const bool Horizontal = MarkupAttributeValue(Attributes, u"DIR").value_or(u"H") == u"H";
                    const double Extent = Horizontal ? P.Rect.Width() : P.Rect.Height();
                    for (Integer I = 0; I < 64; ++I) {
                        auto Channel = [&](Integer Shift) {
                            // Dividing by 63 makes the first band exactly the first colour and the
                            // last band exactly the last one. From 0 to 255, band 21 gets 85.
                            const Integer A = (From >> Shift) & 0xFF, B = (Last >> Shift) & 0xFF;
                            return Integer(Round(A + (B - A) * I / 63.0)) << Shift;
                        };
                        C->Brush()->SetColor(Channel(0) | Channel(8) | Channel(16));
                        // Over 640 pixels band 0 covers 0 to 11 and band 1 starts at 10. The
                        // minimum below keeps the last band inside the rectangle.
                        const Integer Start = Integer(Extent * I / 64), End = Integer(Extent * (I + 1) / 64) + 1;
                        C->FillRect(Horizontal ? TRect{P.Rect.Left + Start, P.Rect.Top,
                                                       std::min(P.Rect.Left + End, P.Rect.Right), P.Rect.Bottom}
                                               : TRect{P.Rect.Left, P.Rect.Top + Start, P.Rect.Right,
                                                       std::min(P.Rect.Top + End, P.Rect.Bottom)});
                    }
                } else {
                    C->Brush()->SetStyle(bsSolid);
                    C->Brush()->SetColor(Color);
                    C->Pen()->SetColor(Color);
                    C->FillRect(P.Rect);
                }
            }
            // A closing P takes this as its text background again.
            if (Color != clNone) S.SavedBackground = Color;
        }
    }
    if (Static()) return;
    if (const auto Family = MarkupAttributeValue(Attributes, u"FONT-FAMILY")) C->Font()->SetName(*Family);
    if (const auto Size = MarkupBodyFontSize(Attributes); Size && *Size > 0) {
        C->Font()->SetSize(*Size);
        // The line began with the height of the font before this tag, so it has to grow for a
        // larger one.
        L.Height = std::max(L.Height, TextHeight(u"gh"));
    }
    if (const auto Style = MarkupStyleValue(Attributes, u"FONT-STYLE")) {
        if (Style->find(u"BOLD") != String::npos) C->Font()->SetStyle({fsBold});
        if (Style->find(u"ITALIC") != String::npos) C->Font()->SetStyle({fsItalic});
    }
}

bool TMarkupLayout::ListItem(const String& ATag, TMarkupLine& L) {
    // A second LI on the same line starts a new one, even when the item before was not closed.
    if (L.ItemsOnLine > 0) {
        L.Full = true;
        return false;
    }
    ++L.ItemsOnLine;
    const Integer Indent = ListIndent();
    L.Width += S.ListDepth * Indent;
    // The bullet stands one indent to the left of the text. At depth 2 it is drawn at 12, and the
    // end of this method moves the text to 24.
    L.X += S.ListDepth * Indent - Indent;
    const String Attributes = UpperAscii(MarkupAttributeText(ATag));
    const String Type = MarkupAttributeValue(Attributes, u"TYPE").value_or(u"");
    const auto ColorValue = MarkupAttributeValue(Attributes, u"COLOR");
    const TColor Color = ColorValue ? (Static() ? ParseStaticMarkupColor(*ColorValue) : ParseMarkupColor(*ColorValue))
                                    : C->Font()->Color();
    const bool Paint = L.Paint && !S.Hidden;
    Integer Extra = 0;
    if (Type == u"SQUARE" || Type == u"CIRCLE") {
        if (Paint) {
            const TColor Saved = C->Brush()->Color();
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(Color);
            C->Pen()->SetColor(Color);
            if (Type == u"SQUARE")
                C->FillRect({L.X, L.Top + 2, L.X + 8, L.Top + 10});
            else
                C->Ellipse(L.X, L.Top + 2, L.X + 8, L.Top + 10);
            C->Brush()->SetColor(Saved);
            // The brush is left clear because a solid one would paint a box behind the item's
            // text.
            C->Brush()->SetStyle(bsClear);
        }
    } else if (Type == u"IMAGE") {
        // The cache is not used for bullets, so an address finds nothing and the item keeps its
        // indent without a bullet.
        TGraphic* Bullet = FindPicture(MarkupAttributeValue(Attributes, u"NAME").value_or(u""), false);
        if (Bullet && !Bullet->Empty()) {
            if (Paint) DrawGraphic(Bullet, Bounds(L.X, L.Top + 2, Bullet->Width(), Bullet->Height()));
            // The text moves only by what the bullet takes beyond its indent: a picture 20 wide
            // adds 8.
            Extra = std::max(Bullet->Width() - 12, 0);
        }
    } else {
        // Ordered items show their number; other items alternate by depth, a dot at odd depths and
        // an "o" at even ones.
        const String Bullet = S.Ordered ? IntToStr(S.ItemNumber) + u". " : (S.ListDepth % 2 ? u"\u2022" : u"o");
        if (S.Ordered) Extra = std::max(RunWidth(Bullet) - 12, 0);
        if (Paint) {
            const TColor Saved = C->Font()->Color();
            C->Font()->SetColor(Color);
            C->TextOut(L.X, L.Top, Bullet);
            C->Font()->SetColor(Saved);
        }
    }
    if (S.Ordered) ++S.ItemNumber;
    L.X += Extra + Indent;
    L.Width += Extra;
    return true;
}

void TMarkupLayout::ParagraphTag(const String& ATag, TMarkupLine& L) {
    const String Attributes = UpperAscii(MarkupAttributeText(ATag));
    if (const auto Align = MarkupParagraphAlign(Attributes)) S.Align = *Align;
    if (const auto Indent = MarkupAttributeValue(Attributes, u"INDENT")) S.ParagraphIndent = MarkupNumber(*Indent);
    if (Static()) {
        if (const auto Factor = MarkupAttributeValue(Attributes, u"LINE-HEIGHT")) {
            Double Value = 1;
            // A decimal comma is accepted too, so "1,5" gives 1.5 whatever the system's settings.
            // A value that cannot be read or is not above zero counts as 1, and 100 is the limit.
            String Text = StringReplace(*Factor, u",", u".", {rfReplaceAll});
            TFormatSettings Settings = FormatSettings;
            Settings.DecimalSeparator = u'.';
            if (!TryStrToFloat(Text, Value, Settings) || Value <= 0) Value = 1;
            S.LineHeightFactor = std::min(Value, 100.0);
        }
    }
    if (const auto Value = MarkupAttributeValue(Attributes, u"BGCOLOR"); Value && L.Drawing) {
        const TColor Color = Static() ? ParseStaticMarkupColor(*Value) : ParseMarkupColor(*Value);
        S.SavedBackground = S.Background;
        S.Background = Color;
        S.ParagraphColor = Color;
        S.ParagraphBackground = true;
        // LayoutLine has already passed the point where it fills the band, so this line is filled
        // here; ParagraphColor serves the lines after it.
        if (L.Paint) FillBand(L, Color);
    }
}

} // namespace detail::cellmarkup

// Copies the caller's settings and runs one layout that writes directly into Result. Settings not
// copied here, such as the dialect and the highlight colours, keep the defaults of
// TMarkupLayoutParams.
bool DrawMarkupOnCanvas(const TMarkupDrawParams& Params, TMarkupDrawResult& Result) {
    detail::cellmarkup::TMarkupLayoutParams P;
    P.Canvas = Params.Canvas;
    P.Text = Params.Text;
    P.Rect = Params.Rect;
    P.Images = Params.Images;
    P.PictureContainer = Params.PictureContainer;
    P.PictureCache = Params.PictureCache;
    P.OwnerWindow = Params.OwnerWindow;
    P.HitX = Params.HitX;
    P.HitY = Params.HitY;
    P.FocusAnchor = Params.FocusAnchor;
    P.HotAnchor = Params.HotAnchor;
    P.HoverOnly = Params.HoverOnly;
    P.HitTestOnly = Params.HitTestOnly;
    P.MeasureOnly = Params.MeasureOnly;
    P.WordWrap = Params.WordWrap;
    P.FixedColors = Params.FixedColors;
    P.BlinkOn = Params.BlinkOn;
    P.StretchImages = Params.StretchImages;
    P.ImageScale = Params.ImageScale;
    P.ControlScale = Params.ControlScale;
    P.AnchorColor = Params.AnchorColor;
    P.HoverBackColor = Params.HoverBackColor;
    P.HoverTextColor = Params.HoverTextColor;
    P.ShadowColor = Params.ShadowColor;
    P.ShadowOffset = Params.ShadowOffset;
    P.PressedControl = Params.PressedControl;
    P.PressedControlID = Params.PressedControlID;
    detail::cellmarkup::TMarkupLayout Layout(P, Result);
    return Layout.Run();
}

// Runs the same layout in the static dialect with a result of its own and copies over the parts
// that static text reports. Details of a form control that was hit stay behind.
bool DrawStaticTextMarkup(const TStaticMarkupDrawParams& Params, TStaticMarkupDrawResult& Result) {
    detail::cellmarkup::TMarkupLayoutParams P;
    P.Dialect = TMarkupDialect::StaticText;
    P.Canvas = Params.Canvas;
    P.Text = Params.Text;
    P.Rect = Params.Rect;
    P.Images = Params.Images;
    P.PictureContainer = Params.PictureContainer;
    P.PictureCache = Params.PictureCache;
    P.HitX = Params.HitX;
    P.HitY = Params.HitY;
    P.FocusAnchor = Params.FocusAnchor;
    P.HotAnchor = Params.HotAnchor;
    P.HoverOnly = Params.HoverOnly;
    P.HitTestOnly = Params.HitTestOnly;
    P.MeasureOnly = Params.MeasureOnly;
    P.WordWrap = Params.WordWrap;
    P.BlinkOn = Params.BlinkOn;
    P.KeepLineBreaks = Params.KeepLineBreaks;
    P.AnchorColor = Params.AnchorColor;
    P.HoverBackColor = Params.HoverBackColor;
    P.HoverTextColor = Params.HoverTextColor;
    P.ShadowColor = Params.ShadowColor;
    P.ShadowOffset = Params.ShadowOffset;
    P.HighlightColor = Params.HighlightColor;
    P.HighlightTextColor = Params.HighlightTextColor;
    P.HighlightStyle = Params.HighlightStyle;
    P.LineSpacing = Params.LineSpacing;
    P.FormScaled = Params.FormScaled;
    double Scale = Params.Scale;
    // Without a scale from the caller the font's resolution decides: 144 pixels per inch gives
    // 1.5. With neither, the scale is 1.
    if (Scale <= 0 && Params.Canvas) Scale = Params.Canvas->Font()->PixelsPerInch() / 96.0;
    P.ControlScale = Single(Scale > 0 ? Scale : 1);
    TMarkupDrawResult Full;
    detail::cellmarkup::TMarkupLayout Layout(P, Full);
    Result.Hit = Layout.Run();
    Result.Anchor = Full.Anchor;
    // When painting, the address of the focused anchor comes first; otherwise, or when no anchor
    // has the focus, this is the title of the anchor under the pointer.
    Result.AnchorInfo = Full.FocusAnchorHref.empty() || Params.MeasureOnly || Params.HitTestOnly
                            ? Full.AnchorTitle
                            : Full.FocusAnchorHref;
    Result.FocusAnchorHref = Full.FocusAnchorHref;
    Result.Width = Full.Width;
    Result.Height = Full.Height;
    Result.AnchorCount = Full.AnchorCount;
    Result.HitAnchor = Full.HitAnchor;
    // The rectangle is copied only with a hit, so without one the caller's earlier value stays.
    if (Full.HitAnchor >= 0) Result.HitAnchorRect = Full.HitAnchorRect;
    Result.PlainText = Full.PlainText;
    return Result.Hit;
}
