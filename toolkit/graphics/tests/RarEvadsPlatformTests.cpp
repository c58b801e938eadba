/*
 * Checks the parts that touch the surroundings of the program: screen resolution, fonts, folders,
 * the shell, downloads, embedded resources and the clipboard, as well as conversion to JPEG. Where
 * a test changes something global, such as the screen's pixels per inch or the shell hook, it
 * saves the old value and puts it back, because later tests in the process would otherwise see it.
 * Resource tests build small modules in memory or read the glyphs of the program itself.
 */
#include "graphics/DeviceContext.h"
#include "graphics/GraphicsObjects.h"
#include "graphics/Picture.h"
#include "kel/GDIPicture.h"
#include "kel/KelBitmap.h"
#include "kel/PictureContainer.h"
#include "kel/RarEvads.h"
#include "os/Shell.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/TextCompare.h"
#include "windowing/Clipboard.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RarEvadsPlatform, DpiScale) {
    EXPECT_EQ(TRarEvads::GetDPIScale(), 1);
    EXPECT_FALSE(TRarEvads::IsHighDPIScale());
    // The second argument is the resolution to compare with: 96 / 72 is about 1.33. The cast to
    // Single keeps the expected value from being an integer division, which would give 1.
    EXPECT_EQ(TRarEvads::GetDPIScale(nullptr, 72), Single(96) / 72);
    const Integer saved = ScreenPixelsPerInch();
    // The scale is the screen's resolution over 96, so 144 gives 1.5. The setting is global, hence
    // the saved value restored at the end.
    SetScreenPixelsPerInch(144);
    EXPECT_EQ(TRarEvads::GetDPIScale(), 1.5f);
    EXPECT_TRUE(TRarEvads::IsHighDPIScale());
    SetScreenPixelsPerInch(saved);
}

// Heights are negative, which in a font means the size of the characters without internal leading.
// That 14 pixels gives -13 fits a conversion through whole points: 14 * 72 / 96 is 10.5 points,
// and 10 points are 13.3 pixels. NaN needs care in the clamping, since comparisons with it are
// false; it must end at the lower limit.
TEST(RarEvadsPlatform, SetFontSize) {
    const struct {
        Single pixels;
        Integer height;
    } cases[] = {{12, -12}, {13, -13}, {16, -16}, {14, -13},
                 // Clamped to 1 to 2048 pixels.
                 {99999, -2048}, {3e38f, -2048}, {0.2f, -1}, {-5, -1}, {std::numeric_limits<Single>::quiet_NaN(), -1}};
    TFont font;
    for (const auto& c : cases) {
        TRarEvads::SetFontSize(&font, c.pixels);
        EXPECT_EQ(font.Height(), c.height) << c.pixels;
    }
}

TEST(RarEvadsPlatform, FoldersAndSlashes) {
    EXPECT_EQ(TRarEvads::GetAppPath().back(), u'/');
    EXPECT_EQ(TRarEvads::GetTempPath().back(), u'/');
    EXPECT_EQ(TRarEvads::AddBackslash(u"a"), u"a\\");
    EXPECT_EQ(TRarEvads::AddBackslash(u"a\\"), u"a\\");
    // An empty path stays empty, because adding a slash would turn "no folder" into the root
    // folder.
    EXPECT_EQ(TRarEvads::AddBackslash(u""), u"");
    EXPECT_EQ(TRarEvads::AddForwardslash(u"a"), u"a/");
    EXPECT_EQ(TRarEvads::AddForwardslash(u"a/"), u"a/");
    EXPECT_EQ(TRarEvads::AddForwardslash(u""), u"");
}

TEST(RarEvadsPlatform, OpenGoesThroughTheShell) {
    std::vector<String> opened;
    // The hook receives the targets instead of the desktop, so nothing is really opened. It refers
    // to the local list and must be replaced before the test ends.
    const auto previous = os::SetShellOpenHook([&](const String& target) {
        opened.push_back(target);
        return true;
    });
    TRarEvads::OpenURL(u"https://example.org/a");
    // This target must not reach the hook, so the list checked below holds the web address alone.
    TRarEvads::OpenFile(u"javascript:alert(1)");
    os::SetShellOpenHook(previous);
    EXPECT_EQ(opened, std::vector<String>{u"https://example.org/a"});
}

TEST(RarEvadsPlatform, DownloadFailsClearly) {
    try {
        TRarEvads::DownloadImage(u"https://example.org/a.png");
        // Reached only if the download returns without raising, which would otherwise let the test
        // pass unnoticed.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Unable to initialize Wininet");
    }
}

TEST(RarEvadsResources, ProgramModuleHoldsTheGlyphs) {
    for (const Char* name : {u"KelGRAPHICSCLOSESVG", u"KelGRAPHICSDOWNSVG", u"KelGRAPHICSUPSVG",
                             u"KelGRAPHICSRIGHTSVG", u"KelGRAPHICSLEFTSVG", u"kelgraphicsexpandsvg"}) {
        const auto stream = TRarEvads::GetResourceStream(name);
        ASSERT_NE(stream, nullptr) << Utf8(name);
        EXPECT_EQ(stream->Position(), 0);
        // An SVG document has no raster signature, so its type is empty; the check of the first
        // four characters below identifies it instead.
        EXPECT_EQ(TRarEvads::GetImageType(stream.get(), false), u"");
        EXPECT_EQ(String(reinterpret_cast<const char*>(stream->Memory()),
                         reinterpret_cast<const char*>(stream->Memory()) + 4),
                  u"<svg");
    }
    // A missing resource gives null rather than an exception, and so does a null module, even for
    // a name that exists in the program's own.
    EXPECT_EQ(TRarEvads::GetResourceStream(u"NOSUCHRESOURCE"), nullptr);
    EXPECT_EQ(TRarEvads::GetResourceStream(u"KelGRAPHICSCLOSESVG", nullptr), nullptr);
}

TEST(RarEvadsResources, PicturesFromAModulesResources) {
    const std::vector<Byte> png = EncodePng(TDecodedImage::Blank(4, 3, 0xFF00FF00));
    const std::vector<Byte> junk{1, 2, 3, 4, 5};
    const TResourceModule module({{u"GREEN", png}, {u"JUNK", junk}});

    TPicture picture;
    LoadBitmapFromResource(&picture, u"MISSING", &module);
    EXPECT_TRUE(IsPictureEmpty(&picture));
    EXPECT_EQ(PictureGraphic(&picture), nullptr);

    // The resource is stored as GREEN, so this also checks that names are found regardless of
    // case.
    LoadBitmapFromResource(&picture, u"green", &module);
    EXPECT_FALSE(IsPictureEmpty(&picture));
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(PictureGraphic(&picture), picture.Graphic());

    // Bytes of no raster format are taken as an SVG document; these parse
    // as none, so the picture is an empty SVG picture.
    LoadBitmapFromResource(&picture, u"JUNK", &module);
    EXPECT_TRUE(IsPictureEmpty(&picture));
    EXPECT_EQ(picture.Width(), 0);

    EXPECT_TRUE(IsPictureEmpty(nullptr));
    EXPECT_EQ(PictureGraphic(nullptr), nullptr);
    TBitmap empty;
    // Having a graphic is not enough: a bitmap without a size still counts as an empty picture.
    picture.SetGraphic(&empty);
    EXPECT_TRUE(IsPictureEmpty(&picture));
}

TEST(RarEvadsResources, NewPicturesFromResources) {
    EXPECT_TRUE(CreateBitmapFromResource(u"KelGRAPHICSCLOSESVG")->HasSVG());
    const std::unique_ptr<TKelBitmap> missing = CreateBitmapFromResource(u"MISSING");
    // Unlike GetResourceStream, this returns an object even when the resource is missing, so
    // callers get an empty picture instead of null.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(IsPictureEmpty(missing.get()));
}

// A numbered resource is the one named "#" and the number; a missing one raises.
TEST(RarEvadsResources, PicturesByResourceNumber) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="5"><rect width="6" height="5"/></svg>)";
    const TResourceModule module({{u"#7", std::span(reinterpret_cast<const Byte*>(svg.data()), svg.size())}});
    TGDIPPicture gdip;
    gdip.LoadFromResourceID(&module, 7);
    EXPECT_EQ(gdip.Width(), 6);
    THTMLPicture html;
    html.LoadFromResourceID(&module, 7);
    EXPECT_EQ(html.Height(), 5);
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one list.
    for (auto Load : {+[](const TResourceModule* M) { TGDIPPicture().LoadFromResourceID(M, 8); },
                      +[](const TResourceModule* M) { THTMLPicture().LoadFromResourceID(M, 8); }}) {
        try {
            // Loading by number raises when the resource is missing, whereas
            // LoadBitmapFromResource above just leaves the picture empty.
            Load(&module);
            ADD_FAILURE() << "no error for a missing resource";
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message(), u"Resource #8 not found");
        }
    }
}

} // namespace

namespace {

TEST(RarEvadsPlatform, ClipboardFormatsAreRegisteredByName) {
    // Registering a name again returns the number it already has, so the stored values can be
    // checked by repeating the registration.
    const TRarEvadsClipboardFormats& formats = RarEvadsClipboardFormats();
    EXPECT_EQ(formats.RichEditorText, winapi::RegisterClipboardFormat(u"RichEditorText"));
    EXPECT_EQ(formats.StreamFormat, winapi::RegisterClipboardFormat(u"TKelClipBoard.StreamFormat"));
    EXPECT_EQ(formats.RichTextFormat, winapi::RegisterClipboardFormat(u"Rich Text Format"));
    EXPECT_EQ(formats.HTMLFormat, winapi::RegisterClipboardFormat(u"HTML Format"));
    // Windows hands out registered formats from 0xC000 upwards. Bitmap is a predefined format with
    // the fixed number 2, so it is not registered.
    EXPECT_GE(formats.RichEditorText, 0xC000);
    EXPECT_NE(formats.RichEditorText, formats.HTMLFormat);
    EXPECT_EQ(formats.Bitmap, 2);
}

TEST(RarEvadsJpeg, ConvertBitmapToJPEGStream) {
    TPicture picture;
    // A picture without a graphic gives null, not an empty stream.
    EXPECT_EQ(TRarEvads::ConvertBitmapToJPEGStream(&picture, 0.9f, clNone), nullptr);

    // A transparent PNG comes out as JPEG over the background colour.
    TDecodedImage image = TDecodedImage::Blank(8, 8, 0x00000000);
    image.HasAlpha = true;
    TBytesStream png(EncodePng(image));
    picture.LoadFromStream(&png);
    // A TColor keeps red in its lowest byte, while the decoded pixel has it in the highest of the
    // three, so 0x0000FF is expected back as 0xFF0000. With clNone the transparent area turns
    // white.
    for (const auto& [background, expected] :
         {std::pair<TColor, std::uint32_t>{clNone, 0xFFFFFF}, {TColor(0x0000FF), 0xFF0000}}) {
        const auto jpeg = TRarEvads::ConvertBitmapToJPEGStream(&picture, 0.9f, background);
        ASSERT_NE(jpeg, nullptr);
        EXPECT_EQ(TRarEvads::GetImageType(jpeg.get(), true).substr(0, 4), u".jpg");
        const TDecodedImage decoded =
            DecodeJpeg(TBytesStream(TBytes(jpeg->Memory(), jpeg->Memory() + jpeg->Size())).Bytes());
        ASSERT_EQ(decoded.Width, 8);
        const std::uint32_t pixel = decoded.Pixel(4, 4) & 0xFFFFFF;
        // Compares blue, green and red in turn, each within 3 steps, because JPEG compression does
        // not keep colours exactly.
        for (int shift = 0; shift <= 16; shift += 8)
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((expected >> shift) & 0xFF), 3)
                << std::hex << pixel;
    }

    // A JPEG picture is copied as it is.
    const std::vector<Byte> jpegBytes = EncodeJpeg(TDecodedImage::Blank(4, 4, 0xFF336699), 50);
    TBytesStream jpegStream{TBytes(jpegBytes)};
    picture.LoadFromStream(&jpegStream);
    // The source was encoded at quality 50 and full quality is asked for here, so encoding it
    // again would change the bytes; the comparison with the saved picture would then fail.
    const auto copy = TRarEvads::ConvertBitmapToJPEGStream(&picture, 1, clNone);
    ASSERT_NE(copy, nullptr);
    TBytesStream saved;
    picture.SaveToStream(&saved);
    EXPECT_EQ(TBytes(copy->Memory(), copy->Memory() + copy->Size()), saved.Bytes());
}

} // namespace

namespace {

TEST(RarEvadsPlatform, GetFonts) {
    TStringList fonts;
    // An entry put in beforehand shows whether GetFonts replaces the content of the list or adds
    // to it.
    fonts.Add(u"stale");
    TRarEvads::GetFonts(&fonts);
    EXPECT_EQ(fonts.IndexOf(u"stale"), -1);
    EXPECT_GE(fonts.IndexOf(u"DejaVu Sans"), 0);
    // Each name must be strictly greater than the one before, ignoring case, which checks the
    // sorting and rules out duplicates at once.
    for (Integer i = 1; i < fonts.Count(); ++i)
        EXPECT_LT(CompareText(fonts.Strings(i - 1), fonts.Strings(i)), 0);
}

} // namespace

// fontconfig keeps caches for the life of the process that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this function by its fixed name, which is why it has C linkage and
    // stands outside the namespaces. The pattern drops reports whose call stack passes through the
    // fontconfig library; other leaks are still reported.
    return "leak:libfontconfig.so\n";
}
