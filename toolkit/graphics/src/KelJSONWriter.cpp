// The push-style JSON writer and the character stream under it.

#include "kel/KelJSONWriter.h"

#include "KelJSONScopes.h"
#include "kel/RarEvads.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"

#include <charconv>
#include <cmath>
#include <string_view>

using namespace kel_json;

// --- TKelJSONStreamWriter ------------------------------------------------------

TKelJSONStreamWriter::TKelJSONStreamWriter(TStream& AStream)
    : FStream(&AStream), FWriteStream(std::make_unique<TMemoryStream>()) {}

TKelJSONStreamWriter::~TKelJSONStreamWriter() = default;

// Collects the text as ANSI bytes in memory. The target stream is not touched before
// BeforeDestruction, which also takes the buffer away, so nothing may be written after it.
void TKelJSONStreamWriter::Write(std::u16string_view Value) {
    const AnsiString bytes = ToAnsi(Value);
    FWriteStream->WriteBuffer(bytes.data(), Int64(bytes.size()));
}

void TKelJSONStreamWriter::BeforeDestruction() {
    // The buffer is released first, so that a target that refuses the bytes
    // raises once and the text is not handed over twice.
    const std::unique_ptr<TMemoryStream> text = std::move(FWriteStream);
    // Without any text the target is left alone.
    if (text && text->Size() > 0) FStream->WriteBuffer(text->Memory(), text->Size());
    TObject::BeforeDestruction();
}

// --- TKelJSONWriter: exceptions -------------------------------------------------

TKelJSONWriter::ECannotWriteName::ECannotWriteName()
    : Exception(u"Cannot write name in current Json scope") {}
TKelJSONWriter::EMultipleRootNotAllowed::EMultipleRootNotAllowed()
    : Exception(MultipleRootNotAllowedMessage) {}
TKelJSONWriter::EObjectOrArrayExpected::EObjectOrArrayExpected() : Exception(ObjectOrArrayExpectedMessage) {}
TKelJSONWriter::EInvalidNesting::EInvalidNesting()
    : Exception(u"Invalid nesting. Not all arrays/objects were properly closed.") {}
TKelJSONWriter::EMissingValue::EMissingValue() : Exception(u"Json value missing") {}
TKelJSONWriter::ETooManyDepthLevels::ETooManyDepthLevels() : Exception(TooManyDepthLevelsMessage) {}
TKelJSONWriter::EEmptyJson::EEmptyJson() : Exception(u"Json is still empty. Cannot perform operation.") {}
TKelJSONWriter::EEmptyName::EEmptyName() : Exception(u"Cannot write empty name") {}

// --- TKelJSONWriter ------------------------------------------------------------

TKelJSONWriter::TKelJSONWriter(TStream& AStream) : FWriter(std::make_unique<TKelJSONStreamWriter>(AStream)) {
    FStack[0] = scEmptyDocument;
}

TKelJSONWriter::~TKelJSONWriter() = default;

void TKelJSONWriter::BeforeDestruction() {
    // The stream writer goes even when the target refuses its text.
    const std::unique_ptr<TKelJSONStreamWriter> writer = std::move(FWriter);
    // This call hands the collected text to the target. The defaulted destructors write nothing,
    // so merely destroying the stream writer would lose it.
    if (writer) writer->BeforeDestruction();
    TObject::BeforeDestruction();
}

// Affects what is written from now on. A length of 2 gives two spaces per level and ": " after
// names; 0 or less gives compact output, since NewLine does nothing while FIndent is empty.
void TKelJSONWriter::SetIndentLength(Integer Value) {
    FIndent = String(std::size_t(std::max(Value, 0)), u' ');
    FSeparator = Value > 0 ? u": " : u":";
}

void TKelJSONWriter::NewLine() {
    if (FIndent.empty()) return;
    FWriter->Write(u"\r\n");
    // The document's own entry gets no indent, so content of an object inside an array, at stack
    // size 3, is indented twice.
    for (Integer level = 1; level < FStackSize; ++level)
        FWriter->Write(FIndent);
}

void TKelJSONWriter::WriteQuoted(const String& AText) {
    FWriter->Write(u"\"");
    FWriter->Write(AText);
    FWriter->Write(u"\"");
}

// Must run before any value is written. It first writes a deferred name with its comma, then
// whatever the scope needs before the value, and moves the scope on. For a first member the top
// entry goes from scEmptyObject over scDanglingName to scNonEmptyObject.
void TKelJSONWriter::BeginValue(bool AIsContainer) {
    if (!FDeferredName.empty()) {
        switch (Top()) {
        case scEmptyObject:
            break;
        case scNonEmptyObject:
            FWriter->Write(u",");
            break;
        default:
            // WriteName does not check the scope, so a name given in an array or at document level
            // is first refused here, with the next value.
            throw ECannotWriteName();
        }
        NewLine();
        // The second switch relies on this entry to write the separator and not another comma.
        Top() = scDanglingName;
        WriteQuoted(TRarEvads::EscapeString(FDeferredName));
        FDeferredName.clear();
    }
    switch (Top()) {
    case scEmptyDocument:
        if (!AIsContainer) throw EObjectOrArrayExpected();
        Top() = scNonEmptyDocument;
        break;
    case scEmptyArray:
        Top() = scNonEmptyArray;
        NewLine();
        break;
    case scNonEmptyDocument:
        throw EMultipleRootNotAllowed();
    case scNonEmptyArray:
        FWriter->Write(u",");
        NewLine();
        break;
    case scDanglingName:
        FWriter->Write(FSeparator);
        Top() = scNonEmptyObject;
        break;
    default: // a value without a name inside an object
        throw EInvalidNesting();
    }
}

void TKelJSONWriter::Open(Byte AScope, Char ABracket) {
    // Runs while the parent is still on top, so that the comma, name and line break belong to the
    // parent; only then is the new scope pushed.
    BeginValue(true);
    if (FStackSize == MaxScopes) throw ETooManyDepthLevels();
    FStack[FStackSize++] = AScope;
    FWriter->Write(std::u16string_view(&ABracket, 1));
}

void TKelJSONWriter::CloseScope(Byte AEmptyScope, Byte ANonEmptyScope, Char ABracket) {
    // The bracket must match the innermost scope: closing an array while an object is open raises,
    // as does closing at document level.
    if (FStackSize == 0 || (Top() != AEmptyScope && Top() != ANonEmptyScope)) throw EInvalidNesting();
    if (!FDeferredName.empty()) throw EMissingValue();
    const bool wasEmpty = Top() == AEmptyScope;
    // Popped before the line break, which puts the closing bracket at the indent of the line that
    // opened the scope. An empty scope gets no break and stays [] or {}.
    --FStackSize;
    if (!wasEmpty) NewLine();
    FWriter->Write(std::u16string_view(&ABracket, 1));
}

TKelJSONWriter& TKelJSONWriter::WriteBeginObject() {
    Open(scEmptyObject, u'{');
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteEndObject() {
    CloseScope(scEmptyObject, scNonEmptyObject, u'}');
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteBeginArray() {
    Open(scEmptyArray, u'[');
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteEndArray() {
    CloseScope(scEmptyArray, scNonEmptyArray, u']');
    return *this;
}

// Only remembers the name; BeginValue writes it with the next value. An empty FDeferredName means
// that none is waiting, which is why empty names are refused and a second name in a row counts as
// a missing value.
TKelJSONWriter& TKelJSONWriter::WriteName(const String& Name) {
    if (Name.empty()) throw EEmptyName();
    if (!FDeferredName.empty()) throw EMissingValue();
    if (FStackSize == 0) throw EEmptyJson();
    FDeferredName = Name;
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteString(const String& Value) {
    BeginValue(false);
    WriteQuoted(TRarEvads::EscapeString(Value));
    return *this;
}

// Puts the value between quotes without escaping, so the caller must pass text in which quotes,
// backslashes and control characters are already escaped.
TKelJSONWriter& TKelJSONWriter::WriteRawString(const String& Value) {
    BeginValue(false);
    WriteQuoted(Value);
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteBoolean(bool Value) {
    BeginValue(false);
    FWriter->Write(Value ? u"true" : u"false");
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteNull() {
    BeginValue(false);
    FWriter->Write(u"null");
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteDouble(Double Value) {
    String text = TRarEvads::FloatToStrDot(Value);
    // JSON has no form for infinities and NaN. The check precedes BeginValue, so that a refused
    // value leaves neither a comma nor a name behind.
    if (!std::isfinite(Value)) throw EConvertError(u"%s cannot be written as a JSON number", {text});
    // The usual 15 significant digits, unless they read back as another
    // number: then the shortest text that reads back exactly (up to 17).
    double readBack = 0;
    // For example, the sum 0.1 + 0.2 shortens to 0.3, which reads back as another number, so
    // 0.30000000000000004 is written instead.
    if (!TRarEvads::TryStrToFloatDot(text, readBack) || readBack != Value) {
        char buffer[32];
        // The shortest form of a double takes at most 24 characters, so the buffer suffices. No
        // terminating zero is written, hence the length taken from the end pointer.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value).ptr;
        text = FromUtf8(std::string_view(buffer, size_t(end - buffer)));
    }
    BeginValue(false);
    FWriter->Write(text);
    return *this;
}

TKelJSONWriter& TKelJSONWriter::WriteInteger(Int64 Value) {
    BeginValue(false);
    FWriter->Write(IntToStr(Value));
    return *this;
}

// Checks that one top-level value was written and each scope closed; an empty document raises too.
// The text itself still waits for BeforeDestruction.
void TKelJSONWriter::Close() {
    if (FStackSize != 1 || Top() != scNonEmptyDocument) throw EInvalidNesting();
    FClosed = true;
}

const TClassInfo& TKelJSONStreamWriter::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelJSONStreamWriter, TObject>().Build();
    return Info;
}

const TClassInfo& TKelJSONWriter::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TKelJSONWriter, TObject>().Build();
    return Info;
}
