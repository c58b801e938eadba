/*
 * Offers the INI file interface on top of the registry: the file name is a key below FRoot,
 * sections are its subkeys and idents are their values. Each read or write uses a TRegistry of its
 * own and opens the section by its full path, so no open key is carried from call to call. Reads
 * fall back to the default or an empty list when the section is missing, while writes create it.
 */
#include "os/RegistryIniFile.h"

#include "rtl/Convert.h"
#include "rtl/StringList.h"

TRegistryIniFile::TRegistryIniFile(const String& FileName, HKEY Root) : TCustomIniFile(FileName), FRoot(Root) {}

// The leading backslash makes the path start at the root. File "Software\App" with section "Main"
// gives "\Software\App\Main"; an empty section means the file's own key.
String TRegistryIniFile::SectionKey(const String& Section) const {
    String Key = u"\\" + FileName();
    if (!Section.empty()) Key += u"\\" + Section;
    return Key;
}

bool TRegistryIniFile::OpenSection(TRegistry& Registry, const String& Section) const {
    // The root comes first, as changing it closes the open key.
    Registry.SetRootKey(FRoot);
    return Registry.OpenKeyReadOnly(SectionKey(Section));
}

void TRegistryIniFile::OpenSectionForWriting(TRegistry& Registry, const String& Section) const {
    Registry.SetRootKey(FRoot);
    if (!Registry.OpenKey(SectionKey(Section), true))
        throw ERegistryException(u"Failed to create key " + SectionKey(Section));
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident, const String& Default) const {
    TRegistry Registry(KEY_READ);
    // ValueExists is asked separately so that a stored empty string is returned as such and not
    // replaced by the default.
    if (!OpenSection(Registry, Section) || !Registry.ValueExists(Ident)) return Default;
    if (Registry.GetDataType(Ident) == rdInteger) return IntToStr(Registry.ReadInteger(Ident));
    return Registry.ReadString(Ident);
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    TRegistry Registry;
    OpenSectionForWriting(Registry, Section);
    Registry.WriteString(Ident, Value);
}

Integer TRegistryIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) const {
    TRegistry Registry(KEY_READ);
    if (!OpenSection(Registry, Section) || !Registry.ValueExists(Ident)) return Default;
    if (Registry.GetDataType(Ident) == rdInteger) return Registry.ReadInteger(Ident);
    // Numbers stored as text are accepted; text that is no number gives the default.
    return StrToIntDef(Registry.ReadString(Ident), Default);
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
    TRegistry Registry;
    OpenSectionForWriting(Registry, Section);
    Registry.WriteInteger(Ident, Value);
}

void TRegistryIniFile::WriteIntegers(const String& Section,
                                     const std::vector<std::pair<String, Integer>>& Values) {
    // An empty list returns before the section would be created.
    if (Values.empty()) return;
    TRegistry Registry;
    OpenSectionForWriting(Registry, Section);
    Registry.WriteIntegers(Values);
}

void TRegistryIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
    WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings& Strings) const {
    TRegistry Registry(KEY_READ);
    if (OpenSection(Registry, Section))
        Registry.GetValueNames(&Strings);
    else
        Strings.Clear();
}

void TRegistryIniFile::ReadSections(TStrings& Strings) const {
    TRegistry Registry(KEY_READ);
    // The empty section opens the file's own key, whose direct subkeys are the sections.
    if (OpenSection(Registry, u""))
        Registry.GetKeyNames(&Strings);
    else
        Strings.Clear();
}

void TRegistryIniFile::ReadSectionValues(const String& Section, TStrings& Strings) const {
    // Read from one look at the key: a read per value would search the key
    // for each of them.
    TRegistry Registry(KEY_READ);
    std::vector<std::pair<String, String>> Values;
    if (OpenSection(Registry, Section)) Values = Registry.ValueTexts();
    Strings.BeginUpdate();
    try {
        Strings.Clear();
        for (const auto& [Name, Text] : Values)
            Strings.Add(Name + u"=" + Text);
    } catch (...) {
        Strings.EndUpdate();
        throw;
    }
    Strings.EndUpdate();
}

// A missing section is ignored. An empty name removes the file's whole key with all its sections.
void TRegistryIniFile::EraseSection(const String& Section) {
    TRegistry Registry;
    Registry.SetRootKey(FRoot);
    Registry.DeleteKey(SectionKey(Section));
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident) {
    TRegistry Registry;
    Registry.SetRootKey(FRoot);
    // Opened without creating, so that deleting from a missing section does not make one.
    if (Registry.OpenKey(SectionKey(Section), false)) Registry.DeleteValue(Ident);
}
