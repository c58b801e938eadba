#pragma once
// The contents of an INI file: sections of name=value keys in file order,
// with comments and other lines kept where they stand, so that a file
// written back differs from the one read only where keys changed.
// Section and key names compare without regard to case, and without the
// blanks around them, which the file does not keep.

#include "rtl/Encoding.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"
#include "rtl/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace detail {

// Finds names as AnsiSameText compares them (case does not count, accents
// do): the first position recorded under each name. A name of printable
// ASCII characters alone, as nearly every INI name is, is kept by its
// lower-case form, which two such names share exactly when AnsiSameText
// holds; any other name by its collation key. A name of either kind can
// still equal one of the other (a full-width "\uFF21" is "a", "\u00DF" is
// "ss"): a lookup across the kinds compares collation keys, and those of the
// plain names are made only when such a lookup first needs them.
class TNameIndex {
public:
    static constexpr size_t npos = size_t(-1);

    // Records Position under Name unless the name has a position already;
    // positions are recorded in increasing order.
    void Add(std::u16string_view Name, size_t Position);
    // The first position recorded under Name, or npos.
    size_t Find(std::u16string_view Name) const;
    void Clear();

private:
    std::unordered_map<std::string, size_t> FPlain;                 // by lower-case form
    std::unordered_map<std::string, size_t> FOther;                 // by collation key
    mutable std::unordered_map<std::string, size_t> FPlainCollated; // FPlain by collation key
    mutable bool FCollated = false;
    const std::unordered_map<std::string, size_t>& PlainCollated() const;
};

// True when AnsiSameText holds for the two names, cheaply for plain ones.
bool SameName(std::u16string_view A, std::u16string_view B);

// Lookups build a section's index as they go: a document is read from one
// thread at a time.
class TIniDocument {
public:
    // Reads the lines of a file's text: "[name]" starts a section; within a
    // section "name=value" is a key (both parts trimmed); other lines
    // (comments, blank lines, lines before the first section) are kept.
    void Parse(const TStrings& Lines);
    // The same for a text given in parts (see TIniTextParts), whose lines
    // end with CR LF, LF or CR: the lines go into the document one at a
    // time, never all at once beside it.
    void ParseText(const TIniTextParts& Parts);
    // Every section followed by an empty line; lines end with CR LF.
    String Text() const;
    void Clear();

    // The value of the first key of that name; false when there is none.
    bool Find(std::u16string_view Section, std::u16string_view Ident, std::u16string_view& Value) const;
    // Replaces the first key's value or appends the key (and the section).
    void Set(const String& Section, const String& Ident, const String& Value);
    // Answer whether anything was removed.
    bool EraseSection(std::u16string_view Section);
    bool DeleteKey(std::u16string_view Section, std::u16string_view Ident);

    std::vector<String> SectionNames() const;
    // Calls Visit(name, line) for each key of a section, in file order; the
    // line is the key as written, "name=value".
    template <class F>
    void ForEachKey(std::u16string_view Section, F&& Visit) const {
        if (const TSection* Found = FindSection(Section))
            for (const TLine& Line : Found->Lines)
                if (Line.IsKey) Visit(Line.Name(), Line.Text);
    }
    // True when the section has at least one key.
    bool HasKeys(std::u16string_view Section) const;

private:
    // A line as it is written: a key as "name=value" (both trimmed), any
    // other line as read. One string per line keeps a large file's
    // document small.
    struct TLine {
        String Text;
        size_t NameLength = 0; // keys: where the "=" stands
        bool IsKey = false;
        static TLine Key(std::u16string_view Name, std::u16string_view Value);
        std::u16string_view Name() const { return std::u16string_view(Text).substr(0, NameLength); }
        std::u16string_view Value() const { return std::u16string_view(Text).substr(NameLength + 1); }
    };
    struct TSection {
        String Name;
        std::vector<TLine> Lines;
        // The first key line of each name, made on the first lookup in a
        // section of more than IndexedLines lines (a section only walked,
        // as a reader of all its keys does, needs none, and a few lines are
        // searched faster than an index is made) and kept up by AddLine
        // from then on.
        mutable std::unique_ptr<TNameIndex> FirstKey;
        static constexpr size_t IndexedLines = 32;
        void AddLine(TLine Line);
        void DropIndex();
        // The line of the first key of that name, or null.
        const TLine* FindKey(std::u16string_view Ident) const;
        TLine* FindKey(std::u16string_view Ident);
    };

    TSection* FindSection(std::u16string_view Section);
    const TSection* FindSection(std::u16string_view Section) const;

    // One line of a text being parsed, after the lines before it; Current
    // is the section being read, null before the first.
    void ParseLine(std::u16string_view Line, TSection*& Current);
    // Parse's end: the blank lines that close the preamble and each section
    // go, as Text() writes its own.
    void DropClosingBlankLines();

    TSection& AddSection(String Name);
    void ReindexSections();

    std::vector<String> FPreamble; // lines before the first section
    std::vector<TSection> FSections;
    TNameIndex FSectionIndex; // the first section of each name
};

// The file's document and the encoding it was written in (its byte-order
// mark, else Encoding, else ANSI). A missing file reads as empty; a file
// that cannot be read raises EFOpenError.
TIniDocument LoadIniDocument(const String& FileName, const TEncoding*& Encoding);
// Replaces the file atomically; raises EFCreateError when it cannot.
void SaveIniDocument(const String& FileName, const TIniDocument& Document, const TEncoding& Encoding);

} // namespace detail
