// Generated documents of the SVG subset drawn by the engine and by the
// reference renderer (rsvg-convert) at two sizes, one square and one of
// another aspect ratio, and compared with the tolerance of
// SVGReferenceCompare.h, where a pixel also matches any reference pixel
// next to it. Text is placed by its own documented rule (its top
// at y minus its height), so text documents are compared on what that rule
// leaves alone: whether each run has ink, the horizontal extent of the
// ink, and its colours along the text. The number of files and the seed come from VANDREL_SVG_SUBSET_FILES
// and VANDREL_SVG_SUBSET_SEED (scripts/compare-svg-subset.sh runs many);
// the test prints every file that does not match.

#include "SVGReferenceCompare.h"
#include "SVGSubsetGenerator.h"
#include "kel/KelBitmap.h"
#include "kel/KelGraphicsSVGEngine.h"
#include "rtl/Encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TSize {
    Integer Width, Height;
};
constexpr TSize Sizes[] = {{64, 64}, {160, 120}};
// How far the mean colour of a third of a text's ink may be from the
// reference's, per channel: glyph edges, anti-aliased differently, pull the
// mean a little towards white.
constexpr double ColourTolerance = 48;

fs::path ReferenceRenderer() {
    const char* Path = std::getenv("PATH");
    std::string Rest = Path ? Path : "";
    while (!Rest.empty()) {
        const size_t Colon = Rest.find(':');
        const fs::path Candidate = fs::path(Rest.substr(0, Colon)) / "rsvg-convert";
        if (fs::exists(Candidate)) return Candidate;
        Rest = Colon == std::string::npos ? "" : Rest.substr(Colon + 1);
    }
    return {};
}

int EnvNumber(const char* AName, int ADefault) {
    const char* Value = std::getenv(AName);
    return Value && *Value ? std::atoi(Value) : ADefault;
}

TDecodedImage Ours(const fs::path& AFile, TSize ASize) {
    TKelGraphicsSVGImport Engine;
    Engine.LoadFromFile(FromUtf8(AFile.string()));
    TKelBitmap* Picture = Engine.GenerateBitmap(Single(ASize.Width), Single(ASize.Height));
    auto* Raster = Picture ? dynamic_cast<TRasterGraphic*>(Picture->Graphic()) : nullptr;
    return Raster ? Raster->Pixels() : TDecodedImage{};
}

// The columns holding ink (a pixel visibly off white once composited over
// white): first and last, -1 when there is none.
std::pair<int, int> InkColumns(const TDecodedImage& AImage) {
    int First = -1, Last = -1;
    for (Integer X = 0; X < AImage.Width; ++X)
        for (Integer Y = 0; Y < AImage.Height; ++Y) {
            const std::uint32_t C = svgreference::OverWhite(AImage.Pixel(X, Y));
            const int Darkest = std::min({int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF)});
            if (Darkest < 160) {
                if (First < 0) First = int(X);
                Last = int(X);
                break;
            }
        }
    return {First, Last};
}

// The mean colour (over white) of the ink in each third of the columns
// AFirst to ALast: where a gradient goes along the text, the thirds differ.
std::array<std::array<double, 3>, 3> InkColours(const TDecodedImage& AImage, int AFirst, int ALast) {
    std::array<std::array<double, 3>, 3> Sum{};
    std::array<int, 3> Count{};
    const int Span = std::max(1, ALast - AFirst + 1);
    for (Integer X = AFirst; X <= ALast; ++X)
        for (Integer Y = 0; Y < AImage.Height; ++Y) {
            const std::uint32_t C = svgreference::OverWhite(AImage.Pixel(X, Y));
            const int Channels[] = {int((C >> 16) & 0xFF), int((C >> 8) & 0xFF), int(C & 0xFF)};
            if (std::min({Channels[0], Channels[1], Channels[2]}) >= 160) continue;
            const size_t Band = size_t(std::min(2, 3 * (int(X) - AFirst) / Span));
            for (size_t K = 0; K < 3; ++K)
                Sum[Band][K] += Channels[K];
            ++Count[Band];
        }
    for (size_t B = 0; B < 3; ++B)
        for (size_t K = 0; K < 3; ++K)
            Sum[B][K] = Count[B] ? Sum[B][K] / Count[B] : 255;
    return Sum;
}

// The share of pixels of AOurs that differ from every pixel around the same
// place in AReference (a 3 x 3 neighbourhood) by more than the pixel
// tolerance: edges placed a fraction of a pixel apart, or anti-aliased a
// little differently, do not count; a wrong colour, a missing or extra
// shape, or a stroke of another width does.
double DifferingShare(const TDecodedImage& AOurs, const TDecodedImage& AReference) {
    long Differing = 0;
    auto Close = [](std::uint32_t A, std::uint32_t B) {
        for (int Shift : {0, 8, 16})
            if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > svgreference::PixelTolerance)
                return false;
        return true;
    };
    for (Integer Y = 0; Y < AOurs.Height; ++Y)
        for (Integer X = 0; X < AOurs.Width; ++X) {
            const std::uint32_t Ours = svgreference::OverWhite(AOurs.Pixel(X, Y));
            bool Found = false;
            for (Integer DY = -1; DY <= 1 && !Found; ++DY)
                for (Integer DX = -1; DX <= 1 && !Found; ++DX) {
                    const Integer RX = X + DX, RY = Y + DY;
                    if (RX < 0 || RY < 0 || RX >= AReference.Width || RY >= AReference.Height) continue;
                    Found = Close(Ours, svgreference::OverWhite(AReference.Pixel(RX, RY)));
                }
            if (!Found) ++Differing;
        }
    return double(Differing) / (double(AOurs.Width) * double(AOurs.Height));
}

// Empty when the drawings agree; else what differs.
std::string Difference(const svgsubset::TDocument& ADocument, const TDecodedImage& AOurs,
                       const TDecodedImage& AReference) {
    if (AOurs.Width != AReference.Width || AOurs.Height != AReference.Height) return "not drawn";
    if (!ADocument.IsText) {
        const double Share = DifferingShare(AOurs, AReference);
        if (Share <= svgreference::ShareTolerance) return {};
        return std::to_string(int(Share * 1000) / 10.0).substr(0, 4) + "% of pixels differ";
    }
    const auto [OurFirst, OurLast] = InkColumns(AOurs);
    const auto [RefFirst, RefLast] = InkColumns(AReference);
    if ((OurFirst < 0) != (RefFirst < 0))
        return OurFirst < 0 ? "no ink where the reference has" : "ink where none";
    if (OurFirst < 0) return {};
    // Stretched unevenly, the reference advances a run that follows another
    // by a width of its own making: only whether there is ink is compared.
    const double SX = AOurs.Width / ADocument.ViewWidth, SY = AOurs.Height / ADocument.ViewHeight;
    if (std::abs(SX / SY - 1) > 0.01) return {};
    // The text layout hints glyph advances to whole pixels, the reference
    // does not: at small sizes a word comes out up to a sixth wider.
    const int Slack = 2 + (RefLast - RefFirst) / 6;
    if (std::abs(OurFirst - RefFirst) > Slack || std::abs(OurLast - RefLast) > Slack)
        return "ink spans columns " + std::to_string(OurFirst) + "-" + std::to_string(OurLast) +
               ", reference " + std::to_string(RefFirst) + "-" + std::to_string(RefLast);
    // The ink's colours along the text: each run's own, or its gradient's.
    const auto OurColours = InkColours(AOurs, OurFirst, OurLast);
    const auto RefColours = InkColours(AReference, RefFirst, RefLast);
    for (size_t B = 0; B < 3; ++B)
        for (size_t K = 0; K < 3; ++K)
            if (std::abs(OurColours[B][K] - RefColours[B][K]) > ColourTolerance)
                return "ink colour in third " + std::to_string(B + 1) + " off by " +
                       std::to_string(int(std::abs(OurColours[B][K] - RefColours[B][K])));
    return {};
}

TEST(KelGraphicsSVGSubset, GeneratedDocumentsMatchTheReferenceRenderer) {
    const fs::path Renderer = ReferenceRenderer();
    if (Renderer.empty()) GTEST_SKIP() << "rsvg-convert is not installed (scripts/install-deps.sh)";
    const int Count = EnvNumber("VANDREL_SVG_SUBSET_FILES", 208);
    const unsigned Seed = unsigned(EnvNumber("VANDREL_SVG_SUBSET_SEED", 84));
    // The process id keeps two test runs on one machine out of each other's folder.
    const fs::path Folder =
        fs::path(testing::TempDir()) / ("svg-subset-" + std::to_string(Seed) + "-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);

    // The documents, and one command line per drawing for the reference.
    svgsubset::TGenerator Generator(Seed);
    std::vector<svgsubset::TDocument> Documents;
    std::ofstream Jobs(Folder / "jobs");
    for (int I = 0; I < Count; ++I) {
        Documents.push_back(Generator.Next(I));
        const fs::path File = Folder / (std::to_string(I) + ".svg");
        std::ofstream(File) << Documents.back().Text;
        for (const TSize Size : Sizes)
            Jobs << "-w " << Size.Width << " -h " << Size.Height << " -o " << Folder.string() << "/" << I
                 << "-" << Size.Width << ".png " << File.string() << "\n";
    }
    Jobs.close();
    const std::string Fonts = std::string(VANDREL_FIXTURES) + "/../../../../resources/fonts.conf";
    const std::string Command = "FONTCONFIG_FILE='" + Fonts + "' xargs -P 4 -L 1 '" + Renderer.string() +
                                "' < '" + (Folder / "jobs").string() + "'";
    ASSERT_EQ(std::system(Command.c_str()), 0);

    int Matching = 0, TextMatching = 0, TextCount = 0;
    std::ostringstream Report;
    for (int I = 0; I < Count; ++I) {
        const fs::path File = Folder / (std::to_string(I) + ".svg");
        std::string Differences;
        for (const TSize Size : Sizes) {
            const TDecodedImage Reference = svgreference::LoadPNG(FromUtf8(
                (Folder / (std::to_string(I) + "-" + std::to_string(Size.Width) + ".png")).string()));
            const TDecodedImage Drawn = Ours(File, Size);
            const std::string D = Difference(Documents[size_t(I)], Drawn, Reference);
            if (!D.empty() && Drawn.Width > 0) {
                // Kept beside the reference's picture for a look.
                TPngImage Png;
                Png.SetPixels(Drawn);
                Png.SaveToFile(
                    FromUtf8((Folder / (std::to_string(I) + "-" + std::to_string(Size.Width) + "-ours.png"))
                                 .string()));
            }
            if (!D.empty())
                Differences +=
                    " [" + std::to_string(Size.Width) + "x" + std::to_string(Size.Height) + ": " + D + "]";
        }
        TextCount += Documents[size_t(I)].IsText;
        if (Differences.empty()) {
            ++Matching;
            TextMatching += Documents[size_t(I)].IsText;
        } else
            Report << "  " << File.filename().string() << " (" << Documents[size_t(I)].Name
                   << "):" << Differences << "\n";
    }
    std::printf("%d of %d generated documents (seed %u) match the reference at both sizes\n%s", Matching,
                Count, Seed, Report.str().c_str());
    // Text is compared by its own rules above: every text document agrees.
    EXPECT_EQ(TextMatching, TextCount) << Report.str();
    // The rest (see the report), each traced:
    // - shapes painted with gradients in object units under a rotated,
    //   skewed or general matrix (their own or an ancestor's): the
    //   reference (librsvg 2.54) sizes the gradient by a box larger than
    //   the shape's own (a radial ring under rotate(45) comes out twice as
    //   wide), while the bounding box belongs to the element's user space,
    //   before any transform; KelGraphicsSVGBoundingBoxGradient checks our
    //   pixels against that rule;
    // - edges of repeating gradients a fraction of a pixel apart over more
    //   than the tolerance's share of a small picture.
    // The default set must not lose a file that matches today.
    if (Count == 208 && Seed == 84) {
        EXPECT_GE(Matching, 203) << Report.str();
    }
}

} // namespace
