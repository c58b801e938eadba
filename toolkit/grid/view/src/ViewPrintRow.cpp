// One row of a column page on paper: each printed cell's box (over its
// merged area), background, text and cell object in its print look, in the
// page's metric mapping; its cell lines are gathered for the page, which
// strokes each line whole. Boxes are kept as distances below
// the page top and negated for the surface.

#include "grid/CellPainting.h"
#include "grid/ZirOvararIzaz.h"
#include "graphics/CanvasClip.h"
#include "gridbase/CellPainting.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/RarEvad.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiBlit.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "graphics/Graphic.h"
#include "grid/CellGlyphs.h"

#include "ViewPrintRounding.h"

#include <algorithm>
#include <cmath>

using view_print::RoundEven;

namespace {

// A box of distances below the page top as a rectangle of the surface.
TRect Surface(const TRect& Box) { return TRect(Box.Left, -Box.Top, Box.Right, -Box.Bottom); }

// The lines of a text, split at line breaks when Split.
std::vector<String> TextLines(const String& Text, bool Split) {
    // The loop body runs before the test, so an empty text still gives one empty line and the list
    // is not empty for the drawing code, which reads its first entry.
    std::vector<String> Lines;
    if (!Split) return {Text};
    String Rest = Text;
    do {
        String Line;
        TakeFirstLine(Rest, true, Line);
        Lines.push_back(Line);
    } while (!Rest.empty());
    return Lines;
}

// ctRadio is left out on purpose of the test: PrintRow clears the text of such a cell itself, and
// its object does not follow the cell's alignment.
bool IsCheckGlyph(TCellType T) {
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox || T == ctRadioButton;
}

} // namespace

// A null, empty or surfaceless bitmap draws nothing. The whole bitmap is the source, stretched to
// R, and Rop is handed on as the raster operation.
void TZirOvararIzaz::StretchGraphicToCanvas(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap, Cardinal Rop) {
    if (!Bitmap || Bitmap->Width() <= 0 || Bitmap->Height() <= 0 || !Bitmap->Surface()) return;
    // Pending cairo drawing has to reach the surface before its pixels are read as a source, or
    // the copy could miss the latest strokes.
    cairo_surface_flush(Bitmap->Surface());
    StretchSurface(Canvas->Handle(), R, Bitmap->Surface(), TRect(0, 0, Bitmap->Width(), Bitmap->Height()), Rop);
}

void TZirOvararIzaz::StretchBitmapToCanvas(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap) {
    StretchGraphicToCanvas(Canvas, R, Bitmap, SRCCOPY);
}

// Y is the distance of the row's top below the page top. The result is the advance to the next
// row, and it is the same whether or not the page is drawn. The column offsets and widths must be
// filled beforehand, with an offset entry one past E.ColEnd.
Integer TZirOvararIzaz::PrintRow(Integer Y, Integer FromCol, Integer ToCol, Integer ARow) {
    const TPrintSettings* S = PrintSettings();
    TPrintEngine& E = FPrintEngine;
    TCanvas* Cv = E.Canvas;
    const Integer H = GetPrintRowHeight(ARow);
    // The advance holds the gap above and below the text, the row height and the row spacing: a
    // gap of 5, a height of 40 and a spacing of 2 give 52.
    const Integer A = E.Gap * 2 + H + S->RowSpacing();
    // This member stays set while the row is drawn, so both ways out of the method put it back to
    // 1.0. A new early return has to do the same.
    Fontscalefactor = S->NoAutoSizeRow() ? 1.0 : E.Scale;
    // A page that is not drawn still needs the row's advance, so only the drawing is skipped.
    if (!PrintPageDrawn()) {
        Fontscalefactor = 1.0;
        return A;
    }
    const std::vector<Integer>& MW = FPrintColWidths;
    const std::vector<Integer>& Ind = FPrintColOffsets;
    // Copies of the canvas tools. The font and brush are put back after each cell with content,
    // the pen once after the last column.
    TFont SavedFont;
    TBrush SavedBrush;
    TPen SavedPen;
    SavedFont.Assign(Cv->Font());
    SavedBrush.Assign(Cv->Brush());
    SavedPen.Assign(Cv->Pen());
    // The offset after the last column of the page. Boxes that run past the page width are cut
    // back to it.
    const Integer PageRight = Ind[std::size_t(E.ColEnd) + 1];

    for (Integer c = FromCol; c <= ToCol; ++c) {
        if (!IsColPrinted(c)) continue;
        // RC is the real column and goes to the content queries and events, while c indexes the
        // widths, offsets, merge tests and GetVisualProperties. Swapping the two would mix up
        // cells once the indexes differ.
        const Integer RC = RealColIndex(c);
        // The cell box over its merged area.
        const TPoint Ext = CellExt(c, ARow);
        // Adds up the columns the cell spans. A column without width adds no spacing either:
        // widths of 100, 0 and 50 with a spacing of 4 give 104 + 54 = 158. The size test stops a
        // span that reaches past the last width.
        Integer W = 0;
        for (Integer x = c; x <= c + Ext.X && std::size_t(x) < MW.size(); ++x)
            if (MW[std::size_t(x)] > 0) W += MW[std::size_t(x)] + E.Spacing;
        // Ext.Y counts the further rows of a merged area, so a plain cell with 0 gets one advance
        // and an extent of 2 gets three.
        Integer BoxH = A * (Ext.Y + 1);
        if (S->NoAutoSizeRow() && Ext.Y > 0) {
            BoxH = 0;
            for (Integer y = 0; y <= Ext.Y; ++y)
                BoxH += RoundEven(RowHeights(ARow) * E.PxScale) - 4 + E.Gap * 2 + S->RowSpacing();
        }
        TRect Box(Ind[std::size_t(c)], Y, Ind[std::size_t(c)] + W, Y + BoxH);

        // The cell lines.
        TCellBorders Lines;
        // The around styles ask for the same lines per cell as their plain forms, and so does the
        // double style as the single one. Other settings leave the set empty.
        switch (S->Borders()) {
        case pbSingle:
        case pbDouble: Lines = TCellBorders{cbTop, cbLeft, cbRight, cbBottom}; break;
        case pbHorizontal:
        case pbAroundHorizontal: Lines = TCellBorders{cbTop, cbBottom}; break;
        case pbVertical:
        case pbAroundVertical: Lines = TCellBorders{cbLeft, cbRight}; break;
        default: break;
        }
        Cv->Pen()->SetWidth(1);
        Cv->Pen()->SetStyle(psSolid);
        Cv->Pen()->SetColor(S->BorderColor());
        // Called after the pen has its defaults and before its width is read, so a pen changed
        // here counts for both the fill margins and the gathered lines.
        DoGetCellPrintBorder(RC, ARow, Cv->Pen(), Lines);
        const Integer PenW = Cv->Pen()->Width();
        // The cell's background (a gradient sets the pen to each band's
        // colour) and its object change the pen: the lines take this one.
        TPen LinePen;
        LinePen.Assign(Cv->Pen());

        const bool Merged = IsMergedCell(c, ARow);
        // A covered cell has no content of its own: the box of the base cell spans the whole area
        // and carries it.
        if (!Merged || IsBaseCell(c, ARow)) {
            // The print look.
            TGridDrawState State;
            TBrush Brush;
            TFont Font;
            TColor ColorTo = clNone, Mirror = clNone, MirrorTo = clNone;
            TAlignment HA = taLeftJustify;
            TVAlignment VA = vtaTop;
            bool WW = WordWrap();
            TCellGradientDirection GD{};
            GetVisualProperties(c, ARow, State, true, false, true, &Brush, ColorTo, Mirror, MirrorTo, &Font, HA, VA,
                                WW, GD);
            Cv->Brush()->Assign(&Brush);
            Cv->Font()->Assign(&Font);
            // Assign has just copied the font with its own height, so the mapped height must be
            // set after it for the text to come out in page units.
            Cv->Font()->SetHeight(MapFontHeight(Font.Size()));
            // The wrap setting filled in by GetVisualProperties is not kept: the cell starts again
            // from the grid's setting, which DoGetWordWrap is then asked about.
            WW = WordWrap();
            DoGetWordWrap(RC, ARow, WW);

            // The text.
            String Text = HasDataGraphic(RC, ARow) ? String() : GetFormattedCell(RC, ARow);
            TCellTextKind Kind = GetCellTextKind(Text, EnableHTML());
            // A formula is replaced by the raw cell text, and the kind is worked out again so that
            // the branch chosen below fits the text really printed.
            if (Kind == ctFormula) {
                Text = GetRawCellText(RC, ARow);
                Kind = GetCellTextKind(Text, EnableHTML());
            }
            // One password character stands for each element of the text, so a text of 6 prints 6
            // marks. This comes before the lines are split and measured.
            if (QueryPasswordCell(RC, ARow)) Text = String(Text.size(), PasswordChar());

            // The background, the text, the cell object and the comment mark
            // stay in the box, as on screen, however narrow it is printed.
            TCanvasClip InsideTheBox(Cv, Surface(CellMarkRoom(Box)));

            // The background, kept clear of the lines of the neighbours.
            TRect Fill = Box;
            // Just the left and top edges can move: with a pen width of 3 and no left line, the
            // fill starts 6 units further in.
            if (!Lines.Contains(cbLeft)) Fill.Left += 2 * PenW;
            if (!Lines.Contains(cbTop)) Fill.Top += 2 * PenW;
            // A gradient needs both colours. With no second colour the cell gets a plain fill, and
            // a clear brush or missing colour then leaves the paper as it is.
            if (ColorTo != clNone && Brush.Color() != clNone) {
                // Bands from the top edge down: on the surface y grows upward.
                FillGradientRect(Cv, ColorTo, Brush.Color(), 64,
                                 TRect(Fill.Left, -Fill.Bottom, Fill.Right, -Fill.Top), false);
            } else if (Brush.Style() != bsClear && Brush.Color() != clNone) {
                Cv->FillRect(Surface(Fill));
            }

            ResolveAlignment(RC, ARow, HA, VA);
            // The line pitch is the text height plus spacing, plus an eighth in whole numbers: a
            // height of 40 and a spacing of 4 give 44 + 5 = 49.
            Integer P = Cv->TextHeight(u"gh") + S->RowSpacing();
            P += P / 8;
            const bool Split = Multilinecells() || WW;
            std::vector<String> TextLinesList = TextLines(Text, Split);
            // The scheme is taken off before the widths are measured, so rotated text is placed by
            // what is printed.
            if (URLShow() && !URLShowInText())
                for (String& L : TextLinesList)
                    if (GetCellTextKind(L, false) == ctURL) StripURLScheme(L);
            Integer Widest = 0;
            for (const String& L : TextLinesList) Widest = std::max(Widest, Cv->TextWidth(L));

            Integer Angle = 0;
            const bool Rotated = IsRotated(RC, ARow, Angle);
            if (Rotated) {
                // The font's orientation is in tenths of a degree, so 90 becomes 900, or -900 in
                // the reversed case. The preview is never reversed. Widths are measured above,
                // while the text is still level.
                const bool Reverse = PrinterDriverFix() && E.Pass != ppsPreview && GetLandscapeRotation() != 270;
                Cv->Font()->SetOrientation(Reverse ? -10 * Angle : 10 * Angle);
            }

            // The cell object.
            TRect TextBox = Box;
            // Null when graphics are not printed, in which case the text keeps the full box.
            TCellGraphic* G = S->PrintGraphics() ? GetCellGraphic(RC, ARow) : nullptr;
            TRect O;
            if (G) {
                const TPoint GS = CalcPrintGraphicSize(RC, ARow, Box.Width(), Box.Height(), E.PxScale);
                // A stretched picture's size is already the box's.
                const TCellType T = G->CellType();
                const bool Stretched = G->CellAngle() != 0 && (T == ctBitmap || T == ctPicture ||
                                                               T == ctFilePicture || T == ctInterface);
                // Other sizes are in pixels and need scaling: 13 pixels at a scale of 2.5 give
                // 32.5, rounded to 32, and 15 give 37.5, rounded to 38. The box's size is the
                // upper limit.
                const Double Unit = Stretched ? 1.0 : E.PxScale;
                const Integer GW = std::min(RoundEven(GS.X * Unit), Box.Width());
                const Integer GH = std::min(RoundEven(GS.Y * Unit), Box.Height());
                // The starting place is the top left, one scaled pixel in. Right and bottom are
                // filled in once the alignment has settled left and top.
                O = TRect(Box.Left + RoundEven(E.PxScale), Box.Top, 0, 0);
                // Objects at the right or left narrow the text box, while centred and full ones
                // share it with the text. For a box from 100 to 500, a width of 40 and a scale of
                // 2.5, the default puts the object at 102 and the text at 142.
                switch (G->CellHAlign()) {
                case haRight:
                case haAfterText:
                    O.Left = Box.Right - GW;
                    TextBox.Right = O.Left;
                    break;
                case haCenter: O.Left = Box.Left + (Box.Width() - GW) / 2; break;
                case haFull: O.Left = Box.Left; break;
                default: TextBox.Left = O.Left + GW; break;
                }
                O.Right = G->CellHAlign() == haFull ? Box.Right : O.Left + GW;
                // This works on top of the horizontal case, so an object above or below the text
                // can also have narrowed the text box sideways.
                switch (G->CellVAlign()) {
                case vaBottom: O.Top = Box.Bottom - GH; break;
                case vaUnderText:
                    O.Top = Box.Bottom - GH;
                    TextBox.Bottom = O.Top;
                    break;
                case vaCenter: O.Top = Box.Top + (Box.Height() - GH) / 2; break;
                case vaAboveText: TextBox.Top = Box.Top + GH; break;
                default: break;
                }
                O.Bottom = G->CellVAlign() == vaFull ? Box.Bottom : O.Top + GH;
                // Both the text and its lines are cleared, because some branches below draw the
                // one and some the other.
                if (G->CellType() == ctRadio) Text.clear(), TextLinesList = {String()};
                // A check box or radio button without text follows the
                // cell's alignment.
                if (IsCheckGlyph(G->CellType()) && Text.empty()) {
                    // Left alignment has no branch here: the object then keeps the place its own
                    // alignment gave it.
                    if (HA == taRightJustify) {
                        O.Right = Box.Right - RoundEven(E.PxScale);
                        O.Left = O.Right - GW;
                    } else if (HA == taCenter) {
                        O.Left = Box.Left + (Box.Width() - GW) / 2;
                        O.Right = O.Left + GW;
                    }
                }
            }
            String Comment;
            if (S->PrintComments() && IsComment(RC, ARow, Comment)) {
                // A red triangle in the top-right corner.
                const Integer Leg = RoundEven(8 * E.PxScale);
                TBrush Keep;
                Keep.Assign(Cv->Brush());
                Cv->Brush()->SetColor(clRed);
                Cv->Brush()->SetStyle(bsSolid);
                Cv->Pen()->SetColor(clRed);
                Cv->Polygon({TPoint(Box.Right - Leg, -Box.Top), TPoint(Box.Right, -Box.Top),
                             TPoint(Box.Right, -(Box.Top + Leg))});
                Cv->Brush()->Assign(&Keep);
                Cv->Pen()->SetColor(S->BorderColor());
            }

            // The text, with a clear brush.
            Cv->Brush()->SetStyle(bsClear);
            if (Kind == ctHTML) {
                // The markup engine draws in device pixels.
                winapi::HDC DC = Cv->Handle();
                TPoint Pts[2] = {TPoint(TextBox.Left, -TextBox.Top),
                                 TPoint(TextBox.Right - E.HalfG - RoundEven(2 * E.PxScale),
                                        -(TextBox.Bottom + RoundEven(E.Gap * E.PxScale)))};
                // The corners must be converted while the page's mapping is still active; after
                // the switch to MM_TEXT they would be taken as pixels already.
                winapi::LPtoDP(DC, Pts, 2);
                const Integer Mode = winapi::SetMapMode(DC, MM_TEXT);
                Cv->Font()->Assign(&Font);
                // The point size is scaled and cut to a whole number: 10 points at 0.75 become 7.
                Cv->Font()->SetSize(Integer(std::trunc(Font.Size() * E.Scale)));
                TMarkupDrawParams MP;
                MP.Canvas = Cv;
                MP.Text = Text;
                MP.Rect = TRect(Pts[0].X, Pts[0].Y, Pts[1].X, Pts[1].Y);
                MP.Images = GridImages();
                MP.PictureContainer = PictureContainer();
                MP.AnchorColor = URLColor();
                MP.ImageScale = E.DevRatio;
                MP.WordWrap = !EnhTextSize();
                TMarkupDrawResult R;
                DrawMarkupOnCanvas(MP, R);
                // The page's mapping comes back first, then the mapped font height, since the code
                // after this works in page units again.
                winapi::SetMapMode(DC, Mode);
                Cv->Font()->SetHeight(MapFontHeight(Font.Size()));
            } else if (Kind == ctRTF) {
                // The grid's rich-text painter draws in device pixels.
                TPoint Pts[2] = {TPoint(TextBox.Left + 4, -TextBox.Top), TPoint(TextBox.Right, -(TextBox.Bottom + 40))};
                winapi::LPtoDP(Cv->Handle(), Pts, 2);
                DrawRichTextCell(RC, ARow, Cv, TRect(Pts[0].X, Pts[0].Y, Pts[1].X, Pts[1].Y));
            } else if (WW && S->NoAutoSize() && !Rotated) {
                // DrawText breaks the lines here, so it gets the whole text and not the split
                // list.
                TRect R = TextBox;
                if (R.Right > E.PageW) R.Right = PageRight;
                // The half gap goes to the side the text leans on, and to both sides when centred.
                // With a half gap of 10, left-aligned text moves in 12 at the left, right-aligned
                // text 2 at the left and 10 at the right.
                R.Left += 2 + (HA != taRightJustify ? E.HalfG : 0);
                R.Right -= HA != taLeftJustify ? E.HalfG : 0;
                TRect SR = Surface(R);
                // DT_NOPREFIX prints an ampersand as it stands, and DT_EDITCONTROL leaves out a
                // last line that would be only partly visible.
                Cardinal Flags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX |
                                 DT_EDITCONTROL;
                Flags |= HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : DT_LEFT;
                winapi::DrawText(Cv->Handle(), Text, SR, Flags);
            } else if (TextLinesList.size() <= 1 || (Rotated && Angle == 90)) {
                // The height is counted in row advances from the top of the text box, not taken
                // from its bottom edge. Text turned by 90 degrees comes here even with several
                // lines.
                TRect R(TextBox.Left, TextBox.Top, TextBox.Right, TextBox.Top + A * (Ext.Y + 1) + S->RowSpacing());
                if (R.Right > E.PageW) R.Right = PageRight;
                if (Rotated) {
                    R.Top += E.HalfG;
                    R.Bottom -= E.HalfG;
                    // These are the horizontal and vertical extents of the widest line and of the
                    // line pitch after turning. At 90 degrees, a width of 200 and a pitch of 49
                    // give B1 = 0, S1 = 200, A1 = 49 and C2 = 0.
                    const Double Rad = Angle * M_PI / 180;
                    const Integer B1 = std::abs(Integer(std::trunc(std::cos(Rad) * Widest)));
                    const Integer A1 = std::abs(Integer(std::trunc(std::sin(Rad) * P)));
                    const Integer S1 = std::abs(Integer(std::trunc(std::sin(Rad) * Widest)));
                    const Integer C2 = std::abs(Integer(std::trunc(std::cos(Rad) * P)));
                    const TPoint Start = PositionRotatedText(R, HA, VA, A1, B1, S1, C2, Angle);
                    Integer X = Start.X;
                    // At 90 degrees the lines stand side by side, each one text height further
                    // right.
                    for (const String& L : TextLinesList) {
                        Cv->TextRect(Surface(Box), X, -Start.Y, L);
                        if (Angle != 90 || (EnhTextSize() && S->NoAutoSize())) break;
                        X += Cv->TextHeight(u"gh");
                    }
                } else if (EnhTextSize() && S->NoAutoSize()) {
                    // No alignment flag is given, so this text starts at the left and top, and an
                    // ellipsis marks what does not fit.
                    TRect SR = Surface(TRect(R.Left + XYOffset().X, R.Top, R.Right, R.Bottom));
                    winapi::DrawText(Cv->Handle(), TextLinesList.empty() ? String() : TextLinesList[0], SR,
                                     DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
                } else {
                    TRect T(R.Left + (HA != taRightJustify ? E.HalfG : 0), R.Top + E.Gap,
                            R.Right - (HA != taLeftJustify ? E.HalfG : 0), R.Bottom);
                    TRect SR = Surface(T);
                    Cardinal Flags = DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL;
                    Flags |= HA == taRightJustify ? DT_RIGHT
                             : HA == taCenter     ? DT_CENTER
                                                  : DT_LEFT;
                    // The vertical flags take effect because DT_SINGLELINE is set with them.
                    Flags |= VA == vtaCenter ? Cardinal(DT_VCENTER) : VA == vtaBottom ? Cardinal(DT_BOTTOM) : 0u;
                    winapi::DrawText(Cv->Handle(), TextLinesList.empty() ? String() : TextLinesList[0], SR, Flags);
                }
            } else {
                const Integer Count = Integer(TextLinesList.size());
                Integer V = 0;
                if (!Merged) {
                    if (VA == vtaCenter) V = (A - (P - S->RowSpacing()) * Count) / 2;
                    if (VA == vtaBottom) V = A - (P - S->RowSpacing()) * Count;
                }
                Integer Top = TextBox.Top;
                for (const String& L : TextLinesList) {
                    // Each line is measured and aligned by itself: in a text box from 100 to 500,
                    // a line of 120 starts at 240 when centred, and at 370 when right-aligned with
                    // a half gap of 10.
                    const Integer LW = Cv->TextWidth(L);
                    Integer X = HA == taRightJustify ? TextBox.Right - E.HalfG - LW
                                : HA == taCenter     ? TextBox.Left + (TextBox.Width() - LW) / 2
                                                     : TextBox.Left + E.HalfG;
                    X += XYOffset().X;
                    Cv->TextRect(Surface(Box), X, -(Top + V + E.Gap), L);
                    V = 0;
                    Top += P - S->RowSpacing();
                }
            }
            // Painted after the text, so it lies on top where they overlap, and still within the
            // clip.
            if (G) PrintCellObject(Box, O, G, RC, ARow, Brush.Color(), ColorTo);
            // The clip ends before the custom drawing, which is therefore not held to the cell's
            // box by it.
            InsideTheBox.Release();
            Cv->Font()->SetOrientation(0);
            Cv->Font()->Assign(&SavedFont);
            Cv->Brush()->Assign(&SavedBrush);

            if (OnCustomCellDraw) {
                // The cell of one advance in device pixels, the font at its points.
                winapi::HDC DC = Cv->Handle();
                TPoint Pts[2] = {TPoint(Box.Left, -Box.Top), TPoint(Box.Right, -(Box.Top + A))};
                winapi::LPtoDP(DC, Pts, 2);
                const Integer Mode = winapi::SetMapMode(DC, MM_TEXT);
                Cv->Font()->SetSize(this->Font()->Size());
                OnCustomCellDraw(this, Cv, RC, ARow, TGridDrawState(), TRect(Pts[0].X, Pts[0].Y, Pts[1].X, Pts[1].Y),
                                 true);
                winapi::SetMapMode(DC, Mode);
                Cv->Font()->Assign(&SavedFont);
            }
        }

        // The cell lines; the covered cells of a merged area draw none.
        if (Merged && !IsBaseCell(c, ARow)) continue;
        bool NoBottom = false;
        // A merged box may reach below the printable height. With a limit of 2700 and an advance
        // of 52, a box from 2600 to 2756 is cut to 2652, and its bottom line is left out because
        // the area does not end there.
        if (Box.Bottom > E.PageH - E.FtrSize) {
            Box.Bottom = Y + A;
            NoBottom = true;
        }
        if (Box.Right > E.PageW) Box.Right = PageRight;
        // Gathered for the page, which strokes each line whole.
        auto Line = [&](Integer X1, Integer Y1, Integer X2, Integer Y2) {
            // The coordinates stay positive distances below the page top here; they are not
            // negated as for direct drawing.
            E.Lines.Add(LinePen, X1, Y1, X2, Y2);
        };
        const Integer L = Box.Left - (RC > FromCol ? PenW : 0);
        if (Lines.Contains(cbLeft)) Line(L, Box.Top, L, Box.Bottom);
        if (Lines.Contains(cbRight)) Line(Box.Right, Box.Top, Box.Right, Box.Bottom);
        if (Lines.Contains(cbTop)) Line(Box.Left, Box.Top, Box.Right, Box.Top);
        if (Lines.Contains(cbBottom) && !NoBottom) Line(Box.Left, Box.Bottom, Box.Right, Box.Bottom);
    }
    // Border settings, comment marks and gradients have changed the pen along the way, so the
    // caller gets its own back.
    Cv->Pen()->Assign(&SavedPen);
    Fontscalefactor = 1.0;
    return A;
}
