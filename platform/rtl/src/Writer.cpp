// The component stream writer: components, their published and defined
// properties, and tagged values.

#include "rtl/ClassBuilder.h"
#include "rtl/Collection.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/StreamData.h"
#include "rtl/StringList.h"

#include <map>
#include <memory>

namespace {

// Translates the values of one integer type to names and back, so a stream can hold a name in
// place of a number.
struct TIntegerConsts {
    TIdentToInt IdentToInt;
    TIntToIdent IntToIdent;
};

// Keyed by the address of the type record, so a lookup must pass the same record that was
// registered. The map is built on first use, which lets static initialisers register their
// constants.
std::map<const TTypeInfo*, TIntegerConsts>& IntegerConsts() {
    static std::map<const TTypeInfo*, TIntegerConsts> Map;
    return Map;
}

// Tells WriteString whether each code unit fits one byte unchanged.
bool IsAscii(const String& Value) {
    for (Char C : Value)
        if (C >= 0x80) return false;
    return true;
}

// The object Reference holds under Prop, to compare a nested object with.
const TPersistent* NestedReference(const TPersistent* Reference, const TPropInfo& Prop) {
    return Reference ? dynamic_cast<const TPersistent*>(GetObjectProp(Reference, Prop)) : nullptr;
}

} // namespace

void RegisterIntegerConsts(const TTypeInfo& IntegerType, TIdentToInt IdentToInt, TIntToIdent IntToIdent) {
    // Registering a type again replaces both of its functions.
    IntegerConsts()[&IntegerType] = {std::move(IdentToInt), std::move(IntToIdent)};
}

TIdentToInt FindIdentToInt(const TTypeInfo& IntegerType) {
    auto Found = IntegerConsts().find(&IntegerType);
    return Found == IntegerConsts().end() ? TIdentToInt() : Found->second.IdentToInt;
}

// A type without registered constants gives an empty function, which the caller has to test before
// calling.
TIntToIdent FindIntToIdent(const TTypeInfo& IntegerType) {
    auto Found = IntegerConsts().find(&IntegerType);
    return Found == IntegerConsts().end() ? TIntToIdent() : Found->second.IntToIdent;
}

const TClassInfo& TFiler::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TFiler, TObject>().Build();
    return Info;
}
const TClassInfo& TWriter::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TWriter, TFiler>().Build();
    return Info;
}

void TWriter::WriteSignature() {
    FStream->WriteBuffer("TPF0", 4);
}

// The root must be set before anything is written: WriteComponent and WriteProperty compare
// against FRoot to tell the root from its children and to decide how references are named.
void TWriter::WriteRootComponent(TComponent* ARoot) {
    SetRoot(ARoot);
    WriteSignature();
    WriteComponent(ARoot);
}

// The layout is class name, component name, properties, an end mark, child components and a second
// end mark. Both marks are written even if the lists are empty, since they are what separates the
// two.
void TWriter::WriteComponent(TComponent* Component) {
    WriteStr(Component->ClassName());
    WriteStr(Component->Name());
    // The reader makes each child with its class's factory, so a fresh
    // instance made the same way is what it starts from. The root is read
    // into an instance its caller made: the declared defaults stand there.
    const TClassInfo& Class = Component->ClassType();
    // Free is the deleter, so the instance made for comparison is released when this call ends,
    // also if writing throws. For the root, or a class without a factory, the pointer is null and
    // only declared defaults count.
    const std::unique_ptr<TObject, void (*)(TObject*)> Fresh(
        Component != FRoot && Class.Factory ? Class.CreateInstance(nullptr) : nullptr, Free);
    WriteProperties(Component, dynamic_cast<const TPersistent*>(Fresh.get()));
    WriteListEnd();
    Component->GetChildren(
        [this](TComponent* Child) {
            // Subcomponents are passed over here; WriteProperty writes those their owner
            // publishes, under the name of the property.
            if (!Child->IsSubComponent()) WriteComponent(Child);
        },
        FRoot ? FRoot : Component);
    WriteListEnd();
}

void TWriter::WriteProperties(const TPersistent* Instance) {
    WriteProperties(Instance, nullptr);
}

void TWriter::WriteProperties(const TPersistent* Instance, const TPersistent* Reference) {
    // A reference of another class says nothing of this one's values.
    if (Reference && &Reference->ClassType() != &Instance->ClassType()) Reference = nullptr;
    // A component's name is written before its properties, not among them.
    bool IsComponent = dynamic_cast<const TComponent*>(Instance) != nullptr;
    for (const TPropInfo* Prop : GetPropList(Instance))
        if (IsStoredProp(Instance, *Prop) && !(IsComponent && Prop->Name == u"Name"))
            WriteProperty(Instance, *Prop, Reference);
    // DefineProperties runs code of the instance's class, so the path is put back afterwards. The
    // cast is needed because the method is not const, although here it is called to write.
    String Saved = FPropPath;
    const_cast<TPersistent*>(Instance)->DefineProperties(this);
    FPropPath = Saved;
}

void TWriter::WritePropName(const String& Name) {
    // FPropPath holds the enclosing property names, each with its dot: with the path "Font." the
    // name "Size" is written as "Font.Size".
    WriteStr(FPropPath + Name);
}

// Each case either returns before it writes or writes the name followed by exactly one value; a
// name without its value would put the rest of the stream out of step. Nested objects are the
// exception, as they write their own names under a longer path.
void TWriter::WriteProperty(const TPersistent* Instance, const TPropInfo& Prop, const TPersistent* Reference) {
    const TTypeInfo& Type = *Prop.PropType;
    // An ordinal equal to its declared default is left out unless the
    // reference holds another value.
    auto LeftOut = [&](Int64 Value) {
        // With a default of 0, a value of 0 is left out if the fresh instance holds 0 too, but
        // written if its constructor set 5. Without a declared default the value is always
        // written.
        return Prop.HasDefault && Value == Prop.Default && (!Reference || GetOrdProp(Reference, Prop) == Value);
    };
    switch (Type.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkInt64: {
        if (Prop.IsReadOnly()) return;
        Int64 Value = GetOrdProp(Instance, Prop);
        if (LeftOut(Value)) return;
        WritePropName(Prop.Name);
        String Ident;
        // The name is used only if the registered function accepts the value; other values are
        // written as plain numbers.
        if (TIntToIdent ToIdent = FindIntToIdent(Type); ToIdent && ToIdent(Integer(Value), Ident))
            WriteIdent(Ident);
        else
            WriteInteger(Value);
        return;
    }
    case tkEnumeration: {
        if (Prop.IsReadOnly()) return;
        Int64 Value = GetOrdProp(Instance, Prop);
        if (LeftOut(Value)) return;
        WritePropName(Prop.Name);
        // Booleans are enumerations by kind but have value tags of their own, so they are told
        // apart by the type's name.
        if (Type.Name == u"Boolean" || Type.Name == u"bool")
            WriteBoolean(Value != 0);
        else
            WriteIdent(GetEnumName(Type, Value));
        return;
    }
    case tkSet: {
        if (Prop.IsReadOnly()) return;
        Int64 Value = GetOrdProp(Instance, Prop);
        if (LeftOut(Value)) return;
        WritePropName(Prop.Name);
        std::vector<String> Names;
        // Turns the mask back into names, bit i being the element with ordinal i. A type without
        // an element type yields an empty set.
        for (size_t i = 0; Type.CompType && i < Type.CompType->EnumNames.size(); ++i)
            if (UInt64(Value) & (UInt64(1) << i)) Names.push_back(Type.CompType->EnumNames[i]);
        WriteSet(Names);
        return;
    }
    case tkFloat:
        // Floating-point values are written without a comparison with a default, so a zero reaches
        // the stream as well.
        if (Prop.IsReadOnly()) return;
        WritePropName(Prop.Name);
        WriteFloat(GetFloatProp(Instance, Prop));
        return;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        if (Prop.IsReadOnly()) return;
        String Value = GetStrProp(Instance, Prop);
        // Empty text is left out only if the fresh instance is empty too; otherwise the reader
        // would keep the text its constructor set.
        if (Value.empty() && (!Reference || GetStrProp(Reference, Prop).empty())) return;
        WritePropName(Prop.Name);
        WriteString(Value);
        return;
    }
    case tkMethod: {
        TMethod Value = GetMethodProp(Instance, Prop);
        // Only the method's name is stored, so a handler that has none cannot be written.
        if (!Value.Assigned || Value.Name.empty()) return;
        WritePropName(Prop.Name);
        WriteIdent(Value.Name);
        return;
    }
    case tkClass: {
        TObject* Value = GetObjectProp(Instance, Prop);
        if (!Value) return;
        // The tests go from the particular to the general. TPersistent must come last, or a
        // component that is merely referred to would have its properties written here as if it
        // were a nested object.
        if (auto* Component = dynamic_cast<TComponent*>(Value)) {
            // A part of this instance: its properties, under the property's name.
            if (Component->IsSubComponent() && Component->Owner() == Instance) {
                String Saved = FPropPath;
                FPropPath += Prop.Name + u".";
                WriteProperties(Component, NestedReference(Reference, Prop));
                FPropPath = Saved;
                return;
            }
            // A reference: the component's name, with its owner's when that is not the root.
            if (Component->Name().empty()) return;
            String Name = Component->Name();
            // A component owned by another one gets a qualified name such as "Module1.Query1"; one
            // owned by the root is written as "Query1".
            if (Component->Owner() && Component->Owner() != FRoot && !Component->Owner()->Name().empty())
                Name = Component->Owner()->Name() + u"." + Name;
            WritePropName(Prop.Name);
            WriteIdent(Name);
            return;
        }
        if (auto* Strings = dynamic_cast<TStrings*>(Value)) {
            if (Strings->Count() == 0) return;
            // The lines are stored as a list under a name of its own, such as "Items.Strings". An
            // empty list of strings writes nothing.
            WritePropName(Prop.Name + u".Strings");
            WriteListBegin();
            for (Integer i = 0; i < Strings->Count(); ++i)
                WriteString(Strings->Get(i));
            WriteListEnd();
            return;
        }
        // An empty collection is still written, as an empty list, unlike empty strings.
        if (auto* Collection = dynamic_cast<TCollection*>(Value)) {
            WritePropName(Prop.Name);
            WriteCollection(Collection);
            return;
        }
        if (auto* Nested = dynamic_cast<TPersistent*>(Value)) {
            String Saved = FPropPath;
            FPropPath += Prop.Name + u".";
            WriteProperties(Nested, NestedReference(Reference, Prop));
            FPropPath = Saved;
        }
        return;
    }
    default:
        return;
    }
}

void TWriter::WriteValue(TValueType Value) {
    WriteByte(*FStream, Value);
}

void TWriter::WriteInteger(Int64 Value) {
    // Picks the narrowest form that holds the value: 100 takes one byte, 200 takes two and 40000
    // takes four. The tag written first tells the reader how many bytes follow.
    if (Value >= -128 && Value <= 127) {
        WriteValue(vaInt8);
        WriteShortInt(*FStream, ShortInt(Value));
    } else if (Value >= -32768 && Value <= 32767) {
        WriteValue(vaInt16);
        WriteSmallInt(*FStream, SmallInt(Value));
    } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
        WriteValue(vaInt32);
        ::WriteInteger(*FStream, Integer(Value));
    } else {
        WriteValue(vaInt64);
        WriteInt64(*FStream, Value);
    }
}

void TWriter::WriteBoolean(bool Value) {
    WriteValue(Value ? vaTrue : vaFalse);
}

void TWriter::WriteString(const String& Value) {
    if (IsAscii(Value)) {
        // Each code unit is below 0x80 here, so narrowing it to a char loses nothing. Up to 255
        // characters the length fits the single byte of vaString; longer text needs vaLString and
        // its wider count.
        std::string Bytes(Value.begin(), Value.end());
        if (Bytes.size() <= 255) {
            WriteValue(vaString);
            WriteByte(*FStream, Byte(Bytes.size()));
        } else {
            WriteValue(vaLString);
            ::WriteInteger(*FStream, Integer(Bytes.size()));
        }
        FStream->WriteBuffer(Bytes.data(), Int64(Bytes.size()));
        return;
    }
    std::string Bytes = Utf8(Value);
    // UTF-8 is used only where it is shorter than two bytes per code unit. "né" takes 3 bytes
    // against 4 and goes out as UTF-8; "é" alone takes 2 against 2 and is written as wide text.
    if (Bytes.size() < 2 * Value.size()) {
        WriteValue(vaUTF8String);
        ::WriteInteger(*FStream, Integer(Bytes.size()));
        FStream->WriteBuffer(Bytes.data(), Int64(Bytes.size()));
        return;
    }
    // The count here is in code units, not bytes, unlike in the other string forms.
    WriteValue(vaWString);
    ::WriteInteger(*FStream, Integer(Value.size()));
    for (Char C : Value)
        WriteWord(*FStream, Word(C));
}

void TWriter::WriteIdent(const String& Ident) {
    // These words have value tags of their own and are written without any text. The comparison
    // respects case, so "TRUE" is written as an ordinary identifier.
    if (Ident == u"False" || Ident == u"false") {
        WriteValue(vaFalse);
    } else if (Ident == u"True" || Ident == u"true") {
        WriteValue(vaTrue);
    } else if (Ident == u"nil") {
        WriteValue(vaNil);
    } else if (Ident == u"Null") {
        WriteValue(vaNull);
    } else {
        WriteValue(vaIdent);
        WriteStr(Ident);
    }
}

void TWriter::WriteFloat(Extended Value) {
    WriteValue(vaExtended);
    WriteExtended(*FStream, Value);
}

void TWriter::WriteSet(const std::vector<String>& Names) {
    WriteValue(vaSet);
    for (const String& Name : Names)
        WriteStr(Name);
    // The empty name ends the set, so no element may have an empty name itself.
    WriteStr(String());
}

void TWriter::WriteCollection(const TCollection* Collection) {
    WriteValue(vaCollection);
    // The reader makes each item with the item class's constructor: a value
    // is left out only where a fresh item holds it too (a text such as
    // "Y" set to "" is written).
    const TClassInfo* ItemClass = Collection ? &Collection->ItemClass() : nullptr;
    // One fresh item serves as the reference for all items, and none is made for an empty
    // collection. It is released when the call ends.
    const std::unique_ptr<TObject, void (*)(TObject*)> Fresh(
        ItemClass && ItemClass->ItemFactory && Collection->Count() > 0 ? ItemClass->ItemFactory(nullptr)
                                                                       : nullptr,
        Free);
    for (Integer i = 0; Collection && i < Collection->Count(); ++i) {
        WriteListBegin();
        String Saved = FPropPath;
        // Property names inside an item start from the item itself, so the outer path is cleared
        // while it is written and restored afterwards.
        FPropPath.clear();
        WriteProperties(Collection->Items(i), dynamic_cast<const TPersistent*>(Fresh.get()));
        FPropPath = Saved;
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::WriteBinary(const TBytes& Data) {
    WriteValue(vaBinary);
    ::WriteInteger(*FStream, Integer(Data.size()));
    if (!Data.empty()) FStream->WriteBuffer(Data.data(), Int64(Data.size()));
}

// Writes bare text without a value tag, for names and identifiers whose place in the stream
// already tells what they are. Text values go through WriteString.
void TWriter::WriteStr(const String& Value) {
    WriteShortString(*FStream, Utf8(Value));
}

// The reading function is ignored here. WriteData must write one complete value, because the name
// is already in the stream when it runs.
void TWriter::DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    WritePropName(Name);
    WriteData(this);
}

void TWriter::DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    // The data is collected in memory first, since WriteBinary puts the length before the bytes.
    // The name follows only after that, so nothing is in the stream yet if WriteData throws.
    TMemoryStream Data;
    WriteData(&Data);
    TBytes Bytes(size_t(Data.Size()));
    // WriteData leaves the position at the end of what it wrote, so it is set back before reading.
    Data.SetPosition(0);
    if (!Bytes.empty()) Data.ReadBuffer(Bytes.data(), Int64(Bytes.size()));
    WritePropName(Name);
    WriteBinary(Bytes);
}

void WriteComponent(TStream& Stream, TComponent* Instance) {
    TWriter Writer(&Stream);
    Writer.WriteRootComponent(Instance);
}
