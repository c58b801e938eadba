// Every settings text file a grid reads (look file, column settings INI,
// print settings INI, filter file) decodes by one rule: a byte-order mark names the
// encoding; without one, valid UTF-8 is UTF-8 and other bytes are
// Windows-1252. Each file is written by the grid with ASCII stand-ins for
// its texts, the stand-ins are replaced by the texts in the encoding under
// test, and every text must come back as it was.

#include "ViewTestSupport.h"
#include "rtltesting/TestFiles.h"
#include "rtl/Convert.h"
#include "rtl/Encoding.h"
#include "rtl/StringList.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A settings file kind: writes a file holding the given texts and reads one
// back into a grid whose texts were changed, answering the texts read.
struct TSettingsFileKind {
    const char* Name;
    size_t Texts;
    std::function<void(TTestGrid&, const String& File, const std::vector<String>& Texts)> Save;
    std::function<std::vector<String>(TTestGrid&, const String& File, const std::vector<String>& Expected)> Load;
};

const String Missing = u"<section not found>";

std::vector<TSettingsFileKind> SettingsFileKinds() {
    TSettingsFileKind Look{
        "look file", 3,
        [](TTestGrid& G, const String& File, const std::vector<String>& T) {
            G.Font()->SetName(T[0]);
            G.ActiveCellFont()->SetName(T[1]);
            G.FixedFont()->SetName(T[2]);
            G.SaveVisualProps(File);
        },
        [](TTestGrid& G, const String& File, const std::vector<String>&) {
            for (TFont* F : {G.Font(), G.ActiveCellFont(), G.FixedFont()}) F->SetName(u"Sans");
            G.LoadVisualProps(File);
            return std::vector<String>{G.Font()->Name(), G.ActiveCellFont()->Name(), G.FixedFont()->Name()};
        }};
    // The section name is the column settings' one text.
    TSettingsFileKind ColumnIni{
        "column settings", 1,
        [](TTestGrid& G, const String& File, const std::vector<String>& T) {
            G.SetColCount(3);
            G.ColumnSize()->SetLocation(clIniFile);
            G.ColumnSize()->SetKey(File);
            G.ColumnSize()->SetSection(T[0]);
            G.SetColWidths(1, 77);
            G.SaveColSizes();
        },
        [](TTestGrid& G, const String&, const std::vector<String>& Expected) {
            G.SetColWidths(1, 40);
            G.ColumnSize()->SetSection(Expected[0]);
            G.LoadColSizes();
            return std::vector<String>{G.ColWidths(1) == 77 ? Expected[0] : Missing};
        }};
    TSettingsFileKind PrintIni{
        "print settings", 11,
        [](TTestGrid& G, const String& File, const std::vector<String>& T) {
            TPrintSettings& P = *G.PrintSettings();
            P.Font()->SetName(T[1]);
            P.FixedFont()->SetName(T[2]);
            P.HeaderFont()->SetName(T[3]);
            P.FooterFont()->SetName(T[4]);
            P.SetDateFormat(T[5]);
            P.SetTitleText(T[6]);
            P.SetPageNumSep(T[7]);
            P.SetPagePrefix(T[8]);
            P.SetPageSuffix(T[9]);
            P.TitleLines()->SetText(T[10]);
            G.SavePrintSettings(File, T[0]);
        },
        [](TTestGrid& G, const String& File, const std::vector<String>& Expected) {
            TPrintSettings& P = *G.PrintSettings();
            for (TFont* F : {P.Font(), P.FixedFont(), P.HeaderFont(), P.FooterFont()}) F->SetName(u"Sans");
            P.SetDateFormat(u"");
            P.SetTitleText(u"");
            P.SetPageNumSep(u"");
            P.SetPagePrefix(u"");
            P.SetPageSuffix(u"");
            P.TitleLines()->Clear();
            G.LoadPrintSettings(File, Expected[0]);
            return std::vector<String>{
                P.TitleText().empty() ? Missing : Expected[0],
                P.Font()->Name(),
                P.FixedFont()->Name(),
                P.HeaderFont()->Name(),
                P.FooterFont()->Name(),
                P.DateFormat(),
                P.TitleText(),
                P.PageNumSep(),
                P.PagePrefix(),
                P.PageSuffix(),
                P.TitleLines()->Count() == 1 ? P.TitleLines()->Strings(0) : u"<" + IntToStr(P.TitleLines()->Count()) + u" lines>"};
        }};
    TSettingsFileKind FilterFile{
        "filter file", 4,
        [](TTestGrid& G, const String& File, const std::vector<String>& T) {
            G.Filter()->Clear();
            TFilterData* Item = G.Filter()->Add();
            Item->SetCondition(T[0]);
            Item->SetPrefix(T[1]);
            Item->SetSuffix(T[2]);
            Item->SetFriendlyName(T[3]);
            G.SaveFilter(File);
        },
        [](TTestGrid& G, const String& File, const std::vector<String>&) {
            G.Filter()->Clear();
            G.Filter()->Add()->SetCondition(u"before");
            G.LoadFilter(File);
            if (G.Filter()->Count() != 1) return std::vector<String>(4, u"<" + IntToStr(G.Filter()->Count()) + u" conditions>");
            const TFilterData* Item = G.Filter()->Items(0);
            return std::vector<String>{Item->Condition(), Item->Prefix(), Item->Suffix(), Item->FriendlyName()};
        }};
    return {Look, ColumnIni, PrintIni, FilterFile};
}

// How the texts are put in the file.
struct TFileEncoding {
    const char* Name;
    std::string Mark;
    String Text; // each text is this, a space and its number
    std::function<std::string(const String&)> Bytes;
};

std::vector<TFileEncoding> FileEncodings() {
    return {
        {"UTF-8 with a mark", "\xEF\xBB\xBF", u"Caf\u00e9 \u2713 \u65e5\u672c", [](const String& S) { return Utf8(S); }},
        {"UTF-8 without a mark", "", u"Caf\u00e9 \u2713 \u65e5\u672c", [](const String& S) { return Utf8(S); }},
        {"Windows-1252", "", u"Gr\u00f6\u00dfe \u20ac Caf\u00e9", [](const String& S) { return std::string(ToAnsi(S)); }},
        {"ASCII", "", u"Arial Narrow", [](const String& S) { return std::string(ToAnsi(S)); }},
    };
}

std::string StandIn(size_t Index) {
    return "@text" + std::to_string(Index) + "@";
}

} // namespace

TEST_F(ViewTest, EverySettingsFileReadsItsTextsInEveryEncoding) {
    const std::string File = ::testing::TempDir() + "settings-encoding.txt";
    for (const TSettingsFileKind& Kind : SettingsFileKinds()) {
        for (const TFileEncoding& Encoding : FileEncodings()) {
            SCOPED_TRACE(std::string(Kind.Name) + ", " + Encoding.Name);
            std::remove(File.c_str());
            std::vector<String> StandIns, Texts;
            for (size_t i = 0; i < Kind.Texts; ++i) {
                StandIns.push_back(FromUtf8(StandIn(i)));
                Texts.push_back(Encoding.Text + u" " + IntToStr(Integer(i)));
            }
            Kind.Save(*Grid, FromUtf8(File), StandIns);

            std::string Bytes = ReadFileBytes(FromUtf8(File));
            ASSERT_EQ(FirstInvalidUtf8Byte(Bytes), std::string::npos);
            ASSERT_EQ(DetectBom(Bytes).Length, 0);
            for (size_t i = 0; i < Kind.Texts; ++i) {
                const size_t At = Bytes.find(StandIn(i));
                ASSERT_NE(At, std::string::npos) << StandIn(i);
                Bytes.replace(At, StandIn(i).size(), Encoding.Bytes(Texts[i]));
            }
            std::ofstream(File, std::ios::binary | std::ios::trunc) << Encoding.Mark + Bytes;

            const std::vector<String> Read = Kind.Load(*Grid, FromUtf8(File), Texts);
            ASSERT_EQ(Read.size(), Texts.size());
            for (size_t i = 0; i < Texts.size(); ++i)
                EXPECT_EQ(Utf8(Read[i]), Utf8(Texts[i])) << "text " << i;
        }
    }
}

// A look file keeps Windows-1252 for names that fit it only where those
// bytes cannot be taken for UTF-8: "\u00c3\u00a9" in Windows-1252 is the
// UTF-8 of "\u00e9".
TEST_F(ViewTest, ALookFileNameWhoseWindows1252BytesLookLikeUtf8ComesBack) {
    const std::string File = ::testing::TempDir() + "look-ambiguous.txt";
    for (const String& Name : {String(u"\u00c3\u00a9"), String(u"\u00e2\u20ac\u0153 Caf\u00e9"), String(u"Caf\u00e9")}) {
        SCOPED_TRACE(Utf8(Name));
        for (TFont* F : {Grid->Font(), Grid->ActiveCellFont(), Grid->FixedFont()}) F->SetName(Name);
        Grid->SaveVisualProps(FromUtf8(File));
        for (TFont* F : {Grid->Font(), Grid->ActiveCellFont(), Grid->FixedFont()}) F->SetName(u"Sans");
        Grid->LoadVisualProps(FromUtf8(File));
        for (TFont* F : {Grid->Font(), Grid->ActiveCellFont(), Grid->FixedFont()})
            EXPECT_EQ(Utf8(F->Name()), Utf8(Name));
    }
}
