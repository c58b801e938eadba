/*
 * Checks the two INI classes: TMemIniFile, which holds a document in memory until UpdateFile
 * writes it, and TIniFile, which goes to the file on each call. Small cases fix the exact bytes
 * written, typed reads, encodings, refused names and the outcome of a failed write. Seeded random
 * runs then apply the same operations to the class and to a simple line-by-line model and compare
 * the two. Each test works in its own TTempFolder, so files do not carry over between tests.
 */
#include "rtl/IniFile.h"

#include "rtl/Convert.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringUtils.h"
#include "rtl/TextCompare.h"
#include "rtltesting/StringLines.h"
#include "rtltesting/TestFiles.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Deliberately untidy: blanks around "=" and around a value, two empty lines in a row and a line
// that is no key. Reading must see through these, and writing must settle them into one layout.
const std::string kSample = "; settings of the filter\r\n"
                            "\r\n"
                            "[FILTER]\r\n"
                            "COUNT = 2\r\n"
                            "; two items\r\n"
                            "Name=  first value  \r\n"
                            "\r\n"
                            "\r\n"
                            "[Item0]\r\n"
                            "Condition=*a b*\r\n"
                            "plain line\r\n";

} // namespace

TEST(MemIniFile, ReadsSectionsAndKeysInFileOrderIgnoringCase) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"s.ini", kSample);
    TMemIniFile Ini(Folder / u"s.ini");
    EXPECT_EQ(Ini.ReadString(u"filter", u"name", u"?"), u"first value");
    EXPECT_EQ(Ini.ReadInteger(u"Filter", u"count", -1), 2);
    EXPECT_EQ(Ini.ReadString(u"ITEM0", u"condition", u""), u"*a b*");
    // A line without "=" is kept as text but is no key, so the default comes back.
    EXPECT_EQ(Ini.ReadString(u"Item0", u"plain line", u"none"), u"none");

    TStringList List;
    // One list serves all three calls, so each of them must replace the old contents and not add
    // to them.
    Ini.ReadSections(List);
    EXPECT_EQ(LinesOf(List), (std::vector<String>{u"FILTER", u"Item0"}));
    Ini.ReadSection(u"filter", List);
    EXPECT_EQ(LinesOf(List), (std::vector<String>{u"COUNT", u"Name"}));
    Ini.ReadSectionValues(u"filter", List);
    EXPECT_EQ(LinesOf(List), (std::vector<String>{u"COUNT=2", u"Name=first value"}));
    EXPECT_TRUE(Ini.SectionExists(u"item0"));
    EXPECT_FALSE(Ini.SectionExists(u"Item1"));
    EXPECT_TRUE(Ini.ValueExists(u"Item0", u"CONDITION"));
    EXPECT_FALSE(Ini.ValueExists(u"Item0", u"plain line"));
}

TEST(MemIniFile, UpdateFileKeepsOrderAndCommentsAndWritesChangesOnly) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"s.ini", kSample);
    TMemIniFile Ini(Folder / u"s.ini");
    Ini.WriteInteger(u"filter", u"COUNT", 3); // the key keeps its place and spelling
    Ini.WriteString(u"Item0", u"Column", u"4");
    Ini.WriteBool(u"Item1", u"CASE", true);
    Ini.WriteBool(u"Item1", u"ENABLED", false);
    Ini.WriteFloat(u"Item1", u"Width", 0.25);
    // The five writes above have changed the document in memory, yet the file must still hold its
    // first bytes.
    EXPECT_EQ(ReadFileBytes(Folder / u"s.ini"), kSample); // nothing written before UpdateFile
    Ini.UpdateFile();
    // Untouched lines are normalised too: "Name=  first value  " loses its blanks and the two
    // empty lines before [Item0] become one. Column follows "plain line" because a new key goes
    // after the section's last line. Each section ends with one empty line, the last one included.
    EXPECT_EQ(ReadFileBytes(Folder / u"s.ini"), "; settings of the filter\r\n"
                                                "\r\n"
                                                "[FILTER]\r\n"
                                                "COUNT=3\r\n"
                                                "; two items\r\n"
                                                "Name=first value\r\n"
                                                "\r\n"
                                                "[Item0]\r\n"
                                                "Condition=*a b*\r\n"
                                                "plain line\r\n"
                                                "Column=4\r\n"
                                                "\r\n"
                                                "[Item1]\r\n"
                                                "CASE=1\r\n"
                                                "ENABLED=0\r\n"
                                                "Width=0.25\r\n"
                                                "\r\n");
    // A second round on the same object shows that UpdateFile leaves it usable. The leading
    // comment belongs to no section, so it outlives the erased [FILTER], while the comment inside
    // that section goes with it.
    Ini.DeleteKey(u"ITEM1", u"case");
    Ini.EraseSection(u"filter");
    Ini.UpdateFile();
    TMemIniFile Again(Folder / u"s.ini");
    TStringList List;
    Again.GetStrings(List);
    EXPECT_EQ(LinesOf(List), (std::vector<String>{u"; settings of the filter", u"", u"[Item0]",
                                                  u"Condition=*a b*", u"plain line", u"Column=4", u"",
                                                  u"[Item1]", u"ENABLED=0", u"Width=0.25", u""}));
}

TEST(MemIniFile, MissingFileReadsAsEmptyAndIsCreatedByUpdateFile) {
    TTempFolder Folder;
    TMemIniFile Ini(Folder / u"new.ini");
    EXPECT_EQ(Ini.ReadInteger(u"FILTER", u"COUNT", -1), -1);
    // Opening and reading must not create the file.
    EXPECT_EQ(Folder.FileCount(), 0u);
    Ini.UpdateFile(); // as loading print settings does: an empty file appears
    EXPECT_EQ(ReadFileBytes(Folder / u"new.ini"), "");
    Ini.WriteString(u"S", u"Unit", u"µg/L");
    Ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(Folder / u"new.ini"), "[S]\r\nUnit=\xB5g/L\r\n\r\n"); // ANSI for a new file
}

TEST(MemIniFile, KeepsTheEncodingOfTheFile) {
    TTempFolder Folder;
    // The three leading bytes are the UTF-8 byte-order mark, and \xC2\xB5 is the micro sign in
    // UTF-8. The mark decides the encoding, so the added euro sign must also be written as UTF-8
    // and the mark must stay.
    WriteFileBytes(Folder / u"u.ini", "\xEF\xBB\xBF[S]\r\nUnit=\xC2\xB5g/L\r\n");
    TMemIniFile Ini(Folder / u"u.ini");
    EXPECT_EQ(Ini.ReadString(u"S", u"Unit", u""), u"µg/L");
    Ini.WriteString(u"S", u"Sign", u"€");
    Ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(Folder / u"u.ini"),
              "\xEF\xBB\xBF[S]\r\nUnit=\xC2\xB5g/L\r\nSign=\xE2\x82\xAC\r\n\r\n");
}

TEST(IniFile, TypedReadsFallBackToTheDefault) {
    // One stored text with the result of each typed read. The defaults asked for are -1, true and
    // -1, so these values in a row also stand for a text that could not be read as that type.
    struct Case {
        const char16_t* Text;
        Integer Integer_;
        bool Bool;
        Double Float;
    };
    // A nonzero integer reads as true, and "0" is the row that gives false. Both hexadecimal
    // spellings are integers but not floats: "$1F" is 31 for ReadInteger and the default for
    // ReadFloat. "1.5" is the reverse, refused as an integer and not cut to 1.
    const Case Cases[] = {
        {u"12", 12, true, 12},  {u"0", 0, false, 0},     {u"-3", -3, true, -3},
        {u"$1F", 31, true, -1}, {u"0x1F", 31, true, -1}, {u"1.5", -1, true, 1.5},
        {u"abc", -1, true, -1}, {u"Y", -1, true, -1},    {u"", -1, true, -1},
    };
    TTempFolder Folder;
    TIniFile Ini(Folder / u"t.ini");
    for (const Case& C : Cases) {
        Ini.WriteString(u"S", u"K", C.Text);
        EXPECT_EQ(Ini.ReadInteger(u"S", u"K", -1), C.Integer_) << Utf8(C.Text);
        EXPECT_EQ(Ini.ReadBool(u"S", u"K", true), C.Bool) << Utf8(C.Text);
        EXPECT_EQ(Ini.ReadFloat(u"S", u"K", -1), C.Float) << Utf8(C.Text);
    }
    EXPECT_EQ(Ini.ReadInteger(u"S", u"missing", 7), 7);

    // Date-time texts in the program's format settings.
    Ini.WriteString(u"S", u"When", DateTimeToStr(EncodeDate(2009, 5, 12) + EncodeTime(13, 45, 0, 0)));
    // EXPECT_EQ compares the date-times exactly, so the text has to lead back to the identical
    // value. The time is given to the whole second.
    EXPECT_EQ(Ini.ReadDateTime(u"S", u"When", 0), EncodeDate(2009, 5, 12) + EncodeTime(13, 45, 0, 0));
    Ini.WriteString(u"S", u"When", u"not a date");
    EXPECT_EQ(Ini.ReadDateTime(u"S", u"When", 1.5), 1.5);
    EXPECT_FALSE(Ini.ReadBool(u"missing", u"K", false));
}

// A file's names and values lose the blanks around them, and only those: a
// value holding any other control character is not the number it would be
// without it, however it is read.
TEST(IniFile, ControlCharactersStayInTheValuesReadFromAFile) {
    // Stored is the bytes in the file, Read the text expected back, and Integer_ the result for
    // both number reads. Lengths are given because a plain literal would end at its NUL. The
    // literals are split so that an escape does not swallow the next digit: "\071" written in one
    // piece would be the character 9, and "\x015" one escape in place of two characters.
    const struct {
        std::string Stored;
        String Read;
        Integer Integer_;
    } Cases[] = {
        {" \t 71\t ", u"71", 71},
        {std::string("\0" "71", 3), String(u"\0" "71", 3), -1},
        {std::string("71\0", 3), String(u"71\0", 3), -1},
        {std::string("\0", 1), String(1, u'\0'), -1},
        {"\x01" "5", u"\x01" "5", -1},
        {"5\x1F", u"5\x1F", -1},
        {"\x0B" "5\x0C", u"\x0B" "5\x0C", -1},
    };
    TTempFolder Folder;
    for (const auto& C : Cases) {
        WriteFileBytes(Folder / u"c.ini", "[S]\r\nK=" + C.Stored + "\r\n");
        TMemIniFile Mem(Folder / u"c.ini");
        TIniFile Live(Folder / u"c.ini");
        // Both classes read the same file through their common base, so they must agree on which
        // characters count as blanks. Blanks and tabs are removed, while NUL, \x01, \x0B, \x0C and
        // \x1F stay and make the number invalid.
        for (const TCustomIniFile* Ini : {static_cast<const TCustomIniFile*>(&Mem), static_cast<const TCustomIniFile*>(&Live)}) {
            EXPECT_EQ(Ini->ReadString(u"S", u"K", u"?"), C.Read) << C.Stored;
            EXPECT_EQ(Ini->ReadInteger(u"S", u"K", -1), C.Integer_) << C.Stored;
            EXPECT_EQ(Ini->ReadFloat(u"S", u"K", -1), C.Integer_) << C.Stored;
        }
    }
}

TEST(IniFile, WritesAtOnceAndReadsWhatOthersWrote) {
    TTempFolder Folder;
    const String Name = Folder / u"live.ini";
    // Two objects on one file, neither told of the other's changes. What one writes must be
    // visible to the other's next call, so neither may rely on an earlier reading.
    TIniFile First(Name);
    TIniFile Second(Name);
    First.WriteInteger(u"FILTER", u"COUNT", 1);
    EXPECT_EQ(ReadFileBytes(Folder / u"live.ini"), "[FILTER]\r\nCOUNT=1\r\n\r\n");
    EXPECT_EQ(Second.ReadInteger(u"filter", u"count", -1), 1);
    Second.WriteString(u"ITEM0", u"CONDITION", u"x");
    EXPECT_TRUE(First.SectionExists(u"item0"));
    First.EraseSection(u"ITEM0");
    EXPECT_EQ(ReadFileBytes(Folder / u"live.ini"), "[FILTER]\r\nCOUNT=1\r\n\r\n");

    // Deleting from a file that does not exist creates nothing.
    TIniFile Absent(Folder / u"absent.ini");
    Absent.EraseSection(u"S");
    Absent.DeleteKey(u"S", u"K");
    // The one file is live.ini, so the earlier writes have left no temporary file behind either.
    EXPECT_EQ(Folder.FileCount(), 1u);
}

TEST(IniFile, RefusesWhatWouldBreakTheFileLines) {
    TTempFolder Folder;
    TIniFile Ini(Folder / u"x.ini");
    // A good value is stored first so that the last check can tell that the refused writes changed
    // nothing.
    Ini.WriteString(u"S", u"K", u"kept");
    // Turns the outcome into text, so a write that is wrongly accepted appears as "<no exception>"
    // in the comparison.
    auto MessageOf = [&](const String& Section, const String& Ident, const String& Value) -> String {
        try {
            Ini.WriteString(Section, Ident, Value);
        } catch (const EArgumentException& Error) {
            return Error.Message();
        }
        return u"<no exception>";
    };
    // Written as it is, this value would end its line and begin a section [Other]. The next key,
    // "a=b", would be split at its first "=" on reading and come back as key "a" with the value
    // "b=1".
    EXPECT_EQ(MessageOf(u"S", u"K", u"a\r\n[Other]"), u"INI value of key \"K\" holds a line break");
    EXPECT_EQ(MessageOf(u"S", u"a=b", u"1"), u"Invalid INI key name \"a=b\"");
    EXPECT_EQ(MessageOf(u"a]b", u"K", u"1"), u"Invalid INI section name \"a]b\"");
    EXPECT_EQ(ReadFileBytes(Folder / u"x.ini"), "[S]\r\nK=kept\r\n\r\n");
}

TEST(IniFile, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"keep.ini", "[S]\r\nK=old\r\n");
    ::chmod(Folder.Native(u"keep.ini").c_str(), 0640);
    const String Name = Folder / u"keep.ini";
    TIniFile Ini(Name);

    // Files larger than 64 bytes cannot be written while the limit holds.
    struct rlimit Saved {};
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that the class can report.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the saved limits keeps the hard limit, and only the soft one is lowered. Lowering
    // the hard limit could not be undone by an ordinary process.
    struct rlimit Small = Saved;
    Small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &Small);
    // Kept outside the try block so that the checks run after the limit is lifted, because the
    // limit holds for every file this process writes.
    String Message;
    try {
        // The new text is 111 bytes: 7 for "[S]", its line end and "K=", 100 for the value and 4
        // for the last two line ends. It passes 64 bytes, so the write fails part of the way
        // through.
        Ini.WriteString(u"S", u"K", String(100, u'x'));
    } catch (const EFCreateError& Error) {
        Message = Error.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    // Restored after the limit, so that the default action is not in force while writes are still
    // restricted.
    std::signal(SIGXFSZ, OldHandler);

    // The message names the target file and not a temporary one, and ends with the system's
    // reason.
    EXPECT_EQ(Message, u"Cannot create file \"" + Name + u"\". File too large");
    EXPECT_EQ(ReadFileBytes(Folder / u"keep.ini"), "[S]\r\nK=old\r\n");
    EXPECT_EQ(Folder.FileCount(), 1u);

    // A successful write keeps the file's permissions.
    Ini.WriteString(u"S", u"K", u"new");
    struct stat Info {};
    ::stat(Folder.Native(u"keep.ini").c_str(), &Info);
    // The mask drops the file type bits that st_mode also holds. 0640 differs from the 0644 that a
    // new file gets under the common umask 022, so the mode must have been carried over.
    EXPECT_EQ(Info.st_mode & 0777, 0640u);

    const String NoFolder = Folder / u"no/such.ini";
    // Constructing the object for a folder that does not exist raises nothing. The error comes
    // when UpdateFile has to create the file.
    TMemIniFile Orphan(NoFolder);
    try {
        Orphan.UpdateFile();
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& Error) {
        EXPECT_EQ(Error.Message(), u"Cannot create file \"" + NoFolder + u"\". No such file or directory");
    }
}

// Seeded chains of writes, reads, key deletions and section erasures on a
// document holding duplicate keys, comments, case variants and accented
// names (an accent counts, case does not, é written two ways is one name)
// agree with a plain model that walks every line: each read, the whole
// text after each step, and the file written at the end.
TEST(MemIniFile, WritesReadsAndDeletesAgreeWithAPlainModel) {
    // A line of the model. For a key, Name and Value are its two halves; for any other line Name
    // is empty and Value holds the whole line.
    struct TLine {
        bool IsKey;
        String Name, Value;
    };
    struct TSection {
        String Name;
        std::vector<TLine> Lines;
    };
    // The list holds fewer names than entries: the two spellings of Sizes are one section, as are
    // the two forms of the accented o. That name and New are absent from the starting text, so
    // writes must create them.
    const std::vector<String> Sections = {u"Sizes", u"SIZES", u"Other", u"\u00f6", u"O\u0308", u"New"};
    // The three accented forms of e are one key, and the plain e is another. Col10 and Col01 guard
    // against matching by prefix or by numeric value.
    const std::vector<String> Names = {u"Col1",   u"col1", u"COL1",      u"Pos2", u"\u00e9", u"\u00c9",
                                       u"e\u0301", u"e",    u"Key",       u"k",    u"Col10",  u"Col01"};
    for (const unsigned Seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        // A seed repeats its run with the same standard library. The engine's sequence is fixed by
        // the C++ standard, but the distribution's is not.
        std::mt19937 Random(Seed);
        // Draws from 0 to N - 1. N must not be 0, because N - 1 would wrap to the largest size_t.
        auto Pick = [&](size_t N) { return size_t(std::uniform_int_distribution<size_t>(0, N - 1)(Random)); };
        TTempFolder Folder;
        // UTF-8, so that every name survives the file.
        TMemIniFile Ini(Folder / u"model.ini", &TEncoding::UTF8());
        TStringList Start;
        Start.SetText(u"; first\r\n[Sizes]\r\nCol1=a\r\ncol1=b\r\n; note\r\n\u00e9=1\r\n[Other]\r\nKey=1\r\n"
                      u"[sizes]\r\ne=2\r\n");
        Ini.SetStrings(Start);
        std::vector<String> Preamble = {u"; first"};
        // The starting text as it should be understood, written out by hand. The later [sizes] is
        // the same section as [Sizes], so its key e joins the end of the first one and no second
        // header remains.
        std::vector<TSection> Model = {
            {u"Sizes",
             {{true, u"Col1", u"a"}, {true, u"col1", u"b"}, {false, {}, u"; note"}, {true, u"\u00e9", u"1"},
              {true, u"e", u"2"}}},
            {u"Other", {{true, u"Key", u"1"}}}};
        // Returns the first section of that name or null. The pointer goes into the vector, so
        // adding or erasing a section can invalidate it, and each step looks it up again.
        auto FindSection = [&](const String& Name) -> TSection* {
            for (TSection& S : Model)
                if (AnsiSameText(S.Name, Name)) return &S;
            return nullptr;
        };
        // Builds the expected lines: the lines before the first section, an empty line if there
        // are any, then each section with one empty line after it.
        auto Text = [&] {
            std::vector<String> Lines = Preamble;
            if (!Preamble.empty()) Lines.push_back(String());
            for (const TSection& S : Model) {
                Lines.push_back(u"[" + S.Name + u"]");
                for (const TLine& L : S.Lines)
                    Lines.push_back(L.IsKey ? L.Name + u"=" + L.Value : L.Value);
                Lines.push_back(String());
            }
            return Lines;
        };
        for (int Step = 0; Step < 300; ++Step) {
            const String& Section = Sections[Pick(Sections.size())];
            const String& Name = Names[Pick(Names.size())];
            // Weights the ten values: 0 to 4 write, 5 to 7 read, 8 deletes a key, and 9 erases a
            // section one time in four. Erasing is kept rare so that sections live long enough to
            // fill up.
            const size_t Op = Pick(10);
            SCOPED_TRACE("step " + std::to_string(Step) + " op " + std::to_string(Op));
            TSection* S = FindSection(Section);
            if (Op < 5) { // write
                const String Value = IntToStr(Integer(Pick(1000)));
                Ini.WriteString(Section, Name, Value);
                // Growing the vector may move the sections, so S is set from the new element and
                // not kept from before.
                if (!S) S = &Model.emplace_back(TSection{Section, {}});
                bool Replaced = false;
                // A write changes the first matching line and stops there. Writing 7 to COL1 at
                // the start turns Col1=a into Col1=7, with the old spelling, and leaves the
                // duplicate col1=b alone.
                for (TLine& L : S->Lines)
                    if (L.IsKey && AnsiSameText(L.Name, Name)) {
                        L.Value = Value;
                        Replaced = true;
                        break;
                    }
                if (!Replaced) S->Lines.push_back({true, Name, Value});
            } else if (Op < 8) { // read
                // As in a write, the first match counts, so a duplicate further down stays hidden.
                String Expected = u"?";
                if (S)
                    for (const TLine& L : S->Lines)
                        if (L.IsKey && AnsiSameText(L.Name, Name)) {
                            Expected = L.Value;
                            break;
                        }
                ASSERT_EQ(Ini.ReadString(Section, Name, u"?"), Expected);
            } else if (Op == 8) { // delete a key, every line of that name
                // Unlike a write, a deletion takes all duplicates. If just the first went, the
                // next one would show through as the value. The section's header stays even when
                // no line is left under it.
                Ini.DeleteKey(Section, Name);
                if (S)
                    std::erase_if(S->Lines, [&](const TLine& L) { return L.IsKey && AnsiSameText(L.Name, Name); });
            } else if (Pick(4) == 0) { // erase a section now and then
                Ini.EraseSection(Section);
                std::erase_if(Model, [&](const TSection& X) { return AnsiSameText(X.Name, Section); });
            }
            TStringList Now;
            Ini.GetStrings(Now);
            // Comparing the whole text after each step points to the operation that went wrong,
            // where a check at the end would show just the sum of 300 steps.
            ASSERT_EQ(LinesOf(Now), Text());
        }
        Ini.UpdateFile();
        // Opened without an encoding, so the file itself has to tell that it is UTF-8.
        TMemIniFile Again(Folder / u"model.ini");
        TStringList Saved;
        Again.GetStrings(Saved);
        EXPECT_EQ(LinesOf(Saved), Text());
        // All 72 pairs are asked, including the different spellings of one name. Both objects now
        // hold the same text, so differences from their separate histories would show here.
        for (const String& Section : Sections)
            for (const String& Name : Names)
                ASSERT_EQ(Again.ReadString(Section, Name, u"?"), Ini.ReadString(Section, Name, u"?"));
    }
}

// A name with blanks around it is the name the file keeps without them: what
// is written under it is read back under it, in the same object and from
// the file, and deleting or erasing it finds it.
TEST(MemIniFile, NamesWithBlanksAroundThemReadBackFromTheFile) {
    // The third section name is all blanks and so becomes the empty name, which must work like any
    // other. The fourth case adds accented letters, so trimming is tested together with names
    // beyond ASCII.
    const struct {
        String Section, Ident;
    } Cases[] = {{u" Grid ", u"Col0"}, {u"Grid\t", u" Col0 "}, {u"  ", u"Pos1\t"}, {u"\u00c4 ", u" \u00e9"}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Utf8(u"[" + Case.Section + u"] [" + Case.Ident + u"]"));
        TTempFolder Folder;
        {
            // The inner scope ends this object before the file is read again, so the second half
            // rests on the file alone.
            TMemIniFile Ini(Folder / u"blanks.ini", &TEncoding::UTF8());
            Ini.WriteInteger(Case.Section, Case.Ident, 77);
            EXPECT_EQ(Ini.ReadInteger(Case.Section, Case.Ident, -1), 77);
            Ini.UpdateFile();
        }
        TMemIniFile Again(Folder / u"blanks.ini");
        EXPECT_EQ(Again.ReadInteger(Case.Section, Case.Ident, -1), 77);
        // The trimmed name and the name with blanks must lead to the same key.
        EXPECT_EQ(Again.ReadInteger(Trim(Case.Section), Trim(Case.Ident), -1), 77);
        TStringList Values;
        Again.ReadSectionValues(Case.Section, Values);
        // Exactly one key shows that the name with blanks and the trimmed one were not stored side
        // by side.
        EXPECT_EQ(Values.Count(), 1);
        Again.DeleteKey(Case.Section, Case.Ident);
        EXPECT_FALSE(Again.ValueExists(Trim(Case.Section), Trim(Case.Ident)));
        // The deletion above left the section without keys, and SectionExists is false for such a
        // section. A key is put back so that the check after EraseSection shows the erasure.
        Again.WriteInteger(Case.Section, Case.Ident, 5);
        Again.EraseSection(Case.Section);
        EXPECT_FALSE(Again.SectionExists(Trim(Case.Section)));
    }
}

namespace {

// A plain reading of INI lines that walks every line and compares names
// with AnsiSameText, as the INI classes must answer.
struct TModelIni {
    // For a line that is no key, Value keeps the line untrimmed as it was read, since such lines
    // are written back unchanged.
    struct TLine {
        bool IsKey;
        String Name, Value;
    };
    struct TSection {
        String Name;
        std::vector<TLine> Lines;
    };
    std::vector<String> Preamble;
    std::vector<TSection> Sections;

    // Sorts each line as a header, a key or other text, in that order. Lines before the first
    // header go to the preamble, even those with "=". A header whose name is already known returns
    // to that section, so repeated sections merge under the first spelling.
    explicit TModelIni(const std::vector<String>& Lines) {
        TSection* Current = nullptr;
        for (const String& Line : Lines) {
            const String T = Trim(Line);
            // The length check excludes a lone bracket and protects front and back on an empty
            // line; "[]" passes and names the empty section. Headers are tested before keys, so
            // key "[x" with value "[z]" gives the line "[x=[z]", which is a header named "x=[z".
            if (T.size() >= 2 && T.front() == u'[' && T.back() == u']') {
                Current = Find(T.substr(1, T.size() - 2));
                // The new section may move the others in memory, which is harmless because Current
                // is replaced in the same statement.
                if (!Current) Current = &Sections.emplace_back(TSection{Trim(T.substr(1, T.size() - 2)), {}});
            } else if (!Current) {
                Preamble.push_back(Line);
            } else if (T.find(u'=') != String::npos && T.front() != u';') {
                // The first "=" divides the line, so "k = a=b" is key k with the value a=b. An "="
                // at the very start gives a key with an empty name.
                const size_t Equals = T.find(u'=');
                Current->Lines.push_back({true, Trim(T.substr(0, Equals)), Trim(T.substr(Equals + 1))});
            } else {
                Current->Lines.push_back({false, {}, Line});
            }
        }
        // Trailing empty lines are dropped here and below because Text adds one of its own after
        // each block. Empty lines between other lines are kept.
        while (!Preamble.empty() && Trim(Preamble.back()).empty())
            Preamble.pop_back();
        for (TSection& S : Sections)
            while (!S.Lines.empty() && !S.Lines.back().IsKey && Trim(S.Lines.back().Value).empty())
                S.Lines.pop_back();
    }
    // Trims the name asked for, as stored names were trimmed when read. The first match in file
    // order wins, and null means there is none.
    TSection* Find(const String& Name) {
        for (TSection& S : Sections)
            if (AnsiSameText(S.Name, Trim(Name))) return &S;
        return nullptr;
    }
    // Null stands for a missing section as well as a missing key. The pointer goes into the
    // section's lines and lasts until lines or sections are added.
    TLine* FindKey(const String& Section, const String& Name) {
        if (TSection* S = Find(Section))
            for (TLine& L : S->Lines)
                if (L.IsKey && AnsiSameText(L.Name, Trim(Name))) return &L;
        return nullptr;
    }
    // A key that is found keeps its place and spelling and changes its value, while a new one goes
    // after the section's last line of any kind. The value is stored untrimmed, which suits the
    // plain numbers the test writes.
    void Write(const String& Section, const String& Name, const String& Value) {
        TSection* S = Find(Section);
        if (!S) S = &Sections.emplace_back(TSection{Trim(Section), {}});
        if (TLine* L = FindKey(Section, Name))
            L->Value = Value;
        else
            S->Lines.push_back({true, Trim(Name), Value});
    }
    // Gives the lines as the class should write them. The bytes read are not reproduced: keys come
    // out without blanks around "=", and each section is closed by one empty line.
    std::vector<String> Text() const {
        std::vector<String> Lines = Preamble;
        if (!Preamble.empty()) Lines.push_back(String());
        for (const TSection& S : Sections) {
            Lines.push_back(u"[" + S.Name + u"]");
            for (const TLine& L : S.Lines)
                Lines.push_back(L.IsKey ? L.Name + u"=" + L.Value : L.Value);
            Lines.push_back(String());
        }
        return Lines;
    }
};

} // namespace

// Seeded INI texts (duplicate sections and keys, names alike but for case,
// written with ASCII and with other characters that compare the same --
// full-width letters, "\u00df" and "ss", an ignorable soft hyphen -- blanks
// and tabs around names and values, comments, empty names and values, lines
// that are no key) read from lines and from files in three encodings agree
// with a plain model: the text as it would be written, every section and
// key list, every lookup, lookups after writes, and the file written back.
TEST(MemIniFile, ReadsSeededTextsAsAPlainModelDoes) {
    // Several entries are one section in different spellings, while Grosse, without the accent,
    // must stay apart from the accented forms. The name "k=v" checks that a bracketed line holding
    // "=" is still a header.
    const std::vector<String> SectionNames = {
        u"Sizes",       u"SIZES",        u"sizes",  u"\uff33izes", u"Gr\u00f6\u00dfe",
        u"GR\u00d6SSE", u"gro\u0308sse", u"Grosse", u"",           u"a\u00adb",
        u"ab",          u"k=v",          u"\u00d6", u"O\u0308"};
    const std::vector<String> KeyNames = {
        u"Col1",   u"col1",   u"COL1",     u"Col10", u"Col01",  u"ss",     u"SS", u"\u00df", u"\u1e9e",
        u"\u00e9", u"\u00c9", u"e\u0301",  u"e",     u"\uff21", u"a",      u"A",  u"",       u"\u00ad",
        u"a\tb",   u"a b",    u"a\u00adb", u"ab",    u"fi",     u"\ufb01", u"[x", u"a;b",    u"x]"};
    // Values holding "=" test the split at the first one. "x;y" must keep its semicolon, which
    // marks a comment at the start of a line and not inside a value.
    const std::vector<String> Values = {u"",    u"1",   u"spaced  value", u"a=b", u"\u00fc",
                                        u"x;y", u"[z]", u"-12",           u"=",   u"\u20ac 5"};
    // The empty entry stands twice, so two draws in five add no blank.
    const std::vector<String> Blanks = {u"", u"", u" ", u"\t", u"  "};
    // "[open" and "close]" have one bracket each and stay plain text, whereas "[]" starts the
    // section with the empty name. "  ; k = v" is a comment despite its "=", because the semicolon
    // comes first after trimming.
    const std::vector<String> Others = {u"; comment",  u";k=v",  u"  ; k = v", u"",   u"   ",
                                        u"plain line", u"[open", u"close]",    u"[]", u"\t"};
    // Encoding and route together repeat every 8 seeds and long texts every 3, so 48 seeds meet
    // each of the 24 combinations twice.
    for (unsigned Seed = 1; Seed <= 48; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        auto Pick = [&](const std::vector<String>& From) {
            return From[std::uniform_int_distribution<size_t>(0, From.size() - 1)(Random)];
        };
        auto Chance = [&](unsigned Percent) {
            return std::uniform_int_distribution<unsigned>(0, 99)(Random) < Percent;
        };
        std::vector<String> Lines;
        // Every third text has long sections, which a lookup indexes.
        const bool Long = Seed % 3 == 0;
        // A long text has up to 200 lines with about 2 in 100 being headers, so its sections
        // collect many keys. A short one has up to 60 lines and 15 headers in 100. The count may
        // be 0, which covers the empty document.
        const int Count = std::uniform_int_distribution<int>(0, Long ? 200 : 60)(Random);
        for (int I = 0; I < Count; ++I) {
            if (Chance(Long ? 2 : 15))
                Lines.push_back(Pick(Blanks) + u"[" + Pick(Blanks) + Pick(SectionNames) + Pick(Blanks) +
                                u"]" + Pick(Blanks));
            else if (Chance(70))
                Lines.push_back(Pick(Blanks) + Pick(KeyNames) + Pick(Blanks) + u"=" + Pick(Blanks) +
                                Pick(Values) + Pick(Blanks));
            else
                Lines.push_back(Pick(Others));
        }
        TModelIni Model(Lines);

        // Read from lines, from a text whose lines end with CR LF, LF or
        // CR, or from a file in UTF-8 (with and without its byte-order
        // mark) or UTF-16, its lines ended by CR LF or LF.
        TTempFolder Folder;
        const String Name = Folder / u"seeded.ini";
        const TEncoding* Encodings[] = {&TEncoding::UTF8(), &TEncoding::Unicode()};
        // Even seeds use UTF-8 and odd seeds UTF-16.
        const TEncoding& Encoding = *Encodings[Seed % 2];
        // Halving first lets each route meet both encodings: seeds 2 and 3 both take route 1.
        // Route 0 hands over lines, 1 a file with its mark, 2 a file without one, and 3 a text in
        // parts.
        const int Route = int(Seed / 2 % 4);
        std::unique_ptr<TMemIniFile> Ini;
        if (Route == 0) {
            Ini = std::make_unique<TMemIniFile>(Name, &Encoding);
            TStringList From;
            for (const String& Line : Lines)
                From.Add(Line);
            Ini->SetStrings(From);
        } else if (Route == 3) {
            // Parts of a line or more each, cut after a line's break.
            Ini = std::make_unique<TMemIniFile>(Name, &Encoding);
            std::vector<String> Parts(1);
            for (size_t I = 0; I < Lines.size(); ++I) {
                // A CR before an empty line would end one line with CR LF.
                const bool NextEmpty = I + 1 < Lines.size() && Lines[I + 1].empty();
                const int End = std::uniform_int_distribution<int>(0, NextEmpty ? 1 : 2)(Random);
                // The three endings are mixed inside one text, so the reader has to recognise the
                // ending line by line and cannot settle on the first one it meets.
                Parts.back() += Lines[I] + (End == 0 ? u"\r\n" : End == 1 ? u"\n" : u"\r");
                if (Chance(30)) Parts.emplace_back();
            }
            // The callback receives a function and calls it once for each part, in order. Lines
            // must be joined up across these calls as if the text had come whole, and the last
            // part may be empty.
            Ini->SetTextInParts([&](const auto& Read) {
                for (const String& Part : Parts)
                    Read(Part);
            });
        } else {
            String Text;
            for (const String& Line : Lines)
                Text += Line + (Chance(50) ? u"\r\n" : u"\n");
            // Only route 1 puts the mark in front. Route 2 leaves it out, so its encoding has to
            // be named when the file is opened below.
            WriteFileBytes(Name,
                           (Route == 1 ? Encoding.GetPreamble() : std::string()) + Encoding.GetBytes(Text));
            // A null encoding leaves the choice to the mark in the file.
            Ini = std::make_unique<TMemIniFile>(Name, Route == 1 ? nullptr : &Encoding);
        }
        TStringList Got;
        Ini->GetStrings(Got);
        // Checked before any write, so the layout rules already apply to a document that was
        // merely read.
        ASSERT_EQ(LinesOf(Got), Model.Text());

        std::vector<String> Names;
        for (const TModelIni::TSection& S : Model.Sections)
            Names.push_back(S.Name);
        // This list includes sections that hold no key, unlike SectionExists further down.
        Ini->ReadSections(Got);
        ASSERT_EQ(LinesOf(Got), Names);
        for (const String& Section : SectionNames) {
            const String Asked = Pick(Blanks) + Section + Pick(Blanks);
            SCOPED_TRACE(Utf8(u"[" + Asked + u"]"));
            // Duplicate keys appear in both lists as often as they stand in the text, although a
            // lookup finds just the first.
            std::vector<String> Keys, Pairs;
            if (const TModelIni::TSection* S = Model.Find(Asked))
                for (const TModelIni::TLine& L : S->Lines)
                    if (L.IsKey) {
                        Keys.push_back(L.Name);
                        Pairs.push_back(L.Name + u"=" + L.Value);
                    }
            Ini->ReadSection(Asked, Got);
            ASSERT_EQ(LinesOf(Got), Keys);
            Ini->ReadSectionValues(Asked, Got);
            ASSERT_EQ(LinesOf(Got), Pairs);
            // A section counts as existing when it has at least one key. One holding nothing but
            // comments is listed by ReadSections, yet this call gives false.
            ASSERT_EQ(Ini->SectionExists(Asked), !Keys.empty());
            for (const String& Key : KeyNames) {
                const String Ident = Pick(Blanks) + Key + Pick(Blanks);
                // Every key spelling is asked under every section spelling, so missing sections
                // and keys are covered as well as present ones.
                const TModelIni::TLine* Expected = Model.FindKey(Asked, Ident);
                ASSERT_EQ(Ini->ReadString(Asked, Ident, u"?"), Expected ? Expected->Value : u"?")
                    << Utf8(Ident);
                ASSERT_EQ(Ini->ValueExists(Asked, Ident), Expected != nullptr) << Utf8(Ident);
            }
        }

        // Writes into the document as read: a key found replaces its value,
        // another one follows the section's last line.
        for (int Step = 0; Step < 40; ++Step) {
            const String Section = Pick(SectionNames), Key = Pick(KeyNames);
            // About half the steps write and every step reads, so lookups fall between changes.
            // Anything built to speed up lookups has to follow each new key and each replaced
            // value.
            if (Chance(50)) {
                const String Value = IntToStr(Step);
                Ini->WriteString(Section, Key, Value);
                Model.Write(Section, Key, Value);
            }
            const String Asked = Pick(SectionNames), Ident = Pick(KeyNames);
            // Looked up after the write to the model, because a new line or section can move the
            // old ones and leave an earlier pointer invalid.
            const TModelIni::TLine* Expected = Model.FindKey(Asked, Ident);
            ASSERT_EQ(Ini->ReadString(Asked, Ident, u"?"), Expected ? Expected->Value : u"?")
                << Utf8(u"[" + Asked + u"] " + Ident);
        }
        Ini->GetStrings(Got);
        ASSERT_EQ(LinesOf(Got), Model.Text());

        // Written back in the encoding read: its mark, then the model's
        // lines, each ended by CR LF.
        Ini->UpdateFile();
        String Text;
        for (const String& Line : Model.Text())
            Text += Line + u"\r\n";
        // The bytes must match for all four routes. A document read with mixed line ends comes out
        // with CR LF throughout, and one read without a mark is written with it.
        EXPECT_EQ(ReadFileBytes(Folder / u"seeded.ini"), Encoding.GetPreamble() + Encoding.GetBytes(Text));
    }
}
