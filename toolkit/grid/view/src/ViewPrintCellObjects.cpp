// A cell's object on paper. The page is in the metric mapping (0.1 mm, y
// growing upward); a box is kept as distances below the page top. Pictures,
// images and buttons are drawn on a bitmap of their own size and stretched
// into the box; bars, pies, shapes and radio groups are drawn by the screen
// painters in device pixels over the box; a tree node is drawn in page units.

#include "grid/ZirOvararIzaz.h"
#include "gridbase/CellPainting.h"
#include "gridbase/FileHelpers.h"
#include "graphics/DeviceContext.h"
#include "graphics/GdiControls.h"
#include "graphics/Graphic.h"
#include "graphics/ImageList.h"
#include "os/FileUtils.h"

#include "ViewPrintRounding.h"

#include <algorithm>

using view_print::RoundEven;

namespace {

// A page box as a rectangle of the surface: the metric mapping's y grows
// upward, so the box's top edge has the larger y.
TRect SurfaceFill(const TRect& Box) {
    // A box from 100 to 300 below the page top comes out with y running from -100 to -300.
    return TRect(Box.Left, -Box.Top, Box.Right, -Box.Bottom);
}

// A page box in device pixels of the canvas.
TRect DeviceBox(TCanvas* Cv, const TRect& Box) {
    // LPtoDP converts by the mapping in force, so the canvas must still be in the metric mapping
    // when this is called.
    TPoint Pts[2] = {TPoint(Box.Left, -Box.Top), TPoint(Box.Right, -Box.Bottom)};
    winapi::LPtoDP(Cv->Handle(), Pts, 2);
    // Flipping the y axis can swap the corners, so they are sorted and the painters get Left <=
    // Right and Top <= Bottom.
    return TRect(std::min(Pts[0].X, Pts[1].X), std::min(Pts[0].Y, Pts[1].Y), std::max(Pts[0].X, Pts[1].X),
                 std::max(Pts[0].Y, Pts[1].Y));
}

// Runs Draw with the canvas in device pixels over the page box, the font at
// the print scale's points; the mapping and the font come back after.
template <class TDraw> void InDevicePixels(TCanvas* Cv, const TRect& Box, Double FontScale, TDraw Draw) {
    // Taken before the switch to MM_TEXT; after it the page units would be read as pixels.
    const TRect Device = DeviceBox(Cv, Box);
    TFont Saved;
    Saved.Assign(Cv->Font());
    const Integer Mode = winapi::SetMapMode(Cv->Handle(), MM_TEXT);
    // The size is cut to whole points and kept at 1 or more: 10 points at a scale of 0.85 give 8,
    // while 2 points at 0.3 would give 0 and become 1.
    Cv->Font()->SetSize(std::max(1, Integer(Saved.Size() * FontScale)));
    Draw(Device);
    winapi::SetMapMode(Cv->Handle(), Mode);
    Cv->Font()->Assign(&Saved);
}

} // namespace

// Paint gets a canvas with its origin at the top left and one unit per pixel, so it need not know
// the page mapping. Width and Height are the bitmap's pixels, Box is in page units; the stretch
// fills the box whatever the two proportions are.
void TZirOvararIzaz::PrintThroughBitmap(const TRect& Box, Integer Width, Integer Height, TColor Background,
                                        const std::function<void(TCanvas*)>& Paint) {
    if (Width <= 0 || Height <= 0 || Box.Width() <= 0 || Box.Height() <= 0) return;
    TBitmap* B = Create<TBitmap>();
    B->SetPixelFormat(pf24bit);
    B->SetSize(Width, Height);
    // clNone is no colour to fill with, so white takes its place. The 24-bit bitmap keeps no
    // alpha: what Paint leaves untouched shows this fill on paper.
    B->Canvas()->Brush()->SetColor(Background == clNone ? clWhite : Background);
    B->Canvas()->Brush()->SetStyle(bsSolid);
    B->Canvas()->FillRect(TRect(0, 0, Width, Height));
    Paint(B->Canvas());
    StretchBitmapToCanvas(FPrintEngine.Canvas, TRect(Box.Left, -Box.Top, Box.Right, -Box.Bottom), B);
    Free(B);
}

// O is the object's box and CellBox the cell's, which only the progress bar uses. Both hold
// distances below the page top, so each case negates y itself or goes through a helper that does.
void TZirOvararIzaz::PrintCellObject(const TRect& CellBox, TRect O, TCellGraphic* G, Integer RealCol, Integer ARow,
                                     TColor BrushColor, TColor GradientTo) {
    TPrintEngine& E = FPrintEngine;
    TCanvas* Cv = E.Canvas;
    const Double FontScale = E.Scale;
    TCustomImageList* Images = GetCellImageList(RealCol, ARow);
    auto PrintImage = [&](const TRect& Into, Integer Index) {
        // Indexes come from cell contents and index lists, so one outside the list, or a cell
        // without a list, prints nothing.
        if (!Images || Index < 0 || Index >= Images->Count()) return;
        PrintThroughBitmap(Into, Images->Width(), Images->Height(), Color(),
                           [&](TCanvas* C) { Images->Draw(C, 0, 0, Index, true); });
    };

    switch (G->CellType()) {
    case ctBitmap:
        if (TBitmap* B = G->Bitmap()) StretchBitmapToCanvas(Cv, TRect(O.Left, -O.Top, O.Right, -O.Bottom), B);
        break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctRadioButton: {
        bool Checked = false;
        if (G->CellType() == ctRadioButton)
            Checked = IsRadioButtonChecked(RealCol, ARow);
        else
            GetCheckBoxState(RealCol, ARow, Checked);
        Cardinal Kind = G->CellType() == ctRadioButton ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
        if (Checked) Kind |= DFCS_CHECKED;
        if (ControlLook()->ControlStyle() == ZirOvararIzaz::csFlat) Kind |= DFCS_FLAT;
        TRect R = O;
        // The offset is in grid pixels and PxScale turns it into page units: 4 pixels at 96 PPI
        // are 10.58, so 11. It is added before y is negated, so a positive offset moves the mark
        // down.
        winapi::OffsetRect(R, 0, RoundEven(XYOffset().Y * E.PxScale));
        TRect S(R.Left, -R.Top, R.Right, -R.Bottom);
        winapi::DrawFrameControl(Cv->Handle(), S, DFC_BUTTON, Kind);
        break;
    }
    case ctIcon:
        // The icon keeps its transparency over the cell's colour.
        if (TIcon* I = G->Icon(); I && I->Width() > 0)
            PrintThroughBitmap(O, I->Width(), I->Height(), BrushColor, [&](TCanvas* C) { C->Draw(0, 0, I); });
        break;
    case ctImageList: PrintImage(O, G->CellIndex()); break;
    case ctDataImage:
        // An empty cell has no index to read and prints no image.
        if (!Cells(RealCol, ARow).empty()) PrintImage(O, Ints(RealCol, ARow));
        break;
    case ctImages:
        if (TIntList* List = G->ImageIndexes(); List && Images) {
            // Each image keeps its screen size on paper and is not fitted into O: 16 pixels at 96
            // PPI become 42 units, so the third image starts 84 units after the first.
            const Integer W = RoundEven(Images->Width() * E.PxScale), H = RoundEven(Images->Height() * E.PxScale);
            TRect Into(O.Left, O.Top, O.Left + W, O.Top + H);
            for (Integer i = 0; i < List->Count(); ++i) {
                PrintImage(Into, List->Items(i));
                // CellBoolean sets the direction, side by side or one below the other. An index
                // that prints nothing still takes up its place.
                if (G->CellBoolean())
                    Into.Left += W, Into.Right += W;
                else
                    Into.Top += H, Into.Bottom += H;
            }
        }
        break;
    case ctNode: {
        // A 2 mm square centred in the box: a bar across, and one down for a
        // contracted node.
        const Integer Side = 20;
        // Only Left and Top of this rectangle are read. In a box 50 wide the square starts (50 -
        // 20) / 2 = 15 units in.
        const TRect Sq(O.Left + (O.Width() - Side) / 2, O.Top + (O.Height() - Side) / 2, 0, 0);
        const TRect Node(Sq.Left, Sq.Top, Sq.Left + Side, Sq.Top + Side);
        // The page canvas is shared with the rest of the page, whose frame pen is set once in
        // PrintPages, so brush and pen are put back after the node.
        TBrush KeepBrush;
        KeepBrush.Assign(Cv->Brush());
        TPen KeepPen;
        KeepPen.Assign(Cv->Pen());
        Cv->Brush()->SetStyle(bsSolid);
        Cv->Brush()->SetColor(CellNode()->NodeColor());
        Cv->FillRect(SurfaceFill(Node));
        Cv->Pen()->SetColor(clBlack);
        Cv->Pen()->SetStyle(psSolid);
        auto Line = [&](Integer X1, Integer Y1, Integer X2, Integer Y2) {
            Cv->MoveTo(X1, -Y1);
            Cv->LineTo(X2, -Y2);
        };
        Line(Node.Left, Node.Top, Node.Right, Node.Top);
        Line(Node.Right, Node.Top, Node.Right, Node.Bottom);
        Line(Node.Right, Node.Bottom, Node.Left, Node.Bottom);
        Line(Node.Left, Node.Bottom, Node.Left, Node.Top);
        const Integer MidX = Node.Left + Side / 2, MidY = Node.Top + Side / 2;
        // In the 20-unit square the bars run from 4 to 16 and cross at 10.
        Line(Node.Left + 4, MidY, Node.Right - 4, MidY);
        if (G->CellBoolean()) Line(MidX, Node.Top + 4, MidX, Node.Bottom - 4);
        Cv->Brush()->Assign(&KeepBrush);
        Cv->Pen()->Assign(&KeepPen);
        break;
    }
    case ctRadio: {
        TStrings* Items = G->Items();
        TStrings* Strings = GetRadioStrings(RealCol, ARow);
        // The strings of GetRadioStrings decide the count; the graphic's own items count only when
        // there are none, and with neither the count is 0.
        const Integer Count = Strings ? Strings->Count() : (Items ? Items->Count() : 0);
        InDevicePixels(Cv, O, FontScale, [&](const TRect& D) {
            DrawRadio(Cv, D, Count, G->CellIndex(), G->CellBoolean(), false, Items, false, RealCol, ARow,
                      ControlLook()->ControlStyle(), E.DevRatio * E.Scale, false);
        });
        break;
    }
    case ctPicture:
        if (TPicture* P = G->Picture(); P && P->Graphic() && P->Graphic()->Width() > 0) {
            TGraphic* Pic = P->Graphic();
            PrintThroughBitmap(O, Pic->Width(), Pic->Height(), BrushColor, [&](TCanvas* C) {
                // The gradient is painted into the bitmap before the picture, so transparent parts
                // of the picture show it and it is stretched along with it.
                if (GradientTo != clNone && BrushColor != clNone)
                    FillGradientRect(C, BrushColor, GradientTo, 128, TRect(0, 0, Pic->Width(), Pic->Height()),
                                     BackGround()->Display() == bdGradientHorz);
                C->Draw(0, 0, Pic);
            });
        }
        break;
    case ctFilePicture:
        if (auto* FP = dynamic_cast<TFilePicture*>(G->CellBitmap()); FP && FP->Width() > 0 && FP->Height() > 0) {
            // The file may be gone since the cell was filled; the box then stays empty.
            if (!FileExists(FP->Filename())) break;
            PrintThroughBitmap(O, FP->Width(), FP->Height(), BrushColor, [&](TCanvas* C) {
                FP->DrawPicture(C, TRect(0, 0, FP->Width(), FP->Height()));
            });
        }
        break;
    case ctProgress: {
        // The bar starts a little above O, ends a little below it and reaches to the cell's right
        // edge: at 96 PPI 5 units up and 11 down.
        TRect Bar(O.Left, O.Top - RoundEven(2 * E.PxScale), CellBox.Right, O.Bottom + RoundEven(4 * E.PxScale));
        TColor FG = G->CellBitmapColor(), BK = G->CellIconColor();
        // With CellBoolean set, CellIndex and CellAngle carry the two text colours. Otherwise each
        // text gets the inverse of its ground, 0x0000FF giving 0xFFFF00; ColorToRGB comes first
        // because a system colour has no RGB bits to invert.
        TColor FGText = G->CellBoolean() ? TColor(G->CellIndex()) : TColor(0xFFFFFF ^ ColorToRGB(FG));
        TColor BKText = G->CellBoolean() ? TColor(G->CellAngle()) : TColor(0xFFFFFF ^ ColorToRGB(BK));
        DoGetProgressColor(RealCol, ARow, FG, BK, FGText, BKText);
        InDevicePixels(Cv, Bar, FontScale, [&](const TRect& D) {
            DrawProgressBar(Cv, D, FG, FGText, BK, BKText, Ints(RealCol, ARow),
                            Integer(ControlLook()->ProgressMarginX() * E.DevRatio),
                            Integer(ControlLook()->ProgressMarginY() * E.DevRatio), G->CellErrFrom(),
                            G->CellErrLen(), G->CellValue(), G->CellText(), ControlLook()->ProgressBorderColor(),
                            false);
        });
        break;
    }
    case ctButton:
    case ctBitButton:
    case ctVirtButton: {
        const Integer Style = ControlLook()->FlatButton() ? cbsFlat : cbsClassic;
        // The bitmap has one pixel per page unit of the box, so the face is not distorted. The
        // caption is left empty here and written on the page below, where it is real text and not
        // stretched pixels.
        PrintThroughBitmap(O, O.Width(), O.Height(), clBtnFace, [&](TCanvas* C) {
            DrawPushButton(C, nullptr, TRect(0, 0, O.Width(), O.Height()), Style, cbNormal, ColorTones(), false,
                           String());
        });
        TBrush KeepBrush;
        KeepBrush.Assign(Cv->Brush());
        // A solid brush would fill the ground of the text and cover the button's face.
        Cv->Brush()->SetStyle(bsClear);
        Cv->TextOut(O.Left + E.HalfG, -(O.Top + E.Gap), G->CellText());
        Cv->Brush()->Assign(&KeepBrush);
        break;
    }
    case ctProgressPie:
        InDevicePixels(Cv, O, FontScale, [&](const TRect& D) {
            // The pie takes the shorter side and stays at the top left: a box of 120 by 80 pixels
            // gives a circle of 80.
            const Integer Side = std::min(D.Width(), D.Height());
            DrawProgressPie(Cv, TRect(D.Left, D.Top, D.Left + Side, D.Top + Side), TColor(G->CellErrFrom()),
                            G->CellAngle(), false);
        });
        break;
    case ctInterface:
        if (auto* Cell = dynamic_cast<IInterfacedCell*>(G->CellBitmap())) {
            // A cell object that names no size is drawn with one pixel per page unit of the box.
            const Integer W = Cell->GetWidth() > 0 ? Cell->GetWidth() : O.Width();
            const Integer H = Cell->GetHeight() > 0 ? Cell->GetHeight() : O.Height();
            PrintThroughBitmap(O, W, H, BrushColor, [&](TCanvas* C) {
                Cell->Draw(C, TRect(0, 0, W, H), RealCol, ARow, false, true);
            });
        }
        break;
    case ctShape: {
        TRect S = O;
        winapi::OffsetRect(S, 0, RoundEven(XYOffset().Y * E.PxScale));
        InDevicePixels(Cv, S, FontScale, [&](const TRect& D) {
            // Only the low byte of CellAngle selects the shape; higher bits are dropped before the
            // cast.
            DrawCellShape(Cv, D.Left, D.Top, D.Width() - 1, D.Height() - 1, TCellShape(G->CellAngle() & 0xFF),
                          TColor(G->CellIndex()), G->CellBitmapColor());
        });
        break;
    }
    default: break;
    }
}
