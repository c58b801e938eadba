/*
 * Keeps pictures as cairo image surfaces and moves them between streams, canvases and each other,
 * with a class per format on a common raster base. Loading takes the rest of a stream, decodes it
 * to a TDecodedImage and passes that to SetPixels, which builds a new surface; saving goes back
 * through Pixels and an encoder. SetSurface swaps the surface and then calls SurfaceChanged, where
 * TBitmap lets go of the device context on the old one. Bitmaps, icons and GIF images keep further
 * state beside the surface, which has to stay in step with it. Changes end in Changed, which marks
 * the picture modified and calls OnChange.
 */
#include "graphics/Graphic.h"

#include "Dib.h"
#include "GdiPlusNative.h"
#include "graphics/Colors.h"
#include "graphics/GdiBlit.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "rtl/StreamData.h"

// The class record is a function-local static, so it is built on the first call and not during
// program start, where the order between source files is open.
#define GRAPHIC_CLASS_INFO(TSelf, TParent)                                                                   \
    const TClassInfo& TSelf::StaticClassInfo() {                                                             \
        static const TClassInfo Info = TClassBuilder<TSelf, TParent>().Build();                              \
        return Info;                                                                                         \
    }

GRAPHIC_CLASS_INFO(TGraphic, TPersistent)
GRAPHIC_CLASS_INFO(TRasterGraphic, TGraphic)
GRAPHIC_CLASS_INFO(TBitmap, TRasterGraphic)
GRAPHIC_CLASS_INFO(TIcon, TRasterGraphic)
GRAPHIC_CLASS_INFO(TPngImage, TRasterGraphic)
GRAPHIC_CLASS_INFO(TJPEGImage, TRasterGraphic)
GRAPHIC_CLASS_INFO(TGIFImage, TRasterGraphic)
#undef GRAPHIC_CLASS_INFO

std::vector<Byte> ReadRemainingBytes(TStream* stream) {
    // Counts from the current position to the end, so whatever follows a picture in the same
    // stream is taken as well. A position past the end gives an empty vector.
    const Int64 count = std::max<Int64>(0, stream->Size() - stream->Position());
    std::vector<Byte> bytes(static_cast<std::size_t>(count));
    if (count > 0) stream->ReadBuffer(bytes.data(), count);
    return bytes;
}

namespace {

void WriteAll(TStream* stream, const std::vector<Byte>& bytes) {
    if (!bytes.empty()) stream->WriteBuffer(bytes.data(), Int64(bytes.size()));
}

// A device context over a picture's surface, for the blit routines.
std::unique_ptr<TDeviceContext> ContextOn(cairo_surface_t* surface) {
    return std::make_unique<TDeviceContext>(surface);
}

} // namespace

// ---- TGraphic ----

void TGraphic::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Changed();
}

void TGraphic::Changed() {
    // Set before the handler runs, so that a handler sees the picture as modified.
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const String& FileName) const {
    TFileStream stream(FileName, fmCreate);
    SaveToStream(&stream);
}

// The property is written when the picture isn't empty. The base pair passes the stream straight
// to loading and saving, while TBitmap has its own pair with a length in front.
void TGraphic::DefineProperties(TFiler* Filer) {
    Filer->DefineBinaryProperty(
        u"Data", [this](TStream* Stream) { ReadData(Stream); }, [this](TStream* Stream) { WriteData(Stream); },
        !Empty());
}

void TGraphic::ReadData(TStream* Stream) {
    LoadFromStream(Stream);
}

void TGraphic::WriteData(TStream* Stream) const {
    SaveToStream(Stream);
}

// ---- TRasterGraphic ----

TRasterGraphic::TRasterGraphic() = default;

TRasterGraphic::~TRasterGraphic() {
    // Released directly and not through SetSurface, whose SurfaceChanged call is meant for a
    // living derived object; that part is already gone here.
    if (FSurface) cairo_surface_destroy(FSurface);
}

// Takes over the caller's reference to surface and releases the one held before. A null surface
// makes the picture empty, 0 x 0.
void TRasterGraphic::SetSurface(cairo_surface_t* surface) {
    if (FSurface) cairo_surface_destroy(FSurface);
    FSurface = surface;
    FWidth = surface ? cairo_image_surface_get_width(surface) : 0;
    FHeight = surface ? cairo_image_surface_get_height(surface) : 0;
    SurfaceChanged();
}

// Negative sizes count as 0, and if either side is 0 the picture loses its surface: SetSize(5, 0)
// ends as 0 x 0. Otherwise the old pixels stay at the top left, cropped or extended with white.
void TRasterGraphic::SetSize(Integer width, Integer height) {
    width = std::max(width, 0), height = std::max(height, 0);
    if (width == FWidth && height == FHeight) return;
    cairo_surface_t* surface = nullptr;
    if (width > 0 && height > 0) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (FSurface) {
            cairo_set_source_surface(cr, FSurface, 0, 0);
            // SOURCE copies the old pixels together with their alpha. The default operator would
            // blend them with the white just painted.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, 0, 0, std::min(width, FWidth), std::min(height, FHeight));
            cairo_fill(cr);
        }
        cairo_destroy(cr);
    }
    SetSurface(surface);
    Changed();
}

// Returns a copy, so changing it leaves the picture alone until it goes back through SetPixels.
// Without a surface the result is an image with no pixels.
TDecodedImage TRasterGraphic::Pixels() const {
    TDecodedImage image;
    if (FSurface) detail::DecodedFromSurface(FSurface, image);
    image.HasAlpha = FHasAlpha;
    return image;
}

// Replaces size, pixels and the alpha flag together. An image with no width or height empties the
// picture.
void TRasterGraphic::SetPixels(const TDecodedImage& image) {
    FHasAlpha = image.HasAlpha;
    SetSurface(image.Width > 0 && image.Height > 0 ? detail::SurfaceFromDecoded(image) : nullptr);
    Changed();
}

// Stretches the whole picture into Rect. With alpha it is blended and the canvas's CopyMode plays
// no part; without alpha CopyMode decides how the pixels are combined.
void TRasterGraphic::Draw(TCanvas* ACanvas, const TRect& Rect) const {
    if (Empty() || !ACanvas) return;
    auto source = ContextOn(FSurface);
    if (FHasAlpha) {
        TBlendFunction blend;
        blend.AlphaFormat = AC_SRC_ALPHA;
        winapi::AlphaBlend(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), source.get(),
                           0, 0, FWidth, FHeight, blend);
    } else {
        winapi::StretchBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), source.get(),
                           0, 0, FWidth, FHeight, Cardinal(ACanvas->CopyMode()));
    }
}

// Works between formats because the pixels go over in decoded form. A null source empties the
// picture, and any other kind of object is left to the base class.
void TRasterGraphic::Assign(const TPersistent* Source) {
    if (const auto* raster = dynamic_cast<const TRasterGraphic*>(Source)) {
        SetPixels(raster->Pixels());
        return;
    }
    if (!Source) {
        SetPixels(TDecodedImage{});
        return;
    }
    TGraphic::Assign(Source);
}

// ---- TBitmap ----

namespace {

// The palette a bitmap gets when switched to a palette format: black and
// white, the 16 standard colours, or a 6x6x6 colour cube with greys.
std::vector<std::uint32_t> DefaultPalette(TPixelFormat format) {
    if (format == pf1bit) return {0xFF000000, 0xFFFFFFFF};
    if (format == pf4bit)
        return {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    std::vector<std::uint32_t> palette;
    // Steps of 51 spread six levels evenly from 0 to 255. Blue runs fastest, so r = 5, g = 0, b =
    // 0 is entry 5 * 36 = 180, pure red.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(0xFF000000u | (r * 51u) << 16 | (g * 51u) << 8 | (b * 51u));
    for (int i = 0; palette.size() < 256; ++i) {
        const std::uint32_t level = 8u + 10u * std::uint32_t(i);
        palette.push_back(0xFF000000u | level << 16 | level << 8 | level);
    }
    return palette;
}

// Formats without a case give 24, pf16bit among them, so a bitmap loaded with 16 bits is saved
// with 24.
Integer BitsOf(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf32bit:
        return 32;
    default:
        return 24;
    }
}

TPixelFormat FormatOfBits(Integer bits) {
    switch (bits) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 16:
        return pf16bit;
    case 32:
        return pf32bit;
    default:
        return pf24bit;
    }
}

bool IsPaletteFormat(TPixelFormat format) {
    return format == pf1bit || format == pf4bit || format == pf8bit;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    // The canvas goes first, as it holds a pointer to the context, and the context before the base
    // class releases the surface it draws on.
    FCanvas.reset();
    FContext.reset();
}

// Called by SetSurface. The canvas is detached before the context is destroyed, or it would be
// left with a dangling handle; Canvas attaches it again.
void TBitmap::SurfaceChanged() {
    // The canvas keeps its font, pen and brush; only its context moves.
    if (FCanvas) FCanvas->SetHandle(nullptr);
    FContext.reset();
}

// Creates the canvas and its context on demand. An empty bitmap still returns a canvas, but one
// without a context. The pointer stays the same when the surface is replaced.
TCanvas* TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
    if (!FContext && Surface()) {
        FContext = ContextOn(Surface());
        FCanvas->SetHandle(FContext.get());
    }
    return FCanvas.get();
}

void TBitmap::SetSize(Integer width, Integer height) {
    TRasterGraphic::SetSize(width, height);
    if (Surface()) Canvas(); // the canvas follows the new pixels
}

void TBitmap::SetPixels(const TDecodedImage& image) {
    TRasterGraphic::SetPixels(image);
    // Reconnects a canvas that someone has already asked for, since a caller may still hold the
    // pointer. Otherwise none is made.
    if (FCanvas && Surface()) Canvas();
}

// Replaces each pixel by the closest palette entry, so with the pf1bit palette all become black or
// white. Alpha is dropped. SetPixels reports a change of its own, so a switch to a palette format
// calls OnChange more than once.
void TBitmap::MapToPalette() {
    if (!IsPaletteFormat(FPixelFormat) || Empty()) return;
    TDecodedImage image = Pixels();
    for (auto& p : image.Pixels)
        p = FPalette[detail::NearestPaletteIndex(FPalette, p)];
    image.HasAlpha = false;
    SetPixels(image);
}

// Format and palette must be set before MapToPalette, which reads both. Going back to a format
// without a palette clears the palette but doesn't bring back the colours lost in the mapping.
void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == FPixelFormat) return;
    FPixelFormat = value;
    if (IsPaletteFormat(value)) {
        FPalette = DefaultPalette(value);
        MapToPalette();
    } else {
        FPalette.clear();
    }
    Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat value) {
    if (value == FAlphaFormat) return;
    FAlphaFormat = value;
    SetHasAlpha(value != afIgnored);
    Changed();
}

void* TBitmap::ScanLine(Integer row) {
    // An empty bitmap has height 0, so any row is refused here and the code below can count on a
    // surface.
    if (row < 0 || row >= Height()) throw EInvalidGraphicOperation(u"Scan line index out of range");
    cairo_surface_t* s = Surface();
    cairo_surface_flush(s);
    // Callers write through the pointer: the surface must reread it.
    cairo_surface_mark_dirty(s);
    // cairo may pad its rows, so the step is the stride and not the width times the pixel size.
    // The pointer is good until the surface is replaced, for example by SetSize or SetPixels.
    return cairo_image_surface_get_data(s) + std::size_t(row) * cairo_image_surface_get_stride(s);
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (value == FTransparentMode) return;
    if (value == tmAuto) FTransparentColor = clDefault;
    FTransparentMode = value;
    Changed();
}

// In automatic mode the bottom left pixel decides. Pixels are 0xAARRGGBB and a TColor is
// 0x00BBGGRR, so red and blue change places: 0xFF112233 gives 0x332211. The whole picture is
// decoded for this one pixel, so avoid calling it in a loop.
TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clDefault;
    const std::uint32_t p = Pixels().Pixel(0, Height() - 1);
    return TColor(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

// Setting a colour also fixes the mode, and clDefault returns it to automatic. The early exit
// therefore looks at the mode too: the same colour set in automatic mode is still a change.
void TBitmap::SetTransparentColor(TColor value) {
    if (value == FTransparentColor && FTransparentMode == tmFixed) return;
    FTransparentColor = value;
    FTransparentMode = value == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) const {
    if (Empty() || !ACanvas) return;
    if (!Transparent()) {
        TRasterGraphic::Draw(ACanvas, Rect);
        return;
    }
    // This path leaves out the pixels of the transparent colour. It uses neither the alpha flag
    // nor the canvas's CopyMode.
    auto source = ContextOn(Surface());
    winapi::TransparentBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), source.get(),
                           0, 0, Width(), Height(), TransparentColor());
}

void TBitmap::LoadFromStream(TStream* Stream) {
    // Decoding comes first, so data that makes it throw leaves the bitmap as it was. The fields
    // follow before SetPixels, because that calls OnChange and a handler should find them matching
    // the new picture.
    const TDecodedImage image = DecodeBmp(ReadRemainingBytes(Stream));
    FPixelFormat = FormatOfBits(image.BitsPerPixel);
    FPalette = image.Indexed ? image.Palette : std::vector<std::uint32_t>{};
    FAlphaFormat = image.HasAlpha ? afDefined : afIgnored;
    SetPixels(image);
}

void TBitmap::SaveToStream(TStream* Stream) const {
    if (Empty()) return; // an empty bitmap writes nothing
    TDecodedImage image = Pixels();
    image.Palette = FPalette;
    WriteAll(Stream, EncodeBmp(image, BitsOf(FPixelFormat)));
}

// Expects a 4-byte length and then that many bytes of BMP data, as WriteData stores them. Both are
// checked against what is left in the stream, and a length of 0 stands for an empty bitmap.
void TBitmap::ReadData(TStream* Stream) {
    if (Stream->Size() - Stream->Position() < 4) throw EReadError(u"Stream read error");
    const Integer Count = ReadInteger(*Stream);
    if (Count < 0 || Count > Stream->Size() - Stream->Position()) throw EReadError(u"Stream read error");
    if (Count == 0) {
        SetSize(0, 0);
        return;
    }
    // LoadFromStream reads to the end of its stream, so the picture is cut out first; otherwise it
    // would swallow the data that follows it.
    TMemoryStream File;
    File.CopyFrom(*Stream, Count);
    File.SetPosition(0);
    LoadFromStream(&File);
}

void TBitmap::WriteData(TStream* Stream) const {
    // Saved to memory first, because the length has to be written ahead of the data. An empty
    // bitmap saves nothing, which gives the length 0 that ReadData understands.
    TMemoryStream File;
    SaveToStream(&File);
    WriteInteger(*Stream, Integer(File.Size()));
    File.SetPosition(0);
    if (File.Size() > 0) Stream->CopyFrom(File, File.Size());
}

void TBitmap::Assign(const TPersistent* Source) {
    // Must be tested before TRasterGraphic, which a TBitmap is too; the general branch would turn
    // it into a 32-bit bitmap and lose its palette and transparency settings.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(Source)) {
        FPixelFormat = bitmap->FPixelFormat;
        FPalette = bitmap->FPalette;
        FAlphaFormat = bitmap->FAlphaFormat;
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
        SetTransparent(bitmap->Transparent());
        SetPixels(bitmap->Pixels());
        return;
    }
    if (const auto* raster = dynamic_cast<const TRasterGraphic*>(Source)) {
        // Another format becomes a 32-bit bitmap that keeps its alpha.
        FPixelFormat = pf32bit;
        FPalette.clear();
        FAlphaFormat = raster->HasAlpha() ? afDefined : afIgnored;
        SetPixels(raster->Pixels());
        return;
    }
    TRasterGraphic::Assign(Source);
}

// ---- TIcon ----

void TIcon::LoadFromStream(TStream* Stream) {
    FImages = DecodeIconImages(ReadRemainingBytes(Stream));
    // Calls the base version on purpose: TIcon::SetPixels would reduce FImages to the one image
    // shown, and saving would then lose the other sizes.
    TRasterGraphic::SetPixels(FImages[BestIconImage(FImages)]);
    SetHasAlpha(true);
}

void TIcon::SaveToStream(TStream* Stream) const {
    if (FImages.empty()) throw EInvalidGraphicOperation(u"Icon has no image to save");
    // Writes the whole set of images and not just the one on the surface.
    WriteAll(Stream, EncodeIcon(FImages));
}

// Pixels given from outside replace the complete set of images, so a later save writes this single
// one.
void TIcon::SetPixels(const TDecodedImage& image) {
    FImages = {image};
    FImages.front().HasAlpha = true;
    TRasterGraphic::SetPixels(FImages.front());
}

// ---- TPngImage ----

void TPngImage::LoadFromStream(TStream* Stream) {
    SetPixels(DecodePng(ReadRemainingBytes(Stream)));
}

void TPngImage::SaveToStream(TStream* Stream) const {
    if (Empty()) throw EInvalidGraphicOperation(u"PNG image is empty");
    WriteAll(Stream, EncodePng(Pixels()));
}

// ---- TJPEGImage ----

void TJPEGImage::SetCompressionQuality(Integer value) {
    if (value < 1 || value > 100) throw EInvalidGraphicOperation(u"JPEG quality must be between 1 and 100");
    // Takes effect at the next save. The pixels aren't touched, so no change is reported.
    FQuality = value;
}

void TJPEGImage::LoadFromStream(TStream* Stream) {
    SetPixels(DecodeJpeg(ReadRemainingBytes(Stream)));
}

void TJPEGImage::SaveToStream(TStream* Stream) const {
    if (Empty()) throw EInvalidGraphicOperation(u"JPEG image is empty");
    WriteAll(Stream, EncodeJpeg(Pixels(), FQuality));
}

// ---- TGIFImage ----

void TGIFImage::LoadFromStream(TStream* Stream) {
    // Decoded into a local first: if DecodeGif throws, the frames held so far stay in place. It
    // returns at least one frame, so front() is valid.
    auto frames = DecodeGif(ReadRemainingBytes(Stream));
    FFrames = std::move(frames);
    FActive = 0;
    SetPixels(FFrames.front().Image);
}

void TGIFImage::SetActiveFrame(Integer index) {
    // Before anything is loaded there are no frames, so index 0 is refused as well.
    if (index < 0 || index >= FrameCount()) throw EInvalidGraphicOperation(u"GIF frame index out of range");
    FActive = index;
    // The frames are stored fully composed, so they can be chosen in any order. Like other pixel
    // changes this one marks the picture as modified.
    SetPixels(FFrames[std::size_t(index)].Image);
}

void TGIFImage::SaveToStream(TStream*) const {
    throw EInvalidGraphicOperation(u"Saving GIF images is not supported");
}
