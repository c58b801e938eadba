// TStrings: everything a list of lines offers on top of its storage.

#include "DelimitedText.h"
#include "ListErrors.h"
#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <memory>

const TClassInfo& TStrings::StaticClassInfo() {
    static const TClassInfo Info = TClassBuilder<TStrings, TPersistent>().Build();
    return Info;
}

void TStrings::IndexError(Integer Index) const {
    throw EStringListError(detail::ListIndexErrorText(Index));
}

Integer TStrings::CompareStrings(const String& S1, const String& S2) const {
    return AnsiCompareText(S1, S2);
}

// ------------------------------------------------------------------ storage

void TStrings::Put(Integer Index, const String& S) {
    // Replaces a line using only deletion and insertion, for descendants without a way of their
    // own. The object is read first because Delete takes it away with the line.
    WithUpdate([&] {
        TObject* Object = GetObject(Index);
        Delete(Index);
        InsertObject(Index, S, Object);
    });
}

// The defaults suit a list without objects: reading gives null and PutObject drops the value. A
// descendant that stores objects has to override both.
TObject* TStrings::GetObject(Integer /*Index*/) const {
    return nullptr;
}

void TStrings::PutObject(Integer /*Index*/, TObject* /*AObject*/) {}

void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
    // The line has to exist before an object can be attached to its index.
    Insert(Index, S);
    PutObject(Index, AObject);
}

// ------------------------------------------------------- lines and objects

Integer TStrings::Add(const String& S) {
    const Integer Index = Count();
    Insert(Index, S);
    return Index;
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
    // Add picks the position, so the object goes to the index it returns, which need not be the
    // last one.
    const Integer Index = Add(S);
    PutObject(Index, AObject);
    return Index;
}

void TStrings::AddStrings(const TStrings& Strings) {
    WithUpdate([&] {
        for (Integer I = 0; I < Strings.Count(); ++I)
            AddObject(Strings.Get(I), Strings.GetObject(I));
    });
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
    WithUpdate([&] {
        // Line and object of Index1 are kept aside because the next steps overwrite them.
        const String Line1 = Get(Index1);
        TObject* Object1 = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, Line1);
        PutObject(Index2, Object1);
    });
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
    if (CurIndex == NewIndex) return;
    // Checked before the line is deleted, since an insertion refused afterwards would lose it.
    if (NewIndex < 0 || NewIndex >= Count()) IndexError(NewIndex);
    WithUpdate([&] {
        const String Line = Get(CurIndex);
        TObject* Object = GetObject(CurIndex);
        Delete(CurIndex);
        // NewIndex is the final position, counted with the line already taken out: moving 0 to 2
        // in A B C D leaves B C D and then gives B C A D.
        InsertObject(NewIndex, Line, Object);
    });
}

Integer TStrings::IndexOf(const String& S) const {
    // A linear search through the virtual CompareStrings, so a descendant decides which lines
    // count as equal. The first match wins.
    for (Integer I = 0; I < Count(); ++I)
        if (CompareStrings(Get(I), S) == 0) return I;
    return -1;
}

Integer TStrings::IndexOfName(const String& Name) const {
    for (Integer I = 0; I < Count(); ++I) {
        const String Line = Get(I);
        // The first separator ends the name, so with = as separator a=b=c has the name a. Lines
        // without one are passed over.
        const auto Separator = Line.find(FNameValueSeparator);
        if (Separator != String::npos && CompareStrings(Line.substr(0, Separator), Name) == 0) return I;
    }
    return -1;
}

Integer TStrings::IndexOfObject(const TObject* AObject) const {
    // A null AObject finds the first line that has no object.
    for (Integer I = 0; I < Count(); ++I)
        if (GetObject(I) == AObject) return I;
    return -1;
}

// --------------------------------------------------------- name=value lines

String TStrings::Names(Integer Index) const {
    const String Line = Get(Index);
    const auto Separator = Line.find(FNameValueSeparator);
    // An empty result means either no separator or a line that begins with it.
    return Separator == String::npos ? String() : Line.substr(0, Separator);
}

String TStrings::ValueFromIndex(Integer Index) const {
    const String Line = Get(Index);
    const auto Separator = Line.find(FNameValueSeparator);
    // Further separators belong to the value: with = as separator, a=b=c gives b=c.
    return Separator == String::npos ? String() : Line.substr(Separator + 1);
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value) {
    // An empty value removes the whole line, so the lines after it move down by one index.
    if (Value.empty()) {
        Delete(Index);
        return;
    }
    Put(Index, Names(Index) + FNameValueSeparator + Value);
}

String TStrings::Values(const String& Name) const {
    const Integer Index = IndexOfName(Name);
    return Index < 0 ? String() : ValueFromIndex(Index);
}

void TStrings::SetValues(const String& Name, const String& Value) {
    // An empty value deletes the line, or does nothing when the name is unknown. Otherwise the
    // line is added or rewritten with Name as passed in, which can change the letter case of the
    // stored name.
    const Integer Index = IndexOfName(Name);
    if (Value.empty()) {
        if (Index >= 0) Delete(Index);
    } else if (Index < 0) {
        Add(Name + FNameValueSeparator + Value);
    } else {
        Put(Index, Name + FNameValueSeparator + Value);
    }
}

// --------------------------------------------------------------- whole text

String TStrings::Text() const {
    const std::vector<String> Lines = AllLines();
    // Two units per line leave room for CR LF, so the appends need no reallocation. The last line
    // gets an ending too, which keeps a list with one empty line apart from an empty list.
    size_t Length = 0;
    for (const String& Line : Lines)
        Length += Line.size() + 2;
    String Result;
    Result.reserve(Length);
    for (const String& Line : Lines) {
        Result += Line;
        Result += u"\r\n";
    }
    return Result;
}

namespace {

// The lines of Text; CR LF, LF and CR each end a line.
std::vector<String> SplitLines(const String& Text) {
    std::vector<String> Lines;
    const size_t End = Text.size();
    // Counted first, so that the lines of a long text are placed once.
    size_t Breaks = 0;
    for (size_t I = 0; I < End; ++I)
        Breaks += Text[I] == u'\n' || (Text[I] == u'\r' && (I + 1 == End || Text[I + 1] != u'\n'));
    // One more than the breaks, for a last line without an ending. In a, CR, LF, b only the LF is
    // counted, which makes room for two lines.
    Lines.reserve(Breaks + 1);
    // A break at the very end adds no empty line: a followed by LF gives just a, and an empty text
    // gives no lines.
    for (size_t Start = 0; Start < End;) {
        size_t Stop = Text.find_first_of(u"\r\n", Start);
        if (Stop == String::npos) Stop = End;
        Lines.push_back(Text.substr(Start, Stop - Start));
        // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an
        // empty line.
        if (Stop + 1 < End && Text[Stop] == u'\r' && Text[Stop + 1] == u'\n') ++Stop;
        Start = Stop + 1;
    }
    return Lines;
}

} // namespace

void TStrings::SetText(const String& Value) {
    SetAllLines(SplitLines(Value));
}

// ------------------------------------------------------- delimited text

std::vector<String> TStrings::AllLines() const {
    std::vector<String> Lines;
    Lines.reserve(static_cast<size_t>(Count()));
    for (Integer I = 0; I < Count(); ++I)
        Lines.push_back(Get(I));
    return Lines;
}

void TStrings::SetAllLines(std::vector<String> Lines) {
    WithUpdate([&] {
        Clear();
        for (const String& Line : Lines)
            Add(Line);
    });
}

String TStrings::DelimitedText() const {
    return detail::JoinDelimitedText(AllLines(), {FDelimiter, FQuoteChar, FStrictDelimiter});
}

void TStrings::SetDelimitedText(const String& Value) {
    SetAllLines(detail::SplitDelimitedText(Value, {FDelimiter, FQuoteChar, FStrictDelimiter}));
}

String TStrings::CommaText() const {
    // Fixed settings keep the result independent of FDelimiter, FQuoteChar and FStrictDelimiter.
    // SetCommaText has to use the same three values to read it back.
    return detail::JoinDelimitedText(AllLines(), {u',', u'"', false});
}

void TStrings::SetCommaText(const String& Value) {
    SetAllLines(detail::SplitDelimitedText(Value, {u',', u'"', false}));
}

// ---------------------------------------------------- files and streams

void TStrings::LoadFromFile(const String& FileName, const TEncoding* Encoding) {
    // Others may read the file during the load but not write to it.
    TFileStream File(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(File, Encoding);
}

void TStrings::LoadFromStream(TStream& Stream, const TEncoding* Encoding) {
    // Reads from the current position to the end. Without the lower bound of 0, a position past
    // the end would turn into a huge unsigned size.
    std::string Bytes(static_cast<size_t>(std::max<Int64>(Stream.Size() - Stream.Position(), 0)), '\0');
    Stream.ReadBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
    const Integer Preamble = TEncoding::GetBufferEncoding(Bytes, Encoding);
    // The preamble is left out of the decoding so that it does not end up in the first line.
    const String Decoded = Encoding->GetString(std::string_view(Bytes).substr(static_cast<size_t>(Preamble)));
    // The raw bytes are let go before the text is split, so a long text is not held as bytes,
    // string and lines at once.
    Bytes.clear();
    Bytes.shrink_to_fit();
    SetText(Decoded);
    // Set last, so a load that throws keeps the earlier encoding. SaveToStream uses it when the
    // caller names none, which writes a loaded text back in its own encoding.
    FEncoding = Encoding;
}

void TStrings::SaveToFile(const String& FileName, const TEncoding* Encoding) const {
    TFileStream File(FileName, fmCreate);
    SaveToStream(File, Encoding);
}

void TStrings::SaveToStream(TStream& Stream, const TEncoding* Encoding) const {
    if (!Encoding) Encoding = FEncoding;
    const std::string Preamble = Encoding->GetPreamble();
    Stream.WriteBuffer(Preamble.data(), static_cast<Int64>(Preamble.size()));
    const std::string Bytes = Encoding->GetBytes(Text());
    Stream.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

// ---------------------------------------------------- change notification

void TStrings::BeginUpdate() {
    // The state changes before the count goes up, because TStringList raises OnChanging only at
    // count 0. Nested calls just count.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // A surplus call is ignored, so the count does not go below 0. It drops before SetUpdateState
    // runs, or OnChange would stay silent.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* Source) {
    const auto* Strings = dynamic_cast<const TStrings*>(Source);
    if (!Strings) {
        TPersistent::Assign(Source);
        return;
    }
    // Clear would empty the source as well if a list were assigned to itself.
    if (Strings == this) return;
    WithUpdate([&] {
        Clear();
        // The separators and quote settings come along with the lines, so DelimitedText and Values
        // treat the copy like the source.
        FNameValueSeparator = Strings->FNameValueSeparator;
        FDelimiter = Strings->FDelimiter;
        FQuoteChar = Strings->FQuoteChar;
        FStrictDelimiter = Strings->FStrictDelimiter;
        AddStrings(*Strings);
    });
}
