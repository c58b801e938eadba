/*
 * Draws shapes, paths and text on a GDI canvas in whole pixels. The Set methods first load the
 * canvas's pen, brush and font; the line, polygon and ellipse methods then ignore their stroke or
 * fill argument and paint with what the canvas holds, so the setters must run before them. Outline
 * clears the brush and Filled clears the pen around a drawing call, and each puts the old style
 * back. Gradient rectangles take their colours straight from the fill instead. Paths are either
 * recorded in the device context and painted as a whole, or flattened to polygons.
 */
#include "kel/KelGraphicsContextGeneral.h"

#include "graphics/GdiDraw.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Double DegToRad = std::numbers::pi / 180;

// Device coordinates and sizes as whole pixels. Values no canvas can reach
// (a huge stroke, a view scaled far out, NaN) are kept within +-2^30, so
// that neither the rounding nor the canvas's own arithmetic overflows.
Integer RoundI(Double AValue) {
    constexpr Double Limit = 1 << 30;
    // NaN is the one value that differs from itself; it is caught first because clamp cannot order
    // it.
    if (!(AValue == AValue)) return 0;
    return Integer(Round(std::clamp(AValue, -Limit, Limit)));
}

Integer FloorI(Double AValue) {
    // Floor goes down for negatives too: -0.5 gives -1, where a plain cast would give 0.
    return Integer(std::floor(AValue));
}

TPoint RoundPoint(const TPointF& P) {
    return TPoint{RoundI(P.X), RoundI(P.Y)};
}

// Each edge is rounded by itself, so rectangles that share an edge still share it afterwards,
// while the width can change: 0.4 to 2.6 becomes 0 to 3.
TRect RoundRectF(const TRectF& R) {
    return Rect(RoundI(R.Left), RoundI(R.Top), RoundI(R.Right), RoundI(R.Bottom));
}

std::vector<TPoint> RoundPoints(const TKelGraphicsPathPolygon& APolygon) {
    std::vector<TPoint> Points;
    Points.reserve(APolygon.size());
    for (const TPointF& P : APolygon)
        Points.push_back(RoundPoint(P));
    return Points;
}

// The counter-clockwise GDI arc of centre (X, Y) and radius F that covers a
// quarter turn from the clockwise angle AStart.
void QuarterArc(TCanvas* ACanvas, Integer X, Integer Y, Integer F, Double AStart) {
    // Negating turns clockwise angles into counter-clockwise ones, which also swaps start and end.
    // AStart -270 gives 180 to 270 degrees: from (X - F, Y) on the left to (X, Y + F) at the
    // bottom, the bottom-left quarter. The sines are subtracted because y grows downwards.
    const Double From = -(AStart + 90) * DegToRad;
    const Double To = -AStart * DegToRad;
    ACanvas->Arc(X - F, Y - F, X + F, Y + F, RoundI(X + F * std::cos(From)), RoundI(Y - F * std::sin(From)),
                 RoundI(X + F * std::cos(To)), RoundI(Y - F * std::sin(To)));
}

} // namespace

TPenStyle StrokeKindToPenStyle(TKelGraphicsStrokeKind AKind) {
    switch (AKind) {
    case gskNone:
        return psClear;
    case gskSolid:
        return psSolid;
    case gskDash:
        return psDash;
    case gskDot:
        return psDot;
    case gskDashDot:
        return psDashDot;
    case gskDashDotDot:
        return psDashDotDot;
    }
    return psSolid;
}

// A texture leaves the current style as it is. A gradient maps to solid, so shapes painted with
// the brush get one plain colour.
TBrushStyle FillKindToBrushStyle(TKelGraphicsFillKind AKind, TBrushStyle ACurrent) {
    switch (AKind) {
    case gfkNone:
        return bsClear;
    case gfkSolid:
    case gfkGradient:
        return bsSolid;
    case gfkTexture:
        return ACurrent;
    }
    return ACurrent;
}

TTextFormat KelTextFormat(bool AWordWrapping, bool AShowAcceleratorChar,
                          TKelGraphicsTextAlign AHorizontalAlign, TKelGraphicsTextAlign AVerticalAlign,
                          TKelGraphicsTextTrimming ATrimming) {
    TTextFormat Format{AWordWrapping ? tfWordBreak : tfSingleLine};
    // Without tfNoPrefix an ampersand is taken as the mark of the accelerator key and is not
    // printed itself.
    if (!AShowAcceleratorChar) Format.Include(tfNoPrefix);
    switch (AHorizontalAlign) {
    case gtaCenter:
        Format.Include(tfCenter);
        break;
    case gtaLeading:
        Format.Include(tfLeft);
        break;
    case gtaTrailing:
        Format.Include(tfRight);
        break;
    }
    switch (AVerticalAlign) {
    case gtaCenter:
        Format.Include(tfVerticalCenter);
        break;
    case gtaLeading:
        Format.Include(tfTop);
        break;
    case gtaTrailing:
        Format.Include(tfBottom);
        break;
    }
    if (ATrimming == gttCharacter) Format.Include(tfEndEllipsis);
    if (ATrimming == gttWord) Format.Include(tfWordEllipsis);
    return Format;
}

// ---- Brackets ------------------------------------------------------------------

template <class F>
void TKelGraphicsContextGeneral::Outline(F&& ADraw) {
    // The caller must have checked the canvas. Calls may nest: an inner Outline finds the brush
    // already clear and puts that clear style back, as happens when DrawFocusPath reaches
    // DrawPolygon.
    TBrush* Brush = Canvas()->Brush();
    const TColor Color = Brush->Color();
    const TBrushStyle Style = Brush->Style();
    Brush->SetStyle(bsClear);
    ADraw();
    // The style goes last, so it holds even if setting the colour touches the style.
    Brush->SetColor(Color);
    Brush->SetStyle(Style);
}

// Hides the pen so that the shape gets no border, then restores the style, the one pen property
// changed here. The canvas must exist.
template <class F>
void TKelGraphicsContextGeneral::Filled(F&& ADraw) {
    TPen* Pen = Canvas()->Pen();
    const TPenStyle Style = Pen->Style();
    Pen->SetStyle(psClear);
    ADraw();
    Pen->SetStyle(Style);
}

// ---- State -------------------------------------------------------------------

TColor TKelGraphicsContextGeneral::GetFillColor() {
    return Canvas() ? Canvas()->Brush()->Color() : gcNull;
}

void TKelGraphicsContextGeneral::SetStroke(const TKelGraphicsStroke* AStroke) {
    if (!Canvas() || !AStroke) return;
    TPen* Pen = Canvas()->Pen();
    Pen->SetColor(AStroke->Color());
    Pen->SetWidth(RoundI(AStroke->Width()));
    Pen->SetStyle(StrokeKindToPenStyle(AStroke->Kind()));
}

void TKelGraphicsContextGeneral::SetStrokeKind(TKelGraphicsStrokeKind AKind) {
    if (Canvas()) Canvas()->Pen()->SetStyle(StrokeKindToPenStyle(AKind));
}

void TKelGraphicsContextGeneral::SetStrokeColor(TColor AColor) {
    if (Canvas()) Canvas()->Pen()->SetColor(AColor);
}

void TKelGraphicsContextGeneral::SetStrokeWidth(Single AWidth) {
    if (Canvas()) Canvas()->Pen()->SetWidth(RoundI(AWidth));
}

void TKelGraphicsContextGeneral::SetFill(const TKelGraphicsFill* AFill) {
    if (!Canvas() || !AFill) return;
    TBrush* Brush = Canvas()->Brush();
    // The canvas has no gradients: a gradient given by its stops paints in
    // the colour of its first stop.
    const TKelGraphicsFillGradientItems* Stops = AFill->GradientItems();
    // The stops count only for a gradient in collection mode with at least one stop; otherwise the
    // fill's plain colour is used.
    const bool ByStops = AFill->Kind() == gfkGradient && AFill->GradientMode() == gfgmCollection && Stops &&
                         Stops->Count() > 0;
    Brush->SetColor(ByStops ? Stops->Items(0)->Color() : AFill->Color());
    Brush->SetStyle(FillKindToBrushStyle(AFill->Kind(), Brush->Style()));
}

void TKelGraphicsContextGeneral::SetFillKind(TKelGraphicsFillKind AKind) {
    if (Canvas()) Canvas()->Brush()->SetStyle(FillKindToBrushStyle(AKind, Canvas()->Brush()->Style()));
}

void TKelGraphicsContextGeneral::SetFillColor(TColor AColor) {
    if (Canvas()) Canvas()->Brush()->SetColor(AColor);
}

void TKelGraphicsContextGeneral::SetFont(const TKelGraphicsFont* AFont) {
    if (Canvas() && AFont) Canvas()->Font()->Assign(AFont);
}

void TKelGraphicsContextGeneral::SetFontSize(Integer ASize) {
    if (Canvas()) Canvas()->Font()->SetSize(ASize);
}

void TKelGraphicsContextGeneral::SetFontColor(TColor AColor) {
    if (Canvas()) Canvas()->Font()->SetColor(AColor);
}

void TKelGraphicsContextGeneral::SetFontName(const String& AName) {
    if (Canvas()) Canvas()->Font()->SetName(AName);
}

void TKelGraphicsContextGeneral::SetFontStyles(TFontStyles AStyle) {
    if (Canvas()) Canvas()->Font()->SetStyle(AStyle);
}

void TKelGraphicsContextGeneral::SaveState(TKelGraphicsSaveState* AState) {
    if (!Canvas() || !AState) return;
    Canvas()->Refresh();
    // SaveDC also keeps the clip region, so a save and restore pair is the way to undo ClipRect.
    // The returned number identifies the state for RestoreState.
    AState->SetSaveDC(winapi::SaveDC(Canvas()->Handle()));
}

void TKelGraphicsContextGeneral::RestoreState(TKelGraphicsSaveState* AState) {
    if (!Canvas() || !AState) return;
    // RestoreDC goes back to that saved state and drops any saved after it. It changes the
    // selected pen, brush and font behind the canvas's back, hence the Refresh afterwards; the
    // number is cleared because it is spent.
    winapi::RestoreDC(Canvas()->Handle(), AState->SaveDC());
    AState->SetSaveDC(0);
    Canvas()->Refresh();
}

void TKelGraphicsContextGeneral::ClipRect(const TRectF& ARect) {
    if (!Canvas()) return;
    const TRect R = RoundRectF(ARect);
    // Intersecting can only narrow the current clip region: after 0 to 50, a clip of 20 to 80
    // leaves 20 to 50.
    winapi::IntersectClipRect(Canvas()->Handle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TKelGraphicsContextGeneral::ClipPath(const TKelGraphicsPath* APath) {
    // Clips to the bounding rectangle, so for a round path the corners of its box stay paintable.
    if (APath) ClipRect(APath->GetBounds());
}

// Start and stop must come in pairs without nesting, and FPrinting must not change in between:
// there is one set of saved fields, and the flag decides which of them StopSpecialPen reads.
void TKelGraphicsContextGeneral::StartSpecialPen() {
    TCanvas* C = Canvas();
    if (!C) return;
    TPen* Pen = C->Pen();
    if (FPrinting) {
        FOldPenStyle = Pen->Style();
        FOldPenWidth = Pen->Width();
        Pen->SetStyle(psDot);
        Pen->SetWidth(1);
        return;
    }
    // Select the canvas's own pen first (an empty polyline draws nothing), so
    // that the canvas does not select it over the focus pen at the next shape.
    C->Polyline({});
    // A cosmetic pen with PS_ALTERNATE sets every other pixel, and its width has to be 1.
    FFocusPen =
        winapi::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, TLogBrush{BS_SOLID, ColorToRGB(Pen->Color()), 0});
    FOldPenHandle = winapi::SelectObject(C->Handle(), FFocusPen);
}

void TKelGraphicsContextGeneral::StopSpecialPen() {
    TCanvas* C = Canvas();
    if (!C) return;
    if (FPrinting) {
        C->Pen()->SetStyle(FOldPenStyle);
        C->Pen()->SetWidth(FOldPenWidth);
        return;
    }
    if (!FFocusPen) return;
    // The old pen goes back first, because a GDI pen must not be deleted while it is still
    // selected.
    winapi::SelectObject(C->Handle(), FOldPenHandle);
    winapi::DeleteObject(FFocusPen);
    FFocusPen = nullptr;
    FOldPenHandle = nullptr;
}

// ---- Paths -------------------------------------------------------------------

void TKelGraphicsContextGeneral::PathMoveTo(TGPGraphicsPath*, const TPointF& APoint) {
    // The path argument is unused, as the canvas position is the state. Between BeginPath and
    // EndPath these moves and lines are recorded in the device context; outside such a bracket
    // lines are drawn at once.
    if (Canvas()) Canvas()->MoveTo(RoundI(APoint.X), RoundI(APoint.Y));
}

void TKelGraphicsContextGeneral::PathLineTo(TGPGraphicsPath*, const TPointF& APoint) {
    if (Canvas()) Canvas()->LineTo(RoundI(APoint.X), RoundI(APoint.Y));
}

void TKelGraphicsContextGeneral::PathClose(TGPGraphicsPath*) {
    // CloseFigure needs an open path bracket; it joins the last point to the start of the figure.
    if (Canvas()) winapi::CloseFigure(Canvas()->Handle());
}

// ---- Shapes ------------------------------------------------------------------

void TKelGraphicsContextGeneral::DrawLine(const TKelGraphicsStroke*, const TPointF& AFromPoint,
                                          const TPointF& AToPoint, TKelGraphicsModifyPointMode,
                                          TKelGraphicsModifyPointMode) {
    if (!Canvas()) return;
    Canvas()->MoveTo(RoundI(AFromPoint.X), RoundI(AFromPoint.Y));
    // LineTo leaves out its end pixel: from x 0 to 9 it paints 0 to 8.
    Canvas()->LineTo(RoundI(AToPoint.X), RoundI(AToPoint.Y));
}

void TKelGraphicsContextGeneral::DrawPolygon(const TKelGraphicsStroke*,
                                             const TKelGraphicsPathPolygon& APolygon) {
    if (!Canvas() || APolygon.empty()) return;
    // Polygon joins the last point to the first by itself, and the cleared brush keeps the inside
    // unpainted.
    Outline([&] { Canvas()->Polygon(RoundPoints(APolygon)); });
}

void TKelGraphicsContextGeneral::DrawPolyline(const TKelGraphicsStroke*,
                                              const TKelGraphicsPathPolygon& APolyline) {
    if (!Canvas() || APolyline.empty()) return;
    Outline([&] { Canvas()->Polyline(RoundPoints(APolyline)); });
}

void TKelGraphicsContextGeneral::FillPolygon(const TKelGraphicsFill*,
                                             const TKelGraphicsPathPolygon& APolygon) {
    if (!Canvas() || APolygon.empty()) return;
    Filled([&] { Canvas()->Polygon(RoundPoints(APolygon)); });
}

void TKelGraphicsContextGeneral::FillPolyline(const TKelGraphicsFill* AFill,
                                              const TKelGraphicsPathPolygon& APolyline) {
    FillPolygon(AFill, APolyline);
}

void TKelGraphicsContextGeneral::GdiArc(const TPointF& ACenter, const TPointF& ARadius, Single AStartAngle,
                                        Single ASweepAngle) {
    // GDI runs counter-clockwise from its start point to its end point: from
    // the end of the clockwise arc back to its start.
    const Double From = -(Double(AStartAngle) + ASweepAngle) * DegToRad;
    const Double To = -Double(AStartAngle) * DegToRad;
    const Double X = ACenter.X, Y = ACenter.Y, RX = ARadius.X, RY = ARadius.Y;
    // Start 0 and sweep 90 around (100, 100) with radius 50 give -90 and 0 degrees: from (100,
    // 150) at the bottom counter-clockwise to (150, 100) at the right.
    Canvas()->Arc(FloorI(X - RX), FloorI(Y - RY), FloorI(X + RX), FloorI(Y + RY),
                  FloorI(X + RX * std::cos(From)), FloorI(Y - RY * std::sin(From)),
                  FloorI(X + RX * std::cos(To)), FloorI(Y - RY * std::sin(To)));
}

void TKelGraphicsContextGeneral::DrawArc(const TKelGraphicsStroke*, const TPointF& ACenter,
                                         const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
    if (!Canvas()) return;
    Outline([&] { GdiArc(ACenter, ARadius, AStartAngle, ASweepAngle); });
}

void TKelGraphicsContextGeneral::FillArc(const TKelGraphicsFill* AFill, const TPointF& ACenter,
                                         const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
    // An arc drawn by GDI is only a line, so the fill goes through a closed path flattened to a
    // polygon. FillPolygon checks for the canvas.
    TKelGraphicsPath Arc;
    Arc.AddArc(ACenter, ARadius, AStartAngle, ASweepAngle);
    Arc.ClosePath();
    TKelGraphicsPathPolygon Polygon;
    Arc.FlattenToPolygon(Polygon, KelPathFlatness);
    FillPolygon(AFill, Polygon);
}

void TKelGraphicsContextGeneral::DrawEllipse(const TKelGraphicsStroke*, const TRectF& ARect,
                                             TKelGraphicsModifyRectMode AModifyRectMode) {
    if (!Canvas()) return;
    Outline([&] { Canvas()->Ellipse(RoundRectF(ModifyRect(ARect, AModifyRectMode))); });
}

void TKelGraphicsContextGeneral::FillEllipse(const TKelGraphicsFill*, const TRectF& ARect,
                                             TKelGraphicsModifyRectMode AModifyRectMode) {
    if (!Canvas()) return;
    Filled([&] { Canvas()->Ellipse(RoundRectF(ModifyRect(ARect, AModifyRectMode))); });
}

void TKelGraphicsContextGeneral::DrawRect(const TKelGraphicsStroke* AStroke, const TRectF& ARect,
                                          TKelGraphicsSides ASides,
                                          TKelGraphicsModifyRectMode AModifyRectMode) {
    const TRect R = RoundRectF(ModifyRect(ARect, AModifyRectMode));
    const auto Line = [&](Integer X1, Integer Y1, Integer X2, Integer Y2) {
        DrawLine(AStroke, PointF(Single(X1), Single(Y1)), PointF(Single(X2), Single(Y2)), gcpmRightDown,
                 gcpmRightDown);
    };
    // The right and bottom edges lie outside the rectangle, so 0, 0, 10, 5 has its last column at
    // 9 and its last row at 4. As lines omit their end pixel, the right side starts at the corner
    // (9, 0) that the top line leaves out, and runs to R.Bottom to paint (9, 4) too. DrawLine
    // checks the canvas.
    if (ASides.Contains(gsTop)) Line(R.Left, R.Top, R.Right - 1, R.Top);
    if (ASides.Contains(gsLeft)) Line(R.Left, R.Top, R.Left, R.Bottom - 1);
    if (ASides.Contains(gsBottom)) Line(R.Left, R.Bottom - 1, R.Right - 1, R.Bottom - 1);
    if (ASides.Contains(gsRight)) Line(R.Right - 1, R.Top, R.Right - 1, R.Bottom);
}

void TKelGraphicsContextGeneral::DrawRoundRect(const TKelGraphicsStroke*, const TRectF& ARect,
                                               Single ARounding, TKelGraphicsCorners ACorners,
                                               TKelGraphicsModifyRectMode AModifyRectMode) {
    TCanvas* C = Canvas();
    if (!C) return;
    const TRect R = RoundRectF(ModifyRect(ARect, AModifyRectMode));
    const Integer Rounding = RoundI(ARounding);
    Outline([&] {
        if (ACorners == TKelGraphicsCorners{gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight}) {
            // RoundRect takes the width and height of the corner ellipse, hence twice the radius.
            C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 2 * Rounding, 2 * Rounding);
            return;
        }
        if (ACorners.Empty()) {
            C->Rectangle(R);
            return;
        }
        // An outline of lines and quarter arcs, clockwise from the bottom-left corner.
        const Integer L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1, F = Rounding - 1;
        // For 0, 0, 100, 50 with rounding 10, Rt is 99, B is 49 and F is 9. Arc neither uses nor
        // moves the current position, so each arc is followed by a MoveTo to the point where the
        // outline goes on.
        if (ACorners.Contains(gcBottomLeft)) {
            C->MoveTo(L + F, B);
            QuarterArc(C, L + F, B - F, F, -270);
            C->MoveTo(L, B - F);
        } else {
            C->MoveTo(L, B);
        }
        if (ACorners.Contains(gcTopLeft)) {
            C->LineTo(L, T + F - 2);
            QuarterArc(C, L + F, T + F, F, -180);
            C->MoveTo(L + F, T);
        } else {
            C->LineTo(L, T);
        }
        if (ACorners.Contains(gcTopRight)) {
            C->LineTo(Rt - F, T);
            QuarterArc(C, Rt - F, T + F, F, -90);
            C->MoveTo(Rt, T + F);
        } else {
            C->LineTo(Rt, T);
        }
        if (ACorners.Contains(gcBottomRight)) {
            C->LineTo(Rt, B - F + 1);
            QuarterArc(C, Rt - F, B - F + 1, F, 0);
            C->MoveTo(Rt - F, B);
        } else {
            C->LineTo(Rt, B);
        }
        C->LineTo(ACorners.Contains(gcBottomLeft) ? L + F - 2 : L, B);
    });
}

void TKelGraphicsContextGeneral::FillRect(const TKelGraphicsFill* AFill, const TRectF& ARect,
                                          TKelGraphicsModifyRectMode AModifyRectMode) {
    TCanvas* C = Canvas();
    if (!C || !AFill) return;
    const TRect R = RoundRectF(ModifyRect(ARect, AModifyRectMode));
    if (AFill->Kind() == gfkSolid) {
        // The rectangle is painted with the canvas's brush; the fill's own colour only decides
        // whether to paint.
        if (AFill->Color() != gcNull) Filled([&] { C->Rectangle(R); });
        return;
    }
    if (AFill->Kind() != gfkGradient || AFill->Color() == gcNull || AFill->ColorTo() == gcNull) return;
    const bool Horizontal = AFill->Orientation() == gfoHorizontal;
    // The two-part gradient needs both mirror colours; with either missing, one gradient spans the
    // whole rectangle.
    if (AFill->ColorMirror() == gcNull || AFill->ColorMirrorTo() == gcNull) {
        DrawRoundedGradient(C, AFill->Color(), AFill->ColorTo(), Horizontal, {}, 0, R);
        return;
    }
    if (AFill->Orientation() == gfoHorizontal) {
        // An odd width leaves the extra pixel in the second half: 10 to 21 splits at 15, into 5
        // and 6.
        const Integer X = R.Left + (R.Right - R.Left) / 2;
        DrawRoundedGradient(C, AFill->Color(), AFill->ColorTo(), true, {}, 0,
                            Rect(R.Left, R.Top, X, R.Bottom));
        DrawRoundedGradient(C, AFill->ColorMirror(), AFill->ColorMirrorTo(), true, {}, 0,
                            Rect(X, R.Top, R.Right, R.Bottom));
    } else if (AFill->Orientation() == gfoVertical) {
        const Integer Y = R.Top + (R.Bottom - R.Top) / 2;
        DrawRoundedGradient(C, AFill->Color(), AFill->ColorTo(), false, {}, 0,
                            Rect(R.Left, R.Top, R.Right, Y));
        DrawRoundedGradient(C, AFill->ColorMirror(), AFill->ColorMirrorTo(), false, {}, 0,
                            Rect(R.Left, Y, R.Right, R.Bottom));
    }
}

void TKelGraphicsContextGeneral::FillRoundRect(const TKelGraphicsFill* AFill, const TRectF& ARect,
                                               Single ARounding, TKelGraphicsCorners ACorners,
                                               TKelGraphicsModifyRectMode AModifyRectMode) {
    TCanvas* C = Canvas();
    if (!C || !AFill) return;
    const TRect R = RoundRectF(ModifyRect(ARect, AModifyRectMode));
    const bool Horizontal = AFill->Orientation() == gfoHorizontal;
    if (AFill->Kind() == gfkSolid) {
        // Equal start and end colours give a plain rounded fill. Unlike in FillRect, the colour is
        // passed on from the fill, whatever the brush holds.
        if (AFill->Color() != gcNull)
            DrawRoundedGradient(C, AFill->Color(), AFill->Color(), Horizontal, ACorners, ARounding, R);
        return;
    }
    if (AFill->Kind() != gfkGradient || AFill->Color() == gcNull || AFill->ColorTo() == gcNull) return;
    // Gradients are given one pixel less than R at the right and bottom: 0 to 20 becomes 0 to 19.
    const TRect Inner = Rect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
    if (AFill->ColorMirror() == gcNull || AFill->ColorMirrorTo() == gcNull) {
        DrawRoundedGradient(C, AFill->Color(), AFill->ColorTo(), Horizontal, ACorners, ARounding, Inner);
        return;
    }
    if (AFill->Orientation() == gfoHorizontal) {
        // Multiplying two sets keeps their common corners. Each half rounds only those on its
        // outer side, so the seam stays straight: with all four corners asked for, the left half
        // gets top-left and bottom-left.
        const Integer X = Inner.Left + (Inner.Right - Inner.Left) / 2;
        DrawRoundedGradient(C, AFill->Color(), AFill->ColorTo(), true,
                            ACorners * TKelGraphicsCorners{gcTopLeft, gcBottomLeft}, ARounding,
                            Rect(Inner.Left, Inner.Top, X, Inner.Bottom));
        DrawRoundedGradient(C, AFill->ColorMirror(), AFill->ColorMirrorTo(), true,
                            ACorners * TKelGraphicsCorners{gcTopRight, gcBottomRight}, ARounding,
                            Rect(X, Inner.Top, Inner.Right, Inner.Bottom));
    } else if (AFill->Orientation() == gfoVertical) {
        const Integer Y = Inner.Top + (Inner.Bottom - Inner.Top) / 2;
        DrawRoundedGradient(C, AFill->Color(), AFill->ColorTo(), false,
                            ACorners * TKelGraphicsCorners{gcTopLeft, gcTopRight}, ARounding,
                            Rect(Inner.Left, Inner.Top, Inner.Right, Y));
        DrawRoundedGradient(C, AFill->ColorMirror(), AFill->ColorMirrorTo(), false,
                            ACorners * TKelGraphicsCorners{gcBottomLeft, gcBottomRight}, ARounding,
                            Rect(Inner.Left, Y, Inner.Right, Inner.Bottom));
    }
}

void TKelGraphicsContextGeneral::DrawBitmap(const TGraphic* ABitmap, const TRectF&, const TRectF& ADstRect,
                                            Single) {
    if (!Canvas()) return;
    // The whole graphic is stretched into the target. Position and size are rounded separately, so
    // left 10.4 with width 5.4 gives 10 to 15, though the right edge of 15.8 alone would round to
    // 16.
    Canvas()->StretchDraw(Bounds(RoundI(ADstRect.Left), RoundI(ADstRect.Top), RoundI(ADstRect.Width()),
                                 RoundI(ADstRect.Height())),
                          ABitmap);
}

void TKelGraphicsContextGeneral::PaintPathBracket(const TKelGraphicsPath* APath,
                                                  bool (*APaint)(winapi::HDC)) {
    // DrawPath and FillPath have checked the canvas and the path before they come here.
    const winapi::HDC DC = Canvas()->Handle();
    winapi::BeginPath(DC);
    // The returned handle can be dropped: the path methods above write to the canvas, and the open
    // bracket records their calls in the device context.
    ConvertToPath(APath, KelPathFlatness);
    winapi::EndPath(DC);
    // The mode matters to FillPath where figures overlap: ALTERNATE leaves an area covered twice
    // empty, while WINDING fills it if both run the same way round.
    const Integer Previous = winapi::SetPolyFillMode(DC, APath->FillMode() == gpfWinding ? WINDING
                                                                                        : ALTERNATE);
    APaint(DC);
    winapi::SetPolyFillMode(DC, Previous);
    // Discards the path if APaint failed and left it behind; painting it with success has already
    // used it up.
    winapi::AbortPath(DC);
}

void TKelGraphicsContextGeneral::DrawPath(const TKelGraphicsStroke* AStroke, const TKelGraphicsPath* APath,
                                          TKelGraphicsPathDrawMode APathMode) {
    if (!Canvas() || !APath) return;
    if (APathMode == pdmPath) {
        PaintPathBracket(APath, winapi::StrokePath);
        return;
    }
    DrawFlattenedPath(AStroke, APath, APathMode);
}

void TKelGraphicsContextGeneral::FillPath(const TKelGraphicsFill* AFill, const TKelGraphicsPath* APath,
                                          TKelGraphicsPathDrawMode APathMode) {
    if (!Canvas() || !APath) return;
    if (APathMode == pdmPath) {
        PaintPathBracket(APath, winapi::FillPath);
        return;
    }
    FillFlattenedPath(AFill, APath, APathMode);
}

template <class F>
void TKelGraphicsContextGeneral::FocusOutline(TColor AColor, F&& ADraw) {
    if (!Canvas()) return;
    Outline([&] {
        // The colour must be set before StartSpecialPen, which builds the focus pen from it.
        Canvas()->Pen()->SetColor(AColor);
        StartSpecialPen();
        ADraw();
        StopSpecialPen();
    });
}

void TKelGraphicsContextGeneral::DrawFocusRectangle(const TKelGraphicsStroke*, const TRectF& ARect,
                                                    TColor AColor,
                                                    TKelGraphicsModifyRectMode AModifyRectMode) {
    FocusOutline(AColor, [&] { Canvas()->Rectangle(RoundRectF(ModifyRect(ARect, AModifyRectMode))); });
}

void TKelGraphicsContextGeneral::DrawFocusPath(const TKelGraphicsStroke* AStroke,
                                               const TKelGraphicsPath* APath, TColor AColor) {
    FocusOutline(AColor, [&] { DrawPath(AStroke, APath, pdmPolygon); });
}

// ---- Text --------------------------------------------------------------------

TRectF TKelGraphicsContextGeneral::CalculateText(const String& AText, const TRectF& ARect,
                                                 bool AWordWrapping) {
    if (!Canvas()) return TRectF{};
    TRect R = RoundRectF(ARect);
    // tfCalcRect makes TextRect measure instead of draw and write the needed size into R; with
    // wrapping, the width of ARect sets the line breaks.
    TTextFormat Format{tfCalcRect, AWordWrapping ? tfWordBreak : tfSingleLine};
    // Must match the choice in KelTextFormat, or ampersands would be measured differently from how
    // they are drawn.
    if (!FShowAcceleratorChar) Format.Include(tfNoPrefix);
    Canvas()->TextRect(R, AText, Format);
    return RectToRectF(R);
}

void TKelGraphicsContextGeneral::DrawText(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                          TKelGraphicsTextAlign AHorizontalAlign,
                                          TKelGraphicsTextAlign AVerticalAlign,
                                          TKelGraphicsTextTrimming ATrimming, Single AAngle) {
    TCanvas* C = Canvas();
    if (!C) return;
    Outline([&] {
        TRect R = RoundRectF(ARect);
        const TTextFormat Format =
            KelTextFormat(AWordWrapping, FShowAcceleratorChar, AHorizontalAlign, AVerticalAlign, ATrimming);
        // The canvas aligns only single lines vertically: place wrapped text itself.
        if (AWordWrapping && AVerticalAlign != gtaLeading) {
            const Integer H = RoundI(CalculateText(AText, ARect, true).Height());
            if (AVerticalAlign == gtaCenter) {
                // In a rectangle from 0 to 100, text of height 40 moves down by 30 and ends at 70.
                // Text taller than the rectangle gets offset 0 and keeps its top.
                const Integer Offset = std::max((R.Bottom - R.Top - H) / 2, 0);
                R.Top += Offset;
                R.Bottom = std::max(std::min(RoundI(ARect.Bottom), R.Top + H), 0);
            } else {
                R.Top = R.Bottom - H;
            }
        }
        if (AAngle != 0)
            DrawRotatedText(AText, R, AHorizontalAlign, AVerticalAlign, AAngle);
        else
            C->TextRect(R, AText, Format);
    });
}

void TKelGraphicsContextGeneral::DrawRotatedText(const String& AText, const TRect& ARect,
                                                 TKelGraphicsTextAlign AHorizontalAlign,
                                                 TKelGraphicsTextAlign AVerticalAlign, Single AAngle) {
    TCanvas* C = Canvas();
    TFont* Font = C->Font();
    const Integer OldOrientation = Font->Orientation();
    // Font orientation counts tenths of a degree counter-clockwise, so a clockwise 90 becomes
    // -900.
    Font->SetOrientation(RoundI(-10.0 * AAngle));
    const Double W = C->TextWidth(AText);
    const Double H = C->TextHeight(AText);
    const Double L = ARect.Left, T = ARect.Top, Rt = ARect.Right, B = ARect.Bottom;
    // Only the sign of the angle enters the placement below, which is worked out for a quarter
    // turn either way.
    const bool Positive = AAngle > 0;
    // The text runs along y: the horizontal alignment places it along y, the
    // vertical alignment along x.
    Double Y = T;
    // With T 0, B 100 and a text width W of 40, centring gives y 30 for a positive angle, from
    // where the text runs down to 70, and y 70 for a negative one, from where it runs up to 30.
    switch (AHorizontalAlign) {
    case gtaCenter:
        Y = T + (B - T - W) / 2 + (Positive ? 0 : W);
        break;
    case gtaLeading:
        Y = Positive ? T : B;
        break;
    case gtaTrailing:
        Y = Positive ? B - W : T + W;
        break;
    }
    Double X = L;
    // The point given to TextOut is the top-left corner of the unturned text. Turned clockwise,
    // the letters reach left from X; turned the other way, they reach right. With L 0, Rt 20 and H
    // 10, centring gives 15 or 5, and the text covers 5 to 15 both times.
    switch (AVerticalAlign) {
    case gtaCenter:
        X = L + (Rt - L) / 2 + (Positive ? H / 2 : -H / 2);
        break;
    case gtaLeading:
        X = Positive ? Rt : L;
        break;
    case gtaTrailing:
        X = Positive ? L + H : Rt - H;
        break;
    }
    C->TextOut(RoundI(X), RoundI(Y), AText);
    // Later text calls use the same canvas font, so its orientation has to go back.
    Font->SetOrientation(OldOrientation);
}

const TClassInfo& TKelGraphicsContextGeneral::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelGraphicsContextGeneral, TKelGraphicsContext>().Build();
    return Info;
}
