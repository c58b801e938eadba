// Where an SVG document's pictures may come from, and documents that name
// themselves or each other. Every load runs in a child process under a time
// limit: a document that recursed, or opened the pipe planted outside its
// folder (opening a pipe with no writer blocks), fails by signal instead of
// taking the test program down.

#include "graphics/Graphic.h"
#include "graphics/Picture.h"
#include "kel/KelBitmap.h"
#include "kel/KelGraphicsSVGEngine.h"
#include "kel/RarEvads.h"
#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtltesting/ChildRun.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A 3 x 2 PNG, red.
constexpr const char* PngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4nGP4z8AAQQxwFgBB0gX7h/C5SAAAAABJRU5ErkJggg==";

void WriteFile(const std::string& APath, const std::string& AText) {
    std::ofstream Out(APath, std::ios::binary);
    Out << AText;
}

void WritePng(const std::string& APath) {
    const TBytes Bytes = TRarEvads::Decode64ToBytes(FromUtf8(PngBase64), false);
    WriteFile(APath, std::string(Bytes.begin(), Bytes.end()));
}

std::string ImageDocument(const std::string& AHref) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 "
           "100 "
           "100'><rect width='50' height='50' fill='blue'/><image id='i' x='10' y='10' width='80' "
           "height='80' "
           "xlink:href='" +
           AHref + "'/><rect id='after' width='1' height='1'/></svg>";
}

// A folder tree for one test:
//   root/doc/              the document's folder (p.png, sub/p.png, link -> ../elsewhere)
//   root/elsewhere/p.png   a picture outside it
//   root/secret.png        a pipe nobody writes: opening it blocks
//   root/doc/s\xFF/p.png, root/doc/t\xFF.png: names that are not UTF-8, whose
//   names read as UTF-8 (s\uFFFD, t\uFFFD.png) are links out of the folder
struct TFolders {
    std::string Root, Doc;
    TFolders() {
        char Template[] = "/tmp/svg-pictures-XXXXXX";
        Root = ::mkdtemp(Template);
        Doc = Root + "/doc";
        ::mkdir(Doc.c_str(), 0700);
        ::mkdir((Doc + "/sub").c_str(), 0700);
        ::mkdir((Root + "/elsewhere").c_str(), 0700);
        WritePng(Doc + "/p.png");
        WritePng(Doc + "/sub/p.png");
        WritePng(Doc + "/my pic.png");
        WritePng(Root + "/elsewhere/p.png");
        EXPECT_EQ(::symlink("../elsewhere", (Doc + "/link").c_str()), 0);
        EXPECT_EQ(::mkfifo((Root + "/secret.png").c_str(), 0600), 0);
        EXPECT_EQ(::mkfifo((Doc + "/pipe.png").c_str(), 0600), 0);
        ::mkdir((Doc + "/s\xFF").c_str(), 0700);
        WritePng(Doc + "/s\xFF/p.png");
        WritePng(Doc + "/t\xFF.png");
        EXPECT_EQ(::symlink("../elsewhere", (Doc + "/s\xEF\xBF\xBD").c_str()), 0);
        EXPECT_EQ(::symlink("../secret.png", (Doc + "/t\xEF\xBF\xBD.png").c_str()), 0);
    }
    ~TFolders() { std::system(("rm -rf '" + Root + "'").c_str()); }
};

// Runs ABody in a child with a limit of processor time; its result is the
// child's answer, -1 when the child gave none (a crash, or the limit).
int InChild(const std::function<int()>& ABody) {
    std::fflush(nullptr);
    return RunInChild(
               [&] {
                   try {
                       return ABody();
                   } catch (const Exception& E) {
                       std::fprintf(stderr, "raised: %s\n", Utf8(E.Message()).c_str());
                       return 98;
                   }
               },
               60)
        .ExitCode;
}

bool HasPicture(TKelGraphicsSVGElement* E) {
    return E && E->HasBitmap() && E->Bitmap()->Graphic() != nullptr && !E->Bitmap()->Graphic()->Empty();
}

TKelGraphicsSVGElement* FindID(TKelGraphicsSVGImport& AImport, const String& AID) {
    for (Integer I = 0; I < AImport.ElementList().Count(); ++I)
        if (AImport.ElementList().Items(I)->ID() == AID) return AImport.ElementList().Items(I);
    return nullptr;
}

// 0: the image has its picture; 1: it has none; 2: the rest of the document
// did not load. The document is drawn as well.
int LoadImageDocument(const std::string& AFile) {
    TKelGraphicsSVGImport Import;
    Import.LoadFromFile(FromUtf8(AFile));
    if (FindID(Import, u"after") == nullptr) return 2;
    Import.GenerateBitmap(64, 64);
    return HasPicture(FindID(Import, u"i")) ? 0 : 1;
}

TEST(KelGraphicsSVGPictureFiles, OnlyTheDocumentsFolderAndDataURIs) {
    TFolders F;
    const std::string Data = std::string("data:image/png;base64,") + PngBase64;
    const struct {
        std::string Href;
        bool Loaded;
    } Cases[] = {
        {"p.png", true},
        {"sub/p.png", true},
        {"./sub/../p.png", true},
        {Data, true},
        {std::string("DATA:image/png;base64,") + PngBase64, true},
        {"../elsewhere/p.png", false},
        {"sub/../../elsewhere/p.png", false},
        {"link/p.png", false},
        {F.Root + "/elsewhere/p.png", false},
        {F.Doc + "/p.png", false}, // absolute, even inside the folder
        {"file://" + F.Doc + "/p.png", false},
        {"file:p.png", false},
        {"../secret.png", false},
        {F.Root + "/secret.png", false},
        {"file://" + F.Root + "/secret.png", false},
        {"pipe.png", false}, // not a regular file
        {"missing.png", false},
        {"data:image/png,notbase64", false},
        {"", false},
        // Escaped references name what they decode to, and leave the folder
        // no more than plain ones.
        {"my%20pic.png", true},
        {"%70%2E%70ng", true},
        {"sub/%2e%2e/p.png", true},
        {"%2e%2e/elsewhere/p.png", false},
        {"%2E%2E/secret.png", false},
        {"sub/%2e%2e/%2e%2e/secret.png", false},
        {"..%2Felsewhere%2Fp.png", false},
        {"sub%2Fp.png", false},
        {"%2F" + F.Root.substr(1) + "/elsewhere/p.png", false},
        {"p.png%00.svg", false},
        {"p%zz.png", false},
        {"p.png%", false},
        {"p.png%2", false},
        // Names that are not UTF-8 are not read.
        {"s%FF/p.png", false},
        {"t%FF.png", false},
    };
    for (const auto& Case : Cases) {
        const std::string File = F.Doc + "/case.svg";
        WriteFile(File, ImageDocument(Case.Href));
        EXPECT_EQ(InChild([&] { return LoadImageDocument(File); }), Case.Loaded ? 0 : 1) << Case.Href;
    }
}

TEST(KelGraphicsSVGPictureFiles, ADocumentWithNoFolderTakesOnlyDataURIs) {
    TFolders F;
    const int Code = InChild([&] {
        for (const std::string& Href :
             std::vector<std::string>{"p.png", F.Doc + "/p.png", "../secret.png", F.Root + "/secret.png"}) {
            TKelGraphicsSVGImport Import;
            Import.LoadFromText(FromUtf8(ImageDocument(Href)));
            if (HasPicture(FindID(Import, u"i"))) return 1;
        }
        TKelGraphicsSVGImport Import;
        Import.LoadFromText(FromUtf8(ImageDocument(std::string("data:image/png;base64,") + PngBase64)));
        return HasPicture(FindID(Import, u"i")) ? 0 : 2;
    });
    EXPECT_EQ(Code, 0);
}

// Through the picture holder, a document's pictures come from its folder as
// well; an SVG picture inside an SVG picture is loaded with its own folder.
TEST(KelGraphicsSVGPictureFiles, ThePictureHolderPassesTheFolderOn) {
    TFolders F;
    WriteFile(F.Doc + "/sub/inner.svg", ImageDocument("p.png"));
    WriteFile(F.Doc + "/outer.svg", ImageDocument("sub/inner.svg"));
    WriteFile(F.Doc + "/sub/escape.svg", ImageDocument("../../secret.png"));
    WriteFile(F.Doc + "/escaping.svg", ImageDocument("sub/escape.svg"));
    for (const char* Name : {"outer.svg", "escaping.svg"}) {
        const bool Outer = std::string(Name) == "outer.svg";
        const int Code = InChild([&] {
            TPicture Picture;
            Picture.LoadFromFile(FromUtf8(F.Doc + "/" + Name));
            auto* Svg = dynamic_cast<TKelSVGBitmap*>(Picture.Graphic());
            if (!Svg) return 3;
            auto* Import = dynamic_cast<TKelGraphicsSVGImport*>(Svg->SVG());
            TKelGraphicsSVGElement* Image = FindID(*Import, u"i");
            if (!HasPicture(Image)) return 4;
            auto* Inner = dynamic_cast<TKelSVGBitmap*>(Image->Bitmap()->Graphic());
            if (!Inner) return 5;
            auto* InnerImport = dynamic_cast<TKelGraphicsSVGImport*>(Inner->SVG());
            if (FindID(*InnerImport, u"after") == nullptr) return 6;
            return HasPicture(FindID(*InnerImport, u"i")) ? 0 : 1;
        });
        EXPECT_EQ(Code, Outer ? 0 : 1) << Name;
    }
}

// Documents naming themselves, each other, or a longer ring of each other:
// the reference that closes the ring stays empty and everything else loads.
TEST(KelGraphicsSVGPictureFiles, ReferenceRingsEndWithAnEmptyImage) {
    TFolders F;
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Files; // file, its image reference
    } Rings[] = {
        {"itself", {{"self.svg", "self.svg"}}},
        {"itself through ./", {{"self.svg", "./sub/../self.svg"}}},
        {"a pair", {{"a.svg", "b.svg"}, {"b.svg", "a.svg"}}},
        {"a pair across folders", {{"a.svg", "sub/b.svg"}, {"sub/b.svg", "../a.svg"}}},
        {"three", {{"a.svg", "b.svg"}, {"b.svg", "c.svg"}, {"c.svg", "a.svg"}}},
    };
    for (const auto& Ring : Rings) {
        for (const auto& [File, Href] : Ring.Files)
            WriteFile(F.Doc + "/" + File, ImageDocument(Href));
        const std::string First = F.Doc + "/" + Ring.Files.front().first;
        // Through the importer: the first picture loads (unless the file
        // names itself), the rest of the document always.
        const int Imported = InChild([&] { return LoadImageDocument(First); });
        EXPECT_EQ(Imported, Ring.Files.size() == 1 ? 1 : 0) << Ring.Name;
        // Through the picture holder.
        const int Held = InChild([&] {
            TPicture Picture;
            Picture.LoadFromFile(FromUtf8(First));
            return Picture.Graphic() != nullptr && !Picture.Graphic()->Empty() ? 0 : 1;
        });
        EXPECT_EQ(Held, 0) << Ring.Name;
    }
}

// Files that each name the next one many times over: thirty images of the
// next file on each of six levels would be 30^6 loads if every reference were
// followed. The load ends (under the time limit) with the first pictures in.
TEST(KelGraphicsSVGPictureFiles, PicturesNamingPicturesManyTimesOverEnd) {
    TFolders F;
    constexpr int Levels = 6, Fan = 30;
    for (int Level = 0; Level <= Levels; ++Level) {
        std::string Text =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "viewBox='0 0 10 10'><rect id='after' width='5' height='5' fill='red'/>";
        for (int I = 0; Level < Levels && I < Fan; ++I)
            Text +=
                "<image id='i' width='10' height='10' xlink:href='f" + std::to_string(Level + 1) + ".svg'/>";
        WriteFile(F.Doc + "/f" + std::to_string(Level) + ".svg", Text + "</svg>");
    }
    EXPECT_EQ(InChild([&] { return LoadImageDocument(F.Doc + "/f0.svg"); }), 0);
    const int Held = InChild([&] {
        TPicture Picture;
        Picture.LoadFromFile(FromUtf8(F.Doc + "/f0.svg"));
        return Picture.Graphic() != nullptr && !Picture.Graphic()->Empty() ? 0 : 1;
    });
    EXPECT_EQ(Held, 0);
}

// A document naming one large file a thousand times reads it only while
// the bytes read stay within the limit; the first images have it, the rest
// of the document loads.
TEST(KelGraphicsSVGPictureFiles, OneLargeFileNamedManyTimesIsReadOnlyUpToALimit) {
    TFolders F;
    std::string Large = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>";
    while (Large.size() < (4u << 20))
        Large += "<!-- padding that makes the file large without making it slow to read -->\n";
    WriteFile(F.Doc + "/large.svg", Large + "<rect width='5' height='5' fill='red'/></svg>");
    std::string Text = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                       "viewBox='0 0 10 10'><image id='i' width='10' height='10' xlink:href='large.svg'/>";
    for (int I = 0; I < 1000; ++I)
        Text += "<image id='j' width='10' height='10' xlink:href='large.svg'/>";
    WriteFile(F.Doc + "/many.svg", Text + "<rect id='after' width='1' height='1'/></svg>");
    const int Code = InChild([&] {
        TKelGraphicsSVGImport Import;
        Import.LoadFromFile(FromUtf8(F.Doc + "/many.svg"));
        if (FindID(Import, u"after") == nullptr) return 2;
        if (!HasPicture(FindID(Import, u"i"))) return 3;
        int Loaded = 0;
        for (Integer I = 0; I < Import.ElementList().Count(); ++I)
            Loaded +=
                Import.ElementList().Items(I)->ID() == u"j" && HasPicture(Import.ElementList().Items(I));
        return Loaded < 10 ? 0 : 4;
    });
    EXPECT_EQ(Code, 0);
}

// A small picture file that decodes to a large picture (4000 x 4000, one
// colour), named a hundred times: pictures are loaded only while the decoded
// pixels held stay within the limit.
TEST(KelGraphicsSVGPictureFiles, APictureDecodingLargeNamedManyTimesIsHeldOnlyUpToALimit) {
    TFolders F;
    TDecodedImage Large;
    Large.Width = Large.Height = 4000;
    Large.Pixels.assign(size_t(4000) * 4000, 0xFF336699u);
    TPngImage Png;
    Png.SetPixels(Large);
    Png.SaveToFile(FromUtf8(F.Doc + "/large.png"));
    std::string Text = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                       "viewBox='0 0 10 10'><image id='i' width='10' height='10' xlink:href='large.png'/>";
    for (int I = 0; I < 100; ++I)
        Text += "<image id='j' width='10' height='10' xlink:href='large.png'/>";
    WriteFile(F.Doc + "/many.svg", Text + "<rect id='after' width='1' height='1'/></svg>");
    const int Code = InChild([&] {
        TKelGraphicsSVGImport Import;
        Import.LoadFromFile(FromUtf8(F.Doc + "/many.svg"));
        if (FindID(Import, u"after") == nullptr) return 2;
        if (!HasPicture(FindID(Import, u"i"))) return 3;
        int Loaded = 0;
        for (Integer I = 0; I < Import.ElementList().Count(); ++I)
            Loaded +=
                Import.ElementList().Items(I)->ID() == u"j" && HasPicture(Import.ElementList().Items(I));
        return Loaded < 10 ? 0 : 4;
    });
    EXPECT_EQ(Code, 0);
}

// Hostile documents, each loaded through the picture holder, measured and
// drawn in a child under the time limit: no crash, no exception, sizes
// clamped to the integer range.
TEST(KelGraphicsSVGPictureFiles, HostileDocumentsLoadMeasureAndDraw) {
    TFolders F;
    // A document fanning out through "use", and one showing it as a picture
    // two hundred times.
    const std::string FanDocument =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 10 "
        "10'>";
    std::string Deep;
    for (int I = 0; I < 20000; ++I)
        Deep += "<g>";
    Deep += "<rect width='10' height='10'/>";
    for (int I = 0; I < 20000; ++I)
        Deep += "</g>";
    const std::string Svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' ";
    // Nine levels of groups, each using the level below ten times: a billion
    // rectangles if every reference were drawn.
    std::string UseFan = "<defs><rect id='u0' width='1' height='1' fill='red'/>";
    for (int Level = 1; Level <= 9; ++Level) {
        UseFan += "<g id='u" + std::to_string(Level) + "'>";
        for (int I = 0; I < 10; ++I)
            UseFan += "<use xlink:href='#u" + std::to_string(Level - 1) + "'/>";
        UseFan += "</g>";
    }
    UseFan += "</defs><use xlink:href='#u9'/>";
    WriteFile(F.Doc + "/fan.svg", FanDocument + UseFan + "</svg>");
    std::string FanImages;
    for (int I = 0; I < 200; ++I)
        FanImages += "<image width='10' height='10' xlink:href='fan.svg'/>";
    // Long chains of references, each naming the one before.
    std::string UseChain = "<rect id='c0' width='1' height='1'/>";
    std::string GradientChain =
        "<linearGradient id='l0'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
        "</linearGradient>";
    // Many style rules and as many elements of their classes (hidden, so
    // that only finding the rules costs).
    std::string Classes = "<style>";
    for (int I = 0; I < 30000; ++I)
        Classes += ".c" + std::to_string(I) + "{fill:red}";
    Classes += "</style>";
    for (int I = 0; I < 30000; ++I)
        Classes += "<rect class='c" + std::to_string(I) + "' display='none' width='1' height='1'/>";
    // A long selector list before long declarations.
    std::string SelectorList = "<style>";
    for (int I = 0; I < 20000; ++I)
        SelectorList += ".a,";
    SelectorList += ".a{";
    for (int I = 0; I < 5000; ++I)
        SelectorList += "fill:red;";
    SelectorList += "}</style><rect class='a' width='1' height='1'/>";
    for (int I = 1; I < 20000; ++I) {
        UseChain += "<use id='c" + std::to_string(I) + "' xlink:href='#c" + std::to_string(I - 1) + "'/>";
        GradientChain +=
            "<linearGradient id='l" + std::to_string(I) + "' xlink:href='#l" + std::to_string(I - 1) + "'/>";
        if (I % 4 == 0)
            GradientChain += "<rect width='1' height='1' fill='url(#l" + std::to_string(I) + ")'/>";
    }
    // A long transform list, behind many commas.
    std::string Transforms(300000, ',');
    for (int I = 0; I < 200000; ++I)
        Transforms += ",translate(0) ";
    const struct {
        const char* Name;
        std::string Text;
        Integer Width;          // -1: any
        bool DrawnOnce = false; // drawn up to the engine's limits: once is enough (and takes seconds)
    } Cases[] = {
        {"view box 3e9", Svg + "viewBox='0 0 3e9 3e9'><rect width='3e9' height='3e9' fill='red'/></svg>",
         2147483647},
        {"view box 1e38", Svg + "viewBox='0 0 1e38 1e38'><rect width='1e38' height='1e38' fill='red'/></svg>",
         2147483647},
        {"view box wider than a Single",
         Svg + "viewBox='-3e38 -3e38 3.4e38 3.4e38'><rect width='1' height='1'/></svg>", 2147483647},
        {"view box 1e-30", Svg + "viewBox='0 0 1e-30 1e-30'><circle r='1e-30' fill='red'/></svg>", 0},
        {"negative view box", Svg + "viewBox='0 0 -100 -100'><rect width='10' height='10'/></svg>", 0},
        {"negative size", Svg + "width='-5' height='-5'><rect width='10' height='10'/></svg>", 0},
        {"view box far below zero", Svg + "viewBox='0 0 -3e38 -3e38'><rect width='10' height='10'/></svg>", 0},
        {"deep nesting", Svg + "viewBox='0 0 10 10'>" + Deep + "</svg>", -1}, // refused by the parser
        {"use ring",
         Svg + "viewBox='0 0 10 10'><use id='a' xlink:href='#b'/><use id='b' xlink:href='#a'/>"
               "<use id='c' xlink:href='#c'/><rect width='1' height='1'/></svg>",
         10},
        {"gradient ring",
         Svg + "viewBox='0 0 10 10'><linearGradient id='a' xlink:href='#b'/><linearGradient id='b' "
               "xlink:href='#a'/><rect width='5' height='5' fill='url(#a)'/></svg>",
         10},
        {"clip ring",
         Svg + "viewBox='0 0 10 10'><clipPath id='a' clip-path='url(#b)'><rect width='5' "
               "height='5'/></clipPath>"
               "<clipPath id='b' clip-path='url(#a)'><rect width='5' height='5'/></clipPath>"
               "<rect width='9' height='9' clip-path='url(#a)'/></svg>",
         10},
        {"huge stroke and font",
         Svg + "viewBox='0 0 10 10'><path d='M0 0 L10 10' stroke='red' stroke-width='1e38'/>"
               "<text y='5' font-size='1e38'>big</text><text y='5' font-size='-3'>neg</text></svg>",
         10},
        {"use fan-out", Svg + "viewBox='0 0 10 10'>" + UseFan + "</svg>", 10, true},
        {"images fanning out through use", Svg + "viewBox='0 0 10 10'>" + FanImages + "</svg>", 10, true},
        {"use chain", Svg + "viewBox='0 0 10 10'>" + UseChain + "</svg>", 10, true},
        {"many class rules", Svg + "viewBox='0 0 10 10'>" + Classes + "</svg>", 10},
        {"selector list", Svg + "viewBox='0 0 10 10'>" + SelectorList + "</svg>", 10},
        {"gradient chain", Svg + "viewBox='0 0 10 10'>" + GradientChain + "</svg>", 10},
        {"long transform list",
         Svg + "viewBox='0 0 10 10'><rect width='5' height='5' transform='" + Transforms + "'/></svg>", 10},
        {"outside references",
         Svg + "viewBox='0 0 10 10'><image width='5' height='5' xlink:href='" + F.Root +
             "/secret.png'/><image width='5' height='5' xlink:href='../secret.png'/>"
             "<image width='5' height='5' xlink:href='file://" +
             F.Root + "/secret.png'/></svg>",
         10},
    };
    for (const auto& Case : Cases) {
        const std::string File = F.Doc + "/hostile.svg";
        WriteFile(File, Case.Text);
        const int Code = InChild([&] {
            TPicture Picture;
            Picture.LoadFromFile(FromUtf8(File));
            auto* Svg = dynamic_cast<TKelSVGBitmap*>(Picture.Graphic());
            if (!Svg) return 3;
            const Integer Width = Svg->Width(), Height = Svg->Height();
            if (Case.Width >= 0 && (Width != Case.Width || Height != Case.Width)) return 4;
            Svg->SVG()->GenerateBitmap(64, 64);
            if (Case.DrawnOnce) return 0;
            TBitmap Target;
            Target.SetPixelFormat(pf32bit);
            Target.SetSize(32, 32);
            Svg->SVG()->Draw(Target.Canvas(), RectF(0, 0, 32, 32), true);
            Svg->SVG()->Draw(Target.Canvas(), RectF(0, 0, 32, 32), false);
            return 0;
        });
        EXPECT_EQ(Code, 0) << Case.Name;
    }
}

// Groups with opacity are drawn in layers as large as the target. Many of
// them (repeated through "use", or nested) drawn at a large size end in a
// child's time limit, and a group drawn before them still has its layer: in
// its overlap the blue square covers the red one, both faded together.
TEST(KelGraphicsSVGPictureFiles, ManyOpacityGroupsDrawAtALargeSize) {
    const std::string Head =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "viewBox='0 0 100 100'><g opacity='0.5'><rect width='60' height='60' fill='red'/>"
        "<rect x='30' y='30' width='60' height='60' fill='blue'/></g>";
    std::string Fan = "<defs><g id='f0' opacity='0.5'><rect x='95' y='95' width='1' height='1'/></g>";
    for (int Level = 1; Level <= 4; ++Level) {
        Fan += "<g id='f" + std::to_string(Level) + "'>";
        for (int I = 0; I < 10; ++I)
            Fan += "<use xlink:href='#f" + std::to_string(Level - 1) + "'/>";
        Fan += "</g>";
    }
    Fan += "</defs><use xlink:href='#f4'/>";
    std::string Nested;
    for (int I = 0; I < 60; ++I)
        Nested += "<g opacity='0.99'>";
    Nested += "<rect x='95' y='95' width='5' height='5'/>";
    for (int I = 0; I < 60; ++I)
        Nested += "</g>";
    const struct {
        const char* Name;
        std::string Text;
        int Size;
    } Cases[] = {{"repeated through use", Fan, 512}, {"nested", Nested, 2048}};
    for (const auto& Case : Cases) {
        const int Code = InChild([&] {
            TKelGraphicsSVGImport Import;
            Import.LoadFromText(FromUtf8(Head + Case.Text + "</svg>"));
            TKelBitmap* Picture = Import.GenerateBitmap(Single(Case.Size), Single(Case.Size));
            auto* Raster = Picture ? dynamic_cast<TRasterGraphic*>(Picture->Graphic()) : nullptr;
            if (!Raster) return 2;
            const TDecodedImage Pixels = Raster->Pixels();
            const int At = Case.Size * 45 / 100;
            const Cardinal Overlap = Pixels.Pixel(At, At);
            const int Alpha = int(Overlap >> 24), Red = int((Overlap >> 16) & 0xFF),
                      Blue = int(Overlap & 0xFF);
            return std::abs(Alpha - 128) <= 2 && Red <= 2 && Blue >= 250 ? 0 : 3;
        });
        EXPECT_EQ(Code, 0) << Case.Name;
    }
}

} // namespace
