/*
 * Reads and changes the keys and values of registry hives, which are looked up by root key. A
 * TRegistry holds a root, a path and access flags: reads fetch the hive through ReadHive and
 * search the path again, while changes run as a callback inside ChangeHive that edits the tree and
 * returns whether anything changed. A key has to be opened before its values are used. Without
 * one, ReadInteger and RequireWritableKey raise, while ReadString and the name lists come back
 * empty.
 */
#include "os/Registry.h"

#include "RegistryHive.h"
#include "RegistryStore.h"
#include "rtl/Convert.h"
#include "rtl/StringList.h"

#include <algorithm>

namespace {

using os::detail::ChangeHive;
using os::detail::ReadHive;
using os::detail::TRegKeyNode;
using os::detail::TRegValueData;

// The bit of the access mask that CanWrite tests. Without it OpenKey still opens existing keys,
// but read-only.
constexpr Cardinal KEY_SET_VALUE = 0x0002;

[[noreturn]] void FailGet(const String& name) {
    throw ERegistryException(u"Failed to get data for '" + name + u"'");
}
[[noreturn]] void FailSet(const String& name) {
    throw ERegistryException(u"Failed to set data for '" + name + u"'");
}
[[noreturn]] void FailType(const String& name) {
    throw ERegistryException(u"Invalid data type for '" + name + u"'");
}

// Line breaks cannot be part of a key name in the hive file.
bool ValidKeyPath(const std::vector<String>& path) {
    // A line break would cut the section header in two, and THiveReader rejects a header line that
    // does not end in "]". Backslashes need no test, as SplitKeyPath has already cut the path at
    // them.
    return std::none_of(path.begin(), path.end(),
                        [](const String& name) { return name.find_first_of(u"\r\n") != String::npos; });
}

// Sets a value of the key at `path`; a value that already holds the same
// data is left as it is, so the hive is not written again. False when the key
// does not exist or the hive cannot be written.
bool SetKeyValues(HKEY root, const std::vector<String>& path, std::vector<TRegValueData> values) {
    bool keyFound = false;
    const bool stored = ChangeHive(root, [&](TRegKeyNode& hive) {
        TRegKeyNode* key = hive.Find(path);
        if (!(keyFound = key != nullptr)) return false;
        return key->SetValues(std::move(values));
    });
    // `stored` alone is not enough: a callback that changes nothing is no failure for ChangeHive,
    // so a missing key needs its own flag.
    return stored && keyFound;
}

bool SetKeyValue(HKEY root, const std::vector<String>& path, TRegValueData data) {
    return SetKeyValues(root, path, {std::move(data)});
}

} // namespace

TRegistry::TRegistry() = default;

TRegistry::TRegistry(Cardinal access) : FAccess(access) {}

TRegistry::~TRegistry() {
    CloseKey();
}

// Another root closes the open key, since its path belongs to the old root. Setting the same root
// again keeps the key open.
void TRegistry::SetRootKey(HKEY value) {
    if (value == FRootKey) return;
    CloseKey();
    FRootKey = value;
}

// A path is relative to the open key unless it starts with a backslash. With Software\A open, "B"
// gives Software, A, B, while "\B" gives B alone and an empty key gives the open key itself.
std::vector<String> TRegistry::ResolvePath(const String& key) const {
    std::vector<String> path;
    if (FKeyOpen && (key.empty() || key.front() != u'\\')) path = FCurrentPath;
    for (auto& part : os::detail::SplitKeyPath(key))
        path.push_back(std::move(part));
    return path;
}

bool TRegistry::CanWrite() const {
    return (FAccess & KEY_SET_VALUE) != 0;
}

// Looks in the hive first, so that opening an existing key changes nothing. When it returns false,
// the key that was open before stays open.
bool TRegistry::OpenKey(const String& key, bool canCreate) {
    std::vector<String> path = ResolvePath(key);
    bool exists = ReadHive(FRootKey)->Find(path) != nullptr;
    if (!exists && canCreate && CanWrite() && ValidKeyPath(path))
        exists = ChangeHive(FRootKey, [&](TRegKeyNode& hive) {
            // The key may have appeared since the look above. Returning false then only means that
            // nothing has to be written; the opening still succeeds.
            if (hive.Find(path)) return false;
            hive.Create(path);
            return true;
        });
    if (!exists) return false;
    FCurrentPath = std::move(path);
    FKeyOpen = true;
    FReadOnly = !CanWrite();
    return true;
}

// Marks the key read-only whatever the access mask allows, so later writes raise and DeleteValue
// returns false.
bool TRegistry::OpenKeyReadOnly(const String& key) {
    std::vector<String> path = ResolvePath(key);
    if (!ReadHive(FRootKey)->Find(path)) return false;
    FCurrentPath = std::move(path);
    FKeyOpen = true;
    FReadOnly = true;
    return true;
}

// Leaves the open key as it is. A key that already exists is no error; missing write access, a
// line break in a name or a failed store raises, so the result is never false.
bool TRegistry::CreateKey(const String& key) {
    std::vector<String> path = ResolvePath(key);
    bool created = CanWrite() && ValidKeyPath(path) && ChangeHive(FRootKey, [&](TRegKeyNode& hive) {
                       if (hive.Find(path)) return false;
                       hive.Create(path);
                       return true;
                   });
    if (!created) throw ERegistryException(u"Failed to create key " + key);
    return true;
}

// Only the object's own state is reset: writes have already gone through ChangeHive, so nothing is
// left to store here.
void TRegistry::CloseKey() {
    FKeyOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(const String& key) const {
    return ReadHive(FRootKey)->Find(ResolvePath(key)) != nullptr;
}

// Takes all subkeys and values along. An empty path would mean the root and is refused; `removed`
// tells a missing key from a hive that merely needed no change.
bool TRegistry::DeleteKey(const String& key) {
    std::vector<String> path = ResolvePath(key);
    if (path.empty() || !CanWrite()) return false;
    bool removed = false;
    return ChangeHive(FRootKey, [&](TRegKeyNode& hive) { return removed = hive.Remove(path); }) && removed;
}

bool TRegistry::HasSubKeys() const {
    if (!FKeyOpen) return false;
    const TRegKeyNode* key = ReadHive(FRootKey)->Find(FCurrentPath);
    return key && !key->SubKeys.empty();
}

String TRegistry::CurrentPath() const {
    return os::detail::JoinKeyPath(FCurrentPath);
}

bool TRegistry::ValueExists(const String& name) const {
    return GetDataType(name) != rdUnknown;
}

TRegDataType TRegistry::GetDataType(const String& name) const {
    if (!FKeyOpen) return rdUnknown;
    const auto hive = ReadHive(FRootKey);
    const TRegKeyNode* key = hive->Find(FCurrentPath);
    const TRegValueData* value = key ? key->FindValue(name) : nullptr;
    return value ? value->Type : rdUnknown;
}

// No open key or no such value gives an empty string, but a value that is not text raises.
String TRegistry::ReadString(const String& name) const {
    if (!FKeyOpen) return String();
    const auto hive = ReadHive(FRootKey);
    const TRegKeyNode* key = hive->Find(FCurrentPath);
    const TRegValueData* value = key ? key->FindValue(name) : nullptr;
    if (!value) return String();
    if (value->Type != rdString && value->Type != rdExpandString) FailType(name);
    return value->Text;
}

// Raises for a missing value too, since any number could be real data. Callers with a default ask
// ValueExists first.
Integer TRegistry::ReadInteger(const String& name) const {
    if (!FKeyOpen) FailGet(name);
    const auto hive = ReadHive(FRootKey);
    const TRegKeyNode* key = hive->Find(FCurrentPath);
    const TRegValueData* value = key ? key->FindValue(name) : nullptr;
    if (!value) FailGet(name);
    if (value->Type != rdInteger) FailType(name);
    return value->Number;
}

bool TRegistry::ReadBool(const String& name) const {
    return ReadInteger(name) != 0;
}

// `name` serves only the error message.
void TRegistry::RequireWritableKey(const String& name) const {
    if (!FKeyOpen || FReadOnly) FailSet(name);
}

void TRegistry::WriteString(const String& name, const String& value) {
    RequireWritableKey(name);
    if (!SetKeyValue(FRootKey, FCurrentPath, TRegValueData{name, rdString, value, 0})) FailSet(name);
}

void TRegistry::WriteInteger(const String& name, Integer value) {
    RequireWritableKey(name);
    if (!SetKeyValue(FRootKey, FCurrentPath, TRegValueData{name, rdInteger, String(), value})) FailSet(name);
}

void TRegistry::WriteBool(const String& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

// All values go into one ChangeHive call, so the hive is changed once for the whole list. A
// failure concerns the list as a whole and is reported under the first name.
void TRegistry::WriteIntegers(const std::vector<std::pair<String, Integer>>& values) {
    if (values.empty()) return;
    RequireWritableKey(values.front().first);
    std::vector<TRegValueData> data;
    data.reserve(values.size());
    for (const auto& [name, value] : values)
        data.push_back(TRegValueData{name, rdInteger, String(), value});
    if (!SetKeyValues(FRootKey, FCurrentPath, std::move(data))) FailSet(values.front().first);
}

// Unlike the writes, this returns false for a closed or read-only key instead of raising.
bool TRegistry::DeleteValue(const String& name) {
    if (!FKeyOpen || FReadOnly) return false;
    bool removed = false;
    return ChangeHive(FRootKey,
                      [&](TRegKeyNode& hive) {
                          TRegKeyNode* key = hive.Find(FCurrentPath);
                          return removed = key && key->DeleteValue(name);
                      }) &&
           removed;
}

namespace {

// EndUpdate has to follow BeginUpdate on the error path as well. Callers collect the names
// beforehand, so a failed read leaves the old strings in place.
void FillStrings(TStrings* strings, const std::vector<String>& names) {
    strings->BeginUpdate();
    try {
        strings->Clear();
        for (const auto& name : names)
            strings->Add(name);
    } catch (...) {
        strings->EndUpdate();
        throw;
    }
    strings->EndUpdate();
}

// The names of a key's subkeys or values, in stored order; none when the key
// does not exist.
template <class TItem>
std::vector<String> NamesIn(HKEY root, const std::vector<String>& path,
                            std::vector<TItem> TRegKeyNode::*items) {
    // `items` selects the member to list, SubKeys or Values; both item types have a Name.
    std::vector<String> names;
    const auto hive = ReadHive(root);
    if (const TRegKeyNode* key = hive->Find(path))
        for (const auto& item : key->*items)
            names.push_back(item.Name);
    return names;
}

} // namespace

void TRegistry::GetKeyNames(TStrings* strings) const {
    FillStrings(strings, KeyNames());
}

void TRegistry::GetValueNames(TStrings* strings) const {
    FillStrings(strings, ValueNames());
}

std::vector<String> TRegistry::KeyNames() const {
    if (!FKeyOpen) return {};
    return NamesIn(FRootKey, FCurrentPath, &TRegKeyNode::SubKeys);
}

std::vector<String> TRegistry::ValueNames() const {
    if (!FKeyOpen) return {};
    return NamesIn(FRootKey, FCurrentPath, &TRegKeyNode::Values);
}

// Collects all values from a single look at the hive. Integers become decimal text, so
// dword:0000000a is returned as "10".
std::vector<std::pair<String, String>> TRegistry::ValueTexts() const {
    std::vector<std::pair<String, String>> texts;
    if (!FKeyOpen) return texts;
    const auto hive = ReadHive(FRootKey);
    const TRegKeyNode* key = hive->Find(FCurrentPath);
    if (!key) return texts;
    for (const TRegValueData& value : key->Values)
        texts.emplace_back(value.Name, value.Type == rdInteger ? IntToStr(value.Number) : value.Text);
    return texts;
}
