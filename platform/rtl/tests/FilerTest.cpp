// Component streams: the binary format byte by byte, round trips of every
// property kind with defined data, the text form, and damaged streams.

#include "rtl/ClassBuilder.h"
#include "rtl/Collection.h"
#include "rtl/Convert.h"
#include "rtl/Filer.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Element names go into the stream as text, as the set in the byte-for-byte test shows, so
// renaming an element changes the stored format.
RTL_ENUM(TPartKind, pkPlain, pkFancy, pkOdd)
RTL_ENUM(TPartOption, poRound, poShiny, poLarge)
using TPartOptions = TSet<TPartOption>;
RTL_SET_INFO(TPartOptions)

class TPartPen : public TPersistent {
    RTL_CLASS(TPartPen)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value) { FWidth = Value; }

private:
    TColor FColor = 0;
    // Must equal the default declared for Width in the class info. A value equal to the declared
    // default is normally left out of the stream, so a new pen has to start with it.
    Integer FWidth = 1;
};

class TPartItem : public TCollectionItem {
    RTL_CLASS(TPartItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    Integer Size() const { return FSize; }
    void SetSize(Integer Value) { FSize = Value; }

private:
    String FTitle;
    Integer FSize = 0;
};

// A component with one property of every kind, and defined data: a list of
// numbers ("Marks") and a block of bytes ("Blob").
class TPart : public TComponent {
    RTL_CLASS(TPart)
public:
    // The collection is given the item class so that it can create items itself, both for Add and
    // when a stream is read.
    explicit TPart(TComponent* AOwner)
        : TComponent(AOwner), FPen(std::make_unique<TPartPen>()), FLines(std::make_unique<TStringList>()),
          FItems(std::make_unique<TCollection>(TPartItem::StaticClassInfo())) {}

    Integer Count() const { return FCount; }
    void SetCount(Integer Value) { FCount = Value; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 Value) { FBig = Value; }
    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }
    TPartKind Kind() const { return FKind; }
    void SetKind(TPartKind Value) { FKind = Value; }
    TPartOptions Options() const { return FOptions; }
    void SetOptions(TPartOptions Value) { FOptions = Value; }
    Double Ratio() const { return FRatio; }
    void SetRatio(Double Value) { FRatio = Value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // The part keeps ownership of the pen. There is no setter, so reading a stream fills this
    // existing object instead of replacing it, and the same goes for the lines and items.
    TPartPen* Pen() const { return FPen.get(); }
    TStrings* Lines() const { return FLines.get(); }
    TCollection* Items() const { return FItems.get(); }
    TPart* Buddy() const { return FBuddy; }
    // A plain reference to another component, not owned; two parts may point at each other.
    void SetBuddy(TPart* Value) { FBuddy = Value; }
    TNotifyEvent OnChange;

    std::vector<Integer> Marks;
    TBytes Blob;
    // Lists children without owning them: the component owner frees them. Whoever frees a child
    // earlier must also take it out of this list.
    std::vector<TPart*> Children;

    // Tells the writer which components to nest inside this one. Owning a component is not enough
    // to have it written; it must be reported here.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) const override {
        for (TPart* Child : Children)
            Proc(Child);
    }
    // How a component read from a stream joins its parent's child list; a parent that is not a
    // TPart is ignored.
    void SetParentComponent(TComponent* Value) override {
        if (auto* Parent = dynamic_cast<TPart*>(Value)) Parent->Children.push_back(this);
    }
    // Does nothing when called. It exists so that an event can refer to a published method by
    // name.
    void PartChanged(TObject*) {}
    // Counts the calls of Loaded, so that tests can tell one call from none or from several.
    Integer LoadedCount = 0;

protected:
    void Loaded() override {
        TComponent::Loaded();
        ++LoadedCount;
    }
    // One declaration serves both directions: the first function reads, the second writes, and the
    // last argument says whether there is anything to write. Empty data therefore leaves no entry
    // in the stream.
    void DefineProperties(TFiler* Filer) override {
        Filer->DefineProperty(
            u"Marks",
            [this](TReader* Reader) {
                // Reading replaces the marks already present rather than adding to them.
                Marks.clear();
                Reader->ReadListBegin();
                // The list carries no count; its end is found by the end mark that WriteListEnd
                // leaves. Begin and end calls must therefore pair up on both sides.
                while (!Reader->EndOfList())
                    Marks.push_back(Reader->ReadInteger());
                Reader->ReadListEnd();
            },
            [this](TWriter* Writer) {
                Writer->WriteListBegin();
                for (Integer Mark : Marks)
                    Writer->WriteInteger(Mark);
                Writer->WriteListEnd();
            },
            !Marks.empty());
        Filer->DefineBinaryProperty(
            u"Blob",
            [this](TStream* Stream) {
                // The stream handed in holds just this block, so its size is the length of the
                // data.
                Blob.assign(size_t(Stream->Size()), 0);
                // With no bytes there is nothing to read, and an empty vector may return a null
                // data pointer.
                if (!Blob.empty()) Stream->ReadBuffer(Blob.data(), Int64(Blob.size()));
            },
            [this](TStream* Stream) {
                if (!Blob.empty()) Stream->WriteBuffer(Blob.data(), Int64(Blob.size()));
            },
            !Blob.empty());
    }

private:
    Integer FCount = 0;
    Int64 FBig = 0;
    bool FActive = false;
    TPartKind FKind = pkPlain;
    TPartOptions FOptions;
    Double FRatio = 0;
    String FCaption;
    TColor FColor = 0;
    std::unique_ptr<TPartPen> FPen;
    std::unique_ptr<TStringList> FLines;
    std::unique_ptr<TCollection> FItems;
    TPart* FBuddy = nullptr;
};

// A component with a part of its own: the knob, made with the dial and
// published as a property; the dial also lists it as a child.
class TDial : public TComponent {
    RTL_CLASS(TDial)
public:
    // The dial is passed as the knob's owner, which makes the component tree responsible for
    // freeing it; the raw pointer below is enough.
    explicit TDial(TComponent* AOwner) : TComponent(AOwner), FKnob(Create<TPart>(this)) {
        FKnob->SetName(u"Knob");
        // Marks the knob as part of the dial, so it is stored through the Knob property as
        // "Knob.Count" and the like, not as a nested object.
        FKnob->SetSubComponent(true);
    }
    TPart* Knob() const { return FKnob; }
    // Reports the knob as a child although it is also a property. The writer must then recognise
    // it as a subcomponent and store it once.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) const override { Proc(FKnob); }

private:
    TPart* FKnob;
};

// A part whose constructor sets values other than the defaults its class
// declares, as some controls do (an edit is a tab stop, a look its owner
// sets up).
class TPresetPart : public TPart {
    RTL_CLASS(TPresetPart)
public:
    // The base constructor has to run first, since it creates the pen whose width is changed here.
    explicit TPresetPart(TComponent* AOwner) : TPart(AOwner) {
        SetCount(7);
        SetKind(pkOdd);
        SetCaption(u"untitled");
        Pen()->SetWidth(5);
    }
};

} // namespace

// Defined outside the unnamed namespace, which C++ allows for a member of a class declared in it.
// The local static is built once, on the first call.
const TClassInfo& TDial::StaticClassInfo() {
    // No setter: the knob is made by the dial's constructor and is filled in place when read.
    static const TClassInfo Info = TClassBuilder<TDial, TComponent>().Property(u"Knob", &TDial::Knob, nullptr).Build();
    return Info;
}

const TClassInfo& TPresetPart::StaticClassInfo() {
    // Adds no properties, so the defaults declared for TPart still apply: Count 0, Kind pkPlain.
    // The constructor's 7 and pkOdd differ from them, and that gap is what the preset test is
    // about.
    static const TClassInfo Info = TClassBuilder<TPresetPart, TPart>().Build();
    return Info;
}

const TClassInfo& TPartPen::StaticClassInfo() {
    // Default applies to the property named just before it.
    static const TClassInfo Info = TClassBuilder<TPartPen, TPersistent>()
                                       .Property(u"Color", TypeInfo_TColor(), &TPartPen::Color, &TPartPen::SetColor)
                                       .Default(0)
                                       .Property(u"Width", &TPartPen::Width, &TPartPen::SetWidth)
                                       .Default(1)
                                       .Build();
    return Info;
}

const TClassInfo& TPartItem::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TPartItem, TCollectionItem>()
                                       .Property(u"Title", &TPartItem::Title, &TPartItem::SetTitle)
                                       .Property(u"Size", &TPartItem::Size, &TPartItem::SetSize)
                                       .Default(0)
                                       .Build();
    return Info;
}

const TClassInfo& TPart::StaticClassInfo() {
    // Properties are written in the order declared here, so reordering them changes the bytes that
    // the tests expect. Big and Ratio have no default and are written even when zero, while an
    // empty Caption is normally left out. Name appears in the object's header and not among its
    // properties.
    static const TClassInfo Info =
        TClassBuilder<TPart, TComponent>()
            .Property(u"Name", &TPart::Name, &TPart::SetName)
            .Property(u"Count", &TPart::Count, &TPart::SetCount)
            .Default(0)
            .Property(u"Big", &TPart::Big, &TPart::SetBig)
            .Property(u"Active", &TPart::Active, &TPart::SetActive)
            .Default(false)
            .Property(u"Kind", &TPart::Kind, &TPart::SetKind)
            .Default(pkPlain)
            .Property(u"Options", &TPart::Options, &TPart::SetOptions)
            .Default(TPartOptions{})
            .Property(u"Ratio", &TPart::Ratio, &TPart::SetRatio)
            .Property(u"Caption", &TPart::Caption, &TPart::SetCaption)
            .Property(u"Color", TypeInfo_TColor(), &TPart::Color, &TPart::SetColor)
            .Default(0)
            .Property(u"Pen", &TPart::Pen, nullptr)
            .Property(u"Lines", &TPart::Lines, nullptr)
            .Property(u"Items", &TPart::Items, nullptr)
            .Property(u"Buddy", &TPart::Buddy, &TPart::SetBuddy)
            .Property(u"OnChange", &TPart::OnChange, [](TPart& P, TNotifyEvent E) { P.OnChange = std::move(E); })
            .Method(u"PartChanged", &TPart::PartChanged)
            .Build();
    return Info;
}

namespace {

class FilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Needed before a stream with nested parts can be read: the reader finds the class of each
        // child by the name in the stream.
        RegisterClass<TPart>();
        // SetUp runs before every test, but the colour names are to be registered once per
        // process.
        static bool Registered = false;
        if (!Registered) {
            // Registers the two directions for colours, name to value and value to name. Returning
            // false means this pair does not know the value or name.
            RegisterIntegerConsts(
                TypeInfo_TColor(),
                [](const String& Ident, Integer& Value) {
                    if (Ident != u"clTeal") return false;
                    Value = 0x808000;
                    return true;
                },
                [](Integer Value, String& Ident) {
                    if (Value != 0x808000) return false;
                    Ident = u"clTeal";
                    return true;
                });
            Registered = true;
        }
    }

    // A tree with every property kind set away from its default.
    TPart* MakeTree(TComponent* Owner) {
        // The given owner frees the whole tree, since the child below belongs to the root in turn.
        auto* Root = Create<TPart>(Owner);
        Root->SetName(u"Root");
        // Too large for one byte, so a wider integer form than in the small component is used.
        Root->SetCount(300);
        // The cast comes before the shift because a 32-bit integer cannot be shifted by 40 places.
        Root->SetBig(Int64(1) << 40);
        Root->SetActive(true);
        Root->SetKind(pkFancy);
        Root->SetOptions({poRound, poLarge});
        Root->SetRatio(2.5);
        // Umlauts and quotes force the text form to use character codes and doubled quotes.
        Root->SetCaption(u"Grüße 'quoted'");
        Root->SetColor(0x808000);
        Root->Pen()->SetWidth(3);
        Root->Lines()->Add(u"one");
        Root->Lines()->Add(u"two");
        auto* Item = static_cast<TPartItem*>(Root->Items()->Add());
        Item->SetTitle(u"first");
        Item->SetSize(-70000);
        // A second item left at its defaults checks that an item with little to store is still
        // counted.
        Root->Items()->Add();
        // The handler is bound through the published method and not made from a lambda, because a
        // stream refers to a handler by its method's name.
        Root->OnChange = std::any_cast<TNotifyEvent>(
            TPart::StaticClassInfo().MethodAddress(u"PartChanged")->Bind(Root, *TPart::StaticClassInfo().MethodAddress(u"PartChanged")));
        // The three values need one, two and four bytes as signed integers.
        Root->Marks = {1, 200, 70000};
        // Contains a zero byte, which would cut the block short if it were treated as a terminated
        // string.
        Root->Blob = {0xDE, 0xAD, 0x00, 0x01};
        auto* Child = Create<TPart>(Root);
        Child->SetName(u"Child");
        // 300 characters exceed what a one-byte length can express.
        Child->SetCaption(std::u16string(300, u'x'));
        Child->SetBuddy(Root);
        // Being owned by the root does not list the child; without this line it would not be
        // written.
        Root->Children.push_back(Child);
        // Root points forward to a component that comes later in the stream, while the child's
        // buddy points back. Reading has to handle both.
        Root->SetBuddy(Child);
        return Root;
    }
    // Reads from the start and leaves the position at 0 again, so callers can read the stream
    // straight afterwards.
    static TBytes Bytes(TMemoryStream& Stream) {
        TBytes Result(size_t(Stream.Size()));
        Stream.SetPosition(0);
        if (!Result.empty()) Stream.ReadBuffer(Result.data(), Int64(Result.size()));
        Stream.SetPosition(0);
        return Result;
    }
};

TEST_F(FilerTest, SmallComponentIsWrittenByteForByte) {
    // The part has no owner, so the smart pointer releases it, with Free instead of delete.
    auto Part = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
    Part->SetCount(-2);
    Part->SetActive(true);
    Part->SetOptions({poShiny});
    TMemoryStream Stream;
    WriteComponent(Stream, Part.get());
    // Each name is preceded by its length, and -2 is the single byte FE. Kind, Color and the pen
    // are missing because they hold their defaults, and so are the empty caption, the empty lines
    // and the unset buddy.
    const TBytes Want = {'T', 'P', 'F', '0', 5, 'T', 'P', 'a', 'r', 't', 0,                  // class, empty name
                         5, 'C', 'o', 'u', 'n', 't', vaInt8, 0xFE,                            // Count = -2
                         3, 'B', 'i', 'g', vaInt8, 0,                                          // Big has no default
                         6, 'A', 'c', 't', 'i', 'v', 'e', vaTrue,                              // Active = True
                         7, 'O', 'p', 't', 'i', 'o', 'n', 's', vaSet, 7, 'p', 'o', 'S', 'h', 'i', 'n', 'y', 0,
                         5, 'R', 'a', 't', 'i', 'o', vaExtended, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // floats always
                         5, 'I', 't', 'e', 'm', 's', vaCollection, 0,                         // collections always
                         0, 0};                                                               // end of properties, of children
    EXPECT_EQ(Bytes(Stream), Want);
}

TEST_F(FilerTest, EveryPropertyKindAndDefinedDataRoundTrip) {
    // Declared first and so destroyed last; it frees the source tree at the end of the test.
    TComponent Owner(nullptr);
    TPart* Source = MakeTree(&Owner);
    TMemoryStream Stream;
    WriteComponent(Stream, Source);
    Stream.SetPosition(0);

    auto Copy = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
    // The root is filled in place, so the caller creates it; the reader creates just the nested
    // components.
    ReadComponent(Stream, Copy.get());
    EXPECT_EQ(Copy->Name(), u"Root");
    EXPECT_EQ(Copy->Count(), 300);
    EXPECT_EQ(Copy->Big(), Int64(1) << 40);
    EXPECT_TRUE(Copy->Active());
    EXPECT_EQ(Copy->Kind(), pkFancy);
    EXPECT_EQ(Copy->Options(), (TPartOptions{poRound, poLarge}));
    EXPECT_EQ(Copy->Ratio(), 2.5);
    EXPECT_EQ(Copy->Caption(), u"Grüße 'quoted'");
    EXPECT_EQ(Copy->Color(), 0x808000);
    EXPECT_EQ(Copy->Pen()->Width(), 3);
    EXPECT_EQ(Copy->Lines()->Text(), u"one\r\ntwo\r\n");
    // Stops the test here if the count is wrong, because the next lines access the first item.
    ASSERT_EQ(Copy->Items()->Count(), 2);
    EXPECT_EQ(static_cast<TPartItem*>(Copy->Items()->Items(0))->Title(), u"first");
    EXPECT_EQ(static_cast<TPartItem*>(Copy->Items()->Items(0))->Size(), -70000);
    EXPECT_EQ(GetMethodProp(Copy.get(), FindPropInfo(Copy.get(), u"OnChange")).Name, u"PartChanged");
    EXPECT_EQ(Copy->Marks, (std::vector<Integer>{1, 200, 70000}));
    EXPECT_EQ(Copy->Blob, (TBytes{0xDE, 0xAD, 0x00, 0x01}));
    ASSERT_EQ(Copy->Children.size(), 1u);
    TPart* Child = Copy->Children[0];
    // Components created while reading belong to the root being read and are freed with it.
    EXPECT_EQ(Child->Owner(), Copy.get());
    EXPECT_EQ(Child->Caption(), std::u16string(300, u'x'));
    EXPECT_EQ(Copy->Buddy(), Child); // a forward reference, resolved at the end
    EXPECT_EQ(Child->Buddy(), Copy.get());
    EXPECT_EQ(Copy->LoadedCount, 1);
    EXPECT_EQ(Child->LoadedCount, 1);
    // The loading state must have ended by the time ReadComponent returns.
    EXPECT_FALSE(Copy->ComponentState().Contains(csLoading));

    // The text form says the same and converts back to the same bytes.
    Stream.SetPosition(0);
    String Text = ObjectBinaryToText(Stream);
    // Characters outside ASCII are written as decimal codes between quoted runs, 252 for ü and 223
    // for ß, and a quote inside the text is doubled.
    EXPECT_NE(Text.find(u"  Caption = 'Gr'#252#223'e ''quoted'''\r\n"), String::npos) << Utf8(Text);
    // The registered colour name is used in place of the number.
    EXPECT_NE(Text.find(u"  Color = clTeal\r\n"), String::npos);
    EXPECT_NE(Text.find(u"  Lines.Strings = (\r\n    'one'\r\n    'two')\r\n"), String::npos);
    EXPECT_NE(Text.find(u"  object Child: TPart\r\n"), String::npos);
    TMemoryStream Again;
    ObjectTextToBinary(Text, Again, u"part.layout");
    // The binary form made from the text must match the original byte for byte, not merely load
    // the same.
    EXPECT_EQ(Bytes(Again), Bytes(Stream));
}

TEST_F(FilerTest, AValueSetBackToItsDeclaredDefaultSurvivesWhereTheConstructorSetsAnother) {
    // The reader must be able to create this class by name for the nested child.
    RegisterClass<TPresetPart>();
    TComponent Owner(nullptr);
    // The preset part is a child so that the reader constructs it itself. Its constructor then
    // sets 7, pkOdd and the rest before any stored value is applied.
    auto* Root = Create<TPart>(&Owner);
    Root->SetName(u"Root");
    auto* Child = Create<TPresetPart>(Root);
    Child->SetName(u"Child");
    Root->Children.push_back(Child);
    // 0 is the declared default, which would normally be left out of the stream. The copy's
    // constructor would then leave 7 in place, so the writer has to store the 0 here; the other
    // three values follow the same reasoning.
    Child->SetCount(0);
    Child->SetKind(pkPlain);
    Child->SetCaption(u"");
    Child->Pen()->SetWidth(1);
    TMemoryStream Stream;
    WriteComponent(Stream, Root);
    Stream.SetPosition(0);
    auto Copy = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
    ReadComponent(Stream, Copy.get());
    ASSERT_EQ(Copy->Children.size(), 1u);
    // The child must come back as its own class, not as the base.
    auto* Read = dynamic_cast<TPresetPart*>(Copy->Children[0]);
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->Count(), 0);
    EXPECT_EQ(Read->Kind(), pkPlain);
    EXPECT_EQ(Read->Caption(), u"");
    EXPECT_EQ(Read->Pen()->Width(), 1);

    // Values other than the declared defaults are written as before, also
    // those the constructor gives.
    Free(Child);
    // Free released the child but left its pointer in the list. Clearing it comes before the next
    // write, which would otherwise visit a freed object.
    Root->Children.clear();
    Child = Create<TPresetPart>(Root);
    Child->SetName(u"Child");
    Root->Children.push_back(Child);
    TMemoryStream Plain;
    WriteComponent(Plain, Root);
    Plain.SetPosition(0);
    const String Text = ObjectBinaryToText(Plain);
    // The untouched preset values differ from the declared defaults and so appear in the text.
    for (const char16_t* Name : {u"Count = 7", u"Kind = pkOdd", u"Caption = 'untitled'", u"Pen.Width = 5"})
        EXPECT_NE(Text.find(Name), String::npos) << Utf8(Name) << " in " << Utf8(Text);
}

TEST_F(FilerTest, ASubComponentIsStoredAsItsOwnersProperty) {
    TComponent Owner(nullptr);
    auto* Source = Create<TDial>(&Owner);
    Source->Knob()->SetCount(7);
    Source->Knob()->Pen()->SetWidth(4);
    Source->Knob()->Lines()->Add(u"inside");
    TMemoryStream Stream;
    WriteComponent(Stream, Source);
    Stream.SetPosition(0);
    const String Text = ObjectBinaryToText(Stream);
    // No nested "object Knob" appears although the dial lists the knob as a child. Big, Ratio and
    // Items are present without having been set, since they are written whatever they hold.
    EXPECT_EQ(Text, u"object TDial\r\n"
                    u"  Knob.Count = 7\r\n"
                    u"  Knob.Big = 0\r\n"
                    u"  Knob.Ratio = 0.0\r\n"
                    u"  Knob.Pen.Width = 4\r\n"
                    u"  Knob.Lines.Strings = (\r\n"
                    u"    'inside')\r\n"
                    u"  Knob.Items = <>\r\n"
                    u"end\r\n");

    // A fresh dial reads it into its own knob, which loads with it.
    auto* Copy = Create<TDial>(&Owner);
    Stream.SetPosition(0);
    ReadComponent(Stream, Copy);
    // Still one component: the values went into the knob made by the constructor, and no second
    // one was created.
    EXPECT_EQ(Copy->ComponentCount(), 1);
    EXPECT_EQ(Copy->Knob()->Count(), 7);
    EXPECT_EQ(Copy->Knob()->Pen()->Width(), 4);
    EXPECT_EQ(Copy->Knob()->Lines()->Text(), u"inside\r\n");
    // The knob gets its own Loaded call, although it has no object entry in the stream.
    EXPECT_EQ(Copy->Knob()->LoadedCount, 1);
    EXPECT_FALSE(Copy->Knob()->ComponentState().Contains(csLoading));
}

TEST_F(FilerTest, StringsTakeTheShortestTag) {
    struct TCase {
        String Value;
        Byte Tag;
    };
    // The tag depends on content and length: 256 is one more than a one-byte length can hold, and
    // other text takes UTF-8 when that is shorter than UTF-16.
    const TCase Cases[] = {
        {u"abc", vaString},
        {String(256, u'a'), vaLString},
        {u"aé", vaUTF8String},         // 3 UTF-8 bytes < 4
        {u"\u4e2d\u6587", vaWString}, // 6 UTF-8 bytes >= 4
    };
    for (const TCase& Case : Cases) {
        TMemoryStream Stream;
        TWriter Writer(&Stream);
        Writer.WriteString(Case.Value);
        // Bytes also rewinds the stream, which the reader below depends on to start at the tag.
        EXPECT_EQ(Bytes(Stream).at(0), Case.Tag);
        TReader Reader(&Stream);
        EXPECT_EQ(Reader.ReadString(), Case.Value);
    }
}

TEST_F(FilerTest, DamagedStreamsNameThePlaceAndChangeNothing) {
    TComponent Owner(nullptr);
    TMemoryStream Good;
    WriteComponent(Good, MakeTree(&Owner));
    TBytes Whole = Bytes(Good);
    struct TCase {
        const char* Name;
        TBytes Data;
        // Null means the message is not compared; the exception type and the untouched target are
        // still checked.
        const char16_t* Message;
    };
    TBytes Truncated(Whole.begin(), Whole.begin() + Integer(Whole.size() / 2));
    TBytes BadTag = Whole;
    // 21 is the sum of the 4-byte signature, 6 bytes for "TPart", 5 for "Root" and 6 for "Count",
    // each name with its length byte. Changing the class, the root's name or the first property
    // moves this offset.
    BadTag[21] = 0x77; // the tag of the first value (after the header and "Count")
    const TCase Cases[] = {
        {"no signature", {'T', 'P', 'F', '1'}, u"Offset 0: Invalid stream format"},
        {"truncated", Truncated, nullptr},
        {"unknown tag", BadTag, u"Offset 21: Invalid stream format"},
    };
    for (const TCase& Case : Cases) {
        TMemoryStream Stream;
        Stream.WriteBuffer(Case.Data.data(), Int64(Case.Data.size()));
        Stream.SetPosition(0);
        auto Target = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
        try {
            ReadComponent(Stream, Target.get());
            // Reached only when the damaged stream loads without an exception.
            ADD_FAILURE() << Case.Name;
        } catch (const EReadError& E) {
            if (Case.Message) {
                EXPECT_EQ(E.Message(), Case.Message) << Case.Name;
            }
        }
        // In the truncated stream Count lies well before the cut, yet it is not applied: the
        // stream has to be checked to its end before the first property is set.
        EXPECT_EQ(Target->Count(), 0) << Case.Name; // nothing was set
        EXPECT_TRUE(Target->Name().empty()) << Case.Name;
    }
}

// A reader bounded to some list values in all counts the lines of string
// lists and the values of defined lists together, and refuses a stream
// with more before anything is set.
TEST_F(FilerTest, AStreamWithMoreListValuesThanTheReaderTakesIsRefusedWhole) {
    auto Source = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
    // Count comes before the lists in the stream, so a refusal that arrives too late would show up
    // as 7 in the target.
    Source->SetCount(7);
    for (const char16_t* Line : {u"a", u"b", u"c"})
        Source->Lines()->Add(Line);
    Source->Marks = {1, 2};
    TMemoryStream Good;
    WriteComponent(Good, Source.get());
    // Three lines and two marks make 5 values: a bound of 5 is just enough and 4 is one too few. 0
    // permits none, and -1 sets no limit.
    for (const auto& [Bound, Loads] : {std::pair<Int64, bool>{5, true}, {4, false}, {0, false}, {-1, true}}) {
        Good.SetPosition(0);
        auto Target = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
        TReader Reader(&Good);
        // Must be set before reading starts.
        Reader.MaxListValues = Bound;
        try {
            Reader.ReadRootComponent(Target.get());
            EXPECT_TRUE(Loads) << Bound;
            EXPECT_EQ(Target->Lines()->Count(), 3) << Bound;
            EXPECT_EQ(Target->Marks, (std::vector<Integer>{1, 2})) << Bound;
        } catch (const EReadError& E) {
            EXPECT_FALSE(Loads) << Bound;
            // The position depends on where the limit is hit, so the test compares the text around
            // the number and leaves the number out.
            EXPECT_EQ(E.Message().substr(0, 7), u"Offset ") << Bound;
            EXPECT_EQ(E.Message().substr(E.Message().find(u':')), u": Invalid stream format") << Bound;
            EXPECT_EQ(Target->Count(), 0) << Bound; // nothing was set
            EXPECT_EQ(Target->Lines()->Count(), 0) << Bound;
        }
    }
}

TEST_F(FilerTest, TextErrorsNameTheFileAndLine) {
    struct TCase {
        const char16_t* Text;
        const char16_t* Message;
    };
    const TCase Cases[] = {
        {u"object Root: TPart\r\n  Count = ,\r\nend\r\n", u"parts.layout(2): Property value expected"},
        {u"object Root: TPart\r\n  Caption = 'open\r\nend\r\n", u"parts.layout(2): Unterminated string"},
        {u"object Root: TPart\r\n  Count = 1\r\n", u"parts.layout(3): 'end' expected"},
        {u"thing Root: TPart\r\nend\r\n", u"parts.layout(1): 'object' expected"},
        {u"object Root: TPart\r\n  Caption = #65536\r\nend\r\n", u"parts.layout(2): Invalid character code"},
        // Digits beyond any code stop at the first one too many, without overflowing.
        {u"object Root: TPart\r\n  Caption = #33333333333333333333\r\nend\r\n",
         u"parts.layout(2): Invalid character code"},
        {u"object Root: TPart\r\n  Caption = #$FFFFFFFFFFFF\r\nend\r\n", u"parts.layout(2): Invalid character code"},
    };
    for (const TCase& Case : Cases) {
        TMemoryStream Stream;
        try {
            ObjectTextToBinary(Case.Text, Stream, u"parts.layout");
            ADD_FAILURE() << Utf8(Case.Text);
        } catch (const EParserError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
}

TEST_F(FilerTest, UnknownPropertiesClassesAndReferencesAreErrors) {
    struct TCase {
        const char16_t* Text;
        const char16_t* Message;
    };
    // Offsets refer to the binary form. The signature, "TPart" and "Root" take 4 + 6 + 5 = 15
    // bytes, so the first property starts at 15. In the nested case a zero at 15 ends the root's
    // empty property list and the child starts at 16.
    const TCase Cases[] = {
        {u"object Root: TPart\r\n  Colour = 1\r\nend\r\n", u"Offset 15: Property Colour does not exist"},
        {u"object Root: TPart\r\n  object X: TNoSuchThing\r\n  end\r\nend\r\n", u"Offset 16: Class TNoSuchThing not found"},
        {u"object Root: TPart\r\n  Buddy = Nobody\r\nend\r\n", u"Offset 15: Component Nobody not found"},
        {u"object Root: TPart\r\n  OnChange = Missing\r\nend\r\n", u"Offset 15: Method Missing not found"},
        {u"object Root: TPart\r\n  Kind = pkNone\r\nend\r\n",
         u"Offset 15: Error reading Root.Kind: Invalid property element: pkNone"},
    };
    for (const TCase& Case : Cases) {
        TMemoryStream Stream;
        // Stands outside the try block because conversion checks syntax and not meaning; unknown
        // classes and properties come to light when the result is read.
        ObjectTextToBinary(Case.Text, Stream, u"parts.layout");
        Stream.SetPosition(0);
        auto Target = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
        try {
            ReadComponent(Stream, Target.get());
            ADD_FAILURE() << Utf8(Case.Text);
        } catch (const EReadError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
}

TEST_F(FilerTest, AReferenceLookupResolvesNamesTheRootDoesNotOwn) {
    // A separate owner, so the reader cannot find this component among those the root owns.
    TComponent Elsewhere(nullptr);
    auto* Known = Create<TPart>(&Elsewhere);
    Known->SetName(u"Known");
    for (const char16_t* Name : {u"Known", u"Nobody"}) {
        TMemoryStream Stream;
        ObjectTextToBinary(u"object Root: TPart\r\n  Buddy = " + String(Name) + u"\r\nend\r\n", Stream);
        Stream.SetPosition(0);
        auto Target = std::unique_ptr<TPart, void (*)(TObject*)>(Create<TPart>(nullptr), Free);
        // A buddy set beforehand shows that an unresolved name actually clears the reference,
        // which a null starting value could not prove.
        Target->SetBuddy(Target.get());
        TReader Reader(&Stream);
        // With this lookup in place a name it cannot find gives a null reference. In the previous
        // test, where no lookup is set, the same name is an error.
        Reader.FindReference = [&](const String& Wanted) -> TComponent* { return Elsewhere.FindComponent(Wanted); };
        Reader.ReadRootComponent(Target.get());
        // Wrapping the literal in String compares the characters; comparing two character pointers
        // would compare addresses.
        EXPECT_EQ(Target->Buddy(), Name == String(u"Known") ? Known : nullptr) << Utf8(Name);
    }
}

} // namespace
