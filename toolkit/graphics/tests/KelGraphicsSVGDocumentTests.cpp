#include "kel/KelGraphicsSVGEngine.h"
#include "rtl/Stream.h"
#include "xml/XMLDocument.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>

namespace {

String Fixture(const char* AName) {
    return FromUtf8(std::string(VANDREL_FIXTURES) + "/svg/" + AName);
}

// The first element with the id AID in AList or below it; null when none.
TKelGraphicsSVGElement* Find(TKelGraphicsSVGElementList& AList, const String& AID) {
    for (Integer I = 0; I < AList.Count(); ++I) {
        TKelGraphicsSVGElement* E = AList.Items(I);
        if (E->ID() == AID) return E;
        if (E->HasElements())
            if (TKelGraphicsSVGElement* Found = Find(*E->Elements(), AID)) return Found;
    }
    return nullptr;
}

void ExpectRect(const TRectF& AActual, const TRectF& AExpected) {
    EXPECT_FLOAT_EQ(AActual.Left, AExpected.Left);
    EXPECT_FLOAT_EQ(AActual.Top, AExpected.Top);
    EXPECT_FLOAT_EQ(AActual.Right, AExpected.Right);
    EXPECT_FLOAT_EQ(AActual.Bottom, AExpected.Bottom);
}

TEST(KelGraphicsSVGDocument, WalksTheElementTree) {
    TKelGraphicsSVGImport Import;
    Import.LoadFromFile(Fixture("tree.svg"));

    // switch, the nested svg, the unknown element and the comment give
    // nothing; neither does the polygon's odd point list take a path.
    TKelGraphicsSVGElementList& Top = Import.ElementList();
    ASSERT_EQ(Import.ElementCount(), 8);
    const TKelGraphicsSVGElementType Kinds[] = {etContainer, etEllipse, etLine, etPolyline,
                                                etPolygon,   etText,    etText, etUse};
    for (Integer I = 0; I < 8; ++I) {
        EXPECT_EQ(Top.Items(I)->Type(), Kinds[I]) << I;
        EXPECT_EQ(Top.Items(I)->Parent(), nullptr);
    }
    EXPECT_FALSE(Top.Items(4)->HasActivePath());

    TKelGraphicsSVGElement* Group = Top.Items(0);
    ASSERT_EQ(Group->Elements()->Count(), 3);
    TKelGraphicsSVGElement* Box = Find(Top, u"box");
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->Parent(), Group);
    EXPECT_EQ(Box->Type(), etRect);
    EXPECT_EQ(RectF(Box->X(), Box->Y(), Box->Width(), Box->Height()), RectF(10, 10, 20, 5));
    EXPECT_EQ(Box->Rx(), 2);

    TKelGraphicsSVGElement* Dot = Find(Top, u"dot");
    EXPECT_EQ(RectF(Dot->X(), Dot->Y(), Dot->Rx(), Dot->Ry()), RectF(50, 40, 10, 10));

    // The fill written last wins: the attribute after the style, the style
    // after the attribute.
    EXPECT_EQ(Box->FillColorValue(), u"blue");
    EXPECT_EQ(Box->FillColor(), 0xFF0000);
    EXPECT_EQ(Dot->FillColorValue(), u"red");
    EXPECT_EQ(Dot->FillColor(), 0x0000FF);

    // A path takes no fill of its own; the group above its parent has one.
    TKelGraphicsSVGElement* Curve = Find(Top, u"curve");
    EXPECT_FALSE(Curve->HasFillColor());
    EXPECT_EQ(Curve->Parent()->Parent(), Group);
    EXPECT_EQ(Group->FillColorValue(), u"green");
    EXPECT_EQ(Group->Matrix(), MatrixCreateTranslation(5, 0));
    // The sub-paths keep the data as written; the path's own transform is
    // kept apart, for drawing.
    ASSERT_EQ(Curve->Paths()->Count(), 2);
    EXPECT_EQ(Curve->Paths()->Items(0)->GetPoint(2).Point, PointF(10, 10));
    EXPECT_EQ(Curve->Matrix(), MatrixCreateScaling(2, 2));

    TKelGraphicsSVGElement* Ellipse = Top.Items(1);
    EXPECT_EQ(Ellipse->StrokeColor(), 0x00FF00);
    EXPECT_EQ(Ellipse->StrokeWidth(), 3);
    EXPECT_FLOAT_EQ(Ellipse->Opacity(), 0.5f);

    TKelGraphicsSVGElement* Line = Top.Items(2);
    EXPECT_EQ(RectF(Line->X(), Line->Y(), Line->Width(), Line->Height()), RectF(0, 90, 10, 80));

    // "20-5" is two numbers; the points are kept as written.
    const TKelGraphicsPath* Polyline = Top.Items(3)->ActivePath();
    ASSERT_NE(Polyline, nullptr);
    ASSERT_EQ(Polyline->Count(), 3);
    EXPECT_EQ(Polyline->GetPoint(2).Point, PointF(20, -5));

    TKelGraphicsSVGElement* Hello = Top.Items(5);
    EXPECT_EQ(Hello->Text(), u"Hello");
    EXPECT_FALSE(Hello->HasElements());
    EXPECT_EQ(Hello->FontFamily(), u"Arial");
    EXPECT_EQ(Hello->FontSize(), 12);

    // The blanks between the two runs are a run of their own: the word gap.
    TKelGraphicsSVGElement* Spans = Top.Items(6);
    ASSERT_EQ(Spans->Elements()->Count(), 3);
    EXPECT_EQ(Spans->Elements()->Items(1)->Type(), etTextSpanChild);
    EXPECT_EQ(Spans->Elements()->Items(1)->Text(), u"  ");
    TKelGraphicsSVGElement* Two = Spans->Elements()->Items(2);
    EXPECT_EQ(Two->Type(), etTextSpan);
    ASSERT_EQ(Two->Elements()->Count(), 1);
    EXPECT_EQ(Two->Elements()->Items(0)->Type(), etTextSpanChild);
    EXPECT_EQ(Two->Elements()->Items(0)->Text(), u"Two");

    // Without viewBox and size the view is the bounds of what is drawn, in
    // the coordinates of the enclosing groups' transforms.
    ExpectRect(Import.ViewRect(), RectF(0, -4, 120, 90));
}

TEST(KelGraphicsSVGDocument, DefinitionsStyleSheetsAndReferences) {
    TKelGraphicsSVGImport Import;
    Import.LoadFromFile(Fixture("defs.svg"));
    ExpectRect(Import.ViewRect(), RectF(0, 0, 64, 32));
    ASSERT_EQ(Import.ElementCount(), 5);

    TKelGraphicsSVGElementList& Defs = Import.DefsList();
    ASSERT_EQ(Defs.Count(), 7); // three style rules, two gradients, the clip path, the hidden rect
    TKelGraphicsSVGElement* Accent = Defs.Items(0);
    EXPECT_EQ(Accent->Type(), etStyle);
    EXPECT_EQ(Accent->ClassRefID(), u"accent");
    EXPECT_EQ(Accent->FillColor(), 0x0000FF);
    EXPECT_EQ(Accent->StrokeWidth(), 4);

    TKelGraphicsSVGElement* Fade = Find(Defs, u"fade");
    TKelGraphicsSVGElement* Glow = Find(Defs, u"glow");
    TKelGraphicsSVGElement* Frame = Find(Defs, u"frame");
    for (TKelGraphicsSVGElement* E : {Fade, Glow, Frame}) {
        ASSERT_NE(E, nullptr);
        EXPECT_EQ(E->Parent(), nullptr);
    }
    EXPECT_EQ(RectF(Fade->X(), Fade->Y(), Fade->Width(), Fade->Height()), RectF(0, 0, 1, 0));
    EXPECT_FALSE(MatrixIsEmpty(Fade->GradientMatrix()));
    ASSERT_EQ(Fade->Elements()->Count(), 2);
    TKelGraphicsSVGElement* Stop = Fade->Elements()->Items(1);
    EXPECT_EQ(Stop->Type(), etStop);
    EXPECT_EQ(Stop->Parent(), Fade);
    EXPECT_FLOAT_EQ(Stop->Offset(), 0.5f);
    EXPECT_EQ(Stop->StopColor(), 0xFF0000);
    EXPECT_FLOAT_EQ(Stop->StopOpacity(), 0.5f);

    EXPECT_TRUE(Glow->HasCX());
    EXPECT_FALSE(Glow->HasCY());
    EXPECT_EQ(Glow->CX(), 50);
    EXPECT_EQ(Glow->GradientLink(), Fade);
    EXPECT_EQ(Import.ElementPatternList().Count(), 2);
    ASSERT_EQ(Import.ElementClipPathList().Count(), 1);
    EXPECT_EQ(Import.ElementClipPathList().Items(0), Frame);

    TKelGraphicsSVGElementList& Top = Import.ElementList();
    EXPECT_EQ(Find(Top, u"a")->ClassRef(), Accent);
    // A rule's clip path: the clipping shape, and that shape's own rule.
    TKelGraphicsSVGElement* B = Find(Top, u"b");
    EXPECT_EQ(B->ClipPathRef(), Frame->Elements()->Items(0));
    EXPECT_EQ(B->ClassRef(), Accent);
    EXPECT_EQ(Find(Top, u"c")->PaintServer(), Fade);
    EXPECT_EQ(Find(Top, u"d")->PaintServer(), Glow);
    EXPECT_EQ(Find(Top, u"e")->ClassRef(), nullptr);
    EXPECT_EQ(Find(Top, u"hidden"), nullptr);
}

TEST(KelGraphicsSVGDocument, Images) {
    TKelGraphicsSVGImport Import;
    Import.LoadFromFile(Fixture("image.svg"));
    TKelGraphicsSVGElementList& Top = Import.ElementList();
    ASSERT_EQ(Import.ElementCount(), 4);

    TKelGraphicsSVGElement* Inline = Find(Top, u"inline");
    ASSERT_TRUE(Inline->HasBitmap());
    EXPECT_EQ(Inline->Bitmap()->Width(), 3);
    EXPECT_EQ(Inline->Bitmap()->Height(), 2);
    EXPECT_EQ(Inline->PreserveAspectRatio(), parNone);

    // An image without xlink:href or whose file is missing has no picture;
    // the document still loads.
    for (const char16_t* ID : {u"plain", u"missing"}) {
        TKelGraphicsSVGElement* E = Find(Top, ID);
        EXPECT_TRUE(!E->HasBitmap() || E->Bitmap()->Graphic() == nullptr) << Utf8(ID);
    }
    ASSERT_NE(Find(Top, u"after"), nullptr);
    ExpectRect(Import.ViewRect(), RectF(0, 0, 32, 23));
}

TEST(KelGraphicsSVGDocument, ViewRectRules) {
    const struct {
        const char16_t* Document;
        TRectF ViewRect;
        Integer Elements;
    } Cases[] = {
        {u"<svg viewBox='0 0 100 50'/>", RectF(0, 0, 100, 50), 0},
        {u"<svg viewBox=' 10\t20 100\n50 ' width='5' height='5'/>", RectF(10, 20, 110, 70), 0},
        {u"<svg width='2in' height='1in'/>", RectF(0, 0, 192, 96), 0},
        {u"<svg width='40'/>", RectF(0, 0, 0, 0), 0},
        {u"<svg><rect x='10' y='10' width='20' height='5'/></svg>", RectF(10, 10, 30, 15), 1},
        {u"<svg><g transform='translate(5,0)'><rect x='10' y='10' width='20' height='5'/></g></svg>",
         RectF(15, 10, 35, 15), 1},
        {u"<svg><defs><rect x='10' y='10' width='20' height='5'/></defs></svg>", RectF(0, 0, 0, 0), 0},
        // Commas separate as white space does.
        {u"<svg viewBox='0,0,100,50' width='20' height='10'/>", RectF(0, 0, 100, 50), 0},
        {u"<svg viewBox='5, 6 ,100,50'/>", RectF(5, 6, 105, 56), 0},
        {u"<svg viewBox='0 0 100'><circle cx='5' cy='5' r='5'/></svg>", RectF(0, 0, 10, 10), 1},
        {u"<svg><polygon points=''/><line x1='4' y1='9' x2='2' y2='3'/></svg>", RectF(2, 3, 4, 9), 2},
        {u"<SVG><rect width='1' height='1'/></SVG>", TKelGraphicsSVGImport::EmptyViewRect(), 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Utf8(Case.Document));
        TKelGraphicsSVGImport Import;
        Import.LoadFromText(Case.Document);
        ExpectRect(Import.ViewRect(), Case.ViewRect);
        EXPECT_EQ(Import.ElementCount(), Case.Elements);
        EXPECT_EQ(Import.HasElements(), Case.Elements > 0);
    }
}

TEST(KelGraphicsSVGDocument, MalformedTextRaisesAndLeavesTheImporterEmpty) {
    TKelGraphicsSVGImport Import;
    Import.LoadFromText(u"<svg><rect width='1' height='1'/></svg>");
    ASSERT_TRUE(Import.HasElements());
    EXPECT_THROW(Import.LoadFromText(u"<svg><rect></svg>"), EDOMParseError);
    EXPECT_FALSE(Import.HasElements());
    EXPECT_EQ(Import.ViewRect(), TKelGraphicsSVGImport::EmptyViewRect());
    TMemoryStream Saved;
    Import.SaveToStream(&Saved);
    EXPECT_EQ(Saved.Size(), 0);
}

TEST(KelGraphicsSVGDocument, SavedDocumentLoadsAgain) {
    TKelGraphicsSVGImport Import;
    Import.LoadFromFile(Fixture("defs.svg"));
    TMemoryStream Stream;
    Import.SaveToStream(&Stream);
    // Loading reads the stream from its start wherever it stands.
    TKelGraphicsSVGImport Copy;
    Copy.LoadFromStream(&Stream);
    EXPECT_EQ(Copy.ElementCount(), 5);
    EXPECT_EQ(Copy.DefsList().Count(), 7);
    EXPECT_EQ(Copy.ViewRect(), Import.ViewRect());
}

// A point list and path data hold the same numbers: "points='a,b c,d …'" on a
// polyline and "d='M a b c d …'" on a path must give the same points, for
// every way of writing a number (signs, leading and trailing points,
// exponents with and without their own sign) and every separator.
TEST(KelGraphicsSVGDocument, PointListsReadNumbersAsPathDataDoes) {
    std::mt19937 Random(0x5EED);
    auto Pick = [&Random](std::initializer_list<const char*> AChoices) {
        return std::string(AChoices.begin()[Random() % AChoices.size()]);
    };
    auto Number = [&] {
        std::string Text = Pick({"", "", "-", "+"});
        const std::string Whole = std::to_string(Random() % 200);
        switch (Random() % 3) {
        case 0:
            Text += Whole;
            break;
        case 1:
            Text += Whole + "." + std::to_string(Random() % 100);
            break;
        default:
            Text += "." + std::to_string(Random() % 100);
            break;
        }
        if (Random() % 2) Text += Pick({"e", "E"}) + Pick({"", "-", "+"}) + std::to_string(Random() % 3);
        return Text;
    };
    for (int Round = 0; Round < 300; ++Round) {
        std::string Points;
        const int Count = 2 + int(Random() % 4);
        for (int I = 0; I < 2 * Count; ++I) {
            const std::string Item = Number();
            if (I > 0) Points += Item.front() == '-' && Random() % 2 ? "" : Pick({" ", ",", " , ", "\n"});
            Points += Item;
        }
        SCOPED_TRACE(Points);
        TKelGraphicsSVGImport Import;
        Import.LoadFromText(
            FromUtf8("<svg><polyline points='" + Points + "'/><path d='M " + Points + "'/></svg>"));
        ASSERT_EQ(Import.ElementCount(), 2);
        TKelGraphicsSVGElement* Line = Import.ElementList().Items(0);
        TKelGraphicsSVGElement* Path = Import.ElementList().Items(1);
        ASSERT_TRUE(Line->HasActivePath());
        ASSERT_EQ(Path->Paths()->Count(), 1);
        const TKelGraphicsPath& Expected = *Path->Paths()->Items(0);
        ASSERT_EQ(Line->ActivePath()->Count(), Expected.Count());
        for (Integer I = 0; I < Expected.Count(); ++I)
            EXPECT_EQ(Line->ActivePath()->GetPoint(I).Point, Expected.GetPoint(I).Point) << I;
    }
}

} // namespace

// A stream or file is read in the encoding the document gives by its
// byte-order mark or its XML declaration, as any XML reader does; the text
// and the attribute values come out the same in every encoding.
TEST(KelGraphicsSVGDocument, StreamsAreReadInTheEncodingTheyDeclare) {
    const String Text = u"caf\u00E9 \u00FC\u00DF";
    auto Document = [&Text](const std::string& ADeclaration) {
        return ADeclaration + "<svg xmlns='http://www.w3.org/2000/svg'><text id='" + Utf8(Text) + "'>" +
               Utf8(Text) + "</text></svg>";
    };
    auto Latin1 = [](const std::string& AUtf8) {
        std::string Result;
        const String Wide = FromUtf8(AUtf8);
        for (const Char C : Wide)
            Result += char(C);
        return Result;
    };
    auto Utf16 = [](const std::string& AUtf8, bool ABigEndian) {
        std::string Result = ABigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const Char C : FromUtf8(AUtf8)) {
            const char High = char(C >> 8), Low = char(C & 0xFF);
            Result += ABigEndian ? std::string{High, Low} : std::string{Low, High};
        }
        return Result;
    };
    const struct {
        const char* Name;
        std::string Bytes;
    } Cases[] = {
        {"UTF-8", Document("")},
        {"UTF-8 declared", Document("<?xml version='1.0' encoding='UTF-8'?>")},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Document("")},
        {"ISO-8859-1", Latin1(Document("<?xml version='1.0' encoding='ISO-8859-1'?>"))},
        {"windows-1252", Latin1(Document("<?xml version='1.0' encoding='windows-1252'?>"))},
        {"UTF-16LE", Utf16(Document(""), false)},
        {"UTF-16BE declared", Utf16(Document("<?xml version='1.0' encoding='UTF-16'?>"), true)},
    };
    const std::string Folder = ::testing::TempDir() + "svg-encodings-" + std::to_string(::getpid());
    std::filesystem::create_directories(Folder);
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TBytesStream Stream(TBytes(Case.Bytes.begin(), Case.Bytes.end()));
        Stream.SetPosition(Int64(Case.Bytes.size()));
        TKelGraphicsSVGImport FromStream;
        FromStream.LoadFromStream(&Stream);
        const String File = FromUtf8(Folder + "/picture.svg");
        Stream.SaveToFile(File);
        TKelGraphicsSVGImport FromFile;
        FromFile.LoadFromFile(File);
        for (TKelGraphicsSVGImport* Import : {&FromStream, &FromFile}) {
            ASSERT_EQ(Import->ElementCount(), 1);
            EXPECT_EQ(Import->ElementList().Items(0)->Text(), Text);
            EXPECT_EQ(Import->ElementList().Items(0)->ID(), Text);
        }
    }
}
