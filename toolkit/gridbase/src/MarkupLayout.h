#pragma once
// The working parts of the cell markup renderer: the inputs of both builds
// in one record, the state tags change, one pass over one line, and the
// layout object that runs the passes. Text and tags: MarkupRenderer.cpp;
// pictures, form controls, emoji and system icons: MarkupObjects.cpp.

#include "gridbase/MarkupRenderer.h"
#include "gridbase/MarkupTags.h"

#include "graphics/Graphic.h"
#include "graphics/GraphicsObjects.h"

#include <memory>
#include <vector>

class TGraphic;

namespace detail::cellmarkup {

// The inputs of either build.
struct TMarkupLayoutParams {
    TMarkupDialect Dialect = TMarkupDialect::Grid;
    TCanvas* Canvas = nullptr;
    String Text;
    TRect Rect;
    TCustomImageList* Images = nullptr;
    TPictureContainer* PictureContainer = nullptr;
    THTMLPictureCache* PictureCache = nullptr;
    winapi::HWND OwnerWindow = nullptr;
    Integer HitX = -1, HitY = -1;
    Integer FocusAnchor = -1;
    Integer HotAnchor = -1;
    bool HoverOnly = false, HitTestOnly = false, MeasureOnly = false, WordWrap = true, FixedColors = false;
    bool BlinkOn = true, StretchImages = false;
    double ImageScale = 1;
    Single ControlScale = 1;
    TColor AnchorColor = 0xFF0000, HoverBackColor = clNone, HoverTextColor = clNone, ShadowColor = 0x808080;
    Integer ShadowOffset = 1;
    bool PressedControl = false;
    String PressedControlID;
    // The static-text build's own inputs.
    TColor HighlightColor = clNone, HighlightTextColor = clNone;
    TFontStyles HighlightStyle;
    Integer LineSpacing = 0;
    bool FormScaled = false;
    bool KeepLineBreaks = true;
};

// What tags change. Both passes of a line start from the same copy.
struct TMarkupState {
    bool AnchorOpen = false;
    String Href, Title;
    Integer AnchorCount = 0;
    // Every anchor met, shown or not, and whether the open one is cut away.
    Integer AnchorsMet = 0;
    bool AnchorCutAway = false;
    Integer PictureCount = 0;
    Integer ListDepth = 0;
    bool Ordered = false;
    Integer ItemNumber = 1;
    Integer ParagraphIndent = 0;
    TMarkupAlign Align = TMarkupAlign::Left;
    bool ParagraphBackground = false;
    TColor ParagraphColor = clNone;
    // The background of the runs; clNone draws them transparently.
    TColor Background = clNone;
    // The background a closing tag falls back to.
    TColor SavedBackground = clNone;
    // The backgrounds the open FONT tags found, innermost last.
    std::vector<TColor> FontBackgrounds;
    TColor AnchorSavedBackground = clNone, AnchorSavedText = clNone;
    TColor HighlightSavedBackground = clNone, HighlightSavedText = clNone;
    TFontStyles HighlightSavedStyle;
    bool HighlightOn = false;
    TColor SpanSavedBackground = clNone;
    bool Hidden = false, Subscript = false, Superscript = false, Shadow = false, ErrorMark = false;
    // Rotation: the orientation before the R tag.
    bool Rotated = false;
    Integer SavedOrientation = 0;
    // The static-text offset carried from line to line.
    Integer Offset = 0;
    // The focus box of the focus anchor, open while it is being drawn.
    bool FocusOpen = false;
    Integer FocusLeft = 0;
    // The line-height factor of the static text's P LINE-HEIGHT.
    double LineHeightFactor = 1;
};

// One pass over one line.
struct TMarkupLine {
    bool Drawing = false;
    bool Paint = false; // drawing and not only hit-testing
    Integer Left = 0, Right = 0, Top = 0, Bottom = 0;
    Integer X = 0;
    Integer Width = 0;
    Integer Height = 0;
    Integer GH = 0; // the "gh" height at the start of the line
    Integer SubDrop = 0, SupRaise = 0, PictureOffset = 0;
    Integer TrailingBlank = 0;
    bool Break = false;
    bool Full = false;
    bool Placed = false;    // any text or object placed on the line
    String PlacedText;      // the text placed so far
    Integer ItemsOnLine = 0; // LI tags on this line
    bool AnchorHit = false;
    Integer AnchorLeft = 0, AnchorTop = 0;
    bool FloatSet = false;
    bool DropRest = false;
    // The measuring pass's sub/sup allowances, known to the drawing pass.
    Integer KnownSubDrop = 0, KnownSupRaise = 0;
};

// Where the next tag and the next blank of a text lie. The answers are
// kept while the text stays as it is (or loses characters at its front),
// so that a long text is searched once per tag and once per blank, not once
// per run or once per line.
class TTextLookahead {
public:
    explicit TTextLookahead(const String& AText) : FText(AText) {}
    std::size_t NextTag(std::size_t APos) { return Next(u'<', FTag, APos); }
    std::size_t NextBlank(std::size_t APos) { return Next(u' ', FBlank, APos); }
    // The text changed elsewhere than at its front: search again.
    void Forget() { FTag = FBlank = TFound(); }

private:
    struct TFound {
        bool Known = false;
        std::size_t FromEnd = 0; // characters from the one found to the end; 0 when none is left
    };
    std::size_t Next(Char ACh, TFound& AFound, std::size_t APos) {
        const std::size_t Size = FText.size();
        if (AFound.Known && AFound.FromEnd == 0) return String::npos;
        if (AFound.Known && AFound.FromEnd <= Size && Size - AFound.FromEnd >= APos)
            return Size - AFound.FromEnd;
        const std::size_t At = FText.find(ACh, APos);
        AFound.Known = true;
        AFound.FromEnd = At == String::npos ? 0 : Size - At;
        return At;
    }
    const String& FText;
    TFound FTag, FBlank;
};

class TMarkupLayout {
public:
    TMarkupLayout(const TMarkupLayoutParams& AParams, TMarkupDrawResult& AResult);
    ~TMarkupLayout();
    bool Run();

private:
    bool Static() const { return P.Dialect == TMarkupDialect::StaticText; }
    // Lays one line out from AFrom on and moves AFrom past what the line
    // took. Measuring takes its markup from the whole text; drawing takes
    // the line's markup whole. AAhead looks into AText.
    String LayoutLine(const String& AText, std::size_t& AFrom, TMarkupLine& L, TTextLookahead& AAhead);
    void TextRun(const String& ARun, Integer ASourceLength, TMarkupLine& L, bool& AConsume);
    // Applies a tag; false when the line must end before it.
    bool Tag(const String& ATag, TMarkupLine& L);
    bool OpeningTag(TMarkupTag AKind, const String& ATag, TMarkupLine& L);
    void ClosingTag(TMarkupTag AKind, const String& ATag, TMarkupLine& L);
    void AnchorOpen(const String& ATag, TMarkupLine& L);
    void AnchorClose(TMarkupLine& L);
    void FontTag(const String& ATag, TMarkupLine& L);
    void BodyTag(const String& ATag, TMarkupLine& L);
    bool ListItem(const String& ATag, TMarkupLine& L);
    void ParagraphTag(const String& ATag, TMarkupLine& L);
    void Zigzag(Integer AFrom, Integer ATo, Integer ABottom);
    void FillBand(const TMarkupLine& L, TColor AColor);
    // Text drawn after a filled background stays transparent.
    void ClearTextBackground();

    // Pictures, form controls, emoji (MarkupObjects.cpp).
    bool Picture(const String& ATag, TMarkupLine& L);
    bool Control(const String& ATag, TMarkupLine& L);
    void Emoji(const String& ATag, TMarkupLine& L);
    // The picture a source names; null when there is none. Pictures the
    // cache does not hold are added and loaded once.
    TGraphic* FindPicture(const String& ASource, bool AUseCache);
    void DrawBodyPictures(const String& AAttributes, const String& AUpper);
    void DrawGraphic(TGraphic* AGraphic, const TRect& ABox);

    Integer TextHeight(const String& AText);
    Integer RunWidth(const String& ARun);
    void SelectFont();
    // The metrics of the canvas font that every run of it shares: its line
    // height and the width of a blank, measured once per font.
    struct TFontMetrics {
        String Name;
        Integer Height = 0;
        TFontStyles Style;
        Integer Orientation = 0;
        Integer LineHeight = 0, Blank = 0;
    };
    const TFontMetrics& Metrics();
    void SetStyle(TFontStyle AStyle, bool AOn);
    Integer ListIndent() const;

    TMarkupLayoutParams P;
    TMarkupDrawResult& R;
    TCanvas* C;
    TMarkupState S;
    TFont FBase;
    Cardinal FFlags = 0;
    TColor FEntryBackground = clWhite;
    Integer FPictureHit = -1;
    // Floating pictures: the room they keep beside the following lines.
    Integer FFloatLeft = 0, FFloatRight = 0, FFloatHeight = 0, FFloatTop = 0;
    // Pictures loaded for this call from sources the caller keeps no cache for.
    std::vector<std::unique_ptr<TGraphic>> FOwned;
    std::vector<TFontMetrics> FMetrics;
    // The widths the measuring pass found for the runs of the line, used
    // again by its drawing pass.
    std::vector<Integer> FRunWidths;
    // Per anchor met, whether the measuring pass found it cut away (the
    // drawing pass of the line follows that pass's finding).
    std::vector<bool> FAnchorsCutAway;
    std::size_t FNextRun = 0;
};

} // namespace detail::cellmarkup
