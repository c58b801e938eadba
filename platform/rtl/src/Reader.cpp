// The component stream reader: a structure check of the whole stream, then
// the components with their properties, references resolved at the end,
// and Loaded for every component read.

#include "rtl/ClassBuilder.h"
#include "rtl/Collection.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/Filer.h"
#include "rtl/StreamData.h"
#include "rtl/StringList.h"
#include "rtl/TextCompare.h"

#include <algorithm>

namespace {

const char16_t* const SInvalidStream = u"Invalid stream format";
const char16_t* const SInvalidValue = u"Invalid property value";

// Cuts a dotted path at each dot and keeps empty pieces, so there is at least one part:
// "Font.Size" gives "Font" and "Size", and an empty path gives one empty string. ReadProperty
// relies on this when it takes Parts.back().
std::vector<String> SplitPath(const String& Path) {
    std::vector<String> Parts;
    size_t Start = 0;
    for (;;) {
        size_t Dot = Path.find(u'.', Start);
        Parts.push_back(Path.substr(Start, Dot == String::npos ? String::npos : Dot - Start));
        if (Dot == String::npos) break;
        Start = Dot + 1;
    }
    return Parts;
}

// Returns Name unchanged when there is no owner, when the name is free or when Self already holds
// it. Otherwise it counts up until FindComponent finds nothing: with "Form" and "Form_1" both
// taken, the answer is "Form_2".
String UniqueName(TComponent* Owner, const String& Name, const TComponent* Self) {
    if (!Owner) return Name;
    TComponent* Taken = Owner->FindComponent(Name);
    if (!Taken || Taken == Self) return Name;
    for (Integer N = 1;; ++N) {
        String Candidate = Name + u"_" + IntToStr(N);
        if (!Owner->FindComponent(Candidate)) return Candidate;
    }
}

} // namespace

const TClassInfo& TReader::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TReader, TFiler>().Build();
    return Info;
}

// Does not return: it throws EReadError with the place in front of the message. Callers count on
// that and carry on after a failed check with no return of their own. The place comes from
// DescribePosition when that is set, otherwise it is the plain byte offset.
void TReader::Error(const String& Message, Int64 Offset) {
    String Place = DescribePosition ? DescribePosition(Offset) : u"Offset " + IntToStr(Offset);
    throw EReadError(Place + u": " + Message);
}

void TReader::ReadSignature() {
    // Taken before the read so that the error points at the start of the signature. A stream with
    // fewer than four bytes left fails the same way as one with wrong bytes.
    Int64 Offset = FStream->Position();
    char Signature[4] = {};
    if (FStream->Read(Signature, 4) != 4 || std::string(Signature, 4) != "TPF0") Error(SInvalidStream, Offset);
}

// ---- Structure check ----

void TReader::CheckValue() {
    // Steps over one value of whatever kind without decoding it, calling itself for nested values.
    // Errors about a scalar or string carry the offset of its type byte, not of the place inside
    // it where the data ran out.
    Int64 Offset = FStream->Position();
    Int64 Remaining = FStream->Size() - Offset;
    // Moves forward by Count bytes, but only if that many are left. A negative length taken from
    // the stream is refused here too, as it would otherwise move the position backwards.
    auto Need = [&](Int64 Count) {
        if (Count < 0 || Count > FStream->Size() - FStream->Position()) Error(SInvalidStream, Offset);
        FStream->Seek(Count, soCurrent);
    };
    if (Remaining < 1) Error(SInvalidStream, Offset);
    switch (ReadByte(*FStream)) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList:
        while (NextValue() != vaNull) {
            // The counter is a member, so values of nested and of separate lists add up to one
            // total. With MaxListValues at 2, the third value fails; a negative MaxListValues
            // means no limit.
            if (MaxListValues >= 0 && ++FListValues > MaxListValues)
                Error(SInvalidStream, FStream->Position());
            CheckValue();
        }
        ReadByte(*FStream);
        return;
    case vaInt8:
        Need(1);
        return;
    case vaInt16:
        Need(2);
        return;
    case vaInt32:
    case vaSingle:
        Need(4);
        return;
    case vaExtended:
        Need(10);
        return;
    case vaInt64:
    case vaDouble:
    case vaCurrency:
    case vaDate:
        Need(8);
        return;
    case vaString:
    case vaIdent:
        // Proves that the length byte exists, steps back to read it, then skips that many bytes of
        // text. The longer kinds below do the same with a four-byte length.
        Need(1);
        FStream->Seek(-1, soCurrent);
        Need(ReadByte(*FStream));
        return;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        Need(4);
        FStream->Seek(-4, soCurrent);
        // The global ReadInteger takes four raw bytes; the member of the same name would expect a
        // type byte in front of them.
        Need(::ReadInteger(*FStream));
        return;
    case vaWString:
        Need(4);
        FStream->Seek(-4, soCurrent);
        // The length counts two-byte units. Widening before the multiplication matters: a length
        // of 0x7FFFFFFF doubled does not fit in 32 bits.
        Need(Int64(::ReadInteger(*FStream)) * 2);
        return;
    case vaSet:
        // A set is a run of short strings closed by one of length zero. The loop ends only by
        // return or exception, so control cannot fall into the collection case.
        for (;;) {
            Need(1);
            FStream->Seek(-1, soCurrent);
            Byte Length = ReadByte(*FStream);
            if (Length == 0) return;
            Need(Length);
        }
    case vaCollection:
        while (NextValue() != vaNull) {
            // An item may start with an integer, then comes a list of name and value pairs.
            // ReadCollection must accept the same layout.
            TValueType Next = NextValue();
            if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32) CheckValue();
            if (NextValue() != vaList) Error(SInvalidStream, FStream->Position());
            ReadByte(*FStream);
            while (NextValue() != vaNull) {
                if (ReadStr().empty()) Error(SInvalidStream, FStream->Position());
                CheckValue();
            }
            ReadByte(*FStream);
        }
        ReadByte(*FStream);
        return;
    default:
        Error(SInvalidStream, Offset);
    }
}

// Checks one component and, by recursion, its children: optional prefix, class name, component
// name, properties up to a vaNull, children up to a vaNull. ReadChild and ReadComponentBody later
// read this same layout, so a change to one has to be made in the others.
void TReader::CheckStructure() {
    Int64 Offset = FStream->Position();
    if (FStream->Size() - Offset < 1) Error(SInvalidStream, Offset);
    Byte Prefix = ReadByte(*FStream);
    // The prefix is optional and shares its place with the length byte of the class name. A high
    // half of 0xF marks a prefix, such as 0xF2 with flag bits 2; a byte such as 0x05 is a name
    // length and is put back. Class names of 240 bytes or more would therefore be taken for a
    // prefix.
    if ((Prefix & 0xF0) == 0xF0) {
        if (Prefix & ffChildPos) CheckValue();
    } else {
        FStream->Seek(-1, soCurrent);
    }
    if (ReadStr().empty()) Error(SInvalidStream, Offset);
    // The component name may be empty, unlike the class name before it.
    ReadStr();
    // A property name begins with its length byte, so peeking for vaNull is enough to tell the end
    // of the list from another name.
    while (NextValue() != vaNull) {
        Int64 PropOffset = FStream->Position();
        if (ReadStr().empty()) Error(SInvalidStream, PropOffset);
        CheckValue();
    }
    ReadByte(*FStream);
    while (NextValue() != vaNull)
        CheckStructure();
    ReadByte(*FStream);
}

// ---- Components ----

void TReader::ReadRootComponent(TComponent* ARoot) {
    // The check runs over the whole component tree before ARoot is touched, so a malformed stream
    // fails with the component unchanged. Reading then starts again from just after the signature.
    ReadSignature();
    Int64 Start = FStream->Position();
    try {
        CheckStructure();
    } catch (const EReadError&) {
        // Errors raised through Error already name their place, so they pass unchanged; other
        // exceptions are turned into EReadError with the current position.
        throw;
    } catch (const Exception& E) {
        Error(E.Message(), FStream->Position());
    }
    FStream->SetPosition(Start);

    SetRoot(ARoot);
    Byte Prefix = ReadByte(*FStream);
    if ((Prefix & 0xF0) == 0xF0) {
        if (Prefix & ffChildPos) ReadInteger();
    } else {
        FStream->Seek(-1, soCurrent);
    }
    String ClassName = ReadStr();
    // The class in the stream may be that of ARoot or one of its ancestors, so a stream written
    // for a base class also loads into a descendant.
    bool Matches = false;
    for (const TClassInfo* Class = &ARoot->ClassType(); Class && !Matches; Class = Class->Parent)
        Matches = SameText(Class->Name, ClassName);
    if (!Matches) Error(u"Class " + ClassName + u" does not match " + ARoot->ClassName(), Start);
    String Name = ReadStr();
    // ARoot may join an owner that already has a component of this name, so the name is made
    // unique there first.
    if (!Name.empty() && ARoot->Name() != Name) ARoot->SetName(UniqueName(ARoot->Owner(), Name, ARoot));
    ARoot->IncludeComponentState({csLoading, csReading});
    FLoaded.push_back(ARoot);
    try {
        ReadComponentBody(ARoot, ARoot, Start);
        // References wait until the whole tree is read, because a property may name a component
        // that comes later in the stream.
        for (const TFixup& Fixup : FFixups) {
            std::vector<String> Parts = SplitPath(Fixup.Name);
            // One part names a component found through the root. Two parts, as in
            // "Frame1.Button1", name a component inside another one, and the first part may also
            // be the root itself. Longer paths are left to FindReference.
            TComponent* Found = Parts.size() == 1 ? ARoot->FindComponent(Parts[0]) : nullptr;
            if (Parts.size() == 2)
                if (TComponent* Owner = SameText(Parts[0], ARoot->Name()) ? ARoot : ARoot->FindComponent(Parts[0]))
                    Found = Owner->FindComponent(Parts[1]);
            if (!Found && SameText(Fixup.Name, ARoot->Name())) Found = ARoot;
            // The root's own name is tried before the hook. When FindReference is set, its answer
            // is final: a null result is stored in the property, and the "not found" error is
            // raised only without the hook.
            if (!Found && FindReference) Found = FindReference(Fixup.Name);
            else if (!Found) Error(u"Component " + Fixup.Name + u" not found", Fixup.Offset);
            try {
                SetObjectProp(Fixup.Instance, *Fixup.Prop, Found);
            } catch (const Exception& E) {
                Error(u"Error reading " + Fixup.Prop->Name + u": " + E.Message(), Fixup.Offset);
            }
        }
    } catch (...) {
        // On failure both state flags come off everything read so far and Loaded is not called for
        // any of it.
        for (TComponent* Component : FLoaded)
            Component->ExcludeComponentState({csLoading, csReading});
        throw;
    }
    // csReading is cleared on all components before the first Loaded runs, so no Loaded sees
    // another component still marked as reading. The calls follow the order of FLoaded, with the
    // root first.
    for (TComponent* Component : FLoaded)
        Component->ExcludeComponentState({csReading});
    for (TComponent* Component : FLoaded)
        Component->Loaded();
    ARoot->ExcludeComponentState({csLoading});
}

// Two lists in a row, properties and then children, each closed by its own vaNull. LookupRoot is
// handed down unchanged; it decides where inherited children are searched for.
void TReader::ReadComponentBody(TComponent* Component, TComponent* LookupRoot, Int64) {
    while (!EndOfList())
        ReadProperty(Component, LookupRoot);
    ReadListEnd();
    while (!EndOfList())
        ReadChild(Component, LookupRoot);
    ReadListEnd();
}

// Parent is where a new component is placed, while LookupRoot is where an inherited one is found
// by name. An inherited child is not created or given a parent again, it only receives its
// streamed properties.
void TReader::ReadChild(TComponent* Parent, TComponent* LookupRoot) {
    Int64 Offset = FStream->Position();
    Byte Flags = 0;
    Byte Prefix = ReadByte(*FStream);
    if ((Prefix & 0xF0) == 0xF0) {
        Flags = Prefix & 0x0F;
        // The child position is read to get past it and is not used.
        if (Flags & ffChildPos) ReadInteger();
    } else {
        FStream->Seek(-1, soCurrent);
    }
    String ClassName = ReadStr();
    String Name = ReadStr();
    TComponent* Component = nullptr;
    if (Flags & ffInherited) {
        Component = Name.empty() ? nullptr : LookupRoot->FindComponent(Name);
        if (!Component) Error(u"Ancestor for '" + Name + u"' not found", Offset);
    } else {
        // Failures while creating or naming the component are reported at the offset where the
        // child starts. An unknown class thus reaches the caller as EReadError, not as
        // EClassNotFound.
        try {
            if (CreateComponent) {
                // The hook, when set, replaces the lookup by class name entirely; a null result
                // from it counts as an unknown class.
                Component = CreateComponent(ClassName, FRoot);
            } else {
                const TClassInfo& Class = FindClass(ClassName);
                if (!Class.InheritsFrom(TComponent::StaticClassInfo())) throw EClassNotFound(u"Class " + ClassName + u" not found");
                Component = dynamic_cast<TComponent*>(Class.CreateInstance(FRoot));
            }
            if (!Component) throw EClassNotFound(u"Class " + ClassName + u" not found");
            if (!Name.empty()) Component->SetName(Name);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& E) {
            Error(E.Message(), Offset);
        }
        // The flags are set before SetParentComponent, so that code run by the new parent already
        // sees a component that is loading.
        Component->IncludeComponentState({csLoading, csReading});
        FLoaded.push_back(Component);
        Component->SetParentComponent(Parent);
    }
    // True only for an inherited component met for the first time; one created above is already in
    // the list. The test keeps Loaded from being called twice for the same component.
    if (std::find(FLoaded.begin(), FLoaded.end(), Component) == FLoaded.end()) {
        Component->IncludeComponentState({csLoading, csReading});
        FLoaded.push_back(Component);
    }
    // Inside an inline frame, inherited children are the frame's own.
    ReadComponentBody(Component, (Flags & ffInline) ? Component : LookupRoot, Offset);
}

// Reads one property: its name, then its value. The name is tried as a published property, then as
// the lines of a string list, and last as one that the object declares in DefineProperties.
void TReader::ReadProperty(TPersistent* Instance, TComponent* LookupRoot) {
    Int64 Offset = FStream->Position();
    // ReadPropValue reports its errors at this offset. Reading a collection overwrites it with the
    // offsets of the items' properties.
    FPropOffset = Offset;
    String FullName = ReadStr();
    std::vector<String> Parts = SplitPath(FullName);
    auto* Component = dynamic_cast<TComponent*>(Instance);
    String Owner = Component && !Component->Name().empty() ? Component->Name() + u"." : String();
    try {
        TPersistent* Target = Instance;
        // Walks all parts but the last. For "Font.Size" it moves from the component to its Font
        // object, and Size is then read into that object. A step that is missing, is no class
        // property or holds null ends in an error.
        for (size_t i = 0; i + 1 < Parts.size(); ++i) {
            const TPropInfo* Prop = GetPropInfo(Target, Parts[i]);
            TPersistent* Next = Prop && Prop->Kind() == tkClass ? dynamic_cast<TPersistent*>(GetObjectProp(Target, *Prop)) : nullptr;
            if (!Next) Error(u"Property " + FullName + u" does not exist", Offset);
            // A part of the component is loading with it, and completes with it.
            if (auto* Part = dynamic_cast<TComponent*>(Next); Part && Part->IsSubComponent() &&
                                                               std::find(FLoaded.begin(), FLoaded.end(), Part) == FLoaded.end()) {
                Part->IncludeComponentState({csLoading, csReading});
                FLoaded.push_back(Part);
            }
            Target = Next;
        }
        const String& Last = Parts.back();
        if (const TPropInfo* Prop = GetPropInfo(Target, Last)) {
            ReadPropValue(Target, *Prop, LookupRoot);
            return;
        }
        if (auto* Strings = dynamic_cast<TStrings*>(Target); Strings && SameText(Last, u"Strings")) {
            // The lines are read whole first, so a value of another kind
            // leaves the list as it was; then they move in.
            std::vector<String> Lines;
            ReadListBegin();
            while (!EndOfList())
                Lines.push_back(ReadString());
            ReadListEnd();
            auto* List = dynamic_cast<TStringList*>(Strings);
            Strings->BeginUpdate();
            try {
                Strings->Clear();
                // The number of lines is known by now, so room is made once, and for a TStringList
                // the lines are moved in.
                if (List) List->SetCapacity(Integer(Lines.size()));
                for (String& Line : Lines)
                    List ? List->AddObjectMoved(std::move(Line), nullptr) : Strings->Add(Line);
            } catch (...) {
                Strings->EndUpdate();
                throw;
            }
            Strings->EndUpdate();
            return;
        }
        // DefineProperties calls back into DefineProperty or DefineBinaryProperty for each name it
        // knows. The one equal to FPropName reads the value and sets FDefinedFound; if none does,
        // the property is unknown.
        FPropName = Last;
        FDefinedFound = false;
        Target->DefineProperties(this);
        if (!FDefinedFound) Error(u"Property " + FullName + u" does not exist", Offset);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& E) {
        Error(u"Error reading " + Owner + FullName + u": " + E.Message(), Offset);
    }
}

// Picks the reader by the declared type of the property, not by the type byte in the stream. A
// value that does not suit the declared type is refused by that reader.
void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo& Prop, TComponent* LookupRoot) {
    const TTypeInfo& Type = *Prop.PropType;
    switch (Type.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkInt64:
        // An integer may be streamed as the name of a constant; it is accepted only if a converter
        // is registered for this type and knows the name.
        if (NextValue() == vaIdent) {
            String Ident = ReadIdent();
            Integer Value = 0;
            TIdentToInt ToInt = FindIdentToInt(Type);
            if (!ToInt || !ToInt(Ident, Value)) Error(SInvalidValue + String(u": ") + Ident, FPropOffset);
            SetOrdProp(Instance, Prop, Value);
        } else {
            SetOrdProp(Instance, Prop, ReadInt64());
        }
        return;
    case tkEnumeration:
        // True and false have type bytes of their own and carry no name, so they are stored as 1
        // and 0. Other enumeration values come as identifiers.
        if (NextValue() == vaFalse || NextValue() == vaTrue)
            SetOrdProp(Instance, Prop, ReadBoolean() ? 1 : 0);
        else
            SetEnumProp(Instance, Prop, ReadIdent());
        return;
    // SetSetProp takes the names as one text, so "akLeft" and "akTop" become "akLeft,akTop". An
    // empty set gives an empty text.
    case tkSet: {
        std::vector<String> Names = ReadSet();
        String Joined;
        for (const String& Name : Names)
            Joined += (Joined.empty() ? u"" : u",") + Name;
        SetSetProp(Instance, Prop, Joined);
        return;
    }
    case tkFloat:
        SetFloatProp(Instance, Prop, ReadFloat());
        return;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        SetStrProp(Instance, Prop, ReadString());
        return;
    case tkMethod: {
        if (NextValue() == vaNil) {
            ReadValue();
            SetMethodProp(Instance, Prop, TMethod());
            return;
        }
        String Name = ReadIdent();
        // Handlers are looked up on the root, whichever component holds the event.
        TMethod Method = FindMethod(FRoot, Name);
        if (!Method.Assigned) Error(u"Method " + Name + u" not found", FPropOffset);
        SetMethodProp(Instance, Prop, Method);
        return;
    }
    case tkClass: {
        TValueType Next = NextValue();
        if (Next == vaNil) {
            ReadValue();
            SetObjectProp(Instance, Prop, nullptr);
        } else if (Next == vaIdent) {
            // Only the name is noted here; ReadRootComponent sets the property after everything is
            // read. The entry keeps plain pointers, so the instance and its property info must
            // live until then.
            FFixups.push_back({Instance, &Prop, ReadIdent(), FPropOffset});
        } else if (Next == vaCollection) {
            // The collection must already exist in the instance; it is filled in place, not
            // created or replaced.
            auto* Collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
            if (!Collection) Error(SInvalidValue, FPropOffset);
            ReadCollection(Collection, LookupRoot);
        } else {
            Error(SInvalidValue, FPropOffset);
        }
        return;
    }
    default:
        Error(SInvalidValue, FPropOffset);
    }
}

void TReader::ReadCollection(TCollection* Collection, TComponent* LookupRoot) {
    // Consumes the vaCollection byte that ReadPropValue has only peeked at.
    ReadValue();
    Collection->BeginUpdate();
    try {
        // The streamed items replace those the collection had, they are not added to them.
        Collection->Clear();
        while (!EndOfList()) {
            TValueType Next = NextValue();
            // The optional number in front of an item is skipped; items keep the order of the
            // stream.
            if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32) ReadInteger();
            ReadListBegin();
            TCollectionItem* Item = Collection->Add();
            while (!EndOfList())
                ReadProperty(Item, LookupRoot);
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        Collection->EndUpdate();
        throw;
    }
    Collection->EndUpdate();
}

// ---- Values ----

TValueType TReader::NextValue() {
    Int64 Offset = FStream->Position();
    if (Offset >= FStream->Size()) Error(SInvalidStream, Offset);
    TValueType Value = TValueType(ReadByte(*FStream));
    // Puts the byte back, so a caller can choose a reader that expects to consume the type byte
    // itself.
    FStream->Seek(-1, soCurrent);
    return Value;
}

TValueType TReader::ReadValue() {
    Int64 Offset = FStream->Position();
    if (Offset >= FStream->Size()) Error(SInvalidStream, Offset);
    return TValueType(ReadByte(*FStream));
}

// Accepts each integer width and widens it with its sign: a vaInt8 byte of 0xFF gives -1.
Int64 TReader::ReadInt64() {
    Int64 Offset = FStream->Position();
    switch (ReadValue()) {
    case vaInt8:
        return ReadShortInt(*FStream);
    case vaInt16:
        return ReadSmallInt(*FStream);
    case vaInt32:
        return ::ReadInteger(*FStream);
    case vaInt64:
        return ::ReadInt64(*FStream);
    default:
        Error(SInvalidValue, Offset);
    }
}

Integer TReader::ReadInteger() {
    Int64 Offset = FStream->Position();
    Int64 Value = ReadInt64();
    // The value decides, not its width in the stream: a vaInt64 holding 5 is accepted.
    if (Value < INT32_MIN || Value > INT32_MAX) Error(SInvalidValue, Offset);
    return Integer(Value);
}

bool TReader::ReadBoolean() {
    Int64 Offset = FStream->Position();
    TValueType Value = ReadValue();
    if (Value != vaTrue && Value != vaFalse) Error(SInvalidValue, Offset);
    return Value == vaTrue;
}

String TReader::ReadString() {
    Int64 Offset = FStream->Position();
    switch (ReadValue()) {
    case vaString: {
        std::string Bytes(ReadByte(*FStream), '\0');
        if (!Bytes.empty()) FStream->ReadBuffer(Bytes.data(), Int64(Bytes.size()));
        return FromAnsi(Bytes);
    }
    case vaLString:
    case vaUTF8String: {
        // Both kinds share one layout, so the type byte is read a second time to learn whether the
        // text is UTF-8 or ANSI.
        FStream->Seek(-1, soCurrent);
        bool Utf = ReadByte(*FStream) == vaUTF8String;
        Integer Length = ::ReadInteger(*FStream);
        // Tested before the buffer is allocated, so a damaged length cannot ask for more memory
        // than the stream has bytes left.
        if (Length < 0 || Length > FStream->Size() - FStream->Position()) Error(SInvalidStream, Offset);
        std::string Bytes(size_t(Length), '\0');
        if (Length) FStream->ReadBuffer(Bytes.data(), Length);
        return Utf ? FromUtf8(Bytes) : FromAnsi(Bytes);
    }
    case vaWString: {
        Integer Length = ::ReadInteger(*FStream);
        if (Length < 0 || Int64(Length) * 2 > FStream->Size() - FStream->Position()) Error(SInvalidStream, Offset);
        String Result;
        Result.reserve(size_t(Length));
        for (Integer i = 0; i < Length; ++i)
            Result += Char(ReadWord(*FStream));
        return Result;
    }
    default:
        Error(SInvalidValue, Offset);
    }
}

// Some words are streamed as a bare type byte without text; they are turned back into their names
// here.
String TReader::ReadIdent() {
    Int64 Offset = FStream->Position();
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return u"False";
    case vaTrue:
        return u"True";
    case vaNil:
        return u"nil";
    case vaNull:
        return u"Null";
    default:
        Error(SInvalidValue, Offset);
    }
}

Extended TReader::ReadFloat() {
    Int64 Offset = FStream->Position();
    // Peeks instead of reading, because ReadInt64 in the integer cases must still find the type
    // byte.
    switch (NextValue()) {
    case vaExtended:
        ReadValue();
        return ReadExtended(*FStream);
    case vaDouble:
        ReadValue();
        return ReadDouble(*FStream);
    case vaSingle:
        ReadValue();
        return ReadSingle(*FStream);
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return Extended(ReadInt64());
    default:
        Error(SInvalidValue, Offset);
    }
}

std::vector<String> TReader::ReadSet() {
    Int64 Offset = FStream->Position();
    if (ReadValue() != vaSet) Error(SInvalidValue, Offset);
    std::vector<String> Names;
    // An empty string closes the set, so an empty set yields no names.
    for (String Name = ReadStr(); !Name.empty(); Name = ReadStr())
        Names.push_back(Name);
    return Names;
}

void TReader::ReadListBegin() {
    Int64 Offset = FStream->Position();
    if (ReadValue() != vaList) Error(SInvalidValue, Offset);
}

void TReader::ReadListEnd() {
    Int64 Offset = FStream->Position();
    if (ReadValue() != vaNull) Error(SInvalidValue, Offset);
}

TBytes TReader::ReadBinary() {
    Int64 Offset = FStream->Position();
    if (ReadValue() != vaBinary) Error(SInvalidValue, Offset);
    Integer Length = ::ReadInteger(*FStream);
    if (Length < 0 || Length > FStream->Size() - FStream->Position()) Error(SInvalidStream, Offset);
    TBytes Data(static_cast<size_t>(Length));
    if (Length) FStream->ReadBuffer(Data.data(), Length);
    return Data;
}

// Reads a bare length byte and UTF-8 text with no type byte in front, as used for class, component
// and property names.
String TReader::ReadStr() {
    return FromUtf8(ReadShortString(*FStream));
}

void TReader::SkipValue() {
    CheckValue();
}

// Called back from the object's DefineProperties; does nothing unless Name is the property being
// read. FPropName is cleared before ReadData runs, so a second definition of the same name cannot
// read again.
void TReader::DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) {
    if (FPropName.empty() || !ReadData || !SameText(Name, FPropName)) return;
    FPropName.clear();
    FDefinedFound = true;
    ReadData(this);
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) {
    if (FPropName.empty() || !ReadData || !SameText(Name, FPropName)) return;
    FPropName.clear();
    FDefinedFound = true;
    TBytes Bytes = ReadBinary();
    // The handler gets a copy of just this property's bytes, set to the start. However much of it
    // is read, the component stream already stands behind the value.
    TMemoryStream Data;
    if (!Bytes.empty()) Data.WriteBuffer(Bytes.data(), Int64(Bytes.size()));
    Data.SetPosition(0);
    ReadData(&Data);
}

// Loads into Instance, or creates the component when Instance is null. A component created here is
// freed if loading fails; one passed in stays with the caller.
TComponent* ReadComponent(TStream& Stream, TComponent* Instance) {
    if (!Instance) {
        Int64 Start = Stream.Position();
        TReader Peek(&Stream);
        Peek.ReadSignature();
        Byte Prefix = ReadByte(Stream);
        if ((Prefix & 0xF0) != 0xF0) Stream.Seek(-1, soCurrent);
        String ClassName = Peek.ReadStr();
        // The class name was needed only to create the instance. The stream goes back to the
        // signature, because ReadRootComponent reads everything from there.
        Stream.SetPosition(Start);
        Instance = dynamic_cast<TComponent*>(FindClass(ClassName).CreateInstance(nullptr));
        if (!Instance) throw EClassNotFound(u"Class " + ClassName + u" not found");
        try {
            TReader Reader(&Stream);
            Reader.ReadRootComponent(Instance);
        } catch (...) {
            Free(Instance);
            throw;
        }
        return Instance;
    }
    TReader Reader(&Stream);
    Reader.ReadRootComponent(Instance);
    return Instance;
}
