/*
 * Stores typed values as text under section and key names. TCustomIniFile turns typed calls into
 * ReadString and WriteString, and TDocumentIniFile carries those out on a TIniDocument, reading
 * through Document() and changing through Modify(). TMemIniFile keeps its document in memory and
 * writes the file only in UpdateFile. TIniFile loads the file again for each read and each change,
 * and saves it at once when the change reports that it did something.
 */
#include "rtl/IniFile.h"

#include "IniDocument.h"
#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"

#include <typeinfo>

namespace {

// Names and values that would break the file's lines, or read back as
// something else, are refused rather than written.
void CheckWritable(const String& Section, const String& Ident, const String& Value) {
    // An empty value passes, as do names with blanks around them, which the document trims.
    auto HasLineBreak = [](const String& Text) { return Text.find_first_of(u"\r\n") != String::npos; };
    if (HasLineBreak(Section) || Section.find(u']') != String::npos)
        throw EArgumentException(u"Invalid INI section name \"" + Section + u"\"");
    if (HasLineBreak(Ident) || Ident.find(u'=') != String::npos)
        throw EArgumentException(u"Invalid INI key name \"" + Ident + u"\"");
    if (HasLineBreak(Value))
        throw EArgumentException(u"INI value of key \"" + Ident + u"\" holds a line break");
}

// Replaces the lines of Strings as one change. A plain string list takes
// the lines over rather than copying them.
void ReplaceLines(TStrings& Strings, std::vector<String>&& Lines) {
    // The test is for the exact type: a class derived from TStringList gives null here and gets
    // its lines through Add like any other list.
    auto* List = typeid(Strings) == typeid(TStringList) ? static_cast<TStringList*>(&Strings) : nullptr;
    // EndUpdate has to match this call on both ways out, so the handler below calls it before it
    // throws the exception on.
    Strings.BeginUpdate();
    try {
        Strings.Clear();
        if (List) List->SetCapacity(Integer(Lines.size()));
        for (String& Line : Lines)
            if (List)
                List->AddObjectMoved(std::move(Line), nullptr);
            else
                Strings.Add(Line);
    } catch (...) {
        Strings.EndUpdate();
        throw;
    }
    Strings.EndUpdate();
}

} // namespace

// ---------------------------------------------------------- TCustomIniFile
// Typed values stored as text; existence checks through ReadSection.

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) const {
    // A missing key reads as an empty text, which is no number, so a missing key and a malformed
    // value both give Default.
    return StrToIntDef(ReadString(Section, Ident, u""), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
    WriteString(Section, Ident, IntToStr(Value));
}

void TCustomIniFile::WriteIntegers(const String& Section,
                                   const std::vector<std::pair<String, Integer>>& Values) {
    // The pairs are written one by one in order: a repeated name ends with its last value, and an
    // exception leaves the earlier pairs written.
    for (const auto& [Ident, Value] : Values)
        WriteInteger(Section, Ident, Value);
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) const {
    // Any number but 0 is true, so "2" reads as true. A word such as "True" is not an integer and
    // gives Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
    WriteString(Section, Ident, Value ? u"1" : u"0");
}

Double TCustomIniFile::ReadFloat(const String& Section, const String& Ident, Double Default) const {
    return StrToFloatDef(ReadString(Section, Ident, u""), Default);
}

TDateTime TCustomIniFile::ReadDateTime(const String& Section, const String& Ident, TDateTime Default) const {
    TDateTime Value;
    // TryStrToDateTime answers false for the empty text of a missing key as it does for a
    // malformed one, and Default is returned.
    return TryStrToDateTime(ReadString(Section, Ident, u""), Value) ? Value : Default;
}

void TCustomIniFile::WriteFloat(const String& Section, const String& Ident, Double Value) {
    WriteString(Section, Ident, FloatToStr(Value));
}

bool TCustomIniFile::SectionExists(const String& Section) const {
    TStringList Keys;
    ReadSection(Section, Keys);
    // A section counts as existing only when it has a key; the override in TDocumentIniFile keeps
    // to the same rule through HasKeys.
    return Keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) const {
    TStringList Keys;
    ReadSection(Section, Keys);
    return Keys.IndexOf(Ident) >= 0;
}

// -------------------------------------------------------- TDocumentIniFile

String TDocumentIniFile::ReadString(const String& Section, const String& Ident, const String& Default) const {
    std::u16string_view Value;
    // The view is copied into a String before the document can change. A key that is present with
    // an empty value returns the empty text, not Default.
    return Document().Find(Section, Ident, Value) ? String(Value) : Default;
}

void TDocumentIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
    // Checked before Modify, so a refused name or value leaves both the document and the file as
    // they were.
    CheckWritable(Section, Ident, Value);
    Modify([&](detail::TIniDocument& Document) {
        Document.Set(Section, Ident, Value);
        return true;
    });
}

void TDocumentIniFile::ReadSection(const String& Section, TStrings& Strings) const {
    // The names are collected before Strings is touched, so Section may even refer to a line of
    // Strings, which ReplaceLines clears.
    std::vector<String> Names;
    Document().ForEachKey(Section,
                          [&](std::u16string_view Name, const String&) { Names.emplace_back(Name); });
    ReplaceLines(Strings, std::move(Names));
}

void TDocumentIniFile::ReadSections(TStrings& Strings) const {
    ReplaceLines(Strings, Document().SectionNames());
}

void TDocumentIniFile::ReadSectionValues(const String& Section, TStrings& Strings) const {
    std::vector<String> Lines;
    // Lines come as the document keeps them, without blanks around the name and the value: " a = 1
    // " is returned as "a=1".
    Document().ForEachKey(Section, [&](std::u16string_view, const String& Line) { Lines.push_back(Line); });
    ReplaceLines(Strings, std::move(Lines));
}

void TDocumentIniFile::EraseSection(const String& Section) {
    // The result of EraseSection becomes the result of the change, which tells TIniFile whether
    // there is anything to save.
    Modify([&](detail::TIniDocument& Document) { return Document.EraseSection(Section); });
}

void TDocumentIniFile::DeleteKey(const String& Section, const String& Ident) {
    Modify([&](detail::TIniDocument& Document) { return Document.DeleteKey(Section, Ident); });
}

bool TDocumentIniFile::SectionExists(const String& Section) const {
    return Document().HasKeys(Section);
}

bool TDocumentIniFile::ValueExists(const String& Section, const String& Ident) const {
    std::u16string_view Value;
    return Document().Find(Section, Ident, Value);
}

// ------------------------------------------------------------- TMemIniFile

TMemIniFile::TMemIniFile(const String& FileName, const TEncoding* Encoding)
    : TDocumentIniFile(FileName), FEncoding(Encoding) {
    // FEncoding goes in as the default and comes back as the encoding of the file, never null,
    // which UpdateFile relies on.
    FDocument = std::make_unique<detail::TIniDocument>(detail::LoadIniDocument(FileName, FEncoding));
}

// Defined here because unique_ptr needs the complete TIniDocument to delete it. It makes no call
// to UpdateFile, so changes not written before are lost.
TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Modify(const std::function<bool(detail::TIniDocument&)>& Change) {
    // The answer of Change is not needed, as nothing is written until UpdateFile.
    Change(*FDocument);
}

void TMemIniFile::UpdateFile() {
    detail::SaveIniDocument(FileName(), *FDocument, *FEncoding);
}

void TMemIniFile::Clear() {
    // Empties the document in memory alone; the file keeps its contents until UpdateFile.
    FDocument->Clear();
}

void TMemIniFile::GetStrings(TStrings& Strings) const {
    Strings.SetText(FDocument->Text());
}

void TMemIniFile::SetStrings(const TStrings& Strings) {
    // Parse clears the document first, so the lines replace the old contents and are not merged
    // into them.
    FDocument->Parse(Strings);
}

String TMemIniFile::Text() const {
    return FDocument->Text();
}

void TMemIniFile::SetTextInParts(const TIniTextParts& Parts) {
    FDocument->ParseText(Parts);
}

void TMemIniFile::Rename(const String& FileName, bool Reload) {
    SetFileNameField(FileName);
    // With Reload, changes not yet written are dropped for the contents of the new file, read with
    // the current encoding as the default. Without it the document stays, and the next UpdateFile
    // writes it under the new name.
    if (Reload) *FDocument = detail::LoadIniDocument(FileName, FEncoding);
}

// ---------------------------------------------------------------- TIniFile

TIniFile::TIniFile(const String& FileName)
    : TDocumentIniFile(FileName), FSnapshot(std::make_unique<detail::TIniDocument>()) {}

TIniFile::~TIniFile() = default;

const detail::TIniDocument& TIniFile::Document() const {
    // Starting from null lets the file decide: its own byte-order mark, else ANSI.
    const TEncoding* Encoding = nullptr;
    *FSnapshot = detail::LoadIniDocument(FileName(), Encoding);
    // The reference stays valid, but the next call replaces what it refers to, so views taken from
    // the document must be copied before then.
    return *FSnapshot;
}

void TIniFile::Modify(const std::function<bool(detail::TIniDocument&)>& Change) {
    // The load sets this on every path, which is why it can be dereferenced for the save below.
    const TEncoding* Encoding = nullptr;
    *FSnapshot = detail::LoadIniDocument(FileName(), Encoding);
    // A change that did nothing is not saved: deleting a key that is not there neither rewrites
    // the file nor creates a missing one.
    if (Change(*FSnapshot)) detail::SaveIniDocument(FileName(), *FSnapshot, *Encoding);
}
