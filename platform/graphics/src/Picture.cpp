/*
 * Holds one graphic of a class chosen at run time and passes its changes on to OnChange. A table
 * shared by all pictures maps file extensions to graphic classes, and also serves to recognise a
 * stream by its content or a stored class by its name. Loading and copying finish the new graphic
 * before Adopt replaces the old one, so an exception on the way leaves the picture unchanged.
 */
#include "graphics/Picture.h"

#include "os/FilePath.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "rtl/StreamData.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <vector>

const TClassInfo& TPicture::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TPicture, TPersistent>().Build();
    return Info;
}

namespace {

// One row for each extension; several rows may carry the same class, as jpg, jpeg and jpe do.
struct TFileFormat {
    String Extension; // lower case, no dot
    String Description;
    TGraphicClass Class;
};

// Adds a content probe to the class of T. The probe puts the stream back where it was, because the
// next probe, and then the loader, must read from the same position.
template <class T>
TGraphicClass Builtin(TImageFileFormat format) {
    TGraphicClass c = GraphicClassOf<T>();
    c.CanLoadFromStream = [format](TStream* stream) {
        Byte head[8] = {};
        const Int64 start = stream->Position();
        const Int64 read = stream->Read(head, sizeof head);
        stream->SetPosition(start);
        // Only the bytes really read are passed on. A stream holding just 0, 0, 1 would otherwise
        // match the icon signature through the zero padding.
        return SniffImageFormat(std::span<const Byte>(head, std::size_t(read))) == format;
    };
    return c;
}

// Built on first use, so a registration during static initialisation already finds the built-in
// rows in place.
std::vector<TFileFormat>& Formats() {
    static std::vector<TFileFormat> formats{
        {u"bmp", u"Bitmaps", Builtin<TBitmap>(TImageFileFormat::Bmp)},
        {u"ico", u"Icons", Builtin<TIcon>(TImageFileFormat::Icon)},
        {u"png", u"Portable Network Graphics", Builtin<TPngImage>(TImageFileFormat::Png)},
        {u"jpg", u"JPEG Image File", Builtin<TJPEGImage>(TImageFileFormat::Jpeg)},
        {u"jpeg", u"JPEG Image File", Builtin<TJPEGImage>(TImageFileFormat::Jpeg)},
        {u"jpe", u"JPEG Image File", Builtin<TJPEGImage>(TImageFileFormat::Jpeg)},
        {u"gif", u"GIF Image", Builtin<TGIFImage>(TImageFileFormat::Gif)},
    };
    return formats;
}

String ExtensionOf(const String& fileName) {
    String ext = ExtractFileExt(fileName);
    if (!ext.empty()) ext.erase(0, 1);
    return LowerCase(ext);
}

} // namespace

void TPicture::RegisterFileFormat(const String& Extension, const String& Description,
                                  TGraphicClass GraphicClass) {
    const String ext = LowerCase(Extension);
    for (auto& f : Formats())
        if (f.Extension == ext) {
            // Replacing the row in place keeps its position, and so its turn when LoadFromStream
            // probes the table.
            f = {ext, Description, std::move(GraphicClass)};
            return;
        }
    Formats().push_back({ext, Description, std::move(GraphicClass)});
}

void TPicture::UnregisterGraphicClass(const String& ClassName) {
    std::erase_if(Formats(), [&](const TFileFormat& f) { return f.Class.ClassName == ClassName; });
}

// The pointer leads into the table itself, so registering or unregistering a format may invalidate
// it.
const TGraphicClass* TPicture::FindGraphicClass(const String& Extension) {
    const String ext = LowerCase(Extension);
    for (const auto& f : Formats())
        if (f.Extension == ext) return &f.Class;
    return nullptr;
}

const TGraphicClass* TPicture::FindGraphicClassNamed(const String& ClassName) {
    for (const auto& f : Formats())
        if (SameText(f.Class.ClassName, ClassName)) return &f.Class;
    return nullptr;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

// Takes ownership and destroys the previous graphic, so pointers to that one become invalid. The
// handler is attached before the picture reports the change, and a null graphic is reported too.
void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* value) {
    if (!value) {
        Adopt(nullptr);
        return;
    }
    const TClassInfo& info = value->ClassType();
    // The copy is made by the source's own class, so it keeps the run-time type. A class without a
    // factory cannot be copied and raises.
    std::unique_ptr<TGraphic> copy(static_cast<TGraphic*>(info.Factory ? info.Factory(nullptr) : nullptr));
    if (!copy) throw EInvalidGraphicOperation(u"Cannot copy a " + info.Name);
    // Assigned before Adopt attaches the handler, so the picture reports one change, not one more
    // for the copying. It also allows value to be the graphic this picture already holds.
    copy->Assign(value);
    Adopt(std::move(copy));
}

// Asking for a bitmap can change the picture: a graphic of another class is converted and replaced
// for good, and an empty picture gets a new bitmap. Either case fires OnChange. The picture keeps
// ownership of the result.
TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
    auto bitmap = std::make_unique<TBitmap>();
    if (FGraphic) bitmap->Assign(FGraphic.get());
    Adopt(std::move(bitmap));
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName) {
    const String ext = ExtensionOf(FileName);
    // The extension alone picks the class here; the file's content is not probed as in
    // LoadFromStream.
    const TGraphicClass* graphicClass = FindGraphicClass(ext);
    if (!graphicClass) throw EInvalidGraphic(u"Unknown picture file extension (." + ext + u")");
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    graphic->LoadFromFile(FileName);
    Adopt(std::move(graphic));
}

void TPicture::SaveToFile(const String& FileName) const {
    // With no graphic held, nothing is written and no exception is raised.
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromStream(TStream* Stream) {
    // Raster signatures first, then the other registered classes in the
    // order they registered.
    for (const auto& f : Formats()) {
        // A class registered without a probe is skipped, so it can be loaded by extension but not
        // from a bare stream.
        if (!f.Class.CanLoadFromStream || !f.Class.CanLoadFromStream(Stream)) continue;
        std::unique_ptr<TGraphic> graphic = f.Class.Create();
        graphic->LoadFromStream(Stream);
        Adopt(std::move(graphic));
        return;
    }
    throw EInvalidGraphic(u"Unknown picture format");
}

void TPicture::SaveToStream(TStream* Stream) const {
    if (FGraphic) FGraphic->SaveToStream(Stream);
}

void TPicture::Assign(const TPersistent* Source) {
    if (!Source) {
        SetGraphic(nullptr);
    } else if (const auto* picture = dynamic_cast<const TPicture*>(Source)) {
        // An empty source picture passes null on, which empties this one as well.
        SetGraphic(picture->Graphic());
    } else if (const auto* graphic = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(Source);
    }
}

// The stored data is the class name as a short UTF-8 string, followed by the graphic's own data.
// Read needs that name to find the class before it can create the graphic, so the two parts must
// keep this order.
void TPicture::DefineProperties(TFiler* Filer) {
    auto Read = [this](TStream* Stream) {
        const TGraphicClass* GraphicClass = FindGraphicClassNamed(FromUtf8(ReadShortString(*Stream)));
        if (!GraphicClass) throw EInvalidGraphic(u"Unknown picture format");
        std::unique_ptr<TGraphic> Graphic = GraphicClass->Create();
        Graphic->ReadData(Stream);
        Adopt(std::move(Graphic));
    };
    auto Write = [this](TStream* Stream) {
        WriteShortString(*Stream, Utf8(FGraphic->ClassName()));
        FGraphic->WriteData(Stream);
    };
    // Write uses FGraphic without a check and relies on this flag being false for an empty
    // picture.
    Filer->DefineBinaryProperty(u"Data", Read, Write, FGraphic != nullptr);
}
