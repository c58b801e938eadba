// The class records of the GDI+-style wrapper classes, so that each object
// names its own class (JSON persistence saves it as the type member).

#include "graphics/GdiPlusBrush.h"
#include "graphics/GdiPlusGeometry.h"
#include "graphics/GdiPlusGraphics.h"
#include "graphics/GdiPlusImage.h"
#include "graphics/GdiPlusRegion.h"
#include "graphics/GdiPlusText.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"

namespace {
// Null until SetGdiplusJSONPersistence stores an object here. It is a plain pointer that nothing
// in these functions frees, so the installer keeps ownership and must keep the object alive while
// it is installed.
IGdiplusJSONPersistence* InstalledPersistence = nullptr;
} // namespace

// A later call replaces the earlier object, and passing null uninstalls it, after which
// GdiplusJSONPersistence throws again.
void SetGdiplusJSONPersistence(IGdiplusJSONPersistence* persistence) {
    InstalledPersistence = persistence;
}

// Returns a reference, so callers need no null test of their own; a missing installation surfaces
// here as EInvalidOperation.
IGdiplusJSONPersistence& GdiplusJSONPersistence() {
    if (!InstalledPersistence) throw EInvalidOperation(u"JSON persistence is not available");
    return *InstalledPersistence;
}

// The record is a function-local static, built on the first call and then reused. This avoids
// depending on the initialisation order of globals in different source files.
#define GDIPLUS_CLASS_INFO(TSelf, TParent)                                                                   \
    const TClassInfo& TSelf::StaticClassInfo() {                                                            \
        static const TClassInfo Info = TClassBuilder<TSelf, TParent>().Build();                              \
        return Info;                                                                                         \
    }

// The second argument gives the parent, so the lines form a tree: TGPBitmap sits under TGPImage,
// which sits under TGdiplusBase. The order of the lines does not matter, since nothing is built
// until a function is called.
GDIPLUS_CLASS_INFO(TGdiplusBase, TObject)
GDIPLUS_CLASS_INFO(TGPBrush, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPCachedBitmap, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPCustomLineCap, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPFont, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPFontCollection, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPFontFamily, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPGraphics, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPGraphicsPath, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPImage, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPImageAttributes, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPMatrix, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPPen, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPRegion, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPStringFormat, TGdiplusBase)
GDIPLUS_CLASS_INFO(TGPAdjustableArrowCap, TGPCustomLineCap)
GDIPLUS_CLASS_INFO(TGPBitmap, TGPImage)
GDIPLUS_CLASS_INFO(TGPHatchBrush, TGPBrush)
GDIPLUS_CLASS_INFO(TGPLinearGradientBrush, TGPBrush)
GDIPLUS_CLASS_INFO(TGPPathGradientBrush, TGPBrush)
GDIPLUS_CLASS_INFO(TGPSolidBrush, TGPBrush)
GDIPLUS_CLASS_INFO(TGPTextureBrush, TGPBrush)
