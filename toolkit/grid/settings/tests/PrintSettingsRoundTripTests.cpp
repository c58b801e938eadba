// Whatever the print settings save, they load again: title lines whose line
// breaks are stored escaped come back as they were saved, a text keeps its
// blanks and quotes at either end, its backslashes and its line breaks, and
// a text, font name or size a program set past what a file may hold is
// saved within it. Files written before read as they always did.

#include "grid/PrintSettings.h"
#include "rtl/Convert.h"
#include "rtl/Exception.h"
#include "rtl/IniFile.h"
#include "rtltesting/TestFiles.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

const String PrintSection = u"Print";

String RepeatedText(std::u16string_view Piece, size_t Times) {
    String Text;
    for (size_t i = 0; i < Times; ++i)
        Text += Piece;
    return Text;
}

// The four fonts of the settings, by the prefix of their keys.
std::vector<std::pair<std::string, TFont* (TPrintSettings::*)() const>> PrintFonts() {
    return {{"Font", &TPrintSettings::Font},
            {"FixedFont", &TPrintSettings::FixedFont},
            {"HeaderFont", &TPrintSettings::HeaderFont},
            {"FooterFont", &TPrintSettings::FooterFont}};
}

// One value set on the settings, and what a fresh one shows of it after the
// settings were saved and that file loaded.
struct TPrintRoundTrip {
    std::string What;
    std::function<void(TPrintSettings&)> Set;
    std::function<String(const TPrintSettings&)> Read;
    String Expected;
};

// A text set to each value near and far past its bound: kept up to it, cut
// there between two characters (never inside a surrogate pair, between a
// letter and its mark or inside an emoji sequence).
void AddPrintTexts(std::vector<TPrintRoundTrip>& Cases, const std::string& What, size_t Bound,
                   std::function<void(TPrintSettings&, const String&)> Set,
                   std::function<String(const TPrintSettings&)> Read) {
    const String A = u"a";
    const std::pair<String, String> Values[] = {
        {RepeatedText(A, Bound - 1), RepeatedText(A, Bound - 1)},
        {RepeatedText(A, Bound), RepeatedText(A, Bound)},
        {RepeatedText(A, Bound + 1), RepeatedText(A, Bound)},
        {RepeatedText(u"\u00E9", 2000), RepeatedText(u"\u00E9", Bound)},
        {RepeatedText(A, Bound - 1) + u"\U0001F600b", RepeatedText(A, Bound - 1) + u"\U0001F600"},
        {RepeatedText(A, Bound - 1) + u"e\u0301", RepeatedText(A, Bound - 1)},
        {RepeatedText(A, Bound - 2) + u"\U0001F469\u200D\U0001F4BB", RepeatedText(A, Bound - 2)},
        {RepeatedText(A, Bound - 1) + u"%41\\", RepeatedText(A, Bound - 1) + u"%"},
    };
    for (const auto& [Value, Expected] : Values)
        Cases.push_back({What + " of " + std::to_string(Value.size()) + " units ending " +
                             Utf8(Value.substr(Value.size() - 3)),
                         [Set, Value = Value](TPrintSettings& S) { Set(S, Value); }, Read, Expected});
}

// A length or size set to each value near and far past its bound either
// way: written as the bound.
void AddPrintSizes(std::vector<TPrintRoundTrip>& Cases, const std::string& What, Integer Bound, Integer Far,
                   std::function<void(TPrintSettings&, Integer)> Set,
                   std::function<Integer(const TPrintSettings&)> Get) {
    const std::pair<Integer, Integer> Values[] = {
        {Bound - 1, Bound - 1}, {Bound, Bound},       {Bound + 1, Bound}, {Far, Bound},
        {-Bound, -Bound},       {-Bound - 1, -Bound}, {-Far, -Bound},
    };
    for (const auto& [Value, Expected] : Values)
        Cases.push_back({What + " " + std::to_string(Value),
                         [Set, Value = Value](TPrintSettings& S) { Set(S, Value); },
                         [Get](const TPrintSettings& S) { return IntToStr(Get(S)); }, IntToStr(Expected)});
}

// Every one-line text the settings keep in the file, with its bound.
struct TPrintText {
    std::string What;
    size_t Bound;
    std::function<void(TPrintSettings&, const String&)> Set;
    std::function<String(const TPrintSettings&)> Read;
    // A font keeps its name when given an empty one.
    bool TakesEmpty;
};

std::vector<TPrintText> PrintTexts() {
    using S = TPrintSettings;
    std::vector<TPrintText> Texts;
    const struct {
        const char* What;
        void (S::*Set)(const String&);
        const String& (S::*Get)() const;
    } Plain[] = {
        {"TitleText", &S::SetTitleText, &S::TitleText},    {"DateFormat", &S::SetDateFormat, &S::DateFormat},
        {"PagePrefix", &S::SetPagePrefix, &S::PagePrefix}, {"PageSuffix", &S::SetPageSuffix, &S::PageSuffix},
        {"PageNumSep", &S::SetPageNumSep, &S::PageNumSep},
    };
    for (const auto& T : Plain)
        Texts.push_back({T.What, 1024, [Set = T.Set](S& P, const String& V) { (P.*Set)(V); },
                         [Get = T.Get](const S& P) { return (P.*Get)(); }, true});
    for (const auto& [What, FontOf] : PrintFonts())
        Texts.push_back({What + "Name", 255,
                         [Font = FontOf](S& P, const String& V) { (P.*Font)()->SetName(V); },
                         [Font = FontOf](const S& P) { return (P.*Font)()->Name(); }, false});
    return Texts;
}

std::vector<TPrintRoundTrip> BoundedPrintValues() {
    std::vector<TPrintRoundTrip> Cases;
    using S = TPrintSettings;
    for (const TPrintText& T : PrintTexts())
        AddPrintTexts(Cases, T.What, T.Bound, T.Set, T.Read);
    for (const auto& [What, FontOf] : PrintFonts()) {
        const auto Font = FontOf;
        AddPrintSizes(
            Cases, What + "Size", 1638, 50000, [Font](S& P, Integer V) { (P.*Font)()->SetSize(V); },
            [Font](const S& P) { return (P.*Font)()->Size(); });
    }
    const struct {
        const char* What;
        void (S::*Set)(Integer);
        Integer (S::*Get)() const;
    } Lengths[] = {
        {"ColumnSpacing", &S::SetColumnSpacing, &S::ColumnSpacing},
        {"RowSpacing", &S::SetRowSpacing, &S::RowSpacing},
        {"TitleSpacing", &S::SetTitleSpacing, &S::TitleSpacing},
        {"FixedHeight", &S::SetFixedHeight, &S::FixedHeight},
        {"FixedWidth", &S::SetFixedWidth, &S::FixedWidth},
        {"FooterSize", &S::SetFooterSize, &S::FooterSize},
        {"HeaderSize", &S::SetHeaderSize, &S::HeaderSize},
        {"LeftSize", &S::SetLeftSize, &S::LeftSize},
        {"RightSize", &S::SetRightSize, &S::RightSize},
    };
    for (const auto& L : Lengths)
        AddPrintSizes(
            Cases, L.What, 100000, INT_MAX, [Set = L.Set](S& P, Integer V) { (P.*Set)(V); },
            [Get = L.Get](const S& P) { return (P.*Get)(); });
    // The title lines count as the reader reads them, each break one
    // character; a cut list ends with its break, as an uncut one does.
    const String Line = RepeatedText(u"a", 1022);
    const std::pair<String, String> Lines[] = {
        {RepeatedText(u"ab\r\n", 341), RepeatedText(u"ab\r\n", 341)},
        {Line + u"b\r\n", Line + u"b\r\n"},
        {Line + u"bc\r\n", Line + u"b\r\n"},
        {RepeatedText(u"abcdef\r\n", 300), RepeatedText(u"abcdef\r\n", 146) + u"a\r\n"},
        {Line + u"\r\nb\r\n", Line + u"\r\n"},
        {Line + u"\\more\r\n", Line + u"\\\r\n"},
        {Line + u"e\u0301\r\n", Line + u"\r\n"},
        {RepeatedText(u"a", 1021) + u"\U0001F600\r\nb\r\n", RepeatedText(u"a", 1021) + u"\U0001F600\r\n"},
    };
    for (const auto& [Value, Expected] : Lines)
        Cases.push_back({"TitleLines of " + std::to_string(Value.size()) + " units",
                         [Value = Value](S& P) { P.TitleLines()->SetText(Value); },
                         [](const S& P) { return P.TitleLines()->Text(); }, Expected});
    return Cases;
}

// Texts an INI reader would trim or take as quoted, set on every text and
// as title lines: each loads exactly as it was set.
std::vector<TPrintRoundTrip> EdgePrintTexts() {
    const String Values[] = {u"  of ", u"\tPage\t", u" a",         u"a ",        u"\t",
                             u"   ",   u"",         u"\"quoted\"", u"\"starts",  u"ends\"",
                             u"\"",    u"\"\"",     u" \"a\" ",    u"a \"b\" c", u"\"\t"};
    std::vector<TPrintRoundTrip> Cases;
    for (const TPrintText& T : PrintTexts())
        for (const String& Value : Values)
            if (!Value.empty() || T.TakesEmpty)
                Cases.push_back({T.What + " [" + Utf8(Value) + "]",
                                 [Set = T.Set, Value](TPrintSettings& S) { Set(S, Value); }, T.Read, Value});
    const String Lines[] = {u"  A \r\n\tB\t\r\n", u"\"Q\"\r\n",  u"   \r\n",
                            u"\r\n B\r\n",        u"A\r\n \r\n", u"\"\r\nB\"\r\n"};
    for (const String& Value : Lines)
        Cases.push_back({"TitleLines [" + Utf8(Value) + "]",
                         [Value](TPrintSettings& S) { S.TitleLines()->SetText(Value); },
                         [](const TPrintSettings& S) { return S.TitleLines()->Text(); }, Value});
    return Cases;
}

// Texts with backslashes that read as escapes elsewhere, and with line
// breaks of every kind, alone and with blanks and quotes at the ends, set
// on every text and as title lines: each loads exactly as it was set. A
// title line holding a break loads as two lines, as the list's text reads.
std::vector<TPrintRoundTrip> BackslashAndBreakPrintTexts() {
    const String Values[] = {u"C:\\new\\data",
                             u"\\\\server\\share",
                             u"end\\",
                             u"\\",
                             u"\\n",
                             u"\\r\\n",
                             u"\\\"",
                             u"\\\\n",
                             u"a\nb",
                             u"a\r\nb",
                             u"a\rb",
                             u"\n",
                             u"\r\n",
                             u"\r",
                             u"a\r\n",
                             u"\nb",
                             u"Sans Mono\r\nFontSize=5",
                             u"end\\\r\nnext",
                             u"x\\\n",
                             u"  C:\\new\\ ",
                             u" \\\\server\\share ",
                             u"\"\\\\server\"",
                             u"\"C:\\temp\\\"",
                             u"\t\\n\t",
                             u" a\r\nb ",
                             u"\"line1\nline2\"",
                             u"\" \r \"",
                             u"a\\ "};
    std::vector<TPrintRoundTrip> Cases;
    for (const TPrintText& T : PrintTexts())
        for (const String& Value : Values)
            Cases.push_back({T.What + " [" + Utf8(Value) + "]",
                             [Set = T.Set, Value](TPrintSettings& S) { Set(S, Value); }, T.Read, Value});
    const auto ReadLines = [](const TPrintSettings& S) { return S.TitleLines()->Text(); };
    const String Lines[] = {u"C:\\new\\data\r\n",   u"\\\\server\\share\r\nC:\\new\r\n",
                            u"end\\\r\nnext\\\r\n", u"\\n\r\n\\\"\r\n\\r\r\n",
                            u"\\\r\n\\\\\r\n",      u"  C:\\new \r\n\"\\\\srv\"\r\n",
                            u"\"\\n\r\n",           u" \\\r\n\r\n"};
    for (const String& Value : Lines)
        Cases.push_back({"TitleLines [" + Utf8(Value) + "]",
                         [Value](TPrintSettings& S) { S.TitleLines()->SetText(Value); }, ReadLines, Value});
    const struct {
        std::vector<String> Lines;
        String Loaded;
    } Breaking[] = {
        {{u"a\rb", u"c\nd", u"e\r\nf"}, u"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"},
        {{u" x\r\n"}, u" x\r\n\r\n"},
        {{u"C:\\new\n\\n"}, u"C:\\new\r\n\\n\r\n"},
    };
    for (const auto& [Items, Loaded] : Breaking)
        Cases.push_back({"TitleLines holding breaks [" + Utf8(Loaded) + "]",
                         [Items = Items](TPrintSettings& S) {
                             for (const String& Item : Items)
                                 S.TitleLines()->Add(Item);
                         },
                         ReadLines, Loaded});
    return Cases;
}

// Each case saved, loaded into fresh settings, which show the value
// expected, and saved again into the same file.
void ExpectLoadsAsExpected(const std::vector<TPrintRoundTrip>& Cases) {
    TTempFolder Folder;
    for (const TPrintRoundTrip& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TPrintSettings Saved;
        Case.Set(Saved);
        Saved.SaveToIni(Folder / u"first.ini", PrintSection);
        TPrintSettings Loaded;
        try {
            Loaded.LoadFromIni(Folder / u"first.ini", PrintSection);
        } catch (const Exception& E) {
            ADD_FAILURE() << "refused: " << Utf8(E.Message());
            continue;
        }
        EXPECT_EQ(Utf8(Case.Read(Loaded)), Utf8(Case.Expected));
        Loaded.SaveToIni(Folder / u"second.ini", PrintSection);
        EXPECT_EQ(ReadFileBytes(Folder / u"second.ini"), ReadFileBytes(Folder / u"first.ini"));
    }
}

} // namespace

TEST(PrintSettingsRoundTrip, TitleLinesWithManyShortLinesLoadAsSaved) {
    TTempFolder Folder;
    TPrintSettings Saved, Loaded;
    String Text;
    for (int Line = 0; Line < 300; ++Line)
        Text += u"ab\n";
    Saved.TitleLines()->SetText(Text);
    ASSERT_EQ(Saved.TitleLines()->Count(), 300);
    try {
        Saved.SaveToIni(Folder / u"lines.ini", PrintSection);
    } catch (const Exception&) {
        return; // refused on saving: nothing written that cannot be read
    }
    Loaded.LoadFromIni(Folder / u"lines.ini", PrintSection);
    EXPECT_EQ(Loaded.TitleLines()->Count(), 300);
    EXPECT_EQ(Loaded.TitleLines()->Text(), Saved.TitleLines()->Text());
}

// Each bounded value set just inside, at and far past its bound is saved
// within it: the file loads into fresh settings, which show the value kept,
// and save the same file again.
TEST(PrintSettingsRoundTrip, EveryValueSetPastItsBoundIsSavedAsItLoads) {
    ExpectLoadsAsExpected(BoundedPrintValues());
}

// Blanks and tabs at either end of a text, and double quotes around or at
// its start, load as they were set; a text of blanks only loads as it was.
TEST(PrintSettingsRoundTrip, EveryTextLoadsWithItsBlanksAndQuotesAtEitherEnd) {
    ExpectLoadsAsExpected(EdgePrintTexts());
}

// A backslash, a "\n" and every kind of line break in every text and in the
// title lines load exactly as they were set.
TEST(PrintSettingsRoundTrip, EveryTextLoadsWithItsBackslashesAndLineBreaks) {
    ExpectLoadsAsExpected(BackslashAndBreakPrintTexts());
}

// Files written before, with values unquoted or quoted only for blanks at
// an end or a leading quote and nothing escaped, load as they always did,
// and what they load saves into a file that loads and saves the same again.
TEST(PrintSettingsRoundTrip, FilesWrittenBeforeLoadAsTheyAlwaysDid) {
    using S = TPrintSettings;
    const auto Lines = [](const S& P) { return P.TitleLines()->Text(); };
    const struct {
        std::string Line;
        std::function<String(const S&)> Read;
        String Expected;
    } Cases[] = {
        {"TitleText=C:\\new\\data", &S::TitleText, u"C:\\new\\data"},
        {"PagePrefix=\\\\server\\share", &S::PagePrefix, u"\\\\server\\share"},
        {"PageSuffix=end\\", &S::PageSuffix, u"end\\"},
        {"DateFormat=dd\\nmm\\ryy\\\\", &S::DateFormat, u"dd\\nmm\\ryy\\\\"},
        {"PageNumSep=\\\"", &S::PageNumSep, u"\\\""},
        {"FontName=C:\\fonts\\n", [](const S& P) { return P.Font()->Name(); }, u"C:\\fonts\\n"},
        {"TitleLines=A\\nB\\n", Lines, u"A\r\nB\r\n"},
        {"TitleLines=\\\\server\\share\\nC:\\data\\n", Lines, u"\\\\server\\share\r\nC:\\data\r\n"},
        {"TitleLines=end\\\\nnext", Lines, u"end\\\r\nnext\r\n"},
        {"TitleLines=A\\rB", Lines, u"A\\rB\r\n"},
        // Quoted for blanks at an end or a leading quote, nothing escaped.
        {"PageSuffix=\"  of \"", &S::PageSuffix, u"  of "},
        {"TitleText=\" C:\\data \"", &S::TitleText, u" C:\\data "},
        {"TitleText=\"\"C:\\temp\\\"", &S::TitleText, u"\"C:\\temp\\"},
        {"HeaderFontName=\" Sans\\Mono \"", [](const S& P) { return P.HeaderFont()->Name(); },
         u" Sans\\Mono "},
        {"TitleLines=\"  A\\n\tB\t\\n\"", Lines, u"  A\r\n\tB\t\r\n"},
        {"TitleLines=\" C:\\data\\n\"", Lines, u" C:\\data\r\n"},
        // Such a value holding "\\", "\n" or "\r" between its quotes now
        // reads them as escapes.
        {"TitleText=\" \\\\server \"", &S::TitleText, u" \\server "},
        {"DateFormat=\" dd\\nmm\"", &S::DateFormat, u" dd\nmm"},
    };
    TTempFolder Folder;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Line);
        WriteFileBytes(Folder / u"old.ini", "[Print]\r\n" + Case.Line + "\r\n");
        TPrintSettings Old;
        Old.LoadFromIni(Folder / u"old.ini", PrintSection);
        EXPECT_EQ(Utf8(Case.Read(Old)), Utf8(Case.Expected));
        Old.SaveToIni(Folder / u"first.ini", PrintSection);
        TPrintSettings Loaded;
        Loaded.LoadFromIni(Folder / u"first.ini", PrintSection);
        EXPECT_EQ(Utf8(Case.Read(Loaded)), Utf8(Case.Expected));
        Loaded.SaveToIni(Folder / u"second.ini", PrintSection);
        EXPECT_EQ(ReadFileBytes(Folder / u"second.ini"), ReadFileBytes(Folder / u"first.ini"));
    }
}
