/*
 * Makes SVG documents usable as ordinary graphics and manages sets of pictures for different
 * display scales. TKelSVGBitmap keeps the document's bytes in FStream beside the parsed form in
 * FSVG: loading stores the bytes and then parses them, and saving writes them back unchanged. A
 * static object registers the class with TPicture at program start. TKelBitmap gives access to the
 * SVG its graphic may hold. TKelScaledBitmaps finds such a holder by scale and reports changes in
 * its items through OnChange.
 */
#include "kel/KelBitmap.h"

#include "kel/KelGraphicsSVGEngine.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/MathUtils.h"

#include <algorithm>
#include <cstring>
#include <limits>

// ---- The SVG picture ---------------------------------------------------------------

const TClassInfo& TKelSVGImport::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TKelSVGImport, TPersistent>()
            .Property(u"GrayScale", &TKelSVGImport::GrayScale, &TKelSVGImport::SetGrayScale)
            .Default(false)
            .Property(u"CustomFillColor", TypeInfo_TColor(), &TKelSVGImport::CustomFillColor,
                      &TKelSVGImport::SetCustomFillColor)
            .Default(TColor(-1))
            .Property(u"CustomStrokeColor", TypeInfo_TColor(), &TKelSVGImport::CustomStrokeColor,
                      &TKelSVGImport::SetCustomStrokeColor)
            .Default(TColor(-1))
            .Property(u"TintColor", TypeInfo_TColor(), &TKelSVGImport::TintColor,
                      &TKelSVGImport::SetTintColor)
            .Default(TColor(-1))
            .Property(u"CustomOpacity", &TKelSVGImport::CustomOpacity, &TKelSVGImport::SetCustomOpacity)
            .Property(u"RotationAngle", &TKelSVGImport::RotationAngle, &TKelSVGImport::SetRotationAngle)
            .Build();
    return Info;
}

const TClassInfo& TKelSVGBitmap::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelSVGBitmap, TGraphic>().Build();
    return Info;
}

namespace {

// The picture holder loads files with the extension SVG, and streams that
// start no raster format, into an SVG picture.
const struct TSVGFormatRegistration {
    TSVGFormatRegistration() {
        TGraphicClass Class = GraphicClassOf<TKelSVGBitmap>();
        // Must be set before registration, since the format is registered with this class record.
        Class.CanLoadFromStream = &TKelSVGBitmap::CanLoadFromStream;
        TPicture::RegisterFileFormat(u"svg", u"Scalable Vector Graphics (VCL)", Class);
    }
    ~TSVGFormatRegistration() { TPicture::UnregisterGraphicClass(u"TKelSVGBitmap"); }
} SVGFormatRegistration;

} // namespace

TKelSVGBitmap::TKelSVGBitmap() : FSVG(std::make_unique<TKelGraphicsSVGImport>()) {}

TKelSVGBitmap::~TKelSVGBitmap() {
    // The importer goes before the bytes it was made from.
    FSVG.reset();
}

// True only when parsing gave elements. Bytes that did not parse may still be in FStream while
// this is false.
bool TKelSVGBitmap::HasSVG() const {
    return FSVG && FSVG->HasElements();
}

void TKelSVGBitmap::ClearSVG() {
    FSVG->Clear();
    FStream.Clear();
}

void TKelSVGBitmap::LoadSVGFromFile(const String& FileName) {
    TMemoryStream File;
    // The file is read completely before anything is changed, so a missing or unreadable file
    // raises its error and leaves the present document as it was.
    File.LoadFromFile(FileName);
    FSVG->SetDocumentFile(FileName);
    LoadSVGFromStream(&File);
}

// Takes the whole stream from its beginning, whatever its position, and puts the position back
// afterwards. The parser reads from the private copy, so the caller may free the stream. Stream
// must not be FStream, which is cleared first.
void TKelSVGBitmap::LoadSVGFromStream(TStream* Stream) {
    FStream.Clear();
    FSVG->Clear();
    const Int64 Start = Stream->Position();
    Stream->SetPosition(0);
    FStream.CopyFrom(*Stream, Stream->Size());
    Stream->SetPosition(Start);
    FSVG->LoadFromStream(&FStream);
}

// The stored bytes are preferred because they are the document as loaded; the importer writes its
// own version only when there are none.
void TKelSVGBitmap::SaveSVGToStream(TStream* Stream) const {
    if (FStream.Size() > 0)
        Stream->Write(FStream.Memory(), FStream.Size());
    else
        FSVG->SaveToStream(Stream);
}

// Copies by parsing the source's bytes again, so the two pictures share no parsed state. The test
// for self-assignment is needed because ClearSVG would wipe the source.
void TKelSVGBitmap::AssignSVG(const TKelSVGBitmap& Source) {
    if (&Source == this) return;
    ClearSVG();
    if (Source.FStream.Size() == 0) return;
    FSVG->SetDocumentFile(Source.FSVG->DocumentFile());
    // The source is const and loading moves a stream's position, so the bytes go through a
    // temporary stream.
    TMemoryStream Copy;
    Copy.Write(Source.FStream.Memory(), Source.FStream.Size());
    LoadSVGFromStream(&Copy);
}

void TKelSVGBitmap::SetFileName(const String& Value) {
    if (Value == FFileName) return;
    // The name is stored only after loading. If loading throws, the old name remains and the same
    // file can be tried again.
    LoadFromFile(Value);
    FFileName = Value;
}

void TKelSVGBitmap::Assign(const TPersistent* Source) {
    auto* Picture = dynamic_cast<const TKelSVGBitmap*>(Source);
    // A source of another class is ignored without an error.
    if (!Picture) return;
    if (Picture != this) {
        // A document that does not parse leaves this picture empty or partly
        // loaded; copying never fails the caller.
        try {
            AssignSVG(*Picture);
        } catch (const Exception&) {
        }
    }
    Changed();
}

void TKelSVGBitmap::AssignTo(TPersistent* Dest) const {
    if (auto* Picture = dynamic_cast<TKelSVGBitmap*>(Dest)) Picture->Assign(this);
}

void TKelSVGBitmap::Clear() {
    ClearSVG();
    FFileName.clear();
    Changed();
}

void TKelSVGBitmap::LoadFromFile(const String& FileName) {
    LoadSVGFromFile(FileName);
    Changed();
}

// The bytes are gathered in memory first, so the file is not touched until they are complete.
void TKelSVGBitmap::SaveToFile(const String& FileName) const {
    TMemoryStream Bytes;
    SaveToStream(&Bytes);
    Bytes.SaveToFile(FileName);
}

void TKelSVGBitmap::LoadFromStream(TStream* Stream) {
    if (!Stream) return;
    // The content no longer comes from the named file, and setting that name again must load it
    // anew.
    FFileName.clear();
    // A file's pictures come from its folder (the picture holder loads files
    // through a file stream); a document from any other stream has no folder.
    const auto* File = dynamic_cast<const TFileStream*>(Stream);
    FSVG->SetDocumentFile(File ? File->FileName() : String());
    // A stream that does not hold a readable document leaves the picture
    // empty or partly loaded; the holder repaints either way.
    try {
        LoadSVGFromStream(Stream);
    } catch (const Exception&) {
    }
    Changed();
}

// Writes only the stored bytes. Unlike SaveSVGToStream it does not fall back on the importer, so
// an empty picture writes nothing.
void TKelSVGBitmap::SaveToStream(TStream* Stream) const {
    if (Stream && FStream.Size() > 0) Stream->Write(FStream.Memory(), FStream.Size());
}

// Accepts whatever is not recognised as a raster format and does not check that it is SVG;
// LoadFromStream copes with content that fails to parse.
bool TKelSVGBitmap::CanLoadFromStream(TStream* Stream) {
    return TRarEvads::GetImageType(Stream, true).empty();
}

// Reads a length followed by that many bytes, the form WriteSVGData produces: 00 01 00 00
// announces 256 bytes. A count of 0 gives an empty picture. Parse errors reach the caller here,
// unlike in LoadFromStream.
void TKelSVGBitmap::ReadSVGData(TStream* Stream) {
    Integer Count = 0; // signed 32-bit, little-endian on every target we build for
    Stream->ReadBuffer(&Count, sizeof Count);
    // A stored count beyond the bytes that follow is damaged data, not a
    // request to read past the end.
    if (Count < 0 || Count > Stream->Size() - Stream->Position()) throw EReadError(u"Stream read error");
    FStream.Clear();
    FSVG->Clear();
    FSVG->SetDocumentFile(String());
    if (Stream->Size() > 0 && Count > 0) {
        FStream.CopyFrom(*Stream, Count);
        FSVG->LoadFromStream(&FStream);
    }
}

// The count is written even when it is 0, because the reader expects it in any case.
void TKelSVGBitmap::WriteSVGData(TStream* Stream) const {
    const Integer Count = Integer(FStream.Size());
    Stream->WriteBuffer(&Count, sizeof Count);
    if (Count > 0) Stream->WriteBuffer(FStream.Memory(), Count);
}

namespace {

// A length in user units times the display scale, rounded and clamped to the
// integer range (a view box may be as large as a Single allows); a picture
// is never less than empty, whatever sizes its document gives.
Integer ScaledSize(Double ALength) {
    const Double Scaled = TRarEvads::GetDPIScale(nullptr, -1) * ALength;
    // Only NaN differs from itself. It would pass through the clamp, and converting it to an
    // integer is undefined.
    if (!(Scaled == Scaled)) return 0;
    constexpr Double Largest = std::numeric_limits<Integer>::max();
    // At scale 1.5 a length of 100 gives 150, and a length of -20 is clamped to 0. Clamping before
    // the conversion keeps huge lengths from overflowing.
    return Integer(Round(std::clamp(Scaled, 0.0, Largest)));
}

} // namespace

Integer TKelSVGBitmap::Width() const {
    if (!HasSVG()) return 0;
    return ScaledSize(Double(FSVG->ViewRect().Width()));
}

Integer TKelSVGBitmap::Height() const {
    if (!HasSVG()) return 0;
    return ScaledSize(Double(FSVG->ViewRect().Height()));
}

// The size follows from the document's view box and cannot be set, so both setters refuse with an
// exception.
void TKelSVGBitmap::SetWidth(Integer) {
    throw EInvalidGraphicOperation(u"Abstract Error");
}

void TKelSVGBitmap::SetHeight(Integer) {
    throw EInvalidGraphicOperation(u"Abstract Error");
}

void TKelSVGBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) const {
    if (!ACanvas || Empty()) return;
    FSVG->Draw(ACanvas, RectToRectF(Rect), true);
}

// ---- The picture holder -------------------------------------------------------------

const TClassInfo& TKelBitmap::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelBitmap, TPicture>().Build();
    return Info;
}

bool TKelBitmap::HasSVG() const {
    auto* Picture = dynamic_cast<const TKelSVGBitmap*>(Graphic());
    return Picture && Picture->HasSVG();
}

TKelSVGImport* TKelBitmap::SVG() const {
    // The static cast is valid because HasSVG has already checked the graphic's type.
    return HasSVG() ? static_cast<const TKelSVGBitmap*>(Graphic())->SVG() : nullptr;
}

// ---- Pictures per display scale ------------------------------------------------------

const TClassInfo& TKelScaledBitmap::StaticClassInfo() {
    static const TClassInfo Info =
        TClassBuilder<TKelScaledBitmap, TCollectionItem>()
            .Property(u"Scale", &TKelScaledBitmap::Scale, &TKelScaledBitmap::SetScale)
            .Property(u"BitmapName", &TKelScaledBitmap::BitmapName, &TKelScaledBitmap::SetBitmapName)
            .Build();
    return Info;
}

TKelScaledBitmap::TKelScaledBitmap(TCollection* Collection)
    : TCollectionItem(Collection), FBitmap(std::make_unique<TKelBitmap>()) {
    // Passes changes made directly to the bitmap on to the collection, as the setters do for the
    // other values.
    FBitmap->OnChange = [this](TObject*) { Changed(false); };
}

TKelScaledBitmap::~TKelScaledBitmap() {
    // The handler captures this item, so it is removed before the bitmap is destroyed and cannot
    // call into a half-destroyed object.
    FBitmap->OnChange = nullptr;
}

void TKelScaledBitmap::Assign(const TPersistent* Source) {
    auto* Item = dynamic_cast<const TKelScaledBitmap*>(Source);
    if (!Item) return;
    FBitmap->Assign(Item->FBitmap.get());
    // Name and scale are written directly and raise no change notification of their own.
    FBitmapName = Item->FBitmapName;
    FScale = Item->FScale;
}

void TKelScaledBitmap::SetBitmap(const TKelBitmap* Value) {
    if (Value == FBitmap.get()) return;
    FBitmap->Assign(Value);
    Changed(false);
}

void TKelScaledBitmap::SetScale(Single Value) {
    if (Value == FScale) return;
    FScale = Value;
    Changed(false);
}

void TKelScaledBitmap::SetBitmapName(const String& Value) {
    if (Value == FBitmapName) return;
    FBitmapName = Value;
    Changed(false);
}

const TClassInfo& TKelScaledBitmaps::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelScaledBitmaps, TOwnedCollection>().Build();
    return Info;
}

TKelScaledBitmaps::TKelScaledBitmaps(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TKelScaledBitmap::StaticClassInfo()) {}

TKelScaledBitmap* TKelScaledBitmaps::Add(Single Scale) {
    // The cast relies on the item class given to the constructor, from which the collection
    // creates its items. The item belongs to the collection; callers get a borrowed pointer.
    auto* Item = static_cast<TKelScaledBitmap*>(TCollection::Add());
    Item->SetScale(Scale);
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::Insert(Integer Index, Single Scale) {
    auto* Item = static_cast<TKelScaledBitmap*>(TCollection::Insert(Index));
    Item->SetScale(Scale);
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::AddBitmap(const TKelBitmap* Bitmap, Single Scale) {
    TKelScaledBitmap* Item = Add(Scale);
    Item->SetBitmap(Bitmap);
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::AddDrawBitmap(const TGraphic* Bitmap, Single Scale) {
    TKelScaledBitmap* Item = Add(Scale);
    Item->Bitmap()->SetGraphic(Bitmap);
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::AddBitmapFromFile(const String& FileName, Single Scale) {
    TKelScaledBitmap* Item = Add(Scale);
    Item->Bitmap()->LoadFromFile(FileName);
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::AddBitmapFromResource(const String& ResourceName, Single Scale) {
    return AddBitmapFromResource(ResourceName, TRarEvads::GetHInstance(), Scale);
}

TKelScaledBitmap* TKelScaledBitmaps::AddBitmapFromResource(const String& ResourceName, HINSTANCE AInstance,
                                                           Single Scale) {
    TKelScaledBitmap* Item = Add(Scale);
    // If no data is found the item is still added and returned, just without a picture.
    if (std::unique_ptr<TMemoryStream> Data = TRarEvads::GetResourceStream(ResourceName, AInstance)) {
        Data->SetPosition(0);
        Item->Bitmap()->LoadFromStream(Data.get());
    }
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::AddBitmapName(const String& BitmapName, Single Scale) {
    TKelScaledBitmap* Item = Add(Scale);
    Item->SetBitmapName(BitmapName);
    return Item;
}

TKelScaledBitmap* TKelScaledBitmaps::GetItemByScale(Single Scale) const {
    TKelScaledBitmap* Largest = nullptr;
    for (Integer I = 0; I < Count(); ++I) {
        TKelScaledBitmap* Item = Items(I);
        if (Item->Scale() == Scale) return Item;
        if (Item->Scale() > 0 && (!Largest || Item->Scale() > Largest->Scale())) Largest = Item;
    }
    return Largest;
}

TKelBitmap* TKelScaledBitmaps::GetBitmapByScale(Single Scale) const {
    TKelScaledBitmap* Item = GetItemByScale(Scale);
    return Item ? Item->Bitmap() : nullptr;
}

void TKelScaledBitmaps::SetBitmaps(Single Scale, const TKelBitmap* Value) {
    TKelScaledBitmap* Item = GetItemByScale(Scale);
    if (!Item) Item = Add(Scale);
    Item->Bitmap()->Assign(Value);
}

// The collection calls this after a change to its items, so a changed scale, name or bitmap ends
// up in OnChange here.
void TKelScaledBitmaps::Update(TCollectionItem* Item) {
    TOwnedCollection::Update(Item);
    if (OnChange) OnChange(this);
}
