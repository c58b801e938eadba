/*
 * Draws shapes, paths, bitmaps and text through GDI+ on a canvas handle, and turns the toolkit's
 * fills, strokes and fonts into GDI+ brushes, pens and fonts. SetSize opens the GDI+ surface and
 * saves its base state; Render or the destructor restores that state and drops the surface, so
 * drawing has to happen in between. The setters write to FFill, FStroke and FFont, whose change
 * events rebuild the pen or drop the cached brush and font. DrawLine, FillRect and their like
 * ignore their stroke or fill argument, so the look must be set first. Brushes are built anew for
 * the path being filled, because a gradient depends on its bounds.
 */
#include "kel/KelGraphicsContextWin.h"

#include "kel/KelGraphics.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"
#include "rtl/Stream.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <vector>

namespace {

// GDI+ wants a corner and a size where TRectF holds two corners: Left 10 and Right 30 give X 10
// and Width 20.
TGPRectF GPRect(const TRectF& R) {
    return GPRectF(R.Left, R.Top, R.Width(), R.Height());
}

TGPPointF GPPoint(const TPointF& P) {
    return GPPointF(P.X, P.Y);
}

// Keeps the order of the points and gives an empty vector for an empty polygon; the callers test
// for that first, because they hand data() and size() on to GDI+.
std::vector<TGPPointF> GPPoints(const TKelGraphicsPathPolygon& APolygon) {
    std::vector<TGPPointF> Points;
    Points.reserve(APolygon.size());
    for (const TPointF& P : APolygon)
        Points.push_back(GPPoint(P));
    return Points;
}

// m31 and m32 hold the translation, the last two of the six elements GDI+ takes. GetMatrix reads
// them back in the same order.
TGPMatrix GPMatrix(const TKelGraphicsMatrix& M) {
    return TGPMatrix(M.m11, M.m12, M.m21, M.m22, M.m31, M.m32);
}

// Serves both directions: for a horizontal alignment Near is the left edge of left-to-right text,
// for a vertical one it is the top.
StringAlignment GPAlignment(TKelGraphicsTextAlign AAlign) {
    switch (AAlign) {
    case gtaCenter:
        return StringAlignmentCenter;
    case gtaLeading:
        return StringAlignmentNear;
    case gtaTrailing:
        return StringAlignmentFar;
    }
    // Reached just for a value outside the three cases, which is then treated as leading.
    return StringAlignmentNear;
}

// The image a graphic draws as: its saved bytes decoded, a bitmap copied
// into 32-bit ARGB.
std::unique_ptr<TGPImage> CreateGPImage(const TGraphic* AGraphic) {
    TMemoryStream Bytes;
    // A graphic too large to be saved into memory is reported as the toolkit's own Exception
    // instead of a bare bad_alloc.
    try {
        AGraphic->SaveToStream(&Bytes);
    } catch (const std::bad_alloc&) {
        throw Exception(u"Could not allocate memory for image");
    }
    auto Image =
        std::make_unique<TGPImage>(std::span<const Byte>(Bytes.Memory(), static_cast<size_t>(Bytes.Size())));
    // Other kinds, such as metafiles, are passed on as they are, since drawing them into a bitmap
    // would fix their resolution.
    if (Image->GetType() != ImageTypeBitmap) return Image;
    const Integer Width = Integer(Image->GetWidth());
    const Integer Height = Integer(Image->GetHeight());
    auto Copy = std::make_unique<TGPBitmap>(Width, Height, PixelFormat32bppARGB);
    TGPGraphics Target(Copy.get());
    // The target rectangle is given in full, width and height included, so the copy keeps the
    // pixel size of the source; without a size GDI+ would scale by the image's resolution.
    Target.DrawImage(Image.get(), GPRectF(0, 0, Single(Width), Single(Height)));
    return Copy;
}

// Makes a context on the heap and leaves it to the caller to delete. GetNativeContextClass hands
// out the address of this function as the "class" of the context.
TKelGraphicsContext* CreateNativeContext(TKelGraphics* AGraphics) {
    return new TKelGraphicsContextWin(AGraphics);
}

} // namespace

TKelGraphicsContextClass GetNativeContextClass() {
    return &CreateNativeContext;
}

// Maps an opacity of 0 to 1 onto an alpha of 0 to 255: 0.2 gives 51 and 1 gives 255. Values
// outside the range are clamped, so 2 gives 255 as well and a negative opacity gives 0; without
// the clamp the cast to Byte would wrap around.
ARGB ColorToGPColor(TColor AColor, Single AOpacity) {
    const Int64 Alpha = std::clamp<Int64>(Round(Double(AOpacity) * 255), 0, 255);
    return ColorToARGB(Byte(Alpha), AColor);
}

// Builds a new pen that the caller owns; StrokeChanged puts it into FGPPen. Dashed styles matter
// beyond the pen itself, as WithPenSmoothing reads the dash style back to choose the smoothing.
TGPPen* CreateGPPen(const TKelGraphicsStroke* AStroke) {
    auto* Pen = new TGPPen(ColorToGPColor(AStroke->Color(), AStroke->Opacity()), AStroke->Width());
    switch (AStroke->Kind()) {
    case gskNone:
        break; // the pen's own default
    case gskSolid:
        Pen->SetDashStyle(DashStyleSolid);
        break;
    case gskDash:
        Pen->SetDashStyle(DashStyleDash);
        break;
    case gskDot:
        Pen->SetDashStyle(DashStyleDot);
        break;
    case gskDashDot:
        Pen->SetDashStyle(DashStyleDashDot);
        break;
    case gskDashDotDot:
        Pen->SetDashStyle(DashStyleDashDotDot);
        break;
    }
    // Flat caps end a line and its dashes exactly at their points, so neighbouring lines do not
    // grow into each other by half a pen width.
    Pen->SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
    Pen->SetLineJoin(LineJoinMiterClipped);
    // Limits how far a sharp corner may reach out, measured against the pen width; past the limit
    // the clipped join cuts the corner off.
    Pen->SetMiterLimit(4);
    return Pen;
}

// Builds a new font that the caller owns. An empty name, or "default" in upper or lower case,
// becomes Arial, and a size of 0 becomes 8 points. The size is in points, so its pixel size
// follows the resolution of the surface.
TGPFont* CreateGPFont(const TKelGraphicsFont* AFont) {
    String Name = AFont->Name();
    if (Name.empty() || UpperCase(Name) == u"DEFAULT") Name = u"Arial";
    const Integer Size = AFont->Size() == 0 ? 8 : AFont->Size();
    // FontStyleRegular is zero, so the styles can be added as bits and combined freely, bold with
    // underline for example.
    Integer Style = FontStyleRegular;
    if (AFont->Style().Contains(fsBold)) Style |= FontStyleBold;
    if (AFont->Style().Contains(fsItalic)) Style |= FontStyleItalic;
    if (AFont->Style().Contains(fsUnderline)) Style |= FontStyleUnderline;
    if (AFont->Style().Contains(fsStrikeOut)) Style |= FontStyleStrikeout;
    return new TGPFont(Name, Single(Size), Style, UnitPoint);
}

// Text takes the font colour at full opacity; DrawText uses this brush when no text fill is set.
TGPBrush* CreateGPFontBrush(const TKelGraphicsFont* AFont) {
    return new TGPSolidBrush(ColorToGPColor(AFont->Color(), 1));
}

// Builds a new format that the caller owns. CalculateText and DrawText both come through here, so
// measuring and drawing follow the same wrapping and accelerator rules.
TGPStringFormat* CreateGPStringFormat(TKelGraphicsTextAlign AHorizontalAlign,
                                      TKelGraphicsTextAlign AVerticalAlign, bool AWordWrapping,
                                      TKelGraphicsTextTrimming ATrimming, bool AShowAcceleratorChar) {
    auto* Format = new TGPStringFormat();
    Format->SetAlignment(GPAlignment(AHorizontalAlign));
    Format->SetLineAlignment(GPAlignment(AVerticalAlign));
    // NoClip lets glyph parts that hang over the layout rectangle be painted instead of being cut
    // at its edge.
    Integer Flags = StringFormatFlagsNoClip;
    if (!AWordWrapping) Flags |= StringFormatFlagsNoWrap;
    Format->SetFormatFlags(Flags);
    // For gttNone neither line applies and the format keeps the trimming it was made with.
    if (ATrimming == gttCharacter) Format->SetTrimming(StringTrimmingCharacter);
    if (ATrimming == gttWord) Format->SetTrimming(StringTrimmingWord);
    // Show turns "&File" into "File" with the F underlined; None prints the ampersand as an
    // ordinary character.
    Format->SetHotkeyPrefix(AShowAcceleratorChar ? HotkeyPrefixShow : HotkeyPrefixNone);
    return Format;
}

// The stops of a gradient repeated (or mirrored) over [0, ACount) of its
// length, then squeezed into [0, 1]: ACount times the gradient, as the spread
// paints it beyond its end.
void SpreadStops(std::vector<ARGB>& AColors, std::vector<Single>& APositions, Integer ACount,
                 TKelGraphicsGradientSpread ASpread) {
    // One copy is the gradient itself, so the stops stay as they are. The test for empty stops
    // also guards the calls to back() further down.
    if (ACount <= 1 || AColors.empty()) return;
    std::vector<ARGB> Colors;
    std::vector<Single> Positions;
    const size_t N = AColors.size();
    for (Integer Copy = 0; Copy < ACount; ++Copy) {
        // Only the odd copies of a reflected gradient run backwards. With stops A at 0 and B at 1
        // and ACount 2, reflecting gives A 0, B 0.5, B 0.5, A 1, while repeating gives A 0, B 0.5,
        // A 0.5, B 1.
        const bool Mirror = ASpread == ggsReflect && Copy % 2 == 1;
        for (size_t I = 0; I < N; ++I) {
            // A mirrored copy walks the stops from last to first and takes 1 minus their position,
            // which keeps the output positions rising, as GDI+ needs them.
            const size_t K = Mirror ? N - 1 - I : I;
            const Single At = Mirror ? 1 - APositions[K] : APositions[K];
            if (ASpread == ggsPad && Copy > 0) {
                // Padding: the last colour up to the end.
                Colors.push_back(AColors.back());
                Positions.push_back(1);
                break;
            }
            Colors.push_back(AColors[K]);
            Positions.push_back((Copy + At) / Single(ACount));
        }
        // The inner break leaves just the loop over the stops; this one ends the copies too, as a
        // padded gradient needs a single closing stop. A at 0 and B at 1 with ACount 2 become A 0,
        // B 0.5, B 1.
        if (ASpread == ggsPad && Copy > 0) break;
    }
    // GDI+ accepts interpolation stops only if the last one lies at 1, so stops that end earlier
    // get their last colour repeated there.
    if (Positions.back() < 1) {
        Colors.push_back(Colors.back());
        Positions.push_back(1);
    }
    AColors = std::move(Colors);
    APositions = std::move(Positions);
}

// The stops of a gradient cut at APart of its length (0 < APart < 1) and
// stretched to the whole: the colour at APart becomes the last stop.
void CutStops(std::vector<ARGB>& AColors, std::vector<Single>& APositions, Double APart) {
    std::vector<ARGB> Colors;
    std::vector<Single> Positions;
    for (size_t I = 0; I < AColors.size(); ++I) {
        // Stops up to the cut stay and move outwards: with APart 0.5 a stop at 0.25 lands at 0.5,
        // and one exactly at the cut lands at 1.
        if (APositions[I] <= APart) {
            Colors.push_back(AColors[I]);
            Positions.push_back(Single(APositions[I] / APart));
            continue;
        }
        // The first stop beyond the cut is replaced by the colour at the cut. If it is the very
        // first stop there is nothing before it to mix with, and its colour is taken whole.
        ARGB Last = AColors[I];
        if (I > 0 && APositions[I] > APositions[I - 1]) {
            const Double T = (APart - APositions[I - 1]) / (APositions[I] - APositions[I - 1]);
            Last = 0;
            // Mixes blue, green, red and alpha one by one, since a sum over the packed value would
            // carry from one channel into the next. With stops at 0 and 1 and APart 0.25, T is
            // 0.25 and a channel going from 0 to 200 becomes 50.
            for (const int Shift : {0, 8, 16, 24}) {
                const Double From = (AColors[I - 1] >> Shift) & 0xFF, To = (AColors[I] >> Shift) & 0xFF;
                Last |= ARGB(std::lround(From + (To - From) * T)) << Shift;
            }
        }
        Colors.push_back(Last);
        Positions.push_back(1);
        // Later stops lie wholly beyond the cut and are dropped.
        break;
    }
    AColors = std::move(Colors);
    APositions = std::move(Positions);
}

// A linear gradient from the geometry's start to AEnd, spread as the geometry
// says.
TGPBrush* LinearGeometryBrush(const TKelGraphicsGradientGeometry& G, const TGPPointF& AEnd,
                              const std::vector<ARGB>& AColors, const std::vector<Single>& APositions,
                              const TGPMatrix& ATransform) {
    // The two colours are placeholders for the constructor, replaced by the full stops on the next
    // line. AColors must not be empty, because front() and back() are read; CreateGeometryBrush
    // returns early in that case.
    auto* Brush = new TGPLinearGradientBrush(GPPoint(G.Start), AEnd, AColors.front(), AColors.back());
    Brush->SetInterpolationColors(AColors.data(), APositions.data(), Integer(AColors.size()));
    Brush->SetWrapMode(G.Spread == ggsPad       ? WrapModeClamp
                       : G.Spread == ggsReflect ? WrapModeTileFlipX
                                                : WrapModeTile);
    Brush->SetTransform(&ATransform);
    return Brush;
}

// A brush for a fill with an explicit gradient geometry (see
// TKelGraphicsGradientGeometry). ABounds: the device bounds of the area.
TGPBrush* CreateGeometryBrush(const TKelGraphicsFill* AFill, std::vector<ARGB> AColors,
                              std::vector<Single> APositions, const TGPRectF& ABounds) {
    // The stops come in by value because the radial case below cuts, repeats and reverses them in
    // place.
    const TKelGraphicsGradientGeometry& G = AFill->GradientGeometry();
    // A gradient without stops paints nothing: opacity 0 gives a solid brush with alpha 0, so the
    // callers still get a brush they can use.
    if (AColors.empty()) return new TGPSolidBrush(ColorToGPColor(gcNull, 0));
    const TGPMatrix Transform = GPMatrix(G.Transform);
    if (AFill->GradientType() == gfgtLinear) {
        return LinearGeometryBrush(G, GPPoint(G.End), AColors, APositions, Transform);
    }
    // Radial: rings from the circle inwards to the focus. The circle grows by
    // a whole number of radii until it covers the area, and the spread fills
    // the rings beyond the first.
    const TKelGraphicsMatrix ToGradient = G.Transform.Inverse();
    // Seen from far off (the area small beside its distance from the centre
    // and the focus), the rings over the area are straight to far below a
    // pixel: a linear gradient along the line from the centre paints them,
    // where a circle of that size would cost without end.
    const TPointF Middle = PointF(ABounds.X + ABounds.Width / 2, ABounds.Y + ABounds.Height / 2) * ToGradient;
    const Double Away = std::hypot(Double(Middle.X) - G.Start.X, Double(Middle.Y) - G.Start.Y);
    // The larger of two extents: from the centre to the focus, and from the middle of the area to
    // its farthest corner. Away is measured against it to tell whether the area is seen from far
    // off.
    Double Size = std::hypot(Double(G.End.X) - G.Start.X, Double(G.End.Y) - G.Start.Y);
    for (const Single X : {ABounds.X, ABounds.X + ABounds.Width})
        for (const Single Y : {ABounds.Y, ABounds.Y + ABounds.Height}) {
            const TPointF P = PointF(X, Y) * ToGradient;
            Size = std::max(Size, std::hypot(Double(P.X) - Middle.X, Double(P.Y) - Middle.Y));
        }
    // With Size 10 the linear brush is used once the middle of the area is more than 10000 units
    // from the centre. The finite test keeps out a transform whose inverse gives no usable
    // numbers.
    if (G.Radius > 0 && std::isfinite(Away) && Away > 1000 * Size) {
        // Shortens the line from the centre to the middle of the area to one radius, so that a
        // single run of the stops covers one ring. With Radius 100 and Away 20000, Along is 0.005
        // and End lies 100 units from Start.
        const Double Along = G.Radius / Away;
        const TPointF End = PointF(Single(G.Start.X + (Middle.X - G.Start.X) * Along),
                                   Single(G.Start.Y + (Middle.Y - G.Start.Y) * Along));
        return LinearGeometryBrush(G, GPPoint(End), AColors, APositions, Transform);
    }
    // The distance to be covered, counted in radii: the farthest corner from the centre plus the
    // offset of the focus. With Radius 10, a corner 25 away and the focus on the centre, Reach is
    // 2.5.
    Double Reach = 0;
    if (G.Radius > 0) {
        for (const Single X : {ABounds.X, ABounds.X + ABounds.Width})
            for (const Single Y : {ABounds.Y, ABounds.Y + ABounds.Height}) {
                const TPointF P = PointF(X, Y) * ToGradient;
                Reach = std::max(Reach,
                                 Double(std::hypot(P.X - G.Start.X, P.Y - G.Start.Y)) / G.Radius +
                                     Double(std::hypot(G.End.X - G.Start.X, G.End.Y - G.Start.Y)) / G.Radius);
            }
    }
    // A circle far larger than the area is cut down to twice what the area
    // needs, its stops with it: the brush's time grows with the size of its
    // circle on the device, and that of a huge one does not end.
    Double Part = 1;
    if (Reach > 0 && Reach < 0.25) {
        // With Radius 1000 and Reach 0.1 the area needs 100 units; Part becomes 0.2 and the circle
        // gets a radius of 200. As Reach is below 0.25 here, Part stays below 0.5, inside the
        // range CutStops asks for.
        Part = 2 * Reach;
        CutStops(AColors, APositions, Part);
    }
    // Rounded up to whole radii so that the repeated stops end on a full ring: a Reach of 2.5
    // gives 3 copies. The lower limit keeps the first ring when Reach is 0 or small, the upper one
    // bounds the number of stops made.
    const Integer Count = Integer(std::clamp<Double>(std::ceil(Reach), 1, 64));
    SpreadStops(AColors, APositions, Count, G.Spread);
    // Count and Part are never both different from 1: a cut happens below a Reach of 0.25, where
    // Count is 1. The circle has to grow by the same Count that SpreadStops squeezed the stops by,
    // or the rings would change width.
    const Single R = Single(G.Radius * Count * Part);
    // The circle is taken to the device before the brush flattens it, so
    // that the rings are round at any size (flattened in gradient units, a
    // small circle scaled up would show its corners).
    TGPGraphicsPath Circle;
    Circle.AddEllipse(GPRectF(G.Start.X - R, G.Start.Y - R, 2 * R, 2 * R));
    Circle.Transform(&Transform);
    auto* Brush = new TGPPathGradientBrush(&Circle);
    // The circle is already transformed, so the focus must be too. The brush gets no transform of
    // its own, as that would apply G.Transform a second time.
    Brush->SetCenterPoint(GPPoint(G.End * G.Transform));
    // The stops count from the focus outwards, but GDI+ counts a path gradient from its boundary
    // inwards. Stops at 0, 0.25 and 1 become 0, 0.75 and 1 with their colours in reverse order;
    // without reversing the lists too, the positions would fall instead of rise.
    std::reverse(AColors.begin(), AColors.end());
    std::reverse(APositions.begin(), APositions.end());
    for (Single& Position : APositions)
        Position = 1 - Position;
    Brush->SetInterpolationColors(AColors.data(), APositions.data(), Integer(AColors.size()));
    return Brush;
}

// Builds a new brush that the caller owns. APath gives the area and the shape of a path gradient;
// without it the bounds are used. AGraphics serves to find the visible part and may be null, in
// which case the whole area counts.
TGPBrush* CreateGPBrush(const TKelGraphicsFill* AFill, const TGPGraphicsPath* APath, TGPGraphics* AGraphics) {
    TGPRectF Bounds;
    if (APath) const_cast<TGPGraphicsPath*>(APath)->GetBounds(Bounds);
    if (AFill->Kind() == gfkSolid) return new TGPSolidBrush(ColorToGPColor(AFill->Color(), AFill->Opacity()));
    if (AFill->Kind() != gfkGradient) return new TGPSolidBrush(ColorToGPColor(gcNull, 0)); // see-through

    // One unit of margin on each side keeps the area from being empty, as GDI+ makes no linear
    // gradient over a rectangle without width or height. A flat area of 100 by 0 becomes 102 by 2.
    Bounds = GPRectF(Bounds.X - 1, Bounds.Y - 1, Bounds.Width + 2, Bounds.Height + 2);
    // Only the visible part of the area is painted; a brush made for a
    // shape reaching far beyond the target would cost in proportion.
    TGPRectF Visible;
    if (AGraphics && AGraphics->GetVisibleClipBounds(Visible) == Ok && Visible.Width > 0 &&
        Visible.Height > 0) {
        const Single Left = std::max(Bounds.X, Visible.X), Top = std::max(Bounds.Y, Visible.Y);
        const Single Right = std::min(Bounds.X + Bounds.Width, Visible.X + Visible.Width);
        const Single Bottom = std::min(Bounds.Y + Bounds.Height, Visible.Y + Visible.Height);
        // An area entirely outside the visible part keeps its full bounds, because the overlap
        // would have no size to build a brush on.
        if (Right > Left && Bottom > Top) Bounds = GPRectF(Left, Top, Right - Left, Bottom - Top);
    }

    // The stops, from the start of the gradient (0) to its end (1).
    std::vector<ARGB> Colors;
    std::vector<Single> Positions;
    if (AFill->GradientMode() == gfgmDefault) {
        const Single Opacity = AFill->Opacity();
        // A missing mirror colour, either of the two, gives the plain gradient from Color to
        // ColorTo.
        if (AFill->ColorMirror() == gcNull || AFill->ColorMirrorTo() == gcNull) {
            Colors = {ColorToGPColor(AFill->Color(), Opacity), ColorToGPColor(AFill->ColorTo(), Opacity)};
            Positions = {0, 1};
        } else {
            Colors = {ColorToGPColor(AFill->Color(), Opacity), ColorToGPColor(AFill->ColorTo(), Opacity),
                      ColorToGPColor(AFill->ColorMirror(), Opacity),
                      ColorToGPColor(AFill->ColorMirrorTo(), Opacity)};
            // Two stops share 0.5, which makes a hard edge in the middle: the first half runs from
            // Color to ColorTo, the second from ColorMirror to ColorMirrorTo.
            Positions = {0, 0.5f, 0.5f, 1};
        }
    } else {
        const TKelGraphicsFillGradientItems* Items = AFill->GradientItems();
        // Each item brings its own opacity, and the opacity of the fill is not applied here. The
        // items are taken in list order without sorting, so the list itself has to run from low
        // positions to high.
        for (Integer I = 0; I < Items->Count(); ++I) {
            const TKelGraphicsFillGradientItem* Item = Items->Items(I);
            Colors.push_back(ColorToGPColor(Item->Color(), Item->Opacity()));
            Positions.push_back(Item->Position());
        }
        // GDI+ needs the first stop at 0 and the last at 1. Items at 0.2 and 0.8 become stops at
        // 0, 0.2, 0.8 and 1, with the outer colours repeated, so the ends are flat. An empty list
        // stays empty and is tested for below.
        if (!Colors.empty()) {
            if (std::find(Positions.begin(), Positions.end(), 0.0f) == Positions.end()) {
                Colors.insert(Colors.begin(), Colors.front());
                Positions.insert(Positions.begin(), 0);
            }
            if (std::find(Positions.begin(), Positions.end(), 1.0f) == Positions.end()) {
                Colors.push_back(Colors.back());
                Positions.push_back(1);
            }
        }
    }

    // An explicit geometry replaces the orientation, centre point and gradient matrix used below,
    // so it has to be tested before them.
    if (AFill->GradientGeometry().Active) return CreateGeometryBrush(AFill, Colors, Positions, Bounds);

    const TGPMatrix GradientMatrix = GPMatrix(AFill->GradientMatrix());
    if (AFill->GradientType() == gfgtLinear) {
        TGPLinearGradientBrush* Brush = nullptr;
        // The two zero colours are placeholders for the stops set below. If there are no stops
        // they remain, and zero is fully transparent.
        switch (AFill->Orientation()) {
        case gfoHorizontal:
            Brush = new TGPLinearGradientBrush(Bounds, 0, 0, LinearGradientModeHorizontal);
            break;
        case gfoVertical:
            Brush = new TGPLinearGradientBrush(Bounds, 0, 0, LinearGradientModeVertical);
            break;
        case gfoCustom:
            Brush = new TGPLinearGradientBrush(Bounds, 0, 0, AFill->GradientAngle(), false);
            break;
        }
        if (!Colors.empty())
            Brush->SetInterpolationColors(Colors.data(), Positions.data(), Integer(Colors.size()));
        TGPMatrix Transform;
        // The constructor may already have given the brush a transform for its rectangle and
        // angle, so the fill's matrix is combined with it instead of replacing it. Prepending
        // makes the fill's matrix act first.
        Brush->GetTransform(&Transform);
        Transform.Multiply(&GradientMatrix, MatrixOrderPrepend);
        Brush->SetTransform(&Transform);
        return Brush;
    }

    // A path gradient runs from the boundary (0) to the centre (1): the stops reversed.
    TGPGraphicsPath BoundsPath;
    // With no path the widened bounds serve as the boundary. BoundsPath is declared out here so
    // that it is still alive when the brush is made from it.
    if (!APath) BoundsPath.AddRectangle(Bounds);
    auto* Brush = new TGPPathGradientBrush(APath ? APath : &BoundsPath);
    if (AFill->GradientCenterColor() != gcNull)
        Brush->SetCenterColor(ColorToGPColor(AFill->GradientCenterColor(), AFill->Opacity()));
    Brush->SetCenterPoint(GPPoint(AFill->GradientCenterPoint()));
    std::reverse(Colors.begin(), Colors.end());
    std::reverse(Positions.begin(), Positions.end());
    for (Single& Position : Positions)
        Position = 1 - Position;
    if (!Colors.empty())
        Brush->SetInterpolationColors(Colors.data(), Positions.data(), Integer(Colors.size()));
    Brush->SetTransform(&GradientMatrix);
    return Brush;
}

// ---- The context -------------------------------------------------------------

TKelGraphicsContextWin::TKelGraphicsContextWin(TKelGraphics* AGraphics)
    : TKelGraphicsContext(AGraphics), FScale(TRarEvads::GetDPIScale()),
      FFont(std::make_unique<TKelGraphicsFont>()),
      FFill(std::make_unique<TKelGraphicsFill>(gfkSolid, 0xFFFFFF)),
      FStroke(std::make_unique<TKelGraphicsStroke>(gskSolid, 0xC0C0C0)) {
    // The handlers are attached after the three objects have been made, so their starting values
    // trigger nothing and no pen is made here. They capture this, which ties them to the lifetime
    // of the context that owns the objects.
    FFont->OnChanged = [this](TObject*) { FontChanged(); };
    FFill->OnChanged = [this](TObject*) { FillChanged(); };
    FStroke->OnChanged = [this](TObject*) { StrokeChanged(); };
}

TKelGraphicsContextWin::~TKelGraphicsContextWin() {
    DestroyResources();
}

// Called by SetSize, Render and the destructor, at times in succession; the test makes a repeated
// call do nothing. The state is restored while the surface still exists, and the saved text matrix
// goes too, since it belongs to the transform of that surface.
void TKelGraphicsContextWin::DestroyResources() {
    if (!FGPGraphics) return;
    FGPGraphics->Restore(FSaveGP);
    FTextMatrix.reset();
    FGPGraphics.reset();
}

// Changes a setting for good, not just until the next restore: back to the base state, make the
// change, save the result as the new base. Clip and transform set since the last base are lost,
// and state numbers taken by SaveState in between no longer hold, so call this before them.
template <class F>
void TKelGraphicsContextWin::ChangeBaseState(F&& AChange) {
    if (!HasSurface()) return;
    FGPGraphics->Restore(FSaveGP);
    AChange();
    // Restoring uses up the saved state, so a new one has to be taken even if AChange did nothing.
    FSaveGP = FGPGraphics->Save();
}

// Draws with a dashed pen at default smoothing, so the dots and dashes stay crisp, and leaves
// solid lines at the current mode. It also tests for the surface, which is why many Draw methods
// do not. ADraw must not come back in here: FSmoothingMode holds one value, and an inner call
// would overwrite the mode to be restored.
template <class F>
void TKelGraphicsContextWin::WithPenSmoothing(F&& ADraw) {
    if (!HasSurface()) return;
    // FGPPen is made by StrokeChanged and may still be null, which counts as not dashed.
    const bool Dashed = FGPPen && FGPPen->GetDashStyle() != DashStyleSolid;
    if (Dashed) {
        FSmoothingMode = FGPGraphics->GetSmoothingMode();
        FGPGraphics->SetSmoothingMode(SmoothingModeDefault);
    }
    ADraw();
    if (Dashed) FGPGraphics->SetSmoothingMode(FSmoothingMode);
}

// With the alternate mode, areas covered an even number of times stay empty, so a figure inside
// another one becomes a hole.
TKelGraphicsPathHandle TKelGraphicsContextWin::CreatePath() {
    return std::make_unique<TGPGraphicsPath>(FillModeAlternate);
}

// Reads the fill of the owning graphics object, not FFill, so the two can differ until the fill
// has been passed to SetFill.
TColor TKelGraphicsContextWin::GetFillColor() {
    return Graphics() ? Graphics()->Fill()->Color() : gcNull;
}

// Opens a new surface on the canvas handle. The old one is closed first, so that its state is
// restored before another is laid over the canvas. Smoothing, text quality, clip and transform
// start afresh, while pen and font are kept. Without a canvas just the size is remembered.
void TKelGraphicsContextWin::SetSize(Single AWidth, Single AHeight) {
    FContextSize = SizeF(AWidth, AHeight);
    DestroyResources();
    TCanvas* Target = Canvas();
    if (!Target) return;
    FGPGraphics = std::make_unique<TGPGraphics>(Target->Handle());
    FSaveGP = FGPGraphics->Save();
}

// Closes the surface, after which SetSize has to be called before more can be drawn. Clearing the
// flag first makes a second call do nothing.
void TKelGraphicsContextWin::Render() {
    if (!FNeedsRendering) return;
    FNeedsRendering = false;
    DestroyResources();
}

void TKelGraphicsContextWin::EndScene() {
    if (HasSurface()) Render();
}

// ---- State -------------------------------------------------------------------

void TKelGraphicsContextWin::FillChanged() {
    // Every fill builds its brush for the path it fills.
    FGPBrush.reset();
}

// Built at once and not on demand like the font, because the Draw methods use FGPPen directly.
void TKelGraphicsContextWin::StrokeChanged() {
    FGPPen.reset(CreateGPPen(FStroke.get()));
}

void TKelGraphicsContextWin::FontChanged() {
    // Made when text is first measured or drawn: finding a font is dear.
    FGPFont.reset();
}

// The font stays with the context, and the pointer holds until FontChanged drops it, so fetch it
// anew for each use.
TGPFont* TKelGraphicsContextWin::GPFont() {
    if (!FGPFont) FGPFont.reset(CreateGPFont(FFont.get()));
    return FGPFont.get();
}

// Has to run for each path to be filled: the brush depends on the bounds of the path and on the
// visible part of the surface, both of which can change while FFill stays the same.
void TKelGraphicsContextWin::UpdateBrush(const TGPGraphicsPath* APath) {
    FGPBrush.reset(CreateGPBrush(FFill.get(), APath, FGPGraphics.get()));
}

// FillRect, FillPolygon and the like paint with FFill whatever fill they are given, so this has to
// be called before them. Without a surface the call is ignored, not kept for later.
void TKelGraphicsContextWin::SetFill(const TKelGraphicsFill* AFill) {
    if (!HasSurface() || !AFill) return;
    // Assign leaves the matrix and the explicit geometry out.
    FFill->SetGradientMatrix(AFill->GradientMatrix());
    FFill->SetGradientGeometry(AFill->GradientGeometry());
    FFill->Assign(AFill);
}

void TKelGraphicsContextWin::SetFillKind(TKelGraphicsFillKind AKind) {
    if (HasSurface()) FFill->SetKind(AKind);
}

void TKelGraphicsContextWin::SetFillColor(TColor AColor) {
    if (HasSurface()) FFill->SetColor(AColor);
}

void TKelGraphicsContextWin::SetStroke(const TKelGraphicsStroke* AStroke) {
    if (HasSurface() && AStroke) FStroke->Assign(AStroke);
}

// This and the next two go through FStroke, not straight to the pen, so that its change event
// rebuilds FGPPen and both stay in step.
void TKelGraphicsContextWin::SetStrokeKind(TKelGraphicsStrokeKind AKind) {
    if (HasSurface()) FStroke->SetKind(AKind);
}

void TKelGraphicsContextWin::SetStrokeColor(TColor AColor) {
    if (HasSurface()) FStroke->SetColor(AColor);
}

void TKelGraphicsContextWin::SetStrokeWidth(Single AWidth) {
    if (HasSurface()) FStroke->SetWidth(AWidth);
}

void TKelGraphicsContextWin::SetFont(const TKelGraphicsFont* AFont) {
    if (HasSurface() && AFont) FFont->Assign(AFont);
}

void TKelGraphicsContextWin::SetFontColor(TColor AColor) {
    if (HasSurface()) FFont->SetColor(AColor);
}

void TKelGraphicsContextWin::SetFontName(const String& AName) {
    if (HasSurface()) FFont->SetName(AName);
}

void TKelGraphicsContextWin::SetFontSize(Integer ASize) {
    if (HasSurface()) FFont->SetSize(ASize);
}

void TKelGraphicsContextWin::SetFontStyles(TFontStyles AStyle) {
    if (HasSurface()) FFont->SetStyle(AStyle);
}

// Takes effect with the next text, as the string format is made anew for each measuring or
// drawing.
void TKelGraphicsContextWin::SetShowAcceleratorChar(bool AShowAcceleratorChar) {
    if (HasSurface()) FShowAcceleratorChar = AShowAcceleratorChar;
}

// Goes into the base state, so it outlasts ResetTransform but not a new SetSize.
void TKelGraphicsContextWin::SetAntiAliasing(bool AAntiAliasing) {
    ChangeBaseState([&] {
        FGPGraphics->SetSmoothingMode(AAntiAliasing ? SmoothingModeAntiAlias : SmoothingModeDefault);
    });
}

void TKelGraphicsContextWin::SetTextQuality(TKelGraphicsTextQuality ATextQuality) {
    ChangeBaseState([&] {
        switch (ATextQuality) {
        case gtqDefault:
            FGPGraphics->SetTextRenderingHint(TextRenderingHintSystemDefault);
            break;
        case gtqAntiAliasing:
            FGPGraphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
            break;
        case gtqClearType:
            FGPGraphics->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
            break;
        }
    });
}

// Keeps the number GDI+ gives for the saved state in AState. Pairs have to be nested: restoring an
// outer state also discards the ones saved after it.
void TKelGraphicsContextWin::SaveState(TKelGraphicsSaveState* AState) {
    if (HasSurface() && AState) AState->SetCustomSaveDC(FGPGraphics->Save());
}

void TKelGraphicsContextWin::RestoreState(TKelGraphicsSaveState* AState) {
    if (HasSurface() && AState) FGPGraphics->Restore(Cardinal(AState->CustomSaveDC()));
}

// ---- Clip and transform ------------------------------------------------------

void TKelGraphicsContextWin::ClipRect(const TRectF& ARect) {
    if (HasSurface()) FGPGraphics->SetClip(GPRect(ARect), CombineModeReplace);
}

void TKelGraphicsContextWin::ClipPath(const TKelGraphicsPath* APath) {
    if (!HasSurface() || !APath) return;
    const TKelGraphicsPathHandle Path = ConvertToPath(APath, KelPathFlatness, true);
    FGPGraphics->SetClip(Path.get(), CombineModeReplace);
}

// Lifts the clip altogether and leaves the transform alone, unlike ResetTransform, which goes back
// to the whole base state.
void TKelGraphicsContextWin::ResetClip() {
    if (HasSurface()) FGPGraphics->ResetClip();
}

// Works by restoring the base state, so the clip set since then is reset together with the
// transform.
void TKelGraphicsContextWin::ResetTransform() {
    ChangeBaseState([] {});
}

// Prepending makes the latest call act first on the coordinates. After TranslateTransform(10, 0)
// and ScaleTransform(2, 2), an X of 5 is scaled to 10 and then moved to 20.
void TKelGraphicsContextWin::ScaleTransform(Single AX, Single AY) {
    if (HasSurface()) FGPGraphics->ScaleTransform(AX, AY, MatrixOrderPrepend);
}

void TKelGraphicsContextWin::RotateTransform(Single AAngle) {
    if (HasSurface()) FGPGraphics->RotateTransform(AAngle, MatrixOrderPrepend);
}

void TKelGraphicsContextWin::TranslateTransform(Single AX, Single AY) {
    if (HasSurface()) FGPGraphics->TranslateTransform(AX, AY, MatrixOrderPrepend);
}

// Without a surface the result is the identity, so callers can calculate with it in either case.
TKelGraphicsMatrix TKelGraphicsContextWin::GetMatrix() {
    TKelGraphicsMatrix Result = TKelGraphicsMatrix::Identity();
    if (!HasSurface()) return Result;
    TGPMatrix Transform;
    FGPGraphics->GetTransform(&Transform);
    Single M[6];
    Transform.GetElements(M);
    Result.m11 = M[0];
    Result.m12 = M[1];
    Result.m21 = M[2];
    Result.m22 = M[3];
    Result.m31 = M[4];
    Result.m32 = M[5];
    return Result;
}

// Replaces the whole transform; to go on from the present one, combine with GetMatrix first.
void TKelGraphicsContextWin::SetMatrix(const TKelGraphicsMatrix& AMatrix) {
    if (!HasSurface()) return;
    const TGPMatrix Transform = GPMatrix(AMatrix);
    FGPGraphics->SetTransform(&Transform);
}

// ---- Paths -------------------------------------------------------------------

void TKelGraphicsContextWin::PathOpen(TGPGraphicsPath* APath) {
    if (APath) APath->StartFigure();
}

// Touches no path: a GDI+ path has no current point, so it is kept in FMovePoint for the next line
// or curve. That member is shared by the whole context, so two paths must not be built in
// alternation.
void TKelGraphicsContextWin::PathMoveTo(TGPGraphicsPath*, const TPointF& APoint) {
    FMovePoint = APoint;
}

void TKelGraphicsContextWin::PathLineTo(TGPGraphicsPath* APath, const TPointF& APoint) {
    if (APath) APath->AddLine(GPPoint(FMovePoint), GPPoint(APoint));
    // Moves on even without a path, so the next segment starts where this one ended.
    FMovePoint = APoint;
}

void TKelGraphicsContextWin::PathCurveTo(TGPGraphicsPath* APath, const TKelGraphicsPathCubicBezier& ABezier,
                                         Single) {
    if (APath)
        APath->AddBezier(GPPoint(FMovePoint), GPPoint(ABezier[1]), GPPoint(ABezier[2]), GPPoint(ABezier[3]));
    // The curve begins at FMovePoint, and ABezier[0] is not read; a caller has to move to the
    // start of the curve first.
    FMovePoint = ABezier[3];
}

// Closes the figure in the path but leaves FMovePoint at the last point, so a new figure needs its
// own PathMoveTo.
void TKelGraphicsContextWin::PathClose(TGPGraphicsPath* APath) {
    if (APath) APath->CloseFigure();
}

// ---- Shapes ------------------------------------------------------------------

void TKelGraphicsContextWin::FillGPPath(const TGPGraphicsPath* APath) {
    // FGPGraphics is used without a test here, so the Fill methods check HasSurface before they
    // call this.
    UpdateBrush(APath);
    FGPGraphics->FillPath(FGPBrush.get(), APath);
}

void TKelGraphicsContextWin::DrawLine(const TKelGraphicsStroke*, const TPointF& AFromPoint,
                                      const TPointF& AToPoint, TKelGraphicsModifyPointMode,
                                      TKelGraphicsModifyPointMode) {
    WithPenSmoothing([&] { FGPGraphics->DrawLine(FGPPen.get(), GPPoint(AFromPoint), GPPoint(AToPoint)); });
}

void TKelGraphicsContextWin::DrawPolygon(const TKelGraphicsStroke*, const TKelGraphicsPathPolygon& APolygon) {
    if (APolygon.empty()) return;
    const std::vector<TGPPointF> Points = GPPoints(APolygon);
    // DrawPolygon joins the last point to the first, where DrawPolyline leaves the line open.
    WithPenSmoothing([&] { FGPGraphics->DrawPolygon(FGPPen.get(), Points.data(), Integer(Points.size())); });
}

void TKelGraphicsContextWin::DrawPolyline(const TKelGraphicsStroke*,
                                          const TKelGraphicsPathPolygon& APolyline) {
    if (APolyline.empty()) return;
    const std::vector<TGPPointF> Points = GPPoints(APolyline);
    WithPenSmoothing([&] { FGPGraphics->DrawLines(FGPPen.get(), Points.data(), Integer(Points.size())); });
}

void TKelGraphicsContextWin::FillPolygon(const TKelGraphicsFill*, const TKelGraphicsPathPolygon& APolygon) {
    if (!HasSurface() || APolygon.empty()) return;
    const std::vector<TGPPointF> Points = GPPoints(APolygon);
    TGPGraphicsPath Path;
    // AddPolygon closes the figure, so an open polyline passed on by FillPolyline is filled as
    // though its ends were joined.
    Path.AddPolygon(Points.data(), Integer(Points.size()));
    FillGPPath(&Path);
}

void TKelGraphicsContextWin::FillPolyline(const TKelGraphicsFill* AFill,
                                          const TKelGraphicsPathPolygon& APolyline) {
    FillPolygon(AFill, APolyline);
}

void TKelGraphicsContextWin::DrawArc(const TKelGraphicsStroke*, const TPointF& ACenter,
                                     const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
    WithPenSmoothing([&] {
        // GDI+ takes the box around the whole ellipse: centre (50, 50) and radii (20, 10) give X
        // 30, Y 40, width 40 and height 20. Angles are in degrees, clockwise from the X axis.
        FGPGraphics->DrawArc(FGPPen.get(), ACenter.X - ARadius.X, ACenter.Y - ARadius.Y, 2 * ARadius.X,
                             2 * ARadius.Y, AStartAngle, ASweepAngle);
    });
}

void TKelGraphicsContextWin::FillArc(const TKelGraphicsFill*, const TPointF& ACenter, const TPointF& ARadius,
                                     Single AStartAngle, Single ASweepAngle) {
    if (!HasSurface()) return;
    TGPGraphicsPath Path;
    // The path holds just the arc, and filling closes it with a straight line between its ends.
    // The result is a segment, not a slice reaching to the centre.
    Path.AddArc(ACenter.X - ARadius.X, ACenter.Y - ARadius.Y, 2 * ARadius.X, 2 * ARadius.Y, AStartAngle,
                ASweepAngle);
    FillGPPath(&Path);
}

void TKelGraphicsContextWin::DrawRect(const TKelGraphicsStroke* AStroke, const TRectF& ARect,
                                      TKelGraphicsSides ASides, TKelGraphicsModifyRectMode AModifyRectMode) {
    const TRectF R = ModifyRect(ARect, AModifyRectMode);
    // Right and Bottom lie just past the rectangle, so the lines go one unit further in: a
    // rectangle from 0 to 10 has its right side at 9.
    const Single Right = R.Right - 1;
    const Single Bottom = R.Bottom - 1;
    // Each side is a line of its own, so that any set of sides can be drawn. DrawLine tests for
    // the surface.
    if (ASides.Contains(gsTop))
        DrawLine(AStroke, PointF(R.Left, R.Top), PointF(Right, R.Top), gcpmRightDown, gcpmRightDown);
    if (ASides.Contains(gsLeft))
        DrawLine(AStroke, PointF(R.Left, R.Top), PointF(R.Left, Bottom), gcpmRightDown, gcpmRightDown);
    if (ASides.Contains(gsBottom))
        DrawLine(AStroke, PointF(R.Left, Bottom), PointF(Right, Bottom), gcpmRightDown, gcpmRightDown);
    if (ASides.Contains(gsRight))
        DrawLine(AStroke, PointF(Right, R.Top), PointF(Right, Bottom), gcpmRightDown, gcpmRightDown);
}

void TKelGraphicsContextWin::FillRect(const TKelGraphicsFill*, const TRectF& ARect,
                                      TKelGraphicsModifyRectMode AModifyRectMode) {
    if (!HasSurface()) return;
    TGPGraphicsPath Path;
    // The full size is filled, without the one unit DrawRect takes off, so a fill reaches under
    // the outline of the same rectangle.
    Path.AddRectangle(GPRect(ModifyRect(ARect, AModifyRectMode)));
    FillGPPath(&Path);
}

// Builds the outline clockwise on the screen: from the bottom left up, across the top, down the
// right side and back. Corners in ACorners get a quarter circle, the others a plain point. The
// outline stays one unit inside Right and Bottom, and filling and drawing share it, so both match.
void TKelGraphicsContextWin::RoundedOutline(TKelGraphicsPath& APath, const TRectF& ARect, Single ARounding,
                                            TKelGraphicsCorners ACorners) {
    const Single R = ARounding;
    const Single L = ARect.Left;
    const Single T = ARect.Top;
    const Single Rt = ARect.Right - 1;
    const Single B = ARect.Bottom - 1;
    const TPointF Radius{R, R};
    if (ACorners.Contains(gcBottomLeft)) {
        APath.MoveTo(PointF(L + R, B));
        // An angle of -270 is the bottom of the circle, and 90 degrees clockwise lead to its left
        // side. For a rectangle from (0, 0) to (100, 50) with rounding 10, the arc runs around
        // (10, 39) from (10, 49) to (0, 39).
        APath.AddArc(PointF(L + R, B - R), Radius, -270, 90);
        APath.LineTo(PointF(L, B - R));
    } else {
        APath.MoveTo(PointF(L, B));
    }
    if (ACorners.Contains(gcTopLeft)) {
        APath.LineTo(PointF(L, T + R));
        APath.AddArc(PointF(L + R, T + R), Radius, -180, 90);
        APath.LineTo(PointF(L + R, T));
    } else {
        APath.LineTo(PointF(L, T));
    }
    if (ACorners.Contains(gcTopRight)) {
        APath.LineTo(PointF(Rt - R, T));
        APath.AddArc(PointF(Rt - R, T + R), Radius, -90, 90);
        APath.LineTo(PointF(Rt, T + R));
    } else {
        APath.LineTo(PointF(Rt, T));
    }
    if (ACorners.Contains(gcBottomRight)) {
        APath.LineTo(PointF(Rt, B - R));
        APath.AddArc(PointF(Rt - R, B - R), Radius, 0, 90);
        APath.LineTo(PointF(Rt - R, B));
    } else {
        APath.LineTo(PointF(Rt, B));
    }
    // Goes back to the point the outline started from, which depends on whether the bottom left
    // corner is rounded.
    APath.LineTo(ACorners.Contains(gcBottomLeft) ? PointF(L + R, B) : PointF(L, B));
    APath.ClosePath();
}

void TKelGraphicsContextWin::FillRoundRect(const TKelGraphicsFill* AFill, const TRectF& ARect,
                                           Single ARounding, TKelGraphicsCorners ACorners,
                                           TKelGraphicsModifyRectMode AModifyRectMode) {
    TKelGraphicsPath Path;
    RoundedOutline(Path, ModifyRect(ARect, AModifyRectMode), ARounding, ACorners);
    FillPath(AFill, &Path, pdmPolygon);
}

void TKelGraphicsContextWin::DrawRoundRect(const TKelGraphicsStroke* AStroke, const TRectF& ARect,
                                           Single ARounding, TKelGraphicsCorners ACorners,
                                           TKelGraphicsModifyRectMode AModifyRectMode) {
    TKelGraphicsPath Path;
    RoundedOutline(Path, ModifyRect(ARect, AModifyRectMode), ARounding, ACorners);
    DrawPath(AStroke, &Path, pdmPolygon);
}

void TKelGraphicsContextWin::FillEllipse(const TKelGraphicsFill*, const TRectF& ARect,
                                         TKelGraphicsModifyRectMode AModifyRectMode) {
    if (!HasSurface()) return;
    TGPGraphicsPath Path;
    Path.AddEllipse(GPRect(ModifyRect(ARect, AModifyRectMode)));
    FillGPPath(&Path);
}

void TKelGraphicsContextWin::DrawEllipse(const TKelGraphicsStroke*, const TRectF& ARect,
                                         TKelGraphicsModifyRectMode AModifyRectMode) {
    const TRectF R = ModifyRect(ARect, AModifyRectMode);
    // Width and height are one less, as in DrawRect, so the outline stays inside: a rectangle 10
    // wide gets an ellipse 9 wide.
    WithPenSmoothing(
        [&] { FGPGraphics->DrawEllipse(FGPPen.get(), R.Left, R.Top, R.Width() - 1, R.Height() - 1); });
}

void TKelGraphicsContextWin::DrawPath(const TKelGraphicsStroke* AStroke, const TKelGraphicsPath* APath,
                                      TKelGraphicsPathDrawMode APathMode) {
    if (!HasSurface() || !APath) return;
    // In this mode the path is turned into a GDI+ path and drawn in one piece; other modes take
    // the flattened route.
    if (APathMode == pdmPath) {
        const TKelGraphicsPathHandle Path = ConvertToPath(APath, KelPathFlatness, true);
        WithPenSmoothing([&] { FGPGraphics->DrawPath(FGPPen.get(), Path.get()); });
        return;
    }
    DrawFlattenedPath(AStroke, APath, APathMode);
}

void TKelGraphicsContextWin::FillPath(const TKelGraphicsFill* AFill, const TKelGraphicsPath* APath,
                                      TKelGraphicsPathDrawMode APathMode) {
    // The surface is tested here because FillGPPath does not do so itself.
    if (!HasSurface() || !APath) return;
    if (APathMode == pdmPath) {
        const TKelGraphicsPathHandle Path = ConvertToPath(APath, KelPathFlatness, true);
        FillGPPath(Path.get());
        return;
    }
    FillFlattenedPath(AFill, APath, APathMode);
}

void TKelGraphicsContextWin::DrawBitmap(const TGraphic* ABitmap, const TRectF&, const TRectF& ADstRect,
                                        Single) {
    if (!HasSurface() || !ABitmap || ABitmap->Empty()) return;
    // The graphic is saved and decoded again on each call, so drawing a large one repeatedly costs
    // that much every time.
    const std::unique_ptr<TGPImage> Image = CreateGPImage(ABitmap);
    FGPGraphics->DrawImage(Image.get(), GPRect(ADstRect));
}

// ---- Focus outlines ----------------------------------------------------------

namespace {

// Holds the smoothing mode and the pen's dash style, width and colour, and
// gives them back when it goes.
class TFocusPenScope {
public:
    // Turns the pen into an opaque dotted one, one unit wide. It changes the pen itself and not
    // FStroke, so no change event fires and the pen is not rebuilt. The stroke must not be changed
    // while the scope lives, as StrokeChanged would delete the pen FPen points to. Without a pen
    // just the smoothing is held.
    TFocusPenScope(TGPGraphics* AGraphics, TGPPen* APen, TColor AColor)
        : FGraphics(AGraphics), FPen(APen), FSmoothing(AGraphics->GetSmoothingMode()) {
        FGraphics->SetSmoothingMode(SmoothingModeDefault);
        if (!FPen) return;
        FDashStyle = FPen->GetDashStyle();
        FWidth = FPen->GetWidth();
        FPen->GetColor(FColor);
        FPen->SetDashStyle(DashStyleDot);
        FPen->SetWidth(1);
        FPen->SetColor(ColorToGPColor(AColor, 1));
    }
    // WithPenSmoothing sees the dotted pen and puts back the default mode set here; the mode from
    // before the scope returns only now.
    ~TFocusPenScope() {
        if (FPen) {
            FPen->SetWidth(FWidth);
            FPen->SetDashStyle(FDashStyle);
            FPen->SetColor(FColor);
        }
        FGraphics->SetSmoothingMode(FSmoothing);
    }
    // A copy would give the old settings back twice, the second time perhaps over newer ones.
    TFocusPenScope(const TFocusPenScope&) = delete;
    TFocusPenScope& operator=(const TFocusPenScope&) = delete;

private:
    // Both are borrowed from the context and must outlive the scope.
    TGPGraphics* FGraphics;
    TGPPen* FPen;
    SmoothingMode FSmoothing;
    DashStyle FDashStyle = DashStyleSolid;
    Single FWidth = 1;
    ARGB FColor = 0;
};

} // namespace

void TKelGraphicsContextWin::DrawFocusRectangle(const TKelGraphicsStroke* AStroke, const TRectF& ARect,
                                                TColor AColor, TKelGraphicsModifyRectMode AModifyRectMode) {
    if (!HasSurface()) return;
    // Must be a named object: an unnamed one would end with this line, and the rectangle would be
    // drawn with the ordinary pen.
    const TFocusPenScope Scope(FGPGraphics.get(), FGPPen.get(), AColor);
    DrawRect(AStroke, ARect, {gsLeft, gsTop, gsRight, gsBottom}, AModifyRectMode);
}

void TKelGraphicsContextWin::DrawFocusPath(const TKelGraphicsStroke* AStroke, const TKelGraphicsPath* APath,
                                           TColor AColor) {
    if (!HasSurface()) return;
    const TFocusPenScope Scope(FGPGraphics.get(), FGPPen.get(), AColor);
    // DrawPath tests APath for null; the scope then just changes the pen and puts it back.
    DrawPath(AStroke, APath, pdmPolygon);
}

// ---- Text --------------------------------------------------------------------

TRectF TKelGraphicsContextWin::CalculateText(const String& AText, const TRectF& ARect, bool AWordWrapping) {
    // Measures from the leading corner without trimming, so the box tells how much room the text
    // needs within ARect. Without a surface the result is an empty rectangle.
    if (!HasSurface()) return TRectF{};
    const std::unique_ptr<TGPStringFormat> Format(
        CreateGPStringFormat(gtaLeading, gtaLeading, AWordWrapping, gttNone, FShowAcceleratorChar));
    TGPRectF Box;
    // A length of -1 makes GDI+ measure up to the terminating zero.
    FGPGraphics->MeasureString(AText, -1, GPFont(), GPRect(ARect), Format.get(), Box);
    return RectF(Box.X, Box.Y, Box.X + Box.Width, Box.Y + Box.Height);
}

void TKelGraphicsContextWin::DrawText(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                      TKelGraphicsTextAlign AHorizontalAlign,
                                      TKelGraphicsTextAlign AVerticalAlign,
                                      TKelGraphicsTextTrimming ATrimming, Single) {
    if (!HasSurface()) return;
    std::unique_ptr<TGPBrush> Brush;
    // A text fill takes the place of the font colour. Its brush is laid out over FTextFillBounds
    // and not over ARect, so several pieces of text drawn one after the other share one continuous
    // gradient.
    if (FTextFill) {
        TGPGraphicsPath Area;
        Area.AddRectangle(GPRect(FTextFillBounds));
        Brush.reset(CreateGPBrush(FTextFill.get(), &Area, FGPGraphics.get()));
    } else {
        Brush.reset(CreateGPFontBrush(FFont.get()));
    }
    const std::unique_ptr<TGPStringFormat> Format(CreateGPStringFormat(
        AHorizontalAlign, AVerticalAlign, AWordWrapping, ATrimming, FShowAcceleratorChar));
    FGPGraphics->DrawString(AText, GPFont(), GPRect(ARect), Format.get(), Brush.get());
}

// Null goes back to the font colour. No surface is needed, because the brush is made in DrawText;
// the fill stays in force for later texts until it is replaced or cleared.
void TKelGraphicsContextWin::SetTextFill(const TKelGraphicsFill* AFill, const TRectF& ABounds) {
    if (!AFill) {
        FTextFill.reset();
        return;
    }
    if (!FTextFill) FTextFill = std::make_unique<TKelGraphicsFill>(gfkNone, 0);
    // Assign leaves the matrix and the explicit geometry out.
    FTextFill->SetGradientMatrix(AFill->GradientMatrix());
    FTextFill->SetGradientGeometry(AFill->GradientGeometry());
    FTextFill->Assign(AFill);
    FTextFillBounds = ABounds;
}

// Turns the surface about the centre of ARect and returns the rectangle to draw the text into,
// centred on the new origin. ResetTextAngle has to follow before the next call, as FTextMatrix
// holds one transform and a second call would save the turned one over it.
TRectF TKelGraphicsContextWin::SetTextAngle(const TRectF& ARect, Single AAngle) {
    if (!HasSurface() || AAngle == 0) return ARect;
    FTextMatrix = std::make_unique<TGPMatrix>();
    FGPGraphics->GetTransform(FTextMatrix.get());
    const Single W = ARect.Width();
    const Single H = ARect.Height();
    // Rotate about the origin first, then move to the centre of ARect.
    TGPMatrix Turn;
    Turn.Translate(ARect.Left + W / 2, ARect.Top + H / 2);
    Turn.Rotate(AAngle);
    FGPGraphics->MultiplyTransform(&Turn, MatrixOrderPrepend);
    // The longer side becomes the width, so upright areas give the text a long line. An ARect of
    // 20 by 100 at (0, 0) moves the origin to (10, 50) and returns (-50, -10, 50, 10), which a
    // turn by 90 degrees fits back into ARect.
    if (W >= H) return RectF(-W / 2, -H / 2, W / 2, H / 2);
    return RectF(-H / 2, -W / 2, H / 2, W / 2);
}

// Pass the angle given to SetTextAngle: with 0 nothing was saved there and nothing is restored
// here. Only the transform goes back, so a clip set in between stays.
void TKelGraphicsContextWin::ResetTextAngle(Single AAngle) {
    if (!HasSurface() || AAngle == 0 || !FTextMatrix) return;
    FGPGraphics->SetTransform(FTextMatrix.get());
    FTextMatrix.reset();
}

const TClassInfo& TKelGraphicsContextWin::StaticClassInfo() {
    // Built on the first call and shared afterwards, so the reference stays valid and is the same
    // each time.
    static const TClassInfo Info = TClassBuilder<TKelGraphicsContextWin, TKelGraphicsContext>().Build();
    return Info;
}
