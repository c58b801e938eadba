/*
 * Answers run-time questions about types, classes and published properties, and reads or sets a
 * property given its name. TTypeInfo records hold a type's kind, names and range; class records
 * link to their parent, and searches walk that chain upwards. A by-name access looks up the
 * TPropInfo in a table built for the class on first use, then runs the accessor stored there once
 * it is found to suit the call. Registry and tables are guarded by locks, but they hold plain
 * pointers to the class and property records, which must therefore stay in place while in use.
 */
#include "rtl/TypeInfo.h"

#include "rtl/Encoding.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace detail {

String ClassNameOf(const std::type_info& Type) {
    // Demangling allocates; class names are asked for in messages and while
    // streaming, so each type is demangled once.
    static std::mutex Lock;
    // Lock guards this map for the whole call, demangling included, so two threads asking for the
    // same new type do not both do the work. The result is returned by value and stays usable
    // after the lock is released.
    static std::unordered_map<std::type_index, String> Cache;
    std::lock_guard Guard(Lock);
    auto Found = Cache.find(Type);
    if (Found != Cache.end()) return Found->second;

    int Status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. When it fails,
    // the raw name from type_info is used instead, so the caller still gets some text.
    std::unique_ptr<char, decltype(&std::free)> Demangled(
        abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status), &std::free);
    std::string Name = Status == 0 && Demangled ? Demangled.get() : Type.name();
    // Drop namespace qualifiers of the class itself, not those inside
    // template arguments: "detail::TFoo" -> "TFoo".
    const auto TemplateStart = Name.find('<');
    // Searching backwards from the first '<' skips any "::" inside template arguments:
    // "a::TBox<b::TItem>" becomes "TBox<b::TItem>". Without a '<', TemplateStart is npos and the
    // whole name is searched.
    const auto LastScope = Name.rfind("::", TemplateStart);
    if (LastScope != std::string::npos) Name.erase(0, LastScope + 2);
    return Cache.emplace(Type, FromUtf8(Name)).first->second;
}

namespace {
// Splits "a, b ,c" at the commas and trims each name.
std::vector<String> SplitNames(const String& Text) {
    std::vector<String> Names;
    size_t Start = 0;
    // The bound is inclusive so that an empty last piece is visited and then dropped like other
    // empty names. For "a," the second round starts at 2, the text's size, where substr is still
    // valid; Start then becomes 3 and the loop ends.
    while (Start <= Text.size()) {
        const size_t Comma = std::min(Text.find(u',', Start), Text.size());
        String Name = Trim(std::u16string_view(Text).substr(Start, Comma - Start));
        if (!Name.empty()) Names.push_back(std::move(Name));
        Start = Comma + 1;
    }
    return Names;
}
} // namespace

// The position of a name in the list is its ordinal, so reordering the list changes the meaning of
// stored numbers. "False,True" gives the range 0 to 1; an empty list gives a maximum of -1, which
// leaves no value in range.
TTypeInfo EnumTypeInfo(String Name, const String& CommaSeparatedNames) {
    TTypeInfo Info;
    Info.Kind = tkEnumeration;
    Info.Name = std::move(Name);
    Info.EnumNames = SplitNames(CommaSeparatedNames);
    Info.MinValue = 0;
    Info.MaxValue = static_cast<Int64>(Info.EnumNames.size()) - 1;
    return Info;
}

// Keeps the address of CompType, not a copy, so the element type's record must outlive this one.
// Three elements have a MaxValue of 2, and the largest mask is (1 << 3) - 1 = 7. From a MaxValue
// of 62 on, the shift would reach the sign bit of Int64, so the limit is given directly.
TTypeInfo SetTypeInfo(String Name, const TTypeInfo& CompType) {
    TTypeInfo Info;
    Info.Kind = tkSet;
    Info.Name = std::move(Name);
    Info.CompType = &CompType;
    Info.MinValue = 0;
    // Every combination of the element values is a valid mask.
    Info.MaxValue = CompType.MaxValue >= 62 ? std::numeric_limits<Int64>::max()
                                            : (Int64{1} << (CompType.MaxValue + 1)) - 1;
    return Info;
}

// Stores the function without calling it, so the class record is not built merely because a
// property of that class type is described.
TTypeInfo ClassTypeInfo(String Name, const TClassInfo& (*ClassInfoOfType)()) {
    TTypeInfo Info;
    Info.Kind = tkClass;
    Info.Name = std::move(Name);
    Info.ClassInfoOfType = ClassInfoOfType;
    return Info;
}

TTypeInfo MethodTypeInfo() {
    TTypeInfo Info;
    Info.Kind = tkMethod;
    Info.Name = u"TMethod";
    return Info;
}

} // namespace detail

// ---- Type information of the built-in types -----------------------------------

namespace {

// Takes the range from numeric_limits: a Byte gets 0 to 255. SetOrdProp checks new values against
// these bounds before it calls a setter.
template <class T>
TTypeInfo OrdinalTypeInfo(TTypeKind Kind, String Name) {
    TTypeInfo Info;
    Info.Kind = Kind;
    Info.Name = std::move(Name);
    Info.MinValue = static_cast<Int64>(std::numeric_limits<T>::min());
    // UInt64 is reflected through Int64: its upper half is not reachable.
    Info.MaxValue = std::numeric_limits<T>::max() > static_cast<UInt64>(std::numeric_limits<Int64>::max())
                        ? std::numeric_limits<Int64>::max()
                        : static_cast<Int64>(std::numeric_limits<T>::max());
    return Info;
}

// For types without an ordinal range: MinValue and MaxValue keep what TTypeInfo gives them.
// FloatType is filled in for strings and variants too, but it tells something only when Kind is
// tkFloat.
TTypeInfo SimpleTypeInfo(TTypeKind Kind, String Name, TFloatType FloatType = ftDouble) {
    TTypeInfo Info;
    Info.Kind = Kind;
    Info.Name = std::move(Name);
    Info.FloatType = FloatType;
    return Info;
}

} // namespace

// The pointer parameter is unnamed and only selects the overload, so a null pointer of the right
// type will do. The static gives each type one record at one address, built on first use; code
// that keys on that address, as the integer constants of the stream writer do, depends on this.
#define RTL_BUILTIN_TYPE_INFO(TType, Expression)                                                             \
    const TTypeInfo& TypeInfoOf(TType*) {                                                                    \
        static const TTypeInfo Info = Expression;                                                            \
        return Info;                                                                                         \
    }

// Boolean is described as an enumeration, so its properties can be read and set as the names False
// and True as well as by the ordinals 0 and 1.
RTL_BUILTIN_TYPE_INFO(bool, detail::EnumTypeInfo(u"Boolean", u"False,True"))
RTL_BUILTIN_TYPE_INFO(ShortInt, OrdinalTypeInfo<ShortInt>(tkInteger, u"ShortInt"))
RTL_BUILTIN_TYPE_INFO(Byte, OrdinalTypeInfo<Byte>(tkInteger, u"Byte"))
RTL_BUILTIN_TYPE_INFO(SmallInt, OrdinalTypeInfo<SmallInt>(tkInteger, u"SmallInt"))
RTL_BUILTIN_TYPE_INFO(Word, OrdinalTypeInfo<Word>(tkInteger, u"Word"))
RTL_BUILTIN_TYPE_INFO(Integer, OrdinalTypeInfo<Integer>(tkInteger, u"Integer"))
RTL_BUILTIN_TYPE_INFO(Cardinal, OrdinalTypeInfo<Cardinal>(tkInteger, u"Cardinal"))
RTL_BUILTIN_TYPE_INFO(Int64, OrdinalTypeInfo<Int64>(tkInt64, u"Int64"))
RTL_BUILTIN_TYPE_INFO(UInt64, OrdinalTypeInfo<UInt64>(tkInt64, u"UInt64"))
RTL_BUILTIN_TYPE_INFO(AnsiChar, OrdinalTypeInfo<unsigned char>(tkChar, u"AnsiChar"))
RTL_BUILTIN_TYPE_INFO(Char, OrdinalTypeInfo<Char>(tkWChar, u"Char"))
RTL_BUILTIN_TYPE_INFO(Single, SimpleTypeInfo(tkFloat, u"Single", ftSingle))
RTL_BUILTIN_TYPE_INFO(Double, SimpleTypeInfo(tkFloat, u"Double", ftDouble))
RTL_BUILTIN_TYPE_INFO(String, SimpleTypeInfo(tkUString, u"string"))
RTL_BUILTIN_TYPE_INFO(AnsiString, SimpleTypeInfo(tkLString, u"AnsiString"))
RTL_BUILTIN_TYPE_INFO(Variant, SimpleTypeInfo(tkVariant, u"Variant"))

#undef RTL_BUILTIN_TYPE_INFO

bool TTypeInfo::IsOrdinal() const {
    // Sets count as ordinals because their mask travels through the same GetOrd and SetOrd
    // accessors as numbers do. SetOrdProp refuses the kinds that fall to the default.
    switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkWChar:
    case tkInt64:
        return true;
    default:
        return false;
    }
}

// One setter of whatever kind makes the property writable; whether it fits the property's type is
// checked by Setter at the time of the call.
bool TPropInfo::IsReadOnly() const {
    return !(SetOrd || SetFloat || SetStr || SetObject || SetMethod || SetVariant);
}

// ---- Classes -----------------------------------------------------------------

bool TClassInfo::InheritsFrom(const TClassInfo& AClass) const {
    // A class inherits from itself here. Classes are compared by address, so a second record
    // describing the same class would not match.
    for (const TClassInfo* Class = this; Class; Class = Class->Parent)
        if (Class == &AClass) return true;
    return false;
}

// A class without a factory counts as abstract and raises an error instead of returning null.
TObject* TClassInfo::CreateInstance(TComponent* AOwner) const {
    if (!Factory) throw EInvalidOperation(u"Cannot create an instance of the abstract class " + Name);
    return Factory(AOwner);
}

// Searches the class itself before its ancestors, so a method published again in a derived class
// hides the inherited one. The result points into the Methods of the class that declared it.
const TMethodInfo* TClassInfo::MethodAddress(const String& AName) const {
    for (const TClassInfo* Class = this; Class; Class = Class->Parent)
        for (const TMethodInfo& Method : Class->Methods)
            if (SameText(Method.Name, AName)) return &Method;
    return nullptr;
}

namespace {

// Class names are identifiers: folding ASCII letters is all the case
// insensitivity they need.
String RegistryKey(const String& Name) {
    return UpperCase(Name);
}

// Maps upper-cased class names to class records it does not own. Every access to Classes below
// takes Lock first.
struct TClassRegistry {
    std::mutex Lock;
    std::map<String, const TClassInfo*> Classes;
};

// Built on first use, so classes can be registered from static initialisers in other source files,
// whatever order those run in.
TClassRegistry& Registry() {
    static TClassRegistry Instance;
    return Instance;
}

} // namespace

void RegisterClass(const TClassInfo& AClass) {
    auto& Reg = Registry();
    std::lock_guard Guard(Reg.Lock);
    // An existing entry is left as it is by emplace. Registering the same record again is
    // therefore harmless, while a different class under the same name, in whatever letter case, is
    // an error and the first one stays registered.
    auto [Slot, Added] = Reg.Classes.emplace(RegistryKey(AClass.Name), &AClass);
    if (!Added && Slot->second != &AClass)
        throw EFilerError(Format(u"A class named %s already exists", {AClass.Name}));
}

// Takes the lock anew for each class. If one of them raises an error, those before it in the list
// stay registered. The pointers must not be null.
void RegisterClasses(std::initializer_list<const TClassInfo*> AClasses) {
    for (const TClassInfo* Class : AClasses)
        RegisterClass(*Class);
}

void UnRegisterClass(const TClassInfo& AClass) {
    auto& Reg = Registry();
    std::lock_guard Guard(Reg.Lock);
    auto Found = Reg.Classes.find(RegistryKey(AClass.Name));
    // The address is compared as well as the name, so a class that was never registered cannot
    // remove another one that has its name.
    if (Found != Reg.Classes.end() && Found->second == &AClass) Reg.Classes.erase(Found);
}

// The counterpart of FindClass for callers that can go on without the class: an unknown name gives
// null. The lock covers the lookup alone, not the use of the returned record.
const TClassInfo* GetClass(const String& AClassName) {
    auto& Reg = Registry();
    std::lock_guard Guard(Reg.Lock);
    auto Found = Reg.Classes.find(RegistryKey(AClassName));
    return Found == Reg.Classes.end() ? nullptr : Found->second;
}

const TClassInfo& FindClass(const String& AClassName) {
    if (const TClassInfo* Class = GetClass(AClassName)) return *Class;
    throw EClassNotFound(Format(u"Class %s not found", {AClassName}));
}

// ---- Property lists ------------------------------------------------------------

namespace detail {

// Both members point into the Properties of the class and its ancestors, so those containers must
// not change once the table has been built.
struct TPropTable {
    std::vector<const TPropInfo*> List;
    // The first property of each name from the class up, by its name in
    // ASCII upper case (SameText's comparison).
    std::unordered_map<String, const TPropInfo*> ByName;
};

} // namespace detail

namespace {

// Table keys and searched names both pass through here, which is what makes the lookup ignore
// case. Letters outside ASCII stay as they are and must match exactly.
String AsciiUpperName(std::u16string_view Name) {
    String Upper(Name);
    for (char16_t& C : Upper)
        if (C >= u'a' && C <= u'z') C = char16_t(C - u'a' + u'A');
    return Upper;
}

// Builds the two views of a class's properties. If the parent publishes A and B, and the class
// publishes B and C, List is A, B, C with the class's own record for B, and ByName finds that same
// record.
std::unique_ptr<const detail::TPropTable> MakePropTable(const TClassInfo& AClass) {
    auto Table = std::make_unique<detail::TPropTable>();
    std::vector<const TClassInfo*> Chain;
    for (const TClassInfo* Class = &AClass; Class; Class = Class->Parent)
        Chain.push_back(Class);
    // Chain runs from the class up to its root, and emplace keeps the first entry for a key, so
    // the most derived publication of a name wins.
    for (const TClassInfo* Class : Chain)
        for (const TPropInfo& Prop : Class->Properties)
            Table->ByName.emplace(AsciiUpperName(Prop.Name), &Prop);
    // A name published again stands at the place its first ancestor gave
    // it, with the last publication's record.
    std::unordered_map<String, size_t> Place;
    // Runs from the root down, so inherited properties come before those a class adds. Streaming
    // follows this order.
    for (auto Class = Chain.rbegin(); Class != Chain.rend(); ++Class)
        for (const TPropInfo& Prop : (*Class)->Properties) {
            // List.size() is read before the push, so it is the index the new entry is about to
            // take. A later publication uses that index to replace the record in place.
            const auto [Found, Added] = Place.emplace(AsciiUpperName(Prop.Name), Table->List.size());
            if (Added)
                Table->List.push_back(&Prop);
            else
                Table->List[Found->second] = &Prop;
        }
    return Table;
}

} // namespace

namespace detail {

TPropTableCache::TPropTableCache() = default;
// Copies nothing on purpose: the other table points at the property records of the other class
// object, and a mutex cannot be copied. The new cache fills itself at its first Get.
TPropTableCache::TPropTableCache(const TPropTableCache&) {}
// Drops the table instead of taking over the other one, since it may describe properties the class
// object no longer holds after the assignment. The next Get builds it again. References handed out
// earlier are invalid from here on.
TPropTableCache& TPropTableCache::operator=(const TPropTableCache& Other) {
    if (this != &Other) {
        std::lock_guard Guard(FLock);
        FTable.reset();
    }
    return *this;
}
// Defined after TPropTable, so the table's type is complete where FTable is destroyed.
TPropTableCache::~TPropTableCache() = default;

// Class must be the class object that owns this cache, as the table is built from whichever class
// asks first. The returned reference outlasts the lock and holds until the cache is assigned to or
// destroyed. If building throws, FTable stays empty and the next call tries again.
const TPropTable& TPropTableCache::Get(const TClassInfo& Class) const {
    std::lock_guard Guard(FLock);
    if (!FTable) FTable = MakePropTable(Class);
    return *FTable;
}

} // namespace detail

// Returns the cached list itself, not a copy, with inherited properties included.
const std::vector<const TPropInfo*>& GetPropList(const TClassInfo& AClass) {
    return AClass.PropTable.Get(AClass).List;
}

const std::vector<const TPropInfo*>& GetPropList(const TObject* Instance) {
    return GetPropList(Instance->ClassType());
}

// Returns null for an unknown name; FindPropInfo is the variant that throws. The search covers
// inherited properties as well, since ByName was filled from the whole chain.
const TPropInfo* GetPropInfo(const TClassInfo& AClass, const String& PropName) {
    const auto& ByName = AClass.PropTable.Get(AClass).ByName;
    const auto Found = ByName.find(AsciiUpperName(PropName));
    return Found == ByName.end() ? nullptr : Found->second;
}

const TPropInfo* GetPropInfo(const TObject* Instance, const String& PropName) {
    return GetPropInfo(Instance->ClassType(), PropName);
}

const TPropInfo& FindPropInfo(const TObject* Instance, const String& PropName) {
    if (const TPropInfo* Prop = GetPropInfo(Instance, PropName)) return *Prop;
    throw EPropertyError(Format(u"Property %s does not exist", {PropName}));
}

// ---- Typed access ----------------------------------------------------------------

namespace {

[[noreturn]] void WrongKind(const TPropInfo& Prop) {
    throw EPropertyConvertError(Format(u"Invalid property type: %s", {Prop.PropType->Name}));
}

// A property carries only the accessors that suit its type, so a missing one is reported as a type
// error. The reference returned is to the accessor inside Prop.
template <class F>
const F& Getter(const TPropInfo& Prop, const F& Accessor) {
    if (!Accessor) WrongKind(Prop);
    return Accessor;
}

// The kind is tested before the accessor: setting text on an integer property reports the wrong
// type, and "read-only" is kept for a property of the right kind that has no setter.
template <class F>
const F& Setter(const TPropInfo& Prop, const F& Accessor, bool KindFits) {
    if (!KindFits) WrongKind(Prop);
    if (!Accessor) throw EPropertyError(Format(u"Property %s is read-only", {Prop.Name}));
    return Accessor;
}

bool IsStringKind(TTypeKind Kind) {
    return Kind == tkString || Kind == tkLString || Kind == tkWString || Kind == tkUString;
}

} // namespace

Int64 GetOrdProp(const TObject* Instance, const TPropInfo& Prop) {
    return Getter(Prop, Prop.GetOrd)(*Instance);
}

// The setter runs only when the value lies within the type's bounds, so a Boolean takes 0 and 1
// and refuses 2 before the object is touched.
void SetOrdProp(TObject* Instance, const TPropInfo& Prop, Int64 Value) {
    const auto& Set = Setter(Prop, Prop.SetOrd, Prop.PropType->IsOrdinal());
    if (Value < Prop.PropType->MinValue || Value > Prop.PropType->MaxValue)
        throw ERangeError(u"Range check error");
    Set(*Instance, Value);
}

// Ordinals of all sizes travel as Int64, so the 64-bit access needs no path of its own.
Int64 GetInt64Prop(const TObject* Instance, const TPropInfo& Prop) {
    return GetOrdProp(Instance, Prop);
}

void SetInt64Prop(TObject* Instance, const TPropInfo& Prop, Int64 Value) {
    SetOrdProp(Instance, Prop, Value);
}

// An ordinal that has no name gives empty text, as GetEnumName does, and no error.
String GetEnumProp(const TObject* Instance, const TPropInfo& Prop) {
    if (Prop.Kind() != tkEnumeration) WrongKind(Prop);
    return GetEnumName(*Prop.PropType, GetOrdProp(Instance, Prop));
}

// An unknown name is refused before the object is touched. The read-only and range checks are left
// to SetOrdProp.
void SetEnumProp(TObject* Instance, const TPropInfo& Prop, const String& Value) {
    if (Prop.Kind() != tkEnumeration) WrongKind(Prop);
    const Int64 Ordinal = GetEnumValue(*Prop.PropType, Value);
    if (Ordinal < 0) throw EPropertyConvertError(Format(u"Invalid property element: %s", {Value}));
    SetOrdProp(Instance, Prop, Ordinal);
}

// Character properties have an ordinal accessor and no string one, so the code is fetched with
// GetOrdProp and made into a text of one character.
String GetStrProp(const TObject* Instance, const TPropInfo& Prop) {
    if (Prop.Kind() == tkWChar) return String(1, static_cast<Char>(GetOrdProp(Instance, Prop)));
    if (Prop.Kind() == tkChar)
        return FromAnsi(AnsiString(1, static_cast<AnsiChar>(GetOrdProp(Instance, Prop))));
    return Getter(Prop, Prop.GetStr)(*Instance);
}

void SetStrProp(TObject* Instance, const TPropInfo& Prop, const String& Value) {
    if (Prop.Kind() == tkWChar || Prop.Kind() == tkChar) {
        // Exactly one UTF-16 code unit is accepted for a character property; empty text is refused
        // too, which makes the [0] below valid.
        if (Value.size() != 1) throw EPropertyConvertError(u"Invalid property value");
        // The cast to unsigned char keeps codes from 128 up positive: the byte 0xE9 becomes 233,
        // where a signed char would give -23 and fail the range check against 0 to 255.
        const Int64 Code = Prop.Kind() == tkWChar ? Value[0] : static_cast<unsigned char>(ToAnsi(Value)[0]);
        SetOrdProp(Instance, Prop, Code);
        return;
    }
    Setter(Prop, Prop.SetStr, IsStringKind(Prop.Kind()))(*Instance, Value);
}

Extended GetFloatProp(const TObject* Instance, const TPropInfo& Prop) {
    return Getter(Prop, Prop.GetFloat)(*Instance);
}

// Requires a floating-point property; an integer one is refused, not converted.
void SetFloatProp(TObject* Instance, const TPropInfo& Prop, Extended Value) {
    Setter(Prop, Prop.SetFloat, Prop.Kind() == tkFloat)(*Instance, Value);
}

TObject* GetObjectProp(const TObject* Instance, const TPropInfo& Prop) {
    return Getter(Prop, Prop.GetObject)(*Instance);
}

void SetObjectProp(TObject* Instance, const TPropInfo& Prop, TObject* Value) {
    Setter(Prop, Prop.SetObject, Prop.Kind() == tkClass)(*Instance, Value);
}

TMethod GetMethodProp(const TObject* Instance, const TPropInfo& Prop) {
    return Getter(Prop, Prop.GetMethod)(*Instance);
}

void SetMethodProp(TObject* Instance, const TPropInfo& Prop, const TMethod& Value) {
    Setter(Prop, Prop.SetMethod, Prop.Kind() == tkMethod)(*Instance, Value);
}

Variant GetVariantProp(const TObject* Instance, const TPropInfo& Prop) {
    return Getter(Prop, Prop.GetVariant)(*Instance);
}

void SetVariantProp(TObject* Instance, const TPropInfo& Prop, const Variant& Value) {
    Setter(Prop, Prop.SetVariant, Prop.Kind() == tkVariant)(*Instance, Value);
}

String GetSetProp(const TObject* Instance, const TPropInfo& Prop, bool Brackets) {
    if (Prop.Kind() != tkSet) WrongKind(Prop);
    return SetToString(*Prop.PropType, static_cast<UInt64>(GetOrdProp(Instance, Prop)), Brackets);
}

// The text is parsed in full before the setter is called, so one unknown element name leaves the
// property as it was.
void SetSetProp(TObject* Instance, const TPropInfo& Prop, const String& Value) {
    if (Prop.Kind() != tkSet) WrongKind(Prop);
    SetOrdProp(Instance, Prop, static_cast<Int64>(StringToSet(*Prop.PropType, Value)));
}

// By name.
Int64 GetOrdProp(const TObject* Instance, const String& PropName) {
    // FindPropInfo throws EPropertyError for an unknown name, so the wrappers in this group always
    // pass on a valid record. Instance is dereferenced on the way and must not be null.
    return GetOrdProp(Instance, FindPropInfo(Instance, PropName));
}
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value) {
    SetOrdProp(Instance, FindPropInfo(Instance, PropName), Value);
}
String GetEnumProp(const TObject* Instance, const String& PropName) {
    return GetEnumProp(Instance, FindPropInfo(Instance, PropName));
}
void SetEnumProp(TObject* Instance, const String& PropName, const String& Value) {
    SetEnumProp(Instance, FindPropInfo(Instance, PropName), Value);
}
String GetStrProp(const TObject* Instance, const String& PropName) {
    return GetStrProp(Instance, FindPropInfo(Instance, PropName));
}
void SetStrProp(TObject* Instance, const String& PropName, const String& Value) {
    SetStrProp(Instance, FindPropInfo(Instance, PropName), Value);
}
Extended GetFloatProp(const TObject* Instance, const String& PropName) {
    return GetFloatProp(Instance, FindPropInfo(Instance, PropName));
}
void SetFloatProp(TObject* Instance, const String& PropName, Extended Value) {
    SetFloatProp(Instance, FindPropInfo(Instance, PropName), Value);
}
TObject* GetObjectProp(const TObject* Instance, const String& PropName) {
    return GetObjectProp(Instance, FindPropInfo(Instance, PropName));
}
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value) {
    SetObjectProp(Instance, FindPropInfo(Instance, PropName), Value);
}
String GetSetProp(const TObject* Instance, const String& PropName, bool Brackets) {
    return GetSetProp(Instance, FindPropInfo(Instance, PropName), Brackets);
}
void SetSetProp(TObject* Instance, const String& PropName, const String& Value) {
    SetSetProp(Instance, FindPropInfo(Instance, PropName), Value);
}

// ---- Enumerations and sets ------------------------------------------------------

String GetEnumName(const TTypeInfo& TypeInfo, Int64 Value) {
    // Ordinals outside the list give empty text, so callers that need an error must test for it.
    if (Value < 0 || Value >= static_cast<Int64>(TypeInfo.EnumNames.size())) return String();
    return TypeInfo.EnumNames[static_cast<size_t>(Value)];
}

// Ignores case and returns the position of the first match. The -1 for an unknown name cannot be
// confused with an ordinal, as these start at 0.
Int64 GetEnumValue(const TTypeInfo& TypeInfo, const String& Name) {
    for (size_t I = 0; I < TypeInfo.EnumNames.size(); ++I)
        if (SameText(TypeInfo.EnumNames[I], Name)) return static_cast<Int64>(I);
    return -1;
}

String SetToString(const TTypeInfo& SetType, UInt64 Mask, bool Brackets) {
    String Text;
    const auto& Names = SetType.CompType->EnumNames;
    for (size_t I = 0; I < Names.size() && I < 64; ++I)
        if (Mask & (UInt64{1} << I)) {
            if (!Text.empty()) Text += u',';
            Text += Names[I];
        }
    return Brackets ? u"[" + Text + u"]" : Text;
}

// Reads what SetToString writes. Each bracket is optional, blanks around names are trimmed and a
// repeated name has no further effect: "[A, C]" gives 1 | 4 = 5, and empty text or "[]" gives 0.
UInt64 StringToSet(const TTypeInfo& SetType, const String& Value) {
    String Text = Trim(Value);
    if (!Text.empty() && Text.front() == u'[') Text.erase(0, 1);
    if (!Text.empty() && Text.back() == u']') Text.pop_back();
    UInt64 Mask = 0;
    for (const String& Name : detail::SplitNames(Text)) {
        const Int64 Ordinal = GetEnumValue(*SetType.CompType, Name);
        if (Ordinal < 0) throw EPropertyConvertError(Format(u"Invalid property element: %s", {Name}));
        Mask |= UInt64{1} << Ordinal;
    }
    return Mask;
}

// ---- Stream defaults -------------------------------------------------------------

bool IsStoredProp(const TObject* Instance, const TPropInfo& Prop) {
    // A StoredFunc decides for the given instance and takes precedence over the constant.
    return Prop.StoredFunc ? Prop.StoredFunc(*Instance) : Prop.StoredConst;
}

bool IsDefaultPropertyValue(const TObject* Instance, const TPropInfo& Prop) {
    // An ordinal is at its default only if one was declared: without HasDefault even 0 counts as a
    // value of its own. The other kinds below have no declared default and compare with zero,
    // empty or null.
    if (Prop.PropType->IsOrdinal()) return Prop.HasDefault && GetOrdProp(Instance, Prop) == Prop.Default;
    switch (Prop.Kind()) {
    case tkFloat:
        return GetFloatProp(Instance, Prop) == 0;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return GetStrProp(Instance, Prop).empty();
    case tkMethod:
        return !GetMethodProp(Instance, Prop).Assigned;
    case tkClass:
        return GetObjectProp(Instance, Prop) == nullptr;
    case tkVariant:
        return GetVariantProp(Instance, Prop).IsEmpty();
    default:
        return false;
    }
}

// A missing instance or an unknown name gives an unassigned TMethod, not an error. The result
// carries the name as the class declared it, which may differ from AName in letter case.
TMethod FindMethod(TObject* Instance, const String& AName) {
    if (!Instance) return {};
    const TMethodInfo* Method = Instance->ClassType().MethodAddress(AName);
    if (!Method) return {};
    return {Instance, Method->Name, true};
}
