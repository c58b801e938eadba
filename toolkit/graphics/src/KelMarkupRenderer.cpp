// The mini-HTML renderer: preparation of the text, the line loop with its two
// passes per line, text runs, and the text, style, list, paragraph, rule,
// indent and colour tags. Pictures and form controls: KelMarkupObjects.cpp.

#include "KelMarkupLayout.h"

#include "kel/RarEvads.h"
#include "rtl/Convert.h"
#include "rtl/MathUtils.h"
#include "rtl/StringUtils.h"

#include <algorithm>

namespace detail {

namespace {

// Lists nest at most this deep; deeper UL tags are drawn at this level.
constexpr Integer MaxListLevel = 16;
// Width of one nesting level, and also the gap between an item's mark and its text.
constexpr Single ListIndent = 12;

// The tag's text after its first ANameLength characters, up to the first ">".
String TagAttributes(const String& ATag, std::size_t ANameLength) {
    // Without this test substr() would throw for a tag shorter than its name.
    if (ATag.size() <= ANameLength) return String();
    String Result = ATag.substr(ANameLength);
    const std::size_t Close = Result.find(u'>');
    // With no ">" the rest of the tag is taken. "<P>" with a name length of 2 gives an empty
    // string.
    if (Close != String::npos) Result.resize(Close);
    return Result;
}

// Every occurrence of AFrom replaced by ATo, the text copied once.
void ReplaceAll(String& AText, const String& AFrom, const String& ATo) {
    // AFrom must not be empty, or the loop below would stop advancing.
    std::size_t At = AText.find(AFrom);
    if (At == String::npos) return;
    String Result;
    Result.reserve(AText.size());
    std::size_t From = 0;
    // The search goes on behind the match in the source text, so what ATo puts in is not searched
    // again.
    for (; At != String::npos; At = AText.find(AFrom, From)) {
        Result.append(AText, From, At - From);
        Result += ATo;
        From = At + AFrom.size();
    }
    Result.append(AText, From);
    AText = std::move(Result);
}

// The text without its leading and trailing blanks and control characters.
std::u16string_view Trimmed(std::u16string_view AText) {
    // The test takes in tabs and line breaks, but not the no-break space U+00A0, which lies above
    // the blank.
    while (!AText.empty() && AText.front() <= u' ')
        AText.remove_prefix(1);
    while (!AText.empty() && AText.back() <= u' ')
        AText.remove_suffix(1);
    return AText;
}

// The text with its markup prepared: entities decoded, the "<#" form
// unwrapped, carriage returns as BR tags and line feeds removed.
String PrepareMarkupText(String AText) {
    if (AText.find(u'&') != String::npos) {
        AText = TRarEvads::UnFixMarkup(AText, true);
        // "&amp;amp;" and the like decode level by level down to one "&"
        // (in any case): each "&" takes every "amp;" straight after it. One
        // pass, so a text full of them takes no longer than its length.
        const auto IsAmp = [&AText](std::size_t AAt) {
            static constexpr char16_t Amp[] = u"AMP;";
            // The subtraction is unsigned and needs AAt to be at most the text's size; the loop
            // below tests that before it calls.
            if (AText.size() - AAt < 4) return false;
            for (std::size_t K = 0; K < 4; ++K) {
                const Char C = AText[AAt + K];
                if ((C >= u'a' && C <= u'z' ? Char(C - 32) : C) != Amp[K]) return false;
            }
            return true;
        };
        String Decoded;
        Decoded.reserve(AText.size());
        // For example "&amp;amp;lt;" copies the "&", skips "amp;" twice and copies "lt;". The
        // "&lt;" that results becomes a plain "<" in LayoutRun(), after the tags have been told
        // apart, so it cannot start a tag.
        for (std::size_t At = 0; At < AText.size();) {
            Decoded += AText[At++];
            if (AText[At - 1] == u'&')
                while (At < AText.size() && IsAmp(At))
                    At += 4;
        }
        AText = std::move(Decoded);
    }
    const std::size_t Hash = AText.find(u"<#");
    if (Hash != String::npos) {
        // This handles the first "<#" of the text: "a<#12>b" loses its "<", then the next ">", and
        // becomes "a#12b".
        AText.erase(Hash, 1);
        const std::size_t Close = AText.find(u'>', Hash);
        if (Close != String::npos) AText.erase(Close, 1);
    }
    String Result;
    Result.reserve(AText.size());
    // CR LF gives one line break. A line feed on its own gives none, so "a", LF, "b" becomes "ab".
    for (Char C : AText) {
        if (C == u'\r')
            Result += u"<BR>";
        else if (C != u'\n')
            Result += C;
    }
    return Result;
}

} // namespace

// AUpper must be AAttributes in upper case with the same positions: the name and quotes are found
// in AUpper, the value is cut from AAttributes and so keeps its case. The name is matched as plain
// text, so "COLOR" is also found inside "BGCOLOR"; callers avoid this with a leading blank or with
// MaskMarkupAttribute(). The value is what stands between the next two double quotes, and an empty
// string is returned if they are not there.
String MarkupAttribute(const String& AAttributes, const String& AUpper, const String& AName) {
    const std::size_t At = AUpper.find(AName);
    if (At == String::npos) return String();
    const std::size_t Open = AUpper.find(u'"', At + AName.size());
    if (Open == String::npos) return String();
    const std::size_t Close = AUpper.find(u'"', Open + 1);
    if (Close == String::npos) return String();
    return AAttributes.substr(Open + 1, Close - Open - 1);
}

// Tells whether the name occurs, whatever its value, which lets a caller tell a missing attribute
// from an empty one.
bool HasMarkupAttribute(const String& AUpper, const String& AName) {
    return AUpper.find(AName) != String::npos;
}

// The name is overwritten with as many filler characters as it is long. Positions therefore still
// agree with the text in its original case, as MarkupAttribute() needs.
String MaskMarkupAttribute(String AUpper, const String& AName) {
    for (std::size_t At = AUpper.find(AName); At != String::npos; At = AUpper.find(AName, At + AName.size()))
        AUpper.replace(At, AName.size(), AName.size(), u'\x01');
    return AUpper;
}

// Code is not looked at, so a caller cannot tell an unreadable number from a real one; where that
// matters, TryStrToInt() is used instead.
Integer MarkupInteger(const String& AValue) {
    Integer Value = 0;
    Integer Code = 0;
    Val(Trim(AValue), Value, Code);
    return Value;
}

// ADefault stands in for an empty value, which is also what MarkupAttribute() returns for a
// missing attribute.
TColor MarkupColor(const String& AValue, TColor ADefault) {
    if (AValue.empty()) return ADefault;
    if (AValue[0] == u'#') return TKelGraphics::HTMLToColor(AValue);
    return TKelGraphics::TextToColor(AValue);
}

// The outputs are not reset here but at the start of Run().
TMarkupLayout::TMarkupLayout(TKelGraphics* AGraphics, const TRectF& ARect, const TMarkupTextOptions& AOptions,
                             TMarkupTextOutputs& AOutputs)
    : G(AGraphics), FRect(ARect), O(AOptions), Out(AOutputs) {}

// Copies the font in force into S, so that a saved copy of S brings its font along. ApplyFont() is
// the way back. Run() calls this after each pass, because tags change the font of G directly.
void TMarkupLayout::CaptureFont() {
    const TKelGraphicsFont* F = G->Font();
    S.Font = TMarkupFont{F->Name(), F->Height(), F->Style(), F->Color()};
}

void TMarkupLayout::ApplyFont(const TMarkupFont& AFont) {
    const TKelGraphicsFont* F = G->Font();
    // An equal font is not set again; this is called for each line and each pass, mostly with
    // nothing to change.
    if (F->Name() == AFont.Name && F->Height() == AFont.Height && F->Style() == AFont.Style &&
        F->Color() == AFont.Color)
        return;
    TKelGraphicsFont Font;
    // Starting from the current font keeps whatever it holds besides the four values set below.
    Font.Assign(F);
    Font.SetName(AFont.Name);
    Font.SetHeight(AFont.Height);
    Font.SetStyle(AFont.Style);
    Font.SetColor(AFont.Color);
    G->SetFont(&Font);
}

// The box is fixed and large, so the size does not depend on FRect or on the place left in the
// line.
TRectF TMarkupLayout::MeasureRun(const String& ARun) {
    return G->CalculateText(ARun, RectF(0, 0, 10000, 10000), false, false);
}

// Measured in the font now in force. Callers pass "gh", one letter that goes below the baseline
// and one tall one, to get the usual height of a line.
Single TMarkupLayout::TextHeight(const String& AText) {
    return MeasureRun(AText).Height();
}

void TMarkupLayout::SetFontStyle(TFontStyle AStyle, bool AOn) {
    // One flag is changed in the current set, so bold and italic add up. Nothing is counted: one
    // "</B>" ends bold however many "<B>" came before.
    TFontStyles Style = G->Font()->Style();
    if (AOn)
        Style.Include(AStyle);
    else
        Style.Exclude(AStyle);
    G->SetFontStyles(Style);
}

// Lays out the text line by line. The first pass over a line measures it and finds where it
// breaks; the second replays the same text from the same state at its aligned place, to draw it or
// to test the point. Measuring does without the second pass. The result is true if the point lies
// on link text or on an object, and the fill, stroke colour and kind, and font of G are put back
// at the end.
bool TMarkupLayout::Run(String AText) {
    const TKelGraphicsFill* Fill = G->Fill();
    const TKelGraphicsStroke* Stroke = G->Stroke();
    // The values are copied now, since the setters of G change them during the layout.
    const TKelGraphicsFillKind SavedFillKind = Fill->Kind();
    const TColor SavedFillColor = Fill->Color();
    const TKelGraphicsStrokeKind SavedStrokeKind = Stroke->Kind();
    const TColor SavedStrokeColor = Stroke->Color();
    TKelGraphicsFont EntryFont;
    EntryFont.Assign(G->Font());

    // Text that blinks is given this colour while it is not to be shown.
    FEntryFill = SavedFillColor;
    CaptureFont();
    // "</FONT>" goes back to this name and height, and an empty text takes its height from it.
    FEntryFont = S.Font;
    S.TextColor = S.Font.Color;
    // Set as well, so that a closing tag without its opening tag restores the entry colour.
    S.SavedTextColor = S.Font.Color;

    Out.TextWidth = 0;
    Out.TextHeight = 0;
    Out.LinkCount = 0;
    Out.LineCount = 0;
    // -1 stands for no link; the links themselves are numbered from 1.
    Out.LinkUnderPoint = -1;
    Out.LinkUnderPointRect = TRectF{};
    Out.ControlRect = TRectF{};
    Out.PlainText.clear();
    Out.FocusAnchor.clear();
    Out.ControlValue.clear();
    Out.ControlType.clear();
    // In a hit test the ControlID that came in with the outputs is left as it is.
    if (!O.HitTestOnly) Out.ControlID.clear();

    bool Result = false;
    // Both ways out of the try block call this, so an exception leaves G with its values put back
    // too.
    auto Restore = [&] {
        G->SetFillKind(SavedFillKind);
        G->SetFillColor(SavedFillColor);
        G->SetStrokeKind(SavedStrokeKind);
        G->SetStrokeColor(SavedStrokeColor);
        G->SetFont(&EntryFont);
    };
    try {
        const String Prepared = PrepareMarkupText(std::move(AText));
        // A view into Prepared, which must stay unchanged while the lines are cut from its front.
        std::u16string_view Text = Prepared;
        Single Top = FRect.Top;
        while (!Text.empty()) {
            // Blanks around a line break vanish here, so a line does not start with the blank that
            // followed a tag such as BR.
            Text = Trimmed(Text);
            if (Text.empty()) break;
            ApplyFont(S.Font);
            // The least height of the line, from the font at its start. Both passes begin with it,
            // and so grow from the same value.
            const Single StartHeight = TextHeight(u"gh");

            TMarkupLinePass First;
            First.NoDraw = true;
            First.First = true;
            // Floating pictures narrow the line on their side for as long as their width is set.
            First.Left = FRect.Left + FFloatLeftWidth;
            First.Right = FRect.Right - FFloatRightWidth;
            First.Top = Top;
            First.Bottom = FRect.Bottom;
            First.CarriedOffset = S.Offset;
            First.Height = StartHeight;
            TMarkupLineHits Hits;
            // The second pass starts from this copy. Without it the line's tags would count twice:
            // links would get wrong numbers and lists would nest one level too deep.
            const TMarkupState AtStart = S;
            const std::size_t Before = Text.size();
            const String LineText = LayoutLine(Text, First, Hits);
            if (Text.size() == Before) break; // nothing consumed: never loop
            CaptureFont();

            Out.LineCount += 1;
            First.Height += Single(O.LineSpacing);

            // S.Align and S.Indent are read after the first pass, so a P tag within this line
            // already places it. With edges 0 and 200 and a width of 50, right alignment starts at
            // 150 and centring at 75. A line wider than the space stays at the left edge.
            TRectF Draw = RectF(First.Left, Top, First.Right, 0);
            if (S.Align == TMarkupAlign::Right) {
                Draw.Left = std::max(Draw.Left, Draw.Right - First.Width);
            } else if (S.Align == TMarkupAlign::Center) {
                const Single Space = (Draw.Right - Draw.Left - First.Width) / 2;
                if (Space > 0) Draw.Left += Space;
            }
            Draw.Left += S.Indent;
            Draw.Right += S.Indent;
            // Sub- and superscripts add to the line's height: with a run 16 high, a quarter of it,
            // 4, for each of the two kinds in use.
            Draw.Bottom = Top + First.Height + First.SubscriptAllowance + First.SuperscriptAllowance;

            Single Advance = First.Height;
            Single PictureShift = First.PictureShift;
            if (!O.MeasureOnly) {
                S = AtStart;
                ApplyFont(S.Font);
                TMarkupLinePass Second;
                // A hit test runs the second pass too, without drawing, because the line's left
                // edge is known only now.
                Second.NoDraw = O.HitTestOnly;
                Second.Left = Draw.Left;
                Second.Right = Draw.Right;
                Second.Top = Draw.Top;
                Second.Bottom = Draw.Bottom;
                Second.CarriedOffset = First.CarriedOffset;
                // The allowances must be known before the first run is drawn, though the raised or
                // lowered run may come later in the line.
                Second.KnownSubscript = First.SubscriptAllowance;
                Second.KnownSuperscript = First.SuperscriptAllowance;
                Second.Height = StartHeight;
                Second.PictureShift = First.PictureShift;
                // Just the text kept by the first pass is replayed, so the break is not decided
                // again.
                std::u16string_view Consumed = LineText;
                LayoutLine(Consumed, Second, Hits);
                CaptureFont();
                Advance = Second.Height + Single(O.LineSpacing);
                PictureShift = Second.PictureShift;
                // Next lines flow beside a floating picture until below it.
                if (FFloatLeftWidth > 0 || FFloatRightWidth > 0) {
                    // The widths are dropped once the next line would start at or below the
                    // picture's bottom.
                    if (Top + Advance >= FFloatBottom) {
                        FFloatLeftWidth = 0;
                        FFloatRightWidth = 0;
                    }
                }
                const Single Gh = TextHeight(u"gh");
                const Single B = Draw.Bottom - PictureShift;
                // LayoutRun() has tested the link's width; here the point must also lie in the
                // lowest part of the line, one text height tall. With B at 40 and Gh at 16, Y
                // counts from above 24 to below 40.
                if ((Hits.TextLink && B - Gh < Single(O.PointY) && Single(O.PointY) < B) || Hits.Object)
                    Result = true;
            } else if (FFloatLeftWidth > 0 || FFloatRightWidth > 0) {
                if (Top + Advance >= FFloatBottom) {
                    FFloatLeftWidth = 0;
                    FFloatRightWidth = 0;
                }
            }

            const Single Step = Advance + First.SubscriptAllowance + First.SuperscriptAllowance;
            // The line after a floating paragraph goes back to the height where that paragraph
            // began, so that they stand side by side. Its step is not added to the text height,
            // and the mark is cleared so that this happens once.
            if (FFloatParagraph != 0) {
                Top = Single(FFloatParagraphStart.Y);
                FFloatParagraph = 0;
            } else {
                Top += Step;
                Out.TextHeight += Step;
            }
            // Stops when another line of this height would end more than one unit below the
            // rectangle: with a bottom of 100 and a height of 16, when Top is beyond 85. Measuring
            // goes on to the end, as it needs the full height.
            if (!O.MeasureOnly && FRect.Bottom + 1 < Top + StartHeight) break;
        }
        // A text with nothing in it is reported one line high, with a line count of 0.
        if (Out.TextHeight == 0) {
            ApplyFont(FEntryFont);
            Out.TextHeight = TextHeight(u"gh");
        }
    } catch (...) {
        Restore();
        throw;
    }
    Restore();
    return Result;
}

// Takes runs and tags in turn from the front of AText until the line ends, is full or the text is
// used up. Returns the source text it took, tags included, which Run() feeds to the second pass.
String TMarkupLayout::LayoutLine(std::u16string_view& AText, TMarkupLinePass& ALine, TMarkupLineHits& AHits) {
    String LineText;
    ALine.X = ALine.Left + ALine.CarriedOffset;
    // Continues the background of a paragraph begun on an earlier line; the line with the P tag is
    // painted by Paragraph(). The first colour is not in S but is read from the fill, where
    // PaintBackground() leaves it.
    if (ALine.Drawing() && S.ParagraphBackground)
        PaintBackground(RectF(FRect.Left, ALine.Top, FRect.Right, ALine.Top + ALine.Height),
                        G->Fill()->Color(), S.ParagraphColorTo, S.ParagraphHorizontal);
    while (!AText.empty() && !ALine.LineEnd && !ALine.LineFull) {
        LayoutRun(AText, LineText, ALine, AHits);
        // Here the run ended at a blank and not at a tag, so the next word follows.
        if (AText.empty() || AText[0] != u'<') continue;
        // Too short for a tag, so it is dropped; the tag methods read the character after "<".
        if (AText.size() <= 2) {
            AText = {};
            continue;
        }
        if (ALine.LineEnd || ALine.LineFull) continue;
        const std::size_t Close = AText.find(u'>');
        // A tag that is never closed takes the whole rest of the text with it.
        const String Tag(Close == String::npos ? AText : AText.substr(0, Close + 1));
        LayoutTag(Tag, ALine, AHits);
        // A tag that finds the line full, such as a second list item, stays in AText and opens the
        // next line. One that sets LineEnd, such as BR, is taken off below as part of this line.
        if (ALine.LineFull) continue;
        if (Close == String::npos) {
            AText = {};
        } else {
            LineText += Tag;
            AText.remove_prefix(Close + 1);
        }
    }
    // The blank after the last word does not count, so right-aligned text ends with its last
    // letter.
    ALine.Width -= ALine.TrailingSpace;
    // Two units are added when a wider line is found: 50 gives 52, a following 51 leaves that, and
    // 53 gives 55.
    if (Out.TextWidth < ALine.Width) Out.TextWidth = ALine.Width + 2;
    return LineText;
}

// Handles the text up to the next tag, or with word wrap one word. A word that does not fit is
// left in AText and sets LineFull.
void TMarkupLayout::LayoutRun(std::u16string_view& AText, String& ALineText, TMarkupLinePass& ALine,
                              TMarkupLineHits& AHits) {
    // The search stops at the run's end, so a long text is read once.
    const std::size_t Stop = AText.find_first_of(O.WordWrap ? u"< " : u"<");
    std::size_t End = Stop == String::npos ? AText.size() : Stop;
    // The blank belongs to the word before it: "one two" gives "one " and "two".
    if (Stop != String::npos && AText[Stop] == u' ') ++End;
    if (End == 0) return;
    const String Source(AText.substr(0, End));
    // Source goes into the line's text and Run is measured and drawn. If the decoded form were
    // kept, an "&lt;" would reach the second pass as "<" and be read as a tag.
    String Run = Source;
    // Decoded after the run was cut, so "&nbsp;" does not allow a line break.
    ReplaceAll(Run, u"&nbsp;", u" ");
    ReplaceAll(Run, u"&lt;", u"<");
    ReplaceAll(Run, u"&gt;", u">");

    const TRectF Size = MeasureRun(Run);
    const Single W = Size.Width();
    const Single H = Size.Height();
    // A quarter of the run's height, and the largest one in the line counts.
    if (S.Subscript) ALine.SubscriptAllowance = std::max(ALine.SubscriptAllowance, H / 4);
    if (S.Superscript) ALine.SuperscriptAllowance = std::max(ALine.SuperscriptAllowance, H / 4);
    ALine.Height = std::max(ALine.Height, H);

    auto Keep = [&] {
        AText.remove_prefix(End);
        ALineText += Source;
        // Only the first pass reports text, so each run enters it once.
        if (ALine.First) Out.PlainText += Run;
    };
    // Hidden text takes its height but is neither drawn nor counted in the width.
    if (S.Hidden) {
        Keep();
        return;
    }

    // Without drawing, Width adds up the runs; with drawing, X moves along instead.
    if (ALine.NoDraw) {
        ALine.Width += W;
        if (S.InLink) {
            // The point is taken relative to the line's left edge. After a run 30 wide has brought
            // Width to 80, it is hit from 50 to 80.
            const Single PX = Single(O.PointX) - ALine.Left;
            if (ALine.Width - W <= PX && PX <= ALine.Width) {
                AHits.TextLink = true;
                // This sets just the upper limit. A later line that matches too replaces the
                // anchor, and Run() tests the lower limit for its result.
                if (Single(O.PointY) > ALine.Top) {
                    Out.Anchor = S.LinkTarget;
                    S.LinkUnderPointMark = true;
                }
            }
        }
    } else {
        TRectF Box = RectF(ALine.X, ALine.Top, ALine.Right, ALine.RunBoxBottom());
        if (S.Superscript) Box.Bottom -= ALine.KnownSuperscript;
        if (S.Subscript) Box.Bottom += ALine.KnownSubscript;
        Box.Bottom -= ALine.PictureShift;
        // -1 means no background. The band is as wide as the run and one usual line high, and is
        // painted before the text so as to lie under it.
        if (S.RunBackground != -1) {
            G->SetFillKind(gfkSolid);
            G->SetStrokeKind(gskSolid);
            G->SetFillColor(S.RunBackground);
            G->SetStrokeColor(S.RunBackground);
            G->DrawRectangle(ALine.X, ALine.Top, ALine.X + W, ALine.Top + TextHeight(u"gh"));
        }
        if (S.Shadow && O.ShadowColor != -1) {
            const Single D = Single(O.ShadowDistance);
            // The shadow goes first, shifted right and down, so that the text covers it.
            G->SetFontColor(O.ShadowColor);
            G->DrawText(RectF(Box.Left + D, Box.Top + D, Box.Right + D, Box.Bottom + D), Run, false, gtaLeading,
                        gtaCenter, gttNone, 0, -1, -1, false);
        }
        G->SetFontColor(S.TextColor);
        G->DrawText(Box, Run, false, gtaLeading, gtaCenter, gttNone, 0, -1, -1, false);
        // FocusLink counts from 0 and LinkCount from 1, so a FocusLink of 0 is the first link.
        if (S.InLink && S.LinkCount == O.FocusLink + 1) Out.FocusAnchor = S.LinkTarget;
        // Must come before X moves on, as the mark runs under this run.
        if (S.ErrorMark) ErrorMark(ALine.X, ALine.X + W, ALine);
        ALine.X += W;
    }

    // A word that does not fit moves to the next line; one wider than the
    // whole line stays and overflows it. The second pass replays what fitted.
    if (O.WordWrap && ALine.First) {
        const Single Available = (ALine.Right - ALine.Left) - ALine.CarriedOffset;
        // Less than one unit too much is let through. With 100 available, a word 30 wide that
        // brings Width to 104 is put off and Width returns to 74, which the alignment then uses; a
        // word 120 wide stays.
        if (!(ALine.Width < Available + 1 || W >= Available)) {
            ALine.LineFull = true;
            ALine.Width -= W;
            return;
        }
    }
    Keep();
    // Set anew by each run that is kept, so at the end of the line it belongs to the last one.
    ALine.TrailingSpace = Run.back() == u' ' ? MeasureRun(u" ").Width() : 0;
}

void TMarkupLayout::LayoutTag(const String& ATag, TMarkupLinePass& ALine, TMarkupLineHits& AHits) {
    // The shortest closing tag, "</B>", has four characters, so ClosingTag() can read the third.
    // "</>" goes to OpeningTag(), which ignores it.
    if (ATag.size() > 3 && ATag[1] == u'/')
        ClosingTag(ATag, ALine);
    else
        OpeningTag(ATag, ALine, AHits);
}

// The tag is chosen by its first letter, and by the second where several share it. What changes
// the size of text is done in both passes, or the line would be drawn in another width than the
// one measured; several colours and marks are set just while drawing.
void TMarkupLayout::OpeningTag(const String& ATag, TMarkupLinePass& ALine, TMarkupLineHits& AHits) {
    const String Upper = UpperCase(ATag);
    const Char Second = Upper[1];
    // "<>" has no third character.
    const Char Third = Upper.size() > 2 ? Upper[2] : u'\0';
    switch (Second) {
    case u'A':
        LinkStart(ATag, ALine);
        break;
    case u'B':
        if (Third == u'>') {
            SetFontStyle(fsBold, true);
        } else if (Third == u'L') {
            // The text is drawn in the colour of the fill on entry and keeps its place in the
            // line.
            if (!O.BlinkShown) S.TextColor = FEntryFill;
        } else if (Third == u'O') {
            Body(ATag, ALine);
        } else if (Third == u'R') {
            ALine.LineEnd = true;
            // Added in the first pass alone, or the break would be reported twice.
            if (ALine.First) Out.PlainText += u'\r';
        }
        break;
    case u'C':
        Control(ATag, ALine, AHits);
        break;
    case u'E':
        if (ALine.Drawing()) S.ErrorMark = true;
        break;
    case u'F':
        FontTag(ATag, ALine);
        break;
    case u'H':
        if (Third == u'I') {
            if (ALine.Drawing()) {
                S.HighlightSavedTextColor = S.TextColor;
                S.HighlightSavedBackground = S.RunBackground;
                S.RunBackground = O.HighlightColor;
                S.TextColor = O.HighlightTextColor;
            }
            // The style comes back at "</HI>" in every pass, so that what
            // follows is measured as it is drawn.
            S.HighlightSavedStyle = G->Font()->Style();
            S.HighlightOn = true;
            // These styles replace the whole set and do not add to it, which is why the old set is
            // saved above.
            G->SetFontStyles(O.HighlightFontStyles);
        } else if (Third == u'R') {
            HorizontalRule(ATag, ALine);
        }
        break;
    case u'I':
        if (Third == u'>')
            SetFontStyle(fsItalic, true);
        else if (Third == u'N') {
            const String Attributes = TagAttributes(ATag, 3);
            const String Value = MarkupAttribute(Attributes, UpperCase(Attributes), u"X");
            Integer N = 0;
            // X must be a whole number beyond ALine.Width: at a Width of 40, "100" sets Width to
            // 100 and "30" changes nothing.
            if (TryStrToInt(Value, N) && Single(N) > ALine.Width) {
                ALine.Width = Single(N);
                ALine.X = FRect.Left + Single(N);
            }
        } else if (Third == u'M') {
            Image(ATag, ALine, AHits);
        }
        break;
    case u'L':
        ListItem(ATag, ALine);
        break;
    case u'O':
        if (Third == u'F') {
            const String Attributes = TagAttributes(ATag, 3);
            const Single X = Single(MarkupInteger(MarkupAttribute(Attributes, UpperCase(Attributes), u"X")));
            // Kept in S, so Run() hands it on to the next lines as CarriedOffset until the closing
            // tag sets it to 0.
            S.Offset = X;
            ALine.X = X;
            ALine.Width = X;
        }
        break;
    case u'P':
        Paragraph(ATag, ALine);
        break;
    case u'S':
        if (Third == u'>')
            SetFontStyle(fsStrikeOut, true);
        else if (Third == u'H')
            S.Shadow = true;
        else if (Upper == u"<SUB>")
            S.Subscript = true;
        else if (Upper == u"<SUP>")
            S.Superscript = true;
        break;
    case u'U':
        // Any other tag that starts with U opens a list, one level deeper and on a new line.
        if (Third == u'>') {
            SetFontStyle(fsUnderline, true);
        } else {
            if (S.ListLevel < MaxListLevel) S.ListLevel += 1;
            ALine.LineEnd = true;
        }
        break;
    case u'Z':
        S.Hidden = true;
        break;
    default:
        break;
    }
}

void TMarkupLayout::ClosingTag(const String& ATag, TMarkupLinePass& ALine) {
    const String Upper = UpperCase(ATag);
    switch (Upper[2]) {
    case u'A':
        LinkEnd(ALine);
        break;
    case u'B':
        // Other closing tags with B, such as that of BLINK, restore the text colour.
        if (Upper == u"</B>")
            SetFontStyle(fsBold, false);
        else
            S.TextColor = S.SavedTextColor;
        break;
    case u'E':
        if (ALine.Drawing()) S.ErrorMark = false;
        break;
    case u'F':
        // Name and height return to those on entry to Run(), not to those of an enclosing FONT
        // tag.
        if (G->Font()->Name() != FEntryFont.Name) G->SetFontName(FEntryFont.Name);
        if (G->Font()->Height() != FEntryFont.Height) G->Font()->SetHeight(FEntryFont.Height);
        if (ALine.Drawing() && !O.KeepColors) {
            S.TextColor = S.SavedTextColor;
            G->SetFillColor(S.BodySavedFill);
        }
        S.RunBackground = S.FontSavedBackground;
        break;
    case u'H':
        // Without an open highlight there is no saved style to go back to.
        if (S.HighlightOn) {
            if (ALine.Drawing()) {
                S.TextColor = S.HighlightSavedTextColor;
                S.RunBackground = S.HighlightSavedBackground;
                G->SetFillColor(S.HighlightSavedBackground);
            }
            G->SetFontStyles(S.HighlightSavedStyle);
            S.HighlightOn = false;
        }
        break;
    case u'I':
        SetFontStyle(fsItalic, false);
        break;
    case u'L':
        ALine.LineEnd = true;
        break;
    case u'O':
        S.Offset = 0;
        break;
    case u'P':
        ALine.LineEnd = true;
        if (ALine.Drawing()) G->SetFillColor(S.ParagraphSavedFill);
        // Stops LayoutLine() from painting further lines. Alignment and indent stay until another
        // P tag changes them.
        S.ParagraphBackground = false;
        break;
    case u'S':
        // Either closing tag, of SUB or SUP, ends both.
        if (Upper.compare(2, 2, u"SU") == 0) {
            S.Subscript = false;
            S.Superscript = false;
        } else if (Upper.compare(2, 2, u"SH") == 0) {
            S.Shadow = false;
        } else {
            SetFontStyle(fsStrikeOut, false);
        }
        break;
    case u'U':
        // "</U>" ends underlining, and so does any other closing U tag while no list is open.
        if (Upper == u"</U>" || S.ListLevel < 1)
            SetFontStyle(fsUnderline, false);
        else
            S.ListLevel -= 1;
        break;
    case u'Z':
        S.Hidden = false;
        break;
    default:
        break;
    }
}

// Numbers the link and saves the colours that LinkEnd() puts back. The number is part of S, so
// both passes give a link the same one.
void TMarkupLayout::LinkStart(const String& ATag, TMarkupLinePass& ALine) {
    S.LinkCount += 1;
    // S is set back before the second pass, so the highest number seen is kept rather than a sum.
    Out.LinkCount = std::max(Out.LinkCount, S.LinkCount);
    const bool Hovered = S.LinkCount == O.HoverLink;
    const bool Styled = !O.StyleHoverLinkOnly || Hovered;
    S.LinkSavedBackground = S.RunBackground;
    if (!O.KeepColors) {
        S.SavedTextColor = S.TextColor;
        S.TextColor = O.LinkColor;
    }
    if (ALine.Drawing() && Styled) {
        if (O.LinkUnderline) SetFontStyle(fsUnderline, true);
        if (O.LinkHoverColor != -1) S.RunBackground = O.LinkHoverColor;
        if (O.LinkHoverTextColor != -1) S.TextColor = O.LinkHoverTextColor;
    }
    const String Upper = UpperCase(ATag);
    const std::size_t Open = Upper.find(u'"');
    const std::size_t Close = Open == String::npos ? String::npos : Upper.find(u'"', Open + 1);
    // The target is the first quoted value in the tag, in its original case, or empty if the
    // quotes are not complete.
    S.LinkTarget = Close == String::npos ? String() : ATag.substr(Open + 1, Close - Open - 1);
    S.InLink = true;
    // LinkEnd() works out from these two where the link began.
    S.LinkStartWidth = ALine.Width;
    S.LinkStartTop = ALine.Top;
}

void TMarkupLayout::LinkEnd(TMarkupLinePass& ALine) {
    if (ALine.Drawing() && (!O.StyleHoverLinkOnly || S.LinkCount == O.HoverLink)) SetFontStyle(fsUnderline, false);
    if (!O.KeepColors) S.TextColor = S.SavedTextColor;
    S.RunBackground = S.LinkSavedBackground;
    S.InLink = false;
    if (S.LinkUnderPointMark) {
        // A link that began on this line starts at its own width: with the line at 10 and widths
        // from 40 to 90, the rectangle runs from 50 to 100. One that began on an earlier line
        // covers this line from its left edge.
        const Single Left = S.LinkStartTop == ALine.Top ? ALine.Left + S.LinkStartWidth : ALine.Left;
        Out.LinkUnderPointRect = RectF(Left, ALine.Top, ALine.Left + ALine.Width, ALine.RunBoxBottom());
        Out.LinkUnderPoint = S.LinkCount;
        S.LinkUnderPointMark = false;
    }
}

void TMarkupLayout::FontTag(const String& ATag, TMarkupLinePass& ALine) {
    const String Attributes = TagAttributes(ATag, 5);
    const String Upper = UpperCase(Attributes);
    S.FontSavedBackground = S.RunBackground;
    const String Face = MarkupAttribute(Attributes, Upper, u"FACE");
    if (!Face.empty()) G->SetFontName(Face);
    // The leading blank keeps BGCOLOR from being taken for COLOR.
    if (HasMarkupAttribute(Upper, u" COLOR") && !O.KeepColors) {
        S.SavedTextColor = S.TextColor;
        const String Value = MarkupAttribute(Attributes, Upper, u" COLOR");
        if (!Value.empty()) S.TextColor = MarkupColor(Value, S.TextColor);
    }
    if (HasMarkupAttribute(Upper, u"BGCOLOR") && ALine.Drawing() && !O.KeepColors) {
        const String Value = MarkupAttribute(Attributes, Upper, u"BGCOLOR");
        if (!Value.empty()) S.RunBackground = MarkupColor(Value, -1);
    }
    if (HasMarkupAttribute(Upper, u"STYLE")) {
        String Style = UpperCase(MarkupAttribute(Attributes, Upper, u"STYLE"));
        const std::size_t At = Style.find(u"FONT-SIZE:");
        if (At != String::npos) {
            // Skips the 10 characters of "FONT-SIZE:". From "FONT-SIZE:12PT" this leaves "12PT",
            // and the number before "PT" is the size; without that unit nothing changes.
            Style = Style.substr(At + 10);
            const std::size_t Pt = Style.find(u"PT");
            if (Pt != String::npos) {
                const Integer Size = MarkupInteger(Trim(Style.substr(0, Pt)));
                if (Size > 0) TRarEvads::SetFontSize(G->Font(), Single(Size));
            }
        }
    } else if (HasMarkupAttribute(Upper, u"SIZE")) {
        Integer Size = MarkupInteger(MarkupAttribute(Attributes, Upper, u"SIZE"));
        // 1 to 5 stand for the sizes 8 to 16. Any other positive number is the size itself, so
        // "20" gives 20, while 0 and less leave the font alone.
        switch (Size) {
        case 1: Size = 8; break;
        case 2: Size = 10; break;
        case 3: Size = 12; break;
        case 4: Size = 14; break;
        case 5: Size = 16; break;
        default: break;
        }
        if (Size > 0) TRarEvads::SetFontSize(G->Font(), Single(Size));
    }
}

void TMarkupLayout::HorizontalRule(const String& ATag, TMarkupLinePass& ALine) {
    // Set before the drawing test, so that the first pass breaks the line here as well.
    ALine.LineEnd = true;
    if (!ALine.Drawing()) return;
    const String Attributes = TagAttributes(ATag, 3);
    const TColor Color = MarkupColor(MarkupAttribute(Attributes, UpperCase(Attributes), u"COLOR"), 0);
    const TColor SavedStroke = G->Stroke()->Color();
    const Single Y = ALine.RunBoxBottom() + 1;
    G->SetStrokeKind(gskSolid);
    G->SetStrokeColor(Color);
    G->DrawLine(PointF(ALine.Left, Y), PointF(ALine.Right, Y));
    G->SetStrokeColor(SavedStroke);
}

void TMarkupLayout::ListItem(const String& ATag, TMarkupLinePass& ALine) {
    const String Attributes = TagAttributes(ATag, 3);
    const String Upper = UpperCase(Attributes);
    const String Type = UpperCase(MarkupAttribute(Attributes, Upper, u"TYPE"));
    const TColor Color = MarkupColor(MarkupAttribute(Attributes, Upper, u"COLOR"), -1);
    // One item per line: a second one starts the next line.
    if (ALine.ListItem) {
        // The tag is not consumed; LayoutLine() leaves it for the next line.
        ALine.LineFull = true;
        return;
    }
    ALine.ListItem = true;
    // At level 2 the indent is 24: Width grows by 24, the mark is drawn 12 further right, and the
    // last line of this method moves X by another 12 to where the text starts.
    const Single Indent = Single(S.ListLevel) * ListIndent;
    ALine.Width += Indent;
    ALine.X += Indent - ListIndent;
    if (ALine.Drawing() && !S.Hidden) {
        const Single X = ALine.X;
        const Single T = ALine.Top;
        // A TYPE other than these two gets no mark but is still indented.
        if (Type == u"SQUARE" || Type == u"CIRCLE") {
            const TColor SavedFill = G->Fill()->Color();
            G->SetFillKind(gfkSolid);
            G->SetStrokeKind(gskSolid);
            G->SetFillColor(Color);
            G->SetStrokeColor(Color);
            if (Type == u"SQUARE")
                G->DrawRectangle(X, T + 2, X + 8, T + 10);
            else
                G->DrawEllipse(X, T + 2, X + 8, T + 10);
            G->SetFillColor(SavedFill);
        } else if (Type.empty()) {
            const TFontStyles SavedStyle = G->Font()->Style();
            // The mark is drawn without bold, underline or the like, whatever style the item's
            // text has.
            G->SetFontStyles(TFontStyles());
            // Odd levels get a round bullet, even ones an "o".
            const String Bullet = S.ListLevel % 2 == 1 ? String(u"\u2022") : String(u"o");
            G->DrawText(RectF(X, T, ALine.Right, ALine.RunBoxBottom()), Bullet, false, gtaLeading, gtaCenter,
                        gttNone, 0, -1, -1, false);
            G->SetFontStyles(SavedStyle);
        }
    }
    ALine.X += ListIndent;
}

void TMarkupLayout::Paragraph(const String& ATag, TMarkupLinePass& ALine) {
    const String Attributes = TagAttributes(ATag, 2);
    const String Upper = UpperCase(Attributes);
    if (HasMarkupAttribute(Upper, u"ALIGN")) {
        const String Align = UpperCase(MarkupAttribute(Attributes, Upper, u"ALIGN"));
        if (Align.find(u"RIGHT") != String::npos) S.Align = TMarkupAlign::Right;
        if (Align.find(u"LEFT") != String::npos) S.Align = TMarkupAlign::Left;
        if (Align.find(u"CENTER") != String::npos) S.Align = TMarkupAlign::Center;
    }
    if (HasMarkupAttribute(Upper, u"INDENT"))
        S.Indent = Single(MarkupInteger(MarkupAttribute(Attributes, Upper, u"INDENT")));
    if (HasMarkupAttribute(Upper, u"FLOAT")) {
        const String Float = UpperCase(MarkupAttribute(Attributes, Upper, u"FLOAT"));
        if (Float == u"LEFT" || Float == u"RIGHT") {
            FFloatParagraph = Float == u"LEFT" ? 1 : 2;
            // Run() takes the line after this one back to this height.
            FFloatParagraphStart = TPoint{Integer(Round(ALine.Left)), Integer(Round(ALine.Top))};
        }
    }
    // BGCOLOR is looked for apart from BGCOLORTO, which may come first.
    const String OneColour = MaskMarkupAttribute(Upper, u"BGCOLORTO");
    if (HasMarkupAttribute(OneColour, u"BGCOLOR")) {
        const TColor Color = MarkupColor(MarkupAttribute(Attributes, OneColour, u"BGCOLOR"), -1);
        if (ALine.Drawing()) {
            S.ParagraphBackground = true;
            // Saved before PaintBackground() changes the fill; the closing P tag puts it back.
            S.ParagraphSavedFill = G->Fill()->Color();
            // BGCOLORTO makes the band a gradient, left to right unless DIR is "V".
            S.ParagraphColorTo = HasMarkupAttribute(Upper, u"BGCOLORTO")
                                     ? MarkupColor(MarkupAttribute(Attributes, Upper, u"BGCOLORTO"), -1)
                                     : -1;
            S.ParagraphHorizontal =
                !UpperCase(Trim(MarkupAttribute(Attributes, Upper, u"DIR"))).starts_with(u"V");
            // Paints this line across the full width of FRect, down to the bottom found by the
            // first pass, and before the text that follows the tag. LayoutLine() paints the lines
            // after it.
            PaintBackground(RectF(FRect.Left, ALine.Top, FRect.Right, ALine.Bottom), Color,
                            S.ParagraphColorTo, S.ParagraphHorizontal);
        }
    }
}

// Afterwards the fill is solid in AColor in each case, and LayoutLine() relies on that when it
// reads the colour for the next line.
void TMarkupLayout::PaintBackground(const TRectF& ARect, TColor AColor, TColor AColorTo, bool AHorizontal) {
    G->SetFillKind(gfkSolid);
    G->SetStrokeKind(gskSolid);
    G->SetFillColor(AColor);
    G->SetStrokeColor(AColor);
    // A gradient needs both colours; -1 stands for none.
    if (AColor == -1 || AColorTo == -1) {
        G->DrawRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
        return;
    }
    // The gradient is drawn with a fill of its own; the solid fill in the
    // first colour stays in force afterwards, as for a one-colour background.
    TKelGraphicsFill Gradient(gfkGradient, AColor);
    Gradient.SetColorTo(AColorTo);
    Gradient.SetOrientation(AHorizontal ? gfoHorizontal : gfoVertical);
    TKelGraphicsFill Solid;
    // A copy, since SetFill() below replaces the fill of G.
    Solid.Assign(G->Fill());
    G->SetFill(&Gradient);
    // Otherwise the gradient would get an outline in the first colour.
    G->SetStrokeKind(gskNone);
    try {
        G->DrawRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    } catch (...) {
        G->SetFill(&Solid);
        G->SetStrokeKind(gskSolid);
        throw;
    }
    G->SetFill(&Solid);
    G->SetStrokeKind(gskSolid);
}

void TMarkupLayout::ErrorMark(Single AFrom, Single ATo, const TMarkupLinePass& ALine) {
    const TColor SavedStroke = G->Stroke()->Color();
    G->SetStrokeKind(gskSolid);
    G->SetStrokeWidth(1);
    G->SetStrokeColor(0x0000FF); // red
    const Integer X0 = Integer(Round(AFrom));
    const Single B = ALine.RunBoxBottom();
    // The wave's phase follows from the position, so that neighbouring runs join up. From 8 it
    // starts at B + 1 and reaches B - 1 at 10; a run that starts at 10 begins at B - 1 as well.
    Single P = X0 % 4 == 0 ? 2 : 0;
    // Steps of two units; the last one may reach a little past ATo.
    for (Single X = AFrom; X < ATo; X += 2) {
        const Single Y1 = B + P - 1;
        P = P == 0 ? 2 : 0;
        const Single Y2 = B + P - 1;
        G->DrawLine(PointF(X, Y1), PointF(X + 2, Y2));
    }
    G->SetStrokeColor(SavedStroke);
}

} // namespace detail

bool DrawMarkupText(TKelGraphics* Graphics, const String& Text, const TRectF& Rect,
                    const TMarkupTextOptions& Options, TMarkupTextOutputs& Outputs) {
    // A new layout for each call, so no float or tag state is carried from one text to the next.
    detail::TMarkupLayout Layout(Graphics, Rect, Options, Outputs);
    const bool Hit = Layout.Run(Text);
    return Hit && !Options.MeasureOnly;
}

void RenderKelMarkupText(TKelGraphics* AGraphics, const TKelMarkupTextRequest& ARequest,
                         TKelMarkupTextResult& AResult) {
    TMarkupTextOptions Options;
    // Measuring has no point to test, so the request's point is not taken over.
    if (!ARequest.MeasureOnly) {
        Options.PointX = ARequest.TestPoint.X;
        Options.PointY = ARequest.TestPoint.Y;
    }
    Options.HitTestOnly = ARequest.HitTest;
    Options.MeasureOnly = ARequest.MeasureOnly;
    Options.WordWrap = ARequest.WordWrap;
    // Link, highlight and picture settings come from the graphics object; options not set here
    // keep their defaults.
    Options.LinkColor = AGraphics->URLColor();
    Options.LinkUnderline = AGraphics->URLUnderline();
    Options.PictureContainer = AGraphics->PictureContainer();
    Options.ImageList = AGraphics->ImageList();
    Options.HighlightColor = AGraphics->HighlightColor();
    Options.HighlightTextColor = AGraphics->HighlightTextColor();
    Options.HighlightFontStyles = AGraphics->HighlightFontStyle();
    TMarkupTextOutputs Outputs;
    AResult.Hit = DrawMarkupText(AGraphics, ARequest.Text, ARequest.Rect, Options, Outputs);
    // Filled in for measuring as well as for drawing. Drawing stops at the rectangle's bottom, so
    // the height and line count then cover just the lines laid out.
    AResult.XSize = Outputs.TextWidth;
    AResult.YSize = Outputs.TextHeight;
    AResult.LineCount = Outputs.LineCount;
    AResult.Anchor = Outputs.Anchor;
    AResult.ControlID = Outputs.ControlID;
    AResult.ControlValue = Outputs.ControlValue;
    AResult.ControlType = Outputs.ControlType;
}
