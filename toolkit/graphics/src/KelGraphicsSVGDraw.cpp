// Drawing a loaded SVG document through the drawing class: the view matrix,
// the walk over the element tree, fill, stroke, opacity and the document's
// colour options, gradients, clipping, and each element kind; and the raster
// picture of a document.
//
// Presentation is looked up along the chain of elements being drawn (the
// element, then the groups and "use" elements around it, nearest first), so
// content reached through "use" inherits from the "use" element. A group or
// "use" element with an opacity is drawn into a layer of its own that is
// laid on with that opacity; where no layer can be made, opacities multiply
// down the chain. fill-opacity, stroke-opacity and the alpha of an rgba()
// paint multiply into them.

#include "graphics/GdiPlusGeometry.h"
#include "graphics/GdiPlusGraphics.h"
#include "graphics/GdiPlusImage.h"
#include "graphics/GdiPlusText.h"
#include "kel/KelGraphics.h"
#include "kel/KelGraphicsContextWin.h"
#include "kel/KelGraphicsSVGEngine.h"
#include "kel/RarEvads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace {

struct TFreeGraphics {
    void operator()(TKelGraphics* AGraphics) const { Free(AGraphics); }
};
using TGraphicsHolder = std::unique_ptr<TKelGraphics, TFreeGraphics>;

bool IsGradient(const TKelGraphicsSVGElement* AElement) {
    return AElement && (AElement->Type() == etLinearGradient || AElement->Type() == etRadialGradient);
}

bool IsPaintURL(const String& AValue) {
    return AValue.starts_with(u"url(");
}

// The scale a transform gives to lengths: the square root of its area factor.
Single LengthScale(const TKelGraphicsMatrix& M) {
    return Single(std::sqrt(std::abs(Double(M.m11) * M.m22 - Double(M.m12) * M.m21)));
}

// The least a transform stretches a length in any direction (its smaller
// singular value); 0 for a transform that flattens the plane.
Double LeastScale(const TKelGraphicsMatrix& M) {
    const Double Area = std::abs(Double(M.m11) * M.m22 - Double(M.m12) * M.m21);
    const Double Squares =
        Double(M.m11) * M.m11 + Double(M.m12) * M.m12 + Double(M.m21) * M.m21 + Double(M.m22) * M.m22;
    const Double Greatest =
        std::sqrt((Squares + std::sqrt(std::max(Squares * Squares - 4 * Area * Area, 0.0))) / 2);
    return Greatest > 0 ? Area / Greatest : 0;
}

// The bounding box of a path's geometry: a curve counts with the points it
// passes through, not with its control points (which may lie far outside).
TRectF GeometryBounds(const TKelGraphicsPath& APath) {
    bool Any = false;
    Double Left = 0, Top = 0, Right = 0, Bottom = 0;
    auto Add = [&](Double AX, Double AY) {
        if (!Any) {
            Left = Right = AX;
            Top = Bottom = AY;
            Any = true;
            return;
        }
        Left = std::min(Left, AX);
        Right = std::max(Right, AX);
        Top = std::min(Top, AY);
        Bottom = std::max(Bottom, AY);
    };
    // The extremes of one coordinate of a cubic between its ends: where its
    // derivative, a quadratic in T, is zero.
    auto Extremes = [](Double A, Double B, Double C, Double D, auto&& AAddAt) {
        const Double QA = -A + 3 * B - 3 * C + D, QB = 2 * (A - 2 * B + C), QC = B - A;
        auto Try = [&](Double T) {
            if (T > 0 && T < 1) AAddAt(T);
        };
        if (std::abs(QA) < 1e-12) {
            if (std::abs(QB) > 1e-12) Try(-QC / QB);
            return;
        }
        const Double Discriminant = QB * QB - 4 * QA * QC;
        if (Discriminant < 0) return;
        const Double Root = std::sqrt(Discriminant);
        Try((-QB + Root) / (2 * QA));
        Try((-QB - Root) / (2 * QA));
    };
    TPointF Last{};
    for (Integer I = 0; I < APath.Count(); ++I) {
        const TKelGraphicsPathPoint& Point = APath.GetPoint(I);
        if (Point.Kind == gppClose) continue;
        if (Point.Kind == gppCurveTo && I + 2 < APath.Count()) {
            const TPointF P0 = Last, P1 = Point.Point, P2 = APath.GetPoint(I + 1).Point,
                          P3 = APath.GetPoint(I + 2).Point;
            auto At = [&](Double T) {
                const Double U = 1 - T;
                const Double A = U * U * U, B = 3 * U * U * T, C = 3 * U * T * T, D = T * T * T;
                Add(A * P0.X + B * P1.X + C * P2.X + D * P3.X, A * P0.Y + B * P1.Y + C * P2.Y + D * P3.Y);
            };
            Extremes(P0.X, P1.X, P2.X, P3.X, At);
            Extremes(P0.Y, P1.Y, P2.Y, P3.Y, At);
            Add(P3.X, P3.Y);
            Last = P3;
            I += 2;
            continue;
        }
        Add(Point.Point.X, Point.Point.Y);
        Last = Point.Point;
    }
    // A flat shape keeps the path's own bounds, which widen it a little.
    if (!Any || !(Right - Left > 1e-4) || !(Bottom - Top > 1e-4)) return APath.GetBounds();
    return RectF(Single(Left), Single(Top), Single(Right), Single(Bottom));
}

// The bounds of the ink of AText drawn by the GDI+-style context with the
// drawing class's font into ARect (as DrawText lays it out there): the
// outlines of its glyphs. ARect when they have none.
TRectF TextInkBounds(TKelGraphics* G, const String& AText, const TRectF& ARect) {
    const std::unique_ptr<TGPFont> Font(CreateGPFont(G->Font()));
    TGPFontFamily Family;
    if (Font->GetFamily(&Family) != Ok) return ARect;
    const std::unique_ptr<TGPStringFormat> Format(
        CreateGPStringFormat(gtaLeading, gtaLeading, false, gttNone, false));
    // The font's size in points, as pixels at the drawing's 96 per inch.
    const Single EmSize = Font->GetUnit() == UnitPoint ? Font->GetSize() * 96 / 72 : Font->GetSize();
    TGPGraphicsPath Outline;
    if (Outline.AddString(AText, -1, &Family, Font->GetStyle(), EmSize,
                          TGPRectF{ARect.Left, ARect.Top, 10000, 10000}, Format.get()) != Ok)
        return ARect;
    TGPRectF Ink;
    if (Outline.GetPointCount() == 0 || Outline.GetBounds(Ink) != Ok || !(Ink.Width > 0) || !(Ink.Height > 0))
        return ARect;
    return RectF(Ink.X, Ink.Y, Ink.X + Ink.Width, Ink.Y + Ink.Height);
}

// Whether drawing applies the element's own transform: every element that
// has one (its geometry is kept as written, so that paints, stroke widths
// and bounding boxes all see the transform).
bool OwnTransformAtDraw(const TKelGraphicsSVGElement* E) {
    return !MatrixIsEmpty(E->Matrix());
}

// Restores the drawing class's state when it goes, also on exceptions:
// the canvas's (clip and transform) only, or also fill, stroke and font.
class TStateScope {
public:
    explicit TStateScope(TKelGraphics* AGraphics, bool ACanvasOnly = false)
        : FGraphics(AGraphics), FCanvasOnly(ACanvasOnly), FState(AGraphics->SaveState(ACanvasOnly)) {}
    ~TStateScope() { FGraphics->RestoreState(FState, FCanvasOnly); }
    TStateScope(const TStateScope&) = delete;
    TStateScope& operator=(const TStateScope&) = delete;

private:
    TKelGraphics* FGraphics;
    bool FCanvasOnly;
    TKelGraphicsSaveState* FState;
};

} // namespace

// ---- Colour options ------------------------------------------------------------------

TColor TKelGraphicsSVGImport::GrayColor(TColor AColor) {
    const Double V = 0.3 * TKelGraphics::GetColorRed(AColor) + 0.6 * TKelGraphics::GetColorGreen(AColor) +
                     0.1 * TKelGraphics::GetColorBlue(AColor);
    const Integer G = Integer(std::lround(V));
    return G + 256 * G + 65536 * G;
}

TColor TKelGraphicsSVGImport::TintedColor(TColor AColor, TColor ATint) {
    const Integer R = TKelGraphics::GetColorRed(AColor) * TKelGraphics::GetColorRed(ATint) / 255;
    const Integer G = TKelGraphics::GetColorGreen(AColor) * TKelGraphics::GetColorGreen(ATint) / 255;
    const Integer B = TKelGraphics::GetColorBlue(AColor) * TKelGraphics::GetColorBlue(ATint) / 255;
    return R + 256 * G + 65536 * B;
}

TColor TKelGraphicsSVGImport::OptionColor(TColor AColor, TColor ACustom) const {
    if (GrayScale()) return GrayColor(AColor);
    if (TintColor() != -1) return TintedColor(AColor, TintColor());
    return ACustom != -1 ? ACustom : AColor;
}

// ---- Drawing on a canvas or a drawing class ---------------------------------------

void TKelGraphicsSVGImport::ComputeViewMatrix(const TRectF& ARect, Single& ASX, Single& ASY) {
    const TRectF VR = ViewRect();
    const Single W = VR.Width(), H = VR.Height();
    ASX = ARect.Width() / W;
    ASY = ARect.Height() / H;
    const Single Angle = Single(RotationAngle() * std::numbers::pi / 180);
    // Turned about the centre of the view rectangle, which then moves to the
    // centre of the target: the view's corner (unturned) lands on the
    // target's origin in user units, so that the scale that follows puts it
    // exactly at the rectangle's corner.
    FMatrix = MatrixCreateTranslation(-VR.Left - W / 2, -VR.Top - H / 2) * MatrixCreateRotation(Angle) *
              MatrixCreateTranslation(W / 2, H / 2) *
              MatrixCreateTranslation(ARect.Left / ASX, ARect.Top / ASY) * MatrixCreateScaling(ASX, ASY);
    // A layer covers the target from the device origin to its far corner.
    FLayers.clear();
    FLayerWidth = Integer(std::ceil(ARect.Right));
    FLayerHeight = Integer(std::ceil(ARect.Bottom));
}

void TKelGraphicsSVGImport::PrepareNative(TKelGraphics* AGraphics, const TRectF& ARect) {
    TKelGraphicsContext* Context = AGraphics->Context();
    Context->SetSize(ARect.Width(), ARect.Height());
    Context->SetAntiAliasing(true);
    // Pixel centres at half coordinates, as SVG places them.
    if (auto* GP = static_cast<TGPGraphics*>(Context->NativeCanvas())) {
        GP->SetPixelOffsetMode(PixelOffsetModeHalf);
        GP->SetCompositingQuality(CompositingQualityHighQuality);
    }
    // The fill, stroke and font reach the reopened surface again.
    AGraphics->SetFill(AGraphics->Fill());
    AGraphics->SetStroke(AGraphics->Stroke());
    AGraphics->SetFont(AGraphics->Font());
    AGraphics->BeginScene();
}

void TKelGraphicsSVGImport::Draw(TCanvas* ACanvas, const TRectF& ARect, bool ANative) {
    if (!ACanvas || !HasElements()) return;
    const TRectF VR = ViewRect();
    if (!(VR.Width() > 0) || !(VR.Height() > 0) || !(ARect.Width() > 0) || !(ARect.Height() > 0)) return;
    Single SX = 0, SY = 0;
    ComputeViewMatrix(ARect, SX, SY);
    TGraphicsHolder Graphics(Create<TKelGraphics>(ACanvas, ANative));
    if (ANative) PrepareNative(Graphics.get(), ARect);
    try {
        DrawDocument(Graphics.get(), SX, SY);
    } catch (...) {
        FDrawChain.clear();
        if (ANative) {
            Graphics->EndScene();
            Graphics->Context()->Render();
        }
        throw;
    }
    if (ANative) {
        Graphics->EndScene();
        Graphics->Context()->Render();
    }
}

void TKelGraphicsSVGImport::Draw(TKelGraphics* AGraphics, const TRectF& ARect, bool ANative,
                                 bool ARecreateGraphics) {
    if (!AGraphics || !HasElements()) return;
    const TRectF VR = ViewRect();
    if (!(VR.Width() > 0) || !(VR.Height() > 0) || !(ARect.Width() > 0) || !(ARect.Height() > 0)) return;
    Single SX = 0, SY = 0;
    ComputeViewMatrix(ARect, SX, SY);
    const bool Prepare = ANative && ARecreateGraphics;
    if (Prepare) FMatrix = FMatrix * AGraphics->GetMatrix();
    // Layers are laid in device pixels: only where the target's own
    // transform adds nothing.
    if (!(AGraphics->GetMatrix() == MatrixIdentity())) FLayerWidth = FLayerHeight = 0;
    TGraphicsHolder Made;
    TKelGraphics* Graphics = AGraphics;
    if (ARecreateGraphics) {
        Made.reset(Create<TKelGraphics>(AGraphics->Canvas(), ANative));
        Graphics = Made.get();
    }
    if (Prepare) PrepareNative(Graphics, ARect);
    try {
        const TStateScope Kept(Graphics);
        DrawDocument(Graphics, SX, SY);
    } catch (...) {
        FDrawChain.clear();
        if (Prepare) {
            Graphics->EndScene();
            Graphics->Context()->Render();
        }
        throw;
    }
    if (Prepare) {
        Graphics->EndScene();
        Graphics->Context()->Render();
    }
}

TKelBitmap* TKelGraphicsSVGImport::GenerateBitmap(Single AWidth, Single AHeight) {
    if (!HasElements()) return FCachedBitmap.get();
    // The cached picture is kept and redrawn (its bitmap is reused when the
    // size stays); a document that cannot be drawn leaves it empty.
    if (!FCachedBitmap) FCachedBitmap = std::make_unique<TKelBitmap>();
    const auto Nothing = [this] {
        FCachedBitmap->SetGraphic(nullptr);
        return FCachedBitmap.get();
    };
    TRectF R = ViewRect();
    const TRectF Empty = EmptyViewRect();
    const bool Marked =
        R.Left == Empty.Left || R.Top == Empty.Top || R.Right == Empty.Right || R.Bottom == Empty.Bottom;
    if (!(R.Width() > 0) || !(R.Height() > 0) || Marked) return Nothing();
    if (AWidth > -1 && AHeight > -1) R = RectF(0, 0, AWidth, AHeight);
    const Integer W = Integer(std::lround(R.Right));
    const Integer H = Integer(std::lround(R.Bottom));
    if (W <= 0 || H <= 0) return Nothing();
    // Drawn straight into the cached picture's own bitmap, so that nothing
    // is copied afterwards; a transparent start keeps what the document
    // leaves empty see-through.
    TBitmap* Bitmap = FCachedBitmap->Bitmap();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetAlphaFormat(afPremultiplied);
    Bitmap->SetSize(W, H);
    if (cairo_surface_t* Surface = Bitmap->Surface()) {
        cairo_t* Cairo = cairo_create(Surface);
        cairo_set_operator(Cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(Cairo);
        cairo_destroy(Cairo);
        cairo_surface_mark_dirty(Surface);
    }
    Draw(Bitmap->Canvas(), R, true);
    return FCachedBitmap.get();
}

// ---- The element walk --------------------------------------------------------------

namespace {

// The documents being drawn on this thread (an image's document is drawn
// inside the document around it), and the elements drawn inside "use"
// elements since the outermost draw began, and the pixels of the layers
// made since then.
thread_local Integer DocumentDraws = 0;
thread_local Integer UsedElements = 0;
thread_local Int64 LayerPixels = 0;

} // namespace

void TKelGraphicsSVGImport::DrawDocument(TKelGraphics* AGraphics, Single ASX, Single ASY) {
    FUseDepth = 0;
    if (DocumentDraws == 0) UsedElements = LayerPixels = 0;
    ++DocumentDraws;
    struct TLeave {
        ~TLeave() { --DocumentDraws; }
    } Leave;
    if (FRoot)
        DrawElement(FRoot.get(), AGraphics, ASX, ASY);
    else
        DrawElements(FElementList, AGraphics, ASX, ASY);
}

void TKelGraphicsSVGImport::DrawElements(TKelGraphicsSVGElementList& AList, TKelGraphics* AGraphics,
                                         Single ASX, Single ASY) {
    for (Integer I = 0; I < AList.Count(); ++I)
        DrawElement(AList.Items(I), AGraphics, ASX, ASY);
}

TKelGraphicsSVGElement* TKelGraphicsSVGImport::Presenter(TKelGraphicsSVGElement* AElement) {
    return AElement->ClassRef() ? AElement->ClassRef() : AElement;
}

template <class F>
TKelGraphicsSVGElement* TKelGraphicsSVGImport::Inherited(TKelGraphicsSVGElement* AElement, F&& AHas) const {
    auto Look = [&](TKelGraphicsSVGElement* E) -> TKelGraphicsSVGElement* {
        if (TKelGraphicsSVGElement* P = Presenter(E); AHas(P)) return P;
        if (E->ClassRef() && AHas(E)) return E;
        return nullptr;
    };
    if (TKelGraphicsSVGElement* Found = Look(AElement)) return Found;
    for (auto It = FDrawChain.rbegin(); It != FDrawChain.rend(); ++It)
        if (TKelGraphicsSVGElement* Found = Look(*It)) return Found;
    return nullptr;
}

bool TKelGraphicsSVGImport::Hidden(TKelGraphicsSVGElement* AElement) const {
    const TKelGraphicsSVGElement* Source =
        Inherited(AElement, [](const TKelGraphicsSVGElement* A) { return !A->Visibility().empty(); });
    return Source && Source->Visibility() != u"visible";
}

TKelGraphicsMatrix TKelGraphicsSVGImport::ElementMatrix(const TKelGraphicsSVGElement* AElement) const {
    TKelGraphicsMatrix Result = OwnTransformAtDraw(AElement) ? AElement->Matrix() : MatrixIdentity();
    for (auto It = FDrawChain.rbegin(); It != FDrawChain.rend(); ++It) {
        const TKelGraphicsSVGElement* A = *It;
        // A "use" element places its content at (x, y) first, then transforms it.
        if (A->Type() == etUse) Result = Result * MatrixCreateTranslation(A->X(), A->Y());
        if (!MatrixIsEmpty(A->Matrix())) Result = Result * A->Matrix();
    }
    return Result;
}

void TKelGraphicsSVGImport::DrawElement(TKelGraphicsSVGElement* E, TKelGraphics* G, Single ASX, Single ASY) {
    // Deep nesting or a "use" that reaches itself stops here.
    if (Integer(FDrawChain.size()) >= MaxDrawDepth) return;
    if (FUseDepth > 0 && ++UsedElements > MaxUsedElements) return;
    TKelGraphicsSVGElement* P = Presenter(E);
    if (P->DisplayValue() == u"none" || E->DisplayValue() == u"none") return;
    switch (E->Type()) {
    case etContainer:
    case etUse:
    case etRect:
    case etLine:
    case etCircle:
    case etEllipse:
    case etPolyline:
    case etPolygon:
    case etPath:
    case etImage:
    case etText:
    case etTextSpan:
    case etTextSpanChild:
    case etTextPath:
        break;
    default:
        return; // definitions and paint servers draw nothing where they stand
    }

    // Every element sets the fill and stroke it draws with, so only the clip
    // needs to come back; the caller's fill, stroke and font are kept once
    // for the whole document (see Draw).
    TStateScope State(G, true);
    const TKelGraphicsMatrix M = ElementMatrix(E) * FMatrix;

    Single Opacity = 1;
    if (CustomOpacity() != -1) {
        Opacity = CustomOpacity();
    } else {
        if (P->HasOpacity()) Opacity = P->Opacity();
        for (TKelGraphicsSVGElement* A : FDrawChain)
            if (Presenter(A)->HasOpacity() && !IsLayer(A)) Opacity *= Presenter(A)->Opacity();
    }
    ApplyFill(E, G, M, Opacity);
    ApplyStroke(E, G, M, Opacity);
    ApplyClip(E, G, M);

    FDrawChain.push_back(E);
    struct TPop {
        std::vector<TKelGraphicsSVGElement*>& Chain;
        ~TPop() { Chain.pop_back(); }
    } Pop{FDrawChain};

    switch (E->Type()) {
    case etContainer: {
        // The root's presentation holds the top-level elements.
        TKelGraphicsSVGElementList* Children = E == FRoot.get()   ? &FElementList
                                               : E->HasElements() ? E->Elements()
                                                                  : nullptr;
        if (Children && !DrawLayer(E, G, [&](TKelGraphics* AG) { DrawElements(*Children, AG, ASX, ASY); }))
            DrawElements(*Children, G, ASX, ASY);
        break;
    }
    case etUse:
        if (!DrawLayer(E, G, [&](TKelGraphics* AG) { DrawUse(E, AG, ASX, ASY); })) DrawUse(E, G, ASX, ASY);
        break;
    case etImage:
        if (!Hidden(E)) DrawImage(E, G, M);
        break;
    case etText:
    case etTextSpan:
    case etTextSpanChild:
    case etTextPath:
        if (E->Type() == etText && G->Native() && !FTextMeasuring) {
            // A gradient in object units spans the whole text: its runs are
            // laid out once to find their ink, then drawn.
            FTextMeasuring = true;
            FTextInk.reset();
            try {
                DrawText(E, G, M, Opacity);
                if (E->HasElements()) DrawElements(*E->Elements(), G, ASX, ASY);
            } catch (...) {
                FTextMeasuring = false;
                throw;
            }
            FTextMeasuring = false;
            FTextElementInk = FTextInk;
        }
        DrawText(E, G, M, Opacity);
        if (E->HasElements()) DrawElements(*E->Elements(), G, ASX, ASY);
        if (E->Type() == etText) FTextElementInk.reset();
        break;
    default: {
        TKelGraphicsPath Path;
        if (Hidden(E) || !BuildShape(E, Path)) break;
        Path.ApplyMatrix(M);
        const TKelGraphicsSVGElement* Rule =
            Inherited(E, [](const TKelGraphicsSVGElement* X) { return X->HasFillRule(); });
        Path.SetFillMode(Rule && Rule->FillRule() == frEvenOdd ? gpfAlternate : gpfWinding);
        G->DrawPath(&Path, pdmPath);
        if (FStrokeInUserSpace) StrokeInUserSpace(G, Path, M);
    }
    }
}

// ---- Group opacity ---------------------------------------------------------------------

bool TKelGraphicsSVGImport::IsLayer(const TKelGraphicsSVGElement* AElement) const {
    return std::find(FLayers.begin(), FLayers.end(), AElement) != FLayers.end();
}

bool TKelGraphicsSVGImport::DrawLayer(TKelGraphicsSVGElement* E, TKelGraphics* G,
                                      const std::function<void(TKelGraphics*)>& ADraw) {
    const TKelGraphicsSVGElement* P = Presenter(E);
    if (CustomOpacity() != -1 || !P->HasOpacity() || !(P->Opacity() < 1)) return false;
    // A layer is as large as the target: none for a very large one, nor once
    // the layers of this draw have covered their share of pixels (groups
    // nested or repeated through "use" would each cost a whole target). Past
    // that, the group's opacity goes to each of its elements.
    const Int64 Area = Int64(FLayerWidth) * FLayerHeight;
    if (FLayerWidth <= 0 || FLayerHeight <= 0 || Area > MaxLayerPixels - LayerPixels) return false;
    auto* Target = G->Native() ? static_cast<TGPGraphics*>(G->Context()->NativeCanvas()) : nullptr;
    if (!Target || !(G->GetMatrix() == MatrixIdentity())) return false;
    const Single Opacity = std::max(P->Opacity(), 0.0f);
    if (Opacity == 0) return true; // nothing shows
    LayerPixels += Area;

    TBitmap Layer;
    Layer.SetPixelFormat(pf32bit);
    Layer.SetAlphaFormat(afPremultiplied);
    Layer.SetSize(FLayerWidth, FLayerHeight);
    cairo_surface_t* Surface = Layer.Surface();
    if (!Surface || cairo_image_surface_get_format(Surface) != CAIRO_FORMAT_ARGB32) return false;
    {
        cairo_t* Cairo = cairo_create(Surface);
        cairo_set_operator(Cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(Cairo);
        cairo_destroy(Cairo);
        cairo_surface_mark_dirty(Surface);
    }
    {
        TGraphicsHolder Graphics(Create<TKelGraphics>(Layer.Canvas(), true));
        PrepareNative(Graphics.get(), RectF(0, 0, Single(FLayerWidth), Single(FLayerHeight)));
        FLayers.push_back(E);
        struct TPopLayer {
            std::vector<const TKelGraphicsSVGElement*>& Layers;
            ~TPopLayer() { Layers.pop_back(); }
        } PopLayer{FLayers};
        try {
            ADraw(Graphics.get());
        } catch (...) {
            Graphics->EndScene();
            Graphics->Context()->Render();
            throw;
        }
        Graphics->EndScene();
        Graphics->Context()->Render();
    }
    cairo_surface_flush(Surface);

    // The layer's premultiplied pixels, faded by the opacity (every channel
    // scales alike), laid onto the target.
    const Cardinal Scale = Cardinal(std::lround(std::min(Opacity, 1.0f) * 65536));
    unsigned char* Row = cairo_image_surface_get_data(Surface);
    const int Stride = cairo_image_surface_get_stride(Surface);
    for (Integer Y = 0; Y < FLayerHeight; ++Y, Row += Stride) {
        auto* Pixel = reinterpret_cast<uint32_t*>(Row);
        for (Integer X = 0; X < FLayerWidth; ++X) {
            const uint32_t C = Pixel[X];
            if (C == 0) continue;
            uint32_t Faded = 0;
            for (int Shift = 0; Shift < 32; Shift += 8)
                Faded |= ((((C >> Shift) & 0xFF) * Scale + 32768) >> 16) << Shift;
            Pixel[X] = Faded;
        }
    }
    cairo_surface_mark_dirty(Surface);
    TGPBitmap Pixels(FLayerWidth, FLayerHeight, Stride, PixelFormat32bppPARGB,
                     cairo_image_surface_get_data(Surface));
    const PixelOffsetMode Offset = Target->GetPixelOffsetMode();
    Target->SetPixelOffsetMode(PixelOffsetModeNone);
    Target->DrawImage(&Pixels, GPRectF(0, 0, Single(FLayerWidth), Single(FLayerHeight)), 0, 0,
                      Single(FLayerWidth), Single(FLayerHeight), UnitPixel);
    Target->SetPixelOffsetMode(Offset);
    return true;
}

// ---- Shapes --------------------------------------------------------------------------

bool TKelGraphicsSVGImport::BuildShape(TKelGraphicsSVGElement* E, TKelGraphicsPath& APath) {
    switch (E->Type()) {
    case etRect: {
        if (!(E->Width() > 0) || !(E->Height() > 0)) return false;
        // One radius given serves both; neither exceeds half the side.
        Single Rx = E->Rx() > 0 ? E->Rx() : E->Ry();
        Single Ry = E->Ry() > 0 ? E->Ry() : E->Rx();
        Rx = std::clamp(Rx, 0.0f, E->Width() / 2);
        Ry = std::clamp(Ry, 0.0f, E->Height() / 2);
        APath.AddRectangle(RectF(E->X(), E->Y(), E->X() + E->Width(), E->Y() + E->Height()), Rx, Ry);
        return true;
    }
    case etLine:
        APath.MoveTo(PointF(E->X(), E->Y()));
        APath.LineTo(PointF(E->Width(), E->Height()));
        return true;
    case etCircle:
    case etEllipse:
        if (!(E->Rx() > 0) || !(E->Ry() > 0)) return false;
        APath.AddEllipse(RectF(E->X() - E->Rx(), E->Y() - E->Ry(), E->X() + E->Rx(), E->Y() + E->Ry()));
        return true;
    case etPolyline:
    case etPolygon:
    case etPath:
        if (!E->HasPaths()) return false;
        APath.AddPath(*E->CombinedPath());
        return APath.Count() > 0;
    default:
        return false;
    }
}

// ---- Paint -----------------------------------------------------------------------------

void TKelGraphicsSVGImport::ApplyFill(TKelGraphicsSVGElement* E, TKelGraphics* G, const TKelGraphicsMatrix& M,
                                      Single AOpacity) {
    TKelGraphicsFill* Fill = G->Fill();
    TKelGraphicsSVGElement* Source =
        Inherited(E, [](const TKelGraphicsSVGElement* X) { return X->FillColorValue() != X->DefaultValue; });
    const TKelGraphicsSVGElement* OpacitySource =
        Inherited(E, [](const TKelGraphicsSVGElement* X) { return X->HasFillOpacity(); });
    Single Opacity = AOpacity;
    if (CustomOpacity() == -1) {
        if (OpacitySource) Opacity *= OpacitySource->FillOpacity();
        if (Source) Opacity *= Source->FillAlpha();
    }

    Fill->BeginUpdate();
    try {
        TKelGraphicsGradientGeometry NoGeometry;
        Fill->SetGradientGeometry(NoGeometry);
        Fill->SetOpacity(Opacity);
        if (!Source) {
            // No fill anywhere up the chain: black, as the options give it.
            TColor Color = 0;
            if (GrayScale())
                Color = 0x808080;
            else if (TintColor() != -1)
                Color = TintColor();
            else if (CustomFillColor() != -1)
                Color = CustomFillColor();
            Fill->SetKind(gfkSolid);
            Fill->SetColor(Color);
        } else if (IsPaintURL(Source->FillColorValue())) {
            TKelGraphicsSVGElement* Server =
                Source->PaintServer() ? Source->PaintServer() : FindByID(Source->URLRefID());
            if (IsGradient(Server) || (Server && IsGradient(Server->GradientLink())))
                ApplyGradient(E, Server, Fill, M, Opacity);
            else
                Fill->SetKind(gfkNone); // a pattern or a missing server paints nothing
        } else if (Source->HasFillColor() && Source->FillColor() != gcNull) {
            Fill->SetKind(gfkSolid);
            Fill->SetColor(OptionColor(Source->FillColor(), CustomFillColor()));
        } else {
            Fill->SetKind(gfkNone);
        }
    } catch (...) {
        Fill->EndUpdate();
        throw;
    }
    Fill->EndUpdate();
}

namespace {

// The stops of a gradient: its own, else those of the gradients it links to.
const TKelGraphicsSVGElement* StopsOwner(const TKelGraphicsSVGElement* AServer) {
    for (Integer Depth = 0; AServer && Depth < TKelGraphicsSVGImport::MaxDrawDepth; ++Depth) {
        if (AServer->HasElements())
            for (Integer I = 0; I < const_cast<TKelGraphicsSVGElement*>(AServer)->Elements()->Count(); ++I)
                if (const_cast<TKelGraphicsSVGElement*>(AServer)->Elements()->Items(I)->Type() == etStop)
                    return AServer;
        AServer = AServer->GradientLink();
    }
    return nullptr;
}

// The first gradient along the links (the element itself included) for which AHas holds.
template <class F>
const TKelGraphicsSVGElement* LinkedWith(const TKelGraphicsSVGElement* AServer, F&& AHas) {
    for (Integer Depth = 0; AServer && Depth < TKelGraphicsSVGImport::MaxDrawDepth; ++Depth) {
        if (AHas(AServer)) return AServer;
        AServer = AServer->GradientLink();
    }
    return nullptr;
}

} // namespace

void TKelGraphicsSVGImport::ApplyGradient(TKelGraphicsSVGElement* E, TKelGraphicsSVGElement* AServer,
                                          TKelGraphicsFill* Fill, const TKelGraphicsMatrix& M,
                                          Single AOpacity) {
    // The kind comes from the gradient named; geometry, units, spread,
    // transform and stops may come from the gradients it links to.
    const TKelGraphicsSVGElement* Kind = IsGradient(AServer) ? AServer : AServer->GradientLink();
    const bool Linear = Kind->Type() == etLinearGradient;
    const auto* UnitsFrom = LinkedWith(AServer, [](auto* X) { return X->HasGradientUnits(); });
    const auto* SpreadFrom = LinkedWith(AServer, [](auto* X) { return X->HasSpreadMethod(); });
    const auto* MatrixFrom = LinkedWith(AServer, [](auto* X) { return !MatrixIsEmpty(X->GradientMatrix()); });
    const bool UserSpace = UnitsFrom && UnitsFrom->GradientUnits() == guUserSpaceOnUse;
    const bool Text = E->Type() == etText || E->Type() == etTextSpan || E->Type() == etTextSpanChild ||
                      E->Type() == etTextPath;

    // A length of the geometry: the nearest gradient that gives it, else the default.
    auto Length = [&](Integer AIndex, Single ADefault, bool& APercent) {
        const auto* From = LinkedWith(
            AServer, [&](auto* X) { return X->Type() == Kind->Type() && X->GradientLength(AIndex).Given; });
        APercent = From ? From->GradientLength(AIndex).Percent : !UserSpace;
        return From ? From->GradientLength(AIndex).Value : ADefault;
    };
    const TRectF VR = ViewRect();
    auto Resolve = [&](Integer AIndex, Single ADefault, Single AExtent) {
        bool Percent = false;
        const Single Value = Length(AIndex, ADefault, Percent);
        return UserSpace && Percent ? Value * AExtent : Value;
    };

    // Gradient space to device: the bounding box (for object units), the
    // gradient's transform, the element's matrix.
    TKelGraphicsMatrix ToDevice = M;
    if (!UserSpace) {
        TKelGraphicsPath Shape;
        if (Text && FTextRunBox) {
            const TRectF& B = *FTextRunBox;
            ToDevice =
                MatrixCreateScaling(B.Width(), B.Height()) * MatrixCreateTranslation(B.Left, B.Top) * M;
        } else if (BuildShape(E, Shape)) {
            const TRectF B = GeometryBounds(Shape);
            ToDevice =
                MatrixCreateScaling(B.Width(), B.Height()) * MatrixCreateTranslation(B.Left, B.Top) * M;
        } else if (!Text) {
            Fill->SetKind(gfkNone);
            return;
        } // text before its run is measured: only the gradient's colours
    }
    if (MatrixFrom) ToDevice = MatrixFrom->GradientMatrix() * ToDevice;

    TKelGraphicsGradientGeometry Geometry;
    Geometry.Active = true;
    Geometry.Transform = ToDevice;
    Geometry.Spread = SpreadFrom ? TKelGraphicsGradientSpread(Integer(SpreadFrom->SpreadMethod())) : ggsPad;
    const Single VW = VR.Width(), VH = VR.Height();
    const Single Diagonal = Single(std::hypot(VW, VH) / std::numbers::sqrt2);
    if (Linear) {
        Geometry.Start = PointF(Resolve(0, 0, VW), Resolve(1, 0, VH));
        Geometry.End = PointF(Resolve(2, UserSpace ? VW : 1, VW), Resolve(3, 0, VH));
        Fill->SetGradientType(gfgtLinear);
        Fill->SetOrientation(gfoCustom);
        const Single DX = Geometry.End.X - Geometry.Start.X, DY = Geometry.End.Y - Geometry.Start.Y;
        Single Angle = (DX == 0 && DY == 0) ? 0 : Single(std::atan2(DY, DX) * 180 / std::numbers::pi);
        if (Angle < 0) Angle += 360;
        Fill->SetGradientAngle(Angle);
    } else {
        const Single CX = Resolve(0, UserSpace ? VW / 2 : 0.5f, VW);
        const Single CY = Resolve(1, UserSpace ? VH / 2 : 0.5f, VH);
        Geometry.Start = PointF(CX, CY);
        Geometry.Radius = Resolve(2, UserSpace ? Diagonal / 2 : 0.5f, Diagonal);
        auto Focus = [&](Integer AIndex, Single ACentre, Single AExtent) {
            const auto* From = LinkedWith(AServer, [&](auto* X) {
                return X->Type() == Kind->Type() && X->GradientLength(AIndex).Given;
            });
            return From ? Resolve(AIndex, ACentre, AExtent) : ACentre;
        };
        Geometry.End = PointF(Focus(3, CX, VW), Focus(4, CY, VH));
        Fill->SetGradientType(gfgtRadial);
        Fill->SetGradientCenterPoint(Geometry.Start * ToDevice);
    }

    Fill->SetKind(gfkGradient);
    Fill->SetGradientMode(gfgmCollection);
    Fill->ClearGradientItems();
    if (const TKelGraphicsSVGElement* Owner = StopsOwner(AServer)) {
        Single Previous = 0;
        TKelGraphicsSVGElementList& Stops = *const_cast<TKelGraphicsSVGElement*>(Owner)->Elements();
        for (Integer I = 0; I < Stops.Count(); ++I) {
            const TKelGraphicsSVGElement* Stop = Stops.Items(I);
            if (Stop->Type() != etStop) continue;
            // Offsets never go back, and stay within 0 to 1.
            const Single Offset = std::max(Previous, std::clamp(Stop->Offset(), 0.0f, 1.0f));
            Previous = Offset;
            const TColor Color = Stop->HasStopColor() && Stop->StopColor() != gcNull ? Stop->StopColor() : 0;
            const Single StopOpacity = Stop->HasStopOpacity() ? Stop->StopOpacity() : 1;
            Fill->AddGradientItem(Color, Offset, StopOpacity * AOpacity);
        }
    }
    Fill->SetGradientGeometry(Geometry);
    if (Fill->GradientItems()->Count() == 0) Fill->SetKind(gfkNone);
}

void TKelGraphicsSVGImport::ApplyStroke(TKelGraphicsSVGElement* E, TKelGraphics* G,
                                        const TKelGraphicsMatrix& M, Single AOpacity) {
    TKelGraphicsStroke* Stroke = G->Stroke();
    TKelGraphicsSVGElement* Source = Inherited(
        E, [](const TKelGraphicsSVGElement* X) { return X->StrokeColorValue() != X->DefaultValue; });
    const TKelGraphicsSVGElement* WidthSource =
        Inherited(E, [](const TKelGraphicsSVGElement* X) { return X->HasStrokeWidth(); });
    const TKelGraphicsSVGElement* OpacitySource =
        Inherited(E, [](const TKelGraphicsSVGElement* X) { return X->HasStrokeOpacity(); });
    Single Opacity = AOpacity;
    if (CustomOpacity() == -1) {
        if (OpacitySource) Opacity *= OpacitySource->StrokeOpacity();
        if (Source) Opacity *= Source->StrokeAlpha();
    }
    Stroke->BeginUpdate();
    try {
        Stroke->SetOpacity(Opacity);
        const Single Width = WidthSource ? WidthSource->StrokeWidth() : 1;
        Stroke->SetWidth(std::max(Width * LengthScale(M), 1.0f));
        TColor Color = gcNull;
        FStrokeGradient = false;
        FStrokeInUserSpace = false;
        if (Source && IsPaintURL(Source->StrokeColorValue())) {
            TKelGraphicsSVGElement* Server = Source->StrokePaintServer() ? Source->StrokePaintServer()
                                                                         : FindByID(Source->StrokeURLRefID());
            const bool Gradient = IsGradient(Server) || (Server && IsGradient(Server->GradientLink()));
            if (Gradient && G->Native() && Width > 0) {
                // Drawn after the fill as an outline painted with the
                // gradient (see StrokeWithGradient).
                if (!FStrokeFill) FStrokeFill = std::make_unique<TKelGraphicsFill>(gfkNone, 0);
                FStrokeFill->SetGradientGeometry(TKelGraphicsGradientGeometry());
                FStrokeFill->SetOpacity(Opacity);
                ApplyGradient(E, Server, FStrokeFill.get(), M, Opacity);
                FStrokeGradient = FStrokeFill->Kind() == gfkGradient;
            } else if (const TKelGraphicsSVGElement* Owner = StopsOwner(Server)) {
                // Where no gradient outline can be drawn: the first colour.
                TKelGraphicsSVGElementList& Stops = *const_cast<TKelGraphicsSVGElement*>(Owner)->Elements();
                for (Integer I = 0; I < Stops.Count() && Color == gcNull; ++I)
                    if (Stops.Items(I)->Type() == etStop) Color = Stops.Items(I)->StopColor();
            }
        } else if (Source && Source->HasStrokeColor()) {
            Color = Source->StrokeColor();
        }
        if (Color == gcNull || !(Width > 0)) {
            Stroke->SetKind(gskNone);
        } else {
            Stroke->SetKind(gskSolid);
            Stroke->SetColor(OptionColor(Color, CustomStrokeColor()));
        }
        if (G->Native() && (FStrokeGradient || Stroke->Kind() == gskSolid)) {
            // Stroked by the engine after the fill, with the pen in the
            // element's user space (see StrokeInUserSpace).
            FStrokeInUserSpace = true;
            FStrokeColor = ColorToGPColor(Stroke->Color(), Opacity);
            FStrokeWidth = Width;
            Stroke->SetKind(gskNone);
        }
    } catch (...) {
        Stroke->EndUpdate();
        throw;
    }
    Stroke->EndUpdate();
}

void TKelGraphicsSVGImport::StrokeInUserSpace(TKelGraphics* G, const TKelGraphicsPath& APath,
                                              const TKelGraphicsMatrix& M) {
    auto* GP = static_cast<TGPGraphics*>(G->Context()->NativeCanvas());
    // A transform that flattens the shape leaves no width to stroke with.
    const Double Least = LeastScale(M);
    if (!GP || !(Least > 0)) return;
    const TKelGraphicsPathHandle Outline = G->Context()->ConvertToPath(&APath, KelPathFlatness, true);
    const std::unique_ptr<TGPBrush> Brush(FStrokeGradient
                                              ? CreateGPBrush(FStrokeFill.get(), Outline.get(), GP)
                                              : new TGPSolidBrush(FStrokeColor));
    // The path lies in device space; the pen's transform puts its width in
    // the element's user space, so that the stroke stretches and skews with
    // the shape. It is never thinner than one device pixel.
    TGPPen Pen(Brush.get(), Single(std::max(Double(FStrokeWidth), 1 / Least)));
    Pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
    Pen.SetLineJoin(LineJoinMiterClipped);
    Pen.SetMiterLimit(4);
    const TGPMatrix UserSpace(M.m11, M.m12, M.m21, M.m22, 0, 0);
    if (Pen.SetTransform(&UserSpace) != Ok) return;
    GP->DrawPath(&Pen, Outline.get());
}

// ---- Clipping -----------------------------------------------------------------------

void TKelGraphicsSVGImport::ApplyClip(TKelGraphicsSVGElement* E, TKelGraphics* G,
                                      const TKelGraphicsMatrix& M) {
    TKelGraphicsSVGElement* Clip = E->ClipPathRef();
    if (!Clip && !E->ClipPathRefID().empty()) {
        Clip = FindByID(E->ClipPathRefID());
        if (!Clip) return; // a reference to nothing clips nothing
    }
    if (!Clip) return;

    // The clip's shapes in the clipped element's user space, each filled
    // with its own clip-rule (its own, else that of the "use" element or the
    // clipPath around it); "use" elements bring the shapes they name.
    std::vector<std::unique_ptr<TKelGraphicsPath>> Shapes;
    std::vector<TKelGraphicsSVGElement*> Around;
    std::function<void(TKelGraphicsSVGElement*, const TKelGraphicsMatrix&)> AddShape =
        [&](TKelGraphicsSVGElement* AShape, const TKelGraphicsMatrix& AToClip) {
            if (Integer(Around.size()) >= MaxDrawDepth || AShape->DisplayValue() == u"none") return;
            if (AShape->Type() == etUse) {
                TKelGraphicsSVGElement* Target = FindByID(AShape->HRefID());
                if (!Target || std::find(Around.begin(), Around.end(), Target) != Around.end()) return;
                TKelGraphicsMatrix ToClip = MatrixCreateTranslation(AShape->X(), AShape->Y());
                if (!MatrixIsEmpty(AShape->Matrix())) ToClip = ToClip * AShape->Matrix();
                Around.push_back(AShape);
                AddShape(Target, ToClip * AToClip);
                Around.pop_back();
                return;
            }
            // A hidden shape adds nothing to the clip: its visibility, else
            // that of the "use" element or the clipPath around it.
            const TKelGraphicsSVGElement* Seen = !Presenter(AShape)->Visibility().empty() ? Presenter(AShape)
                                                 : !AShape->Visibility().empty()          ? AShape
                                                                                          : nullptr;
            for (auto It = Around.rbegin(); !Seen && It != Around.rend(); ++It)
                if (!Presenter(*It)->Visibility().empty()) Seen = Presenter(*It);
            if (Seen && Seen->Visibility() != u"visible") return;
            auto Shape = std::make_unique<TKelGraphicsPath>();
            if (!BuildShape(AShape, *Shape)) return;
            if (OwnTransformAtDraw(AShape)) Shape->ApplyMatrix(AShape->Matrix());
            Shape->ApplyMatrix(AToClip);
            const TKelGraphicsSVGElement* Rule = Presenter(AShape)->HasClipRule() ? Presenter(AShape)
                                                 : AShape->HasClipRule()          ? AShape
                                                                                  : nullptr;
            for (auto It = Around.rbegin(); !Rule && It != Around.rend(); ++It)
                if (Presenter(*It)->HasClipRule()) Rule = Presenter(*It);
            Shape->SetFillMode(Rule && Rule->ClipRule() == frEvenOdd ? gpfAlternate : gpfWinding);
            Shapes.push_back(std::move(Shape));
        };

    // Clip space to device: the clipPath's transform, the clipped element's
    // bounding box when the clip is in its units, then the element's matrix.
    TKelGraphicsMatrix ToDevice = M;
    if (Clip->Type() == etClipPath && Clip->ClipPathUnits() == guObjectBoundingBox) {
        TKelGraphicsPath Bounded;
        if (!BuildShape(E, Bounded) && !ContentBounds(E, Bounded)) {
            G->ClipRect(RectF(0, 0, 0, 0)); // nothing has bounds: nothing shows
            return;
        }
        const TRectF B = GeometryBounds(Bounded);
        ToDevice = MatrixCreateScaling(B.Width(), B.Height()) * MatrixCreateTranslation(B.Left, B.Top) * M;
    }
    if (Clip->Type() == etClipPath) {
        if (!MatrixIsEmpty(Clip->Matrix())) ToDevice = Clip->Matrix() * ToDevice;
        Around.push_back(Clip);
        if (Clip->HasElements())
            for (Integer I = 0; I < Clip->Elements()->Count(); ++I)
                AddShape(Clip->Elements()->Items(I), MatrixIdentity());
    } else {
        AddShape(Clip, MatrixIdentity());
    }
    for (const auto& Shape : Shapes)
        Shape->ApplyMatrix(ToDevice);
    std::erase_if(Shapes, [](const auto& AShape) { return AShape->Count() == 0; });
    if (Shapes.empty()) {
        // Nothing to show through: everything is clipped away.
        G->ClipRect(RectF(0, 0, 0, 0));
        return;
    }
    // Inside a clipped group the element sees only what both clips let through.
    auto* GP = G->Native() ? static_cast<TGPGraphics*>(G->Context()->NativeCanvas()) : nullptr;
    if (GP) {
        TGPRegion Region(TGPRectF{0, 0, 0, 0});
        for (const auto& Shape : Shapes) {
            const TKelGraphicsPathHandle Handle =
                G->Context()->ConvertToPath(Shape.get(), KelPathFlatness, true);
            Region.Union(Handle.get());
        }
        GP->SetClip(&Region, CombineModeIntersect);
    } else {
        // The canvas context's clip always intersects, with one rule for all.
        TKelGraphicsPath Path;
        for (const auto& Shape : Shapes)
            Path.AddPath(*Shape);
        Path.SetFillMode(Shapes.front()->FillMode());
        G->Context()->ClipPath(&Path);
    }
}

bool TKelGraphicsSVGImport::ContentBounds(TKelGraphicsSVGElement* E, TKelGraphicsPath& APath) {
    if (!E->HasElements()) return false;
    bool Found = false;
    for (Integer I = 0; I < E->Elements()->Count(); ++I) {
        TKelGraphicsSVGElement* Child = E->Elements()->Items(I);
        TKelGraphicsPath Shape;
        if (!BuildShape(Child, Shape) && !ContentBounds(Child, Shape)) continue;
        if (OwnTransformAtDraw(Child)) Shape.ApplyMatrix(Child->Matrix());
        const TRectF B = GeometryBounds(Shape);
        APath.AddRectangle(B);
        Found = true;
    }
    return Found;
}

// ---- Images, text and "use" ----------------------------------------------------------

void TKelGraphicsSVGImport::DrawImage(TKelGraphicsSVGElement* E, TKelGraphics* G,
                                      const TKelGraphicsMatrix& M) {
    if (!E->HasBitmap() || !E->Bitmap()->Graphic()) return;
    const TKelGraphicsMatrix Saved = G->GetMatrix();
    G->SetMatrix(M);
    try {
        const TRectF R = RectF(E->X(), E->Y(), E->X() + E->Width(), E->Y() + E->Height());
        if (E->PreserveAspectRatio() == parNone)
            G->DrawBitmap(R, E->Bitmap(), false, true, true, false);
        else
            G->DrawBitmap(R, E->Bitmap(), true, true, true, false);
    } catch (...) {
        G->SetMatrix(Saved);
        throw;
    }
    G->SetMatrix(Saved);
}

void TKelGraphicsSVGImport::DrawText(TKelGraphicsSVGElement* E, TKelGraphics* G, const TKelGraphicsMatrix& M,
                                     Single AOpacity) {
    if (E->Type() == etText) {
        // The family, size and style of the text element or the groups
        // around it (the root's presentation included).
        const TKelGraphicsSVGElement* Family =
            Inherited(E, [](const TKelGraphicsSVGElement* A) { return !A->FontFamily().empty(); });
        const TKelGraphicsSVGElement* Sized = Inherited(
            E, [](const TKelGraphicsSVGElement* A) { return A->HasFontSize() && A->FontSize() != 0; });
        G->SetFontName(Family ? Family->FontFamily() : String(u"Arial"));
        TRarEvads::SetFontSize(G->Font(), Sized ? Sized->FontSize() : 12);
        G->SetFontStyles(!E->FontStyle().Empty() || !Family ? E->FontStyle() : Family->FontStyle());
    }
    // Where the run starts: a text or tspan with x or y starts a new line
    // there; any other run continues after the one before it. dx and dy
    // shift the start, and what follows goes on from there.
    if (E->Type() == etText) {
        FTextCursor = PointF(E->X() + E->DX(), E->Y() + E->DY());
        FTextAtLineStart = true;
        FTextAfterSpace = false;
    } else if (E->Type() == etTextSpan) {
        if (E->HasX()) {
            FTextCursor.X = E->X();
            FTextAtLineStart = true;
        }
        if (E->HasY()) FTextCursor.Y = E->Y();
        FTextCursor.X += E->DX();
        FTextCursor.Y += E->DY();
    }
    // White space as SVG collapses it: line breaks and tabs are spaces, a
    // run of spaces is one, and none starts a line. Under
    // xml:space="preserve" every white-space character is a space of its own.
    const TKelGraphicsSVGElement* SpaceSource =
        Inherited(E, [](const TKelGraphicsSVGElement* A) { return !A->XmlSpace().empty(); });
    const bool Preserve = SpaceSource && SpaceSource->XmlSpace() == u"preserve";
    String Text;
    for (const Char C : E->Text()) {
        const bool Space = C == u' ' || C == u'\n' || C == u'\r' || C == u'\t';
        if (Space && !Preserve && (FTextAtLineStart || FTextAfterSpace)) continue;
        Text += Space ? u' ' : C;
        FTextAtLineStart = false;
        FTextAfterSpace = Space;
    }
    if (Text.empty()) return;
    // Each run takes the colour of its own fill, worked out (and inherited)
    // as a shape's is: no fill draws no text; a gradient paints it where the
    // context can, else colours it with its first stop.
    const TKelGraphicsFill* Fill = G->Fill();
    bool Painted = true;
    if (Fill->Kind() == gfkSolid)
        G->SetFontColor(Fill->Color());
    else if (Fill->Kind() == gfkGradient && Fill->GradientItems()->Count() > 0)
        G->SetFontColor(Fill->GradientItems()->Items(0)->Color());
    else if (Fill->Kind() == gfkGradient)
        G->SetFontColor(Fill->Color());
    else
        Painted = false;
    // A hidden run still takes its room.
    if (Hidden(E)) Painted = false;
    const TKelGraphicsMatrix Saved = G->GetMatrix();
    try {
        // Measured in user units, untransformed. The advance of the run is
        // the width it adds before a following letter: without the padding
        // a measurement puts around text, and with a trailing space.
        // A document's text is plain text: what looks like a tag in it is
        // neither measured nor drawn as markup.
        G->SetMatrix(MatrixIdentity());
        const TRectF Room = RectF(0, 0, 10000, 10000);
        const Single H = G->CalculateTextHeight(Text, Room, false, false);
        const Single W = G->CalculateTextWidth(Text + u"x", Room, false, false) -
                         G->CalculateTextWidth(u"x", Room, false, false);
        G->SetMatrix(M * FTextMatrix);
        Single X = FTextCursor.X;
        // text-anchor of the element or the text around it.
        const TKelGraphicsSVGElement* AnchorSource =
            Inherited(E, [](const TKelGraphicsSVGElement* A) { return !A->TextAnchor().empty(); });
        if (AnchorSource && AnchorSource->TextAnchor() != u"start")
            X -= AnchorSource->TextAnchor() == u"middle" ? W / 2 : W;
        const TRectF Run = RectF(X, FTextCursor.Y - H, X + W, FTextCursor.Y);
        if (FTextMeasuring) {
            // The first pass over a text only gathers the ink of its runs.
            if (!Painted) {
                FTextCursor.X = X + W;
                G->SetMatrix(Saved);
                return;
            }
            const TRectF Ink = TextInkBounds(G, Text, Run);
            FTextInk = !FTextInk ? Ink
                                 : RectF(std::min(FTextInk->Left, Ink.Left), std::min(FTextInk->Top, Ink.Top),
                                         std::max(FTextInk->Right, Ink.Right),
                                         std::max(FTextInk->Bottom, Ink.Bottom));
        } else {
            if (Painted && Fill->Kind() == gfkGradient && G->Native()) {
                // The text is drawn in user units under M: the gradient is
                // laid in the same units, over the ink of the whole text
                // (its runs' own box when that was not measured).
                FTextRunBox = FTextElementInk ? *FTextElementInk : Run;
                ApplyFill(E, G, MatrixIdentity(), AOpacity);
                FTextRunBox.reset();
                if (G->Fill()->Kind() == gfkGradient) G->Context()->SetTextFill(G->Fill(), Run);
            }
            if (Painted) G->DrawText(PointF(X, FTextCursor.Y - H), Text, 0, false, false);
            G->Context()->SetTextFill(nullptr, TRectF{});
        }
        FTextCursor.X = X + W;
    } catch (...) {
        FTextRunBox.reset();
        G->Context()->SetTextFill(nullptr, TRectF{});
        G->SetMatrix(Saved);
        throw;
    }
    G->SetMatrix(Saved);
}

void TKelGraphicsSVGImport::DrawUse(TKelGraphicsSVGElement* E, TKelGraphics* G, Single ASX, Single ASY) {
    // The "use" element is the last of the chain here; its target is drawn
    // inside it.
    TKelGraphicsSVGElement* Target = FindByID(E->HRefID());
    if (!Target) return;
    // A reference back into the chain being drawn (the "use" element itself
    // included) would never end.
    for (const TKelGraphicsSVGElement* A : FDrawChain)
        if (A == Target) return;
    for (const TKelGraphicsSVGElement* A = E->Parent(); A; A = A->Parent())
        if (A == Target) return;
    if (UsedElements >= MaxUsedElements) return;
    ++FUseDepth;
    struct TLeave {
        Integer& Depth;
        ~TLeave() { --Depth; }
    } Leave{FUseDepth};
    DrawElement(Target, G, ASX, ASY);
}

// ---- Ids ------------------------------------------------------------------------------

void TKelGraphicsSVGImport::IndexIDs(TKelGraphicsSVGElementList& AList) {
    for (Integer I = 0; I < AList.Count(); ++I) {
        TKelGraphicsSVGElement* E = AList.Items(I);
        if (!E->ID().empty()) FIDs.emplace(E->ID(), E);
        if (E->HasElements()) IndexIDs(*E->Elements());
    }
}

TKelGraphicsSVGElement* TKelGraphicsSVGImport::FindByID(const String& AID) {
    if (AID.empty()) return nullptr;
    if (!FIDsIndexed) {
        FIDs.clear();
        IndexIDs(FElementList);
        IndexIDs(FDefsList);
        FIDsIndexed = true;
    }
    const auto It = FIDs.find(AID);
    return It == FIDs.end() ? nullptr : It->second;
}
