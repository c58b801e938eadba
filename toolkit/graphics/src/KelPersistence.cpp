// JSON persistence: the writer and reader of saved objects, and the save and
// load façade with its class tests.

#include "kel/KelPersistence.h"

#include "graphics/Colors.h"
#include "graphics/GdiPlusTypes.h"
#include "graphics/Graphic.h"
#include "graphics/Picture.h"
#include "kel/KelGraphicsFill.h"
#include "kel/KelGraphicsFont.h"
#include "kel/KelGraphicsStroke.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/FormatSettings.h"
#include "rtl/Generics.h"
#include "rtl/List.h"
#include "rtl/MathUtils.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>

// Turns the published properties of live objects into JSON and fills objects from it again. The
// save and load routines build a writer or reader over a stream, hand it the globals below and let
// it recurse: one method picks the JSON form by class, one walks the properties, one handles a
// single value. The reader's branches mirror the writer's, so a change to one side needs the same
// change on the other. The globals are shared by the whole process, and the JSON forwarders near
// the end put the settings back afterwards. References read as ids are set only when
// SolveReferences runs after the read.
String TypeKey = u"$type";
// Names of properties to leave out on save and on load. Consulted only for objects that do not
// implement IPropertyFilter.
TKelExcludePropertyListArray GlobalExcludeList;
// Not owned. Probed by dynamic_cast for IObjectCreator and IReferenceResolver, so an object
// implementing neither is accepted and simply has no effect on creation or references.
TObject* GlobalIOReference = nullptr;
// The component whose published methods event properties refer to by name. Without it events are
// saved as null and, on load, a method name is read but not stored.
TComponent* GlobalRootObject = nullptr;
// Copied into the reader that LoadSettingsFromStream makes; a TKelReader created directly does not
// pick it up.
TKelReaderCustomReadPropertyEvent GlobalReadPropertyHook;
TKelWriterCustomWritePropertyEvent GlobalWritePropertyHook;

namespace {

void FreeObject(TObject* AObject) {
    Free(AObject);
}

using TOwnedObject = std::unique_ptr<TObject, void (*)(TObject*)>;

// The class of the objects a list, dictionary or collection holds: what it
// names itself, else any class.
const TClassInfo& ItemClassOf(const TObject* AContainer) {
    if (const auto* Provider = dynamic_cast<const IItemClassProvider*>(AContainer)) return Provider->GetListItemClass();
    return TObject::StaticClassInfo();
}

// Tests the global list, not the copy a writer or reader keeps in its own field.
bool Excluded(const String& AName) {
    return TRarEvads::IndexOfTextInArray(AName, GlobalExcludeList) >= 0;
}

// The published properties in name order, ASCII case folded.
std::vector<const TPropInfo*> SortedProperties(const TObject* AObject) {
    std::vector<const TPropInfo*> Props = GetPropList(AObject);
    // Folding makes "alpha" sort before "Beta", and the stable sort leaves names that differ only
    // in case in the order GetPropList gave them. The reader finds properties by name, so this
    // order only makes the output predictable.
    std::stable_sort(Props.begin(), Props.end(), [](const TPropInfo* A, const TPropInfo* B) {
        return UpperCase(A->Name) < UpperCase(B->Name);
    });
    return Props;
}

// Boolean is an enumeration to the type information and is told apart by its exact name. Any other
// enumeration is stored as its ordinal number instead of true or false.
bool IsBooleanType(const TTypeInfo* AType) {
    return AType->Kind == tkEnumeration && AType->Name == u"Boolean";
}

bool IsFont(const TObject* AObject) {
    return TKelPersistence::IsDescendingClass(&AObject->ClassType(), {u"TFont"});
}

bool IsPersistent(const TClassInfo* AClass) {
    return TKelPersistence::IsDescendingClass(AClass, {u"TPersistent"});
}

// -1 is tested before ColorToRGB, since it stands for "no color" and has its own text. The lowest
// byte is red and comes first: a resolved value of 0x00C08040 gives "#4080C0". The top byte is
// dropped.
String ColorToText(TColor AColor) {
    if (AColor == -1) return u"gcNull";
    const TColor C = ColorToRGB(AColor);
    return u"#" + IntToHex(C & 0xFF, 2) + IntToHex((C >> 8) & 0xFF, 2) + IntToHex((C >> 16) & 0xFF, 2);
}

// Returns -1 for a character that is no hexadecimal digit; callers must test for it before
// combining digits.
Integer HexDigit(Char C) {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    return -1;
}

// "gcNull" or "#RRGGBB" (hexadecimal digits in either case).
TColor TextToColorValue(const String& AText) {
    if (AText == u"gcNull") return -1;
    // Only the exact seven-character form passes, so a short form such as "#FFF" or a color's name
    // raises the error.
    if (AText.size() != 7 || AText[0] != u'#')
        throw EConvertError(u"'%s' is not a valid color value", {AText});
    Integer Channels[3];
    for (int I = 0; I < 3; ++I) {
        const Integer Hi = HexDigit(AText[1 + 2 * I]);
        const Integer Lo = HexDigit(AText[2 + 2 * I]);
        if (Hi < 0 || Lo < 0) throw EConvertError(u"'%s' is not a valid color value", {AText});
        Channels[I] = Hi * 16 + Lo;
    }
    // Red goes back into the lowest byte: "#4080C0" gives 0x40, 0x80 and 0xC0, which combine to
    // 0x00C08040, the inverse of ColorToText.
    return Channels[0] | Channels[1] << 8 | Channels[2] << 16;
}

// Encodes the stream's memory from its first byte, whatever its position is, with the high half of
// each byte first: 0x4D becomes "4D". An empty stream gives an empty string.
String BytesToHex(TMemoryStream& AStream) {
    static const char16_t* Digits = u"0123456789ABCDEF";
    String Result;
    const auto* Bytes = static_cast<const Byte*>(AStream.Memory());
    for (Int64 I = 0; I < AStream.Size(); ++I) {
        Result += Digits[Bytes[I] >> 4];
        Result += Digits[Bytes[I] & 15];
    }
    return Result;
}

// A picture without a graphic counts as empty, and so does an object that is neither a TPicture
// nor a TGraphic. WriteValue then writes an empty string instead of trying to save it.
bool PictureEmpty(const TObject* AObject) {
    if (const auto* Picture = dynamic_cast<const TPicture*>(AObject))
        return !Picture->Graphic() || Picture->Graphic()->Empty();
    if (const auto* Graphic = dynamic_cast<const TGraphic*>(AObject)) return Graphic->Empty();
    return true;
}

// Writes nothing for an object that is neither class; WriteValue has already sorted those out
// through PictureEmpty.
void SavePicture(const TObject* AObject, TStream* AStream) {
    if (const auto* Picture = dynamic_cast<const TPicture*>(AObject))
        Picture->SaveToStream(AStream);
    else if (const auto* Graphic = dynamic_cast<const TGraphic*>(AObject))
        Graphic->SaveToStream(AStream);
}

void LoadPicture(TObject* AObject, TStream* AStream) {
    if (auto* Picture = dynamic_cast<TPicture*>(AObject))
        Picture->LoadFromStream(AStream);
    else if (auto* Graphic = dynamic_cast<TGraphic*>(AObject))
        Graphic->LoadFromStream(AStream);
}

String QuotedName(const String& AName) {
    return u"\"" + AName + u"\"";
}

// Puts the separators to '.' and ',' for one save or load.
class TSeparatorScope {
public:
    // The separators are global, so the old ones are kept here and put back by the destructor,
    // which also runs when a save or load throws.
    TSeparatorScope() : FDecimal(FormatSettings.DecimalSeparator), FThousand(FormatSettings.ThousandSeparator) {
        FormatSettings.DecimalSeparator = u'.';
        FormatSettings.ThousandSeparator = u',';
    }
    ~TSeparatorScope() {
        FormatSettings.DecimalSeparator = FDecimal;
        FormatSettings.ThousandSeparator = FThousand;
    }

private:
    Char FDecimal;
    Char FThousand;
};

} // namespace

// --- TKelPersistence ----------------------------------------------------------------

const TClassInfo& TKelPersistence::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelPersistence, TObject>().Build();
    return Info;
}

// Compares exact names from the class itself up through its parents, so a class matches its own
// name too. A null class gives false.
bool TKelPersistence::IsDescendingClass(const TClassInfo* AClass, std::initializer_list<const char16_t*> ANames) {
    for (const TClassInfo* C = AClass; C; C = C->Parent)
        for (const char16_t* Name : ANames)
            if (C->Name == Name) return true;
    return false;
}

// True when the class or an ancestor has a generic list's name, so a descendant with a plain name
// still counts. AType is looked for anywhere in that same name, ignoring case: "string" matches
// "TList<System.string>". An empty AType accepts any element type.
bool TKelPersistence::IsGenericList(const TClassInfo* AClass, const String& AType) {
    const String Type = UpperCase(AType);
    for (const TClassInfo* C = AClass; C; C = C->Parent)
        if ((C->Name.starts_with(u"TList<") || C->Name.starts_with(u"TObjectList<")) &&
            (Type.empty() || UpperCase(C->Name).find(Type) != String::npos))
            return true;
    return false;
}

bool TKelPersistence::IsGenericDictionary(const TClassInfo* AClass) {
    for (const TClassInfo* C = AClass; C; C = C->Parent)
        if (C->Name.starts_with(u"TDictionary<") || C->Name.starts_with(u"TObjectDictionary<")) return true;
    return false;
}

// Which accessor matters depends on the kind of property. Kinds not listed can be read through
// either the ordinal or the string getter, so they are write-only just when both are absent.
bool TKelPersistence::IsWriteOnly(const TPropInfo* APropInfo) {
    switch (APropInfo->Kind()) {
    case tkClass: return !APropInfo->GetObject;
    case tkMethod: return !APropInfo->GetMethod;
    case tkFloat: return !APropInfo->GetFloat;
    case tkString:
    case tkLString:
    case tkUString:
    case tkWString: return !APropInfo->GetStr;
    case tkVariant: return !APropInfo->GetVariant;
    default: return !APropInfo->GetOrd && !APropInfo->GetStr;
    }
}

// Decides whether a class property is stored as a component's name or by its contents. A component
// is stored by name, and so is a property that holds nothing or has no getter; any other object is
// saved in place.
bool TKelPersistence::IsAssignableProperty(const TObject* AObject, const TPropInfo* APropInfo) {
    if (APropInfo->Kind() != tkClass) return false;
    const TObject* Current = APropInfo->GetObject ? APropInfo->GetObject(*AObject) : nullptr;
    return !Current || IsComponent(&Current->ClassType());
}

bool TKelPersistence::IsColor(const String& ATypeName) {
    return ATypeName == u"TAlphaColor" || ATypeName == u"TColor" || ATypeName == u"TGraphicsColor";
}

String TKelPersistence::GetPropInfoTypeName(const TPropInfo* APropInfo) {
    return APropInfo->PropType->Name;
}

const TClassInfo* TKelPersistence::GetPropInfoDataTypeInfoClassType(const TPropInfo* APropInfo) {
    return APropInfo->PropType->ClassType();
}

// For a set property AValue is an element's ordinal, looked up in the set's element type. A value
// out of range gives an empty string; the negative test has to come before the cast to an unsigned
// size.
String TKelPersistence::GetEnumName(const TPropInfo* APropInfo, Integer AValue) {
    const TTypeInfo* Type = APropInfo->PropType->Kind == tkSet ? APropInfo->PropType->CompType : APropInfo->PropType;
    if (!Type || AValue < 0 || std::size_t(AValue) >= Type->EnumNames.size()) return String();
    return Type->EnumNames[std::size_t(AValue)];
}

// Appends to AValues without clearing it, and adds nothing for a type without enumeration
// information.
void TKelPersistence::GetEnumValues(TStrings* AValues, const TPropInfo* APropInfo) {
    const TTypeInfo* Type = APropInfo->PropType->Kind == tkSet ? APropInfo->PropType->CompType : APropInfo->PropType;
    if (!Type) return;
    for (const String& Name : Type->EnumNames)
        AValues->Add(Name);
}

// The drawing layer's persistent value classes, found by name when read.
void RegisterKelPersistentClasses() {
    // The static's initializer runs once, on the first call, so later calls cost nothing and do
    // not register the classes again.
    static const bool Registered = [] {
        RegisterClasses({&TKelGraphicsFill::StaticClassInfo(), &TKelGraphicsFillGradientItem::StaticClassInfo(),
                         &TKelGraphicsStroke::StaticClassInfo(), &TKelGraphicsFont::StaticClassInfo()});
        return true;
    }();
    (void)Registered;
}

// Finds a registered class by name, checks it against BaseClass when one is given, and creates an
// instance that the caller must free. An unknown name, a wrong ancestor or a class with no usable
// factory raises EKelReaderException, so the result is not null through a failed lookup.
TObject* TKelPersistence::CreateObject(const String& AClassName, const TClassInfo* BaseClass) {
    RegisterKelPersistentClasses();
    const TClassInfo* Class = GetClass(AClassName);
    if (!Class) throw EKelReaderException(u"Type " + QuotedName(AClassName) + u" not found");
    if (BaseClass && !Class->InheritsFrom(*BaseClass))
        throw EKelReaderException(u"Type " + QuotedName(AClassName) + u" does not inherit from " + BaseClass->Name);
    // Created through the class's own registered constructor.
    if (IsComponent(Class) && Class->Factory) return Class->CreateInstance(nullptr);
    // Collection items are persistent objects too, so they are tested before the general case.
    // They are made without a collection, because ReadValue assigns their contents to an item the
    // target collection adds itself.
    if (IsDescendingClass(Class, {u"TCollectionItem"}) && Class->ItemFactory) {
        TObject* Item = Class->ItemFactory(nullptr);
        // The item factory is called directly here, so this step of construction is run by hand.
        Item->AfterConstruction();
        return Item;
    }
    if (IsPersistent(Class) && Class->Factory) return Class->CreateInstance(nullptr);
    throw EKelReaderException(u"Type " + QuotedName(AClassName) + u" not supported");
}

namespace {

// Passes the global settings to a new writer. The setters assign the same values back to the
// globals, so nothing changes there. The hook is copied only when set.
std::unique_ptr<TKelWriter, void (*)(TObject*)> FacadeWriter(TStream& AStream) {
    std::unique_ptr<TKelWriter, void (*)(TObject*)> Writer(Create<TKelWriter>(AStream), &FreeObject);
    Writer->SetIOReference(GlobalIOReference);
    Writer->SetRootObject(GlobalRootObject);
    if (GlobalWritePropertyHook) Writer->OnCustomWriteProperty = GlobalWritePropertyHook;
    return Writer;
}

} // namespace

void TKelPersistence::SaveSettingsToStream(TObject* AObject, TStream* AStream) {
    auto Writer = FacadeWriter(*AStream);
    TSeparatorScope Separators;
    Writer->Write(AObject);
}

// The JSON is completed in memory first, so an error while writing the object leaves an existing
// file untouched.
void TKelPersistence::SaveSettingsToFile(TObject* AObject, const String& AFileName) {
    TMemoryStream Memory;
    SaveSettingsToStream(AObject, &Memory);
    Memory.SaveToFile(AFileName);
}

void TKelPersistence::LoadSettingsFromStream(TObject* AObject, TStream* AStream) {
    // Reading starts at the beginning wherever the stream stands, so a stream that was just saved
    // to can be passed in as it is.
    AStream->SetPosition(0);
    std::unique_ptr<TKelReader, void (*)(TObject*)> Reader(Create<TKelReader>(*AStream), &FreeObject);
    Reader->SetIOReference(GlobalIOReference);
    Reader->SetRootObject(GlobalRootObject);
    if (GlobalReadPropertyHook) Reader->OnCustomReadProperty = GlobalReadPropertyHook;
    TSeparatorScope Separators;
    Reader->Read(AObject);
}

void TKelPersistence::LoadSettingsFromFile(TObject* AObject, const String& AFileName) {
    TMemoryStream Memory;
    Memory.LoadFromFile(AFileName);
    LoadSettingsFromStream(AObject, &Memory);
}

// --- TKelWriter -----------------------------------------------------------------------

const TClassInfo& TKelWriter::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelWriter, TObject>().Build();
    return Info;
}

TKelWriter::TKelWriter(TStream& AStream) : FWriter(Create<TKelJSONWriter>(AStream), &FreeObject) {}

TKelWriter::~TKelWriter() = default;

// Also changes the process-wide reference, and that change outlasts this writer. WriteValue uses
// the field, while a writer made later by the save routines starts from the global.
void TKelWriter::SetIOReference(TObject* Value) {
    FIOReference = Value;
    GlobalIOReference = Value;
}

// Event properties are checked against the global root, not the field, so when two writers set
// different roots the last one set counts for both.
void TKelWriter::SetRootObject(TComponent* Value) {
    FRootObject = Value;
    GlobalRootObject = Value;
}

// Excluded reads only the global list, so this affects other writers and readers as well, until
// the list is replaced.
void TKelWriter::SetExcludeProperties(const TKelExcludePropertyListArray& Value) {
    FExcludeProperties = Value;
    GlobalExcludeList = Value;
}

void TKelWriter::Write(TObject* AObject) {
    WriteValue(AObject);
}

// Produces an object with one member, such as {"Items": [...]}, without a type member of its own.
// That is the shape ReadArray looks for.
void TKelWriter::WriteArray(const String& AName, const TKelObjectArray& AArray) {
    FWriter->WriteBeginObject();
    FWriter->WriteName(AName);
    FWriter->WriteBeginArray();
    for (TObject* O : AArray)
        WriteValue(O);
    FWriter->WriteEndArray();
    FWriter->WriteEndObject();
}

// Chooses the JSON form by class, and the order of the tests matters: containers, pictures and
// string lists are recognised before the resolver is asked, so they are written out in full and
// not as references. Each branch needs both the C++ type and the registered class name to agree,
// except for graphics and string lists, where one test is enough.
void TKelWriter::WriteValue(TObject* AObject) {
    if (!AObject) {
        FWriter->WriteNull();
        return;
    }
    const TClassInfo* Class = &AObject->ClassType();
    auto* Strings = dynamic_cast<const TGenericList<String>*>(AObject);
    auto* Integers = dynamic_cast<const TGenericList<Integer>*>(AObject);
    auto* Doubles = dynamic_cast<const TGenericList<Double>*>(AObject);
    auto* Objects = dynamic_cast<const TGenericObjectListBase*>(AObject);
    auto* Dictionary = dynamic_cast<const TGenericDictionaryBase*>(AObject);
    auto* ObjectList = dynamic_cast<const TObjectList*>(AObject);
    auto* Collection = dynamic_cast<const TCollection*>(AObject);
    // Brackets the elements; a count of zero still writes an empty array, which on load clears the
    // target.
    auto Values = [this](Integer ACount, auto&& AWrite) {
        FWriter->WriteBeginArray();
        for (Integer I = 0; I < ACount; ++I)
            AWrite(I);
        FWriter->WriteEndArray();
    };
    if (Strings && TKelPersistence::IsGenericList(Class, u"string")) {
        Values(Strings->Count(), [&](Integer I) { FWriter->WriteString(Strings->Items(I)); });
    } else if (Integers && TKelPersistence::IsGenericList(Class, u"integer")) {
        Values(Integers->Count(), [&](Integer I) { FWriter->WriteInteger(Integers->Items(I)); });
    } else if (Doubles && TKelPersistence::IsGenericList(Class, u"double")) {
        Values(Doubles->Count(), [&](Integer I) { FWriter->WriteDouble(Doubles->Items(I)); });
    } else if (Objects && TKelPersistence::IsGenericList(Class)) {
        WriteObjects(Objects->Count(), [&](Integer I) { return Objects->Object(I); });
    } else if (Dictionary && TKelPersistence::IsGenericDictionary(Class)) {
        // One object per entry: the key as its only member's name.
        Values(Dictionary->Count(), [&](Integer I) {
            // Two entries become [{"a": {...}}, {"b": null}]. An array of small objects keeps the
            // entries in the order of their index.
            FWriter->WriteBeginObject();
            FWriter->WriteName(Dictionary->Key(I));
            if (TObject* Value = Dictionary->Object(I))
                WriteObject(Value);
            else
                FWriter->WriteNull();
            FWriter->WriteEndObject();
        });
    } else if (ObjectList && TKelPersistence::IsList(Class)) {
        WriteObjects(ObjectList->Count(), [&](Integer I) { return ObjectList->Items(I); });
    } else if (Collection && TKelPersistence::IsCollection(Class)) {
        WriteObjects(Collection->Count(), [&](Integer I) { return Collection->Items(I); });
    } else if (TKelPersistence::IsBitmap(Class) || dynamic_cast<const TGraphic*>(AObject)) {
        // An empty string stands for "no image"; the reader leaves its target as it is when it
        // finds one.
        if (PictureEmpty(AObject)) {
            FWriter->WriteString(String());
        } else {
            TMemoryStream Data;
            SavePicture(AObject, &Data);
            FWriter->WriteString(BytesToHex(Data));
        }
    } else if (TKelPersistence::IsStrings(Class)) {
        // A class can match by name without being a TStrings; the count is then zero, so the
        // lambda that uses Lines is not called.
        const auto* Lines = dynamic_cast<const TStrings*>(AObject);
        Values(Lines ? Lines->Count() : 0, [&](Integer I) { FWriter->WriteString(Lines->Strings(I)); });
    } else if (auto* Resolver = dynamic_cast<IReferenceResolver*>(FIOReference);
               Resolver && Resolver->NeedsObjectReference(*Class)) {
        // Only the id is written. On load, SolveReferences passes it to the resolver's FindObject
        // to get the object back.
        FWriter->WriteString(Resolver->GetObjectReference(AObject));
    } else {
        WriteObject(AObject);
    }
}

// Items go straight to WriteObject and not through WriteValue, so each is a full JSON object with
// its type member, even if the resolver would store that class as a reference. ReadNewObject
// depends on this shape.
void TKelWriter::WriteObjects(Integer ACount, const std::function<TObject*(Integer)>& AItem) {
    FWriter->WriteBeginArray();
    for (Integer I = 0; I < ACount; ++I) {
        if (TObject* Item = AItem(I))
            WriteObject(Item);
        else
            FWriter->WriteNull();
    }
    FWriter->WriteEndArray();
}

void TKelWriter::WriteObject(TObject* AObject) {
    FWriter->WriteBeginObject();
    // The type has to be the first member, since ReadTypeMember looks at no other place. An empty
    // key leaves it out.
    if (!TypeKey.empty()) {
        FWriter->WriteName(TypeKey);
        FWriter->WriteString(AObject->ClassType().Name);
    }
    // An object that implements IPropertyFilter decides for itself, and the global exclude list is
    // then not consulted.
    auto* Filter = dynamic_cast<IPropertyFilter*>(AObject);
    for (const TPropInfo* Prop : SortedProperties(AObject)) {
        const bool Included =
            Filter ? Filter->CanSaveProperty(AObject, Prop->Name, Prop->Kind()) : !Excluded(Prop->Name);
        if (!Included) continue;
        bool CanWrite = true;
        // Called before the name is written. A hook that clears CanWrite either leaves the
        // property out or has written both name and value itself; one that leaves it set must not
        // have written anything, or the member would appear in addition to its output.
        if (OnCustomWriteProperty) OnCustomWriteProperty(AObject, Prop->Name, Prop->Kind(), FWriter.get(), CanWrite);
        if (!CanWrite) continue;
        FWriter->WriteName(Prop->Name);
        WriteProperty(AObject, *Prop);
        // Marks the size as needing no 72/96 scaling on load. ReadObject looks for this member
        // directly after Size, so nothing may be written between the two.
        if (Prop->Name == u"Size" && IsFont(AObject)) {
            FWriter->WriteName(u"IsFMX");
            FWriter->WriteBoolean(false);
        }
    }
    FWriter->WriteEndObject();
}

// Writes exactly one value on every path, because the caller has already written the member's
// name. A property that cannot be read becomes null.
void TKelWriter::WriteProperty(TObject* AObject, const TPropInfo& AProp) {
    if (TKelPersistence::IsWriteOnly(&AProp)) {
        FWriter->WriteNull();
        return;
    }
    const TTypeInfo* Type = AProp.PropType;
    switch (Type->Kind) {
    case tkInteger:
        if (TKelPersistence::IsColor(Type->Name))
            FWriter->WriteString(ColorToText(TColor(GetOrdProp(AObject, AProp))));
        else
            FWriter->WriteInteger(GetOrdProp(AObject, AProp));
        break;
    case tkChar:
    case tkString:
    case tkWChar:
    case tkLString:
    case tkUString:
        FWriter->WriteString(GetStrProp(AObject, AProp));
        break;
    case tkEnumeration:
        // Enumerations other than Boolean are saved by ordinal, so inserting or reordering their
        // values changes what existing files mean.
        if (IsBooleanType(Type))
            FWriter->WriteBoolean(GetOrdProp(AObject, AProp) != 0);
        else
            FWriter->WriteInteger(GetOrdProp(AObject, AProp));
        break;
    case tkFloat:
        FWriter->WriteDouble(Double(GetFloatProp(AObject, AProp)));
        break;
    case tkSet:
        FWriter->WriteInteger(GetOrdProp(AObject, AProp));
        break;
    case tkInt64:
        FWriter->WriteInteger(GetInt64Prop(AObject, AProp));
        break;
    case tkMethod: {
        // An event can be restored only by its name in the root object, so the name is written
        // only for a published method of that very object. A handler elsewhere gives an empty
        // string, and an unassigned one, or any when there is no root, gives null.
        const TMethod Method = GetMethodProp(AObject, AProp);
        if (!Method.Assigned || !GlobalRootObject) {
            FWriter->WriteNull();
        } else {
            const bool Published = !Method.Name.empty() && Method.Data == GlobalRootObject &&
                                   GlobalRootObject->ClassType().MethodAddress(Method.Name);
            FWriter->WriteString(Published ? Method.Name : String());
        }
        break;
    }
    case tkClass: {
        TObject* Value = GetObjectProp(AObject, AProp);
        // The usual rule can be overruled by the event for a single property. When stored by name,
        // a null value or one that is not a component gives an empty string.
        bool Assignable = TKelPersistence::IsAssignableProperty(AObject, &AProp);
        if (OnCustomIsAssignableProperty) OnCustomIsAssignableProperty(AObject, AProp.Name, Assignable);
        if (Assignable) {
            const auto* Component = dynamic_cast<const TComponent*>(Value);
            FWriter->WriteString(Component ? Component->Name() : String());
        } else {
            WriteValue(Value);
        }
        break;
    }
    default:
        // Kinds without a form of their own, such as variants, still need a value after the name;
        // the reader expects null for them too.
        FWriter->WriteNull();
        break;
    }
}

// --- TKelReader -----------------------------------------------------------------------

const TClassInfo& TKelReader::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelReader, TObject>().Build();
    return Info;
}

const TClassInfo& TKelReader::TKelObjectReference::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelReader::TKelObjectReference, TObject>().Build();
    return Info;
}

TKelReader::TKelReader(TStream& AStream) : FReader(Create<TKelJSONReader>(AStream), &FreeObject) {}

TKelReader::~TKelReader() = default;

// Sets the global as well. The field decides here how objects are created and how references are
// resolved.
void TKelReader::SetIOReference(TObject* Value) {
    FIOReference = Value;
    GlobalIOReference = Value;
}

// Both copies are used: component names are looked up in the field's object, method names in the
// global's.
void TKelReader::SetRootObject(TComponent* Value) {
    FRootObject = Value;
    GlobalRootObject = Value;
}

void TKelReader::SetExcludeProperties(const TKelExcludePropertyListArray& Value) {
    FExcludeProperties = Value;
    GlobalExcludeList = Value;
}

// Creates the object named in the text, or one of AClass when no type is given; the caller owns
// it.
TObject* TKelReader::Read(const TClassInfo& AClass) {
    return ReadNewObject(&AClass);
}

void TKelReader::Read(TObject* AObject) {
    ReadValue(AObject);
}

// Collects the objects from the array called AName and skips other members. Null elements are
// dropped, and a missing name gives an empty result. The caller owns the objects returned.
TKelObjectArray TKelReader::ReadArray(const String& AName) {
    TKelObjectArray Result;
    try {
        FReader->ReadBeginObject();
        while (FReader->HasNext()) {
            if (FReader->ReadName() != AName) {
                FReader->SkipValue();
                continue;
            }
            FReader->ReadBeginArray();
            while (FReader->HasNext()) {
                if (FReader->IsNull()) {
                    FReader->ReadNull();
                    continue;
                }
                if (TObject* O = ReadNewObject(&TObject::StaticClassInfo())) Result.push_back(O);
            }
            FReader->ReadEndArray();
        }
        FReader->ReadEndObject();
    } catch (...) {
        // The objects read so far have no other owner yet, so they are freed before the error goes
        // on.
        for (TObject* O : Result)
            Free(O);
        throw;
    }
    return Result;
}

// Call this after the whole document is read, because an id may refer to an object that appears
// later in the text. The instances recorded must still exist. An id that is not found sets the
// property to null, while an object of the wrong class leaves it unchanged.
void TKelReader::SolveReferences() {
    auto* Resolver = dynamic_cast<IReferenceResolver*>(FIOReference);
    if (!Resolver) return;
    for (const auto& Ref : FReferences) {
        TObject* O = Resolver->FindObject(Ref->Id);
        const TClassInfo* Class = Ref->Prop->PropType->ClassType();
        if (!O || !Class || O->InheritsFrom(*Class)) SetObjectProp(Ref->Instance, *Ref->Prop, O);
    }
}

void TKelReader::ReadTypeMember(String* AClassName) {
    if (TypeKey.empty()) return;
    // The name is only peeked at, so the check consumes nothing. A type member further down does
    // not count, and its absence at the front is an error.
    if (!FReader->HasNext() || FReader->PeekName() != TypeKey)
        throw EKelReaderException(QuotedName(TypeKey) + u" property not found in Object descriptor.");
    FReader->ReadName();
    const String Name = FReader->ReadString();
    if (AClassName) *AClassName = Name;
}

// Fills an existing object, so the type name is read only to get past it. Members may come in any
// order and unknown ones are skipped; properties the text does not mention keep their values.
void TKelReader::ReadObject(TObject* AObject) {
    FReader->ReadBeginObject();
    ReadTypeMember(nullptr);
    while (FReader->HasNext()) {
        const String Name = FReader->ReadName();
        const TPropInfo* Prop = GetPropInfo(AObject, Name);
        if (!Prop) {
            FReader->SkipValue();
            continue;
        }
        ReadProperty(AObject, *Prop);
        // A font size written in points by another system.
        if (Prop->Name == u"Size" && IsFont(AObject) && FReader->HasNext() && FReader->PeekName() == u"IsFMX") {
            FReader->ReadName();
            // A value that is not a boolean is skipped, so that the reader still stands at the
            // next member.
            if (FReader->Peek() != jstoBoolean) {
                FReader->SkipValue();
            } else if (FReader->ReadBoolean()) {
                const Int64 Size = GetOrdProp(AObject, *Prop);
                // Scales the size just stored from 96 to 72 units per inch: 16 becomes 12, and 13
                // gives 9.75, rounded to 10.
                SetOrdProp(AObject, *Prop, Int64(Round(Double(Size) * 72 / 96)));
            }
        }
    }
    FReader->ReadEndObject();
}

TObject* TKelReader::ReadNewObject(const TClassInfo* ABaseClass) {
    FReader->ReadBeginObject();
    String ClassName;
    ReadTypeMember(&ClassName);
    // Without a type in the text the expected class's own name is used, so items of a container
    // can still be created from plain objects.
    if (ClassName.empty()) ClassName = ABaseClass ? ABaseClass->Name : String();
    TObject* Result = nullptr;
    // An object creator is asked first, then a reference resolver, and the class registry only if
    // the IO reference is neither.
    if (auto* Creator = dynamic_cast<IObjectCreator*>(FIOReference))
        Result = Creator->CreateObject(ClassName, ABaseClass);
    else if (auto* Resolver = dynamic_cast<IReferenceResolver*>(FIOReference))
        Result = Resolver->CreateObject(ClassName, ABaseClass);
    else
        // An IO reference that creates nothing itself (FromJSON makes the
        // loaded object the IO reference) leaves creation to the class
        // registry, so that collection items are not lost.
        Result = TKelPersistence::CreateObject(ClassName, ABaseClass);
    try {
        while (FReader->HasNext()) {
            const String Name = FReader->ReadName();
            // The creator may return null. The members are then skipped one by one, so the text is
            // still consumed to the object's end and null is returned.
            const TPropInfo* Prop = Result ? GetPropInfo(Result, Name) : nullptr;
            if (!Prop) {
                FReader->SkipValue();
                continue;
            }
            ReadProperty(Result, *Prop);
        }
        FReader->ReadEndObject();
    } catch (...) {
        // Nobody else holds the partly read object yet.
        if (Result) Free(Result);
        throw;
    }
    return Result;
}

// Expects for each class the form WriteValue gives it. Containers are cleared first, so a load
// replaces their contents and does not merge with them.
void TKelReader::ReadValue(TObject* AObject) {
    if (!AObject) {
        FReader->ReadNull();
        return;
    }
    const TClassInfo* Class = &AObject->ClassType();
    auto* Strings = dynamic_cast<TGenericList<String>*>(AObject);
    auto* Integers = dynamic_cast<TGenericList<Integer>*>(AObject);
    auto* Doubles = dynamic_cast<TGenericList<Double>*>(AObject);
    auto* Objects = dynamic_cast<TGenericObjectListBase*>(AObject);
    auto* Dictionary = dynamic_cast<TGenericDictionaryBase*>(AObject);
    auto* ObjectList = dynamic_cast<TObjectList*>(AObject);
    auto* Collection = dynamic_cast<TCollection*>(AObject);
    if (Strings && TKelPersistence::IsGenericList(Class, u"string")) {
        Strings->Clear();
        ReadElements([&] { Strings->Add(FReader->ReadString()); });
    } else if (Integers && TKelPersistence::IsGenericList(Class, u"integer")) {
        Integers->Clear();
        ReadElements([&] { Integers->Add(FReader->ReadInteger()); });
    } else if (Doubles && TKelPersistence::IsGenericList(Class, u"double")) {
        Doubles->Clear();
        ReadElements([&] { Doubles->Add(FReader->ReadDouble()); });
    } else if (Objects && TKelPersistence::IsGenericList(Class)) {
        Objects->Clear();
        ReadObjects(Objects, ItemClassOf(Objects), [&](TObject* AItem) { Objects->AddObject(AItem); });
    } else if (Dictionary && TKelPersistence::IsGenericDictionary(Class)) {
        Dictionary->Clear();
        ReadElements([&] {
            FReader->ReadBeginObject();
            while (FReader->HasNext()) {
                // Keys are written escaped, unlike property names.
                const String Key = TRarEvads::UnescapeString(FReader->ReadName());
                // Null values are passed over, so an entry saved as null is not added back to the
                // dictionary.
                if (FReader->IsNull()) {
                    FReader->ReadNull();
                    continue;
                }
                TOwnedObject Item(ReadItem(Dictionary, ItemClassOf(Dictionary)), &FreeObject);
                if (!Item) continue;
                // The item stays with its holder until the dictionary has taken it, and only then
                // is it released.
                Dictionary->AddObject(Key, Item.get());
                Item.release();
            }
            FReader->ReadEndObject();
        });
    } else if (ObjectList && ObjectList->OwnsObjects() && TKelPersistence::IsList(Class)) {
        // Only a list that owns its objects can take the ones read (one that
        // does not is read as an object, which an array is not).
        ObjectList->Clear();
        ReadObjects(ObjectList, ItemClassOf(ObjectList), [&](TObject* AItem) { ObjectList->Add(AItem); });
    } else if (Collection && TKelPersistence::IsCollection(Class)) {
        // Each item is read as an object of its own and assigned to a new item.
        Collection->Clear();
        ReadObjects(Collection, ItemClassOf(Collection), [&](TObject* AItem) {
            TOwnedObject Read(AItem, &FreeObject);
            // The collection creates the item it keeps, and Assign copies the properties into it;
            // the object that was read is temporary. One that is not a TPersistent cannot be
            // assigned and adds nothing.
            if (auto* Source = dynamic_cast<TPersistent*>(Read.get())) Collection->Add()->Assign(Source);
        });
    } else if (TKelPersistence::IsBitmap(Class) || dynamic_cast<const TGraphic*>(AObject)) {
        const String Hex = FReader->ReadString();
        // An empty string leaves the current image in place.
        if (!Hex.empty()) {
            const TBytes Bytes = TRarEvads::HexStrToBytes(Hex);
            TMemoryStream Data;
            Data.Write(Bytes.data(), Int64(Bytes.size()));
            // Writing left the position at the end, and the image is loaded from the current
            // position.
            Data.SetPosition(0);
            LoadPicture(AObject, &Data);
        }
    } else if (TKelPersistence::IsStrings(Class)) {
        auto* Lines = dynamic_cast<TStrings*>(AObject);
        Lines->Clear();
        ReadElements([&] { Lines->Add(FReader->ReadString()); });
    } else {
        ReadObject(AObject);
    }
}

// Null elements are consumed without calling ARead, so [1, null, 3] yields two elements. ARead
// must consume exactly one value per call, or the loop loses its place.
void TKelReader::ReadElements(const std::function<void()>& ARead) {
    FReader->ReadBeginArray();
    while (FReader->HasNext()) {
        if (FReader->IsNull())
            FReader->ReadNull();
        else
            ARead();
    }
    FReader->ReadEndArray();
}

void TKelReader::ReadObjects(TObject* AOwner, const TClassInfo& AItemClass,
                             const std::function<void(TObject*)>& AAdd) {
    ReadElements([&] {
        TOwnedObject Item(ReadItem(AOwner, AItemClass), &FreeObject);
        if (!Item) return;
        // By the time AAdd returns it must have taken charge of the item, since the holder gives
        // it up on the next step without freeing it.
        AAdd(Item.get());
        Item.release();
    });
}

// Ownership is adjusted only once the item is completely read, and only when the IO reference is a
// resolver. If that fails, the item is freed here. The result is null when the creator made no
// object.
TObject* TKelReader::ReadItem(TObject* AOwner, const TClassInfo& AItemClass) {
    TObject* Item = ReadNewObject(&AItemClass);
    if (auto* Resolver = dynamic_cast<IReferenceResolver*>(FIOReference); Item && Resolver) {
        try {
            Resolver->FixOwner(Item, AOwner);
        } catch (...) {
            Free(Item);
            throw;
        }
    }
    return Item;
}

// Consumes exactly one value whatever happens to the property, because the callers go straight on
// to the next member name.
void TKelReader::ReadProperty(TObject* AObject, const TPropInfo& AProp) {
    auto* Filter = dynamic_cast<IPropertyFilter*>(AObject);
    const bool Included =
        Filter ? Filter->CanLoadProperty(AObject, AProp.Name, AProp.Kind()) : !Excluded(AProp.Name);
    if (!Included) {
        FReader->SkipValue();
        return;
    }
    bool CanRead = true;
    // A hook that clears CanRead must have read or skipped the value itself; nothing is skipped
    // for it here.
    if (OnCustomReadProperty) OnCustomReadProperty(AObject, AProp.Name, AProp.Kind(), FReader.get(), CanRead);
    if (!CanRead) return;
    // Matches the null the writer puts for a property without a getter. Class properties go on to
    // ReadClassProperty, which deals with a missing getter itself.
    if (TKelPersistence::IsWriteOnly(&AProp) && AProp.Kind() != tkClass) {
        FReader->ReadNull();
        return;
    }
    // The value of a read-only property is still read, to keep the reader in place, but not
    // stored.
    const bool Store = !AProp.IsReadOnly();
    const TTypeInfo* Type = AProp.PropType;
    switch (Type->Kind) {
    case tkInteger:
        if (TKelPersistence::IsColor(Type->Name)) {
            const TColor Color = TextToColorValue(FReader->ReadString());
            if (Store) SetOrdProp(AObject, AProp, Color);
        } else {
            const Integer Value = FReader->ReadInteger();
            if (Store) SetOrdProp(AObject, AProp, Value);
        }
        break;
    case tkChar:
    case tkString:
    case tkWChar:
    case tkLString:
    case tkUString: {
        const String Value = FReader->ReadString();
        if (Store) SetStrProp(AObject, AProp, Value);
        break;
    }
    case tkEnumeration:
        if (IsBooleanType(Type)) {
            const bool Value = FReader->ReadBoolean();
            if (Store) SetOrdProp(AObject, AProp, Value ? 1 : 0);
        } else {
            const Integer Value = FReader->ReadInteger();
            if (Store) SetOrdProp(AObject, AProp, Value);
        }
        break;
    case tkFloat: {
        const Double Value = FReader->ReadDouble();
        // A number a Single cannot hold would load as infinity, which could
        // then not be saved again: refused as a number of no range is.
        if (Type->FloatType == ftSingle && std::abs(Value) > Double(std::numeric_limits<Single>::max()))
            throw EConvertError(u"'" + TRarEvads::FloatToStrDot(Value) + u"' is not a valid floating point value");
        if (Store) SetFloatProp(AObject, AProp, Value);
        break;
    }
    case tkSet: {
        const Integer Value = FReader->ReadInteger();
        if (Store) SetOrdProp(AObject, AProp, Value);
        break;
    }
    case tkInt64: {
        const Int64 Value = FReader->ReadInt64();
        if (Store) SetInt64Prop(AObject, AProp, Value);
        break;
    }
    case tkMethod:
        if (FReader->IsNull()) {
            FReader->ReadNull();
            if (Store) SetMethodProp(AObject, AProp, TMethod{});
        } else {
            const String Name = FReader->ReadString();
            // The name has been consumed by now; without a root to look it up in, the handler
            // already set is left alone.
            if (!GlobalRootObject || !Store) break;
            TMethod Method;
            // An empty name, or one the root does not publish, leaves Method unassigned, so the
            // current handler is cleared.
            if (!Name.empty() && GlobalRootObject->ClassType().MethodAddress(Name))
                Method = TMethod{GlobalRootObject, Name, true};
            SetMethodProp(AObject, AProp, Method);
        }
        break;
    case tkClass:
        ReadClassProperty(AObject, AProp);
        break;
    default:
        FReader->ReadNull();
        break;
    }
}

// Tries four ways in turn: fill the container or image already there, record a reference for
// later, look up a component by name, or read into the existing object. The order has to fit the
// form in which the writer stored the value.
void TKelReader::ReadClassProperty(TObject* AObject, const TPropInfo& AProp) {
    TObject* Current = AProp.GetObject ? AProp.GetObject(*AObject) : nullptr;
    const TClassInfo* Class = AProp.PropType->ClassType();
    // The class of the object actually held counts, since it may be a container even when the
    // declared type is a more general one.
    const TClassInfo* Effective = Current ? &Current->ClassType() : Class;
    if (Current && (TKelPersistence::IsGenericList(Effective) || TKelPersistence::IsGenericDictionary(Effective) ||
                    TKelPersistence::IsList(Effective) || TKelPersistence::IsCollection(Effective) ||
                    TKelPersistence::IsBitmap(Effective) || TKelPersistence::IsStrings(Effective) ||
                    dynamic_cast<const TGraphic*>(Current))) {
        ReadValue(Current);
        return;
    }
    if (auto* Resolver = dynamic_cast<IReferenceResolver*>(FIOReference);
        Resolver && Class && Resolver->NeedsObjectReference(*Class)) {
        if (FReader->IsNull()) {
            FReader->ReadNull();
            SetObjectProp(AObject, AProp, nullptr);
        } else {
            // The id is only recorded, as the object it names may not have been read yet;
            // SolveReferences sets the property. Null needs no lookup and is set at once.
            FReferences.push_back(std::make_unique<TKelObjectReference>(AObject, &AProp, FReader->ReadString()));
        }
        return;
    }
    bool Assignable = TKelPersistence::IsAssignableProperty(AObject, &AProp);
    if (OnCustomIsAssignableProperty) OnCustomIsAssignableProperty(AObject, AProp.Name, Assignable);
    if (Assignable) {
        const String Name = FReader->ReadString();
        // The name is read before this test, so the reader moves on even when nothing can be
        // assigned.
        if (!FRootObject || AProp.IsReadOnly()) return;
        TComponent* Found = Name.empty() ? nullptr : FRootObject->FindComponent(Name);
        // A component of the wrong class is treated like a missing one, and both set the property
        // to null.
        if (Found && Class && !Found->InheritsFrom(*Class)) Found = nullptr;
        SetObjectProp(AObject, AProp, Found);
        return;
    }
    // Reached only if the event turned off assignment by name for a property that holds nothing.
    // There is no object to fill, so only null is accepted.
    if (!Current) {
        FReader->ReadNull();
        return;
    }
    ReadValue(Current);
}

// --- The JSON members' routines ---------------------------------------------------------

namespace {

// Puts the process-wide settings a forwarder changes back when it ends.
class TSettingsScope {
public:
    // Copies the four settings the forwarders or the setters they reach can change; the destructor
    // restores them on an error as well. The two hooks are not included.
    TSettingsScope()
        : FTypeKey(TypeKey), FExclude(GlobalExcludeList), FIOReference(GlobalIOReference),
          FRoot(GlobalRootObject) {}
    ~TSettingsScope() {
        TypeKey = FTypeKey;
        GlobalExcludeList = FExclude;
        GlobalIOReference = FIOReference;
        GlobalRootObject = FRoot;
    }

private:
    String FTypeKey;
    TKelExcludePropertyListArray FExclude;
    TObject* FIOReference;
    TComponent* FRoot;
};

// The counterpart of ToAnsi in ObjectFromJSON; the two conversions have to agree for text to
// survive a round trip.
String StreamText(const TBytesStream& AStream) {
    return FromAnsi(std::string(AStream.Bytes().begin(), AStream.Bytes().end()));
}

} // namespace

String ObjectToJSON(TObject* AObject) {
    TSettingsScope Settings;
    TBytesStream Stream;
    TKelPersistence::SaveSettingsToStream(AObject, &Stream);
    return StreamText(Stream);
}

String ObjectToJSONExcluding(TObject* AObject, const TKelObjectExcludePropertyListArray& AExcludedProperties) {
    TSettingsScope Settings;
    // Replaces the global list for this one save and does not add to it.
    GlobalExcludeList = AExcludedProperties;
    TBytesStream Stream;
    TKelPersistence::SaveSettingsToStream(AObject, &Stream);
    return StreamText(Stream);
}

void ObjectFromJSON(TObject* AObject, const String& AValue) {
    TSettingsScope Settings;
    // With no key a type member is not required, so plain JSON can be loaded. One that is present
    // is skipped like any unknown property, and items take the class their container names.
    TypeKey.clear();
    // Lets the loaded object itself create its items or resolve references if it implements those
    // interfaces. The scope puts the previous reference back.
    GlobalIOReference = AObject;
    const AnsiString Bytes = ToAnsi(AValue);
    TBytesStream Stream(TBytes(Bytes.begin(), Bytes.end()));
    TKelPersistence::LoadSettingsFromStream(AObject, &Stream);
}

void LogObjectJSON(TObject* AObject) {
    TRarEvads::Log(ObjectToJSON(AObject));
}

void SaveObjectToJSONFile(TObject* AObject, const String& AFileName) {
    TSettingsScope Settings;
    TKelPersistence::SaveSettingsToFile(AObject, AFileName);
}

// Uses the current TypeKey, so unlike ObjectFromJSON it requires the type member at the start of
// each object unless the key is empty.
void LoadObjectFromJSONFile(TObject* AObject, const String& AFileName) {
    TSettingsScope Settings;
    TKelPersistence::LoadSettingsFromFile(AObject, AFileName);
}

void SaveObjectToJSONStream(TObject* AObject, TStream* AStream) {
    TSettingsScope Settings;
    TKelPersistence::SaveSettingsToStream(AObject, AStream);
}

// Reads from the start of the stream, not from its current position.
void LoadObjectFromJSONStream(TObject* AObject, TStream* AStream) {
    TSettingsScope Settings;
    TKelPersistence::LoadSettingsFromStream(AObject, AStream);
}

namespace {

// The JSON members of the GDI+-style wrapper objects reach the routines
// above through the platform's hook, installed when this layer is linked in.
class TGdiplusJSONPersistence final : public IGdiplusJSONPersistence {
public:
    String ToJSON(TObject* AObject) override { return ObjectToJSON(AObject); }
    String ToJSON(TObject* AObject, const std::vector<String>& AExcluded) override {
        return ObjectToJSONExcluding(AObject, AExcluded);
    }
    void FromJSON(TObject* AObject, const String& AValue) override { ObjectFromJSON(AObject, AValue); }
    void Log(TObject* AObject) override { LogObjectJSON(AObject); }
    void SaveToJSONFile(TObject* AObject, const String& AFileName) override { SaveObjectToJSONFile(AObject, AFileName); }
    void LoadFromJSONFile(TObject* AObject, const String& AFileName) override {
        LoadObjectFromJSONFile(AObject, AFileName);
    }
    void SaveToJSONStream(TObject* AObject, TStream* AStream) override { SaveObjectToJSONStream(AObject, AStream); }
    void LoadFromJSONStream(TObject* AObject, TStream* AStream) override {
        LoadObjectFromJSONStream(AObject, AStream);
    }
};

// Defined before the flag below because the two are initialized in this order. It has static
// lifetime, so the pointer handed to the hook stays valid while the program runs.
TGdiplusJSONPersistence GdiplusPersistence;
// The comma expression exists for its side effect: the hook is installed during static
// initialization, and the value itself is not used.
[[maybe_unused]] const bool GdiplusPersistenceInstalled = (SetGdiplusJSONPersistence(&GdiplusPersistence), true);

} // namespace
