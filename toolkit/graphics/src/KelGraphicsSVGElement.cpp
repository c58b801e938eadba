/*
 * Implements an SVG element node that builds its child list, bitmap and path list on first request
 * and owns them until destruction. Paths gathered in the path list are merged on demand into one
 * cached combined path. The fill, stroke and stop colour tests share one helper that works on the
 * raw value text.
 */
#include "kel/KelGraphicsSVGElement.h"

#include "rtl/ClassBuilder.h"

namespace {

// A colour value that names a paint: not "none", "transparent" or "default".
bool NamesPaint(const String& AValue) {
    return AValue != u"none" && AValue != u"transparent" && AValue != TKelGraphicsSVGElement::DefaultValue;
}

} // namespace

TKelGraphicsSVGElement* TKelGraphicsSVGElementList::Items(Integer Index) const {
    // The cast is unchecked, so the list must hold only objects of this element type.
    return static_cast<TKelGraphicsSVGElement*>(TObjectList::Items(Index));
}

TKelGraphicsSVGElement* TKelGraphicsSVGElementClassList::Items(Integer Index) const {
    return static_cast<TKelGraphicsSVGElement*>(TObjectList::Items(Index));
}

TKelGraphicsSVGElement::~TKelGraphicsSVGElement() {
    // The references are not owned; the picture, the paths and the children
    // are, and go in that order.
    FParent = nullptr;
    FClassRef = nullptr;
    FPaintServer = nullptr;
    FBitmap.reset();
    FPaths.reset();
    FElements.reset();
    FCombinedPath.reset();
}

TKelGraphicsSVGElementList* TKelGraphicsSVGElement::Elements() {
    if (!FElements) FElements = std::make_unique<TKelGraphicsSVGElementList>();
    return FElements.get();
}

TKelBitmap* TKelGraphicsSVGElement::Bitmap() {
    if (!FBitmap) FBitmap = std::make_unique<TKelBitmap>();
    return FBitmap.get();
}

TKelGraphicsPath* TKelGraphicsSVGElement::CombinedPath() {
    // The merge runs only while no cached path exists, so paths added afterwards do not appear in
    // it. With no paths the result is an empty path, not null.
    if (!FCombinedPath) {
        FCombinedPath = std::make_unique<TKelGraphicsPath>();
        if (FPaths)
            for (Integer I = 0; I < FPaths->Count(); ++I)
                FCombinedPath->AddPath(*FPaths->Items(I));
    }
    return FCombinedPath.get();
}

TKelGraphicsSVGElementPathList* TKelGraphicsSVGElement::Paths() {
    if (!FPaths) FPaths = std::make_unique<TKelGraphicsSVGElementPathList>();
    return FPaths.get();
}

TKelGraphicsPath* TKelGraphicsSVGElement::ActivePath() const {
    // Unlike Paths(), this does not create the list; callers must handle null. With three paths it
    // returns index 2, the last one.
    if (!FPaths || FPaths->Count() == 0) return nullptr;
    return FPaths->Items(FPaths->Count() - 1);
}

bool TKelGraphicsSVGElement::HasFillColor() const {
    return NamesPaint(FFillColorValue);
}

bool TKelGraphicsSVGElement::HasStrokeColor() const {
    return NamesPaint(FStrokeColorValue);
}

bool TKelGraphicsSVGElement::HasStopColor() const {
    return NamesPaint(FStopColorValue);
}

const TClassInfo& TKelGraphicsSVGElement::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelGraphicsSVGElement, TObject>().Build();
    return Info;
}
