// Filtering: the row test (values, prefix and suffix, literals,
// combinations), the levels applications stack and remove, the narrow-down
// search, and the filter file.

#include "CoreTestSupport.h"
#include "rtl/Convert.h"
#include "rtl/IniFile.h"
#include "rtl/StringUtils.h"
#include "rtltesting/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {

// Naming MatchFilter in the public section makes the base class's row test callable from here
// whatever access it has there; the inherited constructors let Create<TFilterCore>(Form) build the
// grid.
class TFilterCore : public TTestCore {
public:
    using TTestCore::TTestCore;
    using TZirOvararIzazCore::MatchFilter;
};

// Grid comes from GridFormTest. The tests prepare it with Fill and read it back with Shown, which
// looks at the same two columns that Fill writes.
class FilterTest : public GridFormTest<TFilterCore> {
protected:
    // One fixed row "h"; normal row i holds A[i] in column 0 and B[i] (when
    // given) in column 1.
    void Fill(const std::vector<const char16_t*>& A, const std::vector<const char16_t*>& B = {}) {
        // Column 2 is left without text, and the row count is one more than A.size() for the
        // header. When B is shorter than A the rest of column 1 is not written, so on a grid used
        // before, any text there would stay; the tests that fill one grid repeatedly pass no B.
        Grid->SetColCount(3);
        Grid->SetRowCount(Integer(A.size()) + 1);
        Grid->SetFixedRows(1);
        Grid->SetFixedCols(0);
        Grid->SetGridCells(0, 0, u"h");
        for (size_t i = 0; i < A.size(); ++i) {
            Grid->SetGridCells(0, Integer(i) + 1, A[i]);
            if (i < B.size()) Grid->SetGridCells(1, Integer(i) + 1, B[i]);
        }
    }
};

// Columns 0 and 1 of the normal rows on view (hidden and suppressed rows
// left out), "-" for an empty row. Row 0 is the fixed row.
String Shown(TFilterCore* G) {
    // The two ways of leaving the view need two checks: a hidden row is no longer counted by
    // RowCount, a suppressed one is still counted but has height 0. The texts of both columns are
    // joined without a separator, so a row "a", "x" reads "ax". Writing "-" for an empty row also
    // keeps the commas right, since S is then no longer empty when the next row comes.
    String S;
    for (Integer r = 1; r < G->RowCount(); ++r) {
        if (G->RowHeights(r) == 0) continue;
        const String T = G->GridCells(0, r) + G->GridCells(1, r);
        S += (S.empty() ? u"" : u",") + (T.empty() ? String(u"-") : T);
    }
    return S;
}

// Only adds the condition; nothing is filtered until the caller applies it. The returned item
// belongs to the grid's filter and is handed back so that a call such as SetMethod or SetPrefix
// can be chained to it.
TFilterData* AddItem(TFilterCore* G, Integer Col, const String& Condition, TFilterOperation Op) {
    return G->Filter()->Add(Col, Condition, Op);
}

// Each case acts on a freshly built grid and answers one string of what it saw, in the order it
// saw it, with "|" between the observations. A wrong intermediate state therefore fails the case
// as much as a wrong final one.
TEST_F(FilterTest, RowTestAndLevelsAsOneTable) {
    using Strings = std::vector<const char16_t*>;
    // A and B are the texts for Fill. Act sets the conditions, applies them in whatever way the
    // case is about and returns its observations for comparison with Expected.
    struct Case {
        const char* Name;
        Strings A, B;
        std::function<String(TFilterCore*)> Act; // answers what it saw
        const char16_t* Expected;
    };
    // The shared last step of many cases: switches the filter on and answers the rows left on
    // view. The cases capture it by reference, which holds because they run before this test
    // returns.
    const auto On = [](TFilterCore* G) {
        G->SetFilterActive(true);
        return Shown(G);
    };
    // Together these give the rows ax, ay, bx, by: each pairing of pass and fail for two
    // conditions, so AND, OR and XOR leave different rows.
    const Strings AB = {u"a", u"a", u"b", u"b"}, XY = {u"x", u"y", u"x", u"y"};
    const Case Cases[] = {
        {"all rows failing: only the fixed row stays, then all come back", {u"a", u"b", u"c"}, {},
         [](TFilterCore* G) {
             // The expected "|1|a,b,c|1" reads: no normal row on view, a RowCount of 1 for the
             // header alone, the three rows back after switching off, and still one fixed row.
             AddItem(G, 0, u"z", foNONE);
             G->SetFilterActive(true);
             String S = Shown(G) + u"|" + IntToStr(G->RowCount()) + u"|";
             G->SetFilterActive(false);
             return S + Shown(G) + u"|" + IntToStr(G->FixedRows());
         },
         u"|1|a,b,c|1"},
        {"foAND: both", AB, XY, [&](TFilterCore* G) { AddItem(G, 0, u"a", foNONE); AddItem(G, 1, u"x", foAND); return On(G); },
         u"ax"},
        {"foOR: either", AB, XY, [&](TFilterCore* G) { AddItem(G, 0, u"a", foNONE); AddItem(G, 1, u"x", foOR); return On(G); },
         u"ax,ay,bx"},
        {"foXOR: one of the two", AB, XY,
         [&](TFilterCore* G) { AddItem(G, 0, u"a", foNONE); AddItem(G, 1, u"x", foXOR); return On(G); }, u"ay,bx"},
        {"foSHORT: a failing first item decides", AB, XY,
         [&](TFilterCore* G) { AddItem(G, 0, u"b", foSHORT); AddItem(G, 1, u"x", foOR); return On(G); }, u"bx,by"},
        {"a disabled item is ignored, also for the combination", AB, XY,
         [&](TFilterCore* G) {
             // With zzz evaluated, OR would leave only the x rows, ax and bx. All four are
             // expected because the disabled item gives no failing result: the remaining foOR
             // condition joins a row that counts as accepted so far.
             AddItem(G, 0, u"zzz", foNONE)->SetEnabled(false);
             AddItem(G, 1, u"x", foOR);
             return On(G);
         },
         u"ax,ay,bx,by"},
        {"an empty condition passes every row", {u"a", u"", u"b"}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"", foNONE); return On(G); }, u"a,-,b"},
        {"literal a|b|c: exactly one of them, case counts", {u"a", u"b", u"c", u"ab", u"A", u""}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"a|b|c", foNONE)->SetMethod(fmLiteral); return On(G); }, u"a,b,c"},
        {"literal with an empty last alternative", {u"a", u"b", u"c", u""}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"a|b|", foNONE)->SetMethod(fmLiteral); return On(G); }, u"a,b,-"},
        {"literal \"\": only empty values", {u"a", u"", u"\"\""}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"\"\"", foNONE)->SetMethod(fmLiteral); return On(G); }, u"-"},
        {"prefix $: $12 is tested as 12", {u"$12", u"12", u"$13", u"x$12"}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"12", foNONE)->SetPrefix(u"$"); return On(G); }, u"$12,12"},
        {"a suffix goes only when its first occurrence ends the value", {u"5 EUR", u"5", u"5 EUR EUR"}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"5", foNONE)->SetSuffix(u" EUR"); return On(G); }, u"5 EUR,5"},
        {"markup is read as its text; accents removed on request", {u"<b>cafe</b>", u"café", u"caff"}, {},
         [&](TFilterCore* G) { AddItem(G, 0, u"cafe", foNONE)->SetRemoveAccented(true); return On(G); },
         u"<b>cafe</b>,café"},
        {"ftSuppress keeps the failing rows with height 0", {u"a", u"b", u"a"}, {},
         [&](TFilterCore* G) {
             // Suppressing keeps RowCount at 4, the header and three rows, and does not raise
             // FilterLevel, which stays 0. Only the zero height takes b out of what Shown answers.
             G->SetFilterType(ftSuppress);
             AddItem(G, 0, u"a", foNONE);
             String S = On(G) + u"|" + IntToStr(G->RowCount()) + u"|" + IntToStr(G->FilterLevel()) + u"|";
             G->SetFilterActive(false);
             return S + Shown(G);
         },
         u"a,a|4|0|a,b,a"},
        {"FilterActive twice applies once; once off shows all", {u"a", u"b"}, {},
         [&](TFilterCore* G) {
             // The second switch-on must not stack another level: with two levels, a single
             // switch-off might not bring b back. The final 1 is the number of conditions, which
             // switching off keeps.
             AddItem(G, 0, u"a", foNONE);
             G->SetFilterActive(true);
             G->SetFilterActive(true);
             String S = Shown(G) + u"|" + IntToStr(G->FilterLevel()) + u"|";
             G->SetFilterActive(false);
             return S + Shown(G) + u"|" + IntToStr(G->Filter()->Count());
         },
         u"a|1|a,b|1"},
        {"levels stack; RemoveLastFilter and RemoveAllFilters take them off", {u"a", u"b", u"c", u"d"}, {},
         [&](TFilterCore* G) {
             // Level 1 takes out c and leaves a,b,d; level 2 also takes out b and leaves a,d.
             // RemoveLastFilter drops the newest condition together with its level, so b returns
             // and the condition count goes from 2 to 1. RemoveAllFilters empties both the
             // conditions and the levels.
             AddItem(G, 0, u"!c", foNONE);
             G->ApplyFilter();
             AddItem(G, 0, u"!b", foAND);
             G->ApplyFilter();
             String S = Shown(G) + u"|" + IntToStr(G->FilterLevel()) + u"|";
             // The call stands in its own statement so that the rows and the count appended next
             // are read after the level has come off.
             S += G->RemoveLastFilter() ? u"T|" : u"F|";
             S += Shown(G) + u"|" + IntToStr(G->Filter()->Count()) + u"|";
             G->RemoveAllFilters();
             return S + Shown(G) + u"|" + IntToStr(G->Filter()->Count()) + u"|" + IntToStr(G->FilterLevel());
         },
         u"a,d|2|F|a,b,d|1|a,b,c,d|0|0"},
        {"FilterRow hides one failing row", {u"a", u"b"}, {},
         [&](TFilterCore* G) {
             // FilterRow tests a single row without applying the filter to the rest. Row 1 passes
             // and answers false; row 2 fails, is hidden and answers true. Row 1 stayed, so b
             // still has number 2 at the second call.
             AddItem(G, 0, u"a", foNONE);
             String S = G->FilterRow(1) ? u"T|" : u"F|";
             S += G->FilterRow(2) ? u"T|" : u"F|";
             return S + Shown(G);
         },
         u"F|T|a"},
        {"NarrowDown a, ab, a, empty", {u"a1", u"ab", u"abc", u"b"}, {},
         [&](TFilterCore* G) {
             // Lengthening the text from "a" to "ab" adds a second level on top of the first.
             // Shortening it again must bring a1 back and return to level 1, and the empty text
             // ends at level 0 with b on view too.
             String S;
             for (const char16_t* T : {u"a", u"ab", u"a", u""}) {
                 G->NarrowDown(T, 0);
                 S += Shown(G) + u"|" + IntToStr(G->FilterLevel()) + u"/";
             }
             return S;
         },
         u"a1,ab,abc|1/ab,abc|2/a1,ab,abc|1/a1,ab,abc,b|0/"},
        {"NarrowDown with a blank, typed or set at once", {u"New York", u"new york city", u"newyork", u"york new"}, {},
         [&](TFilterCore* G) {
             // The loop imitates typing, so one of the steps is "new " with a trailing blank. Both
             // ways must end with the same rows: the blank is part of the text looked for, which
             // leaves out "newyork" and "york new", and case does not count.
             const String Text = u"new york";
             for (Integer n = 1; n <= Length(Text); ++n) G->NarrowDown(Copy(Text, 1, n), 0);
             String S = Shown(G) + u"|";
             G->NarrowDown(u"", 0);
             G->NarrowDown(Text, 0);
             return S + Shown(G);
         },
         u"New York,new york city|New York,new york city"},
        {"NarrowDown from the start", {u"new york", u"a new york"}, {},
         [&](TFilterCore* G) {
             // "a new york" contains the text but does not begin with it, so it would stay on view
             // without this switch.
             G->SetNarrowDownFromStart(true);
             G->NarrowDown(u"new york", 0);
             return Shown(G);
         },
         u"new york"},
        {"NarrowDown on column -1: any cell, any case", {u"a", u"b", u"c"}, {u"x", u"QZ", u"q z"},
         [&](TFilterCore* G) {
             // The text must be found within one cell: "QZ" in column 1 matches despite its case,
             // while "q z" does not because of the blank.
             G->NarrowDown(u"qz", -1);
             return Shown(G);
         },
         u"bQZ"},
        {"NarrowDown on column -1 from the start: a cell starts with it", {u"xab", u"ab", u"q"}, {u"yab", u"q", u"ab"},
         [&](TFilterCore* G) {
             // The first row has "ab" inside both cells but at the start of neither, so it goes.
             // The other two each have one cell starting with it, in column 0 for "abq" and in
             // column 1 for "qab".
             G->SetNarrowDownFromStart(true);
             G->NarrowDown(u"ab", -1);
             return Shown(G);
         },
         u"abq,qab"},
    };
    for (const Case& C : Cases) {
        // Each case on a new grid.
        Free(Grid);
        // Fill works on Grid, so the new grid has to be in place first. Reusing the old one would
        // carry conditions, ftSuppress or the narrow-down-from-start switch into the next case, as
        // the cases do not reset them.
        Grid = Create<TFilterCore>(Form);
        Grid->SetParent(Form);
        Fill(C.A, C.B);
        EXPECT_EQ(Utf8(C.Act(Grid)), Utf8(C.Expected)) << C.Name;
    }
}

// Rows are out of view here for three separate reasons: HideRow, an applied filter and narrowing.
// Each must be undone only by its own counterpart, so the test removes them one after the other
// and checks which rows return.
TEST_F(FilterTest, EmptyNarrowDownRemovesOnlyWhatNarrowingAdded) {
    Fill({u"a", u"b", u"c", u"d", u"e"});
    // Set before the row is hidden, so that the last two checks can tell whether cell properties
    // survive the row's way out of the grid and back.
    Grid->CellProperties(0, 2)->SetBrushColor(0x0000FF);
    Grid->HideRow(2); // "b", by HideRows
    AddItem(Grid, 0, u"!e", foNONE);
    Grid->SetFilterActive(true); // "e", by an applied filter
    ASSERT_EQ(Shown(Grid), u"a,c,d");
    Grid->NarrowDown(u"c", 0);
    EXPECT_EQ(Shown(Grid), u"c");
    Grid->NarrowDown(u"", 0);
    EXPECT_EQ(Shown(Grid), u"a,c,d");
    EXPECT_EQ(Grid->FilterLevel(), 1);
    // The two are b from HideRow and e from the filter. The rows that narrowing to c had hidden, a
    // and d, are no longer among them.
    EXPECT_EQ(Grid->NumHiddenRows(), 2);
    // AllCells numbers the rows with the hidden ones included, so row 2 is still b. GridCells
    // would answer c there, the second normal row on view.
    EXPECT_EQ(Grid->AllCells(0, 2), u"b") << "a hidden row keeps its text";
    Grid->NarrowDown(u"", 0);
    EXPECT_EQ(Shown(Grid), u"a,c,d") << "an empty text twice removes nothing more";
    // Only e comes back: a row hidden by HideRow is no filter level and waits for UnHideRowsAll.
    Grid->RemoveAllFilters();
    EXPECT_EQ(Shown(Grid), u"a,c,d,e");
    Grid->UnHideRowsAll();
    EXPECT_EQ(Shown(Grid), u"a,b,c,d,e");
    ASSERT_TRUE(Grid->HasCellProperties(0, 2));
    EXPECT_EQ(Grid->CellProperties(0, 2)->BrushColor(), 0x0000FF);
}

TEST_F(FilterTest, CustomFilterHasTheLastWordAndProgressEndsAtOneHundred) {
    Fill({u"a", u"b", u"c", u"d"});
    AddItem(Grid, 0, u"a", foNONE);
    // AcceptRow arrives holding the verdict of the conditions, so leaving it alone keeps that
    // verdict, as for row 1. Row d is still number 4 although b and c have failed before it: the
    // numbers do not shift during the pass.
    Grid->OnCustomFilter = [](TObject*, Integer ARow, bool& AcceptRow) {
        if (ARow == 4) AcceptRow = true;
    };
    std::vector<int> Progress;
    Grid->OnFilterProgress = [&](TObject*, int16_t P) { Progress.push_back(P); };
    Grid->ApplyFilter();
    EXPECT_EQ(Shown(Grid), u"a,d");
    // Four normal rows give steps of 25, one for each row tested, and a closing 100 follows the
    // last of them.
    EXPECT_EQ(Progress, (std::vector<int>{25, 50, 75, 100, 100}));
}

TEST_F(FilterTest, TheCurrentRowOnAHiddenLastRowMovesIntoTheGrid) {
    // The platform grid never keeps a current cell outside it; a current
    // row whose row the filter takes away lands on a row that stays.
    Fill({u"a", u"b", u"c", u"d"});
    // Row 4 is d, which the filter hides. Afterwards the grid has only rows 0 and 1, so a current
    // row left at 4 would lie outside it.
    Grid->FocusCell(1, 4);
    AddItem(Grid, 0, u"a", foNONE);
    Grid->SetFilterActive(true);
    EXPECT_EQ(Shown(Grid), u"a");
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->TopRow(), 1);
}

// Every field but Data, each away from its default.
void FillFilterFile(TFilter* F) {
    TFilterData* A = F->Add(2, u"*new york*", foSHORT);
    A->SetMethod(fmLiteral);
    A->SetCaseSensitive(false);
    A->SetEnabled(false);
    A->SetRemoveAccented(true);
    A->SetPrefix(u"$");
    A->SetSuffix(u"EUR");
    A->SetFriendlyName(u"Café");
    A->SetFilterType(ftNotEqual);
    // The file has no key for this field. It is set so that the save and load test can show it
    // comes back as 0 rather than as fcRow.
    A->SetData(fcRow);
    // Covers what the first item does not: a negative column, a condition holding comparison signs
    // and "&", and empty prefix, suffix and friendly name, which must load as empty.
    F->Add(-1, u">5 & <10", foXOR)->SetFilterType(ftNone);
}

// Puts each condition on one line, so whole filters can be compared as strings. The three switches
// stand together without separators, in the order case, enabled, accents removed: "001" is a
// condition that ignores case, is disabled and removes accents.
String Describe(const TFilter* F) {
    String S;
    for (Integer i = 0; i < F->Count(); ++i) {
        const TFilterData* D = F->Items(i);
        S += D->Condition() + u";" + IntToStr(D->Column()) + u";" + IntToStr(Integer(D->Operation())) + u";" +
             IntToStr(Integer(D->Method())) + u";" + IntToStr(D->CaseSensitive()) + IntToStr(D->Enabled()) +
             IntToStr(D->RemoveAccented()) + u";" + D->Prefix() + u";" + D->Suffix() + u";" + D->FriendlyName() +
             u";" + IntToStr(Integer(D->FilterType())) + u";" + IntToStr(Integer(D->Data())) + u"\n";
    }
    return S;
}

TEST_F(FilterTest, SaveThenLoadKeepsEveryFieldButData) {
    TTempFolder Folder;
    FillFilterFile(Grid->Filter());
    Grid->SaveFilter(Folder / u"f.ini");
    Grid->Filter()->Clear();
    // A different condition is put in before loading to show that a load replaces the list rather
    // than adding to it.
    Grid->Filter()->Add(0, u"old", foNONE);
    Grid->LoadFilter(Folder / u"f.ini");
    EXPECT_EQ(Utf8(Describe(Grid->Filter())),
              "*new york*;2;0;1;001;$;EUR;Café;5;0\n"
              ">5 & <10;-1;3;0;110;;;;9;0\n")
        << "Data comes back as fcVirtual";
    EXPECT_EQ(Grid->FilterLevel(), 0) << "loading does not apply";

    // A file without COUNT, and one that is missing, change nothing.
    WriteFileBytes(Folder / u"nocount.ini", "[ITEM0]\nCONDITION=x\n");
    // From here on the two loaded conditions must stay as they are through every refused file, so
    // each load is compared with this one description.
    const String Before = Describe(Grid->Filter());
    Grid->LoadFilter(Folder / u"nocount.ini");
    Grid->LoadFilter(Folder / u"missing/f.ini");
    EXPECT_EQ(Describe(Grid->Filter()), Before);
    // A count beyond the file's sections, and a count whose sections are
    // not all there, are damage: the file is refused whole (a few bytes once
    // made millions of default conditions).
    for (const char* Damaged : {"[FILTER]\r\nCOUNT=2000000000\r\n",
                                "[FILTER]\nCOUNT=33333334\n[ITEM1]\nCONDITION=x\nCOLUMN=1\n",
                                "[FILTER]\nCOUNT=2\n[ITEM1]\nCONDITION=x\nCOLUMN=1\n[OTHER]\nA=1\n"}) {
        // The items are counted from ITEM0, and none of these files has it. The third has as many
        // sections besides FILTER as its count asks for, but one of them is OTHER, so counting
        // sections alone would not reveal the damage.
        WriteFileBytes(Folder / u"damaged.ini", Damaged);
        Grid->LoadFilter(Folder / u"damaged.ini");
        EXPECT_EQ(Describe(Grid->Filter()), Before) << Damaged;
    }
    // A file that cannot be written raises nothing.
    Grid->SaveFilter(Folder / u"missing/f.ini");
    // The folder "missing" was not created, so there is no place for the file, and SaveFilter must
    // return without an exception.
    EXPECT_FALSE(std::ifstream(Folder.Native(u"missing/f.ini")).good());
}

// Every number of the filter file (counts, columns, ordinals and 1/0
// switches) that is no number is damage, refused whole as a number out of
// its range is: read as 0 it once put the condition on the first column.
// The same file with each key's number loads, so each refusal is the key's.
// A number is what the class library reads as one ("$1F" and "0x1F" too).
TEST_F(FilterTest, AFilterFileNumberThatIsNoNumberRefusesTheFile) {
    TTempFolder Folder;
    const struct {
        const char* Section;
        const char* Key;
        const char* Good;
    } Keys[] = {
        {"FILTER", "COUNT", "1"},   {"FILTER", "ESCAPED", "0"},       {"ITEM0", "COLUMN", "2"},
        {"ITEM0", "OPERATION", "1"}, {"ITEM0", "METHOD", "1"},        {"ITEM0", "CASE", "1"},
        {"ITEM0", "ENABLED", "0"},   {"ITEM0", "REMOVEACCENTED", "1"}, {"ITEM0", "TYPE", "2"},
    };
    // Builds a whole filter file in which only the named key takes Value and the others keep their
    // good numbers. A refusal can then come only from that key.
    auto File = [&](const std::string& Section, const std::string& Key, const std::string& Value) {
        std::string Text;
        for (const char* Name : {"FILTER", "ITEM0"}) {
            Text += std::string("[") + Name + "]\r\n";
            if (std::string(Name) == "ITEM0") Text += "CONDITION=new\r\n";
            for (const auto& K : Keys)
                if (std::string(K.Section) == Name)
                    Text += std::string(K.Key) + "=" + (Section == Name && Key == K.Key ? Value : K.Good) + "\r\n";
        }
        return Text;
    };
    // Puts the filter into a known state and answers its description. A refused load must leave
    // exactly this condition, whereas a load that went through would replace "kept" with "new".
    auto KeepOnly = [&] {
        Grid->Filter()->Clear();
        Grid->Filter()->Add(1, u"kept", foNONE);
        return Describe(Grid->Filter());
    };
    for (const auto& K : Keys) {
        SCOPED_TRACE(std::string(K.Section) + "." + K.Key);
        const String Kept = KeepOnly();
        WriteFileBytes(Folder / u"filter.ini", File(K.Section, K.Key, K.Good));
        Grid->LoadFilter(Folder / u"filter.ini");
        // Reads back the good numbers of the table: column 2, operation 1, method 1, the switches
        // 1, 0 and 1, and type 2. It is an ASSERT because the refusals below prove nothing if the
        // intact file does not load.
        ASSERT_EQ(Utf8(Describe(Grid->Filter())), "new;2;1;1;101;;;;2;0\n");
        // Among these are a number followed by a letter, an empty value, a sign and the
        // hexadecimal prefix without digits, and fractions or exponents, which are no whole
        // numbers.
        for (const char* NoNumber : {"abc", "2x", "", "-", "$", "$$", "1.5", "one", "1e1"}) {
            const String Before = KeepOnly();
            WriteFileBytes(Folder / u"filter.ini", File(K.Section, K.Key, NoNumber));
            Grid->LoadFilter(Folder / u"filter.ini");
            EXPECT_EQ(Describe(Grid->Filter()), Before) << "'" << NoNumber << "' was read as a number";
        }
    }
}

// The filter file reads the same in another INI reader, Python's
// configparser (Debian python3), both ways.
TEST_F(FilterTest, FilterFileAgreesWithPythonsConfigParser) {
    const char* Python = "/usr/bin/python3";
    if (::access(Python, X_OK) != 0) {
        // On a CI machine a missing interpreter fails the test; a skip there would let the
        // comparison drop out unnoticed. Elsewhere it is only skipped.
        if (std::getenv("CI")) FAIL() << "python3 is missing";
        GTEST_SKIP() << "python3 is missing";
    }
    TTempFolder Folder;
    FillFilterFile(Grid->Filter());
    Grid->SaveFilter(Folder / u"ours.ini");
    // The script prints every section with its keys and values, then writes
    // a filter file of its own.
    const std::string Script =
        "import configparser,sys\n"
        "p=configparser.RawConfigParser()\n"
        "p.optionxform=str\n"
        "p.read(sys.argv[1],encoding='cp1252')\n"
        "out=''.join('['+s+']'+''.join(k+'='+v+';' for k,v in p.items(s))+'\\n' for s in p.sections())\n"
        "sys.stdout.buffer.write(out.encode('utf-8'))\n"
        "w=configparser.RawConfigParser()\n"
        "w.optionxform=str\n"
        "w['FILTER']={'COUNT':'1'}\n"
        "w['ITEM0']={'CONDITION':'a*','COLUMN':'3','OPERATION':'2','METHOD':'1','CASE':'1','ENABLED':'0',"
        "'REMOVEACCENTED':'1','PREFIX':'#','SUFFIX':'%','FRIENDLYNAME':'Déjà','TYPE':'4'}\n"
        "with open(sys.argv[2],'w',encoding='cp1252') as f: w.write(f)\n";
    // RawConfigParser takes "%" literally, which the suffix in the script's own file needs, and
    // optionxform=str keeps the keys in capitals instead of lowering them. The filter files are
    // read and written as cp1252, while the script prints UTF-8 so that "Café" matches the
    // expected text.
    WriteFileBytes(Folder / u"read.py", Script);
    const std::string Command = std::string(Python) + " " + Folder.Native(u"read.py") + " " +
                                Folder.Native(u"ours.ini") + " " + Folder.Native(u"theirs.ini");
    FILE* Pipe = ::popen(Command.c_str(), "r");
    ASSERT_NE(Pipe, nullptr);
    std::string Output;
    char Buffer[4096];
    while (size_t Read = std::fread(Buffer, 1, sizeof Buffer, Pipe)) Output.append(Buffer, Read);
    // pclose waits for the script to end and answers its exit status. Zero means that it ran
    // through, so theirs.ini is written and closed before it is loaded below.
    ASSERT_EQ(::pclose(Pipe), 0) << Output;
    EXPECT_EQ(Output,
              "[FILTER]COUNT=2;\n"
              "[ITEM0]CONDITION=*new york*;COLUMN=2;OPERATION=0;METHOD=1;CASE=0;ENABLED=0;REMOVEACCENTED=1;"
              "PREFIX=$;SUFFIX=EUR;FRIENDLYNAME=Café;TYPE=5;\n"
              "[ITEM1]CONDITION=>5 & <10;COLUMN=-1;OPERATION=3;METHOD=0;CASE=1;ENABLED=1;REMOVEACCENTED=0;"
              "PREFIX=;SUFFIX=;FRIENDLYNAME=;TYPE=9;\n");

    // Python writes the pairs with blanks around the equals sign, as in "COLUMN = 3", so this load
    // also shows that such blanks do not end up in the values.
    Grid->LoadFilter(Folder / u"theirs.ini");
    EXPECT_EQ(Utf8(Describe(Grid->Filter())), "a*;3;2;1;101;#;%;Déjà;4;0\n");
}

TEST_F(FilterTest, FixedRowsStayFixedWhenNoNormalRowIsLeft) {
    const struct {
        const char* Name;
        // Empty takes every normal row out of view or out of the grid, and Refill brings rows
        // back. The header must stay the one fixed row at both points.
        std::function<void(TFilterCore*)> Empty, Refill;
        const char16_t* After; // column 0 of every row afterwards
    } Cases[] = {
        {"a filter, rows inserted and sorted meanwhile",
         [](TFilterCore* G) {
             // The filter hides a, b and c; two new rows are then filled with b and A and sorted
             // to A, b. Switching off puts the hidden rows back in front of them, giving
             // "h,a,b,c,A,b". Had the header stopped being fixed, the sort could have moved h.
             AddItem(G, 0, u"zzz", foNONE);
             G->SetFilterActive(true);
             G->InsertRows(1, 2);
             G->SetGridCells(0, 1, u"b");
             G->SetGridCells(0, 2, u"A");
             G->Sort(0, sdAscending);
         },
         [](TFilterCore* G) { G->SetFilterActive(false); }, u"h,a,b,c,A,b"},
        {"a hide", [](TFilterCore* G) { G->HideRows(1, 3); }, [](TFilterCore* G) { G->UnHideRows(1, 3); },
         u"h,a,b,c"},
        {"a removal", [](TFilterCore* G) { G->RemoveRows(1, 3); },
         [](TFilterCore* G) {
             G->AddRow();
             G->SetGridCells(0, 1, u"n");
         },
         u"h,n"},
    };
    for (const auto& Case : Cases) {
        // The cases share one grid. Each Refill leaves a different number of rows, which Fill sets
        // anew, and the condition "zzz" of the first case must go before the next one.
        Fill({u"a", u"b", u"c"});
        Grid->Filter()->Clear();
        Case.Empty(Grid);
        EXPECT_EQ(Grid->FixedRows(), 1) << Case.Name;
        EXPECT_EQ(Grid->GridCells(0, 0), u"h") << Case.Name;
        Case.Refill(Grid);
        EXPECT_EQ(Grid->FixedRows(), 1) << Case.Name;
        String S;
        for (Integer r = 0; r < Grid->RowCount(); ++r) S += (r ? u"," : u"") + Grid->GridCells(0, r);
        EXPECT_EQ(S, Case.After) << Case.Name;
    }
}

// RemoveLastFilter takes off the newest level whichever way the filter
// keeps rows out of view: a suppressing filter is the one level there is.
// Afterwards every row is on view, the last condition is gone, the switch
// is off, and switching it on applies the filter again.
TEST_F(FilterTest, RemoveLastFilterTakesTheLastLevelOffWhetherItHidOrSuppressed) {
    const struct {
        const char* Name;
        TGridFilterType Type;
        // Both ways of applying are tried with both filter types, because RemoveLastFilter has to
        // end in the same state for all four.
        bool BySwitch; // FilterActive, else ApplyFilter
    } Cases[] = {
        {"hiding, switched on", ftHide, true},
        {"hiding, applied", ftHide, false},
        {"suppressing, switched on", ftSuppress, true},
        {"suppressing, applied", ftSuppress, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Undoes what the previous case left, its remaining condition included, before the filter
        // type changes and the grid is filled again.
        Grid->RemoveAllFilters();
        Grid->SetFilterType(Case.Type);
        Fill({u"a", u"b", u"a", u"c"});
        // No row is x, yet both a rows show: with foNONE the second condition's result replaces
        // the first's. The x condition is there to be the one that remains when the last is
        // removed.
        AddItem(Grid, 0, u"x", foNONE);
        AddItem(Grid, 0, u"a", foNONE);
        if (Case.BySwitch)
            Grid->SetFilterActive(true);
        else
            Grid->ApplyFilter();
        ASSERT_EQ(Shown(Grid), u"a,a");

        // Both conditions were applied as one level, so taking it off shows every row although the
        // x condition stays in the list.
        EXPECT_FALSE(Grid->RemoveLastFilter()) << "no level is left";
        EXPECT_EQ(Shown(Grid), u"a,b,a,c");
        EXPECT_EQ(Grid->RowCount(), 5);
        EXPECT_EQ(Grid->FilterLevel(), 0);
        EXPECT_EQ(Grid->Filter()->Count(), 1) << "the last condition went";
        EXPECT_FALSE(Grid->FilterActive());
        EXPECT_FALSE(Grid->RemoveLastFilter());
        EXPECT_EQ(Grid->Filter()->Count(), 1) << "nothing more to take off";

        // Changing the remaining condition from x to b gives the next switch-on a visible result,
        // one that neither the old conditions nor an unfiltered grid would show.
        Grid->Filter()->Items(0)->SetCondition(u"b");
        Grid->SetFilterActive(true);
        EXPECT_EQ(Shown(Grid), u"b") << "the filter applies again";
        Grid->SetFilterActive(false);
        EXPECT_EQ(Shown(Grid), u"a,b,a,c");
    }
}

TEST_F(FilterTest, EveryApplicationIsALevelEvenWithNoRowLeft) {
    Fill({u"a", u"b", u"c"});
    AddItem(Grid, 0, u"zzz", foNONE);
    Grid->ApplyFilter();
    ASSERT_EQ(Grid->FilterLevel(), 1);
    ASSERT_EQ(Grid->RowCount(), 1);
    // Clearing the conditions does not touch the level already applied: its rows stay hidden, and
    // the second application finds no normal row to test.
    Grid->Filter()->Clear();
    AddItem(Grid, 0, u"a", foNONE);
    Grid->ApplyFilter();
    EXPECT_EQ(Grid->FilterLevel(), 2);
    // The second level hid nothing, so taking it off changes only the level count. The rows come
    // back with the first level, in the next call.
    Grid->RemoveLastFilter();
    EXPECT_EQ(Grid->FilterLevel(), 1);
    EXPECT_EQ(Grid->RowCount(), 1) << "the first level still hides its rows";
    Grid->RemoveLastFilter();
    EXPECT_EQ(Shown(Grid), u"a,b,c");
}

} // namespace

// A handler that raises while the filter is switched on or off leaves the
// switch saying what the rows show, and switching again does the job.
TEST_F(FilterTest, AHandlerThatRaisesLeavesTheSwitchSayingWhatTheRowsShow) {
    using TArm = std::function<void(TFilterCore*, bool&)>; // installs a handler that raises once
    // Each entry installs a handler that throws at every call while Raised is false. The catch
    // below sets the flag, which silences the handler for the second attempt.
    const std::vector<std::pair<const char*, TArm>> Handlers = {
        {"OnFilterProgress",
         [](TFilterCore* G, bool& Raised) {
             G->OnFilterProgress = [&Raised](TObject*, int16_t) {
                 if (!Raised) throw Exception(u"stop");
             };
         }},
        {"OnCustomFilter",
         [](TFilterCore* G, bool& Raised) {
             G->OnCustomFilter = [&Raised](TObject*, Integer, bool&) {
                 if (!Raised) throw Exception(u"stop");
             };
         }},
        {"OnRowCountChange",
         [](TFilterCore* G, bool& Raised) {
             G->OnRowCountChange = [&Raised](TObject*, Integer, Integer) {
                 if (!Raised) throw Exception(u"stop");
             };
         }},
    };
    for (const TGridFilterType Type : {ftHide, ftSuppress})
        for (const bool SwitchOn : {true, false})
            for (const auto& [Name, Arm] : Handlers) {
                SCOPED_TRACE(std::string(Name) + (Type == ftSuppress ? " suppressing" : " hiding") +
                             (SwitchOn ? " on" : " off"));
                // These go first because the handler of the previous round refers to that round's
                // Raised, which no longer exists. Switching the filter off with it still installed
                // could call it.
                Grid->OnFilterProgress = nullptr;
                Grid->OnCustomFilter = nullptr;
                Grid->OnRowCountChange = nullptr;
                Grid->SetFilterActive(false);
                Grid->Filter()->Clear();
                Grid->SetFilterType(Type);
                Fill({u"a", u"b", u"a", u"c", u"a"});
                AddItem(Grid, 0, u"a", foNONE);
                // For switching off, the filter is applied before the handler is installed, so the
                // exception can come only from the switch under test.
                if (!SwitchOn) Grid->SetFilterActive(true);
                const String Before = Shown(Grid);
                bool Raised = false;
                Arm(Grid, Raised);
                try {
                    Grid->SetFilterActive(SwitchOn);
                } catch (const Exception& E) {
                    EXPECT_EQ(E.Message(), u"stop");
                    Raised = true;
                }
                const String Filtered = u"a,a,a", All = u"a,b,a,c,a";
                // Holds whether or not the handler ran: the switch may say on only if the rows on
                // view are the filtered ones.
                EXPECT_EQ(Grid->FilterActive(), Shown(Grid) == Filtered);
                // A handler that this switch does not call leaves Raised false, and the rows have
                // then changed as asked. Only after an exception must they be those from before
                // the switch.
                if (Raised) {
                    EXPECT_EQ(Shown(Grid), Before);
                }
                // With the handler quiet, the same switch does what it says.
                Grid->SetFilterActive(SwitchOn);
                EXPECT_EQ(Grid->FilterActive(), SwitchOn);
                EXPECT_EQ(Shown(Grid), SwitchOn ? Filtered : All);
            }
    // The last handler installed refers to a local of the loop that is gone by now, so none may
    // stay on the grid for later calls.
    Grid->OnFilterProgress = nullptr;
    Grid->OnCustomFilter = nullptr;
    Grid->OnRowCountChange = nullptr;
}
