/*
 * Drives the graphic classes end to end: fixture bytes go through a memory stream into a bitmap,
 * icon, JPEG, GIF or picture, which is then drawn on a canvas or saved and decoded again. Drawing
 * tests prefill a target with one colour, so a pixel that keeps it shows where nothing was
 * painted. The picture tests cover how a format is chosen, and a small component with two graphic
 * properties carries them through component streams, both intact and damaged. Format registration
 * is shared by all pictures, so the test that adds a format also removes it.
 */
#include "TestImages.h"
#include "graphics/Colors.h"
#include "graphics/GdiBlit.h"
#include "graphics/ImageList.h"
#include "graphics/Picture.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/Stream.h"
#include "rtl/StreamData.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// TColor holds red in the low byte and blue in the third, the reverse of the 0xAARRGGBB pixels
// that the decoders return.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, White = 0xFFFFFF;

// The bytes are copied into the stream's own array, so a temporary vector can be passed in.
TBytesStream StreamOf(const std::vector<Byte>& bytes) {
    return TBytesStream(TBytes(bytes.begin(), bytes.end()));
}

// A bitmap of the given size filled with one colour, as a drawing target.
std::unique_ptr<TBitmap> Filled(Integer w, Integer h, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    // The size comes first, because a bitmap without pixels gives FillRect nothing to paint.
    bitmap->SetSize(w, h);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect{0, 0, w, h});
    return bitmap;
}

// Swaps red and blue and drops alpha, so decoder pixels can be compared with canvas pixels:
// 0xFF102030 becomes 0x302010.
TColor Rgb(std::uint32_t argb) {
    return TColor(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
}

TEST(Bitmap, LoadsAndSavesInItsPixelFormat) {
    const struct {
        const char* File;
        TPixelFormat Format;
        int Bits;
    } cases[] = {{"grid-1bit.bmp", pf1bit, 1},
                 {"grid-4bit-topdown.bmp", pf4bit, 4},
                 {"grid-8bit.bmp", pf8bit, 8},
                 {"grid-24bit.bmp", pf24bit, 24},
                 {"grid-32bit.bmp", pf32bit, 32}};
    for (const auto& c : cases) {
        TBitmap bitmap;
        auto in = StreamOf(FixtureBytes(c.File));
        bitmap.LoadFromStream(&in);
        EXPECT_EQ(bitmap.PixelFormat(), c.Format) << c.File;
        EXPECT_EQ(bitmap.Width(), grid::Width);
        // The 1-bit file can hold just two colours; the deeper ones, 24 and 32 bits included, show
        // the grid in four.
        const int colours = c.Bits == 1 ? 2 : 4;
        EXPECT_EQ(bitmap.Canvas()->Pixels(4, 2), Rgb(grid::Rgb(4, 2, colours))) << c.File;
        TBytesStream out;
        bitmap.SaveToStream(&out);
        // The saved bytes go straight to the codec, so the stored depth is checked without relying
        // on TBitmap's own loading.
        const TDecodedImage again = DecodeBmp(out.Bytes());
        EXPECT_EQ(again.BitsPerPixel, c.Bits) << c.File;
        // Decoder pixels are already in ARGB order, so this side needs the opaque alpha byte added
        // but no swap of red and blue.
        EXPECT_EQ(again.Pixel(3, 1), 0xFF000000u | grid::Rgb(3, 1, colours)) << c.File;
    }
    TBitmap broken;
    auto damaged = FixtureBytes("grid-8bit.bmp");
    // A BMP starts with a 14-byte file header and usually a 40-byte info header, so 30 bytes end
    // in the middle of the second.
    damaged.resize(30);
    auto in = StreamOf(damaged);
    try {
        broken.LoadFromStream(&in);
        // Reached only if the load raised nothing; it records the failure and leaves the test.
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Bitmap image is not valid");
    }
}

TEST(Bitmap, CanvasScanLineAndPaletteFormat) {
    auto bitmap = Filled(4, 3, Red);
    EXPECT_EQ(bitmap->Canvas()->Pixels(3, 2), Red);
    // The cast counts on four bytes per pixel, the layout this bitmap has before SetPixelFormat
    // below changes it.
    auto* row = static_cast<std::uint32_t*>(bitmap->ScanLine(1));
    row[2] = 0xFF0000FF; // premultiplied BGRA: opaque blue
    EXPECT_EQ(bitmap->Canvas()->Pixels(2, 1), Blue);
    // Rows run from 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW(bitmap->ScanLine(3), EInvalidGraphicOperation);

    bitmap->SetSize(6, 3); // keeps the old pixels, new ones white
    EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), Red);
    // Column 5 lies outside the old width of 4, so its colour can only come from the resize.
    EXPECT_EQ(bitmap->Canvas()->Pixels(5, 0), White);

    // All three channels are dark (48 red, 32 green, 16 blue), so black is the nearer of the two
    // colours left after the conversion.
    bitmap->Canvas()->SetPixels(1, 1, 0x102030);
    bitmap->SetPixelFormat(pf1bit); // maps onto black and white
    EXPECT_EQ(bitmap->Canvas()->Pixels(1, 1), 0);
    EXPECT_EQ(bitmap->Canvas()->Pixels(5, 0), White);
}

TEST(Bitmap, TransparentDrawSkipsTheTransparentColour) {
    auto picture = Filled(2, 2, Red);
    picture->Canvas()->SetPixels(0, 1, White); // bottom left: the automatic colour
    picture->SetTransparent(true);
    EXPECT_EQ(picture->TransparentColor(), White);
    auto target = Filled(4, 4, Blue);
    picture->Draw(target->Canvas(), TRect{0, 0, 2, 2});
    // The white source pixel is skipped, so the blue laid down beforehand remains.
    EXPECT_EQ(target->Canvas()->Pixels(0, 1), Blue);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), Red);

    // Setting a colour also switches the mode to fixed. From here red is skipped and white is
    // painted, the opposite of the first draw.
    picture->SetTransparentColor(Red); // fixed
    EXPECT_EQ(picture->TransparentMode(), tmFixed);
    // A fresh target, so that nothing painted by the first draw can pass for a result of the
    // second.
    auto second = Filled(4, 4, Blue);
    // Each source pixel covers a 2x2 block. White (0,1) fills columns 0-1 of rows 2-3, which
    // includes (0,3); (3,0) comes from red (1,0) and stays blue.
    picture->Draw(second->Canvas(), TRect{0, 0, 4, 4}); // stretched
    EXPECT_EQ(second->Canvas()->Pixels(0, 3), White);
    EXPECT_EQ(second->Canvas()->Pixels(3, 0), Blue);
}

TEST(Canvas, DrawAndStretchDrawPictures) {
    // A transparent bitmap keeps the background where its transparent colour is.
    auto picture = Filled(2, 2, Red);
    // The bottom-left pixel supplies the automatic transparent colour, so white becomes the one
    // that is skipped.
    picture->Canvas()->SetPixels(0, 1, White);
    picture->SetTransparent(true);
    auto target = Filled(5, 5, Blue);
    TCanvas* canvas = target->Canvas();
    // The 2x2 picture covers columns and rows 2 to 3. Its white pixel (0,1) falls on (2,3), and
    // (4,4) lies just outside.
    canvas->Draw(2, 2, picture.get());
    EXPECT_EQ(canvas->Pixels(2, 3), Blue);
    EXPECT_EQ(canvas->Pixels(3, 3), Red);
    EXPECT_EQ(canvas->Pixels(2, 2), Red);
    EXPECT_EQ(canvas->Pixels(4, 4), Blue);
    // Now the transparent block is columns 0-1 of rows 2-3. The Draw above left (2,3) blue; it
    // turns red here because source pixel (1,1) covers it.
    canvas->StretchDraw(TRect{0, 0, 4, 4}, picture.get());
    EXPECT_EQ(canvas->Pixels(1, 3), Blue); // the transparent quarter, stretched
    EXPECT_EQ(canvas->Pixels(2, 3), Red);

    // An opaque bitmap combines by the canvas's copy mode.
    auto opaque = Filled(1, 1, Red);
    // SRCINVERT combines source and destination by XOR: red 0x0000FF over blue 0xFF0000 gives
    // 0xFF00FF. Column 4 was outside the stretched area, so the blue is still there to combine
    // with.
    canvas->SetCopyMode(Integer(SRCINVERT));
    canvas->Draw(4, 0, opaque.get());
    EXPECT_EQ(canvas->Pixels(4, 0), Red ^ Blue);
    // The mode belongs to the canvas, not to one call, so it is put back before the next draws.
    canvas->SetCopyMode(Integer(SRCCOPY));

    // A picture with alpha is blended.
    TPngImage png;
    // Alpha 0x80 is 128 of 255, so red over blue keeps about 128 of the red and 127 of the blue.
    // The checks below allow 1 for rounding.
    TDecodedImage half = TDecodedImage::Blank(1, 1, 0x80FF0000u);
    half.HasAlpha = true;
    png.SetPixels(half);
    canvas->Draw(0, 4, &png);
    const TColor blended = canvas->Pixels(0, 4);
    EXPECT_NEAR(GetRValue(blended), 128, 1);
    EXPECT_EQ(GetGValue(blended), 0);
    EXPECT_NEAR(GetBValue(blended), 127, 1);

    // Nothing to draw.
    TBitmap empty;
    canvas->Draw(0, 0, &empty);
    canvas->Draw(0, 0, nullptr);
    canvas->StretchDraw(TRect{0, 0, 5, 5}, nullptr);
    // None of the earlier draws reached (4,4), while the stretch just above spans it, so a null
    // graphic that painted anything would show here.
    EXPECT_EQ(canvas->Pixels(4, 4), Blue);
}

TEST(Icon, DrawsThroughItsMaskAndSavesEveryImage) {
    const auto images = DecodeIconImages(FixtureBytes("grid.ico"));
    // Only the masked image is put into this icon; with both present, the deeper 32-bit one of the
    // same size would be shown instead.
    const TDecodedImage masked[] = {images[0]};
    TIcon icon;
    auto in = StreamOf(EncodeIcon(masked));
    icon.LoadFromStream(&in);
    auto target = Filled(5, 3, Blue);
    icon.Draw(target->Canvas(), TRect{0, 0, 5, 3});
    EXPECT_EQ(target->Canvas()->Pixels(0, 1), Blue); // masked column
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), Rgb(grid::Rgb(1, 1, 4)));

    TIcon both;
    auto file = StreamOf(FixtureBytes("grid.ico"));
    both.LoadFromStream(&file);
    TBytesStream out;
    both.SaveToStream(&out);
    const auto saved = DecodeIconImages(out.Bytes());
    ASSERT_EQ(saved.size(), 2u);
    // Each image keeps its depth, so reading the saved icon shows the same one.
    EXPECT_EQ(saved[0].BitsPerPixel, images[0].BitsPerPixel);
    EXPECT_EQ(saved[1].BitsPerPixel, 32);
    TIcon again;
    // Saving leaves the position at the end of the stream, so it has to go back to the start
    // before reading.
    out.SetPosition(0);
    again.LoadFromStream(&out);
    EXPECT_EQ(again.Pixels().Pixels, both.Pixels().Pixels);
}

TEST(JpegImage, QualityDecidesTheSize) {
    TJPEGImage jpeg;
    auto in = StreamOf(FixtureBytes("quadrants.jpg"));
    jpeg.LoadFromStream(&in);
    TBytesStream low, high;
    // The quality is read when saving, so one loaded image can be written twice with different
    // results. Equal sizes would mean that the setting had no effect.
    jpeg.SetCompressionQuality(5);
    jpeg.SaveToStream(&low);
    jpeg.SetCompressionQuality(100);
    jpeg.SaveToStream(&high);
    EXPECT_LT(low.Size(), high.Size());
    try {
        // One above the upper limit of 100.
        jpeg.SetCompressionQuality(101);
        FAIL();
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.Message(), u"JPEG quality must be between 1 and 100");
    }
}

TEST(GifImage, FramesAndTransparency) {
    TGIFImage gif;
    auto in = StreamOf(FixtureBytes("two-frames.gif"));
    gif.LoadFromStream(&in);
    ASSERT_EQ(gif.FrameCount(), 2);
    EXPECT_GE(gif.Frames(1).TransparentIndex, 0);
    auto target = Filled(4, 4, White);
    gif.Draw(target->Canvas(), TRect{0, 0, 4, 4});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), Blue);
    // Frames count from 0, so this selects the second one. It is drawn over the first without
    // clearing the target.
    gif.SetActiveFrame(1);
    gif.Draw(target->Canvas(), TRect{0, 0, 4, 4});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), Red);
    EXPECT_EQ(target->Canvas()->Pixels(3, 3), Blue);
    // With two frames the last valid index is 1.
    EXPECT_THROW(gif.SetActiveFrame(2), EInvalidGraphicOperation);
    TBytesStream out;
    // A GIF can be loaded and drawn, but saving one is refused.
    EXPECT_THROW(gif.SaveToStream(&out), EInvalidGraphicOperation);
}

TEST(Picture, FindsTheFormatByExtensionAndByContent) {
    const struct {
        const char* File;
        const char16_t* ClassName;
    } cases[] = {{"grid-8bit.bmp", u"TBitmap"},
                 {"grid.ico", u"TIcon"},
                 {"grid-alpha.png", u"TPngImage"},
                 {"quadrants.jpg", u"TJPEGImage"},
                 {"two-frames.gif", u"TGIFImage"}};
    for (const auto& c : cases) {
        // Two separate pictures, so the class found by extension cannot carry over into the search
        // by content.
        TPicture byName;
        byName.LoadFromFile(FromUtf8(std::string(VANDREL_FIXTURES) + "/" + c.File));
        // Stops here on null, since the next line dereferences the graphic.
        ASSERT_NE(byName.Graphic(), nullptr);
        EXPECT_EQ(byName.Graphic()->ClassName(), c.ClassName);
        TPicture byContent;
        auto stream = StreamOf(FixtureBytes(c.File));
        byContent.LoadFromStream(&stream);
        EXPECT_EQ(byContent.Graphic()->ClassName(), c.ClassName);
        EXPECT_EQ(byContent.Width(), byName.Width());
    }
    TPicture picture;
    try {
        // The message names the extension, so the refusal rests on the file name and not on any
        // content.
        picture.LoadFromFile(u"drawing.xyz");
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Unknown picture file extension (.xyz)");
    }
    // These six bytes match no raster signature, and with no other format registered the search
    // ends empty-handed.
    auto text = StreamOf({'<', 's', 'v', 'g', '/', '>'});
    try {
        picture.LoadFromStream(&text);
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), u"Unknown picture format");
    }
}

// A stand-in vector format that recognises any data the raster formats don't.
class TVectorStub : public TPngImage {
    // The macro declares StaticClassInfo, which is defined below the class.
    RTL_CLASS(TVectorStub)
public:
    // Leaves the stream unread and takes a fixed size of 7 by 7; a picture 7 wide therefore shows
    // that this class was the one chosen.
    void LoadFromStream(TStream*) override { SetSize(7, 7); }
};

const TClassInfo& TVectorStub::StaticClassInfo() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const TClassInfo Info = TClassBuilder<TVectorStub, TPngImage>().Build();
    return Info;
}

TEST(Picture, RegisteredFormatsJoinTheSearchAndBitmapConverts) {
    TGraphicClass stub = GraphicClassOf<TVectorStub>();
    // Claims any stream at all. The raster formats must therefore be tried first, which the PNG
    // load below checks.
    stub.CanLoadFromStream = [](TStream*) { return true; };
    TPicture::RegisterFileFormat(u"SVG", u"Scalable Vector Graphics", stub);
    // Registered as "SVG" and looked up as "svg": letter case does not matter.
    ASSERT_NE(TPicture::FindGraphicClass(u"svg"), nullptr);
    TPicture picture;
    // The same bytes that the previous test saw refused as an unknown format.
    auto text = StreamOf({'<', 's', 'v', 'g', '/', '>'});
    picture.LoadFromStream(&text);
    EXPECT_EQ(picture.Width(), 7);
    auto png = StreamOf(FixtureBytes("grid-alpha.png"));
    picture.LoadFromStream(&png); // raster signatures come first
    EXPECT_EQ(picture.Graphic()->ClassName(), u"TPngImage");
    // The registration outlives this test's pictures. Left in place, the stub would go on
    // accepting data that other tests expect to be refused.
    TPicture::UnregisterGraphicClass(u"TVectorStub");
    EXPECT_EQ(TPicture::FindGraphicClass(u"svg"), nullptr);

    // The picture holds a PNG at this point. Asking for its bitmap converts it, and the result
    // keeps the alpha channel in a 32-bit format.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(bitmap->PixelFormat(), pf32bit);
    EXPECT_TRUE(bitmap->HasAlpha());
    EXPECT_EQ(bitmap->Width(), grid::Width);
}

// A component with a published bitmap and picture, as a form stores them.
class TPictureHolder : public TComponent {
    RTL_CLASS(TPictureHolder)
public:
    using TComponent::TComponent;
    TBitmap* Glyph() const { return FGlyph.get(); }
    // Copies the content into the holder's own bitmap. The caller keeps ownership of Value, and
    // pointers obtained from Glyph stay valid; SetPicture works the same way.
    void SetGlyph(const TBitmap* Value) { FGlyph->Assign(Value); }
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* Value) { FPicture->Assign(Value); }

private:
    // Both objects exist from construction on, so the getters have something to return before any
    // property is read from a stream.
    std::unique_ptr<TBitmap> FGlyph = std::make_unique<TBitmap>();
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};

const TClassInfo& TPictureHolder::StaticClassInfo() {
    // The names given here become the prefixes of the stored entries, such as "Glyph.Data", which
    // StoredData and the damage cases look for.
    static const TClassInfo Info = TClassBuilder<TPictureHolder, TComponent>()
                                       .Property(u"Glyph", &TPictureHolder::Glyph, &TPictureHolder::SetGlyph)
                                       .Property(u"Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture)
                                       .Build();
    return Info;
}

// The payload of the binary property Name in a component stream.
TBytes StoredData(const TBytes& Stream, const std::string& Name) {
    // A property is stored as a length byte, its name and a type byte. For "Glyph.Data" the key is
    // 12 bytes: 10, the ten characters and vaBinary.
    const std::string Key = char(Name.size()) + Name + char(vaBinary);
    const auto At = std::search(Stream.begin(), Stream.end(), Key.begin(), Key.end());
    // An empty result means that the property was not stored.
    if (At == Stream.end()) return {};
    TBytesStream Rest(TBytes(At + std::ptrdiff_t(Key.size()), Stream.end()));
    const Integer Count = ReadInteger(Rest);
    // The payload follows its own 4-byte count, so the copy starts 4 bytes into the rest and
    // leaves that count out.
    return TBytes(Rest.Bytes().begin() + 4, Rest.Bytes().begin() + 4 + Count);
}

TBytes Written(TPictureHolder& Holder) {
    TBytesStream Stream;
    WriteComponent(Stream, &Holder);
    return Stream.Bytes();
}

// Compares full ARGB values, alpha included. The size checks come first so that the loops never
// index B beyond its edges; a failed one leaves this function but not the calling test.
void ExpectSamePixels(const TRasterGraphic& A, const TRasterGraphic& B, const char* What) {
    const TDecodedImage PA = A.Pixels(), PB = B.Pixels();
    ASSERT_EQ(PA.Width, PB.Width) << What;
    ASSERT_EQ(PA.Height, PB.Height) << What;
    for (int y = 0; y < PA.Height; ++y)
        for (int x = 0; x < PA.Width; ++x) EXPECT_EQ(PA.Pixel(x, y), PB.Pixel(x, y)) << What << " " << x << "," << y;
}

TEST(Bitmap, AComponentStreamStoresItsPixelsAsData) {
    // Every pixel format, alpha included, reads back pixel for pixel into a
    // fresh component; the data is the byte count and the BMP file.
    for (const char* File : {"grid-1bit.bmp", "grid-4bit-topdown.bmp", "grid-8bit.bmp", "grid-24bit.bmp",
                             "grid-32bit.bmp", "grid-alpha.png"}) {
        TPicture Source;
        Source.LoadFromFile(FromUtf8(std::string(VANDREL_FIXTURES) + "/" + File));
        TPictureHolder Holder(nullptr);
        // Going through a picture lets the PNG take the same route as the BMP files: Assign turns
        // whatever graphic was loaded into a bitmap.
        Holder.Glyph()->Assign(Source.Graphic());
        const TBytes Bytes = Written(Holder);
        const TBytes Data = StoredData(Bytes, "Glyph.Data");
        // Guards the reads of Data[4] and Data[5] below.
        ASSERT_GT(Data.size(), 6u) << File;
        TBytesStream DataStream(Data);
        // Inside the property's data sits a second count that covers the BMP file alone: 100 bytes
        // of data would announce 96.
        EXPECT_EQ(ReadInteger(DataStream), Integer(Data.size()) - 4) << File;
        EXPECT_EQ(Data[4], 'B');
        EXPECT_EQ(Data[5], 'M');

        TPictureHolder Copy(nullptr);
        TBytesStream In(Bytes);
        ReadComponent(In, &Copy);
        ExpectSamePixels(*Holder.Glyph(), *Copy.Glyph(), File);
        EXPECT_EQ(Copy.Glyph()->PixelFormat(), Holder.Glyph()->PixelFormat()) << File;
    }
    // An empty bitmap and an empty picture store nothing.
    TPictureHolder Empty(nullptr);
    TBytesStream Out;
    WriteComponent(Out, &Empty);
    Out.SetPosition(0);
    // The text form would show a line such as "Glyph.Data" for any stored pixels, so the word must
    // not occur at all.
    EXPECT_EQ(ObjectBinaryToText(Out).find(u"Data"), String::npos);
}

TEST(Picture, AComponentStreamStoresItsGraphicsClassAndData) {
    const struct {
        const char* File;
        const char* ClassName;
    } Cases[] = {{"grid-8bit.bmp", "TBitmap"}, {"grid.ico", "TIcon"}, {"grid-alpha.png", "TPngImage"}};
    for (const auto& Case : Cases) {
        TPictureHolder Holder(nullptr);
        Holder.Picture()->LoadFromFile(FromUtf8(std::string(VANDREL_FIXTURES) + "/" + Case.File));
        const TBytes Bytes = Written(Holder);
        const TBytes Data = StoredData(Bytes, "Picture.Data");
        ASSERT_FALSE(Data.empty()) << Case.File;
        // The data opens with the class name as a length byte and its characters: 7 and "TBitmap",
        // for example, with the name in bytes 1 to 7.
        EXPECT_EQ(std::string(Data.begin() + 1, Data.begin() + 1 + Data[0]), Case.ClassName);

        TPictureHolder Copy(nullptr);
        TBytesStream In(Bytes);
        ReadComponent(In, &Copy);
        ASSERT_NE(Copy.Picture()->Graphic(), nullptr) << Case.File;
        EXPECT_EQ(Utf8(Copy.Picture()->Graphic()->ClassName()), Case.ClassName);
        ExpectSamePixels(*static_cast<const TRasterGraphic*>(Holder.Picture()->Graphic()),
                         *static_cast<const TRasterGraphic*>(Copy.Picture()->Graphic()), Case.File);
    }
}

TEST(Picture, DamagedDataInAComponentStreamIsRefused) {
    TPictureHolder Holder(nullptr);
    // The temporary bitmaps are gone at the end of each statement, so the holder has to have its
    // own copies by then.
    Holder.Glyph()->Assign(Filled(4, 2, Red).get());
    Holder.Picture()->SetGraphic(Filled(3, 3, Blue).get());
    const TBytes Good = Written(Holder);
    // Gives the offset of Text in the undamaged stream, searching from From, or the stream's size
    // if it does not occur.
    const auto Find = [&](const std::string& Text, size_t From = 0) {
        return size_t(std::search(Good.begin() + std::ptrdiff_t(From), Good.end(), Text.begin(), Text.end()) -
                      Good.begin());
    };
    // From the G of "Glyph.Data", +10 is the type byte, +11 to +14 the property's count and +15 to
    // +18 the bitmap's own count. 0x7F in the last, its highest byte, announces over two billion
    // bytes. The second case looks for the class name after "Picture.Data" and turns it into
    // "TXitmap", leaving its length byte correct.
    struct {
        const char* Name;
        std::function<void(TBytes&)> Damage;
        const char16_t* Message;
    } Cases[] = {
        {"bitmap count beyond its data",
         [&](TBytes& B) { B[Find("Glyph.Data") + 10 + 8] = 0x7F; }, u"Stream read error"},
        {"unknown picture class",
         [&](TBytes& B) { B[Find("TBitmap", Find("Picture.Data")) + 1] = 'X'; },
         u"Error reading Picture.Data: Unknown picture format"},
    };
    for (const auto& Case : Cases) {
        // Damage overwrites single bytes in a new copy, so the offsets found in Good hold for Bad
        // and the cases don't affect one another.
        TBytes Bad = Good;
        Case.Damage(Bad);
        TPictureHolder Copy(nullptr);
        TBytesStream In(Bad);
        try {
            ReadComponent(In, &Copy);
            ADD_FAILURE() << Case.Name;
        } catch (const Exception& E) {
            // The expected text may stand anywhere in the message, so a prefix added while the
            // error passes up does not matter.
            EXPECT_NE(E.Message().find(Case.Message), String::npos) << Case.Name << ": " << Utf8(E.Message());
        }
    }
}

TEST(ImageList, AddMaskedAddAndDrawEnabledOrDisabled) {
    TImageList list;
    list.SetWidth(2);
    list.SetHeight(2);
    auto strip = Filled(4, 2, Red); // two images
    strip->Canvas()->SetPixels(0, 1, Blue);
    // The strip is cut into two 2x2 images, and the result is the index of the first.
    EXPECT_EQ(list.AddMasked(strip.get(), clDefault), 0); // bottom-left blue is the key
    EXPECT_EQ(list.Count(), 2);
    // Black in the mask means painted and white means left out, so just pixel (1,0) of this image
    // is transparent.
    auto mask = Filled(2, 2, 0);
    mask->Canvas()->SetPixels(1, 0, White);
    auto single = Filled(2, 2, Red);
    EXPECT_EQ(list.Add(single.get(), mask.get()), 2);

    auto target = Filled(4, 2, White);
    list.Draw(target->Canvas(), 0, 0, 0);
    EXPECT_EQ(target->Canvas()->Pixels(0, 1), White);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), Red);
    // Image 2 is placed at column 2, so its masked pixel (1,0) falls on (3,0).
    list.Draw(target->Canvas(), 2, 0, 2);
    EXPECT_EQ(target->Canvas()->Pixels(3, 0), White); // masked
    EXPECT_EQ(target->Canvas()->Pixels(2, 0), Red);

    auto disabled = Filled(2, 2, White);
    list.Draw(disabled->Canvas(), 0, 0, 1, false);
    const TColor grey = disabled->Canvas()->Pixels(1, 0);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey)); // grey, lightened by the white beneath
    // Pure red has a grey level of about 76 (0.299 x 255), so a higher value shows the white
    // beneath coming through.
    EXPECT_GT(GetRValue(grey), 76);
    try {
        // The list holds three images, so 3 is the first index past the end.
        list.Draw(target->Canvas(), 0, 0, 3);
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), u"Invalid image list index");
    }
}

} // namespace
