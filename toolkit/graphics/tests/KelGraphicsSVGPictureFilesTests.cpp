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

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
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
        WritePng(Root + "/elsewhere/p.png");
        EXPECT_EQ(::symlink("../elsewhere", (Doc + "/link").c_str()), 0);
        EXPECT_EQ(::mkfifo((Root + "/secret.png").c_str(), 0600), 0);
        EXPECT_EQ(::mkfifo((Doc + "/pipe.png").c_str(), 0600), 0);
    }
    ~TFolders() { std::system(("rm -rf '" + Root + "'").c_str()); }
};

// Runs ABody in a child with a time limit; its result is the exit code, -1
// when the child died by a signal (a crash, or the time limit).
int InChild(const std::function<int()>& ABody) {
    std::fflush(nullptr);
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        ::alarm(60);
        int Code = 99;
        try {
            Code = ABody();
        } catch (...) {
            Code = 98;
        }
        ::_exit(Code);
    }
    int Status = 0;
    if (Pid < 0 || ::waitpid(Pid, &Status, 0) != Pid) return -2;
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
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

} // namespace
