// The filter file gives back every text it was given: line breaks, blanks at
// either end, characters outside the ANSI code page and the characters INI
// files use themselves, in each text field; and files written before texts
// were escaped read as they always did.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtltesting/ChildRun.h"
#include "rtltesting/TestFiles.h"

#include <string>
#include <vector>

namespace {

// Every field the file holds (all but Data), one line per condition.
std::string FilterFields(const TFilter* F) {
    std::string Out;
    for (Integer i = 0; i < F->Count(); ++i) {
        const TFilterData* D = F->Items(i);
        Out += "[" + Utf8(D->Condition()) + "] col " + std::to_string(D->Column()) + " op " +
               std::to_string(Integer(D->Operation())) + " m " + std::to_string(Integer(D->Method())) + " " +
               std::to_string(D->CaseSensitive()) + std::to_string(D->Enabled()) +
               std::to_string(D->RemoveAccented()) + " pre [" + Utf8(D->Prefix()) + "] suf [" + Utf8(D->Suffix()) +
               "] fn [" + Utf8(D->FriendlyName()) + "] type " + std::to_string(Integer(D->FilterType())) + "\n";
    }
    return Out;
}

const std::vector<String>& FilterFileTexts() {
    static const std::vector<String> All{
        u"", u"plain", u"line\r\nbreak", u"cr\ronly", u"lf\nonly", u"\r\n", u"trailing\n", u"  lead and trail  ",
        u"\ttab edges\t", u" ", u"   ", u"Zürich ☃", u"clef 𝄞", u"Café", u"\"quoted\"", u"\"\"", u"'single'",
        u"a=b", u"=", u";comment", u"#hash", u"[ITEM0]", u"[FILTER]", u"COUNT=99", u"100%", u"%41", u"%", u"%%2",
        u"a\\n\\b", u"x\ty",
        // Windows-1252 bytes that read as UTF-8 ("\u00e9")
        u"\u00c3\u00a9"};
    return All;
}

enum class TTextField { Condition, Prefix, Suffix, FriendlyName };

// Two conditions: the first holds Text in Field and other values in every
// other field, the second plain texts.
void MakeFilterOf(TFilter* F, TTextField Field, const String& Text) {
    F->Clear();
    TFilterData* D = F->Add(3, u"first", foOR);
    D->SetMethod(fmLiteral);
    D->SetEnabled(false);
    D->SetRemoveAccented(true);
    D->SetFilterType(ftNotEqual);
    switch (Field) {
        case TTextField::Condition: D->SetCondition(Text); break;
        case TTextField::Prefix: D->SetPrefix(Text); break;
        case TTextField::Suffix: D->SetSuffix(Text); break;
        case TTextField::FriendlyName: D->SetFriendlyName(Text); break;
    }
    TFilterData* Second = F->Add(1, u"second", foAND);
    Second->SetCaseSensitive(true);
    Second->SetFriendlyName(u"Déjà");
}

// Saved over the file of an earlier filter, then loaded over another one.
TEST_F(CoreTest, EveryTextInEveryFieldComesBackFromTheFilterFile) {
    TTempFolder Folder;
    const String File = Folder / u"f.ini";
    for (const TTextField Field :
         {TTextField::Condition, TTextField::Prefix, TTextField::Suffix, TTextField::FriendlyName})
        for (const String& T : FilterFileTexts()) {
            SCOPED_TRACE("field " + std::to_string(int(Field)) + " text [" + Utf8(T) + "]");
            TFilter* F = Grid->Filter();
            F->Clear();
            F->Add(0, u"older", foNONE);
            Grid->SaveFilter(File);
            MakeFilterOf(F, Field, T);
            const std::string Saved = FilterFields(F);
            Grid->SaveFilter(File);
            F->Clear();
            F->Add(0, u"other", foNONE);
            Grid->LoadFilter(File);
            EXPECT_EQ(FilterFields(F), Saved);
        }
}

// Texts that survive as they are stay plain, so the file reads the same in
// any INI reader; a file escaped once is plain again when saved without need.
TEST_F(CoreTest, FilterFileTextsStayPlainUnlessTheyNeedEscapes) {
    TTempFolder Folder;
    const String File = Folder / u"f.ini";
    MakeFilterOf(Grid->Filter(), TTextField::Condition, u"line\nbreak");
    Grid->SaveFilter(File);
    MakeFilterOf(Grid->Filter(), TTextField::Condition, u"a\\r\\n 100% Café");
    Grid->SaveFilter(File);
    const std::string Plain = ReadFileBytes(File);
    EXPECT_NE(Plain.find("CONDITION=a\\r\\n 100% Caf\xE9\r\n"), std::string::npos) << Plain;
    EXPECT_EQ(Plain.find("ESCAPED"), std::string::npos) << Plain;

    MakeFilterOf(Grid->Filter(), TTextField::Condition, u"two\nlines ☃");
    Grid->SaveFilter(File);
    const std::string Escaped = ReadFileBytes(File);
    EXPECT_NE(Escaped.find("ESCAPED=1"), std::string::npos) << Escaped;
    EXPECT_NE(Escaped.find("CONDITION=two%0Alines %E2%98%83\r\n"), std::string::npos) << Escaped;
    EXPECT_NE(Escaped.find("FRIENDLYNAME=D%C3%A9j%C3%A0\r\n"), std::string::npos) << Escaped;

    MakeFilterOf(Grid->Filter(), TTextField::Condition, u"%41");
    Grid->SaveFilter(File);
    EXPECT_EQ(ReadFileBytes(File).find("ESCAPED"), std::string::npos);
    Grid->Filter()->Clear();
    Grid->LoadFilter(File);
    ASSERT_EQ(Grid->Filter()->Count(), 2);
    EXPECT_EQ(Grid->Filter()->Items(0)->Condition(), u"%41");
}

// A file written before texts were escaped (ANSI, plain values holding '%'
// and backslashes) reads as it always did.
TEST_F(CoreTest, AFilterFileWrittenBeforeEscapesReadsAsWritten) {
    TTempFolder Folder;
    WriteFileBytes(Folder / u"old.ini",
                   "[FILTER]\r\nCOUNT=1\r\n[ITEM0]\r\nCONDITION=100%25 C:\\new \"x\"\r\nCOLUMN=2\r\nOPERATION=2\r\n"
                   "METHOD=1\r\nCASE=1\r\nENABLED=0\r\nREMOVEACCENTED=1\r\nPREFIX=$\r\nSUFFIX=%\r\n"
                   "FRIENDLYNAME=Caf\xE9\r\nTYPE=4\r\n");
    Grid->LoadFilter(Folder / u"old.ini");
    EXPECT_EQ(FilterFields(Grid->Filter()),
              "[100%25 C:\\new \"x\"] col 2 op 2 m 1 101 pre [$] suf [%] fn [Café] type 4\n");
}


// The file holds the conditions on every column the grid has, hidden ones
// and the whole row's (-1) among them, up to the last of a grid wider than
// 16 bits count: what the grid writes it reads back. A condition on a
// column the grid does not have is left out, and the rest reads back.
TEST_F(CoreTest, TheFilterFileReadsBackTheConditionsOfEveryColumnTheGridHas) {
    struct TCase {
        const char* Name;
        Integer Cols;
        bool HideLast;
        std::vector<Integer> Columns, Back;
    };
    const TCase Cases[] = {
        {"the whole row, the first and the last column", 5, false, {-1, 0, 4}, {-1, 0, 4}},
        {"a hidden column", 5, true, {4, 1}, {4, 1}},
        {"columns past 16 bits", 40001, false, {32767, 32768, 40000}, {32767, 32768, 40000}},
        {"columns the grid does not have", 5, false, {-2, 1, 5, 99, 3}, {1, 3}},
        {"a hidden column's place past the shown ones, no more", 5, true, {5, 2}, {2}},
    };
    TTempFolder Folder;
    const String File = Folder / u"f.ini";
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Grid->UnHideColumnsAll();
        Grid->SetColCount(Case.Cols);
        if (Case.HideLast) Grid->HideColumn(Case.Cols - 1);
        TFilter* F = Grid->Filter();
        F->Clear();
        for (const Integer Col : Case.Columns) F->Add(Col, u"c" + IntToStr(Col), foAND);
        for (Integer i = 0; i < F->Count(); ++i) EXPECT_EQ(F->Items(i)->Column(), Case.Columns[size_t(i)]);
        Grid->SaveFilter(File);
        F->Clear();
        F->Add(0, u"other", foNONE);
        Grid->LoadFilter(File);
        std::vector<Integer> Back;
        for (Integer i = 0; i < F->Count(); ++i) {
            Back.push_back(F->Items(i)->Column());
            EXPECT_EQ(F->Items(i)->Condition(), u"c" + IntToStr(F->Items(i)->Column()));
        }
        EXPECT_EQ(Back, Case.Back);
    }
}

// A filter file as large as a filter file may be (256 MiB: one condition
// and comment lines of a kilobyte) loads in a child whose memory stays
// within a few times the file's size; one byte more is refused unread, and
// the filter stays as it was.
TEST_F(CoreTest, AFilterFileAtItsBoundLoadsAtBoundedMemoryAndOnePastIsRefusedWhole) {
    constexpr std::int64_t Most = std::int64_t(256) << 20;
    TTempFolder Folder;
    const String File = Folder / u"filter.ini";
    enum { Kept, Loaded, Changed };
    for (const std::int64_t Size : {Most, Most + 1}) {
        SCOPED_TRACE(Size);
        std::string Text = "[FILTER]\r\nCOUNT=1\r\n[ITEM0]\r\nCONDITION=far\r\nCOLUMN=1\r\n";
        const std::string Comment = ";" + std::string(1021, 'x') + "\r\n";
        while (std::int64_t(Text.size() + Comment.size()) <= Size)
            Text += Comment;
        Text += ";" + std::string(size_t(Size) - Text.size() - 1, 'x');
        WriteFileBytes(File, Text);
        Text = std::string();
        const std::int64_t Resident = ResidentBytesNow();
        const TChildRun Child = RunInChild(
            [&] {
                TFilter* F = Grid->Filter();
                F->Clear();
                F->Add(2, u"kept", foOR);
                Grid->LoadFilter(File);
                if (F->Count() != 1) return int(Changed);
                return F->Items(0)->Condition() == u"far"    ? int(Loaded)
                       : F->Items(0)->Condition() == u"kept" ? int(Kept)
                                                             : int(Changed);
            },
            300);
        EXPECT_EQ(Child.ExitCode, Size <= Most ? Loaded : Kept) << "-1: killed or timed out, 2: changed";
        EXPECT_LT(Child.PeakBytes - Resident, 4 * Most);
    }
}

} // namespace
