/*
 * Exercises reflection over published properties: classes describe their properties and methods
 * through a builder, and generic code then reads and writes them by name and kind. WriteObject and
 * ReadObject form a small text streamer on top of the property accessors, and the first test sends
 * a fully changed object through it and back. The other tests cover type names, inheritance,
 * copied class records, error messages, sets and enumerations as text, and event binding. Class
 * records are built on first use and shared by all tests, so tests must not change them.
 */
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Events.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/Persistent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The ordinals run from 0 to 2, so 3 is the first value out of range, which later tests rely on.
RTL_ENUM(TSampleAlign, saLeft, saCenter, saRight)
RTL_ENUM(TSampleStyle, ssBold, ssItalic, ssUnderline)
using TSampleStyles = TSet<TSampleStyle>;
RTL_SET_INFO(TSampleStyles)

class TSampleFont : public TPersistent {
    RTL_CLASS(TSampleFont)
public:
    Integer Size() const { return FSize; }
    void SetSize(Integer Value) { FSize = Value; }
    const String& Name() const { return FName; }
    void SetName(const String& Value) { FName = Value; }

private:
    // Has to match the Default(8) in StaticClassInfo. A value equal to the declared default is not
    // written, and the reading side then keeps what its constructor set.
    Integer FSize = 8;
    // No default is declared for Name, so this initial value is written even when nobody changed
    // it.
    String FName = u"Tahoma";
};

// One published property of every kind the streams know.
class TSample : public TPersistent {
    RTL_CLASS(TSample)
public:
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value) { FWidth = Value; }
    TSampleAlign Align() const { return FAlign; }
    void SetAlign(TSampleAlign Value) { FAlign = Value; }
    TSampleStyles Styles() const { return FStyles; }
    void SetStyles(TSampleStyles Value) { FStyles = Value; }
    Double Ratio() const { return FRatio; }
    void SetRatio(Double Value) { FRatio = Value; }
    Single Scale() const { return FScale; }
    void SetScale(Single Value) { FScale = Value; }
    TDateTime Stamp() const { return FStamp; }
    void SetStamp(TDateTime Value) { FStamp = Value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    Char Separator() const { return FSeparator; }
    void SetSeparator(Char Value) { FSeparator = Value; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 Value) { FBig = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    Word Port() const { return FPort; }
    void SetPort(Word Value) { FPort = Value; }
    // Published without a setter: the sample owns its font, and streams go into the object instead
    // of replacing it.
    TSampleFont* Font() const { return FFont.get(); }
    TSample* Buddy() const { return FBuddy; }
    // Only a reference, never freed here. The streaming tests leave it null, since WriteObject has
    // no case for a writable object property.
    void SetBuddy(TSample* Value) { FBuddy = Value; }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& V) { FValue = V; }
    // Can be read and set through reflection but is declared Stored(false), so it must never show
    // up in the written text.
    Integer Secret() const { return FSecret; }
    void SetSecret(Integer Value) { FSecret = Value; }
    // Computed and without a setter, which makes it the read-only ordinal of the tests.
    Integer Area() const { return FWidth * 2; }

    // A published handler that event properties can be bound to by name.
    void SampleChanged(TObject*) { ++ChangeCount; }
    // Counts the calls, so a test can tell which object's handler an event reached.
    int ChangeCount = 0;

private:
    // The initial values of the properties with a declared default have to agree with it; see
    // Default(100) for Width. Otherwise an untouched object would write them, or a reader would
    // end up with another value than the writer had.
    Integer FWidth = 100;
    TSampleAlign FAlign = saLeft;
    TSampleStyles FStyles;
    Double FRatio = 0;
    Single FScale = 0;
    TDateTime FStamp = 0;
    String FCaption;
    bool FVisible = true;
    Char FSeparator = u',';
    Int64 FBig = 0;
    TColor FColor = 0x1FFFFFFF;
    Word FPort = 80;
    std::unique_ptr<TSampleFont> FFont = std::make_unique<TSampleFont>();
    TSample* FBuddy = nullptr;
    TNotifyEvent FOnChange;
    Variant FValue;
    Integer FSecret = 0;
};

// A descendant that publishes one property more and Width again with
// another default.
class TWideSample : public TSample {
    RTL_CLASS(TWideSample)
public:
    // Brings the inherited 100 up to the default this class declares anew, so that a fresh object
    // counts as unchanged.
    TWideSample() { SetWidth(200); }
    Integer Depth() const { return FDepth; }
    void SetDepth(Integer Value) { FDepth = Value; }

private:
    Integer FDepth = 0;
};

} // namespace

const TClassInfo& TSampleFont::StaticClassInfo() {
    // Built once, on the first call, and never moved, so the tests can compare addresses of
    // records and of the properties in them.
    static const TClassInfo Info = TClassBuilder<TSampleFont, TPersistent>()
                                       .Property(u"Size", &TSampleFont::Size, &TSampleFont::SetSize)
                                       .Default(8)
                                       .Property(u"Name", &TSampleFont::Name, &TSampleFont::SetName)
                                       .Build();
    return Info;
}

const TClassInfo& TSample::StaticClassInfo() {
    // The order of the Property calls is the order in which they are listed and written. Default
    // and Stored apply to the property declared just before them, and a null setter makes it
    // read-only. Stamp, Color and OnChange pass their type information explicitly, and the test of
    // type names expects exactly those names. Big has no default on purpose, so that its 0 is
    // written.
    static const TClassInfo Info =
        TClassBuilder<TSample, TPersistent>()
            .Property(u"Width", &TSample::Width, &TSample::SetWidth)
            .Default(100)
            .Property(u"Align", &TSample::Align, &TSample::SetAlign)
            .Default(saLeft)
            .Property(u"Styles", &TSample::Styles, &TSample::SetStyles)
            .Default(TSampleStyles{})
            .Property(u"Ratio", &TSample::Ratio, &TSample::SetRatio)
            .Property(u"Scale", &TSample::Scale, &TSample::SetScale)
            .Property(u"Stamp", TypeInfo_TDateTime(), &TSample::Stamp, &TSample::SetStamp)
            .Property(u"Caption", &TSample::Caption, &TSample::SetCaption)
            .Property(u"Visible", &TSample::Visible, &TSample::SetVisible)
            .Default(true)
            .Property(u"Separator", &TSample::Separator, &TSample::SetSeparator)
            .Default(u',')
            .Property(u"Big", &TSample::Big, &TSample::SetBig)
            .Property(u"Color", TypeInfo_TColor(), &TSample::Color, &TSample::SetColor)
            .Default(0x1FFFFFFF)
            .Property(u"Port", &TSample::Port, &TSample::SetPort)
            .Default(80)
            .Property(u"Font", &TSample::Font, nullptr)
            .Property(u"Buddy", &TSample::Buddy, &TSample::SetBuddy)
            .Property(u"OnChange", TypeInfo_TNotifyEvent(), &TSample::OnChange, &TSample::SetOnChange)
            .Property(u"Value", &TSample::Value, &TSample::SetValue)
            .Property(u"Secret", &TSample::Secret, &TSample::SetSecret)
            .Stored(false)
            .Property(u"Area", &TSample::Area, nullptr)
            .Method(u"SampleChanged", &TSample::SampleChanged)
            .Build();
    return Info;
}

const TClassInfo& TWideSample::StaticClassInfo() {
    // Width is declared again only for its new default. It takes the place of the inherited
    // record, at the front of the list, while Depth is added at the end.
    static const TClassInfo Info = TClassBuilder<TWideSample, TSample>()
                                       .Property(u"Width", &TWideSample::Width, &TWideSample::SetWidth)
                                       .Default(200)
                                       .Property(u"Depth", &TWideSample::Depth, &TWideSample::SetDepth)
                                       .Build();
    return Info;
}

namespace {

// A minimal text stream over the reflection: one "Path=Value" line per
// property that differs from its default, owned objects under dotted paths,
// events by the name of the root object's published method.
void WriteObject(const TObject* Obj, const String& Prefix, String& Text) {
    for (const TPropInfo* Prop : GetPropList(Obj)) {
        const String Path = Prefix + Prop->Name;
        // Has to come before the read-only check below, which would otherwise drop Font. The
        // object is not written itself; its properties follow under the longer prefix, as in
        // Font.Size.
        if (Prop->Kind() == tkClass && Prop->IsReadOnly()) {
            if (const TObject* Owned = GetObjectProp(Obj, *Prop)) WriteObject(Owned, Path + u".", Text);
            continue;
        }
        // Leaves out what could not be set again (Area), what is declared as not stored (Secret)
        // and what a new object has anyway.
        if (Prop->IsReadOnly() || !IsStoredProp(Obj, *Prop) || IsDefaultPropertyValue(Obj, *Prop)) continue;
        String Value;
        switch (Prop->Kind()) {
        case tkInteger:
        case tkInt64:
            // Colours go out as plain decimal numbers too: 0x00B99D7F becomes 12164479.
            Value = IntToStr(GetOrdProp(Obj, *Prop));
            break;
        case tkEnumeration:
            // Booleans are enumerations as well and come out as True or False.
            Value = GetEnumProp(Obj, *Prop);
            break;
        case tkSet:
            // The last argument asks for the square brackets around the elements.
            Value = GetSetProp(Obj, *Prop, true);
            break;
        case tkFloat:
            Value = FloatToStr(GetFloatProp(Obj, *Prop));
            break;
        case tkUString:
        case tkWChar:
            Value = GetStrProp(Obj, *Prop);
            break;
        case tkMethod:
            // Only the name is kept, not the object the handler belongs to; ReadObject looks the
            // name up in the root again.
            Value = GetMethodProp(Obj, *Prop).Name;
            break;
        case tkVariant:
            Value = VarToStr(GetVariantProp(Obj, *Prop));
            break;
        default:
            // Records the failure but does not stop, so the line is still added with an empty
            // value.
            ADD_FAILURE() << "unexpected kind of " << Utf8(Path);
        }
        // Values are not escaped. An equals sign in one does no harm, but a line feed would end
        // the line early.
        Text += Path + u"=" + Value + u"\n";
    }
}

// The reverse of WriteObject, for text in exactly its form. Each line needs its equals sign and
// its closing line feed, since the next line is taken to start one past that feed. Properties not
// mentioned keep the value they have.
void ReadObject(TObject* Root, const String& Text) {
    size_t Start = 0;
    while (Start < Text.size()) {
        const size_t End = Text.find(u'\n', Start);
        const String Line = Text.substr(Start, End - Start);
        Start = End + 1;
        // The first equals sign separates path and value, and later ones belong to the value:
        // Caption=Kläranlage = 3 gives the value Kläranlage = 3.
        const size_t Equals = Line.find(u'=');
        String Path = Line.substr(0, Equals);
        const String Value = Line.substr(Equals + 1);
        TObject* Obj = Root;
        // Walks down the dotted path one owned object at a time. For Font.Size it moves from the
        // root to the Font object and leaves Size as the name to look up there.
        for (size_t Dot; (Dot = Path.find(u'.')) != String::npos; Path.erase(0, Dot + 1))
            Obj = GetObjectProp(Obj, Path.substr(0, Dot));
        const TPropInfo& Prop = FindPropInfo(Obj, Path);
        switch (Prop.Kind()) {
        case tkInteger:
        case tkInt64:
            // Goes through Int64 for both kinds, because Big can hold -9000000000, which no 32-bit
            // integer can.
            SetOrdProp(Obj, Prop, StrToInt64(Value));
            break;
        case tkEnumeration:
            SetEnumProp(Obj, Prop, Value);
            break;
        case tkSet:
            SetSetProp(Obj, Prop, Value);
            break;
        case tkFloat:
            SetFloatProp(Obj, Prop, StrToFloat(Value));
            break;
        case tkMethod:
            // Looked up in Root and not in Obj, so an event of a nested object would also be bound
            // to a method of the root.
            SetMethodProp(Obj, Prop, FindMethod(Root, Value));
            break;
        case tkVariant:
            // The variant always comes back holding a string, whatever type it held when it was
            // written.
            SetVariantProp(Obj, Prop, Variant(Value));
            break;
        default:
            // Takes strings and single characters alike; SetStrProp refuses text of the wrong
            // length for a character.
            SetStrProp(Obj, Prop, Value);
        }
    }
}

} // namespace

TEST(Reflection, PropertiesRoundTripThroughTextAndFindClass) {
    // FindClass below looks the class up by name, so the records have to be registered first.
    RegisterClasses({&TSample::StaticClassInfo(), &TWideSample::StaticClassInfo()});
    TWideSample Source;
    Source.SetWidth(100); // differs from the descendant's default 200
    Source.SetAlign(saRight);
    Source.SetStyles({ssBold, ssUnderline});
    Source.SetRatio(0.1);
    // 1.5 is exact in binary, so no rounding digits can appear in the text.
    Source.SetScale(1.5f);
    Source.SetStamp(45000.25);
    Source.SetCaption(u"Kläranlage = 3");
    Source.SetVisible(false);
    Source.SetSeparator(u';');
    Source.SetBig(-9000000000);
    Source.SetColor(0x00B99D7F);
    Source.SetPort(65535);
    Source.Font()->SetSize(12);
    Source.Font()->SetName(u"Segoe UI");
    Source.SetValue(Variant(u"3.5 mg/L"));
    Source.SetSecret(42); // not stored
    Source.SetDepth(3);
    SetMethodProp(&Source, FindPropInfo(&Source, u"OnChange"), FindMethod(&Source, u"SampleChanged"));

    String Text;
    WriteObject(&Source, u"", Text);
    // Width stands first because its redeclaration keeps the inherited place, and Depth comes
    // last. The Font lines stand where Font was declared. Buddy, Secret and Area must be missing.
    EXPECT_EQ(Text, u"Width=100\nAlign=saRight\nStyles=[ssBold,ssUnderline]\nRatio=0.1\n"
                    u"Scale=1.5\nStamp=45000.25\nCaption=Kläranlage = 3\nVisible=False\nSeparator=;\n"
                    u"Big=-9000000000\nColor=12164479\nPort=65535\nFont.Size=12\nFont.Name=Segoe UI\n"
                    u"OnChange=SampleChanged\nValue=3.5 mg/L\nDepth=3\n");

    // Made from the class name alone, as a reader of a stream would do it. The smart pointer uses
    // Free as its deleter, so the copy also goes when an assertion ends the test early.
    std::unique_ptr<TObject, decltype(&Free)> Copy(FindClass(Source.ClassName()).CreateInstance(), &Free);
    auto* Target = dynamic_cast<TWideSample*>(Copy.get());
    ASSERT_NE(Target, nullptr);
    ReadObject(Target, Text);
    String Again;
    WriteObject(Target, u"", Again);
    // Writing the copy again and comparing the texts covers each written property at once, with no
    // list of fields to keep up to date.
    EXPECT_EQ(Again, Text);
    // The 42 was never written, so the copy still has its initial 0.
    EXPECT_EQ(Target->Secret(), 0);
    EXPECT_FLOAT_EQ(Target->Scale(), 1.5f);
    // The name was resolved against the copy, so its own counter goes up and not that of Source.
    Target->OnChange()(Target);
    EXPECT_EQ(Target->ChangeCount, 1);

    // At its defaults an object writes only what has no default: an ordinal
    // declared without one and a non-empty string.
    TSample Defaults;
    String Minimal;
    WriteObject(&Defaults, u"", Minimal);
    // Ratio, Scale and Stamp have no declared default either, but at zero they are left out, as
    // the empty Caption is.
    EXPECT_EQ(Minimal, u"Big=0\nFont.Name=Tahoma\n");
    // Takes both records out again, so that later tests do not find them registered.
    UnRegisterClass(TSample::StaticClassInfo());
    UnRegisterClass(TWideSample::StaticClassInfo());
}

TEST(Reflection, PropertyKindsAndTypeNames) {
    struct Case {
        const char16_t* Property;
        TTypeKind Kind;
        const char16_t* TypeName;
    };
    // The kind says how a value is accessed, the type name which type it is: Double, Single and
    // TDateTime share tkFloat, while Integer, TColor and Word share tkInteger. Boolean counts as
    // an enumeration, and Int64 has a kind of its own.
    const Case Cases[] = {
        {u"Width", tkInteger, u"Integer"},    {u"Align", tkEnumeration, u"TSampleAlign"},
        {u"Styles", tkSet, u"TSampleStyles"}, {u"Ratio", tkFloat, u"Double"},
        {u"Scale", tkFloat, u"Single"},       {u"Stamp", tkFloat, u"TDateTime"},
        {u"Caption", tkUString, u"string"},   {u"Visible", tkEnumeration, u"Boolean"},
        {u"Separator", tkWChar, u"Char"},     {u"Big", tkInt64, u"Int64"},
        {u"Color", tkInteger, u"TColor"},     {u"Port", tkInteger, u"Word"},
        {u"Font", tkClass, u"TSampleFont"},   {u"OnChange", tkMethod, u"TNotifyEvent"},
        {u"Value", tkVariant, u"Variant"},
    };
    TSample Sample;
    for (const Case& C : Cases) {
        const TPropInfo& Prop = FindPropInfo(&Sample, C.Property);
        EXPECT_EQ(Prop.Kind(), C.Kind) << Utf8(C.Property);
        EXPECT_EQ(Prop.PropType->Name, C.TypeName) << Utf8(C.Property);
    }
    // Compares addresses: the property type must lead to the one shared record of the class, not
    // to an equal copy.
    EXPECT_EQ(FindPropInfo(&Sample, u"Font").PropType->ClassType(), &TSampleFont::StaticClassInfo());
    // The names belong to the element type, which the set type refers to through CompType.
    EXPECT_EQ(FindPropInfo(&Sample, u"Styles").PropType->CompType->EnumNames,
              (std::vector<String>{u"ssBold", u"ssItalic", u"ssUnderline"}));
    EXPECT_TRUE(FindPropInfo(&Sample, u"Area").IsReadOnly());
    // Case does not matter, and both functions must lead to the same record.
    EXPECT_EQ(GetPropInfo(&Sample, u"width"), &FindPropInfo(&Sample, u"Width"));
}

TEST(Reflection, DescendantsListAncestorPropertiesFirstAndRedeclareInPlace) {
    TWideSample Wide;
    const auto List = GetPropList(&Wide);
    // One more and not two: Depth is new, while the redeclared Width replaces the inherited one.
    ASSERT_EQ(List.size(), GetPropList(TSample::StaticClassInfo()).size() + 1);
    EXPECT_EQ(List.front()->Name, u"Width");
    EXPECT_EQ(List.front()->Default, 200);
    EXPECT_EQ(List.back()->Name, u"Depth");
    // The constructor set 200, which is the default only in the descendant's record; measured
    // against the inherited 100 this would fail.
    EXPECT_TRUE(IsDefaultPropertyValue(&Wide, *List.front()));
    // Found by name (no regard to ASCII case), the descendant's record stands.
    EXPECT_EQ(GetPropInfo(&Wide, u"wIDTH"), List.front());
    EXPECT_EQ(GetPropInfo(&Wide, u"Depth"), List.back());
    // Only case is ignored; a trailing blank makes it another name, and an unknown name gives
    // null.
    EXPECT_EQ(GetPropInfo(&Wide, u"Depth "), nullptr);
    EXPECT_EQ(GetPropInfo(TSample::StaticClassInfo(), u"Depth"), nullptr);
}

// A class record copied after its properties were looked up, then given one
// more, lists and finds that one; the record it was copied from does not.
TEST(Reflection, ACopiedClassRecordListsThePropertiesItHolds) {
    const TClassInfo& Wide = TWideSample::StaticClassInfo();
    // Listing before the copy matters: it makes sure that anything a lookup may keep already
    // exists when the record is copied.
    const size_t Listed = GetPropList(Wide).size();
    TClassInfo Copy = Wide;
    // Starts from an existing property, so everything but the name is already filled in.
    TPropInfo Height = Copy.Properties.front();
    Height.Name = u"Height";
    Copy.Properties.push_back(std::move(Height));
    EXPECT_EQ(GetPropList(Copy).size(), Listed + 1);
    // The pointer must lead into the copy's own list. One into the list of Wide would mean the
    // copy still answers from the original.
    EXPECT_EQ(GetPropInfo(Copy, u"height"), &Copy.Properties.back());
    // Assigning over a record that was already searched must make it forget Height again.
    Copy = Wide;
    EXPECT_EQ(GetPropList(Copy).size(), Listed);
    EXPECT_EQ(GetPropInfo(Copy, u"Height"), nullptr);
    // Neither the added property nor the lookups in the copy may show in the shared record, which
    // other tests use.
    EXPECT_EQ(GetPropList(Wide).size(), Listed);
    EXPECT_EQ(GetPropInfo(Wide, u"Height"), nullptr);
}

TEST(Reflection, AccessErrorsCarryThePlatformMessages) {
    TSample Sample;
    // Turns the outcome into text, so an action that raises nothing shows up as a differing
    // message instead of passing unnoticed.
    auto MessageOf = [](auto&& Action) -> String {
        try {
            Action();
        } catch (const Exception& E) {
            return E.Message();
        }
        return u"(no error)";
    };
    struct Case {
        std::function<void()> Action;
        String Message;
    };
    // The actions run only in the loop below, all on the same Sample. The range cases sit just
    // past the limit: 65536 is one more than a Word holds, and 3 is one past saRight. Buddy
    // refuses the font because it is no TSample, and Separator refuses ab because it takes a
    // single character.
    const Case Cases[] = {
        {[&] { GetOrdProp(&Sample, u"Height"); }, u"Property Height does not exist"},
        {[&] { GetStrProp(&Sample, u"Width"); }, u"Invalid property type: Integer"},
        {[&] { SetFloatProp(&Sample, u"Caption", 1); }, u"Invalid property type: string"},
        {[&] { SetOrdProp(&Sample, u"Area", 1); }, u"Property Area is read-only"},
        {[&] { SetOrdProp(&Sample, u"Port", 65536); }, u"Range check error"},
        {[&] { SetOrdProp(&Sample, u"Align", 3); }, u"Range check error"},
        {[&] { SetEnumProp(&Sample, u"Align", u"saMiddle"); }, u"Invalid property element: saMiddle"},
        {[&] { SetSetProp(&Sample, u"Styles", u"[ssBold,ssStrike]"); },
         u"Invalid property element: ssStrike"},
        {[&] { SetObjectProp(&Sample, u"Buddy", Sample.Font()); }, u"Invalid property value"},
        {[&] { SetStrProp(&Sample, u"Separator", u"ab"); }, u"Invalid property value"},
        {[&] {
             // The method is put together by hand, marked as assigned but with a name that Sample
             // does not publish. FindMethod would have returned an unassigned one, which clears
             // the event instead of failing.
             SetMethodProp(&Sample, FindPropInfo(&Sample, u"OnChange"),
                           TMethod{&Sample, u"NoSuchHandler", true});
         },
         u"Invalid property value"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MessageOf(C.Action), C.Message);
    // The refused values must not have been stored, not even cut down to fit: 65536 in a Word
    // would have left 0.
    EXPECT_EQ(Sample.Port(), 80);
    EXPECT_EQ(Sample.Align(), saLeft);
}

TEST(Reflection, SetsAndEnumerationsAsText) {
    TSample Sample;
    // Blanks around brackets and names are skipped, and case is ignored.
    SetSetProp(&Sample, u"Styles", u" [ ssItalic , ssbold ] ");
    EXPECT_EQ(Sample.Styles(), (TSampleStyles{ssBold, ssItalic}));
    // Elements come out in the order of their ordinals, not in the order they were given.
    EXPECT_EQ(GetSetProp(&Sample, u"Styles"), u"ssBold,ssItalic");
    EXPECT_EQ(GetSetProp(&Sample, u"Styles", true), u"[ssBold,ssItalic]");
    SetSetProp(&Sample, u"Styles", u"[]");
    EXPECT_EQ(GetSetProp(&Sample, u"Styles", true), u"[]");

    const TTypeInfo& Align = TypeInfoFor<TSampleAlign>();
    EXPECT_EQ(GetEnumName(Align, saCenter), u"saCenter");
    // An ordinal out of range gives an empty name, and an unknown name below gives -1. Neither
    // raises an exception, whereas SetEnumProp does for an unknown name.
    EXPECT_EQ(GetEnumName(Align, 3), u"");
    EXPECT_EQ(GetEnumValue(Align, u"SARIGHT"), saRight);
    EXPECT_EQ(GetEnumValue(Align, u"saMiddle"), -1);
    EXPECT_EQ(GetEnumName(TypeInfoFor<bool>(), 1), u"True");
}

TEST(Reflection, EventsBindToPublishedMethodsByName) {
    // Two objects, so that the owner of the handler can be told apart from the owner of the event.
    TSample Root;
    TSample Child;
    const TPropInfo& OnChange = FindPropInfo(&Child, u"OnChange");
    EXPECT_FALSE(GetMethodProp(&Child, OnChange).Assigned);

    // Found without regard to case; the name reported below is the one that was published, not the
    // one asked for.
    SetMethodProp(&Child, OnChange, FindMethod(&Root, u"samplechanged"));
    const TMethod Bound = GetMethodProp(&Child, OnChange);
    EXPECT_TRUE(Bound.Assigned);
    EXPECT_EQ(Bound.Data, &Root);
    EXPECT_EQ(Bound.Name, u"SampleChanged");
    // Child is only the sender; the call arrives at Root, whose counter goes up.
    Child.OnChange()(&Child);
    EXPECT_EQ(Root.ChangeCount, 1);

    // A handler that is no published method is set but has no name.
    Child.SetOnChange([](TObject*) {});
    const TMethod Anonymous = GetMethodProp(&Child, OnChange);
    EXPECT_TRUE(Anonymous.Assigned);
    EXPECT_EQ(Anonymous.Name, u"");

    // An unassigned method is a valid value here and clears the event.
    SetMethodProp(&Child, OnChange, TMethod{});
    EXPECT_FALSE(Child.OnChange());
    // An unknown name gives an unassigned method and no exception, so a caller who needs the
    // handler has to check Assigned.
    EXPECT_FALSE(FindMethod(&Root, u"Missing").Assigned);
}
