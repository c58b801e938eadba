/*
 * Holds an INI text as a preamble and a list of sections, each a list of lines, and turns text
 * into that form and back. Both parsers clear the document, pass each line to ParseLine together
 * with the section being read, and finish with DropClosingBlankLines. Lookups go through
 * FSectionIndex to a section and through TSection::FindKey to a line. The indexes hold positions,
 * not pointers, so code that removes sections or keys must rebuild or drop them. Loading hands
 * back the encoding that a later save needs.
 */
#include "IniDocument.h"

#include "FileIO.h"
#include "TrimmedView.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

namespace detail {

namespace {

// An INI file's names and values are trimmed of blanks (spaces and tabs)
// alone. Any other control character stays where it stands: a value such
// as "<NUL>71" is damaged, and a reader of numbers must see it whole to
// refuse it, not read "71" from it.
bool IsIniBlank(Char C) {
    return C == u' ' || C == u'\t';
}

std::u16string_view IniTrimmedLeft(std::u16string_view S) {
    return TrimmedLeftView(S, IsIniBlank);
}

std::u16string_view IniTrimmedRight(std::u16string_view S) {
    return TrimmedRightView(S, IsIniBlank);
}

std::u16string_view IniTrimmed(std::u16string_view S) {
    return TrimmedView(S, IsIniBlank);
}

bool IsBlankLine(const String& Line) {
    return IniTrimmed(Line).empty();
}

template <class Lines>
void DropTrailingBlankLines(Lines& List) {
    while (!List.empty() && IsBlankLine(List.back()))
        List.pop_back();
}

// A name of printable ASCII characters alone. In the collation AnsiSameText
// uses, each of them is one collation element of its own, none ignorable
// and only a letter's two cases alike, so two such names are the same
// exactly when their lower-case forms are.
bool IsPlainName(std::u16string_view Name) {
    // An empty name passes too, so it is kept among the plain ones.
    return std::all_of(Name.begin(), Name.end(), [](Char C) { return C >= u' ' && C <= u'~'; });
}

Char LowerAscii(Char C) {
    return C >= u'A' && C <= u'Z' ? Char(C - u'A' + u'a') : C;
}

// The lower-case form of a plain name, a byte per character.
std::string PlainKey(std::u16string_view Name) {
    std::string Key(Name.size(), '\0');
    // The cast to char loses nothing, because callers pass only names that IsPlainName accepts.
    std::transform(Name.begin(), Name.end(), Key.begin(), [](Char C) { return char(LowerAscii(C)); });
    return Key;
}

size_t FindIn(const std::unordered_map<std::string, size_t>& Map, const std::string& Key) {
    const auto Found = Map.find(Key);
    // npos is the largest size_t, which lets callers combine two results with std::min: a missing
    // entry loses to a found one.
    return Found == Map.end() ? TNameIndex::npos : Found->second;
}

} // namespace

bool SameName(std::u16string_view A, std::u16string_view B) {
    if (IsPlainName(A) && IsPlainName(B))
        return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](Char X, Char Y) {
                   return LowerAscii(X) == LowerAscii(Y);
               });
    return AnsiSameText(A, B);
}

// ---------------------------------------------------------------- TNameIndex

void TNameIndex::Add(std::u16string_view Name, size_t Position) {
    if (!IsPlainName(Name)) {
        // try_emplace leaves an existing entry alone, which is how the first position of a
        // repeated name wins.
        FOther.try_emplace(AnsiTextKey(Name), Position);
        return;
    }
    const auto [Entry, Added] = FPlain.try_emplace(PlainKey(Name), Position);
    // Once the collated copy exists it must follow FPlain, or a lookup of a name that is not plain
    // would miss names added later. A repeated name is skipped, as its first position is there
    // already.
    if (Added && FCollated) FPlainCollated.try_emplace(AnsiTextKey(Name), Position);
}

size_t TNameIndex::Find(std::u16string_view Name) const {
    if (IsPlainName(Name)) {
        const size_t Plain = FindIn(FPlain, PlainKey(Name));
        // With no other names recorded, a plain lookup needs no collation key, which is the usual
        // quick path. Otherwise a name of the other kind may be equal and stand earlier, so the
        // smaller position is taken.
        return FOther.empty() ? Plain : std::min(Plain, FindIn(FOther, AnsiTextKey(Name)));
    }
    const std::string Key = AnsiTextKey(Name);
    return std::min(FindIn(FOther, Key), FindIn(PlainCollated(), Key));
}

const std::unordered_map<std::string, size_t>& TNameIndex::PlainCollated() const {
    // Built from a const lookup, hence the mutable members. FCollated is set only after the loop,
    // so if a key cannot be made the next lookup goes through FPlain again.
    if (!FCollated) {
        // A plain name and its lower-case form share their collation key.
        for (const auto& [Lower, Position] : FPlain)
            FPlainCollated.emplace(AnsiTextKey(std::u16string(Lower.begin(), Lower.end())), Position);
        FCollated = true;
    }
    return FPlainCollated;
}

void TNameIndex::Clear() {
    FPlain.clear();
    FOther.clear();
    FPlainCollated.clear();
    // Reset together with the maps; left true, it would stop PlainCollated from filling the
    // emptied copy for the names added next.
    FCollated = false;
}

// -------------------------------------------------------------- TIniDocument

void TIniDocument::Clear() {
    FPreamble.clear();
    FSections.clear();
    FSectionIndex.Clear();
}

void TIniDocument::Parse(const TStrings& Lines) {
    Clear();
    TSection* Current = nullptr;
    // A string list hands its lines out without copying them.
    if (const auto* List = dynamic_cast<const TStringList*>(&Lines))
        for (Integer I = 0; I < List->Count(); ++I)
            ParseLine(List->Strings(I), Current);
    else
        for (Integer I = 0; I < Lines.Count(); ++I)
            ParseLine(Lines.Strings(I), Current);
    DropClosingBlankLines();
}

void TIniDocument::ParseText(const TIniTextParts& Parts) {
    Clear();
    TSection* Current = nullptr;
    // Each part is split by itself, so the end of a part also ends a line. Parts have to be cut at
    // line ends: a line running over two parts would be read as two.
    Parts([&](std::u16string_view Text) {
        for (size_t Start = 0; Start < Text.size();) {
            size_t Stop = Text.find_first_of(u"\r\n", Start);
            if (Stop == std::u16string_view::npos) Stop = Text.size();
            ParseLine(Text.substr(Start, Stop - Start), Current);
            // CR LF counts as one line end. In "a=1\r\nb=2" Stop is 3, moves to 4, and the next
            // line starts at 5. A text that closes with a line end gives no extra empty line.
            if (Stop + 1 < Text.size() && Text[Stop] == u'\r' && Text[Stop + 1] == u'\n') ++Stop;
            Start = Stop + 1;
        }
    });
    DropClosingBlankLines();
}

void TIniDocument::ParseLine(std::u16string_view Line, TSection*& Current) {
    const std::u16string_view Trimmed = IniTrimmed(Line);
    // The length test comes first because front() and back() need a character to look at. "[]"
    // passes and names a section with an empty name.
    if (Trimmed.size() >= 2 && Trimmed.front() == u'[' && Trimmed.back() == u']') {
        const std::u16string_view Name = IniTrimmed(Trimmed.substr(1, Trimmed.size() - 2));
        // A section that appears twice continues where it first stood.
        Current = FindSection(Name);
        if (!Current) Current = &AddSection(String(Name));
        return;
    }
    // Lines ahead of the first section are kept as read, even those with a "=", so no lookup finds
    // a key there.
    if (!Current) {
        FPreamble.emplace_back(Line);
        return;
    }
    // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c". A line that starts
    // with ";" stays a comment even when it holds a "=".
    const auto Equals =
        Trimmed.empty() || Trimmed.front() == u';' ? std::u16string_view::npos : Trimmed.find(u'=');
    if (Equals != std::u16string_view::npos)
        Current->AddLine(TLine::Key(IniTrimmedRight(Trimmed.substr(0, Equals)),
                                    IniTrimmedLeft(Trimmed.substr(Equals + 1))));
    else
        Current->AddLine(TLine{String(Line)});
}

void TIniDocument::DropClosingBlankLines() {
    DropTrailingBlankLines(FPreamble);
    // Only lines that are not keys go, and only from the end, so the positions of the keys do not
    // change. Without this step each round of Text() and Parse() would add another empty line to
    // every section.
    for (TSection& Section : FSections)
        while (!Section.Lines.empty() && !Section.Lines.back().IsKey &&
               IsBlankLine(Section.Lines.back().Text))
            Section.Lines.pop_back();
}

String TIniDocument::Text() const {
    String Result;
    for (const String& Line : FPreamble)
        Result.append(Line).append(u"\r\n");
    if (!FPreamble.empty()) Result += u"\r\n";
    for (const TSection& Section : FSections) {
        Result.append(u"[").append(Section.Name).append(u"]\r\n");
        for (const TLine& Line : Section.Lines)
            Result.append(Line.Text).append(u"\r\n");
        Result += u"\r\n";
    }
    return Result;
}

TIniDocument::TLine TIniDocument::TLine::Key(std::u16string_view Name, std::u16string_view Value) {
    // The name's length doubles as the position of the "=": for "a=1" it is 1, and the value
    // starts at 2.
    TLine Line{String(), Name.size(), true};
    Line.Text.reserve(Name.size() + 1 + Value.size());
    Line.Text.append(Name).append(u"=").append(Value);
    return Line;
}

void TIniDocument::TSection::AddLine(TLine Line) {
    // The name is recorded before the line is moved away, and Lines.size() is the position the
    // line is about to take. Without an index there is nothing to keep up; FindKey makes it from
    // all lines.
    if (Line.IsKey && FirstKey) FirstKey->Add(Line.Name(), Lines.size());
    Lines.push_back(std::move(Line));
}

void TIniDocument::TSection::DropIndex() {
    FirstKey.reset();
}

const TIniDocument::TLine* TIniDocument::TSection::FindKey(std::u16string_view Ident) const {
    const std::u16string_view Name = IniTrimmed(Ident);
    // An index that exists is used whatever the size, so a section that shrinks without losing its
    // index is still looked up through it.
    if (!FirstKey && Lines.size() <= IndexedLines) {
        const auto Found = std::find_if(Lines.begin(), Lines.end(),
                                        [&](const TLine& L) { return L.IsKey && SameName(L.Name(), Name); });
        return Found == Lines.end() ? nullptr : &*Found;
    }
    if (!FirstKey) {
        FirstKey = std::make_unique<TNameIndex>();
        // Going from the front makes the first of several equal keys the one recorded, the same
        // one the linear search finds.
        for (size_t I = 0; I < Lines.size(); ++I)
            if (Lines[I].IsKey) FirstKey->Add(Lines[I].Name(), I);
    }
    const size_t Found = FirstKey->Find(Name);
    return Found == TNameIndex::npos ? nullptr : &Lines[Found];
}

TIniDocument::TLine* TIniDocument::TSection::FindKey(std::u16string_view Ident) {
    // The line belongs to this section, which is not const here, so taking the const away again is
    // allowed.
    return const_cast<TLine*>(std::as_const(*this).FindKey(Ident));
}

TIniDocument::TSection& TIniDocument::AddSection(String Name) {
    // The name must be indexed before it is moved into the section. The returned reference, like
    // any other pointer to a section, lasts only until FSections grows or loses an element.
    FSectionIndex.Add(Name, FSections.size());
    return FSections.emplace_back(TSection{std::move(Name), {}, {}});
}

void TIniDocument::ReindexSections() {
    FSectionIndex.Clear();
    for (size_t I = 0; I < FSections.size(); ++I)
        FSectionIndex.Add(FSections[I].Name, I);
}

TIniDocument::TSection* TIniDocument::FindSection(std::u16string_view Section) {
    const size_t Found = FSectionIndex.Find(IniTrimmed(Section));
    return Found == TNameIndex::npos ? nullptr : &FSections[Found];
}

const TIniDocument::TSection* TIniDocument::FindSection(std::u16string_view Section) const {
    return const_cast<TIniDocument*>(this)->FindSection(Section);
}

bool TIniDocument::Find(std::u16string_view Section, std::u16string_view Ident,
                        std::u16string_view& Value) const {
    if (const TSection* Found = FindSection(Section))
        if (const TLine* Line = Found->FindKey(Ident)) {
            // A view into the document's own line; it must be copied before the document changes
            // or is loaded again.
            Value = Line->Value();
            return true;
        }
    return false;
}

void TIniDocument::Set(const String& Section, const String& Ident, const String& Value) {
    TSection* Found = FindSection(Section);
    if (!Found) Found = &AddSection(String(IniTrimmed(Section)));
    if (TLine* Line = Found->FindKey(Ident)) {
        // Only the text after the "=" is replaced, so the key keeps its place and the spelling of
        // its name, and the index stays right.
        Line->Text.replace(Line->NameLength + 1, String::npos, Value);
        return;
    }
    Found->AddLine(TLine::Key(IniTrimmed(Ident), Value));
}

bool TIniDocument::EraseSection(std::u16string_view Section) {
    const std::u16string_view Name = IniTrimmed(Section);
    const auto Count = std::erase_if(FSections, [&](const TSection& S) { return SameName(S.Name, Name); });
    // Sections behind a removed one have moved up, so their recorded positions no longer hold.
    if (Count > 0) ReindexSections();
    return Count > 0;
}

bool TIniDocument::DeleteKey(std::u16string_view Section, std::u16string_view Ident) {
    TSection* Found = FindSection(Section);
    if (!Found) return false;
    const std::u16string_view Name = IniTrimmed(Ident);
    // Every key of that name goes, not just the first; otherwise a later duplicate would become
    // the value found.
    const auto Count =
        std::erase_if(Found->Lines, [&](const TLine& L) { return L.IsKey && SameName(L.Name(), Name); });
    // The positions behind a removed line have changed; the next lookup makes a new index if the
    // section is still large enough.
    if (Count > 0) Found->DropIndex();
    return Count > 0;
}

std::vector<String> TIniDocument::SectionNames() const {
    std::vector<String> Names;
    Names.reserve(FSections.size());
    for (const TSection& Section : FSections)
        Names.push_back(Section.Name);
    return Names;
}

bool TIniDocument::HasKeys(std::u16string_view Section) const {
    const TSection* Found = FindSection(Section);
    // A section that holds only comments or blank lines answers false.
    return Found &&
           std::any_of(Found->Lines.begin(), Found->Lines.end(), [](const TLine& L) { return L.IsKey; });
}

TIniDocument LoadIniDocument(const String& FileName, const TEncoding*& Encoding) {
    TIniDocument Document;
    struct stat Info {};
    // Only a file that does not exist reads as empty. Other failures go on to LoadFromFile, so
    // that an unreadable file is not taken for an empty one and then written over.
    if (::stat(Utf8(FileName).c_str(), &Info) != 0 && errno == ENOENT) {
        if (!Encoding) Encoding = &TEncoding::ANSI();
        return Document;
    }
    TStringList Lines;
    Lines.LoadFromFile(FileName, Encoding);
    // Encoding is both input and output: the caller's default goes in, and what the list reports
    // after loading comes out. It is not null on return, in the branch above as well.
    Encoding = &Lines.Encoding();
    Document.Parse(Lines);
    return Document;
}

void SaveIniDocument(const String& FileName, const TIniDocument& Document, const TEncoding& Encoding) {
    // The encoding's preamble goes ahead of the bytes, so a file read with a byte-order mark gets
    // it back.
    ReplaceFileAtomically(FileName, Encoding.GetPreamble() + Encoding.GetBytes(Document.Text()));
}

} // namespace detail
