// JSON persistence: the saved form of the drawing layer's objects, round
// trips, filters, colours, events, the type member and the reader's errors.

#include "KelDrawingTestSupport.h"
#include "graphics/GdiPlusBrush.h"
#include "kel/KelGraphics.h"
#include "kel/KelGraphicsFill.h"
#include "kel/KelGraphicsFont.h"
#include "kel/KelGraphicsSVGElement.h"
#include "kel/KelGraphicsStroke.h"
#include "kel/KelOwnedCollection.h"
#include "kel/KelPersistence.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Generics.h"
#include "rtl/List.h"
#include "rtl/Encoding.h"
#include "rtl/FormatSettings.h"
#include "rtltesting/ExceptionMessage.h"
#include "rtltesting/TestFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Free is a plain function pointer, so a TOwned cannot be default-constructed and needs the
// deleter handed in each time. Since every TOwned has the same deleter type, a TOwned of a derived
// class can be moved into a TOwned<TObject>.
template <class T>
using TOwned = std::unique_ptr<T, void (*)(TObject*)>;

// Objects come from Create and go back through Free, never through delete, which is what
// unique_ptr would call by default. The arguments are forwarded unchanged to the constructor.
template <class T, class... A>
TOwned<T> Make(A&&... Args) {
    return TOwned<T>(Create<T>(std::forward<A>(Args)...), &Free);
}

// The stream's bytes are ANSI text, so they are widened with FromAnsi; treating them as UTF-8
// would garble characters above 0x7F. The result is a String, which most tests turn into UTF-8
// before searching or comparing it.
String Saved(TObject* AObject) {
    TBytesStream Stream;
    TKelPersistence::SaveSettingsToStream(AObject, &Stream);
    return FromAnsi(std::string(Stream.Bytes().begin(), Stream.Bytes().end()));
}

// The bytes of AText go into the stream without conversion. This is the strict way in: the
// document must carry a "$type" member, unlike one given to ObjectFromJSON.
void Load(TObject* AObject, const std::string& AText) {
    TBytesStream Stream(TBytes(AText.begin(), AText.end()));
    TKelPersistence::LoadSettingsFromStream(AObject, &Stream);
}

// A root component publishing a handler for the fill's OnChanged event.
class TRootForm : public TComponent {
    RTL_CLASS(TRootForm)
public:
    explicit TRootForm(TComponent* AOwner) : TComponent(AOwner) {}
    // Counts calls only, so a test can tell whether the event is connected by watching Changes.
    void FillChanged(TObject*) { ++Changes; }
    Integer Changes = 0;
};

} // namespace

const TClassInfo& TRootForm::StaticClassInfo() {
    // The method is registered under the same name that the events test puts in its TMethod and
    // expects in the saved text. The info is built on the first call and shared from then on.
    static const TClassInfo Info = TClassBuilder<TRootForm, TComponent>().Method(u"FillChanged", &TRootForm::FillChanged).Build();
    return Info;
}

namespace {

// The two raw literals join into a single line with no break between them. The text pins the exact
// member order and the default values, so a new published property or a changed default in the
// fill has to be reflected here. The events test also loads it as a document whose OnChanged is
// null.
const char* const WhiteFill =
    R"({"$type":"TKelGraphicsFill","Color":"#FFFFFF","ColorMirror":"gcNull","ColorMirrorTo":"gcNull",)"
    R"("ColorTo":"#808080","Kind":1,"OnChanged":null,"Orientation":1,"Texture":"","TextureMode":2})";

TEST(KelPersistence, NewSolidWhiteFillSavesAsOneLine) {
    auto Fill = Make<TKelGraphicsFill>();
    EXPECT_EQ(Utf8(Saved(Fill.get())), WhiteFill);
    EXPECT_EQ(Utf8(ObjectToJSON(Fill.get())), WhiteFill);
}

TEST(KelPersistence, ObjectsOfEachClassReadBackEqual) {
    auto Fill = Make<TKelGraphicsFill>();
    // Three different bytes make a swapped channel visible. Colours hold red in the lowest byte
    // while the text puts red first, so 0x123456 is written as "#563412".
    Fill->SetColor(0x123456);
    Fill->SetColorTo(0x00FF00);
    Fill->SetKind(gfkGradient);
    Fill->Texture()->Assign(SolidPicture(3, 2, clRed).get());
    auto Stroke = Make<TKelGraphicsStroke>();
    Stroke->SetColor(0x0000FF);
    Stroke->SetWidth(2.5f);
    auto Font = Make<TKelGraphicsFont>();
    Font->SetName(u"DejaVu Sans");
    Font->SetStyle({fsBold, fsItalic});
    Font->SetColor(0x00AA00);

    // The common pointer type lets one loop handle three unrelated classes; ClassName and Saved
    // work from the object's real class.
    TObject* const Objects[] = {Fill.get(), Stroke.get(), Font.get()};
    for (TObject* Original : Objects) {
        SCOPED_TRACE(Utf8(Original->ClassName()));
        const String Text = Saved(Original);
        // A new object of the class the document names, made by its constructor.
        const AnsiString Bytes = ToAnsi(Text);
        TBytesStream Stream(TBytes(Bytes.begin(), Bytes.end()));
        auto Reader = Make<TKelReader>(Stream);
        // The argument is the class the result must inherit from, not the class to create, which
        // comes from "$type". TPersistent is wide enough to admit the fill, the stroke and the
        // font alike.
        TOwned<TObject> Copy(Reader->Read(TPersistent::StaticClassInfo()), &Free);
        ASSERT_NE(Copy, nullptr);
        EXPECT_EQ(Copy->ClassName(), Original->ClassName());
        // Comparing the saved texts compares all the saved properties at once, without naming them
        // for each class.
        EXPECT_EQ(Saved(Copy.get()), Text);
    }
    // The other way of reading: the object already exists and only its properties are filled in.
    // The texture's width of 3 shows that the picture travelled inside the JSON text.
    auto FillCopy = Make<TKelGraphicsFill>();
    Load(FillCopy.get(), Utf8(Saved(Fill.get())));
    EXPECT_EQ(FillCopy->Color(), 0x123456);
    EXPECT_EQ(FillCopy->Texture()->Width(), 3);
}

TEST(KelPersistence, WrittenTextParsesWithPythonsJsonModule) {
    // The shell command returns non-zero when python3 or its json module is absent, and the test
    // is then skipped rather than failed.
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    TTempFolder Folder;
    auto Fill = Make<TKelGraphicsFill>();
    Fill->Texture()->Assign(SolidPicture(2, 2, clBlue).get());
    auto Font = Make<TKelGraphicsFont>();
    // The name holds a quote and a backslash, which JSON must escape, and a letter outside ASCII,
    // which depends on the file's encoding.
    Font->SetName(u"Na\u00EFve \"quoted\" \\ name");
    for (TObject* O : {static_cast<TObject*>(Fill.get()), static_cast<TObject*>(Font.get())}) {
        const String Path = Folder / u"saved.json";
        SaveObjectToJSONFile(O, Path);
        // Python is told to decode the file as cp1252, matching the ANSI form that is written. The
        // single quotes keep the shell from splitting a path that contains spaces.
        const std::string Command = "python3 -c 'import json,sys; json.load(open(sys.argv[1], encoding=\"cp1252\"))' '" +
                                    Utf8(Path) + "'";
        EXPECT_EQ(std::system(Command.c_str()), 0) << Utf8(Saved(O));
        auto Copy = Make<TKelGraphicsFont>();
        // Only the font's file is also loaded back; for the fill it is enough here that Python's
        // parser accepts the file.
        if (O == Font.get()) {
            LoadObjectFromJSONFile(Copy.get(), Path);
            EXPECT_EQ(Copy->Name(), Font->Name());
        }
    }
}

// Files as editors leave them: a UTF-8 byte-order mark, UTF-8 text after it,
// raw tabs, line breaks and even NULs inside names. Each loads whole; a
// marked file that is no UTF-8 is refused before anything is changed.
TEST(KelPersistence, HandEditedFilesLoadWholeOrNotAtAll) {
    TTempFolder Folder;
    const String Path = Folder / u"edited.json";
    using namespace std::string_literals;
    // The first two cases spell the same name differently: after the mark, C3 A9 and E2 82 AC are
    // UTF-8, while without a mark the single bytes E9 and 80 are read as Windows-1252. The last
    // case needs the s suffix on both literals, because a plain literal would be cut off at its
    // embedded NUL.
    const struct {
        std::string Bytes;
        String Name;
    } cases[] = {
        {"\xEF\xBB\xBF{\"$type\":\"TKelGraphicsFont\",\"Name\":\"Caf\xC3\xA9 \xE2\x82\xAC\"}",
         u"Caf\u00E9 \u20AC"},
        {"{\"$type\":\"TKelGraphicsFont\",\"Name\":\"Caf\xE9 \x80\"}", u"Caf\u00E9 \u20AC"},
        {"{\"$type\":\"TKelGraphicsFont\",\"Name\":\"nul\0x\ttab\nline\"}"s, u"nul\0x\ttab\nline"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        WriteFileBytes(Path, c.Bytes);
        auto Font = Make<TKelGraphicsFont>();
        LoadObjectFromJSONFile(Font.get(), Path);
        EXPECT_EQ(Font->Name(), c.Name);
        // Saved again and read back, the name stays the same.
        auto Copy = Make<TKelGraphicsFont>();
        ObjectFromJSON(Copy.get(), ObjectToJSON(Font.get()));
        EXPECT_EQ(Copy->Name(), c.Name);
    }
    // E9 opens a three-byte UTF-8 sequence, but a quote follows it. Size stands before the damaged
    // name, so a loader that applied members while still checking the bytes would already have
    // changed the size, and the comparison with Before would show it.
    WriteFileBytes(Path, "\xEF\xBB\xBF{\"$type\":\"TKelGraphicsFont\",\"Size\":30,\"Name\":\"Caf\xE9\"}");
    auto Font = Make<TKelGraphicsFont>();
    const String Before = ObjectToJSON(Font.get());
    EXPECT_EQ(
        MessageOf<TKelJSONStreamReader::EInvalidUTF8>([&] { LoadObjectFromJSONFile(Font.get(), Path); }),
        u"Invalid UTF-8 byte sequence");
    EXPECT_EQ(ObjectToJSON(Font.get()), Before);
}

TEST(KelPersistence, ColoursReadInEitherCaseAndBadColoursRaise) {
    auto Fill = Make<TKelGraphicsFill>();
    // Red in the text ends up in the lowest byte, so "#ff0000" becomes 0x0000FF, while green in
    // the middle stays 0x00FF00. The name gcNull stands for the value -1.
    ObjectFromJSON(Fill.get(), u"{\"Color\":\"#ff0000\",\"ColorTo\":\"#00FF00\",\"ColorMirror\":\"gcNull\"}");
    EXPECT_EQ(Fill->Color(), 0x0000FF);
    EXPECT_EQ(Fill->ColorTo(), 0x00FF00);
    EXPECT_EQ(Fill->ColorMirror(), -1);
    // Three ways to be wrong: digits that are not hexadecimal, a colour word without the leading
    // sign, and the three-digit short form, which is not expanded.
    for (const char16_t* Bad : {u"{\"Color\":\"#GG0000\"}", u"{\"Color\":\"red\"}", u"{\"Color\":\"#FFF\"}"})
        EXPECT_THROW(ObjectFromJSON(Fill.get(), Bad), EConvertError) << Utf8(Bad);
}

TEST(KelPersistence, TypeMemberIsRequiredByLoadButNotByFromJSON) {
    auto Fill = Make<TKelGraphicsFill>();
    const std::string Short = R"({"Color":"#000080"})";
    try {
        Load(Fill.get(), Short);
        // FAIL returns from the test at once, so the lenient half below runs only after the strict
        // load has raised its error.
        FAIL() << "no error";
    } catch (const EKelReaderException& E) {
        EXPECT_EQ(E.Message(), u"\"$type\" property not found in Object descriptor.");
    }
    // The same text is accepted here because the target object already settles the class.
    // "#000080" has only blue set, which lies in the highest byte, giving 0x800000.
    ObjectFromJSON(Fill.get(), FromUtf8(Short));
    EXPECT_EQ(Fill->Color(), 0x800000);
    EXPECT_EQ(TypeKey, u"$type"); // put back
}

TEST(KelPersistence, ClassErrorsHaveTheirMessages) {
    // The first name is not known at all. The second is a real class, but not a descendant of the
    // one passed to Read, so the two messages separate a failed lookup from a failed inheritance
    // check.
    struct {
        const char* Text;
        String Message;
    } const Cases[] = {
        {R"({"$type":"TNoSuchClass"})", u"Type \"TNoSuchClass\" not found"},
        {R"({"$type":"TKelGraphicsStroke"})", u"Type \"TKelGraphicsStroke\" does not inherit from TKelGraphicsFill"},
    };
    for (const auto& C : Cases) {
        TBytesStream Stream(TBytes(C.Text, C.Text + std::strlen(C.Text)));
        auto Reader = Make<TKelReader>(Stream);
        try {
            // The result goes straight into a TOwned so that an object returned by mistake is
            // still freed when FAIL leaves the function.
            TOwned<TObject> O(Reader->Read(TKelGraphicsFill::StaticClassInfo()), &Free);
            FAIL() << C.Text;
        } catch (const EKelReaderException& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
}

TEST(KelPersistence, DamagedInputRaisesTheReadersErrors) {
    auto Fill = Make<TKelGraphicsFill>();
    // Each text has one defect, and each defect has its own exception: input that stops before the
    // closing brace, a missing comma, an unquoted name, a string where a number belongs, an array
    // where a single value belongs, and no input at all.
    EXPECT_THROW(Load(Fill.get(), R"({"$type":"TKelGraphicsFill","Kind":1)"), TKelJSONStreamReader::EEndOfInputReached);
    EXPECT_THROW(Load(Fill.get(), R"({"$type":"TKelGraphicsFill" "Kind":1})"), TKelJSONReader::EUnterminatedObject);
    EXPECT_THROW(Load(Fill.get(), R"({"$type":"TKelGraphicsFill",Kind:1})"), TKelJSONReader::ENameExpected);
    EXPECT_THROW(Load(Fill.get(), R"({"$type":"TKelGraphicsFill","Kind":"one"})"), EConvertError);
    EXPECT_THROW(Load(Fill.get(), R"({"$type":"TKelGraphicsFill","Kind":[1]})"),
                 TKelJSONReader::EInvalidStateException);
    EXPECT_THROW(Load(Fill.get(), ""), TKelJSONReader::EObjectOrArrayExpected);
    // The error tells where in the file the damage is.
    try {
        Load(Fill.get(), "{\n  \"$type\": \"TKelGraphicsFill\",\n  \"Kind\": 1\n  \"Color\": 255\n}");
        ADD_FAILURE() << "no exception";
    } catch (const TKelJSONReader::EUnterminatedObject& E) {
        EXPECT_EQ(E.Line(), 4);
        EXPECT_EQ(E.Column(), 3);
    }
}

TEST(KelPersistence, UnknownMembersAreSkippedAndExcludedPropertiesLeftOut) {
    auto Fill = Make<TKelGraphicsFill>();
    // The unknown members hold nested arrays and objects, so the reader must skip to the matching
    // end of each. Kind comes last to show that reading resumes in the right place: 2 is
    // gfkGradient.
    Load(Fill.get(), R"({"$type":"TKelGraphicsFill","Extra":{"a":[1,2,{"b":null}]},"More":[1],"Kind":2})");
    EXPECT_EQ(Fill->Kind(), gfkGradient);

    // Excluded names match without regard to case but only as whole names: "color" drops Color and
    // keeps ColorTo. The search text includes both quotes for the same reason, as a bare Color
    // would also be found in ColorTo.
    const String Text = ObjectToJSONExcluding(Fill.get(), {u"color"});
    EXPECT_EQ(Text.find(u"\"Color\""), String::npos);
    EXPECT_NE(Text.find(u"\"ColorTo\""), String::npos);
    EXPECT_TRUE(GlobalExcludeList.empty());

    // The same list applies to loading, so the document's colour is ignored and the fill keeps its
    // initial white. The list is global and is set by hand here, so it has to be cleared again or
    // later tests would lose their Color members.
    GlobalExcludeList = {u"COLOR"};
    Load(Fill.get(), R"({"$type":"TKelGraphicsFill","Color":"#0000FF"})");
    GlobalExcludeList.clear();
    EXPECT_EQ(Fill->Color(), 0xFFFFFF);
}

TEST(KelPersistence, EventsAreNamedByTheRootObjectsPublishedMethods) {
    // Root is declared before the two fills and so is destroyed after them; their events point to
    // it for as long as they exist.
    auto Root = Make<TRootForm>(nullptr);
    auto Fill = Make<TKelGraphicsFill>();
    SetMethodProp(Fill.get(), FindPropInfo(Fill.get(), u"OnChanged"), TMethod{Root.get(), u"FillChanged", true});
    EXPECT_NE(Utf8(Saved(Fill.get())).find("\"OnChanged\":null"), std::string::npos); // no root object
    // An event is saved as a method name, which means something only relative to a root object.
    // With the root set, the writer can put the name down, and the reader can find the method
    // again when Copy is loaded.
    GlobalRootObject = Root.get();
    EXPECT_NE(Utf8(Saved(Fill.get())).find("\"OnChanged\":\"FillChanged\""), std::string::npos);

    auto Copy = Make<TKelGraphicsFill>();
    Load(Copy.get(), Utf8(Saved(Fill.get())));
    // A changed colour fires OnChanged, so a count above zero proves that the loaded name was
    // bound to Root's handler.
    Copy->SetColor(0x010203);
    EXPECT_GT(Root->Changes, 0);
    Load(Copy.get(), WhiteFill); // null clears the event
    // The root is a process-wide pointer and Root is freed when this test ends, so it must not
    // stay set. Before is read after the load, which keeps calls made during the load out of the
    // comparison.
    GlobalRootObject = nullptr;
    const Integer Before = Root->Changes;
    Copy->SetColor(0x030201);
    EXPECT_EQ(Root->Changes, Before);
}

TEST(KelPersistence, FontSizesAndFloatsKeepTheirValues) {
    auto Font = Make<TKelGraphicsFont>();
    const String Text = Saved(Font.get());
    EXPECT_NE(Text.find(u"\"IsFMX\":false"), String::npos);
    // The flag changes how the size is taken: 8 with IsFMX true arrives as 6, three quarters of
    // it. Fonts are saved with the flag false, as checked just above.
    Load(Font.get(), R"({"$type":"TKelGraphicsFont","Size":8,"IsFMX":true})");
    EXPECT_EQ(Font->Size(), 6);

    // The trailing underscore keeps this variable from hiding the function Saved, which is called
    // a few lines below.
    const Char Saved_ = FormatSettings.DecimalSeparator;
    // Both saving and loading run with a decimal comma in force. JSON allows only a point, so the
    // text must read 1.5 whatever the setting, and the separator is put back before the results
    // are checked.
    FormatSettings.DecimalSeparator = u',';
    auto Stroke = Make<TKelGraphicsStroke>();
    Stroke->SetWidth(1.5f);
    const String StrokeText = Saved(Stroke.get());
    auto Copy = Make<TKelGraphicsStroke>();
    Load(Copy.get(), Utf8(StrokeText));
    FormatSettings.DecimalSeparator = Saved_;
    EXPECT_NE(StrokeText.find(u"\"Width\":1.5"), String::npos);
    EXPECT_FLOAT_EQ(Copy->Width(), 1.5f);
}

} // namespace

namespace {

TEST(KelPersistence, DrawingLayerClassesCarryTheJSONMembers) {
    TDrawingSurface S(4, 4);
    EXPECT_EQ(S.Graphics->JSON(), u"{\"$type\":\"TKelGraphics\"}");
    // The graphics object has no such member, and SetJSON passes over it with its nested value
    // without raising.
    S.Graphics->SetJSON(u"{\"Unknown\":[1,{\"a\":2}]}");
    TBytesStream Stream;
    S.Graphics->SaveToJSONStream(&Stream);
    S.Graphics->LoadFromJSONStream(&Stream);
    EXPECT_EQ(TypeKey, u"$type");
    EXPECT_EQ(GlobalIOReference, nullptr);
    // A failed load leaves the process-wide settings as they were.
    EXPECT_THROW(S.Graphics->FromJSON(u"{\"x\":"), Exception);
    // The text above breaks off right after a colon, so the load fails in the middle of a member,
    // when the type key and the reference are most likely to be left altered.
    EXPECT_EQ(TypeKey, u"$type");
    EXPECT_EQ(GlobalIOReference, nullptr);
}

} // namespace

namespace {

TEST(KelPersistence, CollectionsReadBackTheirItems) {
    auto Fill = Make<TKelGraphicsFill>();
    Fill->AddGradientItem(0x0000FF, 0.25f, 0.5f);
    Fill->AddGradientItem(0x00FF00, 0.75f, 1);
    TBytesStream Stream;
    // A collection passed as the root object is written as a bare array, without an enclosing
    // object or a "$type" of its own.
    TKelPersistence::SaveSettingsToStream(Fill->GradientItems(), &Stream);
    const std::string Text(Stream.Bytes().begin(), Stream.Bytes().end());
    EXPECT_EQ(Text.front(), '[');

    auto Copy = Make<TKelGraphicsFill>();
    Copy->AddGradientItem(0xFFFFFF, 0, 1); // replaced by the load
    Load(Copy->GradientItems(), Text);
    // ASSERT rather than EXPECT, because the next line takes item 1 and must not run with fewer
    // than two. The count of 2 also shows that the white item added beforehand is gone.
    ASSERT_EQ(Copy->GradientItems()->Count(), 2);
    const auto* Second = static_cast<TKelGraphicsFillGradientItem*>(Copy->GradientItems()->Items(1));
    EXPECT_EQ(Second->Color(), 0x00FF00);
    EXPECT_FLOAT_EQ(Second->Position(), 0.75f);
}

} // namespace

// ---- The classes carrying the JSON members, and lists and dictionaries ----

namespace {

// One class of the drawing layer that carries the JSON members: a new
// instance, and its members reached through the class itself.
struct TMemberCase {
    const char* ClassName;
    // Called twice for each case, once for the original and once for the copy, so it must build a
    // new object every time.
    std::function<TOwned<TObject>()> Make;
    std::function<String(TObject*)> ToJSON;
    std::function<void(TObject*, const String&)> FromJSON;
};

// The members are called through T, so each entry exercises the ones visible in that class. The
// cast is by reference: an object that is not a T raises std::bad_cast instead of yielding a null
// pointer.
template <class T>
TMemberCase MemberCase(const char* AClassName, std::function<TOwned<TObject>()> AMake) {
    return {AClassName, std::move(AMake), [](TObject* O) { return dynamic_cast<T&>(*O).ToJSON(); },
            [](TObject* O, const String& AText) { dynamic_cast<T&>(*O).SetJSON(AText); }};
}

// The arguments are captured by value, so the factory can be kept in a table and called repeatedly
// after the call that made it has ended.
template <class T, class... A>
std::function<TOwned<TObject>()> Maker(A... Args) {
    return [=] { return TOwned<TObject>(Create<T>(Args...), &Free); };
}

TEST(KelPersistence, EveryClassWithTheMembersSavesItsOwnClassAndReadsBackEqual) {
    TDrawingSurface S(4, 4);
    // The readers and writers below are all built on this one stream, and the enumerator on the
    // collection of Items. The factories capture these by reference, so both must be declared
    // before the table and outlive it.
    TBytesStream Stream;
    auto Items = Make<TKelGraphicsFill>();
    Items->AddGradientItem(0x0000FF, 0.5f, 1);
    const TMemberCase Cases[] = {
        MemberCase<TRarEvads>("TRarEvads", Maker<TRarEvads>()),
        MemberCase<TKelJSONStreamReader>("TKelJSONStreamReader",
                                         [&] { return TOwned<TObject>(Create<TKelJSONStreamReader>(Stream), &Free); }),
        MemberCase<TKelJSONReader>("TKelJSONReader",
                                   [&] { return TOwned<TObject>(Create<TKelJSONReader>(Stream), &Free); }),
        MemberCase<TKelJSONStreamWriter>("TKelJSONStreamWriter",
                                         [&] { return TOwned<TObject>(Create<TKelJSONStreamWriter>(Stream), &Free); }),
        MemberCase<TKelJSONWriter>("TKelJSONWriter",
                                   [&] { return TOwned<TObject>(Create<TKelJSONWriter>(Stream), &Free); }),
        MemberCase<TKelWriter>("TKelWriter", [&] { return TOwned<TObject>(Create<TKelWriter>(Stream), &Free); }),
        MemberCase<TKelReader>("TKelReader", [&] { return TOwned<TObject>(Create<TKelReader>(Stream), &Free); }),
        MemberCase<TKelReader::TKelObjectReference>(
            "TKelObjectReference", Maker<TKelReader::TKelObjectReference>(nullptr, nullptr, String(u"id"))),
        MemberCase<TKelPersistence>("TKelPersistence", Maker<TKelPersistence>()),
        MemberCase<TKelGraphicsColorObject>("TKelGraphicsColorObject", Maker<TKelGraphicsColorObject>(0x123456)),
        MemberCase<TKelOwnedCollection<TKelGraphicsFillGradientItem>::TEnumerator>(
            "TEnumerator",
            [&] {
                using TItems = TKelOwnedCollection<TKelGraphicsFillGradientItem>;
                return TOwned<TObject>(
                    new TItems::TEnumerator(static_cast<const TItems*>(Items->GradientItems())), &Free);
            }),
        MemberCase<TKelGraphicsSVGElement>("TKelGraphicsSVGElement", Maker<TKelGraphicsSVGElement>()),
        MemberCase<TGdiplusBase>("TGPSolidBrush", Maker<TGPSolidBrush>(ARGB(0xFF00FF00))),
    };
    for (const TMemberCase& Case : Cases) {
        SCOPED_TRACE(Case.ClassName);
        const auto Original = Case.Make();
        const String Text = Case.ToJSON(Original.get());
        // The whole text is compared, so these objects save nothing but their class. For the last
        // entry the members are reached through TGdiplusBase, yet the name is TGPSolidBrush: it
        // comes from the object, not from the static type.
        EXPECT_EQ(Utf8(Text), std::string("{\"$type\":\"") + Case.ClassName + "\"}");
        const auto Copy = Case.Make();
        Case.FromJSON(Copy.get(), Text);
        EXPECT_EQ(Case.ToJSON(Copy.get()), Text);
    }
    // The drawing class and its context: their own classes, read back equal.
    EXPECT_EQ(S.Graphics->ToJSON(), u"{\"$type\":\"TKelGraphics\"}");
    const String Context = S.Graphics->Context()->ToJSON();
    // The expected name is asked of the context itself, so the test does not depend on which
    // context class is in use. The next check rules out a context that merely calls itself
    // TObject, which this comparison alone would accept.
    EXPECT_EQ(Context, u"{\"$type\":\"" + S.Graphics->Context()->ClassName() + u"\"}");
    EXPECT_NE(S.Graphics->Context()->ClassName(), u"TObject");
    S.Graphics->Context()->FromJSON(Context);
    EXPECT_EQ(S.Graphics->Context()->ToJSON(), Context);
}

// An object publishing lists and dictionaries.
class TListsHolder : public TPersistent {
    RTL_CLASS(TListsHolder)
public:
    TGenericList<String> Names;
    TGenericList<Integer> Counts;
    TGenericList<Double> Weights;
    TGenericObjectList<TKelGraphicsFill> Fills;
    TGenericObjectDictionary<TKelGraphicsStroke> Strokes;
    // Unlike the generic lists, this one declares no item class, so each item's "$type" is all the
    // reader has to decide what to create.
    TObjectList Objects;
};

} // namespace

const TClassInfo& TListsHolder::StaticClassInfo() {
    // The properties have getters but no setters, so the reader cannot assign a new list and has
    // to fill the one already in the holder. The const_cast is needed because a getter receives a
    // const holder while the reader must change the list it returns.
    static const TClassInfo Info =
        TClassBuilder<TListsHolder, TPersistent>()
            .Property(u"Counts", [](const TListsHolder& H) { return const_cast<TGenericList<Integer>*>(&H.Counts); },
                      nullptr)
            .Property(u"Fills",
                      [](const TListsHolder& H) { return const_cast<TGenericObjectList<TKelGraphicsFill>*>(&H.Fills); },
                      nullptr)
            .Property(u"Names", [](const TListsHolder& H) { return const_cast<TGenericList<String>*>(&H.Names); },
                      nullptr)
            .Property(u"Objects", [](const TListsHolder& H) { return const_cast<TObjectList*>(&H.Objects); }, nullptr)
            .Property(
                u"Strokes",
                [](const TListsHolder& H) { return const_cast<TGenericObjectDictionary<TKelGraphicsStroke>*>(&H.Strokes); },
                nullptr)
            .Property(u"Weights", [](const TListsHolder& H) { return const_cast<TGenericList<Double>*>(&H.Weights); },
                      nullptr)
            .Build();
    return Info;
}

namespace {

TEST(KelPersistence, ListsAndDictionariesRoundTrip) {
    // The optional second argument is the item type's name, compared without regard to case;
    // without it, any generic list qualifies. A TObjectList does not count as generic, although it
    // is saved as an array too.
    EXPECT_TRUE(TKelPersistence::IsGenericList(&TGenericList<String>::StaticClassInfo(), u"STRING"));
    EXPECT_FALSE(TKelPersistence::IsGenericList(&TGenericList<String>::StaticClassInfo(), u"integer"));
    EXPECT_TRUE(TKelPersistence::IsGenericList(&TGenericObjectList<TKelGraphicsFill>::StaticClassInfo()));
    EXPECT_TRUE(TKelPersistence::IsGenericDictionary(&TGenericObjectDictionary<TKelGraphicsFill>::StaticClassInfo()));
    EXPECT_FALSE(TKelPersistence::IsGenericList(&TObjectList::StaticClassInfo()));

    auto Holder = Make<TListsHolder>();
    Holder->Names.Add(u"first");
    Holder->Names.Add(u"se\"cond");
    Holder->Counts.Add(3);
    Holder->Counts.Add(-4);
    Holder->Weights.Add(0.5);
    Holder->Weights.Add(2);
    // Made with Create instead of Make: a TOwned declared here would be destroyed before Holder
    // and leave the list with a pointer to a freed object.
    auto* Fill = Create<TKelGraphicsFill>();
    Fill->SetColor(0x0000FF);
    Holder->Fills.Add(Fill);
    auto* Stroke = Create<TKelGraphicsStroke>();
    Stroke->SetWidth(3);
    Holder->Strokes.Add(u"outline", Stroke);
    Holder->Strokes.Add(u"second", Create<TKelGraphicsStroke>());
    Holder->Objects.Add(Create<TKelGraphicsStroke>());

    const std::string Text = Utf8(Saved(Holder.get()));
    EXPECT_NE(Text.find(R"("Counts":[3,-4])"), std::string::npos) << Text;
    EXPECT_NE(Text.find(R"("Names":["first","se\u0022cond"])"), std::string::npos) << Text;
    EXPECT_NE(Text.find(R"("Weights":[0.5,2])"), std::string::npos) << Text;
    EXPECT_NE(Text.find(R"("Fills":[{"$type":"TKelGraphicsFill","Color":"#FF0000",)"), std::string::npos) << Text;
    // A dictionary becomes an array of objects whose member names are the keys, with the values
    // written as ordinary objects carrying their own "$type".
    EXPECT_NE(Text.find(R"("Strokes":[{"outline":{"$type":"TKelGraphicsStroke",)"), std::string::npos) << Text;
    EXPECT_NE(Text.find(R"("Objects":[{"$type":"TKelGraphicsStroke",)"), std::string::npos) << Text;

    // Read into a holder whose lists hold something else: replaced.
    auto Copy = Make<TListsHolder>();
    Copy->Names.Add(u"old");
    Copy->Fills.Add(Create<TKelGraphicsFill>());
    Copy->Strokes.Add(u"old", Create<TKelGraphicsStroke>());
    Load(Copy.get(), Text);
    EXPECT_EQ(Utf8(Saved(Copy.get())), Text);
    EXPECT_TRUE(Copy->Names == Holder->Names);
    ASSERT_EQ(Copy->Strokes.Count(), 2);
    // The order of the entries survives as well: the key added first is again at position 0.
    EXPECT_EQ(Copy->Strokes.Key(0), u"outline");
    EXPECT_FLOAT_EQ(Copy->Strokes.Find(u"outline")->Width(), 3);
    ASSERT_EQ(Copy->Fills.Count(), 1);
    EXPECT_EQ(Copy->Fills.Items(0)->Color(), 0x0000FF);
    EXPECT_EQ(Copy->Objects.Count(), 1);

    // Nulls are skipped; an item of another class is refused by name.
    Load(Copy.get(), R"({"$type":"TListsHolder","Names":[null,"x"],"Strokes":[null,{"a":null}]})");
    EXPECT_EQ(Copy->Names.Count(), 1);
    EXPECT_EQ(Copy->Strokes.Count(), 0);
    EXPECT_EQ(MessageOf<EKelReaderException>([&] {
                  Load(Copy.get(), R"({"$type":"TListsHolder","Fills":[{"$type":"TKelGraphicsStroke"}]})");
              }),
              u"Type \"TKelGraphicsStroke\" does not inherit from TKelGraphicsFill");
    // The repeated key is not resolved by letting the last one win; the second "a" is refused with
    // the list's own error.
    EXPECT_EQ(MessageOf<EListError>([&] {
                  Load(Copy.get(), R"({"$type":"TListsHolder","Strokes":[{"a":{"$type":"TKelGraphicsStroke"},)"
                                   R"("a":{"$type":"TKelGraphicsStroke"}}]})");
              }),
              u"Duplicates not allowed");
}

} // namespace

namespace {

// Random texts over the whole 16-bit range, weighted towards what a writer
// must escape: control characters, quotes, backslashes, surrogates.
String RandomText(std::mt19937& ARandom) {
    static const Char Special[] = {0,     1,    8,    9,      10,     13,     0x1F,  u'"',
                                   u'\\', u'/', 0x7F, 0xD800, 0xDBFF, 0xDC00, 0xFFFF};
    String Text;
    // Lengths run from 0 to 11, so empty names are covered. Taking remainders of the raw generator
    // output instead of using a standard distribution gives the same texts for a seed with any
    // library.
    const int Length = int(ARandom() % 12);
    for (int I = 0; I < Length; ++I) {
        // About a third of the characters come from the special table, a third from 0x20 to 0x7F,
        // and the rest from anywhere. Nothing pairs up the surrogates, so lone ones occur and must
        // survive too.
        const unsigned Kind = ARandom() % 3;
        if (Kind == 0)
            Text += Special[ARandom() % std::size(Special)];
        else if (Kind == 1)
            Text += Char(0x20 + ARandom() % 0x60);
        else
            Text += Char(ARandom() % 0x10000);
    }
    return Text;
}

Double RandomDouble(std::mt19937_64& ARandom) {
    // Edges of the format: both zeros, the smallest denormal and normal values, the largest finite
    // one, and numbers that need 17 digits. 9007199254740993 is 2^53 + 1, which a Double cannot
    // hold, so the entry really is 9007199254740992.
    static const Double Boundaries[] = {0.0,
                                        -0.0,
                                        1.0,
                                        0.1,
                                        1e300,
                                        -1e-300,
                                        5e-324,
                                        2.2250738585072014e-308,
                                        1.7976931348623157e308,
                                        9007199254740993.0,
                                        1.2345678901234568e17};
    // One draw in four takes a boundary value; the others are random bit patterns.
    if (ARandom() % 4 == 0) return Boundaries[ARandom() % std::size(Boundaries)];
    Double Value = 0;
    // Random bits cover all magnitudes evenly by exponent, but some patterns are infinities or
    // NaNs. JSON has no notation for those, so they are drawn again.
    do {
        const std::uint64_t Bits = ARandom();
        std::memcpy(&Value, &Bits, sizeof Value);
    } while (!std::isfinite(Value));
    return Value;
}

// Saved text must be strict JSON (Python's parser) and load back equal:
// list items and dictionary keys of any characters, doubles of any value.
TEST(KelPersistence, RandomTextsAndNumbersRoundTripThroughStrictJSON) {
    TTempFolder Folder;
    std::vector<std::string> Files;
    for (unsigned Seed = 1; Seed <= 40; ++Seed) {
        std::mt19937 Random(Seed);
        std::mt19937_64 Numbers(Seed);
        auto Holder = Make<TListsHolder>();
        for (int I = 0; I < 6; ++I) {
            Holder->Names.Add(RandomText(Random));
            Holder->Weights.Add(RandomDouble(Numbers));
            // The loop index is a single digit, so the last characters of the six keys differ: two
            // equal texts "ab" would become "ab0" and "ab1". Without it, two empty texts would
            // raise the duplicate error.
            const String Key = RandomText(Random) + IntToStr(I); // unique
            Holder->Strokes.Add(Key, Create<TKelGraphicsStroke>());
        }
        const std::string Text = Utf8(Saved(Holder.get()));
        auto Copy = Make<TListsHolder>();
        Load(Copy.get(), Text);
        EXPECT_TRUE(Copy->Names == Holder->Names) << "seed " << Seed;
        // The counts must agree before the loop uses the holder's count to index the copy. The
        // values are compared exactly, not within a tolerance, though 0.0 and -0.0 count as equal
        // here.
        ASSERT_EQ(Copy->Weights.Count(), Holder->Weights.Count());
        for (Integer I = 0; I < Holder->Weights.Count(); ++I)
            EXPECT_EQ(Copy->Weights.Items(I), Holder->Weights.Items(I)) << "seed " << Seed << " item " << I;
        ASSERT_EQ(Copy->Strokes.Count(), Holder->Strokes.Count());
        for (Integer I = 0; I < Holder->Strokes.Count(); ++I)
            EXPECT_EQ(Copy->Strokes.Key(I), Holder->Strokes.Key(I)) << "seed " << Seed << " key " << I;
        EXPECT_EQ(Utf8(Saved(Copy.get())), Text) << "seed " << Seed;
        Files.push_back(Utf8(Folder / (u"saved" + IntToStr(Integer(Seed)) + u".json")));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Python opens it. Binary mode keeps line ends from being translated.
        std::ofstream(Files.back(), std::ios::binary) << Text;
    }
    // Placed after the loop so that the round trips are still checked on a machine without Python.
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // Reading as ASCII makes Python fail on any byte above 0x7F, so the writer must have escaped
    // all such characters. The line break inside the script is needed because a for statement
    // cannot follow an import on the same line. One process checks all forty files.
    std::string Command =
        "python3 -c 'import json,sys\nfor f in sys.argv[1:]: json.loads(open(f, encoding=\"ascii\").read())'";
    for (const std::string& File : Files)
        Command += " '" + File + "'";
    EXPECT_EQ(std::system(Command.c_str()), 0);
}

// A number either loads and saves again, or is refused at load: a Single
// property takes no number beyond a Single's range.
TEST(KelPersistence, FloatPropertiesLoadOnlyWhatTheyCanSaveAgain) {
    // The largest Single is about 3.4028e38, so 3.4e38 passes and 3.5e38 does not. The spelling in
    // the messages differs: 1e999 exceeds even a Double and is quoted as written, while -1e40 and
    // 3.5e38 fit a Double and appear reformatted with a capital E.
    const struct {
        const char* Number;
        const char16_t* Error; // null: loads and saves
    } Cases[] = {
        {"3.4e38", nullptr},
        {"-3.4e38", nullptr},
        {"1e-50", nullptr}, // becomes 0
        {"-1e40", u"'-1E40' is not a valid floating point value"},
        {"3.5e38", u"'3.5E38' is not a valid floating point value"},
        {"1e999", u"'1e999' is not a valid floating point value"},
    };
    for (const auto& Case : Cases) {
        auto Stroke = Make<TKelGraphicsStroke>();
        const std::string Text = std::string(R"({"$type":"TKelGraphicsStroke","Width":)") + Case.Number + "}";
        if (Case.Error) {
            // A refused number never reaches the property, so there is nothing to save, and the
            // loop goes on to the next case.
            EXPECT_EQ(MessageOf<EConvertError>([&] { Load(Stroke.get(), Text); }), Case.Error) << Case.Number;
            continue;
        }
        Load(Stroke.get(), Text);
        auto Copy = Make<TKelGraphicsStroke>();
        Load(Copy.get(), Utf8(Saved(Stroke.get())));
        // Exact equality is meant: the saved text must carry enough digits to restore the same
        // Single. For 1e-50 both sides are 0.
        EXPECT_EQ(Copy->Width(), Stroke->Width()) << Case.Number;
    }
}

} // namespace

