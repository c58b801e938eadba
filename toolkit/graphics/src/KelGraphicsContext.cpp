/*
 * Turns a stored path into calls on the context's own path methods, or into one flat polygon.
 * ConvertToPath walks the path entries in order and hands each to PathOpen, PathMoveTo,
 * PathLineTo, PathCurveTo or PathClose, which a derived context can answer in its own way.
 * DrawFlattenedPath and FillFlattenedPath go the other way: they flatten first, then pass the
 * points to the polygon or polyline methods.
 */
#include "kel/KelGraphicsContext.h"

#include "kel/KelGraphics.h"
#include "rtl/ClassBuilder.h"
#include "rtl/MathUtils.h"

#include <algorithm>

TCanvas* TKelGraphicsContext::Canvas() const {
    return FGraphics ? FGraphics->Canvas() : nullptr;
}

TKelGraphicsPathHandle TKelGraphicsContext::ConvertToPath(const TKelGraphicsPath* APath, Single Flatness,
                                                          bool AKeepCurves) {
    TKelGraphicsPathHandle Path = CreatePath();
    if (!APath || APath->Count() == 0) return Path;
    if (Path && APath->FillMode() == gpfWinding) Path->SetFillMode(FillModeWinding);
    // The lower bound of 0.05 keeps PathCurveTo from dividing by zero when the caller passes a
    // flatness of 0.
    const Single Tolerance = std::max(Flatness, 0.05f);
    const TKelGraphicsPathPoints& Points = APath->PathData();
    TPointF Current;
    for (Integer I = 0; I < Points.Count(); ++I) {
        const TKelGraphicsPathPoint& P = Points.Items(I);
        switch (P.Kind) {
        case gppMoveTo:
            PathOpen(Path.get());
            PathMoveTo(Path.get(), P.Point);
            Current = P.Point;
            break;
        case gppLineTo:
            PathLineTo(Path.get(), P.Point);
            Current = P.Point;
            break;
        case gppCurveTo: {
            // A curve needs its two following entries; a truncated one ends the walk.
            if (I + 2 >= Points.Count()) return Path;
            const TKelGraphicsPathCubicBezier Bezier{Current, P.Point, Points.Items(I + 1).Point,
                                                     Points.Items(I + 2).Point};
            // Together with the loop's own step this passes all three entries: a curve at index 4
            // also uses 5 and 6, and the walk goes on at 7.
            I += 2;
            // The qualified call bypasses any override, so there the curve arrives as PathLineTo
            // calls.
            if (AKeepCurves)
                PathCurveTo(Path.get(), Bezier, Tolerance);
            else
                TKelGraphicsContext::PathCurveTo(Path.get(), Bezier, Tolerance);
            Current = Bezier[3];
            break;
        }
        case gppClose:
            PathClose(Path.get());
            break;
        }
    }
    return Path;
}

void TKelGraphicsContext::PathCurveTo(TGPGraphicsPath* APath, const TKelGraphicsPathCubicBezier& ABezier,
                                      Single ATolerance) {
    const TKelGraphicsPathPolygon Estimate = TKelGraphicsPath::CreateBezier(ABezier, 6);
    Double Length = 0;
    for (size_t K = 1; K < Estimate.size(); ++K) {
        const TPointF D{Estimate[K].X - Estimate[K - 1].X, Estimate[K].Y - Estimate[K - 1].Y};
        Length += PointLengthF(D);
    }
    // The rough length sets the number of segments, about one per ATolerance units: length 10 at
    // 0.25 gives 40, while length 0.3 gives 1 and so a single line to the end point.
    const Int64 Segments = Round(Length / ATolerance);
    if (Segments >= 2) {
        for (const TPointF& Q : TKelGraphicsPath::CreateBezier(ABezier, Integer(Segments)))
            PathLineTo(APath, Q);
    } else {
        PathLineTo(APath, ABezier[3]);
    }
}

// APath must not be null, as it is used unchecked.
void TKelGraphicsContext::DrawFlattenedPath(const TKelGraphicsStroke* AStroke, const TKelGraphicsPath* APath,
                                            TKelGraphicsPathDrawMode APathMode) {
    TKelGraphicsPathPolygon Polygon;
    APath->FlattenToPolygon(Polygon, KelPathFlatness);
    if (APathMode == pdmPolygon)
        DrawPolygon(AStroke, Polygon);
    else
        DrawPolyline(AStroke, Polygon);
}

void TKelGraphicsContext::FillFlattenedPath(const TKelGraphicsFill* AFill, const TKelGraphicsPath* APath,
                                            TKelGraphicsPathDrawMode APathMode) {
    TKelGraphicsPathPolygon Polygon;
    APath->FlattenToPolygon(Polygon, KelPathFlatness);
    if (APathMode == pdmPolygon)
        FillPolygon(AFill, Polygon);
    else
        FillPolyline(AFill, Polygon);
}

const TClassInfo& TKelGraphicsContext::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelGraphicsContext, TObject>().Build();
    return Info;
}
