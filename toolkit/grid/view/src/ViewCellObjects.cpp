// The cell-object painter: where a cell's object sits in the cell and how
// each kind of object is drawn (pictures, check boxes and radio buttons,
// turned text, tree nodes, progress bars, buttons, shapes, ratings), and the
// comment mark in the top-right corner.

#include "graphics/Canvas.h"
#include "graphics/CanvasClip.h"
#include "graphics/GdiControls.h"
#include "graphics/GdiText.h"
#include "graphics/Graphic.h"
#include "graphics/ImageList.h"
#include "grid/CellPainting.h"
#include "grid/ZirOvararIzaz.h"
#include "gridbase/CellPainting.h"
#include "gridbase/FileHelpers.h"
#include "gridbase/MarkupRenderer.h"
#include "gridbase/RarEvad.h"
#include "rtl/Convert.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <cmath>

using namespace ZirOvararIzaz;

namespace {

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Integer RoundPixels(double Value) {
    return Integer(std::nearbyint(Value));
}

// These kinds follow the cell's alignment in DrawCellObject, which can override the graphic's own
// placement. ctRadio is left out because that group is drawn over the whole rectangle.
bool IsCheckKind(TCellType T) {
    return T == ctCheckBox || T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox ||
           T == ctRadioButton || T == ctTriStateCheckBox;
}

// For these kinds the horizontal placement reserves no room for text beside the box.
bool IsDataCheckKind(TCellType T) {
    return T == ctDataCheckBox || T == ctVirtCheckBox || T == ctRowCheckBox;
}

} // namespace

// Aligns the bounding box of turned text in R, then returns the corner of that box where the text
// output must start. A and B are the horizontal extents of the text's height and width after
// turning; S1 and C2 are the vertical extents of its width and height.
TPoint PositionRotatedText(const TRect& R, TAlignment HA, TVAlignment VA, Integer A, Integer B, Integer S1,
                           Integer C2, Integer Angle) {
    // The remainder keeps the sign of the dividend, so 360 is added before the second one: -90
    // becomes 270.
    Angle = ((Angle % 360) + 360) % 360;
    const Integer BoxW = A + B, BoxH = S1 + C2;
    Integer X = R.Left;
    if (HA == taRightJustify)
        X = R.Right - BoxW;
    else if (HA == taCenter)
        X = R.Left + (R.Width() - BoxW) / 2;
    Integer Y = R.Top;
    if (VA == vtaBottom)
        Y = R.Bottom - BoxH;
    else if (VA == vtaCenter)
        Y = R.Top + (R.Height() - BoxH) / 2;
    // The start corner moves round the box with each quadrant. Text 40 wide and 10 high gives a
    // box 10 by 40 at 90 degrees, and it starts 40 down, reading upwards. At 180 it starts at the
    // bottom right corner (40, 10), and at 270 at the top right (10, 0), reading downwards.
    if (Angle <= 90)
        Y += S1;
    else if (Angle <= 180)
        X += B, Y += S1 + C2;
    else if (Angle <= 270)
        X += A + B, Y += C2;
    else
        X += A;
    return TPoint(X, Y);
}

TPoint TZirOvararIzaz::PlaceRotatedText(TRect R, TSize& Size, TVAlignment VA, TAlignment HA, const String& Text,
                                        Integer Angle) {
    // The extra letter adds some slack to the measured width. Size goes back to the caller, and
    // DrawRotatedObject uses its height as the distance between lines.
    Size = Canvas()->TextExtent(Text + u"w");
    winapi::InflateRect(R, -2, -2);
    const double Rad = Angle * M_PI / 180.0;
    const double S = std::sin(Rad), C = std::cos(Rad);
    // The products are cut to whole pixels before the sign is dropped, so tiny sine or cosine
    // residues at right angles become 0. The argument order must match A, B, S1, C2.
    return PositionRotatedText(R, HA, VA, std::abs(Integer(S * Size.cy)), std::abs(Integer(C * Size.cx)),
                               std::abs(Integer(S * Size.cx)), std::abs(Integer(C * Size.cy)), Angle);
}

// Works in three stages: place the object rectangle O inside R, draw according to the kind, then
// add the comment mark. Kinds that fill the cell or do their own layout get R instead of O.
void TZirOvararIzaz::DrawCellObject(TRect R, TCellGraphic* Graphic, TVAlignment VA, const TCellObjectContext& Ctx) {
    if (!Graphic) return;
    // A canvas in the context takes precedence over the grid's own, so the same code can paint
    // elsewhere.
    TCanvas* Cv = Ctx.Canvas ? Ctx.Canvas : Canvas();
    // The object stays inside its cell, however narrow: stars, pictures,
    // labels and the comment mark are cut at the cell's edges as its text is,
    // and a cell whose grid lines leave it no room shows none of them. A
    // node's glyph and tree lines belong to the rows' outline and are drawn
    // whole.
    TCanvasClip Clip(Cv);
    if (Graphic->CellType() != ctNode) Clip.Select(CellMarkRoom(Ctx.CellRect));
    const TCellType Kind = Graphic->CellType();
    // The cell's data (its text, value, images, edit permission) is read by
    // its real column; only the pointer's hover cell names the displayed one.
    const Integer ACol = Ctx.RealCol, ARow = Ctx.Row;
    const Integer W = Ctx.ObjectWidth, H = Ctx.ObjectHeight;
    const TRect CellR = R;

    // The rectangle grows by one pixel on each side less the offset: an offset of 0 widens it by
    // 1, 1 leaves it alone, and 3 pulls each side in by 2. The excluded kinds work from the
    // untouched rectangle.
    if (Kind != ctNode && Kind != ctProgress && Kind != ctRangeIndicator && Kind != ctXPProgress) {
        const TPoint Off = XYOffset();
        R.Left -= 1 - Off.X;
        R.Right += 1 - Off.X;
        R.Top -= 1 - Off.Y;
        R.Bottom += 1 - Off.Y;
    }

    // ---- Placement ----
    const Integer T = Ctx.TextWidth > 0 ? Ctx.TextWidth + 2 : 0;
    const Integer Wr = R.Width(), Hr = R.Height();
    TRect O = R;
    // With KeepRight, an object starting left of the cell has its left edge moved in while its
    // right edge stays, so O becomes narrower than W. With R.Left 100, X 90 and W 30, O runs from
    // 101 to 120.
    auto StartAt = [&](Integer X, bool KeepRight) {
        if (KeepRight && X < R.Left) {
            O.Left = R.Left + 1;
            O.Right = X + W;
        } else {
            O.Left = X;
            O.Right = X + W;
        }
    };
    // T is the text width plus a gap of 2, or 0 without text. In a cell from 0 to 100 with T 32
    // and W 16, centred text puts an object before it at (100 - 48) / 2 = 26 and one after it at
    // 32 + 52 / 2 = 58.
    switch (Graphic->CellHAlign()) {
    case haLeft: StartAt(R.Left + 1, false); break;
    case haRight: StartAt(R.Right - 1 - W, false); break;
    // An object as wide as the cell or wider starts at the left edge, so its beginning stays
    // visible.
    case haCenter: StartAt(W < Wr ? R.Left + (Wr - W) / 2 : R.Left + 1, false); break;
    case haBeforeText:
        if (Ctx.HAlign == taRightJustify)
            StartAt(R.Right - T - W, true);
        else if (Ctx.HAlign == taCenter)
            StartAt(R.Left + (Wr - (T + W)) / 2, true);
        else
            StartAt(R.Left + 1, false);
        break;
    case haAfterText:
        if (Ctx.HAlign == taRightJustify)
            StartAt(R.Right - 1 - W, false);
        else if (Ctx.HAlign == taCenter)
            StartAt(R.Left + T + (Wr - T - W) / 2, true);
        else
            StartAt(R.Left + T, false);
        break;
    // O keeps the full width of R here; the vertical choice below is made separately.
    case haFull: break;
    }

    TCellVAlign CVA = Graphic->CellVAlign();
    // A vertical alignment that differs from the grid's default was set for this cell, and for
    // check kinds it wins over the graphic's own setting.
    if (IsCheckKind(Kind) && VA != VAlignment())
        CVA = VA == vtaTop ? vaTop : VA == vtaCenter ? vaCenter : vaBottom;
    auto TopAt = [&](Integer Y) { O.Top = Y, O.Bottom = Y + H; };
    switch (CVA) {
    case vaBottom: TopAt(R.Bottom - 1 - H); break;
    case vaCenter: TopAt(H < Hr ? R.Top + (Hr - H) / 2 : R.Top + 1); break;
    case vaTop:
    case vaAboveText: TopAt(R.Top + 1); break;
    // Sits flush with the bottom edge, whereas vaBottom leaves one pixel free.
    case vaUnderText: TopAt(R.Bottom - H); break;
    case vaFull: O.Top = R.Top, O.Bottom = R.Bottom; break;
    }

    // Once alignment can vary by cell or column, check kinds drop the horizontal position worked
    // out above and follow the cell's alignment. The vertical position is kept.
    if (IsCheckKind(Kind) && (OnGetAlignment || HasColumnAlignment())) {
        Integer X = O.Left;
        if (Ctx.HAlign == taLeftJustify) {
            X = R.Left + 1;
        } else if (Ctx.HAlign == taRightJustify) {
            // In a cell from 0 to 100 with W 16 and T 32, a data check box starts at 100 - 1 - 16
            // = 83, while an ordinary one leaves room for its text and starts at 51.
            const Integer E = IsDataCheckKind(Kind) ? R.Right : R.Right - T;
            X = E - 1 - W;
            if (X < R.Left) X = R.Left + 1;
        } else {
            // Without text to respect, the box itself is centred, at 42 in the same example.
            // Otherwise the text is centred and the box ends where it begins: 68 / 2 - 16 = 18.
            if (IsDataCheckKind(Kind) || T < 1)
                X = R.Left + std::max(0, R.Right - W - R.Left) / 2;
            else
                X = R.Left + std::max(0, R.Right - T - R.Left) / 2 - W;
            // A box that would begin outside the cell is pulled back to its left edge.
            if (X < R.Left) X = R.Left + 1;
        }
        O.Left = X;
        O.Right = X + W;
    }

    // Asked only by the kinds that show an enabled or disabled state, so other kinds do not
    // trigger DoCanEdit. Permission starts as granted.
    auto CanEdit = [&] {
        bool Allowed = true;
        DoCanEdit(ACol, ARow, Allowed);
        return Allowed;
    };

    // ---- Drawing by kind ----
    switch (Kind) {
    case ctBitmap:
        if (TBitmap* B = Graphic->Bitmap()) {
            // This changes the graphic's own bitmap, so the setting outlasts this paint.
            B->SetTransparent(Graphic->CellTransparent());
            if (Graphic->CellTransparent()) B->SetTransparentMode(tmAuto);
            Cv->Draw(O.Left, O.Top, B);
        }
        break;
    case ctIcon:
        if (TIcon* I = Graphic->Icon()) Cv->Draw(O.Left, O.Top, I);
        break;
    case ctImageList:
        if (TCustomImageList* L = GetCellImageList(ACol, ARow)) L->Draw(Cv, O.Left, O.Top, Graphic->CellIndex(), true);
        break;
    case ctCheckBox:
    case ctRowCheckBox:
        DrawCheck(Cv, O, Graphic->CellBoolean(), CanEdit(), Graphic->CellAngle() > 0, ControlLook()->ControlStyle(),
                  false, cbUnchecked);
        break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // The state comes from the cell's text: it counts as checked only when it equals the
        // column's true value, and any other text shows as unchecked.
        DrawCheck(Cv, O, Cells(ACol, ARow) == DoGetCheckTrue(ACol, ARow), CanEdit(), false,
                  ControlLook()->ControlStyle(), false, cbUnchecked);
        break;
    case ctTriStateCheckBox:
        // The plain checked flag is unused for three states; the last two arguments carry the
        // state instead.
        DrawCheck(Cv, O, false, CanEdit(), Graphic->CellAngle() > 0, ControlLook()->ControlStyle(), true,
                  Graphic->CellCheckBoxState());
        break;
    case ctRadioButton: {
        O.Left += XYOffset().X;
        // The button is a square of RadioSize, whatever object width and height the context gave.
        const Integer Side = ControlLook()->RadioSize();
        O.Right = O.Left + Side;
        O.Bottom = O.Top + Side;
        // Drawn as a group of one item: index 0 selects it, and -2 matches no item. The edit
        // argument is inverted compared with DrawCheck, since this one asks for the disabled
        // state.
        DrawRadio(Cv, O, 1, Graphic->CellBoolean() ? 0 : -2, false, !CanEdit(), nullptr, false, ACol, ARow,
                  ControlLook()->ControlStyle(), 1, false);
        break;
    }
    case ctRadio: {
        TStrings* Items = Graphic->Items();
        TStrings* Strings = GetRadioStrings(ACol, ARow);
        // A list from GetRadioStrings decides the count; failing that the graphic's own items do,
        // and with neither the count is 0.
        const Integer Count = Strings ? Strings->Count() : (Items ? Items->Count() : 0);
        DrawRadio(Cv, R, Count, Graphic->CellIndex(), Graphic->CellBoolean(), !CanEdit(), Items,
                  Ctx.State.Contains(gdSelected), ACol, ARow, ControlLook()->ControlStyle(), 1, false);
        break;
    }
    case ctRotated: DrawRotatedObject(Cv, R, Graphic, Ctx); break;
    case ctDataImage: {
        const String Text = Cells(ACol, ARow);
        TCustomImageList* L = GetCellImageList(ACol, ARow);
        // An empty cell shows no image, and an index outside the list is skipped.
        if (!Text.empty() && L) {
            const Integer Index = Ints(ACol, ARow);
            if (Index >= 0 && Index < L->Count()) L->Draw(Cv, O.Left, O.Top, Index, true);
        }
        break;
    }
    case ctNode: DrawNodeObject(Cv, R, Graphic, Ctx); break;
    case ctImages:
        if (TCustomImageList* L = GetCellImageList(ACol, ARow))
            if (TIntList* List = Graphic->ImageIndexes()) {
                Integer X = O.Left, Y = O.Top;
                for (Integer i = 0; i < List->Count(); ++i) {
                    L->Draw(Cv, X, Y, List->Items(i), true);
                    // CellBoolean picks the direction: images follow each other in a row when it
                    // is set, otherwise in a column, without a gap.
                    if (Graphic->CellBoolean())
                        X += L->Width();
                    else
                        Y += L->Height();
                }
            }
        break;
    case ctPicture:
        if (TPicture* P = Graphic->Picture()) {
            // Without grid lines the picture starts further out, covering the strip a line would
            // have taken.
            if (!Options().Contains(goVertLine)) O.Left -= 1;
            if (!Options().Contains(goHorzLine)) O.Top -= 2;
            if (TGraphic* G = P->Graphic()) {
                // A non-zero CellAngle means stretch to O here; it is not a rotation. Otherwise
                // the picture keeps its own size.
                if (Graphic->CellAngle() != 0)
                    Cv->StretchDraw(O, G);
                else
                    Cv->Draw(O.Left, O.Top, G);
            }
        }
        break;
    case ctFilePicture:
        // CellBitmap can hold objects of different classes, so the cast decides whether there is
        // anything to draw.
        if (auto* FP = dynamic_cast<TFilePicture*>(Graphic->CellBitmap())) FP->DrawPicture(Cv, O);
        break;
    case ctProgress: DrawProgressObject(Cv, R, Graphic, Ctx); break;
    case ctButton:
    case ctBitButton:
    case ctExpand:
    case ctVirtButton: DrawButtonObject(Cv, R, O, Graphic, Ctx); break;
    case ctProgressPie:
        // The pie has a fixed size of 20 by 20 and reuses general fields: its colour is in
        // CellErrFrom and its value in CellAngle.
        DrawProgressPie(Cv, TRect(O.Left, O.Top, O.Left + 20, O.Top + 20), TColor(Graphic->CellErrFrom()),
                        Graphic->CellAngle(), false);
        break;
    case ctRangeIndicator: {
        TRect B = R;
        winapi::InflateRect(B, -ControlLook()->ProgressMarginX(), -ControlLook()->ProgressMarginY());
        // The range indicator keeps its negative colour in the bitmap colour
        // and its positive one in the icon colour.
        DrawCenteredBar(Cv, B, Ints(ACol, ARow), Graphic->CellIndex(), Graphic->CellBoolean(),
                        Graphic->CellBitmapColor(), Graphic->CellIconColor());
        break;
    }
    case ctXPProgress: {
        TRect B = R;
        winapi::InflateRect(B, -ControlLook()->ProgressMarginX(), -ControlLook()->ProgressMarginY());
        B.Right -= 1;
        B.Bottom -= 1;
        TGridProgressAppearance* PA = ProgressAppearance();
        TProgressLevelAppearance A;
        A.Level0Color = PA->Level0Color(), A.Level0ColorTo = PA->Level0ColorTo();
        A.Level1Color = PA->Level1Color(), A.Level1ColorTo = PA->Level1ColorTo();
        A.Level2Color = PA->Level2Color(), A.Level2ColorTo = PA->Level2ColorTo();
        A.Level3Color = PA->Level3Color(), A.Level3ColorTo = PA->Level3ColorTo();
        A.Level1Perc = PA->Level1Perc(), A.Level2Perc = PA->Level2Perc();
        A.BorderColor = PA->BorderColor(), A.ShowBorder = PA->ShowBorder();
        A.Stacked = PA->Stacked(), A.ShowPercentage = PA->ShowPercentage();
        A.Font = Font();
        A.TextColor = PA->CompleteFontColor();
        A.CompletionSmooth = PA->CompletionSmooth();
        A.ShowGradient = PA->ShowGradient();
        A.Steps = PA->Steps();
        // With no colour set for the unfinished part, the bar takes the canvas brush's current
        // colour as its background.
        A.BackgroundColor = PA->UnCompleteColor() == clNone ? Cv->Brush()->Color() : PA->UnCompleteColor();
        A.Vertical = false;
        // CellErrFrom holds the start of the range and CellErrLen its end, not a length. From 20
        // to 220, a cell value of 70 gives 50 / 200 * 100 = 25 percent.
        const Integer Range = Graphic->CellErrLen() - Graphic->CellErrFrom();
        // An empty range shows an empty bar rather than dividing by zero.
        const Integer Percent =
            Range == 0 ? 0 : RoundPixels(std::abs(double(Ints(ACol, ARow) - Graphic->CellErrFrom())) / Range * 100);
        DrawProgressLevels(Cv, B, Percent, A);
        break;
    }
    case ctInterface:
        if (auto* Cell = dynamic_cast<IInterfacedCell*>(Graphic->CellBitmap()))
            Cell->Draw(Cv, TRect(R.Left - 1, R.Top - 1, R.Right, R.Bottom), Ctx.RealCol, ARow,
                       Ctx.State.Contains(gdSelected), false);
        break;
    case ctShape:
        // The shape is in the low byte of CellAngle, so the higher bits are masked off before the
        // conversion. The two colours come from CellIndex and CellBitmapColor.
        DrawCellShape(Cv, O.Left, O.Top, O.Width() - 1, O.Height() - 1, TCellShape(Graphic->CellAngle() & 0xFF),
                      TColor(Graphic->CellIndex()), Graphic->CellBitmapColor());
        break;
    case ctRating: {
        // The value is cut down to a half step: 3.7 becomes 3.5.
        const double V = std::trunc(Floats(ACol, ARow) * 2) / 2;
        Integer X = O.Left;
        // CellAngle is the number of stars; each is 16 wide and starts 18 after the previous one.
        for (Integer i = 1; i <= Graphic->CellAngle(); ++i, X += 18) {
            if (V >= i) {
                DrawCellShape(Cv, X, O.Top, 16, 16, csStar, TColor(Graphic->CellIndex()), TColor(Graphic->CellIndex()));
            } else {
                // The empty star goes first because a half star may be laid over it. With 3.5,
                // stars 1 to 3 are full, the fourth gets the half, and the fifth stays empty.
                DrawCellShape(Cv, X, O.Top, 16, 16, csStar, Graphic->CellBitmapColor(), Graphic->CellBitmapColor());
                if (V > i - 1)
                    DrawCellShape(Cv, X, O.Top, 16, 16, csHalfStar, TColor(Graphic->CellIndex()),
                                  TColor(Graphic->CellIndex()));
            }
        }
        break;
    }
    case ctDataPicture:
        // The cell's text is the name looked up in the container; an unknown name draws nothing.
        if (TPictureContainer* PC = PictureContainer())
            if (THTMLPicture* P = PC->FindPicture(Cells(ACol, ARow))) Cv->Draw(O.Left, O.Top, P);
        break;
    default: break;
    }

    // ---- Comment mark ----
    if (!Graphic->CellComment().empty() || (Kind == ctPicture && !Graphic->CellText().empty())) {
        // The look's colour is the default. The graphic's own colour replaces it only when there
        // is comment text and neither CellIndex nor CommentColor is clNone.
        TColor Mark = ControlLook()->CommentColor();
        if (Graphic->CellIndex() != Integer(clNone) && !Graphic->CellComment().empty() &&
            Graphic->CommentColor() != clNone)
            Mark = Graphic->CommentColor();
        // A resulting colour of clNone turns the mark off.
        if (Mark != clNone) {
            const TPoint Off = XYOffset();
            Cv->Pen()->SetColor(Mark);
            Cv->Pen()->SetStyle(psSolid);
            Cv->Brush()->SetColor(Mark);
            Cv->Brush()->SetStyle(bsSolid);
            // A right-angled triangle with legs of 5 pixels. With no offset, R.Right 100 and R.Top
            // 0, its corners are (92, 1), (97, 1) and (97, 6).
            Cv->Polygon({TPoint(R.Right + Off.X - 8, R.Top - Off.Y + 1), TPoint(R.Right + Off.X - 3, R.Top - Off.Y + 1),
                         TPoint(R.Right + Off.X - 3, R.Top - Off.Y + 6)});
            // The brush goes back to the grid's colour, not to the one it had before; the pen
            // stays as set for the mark.
            Cv->Brush()->SetColor(Color());
        }
    }
    (void)CellR;
}

// Positions the text through PlaceRotatedText, then turns the canvas font for the output. Several
// lines are supported only at 90 and -90 degrees, where they stand side by side as columns; at
// other angles the text is drawn in one call.
void TZirOvararIzaz::DrawRotatedObject(TCanvas* Cv, TRect R, TCellGraphic* Graphic, const TCellObjectContext& Ctx) {
    const Integer Angle = Graphic->CellAngle();
    const String Text = GetFormattedCell(Ctx.RealCol, Ctx.Row);
    const bool Multi = std::abs(Angle) == 90 && CountTextLines(Text, Multilinecells() || WordWrap()) > 1;
    // Measuring the widest line makes the box long enough for all of them.
    const String Measured = Multi ? WidestTextLine(*Cv, Text) : Text;
    TSize Size;
    TPoint Start = PlaceRotatedText(R, Size, Ctx.VAlign, Ctx.HAlign, Measured, Angle);
    const Integer Step = Size.cy;
    Integer Lines = 1;
    if (Multi) {
        Lines = CountTextLines(Text, true);
        const Integer Total = Lines * Step;
        // The start was worked out for a single line, so the block moves left by half of what the
        // other lines add. Three lines of 14 make 42, a shift of 14. On the right, the whole block
        // is set back from the edge.
        if (Ctx.HAlign == taCenter)
            Start.X -= (Total - Step) / 2;
        else if (Ctx.HAlign == taRightJustify)
            Start.X = R.Right - Total;
    }
    const Integer OldOrientation = Cv->Font()->Orientation();
    // Font orientation is in tenths of a degree, so 90 becomes 900. The old value must be restored
    // after drawing, or later text on this canvas would be turned too.
    Cv->Font()->SetOrientation(Angle * 10);
    // Done after the placement, so this only narrows the clipping rectangle and does not move the
    // text.
    winapi::InflateRect(R, -1, -1);
    Cv->Brush()->SetStyle(bsClear);
    if (Multi) {
        String Rest = Text, Line;
        // TakeFirstLine removes each line from Rest, so the loop also stops early once nothing is
        // left.
        for (Integer i = 0; i < Lines && !Rest.empty(); ++i) {
            TakeFirstLine(Rest, true, Line);
            Cv->TextRect(R, Start.X + i * Step, Start.Y, Line);
        }
    } else {
        Cv->TextRect(R, Start.X, Start.Y, Text);
    }
    Cv->Font()->SetOrientation(OldOrientation);
    // The 1s undo the inset made above, so the indicator is placed 10 left of the cell's right
    // edge and 8 below its top.
    if (SortIndicatorPlace(Ctx.Col, Ctx.RealCol, Ctx.Row).Drawn)
        DrawSortIndicator(Cv, Ctx.RealCol, R.Right + 1 - 10, R.Top - 1 + 8);
}

// Draws the tree lines first and the glyph over them. Both positions come from the row's indent,
// measured from the original left edge.
void TZirOvararIzaz::DrawNodeObject(TCanvas* Cv, TRect R, TCellGraphic* Graphic, const TCellObjectContext& Ctx) {
    TCellNode* CN = CellNode();
    const Integer ARow = Ctx.Row;
    const Integer NI = CN->NodeIndent();
    const Integer Left0 = R.Left;
    R.Left = Left0 + GetNodeIndent(ARow) - NI;
    if (CN->ShowTree() && ARow >= FixedRows()) {
        Cv->Pen()->SetColor(CN->TreeColor());
        Cv->Pen()->SetWidth(1);
        Cv->Pen()->SetStyle(psSolid);
        const Integer X = R.Left + NI / 2 + 2, Mid = R.Top + (R.Bottom - R.Top) / 2;
        const bool Contracted = Graphic->CellBoolean();
        // The lower half of the line is drawn only if the next row belongs to the tree. A
        // contracted node followed by a shallower row has nothing below to connect to.
        if (ARow + 1 < RowCount() && GetNodeIndent(ARow + 1) > 0 &&
            !(Contracted && GetNodeIndent(ARow + 1) < GetNodeIndent(ARow))) {
            Cv->MoveTo(X, Mid);
            Cv->LineTo(X, R.Bottom);
        }
        // The upper half joins this row to the one above when that row is at least as deep.
        if (ARow > 0 && GetNodeIndent(ARow - 1) >= GetNodeIndent(ARow)) {
            Cv->MoveTo(X, R.Top);
            Cv->LineTo(X, Mid);
        }
    }
    R.Left = Left0 + GetNodeIndent(ARow) - NI / 2 - 4;
    const bool Contracted = Graphic->CellBoolean();
    // The colour blended behind the transparent glyphs: the brush's colour, or the grid's or fixed
    // colour if there is none. A visible selection overrides both.
    TColor Back = Cv->Brush()->Color();
    if (Back == clNone) Back = FixedCols() == 0 ? Color() : FixedColor();
    if (IsSelectionVisible() && Ctx.State.Contains(gdSelected)) Back = SelectionColor();
    const Integer Hh = R.Height();
    ZirOvararIzaz::TNodeType Type = CN->NodeType();
    // This type does not return: BF_ADJUST shrinks the rectangle to the inside of the raised edge,
    // and the box below is then centred in it.
    if (Type == cn3D) {
        Cv->Brush()->SetColor(CN->Color());
        Cv->Brush()->SetStyle(bsSolid);
        Cv->FillRect(R);
        TRect E = R;
        winapi::DrawEdge(Cv->Handle(), E, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        R = E;
    } else if (Type == cnLeaf) {
        R.Top += (Hh - 12) / 2;
        DrawResourceBitmapTransparent(Cv, Back, R, Contracted ? u"ZOILEAFCLOSE" : u"ZOILEAFOPEN", GetDPIScale());
        return;
    } else if (Type == cnXP) {
        // The shift shrinks as the scale grows: 4 pixels at scale 1, 2 at 1.5 and 0 at 2.
        R.Left += 4 - RoundPixels((GetDPIScale() - 1) * 4);
        R.Top += (Hh - 10) / 2;
        DrawResourceBitmapTransparent(Cv, Back, R, Contracted ? u"XPNODEC" : u"XPNODEO", GetDPIScale());
        return;
    } else if (Type == cnGlyph && !CN->ExpandGlyph()->Empty() && !CN->ContractGlyph()->Empty()) {
        TBitmap* G = Contracted ? CN->ContractGlyph() : CN->ExpandGlyph();
        // Both states are centred by the contract glyph's height, so the top edge does not jump
        // when the node is toggled. If either glyph is empty, this branch is skipped and the box
        // is drawn instead.
        const TRect At(R.Left, R.Top + (Hh - CN->ContractGlyph()->Height()) / 2, R.Right, R.Bottom);
        DrawBitmapScaledTransparent(Cv, G, Back, At, 1);
        return;
    }
    // The box.
    Cv->Brush()->SetColor(CN->Color());
    Cv->Brush()->SetStyle(bsSolid);
    // A row lower than 8 pixels puts the box at its top instead of above it.
    const Integer BL = R.Left + 4, BT = R.Top + std::max(0, R.Height() - 8) / 2;
    TRect Box(BL, BT, BL + 8, BT + 8);
    if (Type == cnFlat) {
        Cv->Pen()->SetColor(CN->NodeColor());
        // Rectangle and LineTo leave out their end pixel, hence the extra 1. The box is 9 pixels
        // wide, and its strokes cross at the middle one, offset 4.
        Cv->Rectangle(Box.Left, Box.Top, Box.Right + 1, Box.Bottom + 1);
        Cv->MoveTo(BL + 2, BT + 4);
        Cv->LineTo(BL + 7, BT + 4);
        // The vertical stroke turns the minus into a plus.
        if (Contracted) {
            Cv->MoveTo(BL + 4, BT + 2);
            Cv->LineTo(BL + 4, BT + 7);
        }
    } else {
        winapi::DrawEdge(Cv->Handle(), Box, Contracted ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_SOFT);
    }
}

void TZirOvararIzaz::DrawProgressObject(TCanvas* Cv, TRect R, TCellGraphic* Graphic, const TCellObjectContext& Ctx) {
    // No platform themes: always the drawn bar.
    const Integer PH = ControlLook()->ProgressHeight();
    // A set height fixes the bar at the top of the cell, scaled by DPI: 16 at scale 1.5 gives 24.
    // Otherwise the bar fills the cell less a margin of 2.
    if (PH >= 1)
        R = TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Top + 2 + RoundPixels(PH * GetDPIScale()));
    else
        winapi::InflateRect(R, -2, -2);
    TColor FG = Graphic->CellBitmapColor(), BK = Graphic->CellIconColor();
    // With CellBoolean set, the text colours are taken from CellIndex and CellAngle. Otherwise
    // each is the inverse of the colour behind it: 0x0000FF gives 0xFFFF00.
    TColor FGText = Graphic->CellBoolean() ? TColor(Graphic->CellIndex()) : TColor(0xFFFFFF ^ ColorToRGB(FG));
    TColor BKText = Graphic->CellBoolean() ? TColor(Graphic->CellAngle()) : TColor(0xFFFFFF ^ ColorToRGB(BK));
    // Must come after the defaults and before the drawing, so that any colour changed here takes
    // effect.
    DoGetProgressColor(Ctx.RealCol, Ctx.Row, FG, BK, FGText, BKText);
    DrawProgressBar(Cv, R, FG, FGText, BK, BKText, Floats(Ctx.RealCol, Ctx.Row),
                    ControlLook()->ProgressMarginX(), ControlLook()->ProgressMarginY(),
                    Graphic->CellErrFrom(), Graphic->CellErrLen(), Graphic->CellValue(), Graphic->CellText(),
                    ControlLook()->ProgressBorderColor(), false);
}

void TZirOvararIzaz::DrawButtonObject(TCanvas* Cv, TRect R, TRect O, TCellGraphic* Graphic,
                                      const TCellObjectContext& Ctx) {
    const TCellType Kind = Graphic->CellType();
    // An expand button ignores the general placement and takes a 13 pixel square in the top right
    // corner.
    if (Kind == ctExpand) O = TRect(R.Right - 13, R.Top, R.Right, R.Top + 13);
    const Integer Dx = (O.Left - Ctx.CellRect.Left) & 0xFFFF, Dy = (O.Top - Ctx.CellRect.Top) & 0xFFFF;
    // Painting records where the button sits in its cell by packing both offsets into CellValue:
    // Dx 5 and Dy 3 give 3 * 65536 + 5 = 196613. Each offset is masked to 16 bits so that neither
    // spills into the other.
    Graphic->SetCellValue(double(Dy) * 65536 + Dx);

    bool Enabled = true;
    // When the disabled look is switched off, permission is not asked and the button is drawn as
    // enabled.
    if (!ControlLook()->NoDisabledButtonLook()) DoCanEdit(Ctx.RealCol, Ctx.Row, Enabled);
    Integer Style = ControlLook()->FlatButton() ? cbsFlat : cbsClassic;
    if (Flat() && ColorTones().Background.BrushColor != clNone) Style = cbsCustom;
    Integer State = cbNormal;
    // Pressed wins over hot, and the disabled state set afterwards wins over both, except for
    // expand buttons.
    if (Graphic->CellBoolean())
        State = cbPressed;
    else if (HoverButtonCell() == TPoint(Ctx.Col, Ctx.Row))
        State = cbHot; // the button under the pointer
    if (!Enabled && Kind != ctExpand) State = cbDisabled;

    const TColor OldBk = Cv->Brush()->Color();
    DrawPushButton(Cv, Handle(), O, Style, State, ColorTones(), ControlLook()->ButtonPrefix(), String());
    // Done after the frame is drawn, so only the bitmap and caption move with the press.
    if (State == cbPressed) winapi::OffsetRect(O, 1, 1);

    const String Caption = Graphic->CellText();
    if (Kind == ctBitButton) {
        if (TBitmap* B = Graphic->Bitmap(); B && !B->Empty()) {
            B->SetTransparent(true);
            const Integer D = O.Width() - B->Width();
            Integer Top = (O.Height() - B->Height()) / 2;
            // A bitmap with no room to be centred vertically starts 3 pixels down instead.
            if (Top < 1) Top = 3;
            // With a caption, or no spare width, the bitmap goes to the left and O shrinks, so the
            // caption is centred in what remains. Alone, it is centred.
            if (D < 1 || !Caption.empty()) {
                Cv->Draw(O.Left + 3, O.Top + Top, B);
                O.Left += B->Width() + 4;
            } else {
                Cv->Draw(O.Left + D / 2, O.Top + Top, B);
            }
        }
    }

    if (Kind == ctExpand) {
        Cv->Pen()->SetColor(clBlack);
        Cv->Pen()->SetWidth(1);
        Cv->Pen()->SetStyle(psSolid);
        const Integer Rt = R.Right, Tp = R.Top;
        // CellVar 0 draws an arrowhead pointing up, any other value one pointing down.
        if (Graphic->CellVar() == 0) {
            Cv->MoveTo(Rt - 10, Tp + 8);
            Cv->LineTo(Rt - 7, Tp + 5);
            Cv->LineTo(Rt - 3, Tp + 9);
        } else {
            Cv->MoveTo(Rt - 10, Tp + 5);
            Cv->LineTo(Rt - 7, Tp + 8);
            Cv->LineTo(Rt - 3, Tp + 4);
        }
    } else if (!Caption.empty()) {
        // A carriage return selects a wrapped caption. DT_VCENTER works only together with
        // DT_SINGLELINE, so a wrapped caption starts at the top.
        Cardinal Flags = Caption.find(u'\r') != String::npos ? DT_WORDBREAK : DT_SINGLELINE;
        O.Left += 1;
        Cv->Brush()->SetStyle(bsClear);
        if (Style == cbsCustom) {
            // Indexed by State, so the order must match the numeric values of the normal, hot,
            // pressed and disabled constants.
            const TColorTone* Tones[4] = {&ColorTones().Background, &ColorTones().Hover, &ColorTones().Selected,
                                          &ColorTones().Disabled};
            Cv->Font()->SetColor(Tones[State]->TextColor);
        }
        // Without prefix handling, an ampersand is shown as a character instead of underlining the
        // next letter.
        if (!ControlLook()->ButtonPrefix()) Flags |= DT_NOPREFIX;
        // The upper-case copy serves only to find tags in either case; the original caption is
        // what gets drawn.
        const String Upper = UpperCase(Caption);
        if (Upper.find(u"</") != String::npos || Upper.find(u"<I") != String::npos) {
            // A caption with markup is drawn as markup.
            TMarkupDrawParams P;
            P.Canvas = Cv;
            P.Text = Caption;
            P.Rect = O;
            P.ShadowColor = 0x808080;
            P.AnchorColor = URLColor();
            P.Images = GetCellImageList(Ctx.RealCol, Ctx.Row);
            P.ControlScale = DPIScale();
            TMarkupDrawResult Result;
            DrawMarkupOnCanvas(P, Result);
        } else {
            winapi::DrawText(Cv->Handle(), Caption, O, Flags | DT_END_ELLIPSIS | DT_VCENTER | DT_CENTER);
        }
    }
    // Only the brush colour is restored here; its style and the font colour stay as the caption
    // left them.
    Cv->Brush()->SetColor(OldBk);
}
